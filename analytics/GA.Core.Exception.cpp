/*
 * Builds an error hit: the setters store the text and the fatal mark and return the same object,
 * and Execute later picks up "en" and the two event parameters through the overrides.
 */
#include "analytics/GA.Core.Exception.h"

std::shared_ptr<IGoogleException> TGoogleAnalyticsException::New(const std::shared_ptr<IGoogleAnalytics> &AParent)
{
    return std::make_shared<TGoogleAnalyticsException>(AParent);
}

std::shared_ptr<IGoogleException> TGoogleAnalyticsException::Description(const QString &Value)
{
    FDescription = Value;
    return std::dynamic_pointer_cast<IGoogleException>(comando());
}

std::shared_ptr<IGoogleException> TGoogleAnalyticsException::isFatal(bool Value)
{
    FisFatal = Value;
    return std::dynamic_pointer_cast<IGoogleException>(comando());
}

void TGoogleAnalyticsException::parametrosDoTipo(QStringList &params, IGoogleAnalytics &) const
{
    defineValor(params, QStringLiteral("en"), QStringLiteral("error"));
}

std::optional<QStringList> TGoogleAnalyticsException::parametrosDoEvento(IGoogleAnalytics &) const
{
    QStringList corpo;
    defineValor(corpo, QStringLiteral("description"), FDescription);
    // isFatal(true) ends up as "ep.fatal=-1" in the request, an untouched mark as "ep.fatal=0".
    defineValor(corpo, QStringLiteral("fatal"), FisFatal ? QStringLiteral("-1") : QStringLiteral("0"));
    return corpo;
}
