#pragma once

#include "framework/data/Currency.h"

#include <QString>
#include <QStringList>
#include <vector>

// The lines of the TCE-PI monthly FUNDEB statement (ANEXO 01) as data: the
// budget expense lines by kind of allocation and element masks, evaluated
// by one routine over the month's commitments read once, grouped by kind
// and element.
namespace LinhasAnexoI {

// A budget expense line: its texts, the allocation kinds (DESDIS.TIPO)
// and the element masks (DESPES.CATEC LIKE, any of them), less the masks
// of "exceto".
struct LinhaDespesa
{
    const char *sub1, *sub2, *sub3, *sub4;
    QStringList tipos;
    QStringList mascaras;
    QStringList exceto;
};

// E1 to E23, in print order.
const std::vector<LinhaDespesa> &despesasOrcamentarias();

// One group of the commitments read: kind, element and the two amounts.
struct Compromisso
{
    QString tipo, catec;
    Currency noMes, ateMes;
};

// A line's two amounts from the grouped commitments.
struct Valores
{
    Currency noMes, ateMes;
};
Valores avalia(const LinhaDespesa &linha, const std::vector<Compromisso> &compromissos);

// SQL LIKE on a text: "_" any one character, "%" any run; no escape.
bool comoLike(const QString &texto, const QString &mascara);

// The commitments of the months up to :M, grouped by allocation kind and
// element, with the month's (:M) and the months' amounts; the reserve
// clause appended to the filter.
QString sqlCompromissos(const QString &clausulaReserva);
// The same amounts of one line, read on their own (the line's own query,
// kept to check the grouped reading).
QString sqlLinha(const LinhaDespesa &linha, const QString &clausulaReserva);

} // namespace LinhasAnexoI
