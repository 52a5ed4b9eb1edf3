#pragma once

#include "framework/firebird/DbValue.h"
#include "framework/firebird/FbConnection.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class FbTransaction;

// What the database says about one result column.
struct FbColumn
{
    QString name;      // the alias: the name a query's reader uses
    QString field;     // the underlying column, when there is one
    QString relation;
    unsigned sqlType = 0; // SQL_VARYING, SQL_INT64 ... without the nullable bit
    int subType = 0;
    unsigned length = 0;  // bytes
    int scale = 0;        // negative for NUMERIC/DECIMAL decimals
    unsigned charSet = 0;
    bool nullable = true;
};

// A fully read result.
struct FbResult
{
    std::vector<FbColumn> columns;
    std::vector<std::vector<DbValue>> rows;

    // -1 when there is no column of that name (case-insensitive).
    int indexOf(const QString &name) const;
    // Throws FbError for an unknown column name.
    const DbValue &value(std::size_t row, const QString &name) const;
};

// A prepared statement in a transaction. Parameters are "?" in order or
// ":NAME" markers (when named markers are parsed, the same name may occur
// more than once and binds every occurrence). Texts, dates, numbers and BLOBs
// are sent as bound values, never spliced into the SQL text.
class FbStatement
{
public:
    enum class Markers { Named, AsWritten };

    FbStatement(FbTransaction &transaction, const QString &sql, Markers markers = Markers::Named);
    ~FbStatement();
    FbStatement(const FbStatement &) = delete;
    FbStatement &operator=(const FbStatement &) = delete;

    int paramCount() const;
    // Names in marker order (empty for "?" markers).
    const QStringList &paramNames() const { return m_paramNames; }
    void bind(int index, const DbValue &value);
    // Throws FbError when no marker has that name.
    void bind(const QString &name, const DbValue &value);
    void bindAll(const std::vector<DbValue> &values);
    void bindAll(const FbParams &values);

    // Runs a statement without a cursor (DML, DDL, EXECUTE PROCEDURE); an
    // EXECUTE PROCEDURE with outputs leaves them as the current row.
    void execute();
    quint64 affectedRows();

    // Opens the cursor of a SELECT; fetch() moves to the next row and is
    // false at the end (the cursor is then closed).
    void open();
    bool fetch();
    void close();

    int columnCount() const { return static_cast<int>(m_columns.size()); }
    const std::vector<FbColumn> &columns() const { return m_columns; }
    int columnIndex(const QString &name) const;
    // The current row's value (BLOBs are read whole).
    DbValue value(int column) const;
    DbValue value(const QString &name) const;
    std::vector<DbValue> row() const;

    // Runs and reads every row.
    FbResult readAll();

    // ":NAME" markers replaced by "?" outside quotes and comments; the names
    // in order. Exposed for tests.
    static QString replaceNamedMarkers(const QString &sql, QStringList &names);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    QStringList m_paramNames;
    std::vector<FbColumn> m_columns;
};
