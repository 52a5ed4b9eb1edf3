/*
 * Pins the clock through EDateEd::defineHoje and checks the date edit and its calendar against
 * literal dates, so the results don't depend on the day of the run. A table-driven method takes
 * its rows from the _data method of the same name; the others build one edit or calendar and step
 * through it. Two pieces of static state are shared by the tests: the clock, set once before the
 * first of them, and the TEvDateEdit::mostraCalendario hook. A test replaces that hook to inspect
 * the calendar instead of running it modally, then puts the modal call back.
 */
#include "controls/EDateEd.h"

#include <QDialog>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <limits>

// The date edit: typing, completion and leaving with a fixed today
// (15/06/2024), the texts of DateText, and the calendar's grid.
class TestEDateEd : public QObject
{
    Q_OBJECT

    static double valor(int a, int m, int d) { return EDateEd::valorDe(QDate(a, m, d)); }

private slots:
    // Qt Test runs this once before the other slots. Rows that leave out a day or a year, and the
    // calendars opened without a date, count on this 15/06/2024; another date here changes their
    // expected values.
    void initTestCase() { EDateEd::defineHoje([] { return QDate(2024, 6, 15); }); }

    void typingAndLeaving_data()
    {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<int>("overCentury");
        QTest::addColumn<QString>("dateText");
        QTest::addColumn<QString>("mostrado"); // the unfocused edit's text
        // teclas are the keys as typed, dateText is the completed date and mostrado the text left
        // in the edit once it has lost focus. The last two differ for the empty date.
        QTest::newRow("short year takes today's century") << "5/3/24" << 0 << "05/03/2024" << "05/03/2024";
        QTest::newRow("point is the separator") << "5.3.24" << 0 << "05/03/2024" << "05/03/2024";
        // A single digit fills the last place of today's decade: 2024 gives 202_, so 5 becomes
        // 2025.
        QTest::newRow("one-digit year from today's decade") << "5/3/5" << 0 << "05/03/2025" << "05/03/2025";
        // This row and the next share OverCentury 50 and differ in the year typed: 75 goes back to
        // 1975, 45 stays ahead in 2045.
        QTest::newRow("pivot puts a later year in the last century") << "5/3/75" << 50 << "05/03/1975" << "05/03/1975";
        QTest::newRow("pivot keeps an earlier year in this century") << "5/3/45" << 50 << "05/03/2045" << "05/03/2045";
        // Typed without separators, the eight digits fill day, month and year in turn. February
        // 2024 has 29 days, so day 31 is cut to 29 and the month is kept.
        QTest::newRow("day past February's end becomes its last day") << "31022024" << 0 << "29/02/2024" << "29/02/2024";
        QTest::newRow("day past April's end") << "31/4" << 0 << "30/04/2024" << "30/04/2024";
        // Both repairs happen in one entry: month 13 is cut to 12 and day 00 takes the 15 of the
        // fixed today, while the typed year stays.
        QTest::newRow("month above 12 is December, day 0 today's") << "00132024" << 0 << "15/12/2024" << "15/12/2024";
        QTest::newRow("missing year is today's") << "1/1" << 0 << "01/01/2024" << "01/01/2024";
        QTest::newRow("full date unchanged") << "07092023" << 0 << "07/09/2023" << "07/09/2023";
        QTest::newRow("blank entry is the empty date") << "" << 0 << "00/00/0000" << "";
        // Zeros in the whole entry mean no date. They must not be completed from today as the
        // single day 00 above is, which would give 15/06/2024.
        QTest::newRow("zeros are the empty date") << "00000000" << 0 << "00/00/0000" << "";
    }

    // Completion happens on leaving the edit, so the test needs a real window with a second widget
    // to take the focus.
    void typingAndLeaving()
    {
        QFETCH(QString, teclas);
        QFETCH(int, overCentury);
        QFETCH(QString, dateText);
        QFETCH(QString, mostrado);
        QDialog janela;
        auto *layout = new QVBoxLayout(&janela);
        auto *edit = new TEvDateEdit(&janela);
        auto *outro = new QLineEdit(&janela);
        layout->addWidget(edit);
        layout->addWidget(outro);
        edit->OverCentury = overCentury;
        janela.show();
        QApplication::setActiveWindow(&janela);
        // Widgets get keyboard focus only in an active window; without this wait the hasFocus
        // check below could fail for reasons unrelated to the edit.
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        edit->setFocus();
        QVERIFY(edit->hasFocus());
        QTest::keyClicks(edit, teclas);
        // Moving the focus away completes the entry; until then the edit holds just the typed
        // characters.
        outro->setFocus();
        QCOMPARE(edit->DateText(), dateText);
        QCOMPARE(edit->text(), mostrado);
        if (mostrado.isEmpty()) {
            // The empty date is one fixed number, so DateValue can be compared with it directly,
            // and DateEmpty has to agree.
            QCOMPARE(edit->DateValue(), EDateEd::dataVazia);
            QVERIFY(edit->DateEmpty());
        } else {
            // QDate reads MM as the month and mm as minutes, unlike the display format checked in
            // masks, where mm is the month.
            const QDate d = QDate::fromString(dateText, QStringLiteral("dd/MM/yyyy"));
            QCOMPARE(edit->DateValue(), EDateEd::valorDe(d));
        }
    }

    // Setting the text alone doesn't complete it: 31/02/2024 counts as no date here, whereas
    // leaving the edit would turn it into 29/02/2024.
    void incompleteEntryIsEmptyWhileTyping()
    {
        TEvDateEdit edit;
        edit.setText(QStringLiteral("31/02/2024"));
        QCOMPARE(edit.DateValue(), EDateEd::dataVazia);
        edit.setText(QStringLiteral("29/02/2024"));
        QCOMPARE(edit.DateValue(), valor(2024, 2, 29));
    }

    // With AssumeDefault off, an impossible day is refused instead of being cut to the month's
    // end: sai returns false, OnDateError fires once and the value stays empty. A valid text
    // afterwards lets sai succeed.
    void rejectedDateKeepsTheEdit()
    {
        TEvDateEdit edit;
        edit.AssumeDefault = false;
        int erros = 0;
        edit.OnDateError = [&erros] { ++erros; };
        edit.setText(QStringLiteral("31/02/2024"));
        QVERIFY(!edit.sai());
        QCOMPARE(erros, 1);
        QCOMPARE(edit.DateValue(), EDateEd::dataVazia);
        edit.setText(QStringLiteral("28/02/2024"));
        QVERIFY(edit.sai());
        QCOMPARE(edit.DateValue(), valor(2024, 2, 28));
    }

    void dateText_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<bool>("century");
        QTest::addColumn<QString>("dateText");
        QTest::addColumn<double>("dateValue");
        QTest::newRow("valid") << "05/03/2024" << true << "05/03/2024" << valor(2024, 3, 5);
        // setDateText doesn't cut the day to the month's end as typing and leaving do; an
        // impossible date becomes the empty one.
        QTest::newRow("30 February is empty") << "30/02/2023" << true << "00/00/0000" << EDateEd::dataVazia;
        QTest::newRow("29 February of a leap century") << "29/02/2000" << true << "29/02/2000" << valor(2000, 2, 29);
        // 1900 divides by 100 but not by 400, so it has no 29 February; 2000 divides by 400 and
        // has one.
        QTest::newRow("29 February of 1900 is empty") << "29/02/1900" << true << "00/00/0000" << EDateEd::dataVazia;
        // Century changes only how the year is written. The entry has four digits, the text shows
        // 24 and the value is still that of 2024.
        QTest::newRow("two-digit years without Century") << "05/03/2024" << false << "05/03/24" << valor(2024, 3, 5);
        QTest::newRow("empty without Century") << "" << false << "00/00/00" << EDateEd::dataVazia;
    }

    void dateText()
    {
        QFETCH(QString, entrada);
        QFETCH(bool, century);
        QFETCH(QString, dateText);
        QFETCH(double, dateValue);
        TEvDateEdit edit;
        edit.setCentury(century);
        edit.setDateText(entrada);
        QCOMPARE(edit.DateText(), dateText);
        QCOMPARE(edit.DateValue(), dateValue);
    }

    // Date numbers run from 01/01/0001 (-693593) to 31/12/9999 (2958465);
    // any other number, NaN and the infinities included, is no date: the
    // edit is empty and its calendar opens on today.
    void dateNumbers_data()
    {
        QTest::addColumn<double>("numero");
        QTest::addColumn<QString>("dateText");
        QTest::addColumn<double>("dateValue");
        QTest::addColumn<QDate>("calendario");
        QTest::newRow("first date") << -693593.0 << "01/01/0001" << -693593.0 << QDate(1, 1, 1);
        // The fraction 0.75 is left out of the text and of the calendar's date, but DateValue
        // returns the number with it.
        QTest::newRow("last date, time of day dropped")
            << 2958465.75 << "31/12/9999" << 2958465.75 << QDate(9999, 12, 31);
        QTest::newRow("day after the last date") << 2958466.0 << "00/00/0000" << EDateEd::dataVazia << QDate(2024, 6, 15);
        QTest::newRow("day before the first date")
            << -693595.0 << "00/00/0000" << EDateEd::dataVazia << QDate(2024, 6, 15);
        QTest::newRow("beyond any whole number") << 1e300 << "00/00/0000" << EDateEd::dataVazia << QDate(2024, 6, 15);
        QTest::newRow("below any whole number") << -1e300 << "00/00/0000" << EDateEd::dataVazia << QDate(2024, 6, 15);
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "00/00/0000" << EDateEd::dataVazia
                                  << QDate(2024, 6, 15);
        // NaN compares false with everything, itself included, so a range test has to be written
        // to reject it; the expected value is dataVazia, not NaN.
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "00/00/0000" << EDateEd::dataVazia
                             << QDate(2024, 6, 15);
    }
    void dateNumbers()
    {
        QFETCH(double, numero);
        QFETCH(QString, dateText);
        QFETCH(double, dateValue);
        QFETCH(QDate, calendario);
        // The free function and the edit must give the same text for the same number, so both are
        // compared with dateText.
        QCOMPARE(EDateEd::texto(numero, EDateEd::Formato()), dateText);
        TEvDateEdit edit;
        edit.setDateValue(numero);
        QCOMPARE(edit.DateText(), dateText);
        QCOMPARE(edit.DateValue(), dateValue);
        QDate ativa;
        // The hook receives the calendar that ShowCalendar has prepared and reads its date without
        // calling exec, which would block the test in a modal loop.
        TEvDateEdit::mostraCalendario() = [&](TFrmDateEdCal &c) { ativa = c.ativa(); };
        edit.ShowCalendar();
        // Put back before the comparison, because a failing QCOMPARE returns at once and would
        // leave the hook holding a reference to the local ativa.
        TEvDateEdit::mostraCalendario() = [](TFrmDateEdCal &c) { c.exec(); };
        QCOMPARE(ativa, calendario);
    }

    // An invalid date has no month to name.
    void calendarTitleOfNoDate() { QCOMPARE(EDateEd::tituloCalendario(QDate()), QString()); }

    void keyCOpensTheCalendarOnToday()
    {
        TEvDateEdit edit;
        QDate ativa;
        QString titulo;
        TEvDateEdit::mostraCalendario() = [&](TFrmDateEdCal &c) {
            ativa = c.ativa();
            titulo = c.titulo();
        };
        QTest::keyClick(&edit, Qt::Key_C);
        QCOMPARE(ativa, QDate(2024, 6, 15));
        QCOMPARE(titulo, QStringLiteral("Junho/2024"));
        // disabled button: the key is typed
        ativa = {};
        edit.setEnabledBtn(false);
        QTest::keyClick(&edit, Qt::Key_C);
        // ativa was cleared before the second key press, so an invalid date proves that the hook
        // wasn't called.
        QVERIFY(!ativa.isValid());
        TEvDateEdit::mostraCalendario() = [](TFrmDateEdCal &c) { c.exec(); };
    }

    void calendarGrid()
    {
        TFrmDateEdCal cal;
        cal.preenche(QDate(2024, 3, 1));
        QCOMPARE(cal.titulo(), QStringLiteral("Março/2024"));
        QCOMPARE(cal.cabecalho(0), QStringLiteral("dom"));
        QCOMPARE(cal.cabecalho(6), QStringLiteral("sáb"));
        // Row 0 holds the weekday headings, so dates start at row 1. 1 March 2024 is a Friday,
        // column 5, and the grid starts on the Sunday before, 25 February; cell (6, 6) is 41 days
        // later, 6 April.
        QCOMPARE(cal.dataDaCelula(1, 0), QDate(2024, 2, 25));
        QVERIFY(cal.celulaDeOutroMes(1, 0));
        QCOMPARE(cal.dataDaCelula(1, 5), QDate(2024, 3, 1));
        QVERIFY(!cal.celulaDeOutroMes(1, 5));
        QCOMPARE(cal.dataDaCelula(6, 6), QDate(2024, 4, 6));
        QVERIFY(cal.celulaDeOutroMes(6, 6));
        QCOMPARE(cal.StrGrid->currentRow(), 1);
        QCOMPARE(cal.StrGrid->currentColumn(), 5);
        // a month starting on Sunday starts the grid with its first day
        QCOMPARE(EDateEd::primeiroDiaGrade(QDate(2024, 9, 20)), QDate(2024, 9, 1));
    }

    // Emitting cellClicked stands for the mouse, so the calendar is never shown. Cell (2, 3) is 7
    // + 3 = 10 days after 25 February. confirma writes the active date into the edit set in
    // cal.edit, here the one from the last click.
    void calendarConfirmsIntoTheEdit()
    {
        TEvDateEdit edit;
        TFrmDateEdCal cal;
        cal.edit = &edit;
        cal.preenche(QDate(2024, 3, 1));
        emit cal.StrGrid->cellClicked(2, 3); // Wednesday 6 March
        QCOMPARE(cal.ativa(), QDate(2024, 3, 6));
        emit cal.StrGrid->cellClicked(6, 6); // 6 April: the grid turns to April
        QCOMPARE(cal.titulo(), QStringLiteral("Abril/2024"));
        cal.confirma();
        QCOMPARE(edit.DateValue(), valor(2024, 4, 6));
    }

    void monthButtons_data()
    {
        QTest::addColumn<QDate>("ativa");
        QTest::addColumn<int>("passo");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<QDate>("resultado");
        QTest::newRow("next month keeps the day within it") << QDate(2024, 1, 31) << 1 << 0 << QDate(2024, 2, 29);
        QTest::newRow("December wraps to January") << QDate(2024, 12, 10) << 1 << 0 << QDate(2025, 1, 10);
        QTest::newRow("January wraps to December") << QDate(2024, 1, 10) << -1 << 0 << QDate(2023, 12, 10);
        // A year's step also keeps the day within the month: 29 February 2024 becomes 28 February
        // 2025.
        QTest::newRow("Shift moves a year") << QDate(2024, 2, 29) << 1 << int(Qt::ShiftModifier) << QDate(2025, 2, 28);
        QTest::newRow("Ctrl moves ten years") << QDate(2024, 5, 1) << -1 << int(Qt::ControlModifier) << QDate(2014, 5, 1);
    }

    void monthButtons()
    {
        QFETCH(QDate, ativa);
        QFETCH(int, passo);
        QFETCH(int, modificadores);
        QFETCH(QDate, resultado);
        QCOMPARE(EDateEd::mudaMes(ativa, passo, Qt::KeyboardModifiers(modificadores)), resultado);
    }

    void calendarPosition_data()
    {
        QTest::addColumn<QPoint>("canto");
        QTest::addColumn<QPoint>("posicao");
        // edit 100 x 21 on a 1024 x 768 desktop
        QTest::newRow("below the edit") << QPoint(100, 100) << QPoint(98, 118);
        // Normally the calendar's corner is 2 to the left of the edit's and at y = 100 + 21 - 3 =
        // 118. Here x would be 898; the expected value is 819, with y unchanged.
        QTest::newRow("right-aligned at the right edge") << QPoint(900, 100) << QPoint(900 + 100 - 179 - 2, 118);
        // Below the edit y would be 718; the expected corner is at 567 instead, and x stays at 98
        // as in the first row.
        QTest::newRow("above the edit at the bottom") << QPoint(100, 700) << QPoint(98, 700 - 131 - 2);
    }

    void calendarPosition()
    {
        QFETCH(QPoint, canto);
        QFETCH(QPoint, posicao);
        QCOMPARE(TEvDateEdit::posicaoCalendario(canto, QSize(100, 21), QSize(1024, 768)), posicao);
    }

    // A default Formato has four-digit years. Clearing century shortens both the display format
    // and the empty text, which is the text an empty edit returns from DateText.
    void masks()
    {
        EDateEd::Formato f;
        QCOMPARE(EDateEd::mascaraEdicao(f, QLatin1Char('_')), QStringLiteral("00/00/0000;_"));
        QCOMPARE(EDateEd::formatoExibicao(f), QStringLiteral("dd/mm/yyyy"));
        f.century = false;
        QCOMPARE(EDateEd::formatoExibicao(f), QStringLiteral("dd/mm/yy"));
        QCOMPARE(EDateEd::textoVazio(f), QStringLiteral("00/00/00"));
    }
};

// The class with Q_OBJECT is declared in this source file, so its generated moc code has to be
// included after it.
QTEST_MAIN(TestEDateEd)
#include "test_edateed.moc"
