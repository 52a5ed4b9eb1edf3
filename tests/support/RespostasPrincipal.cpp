#include "tests/support/RespostasPrincipal.h"

#include <QTest>

namespace RespostasPrincipal {

namespace {

const QString sp = QStringLiteral("main-statement-2018");
const QString am = QStringLiteral("main-statement-2018-am");
const QString art212 = QStringLiteral("Modelos KORV/Artigo 212 Const. Federal");
const QString art256 = QStringLiteral("Modelos KORV/Artigo 256 Const. Estadual");
const QString tcePi = QStringLiteral("TCE-PI/Demonstrativo Artigo 212 Constituição Federal");
const QString trimestre2 = QStringLiteral("cbMesRef=2 - Abril - Maio - Junho");

// The revenue part of the second quarter, the same in every SP case.
//   Cards of the share (T): IPTU 1.000 before the period and 2.000 in it;
//   ITBI 400 (on the first day); FPM twice 800 (two cards, same code and
//   amounts: two rows); T = 1.000 / 4.000 / 5.000. Fully tied (R):
//   Salário-Educação 500 before, 300 in the period: R = 500 / 300 / 800.
//   The card after the period, the extra-budgetary one and the one of no
//   family are out.
const QStringList receitaSP{
    "ppN7_rec=1118.01.1.1;1118.01.4.1;1718.01.2.1;1718.01.2.1;1728.01.1.1",
    "ppANTERIOR_rec=1.000,00;0,00;0,00;0,00;500,00",
    "ppMES_rec=2.000,00;400,00;800,00;800,00;300,00",
    "ppATUAL_rec=3.000,00;400,00;800,00;800,00;800,00",
    "ppNOME4_rec=IMPOSTOS SOBRE A PROPRIEDADE;TRANSFERENCIAS DA UNIAO;SUB-TOTAL;APLICAÇÕES OBRIGATÓRIAS - 25%;"
    "CONTRIBUICOES SOCIAIS;APLICAÇÕES OBRIGATÓRIAS - 100%",
    "ppSomaN4_rec_1=1.000,00;0,00;1.000,00;250,00;500,00;500,00",
    "ppSomaN4_rec_2=2.400,00;1.600,00;4.000,00;1.000,00;300,00;300,00",
    "ppSomaN4_rec_3=3.400,00;1.600,00;5.000,00;1.250,00;800,00;800,00",
    "ppTITULO=DEMONSTRATIVO TRIMESTRAL DA EDUCAÇÃO - EXERCICIO DE 2018",
    "ppPERIODO=PERÍODO DE 01/04/2018 A 30/06/2018",
    "nomedata=São Lázaro do Ipê Roxo, 30 de junho de 2018",
    "recursosant=-500,00", "recursostri=-300,00", "recursostotal=-800,00",
};

QStringList mais(QStringList a, const QStringList &b)
{
    a += b;
    return a;
}

} // namespace

QList<Caso> casos()
{
    const QStringList semPI{"ppRES01", "ppRES02", "ppRES05", "ppRES06", "ppVariable10"};
    return {
        // Liquidated, summarised by program (the default): expense by
        // program EF 1.000/1.200/2.200 (allocation 1) and 0 (allocation 4,
        // liquidated after the period), FM 0/1.500/1.500, EI 500 (100 of
        // 2017 + 400)/600/1.100; deductions ×−1 200/400/600 and 0/160/160;
        // the transfers to the fund in the period 120 + 30 (on the last
        // day) in the total only. D = 1.700 / 3.860 / 5.710;
        // A = D − R = 1.200 / 3.560 / 4.910; X = A × 100 / T.
        {"M1 Relatorio, liquidado", sp, art212,
         {trimestre2, "RzRadioGroup=Liquidado", "rzProcessado=Todos"},
         mais(receitaSP,
              {"tit=Artigo 212 - CONSTITUIÇÃO FEDERAL DE 05/10/1988", "tit2=Artigo 212 - CONSTITUIÇÃO FEDERAL DE 05/10/1988",
               "caption25= Aplicações Obrigatórias - 25% (Art 212)..", "ppCOLUNA=LIQUIDADO",
               "ppGRUPO=ENSINO FUNDAMENTAL;ENSINO INFANTIL",
               "ppDESCTIPO=EF - ENSINO FUNDAMENTAL;FM - FUNDEB MAGISTERIO;EI - ENSINO INFANTIL",
               "ppSomaTipo_1=1.000,00;0,00;500,00", "ppSomaTipo_2=1.200,00;1.500,00;600,00",
               "ppSomaTipo_3=2.200,00;1.500,00;1.100,00",
               "ppCFPRO=12.361.0001.2001;12.361.0003.2099;12.361.0002.2001;12.365.0001.2002;9510.01;9718.01",
               "ppSomaCfpro_2=1.200,00;0,00;1.500,00;600,00;400,00;160,00",
               "ppNOCAT=Deducao FUNDEB do IPTU;Retencao FUNDEB do FPM;Transf ao Fundo de Seguridade",
               "ppDespMES=400,00;160,00;0,00", "ppDespATUAL=600,00;160,00;150,00",
               "ppDBCalc10=1.700,00", "ppDBCalc11=3.860,00", "ppDBCalc12=5.710,00",
               "C1=1.200,00", "C2=3.560,00", "C3=4.910,00", "X1=120,00", "X2=89,00", "X3=98,20"}),
         semPI},
        // Committed, the expense in detail: allocation 4 (no action nor
        // category name) is listed and counted with its 300.
        // D = 1.700 / 4.960 / 6.810; A = 1.200 / 4.660 / 6.010.
        {"M2 Relatorio, empenhado em detalhe", sp, art256,
         {"evDataIni=01/04/2018", "evDataFim=30/06/2018", "RzRadioGroup=Empenhado", "ChResumoDesp=false"},
         mais(receitaSP,
              {"tit=Artigo 256 - CONSTITUIÇÃO ESTADUAL DE 05/10/1989", "tit2=Artigo 256 - CONSTITUIÇÃO ESTADUAL DE 05/10/1989",
               "caption25= Aplicações Obrigatórias - 25% (Art 256)..", "ppCOLUNA=EMPENHADO",
               "ppCATEC=3.1.90.11;3.3.90.39;3.1.90.11;3.3.90.30;9510.01.1.1;9718.01.2.1;",
               "ppDespANTERIOR=1.000,00;0,00;0,00;500,00;200,00;0,00;0,00",
               "ppDespMES=2.000,00;300,00;1.500,00;600,00;400,00;160,00;0,00",
               "ppDespATUAL=3.000,00;300,00;1.500,00;1.100,00;600,00;160,00;150,00",
               "ppDBCalc10=1.700,00", "ppDBCalc11=4.960,00", "ppDBCalc12=6.810,00",
               "C1=1.200,00", "C2=4.660,00", "C3=6.010,00", "X1=120,00", "X2=116,50", "X3=120,20"}),
         semPI},
        // Paid: D = 1.200 / 3.060 / 4.410; A = 700 / 2.760 / 3.610.
        {"M1 Relatorio, pago", sp, art212,
         {trimestre2, "RzRadioGroup=Pago"},
         {"ppCOLUNA=PAGO", "ppDBCalc10=1.200,00", "ppDBCalc11=3.060,00", "ppDBCalc12=4.410,00",
          "C1=700,00", "C2=2.760,00", "C3=3.610,00", "X1=70,00", "X2=69,00", "X3=72,20"},
         semPI},
        // The TCE-PI summary: tied accounts 1.200 at the end (credits 1.000
        // + 300 + 500, debits 500 + 100) and 800 at the start (the credit
        // of the first day counts); payables of earlier exercises paid with
        // an education program 700 + 200 = 900, capped at 800;
        // total = 5.710 + 1.200 + 800 − 800 − 800 = 6.110; 6.110 / 5.000.
        {"M4 Relatorio com o resumo TCE-PI", sp, tcePi,
         {trimestre2},
         {"tit=Artigo 212 - CONSTITUIÇÃO FEDERAL DE 05/10/1988", "ppCOLUNA=LIQUIDADO", "ppVariable10=5.000,00",
          "ppDBCalc15=5.710,00", "ppRES01=1.200,00", "ppRES02=800,00", "ppRES03=800,00", "ppRES04=800,00",
          "ppRES05=6.110,00", "ppRES06=122,20 %"},
         {}},
        // Processed payables only: 700 (below the cap); total 6.010.
        {"M4 Relatorio, restos processados", sp, tcePi,
         {trimestre2, "rzProcessado=Processados"},
         {"ppRES02=700,00", "ppRES05=6.010,00", "ppRES06=120,20 %"},
         {}},
        // Amazonas: the revenue without the fully tied cards, the expense of
        // source 10 only (allocation 2, source 20, out; deductions and the
        // transfer whole): D = 1.700 / 2.360 / 4.210; X = D × 100 / T.
        {"M1 Relatorioam, liquidado", am, art212,
         {trimestre2},
         {"ppTITULO1=DEMONSTRATIVO TRIMESTRAL DA EDUCAÇÃO - EXERCICIO DE 2018",
          "ppLabelArt256=ARTIGO 256 - CONSTITUIÇÃO ESTADUAL DE 05/10/1989",
          "ppPERIODO1=PERÍODO DE 01/04/2018 A 30/06/2018", "ppCOLUNAAM=LIQUIDADO",
          "ppN7_am=1118.01.1.1;1118.01.4.1;1718.01.2.1;1718.01.2.1",
          "ppNOME4_am=IMPOSTOS SOBRE A PROPRIEDADE;TRANSFERENCIAS DA UNIAO;SUB-TOTAL;APLICAÇÕES OBRIGATÓRIAS - 25%",
          "ppSomaTipo_amdesp_2=1.200,00;600,00",
          "ppDBCalc13=1.700,00", "ppDBCalc14=2.360,00", "ppDBCalc16=4.210,00",
          "X11=170,0000", "X22=59,0000", "X33=84,2000",
          "nomedata1=São Lázaro do Ipê Roxo, 30 de junho de 2018", "nomedata3=São Lázaro do Ipê Roxo, 30 de junho de 2018",
          "cargo10=PREFEITA MUNICIPAL", "nome10=Aurélia Batistão Quintanilha", "cargo30=TESOUREIRA",
          "cargo60=TESOUREIRA", "linha10=______________________________", "linha20=______________________________"},
         {"ppRES01", "ppDBCalc10", "X1", "linha30", "linha60", "ppN7_rec"}},
        // The first quarter: no revenue before 1 January (T of the first
        // column 0), expense before it 100 (2017): X11 prints 0. D = 100 /
        // 1.000 + 400 + 200 = 1.600 / 1.000 + 500 + 200 + the March
        // transfer 500 = 2.200; T = 0 / 1.000 / 1.000.
        {"M1 Relatorioam, primeiro trimestre", am, art212,
         {"cbMesRef=1 - Janeiro - Fevereiro - Março"},
         {"ppPERIODO1=PERÍODO DE 01/01/2018 A 31/03/2018", "ppDBCalc13=100,00", "ppDBCalc14=1.600,00",
          "ppDBCalc16=2.200,00", "X11=0,0000", "X22=160,0000", "X33=220,0000"},
         {}},
    };
}

void linhas()
{
    QTest::addColumn<QString>("exercicio");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("valores");
    QTest::addColumn<QStringList>("esperados");
    QTest::addColumn<QStringList>("ausentes");
    for (const Caso &c : casos())
        QTest::newRow(c.nome) << c.exercicio << c.menu << c.valores << c.esperados << c.ausentes;
}

} // namespace RespostasPrincipal
