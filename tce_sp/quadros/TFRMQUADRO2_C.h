#pragma once

#include "tce_sp/quadros/JanelaDespesa.h"

// Quadro 02-C: the expenses with FUNDEB resources for a quarter, saved as
// QUADRO2_C.XML and exported to the sheet FUNDEB. Like the plain form it
// stands for, showing it reports no page view.
class TFRMQUADRO2_C : public JanelaDespesa
{
    Q_OBJECT

public:
    explicit TFRMQUADRO2_C(QWidget *parent = nullptr);
    ~TFRMQUADRO2_C() override;
};

QDialog *criaTFRMQUADRO2_C(QWidget *parent);
