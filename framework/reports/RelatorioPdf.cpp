#include "framework/reports/RelatorioPdf.h"

#include "framework/reports/RelatorioPintor.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <stdexcept>

namespace {

[[noreturn]] void falhaGravacao(const QString &arquivo, const QString &motivo)
{
    throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, motivo).toStdString());
}

// The file is written beside the target and renamed over it only when
// complete: a failed write leaves the previous file of that name whole (the
// temporary file goes with the QSaveFile). The buffer is flushed first, as a
// failure of its last write does not fail commit().
void confirma(QSaveFile &arquivo)
{
    if (!arquivo.flush() || !arquivo.commit())
        falhaGravacao(arquivo.fileName(), arquivo.errorString());
}

} // namespace

void GravaPdf(const DocumentoRelatorio &doc, const QString &arquivo)
{
    QSaveFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly))
        falhaGravacao(arquivo, saida.errorString());
    QPdfWriter writer(&saida);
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
        falhaGravacao(arquivo, saida.errorString());
    // no pages: one blank page, as a PDF cannot have none
    PintaDocumento(painter, writer, doc);
    if (!painter.end())
        falhaGravacao(arquivo, saida.errorString());
    confirma(saida);
}

void GravaPdfEDump(const DocumentoRelatorio &doc, const QString &arquivoPdf, const QString &arquivoDump)
{
    GravaPdf(doc, arquivoPdf);
    QSaveFile f(arquivoDump);
    const QByteArray texto = DumpTexto(doc).toUtf8();
    if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size())
        falhaGravacao(arquivoDump, f.errorString());
    confirma(f);
}
