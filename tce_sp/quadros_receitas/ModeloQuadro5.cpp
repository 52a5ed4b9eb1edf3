/*
 * Lists the bank accounts of four groups with a reconciled balance and a cash-book balance each,
 * and writes them to the workbook. The fixed group table drives both halves: its conditions and
 * the cut-off dates build one union query in calcula, and its row numbers place the accounts in
 * exporta. calcula empties and refills Q, so it has to run before exporta, which walks Q one group
 * at a time through a filter on TIPO. Both leave Q unfiltered and on its first row.
 */
#include "tce_sp/quadros_receitas/ModeloQuadro5.h"

#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbStatement.h"
#include "statements/pattern/TdmDemonstrativo.h"
#include "tce_sp/pattern/ExportacaoPlanilha.h"
#include "tce_sp/quadros_receitas/SomaQuadro.h"

// The three numbers closing each entry depend on one another: the overflow row is the first row
// plus the count of own rows (10 + 7 = 17, 38 + 14 = 52), so changing one means changing the
// others. The conditions are pasted into the SQL as they stand and must stay constants. Group 3
// needs its parentheses because calcula may add AND EXISTS after the condition, and AND binds
// tighter than OR.
const QList<ModeloQuadro5::Grupo> &ModeloQuadro5::grupos()
{
    static const QList<Grupo> g{
        {1, QStringLiteral("DESCON.TIPO='ED'"),
         QStringLiteral("CONTAS VINCULADAS AO ENSINO DESTINADAS AOS DEPÓSITOS DOS REPASSES DECENDIAS"), 10, 7, 17},
        {2, QStringLiteral("DESCON.TIPO='FU'"), QStringLiteral("CONTAS VINCULADAS AO FUNDEB"), 24, 7, 31},
        {3, QStringLiteral("(DESCON.TIPO='CE' OR DESCON.TIPO='QE')"),
         QStringLiteral("CONTAS VINCULADAS AO ENSINO DECORRENTES DE CONVÊNIOS, QSE E OUTROS"), 38, 14, 52},
        {4, QStringLiteral("DESCON.TIPO='FA'"), QStringLiteral("CONTAS VINCULADAS AO FUNDEF"), 59, 3, 62},
    };
    return g;
}

QDate ModeloQuadro5::corte(int tipo, int ano, int q)
{
    if (tipo != 1)
        return SomaQuadro::fimTrimestre(ano, q);
    // 3 * q + 1 is the month after the quarter: 4 for q 1, 10 for q 3. For q 4 it would give month
    // 13, which is no valid QDate, so January of the next year is named outright.
    return q >= 4 ? QDate(ano + 1, 1, 10) : QDate(ano, 3 * q + 1, 10);
}

QString ModeloQuadro5::linhaData(int tipo, int ano, int q)
{
    return QStringLiteral("SALDOS EM ") + corte(tipo, ano, q).toString(QStringLiteral("dd/MM/yyyy"));
}

Decimal ModeloQuadro5::SALDO_CONCILIADO(FbConnection &conexao, const QString &conta, const QDate &data)
{
    // An account without group-0 rows gives a NULL sum, which soma turns into 0.
    return SomaQuadro::soma(conexao,
                            QStringLiteral("SELECT CAST(SUM(A.SALDO) AS NUMERIC(14,2)) AS SALDO FROM CONCILIA(:DATA) A "
                                           "LEFT JOIN DESCON ON DESCON.CONTA=A.CONTA "
                                           "LEFT JOIN BANCOS ON BANCOS.BANCO=DESCON.BANCO "
                                           "LEFT JOIN CONPLA ON CONPLA.BALCO=DESCON.BALCO "
                                           "WHERE A.GRUPO=0 AND A.CONTA=:CONTA"),
                            {{QStringLiteral("DATA"), data}, {QStringLiteral("CONTA"), conta}});
}

QHash<QString, Decimal> ModeloQuadro5::saldosConciliados(FbConnection &conexao, const QDate &data)
{
    const QString sql = QStringLiteral("SELECT A.CONTA, CAST(SUM(A.SALDO) AS NUMERIC(14,2)) AS SALDO FROM CONCILIA(:DATA) A "
                                       "WHERE A.GRUPO=0 GROUP BY A.CONTA");
    const FbParams params{{QStringLiteral("DATA"), data}};
    TdmDemonstrativo::observaConsulta(sql, params);
    const FbResult r = conexao.select(sql, params);
    QHash<QString, Decimal> saldos;
    // Accounts whose sum is NULL stay out of the hash. calcula looks accounts up with a default of
    // zero, so they end with the same figure SALDO_CONCILIADO gives.
    for (const auto &linha : r.rows)
        if (!linha[1].isNull())
            saldos.insert(linha[0].toString(), linha[1].toDecimal());
    return saldos;
}

void ModeloQuadro5::calcula(FbConnection &conexao, int ano, int q, bool porConta)
{
    Q.close();
    Q.clearFields();
    Q.addField(QStringLiteral("TIPO"), FieldType::Float);
    Q.addField(QStringLiteral("CONTA"), FieldType::String, 12);
    Q.addField(QStringLiteral("RECUR"), FieldType::String, 16);
    Q.addField(QStringLiteral("SALDO"), FieldType::Float);
    Q.addField(QStringLiteral("CAIXA"), FieldType::Float);
    Q.createDataSet();
    // A filter still set on a window's table would hide rows from the code that walks Q
    // afterwards.
    Q.setFilter(QString());
    Q.setFiltered(false);

    // One select per group; the cash-book balance with each side
    // COALESCEd, so a side without movements counts as zero. Read by
    // account (each account's movements summed through its index, the
    // accounts without a movement up to the cut-off left out; only the
    // account's index: the date's would add every account's movements up
    // to the cut-off to each), no movement is sorted; porConta: grouped as
    // the rules write it.
    QStringList selects;
    FbParams params;
    for (const Grupo &g : grupos()) {
        // All four selects share one parameter map, so each group binds its date under its own
        // name, C1 to C4; a common name would force group 1's date on the others.
        const QString corteN = QStringLiteral("C%1").arg(g.tipo);
        params[corteN] = corte(g.tipo, ano, q);
        // The first arg fills %1 with the group number. The second takes two texts at once and
        // fills %2, wherever it occurs, and %3 in a single pass. Both forms return the same five
        // columns, which the union needs.
        if (porConta)
            selects << QStringLiteral("SELECT CAST(%1 AS INTEGER) AS TIPO, DESCON.CONTA, DESCON.RECUR, "
                                      "COALESCE(SUM(ORDCAI.CREDI), 0) - COALESCE(SUM(ORDCAI.DEBIT), 0) AS CAIXA, "
                                      "CAST(:%2 AS DATE) AS DATA_FINAL FROM DESCON INNER JOIN ORDCAI ON ORDCAI.CONTA=DESCON.CONTA "
                                      "AND ORDCAI.DTLAN<=:%2 WHERE %3 GROUP BY DESCON.CONTA, DESCON.RECUR")
                           .arg(g.tipo)
                           .arg(corteN, g.condicao);
        else
            selects << QStringLiteral("SELECT CAST(%1 AS INTEGER) AS TIPO, DESCON.CONTA, DESCON.RECUR, "
                                      "(SELECT COALESCE(SUM(O.CREDI), 0) - COALESCE(SUM(O.DEBIT), 0) FROM ORDCAI O "
                                      "WHERE O.CONTA=DESCON.CONTA AND O.DTLAN + 0<=:%2) AS CAIXA, "
                                      "CAST(:%2 AS DATE) AS DATA_FINAL FROM DESCON WHERE %3 AND EXISTS "
                                      "(SELECT 1 FROM ORDCAI X WHERE X.CONTA=DESCON.CONTA AND X.DTLAN + 0<=:%2)")
                           .arg(g.tipo)
                           .arg(corteN, g.condicao);
    }
    // The sort goes by column position, 1 being TIPO and 2 CONTA, since it applies to the whole
    // union and not to one select.
    const QString sql = selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 2");
    TdmDemonstrativo::observaConsulta(sql, params);
    ClientDataSet contas;
    contas.loadFromQuery(conexao, sql, params);
    // Two dates occur per run: group 1 has its own and the other three share the quarter's end.
    // For the second quarter these are 10 July and 30 June, so CONCILIA runs twice however many
    // accounts there are.
    QHash<QDate, QHash<QString, Decimal>> porData; // the reconciliation read once per cut-off date
    for (contas.first(); !contas.eof(); contas.next()) {
        const QString conta = contas.asString(QStringLiteral("CONTA"));
        const QDate data = contas.asDate(QStringLiteral("DATA_FINAL"));
        Decimal saldo;
        if (porConta) {
            saldo = SALDO_CONCILIADO(conexao, conta, data);
        } else {
            if (!porData.contains(data))
                porData.insert(data, saldosConciliados(conexao, data));
            saldo = porData[data].value(conta, Decimal(0, 2));
        }
        // The values go in by position and must follow the order of the addField calls above.
        Q.appendRecord({static_cast<double>(contas.asInteger(QStringLiteral("TIPO"))), conta, contas.value(QStringLiteral("RECUR")),
                        saldo.toDouble(), contas.asDecimal(QStringLiteral("CAIXA")).toDouble()});
    }
    Q.setIndexFieldNames(QStringLiteral("TIPO;CONTA"));
    Q.first();
}

void ModeloQuadro5::exporta(ExportacaoPlanilha &exportacao)
{
    for (const Grupo &g : grupos()) {
        Q.setFilter(QStringLiteral("TIPO=%1").arg(g.tipo));
        Q.setFiltered(true);
        // Account order decides which accounts get a row of their own, so the index is set again
        // before the rows are counted.
        Q.setIndexFieldNames(QStringLiteral("TIPO;CONTA"));
        // Created anew for each group, so one group's further accounts are not added to another's
        // overflow row.
        LinhaExcedente excedente(g.excedente, {{QStringLiteral("C"), QString()}, {QStringLiteral("E"), QStringLiteral("Demais Contas")}},
                                 {QStringLiteral("I"), QStringLiteral("J")});
        int k = 1;
        for (Q.first(); !Q.eof(); Q.next(), ++k) {
            const double saldo = Q.asFloat(QStringLiteral("SALDO")), caixa = Q.asFloat(QStringLiteral("CAIXA"));
            if (k <= g.proprias) {
                // k counts from 1 within the group. In group 2 the accounts 1 to 7 take rows 24 to
                // 30, and the eighth and later ones are summed into row 31.
                const int linha = g.primeira + k - 1;
                exportacao.escreveTexto(QStringLiteral("C"), linha, Q.asString(QStringLiteral("CONTA")));
                exportacao.escreveTexto(QStringLiteral("E"), linha, Q.asString(QStringLiteral("RECUR")));
                exportacao.escreveNaoZero(QStringLiteral("I"), linha, saldo);
                exportacao.escreveNaoZero(QStringLiteral("J"), linha, caixa);
            } else {
                excedente.soma(exportacao, {saldo, caixa});
            }
        }
    }
    // The filter of the last group is still on here; without this step Q would go on showing group
    // 4 alone.
    Q.setFilter(QString());
    Q.setFiltered(false);
    Q.first();
}
