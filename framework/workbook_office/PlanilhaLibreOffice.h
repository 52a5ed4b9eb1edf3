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
//
// The workbook is loaded under the office's own macro security (its trusted
// locations and signatures, never asking): a macro runs only when the
// office trusts the workbook, and only the one asked for by name; what the
// workbook binds to document events never runs in this office.
//
// Every call into the office runs on a thread of its own while the calling
// thread keeps its event loop going (windows are painted, user input waits)
// and is bounded: an office that does not answer within the bound (frozen,
// or showing a dialog of its own) is ended, its process group only, the
// call fails with a message, and the next call starts a new office.
class PlanilhaLibreOffice : public Planilha
{
public:
    // How long the office may take to answer one call (a normal call takes
    // milliseconds, loading the court's workbook a few seconds).
    static constexpr int limitePadraoChamada = 60000;
    // How long a new office may take to start and answer (the first start
    // on a new profile is the longest: tens of seconds on a slow machine),
    // and a workbook to load (the office may ask the user something).
    static constexpr int limitePadraoInicio = 180000;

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
        // The bounds in milliseconds.
        int limiteChamada = limitePadraoChamada;
        int limiteInicio = limitePadraoInicio;
    };

    PlanilhaLibreOffice();
    explicit PlanilhaLibreOffice(Opcoes opcoes);
    ~PlanilhaLibreOffice() override;
    PlanilhaLibreOffice(const PlanilhaLibreOffice &) = delete;
    PlanilhaLibreOffice &operator=(const PlanilhaLibreOffice &) = delete;

    // Opens the workbook. A lock file the office left beside it
    // (".~lock.<name>#") whose owner is no longer running is removed; when
    // its owner still runs the workbook is not opened and the message says
    // who holds it.
    void abre(const QString &caminho) override;
    void selecionaFolha(const QString &folha) override;
    void mostra() override;
    ResultadoMacro executaMacro(const QString &nome) override;
    void escreveNumero(const QString &folha, const QString &celula, double valor) override;
    void escreveTexto(const QString &folha, const QString &celula, const QString &texto) override;
    QString leTexto(const QString &folha, const QString &celula) override;
    void limpa(const QString &folha, const QString &intervalo) override;

    // Makes a new workbook at caminho (replacing the file) with the given
    // sheets, in that order, and a Basic module of document macros, saved
    // in the OpenDocument format and closed again; the macro named
    // macroDosEventos (when given) is bound to the document's load and
    // modification events. For workbooks of one's own (the tests build the
    // court's layout with it).
    void criaPlanilha(const QString &caminho, const QStringList &folhas, const QString &macrosBasic,
                      const QString &macroDosEventos = {});

    // A cell's content as the office keeps it: a double for a number, a
    // QString for a text, "=..." for a formula, invalid when empty.
    QVariant conteudo(const QString &folha, const QString &celula);

    // The office's process (0 before first use or when another instance
    // took the connection).
    qint64 processo() const;
    // How many times a workbook was loaded from file (not taken as loaded).
    int carregamentos() const;
    // The processes of the program's office on this profile (found by its
    // pipe), whoever started them.
    QList<qint64> processosDoOffice() const;
    // Changes the bounds (milliseconds) of the calls from now on.
    void defineLimites(int chamada, int inicio);

    struct Dados;

private:
    std::shared_ptr<Dados> d;
};
