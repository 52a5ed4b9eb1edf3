/*
 * Computes and prints the statement of revenue tied to education and the expense set against it.
 * botaoImprimir checks the period and starts the routine of the year's era; gera then does the
 * work: consultas writes the SQL texts, leSomas reads the revenue sums, calculaReceita adds
 * percentage and applied value to the revenue listing, and montaRelatorio lays out the report from
 * the two listings and m_valores. The order matters, since the report reads Query_receita,
 * Query_despesa and m_valores as the earlier steps left them. Several sums have two SQL forms, and
 * RegrasEducacao::plano() selects which one runs.
 */
#include "statements/revenue_tied/TdmEducacaoPeriodo.h"

#include "framework/connection/BaseDados.h"
#include "framework/connection/Funcoes.h"
#include "framework/firebird/FbStatement.h"
#include "framework/reports/ConvencoesRelatorio.h"
#include "statements/pattern/LayoutEducacao.h"
#include "statements/pattern/RegrasEducacao.h"

#include <set>

using namespace VariantesReceitasVinculadas;

namespace {

// The period of the revenue postings.
const char *const periodoReceita = "RECEIT.DTLAN >= :DE AND RECEIT.DTLAN <= :ATE";

// Null becomes zero, so sums over no rows need no special case. Integers and decimals are
// converted through their decimal value and do not pass through a double; the remaining types do.
Currency moeda(const DbValue &v)
{
    switch (v.type()) {
    case DbValue::Type::Null: return Currency();
    case DbValue::Type::Integer:
    case DbValue::Type::Decimal: return Currency::fromDecimal(v.toDecimal());
    default: return Currency::fromDouble(v.toDouble());
    }
}

// Moves the dataset's cursor through all records and puts it back on the first one, where a later
// reader such as the report expects to start. A null field adds zero.
Currency soma(ClientDataSet &ds, const QString &campo)
{
    Currency total;
    for (ds.first(); !ds.eof(); ds.next())
        total += moeda(ds.value(campo));
    ds.first();
    return total;
}

// The cards of a revenue group up to 2018: those of the codes and the tied kinds.
QString cartoes(const QString &codigos, const QString &filtroRec)
{
    return QStringLiteral("(SELECT FICHA FROM RECDIS A WHERE %1 AND %2)").arg(codigos, filtroRec);
}

// Gives one row even when no posting matches, because an aggregate without GROUP BY returns a row
// and COALESCE turns its null into 0. TIP labels the row, so that leSomas can tell the groups
// apart after the UNION.
QString somaGrupo(int tip, const QString &condicao)
{
    return QStringLiteral("SELECT CAST(%1 AS INTEGER) AS TIP, COALESCE(SUM(RECEIT.VAREC), 0) AS ARRECADADO FROM RECEIT "
                          "WHERE %2 AND %3")
        .arg(tip)
        .arg(condicao, QLatin1String(periodoReceita));
}

} // namespace

TdmEducacaoPeriodo::TdmEducacaoPeriodo() = default;
TdmEducacaoPeriodo::~TdmEducacaoPeriodo() = default;

// The window must have filled tela first. When a date is empty, lePeriodo has already shown the
// message and moved the focus, so nothing more is done here.
void TdmEducacaoPeriodo::botaoImprimir()
{
    if (!lePeriodo(tela.data1, tela.data2, TipoMensagem::Informacao))
        return;
    geraPorEra();
}

// Only builds texts and runs nothing. :DE and :ATE stay as markers and are bound when the texts
// are run. plano selects the card filters, empenhada the expense stage, and forma chooses between
// the statement as written and a rearranged one meant to return the same rows.
TdmEducacaoPeriodo::Consultas TdmEducacaoPeriodo::consultas(Plano plano, int ano, bool empenhada, const QString &rd, int dias,
                                                           RegrasEducacao::Plano forma)
{
    const Textos t = textos(plano, ano);
    const bool desde2019 = plano == Plano::Desde2019;
    // Before 2019 these filters stay empty, so f may be used only in branches guarded by
    // desde2019.
    const Filtros2019 f = desde2019 ? montaFiltros() : Filtros2019();
    const QString periodo = QLatin1String(periodoReceita);
    Consultas c;

    // The smallest share first, so that the pick does not hang on the order
    // the engine happens to return.
    c.perce = QStringLiteral("SELECT DISTINCT PERCE FROM RECDIS A WHERE %1 AND (PERCE>0 AND PERCE<100) ORDER BY PERCE")
                  .arg(t.filtroPerce);
    // The four texts go in with a single arg() call, so a percent sign inside an inserted
    // condition is not taken for a marker. A card whose PERCE is null meets neither "= 100" nor
    // its negation and counts in neither sum.
    const QString tied = QStringLiteral("SELECT COALESCE(SUM(RECEIT.VAREC), 0) AS %1 FROM RECEIT, RECDIS A WHERE (%2) AND %3 "
                                        "AND %4 AND RECEIT.FICHA = A.FICHA");
    c.query25 = tied.arg(QStringLiteral("RECEITA25"), periodo, t.filtroRec, QStringLiteral("NOT A.PERCE = 100"));
    c.query100 = tied.arg(QStringLiteral("RECEITA100"), periodo, t.filtroRec, QStringLiteral("A.PERCE = 100"));

    // The revenue groups: 10 the transfers, 6 ITR and IPVA (from 2007), 25
    // the other tied cards with a share.
    QStringList grupos;
    if (desde2019) {
        grupos << somaGrupo(10, QStringLiteral("FICHA IN (SELECT FICHA FROM RECDIS A WHERE %1)").arg(f.filtroRec10))
               << somaGrupo(6, QStringLiteral("FICHA IN (SELECT FICHA FROM RECDIS A WHERE %1)").arg(f.filtroRec6))
               << somaGrupo(25, QStringLiteral("FICHA IN (SELECT FICHA FROM RECDIS A WHERE %1)").arg(f.filtroRec25));
    } else {
        // Up to 2018 group 25 is what remains: cards with a share between 0 and 100 that are not
        // tied cards of group 10 or 6. When the plan has no g6 condition there is no row for group
        // 6, and its sum stays zero in leSomas.
        grupos << somaGrupo(10, QStringLiteral("FICHA IN ") + cartoes(t.g10, t.filtroRec));
        QString foraDosGrupos = t.g10;
        if (!t.g6.isEmpty()) {
            grupos << somaGrupo(6, QStringLiteral("FICHA IN ") + cartoes(t.g6, t.filtroRec));
            foraDosGrupos = QStringLiteral("(%1 OR %2)").arg(t.g10, t.g6);
        }
        grupos << somaGrupo(25, QStringLiteral("FICHA NOT IN %1 AND FICHA IN (SELECT FICHA FROM RECDIS WHERE PERCE>0 AND PERCE<100)")
                                    .arg(cartoes(foraDosGrupos, t.filtroRec)));
    }
    // The rows differ in TIP, so UNION merges none of them even when two groups have equal sums.
    c.query10_25 = grupos.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY 1");

    // The same sums in one pass: each card condition tested on the posting's
    // own card (FICHA is the card's key, so "FICHA IN (cards where C)" is C
    // holding for the card, and "FICHA NOT IN" is C not holding). Only the
    // cards that some sum counts are read (a posting of any other card
    // adds to no sum), so that the engine starts from those cards' postings
    // of the period instead of every posting of the period.
    QStringList contam;
    // Records the condition for the WHERE clause as well as building the column. The two must go
    // together: a sum whose condition is missing from contam would lose the postings that no other
    // sum counts.
    auto somaSe = [&contam](const QString &nome, const QString &condicao) {
        contam << QLatin1Char('(') + condicao + QLatin1Char(')');
        return QStringLiteral("COALESCE(SUM(CASE WHEN %1 THEN RECEIT.VAREC END), 0) AS %2").arg(condicao, nome);
    };
    QStringList colunas{somaSe(QStringLiteral("RECEITA25"), t.filtroRec + QStringLiteral(" AND NOT A.PERCE = 100")),
                        somaSe(QStringLiteral("RECEITA100"), t.filtroRec + QStringLiteral(" AND A.PERCE = 100"))};
    if (desde2019) {
        colunas << somaSe(QStringLiteral("GRUPO10"), f.filtroRec10) << somaSe(QStringLiteral("GRUPO6"), f.filtroRec6)
                << somaSe(QStringLiteral("GRUPO25"), f.filtroRec25);
    } else {
        colunas << somaSe(QStringLiteral("GRUPO10"), QStringLiteral("(%1 AND %2)").arg(t.g10, t.filtroRec));
        QString foraDosGrupos = t.g10;
        if (!t.g6.isEmpty()) {
            colunas << somaSe(QStringLiteral("GRUPO6"), QStringLiteral("(%1 AND %2)").arg(t.g6, t.filtroRec));
            foraDosGrupos = QStringLiteral("(%1 OR %2)").arg(t.g10, t.g6);
        }
        // The first WHEN takes out the postings of the earlier groups, since SUM skips nulls. A
        // tied card of g10 with PERCE 25 gives null here, a card with PERCE 25 outside the groups
        // adds its VAREC, and one with PERCE 100 falls through both branches. The column has two
        // branches, so it cannot use somaSe and adds its condition to contam by hand.
        colunas << QStringLiteral("COALESCE(SUM(CASE WHEN (%1 AND %2) THEN NULL WHEN A.PERCE > 0 AND A.PERCE < 100 "
                                  "THEN RECEIT.VAREC END), 0) AS GRUPO25")
                       .arg(foraDosGrupos, t.filtroRec);
        contam << QStringLiteral("(A.PERCE > 0 AND A.PERCE < 100)");
    }
    // The codes are written against the table name RECDIS, but this query knows the table as A.
    // The replacement works on a copy because query10 below needs the original text. The names
    // count from 1 (SOMA1, SOMA2), as the loop in leSomas expects.
    for (int i = 0; i < t.codigos10.size(); ++i)
        colunas << somaSe(QStringLiteral("SOMA%1").arg(i + 1),
                          QString(t.codigos10[i]).replace(QStringLiteral("RECDIS."), QStringLiteral("A."))
                              + QStringLiteral(" AND A.TIPO IN ('ED','FU')"));
    // The parentheses around the OR list are needed: without them AND would bind to the first
    // condition only, and the other cards would be read outside the period.
    c.somas = QStringLiteral("SELECT %1 FROM RECEIT INNER JOIN RECDIS A ON A.FICHA = RECEIT.FICHA WHERE %2 AND (%3)")
                  .arg(colunas.join(QStringLiteral(", ")), periodo, contam.join(QStringLiteral(" OR ")));

    // The revenue listing. From 2019 the deductions of a card are rows of
    // their own under the deduction code's name, each posting counted under
    // its own code only, with its sign (a deduction lowers the revenue).
    if (desde2019) {
        // The deduction postings: those of a deduction card D (the budgeted
        // deduction Z of the reduced card Y names D's code) posted as
        // deducting Y. As written, from the period's postings joined to
        // their cards, the conditions tested on every posting; what the
        // statement runs first keeps the few (Z, Y, D) that meet the
        // conditions (they name only Z and Y) and reads the postings of
        // each such D through its card. The same rows.
        const QString deducoes =
            forma == RegrasEducacao::Plano::ComoEscrito
                ? QStringLiteral("SELECT Z.FICHA, Y.CODRE, B.NOMRE, Y.PERCE, SUM(R.VAREC) FROM RECEIT R "
                                 "INNER JOIN RECDIS Y ON Y.FICHA = R.FICHADEDUZ "
                                 "INNER JOIN RECDIS D ON D.FICHA = R.FICHA "
                                 "INNER JOIN RECORC_DEDUCOES Z ON Z.FICHA = Y.FICHA AND Z.CODRE_REF = D.CODRE "
                                 "INNER JOIN RECTAB B ON B.CODRE = Z.CODRE_REF "
                                 "WHERE Y.CODRE IS NOT NULL AND R.VAREC <> 0 AND R.DTLAN BETWEEN :DE AND :ATE AND %1 "
                                 "GROUP BY Z.FICHA, Y.CODRE, B.NOMRE, Y.PERCE")
                      .arg(f.filtroRecDed)
                // DISTINCT keeps the pairs apart from the postings (no row
                // is dropped: Z.ID and D.FICHA are keys); '+ 0' on the
                // deducted card keeps the postings read by their own card.
                : QStringLiteral("SELECT P.FICHA, P.CODRE, B.NOMRE, P.PERCE, SUM(R.VAREC) FROM "
                                 "(SELECT DISTINCT Z.ID, Z.FICHA, Z.CODRE_REF, Y.CODRE, Y.PERCE, D.FICHA AS DEDUCAO "
                                 "FROM RECORC_DEDUCOES Z, RECDIS Y, RECDIS D "
                                 "WHERE Z.FICHA = Y.FICHA AND Z.CODRE_REF = D.CODRE AND Y.CODRE IS NOT NULL AND %1) P "
                                 "INNER JOIN RECEIT R ON R.FICHA = P.DEDUCAO AND R.FICHADEDUZ + 0 = P.FICHA "
                                 "INNER JOIN RECTAB B ON B.CODRE = P.CODRE_REF "
                                 "WHERE R.VAREC <> 0 AND R.DTLAN + 0 BETWEEN :DE AND :ATE "
                                 "GROUP BY P.FICHA, P.CODRE, B.NOMRE, P.PERCE")
                      .arg(f.filtroRecDed);
        // The deduction rows carry the code and share of the card they reduce, but the name of the
        // deduction. The outer grouping therefore keeps them apart from the card's own row when
        // the names differ, and calculaReceita applies the same percentage to both, so a deduction
        // also lowers the applied total.
        c.receita = QStringLiteral(
                        "WITH RECEITA AS (SELECT A.FICHA, A.CODRE, B.NOMRE, A.PERCE, SUM(RN.MES) RECEITA "
                        "FROM RECEITA_NIVEL(:DE, :ATE) RN INNER JOIN RECDIS A ON A.FICHA = RN.FICHA "
                        "INNER JOIN RECTAB B ON B.CODRE = A.CODRE WHERE A.CODRE IS NOT NULL AND RN.MES <> 0 AND %1 "
                        "GROUP BY A.FICHA, A.CODRE, B.NOMRE, A.PERCE "
                        "UNION ALL %2) "
                        "SELECT FICHA, CODRE, NOMRE, PERCE, COALESCE(SUM(RECEITA), 0) AS RECEITA FROM RECEITA "
                        "GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4")
                        .arg(f.filtroRec, deducoes);
    } else {
        // The period test is in the WHERE clause, so a card with no posting in the period is
        // dropped in spite of the LEFT JOIN on RECEIT. The join on RECTAB does keep a card whose
        // code has no name there.
        c.receita = QStringLiteral("SELECT A.FICHA, A.CODRE, RECTAB.NOMRE, A.PERCE, COALESCE(SUM(RECEIT.VAREC), 0) AS RECEITA "
                                   "FROM RECDIS A LEFT JOIN RECEIT ON RECEIT.FICHA = A.FICHA "
                                   "LEFT JOIN RECTAB ON RECTAB.CODRE = A.CODRE WHERE (%1) AND %2 "
                                   "GROUP BY A.FICHA, A.CODRE, RECTAB.NOMRE, A.PERCE ORDER BY 1, 2, 3, 4")
                        .arg(periodo, t.filtroRec);
    }

    // The expense listing of the stage, then the deductions per deducted
    // card (997), the cards of code 972 (998) and the employer's social
    // security (999). UNION ALL: two rows alike stay two rows.
    // The stage's rows by card and category, the commitment and allocation
    // named B and A (the expense conditions name the allocation A), in the
    // stage shape of the education rules; what the statement runs totals
    // them first and names them afterwards.
    const RegrasEducacao::FormaEstagio estagio =
        RegrasEducacao::formaEstagio(empenhada ? RegrasEducacao::Estagio::Empenhada : RegrasEducacao::Estagio::Liquidada,
                                     RegrasEducacao::Apelidos::BeA, dias, false, forma);
    // rd is appended with no AND before it, so it has to be empty or bring its own connective. It
    // and the filter use the aliases B and A, which is why formaEstagio is asked for the same
    // pair.
    const QString condicoes = QStringLiteral("%1 >= :DE and %1 <= :ATE and %2 and B.NEMPG < 50000 %3")
                                  .arg(estagio.data, t.filtroDesp, rd);
    // Names are cut to 60 characters and cast to one type, so that the columns of all parts of the
    // union agree. The text ends in a comma because the VADEM column follows it directly.
    const QString colunasNomes = QStringLiteral("cast(substring(TABACAO.NOME from 1 for 60) as varchar(60)) as NOPRAT, "
                                                "cast(substring(TABCATEC.NOME from 1 for 60) as varchar(60)) as NOCAT, ");
    // Both forms give the same six columns in the same order and end in a blank, since "union all"
    // is joined straight onto them. The written form groups by the names too; the other totals in
    // T first and looks the names up for the totalled rows.
    QString listagem;
    if (forma == RegrasEducacao::Plano::ComoEscrito)
        listagem = QStringLiteral("select A.FICHA, cast(A.CFPRO as varchar(21)) as CFPRO, cast(B.CATEC as varchar(30)) as CATEC, "
                                  "%1COALESCE(sum(%2), 0) as VADEM from %3 "
                                  "left join TABACAO on TABACAO.PROJATIV = A.PROJATIV and TABACAO.ACAO = A.ACAO "
                                  "left join TABCATEC on TABCATEC.CATEC = B.CATEC where %4 "
                                  "group by A.FICHA, A.CFPRO, B.CATEC, TABACAO.NOME, TABCATEC.NOME ")
                       .arg(colunasNomes, estagio.valor, estagio.tabelas, condicoes);
    else
        // FICHA is the allocation's key: its program, action and CFPRO
        // come with it, so the totals by card and category are the rows.
        listagem = QStringLiteral("select T.FICHA, cast(T.CFPRO as varchar(21)) as CFPRO, cast(T.CATEC as varchar(30)) as CATEC, "
                                  "%1T.VADEM from (select A.FICHA, A.CFPRO, A.PROJATIV, A.ACAO, B.CATEC, "
                                  "COALESCE(sum(%2), 0) as VADEM from %3 where %4 "
                                  "group by A.FICHA, A.CFPRO, A.PROJATIV, A.ACAO, B.CATEC) T "
                                  "left join TABACAO on TABACAO.PROJATIV = T.PROJATIV and TABACAO.ACAO = T.ACAO "
                                  "left join TABCATEC on TABCATEC.CATEC = T.CATEC ")
                       .arg(colunasNomes, estagio.valor, estagio.tabelas, condicoes);
    const RegrasEducacao::FormaEstagio pagamentos = RegrasEducacao::formaPagamentos(forma);
    // After 2004 the amount comes from the payments whose account starts with 3236; up to 2004 it
    // comes from TRANSFERENCIA. Either way the result is a single row, 0 when nothing matches. The
    // percent sign in '3236%' survives arg() because no digit follows it.
    const QString seguridade =
        ano > 2004 ? QStringLiteral("SELECT 999, CAST(' ' AS VARCHAR(21)), CAST(' ' AS VARCHAR(30)), "
                                    "CAST('Transferencia ao Fundo de Seguridade' AS VARCHAR(60)), "
                                    "CAST('Obrigacoes Patronais ' AS VARCHAR(60)), COALESCE(SUM(%1), 0) AS VADEM "
                                    "FROM %2 "
                                    "WHERE %3 >= :DE AND %3 <= :ATE AND DESDIS.TIPO IN ('FM','ED','EI','EF','FO','FU') "
                                    "AND DESDIS.BALCO LIKE '3236%'")
                         .arg(pagamentos.valor, pagamentos.tabelas, pagamentos.data)
                   : QStringLiteral("SELECT 999, CAST(' ' AS VARCHAR(21)), CAST(' ' AS VARCHAR(30)), "
                                    "CAST('Transferencia ao Fundo de Seguridade' AS VARCHAR(60)), "
                                    "CAST('Obrigacoes Patronais ' AS VARCHAR(60)), COALESCE(SUM(TRANSFERENCIA.VALOR), 0) AS VADEM "
                                    "FROM TRANSFERENCIA WHERE TRANSFERENCIA.DTLAN >= :DE AND TRANSFERENCIA.DTLAN <= :ATE "
                                    "AND TRANSFERENCIA.TIPO IN ('FM','ED','EI','EF','FO','FU') "
                                    "AND TRANSFERENCIA.CONTAORIGEM IN (SELECT CONTA FROM DESCON WHERE TIPO='PR')");
    // The deductions per deducted card: the period's postings that deduct
    // some card (FICHADEDUZ has no index: the date index reads them); what
    // the statement runs sums them by deducted card before joining the
    // cards, so that the names go to a few rows instead of every posting.
    const QString deducoes997 =
        forma == RegrasEducacao::Plano::ComoEscrito
            ? QStringLiteral("from RECDIS inner join RECEIT on RECDIS.FICHA = RECEIT.FICHADEDUZ "
                             "inner join RECTAB on RECTAB.CODRE = RECDIS.CODRE "
                             "where (not RECDIS.DEDUZ is null) and (RECEIT.DTLAN >= :DE and RECEIT.DTLAN <= :ATE) ")
            : QStringLiteral("from (select RECEIT.FICHADEDUZ, COALESCE(sum(RECEIT.VAREC), 0) as VAREC from RECEIT "
                             "where RECEIT.DTLAN >= :DE and RECEIT.DTLAN <= :ATE and RECEIT.FICHADEDUZ is not null "
                             "group by RECEIT.FICHADEDUZ) RECEIT "
                             "inner join RECDIS on RECDIS.FICHA = RECEIT.FICHADEDUZ "
                             "inner join RECTAB on RECTAB.CODRE = RECDIS.CODRE where (not RECDIS.DEDUZ is null) ");
    // arg() fills markers by number, not position, so seguridade goes to %1 at the end and
    // deducoes997 to %2 in the middle. listagem is joined outside that call and is not scanned for
    // markers. The sums of 997 and 998 are negated: postings of -100 are listed as 100. Part 998
    // has its sum in a subselect, so a 972 card without postings in the period still appears, with
    // 0. Ordering by the first column sets these rows by their numbers 997 to 999 among the cards.
    c.despesa =
        listagem
        + QStringLiteral(
            "union all "
            "select 997, cast(' ' as varchar(21)), cast('9' || RECDIS.CODRE as varchar(30)), cast(' ' as varchar(60)), "
            "cast(substring(RECTAB.NOMRE from 1 for 60) as varchar(60)), COALESCE(-sum(RECEIT.VAREC), 0) "
            "%2"
            "group by RECDIS.CODRE, RECTAB.NOMRE "
            "union all "
            "select 998, cast(' ' as varchar(21)), cast(RECDIS.CODRE as varchar(30)), cast('  ' as varchar(60)), "
            "cast(substring(RECTAB.NOMRE from 1 for 60) as varchar(60)), "
            "COALESCE((select -sum(RECEIT.VAREC) from RECEIT where RECDIS.FICHA = RECEIT.FICHA and "
            "RECEIT.DTLAN >= :DE and RECEIT.DTLAN <= :ATE), 0) "
            "from RECDIS inner join RECTAB on RECTAB.CODRE = RECDIS.CODRE "
            "where substring(RECDIS.CODRE from 1 for 3) = '972' "
            "union all %1 "
            "order by 1, 2, 3, 4, 5, 6")
              .arg(seguridade, deducoes997);

    // The transfers' full and remaining shares (the hidden municipal line):
    // one sum per code; equal sums merge, as the selects' UNION does.
    for (const QString &codigo : t.codigos10)
        c.query10 << QStringLiteral("SELECT COALESCE(SUM(RECEIT.VAREC), 0) AS SOMA FROM RECEIT, RECDIS WHERE %1 "
                                    "AND RECDIS.TIPO IN ('ED','FU') AND RECDIS.FICHA = RECEIT.FICHA AND %2")
                         .arg(codigo, periodo);
    return c;
}

// Fills the same Somas by either route: one query with a column per sum, or the separate queries
// as written. A change to a condition in consultas has to be made in both sets of texts, or the
// two routes will differ.
TdmEducacaoPeriodo::Somas TdmEducacaoPeriodo::leSomas(FbConnection &conexao, const Consultas &consultas, const QDate &de,
                                                       const QDate &ate, bool numaPassada)
{
    const FbParams params{{QStringLiteral("DE"), de}, {QStringLiteral("ATE"), ate}};
    // Tells the observer before running the query. These reads do not go through abreConsulta, so
    // they do not move the loading gauge.
    auto le = [&](const QString &sql) {
        observaConsulta(sql, params);
        return conexao.select(sql, params);
    };
    // A column the query does not have reads as zero. This is the case of GRUPO6 when the plan has
    // no g6 condition.
    auto coluna = [](const FbResult &r, const QString &nome) {
        return r.rows.empty() || r.indexOf(nome) < 0 ? Currency() : moeda(r.value(0, nome));
    };
    Somas s;
    // Holds the distinct amounts as whole currency units, so that equality is exact. The UNION of
    // query10 merges equal sums, and the single pass has to do likewise: code sums of 100.00,
    // 100.00 and 50.00 leave 50.00 and 100.00, a total of 150.00 and not 250.00.
    std::set<std::int64_t> transferencias;
    if (numaPassada) {
        const FbResult r = le(consultas.somas);
        s.receita25 = coluna(r, QStringLiteral("RECEITA25"));
        s.receita100 = coluna(r, QStringLiteral("RECEITA100"));
        s.grupo10 = coluna(r, QStringLiteral("GRUPO10"));
        s.grupo6 = coluna(r, QStringLiteral("GRUPO6"));
        s.grupo25 = coluna(r, QStringLiteral("GRUPO25"));
        for (int i = 1; i <= consultas.query10.size(); ++i)
            transferencias.insert(coluna(r, QStringLiteral("SOMA%1").arg(i)).units());
    } else {
        s.receita25 = coluna(le(consultas.query25), QStringLiteral("RECEITA25"));
        s.receita100 = coluna(le(consultas.query100), QStringLiteral("RECEITA100"));
        const FbResult grupos = le(consultas.query10_25);
        const int tip = grupos.indexOf(QStringLiteral("TIP")), arrecadado = grupos.indexOf(QStringLiteral("ARRECADADO"));
        for (const std::vector<DbValue> &linha : grupos.rows) {
            const Currency valor = moeda(linha[std::size_t(arrecadado)]);
            // Rows are matched by their TIP label and not by position, since the row of group 6
            // may be absent; a group without a row keeps its initial value.
            switch (linha[std::size_t(tip)].toInt()) {
            case 10: s.grupo10 = valor; break;
            case 6: s.grupo6 = valor; break;
            case 25: s.grupo25 = valor; break;
            default: break;
            }
        }
        for (const std::vector<DbValue> &linha : le(consultas.query10.join(QStringLiteral(" UNION "))).rows)
            transferencias.insert(moeda(linha.front()).units());
    }
    for (std::int64_t unidades : transferencias)
        s.transferencias.push_back(Currency::fromUnits(unidades));
    return s;
}

// Runs the whole statement: settles the year's plan and shares, reads the sums, opens the two
// listings, derives the totals, then builds and prints the report. It needs dm and a bound
// connection. Figures are gathered in the local v and stored in m_valores only when complete, so a
// failure on the way leaves the earlier values untouched.
void TdmEducacaoPeriodo::gera()
{
    Valores v;
    FbConnection &conexao = *Conexao();
    v.plano = planoDe(Ano, LayoutApos2018(conexao));
    // from 2019 the selections are those of the chart of 2018, whatever the
    // exercise's chart
    v.avisoPlano = RegrasEducacao::avisoPlanoReceitas(RegrasEducacao::planoReceitasDaBase(conexao),
                                                      RegrasEducacao::PlanoReceitas::De2018,
                                                      QStringLiteral("as receitas do exercício"));
    // the period as dates (a text that is no date stops here)
    de();
    ate();

    const FbResult deducoes = conexao.select(
        QStringLiteral("select sum(totor) valor from recdis where (recdis.codre like '97%' or recdis.codre like '95%')"));
    // True when the budgeted total of the codes starting with 97 or 95 is not zero. With no such
    // card the sum is null, which moeda turns into zero, and the flag is false. It influences the
    // shares from parcelas and how the obligatory amounts are split below.
    v.DEDUZFUNDEF = !deducoes.rows.empty() && moeda(deducoes.rows[0][0]) != Currency();

    // Asked for with the aliases BeA because consultas appends the clause to an expense query that
    // uses those names.
    const QString rd = RegrasEducacao::leClausulaReserva(dm->qrAtualiza, RegrasEducacao::Apelidos::BeA);
    const Consultas q = consultas(v.plano, Ano, tela.chkEmpChecked, rd, diasPeriodo());

    observaConsulta(q.perce, {});
    const FbResult perce = conexao.select(q.perce);
    // The query returns the shares in ascending order, so the first row is the smallest one
    // strictly between 0 and 100. With no such card p stays empty, and parcelas is told so instead
    // of being given a zero.
    std::optional<double> p;
    if (!perce.rows.empty() && !perce.rows[0][0].isNull())
        p = perce.rows[0][0].toDouble();
    v.parcelas = parcelas(p, Ano, v.DEDUZFUNDEF);
    // The plan may have no share for group 6; zero then makes its obligatory amount zero.
    const Currency s6 = v.parcelas.s6.value_or(Currency());

    // The single pass is used unless the rules ask for the statements as written.
    v.somas = leSomas(conexao, q, de(), ate(), RegrasEducacao::plano() != RegrasEducacao::Plano::ComoEscrito);
    const Somas &somas = v.somas;

    // The revenue rows are read into m_receitaLida first, and calculaReceita turns them into
    // Query_receita, the dataset the totals and the report use. Only this query and the expense
    // one go through abreConsulta, so the gauge takes two steps here.
    abreConsulta(m_receitaLida, q.receita);
    calculaReceita();
    abreConsulta(Query_despesa, q.despesa);

    // The shares are applied to each distinct transfer sum, the ones leSomas has already merged.
    // The two totals serve only the municipal line below.
    for (const Currency &transferencia : somas.transferencias) {
        v.total_10 += transferencia * v.parcelas.s10;
        v.total_25 += transferencia * v.parcelas.s25;
    }
    const Currency obrig10 = somas.grupo10 * v.parcelas.s10;
    const Currency obrig6 = somas.grupo6 * s6;
    const Currency obrig25 = somas.grupo25 * v.parcelas.s25;
    // With deductions the groups are kept on lines of their own; without them group 10 is added
    // into the line of group 25. For obrig10 = 100 and obrig25 = 50 the report shows 100 and 50 in
    // the first case, and a single 150 in the second.
    if (v.DEDUZFUNDEF) {
        v.total_10_obrig = obrig10;
        v.TOTAL_ITR_IPVA_OBRIG = obrig6;
        v.total_25_obrig = obrig25;
    } else {
        v.total_25_obrig = obrig25 + obrig10;
    }

    v.totalReceita = soma(Query_receita, QStringLiteral("RECEITA"));
    v.totalAplicado = soma(Query_receita, QStringLiteral("APLICADO"));
    v.totalDespesa = soma(Query_despesa, QStringLiteral("VADEM"));
    v.creditoEducacao = v.TOTAL_ITR_IPVA_OBRIG + v.total_10_obrig + v.total_25_obrig;
    // What remains of the applied value once the shares of the transfers are taken out.
    // montaRelatorio places it in the report as an invisible line.
    v.totalMunicipio = v.totalAplicado - (v.total_25 + v.total_10);
    v.diferenca = v.totalDespesa - v.totalAplicado;
    // Revenue tied at 100 percent is taken out of the expense before the division. With an expense
    // of 300, receita100 of 100 and receita25 of 800, the result is 25. The test avoids a division
    // by zero; when it fails, the percentage keeps its initial state.
    if (somas.receita25 > Currency())
        v.percentual = Currency::fromDouble((v.totalDespesa - somas.receita100).toDouble() / somas.receita25.toDouble() * 100.0);
    // Must come before montaRelatorio, which takes its figures from m_valores and not from v.
    m_valores = v;

    montaRelatorio(legendas(v.parcelas, Ano));
    // The entity record is read again for the printed entity block. The MEXER text in the headings
    // was already taken by montaRelatorio from the record open before this.
    dm->cdsCliente.close();
    dm->carregaRegistros();
    imprimir(*m_relatorio);
    // Closed only after imprimir returns, because the layout reads both datasets through the
    // report's pipelines.
    for (ClientDataSet *ds : {&Query_receita, &Query_despesa})
        ds->close();
}

// Copies the rows read from the database into a dataset defined here, adding two computed fields:
// the percentage for the code and year, and the value that percentage yields. m_receitaLida must
// be open on entry and is closed on return.
void TdmEducacaoPeriodo::calculaReceita()
{
    Query_receita.close();
    // The module can print more than once; without clearing the definition, a second run would add
    // the same fields again.
    Query_receita.clearFields();
    Query_receita.addField(QStringLiteral("CODRE"), FieldType::String, 25);
    Query_receita.addField(QStringLiteral("NOMRE"), FieldType::String, 100);
    Query_receita.addField(QStringLiteral("RECEITA"), FieldType::Currency);
    Query_receita.addField(QStringLiteral("FICHA"), FieldType::Integer);
    Query_receita.addField(QStringLiteral("PERCE"), FieldType::Float);
    Query_receita.addField(QStringLiteral("PERCENTUAL"), FieldType::Currency);
    Query_receita.addField(QStringLiteral("APLICADO"), FieldType::Currency);
    Query_receita.createDataSet();
    for (m_receitaLida.first(); !m_receitaLida.eof(); m_receitaLida.next()) {
        const QString codre = m_receitaLida.value(QStringLiteral("CODRE")).toString();
        const DbValue perce = m_receitaLida.value(QStringLiteral("PERCE"));
        const Currency receita = moeda(m_receitaLida.value(QStringLiteral("RECEITA")));
        // The namespace is needed: the variable being declared has the same name and would hide
        // the function in its own initializer.
        const Currency percentual = VariantesReceitasVinculadas::percentual(codre, perce.toDouble(), Ano);
        // The values are matched to fields by position, so their order has to follow the addField
        // calls above: CODRE, NOMRE, RECEITA, FICHA, PERCE, PERCENTUAL, APLICADO.
        Query_receita.appendRecord({DbValue(codre), m_receitaLida.value(QStringLiteral("NOMRE")), DbValue(receita.toDecimal()),
                                    m_receitaLida.value(QStringLiteral("FICHA")), perce, DbValue(percentual.toDecimal()),
                                    DbValue(aplicado(receita.toDouble(), percentual).toDecimal())});
    }
    m_receitaLida.close();
    Query_receita.first();
}

// Builds a main report that holds two sub-reports: the revenue listing in its detail band and the
// expense listing in its summary, so the expense follows the revenue. Each listing has its own
// pipeline and its own heading, totals and columns. Expects m_valores filled and both datasets
// open.
void TdmEducacaoPeriodo::montaRelatorio(const Legendas &legendas)
{
    const QString moedaFmt = QStringLiteral("#,0.00;-#,0.00");
    const QString mexer = campoCliente(QStringLiteral("MEXER"));
    const QString periodo = QStringLiteral("Periodo de ") + dataDe + QStringLiteral(" a ") + dataAte;
    const Valores &v = m_valores;
    m_pipelines.clear();
    m_relatorio = std::make_unique<Relatorio>(QStringLiteral("Relatorio"));
    Relatorio &r = *m_relatorio;
    r.nomeExibido = QStringLiteral("Aplicação na Educação de ") + dataDe + QStringLiteral(" a ") + dataAte;
    configuraPreview(r, Relatorio::Papel::Carta, false);

    auto rotulo = [](Banda &b, const QString &nome, const QRectF &ret, const QString &texto, Alinhamento a = Alinhamento::Esquerda,
                     bool negrito = false) -> Rotulo & {
        auto &l = b.adiciona<Rotulo>(nome, ret, texto);
        l.alinhamento = a;
        l.fonte.negrito = negrito;
        l.fonte.tamanho = 8;
        return l;
    };
    // With valor set, the field is shown as money and aligned to the right; otherwise it stays
    // plain text on the left.
    auto campo = [&](Banda &b, const QString &nome, const QRectF &ret, Pipeline *pipe, const QString &nomeCampo,
                     bool valor = false) -> TextoBD & {
        auto &t = b.adiciona<TextoBD>(nome, ret, pipe, nomeCampo);
        t.fonte.tamanho = 8;
        if (valor) {
            t.formato = moedaFmt;
            t.alinhamento = Alinhamento::Direita;
        }
        return t;
    };
    // Places a figure in the value column, at 167 and 30 wide, under the amounts of the detail
    // lines. An empty optional leaves the variable without a value, which differs from showing
    // 0,00.
    auto variavel = [&](Banda &b, const QString &nome, double y, const std::optional<Currency> &valor, bool visivel = true) {
        auto &var = b.adiciona<Variavel>(nome, QRectF(167, y, 30, 4));
        var.formato = moedaFmt;
        var.alinhamento = Alinhamento::Direita;
        var.fonte.tamanho = 8;
        var.visivel = visivel;
        if (valor)
            var.valor = valor->toDecimal();
        return &var;
    };
    auto somaCampo = [&](Banda &b, const QString &nome, double x, double y, Pipeline *pipe, const QString &nomeCampo) {
        auto &s = b.adiciona<CalculoBD>(nome, QRectF(x, y, 30, 4), pipe, nomeCampo);
        s.formato = moedaFmt;
        s.alinhamento = Alinhamento::Direita;
        s.fonte.tamanho = 8;
        s.fonte.negrito = true;
    };
    // The entity region of a sub-report's heading, its title and period.
    // Returns how far the column headings move down: the height of the
    // warning of the revenue chart, printed under the period when there is one.
    auto cabecalho = [&](Banda &b, const QString &sufixo, const QString &nomeTitulo, const QString &titulo,
                         const QString &nomeSub) {
        // The width 110 leaves room on the right: the entity texts start at 25 and end at 135, the
        // label below runs from 137 to 169, and the MEXER field starts at 170.
        adicionaEntidade(b, sufixo, 110);
        rotulo(b, QStringLiteral("ppBalanco") + sufixo, QRectF(137, 0.5, 32, 4), QStringLiteral("Balanço Exercício:"),
               Alinhamento::Direita);
        rotulo(b, nomeTitulo, QRectF(0, 17, 203, 4.5), titulo, Alinhamento::Centro, true);
        rotulo(b, nomeSub, QRectF(0, 22, 203, 4.5), periodo, Alinhamento::Centro);
        return LayoutEducacao::adicionaAvisoPlano(b, v.avisoPlano, 0, 27, 203, sufixo);
    };

    // The revenue listing.
    auto receita = std::make_unique<Relatorio>(QStringLiteral("ppSubReport1"));
    auto pipeReceita = std::make_unique<PipelineDataSet>(Query_receita);
    Pipeline *pr = pipeReceita.get();
    receita->pipeline = pr;
    Banda &tr = receita->titulo;
    // Each heading row and the band's height are shifted by the same amount, so a warning pushes
    // the column titles down without overlapping them.
    const double ar = cabecalho(tr, QString(), QStringLiteral("TITULO"),
                                QStringLiteral("RECEITA VINCULADA A EDUCAÇÃO - EXERCÍCIO DE - ") + mexer, QStringLiteral("SUB"));
    tr.altura = 34 + ar;
    rotulo(tr, QStringLiteral("ppCodReceita"), QRectF(0, 29 + ar, 26, 4), QStringLiteral("Cod Receita"), Alinhamento::Esquerda, true);
    rotulo(tr, QStringLiteral("ppEspecificacao"), QRectF(27, 29 + ar, 85, 4), QStringLiteral("Especificação"), Alinhamento::Esquerda,
           true);
    rotulo(tr, QStringLiteral("meses"), QRectF(113, 29 + ar, 32, 4), QStringLiteral("Valor da Receita"), Alinhamento::Direita, true);
    rotulo(tr, QStringLiteral("ppApli"), QRectF(147, 29 + ar, 18, 4), QStringLiteral("% Apli"), Alinhamento::Direita, true);
    rotulo(tr, QStringLiteral("ppValorAplicac"), QRectF(167, 29 + ar, 30, 4), QStringLiteral("Valor Aplicac."), Alinhamento::Direita,
           true);
    Banda &dr = receita->detalhe;
    dr.nome = QStringLiteral("ppDetailBand2");
    dr.altura = 4.5;
    campo(dr, QStringLiteral("codre"), QRectF(0, 0, 26, 4), pr, QStringLiteral("CODRE"));
    quebraECresce(campo(dr, QStringLiteral("nomre"), QRectF(27, 0, 85, 4), pr, QStringLiteral("NOMRE")));
    campo(dr, QStringLiteral("receita"), QRectF(113, 0, 32, 4), pr, QStringLiteral("RECEITA"), true);
    campo(dr, QStringLiteral("percentual_receita"), QRectF(147, 0, 18, 4), pr, QStringLiteral("PERCENTUAL"), true);
    campo(dr, QStringLiteral("aplicado"), QRectF(167, 0, 30, 4), pr, QStringLiteral("APLICADO"), true);
    Rotulo &asterisco = rotulo(dr, QStringLiteral("ppasterisco"), QRectF(197.5, 0, 5.5, 4), QStringLiteral("*"));
    // the mark of the line by its code
    dr.antesImprimir = [this, pr, &asterisco](Banda &) {
        // One label serves all the detail lines, so it is hidden first; otherwise the mark of one
        // line would stay on the next line that has none. marca decides from the code and the
        // year, and an empty answer means no mark.
        asterisco.visivel = false;
        const QString m = marca(pr->valor(QStringLiteral("CODRE")).toString(), Ano);
        if (!m.isEmpty()) {
            asterisco.texto = m;
            asterisco.visivel = true;
        }
    };
    Banda &sr = receita->sumario;
    sr.altura = 30;
    rotulo(sr, QStringLiteral("ppTotalReceita"), QRectF(27, 0.5, 60, 4), QStringLiteral("T o t a l"), Alinhamento::Esquerda, true);
    somaCampo(sr, QStringLiteral("ppDBCalc1"), 115, 0.5, pr, QStringLiteral("RECEITA"));
    somaCampo(sr, QStringLiteral("totalaplicado"), 167, 0.5, pr, QStringLiteral("APLICADO"));
    // Label and value of the municipal line are both made invisible; they have to be shown or
    // hidden together.
    rotulo(sr, QStringLiteral("ppMunicipio"), QRectF(27, 5.5, 120, 4), QStringLiteral("Valor da aplicação a cargo do Município"))
        .visivel = false;
    variavel(sr, QStringLiteral("totalmunicipio"), 5.5, v.totalMunicipio, false);
    // The captions come from legendas(v.parcelas, Ano), so they are built from the same shares as
    // the amounts beside them.
    rotulo(sr, QStringLiteral("pp10t"), QRectF(27, 10.5, 120, 4), legendas.pp10t);
    variavel(sr, QStringLiteral("PP10"), 10.5, v.total_10_obrig);
    rotulo(sr, QStringLiteral("pp25t"), QRectF(27, 15, 120, 4), legendas.pp25t);
    variavel(sr, QStringLiteral("PP25"), 15, v.total_25_obrig);
    rotulo(sr, QStringLiteral("PP_ITR_IPVA"), QRectF(27, 19.5, 120, 4), legendas.ppItrIpva);
    variavel(sr, QStringLiteral("PP6"), 19.5, v.TOTAL_ITR_IPVA_OBRIG);
    rotulo(sr, QStringLiteral("ppCredito"), QRectF(27, 24.5, 120, 4), QStringLiteral("Transf. p/ Conta Vinculada Ensino"),
           Alinhamento::Esquerda, true);
    variavel(sr, QStringLiteral("creditoeducacao"), 24.5, v.creditoEducacao)->fonte.negrito = true;
    // The listing's elements hold only the raw pointer pr, so the pipeline must live as long as
    // the report. Moving the unique_ptr into m_pipelines does not move the object, and pr stays
    // valid.
    m_pipelines.push_back(std::move(pipeReceita));
    r.detalhe.nome = QStringLiteral("ppDetailBand1");
    r.detalhe.altura = 6;
    // Ownership of the listing passes to the sub-report here, so receita must not be used after
    // this line.
    r.detalhe.adiciona<SubRelatorio>(QStringLiteral("ppSubReport1"), QRectF(0, 0, 203, 5), std::move(receita));

    // The expense listing by program, with the rows 997 to 999.
    auto despesa = std::make_unique<Relatorio>(QStringLiteral("ppSubReport3"));
    auto pipeDespesa = std::make_unique<PipelineDataSet>(Query_despesa);
    Pipeline *pd = pipeDespesa.get();
    despesa->pipeline = pd;
    // The second listing repeats the entity block, and this suffix keeps its element names apart
    // from those of the first. The logo list at the end has to use the same suffix.
    const QString s2 = QStringLiteral("_2");
    Banda &td = despesa->titulo;
    const double ad = cabecalho(td, s2, QStringLiteral("titulo2"),
                                QStringLiteral("DESPESA VINCULADA A EDUCAÇÃO - EXERCÍCIO DE - ") + mexer, QStringLiteral("SUB2"));
    // Four more than the revenue heading, because there is a second row of column titles: CEco
    // starts at 33.5 and ends at 37.5.
    td.altura = 38 + ad;
    rotulo(td, QStringLiteral("ppFunc"), QRectF(0, 29 + ad, 30, 4), QStringLiteral("Func"), Alinhamento::Esquerda, true);
    rotulo(td, QStringLiteral("ppEspecificacao2"), QRectF(37, 29 + ad, 110, 4), QStringLiteral("Especificação"), Alinhamento::Esquerda,
           true);
    // Follows the same flag that chose the expense stage in consultas, so the column title names
    // the stage actually queried.
    rotulo(td, QStringLiteral("meses2"), QRectF(167, 29 + ad, 30, 4),
           tela.chkEmpChecked ? QStringLiteral("Empenhada") : QStringLiteral("Liquidada"), Alinhamento::Direita, true);
    rotulo(td, QStringLiteral("ppCEco"), QRectF(0, 33.5 + ad, 30, 4), QStringLiteral("CEco"), Alinhamento::Esquerda, true);
    // The program's code and name stand in the group heading, and the detail lines show only the
    // category. The rows 997 to 999 carry a blank CFPRO, so they show no program code.
    Grupo &g = despesa->adicionaGrupo(QStringLiteral("ppGroup1"), {QStringLiteral("CFPRO")});
    g.cabecalho.altura = 4.5;
    campo(g.cabecalho, QStringLiteral("funcional"), QRectF(0, 0, 35, 4), pd, QStringLiteral("CFPRO")).fonte.negrito = true;
    quebraECresce(campo(g.cabecalho, QStringLiteral("noprat"), QRectF(37, 0, 130, 4), pd, QStringLiteral("NOPRAT"))).fonte.negrito = true;
    Banda &dd = despesa->detalhe;
    dd.nome = QStringLiteral("ppDetailBand4");
    dd.altura = 4.5;
    campo(dd, QStringLiteral("catec"), QRectF(0, 0, 35, 4), pd, QStringLiteral("CATEC"));
    quebraECresce(campo(dd, QStringLiteral("nocat"), QRectF(37, 0, 128, 4), pd, QStringLiteral("NOCAT")));
    campo(dd, QStringLiteral("vadem"), QRectF(167, 0, 30, 4), pd, QStringLiteral("VADEM"), true);
    Banda &sd = despesa->sumario;
    sd.altura = 15;
    rotulo(sd, QStringLiteral("ppTotalDespesaTexto"), QRectF(37, 0.5, 60, 4), QStringLiteral("T o t a l"), Alinhamento::Esquerda, true);
    // Adds the rows 997 to 999 along with the programs, as the totalDespesa computed in gera does,
    // so the printed total agrees with the percentage and the difference under it.
    somaCampo(sd, QStringLiteral("totalDespesa"), 167, 0.5, pd, QStringLiteral("VADEM"));
    rotulo(sd, QStringLiteral("ppPercentualAplicado"), QRectF(37, 5.5, 60, 4), QStringLiteral("Percentual Aplicado"));
    variavel(sd, QStringLiteral("percentual"), 5.5, v.percentual);
    rotulo(sd, QStringLiteral("ppDiferenca"), QRectF(37, 10, 60, 4), QStringLiteral("Diferença"));
    variavel(sd, QStringLiteral("difer"), 10, v.diferenca);
    m_pipelines.push_back(std::move(pipeDespesa));

    Banda &sum = r.sumario;
    sum.nome = QStringLiteral("ppSummaryBand1");
    sum.altura = 60;
    sum.adiciona<SubRelatorio>(QStringLiteral("ppSubReport3"), QRectF(0, 0, 203, 5), std::move(despesa));
    // Set at 15, below the sub-report that starts at 0 in the same band. No suffix is given here,
    // and mostraAssinaturas below is likewise called without one.
    adicionaAssinaturas(sum, QStringLiteral("ppRegAss1"), QPointF(5, 15), assinaturas().ppDBPARAM);
    // The callback refers to this module and to the report held in m_relatorio, so it is valid
    // while both exist. The two names are the logos that adicionaEntidade placed, one with an
    // empty suffix and one with "_2".
    r.antesImprimir = [this, &r] {
        mostraAssinaturas(r, assinaturas());
        if (dm)
            mostraLogo(r, {QStringLiteral("ppDBImage1"), QStringLiteral("ppDBImage1_2")}, dm->cdsLogo);
    };
}
