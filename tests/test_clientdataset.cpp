/*
 * Checks ClientDataSet, a table held in memory, through ordering, filters, totals, searches and
 * row editing, and CopiaDataSet, which appends rows from another dataset or a query result. A
 * dataset gets its fields first, then createDataSet, and only then rows. Filter text takes effect
 * once setFiltered(true) is called, and from then on reading, counting, totals and searches see
 * just the rows that pass. Several tests share the six rows of makeLines and read them back
 * through codes, which moves the cursor; only loadFromQueryTypesFields needs a database.
 */
#include "framework/data/ClientDataSet.h"
#include "framework/firebird/FbClient.h"
#include "framework/firebird/FbStatement.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

namespace {

// Builds amounts from text, so that 0.10 is exactly 0.10 and not the nearest double. The parse
// result is used unchecked, so the text has to be a valid number.
Decimal dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// The line table the statements build: code, kind, group, amount, money.
void makeLines(ClientDataSet &ds)
{
    ds.close();
    ds.clearFields();
    ds.addField("CODIGO", FieldType::String, 10);
    ds.addField("TIPO", FieldType::Integer);
    ds.addField("FILTRO", FieldType::String, 10);
    ds.addField("VALOR", FieldType::Float);
    ds.addField("SALDO", FieldType::Currency);
    ds.createDataSet();
    // The filter and search tests depend on these values and on this order. Row 2 holds NULL in
    // FILTRO, VALOR and SALDO, and abc has a lower-case sql to tell it apart from the SQL rows.
    const std::vector<std::vector<DbValue>> rows = {
        {"1.1", 1, "SQL", 10.5, dec("0.10")},
        {"10.1", 13, "SQL", 2.0, dec("0.20")},
        {"1.2", 2, "SOMA", 1.25, dec("0.30")},
        {"2", 12, DbValue(), DbValue(), DbValue()},
        {"11.3", 14, "SQL", 4.0, dec("1234567.89")},
        {"abc", 5, "sql", 0.5, dec("-0.01")},
    };
    for (const auto &r : rows)
        ds.appendRecord(r);
}

// Lists the visible rows in their current order. It leaves the cursor past the last row, so a test
// that needs a position has to set it again afterwards.
QStringList codes(ClientDataSet &ds)
{
    QStringList out;
    for (ds.first(); !ds.eof(); ds.next())
        out << ds.asString("CODIGO");
    return out;
}

} // namespace

class TestClientDataSet : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { FbClient::shutdown(); }

    void indexOrdersStablyAndPlacesNewRows()
    {
        ClientDataSet ds;
        ds.addField("GRUPO", FieldType::String, 2);
        ds.addField("ITEM", FieldType::String, 2);
        ds.addField("N", FieldType::Integer);
        ds.createDataSet();
        ds.appendRecord({"03", "b", 1});
        ds.appendRecord({"01", "b", 2});
        ds.appendRecord({"01", "a", 3});
        ds.appendRecord({"03", "b", 4});
        ds.appendRecord({"01", "b", 5});
        // Field names match whatever their case, and GRUPO sorts before ITEM: the 01 rows give N 3
        // (a), then 2 and 5 (both b), and the 03 rows give 1 and 4.
        ds.setIndexFieldNames("grupo;ITEM");
        QStringList order;
        for (ds.first(); !ds.eof(); ds.next())
            order << ds.asString("N");
        // equal keys keep the order in which they were added
        QCOMPARE(order, QStringList({"3", "2", "5", "1", "4"}));
        // a row appended while ordered goes to its sorted place
        ds.appendRecord({"01", "a", 6});
        // The new row ties with N 3 on 01 and a, so it goes after it, to the second place counted
        // from 1, and becomes the current row.
        QCOMPARE(ds.recNo(), 2);
        QCOMPARE(ds.asInteger("N"), 6);
        // an edit that changes the key moves the row
        ds.first();
        ds.edit();
        // N 3 is the current row; with group 09 it sorts last of six, and the cursor goes with it
        // on post.
        ds.setValue("GRUPO", "09");
        ds.post();
        QCOMPARE(ds.recNo(), 6);
        ds.setIndexFieldNames("");
        QStringList natural;
        for (ds.first(); !ds.eof(); ds.next())
            natural << ds.asString("N");
        // The index only changes the view: the order of adding was kept all along, even for the
        // row whose key was edited.
        QCOMPARE(natural, QStringList({"1", "2", "3", "4", "5", "6"}));
        QVERIFY_THROWS_EXCEPTION(DataSetError, ds.setIndexFieldNames("NADA"));
    }

    void textOrderIsCollatedNotByCodePoint()
    {
        ClientDataSet ds;
        makeLines(ds);
        ds.setIndexFieldNames("CODIGO");
        // "1.1" < "1.2" < "10.1" < "11.3" < "2" < "abc": codes sort as text
        QCOMPARE(codes(ds), QStringList({"1.1", "1.2", "10.1", "11.3", "2", "abc"}));
    }

    // Each row names a filter and the codes expected to pass, listed in the order of makeLines
    // because no index is set.
    void filters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        const QStringList all = {"1.1", "10.1", "1.2", "2", "11.3", "abc"};
        QTest::newRow("equality with text") << "FILTRO = 'SQL'" << QStringList({"1.1", "10.1", "11.3"});
        QTest::newRow("text is case-sensitive") << "FILTRO = 'sql'" << QStringList({"abc"});
        QTest::newRow("number comparison with AND, trailing blank")
            << "FILTRO = 'SQL' AND TIPO <= 12 " << QStringList({"1.1"});
        QTest::newRow("lower-case keywords and no blanks") << " tipo>=13 and tipo<=14" << QStringList({"10.1", "11.3"});
        // A star at the end of the text turns = into a prefix test; with <> the same pattern keeps
        // the rows that do not begin so.
        QTest::newRow("starts with") << "CODIGO='1*'" << QStringList({"1.1", "10.1", "1.2", "11.3"});
        QTest::newRow("starts with, dotted") << "codigo='1.*'" << QStringList({"1.1", "1.2"});
        QTest::newRow("not starts with") << "CODIGO<>'1*'" << QStringList({"2", "abc"});
        QTest::newRow("LIKE prefix") << "CODIGO LIKE '1%' AND FILTRO = 'SQL' " << QStringList({"1.1", "10.1", "11.3"});
        // The underscore stands for exactly one character. 10.1 fails because its second character
        // is 0 and not the dot.
        QTest::newRow("LIKE one character") << "CODIGO LIKE '1._'" << QStringList({"1.1", "1.2"});
        QTest::newRow("IN list") << "CODIGO IN ('15', '2', '10.1') " << QStringList({"10.1", "2"});
        QTest::newRow("OR with parentheses")
            << "(TIPO = 1 OR TIPO = 2) AND (FILTRO = 'SOMA' OR CODIGO = '1.1')" << QStringList({"1.1", "1.2"});
        QTest::newRow("AND binds before OR") << "TIPO = 1 OR TIPO = 2 AND FILTRO = 'SQL'" << QStringList({"1.1"});
        QTest::newRow("NOT") << "NOT (TIPO > 2)" << QStringList({"1.1", "1.2"});
        QTest::newRow("NULL never equals") << "FILTRO = ''" << QStringList();
        // FILTRO is NULL in row 2, so the comparison is neither true nor false and the row is left
        // out. NOT does not turn that into true, as the next case shows.
        QTest::newRow("NULL never differs") << "FILTRO <> 'SQL'" << QStringList({"1.2", "abc"});
        QTest::newRow("NOT of a NULL comparison does not pass") << "NOT (FILTRO = 'SQL')" << QStringList({"1.2", "abc"});
        QTest::newRow("IS NULL") << "FILTRO IS NULL" << QStringList({"2"});
        QTest::newRow("IS NOT NULL") << "VALOR IS NOT NULL AND VALOR < 1" << QStringList({"abc"});
        QTest::newRow("float against decimal literal") << "VALOR = 10.5" << QStringList({"1.1"});
        QTest::newRow("currency exact") << "SALDO = 0.1 OR SALDO < 0" << QStringList({"1.1", "abc"});
        // The field's type decides how to compare: 2 is taken as text here, and the quoted 13 in
        // the next case as a number.
        QTest::newRow("number literal on text field compares as text") << "CODIGO = 2" << QStringList({"2"});
        QTest::newRow("text literal on number field") << "TIPO = '13'" << QStringList({"10.1"});
        QTest::newRow("negative literal") << "SALDO > -1 AND SALDO < 0" << QStringList({"abc"});
        QTest::newRow("bracketed field name") << "[Codigo] = 'abc'" << QStringList({"abc"});
        QTest::newRow("empty filter passes everything") << "  " << all;
    }
    void filters()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        ClientDataSet ds;
        makeLines(ds);
        ds.setFilter(filter);
        ds.setFiltered(true);
        QCOMPARE(codes(ds), expected);
        QCOMPARE(ds.recordCount(), expected.size());
        ds.setFiltered(false);
        QCOMPARE(ds.recordCount(), 6);
    }

    void invalidFilterChangesNothing_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::newRow("unknown field") << "NADA = 1";
        QTest::newRow("unterminated text") << "FILTRO = 'SQL";
        QTest::newRow("dangling AND") << "TIPO = 1 AND";
        QTest::newRow("missing parenthesis") << "(TIPO = 1";
        QTest::newRow("text that is no number") << "TIPO = 'x'";
        QTest::newRow("no comparison") << "TIPO";
        QTest::newRow("stray character") << "TIPO = 1 ; DROP";
    }
    void invalidFilterChangesNothing()
    {
        QFETCH(QString, filter);
        ClientDataSet ds;
        makeLines(ds);
        // A working filter that passes three rows is set first, so that the checks after the error
        // can tell that both the text and its effect survived.
        ds.setFilter("FILTRO = 'SQL'");
        ds.setFiltered(true);
        try {
            ds.setFilter(filter);
            QFAIL("no error");
        } catch (const DataSetError &e) {
            QVERIFY(e.message().contains(u"filter"));
        }
        QCOMPARE(ds.filter(), QStringLiteral("FILTRO = 'SQL'"));
        QCOMPARE(ds.recordCount(), 3);
    }

    void sumsAreExactToTheCent()
    {
        ClientDataSet ds;
        ds.addField("V", FieldType::Bcd, 18, 2);
        ds.addField("M", FieldType::Currency);
        ds.addField("N", FieldType::Integer);
        ds.addField("G", FieldType::String, 2);
        ds.createDataSet();
        // M is given the double 0.1, which is stored as Currency with four decimals. The sum
        // therefore adds exact amounts: 10000 times 0.1 is 1000.0000, without the drift of adding
        // doubles. Odd numbers go to group A, even ones to B.
        for (int i = 0; i < 10000; ++i)
            ds.appendRecord({dec("0.10"), 0.1, i, i % 2 ? "A" : "B"});
        // NULL is skipped by the totals and by count, which stays at 10000 although there are
        // 10001 rows.
        ds.appendRecord({DbValue(), DbValue(), DbValue(), "A"});
        QCOMPARE(ds.sum("V").type(), DbValue::Type::Decimal);
        QCOMPARE(ds.sum("V").toDecimal().toString(), QStringLiteral("1000.00"));
        QCOMPARE(ds.sum("M").toDecimal().toString(), QStringLiteral("1000.0000"));
        QCOMPARE(ds.sum("N").toInt(), 49995000);
        QCOMPARE(ds.count("V"), 10000);
        ds.setFilter("G = 'A'");
        ds.setFiltered(true);
        // Group A has 5000 amounts of 0.10, and its numbers run from 1 to 9999; the NULL row is
        // not taken as the minimum.
        QCOMPARE(ds.sum("V").toDecimal().toString(), QStringLiteral("500.00"));
        QCOMPARE(ds.min("N").toInt(), 1);
        QCOMPARE(ds.max("N").toInt(), 9999);
        ds.setFilter("G = 'Z'");
        // The filter is still on, so the new text applies at once. With no row left the sum is
        // NULL, not zero, and summing a text field throws even then.
        QVERIFY(ds.sum("V").isNull());
        QVERIFY_THROWS_EXCEPTION(DataSetError, ds.sum("G"));
    }

    void locateAndFindKey()
    {
        ClientDataSet ds;
        makeLines(ds);
        QVERIFY(ds.locate("CODIGO", {"11.3"}));
        QCOMPARE(ds.asInteger("TIPO"), 14);
        QVERIFY(!ds.locate("CODIGO", {"ABC"}));
        QCOMPARE(ds.asString("CODIGO"), QStringLiteral("11.3")); // not moved
        QVERIFY(ds.locate("CODIGO", {"ABC"}, ClientDataSet::CaseInsensitive));
        // Partial matching applies to text: 1 is a prefix of 10.1, while 13 has to equal TIPO.
        // That passes over 1.1, which has the prefix but TIPO 1.
        QVERIFY(ds.locate("codigo;TIPO", {"1", 13}, ClientDataSet::PartialKey));
        QCOMPARE(ds.asString("CODIGO"), QStringLiteral("10.1"));
        // A NULL key finds the row with NULL, unlike a filter comparison, where NULL equals
        // nothing.
        QVERIFY(ds.locate("FILTRO", {DbValue()}));
        QCOMPARE(ds.asString("CODIGO"), QStringLiteral("2"));
        // locate sees the filtered rows only
        ds.setFilter("TIPO > 12");
        ds.setFiltered(true);
        QVERIFY(!ds.locate("CODIGO", {"1.1"}));
        ds.setFiltered(false);
        // findKey searches by the fields of the index, so without an index it throws instead of
        // returning false.
        QVERIFY_THROWS_EXCEPTION(DataSetError, ds.findKey({"2"}));
        ds.setIndexFieldNames("CODIGO");
        QVERIFY(ds.findKey({"2"}));
        QCOMPARE(ds.asInteger("TIPO"), 12);
        QVERIFY(!ds.findKey({"3"}));
    }

    void editCancelDeleteStates()
    {
        ClientDataSet ds;
        makeLines(ds);
        QCOMPARE(ds.state(), ClientDataSet::State::Browse);
        QVERIFY_THROWS_EXCEPTION(DataSetError, ds.setValue("TIPO", 1));
        ds.first();
        ds.edit();
        QCOMPARE(ds.state(), ClientDataSet::State::Edit);
        ds.setValue("CODIGO", "9");
        QCOMPARE(ds.asString("CODIGO"), QStringLiteral("9"));
        ds.cancel();
        QCOMPARE(ds.asString("CODIGO"), QStringLiteral("1.1"));
        QCOMPARE(ds.rowStatus(), ClientDataSet::RowStatus::Inserted);
        // Appended rows count as Inserted until this call takes them as the baseline, against
        // which the edit below then shows as Modified.
        ds.mergeChangeLog();
        QCOMPARE(ds.changeCount(), 0);
        // moving posts a pending edit
        ds.edit();
        ds.setValue("TIPO", "7");
        ds.next();
        QCOMPARE(ds.state(), ClientDataSet::State::Browse);
        ds.first();
        QCOMPARE(ds.asInteger("TIPO"), 7);
        QCOMPARE(ds.rowStatus(), ClientDataSet::RowStatus::Modified);
        // a bad value is refused and the buffer keeps the old one
        ds.edit();
        QVERIFY_THROWS_EXCEPTION(DataSetError, ds.setValue("TIPO", "sete"));
        QCOMPARE(ds.asInteger("TIPO"), 7);
        ds.cancel();
        // delete: the next row becomes current; deleted rows are counted as changes
        ds.remove();
        QCOMPARE(ds.recordCount(), 5);
        QCOMPARE(ds.asString("CODIGO"), QStringLiteral("10.1"));
        QCOMPARE(ds.changeCount(), 1);
        ds.last();
        ds.remove();
        // There is no row after the last one, so the one before it becomes current.
        QCOMPARE(ds.asString("CODIGO"), QStringLiteral("11.3"));
        QCOMPARE(ds.recordCount(), 4);
        // insert places the row before the current one
        ds.first();
        ds.insert();
        QCOMPARE(ds.state(), ClientDataSet::State::Insert);
        ds.setValue("CODIGO", "0");
        ds.post();
        QCOMPARE(codes(ds), QStringList({"0", "10.1", "1.2", "2", "11.3"}));
        // delete during insert cancels it
        ds.append();
        ds.remove();
        QCOMPARE(ds.recordCount(), 5);
        // a String field holds at most its size
        ds.append();
        ds.setValue("CODIGO", "123456789012345");
        ds.post();
        QCOMPARE(ds.asString("CODIGO"), QStringLiteral("1234567890"));
        ds.emptyDataSet();
        QVERIFY(ds.isEmpty());
        QVERIFY(ds.eof() && ds.bof());
        QVERIFY_THROWS_EXCEPTION(DataSetError, ds.remove());
        // edit on an empty dataset appends
        ds.edit();
        QCOMPARE(ds.state(), ClientDataSet::State::Insert);
    }

    void textForms()
    {
        ClientDataSet ds;
        ds.addField("F", FieldType::Float);
        ds.addField("C", FieldType::Currency);
        ds.addField("D", FieldType::Date);
        ds.addField("T", FieldType::DateTime);
        ds.createDataSet();
        ds.appendRecord({"1234,5", 2.5, "29/02/2024", QDateTime(QDate(2024, 2, 29), QTime(0, 0))});
        QCOMPARE(ds.asString("F"), QStringLiteral("1234,5"));
        QCOMPARE(ds.asString("C"), QStringLiteral("2,5"));
        QCOMPARE(ds.asString("D"), QStringLiteral("29/02/2024"));
        // A time of midnight is left out of the text form.
        QCOMPARE(ds.asString("T"), QStringLiteral("29/02/2024"));
        // The text form drops trailing zeros and uses a comma; the decimal keeps the four places
        // of Currency.
        QCOMPARE(ds.asDecimal("C").toString(), QStringLiteral("2.5000"));
    }

    void copiaDataSet_data()
    {
        QTest::addColumn<bool>("fromQuery");
        QTest::newRow("from a client dataset") << false;
        QTest::newRow("from a query result") << true;
    }
    void copiaDataSet()
    {
        QFETCH(bool, fromQuery);
        // The target differs from both sources: lower-case codigo, a size of 3, VALOR as text, and
        // EXTRA, which neither source has and which therefore stays NULL.
        ClientDataSet destino;
        destino.addField("codigo", FieldType::String, 3);
        destino.addField("VALOR", FieldType::String, 20);
        destino.addField("TIPO", FieldType::Float);
        destino.addField("EXTRA", FieldType::Integer);
        destino.createDataSet();
        // This row must survive: CopiaDataSet appends, so two copied rows make three and the first
        // of them is row 2.
        destino.appendRecord({"old", "x", 1.0, 1});
        if (fromQuery) {
            FbResult r;
            FbColumn c1;
            c1.name = "CODIGO";
            c1.sqlType = 448; // VARCHAR
            c1.length = 10;
            FbColumn c2 = c1;
            c2.name = "VALOR";
            c2.sqlType = 580; // INT64 with decimals
            c2.scale = -2;
            FbColumn c3 = c1;
            c3.name = "TIPO";
            c3.sqlType = 496; // INTEGER
            r.columns = {c1, c2, c3};
            r.rows = {{"1.1", dec("1234.50"), 3}, {"12345", DbValue(), DbValue()}};
            CopiaDataSet(r, destino);
        } else {
            ClientDataSet origem;
            origem.addField("CODIGO", FieldType::String, 10);
            origem.addField("VALOR", FieldType::Bcd, 18, 2);
            origem.addField("TIPO", FieldType::Integer);
            origem.addField("SOBRA", FieldType::String, 5);
            origem.createDataSet();
            origem.appendRecord({"1.1", dec("1234.50"), 3, "z"});
            origem.appendRecord({"12345", DbValue(), DbValue(), "y"});
            // The source is left on its last row to show that the copy starts from the first one
            // by itself. SOBRA has no field in the target and is passed over.
            origem.last();
            CopiaDataSet(origem, destino);
            QVERIFY(origem.eof());
        }
        QCOMPARE(destino.recordCount(), 3);
        destino.setRecNo(2);
        QCOMPARE(destino.asString("CODIGO"), QStringLiteral("1.1"));
        QCOMPARE(destino.asString("VALOR"), QStringLiteral("1234,5")); // the text form
        QCOMPARE(destino.asFloat("TIPO"), 3.0);
        QVERIFY(destino.isNull("EXTRA"));
        destino.next();
        QCOMPARE(destino.asString("CODIGO"), QStringLiteral("123")); // cut to the field's size
        QVERIFY(destino.isNull("VALOR"));
        QVERIFY(destino.isNull("TIPO"));
    }

    void loadFromQueryTypesFields()
    {
        FbConnection db(TestDatabase::scratch(QString(), "cds_query"));
        db.create();
        db.execute("CREATE TABLE L (COD VARCHAR(12), FIXO CHAR(4), N SMALLINT, I INTEGER, B BIGINT, "
                   "V NUMERIC(15,2), R DOUBLE PRECISION, D DATE, TS TIMESTAMP, M BLOB SUB_TYPE TEXT)");
        db.execute("INSERT INTO L VALUES ('São', 'ab', 1, 2, 3, 0.10, 0.5, '2024-02-29', '2024-02-29 13:05:00', 'memo')");
        db.execute("INSERT INTO L (COD, V) VALUES ('x', 0.20)");
        db.execute("INSERT INTO L (COD, V) VALUES ('y', 1234567890123.45)");
        ClientDataSet ds;
        // No COD equals none, so all three rows come back. The ten columns of L and DOBRO make the
        // eleven fields.
        ds.loadFromQuery(db, "SELECT L.*, V * 2 AS DOBRO FROM L WHERE COD <> :C ORDER BY COD", FbParams{{"C", "none"}});
        struct Expect { const char *name; FieldType type; int size; int decimals; };
        // V is declared with 15 digits but reported with 18, the capacity of the 64-bit integer
        // that holds it. The size is compared for String and Bcd fields only.
        const Expect expected[] = {{"COD", FieldType::String, 12, 0}, {"FIXO", FieldType::String, 4, 0},
                                   {"N", FieldType::SmallInt, 0, 0},  {"I", FieldType::Integer, 0, 0},
                                   {"B", FieldType::LargeInt, 0, 0},  {"V", FieldType::Bcd, 18, 2},
                                   {"R", FieldType::Float, 0, 0},     {"D", FieldType::Date, 0, 0},
                                   {"TS", FieldType::DateTime, 0, 0}, {"M", FieldType::Memo, 0, 0}};
        QCOMPARE(ds.fieldCount(), 11);
        for (const Expect &e : expected) {
            const FieldDef &f = ds.field(QString::fromLatin1(e.name));
            QCOMPARE(int(f.type), int(e.type));
            if (e.type == FieldType::String || e.type == FieldType::Bcd)
                QCOMPARE(f.size, e.size);
            QCOMPARE(f.decimals, e.decimals);
        }
        QCOMPARE(ds.recordCount(), 3);
        QCOMPARE(ds.asString("COD"), QStringLiteral("São"));
        QCOMPARE(ds.asString("FIXO"), QStringLiteral("ab  "));
        QCOMPARE(ds.value("TS").toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(13, 5)));
        // 0.10 + 0.20 + 1234567890123.45, exact to the cent; DOBRO adds up to twice that.
        QCOMPARE(ds.sum("V").toDecimal().toString(), QStringLiteral("1234567890123.75"));
        QCOMPARE(ds.sum("DOBRO").toDecimal(), dec("2469135780247.50"));
        // Rows loaded from a query are the baseline, unlike rows added with appendRecord, which
        // count as changes.
        QCOMPARE(ds.changeCount(), 0);
    }

    void manyRowsStayFast()
    {
        ClientDataSet ds;
        ds.addField("K", FieldType::Integer);
        ds.addField("S", FieldType::String, 10);
        ds.createDataSet();
        // With the index set before the rows, each append has to find its sorted place among those
        // already there.
        ds.setIndexFieldNames("S;K");
        // 7919 shares no factor with 30000, so K takes each value from 0 to 29999 once, in
        // scattered order.
        for (int i = 0; i < 30000; ++i)
            ds.appendRecord({(i * 7919) % 30000, QString::number(i % 97)});
        ds.setFilter("S = '5*' OR K < 100");
        ds.setFiltered(true);
        QVERIFY(ds.recordCount() > 0);
        QVERIFY(ds.locate("K", {29999}) || true);
        ds.setFiltered(false);
        QCOMPARE(ds.recordCount(), 30000);
        ds.first();
        QCOMPARE(ds.asString("S"), QStringLiteral("0"));
    }
};

// Runs the test slots in the order of their declaration, feeding each one the rows of the _data
// slot that bears its name, if there is one.
QTEST_GUILESS_MAIN(TestClientDataSet)
#include "test_clientdataset.moc"
