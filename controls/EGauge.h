#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// A progress gauge drawn as boxes, as a bar or as the left part of a
// picture, with an optional percentage. Values outside their ranges are
// ignored; Progress is clamped to MinValue..MaxValue.
class TEvGauge : public QWidget
{
    Q_OBJECT

public:
    enum TEvGaugeStyle { gsBoxes, gsBar, gsImage };
    enum TEvGaugeBevel { bvLowered, bvNone, bvRaised };
    enum TBorderStyle { bsNone, bsSingle };

    explicit TEvGauge(QWidget *parent = nullptr);

    TEvGaugeStyle GaugeStyle() const { return m_estilo; }
    void setGaugeStyle(TEvGaugeStyle v);
    TEvGaugeBevel BevelStyle() const { return m_bevel; }
    void setBevelStyle(TEvGaugeBevel v);
    TBorderStyle BorderStyle() const { return m_borda; }
    void setBorderStyle(TBorderStyle v);
    QColor BoxColor() const { return m_corCaixa; }
    void setBoxColor(const QColor &v);
    int BoxNumber() const { return m_caixas; }
    void setBoxNumber(int v); // 2 to 100
    int BoxSpace() const { return m_espaco; }
    void setBoxSpace(int v); // 1 to 10
    int Margin() const { return m_margem; }
    void setMargin(int v); // 0 to 9
    int MinValue() const { return m_min; }
    void setMinValue(int v); // only below MaxValue
    int MaxValue() const { return m_max; }
    void setMaxValue(int v); // only above MinValue
    int Progress() const { return m_progresso; }
    void setProgress(int v);
    bool ShowPercent() const { return m_percentual; }
    void setShowPercent(bool v);
    const QImage &Image() const { return m_imagem; }
    void setImage(const QImage &v);
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool v);
    QColor Color() const { return m_cor; }
    void setColor(const QColor &v);

    void Initialize(int Min, int Max);
    void Add(int Value);

    // Derived values of the drawing.
    int inset() const;
    float fracao() const;
    int larguraCaixa() const;
    int caixasDesenhadas() const;   // gsBoxes
    int larguraProgresso() const;   // gsBar and gsImage, in the inner area
    QString textoPercentual() const;
    // Halves to even, as the gauge rounds.
    static int arredonda(double valor);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ajustaTamanho();
    void alterado(bool reajusta);

    TEvGaugeStyle m_estilo = gsBoxes;
    TEvGaugeBevel m_bevel = bvLowered;
    TBorderStyle m_borda = bsNone;
    QColor m_corCaixa = QColor(0, 0, 0x80);
    int m_caixas = 20;
    int m_espaco = 1;
    int m_margem = 1;
    int m_min = 0;
    int m_max = 100;
    int m_progresso = 20;
    bool m_percentual = false;
    QImage m_imagem;
    bool m_autoSize = true;
    QColor m_cor;
    bool m_ajustando = false;
};
