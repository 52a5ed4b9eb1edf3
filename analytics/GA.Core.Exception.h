/*
 * Declares an error hit whose text and fatal mark are set in a chain before Send hands it over as
 * a command.
 */
#pragma once

#include "analytics/GA.Core.Command.h"

// An error hit: en = "error"; ep.description and ep.fatal ("-1" or "0").
class TGoogleAnalyticsException : public TGoogleAnalyticsCommand, public IGoogleException
{
public:
    static std::shared_ptr<IGoogleException> New(const std::shared_ptr<IGoogleAnalytics> &AParent);
    explicit TGoogleAnalyticsException(const std::shared_ptr<IGoogleAnalytics> &AParent)
        : TGoogleAnalyticsCommand(AParent) {}

    QString Description() const override { return FDescription; }
    std::shared_ptr<IGoogleException> Description(const QString &Value) override;
    bool isFatal() const override { return FisFatal; }
    std::shared_ptr<IGoogleException> isFatal(bool Value) override;
    // Only hands out this object; the fields are read when Execute runs, so set them before that.
    std::shared_ptr<ICommand> Send() override { return comando(); }

protected:
    void parametrosDoTipo(QStringList &params, IGoogleAnalytics &cliente) const override;
    std::optional<QStringList> parametrosDoEvento(IGoogleAnalytics &cliente) const override;

private:
    QString FDescription;
    // An error counts as not fatal until isFatal(true) is called.
    bool FisFatal = false;
};
