/*
 * Writes a ClientDataSet as an XML data packet and reads one back, including the pending changes.
 * write() flattens the stored rows into numbered ROW elements plus a CHANGE_LOG of triples (row,
 * row it changes, kind), and read() rebuilds the same state from both. Reading goes in a fixed
 * order: encoding, field list, rows, change log, then the merging of changed rows with the rows
 * they replace. The rows are usually cut out and scanned by readRows(), while QXmlStreamReader
 * handles the rest. saveToFile() and loadFromFile() wrap the two for files.
 */
#include "framework/data/DataPacket.h"

#include "framework/data/ArquivoCompartilhado.h"
#include "framework/data/ClientDataSet.h"
#include "framework/firebird/Win1252.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>
#include <cstring>
#include <optional>
#include <map>
#include <set>

namespace {

using RowStatus = ClientDataSet::RowStatus;

// Bits of the RowState attribute, and also the kind in a CHANGE_LOG triple. A row without the
// attribute has state 0 and is unmodified. An original row is only the before-image of a modified
// one.
constexpr int kOriginal = 1;
constexpr int kDeleted = 2;
constexpr int kInserted = 4;
constexpr int kModified = 8;

[[noreturn]] void malformed(const QString &what)
{
    throw DataSetError(QStringLiteral("Invalid XML data packet: %1").arg(what));
}

// A dataset the packet cannot carry: the dataset's error, with the cause as
// the user is told it when the packet goes to a file.
class NaoGravavel : public DataSetError
{
public:
    // The message serves direct callers of write(). The cause is a clause without a final point,
    // because saveToFile() sets it into a sentence of its own.
    NaoGravavel(const QString &message, const QString &causa) : DataSetError(message), m_causa(causa) {}
    const QString &causa() const { return m_causa; }

private:
    QString m_causa;
};

// ---- field types ----------------------------------------------------------------

struct TypeName
{
    FieldType type;
    const char *fieldtype;
    const char *subtype;
};

const TypeName kTypes[] = {
    {FieldType::String, "string", nullptr},     {FieldType::SmallInt, "i2", nullptr},
    {FieldType::Integer, "i4", nullptr},        {FieldType::LargeInt, "i8", nullptr},
    {FieldType::Currency, "r8", "Money"},       {FieldType::Float, "r8", nullptr},
    {FieldType::Bcd, "fixed", nullptr},         {FieldType::Date, "date", nullptr},
    {FieldType::Time, "time", nullptr},         {FieldType::DateTime, "dateTime", nullptr},
    {FieldType::Boolean, "boolean", nullptr},   {FieldType::Memo, "bin.hex", "Text"},
    {FieldType::Blob, "bin.hex", "Binary"},
};

// ---- value texts --------------------------------------------------------------------

QString formatDouble(double v)
{
    // The shortest text that reads back to the same double. Very large and very small numbers get
    // an exponent without its plus sign: 1e21 is written "1E21". Zero is kept out of the test, or
    // it would count as very small.
    const double a = std::fabs(v);
    if (a != 0.0 && (a >= 1e21 || a < 1e-6))
        return QString::number(v, 'g', QLocale::FloatingPointShortest).toUpper().replace(QStringLiteral("E+"), QStringLiteral("E"));
    return QString::number(v, 'f', QLocale::FloatingPointShortest);
}

QString formatDecimal(const Decimal &d)
{
    // "1234.5000" becomes "1234.5" and "20.0000" becomes "20". The decimal point stays a point
    // here, unlike in the text shown to the user.
    QString s = d.toString();
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s;
}

QString formatTime(const QTime &t)
{
    // The milliseconds follow the seconds with no separator: 13:05:00 and 250 ms is "13:05:00250",
    // which parseTime() accepts.
    return t.toString(QStringLiteral("HH:mm:sszzz"));
}

QString valueText(const DbValue &v, const FieldDef &f)
{
    switch (f.type) {
    case FieldType::String:
    case FieldType::Memo: return v.toString();
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt: return QString::number(v.toInt());
    case FieldType::Float: {
        const double d = v.toDouble();
        // parseValue() refuses NaN and infinity, so writing them would give a packet that cannot
        // be read back.
        if (!std::isfinite(d))
            throw NaoGravavel(QStringLiteral("Field '%1' holds a number that cannot be written").arg(f.name),
                              QStringLiteral("o campo %1 tem um valor que não é um número").arg(f.name));
        return formatDouble(d);
    }
    case FieldType::Currency:
    case FieldType::Bcd: return formatDecimal(v.toDecimal());
    case FieldType::Date: return v.toDate().toString(QStringLiteral("yyyyMMdd"));
    case FieldType::Time: return formatTime(v.toTime());
    case FieldType::DateTime: {
        const QDateTime t = v.toDateTime();
        return t.date().toString(QStringLiteral("yyyyMMdd")) + u'T' + formatTime(t.time());
    }
    case FieldType::Boolean: return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case FieldType::Blob: return QString::fromLatin1(v.toBytes().toBase64());
    }
    return {};
}

std::optional<QTime> parseTime(const QString &s)
{
    // hh:nn:ss followed by the milliseconds as digits, or after a point
    static const QRegularExpression rx(QStringLiteral("^(\\d{1,2}):(\\d{2}):(\\d{2})(?:\\.?(\\d{1,3}))?$"));
    const auto m = rx.match(s);
    if (!m.hasMatch())
        return std::nullopt;
    // The digits are a fraction of a second, so they are padded on the right: "13:05:00.5" has
    // "5", which becomes "500" milliseconds and not 5.
    const int ms = m.captured(4).isEmpty() ? 0 : m.captured(4).leftJustified(3, u'0').toInt();
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), ms);
    return t.isValid() ? std::optional<QTime>(t) : std::nullopt;
}

// Reverse of valueText(): turns an attribute's text into the storage type of its field. Only the
// exact forms of the packet are accepted, not the pt-BR forms that FieldDef::coerce() takes.
// Failures name the row and the field. A String is taken as it is, without being cut to the
// field's size.
DbValue parseValue(const QString &s, const FieldDef &f, int rowNo)
{
    // Declared to return a DbValue only so that it fits return statements and conditional
    // expressions; malformed() throws, so no value comes back.
    auto bad = [&](const char *kind) -> DbValue {
        malformed(QStringLiteral("row %1, field '%2': '%3' is not a valid %4").arg(rowNo).arg(f.name, s, QLatin1String(kind)));
    };
    switch (f.type) {
    case FieldType::String:
    case FieldType::Memo: return s;
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt: {
        bool ok = false;
        const qlonglong v = s.toLongLong(&ok);
        if (!ok)
            return bad("integer");
        try {
            // coerce() checks the range of the narrower types, such as 40000 for a SmallInt. Its
            // error is replaced by one that carries the row number.
            return f.coerce(static_cast<std::int64_t>(v));
        } catch (const DataSetError &) {
            return bad("integer for its type");
        }
    }
    case FieldType::Float: {
        bool ok = false;
        const double v = s.toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return bad("number");
        return v;
    }
    case FieldType::Currency:
    case FieldType::Bcd: {
        // exact when written as a plain decimal; an exponent form goes
        // through a double
        if (const auto d = Decimal::parse(s)) {
            try {
                return f.coerce(*d);
            } catch (const DataSetError &) {
                return bad("number for its type");
            }
        }
        bool ok = false;
        const double v = s.toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return bad("number");
        try {
            return f.coerce(v);
        } catch (const DataSetError &) {
            return bad("number for its type");
        }
    }
    case FieldType::Date: {
        const QDate d = QDate::fromString(s, QStringLiteral("yyyyMMdd"));
        return d.isValid() ? DbValue(d) : bad("date");
    }
    case FieldType::Time: {
        const auto t = parseTime(s);
        return t ? DbValue(*t) : bad("time");
    }
    case FieldType::DateTime: {
        const int tpos = s.indexOf(u'T');
        const QDate d = QDate::fromString(tpos < 0 ? s : s.left(tpos), QStringLiteral("yyyyMMdd"));
        if (!d.isValid())
            return bad("date and time");
        // A date without a time part is read as midnight.
        if (tpos < 0)
            return QDateTime(d, QTime(0, 0));
        const auto t = parseTime(s.mid(tpos + 1));
        return t ? DbValue(QDateTime(d, *t)) : bad("date and time");
    }
    case FieldType::Boolean: {
        const QString u = s.toUpper();
        if (u == u"TRUE")
            return true;
        if (u == u"FALSE")
            return false;
        return bad("boolean");
    }
    case FieldType::Blob: {
        // Decoding stops at the first wrong character instead of skipping it, so damaged content
        // is reported and not stored shortened.
        const auto r = QByteArray::fromBase64Encoding(s.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        return r ? DbValue(*r) : bad("base64 value");
    }
    }
    return {};
}

// ---- writing -------------------------------------------------------------------------

bool xmlCharOk(char32_t c)
{
    // The characters XML 1.0 allows: tab, line feed, carriage return, and everything from the
    // blank up except surrogates, 0xFFFE and 0xFFFF. write() uses this test to refuse a value, and
    // attributeText() to refuse a reference.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// The serialized text in Windows-1252, other characters as references.
QByteArray encodeWin1252(const QString &xml)
{
    QByteArray out;
    out.reserve(xml.size());
    for (qsizetype i = 0; i < xml.size(); ++i) {
        const QChar c = xml[i];
        // A surrogate pair is one character and needs one reference: D83D DE00 is written as code
        // 128512. The extra step of i passes over the second half, which would otherwise be
        // written again by itself.
        if (c.isHighSurrogate() && i + 1 < xml.size() && xml[i + 1].isLowSurrogate()) {
            out += "&#" + QByteArray::number(QChar::surrogateToUcs4(c, xml[i + 1])) + ';';
            ++i;
        } else if (c.unicode() < 0x80) {
            out += static_cast<char>(c.unicode());
        } else if (Win1252::canEncode(QString(c))) {
            out += Win1252::encode(QString(c));
        } else {
            out += "&#" + QByteArray::number(c.unicode()) + ';';
        }
    }
    return out;
}

struct OutRow
{
    // Borrowed from the list of stored rows that write() holds, so that list must outlive these
    // entries and must not be changed meanwhile.
    const std::vector<DbValue> *values;
    std::vector<bool> only; // empty: every non-NULL field; else the fields to write
    int state;
};

struct LogEntry
{
    // Sort key: the dataset's change order first, then sub, which keeps the delete before the
    // insert when one change is written as both.
    quint64 order;
    int sub;
    // The triple as it goes into CHANGE_LOG. Rows are numbered from 1 in the order they are
    // written, and original is 0 for an inserted row.
    int row, original, kind;
};

// ---- the rows, read without the XML reader ----------------------------------------
//
// QXmlStreamReader checks each attribute of an element against every other
// one, and a row carries one attribute per field: a packet of 40,000 fields
// would take seconds a row. The rows are plain enough to read here: ROW
// elements whose attributes are name="value" (or 'value'), the values with
// the five named entities and character references, line breaks and tabs
// read as blanks, as XML reads attribute values.

// Where ROWDATA's rows start and end in the packet: after "<ROWDATA ...>"
// and before the last "</ROWDATA"; none for an empty or missing ROWDATA.
std::optional<std::pair<qsizetype, qsizetype>> rowDataSpan(const QByteArray &packet)
{
    qsizetype start = -1;
    for (qsizetype at = packet.indexOf("<ROWDATA"); at >= 0; at = packet.indexOf("<ROWDATA", at + 1)) {
        // The character after the name is checked so that a longer element name beginning with
        // ROWDATA is passed over.
        const char next = at + 8 < packet.size() ? packet[at + 8] : '\0';
        if (next == '>' || next == ' ' || next == '\t' || next == '\r' || next == '\n') {
            start = at;
            break;
        }
    }
    if (start < 0)
        return std::nullopt;
    const qsizetype open = packet.indexOf('>', start);
    const qsizetype end = packet.lastIndexOf("</ROWDATA");
    // A self-closing ROWDATA has no content to cut out, so the XML reader gets the packet whole.
    if (open < 0 || end <= open || packet[open - 1] == '/')
        return std::nullopt;
    // Byte offsets into the packet, the second one exclusive.
    return std::make_pair(open + 1, end);
}

// Resolves the references in a raw attribute value and turns its line breaks and tabs into blanks,
// in one pass. The quotes are already off and the bytes decoded. Since output is not scanned
// again, an escaped ampersand followed by "lt;" gives the plain text of a reference, not a second
// replacement.
QString attributeText(const QString &raw, int rowNo)
{
    auto bad = [&](const QString &what) { malformed(QStringLiteral("row %1: %2").arg(rowNo).arg(what)); };
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c == u'&') {
            const qsizetype semi = raw.indexOf(u';', i + 1);
            if (semi < 0)
                bad(QStringLiteral("a value with a bare '&'"));
            const QStringView entity = QStringView(raw).mid(i + 1, semi - i - 1);
            char32_t code = 0;
            bool ok = true;
            if (entity == u"lt")
                code = '<';
            else if (entity == u"gt")
                code = '>';
            else if (entity == u"amp")
                code = '&';
            else if (entity == u"quot")
                code = '"';
            else if (entity == u"apos")
                code = '\'';
            else if (entity.startsWith(u"#x"))
                code = entity.mid(2).toUInt(&ok, 16);
            else if (entity.startsWith(u'#'))
                code = entity.mid(1).toUInt(&ok, 10);
            else
                ok = false;
            // Catches unknown names, digits that do not parse, and codes XML does not allow, such
            // as 0 or a surrogate.
            if (!ok || !xmlCharOk(code))
                bad(QStringLiteral("the reference \"&%1;\" is not a character").arg(entity));
            // Characters that come from a reference skip the blank rule below: a line break
            // written as a reference to code 10 stays a line break, while a raw one becomes a
            // blank.
            out += QString::fromUcs4(&code, 1);
            i = semi;
        } else if (c == u'\r') {
            // A carriage return and line feed together count as one line break, so they give one
            // blank and not two.
            if (i + 1 < raw.size() && raw[i + 1] == u'\n')
                ++i;
            out += u' ';
        } else if (c == u'\n' || c == u'\t') {
            out += u' ';
        } else if (c == u'<' || (c.unicode() < 0x20)) {
            bad(QStringLiteral("a value with the character code %1").arg(c.unicode()));
        } else {
            out += c;
        }
    }
    return out;
}

// Calls attribute(rowNo, name, value) for every attribute of every ROW and
// row(rowNo) after each; anything but ROW elements and blanks is malformed.
template <typename Attribute, typename Row>
void readRows(const char *p, const char *end, bool utf8, int firstRow, Attribute attribute, Row row)
{
    // The scan works on bytes and the range need not end in a zero, so each look at *p must be
    // guarded by a test against end.
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    auto skipBlanks = [&] {
        while (p < end && isBlank(*p))
            ++p;
    };
    auto text = [utf8](const char *b, const char *e) {
        return utf8 ? QString::fromUtf8(b, e - b) : Win1252::decode(b, e - b);
    };
    auto startsWith = [&](const char *what) {
        const std::size_t n = std::strlen(what);
        return static_cast<std::size_t>(end - p) >= n && std::memcmp(p, what, n) == 0;
    };
    for (int rowNo = firstRow;; ++rowNo) {
        skipBlanks();
        if (p == end)
            return;
        // The fifth byte must end the name, so an element whose name merely starts with ROW is
        // refused. The length is tested first to keep p[4] inside the range.
        if (!startsWith("<ROW") || end - p < 5 || !(isBlank(p[4]) || p[4] == '/' || p[4] == '>')) {
            const char *q = p + (*p == '<' ? 1 : 0);
            // Limits how much of the unexpected content goes into the message to about 40 bytes.
            while (q < end && !isBlank(*q) && *q != '>' && *q != '/' && q - p < 40)
                ++q;
            malformed(QStringLiteral("unexpected content \"%1\" in ROWDATA").arg(text(p, q)));
        }
        p += 4;
        for (;;) {
            // Remembered before the blanks are skipped: XML wants a blank before each attribute,
            // so a=\"1\"b=\"2\" is refused at the second name.
            const bool blank = p < end && isBlank(*p);
            skipBlanks();
            if (startsWith("/>")) {
                p += 2;
                break;
            }
            if (startsWith(">")) {
                ++p;
                // Besides the self-closing form, an opening and a closing ROW tag with only blanks
                // between them are accepted.
                skipBlanks();
                if (!startsWith("</ROW"))
                    malformed(QStringLiteral("row %1: a ROW holds nothing but its attributes").arg(rowNo));
                p += 5;
                skipBlanks();
                if (!startsWith(">"))
                    malformed(QStringLiteral("row %1: unterminated </ROW>").arg(rowNo));
                ++p;
                break;
            }
            const char *name = p;
            // A zero byte ends the name too, because strchr() also finds the terminator of its
            // list.
            while (p < end && !isBlank(*p) && !std::strchr("=<>/\"'&", *p))
                ++p;
            if (p == name || !blank)
                malformed(QStringLiteral("row %1: malformed attribute list").arg(rowNo));
            const char *nameEnd = p;
            skipBlanks();
            if (!startsWith("="))
                malformed(QStringLiteral("row %1: attribute without a value").arg(rowNo));
            ++p;
            skipBlanks();
            if (p == end || (*p != '"' && *p != '\''))
                malformed(QStringLiteral("row %1: attribute value without quotes").arg(rowNo));
            const char quote = *p++;
            const char *value = p;
            // Searching bytes before decoding works for both encodings: Windows-1252 has one byte
            // per character, and in UTF-8 a quote byte does not occur inside a longer sequence. A
            // quote inside the value must be of the other kind or a reference.
            while (p < end && *p != quote)
                ++p;
            if (p == end)
                malformed(QStringLiteral("row %1: unterminated attribute value").arg(rowNo));
            // Decoded first, references resolved after, so a character from a reference does not
            // pass through the packet's encoding.
            attribute(rowNo, text(name, nameEnd), attributeText(text(value, p), rowNo));
            ++p;
        }
        row(rowNo);
    }
}

} // namespace

namespace DataPacket {

// Works in two passes. The first turns each stored row into one or two output rows and notes the
// changes; the second writes the XML. The log has to be complete first because it stands in
// METADATA, ahead of the rows it numbers. Throws NaoGravavel when there are no fields or a value
// has no form in XML.
QByteArray write(const ClientDataSet &dataSet)
{
    const std::vector<FieldDef> &fields = dataSet.fields();
    if (fields.empty())
        throw NaoGravavel(QStringLiteral("Cannot write a data packet of a dataset without fields"),
                          QStringLiteral("a tabela não tem campos"));
    const std::vector<ClientDataSet::StoredRow> rows = dataSet.storedRows();

    std::vector<OutRow> out;
    std::vector<LogEntry> log;
    // Returns the number of the row just added, counted from 1, which is what the log entries
    // refer to.
    auto put = [&](const std::vector<DbValue> &values, int state, std::vector<bool> only = {}) {
        out.push_back(OutRow{&values, std::move(only), state});
        return static_cast<int>(out.size());
    };
    for (const auto &row : rows) {
        switch (row.status) {
        case RowStatus::Unmodified: put(row.values, 0); break;
        case RowStatus::Inserted: log.push_back({row.changeOrder, 0, put(row.values, kInserted), 0, kInserted}); break;
        case RowStatus::Deleted: {
            // A deleted row is its own original, so a deletion at row 3 is logged as "3 3 2".
            const int n = put(row.values, kDeleted);
            log.push_back({row.changeOrder, 0, n, n, kDeleted});
            break;
        }
        case RowStatus::Modified: {
            // A modified row takes two output rows, the old values and then only the changed
            // fields. If they are rows 1 and 2, the log gets "2 1 8".
            std::vector<bool> changed(fields.size(), false);
            bool toNull = false;
            for (std::size_t i = 0; i < fields.size(); ++i) {
                const DbValue &before = i < row.original.size() ? row.original[i] : DbValue();
                changed[i] = !(row.values[i] == before);
                toNull = toNull || (changed[i] && row.values[i].isNull());
            }
            // In a modified row a missing attribute means "unchanged", and NULL is also written as
            // a missing attribute, so a change to NULL cannot be told that way. The change is
            // written as a delete of the old row and an insert of the full new one, for instance
            // "1 1 2" and "2 0 4". Reading it back gives these two rows instead of one modified
            // row.
            if (toNull) {
                const int o = put(row.original, kDeleted);
                log.push_back({row.changeOrder, 0, o, o, kDeleted});
                log.push_back({row.changeOrder, 1, put(row.values, kInserted), 0, kInserted});
            } else {
                const int o = put(row.original, kOriginal);
                log.push_back({row.changeOrder, 0, put(row.values, kModified, changed), o, kModified});
            }
            break;
        }
        }
    }
    // The log lists changes in the order they were made, which may differ from the order of the
    // rows; read() takes the change order from the position in this list.
    std::stable_sort(log.begin(), log.end(),
                     [](const LogEntry &a, const LogEntry &b) { return a.order != b.order ? a.order < b.order : a.sub < b.sub; });

    QString xml;
    QXmlStreamWriter w(&xml);
    w.writeStartElement(QStringLiteral("DATAPACKET"));
    w.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    w.writeStartElement(QStringLiteral("METADATA"));
    w.writeStartElement(QStringLiteral("FIELDS"));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldDef &f = fields[i];
        const TypeName *t = std::find_if(std::begin(kTypes), std::end(kTypes), [&](const TypeName &x) { return x.type == f.type; });
        w.writeEmptyElement(QStringLiteral("FIELD"));
        w.writeAttribute(QStringLiteral("attrname"), f.name);
        w.writeAttribute(QStringLiteral("fieldtype"), QLatin1String(t->fieldtype));
        if (f.type == FieldType::Bcd) {
            w.writeAttribute(QStringLiteral("DECIMALS"), QString::number(f.decimals));
            // A Bcd field without a size is declared with 18 digits.
            w.writeAttribute(QStringLiteral("WIDTH"), QString::number(f.size > 0 ? f.size : 18));
        }
        if (t->subtype)
            w.writeAttribute(QStringLiteral("SUBTYPE"), QLatin1String(t->subtype));
        if (f.type == FieldType::String) {
            // an unsized field gets the width of its longest value
            qsizetype width = f.size;
            if (width <= 0) {
                width = 1;
                for (const auto &r : rows)
                    width = std::max(width, r.values[i].toString().size());
            }
            w.writeAttribute(QStringLiteral("WIDTH"), QString::number(width));
        }
    }
    w.writeEndElement(); // FIELDS
    w.writeEmptyElement(QStringLiteral("PARAMS"));
    if (!log.empty()) {
        QStringList parts;
        // Three numbers per entry joined by blanks, the form read() splits again.
        for (const LogEntry &e : log)
            parts << QString::number(e.row) << QString::number(e.original) << QString::number(e.kind);
        w.writeAttribute(QStringLiteral("CHANGE_LOG"), parts.join(u' '));
    }
    w.writeEndElement(); // METADATA
    w.writeStartElement(QStringLiteral("ROWDATA"));
    for (const OutRow &r : out) {
        w.writeEmptyElement(QStringLiteral("ROW"));
        if (r.state != 0)
            w.writeAttribute(QStringLiteral("RowState"), QString::number(r.state));
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const DbValue &v = (*r.values)[i];
            // NULL is written by leaving the attribute out. An empty text that is not NULL still
            // gets its attribute, so the two stay apart.
            if (v.isNull() || (!r.only.empty() && !r.only[i]))
                continue;
            const QString text = valueText(v, fields[i]);
            // Checked by code point, so a character outside the 16-bit range is tested whole and
            // not as two surrogates. A tab or a line break passes; codes such as 0 or 27 do not.
            for (const char32_t c : text.toUcs4())
                if (!xmlCharOk(c))
                    throw NaoGravavel(QStringLiteral("Field '%1' holds a control character (code %2) that an XML data packet cannot carry")
                                          .arg(fields[i].name)
                                          .arg(static_cast<uint>(c)),
                                      QStringLiteral("o campo %1 contém um caractere de controle (código %2), que um arquivo XML não comporta")
                                          .arg(fields[i].name)
                                          .arg(static_cast<uint>(c)));
            w.writeAttribute(fields[i].name, text);
        }
    }
    w.writeEndElement(); // ROWDATA
    w.writeEndElement(); // DATAPACKET
    // The declaration names no encoding, which read() takes to mean Windows-1252, so the two must
    // be changed together.
    return QByteArrayLiteral("<?xml version=\"1.0\" standalone=\"yes\"?>  ") + encodeWin1252(xml);
}

// Parses the whole packet into local lists and touches the dataset only in the last statement, so
// a packet that turns out malformed leaves the dataset as it was. Rows are numbered from 1 in
// packet order, and CHANGE_LOG and the error messages use these numbers.
void read(ClientDataSet &dataSet, const QByteArray &packet)
{
    // the encoding: UTF-8 only when declared so; otherwise Windows-1252
    static const QRegularExpression declRx(QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([^\"']+)[\"']"));
    // The declaration stands at the very start, so the first 200 bytes are enough to look for it.
    // It is matched as Latin-1 because the real encoding is not known yet.
    const QString head = QString::fromLatin1(packet.left(200));
    const auto m = declRx.match(head);
    const QString encoding = m.hasMatch() ? m.captured(1).toLower() : QString();
    // the rows are cut out for readRows(); the reader sees an empty ROWDATA
    const auto span = rowDataSpan(packet);
    // What is left is the opening ROWDATA tag directly followed by its closing tag. The offsets
    // stay valid for the packet, not for this shorter document.
    const QByteArray document = span ? packet.left(span->first) + packet.mid(span->second) : packet;
    // A UTF-8 byte order mark counts even if the declaration names another encoding.
    const bool utf8 = packet.startsWith("\xEF\xBB\xBF") || encoding == u"utf-8" || encoding == u"utf8";
    QXmlStreamReader r;
    if (utf8) {
        r.addData(document);
    } else if (encoding.isEmpty() || encoding == u"windows-1252" || encoding == u"cp1252" || encoding == u"iso-8859-1"
               || encoding == u"latin1") {
        r.addData(Win1252::decode(document));
    } else {
        malformed(QStringLiteral("unsupported encoding \"%1\"").arg(encoding));
    }

    std::vector<FieldDef> fields;
    QString changeLog;
    bool haveMeta = false, haveFields = false;
    struct InRow
    {
        int state = 0;
        std::vector<DbValue> values;
        // Tells a field the row carries from one it leaves out; a modified row later fills the
        // latter from the row it changes.
        std::vector<bool> present;
    };
    std::vector<InRow> rows;

    // fields by name: the exact name first, else the first field whose name
    // differs only in case (a packet may carry tens of thousands)
    QHash<QString, int> byName, byFoldedName;
    auto fieldOf = [&](QStringView name) -> int {
        const QString key = name.toString();
        // Gives the position in the field list, or -1 for an unknown name.
        if (const auto it = byName.constFind(key); it != byName.constEnd())
            return it.value();
        return byFoldedName.value(key.toCaseFolded(), -1);
    };
    auto addField = [&](const FieldDef &f) {
        const int i = static_cast<int>(fields.size());
        fields.push_back(f);
        byName.insert(f.name, i);
        const QString folded = f.name.toCaseFolded();
        // Only the first field is kept for a folded name, so a later one cannot take its place.
        if (!byFoldedName.contains(folded))
            byFoldedName.insert(folded, i);
    };

    if (!r.readNextStartElement() || r.name() != u"DATAPACKET")
        malformed(r.hasError() ? r.errorString() : QStringLiteral("the root element is not DATAPACKET"));
    while (r.readNextStartElement()) {
        if (r.name() == u"METADATA") {
            haveMeta = true;
            while (r.readNextStartElement()) {
                if (r.name() == u"FIELDS") {
                    haveFields = true;
                    while (r.readNextStartElement()) {
                        if (r.name() != u"FIELD")
                            malformed(QStringLiteral("unexpected element <%1> in FIELDS").arg(r.name()));
                        const auto a = r.attributes();
                        FieldDef f;
                        f.name = a.value(QStringLiteral("attrname")).toString();
                        const QString type = a.value(QStringLiteral("fieldtype")).toString();
                        QString sub;
                        // These three attribute names are accepted in any letter case, while
                        // attrname and fieldtype above must match exactly. A width or decimals
                        // that is missing or not a number counts as 0.
                        for (const auto &attr : a) {
                            if (attr.name().compare(QLatin1String("subtype"), Qt::CaseInsensitive) == 0)
                                sub = attr.value().toString();
                            else if (attr.name().compare(QLatin1String("width"), Qt::CaseInsensitive) == 0)
                                f.size = attr.value().toInt();
                            else if (attr.name().compare(QLatin1String("decimals"), Qt::CaseInsensitive) == 0)
                                f.decimals = attr.value().toInt();
                        }
                        if (f.name.isEmpty())
                            malformed(QStringLiteral("a FIELD without attrname"));
                        // The lookup falls back to ignoring case, so "Nome" after "NOME" is
                        // refused as well.
                        if (fieldOf(f.name) >= 0)
                            malformed(QStringLiteral("field '%1' defined twice").arg(f.name));
                        bool known = false;
                        // Three type names that are accepted in reading but are not in kTypes, so
                        // write() does not produce them: a field read as SQLdateTime is written as
                        // dateTime.
                        if (type.compare(QLatin1String("string.uni"), Qt::CaseInsensitive) == 0) {
                            f.type = FieldType::String;
                            f.size /= 2; // the width counts bytes of two-byte characters
                            known = true;
                        } else if (type.compare(QLatin1String("SQLdateTime"), Qt::CaseInsensitive) == 0) {
                            f.type = FieldType::DateTime;
                            known = true;
                        } else if (type.compare(QLatin1String("fixedFMT"), Qt::CaseInsensitive) == 0) {
                            f.type = FieldType::Bcd;
                            known = true;
                        }
                        for (const TypeName &t : kTypes) {
                            if (known)
                                break;
                            if (type.compare(QLatin1String(t.fieldtype), Qt::CaseInsensitive) != 0)
                                continue;
                            // An entry with a subtype needs that subtype. One without accepts any,
                            // except that r8 with a subtype other than Money is refused, not
                            // quietly read as Float.
                            const bool subOk = t.subtype ? sub.compare(QLatin1String(t.subtype), Qt::CaseInsensitive) == 0
                                                         : (sub.isEmpty() || type != u"r8");
                            // Reached for bin.hex after Memo has not matched, so any subtype other
                            // than Text, or none, is read as Blob.
                            if (subOk || (t.type == FieldType::Blob)) {
                                f.type = t.type;
                                known = true;
                            }
                        }
                        if (!known)
                            malformed(QStringLiteral("field '%1' has the unsupported type \"%2\"").arg(f.name, type));
                        if (f.type == FieldType::Bcd && (f.decimals < 0 || f.decimals > Decimal::maxScale))
                            malformed(QStringLiteral("field '%1' has %2 decimals").arg(f.name).arg(f.decimals));
                        if (f.type == FieldType::Currency)
                            f.decimals = 4;
                        addField(f);
                        // Moves past the end of this FIELD, so that the next call finds its
                        // sibling and not something nested in it.
                        r.skipCurrentElement();
                    }
                } else if (r.name() == u"PARAMS") {
                    // The attributes have to be read before skipCurrentElement() moves the reader
                    // on. The log is only kept here, since its row numbers can be checked only
                    // once the rows are in.
                    changeLog = r.attributes().value(QStringLiteral("CHANGE_LOG")).toString();
                    r.skipCurrentElement();
                } else {
                    r.skipCurrentElement();
                }
            }
        } else if (r.name() == u"ROWDATA") {
            // Values are parsed by the type of their field as they arrive, so the field list has
            // to come first.
            if (!haveFields)
                malformed(QStringLiteral("ROWDATA before the field list"));
            // The row being filled. startRow() must run before the first attribute comes; endRow()
            // moves the finished row to the list and starts an empty one.
            std::optional<InRow> row;
            auto attribute = [&](int rowNo, QStringView name, const QString &value) {
                // Taken before the field lookup, so this name is not looked for among the fields.
                if (name == u"RowState") {
                    bool ok = false;
                    row->state = value.toInt(&ok);
                    if (!ok || row->state < 0)
                        malformed(QStringLiteral("row %1: invalid RowState \"%2\"").arg(rowNo).arg(value));
                    return;
                }
                const int i = fieldOf(name);
                if (i < 0)
                    malformed(QStringLiteral("row %1: unknown field '%2'").arg(rowNo).arg(name));
                const auto k = static_cast<std::size_t>(i);
                // The rows cut out of the document do not get the XML reader's check for repeated
                // attributes, so it is made here. It also finds two spellings of one field that
                // differ only in case.
                if (row->present[k])
                    malformed(QStringLiteral("row %1: field '%2' given twice").arg(rowNo).arg(name));
                row->values[k] = parseValue(value, fields[k], rowNo);
                row->present[k] = true;
            };
            auto startRow = [&] {
                row.emplace();
                row->values.resize(fields.size());
                row->present.assign(fields.size(), false);
            };
            auto endRow = [&](int) {
                rows.push_back(std::move(*row));
                startRow();
            };
            startRow();
            if (span) {
                readRows(packet.constData() + span->first, packet.constData() + span->second, utf8,
                         static_cast<int>(rows.size()) + 1, attribute, endRow);
            }
            // Reads rows the XML reader still sees when none were cut out. After a cut the element
            // is empty and this loop does nothing.
            while (r.readNextStartElement()) {
                if (r.name() != u"ROW")
                    malformed(QStringLiteral("unexpected element <%1> in ROWDATA").arg(r.name()));
                const int rowNo = static_cast<int>(rows.size()) + 1;
                for (const auto &attr : r.attributes())
                    attribute(rowNo, attr.name(), attr.value().toString());
                endRow(rowNo);
                r.skipCurrentElement();
            }
        } else {
            r.skipCurrentElement();
        }
    }
    // readNextStartElement() returns false both at the end of an element and on an error, so the
    // loops above may have stopped early; only this test tells the two apart.
    if (r.hasError())
        malformed(r.errorString() + QStringLiteral(" (line %1, column %2)").arg(r.lineNumber()).arg(r.columnNumber()));
    // nothing but blanks may follow the root element
    while (!r.atEnd()) {
        r.readNext();
        if (r.hasError())
            malformed(r.errorString());
        if (r.isStartElement() || (r.isCharacters() && !r.isWhitespace()))
            malformed(QStringLiteral("content after </DATAPACKET>"));
    }
    if (!haveMeta || !haveFields)
        malformed(QStringLiteral("no METADATA with FIELDS"));
    if (fields.empty())
        malformed(QStringLiteral("no fields"));

    // ---- the change log: which row replaces which, and in what order
    const int n = static_cast<int>(rows.size());
    // These lists are indexed by row number, so they have n + 1 entries and entry 0 is unused. A 0
    // stored in originOf or order means "none".
    std::vector<int> originOf(static_cast<std::size_t>(n) + 1, 0); // changed row -> the row it changes
    std::vector<bool> superseded(static_cast<std::size_t>(n) + 1, false);
    std::vector<quint64> order(static_cast<std::size_t>(n) + 1, 0);
    const QStringList parts = changeLog.split(u' ', Qt::SkipEmptyParts);
    if (parts.size() % 3 != 0)
        malformed(QStringLiteral("CHANGE_LOG is not a list of triples"));
    // For the log "2 1 8", row 2 changes row 1: originOf[2] = 1, superseded[1] = true, and both
    // rows get order 1.
    for (qsizetype k = 0; k < parts.size(); k += 3) {
        bool ok1 = false, ok2 = false, ok3 = false;
        // The kind only has to be a number. What happened to a row is decided by its RowState.
        const int row = parts[k].toInt(&ok1), orig = parts[k + 1].toInt(&ok2), kind = parts[k + 2].toInt(&ok3);
        if (!ok1 || !ok2 || !ok3 || row < 1 || row > n || orig < 0 || orig > n)
            malformed(QStringLiteral("CHANGE_LOG entry \"%1 %2 %3\" names no row of the packet").arg(parts[k], parts[k + 1], parts[k + 2]));
        const auto ur = static_cast<std::size_t>(row);
        // The first entry that names a row fixes its place in the order; later ones leave it.
        if (order[ur] == 0)
            order[ur] = static_cast<quint64>(k / 3 + 1);
        // An original of 0 (an insert) or the row itself (a delete) links nothing.
        if (orig > 0 && orig != row) {
            if (orig == row || originOf[ur] != 0)
                malformed(QStringLiteral("CHANGE_LOG links row %1 twice").arg(row));
            originOf[ur] = orig;
            superseded[static_cast<std::size_t>(orig)] = true;
            // The replaced row takes over the order of the change, because the order is looked up
            // at the root of a chain further down.
            if (order[static_cast<std::size_t>(orig)] == 0)
                order[static_cast<std::size_t>(orig)] = order[ur];
        }
        (void)kind;
    }
    // a changed row the log does not link changes the original row before it
    for (int i = 1; i <= n; ++i) {
        const int s = rows[static_cast<std::size_t>(i - 1)].state;
        if ((s & kModified) && !(s & (kInserted | kDeleted)) && originOf[static_cast<std::size_t>(i)] == 0) {
            // Looks backward for the nearest original row not yet taken. With states 1, 8, 1, 8
            // and no log, row 2 is linked to row 1 and row 4 to row 3. Marking the row found as
            // superseded keeps it from serving a second change.
            int j = i - 1;
            while (j >= 1 && !((rows[static_cast<std::size_t>(j - 1)].state == kOriginal) && !superseded[static_cast<std::size_t>(j)]))
                --j;
            if (j < 1)
                malformed(QStringLiteral("row %1 is a changed row without its original").arg(i));
            originOf[static_cast<std::size_t>(i)] = j;
            superseded[static_cast<std::size_t>(j)] = true;
        }
    }
    // Left alone, such a row would pass through the final loop as an unmodified row.
    for (int i = 1; i <= n; ++i)
        if (rows[static_cast<std::size_t>(i - 1)].state == kOriginal && !superseded[static_cast<std::size_t>(i)])
            malformed(QStringLiteral("row %1 is an original row that no changed row replaces").arg(i));

    // values of a row: a changed row takes the fields it does not carry from
    // the row it changes
    // (walked along the chain without recursion: a chain may be as long as
    // the packet has rows)
    std::vector<int> resolving(static_cast<std::size_t>(n) + 1, 0); // 0 new, 1 busy, 2 done
    // A link is followed only from a row with the modified bit; any other row stands for itself
    // with the values it carries.
    auto changes = [&](int i) {
        return originOf[static_cast<std::size_t>(i)] > 0 && (rows[static_cast<std::size_t>(i - 1)].state & kModified);
    };
    std::vector<int> chain;
    // Fills in the missing fields of a row and of each row it builds on. If row 1 has A=1 B=2, row
    // 2 changes it with B=5 and row 3 changes row 2 with A=7, the chain is collected as 3, 2, 1
    // and filled from the back: row 2 becomes A=1 B=5, then row 3 becomes A=7 B=5.
    auto resolve = [&](int start) {
        chain.clear();
        for (int i = start;; i = originOf[static_cast<std::size_t>(i)]) {
            // Rows marked 2 were filled by an earlier call and can be built on at once, so each
            // row is filled only once. Meeting a 1 means this same walk has come back to a row it
            // already holds.
            auto &state = resolving[static_cast<std::size_t>(i)];
            if (state == 2)
                break;
            if (state == 1)
                malformed(QStringLiteral("CHANGE_LOG links row %1 in a circle").arg(i));
            state = 1;
            chain.push_back(i);
            if (!changes(i))
                break;
        }
        // from the row nearest the original to the newest change
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const int i = *it;
            if (changes(i)) {
                InRow &row = rows[static_cast<std::size_t>(i - 1)];
                // Already complete at this point, because the chain is filled from its oldest end.
                const InRow &base = rows[static_cast<std::size_t>(originOf[static_cast<std::size_t>(i)] - 1)];
                for (std::size_t f = 0; f < fields.size(); ++f)
                    if (!row.present[f]) {
                        row.values[f] = base.values[f];
                        row.present[f] = base.present[f];
                    }
            }
            resolving[static_cast<std::size_t>(i)] = 2;
        }
    };
    // Follows the same links as resolve() to the oldest row of a chain. Without a circle this
    // takes fewer than n steps, which the guard relies on.
    auto rootOf = [&](int i) {
        int guard = 0;
        while (originOf[static_cast<std::size_t>(i)] > 0 && (rows[static_cast<std::size_t>(i - 1)].state & kModified)) {
            i = originOf[static_cast<std::size_t>(i)];
            if (++guard > n)
                malformed(QStringLiteral("CHANGE_LOG links rows in a circle"));
        }
        return i;
    };

    std::vector<ClientDataSet::StoredRow> stored;
    // One more than the highest order a log entry can give, so changed rows the log does not
    // mention come after all logged ones, in packet order. With two triples, row 5 without an
    // order gets 3 + 5 = 8.
    const quint64 unordered = static_cast<quint64>(parts.size() / 3 + 1);
    for (int i = 1; i <= n; ++i) {
        const auto ui = static_cast<std::size_t>(i);
        const int s = rows[ui - 1].state;
        // A replaced row is not a row of the dataset any more; its values come in only through the
        // row that replaced it.
        if (superseded[ui])
            continue;
        // Has to run before the values are copied, or a modified row would have NULL in each field
        // it leaves out.
        resolve(i);
        ClientDataSet::StoredRow row;
        row.values = rows[ui - 1].values;
        const int root = rootOf(i);
        const int rootState = rows[static_cast<std::size_t>(root - 1)].state;
        // The order of these tests matters. A deletion counts before the other bits. A row
        // inserted and then modified is still Inserted, with its latest values, since there is no
        // earlier stored row it could be a change of.
        if (s & kDeleted) {
            row.status = RowStatus::Deleted;
        } else if (s & kInserted || (root != i && (rootState & kInserted))) {
            row.status = RowStatus::Inserted;
        } else if (root != i) {
            row.status = RowStatus::Modified;
            // The values at the root of the chain, so several changes to one row become a single
            // change from the oldest values to the newest.
            row.original = rows[static_cast<std::size_t>(root - 1)].values;
        } else {
            row.status = RowStatus::Unmodified;
        }
        if (row.status != RowStatus::Unmodified) {
            // The root's order comes first, so a row changed several times keeps the place of its
            // first change. For the log "2 1 8 3 2 8", row 3 gets order 1 and not 2.
            const quint64 o = order[static_cast<std::size_t>(root)] ? order[static_cast<std::size_t>(root)] : order[ui];
            row.changeOrder = o ? o : unordered + static_cast<quint64>(i);
        }
        stored.push_back(std::move(row));
    }
    dataSet.assign(std::move(fields), std::move(stored));
}

void saveToFile(const ClientDataSet &dataSet, const QString &path)
{
    QByteArray bytes;
    try {
        // The packet is built completely before the file is locked, so a dataset that cannot be
        // written leaves the file alone. Only NaoGravavel is turned into the shared-file error
        // with its cause; other errors pass on as they are.
        bytes = write(dataSet);
    } catch (const NaoGravavel &e) {
        throw ErroArquivoCompartilhado(QStringLiteral("Não foi possível gravar \"%1\": %2.").arg(path, e.causa()));
    }
    // Other users of the data folder save the same tables: the file changes
    // under its lock, through a temporary file renamed over it.
    TravaArquivo trava(path);
    trava.grava(bytes);
}

void loadFromFile(ClientDataSet &dataSet, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DataSetError(QStringLiteral("Cannot open \"%1\": %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    try {
        // The messages of read() do not know where the bytes came from, so the path is put in
        // front. As read() assigns the dataset last, a malformed file leaves the current rows in
        // place.
        read(dataSet, bytes);
    } catch (const DataSetError &e) {
        throw DataSetError(QStringLiteral("%1: %2").arg(path, e.message()));
    }
}

} // namespace DataPacket
