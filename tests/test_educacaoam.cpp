#include "courts/tceam_summary/TdmEducacaoAM.h"
#include "courts/tceam_summary/TfrmEducacaoAM.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

// The TCE-AM summary's checks before any query (the figures are checked end
// to end through the driver, tests/test_driver.cpp): both dates required,
// each with its message and the focus on its edit; the stage radios; the
// queries' fixed order and bound dates.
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
        QCOMPARE(receita.count(QStringLiteral("RECEITA_NIVEL(:DE, :ATE)")), 5);
        QCOMPARE(receita.count(QStringLiteral(" UNION ")), 4);
        QVERIFY(receita.endsWith(QStringLiteral(" ORDER BY 3, 4, 6")));
        QVERIFY(despesa.contains(QStringLiteral("DESPESA_NIVEL(:DE, :ATE)")));
        QVERIFY(despesa.contains(QStringLiteral("ORDER BY DD.FUNCAO, DD.SUBFUNCAO, 12")));
        QVERIFY(despesa.contains(coluna));
        QVERIFY(despesa.contains(mascaraDespesa));
        QCOMPARE(receita.contains(QStringLiteral("RD.CODRE LIKE '1321.00.1.1%'")), de2019);
        QCOMPARE(receita.contains(QStringLiteral("'9510'")), !de2019);
        for (const QString &sql : {receita, despesa})
            QVERIFY(!sql.contains(QStringLiteral("2024")) && !sql.contains(QLatin1Char('/')));
    }
};

QTEST_MAIN(TestEducacaoAM)
#include "test_educacaoam.moc"
