/*
 * Adds the two stage radios to the period window it derives from and supplies the module that
 * prints the statement by nature of expense.
 */
#include "statements/nature_of_expense/TFrmTriEducaPeriodo.h"

#include "statements/nature_of_expense/TdmTriPeriodo.h"

#include <QLineEdit>
#include <QRadioButton>

TFrmTriEducaPeriodo::TFrmTriEducaPeriodo(QWidget *parent) : JanelaPeriodo(QStringLiteral("Demonstrativo da Educação"), parent)
{
    setObjectName(QStringLiteral("TFrmTriEducaPeriodo"));
    checkliq = adicionaEstagio(QStringLiteral("checkliq"), QStringLiteral("Liquidada"));
    checkemp = adicionaEstagio(QStringLiteral("checkemp"), QStringLiteral("Empenhada"));
    checkliq->setChecked(true);
}

TdmTriPeriodo *TFrmTriEducaPeriodo::_dmTriPeriodo() const { return static_cast<TdmTriPeriodo *>(modulo()); }

std::unique_ptr<TdmDemonstrativo> TFrmTriEducaPeriodo::criaModulo()
{
    auto m = std::make_unique<TdmTriPeriodo>();
    // Filled by position: the two dates, then checkemp before checkliq, the reverse of the order
    // in which the radios are created.
    m->tela = {edtDe, edtAte, checkemp, checkliq};
    return m;
}

QDialog *criaTFrmTriEducaPeriodo(QWidget *parent) { return new TFrmTriEducaPeriodo(parent); }
