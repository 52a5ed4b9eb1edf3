// The file of the TCE-MA semester tables: what a user typed is never lost
// or half-written.

#include "courts/tcema_entry/ArquivoQuadroMA.h"
#include "framework/firebird/Win1252.h"
#include "tests/support/DiscoCheio.h"
#include "tests/support/GravadoresJuntos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Keys in the seven-character semester/year form, for example "01" and "2024" giving "01/2024",
// which exactly fills the WIDTH of 7 that cabecalho declares for REFERENCIA.
const QString ref1 = QStringLiteral("01/2024");
const QString ref2 = QStringLiteral("02/2024");
const QString g01 = QStringLiteral("01");

// The three numbers go in the order QTDE, VALOR, VALORANO, so linha("b", ..., 5, 20, 0) is
// quantity 5, value 20 and year value 0. The item goes through QLatin1String, so accented text
// belongs in the name, not there.
LinhaQuadroMA linha(const char *item, const QString &nome, double qtde, double valor, double valorAno)
{
    return {QLatin1String(item), nome, qtde, valor, valorAno};
}

// A file that cannot be opened gives empty bytes, the same as an empty file, so a comparison with
// non-empty content also fails when the file is gone.
QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes straight to the path, past the lock and the store, to plant a file as another program
// might leave it. A failed QVERIFY returns from this helper only and the calling test runs on,
// though it is already marked as failed. The bytes are on disk on return, because the QFile closes
// on leaving.
void grava(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Stops with METADATA still open: each test appends its own PARAMS, closes METADATA and adds the
// ROWDATA it needs.
const char cabecalho[] =
    "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"REFERENCIA\" fieldtype=\"string\" WIDTH=\"7\"/><FIELD attrname=\"GRUPO\" fieldtype=\"string\" WIDTH=\"2\"/>"
    "<FIELD attrname=\"ITEM\" fieldtype=\"string\" WIDTH=\"2\"/><FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"255\"/>"
    "<FIELD attrname=\"QTDE\" fieldtype=\"r8\"/><FIELD attrname=\"VALOR\" fieldtype=\"r8\"/>"
    "<FIELD attrname=\"VALORANO\" fieldtype=\"r8\"/></FIELDS>";

} // namespace

// Tests of the semester table store through its public calls: load, edit by reference and group,
// save, then load again with a second store to see what really reached the disk. The tests share
// one temporary folder, which init empties before each data row, and the hook run after the
// temporary file is written, which is static and so acts on every store in the process. Two stores
// on one path stand for two windows. Conflicts are answered by a callback given to the save, where
// true keeps the saver's value.
class TestArquivoQuadroMA : public QObject
{
    Q_OBJECT

    QTemporaryDir m_pasta;
    QString m_arquivo;

    // The file with one zero row "a" in group 01 of each reference, read by
    // both stores.
    void doisLeitores(const QStringList &referencias, ArquivoQuadroMA &a, ArquivoQuadroMA &b)
    {
        // The seed is saved before either reader loads, so both start from the same rows on disk;
        // later differences then come only from the test's own edits.
        ArquivoQuadroMA semente(m_arquivo);
        // init has removed the file, so this load meets a missing one, which has to count as an
        // empty table and not as a read error.
        semente.carrega();
        for (const QString &r : referencias)
            semente.defineLinhas(r, g01, {linha("a", QStringLiteral("A"), 0, 0, 0)});
        semente.salva();
        a.carrega();
        b.carrega();
    }

private slots:
    // Qt Test calls this before every test function and again for each data row, so each row
    // starts without a table file.
    void init()
    {
        QVERIFY(m_pasta.isValid());
        m_arquivo = m_pasta.filePath(QStringLiteral("OBRELOMA2007QUADROIV.XML"));
        // Hidden files are listed too, since a temporary file may have a name starting with a dot.
        for (const QString &f : QDir(m_pasta.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(m_pasta.filePath(f));
        ArquivoQuadroMA::defineAposTemporario({});
    }
    // Runs even when a test returned early on a failed check. The hooks capture locals of their
    // test by reference, so one left installed would touch dead variables at the next save.
    void cleanup() { ArquivoQuadroMA::defineAposTemporario({}); }

    void semestre_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("list item first") << QStringLiteral("01º Semestre") << QStringLiteral("01");
        QTest::newRow("list item second") << QStringLiteral("02º Semestre") << QStringLiteral("02");
        QTest::newRow("typed 1") << QStringLiteral("1") << QStringLiteral("01");
        QTest::newRow("typed 01") << QStringLiteral("01") << QStringLiteral("01");
        QTest::newRow("typed 2") << QStringLiteral("2") << QStringLiteral("02");
        QTest::newRow("typed 02 with blanks") << QStringLiteral(" 02 ") << QStringLiteral("02");
        // An empty expected text stands for no semester in this table.
        QTest::newRow("third semester is none") << QStringLiteral("3") << QString();
        // This text and "1/" both begin with a valid digit, so reading just the leading number
        // would wrongly accept them; the whole text has to match.
        QTest::newRow("quote is no semester") << QStringLiteral("1' or '1'='1") << QString();
        QTest::newRow("empty is none") << QString() << QString();
        QTest::newRow("1/ is none") << QStringLiteral("1/") << QString();
    }
    void semestre()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        // A missing result becomes an empty string here, so accepted and refused texts go through
        // the same comparison.
        QCOMPARE(ArquivoQuadroMA::semestre(texto).value_or(QString()), esperado);
        if (!esperado.isEmpty())
            QCOMPARE(ArquivoQuadroMA::referencia(esperado, QStringLiteral("2024")), esperado + QStringLiteral("/2024"));
    }

    // A clean packet written and read back: accents kept (Windows-1252 on
    // disk, as the other copies of the suite write it), numbers exact.
    void idaEVoltaComAcentos()
    {
        ArquivoQuadroMA a(m_arquivo);
        a.carrega();
        // 1234.56 and 0.01 have no exact binary form, so the equality check further down passes
        // only if the text on disk carries enough digits to give back the same double. The zero
        // and the negative value have to survive as well.
        const std::vector<LinhaQuadroMA> linhas = {
            linha("a", QStringLiteral("Docentes habilitados nível superior (art.62 da LDB)"), 12, 1234.56, 2469.12),
            linha("c", QStringLiteral("Docentes leigos (até 12/2007 - § 4º, art. 87 da LDB)"), 0, 0.01, -5.5)};
        a.defineLinhas(ref1, g01, linhas);
        // The flag is asked for one reference and group; without arguments, as after the save, it
        // covers the whole store.
        QVERIFY(a.alterado(ref1, g01));
        a.salva();
        QVERIFY(!a.alterado());
        const QByteArray bytes = conteudo(m_arquivo);
        // In Windows-1252 each of é, § and º is one byte, while UTF-8 would use two, so this
        // search fails if the file is written in the wrong encoding.
        QVERIFY(bytes.contains(Win1252::encode(QStringLiteral("até 12/2007 - § 4º"))));
        QVERIFY(!bytes.contains("RowState"));
        QVERIFY(!bytes.contains("CHANGE_LOG"));
        QVERIFY(bytes.contains("WIDTH=\"255\""));

        // A second store is used so that the comparison is with what the file holds, not with the
        // rows the first one still has in memory.
        ArquivoQuadroMA b(m_arquivo);
        b.carrega();
        QVERIFY(!b.somenteLeitura());
        QCOMPARE(b.linhas(ref1, g01), linhas);
        // A pair with no rows in the file gives an empty list, not an error.
        QVERIFY(b.linhas(ref2, g01).empty());
    }

    // A packet with a change log (a changed, a deleted and an inserted row)
    // is its current rows; saving writes it clean.
    void pacoteComLogDeAlteracoes()
    {
        // CHANGE_LOG reads in threes, the last number being the RowState of the row named first:
        // "3 2 8" ties row 3 to row 2, "4 4 2" marks row 4 and "5 0 4" row 5. Row 3 carries only
        // VALOR, so b keeps QTDE 2 and VALORANO 200 from row 2 while its VALOR goes from 20 to
        // 25.5. Row c drops out and d stays, which gives the three rows expected below.
        grava(m_arquivo, QByteArray(cabecalho) + "<PARAMS CHANGE_LOG=\"3 2 8 4 4 2 5 0 4\"/></METADATA><ROWDATA>"
                         "<ROW REFERENCIA=\"01/2024\" GRUPO=\"01\" ITEM=\"a\" NOME=\"A\" QTDE=\"1\" VALOR=\"10\" VALORANO=\"100\"/>"
                         "<ROW RowState=\"1\" REFERENCIA=\"01/2024\" GRUPO=\"01\" ITEM=\"b\" NOME=\"B\" QTDE=\"2\" VALOR=\"20\" VALORANO=\"200\"/>"
                         "<ROW RowState=\"8\" VALOR=\"25.5\"/>"
                         "<ROW RowState=\"2\" REFERENCIA=\"01/2024\" GRUPO=\"01\" ITEM=\"c\" NOME=\"C\" QTDE=\"3\" VALOR=\"30\" VALORANO=\"300\"/>"
                         "<ROW RowState=\"4\" REFERENCIA=\"01/2024\" GRUPO=\"01\" ITEM=\"d\" NOME=\"D\" QTDE=\"4\" VALOR=\"40\" VALORANO=\"400\"/>"
                         "</ROWDATA></DATAPACKET>");
        ArquivoQuadroMA a(m_arquivo);
        a.carrega();
        const std::vector<LinhaQuadroMA> atuais = {linha("a", QStringLiteral("A"), 1, 10, 100),
                                                   linha("b", QStringLiteral("B"), 2, 25.5, 200),
                                                   linha("d", QStringLiteral("D"), 4, 40, 400)};
        QCOMPARE(a.linhas(ref1, g01), atuais);
        // Resolving the log while loading is not an edit, so nothing is pending yet.
        QVERIFY(!a.alterado());

        // A save with nothing changed writes nothing, so one cell is edited to force the file to
        // be rewritten without its log.
        a.defineNumero(ref1, g01, 0, QStringLiteral("VALOR"), 11);
        a.salva();
        const QByteArray bytes = conteudo(m_arquivo);
        QVERIFY(!bytes.contains("RowState"));
        QVERIFY(!bytes.contains("CHANGE_LOG"));
        ArquivoQuadroMA b(m_arquivo);
        b.carrega();
        std::vector<LinhaQuadroMA> esperadas = atuais;
        esperadas[0].valor = 11.0;
        QCOMPARE(b.linhas(ref1, g01), esperadas);
    }

    // Two windows on one file: each save keeps the other's pairs.
    void doisUsuariosGuardamAsAlteracoesUmDoOutro()
    {
        ArquivoQuadroMA a(m_arquivo), b(m_arquivo);
        doisLeitores({ref1, ref2}, a, b);
        a.defineNumero(ref1, g01, 0, QStringLiteral("VALOR"), 111);
        b.defineNumero(ref2, g01, 0, QStringLiteral("VALOR"), 222);
        int perguntas = 0;
        // Counts the call and then answers true through the comma operator. The answer has no
        // effect on the outcome wanted here, since the count has to stay at zero.
        auto conta = [&](const std::vector<ConflitoQuadroMA> &) { return ++perguntas, true; };
        a.salva(conta);
        // This store loaded before the other one saved, so its memory still has 0 where the disk
        // now has 111. Writing out its own rows as they stand would undo the first save; it has to
        // start from the rows on disk and add its own change.
        b.salva(conta);
        QCOMPARE(perguntas, 0);
        ArquivoQuadroMA c(m_arquivo);
        c.carrega();
        QCOMPARE(c.linhas(ref1, g01).at(0).valor, DbValue(111.0));
        QCOMPARE(c.linhas(ref2, g01).at(0).valor, DbValue(222.0));
        // the second saver now also sees the first one's figures
        QCOMPARE(b.linhas(ref1, g01).at(0).valor, DbValue(111.0));
    }

    // Two users on one group: this one changed the cells VALOR of "a" and
    // QTDE of "b", the other VALOR of "b" and, in one case, VALOR of "a"
    // too. Only a cell both changed to different values is asked about
    // (once, with both values); every other change of both is kept, whatever
    // the answer; the cell asked about follows it.
    void conflitoPorCelula_data()
    {
        QTest::addColumn<bool>("mesmaCelula");
        QTest::addColumn<bool>("manterMeu");
        QTest::newRow("different cells, no question") << false << true;
        QTest::newRow("same cell, Sim keeps this window's") << true << true;
        QTest::newRow("same cell, Não keeps the other's") << true << false;
    }
    void conflitoPorCelula()
    {
        QFETCH(bool, mesmaCelula);
        QFETCH(bool, manterMeu);
        ArquivoQuadroMA semente(m_arquivo);
        semente.carrega();
        semente.defineLinhas(ref1, g01, {linha("a", QStringLiteral("A"), 0, 0, 0), linha("b", QStringLiteral("B"), 0, 0, 0)});
        semente.defineLinhas(ref2, g01, {linha("a", QStringLiteral("A"), 0, 0, 0)});
        semente.salva();
        // Both load the same all-zero rows, the common starting point from which each side's
        // changes are told apart.
        ArquivoQuadroMA eu(m_arquivo), outro(m_arquivo);
        eu.carrega();
        outro.carrega();
        outro.defineNumero(ref1, g01, 1, QStringLiteral("VALOR"), 20);
        // A change in a pair the other window never touches, which has to survive that window's
        // save as well.
        outro.defineNumero(ref2, g01, 0, QStringLiteral("VALORANO"), 30);
        if (mesmaCelula)
            outro.defineNumero(ref1, g01, 0, QStringLiteral("VALOR"), 1);
        // The other window saves first, so the conflict, if there is one, shows up in the save of
        // eu.
        outro.salva();

        eu.defineNumero(ref1, g01, 0, QStringLiteral("VALOR"), 2);
        eu.defineNumero(ref1, g01, 1, QStringLiteral("QTDE"), 5);
        std::vector<ConflitoQuadroMA> perguntados;
        int perguntas = 0;
        // The callback gets all the conflicts of the save in one list and gives a single answer
        // for them: true keeps this window's values, false the ones on disk.
        eu.salva([&](const std::vector<ConflitoQuadroMA> &c) {
            ++perguntas;
            perguntados = c;
            return manterMeu;
        });
        QCOMPARE(perguntas, mesmaCelula ? 1 : 0);
        // Row b was changed by both sides too, but in different cells (QTDE here, VALOR there), so
        // it must not be in the list.
        if (mesmaCelula) {
            QCOMPARE(perguntados.size(), std::size_t(1));
            const ConflitoQuadroMA &c = perguntados.front();
            QCOMPARE(c.referencia + u'|' + c.grupo + u'|' + c.item + u'|' + c.campo, QStringLiteral("01/2024|01|a|VALOR"));
            QCOMPARE(c.meu, DbValue(2.0));
            QCOMPARE(c.outro, DbValue(1.0));
        }
        ArquivoQuadroMA disco(m_arquivo);
        disco.carrega();
        // VALOR of a ends as 2, except when both changed it and the answer was no, which leaves
        // the other's 1. Row b combines QTDE 5 from this window with VALOR 20 from the other in
        // all three cases.
        const std::vector<LinhaQuadroMA> esperado = {
            linha("a", QStringLiteral("A"), 0, !mesmaCelula || manterMeu ? 2 : 1, 0),
            linha("b", QStringLiteral("B"), 5, 20, 0)};
        QCOMPARE(disco.linhas(ref1, g01), esperado);
        QCOMPARE(disco.linhas(ref2, g01), (std::vector<LinhaQuadroMA>{linha("a", QStringLiteral("A"), 0, 0, 30)}));
        // this window now shows what was written
        QCOMPARE(eu.linhas(ref1, g01), esperado);
    }

    // Two programs saving rows of one group at once: every value either
    // saved is in the file at every round, and nothing is asked.
    void doisProgramasGravamLinhasDiferentes()
    {
        {
            ArquivoQuadroMA semente(m_arquivo);
            semente.carrega();
            semente.defineLinhas(ref1, g01, {linha("a", QStringLiteral("A"), 0, 0, 0), linha("b", QStringLiteral("B"), 0, 0, 0)});
            semente.salva();
        }
        // Given to both programs and also the VALOR expected in each row at the end: 25 rounds
        // have to finish with 25 in a and 25 in b. A lower figure would mean that one program's
        // save put back an old value of the other's row.
        constexpr int rodadas = 25;
        // The argument lists differ only in the item, so the two programs compete for the file and
        // never for a cell. An empty result means that neither reported an error.
        const QString erros = gravadoresJuntos(
            QStringLiteral(GRAVADOR_QUADROMA),
            {{m_pasta.path(), QStringLiteral("linha"), QStringLiteral("a"), QString::number(rodadas)},
             {m_pasta.path(), QStringLiteral("linha"), QStringLiteral("b"), QString::number(rodadas)}});
        QVERIFY2(erros.isEmpty(), qPrintable(erros));
        ArquivoQuadroMA c(m_arquivo);
        c.carrega();
        QCOMPARE(c.linhas(ref1, g01), (std::vector<LinhaQuadroMA>{linha("a", QStringLiteral("A"), 0, rodadas, 0),
                                                                 linha("b", QStringLiteral("B"), 0, rodadas, 0)}));
        // Hidden files are included, so a lock or temporary file left behind by either program
        // would show up here. The backup is expected, because each save over an existing file
        // keeps the previous one.
        QCOMPARE(QDir(m_pasta.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("OBRELOMA2007QUADROIV.XML"), QStringLiteral("OBRELOMA2007QUADROIV.XML.BAK")}));
    }

    // A save that cannot get its lock says why: a folder where the lock
    // goes is no other user.
    void pastaNoLugarDaTrava()
    {
        ArquivoQuadroMA a(m_arquivo);
        a.carrega();
        a.defineLinhas(ref1, g01, {linha("a", QStringLiteral("A"), 1, 2, 3)});
        // The folder takes the very name the lock file would have, the table's path plus ".LCK",
        // so the lock cannot be created.
        QVERIFY(QDir().mkdir(m_arquivo + QStringLiteral(".LCK")));
        try {
            a.salva();
            QFAIL("saved");
        } catch (const ErroArquivoQuadro &e) {
            QVERIFY2(e.mensagem().contains(QStringLiteral("no lugar do arquivo de bloqueio \"%1.LCK\" há uma pasta").arg(m_arquivo)),
                     qPrintable(e.mensagem()));
        }
        // The failed save must leave the pair marked as changed, or the retry below would find
        // nothing to write.
        QVERIFY(a.alterado(ref1, g01));
        // Removed here so that the same store can save without loading again, and because init
        // deletes files only: a folder left behind would block the saves of the tests that follow.
        QVERIFY(QDir().rmdir(m_arquivo + QStringLiteral(".LCK")));
        a.salva();
        QVERIFY(!a.alterado());
    }

    // A control character in a name cannot go into the file: refused, in
    // Portuguese, and the rows already typed still save.
    void caractereDeControleNoNome()
    {
        ArquivoQuadroMA a(m_arquivo);
        a.carrega();
        a.defineLinhas(ref1, g01, {linha("a", QStringLiteral("A"), 1, 2, 3)});
        // XML itself admits tab and line feed, but a parser turns them into spaces inside an
        // attribute value, so a name holding one would not come back as typed. They are refused
        // like \x01.
        for (const QString &nome : {QStringLiteral("Outras\x01"), QStringLiteral("com\ttabulação"), QStringLiteral("duas\nlinhas")}) {
            try {
                a.defineNome(ref1, g01, 0, nome);
                QFAIL("control character kept");
            } catch (const ErroArquivoQuadro &e) {
                QVERIFY2(e.mensagem().startsWith(QStringLiteral("O texto contém um caractere de controle (código ")), qPrintable(e.mensagem()));
            }
            // The rows are refused as a whole, and for a pair that had none; the empty list at the
            // end of the test shows that nothing of them was kept.
            QVERIFY_THROWS_EXCEPTION(ErroArquivoQuadro, a.defineLinhas(ref2, g01, {linha("a", nome, 0, 0, 0)}));
        }
        // In Windows-1252 the euro sign and the dash are bytes 0x80 and 0x97, which Latin-1 gives
        // to control codes. They are ordinary text here and must get past the check.
        a.defineNome(ref1, g01, 0, QStringLiteral("Outras (especificar): merenda € — ok"));
        a.salva();
        ArquivoQuadroMA b(m_arquivo);
        b.carrega();
        QCOMPARE(b.linhas(ref1, g01).at(0).nome, QStringLiteral("Outras (especificar): merenda € — ok"));
        QVERIFY(b.linhas(ref2, g01).empty());
    }

    // A file that cannot be read is never written.
    void arquivoInvalidoFicaIntacto_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not XML") << QByteArray("isto não é um pacote\x01\x02");
        // The text breaks off inside an attribute value, as if the writing had stopped there.
        QTest::newRow("truncated packet") << (QByteArray(cabecalho) + "<PARAMS/></METADATA><ROWDATA><ROW REFERENCIA=\"01/2");
        // Well-formed XML with all its fields declared. The bad value has to fail the load and not
        // be read as zero, which a later save would then make permanent.
        QTest::newRow("number that is not one")
            << (QByteArray(cabecalho) + "<PARAMS/></METADATA><ROWDATA><ROW REFERENCIA=\"01/2024\" GRUPO=\"01\" ITEM=\"a\" VALOR=\"abc\"/></ROWDATA></DATAPACKET>");
        // There are no rows at all, so the refusal has to come from the field list alone.
        QTest::newRow("packet without GRUPO")
            << QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                          "<FIELD attrname=\"REFERENCIA\" fieldtype=\"string\" WIDTH=\"7\"/><FIELD attrname=\"ITEM\" fieldtype=\"string\" WIDTH=\"2\"/>"
                          "</FIELDS><PARAMS/></METADATA><ROWDATA/></DATAPACKET>");
    }
    void arquivoInvalidoFicaIntacto()
    {
        QFETCH(QByteArray, bytes);
        grava(m_arquivo, bytes);
        ArquivoQuadroMA a(m_arquivo);
        // The failed load also changes the store's state: from here on it is read-only and keeps
        // the error text, and each edit and save below is refused because of it.
        QVERIFY_THROWS_EXCEPTION(ErroArquivoQuadro, a.carrega());
        QVERIFY(a.somenteLeitura());
        QVERIFY(a.erroLeitura().contains(m_arquivo));
        QVERIFY_THROWS_EXCEPTION(ErroArquivoQuadro, a.defineLinhas(ref1, g01, {linha("a", QStringLiteral("A"), 0, 0, 0)}));
        QVERIFY_THROWS_EXCEPTION(ErroArquivoQuadro, a.salva());
        QVERIFY_THROWS_EXCEPTION(ErroArquivoQuadro,
                                 a.substituiESalva(ref1, g01, {linha("a", QStringLiteral("A"), 0, 0, 0)}));
        QCOMPARE(conteudo(m_arquivo), bytes);
        // No backup, lock or temporary file either: the refused saves must leave no trace in the
        // folder.
        QCOMPARE(QDir(m_pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("OBRELOMA2007QUADROIV.XML")});
    }

    // A file spoiled by someone else after it was read is not overwritten
    // either: the save reads it again first.
    void arquivoEstragadoDepoisDeLidoNaoEGravado()
    {
        ArquivoQuadroMA a(m_arquivo);
        a.carrega();
        a.defineLinhas(ref1, g01, {linha("a", QStringLiteral("A"), 0, 0, 0)});
        // The load went well, so this store is not read-only; only reading the file again during
        // the save can reveal the damage.
        grava(m_arquivo, "lixo");
        QVERIFY_THROWS_EXCEPTION(ErroArquivoQuadro, a.salva());
        QCOMPARE(conteudo(m_arquivo), QByteArray("lixo"));
        QVERIFY(a.alterado(ref1, g01)); // the typed rows are still held
    }

    // A save that fails once the temporary file is written, or half-way
    // through writing it (disk full), leaves the file as it was and no
    // partial file; the changes stay held for the next try.
    void falhaDuranteAGravacao_data()
    {
        QTest::addColumn<bool>("discoCheio");
        QTest::newRow("failure after the temporary file") << false;
        QTest::newRow("disk full while writing") << true;
    }
    void falhaDuranteAGravacao()
    {
        QFETCH(bool, discoCheio);
        ArquivoQuadroMA a(m_arquivo);
        a.carrega();
        a.defineLinhas(ref1, g01, {linha("a", QStringLiteral("A"), 1, 2, 3)});
        a.salva();
        const QByteArray antes = conteudo(m_arquivo);
        // Cleared so that a backup found after the failing save could only have come from it. If
        // there is none, the remove does nothing.
        QFile::remove(m_arquivo + QStringLiteral(".BAK"));

        std::vector<LinhaQuadroMA> muitas;
        // Each name has at least 44 characters, so the 200 names alone need some 8800 bytes, far
        // beyond the 100 spare bytes allowed below. All the rows share item b, which also shows
        // that repeated items in a pair are kept as separate rows.
        for (int i = 0; i < 200; ++i)
            muitas.push_back(linha("b", QStringLiteral("Linha longa de teste número %1 com acentuação").arg(i), i, i, i));
        a.defineLinhas(ref2, g01, muitas);
        QString temporario;
        // At this point the new content is complete in the temporary file but has not yet replaced
        // the table. The exception leaves through the save, which has to remove the temporary file
        // on its way out.
        if (!discoCheio)
            ArquivoQuadroMA::defineAposTemporario([&](const QString &t) {
                temporario = t;
                QVERIFY(QFile::exists(t));
                throw ErroArquivoQuadro(QStringLiteral("falha simulada"));
            });
        {
            // The inner block ends the simulated full disk before the checks and the retry. The
            // pointer is there because only one of the two cases needs the limit.
            std::unique_ptr<DiscoCheio> cheio;
            // Room for the old file's size plus 100 bytes: writing starts normally and fails part
            // of the way through.
            if (discoCheio)
                cheio = std::make_unique<DiscoCheio>(antes.size() + 100);
            QVERIFY_THROWS_EXCEPTION(ErroArquivoQuadro, a.salva());
        }
        QCOMPARE(conteudo(m_arquivo), antes);
        QCOMPARE(QDir(m_pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("OBRELOMA2007QUADROIV.XML")});
        QVERIFY(a.alterado(ref2, g01));
        QCOMPARE(a.linhas(ref2, g01).size(), std::size_t(200));

        ArquivoQuadroMA::defineAposTemporario({});
        // The retry uses the same store without a new load, so all 200 rows have to come from what
        // it still holds in memory.
        a.salva();
        ArquivoQuadroMA b(m_arquivo);
        b.carrega();
        QCOMPARE(b.linhas(ref2, g01).size(), std::size_t(200));
        QCOMPARE(conteudo(m_arquivo + QStringLiteral(".BAK")), antes); // the previous file kept
    }

    // "Atualizar": the pair's rows replaced by the fixed items and saved in
    // one write; the other pairs untouched.
    void atualizarGravaUmaVez()
    {
        ArquivoQuadroMA a(m_arquivo);
        a.carrega();
        // Item z is not among the fixed items used below, so it has to disappear, and the figures
        // of a have to go back to zero.
        a.defineLinhas(ref1, g01, {linha("a", QStringLiteral("A"), 5, 50, 500), linha("z", QStringLiteral("Z"), 1, 1, 1)});
        a.defineLinhas(ref1, QStringLiteral("03"), {linha("a", QStringLiteral("X"), 7, 70, 700)});
        a.salva();
        int escritas = 0;
        // Installed after the preparing save, so the count starts with the replacement. The hook
        // runs once for each file written, which makes it a counter of writes.
        ArquivoQuadroMA::defineAposTemporario([&](const QString &) { ++escritas; });
        const std::vector<LinhaQuadroMA> itens = {linha("a", QStringLiteral("A"), 0, 0, 0), linha("b", QStringLiteral("B"), 0, 0, 0)};
        a.substituiESalva(ref1, g01, itens);
        QCOMPARE(escritas, 1);
        ArquivoQuadroMA b(m_arquivo);
        b.carrega();
        QCOMPARE(b.linhas(ref1, g01), itens);
        QCOMPARE(b.linhas(ref1, QStringLiteral("03")).at(0).valor, DbValue(70.0));
        // nothing changed: nothing written
        b.salva();
        // The hook is shared by all stores, so a write by b would have raised the count to 2.
        QCOMPARE(escritas, 1);
    }
};

// No test needs a window, so the main made here runs on a QCoreApplication and works without a
// display. The moc include has to follow the class, because the class is declared in this source
// and not in a header.
QTEST_GUILESS_MAIN(TestArquivoQuadroMA)
#include "test_arquivoquadroma.moc"
