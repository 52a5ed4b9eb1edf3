/*
 * Prints the FUNDEB statement of a period: the revenue by source group, then the expense of the FM
 * and FO allocations at one stage, with its share of the revenue. Once botaoImprimir has the
 * period, gera opens the data sets, calcula reduces them to m_valores and montaRelatorio lays out
 * both; the order matters because the layout copies the figures while it is built. The expense
 * rows arrive by one of three routes, which must agree in columns and in FONGRUPO order. The same
 * MarcasPI rules choose the rows that enter the totals and the rows that print marked. The data
 * sets stay open until printing ends, as the pipelines read them.
 */
#include "courts/tcepi/TdmFundebPI.h"

#include "courts/tcepi/MarcasPI.h"
#include "courts/tcepi/RelatorioPI.h"
#include "framework/connection/BaseDados.h"
#include "framework/reports/ConvencoesRelatorio.h"
#include "statements/pattern/ListaFichas.h"
#include "statements/pattern/RegrasEducacao.h"
#include "statements/pattern/SomaPorBlocos.h"

#include <cmath>
#include <functional>

namespace {

using namespace RelatorioPI;

const QString notaAsteriscos = QStringLiteral("Os valores considerados pelo cálculo TCE-PI estão marcados com * (asteriscos)");
// The percentages arrive already multiplied by 100 from calcula, so this format only adds the
// sign.
const QString percentual = QStringLiteral("0.00 %");
// Two sections, positive then negative: -1234.5 prints in parentheses instead of with a minus
// sign.
const QString entreParenteses = QStringLiteral("#,0.00;(#,0.00)");

// Reads the current row only, so the caller positions the data set first. A closed data set, or
// one past its last row, gives zero instead of an error.
Currency valor(ClientDataSet &ds, const QString &campo)
{
    return ds.isActive() && !ds.eof() ? Currency::fromDecimal(ds.value(campo).toDecimal()) : Currency();
}

// The sum of the amount over the rows the rule marks.
Currency somaMarcados(ClientDataSet &ds, const QString &campo, const std::function<bool()> &marcado)
{
    Currency s;
    // The rule takes no argument: it looks at the current row of the data set its lambda captured,
    // which must be the same ds that this loop moves.
    for (ds.first(); !ds.eof(); ds.next())
        if (marcado())
            s += valor(ds, campo);
    // Back to the first row, so that whoever reads the data set next, the report's pipeline
    // included, does not start at its end.
    ds.first();
    return s;
}

// The statement's text fields hold what their widths give (NOMRE and NOCAT
// 60 characters, FONGRUPODESC 70, CATEC 12): a longer name in the database
// prints up to that width.
TextoBD &largura(TextoBD &t, int caracteres)
{
    t.aoObterTexto = [caracteres](QString &texto) { texto.truncate(caracteres); };
    return t;
}

// A zero or negative divisor gives 0, so a period without revenue prints 0 % instead of dividing
// by zero.
double razao(const Currency &a, const Currency &b) { return b > Currency() ? a.toDouble() / b.toDouble() : 0.0; }

// Adds a bold, right-aligned figure in a box of 28 by 4. It returns the variable so that callers
// with a money amount can replace the double by the exact decimal; the percentages keep the
// double.
Variavel &numero(Banda &b, const QString &nome, double x, double y, double v, const QString &formato)
{
    auto &var = b.adiciona<Variavel>(nome, QRectF(x, y, 28, 4));
    var.valor = DbValue(v);
    var.formato = formato;
    var.alinhamento = Alinhamento::Direita;
    var.fonte.negrito = true;
    return var;
}

} // namespace

TdmFundebPI::TdmFundebPI() = default;
TdmFundebPI::~TdmFundebPI() = default;

void TdmFundebPI::botaoImprimir()
{
    // Cleared first and set again only at the end, so a refused period leaves the statement
    // flagged as not printed.
    m_impresso = false;
    if (!lePeriodo(tela.Data1, tela.Data2, TipoMensagem::Personalizada))
        return;
    de();
    ate();
    iniciaForm();
    geraPorEra();
    m_impresso = true;
}

// Revenue by source group and code. The name tables are joined with LEFT JOIN, so a code or group
// without a name keeps its row and its amount. An EXTRA that is null counts as not extra. The
// order starts with FONGRUPO because the report opens a new group whenever that value changes.
QString TdmFundebPI::sqlReceita()
{
    return QStringLiteral(
        "SELECT RD.FONGRUPO, FG.FONGRUPODESC, RD.CODRE, RT.NOMRE, COALESCE(SUM(R.VAREC), 0) AS RECEITA "
        "FROM RECEIT R JOIN RECDIS RD ON RD.FICHA = R.FICHA LEFT JOIN RECTAB RT ON RT.CODRE = RD.CODRE "
        "LEFT JOIN FONGRUPO FG ON FG.FONGRUPO = RD.FONGRUPO "
        "WHERE RD.TIPO = 'FU' AND COALESCE(RD.EXTRA, 'N') <> 'S' AND R.DTLAN BETWEEN :DATA1 AND :DATA2 "
        "GROUP BY RD.FONGRUPO, FG.FONGRUPODESC, RD.CODRE, RT.NOMRE ORDER BY RD.FONGRUPO, RD.CODRE, RT.NOMRE");
}

// The filter of sqlReceita without its grouping, so it includes the revenue the marking rule
// leaves out; calcula divides the teachers' expense by it. Without GROUP BY there is one row even
// for an empty period, and COALESCE makes it 0. Change the two filters together.
QString TdmFundebPI::sqlTotalReceita()
{
    return QStringLiteral(
        "SELECT COALESCE(SUM(R.VAREC), 0) AS RECEITA FROM RECEIT R JOIN RECDIS RD ON RD.FICHA = R.FICHA "
        "WHERE RD.TIPO = 'FU' AND COALESCE(RD.EXTRA, 'N') <> 'S' AND R.DTLAN BETWEEN :DATA1 AND :DATA2");
}

// Expense of one kind at one stage, by source group, tie and category. The paid stage accepts a
// null EXTRA, while the other two need an explicit 'N'. Both forms return the same six columns in
// the same order, which dosBlocos depends on when it builds its rows.
QString TdmFundebPI::sqlDespesa(const QString &tipo, int estagio, const QString &clausulaReserva, int dias,
                                RegrasEducacao::Plano forma)
{
    using RegrasEducacao::Estagio;
    // 0 is committed and 2 is paid; any other number is read as liquidated.
    const Estagio e = estagio == 0 ? Estagio::Empenhada : estagio == 2 ? Estagio::Paga : Estagio::Liquidada;
    const RegrasEducacao::FormaEstagio f = RegrasEducacao::formaEstagio(e, RegrasEducacao::Apelidos::Nenhum, dias, false, forma);
    // the allocation's test of the stage; the reserve clause on the committed stage only
    const QString extra = e == Estagio::Paga ? QStringLiteral("COALESCE(DESDIS.EXTRA, 'N') <> 'S'") : QStringLiteral("DESDIS.EXTRA = 'N'");
    // The clause is pasted straight after the last test, with no separator, so it has to bring its
    // own leading space and AND, or be empty.
    const QString reserva = e == Estagio::Empenhada ? clausulaReserva : QString();
    // All the pieces go in through one arg call, which replaces the markers in a single step;
    // chained calls would also search the inserted SQL for markers.
    const QString condicoes = QStringLiteral("%1 BETWEEN :DATA1 AND :DATA2 AND DESDIS.TIPO = '%2' AND %3%4").arg(f.data, tipo, extra, reserva);
    if (forma == RegrasEducacao::Plano::ComoEscrito)
        return QStringLiteral(
                   "SELECT DESDIS.FONGRUPO, FG.FONGRUPODESC, DESPES.VINGRUPO, DESPES.CATEC, TC.NOME AS NOCAT, "
                   "COALESCE(SUM(%1), 0) AS VADEM FROM %2 "
                   "LEFT JOIN TABCATEC TC ON TC.CATEC = DESPES.CATEC LEFT JOIN FONGRUPO FG ON FG.FONGRUPO = DESDIS.FONGRUPO "
                   "WHERE %3 GROUP BY DESDIS.FONGRUPO, FG.FONGRUPODESC, DESPES.VINGRUPO, DESPES.CATEC, TC.NOME "
                   "ORDER BY DESDIS.FONGRUPO, DESPES.VINGRUPO, DESPES.CATEC, TC.NOME")
            .arg(f.valor, f.tabelas, condicoes);
    // Totals by group, tie and category first, named afterwards (the names
    // are those of the keys, so the rows are the same).
    return QStringLiteral(
               "SELECT T.FONGRUPO, FG.FONGRUPODESC, T.VINGRUPO, T.CATEC, TC.NOME AS NOCAT, T.VADEM FROM "
               "(SELECT DESDIS.FONGRUPO, DESPES.VINGRUPO, DESPES.CATEC, COALESCE(SUM(%1), 0) AS VADEM FROM %2 "
               "WHERE %3 GROUP BY DESDIS.FONGRUPO, DESPES.VINGRUPO, DESPES.CATEC) T "
               "LEFT JOIN TABCATEC TC ON TC.CATEC = T.CATEC LEFT JOIN FONGRUPO FG ON FG.FONGRUPO = T.FONGRUPO "
               "ORDER BY T.FONGRUPO, T.VINGRUPO, T.CATEC, TC.NOME")
        .arg(f.valor, f.tabelas, condicoes);
}

// The committed expense of the allocations in lista, with the columns and order of sqlDespesa. It
// tests neither TIPO nor EXTRA, so the list must hold only allocations that already passed both,
// as fichasEmLista selects them. An empty list would give IN (), which is not valid SQL; gera uses
// sqlDespesa in that case.
QString TdmFundebPI::sqlEmpenhadaDaLista(const QString &lista, const QString &clausulaReserva, int dias)
{
    const RegrasEducacao::FormaEstagio f = RegrasEducacao::formaEmpenhadaDaLista(RegrasEducacao::Apelidos::Nenhum, dias);
    // Works from the inside out: commitments are summed per allocation, then joined to DESDIS for
    // the source group, and the names come last, on the few rows left. In Firebird the + 0 makes
    // FICHA an expression, which the column's own index cannot serve for the grouping. GROUP BY 1,
    // 2, 3 goes by position, so the first three columns must stay the keys.
    return QStringLiteral(
               "SELECT T.FONGRUPO, FG.FONGRUPODESC, T.VINGRUPO, T.CATEC, TC.NOME AS NOCAT, T.VADEM FROM "
               "(SELECT DESDIS.FONGRUPO, E.VINGRUPO, E.CATEC, COALESCE(SUM(E.VADEM), 0) AS VADEM FROM "
               "(SELECT DESPES.FICHA + 0 AS FICHA, DESPES.VINGRUPO, DESPES.CATEC, SUM(%1) AS VADEM FROM %2 "
               "WHERE DESPES.FICHA IN (%3) AND %4 BETWEEN :DATA1 AND :DATA2%5 GROUP BY 1, 2, 3) E "
               "INNER JOIN DESDIS ON DESDIS.FICHA = E.FICHA GROUP BY DESDIS.FONGRUPO, E.VINGRUPO, E.CATEC) T "
               "LEFT JOIN TABCATEC TC ON TC.CATEC = T.CATEC LEFT JOIN FONGRUPO FG ON FG.FONGRUPO = T.FONGRUPO "
               "ORDER BY T.FONGRUPO, T.VINGRUPO, T.CATEC, TC.NOME")
        .arg(f.valor, f.tabelas, lista, f.data, clausulaReserva);
}

// Transfer to the social-security fund for one kind, as a single row that is 0 when nothing
// matches. It does not depend on the chosen stage.
QString TdmFundebPI::sqlTransferencia(const QString &tipo, int ano, RegrasEducacao::Plano forma)
{
    // The source changes with the exercise: 2005 onwards adds up the payments of allocations whose
    // BALCO starts with 3236, while 2004 and earlier read TRANSFERENCIA by its origin account.
    if (ano > 2004) {
        const RegrasEducacao::FormaEstagio f = RegrasEducacao::formaPagamentos(forma);
        return QStringLiteral(
                   "SELECT COALESCE(SUM(%2), 0) AS TRANSF FROM %3 "
                   "WHERE %4 BETWEEN :DATA1 AND :DATA2 AND DESDIS.TIPO = '%1' AND DESDIS.BALCO LIKE '3236%'")
            .arg(tipo, f.valor, f.tabelas, f.data);
    }
    return QStringLiteral(
               "SELECT COALESCE(SUM(T.VALOR), 0) AS TRANSF FROM TRANSFERENCIA T WHERE T.DTLAN BETWEEN :DATA1 AND :DATA2 "
               "AND T.TIPO = '%1' AND T.CONTAORIGEM IN (SELECT C.CONTA FROM DESCON C WHERE C.TIPO = 'PR')")
        .arg(tipo);
}

// Reads the liquidated or paid expense of both kinds in one query and returns the result sets that
// two runs of sqlDespesa would give: index 0 for FM, 1 for FO. With no value returned, gera
// queries each kind on its own.
std::optional<std::array<FbResult, 2>> TdmFundebPI::dosBlocos(FbConnection &conexao, int estagio, const QDate &de, const QDate &ate)
{
    const bool paga = estagio == 2;
    const RegrasEducacao::FormaEstagio f = RegrasEducacao::formaPorData(
        paga ? RegrasEducacao::Estagio::Paga : RegrasEducacao::Estagio::Liquidada, RegrasEducacao::Apelidos::Nenhum);
    // the allocation's test of the stage, as sqlDespesa has it
    const QString extra = paga ? QStringLiteral("COALESCE(DESDIS.EXTRA, 'N') <> 'S'") : QStringLiteral("DESDIS.EXTRA = 'N'");
    // The column order is a contract with the summing step: first the block number, then the three
    // key columns, then the amount. The rows come ungrouped and are added up on this side. The
    // TIPO test lets through only FM and FO, so the ELSE branch means FO.
    const QString sql = QStringLiteral("SELECT CASE WHEN DESDIS.TIPO = 'FM' THEN 0 ELSE 1 END AS BLOCO, DESDIS.FONGRUPO, "
                                       "DESPES.VINGRUPO, DESPES.CATEC, %1 FROM %2 WHERE %3 BETWEEN :DATA1 AND :DATA2 "
                                       "AND (DESDIS.TIPO = 'FM' OR DESDIS.TIPO = 'FO') AND %4")
                            .arg(f.valor, f.tabelas, f.data, extra);
    // The last two arguments match the query: two blocks and three key columns.
    const auto blocos = SomaPorBlocos::soma(conexao, sql, {{QStringLiteral("DATA1"), de}, {QStringLiteral("DATA2"), ate}}, 2, 3);
    if (!blocos)
        return std::nullopt;
    // Both ends count: 1 to 31 January is 30 days apart, hence 31 days.
    const int dias = int(de.daysTo(ate)) + 1;
    // The column descriptions are taken from the per-kind query, so a data set loaded from here
    // has the same names and types as one opened by SQL. Index 5 is VADEM; its scale is negative
    // in Firebird, so -2 becomes two decimals for the zero used below.
    const std::vector<FbColumn> colunas =
        SomaPorBlocos::colunas(conexao, sqlDespesa(QStringLiteral("FM"), estagio, QString(), dias, RegrasEducacao::Plano::PelasFichas));
    const QHash<QString, DbValue> grupos = SomaPorBlocos::nomes(conexao, QStringLiteral("SELECT FONGRUPO, FONGRUPODESC FROM FONGRUPO"));
    const QHash<QString, DbValue> categorias = SomaPorBlocos::nomes(conexao, QStringLiteral("SELECT CATEC, NOME FROM TABCATEC"));
    // Does the work of the LEFT JOIN on the name tables: a null code, or one missing from the
    // table, gets an empty value and the row stays.
    auto nome = [](const QHash<QString, DbValue> &nomes, const DbValue &codigo) {
        return codigo.isNull() ? DbValue() : nomes.value(SomaPorBlocos::chave(codigo));
    };
    // the sum without an amount is 0 in the column's scale
    const Decimal zero(0, colunas.size() > 5 ? -colunas[5].scale : 2);
    std::array<FbResult, 2> r;
    for (std::size_t b = 0; b < 2; ++b) {
        r[b].columns = colunas;
        // The values follow the column order of sqlDespesa: group, its name, tie, category, its
        // name, amount. Nothing is sorted here, so the rows keep the order in which the sums were
        // returned. A group without any amount gets zero, as COALESCE would give.
        for (const SomaPorBlocos::Grupo &g : (*blocos)[b])
            r[b].rows.push_back({g.chave[0], nome(grupos, g.chave[0]), g.chave[1], g.chave[2], nome(categorias, g.chave[2]),
                                 DbValue(g.soma ? *g.soma : zero)});
    }
    return r;
}

// Builds, for FM (0) and FO (1), the marker text for an IN list and the parameters that fill it.
// It gives up on both kinds together, returning no value, when either list is too long or the
// sampling speaks against lists; gera then falls back to sqlDespesa.
std::optional<std::array<std::pair<QString, FbParams>, 2>> TdmFundebPI::fichasEmLista()
{
    // the allocations of each kind, as sqlDespesa selects them
    const QString sql = QStringLiteral("SELECT DESDIS.TIPO, DESDIS.FICHA FROM DESDIS WHERE (DESDIS.TIPO = 'FM' OR DESDIS.TIPO = 'FO') "
                                       "AND DESDIS.EXTRA = 'N' ORDER BY DESDIS.FICHA");
    observaConsulta(sql, {});
    QList<qint64> fichas[2];
    // A fixed-width column can come padded with blanks, which SQL comparison ignores but a string
    // comparison here does not. Unstripped, a padded FM would land in the FO list.
    for (const auto &linha : Conexao()->select(sql).rows)
        fichas[RegrasEducacao::semBrancosFinais(linha[0].toString()) == QLatin1String("FM") ? 0 : 1] << linha[1].toInt();
    if (fichas[0].size() > ListaFichas::maximo || fichas[1].size() > ListaFichas::maximo)
        return std::nullopt;
    std::array<std::pair<QString, FbParams>, 2> listas;
    // The markers go into the SQL text, and the matching values are written to the second member,
    // so the pair must travel together.
    for (std::size_t b = 0; b < 2; ++b)
        listas[b].first = ListaFichas::marcadores(fichas[b], QStringLiteral("F"), listas[b].second);
    // the file's order, sampled over the allocations of both kinds
    if (!emLista && !ListaFichas::intercaladas(*Conexao(), fichas[0] + fichas[1]))
        return std::nullopt;
    return listas;
}

// Opens the data sets, computes, builds and prints. The expense route depends on stage and period
// length: one pass is tried only for the liquidated and paid stages, lists only for the committed
// one, so at most one of them is in play.
void TdmFundebPI::gera()
{
    m_valores = {};
    int estagio = gerenciaRadioGroup(QStringLiteral("PEGA_INDEX"), tela.RzRadioGroup);
    // An index outside 0 to 2, such as -1 for no selection, becomes the liquidated stage. This
    // also keeps the index within tipos further down.
    if (estagio < 0 || estagio > 2)
        estagio = 1;
    // Only the committed stage uses the reserve clause, so it is read for that stage alone;
    // without dm it stays empty.
    const QString reserva = estagio == 0 && dm ? RegrasEducacao::leClausulaReserva(dm->qrAtualiza, RegrasEducacao::Apelidos::Nenhum)
                                               : QString();
    abreConsulta(Query_receita, sqlReceita());
    abreConsulta(QueryTotalRec, sqlTotalReceita());
    // The liquidated or paid stage of a few weeks up to a quarter (the paid
    // stage of any shorter period too): both kinds in one pass over the
    // period's liquidations or payment shares.
    const int dias = diasPeriodo();
    std::optional<std::array<FbResult, 2>> blocos;
    const auto e = estagio == 2 ? RegrasEducacao::Estagio::Paga : RegrasEducacao::Estagio::Liquidada;
    if (estagio != 0 && RegrasEducacao::umaPassagem(e, dias))
        blocos = dosBlocos(*Conexao(), estagio, de(), ate());
    // The committed stage of more than a month: each kind's allocations
    // read first, their commitments through one list of them where the
    // file stores them apart (see emLista).
    std::optional<std::array<std::pair<QString, FbParams>, 2>> listas;
    // emLista has three states: false rules lists out here, true skips the sampling in
    // fichasEmLista, and unset lets the sampling decide.
    if (estagio == 0 && dias > RegrasEducacao::diasPelaData && RegrasEducacao::plano() == RegrasEducacao::Plano::PelasFichas
        && emLista != std::optional<bool>(false))
        listas = fichasEmLista();
    // Fills one kind's data set by the route chosen above. The choice is made per kind for lists:
    // if FM has allocations and FO has none, FM goes through its list and FO through sqlDespesa.
    auto despesa = [&](ClientDataSet &ds, const QString &tipo, std::size_t b) {
        if (blocos) {
            ds.close();
            ds.loadFrom((*blocos)[b]);
        } else if (listas && !(*listas)[b].first.isEmpty()) {
            // A copy of the list's parameters, to which the period is added, since this call takes
            // its parameters explicitly.
            FbParams p = (*listas)[b].second;
            p[QStringLiteral("DATA1")] = de();
            p[QStringLiteral("DATA2")] = ate();
            RelatorioPI::abreConsulta(*Conexao(), ds, sqlEmpenhadaDaLista((*listas)[b].first, reserva, dias), p);
        }
        else
            abreConsulta(ds, sqlDespesa(tipo, estagio, reserva, dias));
    };
    despesa(Query_Fm, QStringLiteral("FM"), 0);
    abreConsulta(Query_Transf_Fm, sqlTransferencia(QStringLiteral("FM"), Ano));
    despesa(Query_Fo, QStringLiteral("FO"), 1);
    abreConsulta(Query_transf_Fo, sqlTransferencia(QStringLiteral("FO"), Ano));
    // Needs all six data sets open, and must come before montaRelatorio, which copies the results
    // into the report's variables.
    calcula();
    static const char *const tipos[] = {"EMPENHADA", "LIQUIDADA", "PAGA"};
    montaRelatorio(QLatin1String(tipos[estagio]));
    imprimir(*m_relatorio);
    // Closed only after printing, because the pipelines fetch their rows from the first, third and
    // fourth of these while the report runs.
    for (ClientDataSet *ds : {&Query_receita, &QueryTotalRec, &Query_Fm, &Query_Fo, &Query_Transf_Fm, &Query_transf_Fo})
        ds->close();
}

// Turns the open data sets into the printed figures. Worked example: marked revenue 1000, total
// revenue 1300, magisterio 650, outras 300. Then diferenca is 650 - 600 = 50, percent1 is 650 /
// 1300 = 50 %, percent2 is 30 % and percent3 is 95 %. The first two shares do not add up to the
// third because percent1 has another divisor.
void TdmFundebPI::calcula()
{
    Valores &v = m_valores;
    auto texto = [](ClientDataSet &ds, const char *campo) { return ds.value(QLatin1String(campo)).toString(); };
    v.receita = somaMarcados(Query_receita, QStringLiteral("RECEITA"),
                             [&] { return MarcasPI::receitaFundeb(texto(Query_receita, "FONGRUPO")); });
    v.magisterio = somaMarcados(Query_Fm, QStringLiteral("VADEM"), [&] {
        return MarcasPI::despesaMagisterio(texto(Query_Fm, "FONGRUPO"), texto(Query_Fm, "VINGRUPO"));
    });
    v.outras = somaMarcados(Query_Fo, QStringLiteral("VADEM"), [&] {
        return MarcasPI::despesaOutras(texto(Query_Fo, "FONGRUPO"), texto(Query_Fo, "VINGRUPO"));
    });
    // valor reads the current row, so the single-row results are placed on it first.
    QueryTotalRec.first();
    Query_Transf_Fm.first();
    Query_transf_Fo.first();
    v.receitaTotal = valor(QueryTotalRec, QStringLiteral("RECEITA"));
    v.transfFM = valor(Query_Transf_Fm, QStringLiteral("TRANSF"));
    v.transfFO = valor(Query_transf_Fo, QStringLiteral("TRANSF"));
    // the minimum is 60 % whatever the exercise
    v.diferenca = v.magisterio - v.receita * Currency::fromDecimal(Decimal(6, 1));
    // transfFO enters totalFO and through it total; transfFM enters neither.
    v.totalFO = v.transfFO + v.outras;
    v.total = v.magisterio + v.totalFO;
    // the teachers' share is taken of every FUNDEB revenue, the others of the marked one
    v.percent1 = razao(v.magisterio, v.receitaTotal) * 100;
    v.percent2 = razao(v.outras, v.receita) * 100;
    // The Currency division has no guard of its own, unlike razao, hence the test. Without marked
    // revenue percent3 keeps the 0 that gera's reset gave it.
    if (v.receita > Currency())
        v.percent3 = (razao(v.outras, v.receita) + (v.magisterio / v.receita).toDouble()) * 100;
}

// Builds the report anew for each print: heading, one subreport for each of the three parts, and
// the closing lines. It reads m_valores as it goes, so later changes to the figures do not reach a
// report already built.
void TdmFundebPI::montaRelatorio(const QString &tipo)
{
    const Valores &v = m_valores;
    m_pipelines.clear();
    m_relatorio = std::make_unique<Relatorio>(QStringLiteral("Relatorio"));
    Relatorio &r = *m_relatorio;
    configuraPreview(r, Relatorio::Papel::Carta, false);
    r.duasPassagens = true;
    r.nomeExibido = QStringLiteral("Despesas Realizadas com Recursos do FUNDEB de ") + dataDe + QStringLiteral(" a ") + dataAte;
    auto ppRec = std::make_unique<PipelineDataSet>(Query_receita);
    auto ppFm = std::make_unique<PipelineDataSet>(Query_Fm);
    auto ppFo = std::make_unique<PipelineDataSet>(Query_Fo);
    Pipeline *rec = ppRec.get(), *fm = ppFm.get(), *fo = ppFo.get();
    // The report's elements hold plain pointers to the pipelines, so these are owned by the object
    // and outlive this method; printing starts after it returns.
    m_pipelines.push_back(std::move(ppRec));
    m_pipelines.push_back(std::move(ppFm));
    m_pipelines.push_back(std::move(ppFo));

    Banda &c = r.cabecalho;
    c.altura = 44;
    adicionaEntidade(c);
    // Must follow adicionaEntidade, which supplies the components searched here.
    for (const auto &k : c.componentes)
        if (k->nome() == QStringLiteral("ppDBText4"))
            k->visivel = false; // the exercise prints after its label
    rotulo(c, QStringLiteral("ppLabelExercicio"), QRectF(120, 15, 50, 4), QStringLiteral("Obrelo Exercício:"), false, Alinhamento::Direita);
    campo(c, QStringLiteral("ppDBMEXER"), QRectF(171, 15, 26, 4), &ppCliente(), QStringLiteral("MEXER"));
    rotulo(c, QStringLiteral("TITULO"), QRectF(0, 20, 203, 5),
           QStringLiteral("RESUMO DAS DESPESAS REALIZADAS COM RECURSOS DO FUNDEB - ") + campoCliente(QStringLiteral("MEXER")), true,
           Alinhamento::Centro)
        .fonte.tamanho = 10;
    rotulo(c, QStringLiteral("PPPERI"), QRectF(0, 25.5, 203, 4), QStringLiteral("De ") + dataDe + QStringLiteral(" a ") + dataAte,
           true, Alinhamento::Centro);
    rotulo(c, QStringLiteral("ppLabelLei"), QRectF(0, 30, 100, 4), QStringLiteral("Lei 11.494/2007, Art. 22º"));
    rotulo(c, QStringLiteral("PPTIPO"), QRectF(103, 30, 100, 4), tipo, true, Alinhamento::Direita);
    rotulo(c, QStringLiteral("ppLabelDiscriminacao"), QRectF(0, 38, 100, 4), QStringLiteral("Discriminação"), true);
    rotulo(c, QStringLiteral("ppLabelValor"), QRectF(135, 38, 28, 4), QStringLiteral("Valor"), true, Alinhamento::Direita);
    rotulo(c, QStringLiteral("ppLabelPercent"), QRectF(165, 38, 28, 4), QStringLiteral("Percent"), true, Alinhamento::Direita);
    c.adiciona<Linha>(QStringLiteral("ppLineCabecalho"), QRectF(0, 43, 203, 0.5));

    // One part: its title lines, groups by FONGRUPO with their subtotals,
    // the rows, and the lines of its end.
    auto parte = [&](const QString &nome, Pipeline *p, const QStringList &titulos, const QString &campoValor,
                     const std::function<void(Relatorio &)> &detalhe, const std::function<bool()> &marcado) {
        auto sub = std::make_unique<Relatorio>(nome);
        sub->pipeline = p;
        double y = 0;
        for (int i = 0; i < titulos.size(); ++i, y += 5)
            rotulo(sub->titulo, nome + QStringLiteral("Titulo") + QString::number(i + 1), QRectF(0, y, 203, 4.5), titulos[i], true,
                   Alinhamento::Centro);
        // After the loop y is 5 per title, so one title gives a height of 6 and two give 11.
        sub->titulo.altura = y + 1;
        // The group breaks when FONGRUPO changes between neighbouring rows. Rows out of that order
        // would print the same group more than once, each time with a partial subtotal.
        Grupo &g = sub->adicionaGrupo(nome + QStringLiteral("FONGRUPO"), {QStringLiteral("FONGRUPO")});
        g.cabecalho.altura = 4.5;
        campo(g.cabecalho, nome + QStringLiteral("FONGRUPO"), QRectF(0, 0, 12, 4), p, QStringLiteral("FONGRUPO"), true);
        quebraECresce(largura(campo(g.cabecalho, nome + QStringLiteral("FONGRUPODESC"), QRectF(14, 0, 120, 4), p,
                                    QStringLiteral("FONGRUPODESC"), true),
                              70));
        g.rodape.altura = 5;
        rotulo(g.rodape, nome + QStringLiteral("Subtotal"), QRectF(14, 0.5, 60, 4), QStringLiteral("Subtotal"), true);
        // The subtotal adds every row of the group, marked or not, so the subtotals of a part can
        // exceed the total in its summary, which counts marked rows only.
        auto &k = g.rodape.adiciona<CalculoBD>(nome + QStringLiteral("SomaGrupo"), QRectF(135, 0.5, 28, 4), p, campoValor);
        k.escopo = CalculoBD::Escopo::Grupo;
        k.grupo = &g;
        k.formato = moeda;
        k.alinhamento = Alinhamento::Direita;
        k.fonte.negrito = true;
        Banda &d = sub->detalhe;
        d.altura = 4;
        detalhe(*sub);
        auto &t = campo(d, nome + campoValor, QRectF(135, 0, 28, 4), p, campoValor);
        t.formato = moeda;
        t.alinhamento = Alinhamento::Direita;
        marca(d, nome + QStringLiteral("marcado"), 166, p, marcado);
        return sub;
    };
    auto texto = [](Pipeline *p, const char *campo) { return p->valor(QLatin1String(campo)).toString(); };

    // The marking lambda takes rec and texto by copy because it is evaluated for each row during
    // printing, when the locals of this method are gone.
    auto receita = parte(
        QStringLiteral("srReceita"), rec, {QStringLiteral("Receitas do Fundef")}, QStringLiteral("RECEITA"),
        [rec](Relatorio &s) {
            campo(s.detalhe, QStringLiteral("srReceitaCODRE"), QRectF(5, 0, 30, 4), rec, QStringLiteral("CODRE"));
            quebraECresce(largura(campo(s.detalhe, QStringLiteral("srReceitaNOMRE"), QRectF(36, 0, 97, 4), rec, QStringLiteral("NOMRE")), 60));
        },
        [rec, texto] { return MarcasPI::receitaFundeb(texto(rec, "FONGRUPO")); });
    {
        Banda &s = receita->sumario;
        s.altura = 11;
        rotulo(s, QStringLiteral("ppLabelTotalReceita"), QRectF(5, 1, 100, 4), QStringLiteral("Total da Receita ( I )"), true);
        // The exact decimal replaces the double passed just before, so the printed amount does not
        // go through binary rounding.
        numero(s, QStringLiteral("ppVarFundeb"), 135, 1, v.receita.toDouble(), entreParenteses).valor = v.receita.toDecimal();
        rotulo(s, QStringLiteral("ppLabel100"), QRectF(165, 1, 28, 4), QStringLiteral("100,00 %"), true, Alinhamento::Direita);
        rotulo(s, QStringLiteral("ppLabelAsteriscosReceita"), QRectF(0, 6, 203, 4), notaAsteriscos);
    }
    // Returns the function that fills a detail band, shared by the two expense parts; nome
    // prefixes the component names to keep them distinct.
    auto detalheDespesa = [](const QString &nome, Pipeline *p) {
        return [nome, p](Relatorio &s) {
            largura(campo(s.detalhe, nome + QStringLiteral("CATEC"), QRectF(5, 0, 18, 4), p, QStringLiteral("CATEC")), 12);
            campo(s.detalhe, nome + QStringLiteral("VINGRUPO"), QRectF(24, 0, 8, 4), p, QStringLiteral("VINGRUPO"));
            quebraECresce(largura(campo(s.detalhe, nome + QStringLiteral("NOCAT"), QRectF(33, 0, 100, 4), p, QStringLiteral("NOCAT")), 60));
        };
    };
    auto magisterio = parte(QStringLiteral("srMagisterio"), fm,
                            {QStringLiteral("Remuneração dos Profissionais do Magistério"),
                             QStringLiteral("Art. 22º Lei 11.494/2007 (mínimo de 60%)")},
                            QStringLiteral("VADEM"), detalheDespesa(QStringLiteral("srMagisterio"), fm),
                            [fm, texto] { return MarcasPI::despesaMagisterio(texto(fm, "FONGRUPO"), texto(fm, "VINGRUPO")); });
    {
        Banda &s = magisterio->sumario;
        s.altura = 21;
        rotulo(s, QStringLiteral("ppLabelTransfFM"), QRectF(5, 1, 100, 4), QStringLiteral("Transf ao Fundo de Seguridade"));
        numero(s, QStringLiteral("TransfFM"), 135, 1, 0, moeda).valor = v.transfFM.toDecimal();
        rotulo(s, QStringLiteral("ppLabelSubTotalII"), QRectF(5, 6, 100, 4), QStringLiteral("Sub Total ( II )"), true);
        numero(s, QStringLiteral("ppVarTransf"), 135, 6, 0, entreParenteses).valor = v.magisterio.toDecimal();
        numero(s, QStringLiteral("percent1"), 165, 6, v.percent1, percentual);
        rotulo(s, QStringLiteral("ppLabelDiferenca"), QRectF(5, 11, 100, 4), QStringLiteral("Diferença  ( II - ( 60% de I ) )"), true);
        // Positive when the teachers' expense exceeds 60 % of the marked revenue, negative when it
        // falls short.
        numero(s, QStringLiteral("Diferenca"), 135, 11, 0, moeda).valor = v.diferenca.toDecimal();
        rotulo(s, QStringLiteral("ppLabelAsteriscosFM"), QRectF(0, 16, 203, 4), notaAsteriscos);
    }
    auto outras = parte(QStringLiteral("srOutras"), fo, {QStringLiteral("Manutenção e Desenvolvimento do Ensino Fundamental")},
                        QStringLiteral("VADEM"), detalheDespesa(QStringLiteral("srOutras"), fo),
                        [fo, texto] { return MarcasPI::despesaOutras(texto(fo, "FONGRUPO"), texto(fo, "VINGRUPO")); });
    {
        Banda &s = outras->sumario;
        s.altura = 21;
        rotulo(s, QStringLiteral("ppLabelTransfFO"), QRectF(5, 1, 100, 4), QStringLiteral("Transf ao Fundo de Seguridade"));
        numero(s, QStringLiteral("TransfFO"), 135, 1, 0, moeda).valor = v.transfFO.toDecimal();
        rotulo(s, QStringLiteral("ppLabelSubTotalFO"), QRectF(5, 6, 100, 4), QStringLiteral("Sub Total"), true);
        numero(s, QStringLiteral("TotalDespesaFOGeral"), 135, 6, 0, moeda).valor = v.totalFO.toDecimal();
        numero(s, QStringLiteral("percent2"), 165, 6, v.percent2, percentual);
        rotulo(s, QStringLiteral("ppLabelTotalGeral"), QRectF(5, 11, 100, 4), QStringLiteral("Total da Despesa Realizada"), true);
        numero(s, QStringLiteral("totalGeral"), 135, 11, 0, moeda).valor = v.total.toDecimal();
        numero(s, QStringLiteral("percent3"), 165, 11, v.percent3, percentual);
        rotulo(s, QStringLiteral("ppLabelAsteriscosFO"), QRectF(0, 16, 203, 4), notaAsteriscos);
    }
    Banda &d = r.detalhe;
    d.altura = 30;
    // Moving hands each part over to the main report and leaves the local pointer null, so changes
    // to a part belong above these lines.
    d.adiciona<SubRelatorio>(QStringLiteral("srReceita"), QRectF(0, 0, 203, 5), std::move(receita));
    d.adiciona<SubRelatorio>(QStringLiteral("srMagisterio"), QRectF(0, 10, 203, 5), std::move(magisterio));
    d.adiciona<SubRelatorio>(QStringLiteral("srOutras"), QRectF(0, 20, 203, 5), std::move(outras));
    Banda &s = r.sumario;
    s.altura = 40;
    rotulo(s, QStringLiteral("nomedata"), QRectF(0, 2, 203, 4), linhaCidadeData(), false, Alinhamento::Direita);
    assinaturasEntidade(s, &ppCliente(), 1, 24);
    // Runs when printing begins. r refers to the report that m_relatorio owns, so the reference is
    // still good then; without dm the logo step is skipped.
    r.antesImprimir = [this, &r] {
        if (dm)
            mostraLogo(r, {QStringLiteral("ppDBImage1")}, dm->cdsLogo);
    };
}
