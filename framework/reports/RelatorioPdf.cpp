#include "framework/reports/RelatorioPdf.h"

#include "framework/reports/RelatorioPintor.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <stdexcept>

void GravaPdf(const DocumentoRelatorio &doc, const QString &arquivo)
{
    QPdfWriter writer(arquivo);
    constexpr int dpi = 720;
    writer.setResolution(dpi);
    writer.setCreator(QStringLiteral("OBRELO"));
    writer.setTitle(tituloDocumento(doc));
    QSizeF retrato = doc.tamanhoPagina;
    if (doc.paisagem)
        retrato.transpose();
    const QPageSize tamanho(retrato, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    writer.setPageLayout(QPageLayout(tamanho, doc.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer))
        throw std::runtime_error("Não foi possível gravar o arquivo " + arquivo.toStdString());
    // no pages: one blank page, as a PDF cannot have none
    PintaDocumento(painter, writer, doc);
    if (!painter.end())
        throw std::runtime_error("Não foi possível gravar o arquivo " + arquivo.toStdString());
}

void GravaPdfEDump(const DocumentoRelatorio &doc, const QString &arquivoPdf, const QString &arquivoDump)
{
    GravaPdf(doc, arquivoPdf);
    QFile f(arquivoDump);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || f.write(DumpTexto(doc).toUtf8()) < 0 || !f.flush())
        throw std::runtime_error("Não foi possível gravar o arquivo " + arquivoDump.toStdString());
}
