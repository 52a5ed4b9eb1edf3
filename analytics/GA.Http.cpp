#include "analytics/GA.Http.h"

#include <atomic>
#include <curl/curl.h>
#include <mutex>

namespace {

std::atomic<bool> abandonar{false};

// The longest a hit may take; the collection service answers in far less.
constexpr long prazoHitMs = 10000;

size_t descarta(char *, size_t tamanho, size_t n, void *)
{
    return tamanho * n;
}

int progresso(void *, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return abandonar.load() ? 1 : 0;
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
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progresso);
    curl_easy_perform(curl);
    curl_slist_free_all(cabecalhos);
    curl_easy_cleanup(curl);
}
