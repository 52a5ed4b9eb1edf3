#include "tests/support/RespostasAnexosMA.h"

#include <QTest>
#include <map>

namespace RespostasAnexosMA {

namespace {

// The 19 lines of a column: the amounts given, "0,00" elsewhere.
QString colunaI(const std::map<int, QString> &valores)
{
    QStringList l;
    for (int i = 1; i <= 19; ++i) {
        const auto it = valores.find(i);
        l << (it == valores.end() ? QStringLiteral("0,00") : it->second);
    }
    return l.join(QLatin1Char(';'));
}

} // namespace

QList<Caso> anexoI()
{
    // Revenue lines by era (see the fixture): from 2022 the 1xx cards,
    // 2018 to 2021 the 2xx cards (2018 without the source condition on
    // C.3 and E.1, so 104 and 203 both count in C.3), before the 2018
    // chart the 3xx cards. F is minus the 95 deductions: March -1.200,00,
    // January to March -1.300,00.
    const QStringList antes2018 = {
        QStringLiteral("VALOR=") + colunaI({{3, "70,00"}, {14, "90,00"}, {17, "11,00"}, {18, "13,00"}}),
        QStringLiteral("ACUMULADO=") + colunaI({{3, "70,00"}, {14, "90,00"}, {17, "11,00"}, {18, "13,00"}}),
        QStringLiteral("TOTAL_VALOR=70,00;0,00;90,00;24,00;0,00"),
        QStringLiteral("TOTAL_ACUMULADO=70,00;0,00;90,00;24,00;0,00"),
        // G = 25 % of 70,00 = 17,50; C - F = 90,00 - 1.200,00 < 0:
        // H = D + E + G = 24,00 + 0,00 + 17,50; I = E + H
        QStringLiteral("ppLinha1=1.200,00"), QStringLiteral("ppLinha2=17,50"), QStringLiteral("ppLinha3=41,50"),
        QStringLiteral("ppLinha4=41,50"), QStringLiteral("ppLinha1B=1.300,00"), QStringLiteral("ppLinha2B=17,50"),
        QStringLiteral("ppLinha3B=41,50"), QStringLiteral("ppLinha4B=41,50")};
    auto de2018 = [](const QString &c3, const QString &totalC) {
        const QString col = colunaI({{1, "200,00"}, {14, "800,00"}, {16, c3}, {18, "60,00"}, {19, "30,00"}});
        const QString totais = QStringLiteral("200,00;0,00;") + totalC + QStringLiteral(";60,00;30,00");
        // G = 25 % of 200,00 = 50,00; C - F < 0: H = 60,00 + 30,00 + 50,00;
        // I = 30,00 + 140,00
        return QStringList{QStringLiteral("VALOR=") + col, QStringLiteral("ACUMULADO=") + col,
                           QStringLiteral("TOTAL_VALOR=") + totais, QStringLiteral("TOTAL_ACUMULADO=") + totais,
                           QStringLiteral("ppLinha1=1.200,00"), QStringLiteral("ppLinha2=50,00"),
                           QStringLiteral("ppLinha3=140,00"), QStringLiteral("ppLinha4=170,00"),
                           QStringLiteral("ppLinha1B=1.300,00"), QStringLiteral("ppLinha2B=50,00"),
                           QStringLiteral("ppLinha3B=140,00"), QStringLiteral("ppLinha4B=170,00")};
    };
    const QStringList desde2022 = {
        QStringLiteral("VALOR=")
            + colunaI({{1, "1.000,02"}, {13, "2.000,00"}, {14, "3.000,00"}, {16, "10,50"}, {17, "400,00"}, {19, "100,00"}}),
        QStringLiteral("ACUMULADO=")
            + colunaI({{1, "1.500,02"}, {13, "2.000,00"}, {14, "3.000,00"}, {16, "10,50"}, {17, "400,00"}, {19, "100,00"}}),
        QStringLiteral("TOTAL_VALOR=1.000,02;2.000,00;3.010,50;400,00;100,00"),
        QStringLiteral("TOTAL_ACUMULADO=1.500,02;2.000,00;3.010,50;400,00;100,00"),
        // March: G = 25 % of 3.000,02 = 750,005, shown 750,01 (the half
        // cent rounds away from zero); C - F = 3.010,50 - 1.200,00 =
        // 1.810,50; H = 400,00 + 100,00 + 750,01 + 1.810,50 = 3.060,51;
        // I = 100,00 + 3.060,51 + 1.810,50 = 4.971,01 (E and C - F twice).
        QStringLiteral("ppLinha1=1.200,00"), QStringLiteral("ppLinha2=750,01"), QStringLiteral("ppLinha3=3.060,51"),
        QStringLiteral("ppLinha4=4.971,01"),
        // Up to March: G = 25 % of 3.500,02 = 875,005, shown 875,01;
        // C - F = 3.010,50 - 1.300,00 = 1.710,50; H = 500,00 + 875,01 +
        // 1.710,50 = 3.085,51; I = 100,00 + 3.085,51 + 1.710,50 = 4.896,01.
        QStringLiteral("ppLinha1B=1.300,00"), QStringLiteral("ppLinha2B=875,01"), QStringLiteral("ppLinha3B=3.085,51"),
        QStringLiteral("ppLinha4B=4.896,01"),
        QStringLiteral("nomedata=São Lázaro do Ipê Roxo, 31 de março de 2023")};
    return {
        {"antes do plano de 2018 (2017)", 2017, QStringLiteral("SP"), antes2018},
        {"2018 numa entidade do TO: antes do plano de 2018", 2018, QStringLiteral("TO"), antes2018},
        {"2018", 2018, QStringLiteral("SP"), de2018(QStringLiteral("15,75"), QStringLiteral("815,75"))},
        {"2019-2021 (2020)", 2020, QStringLiteral("SP"), de2018(QStringLiteral("5,25"), QStringLiteral("805,25"))},
        {"2019-2021 numa entidade do TO (2019)", 2019, QStringLiteral("TO"),
         de2018(QStringLiteral("5,25"), QStringLiteral("805,25"))},
        {"a partir de 2022 (2023)", 2023, QStringLiteral("SP"), desde2022},
    };
}

QList<CasoII> anexoII()
{
    // Period 10/03 to 20/05: "No mês" is March of the exercise's year,
    // "Até o mês" every liquidation up to 20/05/2024. Allocation 5 (no TIPO,
    // no source) and 6 (function 10) never count. Contribution: minus the
    // 95 deductions (March 2024 -1.200,00; up to 20/05/2024 -1.300,00).
    const QString de = QStringLiteral("10032024"), ate = QStringLiteral("20052024");
    auto tit = [](int ano) {
        return QStringLiteral("tit=PERIODO DE 10/03/2024 ATE 20/05/2024 - EXERCÍCIO DE - ") + QString::number(ano);
    };
    return {
        // From 2022 allocation 2 ('1.540.0000') is FUNDEB; 3's reserve
        // commitment is out, its commitment without a kind stays (300,00).
        // 1: March 600,00; up to 20/05 50,10 + 600,00 + 100,00 (2020).
        {"a partir de 2022, reserva fora", 2024, QStringLiteral("F"), de, ate,
         {QStringLiteral("NOME=Educação"), QStringLiteral("SUBFUNCAO=361;365"),
          QStringLiteral("NOME_1=Ensino Fundamental;Educação Infantil"), QStringLiteral("PROGRAMA=0001;0003"),
          QStringLiteral("NOME_2=Ensino Fundamental de Qualidade;Creche para Todos"),
          QStringLiteral("VADEM_PERIODO=600,00;300,00"), QStringLiteral("ACUMULADO=750,10;300,00"),
          QStringLiteral("SUBTOTAL_VADEM_PERIODO=900,00"), QStringLiteral("SUBTOTAL_ACUMULADO=1.050,10"),
          QStringLiteral("ppLinha1=1.200,00"), QStringLiteral("ppLinha1B=1.300,00"),
          QStringLiteral("ppLinha2=2.100,00"), QStringLiteral("ppLinha2B=2.350,10"), tit(2024)}},
        // RD 'T': the reserve's liquidation of 10/04 (500,00) counts up to 20/05.
        {"a partir de 2022, reserva conta", 2024, QStringLiteral("T"), de, ate,
         {QStringLiteral("VADEM_PERIODO=600,00;300,00"), QStringLiteral("ACUMULADO=750,10;800,00"),
          QStringLiteral("SUBTOTAL_VADEM_PERIODO=900,00"), QStringLiteral("SUBTOTAL_ACUMULADO=1.550,10"),
          QStringLiteral("ppLinha2=2.100,00"), QStringLiteral("ppLinha2B=2.850,10")}},
        // 2019-2021: 3 ('_.113.') is FUNDEB, 2 is not; "No mês" is March
        // 2020 (100,00 of allocation 1), no deduction in March 2020.
        {"2019-2021 (2020)", 2020, QStringLiteral("F"), de, ate,
         {QStringLiteral("SUBFUNCAO=361"), QStringLiteral("PROGRAMA=0001;0002"),
          QStringLiteral("NOME_2=Ensino Fundamental de Qualidade;Valorização do Magistério"),
          QStringLiteral("VADEM_PERIODO=100,00;0,00"), QStringLiteral("ACUMULADO=750,10;800,00"),
          QStringLiteral("SUBTOTAL_VADEM_PERIODO=100,00"), QStringLiteral("SUBTOTAL_ACUMULADO=1.550,10"),
          QStringLiteral("ppLinha1=0,00"), QStringLiteral("ppLinha1B=1.300,00"),
          QStringLiteral("ppLinha2=100,00"), QStringLiteral("ppLinha2B=2.850,10"), tit(2020)}},
        // Before 2019: TIPO 'FM' (allocation 2) is FUNDEB; March 2018 empty.
        {"antes de 2019 (2018)", 2018, QStringLiteral("F"), de, ate,
         {QStringLiteral("SUBFUNCAO=361;365"), QStringLiteral("PROGRAMA=0001;0003"),
          QStringLiteral("VADEM_PERIODO=0,00;0,00"), QStringLiteral("ACUMULADO=750,10;300,00"),
          QStringLiteral("SUBTOTAL_VADEM_PERIODO=0,00"), QStringLiteral("SUBTOTAL_ACUMULADO=1.050,10"),
          QStringLiteral("ppLinha1=0,00"), QStringLiteral("ppLinha1B=1.300,00"),
          QStringLiteral("ppLinha2=0,00"), QStringLiteral("ppLinha2B=2.350,10"), tit(2018)}},
        // Nothing liquidated up to 05/01/2020: the placeholder line (its
        // January 2024 month amount is dropped with it), no names.
        {"sem despesa", 2024, QStringLiteral("F"), QStringLiteral("01012020"), QStringLiteral("05012020"),
         {QStringLiteral("VADEM_PERIODO=0,00"), QStringLiteral("ACUMULADO=0,00"),
          QStringLiteral("SUBTOTAL_VADEM_PERIODO=0,00"), QStringLiteral("SUBTOTAL_ACUMULADO=0,00"),
          QStringLiteral("ppLinha1=0,00"), QStringLiteral("ppLinha1B=0,00"), QStringLiteral("ppLinha2=0,00"),
          QStringLiteral("ppLinha2B=0,00")}},
    };
}

QList<Caso> anexoIII()
{
    const QString nomes = QStringLiteral("NOME=Transferências correntes:;Complementação da União:;Rentabilidade de aplicação financeira:");
    // Before 2019 the FUNDEB expense lines are TIPO 'FM'/'FO': allocation 7
    // (no program, no commitment: a line without amounts, first), then
    // allocation 2, liquidated 800,00 on 20/03/2024, whose amounts print.
    const QStringList despesaFm = {QStringLiteral("NOME_FUNCAO=Educação"), QStringLiteral("SUBFUNCAO=361"),
                                   QStringLiteral("NOME_1=Ensino Fundamental"), QStringLiteral("PROGRAMA=;0002"),
                                   QStringLiteral("NOME_2=;Valorização do Magistério"), QStringLiteral("empenhado=800,00"),
                                   QStringLiteral("acumulado=800,00"), QStringLiteral("TOTAL_empenhado=800,00"),
                                   QStringLiteral("TOTAL_acumulado=800,00")};
    return {
        // No 1.a line (1724.01 with TIPO FU), nothing in 1.b or 1.c: the
        // fund's revenue is 0, so the share prints "0"; the applied pay is
        // allocation 2's (TIPO FM, commitment element 3.1.90.11).
        {"antes do plano de 2018 (2017)", 2017, QStringLiteral("SP"),
         QStringList{QStringLiteral("COD=1.b;1.c"), QStringLiteral("VALOR=0,00;0,00"), QStringLiteral("ppRECURSOS=0,00"),
                     QStringLiteral("ppreceita=0,00"), QStringLiteral("ppPorcentagemLegalMinimo=60 % ="),
                     QStringLiteral("ppreceita60=0,00"), QStringLiteral("ppreceitaaplicada=800,00"),
                     QStringLiteral("ppporcentagem=0")} + despesaFm},
        // 2018: 1.a needs TIPO FU (card 202 has none); 1.c = 104 + 203 =
        // 10,50 + 5,25; minimum 60 % of 15,75 = 9,45; 800,00 / 15,75 x 100 =
        // 5.079,3651 %.
        {"2018", 2018, QStringLiteral("SP"),
         QStringList{QStringLiteral("COD=1.b;1.c"), QStringLiteral("VALOR=0,00;15,75"), QStringLiteral("ppRECURSOS=15,75"),
                     QStringLiteral("ppreceita60=9,45"), QStringLiteral("ppreceitaaplicada=800,00"),
                     QStringLiteral("ppporcentagem=5.079,37% =")} + despesaFm},
        // 2019-2021: 1.a card 202 (800,00), 1.c card 203 ('_.113.', 5,25);
        // 60 % of 805,25 = 483,15; no source of the applied list; the
        // expense line is allocation 3 ('_.113.'), whose commitment without
        // a kind counts (300,00 on 31/03) and whose reserve does not.
        {"2019-2021 (2020)", 2020, QStringLiteral("SP"),
         {QStringLiteral("COD=1.a;1.b;1.c"), nomes, QStringLiteral("VALOR=800,00;0,00;5,25"), QStringLiteral("ppRECURSOS=805,25"),
          QStringLiteral("ppreceita=805,25"), QStringLiteral("ppPorcentagemLegalMinimo=60 % ="), QStringLiteral("ppreceita60=483,15"),
          QStringLiteral("ppreceitaaplicada=0,00"), QStringLiteral("ppporcentagem=0,00% ="), QStringLiteral("SUBFUNCAO=365"),
          QStringLiteral("NOME_1=Educação Infantil"), QStringLiteral("PROGRAMA=0003"), QStringLiteral("NOME_2=Creche para Todos"),
          QStringLiteral("empenhado=300,00"), QStringLiteral("acumulado=300,00"), QStringLiteral("TOTAL_acumulado=300,00")}},
        // From 2022: 1.a card 103 (3.000,00), 1.c card 104 ('_.54', 10,50);
        // 70 % of 3.010,50 = 2.107,35; applied: allocation 2 (12.361,
        // '1.54', 1070, element 3.1.90.11) 800,00 = 26,5737 % of the revenue.
        {"a partir de 2022 (2023)", 2023, QStringLiteral("SP"),
         {QStringLiteral("COD=1.a;1.b;1.c"), nomes, QStringLiteral("VALOR=3.000,00;0,00;10,50"),
          QStringLiteral("ppRECURSOS=3.010,50"), QStringLiteral("ppreceita=3.010,50"),
          QStringLiteral("ppPorcentagemLegalMinimo=70 % ="), QStringLiteral("ppreceita60=2.107,35"),
          QStringLiteral("ppreceitaaplicada=800,00"), QStringLiteral("ppporcentagem=26,57% ="), QStringLiteral("SUBFUNCAO=361"),
          QStringLiteral("PROGRAMA=0002"), QStringLiteral("empenhado=800,00"), QStringLiteral("acumulado=800,00"),
          QStringLiteral("TOTAL_empenhado=800,00"),
          QStringLiteral("tit=PERIODO DE 01/03/2024 ATE 31/03/2024 - EXERCÍCIO DE - 2023")}},
    };
}

QList<CasoVII> anexoVII()
{
    // The same in every stage (the period's revenue, from 2022): 2 the
    // education salary (card 105, source '_.550', March 400,00); 3 the
    // agreements (card 109, source '_.571.', March 250,00); 4 the FUNDEB
    // deduction of card 107 on card 102 (-(-1.200,00)); 6 the FUNDEB
    // received (card 103, '1751.50.0.1.', 3.000,00); 20 the RIT up to the
    // end of March: card 101 (500,00 + 1.000,02) and 102 (2.000,00), card
    // 108 (April only) absent; 21 = 25 % of 3.500,02 = 875,005, 875,01.
    const QStringList receitas = {
        QStringLiteral("ppvalor2=400,00"),        QStringLiteral("ppvalor3=250,00"),
        QStringLiteral("ppvalor4=1.200,00"),      QStringLiteral("ppvalor6=3.000,00"),
        QStringLiteral("ppvalor11=0,00"),         QStringLiteral("ppvalor20=3.500,02"),
        QStringLiteral("ppvalor21=875,01"),       QStringLiteral("NOMRE=Convênio Escola Viva"),
        QStringLiteral("VALOR_CONVENIO=250,00"),  QStringLiteral("FICHA=101;102"),
        QStringLiteral("VALOR_RIT=1.500,02;2.000,00"),
        QStringLiteral("tit=PERIODO DE 01/03/2024 ATE 31/03/2024")};
    return {
        // Liquidated up to 31/03 (all years) of function 12: 750,10 + 800,00
        // + 300,00 + 400,00; 5 = commitment 5 (element 3.1.90.01) 400,00;
        // 10 = 2.250,10 - 400,00 - 250,00 + 1.200,00 - 400,00 - 3.000,00.
        {"liquidada", QStringLiteral("chliq"),
         QStringList{QStringLiteral("ppvalor1=2.250,10"), QStringLiteral("ppvalor5=400,00"), QStringLiteral("ppvalor10=-599,90"),
                     QStringLiteral("ppvalor15=-599,90"), QStringLiteral("ppvalor30=-599,90"), QStringLiteral("ppvalor25=-17,14")}
             + receitas},
        // Committed up to 31/03: 1.000,00 + 2.000,00 + 500,00 + 300,00 +
        // 400,00; 10 = 4.200,00 - 400,00 - 250,00 + 1.200,00 - 400,00 -
        // 3.000,00 = 1.350,00, 38,5712 % of the RIT.
        {"empenhada", QStringLiteral("chemp"),
         QStringList{QStringLiteral("ppvalor1=4.200,00"), QStringLiteral("ppvalor5=400,00"), QStringLiteral("ppvalor10=1.350,00"),
                     QStringLiteral("ppvalor15=1.350,00"), QStringLiteral("ppvalor30=1.350,00"), QStringLiteral("ppvalor25=38,57")}
             + receitas},
        // Nothing paid: 10 = - 400,00 - 250,00 + 1.200,00 - 3.000,00.
        {"paga", QStringLiteral("chpag"),
         QStringList{QStringLiteral("ppvalor1=0,00"), QStringLiteral("ppvalor5=0,00"), QStringLiteral("ppvalor10=-2.450,00"),
                     QStringLiteral("ppvalor15=-2.450,00")}
             + receitas},
    };
}

void linhas(const QList<CasoVII> &casos)
{
    QTest::addColumn<QString>("estagio");
    QTest::addColumn<QStringList>("esperados");
    for (const CasoVII &c : casos)
        QTest::newRow(c.nome) << c.estagio << c.esperados;
}

void linhas(const QList<CasoII> &casos)
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("rd");
    QTest::addColumn<QString>("de");
    QTest::addColumn<QString>("ate");
    QTest::addColumn<QStringList>("esperados");
    for (const CasoII &c : casos)
        QTest::newRow(c.nome) << c.ano << c.rd << c.de << c.ate << c.esperados;
}

void linhas(const QList<Caso> &casos)
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("est");
    QTest::addColumn<QStringList>("esperados");
    for (const Caso &c : casos)
        QTest::newRow(c.nome) << c.ano << c.est << c.esperados;
}

} // namespace RespostasAnexosMA
