#pragma once

#include "framework/data/Currency.h"
#include "framework/firebird/DbValue.h"
#include "statements/main_statement/Condicoes2019e2020.h"
#include "statements/main_statement/ConsultaCombinada.h"
#include "statements/pattern/ModeloLinhas.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <set>
#include <vector>

// The queried lines and the evaluation of the main statement for 2019 and
// 2020, apart from the window and the report: the three readings of a run
// (the revenue procedure, the deduction postings and the expense procedure,
// each read once for all its lines), the same figures through each line's
// own query, the fixed evaluation sequence over the line table (every line
// whose code repeats named by ID), the Amazonas totals and the TCE-PI
// summary. The period is bound as the markers :DE and :ATE.
namespace Avaliacao2019e2020 {

// The expense column of the stage: 0 commitments (EMPMES), 1 liquidations
// (LIQMES), 2 payments (PAGOMES).
QString campoEstagio(int indexTipoDespesa);
// The payables choice: 0 " AND A.RPROC = 'S' ", 1 " AND A.RPROC = 'N' ",
// 2 (all) empty.
QString filtroProcessado(int indexProcessado);
// The disjunction of the expenditure lines' selections, in the order they
// are evaluated: " (c1) OR  (c2) OR ... (c19) ".
QString filtroRestosPI();

// The shapes read once per run. The revenue: RECEITA_NIVEL over the period
// joined to the revenue card (A), value MES. The deductions: the postings of
// the period on a deduction card (R.FICHA) that reduce a card (Y, by
// FICHADEDUZ), under each deduction row of that card (Z) whose code
// (CODRE_REF) is the posting card's own, value −VAREC. The expense:
// DESPESA_NIVEL over the period joined to the expense card (A), value the
// stage's column.
ConsultaCombinada::Forma formaReceita();
ConsultaCombinada::Forma formaDeducao();
ConsultaCombinada::Forma formaDespesa(int indexTipoDespesa);

// A revenue line's own query (rows TP 'R' or 'D', FICHA, VALOR): the card
// revenue and the deductions, with the same deduction join; and an
// expenditure line's own query (rows FICHA, VALOR).
QString sqlReceitaLinha(const Condicoes2019e2020::CondicaoReceita &c);
QString sqlDespesaLinha(int indexTipoDespesa, const Condicoes2019e2020::CondicaoDespesa &c);

// The net rule: revenue less the deductions when there is revenue; the
// deduction sum itself when the revenue is 0.
Currency liquido(const Currency &receita, const Currency &deducao);

// The figures of the queried lines by ID, and the IDs whose query failed.
struct Consultadas
{
    std::map<int, Currency> valores;
    std::set<int> falhas;
    // Queries run (three per run when none fails).
    int consultas = 0;
};

// The queried lines through the three readings (when a reading fails, its
// lines one by one, to find the failed ones).
Consultadas consultaCombinada(int indexTipoDespesa, const ConsultaCombinada::Executa &executa);

// Runs a query (markers bound by the caller) and gives all its rows.
using ExecutaLinhas = std::function<std::vector<std::vector<DbValue>>(const QString &sql)>;
// The queried lines each through its own query (the form the combined
// reading replaces; the tests and the benchmark compare both).
Consultadas consultaPorLinha(int indexTipoDespesa, const ExecutaLinhas &executa);

// The evaluation: each queried line takes its figure (VALOR, and PERCENTUAL
// the value × perc / 100, or the value itself on the lines tied to
// education as a whole; 0 on expenditure lines); a failed line keeps 0 and
// adds "Erro codigo: c tipo: k" to the returned list (revenue lines first,
// each kind in code order); then the sums, groups and percentages.
QStringList calculaLinhas(ModeloLinhas::Tabela &t, const Consultadas &consultadas, const Currency &perc);

// The Amazonas totals: the FUNDEB contributions (10) plus the FUNDEB
// expenses (15), and that as a percentage of the tax revenue (3), 0 when
// the revenue is 0.
struct TotaisAM
{
    Currency totalDespAM;
    Currency percAplicAM;
};
TotaisAM totalizaAM(const ModeloLinhas::Tabela &t);

// The TCE-PI summary's members.
struct ResumoPI
{
    Currency totalReceitaPI, totalDespPI, saldoRecVincPI, restosPI, saldoExercAntRecVincPI, totalRecVincPI;
    // The printed figures: the payables capped by the previous balance,
    // the expense on education and its share of the revenue (0 when the
    // revenue is 0).
    Currency restosLimitados() const;
    Currency gastosComMDE() const;
    Currency percentualAplicado() const;
};
// The members read from the line table: the revenue (3), the expense
// (10 and 15) and the tied revenue (9 and 11).
void resumoDasLinhas(const ModeloLinhas::Tabela &t, ResumoPI &r);
// The balance of the tied bank accounts up to :ATE; the same query without
// the date is the whole previous exercise's balance.
QString sqlSaldoRecVinc(bool ateData);
// The commitments on the statement's expense cards paid up to :ATE.
QString sqlRestos(int indexProcessado);

} // namespace Avaliacao2019e2020
