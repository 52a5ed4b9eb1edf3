/*
 * Window for table 02-D: it has the model compute the lines, lays out the printed report and
 * passes the export on. The model works on the window's Q, so a calculation fills the rows that
 * the report's pipeline and the export then read. calcula also stores the quarter in m_trimestre,
 * which picks the report's committed column and goes to the export, so it has to run before either
 * of them.
 */
#include "tce_sp/quadros_receitas/TFRMQUADRO2_D.h"

#include "framework/connection/BaseDados.h"
#include "framework/connection/Funcoes.h"
#include "framework/connection/TFDQuery.h"
#include "statements/pattern/LayoutEducacao.h"
#include "tce_sp/quadros_receitas/EsperaQuadro.h"

namespace {

// The base class takes this in its constructor, before the window's own members exist, so it is a
// free function that touches no window state.
JanelaQuadro::Definicao definicaoDaJanela()
{
    JanelaQuadro::Definicao d;
    d.caption = QStringLiteral("QUADRO 02 - D");
    d.titulo = QStringLiteral("Despesas com Recursos Adicionais");
    d.topicoAjuda = QStringLiteral("::/OBRELO_SP_QUADRO_2_D.htm");
    d.quadro = QuadroTCESP::Q02D;
    d.arquivoXml = QStringLiteral("QUADRO2_D.XML");
    d.indiceXml = QStringLiteral("TIPO;LINHA");
    d.maximoProgresso = 17;
    // the resources are told apart by the revenue codes of the older chart
    // and of the chart of 2018
    d.planoReceitas = RegrasEducacao::PlanoReceitas::De2018;
    d.faltaPlano = QStringLiteral("as despesas com recursos adicionais");
    return d;
}

// The three amount columns are 31 wide and start 33 apart, which leaves a gap of 2. The last one
// ends at 166 + 31 = 197, the full width, and the captions on the left stop at 98. Changing one of
// these figures means checking the others.
const double largura = 197;
const double colunas[3] = {100, 133, 166};
const double larguraValor = 31;

// PARAMEDU.RD of the first row (NULL when there is none).
DbValue leRd(TFDQuery &q)
{
    // The query object comes from the data module, so whatever statement and parameters it last
    // held are dropped first.
    q.Close();
    q.SQL = QStringLiteral("SELECT * FROM PARAMEDU");
    q.Params.clear();
    q.Open();
    q.dados().first();
    // The value is taken out before Close, while the row is still there to be read.
    const DbValue rd = q.dados().isEmpty() ? DbValue() : q.dados().value(QStringLiteral("RD"));
    q.Close();
    return rd;
}

} // namespace

TFRMQUADRO2_D::TFRMQUADRO2_D(QWidget *parent) : JanelaQuadro(definicaoDaJanela(), parent), m_modelo(Q) {}

void TFRMQUADRO2_D::calcula()
{
    // The quarter is fixed at calculation time. A later change in the selection leaves headings
    // and columns matching the rows already computed.
    m_trimestre = trimestre();
    FbConnection &c = dm->Conexao;
    m_modelo.calcula(c, ExercicioCadcli(c), m_trimestre, LayoutApos2018(c), leRd(dm->qrAtualiza), porLinha(), &EsperaQuadro::avanca);
    EsperaQuadro::escondeProgresso();
}

// Bands nest as block (QUADRO), resource (TIPO) and detail line, with a total in the footer of
// each group. Texts that depend on the current row are set through aoObterTexto callbacks, while
// those that hold for the whole report, such as the quarter's name, are plain strings fixed here.
std::unique_ptr<Relatorio> TFRMQUADRO2_D::criaRelatorio()
{
    auto r = std::make_unique<Relatorio>(QStringLiteral("Relatorio"));
    RelatorioQuadro::configura(*r, false);
    Pipeline *p = &ppQ();
    r->pipeline = p;
    const double h =
        RelatorioQuadro::adicionaCabecalho(r->cabecalho, entidade(), QStringLiteral("QUADRO 02 - D"),
                                           QStringLiteral("DESPESAS REALIZADAS COM RECURSOS ADICIONAIS DEDUTÍVEIS DA APLICAÇÃO"), largura);
    // The notice about the chart of accounts starts at h, right below the heading, and what its
    // call returns is added to the band's height, so the band grows with it.
    r->cabecalho.altura = h + LayoutEducacao::adicionaAvisoPlano(r->cabecalho, avisoPlano(), 0, h, largura) + 1;
    // the quarter's committed column
    const QString t = QStringLiteral("T%1").arg(m_trimestre);
    // One array feeds the detail, the resource totals and the block totals, which keeps the three
    // levels on the same fields. In the third quarter the columns read T3, LIQUIDADO and
    // ACUMULADOPAGO.
    const QString campos[3] = {t, QStringLiteral("LIQUIDADO"), QStringLiteral("ACUMULADOPAGO")};
    // QUADRO is read as a floating-point number and cut to an integer for the title lookups. The
    // lambda holds the pipeline pointer by value, so it stays usable after this method has
    // returned.
    const auto quadro = [p] { return static_cast<int>(p->valor(QStringLiteral("QUADRO")).toDouble()); };

    // The outer group is added before the inner one. Rows have to arrive ordered by block and then
    // by resource, or a group would break more than once.
    Grupo &gq = r->adicionaGrupo(QStringLiteral("QUADRO"), {QStringLiteral("QUADRO")});
    Grupo &gt = r->adicionaGrupo(QStringLiteral("TIPO"), {QStringLiteral("TIPO")});

    Banda &cq = gq.cabecalho;
    cq.altura = 16;
    RelatorioQuadro::adicionaRotulo(cq, QStringLiteral("ppLabel3"), QRectF(0, 1, 98, 4.5), QString(), true).aoObterTexto =
        [quadro](QString &s) { s = ModeloQuadro2D::tituloBloco(quadro(), 1); };
    RelatorioQuadro::adicionaRotulo(cq, QStringLiteral("ppLabel13"), QRectF(0, 5.5, 98, 4.5), QString(), true).aoObterTexto =
        [quadro](QString &s) { s = ModeloQuadro2D::tituloBloco(quadro(), 2); };
    const QString cima[3] = {QString::number(m_trimestre) + QStringLiteral("º TRIMESTRE"), QStringLiteral("LIQUIDADO"),
                             QStringLiteral("PAGO")};
    const QString meio[3] = {QStringLiteral("EMPENHADO"), QStringLiteral("ACUMULADO"), QStringLiteral("ACUMULADO")};
    const char *const nomesCima[3] = {"ppLabel8", "ppLabel9", "ppLabel10"};
    const char *const nomesMeio[3] = {"ppLabel11", "ppLabel12", "ppLabel14"};
    for (int k = 0; k < 3; ++k) {
        RelatorioQuadro::adicionaRotulo(cq, QLatin1String(nomesCima[k]), QRectF(colunas[k], 1, larguraValor, 4), cima[k], true,
                                        Alinhamento::Direita);
        RelatorioQuadro::adicionaRotulo(cq, QLatin1String(nomesMeio[k]), QRectF(colunas[k], 5, larguraValor, 4), meio[k], true,
                                        Alinhamento::Direita);
    }
    // under "EMPENHADO": "ACUMULADO" from the second quarter on
    RelatorioQuadro::adicionaRotulo(cq, QStringLiteral("ppLabel15"), QRectF(colunas[0], 9, larguraValor, 4),
                                    m_trimestre > 1 ? QStringLiteral("ACUMULADO") : QString(), true, Alinhamento::Direita);

    Banda &ct = gt.cabecalho;
    ct.altura = 5;
    RelatorioQuadro::adicionaRotulo(ct, QStringLiteral("ppLabel16"), QRectF(0, 0.5, 20, 4), QStringLiteral("CÓDIGO"), true);
    RelatorioQuadro::adicionaRotulo(ct, QStringLiteral("ppCab"), QRectF(22, 0.5, 76, 4), QStringLiteral("FICHAS"), true).aoObterTexto =
        [p](QString &s) { s = ModeloQuadro2D::nomeRecurso(static_cast<int>(p->valor(QStringLiteral("TIPO")).toDouble())); };
    for (int k = 0; k < 3; ++k)
        RelatorioQuadro::adicionaRotulo(ct, QStringLiteral("ppLabelRS%1").arg(k + 1), QRectF(colunas[k], 0.5, larguraValor, 4),
                                        QStringLiteral("R$"), true, Alinhamento::Direita);

    Banda &d = r->detalhe;
    d.altura = 4.5;
    d.adiciona<TextoBD>(QStringLiteral("CATEC"), QRectF(0, 0.3, 20, 4), p, QStringLiteral("CATEC"));
    // The row supplies just the category code; its name is looked up in the model while the line
    // is printed.
    RelatorioQuadro::adicionaRotulo(d, QStringLiteral("ppTitulo"), QRectF(22, 0.3, 76, 4), QString()).aoObterTexto = [p](QString &s) {
        s = ModeloQuadro2D::nomeCategoria(p->valor(QStringLiteral("CATEC")).toString());
    };
    const char *const nomesDetalhe[3] = {"EMPENHADO", "LIQUIDADO", "ACUMULADOPAGO"};
    for (int k = 0; k < 3; ++k)
        RelatorioQuadro::adicionaQuantia(d, QLatin1String(nomesDetalhe[k]), QRectF(colunas[k], 0.3, larguraValor, 4), p, campos[k]);

    Banda &rt = gt.rodape;
    rt.altura = 5;
    RelatorioQuadro::adicionaRotulo(rt, QStringLiteral("ppLabel17"), QRectF(22, 0.5, 76, 4), QStringLiteral("TOTAL"), true);
    const char *const nomesTipo[3] = {"ppTipoEmpenhado", "ppTipoLiquidado", "ppTipoPago"};
    // The group passed last sets the scope of the sum: gt here for one resource, gq in the block
    // footer for all resources of the block.
    for (int k = 0; k < 3; ++k)
        RelatorioQuadro::adicionaSoma(rt, QLatin1String(nomesTipo[k]), QRectF(colunas[k], 0.5, larguraValor, 4), p, campos[k], &gt);

    Banda &rq = gq.rodape;
    rq.altura = 7;
    RelatorioQuadro::adicionaRotulo(rq, QStringLiteral("ppLabel26"), QRectF(0, 1, 98, 4), QString(), true).aoObterTexto =
        [quadro](QString &s) { s = ModeloQuadro2D::totalBloco(quadro()); };
    const char *const nomesBloco[3] = {"ppBlocoEmpenhado", "ppBlocoLiquidado", "ppBlocoPago"};
    for (int k = 0; k < 3; ++k)
        RelatorioQuadro::adicionaSoma(rq, QLatin1String(nomesBloco[k]), QRectF(colunas[k], 1, larguraValor, 4), p, campos[k], &gq);
    return r;
}

void TFRMQUADRO2_D::exporta(ExportacaoPlanilha &exportacao) { m_modelo.exporta(exportacao, m_trimestre); }

// Qt deletes the window along with its parent; with a null parent the caller has to delete it.
QDialog *criaTFRMQUADRO2_D(QWidget *parent) { return new TFRMQUADRO2_D(parent); }
