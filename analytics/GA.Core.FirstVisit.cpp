/*
 * Makes a first-visit hit by passing the event name "first_visit" to the page template it shares
 * with page views.
 */
#include "analytics/GA.Core.FirstVisit.h"

TGoogleAnalyticsFirstVisit::TGoogleAnalyticsFirstVisit(const std::shared_ptr<IGoogleAnalytics> &AParent)
    : TGoogleAnalyticsPagina(AParent, QStringLiteral("first_visit"))
{
}

std::shared_ptr<IGoogleFirstVisit> TGoogleAnalyticsFirstVisit::New(const std::shared_ptr<IGoogleAnalytics> &AParent)
{
    return std::make_shared<TGoogleAnalyticsFirstVisit>(AParent);
}
