#pragma once

#include "statements/pattern/JanelaPeriodo.h"

class QRadioButton;
class TdmTriPeriodo;

// The window of the statement by nature of expense ("Demonstrativo da
// Educação"): the period, the quarter list (which also picks the stage:
// "Liquidada" for the first three quarters, "Empenhada" for the fourth)
// and the stage radios checkliq "Liquidada" (checked at start) and checkemp
// "Empenhada".
class TFrmTriEducaPeriodo : public JanelaPeriodo
{
    Q_OBJECT

public:
    explicit TFrmTriEducaPeriodo(QWidget *parent = nullptr);

    QRadioButton *checkliq = nullptr;
    QRadioButton *checkemp = nullptr;

    TdmTriPeriodo *_dmTriPeriodo() const;

protected:
    std::unique_ptr<TdmDemonstrativo> criaModulo() override;
};

// For the main window's dispatch: a new window (object name
// "TFrmTriEducaPeriodo"), to be shown modally and freed by the caller.
QDialog *criaTFrmTriEducaPeriodo(QWidget *parent);
