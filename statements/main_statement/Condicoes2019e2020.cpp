/*
 * Turns two constant tables of SQL fragments into lists of ready conditions, one for revenue lines
 * and one for expense lines. Each list is built on the first call that needs it and then kept
 * unchanged, so the lookups can return pointers into it. An expense fragment is passed on as
 * written, while a revenue line also gets a deduction condition, formed in one of three ways
 * chosen by its row. The fragments rely on fixed aliases, A for the card, Y for the deducted card
 * and Z for the deduction, so a query that embeds them must use those names.
 */
#include "statements/main_statement/Condicoes2019e2020.h"

#include <QRegularExpression>

namespace Condicoes2019e2020 {
namespace {

// How a revenue line's deduction condition is formed.
enum class Deducao {
    // The general clause, then the revenue condition stated on the
    // deducted card (A. becomes Y.).
    NoCartaoDeduzido,
    // The general clause, then the line's own text.
    Geral,
    // The line's own text alone (the FUNDEB retentions of 10.1 to 10.6).
    Propria,
};

// One row of the revenue table, as plain literals; receitas() turns it into a CondicaoReceita and
// works out the deduction text on the way.
struct Receita
{
    // Not an index: the numbers have gaps. Revenue ids run from 3 to 54 and expense ids from 61 to
    // 100, so the two ranges do not meet.
    int id;
    const char *codigo;
    // Starts with " AND " so that it can be appended to a condition already begun. The alias must
    // be a capital A, since noCartaoDeduzido() rewrites that spelling only.
    const char *receita;
    // Decides whether the deducao text below is read at all.
    Deducao formaDeducao;
    // Stays nullptr for NoCartaoDeduzido, which derives its text from receita. The other two forms
    // need a text: QString::fromLatin1 makes an empty string of a null pointer, so the line's own
    // restriction would vanish without an error.
    const char *deducao;
    bool vinculadaIntegral;
};

// One row of the expense table; it has no deduction part, so its text reaches the caller
// unchanged.
struct Despesa
{
    // The key despesa() searches by, so it must be unique within the table.
    int id;
    const char *codigo;
    // Unlike a revenue fragment it has no leading AND, so the caller supplies the joining word.
    // Each OR stands inside brackets; a new row needs the same, or an AND joined to it would bind
    // to one alternative only.
    const char *despesa;
};

// ID, CODIGO, revenue condition, deduction, whole value as share. Lines
// 10.1 to 10.6 match no revenue card: they show the FUNDEB retentions of
// the cards their deduction condition selects.
constexpr Receita tabelaReceitas[] = {
    {3, "1.1.1", " AND A.CODRE LIKE '1118.01.1.1%' ", Deducao::NoCartaoDeduzido, nullptr, false},
    // The code is tested on the deducted card (Y): RECORC_DEDUCOES (Z) has
    // no CODRE, and a test of Z.CODRE fails the query on every run.
    {4, "1.1.2", " AND A.CODRE LIKE '1118.01.1.%' AND A.CODRE NOT LIKE '1118.01.1.1%' ", Deducao::Geral,
     " AND Y.CODRE LIKE '1118.01.1.%' AND Y.CODRE NOT LIKE '1118.01.1.1%'", false},
    {6, "1.2.1", " AND A.CODRE LIKE '1118.01.4.1.%' ", Deducao::NoCartaoDeduzido, nullptr, false},
    {7, "1.2.2", " AND A.CODRE LIKE '1118.01.4.%' AND A.CODRE NOT LIKE '1118.01.4.1%' ", Deducao::NoCartaoDeduzido, nullptr, false},
    {9, "1.3.1", " AND A.CODRE LIKE '1118.02.3.1%' ", Deducao::NoCartaoDeduzido, nullptr, false},
    {10, "1.3.2", " AND A.CODRE LIKE '1118.02.3.%' AND A.CODRE NOT LIKE '1118.02.3.1%' ", Deducao::NoCartaoDeduzido, nullptr, false},
    {11, "1.4", " AND A.CODRE LIKE '1113.03.%' ", Deducao::NoCartaoDeduzido, nullptr, false},
    {14, "2.1.1", " AND A.CODRE LIKE '1718.01.2.1%' ", Deducao::NoCartaoDeduzido, nullptr, false},
    {15, "2.1.2", " AND A.CODRE LIKE '1718.01.3.1%' ", Deducao::NoCartaoDeduzido, nullptr, false},
    {16, "2.1.3", " AND A.CODRE LIKE '1718.01.4.1%' ", Deducao::NoCartaoDeduzido, nullptr, false},
    {17, "2.2", " AND A.CODRE LIKE '1728.01.1.1%' ", Deducao::NoCartaoDeduzido, nullptr, false},
    {18, "2.3", " AND A.CODRE LIKE '1718.06.1.1%' ", Deducao::NoCartaoDeduzido, nullptr, false},
    {19, "2.4", " AND A.CODRE LIKE '1728.01.3.1%' ", Deducao::NoCartaoDeduzido, nullptr, false},
    {20, "2.5", " AND A.CODRE LIKE '1718.01.5.1%' ", Deducao::NoCartaoDeduzido, nullptr, false},
    {21, "2.6", " AND A.CODRE LIKE '1728.01.2.1%' ", Deducao::NoCartaoDeduzido, nullptr, false},
    {22, "2.7", " AND A.CODRE LIKE '1718.01.8.1%' ", Deducao::NoCartaoDeduzido, nullptr, false},
    {26, "4", " AND A.CODRE LIKE '1321%' AND A.FONTE_STN LIKE '1.150%' ", Deducao::NoCartaoDeduzido, nullptr, true},
    {28, "5.1", " AND A.CODRE LIKE '1718.05.1.1%' AND A.FONTE_STN LIKE '1.120%' ", Deducao::NoCartaoDeduzido, nullptr, true},
    {29, "5.2", " AND A.CODRE LIKE '1718.05.2.1%' AND A.FONTE_STN LIKE '1.121%' ", Deducao::NoCartaoDeduzido, nullptr, true},
    {30, "5.3", " AND A.CODRE LIKE '1718.05.3.1%' AND A.FONTE_STN LIKE '1.122%' ", Deducao::NoCartaoDeduzido, nullptr, true},
    {31, "5.4", " AND A.CODRE LIKE '1718.05.4.1%' AND A.FONTE_STN LIKE '1.123%' ", Deducao::NoCartaoDeduzido, nullptr, true},
    {32, "5.5", " AND A.CODRE LIKE '1718.05.9.1%' AND A.FONTE_STN LIKE '1.124%' ", Deducao::NoCartaoDeduzido, nullptr, true},
    {33, "5.6", " AND A.CODRE LIKE '1321%' AND (A.FONTE_STN LIKE '1.120%' OR A.FONTE_STN LIKE '1.121%' OR A.FONTE_STN LIKE '1.122%' OR A.FONTE_STN LIKE '1.123%' OR A.FONTE_STN LIKE '1.124%') ", Deducao::NoCartaoDeduzido, nullptr, true},
    {35, "6.1", " AND (A.CODRE LIKE '1718.10.2.1%' OR A.CODRE LIKE '1728.10.2.1%' OR A.CODRE LIKE '1738.10.2.1%' OR A.CODRE LIKE '2418.10.2.1%' OR A.CODRE LIKE '2428.10.2.1%' OR A.CODRE LIKE '2438.10.2.1%') AND A.FONTE_STN LIKE '1.125%' ", Deducao::NoCartaoDeduzido, nullptr, true},
    {36, "6.2", " AND A.CODRE LIKE '1321%' AND A.FONTE_STN LIKE '1.125%' ", Deducao::NoCartaoDeduzido, nullptr, true},
    {37, "7", " AND (A.CODRE LIKE '2118.01.1.1%' OR A.CODRE LIKE '2128.01.1.1%') AND A.FONTE_STN LIKE '1.130%' ", Deducao::NoCartaoDeduzido, nullptr, true},
    {38, "8", " AND A.FONTE_STN LIKE '1.190%' ", Deducao::NoCartaoDeduzido, nullptr, true},
    {45, "10.1", " AND A.CODRE LIKE '-1' ", Deducao::Propria,
     " AND (Z.CODRE_REF LIKE '95%' OR Z.CODRE_REF LIKE '97%') and (Y.CODRE LIKE '1718.01.2.1%') ", false},
    {46, "10.2", " AND A.CODRE LIKE '-1' ", Deducao::Propria,
     " AND (Z.CODRE_REF LIKE '95%' OR Z.CODRE_REF LIKE '97%') and (Y.CODRE LIKE '1728.01.1.1%') ", false},
    {47, "10.3", " AND A.CODRE LIKE '-1' ", Deducao::Propria,
     " AND (Z.CODRE_REF LIKE '95%' OR Z.CODRE_REF LIKE '97%') and (Y.CODRE LIKE '1718.06.1.1%') ", false},
    {48, "10.4", " AND A.CODRE LIKE '-1' ", Deducao::Propria,
     " AND (Z.CODRE_REF LIKE '95%' OR Z.CODRE_REF LIKE '97%') and (Y.CODRE LIKE '1728.01.3.1%') ", false},
    {49, "10.5", " AND A.CODRE LIKE '-1' ", Deducao::Propria,
     " AND (Z.CODRE_REF LIKE '95%' OR Z.CODRE_REF LIKE '97%') and (Y.CODRE LIKE '1718.01.5.1%') ", false},
    {50, "10.6", " AND A.CODRE LIKE '-1' ", Deducao::Propria,
     " AND (Z.CODRE_REF LIKE '95%' OR Z.CODRE_REF LIKE '97%') and (Y.CODRE LIKE '1728.01.2.1%') ", false},
    {52, "11.1", " AND A.CODRE LIKE '1758.01.1.1%' ", Deducao::NoCartaoDeduzido, nullptr, false},
    {53, "11.2", " AND A.CODRE LIKE '1718.09%' ", Deducao::NoCartaoDeduzido, nullptr, false},
    {54, "11.3", " AND A.CODRE LIKE '1321.00.1.1%' AND (A.FONTE_STN LIKE '1.112%' OR A.FONTE_STN LIKE '1.113%' OR A.FONTE_STN LIKE '1.114%' OR A.FONTE_STN LIKE '1.115%' OR A.FONTE_STN LIKE '1.116%' OR A.FONTE_STN LIKE '1.117%') ", Deducao::NoCartaoDeduzido, nullptr, false},
};

// ID, CODIGO, expenditure condition (over DESPESA_NIVEL joined to DESDIS A).
constexpr Despesa tabelaDespesas[] = {
    {61, "13.1", " (A.CFPRO LIKE '12.365%' OR A.CFPRO LIKE '12.367%' OR A.CFPRO LIKE '12.368%' OR A.CFPRO LIKE '12.122%')  AND A.TIPO_KORV IN ('CR', 'PE')  AND (A.FONTE_STN LIKE '1.112%' OR A.FONTE_STN LIKE '1.114%' OR A.FONTE_STN LIKE '1.116.0060' OR A.FONTE_STN LIKE '1.117.0060') "},
    {62, "13.2", " ((A.CFPRO LIKE '12.361%' OR A.CFPRO LIKE '12.366%') OR ((A.CFPRO LIKE '12.367%' OR A.CFPRO LIKE '12.368%' OR A.CFPRO LIKE '12.122%') AND (A.TIPO_KORV = 'EF')))  AND (A.FONTE_STN LIKE '1.112%' OR A.FONTE_STN LIKE '1.114%' OR A.FONTE_STN LIKE '1.116.0060' OR A.FONTE_STN LIKE '1.117.0060') "},
    {64, "14.1", " (A.CFPRO LIKE '12.365%' OR A.CFPRO LIKE '12.367%' OR A.CFPRO LIKE '12.368%' OR A.CFPRO LIKE '12.122%')  AND A.TIPO_KORV IN ('CR', 'PE')  AND (A.FONTE_STN LIKE '1.113%' OR A.FONTE_STN LIKE '1.115%' OR A.FONTE_STN LIKE '1.116.0040' OR A.FONTE_STN LIKE '1.117.0040') "},
    {65, "14.2", " ((A.CFPRO LIKE '12.361%' OR A.CFPRO LIKE '12.366%') OR ((A.CFPRO LIKE '12.367%' OR A.CFPRO LIKE '12.368%' OR A.CFPRO LIKE '12.122%') AND (A.TIPO_KORV = 'EF')) )  AND (A.FONTE_STN LIKE '1.113%' OR A.FONTE_STN LIKE '1.115%' OR A.FONTE_STN LIKE '1.116.0040' OR A.FONTE_STN LIKE '1.117.0040') "},
    {74, "17.1.1", " (A.CFPRO LIKE '12.365%' OR A.CFPRO LIKE '12.367%' OR A.CFPRO LIKE '12.368%' OR A.CFPRO LIKE '12.122%')  AND A.TIPO_KORV = 'CR'  AND (A.FONTE_STN LIKE '1.112%' OR A.FONTE_STN LIKE '1.113%' OR A.FONTE_STN LIKE '1.114%' OR A.FONTE_STN LIKE '1.115%' OR A.FONTE_STN LIKE '1.116%' OR A.FONTE_STN LIKE '1.117%') "},
    {75, "17.1.2", " (A.CFPRO LIKE '12.365%' OR A.CFPRO LIKE '12.367%' OR A.CFPRO LIKE '12.368%' OR A.CFPRO LIKE '12.122%')  AND A.TIPO_KORV = 'CR'  AND (A.FONTE_STN LIKE '1.111%' OR ((A.FONTE_STN LIKE '1.001%') AND (A.TIPO_MSC = 'ED'))) "},
    {77, "17.2.1", " (A.CFPRO LIKE '12.365%' OR A.CFPRO LIKE '12.367%' OR A.CFPRO LIKE '12.368%' OR A.CFPRO LIKE '12.122%')  AND A.TIPO_KORV = 'PE'  AND (A.FONTE_STN LIKE '1.112%' OR A.FONTE_STN LIKE '1.113%' OR A.FONTE_STN LIKE '1.114%' OR A.FONTE_STN LIKE '1.115%' OR A.FONTE_STN LIKE '1.116%' OR A.FONTE_STN LIKE '1.117%') "},
    {78, "17.2.2", " (A.CFPRO LIKE '12.365%' OR A.CFPRO LIKE '12.367%' OR A.CFPRO LIKE '12.368%' OR A.CFPRO LIKE '12.122%')  AND A.TIPO_KORV = 'PE'  AND (A.FONTE_STN LIKE '1.111%' OR ((A.FONTE_STN LIKE '1.001%') AND (A.TIPO_MSC = 'ED'))) "},
    {80, "18.1", " ((A.CFPRO LIKE '12.361%' OR A.CFPRO LIKE '12.366%') OR ((A.CFPRO LIKE '12.367%' OR A.CFPRO LIKE '12.368%' OR A.CFPRO LIKE '12.122%') AND (A.TIPO_KORV = 'EF')))  AND (A.FONTE_STN LIKE '1.112%' OR A.FONTE_STN LIKE '1.113%' OR A.FONTE_STN LIKE '1.114%' OR A.FONTE_STN LIKE '1.115%' OR A.FONTE_STN LIKE '1.116%' OR A.FONTE_STN LIKE '1.117%') "},
    {81, "18.2", " ((A.CFPRO LIKE '12.361%' OR A.CFPRO LIKE '12.366%') OR ((A.CFPRO LIKE '12.367%' OR A.CFPRO LIKE '12.368%' OR A.CFPRO LIKE '12.122%') AND (A.TIPO_KORV = 'EF')) )  AND ((A.FONTE_STN LIKE '1.111%') OR (A.FONTE_STN LIKE '_.001%' AND A.TIPO_MSC = 'ED')) "},
    {83, "19", " A.CFPRO LIKE '12.362%' and a.FONTE_STN LIKE '_.001%' AND COALESCE(A.TIPO_MSC, 'N') = 'N' "},
    {84, "20", " A.CFPRO LIKE '12.364%' and a.FONTE_STN LIKE '_.001%' AND COALESCE(A.TIPO_MSC, 'N') = 'N' "},
    {85, "21", " A.CFPRO LIKE '12.363%' and a.FONTE_STN LIKE '_.001%' AND COALESCE(A.TIPO_MSC, 'N') = 'N' "},
    {86, "22", " A.CFPRO LIKE '12%'  AND (A.FONTE_STN LIKE '_.001%' AND COALESCE(A.TIPO_MSC, 'N') = 'N')  AND A.CFPRO NOT LIKE '12.362%'  AND A.CFPRO NOT LIKE '12.363%'  AND A.CFPRO NOT LIKE '12.364%' "},
    {91, "25", " (A.FONTE_STN LIKE '1.114%' OR A.FONTE_STN LIKE '1.115%' OR A.FONTE_STN LIKE '1.117%') "},
    {97, "26", " A.FONTE_STN LIKE '1.150%' "},
    {98, "27", " A.FONTE_STN LIKE '1.120%' "},
    {99, "28", " A.FONTE_STN LIKE '1.130%' "},
    {100, "29", " (A.FONTE_STN LIKE '1.121%' OR A.FONTE_STN LIKE '1.122%'  OR A.FONTE_STN LIKE '1.123%'  OR A.FONTE_STN LIKE '1.124%' OR A.FONTE_STN LIKE '1.125%' OR A.FONTE_STN LIKE '1.140%' OR A.FONTE_STN LIKE '1.190%') "},
};

// Restates a revenue condition for the deducted card by changing the alias and nothing else, so "
// AND A.CODRE LIKE '1113.03.%' " becomes " AND Y.CODRE LIKE '1113.03.%' ". Card and deduction are
// thus picked by the same codes and cannot drift apart.
QString noCartaoDeduzido(const QString &condicao)
{
    // The word boundary keeps a longer name that ends in A from being changed, and the escaped dot
    // requires a real one. The match is case-sensitive. Being static, the pattern is built once
    // for all rows.
    static const QRegularExpression aliasReceita(QStringLiteral("\\bA\\."));
    // replace() edits in place, so it works on a copy; the caller still needs the text with A for
    // the revenue condition itself.
    return QString(condicao).replace(aliasReceita, QStringLiteral("Y."));
}

} // namespace

QString clausulaDeducao()
{
    // The spaces at both ends matter, because the text is joined directly to what stands before
    // and after it.
    return QStringLiteral(" AND Z.CODRE_REF LIKE '9%' AND Z.CODRE_REF NOT LIKE '999%' AND Z.CODRE_REF NOT LIKE '95%' "
                          "AND Z.CODRE_REF NOT LIKE '97%' ");
}

// Builds the revenue list in table order. Later calls return the same vector, so references and
// pointers to its entries remain valid until the program ends.
const std::vector<CondicaoReceita> &receitas()
{
    // The lambda runs once, when control first passes here, and the language makes that
    // initialization safe when several threads arrive together.
    static const std::vector<CondicaoReceita> lista = [] {
        std::vector<CondicaoReceita> v;
        for (const Receita &r : tabelaReceitas) {
            // Kept in a variable because it serves twice: as the entry's own condition and as the
            // source of the rewritten one.
            const QString receita = QString::fromLatin1(r.receita);
            QString deducao;
            // There is no default branch: a new form of deduction needs its own case, otherwise
            // deducao stays empty and the entry carries no deduction condition.
            switch (r.formaDeducao) {
            case Deducao::NoCartaoDeduzido:
                deducao = clausulaDeducao() + noCartaoDeduzido(receita);
                break;
            case Deducao::Geral:
                deducao = clausulaDeducao() + QString::fromLatin1(r.deducao);
                break;
            case Deducao::Propria:
                // The general clause must stay out here: it refuses references starting with 95 or
                // 97, and these rows demand one of the two, so both together would match nothing.
                deducao = QString::fromLatin1(r.deducao);
                break;
            }
            v.push_back(CondicaoReceita{r.id, QString::fromLatin1(r.codigo), receita, deducao, r.vinculadaIntegral});
        }
        return v;
    }();
    return lista;
}

// Works like receitas(), with one list built once and kept, but copies each fragment as it stands.
const std::vector<CondicaoDespesa> &despesas()
{
    static const std::vector<CondicaoDespesa> lista = [] {
        std::vector<CondicaoDespesa> v;
        // Table order is kept, so callers that walk the list meet the lines by rising id.
        for (const Despesa &d : tabelaDespesas)
            v.push_back(CondicaoDespesa{d.id, QString::fromLatin1(d.codigo), QString::fromLatin1(d.despesa)});
        return v;
    }();
    return lista;
}

// Finds a revenue line by its exact code. A heading number is not enough: "1.1" gives nullptr,
// because the table has only "1.1.1" and "1.1.2".
const CondicaoReceita *receita(const QString &codigo)
{
    // A linear scan that stops at the first match; the codes in the table are unique, so the order
    // does not affect the result.
    for (const CondicaoReceita &r : receitas())
        if (r.codigo == codigo)
            return &r;
    return nullptr;
}

const CondicaoDespesa *despesa(int id)
{
    for (const CondicaoDespesa &d : despesas())
        if (d.id == id)
            return &d;
    // Revenue ids and the numbers in the gaps end up here, so the result has to be tested before
    // use.
    return nullptr;
}

} // namespace Condicoes2019e2020
