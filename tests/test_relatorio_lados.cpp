#include "framework/data/ClientDataSet.h"
#include "framework/reports/Relatorio.h"

#include <QTest>
#include <cmath>

// Sub-reports side by side in one band, each with its own groups, totals
// and pages, and bands hidden by the "_" rule; positions and page breaks
// worked out by hand from the band heights below.
namespace {

// Rows of groups: group g holds n rows whose VALOR runs on from the
// previous group's (1, 2, 3 ...).
void linhas(ClientDataSet &ds, const QList<std::pair<QString, int>> &grupos)
{
    ds.close();
    ds.clearFields();
    ds.addField("GRUPO", FieldType::String, 10);
    ds.addField("ITEM", FieldType::String, 10);
    ds.addField("VALOR", FieldType::Integer);
    ds.createDataSet();
    int v = 0;
    for (const auto &[g, n] : grupos)
        for (int i = 1; i <= n; ++i)
            ds.appendRecord({g, g + QString::number(i), ++v});
}

// A side: page header "cab" 5 mm, group GRUPO with a 5 mm header (its
// name) and footer (its sum), 5 mm detail lines (ITEM, VALOR).
std::unique_ptr<Relatorio> lado(const QString &s, Pipeline &p)
{
    auto r = std::make_unique<Relatorio>(s);
    r->pipeline = &p;
    r->cabecalho.altura = 5;
    r->cabecalho.adiciona<Rotulo>(s + "cab", QRectF(0, 0, 90, 5), s);
    Grupo &g = r->adicionaGrupo(s + "GRUPO", {"GRUPO"});
    g.cabecalho.altura = 5;
    g.cabecalho.adiciona<TextoBD>(s + "grupo", QRectF(0, 0, 40, 5), &p, "GRUPO");
    g.rodape.altura = 5;
    auto &soma = g.rodape.adiciona<CalculoBD>(s + "soma", QRectF(50, 0, 40, 5), &p, "VALOR");
    soma.escopo = CalculoBD::Escopo::Grupo;
    soma.grupo = &g;
    r->detalhe.altura = 5;
    r->detalhe.adiciona<TextoBD>(s + "item", QRectF(0, 0, 40, 5), &p, "ITEM");
    r->detalhe.adiciona<TextoBD>(s + "valor", QRectF(50, 0, 40, 5), &p, "VALOR");
    return r;
}

struct Impresso
{
    int pagina;
    QString texto;
    QRectF ret;
};

std::vector<Impresso> impressos(const DocumentoRelatorio &doc, const QString &nome)
{
    std::vector<Impresso> out;
    for (const PaginaRelatorio &p : doc.paginas)
        for (const ItemDesenho &it : p.itens)
            if (it.nome == nome)
                out.push_back({p.numero, it.texto, it.ret});
    return out;
}

QStringList textos(const DocumentoRelatorio &doc, const QString &nome)
{
    QStringList t;
    for (const Impresso &i : impressos(doc, nome))
        t << i.texto;
    return t;
}

bool perto(double a, double b) { return std::abs(a - b) < 0.001; }

} // namespace

class TestRelatorioLados : public QObject
{
    Q_OBJECT

private slots:
    // A4, margins 6.35: the content runs from 6.35 to 290.65, less the
    // parent's 10 mm page footer: 280.65. The parent's page header is
    // 20 mm, so each page's content begins at 26.35; the sides' band sits
    // at 5 mm in the detail band: on page 1 each side's header prints at
    // 31.35 and its bands from 36.35, 48 bands of 5 mm (the 49th would end
    // at 281.35); on the next pages each side's header prints at 26.35 and
    // its bands from 31.35, 49 a page.
    // Left: groups A and B of 25 rows: 54 bands, 48 on page 1 (A's header,
    // rows, footer, B's header and B1..B20), 6 on page 2 (B21..B25, the
    // footer). Right: X, Y, Z of 35 rows: 111 bands, 48 on page 1 (up to
    // Y10), 49 on page 2 (Y11..Y35, Y's footer, Z's header, Z1..Z22), 14 on
    // page 3. The band goes on below the right side: its label at 12 mm
    // (2 mm under the sides' box) prints on page 3 at 31.35 + 14 x 5 + 2 =
    // 103.35.
    void ladoALado()
    {
        ClientDataSet dsE, dsD;
        linhas(dsE, {{"A", 25}, {"B", 25}});
        linhas(dsD, {{"X", 35}, {"Y", 35}, {"Z", 35}});
        PipelineDataSet pe(dsE), pd(dsD);
        Relatorio r;
        r.cabecalho.altura = 20;
        r.cabecalho.adiciona<Rotulo>("cabecalho", QRectF(0, 0, 100, 5), "CABEÇALHO");
        r.rodape.altura = 10;
        r.rodape.adiciona<VariavelSistema>("pagina", QRectF(0, 0, 40, 5), VariavelSistema::Qual::PaginaDeTotal);
        r.detalhe.altura = 20;
        r.detalhe.adiciona<SubRelatorio>("esquerda", QRectF(0, 5, 95, 5), lado("E", pe));
        r.detalhe.adiciona<SubRelatorio>("direita", QRectF(100, 5, 95, 5), lado("D", pd));
        r.detalhe.adiciona<Rotulo>("abaixo", QRectF(0, 12, 40, 5), "fim");
        const DocumentoRelatorio doc = r.gera();

        QCOMPARE(int(doc.paginas.size()), 3);
        QCOMPARE(textos(doc, "pagina"), (QStringList{"Página 1 de 3", "Página 2 de 3", "Página 3 de 3"}));
        QCOMPARE(textos(doc, "cabecalho").size(), 3);
        // each side's page header on each page it reaches
        QCOMPARE(textos(doc, "Ecab").size(), 2);
        QCOMPARE(textos(doc, "Dcab").size(), 3);
        // every row once, in order; groups and their sums
        QCOMPARE(textos(doc, "Eitem").size(), 50);
        QCOMPARE(textos(doc, "Ditem").size(), 105);
        QCOMPARE(textos(doc, "Egrupo"), (QStringList{"A", "B"}));
        QCOMPARE(textos(doc, "Esoma"), (QStringList{"325", "950"})); // 1..25, 26..50
        QCOMPARE(textos(doc, "Dgrupo"), (QStringList{"X", "Y", "Z"}));
        QCOMPARE(textos(doc, "Dsoma"), (QStringList{"630", "1855", "3080"})); // 1..35, 36..70, 71..105

        // positions: the left side at the margin, the right one 100 mm in
        const auto e = impressos(doc, "Eitem");
        const auto d = impressos(doc, "Ditem");
        QVERIFY(perto(e.front().ret.left(), 6.35));
        QVERIFY(perto(d.front().ret.left(), 106.35));
        QVERIFY(perto(impressos(doc, "Dvalor").front().ret.left(), 156.35));
        // both sides start at the same height: A1 and X1 are band 2 of page 1
        QVERIFY(perto(e.front().ret.top(), 41.35));
        QVERIFY(perto(d.front().ret.top(), 41.35));
        QVERIFY(perto(impressos(doc, "Ecab").front().ret.top(), 31.35));
        // page breaks: B20 last on page 1, B21 first on page 2 (band 1)
        QCOMPARE(e[44].texto, QStringLiteral("B20"));
        QCOMPARE(e[44].pagina, 1);
        QVERIFY(perto(e[44].ret.top(), 36.35 + 47 * 5));
        QCOMPARE(e[45].texto, QStringLiteral("B21"));
        QCOMPARE(e[45].pagina, 2);
        QVERIFY(perto(e[45].ret.top(), 31.35));
        QCOMPARE(impressos(doc, "Esoma")[1].pagina, 2);
        // Y10 last on page 1, Y11 first on page 2, Z22 last on page 2
        QCOMPARE(d[44].texto, QStringLiteral("Y10"));
        QCOMPARE(d[44].pagina, 1);
        QCOMPARE(d[45].texto, QStringLiteral("Y11"));
        QCOMPARE(d[45].pagina, 2);
        QVERIFY(perto(d[45].ret.top(), 31.35));
        QCOMPARE(d[91].texto, QStringLiteral("Z22"));
        QCOMPARE(d[91].pagina, 2);
        QVERIFY(perto(d[91].ret.top(), 31.35 + 48 * 5));
        QCOMPARE(d[92].pagina, 3);
        const auto somaZ = impressos(doc, "Dsoma")[2];
        QCOMPARE(somaZ.pagina, 3);
        QVERIFY(perto(somaZ.ret.top(), 31.35 + 13 * 5));
        // the band goes on under the longer side
        const auto abaixo = impressos(doc, "abaixo");
        QCOMPARE(int(abaixo.size()), 1);
        QCOMPARE(abaixo.front().pagina, 3);
        QVERIFY2(perto(abaixo.front().ret.top(), 103.35), qPrintable(QString::number(abaixo.front().ret.top())));
        // the parent's footer at the foot of each page, once
        for (const Impresso &p : impressos(doc, "pagina"))
            QVERIFY(perto(p.ret.top(), 280.65));
    }

    // The shorter side on the right: the band still goes on below the
    // longer one, on the page where it ended.
    void ladoMaisCurtoADireita()
    {
        ClientDataSet dsE, dsD;
        linhas(dsE, {{"A", 60}});
        linhas(dsD, {{"X", 3}});
        PipelineDataSet pe(dsE), pd(dsD);
        Relatorio r;
        r.cabecalho.altura = 20;
        r.rodape.altura = 10;
        r.detalhe.altura = 20;
        r.detalhe.adiciona<SubRelatorio>("esquerda", QRectF(0, 5, 95, 5), lado("E", pe));
        r.detalhe.adiciona<SubRelatorio>("direita", QRectF(100, 5, 95, 5), lado("D", pd));
        r.detalhe.adiciona<Rotulo>("abaixo", QRectF(0, 12, 40, 5), "fim");
        const DocumentoRelatorio doc = r.gera();
        // left: 62 bands, 48 on page 1, 14 on page 2 ending at 31.35 + 70
        QCOMPARE(int(doc.paginas.size()), 2);
        QCOMPARE(textos(doc, "Dcab").size(), 1);
        QCOMPARE(textos(doc, "Ditem").size(), 3);
        const auto abaixo = impressos(doc, "abaixo");
        QCOMPARE(abaixo.front().pagina, 2);
        QVERIFY(perto(abaixo.front().ret.top(), 103.35));
    }

    // Kept together, A4 without headers: the content runs from 6.35 to
    // 290.65, 56 bands of 5 mm. A (40 rows: header, rows, footer, 42
    // bands) ends at 216.35; B (20 rows, 22 bands, 110 mm) does not fit in
    // the 74.3 mm left and starts page 2 at 6.35; C (70 rows, 360 mm) fits
    // on no page and goes on right after B, at 6.35 + 110 = 116.35. Not
    // kept together, B starts at 216.35 on page 1.
    void grupoMantidoJunto_data()
    {
        QTest::addColumn<bool>("junto");
        QTest::newRow("mantido junto") << true;
        QTest::newRow("solto") << false;
    }

    void grupoMantidoJunto()
    {
        QFETCH(bool, junto);
        ClientDataSet ds;
        linhas(ds, {{"A", 40}, {"B", 20}, {"C", 70}});
        PipelineDataSet p(ds);
        Relatorio r;
        r.pipeline = &p;
        Grupo &g = r.adicionaGrupo("GRUPO", {"GRUPO"});
        g.manterJunto = junto;
        g.cabecalho.altura = 5;
        g.cabecalho.adiciona<TextoBD>("grupo", QRectF(0, 0, 40, 5), &p, "GRUPO");
        g.rodape.altura = 5;
        auto &soma = g.rodape.adiciona<CalculoBD>("soma", QRectF(50, 0, 40, 5), &p, "VALOR");
        soma.escopo = CalculoBD::Escopo::Grupo;
        soma.grupo = &g;
        r.detalhe.altura = 5;
        r.detalhe.adiciona<TextoBD>("item", QRectF(0, 0, 40, 5), &p, "ITEM");
        const DocumentoRelatorio doc = r.gera();
        const auto grupos = impressos(doc, "grupo");
        QCOMPARE(int(grupos.size()), 3);
        QCOMPARE(grupos[1].pagina, junto ? 2 : 1);
        QVERIFY(perto(grupos[1].ret.top(), junto ? 6.35 : 216.35));
        if (junto) {
            QCOMPARE(grupos[2].pagina, 2);
            QVERIFY(perto(grupos[2].ret.top(), 116.35));
        }
        // every row and sum still prints once
        QCOMPARE(textos(doc, "item").size(), 130);
        QCOMPARE(textos(doc, "soma"), (QStringList{"820", "1010", "6685"})); // 1..40, 41..60, 61..130
    }

    // The "_" rule: a band prints only when its field is neither empty nor
    // "_" (blanks around it ignored).
    void bandaOcultaPelaRegra_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("imprime");
        QTest::newRow("texto") << "MAGISTÉRIO" << true;
        QTest::newRow("sublinhado") << "_" << false;
        QTest::newRow("vazio") << "" << false;
        QTest::newRow("sublinhado com espaços") << " _ " << false;
        QTest::newRow("sublinhado dentro do texto") << "A_B" << true;
    }

    void bandaOcultaPelaRegra()
    {
        QFETCH(QString, valor);
        QFETCH(bool, imprime);
        ClientDataSet ds;
        ds.addField("SUB", FieldType::String, 20);
        ds.addField("ITEM", FieldType::String, 10);
        ds.createDataSet();
        ds.appendRecord({valor, "i1"});
        PipelineDataSet p(ds);
        Relatorio r;
        r.pipeline = &p;
        Grupo &g = r.adicionaGrupo("SUB", {"SUB"});
        g.cabecalho.altura = 5;
        g.cabecalho.adiciona<TextoBD>("sub", QRectF(0, 0, 40, 5), &p, "SUB");
        g.cabecalho.antesImprimir = imprimeSePreenchido(&p, "SUB");
        r.detalhe.altura = 5;
        r.detalhe.adiciona<TextoBD>("item", QRectF(0, 0, 40, 5), &p, "ITEM");
        const DocumentoRelatorio doc = r.gera();
        QCOMPARE(textos(doc, "sub").size(), imprime ? 1 : 0);
        // the detail moves up into the hidden header's place
        QVERIFY(perto(impressos(doc, "item").front().ret.top(), 6.35 + (imprime ? 5 : 0)));
    }
};

QTEST_GUILESS_MAIN(TestRelatorioLados)
#include "test_relatorio_lados.moc"
