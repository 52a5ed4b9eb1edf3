/*
 * Decides which rules an exercise follows and writes the SQL fragments that apply them. The year,
 * and for the revenue plan also the state, select an era or plan; the stage, the aliases and the
 * length of the period select the amount, date and tables of a query, which the category sums
 * assemble into full statements. Aliases come from one pair of functions, so conditions built
 * elsewhere fit the tables joined here. One process-wide setting holds the current query plan. The
 * remaining helpers compare, convert and trim values without touching the database.
 */
#include "statements/pattern/RegrasEducacao.h"

#include "framework/connection/Funcoes.h"
#include "framework/connection/TFDQuery.h"
#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbStatement.h"
#include "framework/firebird/Win1252.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

namespace RegrasEducacao {

Era eraDoAno(int ano)
{
    if (ano <= 2018)
        return Era::Ate2018;
    if (ano == 2019 || ano == 2020)
        return Era::De2019a2020;
    if (ano == 2021)
        return Era::Em2021;
    return Era::Apos2021;
}

PlanoReceitas planoReceitas(int ano, const QString &estado, bool layoutApos2018)
{
    // In 2022 the state "RS" falls through to the flag: with layoutApos2018 true it gets De2018,
    // while another state gets De2022. From 2023 on the state no longer counts.
    if (ano >= 2023 || (ano == 2022 && estado != QLatin1String("RS")))
        return PlanoReceitas::De2022;
    return layoutApos2018 ? PlanoReceitas::De2018 : PlanoReceitas::Ate2017;
}

PlanoReceitas planoReceitasDaBase(FbConnection &conexao)
{
    const int ano = ExercicioCadcli(conexao);
    const FbResult r = conexao.select(QStringLiteral("SELECT EST FROM CADCLI"));
    // Trimmed so that padding does not defeat the comparison with "RS". With no row the state is
    // empty and counts as a state other than "RS".
    const QString estado = r.rows.empty() ? QString() : r.value(0, QStringLiteral("EST")).toString().trimmed();
    // The short circuit asks the database about the layout only for years before 2022; in 2022 an
    // "RS" base therefore gets true and ends at De2018.
    return planoReceitas(ano, estado, ano >= 2022 || LayoutApos2018(conexao));
}

QString avisoPlanoReceitas(PlanoReceitas doExercicio, PlanoReceitas ultimo, const QString &falta)
{
    // Relies on the enum's values running from the oldest plan to the newest.
    if (doExercicio <= ultimo)
        return {};
    const int desde = doExercicio == PlanoReceitas::De2022 ? 2022 : 2018;
    // Both arguments go into one arg() call, so a "%" sequence inside falta is not taken for a
    // place marker.
    return QStringLiteral("Atenção: sem layout para o plano de receitas a partir de %1: %2 podem não constar.")
        .arg(QString::number(desde), falta);
}

QString textoEstagio(Estagio estagio)
{
    switch (estagio) {
    case Estagio::Empenhada: return QStringLiteral("EMPENHADA");
    case Estagio::Liquidada: return QStringLiteral("LIQUIDADA");
    case Estagio::Paga: return QStringLiteral("PAGA");
    }
    return {};
}

QString despes(Apelidos apelidos)
{
    return apelidos == Apelidos::BeA ? QStringLiteral("B") : QStringLiteral("DESPES");
}

QString desdis(Apelidos apelidos)
{
    return apelidos == Apelidos::BeA ? QStringLiteral("A") : QStringLiteral("DESDIS");
}

namespace {

Plano &planoAtual()
{
    // Created on first use and shared by the whole process; definePlano changes what every later
    // plano() call returns.
    static Plano p = Plano::PelasFichas;
    return p;
}

} // namespace

Plano plano() { return planoAtual(); }

void definePlano(Plano p) { planoAtual() = p; }

// The three parts belong together: valor and data name the aliases that tabelas introduces, so a
// caller must not mix parts of different calls.
FormaEstagio formaEstagio(Estagio estagio, Apelidos apelidos, int dias, bool categoria, Plano plano)
{
    const QString p = despes(apelidos);
    const QString d = desdis(apelidos);
    const QString tabDespes = apelidos == Apelidos::BeA ? QStringLiteral("DESPES B") : QStringLiteral("DESPES");
    const QString tabDesdis = apelidos == Apelidos::BeA ? QStringLiteral("DESDIS A") : QStringLiteral("DESDIS");
    // A left join, so commitments whose category has no row in TABCATEC stay in the sum.
    const QString juntaCategoria =
        categoria ? QStringLiteral(" LEFT JOIN TABCATEC ON TABCATEC.CATEC = %1.CATEC").arg(p) : QString();
    // '+ 0' keeps an index out: on the commitment's PKEMP and the
    // allocation's FICHA the engine cannot start from the liquidations or
    // payment shares, on the date it cannot range over the date index once
    // per allocation or commitment. Over a month or less the date index
    // stays (the paid stage has none).
    const bool pelasFichas = plano == Plano::PelasFichas && (estagio == Estagio::Paga || dias > diasPelaData);
    // Adding 0 leaves the compared value as it is, so both forms select the same rows and only the
    // access path differs.
    const QString mais0 = pelasFichas ? QStringLiteral(" + 0") : QString();
    FormaEstagio f;
    if (estagio == Estagio::Empenhada) {
        // The commitments of each allocation: '+ 0' on the allocation's
        // FICHA, or else conditions the engine cannot weigh (a long OR of
        // masks) let it read every commitment and look its allocation up.
        f.valor = p + QStringLiteral(".VADEM");
        f.data = p + QStringLiteral(".DATAE") + mais0;
        f.tabelas = tabDespes + QStringLiteral(" INNER JOIN %1 ON %2.FICHA%3 = %4.FICHA").arg(tabDesdis, d, mais0, p) + juntaCategoria;
        return f;
    }
    // The liquidations (VIEWLIQ) or the payment shares (R) of each commitment.
    const bool liquidada = estagio == Estagio::Liquidada;
    const QString l = liquidada ? QStringLiteral("VIEWLIQ") : QStringLiteral("R");
    const QString tabela = liquidada ? QStringLiteral("VIEWLIQ") : QStringLiteral("RATEIO_PAGAMENTO R");
    f.valor = l + (liquidada ? QStringLiteral(".VADEM") : QStringLiteral(".VALOR"));
    f.data = l + (liquidada ? QStringLiteral(".DATAE") : QStringLiteral(".DTLAN")) + mais0;
    // Marker %4 serves both joins. The paid stage by allocations reads "RATEIO_PAGAMENTO R INNER
    // JOIN DESPES ON DESPES.PKEMP + 0 = R.PKEMP INNER JOIN DESDIS ON DESDIS.FICHA + 0 =
    // DESPES.FICHA".
    f.tabelas = QStringLiteral("%1 INNER JOIN %2 ON %3.PKEMP%4 = %5.PKEMP INNER JOIN %6 ON %7.FICHA%4 = %3.FICHA")
                    .arg(tabela, tabDespes, p, mais0, l, tabDesdis, d)
                + juntaCategoria;
    return f;
}

FormaEstagio formaPagamentos(Plano plano)
{
    // The 0 days have no effect, since the paid stage ignores the length of the period. The other
    // form joins the view straight to DESDIS, so its conditions cannot name DESPES.
    if (plano == Plano::PelasFichas)
        return formaEstagio(Estagio::Paga, Apelidos::Nenhum, 0, false, plano);
    return {QStringLiteral("VIEWVAPAG.VAPAG"), QStringLiteral("VIEWVAPAG.DTPAG"),
            QStringLiteral("VIEWVAPAG INNER JOIN DESDIS ON DESDIS.FICHA = VIEWVAPAG.FICHA")};
}

FormaEstagio formaPorData(Estagio estagio, Apelidos apelidos)
{
    const QString tabDespes = apelidos == Apelidos::BeA ? QStringLiteral("DESPES B") : QStringLiteral("DESPES");
    const QString tabDesdis = apelidos == Apelidos::BeA ? QStringLiteral("DESDIS A") : QStringLiteral("DESDIS");
    // Every stage but Paga is read from the liquidations, so this form does not serve the
    // committed stage. With + 0 on both sides of the PKEMP join neither key's index can be used,
    // while the date stays bare and may still use one.
    const bool liquidada = estagio != Estagio::Paga;
    const QString l = liquidada ? QStringLiteral("VIEWLIQ") : QStringLiteral("R");
    return {l + (liquidada ? QStringLiteral(".VADEM") : QStringLiteral(".VALOR")),
            l + (liquidada ? QStringLiteral(".DATAE") : QStringLiteral(".DTLAN")),
            QStringLiteral("%1 INNER JOIN %2 ON %3.PKEMP + 0 = %4.PKEMP + 0 INNER JOIN %5 ON %6.FICHA + 0 = %3.FICHA")
                .arg(liquidada ? QStringLiteral("VIEWLIQ") : QStringLiteral("RATEIO_PAGAMENTO R"), tabDespes, despes(apelidos), l,
                     tabDesdis, desdis(apelidos))};
}

bool umaPassagem(Estagio estagio, int dias, Plano p)
{
    // A period below one day or above diasEmHash is refused for every stage. Within that range
    // Paga qualifies at once, Liquidada only above diasPelaData, and Empenhada not at all.
    if (p != Plano::PelasFichas || dias < 1 || dias > diasEmHash)
        return false;
    return estagio == Estagio::Paga || (estagio == Estagio::Liquidada && dias > diasPelaData);
}

QString nomeiaTotais(const QString &totais, const QString &codigo, const QString &tabela, const QString &nome,
                     const QStringList &colunas)
{
    QStringList valores;
    // The totals are grouped first and named afterwards, so the name is looked up per total
    // instead of per commitment. The left join keeps a code that has no name, with a null one.
    // Each entry of colunas must be a column that totais returns, and nome may carry its own "AS".
    for (const QString &c : colunas)
        valores << QStringLiteral("T.") + c;
    return QStringLiteral("SELECT T.%1, %2.%3, %4 FROM (%5) T LEFT JOIN %2 ON %2.%1 = T.%1 ORDER BY T.%1")
        .arg(codigo, tabela, nome, valores.join(QStringLiteral(", ")), totais);
}

QString somaPorCategoria(Estagio estagio, Apelidos apelidos, int dias, const QString &condicoes, Plano plano)
{
    const QString p = despes(apelidos);
    // Here the name is joined and grouped inside the sum, with no ORDER BY. The other branch
    // returns the same three columns, ordered by category.
    if (plano == Plano::ComoEscrito) {
        const FormaEstagio f = formaEstagio(estagio, apelidos, dias, true, plano);
        return QStringLiteral("SELECT %1.CATEC, TABCATEC.NOME AS NOCAT, CAST(SUM(%2) AS DOUBLE PRECISION) AS VADEM FROM %3 "
                              "WHERE %4 GROUP BY %1.CATEC, TABCATEC.NOME")
            .arg(p, f.valor, f.tabelas, condicoes);
    }
    // Asks for no category join because nomeiaTotais adds TABCATEC outside the sum.
    const FormaEstagio f = formaEstagio(estagio, apelidos, dias, false, plano);
    const QString totais = QStringLiteral("SELECT %1.CATEC, CAST(SUM(%2) AS DOUBLE PRECISION) AS VADEM FROM %3 "
                                          "WHERE %4 GROUP BY %1.CATEC")
                               .arg(p, f.valor, f.tabelas, condicoes);
    return nomeiaTotais(totais, QStringLiteral("CATEC"), QStringLiteral("TABCATEC"), QStringLiteral("NOME AS NOCAT"),
                        {QStringLiteral("VADEM")});
}

FormaEstagio formaEmpenhadaDaLista(Apelidos apelidos, int dias)
{
    // DESDIS is not joined, since the key list restricts DESPES.FICHA directly; added conditions
    // may name only DESPES. The date loses its index only above diasEmHash days.
    const QString p = despes(apelidos);
    return {p + QStringLiteral(".VADEM"), p + QStringLiteral(".DATAE") + (dias > diasEmHash ? QStringLiteral(" + 0") : QString()),
            apelidos == Apelidos::BeA ? QStringLiteral("DESPES B") : QStringLiteral("DESPES")};
}

QString somaPorCategoriaDaLista(Apelidos apelidos, int dias, const QString &lista, const QString &periodo, const QString &clausula)
{
    const QString p = despes(apelidos);
    const FormaEstagio f = formaEmpenhadaDaLista(apelidos, dias);
    // periodo is a template whose %1 receives the date expression, and clausula brings its own
    // leading AND, as clausulaReserva writes it. lista must not be empty, because "IN ()" is not
    // valid SQL.
    const QString totais = QStringLiteral("SELECT %1.CATEC, CAST(SUM(%2) AS DOUBLE PRECISION) AS VADEM FROM %3 "
                                          "WHERE %1.FICHA IN (%4) AND %5 %6 GROUP BY %1.CATEC")
                               .arg(p, f.valor, f.tabelas, lista, periodo.arg(f.data), clausula);
    return nomeiaTotais(totais, QStringLiteral("CATEC"), QStringLiteral("TABCATEC"), QStringLiteral("NOME AS NOCAT"),
                        {QStringLiteral("VADEM")});
}

QString clausulaReserva(const DbValue &rd, Apelidos apelidos)
{
    // Only "T" keeps the reserves; a null or another value leaves them out. The clause drops the
    // "RD" commitments and also those whose PKEMPA points to one. PKEMPA falls back to 0 because a
    // null tested with NOT IN would not be true and the row would be lost.
    if (!rd.isNull() && rd.toString() == QLatin1String("T"))
        return {};
    // COALESCE keeps the commitments without a kind: they are not reserves.
    return QStringLiteral(" AND COALESCE(%1.TPEM, '') <> 'RD' AND COALESCE(%1.PKEMPA, 0) NOT IN"
                          " (SELECT RES.PKEMP FROM DESPES RES WHERE RES.TPEM = 'RD') ")
        .arg(despes(apelidos));
}

QString leClausulaReserva(TFDQuery &q, Apelidos apelidos)
{
    // Borrows the caller's query: its SQL and parameters are replaced and it is left closed, so
    // the caller must set it up again. An empty PARAMEDU counts as a null setting.
    q.Close();
    q.SQL = QStringLiteral("SELECT * FROM PARAMEDU");
    q.Params.clear();
    q.Open();
    q.dados().first();
    const DbValue rd = q.dados().isEmpty() ? DbValue() : q.dados().value(QStringLiteral("rd"));
    q.Close();
    return clausulaReserva(rd, apelidos);
}

QString semBrancosFinais(const QString &texto)
{
    // Removes only the space character and only at the end, unlike trimmed(): leading blanks and
    // tabs stay.
    qsizetype n = texto.size();
    while (n > 0 && texto.at(n - 1) == u' ')
        --n;
    return texto.left(n);
}

int comparaComoBanco(const QString &a, const QString &b)
{
    // Compares the Windows-1252 bytes and pads the shorter text with blanks, so "AB" equals "AB
    // ". The bytes are taken as unsigned; as signed ones, accented letters would sort before the
    // plain ones instead of after.
    const QByteArray x = Win1252::encode(a), y = Win1252::encode(b);
    const qsizetype n = std::max(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) {
        const auto cx = static_cast<unsigned char>(i < x.size() ? x.at(i) : ' ');
        const auto cy = static_cast<unsigned char>(i < y.size() ? y.at(i) : ' ');
        if (cx != cy)
            return cx < cy ? -1 : 1;
    }
    return 0;
}

double comoDouble(const Decimal &d)
{
    // Builds the power first and divides once, which avoids the rounding of repeated divisions:
    // 12345 units at scale 2 give 12345 / 100 = 123.45.
    double p = 1.0;
    for (int k = 0; k < d.scale(); ++k)
        p *= 10.0;
    return static_cast<double>(d.units()) / p;
}

QString qualquerMascara(const QString &coluna, const QStringList &mascaras)
{
    QStringList partes;
    for (const QString &m : mascaras)
        partes << QStringLiteral("%1 LIKE '%2'").arg(coluna, m);
    // The parentheses keep the ORs together when the text is joined to other conditions by AND. An
    // empty mask list gives "()", so at least one mask is needed. Masks enter the literal
    // unchanged and must hold no quote.
    return QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QStringList fontesFundeb(Era era)
{
    QStringList f = {QStringLiteral("_.112%"), QStringLiteral("_.113%"), QStringLiteral("_.114%"),
                     QStringLiteral("_.115%"), QStringLiteral("_.116%"), QStringLiteral("_.117%")};
    // Em2021 extends the older list, whereas Apos2021 leaves the switch and gets a list of its
    // own. Those last masks have no "%", so "1.540" matches and "1.5400" does not.
    switch (era) {
    case Era::Ate2018:
    case Era::De2019a2020:
        return f;
    case Era::Em2021:
        return f << QStringLiteral("_.118%") << QStringLiteral("_.119%") << QStringLiteral("_.129%");
    case Era::Apos2021:
        break;
    }
    return {QStringLiteral("_.540"), QStringLiteral("_.541"), QStringLiteral("_.542")};
}

QString condicaoRecursosProprios2019(const QString &d)
{
    // The outer parentheses let the caller add further AND conditions; d is the alias for all the
    // columns named.
    return QStringLiteral("(%1.FONTE_STN LIKE '_.111%' OR (%1.FONTE_STN LIKE '_.001%' AND %1.TIPO_MSC = 'ED'))").arg(d);
}

QStringList fontesReceitaFundeb(Era era)
{
    QStringList f = {QStringLiteral("_.112.%"),    QStringLiteral("_.113.%"),    QStringLiteral("_.114.%"),
                     QStringLiteral("_.115.%"),    QStringLiteral("_.116.0060"), QStringLiteral("_.116.0040"),
                     QStringLiteral("_.117.0060"), QStringLiteral("_.117.0040"), QStringLiteral("_.116.0000"),
                     QStringLiteral("_.117.0000")};
    // Every other era gets the base list alone. In it the masks ending in ".%" take whatever
    // follows, while those ending in digits demand that exact ending.
    if (era == Era::Em2021)
        f << QStringLiteral("_.118%") << QStringLiteral("_.119%") << QStringLiteral("_.129%");
    return f;
}

QDate converteData(const QString &texto)
{
    static const QRegularExpression forma(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{1,4})\\s*$"));
    const auto m = forma.match(texto);
    QDate d;
    // Text that does not match leaves d null, which is also invalid, so the single check below
    // covers bad form and impossible dates alike. "5/3/2021" gives 5 March 2021; "31/02/2021" has
    // the right form but throws. A short year is taken literally, 21 as year 21.
    if (m.hasMatch())
        d = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        throw ErroConversaoData(QCoreApplication::translate("RegrasEducacao", "'%1' is not a valid date").arg(texto));
    return d;
}

} // namespace RegrasEducacao
