/*
 * Computes and prints the FUNDEB revenue and expenditure of a period, by the chosen stage and the
 * rules of each era. botaoImprimir checks the period and starts the era dispatch; gera then opens
 * the revenue, fills Query_Fm (pay) and Query_Fo (other expenses), has calcula derive the totals
 * and montaRelatorio lay them out. The two expenditure datasets can be filled by separate queries,
 * by one pass over both blocks or through allocation lists, and each way must leave the columns
 * CATEC, NOCAT and VADEM. The results are kept in m_valores, while the report reads its rows from
 * the datasets, which must stay open until it is printed.
 */
#include "statements/fundeb_expenditure/TdmFundefPeriodo.h"

#include "framework/connection/BaseDados.h"
#include "framework/reports/ConvencoesRelatorio.h"
#include "framework/connection/Funcoes.h"
#include "statements/pattern/LayoutEducacao.h"
#include "statements/pattern/ListaFichas.h"
#include "statements/pattern/SomaPorBlocos.h"

using namespace RegrasEducacao;

namespace {

// The sum runs in double and becomes Currency once, at the end, so the single rows are not
// rounded. An empty dataset gives zero. The cursor goes back to the first row because the same
// dataset is walked again for the kept rows and for the report.
Currency somaVadem(ClientDataSet &ds, const QString &campo)
{
    double soma = 0;
    for (ds.first(); !ds.eof(); ds.next())
        soma += ds.value(campo).toDouble();
    ds.first();
    return Currency::fromDouble(soma);
}

// For the queries that return one aggregate row. A dataset without rows gives zero instead of
// reading a field that has no current record.
Currency primeiro(ClientDataSet &ds, const QString &campo)
{
    ds.first();
    return ds.isEmpty() ? Currency() : Currency::fromDouble(ds.value(campo).toDouble());
}

// The texts of the layouts: up to 2018, 2019-2020 as the layout has them,
// and from 2021.
struct Textos
{
    // An empty maximo means that the block prints no second title line and its title band is
    // lower.
    QString lei, receitas, pagamento, minimo, diferenca, outras, maximo, subPagamento, subOutras, total;
};

Textos textos(Era era)
{
    if (era == Era::Ate2018)
        return {QStringLiteral("Lei 14.113/2020, Art. 26º"), QStringLiteral("Receitas do Fundef"),
                QStringLiteral("Remuneração dos Profissionais do Magistério"),
                QStringLiteral("Art. 26º Lei 14.113/2020 (mínimo de 70%)"), QStringLiteral("Diferença  ( II - ( 60% de I ) )"),
                QStringLiteral("Manutenção e Desenvolvimento do Ensino Fundamental"), QString(),
                QStringLiteral("Sub Total ( II )"), QStringLiteral("Sub Total"), QStringLiteral("Total da Despesa Realizada")};
    Textos t{QStringLiteral("Lei 14.113/2020, Art. 26º"), QStringLiteral("Receitas Recebidas do Fundeb"),
             QStringLiteral("Remuneração dos Profissionais da Educação Base"),
             QStringLiteral("Art. 26º Lei 14.113/2020 (mínimo de 70%)"), QStringLiteral("Diferença  ( II - ( 70% de I ) )"),
             QStringLiteral("Outras Despesas do Fundeb"), QStringLiteral("(Máximo de 30%)"), QStringLiteral("Sub Total ( II )"),
             QStringLiteral("Sub Total (III)"), QStringLiteral("Total das Despesas com o Fundeb (IV) = (II) + (III)")};
    // The 2019-2020 texts are the base: from 2021 six of the ten are replaced, and the revenue
    // title, both subtotals and the grand total stay. A change to one of those four therefore
    // shows in both layouts.
    if (era != Era::De2019a2020) {
        t.lei = QStringLiteral("Lei 14.113/2020 - Art. 26");
        t.pagamento = QStringLiteral("Remuneração dos Profissionais da Educação Básica (II)");
        t.minimo = QStringLiteral("Art. 26º Lei 14.113/2020 (mínimo de 70% dos Recursos do Fundeb)");
        t.diferenca = QStringLiteral("Diferença [II - (70% de I)]");
        t.outras = QStringLiteral("Outras Despesas do Fundeb (III)");
        t.maximo = QStringLiteral("(Máximo de 30% dos Recursos do Fundeb)");
    }
    return t;
}

} // namespace

TdmFundefPeriodo::TdmFundefPeriodo() = default;
TdmFundefPeriodo::~TdmFundefPeriodo() = default;

// Paid is the fallback: checkPaga is not asked, so a window with no radio checked also counts as
// paid.
Estagio TdmFundefPeriodo::estagio() const
{
    if (gerenciaRadio(QStringLiteral("IS_CHECKED"), tela.checkEmp))
        return Estagio::Empenhada;
    if (gerenciaRadio(QStringLiteral("IS_CHECKED"), tela.checkLiq))
        return Estagio::Liquidada;
    return Estagio::Paga;
}

void TdmFundefPeriodo::botaoImprimir()
{
    // When the period is not accepted the run ends here, before a query is opened or a report
    // built.
    if (!lePeriodo(tela.edtDe, tela.edtAte, TipoMensagem::Informacao))
        return;
    geraPorEra();
}

// Gives the revenue query in two forms over the same selection and period: one row per revenue
// code with its name, or the single total. Because both share the filter, the total printed under
// the list agrees with its rows; a change to the filter must reach both.
QString TdmFundefPeriodo::sqlReceitas(Era era, bool porCodigo) const
{
    QString familia;
    // Up to 2018 the allocation's own TIPO marks the revenue. Later eras go by the revenue code,
    // and the codes under 1321 count only when their funding source also matches, since the code
    // alone does not tell them apart.
    if (era == Era::Ate2018) {
        familia = QStringLiteral("RECDIS.TIPO='FU' AND NOT RECDIS.EXTRA='S'");
    } else if (era != Era::Apos2021) {
        familia = QStringLiteral("(RECDIS.CODRE LIKE '1758.01.1.1%' OR RECDIS.CODRE LIKE '1718.09.1.1%' OR "
                                 "(RECDIS.CODRE LIKE '1321%' AND %1)) AND NOT RECDIS.EXTRA='S'")
                      .arg(qualquerMascara(QStringLiteral("RECDIS.FONTE_STN"), fontesReceitaFundeb(era)));
    } else {
        // An RS entity keeps the 2018 chart's FUNDEB receipts in 2022.
        const bool rs2022 = !(dm && dm->CadCli && dm->CadCli->Exercicio().toInt() > 2022)
                            && campoCliente(QStringLiteral("EST")) == QLatin1String("RS");
        // Example: in 2022 an entity with EST "RS" is read by the 1758 and 1718 codes, one of
        // another state by 1751.50 and 1715; from 2023 both use the latter. The 1321 codes with
        // source 54 are added in either case.
        familia = (rs2022 ? QStringLiteral(" (RECDIS.codre LIKE '1758.01.1.1%' OR RECDIS.codre LIKE '1718.09.1.1%' OR ")
                          : QStringLiteral(" (RECDIS.codre LIKE '1751.50%' OR RECDIS.codre LIKE '1715.%' OR "))
                  + QStringLiteral("(RECDIS.codre LIKE '1321%' AND (RECDIS.FONTE_STN LIKE '_.54%'))) AND NOT RECDIS.EXTRA='S' ");
    }
    // Both ends of the period are included. The revenue queries name their dates DATA1 and DATA2,
    // the expenditure queries DE and ATE; the callers hand over just the SQL text, so these names
    // must stay as they are.
    const QString periodo = QStringLiteral("RECEIT.DTLAN>=:DATA1 AND RECEIT.DTLAN<=:DATA2");
    // The LEFT JOIN keeps a revenue code that has no entry in RECTAB: it comes out with an empty
    // name, and its amount is not lost from the list.
    if (porCodigo && plano() == Plano::ComoEscrito)
        return QStringLiteral("select RECDIS.codre,RECTAB.NOMRE,CAST(sum(receit.varec) AS DOUBLE PRECISION) as receita "
                              "from RECDIS INNER JOIN RECEIT ON RECEIT.FICHA = RECDIS.FICHA "
                              "LEFT JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE WHERE %1 AND %2 "
                              "group by RECDIS.CODRE,RECTAB.NOMRE")
            .arg(familia, periodo);
    // Here the amounts are summed by code alone and the names are attached to the finished totals,
    // so RECTAB takes no part in the grouping.
    if (porCodigo)
        return nomeiaTotais(QStringLiteral("select RECDIS.CODRE, CAST(sum(receit.varec) AS DOUBLE PRECISION) as RECEITA "
                                           "from RECDIS INNER JOIN RECEIT ON RECEIT.FICHA = RECDIS.FICHA WHERE %1 AND %2 "
                                           "group by RECDIS.CODRE")
                                .arg(familia, periodo),
                            QStringLiteral("CODRE"), QStringLiteral("RECTAB"), QStringLiteral("NOMRE"), {QStringLiteral("RECEITA")});
    // Without GROUP BY the aggregate returns one row even when nothing was collected; its amount
    // is then NULL.
    return QStringLiteral("SELECT CAST(SUM(RECEIT.VAREC) AS DOUBLE PRECISION) AS RECEITA FROM RECEIT "
                          "INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA WHERE %1 AND %2")
        .arg(periodo, familia);
}

// The condition that picks one block's allocations: pay when pagamento is true, other expenses
// when false. It tests the allocation's columns alone, which lets empenhadaEmListas use it on
// DESDIS without joining the commitments.
QString TdmFundefPeriodo::selecaoBloco(Era era, Estagio e, bool pagamento) const
{
    // The alias must agree with the text below: the selection after 2021 names A directly, which
    // exists only when DESDIS is joined under that alias. The methods that build the surrounding
    // queries derive it in the same way.
    const Apelidos apelidos = era == Era::Apos2021 ? Apelidos::BeA : Apelidos::Nenhum;
    const QString d = desdis(apelidos);
    // The paid stage takes what is not marked 'S', the other stages just what is marked 'N'. An
    // allocation with another mark, such as a blank, therefore counts when paid but not when
    // committed or liquidated. A NULL mark fails both tests.
    const QString orcamento = e == Estagio::Paga ? QStringLiteral("NOT %1.EXTRA='S'").arg(d) : QStringLiteral("%1.EXTRA='N'").arg(d);
    QString selecao;
    switch (era) {
    case Era::Ate2018:
        selecao = QStringLiteral(" (DESDIS.TIPO='%1' AND %2) ").arg(pagamento ? QStringLiteral("FM") : QStringLiteral("FO"), orcamento);
        break;
    case Era::De2019a2020:
    case Era::Em2021: {
        // The two lists must not overlap, or an expense would be counted in both blocks. Sources
        // 116 and 117 appear in both, so their last part divides them: "_.116.0060" is pay and
        // "_.116.0040" the other block. The leading underscore accepts any one character.
        QStringList fontes = pagamento ? QStringList{QStringLiteral("_.112.%"), QStringLiteral("_.114.%"), QStringLiteral("_.116.0060"), QStringLiteral("_.117.0060")}
                                       : QStringList{QStringLiteral("_.113.%"), QStringLiteral("_.115.%"), QStringLiteral("_.116.0040"), QStringLiteral("_.117.0040")};
        if (era == Era::Em2021) {
            // Pay takes the .0060 detail of source 129, the other block its
            // .0040 detail, as for 116 and 117: no source counts twice.
            if (pagamento)
                fontes << QStringLiteral("_.118%") << QStringLiteral("_.129.0060");
            else
                fontes << QStringLiteral("_.119%") << QStringLiteral("_.129.0040");
        }
        selecao = QStringLiteral(" %1 AND %2 ").arg(qualquerMascara(QStringLiteral("DESDIS.FONTE_STN"), fontes), orcamento);
        break;
    }
    case Era::Apos2021:
        // The complement is text: compared as text, NULL or empty as '0'.
        selecao = pagamento ? QStringLiteral(" (A.FONTE_STN LIKE '_.54%' AND A.COMPFR_STN = '1070')")
                            : QStringLiteral(" (A.FONTE_STN LIKE '_.54%' AND COALESCE(NULLIF(TRIM(A.COMPFR_STN), ''), '0') = '0')");
        selecao += QStringLiteral(" AND ") + orcamento;
        break;
    }
    return selecao;
}

// One block's expenditure by category. The clause is appended as it stands after the selection, so
// it must be empty or bring its own leading AND.
QString TdmFundefPeriodo::sqlDespesas(Era era, Estagio e, bool pagamento, const QString &clausula) const
{
    const Apelidos apelidos = era == Era::Apos2021 ? Apelidos::BeA : Apelidos::Nenhum;
    const int dias = diasPeriodo();
    // The form supplies the date column that the period is tested on. It must be asked with the
    // same stage, aliases and number of days as somaPorCategoria, or the condition could name a
    // table that the query does not join.
    const FormaEstagio f = formaEstagio(e, apelidos, dias);
    return somaPorCategoria(e, apelidos, dias,
                            QStringLiteral("(%1 >= :DE AND %1 <= :ATE) AND %2 %3").arg(f.data, selecaoBloco(era, e, pagamento), clausula));
}

// The liquidated or paid stage of both blocks in one pass (formaPorData),
// each block with its reserve clause, summed by block and category
// (SomaPorBlocos), named and loaded into the datasets the per-block queries
// would fill, with their columns. False (nothing filled) when the amounts
// are not exact numbers.
bool TdmFundefPeriodo::dosBlocos(Era era, Estagio e, const QString &clausulaPagamento, const QString &clausulaOutras)
{
    const Apelidos apelidos = era == Era::Apos2021 ? Apelidos::BeA : Apelidos::Nenhum;
    const FormaEstagio f = formaPorData(e, apelidos);
    // Each selection is a chain of ANDs; the parentheses keep it one unit where it is joined by
    // OR, followed by a clause or tested in the CASE.
    const QString fm = QLatin1Char('(') + selecaoBloco(era, e, true) + QLatin1Char(')');
    const QString fo = QLatin1Char('(') + selecaoBloco(era, e, false) + QLatin1Char(')');
    // The two blocks' selections never hold together. Their allocations'
    // test stands on its own, so that only their commitments are walked;
    // the reserve clause (on the commitment) after it, of each block.
    QString condicao = QStringLiteral("(%1 OR %2)").arg(fm, fo);
    // Equal clauses are appended once for both blocks: none when liquidated, the same one when
    // paid after 2021. Paid in 2020 they differ, and the condition becomes (pay or other) AND
    // ((pay with clause) OR (other)), so the other block keeps its reserve commitments in the
    // count.
    if (clausulaPagamento == clausulaOutras)
        condicao += clausulaPagamento;
    else
        condicao += QStringLiteral(" AND ((%1%2) OR (%3%4))").arg(fm, clausulaPagamento, fo, clausulaOutras);
    // Rows outside both blocks are already excluded by the condition, so ELSE can only mean other
    // expenses. The number is also the index into destino below: 0 fills Query_Fm, 1 fills
    // Query_Fo.
    const QString sql = QStringLiteral("SELECT CASE WHEN %1 THEN 0 ELSE 1 END AS BLOCO, %2.CATEC, %3 FROM %4 "
                                       "WHERE %5 >= :DE AND %5 <= :ATE AND %6")
                            .arg(fm, despes(apelidos), f.valor, f.tabelas, f.data, condicao);
    const auto blocos = SomaPorBlocos::soma(*Conexao(), sql, {{QStringLiteral("DE"), de()}, {QStringLiteral("ATE"), ate()}}, 2, 1);
    if (!blocos)
        return false;
    // The column descriptions come from the per-block query itself, so readers find the same
    // fields whichever way the data was loaded. The reserve clause does not affect the columns and
    // is left empty. The rows below must follow that column order.
    const std::vector<FbColumn> colunas = SomaPorBlocos::colunas(*Conexao(), sqlDespesas(era, e, true, QString()));
    const QHash<QString, DbValue> nomes = SomaPorBlocos::nomes(*Conexao(), QStringLiteral("SELECT CATEC, NOME FROM TABCATEC"));
    ClientDataSet *destino[2] = {&Query_Fm, &Query_Fo};
    for (int b = 0; b < 2; ++b) {
        FbResult r;
        r.columns = colunas;
        for (const SomaPorBlocos::Grupo &g : (*blocos)[static_cast<std::size_t>(b)]) {
            const DbValue &catec = g.chave[0];
            // A group without a category stays as a row with a NULL name, and so does a category
            // missing from TABCATEC. A group without a sum gets NULL, not zero, as SQL's SUM would
            // give.
            r.rows.push_back({catec, catec.isNull() ? DbValue() : nomes.value(SomaPorBlocos::chave(catec)),
                              g.soma ? DbValue(comoDouble(*g.soma)) : DbValue()});
        }
        destino[b]->close();
        destino[b]->loadFrom(r);
    }
    return true;
}

bool TdmFundefPeriodo::empenhadaEmListas(Era era, const QString &clausula)
{
    // emLista has three states: false turns this way off, true forces it, and unset leaves the
    // decision to how the file stores the commitments. An unset value does not equal false here,
    // and the later !emLista asks whether it is unset, not whether it is false.
    if (emLista == std::optional<bool>(false))
        return false;
    const Apelidos apelidos = era == Era::Apos2021 ? Apelidos::BeA : Apelidos::Nenhum;
    const QString d = desdis(apelidos);
    const QString tabela = apelidos == Apelidos::BeA ? QStringLiteral("DESDIS A") : QStringLiteral("DESDIS");
    // each block's allocations, as its selection keeps them
    QList<qint64> fichas[2];
    for (int b = 0; b < 2; ++b) {
        const QString sql = QStringLiteral("SELECT %1.FICHA FROM %2 WHERE %3 ORDER BY 1")
                                .arg(d, tabela, selecaoBloco(era, Estagio::Empenhada, b == 0));
        observaConsulta(sql, {});
        for (const auto &linha : Conexao()->select(sql).rows)
            fichas[b] << linha[0].toInt();
        // A list beyond the maximum gives up the method for both blocks. This and the storage test
        // come before either dataset is touched, so the caller can still run the ordinary queries
        // after a false.
        if (fichas[b].size() > ListaFichas::maximo)
            return false;
    }
    if (!emLista && !ListaFichas::intercaladas(*Conexao(), fichas[0] + fichas[1]))
        return false;
    // The %1 stays open on purpose: somaPorCategoriaDaLista receives the text as a pattern and
    // puts its own date column there.
    const QString periodo = QStringLiteral("(%1 >= :DE AND %1 <= :ATE)");
    ClientDataSet *destino[2] = {&Query_Fm, &Query_Fo};
    for (int b = 0; b < 2; ++b) {
        // With nothing to list, the ordinary query is opened so that the dataset still has its
        // columns for calcula and the report.
        if (fichas[b].isEmpty()) {
            // no allocation: the walk reads nothing either
            abreConsulta(*destino[b], sqlDespesas(era, Estagio::Empenhada, b == 0, clausula));
            continue;
        }
        // The parameters are built anew for each block, because marcadores adds the block's
        // allocation numbers to them; the query text and p belong together.
        FbParams p{{QStringLiteral("DE"), de()}, {QStringLiteral("ATE"), ate()}};
        const QString lista = ListaFichas::marcadores(fichas[b], QStringLiteral("F"), p);
        const QString sql = somaPorCategoriaDaLista(apelidos, diasPeriodo(), lista, periodo, clausula);
        observaConsulta(sql, p);
        destino[b]->close();
        destino[b]->loadFromQuery(*Conexao(), sql, p);
    }
    return true;
}

void TdmFundefPeriodo::transferencias(ClientDataSet &ds, const QString &bloco)
{
    // The column is named after the block, "TransfFM" or "TransfFO", and calcula reads it by
    // exactly that name.
    const QString coluna = QStringLiteral("Transf") + bloco;
    QString sql;
    // From 2005 the transfers are payments on the block's allocations whose BALCO begins with
    // 3236. Through 2004 they come from TRANSFERENCIA, limited to origin accounts of type 'PR'.
    if (Ano > 2004) {
        const FormaEstagio f = formaPagamentos();
        sql = QStringLiteral("SELECT CAST(SUM(%3)  AS DOUBLE PRECISION) AS %1 FROM %4 WHERE %5>=:DE AND %5<=:ATE and "
                             " DESDIS.tipo='%2' AND DESDIS.BALCO LIKE '3236%' ")
                  .arg(coluna, bloco, f.valor, f.tabelas, f.data);
    } else
        sql = QStringLiteral("SELECT CAST(SUM(TRANSFERENCIA.VALOR)  AS DOUBLE PRECISION) AS %1 FROM TRANSFERENCIA WHERE "
                             "dtlan>=:DE AND dtlan<=:ATE and tipo='%2' AND CONTAORIGEM IN (SELECT CONTA FROM DESCON WHERE TIPO='PR')")
                  .arg(coluna, bloco);
    abreConsulta(ds, sql);
}

void TdmFundefPeriodo::gera(Era era)
{
    const Apelidos apelidos = era == Era::Apos2021 ? Apelidos::BeA : Apelidos::Nenhum;
    // The clause is read with the aliases of this era because it is pasted into the expenditure
    // queries, which use the same ones.
    const QString clausula = leClausulaReserva(dm->qrAtualiza, apelidos);
    abreConsulta(Query_receita, sqlReceitas(era, true));
    abreConsulta(QueryTotalRec, sqlReceitas(era, false));

    // The stage is read once and passed on, so the queries and the stage printed in the heading
    // cannot differ.
    const Estagio e = estagio();
    // Where the reserve clause goes: committed in every era; paid for the
    // pay block from 2019 and for both blocks from 2022; never liquidated.
    const bool clausulaPagamento = e == Estagio::Empenhada || (e == Estagio::Paga && era != Era::Ate2018);
    const bool clausulaOutras = e == Estagio::Empenhada || (e == Estagio::Paga && era == Era::Apos2021);
    // The liquidated or paid stage of a few weeks up to a quarter (the paid
    // stage of any shorter period too): both blocks in one pass over the
    // period's liquidations or payment shares.
    // The committed stage of more than a month: each block's allocations
    // read first, their commitments through one list of them where the
    // file stores them apart (see emLista).
    const bool umaPassagem =
        (RegrasEducacao::umaPassagem(e, diasPeriodo())
         && dosBlocos(era, e, clausulaPagamento ? clausula : QString(), clausulaOutras ? clausula : QString()))
        || (e == Estagio::Empenhada && diasPeriodo() > diasPelaData && plano() == Plano::PelasFichas
            && empenhadaEmListas(era, clausula));
    // The faster ways return true only after filling both datasets. When neither applies, or the
    // one tried gives up, each block gets its own query here and below, with the same clauses.
    if (!umaPassagem)
        abreConsulta(Query_Fm, sqlDespesas(era, e, true, clausulaPagamento ? clausula : QString()));
    iniciaForm();
    // The transfers exist in the layout up to 2018 only; for later eras calcula leaves their
    // amounts at zero.
    if (era == Era::Ate2018)
        transferencias(Query_Transf_Fm, QStringLiteral("FM"));
    if (!umaPassagem)
        abreConsulta(Query_Fo, sqlDespesas(era, e, false, clausulaOutras ? clausula : QString()));
    if (era == Era::Ate2018)
        transferencias(Query_transf_Fo, QStringLiteral("FO"));

    calcula(era);
    // Copies the rows of a dataset out, as the datasets are closed at the end of the run, and
    // rewinds it so that the report starts at the first row.
    auto linhas = [](ClientDataSet &ds) {
        std::vector<std::vector<DbValue>> r;
        for (ds.first(); !ds.eof(); ds.next()) {
            std::vector<DbValue> linha;
            for (int i = 0; i < ds.fieldCount(); ++i)
                linha.push_back(ds.value(i));
            r.push_back(std::move(linha));
        }
        ds.first();
        return r;
    };
    // The rows must be stored after calcula, which replaces m_valores as a whole and would discard
    // them.
    m_valores.linhasPagamento = linhas(Query_Fm);
    m_valores.linhasOutras = linhas(Query_Fo);
    montaRelatorio(era, textoEstagio(e));
    imprimir(*m_relatorio);
    // Closing has to wait for the printing, because the child reports read their rows from these
    // datasets.
    for (ClientDataSet *ds : {&Query_receita, &Query_Fm, &Query_Fo, &Query_Transf_Fm, &Query_transf_Fo})
        ds->close();
}

void TdmFundefPeriodo::calcula(Era era)
{
    Valores v;
    v.receita = primeiro(QueryTotalRec, QStringLiteral("RECEITA"));
    if (era == Era::Ate2018) {
        v.transfFM = primeiro(Query_Transf_Fm, QStringLiteral("TransfFM"));
        v.transfFO = primeiro(Query_transf_Fo, QStringLiteral("TransfFO"));
    }
    // From 2019 the transfer amounts are still zero here, so the same sums serve all eras.
    v.pagamento = somaVadem(Query_Fm, QStringLiteral("VADEM")) + v.transfFM;
    v.outras = somaVadem(Query_Fo, QStringLiteral("VADEM")) + v.transfFO;
    v.total = v.pagamento + v.outras;
    const double i = v.receita.toDouble();
    const double minimo = era == Era::Ate2018 ? 0.6 : 0.7;
    // Positive when pay exceeds the minimum share, negative when it falls short. With revenue 1000
    // and pay 650 it is 650 - 600 = 50 up to 2018, and 650 - 700 = -50 from 2019.
    v.diferenca = Currency::fromDouble(v.pagamento.toDouble() - i * minimo);
    // Without positive revenue there is no base to divide by, and the three percentages stay zero.
    if (v.receita > Currency()) {
        const double p = v.pagamento.toDouble() / i * 100.0;
        const double o = v.outras.toDouble() / i * 100.0;
        const bool arredonda = era != Era::Ate2018;
        // From 2019 the percentages are rounded to two decimals: pay of 200 on a revenue of 300
        // gives 66.67. Up to 2018 they keep the decimals that Currency holds.
        v.percPagamento = Currency::fromDouble(arredonda ? Arredonda(p, 2) : p);
        v.percOutras = Currency::fromDouble(arredonda ? Arredonda(o, 2) : o);
        // The total is built from the shares, not from the two percentages above: pay 700 and
        // other 250 on 1000 give (0.7 + 0.25) * 100 = 95. The pay share passes through Currency
        // first, so the last decimals may differ from the sum of the two printed percentages.
        const Currency parte = Currency::fromDouble(v.pagamento.toDouble() / i);
        v.percTotal = Currency::fromDouble((parte.toDouble() + v.outras.toDouble() / i) * 100.0);
    }
    m_valores = v;
}

void TdmFundefPeriodo::montaRelatorio(Era era, const QString &textoEstagio)
{
    using LayoutEducacao::linhaValor;
    const bool ate2018 = era == Era::Ate2018;
    const Textos tx = textos(era);
    // The objects of the later layout carry this suffix in their names; those of the older one
    // have none.
    const QString s = ate2018 ? QString() : QStringLiteral("_apos");
    const QString moeda = QStringLiteral("#,0.00;-#,0.00"), perc = QStringLiteral("#,0.00#;-#,0.00#");
    // The report's fields hold plain pointers to these pipelines, which are owned here. The
    // pipelines and the report are therefore replaced together, and the new ones must live as long
    // as the new report.
    m_pipelines.clear();
    m_relatorio = std::make_unique<Relatorio>(ate2018 ? QStringLiteral("Relatorio") : QStringLiteral("relatorioApos2018"));
    Relatorio &r = *m_relatorio;
    r.nomeExibido = QStringLiteral("Despesas Realizadas com Recursos do FUNDEB de ") + dataDe + QStringLiteral(" a ") + dataAte;
    configuraPreview(r, Relatorio::Papel::Carta, false);
    r.pipeline = &ppCliente();

    Banda &cab = r.cabecalho;
    cab.altura = 45;
    adicionaEntidade(cab, s);
    auto centro = [&](const QString &nome, double y, const QString &texto, bool negrito) -> Rotulo & {
        auto &t = cab.adiciona<Rotulo>(nome, QRectF(0, y, 203, 4.5), texto);
        t.alinhamento = Alinhamento::Centro;
        t.fonte.negrito = negrito;
        return t;
    };
    centro(ate2018 ? QStringLiteral("TITULO") : QStringLiteral("ppTITULO"), 17,
           QStringLiteral("RESUMO DAS DESPESAS REALIZADAS COM RECURSOS DO FUNDEB - ") + campoCliente(QStringLiteral("MEXER")), true);
    centro(QStringLiteral("ppLei") + s, 22, tx.lei, false);
    centro(ate2018 ? QStringLiteral("PPPERI") : QStringLiteral("ppLabel30"), 27, QStringLiteral("De ") + dataDe + QStringLiteral(" a ") + dataAte, false);
    centro(ate2018 ? QStringLiteral("PPTIPO") : QStringLiteral("ppLabel27"), 32, textoEstagio, true);
    // The headings stand over the columns of the lines below: the amount
    // (145 to 175) and the percentage (175 to 200) right-aligned.
    const struct { const char *nome, *texto; double x, largura; Alinhamento alinhamento; } titulos[] = {
        {"ppCEco", "CEco", 5, 25, Alinhamento::Esquerda},
        {"ppDiscriminacao", "Discriminação", 30, 115, Alinhamento::Esquerda},
        {"ppValor", "Valor", 145, 30, Alinhamento::Direita},
        {"ppPercent", "Percent", 175, 25, Alinhamento::Direita}};
    for (const auto &t : titulos) {
        // The headings contain accented letters and are decoded as UTF-8; the object names are
        // plain ASCII.
        auto &h = cab.adiciona<Rotulo>(QLatin1String(t.nome) + s, QRectF(t.x, 39, t.largura, 4), QString::fromUtf8(t.texto));
        h.fonte.negrito = true;
        h.alinhamento = t.alinhamento;
    }

    // The three blocks, each a child report over its dataset.
    double y = 0;
    // Builds one child report with title, rows and an empty summary that the caller fills through
    // the returned reference. Each call places its block 6 below the last, at 0, 6 and 12, so the
    // order of the calls is the order on the page.
    auto bloco = [&](const QString &nome, ClientDataSet &ds, const QStringList &campos, const QString &tituloBloco,
                     const QString &subtitulo) -> Relatorio & {
        auto filho = std::make_unique<Relatorio>(nome);
        auto pipe = std::make_unique<PipelineDataSet>(ds);
        filho->pipeline = pipe.get();
        filho->titulo.altura = subtitulo.isEmpty() ? 5 : 9;
        filho->titulo.adiciona<Rotulo>(nome + QStringLiteral("_titulo"), QRectF(5, 0, 190, 4.5), tituloBloco).fonte.negrito = true;
        if (!subtitulo.isEmpty())
            filho->titulo.adiciona<Rotulo>(nome + QStringLiteral("_subtitulo"), QRectF(5, 4.5, 190, 4.5), subtitulo);
        filho->detalhe.altura = 4.5;
        // The same left edges and widths as the headings above: code at 5, name at 30, amount at
        // 145. They have to be changed together.
        const double xs[] = {5, 30, 145};
        const double ls[] = {25, 115, 30};
        for (int c = 0; c < 3; ++c) {
            auto &t = filho->detalhe.adiciona<TextoBD>(nome + QLatin1Char('_') + campos[c], QRectF(xs[c], 0, ls[c], 4), pipe.get(), campos[c]);
            if (c == 1)
                quebraECresce(t); // the revenue's or element's name
            if (c == 2) {
                t.formato = moeda;
                t.alinhamento = Alinhamento::Direita;
            }
        }
        // Moving the owner does not move the pipeline itself, so the pointers already given to the
        // child report and its fields stay valid.
        m_pipelines.push_back(std::move(pipe));
        auto &sub = r.detalhe.adiciona<SubRelatorio>(nome, QRectF(0, y, 203, 5), std::move(filho));
        y += 6;
        // The child now belongs to the subreport and filho is empty, so the reference is taken
        // from there.
        return sub.relatorio();
    };
    r.detalhe.altura = 20;

    // The order matters: bloco treats the second field as the name, which may wrap, and the third
    // as the amount.
    const QStringList camposReceita = {QStringLiteral("codre"), QStringLiteral("NOMRE"), QStringLiteral("receita")};
    const QStringList camposDespesa = {QStringLiteral("CATEC"), QStringLiteral("NOCAT"), QStringLiteral("VADEM")};
    const Valores &v = m_valores;

    Relatorio &rec = bloco(QStringLiteral("srReceita"), Query_receita, camposReceita, tx.receitas, QString());
    rec.sumario.altura = 5;
    linhaValor(rec.sumario, 0, QStringLiteral("ppTotalReceitaTexto"), QStringLiteral("Total da Receita ( I )"),
               QStringLiteral("TotalReceita"), v.receita.toDecimal(), moeda, true);
    // A fixed text: the revenue is the base of the other percentages.
    rec.sumario.adiciona<Rotulo>(QStringLiteral("ppCem"), QRectF(175, 0, 25, 4), QStringLiteral("100,00")).alinhamento = Alinhamento::Direita;

    // Puts a percentage in the last column; yy must equal the height of the amount line it belongs
    // to.
    auto percentual = [&](Banda &b, double yy, const QString &nome, const Currency &valor) {
        auto &p = b.adiciona<Variavel>(nome, QRectF(175, yy, 25, 4));
        p.valor = valor.toDecimal();
        p.formato = perc;
        p.alinhamento = Alinhamento::Direita;
    };

    Relatorio &fm = bloco(QStringLiteral("srPagamento"), Query_Fm, camposDespesa, tx.pagamento, tx.minimo);
    Relatorio &fo = bloco(QStringLiteral("srOutras"), Query_Fo, camposDespesa, tx.outras, tx.maximo);
    if (ate2018) {
        // Three lines at 0, 4.5 and 9: the transfers, the subtotal that includes them, and the
        // difference. The other block has the grand total in third place.
        fm.sumario.altura = 14;
        linhaValor(fm.sumario, 0, QStringLiteral("ppTransfFMTexto"), QStringLiteral("Transf ao Fundo de Seguridade"),
                   QStringLiteral("TransfFM"), v.transfFM.toDecimal(), moeda);
        linhaValor(fm.sumario, 4.5, QStringLiteral("ppSubTotalII"), tx.subPagamento, QStringLiteral("TotalDespesaFMGeral"),
                   v.pagamento.toDecimal(), QStringLiteral("#,0.00;(#,0.00)"), true);
        percentual(fm.sumario, 4.5, QStringLiteral("percent1"), v.percPagamento);
        linhaValor(fm.sumario, 9, QStringLiteral("ppDiferencaTexto"), tx.diferenca, QStringLiteral("Diferenca"),
                   v.diferenca.toDecimal(), moeda);
        fo.sumario.altura = 14;
        linhaValor(fo.sumario, 0, QStringLiteral("ppTransfFOTexto"), QStringLiteral("Transf ao Fundo de Seguridade"),
                   QStringLiteral("TransfFO"), v.transfFO.toDecimal(), moeda);
        linhaValor(fo.sumario, 4.5, QStringLiteral("ppSubTotalFO"), tx.subOutras, QStringLiteral("TotalDespesaFOGeral"),
                   v.outras.toDecimal(), moeda, true);
        percentual(fo.sumario, 4.5, QStringLiteral("percent2"), v.percOutras);
        linhaValor(fo.sumario, 9, QStringLiteral("ppTotalGeralTexto"), tx.total, QStringLiteral("totalGeral"),
                   v.total.toDecimal(), moeda, true);
        percentual(fo.sumario, 9, QStringLiteral("percent3"), v.percTotal);
    } else {
        // Without the transfers two lines remain, at 0 and 4.5, and the band is lower.
        fm.sumario.altura = 9.5;
        linhaValor(fm.sumario, 0, QStringLiteral("ppSubTotalII"), tx.subPagamento, QStringLiteral("ppDBCalc2"),
                   v.pagamento.toDecimal(), moeda, true);
        percentual(fm.sumario, 0, QStringLiteral("ppVariable2"), v.percPagamento);
        linhaValor(fm.sumario, 4.5, QStringLiteral("ppDiferencaTexto"), tx.diferenca, QStringLiteral("ppVariable3"),
                   v.diferenca.toDecimal(), moeda);
        fo.sumario.altura = 9.5;
        linhaValor(fo.sumario, 0, QStringLiteral("ppSubTotalIII"), tx.subOutras, QStringLiteral("ppDBCalc3"),
                   v.outras.toDecimal(), moeda, true);
        percentual(fo.sumario, 0, QStringLiteral("ppVariable5"), v.percOutras);
        // The total of both blocks stands in the summary of the second one, as that block is
        // placed last.
        linhaValor(fo.sumario, 4.5, QStringLiteral("ppTotalIV"), tx.total, QStringLiteral("ppVariable6"), v.total.toDecimal(),
                   moeda, true);
        percentual(fo.sumario, 4.5, QStringLiteral("ppVariable7"), v.percTotal);
    }

    Banda &sum = r.sumario;
    sum.altura = 65;
    adicionaRodape(r, sum, ate2018 ? QStringLiteral("nomedata") : QStringLiteral("ppNomeData"), 4, s);
}
