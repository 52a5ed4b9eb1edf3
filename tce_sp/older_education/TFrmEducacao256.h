#pragma once

#include "tce_sp/older_education/JanelaEducacao.h"

class QLineEdit;
class QRadioButton;

// The education statement over a typed period ("Demonstrativo da
// Educação."): the date edits Data1 ("De") and Data2 ("Até"), empty at
// start, and the stage radios checkliq "Liquidada" (checked at start) and
// checkemp "Empenhada". The columns are the dates before Data1, the period
// and everything up to Data2.
class TFrmEducacao256 : public JanelaEducacao
{
    Q_OBJECT

public:
    explicit TFrmEducacao256(QWidget *parent = nullptr);

    QLineEdit *Data1 = nullptr;
    QLineEdit *Data2 = nullptr;
    QRadioButton *checkliq = nullptr;
    QRadioButton *checkemp = nullptr;

protected:
    void BtnImprimirClick() override;
};

// For the main window's dispatch: a new window, shown modally and freed by
// the caller.
QDialog *criaTFrmEducacao256(QWidget *parent);
