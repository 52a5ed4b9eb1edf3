/*
 * Runs the single-figure queries of the table models and turns a quarter into dates. No state is
 * kept, and the date functions rely on q being 1 to 4.
 */
#include "tce_sp/quadros_receitas/SomaQuadro.h"

#include "framework/firebird/FbStatement.h"
#include "statements/pattern/TdmDemonstrativo.h"

namespace SomaQuadro {

Decimal soma(FbConnection &conexao, const QString &sql, const FbParams &params)
{
    TdmDemonstrativo::observaConsulta(sql, params);
    const FbResult r = conexao.select(sql, params);
    if (r.rows.empty() || r.rows[0].empty() || r.rows[0][0].isNull())
        return Decimal(0, 2);
    return r.rows[0][0].toDecimal();
}

QDate inicioTrimestre(int ano, int q) { return QDate(ano, 3 * q - 2, 1); }

QDate fimTrimestre(int ano, int q)
{
    // The first of the closing month serves to learn its length: q 1 gives 31 March, q 2 gives 30
    // June.
    const QDate d(ano, 3 * q, 1);
    return QDate(ano, 3 * q, d.daysInMonth());
}

int trimestreDoTexto(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    const int q = t.left(1).toInt();
    return q >= 1 && q <= 4 ? q : 0;
}

} // namespace SomaQuadro
