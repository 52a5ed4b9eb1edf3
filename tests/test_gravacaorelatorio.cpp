#include "framework/reports/RelatorioPdf.h"
#include "framework/reports/RelatorioXlsx.h"
#include "tests/support/DiscoCheio.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <stdexcept>

// The report files (PDF, text dump, spreadsheet) replace a file of the same
// name only when written whole: a write that fails or is refused is an
// error, and the previous file stays as it was.
namespace {

// One A4 page of 40 lines of text, "linha 1" to "linha 40".
DocumentoRelatorio documento(const QString &textoLongo = {})
{
    DocumentoRelatorio doc;
    doc.nome = QStringLiteral("teste");
    doc.tamanhoPagina = QSizeF(210, 297);
    doc.nomePapel = QStringLiteral("A4");
    PaginaRelatorio p;
    p.numero = 1;
    for (int i = 1; i <= 40; ++i) {
        ItemDesenho it;
        it.ret = QRectF(10, 10 + 6 * i, 150, 5);
        it.banda = QStringLiteral("Detalhe");
        it.nome = QStringLiteral("texto");
        it.texto = i == 40 && !textoLongo.isEmpty() ? textoLongo : QStringLiteral("linha %1").arg(i);
        p.itens.push_back(it);
    }
    doc.paginas.push_back(p);
    return doc;
}

enum class Formato { Pdf, Dump, Planilha };
enum class Falha { DiscoCheio, SemArquivoTemporario, CelulaRecusada };

} // namespace

class TestGravacaoRelatorio : public QObject
{
    Q_OBJECT

private slots:
    void falhaPreservaArquivoAnterior_data()
    {
        QTest::addColumn<int>("formato");
        QTest::addColumn<int>("falha");
        // the disk fills after 1,024 bytes: a one-page PDF or workbook is larger
        QTest::newRow("PDF: the disk fills half-way") << int(Formato::Pdf) << int(Falha::DiscoCheio);
        QTest::newRow("spreadsheet: the disk fills half-way") << int(Formato::Planilha) << int(Falha::DiscoCheio);
        // a 254-byte name leaves no room for a temporary name beside it
        // (the system's limit is 255 bytes): writing in place is refused
        QTest::newRow("PDF: no temporary file beside it") << int(Formato::Pdf) << int(Falha::SemArquivoTemporario);
        QTest::newRow("text dump: no temporary file beside it") << int(Formato::Dump) << int(Falha::SemArquivoTemporario);
        QTest::newRow("spreadsheet: no temporary file beside it")
            << int(Formato::Planilha) << int(Falha::SemArquivoTemporario);
        // a cell holds at most 32,767 characters
        QTest::newRow("spreadsheet: a cell the format refuses") << int(Formato::Planilha) << int(Falha::CelulaRecusada);
    }
    void falhaPreservaArquivoAnterior()
    {
        QFETCH(int, formato);
        QFETCH(int, falha);
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QString extensao = formato == int(Formato::Pdf) ? QStringLiteral(".pdf")
                                 : formato == int(Formato::Dump) ? QStringLiteral(".txt")
                                                                 : QStringLiteral(".xlsx");
        const QString base = falha == int(Falha::SemArquivoTemporario) ? QString(254 - extensao.size(), u'r')
                                                                        : QStringLiteral("relatorio");
        const QString alvo = pasta.filePath(base + extensao);
        const QByteArray anterior = "o arquivo anterior";
        {
            QFile f(alvo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(anterior), anterior.size());
        }
        const DocumentoRelatorio doc =
            documento(falha == int(Falha::CelulaRecusada) ? QString(32768, u'x') : QString());
        const auto grava = [&] {
            switch (Formato(formato)) {
            case Formato::Pdf:
                GravaPdf(doc, alvo);
                break;
            case Formato::Dump:
                GravaPdfEDump(doc, pasta.filePath(QStringLiteral("dump.pdf")), alvo);
                break;
            case Formato::Planilha:
                GravaXlsx(doc, alvo);
                break;
            }
        };
        {
            std::optional<DiscoCheio> cheio;
            if (falha == int(Falha::DiscoCheio))
                cheio.emplace(1024);
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, grava());
        }
        QFile f(alvo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), anterior);
        // no temporary file is left behind
        QStringList restantes = QDir(pasta.path()).entryList(QDir::Files);
        restantes.removeOne(QStringLiteral("dump.pdf")); // written before the dump
        QCOMPARE(restantes, QStringList(base + extensao));
    }

    // A complete file replaces the previous one.
    void gravacaoSubstituiArquivoAnterior()
    {
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
        const QString dump = pasta.filePath(QStringLiteral("r.txt"));
        const QString xlsx = pasta.filePath(QStringLiteral("r.xlsx"));
        for (const QString &alvo : {pdf, dump, xlsx}) {
            QFile f(alvo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("o arquivo anterior");
        }
        GravaPdfEDump(documento(), pdf, dump);
        GravaXlsx(documento(), xlsx);
        const auto inicio = [](const QString &arquivo) {
            QFile f(arquivo);
            return f.open(QIODevice::ReadOnly) ? f.read(4) : QByteArray();
        };
        QCOMPARE(inicio(pdf), QByteArray("%PDF"));
        QCOMPARE(inicio(dump), QByteArray("1|De"));
        QCOMPARE(inicio(xlsx), QByteArray("PK\x03\x04")); // a zip
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList({"r.pdf", "r.txt", "r.xlsx"}));
    }
};

QTEST_MAIN(TestGravacaoRelatorio)
#include "test_gravacaorelatorio.moc"
