#pragma once

#include "framework/data/ClientDataSet.h"
#include "framework/firebird/Decimal.h"
#include "tce_sp/quadros_receitas/LinhasQuadro1.h"

#include <QDate>
#include <array>

class ExportacaoPlanilha;
class FbConnection;

// The revenue tables 01-A and 01-B computed into their line table
// qrAnalitico: GRUPO, SUBGRUPO, SUBGRUPO2 (text 60, the second subgroup
// always empty), CODIGO (text 10, never filled), NOME (text 255), ORCADA,
// VALORTRIMESTRE, ACUMULADO (float) and LINHA (the workbook row), one line
// per line of the table, in its order.
class ModeloQuadro1
{
public:
    enum class Variante { Q01A, Q01B };

    explicit ModeloQuadro1(Variante variante) : qrAnalitico(m_proprio), m_variante(variante) {}
    // Computing into a window's line table.
    ModeloQuadro1(Variante variante, ClientDataSet &linhas) : qrAnalitico(linhas), m_variante(variante) {}

    ClientDataSet &qrAnalitico;

    // The quarter q (1 to 4) of the exercise ano; the lines of the chart
    // in force (layoutApos2018). The postings are read once, summed by
    // card (and by the card a deduction names); each query set then reads
    // its cards with a mark per line (the line's condition) and its budget
    // with a column per line, and a line adds up the postings of its
    // cards; porLinha: the three queries of each line instead, the same
    // figures.
    void calcula(FbConnection &conexao, int ano, int q, bool layoutApos2018, bool porLinha = false);

    // A line's condition inside a sum: its filter without the parentheses
    // it closes for the queries (none for the QSE set); for the deductions
    // the bound mask.
    static QString condicao(const LinhasQuadro1::Linha &linha, const QString &parametroMascara);

    // The three queries of a line (collected in the quarter, budget,
    // collected up to the quarter's end), with the period bound as :D1 and
    // :D2 and, for the budgeted deductions, the mask as :MASCARA. Empty
    // texts when the line has no condition.
    struct Consultas
    {
        QString valor, orcada, acumulada;
        FbParams paramsOrcada;
    };
    static Consultas consultas(const LinhasQuadro1::Linha &linha);

    // The accumulated amount of each exported line into the sheet's quarter
    // column at the line's row, zeros too: 01-A writes it without its sign,
    // 01-B with it.
    void exporta(ExportacaoPlanilha &exportacao);
    static double valorExportado(Variante variante, double acumulado);

    Variante variante() const { return m_variante; }

private:
    ClientDataSet m_proprio;
    Variante m_variante;
};
