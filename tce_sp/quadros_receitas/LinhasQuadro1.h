#pragma once

#include <QList>
#include <QString>

// The lines of the revenue tables 01-A (revenues of MDE and FUNDEB) and
// 01-B (additional resources), as data: each line's group, subgroup, name
// (with its leading blanks), the condition of each revenue-code chart, the
// set of queries that sums it and its workbook row.
namespace LinhasQuadro1 {

// The query set a line is summed by (see ModeloQuadro1).
enum class Conjunto {
    Ed,          // 01-A: tax revenue of the education cards, shares other than 100 %
    EdSemPerce,  // 01-A: the union's transfers, whatever their share
    Deducoes,    // 01-A: the contributions deducted from the transfers
    Fundeb,      // 01-A: FUNDEB money received back
    Qse,         // 01-B: education-salary quota, agreements and other transfers
    Rendimentos, // 01-B: income of the financial investments
    Credito,     // 01-B: credit operations
};

struct Linha
{
    Conjunto conjunto;
    QString grupo;
    QString subgrupo;
    QString nome;
    // The condition appended to the queries (it closes the parentheses
    // they leave open); for Deducoes the code mask alone. Empty: no query
    // runs and the line is zero.
    QString filtro;
    int linha = 0; // workbook row
};

// The group whose budget is read from the budgeted deductions alone.
extern const QString grupoDeducoes;

// The lines in print order, with the conditions of the chart in force
// (layoutApos2018: the chart from 2018).
QList<Linha> quadro1A(bool layoutApos2018);
QList<Linha> quadro1B(bool layoutApos2018);

} // namespace LinhasQuadro1
