#pragma once

#include "framework/firebird/FbConnection.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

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

// Whether the file keeps each allocation's commitments together (as a
// generator writes them) rather than as they were entered, day by day
// across allocations: the first commitments of the allocations of lista (a
// bound IN list, its values in params), in the file's order, mostly runs of
// consecutive keys of one allocation. There a walk one allocation at a time
// through the allocations' index reads each page of the commitments once;
// on a file in entry order it reads every page again for each allocation,
// and a bound list of them reads the pages once, in storage order. A few
// dozen commitments tell nothing: true.
bool empenhosJuntosPorFicha(FbConnection &conexao, const QString &lista, const FbParams &params);

// The commitments of bound lists of allocations (IN lists of markers, each
// with its values) read a range of their keys at a time, about alvo rows
// each (percorreFaixasChave), for the rows dated up to ate. Where the file
// numbers its commitments as they are entered, those entered after ate have
// keys from the first one entered after it on: the ranges stop before that
// key when nothing from it on counts (conta: a query of one row or none, of
// :A, that key, and :ATE, the date, that finds something from :A on that
// counts). leLista reads one list's rows of a range, its parameters the
// list's with :A and :B, the range's first and last key, and says how many
// rows it read.
void percorreListasPorFaixa(FbConnection &conexao, const QDate &ate, const QString &conta, std::int64_t alvo,
                            const std::vector<std::pair<QString, FbParams>> &listas,
                            const std::function<std::int64_t(const QString &lista, FbParams &params)> &leLista);
