/*
 * Turns allocation keys into numbered bound parameters for an IN list, and uses such a list to ask
 * how the file stores their commitments.
 */
#include "statements/pattern/ListaFichas.h"

#include "statements/pattern/FaixasChave.h"

#include <QStringList>

#include <algorithm>

namespace ListaFichas {

QString marcadores(const QList<qint64> &chaves, const QString &prefixo, FbParams &params)
{
    QStringList m;
    for (qint64 k : chaves) {
        // Numbering follows the markers already made, so a repeated key gets its own marker; the
        // colon goes only into the SQL text.
        const QString nome = prefixo + QString::number(m.size() + 1);
        params[nome] = static_cast<std::int64_t>(k);
        m << QLatin1Char(':') + nome;
    }
    return m.join(QStringLiteral(", "));
}

bool intercaladas(FbConnection &conexao, const QList<qint64> &fichas)
{
    if (fichas.isEmpty())
        return false;
    FbParams params;
    // The minimum matters because first() needs a count within the list's size.
    const QString lista = marcadores(fichas.first(std::min<qsizetype>(fichas.size(), maximo)), QStringLiteral("F"), params);
    return empenhosIntercalados(conexao, ListaChaves{lista, params});
}

} // namespace ListaFichas
