/*
 * Builds the period window of the education statement and passes the user's choices to its data
 * module. Showing the window creates the module and loads its year, the month list writes a whole
 * month into the two date edits, and printing fills the module's tela from the controls and starts
 * it. The module lives from the first show until done(), so handlers that need it test m_modulo
 * first.
 */
#include "statements/revenue_tied/TFrmEducacaoPeriodo.h"

#include "framework/connection/BaseDados.h"
#include "framework/connection/Funcoes.h"
#include "framework/errors/TfrmAppException.h"
#include "statements/pattern/JanelaPeriodo.h"
#include "statements/revenue_tied/TdmEducacaoPeriodo.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QDialog *criaTFrmEducacaoPeriodo(QWidget *parent) { return new TFrmEducacaoPeriodo(parent); }

TFrmEducacaoPeriodo::TFrmEducacaoPeriodo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmeducacaoPeriodo"));
    setWindowTitle(QStringLiteral("Aplicação na Educação"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    JanelaPeriodo::adicionaCabecalho(this, layout, QStringLiteral("Aplicação na Educação"))
        ->setObjectName(QStringLiteral("PnTitulo"));

    rGrpTrimestreMensal = new QGroupBox(QStringLiteral("Período"), this);
    rGrpTrimestreMensal->setObjectName(QStringLiteral("rGrpTrimestreMensal"));
    auto *lg = new QHBoxLayout(rGrpTrimestreMensal);
    auto *trimestre = new QRadioButton(QStringLiteral("Trimestre"), rGrpTrimestreMensal);
    auto *mensal = new QRadioButton(QStringLiteral("Mensal"), rGrpTrimestreMensal);
    // Trimestre is created before Mensal, and rGrpTrimestreMensalClick relies on that order: index
    // 0 has to mean Trimestre.
    trimestre->setChecked(true);
    lg->addWidget(trimestre);
    lg->addWidget(mensal);
    layout->addWidget(rGrpTrimestreMensal);

    std::tie(Data1, Data2) = JanelaPeriodo::adicionaPeriodo(this, layout, QStringLiteral("Data1"), QStringLiteral("Data2"));
    Data1->setMaxLength(10);
    Data2->setMaxLength(10);

    pnlMes = new QWidget(this);
    pnlMes->setObjectName(QStringLiteral("pnlMes"));
    auto *lm = new QHBoxLayout(pnlMes);
    lm->addWidget(new QLabel(QStringLiteral("Mês de Referência"), pnlMes));
    cBoxMes = new QComboBox(pnlMes);
    cBoxMes->setObjectName(QStringLiteral("cBoxMes"));
    cBoxMes->addItems({QStringLiteral("1 - Janeiro"), QStringLiteral("2 - Fevereiro"), QStringLiteral("3 - Março"),
                       QStringLiteral("4 - Abril"), QStringLiteral("5 - Maio"), QStringLiteral("6 - Junho"),
                       QStringLiteral("7 - Julho"), QStringLiteral("8 - Agosto"), QStringLiteral("9 - Setembro"),
                       QStringLiteral("10 - Outubro"), QStringLiteral("11 - Novembro"), QStringLiteral("12 - Dezembro")});
    // No month is selected at the start, because the date edits have not been filled from the list
    // yet.
    cBoxMes->setCurrentIndex(-1);
    lm->addWidget(cBoxMes);
    pnlMes->setVisible(false);
    layout->addWidget(pnlMes);

    auto *estagios = new QGroupBox(this);
    auto *le = new QVBoxLayout(estagios);
    checkliq = new QRadioButton(QStringLiteral("Liquidada"), estagios);
    checkliq->setObjectName(QStringLiteral("checkliq"));
    checkemp = new QRadioButton(QStringLiteral("Empenhada"), estagios);
    checkemp->setObjectName(QStringLiteral("checkemp"));
    checkliq->setChecked(true);
    le->addWidget(checkliq);
    le->addWidget(checkemp);
    layout->addWidget(estagios);

    std::tie(BtnImprimir, btncancel) = JanelaPeriodo::adicionaBotoes(this, layout);

    // clicked and activated come from user actions only, so the setChecked and setCurrentIndex
    // calls above start no handler. activated also fires when the same month is picked again,
    // which rewrites dates edited by hand in between.
    for (QRadioButton *r : {trimestre, mensal})
        connect(r, &QRadioButton::clicked, this, guarded([this] { rGrpTrimestreMensalClick(); }));
    connect(cBoxMes, &QComboBox::activated, this, guarded([this](int i) { cBoxMesChange(i); }));
    connect(BtnImprimir, &QPushButton::clicked, this, guarded([this] { BtnImprimirClick(); }));
}

// Defined here because the header only forward-declares TdmEducacaoPeriodo, and unique_ptr needs
// the complete type to delete it.
TFrmEducacaoPeriodo::~TFrmEducacaoPeriodo() = default;

void TFrmEducacaoPeriodo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window can receive more than one show event in its life, for instance when it is restored;
    // the test keeps the module already in use.
    if (!m_modulo)
        guarded([this] { FormShow(); })();
}

void TFrmEducacaoPeriodo::FormShow()
{
    m_modulo = std::make_unique<TdmEducacaoPeriodo>();
    m_modulo->iniciaForm();
}

void TFrmEducacaoPeriodo::rGrpTrimestreMensalClick()
{
    // Only the visibility of the month panel changes; dates already in the edits stay when the
    // mode is switched.
    pnlMes->setVisible(TdmDemonstrativo::gerenciaRadioGroup(QStringLiteral("PEGA_INDEX"), rGrpTrimestreMensal) != 0);
}

void TFrmEducacaoPeriodo::cBoxMesChange(int index)
{
    // Ano comes from the module, so without one there is no year to build the dates with.
    if (!m_modulo || index < 0 || index > 11)
        return;
    const int mes = index + 1;
    const int ano = m_modulo->Ano;
    // The month is padded to two digits to fit the edit's mask: index 1 with Ano 2024 writes
    // 01/02/2024. The end date takes its day from UltimoDiaMes for the same month and year.
    Data1->setText(QStringLiteral("01/%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano));
    Data2->setText(QDate(ano, mes, UltimoDiaMes(mes, ano)).toString(QStringLiteral("dd/MM/yyyy")));
}

void TFrmEducacaoPeriodo::BtnImprimirClick()
{
    if (!m_modulo)
        return;
    // a connection the server dropped while the window was idle comes back first
    if (dm)
        dm->garanteConexao();
    // Only checkemp is passed on: false means the Liquidada stage. tela is refilled on each print,
    // so the module sees the current choices.
    m_modulo->tela = {Data1, Data2, checkemp->isChecked()};
    m_modulo->botaoImprimir();
}

void TFrmEducacaoPeriodo::done(int r)
{
    // Accepting and rejecting the dialog both pass through here. The module is released with the
    // datasets and report it owns, and the next show creates a fresh one.
    m_modulo.reset();
    QDialog::done(r);
}
