#pragma once

#include "framework/firebird/FbConnection.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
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

// Keys bound as one IN list: its markers (":F1, :F2, ...") and their values.
struct ListaChaves
{
    QString marcadores;
    FbParams params;
};

// The keys, in their order, as lists of at most porLista (the engine's IN
// list stops at 1,500 values); prefixo names the parameters.
std::vector<ListaChaves> listasChaves(const std::vector<DbValue> &chaves, int porLista, const QString &prefixo = QStringLiteral("F"));

// Whether the commitments of a list of allocations lie entered among one
// another's, as a file that numbers and stores its commitments as they
// are entered keeps them (day by day across allocations, each allocation's
// over every page of the table): there one pass through the list reads
// each page once, where walking one allocation at a time reads the table
// again for each. Told by the list's first commitments in the file's
// order: mostly runs of consecutive keys of one allocation (a file that
// keeps each allocation's commitments together) say no, and so do a few
// dozen (too few to tell).
bool empenhosIntercalados(FbConnection &conexao, const ListaChaves &fichas);

// The last key worth reading of a walk in key order: primeira is a query
// of one key (e.g. the first commitment entered after the period; no row
// or NULL: none), algumaDesde a query that returns a row when some row
// from its key :A on may still count. The key before primeira's when none
// from there on counts, else the largest integer key. params are bound to
// both (with :A).
std::int64_t ultimaChaveUtil(FbConnection &conexao, const QString &primeira, const QString &algumaDesde, const FbParams &params);

// The commitments of bound lists of allocations read a range of their keys
// at a time, about alvo rows each (percorreFaixasChave), for the rows dated
// up to ate. Where the file numbers its commitments as they are entered,
// those entered after ate have keys from the first one entered after it
// on: the ranges stop before that key when nothing from it on counts
// (conta: a query of one row or none, of :A, that key, and :ATE, the date,
// that finds something from :A on that counts; ultimaChaveUtil). leLista
// reads one list's rows of a range, its parameters the list's with :A and
// :B, the range's first and last key, and says how many rows it read.
void percorreListasPorFaixa(FbConnection &conexao, const QDate &ate, const QString &conta, std::int64_t alvo,
                            const std::vector<ListaChaves> &listas,
                            const std::function<std::int64_t(const QString &marcadores, FbParams &params)> &leLista);
