/*
 * Works out, from a quarter and a year, the date windows and month names the statement prints and
 * binds. Both public functions check the quarter before any month is derived from it, so the array
 * indexes and the month handed to UltimoDiaMes stay in range. The helpers turn day numbers into
 * zero-padded texts, and no state is kept between calls apart from the constant list of names.
 */
#include "statements/decendial/Decendios.h"

#include "framework/connection/Funcoes.h"

#include <stdexcept>

namespace Decendios {

namespace {

void confereTrimestre(int trimestre)
{
    if (trimestre < 1 || trimestre > 4)
        throw std::invalid_argument(QStringLiteral("Trimestre inválido: %1").arg(trimestre).toStdString());
}

QString data(int dia, int mes, int ano)
{
    return QStringLiteral("%1.%2.%3")
        .arg(dia, 2, 10, QLatin1Char('0'))
        .arg(mes, 2, 10, QLatin1Char('0'))
        .arg(ano, 4, 10, QLatin1Char('0'));
}

Janela janela(int diaIni, int diaFim, int mes, int ano)
{
    return Janela{data(diaIni, mes, ano), data(diaFim, mes, ano)};
}

} // namespace

std::array<JanelasMes, 3> montaDecendios(int trimestre, int ano)
{
    confereTrimestre(trimestre);
    std::array<JanelasMes, 3> meses;
    for (int i = 0; i < 3; ++i) {
        // The quarter's first month plus i: quarter 2 gives 4, 5 and 6.
        const int mes = 3 * trimestre - 2 + i;
        const int ultimo = UltimoDiaMes(mes, ano);
        JanelasMes &m = meses[i];
        m.mes = mes;
        m.decendio = {janela(1, 10, mes, ano), janela(11, 20, mes, ano), janela(21, ultimo, mes, ano)};
        m.deposito[0] = janela(11, 20, mes, ano);
        m.deposito[1] = janela(21, ultimo, mes, ano);
        // December takes the other branch, so mes + 1 stays at 12 or below and the year never has
        // to change.
        m.deposito[2] = mes == 12 ? m.deposito[1] : janela(1, 10, mes + 1, ano);
    }
    return meses;
}

std::array<QString, 3> nomesMeses(int trimestre)
{
    confereTrimestre(trimestre);
    static const std::array<QString, 12> nomes = {
        QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
        QStringLiteral("ABRIL"),   QStringLiteral("MAIO"),      QStringLiteral("JUNHO"),
        QStringLiteral("JULHO"),   QStringLiteral("AGOSTO"),    QStringLiteral("SETEMBRO"),
        QStringLiteral("OUTUBRO"), QStringLiteral("NOVEMBRO"),  QStringLiteral("DEZEMBRO"),
    };
    // A zero-based index, unlike the month number above: quarter 4 gives 9, the position of
    // "OUTUBRO".
    const int primeiro = 3 * (trimestre - 1);
    return {nomes[primeiro], nomes[primeiro + 1], nomes[primeiro + 2]};
}

} // namespace Decendios
