/*
 * Holds the fixed line table of the 2019 and 2020 statement and turns it into a fresh
 * ModeloLinhas::Tabela on request. The rows are compile-time constants, and a static_assert proves
 * that each row stands at the index equal to its ID. Both public functions build on that:
 * descricaoPercentual reads the share line directly by its ID, and montaLinhas walks the rows in
 * order and calls descricaoPercentual for that one line. Nothing is calculated here: the minimum
 * share passed in only ends up in a text, and the amounts start at 0 for the evaluation to fill.
 */
#include "statements/main_statement/Linhas2019e2020.h"

#include "framework/data/Formatos.h"

namespace Linhas2019e2020 {
namespace {

// One constant row. The members are plain integers and pointers to string literals, so the whole
// array can be a constexpr and be checked at compile time; the conversion to QString waits until
// montaLinhas runs.
struct Linha
{
    // Must equal the row's index in linhas, since lookups by ID index the array directly. A row
    // inserted in the middle means renumbering all rows after it and raising quantidadeLinhas, and
    // the ID constants in the header have to move with them.
    int id;
    // Group number, equal to the first number of the code: "17.2.1" has 17. It does not identify a
    // line, because IDs 91 and 94 both carry 25, one queried and the other computed.
    int tipo;
    // Plain ASCII, "0" on titles and spacers. It is not a unique key: besides "0", the codes 25,
    // 26 and 27 occur twice.
    const char *codigo;
    const char *filtro;
    // UTF-8 text with accents, so it must be read with fromUtf8. The leading blanks are the
    // printed indentation and belong to the text.
    const char *descricao;
};

// ID, TIPO, CODIGO, FILTRO, DESCRICAO. Three blanks open a second-level item,
// six a third-level one; an empty description is a spacer. The description
// of ID 94 is completed by descricaoPercentual.
constexpr Linha linhas[quantidadeLinhas] = {
    {0, 0, "0", "NDA", "RECEITAS RESULTANTE DE IMPOSTOS (Caput do art. 212 da Constituição)"},
    {1, 1, "1", "SOMA", "1. RECEITAS DE IMPOSTOS"},
    {2, 1, "1.1", "SOMA", "   1.1 - Receita Resultante do Imposto sobre a Propriedade Predial e Terrítorial Urbana - IPTU"},
    {3, 1, "1.1.1", "SQL", "      1.1.1 - IPTU"},
    {4, 1, "1.1.2", "SQL", "      1.1.2 - Multas, Juros de Mora, Dívida Ativa e Outros Encargos do IPTU"},
    {5, 1, "1.2", "SOMA", "   1.2 - Receitas Resultante do Imposto sobre Transmissão Inter Vivos - ITBI"},
    {6, 1, "1.2.1", "SQL", "      1.2.1 - ITBI"},
    {7, 1, "1.2.2", "SQL", "      1.2.2 - Multas, Juros de Mora, Dívida Ativa e Outros Encargos do ITBI"},
    {8, 1, "1.3", "SOMA", "   1.3 - Receitas Resultante do Imposto sobre Serviços de Qualquer Natureza - ISS"},
    {9, 1, "1.3.1", "SQL", "      1.3.1 - ISS"},
    {10, 1, "1.3.2", "SQL", "      1.3.2 - Multas, Juros de Mora, Dívida Ativa e Outros Encargos do ISS"},
    {11, 1, "1.4", "SQL", "   1.4 - Receitas Resultante do Imposto de Renda Retido na Fonte - IRRF"},
    {12, 2, "2", "SOMA", "2. RECEITAS DE TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS"},
    {13, 2, "2.1", "SOMA", "   2.1 - Cota-Parte FPM"},
    {14, 2, "2.1.1", "SQL", "      2.1.1 - Parcela referente à CF, art. 159, I alínea b"},
    {15, 2, "2.1.2", "SQL", "      2.1.2 - Parcela referente à CF, art. 159, I alínea d"},
    {16, 2, "2.1.3", "SQL", "      2.1.3 - Parcela referente à CF, art. 159, I alínea e"},
    {17, 2, "2.2", "SQL", "   2.2 - Cota-Parte ICMS"},
    {18, 2, "2.3", "SQL", "   2.3 - ICMS-Desoneração - L.C. nº87/1996"},
    {19, 2, "2.4", "SQL", "   2.4 - Cota-Parte IPI-Exportação"},
    {20, 2, "2.5", "SQL", "   2.5 - Cota-Parte ITR"},
    {21, 2, "2.6", "SQL", "   2.6 - Cota-Parte IPVA"},
    {22, 2, "2.7", "SQL", "   2.7 - Cota-Parte IOF-Ouro"},
    {23, 3, "3", "SOMA", "3. TOTAL DA RECEITA DE IMPOSTOS (1+2)"},
    {24, 0, "0", "NDA", ""},
    {25, 0, "0", "NDA", "RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO"},
    {26, 4, "4", "SQL", "4. RECEITA DA APLICAÇÃO FINANCEIRA DE OUTROS RECURSOS DE IMPOSTOS VINCULADOS AO ENSINO"},
    {27, 5, "5", "SOMA", "5. RECEITA DE TRANSFERÊNCIA DO FNDE"},
    {28, 5, "5.1", "SQL", "   5.1 - Transferências do Salário-Educação"},
    {29, 5, "5.2", "SQL", "   5.2 - Transferências Diretas - PDDE"},
    {30, 5, "5.3", "SQL", "   5.3 - Transferências Diretas - PNAE"},
    {31, 5, "5.4", "SQL", "   5.4 - Transferências Diretas - PNATE"},
    {32, 5, "5.5", "SQL", "   5.5 - Outras Transferências do FNDE"},
    {33, 5, "5.6", "SQL", "   5.6 - Aplicação Financeira dos Recursos do FNDE"},
    {34, 6, "6", "SOMA", "6. RECEITA DE TRANSFERÊNCIAS DE CONVÊNIOS"},
    {35, 6, "6.1", "SQL", "   6.1 - Transferências de Convênios"},
    {36, 6, "6.2", "SQL", "   6.2 - Aplicação Financeira dos Recursos de Convênios"},
    {37, 7, "7", "SQL", "7. RECEITA DE OPERAÇÕES DE CRÉDITO"},
    {38, 8, "8", "SQL", "8. OUTRAS RECEITAS PARA FINANCIAMENTO DO ENSINO"},
    {39, 9, "9", "SOMA", "9. TOTAL DAS OUTRAS RECEITAS ADICIONAIS DO ENSINO (4+5+6+7+8)"},
    {40, 0, "0", "NDA", ""},
    {41, 0, "0", "NDA", ""},
    {42, 0, "0", "NDA", ""},
    {43, 0, "0", "NDA", "RECEITAS DO FUNDEB"},
    {44, 10, "10", "SOMA", "10. RECEITAS DESTINADAS AO FUNDEB"},
    {45, 10, "10.1", "SQL", "   10.1 - Cota-Parte FPM Destinada ao FUNDEB"},
    {46, 10, "10.2", "SQL", "   10.2 - Cota-Parte ICMS Destinada ao FUNDEB"},
    {47, 10, "10.3", "SQL", "   10.3 - ICMS - Desoneração Destinada ao FUNDEB"},
    {48, 10, "10.4", "SQL", "   10.4 - Cota-Parte IPI-Exportação Destinada ao FUNDEB"},
    {49, 10, "10.5", "SQL", "   10.5 - Cota-Parte ITR Destinada ao FUNDEB"},
    {50, 10, "10.6", "SQL", "   10.6 - Cota-Parte IPVA Destinada ao FUNDEB"},
    {51, 11, "11", "SOMA", "11. RECEITAS RECEBIDAS DO FUNDEB"},
    {52, 11, "11.1", "SQL", "   11.1 - Transferências de Recursos do FUNDEB"},
    {53, 11, "11.2", "SQL", "   11.2 - Complementação da União ao FUNDEB"},
    {54, 11, "11.3", "SQL", "   11.3 - Receita de Aplicação Financeira dos Recursos do FUNDEB"},
    {55, 12, "12", "SOMA", "12. RESULTADO LÍQUIDO DAS TRANSFERÊNCIAS DO FUNDEB (11.1 - 10)"},
    {56, 12, "12.1", "CONDICAO", "   12.1 - ACRÉSCIMO RESULTANTE DAS TRANSFERÊNCIAS DO FUNDEB"},
    {57, 12, "12.2", "CONDICAO", "   12.2 - DECRÉSCIMO RESULTANTE DAS TRANSFERÊNCIAS DO FUNDEB"},
    {58, 0, "0", "NDA", ""},
    {59, 0, "0", "NDA", "DESPESAS DO FUNDEB"},
    {60, 13, "13", "SOMA", "13. ORÇADO DOS PROFISSIONAIS DO MAGISTÉRIO"},
    {61, 13, "13.1", "SQL", "   13.1 - Com Educação Infantil"},
    {62, 13, "13.2", "SQL", "   13.2 - Com Ensino Fundamental"},
    {63, 14, "14", "SOMA", "14. OUTRAS DESPESAS"},
    {64, 14, "14.1", "SQL", "   14.1 - Com Educação Infantil"},
    {65, 14, "14.2", "SQL", "   14.2 - Com Ensino Fundamental"},
    {66, 15, "15", "SOMA", "15. TOTAL DAS DESPESAS DO FUNDEB (13+14)"},
    {67, 16, "16", "SOMA", "16. TOTAL DAS DESPESAS DO FUNDEB PARA FINS DE LIMITE (15)"},
    {68, 16, "16.1", "SOMA", "   16.1 - Mínimo de 60% do FUNDEB na Remuneração do Magistério ((13)/(11)x100%)"},
    {69, 16, "16.2", "SOMA", "   16.2 - Máximo de 40% em Despesa com MDE, que não Remuneração do Magistério ((14)/(11)x100%)"},
    {70, 0, "0", "NDA", ""},
    {71, 0, "0", "NDA", "DESPESAS COM MANUTENÇÃO/DESENV.DO ENSINO CUSTEADAS COM RECEITA RESULTANTE DE IMPOSTOS E RECURSOS DO FUNDEB"},
    {72, 17, "17", "SOMA", "17. EDUCAÇÃO INFANTIL"},
    {73, 17, "17.1", "SOMA", "   17.1 - Creche"},
    {74, 17, "17.1.1", "SQL", "      17.1.1 - Despesas Custeadas com Recursos do FUNDEB"},
    {75, 17, "17.1.2", "SQL", "      17.1.2 - Despesas Custeadas com Outros Recursos de Impostos"},
    {76, 17, "17.2", "SOMA", "   17.2 Pré-escola"},
    {77, 17, "17.2.1", "SQL", "      17.2.1 - Despesas Custeadas com Recursos do FUNDEB"},
    {78, 17, "17.2.2", "SQL", "      17.2.2 - Despesas Custeadas com Outros Recursos de Impostos"},
    {79, 18, "18", "SOMA", "18. ENSINO FUNDAMENTAL"},
    {80, 18, "18.1", "SQL", "   18.1 - Despesas Custeadas com Recursos do FUNDEB"},
    {81, 18, "18.2", "SQL", "   18.2 - Despesas Custeadas com Outros Recursos de Impostos"},
    {82, 0, "0", "NDA", "OUTRAS DESPESAS DO MDE"},
    {83, 19, "19", "SQL", "19. ENSINO MÉDIO"},
    {84, 20, "20", "SQL", "20. ENSINO SUPERIOR"},
    {85, 21, "21", "SQL", "21. ENSINO PROFISSIONAL NÃO INTEGRADO AO ENSINO REGULAR"},
    {86, 22, "22", "SQL", "22. OUTRAS"},
    {87, 23, "23", "SOMA", "23. TOTAL DAS DESPESAS COM AÇÕES TÍPICAS DE MANUTENÇÃO E DESENVOLVIMENTO  (17+18+19+20+21+22)"},
    {88, 0, "0", "NDA", ""},
    {89, 0, "0", "NDA", "DEDUÇÕES CONSIDERADAS PARA FINS DE LIMITE CONSTITUCIONAL"},
    {90, 24, "24", "SOMA", "24. RESULTADOS LÍQUIDOS DAS TRANSFERÊNCIAS DO FUNDEB = (12)"},
    {91, 25, "25", "SQL", "25. DESPESAS CUSTEADAS COM A COMPLEMENTAÇÃO DO FUNDEB NO EXERCÍCIO"},
    {92, 26, "26", "SOMA", "26. TOTAL DAS DEDUÇÕES CONSIDERADAS PARA FINS DE LIMITE (24+25)"},
    {93, 27, "27", "SOMA", "27. TOTAL DAS DESPESAS PARA FINS DE LIMITE ((17+18)-26)"},
    {94, 25, "25", "SOMA", "25. PERCENTUAL DE APLICAÇÃO EM MDE SOBRE A RECEITA LÍQUIDA DE IMPOSTOS ((27)/(3)x100) - LIMITE "},
    {95, 0, "0", "NDA", ""},
    {96, 0, "0", "NDA", "OUTRAS INFORMAÇÕES PARA CONTROLE"},
    {97, 26, "26", "SQL", "26. DESPESAS CUSTEADAS COM A APLICAÇÃO FINANCEIRA DE OUTROS RECURSOS DE IMPOSTOS VINCULADOS AO ENSINO"},
    {98, 27, "27", "SQL", "27. DESPESAS CUSTEADAS COM A CONTRIBUIÇÃO SOCIAL DO SALÁRIO-EDUCAÇÃO"},
    {99, 28, "28", "SQL", "28. DESPESAS CUSTEADAS COM OPERAÇÕES DE CRÉDITO"},
    {100, 29, "29", "SQL", "29. DESPESAS CUSTEADAS COM OUTRAS RECEITAS PARA FINANCIAMENTO DO ENSINO"},
    {101, 30, "30", "SOMA", "30. TOTAL DAS OUTRAS DESPESAS CUSTEADAS COM RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO (26+27+28+29)"},
    {102, 31, "31", "SOMA", "31. TOTAL GERAL DAS DESPESAS COM MDE (23+30)"},
};

// Stops at the first row whose ID differs from its index. It is constexpr so that the
// static_assert below can run it during compilation, at no cost when the program runs.
constexpr bool emOrdemDeId()
{
    for (int i = 0; i < quantidadeLinhas; ++i)
        if (linhas[i].id != i)
            return false;
    return true;
}
// Also catches a row that was left out: the array has a fixed size, so a missing row leaves a
// zeroed one at the end. Without the row of ID 102, linhas[102].id would be 0, which is not 102,
// and the build stops. One row too many is already refused by the array size.
static_assert(emOrdemDeId(), "the lines are listed in ID order, the n-th line with ID n");

} // namespace

// Finds its row by index, which is valid only because ID and index agree. The result depends on
// perc alone, so the text can be rebuilt for another minimum share without building the table
// again.
QString descricaoPercentual(const Currency &perc)
{
    // The fixed text ends in "LIMITE " with its blank, so the number follows directly: 25 gives
    // "... - LIMITE 25%". The four optional places of the format drop trailing zeros, so 25.5 does
    // not print as 25,5000.
    return QString::fromUtf8(linhas[idPercentualMDE].descricao) + Formatos::FormatFloat(QStringLiteral("0.####"), perc)
           + QLatin1Char('%');
}

// Every call builds a new table and returns it by value, so filling in one table leaves the
// constant rows and the tables of other calls untouched.
ModeloLinhas::Tabela montaLinhas(const Currency &perc)
{
    ModeloLinhas::Tabela t;
    // The number of rows is known, so the space is taken once instead of growing row by row.
    t.linhas.reserve(quantidadeLinhas);
    // Array order is print order and ID order at once, so the rows need no sorting afterwards.
    for (const Linha &l : linhas) {
        const QString descricao =
            l.id == idPercentualMDE ? descricaoPercentual(perc) : QString::fromUtf8(l.descricao);
        // Here the group comes before the ID, the reverse of the order in Linha. Both are
        // integers, so swapping them would still compile and give wrong lines. Code and kind are
        // ASCII, for which fromLatin1 is enough.
        t.incluiLinha(l.tipo, l.id, QString::fromLatin1(l.codigo), descricao, 0, 0.0, QString::fromLatin1(l.filtro));
    }
    return t;
}

} // namespace Linhas2019e2020
