/*
 * Declares a hit that is filled through chained setters and then handed over as a command.
 */
#pragma once

#include "analytics/GA.Core.Command.h"

// An event hit: en = the action; every name=value line of its own parameter
// list goes as "ep." + name.
class TGoogleAnalyticsEvent : public TGoogleAnalyticsCommand, public IGoogleEvent
{
public:
    static std::shared_ptr<IGoogleEvent> New(const std::shared_ptr<IGoogleAnalytics> &AParent);
    // make_shared in New needs this public; on an object without an owning shared_ptr, comando()
    // would throw.
    explicit TGoogleAnalyticsEvent(const std::shared_ptr<IGoogleAnalytics> &AParent) : TGoogleAnalyticsCommand(AParent) {}

    QString Action() const override { return FAction; }
    std::shared_ptr<IGoogleEvent> Action(const QString &Value) override;
    QStringList EventParams() const override { return FParams; }
    std::shared_ptr<IGoogleEvent> EventParams(const QStringList &Value) override;
    std::shared_ptr<IGoogleEvent> EventParam(const QString &Name, const QString &Value) override;
    // Sends nothing by itself: the hit goes out when Execute runs on the returned command.
    std::shared_ptr<ICommand> Send() override { return comando(); }

protected:
    void parametrosDoTipo(QStringList &params, IGoogleAnalytics &cliente) const override;
    std::optional<QStringList> parametrosDoEvento(IGoogleAnalytics &cliente) const override;

private:
    std::shared_ptr<IGoogleEvent> eu();
    QString FAction;
    // Lines such as "app_version=2.1", which the client's requisicao turns into
    // "ep.app_version=2.1".
    QStringList FParams;
};
