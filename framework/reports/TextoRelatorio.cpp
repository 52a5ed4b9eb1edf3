/*
 * Sets report text on a fixed grid of layout units and scales the result to the device only when
 * painting. fonte chooses the family and size, dispoe breaks and places the lines, and both
 * alturaNecessaria and desenha go through dispoe, which is why the measured lines are the painted
 * ones. The font files are loaded once per process, on the first call of fonte.
 */
#include "framework/reports/TextoRelatorio.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace TextoRelatorio {

namespace {

constexpr double mmPorPonto = 25.4 / 72.0;

struct Substituta
{
    // Both names are read as Latin-1, and the layout's name is compared without regard to case.
    const char *layout;
    const char *impressa;
};

constexpr Substituta substitutas[] = {
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

// The report fonts, added to the application's fonts once.
void carregaFontes()
{
    static std::once_flag uma;
    std::call_once(uma, [] {
        const QDir pasta(pastaFontes());
        bool algum = false;
        // The loading call stands left of the ||, so every file is loaded even after one has
        // succeeded; a negative result means that file failed.
        for (const QString &arquivo : pasta.entryList({QStringLiteral("Liberation*.ttf")}, QDir::Files, QDir::Name))
            algum = QFontDatabase::addApplicationFont(pasta.filePath(arquivo)) >= 0 || algum;
        if (!algum)
            qWarning("The report fonts are missing from %s (Debian package fonts-liberation2): "
                     "texts print with the fonts the system finds",
                     qPrintable(pasta.path()));
    });
}

QString textoComQuebras(QString texto)
{
    // The pair goes first: replaced one by one, its two characters would give two breaks and an
    // empty line. QTextLayout breaks at the line separator, not at "\n".
    texto.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    texto.replace(QLatin1Char('\r'), QChar::LineSeparator);
    texto.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return texto;
}

} // namespace

QString pastaFontes()
{
    return QStringLiteral("/usr/share/fonts/truetype/liberation2");
}

QString familiaImpressa(const QString &familia)
{
    for (const Substituta &s : substitutas)
        if (familia.compare(QLatin1String(s.layout), Qt::CaseInsensitive) == 0)
            return QLatin1String(s.impressa);
    return familia;
}

QFont fonte(const FonteRelatorio &f)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        throw std::logic_error("report texts are laid out only in a GUI application");
    carregaFontes();
    QFont q;
    q.setFamilies({familiaImpressa(f.familia)});
    // Points to layout units, rounded: 10 pt is 3.528 mm, so 353 units. The minimum of 1 is there
    // because Qt refuses a pixel size of zero or less.
    q.setPixelSize(std::max(1, static_cast<int>(f.tamanho * mmPorPonto * UnidadesPorMm + 0.5)));
    q.setBold(f.negrito);
    q.setItalic(f.italico);
    q.setUnderline(f.sublinhado);
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setStyleStrategy(QFont::PreferOutline);
    return q;
}

Disposicao dispoe(const ItemDesenho &item)
{
    Disposicao d;
    d.layout = std::make_shared<QTextLayout>(textoComQuebras(item.texto), fonte(item.fonte));
    // Qt sets every line at the left; the item's alignment is worked out by hand below, as a line
    // that does not wrap is given a width far beyond the box.
    QTextOption opcao(Qt::AlignLeft | Qt::AlignAbsolute);
    opcao.setWrapMode(item.quebraLinha ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    d.layout->setTextOption(opcao);
    const double largura = item.ret.width() * UnidadesPorMm;
    double y = 0, esquerda = 0, direita = 0;
    d.layout->beginLayout();
    for (QTextLine linha = d.layout->createLine(); linha.isValid(); linha = d.layout->createLine()) {
        linha.setLeadingIncluded(true);
        linha.setLineWidth(item.quebraLinha ? largura : 1e9);
        const double w = linha.naturalTextWidth();
        // x may be negative: a line of 2500 units in a box of 2000 starts at -500 when aligned
        // right and at -250 when centred, so it runs out on the left or on both sides.
        double x = 0;
        if (item.alinhamento == Alinhamento::Direita)
            x = largura - w;
        else if (item.alinhamento == Alinhamento::Centro)
            x = (largura - w) / 2;
        linha.setPosition(QPointF(x, y));
        // The first line sets both edges; starting from zero would stretch the extent to the box's
        // left edge.
        esquerda = d.linhas == 0 ? x : std::min(esquerda, x);
        direita = d.linhas == 0 ? x + w : std::max(direita, x + w);
        y += linha.height();
        ++d.linhas;
    }
    d.layout->endLayout();
    // a wrapping text starts at the top, any other is centred vertically
    const double topo = item.quebraLinha ? 0 : (item.ret.height() * UnidadesPorMm - y) / 2;
    if (topo != 0)
        for (int i = 0; i < d.layout->lineCount(); ++i) {
            QTextLine l = d.layout->lineAt(i);
            l.setPosition(l.position() + QPointF(0, topo));
        }
    d.extensao = QRectF(esquerda / UnidadesPorMm, topo / UnidadesPorMm, (direita - esquerda) / UnidadesPorMm, y / UnidadesPorMm);
    return d;
}

double alturaNecessaria(const ItemDesenho &item)
{
    // The box's height moves the lines but does not enter this result, so ret may still have a
    // provisional height.
    return dispoe(item).extensao.height();
}

void desenha(QPainter &painter, const ItemDesenho &item, double escala)
{
    const Disposicao d = dispoe(item);
    painter.save();
    // The painter now works in layout units, hence the box's corner is converted to them as well.
    painter.scale(escala / UnidadesPorMm, escala / UnidadesPorMm);
    painter.setPen(item.cor);
    d.layout->draw(&painter, item.ret.topLeft() * UnidadesPorMm);
    painter.restore();
}

} // namespace TextoRelatorio
