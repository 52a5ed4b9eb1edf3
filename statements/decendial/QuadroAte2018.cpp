/*
 * Supplies the texts, date windows and SQL of a four-line table that compares education revenue
 * with the deposits made for it. The code patterns come from linha, which picks one of two tables
 * by plano2018, and each deposit is matched to a line by the percentage band of its transfer. The
 * bands exist twice, as SQL in faixa and as a test in naFaixa, and must be changed together. The
 * queries either compute one decêndio at a time (sqlDecendio) or return sums by day over a span
 * (sqlReceitaAno, sqlDepositosAno), whose percentages and days faixaDe and decendioDoDeposito can
 * classify.
 */
#include "statements/decendial/QuadroAte2018.h"

#include "framework/connection/Funcoes.h"
#include "framework/data/Formatos.h"

#include <stdexcept>

namespace QuadroAte2018 {

namespace {

QStringList lista(std::initializer_list<const char *> c)
{
    QStringList r;
    for (const char *s : c)
        r << QLatin1String(s);
    return r;
}

const std::array<Linha, 4> &linhas2018()
{
    static const std::array<Linha, 4> l = {{
        {1, QStringLiteral("IPTU/ ITBI/ ISS/ IRRF/ DÍVIDA ATIVA ETC  ("),
         lista({"1118.01.1.0%", "1113.03.1.1%", "1113.03.4.1%", "1118.01.1.9%", "1118.01.1.8%", "1118.01.4.1%", "1118.02.3.0%",
                "1118.02.3.1%", "1118.02.3.8%", "1118.02.3.9%", "1118.02.4.0%", "11__.__._.2%", "11__.__._.4%", "11__.__._.3%"}),
         lista({"1113.03.1.1%", "1113.03.4.1%", "1118.01.1.1%", "1118.01.4.1%", "1118.01.1.8%", "1118.01.1.9%", "1118.02.3.8%",
                "1118.02.3.9%", "1118.02.3.0%", "1118.02.3.1%", "1118.02.4.0%", "11__.__._.2%", "11__.__._.4%", "11__.__._.3%"})},
        {2, QStringLiteral("IPVA/ ITR  ("), lista({"1728.01.2.1%", "1718.01.5.1%"}), lista({"1728.01.2.1%", "1718.01.5.1%"})},
        {3, QStringLiteral("FPM/ ICMS/ IPI/ LC87/96  ("), lista({"1718.01.2.1%", "1718.06.1.1%", "1728.01.1.1%", "1728.01.3.1%"}),
         lista({"1718.01.2.1%", "1718.06.1.1%", "1728.01.1.1%", "1728.01.3.1%"})},
        {3, QStringLiteral("1% FPM ("), lista({"1718.01.3.1%", "1718.01.4.1%"}), lista({"1718.01.3.1%", "1718.01.4.1%"})},
    }};
    return l;
}

const std::array<Linha, 4> &linhasAnteriores()
{
    // Starts from a copy of the 2018 table to keep its labels and replaces both code lists of each
    // line with the same older patterns.
    static const std::array<Linha, 4> l = [] {
        std::array<Linha, 4> r = linhas2018();
        const QStringList c1 = lista({"1112.02%", "1112.04.31%", "1112.04.34%", "1112.08%", "1113.05%", "1911%", "1913%", "1931%"});
        const QStringList c2 = lista({"1722.01.02%", "1721.01.05%"});
        const QStringList c3 = lista({"1721.01.02%", "1721.36.00%", "1722.01.01%", "1722.01.04%"});
        const QStringList c4 = lista({"1721.01.03%", "1721.01.04%"});
        const QStringList *c[] = {&c1, &c2, &c3, &c4};
        for (std::size_t i = 0; i < 4; ++i)
            r[i].codigosParte = r[i].codigosReceita = *c[i];
        return r;
    }();
    return l;
}

// The outer parentheses keep the alternatives together when callers add further AND conditions. An
// allocation that meets several patterns is still selected once. The patterns are pasted in as
// they are, so they must be constants without quotes.
QString codigos(const QStringList &c)
{
    QStringList partes;
    for (const QString &m : c)
        partes << QStringLiteral("RECDIS.CODRE LIKE '%1'").arg(m);
    return QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// Both limits are exclusive, and an allocation whose PERCE is null fails the comparison and is
// left out.
const QString alocacoesEducacao = QStringLiteral("RECDIS.TIPO = 'ED' AND RECDIS.PERCE > 0 AND RECDIS.PERCE < 100");

// Matching DB as well as the account number keeps a movement from being joined, and so summed
// again, to an account of the same number under another DB.
QString juncaoContas(bool plano2018)
{
    return plano2018 ? QStringLiteral(" INNER JOIN DESCON ON DESCON.DB = ORDCAI.DB AND DESCON.CONTA = ORDCAI.CONTA")
                     : QStringLiteral(" INNER JOIN DESCON ON DESCON.CONTA = ORDCAI.CONTA");
}

const QString transferenciasEducacao = QStringLiteral(
    " INNER JOIN TRANSFERENCIA ON TRANSFERENCIA.PK_TRANSFERENCIA = ORDCAI.FK_TRANSFERENCIA");
const QString condicaoDepositos =
    QStringLiteral("ORDCAI.NTRANSF > 0 AND TRANSFERENCIA.TIPO = 'ED' AND DESCON.TIPO = 'ED'");

} // namespace

const Linha &linha(int n, bool plano2018)
{
    // Checked before the conversion to an unsigned index, where n = 0 would otherwise wrap to a
    // huge value.
    if (n < 1 || n > 4)
        throw std::invalid_argument("linha do quadro inválida");
    return (plano2018 ? linhas2018() : linhasAnteriores())[static_cast<std::size_t>(n - 1)];
}

QString rotulo(int n, double parte)
{
    // parte is a fraction, as sqlParte returns it: 0.25 is formatted as 25 percent. The label is
    // the same in both tables, so the 2018 one serves for either.
    return linha(n, true).rotulo + Formatos::FormatFloat(QStringLiteral("#,0.00"), parte * 100.0) + QStringLiteral("%)");
}

QString faixa(int n)
{
    switch (n) {
    case 1: return QStringLiteral("TRANSFERENCIA.PERCE > 20 AND TRANSFERENCIA.PERCE < 100");
    case 2: return QStringLiteral("TRANSFERENCIA.PERCE > 10 AND TRANSFERENCIA.PERCE < 20");
    case 3: return QStringLiteral("TRANSFERENCIA.PERCE > 0 AND TRANSFERENCIA.PERCE <= 10");
    default: return {};
    }
}

bool naFaixa(int n, double perce)
{
    switch (n) {
    case 1: return perce > 20 && perce < 100;
    case 2: return perce > 10 && perce < 20;
    case 3: return perce > 0 && perce <= 10;
    default: return false;
    }
}

// The bands do not overlap, so the first match is the only one: 25 gives 1, 15 gives 2, 5 gives 3,
// and 20 gives no value.
std::optional<int> faixaDe(double perce)
{
    for (int n = 1; n <= 3; ++n)
        if (naFaixa(n, perce))
            return n;
    return std::nullopt;
}

// The windows of the decêndio named by its closing day, 10, 20 or 30; 30 stands for the rest of
// the month whatever its length. All bounds are inclusive.
Janela janela(int ano, int mes, int dia)
{
    const int ultimo = UltimoDiaMes(mes, ano);
    Janela j;
    switch (dia) {
    case 10:
        j.receitaIni = QDate(ano, mes, 1);
        j.receitaFim = QDate(ano, mes, 10);
        // January's window opens on the 2nd, so deposits of 2 to 10 January count for its first
        // decêndio; in the other months it opens on the 11th, after the previous month's third
        // window.
        j.depositoIni = QDate(ano, mes, mes == 1 ? 1 : 10).addDays(1);
        j.depositoFim = QDate(ano, mes, 20);
        break;
    case 20:
        j.receitaIni = QDate(ano, mes, 11);
        j.receitaFim = QDate(ano, mes, 20);
        j.depositoIni = QDate(ano, mes, 21);
        j.depositoFim = QDate(ano, mes, ultimo);
        break;
    case 30:
        j.receitaIni = QDate(ano, mes, 21);
        j.receitaFim = QDate(ano, mes, ultimo);
        // December's ends where it starts: its deposits always count 0
        j.depositoIni = QDate(ano, mes, ultimo).addDays(1);
        // December's range runs from 1 January of the next year back to 31 December, so no date
        // lies in it. The separate case also keeps mes + 1 from reaching 13, which is no valid
        // month.
        j.depositoFim = mes == 12 ? QDate(ano, 12, 31) : QDate(ano, mes + 1, 10);
        break;
    default: throw std::invalid_argument("decêndio inválido");
    }
    return j;
}

// The windows of a year do not overlap, so the first hit is the only one: 5 March gives (2, 30)
// and 25 December gives (12, 20). A date of another year, or 1 January, gives no value.
std::optional<std::pair<int, int>> decendioDoDeposito(int ano, const QDate &data)
{
    for (int mes = 1; mes <= 12; ++mes)
        for (int dia : {10, 20, 30}) {
            const Janela j = janela(ano, mes, dia);
            if (j.depositoIni <= data && data <= j.depositoFim)
                return std::make_pair(mes, dia);
        }
    return std::nullopt;
}

// Returns one row for each distinct net fraction, PERCE less DEDUZ, among the allocations that
// have postings between :DE and :ATE. There may be several rows, or none when nothing was posted.
QString sqlParte(int n, bool plano2018)
{
    return QStringLiteral("SELECT DISTINCT CAST((COALESCE(RECDIS.PERCE, 0) - COALESCE(RECDIS.DEDUZ, 0)) / 100 AS NUMERIC(10,4)) AS PERCENTUAL "
                          "FROM RECEIT INNER JOIN RECDIS ON RECDIS.PK_RECDIS = RECEIT.FK_FICHA WHERE ")
           + codigos(linha(n, plano2018).codigosParte) + QStringLiteral(" AND ") + alocacoesEducacao
           + QStringLiteral(" AND RECEIT.DTLAN BETWEEN :DE AND :ATE ORDER BY 1");
}

// One reading gives four rows, LINHA 1 to 4, since RDB$DATABASE has a single row and empty sums
// become 0. The same :RI/:RF and :DI/:DF serve all the lines, the revenue window and the deposit
// window of janela.
QString sqlDecendio(bool plano2018)
{
    QStringList partes;
    for (int n = 1; n <= 4; ++n) {
        const Linha &l = linha(n, plano2018);
        QString receita = QStringLiteral("(SELECT COALESCE(SUM(RECEIT.VAREC), 0) FROM RECEIT WHERE RECEIT.FK_FICHA IN "
                                         "(SELECT RECDIS.PK_RECDIS FROM RECDIS WHERE ")
                          + codigos(l.codigosReceita) + QStringLiteral(" AND ") + alocacoesEducacao
                          + QStringLiteral(") AND RECEIT.DTLAN BETWEEN :RI AND :RF)");
        // each side of the balance summed on its own
        const QString deposito =
            n == 4 ? QStringLiteral("CAST(0 AS NUMERIC(18,2))")
                   : QStringLiteral("(SELECT COALESCE(SUM(ORDCAI.CREDI), 0) - COALESCE(SUM(ORDCAI.DEBIT), 0) FROM ORDCAI")
                         + transferenciasEducacao + juncaoContas(plano2018) + QStringLiteral(" WHERE ") + condicaoDepositos
                         + QStringLiteral(" AND ") + faixa(n)
                         + QStringLiteral(" AND CAST(ORDCAI.DTLAN AS DATE) BETWEEN :DI AND :DF)");
        // The three texts are put in by a single call, in one pass, so the percent signs of the
        // LIKE patterns in receita are not searched for place markers.
        partes << QStringLiteral("SELECT CAST(%1 AS INTEGER) AS LINHA, %2 AS ARRECADADO, %3 AS DEPOSITADO FROM RDB$DATABASE")
                      .arg(QString::number(n), receita, deposito);
    }
    // UNION ALL promises no row order, hence the sort on LINHA.
    return partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1");
}

// Applies no line's patterns: the rows carry CODRE, and whoever reads them has to match it to the
// lines.
QString sqlReceitaAno()
{
    return QStringLiteral("SELECT RECDIS.CODRE, RECEIT.DTLAN, COALESCE(SUM(RECEIT.VAREC), 0) AS VALOR FROM RECEIT "
                          "INNER JOIN RECDIS ON RECDIS.PK_RECDIS = RECEIT.FK_FICHA WHERE ")
           + alocacoesEducacao
           + QStringLiteral(" AND RECDIS.CODRE IS NOT NULL AND RECEIT.DTLAN BETWEEN :DE AND :ATE GROUP BY 1, 2 ORDER BY 1, 2");
}

// Groups by PERCE instead of filtering by band, so percentages outside every band are returned
// too. The cast to DATE drops the time of day; without it, movements later than midnight on the
// last day would miss the BETWEEN and one day would split into several groups.
QString sqlDepositosAno(bool plano2018)
{
    return QStringLiteral("SELECT CAST(ORDCAI.DTLAN AS DATE) AS DIA, TRANSFERENCIA.PERCE, "
                          "COALESCE(SUM(ORDCAI.CREDI), 0) - COALESCE(SUM(ORDCAI.DEBIT), 0) AS SALDO "
                          "FROM ORDCAI")
           + transferenciasEducacao + juncaoContas(plano2018) + QStringLiteral(" WHERE ") + condicaoDepositos
           + QStringLiteral(" AND CAST(ORDCAI.DTLAN AS DATE) BETWEEN :DE AND :ATE GROUP BY 1, 2 ORDER BY 1, 2");
}

} // namespace QuadroAte2018
