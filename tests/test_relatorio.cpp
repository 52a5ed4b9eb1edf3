#include "framework/data/ClientDataSet.h"
#include "framework/reports/GraficoBarras.h"
#include "framework/reports/Relatorio.h"
#include "framework/reports/RelatorioPdf.h"
#include "framework/reports/RelatorioPintor.h"
#include "framework/reports/RelatorioXlsx.h"
#include "framework/reports/TextoRelatorio.h"
#include "framework/reports/VerificacaoLayout.h"

#include <QBuffer>
#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <tuple>

namespace {

Decimal dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

void amostra(ClientDataSet &ds)
{
    ds.close();
    ds.clearFields();
    ds.addField("A", FieldType::String, 2);
    ds.addField("B", FieldType::String, 2);
    ds.addField("C", FieldType::String, 2);
    ds.addField("ITEM", FieldType::String, 4);
    ds.addField("VALOR", FieldType::Currency);
    ds.createDataSet();
    ds.appendRecord({"1", "x", "p", "i1", dec("10.00")});
    ds.appendRecord({"1", "x", "p", "i2", dec("5.50")});
    ds.appendRecord({"1", "x", "q", "i3", dec("1.25")});
    ds.appendRecord({"1", "y", "p", "i4", dec("100.00")});
    ds.appendRecord({"2", "x", "p", "i5", dec("7.00")});
    ds.appendRecord({"2", "x", "p", "i6", dec("3.00")});
    ds.appendRecord({"2", "y", "q", "i7", dec("0.75")});
    ds.appendRecord({"2", "y", "q", "i8", dec("2.25")});
}

const QString mascara = QStringLiteral("#,0.00;-#,0.00");

// The sample: three nested groups on A, B and C, each footer with its sum,
// C's header with the sum and count computed ahead of its rows, a page
// footer with the page's sum and "Página N de M", the report total.
void monta(Relatorio &r, Pipeline &p, double alturaDetalhe)
{
    r.pipeline = &p;
    r.duasPassagens = true;
    r.cabecalho.altura = 10;
    r.cabecalho.adiciona<Rotulo>("titulo", QRectF(0, 0, 100, 5), "AMOSTRA");
    r.cabecalho.adiciona<VariavelSistema>("paginas", QRectF(150, 0, 40, 5), VariavelSistema::Qual::PaginaDeTotal);
    const char *campos[] = {"A", "B", "C"};
    for (const char *campo : campos) {
        Grupo &g = r.adicionaGrupo(campo, {campo});
        g.cabecalho.altura = 6;
        g.cabecalho.adiciona<TextoBD>(QStringLiteral("cab") + campo, QRectF(0, 0, 30, 5), &p, campo);
        g.rodape.altura = 6;
        auto &soma = g.rodape.adiciona<CalculoBD>(QStringLiteral("soma") + campo, QRectF(100, 0, 40, 5), &p, "VALOR");
        soma.escopo = CalculoBD::Escopo::Grupo;
        soma.grupo = &g;
        soma.formato = mascara;
        soma.alinhamento = Alinhamento::Direita;
    }
    Grupo &gc = *r.grupos()[2];
    auto &adiante = gc.cabecalho.adiciona<CalculoBD>("somaCabC", QRectF(100, 0, 40, 5), &p, "VALOR");
    adiante.escopo = CalculoBD::Escopo::Grupo;
    adiante.grupo = &gc;
    adiante.formato = mascara;
    auto &conta = gc.cabecalho.adiciona<CalculoBD>("contaCabC", QRectF(150, 0, 20, 5), &p, "ITEM", CalculoBD::Funcao::Contagem);
    conta.escopo = CalculoBD::Escopo::Grupo;
    conta.grupo = &gc;
    r.detalhe.altura = alturaDetalhe;
    r.detalhe.adiciona<TextoBD>("ITEM", QRectF(10, 0, 30, 5), &p, "ITEM");
    r.detalhe.adiciona<TextoBD>("VALOR", QRectF(100, 0, 40, 5), &p, "VALOR").formato = mascara;
    r.rodape.altura = 8;
    auto &pagina = r.rodape.adiciona<CalculoBD>("somaPagina", QRectF(100, 0, 40, 5), &p, "VALOR");
    pagina.escopo = CalculoBD::Escopo::Pagina;
    pagina.formato = mascara;
    r.sumario.altura = 8;
    r.sumario.adiciona<CalculoBD>("total", QRectF(100, 0, 40, 5), &p, "VALOR").formato = mascara;
}

QStringList textos(const DocumentoRelatorio &doc, const QString &componente, int pagina = 0)
{
    QStringList out;
    for (const auto &p : doc.paginas)
        if (pagina == 0 || p.numero == pagina)
            for (const auto &it : p.itens)
                if (it.tipo == ItemDesenho::Tipo::Texto && it.nome == componente)
                    out << it.texto;
    return out;
}

QString pasta()
{
    const QString d = qEnvironmentVariable("OBRELO_TEST_DIR") + QStringLiteral("/relatorio");
    QDir().mkpath(d);
    return d;
}

QString executa(const QString &programa, const QStringList &args)
{
    QProcess proc;
    proc.start(programa, args);
    if (!proc.waitForFinished(30000) || proc.exitCode() != 0)
        return QStringLiteral("<falhou: %1>").arg(QString::fromUtf8(proc.readAllStandardError()));
    return QString::fromUtf8(proc.readAllStandardOutput());
}

// The height of one line of the Liberation families (and of the Windows
// families they stand for): (ascent 1854 + descent 434 + gap 67) / 2048 em.
double alturaLinha(double pontos)
{
    return pontos * 25.4 / 72.0 * 2355.0 / 2048.0;
}

// Widths in thousandths of an em, from the fonts' tables: Arial's digits
// 556, "." and "," 278; bold D 722, E 667, C 722, N 722, I 278, O 778;
// Times New Roman's digits 500; Courier New every character 600.
double larguraEm(double milesimos, double pontos)
{
    return milesimos / 1000.0 * pontos * 25.4 / 72.0;
}

ItemDesenho itemTexto(const QString &texto, const QRectF &ret, double pontos = 8, bool negrito = false)
{
    ItemDesenho it;
    it.texto = texto;
    it.ret = ret;
    it.fonte.tamanho = pontos;
    it.fonte.negrito = negrito;
    return it;
}

// The box of the dark pixels of an image, in pixels.
QRect tinta(const QImage &img)
{
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                r |= QRect(x, y, 1, 1);
    return r;
}

QString normaliza(QString s)
{
    return s.remove(QRegularExpression(QStringLiteral("\\s+")));
}

} // namespace

class TestRelatorio : public QObject
{
    Q_OBJECT

private slots:
    void gruposAninhadosSomasEPaginas()
    {
        ClientDataSet ds;
        amostra(ds);
        PipelineDataSet p(ds);
        Relatorio r("amostra");
        monta(r, p, 40);
        const DocumentoRelatorio doc = r.gera();
        QVERIFY(doc.paginas.size() >= 2);
        QCOMPARE(textos(doc, "ITEM"), QStringList({"i1", "i2", "i3", "i4", "i5", "i6", "i7", "i8"}));
        QCOMPARE(textos(doc, "somaC"), QStringList({"15,50", "1,25", "100,00", "10,00", "3,00"}));
        QCOMPARE(textos(doc, "somaCabC"), QStringList({"15,50", "1,25", "100,00", "10,00", "3,00"}));
        QCOMPARE(textos(doc, "contaCabC"), QStringList({"2", "1", "1", "2", "2"}));
        QCOMPARE(textos(doc, "somaB"), QStringList({"16,75", "100,00", "10,00", "3,00"}));
        QCOMPARE(textos(doc, "somaA"), QStringList({"116,75", "13,00"}));
        QCOMPARE(textos(doc, "total"), QStringList({"129,75"}));
        QCOMPARE(textos(doc, "cabA"), QStringList({"1", "2"}));
        QCOMPARE(textos(doc, "cabC"), QStringList({"p", "q", "p", "p", "q"}));
        const int total = static_cast<int>(doc.paginas.size());
        Decimal todas;
        for (int n = 1; n <= total; ++n) {
            QCOMPARE(textos(doc, "paginas", n), QStringList(QStringLiteral("Página %1 de %2").arg(n).arg(total)));
            // the page footer's sum covers the rows printed on that page
            Decimal soma;
            for (const auto &it : doc.paginas[static_cast<std::size_t>(n - 1)].itens)
                if (it.nome == QLatin1String("VALOR"))
                    soma += it.valor.toDecimal();
            todas += soma;
            QCOMPARE(textos(doc, "somaPagina", n), QStringList(TextoValor(DbValue(soma), mascara)));
        }
        QCOMPARE(todas, dec("129.75"));
        // the dump: one line per text in print order
        const QStringList linhas = DumpTexto(doc).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(linhas.first(), QStringLiteral("1|Cabecalho|titulo|AMOSTRA"));
        QVERIFY(linhas.contains(QStringLiteral("1|Detalhe|ITEM|i1")));
        QCOMPARE(linhas.last(), QStringLiteral("%1|Rodape|somaPagina|%2").arg(total).arg(textos(doc, "somaPagina", total).first()));
    }

    void semDados_data()
    {
        QTest::addColumn<int>("comportamento");
        QTest::addColumn<QString>("dump");
        QTest::newRow("blank page with the no-data message")
            << int(Relatorio::SemDados::PaginaEmBranco) << "1|SemDados|MensagemSemDados|Nenhum registro encontrado.\n";
        QTest::newRow("no page at all") << int(Relatorio::SemDados::Nada) << "";
        QTest::newRow("bands without details")
            << int(Relatorio::SemDados::ImprimeBandas)
            << "1|Cabecalho|titulo|AMOSTRA\n1|Cabecalho|paginas|Página 1 de 1\n1|Sumario|total|0,00\n1|Rodape|somaPagina|0,00\n";
    }
    void semDados()
    {
        QFETCH(int, comportamento);
        QFETCH(QString, dump);
        ClientDataSet ds;
        amostra(ds);
        ds.emptyDataSet();
        PipelineDataSet p(ds);
        Relatorio r;
        monta(r, p, 10);
        r.semDados = static_cast<Relatorio::SemDados>(comportamento);
        const DocumentoRelatorio doc = r.gera();
        QVERIFY(doc.semDados);
        QCOMPARE(DumpTexto(doc), dump);
    }

    // ------------------------------------------------------------ texts

    void familiasImpressas_data()
    {
        QTest::addColumn<QString>("familia");
        QTest::addColumn<QString>("impressa");
        QTest::newRow("Arial por Liberation Sans") << "Arial" << "Liberation Sans";
        QTest::newRow("Times New Roman por Liberation Serif") << "Times New Roman" << "Liberation Serif";
        QTest::newRow("Courier New por Liberation Mono") << "Courier New" << "Liberation Mono";
        QTest::newRow("o nome em qualquer caixa") << "ARIAL" << "Liberation Sans";
    }
    void familiasImpressas()
    {
        QFETCH(QString, familia);
        QFETCH(QString, impressa);
        QCOMPARE(TextoRelatorio::familiaImpressa(familia), impressa);
        FonteRelatorio f;
        f.familia = familia;
        // the font the text is set with is the free family, whatever the
        // system would have matched to the name
        QCOMPARE(QFontInfo(TextoRelatorio::fonte(f)).family(), impressa);
    }

    // Extents from the fonts' metrics (see larguraEm and alturaLinha).
    void medidaDoTexto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("familia");
        QTest::addColumn<double>("pontos");
        QTest::addColumn<bool>("negrito");
        QTest::addColumn<bool>("quebra");
        QTest::addColumn<double>("larguraCaixa");
        QTest::addColumn<double>("largura");
        QTest::addColumn<int>("linhas");
        const double zeros4 = larguraEm(4 * 556, 10);
        QTest::newRow("quatro algarismos a 10 pt") << "0000" << "Arial" << 10.0 << false << false << 50.0 << zeros4 << 1;
        QTest::newRow("valor com separadores a 8 pt")
            << "20.653.850,51" << "Arial" << 8.0 << false << false << 50.0 << larguraEm(10 * 556 + 3 * 278, 8) << 1;
        QTest::newRow("título em negrito a 8 pt")
            << "DECENDIO" << "Arial" << 8.0 << true << false << 50.0 << larguraEm(722 + 667 + 722 + 667 + 722 + 722 + 278 + 778, 8) << 1;
        QTest::newRow("Times New Roman") << "0000" << "Times New Roman" << 10.0 << false << false << 50.0 << larguraEm(4 * 500, 10) << 1;
        QTest::newRow("Courier New") << "iiMM" << "Courier New" << 10.0 << false << false << 50.0 << larguraEm(4 * 600, 10) << 1;
        QTest::newRow("CR quebra a linha") << "00\r0000" << "Arial" << 10.0 << false << false << 50.0 << zeros4 << 2;
        QTest::newRow("LF quebra a linha") << "0000\n00" << "Arial" << 10.0 << false << false << 50.0 << zeros4 << 2;
        QTest::newRow("CRLF é uma quebra só") << "00\r\n0000" << "Arial" << 10.0 << false << false << 50.0 << zeros4 << 2;
        QTest::newRow("memo quebra entre as palavras")
            << "0000 0000 0000" << "Arial" << 10.0 << false << true << 10.0 << zeros4 << 3;
        QTest::newRow("palavra mais larga que o memo quebra dentro")
            << "00000000" << "Arial" << 10.0 << false << true << 5.0 << larguraEm(2 * 556, 10) << 4;
        QTest::newRow("texto sem quebra não se parte") << "0000 0000 0000" << "Arial" << 10.0 << false << false << 10.0
                                                       << larguraEm(12 * 556 + 2 * 278, 10) << 1;
    }
    void medidaDoTexto()
    {
        QFETCH(QString, texto);
        QFETCH(QString, familia);
        QFETCH(double, pontos);
        QFETCH(bool, negrito);
        QFETCH(bool, quebra);
        QFETCH(double, larguraCaixa);
        QFETCH(double, largura);
        QFETCH(int, linhas);
        ItemDesenho it = itemTexto(texto, QRectF(0, 0, larguraCaixa, 50), pontos, negrito);
        it.fonte.familia = familia;
        it.quebraLinha = quebra;
        const TextoRelatorio::Disposicao d = TextoRelatorio::dispoe(it);
        QCOMPARE(d.linhas, linhas);
        QVERIFY2(std::abs(d.extensao.width() - largura) < 0.05, qPrintable(QString::number(d.extensao.width())));
        if (familia != QLatin1String("Courier New")) // the mono family's lines are lower
            QVERIFY2(std::abs(d.extensao.height() - linhas * alturaLinha(pontos)) < 0.05,
                     qPrintable(QString::number(d.extensao.height())));
    }

    // Left, centred or right within the box; a single line centred
    // vertically, a wrapping text from the top.
    void posicaoDoTexto_data()
    {
        QTest::addColumn<int>("alinhamento");
        QTest::addColumn<bool>("quebra");
        QTest::addColumn<double>("esquerda");
        QTest::addColumn<double>("topo");
        const double w = larguraEm(4 * 556, 10), h = alturaLinha(10);
        QTest::newRow("à esquerda") << int(Alinhamento::Esquerda) << false << 0.0 << (10 - h) / 2;
        QTest::newRow("centrado") << int(Alinhamento::Centro) << false << (40 - w) / 2 << (10 - h) / 2;
        QTest::newRow("à direita") << int(Alinhamento::Direita) << false << 40 - w << (10 - h) / 2;
        QTest::newRow("memo à direita, do topo") << int(Alinhamento::Direita) << true << 40 - w << 0.0;
    }
    void posicaoDoTexto()
    {
        QFETCH(int, alinhamento);
        QFETCH(bool, quebra);
        QFETCH(double, esquerda);
        QFETCH(double, topo);
        ItemDesenho it = itemTexto(QStringLiteral("0000"), QRectF(0, 0, 40, 10), 10);
        it.alinhamento = static_cast<Alinhamento>(alinhamento);
        it.quebraLinha = quebra;
        const QRectF e = TextoRelatorio::dispoe(it).extensao;
        QVERIFY2(std::abs(e.left() - esquerda) < 0.05, qPrintable(QString::number(e.left())));
        QVERIFY2(std::abs(e.top() - topo) < 0.05, qPrintable(QString::number(e.top())));
    }

    // The memo grows to its lines as set, and the next band starts below.
    void memoCresceAsLinhas()
    {
        Relatorio r;
        r.detalhe.altura = 5;
        r.detalhe.adiciona<Memo>("memo", QRectF(0, 0, 10, 4), "0000 0000 0000").fonte.tamanho = 10;
        r.sumario.altura = 5;
        r.sumario.adiciona<Rotulo>("depois", QRectF(0, 0, 20, 5), "s");
        const DocumentoRelatorio doc = r.gera();
        const auto &itens = doc.paginas.at(0).itens;
        QCOMPARE(itens.size(), std::size_t(2));
        QVERIFY2(std::abs(itens[0].ret.height() - 3 * alturaLinha(10)) < 0.05, qPrintable(QString::number(itens[0].ret.height())));
        QVERIFY(std::abs(itens[1].ret.top() - itens[0].ret.bottom()) < 0.001);
        QVERIFY(VerificacaoLayout::defeitos(doc).isEmpty());
    }

    // A growing data text: a short one prints as any text (one line,
    // centred like its row's other texts); a long one wraps at words, its
    // first line where the one line would be, its box and the row grow
    // (keeping the room below), the text under it moves down with it, and
    // nothing is clipped. A kept-together group counts those lines: the
    // second group fits on the page by its declared rows but not by its
    // grown ones, and starts the next page.
    void memoBDCresceComOTexto()
    {
        ClientDataSet ds;
        ds.addField("G", FieldType::String, 2);
        ds.addField("NOME", FieldType::String, 200);
        ds.createDataSet();
        const QString longo = QStringLiteral("palavra ").repeated(12).trimmed();
        ds.appendRecord({"1", "curto"});
        ds.appendRecord({"1", longo});
        ds.appendRecord({"2", longo});
        ds.appendRecord({"2", longo});
        PipelineDataSet p(ds);
        Relatorio r;
        r.papel = Relatorio::Papel::Personalizado;
        r.tamanhoPersonalizado = QSizeF(100, 60);
        r.margemSuperior = r.margemInferior = 5;
        r.pipeline = &p;
        Grupo &g = r.adicionaGrupo("G", {"G"});
        g.manterJunto = true;
        g.cabecalho.altura = 5;
        g.cabecalho.adiciona<TextoBD>("grupo", QRectF(0, 0, 20, 4), &p, "G");
        r.detalhe.altura = 4.5;
        auto &nome = r.detalhe.adiciona<MemoBD>("nome", QRectF(0, 0, 30, 4), &p, "NOME");
        nome.fonte.tamanho = 7;
        auto &valor = r.detalhe.adiciona<Rotulo>("valor", QRectF(40, 0, 20, 4), "1,00");
        valor.fonte.tamanho = 7;
        auto &nota = r.detalhe.adiciona<Rotulo>("nota", QRectF(0, 4, 30, 0.5), QString());
        nota.desceCom = &nome;
        const DocumentoRelatorio doc = r.gera();
        QVERIFY2(VerificacaoLayout::defeitos(doc).isEmpty(), qPrintable(VerificacaoLayout::defeitos(doc).join('\n')));
        QCOMPARE(textos(doc, "nome"), (QStringList{"curto", longo, longo, longo}));
        std::vector<const ItemDesenho *> nomes, valores, notas, grupos;
        std::vector<int> paginas;
        for (const auto &pg : doc.paginas)
            for (const auto &it : pg.itens) {
                if (it.nome == QLatin1String("nome")) {
                    nomes.push_back(&it);
                    paginas.push_back(pg.numero);
                }
                if (it.nome == QLatin1String("valor"))
                    valores.push_back(&it);
                if (it.nome == QLatin1String("nota"))
                    notas.push_back(&it);
                if (it.nome == QLatin1String("grupo"))
                    grupos.push_back(&it);
            }
        QCOMPARE(nomes.size(), std::size_t(4));
        // the short one: one line, placed as the row's other text
        QVERIFY(!nomes[0]->quebraLinha);
        QCOMPARE(nomes[0]->ret.height(), 4.0);
        const double linha = alturaLinha(7);
        const QRectF e0 = TextoRelatorio::dispoe(*nomes[0]).extensao.translated(nomes[0]->ret.topLeft());
        const QRectF ev = TextoRelatorio::dispoe(*valores[0]).extensao.translated(valores[0]->ret.topLeft());
        QVERIFY(std::abs(e0.top() - ev.top()) < 0.01);
        // the long one: its first line where the one line is, every line in its box
        QVERIFY(nomes[1]->quebraLinha);
        const QRectF e1 = TextoRelatorio::dispoe(*nomes[1]).extensao.translated(nomes[1]->ret.topLeft());
        const QRectF ev1 = TextoRelatorio::dispoe(*valores[1]).extensao.translated(valores[1]->ret.topLeft());
        QVERIFY2(std::abs(e1.top() - ev1.top()) < 0.01, qPrintable(QString::number(e1.top() - ev1.top())));
        QVERIFY(e1.height() > 2.5 * linha);
        QVERIFY(nomes[1]->ret.bottom() >= e1.bottom() - 0.01);
        // the text placed under it moved down with it
        QVERIFY(std::abs(notas[0]->ret.top() - (valores[0]->ret.top() + 4)) < 0.01);
        QVERIFY(std::abs(notas[1]->ret.top() - nomes[1]->ret.bottom()) < 0.01);
        // the next row starts under the grown box, the room below it kept
        QVERIFY2(std::abs(valores[3]->ret.top() - (nomes[2]->ret.bottom() + 0.5)) < 0.01,
                 qPrintable(QString::number(valores[3]->ret.top() - nomes[2]->ret.bottom())));
        // the second group: two grown rows and its header do not fit below
        // the first (they would by their declared heights): next page
        const double h1 = nomes[1]->ret.bottom() + 0.5;
        QVERIFY(h1 + 5 + 2 * 4.5 <= 55);
        QCOMPARE(paginas, (std::vector<int>{1, 1, 2, 2}));
        QCOMPARE(textos(doc, "grupo", 2), QStringList{"2"});
    }

    // The painted ink lies where the layout placed the text, at any scale:
    // a right-aligned "0000" at 10 pt ends at its box's right edge (less
    // the digit's side bearing) and is as wide as measured.
    void pintadoComoMedido_data()
    {
        QTest::addColumn<double>("escala");
        QTest::newRow("5 pixels por mm") << 5.0;
        QTest::newRow("20 pixels por mm") << 20.0;
    }
    void pintadoComoMedido()
    {
        QFETCH(double, escala);
        PaginaRelatorio pagina;
        ItemDesenho it = itemTexto(QStringLiteral("0000"), QRectF(10, 5, 40, 6), 10);
        it.alinhamento = Alinhamento::Direita;
        pagina.itens.push_back(it);
        QImage img(static_cast<int>(60 * escala), static_cast<int>(16 * escala), QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter painter(&img);
            PintaPagina(painter, pagina, escala);
        }
        const QRect t = tinta(img);
        const double direita = (t.right() + 1) / escala, esquerda = t.left() / escala;
        const double largura = larguraEm(4 * 556, 10);
        // the ink of a "0" stays within 0.25 mm of its advance on each side
        QVERIFY2(direita <= 50 + 1 / escala && direita >= 50 - 0.25 - 1 / escala, qPrintable(QString::number(direita)));
        QVERIFY2(esquerda >= 50 - largura - 1 / escala && esquerda <= 50 - largura + 0.25 + 1 / escala,
                 qPrintable(QString::number(esquerda)));
    }

    // The bar chart the layer draws: each bar's height in the image stands
    // to the others' as their values do (within two pixels), on a scale from
    // 0 to a round number above the largest value; the legend's swatches
    // lie below the chart; the title and the value axis's title print over
    // the plot; the values are in the text dump; the layout is sound.
    void graficoDeBarras_data()
    {
        QTest::addColumn<double>("atingido");
        QTest::addColumn<double>("maximo");
        QTest::addColumn<QString>("textoAtingido");
        QTest::addColumn<QString>("escala");
        QTest::newRow("abaixo do mínimo") << 12.34 << 30.0 << "12,34" << "0;10;20;30";
        QTest::newRow("acima do mínimo") << 40.0 << 50.0 << "40,00" << "0;10;20;30;40;50";
        QTest::newRow("nada aplicado") << 0.0 << 30.0 << "0,00" << "0;10;20;30";
        QTest::newRow("muito acima") << 123.45 << 150.0 << "123,45" << "0;50;100;150";
    }
    void graficoDeBarras()
    {
        QFETCH(double, atingido);
        QFETCH(double, maximo);
        QFETCH(QString, textoAtingido);
        QFETCH(QString, escala);
        const QColor corAtingido(0x1F, 0x5F, 0xAF), corMinimo(0xC0, 0x20, 0x20);
        Relatorio r;
        r.detalhe.altura = 80;
        auto &g = r.detalhe.adiciona<GraficoBarras>(QStringLiteral("GRAFICO"), QRectF(10, 10, 90, 60), QStringLiteral("% Período"));
        g.series = {{QStringLiteral("Atingido"), corAtingido, 0}, {QStringLiteral("Minimo"), corMinimo, 0}};
        QVERIFY(g.defineValor(QStringLiteral("Atingido"), atingido));
        QVERIFY(g.defineValor(QStringLiteral("Minimo"), 25));
        QVERIFY(!g.defineValor(QStringLiteral("Outro"), 1));
        QCOMPARE(g.escalaMaxima(), maximo);
        const DocumentoRelatorio doc = r.gera();
        QCOMPARE(VerificacaoLayout::defeitos(doc), QStringList());

        // the dump: title, axis title, scale, values, legend
        QStringList dump;
        for (const QString &l : DumpTexto(doc).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            dump << l.section(QLatin1Char('|'), 2);
        QStringList esperado{QStringLiteral("GRAFICO.titulo|% Período"), QStringLiteral("GRAFICO.eixo|Valor em %")};
        for (const QString &m : escala.split(QLatin1Char(';')))
            esperado << QStringLiteral("GRAFICO.escala|") + m;
        esperado << QStringLiteral("GRAFICO.Atingido|") + textoAtingido << QStringLiteral("GRAFICO.Minimo|25,00")
                 << QStringLiteral("GRAFICO.legenda|Atingido") << QStringLiteral("GRAFICO.legenda|Minimo");
        QCOMPARE(dump, esperado);

        const double pxmm = 10;
        QImage img(static_cast<int>(120 * pxmm), static_cast<int>(90 * pxmm), QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter painter(&img);
            PintaPagina(painter, doc.paginas.at(0), pxmm);
        }
        const QRectF area = g.areaGrafico().translated(r.margemEsquerda + 10, r.margemSuperior + 10);
        const int baseGrafico = static_cast<int>(std::lround(area.bottom() * pxmm));
        // the pixels of a colour above and below the chart's base line
        auto caixa = [&](const QColor &cor, bool abaixo) {
            QRect b;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (img.pixelColor(x, y) == cor && (abaixo ? y > baseGrafico + 2 : y < baseGrafico + 2))
                        b |= QRect(x, y, 1, 1);
            return b;
        };
        const QRect barraAtingido = caixa(corAtingido, false), barraMinimo = caixa(corMinimo, false);
        const double alturaMinimo = barraMinimo.height();
        const double alturaAtingido = barraAtingido.isNull() ? 0 : barraAtingido.height();
        // each bar as tall as its value on the scale
        QVERIFY2(std::abs(alturaMinimo - area.height() * pxmm * 25 / maximo) <= 2, qPrintable(QString::number(alturaMinimo)));
        QVERIFY2(std::abs(alturaAtingido - area.height() * pxmm * atingido / maximo) <= 2, qPrintable(QString::number(alturaAtingido)));
        // and the two in the ratio of their values: the shorter bar, from the
        // taller one's height, within two pixels
        const QString alturas = QStringLiteral("%1 against %2").arg(alturaAtingido).arg(alturaMinimo);
        if (atingido >= 25)
            QVERIFY2(std::abs(alturaMinimo - alturaAtingido * 25 / atingido) <= 2, qPrintable(alturas));
        else
            QVERIFY2(std::abs(alturaAtingido - alturaMinimo * atingido / 25) <= 2, qPrintable(alturas));
        // both bars stand on the base line, Atingido to the left
        QVERIFY(std::abs(barraMinimo.bottom() - baseGrafico) <= 2);
        if (atingido > 0) {
            QVERIFY(std::abs(barraAtingido.bottom() - baseGrafico) <= 2);
            QVERIFY(barraAtingido.right() < barraMinimo.left());
        }
        // the legend: each series' swatch below the chart, in its order
        const QRect legendaAtingido = caixa(corAtingido, true), legendaMinimo = caixa(corMinimo, true);
        QVERIFY(!legendaAtingido.isNull() && !legendaMinimo.isNull());
        QVERIFY(legendaAtingido.top() > baseGrafico && legendaMinimo.top() > baseGrafico);
        QVERIFY(legendaAtingido.right() < legendaMinimo.left());
        // the titles print above the plot, the axis's title at its left
        for (const ItemDesenho &it : doc.paginas.at(0).itens) {
            if (it.nome != QLatin1String("GRAFICO.titulo") && it.nome != QLatin1String("GRAFICO.eixo"))
                continue;
            QVERIFY(it.ret.bottom() <= area.top());
            const QRect px(static_cast<int>(it.ret.left() * pxmm), static_cast<int>(it.ret.top() * pxmm),
                           static_cast<int>(it.ret.width() * pxmm), static_cast<int>(it.ret.height() * pxmm));
            QVERIFY2(!tinta(img.copy(px)).isNull(), qPrintable(it.nome));
            if (it.nome == QLatin1String("GRAFICO.eixo"))
                QVERIFY(it.ret.left() < area.left());
        }
    }

    // The layout check: a text that does not fit its box, and two items of
    // one band whose boxes overlap, are defects; a layout's explicit
    // overlap, boxes that only touch, empty texts and lines are not.
    void verificacaoDoLayout_data()
    {
        QTest::addColumn<QString>("textoA");
        QTest::addColumn<QRectF>("caixaA");
        QTest::addColumn<QString>("textoB");
        QTest::addColumn<QRectF>("caixaB");
        QTest::addColumn<bool>("permitida");
        QTest::addColumn<QStringList>("defeitos");
        // 8 pt is set at 2.82 mm (whole hundredths of a millimetre): bold
        // "DECENDIO" 5.278 em = 14.88 mm, "20.181.143,64" 6.394 em =
        // 18.03 mm; a line (ascent 256, descent 60 and gap 9 hundredths,
        // each rounded up) 3.25 mm.
        const QRectF debito(137, 0, 22, 4), credito(159, 0, 22, 4);
        QTest::newRow("caixas que cabem e se tocam")
            << "DECENDIO" << QRectF(121, 0, 16, 4) << "Debito" << debito << false << QStringList();
        QTest::newRow("caixa estreita demais")
            << "DECENDIO" << QRectF(123, 0, 14, 4) << "Debito" << debito << false
            << QStringList{"page 1, band Detalhe: a \"DECENDIO\" is clipped: needs 14.88 x 3.25 mm, its box is 14.00 x 4.00 mm"};
        QTest::newRow("caixa baixa demais") << "DECENDIO" << QRectF(121, 0, 16, 2) << "Debito" << debito << false
                                            << QStringList{"page 1, band Detalhe: a \"DECENDIO\" is clipped: needs 14.88 x 3.25 mm, "
                                                           "its box is 16.00 x 2.00 mm"};
        QTest::newRow("valor que transborda à esquerda sobre o vizinho")
            << "20.653.850,51" << debito << "20.181.143,64" << QRectF(165, 0, 16, 4) << false
            << QStringList{"page 1, band Detalhe: b \"20.181.143,64\" is clipped: needs 18.03 x 3.25 mm, its box is 16.00 x 4.00 mm"};
        QTest::newRow("caixas sobrepostas")
            << "20.653.850,51" << QRectF(137, 0, 23, 4) << "20.181.143,64" << credito << false
            << QStringList{"page 1, band Detalhe: a \"20.653.850,51\" overlaps b \"20.181.143,64\""};
        QTest::newRow("sobreposição que o layout permite")
            << "20.653.850,51" << QRectF(137, 0, 23, 4) << "20.181.143,64" << credito << true << QStringList();
        QTest::newRow("texto vazio não imprime") << "" << QRectF(137, 0, 23, 4) << "20.181.143,64" << credito << false
                                                 << QStringList();
    }
    void verificacaoDoLayout()
    {
        QFETCH(QString, textoA);
        QFETCH(QRectF, caixaA);
        QFETCH(QString, textoB);
        QFETCH(QRectF, caixaB);
        QFETCH(bool, permitida);
        QFETCH(QStringList, defeitos);
        Relatorio r;
        r.detalhe.altura = 5;
        for (auto [nome, texto, caixa] : {std::tuple("a", textoA, caixaA), std::tuple("b", textoB, caixaB)}) {
            auto &t = r.detalhe.adiciona<Rotulo>(nome, caixa, texto);
            t.fonte.negrito = true;
            t.alinhamento = Alinhamento::Direita;
            t.podeSobrepor = permitida && t.nome() == QLatin1String("b");
        }
        // a rule across the band and a highlight behind it are no overlap
        r.detalhe.adiciona<Linha>("regua", QRectF(0, 2, 203, 0.5));
        r.detalhe.adiciona<Forma>("destaque", QRectF(0, 0, 203, 4), Qt::yellow);
        QCOMPARE(VerificacaoLayout::defeitos(r.gera()), defeitos);
    }

    void semPipelineDetalheUmaVez()
    {
        Relatorio r;
        r.detalhe.altura = 5;
        r.detalhe.adiciona<Rotulo>("unico", QRectF(0, 0, 20, 5), "x");
        QCOMPARE(DumpTexto(r.gera()), QStringLiteral("1|Detalhe|unico|x\n"));
    }

    void visibilidadeRegiaoMemoImagem()
    {
        Relatorio r;
        r.detalhe.altura = 10;
        auto &reg = r.detalhe.adiciona<Regiao>("regiao", QRectF(0, 0, 100, 10));
        reg.adiciona<Rotulo>("dentro", QRectF(0, 0, 20, 5), "d");
        auto &memo = r.detalhe.adiciona<Memo>("memo", QRectF(0, 12, 20, 4),
                                              QString("palavra ").repeated(40).trimmed());
        QImage png(8, 8, QImage::Format_RGB32);
        png.fill(Qt::red);
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        png.save(&buf, "PNG");
        r.detalhe.adiciona<Imagem>("logo", QRectF(150, 0, 20, 20)).dados = bytes;
        r.sumario.altura = 5;
        r.sumario.adiciona<Rotulo>("depois", QRectF(0, 0, 20, 5), "s");
        QVERIFY(r.setVisivel("dentro", true));
        QVERIFY(!r.setVisivel("inexistente", true));
        reg.visivel = false;
        DocumentoRelatorio doc = r.gera();
        QCOMPARE(textos(doc, "dentro"), QStringList());
        const auto &itens = doc.paginas.at(0).itens;
        const auto achar = [&](const char *nome) {
            return std::find_if(itens.begin(), itens.end(), [&](const ItemDesenho &i) { return i.nome == QLatin1String(nome); });
        };
        QVERIFY(achar("logo") != itens.end());
        QVERIFY(!achar("logo")->imagem.isNull());
        // the memo grew, and the summary comes below it
        QVERIFY(achar("memo")->ret.height() > 4);
        QVERIFY(achar("depois")->ret.top() >= achar("memo")->ret.bottom() - 0.001);
        QCOMPARE(memo.texto, achar("memo")->texto);
        reg.visivel = true;
        doc = r.gera();
        QCOMPARE(textos(doc, "dentro"), QStringList("d"));
    }

    void subRelatorioFilhoESecao()
    {
        ClientDataSet ds;
        amostra(ds);
        PipelineDataSet p(ds);
        Relatorio r;
        r.cabecalho.altura = 10;
        r.cabecalho.adiciona<VariavelSistema>("pag", QRectF(0, 0, 40, 5), VariavelSistema::Qual::NumeroPagina);
        r.titulo.altura = 5;
        r.titulo.adiciona<Rotulo>("t", QRectF(0, 0, 20, 5), "titulo");
        auto filho = std::make_unique<Relatorio>("filho");
        filho->pipeline = &p;
        filho->detalhe.altura = 50;
        filho->detalhe.adiciona<TextoBD>("fitem", QRectF(0, 0, 20, 5), &p, "ITEM");
        r.sumario.altura = 40;
        r.sumario.adiciona<SubRelatorio>("sub", QRectF(0, 0, 200, 10), std::move(filho));
        r.sumario.adiciona<Rotulo>("abaixo", QRectF(0, 15, 20, 5), "assinatura");
        auto secao = std::make_unique<Relatorio>("secao");
        secao->cabecalho.altura = 5;
        secao->cabecalho.adiciona<VariavelSistema>("pagSecao", QRectF(0, 0, 40, 5), VariavelSistema::Qual::PaginaDeTotal);
        secao->detalhe.altura = 5;
        secao->detalhe.adiciona<Rotulo>("corpo", QRectF(0, 0, 20, 5), "secao");
        r.sumario.adiciona<SubRelatorio>("sec", QRectF(0, 30, 200, 5), std::move(secao), SubRelatorio::Modo::Secao);
        const DocumentoRelatorio doc = r.gera();
        QCOMPARE(textos(doc, "fitem"), QStringList({"i1", "i2", "i3", "i4", "i5", "i6", "i7", "i8"}));
        const int n = static_cast<int>(doc.paginas.size());
        QVERIFY(n >= 3);
        // the label below the child follows its last row, on the child's last page
        const auto &antes = doc.paginas[static_cast<std::size_t>(n - 2)].itens;
        QCOMPARE(textos(doc, "abaixo", n - 1), QStringList("assinatura"));
        double fimFilho = 0;
        bool temAbaixo = false;
        for (const auto &it : antes) {
            if (it.nome == QLatin1String("fitem"))
                fimFilho = std::max(fimFilho, it.ret.top() + 50);
            if (it.nome == QLatin1String("abaixo")) {
                temAbaixo = true;
                QCOMPARE(it.ret.top(), fimFilho + 5);
            }
        }
        QVERIFY(temAbaixo);
        // the section: its own page, its own header, the numbering goes on
        QCOMPARE(textos(doc, "corpo"), QStringList("secao"));
        QCOMPARE(textos(doc, "pagSecao"), QStringList(QStringLiteral("Página %1 de %1").arg(n)));
        QCOMPARE(textos(doc, "pag", n), QStringList());
        QCOMPARE(textos(doc, "pag", n - 1), QStringList(QString::number(n - 1)));
    }

    void pdfTamanhoDaPagina_data()
    {
        QTest::addColumn<int>("papel");
        QTest::addColumn<bool>("paisagem");
        QTest::addColumn<QString>("tamanho");
        QTest::newRow("A4 portrait") << int(Relatorio::Papel::A4) << false << "595 x 842 pts (A4)";
        QTest::newRow("A4 landscape") << int(Relatorio::Papel::A4) << true << "842 x 595 pts (A4)";
        QTest::newRow("Carta portrait") << int(Relatorio::Papel::Carta) << false << "612 x 792 pts (letter)";
        QTest::newRow("Carta landscape") << int(Relatorio::Papel::Carta) << true << "792 x 612 pts (letter)";
    }
    void pdfTamanhoDaPagina()
    {
        QFETCH(int, papel);
        QFETCH(bool, paisagem);
        QFETCH(QString, tamanho);
        ClientDataSet ds;
        amostra(ds);
        PipelineDataSet p(ds);
        Relatorio r;
        monta(r, p, 40);
        r.papel = static_cast<Relatorio::Papel>(papel);
        r.paisagem = paisagem;
        const DocumentoRelatorio doc = r.gera();
        const QString pdf = pasta() + QStringLiteral("/papel%1%2.pdf").arg(papel).arg(paisagem);
        const QString dump = pdf + QStringLiteral(".txt");
        GravaPdfEDump(doc, pdf, dump);
        const QString info = executa("pdfinfo", {pdf});
        QVERIFY2(QRegularExpression("Page size: +" + QRegularExpression::escape(tamanho)).match(info).hasMatch(), qPrintable(info));
        QVERIFY(QRegularExpression(QStringLiteral("Pages: +%1\n").arg(doc.paginas.size())).match(info).hasMatch());
        // every text of the dump is on its page of the PDF
        QFile f(dump);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()), DumpTexto(doc));
        const QStringList paginas = executa("pdftotext", {"-layout", pdf, "-"}).split('\f');
        for (const QString &linha : DumpTexto(doc).split('\n', Qt::SkipEmptyParts)) {
            const QStringList partes = linha.split('|');
            const int n = partes[0].toInt();
            QVERIFY2(normaliza(paginas.value(n - 1)).contains(normaliza(partes[3])), qPrintable(linha));
        }
    }

    // The PDF's title is the report's title, not its internal name.
    void pdfTitulo()
    {
        Relatorio r(QStringLiteral("Relatorio"));
        r.nomeExibido = QStringLiteral("Despesas Realizadas com Recursos do FUNDEB de 01/04/2024 a 30/06/2024");
        r.detalhe.adiciona<Rotulo>("x", QRectF(0, 0, 10, 5), "x");
        const QString pdf = pasta() + "/titulo.pdf";
        GravaPdf(r.gera(), pdf);
        const QString info = executa("pdfinfo", {pdf});
        QVERIFY2(QRegularExpression("Title: +Despesas Realizadas com Recursos do FUNDEB de 01/04/2024 a 30/06/2024\n")
                     .match(info).hasMatch(),
                 qPrintable(info));
    }

    void xlsxNumerosComoNumeros()
    {
        ClientDataSet ds;
        amostra(ds);
        PipelineDataSet p(ds);
        Relatorio r;
        monta(r, p, 10);
        const QString arquivo = pasta() + "/amostra.xlsx";
        GravaXlsx(r.gera(), arquivo);
        const QString folha = executa("unzip", {"-p", arquivo, "xl/worksheets/sheet1.xml"});
        const QString textosXlsx = executa("unzip", {"-p", arquivo, "xl/sharedStrings.xml"});
        // the amounts are numeric cells (no t="s"), the item names shared strings
        QVERIFY2(QRegularExpression(R"(<c r="[A-Z]+\d+"( s="\d+")?><v>129.75</v></c>)").match(folha).hasMatch(), qPrintable(folha));
        QVERIFY(QRegularExpression(R"(<c r="[A-Z]+\d+"( s="\d+")?><v>100</v></c>)").match(folha).hasMatch());
        QVERIFY(textosXlsx.contains("<t>i1</t>"));
        QVERIFY(textosXlsx.contains("<t>AMOSTRA</t>"));
        QVERIFY(!textosXlsx.contains("129,75"));
    }
};

QTEST_MAIN(TestRelatorio)
#include "test_relatorio.moc"
