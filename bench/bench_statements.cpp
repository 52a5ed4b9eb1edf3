// The education statements on the large exercise. For each statement and
// stage, over a month (January), a quarter (the second) and the year, and
// with reserve commitments counted (PARAMEDU.RD 'T') and left out (RD 'F'):
// the data module's time (queries, line tables and report layout; no window
// and no preview) and the process's CPU time per run (every thread, the
// embedded engine's included: steadier than the clock on a loaded machine)
// next to the same statement's queries written plainly
// (RegrasEducacao::Plano::ComoEscrito) and run directly, their ratio, and the
// process's peak resident memory while the module ran and while the plain
// queries ran (the allocator keeps some memory between cases, so a peak is
// an upper bound of the case's own). Times are the median
// of several runs; a plain query set that takes more than five seconds is
// run once.
//
//   bench_statements DIR [RUNS] [FILTER]
//
// DIR is the exercise folder with its KORV.INI (the large exercise of
// bench/run); FILTER runs only the cases whose name contains it. The main
// statement runs its routine of the exercises up to 2018 on the exercise's
// data (the year's data read as 2018's), and its routine from 2021 under the
// codes of 2021, 2022 and from 2023 (the large exercise has the 2022 chart),
// whose plain form is the layout's own query per line; for these the
// procedure calls of a run (RECEITA_NIVEL, DESPESA_NIVEL) are printed too. The
// decendial statement runs over the second and the fourth quarter (whose last
// decêndio reads the next exercise's file); its plain form is each queried
// line's own query (the quarter and its nine decêndios) beside the deposits'
// queries, against the module's one reading for every line. The main
// statement up to 2018 also runs its paid stage with the other payables kinds
// (processed, not processed), and the 2019 routine its paid stage with the
// TCE-PI summary. The benchmark writes PARAMEDU.RD for the reserve cases and
// puts the file's own value back when it ends. Each case also prints the
// CPU time of its suite procedure calls of one run replayed alone ("proc
// ms", and the peak memory meanwhile, "proc MB", 0 without a call);
// OBRELO_BENCH_SEM_SIMPLES=1 leaves the plain form out (0 in its
// columns), for the cases whose plain form runs for many minutes, and
// OBRELO_BENCH_CONSULTAS=1 prints each query of the module's run replayed
// alone with its CPU time and peak memory (2: their whole texts).

#include "bench/MedidaJanela.h"
#include "courts/tcepi/TdmFundebPI.h"
#include "framework/connection/BaseDados.h"
#include "framework/firebird/FbClient.h"
#include "framework/firebird/FbError.h"
#include "framework/firebird/FbStatement.h"
#include "statements/decendial/TdmQuadro3.h"
#include "statements/fundeb_expenditure/TdmFundefPeriodo.h"
#include "statements/main_statement/Avaliacao2019e2020.h"
#include "statements/main_statement/TdmEducacaoKORV.h"
#include "statements/nature_of_expense/TdmTriPeriodo.h"
#include "statements/pattern/RegrasEducacao.h"
#include "statements/revenue_tied/TdmEducacaoPeriodo.h"
#include "statements/transfer_listing/ListagemTransferencias.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using MedidaJanela::cpuMs;
using MedidaJanela::picoMb;
using MedidaJanela::zeraPico;
using RegrasEducacao::Plano;

double mede(const std::function<void()> &trabalho)
{
    const auto inicio = Clock::now();
    trabalho();
    return std::chrono::duration<double, std::milli>(Clock::now() - inicio).count();
}

// The median of up to `vezes` runs; after a first run longer than `limite`
// ms, that run alone.
double mediana(int vezes, const std::function<void()> &trabalho, double limite = 1e300)
{
    std::vector<double> t{mede(trabalho)};
    if (t.front() > limite)
        return t.front();
    while (static_cast<int>(t.size()) < vezes)
        t.push_back(mede(trabalho));
    std::sort(t.begin(), t.end());
    const std::size_t n = t.size();
    return n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
}

struct Periodo
{
    const char *nome;
    QDate de, ate;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_statements DIR [RUNS] [FILTER]\n");
        return 2;
    }
    const int vezes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const QString filtro = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    qputenv("KORV_INI_DIR", QByteArray(argv[1]));
    int status = 0;
    try {
        Tdm tdm;
        dm = &tdm;
        QWidget janela;
        auto *de = new QLineEdit(&janela), *ate = new QLineEdit(&janela);
        for (QLineEdit *e : {de, ate})
            e->setInputMask(QStringLiteral("99/99/9999;_"));
        auto *grupo = new QButtonGroup(&janela);
        QRadioButton *emp = new QRadioButton(&janela), *liq = new QRadioButton(&janela), *paga = new QRadioButton(&janela);
        for (QRadioButton *r : {emp, liq, paga})
            grupo->addButton(r);
        TdmDemonstrativo::defineSaida([](const DocumentoRelatorio &) {});
        TdmDemonstrativo::defineAviso([&status](const QString &t, TipoMensagem) {
            std::fprintf(stderr, "mensagem: %s\n", qPrintable(t));
            status = 1;
        });

        TdmTriPeriodo natureza;
        natureza.tela = {de, ate, emp, liq};
        natureza.iniciaForm();
        TdmFundefPeriodo fundeb;
        fundeb.tela = {{de, ate, emp, liq}, paga};
        fundeb.iniciaForm();
        ListagemTransferencias listagem;
        TdmEducacaoPeriodo vinculadas;
        vinculadas.tela = {de, ate, true};
        vinculadas.iniciaForm();
        // The main statement's radio groups (stage, payables) and check box.
        QWidget estagiosPrincipal(&janela), restosPrincipal(&janela);
        std::vector<QRadioButton *> estagio;
        for (int i = 0; i < 3; ++i) {
            estagio.push_back(new QRadioButton(&estagiosPrincipal));
            new QRadioButton(&restosPrincipal);
        }
        restosPrincipal.findChildren<QRadioButton *>().at(2)->setChecked(true);
        QCheckBox resumida(&janela);
        resumida.setChecked(true);
        TdmEducacaoKORV principal;
        principal.tela = {de, ate, &estagiosPrincipal, &restosPrincipal, &resumida};
        principal.iniciaForm();
        principal.Ano = 2018;
        // The main statement with another payables kind (0 processed, 1 not
        // processed) for one run; the third (total) otherwise.
        auto comRestos = [&restosPrincipal](int indice, const std::function<void()> &roda) {
            restosPrincipal.findChildren<QRadioButton *>().at(indice)->setChecked(true);
            roda();
            restosPrincipal.findChildren<QRadioButton *>().at(2)->setChecked(true);
        };
        // The decendial statement over the second quarter (its own year's rules).
        QComboBox trimestres(&janela);
        trimestres.addItem(QStringLiteral("2 - Abril - Maio - Junho"));
        trimestres.addItem(QStringLiteral("4 - Outubro - Novembro - Dezembro"));
        TdmQuadro3 decendial;
        decendial.tela = {&trimestres, nullptr};
        decendial.iniciaForm();
        // The main statement from 2021 under that year's codes.
        auto principalDoAno = [&principal](int anoCodigos) {
            principal.Ano = anoCodigos;
            principal.botaoImprimir();
            principal.Ano = 2018;
        };
        // The TCE-PI FUNDEB statement: its stage group is the main
        // statement's (committed, liquidated, paid).
        TdmFundebPI fundebPI;
        fundebPI.tela = {nullptr, de, ate, &estagiosPrincipal};
        const int ano = natureza.Ano;
        const Periodo periodos[] = {{"janeiro", QDate(ano, 1, 1), QDate(ano, 1, 31)},
                                    {"2º trimestre", QDate(ano, 4, 1), QDate(ano, 6, 30)},
                                    {"ano", QDate(ano, 1, 1), QDate(ano, 12, 31)}};
        const Periodo *periodo = &periodos[0];

        struct Caso
        {
            const char *nome;
            QRadioButton *estagio; // null: no stage and no reserve option
            std::function<void()> roda;
            bool soTrimestre = false; // the second quarter only
        };
        const std::vector<Caso> casos = {
            {"natureza, empenhada", emp, [&] { natureza.botaoImprimir(); }},
            {"natureza, liquidada", liq, [&] { natureza.botaoImprimir(); }},
            {"FUNDEB, empenhada", emp, [&] { fundeb.botaoImprimir(); }},
            {"FUNDEB, liquidada", liq, [&] { fundeb.botaoImprimir(); }},
            {"FUNDEB, paga", paga, [&] { fundeb.botaoImprimir(); }},
            {"principal até 2018, empenhado", estagio[0], [&] { principal.botaoImprimir(); }},
            {"principal até 2018, liquidado", estagio[1], [&] { principal.botaoImprimir(); }},
            {"principal até 2018, pago", estagio[2], [&] { principal.botaoImprimir(); }},
            // the payables kind (processed, not processed; the cases above: total)
            {"principal até 2018, pago, RP processados", estagio[2], [&] { comRestos(0, [&] { principal.botaoImprimir(); }); }},
            {"principal até 2018, pago, RP não processados", estagio[2], [&] { comRestos(1, [&] { principal.botaoImprimir(); }); }},
            {"vinculadas, empenhada", emp, [&] {
                 vinculadas.tela.chkEmpChecked = true;
                 vinculadas.botaoImprimir();
             }},
            {"vinculadas, liquidada", liq, [&] {
                 vinculadas.tela.chkEmpChecked = false;
                 vinculadas.botaoImprimir();
             }},
            {"FUNDEB PI, empenhada", estagio[0], [&] { fundebPI.botaoImprimir(); }},
            {"FUNDEB PI, liquidada", estagio[1], [&] { fundebPI.botaoImprimir(); }},
            {"FUNDEB PI, paga", estagio[2], [&] { fundebPI.botaoImprimir(); }},
            {"decendial", nullptr, [&] {
                 trimestres.setCurrentIndex(0);
                 decendial.botaoImprimir();
             }, true},
            // the fourth quarter: its last decêndio reads the next exercise's file
            {"decendial, 4º trimestre", nullptr, [&] {
                 trimestres.setCurrentIndex(1);
                 decendial.botaoImprimir();
                 trimestres.setCurrentIndex(0);
             }, true},
            {"principal 2021, empenhado", estagio[0], [&] { principalDoAno(2021); }},
            {"principal 2021, liquidado", estagio[1], [&] { principalDoAno(2021); }},
            {"principal 2021, pago", estagio[2], [&] { principalDoAno(2021); }},
            {"principal 2022, empenhado", estagio[0], [&] { principalDoAno(2022); }},
            {"principal 2022, liquidado", estagio[1], [&] { principalDoAno(2022); }},
            {"principal 2022, pago", estagio[2], [&] { principalDoAno(2022); }},
            {"principal 2023, empenhado", estagio[0], [&] { principalDoAno(2023); }},
            {"principal 2023, liquidado", estagio[1], [&] { principalDoAno(2023); }},
            {"principal 2023, pago", estagio[2], [&] { principalDoAno(2023); }},
            {"transferências", nullptr, [&] {
                 listagem.abre(tdm.Conexao, periodo->de, periodo->ate);
                 listagem.relatorio(QStringLiteral("período")).gera();
             }},
        };

        MedidaJanela::OpcaoReserva reserva(tdm.Conexao);
        std::printf("%-22s %-13s %-9s %10s %8s %10s %7s %8s %8s %6s %6s %8s %8s\n", "statement", "period", "reserves", "module ms",
                    "CPU ms", "plain ms", "ratio", "peak MB", "plain MB", "calls", "plain", "proc ms", "proc MB");
        for (const Caso &c : casos) {
            for (const Periodo &p : periodos) {
                if (c.soTrimestre && &p != &periodos[1])
                    continue;
                periodo = &p;
                de->setText(p.de.toString(QStringLiteral("dd/MM/yyyy")));
                ate->setText(p.ate.toString(QStringLiteral("dd/MM/yyyy")));
                const QStringList opcoes = c.estagio ? QStringList{QStringLiteral("T"), QStringLiteral("F")} : QStringList{QString()};
                for (const QString &rd : opcoes) {
                    const QString nome = QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(c.nome), QString::fromUtf8(p.nome), rd);
                    if (!filtro.isEmpty() && !nome.contains(filtro))
                        continue;
                    if (c.estagio) {
                        c.estagio->setChecked(true);
                        reserva.define(rd);
                    }
                    // The module first, so that its peak is not the plain
                    // queries' memory kept by the allocator.
                    zeraPico();
                    const double cpuAntes = cpuMs();
                    int rodadas = 0;
                    const double modulo = mediana(vezes, [&] {
                        c.roda();
                        ++rodadas;
                    });
                    const double cpu = (cpuMs() - cpuAntes) / rodadas;
                    const double pico = picoMb();
                    // The queries written plainly, caught from one run
                    // (OBRELO_BENCH_SEM_SIMPLES=1 leaves them out: 0 in
                    // their columns).
                    const bool comSimples = qEnvironmentVariableIntValue("OBRELO_BENCH_SEM_SIMPLES") != 1;
                    std::vector<std::pair<QString, FbParams>> consultas;
                    double simples = 0;
                    if (comSimples) {
                        RegrasEducacao::definePlano(Plano::ComoEscrito);
                        TdmDemonstrativo::defineObservadorConsultas(
                            [&consultas](const QString &sql, const FbParams &prm) { consultas.emplace_back(sql, prm); });
                        c.roda();
                        TdmDemonstrativo::defineObservadorConsultas({});
                        RegrasEducacao::definePlano(Plano::PelasFichas);
                        zeraPico();
                        simples = mediana(vezes, [&] {
                            for (const auto &[texto, prm] : consultas)
                                tdm.Conexao.select(texto, prm);
                        }, 5000);
                    }
                    // the procedure calls of one run, of the module and plain
                    auto chamadas = [](const QString &sql) {
                        return int(sql.count(QStringLiteral("RECEITA_NIVEL(")) + sql.count(QStringLiteral("DESPESA_NIVEL(")));
                    };
                    int chamadasSimples = 0, chamadasModulo = 0;
                    for (const auto &consulta : consultas)
                        chamadasSimples += chamadas(consulta.first);
                    std::vector<std::pair<QString, FbParams>> doModulo;
                    TdmDemonstrativo::defineObservadorConsultas([&](const QString &sql, const FbParams &prm) {
                        chamadasModulo += chamadas(sql);
                        doModulo.emplace_back(sql, prm);
                    });
                    c.roda();
                    TdmDemonstrativo::defineObservadorConsultas({});
                    const double picoSimples = comSimples ? picoMb() : 0.0;
                    const MedidaJanela::Medida proc = MedidaJanela::procedimentos(tdm.Conexao, doModulo);
                    // OBRELO_BENCH_CONSULTAS=1: each query of the module's
                    // run replayed alone, with its CPU time and peak (where
                    // the time goes); 2: the whole text of each
                    if (const int porConsulta = qEnvironmentVariableIntValue("OBRELO_BENCH_CONSULTAS"); porConsulta > 0)
                        for (const auto &[sql, prm] : doModulo) {
                            const MedidaJanela::Medida m = MedidaJanela::mede(1, [&] { tdm.Conexao.select(sql, prm); });
                            std::printf("    %8.0f ms %6.0f MB  %s\n", m.cpu, m.pico,
                                        qPrintable(porConsulta == 2 ? sql.simplified() : sql.simplified().left(220)));
                        }
                    std::printf("%-22s %-13s %-9s %10.1f %8.1f %10.1f %7.2f %8.1f %8.1f %6d %6d %8.0f %8.1f\n", c.nome, p.nome,
                                rd.isEmpty() ? "" : rd == QLatin1String("T") ? "counted" : "left out", modulo, cpu, simples,
                                simples > 0 ? modulo / simples : 0.0, pico, picoSimples, chamadasModulo, chamadasSimples,
                                proc.cpu, proc.pico);
                    std::fflush(stdout);
                }
            }
        }

        // The main statement of 2019 and 2020 on the same data: the module
        // (its lines read in three passes) beside each line's own query run
        // directly, and the procedure calls (RECEITA_NIVEL, DESPESA_NIVEL)
        // of each per run.
        principal.Ano = 2019;
        std::printf("\n%-26s %-13s %10s %8s %8s %10s %7s %8s %8s %8s\n", "statement", "period", "module ms", "CPU ms", "peak MB",
                    "lines ms", "ratio", "calls", "lines calls", "proc ms");
        for (int e = 0; e < 4; ++e) {
            // the last: the paid stage with the TCE-PI summary (its payables
            // and tied balances, the previous exercise's file)
            static const char *const nomes[] = {"principal 2019, empenhado", "principal 2019, liquidado", "principal 2019, pago",
                                                "principal 2019, pago, resumo PI"};
            principal.RESUMO_PI = e == 3;
            const int estagioDoCaso = std::min(e, 2);
            for (const Periodo &p : periodos) {
                const QString nome = QStringLiteral("%1 %2").arg(QString::fromUtf8(nomes[e]), QString::fromUtf8(p.nome));
                if (!filtro.isEmpty() && !nome.contains(filtro))
                    continue;
                de->setText(p.de.toString(QStringLiteral("dd/MM/yyyy")));
                ate->setText(p.ate.toString(QStringLiteral("dd/MM/yyyy")));
                estagio[static_cast<std::size_t>(estagioDoCaso)]->setChecked(true);
                int chamadas = 0;
                std::vector<std::pair<QString, FbParams>> doModulo;
                TdmDemonstrativo::defineObservadorConsultas([&](const QString &sql, const FbParams &prm) {
                    chamadas += int(sql.count(QStringLiteral("_NIVEL(")));
                    doModulo.emplace_back(sql, prm);
                });
                principal.botaoImprimir();
                TdmDemonstrativo::defineObservadorConsultas({});
                zeraPico();
                const double cpuAntes = cpuMs();
                int rodadas = 0;
                const double modulo = mediana(vezes, [&] {
                    principal.botaoImprimir();
                    ++rodadas;
                });
                const double cpu = (cpuMs() - cpuAntes) / rodadas;
                const double pico = picoMb();
                const double proc = MedidaJanela::procedimentos(tdm.Conexao, doModulo).cpu;
                const FbParams prm{{QStringLiteral("DE"), p.de}, {QStringLiteral("ATE"), p.ate}};
                int chamadasLinhas = 0;
                double linhas = 0;
                if (qEnvironmentVariableIntValue("OBRELO_BENCH_SEM_SIMPLES") != 1)
                    linhas = mediana(vezes, [&] {
                        chamadasLinhas = 0;
                        Avaliacao2019e2020::consultaPorLinha(estagioDoCaso, [&](const QString &sql) {
                            chamadasLinhas += int(sql.count(QStringLiteral("_NIVEL(")));
                            return tdm.Conexao.select(sql, prm).rows;
                        });
                    }, 5000);
                std::printf("%-26s %-13s %10.1f %8.1f %8.1f %10.1f %7.2f %8d %8d %8.0f\n", nomes[e], p.nome, modulo, cpu, pico,
                            linhas, linhas > 0 ? modulo / linhas : 0.0, chamadas, chamadasLinhas, proc);
                std::fflush(stdout);
            }
        }
        dm = nullptr;
    } catch (const FbError &e) {
        std::fprintf(stderr, "bench_statements: %s\n", qPrintable(e.message()));
        status = 1;
    }
    dm = nullptr;
    FbClient::shutdown();
    return status;
}
