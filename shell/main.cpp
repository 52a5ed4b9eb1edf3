// The program's entry: the connection data module (configuration, database,
// entity), then the long-lived objects of ProgramaObrelo (main window with
// its launch check first), then the main window's message loop.

#include "framework/connection/BaseDados.h"
#include "framework/errors/TfrmAppException.h"
#include "framework/connection/TraducaoErro.h"
#include "framework/workbook/PlanilhaExcel.h"
#include "shell/ProgramaObrelo.h"

namespace {

int executa(ObreloApplication &app)
{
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
    } catch (const BaseNaoEncontrada &) {
        TfrmAppException::mostraCaixa(traducaoBaseNaoEncontrada());
        return 1;
    }
    QStringList argumentos = QCoreApplication::arguments();
    argumentos.removeFirst();
    ProgramaObrelo programa(ambientePrincipalPadrao(argumentos));
    if (programa.principal().lancamentoRecusado())
        return 1;
    programa.principal().showMaximized();
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    ObreloApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Obrelo"));
    int codigo = 0;
    try {
        codigo = executa(app);
    } catch (...) {
        trataExcecaoAtual();
        codigo = 1;
    }
    PlanilhaExcel::encerra();
    finalizaPrograma();
    return codigo;
}
