/*
 * Builds the layout in force from 2023 by joining two pieces: the first 29 rows of Linhas2021,
 * shared and not copied into the source, and the 80 rows written here. Together they make 109
 * lines, ID 0 to 108. Seven of the eight added lines are in group 5, so "6" moves from ID 35 to
 * 42. The eighth is the new "14", which pushes the later codes up by one: the 70% indicator is
 * "16" in 2021 and "17" here. Code and ID therefore mean a line only together with the layout they
 * belong to.
 */
#include "statements/main_statement/Linhas2023.h"

#include "statements/main_statement/Linhas2021.h"

#include <vector>

namespace Linhas2023 {

namespace {

// The lines of 2021 kept as they are: up to "5.1.2".
constexpr std::size_t kLinhasDe2021 = 29;

// ID, TIPO, CODIGO, FILTRO, DESCRICAO, from ID 29 on. The line "5.1" (ID
// 26, of 2021) now sums 5.1.1 + 5.1.2 + 5.1.3 and "5" (ID 25) also 5.4.
constexpr ModeloLinhas::LinhaFixa kLinhas[] = {
    { 29,  5, "5.1.3",  "SQL",      "      5.1.3 - Ressarcimento de Recursos do FUNDEB"},
    { 30,  5, "5.2",    "SOMA",     "   5.2 - FUNDEB - Complementação da União - VAAF"},
    { 31,  5, "5.2.1",  "SQL",      "      5.2.1 - Principal"},
    { 32,  5, "5.2.2",  "SQL",      "      5.2.2 - Rendimentos de Aplicações Financeiras"},
    { 33,  5, "5.2.3",  "SQL",      "      5.2.3 - Ressarcimento de Recursos do FUNDEB"},
    { 34,  5, "5.3",    "SOMA",     "   5.3 - FUNDEB - Complementação da União - VAAT"},
    { 35,  5, "5.3.1",  "SQL",      "      5.3.1 - Principal"},
    { 36,  5, "5.3.2",  "SQL",      "      5.3.2 - Rendimentos de Aplicação Financeira"},
    { 37,  5, "5.3.3",  "SQL",      "      5.3.3 - Ressarcimento de Recursos do FUNDEB"},
    { 38,  5, "5.4",    "SOMA",     "   5.4 - FUNDEB - Complementação da União - VAAR"},
    { 39,  5, "5.4.1",  "SQL",      "      5.4.1 - Principal"},
    { 40,  5, "5.4.2",  "SQL",      "      5.4.2 - Rendimentos de Aplicação Financeira"},
    { 41,  5, "5.4.3",  "SQL",      "      5.4.3 - Ressarcimento de Recursos do FUNDEB"},
    { 42,  6, "6",      "SOMA",     "6. RESULTADO LÍQUIDO DAS TRANSFERÊNCIAS DO FUNDEB (5.1.1 - 4)"},
    { 43,  6, "6.1",    "SQL",      "   6.1 - ACRÉSCIMO RESULTANTE DAS TRANSFERÊNCIAS DO FUNDEB "},
    { 44,  6, "6.2",    "SQL",      "   6.2 - DECRÉSCIMO RESULTANTE DAS TRANSFERÊNCIAS DO FUNDEB"},
    { 45,  0, "0",      "NDA",      ""},
    { 46,  0, "0",      "NDA",      "DESPESAS DO FUNDEB"},
    { 47,  7, "7",      "SOMA",     "7. PROFISSIONAIS DA EDUCAÇÃO BÁSICA"},
    { 48,  7, "7.1",    "SOMA",     "   7.1 - Educação Infantil"},
    { 49,  7, "7.1.1",  "SQL",      "      7.1.1 - Creche"},
    { 50,  7, "7.1.2",  "SQL",      "      7.1.2 - Pré - Escola"},
    { 51,  7, "7.2",    "SQL",      "   7.2 - Ensino Fundamental"},
    { 52,  8, "8",      "SOMA",     "8. OUTRAS DESPESAS"},
    { 53,  8, "8.1",    "SOMA",     "   8.1 - Educação Infantil"},
    { 54,  8, "8.1.1",  "SQL",      "      8.1.1 - Creche"},
    { 55,  8, "8.1.2",  "SQL",      "      8.1.2 - Pré-Escola"},
    { 56,  8, "8.2",    "SQL",      "   8.2 - Ensino Fundamental"},
    { 57,  9, "9",      "SOMA",     "9. TOTAL DAS DESPESAS DO FUNDEB (7 + 8)"},
    { 58,  0, "0",      "NDA",      ""},
    { 59,  0, "0",      "NDA",      "DESPESAS CUSTEADAS COM RECURSOS DO FUNDEB RECEBIDOS NO EXERCÍCIO"},
    { 60, 10, "10",     "SQL",      "10. Total das Despesas do FUNDEB com Profissionais da Educação Básica"},
    { 61, 11, "11",     "SQL",      "11. Total das Despesas custeadas com FUNDEB - Impostos e Transferências de Impostos"},
    { 62, 12, "12",     "SQL",      "12. Total das Despesas custeadas com FUNDEB - Complementação da União - VAAF"},
    { 63, 13, "13",     "SQL",      "13. Total das Despesas custeadas com FUNDEB - Complementação da União - VAAT"},
    { 64, 14, "14",     "SQL",      "14. Total das Despesas custeadas com FUNDEB - Complementação da União - VAAR"},
    { 65, 15, "15",     "SQL",      "15. Total das Despesas custeadas com FUNDEB - Complementaçãoda União - VAAT aplicadas na Educação Infantil"},
    { 66, 16, "16",     "SQL",      "16. Total das Despesas custeadas com FUNDEB - Complementação da União - VAAT aplicadas em Despesa de Capital"},
    { 67,  0, "0",      "NDA",      ""},
    { 68,  0, "0",      "NDA",      "INDICADORES - Art. 212-A, inciso XI e § 3° - Constituição Federal"},
    { 69, 17, "17",     "SOMA",     "17. Mínimo de 70% do FUNDEB na Remuneração dos Profissionais da Educação Básica"},
    { 70, 18, "18",     "SOMA",     "18. Percentual de 50% da Complementação da União ao FUNDEB (VAAT) na Educação Infantil"},
    { 71, 19, "19",     "SOMA",     "19. Mínimo de 15% da Complementação da União ao FUNDEB (VAAT) em Despesa de Capital"},
    { 72,  0, "0",      "NDA",      ""},
    { 73,  0, "0",      "NDA",      "DESPESAS COM MANUTENÇÂO E DESENVOLVIMENTO DO ENSINO - MDE - CUSTEADAS COM RECEITA DE IMPOSTOS (EXCETO FUNDEB)"},
    { 74, 20, "20",     "SOMA",     "20. EDUCAÇÃO INFANTIL"},
    { 75, 20, "20.1",   "SQL",      "   20.1 - Creche"},
    { 76, 20, "20.2",   "SQL",      "   20.2 Pré-escola"},
    { 77, 21, "21",     "SQL",      "21. ENSINO FUNDAMENTAL"},
    { 78, 22, "22",     "SOMA",     "22. TOTAL DAS DESPESAS COM AÇÕES TÍPICAS DE MDE (20 + 21)"},
    { 79,  0, "0",      "NDA",      ""},
    { 80,  0, "0",      "NDA",      ""},
    { 81,  0, "0",      "NDA",      "APURAÇÃO DAS DESPESAS PARA FINS DE LIMITE MÍNIMO CONSTITUCIONAL"},
    { 82, 23, "23",     "SOMA",     "23. TOTAL DAS DESPESAS DE MDE CUSTEADAS COM RECURSOS DE IMPOSTOS (FUNDEB E RECEITAS DE IMPOSTOS)"},
    { 83, 24, "24",     "SOMA",     "24. RESULTADOS LÍQUIDOS DAS TRANSFERÊNCIAS DO FUNDEB "},
    { 84, 25, "25",     "SOMA",     "25. TOTAL DAS DESPESAS PARA FINS DE LIMITE (23 - 24)"},
    { 85, 26, "26",     "SOMA",     "26. PERCENTUAL DE APLICAÇÃO EM MDE SOBRE A RECEITA LÍQUIDA DE IMPOSTOS ((25)/(3)x100) - LIMITE CONSTITUCIONAL 25%"},
    { 86,  0, "0",      "NDA",      ""},
    { 87,  0, "0",      "NDA",      "RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO"},
    { 88, 27, "27",     "SOMA",     "27. RECEITA DE TRANSFERÊNCIA DO FNDE (INCLUINDO RENDIMENTOS DE APLICAÇÃO FINANCEIRA)"},
    { 89, 27, "27.1",   "SQL",      "   27.1 - Salário-Educação"},
    { 90, 27, "27.2",   "SQL",      "   27.2 - PDDE"},
    { 91, 27, "27.3",   "SQL",      "   27.3 - PNAE"},
    { 92, 27, "27.4",   "SQL",      "   27.4 - PNATE"},
    { 93, 27, "27.5",   "SQL",      "   27.5 - Outras Transferências do FNDE"},
    { 94, 28, "28",     "SQL",      "28. RECEITA DE TRANSFERÊNCIAS DE CONVÊNIOS"},
    { 95, 29, "29",     "SQL",      "29. RECEITA DE ROYALTIES DESTINADOS À EDUCAÇÃO"},
    { 96, 30, "30",     "SQL",      "30. RECEITA DE OPERAÇÕES DE CRÉDITO VINCULADAS À EDUCAÇÃO"},
    { 97, 31, "31",     "SQL",      "31. OUTRAS RECEITAS PARA FINANCIAMENTO DO ENSINO"},
    { 98, 32, "32",     "SOMA",     "32. TOTAL DAS OUTRAS RECEITAS ADICIONAIS DO ENSINO (27 + 28 + 29 + 30 + 31)"},
    { 99,  0, "0",      "NDA",      ""},
    {100,  0, "0",      "NDA",      "DESPESAS CUSTEADAS COM RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO"},
    {101, 33, "33",     "SOMA",     "33. EDUCAÇÃO INFANTIL"},
    {102, 33, "33.1",   "SQL",      "   33.1 - Creche"},
    {103, 33, "33.2",   "SQL",      "   33.2 - Pré - Escola"},
    {104, 34, "34",     "SQL",      "34. ENSINO FUNDAMENTAL"},
    {105, 35, "35",     "SQL",      "35. ENSINO MÉDIO"},
    {106, 36, "36",     "SQL",      "36. ENSINO SUPERIOR"},
    {107, 37, "37",     "SQL",      "37. ENSINO PROFISSIONAL NÃO INTEGRADO AO ENSINO REGULAR"},
    {108, 38, "38",     "SOMA",     "38. TOTAL DAS DESPESAS CUSTEADAS COM RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO (33 + 34 + 35 + 36 + 37)"},
};

} // namespace

// Returns only the second piece, not the whole layout as Linhas2021::linhas does for its year. The
// index is thus not the ID: the first element has ID 29, and ID 85, the share applied, is at index
// 56. For the complete layout use montaLinhas.
std::span<const ModeloLinhas::LinhaFixa> linhasProprias()
{
    // A view of the constant array, which outlives every caller; its length follows the number of
    // rows.
    return kLinhas;
}

// Joins the raw rows first and converts them in one go, so both pieces pass through the same
// montaTabela and come out as one table in print order. A correction to a text in the first 29
// rows of 2021 shows up here too. If the layouts ever have to differ there, kLinhasDe2021 must
// shrink and the rows from that point on be written in kLinhas.
ModeloLinhas::Tabela montaLinhas()
{
    // The end of the range is exclusive, so adding 29 copies ID 0 to 28 and stops before the "5.2"
    // that has ID 29 in 2021. The two calls to linhas may be paired because both views point at
    // the same array; views of two separate copies would not form a valid range.
    std::vector<ModeloLinhas::LinhaFixa> todas(Linhas2021::linhas().begin(),
                                               Linhas2021::linhas().begin() + kLinhasDe2021);
    // The own rows must go at the end: they begin with ID 29, right after the 28 that closes the
    // first piece, so the numbering runs on without a gap or a repeated ID.
    todas.insert(todas.end(), std::begin(kLinhas), std::end(kLinhas));
    // The joined vector is only a working list and ends with this call; the caller receives the
    // finished table by value.
    return ModeloLinhas::montaTabela(todas);
}

} // namespace Linhas2023
