#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The known answers of the main statement up to 2018 on its known-answer
// exercises (db/variants/main-statement-2018.sql, built into
// testdata/main-statement-2018, and with main-statement-2018-am.sql into
// testdata/main-statement-2018-am), worked out by hand from the rules.
namespace RespostasPrincipal {

// One run through the main window: the exercise folder ("main-statement-2018"
// or "main-statement-2018-am"), the menu entry, the controls set (OBJECT=VALUE,
// in order), the printed texts expected (component=text;text...) and the
// components that must not print.
struct Caso
{
    const char *nome;
    QString exercicio;
    QString menu;
    QStringList valores;
    QStringList esperados;
    QStringList ausentes;
};
QList<Caso> casos();

// The cases as Qt Test data rows: exercicio, menu (QString), valores,
// esperados, ausentes (QStringList).
void linhas();

} // namespace RespostasPrincipal
