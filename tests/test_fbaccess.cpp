/*
 * Checks that values, errors and transactions survive the trip through the Firebird access
 * classes, by writing through them and comparing what comes back. A case that touches a database
 * takes its parameters from a scratch database, creates it with FbConnection::create(), and then
 * works through execute(), select(), or an FbStatement inside an FbTransaction. Most cases run
 * once for each mode row, where an empty server means the embedded engine. Connections are
 * declared before the transactions that use them, so they are destroyed last, except where a case
 * tests the opposite order. The final cases check pure text functions and need no database.
 */
#include "framework/firebird/FbClient.h"
#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbError.h"
#include "framework/firebird/FbStatement.h"
#include "framework/firebird/FbTransaction.h"
#include "tests/support/TestDatabase.h"

#include <QTest>
#include <functional>
#include <memory>

// How a case binds the markers of its statement.
using Binding = std::function<void(FbStatement &)>;
// QTest::addColumn and QFETCH store test data by meta type, so the function type needs this
// declaration to serve as a column beside plain strings.
Q_DECLARE_METATYPE(Binding)

// The Firebird access layer against real databases: the embedded engine on a
// local file and, when the run has one, the test server on 127.0.0.1.
class TestFbAccess : public QObject
{
    Q_OBJECT

    static FbConnectParams fresh(const QString &server, const char *name)
    {
        // The suffix keeps the two modes of one case in separate databases: "text" becomes
        // "text_emb" for the embedded engine and "text_srv" for the server.
        return TestDatabase::scratch(server, QString::fromLatin1(name) + (server.isEmpty() ? "_emb" : "_srv"));
    }

private slots:
    // Qt Test calls this once, after the last case. The connections are locals of the cases, so
    // they are gone before the client is shut down.
    void cleanupTestCase() { FbClient::shutdown(); }

    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row;
    // the rows added here supply the "server" column the case fetches.
    void win1252TextRoundTrips_data() { TestDatabase::addModeRows(); }
    void win1252TextRoundTrips()
    {
        QFETCH(QString, server);
        FbConnection db(fresh(server, "text"));
        db.create();
        db.execute("CREATE TABLE T (ID INTEGER, NOME VARCHAR(40), FIXO CHAR(6), MEMO BLOB SUB_TYPE TEXT)");
        // The curly apostrophe, the dash and the euro sign exist in Windows-1252 but not in
        // Latin-1, so a Latin-1 conversion would lose them. The text has 20 characters: 20 bytes
        // in Windows-1252, 31 in UTF-8, which is what the OCTET_LENGTH comparison tells apart.
        const QString city = QStringLiteral("São João d’Ação – Ç€");
        db.execute("INSERT INTO T VALUES (1, ?, ?, ?)", {city, QStringLiteral("Açú"), city});
        // also as literal text inside the statement itself
        db.execute(QStringLiteral("INSERT INTO T (ID, NOME) VALUES (2, 'Conceição')"));
        const FbResult r = db.select("SELECT NOME, OCTET_LENGTH(NOME) BYTES, FIXO, MEMO FROM T ORDER BY ID");
        QCOMPARE(r.rows.size(), std::size_t(2));
        QCOMPARE(r.value(0, "NOME").toString(), city);
        // stored one byte a character: Windows-1252, not UTF-8
        QCOMPARE(r.value(0, "BYTES").toInt(), city.size());
        // Three letters in a CHAR(6) come back with three blanks behind them; trimming belongs to
        // the caller.
        QCOMPARE(r.value(0, "FIXO").toString(), QStringLiteral("Açú   ")); // CHAR keeps its blanks
        QCOMPARE(r.value(0, "MEMO").toString(), city);
        QCOMPARE(r.value(1, "NOME").toString(), QStringLiteral("Conceição"));
        // The second insert names only ID and NOME, so MEMO stays NULL and must read as null, not
        // as an empty text.
        QVERIFY(r.value(1, "MEMO").isNull());
    }

    void numericSumIsExact_data() { TestDatabase::addModeRows(); }
    void numericSumIsExact()
    {
        QFETCH(QString, server);
        FbConnection db(fresh(server, "numeric"));
        db.create();
        db.execute("CREATE TABLE V (VALOR NUMERIC(18,2))");
        // The loop runs inside the engine as a single statement, which avoids 100000 round trips
        // from the client.
        db.execute(R"(EXECUTE BLOCK AS DECLARE I INTEGER = 0;
                      BEGIN WHILE (I < 100000) DO BEGIN INSERT INTO V VALUES (0.10); I = I + 1; END END)",
                   std::vector<DbValue>{});
        const FbResult r = db.select("SELECT SUM(VALOR) TOTAL, COUNT(*) N FROM V");
        const DbValue total = r.value(0, "TOTAL");
        // 100000 times 0.10 is exactly 10000.00. The type is checked first because a sum that
        // passed through a double could still look right after rounding; the text then shows that
        // both decimals of the scale are kept.
        QCOMPARE(total.type(), DbValue::Type::Decimal);
        QCOMPARE(total.toDecimal().toString(), QStringLiteral("10000.00"));
        QCOMPARE(r.value(0, "N").toInt(), 100000);
    }

    void parametersOfEveryType_data() { TestDatabase::addModeRows(); }
    void parametersOfEveryType()
    {
        QFETCH(QString, server);
        FbConnection db(fresh(server, "params"));
        db.create();
        db.execute("CREATE TABLE P (I INTEGER, BIG BIGINT, N NUMERIC(18,2), D DATE, TS TIMESTAMP, "
                   "S VARCHAR(10), F DOUBLE PRECISION, B BOOLEAN)");
        // A leap day and a time with milliseconds, one second before a year's last, show up
        // conversions that lose a day or cut the fraction.
        const QDate leap(2024, 2, 29);
        const QDateTime stamp(QDate(1999, 12, 31), QTime(23, 59, 58, 123));
        // The key "i" is lower case and the marker is :I, so names match without regard to case.
        // 9000000000 does not fit in 32 bits, and the NUMERIC value is parsed from text so that no
        // double comes between.
        db.execute("INSERT INTO P VALUES (:I, :BIG, :N, :D, :TS, :S, :F, :B)",
                   FbParams{{"i", 42}, {"BIG", std::int64_t(9000000000LL)}, {"N", *Decimal::parse("-1234567.89")},
                            {"D", leap}, {"TS", stamp}, {"S", QStringLiteral("ímpar")}, {"F", 0.25}, {"B", true}});
        // A default-constructed DbValue binds NULL. The columns left out of the list are NULL as
        // well, so this row has no date and can match the query below only through its second
        // condition.
        db.execute("INSERT INTO P (I, N, S) VALUES (?, ?, ?)", {DbValue(), DbValue(), DbValue()});
        // the same named marker twice binds both places
        const FbResult r = db.select("SELECT * FROM P WHERE D = :DIA OR (D IS NULL AND :DIA IS NOT NULL) ORDER BY I NULLS LAST",
                                     FbParams{{"DIA", leap}});
        // The first row matches by D = :DIA, the second because its D is NULL while :DIA has a
        // value. If only the first marker were bound, the second row would be missing. NULLS LAST
        // fixes the order the checks rely on.
        QCOMPARE(r.rows.size(), std::size_t(2));
        QCOMPARE(r.value(0, "I").toInt(), 42);
        QCOMPARE(r.value(0, "BIG").toInt(), 9000000000LL);
        QCOMPARE(r.value(0, "N").toDecimal().toString(), QStringLiteral("-1234567.89"));
        QCOMPARE(r.value(0, "D").toDate(), leap);
        QCOMPARE(r.value(0, "TS").toDateTime(), stamp);
        QCOMPARE(r.value(0, "S").toString(), QStringLiteral("ímpar"));
        QCOMPARE(r.value(0, "F").toDouble(), 0.25);
        QCOMPARE(r.value(0, "B").toBool(), true);
        // I, N and S were bound as NULL and D was not mentioned in the insert; both ways must read
        // back as null. The column name is the message shown when a check fails.
        for (const char *column : {"I", "N", "S", "D"})
            QVERIFY2(r.value(1, column).isNull(), column);
        // a date literal of the Firebird form and a bound date select the same row
        QCOMPARE(db.select("SELECT COUNT(*) FROM P WHERE D = '29.02.2024'").rows[0][0].toInt(), 1);
        // a text that is too long for its column is Firebird's error, not a crash
        try {
            // Eleven characters for a VARCHAR(10). QFAIL returns from the case when no exception
            // comes, so the catch block sees only real errors.
            db.execute("INSERT INTO P (S) VALUES (?)", {QStringLiteral("12345678901")});
            QFAIL("no truncation error");
        } catch (const FbError &e) {
            QVERIFY(e.hasGdsCode(335544321)); // arithmetic exception, numeric overflow, or string truncation
        }
    }

    void blobRoundTrips_data() { TestDatabase::addModeRows(); }
    void blobRoundTrips()
    {
        QFETCH(QString, server);
        FbConnection db(fresh(server, "blob"));
        db.create();
        db.execute("CREATE TABLE LOGO (LOGO BLOB SUB_TYPE 0, MOSTRA CHAR(1))");
        // The buffer can start uninitialized because the loop below fills all of it. As 7 and 256
        // share no factor, any 256 bytes in a row hold each byte value once: the series starts 3,
        // 10, 17 and reaches zero at index 219.
        QByteArray picture(5000, Qt::Uninitialized);
        for (int i = 0; i < picture.size(); ++i)
            picture[i] = static_cast<char>((i * 7 + 3) % 256);
        db.execute("INSERT INTO LOGO VALUES (?, 'S')", {picture});
        QByteArray large(200000, 'x'); // more than one segment
        // A zero in the middle would cut the value at 150000 bytes if any step treated it as a C
        // string.
        large[150000] = '\0';
        db.execute("INSERT INTO LOGO VALUES (?, 'N')", {large});
        // 'S' sorts before 'N' in descending order, so row 0 is the patterned picture and row 1
        // the large value.
        const FbResult r = db.select("SELECT LOGO, MOSTRA FROM LOGO ORDER BY MOSTRA DESC");
        QCOMPARE(r.value(0, "LOGO").toBytes(), picture);
        QCOMPARE(r.value(1, "LOGO").toBytes(), large);
    }

    void errorsCarryGdsCodes_data() { TestDatabase::addModeRows(); }
    void errorsCarryGdsCodes()
    {
        QFETCH(QString, server);
        FbConnection db(fresh(server, "errors"));
        db.create();
        try {
            // The statement cannot be prepared, so the error has to come out of select() itself
            // and carry the engine's codes along with its text.
            db.select("SELECT * FROM TABELA_QUE_NAO_EXISTE");
            QFAIL("no error for an unknown table");
        } catch (const FbError &e) {
            QVERIFY(e.hasGdsCode(FbCode::tableUnknown));
            QVERIFY2(e.message().contains("TABELA_QUE_NAO_EXISTE"), qPrintable(e.message()));
            // SQLCODE and SQLSTATE are separate classifications of the same failure. Both are
            // checked beside the GDS code because callers can branch on any of the three.
            QCOMPARE(e.sqlCode(), -204);
            QCOMPARE(e.sqlState(), QStringLiteral("42S02"));
            QVERIFY(e.lines().size() >= 2);
        }
        db.execute("CREATE TABLE K (ID INTEGER NOT NULL PRIMARY KEY)");
        db.execute("INSERT INTO K VALUES (1)");
        try {
            // The same key again: the row inserted before is already in the table, so the primary
            // key refuses this one. The count at the end shows that nothing of it stayed.
            db.execute("INSERT INTO K VALUES (1)");
            QFAIL("no error for a duplicate key");
        } catch (const FbError &e) {
            QVERIFY(e.hasGdsCode(FbCode::uniqueViolation));
            QCOMPARE(e.sqlCode(), -803);
        }
        // the connection is still usable after errors
        QCOMPARE(db.select("SELECT COUNT(*) FROM K").rows[0][0].toInt(), 1);
    }

    void missingDatabaseIsIoError_data() { TestDatabase::addModeRows(); }
    void missingDatabaseIsIoError()
    {
        QFETCH(QString, server);
        FbConnectParams p = fresh(server, "never_created");
        FbConnection db(p);
        try {
            // open() only attaches; create() is deliberately not called here, so there is nothing
            // to attach to. The error must name the database so a user can see which path was
            // wrong.
            db.open();
            QFAIL("attached a database that does not exist");
        } catch (const FbError &e) {
            QVERIFY2(e.hasGdsCode(FbCode::ioError), qPrintable(e.message()));
            QVERIFY(e.message().contains("never_created"));
        }
        // A failed open must leave the object closed, or later calls would take it for a usable
        // connection.
        QVERIFY(!db.isOpen());
    }

    void readCommittedSeesOtherCommits_data() { TestDatabase::addModeRows(); }
    void readCommittedSeesOtherCommits()
    {
        QFETCH(QString, server);
        const FbConnectParams p = fresh(server, "isolation");
        {
            // The inner block destroys this connection before the reader and the writer attach to
            // the database it made.
            FbConnection creator(p);
            creator.create();
            creator.execute("CREATE TABLE R (ID INTEGER)");
        }
        FbConnection reader(p);
        FbConnection writer(p);
        reader.open();
        writer.open();
        FbTransaction open(reader);
        // Each call prepares a new statement but in the same open transaction, so a change in the
        // count can come only from the isolation level.
        auto count = [&open] {
            FbStatement st(open, "SELECT COUNT(*) FROM R");
            return st.readAll().rows[0][0].toInt();
        };
        QCOMPARE(count(), 0);
        // execute() on the connection commits its own work. Under snapshot isolation the reader
        // would still count 0 afterwards; read committed gives 1.
        writer.execute("INSERT INTO R VALUES (1)");
        QCOMPARE(count(), 1); // same transaction, now sees the other's commit
        open.commit();
    }

    void unknownClientLibraryIsClear()
    {
        FbConnectParams p = TestDatabase::scratch({}, "nolib");
        p.library = QStringLiteral("libfbclient_que_nao_existe.so");
        FbConnection db(p);
        try {
            db.open();
            QFAIL("opened with a client library that does not exist");
        } catch (const FbError &e) {
            QVERIFY(e.message().contains("libfbclient_que_nao_existe.so"));
            QVERIFY(e.message().contains("biblioteca cliente do Firebird"));
            // The failure comes before any engine is reached, so there are no Firebird codes, only
            // the message naming the library file and what it is.
            QVERIFY(e.gdsCodes().empty());
        }
    }

    void libraryNames_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("loaded");
        // An empty setting and the Windows name in any case all lead to the Linux client, so a
        // configuration written for Windows keeps working. Any other name, with or without a path,
        // is taken as it stands.
        QTest::newRow("empty is the platform client") << "" << "libfbclient.so.2";
        QTest::newRow("Windows default") << "fbclient.dll" << "libfbclient.so.2";
        QTest::newRow("Windows default, other case") << "FBCLIENT.DLL" << "libfbclient.so.2";
        QTest::newRow("any other name as written") << "/opt/fb/lib/libfbclient.so" << "/opt/fb/lib/libfbclient.so";
    }
    void libraryNames()
    {
        QFETCH(QString, configured);
        QFETCH(QString, loaded);
        QCOMPARE(FbClient::libraryFileName(configured), loaded);
    }

    // A marker left without a value, or a date the engine cannot hold, is
    // an error naming the marker: the statement does not run (it would
    // write NULL, or 17/11/1858).
    void parameterWithoutAValidValueIsRefused_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<Binding>("binding");
        QTest::addColumn<QString>("fault");
        const QString positional = QStringLiteral("UPDATE T SET NOME = ?, D = ? WHERE ID > ?");
        const QString named = QStringLiteral("UPDATE T SET NOME = :NOME, D = :D WHERE ID > :ID");
        // bind() counts from 0 while the message counts from 1: indexes 1 and 2 are bound here,
        // index 0 is not, and the error speaks of parameter 1.
        QTest::newRow("unbound marker") << positional << Binding([](FbStatement &st) {
            st.bind(1, QDate(2024, 5, 1));
            st.bind(2, 0);
        }) << "parâmetro 1 da instrução não recebeu valor";
        // Two values for three markers are accepted by bindAll; the missing third is found when
        // the statement is executed.
        QTest::newRow("fewer values than markers")
            << positional << Binding([](FbStatement &st) { st.bindAll(std::vector<DbValue>{QStringLiteral("x"), QDate(2024, 5, 1)}); })
            << "parâmetro 3 da instrução não recebeu valor";
        // With named markers the message gives the name in quotes, since a position would mean
        // little to whoever wrote the names.
        QTest::newRow("unbound named marker") << named << Binding([](FbStatement &st) {
            st.bind(QStringLiteral("D"), QDate(2024, 5, 1));
            st.bind(QStringLiteral("ID"), 0);
        }) << "parâmetro \"NOME\" da instrução não recebeu valor";
        QTest::newRow("invalid date") << positional << Binding([](FbStatement &st) {
            st.bindAll(std::vector<DbValue>{QStringLiteral("x"), QDate(), 0});
        }) << "parâmetro 2 da instrução tem data ou hora inválida";
        // 30 February makes the whole QDateTime invalid, even though its time part is fine.
        QTest::newRow("invalid date of a timestamp") << named << Binding([](FbStatement &st) {
            st.bindAll(FbParams{{QStringLiteral("NOME"), QStringLiteral("x")}, {QStringLiteral("D"), QDateTime(QDate(2024, 2, 30), QTime(0, 0))},
                                {QStringLiteral("ID"), 0}});
        }) << "parâmetro \"D\" da instrução tem data ou hora inválida";
        // QDate accepts the year 10000, so a validity test alone would let it through; the limit
        // comes from Firebird's own date range.
        QTest::newRow("year beyond 9999") << positional << Binding([](FbStatement &st) {
            st.bindAll(std::vector<DbValue>{QStringLiteral("x"), QDate(10000, 1, 1), 0});
        }) << "parâmetro 2 da instrução tem data ou hora inválida";
    }
    void parameterWithoutAValidValueIsRefused()
    {
        QFETCH(QString, sql);
        QFETCH(Binding, binding);
        QFETCH(QString, fault);
        FbConnection db(fresh({}, "binding"));
        db.create();
        db.execute("CREATE TABLE T (ID INTEGER, NOME VARCHAR(10), D DATE)");
        db.execute("INSERT INTO T VALUES (1, 'um', DATE '2024-01-01')");
        db.execute("INSERT INTO T VALUES (2, 'dois', DATE '2024-01-02')");
        {
            // Both rows have an ID above 0, so a statement that ran by mistake would change both
            // of them, and the comparison after this block would show it.
            FbTransaction tr(db);
            FbStatement st(tr, sql);
            // Binding happens outside the try block: an unusable value must be taken here and
            // refused only by execute().
            binding(st);
            try {
                st.execute();
                QFAIL("the statement ran");
            } catch (const FbError &e) {
                QVERIFY2(e.message().contains(fault, Qt::CaseInsensitive), qPrintable(e.message()));
            }
            // Committing, not rolling back, makes anything the refused statement had written
            // visible to the check that follows.
            tr.commit();
        }
        const FbResult r = db.select("SELECT NOME, D FROM T ORDER BY ID");
        QCOMPARE(r.value(0, "NOME").toString(), QStringLiteral("um"));
        QCOMPARE(r.value(0, "D").toDate(), QDate(2024, 1, 1));
        QCOMPARE(r.value(1, "NOME").toString(), QStringLiteral("dois"));
        QCOMPARE(r.value(1, "D").toDate(), QDate(2024, 1, 2));
    }

    // Closing a connection with work not committed rolls it back and says
    // so; the work's commit then fails instead of pretending. A connection
    // destroyed first rolls back without throwing.
    void closeWithPendingWorkRollsBackAndSaysSo_data() { TestDatabase::addModeRows(); }
    void closeWithPendingWorkRollsBackAndSaysSo()
    {
        QFETCH(QString, server);
        const FbConnectParams params = fresh(server, "pending");
        FbConnection db(params);
        db.create();
        db.execute("CREATE TABLE T (ID INTEGER)");
        // Counts through a connection of its own, which sees only what was committed, whatever
        // state the connection under test is in.
        auto rows = [&params] {
            FbConnection reader(params);
            reader.open();
            return reader.select("SELECT COUNT(*) FROM T").rows[0][0].toInt();
        };
        {
            FbTransaction tr(db);
            FbStatement(tr, "INSERT INTO T VALUES (1)").execute();
            QCOMPARE(db.activeTransactions(), std::size_t(1));
            try {
                // close() throws, yet it finishes its work first: the checks below find the
                // connection closed and the transaction inactive. A caller that catches the error
                // must not close again or go on with the transaction.
                db.close();
                QFAIL("closed over uncommitted work without a word");
            } catch (const FbError &e) {
                QVERIFY2(e.message().contains(u"desfeito"), qPrintable(e.message()));
            }
            QVERIFY(!db.isOpen());
            QVERIFY(!tr.isActive());
            QVERIFY_THROWS_EXCEPTION(FbError, tr.commit());
        }
        QCOMPARE(rows(), 0);
        db.open();
        db.close(); // nothing pending: quiet
        QCOMPARE(db.activeTransactions(), std::size_t(0));

        // Held by pointer so that the connection can be destroyed while its transaction still
        // exists, the reverse of the usual order.
        auto other = std::make_unique<FbConnection>(params);
        other->open();
        FbTransaction left(*other);
        FbStatement(left, "INSERT INTO T VALUES (2)").execute();
        other.reset();
        // The transaction outlives its connection, so it has to know that it ended; commit() then
        // reports an error where it would otherwise reach for a connection that is gone.
        QVERIFY(!left.isActive());
        QVERIFY_THROWS_EXCEPTION(FbError, left.commit());
        QCOMPARE(rows(), 0);
    }

    void namedMarkers_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("converted");
        QTest::addColumn<QStringList>("names");
        // The list has one name for each question mark, in order and in upper case, so :data2 is
        // returned as DATA2. A repeated marker is listed again, which lets one value fill several
        // places.
        QTest::newRow("two names") << "SELECT * FROM X WHERE D BETWEEN :DATA1 AND :data2"
                                   << "SELECT * FROM X WHERE D BETWEEN ? AND ?" << QStringList{"DATA1", "DATA2"};
        QTest::newRow("repeated name") << "A = :X OR B = :X" << "A = ? OR B = ?" << QStringList{"X", "X"};
        QTest::newRow("inside quotes untouched") << "WHERE S = ':NAO' AND T = :SIM"
                                                 << "WHERE S = ':NAO' AND T = ?" << QStringList{"SIM"};
        // Two quotes together are one quote inside the literal, so the literal goes on to the
        // quote after :NAO and only :SIM is a marker.
        QTest::newRow("doubled quote") << "WHERE S = 'd''agua :NAO' AND :SIM = 1"
                                       << "WHERE S = 'd''agua :NAO' AND ? = 1" << QStringList{"SIM"};
        QTest::newRow("comments untouched") << "SELECT 1 -- :NAO\n/* :NAO */ FROM R WHERE :SIM = 1"
                                            << "SELECT 1 -- :NAO\n/* :NAO */ FROM R WHERE ? = 1" << QStringList{"SIM"};
        QTest::newRow("time literal is not a marker") << "WHERE H = '10:30'" << "WHERE H = '10:30'" << QStringList{};
    }
    void namedMarkers()
    {
        QFETCH(QString, sql);
        QFETCH(QString, converted);
        QFETCH(QStringList, names);
        QStringList found;
        // The call fills the list of names as it converts the text, so it has to come before the
        // comparison of the names.
        QCOMPARE(FbStatement::replaceNamedMarkers(sql, found), converted);
        QCOMPARE(found, names);
    }
};

// This main creates no application object, so the cases here cannot rely on one.
QTEST_APPLESS_MAIN(TestFbAccess)
#include "test_fbaccess.moc"
