/*
 * Builds the Anexo III window from the shared annex window, setting how the dates fill, adding the
 * stage group and supplying TdmMaAnexo03.
 */
#include "courts/tcema_annexes/TFrmMaAnexo3.h"

#include "courts/tcema_annexes/TdmMaAnexo03.h"

TFrmMaAnexo3::TFrmMaAnexo3(QWidget *parent)
    : JanelaAnexoMA(QStringLiteral("ANEXO III"), QStringLiteral("Demonstrativo da Aplicação dos Recursos do FUNDEB"),
                    QStringLiteral("Data1"), QStringLiteral("Data2"), parent)
{
    setObjectName(QStringLiteral("FrmMaAnexo3"));
    preencheSoPeloInicio();
    criaGrupoDespesa(false, false);
}

// The unchecked cast depends on criaModulo creating this same type.
TdmMaAnexo03 *TFrmMaAnexo3::_dmMaAnexo03() const { return static_cast<TdmMaAnexo03 *>(modulo()); }

std::unique_ptr<TdmAnexoMA> TFrmMaAnexo3::criaModulo() { return std::make_unique<TdmMaAnexo03>(); }

QDialog *criaTFrmMaAnexo3(QWidget *parent) { return new TFrmMaAnexo3(parent); }
