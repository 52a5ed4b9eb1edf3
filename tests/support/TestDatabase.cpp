/*
 * Prepares databases and exercise folders for the tests in the folder named by the environment. A
 * test calls addModeRows() for its data rows and passes the row's server to scratch(), which turns
 * it into connection parameters; copyExercise() gives a test its own copy of a built exercise.
 */
#include "tests/support/TestDatabase.h"

#include "framework/connection/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace TestDatabase {

QString sourceDir()
{
    return qEnvironmentVariable("OBRELO_SOURCE_DIR");
}

QString testDir()
{
    const QString dir = qEnvironmentVariable("OBRELO_TEST_DIR", QDir::tempPath() + QStringLiteral("/obrelo-tests"));
    QDir().mkpath(dir);
    return dir;
}

DbCredentials credentials()
{
    return dbCredentials(IniFile(sourceDir() + QStringLiteral("/db/credentials.ini")));
}

QString serverAddress()
{
    return qEnvironmentVariable("OBRELO_TEST_SERVER");
}

void addModeRows()
{
    QTest::addColumn<QString>("server");
    QTest::newRow("embedded") << QString();
    if (!serverAddress().isEmpty())
        QTest::newRow("server") << serverAddress();
    else if (qEnvironmentVariableIsSet("CI"))
        QTest::newRow("server-missing") << QStringLiteral("<none>");
}

FbConnectParams scratch(const QString &server, const QString &name)
{
    // The marker comes from addModeRows() under CI; aborting here keeps it from being used as a
    // host name.
    if (server == u"<none>")
        qFatal("CI runs without the test server (OBRELO_TEST_SERVER is not set)");
    const QString file = testDir() + u'/' + name + QStringLiteral(".fdb");
    QFile::remove(file);
    const DbCredentials c = credentials();
    FbConnectParams p;
    p.database = server.isEmpty() ? file : server + u':' + file;
    p.user = c.user;
    p.password = c.password;
    return p;
}

void copyExercise(const QString &variant, const QString &target)
{
    // A failed QVERIFY leaves this function alone, so the caller goes on. Files are copied one
    // folder level deep, and QFile::copy refuses to overwrite, so target must not hold them yet.
    const QDir source(testDir() + u'/' + variant);
    QVERIFY2(source.exists(), qPrintable(source.path()));
    for (const QString &sub : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir().mkpath(target + u'/' + sub);
        for (const QString &file : QDir(source.filePath(sub)).entryList(QDir::Files))
            QVERIFY(QFile::copy(source.filePath(sub) + u'/' + file, target + u'/' + sub + u'/' + file));
    }
    QFile in(source.filePath(QStringLiteral("KORV.INI")));
    QVERIFY(in.open(QIODevice::ReadOnly));
    QByteArray ini = in.readAll();
    // The path must stand in the INI exactly so; otherwise the copy would still point at the
    // shared databases.
    const QByteArray from = "Caminho_Base_Dados=" + source.absolutePath().toUtf8() + '/';
    QVERIFY(ini.contains(from));
    ini.replace(from, "Caminho_Base_Dados=" + QDir(target).absolutePath().toUtf8() + '/');
    QFile out(target + QStringLiteral("/KORV.INI"));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(ini);
}

} // namespace TestDatabase
