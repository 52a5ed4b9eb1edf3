/*
 * Pins down the arithmetic and rounding of Currency by comparing printed results. Qt Test runs
 * each _data slot first and then calls the slot of the same name once per row, so text inputs pass
 * through parse(), one conversion or operator, and toString(). The remaining slots check the
 * exceptions, the comparisons and the way out to other types.
 */
#include "framework/data/Currency.h"

#include <QTest>
#include <limits>

// The fixed-point money type: four decimals, exact sums, half-to-even
// products, quotients and conversions from doubles.
class TestCurrency : public QObject
{
    Q_OBJECT

    static Currency c(const char *text) { return *Currency::parse(QString::fromLatin1(text)); }

private slots:
    void conversions_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("decimal exact") << "decimal" << "1234.56" << "1234.5600";
        QTest::newRow("decimal fifth decimal rounds away from zero") << "decimal" << "1.23455" << "1.2346";
        QTest::newRow("negative decimal rounds away from zero") << "decimal" << "-1.23455" << "-1.2346";
        // The double nearest to 2.675 lies slightly below it, so cutting off the extra digits
        // would give 2.6749; rounding to the nearest unit gives 2.6750.
        QTest::newRow("double stored below the half keeps 4 decimals") << "double" << "2.675" << "2.6750";
        // 0.03125 is 1/32, which a double holds exactly, so it is a true tie: 312.5 units go to
        // the even 312. In the next row 937.5 units go up to the even 938.
        QTest::newRow("double exact half ties to even, down") << "double" << "0.03125" << "0.0312";
        QTest::newRow("double exact half ties to even, up") << "double" << "0.09375" << "0.0938";
        QTest::newRow("negative double exact half ties to even") << "double" << "-0.03125" << "-0.0312";
        QTest::newRow("double 0.1") << "double" << "0.1" << "0.1000";
    }
    void conversions()
    {
        QFETCH(QString, kind);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        // Any kind other than "decimal" takes the double path. The dereference needs input that
        // Decimal::parse accepts.
        const Currency v = kind == u"decimal" ? Currency::fromDecimal(*Decimal::parse(input))
                                              : Currency::fromDouble(input.toDouble());
        QCOMPARE(v.toString(), expected);
    }

    void arithmetic_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<char>("op");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("expected");
        QTest::newRow("sum is exact") << "0.1" << '+' << "0.2" << "0.3000";
        QTest::newRow("difference") << "10" << '-' << "0.0001" << "9.9999";
        QTest::newRow("product exact") << "1.5" << '*' << "1.5" << "2.2500";
        QTest::newRow("product half ties to even, down") << "0.0001" << '*' << "0.5" << "0.0000";
        // In units of 0.0001 this is 3 * 0.5 = 1.5, a tie that goes to the even 2; the row before
        // has 0.5, which goes to 0.
        QTest::newRow("product half ties to even, up") << "0.0003" << '*' << "0.5" << "0.0002";
        QTest::newRow("negative product half ties to even") << "-0.0003" << '*' << "0.5" << "-0.0002";
        QTest::newRow("product above the half") << "0.0003" << '*' << "0.6" << "0.0002";
        QTest::newRow("quotient rounds to nearest") << "2" << '/' << "3" << "0.6667";
        QTest::newRow("quotient below the half") << "1" << '/' << "3" << "0.3333";
        QTest::newRow("negative quotient") << "-1" << '/' << "8" << "-0.1250";
        QTest::newRow("quotient half ties to even") << "0.0001" << '/' << "2" << "0.0000";
    }
    void arithmetic()
    {
        QFETCH(QString, a);
        QFETCH(char, op);
        QFETCH(QString, b);
        QFETCH(QString, expected);
        const Currency x = *Currency::parse(a), y = *Currency::parse(b);
        // Division is the fallback, so a new operator in the data needs its own branch here.
        const Currency r = op == '+' ? x + y : op == '-' ? x - y : op == '*' ? x * y : x / y;
        QCOMPARE(r.toString(), expected);
    }

    void failuresThrow()
    {
        // One unit is 0.0001, as fromInt(-3).units() == -30000 shows below, so this is the largest
        // amount a 64-bit count can hold.
        const Currency max = Currency::fromUnits(std::numeric_limits<std::int64_t>::max());
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, max + Currency::fromUnits(1));
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, max * std::int64_t(2));
        QVERIFY_THROWS_EXCEPTION(std::domain_error, c("1") / Currency());
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, Currency::fromDouble(1e300));
        // NaN has no unit count and is reported with the same exception type as a double that is
        // too large.
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, Currency::fromDouble(std::numeric_limits<double>::quiet_NaN()));
        QVERIFY(!Currency::parse(QStringLiteral("1,5")));
    }

    void comparesAndConverts()
    {
        // With plain doubles this equality is false, because 0.1 + 0.2 gives 0.30000000000000004.
        QVERIFY(c("0.1") + c("0.2") == c("0.3"));
        QVERIFY(c("-1") < c("0.0001"));
        QCOMPARE(c("0.1").toDouble(), 0.1);
        QCOMPARE(c("12.5").toDecimal(), *Decimal::parse(QStringLiteral("12.5")));
        QCOMPARE(Currency::fromInt(-3).units(), std::int64_t(-30000));
    }
};

QTEST_GUILESS_MAIN(TestCurrency)
#include "test_currency.moc"
