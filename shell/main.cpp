// The program's entry: the connection data module first (configuration,
// database, entity), then the windows.

#include "framework/BaseDados.h"
#include "framework/FbClient.h"
#include "framework/TfrmAppException.h"
#include "framework/TraducaoErro.h"

#include <QTextStream>
#include <cstdio>

int main(int argc, char **argv)
{
    ObreloApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Obrelo"));
    int codigo = 0;
    try {
        dm = new Tdm();
        frmAppException->setReconexao([] { return dm->reconecta(); });
        // Until the main window exists, the program shows whom it serves
        // and ends.
        QTextStream(stdout) << dm->CadCli->CLNT1() << Qt::endl;
    } catch (const BaseNaoEncontrada &) {
        TfrmAppException::mostraCaixa(traducaoBaseNaoEncontrada());
        codigo = 1;
    } catch (...) {
        trataExcecaoAtual();
        codigo = 1;
    }
    delete dm;
    dm = nullptr;
    FbClient::shutdown();
    return codigo;
}
