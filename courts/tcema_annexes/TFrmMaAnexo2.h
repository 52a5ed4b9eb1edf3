#pragma once

#include "courts/tcema_annexes/JanelaAnexoMA.h"

class TdmMaAnexo02;

// The window of the TCE-MA Anexo II ("ANEXO II", "Manutenção e
// Desenvolvimento do Ensino-MDE"): the period edits Data1 and Data2 and the
// hidden stage group "Despesa" (chemp "Empenhada", chliq "Liquidada",
// checked): the annex is always on the liquidated basis.
class TFrmMaAnexo2 : public JanelaAnexoMA
{
    Q_OBJECT

public:
    explicit TFrmMaAnexo2(QWidget *parent = nullptr);

    TdmMaAnexo02 *_dmMaAnexo02() const;

protected:
    std::unique_ptr<TdmAnexoMA> criaModulo() override;
};

QDialog *criaTFrmMaAnexo2(QWidget *parent);
