#pragma once

#include "framework/firebird/FbConnection.h"
#include "statements/decendial/Decendios.h"

#include <QString>
#include <array>

// The SQL of the decendial transfers statement from 2019: the deposits into
// the education accounts in each deposit window, December's third window in
// the next exercise's database, and the revenue of each queried line over
// the quarter and each decêndio. Every date is a bound parameter. Plain
// functions: no connection is opened here.
namespace ConsultasDecendiais {

// The bank-account details of the education sources, as a condition on the
// alias a: before 2022 the sources '_.111%' and '_.001%' of MSC kind 'ED';
// from 2022 '_.500%' with the complement '1001'.
QString filtroFonteEducacao(const QString &a, int ano);
// Transfers whose origin (o) or destination (d) detail has the excluded
// source ('1.150%' before 2022, '1.599%' from 2022) left out; a missing
// detail passes.
QString filtroFonteTransferencia(const QString &o, const QString &d, int ano);

// The nine deposit amounts of a quarter in one reading of the cash
// movements: one row, columns DEP11 ... DEP33 (month, window), bound
// :I11/:F11 ... :I33/:F33 and :DESDE/:ANTES (parametrosDepositos: the
// first window's first day, the day after the last window's last). Outside "RS": the credits of the movements with
// a transfer number. "RS": the movements with a revenue-credit reference or
// a transfer number, credit less debit for those with a transfer number,
// the transfers with an excluded source at either end left out. Every sum
// and each side of a balance counts 0 when empty.
QString sqlDepositos(bool rs, int ano);
FbParams parametrosDepositos(const std::array<Decendios::JanelasMes, 3> &janelas);

// December's third window read in the next exercise's database (anoSeguinte
// is the year of that database), bound :DE and :ATE (01.01 to 10.01) and
// :DESDE and :ANTES (01.01 and 11.01, the same span on the timestamp). Rows
// with one column DEPOSITADO, to be added up. Outside "RS" every credit of
// the education accounts in the window counts.
QString sqlDepositoSeguinte(bool rs, int anoSeguinte);

// The revenue chart of the lines: the chart of 2022 applies in 2022 outside
// "RS" and from 2023; the chart of 2018 before that and in 2022 for "RS".
bool usaPlano2022(int ano, const QString &est);

// A line's revenue codes: the allocations whose CODRE is like inclui and,
// when exclui is not empty, not like exclui.
struct Mascara
{
    QString inclui;
    QString exclui;
};
// The mask of a queried line ("1.1.1" ... "2.7") in the chart; an empty
// mask for another code.
Mascara mascaraLinha(const QString &codigo, bool plano2022);
// The mask as an SQL condition on the alias ("A.CODRE LIKE '...'").
QString condicao(const Mascara &m, const QString &alias);
// Whether CODRE meets the mask, as the database's LIKE reads it ('%' any
// run, '_' one character).
bool atende(const Mascara &m, const QString &codre);
// The share of a line's decêndio collection: 25 (PERC) for the codes that
// begin with "1." and for "2.1.2", "2.1.3" and "2.7"; 5 (PERC5) for the rest.
bool percentualCheio(const QString &codigo);

// The deduction codes that reduce the revenue: beginning with "9", but not
// "95", "97" (the FUNDEB retentions) nor "999".
QString condicaoCodigoDeducao(const QString &coluna);

// One line's revenue in one reading: rows TP 'R' (the line's allocations)
// and 'D' (the deduction postings that reduce them, the amount to
// subtract), columns TOTAL (the quarter, :DE to :ATE) and D11 ... D33 (the
// collection of decêndio d of month m, bound :I11/:F11 ... :I33/:F33). A
// deduction posting counts once for the line even when its code is linked
// to several of the line's allocations.
QString sqlReceitaLinha(const Mascara &m);
// Every line's revenue in one reading of the postings, bound :DE and :ATE:
// rows CODRE, DB, DTLAN, VALOR, the quarter's postings of each allocation
// of the lines' charts and of each deduction code linked to some allocation
// summed by day (the decêndios are added up from the days); and the links
// of the deduction codes (sqlVinculosDeducao) that tell which lines a
// deduction code reduces.
QString sqlReceitaAlocacoes();
QString sqlVinculosDeducao();
// Whether a CODRE of sqlReceitaAlocacoes is a deduction code (its amounts
// reduce the lines) rather than a line's own allocation.
bool codigoDeducao(const QString &codre);
FbParams parametrosReceita(const QString &dataDe, const QString &dataAte,
                           const std::array<Decendios::JanelasMes, 3> &janelas);

// A "DD.MM.YYYY" text as a date (invalid when it is none).
QDate data(const QString &texto);

} // namespace ConsultasDecendiais
