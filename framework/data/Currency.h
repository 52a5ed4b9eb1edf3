#pragma once

#include "framework/firebird/Decimal.h"

#include <QString>
#include <compare>
#include <cstdint>

// A money amount with four fixed decimals: an integer count of 1/10000,
// the rules of the platform's currency type. Sums and differences are exact;
// a product or quotient of two amounts is rounded to four decimals half to
// even (the processor's rounding, which the platform's currency arithmetic
// uses). A value outside the range, or a division by zero, throws.
class Currency
{
public:
    static constexpr std::int64_t unitsPerOne = 10000;

    constexpr Currency() = default;
    static Currency fromUnits(std::int64_t units);
    static Currency fromInt(std::int64_t value);
    // Exact up to four decimals; further decimals round half away from zero
    // (as Decimal rounds).
    static Currency fromDecimal(const Decimal &value);
    // The double times 10000 in extended precision, rounded half to even: the
    // platform's assignment of a floating value to a currency (2.675, stored
    // as 2.67499999999999982, becomes 2.6750).
    static Currency fromDouble(double value);
    // "1234.56", "-0.1": nullopt when the text is not a number or does not fit.
    static std::optional<Currency> parse(const QString &text);

    std::int64_t units() const { return m_units; }
    Decimal toDecimal() const { return Decimal(m_units, 4); }
    double toDouble() const;
    // Plain text with four decimals and '.' as separator: "-1234.5600".
    QString toString() const;

    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    Currency operator-() const;
    Currency operator*(Currency o) const;
    Currency operator/(Currency o) const;
    Currency operator*(std::int64_t n) const;
    Currency &operator+=(Currency o) { return *this = *this + o; }
    Currency &operator-=(Currency o) { return *this = *this - o; }

    bool operator==(const Currency &) const = default;
    std::strong_ordering operator<=>(const Currency &) const = default;

private:
    explicit constexpr Currency(std::int64_t units) : m_units(units) {}
    std::int64_t m_units = 0;
};
