#pragma once

#include "controls/ECripto.h"

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class FbConnection;
class QLabel;
class QLocalServer;

// The session hand-off with the suite's main module. The main module logs
// the user in and answers a module's request with the session's fields. On
// this platform the messages travel over local sockets in the user's runtime
// folder (readable by that user only), each one frame: data id (32 bits),
// size (32 bits, little-endian) and the record's bytes.
//   - the main module listens at <runtime folder>/<its main window class>;
//   - this module listens at <runtime folder>/obrelo-<handle>, where the
//     handle is the number the request carries (the process id), and takes a
//     reply record arriving there at any time;
//   - a request gets its reply on the same connection.

// The suite's fixed values of the hand-off (build settings, shared with the
// suite's main module).
struct ConfiguracaoSessao
{
    QString chave;                 // key of CripAutentica (four characters)
    QString textoVerificacao;      // the 18-character check text
    QString classePrincipal;       // the main module's window class
    QString valorOutroSistema;     // launch value (argument 1) of the other system
    QString classeOutroSistema;    // that system's main window class
    QString valorDesenvolvedor;    // argument 2 of the developer mode
    // Module-number table: rows "FILE=number" or "FILE@ARGUMENT2=number"
    // (the latter applies only with that second argument), separated by ";".
    QString tabelaModulos;
    // The name the suite knows this program by in the table.
    QString nomePrograma;
};
ConfiguracaoSessao configuracaoSessaoPadrao();

// The module number of a program file name (compared upper-cased); "0" for
// an unlisted name.
QString numeroModulo(const QString &tabela, const QString &nomeArquivo, const QString &segundoArgumento);

// The records of the hand-off, each field a Pascal short string (a length
// byte, then the characters) holding the hex scramble of its text.
namespace RegistroSessao {

inline constexpr int tamanhoPedido = 303;
inline constexpr int tamanhoResposta = 902;

// The reply's ten fields, unscrambled and cut to their widths.
struct Resposta
{
    QString usuario, texto2, texto3, texto4, codigo, texto6, eco, logado, permissao, base;
};

QByteArray montaPedido(const TEvCriptografa &cripto, const QString &handle, const QString &textoVerificacao,
                       const QString &numeroModulo);
// The request's three fields unscrambled; nothing when malformed.
std::optional<std::array<QString, 3>> lePedido(const TEvCriptografa &cripto, const QByteArray &registro);
// Nothing when the record is shorter than a reply or a field is not hex.
// A length byte larger than its field is read as the field's size.
std::optional<Resposta> leResposta(const TEvCriptografa &cripto, const QByteArray &registro);
// The record the main module sends (used by the tests as the peer).
QByteArray montaResposta(const TEvCriptografa &cripto, const Resposta &resposta);

// A frame of the local-socket transport.
QByteArray quadro(const QByteArray &registro);

} // namespace RegistroSessao

// The hidden window of the hand-off (never shown).
class TfrmZRWModulo : public QWidget
{
public:
    explicit TfrmZRWModulo(ConfiguracaoSessao configuracao = configuracaoSessaoPadrao(),
                           QStringList argumentos = {}, QWidget *parent = nullptr);
    ~TfrmZRWModulo() override;

    // Starts listening for the main module's messages in this folder
    // (default: the user's runtime folder). False when it cannot listen.
    bool escuta(const QString &pastaSockets = {});
    QString enderecoModulo() const;
    QString handle() const { return m_handle; }

    // A message from the main module (the record of a reply).
    void WMCopyData(const QByteArray &registro);
    // Asks the main module for the session; whether the user may open the module.
    bool MODULO_LIBERADO();

    // The kept session state.
    QString SessaoUsuario, SessaoTexto2, SessaoTexto3, SessaoTexto4, SessaoCodigo, SessaoTexto6, SessaoBase;
    bool SessaoLiberado = false, SessaoRespondeu = false, SessaoPermissao = false, SessaoLogado = false;

    TEvCriptografa CripAutentica;

    // How the warnings are shown (caption "Atenção", warning icon).
    std::function<void(const QString &)> aviso;
    // The database number of the developer setting (baseDesenvolvimento on
    // dm.Conexao by default).
    std::function<QString()> baseDesenvolvedor;
    // How long a request waits for the main module's reply.
    int esperaRespostaMs = 30000;

private:
    bool modoDesenvolvedor() const;
    QString argumento(int i) const;
    QString ecoEsperado() const;
    void aceitaConexao();

    ConfiguracaoSessao m_cfg;
    QStringList m_args;
    QString m_handle;
    QString m_pasta;
    QLabel *m_label;
    QLocalServer *m_servidor = nullptr;
};

// The database number of the developer setting: [KORV] DebugDB of the file
// iniPath, trimmed, when it is a whole number that names a row of TABDB;
// otherwise the smallest DB of TABDB; empty on any error.
QString baseDesenvolvimento(FbConnection &conexao, const QString &iniPath);

inline constexpr char16_t msgSoModuloPrincipal[] =
    u"Este Módulo só poderá ser aberto pelo Módulo Principal!!!\rOperação Cancelada!!!";
inline constexpr char16_t msgEntreUsuarioSenha[] =
    u"Entre com o Usuário e Senha no Módulo Principal!!!\rOperação Cancelada!!!";
inline constexpr char16_t msgSemPermissao[] = u"Usuário não tem permissão para abrir o Módulo!!!";
inline constexpr char16_t msgAtualizeModuloPrincipal[] =
    u"Efetue a atualização do Módulo Principal para a Versão 8.21.14.418 ou superior!!!";

// The program's one hand-off window, created at start-up.
extern TfrmZRWModulo *frmZRWModulo;
