#pragma once

#include <QString>

class IniFile;

// The database account the module signs in with. It is a setting of the
// suite's KORV.INI ([KORV] Usuario_Base_Dados and Senha_Base_Dados); the
// environment variables KORV_DB_USER and KORV_DB_PASSWORD override it. The
// password is never logged or shown.
struct DbCredentials
{
    QString user;
    QString password;
};

DbCredentials dbCredentials(const IniFile &korvIni);
