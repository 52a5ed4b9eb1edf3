#include "tests/support/RespostasPrincipal2021.h"

#include <QTest>

namespace RespostasPrincipal2021 {

namespace {

QStringList mais(QStringList a, const QStringList &b)
{
    a += b;
    return a;
}

const QString de2021 = QStringLiteral("evDataIni=01/04/2021");
const QString ate2021 = QStringLiteral("evDataFim=30/06/2021");

// The revenue of 2021 in the second quarter, the same for every stage
// (db/variants/main-statement-2021.sql); the percentage prints up to line 3
// and from the additional revenue to its total.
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

} // namespace

QList<Caso> casos()
{
    const QStringList textos2021{"ppLabel59=DEMONSTRATIVO TRIMESTRAL DA EDUCAÇÃO",
                                 "ppLabel60=Artigo 212 - CONSTITUIÇÃO FEDERAL DE 05/10/1988",
                                 "ppLabel61=PERÍODO DE 01/04/2021 A 30/06/2021"};
    return {
        // Liquidated (the expense lines in the fixture's table).
        {"M1 2021, liquidado", QStringLiteral("main-statement-2021"),
         {de2021, ate2021, "RzRadioGroup=Liquidado", "rzProcessado=Todos"},
         mais(receita2021,
              {"7.1.1=4.000,00|", "7.1.2=2.000,00|", "7.1=6.000,00|", "7.2=3.300,00|", "7=9.300,00|",
               "8.1.1=0,00|", "8.2=1.500,00|", "8=1.500,00|", "9=10.800,00|", "10=9.600,00|", "11=9.300,00|",
               "12=0,00|", "13=2.500,00|", "14=0,00|", "15=2.500,00|", "16=55,81|", "17=0,00|", "18=277,78|",
               "19.1=1.000,00|", "19=1.000,00|", "20=9.000,00|", "21=10.000,00|", "22=19.300,00|", "23=3.720,00|",
               "24=15.580,00|", "25=21,33|", "32.1=600,00|", "32=600,00|", "33=400,00|", "34=300,00|", "35=0,00|",
               "37=1.300,00|"}),
         textos2021},
        // Committed, the payables kind changes nothing.
        {"M1 2021, empenhado", QStringLiteral("main-statement-2021"),
         {de2021, ate2021, "RzRadioGroup=Empenhado", "rzProcessado=Processados "},
         mais(receita2021, {"10=10.600,00|", "11=10.300,00|", "20=10.000,00|", "22=21.300,00|", "24=17.580,00|",
                            "16=61,63|", "25=24,07|"}),
         textos2021},
        {"M1 2021, pago", QStringLiteral("main-statement-2021"),
         {de2021, ate2021, "RzRadioGroup=Pago", "rzProcessado=Não Processados "},
         mais(receita2021, {"10=7.100,00|", "11=7.000,00|", "20=8.000,00|", "22=16.000,00|", "24=12.280,00|",
                            "16=41,28|", "25=16,81|"}),
         textos2021},
        // A minimum share of 30 %: the heading prints it, the obligations
        // keep the fixed 25 % and 5 %.
        {"M1 2021, índice de 30 %", QStringLiteral("main-statement-2021-indice-30"),
         {de2021, ate2021, "RzRadioGroup=Liquidado"},
         {"0=Valor Arrecadado|Obrig.(30,00%)", "1.1=9.650,00|2.412,50", "2.1.1=20.000,00|1.000,00",
          "3=73.050,00|6.982,50", "25=21,33|"},
         {}},
        // 2022 (db/variants/main-statement-2022.sql): the 2022 codes, and for
        // an entity of RS the 2021 revenue codes with the 2022 expense codes.
        {"M1 2022, liquidado", QStringLiteral("main-statement-2022"),
         {"evDataIni=01/04/2022", "evDataFim=30/06/2022", "RzRadioGroup=Liquidado", "rzProcessado=Todos"},
         {"0=Valor Arrecadado|Obrig.(25,00%)", "1.1=7.800,00|1.950,00", "3=38.800,00|3.700,00", "4=6.000,00|",
          "5.2.1=1.400,00|", "5.3.1=600,00|", "6=3.000,00|", "26.5=400,00|400,00", "27=700,00|700,00",
          "31=3.590,00|3.590,00", "7.1.1=2.500,00|", "8.1.1=1.000,00|", "13=2.700,00|", "14=700,00|", "16=40,91|",
          "20=3.500,00|", "24=4.000,00|", "25=10,31|", "32.1=250,00|", "37=900,00|"},
         {"ppLabel59=DEMONSTRATIVO TRIMESTRAL DA EDUCAÇÃO", "ppLabel61=PERÍODO DE 01/04/2022 A 30/06/2022"}},
        {"M1 2022 RS, liquidado", QStringLiteral("main-statement-2022-rs"),
         {"evDataIni=01/04/2022", "evDataFim=30/06/2022", "RzRadioGroup=Liquidado", "rzProcessado=Todos"},
         {"1.1=9.650,00|2.412,50", "3=73.050,00|6.982,50", "6=3.720,00|", "31=4.700,00|4.700,00",
          "7.1.1=2.500,00|", "16=26,16|", "24=3.280,00|", "25=4,49|"},
         {"ppLabel61=PERÍODO DE 01/04/2022 A 30/06/2022"}},
        // From 2023 (db/variants/main-statement-2023.sql): the 2023 table and
        // codes, the title with the stage and the payables kind; the
        // additional-revenue title is row 87.
        {"M1 2023, liquidado", QStringLiteral("main-statement-2023"),
         {"evDataIni=01/04/2023", "evDataFim=30/06/2023", "RzRadioGroup=Liquidado", "rzProcessado=Todos"},
         {"0=Valor Arrecadado|Obrig.(25,00%)", "1.1=7.800,00|1.950,00", "3=38.800,00|3.700,00", "5.1.2=120,00|",
          "5.1.3=50,00|", "5.3.3=30,00|", "5.4.1=700,00|", "5.4=710,00|", "5=11.910,00|", "6=3.000,00|",
          "RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO=Valor Arrecadado|Obrig.(100%)", "27=2.400,00|2.400,00",
          "31=190,00|190,00", "32=3.440,00|3.440,00", "14=800,00|", "15=700,00|", "16=2.000,00|", "17=37,78|",
          "19=317,46|", "23=7.000,00|", "25=4.000,00|", "26=10,31|", "33.1=250,00|", "38=900,00|"},
         {"ppLabel59=DEMONSTRATIVO TRIMESTRAL DA EDUCAÇÃO (Despesa Liquidada + RP Total)",
          "ppLabel61=PERÍODO DE 01/04/2023 A 30/06/2023"}},
        {"M1 2023, pago, não processados", QStringLiteral("main-statement-2023"),
         {"evDataIni=01/04/2023", "evDataFim=30/06/2023", "RzRadioGroup=Pago", "rzProcessado=Não Processados "},
         {"3=38.800,00|3.700,00"},
         {"ppLabel59=DEMONSTRATIVO TRIMESTRAL DA EDUCAÇÃO (Despesa Paga + RP Não Processados)"}},
    };
}

void linhas()
{
    QTest::addColumn<QString>("exercicio");
    QTest::addColumn<QStringList>("valores");
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QStringList>("textos");
    for (const Caso &c : casos())
        QTest::newRow(c.nome) << c.exercicio << c.valores << c.linhas << c.textos;
}

QMap<QString, QString> linhasImpressas(const QString &dump)
{
    QMap<QString, QString> linhas;
    QString chave, valor, percentual;
    auto fecha = [&] {
        if (!chave.isEmpty() && !linhas.contains(chave))
            linhas.insert(chave, valor + QLatin1Char('|') + percentual);
        chave.clear();
        valor.clear();
        percentual.clear();
    };
    for (const QString &l : dump.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList p = l.split(QLatin1Char('|'));
        if (p.value(1) != QLatin1String("ppDetailBand2"))
            continue;
        const QString texto = p.mid(3).join(QLatin1Char('|'));
        if (p.value(2) == QLatin1String("ppDBText57")) {
            fecha();
            chave = texto.trimmed().section(QLatin1Char(' '), 0, 0);
            if (chave.endsWith(QLatin1Char('.')))
                chave.chop(1);
            if (!chave.isEmpty() && !chave.front().isDigit())
                chave = texto.trimmed();
            if (linhas.isEmpty())
                chave = QStringLiteral("0");
        } else if (p.value(2) == QLatin1String("ppDBText58")) {
            valor = texto;
        } else if (p.value(2) == QLatin1String("ppDBText59")) {
            percentual = texto;
        }
    }
    fecha();
    return linhas;
}

} // namespace RespostasPrincipal2021
