/*
 * Adds a typed date period to the quarterly FUNDEB expense window and runs the calculation over
 * it. Choosing a quarter writes its first and last day into the two edits, which stay editable,
 * and confere makes sure both hold a day before a run. calcula then freezes the quarter and the
 * period texts in members, and the report options and the export test read those members instead
 * of the controls. The exercise year read when the window shows must be there before a quarter can
 * be turned into dates.
 */
#include "tce_sp/quadros/TFRMQUADRO2_CPE.h"

#include "controls/EDateEd.h"
#include "framework/connection/BaseDados.h"
#include "framework/connection/Funcoes.h"
#include "framework/errors/TfrmAppException.h"
#include "framework/reports/TdmAssRelatorio.h"
#include "statements/pattern/TdmDemonstrativo.h"
#include "tce_sp/quadros/ModeloDespesa.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

JanelaQuadro::Definicao definicaoDaJanela()
{
    JanelaQuadro::Definicao d;
    d.caption = QStringLiteral("QUADRO 02 - C");
    d.titulo = QStringLiteral("Despesas com Recursos do FUNDEB");
    d.topicoAjuda = QStringLiteral("::/Obrelo.html");
    d.quadro = QuadroTCESP::Q02CPE;
    d.arquivoXml = QStringLiteral("QUADRO2_CPE.XML");
    d.indiceXml = QStringLiteral("TIPO");
    return d;
}

// Maps an empty edit to a null QDate, so the edit's DateValue is read only when it holds a date.
QDate dataDo(const TEvDateEdit *e)
{
    return e->DateEmpty() ? QDate() : EDateEd::dataDe(e->DateValue());
}

// The quotes belong to the text: 1 April 2024 gives '01.04.2024' with its quotes, and a null date
// gives the two quotes alone.
QString textoPeriodo(const QDate &d)
{
    return QLatin1Char('\'') + d.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');
}

// Enter or Down moves to the next control, Up to the previous one.
class TeclasData : public QObject
{
public:
    using QObject::QObject;
    // Returning true consumes the key, so the watched edit does not act on it and Enter does not
    // travel on to the dialog, where it could press the default button. Other keys go through
    // unchanged.
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (ev->type() == QEvent::KeyPress) {
            auto *w = qobject_cast<QWidget *>(obj);
            const int k = static_cast<QKeyEvent *>(ev)->key();
            if (w && (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down)) {
                w->nextInFocusChain()->setFocus(Qt::TabFocusReason);
                return true;
            }
            if (w && k == Qt::Key_Up) {
                w->previousInFocusChain()->setFocus(Qt::BacktabFocusReason);
                return true;
            }
        }
        return QObject::eventFilter(obj, ev);
    }
};

} // namespace

const QString TFRMQUADRO2_CPE::mensagemTrimestreOuPeriodo = QStringLiteral("Especifique o Trimestre! ou o Período");
const QString TFRMQUADRO2_CPE::mensagemDatas = QStringLiteral("Data final menor que data inicial! Verifique");
const QString TFRMQUADRO2_CPE::mensagemExportacao =
    QStringLiteral("A exportação para a planilha preenche a coluna de um trimestre: escolha o Trimestre de "
                   "Referência para exportar.");

TFRMQUADRO2_CPE::TFRMQUADRO2_CPE(QWidget *parent) : JanelaDespesa(QuadroTCESP::Q02CPE, definicaoDaJanela(), parent)
{
    auto *grupo = new QGroupBox(QStringLiteral("Por Período"), this);
    grupo->setObjectName(QStringLiteral("gbPeriodo"));
    auto *l = new QHBoxLayout(grupo);
    evDataIni = new TEvDateEdit(grupo);
    evDataIni->setObjectName(QStringLiteral("evDataIni"));
    evDataIni->setShowButton(true);
    evDataFim = new TEvDateEdit(grupo);
    evDataFim->setObjectName(QStringLiteral("evDataFim"));
    evDataFim->setShowButton(true);
    l->addWidget(evDataIni);
    l->addWidget(new QLabel(QStringLiteral("até"), grupo));
    l->addWidget(evDataFim);
    corpo()->addWidget(grupo);
    auto *teclas = new TeclasData(this);
    evDataIni->installEventFilter(teclas);
    evDataFim->installEventFilter(teclas);
    m_assinaturas = std::make_unique<TdmAssRelatorio>(dm->Conexao);
    // The signal fires only when the index really changes, so choosing the same quarter again does
    // not refill the edits; confere covers those emptied in the meantime.
    connect(combomes, &QComboBox::currentIndexChanged, this, guarded([this](int) { combomesChange(); }));
}

TFRMQUADRO2_CPE::~TFRMQUADRO2_CPE() = default;

void TFRMQUADRO2_CPE::showEvent(QShowEvent *event)
{
    JanelaDespesa::showEvent(event);
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window; skipping it keeps the client record from being loaded again.
    if (event->spontaneous() || !dm)
        return;
    // guarded returns a callable, which the trailing parentheses run at once.
    guarded([this] {
        dm->carregaRegistros();
        dm->cdsCliente.first();
        AnoExercicio = dm->cdsCliente.asString(QStringLiteral("MEXER")).trimmed();
    })();
}

QDate TFRMQUADRO2_CPE::inicioTrimestre(int q) const
{
    // Quarter q starts in month 3q - 2: quarter 2 gives month 4, so 1 April.
    return QDate(AnoExercicio.toInt(), 3 * q - 2, 1);
}

QDate TFRMQUADRO2_CPE::fimTrimestre(int q) const
{
    const int ano = AnoExercicio.toInt();
    // Quarter q ends in month 3q, and the year is passed along because February aside,
    // UltimoDiaMes takes both: quarter 2 gives month 6, so 30 June.
    return QDate(ano, 3 * q, UltimoDiaMes(3 * q, ano));
}

void TFRMQUADRO2_CPE::combomesChange()
{
    // With no quarter chosen the typed dates stay as they are. The year counts as 0 while
    // AnoExercicio is empty or not a number, as before the window is first shown, and no dates can
    // be built from it.
    const int q = trimestre();
    if (q == 0 || AnoExercicio.toInt() == 0)
        return;
    evDataIni->setDateText(inicioTrimestre(q).toString(QStringLiteral("dd/MM/yyyy")));
    evDataFim->setDateText(fimTrimestre(q).toString(QStringLiteral("dd/MM/yyyy")));
}

bool TFRMQUADRO2_CPE::confere()
{
    const int q = trimestre();
    // Nothing at all was given, so the focus goes to the quarter box; when just one date is
    // missing, the loop below sends it to that edit instead.
    if (q == 0 && evDataIni->DateEmpty() && evDataFim->DateEmpty()) {
        TdmDemonstrativo::mensagem(mensagemTrimestreOuPeriodo, TipoMensagem::Informacao);
        combomes->setFocus();
        return false;
    }
    if (q != 0) {
        // a quarter's period never runs open: an emptied edit takes the
        // quarter's day again
        if (evDataIni->DateEmpty())
            evDataIni->setDateText(inicioTrimestre(q).toString(QStringLiteral("dd/MM/yyyy")));
        if (evDataFim->DateEmpty())
            evDataFim->setDateText(fimTrimestre(q).toString(QStringLiteral("dd/MM/yyyy")));
    } else {
        // a period needs both of its days
        for (TEvDateEdit *e : {evDataIni, evDataFim}) {
            if (e->DateEmpty()) {
                TdmDemonstrativo::mensagem(mensagemTrimestreOuPeriodo, TipoMensagem::Informacao);
                e->setFocus();
                return false;
            }
        }
    }
    // Equal days pass, giving a period of one day. With a quarter chosen the dates are tested for
    // order only, not for lying inside that quarter.
    if (dataDo(evDataFim) < dataDo(evDataIni)) {
        TdmDemonstrativo::mensagem(mensagemDatas, TipoMensagem::Informacao);
        evDataIni->setFocus();
        return false;
    }
    return true;
}

void TFRMQUADRO2_CPE::calcula()
{
    // The quarter is kept as it was at the run, so changing the box afterwards does not alter what
    // podeExportar decides about these results.
    m_trimestre = trimestre();
    const QDate de = dataDo(evDataIni);
    const QDate ate = dataDo(evDataFim);
    PeriodoIni = textoPeriodo(de);
    PeriodoFim = textoPeriodo(ate);
    ModeloDespesa::Parametros p;
    p.quadro = QuadroTCESP::Q02CPE;
    p.trimestre = m_trimestre;
    p.de = de;
    p.ate = ate;
    ModeloDespesa::calcula(dm->Conexao, Q, p);
}

RelatorioDespesa::Opcoes TFRMQUADRO2_CPE::opcoesRelatorio()
{
    RelatorioDespesa::Opcoes o = JanelaDespesa::opcoesRelatorio();
    o.periodoIni = PeriodoIni;
    o.periodoFim = PeriodoFim;
    // The options get a plain pointer while the window keeps ownership, so the window has to
    // outlive the use of the signers.
    o.assinaturas = m_assinaturas.get();
    return o;
}

bool TFRMQUADRO2_CPE::podeExportar()
{
    // Tests the quarter of the last run; 0 means it covered a typed period, which has no quarter
    // column to fill.
    if (m_trimestre != 0)
        return true;
    TdmDemonstrativo::mensagem(mensagemExportacao, TipoMensagem::Informacao);
    return false;
}

QDialog *criaTFRMQUADRO2_CPE(QWidget *parent)
{
    return new TFRMQUADRO2_CPE(parent);
}
