/*
 * Computes the FUNDEB statement for a year: the fund's revenue, the liquidated education expenses
 * by program, and the teachers' pay applied against the legal minimum. geraAnexo derives the era
 * from the year and the chart layout, and that era picks the masks of every filter. The revenue
 * rows go into Q; leDespesas fills Query1 and returns the pay applied, reading the same sums by
 * one of several query plans chosen from the plan in force, the length of the period and how the
 * file stores its commitments. Only then does montaRelatorio lay out the report over the two
 * datasets, and geraAnexo writes the computed texts into its labels by name. The amounts are added
 * as exact decimals and become floating point only for the dataset rows and the percentage.
 */
#include "courts/tcema_annexes/TdmMaAnexo03.h"

#include "framework/connection/BaseDados.h"
#include "framework/connection/Funcoes.h"
#include "framework/data/Formatos.h"
#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbStatement.h"
#include "statements/pattern/FaixasChave.h"
#include "statements/pattern/ListaFichas.h"
#include "statements/pattern/RegrasEducacao.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

using MascarasAnexoI::Era;
using MascarasAnexoI::Filtro;

namespace {

const QString mascaraValor = QStringLiteral("#,0.00;-#,0.00");
const QString mascaraResumo = QStringLiteral("#,##0.00");

using L = QStringList;

// Shared by the 2019-2021 revenue row 1.c and by filtroDespesa, so a change here moves both the
// revenue and the expense lines. The underscore takes any one character: "1.113.0000" matches
// "_.113.%", while "1.111.0000" matches none of them. The pay applied has its own, different list
// in partesAplicado.
const L fontesFundeb2019 = {"_.112.%", "_.113.%", "_.114.%", "_.115.%", "_.116%", "_.117.%"};

// The resource rows 1.a, 1.b, 1.c of each era.
const Filtro recursos[4][3] = {
    /* before the 2018 chart */ {{L{"1724.01%"}, {}, QStringLiteral("FU"), {}}, {L{"1724.02%"}, {}, {}, {}},
                                 {L{"1325%"}, {}, QStringLiteral("FU"), {}}},
    /* 2018 */ {{L{"1758.01.1.1%"}, {}, QStringLiteral("FU"), {}}, {L{"1758.01.2.1%"}, {}, {}, {}},
                {L{"1321.00.1.1%"}, {}, QStringLiteral("FU"), {}}},
    /* 2019-2021 */ {{L{"1758.01.1.1%"}, {}, {}, {}}, {L{"1718.09.1.1%"}, {}, {}, {}}, {L{"1321.%"}, {}, {}, fontesFundeb2019}},
    /* from 2022 */ {{L{"1751.50.0.1%"}, {}, {}, {}}, {L{"1715.50.0.1%", "1715.51.0.1%"}, {}, {}, {}},
                     {L{"1321.%"}, {}, {}, L{"_.54%"}}},
};

// Elements that are not teachers' pay from 2022.
const L foraDoMagisterio = {
    "3.1.71%",       "3.1.90.01%",    "3.1.90.03%",    "3.1.90.91.09%", "3.1.90.91.10%", "3.1.90.91.12%",
    "3.1.90.91.13%", "3.1.90.91.15%", "3.1.90.91.16%", "3.1.90.91.18%", "3.1.90.91.19%", "3.1.90.91.23%",
    "3.1.90.91.24%", "3.1.90.91.28%", "3.1.90.91.29%", "3.1.90.91.30%", "3.1.90.91.31%", "3.1.90.91.36%",
    "3.1.90.91.37%", "3.1.90.92.01%", "3.1.90.92.03%", "3.1.90.92.59%", "3.1.90.94.03%", "3.1.90.94.04%",
    "3.1.90.94.06%", "3.1.90.94.13%", "3.2.71%",       "3.3.71%",       "4.4.71%",       "4.5.71%",
    "4.6.71%",
};

// Callers put the result right beside AND and NOT, so it has to stand as one bracketed condition
// whatever the number of masks.
QString mascaras(const QString &coluna, const QStringList &m) { return RegrasEducacao::qualquerMascara(coluna, m); }

// The names of the expense lines and their amounts.
const QString linhasDespesa = QStringLiteral(
    "SELECT DISTINCT DESDIS.FUNCAO, TABFUNCAO.NOME, DESDIS.SUBFUNCAO, TABSUBFUNCAO.NOME AS NOME_1, DESDIS.PROGRAMA, "
    "TABPROGRAMA.NOME AS NOME_2 FROM DESDIS LEFT JOIN TABFUNCAO ON TABFUNCAO.FUNCAO = DESDIS.FUNCAO "
    "LEFT JOIN TABSUBFUNCAO ON TABSUBFUNCAO.SUBFUNCAO = DESDIS.SUBFUNCAO "
    "LEFT JOIN TABPROGRAMA ON TABPROGRAMA.PROGRAMA = DESDIS.PROGRAMA WHERE DESDIS.FUNCAO = '12' AND %1");

// A sum over the liquidations and its column's name.
struct Soma
{
    // expressao is a whole aggregate, such as SUM(VIEWLIQ.VADEM). nome has to be a plain column
    // name: the inner query uses it as an alias and the outer one reads it back as F.nome.
    QString expressao, nome;
};

// The liquidated stage of the function-12 allocations by function,
// subfunction and program, in the education rules' stage shape for a date
// range of dias days: quando is the date condition on "%1" (the stage's
// date expression); the sums are exact, read as floating point. With
// RegrasEducacao::Plano::PelasFichas each allocation's liquidations are
// summed first (the allocations in their key's order: no sort of the
// liquidations), then by program.

QString somasDespesa(const std::vector<Soma> &somas, const QString &filtro, const QString &reserva, const QString &quando, int dias)
{
    const RegrasEducacao::FormaEstagio f =
        RegrasEducacao::formaEstagio(RegrasEducacao::Estagio::Liquidada, RegrasEducacao::Apelidos::Nenhum, dias);
    // quando gets the stage's date expression first, so "%1 <= :ATE" becomes a test on the right
    // column. The three texts are then filled in by a single arg call, in one pass, so the percent
    // signs of the LIKE masks cannot be taken for place markers. reserva follows with no AND
    // between, so it has to be empty or bring its own.
    const QString onde = QStringLiteral("DESDIS.FUNCAO = '12' AND %1 AND %2%3").arg(filtro, quando.arg(f.data), reserva);
    QStringList porPrograma, porFicha;
    const bool comoEscrito = RegrasEducacao::plano() == RegrasEducacao::Plano::ComoEscrito;
    // Each sum is written for both shapes. For SUM(VIEWLIQ.VADEM) named VADEM, the inner list gets
    // "SUM(VIEWLIQ.VADEM) AS VADEM" and the outer one "CAST(SUM(F.VADEM) AS DOUBLE PRECISION) AS
    // VADEM"; as written, the aggregate itself goes inside the cast. The cast stays outermost so
    // that the adding is done on exact values.
    for (const Soma &c : somas) {
        porPrograma << QStringLiteral("CAST(%1 AS DOUBLE PRECISION) AS %2")
                           .arg(comoEscrito ? c.expressao : QStringLiteral("SUM(F.%1)").arg(c.nome), c.nome);
        porFicha << QStringLiteral("%1 AS %2").arg(c.expressao, c.nome);
    }
    if (comoEscrito)
        return QStringLiteral("SELECT DESDIS.FUNCAO, DESDIS.SUBFUNCAO, DESDIS.PROGRAMA, %1 FROM %2 WHERE %3 "
                              "GROUP BY DESDIS.FUNCAO, DESDIS.SUBFUNCAO, DESDIS.PROGRAMA")
            .arg(porPrograma.join(QStringLiteral(", ")), f.tabelas, onde);
    // The inner query returns just FICHA and the sums, so DESDIS is joined again to get function,
    // subfunction and program. This counts on FICHA being unique in DESDIS; a repeated one would
    // double its sums.
    return QStringLiteral("SELECT DESDIS.FUNCAO, DESDIS.SUBFUNCAO, DESDIS.PROGRAMA, %1 FROM (SELECT DESDIS.FICHA, %2 FROM %3 WHERE %4 "
                          "GROUP BY DESDIS.FICHA) F INNER JOIN DESDIS ON DESDIS.FICHA = F.FICHA "
                          "GROUP BY DESDIS.FUNCAO, DESDIS.SUBFUNCAO, DESDIS.PROGRAMA")
        .arg(porPrograma.join(QStringLiteral(", ")), porFicha.join(QStringLiteral(", ")), f.tabelas, onde);
}

// The days from the start of the end date's year to it: the range a
// query "up to the end date" reads.
int diasAte(const QDate &ate) { return int(QDate(ate.year(), 1, 1).daysTo(ate)) + 1; }

// Gives ds the eight columns that both readers fill by position: the three codes each followed by
// its name, then the two amounts. Changing the order here means changing the queries and the
// appended rows too. Despite its name, empenhado holds liquidated amounts, those from the start
// date on.
void defineDespesas(ClientDataSet &ds)
{
    // Closed and stripped of its fields first, so that the same dataset can be read into more than
    // once.
    ds.close();
    ds.clearFields();
    ds.addField(QStringLiteral("FUNCAO"), FieldType::String, 2);
    ds.addField(QStringLiteral("NOME"), FieldType::String, 60);
    ds.addField(QStringLiteral("SUBFUNCAO"), FieldType::String, 3);
    ds.addField(QStringLiteral("NOME_1"), FieldType::String, 60);
    ds.addField(QStringLiteral("PROGRAMA"), FieldType::String, 4);
    ds.addField(QStringLiteral("NOME_2"), FieldType::String, 60);
    ds.addField(QStringLiteral("empenhado"), FieldType::Currency);
    ds.addField(QStringLiteral("acumulado"), FieldType::Currency);
    ds.createDataSet();
}

} // namespace

TdmMaAnexo03::TdmMaAnexo03() = default;
TdmMaAnexo03::~TdmMaAnexo03() = default;

TdmAnexoMA::Moldura TdmMaAnexo03::moldura() const
{
    Moldura m = molduraInstrucao014(QStringLiteral("ANEXO 03"), QStringLiteral("QUADRO DEMONSTRATIVO DA APLICAÇÃO DOS RECURSOS DO FUNDEB"));
    m.exercicioNoPeriodo = true;
    m.janelaEspera = false;
    m.nomeExibido = QStringLiteral("ANEXO III - Demonstrativo da Aplicação dos Recursos do FUNDEB");
    return m;
}

// linha has to be 1, 2 or 3, for the rows 1.a, 1.b and 1.c; it becomes a table index after
// subtracting one. The era's numeric value is the other index, so the table's rows have to keep
// the order of the enumeration. For 2019-2021, linha 2 gives the mask 1718.09.1.1%. The callers
// append the result straight after a finished condition, so it has to begin with its own AND.
QString TdmMaAnexo03::filtroRecurso(Era era, int linha)
{
    return MascarasAnexoI::condicao(recursos[static_cast<int>(era)][linha - 1]);
}

// Splits the condition of the teachers' pay by the table it tests: first the part on the
// allocation (DESDIS), then the part on the commitment (DESPES), empty when there is none.
// leDespesas needs them apart: the first selects whole allocations, the second can only be tested
// on each liquidation's commitment, inside the sum.
std::pair<QString, QString> TdmMaAnexo03::partesAplicado(Era era)
{
    switch (era) {
    // The element is tested on the commitment, so an allocation of TIPO 'FM' may count in part: of
    // its commitments, just those under 3.1.9 are added.
    case Era::Antes2018: return {QStringLiteral("DESDIS.TIPO = 'FM'"), QStringLiteral("DESPES.CATEC LIKE '3.1.9%'")};
    // From here on the element comes from the allocation, which therefore counts whole or not at
    // all.
    case Era::Em2018: return {QStringLiteral("DESDIS.TIPO = 'FM' AND DESDIS.CATEC LIKE '3.1.9%'"), {}};
    case Era::De2019a2021:
        return {mascaras(QStringLiteral("DESDIS.FONTE_STN"), {QStringLiteral("_.112.%"), QStringLiteral("_.114.%"),
                                                              QStringLiteral("_.116.0060"), QStringLiteral("_.117.0060"),
                                                              QStringLiteral("_.118.%")})
                    + QStringLiteral(" AND DESDIS.CATEC LIKE '3.1.9%'"),
                {}};
    case Era::Desde2022: break;
    }
    // An allocation whose CATEC_STN is null is tested by its CATEC instead. The same expression
    // serves the 3.1 test and the exclusion list, so both judge the same element.
    const QString elemento = QStringLiteral("COALESCE(NULLIF(DESDIS.CATEC_STN, ''), DESDIS.CATEC)");
    return {mascaras(QStringLiteral("DESDIS.CFPRO"), {QStringLiteral("12.361%"), QStringLiteral("12.365%"), QStringLiteral("12.366%"),
                                                      QStringLiteral("12.367%"), QStringLiteral("12.368%"), QStringLiteral("12.122%")})
                + QStringLiteral(" AND DESDIS.FONTE_STN LIKE '1.54%' AND COALESCE(DESDIS.COMPFR_STN, '0') = '1070' AND %1 LIKE '3.1%' AND NOT %2")
                      .arg(elemento, mascaras(elemento, foraDoMagisterio)),
            {}};
}

// Joins the two parts back for a query that sees allocation and commitment together. The result
// has no leading AND, unlike the text of filtroRecurso, so the caller writes it.
QString TdmMaAnexo03::filtroAplicado(Era era)
{
    const auto [ficha, empenho] = partesAplicado(era);
    return empenho.isEmpty() ? ficha : ficha + QStringLiteral(" AND ") + empenho;
}

// Selects the allocations shown as expense lines, a wider set than the teachers' pay: in 2018 an
// allocation of TIPO 'FO' has its line here but adds nothing to the amount applied, which asks for
// 'FM'.
QString TdmMaAnexo03::filtroDespesa(Era era)
{
    switch (era) {
    case Era::Antes2018:
    case Era::Em2018: return QStringLiteral("DESDIS.TIPO IN ('FM', 'FO')");
    case Era::De2019a2021: return mascaras(QStringLiteral("DESDIS.FONTE_STN"), fontesFundeb2019);
    case Era::Desde2022: break;
    }
    // Any leading character of the source is taken here, whereas partesAplicado asks for 1.54 from
    // 2022 on: an allocation with a source starting 2.54 is listed but is not part of the pay
    // applied.
    return QStringLiteral("DESDIS.FONTE_STN LIKE '_.54%'");
}

// Works on whole units, without floating point. At scale 4, multiplying the units by the
// percentage and reading the product at scale 6 divides by 100 in the same step. For 1,000.55 in
// 2021: 10,005,500 units times 70 is 700,385,000, which at scale 6 is 700.385. With 60, before
// 2021, the same revenue gives 600.33.
Decimal TdmMaAnexo03::minimoLegal(const Decimal &receita, int ano)
{
    const Decimal r = receita.rescaled(4);
    return Decimal(r.units() * (ano >= 2021 ? 70 : 60), 6).rescaled(4);
}

// Reads the pay applied by a query of its own, with no reserve clause and no lower date. The other
// plans of leDespesas get the same amount along with the expense sums.
Decimal TdmMaAnexo03::leAplicado(Era era, const QDate &ate)
{
    const RegrasEducacao::FormaEstagio liquidada =
        RegrasEducacao::formaEstagio(RegrasEducacao::Estagio::Liquidada, RegrasEducacao::Apelidos::Nenhum, diasAte(ate));
    // arg fills in just the first literal; the filter is appended afterwards, so its LIKE percent
    // signs stay out of the replacement.
    const QString sql = QStringLiteral("SELECT SUM(%1) FROM %2 WHERE %3 <= :ATE AND ").arg(liquidada.valor, liquidada.tabelas, liquidada.data)
                        + filtroAplicado(era);
    const FbParams params{{QStringLiteral("ATE"), ate}};
    observaConsulta(sql, params);
    ClientDataSet ra;
    ra.loadFromQuery(*Conexao(), sql, params);
    // SUM over no rows gives null, which counts here as zero.
    return ra.value(0).isNull() ? Decimal() : ra.value(0).toDecimal().rescaled(4);
}

Decimal TdmMaAnexo03::leDespesas(ClientDataSet &ds, Era era, const QDate &de, const QDate &ate, const QString &reserva)
{
    return leDespesas(ds, era, de, ate, reserva, Leitura());
}

// Fills ds with one row per line and returns the pay applied at scale 4. de bounds only the
// period's column: the accumulated one takes every liquidation up to ate that the filter and the
// reserve clause keep. A line with no liquidation stays in ds with null amounts, not zeros.
Decimal TdmMaAnexo03::leDespesas(ClientDataSet &ds, Era era, const QDate &de, const QDate &ate, const QString &reserva,
                                 const Leitura &leitura)
{
    const QString filtro = filtroDespesa(era);
    const FbParams params{{QStringLiteral("DE"), de}, {QStringLiteral("ATE"), ate}};
    defineDespesas(ds);
    if (RegrasEducacao::plano() == RegrasEducacao::Plano::ComoEscrito) {
        // With :DE on 1 March and :ATE on 31 March, liquidations of 100 on 10 February and 50 on
        // 10 March give EMPENHADO 50 and ACUMULADO 150. The CASE has no ELSE, so a program with
        // nothing in the period gets null.
        const QString somas = somasDespesa({{QStringLiteral("SUM(CASE WHEN VIEWLIQ.DATAE >= :DE THEN VIEWLIQ.VADEM END)"), QStringLiteral("EMPENHADO")},
                                            {QStringLiteral("SUM(VIEWLIQ.VADEM)"), QStringLiteral("ACUMULADO")}},
                                           filtro, reserva, QStringLiteral("%1 <= :ATE"), diasAte(ate));
        const QString sql = QStringLiteral("SELECT L.FUNCAO, L.NOME, L.SUBFUNCAO, L.NOME_1, L.PROGRAMA, L.NOME_2, V.EMPENHADO, V.ACUMULADO "
                                           "FROM (%1) L LEFT JOIN (%2) V ON V.FUNCAO = L.FUNCAO AND V.SUBFUNCAO = L.SUBFUNCAO "
                                           "AND V.PROGRAMA = L.PROGRAMA ORDER BY 1, 2, 3, 4, 5, 6")
                                .arg(linhasDespesa.arg(filtro), somas);
        observaConsulta(sql, params);
        ClientDataSet r;
        r.loadFromQuery(*Conexao(), sql, params);
        for (r.first(); !r.eof(); r.next()) {
            std::vector<DbValue> linha;
            for (int i = 0; i < 8; ++i)
                linha.push_back(r.value(i));
            ds.appendRecord(linha);
        }
        ds.first();
        // The sums above carry the reserve clause and the pay applied must not, so it takes a
        // second query.
        return leAplicado(era, ate);
    }
    const RegrasEducacao::FormaEstagio forma =
        RegrasEducacao::formaEstagio(RegrasEducacao::Estagio::Liquidada, RegrasEducacao::Apelidos::Nenhum, diasAte(ate));
    const auto [aplicadoFicha, aplicadoEmpenho] = partesAplicado(era);
    // The reserve clause is left out on purpose: it is tested inside the sums below, because in a
    // WHERE it would also drop liquidations that the pay applied has to count.
    const QString linhaDespesa = QStringLiteral("DESDIS.FUNCAO = '12' AND ") + filtro;
    // the teachers' pay applied, on the liquidation (and its commitment)
    const QString somaAplicado = aplicadoEmpenho.isEmpty()
                                     ? QStringLiteral("VIEWLIQ.VADEM")
                                     : QStringLiteral("CASE WHEN %1 THEN VIEWLIQ.VADEM END").arg(aplicadoEmpenho);
    // The sums of the lines' allocations under the reserve clause (of the
    // period and up to its end), and of the applied ones whatever it says.
    const QString somasLiquidacoes = QStringLiteral("SUM(CASE WHEN VIEWLIQ.DATAE >= :DE%1 THEN VIEWLIQ.VADEM END) AS EMPENHADO, "
                                                    "SUM(CASE WHEN 1 = 1%1 THEN VIEWLIQ.VADEM END) AS ACUMULADO, SUM(%2) AS APLICADO")
                                         .arg(reserva, somaAplicado);
    // The sums by function, subfunction and program, keyed as the database
    // compares them (trailing blanks aside); a line whose function,
    // subfunction or program is null takes no sums (as the join's
    // equalities).
    auto algumNulo = [](const DbValue &a, const DbValue &b, const DbValue &c) { return a.isNull() || b.isNull() || c.isNull(); };
    // The separator keeps different codes from running together: subfunction "1" with program "23"
    // and subfunction "12" with program "3" would otherwise give one key.
    auto chave = [](const DbValue &funcao, const DbValue &subfuncao, const DbValue &programa) {
        return RegrasEducacao::semBrancosFinais(funcao.toString()) + QLatin1Char('\x01')
               + RegrasEducacao::semBrancosFinais(subfuncao.toString()) + QLatin1Char('\x01')
               + RegrasEducacao::semBrancosFinais(programa.toString());
    };
    // Holds the period's sum and the accumulated one for each key. A key missing here ends as two
    // null amounts on its line, so both ways of reading have to insert only programs that had
    // liquidations.
    QHash<QString, std::pair<DbValue, DbValue>> porPrograma;
    Decimal aplicado;
    // The engine's sums of each allocation of either the expense lines or
    // the teachers' pay applied, in one query walking the allocations in
    // their key order (each one's commitments through the allocation's
    // index, no sort of the liquidations), then by program, each sum over
    // the allocations its own condition keeps.
    auto somasPorFicha = [&]() {
        // The two conditions overlap without either containing the other. In 2018 an 'FO'
        // allocation of function 12 enters only the line sums, and an 'FM' one under 3.1.9 outside
        // function 12 enters only APLICADO. The inner WHERE therefore keeps both sets, and each
        // outer CASE picks its own again. APLICADO is not cast, so it can be added exactly here.
        const QString somas =
            QStringLiteral("SELECT DESDIS.FUNCAO, DESDIS.SUBFUNCAO, DESDIS.PROGRAMA, "
                           "CAST(SUM(CASE WHEN %1 THEN F.EMPENHADO END) AS DOUBLE PRECISION) AS EMPENHADO, "
                           "CAST(SUM(CASE WHEN %1 THEN F.ACUMULADO END) AS DOUBLE PRECISION) AS ACUMULADO, "
                           "SUM(CASE WHEN %2 THEN F.APLICADO END) AS APLICADO FROM "
                           "(SELECT DESDIS.FICHA, %3 FROM %4 WHERE %5 <= :ATE AND ((%1) OR (%2)) GROUP BY DESDIS.FICHA) F "
                           "INNER JOIN DESDIS ON DESDIS.FICHA = F.FICHA GROUP BY DESDIS.FUNCAO, DESDIS.SUBFUNCAO, DESDIS.PROGRAMA")
                .arg(linhaDespesa, aplicadoFicha, somasLiquidacoes, forma.tabelas, forma.data);
        observaConsulta(somas, params);
        ClientDataSet v;
        v.loadFromQuery(*Conexao(), somas, params);
        for (v.first(); !v.eof(); v.next()) {
            if (!algumNulo(v.value(0), v.value(1), v.value(2)))
                porPrograma.insert(chave(v.value(0), v.value(1), v.value(2)), {v.value(3), v.value(4)});
            // Taken outside the null test above: an allocation with a null code has no line to
            // receive its sums, yet its pay still counts as applied.
            if (!v.value(5).isNull())
                aplicado += v.value(5).toDecimal();
        }
    };
    // Up to a month from the start of the year the few liquidations of
    // those days are found through their date in that query.
    if (diasAte(ate) <= RegrasEducacao::diasPelaData || leitura.emLista == std::optional<bool>(false)) {
        // The days run from 1 January, both ends counted: an end date of 31 March 2021 gives 90.
        // The caller can also force this way, whatever the length, by setting emLista to false.
        somasPorFicha();
    } else {
        // Longer: the allocations read first, then their commitments through
        // bound lists of them (fichasPorConsulta allocations each), so that
        // the engine reads each page of the commitments once for all of them,
        // in the order the file stores them, and each commitment's
        // liquidations up to the end date through their commitment's index;
        // summed by allocation there, then here by program, exactly. Walked
        // one allocation at a time, a file that numbers its commitments as
        // they are entered (day by day across allocations) has every
        // allocation's over all its pages and is read again for each; one
        // that keeps each allocation's commitments together is read once
        // either way, and there the walk saves the sort of the lists' sums.
        // So the first commitments of the lists (in the file's order) say
        // which: mostly runs of consecutive keys of one allocation, the walk.
        const QString sqlFichas = QStringLiteral("SELECT DESDIS.FICHA, DESDIS.FUNCAO, DESDIS.SUBFUNCAO, DESDIS.PROGRAMA, "
                                                 "CASE WHEN %1 THEN 1 ELSE 0 END AS LINHA, CASE WHEN %2 THEN 1 ELSE 0 END AS APLICADA "
                                                 "FROM DESDIS WHERE (%1) OR (%2) ORDER BY DESDIS.FICHA")
                                      .arg(linhaDespesa, aplicadoFicha);
        observaConsulta(sqlFichas, {});
        // The rows are kept whole because they are walked twice, first to cut the lists and later
        // to add the sums by program. Later code reads them by position: 4 is LINHA and 5 is
        // APLICADA.
        const FbResult fichas = Conexao()->select(sqlFichas);
        // the lists, with their bound allocations
        std::vector<std::pair<QString, FbParams>> listas;
        // At least one per list: with zero the loop below would not advance, and a negative number
        // would turn into a huge unsigned one.
        const std::size_t porConsulta = std::size_t(std::max(1, leitura.fichasPorConsulta));
        // Cuts the allocations into consecutive runs, the last one shorter: 2,500 allocations at
        // 1,000 each give lists of 1,000, 1,000 and 500.
        for (std::size_t i = 0; i < fichas.rows.size(); i += porConsulta) {
            QList<qint64> chaves;
            for (std::size_t j = i; j < std::min(fichas.rows.size(), i + porConsulta); ++j)
                chaves << fichas.rows[j][0].toInt();
            FbParams p;
            const QString marcadores = ListaFichas::marcadores(chaves, QStringLiteral("F"), p);
            listas.emplace_back(marcadores, p);
        }
        // An explicit choice by the caller wins. Otherwise the first list alone is sampled; with
        // no allocations there is none to sample, and the walk is used.
        const bool emLista = leitura.emLista ? *leitura.emLista
                                             : !listas.empty() && ListaFichas::espalhados(*Conexao(), listas[0].first, listas[0].second);
        if (!emLista) {
            somasPorFicha();
        } else {
            // The running sums of one allocation. The first two are optional so that "no amount"
            // stays apart from an amount of zero, as SUM does with nulls; aplicado only feeds a
            // grand total, so it can start at zero.
            struct Soma
            {
                std::optional<Decimal> empenhado, acumulado;
                Decimal aplicado;
            };
            QHash<qint64, Soma> porFicha;
            // Adds as SQL's SUM does: nulls are passed over and the first value starts the total.
            // Null, 10 and 5 give 15; nulls alone leave it without a value.
            auto soma = [](std::optional<Decimal> &total, const DbValue &v) {
                if (!v.isNull())
                    total = total ? *total + v.toDecimal() : v.toDecimal();
            };
            // A range of the commitments' keys at a time (through both the
            // key's and the allocation's index), so that the engine sorts
            // about liquidacoesPorFaixa rows of sums at once: the year's in
            // one sort took the process near 100 MB. Where the file numbers
            // its commitments as they are entered, those entered after the
            // end date have their keys past the first one entered after it;
            // when no liquidation up to the end date belongs to a commitment
            // from that key on (asked through the liquidations' key and date
            // indexes, none of them read), the ranges stop there.
            std::int64_t limite = std::numeric_limits<std::int32_t>::max();
            {
                // Looks for an upper end to the keys worth reading. If the earliest commitment
                // dated after the end date has key 5001 and no liquidation up to that date has a
                // key of 5001 or more, the limit becomes 5000. With no such commitment it stays at
                // the largest 32-bit key.
                const FbParams pa{{QStringLiteral("ATE"), ate}};
                const QString sqlDepois =
                    QStringLiteral("SELECT FIRST 1 DESPES.PKEMP FROM DESPES WHERE DESPES.DATAE > :ATE ORDER BY DESPES.DATAE");
                observaConsulta(sqlDepois, pa);
                const FbResult depois = Conexao()->select(sqlDepois, pa);
                if (!depois.rows.empty() && !depois.rows[0][0].isNull()) {
                    FbParams pm = pa;
                    pm[QStringLiteral("A")] = depois.rows[0][0];
                    // This check is what makes the limit valid, since keys need not follow dates:
                    // a single liquidation in time from that key on leaves the limit as it was,
                    // and the ranges run on to the last key.
                    const QString sqlMais =
                        QStringLiteral("SELECT FIRST 1 1 FROM VIEWLIQ WHERE VIEWLIQ.PKEMP >= :A AND VIEWLIQ.DATAE <= :ATE");
                    observaConsulta(sqlMais, pm);
                    if (Conexao()->select(sqlMais, pm).rows.empty())
                        limite = depois.rows[0][0].toInt() - 1;
                }
            }
            // Calls the function below with one key range after another. The function returns how
            // many liquidations it read in the range, or -1 to end the walk.
            percorreFaixasChave(
                *Conexao(), QStringLiteral("SELECT MIN(DESPES.PKEMP) FROM DESPES WHERE DESPES.PKEMP >= :A"), leitura.liquidacoesPorFaixa,
                [&](std::int64_t a, std::int64_t b) {
                    // A range that begins past the limit holds nothing to add, so the walk ends
                    // without a query.
                    if (a > limite)
                        return std::int64_t(-1);
                    std::int64_t lidas = 0;
                    // Every list is read for the same range, so lidas adds up over all of them. An
                    // allocation sits in just one list, but its commitments may fall in several
                    // ranges, which is why porFicha is added to and not overwritten.
                    for (const auto &[lista, fichasDaLista] : listas) {
                        FbParams p = params;
                        p.insert(fichasDaLista.cbegin(), fichasDaLista.cend());
                        p[QStringLiteral("A")] = DbValue(a);
                        p[QStringLiteral("B")] = DbValue(std::min(b, limite));
                        // Adding 0 turns a column into an expression, which keeps Firebird from
                        // using that column's index there; the read then starts from the range of
                        // DESPES and goes on to its liquidations. DESDIS is not in this query, so
                        // the reserve clause, the commitment part of the pay condition and the
                        // date expression can name only DESPES and VIEWLIQ.
                        const QString sql =
                            QStringLiteral("SELECT DESPES.FICHA + 0 AS FICHA, %1, COUNT(*) AS LIDAS FROM DESPES "
                                           "INNER JOIN VIEWLIQ ON VIEWLIQ.PKEMP = DESPES.PKEMP + 0 WHERE DESPES.FICHA IN (%2) "
                                           "AND DESPES.PKEMP >= :A AND DESPES.PKEMP <= :B AND %3 <= :ATE GROUP BY 1")
                                .arg(somasLiquidacoes, lista, forma.data);
                        observaConsulta(sql, p);
                        for (const auto &g : Conexao()->select(sql, p).rows) {
                            Soma &s = porFicha[g[0].toInt()];
                            soma(s.empenhado, g[1]);
                            soma(s.acumulado, g[2]);
                            if (!g[3].isNull())
                                s.aplicado += g[3].toDecimal();
                            // LIDAS counts the liquidations behind the group, not the groups, and
                            // so measures the rows the engine had to sort.
                            lidas += g[4].toInt();
                        }
                    }
                    // Once the range reaches the limit the walk ends here, without asking for one
                    // more.
                    return b >= limite ? std::int64_t(-1) : lidas;
                });
            // each program's sums, in the allocations' key order
            QHash<QString, std::pair<std::optional<Decimal>, std::optional<Decimal>>> somasPrograma;
            for (const auto &f : fichas.rows) {
                const auto s = porFicha.constFind(f[0].toInt());
                // No liquidation up to the end date. Skipping it, and not adding zeros, is what
                // leaves a program's amounts null when none of its allocations has any.
                if (s == porFicha.constEnd())
                    continue;
                // The query summed APLICADO for every allocation of the lists, so the allocation's
                // part of the pay condition is applied here. It comes before the next test because
                // an allocation with no expense line still counts.
                if (f[5].toInt() == 1)
                    aplicado += s->aplicado;
                if (f[4].toInt() != 1 || algumNulo(f[1], f[2], f[3]))
                    continue;
                // Several allocations may share a program: with 300 and 200 accumulated, the key
                // ends with 500.
                auto &t = somasPrograma[chave(f[1], f[2], f[3])];
                if (s->empenhado)
                    t.first = t.first ? *t.first + *s->empenhado : *s->empenhado;
                if (s->acumulado)
                    t.second = t.second ? *t.second + *s->acumulado : *s->acumulado;
            }
            // Turned into floating point only after the exact adding, as the cast does in the
            // other plan; a sum without a value becomes null.
            auto comoValor = [](const std::optional<Decimal> &d) { return d ? DbValue(RegrasEducacao::comoDouble(*d)) : DbValue(); };
            for (auto it = somasPrograma.cbegin(); it != somasPrograma.cend(); ++it)
                porPrograma.insert(it.key(), {comoValor(it->first), comoValor(it->second)});
        }
    }
    // The sums read once and matched to the lines here: joined in the
    // query, the engine sums the liquidations again for every line.
    const QString sqlLinhas = linhasDespesa.arg(filtro) + QStringLiteral(" ORDER BY 1, 2, 3, 4, 5, 6");
    // The lines come from the allocations alone, so a program without liquidations is listed too.
    // The order by function, then subfunction, is also what the report's groups need to break
    // correctly.
    observaConsulta(sqlLinhas, {});
    ClientDataSet linhas;
    linhas.loadFromQuery(*Conexao(), sqlLinhas);
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        std::vector<DbValue> linha;
        for (int i = 0; i < 6; ++i)
            linha.push_back(linhas.value(i));
        const DbValue f = linhas.value(0), s = linhas.value(2), p = linhas.value(4);
        // A line with a null code is not looked up at all: as text its key could meet a real one.
        const auto it = algumNulo(f, s, p) ? porPrograma.constEnd() : porPrograma.constFind(chave(f, s, p));
        linha.push_back(it == porPrograma.constEnd() ? DbValue() : it->first);
        linha.push_back(it == porPrograma.constEnd() ? DbValue() : it->second);
        ds.appendRecord(linha);
    }
    ds.first();
    return aplicado.rescaled(4);
}

// The same lines and sums by three separate queries, matched here by the three codes. It does not
// read the pay applied, and fills ds in the same column order as leDespesas.
void TdmMaAnexo03::leDespesasPorConsulta(ClientDataSet &ds, Era era, const QDate &de, const QDate &ate, const QString &reserva)
{
    const QString filtro = filtroDespesa(era);
    const std::vector<Soma> soma{{QStringLiteral("SUM(VIEWLIQ.VADEM)"), QStringLiteral("VADEM")}};
    ClientDataSet periodo, acumulado, linhas;
    // Both ends belong to the period, hence the extra day: 1 to 31 March is 31 days. The
    // accumulated query counts its days from 1 January instead.
    periodo.loadFromQuery(*Conexao(),
                          somasDespesa(soma, filtro, reserva, QStringLiteral("%1 BETWEEN :DE AND :ATE"), int(de.daysTo(ate)) + 1),
                          FbParams{{QStringLiteral("DE"), de}, {QStringLiteral("ATE"), ate}});
    acumulado.loadFromQuery(*Conexao(), somasDespesa(soma, filtro, reserva, QStringLiteral("%1 <= :ATE"), diasAte(ate)),
                            FbParams{{QStringLiteral("ATE"), ate}});
    linhas.loadFromQuery(*Conexao(), linhasDespesa.arg(filtro) + QStringLiteral(" ORDER BY 1, 2, 3, 4, 5, 6"));
    defineDespesas(ds);
    const QString chave = QStringLiteral("FUNCAO;SUBFUNCAO;PROGRAMA");
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        std::vector<DbValue> linha;
        for (int i = 0; i < 6; ++i)
            linha.push_back(linhas.value(i));
        const std::vector<DbValue> k{linhas.value(0), linhas.value(2), linhas.value(4)};
        linha.push_back(periodo.locate(chave, k) ? periodo.value(QStringLiteral("VADEM")) : DbValue());
        linha.push_back(acumulado.locate(chave, k) ? acumulado.value(QStringLiteral("VADEM")) : DbValue());
        ds.appendRecord(linha);
    }
    ds.first();
}

void TdmMaAnexo03::geraAnexo()
{
    const Era era = MascarasAnexoI::eraDe(Ano, LayoutApos2018(*Conexao()));
    // The reserve clause goes to the expense lines alone; the revenue queries and the pay applied
    // do not take it.
    const QString reserva = RegrasEducacao::leClausulaReserva(dm->qrAtualiza, RegrasEducacao::Apelidos::Nenhum);
    const FbParams ate{{QStringLiteral("ATE"), fim()}};

    Q.close();
    Q.clearFields();
    Q.addField(QStringLiteral("GRUPO"), FieldType::String, 1);
    Q.addField(QStringLiteral("COD"), FieldType::String, 5);
    Q.addField(QStringLiteral("NOME"), FieldType::String, 80);
    Q.addField(QStringLiteral("VALOR"), FieldType::Float);
    Q.createDataSet();
    // Keeps the exact total of the three resource rows for the minimum and the percentage; Q only
    // receives rounded floating-point copies to print.
    Decimal receita;
    {
        // Gives one row per revenue code, all printed as 1.a with the same text. With no matching
        // revenue there is no 1.a row, whereas 1.b and 1.c below are always written.
        const QString sql = QStringLiteral("SELECT RECDIS.CODRE, RECTAB.NOMRE, SUM(RECEIT.VAREC) FROM RECDIS "
                                           "INNER JOIN RECEIT ON RECEIT.FICHA = RECDIS.FICHA INNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE "
                                           "WHERE RECEIT.DTLAN <= :ATE%1 GROUP BY RECDIS.CODRE, RECTAB.NOMRE ORDER BY 1, 2")
                                .arg(filtroRecurso(era, 1));
        observaConsulta(sql, ate);
        ClientDataSet r;
        r.loadFromQuery(*Conexao(), sql, ate);
        for (r.first(); !r.eof(); r.next()) {
            const Decimal v = r.value(2).isNull() ? Decimal() : r.value(2).toDecimal();
            receita += v;
            Q.appendRecord({QStringLiteral("2"), QStringLiteral("1.a"), QStringLiteral("Transferências correntes:"), v.toDouble()});
        }
    }
    const char *const nomes[] = {"Complementação da União:", "Rentabilidade de aplicação financeira:"};
    // The number of the resource sets everything else on the row: linha 2 becomes GRUPO "3", COD
    // "1.b" and the first name, linha 3 becomes GRUPO "4", "1.c" and the second. GRUPO "2" is
    // taken by the 1.a rows. A sum without GROUP BY returns one row even over nothing, then null,
    // which is written as zero.
    for (int linha = 2; linha <= 3; ++linha) {
        const QString sql = QStringLiteral("SELECT SUM(RECEIT.VAREC) FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA "
                                           "WHERE RECEIT.DTLAN <= :ATE") + filtroRecurso(era, linha);
        observaConsulta(sql, ate);
        ClientDataSet r;
        r.loadFromQuery(*Conexao(), sql, ate);
        const Decimal v = r.value(0).isNull() ? Decimal() : r.value(0).toDecimal();
        receita += v;
        Q.appendRecord({QString::number(linha + 1), linha == 2 ? QStringLiteral("1.b") : QStringLiteral("1.c"),
                        QString::fromUtf8(nomes[linha - 2]), v.toDouble()});
    }
    Q.first();

    // the teachers' pay applied up to the end date (whatever the reserve option)
    const Decimal aplicado = leDespesas(Query1, era, inicio(), fim(), reserva);
    // Has to come before the texts below, which are set on components found by name; renaming a
    // label in montaRelatorio means renaming it here.
    montaRelatorio();
    Relatorio &r = *m_relatorio;
    const QString textoReceita = Formatos::FormatFloat(mascaraResumo, receita);
    r.comp<Rotulo>(QStringLiteral("ppRECURSOS"))->texto = textoReceita;
    r.comp<Rotulo>(QStringLiteral("ppreceita"))->texto = textoReceita;
    r.comp<Rotulo>(QStringLiteral("ppreceita60"))->texto = Formatos::FormatFloat(mascaraResumo, minimoLegal(receita, Ano));
    // The layout starts with "60 % =". This is the same year test as in minimoLegal, and the two
    // have to change together or the printed percentage will not fit the amount beside it.
    if (Ano >= 2021)
        r.comp<Rotulo>(QStringLiteral("ppPorcentagemLegalMinimo"))->texto = QStringLiteral("70 % =");
    r.comp<Rotulo>(QStringLiteral("ppreceitaaplicada"))->texto = Formatos::FormatFloat(mascaraResumo, aplicado);
    // 725 applied out of 1,000 gives 72.5, printed with two decimals and "% =". With revenue at
    // zero or below there is no division and a plain "0" is printed.
    r.comp<Rotulo>(QStringLiteral("ppporcentagem"))->texto =
        receita > Decimal() ? Formatos::FormatFloat(mascaraResumo, Arredonda(aplicado.toDouble() / receita.toDouble() * 100.0, 4))
                                  + QStringLiteral("% =")
                            : QStringLiteral("0");
}

// The report reads both datasets through its pipelines, so they are closed here and not at the end
// of geraAnexo.
void TdmMaAnexo03::aposImprimir()
{
    Q.close();
    Query1.close();
}

void TdmMaAnexo03::montaRelatorio()
{
    // Comes first because it creates the report that m_relatorio points to. The value it returns
    // is the height where this annex's own part of the header begins.
    const double y = novoRelatorio(QStringLiteral("Relatorio"));
    Relatorio &r = *m_relatorio;
    // The report and its components hold plain pointers to the pipeline, so the member has to own
    // it for as long as the report is in use.
    m_pipeline = std::make_unique<PipelineDataSet>(Q);
    r.pipeline = m_pipeline.get();
    rotulo(r.cabecalho, QStringLiteral("ppLabelRecursos"), QRectF(0, y, 150, 4),
           QStringLiteral("1 - RECURSOS: Créditos Bancários em favor de FUNDEB"), Alinhamento::Esquerda, true);
    r.cabecalho.altura = y + 6;
    // Breaks on GRUPO, so several 1.a rows stay together in one group.
    r.adicionaGrupo(QStringLiteral("GrupoGRUPO"), {QStringLiteral("GRUPO")});
    r.detalhe.altura = 4.5;
    r.detalhe.adiciona<TextoBD>(QStringLiteral("COD"), QRectF(3, 0, 12, 4), m_pipeline.get(), QStringLiteral("COD"));
    quebraECresce(r.detalhe.adiciona<TextoBD>(QStringLiteral("NOME"), QRectF(16, 0, 110, 4), m_pipeline.get(), QStringLiteral("NOME")));
    auto &valor = r.detalhe.adiciona<TextoBD>(QStringLiteral("VALOR"), QRectF(xAcumulado, 0, larguraValor, 4), m_pipeline.get(),
                                              QStringLiteral("VALOR"));
    valor.formato = mascaraValor;
    valor.alinhamento = Alinhamento::Direita;

    // the expense sub-report
    m_pipelineDespesas = std::make_unique<PipelineDataSet>(Query1);
    // Built apart and handed to the summary band at the end. d refers to the report itself, not to
    // the pointer that owns it.
    auto filho = std::make_unique<Relatorio>(QStringLiteral("SubDespesas"));
    Relatorio &d = *filho;
    d.pipeline = m_pipelineDespesas.get();
    Pipeline *p = m_pipelineDespesas.get();
    rotulo(d.titulo, QStringLiteral("ppLabelFuncao"), QRectF(0, 1, 90, 4), QStringLiteral("Função: 12 - Educação"), Alinhamento::Esquerda, true);
    // Stretches from the month column to 203, the full width of the sub-report, so the title is
    // centred over both amount columns.
    rotulo(d.titulo, QStringLiteral("ppLabelDespesa"), QRectF(xMes, 1, 203 - xMes, 4), QStringLiteral("Despesa Liquidadas"),
           Alinhamento::Centro, true);
    rotulo(d.titulo, QStringLiteral("ppLabelSub"), QRectF(0, 6, 10, 4), QStringLiteral("Sub."), Alinhamento::Esquerda, true);
    rotulo(d.titulo, QStringLiteral("ppLabelPrograma"), QRectF(11, 6, 18, 4), QStringLiteral("Programa"), Alinhamento::Esquerda, true);
    rotulo(d.titulo, QStringLiteral("ppLabelEspecificacao"), QRectF(30, 6, 100, 4), QStringLiteral("ESPECIFICAÇÃO"),
           Alinhamento::Esquerda, true);
    titulosMes(d.titulo, 6);
    d.titulo.altura = 11;
    // The subfunction group added below nests inside this one. Both break on a change of value, so
    // they depend on Query1 being ordered by these two codes.
    Grupo &gf = d.adicionaGrupo(QStringLiteral("GrupoFuncao"), {QStringLiteral("FUNCAO")});
    gf.cabecalho.altura = 5;
    quebraECresce(gf.cabecalho.adiciona<TextoBD>(QStringLiteral("NOME_FUNCAO"), QRectF(0, 0.5, 130, 4), p, QStringLiteral("NOME"))).fonte.negrito = true;
    Grupo &gs = d.adicionaGrupo(QStringLiteral("GrupoSubfuncao"), {QStringLiteral("SUBFUNCAO")});
    gs.cabecalho.altura = 5;
    gs.cabecalho.adiciona<TextoBD>(QStringLiteral("SUBFUNCAO"), QRectF(0, 0.5, 10, 4), p, QStringLiteral("SUBFUNCAO"));
    quebraECresce(gs.cabecalho.adiciona<TextoBD>(QStringLiteral("NOME_1"), QRectF(11, 0.5, 119, 4), p, QStringLiteral("NOME_1")));
    d.detalhe.altura = 4.5;
    d.detalhe.adiciona<TextoBD>(QStringLiteral("PROGRAMA"), QRectF(11, 0, 18, 4), p, QStringLiteral("PROGRAMA"));
    quebraECresce(d.detalhe.adiciona<TextoBD>(QStringLiteral("NOME_2"), QRectF(30, 0, 102, 4), p, QStringLiteral("NOME_2"))).fonte.tamanho = 7;
    d.sumario.altura = 6;
    rotulo(d.sumario, QStringLiteral("ppLabelTotalDespesas"), QRectF(30, 1, 90, 4), QStringLiteral("TOTAL"), Alinhamento::Esquerda, true);
    std::vector<Componente *> quantias;
    // One pass for each amount column. campo serves as both the field and the component name, so
    // it has to match the names given in defineDespesas.
    for (const auto &[campo, x] : {std::pair{QStringLiteral("empenhado"), xMes}, std::pair{QStringLiteral("acumulado"), xAcumulado}}) {
        auto &v = d.detalhe.adiciona<TextoBD>(campo, QRectF(x, 0, larguraValor, 4), p, campo);
        v.formato = mascaraValor;
        v.alinhamento = Alinhamento::Direita;
        v.fonte.tamanho = 7;
        quantias.push_back(&v);
        auto &s = d.sumario.adiciona<CalculoBD>(QStringLiteral("TOTAL_") + campo, QRectF(x, 1, larguraValor, 4), p, campo);
        s.formato = mascaraValor;
        s.alinhamento = Alinhamento::Direita;
        s.fonte.negrito = true;
    }
    // the amounts only for a line with a program code, decided on each line
    // (a line without one leaves the next lines' amounts alone)
    d.detalhe.antesImprimir = [p, quantias](Banda &) {
        // The function keeps its own copy of the component pointers, because the local vector is
        // gone by the time a line is printed. A null or blank code counts as no program.
        const bool programa = !p->valor(QStringLiteral("PROGRAMA")).toString().trimmed().isEmpty();
        for (Componente *c : quantias)
            c->visivel = programa;
    };

    Banda &sum = r.sumario;
    rotulo(sum, QStringLiteral("ppLabelTotalRecursos"), QRectF(16, 1, 60, 4), QStringLiteral("Total"), Alinhamento::Esquerda, true);
    rotulo(sum, QStringLiteral("ppRECURSOS"), QRectF(xAcumulado, 1, larguraValor, 4), QString(), Alinhamento::Direita, true);
    // Ownership of the sub-report passes to the summary here; filho is empty afterwards, so
    // nothing more may be set through it.
    sum.adiciona<SubRelatorio>(QStringLiteral("ppSubDespesas"), QRectF(0, 7, 203, 5), std::move(filho));
    // The sub-report sits at 7 and is 5 high, ending at 12, so 14 leaves a small gap. The rows of
    // this block step down by 5 from here.
    double ys = 14;
    rotulo(sum, QStringLiteral("ppLabelMagisterio"), QRectF(0, ys, 150, 4),
           QStringLiteral("GASTOS COM PROFISSIONAIS DO MAGISTÉRIO DA EDUCAÇÃO BÁSICA:"), Alinhamento::Esquerda, true);
    rotulo(sum, QStringLiteral("ppLabelReceita"), QRectF(0, ys + 5, 120, 4), QStringLiteral("Receita Total do Fundo (Anexo III, Item 01):"));
    // Left empty, like the other amounts of this block, for geraAnexo to fill in.
    rotulo(sum, QStringLiteral("ppreceita"), QRectF(xAcumulado, ys + 5, larguraValor, 4), QString(), Alinhamento::Direita);
    rotulo(sum, QStringLiteral("ppLabelMinimo"), QRectF(0, ys + 10, 120, 4), QStringLiteral("Valor Legal Mínimo:"));
    rotulo(sum, QStringLiteral("ppPorcentagemLegalMinimo"), QRectF(xMes, ys + 10, larguraValor, 4), QStringLiteral("60 % ="),
           Alinhamento::Direita);
    rotulo(sum, QStringLiteral("ppreceita60"), QRectF(xAcumulado, ys + 10, larguraValor, 4), QString(), Alinhamento::Direita);
    rotulo(sum, QStringLiteral("ppLabelAplicado"), QRectF(0, ys + 15, 120, 4), QStringLiteral("Valor Aplicado:"));
    rotulo(sum, QStringLiteral("ppporcentagem"), QRectF(xMes, ys + 15, larguraValor, 4), QString(), Alinhamento::Direita);
    rotulo(sum, QStringLiteral("ppreceitaaplicada"), QRectF(xAcumulado, ys + 15, larguraValor, 4), QString(), Alinhamento::Direita);
    adicionaRodapeAnexo(sum, ys + 22);
    // With ys at 14 the footer starts at 36 and the band is 96 high, which leaves 60 for what
    // adicionaRodapeAnexo places.
    sum.altura = ys + 82;
}
