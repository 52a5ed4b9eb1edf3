/*
 * Runs the driver to its end and collects exit code, error lines and dump.
 */
#include "tests/support/ExecucaoDriver.h"

#include <QFile>
#include <QProcess>

ExecucaoDriver rodaDriver(const QString &programa, const QStringList &argumentos, const QString &arquivoTexto,
                          const QProcessEnvironment &ambiente)
{
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.start(programa, argumentos);
    ExecucaoDriver e;
    if (!p.waitForFinished(180000)) {
        p.kill();
        // Waits again so that the killed process is gone before p is destroyed.
        p.waitForFinished();
        return e;
    }
    e.erros = QString::fromUtf8(p.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // After a crash the code stays -1, but the error lines and any dump are still returned.
    if (p.exitStatus() == QProcess::NormalExit)
        e.codigo = p.exitCode();
    QFile f(arquivoTexto);
    if (f.open(QIODevice::ReadOnly))
        e.dump = QString::fromUtf8(f.readAll());
    return e;
}
