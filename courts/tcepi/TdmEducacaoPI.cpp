/*
 * Produces the education statement of a period: revenue, expense and the TCE-PI summary. Once the
 * dates are checked, gera loads cdsRECEITA and cdsDESPESA, reads two balances, lets calcula fill
 * m_valores and only then builds the report that shows those totals. Two query routes feed the
 * same datasets: the queries as written, or one reading of each level procedure whose rows
 * leLinhas sorts apart. The MarcasPI rules that choose the rows to sum also choose the rows marked
 * with an asterisk. The ORDEM column, 1 to 4, links the expense queries to the rules that show or
 * hide bands.
 */
#include "courts/tcepi/TdmEducacaoPI.h"

#include "courts/tcepi/MarcasPI.h"
#include "courts/tcepi/RelatorioPI.h"
#include "framework/connection/BaseDados.h"
#include "framework/firebird/FbStatement.h"
#include "framework/reports/ConvencoesRelatorio.h"
#include "statements/pattern/RegrasEducacao.h"

#include <QDate>
#include <algorithm>
#include <functional>

namespace {

using namespace RelatorioPI;

const QString notaAsteriscos = QStringLiteral("Os valores considerados pelo cálculo TCE-PI estão marcados com * (asteriscos)");

// Both helpers read the dataset's current record, so the caller positions the cursor first.
Currency valor(ClientDataSet &ds, const QString &campo) { return Currency::fromDecimal(ds.value(campo).toDecimal()); }
QString texto(ClientDataSet &ds, const QString &campo) { return ds.value(campo).toString(); }

} // namespace

TdmEducacaoPI::TdmEducacaoPI() = default;
TdmEducacaoPI::~TdmEducacaoPI() = default;

void TdmEducacaoPI::botaoImprimir()
{
    // both dates, in order, before any query
    if (!lePeriodo(tela.evDataIni, tela.evDataFim, TipoMensagem::Personalizada))
        return;
    // de() and ate() are compared only after lePeriodo has accepted both texts; if either check
    // fails, the method returns before iniciaForm and before any report is generated.
    if (!periodoEmOrdem(de(), ate(), tela.evDataIni))
        return;
    iniciaForm();
    geraPorEra();
}

// Gives one row per revenue card. FIXO, GERAL and GRUPO are the constant 1 so that the report can
// group on them: their value never changes, so their footers print once, after the last row.
QString TdmEducacaoPI::sqlReceita()
{
    // PERCE is also tested for NULL because NULL <> 100 is not true in SQL and would drop the
    // card. The left join keeps cards whose FONGRUPO has no description. In the ORDER BY, position
    // 6 is N7, and the card number settles ties.
    return QStringLiteral(
        "SELECT 1 AS FIXO, 1 AS GERAL, 1 AS GRUPO, CAST(SUBSTRING(RN.N4 FROM 1 FOR 13) AS VARCHAR(13)) AS N4, "
        "CAST(UPPER(SUBSTRING(RN.NOME4 FROM 1 FOR 60)) AS VARCHAR(60)) AS NOME4, "
        "CAST(RN.N7 AS VARCHAR(25)) AS N7, CAST(SUBSTRING(RN.NOME7 FROM 1 FOR 60) AS VARCHAR(60)) AS NOME7, "
        "RD.FONGRUPO, FG.FONGRUPODESC, RD.VINGRUPO, COALESCE(RN.ANTERIOR, 0) AS ANTERIOR, COALESCE(RN.MES, 0) AS MES, "
        "COALESCE(RN.ATUAL, 0) AS ATUAL "
        "FROM RECEITA_NIVEL(:DE, :ATE) RN JOIN RECDIS RD ON RD.FICHA = RN.FICHA "
        "LEFT JOIN FONGRUPO FG ON FG.FONGRUPO = RD.FONGRUPO "
        "WHERE RD.TIPO IN ('FM', 'FO', 'EI', 'EF', 'ED', 'FU') AND (RD.PERCE <> 100 OR RD.PERCE IS NULL) AND RD.EXTRA = 'N' "
        "ORDER BY 1, 2, 3, RD.FONGRUPO, 6, RN.FICHA");
}

// Joins four selects under the same 16 columns, 13 keys and three amounts, told apart by ORDEM: 1
// fundamental education, 2 infant education, 3 deductions, 4 the transfer. A column added to one
// of them has to be added to all four at the same position, with a matching type.
QString TdmEducacaoPI::sqlDespesa(int estagio)
{
    // The stage becomes the prefix of the amount columns: 0 reads EMPMES, 2 reads PAGOMES, and any
    // other value reads LIQMES. gera repeats the same fallback when it picks the column head.
    const QString p = estagio == 0 ? QStringLiteral("EMP") : estagio == 2 ? QStringLiteral("PAGO") : QStringLiteral("LIQ");
    // fundamental (1) and infant (2) education: the same select on another kind
    auto ensino = [&p](int ordem, const char *grupo, const char *desctipo, const char *tipo, int cfpro) {
        // A row stays if at least one of its three sums is not zero, so 100.00 in ANTERIOR with
        // nothing in MES is still listed. The length in %5 also decides the grouping: programme
        // codes that agree in their first 21 characters are added together for kind EF, while EI
        // compares 30.
        return QStringLiteral(
                   "SELECT %1 AS ORDEM, CAST('%2' AS VARCHAR(25)) AS GRUPO, CAST(DD.TIPO AS VARCHAR(2)) AS TIPO, "
                   "CAST('%3' AS VARCHAR(60)) AS DESCTIPO, CAST(DD.FUNCAO AS VARCHAR(2)) AS FUNCAO, "
                   "CAST(DD.SUBFUNCAO AS VARCHAR(3)) AS SUBFUNCAO, CAST(SUBSTRING(DD.CFPRO FROM 1 FOR %5) AS VARCHAR(30)) AS CFPRO, "
                   "CAST(SUBSTRING(DN.CATEC FROM 1 FOR 12) AS VARCHAR(30)) AS CATEC, "
                   "CAST(SUBSTRING(TA.NOME FROM 1 FOR 120) AS VARCHAR(120)) AS NOPRAT, "
                   "CAST(SUBSTRING(TC.NOME FROM 1 FOR 60) AS VARCHAR(60)) AS NOCAT, CAST(DN.VINGRUPO AS VARCHAR(60)) AS VINGRUPO, "
                   "CAST(DD.FONGRUPO AS VARCHAR(60)) AS FONGRUPO, CAST(FG.FONGRUPODESC AS VARCHAR(70)) AS FONGRUPODESC, "
                   "CAST(COALESCE(SUM(DN.%6ANTERIOR), 0) AS NUMERIC(18,2)) AS ANTERIOR, "
                   "CAST(COALESCE(SUM(DN.%6MES), 0) AS NUMERIC(18,2)) AS MES, "
                   "CAST(COALESCE(SUM(DN.%6ATUAL), 0) AS NUMERIC(18,2)) AS ATUAL "
                   "FROM DESPESA_NIVEL(:DE, :ATE) DN JOIN DESDIS DD ON DD.FICHA = DN.FICHA "
                   "JOIN TABACAO TA ON TA.PROJATIV = DD.PROJATIV AND TA.ACAO = DD.ACAO "
                   "JOIN TABCATEC TC ON TC.CATEC = DN.CATEC LEFT JOIN FONGRUPO FG ON FG.FONGRUPO = DD.FONGRUPO "
                   "WHERE DD.TIPO = '%4' GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 "
                   "HAVING COALESCE(SUM(DN.%6ANTERIOR), 0) <> 0 OR COALESCE(SUM(DN.%6MES), 0) <> 0 "
                   "OR COALESCE(SUM(DN.%6ATUAL), 0) <> 0")
            .arg(QString::number(ordem), QString::fromUtf8(grupo), QString::fromUtf8(desctipo), QLatin1String(tipo),
                 QString::number(cfpro), p);
    };
    // The revenue columns take the places of the expense ones: N4 stands under CFPRO, N7 under
    // CATEC, NOME4 under NOPRAT and NOME7 under NOCAT. The factor -1 turns the sign, so a sum of
    // -200.00 is listed as 200.00.
    const QString deducoes = QStringLiteral(
        "SELECT 3, CAST('DEDUÇÕES' AS VARCHAR(25)), CAST('' AS VARCHAR(2)), CAST('' AS VARCHAR(60)), CAST('' AS VARCHAR(2)), "
        "CAST('' AS VARCHAR(3)), CAST(RN.N4 AS VARCHAR(30)), CAST(SUBSTRING(RN.N7 FROM 1 FOR 30) AS VARCHAR(30)), "
        "CAST(SUBSTRING(RN.NOME4 FROM 1 FOR 120) AS VARCHAR(120)), CAST(SUBSTRING(RN.NOME7 FROM 1 FOR 60) AS VARCHAR(60)), "
        "CAST('' AS VARCHAR(60)), CAST('' AS VARCHAR(60)), CAST('' AS VARCHAR(70)), "
        "CAST(COALESCE(SUM(RN.ANTERIOR), 0) * -1 AS NUMERIC(18,2)), CAST(COALESCE(SUM(RN.MES), 0) * -1 AS NUMERIC(18,2)), "
        "CAST(COALESCE(SUM(RN.ATUAL), 0) * -1 AS NUMERIC(18,2)) "
        "FROM RECEITA_NIVEL(:DE, :ATE) RN JOIN RECDIS RD ON RD.FICHA = RN.FICHA "
        "WHERE (RD.CODRE LIKE '97%') OR (RD.CODRE LIKE '95%') GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13");
    // The sort of the union goes by position: ORDEM, TIPO, FONGRUPO, VINGRUPO, CFPRO, CATEC,
    // NOCAT, NOPRAT, FUNCAO, SUBFUNCAO, FONGRUPODESC. It follows the nesting of the report's
    // expense groups, which break whenever a value changes, so changing this order can split a
    // group into several headers.
    return ensino(1, "ENSINO FUNDAMENTAL", "EF - ENSINO FUNDAMENTAL", "EF", 21) + QStringLiteral(" UNION ALL ")
           + ensino(2, "ENSINO INFANTIL", "EI - ENSINO INFANTIL", "EI", 30) + QStringLiteral(" UNION ALL ") + deducoes
           + QStringLiteral(" UNION ALL ") + sqlTransferencia()
           + QStringLiteral(" ORDER BY 1, 3, 12, 11, 7, 8, 10, 9, 5, 6, 13");
}

// RDB$DATABASE holds exactly one row, which turns the scalar subquery into a single line with the
// expense listing's 16 columns; when nothing was transferred, COALESCE gives 0 instead of NULL.
// Only ATUAL receives the amount, while ANTERIOR and MES are fixed at zero. Both expense queries
// end with this select, so its column order binds them both.
QString TdmEducacaoPI::sqlTransferencia()
{
    // one row, whatever the transfers
    return QStringLiteral(
        "SELECT 4, CAST('TRANSFERENCIA' AS VARCHAR(25)), CAST('' AS VARCHAR(2)), CAST('' AS VARCHAR(60)), CAST('' AS VARCHAR(2)), "
        "CAST('' AS VARCHAR(3)), CAST('' AS VARCHAR(30)), CAST('' AS VARCHAR(30)), CAST('' AS VARCHAR(120)), "
        "CAST('Transf ao Fundo de Seguridade' AS VARCHAR(60)), CAST('' AS VARCHAR(60)), CAST('' AS VARCHAR(60)), "
        "CAST('' AS VARCHAR(70)), CAST(0 AS NUMERIC(18,2)), CAST(0 AS NUMERIC(18,2)), "
        "CAST(COALESCE((SELECT SUM(T.VALOR) FROM TRANSFERENCIA T WHERE T.DTLAN BETWEEN :DE AND :ATE "
        "AND T.TIPO IN ('FM', 'ED', 'FO', 'FU') AND T.CONTADESTINO IN (SELECT C.CONTA FROM DESCON C WHERE C.TIPO = 'PR')), 0) "
        "AS NUMERIC(18,2)) FROM RDB$DATABASE");
}

// Adds up the unprocessed unpaid amounts as they stand at :FIM, but only for commitments dated up
// to :ATE and with programme codes starting with 12. The IS NULL test keeps commitments without a
// TIPO, which NOT IN alone would drop.
QString TdmEducacaoPI::sqlRestos()
{
    return QStringLiteral(
        "SELECT COALESCE(SUM(A.NPROCESSADO), 0) AS RP_NAO_PROCESSADO FROM CALCULA_APAGAR(:FIM) A "
        "JOIN DESPES D ON D.PKEMP = A.PKEMP JOIN DESDIS DD ON DD.FICHA = D.FICHA "
        "WHERE D.DATAE <= :ATE AND (D.TIPO NOT IN ('FM', 'FO') OR D.TIPO IS NULL) AND DD.CFPRO LIKE '12%'");
}

// Credits less debits of the chosen accounts, up to and including :INICIO. Each sum has its own
// COALESCE because a NULL on one side would make the whole difference NULL.
QString TdmEducacaoPI::sqlSaldoAnterior()
{
    return QStringLiteral(
        "SELECT COALESCE(SUM(O.CREDI), 0) - COALESCE(SUM(O.DEBIT), 0) AS SALDO_ANT FROM ORDCAI O "
        "WHERE O.CONTA IN (SELECT C.CONTA FROM DESCON C WHERE C.TIPO IN ('CE', 'DD', 'TE', 'QE', 'ED', 'EA')) "
        "AND O.DTLAN <= :INICIO");
}

namespace {

// The same filters as in sqlReceita and in the deduction select of sqlDespesa. A change to one
// route has to be made in the other too, or the two would list different rows.
const QString condicaoReceita =
    QStringLiteral("RD.TIPO IN ('FM', 'FO', 'EI', 'EF', 'ED', 'FU') AND (RD.PERCE <> 100 OR RD.PERCE IS NULL) AND RD.EXTRA = 'N'");
const QString condicaoDeducoes = QStringLiteral("(RD.CODRE LIKE '97%') OR (RD.CODRE LIKE '95%')");

} // namespace

// Returns revenue and deductions in one result. The revenue columns keep the names of sqlReceita,
// the deduction columns have the names of the expense listing with the prefix D_, and PARTE tells
// which set a row fills. leLinhas takes the result apart by these names.
QString TdmEducacaoPI::sqlNiveisReceita()
{
    // The procedure is the outer stream of a left join on the two parts'
    // conditions, read once: part 1 the revenue rows (one per card), part 2
    // the deduction rows grouped as the expense listing groups them.
    const QString leitura = QStringLiteral(
        "SELECT G.K, RN.FICHA, RN.N4, RN.NOME4, RN.N7, RN.NOME7, RN.ANTERIOR, RN.MES, RN.ATUAL, RD.FONGRUPO, FG.FONGRUPODESC, "
        "RD.VINGRUPO FROM RECEITA_NIVEL(:DE, :ATE) RN JOIN RECDIS RD ON RD.FICHA = RN.FICHA "
        "LEFT JOIN FONGRUPO FG ON FG.FONGRUPO = RD.FONGRUPO "
        "LEFT JOIN (SELECT 1 AS K FROM RDB$DATABASE UNION ALL SELECT 2 FROM RDB$DATABASE) G "
        "ON (G.K = 1 AND %1) OR (G.K = 2 AND (%2)) WHERE G.K IS NOT NULL")
                                .arg(condicaoReceita, condicaoDeducoes);
    // A CASE without ELSE gives NULL, so a row carries NULL in the keys of the other part and
    // those keys do not affect its grouping.
    auto receita = [](const QString &expr, const QString &nome) {
        return QStringLiteral("CASE WHEN D.K = 1 THEN %1 END AS %2").arg(expr, nome);
    };
    auto deducao = [](const QString &expr, const QString &nome) {
        return QStringLiteral("CASE WHEN D.K = 2 THEN %1 END AS D_%2").arg(expr, nome);
    };
    // FICHA is a key of part 1 only. Two cards with the same codes and names therefore stay two
    // rows as revenue but are added into one row as a deduction, where FICHA is NULL. That matches
    // the separate queries, since sqlReceita does not group and the deduction select groups
    // without the card.
    const QStringList chaves{
        QStringLiteral("D.K AS PARTE"), receita(QStringLiteral("D.FICHA"), QStringLiteral("FICHA")),
        QStringLiteral("1 AS FIXO"), QStringLiteral("1 AS GERAL"), QStringLiteral("1 AS GRUPO"),
        receita(QStringLiteral("CAST(SUBSTRING(D.N4 FROM 1 FOR 13) AS VARCHAR(13))"), QStringLiteral("N4")),
        receita(QStringLiteral("CAST(UPPER(SUBSTRING(D.NOME4 FROM 1 FOR 60)) AS VARCHAR(60))"), QStringLiteral("NOME4")),
        receita(QStringLiteral("CAST(D.N7 AS VARCHAR(25))"), QStringLiteral("N7")),
        receita(QStringLiteral("CAST(SUBSTRING(D.NOME7 FROM 1 FOR 60) AS VARCHAR(60))"), QStringLiteral("NOME7")),
        receita(QStringLiteral("D.FONGRUPO"), QStringLiteral("FONGRUPO")),
        receita(QStringLiteral("D.FONGRUPODESC"), QStringLiteral("FONGRUPODESC")),
        receita(QStringLiteral("D.VINGRUPO"), QStringLiteral("VINGRUPO")),
        deducao(QStringLiteral("3"), QStringLiteral("ORDEM")),
        deducao(QStringLiteral("CAST('DEDUÇÕES' AS VARCHAR(25))"), QStringLiteral("GRUPO")),
        deducao(QStringLiteral("CAST('' AS VARCHAR(2))"), QStringLiteral("TIPO")),
        deducao(QStringLiteral("CAST('' AS VARCHAR(60))"), QStringLiteral("DESCTIPO")),
        deducao(QStringLiteral("CAST('' AS VARCHAR(2))"), QStringLiteral("FUNCAO")),
        deducao(QStringLiteral("CAST('' AS VARCHAR(3))"), QStringLiteral("SUBFUNCAO")),
        deducao(QStringLiteral("CAST(D.N4 AS VARCHAR(30))"), QStringLiteral("CFPRO")),
        deducao(QStringLiteral("CAST(SUBSTRING(D.N7 FROM 1 FOR 30) AS VARCHAR(30))"), QStringLiteral("CATEC")),
        deducao(QStringLiteral("CAST(SUBSTRING(D.NOME4 FROM 1 FOR 120) AS VARCHAR(120))"), QStringLiteral("NOPRAT")),
        deducao(QStringLiteral("CAST(SUBSTRING(D.NOME7 FROM 1 FOR 60) AS VARCHAR(60))"), QStringLiteral("NOCAT")),
        deducao(QStringLiteral("CAST('' AS VARCHAR(60))"), QStringLiteral("VINGRUPO")),
        deducao(QStringLiteral("CAST('' AS VARCHAR(60))"), QStringLiteral("FONGRUPO")),
        deducao(QStringLiteral("CAST('' AS VARCHAR(70))"), QStringLiteral("FONGRUPODESC"))};
    // The GROUP BY lists the positions 1 to 25 from the size of chaves, so a key added to that
    // list is grouped without further change. The sums have to stay after the keys in the select
    // for this to hold.
    QStringList grupos;
    for (int i = 1; i <= chaves.size(); ++i)
        grupos << QString::number(i);
    QStringList somas;
    for (const char *c : {"ANTERIOR", "MES", "ATUAL"})
        somas << QStringLiteral("COALESCE(SUM(D.%1), 0) AS %1").arg(QLatin1String(c));
    // The three amounts are selected a second time with the sign turned, for the deductions. Each
    // row has both versions, and leLinhas copies only the one that belongs to its part.
    for (const char *c : {"ANTERIOR", "MES", "ATUAL"})
        somas << QStringLiteral("CAST(COALESCE(SUM(D.%1), 0) * -1 AS NUMERIC(18,2)) AS D_%1").arg(QLatin1String(c));
    // PARTE comes first, and after it the sort keys of the other part are NULL, so each part is
    // ordered by its own keys: revenue by FONGRUPO, N7 and card, as in sqlReceita, and deductions
    // by CFPRO, CATEC, NOCAT and NOPRAT, as in the expense listing.
    return QStringLiteral("SELECT %1, %2 FROM (%3) D GROUP BY %4 "
                          "ORDER BY PARTE, FONGRUPO, N7, FICHA, D_CFPRO, D_CATEC, D_NOCAT, D_NOPRAT")
        .arg(chaves.join(QStringLiteral(", ")), somas.join(QStringLiteral(", ")), leitura, grupos.join(QStringLiteral(", ")));
}

// Gives the rows of sqlDespesa without the deductions, under the same column names and in the same
// order, while reading DESPESA_NIVEL once instead of once for each kind. leLinhas adds the
// deductions, which come from the revenue reading.
QString TdmEducacaoPI::sqlNiveisDespesa(int estagio)
{
    const QString p = estagio == 0 ? QStringLiteral("EMP") : estagio == 2 ? QStringLiteral("PAGO") : QStringLiteral("LIQ");
    // fundamental (1) and infant (2) education in one reading of the procedure
    auto porTipo = [](const char *ef, const char *ei) {
        return QStringLiteral("CASE WHEN DD.TIPO = 'EF' THEN %1 ELSE %2 END").arg(QLatin1String(ef), QLatin1String(ei));
    };
    // a text of each kind, without the blanks a CASE of two literals pads the shorter with
    auto textoPorTipo = [](const char *ef, const char *ei, int tamanho) {
        // Without the casts, "ENSINO INFANTIL", with 15 characters, would be padded to the 18 of
        // "ENSINO FUNDAMENTAL" and reach the report with three trailing blanks.
        return QStringLiteral("CASE WHEN DD.TIPO = 'EF' THEN CAST('%1' AS VARCHAR(%3)) ELSE CAST('%2' AS VARCHAR(%3)) END")
            .arg(QLatin1String(ef), QLatin1String(ei))
            .arg(tamanho);
    };
    return QStringLiteral(
               "SELECT %2 AS ORDEM, CAST(%3 AS VARCHAR(25)) AS GRUPO, CAST(DD.TIPO AS VARCHAR(2)) AS TIPO, "
               "CAST(%4 AS VARCHAR(60)) AS DESCTIPO, CAST(DD.FUNCAO AS VARCHAR(2)) AS FUNCAO, "
               "CAST(DD.SUBFUNCAO AS VARCHAR(3)) AS SUBFUNCAO, CAST(%5 AS VARCHAR(30)) AS CFPRO, "
               "CAST(SUBSTRING(DN.CATEC FROM 1 FOR 12) AS VARCHAR(30)) AS CATEC, "
               "CAST(SUBSTRING(TA.NOME FROM 1 FOR 120) AS VARCHAR(120)) AS NOPRAT, "
               "CAST(SUBSTRING(TC.NOME FROM 1 FOR 60) AS VARCHAR(60)) AS NOCAT, CAST(DN.VINGRUPO AS VARCHAR(60)) AS VINGRUPO, "
               "CAST(DD.FONGRUPO AS VARCHAR(60)) AS FONGRUPO, CAST(FG.FONGRUPODESC AS VARCHAR(70)) AS FONGRUPODESC, "
               "CAST(COALESCE(SUM(DN.%1ANTERIOR), 0) AS NUMERIC(18,2)) AS ANTERIOR, "
               "CAST(COALESCE(SUM(DN.%1MES), 0) AS NUMERIC(18,2)) AS MES, "
               "CAST(COALESCE(SUM(DN.%1ATUAL), 0) AS NUMERIC(18,2)) AS ATUAL "
               "FROM DESPESA_NIVEL(:DE, :ATE) DN JOIN DESDIS DD ON DD.FICHA = DN.FICHA "
               "JOIN TABACAO TA ON TA.PROJATIV = DD.PROJATIV AND TA.ACAO = DD.ACAO "
               "JOIN TABCATEC TC ON TC.CATEC = DN.CATEC LEFT JOIN FONGRUPO FG ON FG.FONGRUPO = DD.FONGRUPO "
               "WHERE DD.TIPO IN ('EF', 'EI') GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 "
               "HAVING COALESCE(SUM(DN.%1ANTERIOR), 0) <> 0 OR COALESCE(SUM(DN.%1MES), 0) <> 0 "
               "OR COALESCE(SUM(DN.%1ATUAL), 0) <> 0 UNION ALL %6 ORDER BY 1, 3, 12, 11, 7, 8, 10, 9, 5, 6, 13")
        .arg(p, porTipo("1", "2"), textoPorTipo("ENSINO FUNDAMENTAL", "ENSINO INFANTIL", 25),
             textoPorTipo("EF - ENSINO FUNDAMENTAL", "EI - ENSINO INFANTIL", 60),
             porTipo("SUBSTRING(DD.CFPRO FROM 1 FOR 21)", "SUBSTRING(DD.CFPRO FROM 1 FOR 30)"), sqlTransferencia());
}

// Fills cdsRECEITA and cdsDESPESA for the period by one of two routes. Both leave the same columns
// behind, so calcula and the report do not need to know which one ran.
void TdmEducacaoPI::leLinhas(int estagio)
{
    const FbParams periodo{{QStringLiteral("DE"), de()}, {QStringLiteral("ATE"), ate()}};
    if (RegrasEducacao::plano() == RegrasEducacao::Plano::ComoEscrito) {
        abreConsulta(cdsRECEITA, sqlReceita());
        abreConsulta(cdsDESPESA, sqlDespesa(estagio));
        return;
    }
    // Each level procedure read once: the revenue and the deductions from
    // one reading, the expense of both kinds and the transfer from
    // another; the deduction rows take their place (ORDEM 3) in the
    // expense listing's order, before the transfer's row.
    auto consulta = [&](const QString &sql) {
        TdmDemonstrativo::observaConsulta(sql, periodo);
        return Conexao()->select(sql, periodo);
    };
    const FbResult niveis = consulta(sqlNiveisReceita());
    FbResult despesa = consulta(sqlNiveisDespesa(estagio));
    FbResult receita;
    const int parte = niveis.indexOf(QStringLiteral("PARTE"));
    const QStringList camposReceita{QStringLiteral("FIXO"),     QStringLiteral("GERAL"),        QStringLiteral("GRUPO"),
                                    QStringLiteral("N4"),       QStringLiteral("NOME4"),        QStringLiteral("N7"),
                                    QStringLiteral("NOME7"),    QStringLiteral("FONGRUPO"),     QStringLiteral("FONGRUPODESC"),
                                    QStringLiteral("VINGRUPO"), QStringLiteral("ANTERIOR"),     QStringLiteral("MES"),
                                    QStringLiteral("ATUAL")};
    // These lists translate column positions: entry n is the place in the combined result from
    // which output column n is copied.
    std::vector<int> deReceita, deDeducao;
    for (const QString &c : camposReceita) {
        deReceita.push_back(niveis.indexOf(c));
        receita.columns.push_back(niveis.columns[std::size_t(deReceita.back())]);
    }
    // The list follows the order of the expense result itself, so the deduction rows match its
    // columns one by one. Every column of sqlNiveisDespesa therefore needs a counterpart with the
    // prefix D_ in sqlNiveisReceita.
    for (const FbColumn &c : despesa.columns)
        deDeducao.push_back(niveis.indexOf(QStringLiteral("D_") + c.name));
    std::vector<std::vector<DbValue>> deducoes;
    // Rows are split in the order they arrive, so each part keeps the sorting done by the query.
    for (const auto &linha : niveis.rows) {
        const bool ehReceita = linha[std::size_t(parte)].toInt() == 1;
        std::vector<DbValue> r;
        for (int i : ehReceita ? deReceita : deDeducao)
            r.push_back(linha[std::size_t(i)]);
        (ehReceita ? receita.rows : deducoes).push_back(std::move(r));
    }
    const int ordem = despesa.indexOf(QStringLiteral("ORDEM"));
    // Finds the first row with ORDEM above 3, which is the transfer's. With expense rows 1, 1, 2,
    // 4 and two deductions the result is 1, 1, 2, 3, 3, 4. Without such a row the search gives the
    // end, and the deductions go last.
    auto transferencia = std::find_if(despesa.rows.begin(), despesa.rows.end(),
                                      [ordem](const std::vector<DbValue> &l) { return l[std::size_t(ordem)].toInt() > 3; });
    despesa.rows.insert(transferencia, deducoes.begin(), deducoes.end());
    cdsRECEITA.close();
    cdsRECEITA.loadFrom(receita);
    cdsDESPESA.close();
    cdsDESPESA.loadFrom(despesa);
}

// Runs the whole generation in a fixed order: rows, balances, totals, report. calcula needs both
// balances to limit the unpaid commitments, and montaRelatorio needs the finished totals.
void TdmEducacaoPI::gera()
{
    // calcula adds to these fields, so they have to start from zero each time the report is
    // generated.
    m_valores = {};
    const int estagio = gerenciaRadioGroup(QStringLiteral("PEGA_INDEX"), tela.RzRadioGroup);
    // A negative index falls back to 1, the liquidated stage.
    leLinhas(estagio < 0 ? 1 : estagio);
    // The unpaid amounts are taken as they stand on 31 December of Ano, even for a shorter period,
    // while :ATE limits which commitments count.
    RelatorioPI::abreConsulta(*Conexao(), cdsAUX, sqlRestos(), {{QStringLiteral("FIM"), QDate(Ano, 12, 31)}, {QStringLiteral("ATE"), ate()}});
    // Read before the next query, because both balances use the same dataset cdsAUX.
    const Currency restos = valor(cdsAUX, QStringLiteral("RP_NAO_PROCESSADO"));
    RelatorioPI::abreConsulta(*Conexao(), cdsAUX, sqlSaldoAnterior(), {{QStringLiteral("INICIO"), QDate(Ano, 1, 1)}});
    m_valores.saldoAnterior = valor(cdsAUX, QStringLiteral("SALDO_ANT"));
    cdsAUX.close();
    m_valores.restosNaoProc = restos;
    calcula();
    static const char *const colunas[] = {"EMPENHADO", "LIQUIDADO", "PAGO"};
    // The column head follows the same fallback as the SQL prefix: an index outside 0 to 2 shows
    // LIQUIDADO over amounts read from the LIQ columns. The second argument asks for the summary
    // by action.
    montaRelatorio(QLatin1String(colunas[estagio < 0 || estagio > 2 ? 1 : estagio]),
                   gerenciaRadio(QStringLiteral("IS_CHECKED"), tela.ChResumoDesp));
    imprimir(*m_relatorio);
}

// Adds up the rows accepted by MarcasPI and derives the spending and its percentage. Both datasets
// are read to the end and put back on their first record, where the report starts.
void TdmEducacaoPI::calcula()
{
    Valores &v = m_valores;
    for (cdsRECEITA.first(); !cdsRECEITA.eof(); cdsRECEITA.next())
        if (MarcasPI::receitaEducacao(texto(cdsRECEITA, QStringLiteral("FONGRUPO")), texto(cdsRECEITA, QStringLiteral("VINGRUPO")))) {
            v.receitaAnterior += valor(cdsRECEITA, QStringLiteral("ANTERIOR"));
            v.receitaPeriodo += valor(cdsRECEITA, QStringLiteral("MES"));
            v.receitaTotal += valor(cdsRECEITA, QStringLiteral("ATUAL"));
        }
    cdsRECEITA.first();
    for (cdsDESPESA.first(); !cdsDESPESA.eof(); cdsDESPESA.next()) {
        const QString fongrupo = texto(cdsDESPESA, QStringLiteral("FONGRUPO"));
        if (MarcasPI::despesaEducacao(texto(cdsDESPESA, QStringLiteral("CATEC")), fongrupo,
                                      texto(cdsDESPESA, QStringLiteral("VINGRUPO"))))
            v.despesa += valor(cdsDESPESA, QStringLiteral("ATUAL"));
        // This test does not depend on the one above. A row that meets both enters despesa and
        // vinculada, and so cancels itself out in gastosMDE.
        if (MarcasPI::despesaVinculada(fongrupo))
            v.vinculada += valor(cdsDESPESA, QStringLiteral("ATUAL"));
    }
    cdsDESPESA.first();
    // the unprocessed unpaid commitments count up to the opening balance
    if (v.restosNaoProc > v.saldoAnterior)
        v.restosNaoProc = v.saldoAnterior;
    // With despesa 900, unpaid commitments 50, an opening balance of 200 and vinculada 100, the
    // spending is 900 + 50 - 100 = 850; over a revenue of 3400 that is 25 %. If the opening
    // balance were 30, only 30 of the 50 would count, giving 830.
    v.gastosMDE = v.despesa + v.restosNaoProc - v.vinculada;
    // Without marked revenue the percentage is zero, which avoids a division by zero.
    v.percentual = v.receitaTotal == Currency() ? Currency() : v.gastosMDE * 100 / v.receitaTotal;
}

// Joins the city and the written-out end of the chosen quarter. When ExtensoFimTrimestre gives no
// text for the combo's choice, the ordinary line of linhaCidadeData is used instead.
QString TdmEducacaoPI::linhaData() const
{
    const QString trimestre = gerenciaCombo(QStringLiteral("PEGA_TEXTO"), tela.cbMesRef);
    const QString extenso = ExtensoFimTrimestre(trimestre, campoCliente(QStringLiteral("MEXER")));
    if (extenso.isEmpty())
        return linhaCidadeData();
    return campoCliente(QStringLiteral("CID")) + QStringLiteral(", ") + extenso;
}

// Builds one report out of two. The main one runs over the revenue rows, and the expense is a
// sub-report placed in the footer of the constant group FIXO, so it starts once, after the last
// revenue row. coluna is the head above the expense amounts; resumida hides the expense detail
// lines except those of the deductions and the transfer.
void TdmEducacaoPI::montaRelatorio(const QString &coluna, bool resumida)
{
    const Valores &v = m_valores;
    // Bands and print hooks hold raw pointers to the pipelines, so pipelines and report are always
    // rebuilt together and m_pipelines has to be kept as long as the report is in use.
    m_pipelines.clear();
    m_relatorio = std::make_unique<Relatorio>(QStringLiteral("Relatorio"));
    Relatorio &r = *m_relatorio;
    // the pop-up's entry under "Anexos PCASP (a partir de 2014)"
    r.nomeExibido = QStringLiteral("Demonstrativo Artigo 212 Constituição Federal (PCASP) de ") + dataDe + QStringLiteral(" a ") + dataAte;
    configuraPreview(r, Relatorio::Papel::A4, false);
    // The header prints the page against the total number of pages, which is known only after a
    // first pass.
    r.duasPassagens = true;
    auto ppRec = std::make_unique<PipelineDataSet>(cdsRECEITA);
    auto ppDes = std::make_unique<PipelineDataSet>(cdsDESPESA);
    Pipeline *rec = ppRec.get(), *des = ppDes.get();
    m_pipelines.push_back(std::move(ppRec));
    m_pipelines.push_back(std::move(ppDes));
    r.pipeline = rec;
    // The closing part of the revenue is in the FIXO footer, so the main summary band has nothing
    // to print.
    r.sumario.visivel = false;
    const QString titulo = QStringLiteral("DEMONSTRATIVO TRIMESTRAL DA EDUCAÇÃO - EXERCICIO DE ") + campoCliente(QStringLiteral("MEXER"));
    const QString periodo = QStringLiteral("PERÍODO DE ") + dataDe + QStringLiteral(" A ") + dataAte;

    // Fills the common top of both headers. The suffix s keeps component names apart between the
    // revenue and the expense report, and the logo hook at the end relies on it. The height of 38
    // covers only these common lines; each caller raises it for its own column heads.
    auto cabecalho = [&](Banda &b, const QString &s, const QString &nomeTitulo, const QString &nomeTit, const QString &textoTit,
                         const QString &nomePeriodo) {
        b.altura = 38;
        adicionaEntidade(b, s);
        for (const auto &c : b.componentes)
            if (c->nome() == QStringLiteral("ppDBText4") + s)
                c->visivel = false; // the exercise prints after its label
        rotulo(b, QStringLiteral("ppLabelExercicio") + s, QRectF(120, 15, 50, 4), QStringLiteral("Obrelo Exercício:"), false,
               Alinhamento::Direita);
        campo(b, QStringLiteral("ppDBMEXER") + s, QRectF(171, 15, 26, 4), &ppCliente(), QStringLiteral("MEXER"));
        b.adiciona<VariavelSistema>(QStringLiteral("ppSystemVariable1") + s, QRectF(0, 15, 40, 4), VariavelSistema::Qual::PaginaDeTotal);
        rotulo(b, nomeTitulo, QRectF(0, 20, 197, 5), titulo, true, Alinhamento::Centro).fonte.tamanho = 10;
        rotulo(b, nomeTit, QRectF(0, 25.5, 197, 4.5), textoTit, true, Alinhamento::Centro);
        rotulo(b, nomePeriodo, QRectF(0, 30, 197, 4.5), periodo, true, Alinhamento::Centro);
    };
    cabecalho(r.cabecalho, QString(), QStringLiteral("ppTITULO"), QStringLiteral("tit"), tit, QStringLiteral("ppPERIODO"));
    {
        Banda &c = r.cabecalho;
        // Raised from 38 to 44 to make room for the column heads at 38.5 and the rule at 43.
        c.altura = 44;
        const struct { const char *nome, *texto; double x, largura; Alinhamento a; } cols[] = {
            {"ppLabelCodReceita", "Cód. Receita", 0, 25, Alinhamento::Esquerda},
            {"ppLabelEspecificacao", "Especificação", 27, 70, Alinhamento::Esquerda},
            {"ppLabelSaldoAnterior", "Saldo Anterior", 105, 28, Alinhamento::Direita},
            {"ppLabelPeriodo", "Período", 135, 28, Alinhamento::Direita},
            {"ppLabelTotal", "Total", 165, 28, Alinhamento::Direita}};
        for (const auto &k : cols)
            rotulo(c, QLatin1String(k.nome), QRectF(k.x, 38.5, k.largura, 4), QString::fromUtf8(k.texto), true, k.a);
        c.adiciona<Linha>(QStringLiteral("ppLineCabecalho"), QRectF(0, 43, 197, 0.5));
    }

    // Revenue: FIXO, GERAL, GRUPO, FONGRUPO, N4; detail by code.
    Grupo &fixo = r.adicionaGrupo(QStringLiteral("FIXO"), {QStringLiteral("FIXO")});
    Grupo &geral = r.adicionaGrupo(QStringLiteral("GERAL"), {QStringLiteral("GERAL")});
    r.adicionaGrupo(QStringLiteral("GRUPO"), {QStringLiteral("GRUPO")});
    Grupo &fon = r.adicionaGrupo(QStringLiteral("FONGRUPO"), {QStringLiteral("FONGRUPO")});
    Grupo &n4 = r.adicionaGrupo(QStringLiteral("N4"), {QStringLiteral("N4")});
    fon.cabecalho.altura = 4.5;
    campo(fon.cabecalho, QStringLiteral("ppDBTextFONGRUPO"), QRectF(0, 0, 12, 4), rec, QStringLiteral("FONGRUPO"), true);
    quebraECresce(campo(fon.cabecalho, QStringLiteral("ppDBTextFONGRUPODESC"), QRectF(14, 0, 120, 4), rec, QStringLiteral("FONGRUPODESC"), true));
    n4.cabecalho.altura = 4.5;
    quebraECresce(campo(n4.cabecalho, QStringLiteral("ppDBTextNOME4"), QRectF(0, 0, 103, 4), rec, QStringLiteral("NOME4"), true));
    somas(n4.cabecalho, QStringLiteral("ppDBCalcN4"), 0, rec, &n4, true);
    Banda &det = r.detalhe;
    det.altura = 4;
    campo(det, QStringLiteral("ppDBTextN7"), QRectF(0, 0, 25, 4), rec, QStringLiteral("N7"));
    campo(det, QStringLiteral("ppDBTextVINGRUPO"), QRectF(26, 0, 8, 4), rec, QStringLiteral("VINGRUPO"));
    quebraECresce(campo(det, QStringLiteral("ppDBTextNOME7"), QRectF(35, 0, 69, 4), rec, QStringLiteral("NOME7")));
    valoresLinha(det, QStringLiteral("ppDBText"), rec);
    // Evaluated for each row as it prints, with the rule calcula uses, so the sub-total below is
    // the sum of the rows marked here.
    marca(det, QStringLiteral("marcadoReceita"), 194, rec, [rec] {
        return MarcasPI::receitaEducacao(rec->valor(QStringLiteral("FONGRUPO")).toString(),
                                         rec->valor(QStringLiteral("VINGRUPO")).toString());
    });

    Banda &gr = geral.rodape;
    gr.altura = 6;
    gr.adiciona<Linha>(QStringLiteral("ppLineGeral"), QRectF(0, 0.5, 197, 0.5));
    rotulo(gr, QStringLiteral("ppLabelAsteriscos"), QRectF(0, 1.5, 197, 4), notaAsteriscos);

    // FIXO footer: the marked revenue and its 25 %, the date line and the
    // signers; then the expense part on pages of its own.
    Banda &rf = fixo.rodape;
    rf.altura = 60;
    rf.adiciona<Forma>(QStringLiteral("ppShapeSubTotal"), QRectF(0, 1, 197, 11), Qt::white).transparente = true;
    rotulo(rf, QStringLiteral("ppLabelSubTotal"), QRectF(2, 2, 100, 4), QStringLiteral("SUB-TOTAL"), true);
    const Currency quarto = Currency::fromInt(25);
    const struct { const char *nome, *nomePerc; Currency valor; double x; } colunasRec[] = {
        {"ppRecSaldo", "ppRecPercSaldo", v.receitaAnterior, 105},
        {"ppRecPeriodo", "ppRecPercPeriodo", v.receitaPeriodo, 135},
        {"ppRecTotal", "ppRecPercTotal", v.receitaTotal, 165}};
    rotulo(rf, QStringLiteral("ppLabelAplicacoes"), QRectF(2, 7, 100, 4), QStringLiteral("APLICAÇÕES OBRIGATÓRIAS = 25%"), true);
    // The upper line shows the marked revenue and the lower one 25 % of it: 3400.00 gives 3400 *
    // 25 / 100 = 850.00. Each amount stands under its column through the x it shares with the
    // header.
    for (const auto &k : colunasRec) {
        variavel(rf, QLatin1String(k.nome), k.x, 2, k.valor);
        variavel(rf, QLatin1String(k.nomePerc), k.x, 7, k.valor * quarto / Currency::fromInt(100));
    }
    // Worked out once and used in both signature blocks, so the revenue and the expense part carry
    // the same date.
    const QString data = linhaData();
    rotulo(rf, QStringLiteral("nomedata"), QRectF(0, 16, 197, 4), data, false, Alinhamento::Direita);
    assinaturasEntidade(rf, &ppCliente(), 1, 32);

    // Built completely through the reference d and handed over to the footer at the end; the
    // object itself does not move, so d and the references to its bands stay valid.
    auto despesa = std::make_unique<Relatorio>(QStringLiteral("srDespesa"));
    Relatorio &d = *despesa;
    d.pipeline = des;
    cabecalho(d.cabecalho, QStringLiteral("_despesa"), QStringLiteral("ppTITULO2"), QStringLiteral("tit2"), tit2,
              QStringLiteral("ppPERIODO2"));
    {
        Banda &c = d.cabecalho;
        c.altura = 48;
        const struct { const char *nome, *texto; double x, y, largura; Alinhamento a; } cols[] = {
            {"ppLabelFuncProgra", "Funç. Progra", 0, 43, 24, Alinhamento::Esquerda},
            {"ppLabelEspecificacaoDespesa", "Especificação", 40, 43, 50, Alinhamento::Esquerda},
            {"ppLabelVinc", "Vinc", 26, 43, 8, Alinhamento::Esquerda},
            {"ppLabelCEco", "CEco", 91, 43, 12, Alinhamento::Esquerda},
            {"ppLabelSaldoAnteriorDespesa", "Saldo Anterior", 105, 43, 28, Alinhamento::Direita},
            {"ppLabelPeriodoDespesa", "Período", 135, 43, 28, Alinhamento::Direita},
            {"ppLabelTotalDespesa", "Total", 165, 43, 28, Alinhamento::Direita}};
        for (const auto &k : cols)
            rotulo(c, QLatin1String(k.nome), QRectF(k.x, k.y, k.largura, 4), QString::fromUtf8(k.texto), true, k.a);
        // The stage's name spans the three amount columns, from 105 to 165 + 28 = 193. It takes
        // the row at 38.5, which puts the heads of this part lower, at 43, and raises the band to
        // 48.
        rotulo(c, QStringLiteral("ppCOLUNA"), QRectF(105, 38.5, 88, 4), coluna, true, Alinhamento::Centro);
    }
    // The nesting GRUPO, TIPO, FONGRUPO, CFPRO follows the sort order of the expense listing.
    // Groups and ORDER BY have to be changed together.
    Grupo &gGrupo = d.adicionaGrupo(QStringLiteral("GRUPO"), {QStringLiteral("GRUPO")});
    Grupo &gTipo = d.adicionaGrupo(QStringLiteral("TIPO"), {QStringLiteral("TIPO")});
    Grupo &gFon = d.adicionaGrupo(QStringLiteral("FONGRUPODESPESA"), {QStringLiteral("FONGRUPO")});
    Grupo &gCfpro = d.adicionaGrupo(QStringLiteral("CFPRO"), {QStringLiteral("CFPRO")});
    // Reads the record that is current when a band prints, so the hooks below decide row by row
    // and not while the report is being built.
    auto ordem = [des] { return des->valor(QStringLiteral("ORDEM")).toInt(); };
    gGrupo.cabecalho.altura = 5;
    campo(gGrupo.cabecalho, QStringLiteral("ppDBTextGRUPO"), QRectF(0, 0.5, 100, 4), des, QStringLiteral("GRUPO"), true);
    // The deductions (3) and the transfer (4) print without this title.
    gGrupo.cabecalho.antesImprimir = [ordem](Banda &b) { b.visivel = ordem() != 3 && ordem() != 4; };
    gTipo.cabecalho.altura = 4.5;
    campo(gTipo.cabecalho, QStringLiteral("ppDBTextDESCTIPO"), QRectF(0, 0, 100, 4), des, QStringLiteral("DESCTIPO"), true);
    somas(gTipo.cabecalho, QStringLiteral("ppDBCalcTIPO"), 0, des, &gTipo, true);
    // Rows without a kind have no description to show, so the header and its sums are left out.
    gTipo.cabecalho.antesImprimir = [des](Banda &b) { b.visivel = !des->valor(QStringLiteral("TIPO")).toString().isEmpty(); };
    gFon.cabecalho.altura = 4.5;
    campo(gFon.cabecalho, QStringLiteral("ppDBTextFONGRUPODespesa"), QRectF(0, 0, 12, 4), des, QStringLiteral("FONGRUPO"), true);
    quebraECresce(campo(gFon.cabecalho, QStringLiteral("ppDBTextFONGRUPODESCDespesa"), QRectF(14, 0, 120, 4), des, QStringLiteral("FONGRUPODESC"),
          true));
    Banda &cc = gCfpro.cabecalho;
    cc.altura = 4.5;
    auto &sombra = cc.adiciona<Forma>(QStringLiteral("ppShapeDESPESA"), QRectF(0, 0, 197, 4.5), QColor(0xE0, 0xE0, 0xE0));
    sombra.semBorda = true;
    // The shading sets the programme line apart from its detail lines. In the summary those lines
    // are mostly hidden and the programme lines form the list, so it is switched off.
    sombra.visivel = !resumida;
    campo(cc, QStringLiteral("ppDBTextCFPRO"), QRectF(0, 0.25, 25, 4), des, QStringLiteral("CFPRO"), true);
    campo(cc, QStringLiteral("ppDBTextVINGRUPOCFPRO"), QRectF(26, 0.25, 8, 4), des, QStringLiteral("VINGRUPO"), true);
    quebraECresce(campo(cc, QStringLiteral("ppDBTextNOPRAT"), QRectF(35, 0.25, 69, 4), des, QStringLiteral("NOPRAT"), true));
    somas(cc, QStringLiteral("ppDBCalcCFPRO"), 0.25, des, &gCfpro, true);
    // Shared by the programme header and the detail line. It applies the rule by which calcula
    // adds to despesa, to whatever record is current when the band prints.
    const auto marcadoDespesa = [des] {
        return MarcasPI::despesaEducacao(des->valor(QStringLiteral("CATEC")).toString(), des->valor(QStringLiteral("FONGRUPO")).toString(),
                                         des->valor(QStringLiteral("VINGRUPO")).toString());
    };
    marca(cc, QStringLiteral("marcadoCFPRO"), 194, des, marcadoDespesa);
    // The transfer (4) appears only as a detail line, while the deductions (3) keep their header
    // here, with the revenue code and name.
    cc.antesImprimir = [ordem](Banda &b) { b.visivel = ordem() != 4; };
    Banda &dd = d.detalhe;
    dd.altura = 4;
    campo(dd, QStringLiteral("ppDBTextTIPODespesa"), QRectF(0, 0, 5, 4), des, QStringLiteral("TIPO"));
    campo(dd, QStringLiteral("ppDBTextCATEC"), QRectF(5.5, 0, 21, 4), des, QStringLiteral("CATEC"));
    campo(dd, QStringLiteral("ppDBTextVINGRUPODespesa"), QRectF(27, 0, 7, 4), des, QStringLiteral("VINGRUPO"));
    quebraECresce(campo(dd, QStringLiteral("ppDBTextNOCAT"), QRectF(35, 0, 69, 4), des, QStringLiteral("NOCAT")));
    valoresLinha(dd, QStringLiteral("ppDBTextDespesa"), des);
    marca(dd, QStringLiteral("marcadoDespesa"), 194, des, marcadoDespesa);
    // the summary by action: only the deduction and transfer rows as lines
    dd.antesImprimir = [ordem, resumida](Banda &b) { b.visivel = !resumida || ordem() == 3 || ordem() == 4; };
    d.rodape.altura = 5;
    rotulo(d.rodape, QStringLiteral("ppLabelAsteriscosDespesa"), QRectF(0, 0.5, 197, 4), notaAsteriscos);

    // the TCE-PI summary
    Banda &ds = d.sumario;
    ds.altura = 96;
    auto &pi = ds.adiciona<Regiao>(QStringLiteral("ppRegionPI"), QRectF(0, 2, 197, 36));
    pi.borda = true;
    // RESUMO_PI shows or hides only the box; the date line and the signers belong to the band
    // itself and print either way.
    pi.visivel = RESUMO_PI;
    const struct { const char *nome, *texto; double y; } linhasPI[] = {
        {"ppLabelReceitasPI", "RECEITAS DE IMPOSTOS  E TRANSFERÊNCIAS", 1},
        {"ppLabelDespesasPI", "DESPESAS COM MANUT. E DESENVOLVIMENTO DO ENSINO", 7},
        {"ppLabelFuncaoPI", "Despesas na função \"Educação\"", 12},
        {"ppLabelVinculadasPI", "( - )   Despesas Vinculadas", 17},
        {"ppLabelRestosPI", "( + )   Restos a Pagar Não Processados com Suficiencia Financeira", 22},
        {"ppLabelGastosPI", "( = )    GASTOS COM A MANUT. E DESENVOLV. DO ENSINO", 28}};
    // The heading lines are recognised by their position, so moving the lines at 1, 7 or 28 means
    // changing this test as well, or they lose their bold type.
    for (const auto &l : linhasPI)
        rotulo(pi, QLatin1String(l.nome), QRectF(2, l.y, 130, 4), QString::fromUtf8(l.texto), l.y == 1 || l.y == 7 || l.y == 28);
    // Each amount uses the y of its label in linhasPI. The line at 7 is a heading and has no
    // amount.
    variavel(pi, QStringLiteral("ppVariable10"), 135, 1, v.receitaTotal);
    rotulo(pi, QStringLiteral("ppLabel100PI"), QRectF(165, 1, 28, 4), QStringLiteral("100%"), true, Alinhamento::Direita);
    variavel(pi, QStringLiteral("ppDespEdu"), 135, 12, v.despesa);
    variavel(pi, QStringLiteral("ppRES01"), 135, 17, v.vinculada);
    variavel(pi, QStringLiteral("ppRES02"), 135, 22, v.restosNaoProc);
    variavel(pi, QStringLiteral("ppRES05"), 135, 28, v.gastosMDE);
    // The percentage already includes the factor of 100: spending of 850 over a revenue of 3400
    // arrives here as 25.
    variavel(pi, QStringLiteral("ppRES06"), 165, 28, v.percentual).formato = QStringLiteral("0.00 %");
    rotulo(ds, QStringLiteral("nomedata2"), QRectF(0, 42, 197, 4), data, false, Alinhamento::Direita);
    assinaturasEntidade(ds, &ppCliente(), 4, 58);
    // Ownership passes to the footer only after all the bands are filled. The sub-report sits at
    // 55, below the signers that start at 32. The hooks inside it keep using the pipeline des,
    // which belongs to m_pipelines.
    rf.adiciona<SubRelatorio>(QStringLiteral("srDespesa"), QRectF(0, 55, 197, 5), std::move(despesa), SubRelatorio::Modo::Secao);
    // The logo is set when printing starts, for both headers, the second under its suffix
    // "_despesa". Without a dm there is no cdsLogo to read, and the images are left as they are.
    r.antesImprimir = [this, &r] {
        if (dm)
            mostraLogo(r, {QStringLiteral("ppDBImage1"), QStringLiteral("ppDBImage1_despesa")}, dm->cdsLogo);
    };
}
