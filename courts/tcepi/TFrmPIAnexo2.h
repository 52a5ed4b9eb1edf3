#pragma once

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class TdmPIAnexo2;

// For the main window's dispatch: a new "PI - Demonst. Financeiro / Manut.
// Desen. Ensino" window (object name "FrmPIAnexo2"), shown modally and
// freed by the caller.
QDialog *criaTFrmPIAnexo2(QWidget *parent);

// The window of the TCE-PI quarterly MDE statement: the period Data1
// "Até" Data2 (typed dd/mm/yyyy), "&Imprimir" (BtnImprimir) and "Fechar"
// (btncancel).
class TFrmPIAnexo2 : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmPIAnexo2(QWidget *parent = nullptr);
    ~TFrmPIAnexo2() override;

    QLineEdit *Data1 = nullptr;
    QLineEdit *Data2 = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *btncancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int r) override;

private:
    void BtnImprimirClick();

    std::unique_ptr<TdmPIAnexo2> m_modulo;
};
