#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM and SIGINT end the program as closing its main window does: the
// signals stay blocked in every thread (bloqueiaNasThreads, first thing in
// main) and arrive through a signal descriptor read in the event loop, so
// no handler ever interrupts the database engine (whose client library
// would otherwise shut its connections down from a thread of its own, racing
// the program's end). What the windows hold unsaved is saved first, without
// asking (DadosPendentes). Then every window is closed and every running event
// loop left with the exit code 128 + the signal's number, and the program's
// main returns through its normal end (objects freed, engine shut down).
class SinaisEncerramento : public QObject
{
    Q_OBJECT

public:
    // Starts listening (one instance per run).
    explicit SinaisEncerramento(QObject *parent = nullptr);
    ~SinaisEncerramento() override;
    SinaisEncerramento(const SinaisEncerramento &) = delete;
    SinaisEncerramento &operator=(const SinaisEncerramento &) = delete;

    // The signal that ended the run, or 0.
    static int sinalRecebido();

    // Blocks SIGTERM and SIGINT in the calling thread and in every thread it
    // starts afterwards (the engine's, Qt's). Call it before anything else
    // in main.
    static void bloqueiaNasThreads();

private:
    void encerra();

    int m_descritor = -1;
    QSocketNotifier *m_notificador = nullptr;
};
