/*
 * Turns a laid-out document into strings: a line-based dump of its texts, and the title and file
 * name that identify it.
 */
#include "framework/reports/RelatorioPaginas.h"

// Doubling the backslash keeps the result reversible: a typed "\" followed by "n" gives "\\n",
// while a real line break gives "\n".
QString EscapaDump(const QString &texto)
{
    QString out;
    out.reserve(texto.size());
    for (const QChar ch : texto) {
        if (ch == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (ch == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (ch == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else
            out += ch;
    }
    return out;
}

QString DumpTexto(const DocumentoRelatorio &doc)
{
    QString out;
    for (const PaginaRelatorio &p : doc.paginas)
        for (const ItemDesenho &it : p.itens)
            if (it.tipo == ItemDesenho::Tipo::Texto)
                out += QString::number(p.numero) + QLatin1Char('|') + it.banda + QLatin1Char('|') + it.nome
                       + QLatin1Char('|') + EscapaDump(it.texto) + QLatin1Char('\n');
    return out;
}

QString tituloDocumento(const DocumentoRelatorio &doc)
{
    // A displayed name of only spaces counts as empty; the fallback name is returned untrimmed.
    return doc.nomeExibido.trimmed().isEmpty() ? doc.nome : doc.nomeExibido.trimmed();
}

QString nomeArquivoDocumento(const DocumentoRelatorio &doc, const QString &extensao)
{
    QString nome = tituloDocumento(doc);
    // Replaces one character for one, so "Contas 03/2024" becomes "Contas 03-2024".
    for (QChar &c : nome)
        if (QStringView(u"/\\:*?\"<>|").contains(c) || c.category() == QChar::Other_Control)
            c = u'-';
    if (nome.isEmpty())
        nome = QStringLiteral("relatorio");
    // The extension comes without its dot and is appended unfiltered.
    return nome + u'.' + extensao;
}
