#pragma once

#include "framework/workbook/Planilha.h"

#include <QString>
#include <functional>
#include <memory>

// The program's way to the audit court's workbook. Every user of the
// workbook (the main window's workbook entries, the export of the TCE-SP
// tables) goes through the one automation of the run: the office is started
// on first use and kept, with its connection, until the program ends, so two
// exports land in the same loaded workbook.
class PlanilhaExcel
{
public:
    using Fabrica = std::function<std::unique_ptr<Planilha>()>;

    // How the automation is made on first use (the office at start-up; the
    // tests a workbook in memory). Drops the automation made so far.
    static void defineFabrica(Fabrica fabrica);
    // The automation of the run, made on first use. Throws ErroPlanilha when
    // no office is available.
    static Planilha &automacao();
    // Drops the automation (end of the program). The office and the workbook
    // stay open for the user.
    static void encerra();

    // The automation of the office module (the program's factory): the
    // module is loaded from arquivo on first use, so that the program runs
    // without the office and only the workbook entries need it. Throws
    // ErroPlanilha with mensagemSemOffice() when it cannot be loaded.
    static std::unique_ptr<Planilha> carregaModulo(const QString &arquivo);
    // What the user reads when LibreOffice Calc is missing.
    static QString mensagemSemOffice();
    // The function the office module exports: a new automation.
    static constexpr const char *funcaoModulo = "obrelo_cria_planilha";

    // The workbook's path and its browse button, as the main window keeps
    // them (its path box and "..." button); the TCE-SP tables read them
    // here. The browse gives the file chosen (empty: none). Empty functions:
    // no path, nothing to browse.
    static void defineCaminho(std::function<QString()> caminho, std::function<QString()> procura);
    static QString caminhoPlanilha();
    static QString procuraPlanilha();

    // What the user is told when the office does not let the workbook's
    // macros run: how to trust the workbook's folder in the program's
    // LibreOffice.
    static QString instrucaoConfianca(const QString &caminho);

    // How the entries talk to the user.
    struct Dialogos
    {
        // Yes/No question, true on Yes.
        std::function<bool(const QString &texto, const QString &titulo)> pergunta;
        // Warning box.
        std::function<void(const QString &texto, const QString &titulo)> aviso;
    };

    // The main window's entries. Each asks first; anything but Yes does
    // nothing. Quadro 06 and 07 open the workbook at caminho on their sheet
    // and show it; the clearing opens it on its first sheet, shows it and
    // runs the workbook's clearing macro (nothing when no file is there;
    // the user is told when the workbook has no such macro or the office
    // does not trust its macros: then nothing is cleared).
    static void quadro06(const QString &caminho, const Dialogos &dialogos);
    static void quadro07(const QString &caminho, const Dialogos &dialogos);
    static void limpaPlanilha(const QString &caminho, const Dialogos &dialogos);

    static const QString folhaFinanceiro; // "FINANCEIRO"
    static const QString folhaResumo;     // "RESUMO"
    static const QString folhaInicial;    // "INICIAL"
    static const QString macroLimpeza;    // "LimparPlanilha"
    static const QString perguntaQuadro06;
    static const QString perguntaQuadro07;
    static const QString perguntaLimpeza;
};
