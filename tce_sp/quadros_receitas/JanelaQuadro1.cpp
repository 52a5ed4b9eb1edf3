/*
 * Drives both revenue tables, 01-A and 01-B, from one window class whose variant selects the texts
 * and the table. calcula has m_modelo work out the lines, and criaRelatorio lays them out in three
 * nested groups with an annual, a quarterly and an accumulated column. The quarter stored by
 * calcula also labels the report, so a report belongs to the last run. The export is left to the
 * same model object.
 */
#include "tce_sp/quadros_receitas/JanelaQuadro1.h"

#include "framework/connection/BaseDados.h"
#include "framework/connection/Funcoes.h"
#include "statements/pattern/LayoutEducacao.h"

namespace {

using Variante = ModeloQuadro1::Variante;

// The flag a settles each text that differs between the variants as well as the table; the
// remaining settings are common to both.
JanelaQuadro::Definicao definicaoDaJanela(Variante v)
{
    JanelaQuadro::Definicao d;
    const bool a = v == Variante::Q01A;
    d.caption = a ? QStringLiteral("QUADRO 01 - A") : QStringLiteral("QUADRO 01 - B");
    d.titulo = a ? QStringLiteral("Receitas MDE e FUNDEB") : QStringLiteral("Recursos Adicionais");
    d.topicoAjuda = a ? QStringLiteral("::/OBRELO_SP_QUADRO_1.htm") : QStringLiteral("::/OBRELO_SP_QUADRO_1_A.htm");
    d.quadro = a ? QuadroTCESP::Q01A : QuadroTCESP::Q01B;
    d.desabilitaBotoes = false;
    d.fechaLinhasSempre = true;
    d.mensagemSimples = true;
    // masks of the older chart and of the chart of 2018
    d.planoReceitas = RegrasEducacao::PlanoReceitas::De2018;
    d.faltaPlano = a ? QStringLiteral("as receitas do exercício") : QStringLiteral("os recursos adicionais");
    return d;
}

// Printable width of A4 portrait and the amount columns.
const double largura = 197;
// Left edges of the columns. Each is 31 wide, so the first ends at 131, two short of the next at
// 133, and the last ends at 166 + 31 = 197, exactly the printable width.
const double colunas[3] = {100, 133, 166};
const double larguraValor = 31;
// Matched to colunas, and to the name arrays used below, by index: a change of order here has to
// be made in all of them.
const char *const campos[3] = {"ORCADA", "VALORTRIMESTRE", "ACUMULADO"};

// The three sums of a group's footer on a shaded shape.
void somas(Banda &b, Pipeline *p, Grupo &g, const QString &prefixo, const QString &rotulo, const QColor &cor)
{
    // The prefix keeps the element names of the two footers apart, such as SubOrcada and
    // TotalOrcada.
    b.altura = 5;
    auto &forma = b.adiciona<Forma>(prefixo + QStringLiteral("Forma"), QRectF(0, 0, largura, 4.5), cor);
    forma.semBorda = true;
    // The label and the sums lie within the shape's rectangle, hence podeSobrepor on each of them.
    RelatorioQuadro::adicionaRotulo(b, prefixo + QStringLiteral("Rotulo"), QRectF(2, 0.3, 60, 4), rotulo, true)
        .podeSobrepor = true;
    const char *const nomes[3] = {"Orcada", "Trimestre", "Acumulado"};
    for (int k = 0; k < 3; ++k)
        RelatorioQuadro::adicionaSoma(b, prefixo + QLatin1String(nomes[k]), QRectF(colunas[k], 0.3, larguraValor, 4), p,
                                      QLatin1String(campos[k]), &g)
            .podeSobrepor = true;
}

} // namespace

// The base class is built before m_modelo, so Q already exists when the model receives it.
JanelaQuadro1::JanelaQuadro1(Variante variante, QWidget *parent)
    : JanelaQuadro(definicaoDaJanela(variante), parent), m_modelo(variante, Q)
{
}

// The report heading writes the number as "QUADRO 01-A", without the spaces used in the window
// caption.
QString JanelaQuadro1::rotulo(Variante v)
{
    return v == Variante::Q01A ? QStringLiteral("QUADRO 01-A") : QStringLiteral("QUADRO 01-B");
}

QString JanelaQuadro1::titulo(Variante v)
{
    return v == Variante::Q01A ? QStringLiteral("DEMONSTRATIVO DAS RECEITAS DO MDE") : QStringLiteral("RECURSOS ADICIONAIS");
}

void JanelaQuadro1::calcula()
{
    // Stored so that the report's column heading and footer show the quarter that was calculated,
    // even if the box is changed before printing.
    m_trimestre = trimestre();
    FbConnection &c = dm->Conexao;
    m_modelo.calcula(c, ExercicioCadcli(c), m_trimestre, LayoutApos2018(c), porLinha());
}

std::unique_ptr<Relatorio> JanelaQuadro1::criaRelatorio()
{
    auto r = std::make_unique<Relatorio>(QStringLiteral("ppReport1"));
    RelatorioQuadro::configura(*r, false);
    Pipeline *p = &ppQ();
    r->pipeline = p;
    const double h =
        RelatorioQuadro::adicionaCabecalho(r->cabecalho, entidade(), rotulo(m_modelo.variante()), titulo(m_modelo.variante()), largura);
    // The plan notice starts at h, right below the heading, and its returned height is added, so
    // the band grows with the notice; the final 1 is spacing.
    r->cabecalho.altura = h + LayoutEducacao::adicionaAvisoPlano(r->cabecalho, avisoPlano(), 0, h, largura) + 1;

    // Added from the outer level to the inner one. The references are still used after later
    // groups are added, so adicionaGrupo must not move the groups it has already created.
    Grupo &grupo = r->adicionaGrupo(QStringLiteral("GRUPO"), {QStringLiteral("GRUPO")});
    Grupo &sub = r->adicionaGrupo(QStringLiteral("SUBGRUPO"), {QStringLiteral("SUBGRUPO")});
    Grupo &sub2 = r->adicionaGrupo(QStringLiteral("SUBGRUPO2"), {QStringLiteral("SUBGRUPO2")});

    Banda &cg = grupo.cabecalho;
    cg.altura = 16;
    cg.adiciona<Linha>(QStringLiteral("ppLine1"), QRectF(0, 0.5, largura, 0.3));
    auto &tg = cg.adiciona<TextoBD>(QStringLiteral("ppDBTextGRUPO"), QRectF(0, 2, 98, 4.5), p, QStringLiteral("GRUPO"));
    tg.fonte.negrito = true;
    // For quarter 2 the middle column reads "2º TRIMESTRE" above "ARRECADADA".
    const QString q = QString::number(m_trimestre);
    const QString cima[3] = {QStringLiteral("ORÇADA ANUAL"), q + QStringLiteral("º TRIMESTRE"), QStringLiteral("ARRECADADA")};
    const QString baixo[3] = {QString(), QStringLiteral("ARRECADADA"), QStringLiteral("ACUMULADA")};
    const char *const nomesCima[3] = {"ppLabel42", "ppLabel44", "ppLabel46"};
    const char *const nomesBaixo[3] = {"ppLabel43", "ppLabel45", "ppLabel47"};
    for (int k = 0; k < 3; ++k) {
        RelatorioQuadro::adicionaRotulo(cg, QLatin1String(nomesCima[k]), QRectF(colunas[k], 2, larguraValor, 4), cima[k], true,
                                        Alinhamento::Direita);
        // The annual budget column has a one-line heading, so its second label is not created.
        if (!baixo[k].isEmpty())
            RelatorioQuadro::adicionaRotulo(cg, QLatin1String(nomesBaixo[k]), QRectF(colunas[k], 6.5, larguraValor, 4), baixo[k],
                                            true, Alinhamento::Direita);
    }
    cg.adiciona<Linha>(QStringLiteral("ppLine2"), QRectF(0, 11.5, largura, 0.3));

    Banda &cs = sub.cabecalho;
    cs.altura = 5;
    auto &ts = cs.adiciona<TextoBD>(QStringLiteral("ppDBTextSUBGRUPO"), QRectF(0, 0.5, 120, 4.5), p, QStringLiteral("SUBGRUPO"));
    ts.fonte.negrito = true;
    ts.fonte.sublinhado = true;

    // the second subgroup's bands show only when it has a title
    sub2.cabecalho.altura = 5;
    sub2.cabecalho.adiciona<TextoBD>(QStringLiteral("ppDBTextSUBGRUPO2"), QRectF(4, 0.5, 120, 4.5), p, QStringLiteral("SUBGRUPO2"));
    // Runs at print time, after this method has returned: p is captured by value and the pipeline
    // must live as long as the report. A title made of blanks counts as none.
    const auto comTitulo = [p](Banda &b) { b.visivel = !p->valor(QStringLiteral("SUBGRUPO2")).toString().trimmed().isEmpty(); };
    sub2.cabecalho.antesImprimir = comTitulo;
    sub2.rodape.altura = 2;
    sub2.rodape.antesImprimir = comTitulo;

    Banda &d = r->detalhe;
    d.altura = 4.5;
    // A long name wraps and makes the line taller instead of running into the amounts; its width
    // of 99 stops just before the first column at 100.
    quebraECresce(d.adiciona<TextoBD>(QStringLiteral("NOME"), QRectF(0, 0.3, 99, 4), p, QStringLiteral("NOME")));
    for (int k = 0; k < 3; ++k)
        RelatorioQuadro::adicionaQuantia(d, QLatin1String(campos[k]), QRectF(colunas[k], 0.3, larguraValor, 4), p,
                                         QLatin1String(campos[k]));

    // Each footer sums over the group passed to it: the subtotal covers one SUBGRUPO, the total a
    // whole GRUPO.
    somas(sub.rodape, p, sub, QStringLiteral("Sub"), QStringLiteral("SubTotal"), QColor(0xE0, 0xE0, 0xE0));
    somas(grupo.rodape, p, grupo, QStringLiteral("Total"), QStringLiteral("TOTAL"), QColor(0xC0, 0xC0, 0xC0));

    r->rodape.altura = 2;
    r->rodape.adiciona<Linha>(QStringLiteral("ppLine3"), QRectF(0, 0.5, largura, 0.3));
    r->sumario.altura = 32;
    RelatorioQuadro::adicionaRodapeEntidade(r->sumario, 3, largura);
    // Without the data module the footer is still laid out, only not filled in from the client
    // record.
    if (dm)
        RelatorioQuadro::preencheRodapeEntidade(*r, dm->cdsCliente, m_trimestre);
    return r;
}

void JanelaQuadro1::exporta(ExportacaoPlanilha &exportacao) { m_modelo.exporta(exportacao); }

// With a parent, Qt deletes the window together with it; with a null parent the caller has to.
QDialog *criaTFRMQUADRO1(QWidget *parent) { return new JanelaQuadro1(ModeloQuadro1::Variante::Q01A, parent); }

QDialog *criaTFRMQUADRO1_B(QWidget *parent) { return new JanelaQuadro1(ModeloQuadro1::Variante::Q01B, parent); }
