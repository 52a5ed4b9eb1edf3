/*
 * Reads large tables in pieces, by ranges of an integer key and by bound IN lists.
 * percorreFaixasChave drives the walk and adapts each range to the rows the callback reports.
 * percorreListasPorFaixa sits on top: it asks ultimaChaveUtil for the last key worth reading, then
 * reads the lists from listasChaves within each range. Each query run here is first passed to
 * observaConsulta.
 */
#include "statements/pattern/FaixasChave.h"

#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbStatement.h"
#include "statements/pattern/TdmDemonstrativo.h"

#include <QStringList>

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
        // With alvo 1000, a range of 1000 keys that read 100 rows asks for 10000 and gets 4000;
        // one that read 5000 rows shrinks to 200. Zero rows keep the width, which also avoids
        // dividing by zero. The floor of 1 matters: a width of 0 would put b before a, and the
        // walk would find the same key again.
        if (lidas > 0)
            largura = std::clamp<std::int64_t>(largura * alvo / lidas, 1, largura * 4);
    }
}

std::vector<ListaChaves> listasChaves(const std::vector<DbValue> &chaves, int porLista, const QString &prefixo)
{
    std::vector<ListaChaves> listas;
    const std::size_t n = std::size_t(std::max(1, porLista));
    for (std::size_t i = 0; i < chaves.size(); i += n) {
        ListaChaves l;
        QStringList marcadores;
        for (std::size_t j = i; j < std::min(chaves.size(), i + n); ++j) {
            // Numbering restarts in each list: five keys by two give F1, F2, then F1, F2, then F1.
            // Each list must therefore be bound to a query of its own.
            const QString nome = prefixo + QString::number(j - i + 1);
            l.params[nome] = chaves[j];
            marcadores << QLatin1Char(':') + nome;
        }
        l.marcadores = marcadores.join(QStringLiteral(", "));
        listas.push_back(std::move(l));
    }
    return listas;
}

bool empenhosIntercalados(FbConnection &conexao, const ListaChaves &fichas)
{
    const QString sql =
        QStringLiteral("SELECT FIRST 256 DESPES.FICHA, DESPES.PKEMP FROM DESPES WHERE DESPES.FICHA IN (%1)").arg(fichas.marcadores);
    TdmDemonstrativo::observaConsulta(sql, fichas.params);
    const FbResult amostra = conexao.select(sql, fichas.params);
    std::size_t sequencias = 0;
    // A run starts at the first row, at a change of FICHA, or where PKEMP is not the previous one
    // plus 1. Of 256 rows, 33 runs say yes (264 > 256) and 32 say no.
    for (std::size_t i = 0; i < amostra.rows.size(); ++i)
        if (i == 0 || amostra.rows[i][0].toInt() != amostra.rows[i - 1][0].toInt()
            || amostra.rows[i][1].toInt() != amostra.rows[i - 1][1].toInt() + 1)
            ++sequencias;
    return amostra.rows.size() >= 64 && sequencias * 8 > amostra.rows.size();
}

std::int64_t ultimaChaveUtil(FbConnection &conexao, const QString &primeira, const QString &algumaDesde, const FbParams &params)
{
    const std::int64_t todas = std::numeric_limits<std::int32_t>::max();
    TdmDemonstrativo::observaConsulta(primeira, params);
    const FbResult p = conexao.select(primeira, params);
    if (p.rows.empty() || p.rows[0][0].isNull())
        return todas;
    FbParams pa = params;
    pa[QStringLiteral("A")] = p.rows[0][0];
    TdmDemonstrativo::observaConsulta(algumaDesde, pa);
    // If the first key is 501 and nothing from 501 on counts, the result is 500; one row found
    // there lifts the limit altogether.
    return conexao.select(algumaDesde, pa).rows.empty() ? p.rows[0][0].toInt() - 1 : todas;
}

void percorreListasPorFaixa(FbConnection &conexao, const QDate &ate, const QString &conta, std::int64_t alvo,
                            const std::vector<ListaChaves> &listas,
                            const std::function<std::int64_t(const QString &marcadores, FbParams &params)> &leLista)
{
    const std::int64_t limite = ultimaChaveUtil(
        conexao, QStringLiteral("SELECT FIRST 1 DESPES.PKEMP FROM DESPES WHERE DESPES.DATAE > :ATE ORDER BY DESPES.DATAE"), conta,
        {{QStringLiteral("ATE"), ate}});
    percorreFaixasChave(conexao, QStringLiteral("SELECT MIN(DESPES.PKEMP) FROM DESPES WHERE DESPES.PKEMP >= :A"), alvo,
                        [&](std::int64_t a, std::int64_t b) {
                            if (a > limite)
                                return std::int64_t(-1);
                            std::int64_t lidas = 0;
                            for (const ListaChaves &lista : listas) {
                                FbParams p = lista.params;
                                p[QStringLiteral("A")] = DbValue(a);
                                p[QStringLiteral("B")] = DbValue(std::min(b, limite));
                                lidas += leLista(lista.marcadores, p);
                            }
                            // With limite 500, a range of 401 to 600 is read as 401 to 500 and
                            // then ends the walk. Otherwise the sum over all lists is returned, so
                            // alvo applies to the lists together, not to each.
                            return b >= limite ? std::int64_t(-1) : lidas;
                        });
}
