#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

class ClientDataSet;

// What the tests of the TCE-SP expense tables (02-A, 02-B, 02-C, its TCE-PE
// variant, 08) compare: a line as worked out by hand, against the line
// table (or its XML file read back), the driver's text dump of the report
// and the workbook's cells, every amount to the cent.
struct LinhaEsperada
{
    const char *tipo; // the block's number (02-C, 08) or title (02-A, 02-B)
    const char *cfpro, *catec, *fichas;
    double t1, t2, t3, t4, acumulado, liquidado, pago;
};
Q_DECLARE_METATYPE(QList<LinhaEsperada>)

namespace ConferenciaDespesa {

qint64 centavos(double v);

// The lines of a line table, in its order: block, FIL "V", subfunction,
// element, ficha list and the seven amounts.
void confere(ClientDataSet &q, const QList<LinhaEsperada> &esperadas);

// Two line tables alike, every row and every field in the same order (the
// figures as stored: no rounding).
void mesmasLinhas(ClientDataSet &a, ClientDataSet &b);

// The same lines with every amount zero.
QList<LinhaEsperada> zeradas(QList<LinhaEsperada> linhas);

// The driver's text dump ("page|band|component|text" a line) as each
// component's texts in the order printed.
QMap<QString, QStringList> porComponente(const QString &dump);

// A report section's figures in the dump (components named with the
// section's suffix): each line's ficha list and four amounts (the quarter
// column the quarter's field), the block totals (four amounts a block), the
// table's total and the block titles.
void confereSecao(const QMap<QString, QStringList> &dump, const QString &sufixo, const QList<LinhaEsperada> &linhas,
                  int trimestre, const QList<double> &blocos, const QList<double> &total, const QStringList &titulos);

// The cells written (amounts to the cent) against the expected ones, no
// more, no less.
void confereCelulas(QHash<QString, QVariant> celulas, const QHash<QString, QVariant> &esperado);

} // namespace ConferenciaDespesa
