#pragma once

#include "statements/pattern/JanelaPeriodo.h"

class QRadioButton;
class TdmFundefPeriodo;

// For the main window's dispatch: a new "Despesas Realizadas com Recursos
// do FUNDEB" window (object name "TFrmFUNDEFperiodo"), to be shown modally
// and freed by the caller.
QDialog *criaTFrmFUNDEFperiodo(QWidget *parent);

// The window of the FUNDEB expenditure statement: the period, the quarter
// list (dates only: the stage stays as chosen) and the stage radios
// checkEmp "Empenhada" (checked at start), checkLiq "Liquidada" and
// checkPaga "Paga".
class TFrmFUNDEFperiodo : public JanelaPeriodo
{
    Q_OBJECT

public:
    explicit TFrmFUNDEFperiodo(QWidget *parent = nullptr);
    TdmFundefPeriodo *_dmFundefPeriodo() const;
    QRadioButton *checkEmp = nullptr, *checkLiq = nullptr, *checkPaga = nullptr;

protected:
    std::unique_ptr<TdmDemonstrativo> criaModulo() override;
};
