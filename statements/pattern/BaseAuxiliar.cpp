#include "statements/pattern/BaseAuxiliar.h"

#include "framework/connection/Configuracao.h"
#include "framework/connection/ConnectionSettings.h"
#include "framework/connection/IniFile.h"

#include <exception>
#include <stdexcept>

BaseAuxiliar::BaseAuxiliar(BaseAuxiliar &&) noexcept = default;
BaseAuxiliar &BaseAuxiliar::operator=(BaseAuxiliar &&) noexcept = default;

BaseAuxiliar::~BaseAuxiliar()
{
    try {
        fecha();
    } catch (...) {
        // a detach that fails leaves nothing to do
    }
}

FbResult BaseAuxiliar::consulta(const QString &sql, const FbParams &params)
{
    if (!m_conexao)
        throw std::logic_error("a base de dados do outro exercício não está disponível");
    return m_conexao->select(sql, params);
}

void BaseAuxiliar::fecha()
{
    if (!m_conexao)
        return;
    std::unique_ptr<FbConnection> c = std::move(m_conexao);
    c->close();
}

QString BaseAuxiliar::textoAviso(const QString &exercicio, const QString &caminho)
{
    return QStringLiteral("Base de dados do exercício ") + exercicio + QStringLiteral(" não disponível (") + caminho
           + QStringLiteral("): os valores que dependem dela foram considerados 0.");
}

BaseAuxiliar conectaBaseAuxiliar(const QString &nomeArquivo, const QString &codigo)
{
    BaseAuxiliar base;
    try {
        const IniFile ini(arquivoKorvIni());
        QString dll = ini.value(QStringLiteral("KORV"), QStringLiteral("DLL"));
        if (dll.isEmpty())
            dll = QStringLiteral("fbclient.dll");
        QString c = codigo;
        const qsizetype d = c.indexOf(u'D');
        if (d >= 0)
            c[d] = u'B';
        const QString pasta = RetornaCaminho(c);
        if (pasta.isEmpty()) {
            base.m_motivo = QStringLiteral("o código de caminho ") + c + QStringLiteral(" não indica pasta");
            return base;
        }
        base.m_caminho = pasta + nomeArquivo;
        const DbCredentials conta = dbCredentials(ini);
        FbConnectParams p;
        p.library = dll;
        p.database = base.m_caminho;
        p.user = conta.user;
        p.password = conta.password;
        auto conexao = std::make_unique<FbConnection>(p);
        conexao->open();
        base.m_conexao = std::move(conexao);
    } catch (const std::exception &e) {
        base.m_conexao.reset();
        base.m_motivo = QString::fromUtf8(e.what());
    }
    return base;
}
