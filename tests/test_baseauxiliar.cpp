/*
 * Checks how a second exercise's database is found, opened, queried and closed beside the current
 * one. Each test first has configura rewrite KORV.INI for the wanted mode, then calls
 * conectaBaseAuxiliar with a file name and a path code and examines the object it returns. That
 * order matters because the connection takes its server, folder and account from those settings.
 * An empty server name means the embedded engine.
 */
#include "framework/firebird/FbClient.h"
#include "statements/pattern/BaseAuxiliar.h"
#include "tests/support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The connection to another exercise's database beside the current one, in
// embedded and server mode, on a copy of the demo exercise (2023, 2024 and
// 2025 side by side, KORV.INI on 2024): the path codes, one read, a missing
// file that is "not available" with its note.
class TestBaseAuxiliar : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Root of the copied exercise; the expected database paths are built from it.
    QString m_pasta;

    // KORV.INI on the copy, local (server empty) or through the server.
    void configura(const QString &servidor)
    {
        // The marker row makes a CI run without a server fail visibly instead of leaving server
        // mode untested.
        if (servidor == QLatin1String("<none>"))
            QFAIL("CI runs without the test server (OBRELO_TEST_SERVER is not set)");
        const DbCredentials c = TestDatabase::credentials();
        QFile ini(m_pasta + QStringLiteral("/KORV.INI"));
        // Truncating leaves nothing of the previous row's settings. The file is closed when this
        // function returns, so the content is on disk before the connection reads it.
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Passing the four values in one arg() call replaces them in a single pass, so a percent
        // sign inside a folder or password is not taken for a marker.
        ini.write(QStringLiteral("[KORV]\nano=2024\nDLL=\nServidor=%1\nSO_Servidor=LINUX\nCaminho_Base_Dados=%2/\n"
                                 "Usuario_Base_Dados=%3\nSenha_Base_Dados=%4\n")
                      .arg(servidor, m_pasta, c.user, c.password)
                      .toUtf8());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_pasta = m_dir.path() + QStringLiteral("/demo");
        TestDatabase::copyExercise(QStringLiteral("demo"), m_pasta);
        qputenv("KORV_INI_DIR", m_pasta.toUtf8());
    }

    void cleanupTestCase() { FbClient::shutdown(); }

    void abreOutroExercicio_data()
    {
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("exercicio");
        QTest::addColumn<QString>("pasta");
        struct Caso { const char *nome, *arquivo, *codigo, *exercicio, *pasta; };
        // The code picks the year folder relative to 2024: BA gives ARQ2023, BS gives ARQ2025 and
        // D stays in ARQ2024.
        const Caso casos[] = {
            {"anterior (BA)", "KORV2023.FDB", "BA", "2023", "ARQ2023"},
            {"seguinte (BS)", "KORV2025.FDB", "BS", "2025", "ARQ2025"},
            {"código de dados DA vira BA", "KORV2023.FDB", "DA", "2023", "ARQ2023"},
            {"D vira B, o próprio exercício", "KORV2024.FDB", "D", "2024", "ARQ2024"},
        };
        // Embedded mode is always tested. The four cases give 4 rows without a server and 8 with
        // one; on CI a missing server still gives 8, the last 4 carrying the failing marker.
        QStringList modos{QString()};
        if (!TestDatabase::serverAddress().isEmpty())
            modos << TestDatabase::serverAddress();
        else if (qEnvironmentVariableIsSet("CI"))
            modos << QStringLiteral("<none>");
        for (const QString &modo : modos)
            for (const Caso &c : casos)
                QTest::newRow(qPrintable((modo.isEmpty() ? QStringLiteral("embutido: ") : QStringLiteral("servidor: "))
                                         + QString::fromUtf8(c.nome)))
                    << modo << c.arquivo << c.codigo << c.exercicio << c.pasta;
    }

    void abreOutroExercicio()
    {
        QFETCH(QString, servidor);
        QFETCH(QString, arquivo);
        QFETCH(QString, codigo);
        QFETCH(QString, exercicio);
        QFETCH(QString, pasta);
        configura(servidor);
        BaseAuxiliar base = conectaBaseAuxiliar(arquivo, codigo);
        QVERIFY2(base.disponivel(), qPrintable(base.motivo()));
        QVERIFY(base.motivo().isEmpty());
        // For KORV2023.FDB with BA this is the copy's folder plus /ARQ2023/KORV2023.FDB; server
        // mode puts the server name and a colon in front.
        const QString esperado = m_pasta + u'/' + pasta + u'/' + arquivo;
        QCOMPARE(base.caminho(), servidor.isEmpty() ? esperado : servidor + u':' + esperado);
        // Asks for the exercise's own year, so the single row proves that the right database was
        // opened and not just any one. It also exercises a named parameter.
        const FbResult r = base.consulta(QStringLiteral("SELECT MEXER FROM CADCLI WHERE MEXER = :ANO"),
                                         {{QStringLiteral("ANO"), exercicio}});
        QCOMPARE(r.rows.size(), std::size_t(1));
        QCOMPARE(r.rows[0][0].toString(), exercicio);
        base.fecha();
        // Closing makes the object report itself unavailable, the same state as a connection that
        // never opened.
        QVERIFY(!base.disponivel());
        // once more: a new attachment each time
        QVERIFY(conectaBaseAuxiliar(arquivo, codigo).disponivel());
    }

    // No file for that exercise: not available, never an exception, the
    // reason and the place kept for the user's note.
    void arquivoAusente_data() { TestDatabase::addModeRows(); }

    void arquivoAusente()
    {
        // The column is called "server" here because the shared helper defines it; QFETCH needs
        // that exact name.
        QFETCH(QString, server);
        configura(server);
        BaseAuxiliar base = conectaBaseAuxiliar(QStringLiteral("KORV2022.FDB"), QStringLiteral("BA"));
        QVERIFY(!base.disponivel());
        QVERIFY(!base.motivo().isEmpty());
        // The folder comes from the code and not from the file name: BA on exercise 2024 leads to
        // ARQ2023 even though the file is named for 2022. The path is kept although nothing was
        // opened, because the note shows it.
        QVERIFY(base.caminho().endsWith(QStringLiteral("/ARQ2023/KORV2022.FDB")));
        // Querying an unavailable database is a programming error and throws, so callers have to
        // ask disponivel() first.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, base.consulta(QStringLiteral("SELECT 1 FROM RDB$DATABASE")));
        QCOMPARE(BaseAuxiliar::textoAviso(QStringLiteral("2022"), base.caminho()),
                 QStringLiteral("Base de dados do exercício 2022 não disponível (") + base.caminho()
                     + QStringLiteral("): os valores que dependem dela foram considerados 0."));
        // a year folder that does not exist either
        QVERIFY(!conectaBaseAuxiliar(QStringLiteral("KORV2030.FDB"), QStringLiteral("BS6")).disponivel());
    }

    // A wrong account in the settings: not available as well.
    void contaErrada()
    {
        if (TestDatabase::serverAddress().isEmpty())
            QSKIP("the embedded engine does not check the password");
        configura(TestDatabase::serverAddress());
        // The settings file holds the valid password; this variable takes precedence over it,
        // which is what makes the login fail.
        qputenv("KORV_DB_PASSWORD", "senha-errada");
        BaseAuxiliar base = conectaBaseAuxiliar(QStringLiteral("KORV2023.FDB"), QStringLiteral("BA"));
        // Removed before the checks, because a failing QVERIFY leaves the function at once and the
        // wrong password would stay set for whatever runs next.
        qunsetenv("KORV_DB_PASSWORD");
        QVERIFY(!base.disponivel());
        QVERIFY(!base.motivo().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestBaseAuxiliar)
#include "test_baseauxiliar.moc"
