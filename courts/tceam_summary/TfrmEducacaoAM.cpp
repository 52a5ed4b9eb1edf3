/*
 * Builds the dialog that collects a period and a stage for the education summary and passes the
 * print request on to a data module. The constructor only creates widgets; the module is made in
 * the show event and receives pointers to the date edits and the stage group, not their values.
 * The print button then calls the module, and closing the dialog destroys it, so each opening
 * works with a fresh one.
 */
#include "courts/tceam_summary/TfrmEducacaoAM.h"

#include "courts/tceam_summary/TdmEducacaoAM.h"
#include "framework/errors/TfrmAppException.h"
#include "statements/pattern/JanelaPeriodo.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <tuple>

QDialog *criaTfrmEducacaoAM(QWidget *parent) { return new TfrmEducacaoAM(parent); }

TfrmEducacaoAM::TfrmEducacaoAM(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEducacaoAM"));
    setWindowTitle(QStringLiteral("Demonstrativo da Educação"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *painel = new QLabel(QStringLiteral("Demonstrativo da Educação (Recursos Próprios)"), this);
    painel->setAlignment(Qt::AlignCenter);
    QFont f = painel->font();
    f.setBold(true);
    painel->setFont(f);
    layout->addWidget(painel);

    std::tie(evDataIni, evDataFim) = JanelaPeriodo::adicionaPeriodo(this, layout, QStringLiteral("evDataIni"), QStringLiteral("evDataFim"));
    // The title changes only when the edit's direct parent is a group box; with another parent the
    // cast gives null and the box keeps its text.
    if (auto *grupo = qobject_cast<QGroupBox *>(evDataIni->parentWidget()))
        grupo->setTitle(QStringLiteral("Por Período"));

    RzRadioGroup = new QGroupBox(this);
    RzRadioGroup->setObjectName(QStringLiteral("RzRadioGroup"));
    auto *estagios = new QVBoxLayout(RzRadioGroup);
    // botao is a reference to the member pointer, so the assignment in the loop fills rbEmpenhado,
    // rbLiquidado and rbPago themselves. They are null until then, which is why the default can be
    // checked only after the loop.
    const struct { QRadioButton *&botao; const char *nome, *texto; } botoes[] = {
        {rbEmpenhado, "rbEmpenhado", "Empenhado"}, {rbLiquidado, "rbLiquidado", "Liquidado"}, {rbPago, "rbPago", "Pago"}};
    for (const auto &b : botoes) {
        b.botao = new QRadioButton(QLatin1String(b.texto), RzRadioGroup);
        b.botao->setObjectName(QLatin1String(b.nome));
        estagios->addWidget(b.botao);
    }
    rbEmpenhado->setChecked(true);
    layout->addWidget(RzRadioGroup);

    std::tie(BtnImprimir, btncancel) = JanelaPeriodo::adicionaBotoes(this, layout);
    connect(BtnImprimir, &QPushButton::clicked, this, guarded([this] { BtnImprimirClick(); }));
}

// Defined here because the header only forward-declares TdmEducacaoAM, and unique_ptr needs the
// complete type to delete it.
TfrmEducacaoAM::~TfrmEducacaoAM() = default;

void TfrmEducacaoAM::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A repeated show event without a close in between keeps the existing module. guarded()
    // returns a callable, which the trailing parentheses run at once.
    if (!m_modulo)
        guarded([this] { FormShow(); })();
}

void TfrmEducacaoAM::FormShow()
{
    m_modulo = std::make_unique<TdmEducacaoAM>();
    // Filled by position in the order of TTela's fields. All three are QObject pointers, so
    // swapped entries would still compile.
    m_modulo->tela = {evDataIni, evDataFim, RzRadioGroup};
    m_modulo->iniciaForm();
}

void TfrmEducacaoAM::BtnImprimirClick()
{
    if (m_modulo)
        m_modulo->botaoImprimir();
}

void TfrmEducacaoAM::done(int r)
{
    // Leaves m_modulo null, which makes the next show event create a new module.
    m_modulo.reset();
    QDialog::done(r);
}
