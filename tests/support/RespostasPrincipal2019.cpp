#include "tests/support/RespostasPrincipal2019.h"

#include <QTest>

namespace RespostasPrincipal2019 {

namespace {

const QString art212 = QStringLiteral("Modelos KORV/Artigo 212 Const. Federal");
const QString tcePi = QStringLiteral("TCE-PI/Demonstrativo Artigo 212 Constituição Federal");
const QString trimestre2 = QStringLiteral("cbMesRef=2 - Abril - Maio - Junho");

// The lines of the table: FILTRO "NDA" (titles and spacers) and the six
// section titles that print their amounts.
const int titulos[] = {0, 24, 25, 40, 41, 42, 43, 58, 59, 70, 71, 82, 88, 89, 95, 96};
const int secoes[] = {0, 25, 43, 59, 71, 82};

bool contem(const int *de, const int *ate, int id)
{
    return std::find(de, ate, id) != ate;
}

} // namespace

// Second quarter of 2019, minimum share 25 %.
// Revenue (VALOR; revenue less deductions, or the deductions alone):
//   1.1.1 (ID 3): IPTU 10.000 in April (the 2.000 of March is out) less the
//     restitution 300 = 9.700. The FUNDEB retention of 1.000 on the same
//     card sits under a deduction row of code 95 and is not a restitution:
//     tied to its own code it stays out (counted under both rows it would
//     give 10.000 − 1.300 = 8.700).
//   1.1.2 (ID 4): the fines 500, no deduction.
//   2.1.1 (ID 14): FPM 20.000 (its retention has code 95: out).
//   2.2 (ID 17): ICMS 30.000 (its retention has code 97: out).
//   4 (ID 26): 100; 5.1 (ID 28): 3.000; 11.1 (ID 52): 12.000.
//   10.1 (ID 45): no revenue, the FPM's retention 4.000; 10.2 (ID 46): the
//     ICMS's 6.000.
// Expense of the period by stage (committed / liquidated / paid):
//   card 101: 8.000 / 7.000 / 6.000 -> 13.2 (ID 62) and 18.1 (ID 80)
//   card 102: 3.000 / 2.500 / 2.000 -> 14.1 (ID 64) and 17.2.1 (ID 77)
//   card 103: 5.000 / 5.000 / 4.000 -> 18.2 (ID 81)
//   card 104: 700 / 700 / 0 -> 19 (ID 83)
//   card 105: 250 / 250 / 250 -> 26 (ID 97)
//   card 106: 400 / 300 / 0 -> 27 (ID 98)
//   cards 107 and 108 (payables of 2018, same selection as 101): paid 600
//     and 200 in the period -> 13.2 and 18.1 when paid.
//   The commitment of July is out at every stage.
std::map<int, QString> consultadas(int estagio)
{
    std::map<int, QString> v{{3, "9700.00"}, {4, "500.00"}, {14, "20000.00"}, {17, "30000.00"}, {26, "100.00"},
                             {28, "3000.00"}, {45, "4000.00"}, {46, "6000.00"}, {52, "12000.00"}, {97, "250.00"}};
    const char *const fundeb60[] = {"8000.00", "7000.00", "6800.00"};   // 6.000 + 600 + 200
    const char *const fundeb40[] = {"3000.00", "2500.00", "2000.00"};
    const char *const impostos[] = {"5000.00", "5000.00", "4000.00"};
    const char *const medio[] = {"700.00", "700.00", "0.00"};
    const char *const salario[] = {"400.00", "300.00", "0.00"};
    v[62] = v[80] = QLatin1String(fundeb60[estagio]);
    v[64] = v[77] = QLatin1String(fundeb40[estagio]);
    v[81] = QLatin1String(impostos[estagio]);
    v[83] = QLatin1String(medio[estagio]);
    v[98] = QLatin1String(salario[estagio]);
    return v;
}

// The evaluation, liquidated (committed in brackets where it differs):
//   1.1 = 9.700 + 500 = 10.200; 1 = 10.200; 2.1 = 20.000; 2 = 20.000 +
//   30.000 = 50.000; 3 = 60.200. 5 = 3.000; 9 = 100 + 3.000 = 3.100.
//   10 = 4.000 + 6.000 = 10.000; 11 = 12.000; 12 = 12.000 − 10.000 = 2.000
//   > 0, so 12.1 = 2.000 and 12.2 = 0.
//   13 = 7.000 [8.000]; 14 = 2.500 [3.000]; 15 = 9.500 [11.000];
//   16.1 = 7.000 / 12.000 × 100 = 58,33 [66,67]; 16.2 = 2.500 / 12.000 × 100
//   = 20,83 [25,00]; 16 = 79,17 [91,67].
//   17.2 = 2.500 [3.000]; 17 = 2.500 [3.000]; 18 = 7.000 + 5.000 = 12.000
//   [13.000]; 23 = 17 + 18 + 19 = 2.500 + 12.000 + 700 = 15.200 [16.700].
//   24 = 2.000; 26 (ID 92) = 24 + 25 (ID 91, 0) = 2.000; 27 (ID 93) = 17 +
//   18 − 26 = 12.500 [14.000]; ID 94 = 12.500 / 60.200 × 100 = 20,76
//   [23,26]; 30 = ID 97 + ID 98 = 250 + 300 = 550 [650]; 31 = 23 + 30 =
//   15.750 [17.350].
// Paid: 13 = 6.800; 14 = 2.000; 15 = 8.800; 16.1 = 56,67; 16.2 = 16,67;
//   16 = 73,33; 17.2 = 17 = 2.000; 18 = 6.800 + 4.000 = 10.800; 23 =
//   12.800; ID 93 = 2.000 + 10.800 − 2.000 = 10.800; ID 94 = 17,94; 30 =
//   250; 31 = 13.050.
std::map<int, QString> valores(int estagio)
{
    std::map<int, QString> v{{1, "10.200,00"}, {2, "10.200,00"}, {3, "9.700,00"}, {4, "500,00"}, {12, "50.000,00"},
                             {13, "20.000,00"}, {14, "20.000,00"}, {17, "30.000,00"}, {23, "60.200,00"}, {26, "100,00"},
                             {27, "3.000,00"}, {28, "3.000,00"}, {39, "3.100,00"}, {44, "10.000,00"}, {45, "4.000,00"},
                             {46, "6.000,00"}, {51, "12.000,00"}, {52, "12.000,00"}, {55, "2.000,00"}, {56, "2.000,00"},
                             {90, "2.000,00"}, {92, "2.000,00"}, {97, "250,00"}};
    struct Estagio { const char *v13, *v14, *v15, *v161, *v162, *v16, *v17, *v18, *v181, *v182, *v19, *v23, *v27, *v25, *v98, *v30, *v31; };
    const Estagio e[] = {
        {"8.000,00", "3.000,00", "11.000,00", "66,67", "25,00", "91,67", "3.000,00", "13.000,00", "8.000,00", "5.000,00",
         "700,00", "16.700,00", "14.000,00", "23,26", "400,00", "650,00", "17.350,00"},
        {"7.000,00", "2.500,00", "9.500,00", "58,33", "20,83", "79,17", "2.500,00", "12.000,00", "7.000,00", "5.000,00",
         "700,00", "15.200,00", "12.500,00", "20,76", "300,00", "550,00", "15.750,00"},
        {"6.800,00", "2.000,00", "8.800,00", "56,67", "16,67", "73,33", "2.000,00", "10.800,00", "6.800,00", "4.000,00",
         "0,00", "12.800,00", "10.800,00", "17,94", "0,00", "250,00", "13.050,00"},
    };
    const Estagio &s = e[estagio];
    v[60] = v[62] = QLatin1String(s.v13);
    v[63] = v[64] = QLatin1String(s.v14);
    v[66] = QLatin1String(s.v15);
    v[67] = QLatin1String(s.v16);
    v[68] = QLatin1String(s.v161);
    v[69] = QLatin1String(s.v162);
    v[72] = v[76] = v[77] = QLatin1String(s.v17);
    v[79] = QLatin1String(s.v18);
    v[80] = QLatin1String(s.v181);
    v[81] = QLatin1String(s.v182);
    v[83] = QLatin1String(s.v19);
    v[87] = QLatin1String(s.v23);
    v[93] = QLatin1String(s.v27);
    v[94] = QLatin1String(s.v25);
    v[98] = QLatin1String(s.v98);
    v[101] = QLatin1String(s.v30);
    v[102] = QLatin1String(s.v31);
    return v;
}

// The share: × 25 / 100 on the tax revenue, the value itself on the lines
// tied to education as a whole (4, 5.1); sums add their terms' shares.
//   1.1.1 2.425; 1.1.2 125; 1.1 and 1 2.550; 2.1.1 and 2.1 5.000; 2.2
//   7.500; 2 12.500; 3 15.050; 4 100; 5.1 and 5 3.000; 9 3.100.
std::map<int, QString> percentuais()
{
    return {{1, "2.550,00"},  {2, "2.550,00"},  {3, "2.425,00"},  {4, "125,00"},     {12, "12.500,00"},
            {13, "5.000,00"}, {14, "5.000,00"}, {17, "7.500,00"}, {23, "15.050,00"}, {26, "100,00"},
            {27, "3.000,00"}, {28, "3.000,00"}, {39, "3.100,00"}};
}

QString textosValor(int estagio)
{
    const auto v = valores(estagio);
    QStringList t;
    for (int id = 0; id <= 102; ++id) {
        if (contem(std::begin(titulos), std::end(titulos), id) && !contem(std::begin(secoes), std::end(secoes), id))
            continue;
        t << (id == 0 ? QStringLiteral("Valor Arrecadado") : v.count(id) ? v.at(id) : QStringLiteral("0,00"));
    }
    return t.join(QLatin1Char(';'));
}

QString textosPercentual()
{
    const auto p = percentuais();
    QStringList t;
    for (int id = 0; id <= 40; ++id) {
        if (contem(std::begin(titulos), std::end(titulos), id) && !contem(std::begin(secoes), std::end(secoes), id))
            continue;
        t << (id == 0 ? QStringLiteral("Obrig.(25,00%)") : p.count(id) ? p.at(id) : QStringLiteral("0,00"));
    }
    return t.join(QLatin1Char(';'));
}

QList<Caso> casos()
{
    const QString sp = QStringLiteral("main-statement-2019");
    const QString am = QStringLiteral("main-statement-2019-am");
    const QStringList semResumos{"varTotalDespAM", "varPercAplicAM", "varTotalRec", "varGastosComMDE", "varPercAplic"};
    const QString semBase = QStringLiteral("Aviso|Base de dados do exercício 2018 não disponível (");
    // The TCE-PI summary: revenue 60.200 (3); expense 10 + 15 = 10.000 +
    // 9.500 = 19.500; tied accounts up to 30.06: 5.000 − 1.200 + 800 (on the
    // last day) = 4.600 (the 9.999 of July and the account of source 1.500
    // out); payables paid up to 30.06 on the statement's cards of account
    // 3211: 600 (processed) + 200 = 800; tied revenue 9 + 11 = 3.100 +
    // 12.000 = 15.100.
    const QStringList resumoPI{"varTotalRec=60.200,00", "varTotalDesp=19.500,00", "varSaldoRecVinc=4.600,00",
                               "varTotalRecVinc=15.100,00"};
    auto mais = [](QStringList a, const QStringList &b) {
        a += b;
        return a;
    };
    return {
        {"M1 SP 2019, liquidado", sp, 2019, QStringLiteral("SP"), false, art212,
         {trimestre2},
         {"ppprev=" + textosValor(1), "ppperc=" + textosPercentual(), "ppLabel19=DEMONSTRATIVO TRIMESTRAL DA EDUCAÇÃO",
          "pptit2=Artigo 212 - CONSTITUIÇÃO FEDERAL DE 05/10/1988", "ppLabel23=PERÍODO DE 01/04/2019 A 30/06/2019"},
         semResumos, {}},
        {"M1 SP 2019, empenhado", sp, 2019, QStringLiteral("SP"), false, art212,
         {trimestre2, "RzRadioGroup=Empenhado"},
         {"ppprev=" + textosValor(0), "ppperc=" + textosPercentual()}, semResumos, {}},
        {"M1 SP 2019, pago", sp, 2019, QStringLiteral("SP"), false, art212,
         {trimestre2, "RzRadioGroup=Pago"},
         {"ppprev=" + textosValor(2)}, semResumos, {}},
        // The exercise 2020 with the period of 2019 typed: the same table,
        // the same figures; an RS entity prints no summary.
        {"M1 RS 2020, período digitado", sp, 2020, QStringLiteral("RS"), false, art212,
         {"evDataIni=01/04/2019", "evDataFim=30/06/2019"},
         {"ppprev=" + textosValor(1), "ppLabel23=PERÍODO DE 01/04/2019 A 30/06/2019"}, semResumos, {}},
        // Amazonas: 10 + 15 = 19.500; 19.500 / 60.200 × 100 = 32,39202...
        {"M1 AM 2019, liquidado", am, 2019, QStringLiteral("AM"), false, art212,
         {trimestre2},
         {"ppprev=" + textosValor(1), "varTotalDespAM=19.500,00", "varPercAplicAM=32,3920"},
         {"varTotalRec", "varGastosComMDE"}, {}},
        // No database of 2018: its balance counts 0 and the user is told;
        // the payables 800 are capped at that 0. 19.500 + 4.600 + 0 − 0 −
        // 15.100 = 9.000; 9.000 / 60.200 × 100 = 14,95.
        {"M4 SP 2019 sem a base de 2018", sp, 2019, QStringLiteral("SP"), false, tcePi,
         {trimestre2},
         mais(resumoPI, {"ppprev=" + textosValor(1), "varRestos=0,00", "varSaldoExercAnterRecVinc=0,00",
                         "varGastosComMDE=9.000,00", "varPercAplic=14,95 %"}),
         {"varTotalDespAM"}, {semBase}},
        // The Amazonas totals give way to the TCE-PI summary.
        {"M4 AM 2019 sem a base de 2018", am, 2019, QStringLiteral("AM"), false, tcePi,
         {trimestre2},
         mais(resumoPI, {"varGastosComMDE=9.000,00"}), {"varTotalDespAM", "varPercAplicAM"}, {semBase}},
        // The database of 2018 (a copy of this one): its tied accounts over
        // the whole exercise 5.000 − 1.200 + 800 + 9.999 = 14.599; payables
        // 800 below it. 19.500 + 4.600 + 800 − 14.599 − 15.100 = −4.799;
        // −4.799 / 60.200 × 100 = −7,97.
        {"M4 SP 2019 com a base de 2018", sp, 2019, QStringLiteral("SP"), true, tcePi,
         {trimestre2},
         mais(resumoPI, {"varRestos=800,00", "varSaldoExercAnterRecVinc=14.599,00", "varGastosComMDE=-4.799,00",
                         "varPercAplic=-7,97 %"}),
         {}, {}},
        // Processed payables only: 600; −4.999; −8,30 %.
        {"M4 SP 2019, restos processados", sp, 2019, QStringLiteral("SP"), true, tcePi,
         {trimestre2, "rzProcessado=Processados"},
         {"varRestos=600,00", "varGastosComMDE=-4.999,00", "varPercAplic=-8,30 %"}, {}, {}},
        // Not processed only: 200; −5.399; −8,97 %.
        {"M4 SP 2019, restos não processados", sp, 2019, QStringLiteral("SP"), true, tcePi,
         {trimestre2, "rzProcessado=Não Processados"},
         {"varRestos=200,00", "varGastosComMDE=-5.399,00", "varPercAplic=-8,97 %"}, {}, {}},
    };
}

void linhas()
{
    QTest::addColumn<QString>("exercicio");
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("est");
    QTest::addColumn<bool>("baseAnterior");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("valores");
    QTest::addColumn<QStringList>("esperados");
    QTest::addColumn<QStringList>("ausentes");
    QTest::addColumn<QStringList>("avisos");
    for (const Caso &c : casos())
        QTest::newRow(c.nome) << c.exercicio << c.ano << c.est << c.baseAnterior << c.menu << c.valores << c.esperados
                              << c.ausentes << c.avisos;
}

} // namespace RespostasPrincipal2019
