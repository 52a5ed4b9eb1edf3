// The TCE-SP tables on the large exercise, each window as a user runs it:
// opened offscreen, its quarter chosen (Quadro 02-C for TCE-PE also in its
// period mode, the dates typed and no quarter) and "&Imprimir" pressed
// (queries, line table, XML file and report layout; the preview is caught
// and the export's question answered No), over the second quarter and over
// the year (the fourth quarter: the tables add up from January).
//
// For each case (bench/MedidaJanela): the process's CPU time per run of the
// window and of one run with the tables' own queries line by line, as their
// rules write them (RegrasEducacao::Plano::ComoEscrito), their ratio, the
// peak memory of each, and the suite's procedures one run calls (LIQUIDADA,
// CONCILIA) run alone: the part of the time that is the procedures'. The
// reserve option is the file's own (PARAMEDU.RD 'T'); "F" as FILTER's last
// word runs with RD 'F' (put back afterwards).
//
//   bench_quadros DIR [RUNS] [FILTER]
//
// DIR is the exercise folder with its KORV.INI (the large exercise of
// bench/run); FILTER runs only the cases whose name ("table, mode period")
// contains it. OBRELO_BENCH_CONSULTAS=1 also prints each query of a
// module run replayed alone with its CPU time (2: with its whole text);
// OBRELO_BENCH_SEM_SIMPLES=1 leaves the plain form out (the line-by-line
// queries of 02-D and 04 take many minutes over the year).

#include "bench/MedidaJanela.h"
#include "controls/EDateEd.h"
#include "framework/connection/BaseDados.h"
#include "framework/errors/TfrmAppException.h"
#include "framework/firebird/FbClient.h"
#include "framework/firebird/FbError.h"
#include "statements/pattern/TdmDemonstrativo.h"
#include "tce_sp/pattern/JanelaQuadro.h"
#include "tce_sp/quadros/TFRMQUADRO2.h"
#include "tce_sp/quadros/TFRMQUADRO2_B.h"
#include "tce_sp/quadros/TFRMQUADRO2_C.h"
#include "tce_sp/quadros/TFRMQUADRO2_CPE.h"
#include "tce_sp/quadros/TFRMQUADRO8.h"
#include "tce_sp/quadros_receitas/JanelaQuadro1.h"
#include "tce_sp/quadros_receitas/TFRMQUADRO2_D.h"
#include "tce_sp/quadros_receitas/TFRMQUADRO4.h"
#include "tce_sp/quadros_receitas/TFRMQUADRO5.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <cstdio>
#include <memory>

namespace {

using namespace MedidaJanela;

// Opens a table's window offscreen, chooses the quarter (or, with
// periodo, types the period into the TCE-PE edits and leaves the quarter
// unchosen) and presses "&Imprimir".
std::function<void(const Periodo &)> tabela(QDialog *(*cria)(QWidget *), bool periodo = false)
{
    return [cria, periodo](const Periodo &p) {
        std::unique_ptr<QDialog> d(cria(nullptr));
        auto *j = static_cast<JanelaQuadro *>(d.get());
        j->show();
        if (periodo) {
            auto *pe = static_cast<TFRMQUADRO2_CPE *>(j);
            pe->evDataIni->setText(data(p.de));
            pe->evDataFim->setText(data(p.ate));
        } else {
            j->combomes->setCurrentIndex(p.trimestre - 1);
        }
        j->BtnImprimir->click();
        j->close();
    };
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_quadros DIR [RUNS] [FILTER]\n");
        return 2;
    }
    const int vezes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    QString filtro = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    const QString rd = MedidaJanela::reservaDoFiltro(filtro);
    qputenv("KORV_INI_DIR", QByteArray(argv[1]));
    int status = 0;
    InstalaTrataErro();
    frmAppException->setApresentacao([&status](const Traducao &t) {
        std::fprintf(stderr, "erro: %s\n", qPrintable(t.texto));
        contaFalha();
        status = 1;
    });
    try {
        Tdm tdm;
        dm = &tdm;
        TdmDemonstrativo::defineSaida([](const DocumentoRelatorio &) {});
        TdmDemonstrativo::defineAviso([&status](const QString &t, TipoMensagem) {
            std::fprintf(stderr, "mensagem: %s\n", qPrintable(t));
            status = 1;
        });
        DialogosExportacao naoExporta;
        naoExporta.pergunta = [](const QString &, const QString &) { return false; };
        JanelaQuadro::defineDialogosExportacao(naoExporta);
        MedidaJanela::OpcaoReserva reserva(tdm.Conexao);
        reserva.define(rd);
        const int ano = tdm.Conexao.select(QStringLiteral("SELECT MEXER FROM CADCLI")).rows.front().front().toString().toInt();

        const std::vector<Caso> casos = {
            {"01-A", "", tabela(criaTFRMQUADRO1)},
            {"01-B", "", tabela(criaTFRMQUADRO1_B)},
            {"02-A", "", tabela(criaTFRMQUADRO2)},
            {"02-B", "", tabela(criaTFRMQUADRO2_B)},
            {"02-C", "", tabela(criaTFRMQUADRO2_C)},
            {"02-C PE", "trimestre", tabela(criaTFRMQUADRO2_CPE)},
            {"02-C PE", "período", tabela(criaTFRMQUADRO2_CPE, true)},
            {"02-D", "", tabela(criaTFRMQUADRO2_D)},
            {"04", "", tabela(criaTFRMQUADRO4)},
            {"05", "", tabela(criaTFRMQUADRO5)},
            {"08", "", tabela(criaTFRMQUADRO8)},
        };
        std::printf("RD %s\n", qPrintable(rd));
        rodaCasos(tdm.Conexao, casos, periodos(ano), vezes, filtro);
    } catch (const FbError &e) {
        std::fprintf(stderr, "bench_quadros: %s\n", qPrintable(e.message()));
        status = 1;
    }
    JanelaQuadro::defineDialogosExportacao({});
    dm = nullptr;
    FbClient::shutdown();
    return status;
}
