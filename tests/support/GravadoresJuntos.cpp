/*
 * Starts all the processes first, then waits for each one's mark, and only then releases them in
 * one quick loop, so a slow starter delays the others instead of missing the overlap.
 */
#include "tests/support/GravadoresJuntos.h"

#include <QProcess>
#include <memory>
#include <vector>

QString gravadoresJuntos(const QString &programa, const QList<QStringList> &argumentos)
{
    std::vector<std::unique_ptr<QProcess>> processos;
    for (const QStringList &a : argumentos) {
        processos.push_back(std::make_unique<QProcess>());
        processos.back()->start(programa, a);
    }
    QString erros;
    for (auto &p : processos) {
        QByteArray saida;
        // The mark may arrive split over several reads, hence the accumulation; 60 seconds without
        // output ends the wait.
        while (!saida.contains("pronto") && p->waitForReadyRead(60000))
            saida += p->readAllStandardOutput();
        if (!saida.contains("pronto"))
            erros += QStringLiteral("not ready: ") + QString::fromLocal8Bit(p->readAllStandardError());
    }
    for (auto &p : processos)
        p->write("vai\n");
    for (auto &p : processos) {
        if (!p->waitForFinished(120000)) {
            p->kill();
            p->waitForFinished();
        }
        // A process killed after the timeout fails here too.
        if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0)
            erros += QStringLiteral("exit %1: ").arg(p->exitCode()) + QString::fromLocal8Bit(p->readAllStandardError());
    }
    return erros;
}
