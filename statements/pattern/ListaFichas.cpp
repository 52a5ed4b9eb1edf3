#include "statements/pattern/ListaFichas.h"

#include "framework/firebird/FbStatement.h"
#include "statements/pattern/TdmDemonstrativo.h"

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
    if (lista.isEmpty())
        return false;
    const QString sql = QStringLiteral("SELECT FIRST 256 DESPES.FICHA, DESPES.PKEMP FROM DESPES WHERE DESPES.FICHA IN (%1)").arg(lista);
    TdmDemonstrativo::observaConsulta(sql, params);
    const FbResult amostra = conexao.select(sql, params);
    std::size_t sequencias = 0;
    for (std::size_t i = 0; i < amostra.rows.size(); ++i)
        if (i == 0 || amostra.rows[i][0].toInt() != amostra.rows[i - 1][0].toInt()
            || amostra.rows[i][1].toInt() != amostra.rows[i - 1][1].toInt() + 1)
            ++sequencias;
    // a few dozen commitments tell nothing
    return amostra.rows.size() >= 64 && sequencias * 8 > amostra.rows.size();
}

} // namespace ListaFichas
