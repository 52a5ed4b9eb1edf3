// The TCE-SP expense tables on the large exercise: Quadro 02-C and its
// TCE-PE variant over the second quarter (the model: its queries, the lines
// and their sums, no window and no report) beside the same queries run
// directly, and their ratio; then the sums of every line each as its own
// query (the per-line form the model reads once), for comparison. Times are
// the median of several runs.
//
//   bench_quadros DIR [RUNS]
//
// DIR is the exercise folder with its KORV.INI (the large exercise of
// bench/run).

#include "framework/connection/BaseDados.h"
#include "framework/data/ClientDataSet.h"
#include "framework/firebird/FbClient.h"
#include "framework/firebird/FbError.h"
#include "framework/firebird/FbStatement.h"
#include "tce_sp/quadros/ModeloDespesa.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double mediana(int vezes, const std::function<void()> &trabalho)
{
    std::vector<double> t;
    while (static_cast<int>(t.size()) < vezes) {
        const auto inicio = Clock::now();
        trabalho();
        t.push_back(std::chrono::duration<double, std::milli>(Clock::now() - inicio).count());
    }
    std::sort(t.begin(), t.end());
    const std::size_t n = t.size();
    return n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_quadros DIR [RUNS]\n");
        return 2;
    }
    qputenv("KORV_INI_DIR", argv[1]);
    const int vezes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    int status = 0;
    try {
        Tdm tdm;
        dm = &tdm;
        using namespace SomasDespesa;
        const Contexto c = Contexto::le(tdm.Conexao);
        std::printf("%-16s %10s %10s %7s %12s\n", "table", "model ms", "direct ms", "ratio", "per line ms");
        for (QuadroTCESP quadro : {QuadroTCESP::Q02C, QuadroTCESP::Q02CPE}) {
            ModeloDespesa::Parametros p;
            p.quadro = quadro;
            p.trimestre = 2;
            p.de = QDate(c.ano, 4, 1);
            p.ate = QDate(c.ano, 6, 30);
            ClientDataSet linhas;
            const double modelo = mediana(vezes, [&] { ModeloDespesa::calcula(tdm.Conexao, linhas, p); });

            // the model's own queries, run directly
            const ModeloDespesa::Tabela &t = ModeloDespesa::tabela(quadro);
            const Opcoes o = preset(quadro);
            Argumentos todas;
            todas.rateio = RateioFA::Exclui;
            todas.meses = LinhasQuadro::mesesAte(2);
            todas.de = p.de;
            todas.ate = p.ate;
            std::vector<Argumentos> porLinha;
            for (linhas.first(); !linhas.eof(); linhas.next()) {
                Argumentos a = todas;
                a.fichas = LinhasQuadro::Fichas::deTexto(linhas.asString(QStringLiteral("FICHA")));
                a.elemento = linhas.asString(QStringLiteral("CATEC"));
                a.funcao = linhas.asString(QStringLiteral("CFPRO")).trimmed();
                porLinha.push_back(a);
                todas.fichas.adiciona(a.fichas);
            }
            std::vector<Consulta> consultas{ModeloDespesa::sqlEmpenhos(t, p, c, RateioFA::Exclui),
                                            sqlEmpenhadoAgrupado(o, c, todas), sqlLiquidadoAgrupado(o, c, todas)};
            for (const ModeloDespesa::Bloco &b : t.blocos)
                consultas.push_back(ModeloDespesa::sqlElementos(t, b, c.execucaoPorElemento));
            const double direto = mediana(vezes, [&] {
                for (const Consulta &q : consultas)
                    if (!q.sql.isEmpty())
                        tdm.Conexao.select(q.sql, q.parametros);
            });
            const double linhaALinha = mediana(1, [&] {
                for (const Argumentos &a : porLinha) {
                    empenhado(tdm.Conexao, o, c, a);
                    liquidado(tdm.Conexao, o, c, a);
                }
            });
            std::printf("%-16s %10.1f %10.1f %7.2f %12.1f\n", qPrintable(planilhaQuadro(quadro).nome), modelo, direto,
                        direto > 0 ? modelo / direto : 0.0, linhaALinha);
            std::fflush(stdout);
        }
    } catch (const FbError &e) {
        std::fprintf(stderr, "bench_quadros: %s\n", qPrintable(e.message()));
        status = 1;
    }
    dm = nullptr;
    FbClient::shutdown();
    return status;
}
