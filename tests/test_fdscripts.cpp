/*
 * Exercises the database maintenance work of TFDScripts: reading addresses, splitting and running
 * scripts, backup, restore, validation and user checks. The text and buffer parsers are tested
 * from tables of literal input with no database. The other cases build a small database with
 * novaBase(), hand its parameters to the object through configura(), call one operation and then
 * look at the result through a separate connection, which sees only committed data. contagens()
 * takes row counts before and after, to show what an operation kept or undid. Settings written to
 * _paramsConfig reach the object's own fields only through setParamsConfig().
 */
#include "framework/connection/FDScripts.h"
#include "framework/firebird/FbClient.h"
#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbError.h"
#include "framework/firebird/FbStatement.h"
#include "framework/firebird/FbTransaction.h"
#include "framework/connection/IniFile.h"
#include "tests/support/TestDatabase.h"

#include <QFile>
#include <QTest>

namespace {

// The procedure the audit log sets the session's context through.
void criaSetContexto(FbConnection &c)
{
    FbTransaction tr(c);
    // AsWritten leaves the text alone. In the procedure's body :NOME and :VALOR are variables of
    // the procedure, and the usual conversion of named markers would turn them into question
    // marks.
    FbStatement(tr,
                QStringLiteral("CREATE PROCEDURE SET_CONTEXTO (NOME VARCHAR(80), VALOR VARCHAR(255)) AS "
                               "DECLARE R INTEGER; BEGIN R = RDB$SET_CONTEXT('USER_SESSION', :NOME, :VALOR); END"),
                FbStatement::Markers::AsWritten)
        .execute();
    tr.commit();
}

// A new database with a few tables and rows, closed again.
FbConnectParams novaBase(const QString &server, const QString &nome)
{
    // scratch() supplies the parameters; the database itself comes from create() below. The local
    // connection goes away on return, so callers start with no attachment of this function.
    const FbConnectParams p = TestDatabase::scratch(server, nome);
    FbConnection c(p);
    c.create();
    c.execute(QStringLiteral("CREATE TABLE VERSAO (NROSCRIPT INTEGER)"));
    c.execute(QStringLiteral("CREATE TABLE CLIENTE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60))"));
    c.execute(QStringLiteral("CREATE TABLE NOTA (ID INTEGER NOT NULL PRIMARY KEY, TEXTO BLOB SUB_TYPE TEXT)"));
    c.execute(QStringLiteral("INSERT INTO VERSAO VALUES (15344)"));
    // The counts matter to the cases: IDs 1 to 25 exist, so inserting ID 1 again is a sure
    // duplicate key, while IDs from 100 up are free.
    for (int i = 1; i <= 25; ++i)
        c.execute(QStringLiteral("INSERT INTO CLIENTE VALUES (?, ?)"), std::vector<DbValue>{DbValue(i), DbValue(QStringLiteral("Cliente %1").arg(i))});
    // The text holds accents and a semicolon in a BLOB, which lets the backup case check content
    // and not just the number of rows.
    for (int i = 1; i <= 3; ++i)
        c.execute(QStringLiteral("INSERT INTO NOTA VALUES (?, ?)"), std::vector<DbValue>{DbValue(i), DbValue(QStringLiteral("ação; nota"))});
    criaSetContexto(c);
    return p;
}

void configura(TFDScripts &s, const FbConnectParams &p)
{
    // Two accounts are set: the one that owns the connection to the database, and the
    // administrator read from the credentials file, for work that needs more rights.
    const DbCredentials admin = credenciaisAdministrador(IniFile(TestDatabase::sourceDir() + QStringLiteral("/db/credentials.ini")));
    s._paramsConfig.Server_Port_Database = p.database;
    s._paramsConfig.User_Name = p.user;
    s._paramsConfig.Password = p.password;
    s._paramsConfig.Default_User_Name = admin.user;
    s._paramsConfig.Default_Password = admin.password;
    // Has to come last, because it derives the server, port and database fields from the values
    // assigned above.
    s.setParamsConfig();
}

std::map<QString, qint64> contagens(const FbConnectParams &p)
{
    // A new connection for each call, so the counts show committed rows only and do not depend on
    // a transaction the object under test may have open.
    FbConnection c(p);
    c.open();
    std::map<QString, qint64> r;
    for (const char *t : {"VERSAO", "CLIENTE", "NOTA"}) {
        const QString tabela = QString::fromLatin1(t);
        // A table name cannot be a bound parameter, so it is joined to the text; it comes only
        // from the fixed list above.
        r[tabela] = c.select(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).rows[0][0].toInt();
    }
    return r;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and feeds each from its _data slot
// when there is one. Every case makes its own objects and databases, so none depends on another
// having run before.
class TestFDScripts : public QObject
{
    Q_OBJECT

private slots:
    void enderecos_data();
    void enderecos();
    void enderecoEmBrancoMantemCampos();
    void portas_data();
    void portas();
    void comandosScript_data();
    void comandosScript();
    void versaoServidor_data();
    void versaoServidor();
    void versaoODS_data();
    void versaoODS();

    void versoesNoServidor_data() { TestDatabase::addModeRows(); }
    void versoesNoServidor();
    void processosConectados_data() { TestDatabase::addModeRows(); }
    void processosConectados();
    void backupRestauraValida_data() { TestDatabase::addModeRows(); }
    void backupRestauraValida();
    void script_data() { TestDatabase::addModeRows(); }
    void script();
    void scriptComFalha_data() { TestDatabase::addModeRows(); }
    void scriptComFalha();
    void scriptSemLogDesligado_data() { TestDatabase::addModeRows(); }
    void scriptSemLogDesligado();
    void linhasDeProgresso_data();
    void linhasDeProgresso();
    void respostaDoServico_data();
    void respostaDoServico();
    void listaDeUsuarios_data();
    void listaDeUsuarios();
    void usuariosDoServidor();
    void semAdministradorNaoRoda();
};

// Each row gives an address, its three parts, and the normal form written back from them. With a
// server the normal form states the port, 3050 when the address has none; without a server it is
// just the database.
void TestFDScripts::enderecos_data()
{
    QTest::addColumn<QString>("endereco");
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("porta");
    QTest::addColumn<QString>("banco");
    QTest::addColumn<QString>("conexao");
    QTest::newRow("servidor-porta-windows") << "srv/3050:C:\\dados\\base.fdb" << "srv" << "3050" << "C:\\dados\\base.fdb"
                                            << "srv/3050:C:\\dados\\base.fdb";
    QTest::newRow("servidor-porta-linux") << "srv/3050:/dados/base.fdb" << "srv" << "3050" << "/dados/base.fdb"
                                          << "srv/3050:/dados/base.fdb";
    // Blanks around the separators are dropped from each part.
    QTest::newRow("outra-porta") << " srv / 3051 : /dados/base.fdb " << "srv" << "3051" << "/dados/base.fdb"
                                 << "srv/3051:/dados/base.fdb";
    QTest::newRow("servidor-linux-sem-porta") << "srv:/dados/base.fdb" << "srv" << "3050" << "/dados/base.fdb"
                                              << "srv/3050:/dados/base.fdb";
    // The first colon ends the server name and the second belongs to the drive, so the path keeps
    // its "C:".
    QTest::newRow("servidor-windows-sem-porta") << "srv:C:\\dados\\base.fdb" << "srv" << "3050" << "C:\\dados\\base.fdb"
                                                << "srv/3050:C:\\dados\\base.fdb";
    QTest::newRow("ip-porta") << "127.0.0.1/3057:/tmp/x.fdb" << "127.0.0.1" << "3057" << "/tmp/x.fdb"
                              << "127.0.0.1/3057:/tmp/x.fdb";
    // A single letter before the colon is a drive, not a server, so the address is local.
    QTest::newRow("local-windows") << "C:\\dados\\base.fdb" << "" << "3050" << "C:\\dados\\base.fdb" << "C:\\dados\\base.fdb";
    QTest::newRow("local-linux") << "/dados/base.fdb" << "" << "3050" << "/dados/base.fdb" << "/dados/base.fdb";
    // In a URL the first slash after the host only separates, so the database here is relative:
    // "dados/base.fdb". The next row needs a second slash to get the absolute "/dados/base.fdb".
    QTest::newRow("url") << "inet://srv/dados/base.fdb" << "srv" << "3050" << "dados/base.fdb" << "srv/3050:dados/base.fdb";
    QTest::newRow("url-porta-caminho-absoluto") << "inet://srv:3051//dados/base.fdb" << "srv" << "3051" << "/dados/base.fdb"
                                                << "srv/3051:/dados/base.fdb";
    QTest::newRow("url-windows") << "INET://srv:3052/C:\\dados\\base.fdb" << "srv" << "3052" << "C:\\dados\\base.fdb"
                                 << "srv/3052:C:\\dados\\base.fdb";
    // A name with no separator at all is an alias and is passed on whole, with no server.
    QTest::newRow("apelido") << "korv2024" << "" << "3050" << "korv2024" << "korv2024";
    // The brackets keep the colons of an IPv6 address apart from the one before the port, and they
    // stay in the server field so the normal form can be read again.
    QTest::newRow("url-ipv6-porta") << "inet6://[::1]:3050/db" << "[::1]" << "3050" << "db" << "[::1]/3050:db";
    QTest::newRow("url-ipv6-sem-porta") << "inet6://[fe80::1]//dados/base.fdb" << "[fe80::1]" << "3050" << "/dados/base.fdb"
                                        << "[fe80::1]/3050:/dados/base.fdb";
    QTest::newRow("ipv6-porta") << "[::1]/3051:/dados/base.fdb" << "[::1]" << "3051" << "/dados/base.fdb"
                                << "[::1]/3051:/dados/base.fdb";
    QTest::newRow("ipv6-sem-porta") << "[2001:db8::7]:C:\\dados\\base.fdb" << "[2001:db8::7]" << "3050" << "C:\\dados\\base.fdb"
                                    << "[2001:db8::7]/3050:C:\\dados\\base.fdb";
}

void TestFDScripts::enderecos()
{
    QFETCH(QString, endereco);
    QFETCH(QString, servidor);
    QFETCH(QString, porta);
    QFETCH(QString, banco);
    QFETCH(QString, conexao);
    const EnderecoBanco e = separaEndereco(endereco);
    QCOMPARE(e.servidor, servidor);
    QCOMPARE(e.porta, porta);
    QCOMPARE(e.banco, banco);
    QCOMPARE(e.conexao(), conexao);
    // The service manager is addressed like a database: "srv/3050:service_mgr" on a server, plain
    // "service_mgr" when local.
    QCOMPARE(e.gerenciadorServicos(), servidor.isEmpty() ? QStringLiteral("service_mgr")
                                                         : servidor + u'/' + porta + QStringLiteral(":service_mgr"));

    // The object's own fields: a local path keeps the server fields.
    TFDScripts s;
    s._paramsConfig.Server_Port_Database = endereco;
    s.setParamsConfig();
    // The parser returns an empty server for a local path, while the object goes on with the
    // "localhost" it started with. The two results differ on purpose, so one cannot stand in for
    // the other.
    QCOMPARE(s.pServer(), servidor.isEmpty() ? QStringLiteral("localhost") : servidor);
    QCOMPARE(s.pPort(), porta);
    QCOMPARE(s.pDatabase(), banco);
}

void TestFDScripts::portas_data()
{
    QTest::addColumn<QString>("endereco");
    QTest::addColumn<QString>("porta"); // empty: refused
    // The rows up to the IPv6 one are refused for different reasons: stray colons, values outside
    // the range, letters, a sign, too many digits. The ones after it pass, including both ends of
    // the range.
    QTest::newRow("URL port holding a colon") << "inet://srv:3:51//db" << "";
    QTest::newRow("port 0") << "srv/0:/dados/base.fdb" << "";
    QTest::newRow("port 65536") << "srv/65536:/dados/base.fdb" << "";
    QTest::newRow("port with letters") << "srv/30a5:/dados/base.fdb" << "";
    QTest::newRow("negative port") << "inet://srv:-1/db" << "";
    // Read as a number this would be 3050 and in range; it is the count of digits that gets it
    // refused.
    QTest::newRow("port of six digits") << "srv/003050:/dados/base.fdb" << "";
    QTest::newRow("IPv6 port holding a colon") << "inet6://[::1]:30:50/db" << "";
    QTest::newRow("port 1") << "srv/1:/dados/base.fdb" << "1";
    QTest::newRow("port 65535") << "inet://srv:65535//db" << "65535";
    QTest::newRow("no port: the default") << "srv:/dados/base.fdb" << "3050";
}

// A port is a number from 1 to 65535; anything else is refused, naming the
// port and the address, and the object keeps its fields.
void TestFDScripts::portas()
{
    QFETCH(QString, endereco);
    QFETCH(QString, porta);
    TFDScripts s;
    // Starts from a valid address with a port other than the default, so that a reset to 3050
    // would not be mistaken for fields left as they were.
    s._paramsConfig.Server_Port_Database = QStringLiteral("srv/3051:/a.fdb");
    s.setParamsConfig();
    s._paramsConfig.Server_Port_Database = endereco;
    // An accepted port is checked both in the parser and in the object; the rest of the case is
    // for refused ones only.
    if (!porta.isEmpty()) {
        QCOMPARE(separaEndereco(endereco).porta, porta);
        s.setParamsConfig();
        QCOMPARE(s.pPort(), porta);
        return;
    }
    try {
        separaEndereco(endereco);
        QFAIL("accepted");
    } catch (const std::invalid_argument &e) {
        const QString m = QString::fromUtf8(e.what());
        // The message has to quote the port and then the address exactly as it was given, so that
        // the user can find the entry in the configuration.
        QVERIFY2(m.startsWith(QStringLiteral("Porta \"")) && m.contains(QStringLiteral("\" inválida no endereço da base de dados \"%1\": a "
                                                                                          "porta é um número de 1 a 65535.").arg(endereco)),
                 qPrintable(m));
    }
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, s.setParamsConfig());
    // The object still has the port of the first address: the new one is parsed in full before any
    // field changes.
    QCOMPARE(s.pPort(), QStringLiteral("3051"));
}

void TestFDScripts::enderecoEmBrancoMantemCampos()
{
    TFDScripts s;
    s._paramsConfig.Server_Port_Database = QStringLiteral("srv/3051:/a.fdb");
    s.setParamsConfig();
    // An address of blanks alone is treated as not given. It neither throws nor clears the fields
    // set by the previous call.
    s._paramsConfig.Server_Port_Database = QStringLiteral("   ");
    s.setParamsConfig();
    QCOMPARE(s.pServer(), QStringLiteral("srv"));
    QCOMPARE(s.pPort(), QStringLiteral("3051"));
    QCOMPARE(s.pDatabase(), QStringLiteral("/a.fdb"));
}

void TestFDScripts::comandosScript_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("comandos");
    // A semicolon inside a literal or a comment does not end a command. A comment after the
    // terminator goes with the command that follows it, and the terminator itself is dropped.
    QTest::newRow("ponto-e-virgula-em-texto-e-comentarios")
        << "INSERT INTO T VALUES ('a;b', 'it''s; ok'); -- fim; de linha\n/* bloco; */ UPDATE T SET X = 1;"
        << QStringList{"INSERT INTO T VALUES ('a;b', 'it''s; ok')", "-- fim; de linha\n/* bloco; */ UPDATE T SET X = 1"};
    // SET TERM is an instruction to the splitter and does not appear among the commands. While the
    // terminator is ^, the semicolons of the procedure's body are ordinary text; after the second
    // SET TERM the semicolon ends commands again.
    QTest::newRow("set-term-com-corpo")
        << "SET TERM ^ ;\nCREATE PROCEDURE P AS BEGIN X = 1; Y = 2; END^\nSET TERM ; ^\nCOMMIT;"
        << QStringList{"CREATE PROCEDURE P AS BEGIN X = 1; Y = 2; END", "COMMIT"};
    QTest::newRow("nome-entre-aspas") << "SELECT \"A;B\" FROM T;" << QStringList{"SELECT \"A;B\" FROM T"};
    QTest::newRow("sem-terminador-final") << "DELETE FROM T" << QStringList{"DELETE FROM T"};
    // A piece holding only comments or blanks is not a command; sending it to the engine would be
    // an error.
    QTest::newRow("so-comentarios") << "-- nada;\n/* nada */;  ;" << QStringList{};
}

void TestFDScripts::comandosScript()
{
    QFETCH(QString, script);
    QFETCH(QStringList, comandos);
    QCOMPARE(separaComandosScript(script), comandos);
}

void TestFDScripts::versaoServidor_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("desc");
    QTest::addColumn<QString>("sigla");
    QTest::addColumn<QString>("cliente");
    // The last column is the client version the server asks for, without the platform prefix. It
    // can be empty, as for 3.0 in the next row.
    QTest::newRow("fb25") << "WI-V2.5.9.27139 Firebird 2.5" << "FireBird 2.5" << "FB25" << "2.5.9.27139";
    QTest::newRow("fb30") << "LI-V3.0.11.33703 Firebird 3.0" << "FireBird 3.0" << "FB30" << "";
    QTest::newRow("fb50-versao-do-texto") << "WI-V5.0.1.1469 Firebird 5.0" << "FireBird 5.0" << "FB50" << "5.0.1.1469";
    // For a text that matches no known version, both the description and the short form fall back
    // to the ODS number, which is why the case sets GetODS for all rows.
    QTest::newRow("desconhecido-usa-ods") << "Outro 9.9" << "12.0" << "12.0" << "";
}

void TestFDScripts::versaoServidor()
{
    QFETCH(QString, texto);
    QFETCH(QString, desc);
    QFETCH(QString, sigla);
    QFETCH(QString, cliente);
    TGetParams p;
    p.GetFD = texto;
    p.GetODS = QStringLiteral("12.0");
    mapeiaVersaoServidor(p);
    QCOMPARE(p.GetDescFD, desc);
    QCOMPARE(p.GetSiglaFD, sigla);
    QCOMPARE(p.GetVrsFBClientRequired, cliente);
}

void TestFDScripts::versaoODS_data()
{
    QTest::addColumn<QString>("ods");
    QTest::addColumn<QString>("desc");
    QTest::addColumn<QString>("sigla");
    QTest::newRow("11.2") << "11.2" << "FireBird 2.5" << "FB25";
    QTest::newRow("12.0") << "12.0" << "FireBird 3.0" << "FB30";
    QTest::newRow("13.1") << "13.1" << "FireBird 5.0" << "FB50";
    // An unknown number is still shown: the description wraps it in text, and the short form is
    // the number itself.
    QTest::newRow("outra") << "14.0" << "FireBird OSD 14.0" << "14.0";
}

void TestFDScripts::versaoODS()
{
    QFETCH(QString, ods);
    QFETCH(QString, desc);
    QFETCH(QString, sigla);
    TGetParams p;
    p.GetODS = ods;
    mapeiaVersaoODS(p);
    QCOMPARE(p.GetDescODS, desc);
    QCOMPARE(p.GetSiglaODS, sigla);
}

void TestFDScripts::versoesNoServidor()
{
    QFETCH(QString, server);
    const FbConnectParams p = novaBase(server, QStringLiteral("util_versoes"));
    TFDScripts s;
    configura(s, p);
    // The calls return a text and also fill _getParams, so the fields below are read only after
    // the call that sets them.
    const QString texto = s.getVrsFD();
    QVERIFY2(texto.contains(QStringLiteral("Firebird 3.0")), qPrintable(texto));
    QCOMPARE(s._getParams.GetDescFD, QStringLiteral("FireBird 3.0"));
    QCOMPARE(s._getParams.GetSiglaFD, QStringLiteral("FB30"));
    // The server and the database report the same version because the database was just created by
    // that server; its structure is 12.0. The case therefore expects a Firebird 3.0 engine in both
    // modes.
    QCOMPARE(s.getVrsDB(), QStringLiteral("FireBird 3.0"));
    QCOMPARE(s._getParams.GetODS, QStringLiteral("12.0"));
    QCOMPARE(s._getParams.GetSiglaODS, QStringLiteral("FB30"));
    QCOMPARE(s._getParams.GetDescPageSize, QStringLiteral("Pag. 8192"));
}

void TestFDScripts::processosConectados()
{
    QFETCH(QString, server);
    const FbConnectParams p = novaBase(server, QStringLiteral("util_processos"));
    TFDScripts s;
    configura(s, p);
    // The object's own attachment is left out of the list, so with nobody else connected the list
    // is empty.
    QCOMPARE(s.getListaProcessosConectados(), QString()); // only its own attachment
    FbConnection outra(p);
    outra.open();
    const QString lista = s.getListaProcessosConectados();
    if (server.isEmpty()) {
        // Embedded attachments have no remote address or process: one blank line.
        QCOMPARE(lista, QString());
        // An empty list alone could mean that the second connection was not there. This count
        // shows that it is attached and merely has nothing to print.
        QCOMPARE(s.conexao().select(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0 "
                                                    "AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION")).rows[0][0].toInt(), 1);
    } else {
        QVERIFY2(lista.startsWith(QStringLiteral("127.0.0.1")), qPrintable(lista));
        // The second connection was opened by this test program, so its path closes the line. With
        // a single entry there is no carriage return, the character that would separate it from
        // another.
        QVERIFY2(lista.endsWith(QCoreApplication::applicationFilePath()), qPrintable(lista));
        QVERIFY(!lista.contains(u'\r'));
    }
}

void TestFDScripts::backupRestauraValida()
{
    QFETCH(QString, server);
    const FbConnectParams p = novaBase(server, QStringLiteral("util_backup"));
    const QString arquivo = TestDatabase::testDir() + QStringLiteral("/util_backup.fbk");
    // A file left by an earlier run would satisfy the check that the backup wrote one.
    QFile::remove(arquivo);

    TFDScripts s;
    configura(s, p);
    // A blank file name is refused by the return value, not by an exception, and passing no list
    // for the lines is allowed.
    QVERIFY(!s.execBackup(QStringLiteral("  "), false, nullptr));
    QStringList linhas;
    QVERIFY(s.execBackup(arquivo, false, &linhas));
    QVERIFY(QFile::exists(arquivo));
    // A detailed run writes many lines and names the tables it saves. An almost empty list would
    // mean that the service's output was not read to its end.
    QVERIFY2(linhas.size() > 10, qPrintable(linhas.join(u'\n')));
    QVERIFY2(linhas.join(u'\n').contains(QStringLiteral("CLIENTE")), qPrintable(linhas.join(u'\n')));
    // The lines can be shown to a user or kept in a log, so the account name must not appear in
    // them, whatever its case.
    for (const QString &l : std::as_const(linhas))
        QVERIFY2(!l.contains(p.user, Qt::CaseInsensitive), qPrintable(l));

    // Restored into a new file: every table keeps its rows.
    const FbConnectParams copia = TestDatabase::scratch(server, QStringLiteral("util_backup_copia"));
    TFDScripts r;
    configura(r, copia);
    QStringList linhasRestauracao;
    // The target was only described by scratch() and not created, so the restore has to make the
    // database itself.
    QVERIFY(r.execRestore(arquivo, true, &linhasRestauracao));
    QVERIFY(!linhasRestauracao.isEmpty());
    QCOMPARE(r.pErrorRestoreExec(), QString());
    // The counts are equal only if the three tables came back with 1, 25 and 3 rows; the BLOB read
    // below adds that the accented text is intact too.
    QCOMPARE(contagens(copia), contagens(p));
    FbConnection c(copia);
    c.open();
    QCOMPARE(c.select(QStringLiteral("SELECT TEXTO FROM NOTA WHERE ID = 2")).rows[0][0].toString(), QStringLiteral("ação; nota"));
    // Closed so that the validation and the sweep do not run beside this attachment.
    c.close();

    // A sound database validates without a finding; a sweep runs.
    QStringList linhasValidacao;
    QVERIFY(r.execAnalyze(false, &linhasValidacao));
    QCOMPARE(r.pErrorValidateExec(), QString());
    QVERIFY(r.execSweep(false, nullptr));
}

void TestFDScripts::script()
{
    QFETCH(QString, server);
    const FbConnectParams p = novaBase(server, QStringLiteral("util_script"));
    TFDScripts s;
    configura(s, p);
    // Puts the splitter's hard cases into one real run: semicolons in comments, in a literal and
    // in a procedure's body, and a change of terminator. The ! and & must reach the table as plain
    // characters.
    const QString script = QStringLiteral(
        "/* cria o procedimento; e grava */\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE DOBRA (X INTEGER) RETURNS (Y INTEGER) AS\n"
        "BEGIN\n"
        "  Y = X * 2; -- o dobro; sempre\n"
        "  SUSPEND;\n"
        "END^\n"
        "SET TERM ; ^\n"
        "INSERT INTO CLIENTE VALUES (100, 'um; dois'); -- comentário; com ponto e vírgula\n"
        "INSERT INTO CLIENTE VALUES (101, 'Sim! & não');\n"
        "UPDATE CLIENTE SET NOME = 'x' || NOME WHERE ID = 1;\n");
    // The third argument runs the script in one transaction; the fourth, true here, leaves the
    // session's log flag alone. The number is kept as the script's identification and ends the
    // message if it fails.
    QVERIFY2(s.execScripts(script, 12, true, true), qPrintable(s.pErrorScriptExec()));
    QCOMPARE(s.pNroScriptExec(), 12);
    QCOMPARE(s.pErrorScriptExec(), QString());
    FbConnection c(p);
    c.open();
    QCOMPARE(c.select(QStringLiteral("SELECT NOME FROM CLIENTE WHERE ID = 100")).rows[0][0].toString(), QStringLiteral("um; dois"));
    QCOMPARE(c.select(QStringLiteral("SELECT NOME FROM CLIENTE WHERE ID = 101")).rows[0][0].toString(), QStringLiteral("Sim! & não"));
    QCOMPARE(c.select(QStringLiteral("SELECT NOME FROM CLIENTE WHERE ID = 1")).rows[0][0].toString(), QStringLiteral("xCliente 1"));
    // Calling the procedure proves that its body arrived whole: 21 doubled is 42, and a row comes
    // back only because of the SUSPEND.
    QCOMPARE(c.select(QStringLiteral("SELECT Y FROM DOBRA(21)")).rows[0][0].toInt(), 42);

    // A script that commits itself ("commit;" in any case) keeps what it
    // committed when a later statement fails.
    QVERIFY(!s.execScripts(QStringLiteral("INSERT INTO CLIENTE VALUES (200, 'a');\ncommit;\nINSERT INTO CLIENTE VALUES (200, 'b');"),
                           13, true, true));
    QCOMPARE(c.select(QStringLiteral("SELECT NOME FROM CLIENTE WHERE ID = 200")).rows[0][0].toString(), QStringLiteral("a"));
    // A script with nothing in it counts as done, not as failed.
    QVERIFY(s.execScripts(QStringLiteral("  \n "), 14, true, true));
}

void TestFDScripts::scriptComFalha()
{
    QFETCH(QString, server);
    const FbConnectParams p = novaBase(server, QStringLiteral("util_script_falha"));
    TFDScripts s;
    configura(s, p);
    const auto antes = contagens(p);
    // The log is switched off for the script; the failure gives the
    // session its flag back.
    s.conexao().open();
    // The flag lives in the context of one session, so it has to be set through the object's own
    // connection; any other would not see it.
    s.conexao().execute(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('SESSION_LOG', 'S')"));
    // The third statement repeats key 1 and fails. By then one row was inserted and the notes
    // deleted, which gives the rollback something to undo, and the fourth statement must not run.
    const QString script = QStringLiteral(
        "INSERT INTO CLIENTE VALUES (300, 'novo');\n"
        "DELETE FROM NOTA;\n"
        "INSERT INTO CLIENTE VALUES (1, 'chave repetida');\n"
        "INSERT INTO CLIENTE VALUES (301, 'nunca');\n");
    QVERIFY(!s.execScripts(script, 7, true, false));
    // The message is the engine's error, a carriage return, and then the script's number.
    QVERIFY2(s.pErrorScriptExec().endsWith(QStringLiteral("\rErro script 7")), qPrintable(s.pErrorScriptExec()));
    QVERIFY2(s.pErrorScriptExec().contains(QStringLiteral("CLIENTE")), qPrintable(s.pErrorScriptExec()));
    QCOMPARE(contagens(p), antes);
    // Asked of the same connection as before: the flag is back to 'S' although the script was
    // rolled back.
    QCOMPARE(s.conexao().select(QStringLiteral("SELECT RDB$GET_CONTEXT('USER_SESSION', 'SESSION_LOG') FROM RDB$DATABASE"))
                 .rows[0][0].toString(),
             QStringLiteral("S"));

    // Without a transaction the statements before the failing one stay, and
    // the run still reports the failure.
    QVERIFY(!s.execScripts(script, 8, false, true));
    QVERIFY(s.pErrorScriptExec().endsWith(QStringLiteral("Erro script 8")));
    FbConnection c(p);
    c.open();
    // The delete was committed on its own and is not undone. Of the two new clients, 300 was
    // inserted before the failure and 301 would come after it, so the count is 1.
    QCOMPARE(c.select(QStringLiteral("SELECT COUNT(*) FROM NOTA")).rows[0][0].toInt(), 0);
    QCOMPARE(c.select(QStringLiteral("SELECT COUNT(*) FROM CLIENTE WHERE ID IN (300, 301)")).rows[0][0].toInt(), 1);
}

// The log that cannot be switched off keeps the script from running; one
// that cannot be switched back on after a failure is reported with the
// failure, and the session that still has it off is closed.
void TestFDScripts::scriptSemLogDesligado()
{
    QFETCH(QString, server);
    const FbConnectParams p = novaBase(server, QStringLiteral("util_script_log"));
    {
        FbConnection c(p);
        c.open();
        // Dropped over a connection of its own, which is closed at the end of the block, before
        // the object attaches.
        c.execute(QStringLiteral("DROP PROCEDURE SET_CONTEXTO"));
    }
    TFDScripts s;
    configura(s, p);
    const auto antes = contagens(p);
    // The false at the end asks for the log to be switched off. That step calls the missing
    // procedure and fails, so the insert is not tried and the counts stay as they were.
    QVERIFY(!s.execScripts(QStringLiteral("INSERT INTO CLIENTE VALUES (400, 'sem log');"), 9, true, false));
    QVERIFY2(s.pErrorScriptExec().contains(QStringLiteral("SET_CONTEXTO")), qPrintable(s.pErrorScriptExec()));
    QVERIFY(s.pErrorScriptExec().endsWith(QStringLiteral("\rErro script 9")));
    QCOMPARE(contagens(p), antes);

    // The script itself breaks the procedure (each statement committed on
    // its own), then fails.
    s.closeCnx();
    s.conexao().open();
    criaSetContexto(s.conexao());
    s.conexao().execute(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('SESSION_LOG', 'S')"));
    // The log is switched off while the procedure still works. The script then makes the procedure
    // raise an exception, and the duplicate key stops the run, so the attempt to restore the flag
    // fails as well.
    const QString quebra = QStringLiteral(
        "CREATE EXCEPTION E_SEM_LOG 'sem log';\n"
        "SET TERM ^ ;\n"
        "ALTER PROCEDURE SET_CONTEXTO (NOME VARCHAR(80), VALOR VARCHAR(255)) AS BEGIN EXCEPTION E_SEM_LOG; END^\n"
        "SET TERM ; ^\n"
        "INSERT INTO CLIENTE VALUES (1, 'chave repetida');\n");
    // With false as the third argument each statement is committed by itself. In one transaction
    // the rollback would bring the old procedure back, and the flag could be restored.
    QVERIFY(!s.execScripts(quebra, 10, false, false));
    const QString erro = s.pErrorScriptExec();
    QVERIFY2(erro.contains(QStringLiteral("CLIENTE")), qPrintable(erro));            // the failure itself
    QVERIFY2(erro.contains(QStringLiteral("Falha ao religar o log")), qPrintable(erro)); // and what followed it
    QVERIFY(erro.endsWith(QStringLiteral("\rErro script 10")));
    // The flag ends with its session, so closing is what keeps later work from running with the
    // log still off.
    QVERIFY(!s.conexao().isOpen());
}

// A length in a service reply is trusted only as far as the reply's buffer.
void TestFDScripts::respostaDoServico_data()
{
    QTest::addColumn<QByteArray>("resposta");
    QTest::addColumn<int>("tamanho"); // of the buffer the reply was read into
    QTest::addColumn<bool>("presente");
    QTest::addColumn<QByteArray>("dados");
    QTest::addColumn<bool>("truncado");
    QTest::addColumn<bool>("erro");
    const char linha = static_cast<char>(isc_info_svc_line);
    const QByteArray longa(65535, 'x');
    // The size is passed because the zero in the length would otherwise end the literal. The
    // literals are split after the length because a hex escape would take in following letters
    // such as "ab".
    QTest::newRow("linha") << QByteArray(1, linha) + QByteArray("\x05\x00" "gbak:", 7) + char(isc_info_end) << 32768 << true
                           << QByteArray("gbak:") << false << false;
    // An empty line is present but has no data, which is how the service marks the end of its
    // output. It must not be confused with the next row, where the item is missing.
    QTest::newRow("fim-das-linhas") << QByteArray(1, linha) + QByteArray("\x00\x00", 2) << 32768 << true << QByteArray() << false
                                    << false;
    QTest::newRow("outro-item") << QByteArray(1, char(isc_info_end)) << 32768 << false << QByteArray() << false << false;
    QTest::newRow("com-continuacao") << QByteArray(1, linha) + QByteArray("\x02\x00" "ab", 4) + char(isc_info_truncated) << 32768
                                     << true << QByteArray("ab") << true << false;
    // The three bytes of header and 32765 of data fill the 32768 bytes exactly, yet the length
    // claims 65535. Reading that many would run past the buffer, so it is an error.
    QTest::newRow("comprimento-65535-em-32-kb") << QByteArray(1, linha) + QByteArray("\xff\xff", 2) + longa.left(32765) << 32768
                                                << false << QByteArray() << false << true;
    // 3 bytes of header and a length of 6 make 9 in a buffer of 8, the smallest overrun. With a
    // length of 5, as in the next row, they make 8 and fit, even with no closing byte.
    QTest::newRow("comprimento-que-passa-do-fim-por-um") << QByteArray(1, linha) + QByteArray("\x06\x00" "abcde", 7) << 8 << false
                                                         << QByteArray() << false << true;
    QTest::newRow("comprimento-que-enche-o-buffer") << QByteArray(1, linha) + QByteArray("\x05\x00" "abcde", 7) << 8 << true
                                                    << QByteArray("abcde") << false << false;
}

void TestFDScripts::respostaDoServico()
{
    QFETCH(QByteArray, resposta);
    QFETCH(int, tamanho);
    QFETCH(bool, presente);
    QFETCH(QByteArray, dados);
    QFETCH(bool, truncado);
    QFETCH(bool, erro);
    // the reply at the start of a buffer of that size, the rest zeros
    std::vector<unsigned char> buffer(static_cast<std::size_t>(tamanho), 0);
    std::copy_n(resposta.constData(), std::min<qsizetype>(resposta.size(), tamanho), buffer.begin());
    // A reply that starts with the end mark does not hold the item wanted, so the case asks for
    // the line item and expects no value.
    const unsigned char item = static_cast<unsigned char>(resposta[0] == char(isc_info_end) ? isc_info_svc_line : resposta[0]);
    if (erro) {
        QVERIFY_THROWS_EXCEPTION(FbError, leItemServico(buffer.data(), buffer.size(), item));
        return;
    }
    const auto lido = leItemServico(buffer.data(), buffer.size(), item);
    QCOMPARE(lido.has_value(), presente);
    if (!lido)
        return;
    QCOMPARE(lido->dados, dados);
    QCOMPARE(lido->truncado, truncado);
}

void TestFDScripts::listaDeUsuarios_data()
{
    QTest::addColumn<QByteArray>("dados");
    QTest::addColumn<QStringList>("nomes");
    QTest::addColumn<bool>("erro");
    // The two kinds of entry are built differently: the user number is its tag and four bytes with
    // no length, while a name has a length of two bytes before its text. A reader has to know this
    // to step over the number.
    const QByteArray id = QByteArray(1, char(isc_spb_sec_userid)) + QByteArray("\x01\x00\x00\x00", 4);
    const QByteArray nome = QByteArray(1, char(isc_spb_sec_username));
    QTest::newRow("dois-usuarios") << nome + QByteArray("\x06\x00" "SYSDBA", 8) + id + nome + QByteArray("\x04\x00" "KORV", 6)
                                   << QStringList{"SYSDBA", "KORV"} << false;
    // The length says 64 (0x40) but four bytes follow. The list is refused as a whole rather than
    // returned with a cut name.
    QTest::newRow("nome-cortado") << nome + QByteArray("\x40\x00" "KORV", 6) << QStringList{} << true;
    QTest::newRow("vazia") << QByteArray() << QStringList{} << false;
}

void TestFDScripts::listaDeUsuarios()
{
    QFETCH(QByteArray, dados);
    QFETCH(QStringList, nomes);
    QFETCH(bool, erro);
    if (erro) {
        QVERIFY_THROWS_EXCEPTION(FbError, nomesDeUsuarios(dados));
        return;
    }
    QCOMPARE(nomesDeUsuarios(dados), nomes);
}

void TestFDScripts::linhasDeProgresso_data()
{
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<bool>("mostraUsuario");
    QTest::addColumn<QStringList>("linhas");
    // The configured user is KORVUSER and the line has korvuser, so the match ignores case. The
    // administrator's name is hidden too, and the blanks at both ends are removed.
    QTest::newRow("usuario-escondido") << "  gbak: user korvuser, admin SYSDBA " << false
                                       << QStringList{"gbak: user *****, admin *****"};
    QTest::newRow("usuario-mostrado") << "gbak: user KORVUSER" << true << QStringList{"gbak: user KORVUSER"};
    // A message of blanks alone adds no line to the list.
    QTest::newRow("linha-em-branco") << "   " << false << QStringList{};
}

void TestFDScripts::linhasDeProgresso()
{
    QFETCH(QString, mensagem);
    QFETCH(bool, mostraUsuario);
    QFETCH(QStringList, linhas);
    TFDScripts s;
    s._paramsConfig.User_Name = QStringLiteral("KORVUSER");
    QStringList lista;
    s.progresso(mensagem, &lista, mostraUsuario);
    QCOMPARE(lista, linhas);
    s.progresso(mensagem, nullptr, mostraUsuario); // no list: nothing to do
}

void TestFDScripts::usuariosDoServidor()
{
    const QString server = TestDatabase::serverAddress();
    if (server.isEmpty()) {
        // On a developer's machine the case may be skipped, but under CI a missing server is a
        // failure, so it cannot go unnoticed that these checks did not run.
        if (qEnvironmentVariableIsSet("CI"))
            QFAIL("CI runs without the test server (OBRELO_TEST_SERVER is not set)");
        QSKIP("the user list is a service of the test server");
    }
    const FbConnectParams p = novaBase(server, QStringLiteral("util_usuarios"));
    TFDScripts s;
    configura(s, p);
    // The return value says that the check could be made; whether the user exists is a separate
    // answer, read from pUsuarioCadastrado().
    QVERIFY(s.verifFD_addUsrDB());
    QVERIFY(s.pUsuarioCadastrado());
    QVERIFY(!s.getCaminhoFD().isEmpty());

    // A user the server does not know is reported, never created by the check.
    s._paramsConfig.User_Name = QStringLiteral("NAO_EXISTE_%1").arg(QCoreApplication::applicationPid());
    s._paramsConfig.Password = QStringLiteral("x1");
    s.setParamsConfig();
    QVERIFY(s.verifFD_addUsrDB());
    QVERIFY(!s.pUsuarioCadastrado());
    // Asking a second time would find the user if the first check had created it.
    QVERIFY(s.verifFD_addUsrDB());
    QVERIFY(!s.pUsuarioCadastrado());
    // Creating it is an action of its own.
    s.addUsrDB();
    QVERIFY(s.verifFD_addUsrDB());
    QVERIFY(s.pUsuarioCadastrado());
    // A second creation of the same user is reported as an error, so the caller should check
    // before calling.
    QVERIFY_THROWS_EXCEPTION(FbError, s.addUsrDB()); // already there
}

void TestFDScripts::semAdministradorNaoRoda()
{
    TFDScripts s;
    s._paramsConfig.Server_Port_Database = QStringLiteral("/tmp/nada.fdb");
    // With no administrator password, the three operations that need that account refuse with an
    // error. The name is not touched here, so the SYSDBA expected below is the object's own
    // default.
    s._paramsConfig.Default_Password.clear();
    s.setParamsConfig();
    QCOMPARE(s._paramsConfig.Default_User_Name, QStringLiteral("SYSDBA"));
    QVERIFY_THROWS_EXCEPTION(FbError, s.verifFD_addUsrDB());
    QVERIFY_THROWS_EXCEPTION(FbError, s.getCaminhoFD());
    QVERIFY_THROWS_EXCEPTION(FbError, s.addUsrDB());
}

// This main creates a QCoreApplication without a GUI; the case for connected processes needs it to
// ask for the program's path.
QTEST_GUILESS_MAIN(TestFDScripts)
#include "test_fdscripts.moc"
