#include "shell/SinaisEncerramento.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QWidget>
#include <array>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// [0] written by the handler, [1] read by the event loop
std::array<int, 2> g_par{-1, -1};
volatile std::sig_atomic_t g_sinal = 0;
struct sigaction g_anteriorTerm;
struct sigaction g_anteriorInt;

extern "C" void trataSinal(int sinal)
{
    const int salvo = errno;
    g_sinal = sinal;
    const unsigned char byte = static_cast<unsigned char>(sinal);
    [[maybe_unused]] const ssize_t n = ::write(g_par[0], &byte, 1);
    errno = salvo;
}

} // namespace

SinaisEncerramento::SinaisEncerramento(QObject *parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_par.data()) != 0) {
        g_par = {-1, -1};
        return;
    }
    m_notificador = new QSocketNotifier(g_par[1], QSocketNotifier::Read, this);
    connect(m_notificador, &QSocketNotifier::activated, this, [this] { encerra(); });

    struct sigaction acao = {};
    acao.sa_handler = trataSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &acao, &g_anteriorTerm);
    sigaction(SIGINT, &acao, &g_anteriorInt);
}

SinaisEncerramento::~SinaisEncerramento()
{
    if (g_par[0] < 0)
        return;
    sigaction(SIGTERM, &g_anteriorTerm, nullptr);
    sigaction(SIGINT, &g_anteriorInt, nullptr);
    delete m_notificador;
    ::close(g_par[0]);
    ::close(g_par[1]);
    g_par = {-1, -1};
}

int SinaisEncerramento::sinalRecebido() { return g_sinal; }

void SinaisEncerramento::encerra()
{
    unsigned char byte = 0;
    if (::read(g_par[1], &byte, 1) != 1)
        return;
    m_notificador->setEnabled(false);
    const int codigo = 128 + byte;
    // Modal windows first (their own event loops end with them), then the
    // main window; every loop still running is told to leave.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::closeAllWindows();
    QCoreApplication::exit(codigo);
}
