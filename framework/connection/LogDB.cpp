/*
 * Tells the database which program, machine and user are behind a session, and sends log entries
 * to it, through the procedures SET_CONTEXTO and ADDLOG. MaquinaLog collects the facts, iniciaLog
 * sends them as named session values, and the other TLogDB methods return the object so that calls
 * can be chained. GetLogDB builds a new object at each call; its constructor opens a closed
 * connection and runs iniciaLog. On a connection that is already open the constructor sends
 * nothing, so the caller must run iniciaLog if the values are not set yet.
 */
#include "framework/connection/LogDB.h"

#include "framework/connection/Configuracao.h"
#include "framework/connection/FDScripts.h"
#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbStatement.h"
#include "framework/firebird/FbTransaction.h"
#include "framework/connection/Funcoes.h"
#include "framework/connection/IniFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSysInfo>
#include <netdb.h>
#include <arpa/inet.h>
#include <cstring>
#include <pwd.h>
#include <stdexcept>
#include <unistd.h>

// The enumerator's number is the index, so nomes must keep the order of TAcaoLogDB. A new action
// needs its name at the same position here.
QString nomeAcaoLogDB(TAcaoLogDB acao)
{
    static const char *const nomes[] = {"INCLUIU", "ALTEROU", "EXCLUIU", "EXECUTOU", "ENTROU", "SAIU", "SQL",
                                        "ERRO", "MSG", "BACKUP", "IMPLANTA", "REIMPL", "ACESSO", "TERMO",
                                        "AUTORIZA", "LAYOUT", "INCORPDE", "DESINCDE", "DESINCLE", "TABDEF"};
    return QString::fromLatin1(nomes[static_cast<int>(acao)]);
}

namespace MaquinaLog {

QString caminhoPrograma()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    // applicationFilePath needs an application object. Without one, the Linux link to the running
    // executable is followed to its real path.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString nomePrograma()
{
    return QFileInfo(caminhoPrograma()).fileName();
}

QString versaoPrograma()
{
    return VersaoExe();
}

QString nomeComputador()
{
    // Only this displayed name is cut to 16 characters; enderecoIP looks up the full one.
    return QSysInfo::machineHostName().left(16);
}

// Resolves the machine's own host name, IPv4 only, and keeps the last address listed. A failed
// lookup gives an empty string, which computadorComIP allows for.
QString enderecoIP()
{
    const QByteArray host = QSysInfo::machineHostName().toLocal8Bit();
    addrinfo dica{};
    dica.ai_family = AF_INET;
    // Fixing the socket type keeps the same address from being listed once per type.
    dica.ai_socktype = SOCK_STREAM;
    addrinfo *lista = nullptr;
    if (getaddrinfo(host.constData(), nullptr, &dica, &lista) != 0 || !lista)
        return {};
    QString ultimo;
    for (addrinfo *a = lista; a; a = a->ai_next) {
        char texto[INET_ADDRSTRLEN] = {};
        sockaddr_in endereco{};
        // The AF_INET hint means each entry holds a sockaddr_in; copying it avoids reading it
        // through a cast pointer.
        std::memcpy(&endereco, a->ai_addr, sizeof endereco);
        if (inet_ntop(AF_INET, &endereco.sin_addr, texto, sizeof texto))
            ultimo = QString::fromLatin1(texto);
    }
    freeaddrinfo(lista);
    return ultimo;
}

QString usuarioSO()
{
    QString nome;
    // getpwuid returns storage that a later call may overwrite, so the name is copied at once. The
    // effective user is taken, with USER as the fallback.
    if (const passwd *pw = getpwuid(geteuid()); pw && pw->pw_name)
        nome = QString::fromLocal8Bit(pw->pw_name);
    if (nome.isEmpty())
        nome = qEnvironmentVariable("USER");
    // A long name is replaced, not cut: 19 characters pass, 20 give "Unknown".
    if (nome.isEmpty() || nome.size() > 19)
        return QStringLiteral("Unknown");
    return nome;
}

// Gives the name followed by the address in parentheses, or whichever of the two is known, or an
// empty string when neither is.
QString computadorComIP()
{
    const QString nome = nomeComputador();
    const QString ip = enderecoIP();
    if (nome.isEmpty())
        return ip;
    if (ip.isEmpty())
        return nome;
    return nome + QStringLiteral(" (") + ip + u')';
}

QString sessaoWeb(const QString &caminho)
{
    // The extension is matched in upper case and anywhere in the file name. The escaped literal
    // below stands for two backslashes in a row, as at the start of a Windows network path.
    const bool biblioteca = QFileInfo(caminho).fileName().toUpper().contains(QStringLiteral(".DLL"));
    return biblioteca || caminho.contains(QStringLiteral("\\\\")) ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace MaquinaLog

void setContextoSessao(FbConnection &conexao, const QString &nome, const QString &valor)
{
    // The placeholders are bound by position, so the name must come before the value. Only the
    // value is trimmed.
    conexao.execute(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO(?, ?)"), std::vector<DbValue>{DbValue(nome), DbValue(valor.trimmed())});
}

namespace {

class TLogDB final : public ILogDB
{
public:
    explicit TLogDB(FbConnection &conexao)
        : m_conexao(conexao)
    {
        // The connection must be open before iniciaLog, which executes procedures on it.
        if (!m_conexao.isOpen()) {
            m_conexao.open();
            iniciaLog();
        }
    }

    ILogDB &iniciaLog() override
    {
        const QString caminho = MaquinaLog::caminhoPrograma();
        // With no readable file or no Tipo key, the connection type sent below is "TERMINAL".
        const IniFile ini(arquivoKorvIni());
        const QString valores[][2] = {
            {QStringLiteral("SESSION_WEB"), MaquinaLog::sessaoWeb(caminho)},
            {QStringLiteral("SESSION_PROCESSO_CAM"), caminho},
            {QStringLiteral("SESSION_PROCESSO_NOME"), QFileInfo(caminho).fileName()},
            {QStringLiteral("SESSION_PROCESSO_VRS"), MaquinaLog::versaoPrograma()},
            {QStringLiteral("SESSION_COMPUTADOR"), MaquinaLog::computadorComIP()},
            {QStringLiteral("SESSION_TIPOCNX"), ini.value(QStringLiteral("KORV"), QStringLiteral("Tipo"), QStringLiteral("TERMINAL"))},
            {QStringLiteral("SESSION_USER_SO"), MaquinaLog::usuarioSO()},
        };
        for (const auto &v : valores)
            setContextoSessao(m_conexao, v[0], v[1]);
        // If reading the server version throws, the values above have already been sent.
        setContextoSessao(m_conexao, QStringLiteral("SESSION_CONECTADO_FB"), versaoServidor());
        return *this;
    }

    // These two only set a session value. adiciona does not consult it, so addTextoLog still calls
    // ADDLOG after logDesligado.
    ILogDB &logLigado() override { return contexto("SESSION_LOG", QStringLiteral("S")); }
    ILogDB &logDesligado() override { return contexto("SESSION_LOG", QStringLiteral("N")); }
    ILogDB &logNomeUsuarioKORV(const QString &nome) override { return contexto("SESSION_USER", nome); }
    ILogDB &logCpfUsuarioKORV(const QString &cpf) override { return contexto("SESSION_CPF", cpf); }

    ILogDB &addTabelaIgnoraLog(const QString &tabela) override
    {
        // The whole list is sent each time: adding A and then B sends "A" and then "A;B". The list
        // belongs to this object, so another TLogDB on the same connection starts from an empty
        // one.
        const QString lista = m_exceptTables.trimmed();
        m_exceptTables = lista.isEmpty() ? tabela.trimmed() : lista + u';' + tabela.trimmed();
        return contexto("SESSION_EXCEPT_TABLES", m_exceptTables);
    }

    ILogDB &addTextoLog(const QString &texto, int db) override
    {
        return adiciona(texto, QStringLiteral("MSG"), DbValue(), db);
    }
    ILogDB &addTextoLog(const QString &texto, TAcaoLogDB acao, int db) override
    {
        return adiciona(texto, nomeAcaoLogDB(acao), DbValue(), db);
    }
    ILogDB &addTextoLog(const QString &texto, TAcaoLogDB acao, const QString &tabela, int db) override
    {
        // A blank table name is sent as the same empty DbValue that the overloads without a table
        // use.
        const QString t = tabela.trimmed().toUpper();
        return adiciona(texto, nomeAcaoLogDB(acao), t.isEmpty() ? DbValue() : DbValue(t), db);
    }

private:
    ILogDB &contexto(const char *nome, const QString &valor)
    {
        setContextoSessao(m_conexao, QString::fromLatin1(nome), valor);
        return *this;
    }

    ILogDB &adiciona(const QString &texto, const QString &acao, const DbValue &tabela, int db)
    {
        // All addTextoLog overloads end here, so blank text never reaches the database, whatever
        // the action.
        if (texto.trimmed().isEmpty())
            return *this;
        m_conexao.execute(QStringLiteral("EXECUTE PROCEDURE ADDLOG(:TEXTOLOG, :ACAO, :TABELA, :DB)"),
                          FbParams{{QStringLiteral("TEXTOLOG"), DbValue(texto.trimmed())},
                                   {QStringLiteral("ACAO"), DbValue(acao)},
                                   {QStringLiteral("TABELA"), tabela},
                                   {QStringLiteral("DB"), DbValue(db)}});
        return *this;
    }

    // The server version through the utility object, on the connection's
    // own address and account.
    QString versaoServidor()
    {
        // The settings are filled in first, then setParamsConfig is called, and getVrsFD comes
        // last; a new setting belongs before setParamsConfig.
        const FbConnectParams &p = m_conexao.params();
        TFDScripts scripts;
        scripts._paramsConfig.Server_Port_Database = p.database;
        scripts._paramsConfig.User_Name = p.user;
        scripts._paramsConfig.Password = p.password;
        scripts._paramsConfig.ClientLib = p.library;
        scripts.setParamsConfig();
        return scripts.getVrsFD();
    }

    // Held by reference and not owned, so the connection must outlive every pointer GetLogDB
    // returned for it.
    FbConnection &m_conexao;
    QString m_exceptTables;
};

} // namespace

std::shared_ptr<ILogDB> GetLogDB(FbConnection *conexao)
{
    if (!conexao)
        throw std::invalid_argument("Obrigado informar a conexão!!!");
    // The constructor may open the connection and send the session values, so errors from either
    // surface at this call.
    return std::make_shared<TLogDB>(*conexao);
}
