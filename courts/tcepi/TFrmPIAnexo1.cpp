/*
 * Builds the window that asks for a month and a choice between "Inscrições" and "Saldos", then
 * leaves the printing to a TdmPIAnexo1 module. That module exists from the first show until
 * done(), and reads the choices through the control pointers put in tela. The print handler makes
 * sure of the database connection before calling it, and leaves the window open for another print.
 */
#include "courts/tcepi/TFrmPIAnexo1.h"

#include "courts/tcepi/TdmPIAnexo1.h"
#include "framework/connection/BaseDados.h"
#include "framework/errors/TfrmAppException.h"
#include "statements/pattern/JanelaPeriodo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <tuple>

QDialog *criaTFrmPIAnexo1(QWidget *parent) { return new TFrmPIAnexo1(parent); }

TFrmPIAnexo1::TFrmPIAnexo1(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPIAnexo1"));
    setWindowTitle(QStringLiteral("PI - Demonst. Financeiro / FUNDEB"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    JanelaPeriodo::adicionaCabecalho(this, layout, QStringLiteral("Demonst. Financeiro / FUNDEB"));
    auto *linhaMes = new QHBoxLayout;
    linhaMes->addWidget(new QLabel(QStringLiteral("MÊS"), this));
    mes = new QComboBox(this);
    mes->setObjectName(QStringLiteral("mes"));
    mes->addItems({QStringLiteral("01 - Janeiro"), QStringLiteral("02 - Fevereiro"), QStringLiteral("03 - Março"),
                   QStringLiteral("04 - Abril"), QStringLiteral("05 - Maio"), QStringLiteral("06 - Junho"),
                   QStringLiteral("07 - Julho"), QStringLiteral("08 - Agosto"), QStringLiteral("09 - Setembro"),
                   QStringLiteral("10 - Outubro"), QStringLiteral("11 - Novembro"), QStringLiteral("12 - Dezembro")});
    mes->setMaxVisibleItems(12);
    // Adding items to an empty combo box selects the first one, so the selection is cleared after
    // addItems() and the window opens with no month chosen.
    mes->setCurrentIndex(-1);
    linhaMes->addWidget(mes);
    layout->addLayout(linhaMes);
    auto *grupo = new QGroupBox(QStringLiteral("Empenhos a Pagar"), this);
    grupo->setObjectName(QStringLiteral("GroupBox1"));
    auto *lg = new QHBoxLayout(grupo);
    checkInscricao = new QRadioButton(QStringLiteral("Inscrições"), grupo);
    checkInscricao->setObjectName(QStringLiteral("checkInscricao"));
    RadioButton2 = new QRadioButton(QStringLiteral("Saldos"), grupo);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    // The two buttons share the parent grupo and so exclude each other. One of them is checked
    // from the start, so there is a choice even if the user touches neither.
    checkInscricao->setChecked(true);
    lg->addWidget(checkInscricao);
    lg->addWidget(RadioButton2);
    layout->addWidget(grupo);
    std::tie(BtnImprimir, btncancel) = JanelaPeriodo::adicionaBotoes(this, layout);
    connect(BtnImprimir, &QPushButton::clicked, this, guarded([this] { BtnImprimirClick(); }));
}

TFrmPIAnexo1::~TFrmPIAnexo1() = default;

void TFrmPIAnexo1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs on the first show and not on later ones, so a window shown again keeps its module and
    // does not have the focus moved back to the month.
    if (!m_modulo) {
        guarded([this] {
            m_modulo = std::make_unique<TdmPIAnexo1>();
            // Just one of the two buttons is passed: "Saldos" is chosen when checkInscricao is
            // unchecked. tela has to be filled before iniciaForm().
            m_modulo->tela = {mes, checkInscricao};
            m_modulo->iniciaForm();
        })();
        mes->setFocus();
    }
}

void TFrmPIAnexo1::BtnImprimirClick()
{
    if (!m_modulo)
        return;
    if (dm)
        dm->garanteConexao();
    m_modulo->botaoImprimir();
}

// The module goes before the dialog ends, while the controls it points to still exist. A later
// show then finds m_modulo empty and builds a new one.
void TFrmPIAnexo1::done(int r)
{
    m_modulo.reset();
    QDialog::done(r);
}
