#pragma once

#include "framework/data/ClientDataSet.h"
#include "framework/firebird/Decimal.h"
#include "framework/firebird/DbValue.h"

#include <QHash>
#include <cstdint>
#include <functional>
#include <QList>
#include <QString>
#include <QStringList>

class ExportacaoPlanilha;
class FbConnection;

// Table 02-D: the education expenses paid from additional resources, one
// line per resource and economic category, with the amount committed up to
// the quarter's end (in the quarter's column T1 to T4), liquidated and
// paid. Line table Q: TIPO, LINHA, QUADRO (float), CATEC (text 17), T1, T2,
// T3, T4, ACUMULADO (always 0), LIQUIDADO, ACUMULADOPAGO (float).
class ModeloQuadro2D
{
public:
    struct Linha
    {
        int tipo;
        int quadro;
        int linha;
        QString catec;
    };
    // The 20 lines in the order they are computed.
    static const QList<Linha> &linhas();

    // The revenue-code masks of a resource (1 to 7; 5: the masks its
    // codes must stay outside of) for the chart in force.
    static QStringList mascaras(int tipo, bool layoutApos2018);
    // The condition on RECDIS (joined to RECTAB) that selects a resource's
    // revenue allocations. Resource 5 takes every code outside its list, so
    // it also takes the allocations of resources 6 and 7.
    static QString condicaoReceita(int tipo, bool layoutApos2018);
    // The tie condition on a source's VINGRUPO and VINCODIGO (alias):
    // among the tie codes of the resource's allocations whose VINGRUPO
    // begins with '2'; for resource 5 also none of its list's allocations.
    static QString condicaoVinculo(const QString &alias, int tipo, bool layoutApos2018);

    ModeloQuadro2D() : Q(m_proprio) {}
    // Computing into a window's line table.
    explicit ModeloQuadro2D(ClientDataSet &linhas) : Q(linhas) {}

    ClientDataSet &Q;

    // How the read by allocation reaches the commitments of the lines'
    // allocations. PorDotacao: each allocation's own, its payment shares
    // by the range of keys they fill where they fill one (a file that
    // keeps each allocation's commitments together); EmLista: every
    // allocation's in one pass through bound lists of them, each
    // commitment's shares looked up by its key and summed by allocation
    // and tie code there (a file in entry order, where one allocation's
    // commitments lie over every page); PelaAmostra: the first commitments
    // of the list in the file's order choose.
    enum class Leitura { PelaAmostra, PorDotacao, EmLista };
    Leitura leitura = Leitura::PelaAmostra;
    // EmLista: the engine groups the commitments a range of keys of about
    // this many of them at a time (its sort stays small).
    std::int64_t empenhosPorFaixa = 60000;

    // rd: PARAMEDU.RD; when it is "F" the reserve commitments (and the
    // annulments of one) leave the committed amount, commitments without a
    // kind stay.
    // Every line read together: each stage's sum once, by allocation where
    // an allocation's commitments share one tie code (else grouped by the
    // tie code of its rows and the category), and each resource adding up
    // the sums of its tie codes; porLinha: three queries per line instead
    // (the tie condition a sub-select on every row), the same figures.
    void calcula(FbConnection &conexao, int ano, int q, bool layoutApos2018, const DbValue &rd, bool porLinha = false,
                 const std::function<void()> &aposLinha = {});

    struct Valores
    {
        Decimal empenhado = Decimal(0, 2), liquidado = Decimal(0, 2), pago = Decimal(0, 2);
    };
    static Valores valores(FbConnection &conexao, const Linha &l, int ano, int q, bool layoutApos2018, const DbValue &rd);
    // Every resource's three amounts by category ("3.1.90", "3.3.90",
    // "4.4.90"), read once.
    static QHash<int, QHash<QString, Valores>> valoresPorVinculo(FbConnection &conexao, int ano, int q, bool layoutApos2018,
                                                                 const DbValue &rd, Leitura leitura = Leitura::PelaAmostra,
                                                                 std::int64_t empenhosPorFaixa = 60000);

    // Every line, in the order TIPO, LINHA: the quarter's column (D to G)
    // gets its committed amount, H the liquidated, I the paid, zeros too.
    void exporta(ExportacaoPlanilha &exportacao, int q);

    // The report's names.
    static QString tituloBloco(int quadro, int linhaTitulo); // linhaTitulo 1 or 2
    static QString totalBloco(int quadro);
    static QString nomeRecurso(int tipo);   // "FICHAS" for 6 and 7
    static QString nomeCategoria(const QString &catec);

private:
    ClientDataSet m_proprio;
};
