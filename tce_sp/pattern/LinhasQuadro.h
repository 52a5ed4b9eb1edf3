#pragma once

#include "framework/data/DataField.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class ClientDataSet;

// The line tables of the TCE-SP tables: in-memory datasets, never applied to
// a database, rebuilt from nothing at every run and saved as XML data
// packets in the exercise's data folder.
namespace LinhasQuadro {

// Closes the table, replaces its fields, creates it empty, drops any filter
// an earlier export left on it, opens it and orders it by indice ("TIPO;CATEC",
// empty: the order of addition).
void redefine(ClientDataSet &linhas, const std::vector<FieldDef> &campos, const QString &indice = QString());

// The table saved as a data packet named arquivo ("QUADRO2_C.XML") in the
// data folder (path code "D"), in the order of indice (empty: as it stands).
// The file is replaced whole under its lock or, when the write fails, left
// as it was (ErroArquivoCompartilhado is raised, naming the file and the
// cause). Returns the path written.
QString gravaXml(ClientDataSet &linhas, const QString &arquivo, const QString &indice = QString());
// The path of a line table's file in the data folder.
QString caminhoXml(const QString &arquivo);

// The months 1 to 3 x trimestre ("1,2,3" ... "1,2,...,12"); empty for a
// quarter outside 1 to 4.
QList<int> mesesAte(int trimestre);
// The same as the comma-separated text the tables show ("1,2,3").
QString textoMeses(const QList<int> &meses);

// A line's allocations (fichas): numbers kept whole, each once, in the order
// first met; written "12,15,103" (no blanks), however long.
class Fichas
{
public:
    Fichas() = default;
    // Adds the number unless the list has it.
    void adiciona(int ficha);
    void adiciona(const Fichas &outras);
    bool contem(int ficha) const { return m_fichas.contains(ficha); }
    bool isEmpty() const { return m_fichas.isEmpty(); }
    const QList<int> &numeros() const { return m_fichas; }
    QString texto() const;
    // The numbers of a text "12,15,103" (blanks and empty items skipped;
    // anything else throws std::invalid_argument).
    static Fichas deTexto(const QString &texto);

private:
    QList<int> m_fichas;
};

} // namespace LinhasQuadro
