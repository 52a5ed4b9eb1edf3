/*
 * Builds the parameter lines of hits that describe a page, through one template that works for any
 * interface with the same page setters. Each setter stores its value and returns the object
 * through that interface, so calls chain until Send() hands it over as a command. The stored
 * values are read when parametrosDoTipo runs, so a value set before then still counts.
 */
#pragma once

#include "analytics/GA.Core.Command.h"

// A hit about a page: en = the kind's name; dl = the page, dt = the title
// (left out when empty). The host name is kept and not sent.
template<class I>
class TGoogleAnalyticsPagina : public TGoogleAnalyticsCommand, public I
{
public:
    TGoogleAnalyticsPagina(const std::shared_ptr<IGoogleAnalytics> &AParent, QString en)
        : TGoogleAnalyticsCommand(AParent), m_en(std::move(en)) {}

    QString DocumentHostName() const override { return FHostName; }
    std::shared_ptr<I> DocumentHostName(const QString &Value) override { FHostName = Value; return eu(); }
    QString Page() const override { return FPage; }
    std::shared_ptr<I> Page(const QString &Value) override { FPage = Value; return eu(); }
    QString Title() const override { return FTitle; }
    std::shared_ptr<I> Title(const QString &Value) override { FTitle = Value; return eu(); }
    std::shared_ptr<ICommand> Send() override { return comando(); }

protected:
    void parametrosDoTipo(QStringList &params, IGoogleAnalytics &) const override
    {
        defineValor(params, QStringLiteral("en"), m_en);
        defineValor(params, QStringLiteral("dl"), FPage);
        defineValor(params, QStringLiteral("dt"), FTitle);
    }

private:
    std::shared_ptr<I> eu() { return std::dynamic_pointer_cast<I>(comando()); }
    QString m_en, FHostName, FPage, FTitle;
};

// en = "page_view".
class TGoogleAnalyticsPageView : public TGoogleAnalyticsPagina<IGooglePageView>
{
public:
    static std::shared_ptr<IGooglePageView> New(const std::shared_ptr<IGoogleAnalytics> &AParent);
    explicit TGoogleAnalyticsPageView(const std::shared_ptr<IGoogleAnalytics> &AParent);
};
