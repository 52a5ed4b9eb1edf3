#pragma once

#include "framework/firebird/DbValue.h"

#include <QString>
#include <map>
#include <set>
#include <vector>

namespace Firebird {
class IAttachment;
}
class FbClient;
class FbTransaction;
struct FbResult;

// Where and how to attach. The database is a local file (opened by the
// embedded engine), "host:path" or "host/port:path" (opened through that
// server). The text of every attachment is Windows-1252, dialect 3.
struct FbConnectParams
{
    QString library;  // the configuration's client-library name ("" = platform default)
    QString database;
    QString user;
    QString password;
    QString role;     // empty: no role
};

// Parameters by name, for statements written with ":NAME" markers. Names are
// compared without regard to case.
using FbParams = std::map<QString, DbValue>;

// One attachment to a Firebird database. Statements run either inside an
// FbTransaction or, through execute()/select() here, each in a transaction of
// its own that commits when the statement succeeds.
class FbConnection
{
public:
    FbConnection() = default;
    explicit FbConnection(FbConnectParams params);
    // Rolls back the transactions still active on it, then detaches; never
    // throws.
    ~FbConnection();
    FbConnection(const FbConnection &) = delete;
    FbConnection &operator=(const FbConnection &) = delete;

    void setParams(FbConnectParams params);
    const FbConnectParams &params() const { return m_params; }

    // Loads the client library (once per name) and attaches. Throws FbError.
    void open();
    // Creates the database (page size 8192, default character set
    // WIN1252) and stays attached to it. Throws FbError.
    void create();
    // Detaches. Work not yet committed is never dropped silently: the
    // transactions still active are rolled back first (a later commit() of
    // one of them throws) and close() then throws FbError saying so, with
    // the connection closed. A detach failure with nothing pending is a
    // lost attachment (the server has already let it go) and is not an
    // error.
    void close();
    // The transactions started on this connection that are still active.
    std::size_t activeTransactions() const { return m_transactions.size(); }
    bool isOpen() const { return m_attachment != nullptr; }

    FbClient &client() const;
    Firebird::IAttachment *attachment() const;

    // A statement without result rows in a transaction of its own; returns
    // the number of rows it changed.
    quint64 execute(const QString &sql, const std::vector<DbValue> &params = {});
    quint64 execute(const QString &sql, const FbParams &params);
    // All result rows of a query, read in a transaction of its own.
    FbResult select(const QString &sql, const std::vector<DbValue> &params = {});
    FbResult select(const QString &sql, const FbParams &params);

private:
    friend class FbTransaction;
    // Rolls back every active transaction; false when there was any.
    bool rollBackActive() noexcept;
    void detach() noexcept;

    FbConnectParams m_params;
    FbClient *m_client = nullptr;
    Firebird::IAttachment *m_attachment = nullptr;
    std::set<FbTransaction *> m_transactions;
};
