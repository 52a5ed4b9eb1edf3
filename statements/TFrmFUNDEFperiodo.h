#pragma once

#include "statements/JanelaPeriodo.h"

class QRadioButton;
class TdmFundefPeriodo;

// The window of the FUNDEB expenditure statement ("Despesas Realizadas com
// Recursos do FUNDEB"): the period, the quarter list (dates only) and the
// stage radios checkEmp "Empenhada" (checked at start), checkLiq
// "Liquidada" and checkPaga "Paga".
class TFrmFUNDEFperiodo : public JanelaPeriodo
{
    Q_OBJECT

public:
    explicit TFrmFUNDEFperiodo(QWidget *parent = nullptr);

    QRadioButton *checkEmp = nullptr;
    QRadioButton *checkLiq = nullptr;
    QRadioButton *checkPaga = nullptr;

    TdmFundefPeriodo *_dmFundefPeriodo() const;

protected:
    std::unique_ptr<TdmDemonstrativo> criaModulo() override;
};

// For the main window's dispatch: a new window (object name
// "TFrmFUNDEFperiodo"), to be shown modally and freed by the caller.
QDialog *criaTFrmFUNDEFperiodo(QWidget *parent);
