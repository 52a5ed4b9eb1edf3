#pragma once

#include "statements/main_statement/CondicoesCodigos.h"

#include <span>

// The codes that select the queried lines of the main statement in 2022
// (the 2021 line table), as data: the revenue chart of 2022 and the FUNDEB
// sources "_.540" (taxes), "_.541" (VAAF) and "_.542" (VAAT), whose
// COMPFR_STN "1070" marks the 70 % share for the professionals and "0" the
// rest. An entity of RS keeps the 2021 revenue codes (Codigos2021).
namespace Codigos2022 {

using CondicoesCodigos::CodigoDespesa;
using CondicoesCodigos::CodigoReceita;

// The revenue and the expense lines (CondicoesCodigos::procura finds one).
std::span<const CodigoReceita> receitas();
std::span<const CodigoDespesa> despesas();

} // namespace Codigos2022
