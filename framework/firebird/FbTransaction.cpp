#include "framework/firebird/FbTransaction.h"

#include "framework/firebird/FbClient.h"
#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbError.h"

using namespace Firebird;

FbTransaction::FbTransaction(FbConnection &connection)
    : m_connection(connection)
{
    FbStatus status(connection.client());
    // read committed, newest committed row version, wait on locks
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                 isc_tpb_rec_version, isc_tpb_wait};
    ITransaction *tra = connection.attachment()->startTransaction(&status, sizeof tpb, tpb);
    status.check();
    m_transaction = tra;
    m_connection.m_transactions.insert(this);
}

FbTransaction::~FbTransaction()
{
    abandon();
}

void FbTransaction::release() noexcept
{
    m_connection.m_transactions.erase(this);
    m_transaction = nullptr;
}

void FbTransaction::abandon() noexcept
{
    if (!m_transaction)
        return;
    m_abandoned = true;
    try {
        rollback();
    } catch (const FbError &) {
        // a transaction of a lost attachment: the server drops its work
        // with the attachment, and rollback() has let the handle go
    }
}

void FbTransaction::commit()
{
    if (m_abandoned)
        throw FbError(QStringLiteral("A transação foi desfeita quando a conexão foi fechada; nada foi gravado."));
    if (!m_transaction)
        return;
    FbStatus status(m_connection.client());
    m_transaction->commit(&status);
    status.check(); // on failure it stays active and the destructor rolls it back
    release();
}

void FbTransaction::rollback()
{
    if (!m_transaction)
        return;
    FbStatus status(m_connection.client());
    m_transaction->rollback(&status);
    if (status.failed())
        m_transaction->release();
    release();
    status.check();
}
