#pragma once

#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <functional>

class QLabel;
class QTableWidget;
class QToolButton;

// The date edit's rules, apart from the widget so they can be checked
// without one. A date is a date-time number (days since 30/12/1899); the
// empty date is -693594.0, shown as "00/00/0000".
namespace EDateEd {

inline constexpr double dataVazia = -693594.0;

struct Formato
{
    QChar separador = QLatin1Char('/');
    bool century = true;  // four-digit years
    int overCentury = 0;  // pivot of one- and two-digit years (0: none)
};

// "dd/mm/yyyy" (or "dd/mm/yy" without Century).
QString formatoExibicao(const Formato &f);
// The input mask, the blank character the edit shows for a missing digit.
QString mascaraEdicao(const Formato &f, QChar base);
// "00/00/0000" (or "00/00/00").
QString textoVazio(const Formato &f);

// Day, month and year of a typed text, the year completed from today's.
QString normaliza(const QString &texto, const Formato &f, const QDate &hoje);
struct DiaMesAno
{
    int dia = 0, mes = 0, ano = 0;
};
DiaMesAno leDiaMesAno(const QString &normal, const QDate &hoje);
// No digit from 1 to 9.
bool vazio(const QString &texto);
int diasNoMes(int mes, int ano);
bool valido(const QString &normal, const QDate &hoje);
// The date of a normalised text; the empty date when empty or invalid.
double converte(const QString &normal, const QDate &hoje);
// An invalid date made valid: missing year, month or day from today, a
// month above 12 as December, a day past the month's end as its last day.
QString completa(const QString &normal, const Formato &f, const QDate &hoje);

double valorDe(const QDate &data);
// The date of a date number from 01/01/0001 (-693593) to 31/12/9999
// (2958465); an invalid date for any other number (the empty date among them).
QDate dataDe(double valor);
// The date in the display format, or the empty text (also for a number that
// is no date).
QString texto(double valor, const Formato &f);

// The calendar: the Sunday on or before the month's first day, the title
// "Março/2024" (empty for an invalid date), one month (Shift: a year, Ctrl: ten years) forwards or back.
QDate primeiroDiaGrade(const QDate &ativa);
QString tituloCalendario(const QDate &ativa);
QDate mudaMes(const QDate &ativa, int passo, Qt::KeyboardModifiers modificadores);

// Today's date (replaced by the tests).
QDate hoje();
void defineHoje(std::function<QDate()> funcao);

} // namespace EDateEd

class TEvDateEdit;

// The drop-down calendar: one instance for the program, shown modally under
// its edit.
class TFrmDateEdCal : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmDateEdCal(QWidget *parent = nullptr);

    // Fills the grid of the active date's month and selects its cell.
    void preenche(const QDate &ativa);
    QDate ativa() const { return m_ativa; }
    QDate dataDaCelula(int linha, int coluna) const;
    bool celulaDeOutroMes(int linha, int coluna) const;
    QString cabecalho(int coluna) const;
    QString titulo() const;

    // The edit that opened it gets the active date; the calendar closes.
    void confirma();
    void mudaMes(int passo, Qt::KeyboardModifiers modificadores);

    TEvDateEdit *edit = nullptr;
    QTableWidget *StrGrid = nullptr;
    QLabel *PanMonth = nullptr;
    QToolButton *BtnClose = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *obj, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QDate m_ativa;
    QPoint m_arrasto;
};

// A masked edit for one date, with an optional calendar button.
class TEvDateEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TEvDateEdit(QWidget *parent = nullptr);

    double DateValue() const { return m_data; }
    void setDateValue(double valor);
    QString DateText() const;
    void setDateText(const QString &texto);
    bool DateEmpty() const { return m_data == EDateEd::dataVazia; }

    bool AssumeDefault = true;
    bool AutoHideCalendar = true;
    int OverCentury = 0;
    QChar BaseChar() const { return m_base; }
    void setBaseChar(QChar c);
    bool Century() const { return m_century; }
    void setCentury(bool v);
    bool ShowButton() const { return m_mostraBotao; }
    void setShowButton(bool v);
    bool EnabledBtn() const;
    void setEnabledBtn(bool v);
    QString HintBtn() const;
    void setHintBtn(const QString &hint);

    // Replaces the calendar on a button click when set.
    std::function<void()> OnBtnClick;
    // Replaces the beep on a rejected date when set.
    std::function<void()> OnDateError;

    void ShowCalendar();
    // The calendar position for the edit at that screen point and size.
    static QPoint posicaoCalendario(const QPoint &canto, const QSize &edit, const QSize &tela);
    // Leaving the edit; false when the date is rejected (the edit keeps the focus).
    bool sai();
    EDateEd::Formato formato() const;

    // How the calendar is shown (modally unless replaced: the tests).
    static std::function<void(TFrmDateEdCal &)> &mostraCalendario();

signals:
    void OnChange();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void mostraData();
    void aoAlterar();
    void cliqueBotao();
    void posicionaBotao();

    double m_data = EDateEd::dataVazia;
    QChar m_base = QLatin1Char('_');
    bool m_century = true;
    bool m_mostraBotao = false;
    bool m_focado = false;
    bool m_aplicandoMascara = false;
    QToolButton *m_botao = nullptr;
};
