#include "tce_sp/quadros_receitas/ModeloQuadro4.h"

#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbStatement.h"
#include "framework/firebird/FbTransaction.h"
#include "statements/pattern/RegrasEducacao.h"
#include "statements/pattern/TdmDemonstrativo.h"
#include "tce_sp/pattern/ExportacaoPlanilha.h"
#include "tce_sp/quadros_receitas/SomaQuadro.h"

#include <QStringList>

#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <iterator>
#include <optional>
#include <vector>

namespace {

using RegrasEducacao::semBrancosFinais;

const QString c1 = QStringLiteral("  SALDO DO EXERCÍCIO ANTERIOR");
const QString c2 = QStringLiteral("     (-)   Pagamentos de Restos a Pagar do Exercício Anterior");
const QString c3 = QStringLiteral("     (+)   Recursos Depositados Acumulados até o Trimestre");
const QString c4 = QStringLiteral("     (+)   Rendimentos de Aplicação Financeira Acumulados até o Trimestre");
const QString c5a = QStringLiteral("     (-)   Despesas Acumuladas Pagas com Recursos Próprios");
const QString c5b = QStringLiteral("     (-)   Despesas Acumuladas Pagas com Recursos do FUNDEB");
const QString c5c = QStringLiteral("     (-)   Despesas Acumuladas Pagas");
const QString c5d = QStringLiteral("     (-)   Despesas Acumuladas Pagas com Recursos do FUNDEF");
const QString c6 = QStringLiteral("     (-)   Despesas Acumuladas Pagas com Rendimentos Financeiros");
const QString c7 = QStringLiteral("     (-)   Despesas Acumuladas Pagas não lançadas nos Quadros 2-A e 2-B");

// The payment shares with their commitment, allocation and account (the
// body of a query), and their sum.
const QString corpoRateio = QStringLiteral(
    "RATEIO_PAGAMENTO R INNER JOIN DESPES E ON E.PKEMP=R.PKEMP INNER JOIN DESDIS D ON D.FICHA=E.FICHA "
    "INNER JOIN DESCON C ON C.CONTA=R.CONTA WHERE ");
const QString rateio = QStringLiteral("SELECT SUM(R.VALOR) AS VALOR FROM ") + corpoRateio;
// An allocation outside the extra-budget ones (a NULL mark is not 'S').
const QString naoExtra = QStringLiteral("D.EXTRA IS DISTINCT FROM 'S'");
const QString funcoes = QStringLiteral(
    "(D.CFPRO LIKE '12.122%' OR D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.366%' "
    "OR D.CFPRO LIKE '12.367%')");
const QString ateMes = QStringLiteral("EXTRACT(MONTH FROM %1)<=:M");

} // namespace

const QList<ModeloQuadro4::Linha> &ModeloQuadro4::linhas()
{
    static const QList<Linha> l{
        {1, "ED", 9, '1', c1},  {1, "ED", 10, '2', c2}, {1, "ED", 12, '3', c3}, {1, "ED", 13, '4', c4},
        {1, "ED", 14, '5', c5a}, {1, "ED", 15, '6', c6}, {1, "ED", 16, '7', c7},
        {2, "FU", 21, '1', c1}, {2, "FU", 22, '2', c2}, {2, "FU", 24, '3', c3}, {2, "FU", 25, '4', c4},
        {2, "FU", 26, '5', c5b},
        {3, "QE", 31, '1', c1}, {3, "QE", 32, '2', c2}, {3, "QE", 34, '3', c3}, {3, "QE", 35, '4', c4},
        {3, "QE", 36, '5', c5c}, {3, "QE", 37, '7', c7},
        {4, "TE", 42, '1', c1}, {4, "TE", 43, '2', c2}, {4, "TE", 45, '3', c3}, {4, "TE", 46, '4', c4},
        {4, "TE", 47, '5', c5c}, {4, "TE", 48, '7', c7},
        {5, "DD", 53, '1', c1}, {5, "DD", 54, '2', c2}, {5, "DD", 56, '3', c3}, {5, "DD", 57, '4', c4},
        {5, "DD", 58, '5', c5c}, {5, "DD", 59, '7', c7},
        {6, "CE", 64, '1', c1}, {6, "CE", 65, '2', c2}, {6, "CE", 67, '3', c3}, {6, "CE", 68, '4', c4},
        {6, "CE", 69, '5', c5c}, {6, "CE", 70, '7', c7},
        {7, "FA", 75, '1', c1}, {7, "FA", 76, '2', c2}, {7, "FA", 78, '4', c4}, {7, "FA", 79, '5', c5d},
    };
    return l;
}

QString ModeloQuadro4::tituloBloco(int quadro)
{
    static const char16_t *const t[] = {u"CONTA LDB (art. 69, § 5° da Lei 9394/96)",
                                        u"FUNDEB",
                                        u"SALÁRIO EDUCAÇÃO (QSE)",
                                        u"TRANSPORTE ESCOLAR",
                                        u"CONSTRUÇÃO DE ESCOLAS E DINHEIRO DIRETO NA ESCOLA (DDE)",
                                        u"OUTROS RECURSOS ADICIONAIS",
                                        u"FUNDEF"};
    return quadro >= 1 && quadro <= 7 ? QString::fromUtf16(t[quadro - 1]) : QString();
}

const QList<int> &ModeloQuadro4::linhasExportadas()
{
    static const QList<int> l{9, 10, 16, 21, 22, 31, 32, 37, 42, 43, 48, 53, 54, 59, 64, 65, 70, 75, 76};
    return l;
}

bool ModeloQuadro4::exportada(int linha) { return linhasExportadas().contains(linha); }

namespace {

enum class Janela { Nenhuma, Periodo, Meses };

// The shape a modality shares over the account kinds: the sum, the tables
// with their conditions (the account kind C.TIPO left out) and the window
// it binds (:D1 and :D2, or :M).
struct FormaModalidade
{
    QString soma;
    QString corpo;
    Janela janela;
    // The shared reading's own body, where it reads differently (the
    // accounts of the blocks' kinds first, a column a kind: nothing sorts
    // the movements); empty: corpo, grouped by the account kind.
    QString corpoPorTipo = {};
    QStringList tipos = {};
    QString valor = {}; // the amount summed in each kind's column
};

std::optional<FormaModalidade> forma(const ModeloQuadro4::Linha &l)
{
    switch (l.modalidade) {
    case '1':
        return FormaModalidade{QStringLiteral("SUM(C.SALDOINICIAL)"), QStringLiteral("DESCON C WHERE 1=1"), Janela::Nenhuma};
    case '2':
        return FormaModalidade{QStringLiteral("SUM(R.VALOR)"),
                     corpoRateio + QStringLiteral("D.BALCO LIKE '3211%' AND R.DTLAN>=:D1 AND R.DTLAN<=:D2"), Janela::Periodo};
    case '3':
        if (l.quadro == 1)
            return std::nullopt;
        return FormaModalidade{QStringLiteral("SUM(O.CREDI)"),
                     QStringLiteral("ORDCAI O INNER JOIN DESCON C ON C.CONTA=O.CONTA WHERE O.DTLAN>=:D1 AND O.DTLAN<=:D2"),
                     Janela::Periodo,
                     // from the accounts of the blocks' kinds to their
                     // movements (%1: the movements' dates through their
                     // index as well, or not)
                     QStringLiteral("DESCON C INNER JOIN ORDCAI O ON O.CONTA=C.CONTA WHERE C.TIPO IN ('FU','QE','TE','DD','CE') "
                                    "AND O.DTLAN%1>=:D1 AND O.DTLAN%1<=:D2"),
                     {QStringLiteral("FU"), QStringLiteral("QE"), QStringLiteral("TE"), QStringLiteral("DD"), QStringLiteral("CE")},
                     QStringLiteral("O.CREDI")};
    case '4':
        // "AND" binds before "OR": share 100 with '1325%', or '1321.00.1.1%' whatever the share
        return FormaModalidade{QStringLiteral("SUM(E.VAREC)"),
                     QStringLiteral("RECEIT E INNER JOIN DESCON C ON C.CONTA=E.CONTA WHERE E.DTLAN>=:D1 AND E.DTLAN<=:D2 "
                                    "AND E.FICHA IN (SELECT FICHA FROM RECDIS WHERE PERCE=100 AND CODRE LIKE '1325%' "
                                    "OR CODRE LIKE '1321.00.1.1%')"),
                     Janela::Periodo,
                     // from the few revenue allocations of income to their
                     // entries (the allocation's code is unique)
                     QStringLiteral("RECDIS RD INNER JOIN RECEIT E ON E.FICHA=RD.FICHA + 0 INNER JOIN DESCON C ON C.CONTA=E.CONTA "
                                    "WHERE (RD.PERCE=100 AND RD.CODRE LIKE '1325%' OR RD.CODRE LIKE '1321.00.1.1%') "
                                    "AND E.DTLAN + 0>=:D1 AND E.DTLAN + 0<=:D2"),
                     {QStringLiteral("ED"), QStringLiteral("FU"), QStringLiteral("QE"), QStringLiteral("TE"), QStringLiteral("DD"),
                      QStringLiteral("CE"), QStringLiteral("FA")},
                     QStringLiteral("E.VAREC")};
    case '5':
        if (l.quadro <= 2)
            return std::nullopt;
        return FormaModalidade{QStringLiteral("SUM(R.VALOR)"),
                     corpoRateio + ateMes.arg(QStringLiteral("R.DTLAN")) + QStringLiteral(" AND ") + naoExtra + QStringLiteral(" AND ")
                         + funcoes,
                     Janela::Meses};
    case '7':
        return FormaModalidade{QStringLiteral("SUM(R.VALOR)"),
                     corpoRateio + ateMes.arg(QStringLiteral("R.DTLAN")) + QStringLiteral(" AND ") + naoExtra
                         + QStringLiteral(" AND NOT ") + funcoes,
                     Janela::Meses};
    }
    return std::nullopt;
}

FbParams janela(Janela j, int ano, int q)
{
    switch (j) {
    case Janela::Periodo:
        return {{QStringLiteral("D1"), QDate(ano, 1, 1)}, {QStringLiteral("D2"), SomaQuadro::fimTrimestre(ano, q)}};
    case Janela::Meses:
        return {{QStringLiteral("M"), 3 * q}};
    case Janela::Nenhuma:
        break;
    }
    return {};
}

} // namespace

namespace {


// What an allocation's own conditions say about the shares of its
// commitments, each modality's conditions on DESDIS evaluated by the
// database (an unknown comparison, a NULL code say, counts as false in
// each of them).
struct CondicoesFicha
{
    bool restos = false;       // an unpaid commitment of the previous exercise ('3211')
    bool naoExtra = false;     // not extra-budget
    bool funcoes = false;      // of the tables' functions
    bool foraFuncoes = false;  // of none of them (a NULL CFPRO is neither)
    bool proprios = false;     // block 1's own resources
    bool vinculaveis = false;  // block 1's tied payments, but for the commitment's tie code
    bool fundeb = false;       // block 2's FUNDEB payments
};

} // namespace

ModeloQuadro4::Pagamentos ModeloQuadro4::lePagamentos(FbConnection &conexao, int ano, int q, int faixasNoMaximo)
{
    // the tie codes of the revenue allocations whose group begins with '2'
    const QString sqlVinculos =
        QStringLiteral("SELECT DISTINCT RD.VINGRUPO||RD.VINCODIGO AS VINCULO FROM RECDIS RD WHERE RD.VINGRUPO LIKE '2%'");
    TdmDemonstrativo::observaConsulta(sqlVinculos, FbParams());
    QSet<QString> vinculos;
    for (const auto &linha : conexao.select(sqlVinculos).rows)
        if (!linha[0].isNull())
            vinculos.insert(semBrancosFinais(linha[0].toString()));

    // every account with its kind (a share's account missing here counts
    // in no modality of the shares, as the inner join of their queries)
    const QString sqlContas = QStringLiteral("SELECT C.CONTA, C.TIPO FROM DESCON C");
    TdmDemonstrativo::observaConsulta(sqlContas, FbParams());
    QHash<QString, QString> tipoDaConta;
    for (const auto &linha : conexao.select(sqlContas).rows)
        tipoDaConta.insert(semBrancosFinais(linha[0].toString()), linha[1].isNull() ? QString() : semBrancosFinais(linha[1].toString()));

    // every allocation with the modalities' conditions on it
    const auto sim = [](const QString &condicao) { return QStringLiteral("IIF(%1, 1, 0)").arg(condicao); };
    const QString sqlFichas =
        QStringLiteral("SELECT D.FICHA, ") + sim(QStringLiteral("D.BALCO LIKE '3211%'")) + QStringLiteral(", ") + sim(naoExtra)
        + QStringLiteral(", ") + sim(funcoes) + QStringLiteral(", ") + sim(QStringLiteral("NOT ") + funcoes) + QStringLiteral(", ")
        + sim(QStringLiteral("(D.TIPO='EF' OR D.TIPO='EI') AND ") + naoExtra + QStringLiteral(" AND ") + funcoes) + QStringLiteral(", ")
        + sim(naoExtra
              + QStringLiteral(" AND D.TIPO IN ('EF','EI','ED') AND (D.CATEC LIKE '3.1.90%' OR D.CATEC LIKE '3.3.90%' "
                               "OR D.CATEC LIKE '4.4.90%') AND D.FUNCAO='12' AND D.SUBFUNCAO IN ('122','361','365','366','367')"))
        + QStringLiteral(", ")
        + sim(QStringLiteral("(D.TIPO='FM' OR D.TIPO='FO') AND D.EXTRA='N' AND D.CATEC IN (SELECT CATEC FROM TABCATEC)"))
        + QStringLiteral(" FROM DESDIS D");
    TdmDemonstrativo::observaConsulta(sqlFichas, FbParams());
    QHash<qint64, CondicoesFicha> fichas;
    for (const auto &linha : conexao.select(sqlFichas).rows) {
        const auto v = [&linha](std::size_t k) { return linha[k].toInt() == 1; };
        fichas.insert(linha[0].toInt(), CondicoesFicha{v(1), v(2), v(3), v(4), v(5), v(6), v(7)});
    }

    // What the modalities read of a commitment: its allocation's
    // conditions (none: an allocation missing from DESDIS), whether its tie
    // code is one of the revenue's, its tie group.
    struct Classe
    {
        const CondicoesFicha *ficha = nullptr;
        bool vinculado = false;
        QString vingrupo;
    };
    const auto classeDe = [&fichas, &vinculos](const DbValue &ficha, const DbValue &vingrupo, const DbValue &vinculo) {
        Classe c;
        if (!ficha.isNull())
            if (const auto f = fichas.constFind(ficha.toInt()); f != fichas.constEnd())
                c.ficha = &*f;
        c.vinculado = !vinculo.isNull() && vinculos.contains(semBrancosFinais(vinculo.toString()));
        c.vingrupo = vingrupo.isNull() ? QString() : semBrancosFinais(vingrupo.toString());
        return c;
    };
    // The period's shares summed by their commitment's class and their
    // account (as written; none: a share without account): within the
    // period's dates, and within its months whatever the year (the period's
    // own dates fall within them).
    struct GrupoParcelas
    {
        Classe classe;
        std::optional<QString> conta;
        Decimal periodo{0, 2}, meses{0, 2};
    };
    std::vector<GrupoParcelas> grupos;
    const QDate d1(ano, 1, 1), d2 = SomaQuadro::fimTrimestre(ano, q);

    // The commitments as runs of consecutive keys that agree on what the
    // modalities read of them: the allocation, the tie group (compared as
    // the database compares texts) and the tie code with its group (the
    // text the tie test compares). The database hands over one row a run,
    // a few dozen where the commitments of an allocation were entered
    // together; where they were not (more than faixasNoMaximo runs: a file
    // numbering its commitments as they are entered, day by day across
    // allocations), the shares are read first and the commitments of their
    // keys' range then, one row each, joined to them here.
    const QString sqlCompromissos = QStringLiteral(
        "EXECUTE BLOCK RETURNS (A TYPE OF COLUMN DESPES.PKEMP, B TYPE OF COLUMN DESPES.PKEMP, "
        "FICHA TYPE OF COLUMN DESPES.FICHA, VINGRUPO TYPE OF COLUMN DESPES.VINGRUPO, VINCULO VARCHAR(200)) AS "
        "DECLARE P TYPE OF COLUMN DESPES.PKEMP; DECLARE F TYPE OF COLUMN DESPES.FICHA; "
        "DECLARE G TYPE OF COLUMN DESPES.VINGRUPO; DECLARE V VARCHAR(200); "
        "BEGIN "
        "FOR SELECT E.PKEMP, E.FICHA, E.VINGRUPO, E.VINGRUPO||E.VINCODIGO FROM DESPES E INTO P, F, G, V DO "
        "BEGIN "
        "IF (P = B + 1 AND F = FICHA AND G IS NOT DISTINCT FROM VINGRUPO AND V IS NOT DISTINCT FROM VINCULO) THEN B = P; "
        "ELSE BEGIN "
        "IF (A IS NOT NULL) THEN SUSPEND; "
        "A = P; B = P; FICHA = F; VINGRUPO = G; VINCULO = V; "
        "END "
        "END "
        "IF (A IS NOT NULL) THEN SUSPEND; "
        "END");
    struct Faixa
    {
        std::int32_t a, b; // DESPES.PKEMP is an INTEGER
        std::int32_t classe;
    };
    std::vector<Classe> classes;
    std::vector<Faixa> faixas;
    bool porParcelas = false;
    {
        FbTransaction tr(conexao);
        QHash<QString, int> classeDaChave;
        const auto classeDaLinha = [&](const DbValue &ficha, const DbValue &vingrupo, const DbValue &vinculo) {
            const QString chave = (ficha.isNull() ? QStringLiteral("-") : QString::number(ficha.toInt())) + QLatin1Char('|')
                                  + (vingrupo.isNull() ? QStringLiteral("-") : QLatin1Char('+') + semBrancosFinais(vingrupo.toString()))
                                  + QLatin1Char('|')
                                  + (vinculo.isNull() ? QStringLiteral("-") : QLatin1Char('+') + semBrancosFinais(vinculo.toString()));
            auto c = classeDaChave.constFind(chave);
            if (c == classeDaChave.constEnd()) {
                classes.push_back(classeDe(ficha, vingrupo, vinculo));
                c = classeDaChave.insert(chave, static_cast<int>(classes.size() - 1));
            }
            return *c;
        };
        // each share's account as written, by its index (-1: none)
        QHash<QString, int> indiceConta;
        QStringList contas;
        const auto indiceDaConta = [&indiceConta, &contas](const DbValue &conta) {
            if (conta.isNull())
                return -1;
            const QString texto = conta.toString();
            auto i = indiceConta.constFind(texto);
            if (i == indiceConta.constEnd()) {
                contas << texto;
                i = indiceConta.insert(texto, static_cast<int>(contas.size() - 1));
            }
            return *i;
        };
        {
            // A file numbering its commitments as they are entered shows it
            // in its first ones (most of them begin a run of their own): on
            // such a file the runs are not read at all.
            const int amostra = 2000;
            const QString sqlAmostra = QStringLiteral("SELECT FIRST %1 E.PKEMP, E.FICHA FROM DESPES E ORDER BY E.PKEMP").arg(amostra);
            TdmDemonstrativo::observaConsulta(sqlAmostra, FbParams());
            FbStatement st(tr, sqlAmostra);
            st.open();
            int lidos = 0, inicios = 0;
            DbValue chave, ficha;
            while (st.fetch()) {
                const DbValue k = st.value(0), f = st.value(1);
                if (lidos == 0 || k.isNull() || chave.isNull() || k.toInt() != chave.toInt() + 1 || !(f == ficha))
                    ++inicios;
                chave = k;
                ficha = f;
                ++lidos;
            }
            porParcelas = lidos == amostra && inicios > amostra / 4;
        }
        if (!porParcelas) {
            TdmDemonstrativo::observaConsulta(sqlCompromissos, FbParams());
            FbStatement st(tr, sqlCompromissos, FbStatement::Markers::AsWritten);
            st.open();
            while (st.fetch()) {
                if (faixas.size() >= static_cast<std::size_t>(std::max(0, faixasNoMaximo))) {
                    porParcelas = true;
                    st.close();
                    break;
                }
                const int c = classeDaLinha(st.value(2), st.value(3), st.value(4));
                faixas.push_back({static_cast<std::int32_t>(st.value(0).toInt()), static_cast<std::int32_t>(st.value(1).toInt()), c});
            }
        }
        if (porParcelas) {
            faixas.clear();
            // The period's shares first, 12 bytes each (the year's 1.1
            // million: 13 MB), in their commitment's order; then the
            // commitments of their keys' range (where a file enters them in
            // date order, about half of them over the second quarter), each
            // one's class found once per allocation while its tie stays the
            // same, and its shares summed into their group.
            struct Parcela
            {
                std::int32_t pkemp;
                std::uint32_t info; // account + 1 (0: none) << 8, scale << 1, within the period's dates
                std::uint32_t unidades[2]; // the amount's units, low and high halves (12 bytes a share)
                std::int64_t valor() const { return static_cast<std::int64_t>((std::uint64_t(unidades[1]) << 32) | unidades[0]); }
            };
            std::deque<Parcela> parcelas; // in blocks: no copy of the whole when it grows
            {
                const FbParams params{{QStringLiteral("M"), 3 * q}};
                const QString sqlParcelas = QStringLiteral("SELECT R.PKEMP, R.CONTA, R.DTLAN, R.VALOR FROM RATEIO_PAGAMENTO R WHERE ")
                                            + ateMes.arg(QStringLiteral("R.DTLAN"));
                TdmDemonstrativo::observaConsulta(sqlParcelas, params);
                FbStatement st(tr, sqlParcelas);
                st.bindAll(params);
                st.open();
                while (st.fetch()) {
                    const DbValue pkemp = st.value(0), valor = st.value(3);
                    if (pkemp.isNull() || valor.isNull())
                        continue;
                    const auto indice = static_cast<std::uint32_t>(indiceDaConta(st.value(1)) + 1);
                    const Decimal v = valor.toDecimal();
                    const QDate data = st.value(2).toDate();
                    const auto u = static_cast<std::uint64_t>(v.units());
                    parcelas.push_back({static_cast<std::int32_t>(pkemp.toInt()),
                                        (indice << 8) | (static_cast<std::uint32_t>(v.scale()) << 1) | (data >= d1 && data <= d2 ? 1u : 0u),
                                        {static_cast<std::uint32_t>(u), static_cast<std::uint32_t>(u >> 32)}});
                }
            }
            std::sort(parcelas.begin(), parcelas.end(), [](const Parcela &x, const Parcela &y) { return x.pkemp < y.pkemp; });
            if (!parcelas.empty()) {
                const FbParams params{{QStringLiteral("A"), DbValue(parcelas.front().pkemp)}, {QStringLiteral("B"), DbValue(parcelas.back().pkemp)}};
                const QString sqlLista = QStringLiteral(
                    "SELECT E.PKEMP, E.FICHA, E.VINGRUPO, E.VINCODIGO FROM DESPES E WHERE E.PKEMP>=:A AND E.PKEMP<=:B");
                TdmDemonstrativo::observaConsulta(sqlLista, params);
                struct Ultima
                {
                    DbValue vingrupo, vincodigo;
                    int classe;
                };
                QHash<std::int64_t, Ultima> ultimaDaFicha;
                std::optional<Ultima> semFicha;
                QHash<std::int64_t, std::size_t> grupoDe;
                FbStatement st(tr, sqlLista);
                st.bindAll(params);
                st.open();
                auto cursor = parcelas.cbegin();
                while (st.fetch()) {
                    const DbValue pkemp = st.value(0);
                    if (pkemp.isNull())
                        continue;
                    const std::int64_t k = pkemp.toInt();
                    if (cursor == parcelas.cend() || cursor->pkemp != k) {
                        // where k would stand already (the keys mostly ascend), or searched
                        const bool logoDepois = cursor == parcelas.cbegin() || std::prev(cursor)->pkemp < k;
                        if (!logoDepois || (cursor != parcelas.cend() && cursor->pkemp < k))
                            cursor = std::lower_bound(parcelas.cbegin(), parcelas.cend(), k,
                                                      [](const Parcela &x, std::int64_t y) { return x.pkemp < y; });
                        if (cursor == parcelas.cend() || cursor->pkemp != k)
                            continue; // no share of the period
                    }
                    const DbValue ficha = st.value(1), vingrupo = st.value(2), vincodigo = st.value(3);
                    Ultima *u = nullptr;
                    if (ficha.isNull()) {
                        if (!semFicha)
                            semFicha = Ultima{vingrupo, vincodigo, -1};
                        u = &*semFicha;
                    } else {
                        auto i = ultimaDaFicha.find(ficha.toInt());
                        if (i == ultimaDaFicha.end())
                            i = ultimaDaFicha.insert(ficha.toInt(), Ultima{vingrupo, vincodigo, -1});
                        u = &*i;
                    }
                    if (u->classe < 0 || !(u->vingrupo == vingrupo) || !(u->vincodigo == vincodigo)) {
                        // the tie code with its group as the database joins them (NULL with either)
                        const DbValue vinculo = vingrupo.isNull() || vincodigo.isNull() ? DbValue()
                                                                                         : DbValue(vingrupo.toString() + vincodigo.toString());
                        *u = Ultima{vingrupo, vincodigo, classeDaLinha(ficha, vingrupo, vinculo)};
                    }
                    for (; cursor != parcelas.cend() && cursor->pkemp == k; ++cursor) {
                        const std::uint32_t indice = cursor->info >> 8;
                        const std::int64_t chave = static_cast<std::int64_t>(u->classe) * (std::int64_t(1) << 32) + indice;
                        auto g = grupoDe.constFind(chave);
                        if (g == grupoDe.constEnd()) {
                            grupos.push_back({classes[static_cast<std::size_t>(u->classe)],
                                              indice == 0 ? std::nullopt : std::optional<QString>(contas[static_cast<int>(indice - 1)])});
                            g = grupoDe.insert(chave, grupos.size() - 1);
                        }
                        GrupoParcelas &grupo = grupos[*g];
                        const Decimal v(cursor->valor(), static_cast<int>((cursor->info >> 1) & 0x7f));
                        grupo.meses += v;
                        if (cursor->info & 1u)
                            grupo.periodo += v;
                    }
                }
            }
        }
        if (!porParcelas) {
            std::sort(faixas.begin(), faixas.end(), [](const Faixa &x, const Faixa &y) { return x.a < y.a; });
            // the shares in the table's order, each commitment found among
            // the runs
            const FbParams params{{QStringLiteral("M"), 3 * q}};
            const QString sqlParcelas = QStringLiteral("SELECT R.PKEMP, R.CONTA, R.DTLAN, R.VALOR FROM RATEIO_PAGAMENTO R WHERE ")
                                        + ateMes.arg(QStringLiteral("R.DTLAN"));
            QHash<std::int64_t, std::size_t> grupoDe; // by class and account
            TdmDemonstrativo::observaConsulta(sqlParcelas, params);
            FbStatement st(tr, sqlParcelas);
            st.bindAll(params);
            st.open();
            const Faixa *ultimaFaixa = nullptr;
            while (st.fetch()) {
                const DbValue pkemp = st.value(0), valor = st.value(3);
                if (pkemp.isNull() || valor.isNull())
                    continue;
                const std::int64_t k = pkemp.toInt();
                if (!ultimaFaixa || k < ultimaFaixa->a || k > ultimaFaixa->b) {
                    const auto f = std::upper_bound(faixas.begin(), faixas.end(), k, [](std::int64_t x, const Faixa &y) { return x < y.a; });
                    if (f == faixas.begin() || std::prev(f)->b < k)
                        continue; // a share without its commitment counts nowhere
                    ultimaFaixa = &*std::prev(f);
                }
                const int indice = indiceDaConta(st.value(1));
                const std::int64_t chave = static_cast<std::int64_t>(ultimaFaixa->classe) * (std::int64_t(1) << 32) + (indice + 1);
                auto g = grupoDe.constFind(chave);
                if (g == grupoDe.constEnd()) {
                    grupos.push_back({classes[static_cast<std::size_t>(ultimaFaixa->classe)],
                                      indice < 0 ? std::nullopt : std::optional<QString>(contas[indice])});
                    g = grupoDe.insert(chave, grupos.size() - 1);
                }
                GrupoParcelas &grupo = grupos[*g];
                const Decimal v = valor.toDecimal();
                grupo.meses += v;
                const QDate data = st.value(2).toDate();
                if (data >= d1 && data <= d2)
                    grupo.periodo += v;
            }
        }
        tr.commit();
    }

    // the sums a share's allocation, tie code and account lead to
    QHash<int, Decimal> porLinha;
    Decimal proprios(0, 2), vinculados(0, 2), fundeb(0, 2);
    const auto soma = [&porLinha](int linha, const Decimal &v) { porLinha[linha] = porLinha.value(linha, Decimal(0, 2)) + v; };
    for (const GrupoParcelas &g : grupos) {
        const CondicoesFicha *f = g.classe.ficha;
        if (!f)
            continue; // a commitment without its allocation counts nowhere
        const Decimal &noPeriodo = g.periodo;
        const Decimal &nosMeses = g.meses;
        // the paid view's modalities read no account
        if (f->vinculaveis && g.classe.vinculado)
            vinculados += nosMeses;
        if (f->fundeb)
            fundeb += nosMeses;
        if (!g.conta)
            continue;
        const auto conta = tipoDaConta.constFind(semBrancosFinais(*g.conta));
        if (conta == tipoDaConta.constEnd())
            continue;
        if (f->proprios)
            proprios += nosMeses;
        for (const Linha &l : linhas()) {
            if (l.tipo != *conta)
                continue;
            switch (l.modalidade) {
            case '2':
                if (f->restos)
                    soma(l.linha, noPeriodo);
                break;
            case '5':
                if (l.quadro > 2 && f->naoExtra && f->funcoes)
                    soma(l.linha, nosMeses);
                break;
            case '6':
                if (f->naoExtra && (g.classe.vingrupo == QLatin1String("211") || g.classe.vingrupo == QLatin1String("221")))
                    soma(l.linha, nosMeses);
                break;
            case '7':
                if (f->naoExtra && f->foraFuncoes)
                    soma(l.linha, nosMeses);
                break;
            }
        }
    }

    Pagamentos r;
    for (const Linha &l : linhas())
        if (lidaNosPagamentos(l) && !(l.modalidade == '5' && l.quadro <= 2))
            r.porLinha.insert(l.linha, porLinha.value(l.linha, Decimal(0, 2)));
    r.proprios = proprios;
    r.vinculados = vinculados;
    r.fundeb = fundeb;
    return r;
}

Decimal ModeloQuadro4::Pagamentos::valor(const Linha &l) const
{
    if (l.modalidade == '5' && l.quadro == 1)
        return proprios - vinculados;
    if (l.modalidade == '5' && l.quadro == 2)
        return fundeb;
    return porLinha.value(l.linha, Decimal(0, 2));
}

bool ModeloQuadro4::lidaNosPagamentos(const Linha &l)
{
    return l.modalidade == '2' || l.modalidade == '5' || l.modalidade == '6' || l.modalidade == '7';
}

QHash<QString, Decimal> ModeloQuadro4::valoresPorTipo(FbConnection &conexao, const Linha &l, int ano, int q)
{
    QHash<QString, Decimal> r;
    const std::optional<FormaModalidade> f = forma(l);
    if (!f)
        return r;
    const FbParams params = janela(f->janela, ano, q);
    if (!f->tipos.isEmpty()) {
        QStringList colunas;
        for (const QString &t : f->tipos)
            colunas << QStringLiteral("SUM(CASE WHEN C.TIPO='%1' THEN %2 END)").arg(t, f->valor);
        // up to the second quarter the dates' index leaves out at least
        // half of the year's movements, more than its own reading costs;
        // past it the accounts' movements are read whole
        const QString corpo = f->corpoPorTipo.contains(QStringLiteral("%1"))
                                  ? f->corpoPorTipo.arg(q <= 2 ? QString() : QStringLiteral(" + 0"))
                                  : f->corpoPorTipo;
        const QString sql = QStringLiteral("SELECT %1 FROM %2").arg(colunas.join(QStringLiteral(", ")), corpo);
        TdmDemonstrativo::observaConsulta(sql, params);
        const FbResult res = conexao.select(sql, params);
        for (int k = 0; k < f->tipos.size(); ++k)
            if (!res.rows.empty() && !res.rows[0][static_cast<std::size_t>(k)].isNull())
                r.insert(f->tipos[k], res.rows[0][static_cast<std::size_t>(k)].toDecimal());
        return r;
    }
    const QString sql = QStringLiteral("SELECT C.TIPO, %1 AS VALOR FROM %2 GROUP BY C.TIPO").arg(f->soma, f->corpo);
    TdmDemonstrativo::observaConsulta(sql, params);
    const FbResult res = conexao.select(sql, params);
    for (const auto &linha : res.rows)
        if (!linha[1].isNull())
            r.insert(linha[0].toString(), linha[1].toDecimal());
    return r;
}

Decimal ModeloQuadro4::valor(FbConnection &conexao, const Linha &l, int ano, int q)
{
    if (const std::optional<FormaModalidade> f = forma(l)) {
        FbParams params = janela(f->janela, ano, q);
        params[QStringLiteral("T")] = l.tipo;
        return SomaQuadro::soma(conexao, QStringLiteral("SELECT %1 AS VALOR FROM %2 AND C.TIPO=:T").arg(f->soma, f->corpo), params);
    }
    const QDate d1(ano, 1, 1), d2 = SomaQuadro::fimTrimestre(ano, q);
    const FbParams m{{QStringLiteral("M"), 3 * q}};
    if (l.modalidade == '3') {
        // block 1: transfers credited up to ten days after the quarter's
        // end; each side COALESCEd, so a side without movements counts as zero
        return SomaQuadro::soma(conexao,
                                QStringLiteral("SELECT COALESCE(SUM(O.CREDI), 0) - COALESCE(SUM(O.DEBIT), 0) AS VALOR FROM ORDCAI O "
                                               "INNER JOIN TRANSFERENCIA T ON T.NTRANSF=O.NTRANSF INNER JOIN DESCON C ON C.CONTA=O.CONTA "
                                               "WHERE O.NTRANSF>0 AND T.PERCE>0 AND T.PERCE<100 AND T.TIPO=:T AND C.TIPO=:T "
                                               "AND O.DTLAN>=:D1 AND O.DTLAN<=:D2"),
                                {{QStringLiteral("T"), l.tipo}, {QStringLiteral("D1"), d1}, {QStringLiteral("D2"), d2.addDays(10)}});
    }
    if (l.modalidade == '5' && l.quadro == 1) {
        // own resources: the tables' payments less those tied to revenue
        const Decimal a = SomaQuadro::soma(
            conexao, rateio + ateMes.arg(QStringLiteral("R.DTLAN")) + QStringLiteral(" AND (D.TIPO='EF' OR D.TIPO='EI') AND ")
                         + naoExtra + QStringLiteral(" AND ") + funcoes,
            m);
        const Decimal b = SomaQuadro::soma(
            conexao,
            QStringLiteral("SELECT SUM(V.VAPAG) AS VALOR FROM VIEWVAPAG V INNER JOIN DESDIS D ON D.FICHA=V.FICHA WHERE ") + naoExtra
                + QStringLiteral(" AND D.TIPO IN ('EF','EI','ED') AND (D.CATEC LIKE '3.1.90%' OR D.CATEC LIKE '3.3.90%' "
                                 "OR D.CATEC LIKE '4.4.90%') AND D.FUNCAO='12' AND D.SUBFUNCAO IN ('122','361','365','366','367') AND ")
                + ateMes.arg(QStringLiteral("V.DTPAG"))
                + QStringLiteral(" AND V.VINGRUPO||V.VINCODIGO IN (SELECT RD.VINGRUPO||RD.VINCODIGO FROM RECDIS RD "
                                 "WHERE RD.VINGRUPO LIKE '2%')"),
            m);
        return a - b;
    }
    if (l.modalidade == '5')
        return SomaQuadro::soma(conexao,
                                QStringLiteral("SELECT SUM(V.VAPAG) AS VALOR FROM VIEWVAPAG V WHERE V.FICHA IN (SELECT FICHA FROM DESDIS "
                                               "WHERE (TIPO='FM' OR TIPO='FO') AND EXTRA='N' AND CATEC IN (SELECT CATEC FROM TABCATEC)) AND ")
                                    + ateMes.arg(QStringLiteral("V.DTPAG")),
                                m);
    if (l.modalidade == '6')
        return SomaQuadro::soma(conexao,
                                rateio + ateMes.arg(QStringLiteral("R.DTLAN")) + QStringLiteral(" AND C.TIPO=:T AND ") + naoExtra
                                    + QStringLiteral(" AND (E.VINGRUPO='211' OR E.VINGRUPO='221')"),
                                {{QStringLiteral("T"), l.tipo}, {QStringLiteral("M"), 3 * q}});
    return Decimal(0, 2);
}

Decimal ModeloQuadro4::comSinal(const QString &descricao, const Decimal &valor)
{
    const QString t = descricao.trimmed();
    return t.size() > 1 && t.at(1) == u'-' ? -valor : valor;
}

void ModeloQuadro4::calcula(FbConnection &conexao, int ano, int q, bool porLinha, const std::function<void()> &aposLinha)
{
    Q.close();
    Q.clearFields();
    Q.addField(QStringLiteral("QUADRO"), FieldType::Float);
    Q.addField(QStringLiteral("LINHA"), FieldType::Float);
    Q.addField(QStringLiteral("DESCRICAO"), FieldType::String, 80);
    Q.addField(QStringLiteral("MODALIDADE"), FieldType::String, 1);
    Q.addField(QStringLiteral("VALOR"), FieldType::Float);
    Q.createDataSet();
    Q.setFilter(QString());
    Q.setFiltered(false);
    // the payment shares read once for every modality that sums them; the
    // other modalities shared by the blocks read once, grouped by account
    // kind
    std::optional<Pagamentos> pagamentos;
    if (!porLinha)
        pagamentos = lePagamentos(conexao, ano, q);
    QHash<char, QHash<QString, Decimal>> porTipo;
    for (const Linha &l : linhas()) {
        Decimal bruto;
        if (pagamentos && lidaNosPagamentos(l)) {
            bruto = pagamentos->valor(l);
        } else if (!porLinha && forma(l)) {
            if (!porTipo.contains(l.modalidade))
                porTipo.insert(l.modalidade, valoresPorTipo(conexao, l, ano, q));
            bruto = porTipo[l.modalidade].value(l.tipo, Decimal(0, 2));
        } else {
            bruto = valor(conexao, l, ano, q);
        }
        const Decimal v = comSinal(l.descricao, bruto);
        Q.appendRecord({static_cast<double>(l.quadro), static_cast<double>(l.linha), l.descricao, QString(QLatin1Char(l.modalidade)),
                        v.toDouble()});
        if (aposLinha)
            aposLinha();
    }
    Q.setIndexFieldNames(QStringLiteral("QUADRO;LINHA"));
    Q.first();
}

void ModeloQuadro4::exporta(ExportacaoPlanilha &exportacao)
{
    Q.setIndexFieldNames(QStringLiteral("QUADRO;LINHA"));
    for (Q.first(); !Q.eof(); Q.next()) {
        const int linha = static_cast<int>(Q.asFloat(QStringLiteral("LINHA")));
        if (exportada(linha))
            exportacao.escreveNumero(QStringLiteral("G"), linha, std::fabs(Q.asFloat(QStringLiteral("VALOR"))));
    }
    Q.first();
}
