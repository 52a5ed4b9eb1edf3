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

bool empenhosJuntosPorFicha(FbConnection &conexao, const QString &lista, const FbParams &params)
{
    const QString sql = QStringLiteral("SELECT FIRST 256 DESPES.FICHA, DESPES.PKEMP FROM DESPES WHERE DESPES.FICHA IN (%1)").arg(lista);
    TdmDemonstrativo::observaConsulta(sql, params);
    const FbResult amostra = conexao.select(sql, params);
    std::size_t sequencias = 0;
    for (std::size_t i = 0; i < amostra.rows.size(); ++i)
        if (i == 0 || amostra.rows[i][0].toInt() != amostra.rows[i - 1][0].toInt()
            || amostra.rows[i][1].toInt() != amostra.rows[i - 1][1].toInt() + 1)
            ++sequencias;
    return amostra.rows.size() < 64 || sequencias * 8 <= amostra.rows.size();
}

namespace {

// The last commitment key worth reading for the rows up to ate (above).
std::int64_t ultimoEmpenhoAte(FbConnection &conexao, const QDate &ate, const QString &conta)
{
    const FbParams pa{{QStringLiteral("ATE"), ate}};
    const QString sqlDepois = QStringLiteral("SELECT FIRST 1 DESPES.PKEMP FROM DESPES WHERE DESPES.DATAE > :ATE ORDER BY DESPES.DATAE");
    TdmDemonstrativo::observaConsulta(sqlDepois, pa);
    const FbResult depois = conexao.select(sqlDepois, pa);
    if (!depois.rows.empty() && !depois.rows[0][0].isNull()) {
        FbParams pm = pa;
        pm[QStringLiteral("A")] = depois.rows[0][0];
        TdmDemonstrativo::observaConsulta(conta, pm);
        if (conexao.select(conta, pm).rows.empty())
            return depois.rows[0][0].toInt() - 1;
    }
    return std::numeric_limits<std::int32_t>::max();
}

} // namespace

void percorreListasPorFaixa(FbConnection &conexao, const QDate &ate, const QString &conta, std::int64_t alvo,
                            const std::vector<std::pair<QString, FbParams>> &listas,
                            const std::function<std::int64_t(const QString &lista, FbParams &params)> &leLista)
{
    const std::int64_t limite = ultimoEmpenhoAte(conexao, ate, conta);
    percorreFaixasChave(conexao, QStringLiteral("SELECT MIN(DESPES.PKEMP) FROM DESPES WHERE DESPES.PKEMP >= :A"), alvo,
                        [&](std::int64_t a, std::int64_t b) {
                            if (a > limite)
                                return std::int64_t(-1);
                            std::int64_t lidas = 0;
                            for (const auto &[lista, fichas] : listas) {
                                FbParams p = fichas;
                                p[QStringLiteral("A")] = DbValue(a);
                                p[QStringLiteral("B")] = DbValue(std::min(b, limite));
                                lidas += leLista(lista, p);
                            }
                            return b >= limite ? std::int64_t(-1) : lidas;
                        });
}
