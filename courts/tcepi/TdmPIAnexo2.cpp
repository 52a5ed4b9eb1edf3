/*
 * Builds and prints the statement of education money for a period, a receipt side and an expense
 * side with one amount per line. Each line is a Linha: its titles, the kind of sum (Soma) and the
 * SQL condition that picks its rows. botaoImprimir checks the dates; gera has calculaLinhas put
 * the lines together, valores read their amounts and the rows go to qrRec and qrDes, whose totals
 * resumo then balances. The amounts come either from one query per line (sql) or from queries
 * shared by lines of one kind (sqlJuntas, empenhadoPorListas). The forms share the same
 * conditions, so a changed condition reaches them all.
 */
#include "courts/tcepi/TdmPIAnexo2.h"

#include "courts/tcepi/RelatorioPI.h"
#include "framework/connection/BaseDados.h"
#include "framework/connection/Funcoes.h"
#include "framework/data/Formatos.h"
#include "framework/firebird/FbStatement.h"
#include "statements/pattern/FaixasChave.h"
#include "statements/pattern/RegrasEducacao.h"
#include "statements/pattern/SomaPorBlocos.h"
#include "statements/pattern/TdmDemonstrativo.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The card types the receipt lines start from. The deductions line does without it and goes by the
// codes alone.
const QString t4 = QStringLiteral("RECDIS.TIPO IN ('FU','ED','EI','EF')");
// The education cash and bank accounts, on DESCON.
const QString contasCaixa = QStringLiteral("DESCON.TIPO IN ('EI','EF','FU','FA','ED','CE') AND DESCON.BALCO LIKE '3111%'");
// The same account types as contasCaixa with the BALCO test turned round, so no account falls
// under both. An account whose BALCO is NULL meets neither condition.
const QString contasBancos = QStringLiteral("DESCON.TIPO IN ('EI','EF','FU','FA','ED','CE') AND NOT DESCON.BALCO LIKE '3111%'");
// Turns a condition on DESCON into one on ORDCAI.CONTA, for the query of a single line, which
// reads ORDCAI without a join. The shared query joins DESCON and takes the bare condition from the
// line's fichas instead.
QString contas(const QString &condicao) { return QStringLiteral("CONTA IN (SELECT DESCON.CONTA FROM DESCON WHERE %1)").arg(condicao); }
const QString orcamentaria = QStringLiteral("RECEITA ORÇAMENTÁRIA");

// Joins LIKE tests on RECDIS.CODRE with OR. The outer parentheses let a caller put AND or NOT
// before the whole set. The list needs at least one mask, since empty parentheses are not valid
// SQL, and the masks go into the text unquoted, so they may hold no apostrophe.
QString ou(const QStringList &mascaras)
{
    QStringList p;
    for (const QString &m : mascaras)
        p << QStringLiteral("RECDIS.CODRE LIKE '") + m + QLatin1Char('\'');
    return QLatin1Char('(') + p.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// The code sets of the two charts: I2 to I9 and the FUNDEB codes.
struct Codigos
{
    // codigos fills these by position, so a field added or moved here has to be added or moved in
    // both of its lists too.
    QStringList aplicacoes, dividaAtiva, fpm, icms, compensacao, exportacao, itr, ipva, fundeb;
};

// Gives the code masks of the chart in use. In a mask "_" stands for one character and "%" for any
// rest: '11__.__._.3%' takes 1118.01.1.3 and whatever follows it, but not 1118.01.1.1.
Codigos codigos(bool apos2018)
{
    if (apos2018)
        return {{QStringLiteral("1321.00.1.1%")}, {QStringLiteral("11__.__._.3%")}, {QStringLiteral("1718.01.2.1%")},
                {QStringLiteral("1728.01.1.1%")}, {QStringLiteral("1721.09.01%")},
                {QStringLiteral("1718.01.6.1%"), QStringLiteral("1728.01.3.1%")}, {QStringLiteral("1718.01.5.1%")},
                {QStringLiteral("1728.01.2.1%")}, {QStringLiteral("1758.01%")}};
    return {{QStringLiteral("1325%")}, {QStringLiteral("1931%")}, {QStringLiteral("1721.01.02%")},
            {QStringLiteral("1722.01.01%")}, {QStringLiteral("1721.09.01%")},
            {QStringLiteral("1721.01.12%"), QStringLiteral("1722.01.03%"), QStringLiteral("1722.01.04%")},
            {QStringLiteral("1721.01.05%")}, {QStringLiteral("1722.01.02%")}, {QStringLiteral("1724%")}};
}

} // namespace

TdmPIAnexo2::TdmPIAnexo2() : TdmAnexoPI(false, 45, 45) {}
TdmPIAnexo2::~TdmPIAnexo2() = default;

// The fixed receipt lines in printing order; calculaLinhas puts the tax lines before them. The
// last two fields of a Linha are the full condition and, where the shared queries need another
// starting point, fichas. The "Restos a Pagar" line has no condition because its query in sql is
// complete without one.
std::vector<TdmPIAnexo2::Linha> TdmPIAnexo2::receitas(bool apos2018)
{
    const Codigos c = codigos(apos2018);
    const QString tr = QStringLiteral("TRANSFERÊNCIAS");
    // A transfer or tax line of which 30% counts: the card types in t4 together with the code
    // masks.
    auto r30 = [&](const QString &sub1, const QString &sub2, const QStringList &mascaras) {
        return Linha{orcamentaria, sub1, sub2, {}, {}, Soma::Receita30, t4 + QStringLiteral(" AND ") + ou(mascaras)};
    };
    // The conditions keep lines apart that could claim the same card: "Convênios/Auxílios" shuts
    // out the FUNDEB codes, which have their own line, and EXTRA = 'N' there against 'S' on
    // "Consignação" parts budget from extra-budget receipts.
    return {
        r30(QStringLiteral("RECEITA PATRIMONIAL"), QStringLiteral("APLICAÇÕES FINANCEIRAS"), c.aplicacoes),
        r30(QStringLiteral("RECEITAS DIVERSAS"), QStringLiteral("Dívida Ativa Tributária(Impostos)"), c.dividaAtiva),
        r30(tr, QStringLiteral("FPM"), c.fpm),
        r30(tr, QStringLiteral("ICMS"), c.icms),
        r30(tr, QStringLiteral("COMP. FIN. ICMS EXP. LC87/96"), c.compensacao),
        r30(tr, QStringLiteral("FUNDO DE EXPORTAÇÃO"), c.exportacao),
        r30(tr, QStringLiteral("ITR"), c.itr),
        r30(tr, QStringLiteral("IPVA"), c.ipva),
        {orcamentaria, tr, QStringLiteral("Transf p/ Formação do Fundef 100%"), {}, {}, Soma::Receita,
         t4 + QStringLiteral(" AND ") + ou(c.fundeb)},
        {orcamentaria, tr, QStringLiteral("Convênios/Auxílios 100%"), {}, {}, Soma::Receita,
         t4 + QStringLiteral(" AND RECDIS.PERCE = 100 AND NOT ") + ou(c.fundeb) + QStringLiteral(" AND RECDIS.EXTRA = 'N'")},
        {orcamentaria, tr, QStringLiteral("Deduções do Fundef"), {}, {}, Soma::Receita,
         QStringLiteral("(RECDIS.CODRE LIKE '97%' OR RECDIS.CODRE LIKE '95%')")},
        {QStringLiteral("RECEITA EXTRA-ORÇAMENTÁRIA"), QStringLiteral("Consignação"), {}, {}, {}, Soma::Receita,
         t4 + QStringLiteral(" AND RECDIS.EXTRA = 'S'")},
        {QStringLiteral("RECEITA EXTRA-ORÇAMENTÁRIA"), QStringLiteral("Restos a Pagar"), {}, {}, {}, Soma::Apagar, {}},
        {QStringLiteral("SALDO DO EXERCÍCIO ANTERIOR"), QStringLiteral("Caixa"), {}, {}, {}, Soma::Abertura, contas(contasCaixa), contasCaixa},
        {QStringLiteral("SALDO DO EXERCÍCIO ANTERIOR"), QStringLiteral("Bancos c/ Educação"), {}, {}, {}, Soma::Abertura, contas(contasBancos),
         contasBancos},
    };
}

// The expense lines in printing order: commitments by subfunction, commitments by element for the
// rest of function 12, extra-budget payments, and the closing balances of the same accounts whose
// opening balances stand among the receipts.
std::vector<TdmPIAnexo2::Linha> TdmPIAnexo2::despesas()
{
    const QString orc = QStringLiteral("DESPESA ORÇAMENTÁRIA");
    const QString edu = QStringLiteral("EDUCAÇÃO"), esp = QStringLiteral("EDUCAÇÃO ESPECIAL");
    // Function 12 without the six subfunctions that have lines of their own, so a commitment
    // counted by subfunction is not counted again by element.
    const QString x = QStringLiteral("DESDIS.FUNCAO = '12' AND DESDIS.SUBFUNCAO NOT IN ('361','362','363','364','365','366')");
    // The condition names DESDIS alone, so fichas stays empty. That is the sign by which sqlJuntas
    // and empenhadoPorListas take the total of the whole allocation instead of totals by element.
    auto sub = [&](const char *nome, const char *codigo) {
        return Linha{orc, edu, QString::fromUtf8(nome), {}, {}, Soma::Empenhado,
                     QStringLiteral("DESDIS.SUBFUNCAO = '%1'").arg(QLatin1String(codigo))};
    };
    // The condition also tests DESPES.ELEMENTO, so fichas has to carry the part on the allocation,
    // x. Without it the line would be read from totals by allocation, which have no element to
    // test.
    auto el = [&](const char *nome, const QString &cond) {
        return Linha{orc, esp, QString::fromUtf8(nome), {}, {}, Soma::Empenhado, x + QStringLiteral(" AND ") + cond, x};
    };
    const QString saldo = QStringLiteral("SALDO P/EXERCÍCIO SEGUINTE"), extra = QStringLiteral("DESPESA EXTRA-ORÇAMENTÁRIA");
    return {
        sub("ENSINO FUNDAMENTAL", "361"), sub("ENSINO MÉDIO", "362"), sub("ENSINO PROFISSIONAL", "363"),
        sub("ENSINO SUPERIOR", "364"), sub("ENSINO INFANTIL", "365"), sub("ENSINO JOVENS E ADULTOS", "366"),
        el("OUTROS SERVIDORES", QStringLiteral("DESPES.ELEMENTO NOT IN ('13','09','30','36','39','51','52')")),
        el("OBRIGAÇÕES PATRONAIS", QStringLiteral("DESPES.ELEMENTO = '13'")),
        el("SALÁRIO FAMÍLIA", QStringLiteral("DESPES.ELEMENTO = '09'")),
        el("MATERIAL DE CONSUMO", QStringLiteral("DESPES.ELEMENTO = '30'")),
        el("OUTROS SERVIÇOS E ENCARGOS", QStringLiteral("DESPES.ELEMENTO = '36'")),
        el("OBRAS E INSTALAÇÕES", QStringLiteral("DESPES.ELEMENTO = '51'")),
        el("MATERIAL PERMANENTE", QStringLiteral("DESPES.ELEMENTO = '52'")),
        {extra, QStringLiteral("CONSIGNAÇÕES"), {}, {}, {}, Soma::PagoPelaFicha,
         QStringLiteral("DESDIS.TIPO IN ('FM','FO','EI','EF') AND DESDIS.BALCO NOT LIKE '3211%' AND DESDIS.EXTRA = 'S'")},
        {extra, QStringLiteral("RESTOS A PAGAR"), {}, {}, {}, Soma::PagoPeloEmpenho,
         QStringLiteral("DESPES.TIPO IN ('FM','FO','EI','EF') AND DESDIS.BALCO LIKE '3211%'"), QStringLiteral("DESDIS.BALCO LIKE '3211%'")},
        {saldo, QStringLiteral("Caixa"), {}, {}, {}, Soma::Fechamento, contas(contasCaixa), contasCaixa},
        {saldo, QStringLiteral("Bancos c/ Educação"), {}, {}, {}, Soma::Fechamento, contas(contasBancos), contasBancos},
    };
}

// The query of one line on its own, with the amount as ATEMES, the name valor reads. COALESCE
// turns a sum over no rows into 0. The markers are :D1 and :D2, plus the prefix marker a tax line
// brings in its condition.
QString TdmPIAnexo2::sql(const Linha &l)
{
    switch (l.soma) {
    case Soma::Receita:
    // The factor is applied to the finished sum, not to each posting: postings of 600.00 and
    // 400.00 give 1000.00 * 0.3 = 300.
    case Soma::Receita30:
        return QStringLiteral("SELECT COALESCE(SUM(RECEIT.VAREC)%1, 0) AS ATEMES FROM RECEIT JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA "
                              "WHERE RECEIT.DTLAN <= :D2 AND %2")
            .arg(l.soma == Soma::Receita30 ? QStringLiteral(" * 0.3") : QString(), l.condicao);
    // Takes nothing from the line: the procedure gives the unpaid amounts by allocation at the end
    // date, and the filter on function 12 is fixed here.
    case Soma::Apagar:
        return QStringLiteral("SELECT COALESCE(SUM(A.APAGAR), 0) AS ATEMES FROM CALCULA_APAGAR(:D2) A JOIN DESDIS ON DESDIS.FICHA = A.FICHA "
                              "WHERE DESDIS.FUNCAO = '12' AND DESDIS.EXTRA = 'N'");
    case Soma::Abertura:
    // Both balances are credits less debits from the first movement on. The opening stops before
    // :D1 and the closing includes :D2, so movements dated on the end day belong to the closing
    // balance.
    case Soma::Fechamento:
        return QStringLiteral("SELECT COALESCE(SUM(CREDI), 0) - COALESCE(SUM(DEBIT), 0) AS ATEMES FROM ORDCAI WHERE %1 AND DTLAN %2")
            .arg(l.condicao, l.soma == Soma::Abertura ? QStringLiteral("< :D1") : QStringLiteral("<= :D2"));
    case Soma::Empenhado:
        return QStringLiteral("SELECT COALESCE(SUM(DESPES.VADEM), 0) AS ATEMES FROM DESPES JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                              "WHERE DESPES.DATAE <= :D2 AND %1")
            .arg(l.condicao);
    // Finds the allocation through the payment's own FICHA, so the condition can test DESDIS
    // alone.
    case Soma::PagoPelaFicha:
        return QStringLiteral("SELECT COALESCE(SUM(A.VAPAG), 0) AS ATEMES FROM VIEWVAPAG A JOIN DESDIS ON DESDIS.FICHA = A.FICHA "
                              "WHERE A.DTPAG <= :D2 AND %1")
            .arg(l.condicao);
    // Goes through the commitment to its allocation, because the condition tests DESPES.TIPO as
    // well as DESDIS.
    case Soma::PagoPeloEmpenho:
        return QStringLiteral("SELECT COALESCE(SUM(A.VAPAG), 0) AS ATEMES FROM VIEWVAPAG A JOIN DESPES ON DESPES.PKEMP = A.PKEMP "
                              "JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA WHERE A.DTPAG <= :D2 AND %1")
            .arg(l.condicao);
    }
    return {};
}

namespace {

// The kinds of sum read together.
enum class Familia { Receita, Empenho, Pagamento, Conta, Nenhuma };

// Groups the sums that one query can serve: full and 30% receipts differ by a factor, opening and
// closing balances by a date. Apagar falls to Nenhuma, which keeps it out of the shared queries
// and leaves it to valor.
Familia familia(TdmPIAnexo2::Soma s)
{
    using S = TdmPIAnexo2::Soma;
    switch (s) {
    case S::Receita:
    case S::Receita30: return Familia::Receita;
    case S::Empenhado: return Familia::Empenho;
    case S::PagoPelaFicha:
    case S::PagoPeloEmpenho: return Familia::Pagamento;
    case S::Abertura:
    case S::Fechamento: return Familia::Conta;
    case S::Apagar: break;
    }
    return Familia::Nenhuma;
}

// The part of a line's condition the lines read together start from.
QString inicio(const TdmPIAnexo2::Linha &l) { return QLatin1Char('(') + (l.fichas.isEmpty() ? l.condicao : l.fichas) + QLatin1Char(')'); }

// Each part comes from inicio in its own parentheses, so the OR cannot split a condition. An empty
// list gives an empty text, which callers have to avoid placing in a WHERE.
QString algum(const QStringList &c) { return c.join(QStringLiteral(" OR ")); }

} // namespace

// Changes how the movements are found, not the amounts: an end of 31 August gives true, 1
// September gives false, in any year.
bool TdmPIAnexo2::movimentosPelaData(const QDate &fim)
{
    // The dates' index is read again for each account: it pays while it
    // leaves out about a third of the year's movements or more.
    return fim < QDate(fim.year(), 9, 1);
}

// One query for all the lines of tipo's family, with a column for each line. The WHERE takes rows
// that any of the lines may want and each column's CASE narrows them to its own line. The text is
// empty when no line belongs to the family.
QString TdmPIAnexo2::sqlJuntas(const std::vector<Linha> &linhas, Soma tipo, bool movimentosPelaData)
{
    const Familia f = familia(tipo);
    QStringList colunas, filtros, filtrosElemento;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const Linha &l = linhas[i];
        // Compared by family, not by Soma, so a call with Receita brings the Receita30 lines along
        // and one with Abertura the Fechamento lines.
        if (familia(l.soma) != f)
            continue;
        const QString nome = QStringLiteral("V%1").arg(i);
        switch (f) {
        case Familia::Receita:
            filtros << inicio(l);
            colunas << QStringLiteral("COALESCE(SUM(CASE WHEN %1 THEN RECEIT.VAREC END)%2, 0) AS %3")
                           .arg(l.condicao, l.soma == Soma::Receita30 ? QStringLiteral(" * 0.3") : QString(), nome);
            break;
        case Familia::Empenho:
            // a condition on the allocation alone takes its commitments'
            // total (part 1); one on the commitment as well, the totals by
            // element of the allocations it starts from (part 2)
            (l.fichas.isEmpty() ? filtros : filtrosElemento) << inicio(l);
            // K ties a line to the rows of its own part. An allocation that qualifies for both
            // parts appears in both, and without the test its commitments would count twice. The
            // number fills %1 first; the next call then fills %2 and %3.
            colunas << QStringLiteral("COALESCE(SUM(CASE WHEN DESPES.K = %1 AND %2 THEN DESPES.VADEM END), 0) AS %3")
                           .arg(l.fichas.isEmpty() ? 1 : 2)
                           .arg(l.condicao, nome);
            break;
        case Familia::Pagamento:
            // The conditions are used as written, so the tables of formaPagamentos have to offer
            // DESDIS and DESPES under these names, and the share as R.
            filtros << inicio(l);
            colunas << QStringLiteral("COALESCE(SUM(CASE WHEN %1 THEN R.VALOR END), 0) AS %2").arg(l.condicao, nome);
            break;
        case Familia::Conta:
            // the account's condition on DESCON, whose movements are summed first
            filtros << inicio(l);
            // Uses fichas, not condicao: the condition here is on the joined DESCON. An account
            // line therefore needs fichas filled in.
            colunas << QStringLiteral("COALESCE(SUM(CASE WHEN %1 THEN ORDCAI.%2 END), 0) AS %3")
                           .arg(l.fichas, l.soma == Soma::Abertura ? QStringLiteral("ABERTURA") : QStringLiteral("FECHAMENTO"), nome);
            break;
        case Familia::Nenhuma: break;
        }
    }
    if (colunas.isEmpty())
        return {};
    const QString somas = colunas.join(QStringLiteral(", "));
    switch (f) {
    // The derived table is named RECEIT and RECDIS is joined again, so the lines' conditions fit
    // without change. The "+ 0" makes the date an expression, which keeps Firebird from choosing
    // an index on DTLAN.
    case Familia::Receita:
        // each card's postings up to the end summed first (through the
        // card's index: no sort), the lines' conditions on the cards afterwards
        return QStringLiteral("SELECT %1 FROM (SELECT RECDIS.FICHA, (SELECT SUM(RECEIT.VAREC) FROM RECEIT "
                              "WHERE RECEIT.FICHA = RECDIS.FICHA AND RECEIT.DTLAN + 0 <= :D2) AS VAREC FROM RECDIS WHERE %2) RECEIT "
                              "INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA")
            .arg(somas, algum(filtros));
    case Familia::Empenho: {
        QStringList partes;
        // One row per allocation with its whole total. The NULL element is cast so that the column
        // has a type that fits the element in the other part of the union.
        if (!filtros.isEmpty())
            partes << QStringLiteral("SELECT 1 AS K, DESDIS.FICHA, CAST(NULL AS VARCHAR(2)) AS ELEMENTO, (SELECT SUM(DESPES.VADEM) "
                                     "FROM DESPES WHERE DESPES.FICHA = DESDIS.FICHA AND DESPES.DATAE + 0 <= :D2) AS VADEM "
                                     "FROM DESDIS WHERE %1")
                          .arg(algum(filtros));
        // One row per allocation and element; GROUP BY 2, 3 means those two columns. The "+ 0" on
        // DESDIS.FICHA makes the join start from the allocations and look up their commitments,
        // not the other way round.
        if (!filtrosElemento.isEmpty())
            partes << QStringLiteral("SELECT 2, DESPES.FICHA, DESPES.ELEMENTO, SUM(DESPES.VADEM) FROM DESDIS "
                                     "INNER JOIN DESPES ON DESPES.FICHA = DESDIS.FICHA + 0 WHERE DESPES.DATAE + 0 <= :D2 AND (%1) "
                                     "GROUP BY 2, 3")
                          .arg(algum(filtrosElemento));
        return QStringLiteral("SELECT %1 FROM (%2) DESPES INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA")
            .arg(somas, partes.join(QStringLiteral(" UNION ALL ")));
    }
    case Familia::Pagamento: {
        // the payments' view is each share with its commitment, whose allocation is the view's FICHA
        const RegrasEducacao::FormaEstagio p = RegrasEducacao::formaPagamentos(RegrasEducacao::Plano::PelasFichas);
        return QStringLiteral("SELECT %1 FROM %2 WHERE %3 <= :D2 AND (%4)").arg(somas, p.tabelas, p.data, algum(filtros));
    }
    // Both dates stand in the WHERE because either can be the later one: with an end before the
    // start, the movements between them still belong to the opening balance.
    case Familia::Conta:
        // each account's movements before the start and up to the end
        // summed first (credits and debits are never NULL); with
        // movimentosPelaData the dates' index beside the account's leaves
        // the movements after the end out without reading them
        return QStringLiteral("SELECT %1 FROM (SELECT DESCON.CONTA, SUM(CASE WHEN ORDCAI.DTLAN < :D1 THEN ORDCAI.CREDI - ORDCAI.DEBIT END) "
                              "AS ABERTURA, SUM(CASE WHEN ORDCAI.DTLAN <= :D2 THEN ORDCAI.CREDI - ORDCAI.DEBIT END) AS FECHAMENTO "
                              "FROM DESCON INNER JOIN ORDCAI ON ORDCAI.CONTA = DESCON.CONTA WHERE (%2) "
                              "AND (ORDCAI.DTLAN%3 < :D1 OR ORDCAI.DTLAN%3 <= :D2) GROUP BY DESCON.CONTA) ORDCAI "
                              "INNER JOIN DESCON ON DESCON.CONTA = ORDCAI.CONTA")
            .arg(somas, algum(filtros), movimentosPelaData ? QString() : QStringLiteral(" + 0"));
    case Familia::Nenhuma: break;
    }
    return {};
}

// Brings both sides to the same total by adding the difference to the smaller one. Receipts of
// 1000 and expenses of 800 leave 200 to apply and both totals are 1000; with 800 and 1000 the 200
// is shown as not bound and both totals are again 1000.
TdmPIAnexo2::Resumo TdmPIAnexo2::resumo(const Currency &r, const Currency &d)
{
    Resumo s;
    if (r > d) {
        s.saldoAplicar = true;
        s.valorSaldoAplicar = r - d;
        s.totalReceita = r;
        s.totalDespesa = d + (r - d);
    } else {
        // Equal sides come here too: the line is then shown with 0.
        s.naoVinculado = true;
        s.valorNaoVinculado = d - r;
        s.totalReceita = r + (d - r);
        s.totalDespesa = d;
    }
    return s;
}

void TdmPIAnexo2::botaoImprimir()
{
    // Checked in order: the first empty date gives its message, takes the focus and ends the run,
    // so the user hears of one at a time.
    const struct { QObject *edit; const char *texto; } datas[] = {{tela.Data1, "Especifique a data inicial"},
                                                                  {tela.Data2, "Especifique a data final"}};
    for (const auto &d : datas)
        if (DataVazia(gerenciaEdits(QStringLiteral("PEGA_TEXTO"), d.edit))) {
            mensagem(QLatin1String(d.texto), TipoMensagem::Informacao, QStringLiteral("Atenção"));
            gerenciaEdits(QStringLiteral("FOCO"), d.edit);
            return;
        }
    // Kept as the text typed, which gera prints unchanged in the period line.
    dataDe = gerenciaEdits(QStringLiteral("PEGA_TEXTO"), tela.Data1);
    dataAte = gerenciaEdits(QStringLiteral("PEGA_TEXTO"), tela.Data2);
    de(); // a date that does not exist stops here
    ate();
    iniciaForm();
    geraPorEra();
}

FbParams TdmPIAnexo2::parametros(const QString &s, const FbParams &extra)
{
    // The word boundary in the pattern matters with numbered markers: without it :PREFIXO1 would
    // seem to be present in a query that holds only :PREFIXO12.
    FbParams p;
    // only the markers the query has
    for (const auto &[nome, v] : extra)
        if (s.contains(QRegularExpression(QStringLiteral(":%1\\b").arg(nome))))
            p[nome] = v;
    if (s.contains(QLatin1String(":D2")))
        p[QStringLiteral("D2")] = ate();
    if (s.contains(QLatin1String(":D1"))) {
        // the opening entries of 1 January count when the period starts then
        const QDate d1 = de();
        // The opening sum takes dates before :D1, so a start of 1 January is bound as 2 January
        // and takes in the entries of the 1st. A start of 1 April stays as it is and stops at 31
        // March. The closing sum uses :D2 and is not touched.
        p[QStringLiteral("D1")] = d1.day() == 1 && d1.month() == 1 ? d1.addDays(1) : d1;
    }
    return p;
}

// The amount of a one-line query. No row gives zero.
Currency TdmPIAnexo2::valor(const QString &s, const FbParams &extra)
{
    ClientDataSet ds;
    RelatorioPI::abreConsulta(*Conexao(), ds, s, parametros(s, extra));
    ds.first();
    return ds.eof() ? Currency() : Currency::fromDecimal(ds.value(QStringLiteral("ATEMES")).toDecimal());
}

// The amounts of the lines, each at the index of its line. Whatever extra holds may be passed to
// every query, since parametros binds just the markers found in the text.
std::vector<Currency> TdmPIAnexo2::valores(const std::vector<Linha> &linhas, const FbParams &extra)
{
    std::vector<Currency> v(linhas.size());
    const bool comoEscrito = RegrasEducacao::plano() == RegrasEducacao::Plano::ComoEscrito;
    // One Soma stands for each family that can be read together; sqlJuntas brings in the family's
    // other lines.
    for (Soma tipo : {Soma::Receita, Soma::Empenhado, Soma::PagoPelaFicha, Soma::Abertura}) {
        // When the lists decline by returning false, the commitments fall through to the shared
        // query below.
        if (!comoEscrito && tipo == Soma::Empenhado && empenhadoPorListas(linhas, v))
            continue;
        // An empty text skips the shared query. In the ComoEscrito form it is empty for each kind,
        // and the last loop reads the lines singly.
        const QString s = comoEscrito ? QString() : sqlJuntas(linhas, tipo, movimentosPelaData(ate()));
        if (s.isEmpty())
            continue;
        ClientDataSet ds;
        RelatorioPI::abreConsulta(*Conexao(), ds, s, parametros(s, extra));
        // No test for an empty result is needed: sums without GROUP BY give exactly one row.
        ds.first();
        for (std::size_t i = 0; i < linhas.size(); ++i)
            if (familia(linhas[i].soma) == familia(tipo))
                v[i] = Currency::fromDecimal(ds.value(QStringLiteral("V%1").arg(i)).toDecimal());
    }
    // one query per line: the plain form, and the unpaid commitments' procedure
    for (std::size_t i = 0; i < linhas.size(); ++i)
        if (comoEscrito || linhas[i].soma == Soma::Apagar)
            v[i] = valor(sql(linhas[i]), extra);
    return v;
}

// Reads the commitment lines by lists of allocations and adds them up here. True means their
// amounts in v are settled; false means the caller must read them another way, and v is then as it
// was passed in, since it is written at the very end.
bool TdmPIAnexo2::empenhadoPorListas(const std::vector<Linha> &linhas, std::vector<Currency> &v)
{
    // Three states: false rules the lists out, true uses them without asking, and unset leaves the
    // choice to the look at the first list further down.
    if (leitura.emLista == std::optional<bool>(false))
        return false;
    // As sqlJuntas parts them: the lines whose condition is on the
    // allocation alone take its commitments' total, the others the totals
    // by element of the allocations they start from.
    QStringList filtros, filtrosElemento, condicoesFicha, condicoesElemento;
    std::vector<std::size_t> linhasFicha, linhasElemento;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const Linha &l = linhas[i];
        if (l.soma != Soma::Empenhado)
            continue;
        // A condition that comes out NULL gives 0, just as the CASE inside the sums of sqlJuntas
        // leaves such a row out.
        const QString condicao = QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(l.condicao);
        if (l.fichas.isEmpty()) {
            filtros << inicio(l);
            condicoesFicha << condicao;
            linhasFicha.push_back(i);
        } else {
            filtrosElemento << inicio(l);
            condicoesElemento << condicao;
            linhasElemento.push_back(i);
        }
    }
    if (linhasFicha.empty() && linhasElemento.empty())
        return true;
    // Stands in for a part without lines, so the query stays valid and the part's flag is 0 for
    // each allocation.
    const QString nenhuma = QStringLiteral("1 = 0");
    const QString parte1 = filtros.isEmpty() ? nenhuma : algum(filtros);
    const QString parte2 = filtrosElemento.isEmpty() ? nenhuma : algum(filtrosElemento);
    // The allocations of either part in key order, each first-part line's
    // condition on them.
    const QString sqlFichas =
        QStringLiteral("SELECT DESDIS.FICHA, CASE WHEN %1 THEN 1 ELSE 0 END, CASE WHEN %2 THEN 1 ELSE 0 END%3 FROM DESDIS "
                       "WHERE (%1) OR (%2) ORDER BY DESDIS.FICHA")
            .arg(parte1, parte2, condicoesFicha.isEmpty() ? QString() : QStringLiteral(", ") + condicoesFicha.join(QStringLiteral(", ")));
    TdmDemonstrativo::observaConsulta(sqlFichas, {});
    // Read by position below: 0 is the allocation, 1 and 2 tell whether it belongs to the first
    // and second part, and from 3 on come the flags of the first part's lines in the order of
    // linhasFicha.
    const FbResult fichas = Conexao()->select(sqlFichas);
    QHash<qint64, std::size_t> linhaDaFicha;
    QList<qint64> chaves;
    for (std::size_t i = 0; i < fichas.rows.size(); ++i) {
        chaves << fichas.rows[i][0].toInt();
        linhaDaFicha.insert(chaves.back(), i);
    }
    std::vector<ListaChaves> listas;
    // The lower bound keeps the loop moving: a step of 0 would never end. With 250 allocations and
    // a step of 100 the lists hold 100, 100 and 50.
    const int porLista = std::clamp(leitura.fichasPorLista, 1, RelatorioPI::maxLista);
    for (qsizetype i = 0; i < chaves.size(); i += porLista) {
        FbParams p;
        const QString lista = RelatorioPI::lista(chaves.mid(i, porLista), QStringLiteral("F"), p);
        listas.push_back({lista, p});
    }
    // no allocation: every line 0, as the sums' COALESCE
    if (listas.empty())
        return true;
    // Asked of the first list alone and only when nothing was set beforehand.
    if (!leitura.emLista && !empenhosIntercalados(*Conexao(), listas[0]))
        return false;
    // Each list's commitments up to the end, a range of their keys at a
    // time, summed by allocation and element there (the engine's sort of
    // one range, not the year's: that took the process over 100 MB) and
    // here over the ranges, exactly, the elements as the engine compares
    // them. The ranges stop at the commitments entered after the end date
    // when none of those is dated up to it.
    struct PorElemento
    {
        qint64 ficha;
        DbValue elemento; // as its first row has it
        // Stays empty while the amounts read are all NULL, as SUM does in SQL; such a group adds
        // nothing to any line.
        std::optional<Decimal> soma;
    };
    std::vector<PorElemento> grupos;
    // Place in grupos by allocation and element. Places are kept, not pointers, because grupos
    // moves its content as it grows.
    QHash<QString, std::size_t> grupoDe;
    percorreListasPorFaixa(
        *Conexao(), ate(), QStringLiteral("SELECT FIRST 1 1 FROM DESPES WHERE DESPES.PKEMP >= :A AND DESPES.DATAE <= :ATE"),
        leitura.empenhosPorFaixa, listas, [&](const QString &lista, FbParams &p) {
            // Only :D2 is added here; the list's markers and the range's :A and :B have to be in p
            // already.
            p[QStringLiteral("D2")] = ate();
            const QString sql = QStringLiteral("SELECT DESPES.FICHA + 0, DESPES.ELEMENTO, SUM(DESPES.VADEM), COUNT(*) FROM DESPES "
                                               "WHERE DESPES.FICHA IN (%1) AND DESPES.PKEMP >= :A AND DESPES.PKEMP <= :B "
                                               "AND DESPES.DATAE + 0 <= :D2 GROUP BY 1, 2")
                                    .arg(lista);
            TdmDemonstrativo::observaConsulta(sql, p);
            // Counts commitments, not groups, including those with a NULL amount, and goes back to
            // the routine that walks the ranges.
            std::int64_t lidas = 0;
            for (const auto &r : Conexao()->select(sql, p).rows) {
                // The zero character parts the two halves: without it allocation 1 with element 23
                // and allocation 12 with element 3 would share a key. The same group can come back
                // in a later range and is then added to.
                const QString k = QString::number(r[0].toInt()) + QChar(0) + SomaPorBlocos::chave(r[1]);
                auto g = grupoDe.constFind(k);
                if (g == grupoDe.constEnd()) {
                    grupos.push_back({r[0].toInt(), r[1], {}});
                    g = grupoDe.insert(k, grupos.size() - 1);
                }
                // Taken after the insertion above, since push_back may move the groups and leave
                // an earlier reference dangling.
                std::optional<Decimal> &soma = grupos[*g].soma;
                if (!r[2].isNull())
                    soma = soma ? *soma + r[2].toDecimal() : r[2].toDecimal();
                lidas += r[3].toInt();
            }
            return lidas;
        });
    std::vector<Decimal> somas(linhas.size());
    // The second part's conditions on each of its allocations and each
    // element its commitments have (the element as the group's first row
    // has it, bound), a hundred elements at a time.
    QHash<QString, int> elemento;
    std::vector<DbValue> elementos;
    // Elements met only under first-part allocations are left out, as no line asks about them. The
    // lookup in linhaDaFicha finds its row because the lists were made from those same rows.
    for (const PorElemento &g : grupos)
        if (fichas.rows[linhaDaFicha.value(g.ficha)][2].toInt() == 1) {
            const QString k = SomaPorBlocos::chave(g.elemento);
            if (!elemento.contains(k)) {
                elemento.insert(k, int(elementos.size()));
                elementos.push_back(g.elemento);
            }
        }
    // For an allocation and an element's number, one flag per second-part line, in the order of
    // linhasElemento.
    QHash<QPair<qint64, int>, std::vector<bool>> condicoes;
    // The numbers run on across the batches: 250 elements go as E0 to E99, E100 to E199 and E200
    // to E249, so N names one element throughout.
    for (std::size_t e = 0; e < elementos.size(); e += 100) {
        FbParams p;
        QStringList valores;
        for (std::size_t j = e; j < std::min(elementos.size(), e + 100); ++j) {
            const QString nome = QStringLiteral("E%1").arg(j);
            p[nome] = elementos[j];
            valores << QStringLiteral("SELECT %1 AS N, CAST(:%2 AS TYPE OF COLUMN DESPES.ELEMENTO) AS ELEMENTO FROM RDB$DATABASE")
                           .arg(QString::number(j), nome);
        }
        // The bound elements pose as a table called DESPES, so the lines' conditions on
        // DESPES.ELEMENTO are answered by the engine itself, with its own comparison rules. With
        // no second-part lines there are no elements either, so the query is never built with an
        // empty column list.
        const QString sql = QStringLiteral("SELECT DESDIS.FICHA, DESPES.N, %1 FROM DESDIS CROSS JOIN (%2) DESPES WHERE %3")
                                .arg(condicoesElemento.join(QStringLiteral(", ")), valores.join(QStringLiteral(" UNION ALL ")), parte2);
        TdmDemonstrativo::observaConsulta(sql, p);
        for (const auto &r : Conexao()->select(sql, p).rows) {
            std::vector<bool> c;
            for (std::size_t j = 0; j < linhasElemento.size(); ++j)
                c.push_back(r[2 + j].toInt() == 1);
            condicoes.insert({r[0].toInt(), r[1].toInt()}, c);
        }
    }
    // Hands each group's sum to the lines it meets. One group may feed several lines, of either
    // part.
    for (const PorElemento &g : grupos) {
        if (!g.soma)
            continue;
        const auto &f = fichas.rows[linhaDaFicha.value(g.ficha)];
        if (f[1].toInt() == 1)
            for (std::size_t j = 0; j < linhasFicha.size(); ++j)
                if (f[3 + j].toInt() == 1)
                    somas[linhasFicha[j]] += *g.soma;
        if (f[2].toInt() == 1) {
            const auto c = condicoes.constFind({g.ficha, elemento.value(SomaPorBlocos::chave(g.elemento))});
            if (c != condicoes.constEnd())
                for (std::size_t j = 0; j < linhasElemento.size(); ++j)
                    if ((*c)[j])
                        somas[linhasElemento[j]] += *g.soma;
        }
    }
    // Turned into Currency after all is added, so any rounding happens once per line and not once
    // per group.
    for (std::size_t i : linhasFicha)
        v[i] = Currency::fromDecimal(somas[i]);
    for (std::size_t i : linhasElemento)
        v[i] = Currency::fromDecimal(somas[i]);
    return true;
}

// Builds the list of lines, reads the amounts and fills qrRec and qrDes, leaving both at their
// first row.
void TdmPIAnexo2::calculaLinhas()
{
    abreTabelas();
    // With dm the database tells which chart it has; without it the year decides, from 2018 on.
    const bool apos2018 = dm ? LayoutApos2018(dm->Conexao) : Ano >= 2018;
    // I1: one line per seven-character prefix of the tax codes, named by
    // its first code's name in code order
    ClientDataSet impostos;
    // Characters 6 and 7 other than '00' and a tail of zeros pick the heading of a tax: in the
    // older chart 1112.02.00.00 qualifies and 1112.00.00.00 does not. A prefix also has to occur
    // among the cards under 111.
    RelatorioPI::abreConsulta(
        *Conexao(), impostos,
        QStringLiteral("SELECT SUBSTRING(R.CODRE FROM 1 FOR 7) AS PREFIXO, R.CODRE, R.NOMRE FROM RECTAB R "
                       "WHERE SUBSTRING(R.CODRE FROM 1 FOR 7) IN (SELECT SUBSTRING(RD.CODRE FROM 1 FOR 7) FROM RECDIS RD "
                       "WHERE RD.CODRE LIKE '111%') AND SUBSTRING(R.CODRE FROM 6 FOR 2) <> '00' AND %1 ORDER BY R.CODRE")
            .arg(apos2018 ? QStringLiteral("SUBSTRING(R.CODRE FROM 9 FOR 6) = '00.0.0'")
                          : QStringLiteral("SUBSTRING(R.CODRE FROM 9 FOR 5) = '00.00'")),
        {});
    std::vector<Linha> receita;
    FbParams prefixos;
    QStringList vistos;
    for (impostos.first(); !impostos.eof(); impostos.next()) {
        const QString prefixo = impostos.value(QStringLiteral("PREFIXO")).toString();
        // The rows come in code order, so the first of a prefix gives the name and the later ones
        // are passed over.
        if (vistos.contains(prefixo))
            continue;
        vistos << prefixo;
        // the prefix as a bound value, one marker per line
        const QString marcador = QStringLiteral("PREFIXO%1").arg(vistos.size());
        // The marker is numbered after the prefix joins vistos, so the first is PREFIXO1. The
        // line's condition carries the same name and valores receives the values to bind.
        prefixos[marcador] = prefixo;
        receita.push_back({orcamentaria, QStringLiteral("RECEITAS CORRENTES"), QStringLiteral("RECEITA TRIBUTÁRIA"),
                           QStringLiteral("IMPOSTOS"), impostos.value(QStringLiteral("NOMRE")).toString(), Soma::Receita30,
                           t4 + QStringLiteral(" AND RECDIS.CODRE LIKE :%1 || '%'").arg(marcador)});
    }
    for (const Linha &l : receitas(apos2018))
        receita.push_back(l);
    // both sides read together (the accounts' movements once for the
    // opening and the closing balances)
    std::vector<Linha> todas = receita;
    for (const Linha &l : despesas())
        todas.push_back(l);
    // The index in v matches todas, and the receipts stand first there, which is how the loop
    // below tells qrRec from qrDes.
    const std::vector<Currency> v = valores(todas, prefixos);
    for (std::size_t i = 0; i < todas.size(); ++i) {
        const Linha &l = todas[i];
        incluiItem(i < receita.size() ? qrRec : qrDes, l.grupo, l.sub1, l.sub2, l.sub3, l.sub4, {}, v[i]);
    }
    qrRec.first();
    qrDes.first();
}

void TdmPIAnexo2::gera()
{
    // Has to come first: the report and the totals given to resumo are drawn from the rows it
    // leaves in qrRec and qrDes.
    calculaLinhas();
    Textos t;
    t.titulo = QStringLiteral("DEMONSTRATIVO FINANCEIRO TRIMESTRAL / MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO");
    t.periodo = QStringLiteral("Periodo de ") + dataDe + QStringLiteral(" até ") + dataAte;
    t.anexo = QStringLiteral("ANEXO 02");
    t.cabecalhoReceita = QStringLiteral("TÍTULOS");
    t.cabecalhoDespesa = QStringLiteral("ITEM");
    t.colunas = {QStringLiteral("Titulo"), QStringLiteral("Total")};
    // the tax codes stop at the chart of 2018
    t.aviso = RegrasEducacao::avisoPlanoReceitas(RegrasEducacao::planoReceitasDaBase(*Conexao()),
                                                 RegrasEducacao::PlanoReceitas::De2018, QStringLiteral("as receitas do MDE"));
    const QDate fim = ate();
    // Day and month are those of the period's end, not of the day of printing.
    const QString data = campoCliente(QStringLiteral("CID")) + QStringLiteral(", ") + fim.toString(QStringLiteral("dd"))
                         + QStringLiteral(" de ") + Formatos::FormatDateTime(QStringLiteral("mmmm"), fim)
                         + QStringLiteral(" de ") + campoCliente(QStringLiteral("MEXER"));
    Relatorio &r = montaRelatorio(t, true, data);
    const Resumo s = resumo(total(qrRec, QStringLiteral("ATEMES")), total(qrDes, QStringLiteral("ATEMES")));
    Banda &b = r.sumario;
    using RelatorioPI::rotulo;
    using RelatorioPI::variavel;
    // A label at x and its value 79 further right, 21 wide, so a pair ends at x + 100: the left
    // one at 100, the right one, from 103, at 203. Both are created even when hidden.
    auto linha = [&](const QString &nome, const QString &texto, double x, double y, const Currency &v, bool visivel) {
        rotulo(b, nome + QStringLiteral("Rotulo"), QRectF(x, y, 70, 4), texto, true).visivel = visivel;
        auto &var = variavel(b, nome, x + 79, y, v);
        var.ret.setWidth(21);
        var.visivel = visivel;
    };
    // Exactly one of these two is shown, on the side whose total it fills up: the left under the
    // receipts, the right under the expenses.
    linha(QStringLiteral("ppNaoVinculado"), QStringLiteral("Recurso não Vinculado"), 0, 1.5, s.valorNaoVinculado, s.naoVinculado);
    linha(QStringLiteral("ppSaldoAplicar"), QStringLiteral("Saldo de receitas vinculadas à Aplicar"), 103, 1.5, s.valorSaldoAplicar,
          s.saldoAplicar);
    linha(QStringLiteral("ppTotalGeralReceita"), QStringLiteral("TOTAL GERAL"), 0, 7, s.totalReceita, true);
    linha(QStringLiteral("ppTotalGeralDespesa"), QStringLiteral("TOTAL GERAL"), 103, 7, s.totalDespesa, true);
    imprimir(r);
    // Closed after printing, when the rows are no longer needed; calculaLinhas fills them anew on
    // the next run.
    qrRec.close();
    qrDes.close();
}
