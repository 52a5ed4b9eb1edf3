// A program that saves a semester table, for the test that kills it in the
// middle of a save (test_quadroma):
//
//   gravador_quadroma PASTA janela   the Anexo IV window: reference "01º
//       Semestre", 777 typed in the first row's VALOR, "Salvar"; once the
//       temporary file is written it prints "temporario" and waits to be
//       killed
//   gravador_quadroma PASTA laco     saves the value 1, 2, 3 ... for ever,
//       printing "salvo N" after each save

#include "courts/tcema_entry/ArquivoQuadroMA.h"
#include "courts/tcema_entry/GradeQuadroMA.h"
#include "courts/tcema_entry/TfrmMAQUADROIV.h"
#include "framework/connection/Funcoes.h"
#include "statements/pattern/TdmDemonstrativo.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString pasta = QString::fromLocal8Bit(argv[1]) + u'/';
    const QString modo = QString::fromLocal8Bit(argv[2]);
    TdmDemonstrativo::defineAviso([](const QString &texto, TipoMensagem) { std::fprintf(stderr, "%s\n", qPrintable(texto)); });
    if (modo == u"laco") {
        ArquivoQuadroMA arquivo(pasta + QStringLiteral("OBRELOMA2007QUADROIV.XML"));
        arquivo.carrega();
        std::vector<LinhaQuadroMA> linhas;
        for (int i = 0; i < 300; ++i)
            linhas.push_back({QStringLiteral("a"), QStringLiteral("Linha de teste número %1 com acentuação").arg(i), 0.0, 0.0, 0.0});
        for (int n = 1;; ++n) {
            for (auto &l : linhas)
                l.valor = double(n);
            arquivo.defineLinhas(QStringLiteral("01/2024"), QStringLiteral("01"), linhas);
            // A program killed between creating its lock file and writing
            // its owner into it leaves a lock that counts as abandoned only
            // after a while: this save then fails, and the loop tries again.
            try {
                arquivo.salva();
            } catch (const std::exception &e) {
                std::fprintf(stderr, "falha: %s\n", e.what());
                --n;
                continue;
            }
            std::printf("salvo %d\n", n);
            std::fflush(stdout);
        }
    }
    JanelaQuadroMA::defineLocal(JanelaQuadroMA::Local{pasta, QStringLiteral("2024"), QStringLiteral("Cidade")});
    JanelaQuadroMA::definePergunta([](const QString &, const QString &, unsigned) { return unsigned(BotaoSim); });
    ArquivoQuadroMA::defineAposTemporario([](const QString &) {
        std::printf("temporario\n");
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1);
    });
    TfrmMAQUADROIV janela;
    janela.cboReferencia->setCurrentIndex(0);
    emit janela.cboReferencia->textActivated(janela.cboReferencia->currentText());
    janela.arquivo()->defineNumero(janela.referencia(), QStringLiteral("01"), 0, QStringLiteral("VALOR"), 777);
    janela.BitSalvar->click();
    return 1;
}
