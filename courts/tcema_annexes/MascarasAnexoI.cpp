#include "courts/tcema_annexes/MascarasAnexoI.h"

#include "statements/pattern/RegrasEducacao.h"

#include <stdexcept>

namespace MascarasAnexoI {

namespace {

using L = QStringList;

// Before the 2018 chart.
const Tabela antes2018 = {{
    /* 01 */ {L{"1113.05%"}, {}, {}, {}},
    /* 02 */ {L{"1112.04%"}, {}, {}, {}},
    /* 03 */ {L{"1112.02%"}, {}, {}, {}},
    /* 04 */ {L{"1112.08%"}, {}, {}, {}},
    /* 05 */ {L{"1931.11%", "1931.12%", "1931.13%"}, {}, {}, {}},
    /* 06 */ {L{"1722.01.02%"}, {}, {}, {}},
    /* 07 */ {L{"1112.07%"}, {}, {}, {}},
    /* 08 */ {},
    /* 09 */ {L{"1721.01.05%"}, {}, {}, {}},
    /* 10 */ {L{"1721.01.02%", "1721.01.03%", "1721.01.04%"}, {}, {}, {}},
    /* 11 */ {L{"1722.01.12%", "1722.01.03%", "1722.01.04%"}, {}, {}, {}},
    /* 12 */ {L{"1721.36%"}, {}, {}, {}},
    /* 13 */ {L{"1722.01.01%"}, {}, {}, {}},
    /* 14 */ {L{"1724.01%"}, {}, {}, {}},
    /* 15 */ {L{"1724.02%"}, {}, {}, {}},
    /* 16 */ {L{"1325%"}, {}, QStringLiteral("FU"), {}},
    /* 17 */ {L{"1721.01.30%", "1721.35.01%"}, {}, {}, {}},
    /* 18 */ {L{"1721.35%"}, L{"1721.35.01%"}, {}, {}},
    /* 19 */ {L{"1761.02%", "1762.02%", "2471.02%", "2472.02%"}, {}, {}, {}},
}};

// 2018.
const Tabela em2018 = {{
    /* 01 */ {L{"1118.02.3.0%", "1118.02.3.1%", "1118.02.4.0%"}, {}, {}, {}},
    /* 02 */ {L{"1113.__._.1%"}, {}, {}, {}},
    /* 03 */ {L{"1118.01.1%"}, {}, {}, {}},
    /* 04 */ {L{"1118.01.4%"}, {}, {}, {}},
    /* 05 */ {L{"1118.01.1.3%", "1118.01.4.3%", "1118.02.3.3%"}, {}, {}, {}},
    /* 06 */ {L{"1728.01.2.1%"}, {}, {}, {}},
    /* 07 */ {L{"1118.01.3%"}, {}, {}, {}},
    /* 08 */ {},
    /* 09 */ {L{"1718.01.5.1%"}, {}, {}, {}},
    /* 10 */ {L{"1718.01.2.1%", "1718.01.3.1%", "1718.01.4.1%"}, {}, {}, {}},
    /* 11 */ {L{"1722.01.12%", "1728.01.3.1%"}, {}, {}, {}},
    /* 12 */ {L{"1718.06.1.1%"}, {}, {}, {}},
    /* 13 */ {L{"1728.01.1.1%"}, {}, {}, {}},
    /* 14 */ {L{"1758.01.1.1%"}, {}, {}, {}},
    /* 15 */ {L{"1758.01.2.1%"}, {}, {}, {}},
    /* 16 */ {L{"1321.00.1.1%"}, {}, QStringLiteral("FU"), {}},
    /* 17 */ {L{"1721.01.30%", "1718.05.1.1%"}, {}, {}, {}},
    /* 18 */ {L{"1718.05%"}, L{"1718.05.1.1%"}, {}, {}},
    /* 19 */ {L{"1718.10.2.1%", "1728.10.2.1%", "2418.10.2.1%", "2428.10.2.1%"}, {}, {}, {}},
}};

// 2019 to 2021.
const Tabela de2019a2021 = {{
    /* 01 */ {L{"1118.02.3.1%", "1118.02.3.2%", "1118.02.3.5%", "1118.02.3.6%", "1118.02.4.%"}, {}, {}, {}},
    /* 02 */ {L{"1113.__._.1%", "1113.__._.2%", "1113.__._.5%", "1113.__._.6%"}, {}, {}, {}},
    /* 03 */ {L{"1118.01.1.1%", "1118.01.1.2%", "1118.01.1.5%", "1118.01.1.6%"}, {}, {}, {}},
    /* 04 */ {L{"1118.01.4.1%", "1118.01.4.2%", "1118.01.4.5%", "1118.01.4.6%"}, {}, {}, {}},
    /* 05 */ {L{"111_.__._.3%", "111_.__._.4%", "111_.__._.7%", "111_.__._.8%"}, {}, {}, {}},
    /* 06 */ {L{"1728.01.2.1%"}, {}, {}, {}},
    /* 07 */ {L{"1118.01.3%"}, {}, {}, {}},
    /* 08 */ {},
    /* 09 */ {L{"1718.01.5.1%"}, {}, {}, {}},
    /* 10 */ {L{"1718.01.2.1%", "1718.01.3.1%", "1718.01.4.1%"}, {}, {}, {}},
    /* 11 */ {L{"1728.01.3.1%"}, {}, {}, {}},
    /* 12 */ {L{"1718.06.1.1%"}, {}, {}, {}},
    /* 13 */ {L{"1728.01.1.1%"}, {}, {}, {}},
    /* 14 */ {L{"1758.01.1.1%"}, {}, {}, {}},
    /* 15 */ {L{"1718.09.1.1%"}, {}, {}, {}},
    /* 16 */ {L{"1321.%"}, {}, {}, L{"_.112.%", "_.113.%", "_.114.%", "_.115.%", "_.116%", "_.117.%"}},
    /* 17 */ {L{"1718.05.1.1%"}, {}, {}, {}},
    /* 18 */ {L{"1718.05%"}, L{"1718.05.1.1%"}, {}, {}},
    /* 19 */ {L{"1718.10.2.1%", "1728.10.2.1%", "1738.10.2.1%", "2418.10.2.1%", "2428.10.2.1%", "2438.10.2.1%"}, {}, {},
              L{"1.125%"}},
}};

// From 2022.
const Tabela desde2022 = {{
    /* 01 */ {L{"1114.51.1.1%", "1114.51.1.2%", "1114.51.1.5%", "1114.51.1.6%", "1114.51.2%"}, {}, {}, {}},
    /* 02 */ {L{"1113.__._.1%", "1113.__._.2%", "1113.__._.5%", "1113.__._.6%"}, {}, {}, {}},
    /* 03 */ {L{"1112.50.0.1.%", "1112.50.0.2%", "1112.50.0.5%", "1112.50.0.6%"}, {}, {}, {}},
    /* 04 */ {L{"1112.53.0.1%", "1112.53.0.2%", "1112.53.0.5%", "1112.53.0.6%"}, {}, {}, {}},
    /* 05 */ {L{"111_.__._.3%", "111_.__._.4%", "111_.__._.7%", "111_.__._.8%"}, {}, {}, {}},
    /* 06 */ {L{"1721.51.0.1%"}, {}, {}, {}},
    /* 07 */ {L{"1112.52.0%"}, {}, {}, {}},
    /* 08 */ {},
    /* 09 */ {L{"1711.52.0.1%"}, {}, {}, {}},
    /* 10 */ {L{"1711.51.1.1%", "1711.51.2.1%", "1711.51.3.1%"}, {}, {}, {}},
    /* 11 */ {L{"1721.52.0.1%"}, {}, {}, {}},
    /* 12 */ {L{"1719.51.0.1%"}, {}, {}, {}},
    /* 13 */ {L{"1721.50.0.1%"}, {}, {}, {}},
    /* 14 */ {L{"1751.50.0.1%"}, {}, {}, {}},
    /* 15 */ {L{"1715.50.0.1%", "1715.51.0.1%"}, {}, {}, {}},
    /* 16 */ {L{"1321.%"}, {}, {}, L{"_.54%"}},
    /* 17 */ {L{"1714.50.0.1%"}, {}, {}, {}},
    /* 18 */ {L{"1714%"}, L{"1714.50.0.1%"}, {}, {}},
    /* 19 */ {L{"1717.51.0.1%", "1724.51.0.1%", "1732.51.0.1%", "2414.51.0.1%", "2422.51.0.1%", "2432.51.0.1%"}, {}, {},
              L{"1.570%", "1.571%", "1.572%"}},
}};

// The printed texts of one line. They are the same in the four eras; only the filters differ.
struct Linha
{
    int grupo; // index into grupos
    const char *nome;
};

// The report groups its rows by this text and sums per group, so lines of the same group must
// carry the same entry and stay next to each other in linhas.
const char *const grupos[] = {
    "A) IMPOSTOS E TRANSFERÊNCIAS SEM INCIDÊNCIA DO FUNDEB",
    "B) IMPOSTOS E TRANSFEREÊNCIAS C/ INCIDÊNCIA DO FUNDEB",
    "C) CRÉDITOS BANCÁRIOS EM FAVOR DO FUNDEB",
    "D) OUTRAS RECEITAS VINCULADAS A EDUCAÇÃO",
    "E) RECEITA DA EDUCAÇÃO ORIGINÁRIA DE CONVÊNIOS",
};

// Position n - 1 holds line n. By index, group A is 0 to 4, B is 5 to 12, C is 13 to 15, D is 16
// and 17, and E is 18; TdmMAanexo1::resumo relies on these ranges.
const Linha linhas[numeroLinhas] = {
    {0, "A.1 - ISSQN"},
    {0, "A.2 - IRF sobre rendimentos pagos pelo Ente"},
    {0, "A.3 - IPTU"},
    {0, "A.4 - ITBI"},
    {0, "A.5 - Receitas Originárias da Divida Ativas de Impostos"},
    {1, "B.1 - Imposto sobre Propriedade de Veículos Automotores-IPVA"},
    {1, "B.2 - Imposto sobre Transmissão causa mortis e Doação de Quaisquer Bens-ITCMD"},
    {1, "B.3 - Competência residual"},
    {1, "B.4 - Imposto sobre a Propriedade Territorial Rural-ITR"},
    {1, "B.5 - Fundo de Participação dos Municípios-FPM/Fundo de Participação dos Estadas-FPE"},
    {1, "B.6 - Quota-Parte do Imposto sobre Produtos ind. distrib. propor. export. IPI-Exp."},
    {1, "B.7 - Comp. financ. decorrente desoneração de export. devida ao Estado LC nº87/96"},
    {1, "B.8 - Quota-Parte do ICMS"},
    {2, "C.1 - Receita de Impostos para do FUNDEB"},
    {2, "C.2 - Complementação da União"},
    {2, "C.3 - Rendimentos de aplicações financeiras de recursos do FUNDEB"},
    {3, "D.2 - Quota-parte da Salário-Educação"},
    {3, "D.3 - Recursos do FNDE"},
    {4, "E.1 - Receitas de convênios - Educação Básica"},
};

const Linha &linha(int n)
{
    // Stops a wrong number before it indexes the array: 0 and 20 throw, while 19 is the last valid
    // line and reads linhas[18].
    if (n < 1 || n > numeroLinhas)
        throw std::out_of_range("linha do Anexo I fora de 1 a 19");
    return linhas[n - 1];
}

} // namespace

// The flag is tested before the year, so 2018 gives Antes2018 without the new layout and Em2018
// with it. With the layout on, 2019 and 2021 both give De2019a2021, and 2022 starts the last era.
Era eraDe(int ano, bool layoutApos2018)
{
    if (!layoutApos2018)
        return Era::Antes2018;
    // No lower bound: with the layout flag on, a year before 2018 also lands here.
    if (ano < 2019)
        return Era::Em2018;
    if (ano <= 2021)
        return Era::De2019a2021;
    return Era::Desde2022;
}

// Returns a reference to a table that lives as long as the program, so callers may keep it without
// copying.
const Tabela &tabela(Era era)
{
    switch (era) {
    case Era::Antes2018: return antes2018;
    case Era::Em2018: return em2018;
    case Era::De2019a2021: return de2019a2021;
    // Leaves the switch for the return below it, so the function returns on all paths without a
    // default label. A new Era value needs its own case, or it would silently get the table from
    // 2022.
    case Era::Desde2022: break;
    }
    return desde2022;
}

// The texts are narrow literals with accented letters, so they are decoded as UTF-8. Both
// functions go through linha and throw on a number outside 1 to 19.
QString grupo(int n) { return QString::fromUtf8(grupos[linha(n).grupo]); }
QString nome(int n) { return QString::fromUtf8(linha(n).nome); }

// Joins the parts with AND, so a row must pass the codes, the exclusions, the kind and the source
// together. The masks are written into the SQL as literals, not bound as parameters, so they must
// not contain an apostrophe.
QString condicao(const Filtro &f)
{
    if (f.codigos.isEmpty())
        return {};
    QString c = QStringLiteral(" AND ") + RegrasEducacao::qualquerMascara(QStringLiteral("RECDIS.CODRE"), f.codigos);
    for (const QString &e : f.exceto)
        c += QStringLiteral(" AND RECDIS.CODRE NOT LIKE '%1'").arg(e);
    if (!f.tipo.isEmpty())
        c += QStringLiteral(" AND RECDIS.TIPO = '%1'").arg(f.tipo);
    if (!f.fontes.isEmpty())
        c += QStringLiteral(" AND ") + RegrasEducacao::qualquerMascara(QStringLiteral("RECDIS.FONTE_STN"), f.fontes);
    return c;
}

} // namespace MascarasAnexoI
