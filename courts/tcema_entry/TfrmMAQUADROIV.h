#pragma once

#include "courts/tcema_entry/JanelaQuadroMA.h"

// Anexo IV of TCE-MA, "DEMONSTRATIVO DOS RESULTADOS FINANCEIROS DO
// SEMESTRE": three tabs (groups "01", "02", "03": pay of the teaching
// staff, their average pay, other MDE expenses) over
// OBRELOMA2007QUADROIV.XML; its print adds TOTAL ( 1 + 3 ).
class TfrmMAQUADROIV : public JanelaQuadroMA
{
    Q_OBJECT

public:
    explicit TfrmMAQUADROIV(QWidget *parent = nullptr);
    static DefinicaoQuadroMA definicao();
};

// For the main window's dispatch: a new window, shown modally and freed by
// the caller.
QDialog *criaTfrmMAQUADROIV(QWidget *parent);
