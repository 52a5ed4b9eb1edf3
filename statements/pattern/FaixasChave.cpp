#include "statements/pattern/FaixasChave.h"

#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbStatement.h"
#include "statements/pattern/TdmDemonstrativo.h"

#include <algorithm>
#include <limits>

void percorreFaixasChave(FbConnection &conexao, const QString &proximo, std::int64_t alvo,
                         const std::function<std::int64_t(std::int64_t a, std::int64_t b)> &leFaixa)
{
    const std::int64_t ultimo = std::numeric_limits<std::int32_t>::max();
    alvo = std::max<std::int64_t>(1, alvo);
    // a range starts as wide as the rows it should hold
    std::int64_t largura = alvo;
    std::int64_t inicio = std::numeric_limits<std::int32_t>::min();
    for (;;) {
        const FbParams pp{{QStringLiteral("A"), DbValue(inicio)}};
        TdmDemonstrativo::observaConsulta(proximo, pp);
        const FbResult r = conexao.select(proximo, pp);
        if (r.rows.empty() || r.rows[0][0].isNull())
            break;
        const std::int64_t a = r.rows[0][0].toInt();
        const std::int64_t b = std::min(ultimo, a + largura - 1);
        const std::int64_t lidas = leFaixa(a, b);
        if (lidas < 0 || b >= ultimo)
            break;
        inicio = b + 1;
        if (lidas > 0)
            largura = std::clamp<std::int64_t>(largura * alvo / lidas, 1, largura * 4);
    }
}

bool empenhosEmSequencia(FbConnection &conexao, const QString &marcadores, const FbParams &params)
{
    const QString sql = QStringLiteral("SELECT FIRST 256 DESPES.FICHA, DESPES.PKEMP FROM DESPES WHERE DESPES.FICHA IN (%1)").arg(marcadores);
    TdmDemonstrativo::observaConsulta(sql, params);
    const FbResult amostra = conexao.select(sql, params);
    std::size_t sequencias = 0;
    for (std::size_t i = 0; i < amostra.rows.size(); ++i)
        if (i == 0 || amostra.rows[i][0].toInt() != amostra.rows[i - 1][0].toInt()
            || amostra.rows[i][1].toInt() != amostra.rows[i - 1][1].toInt() + 1)
            ++sequencias;
    return amostra.rows.size() < 64 || sequencias * 8 <= amostra.rows.size();
}
