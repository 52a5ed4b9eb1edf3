/*
 * Prints the summary of values applied in education for a period: revenue, the value to be
 * applied, expenses and the percentage reached. gera opens the revenue and expense datasets,
 * calcula derives the totals from them, and montaRelatorio builds the report around both before it
 * is printed. That order matters, because the boxed totals, percentages and charts take finished
 * numbers from m_valores while the other amounts are summed from the datasets during printing. The
 * de2019 flag chooses which account masks go into the queries. The expense summary and the expense
 * listing are sub-reports in the footer of the outermost revenue group.
 */
#include "courts/tceam_summary/TdmEducacaoAM.h"

#include "framework/connection/BaseDados.h"
#include "framework/reports/ConvencoesRelatorio.h"
#include "framework/reports/GraficoBarras.h"
#include "statements/pattern/LayoutEducacao.h"
#include "statements/pattern/RegrasEducacao.h"

#include <cmath>
#include <functional>
#include <tuple>

namespace {

const QString moeda = QStringLiteral("#,0.00;-#,0.00");

// The masks of one era on the revenue allocations (RD) and the expense
// allocations (DD).
struct Mascaras
{
    QString receita, complemento, deducao, despesa;
};

// The fragments go into the SQL as they are, so a query using them must name its tables RD and DD.
// Lists joined by OR carry their own brackets, because a query may put the mask straight after an
// AND. Within an era the three revenue masks do not overlap, so an allocation never counts both as
// revenue and as complement or deduction.
Mascaras mascaras(bool de2019)
{
    if (de2019)
        return {QStringLiteral("(RD.CODRE LIKE '1118.01.1%' OR RD.CODRE LIKE '1118.01.4%' OR RD.CODRE LIKE '1118.02.3%' OR "
                               "RD.CODRE LIKE '1118.02.4%' OR RD.CODRE LIKE '1113.03%' OR RD.CODRE LIKE '1718.01.2.1%' OR "
                               "RD.CODRE LIKE '1718.01.3.1%' OR RD.CODRE LIKE '1718.01.4.1%' OR RD.CODRE LIKE '1728.01.1.1%' OR "
                               "RD.CODRE LIKE '1718.06.1.1%' OR RD.CODRE LIKE '1728.01.3.1%' OR RD.CODRE LIKE '1718.01.5.1%' OR "
                               "RD.CODRE LIKE '1728.01.2.1%' OR RD.CODRE LIKE '1718.01.8.1%')"),
                QStringLiteral("(RD.CODRE LIKE '1758.01.1.1%' OR RD.CODRE LIKE '1718.09%' OR (RD.CODRE LIKE '1321.00.1.1%' AND "
                               "(RD.FONTE_STN LIKE '1.112%' OR RD.FONTE_STN LIKE '1.113%' OR RD.FONTE_STN LIKE '1.114%' OR "
                               "RD.FONTE_STN LIKE '1.115%' OR RD.FONTE_STN LIKE '1.116%' OR RD.FONTE_STN LIKE '1.117%')))"),
                QStringLiteral("(RD.CODRE LIKE '95%' OR RD.CODRE LIKE '97%')"),
                QStringLiteral("DD.FUNCAO = '12' AND DD.FONCODIGO = '10'")};
    // Codes starting with 9510 and 1724 are kept out of the first mask because the deduction and
    // the complement claim them below.
    const QString tipos = QStringLiteral("RD.TIPO IN ('FM', 'FO', 'EI', 'EF', 'ED', 'FU') AND RD.FONCODIGO = '10'");
    return {tipos + QStringLiteral(" AND SUBSTRING(RD.CODRE FROM 1 FOR 4) NOT IN ('9510', '1724')"),
            tipos + QStringLiteral(" AND SUBSTRING(RD.CODRE FROM 1 FOR 4) = '1724'"),
            QStringLiteral("RD.FONCODIGO = '10' AND SUBSTRING(RD.CODRE FROM 1 FOR 4) = '9510'"),
            QStringLiteral("DD.TIPO IN ('EF', 'FM', 'FO', 'EI') AND DD.FONCODIGO = '10'")};
}

// Walks the whole dataset and leaves it on the first row, so a caller loses its position. The
// filter takes no argument: it reads the row the dataset is on at that moment. A closed dataset
// gives zero.
Decimal soma(ClientDataSet &ds, const QString &campo, const std::function<bool()> &filtro = {})
{
    Decimal s;
    if (!ds.isActive())
        return s;
    for (ds.first(); !ds.eof(); ds.next())
        if (!filtro || filtro())
            s += ds.value(campo).toDecimal();
    ds.first();
    return s;
}

// Expense over the value to be applied, × 100 × 0.25, as a positive number;
// 0 when there is nothing to apply.
Currency percentual(const Currency &despesa, const Currency &aplicar)
{
    if (aplicar == Currency())
        return {};
    return Currency::fromDouble(std::abs(despesa.toDouble() / aplicar.toDouble() * 100.0 * 0.25));
}

Rotulo &rotulo(Banda &b, const QString &nome, QRectF ret, const QString &texto, bool negrito = false,
               Alinhamento alinhamento = Alinhamento::Esquerda)
{
    auto &t = b.adiciona<Rotulo>(nome, ret, texto);
    t.fonte.negrito = negrito;
    t.alinhamento = alinhamento;
    return t;
}

// The component belongs to the band; the returned reference lets the caller add a format or
// alignment. The pipeline is only pointed to, and montaRelatorio keeps it alive in m_pipelines.
TextoBD &campo(Banda &b, const QString &nome, QRectF ret, Pipeline *p, const QString &c, bool negrito = false)
{
    auto &t = b.adiciona<TextoBD>(nome, ret, p, c);
    t.fonte.negrito = negrito;
    return t;
}

// The period and total columns of an amount line (sums of MES and ATUAL
// over the group's rows, or the report's): at 139 and 169 mm.
void somas(Banda &b, const QString &nomeMes, const QString &nomeTotal, double y, Pipeline *p, Grupo *grupo, bool negrito)
{
    // Both columns are 28 mm wide, ending at 167 and 197 mm, and the headings and detail amounts
    // use the same positions. Moving one means moving them all.
    const struct { QString nome; const char *campo; double x; } colunas[] = {{nomeMes, "MES", 139}, {nomeTotal, "ATUAL", 169}};
    for (const auto &c : colunas) {
        auto &k = b.adiciona<CalculoBD>(c.nome, QRectF(c.x, y, 28, 4), p, QLatin1String(c.campo));
        // A null group means the sum covers the whole report the band belongs to, which for a
        // sub-report is that sub-report.
        k.escopo = grupo ? CalculoBD::Escopo::Grupo : CalculoBD::Escopo::Relatorio;
        k.grupo = grupo;
        k.formato = moeda;
        k.alinhamento = Alinhamento::Direita;
        k.fonte.negrito = negrito;
    }
}

// Derives both names from one stem: ppDBCalcN4 becomes ppDBCalcN4Mes and ppDBCalcN4Total. The
// longer overload serves lines whose two names share no stem.
void somas(Banda &b, const QString &nome, double y, Pipeline *p, Grupo *grupo, bool negrito)
{
    somas(b, nome + QStringLiteral("Mes"), nome + QStringLiteral("Total"), y, p, grupo, negrito);
}

// Prints a number already known when the report is built, unlike somas, which adds up rows while
// printing.
Variavel &valor(Banda &b, const QString &nome, double x, double y, const Currency &v, bool negrito = true)
{
    auto &var = b.adiciona<Variavel>(nome, QRectF(x, y, 28, 4));
    var.valor = v.toDecimal();
    var.formato = moeda;
    var.alinhamento = Alinhamento::Direita;
    var.fonte.negrito = negrito;
    return var;
}

} // namespace

TdmEducacaoAM::TdmEducacaoAM() = default;
TdmEducacaoAM::~TdmEducacaoAM() = default;

void TdmEducacaoAM::botaoImprimir()
{
    // both dates before any query
    if (!lePeriodo(tela.evDataIni, tela.evDataFim, TipoMensagem::Aviso))
        return;
    de();
    ate();
    iniciaForm();
    geraPorEra();
}

// A revenue row that matches the main mask comes out three times, as GRUPO 1, 2 and 3. Three codes
// of 100, 300 and 600 therefore give three lines of GRUPO 1, a subtotal of 1,000 and a mandatory
// line of 250.
QString TdmEducacaoAM::sqlReceita(bool de2019)
{
    const Mascaras m = mascaras(de2019);
    // The procedure is the outer stream of a left join, read once; each of
    // its rows meets the lines it belongs to (GRUPO 1 to 3 on the revenue
    // mask, 4 on the complement's, 5 on the deduction's). Only GRUPO 1 keeps
    // the codes and names as its keys: the other lines are one each.
    QString linhas;
    // RDB$DATABASE holds a single row, so each select yields one number and G becomes a small
    // table of 1 to 5.
    for (int g = 1; g <= 5; ++g)
        linhas += (g > 1 ? QStringLiteral(" UNION ALL ") : QString()) + QStringLiteral("SELECT %1 AS GRUPO FROM RDB$DATABASE").arg(g);
    QString chaves;
    // Outside GRUPO 1 the CASE leaves these keys null, and the GROUP BY puts nulls together. The
    // texts for those lines are filled in afterwards by the outer select.
    for (const char *c : {"N4", "NOME4", "N5", "NOME5"})
        chaves += QStringLiteral(", CASE WHEN G.GRUPO = 1 THEN RN.%1 END AS %1").arg(QLatin1String(c));
    // The IS NOT NULL at the end drops revenue that belongs to no line, so the rows are those of
    // an inner join while the left join still fixes the reading order. The markers are filled in
    // one pass, so the percent signs inside the masks are not mistaken for markers.
    const QString leitura =
        QStringLiteral("SELECT G.GRUPO%1, RN.ANTERIOR, RN.MES, RN.ATUAL FROM RECEITA_NIVEL(:DE, :ATE) RN "
                       "JOIN RECDIS RD ON RD.FICHA = RN.FICHA LEFT JOIN (%2) G ON (G.GRUPO <= 3 AND (%3)) "
                       "OR (G.GRUPO = 4 AND (%4)) OR (G.GRUPO = 5 AND (%5)) WHERE RD.EXTRA = 'N' AND G.GRUPO IS NOT NULL")
            .arg(chaves, linhas, m.receita, m.complemento, m.deducao);
    const QString codigo = QStringLiteral("'0'");
    const QString nome = QStringLiteral("CASE D.GRUPO WHEN 2 THEN 'SUB-TOTAL' WHEN 3 THEN 'APLICAÇÕES OBRIGATÓRIAS - 25%' "
                                        "WHEN 4 THEN 'Complementação da Receita do FUNDEB: ' ELSE 'Dedução da Receita do FUNDEB: ' END");
    // FIXO and GERAL are constant, which gives the report groups that span all the rows. The ORDER
    // BY below uses column positions: 3 is GRUPO, 4 is N4 and 6 is N5. A column inserted before
    // them would change the sort without an error.
    QString s = QStringLiteral("SELECT DISTINCT 1 AS FIXO, 1 AS GERAL, D.GRUPO");
    // The last two members are the text for the other groups and the VARCHAR length, which matches
    // the SUBSTRING of GRUPO 1.
    const struct { const char *campo, *deGrupo1; const QString &outros; int tamanho; } textos[] = {
        {"N4", "SUBSTRING(D.N4 FROM 1 FOR 13)", codigo, 13},
        {"NOME4", "UPPER(SUBSTRING(D.NOME4 FROM 1 FOR 60))", nome, 60},
        {"N5", "SUBSTRING(D.N5 FROM 1 FOR 25)", codigo, 25},
        {"NOME5", "SUBSTRING(D.NOME5 FROM 1 FOR 60)", nome, 60}};
    for (const auto &t : textos)
        s += QStringLiteral(", CAST(CASE WHEN D.GRUPO = 1 THEN %1 ELSE %2 END AS VARCHAR(%3)) AS %4")
                 .arg(QLatin1String(t.deGrupo1), t.outros, QString::number(t.tamanho), QLatin1String(t.campo));
    // The quarter is taken from the finished sum and only in GRUPO 3; COALESCE turns a sum over
    // nothing but nulls into 0.
    for (const char *c : {"ANTERIOR", "MES", "ATUAL"})
        s += QStringLiteral(", CAST(CASE WHEN D.GRUPO = 3 THEN COALESCE(SUM(D.%1), 0) * 0.25 ELSE COALESCE(SUM(D.%1), 0) END "
                            "AS NUMERIC(18,4)) AS %1")
                 .arg(QLatin1String(c));
    // DISTINCT: the union drops repeated rows as well
    return s + QStringLiteral(" FROM (%1) D GROUP BY D.GRUPO, D.N4, D.NOME4, D.N5, D.NOME5 ORDER BY 3, 4, 6").arg(leitura);
}

// Builds the same columns, lines and order as sqlReceita, but as five selects that each read
// RECEITA_NIVEL for themselves. A change to the columns, texts or sort of one form has to be made
// in the other for their results to stay equal.
QString TdmEducacaoAM::sqlReceitaUniao(bool de2019)
{
    const Mascaras m = mascaras(de2019);
    // One select of the union: GRUPO 1 lists the revenue by code, the
    // others are one line each with its text (GRUPO 3 a quarter of it).
    auto selecao = [](int grupo, const QString &nome, const QString &mascara, bool quarto) {
        // The single-line groups have no code of their own; the constant '0' fills the column and,
        // with no column left outside an aggregate, lets the select do without a GROUP BY.
        const QString n4 = grupo == 1 ? QStringLiteral("SUBSTRING(RN.N4 FROM 1 FOR 13)") : QStringLiteral("'0'");
        const QString nome4 = grupo == 1 ? QStringLiteral("UPPER(SUBSTRING(RN.NOME4 FROM 1 FOR 60))") : QLatin1Char('\'') + nome + QLatin1Char('\'');
        const QString n5 = grupo == 1 ? QStringLiteral("SUBSTRING(RN.N5 FROM 1 FOR 25)") : QStringLiteral("'0'");
        const QString nome5 = grupo == 1 ? QStringLiteral("SUBSTRING(RN.NOME5 FROM 1 FOR 60)") : QLatin1Char('\'') + nome + QLatin1Char('\'');
        QString s = QStringLiteral("SELECT 1 AS FIXO, 1 AS GERAL, %1 AS GRUPO, CAST(%2 AS VARCHAR(13)) AS N4, "
                                   "CAST(%3 AS VARCHAR(60)) AS NOME4, CAST(%4 AS VARCHAR(25)) AS N5, CAST(%5 AS VARCHAR(60)) AS NOME5")
                        .arg(QString::number(grupo), n4, nome4, n5, nome5);
        for (const char *c : {"ANTERIOR", "MES", "ATUAL"})
            s += QStringLiteral(", CAST(COALESCE(SUM(RN.%1), 0)%2 AS NUMERIC(18,4)) AS %1")
                     .arg(QLatin1String(c), quarto ? QStringLiteral(" * 0.25") : QString());
        s += QStringLiteral(" FROM RECEITA_NIVEL(:DE, :ATE) RN JOIN RECDIS RD ON RD.FICHA = RN.FICHA "
                            "WHERE RD.EXTRA = 'N' AND %1")
                 .arg(mascara);
        // Without a GROUP BY an aggregate returns one row even when nothing matched. The HAVING
        // removes that row, so a group with no revenue is missing here just as it is in the
        // grouped form of sqlReceita.
        if (grupo == 1)
            s += QStringLiteral(" GROUP BY RN.N4, RN.NOME4, RN.N5, RN.NOME5");
        else
            s += QStringLiteral(" HAVING COUNT(*) > 0");
        return s;
    };
    return selecao(1, {}, m.receita, false) + QStringLiteral(" UNION ") + selecao(2, QStringLiteral("SUB-TOTAL"), m.receita, false)
           + QStringLiteral(" UNION ") + selecao(3, QStringLiteral("APLICAÇÕES OBRIGATÓRIAS - 25%"), m.receita, true)
           + QStringLiteral(" UNION ") + selecao(4, QStringLiteral("Complementação da Receita do FUNDEB: "), m.complemento, false)
           + QStringLiteral(" UNION ") + selecao(5, QStringLiteral("Dedução da Receita do FUNDEB: "), m.deducao, false)
           + QStringLiteral(" ORDER BY 3, 4, 6");
}

// The stage picks the column family of DESPESA_NIVEL: 1 reads LIQMES, 2 reads PAGOMES and any
// other number EMPMES, and likewise for ANTERIOR and ATUAL.
QString TdmEducacaoAM::sqlDespesa(bool de2019, int estagio)
{
    const QString prefixo = estagio == 1 ? QStringLiteral("LIQ") : estagio == 2 ? QStringLiteral("PAGO") : QStringLiteral("EMP");
    // Repeats the select's plain columns for the GROUP BY, without their aliases. The two lists
    // must change together, or the server rejects the query for a column that is neither grouped
    // nor summed.
    const QString colunas = QStringLiteral(
        "DN.FICHA, DD.VINGRUPO, DD.VINCODIGO, DD.FUNCAO, DD.SUBFUNCAO, "
        "CAST(SUBSTRING(DD.CFPRO FROM 1 FOR 6) AS VARCHAR(6)), CAST(SUBSTRING(TABSUBFUNCAO.NOME FROM 1 FOR 60) AS VARCHAR(60)), "
        "CAST(SUBSTRING(TABFUNCAO.NOME FROM 1 FOR 60) AS VARCHAR(60)), CAST(SUBSTRING(DD.CFPRO FROM 1 FOR 30) AS VARCHAR(30)), "
        "CAST(SUBSTRING(DN.CATEC FROM 1 FOR 12) AS VARCHAR(12)), CAST(SUBSTRING(TABACAO.NOME FROM 1 FOR 120) AS VARCHAR(120)), "
        "CAST(SUBSTRING(TABCATEC.NOME FROM 1 FOR 60) AS VARCHAR(60))");
    // The name tables are left joined, so an expense whose function, action or category has no
    // entry is still listed, with an empty name. In the ORDER BY, 12 is CFPRO, 3 FICHA, 13 CATEC
    // and 4 VINGRUPO; the listing's groups need that sequence, because a group breaks whenever its
    // key changes from one row to the next.
    return QStringLiteral(
               "SELECT 1 AS FIXO, 1 AS ORDEM, DN.FICHA, DD.VINGRUPO, DD.VINCODIGO, CAST('DESPESAS' AS VARCHAR(8)) AS TITULO, "
               "DD.FUNCAO, DD.SUBFUNCAO, CAST(SUBSTRING(DD.CFPRO FROM 1 FOR 6) AS VARCHAR(6)) AS FUNC_CONC, "
               "CAST(SUBSTRING(TABSUBFUNCAO.NOME FROM 1 FOR 60) AS VARCHAR(60)) AS NOME_SUBFUNCAO, "
               "CAST(SUBSTRING(TABFUNCAO.NOME FROM 1 FOR 60) AS VARCHAR(60)) AS NOME_FUNCAO, "
               "CAST(SUBSTRING(DD.CFPRO FROM 1 FOR 30) AS VARCHAR(30)) AS CFPRO, "
               "CAST(SUBSTRING(DN.CATEC FROM 1 FOR 12) AS VARCHAR(12)) AS CATEC, "
               "CAST(SUBSTRING(TABACAO.NOME FROM 1 FOR 120) AS VARCHAR(120)) AS NOPRAT, "
               "CAST(SUBSTRING(TABCATEC.NOME FROM 1 FOR 60) AS VARCHAR(60)) AS NOCAT, "
               "COALESCE(SUM(DN.%1ANTERIOR), 0) AS ANTERIOR, COALESCE(SUM(DN.%1MES), 0) AS MES, "
               "COALESCE(SUM(DN.%1ATUAL), 0) AS ATUAL "
               "FROM DESPESA_NIVEL(:DE, :ATE) DN JOIN DESDIS DD ON DD.FICHA = DN.FICHA "
               "LEFT JOIN TABACAO ON TABACAO.PROJATIV = DD.PROJATIV AND TABACAO.ACAO = DD.ACAO "
               "LEFT JOIN TABCATEC ON TABCATEC.CATEC = DN.CATEC "
               "LEFT JOIN TABFUNCAO ON TABFUNCAO.FUNCAO = DD.FUNCAO "
               "LEFT JOIN TABSUBFUNCAO ON TABSUBFUNCAO.SUBFUNCAO = DD.SUBFUNCAO "
               "WHERE %2 GROUP BY %3 ORDER BY DD.FUNCAO, DD.SUBFUNCAO, 12, 3, 13, 4")
        .arg(prefixo, mascaras(de2019).despesa, colunas);
}

// Both datasets must be open before calcula reads them, and calcula must run before
// montaRelatorio, which copies its results into the report.
void TdmEducacaoAM::gera(bool de2019)
{
    m_valores = {};
    // A negative index, such as that of a radio group with nothing chosen, counts as 0.
    const int estagio = std::max(0, gerenciaRadioGroup(QStringLiteral("PEGA_INDEX"), tela.RzRadioGroup));
    abreConsulta(cdsRECEITA, sqlReceita(de2019));
    abreConsulta(cdsDESPESA, sqlDespesa(de2019, estagio));
    calcula();
    // Positions 0, 1 and 2 correspond to the EMP, LIQ and PAGO columns chosen in sqlDespesa, so
    // the caption names the amounts that were read.
    static const char *const textos[] = {"EMPENHADO", "LIQUIDADO", "PAGO"};
    montaRelatorio(QLatin1String(textos[std::min(estagio, 2)]));
    imprimir(*m_relatorio);
}

// Computes the figures that must exist before printing, as the charts receive them while the
// report is being built.
void TdmEducacaoAM::calcula()
{
    // GRUPO 1 and 2 both hold the full revenue, so only the quarter in GRUPO 3 and the complement
    // and deduction lines count. For example, lines of 250, 40 and -60 make 230 to be applied. The
    // lambda reads the row on which soma currently stands.
    auto aplicar = [this] { return cdsRECEITA.value(QStringLiteral("GRUPO")).toInt() >= 3; };
    Valores v;
    v.aplicarMes = Currency::fromDecimal(soma(cdsRECEITA, QStringLiteral("MES"), aplicar));
    v.aplicarTotal = Currency::fromDecimal(soma(cdsRECEITA, QStringLiteral("ATUAL"), aplicar));
    v.despesaMes = Currency::fromDecimal(soma(cdsDESPESA, QStringLiteral("MES")));
    v.despesaTotal = Currency::fromDecimal(soma(cdsDESPESA, QStringLiteral("ATUAL")));
    v.percentualMes = percentual(v.despesaMes, v.aplicarMes);
    v.percentualTotal = percentual(v.despesaTotal, v.aplicarTotal);
    m_valores = v;
}

// Builds a fresh report for each print from the open datasets and m_valores. Positions and sizes
// are in millimetres, on a usable width of 197.
void TdmEducacaoAM::montaRelatorio(const QString &textoEstagio)
{
    const Valores &v = m_valores;
    m_pipelines.clear();
    m_relatorio = std::make_unique<Relatorio>(QStringLiteral("Relatorio"));
    Relatorio &r = *m_relatorio;
    configuraPreview(r, Relatorio::Papel::Personalizado, false);
    r.tamanhoPersonalizado = QSizeF(210, 297);
    // The page header shows the page number with the total, and the total is known only after a
    // first pass.
    r.duasPassagens = true;
    // The summary and the listing show the same expense dataset, so each gets a pipeline of its
    // own.
    auto ppReceita = std::make_unique<PipelineDataSet>(cdsRECEITA);
    auto ppResumo = std::make_unique<PipelineDataSet>(cdsDESPESA);
    auto ppLista = std::make_unique<PipelineDataSet>(cdsDESPESA);
    // The raw pointers are taken before the moves below. Moving a unique_ptr hands over ownership
    // but leaves the object where it is, so they stay valid.
    Pipeline *rec = ppReceita.get(), *res = ppResumo.get(), *lis = ppLista.get();
    m_pipelines.push_back(std::move(ppReceita));
    m_pipelines.push_back(std::move(ppResumo));
    m_pipelines.push_back(std::move(ppLista));
    r.pipeline = rec;
    // everything closes inside the revenue groups' footer: no page after it
    r.sumario.visivel = false;
    const QString periodo = QStringLiteral("PERÍODO DE ") + dataDe + QStringLiteral(" A ") + dataAte;

    // The page header, on the revenue pages and (with its suffix) on the
    // listing's pages.
    auto cabecalho = [&](Banda &b, const QString &s) {
        b.altura = 32;
        adicionaEntidade(b, s);
        for (const auto &c : b.componentes)
            if (c->nome() == QStringLiteral("ppDBText4") + s)
                c->visivel = false; // the exercise prints below, after its label
        rotulo(b, QStringLiteral("ppLabelExercicio") + s, QRectF(120, 15, 50, 4), QStringLiteral("Obrelo Exercício:"), false,
               Alinhamento::Direita);
        campo(b, QStringLiteral("ppDBMEXER") + s, QRectF(171, 15, 26, 4), &ppCliente(), QStringLiteral("MEXER"));
        b.adiciona<VariavelSistema>(QStringLiteral("ppSystemVariable1") + s, QRectF(0, 15, 40, 4), VariavelSistema::Qual::PaginaDeTotal);
        auto &t = rotulo(b, QStringLiteral("ppTitulo") + s, QRectF(0, 21, 197, 5),
                         QStringLiteral("RESUMO DE VALORES APLICADOS NA EDUCAÇÃO (RECURSOS PRÓPRIOS)"), true, Alinhamento::Centro);
        t.fonte.tamanho = 10;
        rotulo(b, QStringLiteral("ppPERIODO") + s, QRectF(0, 27, 197, 4.5), periodo, true, Alinhamento::Centro);
    };
    cabecalho(r.cabecalho, QString());

    // Revenue: FIXO, GERAL, GRUPO, N4.
    Grupo &fixo = r.adicionaGrupo(QStringLiteral("FIXO"), {QStringLiteral("FIXO")});
    r.adicionaGrupo(QStringLiteral("GERAL"), {QStringLiteral("GERAL")});
    // GRUPO must stay above N4: the lines of GRUPO 2 to 5 all carry the code '0' in N4 and would
    // otherwise fall into one group, with their amounts added together.
    r.adicionaGrupo(QStringLiteral("GRUPO"), {QStringLiteral("GRUPO")});
    Grupo &n4 = r.adicionaGrupo(QStringLiteral("N4"), {QStringLiteral("N4")});
    Banda &cf = fixo.cabecalho;
    // Running height of the header. Without the notice the column titles sit at 5 mm and the band
    // is 10 mm high; with it they move to 10 mm and the band grows to 15.
    double y = 0;
    rotulo(cf, QStringLiteral("ppLabelReceitas"), QRectF(0, y, 60, 4.5), QStringLiteral("RECEITAS"), true);
    y += 5;
    // The masks stop at the chart of 2018: an empty revenue line of a later
    // chart is no real zero.
    const QString aviso = RegrasEducacao::avisoPlanoReceitas(RegrasEducacao::planoReceitasDaBase(*Conexao()),
                                                             RegrasEducacao::PlanoReceitas::De2018,
                                                             QStringLiteral("as receitas do exercício"));
    if (LayoutEducacao::adicionaAvisoPlano(cf, aviso, 0, y, 197) > 0)
        y += 5;
    const struct { const char *nome, *texto; double x, largura; Alinhamento a; } cabRec[] = {
        {"ppLabelCodReceita", "Cód. Receita", 0, 25, Alinhamento::Esquerda},
        {"ppLabelEspecificacao", "Especificação", 27, 110, Alinhamento::Esquerda},
        {"ppLabelPeriodo", "Período", 139, 28, Alinhamento::Direita},
        {"ppLabelTotal", "Total", 169, 28, Alinhamento::Direita}};
    for (const auto &c : cabRec)
        rotulo(cf, QLatin1String(c.nome), QRectF(c.x, y, c.largura, 4), QString::fromUtf8(c.texto), true, c.a);
    cf.adiciona<Linha>(QStringLiteral("ppLineReceitas"), QRectF(0, y + 4.5, 197, 0.5));
    cf.altura = y + 5;

    // The header carries both name and sums. For GRUPO 2 to 5 it is the whole printed line, since
    // their detail row is hidden.
    n4.cabecalho.altura = 4.5;
    campo(n4.cabecalho, QStringLiteral("ppDBTextNOME4"), QRectF(27, 0, 110, 4), rec, QStringLiteral("NOME4"), true);
    somas(n4.cabecalho, QStringLiteral("ppDBCalcN4"), 0, rec, &n4, true);

    // detail lines only for the revenue by code (GRUPO 1)
    Banda &det = r.detalhe;
    det.altura = 4;
    campo(det, QStringLiteral("ppDBTextN5"), QRectF(0, 0, 25, 4), rec, QStringLiteral("N5"));
    campo(det, QStringLiteral("ppDBTextNOME5"), QRectF(27, 0, 110, 4), rec, QStringLiteral("NOME5"));
    for (const auto &[nome, c, x] : {std::tuple{"ppDBTextMES", "MES", 139.0}, std::tuple{"ppDBTextATUAL", "ATUAL", 169.0}}) {
        auto &t = campo(det, QLatin1String(nome), QRectF(x, 0, 28, 4), rec, QLatin1String(c));
        t.formato = moeda;
        t.alinhamento = Alinhamento::Direita;
    }
    // Decided again for each row, as visibility set for one row would otherwise carry over to the
    // next.
    det.antesImprimir = [rec](Banda &b) { b.visivel = rec->valor(QStringLiteral("GRUPO")).toInt() == 1; };

    // FIXO footer: the value to be applied, the expense summary, the listing.
    Banda &rf = fixo.rodape;
    // Holds the box up to 6 mm, the summary from 8 to 13 and the listing from 14 to 19.
    rf.altura = 20;
    rf.adiciona<Forma>(QStringLiteral("ppShapeAplicar"), QRectF(0, 0.5, 197, 5.5), Qt::white).transparente = true;
    rotulo(rf, QStringLiteral("ppLabelAplicar"), QRectF(2, 1.25, 120, 4), QStringLiteral("(=) VALOR A SER APLICADO M.D.E."), true);
    // These come from calcula because a plain sum over the revenue rows would add the full revenue
    // of GRUPO 1 and 2 as well.
    valor(rf, QStringLiteral("vRecMes"), 139, 1.25, v.aplicarMes);
    valor(rf, QStringLiteral("vRecTotal"), 169, 1.25, v.aplicarTotal);

    // the expense summary: by subfunction, no detail lines
    auto resumo = std::make_unique<Relatorio>(QStringLiteral("srResumoDespesa"));
    resumo->pipeline = res;
    // TITULO is the constant 'DESPESAS', so its header appears as one heading with the total of
    // all expenses beside it.
    Grupo &tituloResumo = resumo->adicionaGrupo(QStringLiteral("TITULO"), {QStringLiteral("TITULO")});
    Banda &ct = tituloResumo.cabecalho;
    ct.altura = 13;
    rotulo(ct, QStringLiteral("ppLabel40"), QRectF(27, 3, 110, 4), textoEstagio, true, Alinhamento::Direita);
    rotulo(ct, QStringLiteral("ppLabelPeriodoDespesa"), QRectF(139, 3, 28, 4), QStringLiteral("Período"), true, Alinhamento::Direita);
    rotulo(ct, QStringLiteral("ppLabelTotalDespesa"), QRectF(169, 3, 28, 4), QStringLiteral("Total"), true, Alinhamento::Direita);
    campo(ct, QStringLiteral("ppDBTextTITULO"), QRectF(0, 8, 60, 4), res, QStringLiteral("TITULO"), true);
    somas(ct, QStringLiteral("ppDBCalcTitulo"), 8, res, &tituloResumo, true);
    Grupo &sub = resumo->adicionaGrupo(QStringLiteral("SUBFUNCAO"), {QStringLiteral("SUBFUNCAO")});
    sub.cabecalho.altura = 4.5;
    campo(sub.cabecalho, QStringLiteral("ppDBTextSUBFUNCAO"), QRectF(5, 0, 15, 4), res, QStringLiteral("SUBFUNCAO"));
    campo(sub.cabecalho, QStringLiteral("ppDBTextNOME_SUBFUNCAO"), QRectF(22, 0, 115, 4), res, QStringLiteral("NOME_SUBFUNCAO"));
    somas(sub.cabecalho, QStringLiteral("ppDBCalcSubfuncao"), 0, res, &sub, false);
    // Only the subfunction headers print, each with the sums of its own rows.
    resumo->detalhe.visivel = false;
    Banda &sr = resumo->sumario;
    // Room for the charts, which start at 19 mm and are 62 high, ending at 81.
    sr.altura = 82;
    sr.adiciona<Forma>(QStringLiteral("ppShapeAplicado"), QRectF(0, 0.5, 197, 5.5), Qt::white).transparente = true;
    rotulo(sr, QStringLiteral("ppLabelAplicado"), QRectF(2, 1.25, 120, 4), QStringLiteral("TOTAL APLICADO NA M.D.E."), true);
    // With no group given, the sums here and on the next line cover all the expenses.
    somas(sr, QStringLiteral("ppDBCalcAplicado"), 1.25, res, nullptr, true);
    rotulo(sr, QStringLiteral("ppLabelTotalDaDespesa"), QRectF(2, 7.5, 120, 4), QStringLiteral("TOTAL DA DESPESA"), true);
    somas(sr, QStringLiteral("ppDBCalc13"), QStringLiteral("ppDBCalc14"), 7.5, res, nullptr, true);
    rotulo(sr, QStringLiteral("ppLabelPercentual"), QRectF(2, 12.5, 120, 4), QStringLiteral("Percentual Aplicado - %"), true);
    valor(sr, QStringLiteral("XS2"), 139, 12.5, v.percentualMes);
    valor(sr, QStringLiteral("XS3"), 169, 12.5, v.percentualTotal);
    // the charts, from the percentages of the whole print
    auto grafico = [&](const QString &nome, double x, const QString &titulo, const Currency &atingido) {
        auto &g = sr.adiciona<GraficoBarras>(nome, QRectF(x, 19, 95, 62), titulo);
        g.series = {{QStringLiteral("Atingido"), QColor(0x1F, 0x5F, 0xAF), 0}, {QStringLiteral("Minimo"), QColor(0xC0, 0x20, 0x20), 0}};
        g.limpa();
        g.defineValor(QStringLiteral("Atingido"), atingido.toDouble());
        g.defineValor(QStringLiteral("Minimo"), 25);
    };
    grafico(QStringLiteral("GRAFICO"), 0, QStringLiteral("% Período"), v.percentualMes);
    grafico(QStringLiteral("GRAFICO2"), 102, QStringLiteral("% Total"), v.percentualTotal);
    // Hands the summary over to the footer band; the references taken above point into the same
    // object, but resumo itself is empty from here on.
    rf.adiciona<SubRelatorio>(QStringLiteral("srResumoDespesa"), QRectF(0, 8, 197, 5), std::move(resumo));

    // the expense listing, on a new page
    auto lista = std::make_unique<Relatorio>(QStringLiteral("srListagemDespesa"));
    lista->pipeline = lis;
    cabecalho(lista->cabecalho, QStringLiteral("_lista"));
    Grupo &tituloLista = lista->adicionaGrupo(QStringLiteral("TITULO"), {QStringLiteral("TITULO")});
    Banda &lt = tituloLista.cabecalho;
    lt.altura = 14;
    // The first row of titles describes the group lines and the second the detail lines beneath
    // them.
    const struct { const char *nome, *texto; double x, y, largura; Alinhamento a; } cabLista[] = {
        {"ppLabelFuncProgra", "Funç. Progra", 0, 0, 24, Alinhamento::Esquerda},
        {"ppLabelEspecificacaoLista", "Especificação", 26, 0, 60, Alinhamento::Esquerda},
        {"ppLabelFicha", "Ficha", 0, 4.5, 12, Alinhamento::Esquerda},
        {"ppLabelCodAplic", "Cód. Aplic.", 13, 4.5, 19, Alinhamento::Esquerda},
        {"ppLabelCEco", "CEco", 33, 4.5, 20, Alinhamento::Esquerda},
        {"ppLabelPeriodoLista", "Período", 139, 4.5, 28, Alinhamento::Direita},
        {"ppLabelTotalLista", "Total", 169, 4.5, 28, Alinhamento::Direita}};
    for (const auto &c : cabLista)
        rotulo(lt, QLatin1String(c.nome), QRectF(c.x, c.y, c.largura, 4), QString::fromUtf8(c.texto), true, c.a);
    // Centred over both amount columns, from 139 to 197 mm.
    rotulo(lt, QStringLiteral("ppCOLUNA"), QRectF(139, 0, 58, 4), textoEstagio, true, Alinhamento::Centro);
    campo(lt, QStringLiteral("ppDBTextTITULOLista"), QRectF(0, 9.5, 60, 4), lis, QStringLiteral("TITULO"), true);
    somas(lt, QStringLiteral("ppDBCalcTituloLista"), 9.5, lis, &tituloLista, true);
    // The groups go from function to subfunction to full code, following the sort of sqlDespesa,
    // so that none of them opens twice for the same key.
    Grupo &funcao = lista->adicionaGrupo(QStringLiteral("FUNCAO"), {QStringLiteral("FUNCAO")});
    funcao.cabecalho.altura = 4.5;
    campo(funcao.cabecalho, QStringLiteral("ppDBTextFUNCAO"), QRectF(0, 0, 10, 4), lis, QStringLiteral("FUNCAO"), true);
    campo(funcao.cabecalho, QStringLiteral("ppDBTextNOME_FUNCAO"), QRectF(12, 0, 125, 4), lis, QStringLiteral("NOME_FUNCAO"), true);
    // FUNC_CONC is the first six characters of CFPRO, so a new value also means a new CFPRO group
    // inside it.
    Grupo &conc = lista->adicionaGrupo(QStringLiteral("FUNC_CONC"), {QStringLiteral("FUNC_CONC")});
    conc.cabecalho.altura = 4.5;
    campo(conc.cabecalho, QStringLiteral("ppDBTextFUNC_CONC"), QRectF(0, 0, 14, 4), lis, QStringLiteral("FUNC_CONC"));
    campo(conc.cabecalho, QStringLiteral("ppDBTextNOME_SUBFUNCAOLista"), QRectF(16, 0, 121, 4), lis, QStringLiteral("NOME_SUBFUNCAO"));
    Grupo &cfpro = lista->adicionaGrupo(QStringLiteral("CFPRO"), {QStringLiteral("CFPRO")});
    cfpro.cabecalho.altura = 4.5;
    auto &sombra = cfpro.cabecalho.adiciona<Forma>(QStringLiteral("ppShapeCFPRO"), QRectF(0, 0, 197, 4.5), QColor(0xE0, 0xE0, 0xE0));
    sombra.semBorda = true;
    campo(cfpro.cabecalho, QStringLiteral("ppDBTextCFPRO"), QRectF(0, 0.25, 40, 4), lis, QStringLiteral("CFPRO"), true);
    campo(cfpro.cabecalho, QStringLiteral("ppDBTextNOPRAT"), QRectF(42, 0.25, 95, 4), lis, QStringLiteral("NOPRAT"), true);
    somas(cfpro.cabecalho, QStringLiteral("ppDBCalcCFPRO"), 0.25, lis, &cfpro, true);
    Banda &ld = lista->detalhe;
    ld.altura = 4;
    // VINGRUPO and VINCODIGO, from 13 to 32 mm, share the single title "Cód. Aplic." above them.
    const struct { const char *nome, *campo; double x, largura; } colLista[] = {
        {"ppDBTextFICHA", "FICHA", 0, 12}, {"ppDBTextVINGRUPO", "VINGRUPO", 13, 8}, {"ppDBTextVINCODIGO", "VINCODIGO", 22, 10},
        {"ppDBTextCATEC", "CATEC", 33, 20}, {"ppDBTextNOCAT", "NOCAT", 54, 83}};
    for (const auto &c : colLista)
        campo(ld, QLatin1String(c.nome), QRectF(c.x, 0, c.largura, 4), lis, QLatin1String(c.campo));
    for (const auto &[nome, c, x] : {std::tuple{"ppDBTextMESLista", "MES", 139.0}, std::tuple{"ppDBTextATUALLista", "ATUAL", 169.0}}) {
        auto &t = campo(ld, QLatin1String(nome), QRectF(x, 0, 28, 4), lis, QLatin1String(c));
        t.formato = moeda;
        t.alinhamento = Alinhamento::Direita;
    }
    // The summary band prints once, after the last expense, which is why the total and the
    // signatures belong here and not in a page footer.
    Banda &ls = lista->sumario;
    ls.altura = 55;
    rotulo(ls, QStringLiteral("ppLabelTotalDaDespesaLista"), QRectF(2, 1, 120, 4), QStringLiteral("TOTAL DA DESPESA"), true);
    somas(ls, QStringLiteral("ppDBCalc11"), QStringLiteral("ppDBCalc12"), 1, lis, nullptr, true);
    // the date line and the signers close the report
    adicionaRodape(r, ls, QStringLiteral("nomedata2"), 8, QString());
    // Signers and logos are filled in when printing starts. The captured reference stays valid
    // because the handler is stored in the very report it refers to. Without a data module the
    // logos are skipped.
    r.antesImprimir = [this, &r] {
        mostraAssinaturas(r, assinaturas());
        if (dm)
            mostraLogo(r, {QStringLiteral("ppDBImage1"), QStringLiteral("ppDBImage1_lista")}, dm->cdsLogo);
    };
    // Both sub-reports have to be attached by this point, because the highlight option below is
    // applied to the components the report holds at that moment.
    rf.adiciona<SubRelatorio>(QStringLiteral("srListagemDespesa"), QRectF(0, 14, 197, 5), std::move(lista), SubRelatorio::Modo::Secao);
    // The report is built here on every print, not owned by the window: its
    // shapes (the boxes of the totals, the shading of the actions), in the
    // sub-reports too, follow the print-highlight option as it is now.
    EscondeDestaque(r.componentes(), DestaqueImpressao);
}
