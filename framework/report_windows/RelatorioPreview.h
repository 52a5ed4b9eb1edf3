#pragma once

#include "framework/reports/RelatorioPaginas.h"

#include <QDialog>

class QLabel;
class QScrollArea;
class QSpinBox;
class QComboBox;
class QPrinter;

// Prints every page of the document on the printer (its paper set to the
// document's size and orientation, no margins of its own).
void ImprimeRelatorio(const DocumentoRelatorio &doc, QPrinter &printer);

// The report preview: one page at a time with first/previous/next/last
// navigation, a zoom (a percentage, or the whole page), printing through the
// system's printers and export to PDF (the default) or to a spreadsheet.
// It opens as the report's preview settings say: maximised at their zoom,
// or the default window showing the whole page.
class RelatorioPreview : public QDialog
{
    Q_OBJECT

public:
    explicit RelatorioPreview(DocumentoRelatorio doc, QWidget *parent = nullptr);

    const DocumentoRelatorio &documento() const { return m_doc; }
    int paginaAtual() const { return m_pagina; } // 1-based; 0 with no pages
    int quantidadePaginas() const { return static_cast<int>(m_doc.paginas.size()); }
    // The zoom percentage in use; 0 while showing the whole page.
    int zoom() const { return m_zoom; }
    bool paginaInteira() const { return m_zoom == 0; }

public slots:
    void irParaPagina(int pagina);
    void primeira() { irParaPagina(1); }
    void anterior() { irParaPagina(m_pagina - 1); }
    void proxima() { irParaPagina(m_pagina + 1); }
    void ultima() { irParaPagina(quantidadePaginas()); }
    // A percentage (10 to 400), or 0 for the whole page.
    void setZoom(int percentual);
    void imprime();
    void exportaPdf();
    void exportaXlsx();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void renderiza();

    DocumentoRelatorio m_doc;
    int m_pagina = 0;
    int m_zoom = 100;
    QScrollArea *m_area = nullptr;
    QLabel *m_imagem = nullptr;
    QSpinBox *m_numero = nullptr;
    QComboBox *m_zoomCombo = nullptr;
    QLabel *m_total = nullptr;
};
