/*
 * Does money arithmetic on a 64-bit count of 1/10000. Results are worked out in 128 bits and
 * narrowed by fits(), which throws instead of wrapping; products and quotients of two amounts are
 * first rounded by divideHalfEven(). parse() goes through Decimal and fromDecimal() and turns
 * their failures into nullopt.
 */
#include "framework/data/Currency.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

__extension__ typedef __int128 Wide;

std::int64_t fits(Wide v)
{
    if (v > std::numeric_limits<std::int64_t>::max() || v < std::numeric_limits<std::int64_t>::min())
        throw std::overflow_error("Valor fora do intervalo da moeda");
    return static_cast<std::int64_t>(v);
}

// n / d rounded half to even.
Wide divideHalfEven(Wide n, Wide d)
{
    if (d == 0)
        throw std::domain_error("Divisão por zero");
    if (d < 0) {
        n = -n;
        d = -d;
    }
    // Division truncates toward zero, so a negative remainder is shifted to the floor: -7 / 2
    // gives q = -3, r = -1, then q = -4, r = 1, a tie that stays at the even -4.
    Wide q = n / d;
    Wide r = n % d;
    if (r < 0) {
        q -= 1;
        r += d;
    }
    // now n = q*d + r with 0 <= r < d
    if (2 * r > d || (2 * r == d && (q % 2 != 0)))
        q += 1;
    return q;
}

} // namespace

Currency Currency::fromUnits(std::int64_t units)
{
    return Currency(units);
}

Currency Currency::fromInt(std::int64_t value)
{
    return Currency(fits(Wide(value) * unitsPerOne));
}

Currency Currency::fromDecimal(const Decimal &value)
{
    if (value.scale() <= 4) {
        Wide u = value.units();
        for (int s = value.scale(); s < 4; ++s)
            u *= 10;
        return Currency(fits(u));
    }
    return Currency(value.rescaled(4).units());
}

Currency Currency::fromDouble(double value)
{
    const long double scaled = static_cast<long double>(value) * 10000.0L;
    // The bound lies just under 2^63, so llrint() gets only values it can return; NaN and infinity
    // throw here too.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2233720368547758e18L)
        throw std::overflow_error("Valor fora do intervalo da moeda");
    return Currency(std::llrint(scaled));
}

std::optional<Currency> Currency::parse(const QString &text)
{
    const std::optional<Decimal> d = Decimal::parse(text);
    if (!d)
        return std::nullopt;
    try {
        return fromDecimal(*d);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

double Currency::toDouble() const
{
    return static_cast<double>(static_cast<long double>(m_units) / 10000.0L);
}

QString Currency::toString() const
{
    return toDecimal().toString();
}

Currency Currency::operator+(Currency o) const
{
    return Currency(fits(Wide(m_units) + o.m_units));
}

Currency Currency::operator-(Currency o) const
{
    return Currency(fits(Wide(m_units) - o.m_units));
}

Currency Currency::operator-() const
{
    return Currency(fits(-Wide(m_units)));
}

Currency Currency::operator*(Currency o) const
{
    // Both counts carry the factor 10000, so one is divided out: 1.5 * 2 is 15000 * 20000 / 10000
    // = 30000.
    return Currency(fits(divideHalfEven(Wide(m_units) * o.m_units, unitsPerOne)));
}

Currency Currency::operator/(Currency o) const
{
    // Scaled up before dividing to keep four decimals: 1 / 3 is 10000 * 10000 / 30000 = 3333.
    return Currency(fits(divideHalfEven(Wide(m_units) * unitsPerOne, o.m_units)));
}

Currency Currency::operator*(std::int64_t n) const
{
    return Currency(fits(Wide(m_units) * n));
}
