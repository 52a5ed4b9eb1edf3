/*
 * Turns the period's revenue and expense cards into the figures of a line table and derives two
 * summaries from it. The SQL builders feed either consultaCombinada or consultaPorLinha, which run
 * the text through a function the caller passes in and return values and failures keyed by line
 * ID. calculaLinhas copies those results into the table and then runs sums that build on one
 * another in a fixed order. totalizaAM and resumoDasLinhas read the table by code, so they need
 * calculaLinhas to have run first. No state is kept here between calls.
 */
#include "statements/main_statement/Avaliacao2019e2020.h"

#include "statements/main_statement/Linhas2019e2020.h"

#include <algorithm>
#include <stdexcept>

namespace Avaliacao2019e2020 {
namespace {

using namespace Condicoes2019e2020;
using ModeloLinhas::LinhaModelo;
using ModeloLinhas::Tabela;

Currency moeda(const DbValue &v)
{
    return v.isNull() ? Currency() : Currency::fromDecimal(v.toDecimal());
}

// Revenue and deductions are selected under the same IDs, so consultaCombinada can pair the two
// results line by line.
std::vector<ConsultaCombinada::Linha> selecoes(bool deducao)
{
    std::vector<ConsultaCombinada::Linha> v;
    for (const CondicaoReceita &r : receitas())
        v.push_back({r.id, deducao ? r.deducao : r.receita});
    return v;
}

// VALOR and PERCENTUAL of the line of that ID (0 when there is none).
struct Par
{
    double valor = 0;
    double percentual = 0;
};

Par porId(Tabela &t, int id)
{
    const LinhaModelo *l = t.linhaPorId(id);
    return l ? Par{l->valor, l->percentual.value_or(0.0)} : Par{};
}

// An ID with no line is ignored. Otherwise the percentage always ends up set, even if it was empty
// before.
void escreveId(Tabela &t, int id, const Par &p)
{
    if (LinhaModelo *l = t.linhaPorId(id)) {
        l->valor = p.valor;
        l->percentual = p.percentual;
    }
}

Par porCodigo(Tabela &t, const char *codigo)
{
    const LinhaModelo *l = t.linha(QLatin1String(codigo));
    return l ? Par{l->valor, l->percentual.value_or(0.0)} : Par{};
}

// Value and percentage are added and subtracted separately; the percentage is never recomputed
// from the value.
Par soma(std::initializer_list<Par> termos, std::initializer_list<Par> menos = {})
{
    Par s;
    for (const Par &p : termos) {
        s.valor += p.valor;
        s.percentual += p.percentual;
    }
    for (const Par &p : menos) {
        s.valor -= p.valor;
        s.percentual -= p.percentual;
    }
    return s;
}

// Adds every line bearing one of the codes, so a code standing on two lines counts both, whereas
// porCodigo reads a single line.
double somaValores(const Tabela &t, std::initializer_list<const char *> codigos)
{
    double s = 0;
    for (const LinhaModelo &l : t.linhas)
        for (const char *c : codigos)
            if (l.codigo == QLatin1String(c))
                s += l.valor;
    return s;
}

} // namespace

QString campoEstagio(int indexTipoDespesa)
{
    switch (indexTipoDespesa) {
    case 0: return QStringLiteral("DN.EMPMES");
    case 2: return QStringLiteral("DN.PAGOMES");
    // Any index other than 0 and 2 falls back to liquidations.
    default: return QStringLiteral("DN.LIQMES");
    }
}

QString filtroProcessado(int indexProcessado)
{
    switch (indexProcessado) {
    case 0: return QStringLiteral(" AND A.RPROC = 'S' ");
    case 1: return QStringLiteral(" AND A.RPROC = 'N' ");
    default: return {};
    }
}

QString filtroRestosPI()
{
    // in code order, as the lines are evaluated
    std::vector<const CondicaoDespesa *> ordem;
    for (const CondicaoDespesa &d : despesas())
        ordem.push_back(&d);
    // Codes compare as text, so "10" would sort before "9". The stable sort keeps lines that share
    // a code in their list order.
    std::stable_sort(ordem.begin(), ordem.end(),
                     [](const CondicaoDespesa *a, const CondicaoDespesa *b) { return QString::compare(a->codigo, b->codigo) < 0; });
    QString f;
    for (std::size_t i = 0; i < ordem.size(); ++i)
        f += QStringLiteral(" (") + ordem[i]->despesa + (i + 1 < ordem.size() ? QStringLiteral(") OR ") : QStringLiteral(") "));
    return f;
}

ConsultaCombinada::Forma formaReceita()
{
    // The text ends inside an open WHERE, so a line's selection can follow directly with its own
    // AND.
    return {QStringLiteral("FROM RECEITA_NIVEL(:DE, :ATE) RN INNER JOIN RECDIS A ON A.FICHA = RN.FICHA "
                           "WHERE A.CODRE IS NOT NULL"),
            QStringLiteral("RN.MES")};
}

// The deduction join: the posting (R) on its deduction card (X), the card
// it reduces (Y) and that card's deduction row (Z) of the posting card's
// own code, so a card with two deduction rows counts each posting once.
static const QString juncaoDeducao = QStringLiteral(
    "FROM RECEIT R INNER JOIN RECDIS Y ON Y.FICHA = R.FICHADEDUZ INNER JOIN RECORC_DEDUCOES Z ON Z.FICHA = Y.FICHA "
    "INNER JOIN RECDIS X ON X.FICHA = R.FICHA AND X.CODRE = Z.CODRE_REF "
    "WHERE Y.CODRE IS NOT NULL AND R.DTLAN BETWEEN :DE AND :ATE");

ConsultaCombinada::Forma formaDeducao()
{
    // The sign is turned here because liquido subtracts the result: a posting of -20 becomes 20,
    // and a revenue of 100 nets to 80.
    return {juncaoDeducao, QStringLiteral("R.VAREC * -1")};
}

ConsultaCombinada::Forma formaDespesa(int indexTipoDespesa)
{
    // The WHERE condition always holds after the inner join on FICHA; it gives the selections
    // something to attach their AND to.
    return {QStringLiteral("FROM DESPESA_NIVEL(:DE, :ATE) DN INNER JOIN DESDIS A ON A.FICHA = DN.FICHA "
                           "WHERE A.FICHA IS NOT NULL"),
            QStringLiteral("COALESCE(") + campoEstagio(indexTipoDespesa) + QStringLiteral(", 0)")};
}

QString sqlReceitaLinha(const CondicaoReceita &c)
{
    // Both halves give the same columns, with TP telling them apart. The outer grouping merges the
    // deduction rows of one card that differ only in CODRE_REF, leaving at most one 'R' and one
    // 'D' row per card.
    return QStringLiteral("WITH RECEITA AS (SELECT 'R' TP, A.FICHA, A.CODRE, SUM(RN.MES) VALOR "
                          "FROM RECEITA_NIVEL(:DE, :ATE) RN INNER JOIN RECDIS A ON A.FICHA = RN.FICHA "
                          "WHERE A.CODRE IS NOT NULL ")
           + c.receita
           + QStringLiteral("GROUP BY A.FICHA, A.CODRE UNION ALL "
                            "SELECT 'D' TP, Z.FICHA, Z.CODRE_REF, SUM(R.VAREC) * -1 ")
           + juncaoDeducao + QLatin1Char(' ') + c.deducao
           + QStringLiteral(" GROUP BY Z.FICHA, Z.CODRE_REF) "
                            "SELECT TP, FICHA, COALESCE(SUM(VALOR), 0) AS VALOR FROM RECEITA GROUP BY 1, 2");
}

QString sqlDespesaLinha(int indexTipoDespesa, const CondicaoDespesa &c)
{
    return QStringLiteral("SELECT A.FICHA, SUM(COALESCE(") + campoEstagio(indexTipoDespesa)
           + QStringLiteral(", 0)) VALOR FROM DESPESA_NIVEL(:DE, :ATE) DN INNER JOIN DESDIS A ON A.FICHA = DN.FICHA "
                            "WHERE A.FICHA IS NOT NULL  AND ")
           + c.despesa + QStringLiteral(" GROUP BY A.FICHA");
}

Currency liquido(const Currency &receita, const Currency &deducao)
{
    return receita != Currency() ? receita - deducao : deducao;
}

Consultadas consultaCombinada(int indexTipoDespesa, const ConsultaCombinada::Executa &executa)
{
    Consultadas c;
    // The count goes up before the call, so a query that throws is counted too.
    const ConsultaCombinada::Executa contada = [&](const QString &sql) {
        ++c.consultas;
        return executa(sql);
    };
    const auto receita = ConsultaCombinada::calcula(formaReceita(), selecoes(false), contada);
    const auto deducao = ConsultaCombinada::calcula(formaDeducao(), selecoes(true), contada);
    for (const CondicaoReceita &r : receitas()) {
        const auto rv = receita.valores.find(r.id);
        const auto dv = deducao.valores.find(r.id);
        // Both halves are needed: with only one of them the line would show a gross or partial
        // figure, so it is marked as failed instead.
        if (rv == receita.valores.end() || dv == deducao.valores.end()) {
            c.falhas.insert(r.id);
            continue;
        }
        c.valores[r.id] = liquido(Currency::fromDecimal(rv->second), Currency::fromDecimal(dv->second));
    }
    std::vector<ConsultaCombinada::Linha> linhas;
    // The expense conditions carry no leading AND, unlike the revenue ones, so it is added here.
    for (const CondicaoDespesa &d : despesas())
        linhas.push_back({d.id, QStringLiteral(" AND ") + d.despesa});
    const auto despesa = ConsultaCombinada::calcula(formaDespesa(indexTipoDespesa), linhas, contada);
    for (const CondicaoDespesa &d : despesas()) {
        const auto v = despesa.valores.find(d.id);
        if (v == despesa.valores.end())
            c.falhas.insert(d.id);
        else
            c.valores[d.id] = Currency::fromDecimal(v->second);
    }
    return c;
}

Consultadas consultaPorLinha(int indexTipoDespesa, const ExecutaLinhas &executa)
{
    Consultadas c;
    for (const CondicaoReceita &r : receitas()) {
        ++c.consultas;
        // Each line has its own try, so one failing query leaves the others standing. The value is
        // stored only after all rows are read, so a failure midway records no partial sum.
        try {
            Currency receita, deducao;
            for (const auto &linha : executa(sqlReceitaLinha(r))) {
                // A line may cover several cards, so rows are added up by TP; the card number in
                // column 1 is not needed.
                const QString tp = linha.at(0).toString();
                (tp == QLatin1String("R") ? receita : deducao) += moeda(linha.at(2));
            }
            c.valores[r.id] = liquido(receita, deducao);
        } catch (...) {
            c.falhas.insert(r.id);
        }
    }
    for (const CondicaoDespesa &d : despesas()) {
        ++c.consultas;
        try {
            Currency total;
            for (const auto &linha : executa(sqlDespesaLinha(indexTipoDespesa, d)))
                total += moeda(linha.at(1));
            c.valores[d.id] = total;
        } catch (...) {
            c.falhas.insert(d.id);
        }
    }
    return c;
}

QStringList calculaLinhas(Tabela &t, const Consultadas &consultadas, const Currency &perc)
{
    using namespace Linhas2019e2020;
    const ModeloLinhas::ConsultaLinha consulta = [&](const QString &tipo, const LinhaModelo &l) {
        // Throwing is how a failed line is reported to consultaLinhas, which must not receive a
        // zero that looks like a real figure.
        if (consultadas.falhas.count(l.id))
            throw std::runtime_error("line query failed");
        const auto v = consultadas.valores.find(l.id);
        const Currency valor = v == consultadas.valores.end() ? Currency() : v->second;
        ModeloLinhas::ValoresLinha r;
        r.valor = valor.toDouble();
        r.percentual = 0.0;
        if (tipo == QLatin1String("R")) {
            bool integral = false;
            for (const CondicaoReceita &c : receitas())
                if (c.id == l.id)
                    integral = c.vinculadaIntegral;
            // With perc at 25, a value of 200 gives 50, or the full 200 on a line flagged
            // vinculadaIntegral.
            r.percentual = integral ? valor.toDouble() : (valor * perc / Currency::fromInt(100)).toDouble();
        }
        return r;
    };
    QStringList erros = ModeloLinhas::consultaLinhas(
        t, [](const LinhaModelo &l) { return l.filtro == ModeloLinhas::SQL && l.tipo <= 12; }, QStringLiteral("R"),
        consulta);
    erros += ModeloLinhas::consultaLinhas(
        t, [](const LinhaModelo &l) { return l.filtro == ModeloLinhas::SQL && l.tipo >= 13; }, QStringLiteral("D"),
        consulta);

    ModeloLinhas::somasPrimeiraGeracao(t);
    // The codes 25, 26 and 27 stand on two lines each: by ID from here.
    escreveId(t, idTotalDeducoes, soma({porCodigo(t, "24"), porId(t, idDespesaComplementacao)}));
    // Needs the deductions total written just above. With 17 at 300, 18 at 50 and deductions of
    // 40, the result is 310.
    escreveId(t, idTotalDespesasLimite, soma({porCodigo(t, "17"), porCodigo(t, "18")}, {porId(t, idTotalDeducoes)}));
    const double receitaImpostos = porCodigo(t, "3").valor;
    if (receitaImpostos != 0.0)
        if (LinhaModelo *l = t.linhaPorId(idPercentualMDE))
            l->valor = porId(t, idTotalDespesasLimite).valor / receitaImpostos * 100.0;
    if (LinhaModelo *l = t.linha(QStringLiteral("30"))) {
        const Par p = soma({porId(t, idDespesaAplicacao), porId(t, idDespesaSalarioEducacao), porCodigo(t, "28"),
                            porCodigo(t, "29")});
        l->valor = p.valor;
        l->percentual = p.percentual;
    }
    ModeloLinhas::somaCodigos(t, QStringLiteral("31"), QStringLiteral("23;30;"));
    return erros;
}

TotaisAM totalizaAM(const Tabela &t)
{
    TotaisAM r;
    r.totalDespAM = Currency::fromDouble(t.valor(QStringLiteral("10")));
    r.totalDespAM = Currency::fromDouble(t.valor(QStringLiteral("15"))) + r.totalDespAM;
    const Currency base = Currency::fromDouble(t.valor(QStringLiteral("3")));
    // Both amounts share the same scale, so dividing their raw units gives the true ratio, and
    // rounding to Currency happens once, at the end.
    if (base != Currency())
        r.percAplicAM = Currency::fromDouble(static_cast<double>(static_cast<long double>(r.totalDespAM.units())
                                                                 / static_cast<long double>(base.units()) * 100.0L));
    return r;
}

Currency ResumoPI::restosLimitados() const
{
    return restosPI > saldoExercAntRecVincPI ? saldoExercAntRecVincPI : restosPI;
}

Currency ResumoPI::gastosComMDE() const
{
    // The capped payables less the previous balance never exceed 0: they cancel when the payables
    // reach the balance, otherwise the uncovered part is deducted. With 400 spent, 60 of current
    // balance, payables of 30, a previous balance of 50 and tied revenue of 100, the result is
    // 340.
    return totalDespPI + saldoRecVincPI + restosLimitados() - saldoExercAntRecVincPI - totalRecVincPI;
}

Currency ResumoPI::percentualAplicado() const
{
    if (totalReceitaPI == Currency())
        return {};
    return Currency::fromDouble(static_cast<double>(static_cast<long double>(gastosComMDE().units())
                                                    / static_cast<long double>(totalReceitaPI.units()) * 100.0L));
}

// Fills only the three members that come from the table. The two balances and the payables must be
// set by the caller before the printed figures are asked for.
void resumoDasLinhas(const Tabela &t, ResumoPI &r)
{
    r.totalReceitaPI = Currency::fromDouble(t.valor(QStringLiteral("3")));
    // "34" names no line of this table
    r.totalDespPI = Currency::fromDouble(somaValores(t, {"15", "34", "10"}));
    r.totalRecVincPI = Currency::fromDouble(somaValores(t, {"9", "11"}));
}

QString sqlSaldoRecVinc(bool ateData)
{
    // Each sum is coalesced separately, since a null on either side would make the whole
    // difference null. The outer brackets keep the OR together, so the date limit applies to both
    // kinds of account. Without ateData the text has no :ATE marker to bind.
    return QStringLiteral("SELECT COALESCE(SUM(A.CREDI), 0) - COALESCE(SUM(A.DEBIT), 0) AS SALDO FROM ORDCAI A "
                          "INNER JOIN DESCON_DETALHE B ON B.CONTA = A.CONTA AND B.CONTAD = A.CONTAD WHERE ")
           + (ateData ? QStringLiteral("(A.DTLAN <= :ATE) AND ") : QString())
           + QStringLiteral("((B.FONTE_STN LIKE '_.111%') OR (B.FONTE_STN LIKE '_.001%' AND B.TIPO_MSC = 'ED'))");
}

QString sqlRestos(int indexProcessado)
{
    // The brackets around the line selections are essential: AND binds tighter than OR, so without
    // them the BALCO test would cover only the first selection and the RPROC test only the last.
    return QStringLiteral("SELECT COALESCE(SUM(Z.VAPAG), 0) AS VAPAG FROM CALCULA_SITUACAO(:ATE) Z "
                          "INNER JOIN DESPES D ON D.PKEMP = Z.PKEMP INNER JOIN DESDIS A ON A.FICHA = D.FICHA "
                          "WHERE A.BALCO LIKE '3211%'  AND (")
           + filtroRestosPI() + QStringLiteral(") ") + filtroProcessado(indexProcessado);
}

} // namespace Avaliacao2019e2020
