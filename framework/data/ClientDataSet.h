#pragma once

#include "framework/data/DataField.h"
#include "framework/data/DataSetFilter.h"
#include "framework/firebird/FbConnection.h"

#include <QString>
#include <memory>
#include <vector>

struct FbResult;

// The in-memory table every statement computes with: rows of typed fields,
// a cursor, edit states, an index on a field list, a filter, a change log
// and the XML data packet (DataPacket). Fields are found by name without
// regard to case.
//
// States: Inactive (closed, no rows), Browse, Edit (the current row is being
// changed), Insert (a new row is being built). Moving, filtering, ordering
// or saving while editing posts the pending row first, as the platform's
// client dataset does. Values set while editing live in an edit buffer
// until post(); cancel() drops them.
//
// The change log: with logChanges() on (the default) every posted change is
// remembered: new rows are Inserted, changed rows Modified (their original
// values kept), deleted rows stay as Deleted rows that no cursor shows.
// mergeChangeLog() makes every row Unmodified and forgets deleted ones.
class ClientDataSet
{
public:
    enum class State { Inactive, Browse, Edit, Insert };
    enum class RowStatus { Unmodified, Inserted, Modified, Deleted };
    enum LocateOption { CaseInsensitive = 1, PartialKey = 2 };

    // One stored row as the data packet sees it.
    struct StoredRow
    {
        std::vector<DbValue> values;    // current values (a Deleted row: the values it had)
        RowStatus status = RowStatus::Unmodified;
        std::vector<DbValue> original;  // a Modified row's values before the change
        quint64 changeOrder = 0;        // order of the change among the logged ones
    };

    ClientDataSet();
    ~ClientDataSet();
    ClientDataSet(const ClientDataSet &) = delete;
    ClientDataSet &operator=(const ClientDataSet &) = delete;

    // Field definitions; changed only while the dataset is closed.
    void clearFields();
    void addField(const QString &name, FieldType type, int size = 0, int decimals = 0);
    const std::vector<FieldDef> &fields() const { return m_fields; }
    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    // -1 when there is no such field.
    int fieldIndex(const QString &name) const;
    // Throws DataSetError "Field 'X' not found".
    const FieldDef &field(const QString &name) const;

    // Opens the dataset empty with the defined fields.
    void createDataSet();
    // Opens the dataset (empty when it holds no rows); positions on the
    // first row.
    void open();
    // Closes it; its rows are dropped.
    void close();
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    // Removes every row (and the change log).
    void emptyDataSet();

    // Replaces fields and rows with a query's result: one field per column
    // (VARCHAR(n)/CHAR(n) -> String of size n, SMALLINT/INTEGER/BIGINT ->
    // SmallInt/Integer/LargeInt, NUMERIC/DECIMAL -> Bcd with the column's
    // decimals, DOUBLE/FLOAT -> Float, DATE, TIME, TIMESTAMP -> DateTime,
    // text BLOB -> Memo, other BLOB -> Blob, BOOLEAN), the rows unmodified.
    void loadFrom(const FbResult &result);
    // Runs the query on the connection and loads its rows (the provider).
    void loadFromQuery(FbConnection &connection, const QString &sql, const FbParams &params = {});
    void loadFromQuery(FbConnection &connection, const QString &sql, const std::vector<DbValue> &params);

    // Navigation over the visible rows (filtered, in index order).
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    // 1-based position of the current row; 0 when there is none.
    int recNo() const;
    void setRecNo(int recNo);
    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }

    // Editing. edit() on an empty dataset appends, as the platform does.
    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    // Deletes the current row ("Delete"); in Insert state it cancels.
    void remove();
    // Appends one row with values in field order and posts it.
    void appendRecord(const std::vector<DbValue> &values);

    // Values of the current row (of the edit buffer while editing). Reading
    // with no current row gives NULL; setting needs Edit or Insert state.
    DbValue value(int index) const;
    DbValue value(const QString &name) const;
    void setValue(int index, const DbValue &value);
    void setValue(const QString &name, const DbValue &value);
    bool isNull(const QString &name) const { return value(name).isNull(); }
    QString asString(const QString &name) const;
    std::int64_t asInteger(const QString &name) const;
    double asFloat(const QString &name) const;
    Decimal asDecimal(const QString &name) const;
    QDate asDate(const QString &name) const;
    QDateTime asDateTime(const QString &name) const;
    bool asBoolean(const QString &name) const;
    RowStatus rowStatus() const;

    // Order: "A;B" ascending, equal keys in the order the rows were added.
    // Empty: the order of addition. Rows posted later go to their place.
    void setIndexFieldNames(const QString &names);
    const QString &indexFieldNames() const { return m_indexNames; }

    // An invalid filter throws DataSetError and changes nothing.
    void setFilter(const QString &text);
    const QString &filter() const { return m_filterText; }
    void setFiltered(bool on);
    bool filtered() const { return m_filtered; }

    // The first visible row whose fields ("A;B") equal the values (NULL
    // matches NULL); the cursor moves there. False leaves it where it was.
    bool locate(const QString &fieldNames, const std::vector<DbValue> &values, int options = 0);
    // The first visible row whose leading index fields equal the values.
    // Needs an index (setIndexFieldNames).
    bool findKey(const std::vector<DbValue> &values);

    // Over the visible rows. sum: Integer fields an Integer, Currency/Bcd an
    // exact Decimal, Float a Double; NULL when no row has a value. count:
    // rows whose field is not NULL.
    DbValue sum(const QString &name) const;
    int count(const QString &name) const;
    DbValue min(const QString &name) const;
    DbValue max(const QString &name) const;

    bool logChanges() const { return m_logChanges; }
    void setLogChanges(bool on) { m_logChanges = on; }
    void mergeChangeLog();
    // Rows that are Inserted, Modified or Deleted.
    int changeCount() const;

    // The XML data packet (DataPacket): written from every row whatever the
    // filter, in index order, as DataPacket::saveToFile writes it (its
    // failures throw ErroArquivoCompartilhado); reading replaces fields and
    // rows, or throws DataSetError and leaves the dataset as it was.
    void saveToFile(const QString &path);
    void loadFromFile(const QString &path);

    // Every stored row, Deleted ones included, in index order.
    std::vector<StoredRow> storedRows() const;
    // Replaces fields and rows and opens the dataset on the first row.
    void assign(std::vector<FieldDef> fields, std::vector<StoredRow> rows);

private:
    struct Record;

    void checkActive() const;
    void checkBrowseMode();
    void checkDefinable() const;
    int requireField(const QString &name) const;
    const Record *current() const;
    bool visible(const Record &r) const;
    bool less(const Record *a, const Record *b) const;
    void rebuildView();
    void placeInView(Record *r);
    void dropFromView(const Record *r);
    Record *addRecord(std::vector<DbValue> values, RowStatus status);
    void destroyRecord(Record *r);
    quint64 naturalBefore(const Record *r);
    void clearRecords();
    void setCursor(int pos);
    DbValue extreme(const QString &name, int direction) const;

    std::vector<FieldDef> m_fields;
    std::vector<std::unique_ptr<Record>> m_records;
    std::vector<Record *> m_view;
    std::vector<int> m_indexFields;
    QString m_indexNames;
    QString m_filterText;
    DataSetFilter m_filter;
    bool m_filtered = false;
    bool m_logChanges = true;
    State m_state = State::Inactive;
    int m_cur = -1;
    bool m_bof = true;
    bool m_eof = true;
    std::vector<DbValue> m_buffer;
    Record *m_editing = nullptr;
    bool m_insertBefore = false;
    quint64 m_nextNatural = 0;
    quint64 m_nextChange = 0;
};

// Appends to Destino one row per row of Origem, from Origem's first row,
// copying every field of Origem whose name matches (without regard to case)
// a field of Destino; the other fields of Destino stay NULL, Origem's other
// fields are ignored. Values go over as their text (a text field of Destino
// receives Origem's text form, "1234,5"); NULL stays NULL. Both are opened
// when closed; Origem is left at its end.
void CopiaDataSet(ClientDataSet &origem, ClientDataSet &destino);
void CopiaDataSet(const FbResult &origem, ClientDataSet &destino);
