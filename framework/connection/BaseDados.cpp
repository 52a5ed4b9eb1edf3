/*
 * Connects the program to the exercise's database and loads the records it keeps in memory.
 * Construction runs in a fixed order: KORV.INI is read and the database tested, the connection is
 * opened, CadCli is created on it, and the three data sets are filled. Later, garanteConexao pings
 * the server and, when the error reads as a lost connection, reconecta repeats the parameter step
 * and reopens. The loading window and its gauge are replaceable callbacks kept in function-local
 * statics, so they need no Tdm object.
 */
#include "framework/connection/BaseDados.h"

#include "framework/connection/Configuracao.h"
#include "framework/connection/ConnectionSettings.h"
#include "framework/firebird/FbError.h"
#include "framework/connection/IniFile.h"
#include "framework/connection/TraducaoErro.h"

#include <QStringList>

Tdm *dm = nullptr;
QString KORV_Login;
QString KORV_Empresa;
QString KORV_Usuario;
QString KORV_Codigo;
bool DestaqueImpressao = false;

namespace {

// Built on first use, so a callback can be registered before a Tdm exists. It starts empty, which
// is why mostraCarregando tests it before the call.
Tdm::JanelaCarregando &janelaCarregando()
{
    static Tdm::JanelaCarregando janela;
    return janela;
}

Tdm::ProgressoCarregando &progressoAtual()
{
    static Tdm::ProgressoCarregando progresso;
    return progresso;
}

} // namespace

BaseNaoEncontrada::BaseNaoEncontrada(const QString &arquivo, const QString &causa)
    : std::runtime_error(
          QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.").toStdString()),
      m_arquivo(arquivo), m_causa(causa)
{
}

Tdm::Tdm()
{
    // open() needs the parameters set here; CadCli and the queries of carregaRegistros need the
    // open connection.
    ConexaoBeforeConnect();
    Conexao.open();
    CadCli = std::make_unique<TCadCli>(Conexao, -1);
    carregaRegistros();
}

Tdm::~Tdm()
{
    // what was not committed is rolled back; nothing here throws
    qrAtualiza.Cancel();
    // Conexao is declared first and so destroyed last, after the objects that work on it.
    CadCli.reset();
}

void Tdm::ConexaoBeforeConnect()
{
    const QString korvIni = arquivoNaPasta(DiretorioIni(QStringLiteral("KORV.INI"), false), QStringLiteral("KORV.INI"));
    const IniFile ini(korvIni);
    ano = ini.value(QStringLiteral("KORV"), QStringLiteral("ano"));
    const QString dll = ini.value(QStringLiteral("KORV"), QStringLiteral("DLL"));
    // With ano "2024" the file is KORV2024.FDB.
    const QString arquivo = QStringLiteral("KORV") + ano + QStringLiteral(".FDB");
    // The test uses a connection of its own, so a failure leaves the parameters of Conexao as they
    // were. Its code "D" is read as "B", the same location used for p.database below.
    const TesteConexaoBase teste = TestaConexaoBaseComCausa(arquivo, QStringLiteral("D"));
    if (!teste.ok()) {
        // A missing file also gives an empty year, so only the first of these two causes is told;
        // address and reason follow in both cases.
        QStringList causa;
        if (!ini.exists())
            causa << QStringLiteral("Arquivo de configuração não encontrado: ") + korvIni;
        else if (ano.trimmed().isEmpty())
            causa << QStringLiteral("O arquivo de configuração ") + korvIni
                         + QStringLiteral(" não informa o exercício (chave \"ano\" da seção [KORV]).");
        causa << QStringLiteral("Base de dados: ") + teste.endereco << QStringLiteral("Motivo: ") + teste.causa;
        throw BaseNaoEncontrada(arquivo, causa.join(u'\r'));
    }
    const DbCredentials conta = dbCredentials(ini);
    FbConnectParams p;
    p.library = dll.isEmpty() ? QStringLiteral("fbclient.DLL") : dll;
    p.database = RetornaCaminho(QStringLiteral("B")) + arquivo;
    p.user = conta.user;
    p.password = conta.password;
    Conexao.setParams(p);
}

bool Tdm::reconecta()
{
    // the scratch query's work belongs to the connection being replaced
    qrAtualiza.Cancel();
    Conexao.close();
    try {
        ConexaoBeforeConnect();
        Conexao.open();
    } catch (const BaseNaoEncontrada &) {
        // Only this exception becomes false; an FbError from open() goes on to the caller.
        return false;
    }
    // the session context belonged to the attachment that was lost
    if (CadCli)
        CadCli->setContextoDB();
    return true;
}

void Tdm::garanteConexao()
{
    try {
        Conexao.ping();
    } catch (const FbError &) {
        if (!conexaoPerdida(descreveErro(std::current_exception())))
            throw;
        // When this gives false, the rethrow below raises the ping's own error, still the one
        // being handled.
        if (!reconecta())
            throw;
    }
}

void Tdm::carregaRegistros()
{
    cdsCliente.loadFromQuery(Conexao, QStringLiteral("select * from CADCLI"));
    cdsLogo.loadFromQuery(Conexao, QStringLiteral("select * from LOGO"));
    CDSPARAMORC.loadFromQuery(Conexao, QStringLiteral("SELECT * FROM PARAMORC"));
    cdsCliente.first();
    cdsLogo.first();
    CDSPARAMORC.first();
}

void Tdm::ShowCarregando(bool visible, const QString &titulo, int, int, int)
{
    mostraCarregando(visible, titulo);
}

void Tdm::mostraCarregando(bool visible, const QString &titulo)
{
    // Closing a window that is not open does nothing: a message or a preview
    // closes it "in case", whoever opened it.
    static bool aberta = false;
    if (!visible && !aberta)
        return;
    // Recorded before the call, so a callback that throws does not undo the change of state.
    aberta = visible;
    try {
        if (janelaCarregando())
            janelaCarregando()(visible, titulo);
    } catch (...) {
        // the loading window never interrupts the computation it announces
    }
}

void Tdm::defineJanelaCarregando(JanelaCarregando janela)
{
    janelaCarregando() = std::move(janela);
}

void Tdm::progressoCarregando(int parte, int total)
{
    try {
        if (progressoAtual())
            progressoAtual()(parte, total);
    } catch (...) {
        // like the window itself, its gauge never interrupts the computation
    }
}

void Tdm::defineProgressoCarregando(ProgressoCarregando progresso)
{
    progressoAtual() = std::move(progresso);
}

QString Tdm::getKORV_Login() const { return KORV_Login; }
QString Tdm::getKORV_Empresa() const { return KORV_Empresa; }
QString Tdm::getKORV_Usuario() const { return KORV_Usuario; }
QString Tdm::getKORV_Codigo() const { return KORV_Codigo; }
