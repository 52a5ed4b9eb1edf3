// The windows of the other courts and the older education statements on the
// large exercise: TCE-PI Anexos I and II, its FUNDEB and Art. 212 statements
// of the public-sector chart, TCE-MA Anexos I, II, III and VII, the TCE-AM
// summary and the older quarterly, period and TCE-MT statements. Each window
// is opened offscreen as a user would, its period (or month, or quarter)
// typed, its mode chosen and "&Imprimir" pressed (queries, line tables and
// report layout; the preview is caught), over the second quarter (the month
// of June for the monthly Anexo I, the second quarter for the quarterly
// statements) and over the year (December, the fourth quarter).
//
// For each case (MedidaJanela::rodaCasos): the process's CPU time per run of
// the window (every thread, the embedded engine's included: steadier than
// the clock on a loaded machine) and the CPU time of one run of the same
// window with its queries written plainly (RegrasEducacao::Plano::ComoEscrito:
// the SQL as the statement's rules write it, line by line where they do),
// their ratio, the process's peak resident memory while each ran, the suite's
// procedures (RECEITA_NIVEL, DESPESA_NIVEL, CALCULA_APAGAR, CALCULA_SITUACAO)
// called by one run of each, and the CPU time and peak memory of the
// module's procedure calls run alone (SELECT COUNT(*) FROM the call): the
// part of the module's time that is the procedures'. The reserve option is
// the file's own (PARAMEDU.RD 'T'); "F" as FILTER's last word runs with RD
// 'F' (put back afterwards).
//
//   bench_tribunais DIR [RUNS] [FILTER]
//
// DIR is the exercise folder with its KORV.INI (the large exercise of
// bench/run); FILTER runs only the cases whose name ("window, mode period",
// "window period" without a mode) contains it, or one of its parts
// separated by "|". OBRELO_BENCH_SEM_SIMPLES=1 leaves the plain form out
// (its columns print 0); OBRELO_BENCH_CONSULTAS=1 prints each query of the
// module's run with its own CPU time. A case during which the program showed
// an error prints "failed" instead of its figures.

#include "courts/tceam_summary/TfrmEducacaoAM.h"
#include "courts/tcema_annexes/TFrmMaAnexo1.h"
#include "courts/tcema_annexes/TFrmMaAnexo2.h"
#include "courts/tcema_annexes/TFrmMaAnexo3.h"
#include "courts/tcema_annexes/TFrmMaAnexo7.h"
#include "courts/tcepi/TFrmFundebPI.h"
#include "courts/tcepi/TFrmPIAnexo1.h"
#include "courts/tcepi/TFrmPIAnexo2.h"
#include "courts/tcepi/TfrmEducacaoPI.h"
#include "bench/MedidaJanela.h"
#include "framework/connection/BaseDados.h"
#include "framework/errors/TfrmAppException.h"
#include "framework/firebird/FbClient.h"
#include "framework/firebird/FbError.h"
#include "framework/firebird/FbStatement.h"
#include "statements/pattern/TdmDemonstrativo.h"
#include "tce_sp/older_education/TFrmEducacao.h"
#include "tce_sp/older_education/TFrmEducacao256.h"
#include "tce_sp/older_education/TFrmEducacao_PI.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using MedidaJanela::contaFalha;
using MedidaJanela::data;
using MedidaJanela::Periodo;

// Opens a window offscreen (its data module comes with the show), lets the
// caller set its controls and presses its print button.
template <typename J>
void imprime(const std::function<void(J &)> &ajusta)
{
    J janela;
    janela.show();
    ajusta(janela);
    janela.BtnImprimir->click();
    janela.close();
}

void marca(QRadioButton *r) { r->setChecked(true); }

// A TCE-MA annex over the period, at the stage (0 committed, 1 liquidated,
// 2 paid) where it has the stage group.
template <typename J>
std::function<void(const Periodo &)> anexoMA(int estagio)
{
    return [estagio](const Periodo &p) {
        imprime<J>([&](J &j) {
            j.edtInicio->setText(data(p.de));
            j.edtFim->setText(data(p.ate));
            if (j.chemp)
                marca(estagio == 0 ? j.chemp : estagio == 2 && j.chpag ? j.chpag : j.chliq);
        });
    };
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_tribunais DIR [RUNS] [FILTER]\n");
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
        MedidaJanela::OpcaoReserva reserva(tdm.Conexao);
        reserva.define(rd);
        const int ano = tdm.Conexao.select(QStringLiteral("SELECT MEXER FROM CADCLI")).rows.front().front().toString().toInt();
        const std::vector<Periodo> periodos = MedidaJanela::periodos(ano);
        static const char *const meses[] = {"01 - Janeiro", "02 - Fevereiro", "03 - Março", "04 - Abril", "05 - Maio", "06 - Junho",
                                            "07 - Julho", "08 - Agosto", "09 - Setembro", "10 - Outubro", "11 - Novembro",
                                            "12 - Dezembro"};

        auto anexoI = [&](bool inscricoes) {
            return [inscricoes](const Periodo &p) {
                imprime<TFrmPIAnexo1>([&](TFrmPIAnexo1 &j) {
                    j.mes->setCurrentText(QString::fromUtf8(meses[p.mes - 1]));
                    marca(inscricoes ? j.checkInscricao : j.RadioButton2);
                });
            };
        };
        auto educacaoPI = [](int estagio) {
            return [estagio](const Periodo &p) {
                imprime<TfrmEducacaoPI>([&](TfrmEducacaoPI &j) {
                    j.evDataIni->setText(data(p.de));
                    j.evDataFim->setText(data(p.ate));
                    marca(estagio == 0 ? j.rbEmpenhado : estagio == 1 ? j.rbLiquidado : j.rbPago);
                });
            };
        };
        auto fundebPI = [](int estagio) {
            return [estagio](const Periodo &p) {
                imprime<TFrmFundebPI>([&](TFrmFundebPI &j) {
                    j.Data1->setText(data(p.de));
                    j.Data2->setText(data(p.ate));
                    marca(estagio == 0 ? j.rbEmpenhado : estagio == 1 ? j.rbLiquidado : j.rbPago);
                });
            };
        };
        auto resumoAM = [](int estagio) {
            return [estagio](const Periodo &p) {
                imprime<TfrmEducacaoAM>([&](TfrmEducacaoAM &j) {
                    j.evDataIni->setText(data(p.de));
                    j.evDataFim->setText(data(p.ate));
                    marca(estagio == 0 ? j.rbEmpenhado : estagio == 1 ? j.rbLiquidado : j.rbPago);
                });
            };
        };
        auto trimestral = [](bool empenhada) {
            return [empenhada](const Periodo &p) {
                imprime<TFrmEducacao>([&](TFrmEducacao &j) {
                    j.combomes->setCurrentIndex(p.trimestre - 1);
                    marca(empenhada ? j.checkemp : j.checkliq);
                });
            };
        };
        auto periodoAntigo = [](bool empenhada) {
            return [empenhada](const Periodo &p) {
                imprime<TFrmEducacao256>([&](TFrmEducacao256 &j) {
                    j.Data1->setText(data(p.de));
                    j.Data2->setText(data(p.ate));
                    marca(empenhada ? j.checkemp : j.checkliq);
                });
            };
        };
        auto tceMt = [](bool empenhada) {
            return [empenhada](const Periodo &p) {
                imprime<TFrmEducacao_PI>([&](TFrmEducacao_PI &j) {
                    j.combomes->setCurrentIndex(p.trimestre - 1);
                    marca(empenhada ? j.rgEmpenhada : j.rgLiquidada);
                });
            };
        };
        const std::vector<MedidaJanela::Caso> casos = {
            {"PI Anexo I", "inscrições", anexoI(true)},
            {"PI Anexo I", "saldos", anexoI(false)},
            {"PI Anexo II", "", [](const Periodo &p) {
                 imprime<TFrmPIAnexo2>([&](TFrmPIAnexo2 &j) {
                     j.Data1->setText(data(p.de));
                     j.Data2->setText(data(p.ate));
                 });
             }},
            {"PI FUNDEB", "empenhado", fundebPI(0)},
            {"PI FUNDEB", "liquidado", fundebPI(1)},
            {"PI FUNDEB", "pago", fundebPI(2)},
            {"PI Art. 212", "empenhado", educacaoPI(0)},
            {"PI Art. 212", "liquidado", educacaoPI(1)},
            {"PI Art. 212", "pago", educacaoPI(2)},
            {"MA Anexo I", "", anexoMA<TFrmMaAnexo1>(1)},
            {"MA Anexo II", "", anexoMA<TFrmMaAnexo2>(1)},
            {"MA Anexo III", "", anexoMA<TFrmMaAnexo3>(1)},
            {"MA Anexo VII", "empenhada", anexoMA<TFrmMaAnexo7>(0)},
            {"MA Anexo VII", "liquidada", anexoMA<TFrmMaAnexo7>(1)},
            {"MA Anexo VII", "paga", anexoMA<TFrmMaAnexo7>(2)},
            {"AM resumo", "empenhado", resumoAM(0)},
            {"AM resumo", "liquidado", resumoAM(1)},
            {"AM resumo", "pago", resumoAM(2)},
            {"trimestral", "empenhada", trimestral(true)},
            {"trimestral", "liquidada", trimestral(false)},
            {"período", "empenhada", periodoAntigo(true)},
            {"período", "liquidada", periodoAntigo(false)},
            {"TCE-MT", "empenhada", tceMt(true)},
            {"TCE-MT", "liquidada", tceMt(false)},
        };

        std::printf("RD %s\n", qPrintable(rd));
        MedidaJanela::rodaCasos(tdm.Conexao, casos, periodos, vezes, filtro);
    } catch (const FbError &e) {
        std::fprintf(stderr, "bench_tribunais: %s\n", qPrintable(e.message()));
        status = 1;
    }
    dm = nullptr;
    FbClient::shutdown();
    return status;
}
