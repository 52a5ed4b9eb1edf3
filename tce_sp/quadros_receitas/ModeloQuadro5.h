#pragma once

#include "framework/data/ClientDataSet.h"
#include "framework/firebird/Decimal.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

class ExportacaoPlanilha;
class FbConnection;

// Table 05: the bank accounts tied to education in four groups, each
// account with its reconciled bank balance and its cash-book balance at
// the group's cut-off date. Line table Q: TIPO (the group, float), CONTA
// (text 12), RECUR (text 16), SALDO and CAIXA (float), ordered by TIPO and
// CONTA.
class ModeloQuadro5
{
public:
    struct Grupo
    {
        int tipo;
        QString condicao; // on DESCON.TIPO
        QString titulo;   // the report's group title
        int primeira;     // the first workbook row of its accounts
        int proprias;     // accounts on rows of their own
        int excedente;    // the row of the further accounts
    };
    static const QList<Grupo> &grupos();

    ModeloQuadro5() : Q(m_proprio) {}
    // Computing into a window's line table.
    explicit ModeloQuadro5(ClientDataSet &linhas) : Q(linhas) {}

    ClientDataSet &Q;

    // Reads every account of the four groups for the quarter q (1 to 4).
    // The reconciled balances are read once per cut-off date for every
    // account and each account's cash-book balance through its own
    // movements (porConta: one SALDO_CONCILIADO per account and the
    // movements grouped by account instead, the same figures).
    void calcula(FbConnection &conexao, int ano, int q, bool porConta = false);

    // The cut-off date of a group: the tenth day of the month after the
    // quarter for group 1 (10 January of the next year after the fourth
    // quarter), the quarter's end for the others.
    static QDate corte(int tipo, int ano, int q);
    // "SALDOS EM dd/mm/yyyy" of a group.
    static QString linhaData(int tipo, int ano, int q);

    // The reconciled balance of an account at a date: the sum of the
    // reconciliation's group-0 balances of that account (0 when none). The
    // account and the date are bound values.
    static Decimal SALDO_CONCILIADO(FbConnection &conexao, const QString &conta, const QDate &data);
    // The same for every account at once: account -> balance.
    static QHash<QString, Decimal> saldosConciliados(FbConnection &conexao, const QDate &data);

    // The accounts into the sheet (after its clearing macro): per group the
    // first accounts on their own rows (C code, E bank, I balance and J
    // cash balance when not zero), the further ones summed into the
    // group's overflow row under "Demais Contas".
    void exporta(ExportacaoPlanilha &exportacao);

private:
    ClientDataSet m_proprio;
};
