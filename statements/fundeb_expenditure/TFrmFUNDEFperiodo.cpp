/*
 * Builds the window that asks for the period and stage of the FUNDEB expenditure statement, and
 * ties its controls to the module that computes and prints it.
 */
#include "statements/fundeb_expenditure/TFrmFUNDEFperiodo.h"

#include "statements/fundeb_expenditure/TdmFundefPeriodo.h"

#include <QLineEdit>
#include <QRadioButton>

QDialog *criaTFrmFUNDEFperiodo(QWidget *parent) { return new TFrmFUNDEFperiodo(parent); }

TFrmFUNDEFperiodo::TFrmFUNDEFperiodo(QWidget *parent)
    : JanelaPeriodo(QStringLiteral("Despesas Realizadas com Recursos do FUNDEB"), parent)
{
    setObjectName(QStringLiteral("TFrmFUNDEFperiodo"));
    // The references let the loop fill the three member pointers themselves.
    const struct { QRadioButton *&botao; const char *nome, *texto; } estagios[] = {
        {checkEmp, "checkEmp", "Empenhada"}, {checkLiq, "checkLiq", "Liquidada"}, {checkPaga, "checkPaga", "Paga"}};
    for (const auto &e : estagios)
        e.botao = adicionaEstagio(QLatin1String(e.nome), QLatin1String(e.texto));
    checkEmp->setChecked(true);
}

std::unique_ptr<TdmDemonstrativo> TFrmFUNDEFperiodo::criaModulo()
{
    auto m = std::make_unique<TdmFundefPeriodo>();
    // The module reads the window's own controls, so they must outlive its use.
    m->tela = {{edtDe, edtAte, checkEmp, checkLiq}, checkPaga};
    return m;
}

// The cast holds because criaModulo creates this type.
TdmFundefPeriodo *TFrmFUNDEFperiodo::_dmFundefPeriodo() const { return static_cast<TdmFundefPeriodo *>(modulo()); }
