#include "framework/reports/RelatorioPintor.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

namespace {

QRectF escalado(const QRectF &r, double e)
{
    return QRectF(r.x() * e, r.y() * e, r.width() * e, r.height() * e);
}

QFont fonteDe(const FonteRelatorio &f, double escala)
{
    QFont fonte(f.familia);
    // points to millimetres to device units, as pixels so that the painter
    // device's own resolution plays no part
    fonte.setPixelSize(std::max(1, static_cast<int>(f.tamanho * 25.4 / 72.0 * escala + 0.5)));
    fonte.setBold(f.negrito);
    fonte.setItalic(f.italico);
    fonte.setUnderline(f.sublinhado);
    return fonte;
}

} // namespace

void PintaPagina(QPainter &painter, const PaginaRelatorio &pagina, double escala)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const ItemDesenho &it : pagina.itens) {
        const QRectF r = escalado(it.ret, escala);
        switch (it.tipo) {
        case ItemDesenho::Tipo::Texto: {
            if (!it.transparente)
                painter.fillRect(r, it.corFundo);
            painter.setPen(it.cor);
            painter.setFont(fonteDe(it.fonte, escala));
            int flags = it.quebraLinha ? (Qt::TextWordWrap | Qt::AlignTop) : (Qt::AlignVCenter | Qt::TextSingleLine);
            switch (it.alinhamento) {
            case Alinhamento::Esquerda: flags |= Qt::AlignLeft; break;
            case Alinhamento::Centro: flags |= Qt::AlignHCenter; break;
            case Alinhamento::Direita: flags |= Qt::AlignRight; break;
            }
            // a text wider than its box still prints whole, as the engine does
            QRectF caixa = r;
            if (!it.quebraLinha) {
                const double largura = painter.fontMetrics().horizontalAdvance(it.texto) + 2.0;
                if (largura > caixa.width()) {
                    const double extra = largura - caixa.width();
                    if (it.alinhamento == Alinhamento::Direita)
                        caixa.setLeft(caixa.left() - extra);
                    else if (it.alinhamento == Alinhamento::Centro)
                        caixa.adjust(-extra / 2, 0, extra / 2, 0);
                    else
                        caixa.setRight(caixa.right() + extra);
                }
            }
            painter.drawText(caixa, flags, it.texto);
            break;
        }
        case ItemDesenho::Tipo::Linha: {
            QPen pen(it.cor);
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
            const QSizeF alvo = QSizeF(it.imagem.size()).scaled(r.size(), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(r.topLeft(), alvo), it.imagem);
            break;
        }
        case ItemDesenho::Tipo::Desenhado:
            if (it.desenho) {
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
    const double escala = dispositivo.logicalDpiX() / 25.4;
    bool primeira = true;
    for (const PaginaRelatorio &p : doc.paginas) {
        if (!primeira)
            dispositivo.newPage();
        primeira = false;
        PintaPagina(painter, p, escala);
    }
}
