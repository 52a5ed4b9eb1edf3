/*
 * Guards the application's texts with one mutex: le copies a field and escreve replaces it under
 * the lock, and PrepareParams joins name and version into "an".
 */
#include "analytics/GA.Core.AppInfo.h"

std::shared_ptr<IGoogleAppInfo> TGoogleAppInfo::New()
{
    return std::make_shared<TGoogleAppInfo>();
}

QString TGoogleAppInfo::le(const QString &campo) const
{
    const std::lock_guard trava(m_trava);
    return campo;
}

std::shared_ptr<IGoogleAppInfo> TGoogleAppInfo::escreve(QString &campo, const QString &valor)
{
    {
        const std::lock_guard trava(m_trava);
        campo = valor;
    }
    return shared_from_this();
}

std::shared_ptr<IGoogleAppInfo> TGoogleAppInfo::PrepareParams(QStringList &Params)
{
    QString an;
    {
        const std::lock_guard trava(m_trava);
        // The two-text arg() fills both marks in one pass, so a "%2" inside the name stays plain
        // text.
        an = QStringLiteral("%1 %2").arg(FAppName, FAppVersion);
    }
    defineValor(Params, QStringLiteral("an"), an);
    return shared_from_this();
}
