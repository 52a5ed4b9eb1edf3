/*
 * Computes the statement of education spending against 25 % of the revenue from taxes and
 * transfers, and lays it out for print. geraAnexo drives the run: expense sums first, then the
 * revenue readings of leNiveisReceita, then the entries derived from them, and montaRelatorio
 * last. Results pass between these steps through VALOR, indexed by entry number, and through the
 * datasets Q1 and QEducacao. The report reads all three through callbacks and pipelines instead of
 * copies, so they have to be filled before printing and left alone until it ends. The SQL builders
 * and the reading of entry 6 take their revenue conditions from filtroEntrada, which keeps the
 * rules that change with the year in one place.
 */
#include "courts/tcema_annexes/TdmMAanexo7.h"

#include "framework/connection/BaseDados.h"
#include "framework/connection/Funcoes.h"
#include "framework/firebird/FbStatement.h"
#include "statements/pattern/RegrasEducacao.h"

#include <cmath>

namespace {

const QString mascaraValor = QStringLiteral("#,0.00;-#,0.00");

using L = QStringList;

// The result is spliced next to AND, NOT and THEN in larger statements, so it has to be one
// self-contained condition.
QString qualquer(const QString &coluna, const QStringList &m) { return RegrasEducacao::qualquerMascara(coluna, m); }

// The RIT codes by tax or transfer: 2019-2021, from 2022.
const L rit2019 = {"1118.02.3.1%", "1118.02.3.2%", "1118.02.3.5%", "1118.02.3.6%", "1118.02.4.%",      // ISS
                   "1113.__._.1%", "1113.__._.2%", "1113.__._.5%", "1113.__._.6%",                       // IRRF
                   "1118.01.1.1%", "1118.01.1.2%", "1118.01.1.5%", "1118.01.1.6%",                       // IPTU
                   "1118.01.4.1%", "1118.01.4.2%", "1118.01.4.5%", "1118.01.4.6%",                       // ITBI
                   "111_.__._.3%", "111_.__._.4%", "111_.__._.7%", "111_.__._.8%",                       // tax debts
                   "1728.01.2.1%", "1118.01.3%", "1718.01.5.1%",                                         // IPVA, ITCMD, ITR
                   "1718.01.2.1%", "1718.01.3.1%", "1718.01.4.1%",                                       // FPM
                   "1728.01.3.1%", "1718.06.1.1%", "1728.01.1.1%"};                                      // IPI, LC 87/96, ICMS
// Same row order as rit2019, so a tax can be compared across the eras row by row. In these LIKE
// masks "_" stands for exactly one character: "111_.__._.3%" takes 1112.50.0.3 as well as
// 1113.03.1.3. A card that fits several masks still counts once, because the masks form a single
// condition.
const L rit2022 = {"1114.51.1.1%", "1114.51.1.2%", "1114.51.1.5%", "1114.51.1.6%", "1114.51.2%",
                   "1113.__._.1%", "1113.__._.2%", "1113.__._.5%", "1113.__._.6%",
                   "1112.50.0.1%", "1112.50.0.2%", "1112.50.0.5%", "1112.50.0.6%",
                   "1112.53.0.1%", "1112.53.0.2%", "1112.53.0.5%", "1112.53.0.6%",
                   "111_.__._.3%", "111_.__._.4%", "111_.__._.7%", "111_.__._.8%",
                   "1721.51.0.1%", "1112.52.0%", "1711.52.0.1%",
                   "1711.51.1.1%", "1711.51.2.1%", "1711.51.3.1%",
                   "1721.52.0.1%", "1719.51.0.1%", "1721.50.0.1%"};

// The stage's column of DESPESA_NIVEL.
QString colunaEstagio(const TdmAnexoMA::TTela &t)
{
    // The order of the tests decides when both boxes are ticked: committed wins over paid.
    if (t.chEmpChecked)
        return QStringLiteral("DN.EMPATUAL");
    if (t.chPagChecked)
        return QStringLiteral("DN.PAGOATUAL");
    // Neither box ticked means the liquidated stage.
    return QStringLiteral("DN.LIQATUAL");
}

// Two-decimal fixed point, so that later additions of entries are exact to the cent.
Decimal emCentavos(const Decimal &v) { return v.rescaled(2); }

// A SUM whose inputs are all NULL is itself NULL. Parts 3 and 4 of sqlNiveisReceita have no
// COALESCE and depend on this turning it into zero.
Decimal valor(const DbValue &v) { return v.isNull() ? Decimal() : v.toDecimal(); }

} // namespace

TdmMAanexo7::TdmMAanexo7() = default;
TdmMAanexo7::~TdmMAanexo7() = default;

TdmAnexoMA::Moldura TdmMAanexo7::moldura() const
{
    Moldura m;
    m.msgInicio = QStringLiteral("Preencha a data Inicial!");
    m.msgFim = QStringLiteral("Preencha a data Final!");
    m.verificaOrdem = true;
    m.titulo = QStringLiteral("DEMONSTRATIVO APLICAÇÃO DE ENSINO");
    m.anexo = QStringLiteral("ANEXO 07");
    m.base1 = QStringLiteral("Art. 212 da CF");
    m.rodape = false;
    m.nomeExibido = QStringLiteral("ANEXO VII - Demonstrativo de Aplicação do Ensino");
    return m;
}

// Gives a condition on RECDIS, without WHERE, for the caller to splice in. Entries 2, 3 and 6 have
// cases of their own; any other number falls through to the RIT filter, which the callers here
// request as 20.
QString TdmMAanexo7::filtroEntrada(int ano, int entrada)
{
    const QString codre = QStringLiteral("RECDIS.CODRE"), fonte = QStringLiteral("RECDIS.FONTE_STN");
    // Entry 2 uses this condition and entry 3 its negation, so before 2019 no card can be counted
    // in both.
    const QString salarioAntigo = QStringLiteral("(%1 AND RECDIS.TIPO IN ('ED', 'QE') AND RECDIS.PERCE = 100)")
                                      .arg(qualquer(codre, {QStringLiteral("1721.35.01%"), QStringLiteral("1718.05.1.1%")}));
    // 2018 gives era 0, 2019 to 2021 give era 1, and 2022 onwards gives era 2.
    const int era = ano < 2019 ? 0 : ano <= 2021 ? 1 : 2;
    switch (entrada) {
    case 2:
        if (era == 0)
            return salarioAntigo;
        return era == 1 ? QStringLiteral("(RECDIS.CODRE LIKE '1718.05.1.1%' AND RECDIS.FONTE_STN LIKE '_.120.0000')")
                        : QStringLiteral("(RECDIS.CODRE LIKE '1714.50.0.1%' AND RECDIS.FONTE_STN LIKE '_.550%')");
    case 3:
        if (era == 0)
            return QStringLiteral("(RECDIS.TIPO IN ('ED', 'EF', 'EI') AND RECDIS.PERCE = 100 AND NOT %1)").arg(salarioAntigo);
        // From 2019 the funding source alone decides. These lists leave out the sources entry 2
        // takes (120 up to 2021, 550 from 2022), which keeps the two entries apart; a source added
        // here must not be one of those.
        return era == 1 ? qualquer(fonte, {"_.121.%", "_.122.%", "_.123.%", "_.124.%", "_.125.%", "_.130%", "_.140.%", "_.150.%",
                                           "_.151.%", "_.152.%", "_.190.%"})
                        : qualquer(fonte, {"_.551.%", "_.552.%", "_.553.%", "_.569.%", "_.570.%", "_.571.%", "_.572.%", "_.574%",
                                           "_.573.%", "_.599.%", "_.540.%", "_.541.%", "_.542.%"});
    case 6:
        return era == 0   ? qualquer(codre, {"1724.01%", "1724.02%", "1758.01.1.1%", "1758.01.2.1%"})
               : era == 1 ? qualquer(codre, {"1758.01.1.1%", "1718.09.1.1%"})
                          : qualquer(codre, {"1751.50.0.1.%", "1715.50.0.1%"});
    default: break;
    }
    // Before 2019 the card's type and percentage decide instead of its code. Entries 2 and 3
    // require PERCE = 100, so excluding 100 keeps their cards out of the RIT. The NULL test is
    // needed because NULL <> 100 is not true in SQL and would drop cards without a percentage.
    if (era == 0)
        return QStringLiteral("(RECDIS.TIPO IN ('FM', 'FO', 'EI', 'EF', 'ED', 'FU') AND (RECDIS.PERCE <> 100 OR RECDIS.PERCE IS NULL) "
                              "AND RECDIS.EXTRA = 'N')");
    return qualquer(codre, era == 1 ? rit2019 : rit2022);
}

// Without a GROUP BY this returns exactly one row even when nothing matches, so the caller can
// read columns 0 and 1 unconditionally. A card outside a condition yields NULL, which SUM skips.
QString TdmMAanexo7::sqlEntradas23(int ano)
{
    return QStringLiteral("SELECT COALESCE(SUM(CASE WHEN %1 THEN RN.MES END), 0) AS V2, "
                          "COALESCE(SUM(CASE WHEN %2 THEN RN.MES END), 0) AS V3 "
                          "FROM RECEITA_NIVEL(:DE, :ATE) RN INNER JOIN RECDIS ON RECDIS.FICHA = RN.FICHA")
        .arg(filtroEntrada(ano, 2), filtroEntrada(ano, 3));
}

// Cards whose total is zero are left out. The column order VALOR, FICHA is the one leNiveisReceita
// rebuilds when it uses the single reading.
QString TdmMAanexo7::sqlRit(int ano)
{
    return QStringLiteral("SELECT SUM(RN.ATUAL) AS VALOR, RN.FICHA FROM RECEITA_NIVEL(:DE, :ATE) RN "
                          "INNER JOIN RECDIS ON RECDIS.FICHA = RN.FICHA WHERE %1 GROUP BY RN.FICHA HAVING SUM(RN.ATUAL) <> 0 "
                          "ORDER BY RN.FICHA")
        .arg(filtroEntrada(ano, 20));
}

// Uses the filter of entry 3, so the table itemises that line of the report. The left join keeps
// agreements whose code has no name in RECTAB; they come together in one row with a NULL name.
QString TdmMAanexo7::sqlConvenios(int ano)
{
    return QStringLiteral("SELECT RECTAB.NOMRE, SUM(RN.MES) AS VALOR FROM RECEITA_NIVEL(:DE, :ATE) RN "
                          "INNER JOIN RECDIS ON RECDIS.FICHA = RN.FICHA LEFT JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE "
                          "WHERE %1 GROUP BY RECTAB.NOMRE HAVING SUM(RN.MES) <> 0 ORDER BY 1")
        .arg(filtroEntrada(ano, 3));
}

QString TdmMAanexo7::sqlNiveisReceita(int ano)
{
    // The procedure is the outer stream of a left join on the parts'
    // conditions, read once: part 1 the RIT by card (the total column),
    // part 2 the agreements by name, 3 and 4 entries 2 and 3 (the period's
    // column); each card's name is looked up after its part is summed.
    QString partes;
    // RDB$DATABASE is Firebird's one-row system table, so the union yields just the numbers 1 to
    // 4.
    for (int k = 1; k <= 4; ++k)
        partes += (k > 1 ? QStringLiteral(" UNION ALL ") : QString()) + QStringLiteral("SELECT %1 AS K FROM RDB$DATABASE").arg(k);
    // A row is repeated once for each part it belongs to: a card under the filter of entry 3 comes
    // out with K = 2 for the table and again with K = 4 for the total. Rows of no part get a NULL
    // K from the left join and are dropped by the WHERE.
    const QString leitura =
        QStringLiteral("SELECT G.K, RN.FICHA, RECDIS.CODRE, CASE WHEN G.K = 1 THEN RN.ATUAL ELSE RN.MES END AS VALOR "
                       "FROM RECEITA_NIVEL(:DE, :ATE) RN INNER JOIN RECDIS ON RECDIS.FICHA = RN.FICHA LEFT JOIN (%1) G "
                       "ON (G.K = 1 AND %2) OR (G.K = 2 AND %3) OR (G.K = 3 AND %4) OR (G.K = 4 AND %3) WHERE G.K IS NOT NULL")
            .arg(partes, filtroEntrada(ano, 20), filtroEntrada(ano, 3), filtroEntrada(ano, 2));
    // Blanking the key a part does not use sets its grain: part 1 groups by card, part 2 by code,
    // and parts 3 and 4, with both keys NULL, collapse to one row each.
    const QString porCodigo = QStringLiteral("SELECT D.K, CASE WHEN D.K = 1 THEN D.FICHA END AS FICHA, "
                                             "CASE WHEN D.K = 2 THEN D.CODRE END AS CODRE, SUM(D.VALOR) AS VALOR FROM (%1) D "
                                             "GROUP BY 1, 2, 3")
                                  .arg(leitura);
    // The second grouping merges codes that share a name, as sqlConvenios does. HAVING drops zero
    // rows only from parts 1 and 2, and the ordering gives the RIT by card and the agreements by
    // name, like the separate queries.
    return QStringLiteral("SELECT C.K AS PARTE, C.FICHA, RECTAB.NOMRE, SUM(C.VALOR) AS VALOR FROM (%1) C "
                          "LEFT JOIN RECTAB ON RECTAB.CODRE = C.CODRE AND C.K = 2 GROUP BY 1, 2, 3 "
                          "HAVING C.K > 2 OR SUM(C.VALOR) <> 0 ORDER BY 1, 2, 3")
        .arg(porCodigo);
}

// Returns entries 2 and 3 unrounded, leaving the rounding to geraAnexo, and refills Q1 and
// QEducacao on the way. Both branches must leave the same columns in the same order, since the
// code that follows does not know which one ran.
std::pair<Decimal, Decimal> TdmMAanexo7::leNiveisReceita()
{
    const FbParams periodo{{QStringLiteral("DE"), inicio()}, {QStringLiteral("ATE"), fim()}};
    auto consulta = [&](ClientDataSet &ds, const QString &sql) {
        observaConsulta(sql, periodo);
        ds.close();
        ds.loadFromQuery(*Conexao(), sql, periodo);
    };
    if (RegrasEducacao::plano() == RegrasEducacao::Plano::ComoEscrito) {
        ClientDataSet r;
        consulta(r, sqlEntradas23(Ano));
        const std::pair<Decimal, Decimal> v{valor(r.value(0)), valor(r.value(1))};
        consulta(Q1, sqlRit(Ano));
        consulta(QEducacao, sqlConvenios(Ano));
        return v;
    }
    observaConsulta(sqlNiveisReceita(Ano), periodo);
    const FbResult n = Conexao()->select(sqlNiveisReceita(Ano), periodo);
    const int parte = n.indexOf(QStringLiteral("PARTE")), ficha = n.indexOf(QStringLiteral("FICHA")),
              nome = n.indexOf(QStringLiteral("NOMRE")), soma = n.indexOf(QStringLiteral("VALOR"));
    // the RIT as (VALOR, FICHA), the agreements as (NOMRE, VALOR)
    FbResult rit, convenios;
    // The column descriptions are taken from the combined result and put in the order of sqlRit
    // and sqlConvenios, so the datasets look as if loaded from those queries.
    rit.columns = {n.columns[std::size_t(soma)], n.columns[std::size_t(ficha)]};
    convenios.columns = {n.columns[std::size_t(nome)], n.columns[std::size_t(soma)]};
    std::pair<Decimal, Decimal> v;
    for (const auto &l : n.rows) {
        switch (l[std::size_t(parte)].toInt()) {
        case 1: rit.rows.push_back({l[std::size_t(soma)], l[std::size_t(ficha)]}); break;
        case 2: convenios.rows.push_back({l[std::size_t(nome)], l[std::size_t(soma)]}); break;
        // Parts 3 and 4 bring at most one row each. When one is absent, its amount stays at the
        // zero it was created with.
        case 3: v.first = valor(l[std::size_t(soma)]); break;
        case 4: v.second = valor(l[std::size_t(soma)]); break;
        default: break;
        }
    }
    Q1.close();
    Q1.loadFrom(rit);
    QEducacao.close();
    QEducacao.loadFrom(convenios);
    return v;
}

void TdmMAanexo7::geraAnexo()
{
    // Clears the amounts of an earlier print. Entry 25 relies on this, as it is only assigned when
    // it can be computed.
    VALOR.fill(Decimal());
    const FbParams periodo{{QStringLiteral("DE"), inicio()}, {QStringLiteral("ATE"), fim()}};
    auto consulta = [&](ClientDataSet &ds, const QString &sql) {
        observaConsulta(sql, periodo);
        ds.close();
        ds.loadFromQuery(*Conexao(), sql, periodo);
    };
    // entries 1, 5 and 11 in one pass over DESPESA_NIVEL
    const QString col = colunaEstagio(tela);
    ClientDataSet r;
    // The conditions sit inside the sums rather than in a WHERE because the three entries overlap:
    // one expense of function 12 can count in V1 and also in V5 or V11.
    consulta(r, QStringLiteral("SELECT COALESCE(SUM(CASE WHEN DESDIS.FUNCAO = '12' THEN %1 END), 0) AS V1, "
                               "COALESCE(SUM(CASE WHEN DESDIS.CFPRO LIKE '12%' AND (DN.CATEC LIKE '3.1.90.01%' OR "
                               "DN.CATEC LIKE '3.1.90.03%') THEN %1 END), 0) AS V5, "
                               "COALESCE(SUM(CASE WHEN %2 THEN %1 END), 0) AS V11 "
                               "FROM DESPESA_NIVEL(:DE, :ATE) DN INNER JOIN DESDIS ON DESDIS.FICHA = DN.FICHA")
                    .arg(col, qualquer(QStringLiteral("DESDIS.CFPRO"), {"12.362%", "12.363%", "12.364%"})));
    VALOR[1] = emCentavos(valor(r.value(0)));
    VALOR[5] = emCentavos(valor(r.value(1)));
    VALOR[11] = emCentavos(valor(r.value(2)));
    // entries 2 and 3, the RIT by line (Q1) and the agreements (QEducacao)
    const std::pair<Decimal, Decimal> v23 = leNiveisReceita();
    VALOR[2] = emCentavos(v23.first);
    VALOR[3] = emCentavos(v23.second);
    // RECDIS is joined twice: F is the card the posting was made on, which must be a 95 or 97
    // deduction code, and D the card it deducts from, which must be a code starting with 1. The
    // sign is reversed so that deductions posted as negative amounts give a positive contribution.
    consulta(r, QStringLiteral("SELECT COALESCE(SUM(R.VAREC * -1), 0) AS V4 FROM RECEIT R "
                               "INNER JOIN RECDIS D ON D.FICHA = R.FICHADEDUZ INNER JOIN RECDIS F ON F.FICHA = R.FICHA "
                               "WHERE D.CODRE LIKE '1%' AND (F.CODRE LIKE '95%' OR F.CODRE LIKE '97%') AND R.DTLAN BETWEEN :DE AND :ATE"));
    VALOR[4] = emCentavos(valor(r.value(0)));
    // Summed from the postings themselves, not from RECEITA_NIVEL. The inner join with RECTAB
    // means a posting whose code is not in that table is not counted.
    consulta(r, QStringLiteral("SELECT COALESCE(SUM(RECEIT.VAREC), 0) AS V6 FROM RECDIS INNER JOIN RECEIT ON RECEIT.FICHA = RECDIS.FICHA "
                               "INNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE WHERE RECEIT.DTLAN BETWEEN :DE AND :ATE AND %1")
                    .arg(filtroEntrada(Ano, 6)));
    VALOR[6] = emCentavos(valor(r.value(0)));
    // With 1000 spent, 50 and 30 for entries 2 and 3, 200 contributed, 40 for entry 5 and 300 for
    // entry 6, this gives 1000 - 50 - 30 + 200 - 40 - 300 = 780. The result may be negative.
    VALOR[10] = emCentavos(VALOR[1] - VALOR[2] - VALOR[3] + VALOR[4] - VALOR[5] - VALOR[6]);
    VALOR[15] = emCentavos(VALOR[10] + VALOR[11]);

    Decimal rit;
    // Each card is rounded before it is added, so the total agrees with the two-decimal amounts
    // printed in the RIT detail.
    for (Q1.first(); !Q1.eof(); Q1.next())
        rit += emCentavos(valor(Q1.value(QStringLiteral("VALOR"))));
    // The loop leaves the dataset at its end; it is put back on the first row before the report
    // uses it.
    Q1.first();
    VALOR[20] = emCentavos(rit);
    // 25 % exactly: the cents times 25, in units of 10^-4
    VALOR[21] = emCentavos(Decimal(VALOR[20].rescaled(2).units() * 25, 4));
    // A zero RIT would divide by zero; in that case, and when entry 15 is zero, the percentage
    // stays 0.
    if (VALOR[15] != Decimal() && VALOR[20] != Decimal()) {
        const double p = Arredonda(VALOR[15].toDouble() / VALOR[20].toDouble() * 100.0, 2);
        // Turns the floating-point percentage back into fixed point: 800 over 3000 gives 26.67,
        // then 2667 units with two decimals. llround absorbs a product that lands just under the
        // whole number.
        VALOR[25] = Decimal(std::llround(p * 100.0), 2);
    }
    montaRelatorio();
}

void TdmMAanexo7::montaRelatorio()
{
    // The position returned is where the header's content ends, and becomes the header's height.
    // This call must come first, as m_relatorio is dereferenced right after it.
    const double y = novoRelatorio(QStringLiteral("Relatorio"));
    Relatorio &r = *m_relatorio;
    r.cabecalho.altura = y;
    Banda &det = r.detalhe;
    rotulo(det, QStringLiteral("ppLabelDespesas"), QRectF(0, 1, 150, 4), QStringLiteral("DESPESAS COM EDUCAÇÃO"), Alinhamento::Esquerda, true);
    rotulo(det, QStringLiteral("ppLabelEmReais"), QRectF(xAcumulado, 1, larguraValor, 4), QStringLiteral("EM R$"), Alinhamento::Direita, true);
    double yl = 7;
    // Adds one caption and amount at the current height and moves down 5. The entry and the
    // component name are separate arguments because entry 15 is printed twice, as ppvalor15 and
    // ppvalor30.
    auto linha = [&](const QString &texto, int entrada, const QString &nome) {
        // the text ends before the middle column (the percentage of the last row)
        rotulo(det, QStringLiteral("ppLabel_") + nome, QRectF(3, yl, xMes - 5, 4), texto);
        auto &v = det.adiciona<Variavel>(nome, QRectF(xAcumulado, yl, larguraValor, 4));
        v.formato = mascaraValor;
        v.alinhamento = Alinhamento::Direita;
        // Runs when the report is calculated, not here, so the entry number is captured by value
        // while VALOR is read through this object, which must outlive the printing.
        v.aoCalcular = [this, entrada](DbValue &d) { d = VALOR[static_cast<std::size_t>(entrada)]; };
        yl += 5;
    };
    linha(QStringLiteral("Total das Despesas com a Função Educação"), 1, QStringLiteral("ppvalor1"));
    linha(QStringLiteral("( - ) Salário-Educação"), 2, QStringLiteral("ppvalor2"));
    linha(QStringLiteral("( - ) Convênios com Educação (vide tabela abaixo)"), 3, QStringLiteral("ppvalor3"));
    linha(QStringLiteral("( + ) Contribuição ao FUNDEB"), 4, QStringLiteral("ppvalor4"));
    linha(QStringLiteral("( - ) Recursos Recebidos do FUNDEB"), 6, QStringLiteral("ppvalor6"));
    // The printed order is not the index order: entry 6 comes before entry 5.
    linha(QStringLiteral("( - ) Inativos"), 5, QStringLiteral("ppvalor5"));
    linha(QStringLiteral("Total Aplicado na Manutenção e Desenvolvimento do Ensino"), 10, QStringLiteral("ppvalor10"));
    linha(QStringLiteral("Despesas Indevidas"), 11, QStringLiteral("ppvalor11"));
    linha(QStringLiteral("Total Apurado na Manutenção e Desenvolvimento do Ensino"), 15, QStringLiteral("ppvalor15"));
    yl += 2;
    rotulo(det, QStringLiteral("ppLabelLimites"), QRectF(0, yl, 150, 4), QStringLiteral("LIMITES COM EDUCAÇÃO (VALORES APURADOS)"),
           Alinhamento::Esquerda, true);
    yl += 6;
    linha(QStringLiteral("Receita de Impostos e Transferências Apurada (RIT)"), 20, QStringLiteral("ppvalor20"));
    linha(QStringLiteral("Percentual Minímo Constitucional (25% de RIT) "), 21, QStringLiteral("ppvalor21"));
    linha(QStringLiteral("Percentual e Valor Apurados "), 15, QStringLiteral("ppvalor30"));
    // Sits on the row just added, hence the step back of 5. Traced from the start: nine lines take
    // the height from 7 to 52, the heading to 60, three more lines to 75, so this lands at 70 and
    // the band ends at 77.
    auto &perc = det.adiciona<Variavel>(QStringLiteral("ppvalor25"), QRectF(xMes, yl - 5, larguraValor, 4));
    perc.alinhamento = Alinhamento::Centro;
    perc.aoCalcular = [this](DbValue &d) { d = VALOR[25]; };
    det.altura = yl + 2;

    Banda &rod = r.rodape;
    rod.altura = 14;
    rotulo(rod, QStringLiteral("ppLabelNota"), QRectF(0, 1, 60, 4), QStringLiteral("NOTA EXPLICATIVA:"), Alinhamento::Esquerda, true);
    rotulo(rod, QStringLiteral("ppLabelNota1"), QRectF(0, 5, 203, 4),
           QStringLiteral("O percentual poderá ficar negativo devido os recursos de PROGRAMAS e CONVÊNIOS vinculados a Educação"));
    rotulo(rod, QStringLiteral("ppLabelNota2"), QRectF(0, 9, 203, 4),
           QStringLiteral("não terem sidos totalmente aplicados. Nesse caso confira a disponibilidade dos mesmo no período."));

    // the agreements, then, on a page of its own, the RIT by line
    m_ppEducacao = std::make_unique<PipelineDataSet>(QEducacao);
    auto convenios = std::make_unique<Relatorio>(QStringLiteral("SubConvenios"));
    // The reference stays valid after the pointer is moved into the main report, because the move
    // transfers ownership and not the object.
    Relatorio &c = *convenios;
    c.pipeline = m_ppEducacao.get();
    rotulo(c.titulo, QStringLiteral("ppLabelConvenios"), QRectF(0, 1, 150, 4), QStringLiteral("CONVÊNIOS COM EDUCAÇÃO"), Alinhamento::Esquerda, true);
    rotulo(c.titulo, QStringLiteral("ppLabelConveniosReais"), QRectF(xAcumulado, 1, larguraValor, 4), QStringLiteral("EM R$"),
           Alinhamento::Direita, true);
    c.titulo.altura = 6;
    c.detalhe.altura = 4.5;
    quebraECresce(c.detalhe.adiciona<TextoBD>(QStringLiteral("NOMRE"), QRectF(3, 0, 160, 4), m_ppEducacao.get(), QStringLiteral("NOMRE")));
    auto &vc = c.detalhe.adiciona<TextoBD>(QStringLiteral("VALOR_CONVENIO"), QRectF(xAcumulado, 0, larguraValor, 4), m_ppEducacao.get(),
                                           QStringLiteral("VALOR"));
    vc.formato = mascaraValor;
    vc.alinhamento = Alinhamento::Direita;

    m_ppRit = std::make_unique<PipelineDataSet>(Q1);
    auto detalheRit = std::make_unique<Relatorio>(QStringLiteral("SubRit"));
    Relatorio &d = *detalheRit;
    d.pipeline = m_ppRit.get();
    rotulo(d.titulo, QStringLiteral("ppLabelRit"), QRectF(0, 1, 203, 4),
           QStringLiteral("DETALHAMENTO DA RECEITA RESULTANTE DE IMPOSTOS E TRANSFERÊNCIAS"), Alinhamento::Esquerda, true);
    rotulo(d.titulo, QStringLiteral("ppLabelFicha"), QRectF(3, 6, 30, 4), QStringLiteral("FICHA"), Alinhamento::Esquerda, true);
    rotulo(d.titulo, QStringLiteral("ppLabelValorRit"), QRectF(xAcumulado, 6, larguraValor, 4), QStringLiteral("VALOR"), Alinhamento::Direita, true);
    d.titulo.altura = 11;
    // Relies on Q1 arriving ordered by FICHA, with one row per card, so each row opens a group of
    // its own.
    d.adicionaGrupo(QStringLiteral("GrupoFicha"), {QStringLiteral("FICHA")});
    d.detalhe.altura = 4.5;
    d.detalhe.adiciona<TextoBD>(QStringLiteral("FICHA"), QRectF(3, 0, 30, 4), m_ppRit.get(), QStringLiteral("FICHA"));
    auto &vr = d.detalhe.adiciona<TextoBD>(QStringLiteral("VALOR_RIT"), QRectF(xAcumulado, 0, larguraValor, 4), m_ppRit.get(),
                                           QStringLiteral("VALOR"));
    vr.formato = mascaraValor;
    vr.alinhamento = Alinhamento::Direita;
    r.sumario.altura = 12;
    // Ownership of both subreports passes to the summary band here, so the local pointers are
    // empty afterwards.
    r.sumario.adiciona<SubRelatorio>(QStringLiteral("ppSubConvenios"), QRectF(0, 0, 203, 5), std::move(convenios));
    r.sumario.adiciona<SubRelatorio>(QStringLiteral("ppSubRit"), QRectF(0, 6, 203, 5), std::move(detalheRit));
}
