#pragma once

#include "courts/tcema_annexes/JanelaAnexoMA.h"

class TdmMaAnexo03;

// The window of the TCE-MA Anexo III ("ANEXO III", "Demonstrativo da
// Aplicação dos Recursos do FUNDEB"): the period edits Data1 and Data2 (only
// the start edit's keys fill the end date) and the hidden stage group
// "Despesa" (the annex is on the liquidated basis).
class TFrmMaAnexo3 : public JanelaAnexoMA
{
    Q_OBJECT

public:
    explicit TFrmMaAnexo3(QWidget *parent = nullptr);

    TdmMaAnexo03 *_dmMaAnexo03() const;

protected:
    std::unique_ptr<TdmAnexoMA> criaModulo() override;
};

QDialog *criaTFrmMaAnexo3(QWidget *parent);
