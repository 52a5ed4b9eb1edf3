/*
 * Measures what a window's run costs in CPU time and peak memory and prints it as a table row. For
 * each selected case and period, rodaCasos first records the queries of one untimed run, then
 * times the module, replays the recorded procedure calls alone and times the plain form. All
 * timings go through mede, which resets the memory peak before it starts. The query observer, the
 * plan and the failure counter are shared by the whole process, so the runs must follow one
 * another.
 */
#include "bench/MedidaJanela.h"

#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbError.h"
#include "statements/pattern/RegrasEducacao.h"
#include "statements/pattern/TdmDemonstrativo.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace MedidaJanela {

using RegrasEducacao::Plano;

// Adds user and system time; 1 s and 250000 µs count as 1250 ms.
double cpuMs()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    return ms(r.ru_utime) + ms(r.ru_stime);
}

// If the file can't be opened nothing is reset, and the next picoMb() also covers earlier work.
void zeraPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// The kernel gives the figure in kB, so "VmHWM: 204800 kB" becomes 200. The result is 0 when the
// file or the line is not there.
double picoMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith("VmHWM:"))
            return linha.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The work runs at least once, even when vezes is 0 or less. The loop tests t.front(), which is
// still the first run because sorting comes later, so the outcome is either one run or all of
// them. With an even count the two middle times are averaged: 10, 20, 30 and 60 ms give 25.
Medida mede(int vezes, const std::function<void()> &trabalho, double limite)
{
    zeraPico();
    std::vector<double> t;
    do {
        const double antes = cpuMs();
        trabalho();
        t.push_back(cpuMs() - antes);
    } while (static_cast<int>(t.size()) < vezes && t.front() <= limite);
    std::sort(t.begin(), t.end());
    const std::size_t n = t.size();
    return {n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2, picoMb()};
}

// The pattern accepts one nested pair of parentheses among the arguments, so CONCILIA(:A, CAST(:B
// AS DATE)) is taken whole. Its replay receives just A and B out of params, matched regardless of
// case and stored under the spelling params uses. A marker without a matching parameter adds
// nothing.
std::vector<std::pair<QString, FbParams>> chamadas(const QString &sql, const FbParams &params)
{
    static const QRegularExpression chamada(
        QStringLiteral("\\b(LIQUIDADA|CONCILIA|RECEITA_NIVEL|DESPESA_NIVEL|CALCULA_APAGAR|CALCULA_SITUACAO)\\s*\\(([^()]*(\\([^()]*\\))?[^()]*)\\)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression marcador(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    std::vector<std::pair<QString, FbParams>> r;
    for (auto it = chamada.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        FbParams p;
        for (auto k = marcador.globalMatch(m.captured(2)); k.hasNext();) {
            const QString nome = k.next().captured(1);
            for (const auto &[n, v] : params)
                if (n.compare(nome, Qt::CaseInsensitive) == 0)
                    p[n] = v;
        }
        r.emplace_back(QStringLiteral("SELECT COUNT(*) FROM ") + m.captured(0), p);
    }
    return r;
}

Medida procedimentos(FbConnection &conexao, const std::vector<std::pair<QString, FbParams>> &consultas, int *quantas)
{
    // The calls are extracted before mede starts, so the text search is not part of the measured
    // time.
    std::vector<std::pair<QString, FbParams>> chamadasDaRodada;
    for (const auto &[sql, prm] : consultas)
        for (auto &k : chamadas(sql, prm))
            chamadasDaRodada.push_back(std::move(k));
    // Written before the early return, so the caller receives 0 when there are no calls.
    if (quantas)
        *quantas = int(chamadasDaRodada.size());
    if (chamadasDaRodada.empty())
        return {};
    return mede(1, [&] {
        for (const auto &[sql, prm] : chamadasDaRodada)
            conexao.select(sql, prm);
    });
}

// Remembers the current value before define() can change it. The connection is held by reference
// and must outlive this object, whose destructor still uses it.
OpcaoReserva::OpcaoReserva(FbConnection &c) : m_c(c)
{
    const FbResult r = c.select(QStringLiteral("SELECT RD FROM PARAMEDU"));
    if (!r.rows.empty())
        m_original.push_back(r.rows.front().front());
}

OpcaoReserva::~OpcaoReserva()
{
    // A destructor must not let an exception out, which would end the program, so a database error
    // is reported on stderr instead.
    try {
        if (!m_original.empty())
            m_c.execute(QStringLiteral("UPDATE PARAMEDU SET RD = ?"), m_original);
        else
            m_c.execute(QStringLiteral("DELETE FROM PARAMEDU"));
    } catch (const FbError &e) {
        std::fprintf(stderr, "PARAMEDU.RD not restored: %s\n", qPrintable(e.message()));
    }
}

void OpcaoReserva::define(const QString &rd)
{
    // An update that touches no row means the table is empty, so the row is inserted; the
    // destructor then deletes it again.
    if (m_c.execute(QStringLiteral("UPDATE PARAMEDU SET RD = ?"), std::vector<DbValue>{rd}) == 0)
        m_c.execute(QStringLiteral("INSERT INTO PARAMEDU (RD) VALUES (?)"), std::vector<DbValue>{rd});
}

// "ano F" becomes "ano" and "F" becomes an empty filter, both returning F. "anoF" has no separate
// last word, so it stays as it is and returns T.
QString reservaDoFiltro(QString &filtro)
{
    if (filtro != QLatin1String("F") && !filtro.endsWith(QLatin1String(" F")))
        return QStringLiteral("T");
    filtro.chop(filtro == QLatin1String("F") ? 1 : 2);
    return QStringLiteral("F");
}

std::vector<Periodo> periodos(int ano)
{
    return {{"2º trimestre", QDate(ano, 4, 1), QDate(ano, 6, 30), 6, 2}, {"ano", QDate(ano, 1, 1), QDate(ano, 12, 31), 12, 4}};
}

namespace {
// Never reset: a caller compares the count before and after its work to learn whether something
// failed in between.
int falhasVistas = 0;
}

void contaFalha() { ++falhasVistas; }
int falhas() { return falhasVistas; }

QString data(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

void rodaCasos(FbConnection &conexao, const std::vector<Caso> &casos, const std::vector<Periodo> &periodos, int vezes,
               const QString &filtro)
{
    std::printf("%-16s %-14s %-12s %9s %9s %7s %7s %7s %9s %6s %5s %5s %7s\n", "window", "mode", "period", "CPU ms", "plain ms",
                "ratio", "MB", "plain", "proc ms", "proc%", "calls", "plain", "proc MB");
    const QStringList partes = filtro.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const Caso &c : casos) {
        for (const Periodo &p : periodos) {
            const QString modo = QString::fromUtf8(c.modo);
            const QString nome = QString::fromUtf8(c.janela) + (modo.isEmpty() ? QString() : QStringLiteral(", ") + modo)
                                 + QLatin1Char(' ') + QString::fromUtf8(p.nome);
            // An empty filter selects everything. Otherwise one part found in the name is enough,
            // with case respected: "trimestre|ano" selects both standard periods. A filter of bars
            // alone has no parts and selects nothing.
            if (!filtro.isEmpty() && std::none_of(partes.cbegin(), partes.cend(), [&nome](const QString &f) { return nome.contains(f); }))
                continue;
            const int falhasAntes = falhas();
            // the module, then its procedure calls of one run alone
            std::vector<std::pair<QString, FbParams>> consultas;
            // The observer is removed before the timed runs; left in place, it would keep
            // appending and the list would hold the queries of several runs.
            TdmDemonstrativo::defineObservadorConsultas(
                [&consultas](const QString &sql, const FbParams &prm) { consultas.emplace_back(sql, prm); });
            c.roda(p);
            TdmDemonstrativo::defineObservadorConsultas({});
            const Medida modulo = mede(vezes, [&] { c.roda(p); });
            // OBRELO_BENCH_CONSULTAS=1: each query of the module's run
            // replayed alone, with its CPU time (where the time goes); 2:
            // the whole text of each
            if (const int consultasPorTempo = qEnvironmentVariableIntValue("OBRELO_BENCH_CONSULTAS"); consultasPorTempo > 0)
                for (const auto &[sql, prm] : consultas) {
                    const Medida m = mede(1, [&] { conexao.select(sql, prm); });
                    std::printf("    %8.0f ms %6.0f MB  %s\n", m.cpu, m.pico,
                                qPrintable(consultasPorTempo == 2 ? sql.simplified() : sql.simplified().left(220)));
                    std::fflush(stdout);
                }
            int chamadasModulo = 0;
            const Medida proc = procedimentos(conexao, consultas, &chamadasModulo);
            // the plain form: one run with its queries as the rules write
            // them (OBRELO_BENCH_SEM_SIMPLES=1 leaves it out: 0 in its columns)
            int chamadasSimples = 0;
            // Stays at zero when the plain form is left out, which is why the ratio below checks
            // for a zero divisor.
            Medida simples;
            if (qEnvironmentVariableIntValue("OBRELO_BENCH_SEM_SIMPLES") != 1) {
                // The plan stays in force until changed, so it is set to PelasFichas afterwards;
                // otherwise the next case's module would be timed in the plain form.
                RegrasEducacao::definePlano(Plano::ComoEscrito);
                TdmDemonstrativo::defineObservadorConsultas([&chamadasSimples](const QString &sql, const FbParams &prm) {
                    chamadasSimples += int(chamadas(sql, prm).size());
                });
                simples = mede(1, [&] { c.roda(p); });
                TdmDemonstrativo::defineObservadorConsultas({});
                RegrasEducacao::definePlano(Plano::PelasFichas);
            }
            // Checked after the last run, so an error in the recording, module, replay or plain
            // run discards the whole row.
            if (falhas() != falhasAntes) {
                std::printf("%-16s %-14s %-12s failed: an error above; no figures\n", c.janela, c.modo, p.nome);
                std::fflush(stdout);
                continue;
            }
            // With 300 ms for the module, 600 for the plain form and 150 for the procedures, the
            // ratio is 0.50 and the share 50%.
            std::printf("%-16s %-14s %-12s %9.0f %9.0f %7.2f %7.0f %7.0f %9.0f %6.0f %5d %5d %7.0f\n", c.janela, c.modo, p.nome,
                        modulo.cpu, simples.cpu, simples.cpu > 0 ? modulo.cpu / simples.cpu : 0.0, modulo.pico, simples.pico,
                        proc.cpu, modulo.cpu > 0 ? 100.0 * proc.cpu / modulo.cpu : 0.0, chamadasModulo,
                        chamadasSimples, proc.pico);
            std::fflush(stdout);
        }
    }
}

} // namespace MedidaJanela
