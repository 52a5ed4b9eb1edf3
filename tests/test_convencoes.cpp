/*
 * Checks conventions shared by the reports: which signature blocks, logos and highlight shapes are
 * printed, how date lines are worded, how a preview window opens and what its exported file is
 * called. Most slots build a small Relatorio in memory, apply one helper and then look at its
 * components or at the document that gera() returns, so no database is opened. The window slots
 * show real widgets and read back focus, geometry and page numbers. Several slots share their name
 * with the function they test, which is why the calls inside them start with "::".
 */
#include "framework/reports/ConvencoesRelatorio.h"
#include "framework/report_windows/ConvencoesRelatorioUi.h"
#include "framework/firebird/FbConnection.h"
#include "framework/report_windows/RelatorioPreview.h"
#include "framework/windows/FuncoesUi.h"
#include "framework/reports/TdmAssRelatorio.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The signers' row as the data module holds it, without a database.
void linhaAssinaturas(ClientDataSet &ds, const QStringList &flags)
{
    // The data set is closed and its old fields dropped first, so that the fields added below are
    // the only ones when createDataSet builds it.
    ds.close();
    ds.clearFields();
    ds.addField("ID", FieldType::Integer);
    for (int n = 1; n <= 4; ++n) {
        ds.addField(QStringLiteral("NOME%1").arg(n), FieldType::String, 80);
        ds.addField(QStringLiteral("CARGO%1").arg(n), FieldType::String, 80);
        ds.addField(QStringLiteral("ASSINA%1").arg(n), FieldType::String, 1);
        // The field name comes from campoCpf and not from a pattern, because the numbering is
        // irregular: the third signer's field is CPF13.
        ds.addField(TdmAssRelatorio::campoCpf(n), FieldType::String, 18);
    }
    ds.createDataSet();
    // No flags means an open data set without any row, which is a different case from a row whose
    // flags are all off.
    if (flags.isEmpty())
        return;
    ds.append();
    ds.setValue("ID", 2);
    for (int n = 1; n <= 4; ++n) {
        ds.setValue(QStringLiteral("NOME%1").arg(n), QStringLiteral("Nome %1").arg(n));
        ds.setValue(QStringLiteral("CARGO%1").arg(n), QStringLiteral("Cargo %1").arg(n));
        // One flag is read for each of the four signers, so a list that is not empty must have at
        // least four entries.
        ds.setValue(QStringLiteral("ASSINA%1").arg(n), flags[n - 1]);
        ds.setValue(TdmAssRelatorio::campoCpf(n), QStringLiteral("000.000.000-0%1").arg(n));
    }
    ds.post();
}

// Flattens the pages into "name=text" entries in document order. Comparing the whole list
// therefore checks which items are printed, their order and their text at once.
QStringList blocosImpressos(const DocumentoRelatorio &doc)
{
    QStringList out;
    for (const auto &p : doc.paginas)
        for (const auto &it : p.itens)
            out << it.nome + QLatin1Char('=') + it.texto;
    return out;
}

} // namespace

class TestConvencoes : public QObject
{
    Q_OBJECT

private slots:
    void mostraAssinaturas_data()
    {
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<QStringList>("impressos");
        const QStringList bloco1 = {"linha1=", "nome1=Nome 1", "cpf1=000.000.000-01", "cargo1=Cargo 1"};
        const QStringList bloco3 = {"linha3=", "nome3=Nome 3", "cpf3=000.000.000-03", "cargo3=Cargo 3"};
        const QStringList bloco4 = {"linha4=", "nome4=Nome 4", "cpf4=000.000.000-04", "cargo4=Cargo 4"};
        // Flags 1 and 4 are "S"; the lower-case "s" of the second signer and the "N" of the third
        // both hide their blocks.
        QTest::newRow("only an upper-case S shows a block") << QStringList{"S", "s", "N", "S"} << bloco1 + bloco4;
        QTest::newRow("the third signer's CPF is CPF13") << QStringList{"N", "", "S", "N"} << bloco3;
        QTest::newRow("no signers' row hides every block") << QStringList{} << QStringList{};
    }
    void mostraAssinaturas()
    {
        QFETCH(QStringList, flags);
        QFETCH(QStringList, impressos);
        // Never opened: the data module needs a connection to be constructed, but the row is
        // filled in by hand.
        FbConnection semBanco;
        TdmAssRelatorio dm(semBanco);
        linhaAssinaturas(dm.cdsPARAM, flags);
        Relatorio r;
        r.sumario.altura = 40;
        // The suffix is added to each component's name, so nome1 becomes nome1_apos. The same
        // suffix must be given to mostraAssinaturas for it to find these components.
        adicionaAssinaturas(r.sumario, "ppRegAss1", QPointF(0, 0), dm.ppDBPARAM, "_apos");
        // Runs when gera() starts, before anything is printed. It captures the report and the
        // module by reference, and both outlive the call below.
        r.antesImprimir = [&] { ::mostraAssinaturas(r, dm, "_apos"); };
        QStringList esperado;
        // Puts the suffix into the expected names: "cpf1=000.000.000-01" becomes
        // "cpf1_apos=000.000.000-01". The loop variable is a copy because replace works in place.
        for (QString s : impressos)
            esperado << s.replace(QRegularExpression("^(\\w+\\d)="), "\\1_apos=");
        QCOMPARE(blocosImpressos(r.gera()), esperado);
    }

    void mostraLogo_data()
    {
        QTest::addColumn<QString>("mostra");
        QTest::addColumn<bool>("visivel");
        QTest::newRow("S shows the logo") << "S" << true;
        QTest::newRow("lower-case s hides it") << "s" << false;
        QTest::newRow("no logo row hides it") << QString() << false;
    }
    void mostraLogo()
    {
        QFETCH(QString, mostra);
        QFETCH(bool, visivel);
        ClientDataSet logo;
        logo.addField("MOSTRA", FieldType::String, 1);
        logo.createDataSet();
        // A null string stands for a logo table without rows, so isNull is tested here; an empty
        // string would still add a row.
        if (!mostra.isNull())
            logo.appendRecord({mostra});
        Relatorio r;
        auto &a = r.cabecalho.adiciona<Imagem>("ppDBLogo", QRectF(0, 0, 10, 10));
        auto &b = r.cabecalho.adiciona<Imagem>("ppDBImage1", QRectF(0, 0, 10, 10));
        ::mostraLogo(r, {"ppDBLogo"}, logo);
        QCOMPARE(a.visivel, visivel);
        QVERIFY(b.visivel); // a logo not named is not switched
    }

    void linhaCidadeData()
    {
        // The month is in lower case and the day has two digits, so the 1st of February gives "01
        // de fevereiro".
        QCOMPARE(LinhaCidadeData("Campinas", QDate(2024, 3, 31)), QStringLiteral("Campinas, 31 de março de 2024"));
        QCOMPARE(LinhaCidadeData("Sé", QDate(2024, 2, 1)), QStringLiteral("Sé, 01 de fevereiro de 2024"));
    }

    void extensoFimTrimestre_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("linha");
        QTest::newRow("first quarter") << "1 - Janeiro - Fevereiro - Março" << "31 de Março de 2024";
        QTest::newRow("second quarter") << "2 - Abril - Maio - Junho" << "30 de Junho de 2024";
        // The uneven spaces inside this entry must not matter to the result. The quarter's last
        // month keeps its capital letter, unlike in LinhaCidadeData.
        QTest::newRow("third quarter") << "3 - Julho -  Agosto - Setembro" << "30 de Setembro de 2024";
        QTest::newRow("fourth quarter") << "4 - Outubro - Novembro - Dezembro" << "31 de Dezembro de 2024";
        // Only the first character of the list entry chooses the quarter, so an empty entry or a
        // digit outside 1 to 4 gives an empty line and no error.
        QTest::newRow("empty list gives an empty line") << "" << "";
        QTest::newRow("another first character gives an empty line") << "5" << "";
    }
    void extensoFimTrimestre()
    {
        QFETCH(QString, lista);
        QFETCH(QString, linha);
        QCOMPARE(ExtensoFimTrimestre(lista, "2024"), linha);
    }

    void escondeDestaque_data()
    {
        QTest::addColumn<bool>("destaque");
        QTest::addColumn<bool>("doDono");
        QTest::addColumn<bool>("formaVisivel");
        QTest::newRow("option off hides the owner's shapes") << false << true << false;
        QTest::newRow("option on leaves every shape") << true << true << true;
        // The window passes an empty component list in this case, so the shapes stay even with the
        // option off.
        QTest::newRow("report of the data module is not the window's") << false << false << true;
    }
    void escondeDestaque()
    {
        QFETCH(bool, destaque);
        QFETCH(bool, doDono);
        QFETCH(bool, formaVisivel);
        // a kind derived from the shape keeps its own class name
        class FormaArredondada : public Forma
        {
        public:
            using Forma::Forma;
            // Reports another class name, so that the test shows that shapes are chosen by their
            // exact class and a derived kind is left alone.
            QString classe() const override { return QStringLiteral("TppRoundRect"); }
        };
        Relatorio r;
        auto &forma = r.detalhe.adiciona<Forma>("ppShape1", QRectF(0, 0, 10, 5), QColor(12639424));
        auto &regiao = r.detalhe.adiciona<Regiao>("ppRegion1", QRectF(0, 0, 50, 10));
        // Nested in a region, to prove that the component list also reaches what lies inside
        // containers.
        auto &dentro = regiao.adiciona<Forma>("ppShape2", QRectF(0, 0, 10, 5), QColor(15780518));
        auto &derivada = r.detalhe.adiciona<FormaArredondada>("ppRound", QRectF(0, 0, 10, 5), QColor(Qt::gray));
        auto &rotulo = r.detalhe.adiciona<Rotulo>("ppLabel1", QRectF(0, 0, 10, 5), "x");
        std::vector<Componente *> daJanela;
        if (doDono)
            daJanela = r.componentes();
        EscondeDestaque(daJanela, destaque);
        QCOMPARE(forma.visivel, formaVisivel);
        QCOMPARE(dentro.visivel, formaVisivel);
        // A hidden shape is also repainted in the window colour, while one that stays keeps the
        // colour it was built with.
        QCOMPARE(forma.corFundo, formaVisivel ? QColor(12639424) : corJanela);
        QVERIFY(derivada.visivel);
        QCOMPARE(derivada.corFundo, QColor(Qt::gray));
        QVERIFY(rotulo.visivel);
    }

    void configuraPreviewMargensEPapel()
    {
        Relatorio r;
        r.margemEsquerda = 10;
        configuraPreview(r, Relatorio::Papel::Carta, true, ConfiguracaoPreview::Estado::Padrao);
        // Letter paper is 215.9 by 279.4 mm, and the third argument turns it on its side, so the
        // width is the larger value. The left margin set to 10 above is replaced as well.
        QCOMPARE(r.tamanhoPagina(), QSizeF(279.4, 215.9));
        QCOMPARE(r.margemEsquerda, 6.35);
        QCOMPARE(r.preview.estado, ConfiguracaoPreview::Estado::Padrao);
    }

    void data1KeyDown_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("foco");
        QTest::newRow("Enter goes to the next tab stop") << int(Qt::Key_Return) << "imprimir";
        QTest::newRow("Down goes to the next tab stop") << int(Qt::Key_Down) << "imprimir";
        // Going up from data2 skips the disabled field between the two and lands on data1.
        QTest::newRow("Up goes to the previous tab stop") << int(Qt::Key_Up) << "data1";
        QTest::newRow("another key does nothing") << int(Qt::Key_A) << "data2";
    }
    void data1KeyDown()
    {
        QFETCH(int, tecla);
        QFETCH(QString, foco);
        QWidget janela;
        auto *layout = new QVBoxLayout(&janela);
        auto *data1 = new QLineEdit(&janela);
        data1->setObjectName("data1");
        // Placed between the two dates because Qt's tab order follows the order in which the
        // children are created; a disabled field is not a stop.
        auto *desligado = new QLineEdit(&janela);
        desligado->setEnabled(false);
        auto *data2 = new QLineEdit(&janela);
        data2->setObjectName("data2");
        // Stands between data2 and the button for the same reason: a label takes no focus, so
        // Enter and Down must pass over it.
        auto *rotulo = new QLabel("não é parada de tab", &janela);
        auto *imprimir = new QPushButton("Imprimir", &janela);
        imprimir->setObjectName("imprimir");
        for (QWidget *w : {static_cast<QWidget *>(data1), static_cast<QWidget *>(desligado), static_cast<QWidget *>(data2),
                           static_cast<QWidget *>(rotulo), static_cast<QWidget *>(imprimir)})
            layout->addWidget(w);
        instalaData1KeyDown(data1, data2);
        janela.show();
        // Focus is only reported for the active window, so the window is activated before the key
        // is sent.
        QApplication::setActiveWindow(&janela);
        data2->setFocus();
        QTest::keyClick(data2, static_cast<Qt::Key>(tecla));
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), foco);
    }

    void previewAbreComoConfigurado_data()
    {
        QTest::addColumn<bool>("maximizado");
        QTest::newRow("maximised at 100 %") << true;
        QTest::newRow("the engine's default window") << false;
    }
    void previewAbreComoConfigurado()
    {
        QFETCH(bool, maximizado);
        Relatorio r;
        configuraPreview(r, Relatorio::Papel::A4, false,
                         maximizado ? ConfiguracaoPreview::Estado::Maximizado : ConfiguracaoPreview::Estado::Padrao);
        r.detalhe.altura = 200;
        r.detalhe.adiciona<Rotulo>("x", QRectF(0, 0, 10, 5), "x");
        auto filho = std::make_unique<Relatorio>();
        filho->detalhe.altura = 200;
        // Gives the document its second page: two details of 200 mm need 400 mm, more than the 297
        // mm height of an A4 page.
        r.sumario.adiciona<SubRelatorio>("sub", QRectF(0, 0, 10, 1), std::move(filho));
        RelatorioPreview preview(r.gera());
        preview.show();
        // The window's state and geometry are settled only once it is on the screen, so the checks
        // wait for that.
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QCOMPARE(preview.isMaximized(), maximizado);
        // the screen's available area (maximizaSemGerenciador: also where
        // maximising is not honoured)
        if (maximizado)
            QCOMPARE(preview.frameGeometry(), preview.screen()->availableGeometry());
        // In the default state the whole page is fitted to the window, and zoom() then gives 0
        // instead of a percentage.
        QCOMPARE(preview.zoom(), maximizado ? 100 : 0);
        QCOMPARE(preview.paginaInteira(), !maximizado);
        QCOMPARE(preview.quantidadePaginas(), 2);
        QCOMPARE(preview.paginaAtual(), 1);
        preview.proxima();
        QCOMPARE(preview.paginaAtual(), 2);
        // Already on the last page, so a further step must leave the page number at 2.
        preview.proxima();
        QCOMPARE(preview.paginaAtual(), 2);
        preview.primeira();
        QCOMPARE(preview.paginaAtual(), 1);
        preview.setZoom(150);
        QCOMPARE(preview.zoom(), 150);
        preview.close();
    }



    // The preview and the exported files are named after the report's
    // title, never its internal name.
    void tituloDoPreview_data()
    {
        QTest::addColumn<QString>("nomeExibido");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("título do demonstrativo")
            << "Demonstrativo da Educação de 01/04/2024 a 30/06/2024" << "Demonstrativo da Educação de 01/04/2024 a 30/06/2024"
            << "Demonstrativo da Educação de 01-04-2024 a 30-06-2024.pdf";
        // Each character a file name does not accept becomes one "-", so two in a row, such as the
        // question mark and the quote before D, give "--". The window title keeps the original
        // text.
        QTest::newRow("caracteres que um nome de arquivo não aceita") << "A: B*C?\"D\"<E>|F\\G" << "A: B*C?\"D\"<E>|F\\G"
                                                                     << "A- B-C--D--E--F-G.pdf";
        // With no title set, the name given to the constructor serves both as the title and as the
        // file name.
        QTest::newRow("sem título: o nome") << "" << "relatorioApos2018" << "relatorioApos2018.pdf";
    }

    void tituloDoPreview()
    {
        QFETCH(QString, nomeExibido);
        QFETCH(QString, titulo);
        QFETCH(QString, arquivo);
        Relatorio r(QStringLiteral("relatorioApos2018"));
        r.nomeExibido = nomeExibido;
        r.detalhe.adiciona<Rotulo>("x", QRectF(0, 0, 10, 5), "x");
        const DocumentoRelatorio doc = r.gera();
        QCOMPARE(tituloDocumento(doc), titulo);
        QCOMPARE(nomeArquivoDocumento(doc, QStringLiteral("pdf")), arquivo);
        RelatorioPreview preview(doc);
        QCOMPARE(preview.windowTitle(), titulo);
    }

    // A window maximised where the window system does not maximise keeps
    // the screen's available area (the main window, the previews).
    void maximizaSemGerenciador()
    {
        QWidget janela;
        janela.resize(200, 100);
        maximizaJanela(janela);
        // normalGeometry is checked because it is the size the window has when it is not
        // maximised. It must fill the available area too, replacing the 200 by 100 set above.
        QCOMPARE(janela.normalGeometry(), janela.screen()->availableGeometry());
        QVERIFY(janela.windowState() & Qt::WindowMaximized);
    }
};

// These slots create widgets, so a full QApplication is needed here.
QTEST_MAIN(TestConvencoes)
#include "test_convencoes.moc"
