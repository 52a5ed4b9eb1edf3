/*
 * Paints laid-out pages item by item, turning millimetres into device units. PintaDocumento takes
 * the scale from the device's resolution and hands each page to PintaPagina, which paints
 * according to the item's kind: text goes to TextoRelatorio::desenha, a Desenhado item to its own
 * callback, the rest straight to the painter. Items are painted in list order, so a later one
 * covers an earlier one.
 */
#include "framework/reports/RelatorioPintor.h"

#include "framework/reports/TextoRelatorio.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>

namespace {

QRectF escalado(const QRectF &r, double e)
{
    return QRectF(r.x() * e, r.y() * e, r.width() * e, r.height() * e);
}

} // namespace

void PintaPagina(QPainter &painter, const PaginaRelatorio &pagina, double escala)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const ItemDesenho &it : pagina.itens) {
        const QRectF r = escalado(it.ret, escala);
        switch (it.tipo) {
        case ItemDesenho::Tipo::Texto:
            if (!it.transparente)
                painter.fillRect(r, it.corFundo);
            TextoRelatorio::desenha(painter, it, escala);
            break;
        case ItemDesenho::Tipo::Linha: {
            QPen pen(it.cor);
            // At least 0.1 mm: a pen of width zero would be drawn one device pixel wide, whatever
            // the scale.
            pen.setWidthF(std::max(0.1, it.espessura) * escala);
            painter.setPen(pen);
            if (it.vertical)
                painter.drawLine(r.topLeft(), r.bottomLeft());
            else
                painter.drawLine(r.topLeft(), r.topRight());
            break;
        }
        case ItemDesenho::Tipo::Forma: {
            QPen pen(it.cor);
            pen.setWidthF(0.2 * escala);
            painter.setPen(it.semBorda ? QPen(Qt::NoPen) : pen);
            painter.setBrush(it.transparente ? QBrush(Qt::NoBrush) : QBrush(it.corFundo));
            painter.drawRect(r);
            painter.setBrush(Qt::NoBrush);
            break;
        }
        case ItemDesenho::Tipo::Imagem: {
            // The image keeps its proportions and sits at the box's top left: 400 x 200 pixels in
            // a 40 x 40 mm box print 40 x 20 mm.
            const QSizeF alvo = QSizeF(it.imagem.size()).scaled(r.size(), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(r.topLeft(), alvo), it.imagem);
            break;
        }
        case ItemDesenho::Tipo::Desenhado:
            if (it.desenho) {
                // Keeps pen, brush and transform set by the callback from reaching the items after
                // it.
                painter.save();
                it.desenho(painter, r);
                painter.restore();
            }
            break;
        }
    }
    painter.restore();
}

void PintaDocumento(QPainter &painter, QPagedPaintDevice &dispositivo, const DocumentoRelatorio &doc)
{
    // At 720 dpi this is about 28.35 units per millimetre.
    const double escala = dispositivo.logicalDpiX() / 25.4;
    bool primeira = true;
    for (const PaginaRelatorio &p : doc.paginas) {
        // An active painter already stands on the first page, so a new one is asked for only
        // between pages.
        if (!primeira)
            dispositivo.newPage();
        primeira = false;
        PintaPagina(painter, p, escala);
    }
}
