#pragma once

#include "framework/firebird/Decimal.h"
#include "framework/firebird/FbConnection.h"

#include <QDate>
#include <QString>

// What the tables of this family share to read their sums: one summing
// query whose first column of its first row is the amount, and the dates of
// a quarter.
namespace SomaQuadro {

// The first column of the first row as an amount: no row, or a NULL sum,
// gives 0. The query is shown to the statements' observer first.
Decimal soma(FbConnection &conexao, const QString &sql, const FbParams &params);

// The quarter's first and last day (q 1 to 4) of the exercise.
QDate inicioTrimestre(int ano, int q);
QDate fimTrimestre(int ano, int q);

// The quarter from a quarter list's text (its first character, 1 to 4);
// 0 for an empty text or another character.
int trimestreDoTexto(const QString &texto);

} // namespace SomaQuadro
