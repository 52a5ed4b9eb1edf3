/*
 * Starts the test program again under another user id, with a variable in its environment that
 * tells the copy what it is.
 */
#include "tests/support/ComoNinguem.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <unistd.h>

namespace {
const char variavel[] = "OBRELO_TESTE_COMO_NINGUEM";
}

bool rodandoComoNinguem()
{
    return qEnvironmentVariableIsSet(variavel);
}

bool testeComoNinguem(const char *funcao, const QProcessEnvironment &extra)
{
    // The first condition keeps the copy from starting a further copy.
    if (rodandoComoNinguem() || ::geteuid() != 0)
        return true;
    QProcess filho;
    filho.setProgram(QCoreApplication::applicationFilePath());
    filho.setArguments({QString::fromLatin1(funcao)});
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(variavel), QStringLiteral("1"));
    for (const QString &k : extra.keys())
        env.insert(k, extra.value(k));
    filho.setProcessEnvironment(env);
    filho.setProcessChannelMode(QProcess::MergedChannels);
    filho.setChildProcessModifier([] {
        // The group goes first: once the user id is dropped, setgid would be refused.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
    });
    filho.start();
    // QVERIFY returns without a value, so it needs a void lambda inside this bool function.
    [&] {
        QVERIFY(filho.waitForFinished(60000));
        QVERIFY2(filho.exitStatus() == QProcess::NormalExit && filho.exitCode() == 0, filho.readAll().constData());
    }();
    return false;
}
