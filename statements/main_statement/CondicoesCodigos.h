#pragma once

#include <QString>
#include <span>

// The grammar of the codes that select the queried lines of the main
// statement from 2021, and its one renderer into SQL. Each era lists its
// lines as data (Codigos2021, Codigos2022, Codigos2023); the texts below are
// what every query of those lines is made of.
//
// Lists of masks are written "a;b;" (any of them matches; the ';' after the
// last one may be left out). Masks are LIKE masks used verbatim: a mask
// without '%' matches only a code of that exact length, and "-1" matches no
// code. An empty list sets no condition. The rendered texts carry no
// data-derived value: they are the program's own constants.
namespace CondicoesCodigos {

// The deduction entries a revenue line subtracts (Z is the deduction's own
// revenue card, Y the card it is charged against).
enum class Deducao {
    // Z.CODRE LIKE '9%' and not '95%' nor '97%'.
    Ordinaria,
    // Ordinaria, and Z.CODRE not LIKE '999%'.
    Ordinaria999,
    // The FUNDEB retentions: Z.CODRE LIKE '95%' or '97%'.
    Retencao,
    // No condition on Z: only the line's revenue condition on Y.
    SoFonte,
};

// A revenue line. Its revenue condition holds on the revenue card A; its
// deductions are the entries of the kind given charged against a card Y
// that meets the same condition (or the Y condition given).
struct CodigoReceita
{
    const char *codigo = "";
    // CODRE LIKE any of these.
    const char *codre = "";
    // Left out of the first CODRE mask only (the others stand as written).
    const char *codreExceto = "";
    // FONTE_STN LIKE any of these (with codre: both hold).
    const char *fontes = "";
    Deducao deducao = Deducao::Ordinaria;
    // The deducted card's own condition: Y.CODRE LIKE any of these and
    // Y.FONTE_STN LIKE any of fontesDeduzido. Both empty: the line's
    // revenue condition on Y.
    const char *codreDeduzido = "";
    const char *fontesDeduzido = "";
    // Characters 3 to 5 of FONTE_STN one of these (with fontes: any).
    const char *fontesPosicao = "";
    // The CODRE masks and the sources form one condition (any of them)
    // instead of two that both hold.
    bool codreOuFonte = false;
};

// An expense line: every condition given holds together.
struct CodigoDespesa
{
    const char *codigo = "";
    // A.CFPRO (function and subfunction) LIKE any of these...
    const char *funcoes = "";
    // ...or LIKE any of these with A.TIPO_KORV = nivelFuncoes.
    const char *funcoesNivel = "";
    const char *nivelFuncoes = "";
    // A.TIPO_KORV one of these (the whole line); empty: any level.
    const char *nivel = "";
    // A.FONTE_STN LIKE any of these (with compfr: and A.COMPFR_STN =
    // compfr)...; all source lists empty: any source.
    const char *fontes = "";
    // ...or LIKE any of these with COALESCE(A.TIPO_MSC, 'N') = tipoMsc...
    const char *fontesMsc = "";
    const char *tipoMsc = "";
    // A.CATEC_STN LIKE this (the capital expense); empty: any category.
    const char *categoria = "";
    const char *compfr = "";
    // ...or LIKE any of these with COALESCE(A.COMPFR_STN, '-1') = compfrFontes.
    const char *fontesCompfr = "";
    const char *compfrFontes = "";
    // A.CATEGORIA = this (the capital expense); empty: any.
    const char *categoriaIgual = "";
};

// The entry of that code in an era's list; nullptr when there is none.
template <typename Codigo> const Codigo *procura(std::span<const Codigo> lista, const QString &codigo)
{
    for (const Codigo &c : lista)
        if (codigo == QLatin1String(c.codigo))
            return &c;
    return nullptr;
}

// The masks of a list, in order.
QStringList mascaras(const char *lista);

// The revenue condition on the card of that alias ("A" or "Y"), without a
// leading AND: "A.CODRE LIKE '1118.01.1%'"; several masks of a field in
// parentheses joined by OR, the conditions joined by " AND ". Empty when
// the line sets none.
QString condicaoReceita(const CodigoReceita &c, const QString &alias);
// The deduction condition: the kind's condition on Z and the condition on
// Y, joined by " AND ", without a leading AND.
QString condicaoDeducao(const CodigoReceita &c);
// The expense condition on A (DESDIS), the parts joined by " AND ".
QString condicaoDespesa(const CodigoDespesa &c);

} // namespace CondicoesCodigos
