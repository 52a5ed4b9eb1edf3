#include "framework/connection/BaseDados.h"

#include "framework/connection/Configuracao.h"
#include "framework/connection/ConnectionSettings.h"
#include "framework/firebird/FbError.h"
#include "framework/connection/IniFile.h"

Tdm *dm = nullptr;
QString KORV_Login;
QString KORV_Empresa;
QString KORV_Usuario;
QString KORV_Codigo;
bool DestaqueImpressao = false;

namespace {

Tdm::JanelaCarregando &janelaCarregando()
{
    static Tdm::JanelaCarregando janela;
    return janela;
}

} // namespace

BaseNaoEncontrada::BaseNaoEncontrada(const QString &arquivo)
    : std::runtime_error(
          QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.").toStdString()),
      m_arquivo(arquivo)
{
}

Tdm::Tdm()
{
    ConexaoBeforeConnect();
    Conexao.open();
    CadCli = std::make_unique<TCadCli>(Conexao, -1);
    carregaRegistros();
}

Tdm::~Tdm()
{
    // what was not committed is rolled back; nothing here throws
    qrAtualiza.Cancel();
    CadCli.reset();
}

void Tdm::ConexaoBeforeConnect()
{
    const QString korvIni = arquivoNaPasta(DiretorioIni(QStringLiteral("KORV.INI"), false), QStringLiteral("KORV.INI"));
    const IniFile ini(korvIni);
    ano = ini.value(QStringLiteral("KORV"), QStringLiteral("ano"));
    const QString dll = ini.value(QStringLiteral("KORV"), QStringLiteral("DLL"));
    const QString arquivo = QStringLiteral("KORV") + ano + QStringLiteral(".FDB");
    if (!TestaConexaoBase(arquivo, QStringLiteral("D")))
        throw BaseNaoEncontrada(arquivo);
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
        return false;
    }
    return true;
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

QString Tdm::getKORV_Login() const { return KORV_Login; }
QString Tdm::getKORV_Empresa() const { return KORV_Empresa; }
QString Tdm::getKORV_Usuario() const { return KORV_Usuario; }
QString Tdm::getKORV_Codigo() const { return KORV_Codigo; }
