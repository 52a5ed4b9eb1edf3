/*
 * Does exact decimal arithmetic on an int64 count of units and a scale from 0 to 18. Addition,
 * subtraction and comparison first bring both operands to the larger scale with aligned(), in 128
 * bits. Sums, differences, negation and growing the scale go back to 64 bits through checked(),
 * which throws std::overflow_error instead of wrapping. The constructor refuses a scale that
 * kPow10 has no entry for.
 */
#include "framework/firebird/Decimal.h"

#include <stdexcept>

namespace {

// 128-bit intermediates: a product of two int64 values never overflows them.
__extension__ typedef __int128 Wide;
__extension__ typedef unsigned __int128 UWide;

// Indexed by a scale or by the difference of two scales. 10^18 is the largest power of ten an
// int64 holds, so maxScale cannot grow without a wider type here.
constexpr std::int64_t kPow10[Decimal::maxScale + 1] = {
    1LL, 10LL, 100LL, 1000LL, 10000LL, 100000LL, 1000000LL, 10000000LL, 100000000LL,
    1000000000LL, 10000000000LL, 100000000000LL, 1000000000000LL, 10000000000000LL,
    100000000000000LL, 1000000000000000LL, 10000000000000000LL, 100000000000000000LL,
    1000000000000000000LL};

std::int64_t checked(Wide value)
{
    if (value > INT64_MAX || value < INT64_MIN)
        throw std::overflow_error("Decimal: value out of range");
    return static_cast<std::int64_t>(value);
}

// Both operands brought to the larger scale.
std::pair<Wide, Wide> aligned(const Decimal &a, const Decimal &b, int &scale)
{
    // 1.50 (150, scale 2) and 2.125 (2125, scale 3) become 1500 and 2125 at scale 3. The largest
    // product, about 9.2e36, leaves room in 128 bits for the sum of two.
    scale = std::max(a.scale(), b.scale());
    return {static_cast<Wide>(a.units()) * kPow10[scale - a.scale()],
            static_cast<Wide>(b.units()) * kPow10[scale - b.scale()]};
}

} // namespace

Decimal::Decimal(std::int64_t units, int scale)
    : m_units(units), m_scale(scale)
{
    if (scale < 0 || scale > maxScale)
        throw std::invalid_argument("Decimal: scale out of range");
}

std::optional<Decimal> Decimal::parse(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    int i = 0;
    bool negative = false;
    if (t[0] == u'-' || t[0] == u'+') {
        negative = t[0] == u'-';
        ++i;
    }
    Wide units = 0;
    int scale = 0;
    bool seenPoint = false;
    bool seenDigit = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.') {
            if (seenPoint)
                return std::nullopt;
            seenPoint = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        seenDigit = true;
        if (seenPoint) {
            if (scale == maxScale)
                return std::nullopt;
            ++scale;
        }
        units = units * 10 + (c.unicode() - u'0');
        // Checked after each digit, so units stays far from the 128-bit limit. A negative number
        // may be one unit larger in size, which lets INT64_MIN through.
        if (units > static_cast<Wide>(INT64_MAX) + (negative ? 1 : 0))
            return std::nullopt;
    }
    // Turns down a lone sign or point; "5." and ".5" both pass.
    if (!seenDigit)
        return std::nullopt;
    return Decimal(static_cast<std::int64_t>(negative ? -units : units), scale);
}

Decimal Decimal::rescaled(int newScale) const
{
    if (newScale < 0 || newScale > maxScale)
        throw std::invalid_argument("Decimal: scale out of range");
    if (newScale >= m_scale)
        return Decimal(checked(static_cast<Wide>(m_units) * kPow10[newScale - m_scale]), newScale);
    const std::int64_t divisor = kPow10[m_scale - newScale];
    std::int64_t q = m_units / divisor;
    // Division truncates toward zero and r takes the sign of m_units. 1.25 to one decimal gives q
    // 12 and r 5, and 2 * 5 >= 10 makes it 13, thus 1.3. The sign comes from m_units because q can
    // be 0, as for -0.5, which becomes -1.
    const std::int64_t r = m_units % divisor;
    // half away from zero: compare twice the remainder's size with the divisor
    if (2 * static_cast<Wide>(r < 0 ? -r : r) >= divisor)
        q += m_units < 0 ? -1 : 1;
    return Decimal(q, newScale);
}

std::int64_t Decimal::truncated() const
{
    // -1.99 gives -1 here, where rescaled(0) gives -2.
    return m_units / kPow10[m_scale];
}

double Decimal::toDouble() const
{
    // Integral and fractional parts apart keep the nearest double for the
    // usual money magnitudes.
    const std::int64_t p = kPow10[m_scale];
    return static_cast<double>(m_units / p) + static_cast<double>(m_units % p) / static_cast<double>(p);
}

QString Decimal::toString() const
{
    const bool negative = m_units < 0;
    // Widened before negating, because the size of INT64_MIN does not fit in an int64.
    const UWide magnitude = negative ? -static_cast<Wide>(m_units) : m_units;
    QString digits;
    UWide v = magnitude;
    do {
        digits.prepend(QChar(u'0' + static_cast<int>(v % 10)));
        v /= 10;
    } while (v != 0);
    // Pads until a digit is left for the place before the point: 5 units at scale 2 go from "5" to
    // "005" and then to "0.05".
    while (digits.size() <= m_scale)
        digits.prepend(u'0');
    if (m_scale > 0)
        digits.insert(digits.size() - m_scale, u'.');
    if (negative)
        digits.prepend(u'-');
    return digits;
}

Decimal Decimal::operator+(const Decimal &other) const
{
    int scale = 0;
    const auto [a, b] = aligned(*this, other, scale);
    return Decimal(checked(a + b), scale);
}

Decimal Decimal::operator-(const Decimal &other) const
{
    int scale = 0;
    const auto [a, b] = aligned(*this, other, scale);
    return Decimal(checked(a - b), scale);
}

Decimal Decimal::operator-() const
{
    return Decimal(checked(-static_cast<Wide>(m_units)), m_scale);
}

bool Decimal::operator==(const Decimal &other) const
{
    int scale = 0;
    const auto [a, b] = aligned(*this, other, scale);
    // Compared in 128 bits without checked(), so operands far apart in scale do not throw.
    return a == b;
}

std::strong_ordering Decimal::operator<=>(const Decimal &other) const
{
    int scale = 0;
    const auto [a, b] = aligned(*this, other, scale);
    return a <=> b;
}
