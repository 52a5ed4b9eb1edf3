/*
 * Lays out the FUNDEB period window and passes its events to a TdmFundebPI module, which does the
 * work. The module is created when the window is first shown, gets pointers to the controls
 * through tela, and is destroyed when the dialog ends. Handlers therefore test m_modulo before
 * using it.
 */
#include "courts/tcepi/TFrmFundebPI.h"

#include "courts/tcepi/JanelaPI.h"
#include "courts/tcepi/TdmFundebPI.h"
#include "framework/connection/BaseDados.h"
#include "framework/errors/TfrmAppException.h"
#include "statements/pattern/JanelaPeriodo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <tuple>

QDialog *criaTFrmFundebPI(QWidget *parent) { return new TFrmFundebPI(parent); }

TFrmFundebPI::TFrmFundebPI(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmFundebPI"));
    const QString titulo = QStringLiteral("Despesas Realizadas com Recursos do FUNDEB");
    setWindowTitle(titulo);
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    JanelaPeriodo::adicionaCabecalho(this, layout, titulo);
    cbMesRef = JanelaPeriodo::adicionaTrimestre(this, layout, QStringLiteral("cbMesRef"));
    std::tie(Data1, Data2) = JanelaPeriodo::adicionaPeriodo(this, layout, QStringLiteral("Data1"), QStringLiteral("Data2"));
    JanelaPI::titulaPeriodo(Data1);
    std::tie(RzRadioGroup, rbEmpenhado, rbLiquidado, rbPago) = JanelaPI::adicionaEstagios(this, layout);
    std::tie(BtnImprimir, btncancel) = JanelaPeriodo::adicionaBotoes(this, layout);
    connect(cbMesRef, &QComboBox::activated, this, guarded([this](int i) { cbMesRefChange(i); }));
    connect(BtnImprimir, &QPushButton::clicked, this, guarded([this] { BtnImprimirClick(); }));
}

// Defined here because the header only declares TdmFundebPI, and unique_ptr needs the full type to
// delete it.
TFrmFundebPI::~TFrmFundebPI() = default;

// A window can get more than one show event; the test keeps the module and its state from being
// rebuilt.
void TFrmFundebPI::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_modulo)
        guarded([this] { FormShow(); })();
}

void TFrmFundebPI::FormShow()
{
    m_modulo = std::make_unique<TdmFundebPI>();
    // The controls must be set before iniciaForm() runs.
    m_modulo->tela = {cbMesRef, Data1, Data2, RzRadioGroup};
    m_modulo->iniciaForm();
}

void TFrmFundebPI::cbMesRefChange(int index)
{
    if (!m_modulo)
        return;
    m_modulo->alteraPeriodo(index);
    Data1->setText(m_modulo->dataDe);
    Data2->setText(m_modulo->dataAte);
}

// close() ends in done(), which destroys the module, so nothing after it may use m_modulo.
void TFrmFundebPI::BtnImprimirClick()
{
    if (!m_modulo)
        return;
    if (dm)
        dm->garanteConexao();
    m_modulo->botaoImprimir();
    // each print starts from a window opened anew
    if (m_modulo->impresso())
        close();
}

void TFrmFundebPI::done(int r)
{
    m_modulo.reset();
    QDialog::done(r);
}
