/*
 * Opens, creates and closes one Firebird attachment and runs single statements in transactions of
 * their own. open() and create() get the client library by name and share attach(), which builds
 * the parameter block and connects. close() and the destructor both roll back what is in
 * m_transactions before detaching, since a rollback needs the attachment, but only close() reports
 * it. The execute() and select() overloads go through executeAlone() and selectAlone(), which work
 * with positional and named parameters alike.
 */
#include "framework/firebird/FbConnection.h"

#include "framework/firebird/FbClient.h"
#include "framework/firebird/FbError.h"
#include "framework/firebird/FbStatement.h"
#include "framework/firebird/FbTransaction.h"
#include <QScopeGuard>

using namespace Firebird;

FbConnection::FbConnection(FbConnectParams params)
    : m_params(std::move(params))
{
}

FbConnection::~FbConnection()
{
    rollBackActive();
    detach();
}

void FbConnection::setParams(FbConnectParams params)
{
    // An attachment already open keeps its old parameters, and open() does nothing while it lasts;
    // the new ones count from the next attach.
    m_params = std::move(params);
}

FbClient &FbConnection::client() const
{
    if (!m_client)
        throw FbError(QStringLiteral("A conexão com o banco de dados não está aberta."));
    return *m_client;
}

IAttachment *FbConnection::attachment() const
{
    // detach() clears m_attachment but not m_client, so after a close this throws while client()
    // still answers.
    if (!m_attachment)
        throw FbError(QStringLiteral("A conexão com o banco de dados não está aberta."));
    return m_attachment;
}

namespace {

enum class AttachMode { Open, Create };

IAttachment *attach(FbClient &fb, const FbConnectParams &params, AttachMode mode)
{
    FbStatus status(fb);
    IXpbBuilder *dpb = fb.util()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
    status.check();
    // The buffer handed to the attach call belongs to the builder, so the builder must last until
    // that call is over. The guard disposes of it on return and on a throw alike.
    const auto disposeDpb = qScopeGuard([dpb] { dpb->dispose(); });
    dpb->insertInt(&status, isc_dpb_sql_dialect, 3);
    dpb->insertString(&status, isc_dpb_lc_ctype, "WIN1252");
    // An empty user, password or role is left out of the block, not sent as an empty string.
    if (!params.user.isEmpty())
        dpb->insertString(&status, isc_dpb_user_name, params.user.toUtf8().constData());
    if (!params.password.isEmpty())
        dpb->insertString(&status, isc_dpb_password, params.password.toUtf8().constData());
    if (!params.role.isEmpty())
        dpb->insertString(&status, isc_dpb_sql_role_name, params.role.toUtf8().constData());
    if (mode == AttachMode::Create) {
        dpb->insertInt(&status, isc_dpb_page_size, 8192);
        dpb->insertString(&status, isc_dpb_set_db_charset, "WIN1252");
    }
    status.check();
    // The path goes over as the file system names it (UTF-8 on Linux).
    const QByteArray path = params.database.toUtf8();
    const unsigned length = dpb->getBufferLength(&status);
    const unsigned char *buffer = dpb->getBuffer(&status);
    IAttachment *att = mode == AttachMode::Create
                           ? fb.provider()->createDatabase(&status, path.constData(), length, buffer)
                           : fb.provider()->attachDatabase(&status, path.constData(), length, buffer);
    status.check();
    return att;
}

} // namespace

void FbConnection::open()
{
    if (m_attachment)
        return;
    FbClient &fb = FbClient::get(m_params.library);
    m_attachment = attach(fb, m_params, AttachMode::Open);
    m_client = &fb;
}

void FbConnection::create()
{
    // With transactions active, close() throws once it has closed, and no database is created.
    close();
    FbClient &fb = FbClient::get(m_params.library);
    m_attachment = attach(fb, m_params, AttachMode::Create);
    m_client = &fb;
}

bool FbConnection::rollBackActive() noexcept
{
    if (m_transactions.empty())
        return true;
    // Taken out of the member first, so that a change to m_transactions during abandon() cannot
    // upset the loop.
    const std::set<FbTransaction *> active = std::move(m_transactions);
    m_transactions.clear();
    for (FbTransaction *t : active)
        t->abandon();
    return false;
}

void FbConnection::detach() noexcept
{
    if (!m_attachment)
        return;
    FbStatus status(*m_client);
    m_attachment->detach(&status);
    // A detach that succeeds has already given up the reference, so release() is for the failed
    // case only.
    if (status.failed())
        m_attachment->release(); // a lost attachment: let go of our reference
    m_attachment = nullptr;
}

void FbConnection::close()
{
    // Counted first because rollBackActive() empties the set. The throw waits until after
    // detach(), so the connection is closed by the time the caller sees the exception.
    const std::size_t pending = m_transactions.size();
    const bool nothingPending = rollBackActive();
    detach();
    if (!nothingPending)
        throw FbError(QStringLiteral("A conexão com o banco de dados foi fechada com %1 transação(ões) ativa(s): "
                                     "o trabalho não confirmado foi desfeito.")
                          .arg(pending));
}

namespace {

// One statement in a transaction of its own, committed when it succeeds.
template <typename Params>
quint64 executeAlone(FbConnection &connection, const QString &sql, const Params &params)
{
    // A throw at any step skips the commit. The statement is declared after the transaction and so
    // is destroyed before it.
    FbTransaction tr(connection);
    FbStatement st(tr, sql);
    st.bindAll(params);
    st.execute();
    const quint64 rows = st.affectedRows();
    tr.commit();
    return rows;
}

template <typename Params>
FbResult selectAlone(FbConnection &connection, const QString &sql, const Params &params)
{
    FbTransaction tr(connection);
    FbStatement st(tr, sql);
    st.bindAll(params);
    // The rows are read in full before the commit, so the caller gets them after the transaction
    // has ended. A commit that throws means no rows are returned.
    FbResult result = st.readAll();
    tr.commit();
    return result;
}

} // namespace

// The change is already committed when this returns, so statements that must succeed or fail
// together need one FbTransaction around them.
quint64 FbConnection::execute(const QString &sql, const std::vector<DbValue> &params)
{
    return executeAlone(*this, sql, params);
}

quint64 FbConnection::execute(const QString &sql, const FbParams &params)
{
    return executeAlone(*this, sql, params);
}

FbResult FbConnection::select(const QString &sql, const std::vector<DbValue> &params)
{
    return selectAlone(*this, sql, params);
}

FbResult FbConnection::select(const QString &sql, const FbParams &params)
{
    return selectAlone(*this, sql, params);
}
