/*
 * Supplies the shared behaviour of the annex windows: a period, an optional stage group and a
 * print button in front of a data module chosen by the derived class. The constructor builds the
 * period and the buttons; a derived class may then add the stage group or switch off the automatic
 * end date. Key filters on the two date edits complete the end date while the user moves between
 * them. The module is created on show with pointers to the edits, gets the stage flags at each
 * print, and is destroyed on close.
 */
#include "courts/tcema_annexes/JanelaAnexoMA.h"

#include "courts/tcema_annexes/TdmAnexoMA.h"
#include "framework/connection/Funcoes.h"
#include "framework/errors/TfrmAppException.h"
#include "statements/pattern/JanelaPeriodo.h"

#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The edit's text with the mask's literals and blanks where nothing was
// typed ("  /  /    " when untouched).
QString textoEdit(const QLineEdit *e)
{
    return e->displayText().replace(QLatin1Char('_'), QLatin1Char(' '));
}

// Runs the end-date fill after the keys that move between the edits.
class FiltroDataFinal : public QObject
{
public:
    // dono becomes the QObject parent, so the filter is freed together with the edit it watches.
    FiltroDataFinal(QLineEdit *inicio, QLineEdit *fim, QObject *dono) : QObject(dono), m_inicio(inicio), m_fim(fim) {}
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (ev->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(ev)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down || k == Qt::Key_Up)
                JanelaAnexoMA::preencheDataFinal(m_inicio, m_fim);
        }
        // The key is not consumed: the fill runs first, then the edit still handles the key in the
        // usual way.
        return QObject::eventFilter(obj, ev);
    }

private:
    QLineEdit *m_inicio;
    QLineEdit *m_fim;
};

} // namespace

JanelaAnexoMA::JanelaAnexoMA(const QString &caption, const QString &titulo, const QString &nomeInicio,
                             const QString &nomeFim, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    setModal(true);
    // CustomizeWindowHint turns off the default title bar hints, so only the title, system menu
    // and close button listed here are requested.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    m_layout = layout;
    PnTitulo = new QLabel(titulo, this);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    PnTitulo->setAlignment(Qt::AlignCenter);
    QFont f = PnTitulo->font();
    f.setBold(true);
    PnTitulo->setFont(f);
    layout->addWidget(PnTitulo);
    std::tie(edtInicio, edtFim) = JanelaPeriodo::adicionaPeriodo(this, layout, nomeInicio, nomeFim);
    // Both filters work on the same pair of edits, but each edit has its own, kept in a member so
    // that it can be removed separately later.
    m_filtroInicio = new FiltroDataFinal(edtInicio, edtFim, edtInicio);
    edtInicio->installEventFilter(m_filtroInicio);
    m_filtroFim = new FiltroDataFinal(edtInicio, edtFim, edtFim);
    edtFim->installEventFilter(m_filtroFim);
    std::tie(BtnImprimir, btncancel) = JanelaPeriodo::adicionaBotoes(this, layout);
    // Enter in a date edit moves to the next edit; it never presses a button
    for (QPushButton *b : {BtnImprimir, btncancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(BtnImprimir, &QPushButton::clicked, this, guarded([this] { BtnImprimirClick(); }));
}

JanelaAnexoMA::~JanelaAnexoMA() = default;

// Call it after the constructor, since it inserts the group just before the last layout item and
// relies on the buttons being there. With three items, the group goes in at index 2. Without
// comPaga, chpag stays null, which the print handler reads as not checked.
void JanelaAnexoMA::criaGrupoDespesa(bool visivel, bool comPaga)
{
    grupoDespesa = new QGroupBox(QStringLiteral("Despesa"), this);
    grupoDespesa->setObjectName(QStringLiteral("GB"));
    auto *l = new QVBoxLayout(grupoDespesa);
    auto radio = [&](const QString &nome, const QString &texto) {
        auto *r = new QRadioButton(texto, grupoDespesa);
        r->setObjectName(nome);
        l->addWidget(r);
        return r;
    };
    chemp = radio(QStringLiteral("chemp"), QStringLiteral("Empenhada"));
    chliq = radio(QStringLiteral("chliq"), QStringLiteral("Liquidada"));
    if (comPaga)
        chpag = radio(QStringLiteral("chpag"), QStringLiteral("Paga"));
    // Set even when the group is hidden, so a print from such a window still carries the
    // liquidated stage.
    chliq->setChecked(true);
    // before the buttons
    m_layout->insertWidget(m_layout->count() - 1, grupoDespesa);
    grupoDespesa->setVisible(visivel);
}

void JanelaAnexoMA::preencheSoPeloInicio()
{
    // Only detaches the filter; the object stays alive under its edit. Qt ignores the removal of a
    // filter that is not installed, so a repeated call does no harm.
    edtFim->removeEventFilter(m_filtroFim);
}

void JanelaAnexoMA::semPreenchimento()
{
    preencheSoPeloInicio();
    edtInicio->removeEventFilter(m_filtroInicio);
}

void JanelaAnexoMA::preencheDataFinal(QLineEdit *inicio, QLineEdit *fim)
{
    const QString ini = textoEdit(inicio);
    // An untouched edit gives two blanks, a slash, two blanks, a slash and four blanks; trimming
    // leaves the two slashes with the blanks between them. One typed digit in the end edit already
    // breaks the match and stops the fill.
    if (ini.trimmed() == QLatin1String("/  /") || textoEdit(fim).trimmed() != QLatin1String("/  /"))
        return;
    const QDate d = QDate::fromString(ini, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return; // half typed: nothing to fill yet
    // A start of 15/02/2024 gives 29/02/2024 as the end; the year is passed along because February
    // depends on it.
    const QDate ultimo(d.year(), d.month(), UltimoDiaMes(d.month(), d.year()));
    fim->setText(ultimo.toString(QStringLiteral("dd/MM/yyyy")));
}

void JanelaAnexoMA::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_modulo)
        guarded([this] {
            // criaModulo is pure virtual, so the base constructor could not call it; by the time
            // of the show event the derived object is complete.
            m_modulo = criaModulo();
            m_modulo->tela.data1 = edtInicio;
            m_modulo->tela.data2 = edtFim;
        })();
}

void JanelaAnexoMA::BtnImprimirClick()
{
    if (!m_modulo)
        return;
    // the stage flags as they stand
    m_modulo->tela.chEmpChecked = chemp && chemp->isChecked();
    // The null tests differ on purpose of the default: in a window without the stage group,
    // liquidated comes out true and the other two false.
    m_modulo->tela.chLiqChecked = !chliq || chliq->isChecked();
    m_modulo->tela.chPagChecked = chpag && chpag->isChecked();
    m_modulo->botaoImprimir();
}

void JanelaAnexoMA::done(int r)
{
    // The module goes before the base class closes the dialog, and the null pointer lets the next
    // show create another.
    m_modulo.reset();
    QDialog::done(r);
}
