#pragma once

namespace Firebird {
class ITransaction;
}
class FbConnection;

// A read-committed read-write transaction that waits on locks and sees the
// latest committed version of each row (the suite's connection settings).
// Rolled back when destroyed while still active, and when its connection is
// closed first: commit() then throws, for that work is gone.
class FbTransaction
{
public:
    explicit FbTransaction(FbConnection &connection);
    ~FbTransaction();
    FbTransaction(const FbTransaction &) = delete;
    FbTransaction &operator=(const FbTransaction &) = delete;

    void commit();
    void rollback();
    bool isActive() const { return m_transaction != nullptr; }

    FbConnection &connection() const { return m_connection; }
    Firebird::ITransaction *handle() const { return m_transaction; }

private:
    friend class FbConnection;
    // Rolled back by the connection's close(); never throws.
    void abandon() noexcept;
    void release() noexcept;

    FbConnection &m_connection;
    Firebird::ITransaction *m_transaction = nullptr;
    bool m_abandoned = false;
};
