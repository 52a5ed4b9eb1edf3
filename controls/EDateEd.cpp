/*
 * Implements a date edit with a drop-down calendar, and the text and date functions both rest on.
 * Typed text goes through normaliza into a fixed layout, and converte turns that into a day
 * number, or dataVazia when it is no date. The edit holds that number in m_data and writes it back
 * as text through mostraData, which also puts the input mask on while the edit has the focus and
 * takes it off afterwards. Leaving the edit goes through sai, which accepts, completes or refuses
 * the text. A single calendar window serves every edit: ShowCalendar attaches it to the caller,
 * and confirma hands the chosen day to setDateValue.
 */
#include "controls/EDateEd.h"

#include "framework/errors/TfrmAppException.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace EDateEd {

namespace {

// Day 0 of the numbers used for dates: 31/12/1899 is 1 and 01/01/1900 is 2.
const QDate zero(1899, 12, 30);

// Holds the replacement for the system date. Being local to the function, it is built on first
// use, whatever the order in which other static objects are initialized.
std::function<QDate()> &funcaoHoje()
{
    static std::function<QDate()> f;
    return f;
}

QString doisDigitos(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

QString montaTexto(int dia, int mes, int ano, const Formato &f)
{
    const QString a = f.century ? QString::number(ano).rightJustified(4, QLatin1Char('0')) : doisDigitos(ano % 100);
    return doisDigitos(dia) + f.separador + doisDigitos(mes) + f.separador + a;
}

// Blanks are dropped, so "1 " reads as 1. Text that is empty or no number gives 0, which valido
// rejects and completa treats as a part to fill in.
int numero(const QString &trecho)
{
    QString s = trecho;
    s.remove(QLatin1Char(' '));
    return s.toInt();
}

} // namespace

QDate hoje() { return funcaoHoje() ? funcaoHoje()() : QDate::currentDate(); }
void defineHoje(std::function<QDate()> funcao) { funcaoHoje() = std::move(funcao); }

QString formatoExibicao(const Formato &f)
{
    return QStringLiteral("dd") + f.separador + QStringLiteral("mm") + f.separador +
           (f.century ? QStringLiteral("yyyy") : QStringLiteral("yy"));
}

QString mascaraEdicao(const Formato &f, QChar base)
{
    // digits may be left blank while typing
    return QStringLiteral("00") + f.separador + QStringLiteral("00") + f.separador +
           (f.century ? QStringLiteral("0000") : QStringLiteral("00")) + QLatin1Char(';') + base;
}

QString textoVazio(const Formato &f)
{
    return QStringLiteral("00") + f.separador + QStringLiteral("00") + f.separador +
           (f.century ? QStringLiteral("0000") : QStringLiteral("00"));
}

// Brings free typing to dd/mm/yyyy without checking that the date exists. With "/" as separator,
// OverCentury 0 and today in 2025, "5/3/24" becomes "05/03/2024".
QString normaliza(const QString &texto, const Formato &f, const QDate &dataHoje)
{
    QString limpo;
    for (const QChar c : texto)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == f.separador)
            limpo += c;
    // Two extra separators guarantee three fields after the split, even for an empty text.
    limpo += f.separador;
    limpo += f.separador;
    const QStringList campos = limpo.split(f.separador);
    const QString dia = (QStringLiteral("00") + campos.at(0)).right(2);
    const QString mes = (QStringLiteral("00") + campos.at(1)).right(2);
    // A year left out becomes 0000, which valido refuses and completa replaces with the current
    // year.
    QString ano = campos.at(2).isEmpty() ? QStringLiteral("0000") : campos.at(2);
    if (ano.size() < 4) {
        // One- and two-digit years above overCentury belong to the previous century. With
        // overCentury 30 in 2025, "45" gives 1945 and "24" gives 2024; three-digit years are not
        // moved back.
        const bool seculoAnterior = f.overCentury != 0 && ano.size() < 3 && ano.toInt() > f.overCentury;
        const int referencia = dataHoje.year() - (seculoAnterior ? 100 : 0);
        // Borrows the missing leading digits from the reference year: in 2025, "5" takes "202" and
        // becomes 2025, "24" takes "20" and becomes 2024.
        ano = QString::number(referencia).rightJustified(4, QLatin1Char('0')).left(4 - ano.size()) + ano;
    }
    return dia + f.separador + mes + f.separador + ano;
}

// Reads by fixed positions, so the text must already have the two-digit day and month that
// normaliza produces. Eight characters mean a two-digit year, which gets the century of today: 24
// becomes 2024 in 2025.
DiaMesAno leDiaMesAno(const QString &normal, const QDate &dataHoje)
{
    DiaMesAno r{numero(normal.mid(0, 2)), numero(normal.mid(3, 2)), numero(normal.mid(6, 4))};
    if (normal.size() == 8)
        r.ano += dataHoje.year() / 100 * 100;
    return r;
}

// Zeros, blanks and separators don't count as an entry, so "00/00/0000" is empty rather than
// wrong.
bool vazio(const QString &texto)
{
    for (const QChar c : texto)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            return false;
    return true;
}

// The table holds two digits per month: April reads positions 6 and 7, "30". A month outside 1 to
// 12 gives 0 days, so no day can fit it. By the leap rule February has 29 days in 2000 but 28 in
// 1900.
int diasNoMes(int mes, int ano)
{
    static const char tabela[] = "312831303130313130313031";
    if (mes < 1 || mes > 12)
        return 0;
    const bool bissexto = ano % 4 == 0 && (ano % 100 != 0 || ano % 400 == 0);
    if (mes == 2 && bissexto)
        return 29;
    return (tabela[(mes - 1) * 2] - '0') * 10 + (tabela[(mes - 1) * 2 + 1] - '0');
}

bool valido(const QString &normal, const QDate &dataHoje)
{
    const DiaMesAno d = leDiaMesAno(normal, dataHoje);
    return d.dia != 0 && d.mes >= 1 && d.mes <= 12 && d.ano != 0 && d.dia <= diasNoMes(d.mes, d.ano);
}

// Empty and impossible dates both give dataVazia; a caller that must tell them apart, as sai does,
// asks vazio and valido itself.
double converte(const QString &normal, const QDate &dataHoje)
{
    if (vazio(normal) || !valido(normal, dataHoje))
        return dataVazia;
    const DiaMesAno d = leDiaMesAno(normal, dataHoje);
    return valorDe(QDate(d.ano, d.mes, d.dia));
}

// Zero parts come from today and excess ones are cut back. Year and month are settled before the
// day because its limit depends on them: 31/02/2024 becomes 29/02/2024. The result follows f, so
// its year may have only two digits.
QString completa(const QString &normal, const Formato &f, const QDate &dataHoje)
{
    DiaMesAno d = leDiaMesAno(normal, dataHoje);
    if (d.ano == 0)
        d.ano = dataHoje.year();
    if (d.mes == 0)
        d.mes = dataHoje.month();
    else if (d.mes > 12)
        d.mes = 12;
    if (d.dia == 0)
        d.dia = dataHoje.day();
    d.dia = std::min(d.dia, diasNoMes(d.mes, d.ano));
    return montaTexto(d.dia, d.mes, d.ano, f);
}

double valorDe(const QDate &data) { return static_cast<double>(zero.daysTo(data)); }

QDate dataDe(double valor)
{
    // 01/01/0001 to 31/12/9999 (the time of day dropped); any other number,
    // NaN and the infinities included, is no date
    static const double primeiro = valorDe(QDate(1, 1, 1));
    static const double ultimo = valorDe(QDate(9999, 12, 31));
    const double dia = std::floor(valor);
    // Written as a negated range test because comparisons with NaN are false, so NaN is refused
    // too. It also has to precede the cast to qint64, which is undefined for numbers out of range.
    if (!(dia >= primeiro && dia <= ultimo))
        return {};
    return zero.addDays(static_cast<qint64>(dia));
}

QString texto(double valor, const Formato &f)
{
    const QDate d = dataDe(valor);
    if (!d.isValid())
        return textoVazio(f);
    return montaTexto(d.day(), d.month(), d.year(), f);
}

// The Sunday on or before the first of the month. 1 March 2024 is a Friday (5), so the grid starts
// five days earlier, on 25/02/2024; a month that begins on a Sunday starts at its own first day.
QDate primeiroDiaGrade(const QDate &ativa)
{
    const QDate primeiro(ativa.year(), ativa.month(), 1);
    return primeiro.addDays(-(primeiro.dayOfWeek() % 7)); // Sunday is 7
}

QString tituloCalendario(const QDate &ativa)
{
    static const char16_t *const meses[] = {u"janeiro", u"fevereiro", u"março",    u"abril",
                                            u"maio",    u"junho",     u"julho",    u"agosto",
                                            u"setembro", u"outubro",  u"novembro", u"dezembro"};
    // An invalid date has month 0, which would index before the start of the array.
    if (!ativa.isValid())
        return {};
    QString nome = QString::fromUtf16(meses[ativa.month() - 1]);
    if (nome.at(0) >= QLatin1Char('a') && nome.at(0) <= QLatin1Char('z'))
        nome[0] = nome.at(0).toUpper();
    return nome + QLatin1Char('/') + QString::number(ativa.year()).rightJustified(4, QLatin1Char('0'));
}

// Moves by passo months, by years with Shift or by decades with Ctrl; Shift wins when both are
// held. From 31/01/2024 one month forward lands on 29/02/2024.
QDate mudaMes(const QDate &ativa, int passo, Qt::KeyboardModifiers modificadores)
{
    // the day is kept within the new month
    if (modificadores & Qt::ShiftModifier)
        return ativa.addYears(passo);
    if (modificadores & Qt::ControlModifier)
        return ativa.addYears(10 * passo);
    return ativa.addMonths(passo);
}

} // namespace EDateEd

// ---------------------------------------------------------------------------

TFrmDateEdCal::TFrmDateEdCal(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmDateEdCal"));
    setFixedSize(179, 131);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(0);
    auto *barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("PanTitulo"));
    barra->setAutoFillBackground(true);
    auto *fila = new QHBoxLayout(barra);
    fila->setContentsMargins(1, 1, 1, 1);
    auto *anterior = new QToolButton(barra);
    anterior->setArrowType(Qt::LeftArrow);
    anterior->setObjectName(QStringLiteral("UpDownMonthAnterior"));
    auto *proximo = new QToolButton(barra);
    proximo->setArrowType(Qt::RightArrow);
    proximo->setObjectName(QStringLiteral("UpDownMonthProximo"));
    PanMonth = new QLabel(barra);
    PanMonth->setObjectName(QStringLiteral("PanMonth"));
    PanMonth->setAlignment(Qt::AlignCenter);
    BtnClose = new QToolButton(barra);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->setText(QStringLiteral("x"));
    fila->addWidget(anterior);
    fila->addWidget(PanMonth, 1);
    fila->addWidget(proximo);
    fila->addWidget(BtnClose);
    layout->addWidget(barra);
    // One row of weekday names and six weeks. At most 6 days precede the first of the month, so 6
    // + 31 = 37 days always fit the 42 cells.
    StrGrid = new QTableWidget(7, 7, this);
    StrGrid->setObjectName(QStringLiteral("StrGrid"));
    StrGrid->horizontalHeader()->hide();
    StrGrid->verticalHeader()->hide();
    StrGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StrGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StrGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StrGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    StrGrid->setShowGrid(false);
    StrGrid->setFrameShape(QFrame::NoFrame);
    for (int i = 0; i < 7; ++i) {
        // Seven columns of 25 fill the 175 pixels left of the fixed width 179 by the side margins
        // of 2.
        StrGrid->setColumnWidth(i, 25);
        StrGrid->setRowHeight(i, 15);
    }
    layout->addWidget(StrGrid, 1);
    // The grid receives the keys but its viewport receives the mouse, so the filter is needed on
    // both.
    StrGrid->installEventFilter(this);
    StrGrid->viewport()->installEventFilter(this);
    PanMonth->installEventFilter(this);

    connect(anterior, &QToolButton::clicked, this,
            guarded([this] { mudaMes(-1, QGuiApplication::keyboardModifiers()); }));
    connect(proximo, &QToolButton::clicked, this,
            guarded([this] { mudaMes(1, QGuiApplication::keyboardModifiers()); }));
    connect(BtnClose, &QToolButton::clicked, this, guarded([this] { reject(); }));
    connect(StrGrid, &QTableWidget::cellClicked, this, guarded([this](int linha, int coluna) {
                if (linha == 0)
                    return;
                const QDate d = dataDaCelula(linha, coluna);
                // Must be read before m_ativa changes, since celulaDeOutroMes compares the cell
                // with m_ativa. A day of the shown month only becomes the active one; a day of a
                // neighbouring month also redraws the grid around it.
                const bool outroMes = celulaDeOutroMes(linha, coluna);
                m_ativa = d;
                if (outroMes)
                    preenche(d);
            }));
    connect(StrGrid, &QTableWidget::cellDoubleClicked, this, guarded([this](int linha, int) {
                // Confirms m_ativa, which the first click of the pair has already set; the weekday
                // row is left out.
                if (linha > 0)
                    confirma();
            }));
}

// Makes the date active and rebuilds the whole grid around it. setItem deletes the item it
// replaces, so no item pointer may be kept across a call.
void TFrmDateEdCal::preenche(const QDate &ativa)
{
    m_ativa = ativa;
    static const char16_t *const dias[] = {u"dom", u"seg", u"ter", u"qua", u"qui", u"sex", u"sáb"};
    const QSignalBlocker bloqueio(StrGrid);
    const QPalette p = palette();
    for (int c = 0; c < 7; ++c) {
        auto *item = new QTableWidgetItem(QString::fromUtf16(dias[c]));
        item->setTextAlignment(Qt::AlignCenter);
        item->setForeground(p.color(QPalette::Active, QPalette::Highlight));
        item->setBackground(p.color(QPalette::Button));
        item->setFlags(Qt::ItemIsEnabled);
        StrGrid->setItem(0, c, item);
    }
    QDate d = EDateEd::primeiroDiaGrade(ativa);
    for (int l = 1; l < 7; ++l) {
        for (int c = 0; c < 7; ++c, d = d.addDays(1)) {
            auto *item = new QTableWidgetItem(QString::number(d.day()));
            // The cell text holds just the day number; the full date stored here is what
            // dataDaCelula reads back.
            item->setData(Qt::UserRole, d);
            item->setTextAlignment(Qt::AlignCenter);
            const bool outro = d.month() != ativa.month();
            item->setForeground(p.color(outro ? QPalette::Disabled : QPalette::Active, QPalette::Text));
            StrGrid->setItem(l, c, item);
            if (d == ativa)
                StrGrid->setCurrentCell(l, c);
        }
    }
    PanMonth->setText(EDateEd::tituloCalendario(ativa));
}

// Gives an invalid date for a missing cell and for the weekday row, whose items carry no date.
QDate TFrmDateEdCal::dataDaCelula(int linha, int coluna) const
{
    const QTableWidgetItem *item = StrGrid->item(linha, coluna);
    return item ? item->data(Qt::UserRole).toDate() : QDate();
}

bool TFrmDateEdCal::celulaDeOutroMes(int linha, int coluna) const
{
    // Comparing months is enough: 42 days in a row never reach the same month of another year.
    return dataDaCelula(linha, coluna).month() != m_ativa.month();
}

QString TFrmDateEdCal::cabecalho(int coluna) const { return StrGrid->item(0, coluna)->text(); }

QString TFrmDateEdCal::titulo() const { return PanMonth->text(); }

// Hands the active day to the attached edit, then closes the window as accepted. Without an edit
// it just closes.
void TFrmDateEdCal::confirma()
{
    if (edit) {
        edit->setDateValue(EDateEd::valorDe(m_ativa));
        edit->setFocus();
        edit->selectAll();
    }
    accept();
}

void TFrmDateEdCal::mudaMes(int passo, Qt::KeyboardModifiers modificadores)
{
    preenche(EDateEd::mudaMes(m_ativa, passo, modificadores));
}

void TFrmDateEdCal::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        confirma();
        return;
    }
    QDialog::keyPressEvent(event); // Esc closes without a change
}

bool TFrmDateEdCal::eventFilter(QObject *obj, QEvent *event)
{
    // Catches Enter and Esc before the grid handles them; keyPressEvent covers the keys that reach
    // the window itself.
    if (obj == StrGrid && event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            confirma();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    // dragging the title or the grid with the left button moves the window
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove) {
        const auto *m = static_cast<QMouseEvent *>(event);
        if (event->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) {
            // Keeps the distance from the window's corner to the pointer. With the window at (100,
            // 100) and a press at (110, 105) it is (10, 5), so a pointer at (150, 125) puts the
            // window at (140, 120).
            m_arrasto = m->globalPosition().toPoint() - pos();
        } else if (event->type() == QEvent::MouseMove && (m->buttons() & Qt::LeftButton) && obj == PanMonth) {
            move(m->globalPosition().toPoint() - m_arrasto);
        }
    }
    return QDialog::eventFilter(obj, event);
}

// Colours the title bar by whether the window is active, and closes the calendar as cancelled when
// it loses activation and its edit has AutoHideCalendar set. The edit is tested first because it
// is null outside ShowCalendar.
void TFrmDateEdCal::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    QWidget *barra = PanMonth->parentWidget();
    QPalette p = barra->palette();
    if (isActiveWindow()) {
        p.setColor(QPalette::Window, QColor(43, 68, 83));
        p.setColor(QPalette::WindowText, Qt::white);
    } else {
        p.setColor(QPalette::Window, palette().color(QPalette::Inactive, QPalette::Highlight));
        p.setColor(QPalette::WindowText, palette().color(QPalette::Inactive, QPalette::HighlightedText));
        if (isVisible() && edit && edit->AutoHideCalendar)
            reject();
    }
    barra->setPalette(p);
    PanMonth->setPalette(p);
}

// ---------------------------------------------------------------------------

TEvDateEdit::TEvDateEdit(QWidget *parent) : QLineEdit(parent)
{
    m_botao = new QToolButton(this);
    m_botao->setObjectName(QStringLiteral("BtnCalendario"));
    m_botao->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_botao->setCursor(Qt::ArrowCursor);
    // Keeps the focus in the edit: if the button took it, focusOutEvent would run sai on a
    // half-typed date.
    m_botao->setFocusPolicy(Qt::NoFocus);
    m_botao->hide();
    connect(m_botao, &QToolButton::clicked, this, guarded([this] { cliqueBotao(); }));
    // Fires for text set by code as well as typed text, which mostraData has to allow for.
    connect(this, &QLineEdit::textChanged, this, guarded([this] { aoAlterar(); }));
    posicionaBotao();
}

EDateEd::Formato TEvDateEdit::formato() const
{
    EDateEd::Formato f;
    f.century = m_century;
    f.overCentury = OverCentury;
    return f;
}

// Sets the value without emitting OnChange, as mostraData suppresses it. A time of day in the
// number is kept in m_data though it isn't shown.
void TEvDateEdit::setDateValue(double valor)
{
    // a number that is no date leaves the edit empty
    m_data = EDateEd::dataDe(valor).isValid() ? valor : EDateEd::dataVazia;
    mostraData();
}

QString TEvDateEdit::DateText() const { return EDateEd::texto(m_data, formato()); }

// Text that is no valid date empties the edit without a beep or a call to OnDateError; only sai
// reports errors.
void TEvDateEdit::setDateText(const QString &texto)
{
    m_data = EDateEd::converte(EDateEd::normaliza(texto, formato(), EDateEd::hoje()), EDateEd::hoje());
    mostraData();
}

void TEvDateEdit::setBaseChar(QChar c)
{
    if (c.isNull())
        return;
    m_base = c;
    mostraData();
}

void TEvDateEdit::setCentury(bool v)
{
    m_century = v;
    mostraData();
}

void TEvDateEdit::setShowButton(bool v)
{
    m_mostraBotao = v;
    posicionaBotao();
}

bool TEvDateEdit::EnabledBtn() const { return m_botao->isEnabled(); }
void TEvDateEdit::setEnabledBtn(bool v) { m_botao->setEnabled(v); }
QString TEvDateEdit::HintBtn() const { return m_botao->toolTip(); }
void TEvDateEdit::setHintBtn(const QString &hint) { m_botao->setToolTip(hint); }

void TEvDateEdit::mostraData()
{
    m_aplicandoMascara = true;
    // Changing the mask or the text runs aoAlterar, which overwrites m_data with whatever the edit
    // reads at that moment. The saved value is put back at the end, which also keeps what the text
    // can't show: a time of day, or the century of 1945 when the year is displayed as "45".
    const double valor = m_data;
    // The mask goes on before the text so that the text is fitted to it. Without the focus there
    // is no mask, and an empty date shows as a blank edit instead of bare separators.
    if (m_focado)
        setInputMask(EDateEd::mascaraEdicao(formato(), m_base));
    else
        setInputMask(QString());
    setText(valor == EDateEd::dataVazia ? QString() : EDateEd::texto(valor, formato()));
    m_data = valor;
    if (m_focado)
        selectAll();
    m_aplicandoMascara = false;
}

// Follows each change of the text. A short year is completed at once, so with OverCentury 0 in
// 2025 "05/03/2" already counts as 05/03/2022, and OnChange handlers can see such passing dates.
void TEvDateEdit::aoAlterar()
{
    const QDate dataHoje = EDateEd::hoje();
    m_data = EDateEd::converte(EDateEd::normaliza(text(), formato(), dataHoje), dataHoje);
    if (!m_aplicandoMascara)
        emit OnChange();
}

void TEvDateEdit::focusInEvent(QFocusEvent *event)
{
    // After sai refuses to leave, the focus returns with m_focado still true. Calling mostraData
    // then would replace the rejected text, whose value is dataVazia, with an empty edit.
    if (!m_focado) {
        m_focado = true;
        mostraData();
    }
    QLineEdit::focusInEvent(event);
    selectAll();
}

// Settles the text when the focus leaves. A valid or empty text is taken as it is; a wrong one is
// completed under AssumeDefault, and otherwise reported and refused with false, leaving m_focado
// and the mask untouched.
bool TEvDateEdit::sai()
{
    const EDateEd::Formato f = formato();
    const QDate dataHoje = EDateEd::hoje();
    QString normal = EDateEd::normaliza(text(), f, dataHoje);
    const bool valido = EDateEd::valido(normal, dataHoje);
    if (!valido && !EDateEd::vazio(normal)) {
        if (!AssumeDefault) {
            if (OnDateError)
                OnDateError();
            else
                QApplication::beep();
            selectAll();
            return false;
        }
        // completa may return a two-digit year, so the text goes through normaliza again to apply
        // the OverCentury rule before converte reads it.
        normal = EDateEd::normaliza(EDateEd::completa(normal, f, dataHoje), f, dataHoje);
    }
    // Cleared before mostraData, which removes the mask only when the edit counts as unfocused.
    m_focado = false;
    m_data = EDateEd::converte(normal, dataHoje);
    mostraData();
    return true;
}

void TEvDateEdit::focusOutEvent(QFocusEvent *event)
{
    if (m_focado && !sai()) {
        // the edit is not left while it holds an invalid date
        QTimer::singleShot(0, this, [this] {
            // Runs from the event loop once the focus change under way has ended, and is dropped
            // if the edit is destroyed first.
            setFocus();
            selectAll();
        });
    }
    QLineEdit::focusOutEvent(event);
}

void TEvDateEdit::keyPressEvent(QKeyEvent *event)
{
    const int tecla = event->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Escape) {
        // the window's default or cancel button acts
        event->ignore();
        return;
    }
    // The letter C works as the button does, even with the button hidden; only disabling it turns
    // the shortcut off.
    if ((event->text() == QStringLiteral("c") || event->text() == QStringLiteral("C")) && EnabledBtn()) {
        cliqueBotao();
        return;
    }
    // A point is passed on as the separator, which under the mask moves the cursor to the next
    // field.
    if (event->text() == QStringLiteral(".")) {
        const QString sep(formato().separador);
        QKeyEvent barra(event->type(), Qt::Key_Slash, event->modifiers(), sep);
        QLineEdit::keyPressEvent(&barra);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEvDateEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    posicionaBotao();
}

// The button is a child outside any layout, so it has to be placed again on each resize. It is a
// square at the right edge: in contents 100 wide and 20 high it starts at 79, and the text margin
// of 22 keeps the text clear of it.
void TEvDateEdit::posicionaBotao()
{
    if (m_mostraBotao) {
        const int h = contentsRect().height();
        m_botao->setGeometry(contentsRect().width() - h - 1, contentsRect().top(), h, h);
        m_botao->show();
        setTextMargins(0, 0, h + 2, 0);
    } else {
        m_botao->hide();
        m_botao->setGeometry(0, 0, 0, 0);
        setTextMargins(0, 0, 2, 0);
    }
}

// A handler in OnBtnClick replaces the calendar altogether; it must call ShowCalendar itself if it
// wants it.
void TEvDateEdit::cliqueBotao()
{
    if (OnBtnClick)
        OnBtnClick();
    else
        ShowCalendar();
}

// Returns a reference so that the way of showing the calendar can be replaced. A replacement must
// not return before the choice is made, since ShowCalendar detaches the edit right after it.
std::function<void(TFrmDateEdCal &)> &TEvDateEdit::mostraCalendario()
{
    static std::function<void(TFrmDateEdCal &)> f = [](TFrmDateEdCal &c) { c.exec(); };
    return f;
}

QPoint TEvDateEdit::posicaoCalendario(const QPoint &canto, const QSize &edit, const QSize &tela)
{
    // Must match the fixed size set in the calendar's constructor. On a 1024 x 768 screen, a 100 x
    // 24 edit at (950, 100) would overflow to the right (950 + 179 = 1129), so x is 950 + 100 -
    // 179 - 2 = 869, and y is 100 + 24 - 3 = 121.
    const int largura = 179, altura = 131;
    const int x = canto.x() + largura > tela.width() ? canto.x() + edit.width() - largura - 2 : canto.x() - 2;
    const int y = canto.y() + altura > tela.height() ? canto.y() - altura - 2 : canto.y() + edit.height() - 3;
    return {x, y};
}

void TEvDateEdit::ShowCalendar()
{
    // one calendar for the program, kept after its first use
    static TFrmDateEdCal *calendario = nullptr;
    if (!calendario)
        calendario = new TFrmDateEdCal();
    const QSize tela = screen() ? screen()->geometry().size() : QSize(1024, 768);
    calendario->move(posicaoCalendario(mapToGlobal(QPoint(0, 0)), size(), tela));
    calendario->edit = this;
    const QDate atual = EDateEd::dataDe(m_data);
    // With no date in the edit the calendar opens on today, and confirming at once enters today.
    calendario->preenche(atual.isValid() ? atual : EDateEd::hoje());
    mostraCalendario()(*calendario);
    // The calendar outlives the edits it serves, so it must not keep a pointer to one that may be
    // destroyed.
    calendario->edit = nullptr;
}
