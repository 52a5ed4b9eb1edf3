/*
 * Keeps receipts and payments in two in-memory tables of five text levels and two amounts, and
 * lays them out as two sub-reports side by side in a single detail band. abreTabelas has to run
 * before incluiItem, which relies on the field order set there, and the report reads the tables
 * through pipelines, so they must stay open while it prints. A blank level is stored as "_", the
 * mark that the print hooks of the deeper levels look for. Report and pipelines belong to the
 * object and are replaced together.
 */
#include "courts/tcepi/TdmAnexoPI.h"

#include "courts/tcepi/RelatorioPI.h"
#include "framework/connection/BaseDados.h"
#include "framework/reports/ConvencoesRelatorio.h"
#include "statements/pattern/LayoutEducacao.h"

using namespace RelatorioPI;

namespace {

// The index is the nesting depth: it picks the column, the indent in the report and the width,
// where 0 takes m_larguraGrupo and the others m_larguraSub.
const char *const niveis[] = {"GRUPO", "SUB1", "SUB2", "SUB3", "SUB4"};
// Two sides of 100 with a gap of 3 make 203, the width of the title and of the rules.
const double larguraLado = 100, xDireita = 103;

} // namespace

TdmAnexoPI::TdmAnexoPI(bool duasColunas, int larguraGrupo, int larguraSub)
    : m_duasColunas(duasColunas), m_larguraGrupo(larguraGrupo), m_larguraSub(larguraSub)
{
}

TdmAnexoPI::~TdmAnexoPI() = default;

void TdmAnexoPI::abreTabelas()
{
    for (ClientDataSet *t : {&qrRec, &qrDes}) {
        // Closing and clearing the fields first lets a second run rebuild the same seven columns
        // instead of adding them again.
        t->close();
        t->clearFields();
        for (int i = 0; i < 5; ++i)
            t->addField(QLatin1String(niveis[i]), FieldType::String, i == 0 ? m_larguraGrupo : m_larguraSub);
        t->addField(QStringLiteral("NOMES"), FieldType::Currency);
        t->addField(QStringLiteral("ATEMES"), FieldType::Currency);
        t->createDataSet();
    }
}

void TdmAnexoPI::incluiItem(ClientDataSet &tabela, const QString &grupo, const QString &sub1, const QString &sub2,
                            const QString &sub3, const QString &sub4, const Currency &noMes, const Currency &ateMes)
{
    const QString textos[] = {grupo, sub1, sub2, sub3, sub4};
    std::vector<DbValue> linha;
    for (int i = 0; i < 5; ++i) {
        const QString t = textos[i].isEmpty() ? QStringLiteral("_") : textos[i];
        // Cut to the size declared in abreTabelas: with a width of 60, a text of 75 characters
        // keeps its first 60. The values go in field order, the five levels and then NOMES and
        // ATEMES.
        linha.emplace_back(t.left(i == 0 ? m_larguraGrupo : m_larguraSub));
    }
    linha.emplace_back(noMes.toDecimal());
    linha.emplace_back(ateMes.toDecimal());
    tabela.appendRecord(linha);
}

Currency TdmAnexoPI::total(ClientDataSet &tabela, const QString &campo)
{
    Currency s;
    // Moves the table's cursor and leaves it on the first record; an empty table gives the
    // starting value of s.
    for (tabela.first(); !tabela.eof(); tabela.next())
        s += Currency::fromDecimal(tabela.value(campo).toDecimal());
    tabela.first();
    return s;
}

// The returned reference lasts until the next call, which replaces the report. The amounts are
// read from the tables when the report prints, not here.
Relatorio &TdmAnexoPI::montaRelatorio(const Textos &t, bool receitaAgrupada, const QString &linhaData)
{
    m_pipelines.clear();
    m_relatorio = std::make_unique<Relatorio>(QStringLiteral("Relatorio"));
    Relatorio &r = *m_relatorio;
    configuraPreview(r, Relatorio::Papel::Carta, false);
    r.duasPassagens = true;
    r.nomeExibido = t.titulo;

    // the amount columns of a side: x inside the side, width
    const double largura = 21;
    // Each amount column is 21 wide, so the last one ends at 79 + 21 = 100, the edge of its side;
    // the single-column layout keeps just that one.
    const std::vector<double> xs = m_duasColunas ? std::vector<double>{57, 79} : std::vector<double>{79};
    const QStringList campos = m_duasColunas ? QStringList{QStringLiteral("NOMES"), QStringLiteral("ATEMES")}
                                             : QStringList{QStringLiteral("ATEMES")};

    Banda &c = r.cabecalho;
    adicionaEntidade(c);
    for (const auto &k : c.componentes)
        if (k->nome() == QStringLiteral("ppDBText4"))
            k->visivel = false; // the exercise prints after its label
    rotulo(c, QStringLiteral("ppLabelExercicio"), QRectF(120, 15, 50, 4), QStringLiteral("Obrelo Exercício:"), false, Alinhamento::Direita);
    campo(c, QStringLiteral("ppDBMEXER"), QRectF(171, 15, 32, 4), &ppCliente(), QStringLiteral("MEXER"));
    double y = 20;
    rotulo(c, QStringLiteral("TITULO"), QRectF(0, y, 203, 5), t.titulo, true, Alinhamento::Centro).fonte.tamanho = 9;
    y += 5.5;
    rotulo(c, QStringLiteral("tit"), QRectF(0, y, 150, 4), t.periodo, true);
    rotulo(c, QStringLiteral("ppLabelAnexo"), QRectF(153, y, 50, 4), t.anexo, true, Alinhamento::Direita);
    y += 5;
    // The notice returns the height it took, which pushes the heads and the rule below it down.
    y += LayoutEducacao::adicionaAvisoPlano(c, t.aviso, 0, y, 203, {}, 7);
    rotulo(c, QStringLiteral("ppLabelReceita"), QRectF(0, y, larguraLado, 4), t.cabecalhoReceita, true, Alinhamento::Centro);
    rotulo(c, QStringLiteral("ppLabelDespesa"), QRectF(xDireita, y, larguraLado, 4), t.cabecalhoDespesa, true, Alinhamento::Centro);
    rotulo(c, QStringLiteral("ppLabelBarra"), QRectF(100.5, y, 2, 4), QStringLiteral("|"), true, Alinhamento::Centro);
    y += 4.5;
    for (int lado = 0; lado < 2; ++lado) {
        const double x0 = lado ? xDireita : 0;
        const QString s = lado ? QStringLiteral("Despesa") : QStringLiteral("Receita");
        rotulo(c, QStringLiteral("ppLabelItem") + s, QRectF(x0, y, 50, 4), t.colunas.value(0), true);
        // Head 0 names the item and the amounts start at 1; value() gives an empty text when the
        // caller passes fewer heads.
        for (std::size_t i = 0; i < xs.size(); ++i)
            rotulo(c, QStringLiteral("ppLabelColuna%1").arg(i + 1) + s, QRectF(x0 + xs[i], y, largura, 4),
                   t.colunas.value(int(i) + 1), true, Alinhamento::Direita);
    }
    c.adiciona<Linha>(QStringLiteral("ppLineCabecalho"), QRectF(0, y + 4.5, 203, 0.5));
    c.altura = y + 5;

    // One side: nested groups on the levels, each header its text and
    // sums; the levels of "niveisVisiveis" and the detail hide on "_".
    auto lado = [&](const QString &nome, ClientDataSet &tabela, int gruposLado) {
        auto pp = std::make_unique<PipelineDataSet>(tabela);
        Pipeline *p = pp.get();
        // The list takes ownership while the bands keep the raw pointer p, which stays valid when
        // the vector grows.
        m_pipelines.push_back(std::move(pp));
        auto sub = std::make_unique<Relatorio>(nome);
        sub->pipeline = p;
        auto textoNivel = [&](Banda &b, int nivel, const QString &n, bool negrito) {
            // Indent and width change together so that the text always ends at 56, just before the
            // first amount column: level 3 starts at 6 and is 50 wide.
            auto &tx = campo(b, n, QRectF(nivel * 2, 0, 56 - nivel * 2, 3.5), p, QLatin1String(niveis[nivel]), negrito);
            tx.fonte.tamanho = 7;
        };
        // With a group the amounts are sums over that group; with a null group they are the fields
        // of the current line.
        auto valores = [&](Banda &b, const QString &n, Grupo *g) {
            for (std::size_t i = 0; i < xs.size(); ++i) {
                Componente *comp;
                if (g) {
                    auto &k = b.adiciona<CalculoBD>(n + campos[int(i)], QRectF(xs[i], 0, largura, 3.5), p, campos[int(i)]);
                    k.escopo = CalculoBD::Escopo::Grupo;
                    k.grupo = g;
                    k.formato = moeda;
                    k.alinhamento = Alinhamento::Direita;
                    comp = &k;
                } else {
                    auto &tx = campo(b, n + campos[int(i)], QRectF(xs[i], 0, largura, 3.5), p, campos[int(i)]);
                    tx.formato = moeda;
                    tx.alinhamento = Alinhamento::Direita;
                    comp = &tx;
                }
                comp->fonte.tamanho = 7;
            }
        };
        const QString prefixo = QStringLiteral("pp") + nome;
        for (int nivel = 0; nivel < gruposLado; ++nivel) {
            const QString campoNivel = QLatin1String(niveis[nivel]);
            Grupo &g = sub->adicionaGrupo(nome + campoNivel, {campoNivel});
            g.manterJunto = true;
            g.cabecalho.altura = 3.5;
            const QString n = nivel == 0 ? QStringLiteral("Grupo") : QStringLiteral("Sub%1").arg(nivel);
            textoNivel(g.cabecalho, nivel, prefixo + campoNivel, nivel == 0);
            valores(g.cabecalho, prefixo + n, &g);
            // Levels 0 and 1 print even when blank; from level 2 on, a header without text is
            // hidden.
            if (nivel >= 2)
                g.cabecalho.antesImprimir = imprimeSePreenchido(p, campoNivel);
        }
        Banda &d = sub->detalhe;
        d.altura = 3.5;
        // The detail shows the level just below the innermost group: SUB4 under four groups, SUB1
        // under one.
        textoNivel(d, gruposLado, prefixo + QLatin1String(niveis[gruposLado]), false);
        valores(d, prefixo, nullptr);
        if (gruposLado >= 2)
            d.antesImprimir = imprimeSePreenchido(p, QLatin1String(niveis[gruposLado]));
        return sub;
    };
    Banda &det = r.detalhe;
    det.altura = 6;
    det.adiciona<SubRelatorio>(QStringLiteral("srReceita"), QRectF(0, 0, larguraLado, 5), lado(QStringLiteral("Rec"), qrRec, receitaAgrupada ? 4 : 1));
    det.adiciona<SubRelatorio>(QStringLiteral("srDespesa"), QRectF(xDireita, 0, larguraLado, 5), lado(QStringLiteral("Des"), qrDes, 4));

    Banda &s = r.sumario;
    s.altura = 70;
    s.adiciona<Linha>(QStringLiteral("ppLineTotal"), QRectF(0, 0.5, 203, 0.5));
    adicionaRodape(r, s, QStringLiteral("nomedata"), 16, QString());
    // The footer is created with an empty date text, so the label is looked up by name and filled
    // here.
    if (auto *data = r.comp<Rotulo>(QStringLiteral("nomedata")))
        data->texto = linhaData;
    return r;
}
