/*
 * Checks how KORV.INI is found and how short path codes become folders, by writing small sample
 * files and comparing results with paths worked out by hand. The table-driven slots write a fresh
 * KORV.INI into the "ini" folder under the temporary folder T, where KORV_INI_DIR points, and then
 * call the function under test, which finds the file through that variable. Environment variables
 * belong to the whole process, so a slot that changes KORV_INI_DIR puts the old value back for the
 * slots after it. Qt Test runs the slots in the order they are declared, with initTestCase first
 * and cleanupTestCase last. The last slot goes beyond text and opens a real Firebird database
 * through the configured paths.
 */
#include "framework/connection/Configuracao.h"
#include "framework/firebird/FbClient.h"
#include "framework/firebird/FbConnection.h"
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The configuration folder and the path codes of KORV.INI, on sample files.
class TestConfiguracao : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Known only at run time, so sample files and expected values carry the marker @T@, which is
    // replaced by this path just before use.
    QString T; // the temporary folder, without a final "/"

    // Creates the folder if needed and replaces any earlier KORV.INI in it, so nothing from the
    // previous sample survives. A file that cannot be opened ends the whole program, because the
    // following comparisons would run against the wrong configuration.
    void writeIni(const QString &folder, const QString &text)
    {
        QDir().mkpath(folder);
        QFile f(folder + QStringLiteral("/KORV.INI"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write KORV.INI");
        // QString::replace changes the string in place, hence the copy of the const argument. Line
        // ends become CR LF, as in a Windows file, and the text is stored as Latin-1, so a sample
        // must not use characters outside that set.
        f.write(QString(text).replace(QStringLiteral("@T@"), T).replace(u'\n', QStringLiteral("\r\n")).toLatin1());
    }

    // The sample configurations, by name.
    QString sample(const QString &name)
    {
        // Servidor is what selects server mode. Caminho_Base_Dados is the path as the server sees
        // it and is never touched on disk here, while Diretorio_Servidor is the same installation
        // seen from this machine, so it lies under T, where folders can really be created.
        if (name == u"server-linux")
            return QStringLiteral("[KORV]\nAno=2024\nServidor=srv\nServidorFOTOS=srvf\nSO_Servidor=LINUX\n"
                                  "Caminho_Base_Dados=/dados/korv_8/\nCaminho_Base_Fotos=/dados/fotos/\n"
                                  "Diretorio_Servidor=@T@/Korv_8/Inst/\n");
        // The key is written "ano" here and "Ano" in the other samples, yet the rows expect
        // ARQ2024 from both, so key names must match in either case. Caminho_Base_Fotos names a
        // file instead of a folder, which is the second form the BF code has to accept.
        if (name == u"server-windows")
            return QStringLiteral("[KORV]\nano=2024\nServidor=SRV\nServidorFOTOS=SRV\n"
                                  "Caminho_Base_Dados=C:\\KORV_8\\ARQUIVOS\\\n"
                                  "Caminho_Base_Fotos=C:\\KORV_8\\FOTOS\\KorvFotos.fdb\n"
                                  "Diretorio_Servidor=\\\\SRV\\korv_8\\\n");
        // Without a Servidor key the configuration is in local mode: one path serves both the
        // program and the database, with no host in front.
        if (name == u"local-linux")
            return QStringLiteral("[KORV]\nAno=2024\nCaminho_Base_Dados=@T@/Korv_8/Arquivos/\n");
        if (name == u"local-windows")
            return QStringLiteral("[KORV]\nAno=2024\nCaminho_Base_Dados=C:\\KORV_8\\ARQUIVOS\\\n");
        // The year is deliberately not a number. Codes that only paste it into a folder name still
        // work, and those that add to it or subtract from it must raise.
        if (name == u"bad-year")
            return QStringLiteral("[KORV]\nAno=20x4\nCaminho_Base_Dados=/dados/\n");
        // qFatal does not return, so no value is needed after it. A mistyped sample name in a data
        // row stops the run instead of testing an empty file.
        qFatal("unknown sample");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        T = m_dir.path();
        // Set once for all slots and without a final "/", which DiretorioIni adds by itself.
        // encodeName gives the bytes the file system expects, in case the temporary path is not
        // plain ASCII.
        qputenv("KORV_INI_DIR", QFile::encodeName(T + QStringLiteral("/ini")));
    }
    // Runs after the last slot, when the connection opened by connectionTest has already been
    // closed by its own scope.
    void cleanupTestCase() { FbClient::shutdown(); }

    // The rows follow a pattern: D codes give the folder as this machine sees it, B codes the
    // database path with the host in front, and BK codes the server's path without the host. A and
    // S in a code move the year back or forward, by one when no number follows.
    void pathCodes_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QString>("criada"); // folder that must exist afterwards
        // The last argument is optional: when it is left out the column is empty and pathCodes
        // skips the check that a folder exists.
        auto row = [](const char *tag, const char *ini, const char *codigo, const char *esperado, const char *criada = "") {
            QTest::newRow(tag) << QString::fromLatin1(ini) << QString::fromLatin1(codigo)
                               << QString::fromUtf8(esperado) << QString::fromLatin1(criada);
        };
        // server mode, Linux server, this machine's shared folder
        row("srv D", "server-linux", "D", "@T@/Korv_8/Inst/ARQ2024/");
        row("srv DF", "server-linux", "DF", "@T@/Korv_8/Inst/FOTOS/");
        row("srv B", "server-linux", "B", "srv:/dados/korv_8/ARQ2024/");
        // Caminho_Base_Fotos ends in "/" here, so FOTOS/KORVFOTOS.FDB is appended to it. The host
        // is srvf, from ServidorFOTOS, and not the srv used for the main database.
        row("srv BF folder", "server-linux", "BF", "srvf:/dados/fotos/FOTOS/KORVFOTOS.FDB");
        row("srv DA is previous year", "server-linux", "DA", "@T@/Korv_8/Inst/ARQ2023/");
        // 2024 - 3 = 2021: the digit after DA is the number of years to go back.
        row("srv da3 ignores case", "server-linux", "da3", "@T@/Korv_8/Inst/ARQ2021/");
        row("srv DS is next year", "server-linux", "DS", "@T@/Korv_8/Inst/ARQ2025/");
        row("srv DS2", "server-linux", "DS2", "@T@/Korv_8/Inst/ARQ2026/");
        row("srv BA", "server-linux", "BA", "srv:/dados/korv_8/ARQ2023/");
        row("srv BA2", "server-linux", "BA2", "srv:/dados/korv_8/ARQ2022/");
        // BP gives the year after, 2024 + 1 = 2025, just as BS does without a number.
        row("srv BP", "server-linux", "BP", "srv:/dados/korv_8/ARQ2025/");
        row("srv BS3", "server-linux", "BS3", "srv:/dados/korv_8/ARQ2027/");
        // In this form the digit stands between the letters and also counts years back: B2A is
        // 2024 - 2 = 2022, the same folder as BA2.
        row("srv B2A", "server-linux", "B2A", "srv:/dados/korv_8/ARQ2022/");
        row("srv B3A", "server-linux", "b3a", "srv:/dados/korv_8/ARQ2021/");
        row("srv B4A", "server-linux", "B4A", "srv:/dados/korv_8/ARQ2020/");
        row("srv B5A", "server-linux", "B5A", "srv:/dados/korv_8/ARQ2019/");
        // TABDEF is a sibling of Inst, directly under the Korv_8 level, so it is shared by all
        // years. The fifth argument asks pathCodes to confirm that the folder was made.
        row("srv TD created", "server-linux", "TD", "@T@/Korv_8/TABDEF/", "@T@/Korv_8/TABDEF/");
        row("srv TB", "server-linux", "TB", "srv:/dados/korv_8/TABDEF/");
        row("srv BK", "server-linux", "BK", "/dados/korv_8/ARQ2024/");
        row("srv BKF", "server-linux", "BKF", "/dados/fotos/FOTOS/KORVFOTOS.FDB");
        row("srv BKA", "server-linux", "BKA", "/dados/korv_8/ARQ2023/");
        row("srv BKT", "server-linux", "BKT", "/dados/korv_8/ARQ2024/TEMP/");
        row("srv BKAD created", "server-linux", "BKAD", "@T@/Korv_8/Inst/ARQ2024/BCK/", "@T@/Korv_8/Inst/ARQ2024/BCK/");
        // The returned path and the created folder differ on purpose: the server's view of BCK is
        // returned for the database engine, but the folder can only be made through this machine's
        // view of it. TPB works the same way for TEMP.
        row("srv BKAB creates BKAD", "server-linux", "BKAB", "/dados/korv_8/ARQ2024/BCK/", "@T@/Korv_8/Inst/ARQ2024/BCK/");
        row("srv AP", "server-linux", "AP", "@T@/Korv_8/Inst/");
        row("srv TPD created", "server-linux", "TPD", "@T@/Korv_8/Inst/ARQ2024/TEMP/", "@T@/Korv_8/Inst/ARQ2024/TEMP/");
        row("srv TPB creates TPD", "server-linux", "TPB", "/dados/korv_8/ARQ2024/TEMP/", "@T@/Korv_8/Inst/ARQ2024/TEMP/");
        row("srv DE created", "server-linux", "DE", "@T@/Korv_8/Inst/ARQ2024/EXPORTA/", "@T@/Korv_8/Inst/ARQ2024/EXPORTA/");
        row("srv DI created", "server-linux", "DI", "@T@/Korv_8/Inst/ARQ2024/IMPORTA/", "@T@/Korv_8/Inst/ARQ2024/IMPORTA/");
        row("srv RTM created", "server-linux", "RTM", "@T@/Korv_8/Inst/RTM/", "@T@/Korv_8/Inst/RTM/");
        row("srv EXE keeps case", "server-linux", "EXE", "@T@/Korv_8/");
        // In server mode an unknown code gives an empty string and no error. Local mode behaves
        // differently, as its last rows show.
        row("srv any other is empty", "server-linux", "XYZ", "");
        row("srv B2 is no code", "server-linux", "B2", "");
        // server mode as a Windows machine wrote it
        row("win D", "server-windows", "D", "\\\\SRV\\korv_8\\ARQ2024\\");
        row("win B", "server-windows", "B", "SRV:C:\\KORV_8\\ARQUIVOS\\ARQ2024\\");
        row("win BS", "server-windows", "BS", "SRV:C:\\KORV_8\\ARQUIVOS\\ARQ2025\\");
        // The value already names a file, so nothing is appended to it and its upper and lower
        // case are kept; only the host is put in front.
        row("win BF names a file", "server-windows", "BF", "SRV:C:\\KORV_8\\FOTOS\\KorvFotos.fdb");
        // ARQUIVOS is dropped, and TABDEF sits directly under KORV_8. Backslashes are kept because
        // the separator follows the configured path, not the system running the test.
        row("win TB", "server-windows", "TB", "SRV:C:\\KORV_8\\TABDEF\\");
        row("win BKT", "server-windows", "BKT", "C:\\KORV_8\\ARQUIVOS\\ARQ2024\\TEMP\\");
        row("win EXE", "server-windows", "EXE", "\\\\SRV\\korv_8\\");
        // local mode
        row("loc D", "local-linux", "D", "@T@/Korv_8/Arquivos/ARQ2024/");
        // D, B and BK give the same folder in local mode, since there is no host and no second
        // view of the disk.
        row("loc B", "local-linux", "B", "@T@/Korv_8/Arquivos/ARQ2024/");
        row("loc BK", "local-linux", "BK", "@T@/Korv_8/Arquivos/ARQ2024/");
        row("loc DA", "local-linux", "DA", "@T@/Korv_8/Arquivos/ARQ2023/");
        row("loc BA2", "local-linux", "BA2", "@T@/Korv_8/Arquivos/ARQ2022/");
        row("loc BS", "local-linux", "BS", "@T@/Korv_8/Arquivos/ARQ2025/");
        row("loc B2A", "local-linux", "B2A", "@T@/Korv_8/Arquivos/ARQ2022/");
        row("loc B4A", "local-linux", "B4A", "@T@/Korv_8/Arquivos/ARQ2020/");
        row("loc AP", "local-linux", "AP", "@T@/Korv_8/Arquivos/");
        row("loc BKAD created", "local-linux", "BKAD", "@T@/Korv_8/Arquivos/ARQ2024/BCK/", "@T@/Korv_8/Arquivos/ARQ2024/BCK/");
        row("loc BKAB created", "local-linux", "BKAB", "@T@/Korv_8/Arquivos/ARQ2024/BCK/", "@T@/Korv_8/Arquivos/ARQ2024/BCK/");
        row("loc TPB created", "local-linux", "TPB", "@T@/Korv_8/Arquivos/ARQ2024/TEMP/", "@T@/Korv_8/Arquivos/ARQ2024/TEMP/");
        row("loc TPD created", "local-linux", "TPD", "@T@/Korv_8/Arquivos/ARQ2024/TEMP/", "@T@/Korv_8/Arquivos/ARQ2024/TEMP/");
        row("loc DE created", "local-linux", "DE", "@T@/Korv_8/Arquivos/ARQ2024/EXPORTA/", "@T@/Korv_8/Arquivos/ARQ2024/EXPORTA/");
        row("loc DI created", "local-linux", "DI", "@T@/Korv_8/Arquivos/ARQ2024/IMPORTA/", "@T@/Korv_8/Arquivos/ARQ2024/IMPORTA/");
        row("loc RTM created", "local-linux", "RTM", "@T@/Korv_8/Arquivos/RTM/", "@T@/Korv_8/Arquivos/RTM/");
        row("loc EXE keeps case", "local-linux", "EXE", "@T@/Korv_8/");
        row("loc TB is table definitions", "local-linux", "TB", "@T@/Korv_8/TABDEF/");
        row("loc TD is table definitions", "local-linux", "TD", "@T@/Korv_8/TABDEF/");
        // Local mode answers codes it does not handle with the TABDEF folder instead of an empty
        // string. DS and B5A fall into this group although server mode knows both; B4A is the
        // furthest year back tested in this form.
        row("loc DS has no local form", "local-linux", "DS", "@T@/Korv_8/TABDEF/");
        row("loc B5A has no local form", "local-linux", "B5A", "@T@/Korv_8/TABDEF/");
        row("loc other code", "local-linux", "QQ", "@T@/Korv_8/TABDEF/");
        // local mode as a Windows machine wrote it
        row("locwin D", "local-windows", "D", "C:\\KORV_8\\ARQUIVOS\\ARQ2024\\");
        row("locwin B", "local-windows", "B", "C:\\KORV_8\\ARQUIVOS\\ARQ2024\\");
        row("locwin DA", "local-windows", "DA", "C:\\KORV_8\\ARQUIVOS\\ARQ2023\\");
        row("locwin BS", "local-windows", "BS", "C:\\KORV_8\\ARQUIVOS\\ARQ2025\\");
        row("locwin EXE", "local-windows", "EXE", "C:\\KORV_8\\");
        row("locwin TB", "local-windows", "TB", "C:\\KORV_8\\TABDEF\\");
        // a year that is not a number only matters to the codes that compute one
        row("bad year kept as text by B", "bad-year", "B", "/dados/ARQ20x4/");
    }
    void pathCodes()
    {
        QFETCH(QString, ini);
        QFETCH(QString, codigo);
        QFETCH(QString, esperado);
        QFETCH(QString, criada);
        // Rewritten for each row, so the result depends only on the sample named in that row.
        writeIni(T + QStringLiteral("/ini"), sample(ini));
        // The call comes before the folder check because creating the folder is a side effect of
        // asking for the path.
        QCOMPARE(RetornaCaminho(codigo), esperado.replace(QStringLiteral("@T@"), T));
        if (!criada.isEmpty())
            QVERIFY(QDir(criada.replace(QStringLiteral("@T@"), T)).exists());
    }

    void pathCodeFailures_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");
        // The message quotes the text that could not be read, and DA needs it as a number to go
        // back one year.
        QTest::newRow("year not a number") << "bad-year" << "DA" << "'20x4' não é um valor inteiro válido";
        // Whatever follows DA is read as the number of years, so DAX fails on "X" and is not
        // treated as an unknown code.
        QTest::newRow("offset not a number") << "server-linux" << "DAX" << "'X' não é um valor inteiro válido";
        // DE has to create its folder as well as name it, so a Windows share raises here, while
        // the D code of the same sample only returns text.
        QTest::newRow("Windows folder cannot be created here")
            << "server-windows" << "DE" << "Não é possível criar o diretório: \\\\SRV\\korv_8\\ARQ2024\\EXPORTA\\";
    }
    void pathCodeFailures()
    {
        QFETCH(QString, ini);
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        writeIni(T + QStringLiteral("/ini"), sample(ini));
        try {
            RetornaCaminho(codigo);
            // Reached only if no exception came. QFAIL records the failure and returns from the
            // slot; it does not throw, so the catch below does not see it.
            QFAIL("no error");
        } catch (const std::exception &e) {
            QCOMPARE(QString::fromUtf8(e.what()), mensagem);
        }
    }

    // The exercise's data folder (the TCE-MA semester tables) when it
    // cannot be used: the message names the folder and the KORV.INI key it
    // comes from.
    void dataFolderOfTheExercise_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("mensagem"); // empty: the folder is used
        const QString origem = QStringLiteral("a chave %1 da seção [KORV] de \"@T@/ini/KORV.INI\"");
        // Explains the key's role and is expected only in the server rows. The local row ends
        // after the value, since there the key holds an ordinary folder of this machine.
        const QString papel = QStringLiteral(" Com o servidor de banco de dados (chave Servidor), ela indica a pasta da "
                                             "instalação compartilhada como esta máquina a vê (por exemplo /mnt/korv_8/).");
        // With an empty value there is no path to show, so this message names only the key and the
        // file it should be in.
        QTest::newRow("server without Diretorio_Servidor")
            << "[KORV]\nAno=2024\nServidor=srv\nCaminho_Base_Dados=/dados/\n"
            << QStringLiteral("A pasta de dados do exercício não pôde ser determinada: ") + origem.arg(u"Diretorio_Servidor")
                   + QStringLiteral(" está vazia.") + papel;
        QTest::newRow("server with a folder that is not there")
            << "[KORV]\nAno=2024\nServidor=srv\nDiretorio_Servidor=@T@/nada/\n"
            << QStringLiteral("A pasta de dados do exercício \"@T@/nada/ARQ2024/\" não existe. Ela vem de ")
                   + origem.arg(u"Diretorio_Servidor") + QStringLiteral(" (valor \"@T@/nada/\").") + papel;
        QTest::newRow("server with a Windows share")
            << "[KORV]\nAno=2024\nServidor=srv\nDiretorio_Servidor=\\\\SRV\\korv_8\\\n"
            << QStringLiteral("A pasta de dados do exercício \"\\\\SRV\\korv_8\\ARQ2024\\\" é um caminho do Windows, que esta "
                              "máquina não alcança. Ela vem de ")
                   + origem.arg(u"Diretorio_Servidor") + u'.' + papel;
        QTest::newRow("local without the folder")
            << "[KORV]\nAno=2024\nCaminho_Base_Dados=@T@/falta/\n"
            << QStringLiteral("A pasta de dados do exercício \"@T@/falta/ARQ2024/\" não existe. Ela vem de ")
                   + origem.arg(u"Caminho_Base_Dados") + QStringLiteral(" (valor \"@T@/falta/\").");
        // An empty message marks the success row: its folder is T/inst/, where the test creates
        // ARQ2024.
        QTest::newRow("server folder there") << "[KORV]\nAno=2024\nServidor=srv\nDiretorio_Servidor=@T@/inst/\n" << QString();
    }
    void dataFolderOfTheExercise()
    {
        QFETCH(QString, ini);
        QFETCH(QString, mensagem);
        // Here the column holds the whole text of the file, not the name of a sample as in
        // pathCodes.
        writeIni(T + QStringLiteral("/ini"), ini);
        QVERIFY(QDir().mkpath(T + QStringLiteral("/inst/ARQ2024")));
        try {
            QCOMPARE(pastaDadosExercicio(), T + QStringLiteral("/inst/ARQ2024/"));
            // Catches a row that expected a message but got a folder. In the other direction, an
            // exception in the success row fails too, because its text is compared with an empty
            // message.
            QVERIFY(mensagem.isEmpty());
        } catch (const std::runtime_error &e) {
            QCOMPARE(QString::fromUtf8(e.what()), mensagem.replace(QStringLiteral("@T@"), T));
        }
    }

    void folderThatCannotBeCreatedRaises()
    {
        // a file stands where the folder should be
        writeIni(T + QStringLiteral("/ini"), QStringLiteral("[KORV]\nAno=2024\nCaminho_Base_Dados=@T@/blocked/\n"));
        QDir().mkpath(T + QStringLiteral("/blocked"));
        QFile f(T + QStringLiteral("/blocked/RTM"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // RTM must exist as a folder under the base path, and a plain file already has that name,
        // so creating it fails and the error must reach the caller.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, RetornaCaminho(QStringLiteral("RTM")));
    }

    void folderOfTheConfiguration()
    {
        const QByteArray saved = qgetenv("KORV_INI_DIR");
        qunsetenv("KORV_INI_DIR");
        // without the variable and without terminal services: the program's folder
        QCOMPARE(DiretorioIni(QStringLiteral("KORV.INI")), pastaPrograma());
        qputenv("KORV_INI_DIR", QByteArray("/some/folder"));
        // The variable wins without the folder having to exist, and the missing final "/" is
        // added, since callers append file names directly.
        QCOMPARE(DiretorioIni(QStringLiteral("KORV.INI")), QStringLiteral("/some/folder/"));
        qputenv("KORV_INI_DIR", saved);
    }

    void terminalServicesCopyPerUser()
    {
        const QByteArray saved = qgetenv("KORV_INI_DIR");
        qunsetenv("KORV_INI_DIR");
        const QString programIni = pastaPrograma() + QStringLiteral("KORV.INI");
        // The slot writes and later deletes a KORV.INI beside the program itself, so it refuses to
        // start if one is already there.
        QVERIFY(!QFile::exists(programIni));
        writeIni(pastaPrograma(), QStringLiteral("[KORV]\nTERMINAL_SERVICES=S\nAno=2024\n"));
        qputenv("APPDATA", QFile::encodeName(T + QStringLiteral("/appdata")));
        const QString perUser = T + QStringLiteral("/appdata/Quelvar/KORV_8/");
        // The first look-up makes the copy: the folder does not exist before this call, and the
        // next check finds the file in it.
        QCOMPARE(DiretorioIni(QStringLiteral("KORV.INI")), perUser);
        QVERIFY(QFile::exists(perUser + QStringLiteral("KORV.INI")));
        // later changes of the program folder's file do not reach the copy
        writeIni(pastaPrograma(), QStringLiteral("[KORV]\nTERMINAL_SERVICES=S\nAno=2030\n"));
        QCOMPARE(DiretorioIni(QStringLiteral("KORV.INI")), perUser);
        // The year shows which file was read: 2024 comes from the user's copy, 2030 from the
        // changed original. Neither has a base path, so the result is just the year's folder.
        QCOMPARE(RetornaCaminho(QStringLiteral("D")), QStringLiteral("ARQ2024/"));
        // forcing with the copy present does not overwrite it: the program's folder
        QCOMPARE(DiretorioIni(QStringLiteral("KORV.INI"), true), pastaPrograma());
        // the maker's domain keeps the program folder's parent as one more level
        qputenv("USERDOMAIN", QByteArray(" quelvar "));
        // The program folder ends in "/", so the last part is empty. For "/a/b/c/" the parts are
        // "", a, b, c and "", and index 5 - 3 = 2 gives b, the parent of the program folder.
        const QStringList parts = pastaPrograma().split(u'/');
        const QString level = T + QStringLiteral("/appdata/Quelvar/") + parts[parts.size() - 3] + QStringLiteral("/KORV_8/");
        QCOMPARE(DiretorioIni(QStringLiteral("KORV.INI")), level);
        qunsetenv("USERDOMAIN");
        // not in terminal-services mode: the program's folder
        writeIni(pastaPrograma(), QStringLiteral("[KORV]\nTERMINAL_SERVICES=N\n"));
        QCOMPARE(DiretorioIni(QStringLiteral("KORV.INI")), pastaPrograma());
        // Removed so that later look-ups in the program's folder do not find this sample.
        QFile::remove(programIni);
        qunsetenv("APPDATA");
        qputenv("KORV_INI_DIR", saved);
    }

    void hookRunsOnEveryLookUp()
    {
        int calls = 0;
        defineInstalaTrataErro([&calls] { ++calls; });
        DiretorioIni(QStringLiteral("KORV.INI"));
        RetornaCaminho(QStringLiteral("D"));
        // The hook holds a reference to the local counter, so it must be taken out before the slot
        // returns; a later look-up would otherwise write to a dead variable.
        defineInstalaTrataErro({});
        // One run for each of the two calls is the minimum. More is allowed, as a call may look
        // the file up more than once.
        QVERIFY(calls >= 2);
    }

    void fileNamesIgnoreCase()
    {
        const QString folder = T + QStringLiteral("/case/");
        QDir().mkpath(folder);
        QFile f(folder + QStringLiteral("Korv.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // The name found on disk is returned, not the one asked for, which matters on file systems
        // that distinguish case. If no file matches, the asked name comes back unchanged, as the
        // next line checks.
        QCOMPARE(arquivoNaPasta(folder, QStringLiteral("KORV.INI")), folder + QStringLiteral("Korv.ini"));
        QCOMPARE(arquivoNaPasta(folder, QStringLiteral("razozar.ini")), folder + QStringLiteral("razozar.ini"));
    }

    void moduleName()
    {
        QCOMPARE(NomeModulo(), QStringLiteral("test_configuracao"));
        qputenv("OBRELO_TEST_VAR", QByteArray("x y"));
        QCOMPARE(LeVariavelAmbiente(QStringLiteral("OBRELO_TEST_VAR")), QStringLiteral("x y"));
        QCOMPARE(LeVariavelAmbiente(QStringLiteral("OBRELO_NO_SUCH_VAR")), QString());
    }

    void connectionTest()
    {
        // a database in the exercise's folder of local mode
        const QString base = T + QStringLiteral("/db/Korv_8/");
        // The test server's user and password go into the file because TestaConexaoBase takes only
        // a file name and a path code, with no parameter for a login.
        writeIni(T + QStringLiteral("/ini"),
                 QStringLiteral("[KORV]\nAno=2024\nCaminho_Base_Dados=") + base + u'\n'
                     + QStringLiteral("Usuario_Base_Dados=") + TestDatabase::credentials().user + u'\n'
                     + QStringLiteral("Senha_Base_Dados=") + TestDatabase::credentials().password + u'\n');
        QDir().mkpath(base + QStringLiteral("ARQ2024"));
        // The folder for 2023 exists but stays without a database, so the DA check further down
        // fails for the missing file and not for a missing folder.
        QDir().mkpath(base + QStringLiteral("ARQ2023"));
        FbConnectParams p = TestDatabase::scratch(QString(), QStringLiteral("unused"));
        p.database = base + QStringLiteral("ARQ2024/KORV2024.FDB");
        {
            // The inner scope closes the creating connection before the checks open the database
            // on their own.
            FbConnection c(p);
            c.create();
        }
        QVERIFY(TestaConexaoBase(QStringLiteral("KORV2024.FDB"), QStringLiteral("D")));
        QVERIFY(TestaConexaoBase(QStringLiteral("KORV2024.FDB"), QStringLiteral("B")));
        QVERIFY(!TestaConexaoBase(QStringLiteral("KORV2023.FDB"), QStringLiteral("DA")));
        // DAX makes RetornaCaminho raise, as pathCodeFailures shows; here the same mistake has to
        // come back as false.
        QVERIFY(!TestaConexaoBase(QStringLiteral("KORV2024.FDB"), QStringLiteral("DAX")));
    }
};

// Starts a QCoreApplication only, so the test runs without a display. The moc file is included
// afterwards because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestConfiguracao)
#include "test_configuracao.moc"
