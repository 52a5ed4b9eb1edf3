/*
 * Fills the lines of the education statement from 2021 on: queried revenue and expense first, then
 * subtotals, the FUNDEB result, totals and percentages. The year's era decides the line table, the
 * code lists, the TIPO ranges and the sum tables, so these must change together. calculaLinhas2021
 * drives the work, either with one combined reading per query shape or with a query per line. A
 * line that fails is reported while the others are still computed, and the sums run once at the
 * end in both forms.
 */
#include "statements/main_statement/Educacao2021.h"

#include "framework/data/Currency.h"
#include "statements/main_statement/Codigos2021.h"
#include "statements/main_statement/Codigos2022.h"
#include "statements/main_statement/Codigos2023.h"
#include "statements/main_statement/ConsultaCombinada.h"
#include "statements/main_statement/Linhas2021.h"
#include "statements/main_statement/Linhas2023.h"

#include <algorithm>
#include <span>

namespace Educacao2021 {

using CondicoesCodigos::CodigoDespesa;
using CondicoesCodigos::CodigoReceita;
using ModeloLinhas::LinhaModelo;
using ModeloLinhas::Tabela;

namespace {

// The first TIPO of the additional revenue.
int tipoAdicional(Era era)
{
    return era == Era::Apos2022 ? 27 : 26;
}

Currency moeda(const DbValue &v)
{
    return v.isNull() ? Currency() : Currency::fromDecimal(v.toDecimal());
}

QString eCondicao(const QString &condicao)
{
    return condicao.isEmpty() ? QString() : QStringLiteral(" AND ") + condicao;
}

// The bases end in a WHERE that holds a condition already, so a line's selection can follow with "
// AND ". The caller's query function must bind :DE and :ATE.
const QString deReceita = QStringLiteral("FROM RECEITA_NIVEL(:DE, :ATE) RN INNER JOIN RECDIS A ON A.FICHA = RN.FICHA "
                                         "WHERE A.CODRE IS NOT NULL");
// The entry R links two cards: FICHADEDUZ leads to Y, the card charged, and FICHA to Z, the
// deduction's own card. Entries without both cards drop out through the inner joins.
const QString deDeducao = QStringLiteral("FROM RECEIT R INNER JOIN RECDIS Y ON Y.FICHA = R.FICHADEDUZ "
                                         "INNER JOIN RECDIS Z ON Z.FICHA = R.FICHA "
                                         "WHERE Y.CODRE IS NOT NULL AND R.DTLAN BETWEEN :DE AND :ATE");
const QString deDespesa = QStringLiteral("FROM DESPESA_NIVEL(:DE, :ATE) DN INNER JOIN DESDIS A ON A.FICHA = DN.FICHA "
                                         "WHERE A.FICHA IS NOT NULL");

// The queried lines of a kind that have an entry in the codes (the FUNDEB
// result lines have none: their values come from calculaResultadoFundeb),
// in code order.
template <typename Codigo, typename Busca>
std::vector<std::pair<LinhaModelo *, const Codigo *>> selecionadas(Tabela &t, bool (*filtro)(Era, const LinhaModelo &),
                                                                   Era era, Busca busca)
{
    // The pairs point into t.linhas, so lines must not be added to or removed from the table while
    // they are in use.
    std::vector<std::pair<LinhaModelo *, const Codigo *>> s;
    for (LinhaModelo &l : t.linhas)
        if (filtro(era, l))
            if (const Codigo *c = busca(l.codigo))
                s.emplace_back(&l, c);
    // Codes compare as text, so "10" comes before "2"; lines with equal codes keep their table
    // order. This order also decides the order of the reported failures.
    std::stable_sort(s.begin(), s.end(),
                     [](const auto &a, const auto &b) { return QString::compare(a.first->codigo, b.first->codigo) < 0; });
    return s;
}

// The percentage is taken from the net value just written, so the value has to be set first.
void escreveReceita(Era era, LinhaModelo &l, Currency bruto, Currency deducoes)
{
    l.valor = valorReceita(bruto.toDouble(), deducoes.toDouble());
    l.percentual = percentualReceita(era, l.codigo, l.tipo, l.valor);
}

// The line queries one by one; the failures named.
// A failed line named (and its ID kept).
struct Falhas
{
    // Both lists grow together, so the same index refers to the same line in each.
    QStringList erros;
    std::vector<int> ids;

    void adiciona(const LinhaModelo &l, const QString &tipo)
    {
        erros << ModeloLinhas::textoErro(l.codigo, tipo);
        ids.push_back(l.id);
    }
};

void receitaPorLinha(Era era, const std::vector<std::pair<LinhaModelo *, const CodigoReceita *>> &linhas,
                     const Consulta &consulta, Falhas &falhas)
{
    for (const auto &[l, c] : linhas) {
        try {
            Currency bruto, deducoes;
            // Columns are read by position in sqlReceita: 0 is the kind and 2 the value. There is
            // a row per kind and card, hence the accumulation.
            for (const auto &row : consulta(sqlReceita(*c)))
                (row.at(0).toString() == QLatin1String("R") ? bruto : deducoes) += moeda(row.at(2));
            // Written only after all rows are read, so a failure midway leaves the line's earlier
            // value and percentage untouched.
            escreveReceita(era, *l, bruto, deducoes);
        } catch (...) {
            falhas.adiciona(*l, QStringLiteral("R"));
        }
    }
}

void despesaPorLinha(const std::vector<std::pair<LinhaModelo *, const CodigoDespesa *>> &linhas, int indexTipoDespesa,
                     const Consulta &consulta, Falhas &falhas)
{
    for (const auto &[l, c] : linhas) {
        try {
            Currency soma;
            // sqlDespesa returns a row per card, with the card in column 0 and its value in column
            // 1.
            for (const auto &row : consulta(sqlDespesa(*c, campoMes(indexTipoDespesa))))
                soma += moeda(row.at(1));
            l->valor = soma.toDouble();
            l->percentual = std::nullopt;
        } catch (...) {
            falhas.adiciona(*l, QStringLiteral("D"));
        }
    }
}

// The lines of one query shape as the one reading of the procedure takes
// them, each by its line's ID.
template <typename Par, typename Condicao>
std::vector<ConsultaCombinada::Linha> linhasCombinadas(const std::vector<Par> &linhas, Condicao condicao)
{
    std::vector<ConsultaCombinada::Linha> c;
    // Results are later looked up by this ID and not by code, so the IDs must be distinct or one
    // line's sum would overwrite another's.
    for (const auto &[l, codigo] : linhas)
        c.push_back({l->id, eCondicao(condicao(*codigo))});
    return c;
}

// The first row of a query (empty when there is none).
ConsultaCombinada::Executa primeiraLinha(const Consulta &consulta)
{
    // The query function is captured by copy, so the returned function does not depend on the
    // lifetime of the reference passed in.
    return [consulta](const QString &sql) {
        const Linhas linhas = consulta(sql);
        return linhas.empty() ? std::vector<DbValue>{} : linhas.front();
    };
}

// A missing ID reads as zero, the same as a line that sums to nothing; test falhou first to tell a
// failure apart.
Currency soma(const ConsultaCombinada::Resultado &r, int id)
{
    const auto it = r.valores.find(id);
    return it == r.valores.end() ? Currency() : Currency::fromDecimal(it->second);
}

bool falhou(const ConsultaCombinada::Resultado &r, int id)
{
    return std::find(r.falhas.begin(), r.falhas.end(), id) != r.falhas.end();
}

// A code that receives a sum, with the list of codes handed to somaCodigos. Entries run in array
// order, so a subtotal must stand before the total that uses it: "2.1" comes before "2".
struct Soma
{
    const char *destino;
    const char *lista;
};

// The sums of 2021 and 2022 before and after the FUNDEB result, and the
// percentages (destination, numerator, denominator).
constexpr Soma kSomasAntes2021[] = {
    {"1", "1.1;1.2;1.3;1.4;"}, {"2.1", "2.1.1;2.1.2;"}, {"2", "2.1;2.2;2.3;2.4;2.5;2.6;2.7;"}, {"3", "1;2;"},
    {"4", "4.1;4.2;4.3;4.4;4.5;"}, {"5.1", "5.1.1;5.1.2;"}, {"5.2", "5.2.1;5.2.2;"}, {"5.3", "5.3.1;5.3.2;"},
    {"5", "5.1;5.2;5.3;"},
};
constexpr Soma kSomasDepois2021[] = {
    {"6", "6.1;6.2;"}, {"7.1", "7.1.1;7.1.2;"}, {"7", "7.1;7.2;"}, {"8.1", "8.1.1;8.1.2;"}, {"8", "8.1;8.2;"},
    {"9", "7;8;"}, {"19", "19.1;19.2;"}, {"21", "19;20;"}, {"22", "11;21;"}, {"23", "6;"}, {"24", "22;-23;"},
    {"26", "26.1;26.2;26.3;26.4;26.5;"}, {"31", "26;27;28;29;30;"}, {"32", "32.1;32.2;"}, {"37", "32;33;34;35;36;"},
};
constexpr const char *kPercentuais2021[][3] = {{"16", "10", "5"}, {"17", "14", "5.3"}, {"18", "15", "5.3"}, {"25", "24", "3"}};

// From 2023.
constexpr Soma kSomasAntes2023[] = {
    {"1", "1.1;1.2;1.3;1.4;"}, {"2.1", "2.1.1;2.1.2;"}, {"2", "2.1;2.2;2.3;2.4;2.5;2.6;2.7;"}, {"3", "1;2;"},
    {"4", "4.1;4.2;4.3;4.4;4.5;"}, {"5.1", "5.1.1;5.1.2;5.1.3;"}, {"5.2", "5.2.1;5.2.2;5.2.3;"},
    {"5.3", "5.3.1;5.3.2;5.3.3;"}, {"5.4", "5.4.1;5.4.2;5.4.3;"}, {"5", "5.1;5.2;5.3;5.4;"},
};
// Codes from 19 on in the earlier table stand one higher here: total 19 becomes 20, 21 becomes 22
// and 37 becomes 38. References inside the lists move with them.
constexpr Soma kSomasDepois2023[] = {
    {"6", "6.1;6.2;"}, {"7.1", "7.1.1;7.1.2;"}, {"7", "7.1;7.2;"}, {"8.1", "8.1.1;8.1.2;"}, {"8", "8.1;8.2;"},
    {"9", "7;8;"}, {"20", "20.1;20.2;"}, {"22", "20;21;"}, {"23", "11;22;"}, {"24", "6;"}, {"25", "23;-24;"},
    {"27", "27.1;27.2;27.3;27.4;27.5;"}, {"32", "27;28;29;30;31;"}, {"33", "33.1;33.2;"}, {"38", "33;34;35;36;37;"},
};
constexpr const char *kPercentuais2023[][3] = {{"17", "10", "5"}, {"18", "15", "5.3"}, {"19", "16", "5.3"}, {"26", "25", "3"}};

void soma(Tabela &t, std::span<const Soma> somas)
{
    for (const Soma &s : somas)
        ModeloLinhas::somaCodigos(t, QString::fromLatin1(s.destino), QString::fromLatin1(s.lista));
}

} // namespace

// Years before 2021 also fall into Em2021, and every year after 2022 into Apos2022.
Era eraDoAno(int ano)
{
    return ano <= 2021 ? Era::Em2021 : ano == 2022 ? Era::Em2022 : Era::Apos2022;
}

// Only the 2022 revenue lookup depends on rs, which keeps it on the 2021 list; the expense lookup
// ignores it. A null result makes selecionadas leave the line out of the queries.
const CodigoReceita *Codigos::receita(const QString &codigo) const
{
    switch (era) {
    case Era::Em2021: return Codigos2021::receita(codigo);
    case Era::Em2022: return rs ? Codigos2021::receita(codigo) : CondicoesCodigos::procura(Codigos2022::receitas(), codigo);
    case Era::Apos2022: return CondicoesCodigos::procura(Codigos2023::receitas(), codigo);
    }
    return nullptr;
}

const CodigoDespesa *Codigos::despesa(const QString &codigo) const
{
    switch (era) {
    case Era::Em2021: return Codigos2021::despesa(codigo);
    case Era::Em2022: return CondicoesCodigos::procura(Codigos2022::despesas(), codigo);
    case Era::Apos2022: return CondicoesCodigos::procura(Codigos2023::despesas(), codigo);
    }
    return nullptr;
}

// 2021 and 2022 share one line table; only their code lists differ.
Tabela montaLinhas(Era era)
{
    return era == Era::Apos2022 ? Linhas2023::montaLinhas() : Linhas2021::montaLinhas();
}

QString linhaPeriodo(const QString &de, const QString &ate)
{
    return QStringLiteral("PERÍODO DE ") + de + QStringLiteral(" A ") + ate;
}

// Revenue is TIPO up to 6 plus the five additional types, 26 to 30 before 2023 and 27 to 31 from
// then on.
bool linhaReceita(Era era, const LinhaModelo &l)
{
    const int a = tipoAdicional(era);
    return l.filtro == ModeloLinhas::SQL && (l.tipo <= 6 || (l.tipo >= a && l.tipo <= a + 4));
}

// Takes the SQL lines that linhaReceita leaves, so no line is read as both. TIPO 26, for example,
// is revenue in 2021 but expense from 2023.
bool linhaDespesa(Era era, const LinhaModelo &l)
{
    const int a = tipoAdicional(era);
    return l.filtro == ModeloLinhas::SQL && l.tipo >= 7 && !(l.tipo >= a && l.tipo <= a + 4);
}

// 0 selects the committed amount and 2 the paid one; any other index falls back to the liquidated
// amount.
QString colunaEstagio(int indexTipoDespesa)
{
    switch (indexTipoDespesa) {
    case 0: return QStringLiteral("DN.EMPMES");
    case 2: return QStringLiteral("DN.PAGOMES");
    default: return QStringLiteral("DN.LIQMES");
    }
}

QString campoMes(int indexTipoDespesa)
{
    return QStringLiteral("SUM(COALESCE(") + colunaEstagio(indexTipoDespesa) + QStringLiteral(", 0))");
}

// The gross rows and the deduction rows are joined by UNION ALL and tagged 'R' and 'D'. Deductions
// are grouped under Y.FICHA, the card they are charged against, and multiplied by -1: an entry of
// -30 comes out as 30, ready to be subtracted. The outer SELECT merges the CODRE groups of a card
// into one row per kind.
QString sqlReceita(const CodigoReceita &c)
{
    return QStringLiteral("WITH RECURSIVE RECEITA AS (SELECT 'R' TP, A.FICHA, A.CODRE, SUM(RN.MES) VALOR ") + deReceita
           + eCondicao(CondicoesCodigos::condicaoReceita(c, QStringLiteral("A")))
           + QStringLiteral(" GROUP BY A.FICHA, A.CODRE UNION ALL SELECT 'D' TP, Y.FICHA, Z.CODRE, SUM(R.VAREC) * -1 ")
           + deDeducao + eCondicao(CondicoesCodigos::condicaoDeducao(c))
           + QStringLiteral(" GROUP BY Y.FICHA, Z.CODRE) SELECT TP, FICHA, COALESCE(sum(VALOR),0) as VALOR FROM RECEITA GROUP BY 1,2");
}

// campoMes must already be an aggregate, as campoMes() builds it, because the query groups by
// card.
QString sqlDespesa(const CodigoDespesa &c, const QString &campoMes)
{
    return QStringLiteral("SELECT A.FICHA, ") + campoMes + QStringLiteral(" VALOR ") + deDespesa
           + eCondicao(CondicoesCodigos::condicaoDespesa(c)) + QStringLiteral(" GROUP BY A.FICHA");
}

ConsultaCombinada::Forma formaReceita()
{
    return {deReceita, QStringLiteral("RN.MES")};
}

// VAREC is summed with its stored sign here, unlike in sqlReceita, so whoever reads this sum has
// to negate it.
ConsultaCombinada::Forma formaDeducao()
{
    return {deDeducao, QStringLiteral("R.VAREC")};
}

// The bare column is passed because ConsultaCombinada wraps it in its own SUM; campoMes() would
// nest one SUM inside another.
ConsultaCombinada::Forma formaDespesa(int indexTipoDespesa)
{
    return {deDespesa, colunaEstagio(indexTipoDespesa)};
}

// Deductions are expected as a positive amount: 100 and 30 give 70. With a zero gross value the
// deductions come back as they are, so 0 and 30 give 30.
double valorReceita(double bruto, double deducoes)
{
    return bruto != 0 ? bruto - deducoes : deducoes;
}

// The code lists are tested before the type. A value of 2000 gives 100 on a 5% line and 500 on a
// 25% line, additional revenue counts in full, and other lines get no percentage. The type test
// has no upper bound, so it relies on being called for revenue lines only.
std::optional<double> percentualReceita(Era era, const QString &codigo, int tipo, double valor)
{
    static const QStringList cinco{"2.1.1", "2.2", "2.3", "2.4", "2.5"};
    static const QStringList vinteCinco{"1.1", "1.2", "1.3", "1.4", "2.1.2", "2.6", "2.7"};
    if (cinco.contains(codigo))
        return valor / 100 * 5;
    if (vinteCinco.contains(codigo))
        return valor / 100 * 25;
    if (tipo >= tipoAdicional(era))
        return valor;
    return std::nullopt;
}

void calculaResultadoFundeb(Tabela &t)
{
    const double d = t.valor(QStringLiteral("5.1.1")) - t.valor(QStringLiteral("4"));
    if (LinhaModelo *l = t.linha(QStringLiteral("6.1"))) {
        l->valor = d > 0 ? d : 0;
        l->percentual = std::nullopt;
    }
    if (LinhaModelo *l = t.linha(QStringLiteral("6.2"))) {
        l->valor = d < 0 ? d : 0;
        l->percentual = std::nullopt;
    }
}

// The order is fixed: first the sums that feed the FUNDEB result, then that result, then the
// totals built on it, and last the percentages, whose numerators and denominators include those
// totals.
void somaLinhas2021(Tabela &t, Era era)
{
    const bool de2023 = era == Era::Apos2022;
    soma(t, de2023 ? std::span<const Soma>(kSomasAntes2023) : std::span<const Soma>(kSomasAntes2021));
    calculaResultadoFundeb(t);
    soma(t, de2023 ? std::span<const Soma>(kSomasDepois2023) : std::span<const Soma>(kSomasDepois2021));
    // The conditional keeps its array type only while both tables have the same number of rows;
    // with different sizes this loop would not compile. The sum tables go through spans and may
    // differ in length.
    for (const auto &p : de2023 ? kPercentuais2023 : kPercentuais2021)
        ModeloLinhas::calculaPercentual(t, QString::fromLatin1(p[0]), QString::fromLatin1(p[1]), QString::fromLatin1(p[2]),
                                        ModeloLinhas::Geracao::Segunda);
}

// Returns the error texts of the failed lines and, when idsFalhos is given, replaces its content
// with their IDs. Revenue failures come before expense failures. The totals are computed even
// then, using whatever value a failed line already had.
QStringList calculaLinhas2021(Tabela &t, const Codigos &codigos, int indexTipoDespesa, const Consulta &consulta, Forma forma,
                              std::vector<int> *idsFalhos)
{
    const Era era = codigos.era;
    const auto receitas = selecionadas<CodigoReceita>(t, linhaReceita, era, [&](const QString &c) { return codigos.receita(c); });
    const auto despesas = selecionadas<CodigoDespesa>(t, linhaDespesa, era, [&](const QString &c) { return codigos.despesa(c); });
    Falhas falhas;
    // Shared ending of both forms; it must run after the last line is written, since the sums read
    // the table and the failures are copied out here.
    auto termina = [&] {
        somaLinhas2021(t, era);
        if (idsFalhos)
            *idsFalhos = falhas.ids;
        return falhas.erros;
    };
    if (forma == Forma::PorLinha) {
        receitaPorLinha(era, receitas, consulta, falhas);
        despesaPorLinha(despesas, indexTipoDespesa, consulta, falhas);
        return termina();
    }

    // One reading of each procedure; a line whose reading fails keeps what
    // it had and is named.
    const ConsultaCombinada::Executa executa = primeiraLinha(consulta);
    auto condicaoReceita = [](const CodigoReceita &c) { return CondicoesCodigos::condicaoReceita(c, QStringLiteral("A")); };
    // Gross values and deductions come from different joins, so they need two readings over the
    // same revenue lines, matched afterwards by line ID.
    const ConsultaCombinada::Resultado brutos =
        ConsultaCombinada::calcula(formaReceita(), linhasCombinadas(receitas, condicaoReceita), executa);
    const ConsultaCombinada::Resultado deducoes =
        ConsultaCombinada::calcula(formaDeducao(), linhasCombinadas(receitas, CondicoesCodigos::condicaoDeducao), executa);
    for (const auto &[l, c] : receitas) {
        // One failed half is enough to skip the line, because writing the gross value without its
        // deductions would give a wrong net figure.
        if (falhou(brutos, l->id) || falhou(deducoes, l->id))
            falhas.adiciona(*l, QStringLiteral("R"));
        else // the deduction entries are negative
            escreveReceita(era, *l, soma(brutos, l->id), -soma(deducoes, l->id));
    }
    const ConsultaCombinada::Resultado gastos = ConsultaCombinada::calcula(
        formaDespesa(indexTipoDespesa), linhasCombinadas(despesas, CondicoesCodigos::condicaoDespesa), executa);
    for (const auto &[l, c] : despesas) {
        if (falhou(gastos, l->id)) {
            falhas.adiciona(*l, QStringLiteral("D"));
        } else {
            l->valor = soma(gastos, l->id).toDouble();
            l->percentual = std::nullopt;
        }
    }
    return termina();
}

} // namespace Educacao2021
