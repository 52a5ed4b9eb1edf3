#pragma once

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class TEvDateEdit;
class TdmEducacaoKORV;

// The window of the main statement ("Demonstrativo da Educação"): the
// quarter list cbMesRef, the period date edits evDataIni and evDataFim, the
// stage radio group RzRadioGroup ("Empenhado", "Liquidado", "Pago"), the
// payables radio group rzProcessado ("Processados ", "Não Processados ",
// "Todos"), the check box ChResumoDesp, "&Imprimir" (BtnImprimir) and
// "Fechar" (btncancel). Its data module exists from the window's creation
// (the main window writes the titles into it before showing the window)
// until it closes; every handler runs through guarded(), so an error shows
// its message and leaves the window open.
class TfrmEducacaoKORV : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmEducacaoKORV(QWidget *parent = nullptr);
    ~TfrmEducacaoKORV() override;

    QComboBox *cbMesRef = nullptr;
    TEvDateEdit *evDataIni = nullptr;
    TEvDateEdit *evDataFim = nullptr;
    QGroupBox *RzRadioGroup = nullptr;
    QGroupBox *rzProcessado = nullptr;
    QCheckBox *ChResumoDesp = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *btncancel = nullptr;

    // The data module; none after the window closed.
    TdmEducacaoKORV *_dmEducacaoKORV() const { return m_modulo.get(); }

    // What the main window writes before showing the window: a report text
    // by name (tit, tit2, caption25, ppTITULO1, pptit2, ppLabel60) or the
    // flag RESUMO_PI.
    void escreve(const QString &alvo, const QVariant &valor);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int r) override;

private:
    void FormShow();
    void cbMesRefChange(int index);
    void BtnImprimirClick();

    std::unique_ptr<TdmEducacaoKORV> m_modulo;
    bool m_mostrada = false;
};

// For the main window's dispatch: a new window (object name
// "frmEducacaoKORV"), to be shown modally and freed by the caller.
QDialog *criaTfrmEducacaoKORV(QWidget *parent);
