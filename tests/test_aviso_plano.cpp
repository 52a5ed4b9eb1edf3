/*
 * Checks the revenue chart warning at two levels: the functions that choose the chart and word the
 * message, and the text the finished statements print. The first test calls those functions
 * directly with a table of years and states. The second turns each row into a driver command line,
 * runs it on a temporary copy of the demo exercise and searches the text dump for the warning
 * component. The copy and the output paths are set up once and shared by every row.
 */
#include "framework/firebird/FbClient.h"
#include "statements/pattern/RegrasEducacao.h"
#include "tests/support/ExecucaoDriver.h"
#include "tests/support/RespostasEducacao.h"
#include "tests/support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using RegrasEducacao::PlanoReceitas;

// Lets the type serve as a test data column; it has to stand at global scope, before the first
// addColumn or QFETCH that uses it.
Q_DECLARE_METATYPE(PlanoReceitas)

// The statements and tables that select revenue by code say so when the
// exercise's revenue chart is newer than any their codes were written for,
// instead of printing figures that cannot be right without a word; the
// figures stay as computed. The rule itself, then every such statement run
// through the driver on the demo exercise (2024, chart of 2022) as the user
// reaches it, beside statements whose codes reach the chart of 2022.
class TestAvisoPlano : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The two output files have fixed names, so each run of the driver writes over the same paths.
    QString m_pasta, m_pdf, m_texto;

private slots:
    void initTestCase()
    {
        // Checked first because the paths below are all built from this folder.
        QVERIFY(m_dir.isValid());
        m_pasta = m_dir.path() + QStringLiteral("/demo");
        m_pdf = m_dir.filePath(QStringLiteral("relatorio.pdf"));
        m_texto = m_dir.filePath(QStringLiteral("relatorio.txt"));
        TestDatabase::copyExercise(QStringLiteral("demo"), m_pasta);
        qputenv("KORV_INI_DIR", m_pasta.toUtf8());
    }

    void cleanupTestCase() { FbClient::shutdown(); }

    // The exercise's chart by year and state, and the warning of a
    // statement whose codes reach up to a chart.
    void regra_data()
    {
        // The first three columns are the input for choosing the chart and plano is the expected
        // choice. Then plano and ultimo, the newest chart the statement's codes cover, are the
        // input for the warning, which is empty when plano is not newer than ultimo.
        QTest::addColumn<int>("ano");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<bool>("layoutApos2018");
        QTest::addColumn<PlanoReceitas>("plano");
        QTest::addColumn<PlanoReceitas>("ultimo");
        QTest::addColumn<QString>("aviso");
        // Shared by the rows where the chart of 2022 meets codes that stop at 2018. The words
        // after the colon are the subject that regra passes in.
        const QString aviso2022 =
            QStringLiteral("Atenção: sem layout para o plano de receitas a partir de 2022: as receitas do exercício podem não constar.");
        QTest::newRow("2017: plano anterior, coberto") << 2017 << "SP" << false << PlanoReceitas::Ate2017 << PlanoReceitas::De2018 << "";
        QTest::newRow("2018 TO: ainda o plano anterior") << 2018 << "TO" << false << PlanoReceitas::Ate2017 << PlanoReceitas::De2018
                                                         << "";
        QTest::newRow("2021: plano de 2018, coberto") << 2021 << "SP" << true << PlanoReceitas::De2018 << PlanoReceitas::De2018 << "";
        // De2022 is newer than De2018, so the warning appears; the 2021 row above has the same
        // codes and stays silent because its chart is De2018.
        QTest::newRow("2022: plano de 2022, códigos até 2018") << 2022 << "SP" << true << PlanoReceitas::De2022
                                                               << PlanoReceitas::De2018 << aviso2022;
        // Same year and flag as the SP row above, so the state alone keeps the older chart. The
        // next row shows RS on the chart of 2022 one year later.
        QTest::newRow("2022 RS: ainda o plano de 2018") << 2022 << "RS" << true << PlanoReceitas::De2018 << PlanoReceitas::De2018
                                                        << "";
        QTest::newRow("2023 RS: plano de 2022") << 2023 << "RS" << true << PlanoReceitas::De2022 << PlanoReceitas::De2018
                                                << aviso2022;
        // Later years stay on the newest known chart, so 2030 gives De2022 and codes written for
        // 2022 still cover it.
        QTest::newRow("2030: plano de 2022, códigos de 2022") << 2030 << "SP" << true << PlanoReceitas::De2022
                                                              << PlanoReceitas::De2022 << "";
        // The year in the message is the first year of the exercise's chart: 2018 here, neither
        // the exercise 2019 nor the 2017 where the codes stop.
        QTest::newRow("2019: plano de 2018, códigos só do anterior")
            << 2019 << "SP" << true << PlanoReceitas::De2018 << PlanoReceitas::Ate2017
            << "Atenção: sem layout para o plano de receitas a partir de 2018: as receitas do exercício podem não constar.";
    }
    void regra()
    {
        QFETCH(int, ano);
        QFETCH(QString, estado);
        QFETCH(bool, layoutApos2018);
        QFETCH(PlanoReceitas, plano);
        QFETCH(PlanoReceitas, ultimo);
        QFETCH(QString, aviso);
        QCOMPARE(RegrasEducacao::planoReceitas(ano, estado, layoutApos2018), plano);
        // The subject is an argument because each statement names what may be missing from its own
        // figures; demonstrativos_data lists the variants.
        QCOMPARE(RegrasEducacao::avisoPlanoReceitas(plano, ultimo, QStringLiteral("as receitas do exercício")), aviso);
    }

    // Each statement as the user reaches it (the TCE-SP tables, hidden in
    // this build, by window name), printed for the first quarter of the
    // demo exercise: the warning on every page header or title that carries
    // it, and the report written (the figures as computed).
    void demonstrativos_data()
    {
        // abertura holds the driver arguments that open the window, and valores the field=value
        // pairs to fill in before printing.
        QTest::addColumn<QStringList>("abertura");
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("aviso"); // empty: none expected
        // Common start of the expected messages; each row adds only its own subject and the
        // closing words.
        const QString a = QStringLiteral("Atenção: sem layout para o plano de receitas a partir de 2022: ");
        // The windows ask for the period in different ways, some through a quarter list and others
        // through two dates. These two lists cover the same three months, January to March 2024.
        const QStringList q1{QStringLiteral("combomes=1 - Janeiro - Fevereiro - Março")};
        const QStringList datas{QStringLiteral("Data1=01/01/2024"), QStringLiteral("Data2=31/03/2024")};
        // Both helpers convert from UTF-8 explicitly, since menu captions carry accented letters.
        auto menu = [](const char *m) { return QStringList{QStringLiteral("--menu"), QString::fromUtf8(m)}; };
        auto janela = [](const char *w) { return QStringList{QStringLiteral("--window"), QString::fromUtf8(w)}; };
        QTest::newRow("S3 Receitas Vinculadas") << menu("Modelos KORV/Receitas Vinculadas") << datas
                                                << a + "as receitas do exercício podem não constar.";
        QTest::newRow("X1 TCE-AM") << menu("TCE-AM/Demonstrativo da Educação (Recursos Próprios)")
                                   << QStringList{"evDataIni=01/01/2024", "evDataFim=31/03/2024", "rbLiquidado=true"}
                                   << a + "as receitas do exercício podem não constar.";
        // A plain slash separates menu levels, so a slash that belongs to the caption is written
        // with a backslash before it.
        QTest::newRow("I1 TCE-PI Anexo I") << menu("TCE-PI/ANEXO I - Demonstrativo Financeiro Mensal \\/ FUNDEF")
                                           << QStringList{"mes=03 - Março"} << a + "as receitas do FUNDEB podem não constar.";
        QTest::newRow("I2 TCE-PI Anexo II") << menu("TCE-PI/ANEXO II - Demonstrativo Trimestral \\/ Manut. e Desenv. do Ensino")
                                            << datas << a + "as receitas do MDE podem não constar.";
        QTest::newRow("P1 Quadro 01-A") << janela("Frmquadro1") << q1 << a + "as receitas do exercício podem não constar.";
        QTest::newRow("P2 Quadro 01-B") << janela("FRMQUADRO1_B") << q1 << a + "os recursos adicionais podem não constar.";
        QTest::newRow("P6 Quadro 02-D") << janela("FRMQUADRO2_D") << q1
                                        << a + "as despesas com recursos adicionais podem não constar.";
        QTest::newRow("P7 Quadro 04") << janela("FRMQUADRO4") << q1
                                      << a + "os rendimentos de aplicação financeira podem não constar.";
        // codes of the chart of 2022: no warning
        QTest::newRow("S2 FUNDEB: códigos de 2022") << menu("Modelos KORV/Valorização do Magistério")
                                                    << QStringList{"cmbTrimestre=1 - Janeiro - Fevereiro - Março", "checkLiq=true"}
                                                    << QString();
        // An empty expectation is a check of its own: the warning component must be absent from
        // the dump, not merely blank.
        QTest::newRow("S4 Repasses Decendiais: códigos de 2022") << menu("Modelos KORV/Repasses Decendiais") << q1 << QString();
    }
    void demonstrativos()
    {
        QFETCH(QStringList, abertura);
        QFETCH(QStringList, valores);
        QFETCH(QString, aviso);
        // Removed before each run, so a driver that writes nothing cannot pass on the output of
        // the previous row.
        QFile::remove(m_pdf);
        QFile::remove(m_texto);
        // The order follows the user's steps: settings folder, opening, one --set per value, then
        // the print button and the output files. For S4 that gives --config, --menu "Modelos
        // KORV/Repasses Decendiais", --set "combomes=1 - Janeiro - Fevereiro - Março", --click
        // BtnImprimir, --pdf and --text.
        QStringList args = QStringList{QStringLiteral("--config"), m_pasta} + abertura;
        for (const QString &v : valores)
            args << QStringLiteral("--set") << v;
        args << QStringLiteral("--click") << QStringLiteral("BtnImprimir") << QStringLiteral("--pdf") << m_pdf
             << QStringLiteral("--text") << m_texto;
        const ExecucaoDriver e = rodaDriver(QStringLiteral(OBRELO_DRIVER), args, m_texto);
        // The driver's error lines become the failure message, since the exit code alone would not
        // tell what went wrong.
        QVERIFY2(e.codigo == 0, qPrintable(e.erros.join(QLatin1Char('\n'))));
        // A sanitizer can report a problem and still let the program end with code 0, so the error
        // lines are searched even after a successful exit.
        for (const QString &l : e.erros)
            QVERIFY2(!l.contains(QLatin1String("Sanitizer")) && !l.contains(QLatin1String("runtime error:")), qPrintable(l));
        // Groups the printed texts by component name, so one entry holds each occurrence of the
        // warning in the report.
        const RespostasEducacao::Textos t = RespostasEducacao::textos(e.dump);
        const auto it = t.find(QStringLiteral("ppAviso2022"));
        if (aviso.isEmpty()) {
            QVERIFY(it == t.end());
            return;
        }
        // Has to come before the loop, which reads through the iterator.
        QVERIFY2(it != t.end(), "sem aviso");
        // The warning can be printed on several pages, and each copy must carry the complete text,
        // subject included.
        for (const QString &impresso : it->second)
            QCOMPARE(impresso, aviso);
    }
};

// No window is opened in this process, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestAvisoPlano)
#include "test_aviso_plano.moc"
