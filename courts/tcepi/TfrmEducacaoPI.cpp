/*
 * Builds the dialog that gathers the quarter, period, stage and summary choice, and hands its
 * widgets to a TdmEducacaoPI, which prepares the dates and prints. That module is created when the
 * window is first shown and destroyed when it closes; the quarter and print handlers do nothing
 * without it. Labels and the summary flag arrive by name through escreve and reach the module only
 * when printing starts.
 */
#include "courts/tcepi/TfrmEducacaoPI.h"

#include "courts/tcepi/JanelaPI.h"
#include "courts/tcepi/TdmEducacaoPI.h"
#include "framework/connection/BaseDados.h"
#include "framework/errors/TfrmAppException.h"
#include "statements/pattern/JanelaPeriodo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <tuple>

QDialog *criaTfrmEducacaoPI(QWidget *parent) { return new TfrmEducacaoPI(parent); }

TfrmEducacaoPI::TfrmEducacaoPI(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEducacaoPI"));
    setWindowTitle(QStringLiteral("Demonstrativo da Educação"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    JanelaPeriodo::adicionaCabecalho(this, layout, QStringLiteral("Demonstrativo da Educação"));
    cbMesRef = JanelaPeriodo::adicionaTrimestre(this, layout, QStringLiteral("cbMesRef"));
    std::tie(evDataIni, evDataFim) = JanelaPeriodo::adicionaPeriodo(this, layout, QStringLiteral("evDataIni"), QStringLiteral("evDataFim"));
    JanelaPI::titulaPeriodo(evDataIni);
    std::tie(RzRadioGroup, rbEmpenhado, rbLiquidado, rbPago) = JanelaPI::adicionaEstagios(this, layout);
    ChResumoDesp = new QCheckBox(QStringLiteral("Despesa Resumida por proj/ativ (p/Publicação)"), this);
    ChResumoDesp->setObjectName(QStringLiteral("ChResumoDesp"));
    ChResumoDesp->setChecked(true);
    layout->addWidget(ChResumoDesp);
    std::tie(BtnImprimir, btncancel) = JanelaPeriodo::adicionaBotoes(this, layout);
    // activated fires only on the user's own choice, so selecting a quarter from code does not
    // overwrite the dates.
    connect(cbMesRef, &QComboBox::activated, this, guarded([this](int i) { cbMesRefChange(i); }));
    connect(BtnImprimir, &QPushButton::clicked, this, guarded([this] { BtnImprimirClick(); }));
}

TfrmEducacaoPI::~TfrmEducacaoPI() = default;

// An unknown name is ignored. Values are kept in the window, so they may be written before the
// module exists.
void TfrmEducacaoPI::escreve(const QString &alvo, const QVariant &valor)
{
    if (alvo.compare(QLatin1String("RESUMO_PI"), Qt::CaseInsensitive) == 0)
        m_resumoPI = valor.toBool();
    else if (alvo.compare(QLatin1String("tit"), Qt::CaseInsensitive) == 0)
        m_tit = valor.toString();
    else if (alvo.compare(QLatin1String("tit2"), Qt::CaseInsensitive) == 0)
        m_tit2 = valor.toString();
}

void TfrmEducacaoPI::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A repeated show keeps the current module; one after done() starts afresh.
    if (!m_modulo)
        guarded([this] { FormShow(); })();
}

void TfrmEducacaoPI::FormShow()
{
    m_modulo = std::make_unique<TdmEducacaoPI>();
    // The list is positional and must follow the order of tela's fields; it is filled before
    // iniciaForm runs.
    m_modulo->tela = {cbMesRef, evDataIni, evDataFim, RzRadioGroup, ChResumoDesp};
    m_modulo->iniciaForm();
}

void TfrmEducacaoPI::cbMesRefChange(int index)
{
    if (!m_modulo)
        return;
    m_modulo->alteraPeriodo(index);
    evDataIni->setText(m_modulo->dataDe);
    evDataFim->setText(m_modulo->dataAte);
}

void TfrmEducacaoPI::BtnImprimirClick()
{
    if (!m_modulo)
        return;
    if (dm)
        dm->garanteConexao();
    m_modulo->RESUMO_PI = m_resumoPI;
    m_modulo->tit = m_tit;
    m_modulo->tit2 = m_tit2;
    m_modulo->botaoImprimir();
}

void TfrmEducacaoPI::done(int r)
{
    // The module holds pointers to this window's widgets, so it goes first, before QDialog::done
    // emits its closing signals.
    m_modulo.reset();
    QDialog::done(r);
}
