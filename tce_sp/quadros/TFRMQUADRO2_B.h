#pragma once

#include "tce_sp/quadros/JanelaDespesa.h"

// Quadro 02-B: the expenses 12.365 ("EI"), 12.366 ("EF") and 12.367 ("EF" or
// "EI") for a quarter, saved as QUADRO2_B.XML and exported to the sheet
// INJAESP.
class TFRMQUADRO2_B : public JanelaDespesa
{
    Q_OBJECT

public:
    explicit TFRMQUADRO2_B(QWidget *parent = nullptr);
    ~TFRMQUADRO2_B() override;
};

QDialog *criaTFRMQUADRO2_B(QWidget *parent);
