// The program's entry: the long-lived objects in their fixed order - the
// connection data module (configuration, database, entity), the main window
// (launch check), the wait window, the error handler, the audit log, the
// session hand-off and the report signers - then the main window's message
// loop.

#include "framework/BaseDados.h"
#include "framework/FbClient.h"
#include "framework/TFrmAguarde.h"
#include "framework/TFrmAssRel.h"
#include "framework/TdmAssRelatorio.h"
#include "framework/TdmNewLog.h"
#include "framework/TfrmAppException.h"
#include "framework/TraducaoErro.h"
#include "framework/UAguardeVista.h"
#include "analytics/GA.Core.GoogleAnalytics.h"
#include "shell/PrincipalObrelo8.h"
#include "shell/RegistroJanelas.h"
#include "shell/uZRWModulo.h"

#include <memory>

namespace {

int executa(ObreloApplication &app)
{
    InstalaTrataErro();
    try {
        dm = new Tdm();
    } catch (const BaseNaoEncontrada &) {
        TfrmAppException::mostraCaixa(traducaoBaseNaoEncontrada());
        return 1;
    }
    frmAppException->setReconexao([] { return dm->reconecta(); });
    instalaJanelaCarregando();
    registraJanelasConstruidas();

    QStringList argumentos = QCoreApplication::arguments();
    argumentos.removeFirst();
    AmbientePrincipal ambiente = ambientePrincipalPadrao(argumentos);
    std::unique_ptr<TdmAssRelatorio> dmAssRelatorio;
    std::unique_ptr<TFrmAssRel> assRel;
    ambiente.abreAssinaturas = [&assRel] {
        if (assRel)
            assRel->exec();
    };
    const std::unique_ptr<TFrmPrincipalObrelo8> principal(new TFrmPrincipalObrelo8(std::move(ambiente)));
    FrmPrincipalObrelo8 = principal.get();
    const std::unique_ptr<TfrmAguardeVista> aguardeVista(new TfrmAguardeVista());
    frmAguardeVista = aguardeVista.get();
    const std::unique_ptr<TdmNewLog> newLog(new TdmNewLog(dm->CadCli.get()));
    const std::unique_ptr<TfrmZRWModulo> zrw(new TfrmZRWModulo());
    frmZRWModulo = zrw.get();
    frmZRWModulo->escuta();
    dmAssRelatorio = std::make_unique<TdmAssRelatorio>(dm->Conexao);
    assRel = std::make_unique<TFrmAssRel>(*dmAssRelatorio);

    int codigo = 1;
    if (!principal->lancamentoRecusado()) {
        principal->showMaximized();
        codigo = app.exec();
    }
    assRel.reset();
    dmAssRelatorio.reset();
    frmZRWModulo = nullptr;
    return codigo;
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
    TGoogleAnalytics::libera();
    delete dm;
    dm = nullptr;
    FbClient::shutdown();
    return codigo;
}
