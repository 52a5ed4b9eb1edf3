#include "framework/BaseDados.h"
#include "framework/DataPacket.h"
#include "framework/FbClient.h"
#include "framework/FbStatement.h"
#include "framework/RelatorioPaginas.h"
#include "statements/ListagemTransferencias.h"
#include "statements/RegrasEducacao.h"
#include "statements/TdmFundefPeriodo.h"
#include "statements/TFRMTRANS.h"
#include "statements/TFrmFUNDEFperiodo.h"
#include "statements/TFrmTriEducaPeriodo.h"
#include "statements/TdmTriPeriodo.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <map>
#include <memory>

// The education statements on the known-answer exercise (db/variants/
// statements.sql), one run per era and stage, comparing the printed
// figures with the ones worked out by hand from the rules. The period is
// the second quarter of 2024 (01/04/2024 to 30/06/2024); the era is chosen
// by setting CADCLI.MEXER, the reserve option by PARAMEDU.RD.
namespace {

using Textos = std::map<QString, QStringList>;

// The printed texts of each component, in print order.
Textos textos(const DocumentoRelatorio &doc)
{
    Textos t;
    for (const QString &linha : DumpTexto(doc).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList p = linha.split(QLatin1Char('|'));
        t[p.value(2)] << p.mid(3).join(QLatin1Char('|'));
    }
    return t;
}

const QString semLinha = QStringLiteral("<sem linha>");

} // namespace

class TestStatements : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_pasta;
    std::unique_ptr<Tdm> m_dm;
    std::vector<DocumentoRelatorio> m_docs;
    std::vector<std::pair<QString, TipoMensagem>> m_msgs;

    // The window's controls that the data modules read.
    QWidget m_janela;
    QLineEdit *m_de = nullptr, *m_ate = nullptr;
    QRadioButton *m_emp = nullptr, *m_liq = nullptr, *m_paga = nullptr;

    // Sets the exercise year, the state and the reserve option (semLinha:
    // no PARAMEDU row; a null QString: RD NULL), then opens the module's
    // connection data module on it.
    void prepara(int ano, const QString &est = QStringLiteral("SP"), const QString &rd = QStringLiteral("F"))
    {
        m_dm.reset();
        dm = nullptr;
        {
            Tdm t;
            t.Conexao.execute(QStringLiteral("UPDATE CADCLI SET MEXER = ?, EST = ?"), std::vector<DbValue>{QString::number(ano), est});
            t.Conexao.execute(QStringLiteral("DELETE FROM PARAMEDU"));
            if (rd != semLinha)
                t.Conexao.execute(QStringLiteral("INSERT INTO PARAMEDU (RD) VALUES (?)"),
                                  std::vector<DbValue>{rd.isNull() ? DbValue() : DbValue(rd)});
        }
        m_dm = std::make_unique<Tdm>();
        dm = m_dm.get();
        m_docs.clear();
        m_msgs.clear();
    }

    void periodo(const QString &de, const QString &ate, const QString &estagio)
    {
        m_de->clear();
        m_ate->clear();
        if (!de.isEmpty())
            QTest::keyClicks(m_de, de);
        if (!ate.isEmpty())
            QTest::keyClicks(m_ate, ate);
        (estagio == QLatin1String("EMPENHADA") ? m_emp : estagio == QLatin1String("LIQUIDADA") ? m_liq : m_paga)->setChecked(true);
    }

    Textos natureza(int ano, const QString &estagio, const QString &rd = QStringLiteral("F"))
    {
        prepara(ano, QStringLiteral("SP"), rd);
        TdmTriPeriodo m;
        m.tela = {m_de, m_ate, m_emp, m_liq};
        m.iniciaForm();
        periodo(QStringLiteral("01042024"), QStringLiteral("30062024"), estagio);
        m.botaoImprimir();
        return m_docs.size() == 1 ? textos(m_docs.front()) : Textos();
    }

    Textos fundeb(int ano, const QString &estagio, const QString &est = QStringLiteral("SP"))
    {
        prepara(ano, est);
        TdmFundefPeriodo m;
        m.tela = {{m_de, m_ate, m_emp, m_liq}, m_paga};
        m.iniciaForm();
        periodo(QStringLiteral("01042024"), QStringLiteral("30062024"), estagio);
        m.botaoImprimir();
        return m_docs.size() == 1 ? textos(m_docs.front()) : Textos();
    }

    // "componente=texto;texto" against the printed texts.
    static void confere(const Textos &t, const QStringList &esperados)
    {
        for (const QString &e : esperados) {
            const QString nome = e.section(QLatin1Char('='), 0, 0);
            const QStringList valores = e.section(QLatin1Char('='), 1).split(QLatin1Char(';'));
            const auto it = t.find(nome);
            QVERIFY2(it != t.end(), qPrintable(QStringLiteral("nada impresso em ") + nome));
            QCOMPARE(it->second, valores);
        }
    }

private slots:
    void initTestCase()
    {
        m_pasta = m_dir.path() + QStringLiteral("/statements");
        TestDatabase::copyExercise(QStringLiteral("statements"), m_pasta);
        qputenv("KORV_INI_DIR", m_pasta.toUtf8());
        m_de = new QLineEdit(&m_janela);
        m_ate = new QLineEdit(&m_janela);
        for (QLineEdit *e : {m_de, m_ate})
            e->setInputMask(QStringLiteral("99/99/9999;_"));
        auto *grupo = new QButtonGroup(&m_janela);
        for (QRadioButton **r : {&m_emp, &m_liq, &m_paga}) {
            *r = new QRadioButton(&m_janela);
            grupo->addButton(*r);
        }
        TdmDemonstrativo::defineSaida([this](const DocumentoRelatorio &d) { m_docs.push_back(d); });
        TdmDemonstrativo::defineAviso([this](const QString &t, TipoMensagem k) { m_msgs.emplace_back(t, k); });
    }

    void cleanupTestCase()
    {
        m_dm.reset();
        dm = nullptr;
        FbClient::shutdown();
    }

    // ------------------------------------------------ nature of expense

    void natureza_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<QString>("estagio");
        QTest::addColumn<QStringList>("esperados");
        // Up to 2018, committed: by DESDIS.TIPO; E3 (reserve) and E5 (its
        // annulment) out, E4 (no kind) in; E12 (account 3211) out; V counts
        // (no budget filter); the empty and null incisos are never listed.
        QTest::newRow("ate 2018, empenhada") << 2018 << "EMPENHADA" << QStringList{
            "pptipo=EMPENHADA",
            "Anterior=1.120,00;;;;", "FUNDEF=3.100,00;600,00;;700,00;111,00", "ED841=;400,00;;;", "ED842=;;600,00;;",
            "total=3.100,00;1.000,00;600,00;700,00;111,00",
            "soma_Anterior=1.120,00", "soma_FUNDEF=4.511,00", "soma_ED841=400,00", "soma_ED842=600,00", "soma_total=5.511,00",
            "fundefporcento=81,85", "perc_ED841=7,26", "perc_ED842=10,89", "perc_total=100,00"};
        // Liquidated: the clause is emptied, the reserve's liquidation counts.
        QTest::newRow("ate 2018, liquidada") << 2018 << "LIQUIDADA" << QStringList{
            "pptipo=LIQUIDADA",
            "Anterior=1.000,00;;;;", "FUNDEF=2.800,00;;;;", "ED841=;400,00;;;",
            "total=2.800,00;400,00;0,00;0,00;0,00", "soma_total=3.200,00",
            "fundefporcento=87,50", "perc_ED841=12,50", "perc_ED842=0,00"};
        // 2019: FUNDEB '_.112%'..'_.117%', own '_.111%' / '_.001%'+ED.
        QTest::newRow("2019, empenhada") << 2019 << "EMPENHADA" << QStringList{
            "pptipo2=EMPENHADA",
            "anterior_apos=1.000,00;0,00;0,00;0,00", "fundeb_Creche_apos=300,00;0,00;0,00;0,00",
            "fundeb_PreEscola_apos=0,00;0,00;0,00;0,00", "fundeb_EF_apos=2.000,00;0,00;0,00;111,00",
            "proprios_PreEscola_apos=0,00;400,00;0,00;0,00", "proprios_EF_apos=0,00;0,00;250,00;0,00",
            "total_apos=2.300,00;400,00;250,00;111,00",
            "soma_anterior_apos=1.000,00", "soma_fundeb_EF_apos=2.111,00", "soma_total_apos=3.061,00",
            "perc_fundeb_Creche=9,80", "perc_fundeb_PreEscola=0,00", "perc_fundeb_EF=68,96",
            "perc_proprios_Creche=0,00", "perc_proprios_PreEscola=13,07", "perc_proprios_EF=8,17"};
        QTest::newRow("2020, liquidada") << 2020 << "LIQUIDADA" << QStringList{
            "anterior_apos=1.000,00;0,00", "fundeb_Creche_apos=500,00;0,00", "fundeb_EF_apos=1.500,00;0,00",
            "proprios_PreEscola_apos=0,00;400,00", "soma_total_apos=2.400,00",
            "perc_fundeb_Creche=20,83", "perc_fundeb_EF=62,50", "perc_proprios_PreEscola=16,67"};
        // 2021 adds '_.129%': allocation 8 (inciso IV).
        QTest::newRow("2021, empenhada") << 2021 << "EMPENHADA" << QStringList{
            "fundeb_EF_apos=2.000,00;0,00;0,00;700,00;111,00", "total_apos=2.300,00;400,00;250,00;700,00;111,00",
            "soma_fundeb_EF_apos=2.811,00", "soma_total_apos=3.761,00",
            "perc_fundeb_Creche=7,98", "perc_fundeb_EF=74,74", "perc_proprios_PreEscola=10,64", "perc_proprios_EF=6,65"};
        // From 2022: '_.540'..'_.542' exactly, 1070 FUNDEB, '0' second group;
        // allocation 7 (complement NULL) is in no column.
        QTest::newRow("2023, empenhada") << 2023 << "EMPENHADA" << QStringList{
            "anterior_apos=120,00;0,00", "fundeb_EF_apos=800,00;0,00", "proprios_Creche_apos=0,00;600,00",
            "total_apos=800,00;600,00", "soma_total_apos=1.400,00",
            "perc_fundeb_EF=57,14", "perc_proprios_Creche=42,86", "perc_proprios_EF=0,00"};
        QTest::newRow("2022, liquidada") << 2022 << "LIQUIDADA" << QStringList{
            "fundeb_EF_apos=800,00", "total_apos=800,00", "perc_fundeb_EF=100,00", "perc_proprios_Creche=0,00"};
    }

    void natureza()
    {
        QFETCH(int, ano);
        QFETCH(QString, estagio);
        QFETCH(QStringList, esperados);
        const Textos t = natureza(ano, estagio);
        QVERIFY(m_msgs.empty());
        confere(t, esperados);
        const QString titulo = ano <= 2018 ? QStringLiteral("TITULO") : QStringLiteral("ppTitulo");
        QCOMPARE(t.at(titulo).front(), QStringLiteral("DEMONSTRATIVO DA EDUCAÇÃO\\rEXERCICIO DE %1 - De 01/04/2024 até 30/06/2024").arg(ano));
        const QString data = ano <= 2018 ? QStringLiteral("nomedata") : QStringLiteral("ppNomeData");
        QCOMPARE(t.at(data).front(), QStringLiteral("São Lázaro do Ipê Roxo, 30 de junho de 2024"));
    }

    // Only RD "T" lets reserve commitments count; the commitment without a
    // kind (E4, 300,00) always counts; the reserve E3 (500,00) and its
    // annulment E5 (-100,00) go together.
    void reserva_data()
    {
        QTest::addColumn<QString>("rd");
        QTest::addColumn<QString>("creche");
        QTest::newRow("RD T: reservas contam") << "T" << "700,00";
        QTest::newRow("RD F: reserva e anulação fora, TPEM nulo fica") << "F" << "300,00";
        QTest::newRow("RD nulo") << QString() << "300,00";
        QTest::newRow("RD t minúsculo") << "t" << "300,00";
        QTest::newRow("sem linha em PARAMEDU") << semLinha << "300,00";
    }

    void reserva()
    {
        QFETCH(QString, rd);
        QFETCH(QString, creche);
        confere(natureza(2019, QStringLiteral("EMPENHADA"), rd), {QStringLiteral("soma_fundeb_Creche_apos=") + creche});
    }

    void eras_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<int>("era");
        QTest::newRow("1999 primeira") << 1999 << int(RegrasEducacao::Era::Ate2018);
        QTest::newRow("2018") << 2018 << int(RegrasEducacao::Era::Ate2018);
        QTest::newRow("2019") << 2019 << int(RegrasEducacao::Era::De2019a2020);
        QTest::newRow("2020") << 2020 << int(RegrasEducacao::Era::De2019a2020);
        QTest::newRow("2021") << 2021 << int(RegrasEducacao::Era::Em2021);
        QTest::newRow("2022") << 2022 << int(RegrasEducacao::Era::Apos2021);
        QTest::newRow("2030 última") << 2030 << int(RegrasEducacao::Era::Apos2021);
    }

    void eras()
    {
        QFETCH(int, ano);
        QFETCH(int, era);
        QCOMPARE(int(RegrasEducacao::eraDoAno(ano)), era);
    }

    // ------------------------------------------------ FUNDEB expenditure

    void fundeb_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<QString>("estagio");
        QTest::addColumn<QString>("est");
        QTest::addColumn<QStringList>("esperados");
        // Up to 2018: receipts of TIPO 'FU' (the extra-budgetary one out),
        // I = 15.000,00; minimum 60 %; social security from payments of
        // allocations 3236 (90,00), whatever the stage.
        QTest::newRow("ate 2018, empenhada") << 2018 << "EMPENHADA" << "SP" << QStringList{
            "PPTIPO=EMPENHADA", "srReceita_receita=5.000,00;10.000,00", "TotalReceita=15.000,00",
            "srPagamento_VADEM=4.721,00;90,00", "TransfFM=90,00", "TotalDespesaFMGeral=4.901,00", "percent1=32,673",
            "Diferenca=-4.099,00", "srOutras_VADEM=900,00", "TransfFO=0,00", "TotalDespesaFOGeral=900,00",
            "percent2=6,00", "totalGeral=5.801,00", "percent3=38,67"};
        QTest::newRow("ate 2018, liquidada") << 2018 << "LIQUIDADA" << "SP" << QStringList{
            "PPTIPO=LIQUIDADA", "srPagamento_VADEM=2.300,00", "TotalDespesaFMGeral=2.390,00", "percent1=15,933",
            "Diferenca=-6.610,00", "srOutras_VADEM=500,00", "TotalDespesaFOGeral=500,00", "percent2=3,333",
            "totalGeral=2.890,00", "percent3=19,263"};
        QTest::newRow("ate 2018, paga") << 2018 << "PAGA" << "SP" << QStringList{
            "PPTIPO=PAGA", "srPagamento_VADEM=3.000,00;90,00", "TotalDespesaFMGeral=3.180,00", "percent1=21,20",
            "Diferenca=-5.820,00", "TotalDespesaFOGeral=1.100,00", "percent2=7,333", "totalGeral=4.280,00",
            "percent3=28,533"};
        // 2019-2020: receipts by the 2018 chart and FUNDEB sources,
        // I = 10.100,00; minimum 70 %.
        QTest::newRow("2019, empenhada") << 2019 << "EMPENHADA" << "SP" << QStringList{
            "ppLabel27=EMPENHADA", "TotalReceita=10.100,00", "ppDBCalc2=3.221,00", "ppVariable2=31,89",
            "ppVariable3=-3.849,00", "ppDBCalc3=300,00", "ppVariable5=2,97", "ppVariable6=3.521,00", "ppVariable7=34,86"};
        // Paid: the reserve is left out of the pay block only; here it is
        // in the other block (500,00).
        QTest::newRow("2019, paga") << 2019 << "PAGA" << "SP" << QStringList{
            "ppDBCalc2=1.500,00", "ppVariable2=14,85", "ppVariable3=-5.570,00", "ppDBCalc3=500,00",
            "ppVariable5=4,95", "ppVariable6=2.000,00", "ppVariable7=19,801"};
        QTest::newRow("2020, liquidada") << 2020 << "LIQUIDADA" << "SP" << QStringList{
            "ppDBCalc2=1.500,00", "ppVariable2=14,85", "ppDBCalc3=500,00", "ppVariable5=4,95", "ppVariable7=19,801"};
        // 2021: source 129.0060 counts in the pay block only.
        QTest::newRow("2021, empenhada") << 2021 << "EMPENHADA" << "SP" << QStringList{
            "ppLei_apos=Lei 14.113/2020 - Art. 26", "TotalReceita=10.100,00", "ppDBCalc2=3.921,00",
            "ppVariable2=38,82", "ppVariable3=-3.149,00", "ppDBCalc3=300,00", "ppVariable6=4.221,00", "ppVariable7=41,79"};
        // From 2022: the 2022 chart (I = 5.500,00); complement '1070' pay,
        // NULL or '0' other (allocation 7, complement NULL, counts).
        QTest::newRow("2023, empenhada") << 2023 << "EMPENHADA" << "SP" << QStringList{
            "TotalReceita=5.500,00", "ppDBCalc2=800,00", "ppVariable2=14,55", "ppVariable3=-3.050,00",
            "ppDBCalc3=950,00", "ppVariable5=17,27", "ppVariable6=1.750,00", "ppVariable7=31,823"};
        QTest::newRow("2023, paga") << 2023 << "PAGA" << "SP" << QStringList{
            "ppDBCalc2=800,00", "ppDBCalc3=600,00", "ppVariable5=10,91", "ppVariable6=1.400,00", "ppVariable7=25,459"};
        QTest::newRow("2022, liquidada") << 2022 << "LIQUIDADA" << "SP" << QStringList{
            "TotalReceita=5.500,00", "ppDBCalc2=800,00", "ppVariable2=14,55", "ppDBCalc3=0,00", "ppVariable5=0,00",
            "ppVariable6=800,00", "ppVariable7=14,55"};
        // An RS entity keeps the 2018 chart's receipts in 2022: I = 10.200,00.
        QTest::newRow("2022 RS, empenhada") << 2022 << "EMPENHADA" << "RS" << QStringList{
            "TotalReceita=10.200,00", "ppVariable2=7,84", "ppVariable3=-6.340,00", "ppVariable5=9,31", "ppVariable7=17,154"};
        QTest::newRow("2023 RS, empenhada") << 2023 << "EMPENHADA" << "RS" << QStringList{"TotalReceita=5.500,00"};
    }

    void fundeb()
    {
        QFETCH(int, ano);
        QFETCH(QString, estagio);
        QFETCH(QString, est);
        QFETCH(QStringList, esperados);
        const Textos t = fundeb(ano, estagio, est);
        QVERIFY(m_msgs.empty());
        confere(t, esperados);
        const QString periodo = ano <= 2018 ? QStringLiteral("PPPERI") : QStringLiteral("ppLabel30");
        QCOMPARE(t.at(periodo).front(), QStringLiteral("De 01/04/2024 a 30/06/2024"));
    }

    // ------------------------------------------------ checks

    void verificacoes_data()
    {
        QTest::addColumn<bool>("fundebStmt");
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("ate");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("focoNoInicio");
        QTest::newRow("natureza: sem data inicial") << false << "" << "30062024" << "Especifique a Data Inicial!" << int(TipoMensagem::Aviso) << true;
        QTest::newRow("natureza: sem data final") << false << "01042024" << "" << "Especifique a Data Final!" << int(TipoMensagem::Aviso) << false;
        QTest::newRow("fundeb: sem data inicial") << true << "" << "30062024" << "Especifique a Data Inicial!" << int(TipoMensagem::Informacao) << true;
        QTest::newRow("fundeb: sem data final") << true << "01042024" << "" << "Especifique a Data Final!" << int(TipoMensagem::Informacao) << false;
    }

    void verificacoes()
    {
        QFETCH(bool, fundebStmt);
        QFETCH(QString, de);
        QFETCH(QString, ate);
        QFETCH(QString, mensagem);
        QFETCH(int, tipo);
        QFETCH(bool, focoNoInicio);
        prepara(2024);
        m_janela.show();
        m_janela.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_janela));
        m_emp->setFocus();
        std::unique_ptr<TdmDemonstrativo> m;
        if (fundebStmt) {
            auto f = std::make_unique<TdmFundefPeriodo>();
            f->tela = {{m_de, m_ate, m_emp, m_liq}, m_paga};
            m = std::move(f);
        } else {
            auto n = std::make_unique<TdmTriPeriodo>();
            n->tela = {m_de, m_ate, m_emp, m_liq};
            m = std::move(n);
        }
        m->iniciaForm();
        periodo(de, ate, QStringLiteral("EMPENHADA"));
        m->botaoImprimir();
        QCOMPARE(m_msgs.size(), std::size_t(1));
        QCOMPARE(m_msgs[0].first, mensagem);
        QCOMPARE(int(m_msgs[0].second), tipo);
        QVERIFY(m_docs.empty());
        QCOMPARE(QApplication::focusWidget(), focoNoInicio ? m_de : m_ate);
    }

    void incisosNaoClassificados()
    {
        prepara(2024);
        dm->Conexao.execute(QStringLiteral("UPDATE DESDIS SET INCI = NULL WHERE FICHA <> 11"));
        dm->Conexao.execute(QStringLiteral("UPDATE DESDIS SET INCI = '' WHERE FICHA = 11"));
        TdmTriPeriodo m;
        m.tela = {m_de, m_ate, m_emp, m_liq};
        m.iniciaForm();
        periodo(QStringLiteral("01042024"), QStringLiteral("30062024"), QStringLiteral("EMPENHADA"));
        m.botaoImprimir();
        dm->Conexao.execute(QStringLiteral("UPDATE DESDIS SET INCI = CASE WHEN FICHA IN (1, 2, 5, 9) THEN 'I' WHEN FICHA IN (3, 6) "
                                           "THEN 'II' WHEN FICHA IN (4, 7) THEN 'III' WHEN FICHA = 8 THEN 'IV' WHEN FICHA = 10 THEN 'V' "
                                           "WHEN FICHA = 11 THEN '' ELSE NULL END"));
        QCOMPARE(m_msgs.size(), std::size_t(1));
        QCOMPARE(m_msgs[0].first, QStringLiteral("As fichas da Despesa não estão classificadas com o inciso - Art. 70, Lei 9.394! "
                                                 "Entre alterando as fichas da despesa e informe o inciso das fichas do ensino!"));
        QVERIFY(m_docs.empty());
    }

    void dataInvalida()
    {
        prepara(2024);
        TdmTriPeriodo m;
        m.tela = {m_de, m_ate, m_emp, m_liq};
        m.iniciaForm();
        periodo(QStringLiteral("32132024"), QStringLiteral("30062024"), QStringLiteral("EMPENHADA"));
        try {
            m.botaoImprimir();
            QFAIL("no error");
        } catch (const ErroConversaoData &e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("'32/13/2024' is not a valid date"));
        }
        QVERIFY(m_docs.empty());
    }

    // Quarter picks: dates of Ano; the nature statement also picks the stage.
    void trimestres()
    {
        prepara(2024);
        TdmTriPeriodo m;
        m.tela = {m_de, m_ate, m_emp, m_liq};
        m.iniciaForm();
        m.alteraPeriodo(3);
        QCOMPARE(m.dataDe, QStringLiteral("01/10/2024"));
        QCOMPARE(m.dataAte, QStringLiteral("31/12/2024"));
        QVERIFY(m_emp->isChecked());
        m.alteraPeriodo(1);
        QCOMPARE(m.dataDe, QStringLiteral("01/04/2024"));
        QCOMPARE(m.dataAte, QStringLiteral("30/06/2024"));
        QVERIFY(m_liq->isChecked());
        m.alteraPeriodo(7);
        QCOMPARE(m.dataDe, QStringLiteral("01/04/2024"));
        m_de->clear();
        QCOMPARE(TdmDemonstrativo::gerenciaEdits(QStringLiteral("PEGA_TEXTO"), m_de), QStringLiteral("  /  /    "));
    }

    // ------------------------------------------------ tied-transfer listing

    void decendio_data()
    {
        QTest::addColumn<QDate>("data");
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("decendio");
        QTest::newRow("5 de março: 3º de fevereiro") << QDate(2024, 3, 5) << 2 << 3;
        QTest::newRow("5 de janeiro: 1º de janeiro") << QDate(2024, 1, 5) << 1 << 1;
        QTest::newRow("15 de janeiro") << QDate(2024, 1, 15) << 1 << 1;
        QTest::newRow("31 de maio: 2º de maio") << QDate(2024, 5, 31) << 5 << 2;
        QTest::newRow("20 de maio: 1º de maio") << QDate(2024, 5, 20) << 5 << 1;
        QTest::newRow("10 de maio: 3º de abril") << QDate(2024, 5, 10) << 4 << 3;
    }

    void decendio()
    {
        QFETCH(QDate, data);
        QFETCH(int, mes);
        QFETCH(int, decendio);
        QCOMPARE(ListagemTransferencias::decendio(data), std::make_pair(mes, decendio));
    }

    void listagem_data()
    {
        QTest::addColumn<QDate>("de");
        QTest::addColumn<QDate>("ate");
        QTest::addColumn<QStringList>("esperados");
        // Account MOV1 (not 'ED') and transfer 5 (family 'FM') are never
        // listed; movement 7 (25/02) belongs to transfer 1 (05/03) and is
        // grouped by its own date.
        QTest::newRow("sem limites") << QDate() << QDate() << QStringList{
            "NTRANSF=2;3;1;1;4",
            "ppLabelTextoDec=TOTAL DO 1º DECENDIO NO MÊS 1;TOTAL DO 2º DECENDIO NO MÊS 2;TOTAL DO 3º DECENDIO NO MÊS 2;TOTAL DO 2º DECENDIO NO MÊS 5",
            "saldoDec=30,00;-30,00;100,00;,50", "ppLabelTextoMes=TOTAL NO MÊS 1;TOTAL NO MÊS 2;TOTAL NO MÊS 5",
            "saldoMes=30,00;70,00;,50", "somaDEBITTotal=50,00", "somaCREDITotal=150,50", "saldoTotal=100,50"};
        QTest::newRow("só a data inicial") << QDate(2024, 3, 1) << QDate() << QStringList{
            "NTRANSF=1;1;4", "saldoTotal=70,50"};
        QTest::newRow("só a data final") << QDate() << QDate(2024, 1, 31) << QStringList{
            "NTRANSF=2;3", "saldoTotal=30,00"};
    }

    void listagem()
    {
        QFETCH(QDate, de);
        QFETCH(QDate, ate);
        QFETCH(QStringList, esperados);
        prepara(2024);
        ListagemTransferencias l;
        l.abre(dm->Conexao, de, ate);
        const Textos t = textos(l.relatorio(QStringLiteral("x")).gera());
        confere(t, esperados);
    }

    // ------------------------------------------------ windows

    // The windows as the main window opens them: the module exists while
    // shown, the quarter list fills the edits (and, in the nature window,
    // the stage), "&Imprimir" prints, closing frees the module.
    void janelaNatureza()
    {
        prepara(2024);
        std::unique_ptr<QDialog> d(criaTFrmTriEducaPeriodo(nullptr));
        auto *w = static_cast<TFrmTriEducaPeriodo *>(d.get());
        QCOMPARE(w->objectName(), QStringLiteral("TFrmTriEducaPeriodo"));
        QVERIFY(w->checkliq->isChecked());
        w->show();
        QVERIFY(w->_dmTriPeriodo());
        auto *combo = w->findChild<QComboBox *>(QStringLiteral("cmbTrimestre"));
        combo->setCurrentIndex(3);
        emit combo->activated(3);
        QCOMPARE(w->edtDe->displayText(), QStringLiteral("01/10/2024"));
        QCOMPARE(w->edtAte->displayText(), QStringLiteral("31/12/2024"));
        QVERIFY(w->checkemp->isChecked());
        w->findChild<QPushButton *>(QStringLiteral("BtnImprimir"))->click();
        QCOMPARE(m_docs.size(), std::size_t(1));
        w->findChild<QPushButton *>(QStringLiteral("btncancel"))->click();
        QVERIFY(!w->_dmTriPeriodo());
        QCOMPARE(w->result(), int(QDialog::Rejected));
    }

    void janelaFundeb()
    {
        prepara(2024);
        std::unique_ptr<QDialog> d(criaTFrmFUNDEFperiodo(nullptr));
        auto *w = static_cast<TFrmFUNDEFperiodo *>(d.get());
        QVERIFY(w->checkEmp->isChecked());
        w->show();
        emit w->cmbTrimestre->activated(3);
        QCOMPARE(w->edtAte->displayText(), QStringLiteral("31/12/2024"));
        QVERIFY(w->checkEmp->isChecked());
        w->checkPaga->setChecked(true);
        emit w->cmbTrimestre->activated(0);
        QVERIFY(w->checkPaga->isChecked());
        w->BtnImprimir->click();
        QCOMPARE(m_docs.size(), std::size_t(1));
        QCOMPARE(textos(m_docs.front()).at(QStringLiteral("ppLabel27")).front(), QStringLiteral("PAGA"));
        w->reject();
        QVERIFY(!w->_dmFundefPeriodo());
    }

    void janelaTransferencias()
    {
        prepara(2024);
        std::unique_ptr<QDialog> d(criaTFRMTRANS(nullptr));
        auto *w = static_cast<TFRMTRANS *>(d.get());
        w->show();
        QTest::keyClicks(w->Data2, QStringLiteral("31012024"));
        w->BtnImprimir->click();
        QCOMPARE(m_docs.size(), std::size_t(1));
        const Textos t = textos(m_docs.front());
        QCOMPARE(t.at(QStringLiteral("titulo")).front(), QStringLiteral("TRANSFERENCIAS EFETUADAS NO PERIODO DE   /  /     ATÉ 31/01/2024"));
        QCOMPARE(t.at(QStringLiteral("saldoTotal")).front(), QStringLiteral("30,00"));
    }

    // ------------------------------------------------ base data module

    void trataErro()
    {
        TdmBase b;
        b.Tratar_Erro_Base(QStringLiteral("  "));
        QVERIFY(b.MsgErro.isEmpty());
        b.Tratar_Erro_Base(QStringLiteral("Operation aborted"));
        b.Tratar_Erro_Base(QStringLiteral("Falhou"));
        b.Tratar_Erro_Base(QStringLiteral("Falhou"));
        QCOMPARE(b.MsgErro, QStringLiteral("Operação Cancelada\r\rFalhou"));
        QCOMPARE(TdmBase::FormataComMascara(QStringLiteral("0.00"), QVariant()), QStringLiteral("0,00"));
        QCOMPARE(TdmBase::FormataComMascara(QStringLiteral("0.00"), -1234.5), QStringLiteral("-1.234,50"));
    }

    // An unknown generator raises instead of handing out a made-up key.
    void geradorDesconhecido()
    {
        prepara(2024);
        TdmBase b;
        QVERIFY_THROWS_EXCEPTION(std::exception, b.Gerar_PGE(QStringLiteral("NAO_EXISTE'")));
    }

    // A save the database refuses reports failure and writes nothing; a
    // save without changes commits and returns the packet.
    void salvar()
    {
        prepara(2024);
        dm->Conexao.execute(QStringLiteral("RECREATE TABLE T_SALVA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(10) NOT NULL)"));
        dm->Conexao.execute(QStringLiteral("INSERT INTO T_SALVA VALUES (1, 'um')"));
        TdmBase b;
        ClientDataSet ds;
        b.registraDataSet(QStringLiteral("cdsSalva"), ds, QStringLiteral("T_SALVA"), {QStringLiteral("ID")});
        ClientDataSet origem;
        origem.loadFromQuery(dm->Conexao, QStringLiteral("SELECT * FROM T_SALVA"));
        QByteArray resultado;
        QVERIFY(b._Salvar(QStringLiteral("cdsSalva"), DataPacket::write(origem), resultado));
        QVERIFY(!resultado.isEmpty());
        origem.edit();
        origem.setValue(QStringLiteral("NOME"), QStringLiteral("dois"));
        origem.post();
        origem.append();
        origem.setValue(QStringLiteral("ID"), 2); // NOME null: refused
        origem.post();
        QVERIFY(!b._Salvar(QStringLiteral("cdsSalva"), DataPacket::write(origem), resultado));
        QVERIFY(!b.MsgErro.isEmpty());
        QVERIFY(resultado.isEmpty());
        const FbResult r = dm->Conexao.select(QStringLiteral("SELECT ID, NOME FROM T_SALVA"));
        QCOMPARE(r.rows.size(), std::size_t(1));
        QCOMPARE(r.rows[0][1].toString(), QStringLiteral("um"));
    }
};

QTEST_MAIN(TestStatements)
#include "test_statements.moc"
