#include "tce_sp/quadros_receitas/ModeloQuadro2D.h"

#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbStatement.h"
#include "statements/pattern/FaixasChave.h"
#include "statements/pattern/TdmDemonstrativo.h"
#include "statements/pattern/RegrasEducacao.h"
#include "tce_sp/pattern/ExportacaoPlanilha.h"
#include "tce_sp/quadros_receitas/SomaQuadro.h"

#include <QSet>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace {

const QStringList lista1Novo{"1718.05.1.1%", "1325.01.05.07%", "1325.01.05.17%", "1325.01.05.06%", "1325.01.05.16%"};
const QStringList lista1Antigo{"1721.35.01%", "1325.01.05.07%", "1325.01.05.17%", "1325.01.05.06%", "1325.01.05.16%"};
const QStringList lista2Novo{"1325.01.08%", "1325.01.18%", "1718.05.4.1%", "1728.99.1.1%",
                             "17_8.10%",    "2418.05.1.0%", "2428.05.1.0%", "24_8.10%"};
const QStringList lista2Antigo{"1325.01.08%", "1325.01.18%", "1721.35.04%", "1722.99%", "176%", "2421.02%", "2422.02%", "247%"};
const QStringList lista3Novo{"2418.05.1.0%", "2428.05.1.0%", "2418.10.2.1%", "2428.10.2.1%", "1325.01.05.09%", "1325.01.19%"};
const QStringList lista3Antigo{"2421.02%", "2422.02%", "2471.02%", "2472.02%", "1325.01.05.09%", "1325.01.19%"};
const QStringList lista4Novo{"1718.05.2.1%", "1325.01.05.10%", "1325.01.05.20%"};
const QStringList lista4Antigo{"1721.35.02%", "1325.01.05.10%", "1325.01.05.20%"};
const QStringList lista5Novo{"1718.05.1.1%", "1325.01.05.07%", "1325.01.05.17%", "1325.01.05.06%", "1325.01.05.16%",
                             "1325.01.08%",  "1325.01.18%",    "1718.05.4.1%",   "1728.99.1.1%",   "17_8.10%",
                             "2418.05.1.0%", "2428.05.1.0%",   "24_8.10%",       "2418.10.2.1%",   "2428.10.2.1%",
                             "1325.01.05.09%", "1325.01.19%",  "1325.01.05.10%", "1325.01.05.20%", "1718.05.2.1%"};
const QStringList lista5Antigo{"1721.35.01%", "1325.01.05.07%", "1325.01.05.17%", "1325.01.05.06%", "1325.01.05.16%",
                               "1325.01.08%", "1325.01.18%",    "1721.35.04%",    "1722.99%",       "176%",
                               "2421.02%",    "2422.02%",       "247%",           "2471.02%",       "2472.02%",
                               "1325.01.05.09%", "1325.01.19%", "1325.01.05.10%", "1325.01.05.20%", "1721.35.02%"};
const QStringList lista6{"1325.01.05.05%", "1325.01.05.15%"};
const QStringList lista7Novo{"2118.01.1.1%", "2128.01.1.1%"};
const QStringList lista7Antigo{"2114.01%", "2123.01%"};

const QString naoExtra = QStringLiteral("D.EXTRA IS DISTINCT FROM 'S'");

// Every resource's tie codes are those of revenue allocations whose group
// begins with '2': a row whose tie code does not begin with it adds to no
// line (the test is cheap, and keeps those rows out of the sorts).
QString deRecurso(const QString &alias)
{
    return QStringLiteral("%1.VINGRUPO||%1.VINCODIGO STARTING WITH '2'").arg(alias);
}

// The same rows kept by the tie code's parts, without joining them: every
// row deRecurso keeps, and those of an all-blank group (their tie codes then
// begin with a blank and add to no line).
QString partesDeRecurso(const QString &alias)
{
    return QStringLiteral("(%1.VINGRUPO STARTING WITH '2' OR %1.VINGRUPO = '') AND %1.VINCODIGO IS NOT NULL").arg(alias);
}

} // namespace

const QList<ModeloQuadro2D::Linha> &ModeloQuadro2D::linhas()
{
    static const QList<Linha> l{
        {1, 1, 11, "3.3.90"}, {1, 1, 12, "4.4.90"},
        {2, 1, 15, "3.1.90"}, {2, 1, 16, "3.3.90"}, {2, 1, 17, "4.4.90"},
        {3, 1, 20, "3.1.90"}, {3, 1, 21, "3.3.90"}, {3, 1, 22, "4.4.90"},
        {4, 1, 25, "3.1.90"}, {4, 1, 26, "3.3.90"}, {4, 1, 27, "4.4.90"},
        {5, 1, 30, "3.1.90"}, {5, 1, 31, "3.3.90"}, {5, 1, 32, "4.4.90"},
        {6, 2, 40, "3.1.90"}, {6, 2, 41, "3.3.90"}, {6, 2, 42, "4.4.90"},
        {7, 3, 49, "3.1.90"}, {7, 3, 50, "3.3.90"}, {7, 3, 51, "4.4.90"},
    };
    return l;
}

QStringList ModeloQuadro2D::mascaras(int tipo, bool novo)
{
    switch (tipo) {
    case 1: return novo ? lista1Novo : lista1Antigo;
    case 2: return novo ? lista2Novo : lista2Antigo;
    case 3: return novo ? lista3Novo : lista3Antigo;
    case 4: return novo ? lista4Novo : lista4Antigo;
    case 5: return novo ? lista5Novo : lista5Antigo;
    case 6: return lista6;
    case 7: return novo ? lista7Novo : lista7Antigo;
    }
    return {};
}

QString ModeloQuadro2D::condicaoReceita(int tipo, bool novo)
{
    const QString codigos = RegrasEducacao::qualquerMascara(QStringLiteral("RECDIS.CODRE"), mascaras(tipo, novo));
    if (tipo == 5)
        return QStringLiteral("NOT ") + codigos;
    if (tipo == 2)
        return codigos + QStringLiteral(" AND UPPER(RECTAB.NOMRE) LIKE '%TRANSPORTE%'");
    return codigos;
}

QString ModeloQuadro2D::condicaoVinculo(const QString &a, int tipo, bool novo)
{
    QString c = QStringLiteral("%1.VINGRUPO||%1.VINCODIGO IN (SELECT RECDIS.VINGRUPO||RECDIS.VINCODIGO FROM RECDIS "
                               "INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE WHERE RECDIS.VINGRUPO LIKE '2%' AND %2)")
                    .arg(a, condicaoReceita(tipo, novo));
    if (tipo == 5)
        c += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM RECDIS L5 WHERE L5.VINGRUPO||L5.VINCODIGO=%1.VINGRUPO||%1.VINCODIGO AND %2)")
                 .arg(a, RegrasEducacao::qualquerMascara(QStringLiteral("L5.CODRE"), mascaras(5, novo)));
    return c;
}

namespace {

// The three sums of the lines: committed, liquidated and paid, each over
// the allocations of the given categories (the line's one, or the three
// grouped by category), the source's tie code tested by vinculo (the
// source's alias in, the condition out; empty: no test).
struct Consultas2D
{
    QString empenhado, liquidado, pago;
};

using CondicaoVinculo = std::function<QString(const QString &alias)>;

// The reserve clause of the committed amount, on DESPES: only "F" leaves
// the reserve commitments out here; any other value changes nothing.
QString reservaDoEmpenhado(const DbValue &rd)
{
    return !rd.isNull() && rd.toString() == QLatin1String("F") ? RegrasEducacao::clausulaReserva(rd, RegrasEducacao::Apelidos::Nenhum)
                                                               : QString();
}

Consultas2D consultas(const DbValue &rd, const QString &categorias, const QString &selecao, const QString &agrupamento,
                      const CondicaoVinculo &vinculo, bool pelasFichas)
{
    const QString reserva = reservaDoEmpenhado(rd);
    const QString funcao = QStringLiteral(" AND D.FUNCAO='12' AND D.SUBFUNCAO IN ('122','361','365','366','367') AND ") + categorias;
    const auto e = [&vinculo](const QString &alias) { return vinculo ? QStringLiteral(" AND ") + vinculo(alias) : QString(); };
    const auto sel = [&selecao](const QString &alias) { return QString(selecao).replace(QStringLiteral("@"), alias); };
    Consultas2D c;
    c.empenhado = QStringLiteral("SELECT %1SUM(DESPES.VADEM) AS VALOR FROM DESPES INNER JOIN DESDIS D ON D.FICHA=DESPES.FICHA WHERE ")
                      .arg(sel(QStringLiteral("DESPES")))
                  + naoExtra + QStringLiteral(" AND (D.TIPO='EF' OR D.TIPO='EI')") + funcao
                  + QStringLiteral(" AND EXTRACT(MONTH FROM DESPES.DATAE)<=:M") + reserva + e(QStringLiteral("DESPES")) + agrupamento;
    c.liquidado = QStringLiteral("SELECT %1SUM(L.VADEM) AS VALOR FROM LIQUIDADA(:D1, :D2) L INNER JOIN DESDIS D ON D.FICHA=L.FICHA WHERE ")
                      .arg(sel(QStringLiteral("L")))
                  + naoExtra + QStringLiteral(" AND D.TIPO IN ('EF','EI','ED')") + funcao
                  + QStringLiteral(" AND EXTRACT(MONTH FROM L.DATAE)<=:M") + e(QStringLiteral("L")) + agrupamento;
    // The payments as the view gives them (its payment shares with the
    // commitment's allocation and tie code); read by allocation, the
    // engine starts from the allocations the conditions keep and reaches
    // their commitments and payment shares through the FICHA and PKEMP
    // indexes.
    const QString pagamentos = pelasFichas ? QStringLiteral("RATEIO_PAGAMENTO R INNER JOIN DESPES V ON V.PKEMP + 0 = R.PKEMP "
                                                            "INNER JOIN DESDIS D ON D.FICHA + 0 = V.FICHA")
                                           : QStringLiteral("VIEWVAPAG V INNER JOIN DESDIS D ON D.FICHA=V.FICHA");
    const QString pago = pelasFichas ? QStringLiteral("R.VALOR") : QStringLiteral("V.VAPAG");
    const QString dataPago = pelasFichas ? QStringLiteral("R.DTLAN") : QStringLiteral("V.DTPAG");
    c.pago = QStringLiteral("SELECT %1SUM(%2) AS VALOR FROM %3 WHERE ").arg(sel(QStringLiteral("V")), pago, pagamentos) + naoExtra
             + QStringLiteral(" AND D.TIPO IN ('EF','EI','ED')") + funcao
             + QStringLiteral(" AND EXTRACT(MONTH FROM %1)<=:M").arg(dataPago) + e(QStringLiteral("V")) + agrupamento;
    return c;
}

FbParams periodoLiquidacao(FbParams p, int ano, int q)
{
    p[QStringLiteral("D1")] = QDate(ano, 1, 1);
    p[QStringLiteral("D2")] = SomaQuadro::fimTrimestre(ano, q);
    return p;
}

// A tie code as the engine compares it: trailing blanks do not count.
QString chaveVinculo(const DbValue &v)
{
    return RegrasEducacao::semBrancosFinais(v.toString());
}

} // namespace

ModeloQuadro2D::Valores ModeloQuadro2D::valores(FbConnection &conexao, const Linha &l, int ano, int q, bool novo, const DbValue &rd)
{
    const FbParams p{{QStringLiteral("CATEC"), l.catec + QLatin1Char('%')}, {QStringLiteral("M"), 3 * q}};
    const Consultas2D c = consultas(rd, QStringLiteral("D.CATEC LIKE :CATEC"), QString(), QString(),
                                    [&](const QString &a) { return condicaoVinculo(a, l.tipo, novo); }, false);
    Valores v;
    v.empenhado = SomaQuadro::soma(conexao, c.empenhado, p);
    v.liquidado = SomaQuadro::soma(conexao, c.liquidado, periodoLiquidacao(p, ano, q));
    v.pago = SomaQuadro::soma(conexao, c.pago, p);
    return v;
}

namespace {

using Valores = ModeloQuadro2D::Valores;
using PorVinculo = QHash<int, QHash<QString, Valores>>;

const QString categoriasLinhas = QStringLiteral("(D.CATEC LIKE '3.1.90%' OR D.CATEC LIKE '3.3.90%' OR D.CATEC LIKE '4.4.90%')");
// the allocations the paid and liquidated stages keep
const QString condicoesDotacoes = naoExtra
                                  + QStringLiteral(" AND D.TIPO IN ('EF','EI','ED') AND D.FUNCAO='12' AND D.SUBFUNCAO IN "
                                                   "('122','361','365','366','367') AND ")
                                  + categoriasLinhas;

// Allocations bound in one list of a query (the engine's lists stay
// short); the procedure's rows are filtered by one list of up to
// maisNaLista of them, else in the program.
constexpr qsizetype fichasPorConsulta = 500;
constexpr qsizetype maisNaLista = 1000;

// The markers :<prefixo>1, :<prefixo>2... of n values from de, each bound
// in p.
template <typename Lista>
QString listaLigada(const Lista &valores, qsizetype de, qsizetype n, const QString &prefixo, FbParams &p)
{
    QStringList m;
    for (qsizetype i = 0; i < n; ++i) {
        const QString nome = prefixo + QString::number(i + 1);
        p[nome] = DbValue(valores[de + i]);
        m << QLatin1Char(':') + nome;
    }
    return m.join(QStringLiteral(", "));
}

// Every line's three amounts read by allocation: each resource's tie
// codes, the lines' allocations with their category, and the sums by
// resource and category.
struct Somas2D
{
    FbConnection &conexao;
    int ano, q;
    const DbValue &rd;
    QHash<int, QSet<QString>> vinculos; // each resource's tie codes
    QHash<int, QString> categoria;      // the lines' allocations
    QSet<int> empenham;                 // those of them that count in the committed amount
    QList<int> fichas;                  // the lines' allocations, in order
    PorVinculo r;
    // From the commitments: each allocation whose commitments of a tie
    // code some resource can have share one, that of a resource (with
    // it), and whether some allocation's differ in tie code.
    QHash<int, QString> vinculoDaFicha;
    bool variosVinculos = false;

    FbParams mes() const { return {{QStringLiteral("M"), 3 * q}}; }
    bool temRecurso(const QString &vinculo) const
    {
        return std::any_of(vinculos.cbegin(), vinculos.cend(), [&vinculo](const QSet<QString> &v) { return v.contains(vinculo); });
    }
    // an amount of a tie code and category added to each resource of the tie code
    void soma(const QString &vinculo, const QString &cat, const Decimal &valor, Decimal Valores::*campo)
    {
        for (auto it = vinculos.cbegin(); it != vinculos.cend(); ++it)
            if (it.value().contains(vinculo)) {
                Decimal &total = r[it.key()][cat].*campo;
                total = total + valor;
            }
    }
    // rows of VINCULO, CATEC and an amount
    void leAgrupado(const QString &sql, const FbParams &params, Decimal Valores::*campo)
    {
        TdmDemonstrativo::observaConsulta(sql, params);
        const FbResult res = conexao.select(sql, params);
        for (const auto &linha : res.rows)
            if (!linha[0].isNull() && !linha[2].isNull())
                soma(chaveVinculo(linha[0]), linha[1].toString(), linha[2].toDecimal(), campo);
    }

    void lePorDotacao();
    void leEmLista(std::int64_t empenhosPorFaixa);
    void leLiquidado();
};

// The committed and paid amounts, each allocation's commitments read
// through its own.
void Somas2D::lePorDotacao()
{
    const FbParams p = mes();
    // Each allocation's commitments of a tie code some resource can have,
    // at once: the bounds and count of their keys, the parts of their tie
    // code (the group's length too: two groups differing by a trailing
    // blank make different tie codes) and their committed amount.
    const QString sqlCompromissos =
        QStringLiteral("SELECT D.FICHA, MIN(DESPES.PKEMP), MAX(DESPES.PKEMP), COUNT(*), MIN(DESPES.VINGRUPO), MAX(DESPES.VINGRUPO), "
                       "MIN(CHAR_LENGTH(DESPES.VINGRUPO)), MAX(CHAR_LENGTH(DESPES.VINGRUPO)), MIN(DESPES.VINCODIGO), "
                       "MAX(DESPES.VINCODIGO), SUM(IIF((D.TIPO='EF' OR D.TIPO='EI') AND EXTRACT(MONTH FROM DESPES.DATAE)<=:M%1, "
                       "DESPES.VADEM, NULL)) FROM DESDIS D INNER JOIN DESPES ON DESPES.FICHA = D.FICHA WHERE ")
            .arg(reservaDoEmpenhado(rd))
        + condicoesDotacoes + QStringLiteral(" AND ") + partesDeRecurso(QStringLiteral("DESPES")) + QStringLiteral(" GROUP BY D.FICHA");
    struct Compromissos
    {
        int ficha;
        std::int64_t a, b, quantos;
        QString vinculo; // the one tie code of those commitments
        Decimal empenhado;
    };
    std::vector<Compromissos> umVinculo; // allocations whose commitments share a tie code of some resource
    QList<int> varios;                   // allocations whose commitments differ in tie code
    TdmDemonstrativo::observaConsulta(sqlCompromissos, p);
    for (const auto &linha : conexao.select(sqlCompromissos, p).rows) {
        const auto texto = [&linha](std::size_t k) { return RegrasEducacao::semBrancosFinais(linha[k].toString()); };
        const int ficha = static_cast<int>(linha[0].toInt());
        if (linha[6].toInt() != linha[7].toInt() || texto(4) != texto(5) || texto(8) != texto(9)) {
            varios << ficha;
            continue;
        }
        const QString vinculo = RegrasEducacao::semBrancosFinais(linha[4].toString() + linha[8].toString());
        if (temRecurso(vinculo))
            umVinculo.push_back({ficha, linha[1].toInt(), linha[2].toInt(), linha[3].toInt(), vinculo,
                                 linha[10].isNull() ? Decimal(0, 2) : linha[10].toDecimal()});
    }
    variosVinculos = !varios.isEmpty();
    for (const Compromissos &d : umVinculo)
        vinculoDaFicha.insert(d.ficha, d.vinculo);

    // The committed amounts: those of the allocations of one tie code as
    // read above; where some allocation has several, the committed stage
    // grouped by tie code and category.
    const QString selecao = QStringLiteral("@.VINGRUPO||@.VINCODIGO AS VINCULO, SUBSTRING(D.CATEC FROM 1 FOR 6) AS CATEC, ");
    if (!variosVinculos)
        for (const Compromissos &d : umVinculo)
            soma(d.vinculo, categoria.value(d.ficha), d.empenhado, &Valores::empenhado);
    else
        leAgrupado(consultas(rd, categoriasLinhas, selecao, QStringLiteral(" GROUP BY 1, 2"), deRecurso, true).empenhado, p,
                   &Valores::empenhado);

    // The paid amounts. An allocation whose commitments share one tie
    // code: those commitments' payment shares summed alone, by the range of
    // keys when they are every key of it (the payment shares' index on the
    // commitment read as one range, no lookup a commitment), else through
    // its commitments. An allocation of several tie codes: its shares
    // grouped by tie code (the engine sorts one allocation's shares, not
    // the period's).
    const QString pagoNaFaixa = QStringLiteral("SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R WHERE R.PKEMP >= :A AND R.PKEMP <= :B "
                                               "AND EXTRACT(MONTH FROM R.DTLAN)<=:M");
    const QString pagoDaDotacao = QStringLiteral("SELECT SUM(R.VALOR) FROM DESPES V INNER JOIN RATEIO_PAGAMENTO R ON R.PKEMP = V.PKEMP + 0 "
                                                 "WHERE V.FICHA = :F AND %1 AND EXTRACT(MONTH FROM R.DTLAN)<=:M")
                                      .arg(partesDeRecurso(QStringLiteral("V")));
    for (const Compromissos &d : umVinculo) {
        FbParams pf = p;
        const bool faixa = d.quantos == d.b - d.a + 1;
        if (faixa) {
            pf[QStringLiteral("A")] = DbValue(d.a);
            pf[QStringLiteral("B")] = DbValue(d.b);
        } else {
            pf[QStringLiteral("F")] = d.ficha;
        }
        soma(d.vinculo, categoria.value(d.ficha), SomaQuadro::soma(conexao, faixa ? pagoNaFaixa : pagoDaDotacao, pf), &Valores::pago);
    }
    const Consultas2D daDotacao = consultas(rd, categoriasLinhas + QStringLiteral(" AND D.FICHA = :F"), selecao,
                                            QStringLiteral(" GROUP BY 1, 2"), deRecurso, true);
    for (int f : std::as_const(varios)) {
        FbParams pf = p;
        pf[QStringLiteral("F")] = f;
        leAgrupado(daDotacao.pago, pf, &Valores::pago);
    }
}

// The committed and paid amounts, every allocation's commitments read
// together: through bound lists of the allocations, so that the engine
// reads each page of the commitments once for all of them, in the order
// the file stores them (read one allocation at a time, a file that numbers
// its commitments as they are entered has every allocation's over all its
// pages, and reads them again for each). Each commitment has its payment
// shares summed in one look-up by its key; the engine groups the commitments by allocation and tie code a range of
// commitment keys at a time (the sort of about empenhosPorFaixa
// commitments, not of the year's), the program adds the groups up.
void Somas2D::leEmLista(std::int64_t empenhosPorFaixa)
{
    const QString reserva = reservaDoEmpenhado(rd);
    QHash<int, QString> umDeles; // each allocation's first tie code met
    QSet<int> varios;            // the allocations of several
    const auto leFaixa = [&](std::int64_t a, std::int64_t b) {
        std::int64_t lidas = 0;
        for (qsizetype i = 0; i < fichas.size(); i += fichasPorConsulta) {
            FbParams p = mes();
            p[QStringLiteral("A")] = DbValue(a);
            p[QStringLiteral("B")] = DbValue(b);
            const QString marcasFichas =
                listaLigada(fichas, i, std::min(fichasPorConsulta, fichas.size() - i), QStringLiteral("F"), p);
            // (every commitment's shares looked up: testing its tie code
            // against the resources' in the engine costs more than the
            // look-ups it saves)
            const QString sql =
                QStringLiteral("SELECT X.FICHA, X.VINCULO, SUM(X.EMPENHADO), SUM(X.PAGO), COUNT(*) FROM (SELECT DESPES.FICHA, "
                               "DESPES.VINGRUPO||DESPES.VINCODIGO AS VINCULO, "
                               "IIF(EXTRACT(MONTH FROM DESPES.DATAE)<=:M%1, DESPES.VADEM, NULL) AS EMPENHADO, "
                               "(SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = DESPES.PKEMP "
                               "AND EXTRACT(MONTH FROM R.DTLAN)<=:M) AS PAGO FROM DESPES WHERE DESPES.FICHA IN (%2) "
                               "AND DESPES.PKEMP BETWEEN :A AND :B AND %3) X GROUP BY 1, 2")
                    .arg(reserva, marcasFichas, partesDeRecurso(QStringLiteral("DESPES")));
            TdmDemonstrativo::observaConsulta(sql, p);
            for (const auto &linha : conexao.select(sql, p).rows) {
                const int ficha = static_cast<int>(linha[0].toInt());
                const QString v = chaveVinculo(linha[1]);
                if (const auto u = umDeles.constFind(ficha); u == umDeles.cend())
                    umDeles.insert(ficha, v);
                else if (*u != v)
                    varios.insert(ficha);
                const QString cat = categoria.value(ficha);
                if (!linha[2].isNull() && empenham.contains(ficha))
                    soma(v, cat, linha[2].toDecimal(), &Valores::empenhado);
                if (!linha[3].isNull())
                    soma(v, cat, linha[3].toDecimal(), &Valores::pago);
                lidas += linha[4].toInt();
            }
        }
        return lidas;
    };
    percorreFaixasChave(conexao, QStringLiteral("SELECT MIN(DESPES.PKEMP) FROM DESPES WHERE DESPES.PKEMP >= :A"), empenhosPorFaixa,
                        leFaixa);
    variosVinculos = !varios.isEmpty();
    for (auto it = umDeles.cbegin(); it != umDeles.cend(); ++it)
        if (!varios.contains(it.key()) && temRecurso(it.value()))
            vinculoDaFicha.insert(it.key(), it.value());
}

// The liquidations come from the procedure, one row each: the
// allocation's conditions and category taken from the allocations (one
// query over DESDIS), so that no liquidation is joined to its allocation
// one by one. Where each allocation's commitments of a tie code some
// resource can have share one tie code, only the rows of the allocations
// of a resource's tie code are summed, by allocation; else the rows of
// every allocation and of a tie code some resource can have, by allocation
// and tie code: the others would add to no line.
void Somas2D::leLiquidado()
{
    const bool porFicha = !variosVinculos;
    QList<int> lidas = porFicha ? vinculoDaFicha.keys() : fichas;
    if (lidas.isEmpty())
        return;
    std::sort(lidas.begin(), lidas.end());
    FbParams p = periodoLiquidacao(mes(), ano, q);
    const QString daLista = lidas.size() <= maisNaLista
                                ? QStringLiteral("L.FICHA IN (%1) AND ").arg(listaLigada(lidas, 0, lidas.size(), QStringLiteral("F"), p))
                                : QString();
    const QString sql = QStringLiteral("SELECT L.FICHA, %1SUM(L.VADEM) AS VALOR FROM LIQUIDADA(:D1, :D2) L "
                                       "WHERE %2%3 AND EXTRACT(MONTH FROM L.DATAE)<=:M GROUP BY %4")
                            .arg(porFicha ? QString() : QStringLiteral("L.VINGRUPO||L.VINCODIGO AS VINCULO, "), daLista,
                                 porFicha ? partesDeRecurso(QStringLiteral("L")) : deRecurso(QStringLiteral("L")),
                                 porFicha ? QStringLiteral("1") : QStringLiteral("1, 2"));
    TdmDemonstrativo::observaConsulta(sql, p);
    for (const auto &linha : conexao.select(sql, p).rows) {
        const DbValue &valor = linha.back();
        if (linha[0].isNull() || valor.isNull() || (!porFicha && linha[1].isNull()))
            continue;
        const int ficha = static_cast<int>(linha[0].toInt());
        const auto cat = categoria.constFind(ficha);
        if (cat == categoria.cend())
            continue;
        if (!porFicha)
            soma(chaveVinculo(linha[1]), *cat, valor.toDecimal(), &Valores::liquidado);
        else if (const auto v = vinculoDaFicha.constFind(ficha); v != vinculoDaFicha.cend())
            soma(*v, *cat, valor.toDecimal(), &Valores::liquidado);
    }
}

} // namespace

QHash<int, QHash<QString, ModeloQuadro2D::Valores>> ModeloQuadro2D::valoresPorVinculo(FbConnection &conexao, int ano, int q, bool novo,
                                                                                   const DbValue &rd, Leitura leitura,
                                                                                   std::int64_t empenhosPorFaixa)
{
    Somas2D s{conexao, ano, q, rd, {}, {}, {}, {}, {}, {}, false};
    // The tie codes of each resource: those of the revenue allocations
    // (with their chart name) whose group begins with '2' and that meet
    // the resource's condition; resource 5 without those of any allocation
    // of its list.
    QStringList marcas;
    for (int t = 1; t <= 7; ++t)
        marcas << QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END AS R%2").arg(condicaoReceita(t, novo)).arg(t);
    const QString sqlVinculos = QStringLiteral("SELECT RECDIS.VINGRUPO||RECDIS.VINCODIGO AS VINCULO, %1 FROM RECDIS "
                                               "INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE WHERE RECDIS.VINGRUPO LIKE '2%'")
                                    .arg(marcas.join(QStringLiteral(", ")));
    const QString sqlLista5 = QStringLiteral("SELECT L5.VINGRUPO||L5.VINCODIGO AS VINCULO FROM RECDIS L5 WHERE %1")
                                  .arg(RegrasEducacao::qualquerMascara(QStringLiteral("L5.CODRE"), mascaras(5, novo)));
    TdmDemonstrativo::observaConsulta(sqlVinculos, FbParams());
    for (const auto &linha : conexao.select(sqlVinculos).rows)
        if (!linha[0].isNull())
            for (int t = 1; t <= 7; ++t)
                if (linha[static_cast<std::size_t>(t)].toInt() == 1)
                    s.vinculos[t].insert(chaveVinculo(linha[0]));
    TdmDemonstrativo::observaConsulta(sqlLista5, FbParams());
    for (const auto &linha : conexao.select(sqlLista5).rows)
        if (!linha[0].isNull())
            s.vinculos[5].remove(chaveVinculo(linha[0]));
    // no resource with a tie code: nothing adds to a line
    if (std::all_of(s.vinculos.cbegin(), s.vinculos.cend(), [](const QSet<QString> &v) { return v.isEmpty(); }))
        return {};

    // The allocations the paid and liquidated stages keep, with their
    // category and whether they count in the committed amount.
    const QString sqlDotacoes = QStringLiteral("SELECT D.FICHA, SUBSTRING(D.CATEC FROM 1 FOR 6) AS CATEC, "
                                               "IIF(D.TIPO='EF' OR D.TIPO='EI', 1, 0) AS EMPENHA FROM DESDIS D WHERE ")
                                + condicoesDotacoes;
    TdmDemonstrativo::observaConsulta(sqlDotacoes, FbParams());
    for (const auto &linha : conexao.select(sqlDotacoes).rows) {
        const int ficha = static_cast<int>(linha[0].toInt());
        s.categoria.insert(ficha, linha[1].toString());
        if (linha[2].toInt() == 1)
            s.empenham.insert(ficha);
    }
    if (s.categoria.isEmpty())
        return {};
    s.fichas = s.categoria.keys();
    std::sort(s.fichas.begin(), s.fichas.end());

    // Each stage read once (only the rows of a tie code some resource can
    // have), summed by allocation and tie code; each resource adds up the
    // sums of its tie codes. The committed and paid stages start from the
    // allocations their conditions keep, the file's first commitments of
    // them telling how to reach theirs.
    if (leitura == Leitura::PelaAmostra) {
        FbParams pa;
        const QString m = listaLigada(s.fichas, 0, std::min(fichasPorConsulta, s.fichas.size()), QStringLiteral("F"), pa);
        leitura = empenhosIntercalados(conexao, ListaChaves{m, pa}) ? Leitura::EmLista : Leitura::PorDotacao;
    }
    if (leitura == Leitura::EmLista)
        s.leEmLista(empenhosPorFaixa);
    else
        s.lePorDotacao();
    s.leLiquidado();
    return s.r;
}

void ModeloQuadro2D::calcula(FbConnection &conexao, int ano, int q, bool novo, const DbValue &rd, bool porLinha,
                             const std::function<void()> &aposLinha)
{
    Q.close();
    Q.clearFields();
    for (const char *c : {"TIPO", "LINHA", "QUADRO"})
        Q.addField(QLatin1String(c), FieldType::Float);
    Q.addField(QStringLiteral("CATEC"), FieldType::String, 17);
    for (const char *c : {"T1", "T2", "T3", "T4", "ACUMULADO", "LIQUIDADO", "ACUMULADOPAGO"})
        Q.addField(QLatin1String(c), FieldType::Float);
    Q.createDataSet();
    Q.setFilter(QString());
    Q.setFiltered(false);
    // every resource's lines read together: each stage once
    const QHash<int, QHash<QString, Valores>> porVinculo =
        porLinha ? QHash<int, QHash<QString, Valores>>() : valoresPorVinculo(conexao, ano, q, novo, rd, leitura, empenhosPorFaixa);
    for (const Linha &l : linhas()) {
        const Valores v = porLinha ? valores(conexao, l, ano, q, novo, rd) : porVinculo.value(l.tipo).value(l.catec);
        std::vector<DbValue> r{static_cast<double>(l.tipo), static_cast<double>(l.linha), static_cast<double>(l.quadro), l.catec,
                               0.0, 0.0, 0.0, 0.0, 0.0, v.liquidado.toDouble(), v.pago.toDouble()};
        r[static_cast<std::size_t>(3 + q)] = v.empenhado.toDouble();
        Q.appendRecord(r);
        if (aposLinha)
            aposLinha();
    }
    Q.setIndexFieldNames(QStringLiteral("TIPO;CATEC"));
    Q.first();
}

void ModeloQuadro2D::exporta(ExportacaoPlanilha &exportacao, int q)
{
    Q.setIndexFieldNames(QStringLiteral("TIPO;LINHA"));
    const QString campo = QStringLiteral("T%1").arg(q);
    for (Q.first(); !Q.eof(); Q.next()) {
        const int linha = static_cast<int>(Q.asFloat(QStringLiteral("LINHA")));
        exportacao.escreveNumero(exportacao.coluna(), linha, Q.asFloat(campo));
        exportacao.escreveNumero(QStringLiteral("H"), linha, Q.asFloat(QStringLiteral("LIQUIDADO")));
        exportacao.escreveNumero(QStringLiteral("I"), linha, Q.asFloat(QStringLiteral("ACUMULADOPAGO")));
    }
    Q.first();
}

QString ModeloQuadro2D::tituloBloco(int quadro, int linhaTitulo)
{
    switch (quadro) {
    case 1:
        return linhaTitulo == 1 ? QStringLiteral("I) DESPESAS COM RECURSOS DO QSE CONVÊNIOS E")
                                : QStringLiteral("OUTROS, INCLUSIVE SEUS RENDIMENTOS FINANCEIROS");
    case 2:
        return linhaTitulo == 1 ? QStringLiteral("II) DESPESAS REALIZADAS COM RENDIMENTOS DE APLICAÇÃO")
                                : QStringLiteral("FINANCEIRA(CONTA LDB - ART. 69, § 5° DA LEI 9.394/96)");
    case 3:
        return linhaTitulo == 1 ? QStringLiteral("DESPESAS REALIZADAS COM OPERAÇÃO DE CRÉDITO") : QString();
    }
    return {};
}

QString ModeloQuadro2D::totalBloco(int quadro)
{
    switch (quadro) {
    case 1: return QStringLiteral("TOTAL DAS DESPESAS C/ QSE, CONVÊNIOS E OUTROS");
    case 2: return QStringLiteral("TOTAL DAS DESPESAS C/ RENDIMENTOS APLICAÇÃO");
    case 3: return QStringLiteral("TOTAL DAS DESPESAS C/ OPERAÇÃO DE CRÉDITO");
    }
    return {};
}

QString ModeloQuadro2D::nomeRecurso(int tipo)
{
    switch (tipo) {
    case 1: return QStringLiteral("SALÁRIO EDUCAÇÃO (QSE)");
    case 2: return QStringLiteral("TRANSPORTE DE ALUNOS");
    case 3: return QStringLiteral("CONSTRUÇÃO DE ESCOLA");
    case 4: return QStringLiteral("DINHEIRO DIRETO NA ESCOLA");
    case 5: return QStringLiteral("OUTROS RECURSOS ADICIONAIS");
    }
    return QStringLiteral("FICHAS");
}

QString ModeloQuadro2D::nomeCategoria(const QString &catec)
{
    if (catec == QLatin1String("3.1.90"))
        return QStringLiteral("Despesas Correntes de Pessoal");
    if (catec == QLatin1String("3.3.90"))
        return QStringLiteral("Outras Despesas Correntes");
    if (catec == QLatin1String("4.4.90"))
        return QStringLiteral("Despesas de Capital");
    return {};
}
