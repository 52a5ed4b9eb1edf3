/*
 * Builds an event hit step by step: each setter stores its value and returns the same object for
 * chaining, and the base class's Execute later reads the action and the parameter lines back.
 */
#include "analytics/GA.Core.Event.h"

std::shared_ptr<IGoogleEvent> TGoogleAnalyticsEvent::New(const std::shared_ptr<IGoogleAnalytics> &AParent)
{
    return std::make_shared<TGoogleAnalyticsEvent>(AParent);
}

std::shared_ptr<IGoogleEvent> TGoogleAnalyticsEvent::eu()
{
    // A cast across to the other base; the result shares ownership with the command.
    return std::dynamic_pointer_cast<IGoogleEvent>(comando());
}

std::shared_ptr<IGoogleEvent> TGoogleAnalyticsEvent::Action(const QString &Value)
{
    FAction = Value;
    return eu();
}

std::shared_ptr<IGoogleEvent> TGoogleAnalyticsEvent::EventParams(const QStringList &Value)
{
    // Replaces the lines added so far, so EventParam calls belong after it.
    FParams = Value;
    return eu();
}

std::shared_ptr<IGoogleEvent> TGoogleAnalyticsEvent::EventParam(const QString &Name, const QString &Value)
{
    FParams.append(Name + u'=' + Value);
    return eu();
}

void TGoogleAnalyticsEvent::parametrosDoTipo(QStringList &params, IGoogleAnalytics &) const
{
    defineValor(params, QStringLiteral("en"), FAction);
}

std::optional<QStringList> TGoogleAnalyticsEvent::parametrosDoEvento(IGoogleAnalytics &) const
{
    return FParams;
}
