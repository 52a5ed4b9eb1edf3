/*
 * Holds the hand-computed figures the main statement has to print from 2021 on, and reads a
 * report's text dump into the same form for comparison. The revenue tables are ready strings of
 * code, amount and percentage, while the expense tables keep three amounts per code, which
 * noEstagio turns into such strings for one stage. casos() joins both with the control settings
 * and heading texts of a run, and linhas() passes the cases to Qt Test. linhasImpressas() works
 * from the other side, keying each printed detail line by the same code. One index from 0 to 2
 * selects the stage in all the tables, so their order has to agree.
 */
#include "tests/support/RespostasPrincipal2021.h"

#include <QTest>

#include <span>

namespace RespostasPrincipal2021 {

namespace {

// The revenue of 2021 in the second quarter, the same for every stage
// (db/variants/main-statement-2021.sql); the percentage prints up to line 3
// and from the additional revenue to its total. Also the revenue of an
// entity of RS in 2022 (the 2021 codes on the same cards).
const QStringList receita2021{
    "0=Valor Arrecadado|Obrig.(25,00%)",
    "1.1=9.650,00|2.412,50", "1.2=2.000,00|500,00", "1.3=3.000,00|750,00", "1.4=1.000,00|250,00",
    "1=15.650,00|3.912,50", "2.1.1=20.000,00|1.000,00", "2.1.2=1.000,00|250,00", "2.1=21.000,00|1.250,00",
    "2.2=30.000,00|1.500,00", "2.3=0,00|0,00", "2.4=400,00|20,00", "2.5=6.000,00|300,00", "2.6=0,00|0,00",
    "2.7=0,00|0,00", "2=57.400,00|3.070,00", "3=73.050,00|6.982,50",
    "4.1=4.000,00|", "4.2=6.000,00|", "4.3=0,00|", "4.4=80,00|", "4.5=1.200,00|", "4=11.280,00|",
    "5.1.1=15.000,00|", "5.1.2=100,00|", "5.1=15.100,00|", "5.2.1=1.200,00|", "5.2=1.200,00|", "5.3.1=900,00|",
    "5.3=900,00|", "5=17.200,00|", "6=3.720,00|", "6.1=3.720,00|", "6.2=0,00|",
    "26=3.650,00|3.650,00", "26.1=2.950,00|2.950,00", "26.2=0,00|0,00", "26.5=700,00|700,00", "27=0,00|0,00",
    "28=800,00|800,00", "29=0,00|0,00", "30=250,00|250,00", "31=4.700,00|4.700,00",
    "RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO=Valor Arrecadado|Obrig.(100%)",
    "RECEITAS DO FUNDEB=|",
};

// An expense line's amount by stage: committed, liquidated, paid (no
// percentage is printed on these lines).
struct PorEstagio
{
    // The line code in the form linhasImpressas gives its keys, without a trailing dot, such as
    // "7.1.1"; it becomes the part before the equals sign.
    const char *codigo;
    // Indexed by the same stage number that selects the entry of estagios. Reordering one without
    // the other would make a case expect the amounts of another stage.
    const char *valor[3];
};

// Picks one column of an expense table and writes it in the notation of the revenue tables, so the
// two lists can be appended to each other. For despesa2021 at stage 1 the first row becomes
// "7.1.1=4.000,00|". The index is not checked: it must be 0, 1 or 2.
QStringList noEstagio(std::span<const PorEstagio> linhas, int estagio)
{
    QStringList l;
    // The closing bar stays although nothing follows it, because linhasImpressas puts a bar
    // between amount and percentage even when the percentage is empty. Without it "4.000,00" would
    // be compared with "4.000,00|" and fail.
    for (const PorEstagio &p : linhas)
        l << QLatin1String(p.codigo) + QLatin1Char('=') + QLatin1String(p.valor[estagio]) + QLatin1Char('|');
    return l;
}

// The expense of 2021 (the allocations of db/variants/main-statement-2021.sql,
// numbered there).
const PorEstagio despesa2021[] = {
    {"7.1.1", {"5.000,00", "4.000,00", "3.000,00"}}, // allocation 1
    {"7.1.2", {"2.000,00", "2.000,00", "1.000,00"}}, // 2
    {"7.1", {"7.000,00", "6.000,00", "4.000,00"}},
    {"7.2", {"3.300,00", "3.300,00", "2.800,00"}}, // 5 + 10: 800 + 2.500, 800 + 2.000
    {"7", {"10.300,00", "9.300,00", "6.800,00"}},
    {"8.1.1", {"0,00", "0,00", "0,00"}},
    {"8.1.2", {"0,00", "0,00", "0,00"}},
    {"8.1", {"0,00", "0,00", "0,00"}},
    {"8.2", {"1.500,00", "1.500,00", "1.200,00"}}, // 4
    {"8", {"1.500,00", "1.500,00", "1.200,00"}},
    {"9", {"11.800,00", "10.800,00", "8.000,00"}},
    // 1 + 2 + 5 + 6 + 10: 5.000 + 2.000 + 800 + 300 + 2.500; paid 3.000 +
    // 1.000 + 800 + 300 + 2.000
    {"10", {"10.600,00", "9.600,00", "7.100,00"}},
    // 1 to 6: 5.000 + 2.000 + 700 + 1.500 + 800 + 300; paid 3.000 + 1.000 +
    // 700 + 1.200 + 800 + 300
    {"11", {"10.300,00", "9.300,00", "7.000,00"}},
    {"12", {"0,00", "0,00", "0,00"}},
    {"13", {"2.500,00", "2.500,00", "2.000,00"}}, // 10
    {"14", {"0,00", "0,00", "0,00"}},
    {"15", {"2.500,00", "2.500,00", "2.000,00"}}, // 10
    {"16", {"61,63", "55,81", "41,28"}},          // 10 / 17.200 x 100
    {"17", {"0,00", "0,00", "0,00"}},
    {"18", {"277,78", "277,78", "222,22"}}, // 15 / 900 x 100
    {"19.1", {"1.000,00", "1.000,00", "1.000,00"}}, // 8
    {"19.2", {"0,00", "0,00", "0,00"}},
    {"19", {"1.000,00", "1.000,00", "1.000,00"}},
    {"20", {"10.000,00", "9.000,00", "8.000,00"}}, // 7
    {"21", {"11.000,00", "10.000,00", "9.000,00"}},
    {"22", {"21.300,00", "19.300,00", "16.000,00"}}, // 11 + 21
    {"23", {"3.720,00", "3.720,00", "3.720,00"}},
    {"24", {"17.580,00", "15.580,00", "12.280,00"}}, // 22 - 3.720
    {"25", {"24,07", "21,33", "16,81"}},             // 24 / 73.050 x 100
    {"32.1", {"600,00", "600,00", "600,00"}},         // 9
    {"32.2", {"0,00", "0,00", "0,00"}},
    {"32", {"600,00", "600,00", "600,00"}},
    {"33", {"400,00", "400,00", "400,00"}}, // 11
    {"34", {"300,00", "300,00", "300,00"}}, // 6
    {"35", {"0,00", "0,00", "0,00"}},
    {"36", {"0,00", "0,00", "0,00"}},
    {"37", {"1.300,00", "1.300,00", "1.300,00"}},
};

// The revenue of 2022 with the 2022 codes (db/variants/main-statement-2022.sql).
const QStringList receita2022{
    "0=Valor Arrecadado|Obrig.(25,00%)",
    "1.1=7.800,00|1.950,00", "1.2=0,00|0,00", "1.3=0,00|0,00", "1.4=1.000,00|250,00", "1=8.800,00|2.200,00",
    "2.1.1=10.000,00|500,00", "2.1.2=0,00|0,00", "2.1=10.000,00|500,00", "2.2=20.000,00|1.000,00", "2.3=0,00|0,00",
    "2.4=0,00|0,00", "2.5=0,00|0,00", "2.6=0,00|0,00", "2.7=0,00|0,00", "2=30.000,00|1.500,00",
    "3=38.800,00|3.700,00",
    "4.1=2.000,00|", "4.2=4.000,00|", "4.3=0,00|", "4.4=0,00|", "4.5=0,00|", "4=6.000,00|",
    "5.1.1=9.000,00|", "5.1.2=0,00|", "5.1=9.000,00|", "5.2.1=1.400,00|", "5.2.2=0,00|", "5.2=1.400,00|",
    "5.3.1=600,00|", "5.3.2=0,00|", "5.3=600,00|", "5=11.000,00|", "6=3.000,00|", "6.1=3.000,00|", "6.2=0,00|",
    "RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO=Valor Arrecadado|Obrig.(100%)",
    "26.1=2.000,00|2.000,00", "26.2=0,00|0,00", "26.3=0,00|0,00", "26.4=0,00|0,00", "26.5=400,00|400,00",
    "26=2.400,00|2.400,00", "27=700,00|700,00", "28=150,00|150,00", "29=0,00|0,00", "30=340,00|340,00",
    "31=3.590,00|3.590,00",
};

// The expense of 2022 (arithmetic in db/variants/main-statement-2022.sql,
// allocations numbered there), also for an entity of RS; the lines that read
// the revenue follow.
const PorEstagio despesa2022[] = {
    {"7.1.1", {"3.000,00", "2.500,00", "2.000,00"}}, // 40
    {"7.1.2", {"0,00", "0,00", "0,00"}},
    {"7.1", {"3.000,00", "2.500,00", "2.000,00"}},
    {"7.2", {"2.000,00", "2.000,00", "1.500,00"}}, // 42
    {"7", {"5.000,00", "4.500,00", "3.500,00"}},
    {"8.1.1", {"1.000,00", "1.000,00", "800,00"}}, // 41
    {"8.1.2", {"0,00", "0,00", "0,00"}},
    {"8.1", {"1.000,00", "1.000,00", "800,00"}},
    {"8.2", {"0,00", "0,00", "0,00"}},
    {"8", {"1.000,00", "1.000,00", "800,00"}},
    {"9", {"6.000,00", "5.500,00", "4.300,00"}},
    {"10", {"5.000,00", "4.500,00", "3.500,00"}}, // 40 + 42
    {"11", {"4.000,00", "3.500,00", "2.800,00"}}, // 40 + 41
    {"12", {"0,00", "0,00", "0,00"}},
    {"13", {"2.700,00", "2.700,00", "2.200,00"}}, // 42 + 44
    {"14", {"700,00", "700,00", "700,00"}},       // 44
    {"15", {"2.000,00", "2.000,00", "1.500,00"}}, // 42
    {"19.1", {"0,00", "0,00", "0,00"}},
    {"19.2", {"0,00", "0,00", "0,00"}},
    {"19", {"0,00", "0,00", "0,00"}},
    {"20", {"4.000,00", "3.500,00", "3.000,00"}}, // 45
    {"21", {"4.000,00", "3.500,00", "3.000,00"}},
    {"22", {"8.000,00", "7.000,00", "5.800,00"}}, // 11 + 21
    {"32.1", {"250,00", "250,00", "250,00"}},     // 46
    {"32.2", {"0,00", "0,00", "0,00"}},
    {"32", {"250,00", "250,00", "250,00"}},
    {"33", {"350,00", "350,00", "200,00"}}, // 48
    {"34", {"300,00", "300,00", "300,00"}}, // 6 of 2021
    {"35", {"0,00", "0,00", "0,00"}},
    {"36", {"0,00", "0,00", "0,00"}},
    {"37", {"900,00", "900,00", "750,00"}},
};

// Not RS: 5 = 11.000, 5.3 = 600, 6 = 3.000, 3 = 38.800.
const PorEstagio indicadores2022[] = {
    {"16", {"45,45", "40,91", "31,82"}},       // 10 / 11.000 x 100
    {"17", {"116,67", "116,67", "116,67"}},    // 14 / 600 x 100
    {"18", {"333,33", "333,33", "250,00"}},    // 15 / 600 x 100
    {"23", {"3.000,00", "3.000,00", "3.000,00"}},
    {"24", {"5.000,00", "4.000,00", "2.800,00"}}, // 22 - 3.000
    {"25", {"12,89", "10,31", "7,22"}},           // 24 / 38.800 x 100
};

// RS: 5 = 17.200, 5.3 = 900, 6 = 3.720, 3 = 73.050 (the 2021 revenue).
const PorEstagio indicadores2022RS[] = {
    {"16", {"29,07", "26,16", "20,35"}},    // 10 / 17.200 x 100
    {"17", {"77,78", "77,78", "77,78"}},    // 14 / 900 x 100
    {"18", {"222,22", "222,22", "166,67"}}, // 15 / 900 x 100
    {"23", {"3.720,00", "3.720,00", "3.720,00"}},
    {"24", {"4.280,00", "3.280,00", "2.080,00"}}, // 22 - 3.720
    {"25", {"5,86", "4,49", "2,85"}},             // 24 / 73.050 x 100
};

QStringList despesa2022NoEstagio(int estagio, bool rs)
{
    // Both tables are wrapped in spans before the choice, so that it still compiles when one table
    // gets more rows than the other; arrays of different lengths are different types.
    const std::span<const PorEstagio> indicadores = rs ? std::span<const PorEstagio>(indicadores2022RS)
                                                       : std::span<const PorEstagio>(indicadores2022);
    return noEstagio(despesa2022, estagio) + noEstagio(indicadores, estagio);
}

// From 2023 (db/variants/main-statement-2023.sql): the 2023 table and codes;
// the additional-revenue title is row 87.
const QStringList receita2023{
    "0=Valor Arrecadado|Obrig.(25,00%)",
    "1.1=7.800,00|1.950,00", "1.2=0,00|0,00", "1.3=0,00|0,00", "1.4=1.000,00|250,00", "1=8.800,00|2.200,00",
    "2.1.1=10.000,00|500,00", "2.1.2=0,00|0,00", "2.1=10.000,00|500,00", "2.2=20.000,00|1.000,00", "2.3=0,00|0,00",
    "2.4=0,00|0,00", "2.5=0,00|0,00", "2.6=0,00|0,00", "2.7=0,00|0,00", "2=30.000,00|1.500,00",
    "3=38.800,00|3.700,00",
    "4.1=2.000,00|", "4.2=4.000,00|", "4.3=0,00|", "4.4=0,00|", "4.5=0,00|", "4=6.000,00|",
    "5.1.1=9.000,00|", "5.1.2=120,00|", "5.1.3=50,00|", "5.1=9.170,00|", "5.2.1=1.400,00|", "5.2.2=0,00|",
    "5.2.3=0,00|", "5.2=1.400,00|", "5.3.1=600,00|", "5.3.2=0,00|", "5.3.3=30,00|", "5.3=630,00|",
    "5.4.1=700,00|", "5.4.2=10,00|", "5.4.3=0,00|", "5.4=710,00|", "5=11.910,00|", "6=3.000,00|",
    "6.1=3.000,00|", "6.2=0,00|",
    "RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO=Valor Arrecadado|Obrig.(100%)",
    "27.1=2.000,00|2.000,00", "27.2=0,00|0,00", "27.3=0,00|0,00", "27.4=0,00|0,00", "27.5=400,00|400,00",
    "27=2.400,00|2.400,00", "28=700,00|700,00", "29=150,00|150,00", "30=0,00|0,00", "31=190,00|190,00",
    "32=3.440,00|3.440,00",
};

// The expense from 2023 (arithmetic in db/variants/main-statement-2023.sql):
// the allocations of 2022 and 60 (line 14).
const PorEstagio despesa2023[] = {
    {"7.1.1", {"3.000,00", "2.500,00", "2.000,00"}},
    {"7.1.2", {"0,00", "0,00", "0,00"}},
    {"7.1", {"3.000,00", "2.500,00", "2.000,00"}},
    {"7.2", {"2.000,00", "2.000,00", "1.500,00"}},
    {"7", {"5.000,00", "4.500,00", "3.500,00"}},
    {"8.1.1", {"1.000,00", "1.000,00", "800,00"}},
    {"8.1.2", {"0,00", "0,00", "0,00"}},
    {"8.1", {"1.000,00", "1.000,00", "800,00"}},
    {"8.2", {"0,00", "0,00", "0,00"}},
    {"8", {"1.000,00", "1.000,00", "800,00"}},
    {"9", {"6.000,00", "5.500,00", "4.300,00"}},
    {"10", {"5.000,00", "4.500,00", "3.500,00"}},
    {"11", {"4.000,00", "3.500,00", "2.800,00"}},
    {"12", {"0,00", "0,00", "0,00"}},
    {"13", {"2.700,00", "2.700,00", "2.200,00"}},
    {"14", {"1.200,00", "800,00", "500,00"}}, // 60: 800 + 400 committed
    {"15", {"700,00", "700,00", "700,00"}},
    {"16", {"2.000,00", "2.000,00", "1.500,00"}},
    {"17", {"41,98", "37,78", "29,39"}},     // 10 / 11.910 x 100
    {"18", {"111,11", "111,11", "111,11"}},  // 15 / 630 x 100
    {"19", {"317,46", "317,46", "238,10"}},  // 16 / 630 x 100
    {"20.1", {"0,00", "0,00", "0,00"}},
    {"20.2", {"0,00", "0,00", "0,00"}},
    {"20", {"0,00", "0,00", "0,00"}},
    {"21", {"4.000,00", "3.500,00", "3.000,00"}},
    {"22", {"4.000,00", "3.500,00", "3.000,00"}},
    {"23", {"8.000,00", "7.000,00", "5.800,00"}}, // 11 + 22
    {"24", {"3.000,00", "3.000,00", "3.000,00"}},
    {"25", {"5.000,00", "4.000,00", "2.800,00"}}, // 23 - 24
    {"26", {"12,89", "10,31", "7,22"}},           // 25 / 38.800 x 100
    {"33.1", {"250,00", "250,00", "250,00"}},
    {"33.2", {"0,00", "0,00", "0,00"}},
    {"33", {"250,00", "250,00", "250,00"}},
    {"34", {"350,00", "350,00", "200,00"}},
    {"35", {"300,00", "300,00", "300,00"}},
    {"36", {"0,00", "0,00", "0,00"}},
    {"37", {"0,00", "0,00", "0,00"}},
    {"38", {"900,00", "900,00", "750,00"}},
};

// The stages with the payables kind each run picks (every kind once per
// era: from 2021 no figure depends on it, from 2023 the title names it).
struct Estagio
{
    const char *nome;
    // The value set on RzRadioGroup; plain ASCII in the three entries, which is why casos() may
    // read it as Latin-1.
    const char *estagio;
    // The value set on rzProcessado. The blank at the end of two of the entries is part of the
    // value and is passed on as it stands, so it must not be trimmed.
    const char *restos;
    const char *titulo; // the 2023 title's part
};
// The order is that of PorEstagio::valor: committed, liquidated, paid. casos() uses one loop index
// for both.
const Estagio estagios[3] = {
    {"empenhado, processados", "Empenhado", "Processados ", "Despesa Empenhada + RP Processados"},
    {"liquidado, todos", "Liquidado", "Todos", "Despesa Liquidada + RP Total"},
    {"pago, não processados", "Pago", "Não Processados ", "Despesa Paga + RP Não Processados"},
};

} // namespace

// Builds thirteen cases: four eras at three stages each, then one more with another minimum share.
// The list is made anew on each call from the constant tables, so a caller may change its copy
// freely.
QList<Caso> casos()
{
    // The title as it prints up to 2022. The 2023 case appends the stage and payables text in
    // brackets to this same string.
    const QString titulo = QStringLiteral("ppLabel59=DEMONSTRATIVO TRIMESTRAL DA EDUCAÇÃO");
    const QString artigo = QStringLiteral("ppLabel60=Artigo 212 - CONSTITUIÇÃO FEDERAL DE 05/10/1988");
    QList<Caso> casos;
    for (int e = 0; e < 3; ++e) {
        const Estagio &s = estagios[e];
        // Set after the two dates, in this order. The payables text is decoded as UTF-8 because
        // "Não Processados " has a letter outside ASCII, which a Latin-1 reading would turn into
        // two wrong characters.
        const QStringList escolhas{QStringLiteral("RzRadioGroup=") + QLatin1String(s.estagio),
                                   QStringLiteral("rzProcessado=") + QString::fromUtf8(s.restos)};
        // Appends one case for the current stage. It captures the loop's locals by reference,
        // which is enough since it is called within the same pass and not stored. The caller
        // chooses lines and title; the second quarter, the controls and the article text are
        // shared.
        auto caso = [&](const char *era, const char *exercicio, int ano, const QStringList &linhas,
                        const QString &tituloDoAno) {
            const QString y = QString::number(ano);
            // Both name parts go into a single arg() call, so a percent sign in one of them could
            // not be taken as a placeholder. In the period text one arg() fills both %1 marks: for
            // 2022 it reads "PERÍODO DE 01/04/2022 A 30/06/2022".
            casos.append({QStringLiteral("M1 %1, %2").arg(QLatin1String(era), QString::fromUtf8(s.nome)),
                          QLatin1String(exercicio),
                          QStringList{QStringLiteral("evDataIni=01/04/") + y, QStringLiteral("evDataFim=30/06/") + y}
                              + escolhas,
                          linhas,
                          {tituloDoAno, artigo, QStringLiteral("ppLabel61=PERÍODO DE 01/04/%1 A 30/06/%1").arg(y)}});
        };
        caso("2021", "main-statement-2021", 2021, receita2021 + noEstagio(despesa2021, e), titulo);
        caso("2022", "main-statement-2022", 2022, receita2022 + despesa2022NoEstagio(e, false), titulo);
        // an entity of RS: the 2021 revenue codes, the 2022 expense codes
        caso("2022 RS", "main-statement-2022-rs", 2022, receita2021 + despesa2022NoEstagio(e, true), titulo);
        // from 2023 the title names the stage and the payables kind
        caso("2023", "main-statement-2023", 2023, receita2023 + noEstagio(despesa2023, e),
             titulo + QStringLiteral(" (") + QString::fromUtf8(s.titulo) + QLatin1Char(')'));
    }
    // A minimum share of 30 %: the heading prints it, the obligations keep
    // the fixed 25 % and 5 %.
    casos.append({QStringLiteral("M1 2021, índice de 30 %"), QStringLiteral("main-statement-2021-indice-30"),
                  {QStringLiteral("evDataIni=01/04/2021"), QStringLiteral("evDataFim=30/06/2021"),
                   QStringLiteral("RzRadioGroup=Liquidado")},
                  {"0=Valor Arrecadado|Obrig.(30,00%)", "1.1=9.650,00|2.412,50", "2.1.1=20.000,00|1.000,00",
                   "3=73.050,00|6.982,50", "25=21,33|"},
                  {}});
    return casos;
}

// Meant to be called from the _data function of a test, since columns and rows can be added only
// there. The test then fetches the values by these column names and types.
void linhas()
{
    // The columns follow the order of Caso's fields after nome. The values streamed into a row
    // below must keep that order, as Qt Test checks the type of each one by position, and three of
    // the four have the same type.
    QTest::addColumn<QString>("exercicio");
    QTest::addColumn<QStringList>("valores");
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QStringList>("textos");
    // The list returned by casos() lives until the loop ends, so the reference stays valid. Row
    // names are passed as UTF-8 because some contain accents.
    for (const Caso &c : casos())
        QTest::newRow(c.nome.toUtf8().constData()) << c.exercicio << c.valores << c.linhas << c.textos;
}

// Gathers the amount and share that follow a description in the dump and stores them when the next
// description, or the end, is reached. Descriptions "1.1. X" with the texts "9.650,00" and
// "2.412,50" give the entry "1.1" with "9.650,00|2.412,50". The result depends on the description
// coming before its two values.
QMap<QString, QString> linhasImpressas(const QString &dump)
{
    QMap<QString, QString> linhas;
    // The line being gathered; it is not in the map until fecha() runs.
    QString chave, valor, percentual;
    // Stores the gathered line and starts afresh. A line without a key is dropped, and when a key
    // comes up twice the first entry stays.
    auto fecha = [&] {
        if (!chave.isEmpty() && !linhas.contains(chave))
            linhas.insert(chave, valor + QLatin1Char('|') + percentual);
        // Clearing all three keeps a line that prints no amount or share, such as a title, from
        // taking over the values of the line before it.
        chave.clear();
        valor.clear();
        percentual.clear();
    };
    for (const QString &l : dump.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList p = l.split(QLatin1Char('|'));
        // Splitting gives the band as the second field and the component as the third. value()
        // answers an empty string for a line with too few fields, so such a line is skipped here
        // instead of failing.
        if (p.value(1) != QLatin1String("ppDetailBand2"))
            continue;
        // The text may itself contain a bar and was then split too; joining everything from the
        // fourth field on restores it.
        const QString texto = p.mid(3).join(QLatin1Char('|'));
        // A description opens a new line, so the previous one is complete. It must be stored
        // before the key is overwritten.
        if (p.value(2) == QLatin1String("ppDBText57")) {
            fecha();
            // The first word is taken as the code: "1.1. X" gives "1.1.", and the next step
            // removes the dot.
            chave = texto.trimmed().section(QLatin1Char(' '), 0, 0);
            if (chave.endsWith(QLatin1Char('.')))
                chave.chop(1);
            // A title has no code to start with, so its first word would be ambiguous; "RECEITAS
            // DO FUNDEB" and the title on additional revenue both start with "RECEITAS". The whole
            // trimmed text is used, including a final dot if there is one.
            if (!chave.isEmpty() && !chave.front().isDigit())
                chave = texto.trimmed();
            // While nothing is stored yet this is the first description of the dump, which gets
            // the key "0" whatever it says. A blank description further down keeps its empty key
            // and is left out by fecha().
            if (linhas.isEmpty())
                chave = QStringLiteral("0");
        } else if (p.value(2) == QLatin1String("ppDBText58")) {
            valor = texto;
        } else if (p.value(2) == QLatin1String("ppDBText59")) {
            percentual = texto;
        }
    }
    // No description follows the last line, so it has to be stored here or it would be missing
    // from the result.
    fecha();
    return linhas;
}

} // namespace RespostasPrincipal2021
