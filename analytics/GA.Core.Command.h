#pragma once

#include "analytics/GA.Interfaces.h"

#include <optional>

// What every hit command does on its thread: ask the client for the common
// parameters, add its own, and ask the client to send. A command holds its
// client weakly: when the client is gone, it sends nothing.
class TGoogleAnalyticsCommand : public ICommand, public std::enable_shared_from_this<TGoogleAnalyticsCommand>
{
public:
    std::shared_ptr<ICommand> Execute() override;
    std::shared_future<void> Preparado() const override { return m_preparado; }

protected:
    explicit TGoogleAnalyticsCommand(const std::shared_ptr<IGoogleAnalytics> &AParent);
    // "en" and the further query parameters of the kind.
    virtual void parametrosDoTipo(QStringList &params, IGoogleAnalytics &cliente) const = 0;
    // The event parameters (sent as "ep." + name); nothing for none.
    virtual std::optional<QStringList> parametrosDoEvento(IGoogleAnalytics &cliente) const;
    std::shared_ptr<ICommand> comando() { return shared_from_this(); }

private:
    std::weak_ptr<IGoogleAnalytics> FParent;
    std::promise<void> m_sinal;
    std::shared_future<void> m_preparado;
    bool m_sinalizado = false;
};
