/*
 * Builds the pieces the table reports share: header, shaded detail background, amount fields, sums
 * and officers' footer. The building functions add named components to a band, and later steps
 * find them by those names: aplicaConvencoes looks for ppDBImage1, and preencheRodapeEntidade
 * fills the labels that adicionaRodapeEntidade leaves empty. Work that must wait for printing is
 * chained onto the antesImprimir handlers, each new handler also calling the one it replaces.
 * Those handlers hold pointers or references, so the components and the logo data set must last
 * until printing ends.
 */
#include "tce_sp/pattern/RelatorioQuadro.h"

#include "framework/data/ClientDataSet.h"
#include "framework/reports/ConvencoesRelatorio.h"

namespace RelatorioQuadro {

void configura(Relatorio &relatorio, bool paisagem)
{
    configuraPreview(relatorio, Relatorio::Papel::A4, paisagem);
}

double adicionaCabecalho(Banda &banda, Entidade &entidade, const QString &rotulo, const QString &titulo,
                         double largura)
{
    auto &logo = banda.adiciona<Imagem>(QStringLiteral("ppDBImage1"), QRectF(0, 0, 20, 16));
    // The components keep pointers to the pipelines, so entidade must live as long as the report
    // that prints them.
    logo.pipeline = &entidade.ppLogo;
    logo.campo = QStringLiteral("LOGO");
    const double x = 23;
    // Width kept free at the right for the table's label: with largura 190 the name and address
    // get 190 - 23 - 45 = 122, and the label takes the last 43, from 147 on.
    const double direita = 45;
    // the entity's name wraps, what is below it moves down
    auto &nome = quebraECresce(banda.adiciona<TextoBD>(QStringLiteral("ppDBText1"), QRectF(x, 0, largura - x - direita, 5.5),
                                                       &entidade.ppCliente, QStringLiteral("CLNT1")));
    nome.fonte.negrito = true;
    nome.fonte.tamanho = 12;
    banda.adiciona<TextoBD>(QStringLiteral("ppDBText2"), QRectF(x, 6, largura - x - direita, 4), &entidade.ppCliente,
                            QStringLiteral("ENDERE"));
    banda.adiciona<TextoBD>(QStringLiteral("ppDBText3"), QRectF(x, 10, 60, 4), &entidade.ppCliente,
                            QStringLiteral("CGC"));
    adicionaRotulo(banda, QStringLiteral("ppLabelExercicio"), QRectF(x + 62, 10, 26, 4),
                   QStringLiteral("Obrelo Exercício:"));
    banda.adiciona<TextoBD>(QStringLiteral("ppDBText4"), QRectF(x + 89, 10, 15, 4), &entidade.ppCliente,
                            QStringLiteral("MEXER"));
    adicionaRotulo(banda, QStringLiteral("ppLabelQuadro"), QRectF(largura - direita + 2, 0, direita - 2, 5.5), rotulo,
                   true, Alinhamento::Direita);
    auto &t = adicionaRotulo(banda, QStringLiteral("TITULO"), QRectF(x, 15, largura - x, 5), titulo, true);
    t.fonte.tamanho = 10;
    // The title ends at 15 + 5 = 20, so content placed at the returned height starts 1 mm below
    // it.
    return 21;
}

Forma &adicionaSombraAlternada(Relatorio &relatorio, double largura)
{
    Banda &detalhe = relatorio.detalhe;
    // Takes the band's height as it is now, so the height must be set before this call.
    auto &sombra = detalhe.adiciona<Forma>(QStringLiteral("ppShape5"), QRectF(0, 0, largura, detalhe.altura),
                                           QColor(0xE8, 0xE8, 0xE8));
    sombra.semBorda = true;
    // shown here so that the first line's inversion leaves it plain
    sombra.visivel = true;
    Forma *s = &sombra;
    auto antes = relatorio.antesImprimir;
    // Without this reset, a pass that follows one of three lines (plain, shaded, plain) would
    // start by shading its first line.
    relatorio.antesImprimir = [s, antes] {
        s->visivel = true;
        if (antes)
            antes();
    };
    auto antesBanda = detalhe.antesImprimir;
    // The inversion comes before the earlier handler, which therefore sees this line's visibility
    // and has the last word on it.
    detalhe.antesImprimir = [s, antesBanda](Banda &b) {
        s->visivel = !s->visivel;
        if (antesBanda)
            antesBanda(b);
    };
    return sombra;
}

void aplicaConvencoes(Relatorio &relatorio, const ClientDataSet &cdsLogo, bool destaqueImpressao)
{
    // Works on the components present now, so call it once the report is built. Hiding alone would
    // not last, since the handlers of adicionaSombraAlternada set visivel again while printing.
    EscondeDestaque(relatorio.componentes(), destaqueImpressao);
    const ClientDataSet *logo = &cdsLogo;
    auto antes = relatorio.antesImprimir;
    // The logo is decided last, after the earlier handlers, and from the record as it stands at
    // print time.
    relatorio.antesImprimir = [&relatorio, logo, antes] {
        if (antes)
            antes();
        mostraLogo(relatorio, {QStringLiteral("ppDBImage1")}, *logo);
    };
}

TextoBD &adicionaQuantia(Banda &banda, const QString &nome, const QRectF &ret, Pipeline *pipeline,
                         const QString &campo)
{
    auto &t = banda.adiciona<TextoBD>(nome, ret, pipeline, campo);
    t.formato = formatoQuantia;
    t.alinhamento = Alinhamento::Direita;
    return t;
}

CalculoBD &adicionaSoma(Banda &banda, const QString &nome, const QRectF &ret, Pipeline *pipeline,
                        const QString &campo, Grupo *grupo)
{
    auto &c = banda.adiciona<CalculoBD>(nome, ret, pipeline, campo);
    c.formato = formatoQuantia;
    c.alinhamento = Alinhamento::Direita;
    c.fonte.negrito = true;
    // Without a group the calculation keeps its default scope.
    if (grupo) {
        c.escopo = CalculoBD::Escopo::Grupo;
        c.grupo = grupo;
    }
    return c;
}

Rotulo &adicionaRotulo(Banda &banda, const QString &nome, const QRectF &ret, const QString &texto, bool negrito,
                       Alinhamento alinhamento)
{
    auto &r = banda.adiciona<Rotulo>(nome, ret, texto);
    r.fonte.negrito = negrito;
    r.alinhamento = alinhamento;
    return r;
}

void adicionaRodapeEntidade(Banda &banda, double y, double largura)
{
    adicionaRotulo(banda, QStringLiteral("nomedata"), QRectF(0, y, largura, 4), QString(), false,
                   Alinhamento::Direita);
    // Three equal columns with 8 mm free on each side: with largura 180 each is 60 wide, so the
    // blocks are 44 wide and start at 8, 68 and 128.
    const double coluna = largura / 3;
    for (int i = 0; i < 3; ++i) {
        const double x = i * coluna + 8;
        const double w = coluna - 16;
        banda.adiciona<Linha>(QStringLiteral("linha%1").arg(i + 1), QRectF(x, y + 16, w, 0.3));
        // a name or post longer than the block wraps, what is below moves down
        quebraECresce(adicionaRotulo(banda, QStringLiteral("nome%1").arg(i + 1), QRectF(x, y + 17, w, 4), QString(), true,
                                     Alinhamento::Centro));
        quebraECresce(adicionaRotulo(banda, QStringLiteral("cargo%1").arg(i + 1), QRectF(x, y + 21, w, 4), QString(), false,
                                     Alinhamento::Centro));
    }
}

void preencheRodapeEntidade(Relatorio &relatorio, ClientDataSet &cliente, int trimestre)
{
    if (!cliente.isActive())
        cliente.open();
    // Moves the data set's cursor: the texts come from its first record.
    cliente.first();
    auto texto = [&](const char *campo) { return cliente.asString(QLatin1String(campo)).trimmed(); };
    auto poe = [&](const QString &nome, const QString &valor) {
        // A label the report lacks is skipped, so a layout may leave some out.
        if (auto *r = relatorio.comp<Rotulo>(nome))
            r->texto = valor;
    };
    poe(QStringLiteral("nomedata"),
        texto("CID") + QStringLiteral(", ") + ExtensoFimTrimestre(QString::number(trimestre), texto("MEXER")));
    const char *const cargos[] = {"PRE", "CON", "TES"};
    const char *const nomes[] = {"PREN", "CONN", "TESN"};
    for (int i = 0; i < 3; ++i) {
        poe(QStringLiteral("cargo%1").arg(i + 1), texto(cargos[i]));
        poe(QStringLiteral("nome%1").arg(i + 1), texto(nomes[i]));
    }
}

} // namespace RelatorioQuadro
