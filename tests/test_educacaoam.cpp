#include "courts/tceam_summary/TdmEducacaoAM.h"
#include "courts/tceam_summary/TfrmEducacaoAM.h"
#include "framework/connection/BaseDados.h"
#include "framework/firebird/FbClient.h"
#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbStatement.h"
#include "framework/reports/ConvencoesRelatorio.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

// The TCE-AM summary's checks before any query (the figures are checked end
// to end through the driver, tests/test_driver.cpp): both dates required,
// each with its message and the focus on its edit; the stage radios; the
// queries' fixed order and bound dates; the revenue read once giving the
// rows of the union of five selects on the known-answer exercise; the
// print-highlight option over the report's shapes.
class TestEducacaoAM : public QObject
{
    Q_OBJECT

private slots:
    void datasObrigatorias_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        QTest::newRow("sem data inicial") << "" << "30/06/2024" << "Especifique a Data Inicial!" << "evDataIni";
        QTest::newRow("sem data final") << "01/04/2024" << "" << "Especifique a Data Final!" << "evDataFim";
        QTest::newRow("sem datas") << "" << "" << "Especifique a Data Inicial!" << "evDataIni";
    }
    void datasObrigatorias()
    {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        QStringList avisos;
        int consultas = 0, relatorios = 0;
        TdmDemonstrativo::defineAviso([&](const QString &t, TipoMensagem tipo) {
            avisos << t;
            QCOMPARE(tipo, TipoMensagem::Aviso);
        });
        TdmDemonstrativo::defineObservadorConsultas([&](const QString &, const FbParams &) { ++consultas; });
        TdmDemonstrativo::defineSaida([&](const DocumentoRelatorio &) { ++relatorios; });

        TfrmEducacaoAM janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QVERIFY(janela.modulo());
        QVERIFY(janela.rbEmpenhado->isChecked());
        janela.evDataIni->setText(inicio);
        janela.evDataFim->setText(fim);
        janela.modulo()->botaoImprimir();
        QCOMPARE(avisos, QStringList{mensagem});
        QCOMPARE(consultas, 0);
        QCOMPARE(relatorios, 0);
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), foco);
        janela.reject();
        TdmDemonstrativo::defineAviso({});
        TdmDemonstrativo::defineObservadorConsultas({});
        TdmDemonstrativo::defineSaida({});
    }

    // The window's controls as the statement reads them.
    void janela()
    {
        TfrmEducacaoAM j;
        QCOMPARE(j.objectName(), QStringLiteral("frmEducacaoAM"));
        QCOMPARE(j.windowTitle(), QStringLiteral("Demonstrativo da Educação"));
        QCOMPARE(j.RzRadioGroup->findChildren<QRadioButton *>().size(), 3);
        const QStringList textos{j.rbEmpenhado->text(), j.rbLiquidado->text(), j.rbPago->text()};
        QCOMPARE(textos, (QStringList{"Empenhado", "Liquidado", "Pago"}));
        j.rbPago->setChecked(true);
        QCOMPARE(TdmDemonstrativo::gerenciaRadioGroup(QStringLiteral("PEGA_INDEX"), j.RzRadioGroup), 2);
    }

    // Dates only as bound markers; the listing in a defined order; each
    // stage's columns; each era's masks.
    void consultas_data()
    {
        QTest::addColumn<bool>("de2019");
        QTest::addColumn<int>("estagio");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("mascaraDespesa");
        QTest::newRow("até 2018, empenhado") << false << 0 << "DN.EMPMES" << "DD.TIPO IN ('EF', 'FM', 'FO', 'EI')";
        QTest::newRow("de 2019, liquidado") << true << 1 << "DN.LIQMES" << "DD.FUNCAO = '12'";
        QTest::newRow("de 2019, pago") << true << 2 << "DN.PAGOMES" << "DD.FUNCAO = '12'";
    }
    void consultas()
    {
        QFETCH(bool, de2019);
        QFETCH(int, estagio);
        QFETCH(QString, coluna);
        QFETCH(QString, mascaraDespesa);
        const QString receita = TdmEducacaoAM::sqlReceita(de2019);
        const QString despesa = TdmEducacaoAM::sqlDespesa(de2019, estagio);
        const QString uniao = TdmEducacaoAM::sqlReceitaUniao(de2019);
        QCOMPARE(receita.count(QStringLiteral("RECEITA_NIVEL(:DE, :ATE)")), 1);
        QCOMPARE(uniao.count(QStringLiteral("RECEITA_NIVEL(:DE, :ATE)")), 5);
        QCOMPARE(uniao.count(QStringLiteral(" UNION ")), 4);
        QVERIFY(receita.endsWith(QStringLiteral(" ORDER BY 3, 4, 6")));
        QVERIFY(uniao.endsWith(QStringLiteral(" ORDER BY 3, 4, 6")));
        QVERIFY(despesa.contains(QStringLiteral("DESPESA_NIVEL(:DE, :ATE)")));
        QVERIFY(despesa.contains(QStringLiteral("ORDER BY DD.FUNCAO, DD.SUBFUNCAO, 12")));
        QVERIFY(despesa.contains(coluna));
        QVERIFY(despesa.contains(mascaraDespesa));
        for (const QString &sql : {receita, uniao}) {
            QCOMPARE(sql.contains(QStringLiteral("RD.CODRE LIKE '1321.00.1.1%'")), de2019);
            QCOMPARE(sql.contains(QStringLiteral("'9510'")), !de2019);
        }
        for (const QString &sql : {receita, uniao, despesa})
            QVERIFY(!sql.contains(QStringLiteral("2024")) && !sql.contains(QLatin1Char('/')));
    }

    void cleanupTestCase()
    {
        m_db.close();
        FbClient::shutdown();
    }

    // The revenue read once and the union of five selects give the same
    // rows, in the same order, to the last column: each exercise's masks
    // (2018 the older ones, 2021 and 2023 those from 2019) over the quarter
    // of the known answers and over the whole year.
    void receitaUmaLeitura_data()
    {
        QTest::addColumn<bool>("de2019");
        QTest::addColumn<QDate>("de");
        QTest::addColumn<QDate>("ate");
        for (const auto &[ano, de2019] : {std::pair{2018, false}, std::pair{2021, true}, std::pair{2023, true}}) {
            QTest::addRow("%d, trimestre", ano) << de2019 << QDate(2024, 4, 1) << QDate(2024, 6, 30);
            QTest::addRow("%d, ano", ano) << de2019 << QDate(2024, 1, 1) << QDate(2024, 12, 31);
        }
    }
    void receitaUmaLeitura()
    {
        QFETCH(bool, de2019);
        QFETCH(QDate, de);
        QFETCH(QDate, ate);
        abreExercicio();
        const FbParams periodo{{QStringLiteral("DE"), de}, {QStringLiteral("ATE"), ate}};
        auto linhas = [&](const QString &sql) {
            const FbResult r = m_db.select(sql, periodo);
            QStringList l;
            for (const auto &linha : r.rows) {
                QStringList v;
                for (const DbValue &x : linha)
                    v << (x.isNull() ? QStringLiteral("<null>") : x.toString());
                l << v.join(QLatin1Char('|'));
            }
            return std::pair{r.columns.size(), l};
        };
        const auto [colunasUniao, uniao] = linhas(TdmEducacaoAM::sqlReceitaUniao(de2019));
        const auto [colunas, umaLeitura] = linhas(TdmEducacaoAM::sqlReceita(de2019));
        QCOMPARE(colunas, colunasUniao);
        // every line of the statement has rows in the known answers
        for (const char *grupo : {"1|1|1|", "1|1|2|", "1|1|3|", "1|1|4|", "1|1|5|"})
            QVERIFY2(!uniao.filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(QLatin1String(grupo)))).isEmpty(),
                     grupo);
        QCOMPARE(umaLeitura, uniao);
    }

    // With the print-highlight option off every shape of the report, those
    // of the sub-reports too, is hidden and painted in the window colour;
    // with it on they all print with their own colours.
    void destaque_data()
    {
        QTest::addColumn<bool>("destaque");
        QTest::newRow("destaque desligado esconde as formas") << false;
        QTest::newRow("destaque ligado imprime as formas") << true;
    }
    void destaque()
    {
        QFETCH(bool, destaque);
        abreExercicio();
        qputenv("KORV_INI_DIR", m_dir.path().toUtf8());
        std::vector<DocumentoRelatorio> docs;
        TdmDemonstrativo::defineSaida([&](const DocumentoRelatorio &d) { docs.push_back(d); });
        const bool antes = DestaqueImpressao;
        DestaqueImpressao = destaque;
        {
            Tdm t;
            dm = &t;
            TfrmEducacaoAM janela;
            janela.show();
            QVERIFY(QTest::qWaitForWindowExposed(&janela));
            janela.evDataIni->setText(QStringLiteral("01/04/2024"));
            janela.evDataFim->setText(QStringLiteral("30/06/2024"));
            janela.modulo()->botaoImprimir();
            Relatorio *r = janela.modulo()->relatorioAtual();
            QVERIFY(r);
            QStringList formas;
            for (Componente *c : r->componentes())
                if (c->classe() == QLatin1String("TppShape")) {
                    formas << c->nome();
                    QCOMPARE(c->visivel, destaque);
                    if (!destaque)
                        QCOMPARE(c->corFundo, corJanela);
                }
            QCOMPARE(formas, (QStringList{"ppShapeAplicar", "ppShapeAplicado", "ppShapeCFPRO"}));
            QCOMPARE(r->comp<Forma>(QStringLiteral("ppShapeCFPRO"))->corFundo == QColor(0xE0, 0xE0, 0xE0), destaque);
            janela.reject();
            dm = nullptr;
        }
        DestaqueImpressao = antes;
        TdmDemonstrativo::defineSaida({});
        QCOMPARE(docs.size(), std::size_t(1));
    }

private:
    // A private copy of the known-answer exercise, attached once.
    void abreExercicio()
    {
        if (m_db.isOpen())
            return;
        QVERIFY(m_dir.isValid());
        TestDatabase::copyExercise(QStringLiteral("tceam"), m_dir.path());
        const DbCredentials c = TestDatabase::credentials();
        m_db.setParams(FbConnectParams{{}, m_dir.path() + QStringLiteral("/ARQ2024/KORV2024.FDB"), c.user, c.password, {}});
        m_db.open();
    }

    QTemporaryDir m_dir;
    FbConnection m_db;
};

QTEST_MAIN(TestEducacaoAM)
#include "test_educacaoam.moc"
