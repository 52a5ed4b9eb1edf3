/*
 * Runs the statement's module and window against private copies of exercises in a temporary
 * directory. One data module serves the whole run and is published through the global dm: window
 * tests change its database first, then build a window, fill the dates and press print. Two static
 * hooks catch what comes out, one listing the message texts and one counting the reports, and the
 * assertions read those or the window's module. The comparison of single readings stays apart,
 * with its own copies and its own connection. Each test starts from exercise 2018 with both
 * recorders empty, and the hooks and dm are undone before the data module is destroyed.
 */
#include "controls/EDateEd.h"
#include "framework/connection/BaseDados.h"
#include "framework/firebird/FbClient.h"
#include "framework/firebird/FbStatement.h"
#include "shell/RegistroJanelas.h"
#include "statements/main_statement/TdmEducacaoKORV.h"
#include "statements/main_statement/TfrmEducacaoKORV.h"
#include "tests/support/TestDatabase.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The main statement's module and window on its known-answer exercise
// (testdata/main-statement-2018): the era dispatch, the minimum share, the
// title from 2023, the single readings against the queries they replace,
// what the main window writes, the quarter list and the check box by era.
// The printed figures are checked end to end in test_driver.
class TestEducacaoKORV : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Owns the data module. The global dm merely borrows this pointer, so the two have to be set
    // and cleared together.
    std::unique_ptr<Tdm> m_dm;
    // Message texts since the last init(), in order of arrival; the message type is dropped.
    QStringList m_avisos;
    // Documents handed to the output hook since the last init().
    int m_relatorios = 0;

    // Sets the exercise year, bound as text, in every CADCLI row. Call it before building a
    // window: the controls a window shows already depend on the year.
    void exercicio(int ano)
    {
        m_dm->Conexao.execute(QStringLiteral("UPDATE CADCLI SET MEXER = ?"), std::vector<DbValue>{QString::number(ano)});
    }

private slots:
    // The order matters: the files are copied, then KORV_INI_DIR points at them, and only then is
    // the data module built, so that it finds the copy. The registration at the end is what lets
    // escritasDaJanelaPrincipal() get a window factory by class name.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString pasta = m_dir.path() + QStringLiteral("/main-statement-2018");
        TestDatabase::copyExercise(QStringLiteral("main-statement-2018"), pasta);
        qputenv("KORV_INI_DIR", pasta.toUtf8());
        m_dm = std::make_unique<Tdm>();
        dm = m_dm.get();
        TdmDemonstrativo::defineAviso([this](const QString &texto, TipoMensagem) { m_avisos << texto; });
        TdmDemonstrativo::defineSaida([this](const DocumentoRelatorio &) { ++m_relatorios; });
        registraJanelasConstruidas();
    }

    // Both hooks are static and capture this, so they are replaced by empty ones before the object
    // goes away. dm is cleared before its owner is reset so that it never dangles, and the client
    // library is shut down last, once the data module is gone.
    void cleanupTestCase()
    {
        TdmDemonstrativo::defineAviso({});
        TdmDemonstrativo::defineSaida({});
        dm = nullptr;
        m_dm.reset();
        FbClient::shutdown();
    }

    // QtTest calls this before every test function and every data row. Going back to 2018 matters
    // because eraDeLinhas2021() leaves a later year in the shared database. Nothing else is
    // restored here: a test that changes other tables either puts them back itself, as logo()
    // does, or leaves its rows for the tests that follow.
    void init()
    {
        m_avisos.clear();
        m_relatorios = 0;
        exercicio(2018);
    }

    // The years sit on both sides of the change: 2022 is the last without a suffix, 2023 the first
    // with one, and 2030 shows that the rule has no upper end there. The suffix rows use each
    // stage (0 to 2) and each payables choice (0 processed, 1 not processed, 2 total) once.
    void tituloRelatorio2021_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<int>("estagio");
        QTest::addColumn<int>("restos");
        QTest::addColumn<QString>("titulo");
        const QString t = QStringLiteral("DEMONSTRATIVO TRIMESTRAL DA EDUCAÇÃO");
        QTest::newRow("2021 sem estágio no título") << 2021 << 2 << 1 << t;
        QTest::newRow("2022 sem estágio no título") << 2022 << 0 << 0 << t;
        QTest::newRow("2023 pago, não processados") << 2023 << 2 << 1 << t + QStringLiteral(" (Despesa Paga + RP Não Processados)");
        QTest::newRow("2023 liquidado, todos") << 2023 << 1 << 2 << t + QStringLiteral(" (Despesa Liquidada + RP Total)");
        QTest::newRow("2030 empenhado, processados") << 2030 << 0 << 0 << t + QStringLiteral(" (Despesa Empenhada + RP Processados)");
    }

    void tituloRelatorio2021()
    {
        QFETCH(int, ano);
        QFETCH(int, estagio);
        QFETCH(int, restos);
        QFETCH(QString, titulo);
        QCOMPARE(TdmEducacaoKORV::tituloRelatorio2021(ano, estagio, restos), titulo);
    }

    // No budget row gives the constitutional 25 % (not 0), as an empty
    // index does.
    void lePercentualMinimo_data()
    {
        QTest::addColumn<QString>("indice"); // empty: no row; "NULL": a row without the index
        // Compared as text, so the scale counts too: an index of 30 has to come back as 30.0000.
        QTest::addColumn<QString>("perc");
        QTest::newRow("sem linha em PARAMORC") << QString() << "25.0000";
        QTest::newRow("índice vazio") << "NULL" << "25.0000";
        QTest::newRow("índice 30") << "30" << "30.0000";
        QTest::newRow("índice 27,5") << "27.5" << "27.5000";
    }

    void lePercentualMinimo()
    {
        QFETCH(QString, indice);
        QFETCH(QString, perc);
        // Emptying the table first keeps each data row independent of the one before it.
        m_dm->Conexao.execute(QStringLiteral("DELETE FROM PARAMORC"));
        // The value is spliced into the SQL unquoted, which turns the text NULL into a real SQL
        // NULL and is why 27.5 is written with a point. An empty string skips the insert and
        // leaves the table without a row.
        if (!indice.isEmpty())
            m_dm->Conexao.execute(QStringLiteral("INSERT INTO PARAMORC (EXECUCAO, DIA, INDICE_ENSINO) VALUES ('E', '30', %1)").arg(indice));
        TdmEducacaoKORV m;
        m.lePercentualMinimo();
        QCOMPARE(m.perc.toString(), perc);
    }

    // The second generation's percentage row: a zero operand writes 0, a
    // missing one writes nothing.
    void calculaPercentualLinha()
    {
        ModeloLinhas::Tabela t;
        t.incluiLinha(1, 1, QStringLiteral("24"), {}, 300, std::nullopt, ModeloLinhas::SOMA);
        t.incluiLinha(1, 2, QStringLiteral("3"), {}, 0, std::nullopt, ModeloLinhas::SOMA);
        // Starts at 7 so that a written 0 can be told from a line left untouched.
        t.incluiLinha(1, 3, QStringLiteral("25"), {}, 7, std::nullopt, ModeloLinhas::SOMA);
        TdmEducacaoKORV::calculaPercentualLinha(t, QStringLiteral("25"), QStringLiteral("24"), QStringLiteral("3"));
        QCOMPARE(t.valor(QStringLiteral("25")), 0.0);
        // 300 / 1200 * 100 = 25.
        t.linha(QStringLiteral("3"))->valor = 1200;
        TdmEducacaoKORV::calculaPercentualLinha(t, QStringLiteral("25"), QStringLiteral("24"), QStringLiteral("3"));
        QCOMPARE(t.valor(QStringLiteral("25")), 25.0);
        // No line is called ausente, so the 25 from the previous call has to survive.
        TdmEducacaoKORV::calculaPercentualLinha(t, QStringLiteral("25"), QStringLiteral("ausente"), QStringLiteral("3"));
        QCOMPARE(t.valor(QStringLiteral("25")), 25.0);
        // The result goes into the line's valor; its optional percentual stays empty.
        QVERIFY(!t.linha(QStringLiteral("25"))->percentual.has_value());
    }

    // The statement reads the revenue procedure, the expense procedure and
    // the bank movements once each; what it builds equals the listings and
    // totals of one query per row kind, family part and total. On the
    // known-answer exercise and on the demo exercise (many cards and
    // allocations, amounts of every cent).
    void leiturasUnicasIguaisAsConsultasSeparadas_data()
    {
        // Also names the folder of the copy, so the two rows of one exercise share it.
        QTest::addColumn<QString>("exercicio");
        QTest::addColumn<QDate>("de");
        QTest::addColumn<QDate>("ate");
        QTest::addColumn<int>("estagio");
        QTest::addColumn<bool>("am");
        QTest::newRow("conhecido, 2º trimestre") << "main-statement-2018" << QDate(2018, 4, 1) << QDate(2018, 6, 30) << 1 << false;
        QTest::newRow("conhecido, 1º trimestre, AM") << "main-statement-2018" << QDate(2018, 1, 1) << QDate(2018, 3, 31) << 0 << true;
        QTest::newRow("demonstração, o ano") << "demo" << QDate(2024, 1, 1) << QDate(2024, 12, 31) << 1 << false;
        QTest::newRow("demonstração, 3º trimestre, pago, AM") << "demo" << QDate(2024, 7, 1) << QDate(2024, 9, 30) << 2 << true;
    }

    void leiturasUnicasIguaisAsConsultasSeparadas()
    {
        QFETCH(QString, exercicio);
        QFETCH(QDate, de);
        QFETCH(QDate, ate);
        QFETCH(int, estagio);
        QFETCH(bool, am);
        // Kept apart from the copy behind m_dm, whose tables other tests rewrite. This test runs
        // only selects, so the second row of an exercise can reuse the files of the first.
        const QString pasta = m_dir.path() + QStringLiteral("/leitura-") + exercicio;
        if (!QFileInfo::exists(pasta))
            TestDatabase::copyExercise(exercicio, pasta);
        // the exercise file of both (the known-answer data lives in the 2024 file)
        const DbCredentials conta = TestDatabase::credentials();
        // Declared before the module, which holds its address, so that it is destroyed after it.
        FbConnection conexao(FbConnectParams{QString(), pasta + QStringLiteral("/ARQ2024/KORV2024.FDB"), conta.user, conta.password, QString()});
        conexao.open();
        TdmEducacaoKORV m;
        m.setConexao(&conexao);
        // One row per stage: 0 committed, 1 liquidated, 2 paid. Within a row come the previous,
        // month and current amounts, so stage 1 gives DN.LIQANTERIOR, DN.LIQMES and DN.LIQATUAL.
        static const char *const colunas[3][3] = {{"DN.EMPANTERIOR", "DN.EMPMES", "DN.EMPATUAL"},
                                                  {"DN.LIQANTERIOR", "DN.LIQMES", "DN.LIQATUAL"},
                                                  {"DN.PAGOANTERIOR", "DN.PAGOMES", "DN.PAGOATUAL"}};
        // No window is involved here, so the fields that the queries are built from are filled by
        // hand before any SQL is asked for. janelaAte2018() checks that printing through the
        // window sets CAMPO_MES in the same way.
        m.CAMPO_ANT = QLatin1String(colunas[estagio][0]);
        m.CAMPO_MES = QLatin1String(colunas[estagio][1]);
        m.CAMPO_ATU = QLatin1String(colunas[estagio][2]);
        m.FILTRO_AMAZONAS = am ? QStringLiteral(" AND DD.FONCODIGO = '10'") : QStringLiteral(" ");
        const FbParams periodo{{QStringLiteral("DE"), de}, {QStringLiteral("ATE"), ate}};
        // Compares two data sets cell by cell as text, order included. The counts are checked
        // first because the loop tests only the end of a. A failed check inside a lambda returns
        // from the lambda alone, so the caller has to ask QtTest whether the test has already
        // failed.
        auto iguais = [](ClientDataSet &a, ClientDataSet &b) {
            QCOMPARE(a.recordCount(), b.recordCount());
            QCOMPARE(a.fieldCount(), b.fieldCount());
            a.first();
            b.first();
            for (int n = 1; !a.eof(); ++n, a.next(), b.next())
                for (int i = 0; i < a.fieldCount(); ++i)
                    QVERIFY2(a.value(i).toString() == b.value(i).toString(),
                             qPrintable(QStringLiteral("linha %1, %2: %3 / %4")
                                            .arg(n).arg(a.fields()[std::size_t(i)].name, a.value(i).toString(), b.value(i).toString())));
        };

        ClientDataSet linhas, listagem, porTipo;
        linhas.loadFromQuery(conexao, m.sqlReceita(), periodo);
        m.montaListagemReceita(linhas, listagem, am);
        porTipo.loadFromQuery(conexao, m.sqlReceitaPorTipo(am), periodo);
        // Two empty listings would compare as equal, so the reference must have rows.
        QVERIFY(porTipo.recordCount() >= 3);
        iguais(listagem, porTipo);
        if (QTest::currentTestFailed())
            return;
        // the totals of the summary, one query each as well
        const QString receita = QStringLiteral(
            "SELECT COALESCE(SUM(RN.ANTERIOR), 0), COALESCE(SUM(RN.MES), 0), COALESCE(SUM(RN.ATUAL), 0) "
            "FROM RECEITA_NIVEL(:DE, :ATE) RN INNER JOIN RECDIS RD ON RD.FICHA = RN.FICHA "
            "WHERE (RD.TIPO IN ('FM','FO','EI','EF','ED','FU')) AND %1");
        // R holds the revenue with a share of exactly 100; T takes every other share, as long as
        // the revenue is not an extra one. The IS NULL branch is needed because NULL <> 100 is not
        // true in SQL and would drop those rows.
        const FbResult r = conexao.select(receita.arg(QStringLiteral("(RD.PERCE=100)")), periodo);
        const FbResult t = conexao.select(receita.arg(QStringLiteral("((RD.PERCE<>100) OR (RD.PERCE IS NULL) ) AND (RD.EXTRA='N')")),
                                          periodo);
        // The three positions are the previous, month and current sums. Both sides are brought to
        // two decimals, since the texts would differ on scale alone.
        for (std::size_t i = 0; i < 3; ++i) {
            QCOMPARE(m.R[i].toDecimal().rescaled(2).toString(), r.rows[0][i].toDecimal().rescaled(2).toString());
            QCOMPARE(m.T[i].toDecimal().rescaled(2).toString(), t.rows[0][i].toDecimal().rescaled(2).toString());
        }

        ClientDataSet despesa, porParte;
        despesa.loadFromQuery(conexao, m.sqlDespesa(), periodo);
        // The true argument asks for the variant with one query per family part, used here as the
        // reference.
        porParte.loadFromQuery(conexao, m.sqlDespesa(true), periodo);
        QVERIFY(porParte.recordCount() >= 1);
        iguais(despesa, porParte);

        // One row with two balances: movements up to and including the end date, then up to and
        // including the start date. The reference query takes a single date, so it runs once for
        // each.
        const FbResult saldos = conexao.select(m.sqlSaldos(), periodo);
        const QString saldo = QStringLiteral(
            "SELECT COALESCE(SUM(B.CREDI), 0) - COALESCE(SUM(B.DEBIT), 0) FROM ORDCAI B "
            "INNER JOIN DESCON ON DESCON.CONTA=B.CONTA WHERE (B.DTLAN<=?) AND (DESCON.TIPO IN ('CE','DD','TE','FU','QE'))");
        QCOMPARE(saldos.rows[0][0].toString(), conexao.select(saldo, std::vector<DbValue>{ate}).rows[0][0].toString());
        QCOMPARE(saldos.rows[0][1].toString(), conexao.select(saldo, std::vector<DbValue>{de}).rows[0][0].toString());
    }

    // The eras from 2021 print their line table (their figures are checked in
    // test_educacao2021 and test_driver): a report, no message, the table of
    // the era (101 or 109 lines, as many again on a second run), and the
    // check box of the exercises up to 2018 hidden and unchecked.
    void eraDeLinhas2021_data()
    {
        QTest::addColumn<int>("ano");
        QTest::newRow("2021") << 2021;
        QTest::newRow("2023") << 2023;
    }

    void eraDeLinhas2021()
    {
        QFETCH(int, ano);
        // Has to come before the window is built, which hides and unchecks the box according to
        // the year.
        exercicio(ano);
        TfrmEducacaoKORV janela;
        janela.show();
        janela.evDataIni->setDateText(QStringLiteral("01/04/%1").arg(ano));
        janela.evDataFim->setDateText(QStringLiteral("30/06/%1").arg(ano));
        janela.BtnImprimir->click();
        QCOMPARE(m_avisos, QStringList());
        QCOMPARE(m_relatorios, 1);
        const int linhas = ano == 2021 ? 101 : 109;
        QCOMPARE(janela._dmEducacaoKORV()->cdsDados.recordCount(), linhas);
        QVERIFY(!janela.ChResumoDesp->isVisible());
        QVERIFY(!janela.ChResumoDesp->isChecked());
        // a second run in the same window starts from a new table
        janela.evDataIni->setDateText(QStringLiteral("01/01/%1").arg(ano));
        janela.BtnImprimir->click();
        QCOMPARE(m_relatorios, 2);
        // A table that was appended to instead of rebuilt would show 202 lines for 2021.
        QCOMPARE(janela._dmEducacaoKORV()->cdsDados.recordCount(), linhas);
        janela.reject();
    }

    // The quarter list fills both dates with the exercise's year; the stage
    // and payables choices stay; an empty period runs nothing.
    void janelaAte2018()
    {
        TfrmEducacaoKORV janela;
        janela.show();
        QVERIFY(janela.ChResumoDesp->isVisible());
        QVERIFY(janela.ChResumoDesp->isChecked());
        QCOMPARE(janela.cbMesRef->currentIndex(), -1);
        // This is how an empty date edit reads.
        QCOMPARE(janela.evDataIni->DateText(), QStringLiteral("00/00/0000"));
        janela.BtnImprimir->click();
        QCOMPARE(m_avisos, QStringList{QStringLiteral("Entre Trimestre de Referencia ou Período!!!")});
        QCOMPARE(m_relatorios, 0);
        janela.RzRadioGroup->findChildren<QRadioButton *>().at(2)->click();
        janela.cbMesRef->setCurrentIndex(2);
        // Qt emits activated only for a choice made by the user, so setting the index does not run
        // the handler that fills the dates. Index 2 is the third quarter, hence July to September.
        emit janela.cbMesRef->activated(2);
        QCOMPARE(janela.evDataIni->DateText(), QStringLiteral("01/07/2018"));
        QCOMPARE(janela.evDataFim->DateText(), QStringLiteral("30/09/2018"));
        // The stage was picked before the quarter, so this shows that filling the dates does not
        // reset it. The payables group was never touched and still has its initial choice, 2.
        QCOMPARE(TdmDemonstrativo::gerenciaRadioGroup(QStringLiteral("PEGA_INDEX"), janela.RzRadioGroup), 2);
        QCOMPARE(TdmDemonstrativo::gerenciaRadioGroup(QStringLiteral("PEGA_INDEX"), janela.rzProcessado), 2);
        janela.BtnImprimir->click();
        QCOMPARE(m_relatorios, 1);
        TdmEducacaoKORV *m = janela._dmEducacaoKORV();
        QCOMPARE(m->indexTipoDespesa, 2);
        QCOMPARE(m->CAMPO_MES, QStringLiteral("DN.PAGOMES"));
        QCOMPARE(m->relatorioAtual()->nome, QStringLiteral("Relatorio"));
        janela.reject();
        // Closing the window drops its module, so m must not be used from here on and everything
        // read from it comes before reject().
        QVERIFY(!janela._dmEducacaoKORV());
    }

    // The logo of the revenue part's header prints only when the logo's
    // MOSTRA is "S"; the expense part's header always shows it.
    void logo_data()
    {
        QTest::addColumn<QString>("mostra");
        QTest::addColumn<bool>("principal");
        QTest::newRow("MOSTRA S") << "S" << true;
        QTest::newRow("MOSTRA N") << "N" << false;
    }

    void logo()
    {
        QFETCH(QString, mostra);
        QFETCH(bool, principal);
        m_dm->Conexao.execute(QStringLiteral("UPDATE LOGO SET MOSTRA = ?"), std::vector<DbValue>{mostra});
        // The row was changed directly in the database, so the records are loaded again before the
        // window is built.
        m_dm->carregaRegistros();
        TfrmEducacaoKORV janela;
        janela.show();
        janela.cbMesRef->setCurrentIndex(1);
        emit janela.cbMesRef->activated(1);
        janela.BtnImprimir->click();
        QCOMPARE(m_relatorios, 1);
        Relatorio *r = janela._dmEducacaoKORV()->relatorioAtual();
        QCOMPARE(r->componente(QStringLiteral("ppDBImage1_rec"))->visivel, principal);
        QVERIFY(r->componente(QStringLiteral("ppDBImage1"))->visivel);
        janela.reject();
        // init() does not restore the logo, so it is put back and reloaded for the tests that
        // follow.
        m_dm->Conexao.execute(QStringLiteral("UPDATE LOGO SET MOSTRA = 'S'"));
        m_dm->carregaRegistros();
    }

    // What the main window writes reaches the module: the titles by name
    // and RESUMO_PI; a text the window does not know changes nothing.
    void escritasDaJanelaPrincipal()
    {
        const FabricaJanela *f = fabricaJanela(QStringLiteral("TfrmEducacaoKORV"));
        QVERIFY(f && f->cria && f->escreve);
        // The caller owns the dialog that the factory creates.
        std::unique_ptr<QDialog> janela(f->cria());
        QCOMPARE(janela->objectName(), QStringLiteral("frmEducacaoKORV"));
        auto *j = qobject_cast<TfrmEducacaoKORV *>(janela.get());
        QVERIFY(j);
        TdmEducacaoKORV *m = j->_dmEducacaoKORV();
        QCOMPARE(m->texto(QStringLiteral("tit")), QStringLiteral("ARTIGO 256 - CONSTITUIÇÃO ESTADUAL DE 05/10/1989"));
        QCOMPARE(m->texto(QStringLiteral("caption25")), QStringLiteral("25% Conforme Art 212 da Constituição."));
        QVERIFY(!m->RESUMO_PI);
        f->escreve(*janela, QStringLiteral("tit"), QStringLiteral("Artigo 212 - CONSTITUIÇÃO FEDERAL DE 05/10/1988"));
        // The leading space and the two final points must arrive unchanged.
        f->escreve(*janela, QStringLiteral("caption25"), QStringLiteral(" Aplicações Obrigatórias - 25% (Art 212).."));
        f->escreve(*janela, QStringLiteral("RESUMO_PI"), true);
        f->escreve(*janela, QStringLiteral("naoExiste"), QStringLiteral("x"));
        QCOMPARE(m->texto(QStringLiteral("tit")), QStringLiteral("Artigo 212 - CONSTITUIÇÃO FEDERAL DE 05/10/1988"));
        QCOMPARE(m->texto(QStringLiteral("caption25")), QStringLiteral(" Aplicações Obrigatórias - 25% (Art 212).."));
        // tit2 was not written: its text differs from the new tit only in letter case, so this
        // shows that the write reached the named title alone.
        QCOMPARE(m->texto(QStringLiteral("tit2")), QStringLiteral("ARTIGO 212 - CONSTITUIÇÃO FEDERAL DE 05/10/1988"));
        // Asking for an unknown name gives an empty string, and the write above did not create it.
        QCOMPARE(m->texto(QStringLiteral("naoExiste")), QString());
        QVERIFY(m->RESUMO_PI);
    }
};

// Supplies main() with a QApplication, which the windows need. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestEducacaoKORV)
#include "test_educacaokorv.moc"
