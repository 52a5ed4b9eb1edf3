#pragma once

#include "framework/workbook/Planilha.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

// The workbook automation carried out by LibreOffice Calc through UNO. The
// office is started on first use with a private pipe connection and kept
// for the life of the object; a workbook already loaded in it from the same
// file is taken instead of being loaded again.
class PlanilhaLibreOffice : public Planilha
{
public:
    struct Opcoes
    {
        // The office's program folder (soffice and the Calc libraries);
        // empty: where the distribution installs it.
        QString pastaPrograma;
        // Without a window (tests, servers); otherwise the user sees it.
        bool semJanela = false;
        // The office's profile folder; empty: the program's own under the
        // user's data folder (~/.local/share/obrelo/libreoffice), so that a
        // LibreOffice the user already runs is a separate office.
        QString perfil;
        // Ends the office started here when the object goes (tests); by
        // default the office stays open with the workbook for the user.
        bool encerraOffice = false;
    };

    PlanilhaLibreOffice();
    explicit PlanilhaLibreOffice(Opcoes opcoes);
    ~PlanilhaLibreOffice() override;
    PlanilhaLibreOffice(const PlanilhaLibreOffice &) = delete;
    PlanilhaLibreOffice &operator=(const PlanilhaLibreOffice &) = delete;

    void abre(const QString &caminho) override;
    void selecionaFolha(const QString &folha) override;
    void mostra() override;
    bool executaMacro(const QString &nome) override;
    void escreveNumero(const QString &folha, const QString &celula, double valor) override;
    void escreveTexto(const QString &folha, const QString &celula, const QString &texto) override;
    QString leTexto(const QString &folha, const QString &celula) override;
    void limpa(const QString &folha, const QString &intervalo) override;

    // Makes a new workbook at caminho (replacing the file) with the given
    // sheets, in that order, and a Basic module of document macros, saved
    // in the OpenDocument format and closed again. For workbooks of one's
    // own (the tests build the court's layout with it).
    void criaPlanilha(const QString &caminho, const QStringList &folhas, const QString &macrosBasic);

    // A cell's content as the office keeps it: a double for a number, a
    // QString for a text, "=..." for a formula, invalid when empty.
    QVariant conteudo(const QString &folha, const QString &celula);

    // The office's process (0 before first use or when another instance
    // took the connection).
    qint64 processo() const;
    // How many times a workbook was loaded from file (not taken as loaded).
    int carregamentos() const;

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};
