#pragma once

#include <QDialog>
#include <memory>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TdmFundebPI;

// For the main window's dispatch: a new "Despesas Realizadas com Recursos
// do FUNDEB" window (object name "FrmFundebPI"), shown modally and freed by
// the caller.
QDialog *criaTFrmFundebPI(QWidget *parent);

// The window of the TCE-PI FUNDEB statement: the quarter list cbMesRef
// (which fills the period), the period Data1 "até" Data2, the stage group
// RzRadioGroup ("Empenhado", "Liquidado" checked at start, "Pago"),
// "&Imprimir" (BtnImprimir) and "Fechar" (btncancel). A print closes the
// window once its report is out.
class TFrmFundebPI : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmFundebPI(QWidget *parent = nullptr);
    ~TFrmFundebPI() override;

    QComboBox *cbMesRef = nullptr;
    QLineEdit *Data1 = nullptr;
    QLineEdit *Data2 = nullptr;
    QGroupBox *RzRadioGroup = nullptr;
    QRadioButton *rbEmpenhado = nullptr, *rbLiquidado = nullptr, *rbPago = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *btncancel = nullptr;

    TdmFundebPI *modulo() const { return m_modulo.get(); }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int r) override;

private:
    void FormShow();
    void cbMesRefChange(int index);
    void BtnImprimirClick();

    std::unique_ptr<TdmFundebPI> m_modulo;
};
