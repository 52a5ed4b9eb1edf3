/*
 * Lays out a bar chart as drawing items: one painted item with grid, bars, swatches and axes,
 * followed by separate text items for title, scale, values and legend. The scale is derived from
 * the largest finite positive value by passoEscala and escalaMaxima, which must agree on that
 * value. Geometry is computed in millimetres inside the box; texts are then shifted to the box's
 * corner, while the painted item scales itself to the rectangle it receives.
 */
#include "framework/reports/GraficoBarras.h"

#include "framework/data/Formatos.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace {

// The chart's frame in mm inside its box.
constexpr double alturaTitulo = 5.0;
// The title takes 0 to 5, the axis title 5.5 to 9.5, and the plot starts at 12, leaving room for a
// value above a tall bar.
constexpr double topoEixo = 5.5, alturaEixo = 4.0;
constexpr double topoGrafico = 12.0;
// Scale texts end at 12.5 and the axis marks run from 13 to 14, where the plot begins.
constexpr double larguraEscala = 12.5, esquerdaGrafico = 14.0, margemDireita = 3.0;
constexpr double alturaLegenda = 7.0, folgaLegenda = 2.0;
constexpr double alturaMarca = 3.5;
constexpr double lado = 3.0;           // a legend swatch
constexpr double larguraNomeLegenda = 20.0;

ItemDesenho texto(const QString &nome, const QRectF &ret, const QString &t, double tamanho, Alinhamento alinhamento,
                  bool negrito = false)
{
    ItemDesenho it;
    it.tipo = ItemDesenho::Tipo::Texto;
    it.nome = nome;
    it.ret = ret;
    it.texto = t;
    it.fonte.tamanho = tamanho;
    it.fonte.negrito = negrito;
    it.alinhamento = alinhamento;
    return it;
}

} // namespace

GraficoBarras::GraficoBarras(QString nome_, QRectF ret_, QString titulo_)
    : Componente(Tipo::GraficoBarras, std::move(nome_), ret_), titulo(std::move(titulo_))
{
}

// Clears the values only; the series keep their names, colours and order.
void GraficoBarras::limpa()
{
    for (Serie &s : series)
        s.valor = 0;
}

// Sets the first series with that name and returns false, changing nothing, when there is none.
bool GraficoBarras::defineValor(const QString &nomeSerie, double valor)
{
    for (Serie &s : series)
        if (s.nome == nomeSerie) {
            s.valor = valor;
            return true;
        }
    return false;
}

// Chooses a round step that gives about five divisions with 10 % headroom. A largest value of 100
// gives a target of 110 and a raw step of 22; with a power of 10 the candidates are 10, 20, 25 and
// 50, and 25 is the first that reaches 22.
double GraficoBarras::passoEscala() const
{
    double maior = 0;
    for (const Serie &s : series)
        if (std::isfinite(s.valor))
            maior = std::max(maior, s.valor);
    // Without a positive value the target is 1, which keeps log10 defined and gives a step of 0.2.
    const double alvo = maior > 0 ? maior * 1.1 : 1.0;
    const double bruto = alvo / 5.0;
    const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
    // The tolerance accepts a candidate that falls short of the raw step only through rounding,
    // instead of jumping to the next one.
    for (const double m : {1.0, 2.0, 2.5, 5.0})
        if (m * potencia >= bruto * (1 - 1e-12))
            return m * potencia;
    // Reached when the raw step is above 5 powers: a largest value of 300 gives 66, so the step is
    // 100.
    return 10 * potencia;
}

double GraficoBarras::escalaMaxima() const
{
    double maior = 0;
    for (const Serie &s : series)
        if (std::isfinite(s.valor))
            maior = std::max(maior, s.valor);
    const double alvo = maior > 0 ? maior * 1.1 : 1.0;
    const double passo = passoEscala();
    // Rounds the target up to a whole number of steps: 110 / 25 = 4.4 becomes 5 steps, so the
    // scale ends at 125. Subtracting 1e-9 stops a rounding error from adding an empty step.
    return std::ceil(alvo / passo - 1e-9) * passo;
}

QRectF GraficoBarras::areaGrafico() const
{
    // In a 100 x 80 box the plot is 83 wide and 80 - 12 - 7 - 2 = 59 high; the legend begins 2
    // below it, at 73. A box too small for these bands gives a negative size.
    return QRectF(esquerdaGrafico, topoGrafico, ret.width() - esquerdaGrafico - margemDireita,
                  ret.height() - topoGrafico - alturaLegenda - folgaLegenda);
}

QRectF GraficoBarras::areaLegenda() const
{
    return QRectF(0, ret.height() - alturaLegenda, ret.width(), alturaLegenda);
}

std::vector<ItemDesenho> GraficoBarras::dispoe() const
{
    const QRectF area = areaGrafico();
    const QRectF legenda = areaLegenda();
    const double maximo = escalaMaxima();
    const double passo = passoEscala();
    // The quotient is whole except for rounding error, which a plain cast could turn into one mark
    // fewer.
    const int marcas = static_cast<int>(std::lround(maximo / passo));
    // At least 1, so that the divisions below hold for a chart without series.
    const auto n = static_cast<double>(std::max<std::size_t>(series.size(), 1));
    const double fatia = area.width() / n;
    // Values that are negative, zero or not finite get no height; the rest are scaled so that
    // maximo fills the plot.
    auto alturaBarra = [&](double v) { return std::isfinite(v) && v > 0 ? area.height() * std::min(v, maximo) / maximo : 0.0; };

    // what is drawn, in mm inside the box
    struct Barra { QRectF ret; QColor cor; };
    std::vector<Barra> barras, amostras;
    for (std::size_t i = 0; i < series.size(); ++i) {
        const double h = alturaBarra(series[i].valor);
        // A bar takes the middle half of its slice: with a slice of 40 it starts 10 in and is 20
        // wide.
        const double x = area.left() + fatia * static_cast<double>(i) + fatia / 4;
        barras.push_back({QRectF(x, area.bottom() - h, fatia / 2, h), series[i].cor});
    }
    const double fatiaLegenda = legenda.width() / n;
    for (std::size_t i = 0; i < series.size(); ++i) {
        const double centro = fatiaLegenda * (static_cast<double>(i) + 0.5);
        const double larguraTotal = lado + 1 + larguraNomeLegenda;
        // Swatch, gap and name form a 24 wide group centred in the series' share of the legend.
        amostras.push_back({QRectF(centro - larguraTotal / 2, legenda.top() + (legenda.height() - lado) / 2, lado, lado),
                            series[i].cor});
    }
    std::vector<double> ys;
    // Runs from the bottom line upwards, so ys[m] belongs to the value m * passo; the scale texts
    // below rely on that index.
    for (int m = 0; m <= marcas; ++m)
        ys.push_back(area.bottom() - area.height() * (m * passo) / maximo);

    std::vector<ItemDesenho> itens;
    ItemDesenho desenho;
    desenho.tipo = ItemDesenho::Tipo::Desenhado;
    desenho.nome = nome();
    desenho.ret = ret;
    // the chart's texts stand over its drawing on purpose
    desenho.podeSobrepor = true;
    const double largura = ret.width();
    // Everything is captured by value, because the function may run after dispoe has returned and
    // its locals are gone.
    desenho.desenho = [area, barras, amostras, ys, largura](QPainter &p, const QRectF &r) {
        // One factor taken from the width serves both axes, so the target rectangle must keep the
        // box's proportions.
        const double e = r.width() / largura;
        auto emDispositivo = [&](const QRectF &q) { return QRectF(r.x() + q.x() * e, r.y() + q.y() * e, q.width() * e, q.height() * e); };
        const QRectF a = emDispositivo(area);
        p.setRenderHint(QPainter::Antialiasing, false);
        QPen grade(QColor(0xC0, 0xC0, 0xC0));
        grade.setWidthF(0.1 * e);
        p.setPen(grade);
        for (const double y : ys)
            p.drawLine(QPointF(a.left(), r.y() + y * e), QPointF(a.right(), r.y() + y * e));
        p.setPen(Qt::NoPen);
        for (const Barra &b : barras)
            p.fillRect(emDispositivo(b.ret), b.cor);
        for (const Barra &b : amostras)
            p.fillRect(emDispositivo(b.ret), b.cor);
        QPen eixo(Qt::black);
        eixo.setWidthF(0.2 * e);
        p.setPen(eixo);
        p.drawLine(a.topLeft(), a.bottomLeft());
        p.drawLine(a.bottomLeft(), a.bottomRight());
        for (const double y : ys)
            p.drawLine(QPointF(a.left() - 1.0 * e, r.y() + y * e), QPointF(a.left(), r.y() + y * e));
    };
    // The drawing goes first so that the texts come after it in the list. It holds copies, so
    // barras, amostras and ys can still be used below.
    itens.push_back(std::move(desenho));

    const QPointF o = ret.topLeft();
    const QString prefixo = nome() + QLatin1Char('.');
    itens.push_back(texto(prefixo + QStringLiteral("titulo"), QRectF(0, 0, ret.width(), alturaTitulo).translated(o), titulo, 9,
                          Alinhamento::Centro, true));
    itens.push_back(texto(prefixo + QStringLiteral("eixo"), QRectF(0, topoEixo, ret.width() / 2, alturaEixo).translated(o),
                          tituloEixo, 7, Alinhamento::Esquerda));
    for (int m = 0; m <= marcas; ++m) {
        const double v = m * passo;
        // The text's box is centred on its grid line by starting half its height above it.
        auto it = texto(prefixo + QStringLiteral("escala"),
                        QRectF(0, ys[static_cast<std::size_t>(m)] - alturaMarca / 2, larguraEscala, alturaMarca).translated(o),
                        Formatos::FormatFloat(QStringLiteral("#,0.##"), v), 7, Alinhamento::Direita);
        itens.push_back(std::move(it));
    }
    for (std::size_t i = 0; i < series.size(); ++i) {
        const Barra &b = barras[i];
        // The box spans the whole slice, wider than the bar, and ends 0.5 above its top; a series
        // without height has its value just above the base line.
        auto it = texto(prefixo + series[i].nome,
                        QRectF(area.left() + fatia * static_cast<double>(i), b.ret.top() - alturaMarca - 0.5, fatia, alturaMarca).translated(o),
                        Formatos::FormatFloat(formatoValor, series[i].valor), 7, Alinhamento::Centro);
        // The item carries the number and its mask as well as the formatted text.
        it.valor = DbValue(series[i].valor);
        it.mascara = formatoValor;
        itens.push_back(std::move(it));
    }
    for (std::size_t i = 0; i < series.size(); ++i) {
        const QRectF &s = amostras[i].ret;
        // Placed 1 to the right of the swatch; 1.5 above and below the height of 4 centre it in
        // the 7 high legend.
        itens.push_back(texto(prefixo + QStringLiteral("legenda"),
                              QRectF(s.right() + 1, legenda.top() + 1.5, larguraNomeLegenda, 4).translated(o), series[i].nome, 7,
                              Alinhamento::Esquerda));
    }
    return itens;
}
