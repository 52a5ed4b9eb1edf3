// The report layer's speed: laying out a 50-page report with three nested
// groups, sums and "page N of M" (two passes), then writing its PDF and its
// text dump, each the median of several runs.
//
//   bench_report [RUNS] [FOLDER]
//
// The files go to FOLDER (default: the system's temporary folder).

#include "framework/data/ClientDataSet.h"
#include "framework/reports/Relatorio.h"
#include "framework/reports/RelatorioPdf.h"

#include <QDir>
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Takes its own copy, so sorting leaves the caller's run order alone. The vector must not be
// empty, which main ensures by running at least once.
double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    // For an even count this is the upper of the two middle values, not their mean: with 4 runs it
    // is index 2, the third smallest.
    return v[v.size() / 2];
}

} // namespace

// Builds the rows and the report once, outside the timing, so the loop measures only layout and
// file writing on the same input.
int main(int argc, char **argv)
{
    // Must be set before the application object, whose constructor picks the platform plugin; this
    // lets the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Text that is not a number gives 0 from atoi, raised here to 1.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const QString pasta = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QDir::tempPath();

    ClientDataSet ds;
    ds.addField("A", FieldType::Integer);
    ds.addField("B", FieldType::Integer);
    ds.addField("C", FieldType::Integer);
    ds.addField("DESCRICAO", FieldType::String, 60);
    ds.addField("VALOR", FieldType::Currency);
    ds.createDataSet();
    // 2900 rows in groups of 500, 125 and 25 rows: with the bands below, 50 A4 pages
    for (int i = 0; i < 2900; ++i)
        ds.appendRecord({i / 500, (i / 125) % 4, (i / 25) % 5, QStringLiteral("Linha de despesa número %1").arg(i),
                         Decimal(static_cast<std::int64_t>(i) * 12345 % 9999999, 2)});
    PipelineDataSet p(ds);
    Relatorio r("bench");
    r.pipeline = &p;
    r.duasPassagens = true;
    r.cabecalho.altura = 14;
    r.cabecalho.adiciona<Rotulo>("titulo", QRectF(0, 0, 120, 5), "DEMONSTRATIVO DE TESTE");
    r.cabecalho.adiciona<VariavelSistema>("paginas", QRectF(150, 0, 40, 5), VariavelSistema::Qual::PaginaDeTotal);
    // Outermost group first. Row 1234 has A = 2, B = 9 % 4 = 1 and C = 49 % 5 = 4; B and C repeat
    // under each outer value.
    for (const char *campo : {"A", "B", "C"}) {
        Grupo &g = r.adicionaGrupo(campo, {campo});
        g.cabecalho.altura = 5;
        g.cabecalho.adiciona<TextoBD>(QStringLiteral("cab") + campo, QRectF(0, 0, 30, 5), &p, campo);
        // This sum stands in the group's header, ahead of the rows it adds up.
        auto &adiante = g.cabecalho.adiciona<CalculoBD>(QStringLiteral("soma") + campo, QRectF(150, 0, 40, 5), &p, "VALOR");
        adiante.escopo = CalculoBD::Escopo::Grupo;
        // Keeps the group's address, so the group must stay in place while the later ones are
        // added.
        adiante.grupo = &g;
        adiante.formato = "#,0.00;-#,0.00";
        g.rodape.altura = 5;
        g.rodape.adiciona<Forma>(QStringLiteral("forma") + campo, QRectF(0, 0, 197, 5), QColor(14342874));
        auto &soma = g.rodape.adiciona<CalculoBD>(QStringLiteral("total") + campo, QRectF(150, 0, 40, 5), &p, "VALOR");
        soma.escopo = CalculoBD::Escopo::Grupo;
        soma.grupo = &g;
        soma.formato = "#,0.00;-#,0.00";
    }
    r.detalhe.altura = 4;
    r.detalhe.adiciona<TextoBD>("DESCRICAO", QRectF(10, 0, 120, 4), &p, "DESCRICAO");
    r.detalhe.adiciona<TextoBD>("VALOR", QRectF(150, 0, 40, 4), &p, "VALOR").formato = "#,0.00;-#,0.00";
    r.rodape.altura = 6;
    r.rodape.adiciona<Linha>("linha", QRectF(0, 0, 197, 1));
    r.sumario.altura = 6;
    r.sumario.adiciona<CalculoBD>("total", QRectF(150, 0, 40, 5), &p, "VALOR").formato = "#,0.00;-#,0.00";

    std::vector<double> tLayout, tArquivos;
    int paginas = 0;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        const DocumentoRelatorio doc = r.gera();
        const auto t1 = Clock::now();
        GravaPdfEDump(doc, pasta + "/bench_report.pdf", pasta + "/bench_report.txt");
        // Taken before doc goes out of scope, so freeing the document counts in neither time.
        const auto t2 = Clock::now();
        paginas = static_cast<int>(doc.paginas.size());
        tLayout.push_back(ms(t1 - t0));
        tArquivos.push_back(ms(t2 - t1));
    }
    std::printf("pages: %d\n", paginas);
    std::printf("layout (two passes): %8.1f ms (median of %d)\n", mediana(tLayout), runs);
    std::printf("PDF + dump:          %8.1f ms\n", mediana(tArquivos));
    // Adds two separate medians, which can differ from the median of whole runs: (10, 9), (20, 1),
    // (30, 5) give 20 + 5 = 25, while the run totals 19, 21, 35 have median 21.
    std::printf("total:               %8.1f ms\n", mediana(tLayout) + mediana(tArquivos));
    return 0;
}
