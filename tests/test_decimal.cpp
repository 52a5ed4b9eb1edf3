/*
 * Checks Decimal, a number held as a 64-bit integer with a decimal scale, by parsing text,
 * calculating and printing it again. Comparing printed text also checks the scale, which equality
 * between two values ignores.
 */
#include "framework/firebird/Decimal.h"

#include <QTest>

class TestDecimal : public QObject
{
    Q_OBJECT
private slots:
    void parseAndPrint_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("printed");
        QTest::newRow("integer") << "12" << "12";
        QTest::newRow("two decimals") << "1234.56" << "1234.56";
        QTest::newRow("negative below one") << "-0.1" << "-0.1";
        QTest::newRow("leading point") << ".5" << "0.5";
        QTest::newRow("trailing zeros kept") << "10000.00" << "10000.00";
        // The lowest int64 has no positive counterpart, so a parser that read the digits first and
        // negated afterwards would overflow here.
        QTest::newRow("int64 limit") << "-9223372036854775808" << "-9223372036854775808";
    }
    void parseAndPrint()
    {
        QFETCH(QString, text);
        QFETCH(QString, printed);
        const auto d = Decimal::parse(text);
        QVERIFY(d);
        QCOMPARE(d->toString(), printed);
    }

    void parseRejects_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("comma separator") << "1,5";
        QTest::newRow("two points") << "1.2.3";
        QTest::newRow("sign only") << "-";
        // One above INT64_MAX: it must be refused, not wrapped to a negative number.
        QTest::newRow("overflow") << "9223372036854775808";
        QTest::newRow("letters") << "12a";
    }
    void parseRejects()
    {
        QFETCH(QString, text);
        QVERIFY(!Decimal::parse(text));
    }

    // Dropped digits round half away from zero, on the exact value.
    void rescaleRounds_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("half up") << "0.125" << 2 << "0.13";
        QTest::newRow("half away from zero, negative") << "-0.125" << 2 << "-0.13";
        QTest::newRow("below half") << "2.674999" << 2 << "2.67";
        // As a double, 2.675 is slightly below the half and would round to 2.67; the decimal value
        // is exactly half and gives 2.68.
        QTest::newRow("exact 2.675 is a half") << "2.675" << 2 << "2.68";
        QTest::newRow("to integer") << "1234.5" << 0 << "1235";
        QTest::newRow("widen") << "1.5" << 4 << "1.5000";
    }
    void rescaleRounds()
    {
        QFETCH(QString, value);
        QFETCH(int, scale);
        QFETCH(QString, expected);
        QCOMPARE(Decimal::parse(value)->rescaled(scale).toString(), expected);
    }

    void arithmeticIsExact()
    {
        // a hundred thousand tenths: the classic floating-point drift case
        Decimal sum(0, 2);
        const Decimal tenth = *Decimal::parse("0.10");
        for (int i = 0; i < 100000; ++i)
            sum += tenth;
        QCOMPARE(sum.toString(), QStringLiteral("10000.00"));
        // Values of different scale compare by amount, so 1.50 equals 1.5.
        QCOMPARE(*Decimal::parse("1.50"), *Decimal::parse("1.5"));
        QVERIFY(*Decimal::parse("-0.01") < Decimal());
        QCOMPARE((*Decimal::parse("0.1") - *Decimal::parse("0.35")).toString(), QStringLiteral("-0.25"));
        // The sum leaves the int64 range and must throw.
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, Decimal(INT64_MAX, 0) + Decimal(1, 0));
    }
};

QTEST_APPLESS_MAIN(TestDecimal)
#include "test_decimal.moc"
