#pragma once

#include <QString>
#include <vector>

// The selections of the queried lines of the main statement for 2019 and
// 2020, kept in one place for every statement of those exercises that
// selects the same revenue or expense (the revenue tied to education reads
// them too). Each text is an SQL fragment over the revenue card (alias A,
// RECDIS) or the expense card (alias A, DESDIS); a deduction condition works
// on the deducted card (Y, RECDIS) and its deduction rows (Z,
// RECORC_DEDUCOES). The texts are concatenated into the queries as they
// stand, blanks included; they carry no data-derived value.
namespace Condicoes2019e2020 {

// A revenue line: its revenue condition, its deduction condition and
// whether the whole value is the share to apply (PERCENTUAL = VALOR, the
// revenues tied to education as a whole) instead of VALOR × perc / 100.
struct CondicaoReceita
{
    int id = 0;
    QString codigo;
    QString receita;
    QString deducao;
    bool vinculadaIntegral = false;
};

// An expenditure line by ID (its code may repeat in the line table).
struct CondicaoDespesa
{
    int id = 0;
    QString codigo;
    QString despesa;
};

// The deduction codes that count against a revenue: those of group 9
// except 999 and the FUNDEB retentions (95, 97).
QString clausulaDeducao();

// The 36 revenue lines and the 19 expenditure lines, in ID order.
const std::vector<CondicaoReceita> &receitas();
const std::vector<CondicaoDespesa> &despesas();

// The line of that code (revenue) or ID (expenditure); nullptr when none.
const CondicaoReceita *receita(const QString &codigo);
const CondicaoDespesa *despesa(int id);

} // namespace Condicoes2019e2020
