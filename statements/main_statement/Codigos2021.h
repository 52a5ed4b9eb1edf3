#pragma once

#include "statements/main_statement/CondicoesCodigos.h"

#include <span>

class QString;

// The codes that select the queried lines of the main statement in 2021, as
// data: each line as the layout's own list writes it (grammar and renderer
// in CondicoesCodigos). The revenue codes are also those of an entity of RS
// in 2022.
namespace Codigos2021 {

using CondicoesCodigos::CodigoDespesa;
using CondicoesCodigos::CodigoReceita;
using CondicoesCodigos::Deducao;

// The revenue lines in the order of the list.
std::span<const CodigoReceita> receitas();
// The entry of a line; nullptr when the line has none (6.1 and 6.2).
const CodigoReceita *receita(const QString &codigo);

// The expense lines in the order of the list.
std::span<const CodigoDespesa> despesas();
// The entry of a line; nullptr when there is none.
const CodigoDespesa *despesa(const QString &codigo);

} // namespace Codigos2021
