/*
 * Reads the demo exercise files through FbConnection and compares what is stored with what the
 * statements expect. One connection to the 2024 file is opened in initTestCase and shared by most
 * tests; those that need another year open their own through params. Many rows carry a complete
 * SQL query that returns a single count, and the test body only decides whether that count must be
 * zero or above zero. The tests only read, so they do not depend on each other's order.
 */
#include "framework/firebird/FbClient.h"
#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbError.h"
#include "framework/firebird/FbStatement.h"
#include "tests/support/TestDatabase.h"

#include <QFile>
#include <QImage>
#include <QTest>

// The demo exercise, read through the access layer: the entity, the code
// families every statement filters on, and the suite's views and procedures
// agreeing with the tables they summarise.
class TestDemoDatabase : public QObject
{
    Q_OBJECT

    FbConnection m_db;

    // The year fills both places marked %1, since folder and file name carry it: 2024 gives
    // ARQ2024/KORV2024.FDB under the test directory's demo folder. User and password come from the
    // test credentials.
    static FbConnectParams params(int year)
    {
        const DbCredentials c = TestDatabase::credentials();
        FbConnectParams p;
        p.database = TestDatabase::testDir() + QStringLiteral("/demo/ARQ%1/KORV%1.FDB").arg(year);
        p.user = c.user;
        p.password = c.password;
        return p;
    }

private slots:
    // Qt Test calls this once before all tests. If the file cannot be opened, the tests that use
    // m_db have nothing to read.
    void initTestCase()
    {
        m_db.setParams(params(2024));
        m_db.open();
    }
    void cleanupTestCase()
    {
        // The connection is closed before the client library is shut down, as closing still needs
        // the client.
        m_db.close();
        FbClient::shutdown();
    }

    void entityRow()
    {
        // COUNT(*) OVER () puts the total number of rows on each row, so one query gives both the
        // entity's fields and the proof that it is the only one.
        const FbResult r = m_db.select("SELECT CLNT1, CID, MEXER, EST, COUNT(*) OVER () N FROM CADCLI");
        QCOMPARE(r.value(0, "N").toInt(), 1); // exactly one entity per exercise file
        QCOMPARE(r.value(0, "CLNT1").toString(), QStringLiteral("PREFEITURA MUNICIPAL DE SÃO LÁZARO DO IPÊ ROXO"));
        QCOMPARE(r.value(0, "CID").toString(), QStringLiteral("São Lázaro do Ipê Roxo"));
        QCOMPARE(r.value(0, "MEXER").toString(), QStringLiteral("2024"));
    }

    // The logo the reports print is a picture the image readers accept.
    void logoIsAPicture()
    {
        const FbResult r = m_db.select("SELECT LOGO, MOSTRA FROM LOGO");
        QCOMPARE(r.value(0, "MOSTRA").toString(), QStringLiteral("S"));
        // fromData returns a null image when no reader recognises the bytes, so this checks the
        // content and not merely that the field is filled.
        QVERIFY(!QImage::fromData(r.value(0, "LOGO").toBytes()).isNull());
    }

    // Each row: a family of codes the statements of the 2022+ era filter on,
    // and the query that must find at least one row of it.
    void codeFamiliesAreHit_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("IPTU revenue 1112.50.0.1") << "SELECT COUNT(*) FROM RECDIS WHERE CODRE LIKE '1112.50.0.1%'";
        QTest::newRow("ITBI revenue 1112.53.0.1") << "SELECT COUNT(*) FROM RECDIS WHERE CODRE LIKE '1112.53.0.1%'";
        QTest::newRow("ISS revenue 1114.51.1.1") << "SELECT COUNT(*) FROM RECDIS WHERE CODRE LIKE '1114.51.1.1%'";
        QTest::newRow("FPM 1711.51.1.1") << "SELECT COUNT(*) FROM RECDIS WHERE CODRE LIKE '1711.51.1.1%'";
        QTest::newRow("ICMS 1721.50.0.1") << "SELECT COUNT(*) FROM RECDIS WHERE CODRE LIKE '1721.50.0.1%'";
        QTest::newRow("FUNDEB receipts 1751.50.0.1") << "SELECT COUNT(*) FROM RECDIS WHERE CODRE LIKE '1751.50.0.1%'";
        // In LIKE, an underscore stands for exactly one character, so '_.542' accepts any first
        // character but nothing after the 542.
        QTest::newRow("FUNDEB complement VAAT 1715.50, source _.542")
            << "SELECT COUNT(*) FROM RECDIS WHERE CODRE LIKE '1715.50.0.1%' AND FONTE_STN LIKE '_.542'";
        QTest::newRow("FUNDEB complement VAAF 1715.51, source _.541")
            << "SELECT COUNT(*) FROM RECDIS WHERE CODRE LIKE '1715.51.0.1%' AND FONTE_STN LIKE '_.541'";
        QTest::newRow("FUNDEB complement VAAR 1715.52, source _.543")
            << "SELECT COUNT(*) FROM RECDIS WHERE CODRE LIKE '1715.52.0.1%' AND FONTE_STN LIKE '_.543'";
        QTest::newRow("salary-education 1714.50.0.1, source _.550")
            << "SELECT COUNT(*) FROM RECDIS WHERE CODRE LIKE '1714.50.0.1%' AND FONTE_STN LIKE '_.550'";
        QTest::newRow("financial income 1321") << "SELECT COUNT(*) FROM RECDIS WHERE CODRE LIKE '1321%'";
        // Retentions are looked for among postings rather than cards: the join counts only entries
        // on a 95 card that also name the card they deduct from in FICHADEDUZ.
        QTest::newRow("fund retention 95 posted") << "SELECT COUNT(*) FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA "
                                                     "WHERE R.CODRE LIKE '95%' AND E.FICHADEDUZ IS NOT NULL";
        QTest::newRow("other deductions 9 not 95/97") << "SELECT COUNT(*) FROM RECDIS WHERE CODRE LIKE '9%' "
                                                         "AND CODRE NOT LIKE '95%' AND CODRE NOT LIKE '97%'";
        // These two rows cover both ways of writing the source. '_.540' matches only the
        // five-character code, while '_.540.%' needs a further point and so matches only the
        // detailed codes. A statement that filters on one form would miss the other.
        QTest::newRow("source _.540 exact length") << "SELECT COUNT(*) FROM DESDIS WHERE FONTE_STN LIKE '_.540'";
        QTest::newRow("source _.540. detailed") << "SELECT COUNT(*) FROM DESDIS WHERE FONTE_STN LIKE '_.540.%'";
        QTest::newRow("source _.500 own resources 1001") << "SELECT COUNT(*) FROM DESDIS WHERE FONTE_STN LIKE '_.500%' "
                                                            "AND COMPFR_STN = '1001'";
        QTest::newRow("FUNDEB 70 % complement 1070") << "SELECT COUNT(*) FROM DESDIS WHERE COMPFR_STN = '1070'";
        QTest::newRow("function 12.361") << "SELECT COUNT(*) FROM DESDIS WHERE CFPRO LIKE '12.361%'";
        QTest::newRow("function 12.365") << "SELECT COUNT(*) FROM DESDIS WHERE CFPRO LIKE '12.365%'";
        QTest::newRow("payables of earlier years 3211") << "SELECT COUNT(*) FROM DESDIS WHERE BALCO LIKE '3211%'";
        QTest::newRow("reserve commitments RD") << "SELECT COUNT(*) FROM DESPES WHERE TPEM = 'RD'";
        // An annulment is a commitment with a negative amount whose PKEMPA points to the PKEMP of
        // the one it cancels. The subquery keeps only those that cancel an RD commitment.
        QTest::newRow("annulments of reserve commitments")
            << "SELECT COUNT(*) FROM DESPES WHERE VADEM < 0 AND PKEMPA IN (SELECT PKEMP FROM DESPES WHERE TPEM = 'RD')";
        QTest::newRow("education account ED") << "SELECT COUNT(*) FROM DESCON WHERE TIPO = 'ED'";
        QTest::newRow("education transfers ED") << "SELECT COUNT(*) FROM TRANSFERENCIA WHERE TIPO = 'ED'";
        QTest::newRow("liquidations") << "SELECT COUNT(*) FROM VIEWLIQ";
        QTest::newRow("payments") << "SELECT COUNT(*) FROM VIEWVAPAG";
    }
    void codeFamiliesAreHit()
    {
        QFETCH(QString, sql);
        // A COUNT(*) query returns one row even when nothing matches, so reading the first cell is
        // valid and 0 means the family is absent. The query text is the failure message.
        QVERIFY2(m_db.select(sql).rows.at(0).at(0).toInt() > 0, qPrintable(sql));
    }

    // The demo's revenue names agree with the rules the statements read:
    // from 2022 the FUNDEB statement counts every '1715.%' card as the
    // Union's complement to FUNDEB, so every such card is named so, and the
    // salary-education, PNAE and PNATE quotas live outside that family.
    void revenueNamesAgreeWithRules_data()
    {
        QTest::addColumn<QString>("sql");
        // The left join keeps cards that have no entry in RECTAB, and the IS NULL test counts them
        // as wrong. Without it they would slip through, because a name test on NULL is neither
        // true nor false.
        QTest::newRow("1715 cards named the Union's complement")
            << "SELECT COUNT(*) FROM RECDIS R LEFT JOIN RECTAB T ON T.CODRE = R.CODRE WHERE R.CODRE LIKE '1715.%' "
               "AND (T.NOMRE IS NULL OR T.NOMRE NOT STARTING WITH 'Complementação da União ao FUNDEB')";
        // Looks at the chart alone, so a wrongly named 1715 code is found even when no card uses
        // it yet.
        QTest::newRow("1715 chart names the complement only")
            << "SELECT COUNT(*) FROM RECTAB WHERE CODRE LIKE '1715.%' "
               "AND NOMRE NOT STARTING WITH 'Complementação da União ao FUNDEB'";
        QTest::newRow("salary-education, PNAE, PNATE outside 1715")
            << "SELECT COUNT(*) FROM RECDIS R JOIN RECTAB T ON T.CODRE = R.CODRE WHERE R.CODRE LIKE '1715.%' "
               "AND (T.NOMRE CONTAINING 'Salário-Educação' OR T.NOMRE CONTAINING 'PNAE' OR T.NOMRE CONTAINING 'PNATE')";
        // The reverse of the rows above: the name may not appear outside the 1715 family either,
        // so name and code imply each other.
        QTest::newRow("complement named nowhere else")
            << "SELECT COUNT(*) FROM RECTAB WHERE CODRE NOT LIKE '1715.%' AND NOMRE CONTAINING 'Complementação'";
    }
    void revenueNamesAgreeWithRules()
    {
        QFETCH(QString, sql);
        // The queries count the rows that break a rule, so zero is the passing result.
        QCOMPARE(m_db.select(sql).rows.at(0).at(0).toInt(), 0);
    }

    // The procedures take their dates in every literal form the statements
    // write, and their totals agree with the postings they summarise.
    void proceduresAgreeWithTables_data()
    {
        // Both columns hold SQL text, quotes included, which is pasted into the call. That is what
        // lets the last row pass an expression instead of a literal.
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::newRow("dd.MM.yyyy") << "'01.01.2024'" << "'31.12.2024'";
        // Firebird reads a date with slashes as month first and one with points as day first, so
        // '12/31/2024' and '31.12.2024' are the same day.
        QTest::newRow("MM/DD/YYYY") << "'01/01/2024'" << "'12/31/2024'";
        QTest::newRow("D.M.YYYY") << "'1.1.2024'" << "'31.12.2024'";
        // The end date is joined together in SQL from '31.12.' and the entity's year, giving
        // '31.12.2024' in this file.
        QTest::newRow("year from the entity") << "'01.01.2024'" << "'31.12.'||(SELECT MEXER FROM CADCLI)";
    }
    void proceduresAgreeWithTables()
    {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        // The reference totals come straight from the tables with fixed dates, so only the
        // procedure calls vary from row to row. All rows cover the whole year and must give the
        // same totals.
        const Decimal receita = m_db.select("SELECT SUM(VAREC) FROM RECEIT WHERE DTLAN BETWEEN '01.01.2024' AND '31.12.2024'")
                                    .rows[0][0].toDecimal();
        const Decimal porNivel =
            m_db.select(QStringLiteral("SELECT SUM(MES) FROM RECEITA_NIVEL(%1, %2)").arg(inicio, fim)).rows[0][0].toDecimal();
        // The amounts are compared as printed Decimal text, so they must agree to the last digit
        // and also in their number of decimals.
        QCOMPARE(porNivel.toString(), receita.toString());
        const Decimal empenhado = m_db.select("SELECT SUM(VADEM) FROM DESPES WHERE DATAE BETWEEN '01.01.2024' AND '31.12.2024'")
                                      .rows[0][0].toDecimal();
        const Decimal pago = m_db.select("SELECT SUM(VAPAG) FROM VIEWVAPAG WHERE DTPAG BETWEEN '01.01.2024' AND '31.12.2024'")
                                 .rows[0][0].toDecimal();
        const FbResult d = m_db.select(
            QStringLiteral("SELECT SUM(EMPMES) E, SUM(PAGOMES) P FROM DESPESA_NIVEL(%1, %2)").arg(inicio, fim));
        // One call yields both totals: commitments are checked against DESPES by commitment date,
        // payments against VIEWVAPAG by payment date.
        QCOMPARE(d.value(0, "E").toDecimal().toString(), empenhado.toString());
        QCOMPARE(d.value(0, "P").toDecimal().toString(), pago.toString());
    }

    // Every consistency check of db/demo/checks.sql finds nothing in each
    // exercise file: among them, no bank account ends a month below zero.
    void consistencyChecks_data()
    {
        QTest::addColumn<int>("ano");
        for (int ano : {2023, 2024, 2025})
            QTest::newRow(qPrintable(QString::number(ano))) << ano;
    }
    void consistencyChecks()
    {
        QFETCH(int, ano);
        QFile arquivo(TestDatabase::sourceDir() + QStringLiteral("/db/demo/checks.sql"));
        QVERIFY2(arquivo.open(QIODevice::ReadOnly), qPrintable(arquivo.fileName()));
        QStringList linhas;
        // Comment lines are removed before the text is split at semicolons, so a semicolon inside
        // such a line cannot cut a query in two.
        for (const QString &l : QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n')))
            if (!l.trimmed().startsWith(QLatin1String("--")))
                linhas << l;
        // The shared connection is tied to the 2024 file, so each year opens its own.
        FbConnection db(params(ano));
        db.open();
        int consultas = 0;
        for (const QString &comando : linhas.join(QLatin1Char('\n')).split(QLatin1Char(';'))) {
            const QString sql = comando.trimmed();
            // Skips pieces that are not queries, such as the empty text after the last semicolon.
            if (!sql.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
                continue;
            const FbResult r = db.select(sql);
            // Each check must return at least one row, with its description in the first column
            // and the number of violations in the second. A failure shows the description.
            QVERIFY2(r.rows.at(0).at(1).toInt() == 0, qPrintable(r.rows.at(0).at(0).toString()));
            ++consultas;
        }
        // Without this count, a file that was empty or split wrongly would run no query and still
        // pass.
        QVERIFY(consultas > 20);
    }

    // December's last ten-day deposits live in the next exercise's file.
    void neighbourExercises()
    {
        // Deposits for 21 to 31 December fall on 1 to 10 January, so the 2024 statement depends on
        // the 2025 file having entries in those days.
        FbConnection next(params(2025));
        next.open();
        QVERIFY(next.select("SELECT COUNT(*) FROM ORDCAI WHERE DTLAN BETWEEN '01.01.2025' AND '10.01.2025'")
                    .rows[0][0].toInt() > 0);
        FbConnection previous(params(2023));
        previous.open();
        // The year stored inside the file must match the one in its name, or a statement reaching
        // back a year would read the wrong exercise.
        QCOMPARE(previous.select("SELECT MEXER FROM CADCLI").rows[0][0].toString(), QStringLiteral("2023"));
    }
};

// This main creates no application object; the tests make their database calls directly and need
// no event loop.
QTEST_APPLESS_MAIN(TestDemoDatabase)
#include "test_demo_database.moc"
