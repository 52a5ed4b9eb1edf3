/*
 * Reads a workbook as zipped XML: le extracts three parts, turns the shared strings and the cell
 * styles into vectors, then walks the sheet and resolves each cell's indexes against those
 * vectors. Nothing is thrown on failure: the reason lands in Folha::erro and reading goes on with
 * what is there, so callers look at erro before relying on the cells.
 */
#include "tests/support/Planilha.h"

#include <QProcess>
#include <QXmlStreamReader>
#include <vector>

namespace Planilha {

namespace {

// Takes the bytes from unzip's standard output. A failure or a 30 second timeout gives empty bytes
// and sets erro; success leaves erro untouched, so an earlier part's error survives.
QByteArray parte(const QString &arquivo, const QString &nome, QString &erro)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo, nome});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        erro = QStringLiteral("unzip %1 %2: %3").arg(arquivo, nome, QString::fromUtf8(p.readAllStandardError()));
        return {};
    }
    return p.readAllStandardOutput();
}

// "B12" -> (11, 1)
std::pair<int, int> posicao(QStringView ref)
{
    // Letters count as base 26 digits with A as 1: "AB12" goes 1, then 1 * 26 + 2 = 28, giving
    // column 27 and row 11 from 0.
    int coluna = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i)
        coluna = coluna * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
    return {ref.mid(i).toInt() - 1, coluna - 1};
}

// Cells refer to a string by its position, so each si adds an entry even when it holds no text;
// several t runs are joined into one entry.
std::vector<QString> textosCompartilhados(const QByteArray &xml)
{
    std::vector<QString> textos;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("si"))
            textos.emplace_back();
        else if (r.isStartElement() && r.name() == QLatin1String("t") && !textos.empty())
            textos.back() += r.readElementText();
    }
    return textos;
}

// The number format of each cell style (the "s" attribute).
std::vector<QString> formatosDosEstilos(const QByteArray &xml)
{
    // Built-in formats are referred to by number without a numFmt element, so these are seeded;
    // numFmt elements add the file's own.
    std::map<int, QString> codigos{{0, QStringLiteral("General")}, {1, QStringLiteral("0")},
                                   {2, QStringLiteral("0.00")},    {3, QStringLiteral("#,##0")},
                                   {4, QStringLiteral("#,##0.00")}};
    std::vector<QString> estilos;
    // xf elements also occur under cellStyleXfs, but a cell's style index counts only those in
    // cellXfs.
    bool emCellXfs = false;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("numFmt"))
            codigos[r.attributes().value(QLatin1String("numFmtId")).toInt()] =
                r.attributes().value(QLatin1String("formatCode")).toString();
        else if (r.isStartElement() && r.name() == QLatin1String("cellXfs"))
            emCellXfs = true;
        else if (r.isEndElement() && r.name() == QLatin1String("cellXfs"))
            emCellXfs = false;
        else if (emCellXfs && r.isStartElement() && r.name() == QLatin1String("xf"))
            estilos.push_back(codigos[r.attributes().value(QLatin1String("numFmtId")).toInt()]);
    }
    return estilos;
}

} // namespace

std::optional<std::pair<int, int>> Folha::acha(const QString &texto) const
{
    for (const auto &[pos, c] : celulas)
        if (c.tipo == Celula::Tipo::Texto && c.texto == texto)
            return pos;
    return std::nullopt;
}

Folha le(const QString &arquivo)
{
    Folha f;
    const std::vector<QString> textos = textosCompartilhados(parte(arquivo, QStringLiteral("xl/sharedStrings.xml"), f.erro));
    const std::vector<QString> estilos = formatosDosEstilos(parte(arquivo, QStringLiteral("xl/styles.xml"), f.erro));
    const QByteArray folha = parte(arquivo, QStringLiteral("xl/worksheets/sheet1.xml"), f.erro);
    QXmlStreamReader r(folha);
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const QXmlStreamAttributes a = r.attributes();
        if (r.name() == QLatin1String("col")) {
            // One col element spans columns numbered from 1: min 2 and max 4 fill keys 1, 2 and 3.
            for (int c = a.value(QLatin1String("min")).toInt(); c <= a.value(QLatin1String("max")).toInt(); ++c)
                f.larguras[c - 1] = a.value(QLatin1String("width")).toDouble();
        } else if (r.name() == QLatin1String("c")) {
            const std::pair<int, int> pos = posicao(a.value(QLatin1String("r")));
            const QString tipo = a.value(QLatin1String("t")).toString();
            const int estilo = a.value(QLatin1String("s")).toInt();
            Celula c;
            c.formato = estilo >= 0 && std::size_t(estilo) < estilos.size() ? estilos[std::size_t(estilo)]
                                                                           : QStringLiteral("General");
            QString valor;
            // Stops at the end of the cell element; skipping other children, such as a formula,
            // keeps the reader inside this cell.
            while (r.readNextStartElement())
                if (r.name() == QLatin1String("v"))
                    valor = r.readElementText();
                else
                    r.skipCurrentElement();
            if (tipo == QLatin1String("s")) {
                const int i = valor.toInt();
                c.texto = i >= 0 && std::size_t(i) < textos.size() ? textos[std::size_t(i)] : QString();
            } else if (tipo.isEmpty() || tipo == QLatin1String("n")) {
                // A missing type attribute means a number, so a cell with only a style becomes 0.
                c.tipo = Celula::Tipo::Numero;
                c.numero = valor.toDouble();
            } else {
                c.texto = valor;
            }
            f.celulas[pos] = c;
        }
    }
    // An extraction error is kept, since the XML error that follows from empty bytes would hide
    // the cause.
    if (r.hasError() && f.erro.isEmpty())
        f.erro = r.errorString();
    return f;
}

} // namespace Planilha
