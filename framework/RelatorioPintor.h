#pragma once

#include "framework/RelatorioPaginas.h"

class QPainter;

// Paints one laid-out page on any painter (PDF writer, printer, preview
// image). escala is device units per millimetre; the page's top-left corner
// goes to the painter's origin. Font sizes are converted from points through
// the same scale, so the page looks alike on every device.
void PintaPagina(QPainter &painter, const PaginaRelatorio &pagina, double escala);
