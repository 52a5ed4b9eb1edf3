/*
 * Checks the helper routines against fixed expected results, from rounding and dates up to rules
 * read from a Firebird database. Where a slot has a twin ending in _data, Qt Test runs the twin
 * first to fill a table, then calls the slot once per row, and QFETCH picks up the columns by name
 * and type. The pure helpers are called directly. The database rules get a database created inside
 * the slot with just the tables they need, and the help lookup gets a temporary folder, so no row
 * depends on what an earlier one stored.
 */
#include "framework/firebird/FbClient.h"
#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbStatement.h"
#include "framework/connection/Funcoes.h"
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

// The shared helper routines, with hand-computed results.
class TestFuncoes : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once, after the last test slot. The connections are locals of their
    // slots, so they are already destroyed when the client is shut down.
    void cleanupTestCase() { FbClient::shutdown(); }

    void arredonda_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("casas");
        QTest::addColumn<double>("esperado");
        // 0.125 is 1/8, which a double holds exactly, so this is a true tie. Rounding half to even
        // would give 0.12 instead.
        QTest::newRow("exact half rounds away from zero") << 0.125 << 2 << 0.13;
        QTest::newRow("negative exact half rounds away from zero") << -0.125 << 2 << -0.13;
        // The double nearest 0.015 is about 0.01499999999999999944, so the result goes down.
        // Multiplying by 100 first would itself round up to exactly 1.5 and then give 0.02, so the
        // decision must rest on the stored value.
        QTest::newRow("0.015 is stored just below the half") << 0.015 << 2 << 0.01;
        QTest::newRow("2.675 is stored just below the half") << 2.675 << 2 << 2.67;
        QTest::newRow("1.005 is stored just below the half") << 1.005 << 2 << 1.0;
        QTest::newRow("2.345 is stored just above the half") << 2.345 << 2 << 2.35;
        QTest::newRow("half to an integer") << 2.5 << 0 << 3.0;
        QTest::newRow("negative half to an integer") << -2.5 << 0 << -3.0;
        QTest::newRow("ordinary value") << 1234.5678 << 2 << 1234.57;
        QTest::newRow("more decimals than the value has") << 0.5 << 4 << 0.5;
        QTest::newRow("far beyond the kept decimals") << 0.0004 << 2 << 0.0;
        QTest::newRow("large amount") << 98765432.115 << 2 << 98765432.11; // stored as ...114999
        QTest::newRow("large exact half") << 1234567.125 << 2 << 1234567.13;
        // 1e20 is already past the range of a 64-bit integer (about 9.2e18) before any scaling by
        // 100, so the value has to come back unchanged.
        QTest::newRow("beyond 18 digits stays") << 1e20 << 2 << 1e20;
    }
    void arredonda()
    {
        QFETCH(double, valor);
        QFETCH(int, casas);
        QFETCH(double, esperado);
        // QCOMPARE on doubles allows a tiny relative difference and takes -0.0 as equal to 0.0, so
        // the sign of a zero result needs its own test.
        QCOMPARE(Arredonda(valor, casas), esperado);
    }

    void arredondaNeverGivesNegativeZero()
    {
        // -0.001 rounds to zero at two decimals. The sign bit is read because a comparison with
        // 0.0 would also accept -0.0.
        QVERIFY(!std::signbit(Arredonda(-0.001, 2)));
    }

    void ultimoDiaMes_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("ano");
        QTest::addColumn<int>("dia");
        QTest::newRow("leap February") << 2 << 2024 << 29;
        QTest::newRow("common February") << 2 << 2023 << 28;
        // 1900 divides by 100 but not by 400, so February keeps 28 days; 2000 divides by 400 and
        // has 29.
        QTest::newRow("century not leap") << 2 << 1900 << 28;
        QTest::newRow("400-year leap") << 2 << 2000 << 29;
        QTest::newRow("December") << 12 << 2023 << 31;
        QTest::newRow("thirty days") << 4 << 2024 << 30;
    }
    void ultimoDiaMes()
    {
        QFETCH(int, mes);
        QFETCH(int, ano);
        QFETCH(int, dia);
        QCOMPARE(UltimoDiaMes(mes, ano), dia);
    }

    void ultimoDiaMesRejectsMonth()
    {
        // 13 and 0 are the nearest values outside the valid months 1 to 12, one on each side.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, UltimoDiaMes(13, 2024));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, UltimoDiaMes(0, 2024));
    }

    void dataVazia_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("vazia");
        QTest::newRow("empty mask") << "  /  /    " << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("blanks") << "   " << true;
        // 30 December 1899 is day zero of the Windows OLE date count, so a date holding zero
        // prints as this day. The rows cover both day and month orders, with slashes, dots or no
        // separator.
        QTest::newRow("zero date dd/mm") << "30/12/1899" << true;
        QTest::newRow("zero date mm/dd") << "12/30/1899" << true;
        QTest::newRow("zero date dotted") << "30.12.1899" << true;
        QTest::newRow("zero date dotted mm.dd") << "12.30.1899" << true;
        QTest::newRow("zero date digits") << "30121899" << true;
        QTest::newRow("zero date digits mm dd") << "12301899" << true;
        QTest::newRow("zero date with blanks") << " 30/12/1899 " << true;
        QTest::newRow("filled date") << "01/01/2024" << false;
        QTest::newRow("edit's empty text") << "00/00/0000" << false;
        // One typed part is enough to make the text not empty. A false result therefore does not
        // mean that the text is a valid date.
        QTest::newRow("half-typed date") << "01/  /    " << false;
    }
    void dataVazia()
    {
        QFETCH(QString, texto);
        QFETCH(bool, vazia);
        QCOMPARE(DataVazia(texto), vazia);
    }

    void textHelpers()
    {
        QCOMPARE(SoNumeros(QStringLiteral("12.345.678/0001-95")), QStringLiteral("12345678000195"));
        // Superscript two and one half count as numbers for QChar::isNumber, but they are not
        // decimal digits and must be dropped.
        QCOMPARE(SoNumeros(QStringLiteral("ab²½")), QString());
        // Only the comma changes. The thousands point stays, so the result here has two points and
        // does not parse as a number.
        QCOMPARE(VirgulaParaPonto(QStringLiteral("1.234,56")), QStringLiteral("1.234.56"));
        QCOMPARE(SeVariant(true, 1, QStringLiteral("x")), QVariant(1));
        QCOMPARE(SeVariant(false, 1, QStringLiteral("x")), QVariant(QStringLiteral("x")));
        QCOMPARE(VersaoExe(), QStringLiteral("8.0.0.0"));
        QCOMPARE(tituloMensagem(TipoMensagem::Aviso), QStringLiteral("Aviso"));
    }

    void layoutApos2018_data()
    {
        QTest::addColumn<QString>("mexer");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<bool>("esperado");
        // The rows pin down three cases: before 2018 is false for either state, 2018 is true
        // unless the state is exactly TO, and later years are true even for TO.
        QTest::newRow("2017 any state") << "2017" << "SP" << false;
        QTest::newRow("2017 TO") << "2017" << "TO" << false;
        QTest::newRow("2018 TO") << "2018" << "TO" << false;
        QTest::newRow("2018 SP") << "2018" << "SP" << true;
        QTest::newRow("2018 lower-case to is not TO") << "2018" << "to" << true;
        QTest::newRow("2019 TO") << "2019" << "TO" << true;
        QTest::newRow("2024 no state") << "2024" << "" << true;
    }
    void layoutApos2018()
    {
        QFETCH(QString, mexer);
        QFETCH(QString, estado);
        QFETCH(bool, esperado);
        FbConnection db(TestDatabase::scratch(QString(), QStringLiteral("layout")));
        db.create();
        // EST is the other state column: the rule reads ESTADO
        db.execute("CREATE TABLE CADCLI (CGC VARCHAR(18), MEXER VARCHAR(4), EST VARCHAR(2), ESTADO VARCHAR(15))");
        // EST is TO in each row, so a rule that read it by mistake would return false for 2018
        // with SP, where true is expected.
        db.execute("INSERT INTO CADCLI VALUES ('1', ?, 'TO', ?)", std::vector<DbValue>{mexer, estado});
        QCOMPARE(LayoutApos2018(db), esperado);
    }

    void layoutApos2018YearNotANumber()
    {
        FbConnection db(TestDatabase::scratch(QString(), QStringLiteral("layout_bad")));
        db.create();
        db.execute("CREATE TABLE CADCLI (MEXER VARCHAR(4), ESTADO VARCHAR(15))");
        // The year must be refused as a whole; reading just the leading 20 would quietly give
        // false.
        db.execute("INSERT INTO CADCLI VALUES ('20x8', 'SP')");
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, LayoutApos2018(db));
    }

    void execucaoPorElemento_data()
    {
        QTest::addColumn<QString>("paramorc"); // existing EXECUCAO, "-" for no row
        QTest::addColumn<QStringList>("extras"); // EXTRA of each DESDIS row ("null" for NULL)
        QTest::addColumn<bool>("esperado");
        QTest::addColumn<QString>("gravado"); // EXECUCAO of the only row afterwards
        QTest::newRow("empty, elements in the budget") << "-" << QStringList{"N", "S"} << true << "E";
        QTest::newRow("empty, only extra-budget elements") << "-" << QStringList{"S"} << false << "M";
        QTest::newRow("empty, EXTRA null is not counted") << "-" << QStringList{"null"} << false << "M";
        QTest::newRow("empty, no allocations") << "-" << QStringList{} << false << "M";
        // A stored value wins over the allocations: the N element alone would have led to E.
        QTest::newRow("existing M kept") << "M" << QStringList{"N"} << false << "M";
        QTest::newRow("existing E kept") << "E" << QStringList{} << true << "E";
    }
    void execucaoPorElemento()
    {
        QFETCH(QString, paramorc);
        QFETCH(QStringList, extras);
        QFETCH(bool, esperado);
        QFETCH(QString, gravado);
        FbConnection db(TestDatabase::scratch(QString(), QStringLiteral("paramorc")));
        db.create();
        db.execute("CREATE TABLE PARAMORC (EXECUCAO VARCHAR(1), DIA VARCHAR(2), INDICE_ENSINO NUMERIC(5,2))");
        db.execute("CREATE TABLE DESDIS (ELEMENTO VARCHAR(8), EXTRA VARCHAR(1))");
        if (paramorc != u"-")
            db.execute("INSERT INTO PARAMORC (EXECUCAO, DIA) VALUES (?, '15')", std::vector<DbValue>{paramorc});
        for (const QString &e : extras)
            db.execute("INSERT INTO DESDIS VALUES ('31900400', ?)", std::vector<DbValue>{e == u"null" ? DbValue() : DbValue(e)});
        QCOMPARE(ExecucaoPorElemento(db), esperado);
        // a second call reads the row and writes nothing
        QCOMPARE(ExecucaoPorElemento(db), esperado);
        const FbResult r = db.select("SELECT EXECUCAO, DIA FROM PARAMORC");
        // Still one row after two calls, so the second call did not insert again.
        QCOMPARE(r.rows.size(), std::size_t(1));
        QCOMPARE(r.value(0, "EXECUCAO").toString(), gravado);
        // DIA tells who wrote the row: 30 comes from the routine's own insert, 15 from the row
        // prepared above, which must stay untouched.
        QCOMPARE(r.value(0, "DIA").toString(), paramorc == u"-" ? QStringLiteral("30") : QStringLiteral("15"));
    }

    void ajuda()
    {
        QTemporaryDir dir;
        const QString pasta = dir.path() + u'/';
        // The folder is still empty, so the topic cannot be found and the result carries the
        // message to show.
        Ajuda a = resolveAjuda(2018, QStringLiteral("::/korv8.htm"), pasta);
        QCOMPARE(a.acao, Ajuda::Acao::ArquivoAusente);
        QCOMPARE(a.titulo, QStringLiteral("Arquivo de Ajuda"));
        QCOMPARE(a.texto, QStringLiteral("O Arquivo de Ajuda Módulo Obrelo (KORV_HELP_OBRELO.chm), \r\nNão foi Encontrado, "
                                         "uma Atualização do Item \"Arquivo de Ajuda Módulo Obrelo\"."));
        QDir().mkpath(pasta + QStringLiteral("KORV_HELP_OBRELO"));
        QFile f(pasta + QStringLiteral("KORV_HELP_OBRELO/korv8.htm"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // An empty file is enough, since the lookup is expected to return the path and not the
        // content.
        f.close();
        a = resolveAjuda(2018, QStringLiteral("::/korv8.htm"), pasta);
        QCOMPARE(a.acao, Ajuda::Acao::AbrirTopico);
        QCOMPARE(a.arquivo, pasta + QStringLiteral("KORV_HELP_OBRELO/korv8.htm"));
        QCOMPARE(resolveAjuda(2018, QStringLiteral("::/../../etc/passwd"), pasta).acao, Ajuda::Acao::ArquivoAusente);
        // The topic file exists by now, yet 2019 still leads to the download window, so the year
        // decides here.
        QCOMPARE(resolveAjuda(2019, QStringLiteral("::/korv8.htm"), pasta).acao, Ajuda::Acao::JanelaDownload);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFuncoes)
#include "test_funcoes.moc"
