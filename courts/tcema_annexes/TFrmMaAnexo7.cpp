/*
 * Builds the Anexo VII window from the shared annex window, with its own edit names and stage
 * group, and supplies TdmMAanexo7.
 */
#include "courts/tcema_annexes/TFrmMaAnexo7.h"

#include "courts/tcema_annexes/TdmMAanexo7.h"

TFrmMaAnexo7::TFrmMaAnexo7(QWidget *parent)
    : JanelaAnexoMA(QStringLiteral("ANEXO VII"), QStringLiteral("Demonstrativo de Aplicação do Ensino"),
                    QStringLiteral("evDataIni"), QStringLiteral("evDataFim"), parent)
{
    setObjectName(QStringLiteral("FrmMaAnexo7"));
    semPreenchimento();
    criaGrupoDespesa(true, true);
}

// The unchecked cast depends on criaModulo creating this same type.
TdmMAanexo7 *TFrmMaAnexo7::_dmMAanexo7() const { return static_cast<TdmMAanexo7 *>(modulo()); }

std::unique_ptr<TdmAnexoMA> TFrmMaAnexo7::criaModulo() { return std::make_unique<TdmMAanexo7>(); }

QDialog *criaTFrmMaAnexo7(QWidget *parent) { return new TFrmMaAnexo7(parent); }
