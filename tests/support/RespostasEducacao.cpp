#include "tests/support/RespostasEducacao.h"

#include "framework/firebird/DbValue.h"
#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbStatement.h"

#include <QTest>
#include <vector>

namespace RespostasEducacao {

Textos textos(const QString &dump)
{
    Textos t;
    for (const QString &linha : dump.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList p = linha.split(QLatin1Char('|'));
        t[p.value(2)] << p.mid(3).join(QLatin1Char('|'));
    }
    return t;
}

void confere(const Textos &t, const QStringList &esperados)
{
    for (const QString &e : esperados) {
        const QString nome = e.section(QLatin1Char('='), 0, 0);
        const QStringList valores = e.section(QLatin1Char('='), 1).split(QLatin1Char(';'));
        const auto it = t.find(nome);
        QVERIFY2(it != t.end(), qPrintable(QStringLiteral("nada impresso em ") + nome));
        QCOMPARE(it->second, valores);
    }
}

QStringList linhasDaConsulta(FbConnection &conexao, const QString &sql, const std::map<QString, DbValue> &params)
{
    QStringList r;
    for (const auto &linha : conexao.select(sql, params).rows) {
        QStringList v;
        for (const DbValue &x : linha)
            v << (x.isNull() ? QStringLiteral("<null>") : x.toString());
        r << v.join(QLatin1Char('|'));
    }
    return r;
}

void ajustaExercicio(FbConnection &conexao, int ano, const QString &est, const QString &rd)
{
    conexao.execute(QStringLiteral("UPDATE CADCLI SET MEXER = ?, EST = ?"), std::vector<DbValue>{QString::number(ano), est});
    conexao.execute(QStringLiteral("DELETE FROM PARAMEDU"));
    if (rd != semLinha)
        conexao.execute(QStringLiteral("INSERT INTO PARAMEDU (RD) VALUES (?)"),
                        std::vector<DbValue>{rd.isNull() ? DbValue() : DbValue(rd)});
}

QList<Caso> natureza()
{
    return {
        // Up to 2018, committed: by DESDIS.TIPO; E3 (reserve) and E5 (its
        // annulment) out, E4 (no kind) in; E12 (account 3211) out; V counts
        // (no budget filter); the empty and null incisos are never listed.
        {"ate 2018, empenhada", 2018, "EMPENHADA", "SP", {
            "pptipo=EMPENHADA",
            "Anterior=1.120,00;;;;", "FUNDEF=3.100,00;600,00;;700,00;111,00", "ED841=;400,00;;;", "ED842=;;600,00;;",
            "total=3.100,00;1.000,00;600,00;700,00;111,00",
            "soma_Anterior=1.120,00", "soma_FUNDEF=4.511,00", "soma_ED841=400,00", "soma_ED842=600,00", "soma_total=5.511,00",
            "fundefporcento=81,85", "perc_ED841=7,26", "perc_ED842=10,89", "perc_total=100,00"}},
        // Liquidated: the clause is emptied, the reserve's liquidation counts.
        {"ate 2018, liquidada", 2018, "LIQUIDADA", "SP", {
            "pptipo=LIQUIDADA",
            "Anterior=1.000,00;;;;", "FUNDEF=2.800,00;;;;", "ED841=;400,00;;;",
            "total=2.800,00;400,00;0,00;0,00;0,00", "soma_total=3.200,00",
            "fundefporcento=87,50", "perc_ED841=12,50", "perc_ED842=0,00"}},
        // 2019: FUNDEB '_.112%'..'_.117%', own '_.111%' / '_.001%'+ED.
        {"2019, empenhada", 2019, "EMPENHADA", "SP", {
            "pptipo2=EMPENHADA",
            "anterior_apos=1.000,00;0,00;0,00;0,00", "fundeb_Creche_apos=300,00;0,00;0,00;0,00",
            "fundeb_PreEscola_apos=0,00;0,00;0,00;0,00", "fundeb_EF_apos=2.000,00;0,00;0,00;111,00",
            "proprios_PreEscola_apos=0,00;400,00;0,00;0,00", "proprios_EF_apos=0,00;0,00;250,00;0,00",
            "total_apos=2.300,00;400,00;250,00;111,00",
            "soma_anterior_apos=1.000,00", "soma_fundeb_EF_apos=2.111,00", "soma_total_apos=3.061,00",
            "perc_fundeb_Creche=9,80", "perc_fundeb_PreEscola=0,00", "perc_fundeb_EF=68,96",
            "perc_proprios_Creche=0,00", "perc_proprios_PreEscola=13,07", "perc_proprios_EF=8,17"}},
        {"2020, liquidada", 2020, "LIQUIDADA", "SP", {
            "anterior_apos=1.000,00;0,00", "fundeb_Creche_apos=500,00;0,00", "fundeb_EF_apos=1.500,00;0,00",
            "proprios_PreEscola_apos=0,00;400,00", "soma_total_apos=2.400,00",
            "perc_fundeb_Creche=20,83", "perc_fundeb_EF=62,50", "perc_proprios_PreEscola=16,67"}},
        // 2021 adds '_.129%': allocation 8 (inciso IV).
        {"2021, empenhada", 2021, "EMPENHADA", "SP", {
            "fundeb_EF_apos=2.000,00;0,00;0,00;700,00;111,00", "total_apos=2.300,00;400,00;250,00;700,00;111,00",
            "soma_fundeb_EF_apos=2.811,00", "soma_total_apos=3.761,00",
            "perc_fundeb_Creche=7,98", "perc_fundeb_EF=74,74", "perc_proprios_PreEscola=10,64", "perc_proprios_EF=6,65"}},
        // From 2022: '_.540'..'_.542' exactly, 1070 FUNDEB, '0' second group;
        // allocation 7 (complement NULL) is in no column.
        {"2023, empenhada", 2023, "EMPENHADA", "SP", {
            "anterior_apos=120,00;0,00", "fundeb_EF_apos=800,00;0,00", "proprios_Creche_apos=0,00;600,00",
            "total_apos=800,00;600,00", "soma_total_apos=1.400,00",
            "perc_fundeb_EF=57,14", "perc_proprios_Creche=42,86", "perc_proprios_EF=0,00"}},
        {"2022, liquidada", 2022, "LIQUIDADA", "SP", {
            "fundeb_EF_apos=800,00", "total_apos=800,00", "perc_fundeb_EF=100,00", "perc_proprios_Creche=0,00"}},
    };
}

QList<Caso> fundeb()
{
    return {
        // Up to 2018: receipts of TIPO 'FU' (the extra-budgetary one out),
        // I = 15.000,00; minimum 60 %; social security from payments of
        // allocations 3236 (90,00), whatever the stage.
        {"ate 2018, empenhada", 2018, "EMPENHADA", "SP", {
            "PPTIPO=EMPENHADA", "srReceita_receita=5.000,00;10.000,00", "TotalReceita=15.000,00",
            "srPagamento_VADEM=4.721,00;90,00", "TransfFM=90,00", "TotalDespesaFMGeral=4.901,00", "percent1=32,673",
            "Diferenca=-4.099,00", "srOutras_VADEM=900,00", "TransfFO=0,00", "TotalDespesaFOGeral=900,00",
            "percent2=6,00", "totalGeral=5.801,00", "percent3=38,67"}},
        {"ate 2018, liquidada", 2018, "LIQUIDADA", "SP", {
            "PPTIPO=LIQUIDADA", "srPagamento_VADEM=2.300,00", "TotalDespesaFMGeral=2.390,00", "percent1=15,933",
            "Diferenca=-6.610,00", "srOutras_VADEM=500,00", "TotalDespesaFOGeral=500,00", "percent2=3,333",
            "totalGeral=2.890,00", "percent3=19,263"}},
        {"ate 2018, paga", 2018, "PAGA", "SP", {
            "PPTIPO=PAGA", "srPagamento_VADEM=3.000,00;90,00", "TotalDespesaFMGeral=3.180,00", "percent1=21,20",
            "Diferenca=-5.820,00", "TotalDespesaFOGeral=1.100,00", "percent2=7,333", "totalGeral=4.280,00",
            "percent3=28,533"}},
        // 2019-2020: receipts by the 2018 chart and FUNDEB sources,
        // I = 10.100,00; minimum 70 %.
        {"2019, empenhada", 2019, "EMPENHADA", "SP", {
            "ppLabel27=EMPENHADA", "TotalReceita=10.100,00", "ppDBCalc2=3.221,00", "ppVariable2=31,89",
            "ppVariable3=-3.849,00", "ppDBCalc3=300,00", "ppVariable5=2,97", "ppVariable6=3.521,00", "ppVariable7=34,86"}},
        // Paid: the reserve is left out of the pay block only; here it is
        // in the other block (500,00).
        {"2019, paga", 2019, "PAGA", "SP", {
            "ppDBCalc2=1.500,00", "ppVariable2=14,85", "ppVariable3=-5.570,00", "ppDBCalc3=500,00",
            "ppVariable5=4,95", "ppVariable6=2.000,00", "ppVariable7=19,801"}},
        {"2020, liquidada", 2020, "LIQUIDADA", "SP", {
            "ppDBCalc2=1.500,00", "ppVariable2=14,85", "ppDBCalc3=500,00", "ppVariable5=4,95", "ppVariable7=19,801"}},
        // 2021: source 129.0060 counts in the pay block only.
        {"2021, empenhada", 2021, "EMPENHADA", "SP", {
            "ppLei_apos=Lei 14.113/2020 - Art. 26", "TotalReceita=10.100,00", "ppDBCalc2=3.921,00",
            "ppVariable2=38,82", "ppVariable3=-3.149,00", "ppDBCalc3=300,00", "ppVariable6=4.221,00", "ppVariable7=41,79"}},
        // From 2022: the 2022 chart (I = 5.500,00); complement '1070' pay,
        // NULL or '0' other (allocation 7, complement NULL, counts).
        {"2023, empenhada", 2023, "EMPENHADA", "SP", {
            "TotalReceita=5.500,00", "ppDBCalc2=800,00", "ppVariable2=14,55", "ppVariable3=-3.050,00",
            "ppDBCalc3=950,00", "ppVariable5=17,27", "ppVariable6=1.750,00", "ppVariable7=31,823"}},
        {"2023, paga", 2023, "PAGA", "SP", {
            "ppDBCalc2=800,00", "ppDBCalc3=600,00", "ppVariable5=10,91", "ppVariable6=1.400,00", "ppVariable7=25,459"}},
        {"2022, liquidada", 2022, "LIQUIDADA", "SP", {
            "TotalReceita=5.500,00", "ppDBCalc2=800,00", "ppVariable2=14,55", "ppDBCalc3=0,00", "ppVariable5=0,00",
            "ppVariable6=800,00", "ppVariable7=14,55"}},
        // An RS entity keeps the 2018 chart's receipts in 2022: I = 10.200,00.
        {"2022 RS, empenhada", 2022, "EMPENHADA", "RS", {
            "TotalReceita=10.200,00", "ppVariable2=7,84", "ppVariable3=-6.340,00", "ppVariable5=9,31", "ppVariable7=17,154"}},
        {"2023 RS, empenhada", 2023, "EMPENHADA", "RS", {"TotalReceita=5.500,00"}},
    };
}

QList<Caso> tceam()
{
    // From 2019 the revenue is cards 1, 2 and 4 (anterior, período):
    // 1000 + 4000, 2000 + 6000, 0 + 800 -> período 10,800.00, total
    // 13,800.00; 25 %: 2,700.00 and 3,450.00; complement cards 7 and 8
    // (card 9's yields are of an own source): 1,500 + 40 and 2,200 + 40;
    // deductions cards 10 and 11: -1,200 - 400 and -1,500 - 400. To be
    // applied: 2,700 + 1,540 - 1,600 = 2,640.00 and 3,450 + 2,240 - 1,900 =
    // 3,790.00. Expenses of function 12, source 10: allocations 1 to 4.
    const QStringList receita2019{
        "ppDBTextNOME4=IMPOSTOS SOBRE A PROPRIEDADE;ISS;COTA-PARTE FPM;SUB-TOTAL;APLICAÇÕES OBRIGATÓRIAS - 25%;"
        "Complementação da Receita do FUNDEB: ;Dedução da Receita do FUNDEB: ",
        "ppDBCalcN4Mes=4.000,00;800,00;6.000,00;10.800,00;2.700,00;1.540,00;-1.600,00",
        "ppDBCalcN4Total=5.000,00;800,00;8.000,00;13.800,00;3.450,00;2.240,00;-1.900,00",
        "ppDBTextN5=1118.01.1;1118.02.3;1718.01.2",
        "vRecMes=2.640,00", "vRecTotal=3.790,00",
        "ppDBTextSUBFUNCAO=122;361;365",
        "ppDBTextCFPRO=12.122.0003.2004;12.361.0001.2001;12.361.0001.2003;12.365.0002.2002",
        "ppDBTextFICHA=4;1;1;3;2", "ppDBTextFUNCAO=12",
        "GRAFICO.Minimo=25,00", "GRAFICO2.Minimo=25,00", "GRAFICO.titulo=% Período", "GRAFICO2.titulo=% Total",
        "GRAFICO.eixo=Valor em %", "GRAFICO.legenda=Atingido;Minimo"};
    auto com = [](QStringList base, const QStringList &mais) { return base + mais; };
    return {
        // Up to 2018: revenue cards 3, 1, 2 and 7 (families and source 10,
        // neither '9510' nor '1724'): período 500 + 4,000 + 6,000 + 1,500 =
        // 12,000.00, total 500 + 5,000 + 8,000 + 2,200 = 15,700.00; 25 %:
        // 3,000.00 and 3,925.00; complement card 6 ('1724'): 300.00;
        // deduction card 10 ('9510', source 10): -1,200.00 and -1,500.00.
        // To be applied: 2,100.00 and 2,725.00. Expenses: allocations 1, 2,
        // 3 and 6 (EF, EI, FM, FO with source 10); committed: 6 (400 before
        // the period, 700 in it), 1 (1,000 before, 3,000 + 500 in it; 500
        // without a kind), 3 (2,500), 2 (800 reserve - 200 annulment; 5,000
        // after the period): período 7,300.00, total 8,700.00. Percentages:
        // 7,300 / 2,100 x 100 x 0.25 = 86.904..., 8,700 / 2,725 x 25 =
        // 79.816...; the charts' scales 0 to 100.
        {"2018, empenhado, máscaras anteriores", 2018, "EMPENHADO", "AM", {
            "ppDBTextNOME4=IMPOSTOS DO PLANO ANTERIOR;IMPOSTOS SOBRE A PROPRIEDADE;COTA-PARTE FPM;FUNDEB;SUB-TOTAL;"
            "APLICAÇÕES OBRIGATÓRIAS - 25%;Complementação da Receita do FUNDEB: ;Dedução da Receita do FUNDEB: ",
            "ppDBCalcN4Mes=500,00;4.000,00;6.000,00;1.500,00;12.000,00;3.000,00;300,00;-1.200,00",
            "ppDBCalcN4Total=500,00;5.000,00;8.000,00;2.200,00;15.700,00;3.925,00;300,00;-1.500,00",
            "ppDBTextN5=1112.02.0;1118.01.1;1718.01.2;1758.01.1",
            "vRecMes=2.100,00", "vRecTotal=2.725,00",
            "ppLabel40=EMPENHADO", "ppCOLUNA=EMPENHADO",
            "ppDBTextSUBFUNCAO=122;361;365",
            "ppDBCalcSubfuncaoMes=700,00;6.000,00;600,00", "ppDBCalcSubfuncaoTotal=1.100,00;7.000,00;600,00",
            "ppDBCalcAplicadoMes=7.300,00", "ppDBCalcAplicadoTotal=8.700,00",
            "ppDBCalc13=7.300,00", "ppDBCalc14=8.700,00", "ppDBCalc11=7.300,00", "ppDBCalc12=8.700,00",
            "XS2=86,90", "XS3=79,82",
            "GRAFICO.Atingido=86,90", "GRAFICO.Minimo=25,00", "GRAFICO2.Atingido=79,82", "GRAFICO2.Minimo=25,00",
            "GRAFICO.escala=0;20;40;60;80;100", "GRAFICO2.escala=0;20;40;60;80;100",
            "ppDBTextFUNCAO=04;12",
            "ppDBTextCFPRO=04.122.0004.2005;12.361.0001.2001;12.361.0001.2003;12.365.0002.2002",
            "ppDBTextFICHA=6;1;1;3;2",
            "ppDBTextMESLista=700,00;3.000,00;500,00;2.500,00;600,00",
            "ppDBTextATUALLista=1.100,00;4.000,00;500,00;2.500,00;600,00",
            "ppDBCalcCFPROMes=700,00;3.500,00;2.500,00;600,00"}},
        // 2021, committed: 4 (600), 1 (1,000 before, 3,500 in the period),
        // 3 (2,500), 2 (600): período 7,200.00, total 8,200.00;
        // 7,200 / 2,640 x 25 = 68.18..., 8,200 / 3,790 x 25 = 54.089...
        {"2021, empenhado", 2021, "EMPENHADO", "AM", com(receita2019, {
            "ppLabel40=EMPENHADO", "ppCOLUNA=EMPENHADO",
            "ppDBCalcSubfuncaoMes=600,00;6.000,00;600,00", "ppDBCalcSubfuncaoTotal=600,00;7.000,00;600,00",
            "ppDBCalc13=7.200,00", "ppDBCalc14=8.200,00", "ppDBCalc11=7.200,00", "ppDBCalc12=8.200,00",
            "XS2=68,18", "XS3=54,09", "GRAFICO.Atingido=68,18", "GRAFICO2.Atingido=54,09",
            "GRAFICO.escala=0;20;40;60;80", "GRAFICO2.escala=0;20;40;60",
            "ppDBTextMESLista=600,00;3.000,00;500,00;2.500,00;600,00"})},
        // 2021, liquidated: 1 (1,000 before, 2,000 in the period), 3
        // (2,500): período 4,500.00, total 5,500.00; 4,500 / 2,640 x 25 =
        // 42.61..., 5,500 / 3,790 x 25 = 36.279...
        {"2021, liquidado", 2021, "LIQUIDADO", "AM", com(receita2019, {
            "ppLabel40=LIQUIDADO", "ppCOLUNA=LIQUIDADO",
            "ppDBCalcSubfuncaoMes=0,00;4.500,00;0,00", "ppDBCalcSubfuncaoTotal=0,00;5.500,00;0,00",
            "ppDBCalc13=4.500,00", "ppDBCalc14=5.500,00", "ppDBCalc11=4.500,00", "ppDBCalc12=5.500,00",
            "XS2=42,61", "XS3=36,28", "GRAFICO.Atingido=42,61", "GRAFICO2.Atingido=36,28",
            "GRAFICO.escala=0;10;20;30;40;50", "GRAFICO2.escala=0;10;20;30;40"})},
        // 2023 (the chart of 2022, no masks of its own: the report says so),
        // paid: 1 (1,000 before, 1,500 in the period; 3's payment is after
        // it): período 1,500.00, total 2,500.00; 1,500 / 2,640 x 25 =
        // 14.204..., 2,500 / 3,790 x 25 = 16.490...
        {"2023, pago", 2023, "PAGO", "AM", com(receita2019, {
            "ppAviso2022=Atenção: sem layout para o plano de receitas a partir de 2022: as receitas do exercício podem não constar.",
            "ppLabel40=PAGO", "ppCOLUNA=PAGO",
            "ppDBCalcSubfuncaoMes=0,00;1.500,00;0,00", "ppDBCalcSubfuncaoTotal=0,00;2.500,00;0,00",
            "ppDBCalc13=1.500,00", "ppDBCalc14=2.500,00", "ppDBCalc11=1.500,00", "ppDBCalc12=2.500,00",
            "XS2=14,20", "XS3=16,49", "GRAFICO.Atingido=14,20", "GRAFICO2.Atingido=16,49",
            "GRAFICO.escala=0;10;20;30", "GRAFICO2.escala=0;10;20;30"})},
    };
}

QList<CasoListagem> listagem()
{
    return {
        // Account MOV1 (not 'ED') and transfer 5 (family 'FM') are never
        // listed; movement 7 (25/02) belongs to transfer 1 (05/03) and is
        // grouped by its own date.
        {"sem limites", QDate(), QDate(), {
            "NTRANSF=2;3;1;1;4",
            "ppLabelTextoDec=TOTAL DO 1º DECENDIO NO MÊS 1;TOTAL DO 2º DECENDIO NO MÊS 2;TOTAL DO 3º DECENDIO NO MÊS 2;TOTAL DO 2º DECENDIO NO MÊS 5",
            "saldoDec=30,00;-30,00;100,00;,50", "ppLabelTextoMes=TOTAL NO MÊS 1;TOTAL NO MÊS 2;TOTAL NO MÊS 5",
            "saldoMes=30,00;70,00;,50", "somaDEBITTotal=50,00", "somaCREDITotal=150,50", "saldoTotal=100,50"}},
        {"só a data inicial", QDate(2024, 3, 1), QDate(), {
            "NTRANSF=1;1;4", "saldoTotal=70,50"}},
        {"só a data final", QDate(), QDate(2024, 1, 31), {
            "NTRANSF=2;3", "saldoTotal=30,00"}},
    };
}

void linhas(const QList<Caso> &casos)
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("estagio");
    QTest::addColumn<QString>("est");
    QTest::addColumn<QStringList>("esperados");
    for (const Caso &c : casos)
        QTest::newRow(c.nome) << c.ano << c.estagio << c.est << c.esperados;
}

void linhas(const QList<CasoListagem> &casos)
{
    QTest::addColumn<QDate>("de");
    QTest::addColumn<QDate>("ate");
    QTest::addColumn<QStringList>("esperados");
    for (const CasoListagem &c : casos)
        QTest::newRow(c.nome) << c.de << c.ate << c.esperados;
}

} // namespace RespostasEducacao
