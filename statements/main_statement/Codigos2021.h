#pragma once

#include <span>

class QString;

// The codes that select the queried lines of the main statement in 2021, as
// data: each line as the layout's own list writes it. The revenue codes are
// also those of an entity of RS in 2022.
//
// Masks are LIKE masks used verbatim, several written "a;b;" (any of them
// matches); a mask without '%' matches only a code of that exact length
// and "-1" matches no code. An empty list sets no condition.
namespace Codigos2021 {

// The deduction entries a revenue line subtracts (Z is the deduction's own
// revenue card, Y the card it is charged against).
enum class Deducao {
    // Z.CODRE LIKE '9%' and not '95%' nor '97%'.
    Ordinaria,
    // Ordinaria, and Z.CODRE not LIKE '999%'.
    Ordinaria999,
    // The FUNDEB retentions: Z.CODRE LIKE '95%' or '97%'.
    Retencao,
    // No condition on Z: only the line's source masks on Y.FONTE_STN.
    SoFonte,
};

struct CodigoReceita
{
    const char *codigo;
    // A.CODRE LIKE any of these.
    const char *codre;
    // Left out of the first CODRE mask only (the others stand as written).
    const char *codreExceto;
    // A.FONTE_STN LIKE any of these (with codre: both hold).
    const char *fontes;
    Deducao deducao;
    // The deducted card's own condition (Y.CODRE LIKE any); empty: the
    // line's revenue condition applied to Y.
    const char *codreDeduzido;
};

// The revenue lines in the order of the list.
std::span<const CodigoReceita> receitas();
// The entry of a line; nullptr when the line has none (6.1 and 6.2).
const CodigoReceita *receita(const QString &codigo);

// An expense line: every condition given holds together.
struct CodigoDespesa
{
    const char *codigo;
    // A.CFPRO (function and subfunction) LIKE any of these...
    const char *funcoes;
    // ...or LIKE any of these with A.TIPO_KORV = nivelFuncoes.
    const char *funcoesNivel;
    const char *nivelFuncoes;
    // A.TIPO_KORV = nivel (the whole line); empty: any level.
    const char *nivel;
    // A.FONTE_STN LIKE any of these...; both empty: any source.
    const char *fontes;
    // ...or LIKE any of these with COALESCE(A.TIPO_MSC, 'N') = tipoMsc.
    const char *fontesMsc;
    const char *tipoMsc;
    // A.CATEC_STN LIKE this (the capital expense); empty: any category.
    const char *categoria;
};

// The expense lines in the order of the list.
std::span<const CodigoDespesa> despesas();
// The entry of a line; nullptr when there is none.
const CodigoDespesa *despesa(const QString &codigo);

} // namespace Codigos2021
