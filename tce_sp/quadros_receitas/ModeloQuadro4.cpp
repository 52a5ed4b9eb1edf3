#include "tce_sp/quadros_receitas/ModeloQuadro4.h"

#include "framework/firebird/FbConnection.h"
#include "tce_sp/pattern/ExportacaoPlanilha.h"
#include "tce_sp/quadros_receitas/SomaQuadro.h"

#include <cmath>

namespace {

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

// The payment shares with their commitment, allocation and account.
const QString rateio = QStringLiteral(
    "SELECT SUM(R.VALOR) AS VALOR FROM RATEIO_PAGAMENTO R INNER JOIN DESPES E ON E.PKEMP=R.PKEMP "
    "INNER JOIN DESDIS D ON D.FICHA=E.FICHA INNER JOIN DESCON C ON C.CONTA=R.CONTA WHERE ");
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

Decimal ModeloQuadro4::valor(FbConnection &conexao, const Linha &l, int ano, int q)
{
    const QDate d1(ano, 1, 1), d2 = SomaQuadro::fimTrimestre(ano, q);
    FbParams p{{QStringLiteral("T"), l.tipo}};
    const FbParams periodo{{QStringLiteral("T"), l.tipo}, {QStringLiteral("D1"), d1}, {QStringLiteral("D2"), d2}};
    const FbParams meses{{QStringLiteral("T"), l.tipo}, {QStringLiteral("M"), 3 * q}};
    switch (l.modalidade) {
    case '1':
        return SomaQuadro::soma(conexao, QStringLiteral("SELECT SUM(SALDOINICIAL) AS VALOR FROM DESCON WHERE TIPO=:T"), p);
    case '2':
        return SomaQuadro::soma(conexao, rateio + QStringLiteral("D.BALCO LIKE '3211%' AND R.DTLAN>=:D1 AND R.DTLAN<=:D2 AND C.TIPO=:T"),
                                periodo);
    case '3':
        if (l.quadro == 1) {
            // transfers credited up to ten days after the quarter's end; each
            // side COALESCEd, so a side without movements counts as zero
            FbParams dez = periodo;
            dez[QStringLiteral("D2")] = d2.addDays(10);
            return SomaQuadro::soma(conexao,
                                    QStringLiteral("SELECT COALESCE(SUM(O.CREDI), 0) - COALESCE(SUM(O.DEBIT), 0) AS VALOR FROM ORDCAI O "
                                                   "INNER JOIN TRANSFERENCIA T ON T.NTRANSF=O.NTRANSF INNER JOIN DESCON C ON C.CONTA=O.CONTA "
                                                   "WHERE O.NTRANSF>0 AND T.PERCE>0 AND T.PERCE<100 AND T.TIPO=:T AND C.TIPO=:T "
                                                   "AND O.DTLAN>=:D1 AND O.DTLAN<=:D2"),
                                    dez);
        }
        return SomaQuadro::soma(conexao,
                                QStringLiteral("SELECT SUM(O.CREDI) AS VALOR FROM ORDCAI O INNER JOIN DESCON C ON C.CONTA=O.CONTA "
                                               "WHERE C.TIPO=:T AND O.DTLAN>=:D1 AND O.DTLAN<=:D2"),
                                periodo);
    case '4':
        // "AND" binds before "OR": share 100 with '1325%', or '1321.00.1.1%' whatever the share
        return SomaQuadro::soma(conexao,
                                QStringLiteral("SELECT SUM(E.VAREC) AS VALOR FROM RECEIT E INNER JOIN DESCON C ON C.CONTA=E.CONTA "
                                               "WHERE E.DTLAN>=:D1 AND E.DTLAN<=:D2 AND C.TIPO=:T AND E.FICHA IN (SELECT FICHA FROM RECDIS "
                                               "WHERE PERCE=100 AND CODRE LIKE '1325%' OR CODRE LIKE '1321.00.1.1%')"),
                                periodo);
    case '5':
        if (l.quadro == 1) {
            const FbParams m{{QStringLiteral("M"), 3 * q}};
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
        if (l.quadro == 2)
            return SomaQuadro::soma(conexao,
                                    QStringLiteral("SELECT SUM(V.VAPAG) AS VALOR FROM VIEWVAPAG V WHERE V.FICHA IN (SELECT FICHA FROM DESDIS "
                                                   "WHERE (TIPO='FM' OR TIPO='FO') AND EXTRA='N' AND CATEC IN (SELECT CATEC FROM TABCATEC)) AND ")
                                        + ateMes.arg(QStringLiteral("V.DTPAG")),
                                    {{QStringLiteral("M"), 3 * q}});
        return SomaQuadro::soma(conexao,
                                rateio + ateMes.arg(QStringLiteral("R.DTLAN")) + QStringLiteral(" AND C.TIPO=:T AND ") + naoExtra
                                    + QStringLiteral(" AND ") + funcoes,
                                meses);
    case '6':
        return SomaQuadro::soma(conexao,
                                rateio + ateMes.arg(QStringLiteral("R.DTLAN")) + QStringLiteral(" AND C.TIPO=:T AND ") + naoExtra
                                    + QStringLiteral(" AND (E.VINGRUPO='211' OR E.VINGRUPO='221')"),
                                meses);
    case '7':
        return SomaQuadro::soma(conexao,
                                rateio + ateMes.arg(QStringLiteral("R.DTLAN")) + QStringLiteral(" AND C.TIPO=:T AND ") + naoExtra
                                    + QStringLiteral(" AND NOT ") + funcoes,
                                meses);
    }
    return Decimal();
}

Decimal ModeloQuadro4::comSinal(const QString &descricao, const Decimal &valor)
{
    const QString t = descricao.trimmed();
    return t.size() > 1 && t.at(1) == u'-' ? -valor : valor;
}

void ModeloQuadro4::calcula(FbConnection &conexao, int ano, int q)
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
    for (const Linha &l : linhas()) {
        const Decimal v = comSinal(l.descricao, valor(conexao, l, ano, q));
        Q.appendRecord({static_cast<double>(l.quadro), static_cast<double>(l.linha), l.descricao, QString(QLatin1Char(l.modalidade)),
                        v.toDouble()});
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
