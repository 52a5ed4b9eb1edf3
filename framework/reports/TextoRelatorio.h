#pragma once

#include "framework/reports/RelatorioPaginas.h"

#include <QFont>
#include <QRectF>
#include <QString>
#include <memory>

class QPainter;
class QTextLayout;

// How a report's text is set: its font and the lines it occupies in its box.
// The layout engine measures with it (a growing memo), every painter paints
// with it and the layout check reads it, so that what is measured is
// exactly what is painted, on every device and every machine.
//
// Fonts: the layouts name the Windows families they were drawn with; each
// is replaced by its metric-compatible free family, loaded from the font
// files of the report layer's folder (Debian fonts-liberation2), whatever
// the machine's font configuration would pick:
//
//     Arial            -> Liberation Sans
//     Times New Roman  -> Liberation Serif
//     Courier New      -> Liberation Mono
//
// Any other family is asked for by its own name. Text is laid out at a
// fixed resolution (UnidadesPorMm units per millimetre, no hinting), so its
// extent in millimetres does not depend on the device either.
//
// Line breaks: "\r\n", "\r" and "\n" in any text break the line. A text
// without quebraLinha keeps each line whole (it may run out of its box); a
// wrapping text (memo) breaks its lines at word boundaries within the box's
// width, and inside a word longer than the width.
//
// Placing: the lines are aligned left, centred or right within the box's
// width; a wrapping text starts at the box's top, any other text is centred
// vertically in the box.

namespace TextoRelatorio {

// Layout units per millimetre.
inline constexpr double UnidadesPorMm = 100.0;

// The folder the report fonts are loaded from.
QString pastaFontes();

// The family a layout's family prints with ("Arial" -> "Liberation Sans").
QString familiaImpressa(const QString &familia);

// The font of a report text, sized in layout units (UnidadesPorMm per mm).
// Needs a QGuiApplication (fonts are a GUI resource); loads the report
// fonts the first time.
QFont fonte(const FonteRelatorio &f);

// A text laid out in its box.
struct Disposicao
{
    std::shared_ptr<QTextLayout> layout; // in layout units, origin at the box's top-left corner
    QRectF extensao;                     // mm, relative to the box's top-left corner: the lines' advance box
    int linhas = 0;
};

// The text of an item (its texto, fonte, alinhamento, quebraLinha, in
// its box ret) laid out.
Disposicao dispoe(const ItemDesenho &item);

// The height in mm the text needs in its box's width (a growing memo's
// height).
double alturaNecessaria(const ItemDesenho &item);

// Paints a text item's lines. escala is device units per millimetre and
// the page's top-left corner is at the painter's origin.
void desenha(QPainter &painter, const ItemDesenho &item, double escala);

} // namespace TextoRelatorio
