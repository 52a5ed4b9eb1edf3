#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <map>

#include "framework/firebird/DbValue.h"

class FbConnection;

// The known answers of the education statements on the known-answer
// exercise (db/variants/statements.sql, built into testdata/statements),
// worked out by hand from the rules. The statement tests and the end-to-end
// tests through the driver check the same figures.
namespace RespostasEducacao {

// The period of every statement case: the second quarter of 2024.
inline const QString periodoDe = QStringLiteral("01/04/2024");
inline const QString periodoAte = QStringLiteral("30/06/2024");

// The printed texts of each component, in print order, read from a text
// dump (DumpTexto).
using Textos = std::map<QString, QStringList>;
Textos textos(const QString &dump);
// Checks each "componente=texto;texto" against the printed texts.
void confere(const Textos &t, const QStringList &esperados);

// The exercise's year (CADCLI.MEXER, which picks the rule era), state and
// reserve option: semLinha leaves PARAMEDU without a row, a null QString
// writes RD NULL.
inline const QString semLinha = QStringLiteral("<sem linha>");
void ajustaExercicio(FbConnection &conexao, int ano, const QString &est = QStringLiteral("SP"),
                     const QString &rd = QStringLiteral("F"));

// Every row of a query, its values joined by '|' ("<null>" for a null):
// what two ways of writing one query are compared by.
QStringList linhasDaConsulta(FbConnection &conexao, const QString &sql, const std::map<QString, DbValue> &params);

// One run of a period statement: year, stage ("EMPENHADA", "LIQUIDADA",
// "PAGA"), state, and the printed texts expected.
struct Caso
{
    const char *nome;
    int ano;
    QString estagio;
    QString est;
    QStringList esperados;
};
// The statement by nature of expense, each era and stage (state SP,
// reserve option "F").
QList<Caso> natureza();
// The FUNDEB expenditure statement, each era and stage.
QList<Caso> fundeb();

// The TCE-AM summary on its own known-answer exercise
// (db/variants/tceam.sql, built into testdata/tceam), each mask era and
// stage ("EMPENHADO", "LIQUIDADO", "PAGO"); state AM.
QList<Caso> tceam();

// One run of the tied-transfer listing: its bounds (null: none).
struct CasoListagem
{
    const char *nome;
    QDate de, ate;
    QStringList esperados;
};
QList<CasoListagem> listagem();

// The cases as the data rows of a Qt Test function: columns ano (int),
// estagio, est (QString), esperados (QStringList); for the listing de, ate
// (QDate), esperados.
void linhas(const QList<Caso> &casos);
void linhas(const QList<CasoListagem> &casos);

} // namespace RespostasEducacao
