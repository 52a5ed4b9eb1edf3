#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM and SIGINT end the program as closing its main window does: the
// signal handler only writes the signal's number into a socket pair; back in
// the event loop every window is closed and every running event loop left
// with the exit code 128 + the signal's number, so that the program's main
// returns through its normal end (objects freed, database engine shut down).
class SinaisEncerramento : public QObject
{
    Q_OBJECT

public:
    // Installs the handlers of SIGTERM and SIGINT (one instance per run;
    // the previous handlers come back when it is destroyed). Create it once
    // the Firebird client library is loaded: the library installs handlers
    // of its own that shut its connections down from a thread of theirs,
    // which would race the program's own end; these replace them.
    explicit SinaisEncerramento(QObject *parent = nullptr);
    ~SinaisEncerramento() override;
    SinaisEncerramento(const SinaisEncerramento &) = delete;
    SinaisEncerramento &operator=(const SinaisEncerramento &) = delete;

    // The signal that ended the run, or 0.
    static int sinalRecebido();

private:
    void encerra();

    QSocketNotifier *m_notificador = nullptr;
};
