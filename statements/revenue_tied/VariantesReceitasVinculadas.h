#pragma once

#include "framework/data/Currency.h"

#include <QString>
#include <QStringList>
#include <optional>

// The revenue tied to education statement in its three charts of accounts:
// what differs between them is written once here, as data, and the statement
// builds its queries from it, so that the variants cannot drift apart. Also
// the shares of the exercise and the mark and share of each revenue code.
namespace VariantesReceitasVinculadas {

// The chart the statement reads: the old revenue chart (exercises before
// 2018, and 2018 for an entity of state TO), the 2018 chart (2018), and the
// chart from 2019 with the selections of the main statement's lines.
enum class Plano { Antigo, Novo2018, Desde2019 };
// layoutApos2018: whether the chart in force from 2018 applies (LayoutApos2018).
Plano planoDe(int ano, bool layoutApos2018);

// The texts of one chart and exercise. The selections are SQL over the
// revenue card RECDIS A (and, from 2019, the deduction rows Z and the
// deducted card Y) or the expense card DESDIS A.
struct Textos
{
    QString filtroRec;     // the tied revenue cards
    QString filtroPerce;   // the cards whose PERCE gives the shares
    QString filtroDesp;    // the education expense cards
    QString g10, g6;       // revenue codes of groups 10 and 6 (up to 2018; g6 empty: no group 6)
    QStringList codigos10; // the transfer codes of the municipal-share sums, one select each
};
// Up to 2018 the fixed texts of the chart; from 2019 the selections come
// from montaFiltros (the caller fills filtroRec and filtroDesp).
Textos textos(Plano plano, int ano);

// The selections from 2019, built from the conditions of the 2019-2020
// main statement's lines, each in parentheses, joined by " OR ", the whole
// in parentheses.
struct Filtros2019
{
    QString filtroRec, filtroRecDed, filtroRec25, filtroRec10, filtroRec6, filtroDesp;
};
Filtros2019 montaFiltros();

// The shares of the exercise as fractions with four decimals: s10 the
// transfers', s25 the full share, s6 ITR and IPVA's (none up to 2006).
// perce: the smallest PERCE between 0 and 100 of the tied cards (none:
// no such card); deduzFundef: the entity budgets FUNDEB deductions.
struct Parcelas
{
    Currency s10, s25;
    std::optional<Currency> s6;
};
Parcelas parcelas(std::optional<double> perce, int ano, bool deduzFundef);
// A share as the captions print it: × 100 with two decimals, "5,00".
QString textoParcela(const std::optional<Currency> &parcela);
// The captions of the three group lines (pp10t, pp25t, PP_ITR_IPVA).
struct Legendas
{
    QString pp10t, pp25t, ppItrIpva;
};
Legendas legendas(const Parcelas &p, int ano);

// The mark of a revenue line ("*", "**", "***" or empty) by its code.
QString marca(const QString &codre, int ano);
// The share in percent applied to a revenue line: its PERCE, except from
// 2019 for the transfer codes (5) and the own taxes (25).
Currency percentual(const QString &codre, double perce, int ano);
// The applied amount: receita × percentual / 100 with four decimals.
Currency aplicado(double receita, const Currency &percentual);

} // namespace VariantesReceitasVinculadas
