#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The known answers of the main statement from 2021 on its known-answer
// exercises (db/variants/main-statement-2021.sql and the ones built on it),
// worked out by hand in the fixture scripts, as the report prints them.
namespace RespostasPrincipal2021 {

// One run through the main window: the exercise folder, the controls set
// (OBJECT=VALUE, in order), the lines expected ("code=amount|percentage",
// pt-BR; an empty percentage: none printed) and printed texts
// (component=text). One run per era (2021, 2022, 2022 for an entity of RS,
// from 2023) and stage, each stage with another payables kind.
struct Caso
{
    QString nome;
    QString exercicio;
    QStringList valores;
    QStringList linhas;
    QStringList textos;
};
QList<Caso> casos();

// The cases as Qt Test data rows: exercicio, valores, linhas, textos.
void linhas();

// The detail lines of a text dump of relatorio2021 by the code their
// description starts with ("1.1", "16"; the first title "0", any other
// title its whole description):
// "amount|percentage" as printed.
QMap<QString, QString> linhasImpressas(const QString &dump);

} // namespace RespostasPrincipal2021
