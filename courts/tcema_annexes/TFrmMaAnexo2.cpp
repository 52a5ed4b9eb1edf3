/*
 * Builds the Anexo II window from the shared annex window, adding the stage group and supplying
 * TdmMaAnexo02 as the module behind it.
 */
#include "courts/tcema_annexes/TFrmMaAnexo2.h"

#include "courts/tcema_annexes/TdmMaAnexo02.h"

TFrmMaAnexo2::TFrmMaAnexo2(QWidget *parent)
    : JanelaAnexoMA(QStringLiteral("ANEXO II"), QStringLiteral("Manutenção e Desenvolvimento do Ensino-MDE"),
                    QStringLiteral("Data1"), QStringLiteral("Data2"), parent)
{
    setObjectName(QStringLiteral("FrmMaAnexo2"));
    criaGrupoDespesa(false, false);
}

// The unchecked cast depends on criaModulo creating this same type.
TdmMaAnexo02 *TFrmMaAnexo2::_dmMaAnexo02() const { return static_cast<TdmMaAnexo02 *>(modulo()); }

std::unique_ptr<TdmAnexoMA> TFrmMaAnexo2::criaModulo()
{
    return std::make_unique<TdmMaAnexo02>();
}

QDialog *criaTFrmMaAnexo2(QWidget *parent) { return new TFrmMaAnexo2(parent); }
