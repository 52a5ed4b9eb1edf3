/*
 * Specialises the common period window for the FUNDEB expenditure statement: it adds three stage
 * radios and supplies a TdmFundefPeriodo wired to the window's own controls.
 */
#include "statements/TFrmFUNDEFperiodo.h"

#include "statements/TdmFundefPeriodo.h"

#include <QLineEdit>
#include <QRadioButton>

TFrmFUNDEFperiodo::TFrmFUNDEFperiodo(QWidget *parent)
    : JanelaPeriodo(QStringLiteral("Despesas Realizadas com Recursos do FUNDEB"), parent)
{
    setObjectName(QStringLiteral("TFrmFUNDEFperiodo"));
    checkEmp = adicionaEstagio(QStringLiteral("checkEmp"), QStringLiteral("Empenhada"));
    checkLiq = adicionaEstagio(QStringLiteral("checkLiq"), QStringLiteral("Liquidada"));
    checkPaga = adicionaEstagio(QStringLiteral("checkPaga"), QStringLiteral("Paga"));
    checkEmp->setChecked(true);
}

// The unchecked cast relies on criaModulo building a TdmFundefPeriodo; change both together.
TdmFundefPeriodo *TFrmFUNDEFperiodo::_dmFundefPeriodo() const { return static_cast<TdmFundefPeriodo *>(modulo()); }

std::unique_ptr<TdmDemonstrativo> TFrmFUNDEFperiodo::criaModulo()
{
    auto m = std::make_unique<TdmFundefPeriodo>();
    // The module gets pointers to this window's widgets, so it must not use them after the window
    // is gone.
    m->tela = {{edtDe, edtAte, checkEmp, checkLiq}, checkPaga};
    return m;
}

QDialog *criaTFrmFUNDEFperiodo(QWidget *parent) { return new TFrmFUNDEFperiodo(parent); }
