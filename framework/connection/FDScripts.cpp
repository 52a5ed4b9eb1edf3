/*
 * Runs maintenance work on a Firebird database: scripts, backup, restore, validation, sweep,
 * version queries and user accounts. setParamsConfig turns the settings into an address and
 * connection parameters, and has to run again after the settings change. SQL work goes through
 * m_conexao, while server actions go through a short-lived Servico, which attaches to the service
 * manager, starts one action and reads its answer to the end. The free functions above the class
 * hold the parsing of addresses, scripts, versions and service answers, apart from any connection.
 */
#include "framework/connection/FDScripts.h"

#include "framework/connection/Configuracao.h"
#include "framework/firebird/FbClient.h"
#include "framework/firebird/FbError.h"
#include "framework/firebird/FbStatement.h"
#include "framework/firebird/FbTransaction.h"
#include "framework/connection/IniFile.h"
#include "framework/connection/LogDB.h"
#include "framework/connection/TFDQuery.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <optional>
#include <stdexcept>

using namespace Firebird;

// ---------------------------------------------------------------------------
// Addresses

namespace {

// Taken when an address names a server without a port.
const QString portaPadrao = QStringLiteral("3050");

// A separator must follow the colon, so a host of one letter, as in "a:base", is not taken for a
// drive.
bool caminhoWindows(const QString &s)
{
    return s.size() >= 3 && s[0].isLetter() && s[1] == u':' && (s[2] == u'\\' || s[2] == u'/');
}

// "host" or "host/port" or "host:port" (URL form) into the address. An
// IPv6 host is written in brackets ("[::1]:3050") and keeps them: the client
// library takes it so.
void servidorPorta(const QString &texto, QChar separador, EnderecoBanco &e)
{
    const QString t = texto.trimmed();
    // The colons inside the brackets belong to the host. In "[::1]:3050" the bracket closes at 4,
    // so the search starts at 5 and finds the colon before the port.
    const qsizetype fimHost = t.startsWith(u'[') ? t.indexOf(u']') + 1 : 0; // 0: no brackets
    const qsizetype sep = t.indexOf(separador, fimHost);
    e.servidor = (sep < 0 ? t : t.left(sep)).trimmed();
    const QString porta = sep < 0 ? QString() : t.mid(sep + 1).trimmed();
    e.porta = porta.isEmpty() ? portaPadrao : porta;
}

// A port is a number from 1 to 65535: anything else in its place would end up
// in the connection text, where the client library reads it otherwise.
void conferePorta(const EnderecoBanco &e, const QString &endereco)
{
    // The pattern refuses signs and blanks that toInt would accept, and the range then refuses
    // five-digit numbers such as 70000. The original address goes into the message, as the port
    // alone would not tell which setting is wrong.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,5}$"));
    const int n = e.porta.toInt();
    if (!digitos.match(e.porta).hasMatch() || n < 1 || n > 65535)
        throw std::invalid_argument(QStringLiteral("Porta \"%1\" inválida no endereço da base de dados \"%2\": a porta é um "
                                                   "número de 1 a 65535.")
                                        .arg(e.porta, endereco)
                                        .toStdString());
}

} // namespace

// Gives "srv/3050:C:\B.FDB" with a server and only the path or alias without one. The port is
// written out even when it is the default.
QString EnderecoBanco::conexao() const
{
    return temServidor() ? servidor + u'/' + porta + u':' + banco : banco;
}

QString EnderecoBanco::gerenciadorServicos() const
{
    return temServidor() ? servidor + u'/' + porta + QStringLiteral(":service_mgr") : QStringLiteral("service_mgr");
}

// Tries the forms from the most to the least specific: URL, local file, then host before a colon.
// "srv/3051:C:\B.FDB" gives server "srv", port "3051" and base "C:\B.FDB". An empty address gives
// an empty base with the default port.
EnderecoBanco separaEndereco(const QString &endereco)
{
    EnderecoBanco e;
    e.porta = portaPadrao;
    const QString s = endereco.trimmed();
    if (s.isEmpty())
        return e;
    static const QRegularExpression url(QStringLiteral("^inet[46]?://([^/]*)/(.*)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (const auto m = url.match(s); m.hasMatch()) {
        servidorPorta(m.captured(1), u':', e);
        conferePorta(e, endereco);
        e.banco = m.captured(2).trimmed();
        return e;
    }
    // A local file: a drive path, a path from the root, or a share.
    if (caminhoWindows(s) || s.startsWith(u'/') || s.startsWith(QStringLiteral("\\\\"))) {
        e.banco = s;
        return e;
    }
    // the ":" after the host (after the brackets of an IPv6 host)
    const qsizetype doisPontos = s.indexOf(u':', s.startsWith(u'[') ? std::max<qsizetype>(s.indexOf(u']'), 0) : 0);
    // Covers a text without a colon and one that begins with it, since neither has a host in
    // front.
    if (doisPontos <= 0) { // an alias or a relative file name
        e.banco = s;
        return e;
    }
    servidorPorta(s.left(doisPontos), u'/', e);
    conferePorta(e, endereco);
    // Cut at the first colon after the host, so the colon of a drive letter stays in the base.
    e.banco = s.mid(doisPontos + 1).trimmed();
    return e;
}

// ---------------------------------------------------------------------------
// Script statements

QStringList separaComandosScript(const QString &script)
{
    // Walks the text once, copying quoted texts and comments whole so that a terminator inside
    // them does not end a statement.
    QStringList comandos;
    QString terminador = QStringLiteral(";");
    QString atual;
    const int n = static_cast<int>(script.size());
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Closes the statement gathered so far. SET TERM is obeyed here and not passed on: "SET TERM ^
    // ;" is cut at ";", leaves "SET TERM ^" and makes "^" the terminator; a later "SET TERM ; ^"
    // restores ";".
    auto fecha = [&](const QString &texto) {
        const QString c = texto.trimmed();
        if (c.isEmpty())
            return;
        // Leading comments are removed only to recognise SET TERM; the statement itself is kept
        // with them.
        static const QRegularExpression comentariosIniciais(QStringLiteral("^(\\s|--[^\\n]*(\\n|$)|/\\*.*?\\*/)*"),
                                                            QRegularExpression::DotMatchesEverythingOption);
        if (const auto m = setTerm.match(QString(c).remove(comentariosIniciais)); m.hasMatch()) {
            terminador = m.captured(1);
            return;
        }
        comandos << c;
    };
    int i = 0;
    while (i < n) {
        const QChar c = script[i];
        if (c == u'\'' || c == u'"') { // quoted text or name: doubled quotes stay inside
            int j = i + 1;
            while (j < n) {
                // In 'a'';b' the doubled quote is skipped as a pair, so the text closes at the
                // last quote and the ";" stays inside. A quote that is never closed takes the rest
                // of the script.
                if (script[j] == c) {
                    if (j + 1 < n && script[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            atual += script.mid(i, j + 1 - i);
            i = j + 1;
            continue;
        }
        if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            // The line break is not taken here; the next round adds it, which keeps the comment
            // from swallowing the following line of the statement.
            int j = script.indexOf(u'\n', i);
            if (j < 0)
                j = n;
            atual += script.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
            int j = script.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            atual += script.mid(i, j - i);
            i = j;
            continue;
        }
        // Compared after quotes and comments have been ruled out, and as a whole text, because SET
        // TERM may choose a terminator of several characters.
        if (QStringView(script).mid(i).startsWith(terminador)) {
            fecha(atual);
            atual.clear();
            i += static_cast<int>(terminador.size());
            continue;
        }
        atual += c;
        ++i;
    }
    // The last statement may come without a terminator.
    fecha(atual);
    // A statement that is only comments is not run.
    static const QRegularExpression soComentario(QStringLiteral("^(\\s|--[^\\n]*(\\n|$)|/\\*.*?\\*/)*$"),
                                                 QRegularExpression::DotMatchesEverythingOption);
    QStringList r;
    for (const QString &c : std::as_const(comandos))
        if (!soComentario.match(c).hasMatch())
            r << c;
    return r;
}

// ---------------------------------------------------------------------------
// Versions

void mapeiaVersaoServidor(TGetParams &p)
{
    struct Linha { const char *nome, *sigla, *cliente; };
    static const Linha tabela[] = {
        {"FireBird 1.0", "FB10", ""}, {"FireBird 1.5", "FB15", ""}, {"FireBird 2.0", "FB20", ""},
        {"FireBird 2.1", "FB21", ""}, {"FireBird 2.5", "FB25", "2.5.9.27139"}, {"FireBird 3.0", "FB30", ""},
        {"FireBird 4.0", "FB40", ""}, {"FireBird 5.0", "FB50", "5.0.0.0"},
    };
    // Looks for the product name anywhere in the server's version text, without regard to case;
    // the first row found fills the three fields.
    const QString texto = p.GetFD.toUpper();
    for (const Linha &l : tabela) {
        const QString nome = QString::fromLatin1(l.nome);
        if (!texto.contains(nome.toUpper()))
            continue;
        p.GetDescFD = nome;
        p.GetSiglaFD = QString::fromLatin1(l.sigla);
        p.GetVrsFBClientRequired = QString::fromLatin1(l.cliente);
        if (p.GetSiglaFD == u"FB50") {
            const int i = p.GetFD.indexOf(QStringLiteral("5."));
            if (i >= 0) {
                const int fim = p.GetFD.indexOf(u' ', i);
                p.GetVrsFBClientRequired = fim < 0 ? p.GetFD.mid(i) : p.GetFD.mid(i, fim - i);
            }
        }
        return;
    }
    // An unknown server is described by GetODS as it stands at this moment, so the result depends
    // on whether getVrsDB has run before.
    p.GetDescFD = p.GetODS;
    p.GetSiglaFD = p.GetODS;
    p.GetVrsFBClientRequired.clear();
}

void mapeiaVersaoODS(TGetParams &p)
{
    static const char *const tabela[][3] = {
        {"10.0", "FireBird 1.0", "FB10"}, {"10.1", "FireBird 1.5", "FB15"}, {"11.0", "FireBird 2.0", "FB20"},
        {"11.1", "FireBird 2.1", "FB21"}, {"11.2", "FireBird 2.5", "FB25"}, {"12.0", "FireBird 3.0", "FB30"},
        {"13.0", "FireBird 4.0", "FB40"}, {"13.1", "FireBird 5.0", "FB50"},
    };
    for (const auto &l : tabela) {
        // An exact comparison, so GetODS must be "major.minor": "12.0" is found, "12" is not and
        // takes the general text below.
        if (p.GetODS == QString::fromLatin1(l[0])) {
            p.GetDescODS = QString::fromLatin1(l[1]);
            p.GetSiglaODS = QString::fromLatin1(l[2]);
            return;
        }
    }
    p.GetDescODS = QStringLiteral("FireBird OSD ") + p.GetODS;
    p.GetSiglaODS = p.GetODS;
}

DbCredentials credenciaisAdministrador(const IniFile &korvIni)
{
    const QString secao = QStringLiteral("KORV");
    DbCredentials c;
    // The value from the file is only the default of the lookup, so a variable that is set wins
    // even when empty. The user has a last default; the password has none.
    c.user = qEnvironmentVariable("KORV_ADMIN_USER",
                                  korvIni.value(secao, QStringLiteral("Usuario_Admin_Servidor"), QStringLiteral("SYSDBA")));
    c.password = qEnvironmentVariable("KORV_ADMIN_PASSWORD", korvIni.value(secao, QStringLiteral("Senha_Admin_Servidor")));
    return c;
}

// ---------------------------------------------------------------------------
// Services

std::optional<ItemServico> leItemServico(const unsigned char *resposta, std::size_t tamanho, unsigned char item)
{
    // An answer is one tag byte, two length bytes and the data. Another tag in front means that
    // the item was not returned, which is no error here.
    if (tamanho < 3 || resposta[0] != item)
        return std::nullopt;
    // The low byte comes first: bytes 16 and 1 give 16 + 256 = 272.
    const std::size_t n = resposta[1] | (resposta[2] << 8);
    // The three header bytes do not count as room for data; without this test the copy below would
    // read past the buffer.
    if (n > tamanho - 3)
        throw FbError(QStringLiteral("Resposta do servidor maior que o espaço reservado para ela (%1 de %2 bytes).")
                          .arg(n)
                          .arg(tamanho - 3));
    ItemServico r;
    r.dados = QByteArray(reinterpret_cast<const char *>(resposta + 3), static_cast<qsizetype>(n));
    // The byte after the data tells whether the server had more to send; it is read only when it
    // still lies inside the buffer.
    r.truncado = 3 + n < tamanho && resposta[3 + n] == isc_info_truncated;
    return r;
}

QStringList nomesDeUsuarios(const QByteArray &dados)
{
    QStringList nomes;
    qsizetype i = 0;
    // Each round takes one tagged entry. Texts are a tag, two length bytes and the content, so a
    // tag followed by 3, 0 and "ABC" moves i on by six.
    while (i < dados.size()) {
        const auto tag = static_cast<unsigned char>(dados[i++]);
        // These entries carry a four-byte number without a length, so they are stepped over by a
        // fixed size; reading a length here would put the rest of the list out of step.
        if (tag == isc_spb_sec_userid || tag == isc_spb_sec_groupid || tag == isc_spb_sec_admin) {
            i += 4;
            continue;
        }
        if (i + 2 > dados.size())
            break;
        const qsizetype tamanho = static_cast<unsigned char>(dados[i]) | (static_cast<unsigned char>(dados[i + 1]) << 8);
        i += 2;
        if (tamanho > dados.size() - i)
            throw FbError(QStringLiteral("Lista de usuários do servidor cortada."));
        // Other texts of the account, such as its real names, are stepped over by their length.
        if (tag == isc_spb_sec_username)
            nomes << QString::fromUtf8(dados.mid(i, tamanho));
        i += tamanho;
    }
    return nomes;
}

// One attachment to the service manager, detached with the object.
class TFDScripts::Servico
{
public:
    Servico(FbClient &fb, const QString &nome, const QString &usuario, const QString &senha)
        : m_fb(fb)
    {
        FbStatus st(fb);
        IXpbBuilder *spb = fb.util()->getXpbBuilder(&st, IXpbBuilder::SPB_ATTACH, nullptr, 0);
        st.check();
        // Set only after the check, once the builder exists, and run at the end of the block on
        // success and on error. The buffer passed to the attach call belongs to the builder, so it
        // must not be disposed earlier.
        const auto libera = qScopeGuard([spb] { spb->dispose(); });
        // An empty user or password is left out of the block instead of being sent as an empty
        // text.
        if (!usuario.isEmpty())
            spb->insertString(&st, isc_spb_user_name, usuario.toUtf8().constData());
        if (!senha.isEmpty())
            spb->insertString(&st, isc_spb_password, senha.toUtf8().constData());
        st.check();
        m_servico = fb.provider()->attachServiceManager(&st, nome.toUtf8().constData(), spb->getBufferLength(&st),
                                                        spb->getBuffer(&st));
        st.check();
    }
    ~Servico()
    {
        FbStatus st(m_fb);
        m_servico->detach(&st);
        // A successful detach also gives up the interface, so release() is due only after a failed
        // one. The destructor runs only for a finished constructor, hence m_servico is set.
        if (st.failed())
            m_servico->release();
    }
    Servico(const Servico &) = delete;
    Servico &operator=(const Servico &) = delete;

    // Starts an action described by the builder's callback.
    template<typename F> void inicia(unsigned char acao, F preenche)
    {
        FbStatus st(m_fb);
        IXpbBuilder *spb = m_fb.util()->getXpbBuilder(&st, IXpbBuilder::SPB_START, nullptr, 0);
        st.check();
        const auto libera = qScopeGuard([spb] { spb->dispose(); });
        // The action's tag has to come first; the parameters that preenche adds belong to it.
        spb->insertTag(&st, acao);
        preenche(spb, &st);
        st.check();
        // start() returns while the server is still working. The caller must then read the output,
        // through linhas or usuarios, to learn when the action ends and whether it failed.
        m_servico->start(&st, spb->getBufferLength(&st), spb->getBuffer(&st));
        st.check();
    }

    // Reads the running action's output lines to its end; each line goes to
    // the callback. Errors of the action are raised.
    template<typename F> void linhas(F recebe)
    {
        const unsigned char itens[] = {isc_info_svc_line};
        std::vector<unsigned char> buffer(32768);
        for (;;) {
            FbStatus st(m_fb);
            m_servico->query(&st, 0, nullptr, sizeof itens, itens, static_cast<unsigned>(buffer.size()), buffer.data());
            st.check();
            const auto item = leItemServico(buffer.data(), buffer.size(), isc_info_svc_line);
            // An empty line is the sign that the action has finished, so the loop blocks its
            // caller until then.
            if (!item || item->dados.isEmpty())
                return;
            recebe(QString::fromUtf8(item->dados));
        }
    }

    // One text item of the service manager (server version, folder).
    QString texto(unsigned char item)
    {
        const unsigned char itens[] = {item};
        unsigned char buffer[2048] = {};
        FbStatus st(m_fb);
        m_servico->query(&st, 0, nullptr, sizeof itens, itens, sizeof buffer, buffer);
        st.check();
        const auto lido = leItemServico(buffer, sizeof buffer, item);
        // Gives an empty text when the answer does not hold the item.
        return lido ? QString::fromUtf8(lido->dados) : QString();
    }

    // The user names of the running display-user action.
    QStringList usuarios()
    {
        const unsigned char itens[] = {isc_info_svc_get_users};
        std::vector<unsigned char> buffer(32000); // lengths are 16-bit
        // The pieces are joined before they are parsed, because an answer may break off in the
        // middle of a name.
        QByteArray dados;
        for (;;) {
            FbStatus st(m_fb);
            m_servico->query(&st, 0, nullptr, sizeof itens, itens, static_cast<unsigned>(buffer.size()), buffer.data());
            st.check();
            const auto item = leItemServico(buffer.data(), buffer.size(), isc_info_svc_get_users);
            if (!item || item->dados.isEmpty())
                break;
            dados.append(item->dados);
            // Only a truncated answer leaves something to ask for; one that fitted ends the loop
            // without another query.
            if (!item->truncado)
                break;
        }
        return nomesDeUsuarios(dados);
    }

private:
    // A reference and not a copy: the client library object has to outlive the attachment, as the
    // destructor still uses it.
    FbClient &m_fb;
    IService *m_servico = nullptr;
};

// ---------------------------------------------------------------------------
// The utility object

TFDScripts::TFDScripts()
{
    setParamsConfig();
}

TFDScripts::~TFDScripts() = default;

// Derives m_endereco, the v fields and the connection parameters from _paramsConfig. They are
// copies, so a changed setting has no effect on m_conexao until this runs again.
void TFDScripts::setParamsConfig()
{
    TParamsConfig &p = _paramsConfig;
    // A blank address keeps the one set before.
    if (!p.Server_Port_Database.trimmed().isEmpty()) {
        m_endereco = separaEndereco(p.Server_Port_Database);
        // An address without a server leaves vServer and vPort as they were; connections go by
        // m_endereco, where the server is then empty.
        if (m_endereco.temServidor()) {
            vServer = m_endereco.servidor;
            vPort = m_endereco.porta;
        }
        vDatabase = m_endereco.banco;
    }
    // The client library: the platform's one unless another library that
    // exists is named; a bare name is looked for in the program's folder.
    QString lib = p.ClientLib.trimmed();
    if (!lib.isEmpty() && !lib.contains(u'/'))
        lib = pastaPrograma() + lib;
    const QFileInfo arquivo(lib);
    // The bare name leaves the search for the library to the client loader. It is used for an
    // empty setting, for a file that does not exist, and for that very name in whatever folder.
    if (lib.isEmpty() || !arquivo.exists() || arquivo.fileName().toLower() == u"fbclient.dll")
        lib = QStringLiteral("fbclient.dll");
    // Written back because servico() reads the library from the settings, and both kinds of access
    // should use the same one.
    p.ClientLib = lib;
    // The old connection is closed before its parameters are replaced, so the next open uses the
    // new ones.
    closeCnx();
    FbConnectParams cp;
    cp.library = p.ClientLib;
    cp.database = m_endereco.conexao();
    cp.user = p.User_Name.trimmed();
    cp.password = p.Password.trimmed();
    m_conexao.setParams(cp);
}

// Always reconnects, so the answer is about the present settings and server. On success the
// connection stays open, and getVrsDB and getListaProcessosConectados rely on that.
bool TFDScripts::testCnx(bool vMsgError)
{
    try {
        m_conexao.close();
        m_conexao.open();
        return true;
    } catch (...) {
        m_conexao.close();
        // With true the caller gets the exception with its reason; with false only the answer.
        if (vMsgError)
            throw;
        return false;
    }
}

void TFDScripts::closeCnx()
{
    m_conexao.close();
}

QString TFDScripts::credencial(bool administrador, bool senha) const
{
    if (administrador)
        return senha ? _paramsConfig.Default_Password : _paramsConfig.Default_User_Name.trimmed();
    // Names are trimmed, passwords are returned as written.
    return senha ? _paramsConfig.Password : _paramsConfig.User_Name.trimmed();
}

std::unique_ptr<TFDScripts::Servico> TFDScripts::servico(bool administrador) const
{
    // Checked before the server is contacted, so the message names the two settings and not a
    // refused login.
    if (administrador && (_paramsConfig.Default_User_Name.trimmed().isEmpty() || _paramsConfig.Default_Password.isEmpty()))
        throw FbError(QStringLiteral("A conta do administrador do servidor não está configurada "
                                     "(Usuario_Admin_Servidor e Senha_Admin_Servidor do KORV.INI)."));
    // Each call makes a new attachment, which ends when the caller lets go of the pointer.
    return std::make_unique<Servico>(FbClient::get(_paramsConfig.ClientLib), m_endereco.gerenciadorServicos(),
                                     credencial(administrador, false), credencial(administrador, true));
}

void TFDScripts::progresso(const QString &mensagem, QStringList *linhas, bool mostraUsuario) const
{
    if (!linhas || mensagem.trimmed().isEmpty())
        return;
    QString m = mensagem;
    if (!mostraUsuario) {
        // Both account names are masked wherever they occur in the line and in any case, as the
        // server may write them in upper case.
        for (const QString &nome : {_paramsConfig.User_Name.trimmed(), _paramsConfig.Default_User_Name.trimmed()})
            if (!nome.isEmpty())
                m.replace(nome, QStringLiteral("*****"), Qt::CaseInsensitive);
    }
    *linhas << m.trimmed();
}

namespace {

bool comandoCommit(const QString &comando, const char *palavra)
{
    // Blanks and line breaks are reduced to one, so "commit  work" is recognised. "COMMIT RETAIN"
    // is not, and goes to the server as a statement.
    const QString c = comando.simplified().toUpper();
    const QString p = QString::fromLatin1(palavra);
    return c == p || c == p + QStringLiteral(" WORK");
}

// isql's own settings, which are not statements of the server.
bool comandoIsql(const QString &comando)
{
    // The list is closed: another SET statement, such as SET GENERATOR, is not matched and is run.
    static const QRegularExpression re(QStringLiteral("^SET\\s+(AUTODDL|NAMES|SQL\\s+DIALECT|ECHO|BAIL|HEADING|LIST|STATS|PLAN|COUNT|WARNINGS)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(comando.trimmed()).hasMatch();
}

std::optional<QString> contextoLog(FbConnection &c)
{
    const FbResult r = c.select(QStringLiteral("SELECT RDB$GET_CONTEXT('USER_SESSION', 'SESSION_LOG') FROM RDB$DATABASE"));
    // A variable that was never set is told apart from one holding an empty text, because
    // execScripts restores the two differently.
    if (r.rows.empty() || r.rows[0][0].isNull())
        return std::nullopt;
    return r.rows[0][0].toString();
}

} // namespace

namespace {

QString textoDoErro(std::exception_ptr erro)
{
    try {
        // Raising the stored exception again lets one set of handlers serve both failure blocks of
        // execScripts. FbError comes first so that its own message is used.
        std::rethrow_exception(erro);
    } catch (const FbError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido.");
    }
}

} // namespace

// Runs a script statement by statement and answers false instead of throwing, with the reasons in
// FErrorScriptExec. With usaTransaction the statements share a transaction that lasts until a
// COMMIT or ROLLBACK in the script, or its end; without it each statement is committed on its own.
// A failure therefore undoes only what has not been committed yet.
bool TFDScripts::execScripts(const QString &_sqls, int _nroScript, bool usaTransaction, bool logLigado)
{
    // A blank script is a success and leaves the record of the previous run untouched.
    if (_sqls.trimmed().isEmpty())
        return true;
    FNroScriptExec = _nroScript;
    FScriptExec = _sqls;
    FErrorScriptExec.clear();
    bool logMexido = false;
    std::optional<QString> logAnterior;
    // Declared outside the try block so that the failure path can still roll it back.
    std::optional<FbTransaction> tr;
    auto anota = [this](const QString &erro) { FErrorScriptExec += erro + u'\r'; };
    try {
        m_conexao.open();
        if (!logLigado) {
            // the script does not run with the log on when it was to be off
            logAnterior = contextoLog(m_conexao);
            // Set before the log is switched off, so a failure inside that call is also followed
            // by the restoration.
            logMexido = true;
            GetLogDB(&m_conexao)->logDesligado();
        }
        const QStringList comandos = separaComandosScript(_sqls);
        for (const QString &comando : comandos) {
            // Skipped because the server would reject them.
            if (comandoIsql(comando))
                continue;
            // Ends the shared transaction; the next statement opens a new one. When none is open,
            // as in the mode without usaTransaction, the command does nothing.
            if (comandoCommit(comando, "COMMIT")) {
                if (tr)
                    tr->commit();
                tr.reset();
                continue;
            }
            if (comandoCommit(comando, "ROLLBACK")) {
                if (tr)
                    tr->rollback();
                tr.reset();
                continue;
            }
            if (!usaTransaction) {
                // If the statement throws, this transaction was not committed, while those of
                // earlier statements stay.
                FbTransaction proprio(m_conexao);
                FbStatement(proprio, comando, FbStatement::Markers::AsWritten).execute();
                proprio.commit();
                continue;
            }
            if (!tr)
                tr.emplace(m_conexao);
            FbStatement(*tr, comando, FbStatement::Markers::AsWritten).execute();
        }
        // Commits what followed the last COMMIT of the script; there is nothing to do when the
        // script ended with one.
        if (tr)
            tr->commit();
        tr.reset();
        // The work is done: the session (and with it the switched-off log)
        // ends here.
        m_conexao.close();
        return true;
    } catch (...) {
        anota(textoDoErro(std::current_exception()));
    }
    // What follows the failure is reported with it, never instead of it.
    try {
        // Only a transaction still active can be rolled back; the failure may have come from its
        // own commit or rollback.
        if (tr && tr->isActive())
            tr->rollback();
    } catch (...) {
        anota(QStringLiteral("Falha ao desfazer o script: ") + textoDoErro(std::current_exception()));
    }
    // The transaction object is gone before the session is used again for the log.
    tr.reset();
    if (logMexido) {
        try {
            // Puts back the earlier value, or removes the variable with NULL when there was none,
            // so the session ends as it began.
            if (logAnterior)
                setContextoSessao(m_conexao, QStringLiteral("SESSION_LOG"), *logAnterior);
            else
                m_conexao.execute(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'SESSION_LOG', NULL) FROM RDB$DATABASE"));
        } catch (...) {
            // the session cannot keep the log switched off: it ends here
            anota(QStringLiteral("Falha ao religar o log; a conexão foi fechada: ") + textoDoErro(std::current_exception()));
            try {
                m_conexao.close();
            } catch (...) {
                anota(textoDoErro(std::current_exception()));
            }
        }
    }
    // Closes the text after the reasons: for script 12 the result is the error, a "\r" and "Erro
    // script 12".
    FErrorScriptExec += QStringLiteral("Erro script ") + QString::number(_nroScript);
    return false;
}

// Answers false only for a blank path, without contacting the server. A failure of the server is
// kept in FErrorBackupExec and thrown on, so callers need a handler as well as the result. The
// file is written by the server, so the path is one of the server's machine.
bool TFDScripts::execBackup(const QString &pathBackupFile, bool showUserNameMsgProgress, QStringList *vMemoLines)
{
    FErrorBackupExec.clear();
    if (pathBackupFile.trimmed().isEmpty())
        return false;
    try {
        auto s = servico(false);
        s->inicia(isc_action_svc_backup, [&](IXpbBuilder *spb, CheckStatusWrapper *st) {
            spb->insertString(st, isc_spb_dbname, vDatabase.toUtf8().constData());
            spb->insertString(st, isc_spb_bkp_file, pathBackupFile.trimmed().toUtf8().constData());
            // Asks the server for its progress lines.
            spb->insertTag(st, isc_spb_verbose);
        });
        // Besides passing on the progress, reading to the end waits for the backup; returning
        // earlier would report success for one still running.
        s->linhas([&](const QString &l) { progresso(l, vMemoLines, showUserNameMsgProgress); });
    } catch (const FbError &e) {
        FErrorBackupExec = e.message();
        throw;
    }
    return true;
}

bool TFDScripts::execRestore(const QString &pathBackupFile, bool showUserNameMsgProgress, QStringList *vMemoLines)
{
    FErrorRestoreExec.clear();
    if (pathBackupFile.trimmed().isEmpty())
        return false;
    bool ok = false;
    // The leading zero turns a blank setting into 0, which leaves the page size to the backup: ""
    // gives 0, "8192" gives 8192, and "abc" fails and clears ok.
    const int pagina = (QStringLiteral("0") + _paramsConfig.PageSize.trimmed()).toInt(&ok);
    try {
        auto s = servico(false);
        s->inicia(isc_action_svc_restore, [&](IXpbBuilder *spb, CheckStatusWrapper *st) {
            spb->insertString(st, isc_spb_bkp_file, pathBackupFile.trimmed().toUtf8().constData());
            spb->insertString(st, isc_spb_dbname, vDatabase.toUtf8().constData());
            // An existing database at this path is replaced by the one in the backup, and its
            // pages are filled without the usual reserve.
            spb->insertInt(st, isc_spb_options, isc_spb_res_replace | isc_spb_res_use_all_space);
            if (ok && pagina > 0)
                spb->insertInt(st, isc_spb_res_page_size, pagina);
            spb->insertTag(st, isc_spb_verbose);
        });
        s->linhas([&](const QString &l) { progresso(l, vMemoLines, showUserNameMsgProgress); });
    } catch (const FbError &e) {
        FErrorRestoreExec = e.message();
        throw;
    }
    return true;
}

// Returns true when the validation ran, not when the database is sound: what it found is in
// FErrorValidateExec, which stays empty when there is nothing to report.
bool TFDScripts::execAnalyze(bool showUserNameMsgProgress, QStringList *vMemoLines)
{
    FErrorValidateExec.clear();
    try {
        auto s = servico(false);
        s->inicia(isc_action_svc_repair, [&](IXpbBuilder *spb, CheckStatusWrapper *st) {
            spb->insertString(st, isc_spb_dbname, vDatabase.toUtf8().constData());
            spb->insertInt(st, isc_spb_options, isc_spb_rpr_validate_db | isc_spb_rpr_full);
        });
        // The validation reports what it found as lines: they are errors.
        s->linhas([&](const QString &l) {
            progresso(l, vMemoLines, showUserNameMsgProgress);
            // The "\r" goes between findings, so the text neither starts nor ends with one.
            if (!l.trimmed().isEmpty())
                FErrorValidateExec += (FErrorValidateExec.isEmpty() ? QString() : QStringLiteral("\r")) + l.trimmed();
        });
    } catch (const FbError &e) {
        // Appended and not assigned, so findings read before the failure are kept.
        FErrorValidateExec += (FErrorValidateExec.isEmpty() ? QString() : QStringLiteral("\r")) + e.message();
        throw;
    }
    return true;
}

bool TFDScripts::execSweep(bool showUserNameMsgProgress, QStringList *vMemoLines)
{
    // Shares its text with execAnalyze and so clears the findings of an earlier validation. Errors
    // are not stored here; they go straight to the caller.
    FErrorValidateExec.clear();
    auto s = servico(false);
    s->inicia(isc_action_svc_repair, [&](IXpbBuilder *spb, CheckStatusWrapper *st) {
        spb->insertString(st, isc_spb_dbname, vDatabase.toUtf8().constData());
        spb->insertInt(st, isc_spb_options, isc_spb_rpr_sweep_db);
    });
    s->linhas([&](const QString &l) { progresso(l, vMemoLines, showUserNameMsgProgress); });
    return true;
}

QString TFDScripts::getCaminhoFD()
{
    // Uses the administrator's account, so it throws when that is not configured. The temporary
    // service lives until the text has been read and is then detached.
    return servico(true)->texto(isc_info_svc_get_env);
}

QString TFDScripts::getVrsFD()
{
    _getParams.GetFD = servico(false)->texto(isc_info_svc_server_version);
    // Runs after GetFD is filled, since the description, short name and client version are derived
    // from it.
    mapeiaVersaoServidor(_getParams);
    return _getParams.GetFD;
}

QString TFDScripts::getVrsDB()
{
    TGetParams &p = _getParams;
    p.GetODS.clear();
    p.GetDescODS.clear();
    p.GetSiglaODS.clear();
    p.GetPageSize.clear();
    p.GetDescPageSize.clear();
    // Opens the connection used below, or throws; the fields cleared above are then left empty
    // instead of keeping an older database's values.
    testCnx(true);
    TFDQuery q(m_conexao);
    const char *const consultas[] = {
        "SELECT I.MON$ODS_MAJOR AS ODS_MAJOR, I.MON$ODS_MINOR AS ODS_MINOR, I.MON$PAGE_SIZE AS PAGE_SIZE FROM MON$DATABASE I",
        "SELECT * FROM MON$DATABASE"};
    // The first query that opens is used. The second asks for all columns, for servers where the
    // named ones are refused.
    for (const char *sql : consultas) {
        try {
            q.SQL = QString::fromLatin1(sql);
            q.Open();
            break;
        } catch (const FbError &) {
            q.Close();
        }
    }
    // Reached when neither query opened; fixed values are given instead of an error.
    if (!q.Active()) {
        // Servers before 2.1 have no monitoring tables.
        p.GetODS = QStringLiteral("10.1");
        p.GetDescODS = QStringLiteral("FireBird 1.5");
        p.GetSiglaODS = QStringLiteral("FB15");
        p.GetPageSize = QStringLiteral("4096");
        return p.GetDescODS;
    }
    ClientDataSet &d = q.dados();
    if (d.isEmpty())
        return p.GetDescODS;
    // The short names exist only as aliases of the first query; after the second one the columns
    // keep their own MON$ names.
    const QString major = d.fieldIndex(QStringLiteral("ODS_MAJOR")) >= 0 ? QStringLiteral("ODS_MAJOR") : QStringLiteral("MON$ODS_MAJOR");
    const QString minor = d.fieldIndex(QStringLiteral("ODS_MINOR")) >= 0 ? QStringLiteral("ODS_MINOR") : QStringLiteral("MON$ODS_MINOR");
    const QString pagina = d.fieldIndex(QStringLiteral("PAGE_SIZE")) >= 0 ? QStringLiteral("PAGE_SIZE") : QStringLiteral("MON$PAGE_SIZE");
    // Major 13 and minor 1 give "13.1", which mapeiaVersaoODS describes as FireBird 5.0.
    p.GetODS = d.asString(major) + u'.' + d.asString(minor);
    p.GetPageSize = d.asString(pagina);
    p.GetDescPageSize = QStringLiteral("Pag. ") + p.GetPageSize;
    mapeiaVersaoODS(p);
    return p.GetDescODS;
}

QString TFDScripts::getListaProcessosConectados()
{
    testCnx(true);
    // IP: the remote address up to and including its first "/".
    const QString ip = QStringLiteral(
        "TRIM(IIF(POSITION('/' IN COALESCE(A.MON$REMOTE_ADDRESS, '')) > 0, "
        "SUBSTRING(A.MON$REMOTE_ADDRESS FROM 1 FOR POSITION('/' IN A.MON$REMOTE_ADDRESS)), "
        "COALESCE(A.MON$REMOTE_ADDRESS, '')))");
    // Leaves out this connection and the system's. A connection from this same address is left out
    // only when its process is the main program or the script tool; other programs on this machine
    // still appear. DISTINCT joins repeated connections of one process, and the order is by
    // process and then address.
    const QString sql =
        QStringLiteral("SELECT FIRST 20 DISTINCT ") + ip + QStringLiteral(" AS IP, COALESCE(A.MON$REMOTE_PROCESS, '') AS PROCESSO "
        "FROM MON$ATTACHMENTS A "
        "WHERE A.MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND A.MON$SYSTEM_FLAG = 0 "
        "AND NOT (COALESCE(A.MON$REMOTE_ADDRESS, '') = (SELECT COALESCE(B.MON$REMOTE_ADDRESS, '') FROM MON$ATTACHMENTS B "
        "WHERE B.MON$ATTACHMENT_ID = CURRENT_CONNECTION) "
        "AND (UPPER(COALESCE(A.MON$REMOTE_PROCESS, '')) CONTAINING :PRINCIPAL OR UPPER(COALESCE(A.MON$REMOTE_PROCESS, '')) CONTAINING :SCRIPTS)) "
        "ORDER BY 2, 1");
    TFDQuery q(m_conexao);
    q.SQL = sql;
    q.Params = {{QStringLiteral("PRINCIPAL"), DbValue(QStringLiteral("KORV8.EXE"))},
                {QStringLiteral("SCRIPTS"), DbValue(QString::fromUtf16(executavelScripts))}};
    // The values of both markers must be set before this call.
    q.Open();
    ClientDataSet &d = q.dados();
    QStringList linhas;
    for (d.first(); !d.eof(); d.next())
        linhas << (d.asString(QStringLiteral("IP")) + u' ' + d.asString(QStringLiteral("PROCESSO"))).trimmed();
    QString lista = linhas.join(u'\r');
    // The query stops at 20 rows, so a full list is marked as possibly longer.
    if (linhas.size() == 20)
        lista += QStringLiteral("...");
    return lista;
}

QStringList TFDScripts::listaUsuarios()
{
    auto s = servico(true);
    // No parameters are added: naming no user asks for them all.
    s->inicia(isc_action_svc_display_user, [](IXpbBuilder *, CheckStatusWrapper *) {});
    return s->usuarios();
}

// The result tells only whether a list was obtained; whether the user is in it is left in
// m_usuarioCadastrado, so read that after a true answer.
bool TFDScripts::verifFD_addUsrDB()
{
    m_usuarioCadastrado = false;
    const QStringList usuarios = listaUsuarios();
    if (usuarios.isEmpty())
        return false;
    const QString procurado = _paramsConfig.User_Name.trimmed();
    // The configured name is trimmed and compared without regard to case, as the server may return
    // it in upper case.
    for (const QString &u : usuarios)
        if (u.trimmed().compare(procurado, Qt::CaseInsensitive) == 0)
            m_usuarioCadastrado = true;
    return true;
}

void TFDScripts::addUsrDB()
{
    auto s = servico(true);
    // Uses the administrator's account to create the ordinary user of the settings, with that
    // user's own password.
    s->inicia(isc_action_svc_add_user, [this](IXpbBuilder *spb, CheckStatusWrapper *st) {
        spb->insertString(st, isc_spb_sec_username, _paramsConfig.User_Name.trimmed().toUtf8().constData());
        spb->insertString(st, isc_spb_sec_password, _paramsConfig.Password.toUtf8().constData());
    });
    // The lines are not wanted, but reading them to the end waits for the action and raises its
    // errors; without it a refused user would pass unnoticed.
    s->linhas([](const QString &) {});
}
