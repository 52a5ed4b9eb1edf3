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

// The revenue of the month and of the months so far under a condition.
QString sqlReceita(const QString &condicao)
{
    return QStringLiteral(
               "SELECT COALESCE(SUM(CASE WHEN EXTRACT(MONTH FROM RECEIT.DTLAN) = :M THEN RECEIT.VAREC END), 0) AS NOMES, "
               "COALESCE(SUM(CASE WHEN EXTRACT(MONTH FROM RECEIT.DTLAN) <= :M THEN RECEIT.VAREC END), 0) AS ATEMES "
               "FROM RECEIT LEFT JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA WHERE %1")
        .arg(condicao);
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

void TdmPIAnexo1::calculaLinhas(int m, bool inscricoes, const QString &reserva)
{
    abreTabelas();
    const bool apos2018 = dm ? LayoutApos2018(dm->Conexao) : Ano >= 2018;
    const QString f = condicaoFundeb(apos2018);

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
    ClientDataSet porPrefixo;
    RelatorioPI::abreConsulta(
        *Conexao(), porPrefixo,
        QStringLiteral("SELECT SUBSTRING(RECDIS.CODRE FROM 1 FOR 7) AS PREFIXO, "
                       "COALESCE(SUM(CASE WHEN EXTRACT(MONTH FROM RECEIT.DTLAN) = :M THEN RECEIT.VAREC END), 0) AS NOMES, "
                       "COALESCE(SUM(CASE WHEN EXTRACT(MONTH FROM RECEIT.DTLAN) <= :M THEN RECEIT.VAREC END), 0) AS ATEMES "
                       "FROM RECEIT JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA WHERE RECDIS.TIPO = 'FU' "
                       "GROUP BY 1 ORDER BY 1"),
        {{QStringLiteral("M"), m}});
    std::map<QString, Par> somaPrefixo;
    for (porPrefixo.first(); !porPrefixo.eof(); porPrefixo.next())
        somaPrefixo[porPrefixo.value(QStringLiteral("PREFIXO")).toString()] = {
            Currency::fromDecimal(porPrefixo.value(QStringLiteral("NOMES")).toDecimal()),
            Currency::fromDecimal(porPrefixo.value(QStringLiteral("ATEMES")).toDecimal())};
    QStringList vistos;
    for (codigos.first(); !codigos.eof(); codigos.next()) {
        const QString prefixo = codigos.value(QStringLiteral("PREFIXO")).toString();
        if (vistos.contains(prefixo))
            continue;
        vistos << prefixo;
        const Par v = somaPrefixo[prefixo];
        incluiItem(qrRec, receitaOrcamentaria, codigos.value(QStringLiteral("NOMRE")).toString(), {}, {}, {}, v.noMes, v.ateMes);
    }
    Par v = par(sqlReceita(QStringLiteral("RECDIS.TIPO IN ('FU','FM','FO') AND RECDIS.PERCE = 100 AND NOT ") + f), m);
    incluiItem(qrRec, receitaOrcamentaria, QStringLiteral("Rentabilidade de Aplicação Financeira"), {}, {}, {}, v.noMes, v.ateMes);
    v = par(sqlReceita(QStringLiteral("RECDIS.TIPO IN ('FU','FM','FO') AND RECDIS.EXTRA = 'S'")), m);
    incluiItem(qrRec, receitaExtra, QStringLiteral("Consignação"), {}, {}, {}, v.noMes, v.ateMes);

    if (inscricoes) {
        // x(i): the commitments of month i less what was paid of them in month i
        const QString filtro = QStringLiteral("DESDIS.TIPO IN ('FM','FO') AND DESDIS.EXTRA = 'N'");
        const auto empenhado = porMes(QStringLiteral("SELECT EXTRACT(MONTH FROM DESPES.DATAE) AS MES, SUM(DESPES.VADEM) AS VALOR "
                                                     "FROM DESPES JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA WHERE %1 "
                                                     "AND EXTRACT(MONTH FROM DESPES.DATAE) <= :M GROUP BY 1")
                                          .arg(filtro),
                                      m);
        const auto pago = porMes(QStringLiteral("SELECT EXTRACT(MONTH FROM V.DTPAG) AS MES, SUM(V.VAPAG) AS VALOR FROM VIEWVAPAG V %1 "
                                                "WHERE %2 AND EXTRACT(MONTH FROM V.DTPAG) = EXTRACT(MONTH FROM DESPES.DATAE) "
                                                "AND EXTRACT(MONTH FROM V.DTPAG) <= :M GROUP BY 1")
                                     .arg(porEmpenho, filtro),
                                 m);
        Currency ate;
        for (int i = 1; i <= m; ++i)
            ate += empenhado[std::size_t(i)] - pago[std::size_t(i)];
        incluiItem(qrRec, receitaExtra, QStringLiteral("Empenhos a Pagar Inscritos"), {}, {}, {},
                   empenhado[std::size_t(m)] - pago[std::size_t(m)], ate);
    } else {
        // p: the month's extra-budget commitments less the month's payments; q: so far
        const QString filtro = QStringLiteral("DESDIS.TIPO IN ('FM','FO') AND DESDIS.EXTRA = 'S'");
        const Par c = par(QStringLiteral(
                              "SELECT COALESCE(SUM(CASE WHEN EXTRACT(MONTH FROM DESPES.DATAE) = :M THEN DESPES.VADEM END), 0) AS NOMES, "
                              "COALESCE(SUM(CASE WHEN EXTRACT(MONTH FROM DESPES.DATAE) <= :M THEN DESPES.VADEM END), 0) AS ATEMES "
                              "FROM DESPES JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA WHERE %1")
                              .arg(filtro),
                          m);
        const Par pg = par(sqlPagamento(QStringLiteral("JOIN DESDIS ON DESDIS.FICHA = V.FICHA"), filtro), m);
        const Currency p = c.noMes - pg.noMes, q = c.ateMes - pg.ateMes;
        incluiItem(qrRec, receitaExtra, QStringLiteral("Restos a Pagar"), {}, {}, {}, q - p, q);
    }

    // R5 and E27: the FUNDEB accounts' cash, each account once
    const QString condSaldoAnterior = m == 1 ? QStringLiteral("EXTRACT(DAY FROM O.DTLAN) = 1 AND EXTRACT(MONTH FROM O.DTLAN) = 1")
                                             : QStringLiteral("EXTRACT(MONTH FROM O.DTLAN) < :M");
    const QString abertura = QStringLiteral("EXTRACT(DAY FROM O.DTLAN) = 1 AND EXTRACT(MONTH FROM O.DTLAN) = 1");
    const QString ateMes = QStringLiteral("EXTRACT(MONTH FROM O.DTLAN) <= :M");
    auto caixa = [](const QString &cond, const QString &nome) {
        return QStringLiteral("COALESCE(SUM(CASE WHEN %1 THEN O.CREDI ELSE 0 END), 0) - "
                              "COALESCE(SUM(CASE WHEN %1 THEN O.DEBIT ELSE 0 END), 0) AS %2")
            .arg(cond, nome);
    };
    ClientDataSet contas;
    RelatorioPI::abreConsulta(*Conexao(), contas,
                              QStringLiteral("SELECT C.CONTA, %1, %2, %3 FROM DESCON C LEFT JOIN ORDCAI O ON O.CONTA = C.CONTA "
                                             "WHERE C.TIPO IN ('FU','FA') GROUP BY C.CONTA ORDER BY C.CONTA")
                                  .arg(caixa(condSaldoAnterior, QStringLiteral("ANTERIOR")),
                                       caixa(abertura, QStringLiteral("ABERTURA")), caixa(ateMes, QStringLiteral("PROXIMO"))),
                              {{QStringLiteral("M"), m}});
    auto dinheiro = [&](const char *campo) { return Currency::fromDecimal(contas.value(QLatin1String(campo)).toDecimal()); };
    for (contas.first(); !contas.eof(); contas.next())
        incluiItem(qrRec, QStringLiteral("SALDO DO MÊS ANTERIOR"), contas.value(QStringLiteral("CONTA")).toString(), {}, {}, {},
                   dinheiro("ANTERIOR"), dinheiro("ABERTURA"));

    // E1 to E23: the month's commitments read once, grouped by kind and element
    ClientDataSet grupos;
    RelatorioPI::abreConsulta(*Conexao(), grupos, LinhasAnexoI::sqlCompromissos(reserva), {{QStringLiteral("M"), m}});
    std::vector<LinhasAnexoI::Compromisso> compromissos;
    for (grupos.first(); !grupos.eof(); grupos.next())
        compromissos.push_back({grupos.value(QStringLiteral("TIPO")).toString(), grupos.value(QStringLiteral("CATEC")).toString(),
                                Currency::fromDecimal(grupos.value(QStringLiteral("NOMES")).toDecimal()),
                                Currency::fromDecimal(grupos.value(QStringLiteral("ATEMES")).toDecimal())});
    for (const LinhasAnexoI::LinhaDespesa &l : LinhasAnexoI::despesasOrcamentarias()) {
        const LinhasAnexoI::Valores d = LinhasAnexoI::avalia(l, compromissos);
        incluiItem(qrDes, despesaOrcamentaria, QString::fromUtf8(l.sub1), QString::fromUtf8(l.sub2), QString::fromUtf8(l.sub3),
                   QString::fromUtf8(l.sub4), d.noMes, d.ateMes);
    }

    // E24: the month by the payment's allocation, so far by the commitment's
    const QString consignacao = QStringLiteral("DESDIS.TIPO IN ('FM','FO') AND DESDIS.EXTRA = 'S' AND DESDIS.BALCO NOT LIKE '3211%'");
    const Currency e24Mes = par(sqlPagamento(porFichaDoPagamento, consignacao), m).noMes;
    const Currency e24Ate = par(sqlPagamento(porEmpenho, consignacao), m).ateMes;
    incluiItem(qrDes, despesaExtra, QStringLiteral("CONSIGNAÇÕES"), {}, {}, {}, e24Mes, e24Ate);
    const QString restos = QStringLiteral("DESPES.TIPO IN ('FM','FO') AND DESDIS.EXTRA = 'S' AND DESDIS.BALCO LIKE '3211%'");
    if (inscricoes) {
        // y(i): what was paid in month i of the commitments of earlier months
        const auto y = porMes(QStringLiteral("SELECT EXTRACT(MONTH FROM V.DTPAG) AS MES, SUM(V.VAPAG) AS VALOR FROM VIEWVAPAG V %1 "
                                             "WHERE DESDIS.TIPO IN ('FM','FO') AND DESDIS.EXTRA = 'N' "
                                             "AND EXTRACT(MONTH FROM DESPES.DATAE) < EXTRACT(MONTH FROM V.DTPAG) "
                                             "AND EXTRACT(MONTH FROM V.DTPAG) <= :M GROUP BY 1")
                                  .arg(porEmpenhoEFichaDoPagamento),
                              m);
        Currency ate;
        for (int i = 1; i <= m; ++i)
            ate += y[std::size_t(i)];
        incluiItem(qrDes, despesaExtra, QStringLiteral("EMPENHOS PAGOS DE MESES ANTERIORES"), {}, {}, {}, y[std::size_t(m)], ate);
        // E26: the month by the payment's allocation, so far by the commitment's
        const Currency mes = par(sqlPagamento(porEmpenhoEFichaDoPagamento, restos), m).noMes;
        const Currency ateE26 = par(sqlPagamento(porEmpenho, restos), m).ateMes;
        incluiItem(qrDes, despesaExtra, QStringLiteral("RESTOS A PAGAR PAGOS"), {}, {}, {}, mes, ateE26);
    } else {
        const Par r = par(sqlPagamento(porEmpenhoEFichaDoPagamento, restos), m);
        incluiItem(qrDes, despesaExtra, QStringLiteral("RESTOS A PAGAR"), {}, {}, {}, r.noMes, r.ateMes);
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
