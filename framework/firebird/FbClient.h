#pragma once

#include <QString>

#include <Interface.h>

// The Firebird client library, loaded at run time by the name the suite's
// configuration gives (its DLL key). One instance per library name lives
// until shutdown(); the engine does not support being unloaded.
class FbClient
{
public:
    // The shared object a configured name stands for: an empty name or the
    // Windows default "fbclient.dll" (any case) is the platform's
    // libfbclient.so.2; any other name is used as written.
    static QString libraryFileName(const QString &configuredName);

    // The loaded library of that name; throws FbError when it cannot be
    // loaded or is not a Firebird 3 client.
    static FbClient &get(const QString &configuredName);

    // Ends every attachment of every loaded client and stops an embedded
    // engine cleanly. Call once, at program exit.
    static void shutdown();

    Firebird::IMaster *master() const { return m_master; }
    Firebird::IUtil *util() const { return m_util; }
    Firebird::IProvider *provider() const { return m_provider; }
    const QString &fileName() const { return m_fileName; }

    // Throws FbError built from the status when it holds an error.
    void check(Firebird::IStatus *status) const;
    // Builds the FbError of a status vector (SQLCODE, SQLSTATE, lines).
    [[noreturn]] void raise(Firebird::IStatus *status) const;

    FbClient(const FbClient &) = delete;
    FbClient &operator=(const FbClient &) = delete;

private:
    explicit FbClient(const QString &fileName);

    QString m_fileName;
    void *m_handle = nullptr;
    Firebird::IMaster *m_master = nullptr;
    Firebird::IUtil *m_util = nullptr;
    Firebird::IProvider *m_provider = nullptr;
    long (*m_sqlcode)(const intptr_t *) = nullptr;
    long (*m_interpret)(char *, unsigned, const intptr_t **) = nullptr;
    void (*m_sqlstate)(char *, const intptr_t *) = nullptr;
};

// A status object for one sequence of calls, disposed of with the scope.
// check() turns an error it holds into FbError.
class FbStatus
{
public:
    explicit FbStatus(const FbClient &client)
        : m_client(client), m_raw(client.master()->getStatus()), m_wrapper(m_raw)
    {
    }
    ~FbStatus() { m_raw->dispose(); }
    FbStatus(const FbStatus &) = delete;
    FbStatus &operator=(const FbStatus &) = delete;

    Firebird::CheckStatusWrapper *operator&() { return &m_wrapper; }
    bool failed() const { return m_raw->getState() & Firebird::IStatus::STATE_ERRORS; }
    void check() const { m_client.check(m_raw); }

private:
    const FbClient &m_client;
    Firebird::IStatus *m_raw;
    Firebird::CheckStatusWrapper m_wrapper;
};
