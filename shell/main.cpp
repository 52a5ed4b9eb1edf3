// The program's entry: the connection data module (configuration, database,
// entity), then the long-lived objects of ProgramaObrelo (main window with
// its launch check first), then the main window's message loop. SIGTERM and
// SIGINT end the loop as closing the main window does, with the exit code
// 128 + the signal's number.

#include "framework/connection/BaseDados.h"
#include "framework/errors/TfrmAppException.h"
#include "framework/connection/TraducaoErro.h"
#include "framework/workbook/PlanilhaExcel.h"
#include "framework/windows/FuncoesUi.h"
#include "framework/windows/TraducoesPortugues.h"
#include "shell/ProgramaObrelo.h"
#include "shell/SinaisEncerramento.h"

#include <QtDebug>

namespace {

int executa(ObreloApplication &app)
{
    SinaisEncerramento sinais;
    InstalaTrataErro();
    // the court's workbook in LibreOffice Calc, through the office module
    // beside the program, loaded and started on first use; the office stays
    // open for the user when the program ends
    PlanilhaExcel::defineFabrica([] {
        return PlanilhaExcel::carregaModulo(QCoreApplication::applicationDirPath() +
                                            QStringLiteral("/libobrelo_libreoffice.so"));
    });
    try {
        dm = new Tdm();
    } catch (const BaseNaoEncontrada &e) {
        TfrmAppException::mostraCaixa(traducaoBaseNaoEncontrada(e.causa()));
        return 1;
    }
    QStringList argumentos = QCoreApplication::arguments();
    argumentos.removeFirst();
    ProgramaObrelo programa(ambientePrincipalPadrao(argumentos));
    if (programa.principal().lancamentoRecusado())
        return 1;
    maximizaJanela(programa.principal());
    programa.principal().show();
    if (SinaisEncerramento::sinalRecebido())
        return 128 + SinaisEncerramento::sinalRecebido();
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    SinaisEncerramento::bloqueiaNasThreads();
    ObreloApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Obrelo"));
    instalaTraducoes(app);
    int codigo = 0;
    try {
        codigo = executa(app);
    } catch (...) {
        trataExcecaoAtual();
        codigo = 1;
    }
    PlanilhaExcel::encerra();
    finalizaPrograma();
    if (const int sinal = SinaisEncerramento::sinalRecebido()) {
        qInfo("Obrelo encerrado pelo sinal %d: janelas fechadas, base de dados desconectada.", sinal);
        if (codigo == 0)
            codigo = 128 + sinal;
    }
    return codigo;
}
