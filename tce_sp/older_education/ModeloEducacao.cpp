#include "tce_sp/older_education/ModeloEducacao.h"

#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbError.h"
#include "statements/pattern/TdmDemonstrativo.h"

#include <QHash>
#include <algorithm>

using namespace RegrasEducacao;

namespace {

// The windows of a run. The quarterly forms place a posting by its month
// (the database holds one exercise), the period form by its date; :INI and
// :FIM carry the months or the dates.
class Janela
{
public:
    explicit Janela(const ParametrosEducacao &p) : m_porMes(p.variante != VarianteEducacao::Periodo)
    {
        QDate fim;
        if (m_porMes) {
            m_params[QStringLiteral("INI")] = p.mes1;
            m_params[QStringLiteral("FIM")] = p.mes3;
            fim = QDate(p.ano, std::clamp(p.mes3, 1, 12), 1);
            fim = QDate(fim.year(), fim.month(), fim.daysInMonth());
        } else {
            m_params[QStringLiteral("INI")] = p.de;
            m_params[QStringLiteral("FIM")] = p.ate;
            fim = p.ate;
        }
        m_dias = fim.isValid() ? int(QDate(fim.year(), 1, 1).daysTo(fim)) + 1 : 366;
    }

    // The days from the start of the exercise to the window's end: the
    // range a sum up to the end reads.
    int dias() const { return m_dias; }

    QString antes(const QString &coluna) const { return QStringLiteral("%1 < :INI").arg(termo(coluna)); }
    QString periodo(const QString &coluna) const { return QStringLiteral("%1 BETWEEN :INI AND :FIM").arg(termo(coluna)); }
    QString ateFim(const QString &coluna) const { return QStringLiteral("%1 <= :FIM").arg(termo(coluna)); }
    // "SUM(CASE WHEN <window> THEN valor END) AS nome"
    static QString soma(const QString &condicao, const QString &valor, const QString &nome)
    {
        return QStringLiteral("SUM(CASE WHEN %1 THEN %2 END) AS %3").arg(condicao, valor, nome);
    }
    // The before and period sums of a value, named ANTERIOR and PERIODO.
    QString somas(const QString &data, const QString &valor) const
    {
        return soma(antes(data), valor, QStringLiteral("ANTERIOR")) + QStringLiteral(", ")
               + soma(periodo(data), valor, QStringLiteral("PERIODO"));
    }

    const FbParams &params() const { return m_params; }

private:
    QString termo(const QString &coluna) const
    {
        return m_porMes ? QStringLiteral("EXTRACT(MONTH FROM %1)").arg(coluna) : coluna;
    }

    bool m_porMes;
    int m_dias = 366;
    FbParams m_params;
};

void abre(FbConnection &c, ClientDataSet &ds, const QString &sql, const FbParams &params)
{
    TdmDemonstrativo::observaConsulta(sql, params);
    ds.close();
    ds.loadFromQuery(c, sql, params);
}

Currency moeda(const DbValue &v) { return v.isNull() ? Currency() : Currency::fromDecimal(v.toDecimal()); }
DbValue valor(const Currency &c) { return DbValue(c.toDecimal()); }

// A line table: the text fields, then ANTERIOR, PERIODO, TOTAL.
void defineLinhas(ClientDataSet &ds, const QList<std::pair<QString, int>> &textos)
{
    ds.close();
    ds.clearFields();
    for (const auto &[nome, tamanho] : textos)
        ds.addField(nome, tamanho ? FieldType::String : FieldType::Integer, tamanho);
    for (const char *c : {"ANTERIOR", "PERIODO", "TOTAL"})
        ds.addField(QLatin1String(c), FieldType::Currency);
    ds.createDataSet();
}

const QString tiposReceita = QStringLiteral("('FM','FO','EI','EF','ED','FU')");

// The postings of card R (RECDIS R) in a window on E (RECEIT E), summed
// through the card's index: each card's sums without sorting its postings
// (what PelasFichas reads; ComoEscrito groups the postings of every card).
QString somaDoCartao(const QString &janela)
{
    return QStringLiteral("(SELECT SUM(E.VAREC) FROM RECEIT E WHERE E.FICHA = R.FICHA AND %1)").arg(janela);
}

// The names of the revenue and expense lines hold 60 characters (the
// deductions of the quarterly and period forms the chart's whole name).
constexpr int larguraNome = 60;

// The revenue cards of the education kinds that meet the condition, one
// line per card (FICHA), with the sums of their postings; a card's line
// total is the sum of its two cells, a missing cell counting zero.
void leReceitas(FbConnection &c, const Janela &j, const QString &condicao, ClientDataSet &destino)
{
    ClientDataSet q;
    if (plano() == Plano::ComoEscrito)
        abre(c, q,
             QStringLiteral("SELECT R.FICHA, CAST(SUBSTRING(R.CODRE FROM 1 FOR 4) AS CHAR(4)) AS COD, R.CODRE, T.NOMRE, %1 "
                            "FROM RECDIS R JOIN RECTAB T ON T.CODRE = R.CODRE LEFT JOIN RECEIT E ON E.FICHA = R.FICHA "
                            "WHERE R.TIPO IN %2 AND %3 GROUP BY R.FICHA, R.CODRE, T.NOMRE ORDER BY R.CODRE, R.FICHA")
                 .arg(j.somas(QStringLiteral("E.DTLAN"), QStringLiteral("E.VAREC")), tiposReceita, condicao),
             j.params());
    else
        abre(c, q,
             QStringLiteral("SELECT R.FICHA, CAST(SUBSTRING(R.CODRE FROM 1 FOR 4) AS CHAR(4)) AS COD, R.CODRE, T.NOMRE, "
                            "%1 AS ANTERIOR, %2 AS PERIODO FROM RECDIS R JOIN RECTAB T ON T.CODRE = R.CODRE "
                            "WHERE R.TIPO IN %3 AND %4 ORDER BY R.CODRE, R.FICHA")
                 .arg(somaDoCartao(j.antes(QStringLiteral("E.DTLAN + 0"))), somaDoCartao(j.periodo(QStringLiteral("E.DTLAN + 0"))),
                      tiposReceita, condicao),
             j.params());
    defineLinhas(destino, {{QStringLiteral("FICHA"), 0}, {QStringLiteral("COD"), 4}, {QStringLiteral("CODRE"), 25},
                           {QStringLiteral("NOMRE"), larguraNome}});
    for (q.first(); !q.eof(); q.next()) {
        const DbValue ant = q.value(QStringLiteral("ANTERIOR")), per = q.value(QStringLiteral("PERIODO"));
        destino.appendRecord({q.value(QStringLiteral("FICHA")), q.value(QStringLiteral("COD")), q.value(QStringLiteral("CODRE")),
                              q.value(QStringLiteral("NOMRE")), ant, per, valor(moeda(ant) + moeda(per))});
    }
    destino.first();
}

// The deduction cards ('97%', and '95%' but for TCE-MT), any kind: the
// sums of their postings negated; the total is every posting up to the end.
void leDeducoes(FbConnection &c, const Janela &j, bool tceMt, ClientDataSet &destino)
{
    const QString codigos = tceMt ? QStringLiteral("R.CODRE LIKE '97%'")
                                  : QStringLiteral("(R.CODRE LIKE '97%' OR R.CODRE LIKE '95%')");
    ClientDataSet q;
    if (plano() == Plano::ComoEscrito)
        abre(c, q,
             QStringLiteral("SELECT R.FICHA, R.CODRE, T.NOMRE, -%1, -%2, -%3 FROM RECDIS R JOIN RECTAB T ON T.CODRE = R.CODRE "
                            "LEFT JOIN RECEIT E ON E.FICHA = R.FICHA WHERE %4 GROUP BY R.FICHA, R.CODRE, T.NOMRE "
                            "ORDER BY R.CODRE, R.FICHA")
                 .arg(Janela::soma(j.antes(QStringLiteral("E.DTLAN")), QStringLiteral("E.VAREC"), QStringLiteral("ANTERIOR")),
                      Janela::soma(j.periodo(QStringLiteral("E.DTLAN")), QStringLiteral("E.VAREC"), QStringLiteral("PERIODO")),
                      Janela::soma(j.ateFim(QStringLiteral("E.DTLAN")), QStringLiteral("E.VAREC"), QStringLiteral("TOTAL")),
                      codigos),
             j.params());
    else
        abre(c, q,
             QStringLiteral("SELECT R.FICHA, R.CODRE, T.NOMRE, -%1 AS ANTERIOR, -%2 AS PERIODO, -%3 AS TOTAL "
                            "FROM RECDIS R JOIN RECTAB T ON T.CODRE = R.CODRE WHERE %4 ORDER BY R.CODRE, R.FICHA")
                 .arg(somaDoCartao(j.antes(QStringLiteral("E.DTLAN + 0"))), somaDoCartao(j.periodo(QStringLiteral("E.DTLAN + 0"))),
                      somaDoCartao(j.ateFim(QStringLiteral("E.DTLAN + 0"))), codigos),
             j.params());
    defineLinhas(destino, {{QStringLiteral("FICHA"), 0}, {QStringLiteral("CODRE"), 25},
                           {QStringLiteral("NOMRE"), tceMt ? larguraNome : 100}});
    for (q.first(); !q.eof(); q.next())
        destino.appendRecord({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)});
    destino.first();
}

// The expense lines: every allocation of the education kinds with each
// element of its commitments, and the amounts of the stage summed by
// program/activity, element and kind. The lines only take the sums of the
// education kinds; PelasFichas reads those alone, in the stage's shape
// (from the allocations), up to the end of the window, and lists the
// elements of each allocation before naming them; ComoEscrito sums every
// commitment and names every one (the same rows).
void leDespesas(FbConnection &c, const Janela &j, const ParametrosEducacao &p, ClientDataSet &destino)
{
    const bool tceMt = p.variante == VarianteEducacao::TceMt;
    const QString numero = tceMt ? QStringLiteral(" AND DESPES.NEMPG < 50000") : QString();
    const bool empenhada = p.estagio == Estagio::Empenhada;
    const QString reserva = empenhada ? p.clausulaReserva : QString();
    const QString tipos = QStringLiteral("DESDIS.TIPO IN ('EF','FM','FO','EI')");
    const bool comoEscrito = plano() == Plano::ComoEscrito;
    auto chave = [](const DbValue &cfpro, const DbValue &catec, const DbValue &tipo) {
        auto t = [](const DbValue &v) { return v.isNull() ? QStringLiteral("\x01") : v.toString(); };
        return t(cfpro) + QLatin1Char('\x02') + t(catec) + QLatin1Char('\x02') + t(tipo);
    };
    QHash<QString, std::pair<DbValue, DbValue>> porChave;
    ClientDataSet somas;
    if (comoEscrito) {
        const QString data = empenhada ? QStringLiteral("DESPES.DATAE") : QStringLiteral("VIEWLIQ.DATAE");
        const QString valorEstagio = empenhada ? QStringLiteral("DESPES.VADEM") : QStringLiteral("VIEWLIQ.VADEM");
        const QString liquidacao = empenhada ? QString() : QStringLiteral(" JOIN VIEWLIQ ON VIEWLIQ.PKEMP = DESPES.PKEMP");
        abre(c, somas,
             QStringLiteral("SELECT DESDIS.CFPRO, DESPES.CATEC, DESDIS.TIPO, %1 FROM DESPES%2 "
                            "JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                            "JOIN TABACAO ON TABACAO.PROJATIV = DESDIS.PROJATIV AND TABACAO.ACAO = DESDIS.ACAO "
                            "WHERE 1 = 1%3 %4 GROUP BY DESDIS.CFPRO, DESPES.CATEC, DESDIS.TIPO")
                 .arg(j.somas(data, valorEstagio), liquidacao, numero, reserva),
             j.params());
        for (somas.first(); !somas.eof(); somas.next())
            porChave.insert(chave(somas.value(0), somas.value(1), somas.value(2)), {somas.value(3), somas.value(4)});
    } else {
        // Each allocation whose action is known sums its own commitments
        // or liquidations by element (a sort of that allocation's rows
        // alone, not of every commitment at once), up to the window's end;
        // the sums come back as one list per allocation (element, before,
        // period; ASCII 1 between fields, ASCII 3 between elements, a null
        // element written ASCII 2, a null sum empty) and are added here,
        // exactly, by program/activity, element and kind.
        const QString data = empenhada ? QStringLiteral("DESPES.DATAE + 0") : QStringLiteral("VIEWLIQ.DATAE + 0");
        const QString valorEstagio = empenhada ? QStringLiteral("DESPES.VADEM") : QStringLiteral("VIEWLIQ.VADEM");
        const QString origem =
            empenhada ? QStringLiteral("DESPES") : QStringLiteral("DESPES INNER JOIN VIEWLIQ ON VIEWLIQ.PKEMP = DESPES.PKEMP");
        auto texto = [](const QString &coluna) { return QStringLiteral("COALESCE(CAST(%1 AS VARCHAR(40)), '')").arg(coluna); };
        abre(c, somas,
             QStringLiteral("SELECT DESDIS.CFPRO, DESDIS.TIPO, (SELECT LIST(COALESCE(X.CATEC, ASCII_CHAR(2)) || ASCII_CHAR(1) || %1 "
                            "|| ASCII_CHAR(1) || %2, ASCII_CHAR(3)) FROM (SELECT DESPES.CATEC, %3 FROM %4 "
                            "WHERE DESPES.FICHA = DESDIS.FICHA AND %5%6 %7 GROUP BY DESPES.CATEC) X) AS L FROM DESDIS "
                            "JOIN TABACAO ON TABACAO.PROJATIV = DESDIS.PROJATIV AND TABACAO.ACAO = DESDIS.ACAO WHERE %8")
                 .arg(texto(QStringLiteral("X.ANTERIOR")), texto(QStringLiteral("X.PERIODO")), j.somas(data, valorEstagio), origem,
                      j.ateFim(data), numero, reserva, tipos),
             j.params());
        auto ilegivel = [](const QString &lido) {
            return FbError(QStringLiteral("Soma ilegível das despesas da educação: \"%1\".").arg(lido));
        };
        auto soma = [&ilegivel](DbValue &total, const QString &parcela) {
            if (parcela.isEmpty())
                return;
            const std::optional<Decimal> d = Decimal::parse(parcela);
            if (!d)
                throw ilegivel(parcela);
            total = total.isNull() ? DbValue(*d) : DbValue(total.toDecimal() + *d);
        };
        for (somas.first(); !somas.eof(); somas.next()) {
            const DbValue lista = somas.value(2);
            if (lista.isNull())
                continue;
            for (const QString &item : lista.toString().split(QChar(3))) {
                const QStringList campos = item.split(QChar(1));
                if (campos.size() != 3)
                    throw ilegivel(item);
                const DbValue catec = campos[0] == QString(QChar(2)) ? DbValue() : DbValue(campos[0]);
                auto &s = porChave[chave(somas.value(0), catec, somas.value(1))];
                soma(s.first, campos[1]);
                soma(s.second, campos[2]);
            }
        }
    }

    // The allocation's elements: each commitment (ComoEscrito), or each
    // element once. Grouping every commitment by allocation and element
    // sorts all of them at once; instead each allocation lists its own
    // distinct elements (a sort of its commitments alone, through its
    // index), the list split back into rows. The items are separated by
    // ASCII 1 and a null element is written ASCII 2 (element codes hold
    // neither); an allocation without commitments is one row without
    // element, as the outer join gives it, unless the commitments are
    // filtered (TCE-MT: such an allocation has no row).
    QString prefixo, elementos;
    if (comoEscrito)
        elementos = QStringLiteral("DESDIS LEFT JOIN DESPES ON DESPES.FICHA = DESDIS.FICHA");
    else {
        const QString lista = QStringLiteral("LIST(DISTINCT COALESCE(DESPES.CATEC, ASCII_CHAR(2)), ASCII_CHAR(1))");
        auto item = [](const QString &texto) {
            return QStringLiteral("SUBSTRING(%1 FROM 1 FOR POSITION(ASCII_CHAR(1) IN %1) - 1), "
                                  "SUBSTRING(%1 FROM POSITION(ASCII_CHAR(1) IN %1) + 1)")
                .arg(texto);
        };
        prefixo = QStringLiteral("WITH RECURSIVE A AS (SELECT DESDIS.FICHA, (SELECT %1 || ASCII_CHAR(1) FROM DESPES "
                                 "WHERE DESPES.FICHA = DESDIS.FICHA%2) AS L FROM DESDIS WHERE %3), "
                                 "E (FICHA, CATEC, RESTO) AS (SELECT FICHA, %4 FROM A WHERE L IS NOT NULL "
                                 "UNION ALL SELECT FICHA, %5 FROM E WHERE CHAR_LENGTH(RESTO) > 0) ")
                      .arg(tceMt ? lista : QStringLiteral("COALESCE(%1, ASCII_CHAR(2))").arg(lista), numero, tipos,
                           item(QStringLiteral("L")), item(QStringLiteral("RESTO")));
        elementos = QStringLiteral("DESDIS INNER JOIN (SELECT E.FICHA, CAST(NULLIF(E.CATEC, ASCII_CHAR(2)) AS VARCHAR(20)) AS CATEC "
                                   "FROM E) DESPES ON DESPES.FICHA = DESDIS.FICHA");
    }
    ClientDataSet linhas;
    abre(c, linhas,
         prefixo
             + QStringLiteral("SELECT DISTINCT CASE WHEN DESDIS.TIPO = 'EI' THEN CAST('ENSINO INFANTIL' AS VARCHAR(25)) "
                              "ELSE CAST('ENSINO FUNDAMENTAL' AS VARCHAR(25)) END AS ENSINO, DESDIS.TIPO, DESDIS.FUNCAO, "
                              "DESDIS.SUBFUNCAO, DESDIS.CFPRO, DESPES.CATEC, TABACAO.NOME AS NOPRAT, TABCATEC.NOME AS NOCAT "
                              "FROM %1 LEFT JOIN TABACAO ON TABACAO.PROJATIV = DESDIS.PROJATIV AND TABACAO.ACAO = DESDIS.ACAO "
                              "LEFT JOIN TABCATEC ON TABCATEC.CATEC = DESPES.CATEC "
                              "WHERE %2%3 ORDER BY 1, 5, 6, 2, 7, 8")
                   .arg(elementos, tipos, comoEscrito ? numero : QString()),
         {});
    defineLinhas(destino, {{QStringLiteral("ENSINO"), 25}, {QStringLiteral("TIPO"), 2}, {QStringLiteral("FUNCAO"), 2},
                           {QStringLiteral("SUBFUNCAO"), 3}, {QStringLiteral("CFPRO"), 30}, {QStringLiteral("CATEC"), 20},
                           {QStringLiteral("NOPRAT"), larguraNome}, {QStringLiteral("NOCAT"), larguraNome}});
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        const auto it = porChave.constFind(chave(linhas.value(4), linhas.value(5), linhas.value(1)));
        const DbValue ant = it == porChave.constEnd() ? DbValue() : it->first;
        const DbValue per = it == porChave.constEnd() ? DbValue() : it->second;
        std::vector<DbValue> r;
        for (int i = 0; i < 8; ++i)
            r.push_back(linhas.value(i));
        r.insert(r.end(), {ant, per, valor(moeda(ant) + moeda(per))});
        destino.appendRecord(r);
    }
    destino.first();
}

// A query of one row: its columns as currency values (null: zero).
std::vector<Currency> umaLinha(FbConnection &c, const QString &sql, const FbParams &params)
{
    ClientDataSet q;
    abre(c, q, sql, params);
    std::vector<Currency> r;
    q.first();
    for (int i = 0; i < q.fieldCount(); ++i)
        r.push_back(q.eof() ? Currency() : moeda(q.value(i)));
    return r;
}

// The first PERCE strictly between 0 and 100 of the revenue cards, in
// ascending order; null when there is none.
DbValue primeiroPerce(FbConnection &c, bool soEducacao)
{
    ClientDataSet q;
    abre(c, q,
         QStringLiteral("SELECT DISTINCT PERCE FROM RECDIS WHERE PERCE > 0 AND PERCE < 100%1 ORDER BY PERCE")
             .arg(soEducacao ? QStringLiteral(" AND (TIPO = 'ED' OR TIPO = 'EF' OR TIPO = 'EI')") : QString()),
         {});
    q.first();
    return q.eof() ? DbValue() : q.value(0);
}

} // namespace

Currency ModeloEducacao::parte(const DbValue &perce)
{
    return perce.isNull() ? Currency::fromUnits(2500) : Currency::fromDouble(perce.toDouble() / 100.0);
}

QString ModeloEducacao::rotulo(const DbValue &perce)
{
    const QString texto = perce.isNull() ? QStringLiteral("25")
                                         : QString::number(perce.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    return QStringLiteral("Aplicações Obrigatórias - ") + texto + QStringLiteral("% ..");
}

void ModeloEducacao::calcula(FbConnection &c, const ParametrosEducacao &p)
{
    const Janela j(p);
    const bool tceMt = p.variante == VarianteEducacao::TceMt;
    saldosConvenios = saldosExercAnterior = restosPagar = transferencia = Trio{};
    leReceitas(c, j, QStringLiteral("NOT R.PERCE = 100 AND NOT R.EXTRA = 'S'"), receitas);
    leReceitas(c, j, QStringLiteral("R.PERCE = 100"), outras);
    leDeducoes(c, j, tceMt, deducoes);
    leDespesas(c, j, p, despesas);

    // The mandatory share. TCE-MT: always 25 %. The period form takes both
    // columns from every card; the quarterly form the before-column from
    // the education kinds only.
    if (tceMt) {
        parteAnterior = partePeriodo = parte(DbValue());
        rotuloObrigatorio = QStringLiteral("Aplicações Obrigatórias - 25% (Art 212)..");
    } else {
        const DbValue todas = primeiroPerce(c, false);
        const DbValue anterior = p.variante == VarianteEducacao::Periodo ? todas : primeiroPerce(c, true);
        parteAnterior = parte(anterior);
        partePeriodo = parte(todas);
        rotuloObrigatorio = rotulo(anterior);
    }

    // The transfer to the social-security fund: from the payments of the
    // '3236%' allocations after 2004, from the transfers to the 'PR'
    // accounts up to 2004 and always for TCE-MT.
    std::vector<Currency> t;
    if (p.ano > 2004 && !tceMt) {
        // the payments' view, or its join from the allocations (RegrasEducacao::formaPagamentos)
        const FormaEstagio f = formaPagamentos();
        t = umaLinha(c,
                     QStringLiteral("SELECT %1 FROM %2 WHERE DESDIS.TIPO IN ('FM','ED','EI','EF','FO','FU') AND DESDIS.BALCO LIKE '3236%'")
                         .arg(j.somas(f.data, f.valor), f.tabelas),
                     j.params());
    } else
        t = umaLinha(c,
                     QStringLiteral("SELECT %1 FROM TRANSFERENCIA T WHERE T.TIPO IN ('FM','ED','FO','FU') "
                                    "AND T.CONTADESTINO IN (SELECT C.CONTA FROM DESCON C WHERE C.TIPO = 'PR')")
                         .arg(j.somas(QStringLiteral("T.DTLAN"), QStringLiteral("T.VALOR"))),
                     j.params());
    transferencia = {t[0], t[1], t[0] + t[1]};

    if (tceMt) {
        const QString convenios = QStringLiteral("('QE','CE','FU','FA')");
        const std::vector<Currency> s = umaLinha(
            c,
            QStringLiteral("SELECT %1 FROM ORDCAI O JOIN DESCON C ON C.CONTA = O.CONTA WHERE C.TIPO IN %2")
                .arg(j.somas(QStringLiteral("O.DTLAN"), QStringLiteral("CAST(O.CREDI AS FLOAT) - CAST(O.DEBIT AS FLOAT)")),
                     convenios),
            j.params());
        saldosConvenios = {s[0], s[1], s[0] + s[1]};
        const Currency inicial =
            umaLinha(c,
                     QStringLiteral("SELECT SUM(C.SALDOINICIAL) FROM DESCON C WHERE C.TIPO IN %1 "
                                    "AND EXISTS (SELECT 1 FROM ORDCAI O WHERE O.CONTA = C.CONTA)")
                         .arg(convenios),
                     {})[0];
        saldosExercAnterior = {Currency(), inicial, inicial};
        // Unpaid commitments of function 12 (but 12.362 to 12.364) on the
        // '3211%' allocations, paid part at the end of the quarter's first
        // month and at the first day of the month after the quarter (1
        // December for the fourth).
        auto pago = [&](const QDate &data) {
            return umaLinha(c,
                            QStringLiteral("SELECT CAST(COALESCE(SUM(A.VAPAG), 0) AS NUMERIC(14,2)) AS PAGO_ANT "
                                           "FROM CALCULA_APAGAR(:DATA) A JOIN DESDIS ON DESDIS.FICHA = A.FICHA "
                                           "JOIN DESPES ON DESPES.PKEMP = A.PKEMP WHERE DESDIS.BALCO LIKE '3211%' "
                                           "AND DESPES.CFPRO_ANT LIKE '12%' "
                                           "AND SUBSTRING(DESPES.CFPRO_ANT FROM 4 FOR 3) NOT IN ('362','363','364')"),
                            {{QStringLiteral("DATA"), data}})[0];
        };
        const QDate primeiroMes(p.ano, p.mes1, 1);
        const Currency r1 = pago(QDate(p.ano, p.mes1, primeiroMes.daysInMonth()));
        const Currency r2 = pago(QDate(p.ano, p.mes3 == 12 ? 12 : p.mes3 + 1, 1));
        restosPagar = {r1, r2, r2};
    }
    totaliza(p.variante);
}

Trio ModeloEducacao::somaLinhas(const ClientDataSet &ds) const
{
    return {moeda(ds.sum(QStringLiteral("ANTERIOR"))), moeda(ds.sum(QStringLiteral("PERIODO"))),
            moeda(ds.sum(QStringLiteral("TOTAL")))};
}

void ModeloEducacao::totaliza(VarianteEducacao variante)
{
    receitaBase = somaLinhas(receitas);
    outrasReceitas = somaLinhas(outras);
    totalDeducoes = somaLinhas(deducoes);
    totalDespesas = somaLinhas(despesas);
    obrigatorio[0] = receitaBase[0] * parteAnterior;
    obrigatorio[1] = receitaBase[1] * partePeriodo;
    obrigatorio[2] = obrigatorio[0] + obrigatorio[1];
    for (std::size_t k = 0; k < 3; ++k) {
        minimoAplicar[k] = outrasReceitas[k] + obrigatorio[k];
        despesaTotal[k] = totalDeducoes[k] + totalDespesas[k] + transferencia[k];
        recursos[k] = -outrasReceitas[k];
        aplicacao[k] = despesaTotal[k] - minimoAplicar[k];
        Currency aplicado = despesaTotal[k] - outrasReceitas[k];
        if (variante == VarianteEducacao::TceMt)
            aplicado += saldosConvenios[k];
        percentual[k] = receitaBase[k] == Currency() ? 0.0 : aplicado.toDouble() * 100.0 / receitaBase[k].toDouble();
    }
}
