#pragma once

#include <QDate>
#include <QString>
#include <map>
#include <optional>
#include <utility>

// A spreadsheet file (.xlsx) read back cell by cell, for the tests of the
// spreadsheet export: the first sheet's cells with their type, value and
// number format, and the column widths. Reads the parts with `unzip -p`.
namespace Planilha {

struct Celula
{
    enum class Tipo { Texto, Numero };
    Tipo tipo = Tipo::Texto;
    QString texto;     // a text cell's text
    double numero = 0; // a number cell's value (a date: its serial day)
    QString formato;   // the number format ("General" when none)

    bool ehData() const { return tipo == Tipo::Numero && formato == QLatin1String("dd/mm/yyyy"); }
    QDate data() const { return QDate(1899, 12, 30).addDays(qint64(numero)); }
};

struct Folha
{
    std::map<std::pair<int, int>, Celula> celulas; // (row, column), both from 0
    std::map<int, double> larguras;               // column -> width in characters
    QString erro;                                 // why the file could not be read

    // The first cell (by row, then column) holding that text.
    std::optional<std::pair<int, int>> acha(const QString &texto) const;
};

Folha le(const QString &arquivo);

} // namespace Planilha
