/*
 * Declares the hit for a displayed screen. It keeps just the screen name and asks the client for
 * the application name when the event's parameters are built. The setter returns the same object
 * for chaining, and Send() hands it over as a command.
 */
#pragma once

#include "analytics/GA.Core.Command.h"

// en = "screen_view"; ep.app_name (the client's application name) and
// ep.screen_name.
class TGoogleAnalyticsScreenView : public TGoogleAnalyticsCommand, public IGoogleScreenView
{
public:
    static std::shared_ptr<IGoogleScreenView> New(const std::shared_ptr<IGoogleAnalytics> &AParent);
    explicit TGoogleAnalyticsScreenView(const std::shared_ptr<IGoogleAnalytics> &AParent)
        : TGoogleAnalyticsCommand(AParent) {}

    QString ScreenName() const override { return m_screenName; }
    std::shared_ptr<IGoogleScreenView> ScreenName(const QString &Value) override;
    std::shared_ptr<ICommand> Send() override { return comando(); }

protected:
    void parametrosDoTipo(QStringList &params, IGoogleAnalytics &cliente) const override;
    std::optional<QStringList> parametrosDoEvento(IGoogleAnalytics &cliente) const override;

private:
    QString m_screenName;
};
