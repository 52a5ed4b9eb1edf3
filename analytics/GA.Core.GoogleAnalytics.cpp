/*
 * Collects usage hits and sends them over HTTP, each from a background thread. A public call such
 * as PageView builds a command through the factory and passes it to dispara; the command's thread
 * then calls back into PrepareParams and SendRequest, and requisicao builds the URL and headers.
 * The IDs, the hit counter and the time of the last hit are shared between threads under m_trava,
 * while the environment and the place values stay as the constructor set them. The program's one
 * instance is made by New or GetAnalytics and ended by libera.
 */
#include "analytics/GA.Core.GoogleAnalytics.h"

#include "analytics/GA.Core.Factory.h"
#include "analytics/GA.Invoker.h"
#include "framework/connection/BaseDados.h"
#include "framework/connection/Configuracao.h"
#include "framework/connection/Funcoes.h"
#include "framework/connection/IniFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QNetworkInterface>
#include <QRandomGenerator>
#include <QScreen>
#include <QSysInfo>
#include <QTimeZone>
#include <QUrl>
#include <chrono>
#include <stdexcept>

namespace {

const QString secao = QStringLiteral("analytics");

// Filled by ambienteSistema on first use, which also reads the screen: the QGuiApplication must
// exist by then, or resolution and depth stay empty.
AmbienteAnalytics &ambientePrograma()
{
    static AmbienteAnalytics a = ambienteSistema();
    return a;
}

// Returned by reference so that New can store the instance and libera can drop it.
std::shared_ptr<TGoogleAnalytics> &instancia()
{
    static std::shared_ptr<TGoogleAnalytics> i;
    return i;
}

// A value of [analytics]: written with its default (without the blanks
// around it, which the file cannot keep) when the key is missing, then read;
// empty when anything fails.
QString valorComPadrao(IniFile &ini, const QString &chave, const std::function<QString()> &padrao)
{
    try {
        // A default that throws, as the entity lookups may, ends in the catch below with an empty
        // value, before the file is touched.
        const QString p = padrao ? padrao().trimmed() : QString();
        // checked again under the file's lock: another program may have
        // written it meanwhile
        if (!ini.valueExists(secao, chave))
            ini.writeStringIfMissing(secao, chave, p);
        return ini.value(secao, chave, p);
    } catch (...) {
        return {};
    }
}

// Works on the UTF-8 bytes: "São Paulo" becomes "S%C3%A3o%20Paulo". Apply it once only, since a
// second pass would turn "%20" into "%2520".
QByteArray codifica(const QString &s)
{
    return QUrl::toPercentEncoding(s);
}

} // namespace

qint64 segundosUnix(const QDateTime &local)
{
    // The clock reading is kept and only its zone is replaced: 00:01:00 on 1 January 1970 gives 60
    // in every time zone.
    return QDateTime(local.date(), local.time(), QTimeZone::utc()).toSecsSinceEpoch();
}

bool maquinaOnline()
{
    QFile rotas(QStringLiteral("/proc/net/route"));
    if (rotas.open(QIODevice::ReadOnly)) {
        rotas.readLine(); // the header
        while (!rotas.atEnd()) {
            // simplified() turns the tabs into single blanks, so the split gives the interface at
            // 0 and the destination at 1; an all-zero destination is the default route.
            const QList<QByteArray> campos = rotas.readLine().simplified().split(' ');
            if (campos.size() > 1 && campos.at(0) != "lo" && campos.at(1) == "00000000")
                return true;
        }
    }
    // Reached when the route table cannot be opened and also when it has no default route, so a
    // running interface alone is enough to count as online.
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &i : interfaces) {
        const auto f = i.flags();
        if (f.testFlag(QNetworkInterface::IsUp) && f.testFlag(QNetworkInterface::IsRunning)
            && !f.testFlag(QNetworkInterface::IsLoopBack))
            return true;
    }
    return false;
}

AmbienteAnalytics ambienteSistema()
{
    AmbienteAnalytics a;
    a.relogio = [] { return QDateTime::currentDateTime(); };
    a.aleatorio = [](int n) { return static_cast<int>(QRandomGenerator::global()->bounded(n)); };
    a.online = maquinaOnline;
    a.http = enviaHit;
    a.sistema = QSysInfo::prettyProductName();
    a.build = QSysInfo::kernelVersion();
    // Without a GUI application there is no screen to ask, and both texts stay empty.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (const QScreen *tela = QGuiApplication::primaryScreen()) {
            a.resolucao = QStringLiteral("%1x%2").arg(tela->size().width()).arg(tela->size().height());
            a.profundidade = QString::number(tela->depth()) + QStringLiteral("-bits");
        }
    }
#if defined(Q_OS_LINUX)
    a.plataforma = QStringLiteral("Linux");
#elif defined(Q_OS_WIN)
    a.plataforma = QStringLiteral("Windows");
#elif defined(Q_OS_MACOS)
    a.plataforma = QStringLiteral("macOS");
#else
    a.plataforma = QSysInfo::kernelType();
#endif
    a.urlBase = QStringLiteral(OBRELO_GA_URL_BASE);
    // The entity of the connection data module and its session login.
    a.cidadeEntidade = []() -> QString {
        // dm is looked up when the function is called, not when the environment is built, so the
        // entity may be loaded in between. The throw is turned into an empty value by
        // valorComPadrao.
        if (!dm || !dm->CadCli)
            throw std::runtime_error("entidade não carregada");
        return dm->CadCli->CIDADE();
    };
    a.estadoEntidade = []() -> QString {
        if (!dm || !dm->CadCli)
            throw std::runtime_error("entidade não carregada");
        return dm->CadCli->Estado();
    };
    a.loginSessao = [] { return dm ? dm->getKORV_Login() : KORV_Login; };
    return a;
}

void defineAmbienteAnalytics(AmbienteAnalytics ambiente)
{
    // A client that already exists keeps the environment it was created with; GetAnalytics,
    // however, reads loginSessao from here on every call.
    ambientePrograma() = std::move(ambiente);
}

TGoogleAnalytics::TGoogleAnalytics(const QString &AGooglePropertyID, const QString &AUserID,
                                   AmbienteAnalytics ambiente)
    : m_amb(std::move(ambiente)), m_propertyId(AGooglePropertyID), m_userId(AUserID)
{
    // relogio and aleatorio are called without a check, so the environment must set both: an empty
    // std::function throws.
    const qint64 segundo = agora();
    // The client ID is ten digits, a dot and the creation second. The first digit runs from 1 to 7
    // and is never zero, the other nine from 0 to 8, as in "4120583746.1700000000".
    QString digitos = QString::number(1 + m_amb.aleatorio(7));
    for (int i = 0; i < 9; ++i)
        digitos += QString::number(m_amb.aleatorio(9));
    m_clienteId = digitos + u'.' + QString::number(segundo);
    m_sessao = segundo;
    leConfiguracao();
    // Written straight to the field: the URL setter calls shared_from_this, which would throw
    // inside the constructor.
    m_url = m_amb.urlBase + QStringLiteral("/g/collect");
    m_appInfo = TGoogleAnalyticsFactory::New()->AppInfo();
}

void TGoogleAnalytics::leConfiguracao()
{
    try {
        IniFile ini(m_amb.arquivoIni.isEmpty() ? arquivoKorvIni() : m_amb.arquivoIni);
        m_cidade = valorComPadrao(ini, QStringLiteral("cidade"), m_amb.cidadeEntidade);
        m_regiao = valorComPadrao(ini, QStringLiteral("estado"), m_amb.estadoEntidade);
        m_pais = valorComPadrao(ini, QStringLiteral("pais"), [] { return QStringLiteral("Brasil"); });
        try {
            // The first start finds no key, writes "N" and counts as the first visit; the next
            // start reads "N" and does not. A stored "S" also gives true. When the write reports
            // false, the value in the file decides.
            if (!ini.valueExists(secao, QStringLiteral("first_open"))
                && ini.writeStringIfMissing(secao, QStringLiteral("first_open"), QStringLiteral("N"))) {
                m_primeiraVisita = true;
            } else {
                m_primeiraVisita = ini.value(secao, QStringLiteral("first_open")) == u"S";
            }
        } catch (...) {
            m_primeiraVisita = true;
        }
    } catch (...) {
        // Reached when the file's path or the IniFile itself fails: the place values stay empty
        // and the visit counts as the first.
        m_primeiraVisita = true;
    }
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::New(const QString &AGooglePropertyID, const QString &AUserID)
{
    // An existing instance keeps its client ID, session, counter and environment; only the two IDs
    // passed in change.
    if (const auto &i = instancia()) {
        i->GooglePropertyID(AGooglePropertyID);
        i->UserID(AUserID);
        return i;
    }
    instancia() = cria(AGooglePropertyID, AUserID, ambientePrograma());
    // Qt runs this routine while the application object is being destroyed, so the hit threads end
    // before the static objects do. The lambda is needed because libera takes an argument. Without
    // an application object nothing is registered, and the call to libera is left to the program.
    if (QCoreApplication::instance())
        qAddPostRoutine([] { TGoogleAnalytics::libera(); });
    return instancia();
}

std::shared_ptr<TGoogleAnalytics> TGoogleAnalytics::cria(const QString &AGooglePropertyID, const QString &AUserID,
                                                         AmbienteAnalytics ambiente)
{
    // The object must be owned by a shared_ptr, because the setters and hit methods call
    // shared_from_this.
    return std::make_shared<TGoogleAnalytics>(AGooglePropertyID, AUserID, std::move(ambiente));
}

void TGoogleAnalytics::libera(int esperaMs)
{
    // The order matters: wait, stop what is still running, join, and only then drop the instance.
    // Commands hold the client weakly, so dropping it first would make the hits in flight send
    // nothing.
    if (!TGoogleAnalyticsInvoker::aguardaHits(esperaMs))
        abandonaHits();
    // no hit thread outlives this: the program's static objects go next
    TGoogleAnalyticsInvoker::juntaHits();
    instancia().reset();
}

// Makes a getter that copies the field under the lock and a setter that returns the client for
// chaining. m_trava is not recursive, so neither may be called while it is held.
#define OBRELO_GA_ACESSOR(Nome, campo)                                                                                \
    QString TGoogleAnalytics::Nome() const                                                                            \
    {                                                                                                                 \
        const std::lock_guard trava(m_trava);                                                                         \
        return campo;                                                                                                 \
    }                                                                                                                 \
    std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::Nome(const QString &Value)                                    \
    {                                                                                                                 \
        {                                                                                                             \
            const std::lock_guard trava(m_trava);                                                                     \
            campo = Value;                                                                                            \
        }                                                                                                             \
        return shared_from_this();                                                                                    \
    }
OBRELO_GA_ACESSOR(GooglePropertyID, m_propertyId)
OBRELO_GA_ACESSOR(ClienteID, m_clienteId)
OBRELO_GA_ACESSOR(UserID, m_userId)
OBRELO_GA_ACESSOR(URL, m_url)
#undef OBRELO_GA_ACESSOR

bool TGoogleAnalytics::primeiraVisita() const
{
    const std::lock_guard trava(m_trava);
    return m_primeiraVisita;
}

quint64 TGoogleAnalytics::contadorHits() const
{
    const std::lock_guard trava(m_trava);
    return m_hits;
}

qint64 TGoogleAnalytics::agora() const
{
    return segundosUnix(m_amb.relogio());
}

// Without a measurement ID the client sends nothing and raises nothing.
bool TGoogleAnalytics::desativado() const
{
    return GooglePropertyID().trimmed().isEmpty();
}

// Hands the command to its own thread, waits until it has prepared its
// parameters (so hits count in the order they were made and each sees the
// time of the hit before it), then records this hit's time.
std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::dispara(const std::shared_ptr<ICommand> &comando)
{
    // Taken before the command goes to its thread, so the wait below works even if Execute has
    // already finished.
    const std::shared_future<void> preparado = comando->Preparado();
    TGoogleAnalyticsInvoker::New()->Add(comando)->Execute();
    // The wait is bounded so that a stuck command holds the caller for two seconds at most.
    // m_trava must be free during it, because the hit's thread takes it in PrepareParams.
    preparado.wait_for(std::chrono::seconds(2));
    const qint64 segundo = agora();
    const std::lock_guard trava(m_trava);
    // Set after the wait: PrepareParams compares with the previous hit's time, and an earlier
    // write would make it compare the hit with itself.
    m_ultimoHit = segundo;
    return shared_from_this();
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::Event(const QString &AAction, const QStringList *AParams)
{
    if (desativado())
        return shared_from_this();
    auto evento = TGoogleAnalyticsFactory::New()->Event(shared_from_this())->Action(AAction);
    // The event stores its own copy, so the caller's list may be a local one, as in StartSession.
    if (AParams)
        evento->EventParams(*AParams);
    return dispara(evento->Send());
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::Exception(const QString &ADescription, bool AIsFatal)
{
    if (desativado())
        return shared_from_this();
    return dispara(
        TGoogleAnalyticsFactory::New()->Exception(shared_from_this())->Description(ADescription)->isFatal(AIsFatal)->Send());
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::ScreenView(const QString &AScreenName)
{
    if (desativado())
        return shared_from_this();
    return dispara(TGoogleAnalyticsFactory::New()->ScreeView(shared_from_this())->ScreenName(AScreenName)->Send());
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::PageView(const QString &APage, const QString &ATitle)
{
    if (desativado())
        return shared_from_this();
    return dispara(TGoogleAnalyticsFactory::New()->PageView(shared_from_this())->Page(APage)->Title(ATitle)->Send());
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::FirstVisit(const QString &APage, const QString &ATitle)
{
    if (desativado())
        return shared_from_this();
    return dispara(TGoogleAnalyticsFactory::New()->FirstVisit(shared_from_this())->Page(APage)->Title(ATitle)->Send());
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::FormOpen(const QString &pFormName)
{
    // An opened form counts as a page view with the form's name as page and no title.
    return PageView(pFormName, QString());
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::StartSession(const QString &APage, const QString &ATitle)
{
    QStringList params;
    // Each line is name=value; in the request "user_country=Brasil" becomes
    // "ep.user_country=Brasil".
    params << QStringLiteral("user_city=") + m_cidade << QStringLiteral("user_region=") + m_regiao
           << QStringLiteral("user_country=") + m_pais
           << QStringLiteral("app_version=") + m_appInfo->AppVersion()
           << QStringLiteral("user_login=") + UserID();
    Event(QStringLiteral("session_start"), &params);
    bool primeira = false;
    {
        // The flag is copied and the lock released before FirstVisit, which takes m_trava again;
        // holding it here would deadlock.
        const std::lock_guard trava(m_trava);
        primeira = m_primeiraVisita;
    }
    if (primeira) {
        FirstVisit(APage, ATitle);
        const std::lock_guard trava(m_trava);
        // Cleared so that a second StartSession on this client sends no further first visit.
        m_primeiraVisita = false;
    }
    return shared_from_this();
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::EndSession()
{
    Event(QStringLiteral("session_end"));
    const std::lock_guard trava(m_trava);
    // Must follow the event, since dispara stores the time of that hit. With zero here the next
    // hit gets _ss = "1".
    m_ultimoHit = 0;
    return shared_from_this();
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::PrepareParams(QStringList &Params)
{
    const qint64 segundo = agora();
    quint64 hit = 0;
    qint64 ultimo = 0;
    QString tid, cid, uid;
    {
        const std::lock_guard trava(m_trava);
        // Counts from 1 and before SendRequest decides, so a hit dropped while offline still uses
        // up a number.
        hit = ++m_hits;
        ultimo = m_ultimoHit;
        tid = m_propertyId;
        cid = m_clienteId;
        uid = m_userId;
    }
    auto p = [&Params](const char *nome, const QString &valor) {
        defineValor(Params, QString::fromLatin1(nome), valor);
    };
    p("v", QStringLiteral("2"));
    p("tid", tid);
    p("cid", cid);
    p("uid", uid);
    p("ul", QStringLiteral("pt-br"));
    p("sr", m_amb.resolucao);
    p("uap", m_amb.sistema);
    p("uapv", m_amb.build);
    // Adds "an"; the application data has its own lock, and m_trava is already released here.
    m_appInfo->PrepareParams(Params);
    p("ds", QStringLiteral("app"));
    // The three parts keep their places even when empty: with no city and region this is
    // ",,Brasil".
    p("geoid", m_cidade + u',' + m_regiao + u',' + m_pais);
    p("de", QStringLiteral("UTF-8"));
    p("sd", m_amb.profundidade);
    p("gtm", QStringLiteral("2oeb90"));
    p("uaw", QStringLiteral("0"));
    p("_s", QStringLiteral("1"));
    p("sid", QString::number(m_sessao));
    p("sct", QStringLiteral("1"));
    p("seg", QString::number(hit));
    p("_ee", QStringLiteral("1"));
    // "1" when the last hit lies in an earlier second or there is none yet: last 100 and now 105
    // gives "1", last 105 and now 105 gives "0".
    p("_ss", ultimo < segundo ? QStringLiteral("1") : QStringLiteral("0"));
    return shared_from_this();
}

RequisicaoHit TGoogleAnalytics::requisicao(const QStringList &pParams, const QStringList *pBody) const
{
    QStringList todos = pParams;
    // Event parameters join the query string too, so the request has no body and content-length is
    // 0. The line "description=a&b" ends up as "ep.description=a%26b".
    if (pBody)
        for (const QString &linha : *pBody)
            defineValor(todos, QStringLiteral("ep.") + nomeDaLinha(linha), valorDaLinha(linha));
    // Each name and each value encoded on its own: "&", "=", "#" or "+" in a
    // value stays inside that value.
    QByteArrayList partes;
    for (const QString &linha : std::as_const(todos))
        partes << codifica(nomeDaLinha(linha)) + '=' + codifica(valorDaLinha(linha));
    RequisicaoHit r;
    const QString url = URL();
    // The "?" is added here, so the URL set on the client must not bring a query of its own.
    r.url = url.toUtf8() + '?' + partes.join('&');
    const QString app = m_appInfo->AppName();
    const QString versao = m_appInfo->AppVersion();
    r.cabecalhos = {
        "authority: " + QUrl(url).host().toUtf8(),
        "accept: */*",
        "accept-language: pt-BR,pt;q=0.9,en-US;q=0.8,en;q=0.7",
        "content-length: 0",
        "sec-ch-ua: \"" + app.toUtf8() + "\";v=\"" + versao.toUtf8() + '"',
        "sec-ch-ua-mobile: ?0",
        "sec-ch-ua-platform: \"" + m_amb.plataforma.toUtf8() + '"',
        "sec-fetch-mode: no-cors",
        "sec-fetch-site: cross-site",
    };
    return r;
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::SendRequest(const QStringList &pParams, const QStringList *pBody)
{
    try {
        // An environment without an online check counts as offline.
        if (!m_amb.online || !m_amb.online())
            return shared_from_this();
        const QString usuario = UserID().trimmed();
        // The comparison is exact after trimming: " MASTER " is held back, "master" is not.
        if (usuario.isEmpty() || usuario == u"MASTER")
            return shared_from_this();
        if (m_amb.http)
            m_amb.http(requisicao(pParams, pBody));
    } catch (...) {
        // network and encoding errors are dropped with the hit
    }
    return shared_from_this();
}

std::shared_ptr<IGoogleAnalytics> GetAnalytics()
{
    // An existing instance is used directly, because New would overwrite its measurement ID.
    auto cliente = instancia() ? std::static_pointer_cast<IGoogleAnalytics>(instancia())
                               : TGoogleAnalytics::New(QStringLiteral(OBRELO_GA_MEASUREMENT_ID), QString());
    cliente->AppInfo()->AppName(QStringLiteral("Obrelo"))->AppVersion(VersaoExe());
    const auto &login = ambientePrograma().loginSessao;
    try {
        // Read again on every call, so a change of login takes effect with the next GetAnalytics.
        // If it throws, the user becomes empty and SendRequest drops the hits.
        cliente->UserID(login ? login() : QString());
    } catch (...) {
        cliente->UserID(QString());
    }
    return cliente;
}
