/*
 * Prepares one SQL statement, sends its parameters as a typed binary message and turns result rows
 * back into DbValue. The constructor rewrites named markers, prepares the text and caches the
 * layout of the output row; bind() then stores values that execute() or open() pack through
 * buildInput(). Rows land in a single shared buffer, outBuffer, which fetch() overwrites and
 * value() decodes on demand while hasRow is set. Bound values survive a run, so a statement can be
 * run again after changing only some of them. The transaction must outlive the statement, which
 * keeps a reference to it.
 */
#include "framework/firebird/FbStatement.h"

#include "framework/firebird/FbClient.h"
#include "framework/firebird/FbError.h"
#include "framework/firebird/FbTransaction.h"
#include "framework/firebird/Win1252.h"

#include <QScopeGuard>
#include <cstring>

using namespace Firebird;

namespace {

// Firebird's character set ids, as the column metadata reports them.
constexpr unsigned kCharsetNone = 0;
constexpr unsigned kCharsetOctets = 1;
constexpr unsigned kCharsetUnicodeFss = 3;
constexpr unsigned kCharsetUtf8 = 4;
constexpr unsigned kCharsetWin1252 = 53;

// Day zero of ISC_DATE; earlier dates are negative. 18/11/1858 is stored as 1 and 16/11/1858 as
// -1.
const QDate kFirebirdEpoch(1858, 11, 17);

ISC_DATE encodeDate(const QDate &d)
{
    return static_cast<ISC_DATE>(kFirebirdEpoch.daysTo(d));
}

// ISC_TIME counts ten-thousandths of a second, hence ten per millisecond: 01:00:00 is 3,600,000 ms
// and is sent as 36,000,000.
ISC_TIME encodeTime(const QTime &t)
{
    return static_cast<ISC_TIME>(t.msecsSinceStartOfDay()) * 10u;
}

// A field of the message buffer as the type the metadata gives it.
template <typename T>
T fieldAs(const unsigned char *field)
{
    // Copied rather than read through a cast pointer, which would depend on the field's alignment
    // and break the aliasing rules.
    T x;
    std::memcpy(&x, field, sizeof x);
    return x;
}

// A date Firebird can hold (years 1 to 9999) and a valid time: an invalid
// QDate is never sent as the engine's day zero (17/11/1858).
bool storable(const DbValue &v)
{
    auto dateOk = [](const QDate &d) { return d.isValid() && d.year() >= 1 && d.year() <= 9999; };
    switch (v.type()) {
    case DbValue::Type::Date: return dateOk(v.toDate());
    case DbValue::Type::Time: return v.toTime().isValid();
    case DbValue::Type::Timestamp: return dateOk(v.toDateTime().date()) && v.toDateTime().time().isValid();
    default: return true;
    }
}

QDate decodeDate(ISC_DATE d)
{
    return kFirebirdEpoch.addDays(d);
}

// The division drops the last decimal place, since QTime holds whole milliseconds: 12,345 units
// become 1,234 ms.
QTime decodeTime(ISC_TIME t)
{
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(t / 10u));
}

// Only the two Unicode sets are read as UTF-8. Every other id, NONE included, is taken as
// Windows-1252. OCTETS has to be sorted out by the caller, because those bytes are not text.
QString decodeText(const char *data, unsigned size, unsigned charSet)
{
    if (charSet == kCharsetUtf8 || charSet == kCharsetUnicodeFss)
        return QString::fromUtf8(data, size);
    return Win1252::decode(data, size);
}

// Must fold names the same way as replaceNamedMarkers(), which stores them in upper case;
// otherwise bind() by name would find nothing.
QString upperName(const QString &name)
{
    return name.trimmed().toUpper();
}

// Releases a reference-counted interface when it goes out of scope.
template <typename T>
struct Ref
{
    T *p = nullptr;
    Ref() = default;
    explicit Ref(T *ptr) : p(ptr) {}
    ~Ref()
    {
        if (p)
            p->release();
    }
    Ref(const Ref &) = delete;
    Ref &operator=(const Ref &) = delete;
    // Takes over the reference the caller holds without adding one, and gives up the one held
    // before. This suits the getters of the Firebird API, which return an interface already
    // counted for the caller.
    Ref &operator=(T *ptr)
    {
        if (p)
            p->release();
        p = ptr;
        return *this;
    }
    T *operator->() const { return p; }
};

} // namespace

// Keeps the Firebird interfaces and buffers out of the header. The statement and cursor are raw
// pointers because they end with free() and close(), which can fail and need a release() only
// then; the metadata objects need just a release and so sit in a Ref.
struct FbStatement::Impl
{
    FbTransaction &transaction;
    FbClient &fb;
    IAttachment *attachment;
    IStatement *statement = nullptr;
    Ref<IMessageMetadata> inMeta;   // as the statement describes its parameters
    Ref<IMessageMetadata> outMeta;
    std::vector<DbValue> params;
    // Tells a parameter bound to NULL from one not bound at all, as both hold a null DbValue in
    // params.
    std::vector<bool> bound;
    IResultSet *cursor = nullptr;
    // One output message, sized when prepared and reused for every row; its content means
    // something only while hasRow is true.
    std::vector<unsigned char> outBuffer;
    // Where each output column lies in outBuffer and how it is coded, read
    // once when prepared: asking the metadata for every value read costs
    // more than decoding it.
    struct Formato
    {
        unsigned offset = 0;
        unsigned nullOffset = 0;
        unsigned type = 0; // without the nullable bit
        int subType = 0;
        int scale = 0;
        unsigned charSet = 0;
        unsigned length = 0;
    };
    // Runs parallel to m_columns: the same index describes the same column in both.
    std::vector<Formato> formatos;
    bool hasRow = false;

    Impl(FbTransaction &tr)
        : transaction(tr), fb(tr.connection().client()), attachment(tr.connection().attachment())
    {
    }

    // Builds the input message with a type chosen for each bound value; the
    // server converts it to the parameter's own type. Every marker must have
    // been bound (a NULL is bound as such): one left out is an error naming
    // it, never a NULL nobody asked for.
    void buildInput(Ref<IMessageMetadata> &meta, std::vector<unsigned char> &buffer, const QStringList &names)
    {
        const unsigned count = static_cast<unsigned>(params.size());
        // With no parameters meta stays null and the buffer empty, and the callers then pass null
        // pointers to the engine.
        if (count == 0)
            return;
        // Names the parameter for the error text: its quoted name when there is one, otherwise its
        // position counted from 1, so index 0 of a "?" statement is reported as 1.
        auto marker = [&](unsigned i) {
            return i < static_cast<unsigned>(names.size()) ? u'"' + names[static_cast<qsizetype>(i)] + u'"'
                                                           : QString::number(i + 1);
        };
        // All values are checked before anything is built, so a missing or invalid one is reported
        // before any BLOB has been created in the transaction.
        for (unsigned i = 0; i < count; ++i) {
            if (!bound[i])
                throw FbError(QStringLiteral("O parâmetro %1 da instrução não recebeu valor.").arg(marker(i)));
            if (!storable(params[i]))
                throw FbError(QStringLiteral("O parâmetro %1 da instrução tem data ou hora inválida.").arg(marker(i)));
        }
        FbStatus status(fb);
        // The builder starts from the description of the prepared statement, so whatever is not
        // overridden below keeps the type the server gave it.
        Ref<IMetadataBuilder> builder(inMeta->getBuilder(&status));
        status.check();
        // Holds the encoded bytes between the two passes: the first declares their length in the
        // metadata, the second copies exactly those bytes.
        std::vector<QByteArray> texts(count);
        for (unsigned i = 0; i < count; ++i) {
            const DbValue &v = params[i];
            // The lowest bit of a Firebird type only says that it is nullable, so it is cleared
            // before comparing.
            const unsigned described = inMeta->getType(&status, i) & ~1u;
            switch (v.type()) {
            // A NULL keeps the described type; only its null flag matters, and the second pass
            // sets that.
            case DbValue::Type::Null:
                break;
            case DbValue::Type::Integer:
                builder->setType(&status, i, SQL_INT64);
                builder->setScale(&status, i, 0);
                builder->setLength(&status, i, sizeof(ISC_INT64));
                break;
            // A decimal travels as a scaled 64-bit integer. With two decimals, 12.34 is sent as
            // 1234 with scale -2, so no binary rounding takes place.
            case DbValue::Type::Decimal:
                builder->setType(&status, i, SQL_INT64);
                builder->setScale(&status, i, -v.toDecimal().scale());
                builder->setLength(&status, i, sizeof(ISC_INT64));
                break;
            case DbValue::Type::Double:
                builder->setType(&status, i, SQL_DOUBLE);
                builder->setScale(&status, i, 0);
                builder->setLength(&status, i, sizeof(double));
                break;
            case DbValue::Type::Text:
            case DbValue::Type::Bytes:
                texts[i] = v.type() == DbValue::Type::Text ? Win1252::encode(v.toString()) : v.toBytes();
                // A parameter described as a BLOB receives an id, not the content, so the length
                // is that of the id and the size limit below does not apply.
                if (described == SQL_BLOB) {
                    builder->setType(&status, i, SQL_BLOB);
                    builder->setLength(&status, i, sizeof(ISC_QUAD));
                } else {
                    // The longest VARCHAR the engine takes, counted in encoded bytes; the two-byte
                    // length in front of the text is not part of it.
                    if (texts[i].size() > 32765)
                        throw FbError(QStringLiteral("Texto longo demais para o parâmetro %1.").arg(i + 1));
                    builder->setType(&status, i, SQL_VARYING);
                    builder->setLength(&status, i, static_cast<unsigned>(texts[i].size()));
                    // Bytes are marked OCTETS so that the server does not convert them from one
                    // character set to another.
                    builder->setCharSet(&status, i, v.type() == DbValue::Type::Text ? kCharsetWin1252 : kCharsetOctets);
                }
                builder->setScale(&status, i, 0);
                break;
            case DbValue::Type::Date:
                builder->setType(&status, i, SQL_TYPE_DATE);
                builder->setLength(&status, i, sizeof(ISC_DATE));
                builder->setScale(&status, i, 0);
                break;
            case DbValue::Type::Time:
                builder->setType(&status, i, SQL_TYPE_TIME);
                builder->setLength(&status, i, sizeof(ISC_TIME));
                builder->setScale(&status, i, 0);
                break;
            case DbValue::Type::Timestamp:
                builder->setType(&status, i, SQL_TIMESTAMP);
                builder->setLength(&status, i, sizeof(ISC_TIMESTAMP));
                builder->setScale(&status, i, 0);
                break;
            case DbValue::Type::Boolean:
                builder->setType(&status, i, SQL_BOOLEAN);
                builder->setLength(&status, i, 1);
                builder->setScale(&status, i, 0);
                break;
            }
            status.check();
        }
        meta = builder->getMetadata(&status);
        status.check();
        // The layout is read from the new metadata, not from inMeta: changing types and lengths
        // moves the fields. Zero filling gives a NULL field a defined content.
        buffer.assign(meta->getMessageLength(&status), 0);
        status.check();
        for (unsigned i = 0; i < count; ++i) {
            const DbValue &v = params[i];
            unsigned char *field = buffer.data() + meta->getOffset(&status, i);
            auto *nullFlag = reinterpret_cast<short *>(buffer.data() + meta->getNullOffset(&status, i));
            *nullFlag = v.isNull() ? -1 : 0;
            switch (v.type()) {
            case DbValue::Type::Null:
                break;
            case DbValue::Type::Integer: {
                const ISC_INT64 x = v.toInt();
                std::memcpy(field, &x, sizeof x);
                break;
            }
            case DbValue::Type::Decimal: {
                const ISC_INT64 x = v.toDecimal().units();
                std::memcpy(field, &x, sizeof x);
                break;
            }
            case DbValue::Type::Double: {
                const double x = v.toDouble();
                std::memcpy(field, &x, sizeof x);
                break;
            }
            case DbValue::Type::Text:
            case DbValue::Type::Bytes:
                if ((meta->getType(&status, i) & ~1u) == SQL_BLOB) {
                    // The BLOB has to exist before the statement runs, since the message carries
                    // only its id. It is written in the same transaction that will store it.
                    const ISC_QUAD id = writeBlob(texts[i]);
                    std::memcpy(field, &id, sizeof id);
                } else {
                    // A VARYING field is a two-byte length followed by the bytes, with no
                    // terminator: "abc" takes 2 + 3 bytes. The limit checked in the first pass
                    // keeps the length within an unsigned short.
                    const auto len = static_cast<unsigned short>(texts[i].size());
                    std::memcpy(field, &len, sizeof len);
                    std::memcpy(field + sizeof len, texts[i].constData(), len);
                }
                break;
            case DbValue::Type::Date: {
                const ISC_DATE x = encodeDate(v.toDate());
                std::memcpy(field, &x, sizeof x);
                break;
            }
            case DbValue::Type::Time: {
                const ISC_TIME x = encodeTime(v.toTime());
                std::memcpy(field, &x, sizeof x);
                break;
            }
            case DbValue::Type::Timestamp: {
                const QDateTime dt = v.toDateTime();
                const ISC_TIMESTAMP x{encodeDate(dt.date()), encodeTime(dt.time())};
                std::memcpy(field, &x, sizeof x);
                break;
            }
            case DbValue::Type::Boolean:
                *field = v.toBool() ? 1 : 0;
                break;
            }
        }
        status.check();
    }

    // Creates a BLOB in the statement's transaction, writes the data in segments and returns the
    // id to put in the message. The interface is released by hand on each failure after creation,
    // because check() leaves by an exception.
    ISC_QUAD writeBlob(const QByteArray &data)
    {
        FbStatus status(fb);
        ISC_QUAD id{};
        IBlob *blob = attachment->createBlob(&status, transaction.handle(), &id, 0, nullptr);
        status.check();
        // A segment's length must fit 16 bits, so the data is cut up: 70,000 bytes go as 32,768,
        // 32,768 and 4,464. The test on pos == 0 lets empty data in for one segment of length
        // zero, and the break below ends that case.
        for (qsizetype pos = 0; pos < data.size() || pos == 0; pos += 32768) {
            const auto len = static_cast<unsigned>(std::min<qsizetype>(32768, data.size() - pos));
            blob->putSegment(&status, len, data.constData() + pos);
            if (status.failed()) {
                blob->release();
                status.check();
            }
            if (data.isEmpty())
                break;
        }
        // A successful close() also frees the interface; only a failed one leaves it to be
        // released here.
        blob->close(&status);
        if (status.failed()) {
            blob->release();
            status.check();
        }
        return id;
    }

    // Reads a BLOB to its end through the statement's transaction, so the transaction must still
    // be active when the value is asked for, not just when the row was fetched.
    QByteArray readBlob(ISC_QUAD id) const
    {
        FbStatus status(fb);
        IBlob *blob = attachment->openBlob(&status, transaction.handle(), &id, 0, nullptr);
        status.check();
        QByteArray data;
        char chunk[32768];
        for (;;) {
            unsigned got = 0;
            const int rc = blob->getSegment(&status, sizeof chunk, chunk, &got);
            // RESULT_SEGMENT means that the segment is longer than the chunk and the rest follows
            // in the next call, so both results append what was read and go on.
            if (rc == IStatus::RESULT_OK || rc == IStatus::RESULT_SEGMENT) {
                data.append(chunk, got);
                continue;
            }
            if (rc == IStatus::RESULT_NO_DATA)
                break;
            blob->release();
            status.check();
            // Reached when the return code signals failure but the status holds no error; without
            // it the loop would carry on with a released interface.
            throw FbError(QStringLiteral("Falha ao ler um campo BLOB."));
        }
        blob->close(&status);
        // A failure here is not raised: all the data has been read by now.
        if (status.failed())
            blob->release();
        return data;
    }

    // Converts one column of the row in outBuffer, using only the cached layout. The null flag is
    // looked at first, since the field of a NULL has no meaningful content. A BLOB column costs
    // calls to the server on every decode, as nothing is cached.
    DbValue decode(unsigned column) const
    {
        const Formato &f = formatos[column];
        const unsigned char *base = outBuffer.data();
        if (*reinterpret_cast<const short *>(base + f.nullOffset))
            return {};
        const unsigned char *field = base + f.offset;
        const unsigned type = f.type;
        const int scale = f.scale;
        const unsigned charSet = f.charSet;
        const unsigned length = f.length;
        // NUMERIC and DECIMAL arrive as plain integers with a negative scale: 1234 with scale -2
        // becomes the Decimal 12.34. With scale 0 the value stays an integer.
        auto integer = [&](ISC_INT64 x) -> DbValue {
            if (scale < 0)
                return Decimal(static_cast<std::int64_t>(x), -scale);
            return static_cast<std::int64_t>(x);
        };
        switch (type) {
        // CHAR has no length prefix, so the whole declared length is taken, including the blanks
        // that pad it.
        case SQL_TEXT:
            if (charSet == kCharsetOctets)
                return QByteArray(reinterpret_cast<const char *>(field), length);
            return decodeText(reinterpret_cast<const char *>(field), length, charSet);
        case SQL_VARYING: {
            const auto len = fieldAs<unsigned short>(field);
            const char *text = reinterpret_cast<const char *>(field + sizeof len);
            if (charSet == kCharsetOctets)
                return QByteArray(text, len);
            return decodeText(text, len, charSet);
        }
        case SQL_SHORT:
            return integer(fieldAs<ISC_SHORT>(field));
        case SQL_LONG:
            return integer(fieldAs<ISC_LONG>(field));
        case SQL_INT64:
            return integer(fieldAs<ISC_INT64>(field));
        case SQL_FLOAT:
            return static_cast<double>(fieldAs<float>(field));
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return fieldAs<double>(field);
        case SQL_TYPE_DATE:
            return decodeDate(fieldAs<ISC_DATE>(field));
        case SQL_TYPE_TIME:
            return decodeTime(fieldAs<ISC_TIME>(field));
        case SQL_TIMESTAMP: {
            const auto x = fieldAs<ISC_TIMESTAMP>(field);
            return QDateTime(decodeDate(x.timestamp_date), decodeTime(x.timestamp_time));
        }
        case SQL_BOOLEAN:
            return *field != 0;
        case SQL_BLOB: {
            const QByteArray data = readBlob(fieldAs<ISC_QUAD>(field));
            // Subtype 1 is a text BLOB; any other subtype, or text marked OCTETS, is returned as
            // raw bytes.
            if (f.subType == 1 && charSet != kCharsetOctets)
                return decodeText(data.constData(), static_cast<unsigned>(data.size()), charSet);
            return data;
        }
        case SQL_NULL:
            return {};
        default:
            throw FbError(QStringLiteral("Tipo de coluna não suportado (%1).").arg(type));
        }
    }

    // Can be called at any time, as it does nothing without a cursor. A failed close is not raised
    // but answered with a release, which lets the destructor and the start of a new run use it.
    void closeCursor()
    {
        if (!cursor)
            return;
        FbStatus status(fb);
        cursor->close(&status);
        if (status.failed())
            cursor->release();
        cursor = nullptr;
    }
};

FbStatement::FbStatement(FbTransaction &transaction, const QString &sql, Markers markers)
    : d(std::make_unique<Impl>(transaction))
{
    // Checked before prepare(), which needs a live transaction handle.
    if (!transaction.isActive())
        throw FbError(QStringLiteral("A transação não está ativa."));
    QString text = sql.trimmed();
    // The semicolon is a separator of script tools, not part of the statement the engine parses.
    // The loop also copes with several, so "select 1 from T ; ;" ends as "select 1 from T".
    while (text.endsWith(u';'))
        text = text.chopped(1).trimmed();
    // From here a name's position in m_paramNames serves as its parameter index, so a statement
    // must not mix "?" with ":NAME". SQL with colon variables of its own, such as an EXECUTE BLOCK
    // body, needs Markers::AsWritten.
    if (markers == Markers::Named)
        text = replaceNamedMarkers(text, m_paramNames);
    const QByteArray bytes = Win1252::encode(text);
    FbStatus status(d->fb);
    // The 3 is the SQL dialect, in which double quotes enclose identifiers. Prefetching brings the
    // metadata along with the prepare, sparing further round trips for the getters below.
    d->statement = d->attachment->prepare(&status, transaction.handle(), static_cast<unsigned>(bytes.size()),
                                          bytes.constData(), 3, IStatement::PREPARE_PREFETCH_METADATA);
    status.check();
    d->inMeta = d->statement->getInputMetadata(&status);
    status.check();
    d->outMeta = d->statement->getOutputMetadata(&status);
    status.check();
    const unsigned inCount = d->inMeta->getCount(&status);
    d->params.assign(inCount, DbValue());
    d->bound.assign(inCount, false);
    const unsigned outCount = d->outMeta->getCount(&status);
    for (unsigned i = 0; i < outCount; ++i) {
        FbColumn c;
        c.name = decodeText(d->outMeta->getAlias(&status, i), static_cast<unsigned>(std::strlen(d->outMeta->getAlias(&status, i))), kCharsetUtf8);
        c.field = QString::fromUtf8(d->outMeta->getField(&status, i));
        c.relation = QString::fromUtf8(d->outMeta->getRelation(&status, i));
        c.sqlType = d->outMeta->getType(&status, i) & ~1u;
        c.subType = d->outMeta->getSubType(&status, i);
        c.length = d->outMeta->getLength(&status, i);
        c.scale = d->outMeta->getScale(&status, i);
        c.charSet = d->outMeta->getCharSet(&status, i);
        c.nullable = d->outMeta->isNullable(&status, i);
        m_columns.push_back(c);
        // Order matters: the values must follow the order of Formato's members, as this is an
        // aggregate initialisation.
        d->formatos.push_back({d->outMeta->getOffset(&status, i), d->outMeta->getNullOffset(&status, i), c.sqlType, c.subType, c.scale,
                               c.charSet, c.length});
    }
    status.check();
    d->outBuffer.assign(d->outMeta->getMessageLength(&status), 0);
    status.check();
}

// The cursor goes before the statement it was opened from. Errors are swallowed into a release
// because a destructor must not throw; the metadata references are dropped afterwards, along with
// Impl.
FbStatement::~FbStatement()
{
    d->closeCursor();
    if (d->statement) {
        FbStatus status(d->fb);
        d->statement->free(&status);
        if (status.failed())
            d->statement->release();
    }
}

int FbStatement::paramCount() const
{
    return static_cast<int>(d->params.size());
}

// The index counts from 0, while the error text counts from 1. Binding again replaces the earlier
// value.
void FbStatement::bind(int index, const DbValue &value)
{
    if (index < 0 || index >= paramCount())
        throw FbError(QStringLiteral("Parâmetro %1 inexistente na instrução.").arg(index + 1));
    d->params[static_cast<std::size_t>(index)] = value;
    d->bound[static_cast<std::size_t>(index)] = true;
}

// Goes through all the markers without stopping at the first match: in "A = :ID or B = :id" both
// are stored as ID, and both receive the value.
void FbStatement::bind(const QString &name, const DbValue &value)
{
    const QString key = upperName(name);
    bool found = false;
    for (int i = 0; i < m_paramNames.size(); ++i) {
        if (m_paramNames[i] == key) {
            bind(i, value);
            found = true;
        }
    }
    if (!found)
        throw FbError(QStringLiteral("Parâmetro \"%1\" inexistente na instrução.").arg(name));
}

// Values are taken by position. A shorter list leaves the remaining parameters as they were; a
// longer one throws at the first surplus value, after the earlier ones have been bound.
void FbStatement::bindAll(const std::vector<DbValue> &values)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        bind(static_cast<int>(i), values[i]);
}

void FbStatement::bindAll(const FbParams &values)
{
    for (const auto &[name, value] : values)
        bind(name, value);
}

// Runs the statement once with the values bound so far. A cursor still open is closed first,
// because the statement is about to be used again.
void FbStatement::execute()
{
    d->closeCursor();
    Ref<IMessageMetadata> meta;
    std::vector<unsigned char> in;
    d->buildInput(meta, in, m_paramNames);
    FbStatus status(d->fb);
    const bool withOutput = !m_columns.empty();
    d->statement->execute(&status, d->transaction.handle(), meta.p, in.empty() ? nullptr : in.data(),
                          withOutput ? d->outMeta.p : nullptr, withOutput ? d->outBuffer.data() : nullptr);
    status.check();
    // With output columns the engine has written the single row straight into outBuffer, so
    // value() can be used without a fetch().
    d->hasRow = withOutput;
}

// Refers to the latest run, so it should be read before the statement is executed again.
quint64 FbStatement::affectedRows()
{
    FbStatus status(d->fb);
    const quint64 n = d->statement->getAffectedRecords(&status);
    status.check();
    return n;
}

// Starts the cursor in front of the first row: hasRow is cleared, so value() throws until fetch()
// has succeeded.
void FbStatement::open()
{
    d->closeCursor();
    Ref<IMessageMetadata> meta;
    std::vector<unsigned char> in;
    d->buildInput(meta, in, m_paramNames);
    FbStatus status(d->fb);
    d->cursor = d->statement->openCursor(&status, d->transaction.handle(), meta.p,
                                         in.empty() ? nullptr : in.data(), d->outMeta.p, 0);
    status.check();
    d->hasRow = false;
}

// Overwrites the previous row in outBuffer, so anything needed from it must have been read before.
// Closing at the end makes further calls return false until open() is called again.
bool FbStatement::fetch()
{
    if (!d->cursor)
        return false;
    FbStatus status(d->fb);
    const int rc = d->cursor->fetchNext(&status, d->outBuffer.data());
    status.check();
    d->hasRow = rc == IStatus::RESULT_OK;
    if (!d->hasRow)
        d->closeCursor();
    return d->hasRow;
}

// Also discards a row left by execute(), which has no cursor.
void FbStatement::close()
{
    d->closeCursor();
    d->hasRow = false;
}

// When two columns share an alias the first one wins: for "select A.ID, B.ID" the name ID gives 0,
// and the second is reachable only by index.
int FbStatement::columnIndex(const QString &name) const
{
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

// Needs a current row, left by fetch() or by execute() with outputs. The result is decoded anew on
// each call.
DbValue FbStatement::value(int column) const
{
    if (!d->hasRow)
        throw FbError(QStringLiteral("Não há linha corrente."));
    if (column < 0 || column >= columnCount())
        throw FbError(QStringLiteral("Coluna %1 inexistente.").arg(column + 1));
    return d->decode(static_cast<unsigned>(column));
}

DbValue FbStatement::value(const QString &name) const
{
    const int i = columnIndex(name);
    if (i < 0)
        throw FbError(QStringLiteral("Coluna \"%1\" inexistente.").arg(name));
    return value(i);
}

// Reads every BLOB of the row in full as well, so wide rows can be costly.
std::vector<DbValue> FbStatement::row() const
{
    std::vector<DbValue> values;
    values.reserve(m_columns.size());
    for (int i = 0; i < columnCount(); ++i)
        values.push_back(value(i));
    return values;
}

// A statement without output columns has nothing to fetch, so it is executed and the result comes
// back empty. Otherwise all rows are held in memory at once, and the cursor is closed by the last
// fetch().
FbResult FbStatement::readAll()
{
    FbResult result;
    result.columns = m_columns;
    if (m_columns.empty()) {
        execute();
        return result;
    }
    open();
    while (fetch())
        result.rows.push_back(row());
    return result;
}

// Scans the text once and copies quoted parts and comments whole, so a colon inside them is not
// taken for a marker. For "A = :id and B = ':x'" it returns "A = ? and B = ':x'" with ID as the
// only name. A repeated name is listed once per occurrence, which keeps the list aligned with the
// question marks.
QString FbStatement::replaceNamedMarkers(const QString &sql, QStringList &names)
{
    names.clear();
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') { // quoted text or identifier, doubled quotes inside
            const qsizetype start = i++;
            while (i < n) {
                if (sql[i] == c) {
                    // A doubled quote stands for one quote within the text, so 'it''s' is a single
                    // literal and the scan goes on. Text left unclosed is copied to the end.
                    if (i + 1 < n && sql[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            out += QStringView(sql).mid(start, i - start);
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // Stops at the line break, which the next turn copies as an ordinary character;
            // without it the following line would become part of the comment.
            const qsizetype end = sql.indexOf(u'\n', i);
            const qsizetype stop = end < 0 ? n : end;
            out += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            out += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (c == u':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == u'_')) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            names << sql.mid(i + 1, j - i - 1).toUpper();
            out += u'?';
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

int FbResult::indexOf(const QString &name) const
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

// The row counts from 0, and one outside the result makes at() throw std::out_of_range, not
// FbError. The reference points into this result and is valid only while its rows stay unchanged.
const DbValue &FbResult::value(std::size_t row, const QString &name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw FbError(QStringLiteral("Coluna \"%1\" inexistente.").arg(name));
    return rows.at(row).at(static_cast<std::size_t>(i));
}
