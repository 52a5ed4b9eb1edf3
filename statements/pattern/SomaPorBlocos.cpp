/*
 * Sums the amounts of several blocks in memory from a single read of a query, whatever order the
 * rows come in. Each row's key columns become one string through chave, a hash per block finds the
 * group it belongs to, and compara puts the finished groups in order. chave and compara both take
 * their text rules from RegrasEducacao, so grouping and sorting agree with each other. The map
 * that nomes returns is keyed by chave as well, so a lookup in it must build its key the same way.
 */
#include "statements/pattern/SomaPorBlocos.h"

#include "framework/firebird/FbTransaction.h"
#include "statements/pattern/RegrasEducacao.h"
#include "statements/pattern/TdmDemonstrativo.h"

#include <algorithm>

namespace SomaPorBlocos {

// The leading letter keeps the kinds apart: NULL gives "N", the text '29 ' gives "T29" and the
// number 29 gives "V29".
QString chave(const DbValue &valor)
{
    if (valor.isNull())
        return QStringLiteral("N");
    if (valor.type() == DbValue::Type::Text)
        return QLatin1Char('T') + RegrasEducacao::semBrancosFinais(valor.toString());
    return QLatin1Char('V') + valor.toString();
}

int compara(const DbValue &a, const DbValue &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : a.isNull() ? -1 : 1;
    if (a.type() == DbValue::Type::Text && b.type() == DbValue::Type::Text)
        return RegrasEducacao::comparaComoBanco(a.toString(), b.toString());
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : x > y ? 1 : 0;
}

std::optional<std::vector<std::vector<Grupo>>> soma(FbConnection &conexao, const QString &sql, const FbParams &params,
                                                    int blocos, int chaves)
{
    std::vector<std::vector<Grupo>> grupos(static_cast<std::size_t>(blocos));
    std::vector<QHash<QString, std::size_t>> indice(static_cast<std::size_t>(blocos));
    TdmDemonstrativo::observaConsulta(sql, params);
    FbTransaction tr(conexao);
    FbStatement st(tr, sql);
    st.bindAll(params);
    st.open();
    while (st.fetch()) {
        const auto bloco = static_cast<std::size_t>(st.value(0).toInt());
        // A negative block number becomes a huge std::size_t in the cast, so this one test drops
        // it too.
        if (bloco >= grupos.size())
            continue;
        const DbValue valor = st.value(chaves + 1);
        if (!valor.isNull() && valor.type() != DbValue::Type::Decimal && valor.type() != DbValue::Type::Integer)
            return std::nullopt;
        QString k;
        // The zero character closes each part: without it the keys ('ATB', 'C') and ('A', 'BTC')
        // would both read "TATBTC" and share a group.
        for (int c = 1; c <= chaves; ++c)
            k += chave(st.value(c)) + QChar(0);
        auto i = indice[bloco].constFind(k);
        if (i == indice[bloco].constEnd()) {
            Grupo g;
            for (int c = 1; c <= chaves; ++c)
                g.chave.push_back(st.value(c));
            grupos[bloco].push_back(std::move(g));
            // The hash keeps a position, not a pointer, because the vector may move its groups as
            // it grows.
            i = indice[bloco].insert(k, grupos[bloco].size() - 1);
        }
        std::optional<Decimal> &s = grupos[bloco][*i].soma;
        // The sum starts at the first amount that is not NULL, so a group of NULLs stays without a
        // sum instead of showing zero.
        if (!valor.isNull())
            s = s ? *s + valor.toDecimal() : valor.toDecimal();
    }
    st.close();
    tr.commit();
    for (auto &g : grupos)
        std::stable_sort(g.begin(), g.end(), [](const Grupo &x, const Grupo &y) {
            for (std::size_t c = 0; c < x.chave.size(); ++c)
                if (const int r = compara(x.chave[c], y.chave[c]); r != 0)
                    return r < 0;
            return false;
        });
    return grupos;
}

std::vector<FbColumn> colunas(FbConnection &conexao, const QString &sql)
{
    FbTransaction tr(conexao);
    std::vector<FbColumn> c;
    {
        // The inner block destroys the statement before its transaction is committed.
        FbStatement st(tr, sql);
        c = st.columns();
    }
    tr.commit();
    return c;
}

QHash<QString, DbValue> nomes(FbConnection &conexao, const QString &sql)
{
    QHash<QString, DbValue> r;
    // When a code repeats, the later row's name replaces the earlier one.
    for (const auto &linha : conexao.select(sql).rows)
        if (!linha[0].isNull())
            r.insert(chave(linha[0]), linha[1]);
    return r;
}

} // namespace SomaPorBlocos
