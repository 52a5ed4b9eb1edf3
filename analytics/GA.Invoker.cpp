#include "analytics/GA.Invoker.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

struct HitsEmVoo
{
    std::mutex trava;
    std::condition_variable mudou;
    int emVoo = 0;
};

// Shared with the threads, which may outlive every other object.
std::shared_ptr<HitsEmVoo> hitsEmVoo()
{
    static const auto h = std::make_shared<HitsEmVoo>();
    return h;
}

} // namespace

std::shared_ptr<IInvoker> TGoogleAnalyticsInvoker::New()
{
    return std::make_shared<TGoogleAnalyticsInvoker>();
}

std::shared_ptr<IInvoker> TGoogleAnalyticsInvoker::Add(std::shared_ptr<ICommand> Value)
{
    FList.push_back(std::move(Value));
    return shared_from_this();
}

std::shared_ptr<IInvoker> TGoogleAnalyticsInvoker::Execute()
{
    const auto voo = hitsEmVoo();
    for (const auto &comando : FList) {
        {
            const std::lock_guard trava(voo->trava);
            ++voo->emVoo;
        }
        try {
            std::thread([comando, voo] {
                comando->Execute();
                const std::lock_guard trava(voo->trava);
                --voo->emVoo;
                voo->mudou.notify_all();
            }).detach();
        } catch (...) {
            // no thread: the hit is dropped
            const std::lock_guard trava(voo->trava);
            --voo->emVoo;
        }
    }
    return shared_from_this();
}

bool TGoogleAnalyticsInvoker::aguardaHits(int milissegundos)
{
    const auto voo = hitsEmVoo();
    std::unique_lock trava(voo->trava);
    return voo->mudou.wait_for(trava, std::chrono::milliseconds(milissegundos), [&] { return voo->emVoo == 0; });
}
