#pragma once

#include "framework/reports/RelatorioPaginas.h"

class QPagedPaintDevice;
class QPainter;

// Paints one laid-out page on any painter (PDF writer, printer, preview
// image). escala is device units per millimetre; the page's top-left corner
// goes to the painter's origin. Font sizes are converted from points through
// the same scale, and texts are set as TextoRelatorio lays them out, so the
// page looks alike on every device.
void PintaPagina(QPainter &painter, const PaginaRelatorio &pagina, double escala);

// Every page of the document, one after the other, on a paged device (PDF
// writer, printer) whose painter is active; the device's resolution gives
// the scale.
void PintaDocumento(QPainter &painter, QPagedPaintDevice &dispositivo, const DocumentoRelatorio &doc);
