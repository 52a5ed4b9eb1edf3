#include "analytics/GA.Invoker.h"

#include "analytics/GA.Http.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Every hit's thread is kept until it is joined: none may outlive the
// program's end, where it would run inside libcurl while static objects are
// destroyed.
struct HitsEmVoo
{
    std::mutex trava;
    std::condition_variable mudou;
    std::uint64_t proximo = 0;
    std::map<std::uint64_t, std::thread> threads; // started, not yet joined
    std::vector<std::uint64_t> terminados;        // finished, not yet joined
    int emVoo = 0;

    // The finished threads, taken out to be joined (under the lock).
    std::vector<std::thread> retiraTerminados()
    {
        std::vector<std::thread> r;
        for (const auto id : terminados) {
            r.push_back(std::move(threads.at(id)));
            threads.erase(id);
        }
        terminados.clear();
        return r;
    }

    // Joins every hit, the ones started meanwhile included.
    void juntaTodos()
    {
        for (;;) {
            std::vector<std::thread> todos;
            {
                const std::lock_guard t(trava);
                if (threads.empty())
                    return;
                for (auto &[id, th] : threads)
                    todos.push_back(std::move(th));
                threads.clear();
                terminados.clear();
            }
            for (auto &th : todos)
                th.join();
        }
    }

    // A last resort, the program ending without its end routine (std::exit):
    // the transfers stop and every thread is joined all the same.
    ~HitsEmVoo()
    {
        abandonaHits();
        juntaTodos();
    }
};

HitsEmVoo &hitsEmVoo()
{
    static HitsEmVoo h;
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
    HitsEmVoo &voo = hitsEmVoo();
    for (const auto &comando : FList) {
        std::vector<std::thread> terminados;
        {
            const std::lock_guard trava(voo.trava);
            terminados = voo.retiraTerminados();
            const std::uint64_t id = voo.proximo++;
            try {
                voo.threads[id] = std::thread([comando, id, &voo] {
                    comando->Execute();
                    const std::lock_guard t(voo.trava);
                    voo.terminados.push_back(id);
                    --voo.emVoo;
                    voo.mudou.notify_all();
                });
                ++voo.emVoo;
            } catch (...) {
                // no thread: the hit is dropped
                voo.threads.erase(id);
            }
        }
        for (auto &t : terminados)
            t.join();
    }
    return shared_from_this();
}

bool TGoogleAnalyticsInvoker::aguardaHits(int milissegundos)
{
    HitsEmVoo &voo = hitsEmVoo();
    std::unique_lock trava(voo.trava);
    return voo.mudou.wait_for(trava, std::chrono::milliseconds(milissegundos), [&] { return voo.emVoo == 0; });
}

void TGoogleAnalyticsInvoker::juntaHits()
{
    hitsEmVoo().juntaTodos();
}
