#pragma once

#include "framework/firebird/DbValue.h"
#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbStatement.h"

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

// The sums of a statement's blocks (sets of allocations no two of which
// share one) read in one pass and added here instead of grouped by the
// database: the query returns one row per posting, its block (0, 1, ...),
// its key columns and its amount, unsummed (the database's grouping sort of
// every posting holds more memory than the pass itself).
namespace SomaPorBlocos {

struct Grupo
{
    std::vector<DbValue> chave; // as the group's first row has it
    std::optional<Decimal> soma; // none when no row of the group has an amount
};

// Reads the rows of sql (columns: block, chaves key columns, amount) and sums
// them exactly by block and key as the database groups them: keys equal but
// for trailing blanks are one group, NULL a group of its own. Each block's
// groups come in the database's ascending order of the keys (NULL first).
// None when an amount is not an exact number (its sum would depend on the
// order of the additions).
std::optional<std::vector<std::vector<Grupo>>> soma(FbConnection &conexao, const QString &sql, const FbParams &params,
                                                    int blocos, int chaves);

// The columns of a query, prepared and not run.
std::vector<FbColumn> colunas(FbConnection &conexao, const QString &sql);

// A name table read whole ("SELECT CODE, NAME FROM ..."): each name by its
// code as the database compares codes (chave).
QHash<QString, DbValue> nomes(FbConnection &conexao, const QString &sql);

// A value as the database compares it for grouping: NULL apart, texts
// without trailing blanks.
QString chave(const DbValue &valor);

// Two values of one key column in the database's ascending order (NULL
// first, texts as the database sorts them): negative, zero or positive.
int compara(const DbValue &a, const DbValue &b);

} // namespace SomaPorBlocos
