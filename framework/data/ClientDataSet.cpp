/*
 * Keeps typed rows in memory and gives a cursor over the visible ones, sorted. m_records owns the
 * rows in no meaningful order. m_view holds raw pointers to the visible ones, sorted by less(),
 * and m_cur is a position in m_view, so a row has to leave the view before it is destroyed. Edits
 * go into m_buffer, and post() moves them into a record and puts that record in its place again.
 * Loading from a query ends in assign(), which checks the new fields against the stored index
 * names and filter before it drops the old rows. The CopiaDataSet functions at the end work
 * through the public methods alone.
 */
#include "framework/data/ClientDataSet.h"

#include "framework/data/DataPacket.h"
#include "framework/firebird/FbStatement.h"

#include <ibase.h>

#include <algorithm>

namespace {

// Gap between the order keys of rows added at the end, so that a row
// inserted between two others usually finds a free key.
constexpr quint64 kNaturalStep = quint64(1) << 20;

// Translates a result column into a field definition. A type without a case, such as an array,
// throws, so loadFrom() fails before the dataset is touched.
FieldDef fieldOfColumn(const FbColumn &c)
{
    FieldDef f;
    f.name = c.name;
    // Scaled integers carry their decimals as a negative scale. A SQL_INT64 column with scale -2
    // becomes a Bcd field of size 18 with 2 decimals, while scale 0 keeps the plain integer type.
    auto integral = [&](FieldType plain, int digits) {
        if (c.scale < 0) {
            f.type = FieldType::Bcd;
            f.size = digits;
            f.decimals = -c.scale;
        } else {
            f.type = plain;
        }
    };
    switch (c.sqlType) {
    case SQL_TEXT:
    case SQL_VARYING: {
        // The column length counts bytes and the field size counts characters. A length of 40 with
        // charSet 4 gives 10 characters; with a charSet other than 3 or 4 it stays 40.
        const unsigned perChar = c.charSet == 4 ? 4 : c.charSet == 3 ? 3 : 1;
        f.type = FieldType::String;
        f.size = static_cast<int>(c.length / perChar);
        break;
    }
    // 4, 9 and 18 are the most decimal digits that any number of that length can have and still
    // fit in 16, 32 and 64 bits.
    case SQL_SHORT: integral(FieldType::SmallInt, 4); break;
    case SQL_LONG: integral(FieldType::Integer, 9); break;
    case SQL_INT64: integral(FieldType::LargeInt, 18); break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: f.type = FieldType::Float; break;
    case SQL_TYPE_DATE: f.type = FieldType::Date; break;
    case SQL_TYPE_TIME: f.type = FieldType::Time; break;
    case SQL_TIMESTAMP: f.type = FieldType::DateTime; break;
    case SQL_BLOB: f.type = c.subType == 1 ? FieldType::Memo : FieldType::Blob; break;
    case SQL_BOOLEAN: f.type = FieldType::Boolean; break;
    default:
        throw DataSetError(QStringLiteral("Column '%1' has a type (%2) the dataset cannot hold").arg(c.name).arg(c.sqlType));
    }
    return f;
}

} // namespace

// One row. It lives behind a unique_ptr, so its address stays the same when m_records grows or
// swaps elements; m_view and m_editing depend on that.
struct ClientDataSet::Record
{
    // One value per entry of m_fields, in the same order.
    std::vector<DbValue> values;
    RowStatus status = RowStatus::Unmodified;
    // The values before the first logged change. Filled for a Modified row and emptied again when
    // that row is deleted or the log is merged.
    std::vector<DbValue> original;
    // Order of addition, unique within the dataset. It breaks ties in less() and is the whole
    // order when there is no index.
    quint64 natural = 0;
    // Taken from m_nextChange when a change is first logged. Later edits of the same row keep the
    // number.
    quint64 changeOrder = 0;
    // Lets destroyRecord() find the row without a search, so it must be updated whenever a record
    // moves within m_records.
    std::size_t slot = 0; // position in m_records
};

ClientDataSet::ClientDataSet() = default;
ClientDataSet::~ClientDataSet() = default;

// ---- fields ----------------------------------------------------------------

void ClientDataSet::checkDefinable() const
{
    if (isActive())
        throw DataSetError(QStringLiteral("Cannot change the fields of an open dataset"));
}

// m_indexFields holds positions in m_fields, so it cannot outlive them. The names in m_indexNames
// stay.
void ClientDataSet::clearFields()
{
    checkDefinable();
    m_fields.clear();
    m_indexFields.clear();
}

// Names that differ only in case count as duplicates, since fieldIndex() could never reach the
// second one. A Currency field gets 4 decimals whatever the caller passes.
void ClientDataSet::addField(const QString &name, FieldType type, int size, int decimals)
{
    checkDefinable();
    if (name.trimmed().isEmpty())
        throw DataSetError(QStringLiteral("A field needs a name"));
    if (fieldIndex(name) >= 0)
        throw DataSetError(QStringLiteral("Duplicate field name '%1'").arg(name));
    if (type == FieldType::Bcd && (decimals < 0 || decimals > Decimal::maxScale))
        throw DataSetError(QStringLiteral("Field '%1': invalid number of decimals %2").arg(name).arg(decimals));
    m_fields.push_back(FieldDef{name, type, size, type == FieldType::Currency ? 4 : decimals});
}

int ClientDataSet::fieldIndex(const QString &name) const
{
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

int ClientDataSet::requireField(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DataSetError(QStringLiteral("Field '%1' not found").arg(name));
    return i;
}

const FieldDef &ClientDataSet::field(const QString &name) const
{
    return m_fields[static_cast<std::size_t>(requireField(name))];
}

// ---- open / close ------------------------------------------------------------

void ClientDataSet::checkActive() const
{
    if (!isActive())
        throw DataSetError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

// Returns to the state of a dataset without rows: no current position, and both bof and eof true.
// The view goes first because its pointers refer to the records freed next.
void ClientDataSet::clearRecords()
{
    m_view.clear();
    m_records.clear();
    m_editing = nullptr;
    m_buffer.clear();
    m_cur = -1;
    m_bof = m_eof = true;
}

void ClientDataSet::createDataSet()
{
    if (m_fields.empty())
        throw DataSetError(QStringLiteral("Cannot create a dataset without fields"));
    close();
    m_state = State::Browse;
    open();
}

void ClientDataSet::open()
{
    if (m_fields.empty())
        throw DataSetError(QStringLiteral("Cannot open a dataset without fields"));
    const bool wasActive = isActive();
    if (!wasActive) {
        // the order and the filter are compiled against the fields now known
        std::vector<int> index;
        if (!m_indexNames.isEmpty())
            for (const QString &n : m_indexNames.split(u';', Qt::SkipEmptyParts))
                index.push_back(requireField(n.trimmed()));
        DataSetFilter filter = DataSetFilter::compile(m_filterText, m_fields);
        m_indexFields = std::move(index);
        m_filter = std::move(filter);
    }
    m_state = State::Browse;
    rebuildView();
    first();
}

// A pending edit is dropped, not posted. Field definitions, index names and filter text survive
// for the next opening.
void ClientDataSet::close()
{
    clearRecords();
    m_state = State::Inactive;
}

void ClientDataSet::emptyDataSet()
{
    checkActive();
    clearRecords();
    m_state = State::Browse;
}

// The index names and the filter set earlier apply to the new fields too. If one of them does not
// fit, this throws while the old fields and rows are still in place.
void ClientDataSet::assign(std::vector<FieldDef> fields, std::vector<StoredRow> rows)
{
    // checked before anything changes
    std::vector<int> index;
    // requireField() would search the old m_fields, so the incoming list needs its own lookup.
    auto find = [&](const QString &n) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].name.compare(n, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
        return -1;
    };
    for (const QString &n : m_indexNames.split(u';', Qt::SkipEmptyParts)) {
        const int i = find(n.trimmed());
        if (i < 0)
            throw DataSetError(QStringLiteral("Field '%1' not found").arg(n.trimmed()));
        index.push_back(i);
    }
    DataSetFilter filter = DataSetFilter::compile(m_filterText, fields);

    close();
    m_fields = std::move(fields);
    m_indexFields = std::move(index);
    m_filter = std::move(filter);
    m_nextChange = 0;
    for (StoredRow &row : rows) {
        // Every row must have a value for each field, because the other methods index values
        // without a check. A short row is padded with empty values and a long one is cut.
        row.values.resize(m_fields.size());
        // Rows get rising natural keys here, so the order of the incoming vector becomes the order
        // of addition.
        Record *r = addRecord(std::move(row.values), row.status);
        r->original = std::move(row.original);
        r->changeOrder = row.changeOrder;
        // Numbering continues after the highest loaded change: with rows numbered 3 and 7, the
        // next logged change gets 8.
        m_nextChange = std::max(m_nextChange, row.changeOrder);
    }
    m_state = State::Browse;
    rebuildView();
    first();
}

// Builds all fields and rows aside and hands them to assign() last, so a failure on the way leaves
// the present contents alone.
void ClientDataSet::loadFrom(const FbResult &result)
{
    std::vector<FieldDef> fields;
    for (const FbColumn &c : result.columns) {
        FieldDef f = fieldOfColumn(c);
        // Fields are found by name, so a join that returns two columns called ID is refused; the
        // query has to give one of them an alias.
        for (const FieldDef &g : fields)
            if (g.name.compare(f.name, Qt::CaseInsensitive) == 0)
                throw DataSetError(QStringLiteral("Duplicate field name '%1'").arg(f.name));
        fields.push_back(f);
    }
    std::vector<StoredRow> rows;
    rows.reserve(result.rows.size());
    for (const auto &source : result.rows) {
        StoredRow row;
        row.values.reserve(fields.size());
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // CHAR columns keep their blanks, as the database returns them
            const FieldDef wide{fields[i].name, fields[i].type, 0, fields[i].decimals};
            // Bcd values are taken as they come from the result; the other types pass through the
            // field's coerce().
            row.values.push_back(fields[i].type == FieldType::Bcd ? source[i] : wide.coerce(source[i]));
        }
        rows.push_back(std::move(row));
    }
    assign(std::move(fields), std::move(rows));
}

void ClientDataSet::loadFromQuery(FbConnection &connection, const QString &sql, const FbParams &params)
{
    loadFrom(connection.select(sql, params));
}

void ClientDataSet::loadFromQuery(FbConnection &connection, const QString &sql, const std::vector<DbValue> &params)
{
    loadFrom(connection.select(sql, params));
}

// ---- records and the view ------------------------------------------------------

ClientDataSet::Record *ClientDataSet::addRecord(std::vector<DbValue> values, RowStatus status)
{
    auto r = std::make_unique<Record>();
    r->values = std::move(values);
    r->status = status;
    m_nextNatural += kNaturalStep;
    r->natural = m_nextNatural;
    r->slot = m_records.size();
    m_records.push_back(std::move(r));
    return m_records.back().get();
}

// The last record takes over the freed slot, so nothing has to be shifted. This upsets the storage
// order, which is harmless because the row order comes from the natural keys. The row must already
// be out of m_view, or a dangling pointer would stay there.
void ClientDataSet::destroyRecord(Record *r)
{
    const std::size_t slot = r->slot;
    if (slot + 1 != m_records.size()) {
        std::swap(m_records[slot], m_records.back());
        m_records[slot]->slot = slot;
    }
    m_records.pop_back();
}

bool ClientDataSet::visible(const Record &r) const
{
    return r.status != RowStatus::Deleted && (!m_filtered || m_filter.matches(r.values));
}

// Compares the index fields from left to right, then the natural keys. As those are unique, two
// different rows never compare equal: the plain std::sort gives a fixed order, and a binary search
// for a row ends on that very row.
bool ClientDataSet::less(const Record *a, const Record *b) const
{
    for (const int f : m_indexFields) {
        const auto i = static_cast<std::size_t>(f);
        const int c = compareFieldValues(a->values[i], b->values[i], m_fields[i].type);
        if (c != 0)
            return c < 0;
    }
    return a->natural < b->natural;
}

// Leaves m_cur alone, so callers have to set the cursor again afterwards.
void ClientDataSet::rebuildView()
{
    m_view.clear();
    for (const auto &r : m_records)
        if (visible(*r))
            m_view.push_back(r.get());
    std::sort(m_view.begin(), m_view.end(), [this](const Record *a, const Record *b) { return less(a, b); });
}

// Needs a view that is already sorted and a row with its final values and natural key, since both
// decide the place.
void ClientDataSet::placeInView(Record *r)
{
    const auto at = std::lower_bound(m_view.begin(), m_view.end(), r,
                                     [this](const Record *a, const Record *b) { return less(a, b); });
    m_view.insert(at, r);
}

// Searches by the row's present values, so it has to run before they change; with new values the
// search could end elsewhere and leave the row in the view.
void ClientDataSet::dropFromView(const Record *r)
{
    const auto at = std::lower_bound(m_view.begin(), m_view.end(), r,
                                     [this](const Record *a, const Record *b) { return less(a, b); });
    if (at != m_view.end() && *at == r)
        m_view.erase(at);
}

// An order key just before r's, renumbering every row when no gap is left.
quint64 ClientDataSet::naturalBefore(const Record *r)
{
    quint64 prev = 0;
    // Looks at all records, not just the view, because a filtered-out or deleted row may hold the
    // key in between.
    for (const auto &x : m_records)
        if (x->natural < r->natural)
            prev = std::max(prev, x->natural);
    // With neighbours at 1048576 and 2097152 the new key is 1572864. Before the first row at
    // 1048576, prev is 0 and the key is 524288. Inserting again and again before the newest row
    // halves the gap each time, and once the first key is 1 no number is left.
    if (r->natural - prev >= 2)
        return prev + (r->natural - prev) / 2;
    std::vector<Record *> all;
    for (const auto &x : m_records)
        all.push_back(x.get());
    std::sort(all.begin(), all.end(), [](const Record *a, const Record *b) { return a->natural < b->natural; });
    quint64 key = 0;
    // Keys are handed out again in the existing order, so no two rows change places and the view
    // stays sorted.
    for (Record *x : all)
        x->natural = key += kNaturalStep;
    // The next row added at the end must get a key above all the renumbered ones.
    m_nextNatural = key;
    // After renumbering, the gap below r is exactly one step, so its middle is free.
    return r->natural - kNaturalStep / 2;
}

const ClientDataSet::Record *ClientDataSet::current() const
{
    if (m_cur < 0 || m_cur >= static_cast<int>(m_view.size()))
        return nullptr;
    return m_view[static_cast<std::size_t>(m_cur)];
}

// Clamps the position into the view, or uses -1 when it is empty. Both flags are cleared on a view
// with rows, so a caller that wants bof or eof set must do it after this call.
void ClientDataSet::setCursor(int pos)
{
    const int n = static_cast<int>(m_view.size());
    m_cur = n == 0 ? -1 : std::clamp(pos, 0, n - 1);
    m_bof = m_eof = n == 0;
}

// ---- navigation ------------------------------------------------------------------

void ClientDataSet::checkBrowseMode()
{
    checkActive();
    if (m_state == State::Edit || m_state == State::Insert)
        post();
}

void ClientDataSet::first()
{
    checkBrowseMode();
    setCursor(0);
    m_bof = true;
}

void ClientDataSet::last()
{
    checkBrowseMode();
    setCursor(static_cast<int>(m_view.size()) - 1);
    m_eof = true;
}

// On the last row the cursor stays and only eof is set. A loop that runs until eof therefore sees
// the last row once, and value() still reads that row afterwards.
void ClientDataSet::next()
{
    checkBrowseMode();
    if (m_cur + 1 < static_cast<int>(m_view.size())) {
        ++m_cur;
        m_bof = false;
    } else {
        m_eof = true;
    }
}

void ClientDataSet::prior()
{
    checkBrowseMode();
    if (m_cur > 0) {
        --m_cur;
        m_eof = false;
    } else {
        m_bof = true;
    }
}

int ClientDataSet::recNo() const
{
    if (m_state == State::Insert)
        return 0;
    return m_cur + 1;
}

// The pending row is posted even when the number is out of range and the cursor does not move.
void ClientDataSet::setRecNo(int recNo)
{
    checkBrowseMode();
    if (recNo >= 1 && recNo <= static_cast<int>(m_view.size()))
        setCursor(recNo - 1);
}

int ClientDataSet::recordCount() const
{
    return static_cast<int>(m_view.size());
}

// ---- editing -----------------------------------------------------------------------

void ClientDataSet::append()
{
    checkBrowseMode();
    m_buffer.assign(m_fields.size(), DbValue());
    m_editing = nullptr;
    m_insertBefore = false;
    m_state = State::Insert;
}

void ClientDataSet::insert()
{
    append();
    // Must come after append(), which clears the flag.
    m_insertBefore = true;
}

// A second call while editing does nothing, so values already in the buffer are not overwritten by
// the stored ones.
void ClientDataSet::edit()
{
    checkActive();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    const Record *r = current();
    if (!r) {
        append();
        return;
    }
    m_editing = const_cast<Record *>(r);
    m_buffer = r->values;
    m_state = State::Edit;
}

// Outside Edit and Insert this does nothing. Otherwise the row becomes current at its sorted
// place, or, if the filter hides it, the cursor keeps its position number.
void ClientDataSet::post()
{
    checkActive();
    if (m_state == State::Insert) {
        // a row inserted without an order goes before the current one
        const Record *before = m_indexFields.empty() && m_insertBefore ? current() : nullptr;
        Record *r = addRecord(std::move(m_buffer), m_logChanges ? RowStatus::Inserted : RowStatus::Unmodified);
        // The key has to be settled before placeInView(), which sorts by it.
        if (before)
            r->natural = naturalBefore(before);
        if (m_logChanges)
            r->changeOrder = ++m_nextChange;
        m_buffer.clear();
        m_state = State::Browse;
        m_insertBefore = false;
        if (visible(*r)) {
            placeInView(r);
            setCursor(static_cast<int>(std::find(m_view.begin(), m_view.end(), r) - m_view.begin()));
        } else {
            setCursor(m_cur);
        }
        return;
    }
    if (m_state != State::Edit)
        return;
    Record *r = m_editing;
    m_editing = nullptr;
    m_state = State::Browse;
    // An edit that changed nothing leaves no trace in the change log.
    if (m_buffer == r->values) {
        m_buffer.clear();
        return;
    }
    const int oldPos = m_cur;
    // The row is still found by its old values here, so this must precede the assignment of the
    // buffer.
    dropFromView(r);
    // Only the first change is recorded. A Modified row keeps its earliest original values, and an
    // Inserted row stays Inserted.
    if (m_logChanges && r->status == RowStatus::Unmodified) {
        r->original = r->values;
        r->status = RowStatus::Modified;
        r->changeOrder = ++m_nextChange;
    }
    r->values = std::move(m_buffer);
    m_buffer.clear();
    if (visible(*r)) {
        placeInView(r);
        setCursor(static_cast<int>(std::find(m_view.begin(), m_view.end(), r) - m_view.begin()));
    } else {
        // The hidden row has left the view, so the same position now shows the row that followed
        // it, or the new last row if there was none.
        setCursor(oldPos);
    }
}

void ClientDataSet::cancel()
{
    if (m_state == State::Edit || m_state == State::Insert) {
        m_state = State::Browse;
        m_buffer.clear();
        m_editing = nullptr;
        m_insertBefore = false;
    }
}

// Deletes the row under the cursor; an edit pending on it is dropped first.
void ClientDataSet::remove()
{
    checkActive();
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    cancel();
    Record *r = const_cast<Record *>(current());
    if (!r)
        throw DataSetError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    const int pos = m_cur;
    m_view.erase(m_view.begin() + pos);
    // A row inserted while logging has no earlier state to remember, so it is destroyed outright,
    // as is any row when logging is off. Others stay in m_records as Deleted.
    if (m_logChanges && r->status != RowStatus::Inserted) {
        if (r->status == RowStatus::Modified) {
            // A deleted row is remembered with the values it had before its edits; it keeps the
            // change number of the first edit.
            r->values = std::move(r->original);
            r->original.clear();
        } else {
            r->changeOrder = ++m_nextChange;
        }
        r->status = RowStatus::Deleted;
    } else {
        destroyRecord(r);
    }
    // The next row moves into the freed position. Deleting position 2 of three rows clamps the
    // cursor to 1, the new last row.
    setCursor(pos);
}

// Surplus values are ignored and missing ones leave their fields NULL. If a value is refused, the
// half-built row is dropped and the exception goes on to the caller.
void ClientDataSet::appendRecord(const std::vector<DbValue> &values)
{
    append();
    try {
        for (std::size_t i = 0; i < values.size() && i < m_fields.size(); ++i)
            setValue(static_cast<int>(i), values[i]);
    } catch (...) {
        cancel();
        throw;
    }
    post();
}

// ---- values --------------------------------------------------------------------------

DbValue ClientDataSet::value(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw DataSetError(QStringLiteral("Field index %1 out of range").arg(index));
    const auto i = static_cast<std::size_t>(index);
    if (m_state == State::Edit || m_state == State::Insert)
        return m_buffer[i];
    const Record *r = current();
    return r ? r->values[i] : DbValue();
}

DbValue ClientDataSet::value(const QString &name) const
{
    return value(requireField(name));
}

void ClientDataSet::setValue(int index, const DbValue &v)
{
    if (index < 0 || index >= fieldCount())
        throw DataSetError(QStringLiteral("Field index %1 out of range").arg(index));
    if (m_state != State::Edit && m_state != State::Insert)
        throw DataSetError(QStringLiteral("Dataset not in edit or insert mode"));
    const auto i = static_cast<std::size_t>(index);
    // The conversion runs before the assignment, so a refused value leaves the buffer entry as it
    // was.
    m_buffer[i] = m_fields[i].coerce(v);
}

void ClientDataSet::setValue(const QString &name, const DbValue &v)
{
    setValue(requireField(name), v);
}

QString ClientDataSet::asString(const QString &name) const
{
    const int i = requireField(name);
    return m_fields[static_cast<std::size_t>(i)].displayText(value(i));
}

// Text is read by the rules of a temporary LargeInt field, and errors from that conversion reach
// the caller unchanged. The accessors below treat text the same way with their own types.
std::int64_t ClientDataSet::asInteger(const QString &name) const
{
    const int i = requireField(name);
    const DbValue v = value(i);
    if (v.type() == DbValue::Type::Text) {
        const DbValue n = FieldDef{name, FieldType::LargeInt}.coerce(v);
        return n.toInt();
    }
    try {
        return v.toInt();
    } catch (const std::exception &) {
        throw DataSetError(QStringLiteral("Field '%1' cannot be read as an integer").arg(name));
    }
}

double ClientDataSet::asFloat(const QString &name) const
{
    const DbValue v = value(name);
    if (v.type() == DbValue::Type::Text)
        return FieldDef{name, FieldType::Float}.coerce(v).toDouble();
    try {
        return v.toDouble();
    } catch (const std::exception &) {
        throw DataSetError(QStringLiteral("Field '%1' cannot be read as a number").arg(name));
    }
}

Decimal ClientDataSet::asDecimal(const QString &name) const
{
    const DbValue v = value(name);
    // Text is read as a number with 4 decimals, whatever the definition of the field.
    if (v.type() == DbValue::Type::Text)
        return FieldDef{name, FieldType::Bcd, 0, 4}.coerce(v).toDecimal();
    try {
        return v.toDecimal();
    } catch (const std::exception &) {
        throw DataSetError(QStringLiteral("Field '%1' cannot be read as a number").arg(name));
    }
}

QDate ClientDataSet::asDate(const QString &name) const
{
    const DbValue v = value(name);
    if (v.type() == DbValue::Type::Text)
        return FieldDef{name, FieldType::Date}.coerce(v).toDate();
    try {
        return v.toDate();
    } catch (const std::exception &) {
        throw DataSetError(QStringLiteral("Field '%1' cannot be read as a date").arg(name));
    }
}

QDateTime ClientDataSet::asDateTime(const QString &name) const
{
    const DbValue v = value(name);
    if (v.type() == DbValue::Type::Text)
        return FieldDef{name, FieldType::DateTime}.coerce(v).toDateTime();
    try {
        return v.toDateTime();
    } catch (const std::exception &) {
        throw DataSetError(QStringLiteral("Field '%1' cannot be read as a date and time").arg(name));
    }
}

bool ClientDataSet::asBoolean(const QString &name) const
{
    const DbValue v = value(name);
    return v.type() == DbValue::Type::Boolean || v.isNull() ? v.toBool()
                                                            : FieldDef{name, FieldType::Boolean}.coerce(v).toBool();
}

ClientDataSet::RowStatus ClientDataSet::rowStatus() const
{
    if (m_state == State::Insert)
        return RowStatus::Inserted;
    const Record *r = current();
    return r ? r->status : RowStatus::Unmodified;
}

// ---- order, filter, search --------------------------------------------------------

void ClientDataSet::setIndexFieldNames(const QString &names)
{
    std::vector<int> index;
    if (isActive()) {
        for (const QString &n : names.split(u';', Qt::SkipEmptyParts))
            index.push_back(requireField(n.trimmed()));
        checkBrowseMode();
    }
    const Record *keep = current();
    m_indexNames = names;
    m_indexFields = std::move(index);
    if (isActive()) {
        rebuildView();
        const auto at = std::find(m_view.begin(), m_view.end(), keep);
        setCursor(at == m_view.end() ? 0 : static_cast<int>(at - m_view.begin()));
    }
}

// The text is stored even while filtering is off; the view is then left alone and the cursor does
// not move.
void ClientDataSet::setFilter(const QString &text)
{
    DataSetFilter compiled;
    if (isActive())
        compiled = DataSetFilter::compile(text, m_fields); // throws before anything changes
    if (isActive())
        checkBrowseMode();
    m_filterText = text;
    m_filter = std::move(compiled);
    if (isActive() && m_filtered) {
        rebuildView();
        setCursor(0);
        m_bof = true;
    }
}

void ClientDataSet::setFiltered(bool on)
{
    if (isActive())
        checkBrowseMode();
    m_filtered = on;
    if (isActive()) {
        rebuildView();
        setCursor(0);
        m_bof = true;
    }
}

// Walks the view from the top, whatever the cursor position, so it needs no index. A pending row
// is posted even if nothing is found.
bool ClientDataSet::locate(const QString &fieldNames, const std::vector<DbValue> &values, int options)
{
    checkBrowseMode();
    std::vector<int> idx;
    for (const QString &n : fieldNames.split(u';', Qt::SkipEmptyParts))
        idx.push_back(requireField(n.trimmed()));
    if (idx.size() != values.size())
        throw DataSetError(QStringLiteral("Locate: %1 fields but %2 values").arg(idx.size()).arg(values.size()));
    std::vector<DbValue> keys;
    for (std::size_t k = 0; k < idx.size(); ++k) {
        const FieldDef &f = m_fields[static_cast<std::size_t>(idx[k])];
        // Keys for text fields are kept as text, with other types in their display form, and skip
        // coerce(). The other keys are converted to the type of their field to make them
        // comparable.
        keys.push_back(f.isText() ? (values[k].isNull() ? DbValue() : DbValue(values[k].type() == DbValue::Type::Text ? values[k].toString() : f.displayText(values[k])))
                                  : f.coerce(values[k]));
    }
    // The options are bits: 3 asks for both.
    const bool caseless = options & CaseInsensitive;
    const bool partial = options & PartialKey;
    for (std::size_t pos = 0; pos < m_view.size(); ++pos) {
        const Record *r = m_view[pos];
        bool hit = true;
        for (std::size_t k = 0; k < idx.size() && hit; ++k) {
            const auto i = static_cast<std::size_t>(idx[k]);
            const DbValue &v = r->values[i];
            // A NULL key matches only NULL, also with PartialKey; an empty text key with
            // PartialKey matches every non-NULL text.
            if (keys[k].isNull() || v.isNull()) {
                hit = keys[k].isNull() && v.isNull();
            } else if (m_fields[i].isText()) {
                const QString s = v.toString();
                const QString key = keys[k].toString();
                const Qt::CaseSensitivity cs = caseless ? Qt::CaseInsensitive : Qt::CaseSensitive;
                // PartialKey applies to text fields alone; the others must be equal.
                hit = partial ? s.startsWith(key, cs) : s.compare(key, cs) == 0;
            } else {
                hit = compareFieldValues(v, keys[k], m_fields[i].type) == 0;
            }
        }
        if (hit) {
            setCursor(static_cast<int>(pos));
            return true;
        }
    }
    return false;
}

// A binary search that relies on the view being sorted by the index fields. Fewer values than
// index fields are allowed: with index "A;B" and one value, the first row with that A is found.
// The cursor moves only on a match.
bool ClientDataSet::findKey(const std::vector<DbValue> &values)
{
    checkBrowseMode();
    if (m_indexFields.empty())
        throw DataSetError(QStringLiteral("FindKey needs an index (IndexFieldNames)"));
    if (values.empty() || values.size() > m_indexFields.size())
        throw DataSetError(QStringLiteral("FindKey: %1 values for %2 index fields").arg(values.size()).arg(m_indexFields.size()));
    std::vector<DbValue> keys;
    for (std::size_t k = 0; k < values.size(); ++k)
        keys.push_back(m_fields[static_cast<std::size_t>(m_indexFields[k])].coerce(values[k]));
    auto keyCompare = [&](const Record *r) {
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const auto i = static_cast<std::size_t>(m_indexFields[k]);
            const int c = compareFieldValues(r->values[i], keys[k], m_fields[i].type);
            if (c != 0)
                return c;
        }
        return 0;
    };
    // Finds the first row not below the keys. It may lie above them, hence the second comparison.
    const auto at = std::partition_point(m_view.begin(), m_view.end(), [&](const Record *r) { return keyCompare(r) < 0; });
    if (at == m_view.end() || keyCompare(*at) != 0)
        return false;
    setCursor(static_cast<int>(at - m_view.begin()));
    return true;
}

// ---- aggregates --------------------------------------------------------------------

DbValue ClientDataSet::sum(const QString &name) const
{
    const auto i = static_cast<std::size_t>(requireField(name));
    const FieldDef &f = m_fields[i];
    if (!f.isNumeric())
        throw DataSetError(QStringLiteral("Field '%1' is not numeric: it cannot be summed").arg(name));
    bool any = false;
    std::int64_t integer = 0;
    // The exact total starts with the decimals of the field, 4 for Currency; for Float it is not
    // used.
    Decimal exact(0, f.type == FieldType::Float ? 0 : (f.type == FieldType::Currency ? 4 : std::clamp(f.decimals, 0, Decimal::maxScale)));
    double real = 0.0;
    try {
        for (const Record *r : m_view) {
            const DbValue &v = r->values[i];
            if (v.isNull())
                continue;
            any = true;
            switch (f.type) {
            case FieldType::Float: real += v.toDouble(); break;
            case FieldType::Currency:
            case FieldType::Bcd: exact += v.toDecimal(); break;
            default:
                // Signed overflow is undefined in C++, so the addition is checked and a total
                // beyond 64 bits ends in the DataSetError below.
                if (__builtin_add_overflow(integer, v.toInt(), &integer))
                    throw std::overflow_error("sum");
            }
        }
    } catch (const std::overflow_error &) {
        throw DataSetError(QStringLiteral("The sum of field '%1' is out of range").arg(name));
    }
    if (!any)
        return {};
    switch (f.type) {
    case FieldType::Float: return real;
    case FieldType::Currency:
    case FieldType::Bcd: return exact;
    default: return integer;
    }
}

int ClientDataSet::count(const QString &name) const
{
    const auto i = static_cast<std::size_t>(requireField(name));
    return static_cast<int>(std::count_if(m_view.begin(), m_view.end(), [&](const Record *r) { return !r->values[i].isNull(); }));
}

DbValue ClientDataSet::min(const QString &name) const
{
    return extreme(name, -1);
}

DbValue ClientDataSet::max(const QString &name) const
{
    return extreme(name, 1);
}

// The smallest (direction -1) or largest (1) non-NULL value of the field.
DbValue ClientDataSet::extreme(const QString &name, int direction) const
{
    const auto i = static_cast<std::size_t>(requireField(name));
    DbValue best;
    for (const Record *r : m_view) {
        const DbValue &v = r->values[i];
        // Multiplying by the direction lets one test serve both: for the minimum, 3 against a best
        // of 5 compares negative, times -1 is positive, and 3 takes over. Equal values do not
        // replace the best.
        if (!v.isNull() && (best.isNull() || compareFieldValues(v, best, m_fields[i].type) * direction > 0))
            best = v;
    }
    return best;
}

// ---- change log and packets --------------------------------------------------------

void ClientDataSet::mergeChangeLog()
{
    if (isActive())
        checkBrowseMode();
    // Runs backwards because destroyRecord() moves the last record into the freed slot; that
    // record has then already been handled. The view needs no rebuild, as Deleted rows are not in
    // it.
    for (std::size_t k = m_records.size(); k-- > 0;) {
        Record *r = m_records[k].get();
        if (r->status == RowStatus::Deleted) {
            destroyRecord(r);
            continue;
        }
        r->status = RowStatus::Unmodified;
        r->original.clear();
        r->changeOrder = 0;
    }
    m_nextChange = 0;
}

int ClientDataSet::changeCount() const
{
    return static_cast<int>(std::count_if(m_records.begin(), m_records.end(),
                                          [](const auto &r) { return r->status != RowStatus::Unmodified; }));
}

std::vector<ClientDataSet::StoredRow> ClientDataSet::storedRows() const
{
    std::vector<const Record *> all;
    for (const auto &r : m_records)
        all.push_back(r.get());
    std::sort(all.begin(), all.end(), [this](const Record *a, const Record *b) { return less(a, b); });
    std::vector<StoredRow> out;
    out.reserve(all.size());
    for (const Record *r : all) {
        // A row being edited is given with its buffered values, though its place and status still
        // come from the posted ones. A row still being inserted is not in m_records and so is left
        // out.
        const bool pending = m_state == State::Edit && r == m_editing;
        out.push_back(StoredRow{pending ? m_buffer : r->values, r->status, r->original, r->changeOrder});
    }
    return out;
}

void ClientDataSet::saveToFile(const QString &path)
{
    // Posts first, so a row still being inserted reaches the file too.
    checkBrowseMode();
    DataPacket::saveToFile(*this, path);
}

void ClientDataSet::loadFromFile(const QString &path)
{
    DataPacket::loadFromFile(*this, path);
}

// ---- CopiaDataSet ------------------------------------------------------------------

namespace {

// Only text targets are converted here, using the source field's display form. Other values go
// over as they are, and setValue() converts them to the target's type.
DbValue copiedValue(const DbValue &v, const FieldDef &from, const FieldDef &to)
{
    if (v.isNull())
        return {};
    if (to.isText())
        return v.type() == DbValue::Type::Text ? v : DbValue(from.displayText(v));
    return v;
}

} // namespace

// Matches the fields once, then appends row by row. Only the visible rows of Origem are copied, in
// its index order. On a failure the rows already posted to Destino stay, and Origem stands on the
// row that failed.
void CopiaDataSet(ClientDataSet &origem, ClientDataSet &destino)
{
    // Copying into itself would append to the rows being walked and move the shared cursor.
    if (&origem == &destino)
        throw DataSetError(QStringLiteral("CopiaDataSet: a dataset cannot be copied into itself"));
    if (!origem.isActive())
        origem.open();
    if (!destino.isActive())
        destino.open();
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < origem.fieldCount(); ++i) {
        const int j = destino.fieldIndex(origem.fields()[static_cast<std::size_t>(i)].name);
        if (j >= 0)
            pairs.emplace_back(i, j);
    }
    origem.first();
    while (!origem.eof()) {
        destino.append();
        try {
            for (const auto &[i, j] : pairs)
                destino.setValue(j, copiedValue(origem.value(i), origem.fields()[static_cast<std::size_t>(i)],
                                                destino.fields()[static_cast<std::size_t>(j)]));
            destino.post();
        } catch (...) {
            destino.cancel();
            throw;
        }
        origem.next();
    }
}

// The temporary dataset has no index and no filter, so every row of the result is copied in the
// order of the query.
void CopiaDataSet(const FbResult &origem, ClientDataSet &destino)
{
    ClientDataSet source;
    source.loadFrom(origem);
    CopiaDataSet(source, destino);
}
