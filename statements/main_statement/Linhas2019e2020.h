#pragma once

#include "framework/data/Currency.h"
#include "statements/pattern/ModeloLinhas.h"

// The line table of the main statement for the exercises 2019 and 2020: its
// 103 lines in print order (ID 0 to 102), each with its group (TIPO), code,
// kind (FILTRO) and description as the statement prints it, leading and
// trailing blanks included. TIPO 0 are titles and spacers; the queried lines
// of TIPO 12 or less are revenue lines, those of TIPO 13 or more expenditure
// lines.
//
// Codes 25, 26 and 27 stand on two lines each; every step of the evaluation
// names the line it means by ID (the constants below), never by a look-up of
// the code, which finds only the first.
namespace Linhas2019e2020 {

inline constexpr int quantidadeLinhas = 103;

// The lines whose code repeats.
inline constexpr int idDespesaComplementacao = 91; // "25", queried
inline constexpr int idTotalDeducoes = 92;         // "26", sum 24 + 25
inline constexpr int idTotalDespesasLimite = 93;   // "27", sum 17 + 18 - 26
inline constexpr int idPercentualMDE = 94;         // "25", the share applied
inline constexpr int idDespesaAplicacao = 97;      // "26", queried
inline constexpr int idDespesaSalarioEducacao = 98; // "27", queried

// The description of the share line (ID 94): the fixed text, the minimum
// share perc in its shortest decimal form with the decimal comma (25 gives
// "25", 25.5 gives "25,5"), then "%".
QString descricaoPercentual(const Currency &perc);

// The 103 lines in ID order, VALOR and PERCENTUAL 0.
ModeloLinhas::Tabela montaLinhas(const Currency &perc);

} // namespace Linhas2019e2020
