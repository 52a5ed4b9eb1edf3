#include "framework/firebird/FbClient.h"
#include "framework/firebird/FbConnection.h"
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

// The program (build/shell/obrelo) ended by SIGTERM or SIGINT while its main
// window is open, as a desktop ends a program: it leaves its event loop,
// frees its windows (the hand-off socket goes away with them), shuts the
// database engine down and exits with 128 + the signal's number.
class TestEncerramento : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void cleanupTestCase() { FbClient::shutdown(); }

    void sinal_data()
    {
        QTest::addColumn<int>("sinal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT (Ctrl+C)") << int(SIGINT);
    }

    void sinal()
    {
        QFETCH(int, sinal);
        const QString pasta = m_dir.path() + QStringLiteral("/demo-%1").arg(sinal);
        TestDatabase::copyExercise(QStringLiteral("demo"), pasta);
        const QString runtime = m_dir.path() + QStringLiteral("/runtime-%1").arg(sinal);
        QVERIFY(QDir().mkpath(runtime));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QProcess programa;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KORV_INI_DIR"), pasta);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        programa.setProcessEnvironment(env);
        programa.start(QStringLiteral(OBRELO_PROGRAMA),
                       {QStringLiteral(OBRELO_TEXTO_LANCAMENTO), QString(), QStringLiteral("TESTE")});
        QVERIFY(programa.waitForStarted());
        // the main window is up once the hand-off listens
        const QString socket = runtime + QStringLiteral("/obrelo-%1").arg(programa.processId());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket) || programa.state() == QProcess::NotRunning, 120000);
        QVERIFY2(programa.state() == QProcess::Running, programa.readAllStandardError().constData());

        QCOMPARE(::kill(pid_t(programa.processId()), sinal), 0);
        QVERIFY(programa.waitForFinished(120000));
        const QString erros = QString::fromUtf8(programa.readAllStandardError());
        QCOMPARE(programa.exitStatus(), QProcess::NormalExit); // its own end, not killed
        QVERIFY2(programa.exitCode() == 128 + sinal, qPrintable(QString::number(programa.exitCode()) + u'\n' + erros));
        QVERIFY2(erros.contains(QStringLiteral("Obrelo encerrado pelo sinal %1: janelas fechadas, base de dados "
                                               "desconectada.").arg(sinal)),
                 qPrintable(erros));
        QVERIFY(!QFile::exists(socket));

        // the database is free again
        const DbCredentials c = TestDatabase::credentials();
        FbConnection db(FbConnectParams{{}, pasta + QStringLiteral("/ARQ2024/KORV2024.FDB"), c.user, c.password, {}});
        db.open();
        QVERIFY(db.isOpen());
    }
};

QTEST_GUILESS_MAIN(TestEncerramento)
#include "test_encerramento.moc"
