#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbError.h"
#include "framework/firebird/FbStatement.h"
#include "framework/firebird/FbTransaction.h"
#include "framework/connection/TFDQuery.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

namespace {

// A new database with the table the queries read, attached through c.
FbConnectParams criaDesdis(FbConnection &c, const QString &server, const QString &nome)
{
    const FbConnectParams p = TestDatabase::scratch(server, nome);
    c.setParams(p);
    c.create();
    c.execute(QStringLiteral("CREATE TABLE DESDIS (FICHA INTEGER, VINCODIGO VARCHAR(10))"));
    return p;
}

} // namespace

class TestTFDQuery : public QObject
{
    Q_OBJECT

private slots:
    void fechaTerminaTransacao_data() { TestDatabase::addModeRows(); }
    void fechaTerminaTransacao();
    void commitQueFalhaNaoSeEsconde_data() { TestDatabase::addModeRows(); }
    void commitQueFalhaNaoSeEsconde();
};

void TestTFDQuery::fechaTerminaTransacao()
{
    QFETCH(QString, server);
    FbConnection c;
    const FbConnectParams p = criaDesdis(c, server, QStringLiteral("tfdquery"));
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
    ins.Close(); // nothing to commit: closing does not fail
}

// A commit the database refuses (a commit trigger raises) is the error of
// Close() or ExecSQL(), never dropped in silence; the query is closed and
// its work undone.
void TestTFDQuery::commitQueFalhaNaoSeEsconde()
{
    QFETCH(QString, server);
    FbConnection c;
    criaDesdis(c, server, QStringLiteral("tfdquery_commit"));
    c.execute(QStringLiteral("CREATE EXCEPTION E_FICHA 'ficha 99 recusada'"));
    c.execute(QStringLiteral("CREATE TRIGGER RECUSA_99 ON TRANSACTION COMMIT AS BEGIN "
                             "IF (EXISTS(SELECT 1 FROM DESDIS WHERE FICHA = 99)) THEN EXCEPTION E_FICHA; END"));
    auto fichas = [&c] { return c.select(QStringLiteral("SELECT COUNT(*) FROM DESDIS")).rows[0][0].toInt(); };

    TFDQuery q(c);
    q.SQL = QStringLiteral("SELECT FICHA FROM DESDIS");
    q.Open();
    q.SQL = QStringLiteral("INSERT INTO DESDIS VALUES (99, '0101')");
    q.ExecSQL();
    try {
        q.Close();
        QFAIL("a failed commit was hidden");
    } catch (const FbError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("ficha 99 recusada")), qPrintable(e.message()));
    }
    QVERIFY(!q.Active());
    QVERIFY(!q.Transaction());
    QCOMPARE(c.activeTransactions(), std::size_t(0));
    QCOMPARE(fichas(), 0);

    // outside an open query the statement commits at once, and fails there
    QVERIFY_THROWS_EXCEPTION(FbError, q.ExecSQL());
    QVERIFY(!q.Transaction());
    QCOMPARE(fichas(), 0);
}

QTEST_GUILESS_MAIN(TestTFDQuery)
#include "test_tfdquery.moc"
