#pragma once

#include "framework/data/ClientDataSet.h"
#include "framework/firebird/Decimal.h"

#include <QHash>
#include <functional>
#include <QList>
#include <QString>

class ExportacaoPlanilha;
class FbConnection;

// Table 04: for each of the seven kinds of account tied to education, the
// financial balance accumulated from 1 January to the quarter's end. Line
// table Q: QUADRO (block 1 to 7), LINHA (workbook row), DESCRICAO (text
// 80), MODALIDADE (text 1, the kind of computation "1" to "7") and VALOR
// (signed: the "(-)" lines negative), ordered by QUADRO and LINHA.
class ModeloQuadro4
{
public:
    struct Linha
    {
        int quadro;
        QString tipo; // DESCON.TIPO of the block
        int linha;
        char modalidade;
        QString descricao;
    };
    // The 40 lines in the order they are computed.
    static const QList<Linha> &linhas();
    // The block titles by QUADRO (1 to 7).
    static QString tituloBloco(int quadro);

    // The rows the workbook cannot compute (balances of the previous
    // exercise, payments of its unpaid commitments, expenses outside
    // tables 02-A and 02-B): exported, and marked "*" in the report.
    static bool exportada(int linha);
    static const QList<int> &linhasExportadas();

    ModeloQuadro4() : Q(m_proprio) {}
    // Computing into a window's line table.
    explicit ModeloQuadro4(ClientDataSet &linhas) : Q(linhas) {}

    ClientDataSet &Q;

    // The payment shares are read once for every modality that sums them
    // (unpaid commitments, paid expenses, expenses paid from income or
    // outside 02-A/02-B) and the other modalities the blocks share
    // (balances, deposits, income) once for every account kind; porLinha:
    // one query per line instead (the tie and FUNDEB conditions a
    // sub-select on every payment), the same figures.
    void calcula(FbConnection &conexao, int ano, int q, bool porLinha = false, const std::function<void()> &aposLinha = {});

    // One line's amount before its sign (the query of its modality).
    static Decimal valor(FbConnection &conexao, const Linha &l, int ano, int q);
    // A shared modality's amounts of every account kind at once (empty for
    // a modality of one block only).
    static QHash<QString, Decimal> valoresPorTipo(FbConnection &conexao, const Linha &l, int ano, int q);
    // The modalities of the payment shares (unpaid commitments, paid,
    // paid from income, outside 02-A/02-B by their row; block 1's own
    // resources and their tied payments; block 2's FUNDEB payments), from
    // the period's shares summed by allocation, tie code and account of
    // their commitment: the shares read in the table's order, each
    // commitment's allocation and tie code found among the runs of
    // consecutive commitments that share them; where the commitments make
    // more than faixasNoMaximo runs (or the first 2,000 of them mostly
    // begin runs of their own: a file in entry order, whose runs are then
    // not read), the period's shares kept in memory by their commitment's
    // key and joined to the commitments of their keys' range, read one row
    // each, instead.
    struct Pagamentos
    {
        QHash<int, Decimal> porLinha;
        Decimal proprios, vinculados, fundeb;
        Decimal valor(const Linha &l) const;
    };
    static Pagamentos lePagamentos(FbConnection &conexao, int ano, int q, int faixasNoMaximo = 50000);
    static bool lidaNosPagamentos(const Linha &l);

    // "(-)" lines (the caption's second character, trimmed, is "-") hold
    // the amount negated.
    static Decimal comSinal(const QString &descricao, const Decimal &valor);

    // The exported rows into column G, each as its absolute value.
    void exporta(ExportacaoPlanilha &exportacao);

private:
    ClientDataSet m_proprio;
};
