#pragma once

#include "statements/pattern/ModeloLinhas.h"

#include <span>

// The main statement's line table of 2021, also the table of 2022 row for
// row (only the codes that select the queried values differ between the
// two years): 101 lines, ID 0 to 100, in the layout of the new FUNDEB.
// Titles and spacers carry CODIGO "0"; the descriptions keep the blanks the
// report indents by (three before a second-level code, six before a
// third-level one) and the trailing blank of lines 6.1 and 23.
namespace Linhas2021 {

// The lines as written, in print order.
std::span<const ModeloLinhas::LinhaFixa> linhas();

// The table of 2021 and 2022, VALOR and PERCENTUAL 0.
ModeloLinhas::Tabela montaLinhas();

} // namespace Linhas2021
