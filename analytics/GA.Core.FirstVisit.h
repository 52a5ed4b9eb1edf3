#pragma once

#include "analytics/GA.Core.PageView.h"

// en = "first_visit", with the page and title of a page view.
class TGoogleAnalyticsFirstVisit : public TGoogleAnalyticsPagina<IGoogleFirstVisit>
{
public:
    static std::shared_ptr<IGoogleFirstVisit> New(const std::shared_ptr<IGoogleAnalytics> &AParent);
    explicit TGoogleAnalyticsFirstVisit(const std::shared_ptr<IGoogleAnalytics> &AParent);
};
