#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The known answers of the TCE-MA annexes on their known-answer exercise
// (db/variants/tcema-annexes.sql, built into testdata/tcema-annexes),
// worked out by hand from the rules. The annex tests and the end-to-end
// tests through the driver check the same figures.
namespace RespostasAnexosMA {

// The period of the Anexo I cases: March 2024.
inline const QString periodoDe = QStringLiteral("01/03/2024");
inline const QString periodoAte = QStringLiteral("31/03/2024");
// The period label of the Anexo I cases, on every page.
inline const QString titI = QStringLiteral("PERIODO DE 01/03/2024 ATE 31/03/2024");

// One run: the exercise (CADCLI.MEXER), the state (EST, which with 2018
// picks the chart), and the printed texts expected ("componente=t1;t2").
struct Caso
{
    const char *nome;
    int ano;
    QString est;
    QStringList esperados;
};
QList<Caso> anexoI();

// Anexo II: the exercise, the reserve option PARAMEDU.RD, the period typed
// (digits only, as keyed into the edits) and the printed texts expected.
struct CasoII
{
    const char *nome;
    int ano;
    QString rd;
    QString de, ate;
    QStringList esperados;
};
QList<CasoII> anexoII();

// Anexo III, over the Anexo I period (March 2024; its resources run from
// 1 January whatever the start date).
QList<Caso> anexoIII();

// Anexo VII over March 2024 in the exercise 2023: the stage radio
// ("chemp", "chliq", "chpag") and the printed texts expected.
struct CasoVII
{
    const char *nome;
    QString estagio;
    QStringList esperados;
};
QList<CasoVII> anexoVII();
void linhas(const QList<CasoVII> &casos);

// The cases as the data rows of a Qt Test function: columns ano (int), est
// (QString), esperados (QStringList).
void linhas(const QList<Caso> &casos);
// Anexo II: columns ano (int), rd, de, ate (QString), esperados.
void linhas(const QList<CasoII> &casos);

} // namespace RespostasAnexosMA
