#pragma once

#include <QDialog>
#include <QVariant>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TdmEducacaoPI;

// For the main window's dispatch: a new "Demonstrativo da Educação" window
// (object name "frmEducacaoPI"), to be shown modally and freed by the caller.
QDialog *criaTfrmEducacaoPI(QWidget *parent);

// The window of the TCE-PI Art. 212 statement: the quarter list cbMesRef
// (which fills the period), the period evDataIni "até" evDataFim, the stage
// group RzRadioGroup ("Empenhado", "Liquidado" checked at start, "Pago"),
// the check box ChResumoDesp (the expense summarised by action, checked),
// "&Imprimir" (BtnImprimir) and "Fechar" (btncancel). Every handler runs
// guarded, so an error shows its message and leaves the window open.
class TfrmEducacaoPI : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmEducacaoPI(QWidget *parent = nullptr);
    ~TfrmEducacaoPI() override;

    QComboBox *cbMesRef = nullptr;
    QLineEdit *evDataIni = nullptr;
    QLineEdit *evDataFim = nullptr;
    QGroupBox *RzRadioGroup = nullptr;
    QRadioButton *rbEmpenhado = nullptr, *rbLiquidado = nullptr, *rbPago = nullptr;
    QCheckBox *ChResumoDesp = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *btncancel = nullptr;

    // The main window's writes: the report labels "tit" and "tit2" and the
    // flag "RESUMO_PI" (the TCE-PI summary prints).
    void escreve(const QString &alvo, const QVariant &valor);

    TdmEducacaoPI *modulo() const { return m_modulo.get(); }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int r) override;

private:
    void FormShow();
    void cbMesRefChange(int index);
    void BtnImprimirClick();

    bool m_resumoPI = false;
    QString m_tit, m_tit2;
    std::unique_ptr<TdmEducacaoPI> m_modulo;
};
