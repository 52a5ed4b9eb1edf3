#pragma once

#include "framework/firebird/FbConnection.h"

#include <QList>
#include <QString>

// Allocations whose commitments a query reads through one bound list of
// their keys ("DESPES.FICHA IN (:F1, :F2, ...)"): the engine then reads
// each page of the commitments once for all of them, in the order the file
// stores them, where walking the allocations one at a time (through the
// allocation's index) reads again, for each, every page holding one of its
// commitments. A file that numbers its commitments as they are entered,
// day by day across allocations, has every allocation's commitments over
// nearly all its pages; one that keeps each allocation's commitments
// together is read once either way.
namespace ListaFichas {

// The most values a list holds (the engine's IN list stops at 1,500).
inline constexpr int maximo = 1000;

// The keys as bound markers ":<prefixo>1, :<prefixo>2, ..." for an IN list,
// their values put into params. Empty when there are no keys.
QString marcadores(const QList<qint64> &chaves, const QString &prefixo, FbParams &params);

// Whether the file stores these allocations' commitments entered among one
// another's (empenhosIntercalados), told by the first maximo of them, one
// bound list. No allocation: false.
bool intercaladas(FbConnection &conexao, const QList<qint64> &fichas);

} // namespace ListaFichas
