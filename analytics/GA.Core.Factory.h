/*
 * Declares a stateless factory that hides the concrete hit classes behind their interfaces.
 */
#pragma once

#include "analytics/GA.Interfaces.h"

// Makes the application data and the hit commands, each bound to its client.
class TGoogleAnalyticsFactory : public IGoogleAnalyticsFactory
{
public:
    static std::shared_ptr<IGoogleAnalyticsFactory> New();

    // Each call makes a new object, so the client keeps the one it gets.
    std::shared_ptr<IGoogleAppInfo> AppInfo() override;
    std::shared_ptr<IGoogleScreenView> ScreeView(const std::shared_ptr<IGoogleAnalytics> &AParent) override;
    std::shared_ptr<IGooglePageView> PageView(const std::shared_ptr<IGoogleAnalytics> &AParent) override;
    std::shared_ptr<IGoogleFirstVisit> FirstVisit(const std::shared_ptr<IGoogleAnalytics> &AParent) override;
    // The event comes back without action or parameters; the caller sets them before Send.
    std::shared_ptr<IGoogleEvent> Event(const std::shared_ptr<IGoogleAnalytics> &AParent) override;
    std::shared_ptr<IGoogleException> Exception(const std::shared_ptr<IGoogleAnalytics> &AParent) override;
};
