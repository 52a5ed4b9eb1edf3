#pragma once

#include "framework/reports/RelatorioPaginas.h"

#include <QString>

// The PDF device: every page of the document at its paper size and
// orientation, texts as real text (searchable, extractable). Each file is
// written beside its target and renamed over it when complete; throws
// std::runtime_error, the previous file of that name whole, when it cannot
// be written.
void GravaPdf(const DocumentoRelatorio &doc, const QString &arquivo);

// The file device: the PDF and, beside it, the text dump (DumpTexto, UTF-8),
// without showing anything. Used by the tests and the end-to-end driver.
void GravaPdfEDump(const DocumentoRelatorio &doc, const QString &arquivoPdf, const QString &arquivoDump);
