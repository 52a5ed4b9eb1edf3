#include "shell/SinaisEncerramento.h"

#include "framework/errors/DadosPendentes.h"

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

int g_sinal = 0;

sigset_t sinaisDeFim()
{
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, SIGTERM);
    sigaddset(&s, SIGINT);
    return s;
}

} // namespace

void SinaisEncerramento::bloqueiaNasThreads()
{
    const sigset_t s = sinaisDeFim();
    pthread_sigmask(SIG_BLOCK, &s, nullptr);
}

SinaisEncerramento::SinaisEncerramento(QObject *parent) : QObject(parent)
{
    const sigset_t s = sinaisDeFim();
    m_descritor = ::signalfd(-1, &s, SFD_NONBLOCK | SFD_CLOEXEC);
    if (m_descritor < 0)
        return;
    m_notificador = new QSocketNotifier(m_descritor, QSocketNotifier::Read, this);
    connect(m_notificador, &QSocketNotifier::activated, this, [this] { encerra(); });
}

SinaisEncerramento::~SinaisEncerramento()
{
    delete m_notificador;
    if (m_descritor >= 0)
        ::close(m_descritor);
}

int SinaisEncerramento::sinalRecebido() { return g_sinal; }

void SinaisEncerramento::encerra()
{
    signalfd_siginfo info{};
    if (::read(m_descritor, &info, sizeof info) != ssize_t(sizeof info))
        return;
    m_notificador->setEnabled(false);
    g_sinal = int(info.ssi_signo);
    // What the user typed and has not saved is saved before any window
    // closes: nobody may be there to answer a question.
    DadosPendentes::salvaTodos(DadosPendentes::Modo::SemPerguntar);
    // Modal windows first (their own event loops end with them), then the
    // main window; every loop still running is told to leave.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::closeAllWindows();
    QCoreApplication::exit(128 + g_sinal);
}
