// A program that saves a semester table, for the test that kills it in the
// middle of a save (test_quadroma):
//
//   gravador_quadroma PASTA janela   the Anexo IV window: reference "01º
//       Semestre", 777 typed in the first row's VALOR, "Salvar"; once the
//       temporary file is written it prints "temporario" and waits to be
//       killed
//   gravador_quadroma PASTA laco     saves the value 1, 2, 3 ... for ever,
//       printing "salvo N" after each save
//
// and, run two at a time on one file by the tests of concurrent writers
// (test_inifile, test_arquivoquadroma), each printing "pronto" and waiting
// for a line on its standard input before its first write:
//
//   gravador_quadroma ARQUIVO.INI ini NOME RODADAS [sem-trava]   writes, in
//       each round n, the key NOME_n = n and the key comum = NOME-n of
//       section [T]
//   gravador_quadroma PASTA linha ITEM RODADAS [sem-trava]   sets, in each
//       round n, VALOR of the row ITEM of group 01 of 01/2024 to n and saves
//
// Before each write it checks that every value it saved is still in the file
// (exit 3, "perdido ..." when not); a failed write is exit 1 ("erro: ..."),
// a conflict question exit 4. sem-trava takes the file's lock out, to show
// what it prevents.

#include "courts/tcema_entry/ArquivoQuadroMA.h"
#include "courts/tcema_entry/GradeQuadroMA.h"
#include "courts/tcema_entry/TfrmMAQUADROIV.h"
#include "framework/connection/Funcoes.h"
#include "framework/connection/IniFile.h"
#include "statements/pattern/TdmDemonstrativo.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

int falha(int codigo, const QString &texto)
{
    std::fprintf(stderr, "%s\n", qPrintable(texto));
    return codigo;
}

void esperaLargada()
{
    std::printf("pronto\n");
    std::fflush(stdout);
    char linha[16];
    if (!std::fgets(linha, sizeof linha, stdin))
        std::exit(2);
}

int concorrente(const QString &alvo, const QString &modo, const QString &nome, int rodadas)
{
    const QString ref = QStringLiteral("01/2024"), grupo = QStringLiteral("01");
    esperaLargada();
    for (int n = 1; n <= rodadas; ++n) {
        try {
            if (modo == u"ini") {
                IniFile ini(alvo);
                for (int k = 1; k < n; ++k)
                    if (ini.value(QStringLiteral("T"), QStringLiteral("%1_%2").arg(nome).arg(k)) != QString::number(k))
                        return falha(3, QStringLiteral("perdido %1_%2").arg(nome).arg(k));
                ini.writeString(QStringLiteral("T"), QStringLiteral("%1_%2").arg(nome).arg(n), QString::number(n));
                ini.writeString(QStringLiteral("T"), QStringLiteral("comum"), QStringLiteral("%1-%2").arg(nome).arg(n));
            } else {
                ArquivoQuadroMA arquivo(alvo + QStringLiteral("OBRELOMA2007QUADROIV.XML"));
                arquivo.carrega();
                const auto linhas = arquivo.linhas(ref, grupo);
                int i = 0;
                while (i < int(linhas.size()) && linhas[std::size_t(i)].item != nome)
                    ++i;
                if (i == int(linhas.size()) || linhas[std::size_t(i)].valor != DbValue(double(n - 1)))
                    return falha(3, QStringLiteral("perdido %1 = %2").arg(nome).arg(n - 1));
                arquivo.defineNumero(ref, grupo, i, QStringLiteral("VALOR"), n);
                bool perguntado = false;
                arquivo.salva([&](const std::vector<ConflitoQuadroMA> &) { return perguntado = true; });
                if (perguntado)
                    return falha(4, QStringLiteral("pergunta de conflito na rodada %1").arg(n));
            }
        } catch (const std::exception &e) {
            return falha(1, QStringLiteral("erro: ") + QString::fromUtf8(e.what()));
        }
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 5) {
        QCoreApplication app(argc, argv);
        const QStringList a = app.arguments();
        if (a.size() > 5 && a[5] == u"sem-trava")
            TravaArquivo::Testes::semTrava(true);
        return concorrente(a[1] + (a[2] == u"linha" ? QStringLiteral("/") : QString()), a[2], a[3], a[4].toInt());
    }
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
