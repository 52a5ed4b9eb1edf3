/*
 * Builds the dialog in which the user picks a quarter or a month, and hands the choice to a
 * TdmQuadro3 that computes and prints the statement. Showing the window creates that module and
 * lends it the two lists; a pick in either list sets its period at once. The print button copies
 * the mode, the month and the summary choice into the module before starting it. Closing destroys
 * the module, and until the next showing the handlers that use it return at once.
 */
#include "statements/decendial/TFRMQUADRO3.h"

#include "framework/connection/BaseDados.h"
#include "framework/errors/TfrmAppException.h"
#include "statements/decendial/TdmQuadro3.h"
#include "statements/pattern/JanelaPeriodo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFRMQUADRO3::TFRMQUADRO3(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FRMQUADRO3"));
    setWindowTitle(QStringLiteral("Repasses Decendiais"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    JanelaPeriodo::adicionaCabecalho(this, layout, QStringLiteral("Repasses Financeiros"))->setObjectName(QStringLiteral("PnTitulo"));

    rGrpTrimestreMensal = new QGroupBox(QStringLiteral("Período"), this);
    rGrpTrimestreMensal->setObjectName(QStringLiteral("rGrpTrimestreMensal"));
    auto *lm = new QHBoxLayout(rGrpTrimestreMensal);
    m_modos = new QButtonGroup(this);
    int id = 0;
    for (const QString &item : {QStringLiteral("Trimestre"), QStringLiteral("Mensal")}) {
        auto *r = new QRadioButton(item, rGrpTrimestreMensal);
        // The ids are the modes that modo() passes on: 0 for the quarter, 1 for the month.
        m_modos->addButton(r, id++);
        lm->addWidget(r);
    }
    m_modos->button(0)->setChecked(true);
    layout->addWidget(rGrpTrimestreMensal);

    // the quarter list and the month list take the same place
    combomes = JanelaPeriodo::adicionaTrimestre(this, layout, QStringLiteral("combomes"));
    // The cast relies on the helper putting the list inside a group box; that box is what the mode
    // switch hides.
    Panel1 = qobject_cast<QGroupBox *>(combomes->parentWidget());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel3 = new QGroupBox(QStringLiteral("Mês de Referência"), this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto *l3 = new QVBoxLayout(Panel3);
    cBoxMes = new QComboBox(Panel3);
    cBoxMes->setObjectName(QStringLiteral("cBoxMes"));
    const char *const meses[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
                                 "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
    for (int i = 0; i < 12; ++i)
        cBoxMes->addItem(QStringLiteral("%1 - %2").arg(i + 1).arg(QString::fromUtf8(meses[i])));
    // No month is preselected, so printing in month mode without a pick sends month 0, which
    // botaoImprimir refuses.
    cBoxMes->setCurrentIndex(-1);
    l3->addWidget(cBoxMes);
    layout->insertWidget(layout->indexOf(Panel1) + 1, Panel3);
    Panel3->hide();

    CheckBox1 = new QCheckBox(QStringLiteral("Emitir resumo final"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    layout->addWidget(CheckBox1);

    std::tie(BtnImprimir, btncancel) = JanelaPeriodo::adicionaBotoes(this, layout);

    connect(m_modos, &QButtonGroup::idClicked, this, guarded([this](int) { rGrpTrimestreMensalClick(); }));
    // a pick by the user; selecting an item from code runs nothing
    connect(combomes, &QComboBox::activated, this, guarded([this](int i) { combomesChange(i); }));
    connect(cBoxMes, &QComboBox::activated, this, guarded([this](int i) { cBoxMesChange(i); }));
    connect(BtnImprimir, &QPushButton::clicked, this, guarded([this] { BtnImprimirClick(); }));
}

TFRMQUADRO3::~TFRMQUADRO3() = default;

void TFRMQUADRO3::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The window can be shown again without having been closed; the existing module and its period
    // are then kept.
    if (!m_modulo)
        guarded([this] { FormShow(); })();
}

void TFRMQUADRO3::FormShow()
{
    m_modulo = std::make_unique<TdmQuadro3>();
    m_modulo->tela = {combomes, cBoxMes};
    m_modulo->iniciaForm();
    CheckBox1->setVisible(m_modulo->Ano > 2018);
}

int TFRMQUADRO3::modo() const
{
    return m_modos->checkedId();
}

void TFRMQUADRO3::rGrpTrimestreMensalClick()
{
    const bool trimestre = modo() == 0;
    Panel1->setVisible(trimestre);
    Panel3->setVisible(!trimestre);
}

void TFRMQUADRO3::combomesChange(int index)
{
    if (!m_modulo)
        return;
    m_modulo->rGrpTrimestreMensal = modo();
    m_modulo->alteraPeriodo(index);
}

void TFRMQUADRO3::cBoxMesChange(int index)
{
    if (!m_modulo)
        return;
    // Three months to a quarter: May has index 4, and 4 / 3 gives index 1, the second quarter.
    // Moving combomes from code emits no activated signal, so the period is set directly
    // afterwards.
    const int trimestre = index < 0 ? 0 : index / 3;
    combomes->setCurrentIndex(trimestre);
    m_modulo->alteraPeriodo(trimestre);
}

void TFRMQUADRO3::BtnImprimirClick()
{
    if (!m_modulo)
        return;
    if (dm)
        dm->garanteConexao();
    m_modulo->rGrpTrimestreMensal = modo();
    m_modulo->MesSelec = cBoxMes->currentIndex() + 1;
    m_modulo->ResumoFinal = CheckBox1->isChecked();
    m_modulo->botaoImprimir();
}

void TFRMQUADRO3::done(int r)
{
    // Accepting, rejecting and closing the dialog all end here, so the module is released each
    // time and the next showing starts with a new one.
    m_modulo.reset();
    QDialog::done(r);
}

QDialog *criaTFRMQUADRO3(QWidget *parent) { return new TFRMQUADRO3(parent); }
