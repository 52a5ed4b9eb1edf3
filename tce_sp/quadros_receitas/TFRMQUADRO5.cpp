/*
 * Calculates the bank accounts and their two balances, and lays them out as a report with a title,
 * a cut-off date and totals for each TIPO. calcula stores the year and the quarter that
 * criaRelatorio needs for the date line, so it has to run first. The rows reach the report through
 * the pipeline while it prints, and the export is passed on to the model.
 */
#include "tce_sp/quadros_receitas/TFRMQUADRO5.h"

#include "framework/connection/BaseDados.h"
#include "framework/connection/Funcoes.h"

namespace {

JanelaQuadro::Definicao definicaoDaJanela()
{
    JanelaQuadro::Definicao d;
    d.caption = QStringLiteral("QUADRO 05");
    d.titulo = QStringLiteral("Relação de Contas Bancárias");
    d.topicoAjuda = QStringLiteral("::/OBRELO_SP_QUADRO_5.htm");
    d.quadro = QuadroTCESP::Q05;
    d.arquivoXml = QStringLiteral("QUADRO5.XML");
    d.indiceXml = QStringLiteral("TIPO;CONTA");
    return d;
}

// The two amount columns are 42 wide and run from 110 to 152 and from 155 to 197, so the last one
// ends at this width. Headings, amounts and totals repeat these positions and have to be moved
// together.
const double largura = 197;

} // namespace

TFRMQUADRO5::TFRMQUADRO5(QWidget *parent) : JanelaQuadro(definicaoDaJanela(), parent), m_modelo(Q) {}

void TFRMQUADRO5::calcula()
{
    m_trimestre = trimestre();
    // Read once and kept, so that the date line of the report uses the same year as the
    // calculation.
    m_ano = ExercicioCadcli(dm->Conexao);
    m_modelo.calcula(dm->Conexao, m_ano, m_trimestre, porLinha());
}

std::unique_ptr<Relatorio> TFRMQUADRO5::criaRelatorio()
{
    auto r = std::make_unique<Relatorio>(QStringLiteral("Relatorio"));
    RelatorioQuadro::configura(*r, false);
    Pipeline *p = &ppQ();
    r->pipeline = p;
    r->cabecalho.altura = RelatorioQuadro::adicionaCabecalho(r->cabecalho, entidade(), QStringLiteral("QUADRO 05"),
                                                             QStringLiteral("DEMONSTRATIVO DAS CONTAS VINCULADAS AO ENSINO"), largura)
                          + 1;

    // A new group starts when TIPO changes, so the rows of one TIPO must come together, or its
    // heading and totals would be split.
    Grupo &g = r->adicionaGrupo(QStringLiteral("TIPO"), {QStringLiteral("TIPO")});
    Banda &cg = g.cabecalho;
    cg.altura = 20;
    // Local copies for the lambda below: it captures the values, not the window, so this report
    // keeps its dates even if calcula runs again.
    const int ano = m_ano, q = m_trimestre;
    auto &titulo = RelatorioQuadro::adicionaRotulo(cg, QStringLiteral("ppTitulo"), QRectF(0, 1, largura, 4.5), QString(), true,
                                                   Alinhamento::Centro);
    titulo.aoObterTexto = [p](QString &t) {
        const int tipo = static_cast<int>(p->valor(QStringLiteral("TIPO")).toDouble());
        // Cleared first, so a TIPO that is not in grupos() prints an empty title instead of
        // leftover text.
        t.clear();
        // The qualified name is needed here: plain Grupo is the report's group type used above.
        for (const ModeloQuadro5::Grupo &gr : ModeloQuadro5::grupos())
            if (gr.tipo == tipo)
                t = gr.titulo;
    };
    auto &linhaData = RelatorioQuadro::adicionaRotulo(cg, QStringLiteral("ppData"), QRectF(largura - 60, 6, 60, 4), QString(), true,
                                                 Alinhamento::Direita);
    // The date depends on the TIPO of the current row, so it is asked for at print time and not
    // fixed when the report is built.
    linhaData.aoObterTexto = [p, ano, q](QString &t) {
        t = ModeloQuadro5::linhaData(static_cast<int>(p->valor(QStringLiteral("TIPO")).toDouble()), ano, q);
    };
    RelatorioQuadro::adicionaRotulo(cg, QStringLiteral("ppLabel5"), QRectF(0, 11, 40, 4), QStringLiteral("NÚMERO DA C/C"), true);
    RelatorioQuadro::adicionaRotulo(cg, QStringLiteral("ppLabel6"), QRectF(42, 11, 60, 4), QStringLiteral("INSTITUIÇÃO BANCÁRIA"), true);
    RelatorioQuadro::adicionaRotulo(cg, QStringLiteral("ppLabel7"), QRectF(110, 11, 42, 4), QStringLiteral("SALDO BANCÁRIO"), true,
                                    Alinhamento::Direita);
    // The amount headings take two lines, at 11 and 15, one label for each; the second ends at 19,
    // inside the band's height of 20.
    RelatorioQuadro::adicionaRotulo(cg, QStringLiteral("ppLabel8"), QRectF(110, 15, 42, 4), QStringLiteral("CONCILIADO"), true,
                                    Alinhamento::Direita);
    RelatorioQuadro::adicionaRotulo(cg, QStringLiteral("ppLabel9"), QRectF(155, 11, 42, 4), QStringLiteral("SALDO BOLETIM"), true,
                                    Alinhamento::Direita);
    RelatorioQuadro::adicionaRotulo(cg, QStringLiteral("ppLabel10"), QRectF(155, 15, 42, 4), QStringLiteral("DE CAIXA"), true,
                                    Alinhamento::Direita);

    Banda &d = r->detalhe;
    d.altura = 4.5;
    d.adiciona<TextoBD>(QStringLiteral("CONTA"), QRectF(0, 0.3, 40, 4), p, QStringLiteral("CONTA"));
    d.adiciona<TextoBD>(QStringLiteral("RECUR"), QRectF(42, 0.3, 60, 4), p, QStringLiteral("RECUR"));
    RelatorioQuadro::adicionaQuantia(d, QStringLiteral("SALDO"), QRectF(110, 0.3, 42, 4), p, QStringLiteral("SALDO"));
    RelatorioQuadro::adicionaQuantia(d, QStringLiteral("CAIXA"), QRectF(155, 0.3, 42, 4), p, QStringLiteral("CAIXA"));

    Banda &rg = g.rodape;
    rg.altura = 7;
    RelatorioQuadro::adicionaRotulo(rg, QStringLiteral("ppLabel11"), QRectF(0, 1, 100, 4), QStringLiteral("TOTAL DO SALDO DISPONÍVEL"),
                                    true);
    // Given the group, these sums cover one TIPO; the sums of the summary band are given none and
    // run over the whole table.
    RelatorioQuadro::adicionaSoma(rg, QStringLiteral("ppSomaSaldo"), QRectF(110, 1, 42, 4), p, QStringLiteral("SALDO"), &g);
    RelatorioQuadro::adicionaSoma(rg, QStringLiteral("ppSomaCaixa"), QRectF(155, 1, 42, 4), p, QStringLiteral("CAIXA"), &g);

    Banda &s = r->sumario;
    s.altura = 7;
    RelatorioQuadro::adicionaRotulo(s, QStringLiteral("ppLabel12"), QRectF(0, 1, 105, 4),
                                    QStringLiteral("TOTAL DAS DESPESAS COM RECURSO DO FUNDEB"), true);
    RelatorioQuadro::adicionaSoma(s, QStringLiteral("ppTotalSaldo"), QRectF(110, 1, 42, 4), p, QStringLiteral("SALDO"));
    RelatorioQuadro::adicionaSoma(s, QStringLiteral("ppTotalCaixa"), QRectF(155, 1, 42, 4), p, QStringLiteral("CAIXA"));
    return r;
}

void TFRMQUADRO5::exporta(ExportacaoPlanilha &exportacao) { m_modelo.exporta(exportacao); }

// With a parent, Qt deletes the window along with it; with a null parent the caller has to delete
// it.
QDialog *criaTFRMQUADRO5(QWidget *parent) { return new TFRMQUADRO5(parent); }
