#pragma once

#include "framework/reports/Relatorio.h"

#include <QColor>
#include <QString>
#include <vector>

// A bar chart drawn by the report layer itself: the title at the top, the
// value axis on the left with its title above it and the scale's marks,
// one bar per series side by side with its value over it, and the legend
// (a swatch and the series' name each) below the chart.
//
// The bars are drawn from the values the series hold when the chart is laid
// out: the statement computes them before the report runs, so every pass
// draws the same bars. The scale runs from 0 to escalaMaxima(), a round
// number above the largest value.
//
// Laid out, the chart is a drawn item (axes, marks, bars and swatches) under
// text items, named after the chart: "<nome>.titulo", "<nome>.eixo", one
// "<nome>.escala" per mark from 0 up, one "<nome>.<serie>" with each
// series' value (its number behind the text), and "<nome>.legenda" with each
// series' name. So the text dump holds the chart's values.
class GraficoBarras : public Componente
{
public:
    struct Serie
    {
        QString nome;
        QColor cor;
        double valor = 0; // a negative value draws no bar
    };

    GraficoBarras(QString nome_, QRectF ret_, QString titulo_);
    QString classe() const override { return QStringLiteral("TppTeeChart"); }

    QString titulo;
    QString tituloEixo = QStringLiteral("Valor em %");
    QString formatoValor = QStringLiteral("#,0.00");
    std::vector<Serie> series;

    // Every series' value back to 0.
    void limpa();
    // The value of the series named nome; false when there is none.
    bool defineValor(const QString &nome, double valor);

    // The top of the scale: the smallest of 1, 2, 2.5 and 5 times a power
    // of ten, times a whole number of marks, that leaves a tenth of room
    // above the largest value (1 when every value is 0 or less).
    double escalaMaxima() const;
    // The step between the scale's marks.
    double passoEscala() const;

    // Where the parts go, in mm inside the chart's box.
    QRectF areaGrafico() const;
    QRectF areaLegenda() const;

    // The chart laid out: its items, in mm with the box at ret.
    std::vector<ItemDesenho> dispoe() const;
};
