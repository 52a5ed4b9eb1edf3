/*
 * Builds the objects that live for the whole run and frees them in reverse order, publishing the
 * main window, the wait window and the session window through globals. The caller must have
 * created dm first, since the audit log and the report data module take its members.
 * finalizaPrograma belongs after the destructor, once none of these objects needs dm.
 */
#include "shell/ProgramaObrelo.h"

#include "analytics/GA.Core.GoogleAnalytics.h"
#include "framework/connection/BaseDados.h"
#include "framework/firebird/FbClient.h"
#include "framework/windows/TFrmAguarde.h"
#include "framework/report_windows/TFrmAssRel.h"
#include "framework/reports/TdmAssRelatorio.h"
#include "framework/connection/TdmNewLog.h"
#include "framework/errors/TfrmAppException.h"
#include "framework/windows/UAguardeVista.h"
#include "shell/RegistroJanelas.h"
#include "shell/uZRWModulo.h"

ProgramaObrelo::ProgramaObrelo(AmbientePrincipal ambiente)
{
    InstalaTrataErro();
    frmAppException->setReconexao([] { return dm->reconecta(); });
    instalaJanelaCarregando();
    registraJanelasConstruidas();

    ambiente.abreAssinaturas = [this] {
        // The signers window is created last, after the main window that holds this function, so a
        // call made before then does nothing.
        if (m_assRel)
            m_assRel->exec();
    };
    m_principal = std::make_unique<TFrmPrincipalObrelo8>(std::move(ambiente));
    FrmPrincipalObrelo8 = m_principal.get();
    m_aguardeVista = std::make_unique<TfrmAguardeVista>();
    frmAguardeVista = m_aguardeVista.get();
    m_newLog = std::make_unique<TdmNewLog>(dm->CadCli.get());
    m_zrw = std::make_unique<TfrmZRWModulo>();
    frmZRWModulo = m_zrw.get();
    frmZRWModulo->escuta();
    m_dmAssRelatorio = std::make_unique<TdmAssRelatorio>(dm->Conexao);
    m_assRel = std::make_unique<TFrmAssRel>(*m_dmAssRelatorio);
}

ProgramaObrelo::~ProgramaObrelo()
{
    m_assRel.reset();
    m_dmAssRelatorio.reset();
    // The global is cleared before its object goes, so it does not point at a freed window.
    frmZRWModulo = nullptr;
    m_zrw.reset();
    m_newLog.reset();
    frmAguardeVista = nullptr;
    m_aguardeVista.reset();
    m_principal.reset();
}

void finalizaPrograma()
{
    TGoogleAnalytics::libera();
    delete dm;
    dm = nullptr;
    FbClient::shutdown();
}
