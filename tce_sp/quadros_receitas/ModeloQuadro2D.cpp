#include "tce_sp/quadros_receitas/ModeloQuadro2D.h"

#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbStatement.h"
#include "statements/pattern/TdmDemonstrativo.h"
#include "statements/pattern/RegrasEducacao.h"
#include "tce_sp/pattern/ExportacaoPlanilha.h"
#include "tce_sp/quadros_receitas/SomaQuadro.h"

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

// The three sums of a resource's lines: committed, liquidated and paid,
// each over the allocations of the given categories (the line's one, or
// the three grouped by category).
struct Consultas2D
{
    QString empenhado, liquidado, pago;
};

Consultas2D consultas(int tipo, bool novo, const DbValue &rd, const QString &categorias, const QString &selecao,
                      const QString &agrupamento)
{
    // Only "F" leaves the reserve commitments out here; any other value
    // changes nothing.
    const QString reserva = !rd.isNull() && rd.toString() == QLatin1String("F")
                                ? RegrasEducacao::clausulaReserva(rd, RegrasEducacao::Apelidos::Nenhum)
                                : QString();
    const QString funcao = QStringLiteral(" AND D.FUNCAO='12' AND D.SUBFUNCAO IN ('122','361','365','366','367') AND ") + categorias;
    Consultas2D c;
    c.empenhado = QStringLiteral("SELECT %1SUM(DESPES.VADEM) AS VALOR FROM DESPES INNER JOIN DESDIS D ON D.FICHA=DESPES.FICHA WHERE ")
                      .arg(selecao)
                  + naoExtra + QStringLiteral(" AND (D.TIPO='EF' OR D.TIPO='EI')") + funcao
                  + QStringLiteral(" AND EXTRACT(MONTH FROM DESPES.DATAE)<=:M") + reserva + QStringLiteral(" AND ")
                  + ModeloQuadro2D::condicaoVinculo(QStringLiteral("DESPES"), tipo, novo) + agrupamento;
    c.liquidado = QStringLiteral("SELECT %1SUM(L.VADEM) AS VALOR FROM LIQUIDADA(:D1, :D2) L INNER JOIN DESDIS D ON D.FICHA=L.FICHA WHERE ")
                      .arg(selecao)
                  + naoExtra + QStringLiteral(" AND D.TIPO IN ('EF','EI','ED')") + funcao
                  + QStringLiteral(" AND EXTRACT(MONTH FROM L.DATAE)<=:M AND ") + ModeloQuadro2D::condicaoVinculo(QStringLiteral("L"), tipo, novo)
                  + agrupamento;
    c.pago = QStringLiteral("SELECT %1SUM(V.VAPAG) AS VALOR FROM VIEWVAPAG V INNER JOIN DESDIS D ON D.FICHA=V.FICHA WHERE ").arg(selecao)
             + naoExtra + QStringLiteral(" AND D.TIPO IN ('EF','EI','ED')") + funcao
             + QStringLiteral(" AND EXTRACT(MONTH FROM V.DTPAG)<=:M AND ") + ModeloQuadro2D::condicaoVinculo(QStringLiteral("V"), tipo, novo)
             + agrupamento;
    return c;
}

FbParams periodoLiquidacao(FbParams p, int ano, int q)
{
    p[QStringLiteral("D1")] = QDate(ano, 1, 1);
    p[QStringLiteral("D2")] = SomaQuadro::fimTrimestre(ano, q);
    return p;
}

} // namespace

ModeloQuadro2D::Valores ModeloQuadro2D::valores(FbConnection &conexao, const Linha &l, int ano, int q, bool novo, const DbValue &rd)
{
    const FbParams p{{QStringLiteral("CATEC"), l.catec + QLatin1Char('%')}, {QStringLiteral("M"), 3 * q}};
    const Consultas2D c = consultas(l.tipo, novo, rd, QStringLiteral("D.CATEC LIKE :CATEC"), QString(), QString());
    Valores v;
    v.empenhado = SomaQuadro::soma(conexao, c.empenhado, p);
    v.liquidado = SomaQuadro::soma(conexao, c.liquidado, periodoLiquidacao(p, ano, q));
    v.pago = SomaQuadro::soma(conexao, c.pago, p);
    return v;
}

QHash<QString, ModeloQuadro2D::Valores> ModeloQuadro2D::valoresDoTipo(FbConnection &conexao, int tipo, int ano, int q, bool novo,
                                                                        const DbValue &rd)
{
    const QString categoria = QStringLiteral("SUBSTRING(D.CATEC FROM 1 FOR 6)");
    const Consultas2D c = consultas(tipo, novo, rd,
                                    QStringLiteral("(D.CATEC LIKE '3.1.90%' OR D.CATEC LIKE '3.3.90%' OR D.CATEC LIKE '4.4.90%')"),
                                    categoria + QStringLiteral(" AS CATEC, "), QStringLiteral(" GROUP BY 1"));
    const FbParams p{{QStringLiteral("M"), 3 * q}};
    QHash<QString, Valores> r;
    const auto le = [&](const QString &sql, const FbParams &params, Decimal Valores::*campo) {
        TdmDemonstrativo::observaConsulta(sql, params);
        const FbResult res = conexao.select(sql, params);
        for (const auto &linha : res.rows)
            if (!linha[1].isNull())
                r[linha[0].toString()].*campo = linha[1].toDecimal();
    };
    le(c.empenhado, p, &Valores::empenhado);
    le(c.liquidado, periodoLiquidacao(p, ano, q), &Valores::liquidado);
    le(c.pago, p, &Valores::pago);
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
    // each resource's lines read together, grouped by category
    QHash<int, QHash<QString, Valores>> porTipo;
    for (const Linha &l : linhas()) {
        Valores v;
        if (porLinha) {
            v = valores(conexao, l, ano, q, novo, rd);
        } else {
            if (!porTipo.contains(l.tipo))
                porTipo.insert(l.tipo, valoresDoTipo(conexao, l.tipo, ano, q, novo, rd));
            v = porTipo[l.tipo].value(l.catec);
        }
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
