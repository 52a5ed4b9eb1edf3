/*
 * Keeps the 2022 selection codes in two constant tables and returns each as a span, leaving the
 * search for one line to the caller. Codigos2023 builds its own lists from these spans: it finds
 * rows by codigo, copies them and gives some a new number, so an edit here can change 2023 too.
 * For example, 26.1 here becomes 27.1 there. It dereferences each search result without a test, so
 * the lines it names must keep their numbers in these tables.
 */
#include "statements/main_statement/Codigos2022.h"

#include <QString>

namespace Codigos2022 {

namespace {

using CondicoesCodigos::Deducao;
constexpr Deducao ORD = Deducao::Ordinaria;
constexpr Deducao ORD999 = Deducao::Ordinaria999;
constexpr Deducao RET = Deducao::Retencao;

// code, CODRE, CODRE left out of the first mask, FONTE_STN, deductions,
// the deducted card's CODRE and FONTE_STN, characters 3 to 5 of FONTE_STN.
constexpr CodigoReceita kReceitas[] = {
    {"1.1",   "1112.50.%;",                   "", "", ORD,    "", "", ""},
    {"1.2",   "1112.53.%;",                   "", "", ORD,    "", "", ""},
    {"1.3",   "1114.51.1%;1114.51.2%;",       "", "", ORD,    "", "", ""},
    {"1.4",   "1113.03.%;",                   "", "", ORD999, "", "", ""},
    {"2.1.1", "1711.51.1%;",                  "", "", ORD999, "", "", ""},
    {"2.1.2", "1711.51.2%;1711.51.3%;",       "", "", ORD,    "", "", ""},
    {"2.2",   "1721.50%;",                    "", "", ORD999, "", "", ""},
    {"2.3",   "1721.52%;",                    "", "", ORD999, "", "", ""},
    {"2.4",   "1711.52%;",                    "", "", ORD999, "", "", ""},
    {"2.5",   "1721.51.%;",                   "", "", ORD999, "", "", ""},
    {"2.6",   "1711.55%;",                    "", "", ORD999, "", "", ""},
    {"2.7",   "-1;",                          "", "", ORD999, "", "", ""},
    {"4.1",   "-1;",                          "", "", RET,    "1711.51.1%;", "", ""},
    {"4.2",   "-1;",                          "", "", RET,    "1721.50%;", "", ""},
    {"4.3",   "-1;",                          "", "", RET,    "1721.52%;", "", ""},
    {"4.4",   "-1;",                          "", "", RET,    "1711.52%;", "", ""},
    {"4.5",   "-1;",                          "", "", RET,    "1721.51%;", "", ""},
    {"5.1.1", "1751.50%;",                    "", "", ORD,    "", "", ""},
    {"5.1.2", "1321%;",                       "", "_.540%;", ORD, "", "", ""},
    {"5.2.1", "1715.51%;",                    "", "_.541%;", ORD999, "1715.51%;", "_.541;", ""},
    {"5.2.2", "1321%;",                       "", "_.541%;", ORD999, "1321%;", "_.541;", ""},
    {"5.3.1", "1715.50%;",                    "", "_.542;", ORD999, "", "", ""},
    {"5.3.2", "1321%;",                       "", "_.542;", ORD999, "", "", ""},
    {"26.1",  "1714.50%;2412%;1321%;",        "", "_.550;", ORD999, "", "", ""},
    {"26.2",  "1714.51%;2412%;1321%;",        "", "_.551;", ORD999, "", "", ""},
    {"26.3",  "1714.52%;2412%;1321%;",        "", "_.552;", ORD999, "", "", ""},
    {"26.4",  "1714.53%;2412%;1321%;",        "", "_.553;", ORD999, "", "", ""},
    {"26.5",  "1714%;2412%;1321%;", "1714.50%;1714.51%;1714.52%;1714.53%;", "_.569;", ORD999, "", "", ""},
    {"27",    "1717.51%;1724.51%;1732.51%;2414.51%;2422.51%;2432.51%;1321%;", "", "", ORD999, "", "", "570;571;572;"},
    {"28",    "",                             "", "_.573;", ORD999, "", "", ""},
    {"29",    "2112.50%;2122.50%;1321%;",     "", "_.574;", ORD999, "", "", ""},
    {"30",    "",                             "", "_.190%;_.599;", ORD999, "", "", ""},
};

// The functions and sources the expense lines share.
constexpr const char *INFANTIL = "12.365%;12.367%;12.368%;12.122%;";
constexpr const char *FUNDAMENTAL = "12.361%;12.366%;";
// Shared with INFANTIL, hence tied to level EF in the rows that use it; otherwise a 12.365-side
// expense booked under 12.122 would also enter the lines of 12.361.
constexpr const char *FUNDAMENTAL_EF = "12.367%;12.368%;12.122%;";
constexpr const char *FUNCOES_FUNDEB = "12.361%;12.365%;12.366%;12.367%;12.368%;12.122%;";
constexpr const char *FUNDEB = "_.540;_.541;_.542;";
// INFANTIL plus 12.306, so an expense of that function can enter 32.1 or 32.2 but not 19.1 or
// 19.2.
constexpr const char *ADICIONAIS_INFANTIL = "12.365%;12.367%;12.368%;12.122%;12.306%;";
// As in the list above, 12.306 is the addition, and here it counts only with level EF.
constexpr const char *ADICIONAIS_EF = "12.367%;12.368%;12.122%;12.306%;";
constexpr const char *ADICIONAIS = "_.550;_.551;_.552;_.553;_.569;_.570;_.571;_.572;_.574;_.573;_.599;";
constexpr const char *OUTROS_NIVEIS = "12.122%;12.306%;";

// code, functions, functions with their level, that level, the line's
// levels, sources (with COMPFR_STN = compfr), sources with their TIPO_MSC,
// that TIPO_MSC, CATEC_STN, compfr, sources with COALESCE(COMPFR_STN, '-1')
// = that value, the value, CATEGORIA.
constexpr CodigoDespesa kDespesas[] = {
    {"7.1.1", INFANTIL,       "",             "",   "CR",     FUNDEB,  "", "", "", "1070", "", "", ""},
    {"7.1.2", INFANTIL,       "",             "",   "PE",     FUNDEB,  "", "", "", "1070", "", "", ""},
    {"7.2",   FUNDAMENTAL,    FUNDAMENTAL_EF, "EF", "",       FUNDEB,  "", "", "", "1070", "", "", ""},
    {"8.1.1", INFANTIL,       "",             "",   "CR",     FUNDEB,  "", "", "", "0",    "", "", ""},
    {"8.1.2", INFANTIL,       "",             "",   "PE",     FUNDEB,  "", "", "", "0",    "", "", ""},
    {"8.2",   FUNDAMENTAL,    FUNDAMENTAL_EF, "EF", "",       FUNDEB,  "", "", "", "0",    "", "", ""},
    {"10",    FUNCOES_FUNDEB, "",             "",   "",       FUNDEB,  "", "", "", "1070", "", "", ""},
    {"11",    FUNCOES_FUNDEB, "",             "",   "",       "_.540;", "", "", "", "",    "", "", ""},
    {"12",    FUNCOES_FUNDEB, "",             "",   "",       "_.541;", "", "", "", "",    "", "", ""},
    {"13",    FUNCOES_FUNDEB, "",             "",   "",       "_.542;", "", "", "", "",    "", "", ""},
    {"14",    FUNCOES_FUNDEB, "",             "",   "CR;PE;", "_.542;", "", "", "", "",    "", "", ""},
    {"15",    FUNCOES_FUNDEB, "",             "",   "",       "_.542;", "", "", "", "",    "", "", "4"},
    {"19.1",  INFANTIL,       "",             "",   "CR",     "_.500;", "", "", "", "1001", "", "", ""},
    {"19.2",  INFANTIL,       "",             "",   "PE",     "_.500;", "", "", "", "1001", "", "", ""},
    {"20",    FUNDAMENTAL,    FUNDAMENTAL_EF, "EF", "",       "_.500;", "", "", "", "1001", "", "", ""},
    {"32.1",  ADICIONAIS_INFANTIL, "",        "",   "CR",     ADICIONAIS, "", "", "", "",  "_.500;", "0", ""},
    {"32.2",  ADICIONAIS_INFANTIL, "",        "",   "PE",     ADICIONAIS, "", "", "", "",  "_.500;", "0", ""},
    {"33",    FUNDAMENTAL,    ADICIONAIS_EF,  "EF", "",       ADICIONAIS, "", "", "", "",  "_.500;", "0", ""},
    {"34",    "12.362%;",     OUTROS_NIVEIS,  "EM", "",       "",      "", "", "", "",     "", "", ""},
    {"35",    "12.364%;",     OUTROS_NIVEIS,  "ES", "",       "",      "", "", "", "",     "", "", ""},
    {"36",    "12.363%;",     OUTROS_NIVEIS,  "EP", "",       "",      "", "", "", "",     "", "", ""},
};

} // namespace

std::span<const CodigoReceita> receitas()
{
    // The span takes its length from the array, so a new row needs no count to be updated.
    return kReceitas;
}

std::span<const CodigoDespesa> despesas()
{
    // Codigos2023 draws on every one of these rows, by number and not by position; they can be
    // reordered without affecting its list, but not renumbered or removed.
    return kDespesas;
}

} // namespace Codigos2022
