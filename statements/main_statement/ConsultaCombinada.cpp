/*
 * Sums many lines that share a FROM and WHERE through one SELECT with a column per line, and falls
 * back to one query per line when that SELECT throws. Results are matched to lines by position, so
 * the column order must stay the order of the lines. The caller's function runs the SQL and binds
 * the markers.
 */
#include "statements/main_statement/ConsultaCombinada.h"

#include <QStringList>

namespace ConsultaCombinada {
namespace {

Decimal soma(const std::vector<DbValue> &linha, std::size_t indice)
{
    if (indice >= linha.size() || linha[indice].isNull())
        return Decimal();
    return linha[indice].toDecimal();
}

} // namespace

QString coluna(int id)
{
    return QStringLiteral("L") + QString::number(id);
}

QString sqlCombinada(const Forma &forma, const std::vector<Linha> &linhas)
{
    QStringList colunas;
    // The constant 1 = 1 gives the selection, which starts with " AND ", something to continue; an
    // empty selection then sums every row.
    for (const Linha &l : linhas)
        colunas << QStringLiteral("COALESCE(SUM(CASE WHEN 1 = 1 ") + l.selecao + QStringLiteral(" THEN ") + forma.valor
                       + QStringLiteral(" ELSE 0 END), 0) AS ") + coluna(l.id);
    return QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QLatin1Char(' ') + forma.origem;
}

QString sqlLinha(const Forma &forma, const Linha &linha)
{
    return QStringLiteral("SELECT COALESCE(SUM(") + forma.valor + QStringLiteral("), 0) AS VALOR ") + forma.origem
           + QLatin1Char(' ') + linha.selecao;
}

Resultado calculaPorLinha(const Forma &forma, const std::vector<Linha> &linhas, const Executa &executa)
{
    Resultado r;
    r.porLinha = true;
    for (const Linha &l : linhas) {
        try {
            // The right side of the assignment is evaluated first, so a query that throws leaves
            // no entry in valores.
            r.valores[l.id] = soma(executa(sqlLinha(forma, l)), 0);
        } catch (...) {
            r.falhas.push_back(l.id);
        }
    }
    return r;
}

Resultado calcula(const Forma &forma, const std::vector<Linha> &linhas, const Executa &executa)
{
    // Without lines the SELECT would have no columns, so no query is run.
    if (linhas.empty())
        return {};
    std::vector<DbValue> linha;
    try {
        linha = executa(sqlCombinada(forma, linhas));
    } catch (...) {
        return calculaPorLinha(forma, linhas, executa);
    }
    Resultado r;
    for (std::size_t i = 0; i < linhas.size(); ++i)
        r.valores[linhas[i].id] = soma(linha, i);
    return r;
}

} // namespace ConsultaCombinada
