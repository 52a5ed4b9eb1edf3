#pragma once

#include "statements/pattern/ModeloLinhas.h"

#include <span>

// The main statement's line table from 2023: 109 lines, ID 0 to 108. The
// first 29 lines (ID 0 to 28) are those of 2021; then the refund lines
// 5.1.3, 5.2.3 and 5.3.3, the block 5.4 (the Union's complement, VAAR) and
// the expense line 14 (VAAR), every line from the old 14 on numbered one up,
// the numbers quoted in the descriptions included.
namespace Linhas2023 {

// The lines from ID 29 on, in print order (the first 29 are
// Linhas2021::linhas()).
std::span<const ModeloLinhas::LinhaFixa> linhasProprias();

// The table from 2023, VALOR and PERCENTUAL 0.
ModeloLinhas::Tabela montaLinhas();

} // namespace Linhas2023
