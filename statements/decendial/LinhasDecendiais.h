#pragma once

#include "statements/pattern/ModeloLinhas.h"

#include <QString>
#include <array>
#include <vector>

// The lines the decendial transfers statement puts into the report-line
// model from 2019: the line table of the period's revenue (taxes and
// constitutional transfers) and the decêndio table, which repeats those
// revenue lines under each decêndio of the quarter's months (or of the
// chosen month). Data and plain functions: no database and no window.
namespace LinhasDecendiais {

// The statement's modes (rGrpTrimestreMensal).
constexpr int Trimestral = 0;
constexpr int Mensal = 1;

// One line of the revenue table: DESCRICAO with its leading blanks.
struct LinhaReceita
{
    int tipo;
    int id;
    const char *codigo;
    const char *descricao;
    const QString &filtro;
};

// The 24 lines of the revenue table in ID order (ID 0 to 23).
const std::vector<LinhaReceita> &linhasReceita();

// Whether the month mode's block ends with the "4º" decêndio total line:
// from the exercise 2021.
bool comTotalDecendio(int ano);

// The block (1 to 3, the month's position in its quarter) of month mes (1
// to 12); 0 for another value (no month chosen).
int blocoDoMes(int mes);

// The revenue table into t (all amounts 0).
void montaTabelaReceita(ModeloLinhas::Tabela &t);

// The decêndio table into d (all amounts 0), in ID order. Quarter mode:
// the three months' blocks, each a title (the month's name from meses), for
// each decêndio a header and the revenue lines "1" to "3", and a spacer
// after blocks 1 and 2. Month mode: only the block of mesSelec, with the
// same IDs, and with totalDecendio the "4º" line after its third decêndio
// (the spacer moves one ID on). No lines for mesSelec 0 in month mode nor
// for another mode.
void montaTabelaDecendios(ModeloLinhas::TabelaDecendios &d, int modo, int mesSelec,
                          const std::array<QString, 3> &meses, bool totalDecendio);

// Both tables for the exercise ano (montaLinhasPorAno): the "4º" line by
// comTotalDecendio.
void montaLinhas(ModeloLinhas::Tabela &t, ModeloLinhas::TabelaDecendios &d, int ano, int modo, int mesSelec,
                 const std::array<QString, 3> &meses);

} // namespace LinhasDecendiais
