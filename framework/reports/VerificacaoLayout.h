#pragma once

#include "framework/reports/RelatorioPaginas.h"

#include <QString>
#include <QStringList>

// The layout check every report's tests run on its laid-out pages:
//
// - clipped text: a printed text's extent (its lines as TextoRelatorio sets
//   them, in the item's font, width and wrap mode) does not fit its box;
// - overlap: the boxes of two items of one printing of a band (texts,
//   pictures and drawn components; lines and shapes are drawn under or
//   around texts and are left out) share an area, and neither is marked
//   podeSobrepor by the layout.
//
// Empty texts print nothing and are left out. Boxes that merely touch do
// not overlap; a tolerance of FolgaMm absorbs rounding.
namespace VerificacaoLayout {

inline constexpr double FolgaMm = 0.05;

// One line per defect, e.g.
//   "page 1, band Cabecalho: cabDECENDIO \"DECENDIO\" is clipped: needs 14.90 x 3.24 mm, its box is 14.00 x 4.00 mm"
//   "page 3, band Sumario: somaDEBITTotal \"20.653.850,51\" overlaps somaCREDITotal \"20.181.143,64\""
// An empty list: the layout is sound.
QStringList defeitos(const DocumentoRelatorio &doc);

} // namespace VerificacaoLayout
