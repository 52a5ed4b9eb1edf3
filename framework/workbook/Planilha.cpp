/*
 * Joins a failure's message and technical detail into one UTF-8 string for what(), which
 * mensagem() decodes again, while principal() and detalhe() return the separate parts.
 */
#include "framework/workbook/Planilha.h"

namespace {

QString textoCompleto(const QString &mensagem, const QString &detalhe)
{
    return detalhe.isEmpty() ? mensagem : mensagem + QStringLiteral("\r\n\r\nDetalhe técnico: ") + detalhe;
}

} // namespace

ErroPlanilha::ErroPlanilha(const QString &mensagem, const QString &detalhe)
    : std::runtime_error(textoCompleto(mensagem, detalhe).toStdString()), m_principal(mensagem), m_detalhe(detalhe)
{
}

Planilha::~Planilha() = default;

QString celula(const QString &coluna, int linha)
{
    return coluna + QString::number(linha);
}
