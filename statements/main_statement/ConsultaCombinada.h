#pragma once

#include "framework/firebird/DbValue.h"
#include "framework/firebird/Decimal.h"

#include <QString>
#include <functional>
#include <map>
#include <vector>

// One reading of a procedure for many statement lines that share a query
// shape. A statement whose lines each sum one value over the same FROM ...
// WHERE (the revenue procedure joined to its cards, the expense procedure
// joined to its allocations) reads the procedure once: one SELECT with a
// column per line, SUM(CASE WHEN <line's selection> THEN <value> ELSE 0
// END), COALESCEd to 0. The sum of a line is the same as its own query
// SELECT COALESCE(SUM(<value>), 0) ... WHERE ... <selection> would give
// (rows of a NULL value count nothing in both). When the combined query
// fails, each line runs on its own so the lines that fail are known and the
// others keep their figures.
namespace ConsultaCombinada {

// The shape the lines share. origem: the FROM clause with its joins and a
// WHERE clause that a line's selection continues (it may carry bound
// markers such as :DE and :ATE); valor: the expression summed.
struct Forma
{
    QString origem;
    QString valor;
};

// A line: its ID and its selection, an SQL fragment that continues the
// shape's WHERE clause (" AND ...", any OR inside parentheses, so the
// fragment means the same inside the CASE as after the WHERE). The
// fragments are the statement's own texts; they carry no data-derived
// value.
struct Linha
{
    int id = 0;
    QString selecao;
};

// The column of a line in the combined query: "L" + ID ("L3", "L97").
QString coluna(int id);

// "SELECT COALESCE(SUM(CASE WHEN 1 = 1 <selecao> THEN <valor> ELSE 0 END),
// 0) AS L<id>, ... <origem>": one column per line in the order given.
QString sqlCombinada(const Forma &forma, const std::vector<Linha> &linhas);
// "SELECT COALESCE(SUM(<valor>), 0) AS VALOR <origem> <selecao>": the
// line's own query.
QString sqlLinha(const Forma &forma, const Linha &linha);

// Runs a query (markers bound by the caller) and gives the values of its
// first row in column order (empty when there is none). Throws when the
// query fails.
using Executa = std::function<std::vector<DbValue>(const QString &sql)>;

struct Resultado
{
    // The sum of every line that was read (a line that failed is absent).
    std::map<int, Decimal> valores;
    // The IDs of the lines whose own query failed, in the order given.
    std::vector<int> falhas;
    // Whether the combined query failed and the lines ran one by one.
    bool porLinha = false;
};

// The lines through one combined query; when it fails, each line through
// its own query. A NULL sum reads as 0.
Resultado calcula(const Forma &forma, const std::vector<Linha> &linhas, const Executa &executa);
// Each line through its own query (the form the combined one replaces; the
// tests compare both).
Resultado calculaPorLinha(const Forma &forma, const std::vector<Linha> &linhas, const Executa &executa);

} // namespace ConsultaCombinada
