/*
 * Attaches a second database and returns an object in one of two states: connected, or without a
 * connection and with the reason in m_motivo. Whether m_conexao is null is the state that consulta
 * and fecha test.
 */
#include "statements/pattern/BaseAuxiliar.h"

#include "framework/connection/Configuracao.h"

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
    // Moved out before close, so m_conexao is already null if close throws, and a second fecha,
    // such as the destructor's, returns at once.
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
        const QString c = codigoBaseDados(codigo);
        const QString pasta = RetornaCaminho(c);
        if (pasta.isEmpty()) {
            base.m_motivo = QStringLiteral("o código de caminho ") + c + QStringLiteral(" não indica pasta");
            return base;
        }
        base.m_caminho = pasta + nomeArquivo;
        // Held locally until open succeeds, so a failure leaves m_conexao null; m_caminho is
        // already set, and the notice can still name the location.
        auto conexao = std::make_unique<FbConnection>(parametrosBaseKorv(base.m_caminho));
        conexao->open();
        base.m_conexao = std::move(conexao);
    } catch (const std::exception &e) {
        base.m_conexao.reset();
        base.m_motivo = QString::fromUtf8(e.what());
    }
    return base;
}
