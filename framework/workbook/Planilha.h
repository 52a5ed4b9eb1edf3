#pragma once

#include <QString>
#include <stdexcept>

// A failure of the spreadsheet automation, with the text the user reads
// (the office missing, a sheet the workbook lacks, a rejected cell...) and,
// below it, the office's own technical text when there is one.
class ErroPlanilha : public std::runtime_error
{
public:
    explicit ErroPlanilha(const QString &mensagem, const QString &detalhe = {});
    // The whole text: the message, then "Detalhe técnico: ..." below it.
    QString mensagem() const { return QString::fromUtf8(what()); }
    QString principal() const { return m_principal; }
    QString detalhe() const { return m_detalhe; }

private:
    QString m_principal;
    QString m_detalhe;
};

// What became of a request to run a workbook's macro.
enum class ResultadoMacro {
    Executada,   // it ran
    Inexistente, // the workbook has no macro of that name
    Bloqueada,   // the office does not let the workbook's macros run (not a
                 // trusted location or signature): nothing ran
};

// The spreadsheet automation the program needs of an office: a workbook is
// opened (or taken when already loaded from the same file), one of its
// sheets selected, the office shown to the user, a macro of that workbook
// run by its exact name, single cells written and read. Cells are addressed
// by sheet name and A1 reference ("C17"). The program never saves or closes
// the workbook: the user does.
class Planilha
{
public:
    virtual ~Planilha();

    // Makes the workbook at caminho the current one: the document already
    // loaded from that file (same canonical path) or, when there is none,
    // the file loaded anew. Throws ErroPlanilha when it cannot.
    virtual void abre(const QString &caminho) = 0;
    // Makes a sheet of the current workbook the active one.
    virtual void selecionaFolha(const QString &folha) = 0;
    // Shows the office with the current workbook to the user.
    virtual void mostra() = 0;
    // Runs the macro of the current workbook named exactly nome, only when
    // the office trusts the workbook's macros; nothing else of the workbook
    // runs. A failure inside the macro throws.
    virtual ResultadoMacro executaMacro(const QString &nome) = 0;
    // Writes an amount as a number, a text as a text (never as a formula:
    // "3.1.90.09" stays that text).
    virtual void escreveNumero(const QString &folha, const QString &celula, double valor) = 0;
    virtual void escreveTexto(const QString &folha, const QString &celula, const QString &texto) = 0;
    // The cell's content as text (empty for an empty cell).
    virtual QString leTexto(const QString &folha, const QString &celula) = 0;
    // Empties the cells of an A1 range ("D10:D58").
    virtual void limpa(const QString &folha, const QString &intervalo) = 0;
};

// The A1 reference of a cell: column letter and row number ("C17").
QString celula(const QString &coluna, int linha);
