/*
 * Checks the text that Formatos::FormatFloat and Formatos::FormatDateTime give for a mask and a
 * value. Each slot ending in _data fills a table, and Qt Test then runs the slot of the same name
 * without that suffix once per row. Columns are fetched by name and type, so the two slots of a
 * pair must change together. Doubles and exact decimals have separate tables because the same
 * written number can round differently in each.
 */
#include "framework/data/Formatos.h"

#include <QTest>

// Display masks, always Brazilian Portuguese whatever the locale (the tests
// run with LC_ALL=C).
class TestFormatos : public QObject
{
    Q_OBJECT

private slots:
    void formatFloatDouble_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        const QString amount = QStringLiteral("#,0.00;-#,0.00");
        QTest::newRow("amount grouped") << amount << 1234.56 << "1.234,56";
        QTest::newRow("amount millions") << amount << 1234567.891 << "1.234.567,89";
        // The minus sign here is literal text from the second section, which formats the
        // magnitude. A mask with no second section gets an automatic minus, as in the -5.0 row
        // below.
        QTest::newRow("amount negative section") << amount << -1234.56 << "-1.234,56";
        QTest::newRow("amount zero") << amount << 0.0 << "0,00";
        // The sign has to be settled after rounding: -0.001 becomes 0.00 at two decimals, so the
        // negative section and its minus must not be used.
        QTest::newRow("negative that rounds to zero has no sign") << amount << -0.001 << "0,00";
        // 0.125 is exact in binary, so this is a true tie and goes to 0,13. The next row's 2.675
        // is stored slightly below the tie and so goes down to 2,67.
        QTest::newRow("exact half rounds away") << amount << 0.125 << "0,13";
        QTest::newRow("stored below the half") << amount << 2.675 << "2,67";
        // Rounding lengthens the integer part from three digits to four, so grouping must work on
        // the rounded digits.
        QTest::newRow("carry into a new group") << amount << 999.995 << "1.000,00";
        QTest::newRow("negative without its section") << "#,##0.00" << -5.0 << "-5,00";
        QTest::newRow("#,##0.00 below one") << "#,##0.00" << 0.5 << "0,50";
        QTest::newRow("#,##0.00 thousands") << "#,##0.00" << 1234.0 << "1.234,00";
        QTest::newRow("#,#.00 below one has no integer digit") << "#,#.00" << 0.5 << ",50";
        QTest::newRow("#,#.00 thousands") << "#,#.00" << 1234.5 << "1.234,50";
        // The percent sign does not scale the value by 100.
        QTest::newRow("percent is text") << "0.00 %" << 12.345 << "12,35 %";
        QTest::newRow("percent stored below the half") << "0.00 %" << 1.2345 << "1,23 %";
        QTest::newRow("optional third decimal shown") << "#,0.00#;-#,0.00#" << 1.2346 << "1,235";
        QTest::newRow("optional third decimal dropped") << "#,0.00#;-#,0.00#" << 1.5 << "1,50";
        QTest::newRow("optional decimals negative") << "#,0.00#;-#,0.00#" << -1.2346 << "-1,235";
        // The second section has no minus of its own, so the sign is dropped and -3 prints as
        // 3,00.
        QTest::newRow("positive mask for negatives") << "#,0.00;#,0.00" << -3.0 << "3,00";
        QTest::newRow("four decimals") << "#,0.0000;-#,0.0000" << 1234.56789 << "1.234,5679";
        QTest::newRow("padded integer") << "0000" << 7.0 << "0007";
        QTest::newRow("two digits") << "00" << 5.0 << "05";
        QTest::newRow("integer half away") << "0" << 2.5 << "3";
        QTest::newRow("negative integer half away") << "0" << -2.5 << "-3";
        QTest::newRow("up to five decimals") << "0.00###" << 1.123456 << "1,12346";
        // Integer digits are kept even when the mask has no place for them.
        QTest::newRow("decimals only") << ".00" << 5.5 << "5,50";
        QTest::newRow("quoted text") << "'R$ '#,0.00" << 5.0 << "R$ 5,00";
        QTest::newRow("zero section") << "#,0.00;-#,0.00;'zero'" << 0.0 << "zero";
    }
    void formatFloatDouble()
    {
        QFETCH(QString, mask);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(Formatos::FormatFloat(mask, value), expected);
    }

    void formatFloatExact_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("exact half of a decimal rounds away") << "0.00 %" << "12.345" << "12,35 %";
        QTest::newRow("negative exact half") << "#,0.00;-#,0.00" << "-0.005" << "-0,01";
        // These 17 significant digits are more than a double can reliably hold, so a detour
        // through double would show in the last digits.
        QTest::newRow("beyond a double's digits")
            << "#,0.00;-#,0.00" << "123456789012345.67" << "123.456.789.012.345,67";
        QTest::newRow("exact 2.675") << "#,0.00;-#,0.00" << "2.675" << "2,68";
    }
    void formatFloatExact()
    {
        QFETCH(QString, mask);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        // The parse result is dereferenced unchecked, so every row's text must be valid for both
        // types. A failed comparison leaves the slot, so Currency is checked only once Decimal has
        // passed.
        QCOMPARE(Formatos::FormatFloat(mask, *Decimal::parse(value)), expected);
        QCOMPARE(Formatos::FormatFloat(mask, *Currency::parse(value)), expected);
    }

    void formatDateTime_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QString>("expected");
        // Single-digit day and month expose padding, and month 2 differs from minute 7, so a
        // misread mm shows up.
        const QDateTime t(QDate(2024, 2, 5), QTime(13, 7, 9));
        QTest::newRow("short date") << "dd/mm/yyyy" << t << "05/02/2024";
        QTest::newRow("no padding") << "d/m/yy" << t << "5/2/24";
        QTest::newRow("month name") << "dd 'de' mmmm 'de' yyyy" << t << "05 de fevereiro de 2024";
        QTest::newRow("day name") << "dddd" << t << "segunda-feira";
        QTest::newRow("mm after an hour is minutes") << "hh:mm" << t << "13:07";
        QTest::newRow("date and time") << "dd/mm/yyyy hh:nn:ss" << t << "05/02/2024 13:07:09";
        // A null QDateTime prints as day zero, 30/12/1899, not as empty text.
        QTest::newRow("no date is the zero date") << "dd/mm/yyyy" << QDateTime() << "30/12/1899";
    }
    void formatDateTime()
    {
        QFETCH(QString, mask);
        QFETCH(QDateTime, value);
        QFETCH(QString, expected);
        QCOMPARE(Formatos::FormatDateTime(mask, value), expected);
    }

    void formatDate()
    {
        QCOMPARE(Formatos::FormatDateTime(QStringLiteral("dd/mm/yyyy"), QDate(2023, 12, 31)), QStringLiteral("31/12/2023"));
    }
};

QTEST_GUILESS_MAIN(TestFormatos)
#include "test_formatos.moc"
