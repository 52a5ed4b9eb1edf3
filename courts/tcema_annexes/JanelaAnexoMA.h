#pragma once

#include <QDialog>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TdmAnexoMA;

// The front window of a TCE-MA annex: the caption, the title panel
// PnTitulo, the "Periodo" box with the start and end edits ("99/99/9999"),
// the stage group "Despesa" (for the annexes that have one), "&Imprimir"
// (BtnImprimir) and "Fechar" (btncancel). The annex's data module is
// created when the window is shown and freed when it closes; every handler
// runs through guarded(), so an error shows its message and leaves the
// window open.
class JanelaAnexoMA : public QDialog
{
    Q_OBJECT

public:
    ~JanelaAnexoMA() override;

    QLabel *PnTitulo = nullptr;
    QLineEdit *edtInicio = nullptr;
    QLineEdit *edtFim = nullptr;
    QGroupBox *grupoDespesa = nullptr;
    // The stage radios of the group "Despesa" (none without the group).
    QRadioButton *chemp = nullptr;
    QRadioButton *chliq = nullptr;
    QRadioButton *chpag = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *btncancel = nullptr;

    // The data module while the window is shown; none otherwise.
    TdmAnexoMA *modulo() const { return m_modulo.get(); }

    // The end-date fill after Enter, Down or Up in a date edit: when the
    // start edit holds a whole date and the end edit is empty, the end edit
    // gets the last day of the start date's month ("dd/mm/yyyy"). A start
    // text that is not yet a whole date (the user only moves between the
    // edits) leaves the end edit as it is; a filled end edit never changes.
    static void preencheDataFinal(QLineEdit *inicio, QLineEdit *fim);

protected:
    // nomeInicio, nomeFim: the edits' object names.
    JanelaAnexoMA(const QString &caption, const QString &titulo, const QString &nomeInicio, const QString &nomeFim,
                  QWidget *parent);
    // The stage group "Despesa" (GB), visible or not: chemp "Empenhada",
    // chliq "Liquidada" (checked) and, comPaga, chpag "Paga".
    void criaGrupoDespesa(bool visivel, bool comPaga);
    // Only Enter, Down or Up in the start edit fills the end date (the end
    // edit's keys only move the focus).
    void preencheSoPeloInicio();
    // No key of the date edits fills the end date.
    void semPreenchimento();
    // Creates the annex's data module (the window gives it the date edits).
    virtual std::unique_ptr<TdmAnexoMA> criaModulo() = 0;

    void showEvent(QShowEvent *event) override;
    void done(int r) override;

private:
    void BtnImprimirClick();

    std::unique_ptr<TdmAnexoMA> m_modulo;
    class QBoxLayout *m_layout = nullptr;
    QObject *m_filtroInicio = nullptr;
    QObject *m_filtroFim = nullptr;
};
