/*
 * Lays out the printed report of the expense tables, reading through a pipeline the lines that
 * ModeloDespesa calculates. opcoesDaTabela gives a table's fixed texts and switches; once the
 * quarter or period, the suffix and the other run options are in place, cria turns them into
 * bands, labels, fields and sums. A report made as a section can then be handed to adicionaSecao,
 * which hangs it under another report's summary. Block titles, allocation lists and signatures are
 * filled in by callbacks at print time, so the pipeline and the signature module have to outlive
 * the report.
 */
#include "tce_sp/quadros/RelatorioDespesa.h"

#include "framework/reports/ConvencoesRelatorio.h"
#include "framework/reports/TdmAssRelatorio.h"
#include "tce_sp/quadros/ModeloDespesa.h"

namespace RelatorioDespesa {

namespace {

using namespace RelatorioQuadro;

constexpr double largura = 284;
// the amount columns: quarter, committed, liquidated, paid
constexpr double xQuantia[] = {176, 204, 232, 260};
// Each column leaves a gap of 2 before the next (176 + 26 = 202, next at 204), and the last ends
// at 260 + 24 = 284, the full width. A change here has to keep that sum.
constexpr double wQuantia[] = {26, 26, 26, 24};

// Labels are placed on the same area as the strip, hence podeSobrepor. The band owns the shape;
// the reference is only for further settings.
Forma &sombra(Banda &banda, const QString &nome, double y, double altura)
{
    auto &s = banda.adiciona<Forma>(nome, QRectF(0, y, largura, altura), QColor(0xD8, 0xE8, 0xE8));
    s.semBorda = true;
    s.podeSobrepor = true;
    return s;
}

} // namespace

Opcoes opcoesDaTabela(QuadroTCESP quadro)
{
    Opcoes o;
    switch (quadro) {
    case QuadroTCESP::Q02A:
        o.rotulo = QStringLiteral("QUADRO 02-A");
        o.titulo = QStringLiteral("DESPESAS DA ADMINISTRAÇÃO GERAL E DO ENSINO FUNDAMENTAL NÃO VINCULADAS AO FUNDEB");
        o.barra = {QStringLiteral("DESPESAS GERAIS DA EDUCAÇÃO E ENSINO"),
                   QStringLiteral("FUNDAMENTAL NÃO VINCULADAS AO FUNDEB")};
        o.rotuloTotal = QStringLiteral("TOTAL DESP. ADM. GERAL E ENSINO FUDAMENTAL");
        // TIPO already holds the block's title in 02-A and 02-B, so it is printed as it is instead
        // of being looked up by number.
        o.tituloPorNumero = false;
        o.rodapeEntidade = true;
        break;
    case QuadroTCESP::Q02B:
        o.rotulo = QStringLiteral("QUADRO 02-B");
        o.titulo = QStringLiteral("DESPESAS DA EDUCAÇÃO INFANTIL, DE JOVENS E ADULTOS E ESPECIAL NÃO VINCULADAS AO FUNDEB");
        o.barra = {QStringLiteral("DESPESAS DA EDUCAÇÃO INFANTIL, DE JOVENS E "),
                   QStringLiteral("ADULTOS E ESPECIAL NÃO VINCULADAS AO FUNDEF")};
        o.rotuloTotal = QStringLiteral("TOTAL DESP. ED. INFANTIL, EJA E ED. ESPECIAL");
        o.tituloPorNumero = false;
        o.rodapeEntidade = true;
        break;
    case QuadroTCESP::Q08:
        o.rotulo = QStringLiteral("QUADRO 08");
        o.titulo = QStringLiteral("DESPESAS DA EDUCAÇÃO BÁSICA REALIZADAS COM SALDO DE RECURSOS DO FUNDEB");
        o.barra = {QStringLiteral("DESPESAS COM RECURSOS DO FUNDEB")};
        o.rotuloTotal = QStringLiteral("TOTAL DAS DESPESAS COM RECURSO DO FUNDEB");
        // cria takes the block titles from the table named here, so Quadro 08 has to replace the
        // default.
        o.quadro = QuadroTCESP::Q08;
        o.sombreado = false;
        o.paginaSemDados = true;
        break;
    // Serves 02-C and its TCE-PE variant, which share one table of blocks.
    default:
        o.rotulo = QStringLiteral("QUADRO 02 - C");
        o.titulo = QStringLiteral("DESPESAS REALIZADAS COM RECURSOS DO FUNDEB");
        o.barra = {QStringLiteral("DESPESAS VINCULADAS AO FUNDEB")};
        o.rotuloTotal = QStringLiteral("TOTAL DAS DESPESAS COM RECURSO DO FUNDEB");
        o.paginaSemDados = true;
        break;
    }
    return o;
}

// Quarter 0 means period mode, where the two period texts are printed as given; quarter 2 gives
// "2º TRIMESTRE".
QString cabecalhoTrimestre(const Opcoes &o)
{
    if (o.trimestre == 0)
        return QStringLiteral("PERÍODO DE ") + o.periodoIni + QStringLiteral(" ATÉ ") + o.periodoFim;
    return QString::number(o.trimestre) + QStringLiteral("º TRIMESTRE");
}

std::unique_ptr<Relatorio> cria(PipelineDataSet &ppQ, Entidade &entidade, const Opcoes &o)
{
    auto r = std::make_unique<Relatorio>(QStringLiteral("Relatorio") + o.sufixo);
    r->nomeExibido = o.rotulo;
    configura(*r, true);
    r->pipeline = &ppQ;
    // A section never asks for a blank page of its own; only a stand-alone report does.
    if (o.paginaSemDados && !o.secao)
        r->semDados = Relatorio::SemDados::PaginaEmBranco;
    // In period mode the committed amount of the period is kept in T1, so quarter 0 reads T1 while
    // quarter 3 reads T3.
    const QString campoTrimestre = QStringLiteral("T%1").arg(o.trimestre == 0 ? 1 : o.trimestre);
    const QString x = o.sufixo;
    // Holds x by reference, so it may be used only while cria runs; print-time callbacks need a
    // finished name, as memo below.
    auto n = [&x](const char *nome) { return QLatin1String(nome) + x; };

    // the title and the column headings: in the page header under the
    // entity, or in a section's title band
    Banda &cab = o.secao ? r->titulo : r->cabecalho;
    double y0 = 0;
    if (o.secao) {
        auto &t = adicionaRotulo(cab, n("TITULO"), QRectF(2, 2, largura - 2, 5), o.titulo, true);
        t.fonte.tamanho = 10;
        y0 = 8;
    } else {
        y0 = adicionaCabecalho(cab, entidade, o.rotulo, o.titulo, largura);
    }
    cab.altura = y0 + 10;
    sombra(cab, n("ppShape1"), y0, 9);
    // A single line is centred in the strip of height 9 (2.5 + 4 + 2.5); two lines sit at 0.5 and
    // 4.5. The step of 100 names them ppLabel2 and ppLabel102, clear of ppLabel14 and ppLabel15.
    for (int i = 0; i < o.barra.size(); ++i)
        adicionaRotulo(cab, QStringLiteral("ppLabel%1").arg(2 + 100 * i) + x,
                       QRectF(2, o.barra.size() == 1 ? y0 + 2.5 : y0 + 0.5 + 4 * i, 100, 4), o.barra[i], true);
    adicionaRotulo(cab, n("ppLabel1"), QRectF(110, y0 + 0.5, 92, 4), cabecalhoTrimestre(o), true, Alinhamento::Direita);
    // The first column has no upper word because the quarter heading, ending at 110 + 92 = 202,
    // stands over it.
    const char *const linha1[] = {nullptr, "EMPENHADO", "LIQUIDADO", "PAGO"};
    const char *const linha2[] = {"EMPENHADO", "ACUMULADO", "ACUMULADO", "ACUMULADO"};
    for (int i = 0; i < 4; ++i) {
        if (linha1[i])
            adicionaRotulo(cab, QStringLiteral("ppLabelCol%1a").arg(i) + x, QRectF(xQuantia[i], y0 + 0.5, wQuantia[i], 4),
                           QLatin1String(linha1[i]), true, Alinhamento::Direita);
        adicionaRotulo(cab, QStringLiteral("ppLabelCol%1b").arg(i) + x, QRectF(xQuantia[i], y0 + 4.5, wQuantia[i], 4),
                       QLatin1String(linha2[i]), true, Alinhamento::Direita);
    }

    // one group per block
    Grupo &g = r->adicionaGrupo(QStringLiteral("TIPO"), {QStringLiteral("TIPO")});
    // The group breaks when TIPO changes, so the lines must arrive with each block's rows
    // together, as calcula writes them.
    Banda &gc = g.cabecalho;
    gc.altura = 5.5;
    sombra(gc, n("ppShape2"), 0.5, 4.5);
    adicionaRotulo(gc, n("ppLabel14"), QRectF(1, 0.75, 40, 4), QStringLiteral("FICHAS"), true);
    if (o.rodapeEntidade)
        adicionaRotulo(gc, n("ppLabelCodigo"), QRectF(60, 0.75, 20, 4), QStringLiteral("CÓDIGO"), true);
    auto &titulo = adicionaRotulo(gc, n("ppLabel15"), o.rodapeEntidade ? QRectF(82, 0.75, 92, 4) : QRectF(60, 0.75, 114, 4),
                                  QString(), true);
    Pipeline *pq = &ppQ;
    QList<ModeloDespesa::Bloco> blocos;
    if (o.tituloPorNumero) {
        const ModeloDespesa::Tabela &t = ModeloDespesa::tabela(o.quadro);
        blocos = o.fundef ? t.blocosAte2007 : t.blocos;
    }
    // The block list is captured by value because the local one is gone when printing starts. With
    // a list, TIPO 3 prints the title of the block whose tipo is 3, and a number without a block
    // prints nothing.
    titulo.aoObterTexto = [pq, blocos](QString &t) {
        const DbValue tipo = pq->valor(QStringLiteral("TIPO"));
        t = blocos.isEmpty() ? tipo.toString() : QString();
        for (const ModeloDespesa::Bloco &b : blocos)
            if (b.tipo.toInt() == int(tipo.toDouble()))
                t = b.titulo;
    };
    for (int i = 0; i < 4; ++i)
        adicionaRotulo(gc, QStringLiteral("ppLabelRS%1").arg(i) + x, QRectF(xQuantia[i], 0.75, wQuantia[i], 4),
                       QStringLiteral("R$"), true, Alinhamento::Direita);

    // detail: the ficha list whole (it wraps and the line grows with it)
    Banda &d = r->detalhe;
    d.altura = 4.5;
    // The plain pointer stays valid after the return, since moving the unique_ptr does not move
    // the report itself.
    Relatorio *rel = r.get();
    const QString memo = n("ppFICHA");
    d.antesImprimir = [rel, pq, memo](Banda &) {
        if (auto *m = rel->comp<Memo>(memo))
            m->texto = pq->valor(QStringLiteral("FICHA")).toString();
    };
    if (o.sombreado)
        adicionaSombraAlternada(*r, largura).podeSobrepor = true;
    auto &fichas = d.adiciona<Memo>(memo, QRectF(1, 0.25, 57, 4), QString());
    fichas.fonte.tamanho = 7;
    d.adiciona<TextoBD>(n("ppCATEC"), QRectF(60, 0.25, 20, 4), &ppQ, QStringLiteral("CATEC"));
    d.adiciona<TextoBD>(n("ppNOCAT"), QRectF(82, 0.25, 92, 4), &ppQ, QStringLiteral("NOCAT"));
    // Same order as xQuantia; this array feeds the detail, the block totals and the grand totals,
    // so the three stay aligned.
    const QString campos[] = {campoTrimestre, QStringLiteral("ACUMULADO"), QStringLiteral("LIQUIDADO"),
                              QStringLiteral("ACUMULADOPAGO")};
    const char *const detalhe[] = {"PPTRI1", "ppACUMULADO", "ppLIQUIDADO", "ppACUMULADOPAGO"};
    for (int i = 0; i < 4; ++i)
        adicionaQuantia(d, n(detalhe[i]), QRectF(xQuantia[i], 0.25, wQuantia[i], 4), &ppQ, campos[i]);

    // block totals and the table's total
    Banda &gr = g.rodape;
    gr.altura = 6;
    sombra(gr, n("ppShape3"), 0.5, 5);
    adicionaRotulo(gr, n("ppLabelTotal"), QRectF(82, 1, 40, 4), QStringLiteral("TOTAL"), true);
    // These are component names, not fields: in the second quarter the component T1 sums the field
    // T2.
    const char *const grupo[] = {"T1", "T2", "T3", "T4"};
    for (int i = 0; i < 4; ++i)
        adicionaSoma(gr, n(grupo[i]), QRectF(xQuantia[i], 1, wQuantia[i], 4), &ppQ, campos[i], &g);

    Banda &s = r->sumario;
    // The height must hold what is placed below: the total strip ends at 6.5, the entity footer
    // starts at 10 and the signatures at 12.
    s.altura = o.assinaturas ? 48 : o.rodapeEntidade ? 38 : 8;
    sombra(s, n("ppShape4"), 1, 5.5);
    adicionaRotulo(s, n("ppLabelTotalGeral"), QRectF(2, 1.75, 150, 4), o.rotuloTotal, true);
    if (o.rodapeEntidade)
        adicionaRodapeEntidade(s, 10, largura);
    const char *const total[] = {"TT1", "TT2", "TT3", "TT4"};
    for (int i = 0; i < 4; ++i)
        adicionaSoma(s, n(total[i]), QRectF(xQuantia[i], 1.75, wQuantia[i], 4), &ppQ, campos[i]);
    if (o.assinaturas) {
        TdmAssRelatorio *ass = o.assinaturas;
        adicionaAssinaturas(s, QStringLiteral("ppRegion12"), QPointF(45, 12), ass->ppDBPARAM, QStringLiteral("_apos"));
        // Keeps a handler that is already set and runs it first, instead of replacing it.
        auto antes = r->antesImprimir;
        r->antesImprimir = [rel, ass, antes] {
            if (antes)
                antes();
            mostraAssinaturas(*rel, *ass, QStringLiteral("_apos"));
        };
    }
    return r;
}

void adicionaSecao(Relatorio &relatorio, std::unique_ptr<Relatorio> secao)
{
    Banda &s = relatorio.sumario;
    // The name is read before secao is moved away on the next line.
    const QString nome = QStringLiteral("sr") + secao->nome;
    s.adiciona<SubRelatorio>(nome, QRectF(0, s.altura, largura, 5), std::move(secao));
    // Sections stack in call order: with a summary of height 8, the first goes at 8 and the second
    // at 14.
    s.altura += 6;
}

} // namespace RelatorioDespesa
