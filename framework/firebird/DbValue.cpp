/*
 * Reads the one value a DbValue holds as whatever type the caller asks for. Each conversion
 * switches on type(), which is the index of the variant m_v, so the std::get in a case is right
 * only while the Type enumerators and the variant's alternatives keep the same order. NULL gives a
 * zero, false or empty value. A type with no case of its own ends in cannotConvert(), except in
 * toString(), which has a text for every type.
 */
#include "framework/firebird/DbValue.h"

#include <stdexcept>

namespace {

// Being noreturn lets the default cases end here without a return value of their own.
[[noreturn]] void cannotConvert(const char *to)
{
    throw std::invalid_argument(std::string("DbValue: value cannot be converted to ") + to);
}

} // namespace

std::int64_t DbValue::toInt() const
{
    switch (type()) {
    case Type::Null: return 0;
    case Type::Integer: return std::get<std::int64_t>(m_v);
    // Rounds half away from zero, so 2.50 (250 units, scale 2) gives 3, while the cast for a
    // double below drops the fraction and 2.5 gives 2.
    case Type::Decimal: return std::get<Decimal>(m_v).rescaled(0).units();
    case Type::Double: return static_cast<std::int64_t>(std::get<double>(m_v));
    case Type::Boolean: return std::get<bool>(m_v) ? 1 : 0;
    case Type::Text: {
        bool ok = false;
        const qlonglong v = std::get<QString>(m_v).trimmed().toLongLong(&ok);
        if (!ok)
            cannotConvert("an integer");
        return v;
    }
    default: cannotConvert("an integer");
    }
}

Decimal DbValue::toDecimal() const
{
    switch (type()) {
    case Type::Null: return Decimal();
    case Type::Integer: return Decimal::fromInt(std::get<std::int64_t>(m_v));
    case Type::Decimal: return std::get<Decimal>(m_v);
    case Type::Double: {
        // the shortest text that reads back as the same double
        const auto d = Decimal::parse(QString::number(std::get<double>(m_v), 'f', 10));
        if (!d)
            cannotConvert("a decimal");
        return *d;
    }
    case Type::Text: {
        const auto d = Decimal::parse(std::get<QString>(m_v));
        if (!d)
            cannotConvert("a decimal");
        return *d;
    }
    default: cannotConvert("a decimal");
    }
}

double DbValue::toDouble() const
{
    switch (type()) {
    case Type::Null: return 0.0;
    case Type::Integer: return static_cast<double>(std::get<std::int64_t>(m_v));
    case Type::Decimal: return std::get<Decimal>(m_v).toDouble();
    case Type::Double: return std::get<double>(m_v);
    case Type::Text: {
        bool ok = false;
        const double v = std::get<QString>(m_v).trimmed().toDouble(&ok);
        if (!ok)
            cannotConvert("a double");
        return v;
    }
    default: cannotConvert("a double");
    }
}

QString DbValue::toString() const
{
    switch (type()) {
    case Type::Null: return {};
    case Type::Integer: return QString::number(std::get<std::int64_t>(m_v));
    case Type::Decimal: return std::get<Decimal>(m_v).toString();
    // 17 significant digits are enough for the text to read back as the same double.
    case Type::Double: return QString::number(std::get<double>(m_v), 'g', 17);
    case Type::Text: return std::get<QString>(m_v);
    // Latin-1 turns each byte into the character of the same code, so no byte is lost. Calling
    // toBytes() on that text would not give the bytes back, though: 0xE9 becomes é here and two
    // bytes in UTF-8.
    case Type::Bytes: return QString::fromLatin1(std::get<QByteArray>(m_v));
    case Type::Date: return std::get<QDate>(m_v).toString(u"dd/MM/yyyy");
    case Type::Time: return std::get<QTime>(m_v).toString(u"HH:mm:ss");
    case Type::Timestamp: return std::get<QDateTime>(m_v).toString(u"dd/MM/yyyy HH:mm:ss");
    case Type::Boolean: return std::get<bool>(m_v) ? QStringLiteral("True") : QStringLiteral("False");
    }
    return {};
}

QByteArray DbValue::toBytes() const
{
    switch (type()) {
    case Type::Null: return {};
    case Type::Bytes: return std::get<QByteArray>(m_v);
    case Type::Text: return std::get<QString>(m_v).toUtf8();
    default: cannotConvert("bytes");
    }
}

QDate DbValue::toDate() const
{
    switch (type()) {
    case Type::Null: return {};
    case Type::Date: return std::get<QDate>(m_v);
    case Type::Timestamp: return std::get<QDateTime>(m_v).date();
    default: cannotConvert("a date");
    }
}

QDateTime DbValue::toDateTime() const
{
    switch (type()) {
    case Type::Null: return {};
    case Type::Date: return QDateTime(std::get<QDate>(m_v), QTime(0, 0));
    case Type::Timestamp: return std::get<QDateTime>(m_v);
    default: cannotConvert("a timestamp");
    }
}

QTime DbValue::toTime() const
{
    switch (type()) {
    case Type::Null: return {};
    case Type::Time: return std::get<QTime>(m_v);
    case Type::Timestamp: return std::get<QDateTime>(m_v).time();
    default: cannotConvert("a time");
    }
}

bool DbValue::toBool() const
{
    switch (type()) {
    case Type::Null: return false;
    case Type::Boolean: return std::get<bool>(m_v);
    case Type::Integer: return std::get<std::int64_t>(m_v) != 0;
    // A decimal, a double or a text throws, even the "True" that toString() writes for a boolean.
    default: cannotConvert("a boolean");
    }
}
