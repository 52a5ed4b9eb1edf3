/*
 * Lowers the soft file-size limit and restores it, with the former signal handler, on destruction.
 */
#include "tests/support/DiscoCheio.h"

#include <csignal>

DiscoCheio::DiscoCheio(rlim_t bytes)
{
    getrlimit(RLIMIT_FSIZE, &m_antes);
    m_sinal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit r = m_antes;
    // The hard limit stays, so the soft one can be raised again.
    r.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &r);
}

DiscoCheio::~DiscoCheio()
{
    setrlimit(RLIMIT_FSIZE, &m_antes);
    std::signal(SIGXFSZ, m_sinal);
}
