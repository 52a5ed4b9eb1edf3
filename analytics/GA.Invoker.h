#pragma once

#include "analytics/GA.Interfaces.h"

#include <vector>

// Runs each command on a background thread of its own. The threads are kept:
// the program waits for the hits in flight, for a bounded time, then stops
// them and joins every thread before it ends.
class TGoogleAnalyticsInvoker : public IInvoker, public std::enable_shared_from_this<TGoogleAnalyticsInvoker>
{
public:
    static std::shared_ptr<IInvoker> New();

    std::shared_ptr<IInvoker> Add(std::shared_ptr<ICommand> Value) override;
    std::shared_ptr<IInvoker> Execute() override;

    // Waits until no hit is in flight or the time is up; whether none is.
    static bool aguardaHits(int milissegundos);
    // Joins every hit's thread (the caller has made the hits stop).
    static void juntaHits();

private:
    std::vector<std::shared_ptr<ICommand>> FList;
};
