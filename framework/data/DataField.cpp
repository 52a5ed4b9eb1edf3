/*
 * Converts loose values into the storage type of a dataset field, shows stored values as pt-BR
 * text, and orders them. FieldDef::coerce() is the way in: it picks a parser or a numeric
 * conversion by field type, checks the range and reports what does not fit as a DataSetError. It
 * leans on displayText() when a value that is not text goes into a text field.
 * compareFieldValues() expects values already in storage form and hands texts to compareText().
 */
#include "framework/data/DataField.h"

#include <QCollator>
#include <QLocale>
#include <cmath>

namespace {

[[noreturn]] void notValid(const FieldDef &field, const QString &text, const char *kind)
{
    throw DataSetError(QStringLiteral("'%1' is not a valid %2 value for field '%3'")
                           .arg(text, QString::fromLatin1(kind), field.name));
}

// "1234,56", "1234.56", "-3": a comma, when present, is the decimal separator
// and a point is then not accepted.
std::optional<Decimal> parseNumber(const QString &text)
{
    QString t = text.trimmed();
    if (t.contains(u',')) {
        if (t.contains(u'.'))
            return std::nullopt;
        // Decimal::parse() is given a point, so "1,234" and "1.234" both mean a little over one;
        // "1.234,56" with a thousands point was refused above.
        t.replace(u',', u'.');
    }
    return Decimal::parse(t);
}

std::optional<QDate> parseDate(const QString &text)
{
    const QString t = text.trimmed();
    // Tried in this order and the first valid date wins, so with slashes the day comes before the
    // month: "03/04/2024" is 3 April.
    for (const char *format : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "dd.MM.yyyy"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(format));
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

std::optional<QDateTime> parseDateTime(const QString &text)
{
    const QString t = text.trimmed();
    for (const char *format : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss"}) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(format));
        if (d.isValid())
            return d;
    }
    // A date alone counts as midnight. displayText() leaves the time out at midnight, so its text
    // reads back to the same value.
    if (const auto d = parseDate(t))
        return QDateTime(*d, QTime(0, 0));
    return std::nullopt;
}

// Rounds to the given number of decimals and turns a failure of Decimal into a DataSetError that
// names the field.
Decimal toScale(const Decimal &d, int scale, const FieldDef &field)
{
    try {
        return d.rescaled(scale);
    } catch (const std::exception &) {
        throw DataSetError(QStringLiteral("Value %1 out of range for field '%2'").arg(d.toString(), field.name));
    }
}

int exactScale(const FieldDef &field)
{
    // Currency ignores its decimals member and uses 4; for the other types the count is clamped to
    // what Decimal can hold.
    return field.type == FieldType::Currency ? 4 : std::clamp(field.decimals, 0, Decimal::maxScale);
}

// Zeros go only after a decimal point, so "100" stays whole while "150.00" becomes "150" and
// "0.50" becomes "0,5". The comma must be put in last, because the test looks for the point.
QString stripZeros(QString digits)
{
    if (digits.contains(u'.')) {
        while (digits.endsWith(u'0'))
            digits.chop(1);
        if (digits.endsWith(u'.'))
            digits.chop(1);
    }
    digits.replace(u'.', u',');
    return digits;
}

// Needs only operator<, so one helper serves numbers, dates, times, booleans, byte arrays and
// strings.
template <typename T>
int cmp(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

bool FieldDef::isNumeric() const
{
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Bcd: return true;
    default: return false;
    }
}

DbValue FieldDef::coerce(const DbValue &value) const
{
    if (value.isNull())
        return {};
    const bool isText = value.type() == DbValue::Type::Text;
    const QString text = isText ? value.toString() : QString();
    // A blank text means "no value" for these types. String, Memo and Blob keep it, since an empty
    // text is a value of its own there.
    if (isText && type != FieldType::String && type != FieldType::Memo && type != FieldType::Blob
        && text.trimmed().isEmpty())
        return {};
    // A DataSetError thrown inside passes both handlers below unchanged: it derives from
    // runtime_error, not from invalid_argument or overflow_error.
    try {
        switch (type) {
        case FieldType::String: {
            // A value that is not text is stored the way it is shown, so a decimal 1234.50 becomes
            // "1234,5".
            const QString s = value.type() == DbValue::Type::Text ? text : displayText(value);
            // a String field holds at most its size, as the dataset engine does
            if (size <= 0 || s.size() <= size)
                return s;
            // never half a surrogate pair
            return s.left(s[size - 1].isHighSurrogate() ? size - 1 : size);
        }
        case FieldType::Memo:
            // Latin-1 gives one character for each byte, so no byte is lost or merged.
            return value.type() == DbValue::Type::Bytes ? DbValue(QString::fromLatin1(value.toBytes()))
                                                        : DbValue(value.type() == DbValue::Type::Text ? text : displayText(value));
        case FieldType::Blob: return value.toBytes();
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::LargeInt: {
            std::int64_t v = 0;
            if (isText) {
                const auto d = parseNumber(text);
                // A text with decimals is refused, while a double is rounded half away from zero
                // below: 2.5 gives 3 and -2.5 gives -3.
                if (!d || d->scale() != 0)
                    notValid(*this, text, "integer");
                v = d->units();
            } else if (value.type() == DbValue::Type::Double) {
                const double x = value.toDouble();
                // The limit stays under 2^63, about 9.22e18, so the result of llround() fits; NaN
                // and infinity are refused here as well.
                if (!std::isfinite(x) || std::fabs(x) > 9.2e18)
                    notValid(*this, QString::number(x), "integer");
                v = static_cast<std::int64_t>(std::llround(x));
            } else {
                v = value.toInt();
            }
            const std::int64_t limit = type == FieldType::SmallInt ? 32767 : type == FieldType::Integer ? 2147483647 : INT64_MAX;
            // The lower bound is one further from zero than the upper, -32768 to 32767 for a
            // SmallInt. Written as -limit - 1 it does not overflow even for LargeInt.
            if (v > limit || v < -limit - 1)
                throw DataSetError(QStringLiteral("Value %1 out of range for field '%2'").arg(v).arg(name));
            return v;
        }
        case FieldType::Float: {
            if (isText) {
                const auto d = parseNumber(text);
                if (!d)
                    notValid(*this, text, "floating point");
                return d->toDouble();
            }
            return value.toDouble();
        }
        case FieldType::Currency:
        case FieldType::Bcd: {
            Decimal d;
            if (isText) {
                const auto p = parseNumber(text);
                if (!p)
                    notValid(*this, text, "numeric");
                d = *p;
            } else if (value.type() == DbValue::Type::Double) {
                const double x = value.toDouble();
                // Checked before toDecimal(), as NaN and infinity have no decimal form.
                if (!std::isfinite(x))
                    notValid(*this, QString::number(x), "numeric");
                d = value.toDecimal();
            } else {
                d = value.toDecimal();
            }
            // Text, double and exact input meet here, so all are rounded to the field's decimals
            // by the same rule.
            return toScale(d, exactScale(*this), *this);
        }
        case FieldType::Date: {
            if (isText) {
                const auto d = parseDate(text);
                if (!d)
                    notValid(*this, text, "date");
                return *d;
            }
            return value.toDate();
        }
        case FieldType::Time: {
            if (isText) {
                const QTime t = QTime::fromString(text.trimmed(), QStringLiteral("HH:mm:ss"));
                if (!t.isValid())
                    notValid(*this, text, "time");
                return t;
            }
            return value.toTime();
        }
        case FieldType::DateTime: {
            if (isText) {
                const auto d = parseDateTime(text);
                if (!d)
                    notValid(*this, text, "date and time");
                return *d;
            }
            return value.toDateTime();
        }
        case FieldType::Boolean: {
            if (isText) {
                const QString t = text.trimmed().toUpper();
                if (t == u"TRUE" || t == u"T" || t == u"S" || t == u"1")
                    return true;
                if (t == u"FALSE" || t == u"F" || t == u"N" || t == u"0")
                    return false;
                notValid(*this, text, "boolean");
            }
            return value.toBool();
        }
        }
    } catch (const std::invalid_argument &) {
        notValid(*this, value.toString(), "field");
    } catch (const std::overflow_error &) {
        throw DataSetError(QStringLiteral("Value out of range for field '%1'").arg(name));
    }
    return {};
}

QString FieldDef::displayText(const DbValue &value) const
{
    switch (value.type()) {
    case DbValue::Type::Null: return {};
    case DbValue::Type::Integer: return QString::number(value.toInt());
    case DbValue::Type::Decimal: return stripZeros(value.toDecimal().toString());
    case DbValue::Type::Double: {
        // 15 significant digits, as the platform's float-to-text does
        QString s = QString::number(value.toDouble(), 'g', 15);
        // Qt writes the exponent with a sign and at least two digits. Reading it as an int drops
        // the plus and the padding: "1.5e-05" becomes "1.5E-5", and the comma below makes it
        // "1,5E-5".
        const qsizetype e = s.indexOf(u'e');
        if (e >= 0) {
            // "1E15", "-2E-5": the exponent without its plus sign and leading zeros
            const QString mantissa = s.left(e);
            const int exponent = s.mid(e + 1).toInt();
            s = mantissa + u'E' + QString::number(exponent);
        }
        s.replace(u'.', u',');
        return s;
    }
    case DbValue::Type::Date: return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case DbValue::Type::Time: return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case DbValue::Type::Timestamp: {
        const QDateTime t = value.toDateTime();
        if (t.time() == QTime(0, 0))
            return t.date().toString(QStringLiteral("dd/MM/yyyy"));
        return t.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case DbValue::Type::Boolean: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case DbValue::Type::Text:
    case DbValue::Type::Bytes: return value.toString();
    }
    return {};
}

int compareText(const QString &a, const QString &b)
{
    // Built once per thread at first use: a sort calls this for many pairs, and no collator is
    // shared between threads.
    thread_local const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    const int r = collator.compare(a, b);
    if (r != 0)
        return r < 0 ? -1 : 1;
    // texts the collation holds equal still differ: keep a strict order
    return cmp(a, b);
}

int compareFieldValues(const DbValue &a, const DbValue &b, FieldType type)
{
    // Settled before the switch, so the accessors below see only values that are not NULL. Two
    // NULLs compare equal.
    if (a.isNull() || b.isNull())
        return a.isNull() ? (b.isNull() ? 0 : -1) : 1;
    switch (type) {
    case FieldType::String:
    case FieldType::Memo: return compareText(a.toString(), b.toString());
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt: return cmp(a.toInt(), b.toInt());
    case FieldType::Float: return cmp(a.toDouble(), b.toDouble());
    case FieldType::Currency:
    case FieldType::Bcd: {
        const auto o = a.toDecimal() <=> b.toDecimal();
        return o < 0 ? -1 : (o > 0 ? 1 : 0);
    }
    case FieldType::Date: return cmp(a.toDate(), b.toDate());
    case FieldType::Time: return cmp(a.toTime(), b.toTime());
    case FieldType::DateTime: return cmp(a.toDateTime(), b.toDateTime());
    case FieldType::Boolean: return cmp(a.toBool(), b.toBool());
    case FieldType::Blob: return cmp(a.toBytes(), b.toBytes());
    }
    return 0;
}
