/*
 * Builds the window, passes its controls to the data module and turns the user's actions into
 * calls on that module. The constructor creates the module, so texts written through escreve
 * before the window shows already have a target. The first show runs iniciaForm, whose year
 * decides whether the check box of the summarised expense appears. Choosing a quarter fills both
 * date edits from the module, and printing needs both dates. Closing destroys the module, which is
 * why the handlers test it before use.
 */
#include "statements/main_statement/TfrmEducacaoKORV.h"

#include "controls/EDateEd.h"
#include "framework/errors/TfrmAppException.h"
#include "statements/main_statement/TdmEducacaoKORV.h"
#include "statements/pattern/JanelaPeriodo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A radio group of one row of items, the first of them at index 0.
QGroupBox *grupoRadios(QWidget *dono, const QString &nome, const QString &titulo, const QStringList &itens, int marcado)
{
    // The group owns its layout and buttons, and dono owns the group, so nothing here needs
    // deleting. A marcado outside the list leaves all items unchecked; with three items and
    // marcado 1, the second one starts checked.
    auto *g = new QGroupBox(titulo, dono);
    g->setObjectName(nome);
    auto *l = new QHBoxLayout(g);
    for (int i = 0; i < itens.size(); ++i) {
        auto *r = new QRadioButton(itens[i], g);
        r->setChecked(i == marcado);
        l->addWidget(r);
    }
    return g;
}

} // namespace

TfrmEducacaoKORV::TfrmEducacaoKORV(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEducacaoKORV"));
    setWindowTitle(QStringLiteral("Demonstrativo da Educação"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    JanelaPeriodo::adicionaCabecalho(this, layout, QStringLiteral("..:: Demonstrativo da Educação ::.."))
        ->setObjectName(QStringLiteral("PnTitulo"));
    cbMesRef = JanelaPeriodo::adicionaTrimestre(this, layout, QStringLiteral("cbMesRef"));

    auto *periodo = new QGroupBox(QStringLiteral("Por Período"), this);
    auto *lp = new QHBoxLayout(periodo);
    evDataIni = new TEvDateEdit(periodo);
    evDataIni->setObjectName(QStringLiteral("evDataIni"));
    evDataIni->setShowButton(true);
    evDataFim = new TEvDateEdit(periodo);
    evDataFim->setObjectName(QStringLiteral("evDataFim"));
    evDataFim->setShowButton(true);
    lp->addWidget(evDataIni);
    lp->addWidget(new QLabel(QStringLiteral("até"), periodo));
    lp->addWidget(evDataFim);
    layout->addWidget(periodo);

    RzRadioGroup = grupoRadios(this, QStringLiteral("RzRadioGroup"), QString(),
                               {QStringLiteral("Empenhado"), QStringLiteral("Liquidado"), QStringLiteral("Pago")}, 1);
    layout->addWidget(RzRadioGroup);
    rzProcessado = grupoRadios(this, QStringLiteral("rzProcessado"), QString(),
                               {QStringLiteral("Processados "), QStringLiteral("Não Processados "), QStringLiteral("Todos")}, 2);
    layout->addWidget(rzProcessado);
    ChResumoDesp = new QCheckBox(QStringLiteral("Despesa Resumida por proj/ativ (p/Publicação)"), this);
    ChResumoDesp->setObjectName(QStringLiteral("ChResumoDesp"));
    ChResumoDesp->setChecked(true);
    layout->addWidget(ChResumoDesp);

    std::tie(BtnImprimir, btncancel) = JanelaPeriodo::adicionaBotoes(this, layout);

    // FormCreate: the module exists before the window shows.
    m_modulo = std::make_unique<TdmEducacaoKORV>();
    // Filled by position, so the order must stay that of TTela: start date, end date, stage,
    // payables, check box. The module only borrows these pointers.
    m_modulo->tela = {evDataIni, evDataFim, RzRadioGroup, rzProcessado, ChResumoDesp};

    // activated comes from a user's choice, not from a change made in code, and also when the same
    // quarter is picked again, which restores its dates after they were edited by hand.
    connect(cbMesRef, &QComboBox::activated, this, guarded([this](int i) { cbMesRefChange(i); }));
    connect(BtnImprimir, &QPushButton::clicked, this, guarded([this] { BtnImprimirClick(); }));
}

TfrmEducacaoKORV::~TfrmEducacaoKORV() = default;

void TfrmEducacaoKORV::escreve(const QString &alvo, const QVariant &valor)
{
    if (!m_modulo)
        return;
    // The flag's name is matched without regard to case and read as a boolean; any other name is
    // taken as a report text.
    if (alvo.compare(QLatin1String("RESUMO_PI"), Qt::CaseInsensitive) == 0)
        m_modulo->RESUMO_PI = valor.toBool();
    else
        m_modulo->escreveTexto(alvo, valor.toString());
}

void TfrmEducacaoKORV::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_mostrada) {
        // Set before FormShow runs, so a later show event does not initialise the window again,
        // even when the first attempt ended in an error.
        m_mostrada = true;
        guarded([this] { FormShow(); })();
    }
}

void TfrmEducacaoKORV::FormShow()
{
    if (!m_modulo)
        return;
    m_modulo->iniciaForm();
    // Ano is read only after iniciaForm, which loads it. From 2019 the check box is both hidden
    // and cleared, so the checked state given in the constructor does not remain behind a control
    // the user cannot see.
    const bool ate2018 = m_modulo->Ano <= 2018;
    ChResumoDesp->setVisible(ate2018);
    ChResumoDesp->setChecked(ate2018);
}

void TfrmEducacaoKORV::cbMesRefChange(int index)
{
    if (!m_modulo)
        return;
    m_modulo->alteraPeriodo(index);
    evDataIni->setDateText(m_modulo->dataDe);
    evDataFim->setDateText(m_modulo->dataAte);
}

void TfrmEducacaoKORV::BtnImprimirClick()
{
    // An empty date, or a text that is no calendar date (the edit then holds
    // no date), is refused before anything runs.
    const QString vazia = EDateEd::textoVazio(evDataIni->formato());
    if (evDataIni->DateText() == vazia || evDataFim->DateText() == vazia) {
        TdmDemonstrativo::mensagem(QStringLiteral("Entre Trimestre de Referencia ou Período!!!"), TipoMensagem::Informacao);
        cbMesRef->setFocus();
        return;
    }
    if (m_modulo)
        m_modulo->botaoImprimir();
}

void TfrmEducacaoKORV::done(int r)
{
    // The module goes first, while the controls it points to still exist. From here
    // _dmEducacaoKORV() returns null.
    m_modulo.reset();
    QDialog::done(r);
}

QDialog *criaTfrmEducacaoKORV(QWidget *parent) { return new TfrmEducacaoKORV(parent); }
