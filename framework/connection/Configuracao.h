#pragma once

#include "framework/firebird/FbConnection.h"

#include <QString>
#include <functional>

// The suite's configuration file KORV.INI: where it is read, which database
// and folders its path codes name, and whether a database opens.
//
// The folder of the configuration files is, in this order: the folder named
// by the environment variable KORV_INI_DIR; in terminal-services mode
// ([KORV] TERMINAL_SERVICES=S in the program folder's KORV.INI) the user's
// own copy under the application-data folder; otherwise the program's folder.
// On Linux the user's application-data folder is APPDATA when it is set, else
// XDG_DATA_HOME, else ~/.local/share.
//
// File names are looked up without regard to case (a KORV.INI copied from a
// Windows machine may be called Korv.ini).

// The suite's server module: no exception handler is installed for it.
inline constexpr char16_t nomeModuloServidor[] = u"korvservidor";
// The maker's development domain (USERDOMAIN, upper case): its workstations
// keep one more folder level in the per-user configuration folder.
inline constexpr char16_t dominioDesenvolvimento[] = u"QUELVAR";

// The file name of the running program without its extension, lower case.
QString NomeModulo();
// An environment variable's value; empty when it is not set.
QString LeVariavelAmbiente(const QString &nome);
// The program's folder, ending with "/".
QString pastaPrograma();

// The folder, ending with a separator, where nomeArquivo is read. Each call
// first runs the hook set with defineInstalaTrataErro (unless this program is
// the suite's server module).
QString DiretorioIni(const QString &nomeArquivo = QStringLiteral("KORV.INI"), bool forcar = false);
// The path of a file in a folder, found without regard to case; folder +
// nome when there is no such file.
QString arquivoNaPasta(const QString &pasta, const QString &nome);
// The full path of KORV.INI in the folder of DiretorioIni.
QString arquivoKorvIni();

// The application-wide error handler's installation (the error-handler unit
// sets it at start-up). It must be safe to run more than once.
void defineInstalaTrataErro(std::function<void()> instala);

// The path code of a database location: its first "D" (data folder) read as
// "B" (database folder).
QString codigoBaseDados(const QString &codigo);
// How to open the database at endereco with KORV.INI's client library (empty:
// "fbclient.dll") and database account. Throws when KORV.INI cannot be read.
FbConnectParams parametrosBaseKorv(const QString &endereco);

// Whether the database file nomeArquivo opens in the database location of
// path code codigo (its first "D" read as "B"). Never throws.
bool TestaConexaoBase(const QString &nomeArquivo, const QString &codigo);
// The same test, telling why it failed: the database address tried, and the
// database's own reason (Portuguese where its code is known, see
// motivoFalhaConexao). Empty causa when the file opens. Never throws.
struct TesteConexaoBase
{
    QString endereco;
    QString causa;
    bool ok() const { return causa.isEmpty(); }
};
TesteConexaoBase TestaConexaoBaseComCausa(const QString &nomeArquivo, const QString &codigo);

// The folder or database location of a path code (codes without regard to
// case); empty for an unknown code in server mode. Re-reads KORV.INI on every
// call. Throws std::invalid_argument ("'x' não é um valor inteiro válido")
// when a year or a year offset is not a number, and std::runtime_error ("Não
// é possível criar o diretório: " + folder) when a folder cannot be created.
QString RetornaCaminho(const QString &codigo);

// The data folder of the exercise (path code "D": the TCE-MA semester tables,
// the XML line tables) checked to be a folder of this machine. Throws
// std::runtime_error naming the folder, the KORV.INI key it comes from
// (Diretorio_Servidor with a database server, Caminho_Base_Dados without) and
// the file.
QString pastaDadosExercicio();
