/*
 * Launches the driver program once per test case and compares its printed text with known figures,
 * using Qt Test. The setup slot copies an exercise into a temporary folder and fills the shared
 * paths before any case runs. A case that checks figures sets year and state with ajusta, prints
 * through imprime, checks the run with escrito and hands the dump to confere. The cases for tables
 * 02-D, 04 and 05 then also load the XML file found in the copied folder. The output paths are
 * shared, so imprime clears them before each run.
 */
#include "framework/connection/BaseDados.h"
#include "framework/data/ClientDataSet.h"
#include "framework/data/DataPacket.h"
#include "framework/firebird/FbClient.h"
#include "tests/support/ExecucaoDriver.h"
#include "tests/support/ExercicioQuadros.h"
#include "tests/support/RespostasEducacao.h"
#include "tests/support/TestDatabase.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The TCE-SP tables 01-A, 01-B, 02-D, 04 and 05 run through the driver as
// the user reaches them (the TCE-SP pop-up of the main window, hidden in
// this build), on their known-answer exercise (db/variants/
// tcesp-quadros2.sql), second quarter of 2018: the printed figures against
// the ones worked out by hand in tests/test_quadros_receitas.cpp, to the
// cent, and each XML line table read back.
class TestQuadrosReceitasDriver : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Filled by initTestCase and constant afterwards. m_pasta is the exercise copy that the driver
    // receives as its configuration folder; m_pdf and m_texto are the output paths. All three lie
    // inside m_dir, which QTemporaryDir deletes when the test object is destroyed.
    QString m_pasta, m_pdf, m_texto;

    using Execucao = ExecucaoDriver;

    // Every case that compares figures calls this first with its own year and state, so its result
    // does not depend on which case ran before it.
    static void ajusta(int ano, const QString &est) { ajustaExercicioQuadros(ano, est); }

    // The window opened from its entry of the TCE-SP pop-up or, given as
    // "@COMPONENT", by its window name.
    Execucao imprime(const QString &entrada, const QString &trimestre)
    {
        // Old outputs go first, so a run that prints nothing cannot leave the previous case's text
        // under the same path. semTrimestre expects an empty dump and relies on this. On the first
        // run there is nothing to remove, and the false result is ignored.
        QFile::remove(m_pdf);
        QFile::remove(m_texto);
        QStringList args{QStringLiteral("--config"), m_pasta};
        // "@FRMQUADRO5" becomes "--window FRMQUADRO5", with the marker cut off by mid(1). Any
        // other entry is taken as a caption and becomes "--menu MENU2/<caption>", so captions must
        // be written exactly as the menu shows them.
        if (entrada.startsWith(u'@'))
            args << QStringLiteral("--window") << entrada.mid(1);
        else
            args << QStringLiteral("--menu") << QStringLiteral("MENU2/") + entrada;
        // With an empty quarter the option is left out altogether, instead of sending "combomes="
        // with nothing after it. The full item text is passed, for example "combomes=2 - Abril -
        // Maio - Junho".
        if (!trimestre.isEmpty())
            args << QStringLiteral("--set") << QStringLiteral("combomes=") + trimestre;
        args << QStringLiteral("--click") << QStringLiteral("BtnImprimir") << QStringLiteral("--pdf") << m_pdf
             << QStringLiteral("--text") << m_texto;
        // OBRELO_DRIVER has to be a macro that expands to a string literal, because QStringLiteral
        // accepts nothing else.
        return rodaDriver(QStringLiteral(OBRELO_DRIVER), args, m_texto);
    }

    // A report was written; the only message is the export's question
    // (the exercise names a workbook; the driver answers No).
    static void escrito(const Execucao &e)
    {
        // The exit code is checked first, with all the messages as the failure text, so a failed
        // run shows its own explanation.
        QVERIFY2(e.codigo == 0, qPrintable(e.erros.join(QLatin1Char('\n'))));
        // The doubled backslashes put the two characters \n into the expected text, not a line
        // break: messages are compared one line at a time, with their breaks escaped. Title and
        // body are separated by "|", and the match is exact.
        const QString pergunta = QStringLiteral("Atenção|Deseja Exportar os Dados para a Planilha do Ensino do TCE 2007 ?\\n\\n"
                                                "Obs: Antes de Exportar Verifique se a Planilha esta Fechada");
        // A line passes if it has the driver's own prefix or equals the question. The "Sanitizer"
        // test applies on top of that, so such a report fails the case even behind the accepted
        // prefix.
        for (const QString &l : e.erros)
            QVERIFY2((l.startsWith(QLatin1String("obrelo-driver: ")) || l == pergunta) && !l.contains(QLatin1String("Sanitizer")),
                     qPrintable(l));
        QVERIFY(!e.dump.isEmpty());
    }

    // The texts printed under each name; a single value expected for a text
    // of the page header stands for every page.
    static void confere(const QString &dump, const QStringList &esperados)
    {
        // Maps each printed name to the list of its texts. An expectation "CONTA=ED-1;FU-1" means
        // that CONTA was printed exactly twice, in that order.
        const RespostasEducacao::Textos t = RespostasEducacao::textos(dump);
        for (const QString &e : esperados) {
            const QString nome = e.section(QLatin1Char('='), 0, 0);
            // Only the first "=" separates name from values, so a value may contain "=", but not
            // ";", which splits the list. Nothing after the "=" gives one empty value, not an
            // empty list; the "ppLabel15=" row depends on that.
            QStringList valores = e.section(QLatin1Char('='), 1).split(QLatin1Char(';'));
            const auto it = t.find(nome);
            // Must come before it->second is read, since a name that was never printed has no
            // entry in the map.
            QVERIFY2(it != t.end(), qPrintable(QStringLiteral("nada impresso em ") + nome));
            // Spreading applies to a lone value only. Two or more expected values must match the
            // printed count, so a missing or extra line fails the comparison.
            if (valores.size() == 1 && it->second.size() > 1)
                valores = QStringList(it->second.size(), valores.first());
            QCOMPARE(it->second, valores);
        }
    }

    // The XML line table written into the exercise's data folder.
    QString xml(const QString &nome) const
    {
        // Searches the subfolders too and returns the first match. An empty string means no such
        // file, and callers check for it before loading.
        QDirIterator it(m_pasta, {nome}, QDir::Files, QDirIterator::Subdirectories);
        return it.hasNext() ? it.next() : QString();
    }

    static QStringList repete(const QString &v, int n) { return QStringList(n, v); }

private slots:
    void initTestCase()
    {
        // If this check fails, Qt Test skips all the test functions, so none of them runs with
        // empty paths.
        QVERIFY(m_dir.isValid());
        m_pasta = m_dir.path() + QStringLiteral("/tcesp-quadros2");
        TestDatabase::copyExercise(QStringLiteral("tcesp-quadros2"), m_pasta);
        // Set in this process, and inherited by the driver processes started from it.
        qputenv("KORV_INI_DIR", m_pasta.toUtf8());
        m_pdf = m_dir.filePath(QStringLiteral("relatorio.pdf"));
        m_texto = m_dir.filePath(QStringLiteral("relatorio.txt"));
    }

    // Qt Test calls this once after the last test function, when no case needs the client any
    // more.
    void cleanupTestCase() { FbClient::shutdown(); }

    void quadro1A_data()
    {
        QTest::addColumn<QString>("est");
        QTest::addColumn<QStringList>("esperados");
        // The table has 21 lines and three totals, which can be checked by hand: budgeted 12.000 +
        // 50.000 + 30.000 = 92.000, then -10.000, then 40.000 + 100 = 40.100. Changing one line's
        // figure means changing its total as well.
        QTest::newRow("2018 SP") << "SP" << QStringList{
            "ppLabelQuadro=QUADRO 01-A", "TITULO=DEMONSTRATIVO DAS RECEITAS DO MDE", "ppLabel44=2º TRIMESTRE;2º TRIMESTRE;2º TRIMESTRE",
            "ORCADA=12.000,00;0,00;0,00;0,00;0,00;0,00;0,00;50.000,00;0,00;0,00;30.000,00;0,00;0,00;-10.000,00;0,00;0,00;0,00;0,00;0,00;40.000,00;100,00",
            "VALORTRIMESTRE=1.500,00;0,00;0,00;0,00;0,00;0,00;0,00;6.000,00;0,00;0,00;2.500,00;0,00;0,00;-1.234,56;0,00;0,00;0,00;0,00;0,00;4.000,00;0,00",
            "ACUMULADO=2.500,00;0,00;0,00;0,00;0,00;0,00;0,00;11.000,00;0,00;0,00;2.500,00;0,00;0,00;-2.234,56;0,00;0,00;0,00;0,00;0,00;4.000,00;0,00",
            "SubAcumulado=2.500,00;11.000,00;2.500,00;-2.234,56;4.000,00",
            "TotalOrcada=92.000,00;-10.000,00;40.100,00", "TotalTrimestre=10.000,00;-1.234,56;4.000,00",
            "TotalAcumulado=16.000,00;-2.234,56;4.000,00", "nomedata=Vila Modelo, 30 de Junho de 2018",
            "nome1=Ana Souza", "cargo3=Tesoureiro"};
        // Same year under another state: only the first of the 21 lines has an amount, and the
        // first budget total is 8.000,00 instead of 92.000,00.
        QTest::newRow("2018 TO: plano anterior") << "TO" << QStringList{
            "ACUMULADO=1.700,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00",
            "TotalOrcada=8.000,00;0,00;0,00"};
    }

    void quadro1A()
    {
        QFETCH(QString, est);
        QFETCH(QStringList, esperados);
        ajusta(2018, est);
        const Execucao e = imprime(QStringLiteral("Quadro 01 - A - Receitas de Manutenção de Desenvolvimento do Ensino e FUNDEB"),
                                   QStringLiteral("2 - Abril - Maio - Junho"));
        escrito(e);
        confere(e.dump, esperados);
    }

    // Each window by its window name (the dispatch rows P1, P2, P6, P7, P8).
    void porNome_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("esperado");
        // Each row repeats one total from the detailed case of the same table (second quarter,
        // SP), so a change to the exercise data has to be carried into both places.
        QTest::newRow("P1 Frmquadro1") << "Frmquadro1" << "TotalAcumulado=16.000,00;-2.234,56;4.000,00";
        QTest::newRow("P2 FRMQUADRO1_B") << "FRMQUADRO1_B" << "TotalAcumulado=16.733,33;88,88;15.000,00";
        QTest::newRow("P6 FRMQUADRO2_D") << "FRMQUADRO2_D" << "ppBlocoPago=3.350,00;0,00;2.500,00";
        QTest::newRow("P7 FRMQUADRO4") << "FRMQUADRO4" << "ppSaldoApurado=3.599,99;1.812,34;2.350,00;0,00;0,00;-2.500,00;-50,00";
        QTest::newRow("P8 FRMQUADRO5") << "FRMQUADRO5" << "ppTotalCaixa=4.060,00";
    }

    void porNome()
    {
        QFETCH(QString, janela);
        QFETCH(QString, esperado);
        ajusta(2018, QStringLiteral("SP"));
        const Execucao e = imprime(u'@' + janela, QStringLiteral("2 - Abril - Maio - Junho"));
        escrito(e);
        // The braces make a list with a single expectation; the semicolons inside it are split
        // later by confere.
        confere(e.dump, {esperado});
    }

    void quadro1B()
    {
        ajusta(2018, QStringLiteral("SP"));
        const Execucao e = imprime(QStringLiteral("Quadro 01 - B - Recursos Adicionais"), QStringLiteral("2 - Abril - Maio - Junho"));
        escrito(e);
        // The first accumulated total is 1.300 + 250 - 150 + 15.333,33 = 16.733,33. The subtotals
        // divide the same sum into 1.300,00 and 15.433,33.
        confere(e.dump,
            {"ppLabelQuadro=QUADRO 01-B", "TITULO=RECURSOS ADICIONAIS",
             "ACUMULADO=0,00;1.300,00;250,00;0,00;-150,00;15.333,33;88,88;0,00;0,00;0,00;0,00;0,00;15.000,00;0,00;0,00",
             "ORCADA=0,00;6.000,00;3.000,00;9.000,00;0,00;28.300,00;800,00;0,00;0,00;0,00;0,00;0,00;20.000,00;7.000,00;7.000,00",
             "SubAcumulado=1.300,00;15.433,33;88,88;15.000,00", "TotalOrcada=46.300,00;800,00;34.000,00",
             "TotalTrimestre=15.900,00;55,55;15.000,00", "TotalAcumulado=16.733,33;88,88;15.000,00"});
    }

    // The message of an empty quarter, nothing printed.
    void semTrimestre()
    {
        const Execucao e = imprime(QStringLiteral("Quadro 05 - Relação de Contas Bancárias"), QString());
        QCOMPARE(e.codigo, 1);
        QVERIFY2(e.erros.join(u'\n').contains(QLatin1String("Especifique o Trimestre!")), qPrintable(e.erros.join(u'\n')));
        QVERIFY(e.dump.isEmpty());
    }

    void quadro5()
    {
        ajusta(2018, QStringLiteral("SP"));
        const Execucao e = imprime(QStringLiteral("Quadro 05 - Relação de Contas Bancárias"), QStringLiteral("2 - Abril - Maio - Junho"));
        escrito(e);
        // Balances add up by group: 1.500 + 300 = 1.800, then -100, 2.000 and 10, giving 3.710.
        // Only the first group is dated 10 July; the others stop at the quarter's end. The
        // apostrophe in ED'2 is deliberate test data and must come through unchanged.
        confere(e.dump,
            {"CONTA=ED-1;ED'2;FU-1;FU-2;QE-1;FA-1", "SALDO=1.500,00;300,00;-100,00;0,00;2.000,00;10,00",
             "CAIXA=1.300,00;300,00;700,00;-250,00;2.000,00;10,00", "ppSomaSaldo=1.800,00;-100,00;2.000,00;10,00",
             "ppSomaCaixa=1.600,00;450,00;2.000,00;10,00", "ppTotalSaldo=3.710,00", "ppTotalCaixa=4.060,00",
             "ppData=SALDOS EM 10/07/2018;SALDOS EM 30/06/2018;SALDOS EM 30/06/2018;SALDOS EM 30/06/2018",
             "ppTitulo=CONTAS VINCULADAS AO ENSINO DESTINADAS AOS DEPÓSITOS DOS REPASSES DECENDIAS;CONTAS VINCULADAS AO FUNDEB;"
             "CONTAS VINCULADAS AO ENSINO DECORRENTES DE CONVÊNIOS, QSE E OUTROS;CONTAS VINCULADAS AO FUNDEF",
             "ppLabel12=TOTAL DAS DESPESAS COM RECURSO DO FUNDEB", "ppLabel11=" + repete("TOTAL DO SALDO DISPONÍVEL", 4).join(u';')});
        const QString arquivo = xml(QStringLiteral("QUADRO5.XML"));
        QVERIFY(!arquivo.isEmpty());
        ClientDataSet x;
        DataPacket::loadFromFile(x, arquivo);
        QStringList linhas;
        // The arg calls fill the lowest remaining placeholder, so their order must follow the
        // pattern. Amounts are written with a point and two decimals, unlike the printed
        // "1.500,00".
        for (x.first(); !x.eof(); x.next())
            linhas << QStringLiteral("%1|%2|%3|%4|%5")
                          .arg(x.asFloat(QStringLiteral("TIPO")))
                          .arg(x.asString(QStringLiteral("CONTA")), x.asString(QStringLiteral("RECUR")))
                          .arg(x.asFloat(QStringLiteral("SALDO")), 0, 'f', 2)
                          .arg(x.asFloat(QStringLiteral("CAIXA")), 0, 'f', 2);
        QCOMPARE(linhas, (QStringList{"1|ED-1|BB 1234-5|1500.00|1300.00", "1|ED'2|CEF 9|300.00|300.00", "2|FU-1|BB FUNDEB|-100.00|700.00",
                                      "2|FU-2|CEF FUNDEB|0.00|-250.00", "3|QE-1|BB QSE|2000.00|2000.00", "4|FA-1|BB FUNDEF|10.00|10.00"}));
    }

    // Fourth quarter: group 1 cut off at 10 January of the next year, read
    // from this exercise's file; CE-1 appears with its August movement.
    void quadro5QuartoTrimestre()
    {
        ajusta(2018, QStringLiteral("SP"));
        const Execucao e = imprime(QStringLiteral("Quadro 05 - Relação de Contas Bancárias"),
                                   QStringLiteral("4 - Outubro - Novembro - Dezembro"));
        escrito(e);
        // CE-1 adds nothing to the first total and 70,00 to the second: 2.339 + 300 + 750 - 250 +
        // 70 + 2.000 + 10 = 5.219.
        confere(e.dump, {"CONTA=ED-1;ED'2;FU-1;FU-2;CE-1;QE-1;FA-1", "SALDO=1.540,00;300,00;700,00;0,00;0,00;2.000,00;10,00",
                         "CAIXA=2.339,00;300,00;750,00;-250,00;70,00;2.000,00;10,00",
                         "ppData=SALDOS EM 10/01/2019;SALDOS EM 31/12/2018;SALDOS EM 31/12/2018;SALDOS EM 31/12/2018",
                         "ppTotalSaldo=4.550,00", "ppTotalCaixa=5.219,00"});
    }

    void quadro4()
    {
        ajusta(2018, QStringLiteral("SP"));
        const Execucao e = imprime(QStringLiteral("Quadro 04 - Saldos Financeiros das Contas"), QStringLiteral("2 - Abril - Maio - Junho"));
        escrito(e);
        const RespostasEducacao::Textos t = RespostasEducacao::textos(e.dump);
        // Values print without sign, but some are subtracted in the balance: 5.000 - 600 + 1.300 +
        // 99,99 - 600 - 800 - 800 = 3.599,99. The second block gives 3.000 + 800 + 12,34 - 2.000 =
        // 1.812,34.
        QStringList valores{"5.000,00", "600,00", "1.300,00", "99,99", "600,00", "800,00", "800,00",
                            "3.000,00", "0,00", "800,00", "12,34", "2.000,00",
                            "1.200,00", "0,00", "2.000,00", "0,00", "850,00", "0,00"};
        // These bring the list to 40 values, 18 + 12 + 6 + 4, matching the record count of the XML
        // file.
        valores << repete(QStringLiteral("0,00"), 12) << QStringList{"0,00", "0,00", "0,00", "0,00", "2.500,00", "0,00"}
                << QStringList{"50,00", "0,00", "0,00", "0,00"};
        confere(e.dump, {"TITULO=DEMONSTRATIVO DE SALDOS DAS CONTAS VINCULADAS À EDUCAÇÃO", "ppLabel1=2º TRIMESTRE",
                                       "VALOR=" + valores.join(u';'),
                                       "ppSaldoApurado=3.599,99;1.812,34;2.350,00;0,00;0,00;-2.500,00;-50,00",
                                       "ppLabel7=Valores que serão exportados para a planilha"});
        // "*" on exactly the 19 exported lines
        const QStringList marcas = t.at(QStringLiteral("ppLabel4"));
        QCOMPARE(marcas.count(QStringLiteral("*")), 19);
        const QString arquivo = xml(QStringLiteral("QUADRO4.XML"));
        QVERIFY(!arquivo.isEmpty());
        ClientDataSet x;
        DataPacket::loadFromFile(x, arquivo);
        QCOMPARE(x.recordCount(), 40);
        x.first();
        QCOMPARE(x.asString(QStringLiteral("DESCRICAO")), QStringLiteral("  SALDO DO EXERCÍCIO ANTERIOR"));
        // The second line prints as 600,00 but is stored as -600, so the sign that the balance
        // uses is visible only in the file.
        x.setRecNo(2);
        QCOMPARE(x.asFloat(QStringLiteral("VALOR")), -600.0);
        QCOMPARE(x.asString(QStringLiteral("MODALIDADE")), QStringLiteral("2"));
    }

    void quadro2D_data()
    {
        QTest::addColumn<QString>("trimestre");
        QTest::addColumn<QStringList>("esperados");
        // Starts with all 20 lines at zero and fills in the few that have amounts. Indexes count
        // from zero and are not the printed row numbers: index 13 is row 32. The first block's
        // total is 1.250 + 3.150 = 4.400.
        QStringList emp2 = repete(QStringLiteral("0,00"), 20);
        emp2[0] = QStringLiteral("1.250,00");
        emp2[13] = QStringLiteral("3.150,00"); // row 32: commitments 5 and 11
        emp2[16] = QStringLiteral("150,00");   // row 42: commitment 11
        emp2[19] = QStringLiteral("3.000,00");
        QTest::newRow("2º trimestre") << "2 - Abril - Maio - Junho" << QStringList{
            "TITULO=DESPESAS REALIZADAS COM RECURSOS ADICIONAIS DEDUTÍVEIS DA APLICAÇÃO", "EMPENHADO=" + emp2.join(u';'),
            "ppBlocoEmpenhado=4.400,00;150,00;3.000,00", "ppBlocoLiquidado=4.550,00;0,00;3.000,00", "ppBlocoPago=3.350,00;0,00;2.500,00",
            "ppTipoPago=850,00;0,00;0,00;0,00;2.500,00;0,00;2.500,00",
            "ppCab=SALÁRIO EDUCAÇÃO (QSE);TRANSPORTE DE ALUNOS;CONSTRUÇÃO DE ESCOLA;DINHEIRO DIRETO NA ESCOLA;OUTROS RECURSOS ADICIONAIS;FICHAS;FICHAS",
            "ppLabel8=2º TRIMESTRE;2º TRIMESTRE;2º TRIMESTRE", "ppLabel15=ACUMULADO;ACUMULADO;ACUMULADO",
            "ppLabel26=TOTAL DAS DESPESAS C/ QSE, CONVÊNIOS E OUTROS;TOTAL DAS DESPESAS C/ RENDIMENTOS APLICAÇÃO;TOTAL DAS DESPESAS C/ OPERAÇÃO DE CRÉDITO"};
        // Figures accumulate over the year, so the third quarter starts from the second. Only the
        // first line grows, from 1.250 to 1.950, which lifts the block total from 4.400 to 5.100.
        QStringList emp3 = emp2;
        emp3[0] = QStringLiteral("1.950,00");
        // first quarter: months 1 to 3 (commitment 1; liquidations 1 and
        // the reserve's 300; nothing paid), no "ACUMULADO" under "EMPENHADO"
        QStringList emp1 = repete(QStringLiteral("0,00"), 20);
        emp1[0] = QStringLiteral("1.000,00");
        QTest::newRow("1º trimestre") << "1 - Janeiro - Fevereiro - Março" << QStringList{
            "EMPENHADO=" + emp1.join(u';'), "ppBlocoLiquidado=1.300,00;0,00;0,00", "ppBlocoPago=0,00;0,00;0,00",
            "ppLabel8=1º TRIMESTRE;1º TRIMESTRE;1º TRIMESTRE", "ppLabel15="};
        // The quarter text reaches the driver character for character, including the double space
        // before "Agosto".
        QTest::newRow("3º trimestre") << "3 - Julho -  Agosto - Setembro" << QStringList{
            "EMPENHADO=" + emp3.join(u';'), "ppBlocoEmpenhado=5.100,00;150,00;3.000,00", "ppBlocoLiquidado=5.250,00;0,00;3.000,00", "ppBlocoPago=3.750,00;0,00;2.500,00",
            "ppLabel8=3º TRIMESTRE;3º TRIMESTRE;3º TRIMESTRE"};
    }

    void quadro2D()
    {
        QFETCH(QString, trimestre);
        QFETCH(QStringList, esperados);
        ajusta(2018, QStringLiteral("SP"));
        const Execucao e = imprime(QStringLiteral("Quadro 02 - D - Despesas com Recursos Adicionais"), trimestre);
        escrito(e);
        confere(e.dump, esperados);
        const QString arquivo = xml(QStringLiteral("QUADRO2_D.XML"));
        QVERIFY(!arquivo.isEmpty());
        ClientDataSet x;
        DataPacket::loadFromFile(x, arquivo);
        QCOMPARE(x.recordCount(), 20);
        x.first();
        QCOMPARE(x.asFloat(QStringLiteral("LINHA")), 11.0);
        QCOMPARE(x.asString(QStringLiteral("CATEC")), QStringLiteral("3.3.90"));
    }
};

// A core application is enough here, because the windows are opened in the driver process. The
// .moc include below is needed since the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestQuadrosReceitasDriver)
#include "test_quadros_receitas_driver.moc"
