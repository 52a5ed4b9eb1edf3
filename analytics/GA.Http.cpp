#include "analytics/GA.Http.h"

#include <atomic>
#include <curl/curl.h>
#include <mutex>

namespace {

std::atomic<bool> abandonar{false};

// The longest a hit may take; the collection service answers in far less.
constexpr long prazoHitMs = 10000;
// How often a waiting transfer looks whether the program is ending.
constexpr int intervaloMs = 20;

size_t descarta(char *, size_t tamanho, size_t n, void *)
{
    return tamanho * n;
}

} // namespace

void abandonaHits()
{
    abandonar.store(true);
}

void enviaHit(const RequisicaoHit &requisicao)
{
    static std::once_flag iniciado;
    std::call_once(iniciado, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (abandonar.load())
        return;
    CURL *curl = curl_easy_init();
    if (!curl)
        return;
    curl_slist *cabecalhos = nullptr;
    for (const QByteArray &c : requisicao.cabecalhos)
        cabecalhos = curl_slist_append(cabecalhos, c.constData());
    curl_easy_setopt(curl, CURLOPT_URL, requisicao.url.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, cabecalhos);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, descarta);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, prazoHitMs);
    // The transfer runs in short waits so that abandonaHits() stops it at
    // once (a blocking transfer would look only about once a second).
    if (CURLM *multi = curl_multi_init()) {
        if (curl_multi_add_handle(multi, curl) == CURLM_OK) {
            int ativos = 1;
            while (ativos > 0 && !abandonar.load()) {
                if (curl_multi_perform(multi, &ativos) != CURLM_OK)
                    break;
                if (ativos > 0 && curl_multi_poll(multi, nullptr, 0, intervaloMs, nullptr) != CURLM_OK)
                    break;
            }
            curl_multi_remove_handle(multi, curl);
        }
        curl_multi_cleanup(multi);
    }
    curl_slist_free_all(cabecalhos);
    curl_easy_cleanup(curl);
}
