#pragma once

#include <QDialog>
#include <memory>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class TdmEducacaoPeriodo;

// For the main window's dispatch: a new "Aplicação na Educação" window, to
// be shown modally and freed by the caller.
QDialog *criaTFrmEducacaoPeriodo(QWidget *parent);

// The window of the revenue tied to education statement: the period mode
// rGrpTrimestreMensal ("Trimestre": both dates typed; "Mensal": the month
// list cBoxMes of pnlMes fills them), the edits Data1 and Data2
// ("99/99/9999"), the stage radios checkliq "Liquidada" (checked at start)
// and checkemp "Empenhada", "&Imprimir" (BtnImprimir) and "Fechar"
// (btncancel). Its data module exists while the window is shown; every
// handler runs through guarded(), so an error shows its message and leaves
// the window open.
class TFrmEducacaoPeriodo : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmEducacaoPeriodo(QWidget *parent = nullptr);
    ~TFrmEducacaoPeriodo() override;

    QGroupBox *rGrpTrimestreMensal = nullptr;
    QLineEdit *Data1 = nullptr;
    QLineEdit *Data2 = nullptr;
    QWidget *pnlMes = nullptr;
    QComboBox *cBoxMes = nullptr;
    QRadioButton *checkliq = nullptr;
    QRadioButton *checkemp = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *btncancel = nullptr;

    // The data module; none while the window is not shown.
    TdmEducacaoPeriodo *dmEducacaoPeriodo() const { return m_modulo.get(); }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int r) override;

private:
    void FormShow();
    void rGrpTrimestreMensalClick();
    void cBoxMesChange(int index);
    void BtnImprimirClick();

    std::unique_ptr<TdmEducacaoPeriodo> m_modulo;
};
