#pragma once

#include "framework/firebird/DbValue.h"

#include <QString>
#include <stdexcept>

// A failure of an in-memory dataset: an unknown field, a value that does not
// fit a field, an invalid filter, a malformed data packet, an operation in
// the wrong state. The message names what went wrong in plain words.
class DataSetError : public std::runtime_error
{
public:
    explicit DataSetError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// The kinds of field a client dataset holds and the storage each one uses:
// String, Memo - Text; SmallInt, Integer, LargeInt - Integer; Float - Double;
// Currency (4 decimals) and Bcd (Field::decimals) - Decimal; Date - Date;
// Time - Time; DateTime - Timestamp; Boolean - Boolean; Blob - Bytes.
enum class FieldType { String, SmallInt, Integer, LargeInt, Float, Currency, Bcd, Date, Time, DateTime, Boolean, Memo, Blob };

struct FieldDef
{
    QString name;
    FieldType type = FieldType::String;
    int size = 0;      // characters of a String field; digits of a Bcd field
    int decimals = 0;  // decimals of a Bcd field (Currency always has 4)

    bool isNumeric() const;
    bool isText() const { return type == FieldType::String || type == FieldType::Memo; }

    // The value in this field's storage: numbers among themselves (exact
    // types rounded half away from zero to their decimals), texts parsed as
    // numbers or dates (a number in pt-BR form "1234,56" or with a point;
    // a date as "dd/mm/yyyy" or "yyyy-mm-dd"), a String cut to its size.
    // An empty text into a field that is not text is NULL. Throws
    // DataSetError when the value cannot be held.
    DbValue coerce(const DbValue &value) const;

    // The value as a pt-BR text, the way a dataset field shows it: "1234,5"
    // (no trailing decimal zeros), "29/02/2024", "29/02/2024 13:05:00" (the
    // time left out at midnight), "True"/"False"; NULL is "".
    QString displayText(const DbValue &value) const;
};

// Order of two stored values of the same field type: NULL first, numbers by
// value, texts by the pt-BR collation (lower case before upper case for the
// same letters, accents after the plain letter), dates in time order.
int compareFieldValues(const DbValue &a, const DbValue &b, FieldType type);

// Order of two texts by the pt-BR collation; 0 only for equal texts.
int compareText(const QString &a, const QString &b);
