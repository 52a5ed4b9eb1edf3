/*
 * Draws the gauge and keeps its settings in step. Setters check their range, store the value and
 * go through alterado, which refits the widget when the changed setting affects its size and then
 * schedules a repaint. Progress becomes one fraction of the range, and the box count, bar width
 * and percentage are derived from it. With AutoSize on, resizing and refitting call each other,
 * which the m_ajustando flag stops after one round.
 */
#include "controls/EGauge.h"

#include <QPainter>
#include <algorithm>
#include <QPalette>
#include <cmath>

TEvGauge::TEvGauge(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EvGauge"));
    // The background is copied from the palette once, here. The white WindowText set below colours
    // the percentage and, darkened, the single border.
    m_cor = palette().color(QPalette::Button);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    resize(200, 18);
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int TEvGauge::arredonda(double valor)
{
    // the default rounding mode of the platform: to nearest, halves to even
    return static_cast<int>(std::nearbyint(valor));
}

int TEvGauge::inset() const
{
    return m_margem + (m_bevel != bvNone ? 1 : 0) + (m_borda == bsSingle ? 1 : 0);
}

// The divisor is never zero, because setMinValue and setMaxValue refuse a range that is empty or
// reversed.
float TEvGauge::fracao() const
{
    return static_cast<float>(m_progresso - m_min) / static_cast<float>(m_max - m_min);
}

// With the defaults and a width of 200 the inset is 2, so 200 - 4 - 19 leaves 177 pixels for 20
// boxes; 8.85 becomes 9. ajustaTamanho then makes the widget 203 wide, where 180 / 20 is exactly 9
// and the size settles.
int TEvGauge::larguraCaixa() const
{
    const int livre = width() - 2 * inset() - m_espaco * (m_caixas - 1);
    // divided by the number of boxes, rounded up
    return static_cast<int>(std::ceil(static_cast<double>(livre) / m_caixas));
}

int TEvGauge::caixasDesenhadas() const
{
    return arredonda(static_cast<double>(fracao() * static_cast<float>(m_caixas)));
}

int TEvGauge::larguraProgresso() const
{
    const int largura = width() - 2 * inset();
    return arredonda(static_cast<double>(static_cast<float>(largura) * fracao()));
}

QString TEvGauge::textoPercentual() const
{
    return QString::number(arredonda(static_cast<double>(fracao() * 100.0f))) + QLatin1Char('%');
}

// Pass true only for settings that enter the size calculation; colours and values just need
// painting.
void TEvGauge::alterado(bool reajusta)
{
    if (reajusta && m_autoSize)
        ajustaTamanho();
    update();
}

void TEvGauge::setGaugeStyle(TEvGaugeStyle v) { m_estilo = v; alterado(true); }
void TEvGauge::setBevelStyle(TEvGaugeBevel v) { m_bevel = v; alterado(true); }
void TEvGauge::setBorderStyle(TBorderStyle v) { m_borda = v; alterado(true); }
void TEvGauge::setBoxColor(const QColor &v) { m_corCaixa = v; alterado(false); }
void TEvGauge::setShowPercent(bool v) { m_percentual = v; alterado(false); }
void TEvGauge::setColor(const QColor &v) { m_cor = v; alterado(false); }
// The deep copy keeps the picture independent of a pixel buffer the caller may own.
void TEvGauge::setImage(const QImage &v) { m_imagem = v.copy(); alterado(true); }
void TEvGauge::setAutoSize(bool v) { m_autoSize = v; alterado(true); }

void TEvGauge::setBoxNumber(int v)
{
    if (v < 2 || v > 100 || v == m_caixas)
        return;
    const int caixaAntes = larguraCaixa();
    m_caixas = v;
    if (!m_autoSize) {
        // the number of boxes of the present width fills the width
        const double n = static_cast<double>(width() - 2 * inset()) / (caixaAntes + m_espaco);
        m_caixas = std::clamp(static_cast<int>(std::ceil(n)), 2, 100);
    }
    alterado(true);
}

void TEvGauge::setBoxSpace(int v)
{
    if (v < 1 || v > 10 || v == m_espaco)
        return;
    m_espaco = v;
    alterado(true);
}

void TEvGauge::setMargin(int v)
{
    if (v < 0 || v > 9 || v == m_margem)
        return;
    m_margem = v;
    alterado(true);
}

// Raising the minimum above the progress pulls the progress up with it, so fracao stays between 0
// and 1.
void TEvGauge::setMinValue(int v)
{
    if (v >= m_max || v == m_min)
        return;
    m_min = v;
    m_progresso = std::max(m_progresso, m_min);
    alterado(false);
}

void TEvGauge::setMaxValue(int v)
{
    if (v <= m_min || v == m_max)
        return;
    m_max = v;
    m_progresso = std::min(m_progresso, m_max);
    alterado(false);
}

void TEvGauge::setProgress(int v)
{
    v = std::clamp(v, m_min, m_max);
    if (v == m_progresso)
        return;
    m_progresso = v;
    // Paints at once instead of queueing, so the gauge moves even while a long loop keeps the
    // event loop waiting.
    repaint();
}

void TEvGauge::Initialize(int Min, int Max)
{
    setMinValue(Min);
    setMaxValue(Max);
    setProgress(0);
    repaint();
}

void TEvGauge::Add(int Value)
{
    setProgress(m_progresso + Value);
    repaint();
}

// Boxes fix only the width, a picture fixes both dimensions, and a bar keeps whatever size it has.
void TEvGauge::ajustaTamanho()
{
    if (m_ajustando)
        return;
    m_ajustando = true;
    if (m_estilo == gsBoxes) {
        resize(larguraCaixa() * m_caixas + 2 * inset() + m_espaco * (m_caixas - 1), height());
    } else if (m_estilo == gsImage && !m_imagem.isNull()) {
        resize(m_imagem.width() + 2 * inset(), m_imagem.height() + 2 * inset());
    }
    m_ajustando = false;
}

void TEvGauge::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_autoSize)
        ajustaTamanho();
}

void TEvGauge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QRect r = rect();
    if (m_borda == bsSingle) {
        p.setPen(palette().color(QPalette::WindowText).darker());
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    if (m_bevel != bvNone) {
        const QColor sombra = palette().color(QPalette::Dark);
        const QColor luz = palette().color(QPalette::Light);
        const QColor &cimaEsq = m_bevel == bvLowered ? sombra : luz;
        const QColor &baixoDir = m_bevel == bvLowered ? luz : sombra;
        p.setPen(cimaEsq);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(baixoDir);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
    const int i = inset();
    // At least one pixel each way, since a painter cannot open on an empty image when the insets
    // use up the widget.
    QImage buffer(std::max(1, width() - 2 * i), std::max(1, height() - 2 * i), QImage::Format_ARGB32_Premultiplied);
    buffer.fill(m_cor);
    {
        // The inner block ends this painter before the buffer is drawn on the widget.
        QPainter b(&buffer);
        if (m_estilo == gsBoxes) {
            const int largura = larguraCaixa();
            for (int n = 0, x = 0; n < caixasDesenhadas(); ++n, x += largura + m_espaco)
                b.fillRect(x, 0, largura, buffer.height(), m_corCaixa);
        } else if (m_estilo == gsBar) {
            b.fillRect(0, 0, larguraProgresso(), buffer.height(), m_corCaixa);
        } else if (!m_imagem.isNull()) {
            // Source columns and target width use the same fraction, so the picture is uncovered
            // from the left at a constant scale, not squeezed into the filled part.
            const int colunas = arredonda(static_cast<double>(static_cast<float>(m_imagem.width()) * fracao()));
            b.drawImage(QRect(0, 0, larguraProgresso(), buffer.height()),
                        m_imagem, QRect(0, 0, colunas, m_imagem.height()));
        }
        if (m_percentual) {
            b.setPen(palette().color(QPalette::WindowText));
            b.setFont(font());
            b.drawText(buffer.rect(), Qt::AlignCenter, textoPercentual());
        }
    }
    p.drawImage(i, i, buffer);
}
