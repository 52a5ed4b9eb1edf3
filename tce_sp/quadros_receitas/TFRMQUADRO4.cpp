/*
 * Calculates the balances of the accounts for a quarter, lays them out as a report by block and
 * leaves the export to the model. calcula has to run before criaRelatorio: it stores the quarter
 * that the report's heading prints, and until then m_trimestre is 0. The report holds no rows of
 * its own; its fields and callbacks read them through the pipeline while it prints.
 */
#include "tce_sp/quadros_receitas/TFRMQUADRO4.h"

#include "framework/connection/BaseDados.h"
#include "framework/connection/Funcoes.h"
#include "statements/pattern/LayoutEducacao.h"
#include "tce_sp/quadros_receitas/EsperaQuadro.h"

namespace {

JanelaQuadro::Definicao definicaoDaJanela()
{
    JanelaQuadro::Definicao d;
    d.caption = QStringLiteral("QUADRO 04");
    d.titulo = QStringLiteral("Saldos Financeiros das Contas");
    d.topicoAjuda = QStringLiteral("::/OBRELO_SP_QUADRO_4.htm");
    d.quadro = QuadroTCESP::Q04;
    d.arquivoXml = QStringLiteral("QUADRO4.XML");
    d.indiceXml = QStringLiteral("QUADRO;LINHA");
    d.maximoProgresso = 0;
    // the financial income lines select the yields by the codes of the
    // older chart and of the chart of 2018
    d.planoReceitas = RegrasEducacao::PlanoReceitas::De2018;
    d.faltaPlano = QStringLiteral("os rendimentos de aplicação financeira");
    return d;
}

// The right-hand parts are placed to end at this width: the quarter label starts at 197 - 40 =
// 157, and the export mark runs from 192 to 197.
const double largura = 197;

} // namespace

// The base class is built before m_modelo, so what it sets up is ready when the model's
// constructor runs.
TFRMQUADRO4::TFRMQUADRO4(QWidget *parent) : JanelaQuadro(definicaoDaJanela(), parent), m_modelo(Q) {}

void TFRMQUADRO4::calcula()
{
    // Kept in a member so that the report names the quarter that was calculated.
    m_trimestre = trimestre();
    m_modelo.calcula(dm->Conexao, ExercicioCadcli(dm->Conexao), m_trimestre, porLinha(), &EsperaQuadro::avanca);
    EsperaQuadro::escondeProgresso();
}

std::unique_ptr<Relatorio> TFRMQUADRO4::criaRelatorio()
{
    auto r = std::make_unique<Relatorio>(QStringLiteral("Relatorio"));
    RelatorioQuadro::configura(*r, false);
    // The report and its callbacks keep this pointer, so the object behind ppQ() must outlive the
    // report.
    Pipeline *p = &ppQ();
    r->pipeline = p;
    Banda &cab = r->cabecalho;
    cab.altura = RelatorioQuadro::adicionaCabecalho(cab, entidade(), QStringLiteral("QUADRO 04"),
                                                    QStringLiteral("DEMONSTRATIVO DE SALDOS DAS CONTAS VINCULADAS À EDUCAÇÃO"), largura)
                 + 6;
    RelatorioQuadro::adicionaRotulo(cab, QStringLiteral("ppLabel1"), QRectF(largura - 40, 21, 40, 4.5),
                                    QString::number(m_trimestre) + QStringLiteral("º TRIMESTRE"), true, Alinhamento::Direita);
    // The notice starts at the height reached so far and the band then grows by the value
    // returned, so this has to follow the first setting of the height.
    cab.altura += LayoutEducacao::adicionaAvisoPlano(cab, avisoPlano(), 0, cab.altura, largura);

    Grupo &g = r->adicionaGrupo(QStringLiteral("QUADRO"), {QStringLiteral("QUADRO")});
    Banda &cg = g.cabecalho;
    cg.altura = 7;
    auto &titulo = RelatorioQuadro::adicionaRotulo(cg, QStringLiteral("ppLabel3"), QRectF(0, 1.5, 140, 4.5), QString(), true);
    // The title is worked out at print time from the current row's QUADRO. The lambda copies the
    // pointer p, because the locals of this function are gone by then.
    titulo.aoObterTexto = [p](QString &t) { t = ModeloQuadro4::tituloBloco(static_cast<int>(p->valor(QStringLiteral("QUADRO")).toDouble())); };
    RelatorioQuadro::adicionaRotulo(cg, QStringLiteral("ppLabel2"), QRectF(150, 1.5, 40, 4.5), QStringLiteral("ACUMULADO R$"), true,
                                    Alinhamento::Direita);

    Banda &d = r->detalhe;
    d.altura = 4.5;
    quebraECresce(d.adiciona<TextoBD>(QStringLiteral("DESCRICAO"), QRectF(0, 0.3, 140, 4), p, QStringLiteral("DESCRICAO")));
    auto &valor = RelatorioQuadro::adicionaQuantia(d, QStringLiteral("VALOR"), QRectF(150, 0.3, 40, 4), p, QStringLiteral("VALOR"));
    // The second section, for negative amounts, has no minus sign, so -1234.5 prints like 1234.5.
    valor.formato = QStringLiteral("#,0.00;#,0.00");
    auto &marca = RelatorioQuadro::adicionaRotulo(d, QStringLiteral("ppLabel4"), QRectF(192, 0.3, 5, 4), QString());
    marca.aoObterTexto = [p](QString &t) {
        // The model decides by line number which lines are exported, so no second list of them is
        // kept here.
        t = ModeloQuadro4::exportada(static_cast<int>(p->valor(QStringLiteral("LINHA")).toDouble())) ? QStringLiteral("*") : QString();
    };

    Banda &rg = g.rodape;
    rg.altura = 7;
    RelatorioQuadro::adicionaRotulo(rg, QStringLiteral("ppLabel5"), QRectF(0, 1, 140, 4), QStringLiteral("SALDO FINANCEIRO APURADO"), true);
    RelatorioQuadro::adicionaSoma(rg, QStringLiteral("ppSaldoApurado"), QRectF(150, 1, 40, 4), p, QStringLiteral("VALOR"), &g);

    Banda &s = r->sumario;
    s.altura = 7;
    RelatorioQuadro::adicionaRotulo(s, QStringLiteral("ppLabel6"), QRectF(0, 2, 4, 4), QStringLiteral("*"), true);
    RelatorioQuadro::adicionaRotulo(s, QStringLiteral("ppLabel7"), QRectF(5, 2, 100, 4),
                                    QStringLiteral("Valores que serão exportados para a planilha"));
    return r;
}

void TFRMQUADRO4::exporta(ExportacaoPlanilha &exportacao) { m_modelo.exporta(exportacao); }

QDialog *criaTFRMQUADRO4(QWidget *parent) { return new TFRMQUADRO4(parent); }
