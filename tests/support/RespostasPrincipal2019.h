#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <map>

// The known answers of the main statement for 2019 and 2020 on its
// known-answer exercise (db/variants/main-statement-2019.sql, built into
// testdata/main-statement-2019, and with est-am.sql into
// testdata/main-statement-2019-am), second quarter of 2019, worked out by
// hand from the rules.
namespace RespostasPrincipal2019 {

// The figure of every queried line (by ID) at the stage (0 committed,
// 1 liquidated, 2 paid), "1234.56"; the lines not listed are 0.
std::map<int, QString> consultadas(int estagio);

// VALOR of every line (by ID) after the evaluation at the stage, and
// PERCENTUAL of the lines up to ID 40, as the report prints them
// ("#,0.00;-#,0.00"); the lines not listed print "0,00".
std::map<int, QString> valores(int estagio);
std::map<int, QString> percentuais();

// The texts the report prints in ppprev and ppperc, in print order: the
// lines whose amounts show (every line but the titles and spacers, the six
// section titles included; the share only up to ID 40), the first title
// with "Valor Arrecadado" and "Obrig.(25,00%)".
QString textosValor(int estagio);
QString textosPercentual();

// One run through the main window on an exercise folder set to the year
// and state, with or without the previous exercise's database: the menu
// entry, the controls set, the printed texts expected (component=a;b...),
// the components that must not print and the beginnings of the messages
// shown, in order.
struct Caso
{
    const char *nome;
    QString exercicio;
    int ano;
    QString est;
    bool baseAnterior;
    QString menu;
    QStringList valores;
    QStringList esperados;
    QStringList ausentes;
    QStringList avisos;
};
QList<Caso> casos();

// The cases as Qt Test data rows: exercicio, ano, est, baseAnterior, menu,
// valores, esperados, ausentes, avisos.
void linhas();

} // namespace RespostasPrincipal2019
