/*
 * Prepares a table's in-memory lines and saves them, and turns quarters and allocation numbers
 * into the lists and comma-separated texts the tables use. A run calls redefine first, fills the
 * dataset, then gravaXml, which also leaves the dataset in the order it was saved in.
 */
#include "tce_sp/pattern/LinhasQuadro.h"

#include "framework/connection/Configuracao.h"
#include "framework/data/ClientDataSet.h"
#include "framework/data/DataPacket.h"

#include <QDir>
#include <stdexcept>

namespace LinhasQuadro {

void redefine(ClientDataSet &linhas, const std::vector<FieldDef> &campos, const QString &indice)
{
    linhas.close();
    linhas.clearFields();
    for (const FieldDef &c : campos)
        linhas.addField(c.name, c.type, c.size, c.decimals);
    linhas.createDataSet();
    linhas.setFiltered(false);
    linhas.setFilter({});
    linhas.setIndexFieldNames(indice);
}

QString caminhoXml(const QString &arquivo)
{
    QString pasta = RetornaCaminho(QStringLiteral("D"));
    // An empty folder gets no separator, since "/" would turn the bare file name into a path at
    // the root.
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\')))
        pasta += QLatin1Char('/');
    return pasta + arquivo;
}

QString gravaXml(ClientDataSet &linhas, const QString &arquivo, const QString &indice)
{
    if (!indice.isEmpty())
        linhas.setIndexFieldNames(indice);
    const QString caminho = caminhoXml(arquivo);
    DataPacket::saveToFile(linhas, caminho);
    return caminho;
}

QList<int> mesesAte(int trimestre)
{
    QList<int> meses;
    if (trimestre < 1 || trimestre > 4)
        return meses;
    // Months accumulate from January: quarter 3 gives 1 to 9, not 7 to 9.
    for (int m = 1; m <= 3 * trimestre; ++m)
        meses.append(m);
    return meses;
}

QString textoMeses(const QList<int> &meses)
{
    QStringList t;
    for (int m : meses)
        t.append(QString::number(m));
    return t.join(QLatin1Char(','));
}

void Fichas::adiciona(int ficha)
{
    if (!m_fichas.contains(ficha))
        m_fichas.append(ficha);
}

void Fichas::adiciona(const Fichas &outras)
{
    // Goes through the single-number form, so duplicates drop out and the numbers already held
    // keep their places.
    for (int f : outras.m_fichas)
        adiciona(f);
}

QString Fichas::texto() const
{
    QStringList t;
    for (int f : m_fichas)
        t.append(QString::number(f));
    return t.join(QLatin1Char(','));
}

Fichas Fichas::deTexto(const QString &texto)
{
    Fichas f;
    for (const QString &parte : texto.split(QLatin1Char(','))) {
        const QString p = parte.trimmed();
        if (p.isEmpty())
            continue;
        // The whole item must be a number: "12,,15, 12" gives 12 and 15, while "12a" throws and no
        // partial list is returned.
        bool ok = false;
        const int n = p.toInt(&ok);
        if (!ok)
            throw std::invalid_argument("ficha inválida: " + p.toStdString());
        f.adiciona(n);
    }
    return f;
}

} // namespace LinhasQuadro
