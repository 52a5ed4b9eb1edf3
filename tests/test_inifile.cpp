#include "framework/connection/IniFile.h"
#include "framework/firebird/Win1252.h"
#include "tests/support/ComoNinguem.h"
#include "tests/support/DiscoCheio.h"
#include "tests/support/GravadoresJuntos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

// INI files with the semantics of Windows, and writing that edits one line.
class TestIniFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString write(const char *name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write the test file");
        return path;
    }

    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A KORV.INI as a Windows machine writes one: CRLF, Windows-1252.
    static QByteArray korvIni()
    {
        return QByteArray("; configura\xE7\xE3o da su\xEDte\r\n"
                          "[KORV]\r\n"
                          "Ano=2024\r\n"
                          "DLL = fbclient.dll\r\n"
                          "Caminho_Base_Dados=C:\\KORV_8\\ARQUIVOS\\\r\n"
                          "Diretorio_Servidor=\\\\SRV\\korv_8\\\r\n"
                          "lista=\"a,b\" ; c\r\n"
                          "\r\n"
                          "[analytics]\r\n"
                          "cidade=S\xE3o Paulo\r\n"
                          "ano=1999\r\n"
                          "[Korv]\r\n"
                          "ANO=2030\r\n");
    }

private slots:
    void readsWindowsValues_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("key ignores case") << "korv" << "ANO" << "2024";
        QTest::newRow("section ignores case") << "KoRv" << "dll" << "fbclient.dll";
        QTest::newRow("backslashes kept") << "KORV" << "Caminho_Base_Dados" << "C:\\KORV_8\\ARQUIVOS\\";
        QTest::newRow("UNC path kept") << "KORV" << "Diretorio_Servidor" << "\\\\SRV\\korv_8\\";
        QTest::newRow("quotes commas and semicolon kept") << "KORV" << "lista" << "\"a,b\" ; c";
        QTest::newRow("Windows-1252 text") << "analytics" << "cidade" << QStringLiteral("São Paulo");
        QTest::newRow("first of repeated keys wins") << "KORV" << "ano" << "2024";
        QTest::newRow("missing key gives default") << "KORV" << "Servidor" << "<default>";
        QTest::newRow("missing section gives default") << "OUTRA" << "Ano" << "<default>";
    }
    void readsWindowsValues()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        IniFile ini(write("read.ini", korvIni()));
        QVERIFY(ini.exists());
        QCOMPARE(ini.value(section, key, QStringLiteral("<default>")), expected);
    }

    void existenceAndIntegers()
    {
        IniFile ini(write("exists.ini", korvIni()));
        QVERIFY(ini.sectionExists(QStringLiteral("ANALYTICS")));
        QVERIFY(!ini.sectionExists(QStringLiteral("PLANILHA")));
        QVERIFY(ini.valueExists(QStringLiteral("korv"), QStringLiteral("dll")));
        QVERIFY(!ini.valueExists(QStringLiteral("korv"), QStringLiteral("Servidor")));
        QCOMPARE(ini.readInteger(QStringLiteral("KORV"), QStringLiteral("ano"), -1), 2024);
        QCOMPARE(ini.readInteger(QStringLiteral("KORV"), QStringLiteral("DLL"), -1), -1);
        QCOMPARE(ini.readInteger(QStringLiteral("KORV"), QStringLiteral("nada"), 7), 7);
        QVERIFY(!IniFile(m_dir.filePath(QStringLiteral("absent.ini"))).exists());
    }

    void editKeepsOtherBytes_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("value replaced, spacing and CRLF kept")
            << QByteArray("; x\r\n[KORV]\r\nDLL = old ; y  \r\n\r\nAno=1\r\n") << QByteArray("korv") << QByteArray("dll")
            << QByteArray("; x\r\n[KORV]\r\nDLL = new\r\n\r\nAno=1\r\n");
        QTest::newRow("first of repeated keys replaced")
            << QByteArray("[A]\nk=1\nk=2\n") << QByteArray("A") << QByteArray("K") << QByteArray("[A]\nk=new\nk=2\n");
        QTest::newRow("commented key left alone")
            << QByteArray("[A]\r\n;k=1\r\n") << QByteArray("A") << QByteArray("k")
            << QByteArray("[A]\r\n;k=1\r\nk=new\r\n");
        QTest::newRow("key added after the section's last line")
            << QByteArray("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n") << QByteArray("A") << QByteArray("k")
            << QByteArray("[A]\r\nx=1\r\nk=new\r\n\r\n[B]\r\ny=2\r\n");
        QTest::newRow("section added with the file's line end")
            << QByteArray("[A]\nx=1") << QByteArray("PLANILHA") << QByteArray("OBRELO")
            << QByteArray("[A]\nx=1\n[PLANILHA]\nOBRELO=new\n");
        QTest::newRow("new file gets CRLF")
            << QByteArray() << QByteArray("PLANILHA") << QByteArray("OBRELO") << QByteArray("[PLANILHA]\r\nOBRELO=new\r\n");
        QTest::newRow("empty value replaced")
            << QByteArray("[A]\r\nk=\r\n") << QByteArray("A") << QByteArray("k") << QByteArray("[A]\r\nk=new\r\n");
    }
    void editKeepsOtherBytes()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, after);
        QCOMPARE(IniFile::editedText(before, section, key, "new"), after);
    }

    void writeStringChangesOneLineOnDisk()
    {
        const QString path = write("write.ini", korvIni());
        IniFile ini(path);
        ini.writeString(QStringLiteral("ANALYTICS"), QStringLiteral("Cidade"), QStringLiteral("Ribeirão Preto"));
        QByteArray expected = korvIni();
        expected.replace("cidade=S\xE3o Paulo\r\n", "cidade=Ribeir\xE3o Preto\r\n");
        QCOMPARE(read(path), expected);
        // the object and a fresh reader both see the new value
        QCOMPARE(ini.value(QStringLiteral("analytics"), QStringLiteral("cidade")), QStringLiteral("Ribeirão Preto"));
        QCOMPARE(IniFile(path).value(QStringLiteral("analytics"), QStringLiteral("cidade")),
                 QStringLiteral("Ribeirão Preto"));
    }

    // The file as the reader scans it (byte-order mark, CR, LF or CR LF line
    // ends, headers without "]", a NUL): the value written is the one read.
    void writeStringReadsBack_data()
    {
        QTest::addColumn<QByteArray>("before"); // hex
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("after"); // hex, after writing "2"
        // EF BB BF [A] CR LF k=1 CR LF
        QTest::newRow("UTF-8 byte-order mark before the header")
            << QByteArray("efbbbf5b415d0d0a6b3d310d0a") << "A" << "k" << QByteArray("efbbbf5b415d0d0a6b3d320d0a");
        // EF BB BF [A] CR LF, k in the section without a name
        QTest::newRow("key before the first header goes after the byte-order mark")
            << QByteArray("efbbbf5b415d0d0a") << "" << "k" << QByteArray("efbbbf6b3d320d0a5b415d0d0a");
        // [A] CR k=1 CR
        QTest::newRow("lone CR line ends") << QByteArray("5b415d0d6b3d310d") << "A" << "k" << QByteArray("5b415d0d6b3d320d");
        // [A] CR x=1
        QTest::newRow("key added with the file's lone CR")
            << QByteArray("5b415d0d783d31") << "A" << "k" << QByteArray("5b415d0d783d310d6b3d320d");
        // [A] CR LF x=1 CR LF [B CR LF k=1 CR LF
        QTest::newRow("header without ] is no section")
            << QByteArray("5b415d0d0a783d310d0a5b420d0a6b3d310d0a") << "B" << "k"
            << QByteArray("5b415d0d0a783d310d0a5b420d0a6b3d310d0a5b425d0d0a6b3d320d0a");
        // [A] CR LF x=1 CR LF [A CR LF k=1 CR LF
        QTest::newRow("header without ] ends the section")
            << QByteArray("5b415d0d0a783d310d0a5b410d0a6b3d310d0a") << "A" << "k"
            << QByteArray("5b415d0d0a783d310d0a6b3d320d0a5b410d0a6b3d310d0a");
        // [ CR LF A] CR LF k=1 CR LF
        QTest::newRow("header name on the line after [")
            << QByteArray("5b0d0a415d0d0a6b3d310d0a") << "A" << "k" << QByteArray("5b0d0a415d0d0a6b3d320d0a");
        // [A] CR LF x=1 CR LF NUL [A] CR LF k=1 CR LF
        QTest::newRow("nothing after a NUL is read")
            << QByteArray("5b415d0d0a783d310d0a005b415d0d0a6b3d310d0a") << "A" << "k"
            << QByteArray("5b415d0d0a783d310d0a6b3d320d0a005b415d0d0a6b3d310d0a");
    }
    void writeStringReadsBack()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QByteArray, after);
        const QString path = write("readback.ini", QByteArray::fromHex(before));
        IniFile ini(path);
        ini.writeString(section, key, QStringLiteral("2"));
        QCOMPARE(read(path).toHex(), after);
        QCOMPARE(ini.value(section, key), QStringLiteral("2"));
        QCOMPARE(IniFile(path).value(section, key), QStringLiteral("2"));
    }

    void writeStringRefusesWhatCannotBeStored_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("line break in value") << "k" << "a\r\nb";
        QTest::newRow("character outside Windows-1252") << "k" << QStringLiteral("文件");
        QTest::newRow("equals sign in key") << "a=b" << "v";
        QTest::newRow("comment key") << ";k" << "v";
        QTest::newRow("blank before the value is dropped by the reader") << "k" << " v";
        QTest::newRow("blank after the value is dropped by the reader") << "k" << "v ";
        QTest::newRow("tab after the value is dropped by the reader") << "k" << "v\t";
        QTest::newRow("NUL in the value ends the reader's text") << "k" << QString::fromUtf16(u"a\0b", 3);
        QTest::newRow("NUL in the key") << QString::fromUtf16(u"k\0", 2) << "v";
    }
    void writeStringRefusesWhatCannotBeStored()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        const QString path = write("refuse.ini", korvIni());
        IniFile ini(path);
        QVERIFY_THROWS_EXCEPTION(IniFileError, ini.writeString(QStringLiteral("KORV"), key, value));
        QCOMPARE(read(path), korvIni());
    }

    void writeStringToUnwritableFolderThrows()
    {
        IniFile ini(QStringLiteral("/proc/obrelo-no-such-dir/x.ini"));
        QVERIFY_THROWS_EXCEPTION(IniFileError, ini.writeString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v")));
    }

    // The disk fills after 8 bytes of the 18-byte edited file: the write
    // fails and the old file stays whole.
    void writeStringOnFullDiskLeavesTheFile()
    {
        const QByteArray before = "[KORV]\r\nAno=2024\r\n";
        const QString path = write("full.ini", before);
        IniFile ini(path);
        {
            const DiscoCheio cheio(8);
            QVERIFY_THROWS_EXCEPTION(IniFileError, ini.writeString(QStringLiteral("KORV"), QStringLiteral("Ano"),
                                                                   QStringLiteral("2025")));
        }
        QCOMPARE(read(path), before);
        QCOMPARE(ini.value(QStringLiteral("KORV"), QStringLiteral("Ano")), QStringLiteral("2024"));
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("full.ini*")}, QDir::Files), QStringList("full.ini"));
    }

    // No writing in place: in a folder that refuses new files neither the
    // lock nor a temporary file can be made, and the write fails with the
    // file untouched, though the file itself could be overwritten; the
    // message says why and names the folder.
    void writeStringNeverWritesInPlace()
    {
        const QByteArray before = "[A]\r\nk=1\r\n";
        const QString dadaPeloPai = qEnvironmentVariable("OBRELO_PASTA_SO_LEITURA");
        const QString pasta = dadaPeloPai.isEmpty() ? m_dir.filePath(QStringLiteral("so-leitura")) : dadaPeloPai;
        const QString path = pasta + QStringLiteral("/k.ini");
        if (dadaPeloPai.isEmpty()) {
            QVERIFY(QDir().mkpath(pasta));
            write("so-leitura/k.ini", before);
            const auto todos = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther | QFile::ExeOwner
                               | QFile::ExeGroup | QFile::ExeOther;
            QVERIFY(QFile::setPermissions(path, todos | QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
            QVERIFY(QFile::setPermissions(pasta, todos));
            QVERIFY(QFile::setPermissions(m_dir.path(), todos | QFile::WriteOwner));
        }
        // the temporary folder can be removed afterwards
        const auto devolve = qScopeGuard([&] {
            if (dadaPeloPai.isEmpty())
                QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("OBRELO_PASTA_SO_LEITURA"), pasta);
        if (testeComoNinguem("writeStringNeverWritesInPlace", extra)) {
            IniFile ini(path);
            try {
                ini.writeString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"));
                QFAIL("written");
            } catch (const IniFileError &e) {
                QVERIFY2(e.message().startsWith(QStringLiteral("Não foi possível gravar \"%1\": permissão negada na pasta \"%2\"")
                                                    .arg(path, pasta)),
                         qPrintable(e.message()));
            }
            QCOMPARE(ini.value(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("1"));
        }
        QCOMPARE(read(path), before);
        QCOMPARE(QDir(pasta).entryList(QDir::Files | QDir::Hidden), QStringList(QStringLiteral("k.ini")));
    }

    // A key written only when missing: the check is made on the file as it
    // is when the lock is held, so a value another program wrote meanwhile
    // is kept.
    void writeStringIfMissingKeepsAValueWrittenMeanwhile()
    {
        const QString path = write("missing.ini", "[analytics]\r\n");
        IniFile ini(path);
        QVERIFY(!ini.valueExists(QStringLiteral("analytics"), QStringLiteral("cidade")));
        IniFile(path).writeString(QStringLiteral("analytics"), QStringLiteral("cidade"), QStringLiteral("Bacabal"));
        QVERIFY(!ini.writeStringIfMissing(QStringLiteral("analytics"), QStringLiteral("cidade"), QStringLiteral("Caxias")));
        QCOMPARE(ini.value(QStringLiteral("analytics"), QStringLiteral("cidade")), QStringLiteral("Bacabal"));
        QVERIFY(ini.writeStringIfMissing(QStringLiteral("analytics"), QStringLiteral("pais"), QStringLiteral("Brasil")));
        QCOMPARE(read(path), QByteArray("[analytics]\r\ncidade=Bacabal\r\npais=Brasil\r\n"));
    }

    // Two programs writing KORV.INI at once, as the suite's modules do
    // (each round its own key and the one key both write): every value
    // reported saved is in the file, at every round, and no write fails.
    // Their lock is what keeps them: see the test of the shared file
    // (test_arquivocompartilhado) for one write made in the middle of
    // another without it.
    void twoProgramsWritingAtOnce()
    {
        const QString path = write("concorrente.ini", korvIni());
        constexpr int rodadas = 30;
        const QString erros = gravadoresJuntos(QStringLiteral(GRAVADOR_QUADROMA),
                                               {{path, QStringLiteral("ini"), QStringLiteral("A"), QString::number(rodadas)},
                                                {path, QStringLiteral("ini"), QStringLiteral("B"), QString::number(rodadas)}});
        QVERIFY2(erros.isEmpty(), qPrintable(erros));
        const IniFile ini(path);
        for (const char *nome : {"A", "B"})
            for (int n = 1; n <= rodadas; ++n)
                QCOMPARE(ini.value(QStringLiteral("T"), QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(n)), QString::number(n));
        // the last write of either program
        const QString comum = ini.value(QStringLiteral("T"), QStringLiteral("comum"));
        QVERIFY2(comum == QStringLiteral("A-%1").arg(rodadas) || comum == QStringLiteral("B-%1").arg(rodadas), qPrintable(comum));
        // the rest of the file as it was
        QVERIFY(read(path).startsWith(korvIni()));
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("*concorrente*")}, QDir::Files | QDir::Hidden),
                 QStringList(QStringLiteral("concorrente.ini")));
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "test_inifile.moc"
