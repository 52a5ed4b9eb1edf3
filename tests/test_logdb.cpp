/*
 * Runs the audit log against scratch Firebird databases and compares what reaches LOG_DB,
 * FX_ADDLOG and the session's context variables. criaBase builds the schema, once for the shared
 * m_base and again for tests that need their own server, version or trigger. Messages travel by
 * two routes: TdmNewLog inserts into LOG_DB itself, or the text goes through the procedure ADDLOG,
 * which here copies its arguments into FX_ADDLOG. initTestCase must come first, since it sets the
 * INI folder and opens m_base; tests that count rows in m_base delete the old ones before they
 * write.
 */
#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbStatement.h"
#include "framework/firebird/FbTransaction.h"
#include "framework/connection/Funcoes.h"
#include "framework/connection/LogDB.h"
#include "framework/connection/TCadCli.h"
#include "framework/connection/TdmNewLog.h"
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QTest>

namespace {

// Runs one statement in a transaction of its own. Firebird shows new metadata to other
// transactions only after the commit, and the inserts and procedures that follow depend on the
// tables created here.
void ddl(FbConnection &c, const QString &sql)
{
    FbTransaction tr(c);
    // AsWritten leaves the text to Firebird untouched: the procedure bodies below contain names
    // such as :NOME, which belong to the procedure and are not parameters to bind.
    FbStatement(tr, sql, FbStatement::Markers::AsWritten).execute();
    tr.commit();
}

// A database with the audit tables and procedures; open on return.
// versao < 0: no VERSAO table.
void criaBase(FbConnection &c, const QString &server, const QString &nome, int versao = 15343)
{
    c.setParams(TestDatabase::scratch(server, nome));
    c.create();
    if (versao >= 0) {
        // The script number is what formasDoInsert raises to 15344, where the INSERT into LOG_DB
        // is expected to name PK_LOG_DB and DB; without the table, criacaoNuncaFalha expects the
        // short form.
        ddl(c, QStringLiteral("CREATE TABLE VERSAO (NROSCRIPT INTEGER)"));
        c.execute(QStringLiteral("INSERT INTO VERSAO VALUES (?)"), std::vector<DbValue>{DbValue(versao)});
    }
    ddl(c, QStringLiteral("CREATE TABLE CADCLI (CGC VARCHAR(18), MEXER VARCHAR(4), ENDERE VARCHAR(80), DB INTEGER)"));
    ddl(c, QStringLiteral("CREATE TABLE TABEMPRESA (EMPRESA INTEGER, TIPO INTEGER)"));
    // The one entity has DB 3, the number the SENHA rows carry and the tests hand to TCadCli.
    c.execute(QStringLiteral("INSERT INTO CADCLI (CGC, MEXER, DB) VALUES ('1', '2024', 3)"));
    // PK_LOG_DB has no constraint and no trigger fills it. The short INSERT, which leaves it out,
    // is therefore accepted, and the long one can be checked for the very value it sent.
    ddl(c, QStringLiteral("CREATE TABLE LOG_DB (PK_LOG_DB INTEGER, DB INTEGER, USUARIO VARCHAR(255), CPF VARCHAR(18), "
                          "ACAO VARCHAR(20), TABELA VARCHAR(63), LOG BLOB SUB_TYPE TEXT, SQL BLOB SUB_TYPE TEXT, "
                          "CAMINHOARQ VARCHAR(255), NOMEARQ VARCHAR(100), VERSAOARQ VARCHAR(20))"));
    ddl(c, QStringLiteral("CREATE TABLE SENHA (NOME VARCHAR(80), LOGIN VARCHAR(30), CPF VARCHAR(18), DB INTEGER)"));
    ddl(c, QStringLiteral("CREATE TABLE FX_ADDLOG (TEXTOLOG BLOB SUB_TYPE TEXT, ACAO VARCHAR(20), TABELA VARCHAR(63), DB INTEGER)"));
    // Has a primary key and a named unique constraint, the two keys that textoRegistro expects in
    // the heading of a log text.
    ddl(c, QStringLiteral("CREATE TABLE CLIENTE (ID INTEGER NOT NULL PRIMARY KEY, CODIGO VARCHAR(10), NOME VARCHAR(60), "
                          "SALDO DOUBLE PRECISION, NASC DATE, CONSTRAINT IXU_CLIENTE_CODIGO UNIQUE (CODIGO))"));
    // Without any key, for the text that textoRegistro gives when there is none to name.
    ddl(c, QStringLiteral("CREATE TABLE SEMCHAVE (NOME VARCHAR(60))"));
    // RDB$SET_CONTEXT is a function, so its result has to be assigned even though R is not used
    // afterwards. Variables in USER_SESSION last as long as the connection, which is why a close
    // empties them.
    ddl(c, QStringLiteral("CREATE PROCEDURE SET_CONTEXTO (NOME VARCHAR(80), VALOR VARCHAR(255)) AS DECLARE R INTEGER; "
                          "BEGIN R = RDB$SET_CONTEXT('USER_SESSION', :NOME, :VALOR); END"));
    // Copies its arguments unchanged, so a test can read back exactly what the log passed, nulls
    // included.
    ddl(c, QStringLiteral("CREATE PROCEDURE ADDLOG (TEXTOLOG BLOB SUB_TYPE TEXT, ACAO VARCHAR(20), TABELA VARCHAR(63), DB INTEGER) "
                          "AS BEGIN INSERT INTO FX_ADDLOG (TEXTOLOG, ACAO, TABELA, DB) VALUES (:TEXTOLOG, :ACAO, :TABELA, :DB); END"));
    // The rows are chosen to collide: ana is the login of ANA SILVA, while the name ANA belongs to
    // the login ana2, so a search by login and one by name give different people. D'ÁVILA brings a
    // quote, an accent and a CPF with blanks around it, and SEM CPF an empty one.
    const char *senhas[][3] = {{"ANA SILVA", "ana", "111.222.333-44"}, {"ANA", "ana2", "555.666.777-88"},
                               {"D'ÁVILA", "davila", " 999.888.777-66 "}, {"SEM CPF", "semcpf", ""}};
    for (const auto &s : senhas)
        c.execute(QStringLiteral("INSERT INTO SENHA (NOME, LOGIN, CPF, DB) VALUES (?, ?, ?, 3)"),
                  std::vector<DbValue>{DbValue(QString::fromUtf8(s[0])), DbValue(QString::fromUtf8(s[1])),
                                       DbValue(QString::fromUtf8(s[2]))});
}

// Reads a variable from the session of the connection given, so it must be the connection the log
// is bound to. A variable that was not set comes back as the text <null>, which keeps it apart
// from an empty one.
QString contexto(FbConnection &c, const char *nome)
{
    // RDB$DATABASE has exactly one row, so the query always yields a first row to read.
    const FbResult r = c.select(QStringLiteral("SELECT RDB$GET_CONTEXT('USER_SESSION', ?) FROM RDB$DATABASE"),
                                std::vector<DbValue>{DbValue(QString::fromLatin1(nome))});
    return r.rows[0][0].isNull() ? QStringLiteral("<null>") : r.rows[0][0].toString();
}

// Column order is that of CLIENTE, and registro takes its values by position: the fourth is SALDO
// and the fifth NASC. Nothing here says which column is a key.
std::vector<FieldDef> camposCliente()
{
    return {{QStringLiteral("ID"), FieldType::Integer}, {QStringLiteral("CODIGO"), FieldType::String, 10},
            {QStringLiteral("NOME"), FieldType::String, 60}, {QStringLiteral("SALDO"), FieldType::Float},
            {QStringLiteral("NASC"), FieldType::Date}};
}

// The first list becomes the current values, the second the values before a change. Insertions and
// deletions pass one list, so for a deletion the removed row is in the current values.
ClientDataSet::StoredRow registro(std::vector<DbValue> valores, std::vector<DbValue> originais = {})
{
    ClientDataSet::StoredRow r;
    r.values = std::move(valores);
    r.original = std::move(originais);
    return r;
}

} // namespace

// Qt runs initTestCase before the other slots and then the tests in the order declared. The two
// _data slots written inline take their rows from addModeRows, which supplies the server column
// that both tests fetch, so each of them runs once per row.
class TestLogDB : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sessaoWeb_data();
    void sessaoWeb();
    void semConexao();
    void contextoDaSessao_data() { TestDatabase::addModeRows(); }
    void contextoDaSessao();
    void textosDoLog();

    void criacaoNuncaFalha();
    void formasDoInsert();
    void textoRegistro();
    void alteracaoGravaLinha_data() { TestDatabase::addModeRows(); }
    void alteracaoGravaLinha();
    void cpfDoUsuario();
    void entradasDeTexto();
    void modoTrigger();

private:
    // Stays open for the whole run and is shared by textosDoLog, textoRegistro, cpfDoUsuario and
    // entradasDeTexto. Rows one of them leaves behind are visible to the next.
    FbConnection m_base;
};

void TestLogDB::initTestCase()
{
    // No KORV.INI: the connection kind is its default.
    const QString pasta = TestDatabase::testDir() + QStringLiteral("/logdb_ini");
    QDir().mkpath(pasta);
    // Has to be set before a log object is made. contextoDaSessao expects SESSION_TIPOCNX to be
    // TERMINAL, which holds as long as no KORV.INI in this folder names another kind.
    qputenv("KORV_INI_DIR", pasta.toLocal8Bit());
    criaBase(m_base, QString(), QStringLiteral("logdb_base"));
}

// The answer depends on the text of the path, so none of these files needs to exist. A network
// share and a .dll give S; a program on a drive letter or under a local Unix folder gives N.
void TestLogDB::sessaoWeb_data()
{
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<QString>("web");
    QTest::newRow("programa-local") << "/opt/korv/obrelo" << "N";
    QTest::newRow("unidade-windows") << "C:\\KORV\\OBRELO8.EXE" << "N";
    // With the escapes resolved, the path starts with two backslashes, the mark of a share, and
    // has single ones after that.
    QTest::newRow("compartilhamento") << "\\\\servidor\\korv\\OBRELO8.EXE" << "S";
    QTest::newRow("biblioteca") << "/opt/korv/korvweb.dll" << "S";
}

void TestLogDB::sessaoWeb()
{
    QFETCH(QString, caminho);
    QFETCH(QString, web);
    QCOMPARE(MaquinaLog::sessaoWeb(caminho), web);
}

void TestLogDB::semConexao()
{
    // QFAIL is reached only if the null connection was accepted. The handler takes
    // std::invalid_argument and nothing else, so the type of the exception is tested along with
    // its text.
    try {
        GetLogDB(nullptr);
        QFAIL("no exception");
    } catch (const std::invalid_argument &e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Obrigado informar a conexão!!!"));
    }
}

// The order of the steps matters: the first half works on a session that was open before the log
// was bound, and the close in the middle discards its variables, so what the second half reads
// comes from the new binding.
void TestLogDB::contextoDaSessao()
{
    QFETCH(QString, server);
    FbConnection c;
    criaBase(c, server, QStringLiteral("logdb_contexto"));
    // Bound to a connection already open: the identity is left alone.
    auto aberta = GetLogDB(&c);
    QCOMPARE(contexto(c, "SESSION_PROCESSO_CAM"), QStringLiteral("<null>"));
    // Blanks at both ends are cut and the rest is kept, so " 1.2-3 " is stored as 1.2-3 and the
    // quote in D'Ávila survives.
    aberta->logDesligado().logNomeUsuarioKORV(QStringLiteral("  João D'Ávila ")).logCpfUsuarioKORV(QStringLiteral(" 1.2-3 "));
    // Names are trimmed and joined with a semicolon between them and none at the end: A and then B
    // gives A;B.
    aberta->addTabelaIgnoraLog(QStringLiteral(" A ")).addTabelaIgnoraLog(QStringLiteral("B"));
    QCOMPARE(contexto(c, "SESSION_LOG"), QStringLiteral("N"));
    QCOMPARE(contexto(c, "SESSION_USER"), QStringLiteral("João D'Ávila"));
    QCOMPARE(contexto(c, "SESSION_CPF"), QStringLiteral("1.2-3"));
    QCOMPARE(contexto(c, "SESSION_EXCEPT_TABLES"), QStringLiteral("A;B"));
    // A second object starts its list anew.
    GetLogDB(&c)->addTabelaIgnoraLog(QStringLiteral("C"));
    // The list is kept in the object and not read back from the session. The variable belongs to
    // the connection, though, so the second object's C replaces A;B even while the first object is
    // alive.
    QCOMPARE(contexto(c, "SESSION_EXCEPT_TABLES"), QStringLiteral("C"));

    // Bound to a closed connection: opened, and the identity written.
    c.close();
    auto log = GetLogDB(&c);
    QVERIFY(c.isOpen());
    log->logLigado();
    QCOMPARE(contexto(c, "SESSION_LOG"), QStringLiteral("S"));
    // N because the test program runs from a local path; sessaoWeb shows the rule.
    QCOMPARE(contexto(c, "SESSION_WEB"), QStringLiteral("N"));
    QCOMPARE(contexto(c, "SESSION_PROCESSO_CAM"), QCoreApplication::applicationFilePath());
    // This is the name of the test's own executable, so the build target has to keep it.
    QCOMPARE(contexto(c, "SESSION_PROCESSO_NOME"), QStringLiteral("test_logdb"));
    QCOMPARE(contexto(c, "SESSION_PROCESSO_VRS"), VersaoExe());
    QCOMPARE(contexto(c, "SESSION_TIPOCNX"), QStringLiteral("TERMINAL"));
    QCOMPARE(contexto(c, "SESSION_USER_SO"), MaquinaLog::usuarioSO());
    // Only the beginning is compared, which leaves room for text after the computer's name.
    QVERIFY(contexto(c, "SESSION_COMPUTADOR").startsWith(MaquinaLog::nomeComputador()));
    // Ties the test to a Firebird 3.0 engine; on a mismatch the full text is printed.
    QVERIFY2(contexto(c, "SESSION_CONECTADO_FB").contains(QStringLiteral("Firebird 3.0")), qPrintable(contexto(c, "SESSION_CONECTADO_FB")));
}

// Six calls leave four rows, as the two texts made of blanks alone are dropped. A text without an
// action is stored as MSG, the table name is trimmed and put in upper case, and a blank table name
// becomes null.
void TestLogDB::textosDoLog()
{
    // m_base is shared, so rows from an earlier test would spoil the count below.
    m_base.execute(QStringLiteral("DELETE FROM FX_ADDLOG"));
    auto log = GetLogDB(&m_base);
    log->addTextoLog(QStringLiteral("   "), 1)
        .addTextoLog(QStringLiteral(" "), TAcaoLogDB::ERRO, QStringLiteral("X"), 1)
        .addTextoLog(QStringLiteral(" livre; 'com aspas' "), 5)
        .addTextoLog(QStringLiteral("backup"), TAcaoLogDB::BACKUP, -1)
        .addTextoLog(QStringLiteral("tabela"), TAcaoLogDB::ALTEROU, QStringLiteral(" cliente "), 2)
        .addTextoLog(QStringLiteral("sem tabela"), TAcaoLogDB::TABDEF, QStringLiteral("  "), 2);
    // COALESCE turns a null table into <null>, so an empty text stored in its place would fail the
    // comparison.
    const FbResult r = m_base.select(QStringLiteral("SELECT TEXTOLOG, ACAO, COALESCE(TABELA, '<null>'), DB FROM FX_ADDLOG"));
    QCOMPARE(r.rows.size(), std::size_t(4));
    const QString esperado[][4] = {{"livre; 'com aspas'", "MSG", "<null>", "5"},
                                   {"backup", "BACKUP", "<null>", "-1"},
                                   {"tabela", "ALTEROU", "CLIENTE", "2"},
                                   {"sem tabela", "TABDEF", "<null>", "2"}};
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t k = 0; k < 4; ++k)
            QCOMPARE(r.rows[i][k].toString(), esperado[i][k]);
}

// Two poor starting points, a database without VERSAO and an object with neither entity nor
// connection, must both get through construction and end with the INSERT that leaves out PK_LOG_DB
// and DB.
void TestLogDB::criacaoNuncaFalha()
{
    FbConnection c;
    criaBase(c, QString(), QStringLiteral("logdb_sem_versao"), -1);
    TCadCli cadCli(c, 3);
    TdmNewLog log(&cadCli);
    QVERIFY(log.sqlLog().startsWith(QStringLiteral("INSERT INTO LOG_DB (USUARIO, CPF,")));
    TdmNewLog semEntidade;
    QVERIFY(semEntidade.sqlLog().startsWith(QStringLiteral("INSERT INTO LOG_DB (USUARIO, CPF,")));
}

// With script 15344 and an entity, the INSERT names PK_LOG_DB and DB. The test looks at its text
// first and then at the row it writes.
void TestLogDB::formasDoInsert()
{
    FbConnection c;
    criaBase(c, QString(), QStringLiteral("logdb_multi"), 15344);
    TCadCli cadCli(c, 3);
    TdmNewLog log(&cadCli);
    log.setConexaoProjeto(&c);
    QVERIFY(log.sqlLog().startsWith(QStringLiteral("INSERT INTO LOG_DB (PK_LOG_DB, DB, USUARIO, CPF, ACAO, TABELA, LOG, SQL, "
                                                   "CAMINHOARQ, NOMEARQ, VERSAOARQ) VALUES (:PK_LOG_DB, :DB, ")));
    // The CPF is left out, so it is looked up by name: " Ana " is trimmed and matches ANA whatever
    // the case.
    log.Log_Msg(QStringLiteral(" Ana "), QString(), QStringLiteral("mensagem"));
    const FbResult r = c.select(QStringLiteral("SELECT PK_LOG_DB, DB, USUARIO, CPF, ACAO, TABELA, LOG, SQL FROM LOG_DB"));
    QCOMPARE(r.rows.size(), std::size_t(1));
    // The key is sent as -1 and, with no trigger on LOG_DB in this schema, it stays so. The DB in
    // the next check is the 3 given to cadCli.
    QCOMPARE(r.rows[0][0].toInt(), -1);
    QCOMPARE(r.rows[0][1].toInt(), 3);
    QCOMPARE(r.rows[0][2].toString(), QStringLiteral("Ana"));
    QCOMPARE(r.rows[0][3].toString(), QStringLiteral("555.666.777-88")); // SENHA of DB 3, name ANA
    QCOMPARE(r.rows[0][4].toString(), QStringLiteral("MSG"));
    // A message has no table and no SQL, and both are stored as null and not as empty text.
    QVERIFY(r.rows[0][5].isNull());
    QCOMPARE(r.rows[0][6].toString(), QStringLiteral("mensagem"));
    QVERIFY(r.rows[0][7].isNull());
}

void TestLogDB::textoRegistro()
{
    TdmNewLog log;
    // The field list does not mark keys, so the names ID and CODIGO in the heading have to come
    // from the database through this connection.
    log.setConexaoProjeto(&m_base);
    const auto campos = camposCliente();
    // One changed field of record 7.
    QCOMPARE(log.textoRegistro(QStringLiteral("cliente"), campos,
                               registro({7, "C7", "Bia", 1234.5, QDate(2001, 2, 3)}, {7, "C7", "Ana", 1234.5, QDate(2001, 2, 3)}),
                               TUpdateKind::ukModify),
             QStringLiteral("Old PK: ID=7\r\nOld UNQ_IXU: CODIGO=C7\r\n\r\n---[ Campo(s) Alterado(s) ]---\r\n\r\n"
                            "NOME -> Old=Ana -> New=Bia\r\n"));
    // A cleared field, and a changed key.
    QCOMPARE(log.textoRegistro(QStringLiteral("CLIENTE"), campos,
                               registro({8, "C7", DbValue(), 0.1, DbValue()}, {7, "C7", "Ana", 1234.5, QDate(2001, 2, 3)}),
                               TUpdateKind::ukModify),
             QStringLiteral("Old PK: ID=7 -> New PK: ID=8\r\nOld UNQ_IXU: CODIGO=C7\r\n\r\n---[ Campo(s) Alterado(s) ]---\r\n\r\n"
                            "ID -> Old=7 -> New=8\r\nNOME -> Old=Ana -> New=Apagou\r\nSALDO -> Old=1234.50 -> New=0.10\r\n"
                            "NASC -> Old=03/02/2001 -> New=Apagou\r\n"));
    // An insertion lists the fields that have a value.
    QCOMPARE(log.textoRegistro(QStringLiteral("CLIENTE"), campos, registro({9, "", "Caio", 2.123456, DbValue()}),
                               TUpdateKind::ukInsert),
             QStringLiteral(" -> New PK: ID=9\r\n -> New UNQ_IXU: CODIGO=Em branco\r\n\r\n---[ Registro Incluído ]---\r\n\r\n"
                            "ID=9\r\nNOME=Caio\r\nSALDO=2.12346\r\n"));
    // A deletion, on a dataset without the key column.
    const std::vector<FieldDef> soNome{{QStringLiteral("NOME"), FieldType::String, 60}};
    // The keys are known from the database, but this dataset has neither ID nor CODIGO, so -1
    // stands in the heading for both.
    QCOMPARE(log.textoRegistro(QStringLiteral("CLIENTE"), soNome, registro({"Ana"}), TUpdateKind::ukDelete),
             QStringLiteral("Old PK: ID=-1\r\nOld UNQ_IXU: CODIGO=-1\r\n\r\n---[ Registro Excluído ]---\r\n\r\nNOME=Ana\r\n"));
    // A table without a primary key still gets its text.
    QCOMPARE(log.textoRegistro(QStringLiteral("SEMCHAVE"), soNome, registro({"Ana"}), TUpdateKind::ukInsert),
             QStringLiteral("Tabela não existe... Erro no processo de LOG\r\n\r\n---[ Registro Incluído ]---\r\n\r\nNOME=Ana\r\n"));
}

void TestLogDB::alteracaoGravaLinha()
{
    QFETCH(QString, server);
    FbConnection c;
    criaBase(c, server, QStringLiteral("logdb_alteracao"));
    TdmNewLog log;
    log.setConexaoProjeto(&c);
    // SENHA has a CPF for ANA as well, yet the one passed in is stored, trimmed. The user name is
    // trimmed with its case kept, while the table name goes to upper case.
    log.Log_CPF(QStringLiteral("  Ana  "), QStringLiteral(" 123.456.789-00 "), QStringLiteral("cliente"), camposCliente(),
                registro({7, "C7", "Bia", 1.0, DbValue()}, {7, "C7", "Ana", 1.0, DbValue()}), TUpdateKind::ukModify);
    const FbResult r = c.select(QStringLiteral("SELECT USUARIO, CPF, ACAO, TABELA, LOG, SQL, CAMINHOARQ, NOMEARQ, VERSAOARQ FROM LOG_DB"));
    QCOMPARE(r.rows.size(), std::size_t(1));
    const auto &l = r.rows[0];
    QCOMPARE(l[0].toString(), QStringLiteral("Ana"));
    QCOMPARE(l[1].toString(), QStringLiteral("123.456.789-00"));
    // The action is derived from the kind of update: ukModify is written as ALTEROU.
    QCOMPARE(l[2].toString(), QStringLiteral("ALTEROU"));
    QCOMPARE(l[3].toString(), QStringLiteral("CLIENTE"));
    QCOMPARE(l[4].toString(), QStringLiteral("Old PK: ID=7\r\nOld UNQ_IXU: CODIGO=C7\r\n\r\n---[ Campo(s) Alterado(s) ]---\r\n\r\n"
                                             "NOME -> Old=Ana -> New=Bia\r\n"));
    QVERIFY(l[5].isNull());
    QCOMPARE(l[6].toString(), QCoreApplication::applicationFilePath());
    QCOMPARE(l[7].toString(), QStringLiteral("test_logdb"));
    QCOMPARE(l[8].toString(), VersaoExe());

    // IgnoraLog without trigger mode: nothing is written.
    log.setIgnoraLog(true);
    log.Log_Msg(QStringLiteral("Ana"), QString(), QStringLiteral("x"));
    // Still the one row from before, so the ignored message added nothing.
    QCOMPARE(c.select(QStringLiteral("SELECT COUNT(*) FROM LOG_DB")).rows[0][0].toInt(), 1);
}

void TestLogDB::cpfDoUsuario()
{
    TdmNewLog log;
    // No connection: nothing to look up.
    QVERIFY(log.getUsuarioCPF(QStringLiteral("ANA"), QString()).isNull());
    log.setConexaoProjeto(&m_base);
    // The name is compared whole: "AN_" and "ANA%" are no pattern.
    QVERIFY(log.getUsuarioCPF(QStringLiteral("AN_"), QString()).isNull());
    QVERIFY(log.getUsuarioCPF(QStringLiteral("ANA%"), QString()).isNull());
    // The name is trimmed and compared without regard to case, but as a whole: ana finds ANA and
    // not ANA SILVA.
    QCOMPARE(log.getUsuarioCPF(QStringLiteral(" ana "), QString()).toString(), QStringLiteral("555.666.777-88"));
    // A CPF made of punctuation alone counts as not given, so the search by name goes on.
    QCOMPARE(log.getUsuarioCPF(QStringLiteral("Ana Silva"), QStringLiteral("..-")).toString(), QStringLiteral("111.222.333-44"));
    // Case is ignored for the accented letter too, the quote does no harm to the query, and the
    // blanks stored around the CPF are cut.
    QCOMPARE(log.getUsuarioCPF(QStringLiteral("d'ávila"), QString()).toString(), QStringLiteral("999.888.777-66"));
    QCOMPARE(log.getUsuarioCPF(QStringLiteral("D'ÁVILA"), QString()).toString(), QStringLiteral("999.888.777-66")); // remembered
    // The row exists but its CPF is empty, and the result is null just as for an unknown name.
    QVERIFY(log.getUsuarioCPF(QStringLiteral("SEM CPF"), QString()).isNull());
    // A CPF that is given comes back trimmed, even though Outro has no row in SENHA.
    QCOMPARE(log.getUsuarioCPF(QStringLiteral("Outro"), QStringLiteral(" 1.2-3 ")).toString(), QStringLiteral("1.2-3"));

    // setUsuarioCPF, rule by rule.
    log.setUsuarioCPF(QStringLiteral("ana"), QString(), QStringLiteral("000.000.000-01"));
    // No name was given, so it is taken from the row whose login is ana, which is ANA SILVA. The
    // CPF passed in wins over the one in that row.
    QCOMPARE(log.usuarioAtivo(), QStringLiteral("ANA SILVA"));
    QCOMPARE(log.usuarioCPF(), QStringLiteral("000.000.000-01"));
    log.setUsuarioCPF(QStringLiteral("ana2"), QStringLiteral("ana"), QString());
    // A name that is given is kept as written, lower case included, and is not replaced by the
    // name that belongs to the login ana2.
    QCOMPARE(log.usuarioAtivo(), QStringLiteral("ana"));
    QCOMPARE(log.usuarioCPF(), QStringLiteral("555.666.777-88"));
    log.setUsuarioCPF(QStringLiteral("davila"), QString(), QString());
    // With the login alone, both the name and the CPF come from its row.
    QCOMPARE(log.usuarioAtivo(), QStringLiteral("D'ÁVILA"));
    QCOMPARE(log.usuarioCPF(), QStringLiteral("999.888.777-66"));
    log.setUsuarioCPF(QStringLiteral("semcpf"), QStringLiteral("Ana Silva"), QString()); // login without CPF, then by name
    QCOMPARE(log.usuarioAtivo(), QStringLiteral("Ana Silva"));
    QCOMPARE(log.usuarioCPF(), QStringLiteral("111.222.333-44"));
}

void TestLogDB::entradasDeTexto()
{
    // Clears what earlier tests may have left in the shared database, as the six rows below are
    // read by position.
    m_base.execute(QStringLiteral("DELETE FROM LOG_DB"));
    TdmNewLog log;
    log.setConexaoProjeto(&m_base);
    log.Log_Login_Completo(QStringLiteral("Ana"), QString(), QStringLiteral("PC01"), QStringLiteral("ana"), QStringLiteral("10.0.0.5"));
    // Zé is not in SENHA; a failed login is logged all the same. Nothing about the machine is
    // passed, so the expected text below takes computer, address and system user from MaquinaLog
    // at run time.
    log.Log_Login_Erro(QStringLiteral("Zé"));
    log.Log_Logout(QStringLiteral("Ana"));
    // Parameters are printed in the order given, below the statement. B is listed although the SQL
    // does not use it.
    log.Log_ExecSQL(QStringLiteral("Ana"), QString(), QStringLiteral("UPDATE X SET A = :A"),
                    {{QStringLiteral("A"), DbValue(5)}, {QStringLiteral("B"), DbValue(QStringLiteral("x"))}});
    // The action passed decides what goes into ACAO: acLayout is stored as LAYOUT.
    log.Log_SQL(QStringLiteral("Ana"), QString(), QStringLiteral("layout"), TAcao::acLayout);
    log.Log_Implanta(QStringLiteral("Ana"), QString(), QStringLiteral("implantado"));
    const FbResult r = m_base.select(QStringLiteral("SELECT ACAO, LOG FROM LOG_DB"));
    QCOMPARE(r.rows.size(), std::size_t(6));
    QCOMPARE(r.rows[0][0].toString(), QStringLiteral("ENTROU"));
    QCOMPARE(r.rows[0][1].toString(), QStringLiteral("Computador utilizado: PC01 (10.0.0.5)\r\nUsuário do Windows: ana\r\n\r\n"));
    QCOMPARE(r.rows[1][0].toString(), QStringLiteral("ACESSO"));
    QCOMPARE(r.rows[1][1].toString(),
             QStringLiteral("Computador utilizado: ") + MaquinaLog::nomeComputador() + QStringLiteral(" (") +
                 MaquinaLog::enderecoIP() + QStringLiteral(")\r\nUsuário do Windows: ") + MaquinaLog::usuarioSO() +
                 QStringLiteral("\r\nTentativa de acesso com usuário 'Zé' não cadastrado ou senha inválida.\r\n\r\n"));
    QCOMPARE(r.rows[2][0].toString(), QStringLiteral("SAIU"));
    // A logout carries no text of its own; toString gives an empty string for a null as well, so
    // either would pass.
    QCOMPARE(r.rows[2][1].toString(), QString());
    QCOMPARE(r.rows[3][0].toString(), QStringLiteral("EXECUTOU"));
    QCOMPARE(r.rows[3][1].toString(), QStringLiteral("UPDATE X SET A = :A\r\n\r\n---[ Parâmetros ]---\r\n\r\nA=5\r\nB=x\r\n"));
    QCOMPARE(r.rows[4][0].toString(), QStringLiteral("LAYOUT"));
    QCOMPARE(r.rows[5][0].toString(), QStringLiteral("IMPLANTA"));
}

// The same calls as in the other tests, on a database with a log trigger: messages now go through
// ADDLOG into FX_ADDLOG, and LOG_DB stays empty.
void TestLogDB::modoTrigger()
{
    FbConnection c;
    criaBase(c, QString(), QStringLiteral("logdb_trigger"));
    // The trigger does nothing when it fires. Its presence is what sets this database apart from
    // the one in alteracaoGravaLinha, where rows go straight to LOG_DB.
    ddl(c, QStringLiteral("CREATE TRIGGER TLOG_CADCLI FOR CADCLI AFTER UPDATE AS BEGIN END"));
    TdmNewLog log;
    QVERIFY(!log.logPorTriggers()); // no connection
    log.setConexaoProjeto(&c);
    log.setKORV_Usuario(QStringLiteral("MARIA"));
    log.Log_Msg(QStringLiteral("Ana"), QString(), QStringLiteral("aviso"));
    log.Log_Login(QStringLiteral("Ana"));
    // Logging a record writes to neither table in this mode, so the three calls leave two rows.
    log.Log(QStringLiteral("Ana"), QStringLiteral("CLIENTE"), camposCliente(), registro({1, "", "", 0.0, DbValue()}),
            TUpdateKind::ukInsert);
    QCOMPARE(c.select(QStringLiteral("SELECT COUNT(*) FROM LOG_DB")).rows[0][0].toInt(), 0);
    const FbResult r = c.select(QStringLiteral("SELECT TEXTOLOG, ACAO, TABELA, DB FROM FX_ADDLOG"));
    QCOMPARE(r.rows.size(), std::size_t(2));
    QCOMPARE(r.rows[0][0].toString(), QStringLiteral("aviso"));
    QCOMPARE(r.rows[0][1].toString(), QStringLiteral("MSG"));
    QVERIFY(r.rows[0][2].isNull());
    // The log has no entity here, and -1 is passed as the DB number.
    QCOMPARE(r.rows[0][3].toInt(), -1);
    QCOMPARE(r.rows[1][0].toString(), QStringLiteral("Entrou no sistema."));
    QCOMPARE(r.rows[1][1].toString(), QStringLiteral("ENTROU"));
    QCOMPARE(contexto(c, "SESSION_LOG"), QStringLiteral("S"));
    // The session's user is the one set by setKORV_Usuario, not the Ana named in the calls.
    QCOMPARE(contexto(c, "SESSION_USER"), QStringLiteral("MARIA"));
    QCOMPARE(contexto(c, "SESSION_PROCESSO_NOME"), QStringLiteral("test_logdb"));

    log.setIgnoraLog(true);
    log.Log_Msg(QStringLiteral("Ana"), QString(), QStringLiteral("ignorado"));
    // In this mode ignoring the log also switches the session variable to N, where the triggers of
    // the connection can read it. The message itself is dropped, so FX_ADDLOG keeps its two rows.
    QCOMPARE(contexto(c, "SESSION_LOG"), QStringLiteral("N"));
    QCOMPARE(c.select(QStringLiteral("SELECT COUNT(*) FROM FX_ADDLOG")).rows[0][0].toInt(), 2);
}

// Gives the test a main() without a GUI. The moc include follows because the Q_OBJECT class is
// declared in this source.
QTEST_GUILESS_MAIN(TestLogDB)
#include "test_logdb.moc"
