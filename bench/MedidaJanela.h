#pragma once

#include "framework/firebird/FbStatement.h"

#include <QDate>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class FbConnection;

// What the benchmarks of the windows share: the process's CPU time and peak
// memory of a piece of work, the suite's procedures a run calls, and the
// run of a table of cases (each window in each of its modes over the
// periods), each beside its plain form, printed as one table.
//
// A case opens its window offscreen, sets its controls and presses its
// print button (queries, line tables and report layout; the preview and
// the export's question are caught by the caller). Its plain form is the
// same run with the queries as the rules write them, line by line where
// they do (RegrasEducacao::Plano::ComoEscrito).
namespace MedidaJanela {

// CPU time of the whole process (every thread, the embedded engine's
// included), ms: on a loaded machine a steadier measure than the clock.
double cpuMs();
// The process's peak resident memory (VmHWM, MB) since the last reset; the
// reset writes 5 to /proc/self/clear_refs (Linux).
void zeraPico();
double picoMb();

struct Medida
{
    double cpu = 0, pico = 0;
};

// CPU per run (the median of `vezes` runs; one run when the first takes
// more than `limite` ms) and the peak memory over them.
Medida mede(int vezes, const std::function<void()> &trabalho, double limite = 1e300);

// The calls of the suite's procedures (LIQUIDADA, CONCILIA, RECEITA_NIVEL,
// DESPESA_NIVEL, CALCULA_APAGAR, CALCULA_SITUACAO) in a query, with the
// parameters they name, each as "SELECT COUNT(*) FROM the call".
std::vector<std::pair<QString, FbParams>> chamadas(const QString &sql, const FbParams &params);

// The suite's procedure calls of a run's queries, each replayed alone: their
// CPU time and peak memory (how much of the run is theirs); `quantas`, when
// given, receives the number of calls. No call: zeros.
Medida procedimentos(FbConnection &conexao, const std::vector<std::pair<QString, FbParams>> &consultas,
                     int *quantas = nullptr);

// PARAMEDU.RD (the reserve option) as a benchmark sets it; the file's own
// value (or the absence of a row) is put back when the object goes, also
// when the benchmark ends on an error.
class OpcaoReserva
{
public:
    explicit OpcaoReserva(FbConnection &c);
    ~OpcaoReserva();
    OpcaoReserva(const OpcaoReserva &) = delete;
    OpcaoReserva &operator=(const OpcaoReserva &) = delete;
    void define(const QString &rd);

private:
    FbConnection &m_c;
    std::vector<DbValue> m_original; // empty: PARAMEDU had no row
};

// FILTER as the window benchmarks take it: a last word "F" (or "F" alone)
// runs with PARAMEDU.RD 'F' and is taken off; returns the RD to run with.
QString reservaDoFiltro(QString &filtro);

struct Periodo
{
    const char *nome; // "2º trimestre", "ano"
    QDate de, ate;
    int mes;          // a monthly window's month (the period's last)
    int trimestre;    // a quarterly window's quarter
};

// The second quarter and the year of the exercise.
std::vector<Periodo> periodos(int ano);

struct Caso
{
    const char *janela, *modo;
    std::function<void(const Periodo &)> roda;
};

// Runs every case over every period whose name ("window, mode period";
// "window period" without a mode) contains filtro or one of its parts
// separated by "|": the module (median of `vezes` runs), its procedure calls
// of one run alone, and one run in the plain form; one line each with the
// CPU times, their ratio, the peak memories, the procedures' time and
// share, the calls of each form and the procedures' peak memory.
// OBRELO_BENCH_SEM_SIMPLES=1 leaves the plain form out (0 in its columns),
// OBRELO_BENCH_CONSULTAS=1 prints each query of the module's run with its
// own CPU time (2: the whole text).
void rodaCasos(FbConnection &conexao, const std::vector<Caso> &casos, const std::vector<Periodo> &periodos, int vezes,
               const QString &filtro);

// The errors a benchmark's error handler saw: a case during which one
// showed prints no figures (the times of a failed run are not the window's).
void contaFalha();
int falhas();

// "dd/MM/yyyy", as a date edit takes it.
QString data(const QDate &d);

} // namespace MedidaJanela
