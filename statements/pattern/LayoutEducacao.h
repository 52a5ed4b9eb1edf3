#pragma once

#include "framework/reports/Relatorio.h"

#include <QString>
#include <vector>

// Layout pieces of the education statements' reports.
namespace LayoutEducacao {

// An amount column of a line table: its field, its heading, the heading
// of the group it opens (empty: none) and its detail mask; percentual
// marks a column whose share of the total the summary prints.
struct Coluna
{
    QString campo;
    QString titulo;
    QString grupo;
    QString mascara;
    bool percentual = false;
};

// Headings in the page header at y, one text per row in the detail (named
// after the field) and the column sums in the summary at y 1 (named
// "soma_" + field, "#,0.00;-#,0.00"); every name followed by sufixo.
void adicionaColunas(Relatorio &r, const std::vector<Coluna> &colunas, double x0, double largura, double y,
                     Pipeline *pipeline, const QString &sufixo);

// A line of text and an amount: the text at the left, the value (a
// variable named nomeValor, printed with the mask) at the right; returns
// the variable.
Variavel &linhaValor(Banda &banda, double y, const QString &nomeTexto, const QString &texto, const QString &nomeValor,
                     const DbValue &valor, const QString &mascara, bool negrito = false);

// The warning of a statement whose revenue codes do not reach the
// exercise's chart (RegrasEducacao::avisoPlanoReceitas): one bold line of
// the given size in points, named "ppAviso2022" + sufixo, at (x, y) across
// largura. Returns the height it takes (4.5 mm); with an empty warning it
// adds nothing and returns 0, so that what follows moves up.
double adicionaAvisoPlano(Banda &banda, const QString &aviso, double x, double y, double largura,
                          const QString &sufixo = {}, double tamanho = 8);

} // namespace LayoutEducacao
