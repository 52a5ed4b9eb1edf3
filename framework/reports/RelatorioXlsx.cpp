#include "framework/reports/RelatorioXlsx.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <unistd.h>
#include <utility>
#include <vector>
#include <xlsxwriter.h>

namespace {

// A box's horizontal extent, never narrower than a millimetre.
double largura(const QRectF &r) { return std::max(1.0, r.width()); }

// How much of the narrower of two extents the other covers (0 to 1).
double sobreposicao(const QRectF &a, double esquerda, double direita)
{
    const double comum = std::min(a.right(), direita) - std::max(a.left(), esquerda);
    return comum <= 0 ? 0.0 : comum / std::min(largura(a), std::max(1.0, direita - esquerda));
}

// The columns of the sheet from the boxes of the texts, across the document:
// texts whose boxes mostly overlap share a column, whatever their alignment
// (a left-aligned heading over its right-aligned amounts). The narrowest
// boxes set the columns; a wider text (a title over several columns) goes to
// the leftmost column it covers. Gives each text its column, left to right.
struct Colunas
{
    std::map<const ItemDesenho *, int> coluna;
    // whether the text lies within its column (widths are fitted to these)
    std::map<const ItemDesenho *, bool> proprio;
    int quantidade = 0;
};

Colunas distribuiColunas(const std::vector<const ItemDesenho *> &textos)
{
    std::vector<const ItemDesenho *> porLargura = textos;
    std::stable_sort(porLargura.begin(), porLargura.end(), [](const ItemDesenho *a, const ItemDesenho *b) {
        return largura(a->ret) != largura(b->ret) ? largura(a->ret) < largura(b->ret) : a->ret.left() < b->ret.left();
    });
    std::vector<std::pair<double, double>> faixas; // left, right in mm
    std::map<const ItemDesenho *, int> provisoria;
    Colunas c;
    for (const ItemDesenho *it : porLargura) {
        int escolhida = -1;
        for (int i = 0; i < int(faixas.size()); ++i) {
            const auto [esquerda, direita] = faixas[std::size_t(i)];
            if (sobreposicao(it->ret, esquerda, direita) >= 0.5
                && (escolhida < 0 || esquerda < faixas[std::size_t(escolhida)].first))
                escolhida = i;
        }
        if (escolhida < 0) {
            escolhida = int(faixas.size());
            faixas.emplace_back(it->ret.left(), it->ret.left() + largura(it->ret));
        }
        const auto [esquerda, direita] = faixas[std::size_t(escolhida)];
        provisoria[it] = escolhida;
        c.proprio[it] = largura(it->ret) <= 1.5 * (direita - esquerda);
    }
    std::vector<int> ordem(faixas.size());
    for (int i = 0; i < int(ordem.size()); ++i)
        ordem[std::size_t(i)] = i;
    std::stable_sort(ordem.begin(), ordem.end(), [&faixas](int a, int b) {
        return faixas[std::size_t(a)].first < faixas[std::size_t(b)].first;
    });
    std::vector<int> posicao(faixas.size());
    for (int i = 0; i < int(ordem.size()); ++i)
        posicao[std::size_t(ordem[std::size_t(i)])] = i;
    for (const auto &[it, i] : provisoria)
        c.coluna[it] = posicao[std::size_t(i)];
    c.quantidade = int(faixas.size());
    return c;
}

// The spreadsheet number format for a display mask: its decimals in the
// first section ("0" always shown, "#" when not zero), thousands grouping
// when it groups, and a trailing literal. Format codes are the same in every
// language: a pt-BR spreadsheet shows "1.234,56".
QString formatoNumero(const QString &mascara)
{
    const QString secao = mascara.section(QLatin1Char(';'), 0, 0);
    QString decimais; // "0" shown always, "#" only when not zero, as the mask says
    const auto ponto = secao.indexOf(QLatin1Char('.'));
    if (ponto >= 0)
        for (auto i = ponto + 1; i < secao.size() && (secao[i] == QLatin1Char('0') || secao[i] == QLatin1Char('#')); ++i)
            decimais += secao[i];
    QString f = secao.contains(QLatin1Char(',')) ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (!decimais.isEmpty())
        f += QLatin1Char('.') + decimais;
    if (secao.endsWith(QStringLiteral(" %")))
        f += QStringLiteral("\" %\"");
    return f;
}

// What a cell holds: a number or a date with its display format, or text.
struct ValorCelula
{
    enum class Tipo { Texto, Numero, Data };
    Tipo tipo = Tipo::Texto;
    double numero = 0;
    QDate data;
    QString formato;
};

// A printed text read as the sheet should hold it: an amount behind the
// text (its mask's format); a text written as a pt-BR amount or percentage
// ("20.653.850,51", "-12,50", ",50", "25,00 %": a decimal comma, the
// point grouping thousands) as that number; "dd/mm/yyyy" as that date; anything
// else (codes, years, names) as text.
ValorCelula valorCelula(const ItemDesenho &it)
{
    ValorCelula v;
    if (!it.valor.isNull()) {
        v.tipo = ValorCelula::Tipo::Numero;
        v.numero = it.valor.toDouble();
        v.formato = formatoNumero(it.mascara);
        return v;
    }
    static const QRegularExpression quantia(
        QStringLiteral("^(-?)(\\d{1,3}(?:\\.\\d{3})+|\\d*),(\\d+)( ?%)?$"));
    static const QRegularExpression data(QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{4})$"));
    const QString texto = it.texto.trimmed();
    if (const auto m = quantia.match(texto); m.hasMatch()) {
        QString inteiro = m.captured(2).remove(QLatin1Char('.'));
        if (inteiro.isEmpty())
            inteiro = QStringLiteral("0");
        v.tipo = ValorCelula::Tipo::Numero;
        v.numero = (m.captured(1) + inteiro + QLatin1Char('.') + m.captured(3)).toDouble();
        v.formato = QStringLiteral("#,##0.") + QString(m.captured(3).size(), QLatin1Char('0'));
        if (!m.captured(4).isEmpty())
            v.formato += QStringLiteral("\" %\"");
        return v;
    }
    if (const auto m = data.match(texto); m.hasMatch()) {
        const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        if (d.isValid()) {
            v.tipo = ValorCelula::Tipo::Data;
            v.data = d;
            v.formato = QStringLiteral("dd/mm/yyyy");
        }
    }
    return v;
}

// Column width in characters for a text as shown (numbers as printed).
double larguraTexto(const QString &texto) { return std::min(80.0, std::max(8.0, texto.trimmed().size() * 1.15 + 2)); }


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

    std::vector<const ItemDesenho *> textos;
    for (const auto &p : doc.paginas)
        for (const auto &it : p.itens)
            if (it.tipo == ItemDesenho::Tipo::Texto && !it.texto.trimmed().isEmpty())
                textos.push_back(&it);
    const Colunas colunas = distribuiColunas(textos);
    std::vector<double> larguras(std::size_t(colunas.quantidade), 8.0);

    std::map<QString, lxw_format *> formatos;
    const auto formato = [&](const QString &f) {
        lxw_format *&fmt = formatos[f];
        if (!fmt) {
            fmt = workbook_add_format(wb);
            format_set_num_format(fmt, f.toUtf8().constData());
        }
        return fmt;
    };
    lxw_row_t linha = 0;
    for (const auto &p : doc.paginas) {
        std::map<long, std::vector<const ItemDesenho *>> linhas; // by top edge, half millimetres
        for (const auto &it : p.itens)
            if (colunas.coluna.count(&it))
                linhas[std::lround(it.ret.top() * 2)].push_back(&it);
        for (const auto &[y, itens] : linhas) {
            for (const ItemDesenho *it : itens) {
                const int c = colunas.coluna.at(it);
                const auto col = static_cast<lxw_col_t>(c);
                const ValorCelula v = valorCelula(*it);
                switch (v.tipo) {
                case ValorCelula::Tipo::Numero:
                    confere(worksheet_write_number(ws, linha, col, v.numero, formato(v.formato)));
                    break;
                case ValorCelula::Tipo::Data: {
                    lxw_datetime d{v.data.year(), v.data.month(), v.data.day(), 0, 0, 0};
                    confere(worksheet_write_datetime(ws, linha, col, &d, formato(v.formato)));
                    break;
                }
                case ValorCelula::Tipo::Texto:
                    confere(worksheet_write_string(ws, linha, col, it->texto.trimmed().toUtf8().constData(), nullptr));
                    break;
                }
                // a number shows whole or not at all ("#####"); a title over
                // several columns spills into its empty neighbours
                if (v.tipo != ValorCelula::Tipo::Texto || colunas.proprio.at(it))
                    larguras[std::size_t(c)] = std::max(larguras[std::size_t(c)], larguraTexto(it->texto));
            }
            ++linha;
        }
    }
    for (int c = 0; c < colunas.quantidade; ++c)
        confere(worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), larguras[std::size_t(c)], nullptr));
    confere(workbook_close(std::exchange(wb, nullptr)));
    if (erro != LXW_NO_ERROR)
        falhaGravacao(arquivo, QString::fromUtf8(lxw_strerror(erro)));
    substitui(temporario, arquivo);
    limpa.dismiss();
}
