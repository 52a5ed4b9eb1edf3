#include "statements/pattern/ListaFichas.h"

#include "statements/pattern/FaixasChave.h"

#include <QStringList>

namespace ListaFichas {

QString marcadores(const QList<qint64> &chaves, const QString &prefixo, FbParams &params)
{
    QStringList m;
    for (qint64 k : chaves) {
        const QString nome = prefixo + QString::number(m.size() + 1);
        params[nome] = static_cast<std::int64_t>(k);
        m << QLatin1Char(':') + nome;
    }
    return m.join(QStringLiteral(", "));
}

bool espalhados(FbConnection &conexao, const QString &lista, const FbParams &params)
{
    return !lista.isEmpty() && empenhosIntercalados(conexao, ListaChaves{lista, params});
}

} // namespace ListaFichas
