#pragma once

#include <QDialog>
#include <memory>

class QComboBox;
class QPushButton;
class QRadioButton;
class TdmPIAnexo1;

// For the main window's dispatch: a new "PI - Demonst. Financeiro /
// FUNDEB" window (object name "FrmPIAnexo1"), shown modally and freed by
// the caller.
QDialog *criaTFrmPIAnexo1(QWidget *parent);

// The window of the TCE-PI monthly FUNDEB statement: the month list "mes"
// (nothing chosen at start), "Empenhos a Pagar" with checkInscricao
// ("Inscrições", checked) and RadioButton2 ("Saldos"), "&Imprimir"
// (BtnImprimir) and "Fechar" (btncancel).
class TFrmPIAnexo1 : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmPIAnexo1(QWidget *parent = nullptr);
    ~TFrmPIAnexo1() override;

    QComboBox *mes = nullptr;
    QRadioButton *checkInscricao = nullptr, *RadioButton2 = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *btncancel = nullptr;

    TdmPIAnexo1 *modulo() const { return m_modulo.get(); }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int r) override;

private:
    void BtnImprimirClick();

    std::unique_ptr<TdmPIAnexo1> m_modulo;
};
