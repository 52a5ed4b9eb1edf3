/*
 * A dialog that takes two optional dates and prints the transfers between them. The constructor
 * builds the controls and connects the print button to BtnImprimirClick, which reads both edits,
 * turns them into bounds, opens the listing on the shared dm->Conexao, prints its report and
 * closes it. One ListagemTransferencias lives as long as the window and is opened and closed again
 * at each print.
 */
#include "statements/TFRMTRANS.h"

#include "framework/BaseDados.h"
#include "framework/ConvencoesRelatorioUi.h"
#include "framework/TfrmAppException.h"
#include "statements/ListagemTransferencias.h"
#include "statements/RegrasEducacao.h"
#include "statements/TdmDemonstrativo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFRMTRANS::TFRMTRANS(QWidget *parent) : QDialog(parent), m_listagem(std::make_unique<ListagemTransferencias>())
{
    setObjectName(QStringLiteral("TFRMTRANS"));
    setWindowTitle(QStringLiteral("Visualizar Transferências"));
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Visualizar Trasferência"), this);
    titulo->setAlignment(Qt::AlignCenter);
    layout->addWidget(titulo);
    auto *periodo = new QGroupBox(QStringLiteral("Periodo"), this);
    auto *lp = new QGridLayout(periodo);
    // The label goes in row 0 and its edit below it in row 1 of the same column; the mask shows
    // '_' for each digit not yet typed.
    auto criaEdit = [&](const QString &nome, const QString &rotulo, int coluna) {
        auto *e = new QLineEdit(periodo);
        e->setObjectName(nome);
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        lp->addWidget(new QLabel(rotulo, periodo), 0, coluna);
        lp->addWidget(e, 1, coluna);
        return e;
    };
    Data1 = criaEdit(QStringLiteral("Data1"), QStringLiteral("De"), 0);
    Data2 = criaEdit(QStringLiteral("Data2"), QStringLiteral("Até"), 1);
    layout->addWidget(periodo);
    auto *botoes = new QHBoxLayout;
    BtnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    btncancel = new QPushButton(QStringLiteral("Fechar"), this);
    btncancel->setObjectName(QStringLiteral("btncancel"));
    botoes->addWidget(BtnImprimir);
    botoes->addWidget(btncancel);
    layout->addLayout(botoes);
    instalaData1KeyDown(Data1, Data2);
    connect(BtnImprimir, &QPushButton::clicked, this, guarded([this] { BtnImprimirClick(); }));
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here, where ListagemTransferencias is a complete type, as deleting through the
// unique_ptr requires.
TFRMTRANS::~TFRMTRANS() = default;

void TFRMTRANS::BtnImprimirClick()
{
    // Blank digits count as spaces around the slashes, so trimming an empty edit leaves "/  /"; a
    // partly filled edit fails that comparison and goes to converteData.
    const QString t1 = TdmDemonstrativo::gerenciaEdits(QStringLiteral("PEGA_TEXTO"), Data1);
    const QString t2 = TdmDemonstrativo::gerenciaEdits(QStringLiteral("PEGA_TEXTO"), Data2);
    // An empty edit sets no bound; a filled one must be a date.
    const QDate de = t1.trimmed() == QLatin1String("/  /") ? QDate() : RegrasEducacao::converteData(t1);
    const QDate ate = t2.trimmed() == QLatin1String("/  /") ? QDate() : RegrasEducacao::converteData(t2);
    m_listagem->abre(dm->Conexao, de, ate);
    // The heading takes the texts as read, not the parsed dates, so an open bound shows as blanks
    // and slashes.
    Relatorio &r = m_listagem->relatorio(QStringLiteral("TRANSFERENCIAS EFETUADAS NO PERIODO DE ") + t1 + QStringLiteral(" ATÉ ") + t2);
    // The listing prints through the same output as the statements.
    struct Impressor : TdmDemonstrativo
    {
        void botaoImprimir() override {}
    };
    Impressor().imprimir(r);
    // The report r was obtained from m_listagem, so the close comes after the printing.
    m_listagem->fecha();
}

QDialog *criaTFRMTRANS(QWidget *parent) { return new TFRMTRANS(parent); }
