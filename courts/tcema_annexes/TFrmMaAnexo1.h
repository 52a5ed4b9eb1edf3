#pragma once

#include "courts/tcema_annexes/JanelaAnexoMA.h"

class QToolButton;
class TdmMAanexo1;

// The window of the TCE-MA Anexo I ("ANEXO I", "Demonstrativo da Receita"):
// the period edits Data1 and Data2 and the help button spHelp.
class TFrmMaAnexo1 : public JanelaAnexoMA
{
    Q_OBJECT

public:
    explicit TFrmMaAnexo1(QWidget *parent = nullptr);

    QToolButton *spHelp = nullptr;

    TdmMAanexo1 *_dmMAanexo1() const;

protected:
    std::unique_ptr<TdmAnexoMA> criaModulo() override;
};

// For the main window's dispatch: a new window, to be shown modally and
// freed by the caller.
QDialog *criaTFrmMaAnexo1(QWidget *parent);
