#pragma once

#include "framework/reports/RelatorioPaginas.h"

#include <QString>

// The spreadsheet device (.xlsx): one sheet; the texts of every page go to
// cells, pages one under the other, a row per line of texts (by their top
// edge) and a column per text position (left edge, or right edge for
// right-aligned texts) across the document. Amounts are written as numbers
// (with a number format of as many decimals as their display mask), every
// other text as text. Written beside the target and renamed over it when
// complete; throws std::runtime_error, the previous file of that name whole,
// when the file cannot be written or the library refuses a cell.
void GravaXlsx(const DocumentoRelatorio &doc, const QString &arquivo);
