#pragma once

#include <QString>
#include <memory>

class FbConnection;

// The audit actions the database's log knows, written as their names.
enum class TAcaoLogDB {
    INCLUIU, ALTEROU, EXCLUIU, EXECUTOU, ENTROU, SAIU, SQL, ERRO, MSG, BACKUP,
    IMPLANTA, REIMPL, ACESSO, TERMO, AUTORIZA, LAYOUT, INCORPDE, DESINCDE, DESINCLE, TABDEF
};
QString nomeAcaoLogDB(TAcaoLogDB acao);

// The facts of this machine and program that the audit log records.
namespace MaquinaLog {
QString caminhoPrograma();      // the program's full path
QString nomePrograma();         // its file name
QString versaoPrograma();       // major.minor.release.build
QString nomeComputador();       // the host name, at most 16 characters
QString enderecoIP();           // the host name's last IPv4 address, or empty
QString usuarioSO();            // the login name, "Unknown" when unreadable or longer than 19
QString computadorComIP();      // "name (address)", or whichever of the two is known
// "S" when the program runs as a library or from a network share (a path
// with two backslashes in a row), else "N".
QString sessaoWeb(const QString &caminhoPrograma);
} // namespace MaquinaLog

// The session side of the database's own audit log: the session context
// variables that its triggers read (through SET_CONTEXTO) and free texts
// (through ADDLOG). Every call returns the object so that calls chain.
// Database errors reach the caller.
class ILogDB
{
public:
    virtual ~ILogDB() = default;
    // Program, computer, connection kind, system user and server version.
    virtual ILogDB &iniciaLog() = 0;
    virtual ILogDB &logLigado() = 0;
    virtual ILogDB &logDesligado() = 0;
    virtual ILogDB &logNomeUsuarioKORV(const QString &ANomeUsuarioKORV) = 0;
    virtual ILogDB &logCpfUsuarioKORV(const QString &ACpfUsuarioKORV) = 0;
    virtual ILogDB &addTabelaIgnoraLog(const QString &ATabelaIgnoraLog) = 0;
    virtual ILogDB &addTextoLog(const QString &ATexto, int ADB) = 0;
    virtual ILogDB &addTextoLog(const QString &ATexto, TAcaoLogDB AAcao, int ADB) = 0;
    virtual ILogDB &addTextoLog(const QString &ATexto, TAcaoLogDB AAcao, const QString &ATabela, int ADB) = 0;
};

// A new session object on the connection. A closed connection is opened and
// gets iniciaLog; an open one is taken as it is. Throws std::invalid_argument
// "Obrigado informar a conexão!!!" without a connection.
std::shared_ptr<ILogDB> GetLogDB(FbConnection *conexao);

// The statement that writes one session context variable; the name and the
// trimmed value go as bound parameters.
void setContextoSessao(FbConnection &conexao, const QString &nome, const QString &valor);
