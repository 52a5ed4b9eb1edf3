/*
 * Holds the lines of the two revenue tables as constant data and turns one table at a time into a
 * list for the model. Each row carries two conditions, one per revenue-code chart; monta keeps the
 * one in force and drops the other, so callers see a single filter. The conditions are fragments
 * of SQL written to fit the query openings in ModeloQuadro1: apart from the deductions and the QSE
 * set, each ends with one closing parenthesis more than it opens. The order of the rows is the
 * order in which the lines are computed.
 */
#include "tce_sp/quadros_receitas/LinhasQuadro1.h"

namespace LinhasQuadro1 {

namespace {

// One line with the condition of each chart.
struct Definicao
{
    // Decides which query opening the condition is joined to, so a row moved to another set needs
    // its parentheses and column prefixes checked against that set. The QSE queries join RECTAB,
    // which also has a CODRE column, and therefore need recdis.codre where the others write plain
    // codre.
    Conjunto conjunto;
    // The texts are UTF-16 literals, so the accented letters pass through QString::fromUtf16
    // unchanged. A line without a subgroup uses an empty text in the next member.
    const char16_t *grupo;
    const char16_t *subgrupo;
    // The leading blanks are part of the text. A name does not identify a line: "Imposto
    // Territorial Rural" stands in row 20 as a transfer and in row 35 as a deduction.
    const char16_t *nome;
    // For the deductions this is the bare mask, without quotes, because it is bound as a
    // parameter; elsewhere it is SQL text pasted into the query. In a mask an underscore stands
    // for exactly one character and the percent sign for any rest: '17_8.10%' meets both 1718.10
    // and 1728.10.
    const char16_t *novo;   // chart from 2018
    // Follows the same parenthesis rule as novo, since the same query opening precedes either one.
    const char16_t *antigo; // earlier chart
    // The jumps between sets (15 to 19, 39 to 45) mean that a row cannot be worked out from the
    // position in the list. ModeloQuadro1::exporta skips a line whose row is 0.
    int linha;
};

// The group goes into a field of 60 characters in the model's line table; this text takes 52,
// which leaves little room for a longer wording.
const char16_t *const grupoA = u"A) RECEITAS DE IMPOSTOS E TRANSFERÊNCIAS DE IMPOSTOS";
// Used by the deduction rows and by the exported grupoDeducoes, so comparing a line's group with
// that constant still works after a change of wording.
const char16_t *const grupoB = u"B) CONTA RETIFICADORA DA RECEITA (CONTRIBUIÇÃO)";
const char16_t *const grupoC = u"C) RECURSOS DO FUNDEB (RETORNO)";

// A transfer's mask appears in two sets: 1718.01.2.1% selects the amount received in row 19 and
// the amount deducted in row 34, so a change of code has to be made in both. Row 13 of the newer
// chart depends on a single digit: '11__.__._.3%' takes 1118.01.1.3 and leaves 1118.01.1.0 to row
// 9.
const Definicao linhas1A[] = {
    {Conjunto::Ed, grupoA, u"IMPOSTOS MUNICIPAIS", u"   Imposto Predial Territorial Urbano - IPTU", u" (codre like '1118.01.1.0%') ) ", u" (codre like '1112.02%') ) ", 9},
    {Conjunto::Ed, grupoA, u"IMPOSTOS MUNICIPAIS", u"   Imposto s/ Transmissão de Bens Imóveis", u" (codre like '1118.01.4.0%') ) ", u" (codre like '1112.08%') ) ", 10},
    {Conjunto::Ed, grupoA, u"IMPOSTOS MUNICIPAIS", u"   Imposto s/ Serviços de Qualquer Natureza", u" (codre like '1118.02.3.0%' or codre like '1118.02.3.1%' or codre like '1118.02.4.0%') ) ", u" (codre like '1113.05%') ) ", 11},
    {Conjunto::Ed, grupoA, u"IMPOSTOS MUNICIPAIS", u"   Imposto de Renda Retido na Fonte", u" (codre like '1113.03.1.1%' or codre like '1113.03.4.1%') ) ", u" (codre like '1112.04.31%' or codre like '1112.04.34%') ) ", 12},
    {Conjunto::Ed, grupoA, u"IMPOSTOS MUNICIPAIS", u"   Dívida Ativa de Impostos e Atualização de Dívida Ativa de Impostos", u" (codre like '11__.__._.3%') ) ", u" (codre like '1931%') ) ", 13},
    {Conjunto::Ed, grupoA, u"IMPOSTOS MUNICIPAIS", u"   Multa/Juros provenientes de impostos (fora do prazo e divida ativa)", u" (codre like '111_.__._.2%' or codre like '11__.__._.4%') ) ", u" (codre like '1911%' or codre like '1913%') ) ", 14},
    {Conjunto::Ed, grupoA, u"IMPOSTOS MUNICIPAIS", u"   Imposto Territorial Rural - ITR (Art. 153, § 4º, III, CF - Redação EC nº42/03)", u" (codre like '1112.01.1.1%' or codre like '1112.01.2.1%') ) ", u" (codre like '1112.01%') ) ", 15},
    {Conjunto::EdSemPerce, grupoA, u"TRANSFERÊNCIAS DA UNIÃO", u"   Fundo de Participação dos Municípios", u" (codre like '1718.01.2.1%') )", u" (codre like '1721.01.02%') )", 19},
    {Conjunto::EdSemPerce, grupoA, u"TRANSFERÊNCIAS DA UNIÃO", u"   Imposto Territorial Rural", u" (codre like '1718.01.5.1%') )", u" (codre like '1721.01.05%') )", 20},
    {Conjunto::EdSemPerce, grupoA, u"TRANSFERÊNCIAS DA UNIÃO", u"   Desoneração de Exportações (LC-87/96)", u" (codre like '1718.06.1.1%') )", u" (codre like '1721.36.00%') )", 21},
    {Conjunto::Ed, grupoA, u"TRANSFERÊNCIAS DO ESTADO", u"   Imposto s/ Circ. de Mercadorias e Serviços", u" (codre like '1728.01.1.1%') )", u" (codre like '1722.01.01%') )", 25},
    {Conjunto::Ed, grupoA, u"TRANSFERÊNCIAS DO ESTADO", u"   Imposto s/ Propriedade de Veículo Automotor", u" (codre like '1728.01.2.1%') )", u" (codre like '1722.01.02%') )", 26},
    {Conjunto::Ed, grupoA, u"TRANSFERÊNCIAS DO ESTADO", u"   Imposto s/ Produto Industrial s/ Exportação", u" (codre like '1728.01.3.1%') )", u" (codre like '1722.01.04%') )", 27},
    {Conjunto::Deducoes, grupoB, u"", u"   Fundo de Participação dos Municípios", u"1718.01.2.1%", u"1721.01.02%", 34},
    {Conjunto::Deducoes, grupoB, u"", u"   Imposto Territorial Rural", u"1718.01.5.1%", u"1721.01.05%", 35},
    {Conjunto::Deducoes, grupoB, u"", u"   Desoneração de Exportações (LC-87/96)", u"1718.06.1.1%", u"1721.36.00%", 36},
    {Conjunto::Deducoes, grupoB, u"", u"   Imposto s/ Circ. de Mercadorias e Serviços", u"1728.01.1.1%", u"1722.01.01%", 37},
    {Conjunto::Deducoes, grupoB, u"", u"   Imposto s/ Propriedade de Veículo Automotor", u"1728.01.2.1%", u"1722.01.02%", 38},
    {Conjunto::Deducoes, grupoB, u"", u"   Imposto s/ Produto Industrial s/ Exportação", u"1728.01.3.1%", u"1722.01.04%", 39},
    {Conjunto::Fundeb, grupoC, u"", u"  Recursos recebidos do Fundeb", u" (codre like '1758.01%') )", u" (codre like '1724%') )", 45},
    {Conjunto::Fundeb, grupoC, u"", u"  Rendimentos de Aplicação Financeira", u" tipo='FU' and (codre like '1321.00.1.1%'))", u" tipo='FU' and (codre like '1325%'))", 46},
};

const char16_t *const grupoQse = u"A) RECURSOS DO QSE, CONVÊNIOS E OUTROS";
// The state quota line of this subgroup has an empty condition in both charts, so no query runs
// for it and its amounts are zero.
const char16_t *const subQse = u"SALÁRIO EDUCAÇÃO (QSE)";
// Some lines here are told apart by the revenue's name in RECTAB: code 2418.05.1.0 goes to school
// transport when the name contains TRANSPORTE and to school building when it does not.
const char16_t *const subConvenios = u"CONVÊNIOS E OUTROS RECURSOS ADICIONAIS";
const char16_t *const grupoRendimentos = u"B) RENDIMENTOS DE APLICAÇÃO FINANCEIRA";
const char16_t *const grupoCredito = u"C) OPERAÇÕES DE CRÉDITO PARA ENSINO";

// Rows 48 and 49 carry the same condition (kind 'EI'), so they show the
// same amounts; in the income group "and" binds before "or": the first
// mask counts whatever the kind, the second only for 'EI' or 'EF'.
const Definicao linhas1B[] = {
    {Conjunto::Qse, grupoQse, subQse, u"   Cota Estadual", u"", u"", 9},
    {Conjunto::Qse, grupoQse, subQse, u"   Cota Municipal", u" ((recdis.codre like '1718.05.1.1%') and (recdis.tipo='QE' or recdis.tipo='EF'))", u" ((recdis.codre like '1721.35.01%') and (recdis.tipo='QE' or recdis.tipo='EF'))", 10},
    {Conjunto::Qse, grupoQse, subConvenios, u"   Transporte Escolar",
     u" (( recdis.codre like '1718.05.4.1%' or recdis.codre like '1728.99.1.1%' or recdis.codre like '17_8.10%' or recdis.codre like '2418.05.1.0%' or recdis.codre like '2428.05.1.0%' or recdis.codre like '24_8.10%') and (recdis.tipo='EF' or recdis.tipo='EI') and (upper(rectab.nomre) like '%TRANSPORTE%')) ",
     u" (( recdis.codre like '1721.35.04%' or recdis.codre like '1722.99%' or recdis.codre like '176%' or recdis.codre like '2421.02%' or recdis.codre like '2422.02%' or recdis.codre like '247%') and (recdis.tipo='EF' or recdis.tipo='EI') and (upper(rectab.nomre) like '%TRANSPORTE%')) ", 14},
    {Conjunto::Qse, grupoQse, subConvenios, u"   Construção de Escola",
     u" (( recdis.codre like '2418.05.1.0%' or recdis.codre like '2428.05.1.0%' or recdis.codre like '2418.10.2.1%' or recdis.codre like '2428.10.2.1%') and (recdis.tipo='EF' or recdis.tipo='EI') and (upper(rectab.nomre) NOT LIKE '%TRANSPORTE%')) ",
     u" (( recdis.codre like '2421.02%' or recdis.codre like '2422.02%' or recdis.codre like '2471.02%' or recdis.codre like '2472.02%') and (recdis.tipo='EF' or recdis.tipo='EI') and (upper(rectab.nomre) NOT LIKE '%TRANSPORTE%')) ", 15},
    {Conjunto::Qse, grupoQse, subConvenios, u"   Dinheiro Direto na Escola",
     u"(recdis.codre like '1718.05.2.1%' and (recdis.tipo='EF' or recdis.tipo='EI'))",
     u"(recdis.codre like '1721.35.02%' and (recdis.tipo='EF' or recdis.tipo='EI'))", 16},
    {Conjunto::Qse, grupoQse, subConvenios, u"   Demais Transferências",
     u"  (((RECDIS.TIPO='EF' OR RECDIS.TIPO='EI') AND     (RECDIS.CODRE NOT LIKE '1718.05.1.1%' AND      RECDIS.CODRE NOT LIKE '1718.05.4.1%' AND      RECDIS.CODRE NOT LIKE '1718.05.2.1%' AND      RECDIS.CODRE NOT LIKE '17_8.10%' AND      RECDIS.CODRE NOT LIKE '2418.05.1.0%' AND      RECDIS.CODRE NOT LIKE '2428.05.1.0%' AND      RECDIS.CODRE NOT LIKE '1321.00.1.1%') AND     (RECDIS.CODRE NOT LIKE '24_8.10%'                                   OR SUBSTRING(RECDIS.CODRE FROM 1 FOR 11) = '2428.10.9.1'                                   OR SUBSTRING(RECDIS.CODRE FROM 1 FOR 11) = '2418.10.9.1')  AND     (UPPER(RECTAB.NOMRE) NOT LIKE '%TRANSPORTE%'))     OR    ((RECDIS.TIPO='EF' OR RECDIS.TIPO='EI') AND    ((RECDIS.CODRE LIKE '2418.99.1.0%' OR RECDIS.CODRE LIKE '2428.99.1.0%')  AND     (UPPER(RECTAB.NOMRE) NOT LIKE '%TRANSPORTE%'))))",
     u"  (((RECDIS.TIPO='EF' OR RECDIS.TIPO='EI') AND     (RECDIS.CODRE NOT LIKE '1721.35.01%' AND      RECDIS.CODRE NOT LIKE '1721.35.04%' AND      RECDIS.CODRE NOT LIKE '1722.99.02%' AND      RECDIS.CODRE NOT LIKE '1721.35.02%' AND      RECDIS.CODRE NOT LIKE '176%' AND      RECDIS.CODRE NOT LIKE '2421.02%' AND      RECDIS.CODRE NOT LIKE '2422.02%' AND      RECDIS.CODRE NOT LIKE '1325%') AND     (RECDIS.CODRE NOT LIKE '247%'                                   OR SUBSTRING(RECDIS.CODRE FROM 1 FOR 7) = '2472.99'                                   OR SUBSTRING(RECDIS.CODRE FROM 1 FOR 7) = '2471.99')  AND     (UPPER(RECTAB.NOMRE) NOT LIKE '%TRANSPORTE%'))     OR    ((RECDIS.TIPO='EF' OR RECDIS.TIPO='EI') AND    ((RECDIS.CODRE LIKE '2421.99%' OR RECDIS.CODRE LIKE '2422.99%')  AND     (UPPER(RECTAB.NOMRE) NOT LIKE '%TRANSPORTE%'))))", 19},
    {Conjunto::Rendimentos, grupoRendimentos, u"", u"   Conta LDB (Ens. Fundamental, Ed. Infantil, EJA e Ed. Especial)", u" (codre like '1325.01.05.05%' or codre like '1325.01.05.15%' and (tipo='EI' or tipo='EF'))) ", u" (codre like '1325.01.05.05%' or codre like '1325.01.05.15%' and (tipo='EI' or tipo='EF'))) ", 30},
    {Conjunto::Rendimentos, grupoRendimentos, u"", u"   Salário Educação - Cota Estadual", u" (codre like '1325.01.05.06%' or codre like '1325.01.05.16%' and (tipo='EI' or tipo='EF'))) ", u" (codre like '1325.01.05.06%' or codre like '1325.01.05.16%' and (tipo='EI' or tipo='EF'))) ", 31},
    {Conjunto::Rendimentos, grupoRendimentos, u"", u"   Salário Educação - Cota Municipal", u" (codre like '1325.01.05.07%' or codre like '1325.01.05.17%' and (tipo='EI' or tipo='EF'))) ", u" (codre like '1325.01.05.07%' or codre like '1325.01.05.17%' and (tipo='EI' or tipo='EF'))) ", 32},
    {Conjunto::Rendimentos, grupoRendimentos, u"", u"   Transporte Escolar", u" (codre like '1325.01.05.08%' or codre like '1325.01.05.18%' and (tipo='EI' or tipo='EF'))) ", u" (codre like '1325.01.05.08%' or codre like '1325.01.05.18%' and (tipo='EI' or tipo='EF'))) ", 33},
    {Conjunto::Rendimentos, grupoRendimentos, u"", u"   Construção de Escola", u" (codre like '1325.01.05.09%' or codre like '1325.01.05.19%' and (tipo='EI' or tipo='EF'))) ", u" (codre like '1325.01.05.09%' or codre like '1325.01.05.19%' and (tipo='EI' or tipo='EF'))) ", 34},
    {Conjunto::Rendimentos, grupoRendimentos, u"", u"   Dinheiro Direto na Escola", u" (codre like '1325.01.05.10%' or codre like '1325.01.05.20%' and (tipo='EI' or tipo='EF'))) ", u" (codre like '1325.01.05.10%' or codre like '1325.01.05.20%' and (tipo='EI' or tipo='EF'))) ", 35},
    {Conjunto::Credito, grupoCredito, u"", u"  Recursos Destinados ao Ensino Fundamental", u" (codre like '21%') and tipo='EF' )", u" (codre like '21%') and tipo='EF' )", 47},
    {Conjunto::Credito, grupoCredito, u"", u"  Recursos Destinados à Educação Infantil", u" (codre like '21%') and tipo='EI' )", u" (codre like '21%') and tipo='EI' )", 48},
    {Conjunto::Credito, grupoCredito, u"", u"  Recursos Destinados à EJA e/ou Educação Especial", u" (codre like '21%') and tipo='EI' )", u" (codre like '21%') and tipo='EI' )", 49},
};

// Takes the array by reference so that N is deduced from it: a row added to a table is picked up
// with no count to update.
template <std::size_t N>
QList<Linha> monta(const Definicao (&defs)[N], bool layoutApos2018)
{
    QList<Linha> r;
    // Keeps the table's order and picks the condition by chart: the IPTU row gives the
    // '1118.01.1.0%' condition when layoutApos2018 is true and the '1112.02%' one when it is
    // false. The braces fill Linha by position, so a member added to or moved in that struct must
    // be matched here.
    for (const Definicao &d : defs)
        r.append({d.conjunto, QString::fromUtf16(d.grupo), QString::fromUtf16(d.subgrupo), QString::fromUtf16(d.nome),
                   QString::fromUtf16(layoutApos2018 ? d.novo : d.antigo), d.linha});
    return r;
}

} // namespace

// Built during static initialisation, so static initialisers in other source files must not count
// on it being ready.
const QString grupoDeducoes = QString::fromUtf16(grupoB);

QList<Linha> quadro1A(bool layoutApos2018) { return monta(linhas1A, layoutApos2018); }

// Only QSE rows differ between the charts; rows 30 to 35 and 47 to 49 come back with the same
// conditions either way.
QList<Linha> quadro1B(bool layoutApos2018) { return monta(linhas1B, layoutApos2018); }

} // namespace LinhasQuadro1
