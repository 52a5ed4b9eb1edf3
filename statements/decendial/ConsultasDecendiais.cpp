/*
 * Writes the SQL and the parameters for the deposits and the revenue of a quarter, split into
 * three months of three windows each; it runs no query itself. Each window is known by its month
 * and window digits, and the same digits name the parameters in the SQL text, the result columns
 * and the entries filled by the parametros functions, so these must change together. Revenue lines
 * are chosen by code masks, which serve both as SQL conditions (condicao) and as a test in memory
 * (atende).
 */
#include "statements/decendial/ConsultasDecendiais.h"

#include "statements/pattern/RegrasEducacao.h"

#include <QDate>
#include <map>

namespace ConsultasDecendiais {

namespace {

// The window parameters of month m (1 to 3) and window d (1 to 3).
QString ini(int m, int d) { return QStringLiteral(":I%1%2").arg(m).arg(d); }
// Month 2, window 3 gives ":F23", paired with ":I23"; janelasNosParametros derives its keys from
// these same two functions.
QString fim(int m, int d) { return QStringLiteral(":F%1%2").arg(m).arg(d); }

// The nine windowed sums of an expression, named prefixo + m + d.
QString somasJanelas(const QString &dataCol, const QString &expressao, const QString &prefixo)
{
    // The first arg call fills %1 to %5 and leaves %6 and %7 for the month and window digits:
    // prefix "D" with m = 2 and d = 3 names the column D23. The COALESCE makes a window without
    // movements 0 instead of NULL.
    QStringList partes;
    for (int m = 1; m <= 3; ++m)
        for (int d = 1; d <= 3; ++d)
            partes << QStringLiteral("COALESCE(SUM(CASE WHEN %1 BETWEEN %2 AND %3 THEN %4 END), 0) AS %5%6%7")
                          .arg(dataCol, ini(m, d), fim(m, d), expressao, prefixo)
                          .arg(m)
                          .arg(d);
    return partes.join(QStringLiteral(", "));
}

const std::map<QString, std::pair<Mascara, Mascara>> &mascaras()
{
    // line -> (chart of 2018, chart of 2022)
    static const std::map<QString, std::pair<Mascara, Mascara>> m = {
        {QStringLiteral("1.1.1"), {{"1118.01.1.1%", ""}, {"1112.50.0.1%", ""}}},
        {QStringLiteral("1.1.2"), {{"1118.01.1.%", "1118.01.1.1%"}, {"1112.50.0.%", "1112.50.0.1%"}}},
        {QStringLiteral("1.2.1"), {{"1118.01.4.1.%", ""}, {"1112.53.0.1.%", ""}}},
        {QStringLiteral("1.2.2"), {{"1118.01.4.%", "1118.01.4.1%"}, {"1112.53.0.%", "1112.53.0.1%"}}},
        {QStringLiteral("1.3.1"), {{"1118.02.3.1%", ""}, {"1114.51.1.1%", ""}}},
        {QStringLiteral("1.3.2"), {{"1118.02.3.%", "1118.02.3.1%"}, {"1114.51.1.%", "1114.51.1.1%"}}},
        {QStringLiteral("1.4"), {{"1113.03.%", ""}, {"1113.03.%", ""}}},
        {QStringLiteral("2.1.1"), {{"1718.01.2.1%", ""}, {"1711.51.1.1%", ""}}},
        {QStringLiteral("2.1.2"), {{"1718.01.3.1%", ""}, {"1711.51.2.1%", ""}}},
        {QStringLiteral("2.1.3"), {{"1718.01.4.1%", ""}, {"1711.51.3.1%", ""}}},
        {QStringLiteral("2.2"), {{"1728.01.1.1%", ""}, {"1721.50.0.1%", ""}}},
        {QStringLiteral("2.3"), {{"1718.06.1.1%", ""}, {"1719.51.0.1%", ""}}},
        {QStringLiteral("2.4"), {{"1728.01.3.1%", ""}, {"1721.52.0.1%", ""}}},
        {QStringLiteral("2.5"), {{"1718.01.5.1%", ""}, {"1711.52.0.1%", ""}}},
        {QStringLiteral("2.6"), {{"1728.01.2.1%", ""}, {"1721.51.0.1%", ""}}},
        {QStringLiteral("2.7"), {{"1718.01.8.1%", ""}, {"1711.55.0.1%", ""}}},
    };
    return m;
}

// LIKE of the database: '%' any run of characters, '_' exactly one.
bool como(QStringView texto, QStringView padrao)
{
    // A used-up pattern matches only a used-up text, so a pattern without a final '%' must cover
    // the whole code.
    if (padrao.isEmpty())
        return texto.isEmpty();
    if (padrao.front() == u'%') {
        // Tries every tail, including the empty one at i == size, since '%' may also stand for no
        // characters or for all that remain. With "1118.%" against "1118.01", the match comes when
        // the tail is empty.
        for (qsizetype i = 0; i <= texto.size(); ++i)
            if (como(texto.mid(i), padrao.mid(1)))
                return true;
        return false;
    }
    if (texto.isEmpty())
        return false;
    if (padrao.front() != u'_' && padrao.front() != texto.front())
        return false;
    return como(texto.mid(1), padrao.mid(1));
}

// The revenue allocations of the statement's charts (every mask begins so).
const QString receitasDasLinhas = QStringLiteral("(A.CODRE LIKE '11%' OR A.CODRE LIKE '17%')");

} // namespace

QString filtroFonteEducacao(const QString &a, int ano)
{
    // The '_' accepts any one character before the dot. Before 2022 source 111 is enough by
    // itself, while 001 also needs TIPO_MSC 'ED'; from 2022 on, 500 needs COMPFR_STN '1001'. The
    // blanks at both ends matter, as callers join this text directly to WHERE and AND.
    if (ano < 2022)
        return QStringLiteral(" ((%1.FONTE_STN LIKE '_.111%') OR (%1.FONTE_STN LIKE '_.001%' AND %1.TIPO_MSC = 'ED')) ").arg(a);
    return QStringLiteral(" (%1.FONTE_STN LIKE '_.500%' AND %1.COMPFR_STN = '1001') ").arg(a);
}

QString filtroFonteTransferencia(const QString &o, const QString &d, int ano)
{
    // The COALESCE to 'X' keeps movements whose outer join found no account: NULL NOT LIKE would
    // be NULL and would drop the row. A transfer is left out when either of its two accounts has
    // the excluded source.
    const QString fonte = ano < 2022 ? QStringLiteral("1.150%") : QStringLiteral("1.599%");
    return QStringLiteral(" ((COALESCE(%1.FONTE_STN, 'X') NOT LIKE '%3') AND (COALESCE(%2.FONTE_STN, 'X') NOT LIKE '%3')) ")
        .arg(o, d, fonte);
}

namespace {

// Outer joins, so that a credit order without a transfer stays in the result with ORIG and DEST
// empty.
const QString juncoesTransferencia = QStringLiteral(
    " LEFT JOIN TRANSFERENCIA T ON T.PK_TRANSFERENCIA = A.FK_TRANSFERENCIA"
    " LEFT JOIN DESCON_DETALHE ORIG ON ORIG.DB = T.DB AND ORIG.CONTA = T.CONTAORIGEM AND ORIG.CONTAD = T.CONTADORIGEM"
    " LEFT JOIN DESCON_DETALHE DEST ON DEST.DB = T.DB AND DEST.CONTA = T.CONTADESTINO AND DEST.CONTAD = T.CONTADDESTINO");
const QString deContas =
    QStringLiteral(" FROM ORDCAI A INNER JOIN DESCON_DETALHE B ON B.PK_DESCON_DETALHE = A.FK_DESCON_DETALHE");
// The movement's own timestamp from the first day to before the day after
// the last: the engine reaches the span through the date index instead of
// reading every movement of the exercise (the CAST to DATE that each window
// compares reads the table), and a movement timed on the last day is in.
const QString dentroDoPrazo = QStringLiteral(" AND A.DTLAN >= :DESDE AND A.DTLAN < :ANTES ");
// Every transfer number, as a range the engine reads through the number's
// index: the movements with one are few beside the rest.
const QString comNumeroDeTransferencia =
    QStringLiteral("AND A.NTRANSF IS NOT NULL AND A.NTRANSF >= -9223372036854775808");

} // namespace

// Returns one row with the nine sums DEP11 to DEP33. Without rs, it adds the credits of movements
// that have a transfer number; with rs, it also takes credit orders and subtracts the transfers'
// debits. The parameters come from parametrosDepositos.
QString sqlDepositos(bool rs, int ano)
{
    const QString dia = QStringLiteral("CAST(A.DTLAN AS DATE)");
    if (!rs)
        return QStringLiteral("SELECT ") + somasJanelas(dia, QStringLiteral("A.CREDI"), QStringLiteral("DEP")) + deContas
               + QStringLiteral(" WHERE") + filtroFonteEducacao(QStringLiteral("B"), ano) + comNumeroDeTransferencia
               + dentroDoPrazo;
    // each side of the balance summed on its own, so an empty side counts 0
    QStringList partes;
    // Credits of 500 and transfer debits of 120 in a window give 380; with the debits alone the
    // result is -120, where subtracting from a NULL sum would have lost it. Debits without a
    // transfer number are not subtracted.
    for (int m = 1; m <= 3; ++m)
        for (int d = 1; d <= 3; ++d)
            partes << QStringLiteral("COALESCE(SUM(CASE WHEN %1 BETWEEN %2 AND %3 THEN A.CREDI END), 0) - "
                                     "COALESCE(SUM(CASE WHEN %1 BETWEEN %2 AND %3 AND A.NTRANSF IS NOT NULL THEN A.DEBIT END), 0) "
                                     "AS DEP%4%5")
                          .arg(dia, ini(m, d), fim(m, d))
                          .arg(m)
                          .arg(d);
    return QStringLiteral("SELECT ") + partes.join(QStringLiteral(", ")) + deContas + juncoesTransferencia
           + QStringLiteral(" WHERE") + filtroFonteEducacao(QStringLiteral("B"), ano)
           + QStringLiteral("AND ((A.ORDCRE IS NOT NULL) OR (A.NTRANSF IS NOT NULL))") + dentroDoPrazo + QStringLiteral("AND")
           + filtroFonteTransferencia(QStringLiteral("ORIG"), QStringLiteral("DEST"), ano);
}

namespace {

// The windows' dates bound :I<m><d> and :F<m><d>: the deposit or the revenue windows.
void janelasNosParametros(FbParams &p, const std::array<Decendios::JanelasMes, 3> &janelas, bool deposito)
{
    for (int m = 1; m <= 3; ++m)
        for (int d = 1; d <= 3; ++d) {
            const Decendios::JanelasMes &mes = janelas[std::size_t(m - 1)];
            const Decendios::Janela &j = (deposito ? mes.deposito : mes.decendio)[std::size_t(d - 1)];
            // The mid(1) drops the colon, which belongs to the SQL text and not to the parameter's
            // key. Months and windows count from 1 in the names but from 0 in the arrays.
            p[ini(m, d).mid(1)] = data(j.dtIni);
            p[fim(m, d).mid(1)] = data(j.dtFim);
        }
}

} // namespace

FbParams parametrosDepositos(const std::array<Decendios::JanelasMes, 3> &janelas)
{
    FbParams p;
    janelasNosParametros(p, janelas, true);
    // The span runs from the earliest start to the latest end of the nine deposit windows, without
    // relying on their order. If the latest end is 10.04.2023, ANTES becomes 11.04.2023, so a
    // movement at 18:00 on the 10th is still inside.
    QDate primeiro, ultimo;
    for (const Decendios::JanelasMes &mes : janelas)
        for (const Decendios::Janela &j : mes.deposito) {
            const QDate i = data(j.dtIni), f = data(j.dtFim);
            if (!primeiro.isValid() || i < primeiro)
                primeiro = i;
            if (!ultimo.isValid() || f > ultimo)
                ultimo = f;
        }
    p[QStringLiteral("DESDE")] = primeiro;
    p[QStringLiteral("ANTES")] = ultimo.addDays(1);
    return p;
}

// Sums a single window, :DE to :ATE, and also needs :DESDE and :ANTES bound to a span that covers
// it. The year passed selects the source codes, so it must be the one the window falls in.
QString sqlDepositoSeguinte(bool rs, int anoSeguinte)
{
    const QString janela = QStringLiteral(" AND CAST(A.DTLAN AS DATE) BETWEEN :DE AND :ATE") + dentroDoPrazo;
    if (!rs)
        return QStringLiteral("SELECT COALESCE(SUM(A.CREDI), 0) AS DEPOSITADO") + deContas + QStringLiteral(" WHERE")
               + filtroFonteEducacao(QStringLiteral("B"), anoSeguinte) + janela;
    // Grouping by NTRANSF gives one row per transfer number plus one for movements without any,
    // and no row when nothing matches, so the deposit is the sum of the rows. Transfer 7 with
    // credit 300 and debit 100 gives 200; credit orders of 50 give 50; together 250.
    return QStringLiteral("SELECT CASE WHEN A.NTRANSF IS NOT NULL THEN COALESCE(SUM(A.CREDI), 0) - COALESCE(SUM(A.DEBIT), 0) "
                          "ELSE COALESCE(SUM(A.CREDI), 0) END AS DEPOSITADO")
           + deContas + juncoesTransferencia + QStringLiteral(" WHERE") + filtroFonteEducacao(QStringLiteral("B"), anoSeguinte)
           + QStringLiteral(" AND ((A.ORDCRE IS NOT NULL) OR (A.NTRANSF IS NOT NULL))") + janela + QStringLiteral("AND")
           + filtroFonteTransferencia(QStringLiteral("ORIG"), QStringLiteral("DEST"), anoSeguinte)
           + QStringLiteral("GROUP BY A.NTRANSF");
}

bool usaPlano2022(int ano, const QString &est)
{
    // the 2018 boundary does not matter here: only the chart of 2022 changes the lines
    return RegrasEducacao::planoReceitas(ano, est, true) == RegrasEducacao::PlanoReceitas::De2022;
}

Mascara mascaraLinha(const QString &codigo, bool plano2022)
{
    // An unlisted line gets an empty mask, for which atende is false for every code; condicao
    // would write LIKE '' from it, so it needs a listed line.
    const auto it = mascaras().find(codigo);
    if (it == mascaras().end())
        return {};
    return plano2022 ? it->second.second : it->second.first;
}

QString condicao(const Mascara &m, const QString &alias)
{
    QString c = QStringLiteral("%1.CODRE LIKE '%2'").arg(alias, m.inclui);
    if (!m.exclui.isEmpty())
        c += QStringLiteral(" AND %1.CODRE NOT LIKE '%2'").arg(alias, m.exclui);
    return QLatin1Char('(') + c + QLatin1Char(')');
}

// The same choice as condicao, made without the database: with that mask, 1112.50.0.2 is accepted
// and 1112.50.0.1 refused.
bool atende(const Mascara &m, const QString &codre)
{
    if (m.inclui.isEmpty() || !como(codre, m.inclui))
        return false;
    return m.exclui.isEmpty() || !como(codre, m.exclui);
}

// True for every line under "1." and for three of group 2; 2.1.1 and 2.2 to 2.6 give false.
bool percentualCheio(const QString &codigo)
{
    return codigo.startsWith(QLatin1String("1.")) || codigo == QLatin1String("2.1.2") || codigo == QLatin1String("2.1.3")
           || codigo == QLatin1String("2.7");
}

QString condicaoCodigoDeducao(const QString &coluna)
{
    // A code such as 9111 passes, while those beginning with 999, 95 or 97 do not.
    return QStringLiteral("(%1 LIKE '9%' AND %1 NOT LIKE '999%' AND %1 NOT LIKE '95%' AND %1 NOT LIKE '97%')").arg(coluna);
}

namespace {

QString colunasReceita()
{
    // TOTAL covers :DE to :ATE and D11 to D33 the windows. sqlReceitaLinha finds the text
    // "RN.VAREC END" in all ten sums to turn their sign, so that wording must stay.
    return QStringLiteral("COALESCE(SUM(CASE WHEN RN.DTLAN BETWEEN :DE AND :ATE THEN RN.VAREC END), 0) AS TOTAL, ")
           + somasJanelas(QStringLiteral("RN.DTLAN"), QStringLiteral("RN.VAREC"), QStringLiteral("D"));
}

const QString dePostagens = QStringLiteral(" FROM RECEIT RN INNER JOIN RECDIS A ON A.PK_RECDIS = RN.FK_FICHA");

// The deduction postings' allocations (A) linked to a reduced allocation
// (Y) that meets the condition: a semi-join, so a code linked to several
// allocations counts its postings once.
QString vinculada(const QString &condicaoY)
{
    // The condition is placed inside the subselect and must therefore be written with alias Y.
    return QStringLiteral(" AND EXISTS (SELECT 1 FROM RECORC_DEDUCOES Z INNER JOIN RECDIS Y ON Y.DB = Z.DB AND Y.FICHA = Z.FICHA "
                          "WHERE Z.CODRE_REF = A.CODRE AND Z.DB = A.DB AND %1)")
        .arg(condicaoY);
}

} // namespace

QString sqlReceitaLinha(const Mascara &m)
{
    // the postings of the quarter only: every window lies inside it
    const QString periodo = QStringLiteral(" WHERE RN.DTLAN BETWEEN :DE AND :ATE");
    // Yields two rows, 'R' for the line's own postings and 'D' for the deductions linked to it,
    // each 0 when empty. The sign is turned in the second half only: postings of 1000 and a
    // deduction of 200 come out as 1000 and -200, so adding the rows gives 800.
    return QStringLiteral("SELECT 'R' AS TP, ") + colunasReceita() + dePostagens + periodo
           + QStringLiteral(" AND A.CODRE IS NOT NULL AND ") + condicao(m, QStringLiteral("A"))
           + QStringLiteral(" UNION ALL SELECT 'D' AS TP, ") + colunasReceita().replace(QLatin1String("RN.VAREC END"), QLatin1String("-RN.VAREC END"))
           + dePostagens + periodo + QStringLiteral(" AND ") + condicaoCodigoDeducao(QStringLiteral("A.CODRE"))
           + vinculada(condicao(m, QStringLiteral("Y")));
}

QString sqlReceitaAlocacoes()
{
    // each posting read once: the lines' allocations and the deduction
    // codes linked to some allocation are told apart by their first digit
    const QString periodo = QStringLiteral(" WHERE RN.DTLAN BETWEEN :DE AND :ATE");
    // One row per code, DB and day, for all lines at once. Deductions keep their stored sign here,
    // unlike in sqlReceitaLinha, and the lines they reduce come from sqlVinculosDeducao.
    return QStringLiteral("SELECT A.CODRE, A.DB, RN.DTLAN, COALESCE(SUM(RN.VAREC), 0) AS VALOR") + dePostagens + periodo
           + QStringLiteral(" AND ((A.CODRE IS NOT NULL AND ") + receitasDasLinhas + QStringLiteral(") OR (")
           + condicaoCodigoDeducao(QStringLiteral("A.CODRE"))
           + QStringLiteral(" AND EXISTS (SELECT 1 FROM RECORC_DEDUCOES Z WHERE Z.CODRE_REF = A.CODRE AND Z.DB = A.DB)))")
           + QStringLiteral(" GROUP BY A.CODRE, A.DB, RN.DTLAN ORDER BY 1, 2, 3");
}

bool codigoDeducao(const QString &codre)
{
    // The first digit is enough for the codes sqlReceitaAlocacoes returns, which begin with 11, 17
    // or 9; a code such as 951 would also give true, though that query does not select it.
    return codre.startsWith(u'9');
}

QString sqlVinculosDeducao()
{
    // A deduction code may give several rows, one for each different allocation code it reduces in
    // that DB; DISTINCT joins allocations that share a code.
    return QStringLiteral("SELECT DISTINCT Z.CODRE_REF, Z.DB, Y.CODRE FROM RECORC_DEDUCOES Z "
                          "INNER JOIN RECDIS Y ON Y.DB = Z.DB AND Y.FICHA = Z.FICHA WHERE ")
           + condicaoCodigoDeducao(QStringLiteral("Z.CODRE_REF")) + QStringLiteral(" AND Y.CODRE IS NOT NULL ORDER BY 1, 2, 3");
}

FbParams parametrosReceita(const QString &dataDe, const QString &dataAte, const std::array<Decendios::JanelasMes, 3> &janelas)
{
    FbParams p{{QStringLiteral("DE"), data(dataDe)}, {QStringLiteral("ATE"), data(dataAte)}};
    // The false picks the revenue windows (decendio) instead of the deposit windows.
    janelasNosParametros(p, janelas, false);
    return p;
}

QDate data(const QString &texto)
{
    // Text that does not fit the format or names no real day, such as 31.02.2023, gives an invalid
    // QDate and no error.
    return QDate::fromString(texto, QStringLiteral("dd.MM.yyyy"));
}

} // namespace ConsultasDecendiais
