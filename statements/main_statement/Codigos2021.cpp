/*
 * Holds the 2021 selection codes as two constant tables, one for revenue lines and one for expense
 * lines, and hands them out whole as spans or one row at a time. The single-row lookups pass the
 * span of their own table to CondicoesCodigos::procura, so both ways of reading see the same rows.
 * The tables are constexpr, so nothing has to be prepared first and calls may come in any order.
 * Code and source lists end every item with ";", and the expense rows share theirs through named
 * constants, so one edit there reaches several lines.
 */
#include "statements/main_statement/Codigos2021.h"

#include <QString>

namespace Codigos2021 {

namespace {

constexpr Deducao ORD = Deducao::Ordinaria;
constexpr Deducao ORD999 = Deducao::Ordinaria999;
constexpr Deducao RET = Deducao::Retencao;
constexpr Deducao FONTE = Deducao::SoFonte;

// code, CODRE, CODRE left out of the first mask, FONTE_STN, deductions,
// the deducted card's CODRE. Line 28 (royalties) reads the source of the
// form "d.140" as the other sources of this year are written.
constexpr CodigoReceita kReceitas[] = {
    {"1.1",   "1118.01.1%;",                  "", "", ORD,    ""},
    {"1.2",   "1118.01.4.%;",                 "", "", ORD,    ""},
    {"1.3",   "1118.02.3%;1118.02.4%;",       "", "", ORD,    ""},
    {"1.4",   "1113.03.%;",                   "", "", ORD999, ""},
    {"2.1.1", "1718.01.2.1%;",                "", "", ORD999, ""},
    {"2.1.2", "1718.01.3.1%;1718.01.4.1%;",   "", "", ORD,    ""},
    {"2.2",   "1728.01.1.1%;",                "", "", ORD999, ""},
    {"2.3",   "1728.01.3.1%;",                "", "", ORD999, ""},
    {"2.4",   "1718.01.5.1%;",                "", "", ORD999, ""},
    {"2.5",   "1728.01.2.1%;",                "", "", ORD999, ""},
    {"2.6",   "1718.01.8.1%;",                "", "", ORD999, ""},
    {"2.7",   "-1;",                          "", "", ORD999, ""},
    {"4.1",   "-1;",                          "", "", RET,    "1718.01.2.1%;"},
    {"4.2",   "-1;",                          "", "", RET,    "1728.01.1.1%;"},
    {"4.3",   "-1;",                          "", "", RET,    "1728.01.3.1%;"},
    {"4.4",   "-1;",                          "", "", RET,    "1718.01.5.1%;"},
    {"4.5",   "-1;",                          "", "", RET,    "1728.01.2.1%;"},
    {"5.1.1", "1758.01.1.1%;",                "", "", ORD,    ""},
    {"5.1.2", "1321%;",                       "", "1.112%;1.113%;1.116%;1.151%;", ORD, ""},
    {"5.2.1", "1718.09.1.1%;",                "", "1.114%;1.115%;1.117%;", ORD, ""},
    {"5.2.2", "1321%;",                       "", "1.114%;1.115%;1.117%;", ORD, ""},
    {"5.3.1", "1718.09.1.1%;",                "", "1.118%;1.119%;1.129%;", ORD, ""},
    {"5.3.2", "1321%;",                       "", "1.118%;1.119%;1.129%;", ORD, ""},
    {"26.1",  "1718.05.1.1%;2418.05.%;1321%;", "", "1.120%;", ORD, ""},
    {"26.2",  "1718.05.2.1%;2418.05.%;1321%;", "", "1.121%;", ORD, ""},
    {"26.3",  "1718.05.3.1%;2418.05.%;1321%;", "", "1.122%;", ORD, ""},
    {"26.4",  "1718.05.4.1%;2418.05.%;1321%;", "", "1.123%;", ORD, ""},
    {"26.5",  "1718.05.%;1718.05.2.1%;1718.05.3.1%;1718.05.4.1%;2418.05.%;1321%;", "1718.05.1.1%;", "1.124%;", ORD, ""},
    {"27",    "1718.10.2.1%;1728.10.2.1%;1738.10.2.1%;2418.10.2.1%;2428.10.2.1%;2438.10.2.1%;1321%;", "", "1.125%;", ORD, ""},
    {"28",    "",                             "", "_.140%;", FONTE, ""},
    {"29",    "2118.01.1.1%;2128.01.1.1%;1321%;", "", "1.130%;", ORD, ""},
    {"30",    "",                             "", "1.190%;1.150%;", FONTE, ""},
};

// The functions and sources the expense lines share.
constexpr const char *INFANTIL = "12.365%;12.367%;12.368%;12.122%;";
// These functions count for the line whatever their level, unlike those in FUNDAMENTAL_EF.
constexpr const char *FUNDAMENTAL = "12.361%;12.366%;";
// INFANTIL holds these three functions too, so the level has to decide: 12.367 with EF belongs to
// 7.2, with CR to 7.1.1 and with PE to 7.1.2.
constexpr const char *FUNDAMENTAL_EF = "12.367%;12.368%;12.122%;";
// Sources 1.116 and 1.117 are split by suffix: 1.116.0060 counts here and 1.116.0040 in
// FUNDEB_OUTRAS. Widening either to 1.116% would put the same expense in both groups.
constexpr const char *FUNDEB_70 = "1.112%;1.114%;1.116.0060;1.117.0060;";
// Repeats FUNDEB_70 in full and adds 1.118% and 1.129.0060, so a change to that list must be made
// here as well.
constexpr const char *FUNDEB_70_VAAT = "1.112%;1.114%;1.116.0060;1.117.0060;1.118%;1.129.0060;";
// Shares no source with FUNDEB_70_VAAT, which keeps 7.2 and 8.2 from counting one expense twice.
constexpr const char *FUNDEB_OUTRAS = "1.113%;1.115%;1.116.0040;1.117.0040;1.119%;1.129.0040;";
constexpr const char *FUNCOES_FUNDEB = "12.361%;12.365%;12.366%;12.367%;12.168%;12.122%;";
constexpr const char *VAAT = "1.118%;1.119%;1.129%;";
// The leading "_" leaves the first digit open, while the FUNDEB lists fix it at 1.
constexpr const char *IMPOSTOS = "_.111%;";
constexpr const char *ADICIONAIS_INFANTIL = "12.365%;12.367%;12.368%;12.122%;12.306%;";
constexpr const char *ADICIONAIS_EF = "12.367%;12.368%;12.122%;12.306%;";
constexpr const char *ADICIONAIS = "_.120%;_.121%;_.122%;_.123%;_.124%;_.125%;_.130%;_.140%;_.150%;_.190%;";
// Counts only with the level of the row (EM, ES or EP); without it the same 12.122 expense would
// fall in 34, 35 and 36 alike.
constexpr const char *OUTROS_NIVEIS = "12.122%;12.306%;";

// code, functions, functions with their level, that level, the line's
// level, sources, sources with their TIPO_MSC, that TIPO_MSC, category.
constexpr CodigoDespesa kDespesas[] = {
    {"7.1.1", INFANTIL,    "",             "",   "CR", FUNDEB_70,      "",       "",   ""},
    {"7.1.2", INFANTIL,    "",             "",   "PE", FUNDEB_70,      "",       "",   ""},
    {"7.2",   FUNDAMENTAL, FUNDAMENTAL_EF, "EF", "",   FUNDEB_70_VAAT, "",       "",   ""},
    {"8.1.1", INFANTIL,    "",             "",   "CR", FUNDEB_OUTRAS,  "",       "",   ""},
    {"8.1.2", INFANTIL,    "",             "",   "PE", FUNDEB_OUTRAS,  "",       "",   ""},
    {"8.2",   FUNDAMENTAL, FUNDAMENTAL_EF, "EF", "",   FUNDEB_OUTRAS,  "",       "",   ""},
    {"10",    "12.361%;12.365%;12.366%;12.367%;12.122%;", "", "", "", FUNDEB_70_VAAT, "", "", ""},
    {"11",    FUNCOES_FUNDEB, "",            "",   "",   "1.112%;1.113%;1.116%;", "", "", ""},
    {"12",    FUNCOES_FUNDEB, "",            "",   "",   "1.114%;1.115%;1.117%;", "", "", ""},
    {"13",    FUNCOES_FUNDEB, "",            "",   "",   VAAT,           "",       "",   ""},
    {"14",    INFANTIL,    "",             "",   "CR", VAAT,           "",       "",   ""},
    {"15",    "12.361%;12.365%;12.366%;12.367%;12.368%;12.122%;", "", "", "", VAAT, "", "", "4%"},
    {"19.1",  INFANTIL,    "",             "",   "CR", IMPOSTOS,       "_.001%;", "ED", ""},
    {"19.2",  INFANTIL,    "",             "",   "PE", IMPOSTOS,       "_.001%;", "ED", ""},
    {"20",    FUNDAMENTAL, FUNDAMENTAL_EF, "EF", "",   IMPOSTOS,       "_.001%;", "ED", ""},
    {"32.1",  ADICIONAIS_INFANTIL, "",     "",   "CR", ADICIONAIS,     "_.001%;", "N",  ""},
    {"32.2",  ADICIONAIS_INFANTIL, "",     "",   "PE", ADICIONAIS,     "_.001%;", "N",  ""},
    {"33",    FUNDAMENTAL, ADICIONAIS_EF,  "EF", "",   ADICIONAIS,     "_.001%;", "N",  ""},
    {"34",    "12.362%;",  OUTROS_NIVEIS,  "EM", "",   "",             "",       "",   ""},
    {"35",    "12.364%;",  OUTROS_NIVEIS,  "ES", "",   "",             "",       "",   ""},
    {"36",    "12.363%;",  OUTROS_NIVEIS,  "EP", "",   "",             "",       "",   ""},
};

} // namespace

std::span<const CodigoReceita> receitas()
{
    // The span views a table with static storage, so it stays valid for the whole run.
    return kReceitas;
}

const CodigoReceita *receita(const QString &codigo)
{
    // No code appears twice in kReceitas, so one row is the full answer for a line; extend that
    // row rather than adding a second with the same number.
    return CondicoesCodigos::procura(receitas(), codigo);
}

std::span<const CodigoDespesa> despesas()
{
    return kDespesas;
}

const CodigoDespesa *despesa(const QString &codigo)
{
    // The two tables have no line number in common, so a revenue number such as 26.1 has no row
    // here.
    return CondicoesCodigos::procura(despesas(), codigo);
}

} // namespace Codigos2021
