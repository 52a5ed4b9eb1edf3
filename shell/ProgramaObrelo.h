#pragma once

#include "shell/PrincipalObrelo8.h"

#include <memory>

class TdmAssRelatorio;
class TdmNewLog;
class TFrmAssRel;
class TfrmAguardeVista;
class TfrmZRWModulo;

// The program's long-lived objects after the connection data module (dm,
// created by the caller), in their fixed order: the error handler's
// reconnection, the loading window, the statement windows' dispatch, the
// main window (launch check), the wait window, the audit log, the session
// hand-off and the report signers. The program and the end-to-end driver
// start the same objects; the destructor frees them in reverse order.
class ProgramaObrelo
{
public:
    // The main window gets the environment; its signers' entry opens this
    // run's signers window.
    explicit ProgramaObrelo(AmbientePrincipal ambiente);
    ~ProgramaObrelo();
    ProgramaObrelo(const ProgramaObrelo &) = delete;
    ProgramaObrelo &operator=(const ProgramaObrelo &) = delete;

    TFrmPrincipalObrelo8 &principal() { return *m_principal; }

private:
    std::unique_ptr<TFrmPrincipalObrelo8> m_principal;
    std::unique_ptr<TfrmAguardeVista> m_aguardeVista;
    std::unique_ptr<TdmNewLog> m_newLog;
    std::unique_ptr<TfrmZRWModulo> m_zrw;
    std::unique_ptr<TdmAssRelatorio> m_dmAssRelatorio;
    std::unique_ptr<TFrmAssRel> m_assRel;
};

// The end of a run, after the objects above: the analytics client's hits in
// flight, the connection data module (dm), the client library.
void finalizaPrograma();
