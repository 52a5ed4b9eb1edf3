#pragma once

#include "framework/data/Currency.h"
#include "framework/firebird/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// Numbers and dates as the suite prints them: always Brazilian Portuguese
// (1.234,56; 31/12/2024), whatever the machine's locale.
namespace Formatos {

// The number by a display mask: up to three sections "positive;negative;zero";
// "0" a digit always shown, "#" a digit shown when significant, "." the
// decimal comma, "," thousands grouping with points, text between quotes and
// any other character (" %" among them) copied as written. Digits round half
// away from zero at the mask's last decimal; a negative value without a
// negative section gets a leading "-"; a value that rounds to zero takes the
// zero section, or the first, without sign. Doubles are taken at 18
// significant digits first (so 2.675, stored as 2.67499999999999982, shows
// "2,67"); exact numbers are taken as they are.
QString FormatFloat(const QString &mascara, double valor);
QString FormatFloat(const QString &mascara, const Decimal &valor);
QString FormatFloat(const QString &mascara, const Currency &valor);

// A date or a date and time by a mask: d dd ddd dddd, m mm mmm mmmm (minutes
// right after an hour), yy yyyy, h hh, n nn, s ss, "/" and ":" as written,
// text between quotes copied. Names of months and days in Portuguese. An
// invalid date prints as the platform's zero date, 30/12/1899.
QString FormatDateTime(const QString &mascara, const QDateTime &valor);
QString FormatDateTime(const QString &mascara, const QDate &valor);

} // namespace Formatos
