/*
 * Decides the look and the printed description of a table line from its own fields alone. The
 * style starts as that of a queried line and is returned early or built up, so the order of the
 * tests matters.
 */
#include "statements/decendial/EstiloDecendial.h"

#include "statements/pattern/ModeloLinhas.h"

namespace EstiloDecendial {

QColor corBgr(int valor)
{
    // For example VerdeDinheiro is 0xC0DCC0, red 192, green 220 and blue 192; AzulCeu is 0xF0CAA6,
    // red 166, green 202 and blue 240.
    return QColor(valor & 0xFF, (valor >> 8) & 0xFF, (valor >> 16) & 0xFF);
}

Estilo estilo(int tipo, const QString &filtro, const QString &descricao)
{
    Estilo e;
    e.pincel = corBgr(VerdeDinheiro);
    e.visivel = {true, true, true, false, false};
    const bool soma = filtro == ModeloLinhas::SOMA;
    // Sum lines inside a decêndio also have a TIPO of 4 or more, so the filter has to be tested
    // with it.
    if (tipo >= 4 && !soma)
        return e;
    if (descricao.isEmpty()) {
        e.visivel = {};
        return e;
    }
    e.forma = true;
    e.visivel = {true, true, true, true, true};
    e.negrito = true;
    if (filtro == ModeloLinhas::TITULO) {
        e.tamanhoValores = 7;
        e.cabecalhos = true;
        return e;
    }
    if (soma) {
        e.pincel = corBgr(AzulCeu);
        e.visivel[3] = e.visivel[4] = false;
    }
    return e;
}

QString descricao(const QString &descricao, const QString &filtro, const QString &codigo)
{
    // Decêndio headers leave here through their empty filter; otherwise the code "1º" would pass
    // the test on the leading "1" below.
    if (filtro.isEmpty() || filtro == ModeloLinhas::TITULO || filtro == ModeloLinhas::SOMA)
        return descricao;
    const bool cheio = codigo.startsWith(QLatin1Char('1')) || codigo == QLatin1String("2.1.2")
                       || codigo == QLatin1String("2.1.3") || codigo == QLatin1String("2.7");
    return descricao + (cheio ? QStringLiteral(" (25%)") : QStringLiteral(" (5%)"));
}

const std::array<QString, 4> &cabecalhosValores()
{
    static const std::array<QString, 4> c = {
        QStringLiteral("Total Arrecadado de Recursos de Impostos e Transferências de Impostos"),
        QStringLiteral("Transferências Obrigatórias (b)"),
        QStringLiteral("Depósito em Conta (c)"),
        QStringLiteral("Diferença (b - c)"),
    };
    return c;
}

} // namespace EstiloDecendial
