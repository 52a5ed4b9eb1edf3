/*
 * Fixes the event name of this hit to page_view and creates the object directly under shared
 * ownership.
 */
#include "analytics/GA.Core.PageView.h"

TGoogleAnalyticsPageView::TGoogleAnalyticsPageView(const std::shared_ptr<IGoogleAnalytics> &AParent)
    : TGoogleAnalyticsPagina(AParent, QStringLiteral("page_view"))
{
}

std::shared_ptr<IGooglePageView> TGoogleAnalyticsPageView::New(const std::shared_ptr<IGoogleAnalytics> &AParent)
{
    return std::make_shared<TGoogleAnalyticsPageView>(AParent);
}
