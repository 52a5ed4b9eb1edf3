/*
 * Builds the period dialog and passes its events on to a data module that lives only while the
 * dialog is open. The constructor lays out the widgets, and showEvent creates the module through
 * the derived class's criaModulo. Choosing a quarter sends its index to the module and copies the
 * resulting dates into the edits; printing is handed to botaoImprimir. done frees the module, so
 * the next showing starts with a new one.
 */
#include "statements/pattern/JanelaPeriodo.h"

#include "framework/connection/BaseDados.h"
#include "framework/report_windows/ConvencoesRelatorioUi.h"
#include "framework/errors/TfrmAppException.h"
#include "statements/pattern/TdmDemonstrativo.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

JanelaPeriodo::JanelaPeriodo(const QString &titulo, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(titulo);
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    adicionaCabecalho(this, layout, titulo);
    cmbTrimestre = adicionaTrimestre(this, layout, QStringLiteral("cmbTrimestre"));

    std::tie(edtDe, edtAte) = adicionaPeriodo(this, layout, QStringLiteral("edtDe"), QStringLiteral("edtAte"));
    edtDe->setMaxLength(10);
    edtAte->setMaxLength(10);

    auto *estagios = new QGroupBox(this);
    // Empty until a derived class calls adicionaEstagio, which needs this layout to exist.
    m_estagios = new QVBoxLayout(estagios);
    layout->addWidget(estagios);

    std::tie(BtnImprimir, btncancel) = adicionaBotoes(this, layout);

    // activated fires only on the user's choice, even of the item already selected, so picking the
    // same quarter again rewrites dates typed by hand.
    connect(cmbTrimestre, &QComboBox::activated, this, guarded([this](int i) { cmbTrimestreChange(i); }));
    connect(BtnImprimir, &QPushButton::clicked, this, guarded([this] { BtnImprimirClick(); }));
}

// Defined here, where TdmDemonstrativo is a complete type; the header only declares it, and
// unique_ptr could not delete it there.
JanelaPeriodo::~JanelaPeriodo() = default;

QLabel *JanelaPeriodo::adicionaCabecalho(QWidget *dono, QBoxLayout *layout, const QString &titulo)
{
    auto *cabecalho = new QLabel(titulo, dono);
    cabecalho->setAlignment(Qt::AlignCenter);
    QFont f = cabecalho->font();
    f.setBold(true);
    cabecalho->setFont(f);
    layout->addWidget(cabecalho);
    return cabecalho;
}

QComboBox *JanelaPeriodo::adicionaTrimestre(QWidget *dono, QBoxLayout *layout, const QString &nome)
{
    auto *trimestre = new QGroupBox(QStringLiteral("Trimestre de Referência"), dono);
    auto *lt = new QVBoxLayout(trimestre);
    auto *lista = new QComboBox(trimestre);
    lista->setObjectName(nome);
    lista->addItems({QStringLiteral("1 - Janeiro - Fevereiro - Março"), QStringLiteral("2 - Abril - Maio - Junho"),
                     QStringLiteral("3 - Julho -  Agosto - Setembro"), QStringLiteral("4 - Outubro - Novembro - Dezembro")});
    // A combo box selects its first item when filled, so the selection is cleared afterwards. The
    // handler later receives 0 to 3, not the 1 to 4 of the captions.
    lista->setCurrentIndex(-1);
    lt->addWidget(lista);
    layout->addWidget(trimestre);
    return lista;
}

std::pair<QLineEdit *, QLineEdit *> JanelaPeriodo::adicionaPeriodo(QWidget *dono, QBoxLayout *layout, const QString &nomeDe,
                                                                   const QString &nomeAte)
{
    auto *periodo = new QGroupBox(QStringLiteral("Periodo"), dono);
    auto *lp = new QGridLayout(periodo);
    auto criaEdit = [&](const QString &nome, const QString &rotulo, int coluna) {
        auto *e = new QLineEdit(periodo);
        e->setObjectName(nome);
        // The mask keeps its slashes, so text() of an edit left blank gives "//" and not an empty
        // string.
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        lp->addWidget(new QLabel(rotulo, periodo), 0, coluna);
        lp->addWidget(e, 1, coluna);
        return e;
    };
    auto *de = criaEdit(nomeDe, QStringLiteral("De"), 0);
    auto *ate = criaEdit(nomeAte, QStringLiteral("Até"), 1);
    layout->addWidget(periodo);
    instalaData1KeyDown(de, ate);
    return {de, ate};
}

std::pair<QPushButton *, QPushButton *> JanelaPeriodo::adicionaBotoes(QDialog *dono, QBoxLayout *layout)
{
    auto *botoes = new QHBoxLayout;
    auto *imprimir = new QPushButton(QStringLiteral("&Imprimir"), dono);
    imprimir->setObjectName(QStringLiteral("BtnImprimir"));
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), dono);
    fechar->setObjectName(QStringLiteral("btncancel"));
    botoes->addWidget(imprimir);
    botoes->addWidget(fechar);
    layout->addLayout(botoes);
    connect(fechar, &QPushButton::clicked, dono, &QDialog::reject);
    return {imprimir, fechar};
}

QRadioButton *JanelaPeriodo::adicionaEstagio(const QString &nome, const QString &texto)
{
    auto *r = new QRadioButton(texto, this);
    r->setObjectName(nome);
    m_estagios->addWidget(r);
    return r;
}

void JanelaPeriodo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A show event can come again while the dialog is open, for instance after it was minimised;
    // the module already there is kept. Creation waits until here because criaModulo is pure
    // virtual and cannot be called from the constructor.
    if (!m_modulo)
        guarded([this] { FormShow(); })();
}

void JanelaPeriodo::FormShow()
{
    // If criaModulo throws, m_modulo stays null and the quarter and print handlers return without
    // doing anything.
    m_modulo = criaModulo();
    m_modulo->iniciaForm();
}

void JanelaPeriodo::cmbTrimestreChange(int index)
{
    if (!m_modulo)
        return;
    m_modulo->alteraPeriodo(index);
    edtDe->setText(m_modulo->dataDe);
    edtAte->setText(m_modulo->dataAte);
}

void JanelaPeriodo::BtnImprimirClick()
{
    if (!m_modulo)
        return;
    // a connection the server dropped while the window was idle comes back first
    if (dm)
        dm->garanteConexao();
    m_modulo->botaoImprimir();
}

void JanelaPeriodo::done(int r)
{
    // Freed before QDialog::done, so modulo() is already null for slots on finished and for the
    // caller when exec returns. Fechar and Esc also arrive here, through reject.
    m_modulo.reset();
    QDialog::done(r);
}
