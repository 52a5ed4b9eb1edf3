#pragma once

#include "tce_sp/older_education/JanelaEducacao.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

// The quarterly education statement ("Demonstrativo Trimestral da
// Educação."): the quarter list combomes (no quarter picked at start),
// CheckBox1 (the expense listing without its element lines) and the stage
// radios checkliq "Liquidada" (checked at start) and checkemp "Empenhada".
class TFrmEducacao : public JanelaEducacao
{
    Q_OBJECT

public:
    explicit TFrmEducacao(QWidget *parent = nullptr);

    QComboBox *combomes = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QRadioButton *checkliq = nullptr;
    QRadioButton *checkemp = nullptr;

protected:
    void BtnImprimirClick() override;
};

// For the main window's dispatch: a new window, shown modally and freed by
// the caller.
QDialog *criaTFrmEducacao(QWidget *parent);
