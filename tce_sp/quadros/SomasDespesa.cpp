/*
 * Sums the committed and liquidated amounts of expense lines, either with one query per line or by
 * reading the rows of all lines together and adding them up in memory. Contexto::le loads the
 * settings that, with Opcoes, decide which element column and reserve rule apply, so it comes
 * before any sum. The sql functions turn Opcoes, Contexto and Argumentos into text plus positional
 * parameters. The free empenhado and liquidado run that text for one line, while a Leitura keeps
 * grouped totals and answers line after line from them. Both routes have to apply the same
 * conditions, so a rule changed in the SQL must change in the in-memory tests too.
 */
#include "tce_sp/quadros/SomasDespesa.h"

#include "framework/connection/Funcoes.h"
#include "framework/firebird/FbConnection.h"
#include "framework/firebird/Decimal.h"
#include "framework/firebird/FbError.h"
#include "framework/firebird/FbStatement.h"
#include "framework/firebird/FbTransaction.h"
#include "statements/pattern/TdmDemonstrativo.h"

#include <QStringList>

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace SomasDespesa {

// Starts from the defaults of Opcoes and overrides just what a table does differently, so changing
// a default there also changes the tables that fall to the default case. Q02CPE differs from Q02C
// in its period alone, which is a pair of dates.
Opcoes preset(QuadroTCESP quadro)
{
    Opcoes o;
    switch (quadro) {
    case QuadroTCESP::Q02C:
        o.reservaLiquidado = BaseReserva::SoF;
        o.elementoLiquidado = TesteElemento::PelaExecucao;
        break;
    case QuadroTCESP::Q02CPE:
        o.reservaLiquidado = BaseReserva::SoF;
        o.elementoLiquidado = TesteElemento::PelaExecucao;
        o.periodo = Periodo::Datas;
        break;
    case QuadroTCESP::Q08:
        o.reservaEmpenhado = o.reservaLiquidado = BaseReserva::SoF;
        o.elementoEmpenhado = o.elementoLiquidado = TesteElemento::SoSemExecucao;
        o.dotacao = false;
        break;
    default: // 02-A, 02-B (the family is an argument)
        break;
    }
    return o;
}

// An empty PARAMEDU leaves rd as a default DbValue instead of failing; reservaAtiva then compares
// whatever text that value gives.
Contexto Contexto::le(FbConnection &conexao)
{
    Contexto c;
    const FbResult p = conexao.select(QStringLiteral("SELECT RD FROM PARAMEDU"));
    c.rd = p.rows.empty() ? DbValue() : p.rows.front().front();
    c.execucaoPorElemento = ExecucaoPorElemento(conexao);
    c.ano = ExercicioCadcli(conexao);
    return c;
}

// Tells whether reserve commitments are to be left out. A null RD counts as an empty text, so it
// turns the rule on under ExcetoT (it is not "T") and off under SoF (it is not "F"); the two bases
// agree for "T" (off) and "F" (on).
bool reservaAtiva(BaseReserva base, const DbValue &rd)
{
    const QString t = rd.isNull() ? QString() : rd.toString();
    return base == BaseReserva::ExcetoT ? t != QLatin1String("T") : t == QLatin1String("F");
}

// Leaves out a commitment that is itself of kind RD and one whose PKEMPA is the number of an RD
// commitment. The COALESCE on PKEMPA matters as well: a null there would make NOT IN unknown and
// drop an ordinary commitment. The text opens with AND, so it must follow an existing condition.
QString clausulaReserva(const QString &alias)
{
    // COALESCE keeps the commitments without a kind: they are not reserves.
    return QStringLiteral(" AND COALESCE(%1.TPEM, '') <> 'RD' AND COALESCE(%1.PKEMPA, 0) NOT IN"
                          " (SELECT RES.PKEMP FROM DESPES RES WHERE RES.TPEM = 'RD')")
        .arg(alias);
}

// The form without parameters: the FUNDEF accounts are found by a subquery inside the text, so it
// can be added to a statement without disturbing the order of its markers. Nenhum adds nothing.
QString clausulaRateio(RateioFA rateio, const QString &alias)
{
    const QString fa = QStringLiteral("(SELECT I.PKEMP FROM RATEIO_PAGAMENTO I INNER JOIN DESCON ON DESCON.CONTA = I.CONTA"
                                      " WHERE DESCON.TIPO = 'FA')");
    switch (rateio) {
    case RateioFA::Exclui:
        return QStringLiteral(" AND %1.PKEMP NOT IN %2").arg(alias, fa);
    case RateioFA::Somente:
        return QStringLiteral(" AND %1.PKEMP IN %2").arg(alias, fa);
    case RateioFA::NenhumEmpenho:
        return QStringLiteral(" AND %1.PKEMP IS NULL").arg(alias);
    case RateioFA::Nenhum:
        break;
    }
    return {};
}

// The accounts are read once and then passed as parameters to later statements, which saves the
// join to DESCON there.
std::vector<DbValue> contasFA(FbConnection &conexao)
{
    const QString sql = QStringLiteral("SELECT CONTA FROM DESCON WHERE TIPO = 'FA' ORDER BY CONTA");
    TdmDemonstrativo::observaConsultaPosicional(sql, {});
    std::vector<DbValue> contas;
    for (const auto &row : conexao.select(sql).rows)
        contas.push_back(row.front());
    return contas;
}

// Appends one parameter per account, in the order of the markers it writes, so it must be called
// when parametros holds exactly the values of the markers that stand earlier in the statement. Two
// accounts give "IN (?, ?)" and two more values. Cases that test no share fall back to the form
// without parameters.
QString clausulaRateio(RateioFA rateio, const QString &alias, const std::vector<DbValue> &contas,
                       std::vector<DbValue> &parametros)
{
    if (rateio != RateioFA::Exclui && rateio != RateioFA::Somente)
        return clausulaRateio(rateio, alias);
    // no FUNDEF account: no commitment has a share on one
    if (contas.empty())
        return rateio == RateioFA::Exclui ? QString() : QStringLiteral(" AND 1 = 0");
    // Reached with at least one account, since an empty IN list is not valid SQL.
    QStringList marcas;
    for (const DbValue &c : contas) {
        marcas << QStringLiteral("?");
        parametros.push_back(c);
    }
    return QStringLiteral(" AND %1EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO I WHERE I.PKEMP = %2.PKEMP AND I.CONTA IN (%3))")
        .arg(rateio == RateioFA::Exclui ? QStringLiteral("NOT ") : QString(), alias, marcas.join(QStringLiteral(", ")));
}

// The in-memory counterpart of clausulaRateio: fa says whether the commitment has a share on a
// FUNDEF account, and the result whether its rows stay in the sum. With fa true, Exclui gives
// false, Somente true and Nenhum true.
bool mantem(RateioFA rateio, bool fa)
{
    switch (rateio) {
    case RateioFA::Exclui:
        return !fa;
    case RateioFA::Somente:
        return fa;
    case RateioFA::NenhumEmpenho: // a commitment always has its number
        return false;
    case RateioFA::Nenhum:
        break;
    }
    return true;
}

// Gives the reserve rule as a column: 0 for a commitment the rule keeps, 1 for one it leaves out.
// The 1 = 1 is there because the clause begins with AND.
QString colunaReserva(const QString &alias)
{
    // (a condition that is unknown leaves the row out, as in a WHERE)
    return QStringLiteral("IIF(1 = 1%1, 0, 1)").arg(clausulaReserva(alias));
}

// Gives equal element texts the same small number, so that groups can be keyed by integers.
// Numbers follow first appearance: the texts X, Y, X get 0, 1, 0. Null gets -1 and is not stored,
// which keeps it apart from an empty text.
int Empenhos::codigo(const DbValue &catec)
{
    if (catec.isNull())
        return -1;
    const QString texto = catec.toString();
    const auto it = m_indices.constFind(texto);
    if (it != m_indices.cend())
        return it.value();
    m_codigos.push_back(texto);
    return m_indices[texto] = int(m_codigos.size()) - 1;
}

// The way back from codigo; a negative code gives a null QString, which Leitura::soma recognises
// as a row without an element. Codes are valid just for the Empenhos object that issued them.
QString Empenhos::elemento(int codigo) const
{
    return codigo < 0 ? QString() : m_codigos[std::size_t(codigo)];
}

// Appending in ascending order keeps the list sorted at no cost. A number equal to or below the
// last one clears the flag, and the next busca sorts: after 5 and 9, adding 7 clears it.
void Empenhos::adiciona(int pkemp, const Dados &d)
{
    if (!m_dados.empty() && m_dados.back().first >= pkemp)
        m_ordenado = false;
    m_dados.emplace_back(pkemp, d);
}

// Sorts on demand and then searches by halves, so although const it may reorder m_dados. The
// pointer it returns goes into that vector and must not be kept across a call to adiciona. Null
// means the number was not read.
const Empenhos::Dados *Empenhos::busca(int pkemp) const
{
    if (!m_ordenado) {
        std::sort(m_dados.begin(), m_dados.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        m_ordenado = true;
    }
    const auto it = std::lower_bound(m_dados.cbegin(), m_dados.cend(), pkemp,
                                     [](const auto &a, int n) { return a.first < n; });
    return it != m_dados.cend() && it->first == pkemp ? &it->second : nullptr;
}

// Throws when a commitment number occurs twice, since busca would then return just one of the
// entries and hide the other.
void Empenhos::confereUnicos() const
{
    // Called for its side effect: it leaves m_dados sorted, and adjacent_find sees duplicates only
    // when they are neighbours.
    busca(0);
    const auto repetido = std::adjacent_find(m_dados.cbegin(), m_dados.cend(),
                                             [](const auto &a, const auto &b) { return a.first == b.first; });
    if (repetido != m_dados.cend())
        throw FbError(QStringLiteral("O empenho %1 foi lido mais de uma vez na mesma consulta.").arg(repetido->first));
}

// Takes the numbers of the commitments with a FUNDEF share, in any order and with repeats. Calling
// it with an empty list still says something: the shares are known and no commitment has one.
void Empenhos::defineComRateioFA(std::vector<int> numeros)
{
    std::sort(numeros.begin(), numeros.end());
    numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
    m_comRateioFA = std::move(numeros);
    m_rateioConhecido = true;
}

// True just when the shares are known and this commitment is not among them. False covers two
// cases, a share and no knowledge, so the caller still has to look the commitment up.
bool Empenhos::semRateioFA(int pkemp) const
{
    return m_rateioConhecido && !std::binary_search(m_comRateioFA.cbegin(), m_comRateioFA.cend(), pkemp);
}

namespace {

// Writes the numbers straight into the SQL text, which needs no quoting because they are integers.
// An empty list gives an empty text, so nadaALer must be tested before the result goes into an IN.
QString listaInteiros(const QList<int> &numeros)
{
    QStringList t;
    for (int n : numeros)
        t.append(QString::number(n));
    return t.join(QStringLiteral(", "));
}

// The column the element prefix is tested on; empty: no test.
QString colunaElemento(TesteElemento teste, bool execucaoPorElemento, const QString &empenho, const QString &linha)
{
    // PelaExecucao switches between the two columns by the execution setting, while SoSemExecucao
    // drops the test altogether when execution is by element. The empty result makes monta leave
    // out the LIKE and the grouped forms select a null element.
    switch (teste) {
    case TesteElemento::Empenho:
        return empenho;
    case TesteElemento::PelaExecucao:
        return execucaoPorElemento ? empenho : linha;
    case TesteElemento::SoSemExecucao:
        return execucaoPorElemento ? QString() : linha;
    }
    return {};
}

// Without fichas, or without months in month mode, an IN list would be empty and the statement
// invalid. The builders then return an empty Consulta, which soma and Leitura::le read as nothing
// to add.
bool nadaALer(const Opcoes &o, const Argumentos &a)
{
    return a.fichas.isEmpty() || (o.periodo == Periodo::Meses && a.meses.isEmpty());
}

// The conditions after the FROM part: fichas of the summed rows (B), the
// apportionment, the element, function and family, the reserve rule on the
// commitment, the period on the summed rows' date.
// The grouped form reads every line's rows at once: the conditions of a
// line (element, function, family) become the grouping columns.
struct Forma
{
    // False gives the single total of one line; true gives the totals by ficha, element, function
    // and family, from which Leitura picks the lines.
    bool agrupada = false;
};

// Parameters are positional, so parametros must arrive with the values of the markers in from, and
// the values appended here follow the order in which their markers enter the WHERE: element,
// function, family, dates. Moving a condition means moving its values too. empenho is the alias of
// the commitment, which may differ from the summed rows B.
Consulta monta(const QString &from, const QString &empenho, const QString &elemento, const Opcoes &o,
               BaseReserva reserva, const Contexto &c, const Argumentos &a, std::vector<DbValue> parametros,
               Forma forma = {})
{
    QString w = QStringLiteral(" WHERE B.FICHA IN (%1)").arg(listaInteiros(a.fichas.numeros()));
    w += clausulaRateio(a.rateio, QStringLiteral("B"));
    if (!forma.agrupada && !elemento.isEmpty()) {
        w += QStringLiteral(" AND %1 LIKE ?").arg(elemento);
        // The argument is a prefix: " 3390 " becomes "3390%" and takes 339030 but not 449052. A
        // blank one becomes "%", which takes any element that is not null.
        parametros.emplace_back(a.elemento.trimmed() + QLatin1Char('%'));
    }
    if (!forma.agrupada && o.dotacao) {
        w += QStringLiteral(" AND A.CFPRO LIKE ?");
        parametros.emplace_back(a.funcao.trimmed() + QLatin1Char('%'));
        // An empty family means no restriction, not a search for an empty TIPO.
        if (!a.familia.isEmpty()) {
            w += QStringLiteral(" AND A.TIPO = ?");
            parametros.emplace_back(a.familia);
        }
    }
    if (reservaAtiva(reserva, c.rd))
        w += clausulaReserva(empenho);
    if (o.periodo == Periodo::Meses) {
        w += QStringLiteral(" AND EXTRACT(MONTH FROM B.DATAE) IN (%1)").arg(listaInteiros(a.meses));
    } else {
        w += QStringLiteral(" AND B.DATAE BETWEEN ? AND ?");
        parametros.emplace_back(a.de);
        parametros.emplace_back(a.ate);
    }
    if (!forma.agrupada)
        return {QStringLiteral("SELECT CAST(SUM(B.VADEM) AS DOUBLE PRECISION) AS ACUMULADO FROM ") + from + w,
                std::move(parametros)};
    // An untested element still needs its column, since the rows are read by position; the typed
    // null puts all elements of a ficha into one group.
    const QString colunaElemento = elemento.isEmpty() ? QStringLiteral("CAST(NULL AS VARCHAR(20))") : elemento;
    const QString dotacao = o.dotacao ? QStringLiteral("A.CFPRO, A.TIPO")
                                      : QStringLiteral("CAST(NULL AS VARCHAR(30)), CAST(NULL AS VARCHAR(2))");
    // The order ficha, element, function, family, sum is the one Leitura::le reads. The sum is not
    // cast to double here, so that Leitura can add the groups as Decimal.
    return {QStringLiteral("SELECT B.FICHA, %1 AS ELEMENTO, %2, SUM(B.VADEM) AS ACUMULADO FROM ")
                    .arg(colunaElemento, dotacao)
                + from + w + QStringLiteral(" GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4"),
            std::move(parametros)};
}

// SUM over no rows gives one row holding null, so a null is taken as zero like an empty query.
double soma(FbConnection &conexao, const Consulta &q)
{
    if (q.sql.isEmpty())
        return 0;
    TdmDemonstrativo::observaConsultaPosicional(q.sql, q.parametros);
    const FbResult r = conexao.select(q.sql, q.parametros);
    if (r.rows.empty() || r.rows.front().front().isNull())
        return 0;
    return r.rows.front().front().toDouble();
}

} // namespace

namespace {

// The summed row is itself the commitment here, so alias B serves for both and the Empenho and
// PelaExecucao tests end on the same column.
Consulta empenhadoNaForma(const Opcoes &o, const Contexto &c, const Argumentos &a, Forma forma)
{
    if (nadaALer(o, a))
        return {};
    QString from = QStringLiteral("DESPES B");
    if (o.dotacao)
        from += QStringLiteral(" INNER JOIN DESDIS A ON A.FICHA = B.FICHA");
    const QString elemento = colunaElemento(o.elementoEmpenhado, c.execucaoPorElemento, QStringLiteral("B.CATEC"),
                                            QStringLiteral("B.CATEC"));
    return monta(from, QStringLiteral("B"), elemento, o, o.reservaEmpenhado, c, a, {}, forma);
}

// The days whose liquidations a sum can take: the exercise's, narrowed to
// the sum's period (the first to the last month of the list, or the two
// dates); the procedure gives exactly the liquidations dated within its
// bounds, so the rows left are those the period's test keeps from the
// exercise's. The period's own test stays.
std::pair<QDate, QDate> diasDaLiquidacao(const Opcoes &o, const Contexto &c, const Argumentos &a)
{
    // meses must not be empty, because the smallest and largest are dereferenced; sqlLiquidacoes
    // makes sure of it through nadaALer. A month outside 1 to 12 leaves the bounds at the whole
    // exercise.
    QDate inicio(c.ano, 1, 1), fim(c.ano, 12, 31);
    if (o.periodo == Periodo::Meses) {
        const auto [menor, maior] = std::minmax_element(a.meses.cbegin(), a.meses.cend());
        if (*menor >= 1 && *maior <= 12) {
            inicio = QDate(c.ano, *menor, 1);
            // The last day of the last month, whatever its length: for months 4, 5 and 6 the first
            // of June goes to the first of July and back one day, giving 1 April to 30 June.
            fim = QDate(c.ano, *maior, 1).addMonths(1).addDays(-1);
        }
    } else if (a.de.isValid() && a.ate.isValid()) {
        // Keeps the part of the period that lies within the exercise: 15.12.2023 to 10.02.2024 in
        // exercise 2024 becomes 01.01.2024 to 10.02.2024.
        inicio = std::max(inicio, a.de);
        fim = std::min(fim, a.ate);
    }
    return {inicio, fim};
}

// B is the liquidation and D its commitment. The fichas and the period are tested on B, while the
// reserve rule and the allocation come from D, so a row whose ficha differs from its commitment's
// is listed under its own and classified by the other.
Consulta liquidadoNaForma(const Opcoes &o, const Contexto &c, const Argumentos &a)
{
    if (nadaALer(o, a))
        return {};
    const QString elemento = colunaElemento(o.elementoLiquidado, c.execucaoPorElemento, QStringLiteral("D.CATEC"),
                                            QStringLiteral("B.CATEC"));
    // the liquidations of the whole exercise, each with its commitment
    std::vector<DbValue> parametros{DbValue(QDate(c.ano, 1, 1)), DbValue(QDate(c.ano, 12, 31))};
    return monta(QStringLiteral("LIQUIDADA(?, ?) B INNER JOIN DESPES D ON D.PKEMP = B.PKEMP")
                     + (o.dotacao ? QStringLiteral(" INNER JOIN DESDIS A ON A.FICHA = D.FICHA") : QString()),
                 QStringLiteral("D"), elemento, o, o.reservaLiquidado, c, a, std::move(parametros));
}

} // namespace

Consulta sqlEmpenhado(const Opcoes &o, const Contexto &c, const Argumentos &a)
{
    return empenhadoNaForma(o, c, a, {});
}

Consulta sqlLiquidado(const Opcoes &o, const Contexto &c, const Argumentos &a)
{
    return liquidadoNaForma(o, c, a);
}

// The element, function and family of the arguments are not applied here; they come back as
// columns, so one reading serves lines that differ in them.
Consulta sqlEmpenhadoAgrupado(const Opcoes &o, const Contexto &c, const Argumentos &a)
{
    return empenhadoNaForma(o, c, a, {true});
}

// Gives the bare liquidations of the fichas and period, with no test on the commitment;
// sqlLiquidadoAgrupado wraps this text and Leitura::leLiquidado reads its four columns by
// position. In date mode four values are bound in this order: the procedure's two bounds, then the
// two dates of the period.
Consulta sqlLiquidacoes(const Opcoes &o, const Contexto &c, const Argumentos &a)
{
    if (nadaALer(o, a))
        return {};
    const auto [inicio, fim] = diasDaLiquidacao(o, c, a);
    std::vector<DbValue> parametros{DbValue(inicio), DbValue(fim)};
    QString periodo;
    if (o.periodo == Periodo::Meses) {
        periodo = QStringLiteral(" AND EXTRACT(MONTH FROM L.DATAE) IN (%1)").arg(listaInteiros(a.meses));
    } else {
        periodo = QStringLiteral(" AND L.DATAE BETWEEN ? AND ?");
        parametros.emplace_back(a.de);
        parametros.emplace_back(a.ate);
    }
    return {QStringLiteral("SELECT L.PKEMP, L.FICHA, L.CATEC, L.VADEM FROM LIQUIDADA(?, ?) L WHERE L.FICHA IN (%1)%2")
                .arg(listaInteiros(a.fichas.numeros()), periodo),
            std::move(parametros)};
}

// Wraps the text of sqlLiquidacoes without adding a marker, so the parameters that came with it
// stay right as they are. A new condition with a marker would have to respect their order.
Consulta sqlLiquidadoAgrupado(const Opcoes &o, const Contexto &c, const Argumentos &a)
{
    // The procedure's rows of the lines' fichas and period taken first
    // (FIRST keeps the engine from merging the derived table into the join,
    // which would join every row of the exercise to its commitment before
    // the fichas are tested), only those joined to their commitment and
    // summed by allocation and element, the allocation's function and
    // family named afterwards (narrow sort keys).
    Consulta q = sqlLiquidacoes(o, c, a);
    if (q.sql.isEmpty())
        return q;
    // Replaces the first six characters, so the text of sqlLiquidacoes must go on starting with
    // SELECT.
    const QString daFicha = QString(q.sql).replace(0, 6, QStringLiteral("SELECT FIRST 2147483647"));
    const QString elemento = colunaElemento(o.elementoLiquidado, c.execucaoPorElemento, QStringLiteral("D.CATEC"),
                                            QStringLiteral("B.CATEC"));
    // The 1 = 1 gives the clauses something to follow, as they begin with AND and may all be
    // absent.
    QString w = QStringLiteral(" WHERE 1 = 1") + clausulaRateio(a.rateio, QStringLiteral("B"));
    if (reservaAtiva(o.reservaLiquidado, c.rd))
        w += clausulaReserva(QStringLiteral("D"));
    const QString colunaElemento = elemento.isEmpty() ? QStringLiteral("CAST(NULL AS VARCHAR(20))") : elemento;
    // Both fichas are grouped: the row's is what a line is matched on, the commitment's leads to
    // the allocation.
    const QString totais = QStringLiteral("SELECT B.FICHA, D.FICHA AS DOTACAO, %1 AS ELEMENTO, SUM(B.VADEM) AS ACUMULADO FROM (%2) B"
                                          " INNER JOIN DESPES D ON D.PKEMP = B.PKEMP%3 GROUP BY 1, 2, 3")
                               .arg(colunaElemento, daFicha, w);
    // Both forms return the five columns that Leitura::le expects, with nulls for function and
    // family when the allocation is not used. With it, the inner join drops groups whose
    // commitment's ficha is not in DESDIS.
    if (!o.dotacao)
        q.sql = QStringLiteral("SELECT T.FICHA, T.ELEMENTO, CAST(NULL AS VARCHAR(30)), CAST(NULL AS VARCHAR(2)), T.ACUMULADO"
                               " FROM (%1) T ORDER BY 1, 2")
                    .arg(totais);
    else
        q.sql = QStringLiteral("SELECT T.FICHA, T.ELEMENTO, A.CFPRO, A.TIPO, T.ACUMULADO FROM (%1) T"
                               " INNER JOIN DESDIS A ON A.FICHA = T.DOTACAO ORDER BY 1, 2, 3, 4")
                    .arg(totais);
    return q;
}

// Tells the two cases that depend on the payment shares of a commitment; for these the first
// constructor of Leitura tests the shares in memory instead of in the SQL.
bool testaRateio(RateioFA rateio)
{
    return rateio == RateioFA::Exclui || rateio == RateioFA::Somente;
}

// NenhumEmpenho asks for rows without a commitment number, which cannot be looked up by number, so
// the second constructor leaves that case to the SQL form.
bool umaLinhaPorEmpenho(RateioFA rateio)
{
    return rateio != RateioFA::NenhumEmpenho;
}

// todas must cover the lines that will be asked for later: its fichas and period bound what is
// read. The Empenhos passed on is empty, so leLiquidado first collects the rows and then looks up
// their commitments.
Leitura::Leitura(FbConnection &conexao, const Opcoes &o, const Contexto &c, const Argumentos &todas)
    : m_opcoes(o), m_execucaoPorElemento(c.execucaoPorElemento)
{
    le(conexao, sqlEmpenhadoAgrupado(o, c, todas), m_empenhado);
    if (testaRateio(todas.rateio))
        leLiquidado(conexao, c, todas, {}, contasFA(conexao));
    else
        le(conexao, sqlLiquidadoAgrupado(o, c, todas), m_liquidado);
}

// For a caller that has already read the committed groups and the commitments; both are taken
// over, which spares reading them again. Commitments absent from empenhos are still looked up, so
// the list need not be complete.
Leitura::Leitura(FbConnection &conexao, const Opcoes &o, const Contexto &c, const Argumentos &todas, std::vector<Grupo> empenhado,
                 Empenhos empenhos, const std::vector<DbValue> &contas)
    : m_opcoes(o), m_execucaoPorElemento(c.execucaoPorElemento), m_empenhado(std::move(empenhado))
{
    if (umaLinhaPorEmpenho(todas.rateio))
        leLiquidado(conexao, c, todas, std::move(empenhos), contas);
    else
        le(conexao, sqlLiquidadoAgrupado(o, c, todas), m_liquidado);
}

// Hands over the rows one at a time without keeping the result in memory, in a transaction of its
// own. linha must take the values it needs during the call, since the next fetch moves the
// statement on. If it throws, the commit is not reached.
void percorre(FbConnection &conexao, const Consulta &q, const std::function<void(const FbStatement &)> &linha)
{
    TdmDemonstrativo::observaConsultaPosicional(q.sql, q.parametros);
    FbTransaction tr(conexao);
    FbStatement st(tr, q.sql, FbStatement::Markers::AsWritten);
    st.bindAll(q.parametros);
    st.open();
    while (st.fetch())
        linha(st);
    tr.commit();
}

namespace {

// The caller must add n values in the same place of its parameter list; 3 gives "?, ?, ?".
QString marcas(std::size_t n)
{
    QStringList m;
    for (std::size_t i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

// The commitments of the numbers, read into empenhos with the facts the
// liquidated sum tests: the reserve rule (when it is active) and a payment
// share on one of the FUNDEF accounts (when there is one).
void leEmpenhos(FbConnection &conexao, const std::vector<int> &numeros, bool reserva, const std::vector<DbValue> &contas,
                Empenhos &empenhos)
{
    // The numbers go in portions so that the IN list stays bounded: 1200 numbers make three
    // queries of 500, 500 and 200.
    constexpr std::size_t porVez = 500;
    for (std::size_t i = 0; i < numeros.size(); i += porVez) {
        const std::size_t n = std::min(porVez, numeros.size() - i);
        std::vector<DbValue> parametros;
        QString fa = QStringLiteral("0");
        if (!contas.empty()) {
            fa = QStringLiteral("IIF(EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO I WHERE I.PKEMP = B.PKEMP AND I.CONTA IN (%1)), 1, 0)")
                     .arg(marcas(contas.size()));
            // The accounts come before the numbers because their markers stand in the select list,
            // ahead of the WHERE.
            parametros = contas;
        }
        for (std::size_t k = 0; k < n; ++k)
            parametros.emplace_back(numeros[i + k]);
        const Consulta q{QStringLiteral("SELECT B.PKEMP, B.FICHA, B.CATEC, %1, %2 FROM DESPES B WHERE B.PKEMP IN (%3)")
                             .arg(reserva ? colunaReserva(QStringLiteral("B")) : QStringLiteral("0"), fa, marcas(n)),
                         std::move(parametros)};
        // The element is coded by the same Empenhos that codes the liquidation rows, so codes from
        // both sides can be used in one grouping key.
        percorre(conexao, q, [&](const FbStatement &st) {
            empenhos.adiciona(int(st.value(0).toInt()),
                              {int(st.value(1).toInt()), empenhos.codigo(st.value(2)), st.value(3).toInt() != 0,
                               st.value(4).toInt() != 0});
        });
    }
}

} // namespace

// The liquidated rows of every line, each joined to its commitment (the
// plain form's inner join to DESPES D) and, with the allocation, to the
// commitment's allocation; summed by the row's allocation, the
// commitment's allocation and the tested element, as the plain form's
// conditions select them: the apportionment on the commitment's number,
// the reserve rule on the commitment.
void Leitura::leLiquidado(FbConnection &conexao, const Contexto &c, const Argumentos &todas, Empenhos empenhos,
                          const std::vector<DbValue> &contas)
{
    const Consulta q = sqlLiquidacoes(m_opcoes, c, todas);
    if (q.sql.isEmpty())
        return;
    const bool reserva = reservaAtiva(m_opcoes.reservaLiquidado, c.rd);
    // which element a group is by: the commitment's, the row's or none
    const QString coluna = colunaElemento(m_opcoes.elementoLiquidado, c.execucaoPorElemento, QStringLiteral("D"),
                                          QStringLiteral("B"));
    // A liquidation reduced to what the grouping needs, small enough to be set aside until its
    // commitment is known.
    struct Linha
    {
        int pkemp, ficha, elemento;
        Decimal valor;
        bool nulo;
    };
    // The row's ficha, the commitment's ficha and the element code, the same three columns
    // sqlLiquidadoAgrupado groups by.
    struct Chave
    {
        int ficha, dotacao, elemento;
        bool operator<(const Chave &o) const
        {
            return std::tie(ficha, dotacao, elemento) < std::tie(o.ficha, o.dotacao, o.elemento);
        }
    };
    std::map<Chave, Decimal> somas;
    std::vector<Linha> semEmpenho; // rows whose commitment the list did not read
    // Adds one row to its group once its commitment is known, after the apportionment and reserve
    // tests.
    const auto soma = [&](const Linha &l, const Empenhos::Dados &d) {
        if (!mantem(todas.rateio, d.fa) || (reserva && d.reserva))
            return;
        const int elemento = coluna.isEmpty() ? -1 : coluna == QLatin1String("D") ? d.elemento : l.elemento;
        // The group is created even when the amount is null, as GROUP BY would give it a row; its
        // total then stays zero.
        Decimal &total = somas[{l.ficha, d.ficha, elemento}];
        if (!l.nulo)
            total += l.valor;
    };
    // A row without a commitment number is passed over, since the inner join would not match it
    // either.
    percorre(conexao, q, [&](const FbStatement &st) {
        const DbValue pkemp = st.value(0);
        if (pkemp.isNull())
            return;
        const DbValue valor = st.value(3);
        const Linha l{int(pkemp.toInt()), int(st.value(1).toInt()), empenhos.codigo(st.value(2)),
                      valor.isNull() ? Decimal() : valor.toDecimal(), valor.isNull()};
        // Rows whose commitment is already known are summed at once; the others wait, so that no
        // second query is needed per row.
        if (const Empenhos::Dados *d = empenhos.busca(l.pkemp))
            soma(l, *d);
        else if (!empenhos.semRateioFA(l.pkemp) || mantem(todas.rateio, false))
            semEmpenho.push_back(l);
        // (else its commitment has no share on a FUNDEF account: the
        // apportionment leaves it out, nothing to look up)
    });
    // Runs after the reading of the liquidations has ended. The numbers are made unique first,
    // because several liquidations may share a commitment and a repeated number could enter
    // empenhos twice through different portions.
    if (!semEmpenho.empty()) {
        std::vector<int> numeros;
        for (const Linha &l : semEmpenho)
            numeros.push_back(l.pkemp);
        std::sort(numeros.begin(), numeros.end());
        numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
        // The accounts are passed on just when a share changes the outcome: under Exclui and
        // Somente the two answers differ, under Nenhum both are true and the share lookup is
        // spared.
        leEmpenhos(conexao, numeros, reserva, mantem(todas.rateio, false) != mantem(todas.rateio, true) ? contas : std::vector<DbValue>(),
                   empenhos);
        // A row whose commitment is still not found is dropped, as by the inner join.
        for (const Linha &l : semEmpenho)
            if (const Empenhos::Dados *d = empenhos.busca(l.pkemp))
                soma(l, *d);
    }
    // the allocation's function and family (a row whose commitment's
    // allocation has none is left out, as by the inner join)
    QHash<int, std::pair<QString, QString>> dotacoes;
    // Function and family are fetched once per allocation after the summing, so the number of
    // lookups follows the groups and not the liquidations.
    if (m_opcoes.dotacao && !somas.empty()) {
        std::vector<int> fichas;
        for (const auto &[chave, valor] : somas)
            fichas.push_back(chave.dotacao);
        std::sort(fichas.begin(), fichas.end());
        fichas.erase(std::unique(fichas.begin(), fichas.end()), fichas.end());
        std::vector<DbValue> parametros(fichas.cbegin(), fichas.cend());
        const Consulta qd{QStringLiteral("SELECT FICHA, CFPRO, TIPO FROM DESDIS WHERE FICHA IN (%1)").arg(marcas(fichas.size())),
                          std::move(parametros)};
        percorre(conexao, qd, [&](const FbStatement &st) {
            dotacoes.insert(int(st.value(0).toInt()), {st.value(1).toString(), st.value(2).toString()});
        });
    }
    // Turns the integer keys back into texts, so that groups summed here look like those read by
    // le and soma can treat both alike. An element code of -1 becomes a null text.
    for (const auto &[chave, valor] : somas) {
        std::pair<QString, QString> dotacao;
        if (m_opcoes.dotacao) {
            const auto it = dotacoes.constFind(chave.dotacao);
            if (it == dotacoes.cend())
                continue;
            dotacao = it.value();
        }
        m_liquidado.push_back({chave.ficha, empenhos.elemento(chave.elemento), dotacao.first, dotacao.second, valor});
    }
}

// Reads the five columns by position, so it fits both grouped statements. A null sum counts as
// zero, and groups are appended to those already there.
void Leitura::le(FbConnection &conexao, const Consulta &q, std::vector<Grupo> &grupos)
{
    if (q.sql.isEmpty())
        return;
    TdmDemonstrativo::observaConsultaPosicional(q.sql, q.parametros);
    const FbResult r = conexao.select(q.sql, q.parametros);
    for (const auto &row : r.rows)
        grupos.push_back({int(row[0].toInt()), row[1].toString(), row[2].toString(), row[3].toString(),
                          row[4].isNull() ? Decimal() : row[4].toDecimal()});
}

// Picks the groups of one line with the tests that the plain form puts in its WHERE. The period,
// the apportionment and the reserve rule are not tested again: they were fixed when the groups
// were read, so a must agree with the arguments given to the constructor.
double Leitura::soma(const std::vector<Grupo> &grupos, TesteElemento teste, const Argumentos &a) const
{
    if (a.fichas.isEmpty())
        return 0;
    // False in the single case where colunaElemento gives no column; the groups then carry no
    // element, and testing it would reject them all.
    const bool comElemento = teste != TesteElemento::SoSemExecucao || !m_execucaoPorElemento;
    const QString elemento = a.elemento.trimmed();
    const QString funcao = a.funcao.trimmed();
    Decimal total;
    for (const Grupo &g : grupos) {
        if (!a.fichas.contem(g.ficha))
            continue;
        // (a row without an element meets no element's prefix, as in LIKE)
        if (comElemento && (g.elemento.isNull() || !g.elemento.startsWith(elemento)))
            continue;
        // Function is a prefix and family an exact match, an empty family taking any. With
        // function "12", a CFPRO starting with 12 passes and one starting with 10 does not.
        if (m_opcoes.dotacao && (!g.cfpro.startsWith(funcao) || (!a.familia.isEmpty() && g.tipo != a.familia)))
            continue;
        total = total + g.valor;
    }
    // The conversion to double comes after the last addition, so the groups are added as Decimal.
    return total.toDouble();
}

// Runs no query, so it can be called for as many lines as needed after the one reading.
double Leitura::empenhado(const Argumentos &a) const
{
    return soma(m_empenhado, m_opcoes.elementoEmpenhado, a);
}

double Leitura::liquidado(const Argumentos &a) const
{
    return soma(m_liquidado, m_opcoes.elementoLiquidado, a);
}

// Runs a query for this one line; an empty selection gives 0. For many lines over the same fichas
// and period, a Leitura reads once instead.
double empenhado(FbConnection &conexao, const Opcoes &o, const Contexto &c, const Argumentos &a)
{
    return soma(conexao, sqlEmpenhado(o, c, a));
}

double liquidado(FbConnection &conexao, const Opcoes &o, const Contexto &c, const Argumentos &a)
{
    return soma(conexao, sqlLiquidado(o, c, a));
}

} // namespace SomasDespesa
