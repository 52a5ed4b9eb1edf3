/*
 * Turns each request for an object into a call of the concrete class's New, so the caller works
 * with interfaces alone. The factory holds no state, and TGoogleAnalytics makes a new one for
 * every hit and for its application data.
 */
#include "analytics/GA.Core.Factory.h"

#include "analytics/GA.Core.AppInfo.h"
#include "analytics/GA.Core.Event.h"
#include "analytics/GA.Core.Exception.h"
#include "analytics/GA.Core.FirstVisit.h"
#include "analytics/GA.Core.PageView.h"
#include "analytics/GA.Core.ScreenView.h"

std::shared_ptr<IGoogleAnalyticsFactory> TGoogleAnalyticsFactory::New()
{
    return std::make_shared<TGoogleAnalyticsFactory>();
}

std::shared_ptr<IGoogleAppInfo> TGoogleAnalyticsFactory::AppInfo()
{
    return TGoogleAppInfo::New();
}

std::shared_ptr<IGoogleScreenView> TGoogleAnalyticsFactory::ScreeView(const std::shared_ptr<IGoogleAnalytics> &AParent)
{
    return TGoogleAnalyticsScreenView::New(AParent);
}

std::shared_ptr<IGooglePageView> TGoogleAnalyticsFactory::PageView(const std::shared_ptr<IGoogleAnalytics> &AParent)
{
    return TGoogleAnalyticsPageView::New(AParent);
}

std::shared_ptr<IGoogleFirstVisit> TGoogleAnalyticsFactory::FirstVisit(const std::shared_ptr<IGoogleAnalytics> &AParent)
{
    return TGoogleAnalyticsFirstVisit::New(AParent);
}

// The event keeps only a weak reference to AParent: the caller must keep the client alive until
// the hit has gone out, or nothing is sent.
std::shared_ptr<IGoogleEvent> TGoogleAnalyticsFactory::Event(const std::shared_ptr<IGoogleAnalytics> &AParent)
{
    return TGoogleAnalyticsEvent::New(AParent);
}

std::shared_ptr<IGoogleException> TGoogleAnalyticsFactory::Exception(const std::shared_ptr<IGoogleAnalytics> &AParent)
{
    return TGoogleAnalyticsException::New(AParent);
}
