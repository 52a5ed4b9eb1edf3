/*
 * Starts the data module Tdm on private copies of exercise databases and checks what it caches,
 * what it changes in the file and how it fails. A test calls useExercise first, because Tdm takes
 * no arguments and finds its files through KORV_INI_DIR. Where a database has to be altered or
 * inspected from outside, direct opens a second connection to the same file. The tests share the
 * temporary folder and the counter that names the copies, but no database file.
 */
#include "framework/connection/BaseDados.h"
#include "framework/firebird/FbClient.h"
#include "framework/firebird/FbError.h"
#include "framework/firebird/FbStatement.h"
#include "framework/connection/TraducaoErro.h"
#include "tests/support/TestDatabase.h"

#include <QTemporaryDir>
#include <QTest>

// Start-up against real exercise files: the connection from KORV.INI, the
// entity object's session context and added columns, the cached records.
class TestBaseDados : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Goes up with each copy and is not reset between tests, so a variant that several tests use,
    // such as demo, gets a fresh folder each time.
    int m_count = 0;

    // A private copy of a test exercise, with KORV_INI_DIR pointing at it.
    QString useExercise(const QString &variant)
    {
        const QString target = m_dir.path() + QStringLiteral("/%1-%2").arg(variant).arg(++m_count);
        TestDatabase::copyExercise(variant, target);
        qputenv("KORV_INI_DIR", target.toUtf8());
        return target;
    }

    // Returns a connection that is not open yet; the caller has to call open(). It goes straight
    // to the file in the copied folder, without the start-up work of Tdm, so connecting this way
    // adds no columns.
    static FbConnection direct(const QString &folder)
    {
        const DbCredentials c = TestDatabase::credentials();
        return FbConnection(FbConnectParams{{}, folder + QStringLiteral("/ARQ2024/KORV2024.FDB"), c.user, c.password, {}});
    }

    // Firebird raises RDB$FORMAT when a table's structure is altered, so two readings tell whether
    // DDL ran on CADCLI in between. The first row is read unchecked, so the table has to exist.
    static int cadcliFormat(FbConnection &db)
    {
        return static_cast<int>(db.select("SELECT RDB$FORMAT FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CADCLI'")
                                    .rows[0][0].toInt());
    }

private slots:
    void cleanupTestCase() { FbClient::shutdown(); }

    void demoStarts()
    {
        useExercise(QStringLiteral("demo"));
        Tdm tdm;
        // The name is 46 characters but 49 bytes in UTF-8, since Ã, Á and Ê take two bytes each,
        // so the size check below counts decoded text.
        QCOMPARE(tdm.CadCli->CLNT1(), QStringLiteral("PREFEITURA MUNICIPAL DE SÃO LÁZARO DO IPÊ ROXO"));
        QCOMPARE(tdm.CadCli->Exercicio(), QStringLiteral("2024"));
        QCOMPARE(tdm.CadCli->CIDADE(), QStringLiteral("São Lázaro do Ipê Roxo"));
        QCOMPARE(tdm.CadCli->Estado(), QStringLiteral("SP"));
        // the entity name is not cut at the 35 characters of the old field
        QCOMPARE(tdm.cdsCliente.asString(QStringLiteral("CLNT1")).size(), 46);
        QCOMPARE(tdm.cdsCliente.recordCount(), 1);
        QVERIFY(tdm.CadCli->colunasNaoAdicionadas().isEmpty());
        // the session context of this connection carries the entity number
        QCOMPARE(tdm.Conexao.select("SELECT RDB$GET_CONTEXT('USER_SESSION', '_DB') FROM RDB$DATABASE").rows[0][0].toString(),
                 QStringLiteral("-1"));
        QCOMPARE(tdm.CadCli->FiltraDB(QStringLiteral("CC"), QStringLiteral("WHERE")), QString());
        // the scratch query reads the reserve option as the statements do
        tdm.qrAtualiza.SQL = QStringLiteral("SELECT * FROM PARAMEDU");
        tdm.qrAtualiza.Open();
        tdm.qrAtualiza.dados().first();
        QVERIFY(tdm.qrAtualiza.dados().fieldIndex(QStringLiteral("rd")) >= 0);
        // Close commits what Open began; work left open is rolled back, as
        // reconnectAndEndRollBackOpenWork checks.
        tdm.qrAtualiza.Close();
    }

    void startAddsMissingColumnsOnce()
    {
        const QString folder = useExercise(QStringLiteral("alterpath"));
        int formatBefore = 0;
        {
            // This connection ends with its block, before Tdm starts and has to alter the same
            // table.
            FbConnection db = direct(folder);
            db.open();
            formatBefore = cadcliFormat(db);
        }
        {
            Tdm tdm;
            QCOMPARE(tdm.CadCli->Estado(), QString()); // added empty before the row is read
            QVERIFY(tdm.CadCli->colunasNaoAdicionadas().isEmpty());
            // Catalogue names can come back padded with blanks, so both parts are trimmed before
            // they are joined; otherwise CADCLI.EST would not match.
            const FbResult r = tdm.Conexao.select(
                "SELECT TRIM(RDB$RELATION_NAME) || '.' || TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                "WHERE RDB$RELATION_NAME IN ('CADCLI', 'TABEMPRESA')");
            QStringList columns;
            for (const auto &row : r.rows)
                columns << row[0].toString();
            for (const char *c : {"CADCLI.EST", "CADCLI.CONTROLE_RESERVA", "CADCLI.SEMXML", "CADCLI.CICLO_PPA",
                                  "CADCLI.PCASP", "CADCLI.CIDADE_IBGE", "CADCLI.CARREGA_XML", "CADCLI.EMPRESA",
                                  "TABEMPRESA.TIPO"})
                QVERIFY2(columns.contains(QString::fromLatin1(c)), c);
        }
        int formatAfterFirst = 0;
        {
            FbConnection db = direct(folder);
            db.open();
            formatAfterFirst = cadcliFormat(db);
        }
        // Shows that the first start did alter CADCLI, which gives the equality at the end its
        // meaning: a second start leaves the number where the first one put it.
        QVERIFY(formatAfterFirst > formatBefore);
        {
            Tdm second; // every column is there now: no DDL at all
        }
        FbConnection db = direct(folder);
        db.open();
        QCOMPARE(cadcliFormat(db), formatAfterFirst);
    }

    void databaseWithoutOrdcreStarts()
    {
        useExercise(QStringLiteral("no-ordcre"));
        Tdm tdm;
        QVERIFY(!tdm.CadCli->GeraOrdemCreditoAutomatico());
        QCOMPARE(tdm.CadCli->Exercicio(), QStringLiteral("2024"));
    }

    void databaseWithoutSetContextoStarts()
    {
        useExercise(QStringLiteral("no-set-contexto"));
        Tdm tdm;
        QCOMPARE(tdm.CadCli->Exercicio(), QStringLiteral("2024"));
    }

    void missingDatabaseIsFatal()
    {
        const QString folder = useExercise(QStringLiteral("demo"));
        // Just the database file goes; the rest of the copied folder stays, so the start gets as
        // far as looking for it.
        QFile::remove(folder + QStringLiteral("/ARQ2024/KORV2024.FDB"));
        try {
            Tdm tdm;
            QFAIL("started without its database");
        } catch (const BaseNaoEncontrada &e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
            QCOMPARE(e.arquivo(), QStringLiteral("KORV2024.FDB"));
        }
        const Traducao fatal = traducaoBaseNaoEncontrada();
        QCOMPARE(fatal.titulo, QStringLiteral("Erro na Base de Dados"));
        QCOMPARE(fatal.texto, QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
        QCOMPARE(fatal.icone, IconeErro::Erro);
    }

    // Flags are true only for an exact "S"; the structure version decides
    // the multi-database structure; module parameters come back trimmed.
    void cachedEntityRules()
    {
        const QString folder = useExercise(QStringLiteral("demo"));
        {
            Tdm first; // adds the columns
        }
        {
            FbConnection db = direct(folder);
            db.open();
            // Written before the Tdm under test is built, since it caches the record at start.
            // Lower-case s and NULL must both read as false, and PCASP, with a capital S, as true.
            db.execute("UPDATE CADCLI SET SEMXML = 's', PCASP = 'S', CARREGA_XML = NULL, CICLO_PPA = 2022");
            db.execute("DELETE FROM VERSAO");
            db.execute("INSERT INTO VERSAO (NROSCRIPT) VALUES (15343)");
            // This row has DB 1 while DB() gives -1 below, and the parameter is still found. The
            // two blanks on each side of valor are there to be trimmed.
            db.execute("INSERT INTO CONFIG_KORV (MODULO, PARAMETRO, VALOR, DB) VALUES ('OBRELO', 'TESTE', '  valor  ', 1)");
        }
        Tdm tdm;
        QVERIFY(!tdm.CadCli->SEMXML());
        QVERIFY(tdm.CadCli->PCASP());
        QVERIFY(!tdm.CadCli->CARREGAXML());
        QCOMPARE(tdm.CadCli->CICLO_PPA(), 2022);
        QVERIFY(!tdm.CadCli->EstruturaDB());
        QCOMPARE(tdm.CadCli->NROSCRIPT(), 15343);
        QCOMPARE(tdm.CadCli->DB(), -1);
        QCOMPARE(tdm.CadCli->RETORNA_PARAMETRO(QStringLiteral("OBRELO"), QStringLiteral("TESTE")), QStringLiteral("valor"));
        // An unknown parameter gives an empty text, whereas an unknown column in GetCampo throws.
        QCOMPARE(tdm.CadCli->RETORNA_PARAMETRO(QStringLiteral("OBRELO"), QStringLiteral("NADA")), QString());
        QVERIFY(tdm.CadCli->Implantado());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, tdm.CadCli->GetCampo(QStringLiteral("NAO_EXISTE")));
    }

    // Reconnecting, and ending the data module, roll back the scratch
    // query's work that was never closed (committed) instead of keeping it.
    void reconnectAndEndRollBackOpenWork()
    {
        useExercise(QStringLiteral("demo"));
        auto clnt1 = [](FbConnection &c) { return c.select(QStringLiteral("SELECT CLNT1 FROM CADCLI")).rows[0][0].toString(); };
        // Leaves an update uncommitted: Open begins the work, ExecSQL runs the update on the same
        // query, and Close is not called.
        auto pending = [](Tdm &tdm) {
            tdm.qrAtualiza.SQL = QStringLiteral("SELECT CLNT1 FROM CADCLI");
            tdm.qrAtualiza.Open();
            tdm.qrAtualiza.SQL = QStringLiteral("UPDATE CADCLI SET CLNT1 = 'NUNCA GRAVADO'");
            tdm.qrAtualiza.ExecSQL();
        };
        QString before;
        {
            Tdm tdm;
            before = clnt1(tdm.Conexao);
            pending(tdm);
            QVERIFY(tdm.reconecta());
            QVERIFY(!tdm.qrAtualiza.Transaction());
            QCOMPARE(clnt1(tdm.Conexao), before);
            // Left pending once more, so that this time the end of the block, which destroys Tdm,
            // has to roll it back.
            pending(tdm);
        }
        Tdm tdm;
        QCOMPARE(clnt1(tdm.Conexao), before);
    }

    // The lock dates are written and read back; a read or write that fails
    // (the column is gone) is an error, never "not locked" or a lost write.
    void lockColumns_data()
    {
        QTest::addColumn<QString>("column");
        QTest::newRow("TRAVA") << "TRAVA";
        QTest::newRow("TRAVADIARIO") << "TRAVADIARIO";
    }
    void lockColumns()
    {
        QFETCH(QString, column);
        const QString folder = useExercise(QStringLiteral("demo"));
        auto read = [&](TCadCli &c) { return column == u"TRAVA" ? c.TRAVA() : c.TRAVADIARIO(); };
        auto write = [&](TCadCli &c, const QString &v) {
            column == u"TRAVA" ? c.setTRAVA(v) : c.setTRAVADIARIO(v);
        };
        {
            Tdm tdm;
            write(*tdm.CadCli, QStringLiteral("31/03/2024"));
            QCOMPARE(read(*tdm.CadCli), QStringLiteral("31/03/2024"));
            QCOMPARE(tdm.CadCli->GetCampo(column), QStringLiteral("31/03/2024"));
            write(*tdm.CadCli, QStringLiteral("30/06/2024")); // what was written, not the first value read
            QCOMPARE(read(*tdm.CadCli), QStringLiteral("30/06/2024"));
            write(*tdm.CadCli, QString());
            QVERIFY(tdm.Conexao.select(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM CADCLI")).rows[0][0].isNull());
        }
        {
            FbConnection db = direct(folder);
            db.open();
            db.execute(QStringLiteral("ALTER TABLE CADCLI DROP ") + column);
        }
        // Tdm still starts without the column and does not add it back; the error comes when the
        // column is used.
        Tdm tdm;
        QVERIFY_THROWS_EXCEPTION(FbError, read(*tdm.CadCli));
        QVERIFY_THROWS_EXCEPTION(FbError, write(*tdm.CadCli, QStringLiteral("31/12/2024")));
        // SetCampo takes one column name, not a piece of SQL. In the TRAVADIARIO run both TRAVA
        // and CLNT1 still exist, so the error there cannot come from a dropped column.
        QVERIFY_THROWS_EXCEPTION(FbError, tdm.CadCli->SetCampo(QStringLiteral("TRAVA = NULL, CLNT1"), QStringLiteral("x")));
    }
};

// The guiless main creates a QCoreApplication, so no display is needed. The moc include after it
// is required because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestBaseDados)
#include "test_basedados.moc"
