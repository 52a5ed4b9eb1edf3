#pragma once

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

// An exact decimal number: an integer count of units of 10^-scale. Firebird
// hands NUMERIC and DECIMAL values over this way, and amounts stay in it
// until a statement decides to round or to print them, so no binary
// floating point ever sits between the database and a total.
class Decimal
{
public:
    static constexpr int maxScale = 18;

    constexpr Decimal() = default;
    Decimal(std::int64_t units, int scale);
    static Decimal fromInt(std::int64_t value) { return Decimal(value, 0); }
    // "1234.56", "-0.1", "12" (a '.' separates the decimals); nullopt when the
    // text is not such a number or does not fit in 64 bits.
    static std::optional<Decimal> parse(const QString &text);

    std::int64_t units() const { return m_units; }
    int scale() const { return m_scale; }

    // The same value with another number of decimals; dropped digits round
    // half away from zero. Throws std::overflow_error when it does not fit.
    Decimal rescaled(int newScale) const;
    // The integral part, truncated toward zero.
    std::int64_t truncated() const;

    double toDouble() const;
    // Plain text with exactly scale() decimals and '.' as separator.
    QString toString() const;

    Decimal operator+(const Decimal &other) const;
    Decimal operator-(const Decimal &other) const;
    Decimal operator-() const;
    Decimal &operator+=(const Decimal &other) { return *this = *this + other; }
    Decimal &operator-=(const Decimal &other) { return *this = *this - other; }

    // Compares values, not representations: 1.50 == 1.5.
    bool operator==(const Decimal &other) const;
    std::strong_ordering operator<=>(const Decimal &other) const;

private:
    std::int64_t m_units = 0;
    int m_scale = 0;
};
