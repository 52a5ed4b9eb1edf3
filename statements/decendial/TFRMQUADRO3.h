#pragma once

#include <QDialog>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class TdmQuadro3;

// The window of the decendial transfers statement ("Repasses Decendiais"):
// the period radio group rGrpTrimestreMensal ("Trimestre", "Mensal"), the
// quarter list combomes (panel Panel1) and, in its place in month mode, the
// month list cBoxMes (panel Panel3), the check box "Emitir resumo final"
// (CheckBox1, shown only after 2018), "&Imprimir" (BtnImprimir) and
// "Fechar" (btncancel). Its data module exists while the window is shown;
// every handler runs through guarded(), so an error shows its message and
// leaves the window open.
class TFRMQUADRO3 : public QDialog
{
    Q_OBJECT

public:
    explicit TFRMQUADRO3(QWidget *parent = nullptr);
    ~TFRMQUADRO3() override;

    QGroupBox *rGrpTrimestreMensal = nullptr;
    QGroupBox *Panel1 = nullptr;
    QComboBox *combomes = nullptr;
    QGroupBox *Panel3 = nullptr;
    QComboBox *cBoxMes = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *btncancel = nullptr;

    // The data module; none before the window shows and after it closes.
    TdmQuadro3 *dmQuadro3() const { return m_modulo.get(); }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int r) override;

private:
    void FormShow();
    int modo() const;
    void rGrpTrimestreMensalClick();
    void combomesChange(int index);
    void cBoxMesChange(int index);
    void BtnImprimirClick();

    QButtonGroup *m_modos = nullptr;
    std::unique_ptr<TdmQuadro3> m_modulo;
};

// For the main window's dispatch: a new window (object name "FRMQUADRO3"),
// to be shown modally and freed by the caller.
QDialog *criaTFRMQUADRO3(QWidget *parent);
