#include "statements/main_statement/Codigos2023.h"

#include "statements/main_statement/Codigos2022.h"

#include <QString>
#include <vector>

namespace Codigos2023 {

namespace {

using CondicoesCodigos::Deducao;
constexpr Deducao ORD = Deducao::Ordinaria;
constexpr Deducao ORD999 = Deducao::Ordinaria999;

// The financial income of the FUNDEB accounts.
constexpr const char *RENDIMENTOS = "1321.01%;1321.02%;1321.03%;1321.05%;1329.99%;";

// The revenue lines that keep the 2022 codes under the same number.
constexpr const char *kReceitasDe2022[] = {
    "1.1", "1.2", "1.3", "1.4", "2.1.1", "2.1.2", "2.2", "2.3", "2.4", "2.5", "2.6", "2.7",
    "4.1", "4.2", "4.3", "4.4", "4.5", "5.2.1", "5.3.1",
};

// The lines numbered one up: the 2023 number and the 2022 line whose
// codes it takes.
struct Renumerada
{
    const char *codigo;
    const char *de2022;
};
constexpr Renumerada kReceitasRenumeradas[] = {
    {"27.1", "26.1"}, {"27.2", "26.2"}, {"27.3", "26.3"}, {"27.4", "26.4"},
    {"27.5", "26.5"}, {"28", "27"},     {"29", "28"},     {"30", "29"},
};

// code, CODRE, CODRE left out of the first mask, FONTE_STN, deductions,
// the deducted card's CODRE and FONTE_STN, characters 3 to 5 of FONTE_STN,
// CODRE or FONTE_STN as one condition.
constexpr CodigoReceita kReceitasProprias[] = {
    {"5.1.1", "1751.50%;",  "", "_.540%;", ORD,    "", "", "", false},
    {"5.1.2", RENDIMENTOS,  "", "_.540%;", ORD,    "", "", "", false},
    {"5.1.3", "1922.51%;",  "", "_.540%;", ORD,    "", "", "", false},
    {"5.2.2", RENDIMENTOS,  "", "_.541%;", ORD999, RENDIMENTOS, "_.541;", "", false},
    {"5.2.3", "1922.51%;",  "", "_.541%;", ORD,    "", "", "", false},
    {"5.3.2", RENDIMENTOS,  "", "_.542;",  ORD999, "", "", "", false},
    {"5.3.3", "1922.51%;",  "", "_.542%;", ORD,    "", "", "", false},
    {"5.4.1", "1715.52%;",  "", "_.543;",  ORD999, "", "", "", false},
    {"5.4.2", RENDIMENTOS,  "", "_.543;",  ORD999, "", "", "", false},
    {"5.4.3", "1922.51%;",  "", "_.543%;", ORD,    "", "", "", false},
    {"31",    "1729.52%;",  "", "_.576;_.599;", ORD999, "", "", "", true},
};

constexpr const char *kDespesasDe2022[] = {
    "7.1.1", "7.1.2", "7.2", "8.1.1", "8.1.2", "8.2", "10", "11", "12", "13",
};

constexpr Renumerada kDespesasRenumeradas[] = {
    {"15", "14"},     {"16", "15"},     {"20.1", "19.1"}, {"20.2", "19.2"}, {"21", "20"},
    {"33.1", "32.1"}, {"33.2", "32.2"}, {"34", "33"},     {"35", "34"},     {"36", "35"}, {"37", "36"},
};

// The VAAR complement: the functions of line 10.
constexpr CodigoDespesa kDespesasProprias[] = {
    {"14", "12.361%;12.365%;12.366%;12.367%;12.368%;12.122%;", "", "", "", "_.543;", "", "", "", "", "", "", ""},
};

// The era's list: the kept lines, the renumbered ones, then its own.
template <typename Codigo>
std::vector<Codigo> monta(std::span<const char *const> mantidas, std::span<const Renumerada> renumeradas,
                          std::span<const Codigo> proprias, std::span<const Codigo> de2022)
{
    auto busca = [de2022](const char *codigo) { return CondicoesCodigos::procura(de2022, QString::fromUtf8(codigo)); };
    std::vector<Codigo> lista;
    for (const char *c : mantidas)
        lista.push_back(*busca(c));
    for (const Renumerada &r : renumeradas) {
        Codigo c = *busca(r.de2022);
        c.codigo = r.codigo;
        lista.push_back(c);
    }
    lista.insert(lista.end(), proprias.begin(), proprias.end());
    return lista;
}

const std::vector<CodigoReceita> &listaReceitas()
{
    static const std::vector<CodigoReceita> lista =
        monta<CodigoReceita>(kReceitasDe2022, kReceitasRenumeradas, kReceitasProprias, Codigos2022::receitas());
    return lista;
}

const std::vector<CodigoDespesa> &listaDespesas()
{
    static const std::vector<CodigoDespesa> lista =
        monta<CodigoDespesa>(kDespesasDe2022, kDespesasRenumeradas, kDespesasProprias, Codigos2022::despesas());
    return lista;
}

} // namespace

std::span<const CodigoReceita> receitas()
{
    return listaReceitas();
}

std::span<const CodigoDespesa> despesas()
{
    return listaDespesas();
}

} // namespace Codigos2023
