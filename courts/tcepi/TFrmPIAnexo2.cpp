/*
 * Ties one data module to the life of the modal period window. The first show creates the module
 * and hands it the two date fields before its iniciaForm runs, the print button forwards to it,
 * and done() destroys it whatever the dialog's result, so a window shown again starts with a fresh
 * module.
 */
#include "courts/tcepi/TFrmPIAnexo2.h"

#include "courts/tcepi/TdmPIAnexo2.h"
#include "framework/connection/BaseDados.h"
#include "framework/errors/TfrmAppException.h"
#include "statements/pattern/JanelaPeriodo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

QDialog *criaTFrmPIAnexo2(QWidget *parent) { return new TFrmPIAnexo2(parent); }

TFrmPIAnexo2::TFrmPIAnexo2(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPIAnexo2"));
    setWindowTitle(QStringLiteral("PI - Demonst. Financeiro / Manut. Desen. Ensino"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    JanelaPeriodo::adicionaCabecalho(this, layout, QStringLiteral("Demonst. Financeiro / Manut. Desen. Ensino"));
    std::tie(Data1, Data2) = JanelaPeriodo::adicionaPeriodo(this, layout, QStringLiteral("Data1"), QStringLiteral("Data2"));
    Data1->setMaxLength(10);
    Data2->setMaxLength(10);
    std::tie(BtnImprimir, btncancel) = JanelaPeriodo::adicionaBotoes(this, layout);
    connect(BtnImprimir, &QPushButton::clicked, this, guarded([this] { BtnImprimirClick(); }));
}

// Defined here, where TdmPIAnexo2 is a complete type, because unique_ptr cannot delete what the
// header only forward-declares.
TFrmPIAnexo2::~TFrmPIAnexo2() = default;

void TFrmPIAnexo2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_modulo) {
        guarded([this] {
            m_modulo = std::make_unique<TdmPIAnexo2>();
            m_modulo->tela = {Data1, Data2};
            m_modulo->iniciaForm();
        })();
        Data1->setFocus();
    }
}

void TFrmPIAnexo2::BtnImprimirClick()
{
    // Before the first show and after done() there is no module, and a click does nothing.
    if (!m_modulo)
        return;
    if (dm)
        dm->garanteConexao();
    m_modulo->botaoImprimir();
}

void TFrmPIAnexo2::done(int r)
{
    m_modulo.reset();
    QDialog::done(r);
}
