#pragma once

#include "statements/main_statement/CondicoesCodigos.h"

#include <span>

// The codes that select the queried lines of the main statement from 2023
// (the 2023 line table), as data: the 2022 codes of the lines that keep
// their number, the 2022 codes of the lines numbered one up, and the lines
// of its own (the refunds, the VAAR block, the revenue of 2023's
// financial-income codes).
namespace Codigos2023 {

using CondicoesCodigos::CodigoDespesa;
using CondicoesCodigos::CodigoReceita;

// The revenue and the expense lines (CondicoesCodigos::procura finds one).
std::span<const CodigoReceita> receitas();
std::span<const CodigoDespesa> despesas();

} // namespace Codigos2023
