/*
 * Shows the dialog that asks for a period and prints the transfer listing for it. The constructor
 * builds the controls and ties the print button to BtnImprimirClick, which reads both edits, loads
 * the rows, builds the report, prints it and closes the dataset, in that order.
 */
#include "statements/transfer_listing/TFRMTRANS.h"

#include "framework/connection/BaseDados.h"
#include "framework/report_windows/ConvencoesRelatorioUi.h"
#include "framework/errors/TfrmAppException.h"
#include "statements/pattern/JanelaPeriodo.h"
#include "statements/transfer_listing/ListagemTransferencias.h"
#include "statements/pattern/RegrasEducacao.h"
#include "statements/pattern/TdmDemonstrativo.h"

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
    std::tie(Data1, Data2) = JanelaPeriodo::adicionaPeriodo(this, layout, QStringLiteral("Data1"), QStringLiteral("Data2"));
    std::tie(BtnImprimir, btncancel) = JanelaPeriodo::adicionaBotoes(this, layout);
    connect(BtnImprimir, &QPushButton::clicked, this, guarded([this] { BtnImprimirClick(); }));
}

// Defined here because the header only forward-declares ListagemTransferencias, and unique_ptr
// needs the complete type to delete it.
TFRMTRANS::~TFRMTRANS() = default;

void TFRMTRANS::BtnImprimirClick()
{
    const QString t1 = TdmDemonstrativo::gerenciaEdits(QStringLiteral("PEGA_TEXTO"), Data1);
    const QString t2 = TdmDemonstrativo::gerenciaEdits(QStringLiteral("PEGA_TEXTO"), Data2);
    // An empty edit sets no bound; a filled one must be a date.
    const QDate de = t1.trimmed() == QLatin1String("/  /") ? QDate() : RegrasEducacao::converteData(t1);
    const QDate ate = t2.trimmed() == QLatin1String("/  /") ? QDate() : RegrasEducacao::converteData(t2);
    // The connection must be ensured before dm->Conexao is handed to abre.
    dm->garanteConexao();
    m_listagem->abre(dm->Conexao, de, ate);
    // The title takes the texts as typed, so a blank bound appears there as its bare separators.
    Relatorio &r = m_listagem->relatorio(QStringLiteral("TRANSFERENCIAS EFETUADAS NO PERIODO DE ") + t1 + QStringLiteral(" ATÉ ") + t2);
    // The listing prints through the same output as the statements.
    TdmDemonstrativo::imprimeRelatorio(r);
    // Printing reads from the dataset, so it is closed only afterwards. If an exception skips this
    // line, the next abre closes it.
    m_listagem->fecha();
}

QDialog *criaTFRMTRANS(QWidget *parent) { return new TFRMTRANS(parent); }
