/*
 * Describes a screen hit in two lists: the event name goes into the hit's parameters, the
 * application and screen names into the event's.
 */
#include "analytics/GA.Core.ScreenView.h"

std::shared_ptr<IGoogleScreenView> TGoogleAnalyticsScreenView::New(const std::shared_ptr<IGoogleAnalytics> &AParent)
{
    return std::make_shared<TGoogleAnalyticsScreenView>(AParent);
}

std::shared_ptr<IGoogleScreenView> TGoogleAnalyticsScreenView::ScreenName(const QString &Value)
{
    m_screenName = Value;
    return std::dynamic_pointer_cast<IGoogleScreenView>(comando());
}

void TGoogleAnalyticsScreenView::parametrosDoTipo(QStringList &params, IGoogleAnalytics &) const
{
    defineValor(params, QStringLiteral("en"), QStringLiteral("screen_view"));
}

// The application name is read from the client here, not stored earlier. If both names are empty,
// the result still holds a list, an empty one.
std::optional<QStringList> TGoogleAnalyticsScreenView::parametrosDoEvento(IGoogleAnalytics &cliente) const
{
    QStringList corpo;
    defineValor(corpo, QStringLiteral("app_name"), cliente.AppInfo()->AppName());
    defineValor(corpo, QStringLiteral("screen_name"), m_screenName);
    return corpo;
}
