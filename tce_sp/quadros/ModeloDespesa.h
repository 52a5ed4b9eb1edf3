#pragma once

#include "framework/data/DataField.h"
#include "tce_sp/quadros/SomasDespesa.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <vector>

class ClientDataSet;
class ExportacaoPlanilha;
class FbConnection;

// The expense tables by element of expense: Quadro 02-A (12.122 and 12.361
// not tied to FUNDEB), 02-B (12.365, 12.366, 12.367) and 02-C with its
// TCE-PE variant (FUNDEB, six blocks). One line per block, subfunction and
// element of the block's element list; the commitment list is read once
// for every block and each line adds up its rows (T1 to T4 committed by
// quarter, the paid amount, its allocations); ACUMULADO and LIQUIDADO are
// the table's expense sums (SomasDespesa) over the line's allocations.
namespace ModeloDespesa {

struct Bloco
{
    DbValue tipo;           // the lines' TIPO: 1 to 6 (02-C) or the block's title (02-A, 02-B)
    QString titulo;         // the report's block title
    QStringList familias;   // DESDIS.TIPO of the element list
    QStringList funcoes;    // subfunction prefixes ("12.366", "12.367")
    QString familiaSelecao; // commitment-list rows of this family only (empty: any)
    QString familiaSoma;    // the expense sums' family (empty: any)
    QList<QPair<QString, int>> fixos; // element -> workbook row
    int primeiraLivre = 0, ultimaLivre = 0; // free rows of the other elements (02-A, 02-B)
    int linhaResto = 0;     // the remainder row of the other elements (02-C)
};

struct Tabela
{
    QuadroTCESP quadro;
    QList<Bloco> blocos;
    QStringList familiasEmpenhos; // DESDIS.TIPO of the commitment list
    // The FUNDEB form (02-C): the element code built from the allocation's
    // category, group, modality and element, allocations with EXTRA 'N',
    // the name after two blanks, TIPO a number, commitments paid through a
    // FUNDEF account (FA) left out. Otherwise (02-A, 02-B) the first nine
    // characters of the allocation's CATEC, allocations not EXTRA 'S', the
    // name as it is, TIPO the block title, no FA condition.
    bool fundeb = false;
    // Quadro 08 (with fundeb): no subfunction (CFPRO empty, every FUNDEB
    // allocation), only the commitments paid through a FUNDEF account (none
    // when the entity has no FA account), reserve commitments left out of
    // the quarters only when RD is "F", the element list by commitments of
    // the allocations not EXTRA 'S'; FICHA names the allocation of every
    // commitment-list row the line adds up, repeats kept (an allocation with
    // commitments of two sub-elements of the line's element is listed
    // twice), the sums going over each allocation once; the quarter column of the workbook is
    // the quarter's committed amount, other elements take free rows.
    bool saldoAnterior = false;
    // The workbook rows of the layout up to 2007 (Quadro 08: the FUNDEF
    // lines), in the order of blocos; empty for the other tables.
    QList<Bloco> blocosAte2007;
};

// The tables: Q02A, Q02B, Q02C (also for Q02CPE), Q08.
const Tabela &tabela(QuadroTCESP quadro);

struct Parametros
{
    QuadroTCESP quadro = QuadroTCESP::Q02C;
    // The quarter 1 to 4; 0 in the period mode of TCE-PE.
    int trimestre = 0;
    // TCE-PE: the period of ACUMULADO and LIQUIDADO (in both modes) and, in
    // period mode, of T1 and of the paid amount.
    QDate de, ate;
};

// The fields of a table's line table, FICHA as wide as the longest list (60
// at least, 20 in Quadro 08: the file keeps its layout when the lists fit).
std::vector<FieldDef> campos(const Tabela &t, int larguraFicha = 60);

// The queries of a run: a block's element list (one row per subfunction
// and element, in element order), and the commitment list of every block.
SomasDespesa::Consulta sqlElementos(const Tabela &t, const Bloco &bloco, bool execucaoPorElemento);
SomasDespesa::Consulta sqlEmpenhos(const Tabela &t, const Parametros &p, const SomasDespesa::Contexto &c,
                                   SomasDespesa::RateioFA rateio);

// Fills the line table (rebuilt): lines in block order, each block in the
// order of its element list.
void calcula(FbConnection &conexao, ClientDataSet &linhas, const Parametros &p);

// The workbook rows of a table: each fixed element of a block (its lines,
// summed), then the other elements: 02-C adds them into the block's
// remainder row, 02-A and 02-B give each its own free row. The quarter
// column gets ACUMULADO.
void exporta(const Tabela &t, ExportacaoPlanilha &exportacao, ClientDataSet &linhas);
// Quadro 08: the rows of the layout from 2008 (from the FUNDEB lines) or up
// to 2007 (from the FUNDEF lines) for the quarter's field ("T2"): fixed rows
// by element, then each other element the first free row of its block that
// is empty or holds its code; its code and name go there unless both its
// quarter amount and its paid amount are zero (then only its non-zero
// values, and the row stays free for the next).
void exportaSaldoAnterior(ExportacaoPlanilha &exportacao, ClientDataSet &linhas, bool ate2007, const QString &campo);
// Quadro 08's FUNDEF lines: a copy of the FUNDEB lines; the amounts of the
// FUNDEB lines zeroed up to 2007, those of the FUNDEF lines from 2008.
void separaFundef(ClientDataSet &fundeb, ClientDataSet &fundef, int ano);

} // namespace ModeloDespesa
