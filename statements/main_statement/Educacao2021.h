#pragma once

#include "framework/firebird/DbValue.h"
#include "statements/main_statement/CondicoesCodigos.h"
#include "statements/main_statement/ConsultaCombinada.h"
#include "statements/pattern/ModeloLinhas.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The main statement's line table from 2021 and its evaluation: the table of
// the era, the queries of its revenue and expense lines (the codes of the
// era rendered by CondicoesCodigos), the sums, the FUNDEB net result and the
// indicators. No window and no report: the queries run through the caller.
namespace Educacao2021 {

// The eras of the table and codes: 2021 (table and codes of 2021), 2022
// (the same table, the codes of 2022; an entity of RS keeps the revenue
// codes of 2021) and from 2023 (table and codes of 2023).
enum class Era { Em2021, Em2022, Apos2022 };
Era eraDoAno(int ano);

// The codes in force for an era and entity.
struct Codigos
{
    Era era = Era::Em2021;
    // Entity of the state of RS (only 2022 tells).
    bool rs = false;

    const CondicoesCodigos::CodigoReceita *receita(const QString &codigo) const;
    const CondicoesCodigos::CodigoDespesa *despesa(const QString &codigo) const;
};

// The era's table, VALOR and PERCENTUAL 0.
ModeloLinhas::Tabela montaLinhas(Era era);
// The period line of the report: "PERÍODO DE " + de + " A " + ate.
QString linhaPeriodo(const QString &de, const QString &ate);

// The queried lines: revenue (TIPO up to 6, or the additional revenue 26
// to 30, from 2023 27 to 31) and expense (the others).
bool linhaReceita(Era era, const ModeloLinhas::LinhaModelo &l);
bool linhaDespesa(Era era, const ModeloLinhas::LinhaModelo &l);

// The expense stage's column of DESPESA_NIVEL (0 committed, 1 liquidated,
// 2 paid), and the stage expression of the line queries built on it.
QString colunaEstagio(int indexTipoDespesa);
QString campoMes(int indexTipoDespesa);

// The query of one revenue line: its revenue from RECEITA_NIVEL over the
// period and its deductions from RECEIT in the period; rows TP ("R" or "D"),
// FICHA, VALOR (a deduction row carries −1 × its entries). The period is
// bound as :DE and :ATE.
QString sqlReceita(const CondicoesCodigos::CodigoReceita &c);
// The query of one expense line: rows FICHA, VALOR of the stage expression.
QString sqlDespesa(const CondicoesCodigos::CodigoDespesa &c, const QString &campoMes);

// The shapes of the same lines read in one pass of each procedure
// (ConsultaCombinada): the revenue of the period on the revenue cards, the
// deduction entries of the period (negative) on the deducted card, the
// stage's expense on the allocations. A line's selection is its condition.
ConsultaCombinada::Forma formaReceita();
ConsultaCombinada::Forma formaDeducao();
ConsultaCombinada::Forma formaDespesa(int indexTipoDespesa);

// A revenue line's value: gross − deductions, or the deductions when there
// is no gross (the FUNDEB contributions show the retentions themselves).
double valorReceita(double bruto, double deducoes);
// Its PERCENTUAL: the 5 % of the transfers whose 20 % already go to FUNDEB,
// the 25 % of the other taxes, the whole value of an additional revenue,
// none otherwise.
std::optional<double> percentualReceita(Era era, const QString &codigo, int tipo, double valor);

// The FUNDEB net result: d = "5.1.1" − "4" into "6.1" when above 0 and
// "6.2" when below (the other 0), both PERCENTUAL null.
void calculaResultadoFundeb(ModeloLinhas::Tabela &t);
// The computed lines of the era, in their fixed order.
void somaLinhas2021(ModeloLinhas::Tabela &t, Era era);

// The rows of a query run by the caller with the period bound; it throws
// when the query fails.
using Linhas = std::vector<std::vector<DbValue>>;
using Consulta = std::function<Linhas(const QString &sql)>;

// How the queried lines are read: one pass of each procedure (a failed
// combined query falls back to the lines one by one, which names the lines
// that fail), or each line through its own query as the layout writes it.
enum class Forma { Combinada, PorLinha };

// The evaluation: the queried lines (a line without an entry in the codes
// is not queried), then the sums. Returns the failures,
// "Erro codigo: c tipo: k" one per failed line (the line keeps what it
// had), and their IDs in idsFalhos when given.
QStringList calculaLinhas2021(ModeloLinhas::Tabela &t, const Codigos &codigos, int indexTipoDespesa,
                              const Consulta &consulta, Forma forma = Forma::Combinada,
                              std::vector<int> *idsFalhos = nullptr);

} // namespace Educacao2021
