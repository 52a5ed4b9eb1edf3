#pragma once

#include "analytics/GA.Interfaces.h"

#include <vector>

// Runs each command on a background thread of its own. The program keeps
// count of the hits in flight so that it can wait for them, for a bounded
// time, before it ends.
class TGoogleAnalyticsInvoker : public IInvoker, public std::enable_shared_from_this<TGoogleAnalyticsInvoker>
{
public:
    static std::shared_ptr<IInvoker> New();

    std::shared_ptr<IInvoker> Add(std::shared_ptr<ICommand> Value) override;
    std::shared_ptr<IInvoker> Execute() override;

    // Waits until no hit is in flight or the time is up; whether none is.
    static bool aguardaHits(int milissegundos);

private:
    std::vector<std::shared_ptr<ICommand>> FList;
};
