#pragma once

#include <QString>
#include <QStringList>
#include <future>
#include <memory>

// The usage-analytics objects are shared objects used through these
// interfaces; every setter and every hit returns the object's own interface,
// so calls chain. Parameter lists are name=value lines.

class IGoogleAnalytics;

class ICommand
{
public:
    virtual ~ICommand();
    // Runs the hit: prepares its parameters through the client and sends it.
    virtual std::shared_ptr<ICommand> Execute() = 0;
    // Ready once the hit's parameters are prepared (or the hit gave up):
    // the client waits for it, so the hits of one caller count in order.
    virtual std::shared_future<void> Preparado() const = 0;
};

class IInvoker
{
public:
    virtual ~IInvoker();
    virtual std::shared_ptr<IInvoker> Add(std::shared_ptr<ICommand> Value) = 0;
    // Starts one background thread per command and returns at once.
    virtual std::shared_ptr<IInvoker> Execute() = 0;
};

class IGoogleAppInfo
{
public:
    virtual ~IGoogleAppInfo();
    virtual QString AppName() const = 0;
    virtual std::shared_ptr<IGoogleAppInfo> AppName(const QString &Value) = 0;
    virtual QString AppVersion() const = 0;
    virtual std::shared_ptr<IGoogleAppInfo> AppVersion(const QString &Value) = 0;
    virtual QString AppID() const = 0;
    virtual std::shared_ptr<IGoogleAppInfo> AppID(const QString &Value) = 0;
    virtual QString AppInstalerID() const = 0;
    virtual std::shared_ptr<IGoogleAppInfo> AppInstalerID(const QString &Value) = 0;
    virtual QString AppLicense() const = 0;
    virtual std::shared_ptr<IGoogleAppInfo> AppLicense(const QString &Value) = 0;
    virtual QString AppEdition() const = 0;
    virtual std::shared_ptr<IGoogleAppInfo> AppEdition(const QString &Value) = 0;
    virtual std::shared_ptr<IGoogleAppInfo> PrepareParams(QStringList &Params) = 0;
};

class IGoogleEvent
{
public:
    virtual ~IGoogleEvent();
    virtual QString Action() const = 0;
    virtual std::shared_ptr<IGoogleEvent> Action(const QString &Value) = 0;
    virtual QStringList EventParams() const = 0;
    // Copies the lines: the caller keeps its own list.
    virtual std::shared_ptr<IGoogleEvent> EventParams(const QStringList &Value) = 0;
    virtual std::shared_ptr<IGoogleEvent> EventParam(const QString &Name, const QString &Value) = 0;
    virtual std::shared_ptr<ICommand> Send() = 0;
};

class IGoogleException
{
public:
    virtual ~IGoogleException();
    virtual QString Description() const = 0;
    virtual std::shared_ptr<IGoogleException> Description(const QString &Value) = 0;
    virtual bool isFatal() const = 0;
    virtual std::shared_ptr<IGoogleException> isFatal(bool Value) = 0;
    virtual std::shared_ptr<ICommand> Send() = 0;
};

// A page view and a first visit have the same values.
template<class Self>
class IGooglePagina
{
public:
    virtual ~IGooglePagina() = default;
    virtual QString DocumentHostName() const = 0;
    virtual std::shared_ptr<Self> DocumentHostName(const QString &Value) = 0;
    virtual QString Page() const = 0;
    virtual std::shared_ptr<Self> Page(const QString &Value) = 0;
    virtual QString Title() const = 0;
    virtual std::shared_ptr<Self> Title(const QString &Value) = 0;
    virtual std::shared_ptr<ICommand> Send() = 0;
};
class IGooglePageView : public IGooglePagina<IGooglePageView> {};
class IGoogleFirstVisit : public IGooglePagina<IGoogleFirstVisit> {};

class IGoogleScreenView
{
public:
    virtual ~IGoogleScreenView();
    virtual QString ScreenName() const = 0;
    virtual std::shared_ptr<IGoogleScreenView> ScreenName(const QString &Value) = 0;
    virtual std::shared_ptr<ICommand> Send() = 0;
};

class IGoogleAnalyticsFactory
{
public:
    virtual ~IGoogleAnalyticsFactory();
    virtual std::shared_ptr<IGoogleAppInfo> AppInfo() = 0;
    virtual std::shared_ptr<IGoogleScreenView> ScreeView(const std::shared_ptr<IGoogleAnalytics> &AParent) = 0;
    virtual std::shared_ptr<IGooglePageView> PageView(const std::shared_ptr<IGoogleAnalytics> &AParent) = 0;
    virtual std::shared_ptr<IGoogleFirstVisit> FirstVisit(const std::shared_ptr<IGoogleAnalytics> &AParent) = 0;
    virtual std::shared_ptr<IGoogleEvent> Event(const std::shared_ptr<IGoogleAnalytics> &AParent) = 0;
    virtual std::shared_ptr<IGoogleException> Exception(const std::shared_ptr<IGoogleAnalytics> &AParent) = 0;
};

class IGoogleAnalytics
{
public:
    virtual ~IGoogleAnalytics();
    virtual QString GooglePropertyID() const = 0;
    virtual std::shared_ptr<IGoogleAnalytics> GooglePropertyID(const QString &Value) = 0;
    virtual QString ClienteID() const = 0;
    virtual std::shared_ptr<IGoogleAnalytics> ClienteID(const QString &Value) = 0;
    virtual QString UserID() const = 0;
    virtual std::shared_ptr<IGoogleAnalytics> UserID(const QString &Value) = 0;
    virtual QString SystemPlatform() const = 0;
    virtual QString ScreenResolution() const = 0;
    virtual QString URL() const = 0;
    virtual std::shared_ptr<IGoogleAnalytics> URL(const QString &Value) = 0;
    virtual std::shared_ptr<IGoogleAppInfo> AppInfo() const = 0;
    // AParams may be null (no event parameters).
    virtual std::shared_ptr<IGoogleAnalytics> Event(const QString &AAction, const QStringList *AParams = nullptr) = 0;
    virtual std::shared_ptr<IGoogleAnalytics> Exception(const QString &ADescription, bool AIsFatal) = 0;
    virtual std::shared_ptr<IGoogleAnalytics> ScreenView(const QString &AScreenName) = 0;
    virtual std::shared_ptr<IGoogleAnalytics> PageView(const QString &APage, const QString &ATitle) = 0;
    virtual std::shared_ptr<IGoogleAnalytics> FirstVisit(const QString &APage, const QString &ATitle) = 0;
    virtual std::shared_ptr<IGoogleAnalytics> FormOpen(const QString &pFormName) = 0;
    virtual std::shared_ptr<IGoogleAnalytics> StartSession(const QString &APage, const QString &ATitle) = 0;
    virtual std::shared_ptr<IGoogleAnalytics> EndSession() = 0;
    virtual std::shared_ptr<IGoogleAnalytics> PrepareParams(QStringList &Params) = 0;
    // pBody may be null (no event parameters).
    virtual std::shared_ptr<IGoogleAnalytics> SendRequest(const QStringList &pParams, const QStringList *pBody) = 0;
};

// Name=value lines as the hits keep them: setting a name replaces its line
// or appends one; an empty value removes the line (the parameter is left out).
void defineValor(QStringList &linhas, const QString &nome, const QString &valor);
// The name and the value of a line (split at the first "=").
QString nomeDaLinha(const QString &linha);
QString valorDaLinha(const QString &linha);
