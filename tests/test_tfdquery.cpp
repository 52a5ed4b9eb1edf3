#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbError.h"
#include "framework/firebird/FbStatement.h"
#include "framework/firebird/FbTransaction.h"
#include "framework/connection/TFDQuery.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

class TestTFDQuery : public QObject
{
    Q_OBJECT

private slots:
    void fechaTerminaTransacao_data() { TestDatabase::addModeRows(); }
    void fechaTerminaTransacao();
};

void TestTFDQuery::fechaTerminaTransacao()
{
    QFETCH(QString, server);
    const FbConnectParams p = TestDatabase::scratch(server, QStringLiteral("tfdquery"));
    FbConnection c(p);
    c.create();
    c.execute(QStringLiteral("CREATE TABLE DESDIS (FICHA INTEGER, VINCODIGO VARCHAR(10))"));
    c.execute(QStringLiteral("INSERT INTO DESDIS VALUES (1, '0101')"));
    FbConnection outra(p);
    outra.open();
    auto linhas = [&outra] { return outra.select(QStringLiteral("SELECT COUNT(*) FROM DESDIS")).rows[0][0].toInt(); };

    TFDQuery q(c);
    q.SQL = QStringLiteral("SELECT FICHA, VINCODIGO FROM DESDIS WHERE FICHA = :FICHA");
    q.Params = {{QStringLiteral("FICHA"), DbValue(1)}};
    q.Open();
    QVERIFY(q.Active());
    QCOMPARE(q.dados().field(QStringLiteral("VINCODIGO")).size, 4);
    QCOMPARE(q.dados().asString(QStringLiteral("VINCODIGO")), QStringLiteral("0101"));
    QVERIFY(q.Transaction() && q.Transaction()->isActive());

    // A statement outside an open query is committed at once.
    TFDQuery ins(c);
    ins.SQL = QStringLiteral("INSERT INTO DESDIS VALUES (2, '0202')");
    ins.ExecSQL();
    QVERIFY(!ins.Transaction());
    QCOMPARE(linhas(), 2);
    // Work done in the open query's transaction is committed when it closes.
    q.SQL = QStringLiteral("INSERT INTO DESDIS VALUES (3, '0303')");
    q.Params.clear();
    q.ExecSQL();
    QCOMPARE(linhas(), 2);
    q.Close();
    QVERIFY(!q.Active());
    QVERIFY(!q.Transaction());
    QCOMPARE(linhas(), 3);

    // A failing statement outside an open query leaves no transaction.
    ins.SQL = QStringLiteral("INSERT INTO NAO_EXISTE VALUES (1)");
    QVERIFY_THROWS_EXCEPTION(FbError, ins.ExecSQL());
    QVERIFY(!ins.Transaction());
    ins.Close(); // closing never fails
}

QTEST_GUILESS_MAIN(TestTFDQuery)
#include "test_tfdquery.moc"
