/*
 * Exercises the XML form of a ClientDataSet in both directions: DataPacket::write() turns rows and
 * pending changes into bytes, and read() rebuilds them. Most checks build or parse a packet in
 * memory and compare it as bytes or as the text lines made by dump(). The file tests go through
 * saveToFile() and loadFromFile(), where TravaArquivo guards the target against a second writer.
 * Its test hooks are set and reset around a save, so they must not outlive the test that sets
 * them. Malformed input has to end in a DataSetError with the dataset unchanged.
 */
#include "framework/data/ArquivoCompartilhado.h"
#include "framework/data/ClientDataSet.h"
#include "framework/data/DataPacket.h"
#include "framework/firebird/Win1252.h"
#include "tests/support/DiscoCheio.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <optional>
#include <thread>
#include <unistd.h>

namespace {

// The text must be a valid decimal with a point, since the parse result is dereferenced without a
// check.
Decimal dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// The rows of a dataset as text lines, fields joined by '|', NULL as "~".
QStringList dump(ClientDataSet &ds)
{
    QStringList out;
    // The walk uses the dataset's own cursor and leaves it past the last row, so callers that read
    // single values afterwards go back with first().
    for (ds.first(); !ds.eof(); ds.next()) {
        QStringList cells;
        for (int i = 0; i < ds.fieldCount(); ++i) {
            const DbValue v = ds.value(i);
            // displayText() formats for people: 12.5 comes out as "12,5", although the packet
            // itself stores "12.5".
            cells << (v.isNull() ? QStringLiteral("~") : ds.fields()[std::size_t(i)].displayText(v));
        }
        out << cells.join(u'|');
    }
    return out;
}

// The fields have to be declared before createDataSet(), which opens the empty table.
// appendRecord() calls on it give values in this order: REFERENCIA, ITEM, NOME, VALOR.
void makeSemester(ClientDataSet &ds)
{
    ds.addField("REFERENCIA", FieldType::String, 7);
    ds.addField("ITEM", FieldType::String, 2);
    ds.addField("NOME", FieldType::String, 255);
    ds.addField("VALOR", FieldType::Float);
    ds.createDataSet();
}

// Stops after </FIELDS> with METADATA still open, so each user appends PARAMS, closes METADATA and
// adds ROWDATA. Its two fields are why the rows expected from these packets have two cells, such
// as "a|1,5".
const QByteArray kHead = "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                         "<FIELD attrname=\"ITEM\" fieldtype=\"string\" WIDTH=\"2\"/>"
                         "<FIELD attrname=\"VALOR\" fieldtype=\"r8\"/></FIELDS>";

} // namespace

class TestDataPacket : public QObject
{
    Q_OBJECT

private slots:
    void writesTheDelphiLayoutByteForByte()
    {
        ClientDataSet ds;
        ds.addField("ORDEM", FieldType::Integer);
        ds.addField("TIPO", FieldType::String, 80);
        ds.addField("VALOR", FieldType::Float);
        ds.createDataSet();
        ds.appendRecord({1, QStringLiteral("Receita & \"Ação\" <1>"), 1234.5});
        // The null TIPO must not appear in the packet at all: the second ROW below has no TIPO
        // attribute, which is how a reader tells null from an empty string.
        ds.appendRecord({2, DbValue(), 0.1});
        const QByteArray expected =
            "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
            "<FIELD attrname=\"ORDEM\" fieldtype=\"i4\"/><FIELD attrname=\"TIPO\" fieldtype=\"string\" WIDTH=\"80\"/>"
            "<FIELD attrname=\"VALOR\" fieldtype=\"r8\"/></FIELDS><PARAMS CHANGE_LOG=\"1 0 4 2 0 4\"/></METADATA>"
            "<ROWDATA><ROW RowState=\"4\" ORDEM=\"1\" TIPO=\"Receita &amp; &quot;A\xe7\xe3o&quot; &lt;1&gt;\" VALOR=\"1234.5\"/>"
            "<ROW RowState=\"4\" ORDEM=\"2\" VALOR=\"0.1\"/></ROWDATA></DATAPACKET>";
        // CHANGE_LOG holds triples of row number, original row and state. "1 0 4 2 0 4" says that
        // rows 1 and 2 have no original (0) and were inserted (4). \xe7 and \xe3 are the single
        // Windows-1252 bytes of ç and ã.
        QCOMPARE(DataPacket::write(ds), expected);
        // Merging turns the pending inserts into plain rows, so both the CHANGE_LOG attribute and
        // the RowState of each row go away.
        ds.mergeChangeLog();
        const QByteArray merged = DataPacket::write(ds);
        QVERIFY(merged.contains("<PARAMS/></METADATA><ROWDATA><ROW ORDEM=\"1\" "));
    }

    void roundTripKeepsRowsAndMetadata()
    {
        ClientDataSet ds;
        ds.addField("S", FieldType::String, 30);
        ds.addField("I2", FieldType::SmallInt);
        ds.addField("I4", FieldType::Integer);
        ds.addField("I8", FieldType::LargeInt);
        ds.addField("F", FieldType::Float);
        ds.addField("C", FieldType::Currency);
        ds.addField("B", FieldType::Bcd, 15, 2);
        ds.addField("D", FieldType::Date);
        ds.addField("T", FieldType::Time);
        ds.addField("DT", FieldType::DateTime);
        ds.addField("L", FieldType::Boolean);
        ds.addField("M", FieldType::Memo);
        ds.addField("X", FieldType::Blob);
        ds.createDataSet();
        // Values at the edges of their types: the smallest 16-bit and largest 32-bit integers, a
        // number beyond 32 bits, a leap day, milliseconds, and a blob with a zero byte in the
        // middle. The blob length is given because a C string would end at that zero.
        ds.appendRecord({QStringLiteral("São Paulo – “€” \u4e2d \U0001F600\r\n\tfim"), -32768, 2147483647, std::int64_t(-9000000000LL),
                         0.1 + 0.2, dec("-1234.5678"), dec("99999999999.99"), QDate(2024, 2, 29), QTime(23, 59, 58, 123),
                         QDateTime(QDate(1999, 12, 31), QTime(1, 2, 3, 4)), true, QStringLiteral("linha 1\nlinha 2"),
                         QByteArray("\x00\x01\xff", 3)});
        ds.appendRecord({DbValue(), DbValue(), DbValue(), DbValue(), DbValue(), DbValue(), DbValue(), DbValue(),
                         DbValue(), DbValue(), false, DbValue(), DbValue()});
        // Zeros and empty values right after a row of nulls: one that came back as null would show
        // as "~" in dump() and break the comparison.
        ds.appendRecord({"", 0, 0, 0, 1e-9, dec("0"), dec("0.01"), QDate(1899, 12, 30), QTime(0, 0),
                         QDateTime(QDate(2024, 1, 1), QTime(0, 0)), false, "", QByteArray()});
        const QByteArray bytes = DataPacket::write(ds);
        // Windows-1252 bytes; what it cannot hold as character references
        QVERIFY(bytes.contains("S\xe3o Paulo \x96 \x93\x80\x94 &#20013; &#128512;"));
        ClientDataSet back;
        DataPacket::read(back, bytes);
        QCOMPARE(back.fieldCount(), ds.fieldCount());
        for (std::size_t i = 0; i < ds.fields().size(); ++i) {
            QCOMPARE(back.fields()[i].name, ds.fields()[i].name);
            QCOMPARE(int(back.fields()[i].type), int(ds.fields()[i].type));
            QCOMPARE(back.fields()[i].size, ds.fields()[i].size);
            QCOMPARE(back.fields()[i].decimals, ds.fields()[i].decimals);
        }
        QCOMPARE(dump(back), dump(ds));
        // dump() left both cursors at the end, so they return to the first row before single
        // values are compared.
        back.first();
        ds.first();
        QCOMPARE(back.value("F").toDouble(), 0.1 + 0.2); // every bit of the double
        QCOMPARE(back.value("S").toString(), ds.value("S").toString());
        QCOMPARE(back.value("X").toBytes(), QByteArray("\x00\x01\xff", 3));
        QCOMPARE(back.value("T").toTime(), QTime(23, 59, 58, 123));
        QCOMPARE(back.changeCount(), 3); // the rows are still logged as inserted
        // and written back the same
        QCOMPARE(DataPacket::write(back), bytes);
    }

    // A save that fails leaves the old file whole and nothing beside it (no
    // temporary file, no lock file); the message names the file and tells
    // the cause in Portuguese.
    void aFailedSaveKeepsTheOldFile_data()
    {
        // "caso" selects the failure that the test sets up, and "causa" is the part of the message
        // that must name its cause.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("causa");
        QTest::newRow("disk full half-way") << "disco" << QStringLiteral("(escrita): o arquivo excede o tamanho máximo permitido.");
        QTest::newRow("folder without permission") << "permissao" << QStringLiteral(": permissão negada na pasta \"");
        QTest::newRow("read-only file system at the rename")
            << "somenteLeitura" << QStringLiteral("\" está num sistema de arquivos somente leitura.");
        QTest::newRow("held by another writer") << "ocupado" << QStringLiteral("\" está sendo gravado por outro usuário (");
        QTest::newRow("a value the file cannot carry")
            << "controle" << QStringLiteral(": o campo NOME contém um caractere de controle (código 1), que um arquivo XML não comporta.");
    }
    void aFailedSaveKeepsTheOldFile()
    {
        QFETCH(QString, caso);
        QFETCH(QString, causa);
        using Etapa = TravaArquivo::Testes::Etapa;
        QTemporaryDir dir;
        const QString path = dir.filePath("QUADRO2.XML");
        ClientDataSet ds;
        makeSemester(ds);
        ds.appendRecord({"01/2024", "a", "Antes", 1.0});
        // This first save succeeds and gives the reference bytes that must survive the failing
        // one.
        ds.saveToFile(path);
        QFile before(path);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray old = before.readAll();
        before.close();
        // past the room left on the disk
        for (int i = 0; i < (caso == u"disco" ? 2000 : 1); ++i)
            ds.appendRecord({"01/2024", "b", QStringLiteral("Linha %1 de um semestre longo").arg(i), double(i)});
        if (caso == u"controle")
            ds.appendRecord({"01/2024", "c", QStringLiteral("Outras\x01"), 0.0});
        // The function given to falha() returns the errno to report at a stage, or 0 to let that
        // stage go on. Injecting EACCES works even when the tests run as root, which real folder
        // permissions would not stop.
        if (caso == u"permissao")
            TravaArquivo::Testes::falha([](Etapa e) { return e == Etapa::Temporario ? EACCES : 0; });
        if (caso == u"somenteLeitura")
            TravaArquivo::Testes::falha([](Etapa e) { return e == Etapa::Substituicao ? EROFS : 0; });
        // With no waiting time the "ocupado" case fails at once instead of waiting for a lock that
        // this same thread holds.
        TravaArquivo::Testes::esperaMaxima(0);
        std::optional<TravaArquivo> outro;
        if (caso == u"ocupado")
            outro.emplace(path);
        QString mensagem;
        try {
            // Declared inside the try block so that it is destroyed before the message is stored
            // and the files are read again.
            std::optional<DiscoCheio> cheio;
            // The limit leaves 4096 bytes beyond the old size, while 2000 rows of about 95 bytes
            // or more need some 190,000, so the write breaks off part of the way through.
            if (caso == u"disco")
                cheio.emplace(rlim_t(old.size() + 4096));
            ds.saveToFile(path);
        } catch (const ErroArquivoCompartilhado &e) {
            mensagem = e.mensagem();
        }
        // All of this comes before the first check because a failing QVERIFY returns from the
        // function at once, and the hook and the zero wait would then stay set for the tests that
        // follow. The lock is also released before the folder is listed.
        outro.reset();
        TravaArquivo::Testes::falha({});
        TravaArquivo::Testes::esperaMaxima(-1);
        // If the save did not throw, mensagem is still empty and this check fails, so no separate
        // check for the exception is needed.
        QVERIFY2(mensagem.contains(QStringLiteral("\"%1\"").arg(path)), qPrintable(mensagem));
        QVERIFY2(mensagem.contains(causa), qPrintable(mensagem));
        // The lock was taken by this same process, so the holder named in the message is our own
        // process id.
        if (caso == u"ocupado")
            QVERIFY2(mensagem.contains(QStringLiteral("processo %1").arg(::getpid())), qPrintable(mensagem));
        QFile after(path);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"QUADRO2.XML"}));
    }

    // Another writer holding the file: the save waits for it, then writes.
    void aSaveWaitsForTheFileHolder()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("QUADRO2.XML");
        ClientDataSet ds;
        makeSemester(ds);
        ds.appendRecord({"01/2024", "a", "Depois", 2.0});
        // Taken before the thread starts, so the save cannot get to the file first.
        std::optional<TravaArquivo> outro(std::in_place, path);
        QString erro;
        // The thread catches its exceptions because one that escaped would terminate the program.
        // erro is written only in the thread and read only after join(), so it needs no mutex.
        std::thread salva([&] {
            try {
                DataPacket::saveToFile(ds, path);
            } catch (const std::exception &e) {
                erro = QString::fromUtf8(e.what());
            }
        });
        // Sampled while the lock is held but checked only after join(): a QVERIFY failing here
        // would return and destroy a thread that is still joinable, which terminates the program.
        const bool gravadoDuranteTrava = QFile::exists(path);
        outro.reset();
        salva.join();
        QVERIFY(!gravadoDuranteTrava);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), DataPacket::write(ds));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"QUADRO2.XML"}));
    }

    void changeLogReadsAsCurrentRows()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("SEMESTRE.XML");
        ClientDataSet ds;
        makeSemester(ds);
        for (const char *item : {"a", "b", "c", "d"})
            ds.appendRecord({"01/2024", item, QString::fromLatin1("Item ") + QString::fromLatin1(item), 0.0});
        // Makes a to d plain rows, so that the log of the second save holds nothing but the edits
        // made after loading.
        ds.mergeChangeLog();
        ds.saveToFile(path);
        // a window's session: change b, make c's name NULL, delete d, append e
        ds.loadFromFile(path);
        QVERIFY(ds.locate("ITEM", {"b"}));
        ds.edit();
        ds.setValue("VALOR", 12.5);
        ds.post();
        QVERIFY(ds.locate("ITEM", {"c"}));
        ds.edit();
        // A null cannot be sent as a changed field, because a field left out of a changed row
        // means "same as the original". The log below therefore records c as a deletion plus an
        // insertion.
        ds.setValue("NOME", DbValue());
        ds.setValue("VALOR", 1.0);
        ds.post();
        QVERIFY(ds.locate("ITEM", {"d"}));
        ds.remove();
        ds.appendRecord({"01/2024", "e", "Novo", 3.0});
        ds.saveToFile(path);
        const QStringList current = dump(ds);
        QCOMPARE(current, QStringList({"01/2024|a|Item a|0", "01/2024|b|Item b|12,5", "01/2024|c|~|1",
                                       "01/2024|e|Novo|3"}));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // the change of b carries only the changed field after its original
        QVERIFY(bytes.contains("<ROW RowState=\"1\" REFERENCIA=\"01/2024\" ITEM=\"b\" NOME=\"Item b\" VALOR=\"0\"/>"
                               "<ROW RowState=\"8\" VALOR=\"12.5\"/>"));
        // Row 1 is a and has no entry. The triples read: row 3 changes row 2 (b), row 4 is deleted
        // (old c), row 5 is inserted (new c), row 6 is deleted (d) and row 7 is inserted (e). A
        // deleted row names itself as its original.
        QVERIFY(bytes.contains("CHANGE_LOG=\"3 2 8 4 4 2 5 0 4 6 6 2 7 0 4\""));
        ClientDataSet back;
        back.loadFromFile(path);
        QCOMPARE(dump(back), current);
        // One entry per triple: b, d and e give one each and c gives two.
        QCOMPARE(back.changeCount(), 5);
        // Merging drops the history only; the current rows have to stay the same.
        back.mergeChangeLog();
        QCOMPARE(dump(back), current);
    }

    void readsPacketsWrittenByThePlatform_data()
    {
        QTest::addColumn<QByteArray>("packet");
        QTest::addColumn<QStringList>("rows");
        // \xe7 must be read as ç although the header declares no encoding.
        QTest::newRow("plain rows, Windows-1252 text")
            << kHead + "<PARAMS/></METADATA><ROWDATA><ROW ITEM=\"a\" VALOR=\"1.5\"/><ROW ITEM=\"\xe7\" VALOR=\"-2E-5\"/></ROWDATA></DATAPACKET>"
            << QStringList({"a|1,5", "ç|-2E-5"});
        QTest::newRow("appended rows with their log")
            << kHead + "<PARAMS CHANGE_LOG=\"1 0 4 2 0 4\"/></METADATA><ROWDATA><ROW RowState=\"4\" ITEM=\"a\" VALOR=\"1\"/>"
                       "<ROW RowState=\"4\" ITEM=\"b\"/></ROWDATA></DATAPACKET>"
            << QStringList({"a|1", "b|~"});
        QTest::newRow("modified row takes the unchanged fields from its original")
            << kHead + "<PARAMS CHANGE_LOG=\"3 2 8\"/></METADATA><ROWDATA><ROW ITEM=\"a\" VALOR=\"1\"/>"
                       "<ROW RowState=\"1\" ITEM=\"b\" VALOR=\"2\"/><ROW RowState=\"8\" VALOR=\"20\"/></ROWDATA></DATAPACKET>"
            << QStringList({"a|1", "b|20"});
        // Without a log the RowState values alone link the rows: state 8 takes the state 1 row
        // just before it as its original. ITEM becomes c and VALOR stays 2.
        QTest::newRow("modified row without a log follows its original")
            << kHead + "<PARAMS/></METADATA><ROWDATA><ROW RowState=\"1\" ITEM=\"b\" VALOR=\"2\"/><ROW RowState=\"8\" ITEM=\"c\"/>"
                       "</ROWDATA></DATAPACKET>"
            << QStringList({"c|2"});
        // Row 1 is deleted and disappears, row 2 has no entry and stays, and row 3 is an
        // insertion. Row numbers in the log count the deleted row too.
        QTest::newRow("deleted and inserted rows")
            << kHead + "<PARAMS CHANGE_LOG=\"1 1 2 3 0 4\"/></METADATA><ROWDATA><ROW RowState=\"2\" ITEM=\"a\"/>"
                       "<ROW ITEM=\"b\"/><ROW RowState=\"4\" ITEM=\"z\"/></ROWDATA></DATAPACKET>"
            << QStringList({"b|~", "z|~"});
        // mid() drops the declaration from kHead so that another one can take its place. \xc3\xa7
        // is a single ç in UTF-8 but would be two characters in Windows-1252.
        QTest::newRow("UTF-8 when declared")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n") + kHead.mid(kHead.indexOf("<DATAPACKET"))
                   + "<PARAMS/></METADATA><ROWDATA><ROW ITEM=\"\xc3\xa7\"/></ROWDATA></DATAPACKET>\r\n"
            << QStringList({"ç|~"});
        QTest::newRow("empty table")
            << kHead + "<PARAMS/></METADATA><ROWDATA/></DATAPACKET>" << QStringList();
        // XML turns a raw line break or tab inside an attribute into a space, with \r\n counting
        // as one break, so "x\r\ny\tz" reads as "x y z". Characters given as references are kept
        // as they are.
        QTest::newRow("references, apostrophes and line breaks in values")
            << kHead + "<PARAMS/></METADATA><ROWDATA>\r\n  <ROW ITEM=\"a&amp;&#231;&#x20AC;&lt;&quot;\" VALOR='1'/>\r\n"
                       "<ROW ITEM=\"x\r\ny\tz\"></ROW></ROWDATA></DATAPACKET>"
            << QStringList({"a&ç€<\"|1", "x y z|~"});
        QTest::newRow("row attributes name their fields in any case")
            << kHead + "<PARAMS/></METADATA><ROWDATA><ROW item=\"a\" Valor=\"1\"/></ROWDATA></DATAPACKET>"
            << QStringList({"a|1"});
    }
    void readsPacketsWrittenByThePlatform()
    {
        QFETCH(QByteArray, packet);
        QFETCH(QStringList, rows);
        ClientDataSet ds;
        DataPacket::read(ds, packet);
        QCOMPARE(dump(ds), rows);
    }

    // A row changed 100,000 times in a row: each change takes the fields it
    // does not carry from the one before, down to the original, without
    // running out of stack.
    void longChangeChainReads()
    {
        const int links = 100000;
        QByteArray log, rows = "<ROW RowState=\"1\" ITEM=\"a\" VALOR=\"0\"/>";
        for (int k = 1; k <= links; ++k) {
            // Change k is row k + 1 and names row k as its original; the first triple is "2 1 8".
            // The space left after the last triple is trimmed before the log goes into the packet.
            log += QByteArray::number(k + 1) + ' ' + QByteArray::number(k) + " 8 ";
            rows += "<ROW RowState=\"8\" VALOR=\"" + QByteArray::number(k) + "\"/>";
        }
        ClientDataSet ds;
        DataPacket::read(ds, kHead + "<PARAMS CHANGE_LOG=\"" + log.trimmed() + "\"/></METADATA><ROWDATA>" + rows
                                 + "</ROWDATA></DATAPACKET>");
        QCOMPARE(ds.recordCount(), 1);
        QCOMPARE(ds.asString("ITEM"), QStringLiteral("a")); // from the original, 100,000 links back
        QCOMPARE(ds.value(1).toDouble(), 100000.0);
        // The whole chain folds into one stored row that keeps the latest values and the very
        // first original, VALOR 0; the values in between are not its original.
        const auto stored = ds.storedRows();
        QCOMPARE(stored.size(), std::size_t(1));
        QVERIFY(stored[0].status == ClientDataSet::RowStatus::Modified);
        QCOMPARE(stored[0].original[1].toDouble(), 0.0);
    }

    // 40,000 fields, each found by name for the row's attributes.
    void packetWithManyFieldsReads()
    {
        // Searching the field list from the start for each attribute would take about 800 million
        // comparisons (40,000 * 40,000 / 2), so the time of this test shows whether lookup by name
        // scales.
        const int count = 40000;
        QByteArray packet = "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
        for (int i = 0; i < count; ++i)
            packet += "<FIELD attrname=\"F" + QByteArray::number(i) + "\" fieldtype=\"i4\"/>";
        packet += "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW";
        // Field i gets the value 2 * i, so a value stored under the wrong field shows up: field
        // 12345 must hold 24690.
        for (int i = count - 1; i >= 0; --i) // attributes in the other order
            packet += " F" + QByteArray::number(i) + "=\"" + QByteArray::number(2 * i) + '"';
        packet += "/></ROWDATA></DATAPACKET>";
        ClientDataSet ds;
        DataPacket::read(ds, packet);
        QCOMPARE(ds.fieldCount(), count);
        QCOMPARE(ds.fields()[39999].name, QStringLiteral("F39999"));
        QCOMPARE(ds.value(0).toInt(), 0);
        QCOMPARE(ds.value(12345).toInt(), 24690);
        QCOMPARE(ds.value(39999).toInt(), 79998);
    }

    void malformedPacketLeavesDataSetAsItWas_data()
    {
        QTest::addColumn<QByteArray>("packet");
        QTest::addColumn<QString>("fault");
        // Completes kHead to a valid packet, so the rows that use both fail only because of the
        // cut or the extra element.
        const QByteArray tail = "<PARAMS/></METADATA><ROWDATA><ROW ITEM=\"a\"/></ROWDATA></DATAPACKET>";
        QTest::newRow("not XML") << QByteArray("QUADRO") << "Invalid XML data packet";
        QTest::newRow("empty file") << QByteArray() << "Invalid XML data packet";
        // 150 bytes end inside the second FIELD tag, before any row.
        QTest::newRow("cut short") << (kHead + tail).left(150) << "Invalid XML data packet";
        QTest::newRow("other root") << QByteArray("<?xml version=\"1.0\"?><TABLE/>") << "DATAPACKET";
        QTest::newRow("no field list") << QByteArray("<DATAPACKET Version=\"2.0\"><ROWDATA/></DATAPACKET>") << "field list";
        QTest::newRow("unknown field type")
            << QByteArray("<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"nested\"/></FIELDS></METADATA></DATAPACKET>")
            << "unsupported type";
        // The packet format uses a decimal point, so the comma that displayText() shows is an
        // error here. The message must give the row number and the field.
        QTest::newRow("value not a number") << kHead + "<PARAMS/></METADATA><ROWDATA><ROW VALOR=\"1,5\"/></ROWDATA></DATAPACKET>"
                                            << "row 1, field 'VALOR'";
        QTest::newRow("unknown field in a row") << kHead + "<PARAMS/></METADATA><ROWDATA><ROW NADA=\"1\"/></ROWDATA></DATAPACKET>"
                                                << "unknown field 'NADA'";
        // The log speaks of row 7 while the packet has a single row.
        QTest::newRow("change log names a missing row")
            << kHead + "<PARAMS CHANGE_LOG=\"7 0 4\"/></METADATA><ROWDATA><ROW ITEM=\"a\"/></ROWDATA></DATAPACKET>" << "CHANGE_LOG";
        QTest::newRow("change log not in triples")
            << kHead + "<PARAMS CHANGE_LOG=\"1 0\"/></METADATA><ROWDATA><ROW ITEM=\"a\"/></ROWDATA></DATAPACKET>" << "triples";
        // State 1 marks a row that a later one replaces; with no such row, there are no current
        // values to show.
        QTest::newRow("original row never replaced")
            << kHead + "<PARAMS/></METADATA><ROWDATA><ROW RowState=\"1\" ITEM=\"a\"/></ROWDATA></DATAPACKET>" << "original row";
        QTest::newRow("changed row without original")
            << kHead + "<PARAMS/></METADATA><ROWDATA><ROW RowState=\"8\" ITEM=\"a\"/></ROWDATA></DATAPACKET>" << "without its original";
        QTest::newRow("field given twice in a row")
            << kHead + "<PARAMS/></METADATA><ROWDATA><ROW ITEM=\"a\" ITEM=\"b\"/></ROWDATA></DATAPACKET>" << "given twice";
        QTest::newRow("value without quotes")
            << kHead + "<PARAMS/></METADATA><ROWDATA><ROW ITEM=a/></ROWDATA></DATAPACKET>" << "without quotes";
        QTest::newRow("bare ampersand")
            << kHead + "<PARAMS/></METADATA><ROWDATA><ROW ITEM=\"a & b\"/></ROWDATA></DATAPACKET>" << "'&'";
        QTest::newRow("reference to no character")
            << kHead + "<PARAMS/></METADATA><ROWDATA><ROW ITEM=\"&#0;\"/></ROWDATA></DATAPACKET>" << "not a character";
        QTest::newRow("other element in ROWDATA")
            << kHead + "<PARAMS/></METADATA><ROWDATA><LINHA ITEM=\"a\"/></ROWDATA></DATAPACKET>" << "in ROWDATA";
        QTest::newRow("element inside a row")
            << kHead + "<PARAMS/></METADATA><ROWDATA><ROW ITEM=\"a\"><X/></ROW></ROWDATA></DATAPACKET>" << "nothing but its attributes";
        QTest::newRow("attributes run together")
            << kHead + "<PARAMS/></METADATA><ROWDATA><ROW ITEM=\"a\"VALOR=\"1\"/></ROWDATA></DATAPACKET>" << "attribute list";
        QTest::newRow("content after the packet") << kHead + tail + "<X/>" << "Invalid XML data packet";
        // February 2024 has 29 days, so the eight digits are well formed but name no real day.
        QTest::newRow("bad date") << QByteArray("<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"D\" fieldtype=\"date\"/></FIELDS>"
                                                "</METADATA><ROWDATA><ROW D=\"20240230\"/></ROWDATA></DATAPACKET>")
                                  << "not a valid date";
    }
    void malformedPacketLeavesDataSetAsItWas()
    {
        QFETCH(QByteArray, packet);
        QFETCH(QString, fault);
        ClientDataSet ds;
        makeSemester(ds);
        // The dataset starts with different fields, a row and an index, so anything the failed
        // read replaces can be noticed.
        ds.appendRecord({"01/2024", "a", "Item", 1.0});
        ds.setIndexFieldNames("ITEM");
        const QStringList before = dump(ds);
        try {
            DataPacket::read(ds, packet);
            // QFAIL returns from the test, so a packet that is wrongly accepted is reported here
            // and not by the checks after the catch.
            QFAIL("no error");
        } catch (const DataSetError &e) {
            QVERIFY2(e.message().contains(fault), qPrintable(e.message()));
        }
        // Several faults appear only in the rows, after the field list was read without error. A
        // reader that changed ds while parsing would fail here, with two fields or no rows left.
        QCOMPARE(ds.fieldCount(), 4);
        QCOMPARE(dump(ds), before);
        QVERIFY(ds.isActive());
    }

    void missingFileIsAClearError()
    {
        ClientDataSet ds;
        try {
            ds.loadFromFile(QStringLiteral("/nonexistent/QUADRO2.XML"));
            QFAIL("no error");
        } catch (const DataSetError &e) {
            QVERIFY(e.message().contains(u"QUADRO2.XML"));
        }
        // The dataset was never opened, and a failed load must not leave it open and empty.
        QVERIFY(!ds.isActive());
    }

    void savedInIndexOrderWhateverTheFilter()
    {
        ClientDataSet ds;
        makeSemester(ds);
        // Appended against the index order, so writing the rows in the order they were added would
        // fail the position check below.
        ds.appendRecord({"02/2024", "b", "x", 1.0});
        ds.appendRecord({"01/2024", "a", "y", 2.0});
        ds.mergeChangeLog();
        ds.setIndexFieldNames("REFERENCIA;ITEM");
        // Hides the 01/2024 row from view, yet that row must still be written.
        ds.setFilter("REFERENCIA = '02/2024'");
        ds.setFiltered(true);
        const QByteArray bytes = DataPacket::write(ds);
        QVERIFY(bytes.indexOf("ITEM=\"a\"") < bytes.indexOf("ITEM=\"b\""));
        ClientDataSet back;
        DataPacket::read(back, bytes);
        // indexOf() gives -1 for text it does not find, which would also count as smaller, so it
        // takes this count to prove that the hidden row was saved.
        QCOMPARE(back.recordCount(), 2);
    }
};

QTEST_GUILESS_MAIN(TestDataPacket)
#include "test_datapacket.moc"
