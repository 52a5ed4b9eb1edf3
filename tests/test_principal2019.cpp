/*
 * Exercises the evaluation of the statement from two sides. The pure side builds the line table
 * with montaLinhas, hands it a Consultadas of canned answers and lets calculaLinhas fill the table
 * in place; the totals for Amazonas and Piauí are then read from that filled table, so
 * calculaLinhas has to run before them. The database side runs the real SQL through the one Tdm
 * opened in initTestCase and compares the results with the same canned answers, which ties both
 * sides to one set of figures. Each test builds its own table, so only the connection is shared
 * between tests.
 */
#include "framework/connection/BaseDados.h"
#include "framework/data/Formatos.h"
#include "framework/firebird/FbClient.h"
#include "framework/firebird/FbStatement.h"
#include "statements/main_statement/Avaliacao2019e2020.h"
#include "statements/main_statement/Linhas2019e2020.h"
#include "statements/main_statement/RelatorioApos2018.h"
#include "tests/support/RespostasPrincipal2019.h"
#include "tests/support/TestDatabase.h"

#include <QDate>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The main statement of 2019 and 2020 apart from the window: the row
// styling and the amounts' texts of its report, the evaluation sequence
// (the codes that repeat reached by ID), a failed line, the Amazonas and
// TCE-PI arithmetic, and on the known-answer exercise
// (testdata/main-statement-2019) the three single readings against each
// line's own query, line by line and stage by stage. The printed figures
// are checked end to end in test_driver.
class TestPrincipal2019 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Held by pointer because Tdm may only be built once initTestCase has prepared the exercise
    // folder, and must be gone before the Firebird client is shut down.
    std::unique_ptr<Tdm> m_dm;
    int m_consultas = 0;

    // The second quarter of 2019, bound by name to both the combined and the per-line queries, so
    // that their results cover the same days and can be compared.
    FbParams periodo() const
    {
        return {{QStringLiteral("DE"), QDate(2019, 4, 1)}, {QStringLiteral("ATE"), QDate(2019, 6, 30)}};
    }

    // Builds the callback that consultaCombinada uses to run its SQL, returning one row of values.
    // With falhaCom given, each statement containing that text throws instead of reaching the
    // database, which simulates a refusal both of a combined reading and of the single line's own
    // query.
    ConsultaCombinada::Executa umaLinha(const QString &falhaCom = QString())
    {
        // falhaCom is captured by copy because the callback outlives this call; a reference would
        // dangle.
        return [this, falhaCom](const QString &sql) {
            ++m_consultas;
            // The empty test comes first because contains() is true for an empty string, and
            // without it each query would be refused by default.
            if (!falhaCom.isEmpty() && sql.contains(falhaCom))
                throw std::runtime_error("refused");
            const FbResult r = m_dm->Conexao.select(sql, periodo());
            // A query without rows gives an empty vector, since front() on an empty list is
            // undefined.
            return r.rows.empty() ? std::vector<DbValue>{} : r.rows.front();
        };
    }

    // Formats an amount the way the expected figures are written, so the double is compared as
    // text at two decimals: 50000 becomes "50.000,00". Differences below a cent therefore do not
    // fail a test.
    static QString texto(double v) { return Formatos::FormatFloat(QStringLiteral("#,0.00;-#,0.00"), v); }

    // Turns the hand-computed answers of one stage into the structure the queries would have
    // produced, so calculaLinhas can run without a database. The failure set stays empty;
    // linhasQueFalharam adds to it.
    static Avaliacao2019e2020::Consultadas respostas(int estagio)
    {
        Avaliacao2019e2020::Consultadas c;
        // The parse result is dereferenced unchecked, so each text in the table of answers must be
        // a valid amount.
        for (const auto &[id, v] : RespostasPrincipal2019::consultadas(estagio))
            c.valores[id] = *Currency::parse(v);
        return c;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString pasta = m_dir.path() + QStringLiteral("/main-statement-2019");
        TestDatabase::copyExercise(QStringLiteral("main-statement-2019"), pasta);
        // Set before Tdm is built, so that the connection is configured from the private copy of
        // the exercise.
        qputenv("KORV_INI_DIR", pasta.toUtf8());
        m_dm = std::make_unique<Tdm>();
    }

    void cleanupTestCase()
    {
        // The connection has to close while the client library is still up, hence reset before
        // shutdown.
        m_dm.reset();
        FbClient::shutdown();
    }

    // The rows fix how filter, ID, code and description decide the style together. Among the
    // queried and sum rows the percentage column stops after ID 40: ID 39 shows it, ID 45 does
    // not. Titles follow their own cases, so 82 shows a value while 89, also a title with a bar,
    // shows none.
    void estiloLinha_data()
    {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<bool>("barra");
        QTest::addColumn<bool>("negrito");
        QTest::addColumn<bool>("valor");
        QTest::addColumn<bool>("percentual");
        QTest::newRow("primeiro título de seção: barra e as duas colunas")
            << "NDA" << 0 << "0" << "RECEITAS RESULTANTE DE IMPOSTOS (Caput do art. 212 da Constituição)" << true << true << true << true;
        QTest::newRow("título de seção 25 com a parcela") << "NDA" << 25 << "0" << "RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO"
                                                          << true << true << true << true;
        QTest::newRow("título de seção a partir do 41 sem a parcela") << "NDA" << 82 << "0" << "OUTRAS DESPESAS DO MDE" << true
                                                                      << true << true << false;
        QTest::newRow("outro título sem valores") << "NDA" << 89 << "0" << "DEDUÇÕES CONSIDERADAS PARA FINS DE LIMITE CONSTITUCIONAL"
                                                  << true << true << false << false;
        // An empty description is what separates a spacer from a title here: it stays bold but
        // loses the bar.
        QTest::newRow("espaçador: sem barra, sem valores") << "NDA" << 24 << "0" << "" << false << true << false << false;
        QTest::newRow("linha de soma: barra e negrito") << "SOMA" << 1 << "1" << "1. RECEITAS DE IMPOSTOS" << true << true << true << true;
        // Codes 1.1 and 2.1 are sums like code 1, yet they get bold type without the bar.
        QTest::newRow("subtotal 1.1: negrito sem barra") << "SOMA" << 2 << "1.1" << "   1.1 - Receita" << false << true << true << true;
        QTest::newRow("subtotal 2.1: negrito sem barra") << "SOMA" << 13 << "2.1" << "   2.1 - Cota-Parte FPM" << false << true << true << true;
        QTest::newRow("linha consultada: simples") << "SQL" << 3 << "1.1.1" << "      1.1.1 - IPTU" << false << false << true << true;
        QTest::newRow("linha consultada do 41 sem parcela") << "SQL" << 45 << "10.1" << "   10.1 - Cota-Parte FPM" << false << false << true << false;
        QTest::newRow("soma 79 imprime o valor") << "SOMA" << 79 << "18" << "18. ENSINO FUNDAMENTAL" << true << true << true << false;
        QTest::newRow("condição: simples") << "CONDICAO" << 56 << "12.1" << "   12.1 - ACRÉSCIMO" << false << false << true << false;
        QTest::newRow("parcela até o 40") << "SOMA" << 39 << "9" << "9. TOTAL" << true << true << true << true;
    }

    void estiloLinha()
    {
        QFETCH(QString, filtro);
        QFETCH(int, id);
        QFETCH(QString, codigo);
        QFETCH(QString, descricao);
        const RelatorioApos2018::EstiloLinha e = RelatorioApos2018::estiloLinha(filtro, id, codigo, descricao);
        // QTEST compares with the data column of the given name, so these names must match those
        // declared in estiloLinha_data.
        QTEST(e.barra, "barra");
        QTEST(e.negrito, "negrito");
        QTEST(e.mostraValor, "valor");
        QTEST(e.mostraPercentual, "percentual");
    }

    void textosDasColunas()
    {
        // ID 0 is the heading row: the amount passed in is dropped and the column's caption is
        // returned. Other IDs get their text back unchanged.
        QCOMPARE(RelatorioApos2018::textoValor(0, QStringLiteral("0,00")), QStringLiteral("Valor Arrecadado"));
        QCOMPARE(RelatorioApos2018::textoValor(1, QStringLiteral("10,00")), QStringLiteral("10,00"));
        QCOMPARE(RelatorioApos2018::textoPercentual(0, QStringLiteral("0,00"), Currency::fromInt(25)),
                 QStringLiteral("Obrig.(25,00%)"));
        // A fractional rate is padded to two decimals, 25.5 becoming 25,50, and a null text makes
        // no difference on the heading row.
        QCOMPARE(RelatorioApos2018::textoPercentual(0, QString(), *Currency::parse(QStringLiteral("25.5"))),
                 QStringLiteral("Obrig.(25,50%)"));
        QCOMPARE(RelatorioApos2018::textoPercentual(3, QStringLiteral("2,00"), Currency::fromInt(25)), QStringLiteral("2,00"));
    }

    void regraLiquida_data()
    {
        QTest::addColumn<QString>("receita");
        QTest::addColumn<QString>("deducao");
        QTest::addColumn<QString>("valor");
        QTest::newRow("receita menos deduções") << "1000.00" << "300.00" << "700.00";
        // With zero revenue the result is the deductions as a positive amount, 4000.00, and not 0
        // − 4000.
        QTest::newRow("sem receita: a soma das deduções") << "0" << "4000.00" << "4000.00";
        QTest::newRow("sem nada") << "0" << "0" << "0";
        QTest::newRow("receita sem dedução") << "500.00" << "0" << "500.00";
    }

    void regraLiquida()
    {
        QFETCH(QString, receita);
        QFETCH(QString, deducao);
        QFETCH(QString, valor);
        QCOMPARE(Avaliacao2019e2020::liquido(*Currency::parse(receita), *Currency::parse(deducao)), *Currency::parse(valor));
    }

    // Stage numbers are the ones the queries take: 0 committed, 1 liquidated, 2 paid.
    // leituraUnicaIgualAPorLinha_data reuses these rows.
    void avaliacao_data()
    {
        QTest::addColumn<int>("estagio");
        QTest::newRow("empenhado") << 0;
        QTest::newRow("liquidado") << 1;
        QTest::newRow("pago") << 2;
    }

    // The hand-computed figures of the queried lines through the whole
    // sequence: every line's VALOR, and PERCENTUAL up to ID 40. Line 30
    // adds ID 97 (250), never the sum line 26 (ID 92).
    void avaliacao()
    {
        QFETCH(int, estagio);
        ModeloLinhas::Tabela t = Linhas2019e2020::montaLinhas(Currency::fromInt(25));
        // Fills t in place and returns one message per failed line, so an empty list means that no
        // line failed.
        QCOMPARE(Avaliacao2019e2020::calculaLinhas(t, respostas(estagio), Currency::fromInt(25)), QStringList());
        const auto valores = RespostasPrincipal2019::valores(estagio);
        const auto percentuais = RespostasPrincipal2019::percentuais();
        QCOMPARE(int(t.linhas.size()), 103);
        for (const ModeloLinhas::LinhaModelo &l : t.linhas) {
            // A line absent from the expected figures must print 0,00, so an amount landing on the
            // wrong line is caught too.
            const QString v = valores.count(l.id) ? valores.at(l.id) : QStringLiteral("0,00");
            QVERIFY2(texto(l.valor) == v, qPrintable(QStringLiteral("ID %1: %2").arg(l.id).arg(texto(l.valor))));
            if (l.id <= 40) {
                const QString p = percentuais.count(l.id) ? percentuais.at(l.id) : QStringLiteral("0,00");
                // The percentage is optional; an unset one counts as 0 and must match 0,00.
                QVERIFY2(texto(l.percentual.value_or(0)) == p, qPrintable(QStringLiteral("ID %1 parcela").arg(l.id)));
            }
        }
    }

    // A line whose query failed keeps 0 and is named once, revenue lines
    // first, each kind in code order; the run goes on.
    void linhasQueFalharam()
    {
        Avaliacao2019e2020::Consultadas c = respostas(1);
        // The failure mark wins over an amount: respostas still supplies values for IDs 3 and 97,
        // yet both must end at 0. The insertion order is deliberately unlike the order expected of
        // the messages.
        for (int id : {97, 4, 3})
            c.falhas.insert(id);
        ModeloLinhas::Tabela t = Linhas2019e2020::montaLinhas(Currency::fromInt(25));
        QCOMPARE(Avaliacao2019e2020::calculaLinhas(t, c, Currency::fromInt(25)),
                 (QStringList{"Erro codigo: 1.1.1 tipo: R", "Erro codigo: 1.1.2 tipo: R", "Erro codigo: 26 tipo: D"}));
        QCOMPARE(t.linhaPorId(3)->valor, 0.0);
        QCOMPARE(t.linhaPorId(97)->valor, 0.0);
        // 3 = 50.000 without 1.1; 30 = ID 98 only
        QCOMPARE(texto(t.valor(QStringLiteral("3"))), QStringLiteral("50.000,00"));
        QCOMPARE(texto(t.valor(QStringLiteral("30"))), QStringLiteral("300,00"));
    }

    void totaisAmazonas()
    {
        ModeloLinhas::Tabela t = Linhas2019e2020::montaLinhas(Currency::fromInt(25));
        Avaliacao2019e2020::calculaLinhas(t, respostas(1), Currency::fromInt(25));
        const auto am = Avaliacao2019e2020::totalizaAM(t);
        // 10 + 15 = 10.000 + 9.500; 19.500 / 60.200 × 100 = 32,392026...
        QCOMPARE(am.totalDespAM, Currency::fromInt(19500));
        QCOMPARE(am.percAplicAM, *Currency::parse(QStringLiteral("32.3920")));
        // A table that never went through calculaLinhas has no revenue to divide by, and the
        // percentage must come out as 0.
        ModeloLinhas::Tabela vazia = Linhas2019e2020::montaLinhas(Currency::fromInt(25));
        QCOMPARE(Avaliacao2019e2020::totalizaAM(vazia).percAplicAM, Currency());
    }

    void resumoPI_data()
    {
        QTest::addColumn<QString>("receita");
        QTest::addColumn<QString>("restos");
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<QString>("restosImpressos");
        QTest::addColumn<QString>("gastos");
        QTest::addColumn<QString>("percentual");
        // despesa 19.500, saldo 4.600, vinculados 15.100
        QTest::newRow("restos acima do saldo anterior: o saldo") << "60200" << "800" << "0" << "0" << "9000" << "14.9502";
        // The payables are capped by the previous balance, and 800 is below 14599, so they count
        // in full: 19500 + 4600 + 800 − 14599 − 15100 = −4799. The spending may go negative, and
        // the percentage keeps the sign: −4799 / 60200 × 100 = −7.9718.
        QTest::newRow("restos abaixo do saldo anterior") << "60200" << "800" << "14599" << "800" << "-4799" << "-7.9718";
        // The spending is still computed, 19500 + 4600 + 800 − 1000 − 15100 = 8800; only the
        // percentage falls back to 0 when there is no revenue.
        QTest::newRow("sem receita: percentual 0") << "0" << "800" << "1000" << "800" << "8800" << "0";
    }

    void resumoPI()
    {
        QFETCH(QString, receita);
        QFETCH(QString, restos);
        QFETCH(QString, anterior);
        Avaliacao2019e2020::ResumoPI r;
        r.totalReceitaPI = *Currency::parse(receita);
        r.totalDespPI = Currency::fromInt(19500);
        r.saldoRecVincPI = Currency::fromInt(4600);
        r.restosPI = *Currency::parse(restos);
        r.saldoExercAntRecVincPI = *Currency::parse(anterior);
        r.totalRecVincPI = Currency::fromInt(15100);
        QFETCH(QString, restosImpressos);
        QFETCH(QString, gastos);
        QFETCH(QString, percentual);
        QCOMPARE(r.restosLimitados(), *Currency::parse(restosImpressos));
        QCOMPARE(r.gastosComMDE(), *Currency::parse(gastos));
        // Percentages are rounded to four places: 9000 / 60200 × 100 = 14.95016... gives 14.9502,
        // where cutting off would give 14.9501.
        QCOMPARE(r.percentualAplicado(), *Currency::parse(percentual));
    }

    // The rows of the line table the summary reads: revenue 3, expense 10
    // and 15 (no line has code 34), tied revenue 9 and 11.
    void resumoDasLinhas()
    {
        ModeloLinhas::Tabela t = Linhas2019e2020::montaLinhas(Currency::fromInt(25));
        Avaliacao2019e2020::calculaLinhas(t, respostas(1), Currency::fromInt(25));
        Avaliacao2019e2020::ResumoPI r;
        // Writes its totals into the summary passed in and reads them from the table, so
        // calculaLinhas must have filled it first. The 19500 and 15100 found here are the amounts
        // that resumoPI sets by hand.
        Avaliacao2019e2020::resumoDasLinhas(t, r);
        QCOMPARE(r.totalReceitaPI, Currency::fromInt(60200));
        QCOMPARE(r.totalDespPI, Currency::fromInt(19500));
        QCOMPARE(r.totalRecVincPI, Currency::fromInt(15100));
    }

    // On the known-answer exercise: the three single readings give, line
    // by line, what each line's own query gives, and both the hand-computed
    // figures; three queries against one per line.
    void leituraUnicaIgualAPorLinha_data() { avaliacao_data(); }

    void leituraUnicaIgualAPorLinha()
    {
        QFETCH(int, estagio);
        m_consultas = 0;
        const auto combinada = Avaliacao2019e2020::consultaCombinada(estagio, umaLinha());
        QCOMPARE(combinada.consultas, 3);
        QVERIFY(combinada.falhas.empty());
        // This form takes a callback returning whole row sets, unlike the single row of umaLinha,
        // so it needs its own lambda.
        const auto porLinha = Avaliacao2019e2020::consultaPorLinha(estagio, [this](const QString &sql) {
            return m_dm->Conexao.select(sql, periodo()).rows;
        });
        QCOMPARE(porLinha.consultas, 36 + 19);
        QVERIFY(porLinha.falhas.empty());
        const auto esperadas = RespostasPrincipal2019::consultadas(estagio);
        // Every queried line must have an entry, even one with a zero amount; that is why an ID
        // absent from the hand figures is compared with zero below.
        QCOMPARE(combinada.valores.size(), std::size_t(36 + 19));
        for (const auto &[id, valor] : combinada.valores) {
            QVERIFY2(porLinha.valores.at(id) == valor, qPrintable(QStringLiteral("ID %1").arg(id)));
            const Currency esperado = esperadas.count(id) ? *Currency::parse(esperadas.at(id)) : Currency();
            QVERIFY2(valor == esperado, qPrintable(QStringLiteral("ID %1: %2").arg(id).arg(valor.toString())));
        }
    }

    // A reading that the database refuses: its lines run one by one, the
    // failed line alone is missing, the others keep their figures.
    void leituraRecusadaPorLinha()
    {
        const auto c = Avaliacao2019e2020::consultaCombinada(1, umaLinha(QStringLiteral("1718.01.3.1")));
        QCOMPARE(c.falhas, (std::set<int>{15}));
        QCOMPARE(c.valores.at(14), Currency::fromInt(20000));
        QCOMPARE(c.valores.at(3), Currency::fromInt(9700));
        ModeloLinhas::Tabela t = Linhas2019e2020::montaLinhas(Currency::fromInt(25));
        // The failure set feeds straight into calculaLinhas, which reports ID 15 by its code and
        // type.
        QCOMPARE(Avaliacao2019e2020::calculaLinhas(t, c, Currency::fromInt(25)), QStringList{"Erro codigo: 2.1.2 tipo: R"});
    }

    // The summary's queries on the known-answer exercise: tied accounts
    // up to 30.06 5.000 − 1.200 + 800 = 4.600, over the whole exercise
    // + 9.999 = 14.599; payables paid up to 30.06: 600 processed, 200 not.
    void consultasDoResumo()
    {
        // Binds only the end date, as these queries count up to a day and have no start. at()
        // throws when no row comes back, so an empty result fails the test instead of passing as
        // zero.
        auto um = [this](const QString &sql) {
            const FbResult r = m_dm->Conexao.select(sql, FbParams{{QStringLiteral("ATE"), QDate(2019, 6, 30)}});
            return Currency::fromDecimal(r.rows.at(0).at(0).toDecimal());
        };
        QCOMPARE(um(Avaliacao2019e2020::sqlSaldoRecVinc(true)), Currency::fromInt(4600));
        // The whole-exercise form has no date limit and runs without parameters.
        QCOMPARE(Currency::fromDecimal(m_dm->Conexao.select(Avaliacao2019e2020::sqlSaldoRecVinc(false)).rows.at(0).at(0).toDecimal()),
                 Currency::fromInt(14599));
        QCOMPARE(um(Avaliacao2019e2020::sqlRestos(0)), Currency::fromInt(600));
        QCOMPARE(um(Avaliacao2019e2020::sqlRestos(1)), Currency::fromInt(200));
        // Kind 2 takes both sorts of payables together: 600 + 200 = 800.
        QCOMPARE(um(Avaliacao2019e2020::sqlRestos(2)), Currency::fromInt(800));
    }
};

// Runs on a core application without a GUI, so the test needs no display; code that creates
// widgets cannot be tested here.
QTEST_GUILESS_MAIN(TestPrincipal2019)
#include "test_principal2019.moc"
