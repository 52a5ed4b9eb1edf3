#pragma once

#include "tce_sp/quadros/JanelaDespesa.h"

// Quadro 02-A: the expenses 12.122 and 12.361 of the allocations "EF" for a
// quarter, saved as QUADRO2.XML and exported to the sheet ADMERFUND.
class TFRMQUADRO2 : public JanelaDespesa
{
    Q_OBJECT

public:
    explicit TFRMQUADRO2(QWidget *parent = nullptr);
    ~TFRMQUADRO2() override;
};

QDialog *criaTFRMQUADRO2(QWidget *parent);
