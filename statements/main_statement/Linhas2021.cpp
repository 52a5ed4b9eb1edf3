/*
 * Keeps the 101 rows of the 2021 layout as constants and offers them in two forms: linhas gives a
 * read-only view of the raw rows, and montaLinhas gives a table ready to be evaluated. The view
 * exists next to the table because Linhas2023 builds its own layout from the first rows of this
 * one. A change near the top therefore reaches two layouts, while a change from ID 29 on stays
 * within this one. No value is read or computed here; the rows only say, through their group, code
 * and kind, how the evaluation has to treat each line.
 */
#include "statements/main_statement/Linhas2021.h"

namespace Linhas2021 {

namespace {

// ID, TIPO, CODIGO, FILTRO, DESCRICAO. The sum and percentage lines
// ("SOMA") and the queried lines ("SQL") get their values in the
// evaluation; "6.1" and "6.2" take the FUNDEB result.
constexpr ModeloLinhas::LinhaFixa kLinhas[] = {
    {  0,  0, "0",      "NDA",      "RECEITAS RESULTANTE DE IMPOSTOS (Caput do art. 212 da Constituição)"},
    {  1,  1, "1",      "SOMA",     "1. RECEITAS DE IMPOSTOS"},
    {  2,  1, "1.1",    "SQL",      "   1.1 - Receita Resultante do Imposto sobre a Propriedade Predial e Terrítorial Urbana - IPTU"},
    {  3,  1, "1.2",    "SQL",      "   1.2 - Receitas Resultante do Imposto sobre Transmissão Inter Vivos - ITBI"},
    {  4,  1, "1.3",    "SQL",      "   1.3 - Receitas Resultante do Imposto sobre Serviços de Qualquer Natureza - ISS"},
    {  5,  1, "1.4",    "SQL",      "   1.4 - Receitas Resultante do Imposto de Renda Retido na Fonte - IRRF"},
    {  6,  2, "2",      "SOMA",     "2. RECEITAS DE TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS"},
    {  7,  2, "2.1",    "SOMA",     "   2.1 - Cota-Parte FPM"},
    {  8,  2, "2.1.1",  "SQL",      "      2.1.1 - Parcela referente à CF, art. 159, I alínea b"},
    {  9,  2, "2.1.2",  "SQL",      "      2.1.2 - Parcela referente à CF, art. 159, I alínea d e e"},
    { 10,  2, "2.2",    "SQL",      "   2.2 - Cota-Parte ICMS"},
    { 11,  2, "2.3",    "SQL",      "   2.3 - Cota-Parte IPI-Exportação"},
    { 12,  2, "2.4",    "SQL",      "   2.4 - Cota-Parte ITR"},
    { 13,  2, "2.5",    "SQL",      "   2.5 - Cota-Parte IPVA"},
    { 14,  2, "2.6",    "SQL",      "   2.6 - Cota-Parte IOF-Ouro"},
    { 15,  2, "2.7",    "SQL",      "   2.7 - Compensações Financeiras Provenientes de Impostos e Transferências Constitucionais"},
    { 16,  3, "3",      "SOMA",     "3. TOTAL DA RECEITA DE IMPOSTOS (1+2)"},
    { 17,  0, "0",      "NDA",      ""},
    { 18,  0, "0",      "NDA",      "RECEITAS DO FUNDEB"},
    { 19,  4, "4",      "SOMA",     "4. RECEITAS DESTINADAS AO FUNDEB"},
    { 20,  4, "4.1",    "SQL",      "   4.1 - Cota-Parte FPM Destinada ao FUNDEB - (20% de 2.1.1)"},
    { 21,  4, "4.2",    "SQL",      "   4.2 - Cota-Parte ICMS Destinada ao FUNDEB - (20% de 2.2)"},
    { 22,  4, "4.3",    "SQL",      "   4.3 - Cota-Parte IPI-Exportação Destinada ao FUNDEB - (20% de 2.3)"},
    { 23,  4, "4.4",    "SQL",      "   4.4 - Cota-Parte ITR Destinada ao FUNDEB - (20% de 2.4)"},
    { 24,  4, "4.5",    "SQL",      "   4.5 - Cota-Parte IPVA Destinada ao FUNDEB - (20% de 2.5)"},
    { 25,  5, "5",      "SOMA",     "5. RECEITAS RECEBIDAS DO FUNDEB"},
    { 26,  5, "5.1",    "SOMA",     "   5.1 - FUNDEB - Impostos e Transferências de Impostos"},
    { 27,  5, "5.1.1",  "SQL",      "      5.1.1 - Principal"},
    { 28,  5, "5.1.2",  "SQL",      "      5.1.2 - Rendimentos de Aplicações Financeiras"},
    { 29,  5, "5.2",    "SOMA",     "   5.2 - FUNDEB - Complementação da União - VAAF"},
    { 30,  5, "5.2.1",  "SQL",      "      5.2.1 - Principal"},
    { 31,  5, "5.2.2",  "SQL",      "      5.2.2 - Rendimentos de Aplicações Financeiras"},
    { 32,  5, "5.3",    "SOMA",     "   5.3 - FUNDEB - Complementação da União - VAAT"},
    { 33,  5, "5.3.1",  "SQL",      "      5.3.1 - Principal"},
    { 34,  5, "5.3.2",  "SQL",      "      5.3.2 - Rendimentos de Aplicação Financeira"},
    { 35,  6, "6",      "SOMA",     "6. RESULTADO LÍQUIDO DAS TRANSFERÊNCIAS DO FUNDEB (5.1.1 - 4)"},
    { 36,  6, "6.1",    "SQL",      "   6.1 - ACRÉSCIMO RESULTANTE DAS TRANSFERÊNCIAS DO FUNDEB "},
    { 37,  6, "6.2",    "SQL",      "   6.2 - DECRÉSCIMO RESULTANTE DAS TRANSFERÊNCIAS DO FUNDEB"},
    { 38,  0, "0",      "NDA",      ""},
    { 39,  0, "0",      "NDA",      "DESPESAS DO FUNDEB"},
    { 40,  7, "7",      "SOMA",     "7. PROFISSIONAIS DA EDUCAÇÃO BÁSICA"},
    { 41,  7, "7.1",    "SOMA",     "   7.1 - Educação Infantil"},
    { 42,  7, "7.1.1",  "SQL",      "      7.1.1 - Creche"},
    { 43,  7, "7.1.2",  "SQL",      "      7.1.2 - Pré - Escola"},
    { 44,  7, "7.2",    "SQL",      "   7.2 - Ensino Fundamental"},
    { 45,  8, "8",      "SOMA",     "8. OUTRAS DESPESAS"},
    { 46,  8, "8.1",    "SOMA",     "   8.1 - Educação Infantil"},
    { 47,  8, "8.1.1",  "SQL",      "      8.1.1 - Creche"},
    { 48,  8, "8.1.2",  "SQL",      "      8.1.2 - Pré-Escola"},
    { 49,  8, "8.2",    "SQL",      "   8.2 - Ensino Fundamental"},
    { 50,  9, "9",      "SOMA",     "9. TOTAL DAS DESPESAS DO FUNDEB (7 + 8)"},
    { 51,  0, "0",      "NDA",      ""},
    { 52,  0, "0",      "NDA",      "DESPESAS CUSTEADAS COM RECURSOS DO FUNDEB RECEBIDOS NO EXERCÍCIO"},
    { 53, 10, "10",     "SQL",      "10. Total das Despesas do FUNDEB com Profissionais da Educação Básica"},
    { 54, 11, "11",     "SQL",      "11. Total das Despesas custeadas com FUNDEB - Impostos e Transferências de Impostos"},
    { 55, 12, "12",     "SQL",      "12. Total das Despesas custeadas com FUNDEB - Complementação da União - VAAF"},
    { 56, 13, "13",     "SQL",      "13. Total das Despesas custeadas com FUNDEB - Complementação da União - VAAT"},
    { 57, 14, "14",     "SQL",      "14. Tota das Despesas custeadas com FUNDEB - Complementaçãoda União - VAAT aplicadas na Educação Infantil"},
    { 58, 15, "15",     "SQL",      "15. Total das Despesas custeadas com FUNDEB - Complementação da União - VAAT aplicadas em Despesa de Capital"},
    { 59,  0, "0",      "NDA",      ""},
    { 60,  0, "0",      "NDA",      "INDICADORES - Art. 212-A, inciso XI e § 3° - Constituição Federal"},
    { 61, 16, "16",     "SOMA",     "16. Mínimo de 70% do FUNDEB na Remuneração dos Profissionais da Educação Básica"},
    { 62, 17, "17",     "SOMA",     "17. Percentual de 50% da Complementação da União ao FUNDEB (VAAT) na Educação Infantil"},
    { 63, 18, "18",     "SOMA",     "18. Mínimo de 15% da Complementação da União ao FUNDEB (VAAT) em Despesa de Capital"},
    { 64,  0, "0",      "NDA",      ""},
    { 65,  0, "0",      "NDA",      "DESPESAS COM MANUTENÇÂO E DESENVOLVIMENTO DO ENSINO - MDE - CUSTEADAS COM RECEITA DE IMPOSTOS (EXCETO FUNDEB)"},
    { 66, 19, "19",     "SOMA",     "19. EDUCAÇÃO INFANTIL"},
    { 67, 19, "19.1",   "SQL",      "   19.1 - Creche"},
    { 68, 19, "19.2",   "SQL",      "   19.2 Pré-escola"},
    { 69, 20, "20",     "SQL",      "20. ENSINO FUNDAMENTAL"},
    { 70, 21, "21",     "SOMA",     "21. TOTAL DAS DESPESAS COM AÇÕES TÍPICAS DE MDE (19 + 20)"},
    { 71,  0, "0",      "NDA",      ""},
    { 72,  0, "0",      "NDA",      ""},
    { 73,  0, "0",      "NDA",      "APURAÇÃO DAS DESPESAS PARA FINS DE LIMITE MÍNIMO CONSTITUCIONAL"},
    { 74, 22, "22",     "SOMA",     "22. TOTAL DAS DESPESAS DE MDE CUSTEADAS COM RECURSOS DE IMPOSTOS (FUNDEB E RECEITAS DE IMPOSTOS)"},
    { 75, 23, "23",     "SOMA",     "23. RESULTADOS LÍQUIDOS DAS TRANSFERÊNCIAS DO FUNDEB "},
    { 76, 24, "24",     "SOMA",     "24. TOTAL DAS DESPESAS PARA FINS DE LIMITE (22 - 23)"},
    { 77, 25, "25",     "SOMA",     "25. PERCENTUAL DE APLICAÇÃO EM MDE SOBRE A RECEITA LÍQUIDA DE IMPOSTOS ((24)/(3)x100) - LIMITE CONSTITUCIONAL 25%"},
    { 78,  0, "0",      "NDA",      ""},
    { 79,  0, "0",      "NDA",      "RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO"},
    { 80, 26, "26",     "SOMA",     "26. RECEITA DE TRANSFERÊNCIA DO FNDE (INCLUINDO RENDIMENTOS DE APLICAÇÃO FINANCEIRA)"},
    { 81, 26, "26.1",   "SQL",      "   26.1 - Salário-Educação"},
    { 82, 26, "26.2",   "SQL",      "   26.2 - PDDE"},
    { 83, 26, "26.3",   "SQL",      "   26.3 - PNAE"},
    { 84, 26, "26.4",   "SQL",      "   26.4 - PNATE"},
    { 85, 26, "26.5",   "SQL",      "   26.5 - Outras Transferências do FNDE"},
    { 86, 27, "27",     "SQL",      "27. RECEITA DE TRANSFERÊNCIAS DE CONVÊNIOS"},
    { 87, 28, "28",     "SQL",      "28. RECEITA DE ROYALTIES DESTINADOS À EDUCAÇÃO"},
    { 88, 29, "29",     "SQL",      "29. RECEITA DE OPERAÇÕES DE CRÉDITO VINCULADAS À EDUCAÇÃO"},
    { 89, 30, "30",     "SQL",      "30. OUTRAS RECEITAS PARA FINANCIAMENTO DO ENSINO"},
    { 90, 31, "31",     "SOMA",     "31. TOTAL DAS OUTRAS RECEITAS ADICIONAIS DO ENSINO (26 + 27 + 28 + 29 + 30)"},
    { 91,  0, "0",      "NDA",      ""},
    { 92,  0, "0",      "NDA",      "DESPESAS CUSTEADAS COM RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO"},
    { 93, 32, "32",     "SOMA",     "32. EDUCAÇÃO INFANTIL"},
    { 94, 32, "32.1",   "SQL",      "   32.1 - Creche"},
    { 95, 32, "32.2",   "SQL",      "   32.2 - Pré - Escola"},
    { 96, 33, "33",     "SQL",      "33. ENSINO FUNDAMENTAL"},
    { 97, 34, "34",     "SQL",      "34. ENSINO MÉDIO"},
    { 98, 35, "35",     "SQL",      "35. ENSINO SUPERIOR"},
    { 99, 36, "36",     "SQL",      "36. ENSINO PROFISSIONAL NÃO INTEGRADO AO ENSINO REGULAR"},
    {100, 37, "37",     "SOMA",     "37. TOTAL DAS DESPESAS CUSTEADAS COM RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO (32 + 33 + 34 + 35 + 36)"},
};

} // namespace

// Gives a view that owns nothing: it points at the constant array, which lives as long as the
// program, so a caller may keep it. Index and ID agree in these rows, from 0 to 100, so
// linhas()[28] is the line "5.1.2". Linhas2023 counts on this when it takes the first 29 rows, ID
// 0 to 28, and goes on with its own ID 29. A row added or removed among those 29 would shift that
// cut, so the count and the IDs in Linhas2023 must be changed together with it.
std::span<const ModeloLinhas::LinhaFixa> linhas()
{
    // The array converts to a span that takes its length from the array type, so the 101 is
    // written nowhere and follows the rows by itself. The IDs do not follow: they are typed into
    // each row, and a row added in the middle means renumbering those after it.
    return kLinhas;
}

// Builds a new table on each call, so one statement's amounts do not carry over to the next. Apart
// from the "0" of titles and spacers, each code stands on one line only, so here a code is enough
// to name a line, unlike in the 2019 and 2020 table. The group matters as well: it equals the
// first number of the code, and the evaluation tells revenue from expense by it. A queried line of
// group 27, for example, is revenue in this layout, and one of group 33 is expense.
ModeloLinhas::Tabela montaLinhas()
{
    return ModeloLinhas::montaTabela(kLinhas);
}

} // namespace Linhas2021
