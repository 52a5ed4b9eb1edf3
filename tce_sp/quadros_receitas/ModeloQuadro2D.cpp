#include "tce_sp/quadros_receitas/ModeloQuadro2D.h"

#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbStatement.h"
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

QHash<int, QHash<QString, ModeloQuadro2D::Valores>> ModeloQuadro2D::valoresPorVinculo(FbConnection &conexao, int ano, int q, bool novo,
                                                                                   const DbValue &rd)
{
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
    QHash<int, QSet<QString>> vinculos;
    TdmDemonstrativo::observaConsulta(sqlVinculos, FbParams());
    for (const auto &linha : conexao.select(sqlVinculos).rows)
        if (!linha[0].isNull())
            for (int t = 1; t <= 7; ++t)
                if (linha[static_cast<std::size_t>(t)].toInt() == 1)
                    vinculos[t].insert(chaveVinculo(linha[0]));
    TdmDemonstrativo::observaConsulta(sqlLista5, FbParams());
    for (const auto &linha : conexao.select(sqlLista5).rows)
        if (!linha[0].isNull())
            vinculos[5].remove(chaveVinculo(linha[0]));

    // Each stage read once (only the rows of a tie code some resource can
    // have), summed by allocation where the allocation's commitments share
    // one tie code, else grouped by the tie code of its rows and the
    // category; each resource adds up the sums of its tie codes. The
    // committed and paid stages start from the allocations their
    // conditions keep.
    const QString categoriasLinhas = QStringLiteral("(D.CATEC LIKE '3.1.90%' OR D.CATEC LIKE '3.3.90%' OR D.CATEC LIKE '4.4.90%')");
    const Consultas2D c = consultas(rd, categoriasLinhas,
                                    QStringLiteral("@.VINGRUPO||@.VINCODIGO AS VINCULO, SUBSTRING(D.CATEC FROM 1 FOR 6) AS CATEC, "),
                                    QStringLiteral(" GROUP BY 1, 2"), deRecurso, true);
    const FbParams p{{QStringLiteral("M"), 3 * q}};
    QHash<int, QHash<QString, Valores>> r;
    // an amount of a tie code and category added to each resource of the tie code
    const auto somaVinculo = [&](const QString &vinculo, const QString &cat, const Decimal &valor, Decimal Valores::*campo) {
        for (auto it = vinculos.cbegin(); it != vinculos.cend(); ++it)
            if (it.value().contains(vinculo)) {
                Decimal &total = r[it.key()][cat].*campo;
                total = total + valor;
            }
    };
    const auto le = [&](const QString &sql, const FbParams &params, Decimal Valores::*campo) {
        TdmDemonstrativo::observaConsulta(sql, params);
        const FbResult res = conexao.select(sql, params);
        for (const auto &linha : res.rows)
            if (!linha[0].isNull() && !linha[2].isNull())
                somaVinculo(chaveVinculo(linha[0]), linha[1].toString(), linha[2].toDecimal(), campo);
    };

    // The allocations the paid and liquidated stages keep, with their
    // category.
    const QString condicoesDotacoes = naoExtra
                                      + QStringLiteral(" AND D.TIPO IN ('EF','EI','ED') AND D.FUNCAO='12' AND D.SUBFUNCAO IN "
                                                       "('122','361','365','366','367') AND ")
                                      + categoriasLinhas;
    const QString sqlDotacoes = QStringLiteral("SELECT D.FICHA, SUBSTRING(D.CATEC FROM 1 FOR 6) AS CATEC FROM DESDIS D WHERE ") + condicoesDotacoes;
    TdmDemonstrativo::observaConsulta(sqlDotacoes, FbParams());
    QHash<int, QString> categoria;
    for (const auto &linha : conexao.select(sqlDotacoes).rows)
        categoria.insert(static_cast<int>(linha[0].toInt()), linha[1].toString());
    if (categoria.isEmpty())
        return r;
    QList<int> fichas = categoria.keys();
    std::sort(fichas.begin(), fichas.end());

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
    QList<int> variosVinculos;           // allocations whose commitments differ in tie code
    TdmDemonstrativo::observaConsulta(sqlCompromissos, p);
    for (const auto &linha : conexao.select(sqlCompromissos, p).rows) {
        const auto texto = [&linha](std::size_t k) { return RegrasEducacao::semBrancosFinais(linha[k].toString()); };
        const int ficha = static_cast<int>(linha[0].toInt());
        if (linha[6].toInt() != linha[7].toInt() || texto(4) != texto(5) || texto(8) != texto(9)) {
            variosVinculos << ficha;
            continue;
        }
        const QString vinculo = RegrasEducacao::semBrancosFinais(linha[4].toString() + linha[8].toString());
        if (std::any_of(vinculos.cbegin(), vinculos.cend(), [&vinculo](const QSet<QString> &v) { return v.contains(vinculo); }))
            umVinculo.push_back({ficha, linha[1].toInt(), linha[2].toInt(), linha[3].toInt(), vinculo,
                                 linha[10].isNull() ? Decimal(0, 2) : linha[10].toDecimal()});
    }

    // The committed amounts: those of the allocations of one tie code as
    // read above; where some allocation has several, the committed stage
    // grouped by tie code and category.
    if (variosVinculos.isEmpty())
        for (const Compromissos &d : umVinculo)
            somaVinculo(d.vinculo, categoria.value(d.ficha), d.empenhado, &Valores::empenhado);
    else
        le(c.empenhado, p, &Valores::empenhado);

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
        somaVinculo(d.vinculo, categoria.value(d.ficha), SomaQuadro::soma(conexao, faixa ? pagoNaFaixa : pagoDaDotacao, pf),
                    &Valores::pago);
    }
    const Consultas2D daDotacao = consultas(rd, categoriasLinhas + QStringLiteral(" AND D.FICHA = :F"),
                                            QStringLiteral("@.VINGRUPO||@.VINCODIGO AS VINCULO, SUBSTRING(D.CATEC FROM 1 FOR 6) AS CATEC, "),
                                            QStringLiteral(" GROUP BY 1, 2"), deRecurso, true);
    for (int f : std::as_const(variosVinculos)) {
        FbParams pf = p;
        pf[QStringLiteral("F")] = f;
        le(daDotacao.pago, pf, &Valores::pago);
    }

    // The liquidations come from the procedure, one row each: the
    // allocation's conditions and category taken from the allocations (one
    // query over DESDIS above), so that no liquidation is joined to its
    // allocation one by one. Where each allocation's commitments of a tie
    // code some resource can have share one tie code, only the rows of the
    // allocations of a resource's tie code are summed, by allocation; else
    // the rows of every allocation and of a tie code some resource can have,
    // by allocation and tie code: the others would add to no line.
    const FbParams pl = periodoLiquidacao(p, ano, q);
    if (variosVinculos.isEmpty()) {
        if (umVinculo.empty())
            return r;
        QStringList textoFichas;
        QHash<int, const Compromissos *> daFicha;
        for (const Compromissos &d : umVinculo) {
            textoFichas << QString::number(d.ficha);
            daFicha.insert(d.ficha, &d);
        }
        const QString sqlLiquidado = QStringLiteral("SELECT L.FICHA, SUM(L.VADEM) AS VALOR FROM LIQUIDADA(:D1, :D2) L "
                                                    "WHERE L.FICHA IN (%1) AND %2 AND EXTRACT(MONTH FROM L.DATAE)<=:M GROUP BY 1")
                                         .arg(textoFichas.join(QStringLiteral(", ")), partesDeRecurso(QStringLiteral("L")));
        TdmDemonstrativo::observaConsulta(sqlLiquidado, pl);
        for (const auto &linha : conexao.select(sqlLiquidado, pl).rows) {
            if (linha[0].isNull() || linha[1].isNull())
                continue;
            if (const Compromissos *d = daFicha.value(static_cast<int>(linha[0].toInt())))
                somaVinculo(d->vinculo, categoria.value(d->ficha), linha[1].toDecimal(), &Valores::liquidado);
        }
        return r;
    }
    QStringList textoFichas;
    for (int f : std::as_const(fichas))
        textoFichas << QString::number(f);
    const QString sqlLiquidado = QStringLiteral("SELECT L.FICHA, L.VINGRUPO||L.VINCODIGO AS VINCULO, SUM(L.VADEM) AS VALOR "
                                                "FROM LIQUIDADA(:D1, :D2) L WHERE L.FICHA IN (%1) AND %2 AND EXTRACT(MONTH FROM L.DATAE)<=:M "
                                                "GROUP BY 1, 2")
                                     .arg(textoFichas.join(QStringLiteral(", ")), deRecurso(QStringLiteral("L")));
    TdmDemonstrativo::observaConsulta(sqlLiquidado, pl);
    for (const auto &linha : conexao.select(sqlLiquidado, pl).rows) {
        if (linha[0].isNull() || linha[1].isNull() || linha[2].isNull())
            continue;
        const auto cat = categoria.constFind(static_cast<int>(linha[0].toInt()));
        if (cat == categoria.cend())
            continue;
        somaVinculo(chaveVinculo(linha[1]), *cat, linha[2].toDecimal(), &Valores::liquidado);
    }
    return r;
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
        porLinha ? QHash<int, QHash<QString, Valores>>() : valoresPorVinculo(conexao, ano, q, novo, rd);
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
