/*
 * Shows a paginated report in a dialog and sends it to a printer, a PDF or a spreadsheet.
 * Navigation, zoom and resizing change m_pagina, m_zoom or the viewport and then call renderiza,
 * which paints the current page into an image held by the scroll area. Printing and exporting work
 * from the whole document, whatever page or zoom is on screen.
 */
#include "framework/report_windows/RelatorioPreview.h"

#include "framework/windows/FuncoesUi.h"
#include "framework/reports/RelatorioPdf.h"
#include "framework/reports/RelatorioPintor.h"
#include "framework/reports/RelatorioXlsx.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

void ImprimeRelatorio(const DocumentoRelatorio &doc, QPrinter &printer)
{
    // tamanhoPagina is already turned for landscape, while the page layout wants the portrait size
    // plus an orientation: a 297 x 210 page is passed as 210 x 297 with Landscape.
    QSizeF retrato = doc.tamanhoPagina;
    if (doc.paisagem)
        retrato.transpose();
    // Puts the painter's origin at the paper's corner rather than at the printable area's, so page
    // positions need no offset.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(retrato, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                                      doc.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter;
    // The page test comes first, so an empty document never starts a print job.
    if (doc.paginas.empty() || !painter.begin(&printer))
        return;
    PintaDocumento(painter, printer, doc);
    painter.end();
}

RelatorioPreview::RelatorioPreview(DocumentoRelatorio doc, QWidget *parent) : QDialog(parent), m_doc(std::move(doc))
{
    const QString titulo = tituloDocumento(m_doc);
    setWindowTitle(titulo.isEmpty() ? QStringLiteral("Visualização") : titulo);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    auto *barra = new QHBoxLayout;
    const auto botao = [&](const QString &texto, const QString &nome, auto slot) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nome);
        // Otherwise Enter in the page box could also click one of the dialog's buttons.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        barra->addWidget(b);
        return b;
    };
    botao(QStringLiteral("Imprimir"), QStringLiteral("btnImprimir"), &RelatorioPreview::imprime);
    botao(QStringLiteral("PDF"), QStringLiteral("btnPdf"), &RelatorioPreview::exportaPdf);
    botao(QStringLiteral("Planilha"), QStringLiteral("btnXlsx"), &RelatorioPreview::exportaXlsx);
    m_zoomCombo = new QComboBox(this);
    m_zoomCombo->setObjectName(QStringLiteral("zoom"));
    m_zoomCombo->addItem(QStringLiteral("Página inteira"), 0);
    for (int z : {50, 75, 100, 125, 150, 200})
        m_zoomCombo->addItem(QStringLiteral("%1 %").arg(z), z);
    // activated fires only on the user's choice, so setting the index below does not call setZoom.
    connect(m_zoomCombo, &QComboBox::activated, this, [this](int i) { setZoom(m_zoomCombo->itemData(i).toInt()); });
    barra->addWidget(m_zoomCombo);
    botao(QStringLiteral("|<"), QStringLiteral("btnPrimeira"), &RelatorioPreview::primeira);
    botao(QStringLiteral("<"), QStringLiteral("btnAnterior"), &RelatorioPreview::anterior);
    m_numero = new QSpinBox(this);
    m_numero->setObjectName(QStringLiteral("pagina"));
    m_numero->setRange(quantidadePaginas() > 0 ? 1 : 0, quantidadePaginas());
    // Waits for Enter or loss of focus: typing 12 does not show page 1 on the way.
    connect(m_numero, &QSpinBox::editingFinished, this, [this] { irParaPagina(m_numero->value()); });
    barra->addWidget(m_numero);
    m_total = new QLabel(QStringLiteral("de %1").arg(quantidadePaginas()), this);
    barra->addWidget(m_total);
    botao(QStringLiteral(">"), QStringLiteral("btnProxima"), &RelatorioPreview::proxima);
    botao(QStringLiteral(">|"), QStringLiteral("btnUltima"), &RelatorioPreview::ultima);
    barra->addStretch();
    botao(QStringLiteral("Fechar"), QStringLiteral("btnFechar"), &QDialog::accept);

    m_area = new QScrollArea(this);
    m_area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_area->setBackgroundRole(QPalette::Dark);
    m_imagem = new QLabel;
    // The scroll area takes ownership of the label, which was created without a parent.
    m_area->setWidget(m_imagem);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(m_area, 1);

    // Page, widgets and zoom are in place before the first renderiza; a resize can call it too,
    // and it uses all of them.
    m_pagina = quantidadePaginas() > 0 ? 1 : 0;
    if (m_doc.preview.estado == ConfiguracaoPreview::Estado::Maximizado) {
        m_zoom = m_doc.preview.zoom;
        maximizaJanela(*this);
    } else {
        m_zoom = 0;
        resize(800, 600);
    }
    m_zoomCombo->setCurrentIndex(std::max(0, m_zoomCombo->findData(m_zoom)));
    renderiza();
}

void RelatorioPreview::irParaPagina(int pagina)
{
    // Out-of-range requests are dropped, not clamped, which lets the navigation slots skip their
    // own checks: anterior on page 1 asks for page 0 and nothing happens.
    if (pagina < 1 || pagina > quantidadePaginas() || pagina == m_pagina)
        return;
    m_pagina = pagina;
    renderiza();
}

void RelatorioPreview::setZoom(int percentual)
{
    // 0 is kept apart as the whole-page mode; other values are clamped, so 5 becomes 10 and 1000
    // becomes 400.
    m_zoom = percentual == 0 ? 0 : std::clamp(percentual, 10, 400);
    renderiza();
}

void RelatorioPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // A percentage zoom does not depend on the window's size, so only the whole-page mode
    // repaints.
    if (paginaInteira())
        renderiza();
}

void RelatorioPreview::renderiza()
{
    // setValue does not emit editingFinished, so this does not lead back into irParaPagina.
    m_numero->setValue(m_pagina);
    if (m_pagina < 1) {
        m_imagem->clear();
        return;
    }
    const QSizeF mm = m_doc.tamanhoPagina;
    // Pixels per millimetre: at 96 dpi 100 % is 96 / 25.4 = 3.78, and 150 % is 5.67.
    double escala = logicalDpiX() / 25.4 * (m_zoom == 0 ? 1.0 : m_zoom / 100.0);
    if (m_zoom == 0) {
        const QSize vis = m_area->viewport()->size() - QSize(8, 8);
        // The smaller ratio makes both sides fit: a 210 x 297 page in 760 x 540 pixels gives
        // min(3.62, 1.82) = 1.82. The floor of 0.5 keeps the scale positive when the viewport is
        // tiny and the 8 pixels taken off leave nothing.
        escala = std::max(0.5, std::min(vis.width() / mm.width(), vis.height() / mm.height()));
    }
    QImage img(QSize(static_cast<int>(mm.width() * escala), static_cast<int>(mm.height() * escala)), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    PintaPagina(painter, m_doc.paginas[static_cast<std::size_t>(m_pagina - 1)], escala);
    painter.end();
    m_imagem->setPixmap(QPixmap::fromImage(img));
    // The scroll area does not resize its widget by itself here, so the label must follow the
    // image's size.
    m_imagem->resize(img.size());
}

void RelatorioPreview::imprime()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialogo(&printer, this);
    // The dialog stores the user's choices in printer; ImprimeRelatorio then replaces paper size,
    // orientation and margins with the document's.
    if (dialogo.exec() == QDialog::Accepted)
        ImprimeRelatorio(m_doc, printer);
}

void RelatorioPreview::exportaPdf()
{
    const QString arquivo = escolheArquivo(this, ModoArquivo::Salvar, QStringLiteral("Exportar"),
                                           nomeArquivoDocumento(m_doc, QStringLiteral("pdf")), QStringLiteral("PDF (*.pdf)"));
    // An empty path writes no file.
    if (!arquivo.isEmpty())
        GravaPdf(m_doc, arquivo);
}

void RelatorioPreview::exportaXlsx()
{
    const QString arquivo = escolheArquivo(this, ModoArquivo::Salvar, QStringLiteral("Exportar"),
                                           nomeArquivoDocumento(m_doc, QStringLiteral("xlsx")), QStringLiteral("Planilha (*.xlsx)"));
    if (!arquivo.isEmpty())
        GravaXlsx(m_doc, arquivo);
}
