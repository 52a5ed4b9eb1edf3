/*
 * Obtains the user's session from the suite's main module over local sockets. MODULO_LIBERADO
 * sends a framed request carrying this process's handle and waits for the reply on the same
 * connection, while escuta also accepts replies sent to the window's own socket. Both paths cut
 * frames with tiraQuadro and end in WMCopyData, which decodes the record, compares its echo with
 * the request and fills the Sessao fields. Records have a fixed layout of encrypted short strings,
 * so the reading and writing functions must agree on offsets and order.
 */
#include "shell/uZRWModulo.h"

#include "framework/connection/BaseDados.h"
#include "framework/connection/Configuracao.h"
#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbStatement.h"
#include "framework/connection/IniFile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QPointer>
#include <QStandardPaths>
#include <QtEndian>

TfrmZRWModulo *frmZRWModulo = nullptr;

ConfiguracaoSessao configuracaoSessaoPadrao()
{
    ConfiguracaoSessao c;
    // QStringLiteral takes only a literal, so the build must define each of these macros as a
    // quoted string.
    c.chave = QStringLiteral(OBRELO_SESSAO_CHAVE);
    c.textoVerificacao = QStringLiteral(OBRELO_SESSAO_TEXTO_VERIFICACAO);
    c.classePrincipal = QStringLiteral(OBRELO_SESSAO_CLASSE_PRINCIPAL);
    c.valorOutroSistema = QStringLiteral(OBRELO_SESSAO_VALOR_OUTRO_SISTEMA);
    c.classeOutroSistema = QStringLiteral(OBRELO_SESSAO_CLASSE_OUTRO_SISTEMA);
    c.valorDesenvolvedor = QStringLiteral(OBRELO_SESSAO_VALOR_DESENVOLVEDOR);
    c.tabelaModulos = QStringLiteral(OBRELO_SESSAO_TABELA_MODULOS);
    c.nomePrograma = QStringLiteral(OBRELO_SESSAO_NOME_PROGRAMA);
    return c;
}

// The table holds entries such as "A.EXE=5;A.EXE@X=7". For file a.exe, second argument X gives
// "7", argument Y falls back to "5", and a file not listed gives "0". File names ignore letter
// case; the argument after @ does not.
QString numeroModulo(const QString &tabela, const QString &nomeArquivo, const QString &segundoArgumento)
{
    const QString nome = nomeArquivo.toUpper();
    QString geral;
    bool achouGeral = false;
    for (const QString &linha : tabela.split(u';', Qt::SkipEmptyParts)) {
        // The last equals sign splits the entry, so the key itself may contain one. Entries
        // without any are skipped.
        const qsizetype igual = linha.lastIndexOf(u'=');
        if (igual < 0)
            continue;
        const QString chave = linha.left(igual).trimmed();
        const QString numero = linha.mid(igual + 1).trimmed();
        const qsizetype arroba = chave.indexOf(u'@');
        if (arroba >= 0) {
            if (chave.left(arroba).toUpper() == nome && chave.mid(arroba + 1) == segundoArgumento)
                return numero;
        } else if (!achouGeral && chave.toUpper() == nome) {
            // A general entry is only remembered, because a later entry with the matching argument
            // still takes precedence. The first general entry wins, and the separate flag lets its
            // number be empty without turning into "0".
            geral = numero;
            achouGeral = true;
        }
    }
    return achouGeral ? geral : QStringLiteral("0");
}

namespace RegistroSessao {
namespace {

struct Campo
{
    // capacidade counts the encrypted characters stored after the length byte; largura limits the
    // text after decryption.
    int offset, capacidade, largura;
};
// Each field takes one length byte plus its capacity, so the next offset follows from the last: 0
// + 1 + 120 = 121, then 121 + 1 + 100 = 222. The last field ends at 890 + 1 + 11 = 902 bytes. The
// eighth field stores up to 111 characters but keeps 10 once decoded.
constexpr std::array<Campo, 10> camposResposta{{
    {0, 120, 120}, {121, 100, 100}, {222, 120, 120}, {343, 100, 100}, {444, 100, 100},
    {545, 100, 100}, {646, 100, 100}, {747, 111, 10}, {859, 30, 30}, {890, 11, 11},
}};
constexpr int capacidadePedido = 100;

// Writes a short string of at most `capacidade` characters at `offset`.
void escreveCurta(QByteArray &registro, int offset, int capacidade, const QString &hex)
{
    // Text beyond the capacity is cut so that it cannot run into the next field. Bytes after a
    // shorter text keep the zeros the caller filled in.
    const QByteArray bytes = hex.left(capacidade).toLatin1();
    registro[offset] = static_cast<char>(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        registro[offset + 1 + static_cast<int>(i)] = bytes.at(i);
}

// The text of the short string at `offset`, its length byte clamped to the
// field's size; the caller has checked that the record holds the field.
QString leCurta(const QByteArray &registro, int offset, int capacidade)
{
    // The byte is read as unsigned, since a length above 127 could otherwise turn negative. A
    // length byte of 200 in a field of 100 reads 100 characters.
    const int tamanho = std::min(static_cast<int>(static_cast<unsigned char>(registro.at(offset))), capacidade);
    return QString::fromLatin1(registro.constData() + offset + 1, tamanho);
}

} // namespace

QByteArray montaPedido(const TEvCriptografa &cripto, const QString &handle, const QString &textoVerificacao,
                       const QString &numeroModulo)
{
    // Three fields of 1 + 100 bytes start at 0, 101 and 202, which lePedido finds again as i *
    // 101. The second joins the check text and the handle, the value ecoEsperado later looks for
    // in the reply.
    QByteArray r(tamanhoPedido, '\0');
    escreveCurta(r, 0, capacidadePedido, cripto.TextToCriptoHex(handle));
    escreveCurta(r, 101, capacidadePedido, cripto.TextToCriptoHex(textoVerificacao + handle));
    escreveCurta(r, 202, capacidadePedido, cripto.TextToCriptoHex(numeroModulo));
    return r;
}

std::optional<std::array<QString, 3>> lePedido(const TEvCriptografa &cripto, const QByteArray &registro)
{
    // Only a short record is refused by size; extra bytes at the end are ignored. One field that
    // does not decrypt rejects the whole request.
    if (registro.size() < tamanhoPedido)
        return std::nullopt;
    std::array<QString, 3> campos;
    for (int i = 0; i < 3; ++i) {
        auto texto = cripto.tentaCriptoHexToText(leCurta(registro, i * 101, capacidadePedido));
        if (!texto)
            return std::nullopt;
        campos[static_cast<size_t>(i)] = *texto;
    }
    return campos;
}

std::optional<Resposta> leResposta(const TEvCriptografa &cripto, const QByteArray &registro)
{
    if (registro.size() < tamanhoResposta)
        return std::nullopt;
    std::array<QString, 10> t;
    for (size_t i = 0; i < camposResposta.size(); ++i) {
        const Campo &c = camposResposta[i];
        auto texto = cripto.tentaCriptoHexToText(leCurta(registro, c.offset, c.capacidade));
        if (!texto)
            return std::nullopt;
        t[i] = texto->left(c.largura);
    }
    // The members are filled by position, so this order, camposResposta and the list in
    // montaResposta have to change together.
    return Resposta{t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9]};
}

QByteArray montaResposta(const TEvCriptografa &cripto, const Resposta &resposta)
{
    const std::array<const QString *, 10> t{&resposta.usuario, &resposta.texto2, &resposta.texto3,
                                            &resposta.texto4,  &resposta.codigo, &resposta.texto6,
                                            &resposta.eco,     &resposta.logado, &resposta.permissao,
                                            &resposta.base};
    QByteArray r(tamanhoResposta, '\0');
    for (size_t i = 0; i < camposResposta.size(); ++i)
        escreveCurta(r, camposResposta[i].offset, camposResposta[i].capacidade, cripto.TextToCriptoHex(*t[i]));
    return r;
}

QByteArray quadro(const QByteArray &registro)
{
    QByteArray q(8, '\0');
    // The header is two little-endian 32-bit numbers: an identifier, 0, and the record's length. A
    // record of 303 bytes becomes a frame of 311, with the length stored as 2F 01 00 00.
    qToLittleEndian<quint32>(0, q.data());
    qToLittleEndian<quint32>(static_cast<quint32>(registro.size()), q.data() + 4);
    return q + registro;
}

} // namespace RegistroSessao

namespace {

// A frame larger than this is not a session record: the connection is dropped.
constexpr quint32 maiorRegistro = 64 * 1024;

// Takes one whole frame off the front of the buffer. Nothing while the frame
// is incomplete; `invalido` when the buffer cannot hold a session frame.
std::optional<QByteArray> tiraQuadro(QByteArray &buffer, bool &invalido)
{
    invalido = false;
    if (buffer.size() < 8)
        return std::nullopt;
    const quint32 id = qFromLittleEndian<quint32>(buffer.constData());
    const quint32 tamanho = qFromLittleEndian<quint32>(buffer.constData() + 4);
    // The header is judged before the body has arrived, so an oversized length is dropped at once
    // instead of filling the buffer. The limit also keeps the sum 8 + tamanho below from
    // overflowing.
    if (id != 0 || tamanho > maiorRegistro) {
        invalido = true;
        return std::nullopt;
    }
    if (static_cast<quint64>(buffer.size()) < 8u + tamanho)
        return std::nullopt;
    QByteArray registro = buffer.mid(8, static_cast<qsizetype>(tamanho));
    // Bytes after the frame stay for the next call: with 400 bytes buffered and a length of 303,
    // 311 are removed and 89 remain.
    buffer.remove(0, 8 + static_cast<qsizetype>(tamanho));
    return registro;
}

QString pastaRuntime()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

} // namespace

// Members are initialised in declaration order, so CripAutentica has to be declared ahead of
// m_cfg; otherwise it would read its key from a configuration already moved away. An empty
// argument list means the process's own, program name included, which makes index 1 the first real
// argument. The handle is the process number as text.
TfrmZRWModulo::TfrmZRWModulo(ConfiguracaoSessao configuracao, QStringList argumentos, QWidget *parent)
    : QWidget(parent), CripAutentica(configuracao.chave), m_cfg(std::move(configuracao)),
      m_args(argumentos.isEmpty() ? QCoreApplication::arguments() : std::move(argumentos)),
      m_handle(QString::number(QCoreApplication::applicationPid())), m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("frmZRWModulo"));
    setWindowTitle(QStringLiteral("frmZRWModulo"));
    m_label->setText(QStringLiteral("Verificando Usuário"));
    CripAutentica.setText(m_cfg.textoVerificacao);
    aviso = [this](const QString &texto) { QMessageBox::warning(this, QStringLiteral("Atenção"), texto); };
    // dm is looked up at the time of the call, not here, and without it the result is an empty
    // base.
    baseDesenvolvedor = [] { return dm ? baseDesenvolvimento(dm->Conexao, arquivoKorvIni()) : QString(); };
}

TfrmZRWModulo::~TfrmZRWModulo() = default;

QString TfrmZRWModulo::argumento(int i) const
{
    return i < m_args.size() ? m_args.at(i) : QString();
}

bool TfrmZRWModulo::modoDesenvolvedor() const
{
#ifdef OBRELO_MODO_DESENVOLVEDOR
    // A missing argument reads as empty text, so an empty configured value must be ruled out first
    // or it would match a start without arguments.
    return !m_cfg.valorDesenvolvedor.isEmpty() && argumento(2) == m_cfg.valorDesenvolvedor;
#else
    // The developer's back door does not exist in a release build.
    return false;
#endif
}

// The request's second field is always the check text and this window's
// handle, so a reply is checked against it even before any request was sent:
// an empty or foreign echo never matches.
QString TfrmZRWModulo::ecoEsperado() const
{
    return m_cfg.textoVerificacao + m_handle;
}

QString TfrmZRWModulo::enderecoModulo() const
{
    // The process number keeps the sockets of several running copies apart: process 4321 listens
    // on obrelo-4321.
    return QDir(m_pasta.isEmpty() ? pastaRuntime() : m_pasta).filePath(QStringLiteral("obrelo-") + m_handle);
}

bool TfrmZRWModulo::escuta(const QString &pastaSockets)
{
    // The folder must be stored before the address is built from it. MODULO_LIBERADO also looks
    // for the main module's socket there.
    m_pasta = pastaSockets;
    delete m_servidor;
    m_servidor = new QLocalServer(this);
    m_servidor->setSocketOptions(QLocalServer::UserAccessOption);
    const QString endereco = enderecoModulo();
    // A process that crashed may have left a socket file under the same number, and listen would
    // fail on it.
    QLocalServer::removeServer(endereco);
    if (!m_servidor->listen(endereco))
        return false;
    QObject::connect(m_servidor, &QLocalServer::newConnection, this, [this] { aceitaConexao(); });
    return true;
}

void TfrmZRWModulo::aceitaConexao()
{
    // One signal can stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket *s = m_servidor->nextPendingConnection()) {
        // Each connection has its own buffer, kept alive by the lambda, because a frame can arrive
        // in pieces over several reads. One read can also bring several frames, hence the inner
        // loop.
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        QObject::connect(s, &QLocalSocket::readyRead, this, [this, s, buffer] {
            *buffer += s->readAll();
            bool invalido = false;
            while (auto registro = tiraQuadro(*buffer, invalido))
                WMCopyData(*registro);
            if (invalido)
                s->abort();
        });
    }
}

void TfrmZRWModulo::WMCopyData(const QByteArray &registro)
{
    // Set for a refused record too: it says that something answered, not that the answer was
    // accepted.
    SessaoRespondeu = true;
    const auto resposta = RegistroSessao::leResposta(CripAutentica, registro);
    if (modoDesenvolvedor())
        return;
    // A short or malformed record, or one that does not answer this window's
    // request, is refused and none of its fields is kept.
    if (!resposta || resposta->eco != ecoEsperado()) {
        SessaoLiberado = false;
        aviso(QString::fromUtf16(msgSoModuloPrincipal));
        return;
    }
    // Only the flag "T" counts as logged in.
    SessaoLogado = resposta->logado == u"T";
    SessaoLiberado = SessaoLogado;
    if (!SessaoLogado)
        aviso(QString::fromUtf16(msgEntreUsuarioSenha));
    SessaoUsuario = resposta->usuario;
    SessaoTexto2 = resposta->texto2;
    SessaoTexto3 = resposta->texto3;
    SessaoTexto4 = resposta->texto4;
    // The fields are stored even when the user is not logged in; SessaoLiberado is what blocks the
    // module then.
    SessaoCodigo = resposta->codigo.left(3);
    SessaoTexto6 = resposta->texto6;
    SessaoBase = resposta->base;
    SessaoPermissao = resposta->permissao == u"T";
}

bool TfrmZRWModulo::MODULO_LIBERADO()
{
    try {
        SessaoRespondeu = false;
        // Permission has to be granted anew in this call. Without an accepted reply it stays
        // false, and the test near the end returns false even if SessaoLiberado is still true from
        // an earlier call.
        SessaoPermissao = false;
        if (!modoDesenvolvedor()) {
            // Argument 1 chooses whose socket to call. An empty configured value is ruled out,
            // since it would match a missing argument.
            const bool outroSistema = !m_cfg.valorOutroSistema.isEmpty() && argumento(1) == m_cfg.valorOutroSistema;
            const QString classe = outroSistema ? m_cfg.classeOutroSistema : m_cfg.classePrincipal;
            QLocalSocket socket;
            socket.connectToServer(QDir(m_pasta.isEmpty() ? pastaRuntime() : m_pasta).filePath(classe));
            // With an empty name the path would be the folder itself, so that case is refused
            // without waiting. Otherwise the connection gets two seconds.
            if (classe.isEmpty() || !socket.waitForConnected(2000)) {
                SessaoLiberado = false;
                aviso(QString::fromUtf16(msgSoModuloPrincipal));
                SessaoRespondeu = true;
            } else {
                const QString nome = m_cfg.nomePrograma.isEmpty()
                                         ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                                         : m_cfg.nomePrograma;
                const QString modulo = numeroModulo(m_cfg.tabelaModulos, nome, argumento(2));
                socket.write(RegistroSessao::quadro(
                    RegistroSessao::montaPedido(CripAutentica, m_handle, m_cfg.textoVerificacao, modulo)));
                socket.waitForBytesWritten(2000);
                // The main module answers on the same connection.
                QByteArray buffer;
                // One deadline covers the whole reply, so data trickling in does not extend the
                // wait.
                const QDeadlineTimer prazo(esperaRespostaMs);
                bool invalido = false;
                while (!prazo.hasExpired()) {
                    if (auto registro = tiraQuadro(buffer, invalido)) {
                        WMCopyData(*registro);
                        break;
                    }
                    // Bytes already received are read without waiting, because no further signal
                    // may come for them. A timeout or a closed connection ends the loop without a
                    // reply.
                    if (invalido || (!socket.bytesAvailable() && !socket.waitForReadyRead(
                                                                       static_cast<int>(prazo.remainingTime()))))
                        break;
                    buffer += socket.readAll();
                }
            }
        } else {
            // Developer mode fills in a fixed session without contacting the main module; only the
            // base is looked up.
            SessaoUsuario = QStringLiteral("MASTER");
            SessaoTexto3 = QStringLiteral("MASTER");
            SessaoTexto2.clear();
            SessaoTexto4.clear();
            SessaoCodigo = QStringLiteral("1");
            SessaoLogado = SessaoLiberado = SessaoPermissao = SessaoRespondeu = true;
            SessaoBase = baseDesenvolvedor ? baseDesenvolvedor().trimmed() : QString();
        }
        if (SessaoLiberado && !SessaoPermissao) {
            aviso(QString::fromUtf16(msgSemPermissao));
            return false;
        }
        if (!SessaoLiberado)
            aviso(QString::fromUtf16(msgSemPermissao));
        else if (!SessaoRespondeu)
            aviso(QString::fromUtf16(msgAtualizeModuloPrincipal));
        return SessaoLiberado;
    } catch (...) {
        // An exception on the way becomes a warning and a refusal, so the caller has just the
        // return value to test.
        aviso(QString::fromUtf16(msgSoModuloPrincipal));
        return false;
    }
}

QString baseDesenvolvimento(FbConnection &conexao, const QString &iniPath)
{
    try {
        const QString debugDb = IniFile(iniPath).value(QStringLiteral("KORV"), QStringLiteral("DebugDB")).trimmed();
        bool numero = false;
        const int db = debugDb.toInt(&numero);
        // The configured base counts only if it is a number found in TABDB. With DebugDB set to 7
        // and only bases 2 and 5 in the table, the result is "2", the lowest. An empty table or
        // any exception gives empty text.
        if (!debugDb.isEmpty() && numero) {
            const FbResult r = conexao.select(QStringLiteral("SELECT DB FROM TABDB WHERE DB = ?"), {db});
            if (!r.rows.empty())
                return QString::number(db);
        }
        const FbResult r = conexao.select(QStringLiteral("SELECT FIRST 1 DB FROM TABDB ORDER BY DB"));
        return r.rows.empty() ? QString() : r.rows.front().front().toString().trimmed();
    } catch (...) {
        return {};
    }
}
