#include "courts/tcepi/TdmPIAnexo1.h"

#include "courts/tcepi/RelatorioPI.h"
#include "framework/connection/BaseDados.h"
#include "framework/connection/Funcoes.h"
#include "framework/reports/ConvencoesRelatorio.h"
#include "statements/pattern/RegrasEducacao.h"

#include <QDate>
#include <map>

namespace {

const QString receitaOrcamentaria = QStringLiteral("RECEITA ORÇAMENTÁRIA");
const QString receitaExtra = QStringLiteral("RECEITA EXTRA-ORÇAMENTÁRIA");
const QString despesaOrcamentaria = QStringLiteral("DESPESA ORÇAMENTÁRIA");
const QString despesaExtra = QStringLiteral("DESPESA EXTRA-ORÇAMENTÁRIA");

// The revenue of the month and of the months so far under a condition on
// the card (joined as juncao: every condition fails on a card that is not
// there, so a left and an inner join give the same sums).
QString sqlReceita(const QString &juncao, const QString &condicao)
{
    return QStringLiteral(
               "SELECT COALESCE(SUM(CASE WHEN EXTRACT(MONTH FROM RECEIT.DTLAN) = :M THEN RECEIT.VAREC END), 0) AS NOMES, "
               "COALESCE(SUM(CASE WHEN EXTRACT(MONTH FROM RECEIT.DTLAN) <= :M THEN RECEIT.VAREC END), 0) AS ATEMES "
               "FROM RECEIT %1 RECDIS ON RECDIS.FICHA = RECEIT.FICHA WHERE %2")
        .arg(juncao, condicao);
}

// Payments of the month and so far: VIEWVAPAG V with its joins and condition.
QString sqlPagamento(const QString &juncao, const QString &condicao)
{
    return QStringLiteral(
               "SELECT COALESCE(SUM(CASE WHEN EXTRACT(MONTH FROM V.DTPAG) = :M THEN V.VAPAG END), 0) AS NOMES, "
               "COALESCE(SUM(CASE WHEN EXTRACT(MONTH FROM V.DTPAG) <= :M THEN V.VAPAG END), 0) AS ATEMES "
               "FROM VIEWVAPAG V %1 WHERE %2")
        .arg(juncao, condicao);
}

const QString porFichaDoPagamento = QStringLiteral("JOIN DESDIS ON DESDIS.FICHA = V.FICHA");
const QString porEmpenho = QStringLiteral("JOIN DESPES ON DESPES.PKEMP = V.PKEMP JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA");
const QString porEmpenhoEFichaDoPagamento =
    QStringLiteral("JOIN DESPES ON DESPES.PKEMP = V.PKEMP JOIN DESDIS ON DESDIS.FICHA = V.FICHA");

} // namespace

TdmPIAnexo1::TdmPIAnexo1() : TdmAnexoPI(true, 30, 60) {}
TdmPIAnexo1::~TdmPIAnexo1() = default;

QString TdmPIAnexo1::condicaoFundeb(bool layoutApos2018)
{
    return layoutApos2018 ? QStringLiteral("(RECDIS.CODRE LIKE '1758.01.1.1%' OR RECDIS.CODRE LIKE '1758.01.2.1%' OR "
                                           "RECDIS.CODRE LIKE '1758.99.1.1%')")
                          : QStringLiteral("(RECDIS.CODRE LIKE '1724%')");
}

void TdmPIAnexo1::botaoImprimir()
{
    const QString texto = gerenciaCombo(QStringLiteral("PEGA_TEXTO"), tela.mes).trimmed();
    if (texto.isEmpty()) {
        mensagem(QStringLiteral("Especifique o mes de referência"), TipoMensagem::Informacao, QStringLiteral("Atenção"));
        gerenciaCombo(QStringLiteral("FOCO"), tela.mes);
        return;
    }
    m_mes = texto.left(2).toInt();
    m_inscricoes = gerenciaRadio(QStringLiteral("IS_CHECKED"), tela.checkInscricao);
    iniciaForm();
    dataAte = QDate(Ano, m_mes, UltimoDiaMes(m_mes, Ano)).toString(QStringLiteral("dd/MM/yyyy"));
    dataDe = QDate(Ano, m_mes, 1).toString(QStringLiteral("dd/MM/yyyy"));
    geraPorEra();
}

TdmPIAnexo1::Par TdmPIAnexo1::par(const QString &sql, int m, const FbParams &extra)
{
    FbParams p = extra;
    p[QStringLiteral("M")] = m;
    ClientDataSet ds;
    RelatorioPI::abreConsulta(*Conexao(), ds, sql, p);
    ds.first();
    if (ds.eof())
        return {};
    return {Currency::fromDecimal(ds.value(QStringLiteral("NOMES")).toDecimal()),
            Currency::fromDecimal(ds.value(QStringLiteral("ATEMES")).toDecimal())};
}

std::vector<Currency> TdmPIAnexo1::porMes(const QString &sql, int m)
{
    std::vector<Currency> v(13);
    ClientDataSet ds;
    RelatorioPI::abreConsulta(*Conexao(), ds, sql, {{QStringLiteral("M"), m}});
    for (ds.first(); !ds.eof(); ds.next()) {
        const int mes = static_cast<int>(ds.value(QStringLiteral("MES")).toInt());
        if (mes >= 1 && mes <= 12)
            v[std::size_t(mes)] += Currency::fromDecimal(ds.value(QStringLiteral("VALOR")).toDecimal());
    }
    return v;
}

// The amounts of the lines that read commitments and payments, by the
// form that reads them.
struct TdmPIAnexo1::Movimento
{
    // R4 "Inscrições": x(m) and x(1) + ... + x(m), x(i) the commitments of
    // month i less what was paid of them in month i.
    Par inscritos;
    // R4 "Saldos": the extra-budget commitments and their payments.
    Par extraEmpenhado, extraPago;
    // E1 to E23: the commitments by kind and element.
    std::vector<LinhasAnexoI::Compromisso> compromissos;
    // E24; E25 "Inscrições" y(m) and y(1) + ... + y(m); E26 (and E25 "Saldos").
    Par consignacoes;
    Par pagosAnteriores;
    Par restos;
};

namespace {

const QString tiposFundeb = QStringLiteral("DESDIS.TIPO IN ('FM','FO')");
const QString condicaoConsignacao = QStringLiteral("DESDIS.TIPO IN ('FM','FO') AND DESDIS.EXTRA = 'S' AND DESDIS.BALCO NOT LIKE '3211%'");
// E26 and "Saldos" E25: the commitment's kind (its table named despes).
QString condicaoRestos(const QString &despes = QStringLiteral("DESPES"))
{
    return QStringLiteral("%1.TIPO IN ('FM','FO') AND DESDIS.EXTRA = 'S' AND DESDIS.BALCO LIKE '3211%'").arg(despes);
}

// A condition as a 0/1 column (a NULL test counts as false, as in a WHERE).
QString marca(const QString &condicao, const QString &nome)
{
    return QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END AS %2").arg(condicao, nome);
}

} // namespace

TdmPIAnexo1::Movimento TdmPIAnexo1::leMovimentoComoEscrito(int m, bool inscricoes, const QString &reserva)
{
    Movimento r;
    const QString orcamentario = tiposFundeb + QStringLiteral(" AND DESDIS.EXTRA = 'N'");
    const QString extra = tiposFundeb + QStringLiteral(" AND DESDIS.EXTRA = 'S'");
    if (inscricoes) {
        const auto empenhado = porMes(QStringLiteral("SELECT EXTRACT(MONTH FROM DESPES.DATAE) AS MES, SUM(DESPES.VADEM) AS VALOR "
                                                     "FROM DESPES JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA WHERE %1 "
                                                     "AND EXTRACT(MONTH FROM DESPES.DATAE) <= :M GROUP BY 1")
                                          .arg(orcamentario),
                                      m);
        const auto pago = porMes(QStringLiteral("SELECT EXTRACT(MONTH FROM V.DTPAG) AS MES, SUM(V.VAPAG) AS VALOR FROM VIEWVAPAG V %1 "
                                                "WHERE %2 AND EXTRACT(MONTH FROM V.DTPAG) = EXTRACT(MONTH FROM DESPES.DATAE) "
                                                "AND EXTRACT(MONTH FROM V.DTPAG) <= :M GROUP BY 1")
                                     .arg(porEmpenho, orcamentario),
                                 m);
        r.inscritos = {empenhado[std::size_t(m)] - pago[std::size_t(m)], {}};
        for (int i = 1; i <= m; ++i)
            r.inscritos.ateMes += empenhado[std::size_t(i)] - pago[std::size_t(i)];
    } else {
        r.extraEmpenhado = par(QStringLiteral(
                                   "SELECT COALESCE(SUM(CASE WHEN EXTRACT(MONTH FROM DESPES.DATAE) = :M THEN DESPES.VADEM END), 0) AS NOMES, "
                                   "COALESCE(SUM(CASE WHEN EXTRACT(MONTH FROM DESPES.DATAE) <= :M THEN DESPES.VADEM END), 0) AS ATEMES "
                                   "FROM DESPES JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA WHERE %1")
                                   .arg(extra),
                               m);
        r.extraPago = par(sqlPagamento(porFichaDoPagamento, extra), m);
    }

    ClientDataSet grupos;
    RelatorioPI::abreConsulta(*Conexao(), grupos, LinhasAnexoI::sqlCompromissos(reserva), {{QStringLiteral("M"), m}});
    for (grupos.first(); !grupos.eof(); grupos.next())
        r.compromissos.push_back({grupos.value(QStringLiteral("TIPO")).toString(), grupos.value(QStringLiteral("CATEC")).toString(),
                                  Currency::fromDecimal(grupos.value(QStringLiteral("NOMES")).toDecimal()),
                                  Currency::fromDecimal(grupos.value(QStringLiteral("ATEMES")).toDecimal())});

    // E24: the month by the payment's allocation, so far by the commitment's
    r.consignacoes = {par(sqlPagamento(porFichaDoPagamento, condicaoConsignacao), m).noMes,
                      par(sqlPagamento(porEmpenho, condicaoConsignacao), m).ateMes};
    if (inscricoes) {
        // y(i): what was paid in month i of the commitments of earlier months
        const auto pagos = porMes(QStringLiteral("SELECT EXTRACT(MONTH FROM V.DTPAG) AS MES, SUM(V.VAPAG) AS VALOR FROM VIEWVAPAG V %1 "
                                                 "WHERE %2 AND EXTRACT(MONTH FROM DESPES.DATAE) < EXTRACT(MONTH FROM V.DTPAG) "
                                                 "AND EXTRACT(MONTH FROM V.DTPAG) <= :M GROUP BY 1")
                                      .arg(porEmpenhoEFichaDoPagamento, orcamentario),
                                  m);
        r.pagosAnteriores = {pagos[std::size_t(m)], {}};
        for (int i = 1; i <= m; ++i)
            r.pagosAnteriores.ateMes += pagos[std::size_t(i)];
        // E26: the month by the payment's allocation, so far by the commitment's
        r.restos = {par(sqlPagamento(porEmpenhoEFichaDoPagamento, condicaoRestos()), m).noMes,
                    par(sqlPagamento(porEmpenho, condicaoRestos()), m).ateMes};
    } else {
        r.restos = par(sqlPagamento(porEmpenhoEFichaDoPagamento, condicaoRestos()), m);
    }
    return r;
}

TdmPIAnexo1::Movimento TdmPIAnexo1::leMovimento(int m, const QString &reserva)
{
    Movimento r;
    // The FUNDEB allocations (FM and FO) in key order, the budget ones
    // marked. Their commitments are reached through one list of them, so
    // that the engine fetches each commitment's page once for all of them
    // in the order the file stores them (by allocation or as they were
    // entered); walked one allocation at a time, a file that stores them as
    // entered has every allocation's commitments over all its pages.
    ClientDataSet fundeb;
    RelatorioPI::abreConsulta(*Conexao(), fundeb,
                              QStringLiteral("SELECT DESDIS.FICHA, %1 FROM DESDIS WHERE %2 ORDER BY DESDIS.FICHA")
                                  .arg(marca(QStringLiteral("DESDIS.EXTRA = 'N'"), QStringLiteral("ORCAMENTARIA")), tiposFundeb),
                              {});
    QList<qint64> fichasFundeb, fichasOrcamentarias;
    for (fundeb.first(); !fundeb.eof(); fundeb.next()) {
        fichasFundeb << fundeb.value(QStringLiteral("FICHA")).toInt();
        if (fundeb.value(QStringLiteral("ORCAMENTARIA")).toInt() == 1)
            fichasOrcamentarias << fichasFundeb.back();
    }
    // Before December the commitments of a month after m are left out
    // through the dates' index as well (the month's test stays: a date of
    // another year is kept by it alone, and the range keeps every such
    // date: before the end of month m or from the next year on).
    const QString mes = QStringLiteral("EXTRACT(MONTH FROM DESPES.DATAE)");
    // the parameters of a query through a list: the month, the list's and the range's
    auto porLista = [&](const QList<qint64> &fichas, QString &lista) {
        FbParams p{{QStringLiteral("M"), m}};
        lista = RelatorioPI::lista(fichas, QStringLiteral("F"), p);
        if (!lista.isEmpty() && m < 12 && Ano > 0) {
            p[QStringLiteral("FIM_MES")] = QDate(Ano, m + 1, 1);
            p[QStringLiteral("FIM_ANO")] = QDate(Ano + 1, 1, 1);
        }
        return p;
    };
    const QString ateOMes = m < 12 && Ano > 0 ? QStringLiteral(" AND (DESPES.DATAE < :FIM_MES OR DESPES.DATAE >= :FIM_ANO)") : QString();
    QString listaFundeb, listaOrcamentarias;
    const FbParams parametrosEmpenhos = porLista(fichasFundeb, listaFundeb);
    const FbParams parametrosOrcamentarias = porLista(fichasOrcamentarias, listaOrcamentarias);

    // Every line needs the month m and the months up to it only. The FUNDEB
    // commitments up to the month read once, summed by allocation and
    // element, whole (R4) and as far as the reserve clause keeps them (E1 to
    // E23), each of the month and up to it. The allocations are those of FM
    // and FO (E1 to E23 have no other kind); through their list, or (a list
    // too long) from each allocation, '+ 0' keeping the engine from reading
    // every commitment and looking its allocation up.
    const QString somasEmpenhos = QStringLiteral(
                                      "SUM(CASE WHEN %1 = :M THEN DESPES.VADEM END) AS NO_MES, SUM(DESPES.VADEM) AS ATE_MES, "
                                      "SUM(CASE WHEN %1 = :M%2 THEN DESPES.VADEM END) AS CONTADO_NO_MES, "
                                      "SUM(CASE WHEN 1 = 1%2 THEN DESPES.VADEM END) AS CONTADO")
                                      .arg(mes, reserva);
    const QString empenhosPorFicha =
        !listaFundeb.isEmpty()
            ? QStringLiteral("SELECT DESPES.FICHA + 0 AS FICHA, DESPES.CATEC, %1 FROM DESPES WHERE DESPES.FICHA IN (%2) AND %3 <= :M%4 "
                             "GROUP BY 1, 2")
                  .arg(somasEmpenhos, listaFundeb, mes, ateOMes)
            : QStringLiteral("SELECT DESDIS.FICHA, DESPES.CATEC, %1 FROM DESDIS INNER JOIN DESPES ON DESPES.FICHA = DESDIS.FICHA + 0 "
                             "WHERE %2 AND %3 <= :M GROUP BY 1, 2")
                  .arg(somasEmpenhos, tiposFundeb, mes);
    ClientDataSet c;
    if (!fichasFundeb.isEmpty())
        RelatorioPI::abreConsulta(
            *Conexao(), c,
            QStringLiteral("SELECT DESDIS.TIPO, E.CATEC, %1, %2, E.NO_MES, E.ATE_MES, E.CONTADO_NO_MES, E.CONTADO FROM "
                           "(%3) E INNER JOIN DESDIS ON DESDIS.FICHA = E.FICHA")
                .arg(marca(QStringLiteral("DESDIS.EXTRA = 'N'"), QStringLiteral("ORCAMENTARIA")),
                     marca(QStringLiteral("DESDIS.EXTRA = 'S'"), QStringLiteral("EXTRA")), empenhosPorFicha),
            listaFundeb.isEmpty() ? FbParams{{QStringLiteral("M"), m}} : parametrosEmpenhos);
    auto dinheiro = [](const DbValue &v) { return v.isNull() ? Currency() : Currency::fromDecimal(v.toDecimal()); };
    std::map<std::pair<QString, QString>, LinhasAnexoI::Compromisso> porElemento;
    for (c.first(); !c.eof(); c.next()) {
        const Par v{dinheiro(c.value(QStringLiteral("NO_MES"))), dinheiro(c.value(QStringLiteral("ATE_MES")))};
        auto soma = [&](const char *marcaLinha, Par &p) {
            if (c.value(QLatin1String(marcaLinha)).toInt() != 1)
                return;
            p.noMes += v.noMes;
            p.ateMes += v.ateMes;
        };
        soma("ORCAMENTARIA", r.inscritos);
        soma("EXTRA", r.extraEmpenhado);
        const DbValue contado = c.value(QStringLiteral("CONTADO"));
        if (!contado.isNull()) {
            const QString tipo = c.value(QStringLiteral("TIPO")).toString(), catec = c.value(QStringLiteral("CATEC")).toString();
            LinhasAnexoI::Compromisso &k = porElemento[{tipo, catec}];
            k.tipo = tipo;
            k.catec = catec;
            k.ateMes += dinheiro(contado);
            k.noMes += dinheiro(c.value(QStringLiteral("CONTADO_NO_MES")));
        }
    }
    for (auto &[chave, k] : porElemento)
        r.compromissos.push_back(k);

    // The payment shares up to the month read once, in the shape of
    // RegrasEducacao::formaPagamentos (the payments' view joins each share
    // to its commitment, whose allocation is the share's), of the month and
    // up to it. The budget allocations of FM and FO (E25, R4) take those of
    // the month of their commitment and of commitments of an earlier month;
    // the extra-budget ones of FM and FO and of the payables ('3211%') the
    // whole (consignments, extra payments) and that of commitments of the
    // kinds FM and FO (E26); each share is summed only into the columns of
    // its allocation's lines. The extra-budget allocations' sums each
    // allocation's (in the allocations' key order, no sort of the shares),
    // the lines' conditions on the allocation after the sums; the budget
    // ones' whole sums, their commitments reached through their list as
    // above (or, a list too long, with the extra-budget ones). A commitment
    // without a date is of no month.
    const RegrasEducacao::FormaEstagio f = RegrasEducacao::formaPagamentos(RegrasEducacao::Plano::PelasFichas);
    // the month of a date is never found through an index: the date as it is
    const QString mesPagamento = QStringLiteral("EXTRACT(MONTH FROM %1)").arg(QString(f.data).remove(QStringLiteral(" + 0")));
    // each column up to the month and of the month (its condition then
    // written on the month m itself)
    struct Coluna
    {
        const char *nome;
        QString condicao, noMes;
        bool orcamentaria; // of the budget allocations (else of the extra-budget ones)
    };
    const QString pagoNoMes = QStringLiteral("%1 = :M").arg(mesPagamento);
    const QString fmFo = QStringLiteral("DESPES.TIPO IN ('FM','FO')");
    const Coluna colunas[] = {
        {"PAGO", {}, pagoNoMes, false},
        {"PAGO_FM_FO", fmFo, fmFo + QStringLiteral(" AND ") + pagoNoMes, false},
        {"PAGO_NO_MES_DO_EMPENHO", QStringLiteral("%1 = %2").arg(mes, mesPagamento), QStringLiteral("%1 = :M AND %2").arg(mes, pagoNoMes), true},
        {"PAGO_DE_MES_ANTERIOR", QStringLiteral("%1 < %2").arg(mes, mesPagamento), QStringLiteral("%1 < :M AND %2").arg(mes, pagoNoMes), true}};
    QStringList somas, somasOrcamentarias, somasExtras, somasDaLista;
    for (const Coluna &k : colunas) {
        for (const bool noMes : {true, false}) {
            const QString nome = QLatin1String(k.nome) + (noMes ? QStringLiteral("_NO_MES") : QString());
            const QString condicao = noMes ? k.noMes : k.condicao;
            const QString soma = condicao.isEmpty() ? QStringLiteral("SUM(%1)").arg(f.valor)
                                                    : QStringLiteral("SUM(CASE WHEN %1 THEN %2 END)").arg(condicao, f.valor);
            const QString nulo = QStringLiteral("CAST(NULL AS NUMERIC(18,2))");
            somasOrcamentarias << (k.orcamentaria ? soma : nulo) + QStringLiteral(" AS ") + nome;
            somasExtras << (k.orcamentaria ? nulo : soma) + QStringLiteral(" AS ") + nome;
            somas << QStringLiteral("P.") + nome;
            if (k.orcamentaria)
                somasDaLista << soma + QStringLiteral(" AS ") + nome;
        }
    }
    const QString orcamentaria = tiposFundeb + QStringLiteral(" AND DESDIS.EXTRA = 'N'");
    auto porFicha = [&](const QStringList &somasDaParte, const QString &fichas) {
        return QStringLiteral("SELECT DESDIS.FICHA, %1 FROM %2 WHERE %3 AND %4 <= :M GROUP BY DESDIS.FICHA")
            .arg(somasDaParte.join(QStringLiteral(", ")), f.tabelas, fichas, mesPagamento);
    };
    // Every budget column takes shares of commitments of the month m or
    // earlier: before December the shares of later commitments are not
    // looked up (the test on the commitment, read anyway, before its shares).
    const QString ateMesDoEmpenho = m < 12 ? QStringLiteral(" AND %1 <= :M").arg(mes) : QString();
    QString partes = porFicha(somasExtras, QStringLiteral("DESDIS.EXTRA = 'S' AND (%1 OR DESDIS.BALCO LIKE '3211%')").arg(tiposFundeb));
    if (!listaOrcamentarias.isEmpty()) {
        ClientDataSet o;
        RelatorioPI::abreConsulta(*Conexao(), o,
                                  QStringLiteral("SELECT %1 FROM DESPES INNER JOIN RATEIO_PAGAMENTO R ON R.PKEMP = DESPES.PKEMP + 0 "
                                                 "WHERE DESPES.FICHA IN (%2)%3%4 AND %5 <= :M")
                                      .arg(somasDaLista.join(QStringLiteral(", ")), listaOrcamentarias, ateMesDoEmpenho,
                                           ateOMes, mesPagamento),
                                  parametrosOrcamentarias);
        o.first();
        auto coluna = [&](const QString &nome) { return o.eof() ? Currency() : dinheiro(o.value(nome)); };
        r.inscritos.noMes -= coluna(QStringLiteral("PAGO_NO_MES_DO_EMPENHO_NO_MES"));
        r.inscritos.ateMes -= coluna(QStringLiteral("PAGO_NO_MES_DO_EMPENHO"));
        r.pagosAnteriores.noMes += coluna(QStringLiteral("PAGO_DE_MES_ANTERIOR_NO_MES"));
        r.pagosAnteriores.ateMes += coluna(QStringLiteral("PAGO_DE_MES_ANTERIOR"));
    } else if (!fichasOrcamentarias.isEmpty()) {
        partes = porFicha(somasOrcamentarias, orcamentaria + ateMesDoEmpenho) + QStringLiteral(" UNION ALL ") + partes;
    }
    ClientDataSet pg;
    RelatorioPI::abreConsulta(
        *Conexao(), pg,
        QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM (%6) P INNER JOIN DESDIS ON DESDIS.FICHA = P.FICHA")
            .arg(marca(orcamentaria, QStringLiteral("ORCAMENTARIA")),
                 marca(tiposFundeb + QStringLiteral(" AND DESDIS.EXTRA = 'S'"), QStringLiteral("EXTRA")),
                 marca(condicaoConsignacao, QStringLiteral("CONSIGNACAO")),
                 marca(QStringLiteral("DESDIS.EXTRA = 'S' AND DESDIS.BALCO LIKE '3211%'"), QStringLiteral("RESTOS")),
                 somas.join(QStringLiteral(", ")), partes),
        {{QStringLiteral("M"), m}});
    for (pg.first(); !pg.eof(); pg.next()) {
        auto par = [&](const char *coluna) {
            return Par{dinheiro(pg.value(QLatin1String(coluna) + QStringLiteral("_NO_MES"))), dinheiro(pg.value(QLatin1String(coluna)))};
        };
        auto soma = [&](const char *marcaLinha, const char *coluna, Par &p, int sinal = 1) {
            if (pg.value(QLatin1String(marcaLinha)).toInt() != 1)
                return;
            const Par v = par(coluna);
            if (sinal < 0) {
                p.noMes -= v.noMes;
                p.ateMes -= v.ateMes;
            } else {
                p.noMes += v.noMes;
                p.ateMes += v.ateMes;
            }
        };
        soma("EXTRA", "PAGO", r.extraPago);
        soma("CONSIGNACAO", "PAGO", r.consignacoes);
        // the commitment's kind, on the payables' allocations
        soma("RESTOS", "PAGO_FM_FO", r.restos);
        soma("ORCAMENTARIA", "PAGO_NO_MES_DO_EMPENHO", r.inscritos, -1);
        soma("ORCAMENTARIA", "PAGO_DE_MES_ANTERIOR", r.pagosAnteriores);
    }
    return r;
}

void TdmPIAnexo1::calculaLinhas(int m, bool inscricoes, const QString &reserva)
{
    abreTabelas();
    const bool apos2018 = dm ? LayoutApos2018(dm->Conexao) : Ano >= 2018;
    const QString f = condicaoFundeb(apos2018);
    const bool comoEscrito = RegrasEducacao::plano() == RegrasEducacao::Plano::ComoEscrito;

    // R1: one line per seven-character prefix of the FUNDEB codes, named
    // by the first code's name in code order; the prefix's revenue read
    // once for all prefixes.
    ClientDataSet codigos;
    RelatorioPI::abreConsulta(*Conexao(), codigos,
                              QStringLiteral("SELECT SUBSTRING(RECDIS.CODRE FROM 1 FOR 7) AS PREFIXO, RECDIS.CODRE, RECTAB.NOMRE "
                                             "FROM RECDIS JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE WHERE %1 AND RECTAB.NIVEL >= 5 "
                                             "ORDER BY RECDIS.CODRE, RECDIS.FICHA")
                                  .arg(f),
                              {});
    // The statement sums each FU card's postings (in the cards' key order:
    // no sort of the postings) and adds the cards of a prefix up here; the
    // plain form groups the postings by prefix.
    const QString somasReceita = QStringLiteral(
        "COALESCE(SUM(CASE WHEN EXTRACT(MONTH FROM RECEIT.DTLAN) = :M THEN RECEIT.VAREC END), 0) AS NOMES, "
        "COALESCE(SUM(CASE WHEN EXTRACT(MONTH FROM RECEIT.DTLAN) <= :M THEN RECEIT.VAREC END), 0) AS ATEMES");
    ClientDataSet porPrefixo;
    RelatorioPI::abreConsulta(
        *Conexao(), porPrefixo,
        comoEscrito ? QStringLiteral("SELECT SUBSTRING(RECDIS.CODRE FROM 1 FOR 7) AS PREFIXO, %1 "
                                     "FROM RECEIT JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA WHERE RECDIS.TIPO = 'FU' "
                                     "GROUP BY 1 ORDER BY 1")
                          .arg(somasReceita)
                    : QStringLiteral("SELECT SUBSTRING(RECDIS.CODRE FROM 1 FOR 7) AS PREFIXO, P.NOMES, P.ATEMES FROM "
                                     "(SELECT RECDIS.FICHA, %1 FROM RECDIS INNER JOIN RECEIT ON RECEIT.FICHA = RECDIS.FICHA "
                                     "WHERE RECDIS.TIPO = 'FU' GROUP BY RECDIS.FICHA) P INNER JOIN RECDIS ON RECDIS.FICHA = P.FICHA")
                          .arg(somasReceita),
        {{QStringLiteral("M"), m}});
    std::map<QString, Par> somaPrefixo;
    for (porPrefixo.first(); !porPrefixo.eof(); porPrefixo.next()) {
        // the prefixes compared as the database compares them
        Par &p = somaPrefixo[RegrasEducacao::semBrancosFinais(porPrefixo.value(QStringLiteral("PREFIXO")).toString())];
        p.noMes += Currency::fromDecimal(porPrefixo.value(QStringLiteral("NOMES")).toDecimal());
        p.ateMes += Currency::fromDecimal(porPrefixo.value(QStringLiteral("ATEMES")).toDecimal());
    }
    QStringList vistos;
    for (codigos.first(); !codigos.eof(); codigos.next()) {
        const QString prefixo = codigos.value(QStringLiteral("PREFIXO")).toString();
        if (vistos.contains(prefixo))
            continue;
        vistos << prefixo;
        const Par v = somaPrefixo[RegrasEducacao::semBrancosFinais(prefixo)];
        incluiItem(qrRec, receitaOrcamentaria, codigos.value(QStringLiteral("NOMRE")).toString(), {}, {}, {}, v.noMes, v.ateMes);
    }
    // R2, R3: the revenue of the cards the condition keeps (the plain form
    // reads every posting and its card)
    const QString receita = comoEscrito ? QStringLiteral("LEFT JOIN") : QStringLiteral("INNER JOIN");
    Par v = par(sqlReceita(receita, QStringLiteral("RECDIS.TIPO IN ('FU','FM','FO') AND RECDIS.PERCE = 100 AND NOT ") + f), m);
    incluiItem(qrRec, receitaOrcamentaria, QStringLiteral("Rentabilidade de Aplicação Financeira"), {}, {}, {}, v.noMes, v.ateMes);
    v = par(sqlReceita(receita, QStringLiteral("RECDIS.TIPO IN ('FU','FM','FO') AND RECDIS.EXTRA = 'S'")), m);
    incluiItem(qrRec, receitaExtra, QStringLiteral("Consignação"), {}, {}, {}, v.noMes, v.ateMes);

    const Movimento mov = comoEscrito ? leMovimentoComoEscrito(m, inscricoes, reserva) : leMovimento(m, reserva);
    if (inscricoes) {
        incluiItem(qrRec, receitaExtra, QStringLiteral("Empenhos a Pagar Inscritos"), {}, {}, {}, mov.inscritos.noMes, mov.inscritos.ateMes);
    } else {
        // p: the month's extra-budget commitments less the month's payments; q: so far
        const Currency p = mov.extraEmpenhado.noMes - mov.extraPago.noMes, q = mov.extraEmpenhado.ateMes - mov.extraPago.ateMes;
        incluiItem(qrRec, receitaExtra, QStringLiteral("Restos a Pagar"), {}, {}, {}, q - p, q);
    }

    // R5 and E27: the FUNDEB accounts' cash, each account once
    const QString condSaldoAnterior = m == 1 ? QStringLiteral("EXTRACT(DAY FROM O.DTLAN) = 1 AND EXTRACT(MONTH FROM O.DTLAN) = 1")
                                             : QStringLiteral("EXTRACT(MONTH FROM O.DTLAN) < :M");
    const QString abertura = QStringLiteral("EXTRACT(DAY FROM O.DTLAN) = 1 AND EXTRACT(MONTH FROM O.DTLAN) = 1");
    const QString ateMes = QStringLiteral("EXTRACT(MONTH FROM O.DTLAN) <= :M");
    // credits less debits (both NOT NULL) of the movements under the condition
    auto caixa = [](const QString &cond, const QString &nome) {
        return QStringLiteral("COALESCE(SUM(CASE WHEN %1 THEN O.CREDI - O.DEBIT END), 0) AS %2").arg(cond, nome);
    };
    // Early in the year the movements of the exercise's months after m
    // (which none of the sums takes) are left out through the dates' index
    // beside the account's; those of any other year stay, as the sums read
    // them by month alone. The index is read again for each account: it
    // pays while it leaves out about a third of the year's movements or more.
    FbParams parametrosContas{{QStringLiteral("M"), m}};
    QString depoisDoMes;
    if (!comoEscrito && m < 9 && Ano > 0) {
        depoisDoMes = QStringLiteral(" AND (O.DTLAN < :FIM_MES OR O.DTLAN >= :FIM_ANO)");
        parametrosContas[QStringLiteral("FIM_MES")] = QDate(Ano, m + 1, 1);
        parametrosContas[QStringLiteral("FIM_ANO")] = QDate(Ano + 1, 1, 1);
    }
    ClientDataSet contas;
    RelatorioPI::abreConsulta(*Conexao(), contas,
                              QStringLiteral("SELECT C.CONTA, %1, %2, %3 FROM DESCON C LEFT JOIN ORDCAI O ON O.CONTA = C.CONTA%4 "
                                             "WHERE C.TIPO IN ('FU','FA') GROUP BY C.CONTA ORDER BY C.CONTA")
                                  .arg(caixa(condSaldoAnterior, QStringLiteral("ANTERIOR")),
                                       caixa(abertura, QStringLiteral("ABERTURA")), caixa(ateMes, QStringLiteral("PROXIMO")), depoisDoMes),
                              parametrosContas);
    auto dinheiro = [&](const char *campo) { return Currency::fromDecimal(contas.value(QLatin1String(campo)).toDecimal()); };
    for (contas.first(); !contas.eof(); contas.next())
        incluiItem(qrRec, QStringLiteral("SALDO DO MÊS ANTERIOR"), contas.value(QStringLiteral("CONTA")).toString(), {}, {}, {},
                   dinheiro("ANTERIOR"), dinheiro("ABERTURA"));

    // E1 to E23: the commitments grouped by kind and element
    for (const LinhasAnexoI::LinhaDespesa &l : LinhasAnexoI::despesasOrcamentarias()) {
        const LinhasAnexoI::Valores d = LinhasAnexoI::avalia(l, mov.compromissos);
        incluiItem(qrDes, despesaOrcamentaria, QString::fromUtf8(l.sub1), QString::fromUtf8(l.sub2), QString::fromUtf8(l.sub3),
                   QString::fromUtf8(l.sub4), d.noMes, d.ateMes);
    }
    incluiItem(qrDes, despesaExtra, QStringLiteral("CONSIGNAÇÕES"), {}, {}, {}, mov.consignacoes.noMes, mov.consignacoes.ateMes);
    if (inscricoes) {
        incluiItem(qrDes, despesaExtra, QStringLiteral("EMPENHOS PAGOS DE MESES ANTERIORES"), {}, {}, {}, mov.pagosAnteriores.noMes,
                   mov.pagosAnteriores.ateMes);
        incluiItem(qrDes, despesaExtra, QStringLiteral("RESTOS A PAGAR PAGOS"), {}, {}, {}, mov.restos.noMes, mov.restos.ateMes);
    } else {
        incluiItem(qrDes, despesaExtra, QStringLiteral("RESTOS A PAGAR"), {}, {}, {}, mov.restos.noMes, mov.restos.ateMes);
    }
    for (contas.first(); !contas.eof(); contas.next())
        incluiItem(qrDes, QStringLiteral("SALDO PARA O PRÓXIMO MÊS"), contas.value(QStringLiteral("CONTA")).toString(), {}, {}, {},
                   dinheiro("PROXIMO"), dinheiro("PROXIMO"));
    qrRec.first();
    qrDes.first();
}

void TdmPIAnexo1::gera()
{
    const QString reserva = dm ? RegrasEducacao::leClausulaReserva(dm->qrAtualiza, RegrasEducacao::Apelidos::Nenhum) : QString();
    calculaLinhas(m_mes, m_inscricoes, reserva);
    Textos t;
    t.titulo = QStringLiteral("DEMONSTRATIVO FINANCEIRO / FUNDEB");
    t.periodo = QStringLiteral("MES : ") + gerenciaCombo(QStringLiteral("PEGA_TEXTO"), tela.mes);
    t.anexo = QStringLiteral("ANEXO 01");
    t.cabecalhoReceita = QStringLiteral("RECEITA");
    t.cabecalhoDespesa = QStringLiteral("DESPESA ");
    t.colunas = {QStringLiteral("Ítem"), QStringLiteral("No Mês"), QStringLiteral("Até o Mês")};
    // the FUNDEB codes stop at the chart of 2018
    t.aviso = RegrasEducacao::avisoPlanoReceitas(RegrasEducacao::planoReceitasDaBase(*Conexao()),
                                                 RegrasEducacao::PlanoReceitas::De2018, QStringLiteral("as receitas do FUNDEB"));
    Relatorio &r = montaRelatorio(t, false, linhaCidadeData());
    Banda &s = r.sumario;
    RelatorioPI::rotulo(s, QStringLiteral("ppLabelTotal"), QRectF(0, 1.5, 50, 4), QStringLiteral("TOTAL"), true);
    const struct { const char *nome; ClientDataSet *tabela; const char *campo; double x; } totais[] = {
        {"PPMES", &qrRec, "NOMES", 57}, {"PPTOTAL", &qrRec, "ATEMES", 79},
        {"PPMES2", &qrDes, "NOMES", 103 + 57}, {"PPTOTAL2", &qrDes, "ATEMES", 103 + 79}};
    for (const auto &k : totais) {
        auto &v = RelatorioPI::variavel(s, QLatin1String(k.nome), k.x, 1.5, total(*k.tabela, QLatin1String(k.campo)));
        v.ret.setWidth(21);
        v.formato = QStringLiteral("#,0.00");
    }
    imprimir(r);
    qrRec.close();
    qrDes.close();
}
