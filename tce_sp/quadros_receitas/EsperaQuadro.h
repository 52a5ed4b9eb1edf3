#pragma once

// The wait window's progress bar while a table computes its lines: one
// step per line, hidden when the lines are done. Nothing happens when no
// wait window is shown.
namespace EsperaQuadro {

void avanca();
void escondeProgresso();

} // namespace EsperaQuadro
