/*
 * Loads Firebird's client library at run time, looks up its entry points and turns its status
 * vectors into FbError. get() keeps one FbClient per resolved file name in the map behind
 * clients(), and g_mutex guards that map in get() and shutdown(). Engine calls report through an
 * IStatus, which check() inspects and raise() converts. Nothing here takes a client out of the
 * map, so references from get() stay valid while the map exists.
 */
#include "framework/firebird/FbClient.h"

#include "framework/firebird/FbError.h"
#include "framework/firebird/Win1252.h"

#include <Interface.h>
#include <dlfcn.h>

#include <QMutex>
#include <QMutexLocker>
#include <map>
#include <memory>

namespace {

QMutex g_mutex;
std::map<QString, std::unique_ptr<FbClient>> &clients()
{
    static std::map<QString, std::unique_ptr<FbClient>> instance;
    return instance;
}

// Firebird's messages carry object names in the attachment's character set
// or in UTF-8; take UTF-8 when the bytes are valid UTF-8.
QString decodeMessage(const char *text)
{
    const QByteArray bytes(text);
    const QString utf8 = QString::fromUtf8(bytes);
    // fromUtf8() puts the replacement character where bytes are not valid UTF-8, as for a
    // Windows-1252 é followed by a plain letter.
    if (!utf8.contains(QChar::ReplacementCharacter))
        return utf8;
    return Win1252::decode(bytes);
}

} // namespace

QString FbClient::libraryFileName(const QString &configuredName)
{
    const QString name = configuredName.trimmed();
    if (name.isEmpty() || name.compare(u"fbclient.dll", Qt::CaseInsensitive) == 0)
        return QStringLiteral("libfbclient.so.2");
    return name;
}

FbClient &FbClient::get(const QString &configuredName)
{
    const QString fileName = libraryFileName(configuredName);
    QMutexLocker lock(&g_mutex);
    auto &map = clients();
    auto it = map.find(fileName);
    // The lock is held while the library loads, so two threads asking for the same name load it
    // once. A constructor that throws leaves the map unchanged, and the next call tries again.
    if (it == map.end())
        it = map.emplace(fileName, std::unique_ptr<FbClient>(new FbClient(fileName))).first;
    return *it->second;
}

FbClient::FbClient(const QString &fileName)
    : m_fileName(fileName)
{
    // RTLD_NOW makes unresolved functions fail here and not at some later call; RTLD_LOCAL keeps
    // the library's symbols out of the lookups of libraries loaded afterwards.
    m_handle = dlopen(fileName.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char *why = dlerror();
        throw FbError(QStringLiteral("Não foi possível carregar a biblioteca cliente do Firebird \"%1\": %2")
                          .arg(fileName, QString::fromLocal8Bit(why ? why : "")));
    }
    using MasterFn = Firebird::IMaster *(*)();
    auto getMaster = reinterpret_cast<MasterFn>(dlsym(m_handle, "fb_get_master_interface"));
    m_sqlcode = reinterpret_cast<decltype(m_sqlcode)>(dlsym(m_handle, "isc_sqlcode"));
    m_interpret = reinterpret_cast<decltype(m_interpret)>(dlsym(m_handle, "fb_interpret"));
    m_sqlstate = reinterpret_cast<decltype(m_sqlstate)>(dlsym(m_handle, "fb_sqlstate"));
    if (!getMaster || !m_sqlcode || !m_interpret || !m_sqlstate) {
        // No destructor runs for an object whose constructor throws, so the handle is closed by
        // hand.
        dlclose(m_handle);
        throw FbError(QStringLiteral("A biblioteca \"%1\" não é um cliente do Firebird 3 ou posterior.")
                          .arg(fileName));
    }
    m_master = getMaster();
    m_util = m_master->getUtilInterface();
    m_provider = m_master->getDispatcher();
}

void FbClient::shutdown()
{
    QMutexLocker lock(&g_mutex);
    for (auto &[name, client] : clients()) {
        Firebird::IStatus *status = client->m_master->getStatus();
        Firebird::CheckStatusWrapper st(status);
        // waits for the engine's own threads; fb_shutrsn_app_stopped
        client->m_provider->shutdown(&st, 0, -3);
        status->dispose();
    }
}

void FbClient::check(Firebird::IStatus *status) const
{
    // A status holding only warnings passes.
    if (status->getState() & Firebird::IStatus::STATE_ERRORS)
        raise(status);
}

void FbClient::raise(Firebird::IStatus *status) const
{
    const intptr_t *vector = status->getErrors();
    std::vector<long> codes;
    // The vector is a run of kind and value pairs up to isc_arg_end, but isc_arg_cstring has two
    // values. Taking it for a pair would read its pointer as the next kind.
    for (const intptr_t *p = vector; *p != isc_arg_end;) {
        const intptr_t kind = *p++;
        if (kind == isc_arg_cstring) { // length, pointer
            p += 2;
            continue;
        }
        if (kind == isc_arg_gds)
            codes.push_back(static_cast<long>(*p));
        ++p;
    }
    const int sqlCode = static_cast<int>(m_sqlcode(vector));
    char state[8] = {};
    m_sqlstate(state, vector);
    QStringList lines;
    char buffer[1024];
    const intptr_t *cursor = vector;
    // Each call moves cursor past one message and returns 0 when none is left.
    while (m_interpret(buffer, sizeof buffer, &cursor) > 0)
        lines << decodeMessage(buffer);
    throw FbError(lines.join(u'\n'), std::move(codes), sqlCode, QString::fromLatin1(state), lines);
}
