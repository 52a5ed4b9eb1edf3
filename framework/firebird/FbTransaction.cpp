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
}

FbTransaction::~FbTransaction()
{
    try {
        rollback();
    } catch (const FbError &) {
        // a transaction of a lost attachment: nothing left to undo
    }
}

void FbTransaction::commit()
{
    if (!m_transaction)
        return;
    FbStatus status(m_connection.client());
    m_transaction->commit(&status);
    status.check(); // on failure it stays active and the destructor rolls it back
    m_transaction = nullptr;
}

void FbTransaction::rollback()
{
    if (!m_transaction)
        return;
    FbStatus status(m_connection.client());
    m_transaction->rollback(&status);
    if (status.failed())
        m_transaction->release();
    m_transaction = nullptr;
    status.check();
}
