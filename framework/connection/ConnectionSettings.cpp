/*
 * Takes the database account from the [KORV] section and lets each environment variable replace
 * its own value, even when that variable is set to an empty text.
 */
#include "framework/connection/ConnectionSettings.h"

#include "framework/connection/IniFile.h"

#include <QtGlobal>

DbCredentials dbCredentials(const IniFile &korvIni)
{
    DbCredentials c;
    c.user = korvIni.value(QStringLiteral("KORV"), QStringLiteral("Usuario_Base_Dados"));
    c.password = korvIni.value(QStringLiteral("KORV"), QStringLiteral("Senha_Base_Dados"));
    if (qEnvironmentVariableIsSet("KORV_DB_USER"))
        c.user = qEnvironmentVariable("KORV_DB_USER");
    if (qEnvironmentVariableIsSet("KORV_DB_PASSWORD"))
        c.password = qEnvironmentVariable("KORV_DB_PASSWORD");
    return c;
}
