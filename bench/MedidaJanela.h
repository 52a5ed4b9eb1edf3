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
// "window period" without a mode)
// contains filtro: the module (median of `vezes` runs), its procedure calls
// of one run alone, and one run in the plain form; one line each with the
// CPU times, their ratio, the peak memories, the procedures' time and
// share, the calls of each form and the procedures' peak memory.
void rodaCasos(FbConnection &conexao, const std::vector<Caso> &casos, const std::vector<Periodo> &periodos, int vezes,
               const QString &filtro);

// The errors a benchmark's error handler saw: a case during which one
// showed prints no figures (the times of a failed run are not the window's).
void contaFalha();
int falhas();

// "dd/MM/yyyy", as a date edit takes it.
QString data(const QDate &d);

} // namespace MedidaJanela
