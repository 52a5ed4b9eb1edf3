#include "courts/tcema_annexes/TFrmMaAnexo1.h"

#include "courts/tcema_annexes/TdmMAanexo1.h"
#include "framework/connection/BaseDados.h"
#include "framework/errors/TfrmAppException.h"
#include "framework/windows/FuncoesUi.h"

#include <QLayout>
#include <QLineEdit>
#include <QToolButton>

TFrmMaAnexo1::TFrmMaAnexo1(QWidget *parent)
    : JanelaAnexoMA(QStringLiteral("ANEXO I"), QStringLiteral("Demonstrativo da Receita"), QStringLiteral("Data1"),
                    QStringLiteral("Data2"), parent)
{
    setObjectName(QStringLiteral("FrmMaAnexo1"));
    spHelp = new QToolButton(this);
    spHelp->setObjectName(QStringLiteral("spHelp"));
    spHelp->setText(QStringLiteral("?"));
    // The layout must already exist here, so the base constructor has to set it.
    layout()->addWidget(spHelp);
    connect(spHelp, &QToolButton::clicked, this, guarded([this] {
                if (dm)
                    ChamaHelp(QStringLiteral("::/OBRELO_MA_QUADRO_1.htm"), dm->Conexao, this);
            }));
}

// The cast is unchecked: it is right only while criaModulo creates a TdmMAanexo1.
TdmMAanexo1 *TFrmMaAnexo1::_dmMAanexo1() const { return static_cast<TdmMAanexo1 *>(modulo()); }

std::unique_ptr<TdmAnexoMA> TFrmMaAnexo1::criaModulo()
{
    return std::make_unique<TdmMAanexo1>();
}

QDialog *criaTFrmMaAnexo1(QWidget *parent) { return new TFrmMaAnexo1(parent); }
