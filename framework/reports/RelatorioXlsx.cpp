#include "framework/reports/RelatorioXlsx.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <unistd.h>
#include <utility>
#include <xlsxwriter.h>

namespace {

// Column key of a text: its anchor edge, to the millimetre.
long ancora(const ItemDesenho &it)
{
    const double x = it.alinhamento == Alinhamento::Direita ? it.ret.right() : it.ret.left();
    return std::lround(x);
}

// The spreadsheet number format for a display mask: its decimals in the
// first section, thousands grouping when it groups, and a trailing literal.
QString formatoNumero(const QString &mascara)
{
    const QString secao = mascara.section(QLatin1Char(';'), 0, 0);
    int decimais = 0;
    const auto ponto = secao.indexOf(QLatin1Char('.'));
    if (ponto >= 0)
        for (auto i = ponto + 1; i < secao.size() && (secao[i] == QLatin1Char('0') || secao[i] == QLatin1Char('#')); ++i)
            ++decimais;
    QString f = secao.contains(QLatin1Char(',')) ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimais > 0)
        f += QLatin1Char('.') + QString(decimais, QLatin1Char('0'));
    if (secao.endsWith(QStringLiteral(" %")))
        f += QStringLiteral("\" %\"");
    return f;
}

[[noreturn]] void falhaGravacao(const QString &arquivo, const QString &motivo)
{
    throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, motivo).toStdString());
}

// A name beside the target that no file has: the workbook is written there
// and renamed over the target only when complete.
QString nomeTemporario(const QString &arquivo)
{
    QString nome;
    do
        nome = QStringLiteral("%1.%2.tmp").arg(arquivo).arg(QRandomGenerator::global()->generate64(), 0, 36);
    while (QFileInfo::exists(nome));
    return nome;
}

// The complete workbook on the disk, then in place of the target (with the
// target's permissions when it exists).
void substitui(const QString &temporario, const QString &arquivo)
{
    const auto falhaSistema = [&arquivo] { falhaGravacao(arquivo, QString::fromLocal8Bit(std::strerror(errno))); };
    QFile f(temporario);
    if (!f.open(QIODevice::ReadOnly))
        falhaGravacao(arquivo, f.errorString());
    if (::fsync(f.handle()) != 0)
        falhaSistema();
    f.close();
    if (QFileInfo::exists(arquivo))
        QFile::setPermissions(temporario, QFile::permissions(arquivo));
    if (std::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(arquivo).constData()) != 0)
        falhaSistema();
}

} // namespace

void GravaXlsx(const DocumentoRelatorio &doc, const QString &arquivo)
{
    const QString temporario = nomeTemporario(arquivo);
    lxw_workbook *wb = workbook_new(QFile::encodeName(temporario).constData());
    if (!wb)
        falhaGravacao(arquivo, QStringLiteral("memória insuficiente"));
    // a workbook left half-way is closed and its file removed
    auto limpa = qScopeGuard([&] {
        if (wb)
            workbook_close(wb);
        QFile::remove(temporario);
    });
    // the first error of the library, a refused cell included
    lxw_error erro = LXW_NO_ERROR;
    const auto confere = [&erro](lxw_error e) {
        if (erro == LXW_NO_ERROR)
            erro = e;
    };
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    if (!ws)
        falhaGravacao(arquivo, QStringLiteral("a planilha não pôde ser criada"));

    std::map<long, int> colunas;
    for (const auto &p : doc.paginas)
        for (const auto &it : p.itens)
            if (it.tipo == ItemDesenho::Tipo::Texto)
                colunas[ancora(it)] = 0;
    int n = 0;
    for (auto &[x, c] : colunas)
        c = n++;

    std::map<QString, lxw_format *> formatos;
    lxw_row_t linha = 0;
    for (const auto &p : doc.paginas) {
        std::map<long, std::vector<const ItemDesenho *>> linhas; // by top edge, half millimetres
        for (const auto &it : p.itens)
            if (it.tipo == ItemDesenho::Tipo::Texto && !it.texto.isEmpty())
                linhas[std::lround(it.ret.top() * 2)].push_back(&it);
        for (const auto &[y, itens] : linhas) {
            for (const ItemDesenho *it : itens) {
                const auto col = static_cast<lxw_col_t>(colunas[ancora(*it)]);
                if (!it->valor.isNull()) {
                    const QString f = formatoNumero(it->mascara);
                    lxw_format *&fmt = formatos[f];
                    if (!fmt) {
                        fmt = workbook_add_format(wb);
                        format_set_num_format(fmt, f.toUtf8().constData());
                    }
                    confere(worksheet_write_number(ws, linha, col, it->valor.toDouble(), fmt));
                } else {
                    confere(worksheet_write_string(ws, linha, col, it->texto.toUtf8().constData(), nullptr));
                }
            }
            ++linha;
        }
    }
    confere(workbook_close(std::exchange(wb, nullptr)));
    if (erro != LXW_NO_ERROR)
        falhaGravacao(arquivo, QString::fromUtf8(lxw_strerror(erro)));
    substitui(temporario, arquivo);
    limpa.dismiss();
}
