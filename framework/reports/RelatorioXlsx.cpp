#include "framework/reports/RelatorioXlsx.h"

#include <QFile>
#include <cmath>
#include <map>
#include <stdexcept>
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

} // namespace

void GravaXlsx(const DocumentoRelatorio &doc, const QString &arquivo)
{
    const QByteArray nome = QFile::encodeName(arquivo);
    lxw_workbook *wb = workbook_new(nome.constData());
    if (!wb)
        throw std::runtime_error("Não foi possível gravar o arquivo " + arquivo.toStdString());
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);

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
                    worksheet_write_number(ws, linha, col, it->valor.toDouble(), fmt);
                } else {
                    worksheet_write_string(ws, linha, col, it->texto.toUtf8().constData(), nullptr);
                }
            }
            ++linha;
        }
    }
    if (workbook_close(wb) != LXW_NO_ERROR)
        throw std::runtime_error("Não foi possível gravar o arquivo " + arquivo.toStdString());
}
