#pragma once

#include "analytics/GA.Http.h"
#include "analytics/GA.Interfaces.h"

#include <QDateTime>
#include <functional>
#include <mutex>

// What the client takes from the machine and the program. The program uses
// ambienteSistema(); the tests replace the clock, the random source, the
// online check and the system values.
struct AmbienteAnalytics
{
    std::function<QDateTime()> relogio;      // the local clock
    std::function<int(int)> aleatorio;       // a number from 0 to n - 1
    std::function<bool()> online;
    std::function<void(const RequisicaoHit &)> http;
    QString sistema, build, resolucao, profundidade, plataforma;
    QString arquivoIni;                      // KORV.INI (empty: arquivoKorvIni())
    QString urlBase;                         // the collection service
    std::function<QString()> cidadeEntidade; // may throw
    std::function<QString()> estadoEntidade; // may throw
    std::function<QString()> loginSessao;    // may throw
};
// This machine: OS name and build, the primary screen, the network state,
// libcurl, the suite's KORV.INI, the entity and the session login of the
// connection data module (dm).
AmbienteAnalytics ambienteSistema();
// Sets the environment the program's one client is created with.
void defineAmbienteAnalytics(AmbienteAnalytics ambiente);

// Whether this machine has a network: a default route, or an interface other
// than loopback that is up.
bool maquinaOnline();

// The seconds since 1970 of the local date and time taken as UTC.
qint64 segundosUnix(const QDateTime &local);

// The usage-analytics client (one per program, see GetAnalytics). Hits are
// sent on background threads; nothing is sent while offline, without a
// session user or for the user "MASTER", nor when the measurement ID is
// empty (then the client does nothing at all).
class TGoogleAnalytics : public IGoogleAnalytics, public std::enable_shared_from_this<TGoogleAnalytics>
{
public:
    // The program's instance: its IDs replaced when it exists, else created
    // with the environment of defineAmbienteAnalytics.
    static std::shared_ptr<IGoogleAnalytics> New(const QString &AGooglePropertyID, const QString &AUserID);
    // A client of its own (the tests).
    static std::shared_ptr<TGoogleAnalytics> cria(const QString &AGooglePropertyID, const QString &AUserID,
                                                  AmbienteAnalytics ambiente);
    // Releases the program's instance, first waiting at most `esperaMs` for
    // the hits in flight; the ones still running then are stopped. Returns
    // when every hit's thread has ended.
    static void libera(int esperaMs = 500);

    TGoogleAnalytics(const QString &AGooglePropertyID, const QString &AUserID, AmbienteAnalytics ambiente);

    QString GooglePropertyID() const override;
    std::shared_ptr<IGoogleAnalytics> GooglePropertyID(const QString &Value) override;
    QString ClienteID() const override;
    std::shared_ptr<IGoogleAnalytics> ClienteID(const QString &Value) override;
    QString UserID() const override;
    std::shared_ptr<IGoogleAnalytics> UserID(const QString &Value) override;
    QString SystemPlatform() const override { return m_amb.sistema; }
    QString ScreenResolution() const override { return m_amb.resolucao; }
    QString URL() const override;
    std::shared_ptr<IGoogleAnalytics> URL(const QString &Value) override;
    std::shared_ptr<IGoogleAppInfo> AppInfo() const override { return m_appInfo; }
    std::shared_ptr<IGoogleAnalytics> Event(const QString &AAction, const QStringList *AParams = nullptr) override;
    std::shared_ptr<IGoogleAnalytics> Exception(const QString &ADescription, bool AIsFatal) override;
    std::shared_ptr<IGoogleAnalytics> ScreenView(const QString &AScreenName) override;
    std::shared_ptr<IGoogleAnalytics> PageView(const QString &APage, const QString &ATitle) override;
    std::shared_ptr<IGoogleAnalytics> FirstVisit(const QString &APage, const QString &ATitle) override;
    std::shared_ptr<IGoogleAnalytics> FormOpen(const QString &pFormName) override;
    std::shared_ptr<IGoogleAnalytics> StartSession(const QString &APage, const QString &ATitle) override;
    std::shared_ptr<IGoogleAnalytics> EndSession() override;
    std::shared_ptr<IGoogleAnalytics> PrepareParams(QStringList &Params) override;
    std::shared_ptr<IGoogleAnalytics> SendRequest(const QStringList &pParams, const QStringList *pBody) override;

    // The session's values read from KORV.INI at creation.
    QString cidade() const { return m_cidade; }
    QString regiao() const { return m_regiao; }
    QString pais() const { return m_pais; }
    bool primeiraVisita() const;
    quint64 contadorHits() const;

    // The request a hit's parameters make (the percent-encoded URL and the
    // headers); sent by SendRequest.
    RequisicaoHit requisicao(const QStringList &pParams, const QStringList *pBody) const;

private:
    bool desativado() const;
    qint64 agora() const;
    std::shared_ptr<IGoogleAnalytics> dispara(const std::shared_ptr<ICommand> &comando);
    void leConfiguracao();

    AmbienteAnalytics m_amb;
    mutable std::mutex m_trava; // the values below that hits and setters share
    QString m_propertyId, m_userId, m_clienteId, m_url;
    qint64 m_sessao = 0;
    quint64 m_hits = 0;
    qint64 m_ultimoHit = 0;
    bool m_primeiraVisita = false;
    QString m_cidade, m_regiao, m_pais;
    std::shared_ptr<IGoogleAppInfo> m_appInfo;
};

// The program's client: created on the first call with the measurement ID
// setting and an empty user; every call sets the application's name and
// version and the session user (empty when that fails).
std::shared_ptr<IGoogleAnalytics> GetAnalytics();
