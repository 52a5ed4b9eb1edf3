#include "framework/workbook/Planilha.h"

ErroPlanilha::ErroPlanilha(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}

Planilha::~Planilha() = default;

QString celula(const QString &coluna, int linha)
{
    return coluna + QString::number(linha);
}
