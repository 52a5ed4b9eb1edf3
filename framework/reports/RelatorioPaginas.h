#pragma once

#include "framework/firebird/DbValue.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <vector>

class QPainter;

// A laid-out report: pages of positioned drawing items, in millimetres from
// the page's top-left corner. Every device (text dump, PDF, spreadsheet,
// printer, preview) reads this and nothing else.

enum class Alinhamento { Esquerda, Centro, Direita };

struct FonteRelatorio
{
    QString familia = QStringLiteral("Arial");
    double tamanho = 8.0; // points
    bool negrito = false;
    bool italico = false;
    bool sublinhado = false;
};

struct ItemDesenho
{
    enum class Tipo { Texto, Linha, Forma, Imagem, Desenhado };
    Tipo tipo = Tipo::Texto;
    QRectF ret;         // mm, on the page
    QString banda;      // the band that printed it
    QString nome;       // the component's name
    int impressao = 0;  // which printing of its band it belongs to (one number per band printed)
    bool podeSobrepor = false; // the layout lets it overlap the other items of its band
    // Texto
    QString texto;
    FonteRelatorio fonte;
    Alinhamento alinhamento = Alinhamento::Esquerda;
    bool quebraLinha = false;  // the text wraps inside its box (memo); line breaks break any text
    QColor cor = Qt::black;    // text, line or shape outline colour
    DbValue valor;             // the number behind a printed amount (NULL for plain texts)
    QString mascara;           // the display mask the number was printed with
    // Forma / texto com fundo
    QColor corFundo = Qt::white;
    bool transparente = true;
    bool semBorda = false;
    // Linha: drawn along the box's top edge when horizontal, left edge when vertical
    bool vertical = false;
    double espessura = 0.26;   // mm
    // Imagem
    QImage imagem;
    // Desenhado: paints into the item's box (device units)
    std::function<void(QPainter &, const QRectF &)> desenho;
};

struct PaginaRelatorio
{
    int numero = 0;
    std::vector<ItemDesenho> itens;
};

// How the preview window opens: maximised at a zoom percentage, or the report
// engine's default window (a normal window showing the whole page).
struct ConfiguracaoPreview
{
    enum class Estado { Maximizado, Padrao };
    Estado estado = Estado::Maximizado;
    int zoom = 100; // percent; used when Maximizado
};

struct DocumentoRelatorio
{
    QString nome;
    QSizeF tamanhoPagina; // mm, as printed (landscape: width > height)
    bool paisagem = false;
    QString nomePapel;    // "A4", "Carta", "Custom"
    bool semDados = false;             // the main pipeline had no rows
    QString mensagemSemDados;          // what the device tells the user then
    ConfiguracaoPreview preview;
    std::vector<PaginaRelatorio> paginas;
};

// The text dump: one line per printed text item, in print order:
//
//     <page>|<band>|<component>|<text>
//
// page is the 1-based page number; band and component are their names; text
// is the text exactly as printed (everything after the third "|", which may
// itself hold "|"), with "\" written "\\", a line break "\n" and a carriage
// return "\r", so that every item stays on one line. Lines end
// with "\n"; the dump of an empty document is empty. Tests of every
// statement compare dumps: this format does not change.
QString DumpTexto(const DocumentoRelatorio &doc);
QString EscapaDump(const QString &texto);
