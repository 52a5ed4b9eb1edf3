/*
 * Checks laid-out pages for two kinds of defect and returns them as readable lines. One walk over
 * a page's items measures the texts against their boxes and, on the way, groups whatever prints
 * something by its printing; a second walk compares the boxes inside each group. Both append to
 * the same list, so a page's clipped texts come before its overlaps. The document is only read,
 * and FolgaMm loosens both tests.
 */
#include "framework/reports/VerificacaoLayout.h"

#include "framework/reports/TextoRelatorio.h"

#include <map>
#include <vector>

namespace VerificacaoLayout {

namespace {

bool conta(const ItemDesenho &it)
{
    switch (it.tipo) {
    case ItemDesenho::Tipo::Texto: return !it.texto.isEmpty();
    case ItemDesenho::Tipo::Imagem:
    case ItemDesenho::Tipo::Desenhado: return true;
    case ItemDesenho::Tipo::Linha:
    case ItemDesenho::Tipo::Forma: break;
    }
    return false;
}

QString descreve(const ItemDesenho &it)
{
    if (it.tipo != ItemDesenho::Tipo::Texto)
        return it.nome;
    return it.nome + QStringLiteral(" \"") + EscapaDump(it.texto) + QLatin1Char('"');
}

QString mm(double v)
{
    return QString::number(v, 'f', 2);
}

bool cabe(const QRectF &dentro, const QRectF &caixa)
{
    return dentro.left() >= caixa.left() - FolgaMm && dentro.right() <= caixa.right() + FolgaMm
           && dentro.top() >= caixa.top() - FolgaMm && dentro.bottom() <= caixa.bottom() + FolgaMm;
}

// Both sides of the shared area must exceed the tolerance, so a strip 30 mm wide but 0.04 mm high
// is no overlap. Disjoint boxes intersect in an empty rectangle and fail the test as well.
bool sobrepoe(const QRectF &a, const QRectF &b)
{
    const QRectF comum = a.intersected(b);
    return comum.width() > FolgaMm && comum.height() > FolgaMm;
}

} // namespace

QStringList defeitos(const DocumentoRelatorio &doc)
{
    QStringList out;
    for (const PaginaRelatorio &p : doc.paginas) {
        const QString onde = QStringLiteral("page %1, band ").arg(p.numero);
        // Holds pointers into the page's own items, valid because the document is const here and
        // the map ends with the page.
        std::map<int, std::vector<const ItemDesenho *>> porImpressao;
        for (const ItemDesenho &it : p.itens) {
            if (!conta(it))
                continue;
            porImpressao[it.impressao].push_back(&it);
            if (it.tipo != ItemDesenho::Tipo::Texto)
                continue;
            // The extent is moved by the box's corner so that both rectangles are in page
            // coordinates before they are compared.
            const QRectF extensao = TextoRelatorio::dispoe(it).extensao.translated(it.ret.topLeft());
            if (!cabe(extensao, it.ret))
                out << onde + it.banda + QStringLiteral(": ") + descreve(it) + QStringLiteral(" is clipped: needs ")
                           + mm(extensao.width()) + QStringLiteral(" x ") + mm(extensao.height())
                           + QStringLiteral(" mm, its box is ") + mm(it.ret.width()) + QStringLiteral(" x ")
                           + mm(it.ret.height()) + QStringLiteral(" mm");
        }
        // Starting j after i takes each pair once and no item with itself: three items give 0-1,
        // 0-2 and 1-2.
        for (const auto &[impressao, itens] : porImpressao)
            for (std::size_t i = 0; i < itens.size(); ++i)
                for (std::size_t j = i + 1; j < itens.size(); ++j) {
                    const ItemDesenho &a = *itens[i], &b = *itens[j];
                    if (a.podeSobrepor || b.podeSobrepor || !sobrepoe(a.ret, b.ret))
                        continue;
                    out << onde + a.banda + QStringLiteral(": ") + descreve(a) + QStringLiteral(" overlaps ") + descreve(b);
                }
    }
    return out;
}

} // namespace VerificacaoLayout
