#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Every report of the program as a user reaches it through the end-to-end
// driver: each main-menu entry, pop-up entry and court button that prints a
// report, the TCE-SP tables the menus keep hidden (by their window's name),
// and each mode its window offers (quarter, month or period, stage, the
// other options), each mode at least once. The exercise is the demo's
// (2024, 2022 revenue chart), or any built on it.
struct RelatorioPrograma
{
    QString caso;         // the entry and the mode, a test row's name
    QString nome;         // what the user reads the report by: the preview's
                          // caption, the PDF's title and (with ".pdf") the
                          // name its export proposes
    QStringList abertura; // --menu PATH, --button OBJECT [--menu ENTRY] or --window COMPONENT
    QStringList valores;  // the controls set, in order (--set OBJECT=VALUE)
    QString resposta;     // --answer to every question, empty: each box's default
};

const QList<RelatorioPrograma> &relatoriosPrograma();

// Reports whose layout the exercise's era changes (the main statement, the
// FUNDEB expenditure and the decendial transfers print other reports up to
// 2018), on an exercise of 2018 (the main statement's known answers of
// 2018, whose allocations have no nature-of-expense classification).
const QList<RelatorioPrograma> &relatoriosAte2018();

// The driver's arguments for the report on the configuration folder,
// pressing "&Imprimir" and writing the PDF and the text dump.
QStringList argumentosDriver(const RelatorioPrograma &r, const QString &pasta, const QString &pdf, const QString &texto);
