#pragma once

#include "framework/connection/ConnectionSettings.h"
#include "framework/firebird/FbConnection.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <memory>
#include <optional>

class IniFile;

// A database address as the suite writes it, taken apart. Forms:
//   "C:\dados\base.fdb", "/dados/base.fdb"   a local file (no server)
//   "srv:/dados/base.fdb", "srv:C:\dados\base.fdb"   a server, port 3050
//   "srv/3051:/dados/base.fdb", "srv/3051:C:\dados\base.fdb"   server and port
//   "inet://srv/dados/base.fdb", "inet://srv:3051//dados/base.fdb"   URL form
//   "inet6://[::1]:3050/base.fdb", "[::1]/3051:/dados/base.fdb"   an IPv6 host,
//   kept in its brackets
struct EnderecoBanco
{
    QString servidor;   // empty for a local file
    QString porta;      // "3050" when the address names none
    QString banco;      // the path (or alias) on that server
    bool temServidor() const { return !servidor.isEmpty(); }
    // "srv/port:path" or the path alone: the form the client library takes.
    QString conexao() const;
    // "srv/port:service_mgr", or "service_mgr" for the embedded engine.
    QString gerenciadorServicos() const;
};
// A blank text gives an empty address. A port that is not a number from 1
// to 65535 throws std::invalid_argument (naming the port and the address).
EnderecoBanco separaEndereco(const QString &endereco);

// The statements of a script, in order: ";" ends a statement (or the
// terminator set with SET TERM), except inside quoted text, quoted names and
// comments ("--" to the end of the line, "/* */"). SET TERM statements are
// consumed; blank statements dropped; the terminator is not kept.
QStringList separaComandosScript(const QString &script);

// One item of a service manager's reply: its tag, a 16-bit length and that
// many bytes, then isc_info_truncated when the server has more to send.
// None when the reply starts with another tag; FbError when the length runs
// past the reply's buffer (a length comes from the server and is never
// trusted).
struct ItemServico
{
    QByteArray dados;
    bool truncado = false;
};
std::optional<ItemServico> leItemServico(const unsigned char *resposta, std::size_t tamanho, unsigned char item);
// The user names of a display-user reply (tag, then 4 bytes or a 16-bit
// length and text); FbError when a length runs past the end.
QStringList nomesDeUsuarios(const QByteArray &dados);

// What the Firebird 3 services and MON$ tables report, in the suite's terms.
struct TGetParams
{
    QString GetFD, GetDescFD, GetSiglaFD, GetVrsFBClientRequired;
    QString GetODS, GetDescODS, GetSiglaODS, GetPageSize, GetDescPageSize;
};

// Where and as whom the utility connects. Default_User_Name and
// Default_Password are the server administrator's account: settings, never
// literals (see credenciaisAdministrador); the actions that need them refuse
// to run while the password is empty.
struct TParamsConfig
{
    QString Server_Port_Database;
    QString User_Name;
    QString Password;
    QString ClientLib;
    QString PageSize = QStringLiteral("8192");
    QString DefaultCharacter = QStringLiteral("WIN1252");
    QString Default_User_Name = QStringLiteral("SYSDBA");
    QString Default_Password;
};

// The server administrator's account from KORV.INI ([KORV]
// Usuario_Admin_Servidor, default SYSDBA, and Senha_Admin_Servidor, no
// default), overridden by KORV_ADMIN_USER and KORV_ADMIN_PASSWORD.
DbCredentials credenciaisAdministrador(const IniFile &korvIni);

// The version name and short code of a server version text (table of the
// known Firebird versions; unknown text gives the structure version).
void mapeiaVersaoServidor(TGetParams &p);
// The version name and short code of an on-disk structure "12.0".
void mapeiaVersaoODS(TGetParams &p);

// The utility object for the suite's Firebird server: a connection of its
// own, scripts run in one transaction, the backup, restore, validation and
// sweep services with their progress lines, the server and structure
// versions, the other attachments, and the server's user list.
class TFDScripts
{
public:
    TFDScripts();
    ~TFDScripts();
    TFDScripts(const TFDScripts &) = delete;
    TFDScripts &operator=(const TFDScripts &) = delete;

    TParamsConfig _paramsConfig;
    TGetParams _getParams;

    // Applies _paramsConfig (call after changing it).
    void setParamsConfig();
    bool testCnx(bool vMsgError);
    void closeCnx();
    FbConnection &conexao() { return m_conexao; }

    // Runs the script; false with the messages in pErrorScriptExec when a
    // statement fails (everything the script did is rolled back when
    // usaTransaction is set). A statement "COMMIT [WORK]" commits the work
    // so far and goes on in a new transaction.
    bool execScripts(const QString &_sqls, int _nroScript, bool usaTransaction, bool logLigado);
    bool execBackup(const QString &pathBackupFile, bool showUserNameMsgProgress, QStringList *vMemoLines);
    bool execRestore(const QString &pathBackupFile, bool showUserNameMsgProgress, QStringList *vMemoLines);
    bool execAnalyze(bool showUserNameMsgProgress, QStringList *vMemoLines);
    bool execSweep(bool showUserNameMsgProgress, QStringList *vMemoLines);

    QString getCaminhoFD();
    QString getVrsFD();
    QString getVrsDB();
    QString getListaProcessosConectados();
    // Whether the server's user list could be read (administrator account);
    // pUsuarioCadastrado then tells whether User_Name is in it. Never
    // changes the list.
    bool verifFD_addUsrDB();
    bool pUsuarioCadastrado() const { return m_usuarioCadastrado; }
    // Creates User_Name with Password on the server (administrator account).
    void addUsrDB();

    // One progress line of a service: added trimmed to the list (when there
    // is one and the line is not blank), with User_Name and
    // Default_User_Name shown as "*****" unless mostraUsuario.
    void progresso(const QString &mensagem, QStringList *linhas, bool mostraUsuario) const;

    const QString &pDatabase() const { return vDatabase; }
    const QString &pServer() const { return vServer; }
    const QString &pPort() const { return vPort; }
    int pNroScriptExec() const { return FNroScriptExec; }
    const QString &pScriptExec() const { return FScriptExec; }
    const QString &pErrorScriptExec() const { return FErrorScriptExec; }
    const QString &pErrorValidateExec() const { return FErrorValidateExec; }
    const QString &pErrorBackupExec() const { return FErrorBackupExec; }
    const QString &pErrorRestoreExec() const { return FErrorRestoreExec; }

    // The executable of the suite's script-execution tool (left out of the
    // attachment list with the main module's).
    static constexpr char16_t executavelScripts[] = u"KORVSCRIPT.EXE";

private:
    class Servico;
    std::unique_ptr<Servico> servico(bool administrador) const;
    QString credencial(bool administrador, bool senha) const;
    QStringList listaUsuarios();

    FbConnection m_conexao;
    EnderecoBanco m_endereco;
    QString vServer = QStringLiteral("localhost");
    QString vPort = QStringLiteral("3050");
    QString vDatabase;
    int FNroScriptExec = -1;
    QString FScriptExec;
    QString FErrorScriptExec, FErrorValidateExec, FErrorBackupExec, FErrorRestoreExec;
    bool m_usuarioCadastrado = false;
};
