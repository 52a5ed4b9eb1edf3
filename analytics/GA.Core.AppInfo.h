#pragma once

#include "analytics/GA.Interfaces.h"

#include <mutex>

// The application's data sent with every hit (only the name and the version
// are sent, as "an"). Safe to read from the hits' threads while set.
class TGoogleAppInfo : public IGoogleAppInfo, public std::enable_shared_from_this<TGoogleAppInfo>
{
public:
    static std::shared_ptr<IGoogleAppInfo> New();

    QString AppName() const override { return le(FAppName); }
    std::shared_ptr<IGoogleAppInfo> AppName(const QString &Value) override { return escreve(FAppName, Value); }
    QString AppVersion() const override { return le(FAppVersion); }
    std::shared_ptr<IGoogleAppInfo> AppVersion(const QString &Value) override { return escreve(FAppVersion, Value); }
    QString AppID() const override { return le(FAppID); }
    std::shared_ptr<IGoogleAppInfo> AppID(const QString &Value) override { return escreve(FAppID, Value); }
    QString AppInstalerID() const override { return le(FAppInstalerID); }
    std::shared_ptr<IGoogleAppInfo> AppInstalerID(const QString &Value) override
    {
        return escreve(FAppInstalerID, Value);
    }
    QString AppLicense() const override { return le(FAppLicense); }
    std::shared_ptr<IGoogleAppInfo> AppLicense(const QString &Value) override { return escreve(FAppLicense, Value); }
    QString AppEdition() const override { return le(FAppEdition); }
    std::shared_ptr<IGoogleAppInfo> AppEdition(const QString &Value) override { return escreve(FAppEdition, Value); }
    // an = name, a blank and the version.
    std::shared_ptr<IGoogleAppInfo> PrepareParams(QStringList &Params) override;

private:
    QString le(const QString &campo) const;
    std::shared_ptr<IGoogleAppInfo> escreve(QString &campo, const QString &valor);

    mutable std::mutex m_trava;
    QString FAppName, FAppVersion, FAppID, FAppInstalerID, FAppLicense, FAppEdition;
};
