#pragma once

#include "framework/data/ClientDataSet.h"
#include "statements/pattern/RegrasEducacao.h"
#include "tce_sp/pattern/ExportacaoPlanilha.h"
#include "tce_sp/pattern/RelatorioQuadro.h"

#include <QDialog>
#include <QString>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The window of a TCE-SP table: the title panel PnTitulo, the quarter combo
// combomes under the panel "Trimestre de Referência" (Panel1), and the
// button bar Panel2 with "&Imprimir" (BtnImprimir), "Fechar" (btncancel,
// also Esc) and the help button spHelp. "Imprimir" runs one print routine
// whose steps every table shares:
//
//   1. the check (confere: a quarter chosen, else "Especifique o
//      Trimestre!" with the focus on the combo);
//   2. the wait window (its own instance, freed on every exit path);
//   3. both buttons disabled (enabled again on every exit path);
//   4. the table's computation into its line table (calcula);
//   5. the entity record refreshed, the line table ordered and saved as its
//      XML file in the data folder (written whole or not at all);
//   6. the report built (criaRelatorio) and previewed;
//   7. the export into the court's workbook (exporta), when the user wants it;
//   8. the line table closed (always, or after a completed export).
//
// Each table states its variant in its Definicao. Every handler runs through
// guarded(): an error ends the run, shows its message and leaves the window
// open.
class JanelaQuadro : public QDialog
{
    Q_OBJECT

public:
    struct Definicao
    {
        QString caption;            // "QUADRO 02 - C"
        QString titulo;             // the title panel
        QString topicoAjuda;        // "::/OBRELO_SP_QUADRO_2_C.htm"
        QuadroTCESP quadro = QuadroTCESP::Q02C;
        QString arquivoXml;         // "QUADRO2_C.XML"; empty: no file
        QString indiceXml;          // the order set before the save ("TIPO")
        QString indiceAposXml;      // the order set after it (02-A, 02-B)
        int maximoProgresso = 1;    // the wait window's progress bar
        bool desabilitaBotoes = true;
        // 02-A, 02-B: the wait window shows before the check (and is freed
        // when the check fails).
        bool esperaAntesDaConferencia = false;
        // 01-A, 01-B, 02-A, 02-B close the line table at the end of every
        // run (and on an error); the others after a completed export.
        bool fechaLinhasSempre = false;
        // Quadro 08 keeps its line table after an export.
        bool fechaLinhasAposExportar = true;
        // 01-A, 01-B: the quarter check is a plain message.
        bool mensagemSimples = false;
        // Whether showing the window reports a page view (all but 02-C).
        bool registraPagina = true;
        // The tables that select revenue by code: the newest revenue chart
        // their codes are written for, and what may be missing from the
        // report when the exercise's chart is newer ("as receitas do
        // exercício"); none for the tables that select no revenue by code.
        std::optional<RegrasEducacao::PlanoReceitas> planoReceitas;
        QString faltaPlano;
    };

    ~JanelaQuadro() override;

    QLabel *PnTitulo = nullptr;
    QLabel *Panel1 = nullptr;
    QComboBox *combomes = nullptr;
    QWidget *Panel2 = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *btncancel = nullptr;
    QPushButton *spHelp = nullptr;

    // The line table (Q).
    ClientDataSet Q;

    const Definicao &definicao() const { return m_def; }

    // The four quarter items ("3 - Julho -  Agosto - Setembro" keeps its two
    // blanks).
    static const QStringList itensTrimestre;
    static const QString mensagemTrimestre; // "Especifique o Trimestre!"

    // The quarter of the combo: the first character of its trimmed text, 1
    // to 4; 0 when none is chosen.
    int trimestre() const;
    // The chosen item 0 to 3 (the workbook column); -1 when none.
    int indiceTrimestre() const;

    // The print routine (BtnImprimir).
    void BtnImprimirClick();

    // How the export asks and warns (a standard Yes/No box, error and
    // warning boxes unless replaced; the tests answer here). Process-wide;
    // an empty set of functions restores the boxes.
    static void defineDialogosExportacao(DialogosExportacao dialogos);
    static DialogosExportacao dialogosExportacao(QWidget *pai);

    // The path of the last XML file written (empty before one).
    const QString &ultimoXml() const { return m_ultimoXml; }

protected:
    JanelaQuadro(Definicao definicao, QWidget *parent);

    // The layout between the quarter panel and the button bar, where a
    // table adds its own controls.
    QVBoxLayout *corpo() const { return m_corpo; }

    // Step 1. By default the quarter check; false stops the run.
    virtual bool confere();
    // Step 4: fills Q.
    virtual void calcula() = 0;
    // Step 5, before the save: the footer texts and the like (the entity
    // record has just been refreshed).
    virtual void preparaImpressao() {}
    // Step 6: the report over Q (rebuilt at every run).
    virtual std::unique_ptr<Relatorio> criaRelatorio() = 0;
    // Step 7. False when this run offers no export (the table has told the
    // user why); true by default.
    virtual bool podeExportar() { return true; }
    // The workbook's rows; the export has been started (question answered
    // Yes, workbook opened, cells cleared).
    virtual void exporta(ExportacaoPlanilha &exportacao) = 0;
    // The quarter item whose column the export fills (indiceTrimestre()).
    virtual int indiceExportacao() const { return indiceTrimestre(); }

    // Whether the run reads each line through its own queries, as the
    // tables' rules write them, instead of the shared readings (the plain
    // form the benchmark and the tests compare against:
    // RegrasEducacao::Plano::ComoEscrito).
    static bool porLinha();

    // The entity and logo records for the header of the report.
    RelatorioQuadro::Entidade &entidade() { return *m_entidade; }
    // The line table's pipeline.
    PipelineDataSet &ppQ() { return m_ppQ; }
    // The warning of this run's report when the exercise's revenue chart is
    // newer than the table's codes (RegrasEducacao::avisoPlanoReceitas);
    // empty otherwise. Set after the computation.
    const QString &avisoPlano() const { return m_avisoPlano; }

    void showEvent(QShowEvent *event) override;

private:
    void spHelpClick();
    bool exportaPlanilha();

    Definicao m_def;
    QVBoxLayout *m_corpo = nullptr;
    std::unique_ptr<RelatorioQuadro::Entidade> m_entidade;
    PipelineDataSet m_ppQ{Q};
    QString m_ultimoXml;
    QString m_avisoPlano;
};
