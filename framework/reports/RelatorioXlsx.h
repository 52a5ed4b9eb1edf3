#pragma once

#include "framework/reports/RelatorioPaginas.h"

#include <QString>

// The spreadsheet device (.xlsx): one sheet; the texts of every page go to
// cells, pages one under the other, a row per line of texts (by their top
// edge). Columns come from the texts' boxes across the document: texts whose
// boxes mostly overlap share a column whatever their alignment, so a heading
// stands over its figures; a title wider than a column goes to the leftmost
// column it covers. Amounts are numbers (the number format of their display
// mask); a text printed as a pt-BR amount or percentage ("1.234,56",
// "25,00 %") is that number and "dd/mm/yyyy" that date, each with its pt-BR
// display format; everything else is text. Each column is as wide as its
// numbers and its own texts. Throws std::runtime_error when the file cannot
// be written or the library refuses a cell. Written beside the target and
// renamed over it when complete: the previous file of that name stays whole.
void GravaXlsx(const DocumentoRelatorio &doc, const QString &arquivo);
