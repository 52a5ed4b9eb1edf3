/*
 * Checks the decendial module and its window against hand-worked figures, on a temporary copy of
 * the exercise. initTestCase() makes the copy, points the global dm at one shared Tdm and sends
 * notices and printed documents into member lists. Before each test row, init() empties those
 * lists and returns to 2019, SP, with KORV2020.FDB removed. A typical database test then sets its
 * year and state with exercicio(), builds a module with modulo(), runs a calculation or the print,
 * and compares what the module or the lists hold. Tests that change something init() does not
 * restore put it back themselves.
 */
#include "framework/connection/BaseDados.h"
#include "framework/data/ArquivoCompartilhado.h"
#include "framework/firebird/FbClient.h"
#include "framework/reports/VerificacaoLayout.h"
#include "statements/decendial/ConsultasDecendiais.h"
#include "statements/decendial/EstiloDecendial.h"
#include "statements/decendial/QuadroAte2018.h"
#include "statements/decendial/TFRMQUADRO3.h"
#include "statements/decendial/TdmQuadro3.h"
#include "statements/pattern/RegrasEducacao.h"
#include "tests/support/DiscoCheio.h"
#include "tests/support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace ConsultasDecendiais;

// The decendial transfers statement's module and window on its known-answer
// exercise (testdata/decendial; the figures are worked out by hand in
// db/variants/decendial.sql): the deposits of each window for SP and RS,
// December's third window from the next exercise's database (present and
// missing), the single reading of the revenue against one query per line,
// the deduction linked twice counted once, the evaluated tables in both
// modes, the checks, the report's summary and layout; and, without a
// database, the masks, the chart, the shares and the styling of the lines.
// The printed figures are checked end to end in test_driver.
class TestQuadro3 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // m_pasta is the copied exercise folder. m_seguinte lies outside it, so the next exercise's
    // database stays out of the module's reach until baseSeguinte(true) copies it into ARQ2025.
    QString m_pasta, m_seguinte;
    // Owns the Tdm that the global dm points to, so it has to live as long as modules or windows
    // may use dm.
    std::unique_ptr<Tdm> m_dm;
    // Texts of the notices raised since the last init(). An empty list is how a test proves that
    // no message appeared.
    QStringList m_avisos;
    // Copies of the documents sent to the output since the last init(), in print order.
    std::vector<DocumentoRelatorio> m_documentos;

    // Moves the shared database to another year and state. It has to run before modulo() or a
    // window is created, because both fix their period as they are set up.
    void exercicio(int ano, const QString &est)
    {
        // There is no WHERE, so every CADCLI row changes. The year is bound as text, and the
        // reload afterwards brings the new values into m_dm.
        m_dm->Conexao.execute(QStringLiteral("UPDATE CADCLI SET MEXER = ?, EST = ?"),
                              std::vector<DbValue>{QString::number(ano), est});
        m_dm->carregaRegistros();
    }

    // A module of the exercise on quarter index trimestre (0 to 3).
    static std::unique_ptr<TdmQuadro3> modulo(int trimestre, int modo = 0, int mes = 0)
    {
        // The steps follow the window's order: the form is initialised, the quarter chosen, then
        // mode and month are written straight into the fields, so no check or handler runs for
        // them. Mode 0 is the quarter and 1 the month; mes counts from 1, and 0 means none chosen.
        auto m = std::make_unique<TdmQuadro3>();
        m->iniciaForm();
        m->alteraPeriodo(trimestre);
        m->rGrpTrimestreMensal = modo;
        m->MesSelec = mes;
        return m;
    }

    static QStringList depositos(const TdmQuadro3 &m)
    {
        // Flattens the 3 x 3 table month by month, so position 3 x month + window finds a value:
        // December's third window in the fourth quarter is 3 x 2 + 2 = 8, the last one. Text with
        // four decimals makes the comparison exact.
        QStringList r;
        for (const auto &mes : m.depositado)
            for (const Currency &c : mes)
                r << c.toString();
        return r;
    }

    // The next exercise's database (KORV2020.FDB in the folder of "BS")
    // present or not.
    void baseSeguinte(bool presente, int ano = 2019)
    {
        // Only the file name follows the year; the folder stays ARQ2025. Exercise 2021 therefore
        // looks for ARQ2025/KORV2022.FDB.
        const QString alvo = m_pasta + QStringLiteral("/ARQ2025/KORV%1.FDB").arg(ano + 1);
        // QFile::copy does not overwrite, so a file left from an earlier call would make the copy
        // below fail. With presente false, the removal is the whole job.
        QFile::remove(alvo);
        if (presente)
            QVERIFY(QFile::copy(m_seguinte, alvo));
    }

    // The header lines (TIPO 1 to 3) as "code:collected/obliged/deposit/difference".
    static QStringList cabecalhos(const TdmQuadro3 &m)
    {
        // Keeps the order of the evaluated lines and skips the detail, sum and title lines, whose
        // tipo lies outside 1 to 3. Amounts are rounded to two decimals here, so the tests compare
        // what a reader would see.
        QStringList r;
        for (const ModeloLinhas::LinhaDecendio &l : m.decendios.linhas)
            if (l.tipo >= 1 && l.tipo <= 3)
                r << QStringLiteral("%1:%2/%3/%4/%5")
                         .arg(l.codigo, QString::number(l.totalArrec, 'f', 2), QString::number(l.transfObrig, 'f', 2),
                              QString::number(l.deposito, 'f', 2), QString::number(l.diferenca, 'f', 2));
        return r;
    }

    static QStringList textos(const DocumentoRelatorio &doc, const QString &nome)
    {
        // Gathers the texts by page and then by drawing order. A label that was not printed gives
        // an empty list, which the report tests use to prove its absence.
        QStringList r;
        for (const PaginaRelatorio &p : doc.paginas)
            for (const ItemDesenho &i : p.itens)
                if (i.nome == nome && i.tipo == ItemDesenho::Tipo::Texto)
                    r << i.texto;
        return r;
    }

private slots:
    void initTestCase()
    {
        // A failed check here makes Qt Test skip the test functions, so none of them runs against
        // a missing folder.
        QVERIFY(m_dir.isValid());
        m_pasta = m_dir.path() + QStringLiteral("/decendial");
        TestDatabase::copyExercise(QStringLiteral("decendial"), m_pasta);
        // a copy of the known-answer file stands as the next exercise's
        // database when a test puts it in place
        m_seguinte = m_dir.path() + QStringLiteral("/seguinte.fdb");
        // Taken before the Tdm exists, so the copy does not carry the updates that exercicio()
        // makes later.
        QVERIFY(QFile::copy(m_pasta + QStringLiteral("/ARQ2024/KORV2024.FDB"), m_seguinte));
        // Set before the Tdm is built, so that settings looked up through this variable come from
        // the copied folder.
        qputenv("KORV_INI_DIR", m_pasta.toUtf8());
        m_dm = std::make_unique<Tdm>();
        // dm is a plain pointer without ownership; m_dm keeps the object.
        dm = m_dm.get();
        // The hooks are static and outlive a single test, and both lambdas hold this. The message
        // type is ignored, so the tests check only the text of a notice.
        TdmDemonstrativo::defineAviso([this](const QString &texto, TipoMensagem) { m_avisos << texto; });
        TdmDemonstrativo::defineSaida([this](const DocumentoRelatorio &d) { m_documentos.push_back(d); });
    }

    void cleanupTestCase()
    {
        // The hooks go first because their lambdas point to this object. Then dm is cleared before
        // its Tdm is destroyed, and the Firebird client is shut down last, when the connection
        // held by the Tdm is gone.
        TdmDemonstrativo::defineAviso({});
        TdmDemonstrativo::defineSaida({});
        dm = nullptr;
        m_dm.reset();
        FbClient::shutdown();
    }

    void init()
    {
        // Qt Test calls init() before each data row as well as each plain test, so a check such as
        // "one document" counts the current row's output alone.
        m_avisos.clear();
        m_documentos.clear();
        exercicio(2019, QStringLiteral("SP"));
        // Removes only KORV2020.FDB, the default year's file. A row that puts another year's file
        // in place has to remove it itself.
        baseSeguinte(false);
    }

    // The nine windows of a quarter (month by month, windows 1 to 3). The
    // 31st counts in the second window; the 10th of the quarter's first
    // month in none.
    void depositos_data()
    {
        QTest::addColumn<QString>("est");
        QTest::addColumn<int>("trimestre");
        QTest::addColumn<QStringList>("esperados");
        QTest::addColumn<int>("ano");
        // Turns the literals into the QStringList that depositos() returns, so a row can be
        // written as nine plain figures in window order.
        const auto l = [](std::initializer_list<const char *> v) {
            QStringList r;
            for (const char *s : v)
                r << QLatin1String(s);
            return r;
        };
        QTest::newRow("SP: créditos com número de transferência")
            << "SP" << 0
            << l({"30.0000", "280.0000", "320.0000", "75.0000", "7.0000", "3.0000", "0.0000", "3.7500", "0.7500"}) << 2019;
        // Against the SP row above, three windows differ: January's first rises from 30.00 to
        // 1030.00, its second falls from 280.00 to 265.00 and February's first falls from 75.00 to
        // 5.00. The other six are the same for both states.
        QTest::newRow("RS: receita sem transferência, débito e fonte excluída")
            << "RS" << 0
            << l({"1030.0000", "265.0000", "320.0000", "5.0000", "7.0000", "3.0000", "0.0000", "3.7500", "0.7500"}) << 2019;
        // Index 3 is the fourth quarter. The 8.00 is December's second window, while the last
        // figure is 0 because init() has removed the next exercise's database.
        QTest::newRow("SP: quarto trimestre, dezembro 21 a 31 e sem a base seguinte")
            << "SP" << 3 << l({"0.0000", "0.0000", "0.0000", "0.0000", "0.0000", "6.0000", "0.0000", "8.0000", "0.0000"}) << 2019;
        // the other eras (db/variants/decendial.sql works them out)
        QTest::newRow("2021 SP: débito conta 0, crédito de receita não conta")
            << "SP" << 3 << l({"30.0000", "82.0000", "5.0000", "50.0000", "60.0000", "15.0000", "100.0000", "0.0000", "0.0000"}) << 2021;
        // Differs from the SP row of 2021 in three windows: 82.00 becomes 81.00, 50.00 becomes
        // 0.00 and 100.00 becomes 120.00.
        QTest::newRow("2021 RS: débito subtraído, origem 1.150 fora, crédito de receita conta")
            << "RS" << 3 << l({"30.0000", "81.0000", "5.0000", "0.0000", "60.0000", "15.0000", "120.0000", "0.0000", "0.0000"}) << 2021;
        QTest::newRow("2022 SP: só a fonte 1.500/1001, origem 1.599 conta")
            << "SP" << 0 << l({"30.0000", "0.0000", "0.0000", "31.0000", "49.0000", "10.0000", "0.0000", "101.0000", "4.0000"}) << 2022;
        // Only March differs from the SP row of 2022: its first window goes from 0.00 to 494.00
        // and its second from 101.00 to 61.00.
        QTest::newRow("2022 RS: receita menos débito, origem 1.599 fora")
            << "RS" << 0 << l({"30.0000", "0.0000", "0.0000", "31.0000", "49.0000", "10.0000", "494.0000", "61.0000", "4.0000"}) << 2022;
        QTest::newRow("2023 SP: origens 1.599 e 1.150 contam")
            << "SP" << 0 << l({"60.0000", "52.0000", "10.0000", "0.0000", "0.0000", "0.0000", "0.0000", "0.0000", "0.0000"}) << 2023;
        // Only January's first window separates the two states in 2023: 60.00 for SP and 20.00 for
        // RS.
        QTest::newRow("2023 RS: origem 1.599 fora, 1.150 conta")
            << "RS" << 0 << l({"20.0000", "52.0000", "10.0000", "0.0000", "0.0000", "0.0000", "0.0000", "0.0000", "0.0000"}) << 2023;
    }

    void depositos()
    {
        QFETCH(QString, est);
        QFETCH(int, trimestre);
        QFETCH(QStringList, esperados);
        QFETCH(int, ano);
        // The year and state come first, because modulo() already chooses the period.
        exercicio(ano, est);
        auto m = modulo(trimestre);
        m->calculaDepositos();
        QCOMPARE(depositos(*m), esperados);
    }

    // December's third window from the next exercise's database: every
    // credit of 01.01 to 10.01 (a revenue credit too); a missing database
    // counts 0 and leaves the note that names the exercise and the path.
    void baseSeguinte_data()
    {
        // dezembro2 is the window just before the one under test. It comes from the current
        // exercise, so it must stay the same whether the next database is present or not: 8.00 in
        // 2019 and 0.00 in 2021.
        QTest::addColumn<int>("ano");
        QTest::addColumn<QString>("est");
        QTest::addColumn<bool>("presente");
        QTest::addColumn<QString>("dezembro2");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("2019, SP, presente") << 2019 << "SP" << true << "8.0000" << "13.0000";
        QTest::newRow("2019, RS, presente") << 2019 << "RS" << true << "8.0000" << "13.0000";
        QTest::newRow("2019, SP, ausente") << 2019 << "SP" << false << "8.0000" << "0.0000";
        QTest::newRow("2019, RS, ausente") << 2019 << "RS" << false << "8.0000" << "0.0000";
        QTest::newRow("2021, SP, presente: fontes de 2022") << 2021 << "SP" << true << "0.0000" << "4.0000";
        QTest::newRow("2021, RS, presente: fontes de 2022") << 2021 << "RS" << true << "0.0000" << "4.0000";
        QTest::newRow("2021, SP, ausente") << 2021 << "SP" << false << "0.0000" << "0.0000";
    }

    void baseSeguinte()
    {
        QFETCH(int, ano);
        QFETCH(QString, est);
        QFETCH(bool, presente);
        QFETCH(QString, dezembro2);
        QFETCH(QString, esperado);
        exercicio(ano, est);
        // Calls the helper overload that takes arguments, not this test slot of the same name.
        baseSeguinte(presente, ano);
        auto m = modulo(3);
        m->calculaDepositos();
        // twice: the extra connection is opened and freed at each read
        m->calculaDepositos();
        // Index [2][2] is December's third window. After two readings the figure must still be
        // that of one: if the second added to the first, 13.00 would become 26.00.
        QCOMPARE(m->depositado[2][2].toString(), esperado);
        QCOMPARE(m->depositado[2][1].toString(), dezembro2);
        if (presente) {
            // With the database found, the note must be empty even after the repeated reading.
            QCOMPARE(m->avisoBaseSeguinte, QString());
        } else {
            // Only the start of the note and the end of the path are compared, because the folder
            // between them is temporary and changes with each run.
            QVERIFY(m->avisoBaseSeguinte.startsWith(QStringLiteral("Base de dados do exercício %1 não disponível (").arg(ano + 1)));
            QVERIFY(m->avisoBaseSeguinte.contains(QStringLiteral("ARQ2025/KORV%1.FDB").arg(ano + 1)));
        }
        // init() removes only the file for 2019. Without this line KORV2022.FDB would stay after
        // the 2021 rows, and quartoTrimestre2021() would no longer find December's third window at
        // 0.
        baseSeguinte(false, ano);
    }

    // One reading of the postings for every line gives what one query per
    // line gives, on each quarter, and in the eras of both charts.
    void receitaUmaLeitura_data()
    {
        // The rows after the quarters of 2019 cross the change of chart: in 2022 SP already uses
        // the new one while RS keeps the chart of 2018, and in 2023 RS has moved too.
        QTest::addColumn<int>("ano");
        QTest::addColumn<QString>("est");
        QTest::addColumn<int>("trimestre");
        for (int t = 0; t < 4; ++t)
            QTest::newRow(qPrintable(QStringLiteral("%1º trimestre").arg(t + 1))) << 2019 << "SP" << t;
        QTest::newRow("2021, 4º trimestre") << 2021 << "SP" << 3;
        QTest::newRow("2022, SP, plano de 2022") << 2022 << "SP" << 0;
        QTest::newRow("2022, RS, plano de 2018") << 2022 << "RS" << 0;
        QTest::newRow("2023, RS, plano de 2022") << 2023 << "RS" << 0;
    }

    void receitaUmaLeitura()
    {
        QFETCH(int, ano);
        QFETCH(QString, est);
        QFETCH(int, trimestre);
        exercicio(ano, est);
        auto m = modulo(trimestre);
        const std::map<QString, TdmQuadro3::ReceitaLinha> todas = m->receitaDasLinhas();
        // The count is checked first because the loop visits only the codes that are in the map; a
        // line dropped by the single reading would otherwise go unnoticed.
        QCOMPARE(todas.size(), std::size_t(16));
        for (const auto &[codigo, r] : todas) {
            const TdmQuadro3::ReceitaLinha p = m->receitaPorLinha(codigo);
            // QCOMPARE allows doubles a tiny relative difference, so sums added up in another
            // order still match.
            QCOMPARE(r.total, p.total);
            for (std::size_t i = 0; i < 3; ++i)
                for (std::size_t d = 0; d < 3; ++d)
                    QCOMPARE(r.decendio[i][d], p.decendio[i][d]);
        }
    }

    // The deduction code linked to both IPTU cards reduces the line once
    // (200.00, not 400.00); the FUNDEB retention not at all.
    void deducaoContadaUmaVez()
    {
        auto m = modulo(0);
        // Both ways of reading are held to the same fixed figures, since comparing them only with
        // each other would miss a mistake they share.
        for (const TdmQuadro3::ReceitaLinha &r : {m->receitaDasLinhas().at(QStringLiteral("1.1.1")), m->receitaPorLinha(QStringLiteral("1.1.1"))}) {
            // The total is the sum of the four windows checked below: 850 + 200 + 400 + 100 =
            // 1550. A deduction counted twice would leave 1350.
            QCOMPARE(r.total, 1550.0);
            QCOMPARE(r.decendio[0][0], 850.0);
            QCOMPARE(r.decendio[0][1], 200.0);
            QCOMPARE(r.decendio[1][2], 400.0);
            QCOMPARE(r.decendio[2][2], 100.0);
        }
    }

    // The fourth quarter of 2021, SP, without the next exercise's database,
    // read in one reading for every line and in the plain form that the
    // benchmark runs (each line's own query): the same hand-worked figures
    // (db/variants/decendial.sql). October 1-10: IPTU 1000.00 less the
    // deduction linked to both IPTU cards, once: 900.00 -> 225.00.
    void quartoTrimestre2021_data()
    {
        QTest::addColumn<bool>("porLinha");
        QTest::newRow("uma leitura") << false;
        QTest::newRow("consulta por linha") << true;
    }

    void quartoTrimestre2021()
    {
        QFETCH(bool, porLinha);
        exercicio(2021, QStringLiteral("SP"));
        auto m = modulo(3);
        // The plan is a static setting, so it has to be chosen before the calculation that reads
        // it.
        if (porLinha)
            RegrasEducacao::definePlano(RegrasEducacao::Plano::ComoEscrito);
        m->executaModeloLinhas();
        // Restored before the first comparison: a failing QCOMPARE leaves the function at once and
        // would hand the per-line plan to the tests that follow.
        RegrasEducacao::definePlano(RegrasEducacao::Plano::PelasFichas);
        // Nine lines, three for each month: quarter mode has no "4º" total line even in 2021. The
        // difference is obliged less deposit, so a window with a deposit and no revenue is
        // negative, as in 0.00 - 50.00 = -50.00.
        QCOMPARE(cabecalhos(*m), (QStringList{"1º:900.00/225.00/30.00/195.00", "2º:200.00/50.00/82.00/-32.00",
                                              "3º:400.00/100.00/5.00/95.00", "1º:0.00/0.00/50.00/-50.00",
                                              // 1234.57 x 5 % = 61.7285 -> 61.73
                                              "2º:1234.57/61.73/60.00/1.73", "3º:0.00/0.00/15.00/-15.00",
                                              "1º:0.00/0.00/100.00/-100.00", "2º:0.00/0.00/0.00/0.00",
                                              "3º:3000.00/150.00/0.00/150.00"}));
        // 1100.00 + 400.00 + 1234.57 + 3000.00; 225 + 50 + 100 + 61.73 + 150
        QCOMPARE(m->vReceitaTotal.toString(), QStringLiteral("5734.5700"));
        // The obliged amounts are rounded window by window before they are added, so 61.73 enters
        // the total and not 61.7285.
        QCOMPARE(m->vReceita15.toString(), QStringLiteral("586.7300"));
        QCOMPARE(m->linhas.valor(QStringLiteral("1.1.1")), 1100.0);
        // A missing next exercise raises no notice during the calculation; it is kept in
        // avisoBaseSeguinte for the report.
        QVERIFY(m_avisos.isEmpty());
    }

    // The whole evaluation of the first quarter, SP: the header lines of
    // each decêndio, the line table and the summary totals.
    void tabelas_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QStringList>("esperados");
        QTest::addColumn<QString>("receita15");
        // The first line mixes both rates: 850.00 x 25 % = 212.50 and 1234.57 x 5 % = 61.73 give
        // 274.23, and less the deposit of 30.00 leave 244.23. The last does too: 100.00 x 25 % +
        // 3000.00 x 5 % = 175.00. The nine obliged amounts add up to 699.23.
        QTest::newRow("trimestre") << 0 << 0
                                   << QStringList{"1º:2084.57/274.23/30.00/244.23", "2º:200.00/50.00/280.00/-230.00",
                                                  "3º:0.00/0.00/320.00/-320.00",   "1º:0.00/0.00/75.00/-75.00",
                                                  "2º:2000.00/100.00/7.00/93.00",  "3º:400.00/100.00/3.00/97.00",
                                                  "1º:0.00/0.00/0.00/0.00",        "2º:0.00/0.00/3.75/-3.75",
                                                  "3º:3100.00/175.00/0.75/174.25"}
                                   << "699.2300";
        // February alone obliges 0 + 100.00 + 100.00 = 200.00. There are three lines and no "4º"
        // total, because the year is 2019.
        QTest::newRow("mês de fevereiro") << 1 << 2
                                          << QStringList{"1º:0.00/0.00/75.00/-75.00", "2º:2000.00/100.00/7.00/93.00",
                                                         "3º:400.00/100.00/3.00/97.00"}
                                          << "200.0000";
        // Month mode without a month yields no header lines and an obliged total of 0. The refusal
        // with a message belongs to the print, not to this calculation.
        QTest::newRow("mês sem escolha") << 1 << 0 << QStringList() << "0.0000";
    }

    void tabelas()
    {
        QFETCH(int, modo);
        QFETCH(int, mes);
        QFETCH(QStringList, esperados);
        QFETCH(QString, receita15);
        auto m = modulo(0, modo, mes);
        m->executaModeloLinhas();
        QCOMPARE(cabecalhos(*m), esperados);
        // The same in each row: the collected total covers the whole quarter even in month mode,
        // while vReceita15 below follows the chosen month.
        QCOMPARE(m->vReceitaTotal.toString(), QStringLiteral("7784.5700"));
        QCOMPARE(m->vReceita15.toString(), receita15);
        const ModeloLinhas::LinhaModelo *iptu = m->linhas.linha(QStringLiteral("1.1.1"));
        QVERIFY(iptu);
        QCOMPARE(iptu->valor, 1550.0);
        // 1550.00 x 25 % = 387.50.
        QCOMPARE(*iptu->percentual, 387.5);
        QCOMPARE(m->linhas.valor(QStringLiteral("2")), 6234.57);
        QVERIFY(m_avisos.isEmpty());
    }

    // The eras after 2020: month mode with the "4º" total line (2021); the
    // chart and sources of 2022 outside RS, the chart of 2018 for RS.
    void eras_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<QString>("est");
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QStringList>("esperados");
        // The "4º" line adds the three windows: deposits 100.00 + 50.00 + 0.00 = 150.00, and
        // 250.00 - 150.00 = 100.00.
        QTest::newRow("2021, janeiro, com o 4º") << 2021 << "SP" << 1 << 1
            << QStringList{"1º:1000.00/250.00/100.00/150.00", "2º:0.00/0.00/50.00/-50.00", "3º:0.00/0.00/0.00/0.00",
                           "4º:1000.00/250.00/150.00/100.00"};
        QTest::newRow("2022, SP, plano de 2022") << 2022 << "SP" << 1 << 1
            << QStringList{"1º:400.00/100.00/30.00/70.00", "2º:0.00/0.00/0.00/0.00", "3º:0.00/0.00/0.00/0.00",
                           "4º:400.00/100.00/30.00/70.00"};
        // Same month and same deposit of 30.00 as the SP row above; the chart in use changes the
        // revenue found, 600.00 here against 400.00 there.
        QTest::newRow("2022, RS, plano de 2018") << 2022 << "RS" << 1 << 1
            << QStringList{"1º:600.00/150.00/30.00/120.00", "2º:0.00/0.00/0.00/0.00", "3º:0.00/0.00/0.00/0.00",
                           "4º:600.00/150.00/30.00/120.00"};
    }

    void eras()
    {
        QFETCH(int, ano);
        QFETCH(QString, est);
        QFETCH(int, modo);
        QFETCH(int, mes);
        QFETCH(QStringList, esperados);
        exercicio(ano, est);
        auto m = modulo(0, modo, mes);
        m->executaModeloLinhas();
        QCOMPARE(cabecalhos(*m), esperados);
        QVERIFY(m_avisos.isEmpty());
    }

    // The checks: no quarter in quarter mode, no month in month mode;
    // nothing is computed or printed.
    void semPeriodo_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("trimestre") << 0 << "Especifique o Trimestre!";
        QTest::newRow("mês") << 1 << "Especifique o Mês!";
    }

    void semPeriodo()
    {
        QFETCH(int, modo);
        QFETCH(QString, mensagem);
        // Declared before the module so that they are destroyed after it, since tela keeps
        // pointers to them.
        QComboBox trimestres, meses;
        trimestres.addItem(QStringLiteral("1 - Janeiro - Fevereiro - Março"));
        // Adding the first item to an empty QComboBox selects it, so the selection has to be
        // cleared to reach the "no quarter" case. The module itself was built on quarter 0, which
        // shows that the check looks at the list.
        trimestres.setCurrentIndex(-1);
        auto m = modulo(0, modo, 0);
        m->tela = {&trimestres, &meses};
        m->botaoImprimir();
        // Comparing the whole list also proves that a single message is shown.
        QCOMPARE(m_avisos, QStringList{mensagem});
        QVERIFY(m_documentos.empty());
    }

    // The print: the summary's figures (a negative balance with its minus
    // sign), the headers' deposits and differences, the layout sound.
    void relatorio_data()
    {
        QTest::addColumn<bool>("resumo");
        QTest::newRow("com resumo final") << true;
        QTest::newRow("sem resumo final") << false;
    }

    void relatorio()
    {
        QFETCH(bool, resumo);
        QComboBox trimestres, meses;
        // The added item becomes the current one, which is enough to pass the check that
        // semPeriodo() provokes.
        trimestres.addItem(QStringLiteral("1 - Janeiro - Fevereiro - Março"));
        auto m = modulo(0);
        m->tela = {&trimestres, &meses};
        m->ResumoFinal = resumo;
        m->botaoImprimir();
        QCOMPARE(m_avisos, QStringList());
        QCOMPARE(m_documentos.size(), std::size_t(1));
        const DocumentoRelatorio &doc = m_documentos.front();
        QCOMPARE(VerificacaoLayout::defeitos(doc), QStringList());
        QCOMPARE(textos(doc, QStringLiteral("ppReceitaTotal")), resumo ? QStringList{"7.784,57"} : QStringList());
        // Obliged less deposited: the nine deposits add up to 719.50, and 699.23 - 719.50 =
        // -20.27.
        QCOMPARE(textos(doc, QStringLiteral("ppSaldo")), resumo ? QStringList{"-20,27"} : QStringList());
        QCOMPARE(textos(doc, QStringLiteral("ppLabel46")), resumo ? QStringList{"RESUMO"} : QStringList());
        // The deposits print in the same window order with or without the final summary.
        QCOMPARE(textos(doc, QStringLiteral("ppDBText12")),
                 (QStringList{"30,00", "280,00", "320,00", "75,00", "7,00", "3,00", "0,00", "3,75", "0,75"}));
        QCOMPARE(textos(doc, QStringLiteral("ppLabel12")), QStringList{"1º TRIMESTRE"});
        // init() has removed the next exercise's database, yet the note stays off the first
        // quarter, which does not need it.
        QCOMPARE(textos(doc, QStringLiteral("ppAvisoBaseSeguinte")), QStringList());
    }

    // The note of the missing next exercise prints where December's third
    // window prints: the fourth quarter, or the month of December.
    void avisoBaseSeguinte_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("mes");
        QTest::addColumn<bool>("aviso");
        QTest::newRow("4º trimestre") << 0 << 0 << true;
        QTest::newRow("dezembro") << 1 << 12 << true;
        // October lies in the same quarter as December, so the note must follow the month that is
        // printed and not the quarter.
        QTest::newRow("outubro") << 1 << 10 << false;
    }

    void avisoBaseSeguinte()
    {
        QFETCH(int, modo);
        QFETCH(int, mes);
        QFETCH(bool, aviso);
        QComboBox trimestres, meses;
        // This single entry has index 0, although the module is on quarter index 3. It only gives
        // the list a selection; the period printed is the one set by modulo(3).
        trimestres.addItem(QStringLiteral("4 - Outubro - Novembro - Dezembro"));
        auto m = modulo(3, modo, mes);
        m->tela = {&trimestres, &meses};
        m->botaoImprimir();
        QCOMPARE(m_documentos.size(), std::size_t(1));
        const QStringList nota = textos(m_documentos.front(), QStringLiteral("ppAvisoBaseSeguinte"));
        QCOMPARE(nota.size(), aviso ? 1 : 0);
        if (aviso)
            QVERIFY(nota.front().startsWith(QStringLiteral("Base de dados do exercício 2020 não disponível (")));
    }

    // ------------------------------------------------------------ up to 2018

    // The year in one reading of the postings and one of the deposits gives
    // the rows of one query per decêndio.
    void ate2018UmaLeitura()
    {
        exercicio(2018, QStringLiteral("SP"));
        auto m = modulo(0);
        // true runs one query per decêndio, false reads the year at once. Both fill the same Q.
        m->montaQ(true);
        // The rows are copied out because the second montaQ() replaces the contents of Q.
        std::vector<std::vector<DbValue>> porDecendio;
        for (m->Q.first(); !m->Q.eof(); m->Q.next()) {
            std::vector<DbValue> l;
            for (int i = 0; i < m->Q.fieldCount(); ++i)
                l.push_back(m->Q.value(i));
            porDecendio.push_back(l);
        }
        m->montaQ(false);
        // 12 months x 3 decêndios x 4 kinds of revenue = 144 rows. Checking both counts first
        // keeps the index of the loop below inside porDecendio.
        QCOMPARE(m->Q.recordCount(), 144);
        QCOMPARE(int(porDecendio.size()), 144);
        int i = 0;
        // Rows are matched by position, so both ways must also deliver them in the same order.
        for (m->Q.first(); !m->Q.eof(); m->Q.next(), ++i)
            for (int c = 0; c < m->Q.fieldCount(); ++c)
                QCOMPARE(m->Q.value(c), porDecendio[std::size_t(i)][std::size_t(c)]);
    }

    // The first quarter of 2018: the whole year saved as QUADRO3.XML (read
    // back through the packet reader), the quarter printed.
    void ate2018()
    {
        exercicio(2018, QStringLiteral("SP"));
        // Without the removal, a file left by another test could be read back below as if this
        // print had written it.
        QFile::remove(TdmQuadro3::arquivoQuadro3());
        QComboBox trimestres, meses;
        trimestres.addItem(QStringLiteral("1 - Janeiro - Fevereiro - Março"));
        auto m = modulo(0);
        m->tela = {&trimestres, &meses};
        m->botaoImprimir();
        QCOMPARE(m_avisos, QStringList());
        // Rates are fractions here, one for each of the four kinds of revenue. The row texts show
        // the same rates as percentages.
        QCOMPARE(m->perce, (std::array<double, 4>{0.25, 0.05, 0.05, 0.25}));

        ClientDataSet lido;
        lido.loadFromFile(TdmQuadro3::arquivoQuadro3());
        QCOMPARE(lido.recordCount(), 144);
        QCOMPARE(lido.fields().size(), std::size_t(9));
        QCOMPARE(lido.field(QStringLiteral("TIPO")).size, 80);
        lido.first();
        QCOMPARE(lido.asString(QStringLiteral("TIPO")), QStringLiteral("IPTU/ ITBI/ ISS/ IRRF/ DÍVIDA ATIVA ETC  (25,00%)"));
        // Deposited less obliged: 48.00 - 250.00 = -202.00. The sign is the reverse of the header
        // lines after 2018, where a missing deposit is positive.
        QCOMPARE(lido.asFloat(QStringLiteral("OBRIGATORIO")), 250.0);
        QCOMPARE(lido.asFloat(QStringLiteral("DEPOSITADO")), 48.0);
        QCOMPARE(lido.asFloat(QStringLiteral("DIFERENCA")), -202.0);
        QVERIFY(lido.isNull(QStringLiteral("NOCAT")));
        lido.last();
        QCOMPARE(lido.asString(QStringLiteral("TIPO")), QStringLiteral("1% FPM (25,00%)"));
        // Day 30 marks the third decêndio, also in a month of 31 days. 80.00 x 25 % = 20.00 is
        // obliged and, as December's third window takes no deposits, the difference is -20.00.
        QVERIFY(lido.locate(QStringLiteral("MES;DIA;ORDEM"), {DbValue(12), DbValue(30), DbValue(1)}));
        QCOMPARE(lido.asFloat(QStringLiteral("ARRECADADO")), 80.0);
        QCOMPARE(lido.asFloat(QStringLiteral("DEPOSITADO")), 0.0);
        QCOMPARE(lido.asFloat(QStringLiteral("DIFERENCA")), -20.0);

        // The file keeps the year's 144 rows, while Q is left with the quarter: 3 months x 3
        // decêndios x 4 kinds = 36.
        QCOMPARE(m->Q.recordCount(), 36);
        QCOMPARE(m_documentos.size(), std::size_t(1));
        const DocumentoRelatorio &doc = m_documentos.front();
        QCOMPARE(VerificacaoLayout::defeitos(doc), QStringList());
        // Skips the first two groups of four rows, so the texts checked are those of the third
        // decêndio printed.
        QCOMPARE(textos(doc, QStringLiteral("ppDBText1")).mid(8, 4),
                 (QStringList{"IPTU/ ITBI/ ISS/ IRRF/ DÍVIDA ATIVA ETC  (25,00%)", "IPVA/ ITR  (5,00%)",
                              "FPM/ ICMS/ IPI/ LC87/96  (5,00%)", "1% FPM (25,00%)"}));
        QCOMPARE(textos(doc, QStringLiteral("ppDBCalc8")), QStringList{"305,00"});
        QCOMPARE(textos(doc, QStringLiteral("ppDBCalc6")), QStringList{"93,00"});
        // 93.00 deposited - 305.00 obliged = -212.00.
        QCOMPARE(textos(doc, QStringLiteral("ppDBCalc5")), QStringList{"-212,00"});
        QCOMPARE(textos(doc, QStringLiteral("ppLabel24")).mid(0, 3),
                 (QStringList{"1º decêndio", "2º decêndio", "mes sub 3º decêndio"}));
    }

    // The state TO in 2018 reads the older chart's codes: only the 1112.02
    // card (row 1, March 1-10: 300.00 x 0.25); the same rows by decêndio.
    void ate2018PlanoAnterior()
    {
        exercicio(2018, QStringLiteral("SP"));
        // ESTADO is a separate column from the EST that exercicio() writes, so EST still says SP
        // here.
        m_dm->Conexao.execute(QStringLiteral("UPDATE CADCLI SET ESTADO = 'TO'"));
        auto m = modulo(0);
        m->montaQ(true);
        // Places Q on one row by month, closing day and row text. The QVERIFY inside leaves only
        // the lambda, but it still marks the test as failed.
        const auto linha = [&m](int mes, int dia, const QString &tipo) {
            QVERIFY(m->Q.locate(QStringLiteral("MES;DIA;TIPO"), {DbValue(mes), DbValue(dia), DbValue(tipo)}));
        };
        // Only the first kind of revenue keeps a rate; the other three drop to 0 and their texts
        // change with them, as in "IPVA/ ITR  (0,00%)" below.
        QCOMPARE(m->perce, (std::array<double, 4>{0.25, 0.0, 0.0, 0.0}));
        const QString iptu = QStringLiteral("IPTU/ ITBI/ ISS/ IRRF/ DÍVIDA ATIVA ETC  (25,00%)");
        linha(3, 10, iptu);
        QCOMPARE(m->Q.asFloat(QStringLiteral("ARRECADADO")), 300.0);
        QCOMPARE(m->Q.asFloat(QStringLiteral("OBRIGATORIO")), 75.0);
        // Kept aside because the next montaQ() refills Q.
        const double porDecendio = m->Q.asFloat(QStringLiteral("DEPOSITADO"));
        m->montaQ(false);
        linha(3, 10, iptu);
        QCOMPARE(m->Q.asFloat(QStringLiteral("OBRIGATORIO")), 75.0);
        QCOMPARE(m->Q.asFloat(QStringLiteral("DEPOSITADO")), porDecendio);
        linha(1, 10, iptu);
        // In January nothing is collected under these codes, but the deposit of 48.00 is the one
        // seen in ate2018(): the chart changes the revenue and not the deposits.
        QCOMPARE(m->Q.asFloat(QStringLiteral("ARRECADADO")), 0.0);
        QCOMPARE(m->Q.asFloat(QStringLiteral("DEPOSITADO")), 48.0);
        linha(1, 20, QStringLiteral("IPVA/ ITR  (0,00%)"));
        QCOMPARE(m->Q.asFloat(QStringLiteral("ARRECADADO")), 0.0);
        // init() rewrites only MEXER and EST. Without this line the later tests of 2018 would run
        // with TO and its rates.
        m_dm->Conexao.execute(QStringLiteral("UPDATE CADCLI SET ESTADO = 'SÃO PAULO'"));
    }

    // A save that fails (the disk full half-way) keeps the old file whole,
    // leaves nothing beside it and says why, naming the file.
    void quadro3NaoSalvo()
    {
        exercicio(2018, QStringLiteral("SP"));
        QFile antigo(TdmQuadro3::arquivoQuadro3());
        QVERIFY(antigo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        antigo.write("<antigo/>");
        antigo.close();
        const QDir pasta = QFileInfo(antigo).absoluteDir();
        // Hidden files are listed too, so a temporary file left beside the target would show in
        // the comparison at the end.
        const QStringList antes = pasta.entryList(QDir::Files | QDir::Hidden);
        auto m = modulo(0);
        m->montaQ();
        QString mensagem;
        try {
            // The limit lasts only for this block: disco is destroyed before the catch body runs,
            // so the rest of the test works with the disk as usual.
            const DiscoCheio disco(2048);
            m->salvaQuadro3();
        } catch (const ErroArquivoCompartilhado &e) {
            mensagem = e.mensagem();
        }
        // If no exception came, mensagem would still be empty and this comparison would fail, so
        // the test also proves that the error is raised.
        QCOMPARE(mensagem, QStringLiteral("Não foi possível gravar \"%1\" (escrita): o arquivo excede o tamanho máximo permitido.")
                               .arg(QFileInfo(antigo).absoluteFilePath()));
        QVERIFY(antigo.open(QIODevice::ReadOnly));
        QCOMPARE(antigo.readAll(), QByteArray("<antigo/>"));
        QCOMPARE(pasta.entryList(QDir::Files | QDir::Hidden), antes);
    }

    // The year's file cannot be saved through the print (a folder in its
    // place): the print stops before the report, the loading window
    // closed, the error naming the file and the cause.
    void ate2018XmlNaoGravado()
    {
        exercicio(2018, QStringLiteral("SP"));
        const QString caminho = TdmQuadro3::arquivoQuadro3();
        // A file saved by an earlier test would keep mkpath() from creating a folder with the same
        // name.
        QFile::remove(caminho);
        QVERIFY(QDir().mkpath(caminho));
        QStringList espera;
        // The hook holds a reference to the local list espera, so it has to be removed before the
        // test returns.
        Tdm::defineJanelaCarregando([&espera](bool v, const QString &) { espera << (v ? QStringLiteral("mostra") : QStringLiteral("fecha")); });
        m_documentos.clear();
        QComboBox trimestres, meses;
        trimestres.addItem(QStringLiteral("1 - Janeiro - Fevereiro - Março"));
        auto m = modulo(0);
        m->tela = {&trimestres, &meses};
        QString mensagem;
        try {
            m->botaoImprimir();
        } catch (const ErroArquivoCompartilhado &e) {
            mensagem = e.mensagem();
        }
        // The hook and the folder are both undone before the first comparison, as a failing one
        // would return early and leave them to later tests. rmdir() removes only an empty folder,
        // so it also proves that nothing was written inside.
        Tdm::defineJanelaCarregando({});
        QVERIFY(QDir().rmdir(caminho));
        QCOMPARE(mensagem, QStringLiteral("Não foi possível gravar \"%1\": há uma pasta com esse nome.").arg(QFileInfo(caminho).absoluteFilePath()));
        QVERIFY(m_documentos.empty());
        // Exactly one opening and one closing: the loading window is also closed when the error
        // passes through.
        QCOMPARE(espera, (QStringList{QStringLiteral("mostra"), QStringLiteral("fecha")}));
    }

    // The transfer bands and their gaps: 20 exactly and 100 or more fall in
    // none; 10 is the third band's.
    void faixas_data()
    {
        QTest::addColumn<double>("perce");
        QTest::addColumn<int>("faixa"); // 0: none
        // The values sit on and just beside each limit: band 3 goes from above 0 up to 10, band 2
        // from above 10 to below 20, band 1 from above 20 to below 100.
        QTest::newRow("0") << 0.0 << 0;
        QTest::newRow("0,01") << 0.01 << 3;
        QTest::newRow("10") << 10.0 << 3;
        QTest::newRow("10,5") << 10.5 << 2;
        QTest::newRow("19,99") << 19.99 << 2;
        QTest::newRow("20: lacuna") << 20.0 << 0;
        QTest::newRow("20,01") << 20.01 << 1;
        QTest::newRow("99,99") << 99.99 << 1;
        QTest::newRow("100: lacuna") << 100.0 << 0;
        QTest::newRow("150") << 150.0 << 0;
    }

    void faixas()
    {
        QFETCH(double, perce);
        QFETCH(int, faixa);
        // faixaDe() gives no value for a rate outside the bands; value_or(0) maps that to the 0
        // used in the rows.
        QCOMPARE(QuadroAte2018::faixaDe(perce).value_or(0), faixa);
        for (int n = 1; n <= 3; ++n)
            QVERIFY(QuadroAte2018::faixa(n).contains(QStringLiteral("TRANSFERENCIA.PERCE")));
        // A number outside 1 to 3 gives an empty condition.
        QCOMPARE(QuadroAte2018::faixa(4), QString());
    }

    // The deposit windows up to 2018: after the 10th (January: after the
    // 1st), after the 20th, after the last day; December's third is empty.
    void janelasAte2018_data()
    {
        QTest::addColumn<QDate>("data");
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("dia"); // 0: no window
        QTest::newRow("1º de janeiro") << QDate(2018, 1, 1) << 0 << 0;
        QTest::newRow("5 de janeiro") << QDate(2018, 1, 5) << 1 << 10;
        // A deposit belongs to the decêndio that closed before it: 5 February comes before the
        // 10th, so it still pays January's third, marked as day 30.
        QTest::newRow("5 de fevereiro") << QDate(2018, 2, 5) << 1 << 30;
        QTest::newRow("11 de fevereiro") << QDate(2018, 2, 11) << 2 << 10;
        // The last day of the month still counts for the second decêndio; the third one's window
        // opens on the following day.
        QTest::newRow("28 de fevereiro") << QDate(2018, 2, 28) << 2 << 20;
        QTest::newRow("31 de dezembro") << QDate(2018, 12, 31) << 12 << 20;
    }

    void janelasAte2018()
    {
        QFETCH(QDate, data);
        QFETCH(int, mes);
        QFETCH(int, dia);
        const auto d = QuadroAte2018::decendioDoDeposito(2018, data);
        QCOMPARE(d ? d->first : 0, mes);
        QCOMPARE(d ? d->second : 0, dia);
        // An empty window is expressed by a start later than its end, so no date can fall between
        // them.
        const QuadroAte2018::Janela dez = QuadroAte2018::janela(2018, 12, 30);
        QVERIFY(dez.depositoIni > dez.depositoFim);
    }

    // ------------------------------------------------------------ no database

    void mascaras_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("plano2022");
        QTest::addColumn<QString>("codre");
        QTest::addColumn<bool>("atende");
        // Each row gives a line of the statement, the chart to use, a revenue code and whether the
        // mask of that line takes the code.
        QTest::newRow("IPTU 2018") << "1.1.1" << false << "1118.01.1.1.01" << true;
        QTest::newRow("IPTU 2018 não é do plano de 2022") << "1.1.1" << true << "1118.01.1.1.01" << false;
        QTest::newRow("IPTU 2022") << "1.1.1" << true << "1112.50.0.1.00" << true;
        QTest::newRow("encargos do IPTU sem o próprio IPTU") << "1.1.2" << false << "1118.01.1.1.01" << false;
        QTest::newRow("encargos do IPTU") << "1.1.2" << false << "1118.01.1.2.01" << true;
        QTest::newRow("ITBI pede o ponto depois do 1") << "1.2.1" << false << "1118.01.4.11" << false;
        QTest::newRow("ITBI") << "1.2.1" << false << "1118.01.4.1.01" << true;
        QTest::newRow("IRRF nos dois planos") << "1.4" << true << "1113.03.1.1.00" << true;
        // A code without a line of its own must give a mask that takes nothing, not one that takes
        // everything.
        QTest::newRow("código de outra linha") << "9.9" << false << "1118.01.1.1.01" << false;
    }

    void mascaras()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, plano2022);
        QFETCH(QString, codre);
        QFETCH(bool, atende);
        QCOMPARE(ConsultasDecendiais::atende(mascaraLinha(codigo, plano2022), codre), atende);
    }

    void regras_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<QString>("est");
        QTest::addColumn<bool>("plano2022");
        QTest::newRow("2021 RS") << 2021 << "RS" << false;
        QTest::newRow("2021 SP") << 2021 << "SP" << false;
        // 2022 is the year in which the states part: SP changes chart then, RS a year later.
        QTest::newRow("2022 RS") << 2022 << "RS" << false;
        QTest::newRow("2022 SP") << 2022 << "SP" << true;
        QTest::newRow("2023 RS") << 2023 << "RS" << true;
    }

    void regras()
    {
        QFETCH(int, ano);
        QFETCH(QString, est);
        QFETCH(bool, plano2022);
        QCOMPARE(usaPlano2022(ano, est), plano2022);
    }

    void percentuais_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("cheio");
        // The lines at the full 25 %. The codes in the second loop are at 5 %, so a line moved to
        // the wrong rate fails under its own name.
        for (const char *c : {"1.1.1", "1.4", "2.1.2", "2.1.3", "2.7"})
            QTest::newRow(c) << QString::fromLatin1(c) << true;
        for (const char *c : {"2.1.1", "2.2", "2.3", "2.4", "2.5", "2.6"})
            QTest::newRow(c) << QString::fromLatin1(c) << false;
    }

    void percentuais()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, cheio);
        QCOMPARE(percentualCheio(codigo), cheio);
        // The same code decides the rate and the text added to the description, so the printed
        // percentage cannot drift from the one calculated.
        QCOMPARE(EstiloDecendial::descricao(QStringLiteral("x"), QStringLiteral("SQL"), codigo),
                 cheio ? QStringLiteral("x (25%)") : QStringLiteral("x (5%)"));
    }

    void cores()
    {
        QCOMPARE(EstiloDecendial::corBgr(EstiloDecendial::VerdeDinheiro), QColor(192, 220, 192));
        QCOMPARE(EstiloDecendial::corBgr(EstiloDecendial::AzulCeu), QColor(166, 202, 240));
        QCOMPARE(EstiloDecendial::corBgr(EstiloDecendial::CinzaClaro), QColor(218, 218, 218));
        // Blue sits in the high byte and red in the low one, so 0x0000FF is pure red. Read as RGB
        // it would be blue.
        QCOMPARE(EstiloDecendial::corBgr(0x0000FF), QColor(255, 0, 0));
    }

    // The style of each kind of line: shade, its colour, the five texts
    // shown, bold, the amounts' size and the column headings.
    void estilo_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("esperado");
        // The expected text reads shade|five texts shown, 1 or 0|weight|size of the amounts, with
        // "cabeçalhos" added when the column headings show.
        QTest::newRow("linha consultada") << 4 << "SQL" << "IPTU" << "sem forma|11100|normal|8";
        QTest::newRow("soma") << 7 << "SOMA" << "1.1" << "azul|11100|negrito|8";
        QTest::newRow("espaçador") << 0 << "NDA" << "" << "sem forma|00000|normal|8";
        // tipo is 0 here as in the spacer above, so the filter is what tells the two apart. The
        // month title differs from the decêndio headers below by its size of 7 and its column
        // headings.
        QTest::newRow("título do mês") << 0 << "TITULO" << "JANEIRO" << "verde|11111|negrito|7|cabeçalhos";
        QTest::newRow("cabeçalho do decêndio") << 2 << "" << "2º Decêndio (Dias 11 a 20)" << "verde|11111|negrito|8";
        QTest::newRow("total do decêndio") << 3 << "" << "4º Decêndio Total (Dias 0 a 30)" << "verde|11111|negrito|8";
    }

    void estilo()
    {
        QFETCH(int, tipo);
        QFETCH(QString, filtro);
        QFETCH(QString, descricao);
        QFETCH(QString, esperado);
        // The style is joined into one string so that a failing row shows every property at once.
        const EstiloDecendial::Estilo e = EstiloDecendial::estilo(tipo, filtro, descricao);
        QString visiveis;
        for (bool v : e.visivel)
            visiveis += v ? QLatin1Char('1') : QLatin1Char('0');
        QString forma = QStringLiteral("sem forma");
        // A shaded line is told apart only by AzulCeu: any other brush colour is written as
        // "verde".
        if (e.forma)
            forma = e.pincel == EstiloDecendial::corBgr(EstiloDecendial::AzulCeu) ? QStringLiteral("azul") : QStringLiteral("verde");
        QString r = forma + QLatin1Char('|') + visiveis + QLatin1Char('|') + (e.negrito ? QStringLiteral("negrito") : QStringLiteral("normal"))
                    + QLatin1Char('|') + QString::number(e.tamanhoValores);
        if (e.cabecalhos)
            r += QStringLiteral("|cabeçalhos");
        QCOMPARE(r, esperado);
    }

    // ------------------------------------------------------------------ window

    // Picking a month selects its quarter without running the quarter
    // list's handler; the final summary's box shows only after 2018.
    void janela()
    {
        // The window reads the year when it is created, so it relies on the 2019 that init() has
        // set.
        TFRMQUADRO3 j;
        j.show();
        QVERIFY(j.dmQuadro3());
        QVERIFY(j.CheckBox1->isVisible());
        QVERIFY(!j.Panel3->isVisible());
        // The second button is month mode. click() goes through the button's signals as a user's
        // click does, which swaps Panel1 for Panel3.
        j.rGrpTrimestreMensal->findChildren<QRadioButton *>().at(1)->click();
        QVERIFY(j.Panel3->isVisible());
        QVERIFY(!j.Panel1->isVisible());
        j.cBoxMes->setCurrentIndex(4);
        // setCurrentIndex() does not emit activated(), which Qt sends only when the user picks an
        // item, so the test emits it to run the handler.
        emit j.cBoxMes->activated(4);
        // Index 4 is May, the second month of the quarter with index 1, so the period becomes
        // April to June.
        QCOMPARE(j.combomes->currentIndex(), 1);
        QCOMPARE(j.dmQuadro3()->dataDe, QStringLiteral("01.04.2019"));
        QCOMPARE(j.dmQuadro3()->dataAte, QStringLiteral("30.06.2019"));
        QCOMPARE(j.dmQuadro3()->MES2, QStringLiteral("MAIO"));
        // janelas[1] is May and deposito[1] its second window, which ends on the 31st and not the
        // 30th.
        QCOMPARE(j.dmQuadro3()->janelas[1].deposito[1].dtFim, QStringLiteral("31.05.2019"));
        QCOMPARE(j.dmQuadro3()->rGrpTrimestreMensal, 0);
        j.reject();
        // Closing the window releases its module, so dmQuadro3() must give null afterwards.
        QVERIFY(!j.dmQuadro3());

        // The year changes before the second window is built, because the visibility of CheckBox1
        // is settled when it opens.
        exercicio(2018, QStringLiteral("SP"));
        TFRMQUADRO3 antiga;
        antiga.show();
        QVERIFY(!antiga.CheckBox1->isVisible());
        antiga.reject();
    }
};

// QTEST_MAIN creates the QApplication that the combo boxes and the window need. The .moc include
// after it is required because a class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestQuadro3)
#include "test_quadro3.moc"
