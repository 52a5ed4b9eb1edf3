#pragma once

#include "tce_sp/older_education/JanelaEducacao.h"

class QComboBox;
class QGroupBox;
class QRadioButton;

// The TCE-MT education statement ("Demonstrativo Trimestral da Educação."
// of the TCE-MT menu): the quarter list combomes and the stage group
// RadioGroup1 with "Empenhada" (index 0) and "Liquidada" (index 1, checked
// at start). The window closes itself once its report has been shown.
class TFrmEducacao_PI : public JanelaEducacao
{
    Q_OBJECT

public:
    explicit TFrmEducacao_PI(QWidget *parent = nullptr);

    QComboBox *combomes = nullptr;
    QGroupBox *RadioGroup1 = nullptr;
    QRadioButton *rgEmpenhada = nullptr;
    QRadioButton *rgLiquidada = nullptr;

protected:
    void BtnImprimirClick() override;
};

// For the main window's dispatch: a new window, shown modally and freed by
// the caller.
QDialog *criaTFrmEducacao_PI(QWidget *parent);
