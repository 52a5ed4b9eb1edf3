#pragma once

#include "courts/tcema_annexes/JanelaAnexoMA.h"

class TdmMAanexo7;

// The window of the TCE-MA Anexo VII ("ANEXO VII", "Demonstrativo de
// Aplicação do Ensino"): the period edits evDataIni and evDataFim (no
// end-date fill) and the visible stage group GB "Despesa" (chemp
// "Empenhada", chliq "Liquidada", checked, chpag "Paga").
class TFrmMaAnexo7 : public JanelaAnexoMA
{
    Q_OBJECT

public:
    explicit TFrmMaAnexo7(QWidget *parent = nullptr);

    TdmMAanexo7 *_dmMAanexo7() const;

protected:
    std::unique_ptr<TdmAnexoMA> criaModulo() override;
};

QDialog *criaTFrmMaAnexo7(QWidget *parent);
