/*
 * Runs one hit: the client fills the common parameters, the subclass adds its own and the client
 * sends them, with Preparado signalled as soon as the common part is done.
 */
#include "analytics/GA.Core.Command.h"

TGoogleAnalyticsCommand::TGoogleAnalyticsCommand(const std::shared_ptr<IGoogleAnalytics> &AParent)
    : FParent(AParent), m_preparado(m_sinal.get_future().share())
{
}

std::optional<QStringList> TGoogleAnalyticsCommand::parametrosDoEvento(IGoogleAnalytics &) const
{
    return std::nullopt;
}

std::shared_ptr<ICommand> TGoogleAnalyticsCommand::Execute()
{
    auto sinaliza = [this] {
        // A promise takes one value; a second set_value would throw.
        if (!m_sinalizado) {
            m_sinalizado = true;
            m_sinal.set_value();
        }
    };
    try {
        if (const auto cliente = FParent.lock()) {
            QStringList params;
            cliente->PrepareParams(params);
            sinaliza();
            parametrosDoTipo(params, *cliente);
            const std::optional<QStringList> corpo = parametrosDoEvento(*cliente);
            cliente->SendRequest(params, corpo ? &*corpo : nullptr);
        }
    } catch (...) {
        // a hit that fails is dropped: nothing is retried, reported or shown
    }
    // Reached also when the client is gone or PrepareParams threw, so a waiter on Preparado is
    // still released.
    sinaliza();
    return shared_from_this();
}
