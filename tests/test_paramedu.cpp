/*
 * Drives a Tfrmparamedu against a real Firebird database copied into a temporary folder.
 * initTestCase opens the one connection that the tests and the windows share, and cleanupTestCase
 * drops it. Each test first rewrites PARAMEDU through defineLinhas, works the window's controls as
 * a user would, then reads the table back with linhas. Where transactions matter,
 * transacoesAbertas is taken before the window exists and compared again later. The methods ending
 * in _data supply the rows for the test of the same name.
 */
#include "framework/firebird/FbClient.h"
#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbStatement.h"
#include "framework/windows/TForm.h"
#include "shell/Tfrmparamedu.h"
#include "tests/support/TestDatabase.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The reserve-commitment option window on a copy of the demo exercise:
// what it shows for each stored RD, what a save writes, and that no
// transaction stays open on the connection whatever way it closes.
class TestParamedu : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after m_dir, so it is destroyed before the folder that holds its database is
    // removed.
    std::unique_ptr<FbConnection> m_db;
    // Grows over the whole run and is never cleared, so a test looks at the last entry and not at
    // the size.
    QStringList m_paginas;

    // Replaces the whole table, so no test depends on the rows an earlier one left. An empty list
    // leaves the table empty.
    void defineLinhas(const QStringList &valores) // "NULL" for a null
    {
        m_db->execute(QStringLiteral("DELETE FROM PARAMEDU"));
        for (const QString &v : valores)
            m_db->execute(QStringLiteral("INSERT INTO PARAMEDU (RD) VALUES (?)"),
                          {v == QStringLiteral("NULL") ? DbValue() : DbValue(v)});
    }

    // Uses the same "NULL" marker as defineLinhas, so the lists given and read back compare
    // directly, position by position.
    QStringList linhas()
    {
        QStringList r;
        for (const auto &row : m_db->select(QStringLiteral("SELECT RD FROM PARAMEDU")).rows)
            r << (row[0].isNull() ? QStringLiteral("NULL") : row[0].toString());
        return r;
    }

    // Because of that extra one, the result only has meaning against another call of this method,
    // not against zero.
    qint64 transacoesAbertas()
    {
        // the count's own transaction is one of them
        return m_db->select(QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS "
                                           "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"))
            .rows[0][0].toInt();
    }

private slots:
    void initTestCase()
    {
        // page views are counted here, never sent
        defineRelatorioPagina([this](const QString &pagina, const QString &) { m_paginas << pagina; });
        const QString pasta = m_dir.path() + QStringLiteral("/demo");
        TestDatabase::copyExercise(QStringLiteral("demo"), pasta);
        const DbCredentials c = TestDatabase::credentials();
        m_db = std::make_unique<FbConnection>(
            FbConnectParams{{}, pasta + QStringLiteral("/ARQ2024/KORV2024.FDB"), c.user, c.password, {}});
        m_db->open();
    }

    void cleanupTestCase()
    {
        // The connection has to go before the client library is shut down.
        m_db.reset();
        FbClient::shutdown();
    }

    void showsAndSaves_data()
    {
        QTest::addColumn<QStringList>("antes");
        QTest::addColumn<bool>("marcado");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("cliques");
        QTest::addColumn<QStringList>("depois");
        QTest::newRow("T shows Sim") << QStringList{"T"} << true << "Sim" << 0 << QStringList{"T"};
        QTest::newRow("F shows Não") << QStringList{"F"} << false << "Não" << 0 << QStringList{"F"};
        // With no click there is no edit, so the save must not turn the null into the F that the
        // unchecked box would suggest.
        QTest::newRow("null shows Não, saving leaves it") << QStringList{"NULL"} << false << "Não" << 0 << QStringList{"NULL"};
        QTest::newRow("other value shows Não, saving leaves it") << QStringList{"X"} << false << "Não" << 0 << QStringList{"X"};
        QTest::newRow("lower-case t is not T") << QStringList{"t"} << false << "Não" << 0 << QStringList{"t"};
        QTest::newRow("click on F saves T") << QStringList{"F"} << false << "Não" << 1 << QStringList{"T"};
        QTest::newRow("click on T saves F") << QStringList{"T"} << true << "Sim" << 1 << QStringList{"F"};
        QTest::newRow("click on null saves T") << QStringList{"NULL"} << false << "Não" << 1 << QStringList{"T"};
        // X shows unchecked, the first click checks the box and the second unchecks it. The box is
        // back where it began, yet F replaces X: having been clicked is what counts, not a
        // difference in the check mark.
        QTest::newRow("two clicks save the value shown") << QStringList{"X"} << false << "Não" << 2 << QStringList{"F"};
        QTest::newRow("only the first row changes") << QStringList{"F", "F"} << false << "Não" << 1 << QStringList{"T", "F"};
        QTest::newRow("empty table gets one row") << QStringList{} << false << "Não" << 1 << QStringList{"T"};
    }

    void showsAndSaves()
    {
        QFETCH(QStringList, antes);
        QFETCH(bool, marcado);
        QFETCH(QString, caption);
        QFETCH(int, cliques);
        QFETCH(QStringList, depois);
        defineLinhas(antes);
        // Counted after the rows are written and before the window is made, so any difference at
        // the end comes from the window.
        const qint64 abertas = transacoesAbertas();
        Tfrmparamedu w(*m_db);
        w.show();
        QCOMPARE(w.rd->isChecked(), marcado);
        QCOMPARE(w.rd->text(), caption);
        for (int i = 0; i < cliques; ++i)
            w.rd->click();
        if (cliques > 0)
            QCOMPARE(w.rd->text(), w.rd->isChecked() ? QStringLiteral("Sim") : QStringLiteral("Não"));
        w.BtnImprimir->click();
        QVERIFY(w.isVisible()); // the window stays open after a save
        QCOMPARE(m_paginas.last(), QStringLiteral("Tfrmparamedu"));
        QCOMPARE(linhas(), depois);
        // saving again without a change writes nothing
        w.BtnImprimir->click();
        QCOMPARE(linhas(), depois);
        w.btncancel->click();
        // The window is closed but not yet destroyed here, so the closing itself must have ended
        // its transactions.
        QCOMPARE(transacoesAbertas(), abertas);
    }

    void closingWithoutSaveDiscards_data()
    {
        QTest::addColumn<int>("modo");
        QTest::newRow("Fechar") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("system close button") << 2;
    }

    void closingWithoutSaveDiscards()
    {
        QFETCH(int, modo);
        defineLinhas({QStringLiteral("F")});
        Tfrmparamedu w(*m_db);
        w.show();
        // Makes an unsaved edit, F to T, for the closing to throw away.
        w.rd->click();
        if (modo == 0)
            w.btncancel->click();
        else if (modo == 1)
            QTest::keyClick(&w, Qt::Key_Escape);
        else
            w.close();
        QVERIFY(!w.isVisible());
        QCOMPARE(linhas(), QStringList{QStringLiteral("F")});
        // shown again it reads the row as stored
        w.show();
        // The same window object is shown again, so the discarded click must not survive in the
        // check box.
        QVERIFY(!w.rd->isChecked());
        w.close();
    }

    void failedSaveLeavesNoTransaction()
    {
        defineLinhas({QStringLiteral("F")});
        // The stored F satisfies the constraint and the T of the coming save breaks it, which
        // makes the database refuse the write.
        m_db->execute(QStringLiteral("ALTER TABLE PARAMEDU ADD CONSTRAINT CK_PARAMEDU_TESTE CHECK (RD <> 'T')"));
        const qint64 abertas = transacoesAbertas();
        QStringList mensagens;
        {
            Tfrmparamedu w(*m_db);
            // Collects the error text in a list so that the test can check it.
            w.mensagem = [&mensagens](const QString &m) { mensagens << m; };
            w.show();
            w.rd->click();
            // Called directly, since click() would not give back the result that tells a failed
            // save.
            QVERIFY(!w.BtnImprimirClick());
            QCOMPARE(mensagens.size(), 1);
            QVERIFY(mensagens[0].startsWith(QStringLiteral("Atenção: O seguinte erro ocorreu: \r\r")));
            QVERIFY(mensagens[0].endsWith(QStringLiteral("\r\rOperação Cancelada !!!")));
            QVERIFY(mensagens[0].contains(QStringLiteral("CK_PARAMEDU_TESTE")));
            // nothing is held open while the message shows or after it
            QCOMPARE(transacoesAbertas(), abertas);
            QVERIFY(w.editado()); // the edit stays for another try
            w.close();
        }
        // Counted once more after the window is destroyed.
        QCOMPARE(transacoesAbertas(), abertas);
        m_db->execute(QStringLiteral("ALTER TABLE PARAMEDU DROP CONSTRAINT CK_PARAMEDU_TESTE"));
        QCOMPARE(linhas(), QStringList{QStringLiteral("F")});
    }
};

// The tests show real widgets, so they need the full application object.
QTEST_MAIN(TestParamedu)
#include "test_paramedu.moc"
