#pragma once

#include "framework/firebird/FbConnection.h"

#include <QString>

#include <cstdint>
#include <functional>

// Walks the rows of a table a range of an integer key at a time (e.g. the
// commitments by PKEMP), so that a query grouping one range's rows sorts
// or hashes only that range. proximo is a query of one value, the first
// key at or after its parameter :A (NULL when there is none); the ranges
// follow one another from the first key, each starting at the next key
// that proximo finds, so that gaps in the keys cost nothing. leFaixa reads
// the keys a to b (both included) and says how many rows it read: the
// next range is sized for about alvo rows (growing at most fourfold where
// the rows were sparse); a negative count ends the walk (nothing of
// interest from a on).
void percorreFaixasChave(FbConnection &conexao, const QString &proximo, std::int64_t alvo,
                         const std::function<std::int64_t(std::int64_t a, std::int64_t b)> &leFaixa);

// Whether the commitments of the allocations bound in a list (marcadores:
// ":F1, :F2, ..." over params) lie in the file as runs of consecutive keys
// of one allocation (a file that keeps each allocation's commitments
// together) rather than entered day by day across allocations: the first
// 256 of them in the file's order, mostly runs (fewer than one start of a
// run in 8 commitments). A few dozen tell nothing: true.
bool empenhosEmSequencia(FbConnection &conexao, const QString &marcadores, const FbParams &params);
