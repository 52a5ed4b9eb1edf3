/*
 * Builds the landscape report of 2019 and 2020: a header, a detail line restyled for each row, and
 * a summary whose blocks depend on the region flags. monta places the elements once and installs
 * callbacks that read the current row from the pipeline and ask estiloLinha, textoValor and
 * textoPercentual how it prints. The summary figures are copied from Dados during the layout, so
 * they must be final before monta is called. The pipelines are held by address and have to outlive
 * the printing.
 */
#include "statements/main_statement/RelatorioApos2018.h"

#include "framework/data/Formatos.h"
#include "framework/reports/ConvencoesRelatorio.h"

namespace RelatorioApos2018 {
namespace {

const QString mascaraValor = QStringLiteral("#,0.00;-#,0.00");
// Carta landscape less the margins: 266.7 mm.
constexpr double larguraUtil = 266;
constexpr double xValor = 204, xPercentual = 236, larguraValor = 30;

} // namespace

EstiloLinha estiloLinha(const QString &filtro, int id, const QString &codigo, const QString &descricao)
{
    EstiloLinha e;
    const bool titulo = filtro == QLatin1String("NDA");
    if (filtro == QLatin1String("SOMA") || titulo) {
        e.barra = true;
        e.negrito = true;
    }
    static const int secoes[] = {0, 25, 43, 59, 71, 82};
    // A title outside the six IDs loses both columns; the six keep them for now, since the ID rule
    // below can still take the percentage away.
    if (titulo && std::find(std::begin(secoes), std::end(secoes), id) == std::end(secoes)) {
        e.mostraValor = false;
        e.mostraPercentual = false;
    }
    // This applies to the section titles too: 43, 59, 71 and 82 keep their amount but lose the
    // percentage, so among the titles only 0 and 25 show both.
    if (id >= 41)
        e.mostraPercentual = false;
    // Has to come after the SOMA and NDA step because it takes back the bar set there: a SOMA row
    // with code 1.1 enters with bar and bold and leaves with bold alone. A blank row goes the same
    // way.
    if (codigo == QLatin1String("1.1") || codigo == QLatin1String("1.2") || codigo == QLatin1String("1.3")
        || codigo == QLatin1String("2.1") || descricao.trimmed().isEmpty()) {
        e.barra = false;
        e.negrito = true;
    }
    return e;
}

QString textoValor(int id, const QString &texto)
{
    return id == 0 ? QStringLiteral("Valor Arrecadado") : texto;
}

QString textoPercentual(int id, const QString &texto, const Currency &perc)
{
    return id == 0 ? QStringLiteral("Obrig.(") + Formatos::FormatFloat(QStringLiteral("0.00"), perc) + QStringLiteral("%)")
                   : texto;
}

void monta(Relatorio &r, const Dados &dados, Pipeline &linhas, Pipeline &ppDBPARAM,
           const std::function<void(Banda &)> &entidade)
{
    configuraPreview(r, Relatorio::Papel::Carta, true);
    r.pipeline = &linhas;

    Banda &cab = r.cabecalho;
    cab.altura = 40;
    // Calling an empty std::function throws, so a caller without an entity block may pass none.
    if (entidade)
        entidade(cab);
    auto centrado = [&cab](const QString &nome, const QString &texto, double y, bool negrito) {
        auto &l = cab.adiciona<Rotulo>(nome, QRectF(0, y, larguraUtil, 4.5), texto);
        l.alinhamento = Alinhamento::Centro;
        l.fonte.negrito = negrito;
    };
    centrado(QStringLiteral("ppLabel19"), QStringLiteral("DEMONSTRATIVO TRIMESTRAL DA EDUCAÇÃO"), 18, true);
    centrado(QStringLiteral("pptit2"), dados.segundoTitulo, 23, true);
    centrado(QStringLiteral("ppLabel23"), dados.periodo, 28, false);
    auto &pagina = cab.adiciona<VariavelSistema>(QStringLiteral("ppSystemVariable1"), QRectF(larguraUtil - 40, 34, 40, 4),
                                                 VariavelSistema::Qual::PaginaDeTotal);
    pagina.alinhamento = Alinhamento::Direita;

    Banda &det = r.detalhe;
    det.nome = QStringLiteral("ppDetailBand1");
    det.altura = 4.5;
    auto &barra = det.adiciona<Forma>(QStringLiteral("ppShape2"), QRectF(0, 0, larguraUtil, 4.5), QColor(192, 220, 192));
    barra.semBorda = true;
    barra.visivel = false;
    barra.podeSobrepor = true;
    auto &descricao = det.adiciona<TextoBD>(QStringLiteral("ppDBText51"), QRectF(1, 0.3, xValor - 3, 4), &linhas,
                                            QStringLiteral("DESCRICAO"));
    descricao.podeSobrepor = true;
    descricao.fonte.tamanho = 7;
    // Captures by reference and is used only while monta runs. It returns the new element so that
    // the print callbacks below can restyle it.
    auto valor = [&](const QString &nome, double x, const QString &campo) -> TextoBD & {
        auto &t = det.adiciona<TextoBD>(nome, QRectF(x, 0.3, larguraValor, 4), &linhas, campo);
        t.formato = mascaraValor;
        t.alinhamento = Alinhamento::Direita;
        t.podeSobrepor = true;
        t.fonte.tamanho = 7;
        return t;
    };
    TextoBD &prev = valor(QStringLiteral("ppprev"), xValor, QStringLiteral("VALOR"));
    TextoBD &percentual = valor(QStringLiteral("ppperc"), xPercentual, QStringLiteral("PERCENTUAL"));
    // The pointer is copied into the callbacks, which run after monta has returned; the pipeline
    // behind it must still exist then.
    Pipeline *p = &linhas;
    // Writes each property for each row, true or false, because the elements are reused and would
    // otherwise keep the style of the row before.
    det.antesImprimir = [p, &barra, &descricao, &prev, &percentual](Banda &) {
        const EstiloLinha e = estiloLinha(p->valor(QStringLiteral("FILTRO")).toString(),
                                          int(p->valor(QStringLiteral("ID")).toInt()),
                                          p->valor(QStringLiteral("CODIGO")).toString(),
                                          p->valor(QStringLiteral("DESCRICAO")).toString());
        barra.visivel = e.barra;
        descricao.fonte.negrito = prev.fonte.negrito = percentual.fonte.negrito = e.negrito;
        prev.visivel = e.mostraValor;
        percentual.visivel = e.mostraPercentual;
    };
    prev.aoObterTexto = [p](QString &t) { t = textoValor(int(p->valor(QStringLiteral("ID")).toInt()), t); };
    // A copy for the callback below: dados belongs to the caller and may be gone by the time the
    // report prints.
    const Currency perc = dados.perc;
    percentual.aoObterTexto = [p, perc](QString &t) {
        t = textoPercentual(int(p->valor(QStringLiteral("ID")).toInt()), t, perc);
    };

    r.rodape.altura = 2;
    r.rodape.adiciona<Linha>(QStringLiteral("ppLine1"), QRectF(0, 0.5, larguraUtil, 0.3));

    Banda &sum = r.sumario;
    // y is the top of the next summary block, moved on by a block's height plus 2 mm when that
    // block shows. With neither block the signers start at 10 and the band is 42 high; with the
    // Amazonas block y is 16, giving 24 and 56; with the TCE-PI block y is 46, giving 54 and 86.
    double y = 2;
    auto variavel = [](Regiao &reg, const QString &nome, const Currency &v, double ry, const QString &formato) {
        auto &var = reg.adiciona<Variavel>(nome, QRectF(xValor, ry, larguraValor, 4));
        var.valor = v.toDecimal();
        var.formato = formato;
        var.alinhamento = Alinhamento::Direita;
    };
    auto rotulo = [](Regiao &reg, const QString &nome, const QString &texto, double ry, bool negrito) {
        auto &l = reg.adiciona<Rotulo>(nome, QRectF(2, ry, xValor - 20, 4), texto);
        l.fonte.negrito = negrito;
    };
    // The TCE-PI summary wins when both flags are set. The losing region is still added, hidden
    // and empty, and y doesn't move, so it takes no room from what follows.
    const bool am = dados.regiaoAM && !dados.regiaoPI;
    auto &regAM = sum.adiciona<Regiao>(QStringLiteral("ppRegionAM"), QRectF(0, y, larguraUtil, 12));
    regAM.visivel = am;
    if (am) {
        rotulo(regAM, QStringLiteral("ppLabelTotalDespAM"), QStringLiteral("TOTAL DA DESPESA"), 1, true);
        variavel(regAM, QStringLiteral("varTotalDespAM"), dados.am.totalDespAM, 1, mascaraValor);
        rotulo(regAM, QStringLiteral("ppLabelPercAplicAM"), QStringLiteral("PERCENTUAL APLICADO"), 6, true);
        variavel(regAM, QStringLiteral("varPercAplicAM"), dados.am.percAplicAM, 6, QStringLiteral("#,0.0000;-#,0.0000"));
        y += 14;
    }
    auto &regPI = sum.adiciona<Regiao>(QStringLiteral("ppRegionPI1"), QRectF(0, y, larguraUtil, 42));
    regPI.visivel = dados.regiaoPI;
    regPI.borda = true;
    if (dados.regiaoPI) {
        const Avaliacao2019e2020::ResumoPI &pi = dados.pi;
        rotulo(regPI, QStringLiteral("ppLabelPI1"), QStringLiteral("RECEITAS DE IMPOSTOS  E TRANSFERÊNCIAS"), 1, true);
        regPI.adiciona<Rotulo>(QStringLiteral("ppLabelPI100"), QRectF(xValor - 16, 1, 14, 4), QStringLiteral("100%"));
        variavel(regPI, QStringLiteral("varTotalRec"), pi.totalReceitaPI, 1, mascaraValor);
        rotulo(regPI, QStringLiteral("ppLabelPI2"), QStringLiteral("DESPESAS COM MANUT. E DESENVOLVIMENTO DO ENSINO"), 7, true);
        rotulo(regPI, QStringLiteral("ppLabelPI3"), QStringLiteral("Despesas na função \"Educação\" + Deduções"), 12, false);
        variavel(regPI, QStringLiteral("varTotalDesp"), pi.totalDespPI, 12, mascaraValor);
        rotulo(regPI, QStringLiteral("ppLabelPI4"), QStringLiteral("Saldos dos Recursos Vinculados ( + )"), 17, false);
        variavel(regPI, QStringLiteral("varSaldoRecVinc"), pi.saldoRecVincPI, 17, mascaraValor);
        rotulo(regPI, QStringLiteral("ppLabelPI5"),
               QStringLiteral("Restos a Pagar Pagos Exerc.Anter. - Suficiencia Financeira ( + )"), 22, false);
        // Takes the capped payables and not the raw restosPI, to agree with the result line
        // further down.
        variavel(regPI, QStringLiteral("varRestos"), pi.restosLimitados(), 22, mascaraValor);
        rotulo(regPI, QStringLiteral("ppLabelPI6"), QStringLiteral("SALDO DO EXERC.ANTERIOR - Recursos Vinculados ( - )"), 27,
               false);
        variavel(regPI, QStringLiteral("varSaldoExercAnterRecVinc"), pi.saldoExercAntRecVincPI, 27, mascaraValor);
        rotulo(regPI, QStringLiteral("ppLabelPI7"), QStringLiteral("Total dos Recursos Vinculados à Educação ( - )"), 32, false);
        variavel(regPI, QStringLiteral("varTotalRecVinc"), pi.totalRecVincPI, 32, mascaraValor);
        rotulo(regPI, QStringLiteral("ppLabelPI8"), QStringLiteral("GASTOS COM A MANUT. E DESENVOLV. DO ENSINO ( = )"), 37, true);
        // The result and its percentage come from ResumoPI itself; nothing is added up from the
        // printed lines here.
        variavel(regPI, QStringLiteral("varGastosComMDE"), pi.gastosComMDE(), 37, mascaraValor);
        auto &pc = regPI.adiciona<Variavel>(QStringLiteral("varPercAplic"), QRectF(xPercentual, 37, larguraValor, 4));
        pc.valor = pi.percentualAplicado().toDecimal();
        pc.formato = QStringLiteral("0.00 %");
        pc.alinhamento = Alinhamento::Direita;
        y += 44;
    }
    // The suffix becomes part of the signers' element names, and the caller must pass the same
    // "_apos" to mostraAssinaturas before printing.
    adicionaAssinaturas(sum, QStringLiteral("ppRegion12"), QPointF(5, y + 8), ppDBPARAM, QStringLiteral("_apos"));
    sum.altura = y + 40;
}

} // namespace RelatorioApos2018
