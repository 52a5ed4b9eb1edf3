#pragma once

#include <QDialog>
#include <memory>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TdmEducacaoAM;

// For the main window's dispatch: a new "Demonstrativo da Educação" window
// (object name "frmEducacaoAM"), to be shown modally and freed by the caller.
QDialog *criaTfrmEducacaoAM(QWidget *parent);

// The window of the TCE-AM summary: the period "Por Período" (evDataIni
// "até" evDataFim, typed), the stage group RzRadioGroup ("Empenhado",
// checked at start, "Liquidado", "Pago"), "&Imprimir" (BtnImprimir) and
// "Fechar" (btncancel). Its data module lives while the window is shown;
// every handler runs guarded, so an error shows its message and leaves the
// window open.
class TfrmEducacaoAM : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmEducacaoAM(QWidget *parent = nullptr);
    ~TfrmEducacaoAM() override;

    QLineEdit *evDataIni = nullptr;
    QLineEdit *evDataFim = nullptr;
    QGroupBox *RzRadioGroup = nullptr;
    QRadioButton *rbEmpenhado = nullptr, *rbLiquidado = nullptr, *rbPago = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *btncancel = nullptr;

    TdmEducacaoAM *modulo() const { return m_modulo.get(); }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int r) override;

private:
    void FormShow();
    void BtnImprimirClick();

    std::unique_ptr<TdmEducacaoAM> m_modulo;
};
