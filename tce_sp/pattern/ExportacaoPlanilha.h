#pragma once

#include "framework/workbook/Planilha.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class ClientDataSet;

// The TCE-SP tables that fill the audit court's workbook.
enum class QuadroTCESP { Q01A, Q01B, Q02A, Q02B, Q02C, Q02CPE, Q02D, Q04, Q05, Q08 };

// Rows of a table's sheet and the columns its export may write in them; '*'
// stands for the quarter column.
struct BlocoCelulas
{
    QString colunas;
    int primeira = 0;
    int ultima = 0;
};

// Where a table goes in the workbook.
struct PlanilhaQuadro
{
    QuadroTCESP quadro;
    QString nome;                  // "02-A"
    QString folha;                 // the table's sheet
    QString macro;                 // its clearing macro (empty: none)
    QStringList colunasTrimestre;  // for the quarter's item index 0 to 3 (empty: none)
    QList<BlocoCelulas> celulas;   // every cell its export may write
};

// The ten tables, in the order of the court's workbook.
const QList<PlanilhaQuadro> &planilhasQuadros();
const PlanilhaQuadro &planilhaQuadro(QuadroTCESP quadro);
// The quarter column of a table for the item index 0 to 3; empty when the
// table has none or the index is out of range (a period, not a quarter).
QString colunaTrimestre(const PlanilhaQuadro &quadro, int indice);
// The A1 ranges of the cells a table's export may write for a quarter
// (one per column and block: "D11:D25").
QStringList intervalosDoQuadro(const PlanilhaQuadro &quadro, int indice);

// What one line of a table writes into its row.
struct ValoresLinha
{
    QString codigo;        // element code (column B of a free row)
    QString nome;          // element name (column C of a free row)
    double quantia = 0;    // the quarter column
    double liquidado = 0;  // H
    double pago = 0;       // I
    bool algumNaoZero() const { return quantia != 0 || liquidado != 0 || pago != 0; }
};

// The values of the lines of a line table that a filter selects (the row
// writer's reading): the amount field named campoQuantia, LIQUIDADO and
// ACUMULADOPAGO, summed over the selected lines (or of the first one only),
// CATEC and NOCAT of the first. The filter is cleared and switched off again.
ValoresLinha leLinhas(ClientDataSet &linhas, const QString &filtro, const QString &campoQuantia,
                      bool soPrimeira = false);

// How the export talks to the user and to the main window.
struct DialogosExportacao
{
    std::function<bool(const QString &texto, const QString &titulo)> pergunta; // Yes/No, true on Yes
    std::function<void(const QString &texto, const QString &titulo)> erro;
    std::function<void(const QString &texto, const QString &titulo)> aviso;
    // The browse for the workbook: the file chosen, empty when none. Empty
    // function: the main window's browse button.
    std::function<QString()> procuraPlanilha;
    // What the export is doing while the user waits (the office starting,
    // the workbook loading); may be empty.
    std::function<void(const QString &texto)> andamento;
};

// One export of a table into the workbook: the protocol that starts it
// (inicia), the writers of its cells, and its end (conclui). The workbook is
// left open and unsaved for the user.
class ExportacaoPlanilha
{
public:
    ExportacaoPlanilha(Planilha &planilha, const PlanilhaQuadro &quadro, int indiceTrimestre,
                       DialogosExportacao dialogos);

    static const QString pergunta;
    static const QString caminhoInexistente;

    // Asks, checks the path, opens the workbook on the table's sheet, shows
    // it and clears the table's cells: by its macro where the office trusts
    // the workbook's macros, otherwise the cells themselves (the same
    // result), telling the user why (once per workbook in a run when the
    // macros are not trusted). No file at the path: the user is told and
    // the browse button is offered; with a file chosen there the export
    // goes on with it. False: nothing is to be written (empty path, not
    // Yes, no file chosen).
    bool inicia(const QString &caminho);
    // The same on the main window's workbook path.
    bool inicia();

    const PlanilhaQuadro &quadro() const { return m_quadro; }
    // The quarter column of this export (empty: none).
    QString coluna() const { return m_coluna; }

    // Single cells of the table's sheet.
    void escreveNumero(const QString &coluna, int linha, double valor);
    void escreveTexto(const QString &coluna, int linha, const QString &texto);
    // Writes valor only when it is not zero (a zero leaves the cell as the
    // clearing left it).
    void escreveNaoZero(const QString &coluna, int linha, double valor);

    // The row writer: the amount into coluna1 (the quarter column unless
    // given), LIQUIDADO into H and ACUMULADOPAGO into I of the row, each
    // only when not zero.
    void incluiLinha(int linha, const ValoresLinha &valores);
    void incluiLinha(int linha, const QString &coluna1, const ValoresLinha &valores);

    // A line without a row of its own, into the first row from primeira to
    // ultima whose cell B is empty or holds its code. It takes the row only
    // when something of it is not zero: then its code goes to B, its name to
    // C and its non-zero values as incluiLinha. The row used, 0 when none
    // (nothing to write, or no row left: the line is listed as dropped).
    int incluiLinhaLivre(int primeira, int ultima, const ValoresLinha &valores);
    // The first row from primeira to ultima whose cell B is empty or holds
    // the code (0 when none).
    int linhaLivre(int primeira, int ultima, const QString &codigo);

    // The remainder row of a block: the sums of the lines without a fixed
    // row; written only when the amount sum is not zero: B empty text, C
    // rotulo, the amount into the quarter column, H and I when not zero.
    void incluiResto(int linha, const ValoresLinha &soma,
                     const QString &rotulo = QStringLiteral("Demais Despesas"));

    // A line the table's layout has no row for: listed as dropped.
    void descarta(const ValoresLinha &valores);
    const QList<ValoresLinha> &descartados() const { return m_descartados; }

    // Ends the export: when lines were dropped, one warning lists them with
    // their amounts. The workbook stays open and unsaved.
    void conclui();
    // The text of that warning.
    QString textoDescartados() const;

private:
    Planilha &m_planilha;
    PlanilhaQuadro m_quadro;
    int m_indice;
    QString m_coluna;
    DialogosExportacao m_dialogos;
    QList<ValoresLinha> m_descartados;
};

// A row that collects the lines beyond a group's own rows (the bank
// accounts of Quadro 05): at the first line it gets its labels; each amount
// column gets the sum so far whenever a line brings a non-zero amount, so it
// ends with the sum over all the lines, and stays as cleared when every
// line's amount was zero.
class LinhaExcedente
{
public:
    LinhaExcedente(int linha, QList<QPair<QString, QString>> rotulos, QStringList colunas);
    // One line's amounts, in the order of the columns.
    void soma(ExportacaoPlanilha &exportacao, const QList<double> &valores);

private:
    int m_linha;
    QList<QPair<QString, QString>> m_rotulos;
    QStringList m_colunas;
    QList<double> m_somas;
    bool m_rotulada = false;
};
