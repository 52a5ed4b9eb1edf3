#pragma once

#include <QString>

// The TCE-SP tables' known-answer exercise (the configuration folder of
// KORV_INI_DIR) set to a year, a state (EST and ESTADO, which with 2018
// choose the revenue chart) and the reserve option PARAMEDU.RD, while no
// other process holds the file.
void ajustaExercicioQuadros(int ano, const QString &est, const QString &rd = QStringLiteral("F"));
