#pragma once

#include "framework/firebird/Decimal.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <cstdint>
#include <variant>

// One value read from or bound to the database: NULL, an integer, an exact
// decimal, a double, a text, raw bytes (binary BLOBs), a date, a time, a
// timestamp or a boolean. Texts are already decoded from the connection's
// character set.
class DbValue
{
public:
    enum class Type { Null, Integer, Decimal, Double, Text, Bytes, Date, Time, Timestamp, Boolean };

    DbValue() = default;
    DbValue(std::int64_t v) : m_v(v) {}
    DbValue(int v) : m_v(static_cast<std::int64_t>(v)) {}
    DbValue(const Decimal &v) : m_v(v) {}
    DbValue(double v) : m_v(v) {}
    DbValue(const QString &v) : m_v(v) {}
    DbValue(const char *utf8) : m_v(QString::fromUtf8(utf8)) {}
    DbValue(const QByteArray &v) : m_v(v) {}
    DbValue(const QDate &v) : m_v(v) {}
    DbValue(const QTime &v) : m_v(v) {}
    DbValue(const QDateTime &v) : m_v(v) {}
    DbValue(bool v) : m_v(v) {}

    Type type() const { return static_cast<Type>(m_v.index()); }
    bool isNull() const { return type() == Type::Null; }

    // Conversions in the way a data-access layer is expected to convert:
    // numbers among themselves, dates to their timestamp at midnight, NULL to
    // the type's zero or empty value. A text converts to a number only when
    // it is one; otherwise these throw std::invalid_argument.
    std::int64_t toInt() const;
    Decimal toDecimal() const;
    double toDouble() const;
    QString toString() const;
    QByteArray toBytes() const;
    QDate toDate() const;
    QDateTime toDateTime() const;
    QTime toTime() const;
    bool toBool() const;

    // Same type and same value (a NULL equals only a NULL). Decimals compare
    // by value.
    bool operator==(const DbValue &other) const = default;

private:
    std::variant<std::monostate, std::int64_t, Decimal, double, QString, QByteArray, QDate, QTime,
                 QDateTime, bool>
        m_v;
};
