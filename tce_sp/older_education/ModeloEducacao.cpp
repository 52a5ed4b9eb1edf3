#include "tce_sp/older_education/ModeloEducacao.h"

#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbError.h"
#include "framework/firebird/FbStatement.h"
#include "statements/pattern/FaixasChave.h"
#include "statements/pattern/RegrasEducacao.h"
#include "statements/pattern/SomaPorBlocos.h"
#include "statements/pattern/TdmDemonstrativo.h"

#include <QHash>
#include <algorithm>
#include <limits>
#include <optional>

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
        if (m_porMes) {
            m_params[QStringLiteral("INI")] = p.mes1;
            m_params[QStringLiteral("FIM")] = p.mes3;
        } else {
            m_params[QStringLiteral("INI")] = p.de;
            m_params[QStringLiteral("FIM")] = p.ate;
        }
        // Every posting up to the end is either before the start or in the
        // window unless the start comes after the day after the end.
        m_contigua = m_porMes ? p.mes1 <= p.mes3 + 1 : !(p.de.isValid() && p.ate.isValid()) || p.de <= p.ate.addDays(1);
        // A posting counts in a cell when its month is up to the later of
        // the end and the month before the start (any year), or its date
        // up to the later of the end and the day before the start.
        if (m_porMes) {
            const int ultimoMes = std::max(p.mes3, p.mes1 - 1);
            if (ultimoMes >= 0 && ultimoMes < 12)
                m_semEfeito = {QDate(p.ano, ultimoMes + 1, 1), QDate(p.ano, 12, 31)};
        } else if (p.de.isValid() && p.ate.isValid())
            m_semEfeito = {std::max(p.ate, p.de.addDays(-1)).addDays(1), QDate(9999, 12, 31)};
        if (!m_semEfeito.first.isValid() || !m_semEfeito.second.isValid() || m_semEfeito.second < m_semEfeito.first)
            m_semEfeito = {};
    }

    // The postings up to the end are exactly those before the start and
    // those in the window (a period typed the wrong way round is not).
    bool contigua() const { return m_contigua; }

    QString antes(const QString &coluna) const { return QStringLiteral("%1 < :INI").arg(termo(coluna)); }
    QString periodo(const QString &coluna) const { return QStringLiteral("%1 BETWEEN :INI AND :FIM").arg(termo(coluna)); }
    QString ateFim(const QString &coluna) const { return QStringLiteral("%1 <= :FIM").arg(termo(coluna)); }
    // "SUM(CASE WHEN <window> THEN valor END) AS nome" (without a name,
    // no alias)
    static QString soma(const QString &condicao, const QString &valor, const QString &nome = {})
    {
        const QString s = QStringLiteral("SUM(CASE WHEN %1 THEN %2 END)").arg(condicao, valor);
        return nome.isEmpty() ? s : s + QStringLiteral(" AS ") + nome;
    }
    // The before and period sums of a value, named ANTERIOR and PERIODO.
    QString somas(const QString &data, const QString &valor) const
    {
        return soma(antes(data), valor, QStringLiteral("ANTERIOR")) + QStringLiteral(", ")
               + soma(periodo(data), valor, QStringLiteral("PERIODO"));
    }

    const FbParams &params() const { return m_params; }

    // The dates from :D1 to :D2 (both included) on which a posting counts
    // in no cell; none (invalid dates) when every date may count. A NULL
    // date counts nowhere.
    const std::pair<QDate, QDate> &semEfeito() const { return m_semEfeito; }

private:
    QString termo(const QString &coluna) const
    {
        return m_porMes ? QStringLiteral("EXTRACT(MONTH FROM %1)").arg(coluna) : coluna;
    }

    bool m_porMes;
    bool m_contigua = true;
    std::pair<QDate, QDate> m_semEfeito;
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

// The names of the revenue and expense lines hold 60 characters (the
// deductions of the quarterly and period forms the chart's whole name).
constexpr int larguraNome = 60;

// Which revenue cards each revenue table lists (conditions on RECDIS R):
// the education kinds subject to the share, the education kinds counted in
// full, and the deduction cards ('97%', and '95%' but for TCE-MT) of any
// kind. A card may be in more than one.
struct CartoesReceita
{
    QString receitas, outras, deducoes;
    explicit CartoesReceita(bool tceMt)
        : receitas(QStringLiteral("R.TIPO IN %1 AND NOT R.PERCE = 100 AND NOT R.EXTRA = 'S'").arg(tiposReceita)),
          outras(QStringLiteral("R.TIPO IN %1 AND R.PERCE = 100").arg(tiposReceita)),
          deducoes(tceMt ? QStringLiteral("R.CODRE LIKE '97%'") : QStringLiteral("(R.CODRE LIKE '97%' OR R.CODRE LIKE '95%')"))
    {
    }
};

// The revenue and deduction line tables: one line per card (FICHA), in
// CODRE, FICHA order. A revenue line's total is the sum of its two cells,
// a missing cell counting zero; a deduction line holds its sums negated,
// its total every posting up to the end.
void defineReceitas(ClientDataSet &ds)
{
    defineLinhas(ds, {{QStringLiteral("FICHA"), 0}, {QStringLiteral("COD"), 4}, {QStringLiteral("CODRE"), 25},
                      {QStringLiteral("NOMRE"), larguraNome}});
}

void defineDeducoes(ClientDataSet &ds, bool tceMt)
{
    defineLinhas(ds, {{QStringLiteral("FICHA"), 0}, {QStringLiteral("CODRE"), 25}, {QStringLiteral("NOMRE"), tceMt ? larguraNome : 100}});
}

void linhaReceita(ClientDataSet &destino, const DbValue &ficha, const DbValue &cod, const DbValue &codre, const DbValue &nomre,
                  const DbValue &ant, const DbValue &per)
{
    destino.appendRecord({ficha, cod, codre, nomre, ant, per, valor(moeda(ant) + moeda(per))});
}

// The plain form: each table's cards joined to every one of their postings
// and grouped.
void leReceitas(FbConnection &c, const Janela &j, const QString &condicao, ClientDataSet &destino)
{
    ClientDataSet q;
    abre(c, q,
         QStringLiteral("SELECT R.FICHA, CAST(SUBSTRING(R.CODRE FROM 1 FOR 4) AS CHAR(4)) AS COD, R.CODRE, T.NOMRE, %1 "
                        "FROM RECDIS R JOIN RECTAB T ON T.CODRE = R.CODRE LEFT JOIN RECEIT E ON E.FICHA = R.FICHA "
                        "WHERE %2 GROUP BY R.FICHA, R.CODRE, T.NOMRE ORDER BY R.CODRE, R.FICHA")
             .arg(j.somas(QStringLiteral("E.DTLAN"), QStringLiteral("E.VAREC")), condicao),
         j.params());
    defineReceitas(destino);
    for (q.first(); !q.eof(); q.next())
        linhaReceita(destino, q.value(QStringLiteral("FICHA")), q.value(QStringLiteral("COD")), q.value(QStringLiteral("CODRE")),
                     q.value(QStringLiteral("NOMRE")), q.value(QStringLiteral("ANTERIOR")), q.value(QStringLiteral("PERIODO")));
    destino.first();
}

void leDeducoes(FbConnection &c, const Janela &j, const QString &condicao, bool tceMt, ClientDataSet &destino)
{
    ClientDataSet q;
    abre(c, q,
         QStringLiteral("SELECT R.FICHA, R.CODRE, T.NOMRE, -%1, -%2, -%3 FROM RECDIS R JOIN RECTAB T ON T.CODRE = R.CODRE "
                        "LEFT JOIN RECEIT E ON E.FICHA = R.FICHA WHERE %4 GROUP BY R.FICHA, R.CODRE, T.NOMRE "
                        "ORDER BY R.CODRE, R.FICHA")
             .arg(Janela::soma(j.antes(QStringLiteral("E.DTLAN")), QStringLiteral("E.VAREC"), QStringLiteral("ANTERIOR")),
                  Janela::soma(j.periodo(QStringLiteral("E.DTLAN")), QStringLiteral("E.VAREC"), QStringLiteral("PERIODO")),
                  Janela::soma(j.ateFim(QStringLiteral("E.DTLAN")), QStringLiteral("E.VAREC"), QStringLiteral("TOTAL")), condicao),
         j.params());
    defineDeducoes(destino, tceMt);
    for (q.first(); !q.eof(); q.next())
        destino.appendRecord({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)});
    destino.first();
}

// The three revenue tables from one reading: every card some table lists
// sums its postings once, walked through the card's index in card order
// (so the grouping sorts nothing; the cards without postings are added
// apart, an outer join costing the walk more than twice its time), and is
// named afterwards; each line then goes to the tables whose condition the
// card meets. The deductions' total is their two cells added (null when
// both are) where the postings up to the end are exactly those of the two
// cells, else its own sum.
void leCartoes(FbConnection &c, const Janela &j, bool tceMt, ClientDataSet &receitas, ClientDataSet &outras,
               ClientDataSet &deducoes)
{
    const CartoesReceita k(tceMt);
    QString somas = j.somas(QStringLiteral("E.DTLAN"), QStringLiteral("E.VAREC"));
    QString nulas = QStringLiteral("CAST(NULL AS NUMERIC(18,2)), CAST(NULL AS NUMERIC(18,2))");
    QString total = QStringLiteral("CASE WHEN S.ANTERIOR IS NULL AND S.PERIODO IS NULL THEN NULL "
                                   "ELSE -(COALESCE(S.ANTERIOR, 0) + COALESCE(S.PERIODO, 0)) END");
    if (!j.contigua()) {
        somas += QStringLiteral(", ") + Janela::soma(j.ateFim(QStringLiteral("E.DTLAN")), QStringLiteral("E.VAREC"), QStringLiteral("TOTAL"));
        nulas += QStringLiteral(", CAST(NULL AS NUMERIC(18,2))");
        total = QStringLiteral("-S.TOTAL");
    }
    const QString listados = QStringLiteral("((%1) OR (%2) OR %3)").arg(k.receitas, k.outras, k.deducoes);
    auto marca = [](const QString &condicao) { return QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(condicao); };
    ClientDataSet q;
    abre(c, q,
         QStringLiteral("SELECT R.FICHA, CAST(SUBSTRING(R.CODRE FROM 1 FOR 4) AS CHAR(4)) AS COD, R.CODRE, T.NOMRE, "
                        "%1 AS RECEITA, %2 AS OUTRA, %3 AS DEDUCAO, S.ANTERIOR, S.PERIODO, -S.ANTERIOR AS DANTERIOR, "
                        "-S.PERIODO AS DPERIODO, %4 AS DTOTAL "
                        "FROM (SELECT R.FICHA, %5 FROM RECDIS R JOIN RECEIT E ON E.FICHA = R.FICHA WHERE %6 GROUP BY R.FICHA "
                        "UNION ALL SELECT R.FICHA, %7 FROM RECDIS R WHERE %6 "
                        "AND NOT EXISTS (SELECT 1 FROM RECEIT E WHERE E.FICHA = R.FICHA)) S "
                        "JOIN RECDIS R ON R.FICHA = S.FICHA JOIN RECTAB T ON T.CODRE = R.CODRE ORDER BY R.CODRE, R.FICHA")
             .arg(marca(k.receitas), marca(k.outras), marca(k.deducoes), total, somas, listados, nulas),
         j.params());
    defineReceitas(receitas);
    defineReceitas(outras);
    defineDeducoes(deducoes, tceMt);
    for (q.first(); !q.eof(); q.next()) {
        const DbValue ficha = q.value(QStringLiteral("FICHA")), codre = q.value(QStringLiteral("CODRE")),
                      nomre = q.value(QStringLiteral("NOMRE"));
        for (auto [coluna, destino] : {std::pair{"RECEITA", &receitas}, std::pair{"OUTRA", &outras}})
            if (q.value(QLatin1String(coluna)).toInt() == 1)
                linhaReceita(*destino, ficha, q.value(QStringLiteral("COD")), codre, nomre, q.value(QStringLiteral("ANTERIOR")),
                             q.value(QStringLiteral("PERIODO")));
        if (q.value(QStringLiteral("DEDUCAO")).toInt() == 1)
            deducoes.appendRecord({ficha, codre, nomre, q.value(QStringLiteral("DANTERIOR")), q.value(QStringLiteral("DPERIODO")),
                                   q.value(QStringLiteral("DTOTAL"))});
    }
    receitas.first();
    outras.first();
    deducoes.first();
}

// The expense lines: every allocation of the education kinds with each
// element of its commitments (TCE-MT: those numbered below 50000), and the
// amounts of the stage summed by program/activity, element and kind from
// the allocations whose action is known. ComoEscrito sums every commitment
// in one query and lists every commitment with its names in another.
// PelasFichas reads the commitments once: each allocation of the education
// kinds sums its own commitments (or their liquidations, each commitment's
// reached through its index) by element, a sort of that allocation's rows
// alone, so that no sort ever holds every commitment; its elements are the
// groups of that same sum. The sums come back as one list per allocation
// (element, ASCII 1, before, ASCII 4, period; ASCII 3 after each element;
// a null element written ASCII 2, a null sum empty), split back into one
// row per element and named there; the rows come in the lines' order, the
// lines being the distinct rows, and the sums are added here, exactly.
void leDespesas(FbConnection &c, const Janela &j, const ParametrosEducacao &p, const ModeloEducacao::Leitura &leitura,
                ClientDataSet &destino)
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
    // The names of a line, and the line's order (ties broken by function
    // and subfunction, so that every line has its place).
    const QString nomesFicha =
        QStringLiteral("CASE WHEN DESDIS.TIPO = 'EI' THEN CAST('ENSINO INFANTIL' AS VARCHAR(25)) "
                       "ELSE CAST('ENSINO FUNDAMENTAL' AS VARCHAR(25)) END AS ENSINO, DESDIS.TIPO, DESDIS.FUNCAO, "
                       "DESDIS.SUBFUNCAO, DESDIS.CFPRO");
    const QString nomes = nomesFicha + QStringLiteral(", DESPES.CATEC, TABACAO.NOME AS NOPRAT, TABCATEC.NOME AS NOCAT");
    const QString nomeiaAcao =
        QStringLiteral("LEFT JOIN TABACAO ON TABACAO.PROJATIV = DESDIS.PROJATIV AND TABACAO.ACAO = DESDIS.ACAO");
    const QString nomeia = nomeiaAcao + QStringLiteral(" LEFT JOIN TABCATEC ON TABCATEC.CATEC = DESPES.CATEC");
    const QString ordem = QStringLiteral(" ORDER BY 1, 5, 6, 2, 7, 8, 3, 4");
    // (the same order of the eight name columns, as the database sorts)
    const int colunasOrdem[] = {0, 4, 5, 1, 6, 7, 2, 3};
    ClientDataSet linhas;
    // The lines' eight name columns, in the lines' order: the rows of
    // linhas, or built here (porListas).
    std::vector<std::vector<DbValue>> filas;
    bool porListas = false;
    // The allocations of the education kinds with their names, in key
    // order, and the lists that bind them.
    FbResult fichas;
    std::vector<ListaChaves> listas;
    if (!comoEscrito && leitura.emLista != std::optional<bool>(false)) {
        const QString sqlFichas = QStringLiteral("SELECT DESDIS.FICHA, %1, TABACAO.NOME AS NOPRAT, "
                                                 "CASE WHEN TABACAO.PROJATIV IS NULL THEN 0 ELSE 1 END AS SOMA "
                                                 "FROM DESDIS %2 WHERE %3 ORDER BY DESDIS.FICHA")
                                      .arg(nomesFicha, nomeiaAcao, tipos);
        TdmDemonstrativo::observaConsulta(sqlFichas, {});
        fichas = c.select(sqlFichas);
        std::vector<DbValue> chaves;
        for (const auto &f : fichas.rows)
            chaves.push_back(f[0]);
        listas = listasChaves(chaves, leitura.fichasPorLista);
        porListas = leitura.emLista ? *leitura.emLista : !listas.empty() && empenhosIntercalados(c, listas[0]);
    }
    if (comoEscrito) {
        ClientDataSet somas;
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
        // An allocation without commitments is one row without element,
        // as the outer join gives it, unless the commitments are filtered
        // (TCE-MT: such an allocation has no row).
        abre(c, linhas,
             QStringLiteral("SELECT DISTINCT %1 FROM DESDIS LEFT JOIN DESPES ON DESPES.FICHA = DESDIS.FICHA %2 WHERE %3%4")
                 .arg(nomes, nomeia, tipos, numero)
                 + ordem,
             {});
    } else {
        // The reserve clause (committed stage) decides whether a commitment
        // counts in a sum, not whether its element is listed: it follows
        // the window's test in each sum, so that it is weighed only for the
        // rows of that window.
        const QString data = empenhada ? QStringLiteral("DESPES.DATAE + 0") : QStringLiteral("VIEWLIQ.DATAE + 0");
        const QString valorEstagio = empenhada ? QStringLiteral("DESPES.VADEM") : QStringLiteral("VIEWLIQ.VADEM");
        const QString origem =
            empenhada ? QStringLiteral("DESPES") : QStringLiteral("DESPES LEFT JOIN VIEWLIQ ON VIEWLIQ.PKEMP = DESPES.PKEMP");
        const QString somas =
            Janela::soma(j.antes(data) + reserva, valorEstagio, QStringLiteral("ANTERIOR")) + QStringLiteral(", ")
            + Janela::soma(j.periodo(data) + reserva, valorEstagio, QStringLiteral("PERIODO"));
        if (porListas) {
            // Through the lists: each allocation's sums by element come
            // from the ranges' groups (exact, added here), every element
            // met in the ranges listed, and the lines named and ordered
            // here as the database orders them. Past the last commitment
            // whose liquidations may count (liquidated stage), the ranges
            // only list the elements.
            std::int64_t limite = std::numeric_limits<std::int32_t>::max();
            if (!empenhada && j.semEfeito().first.isValid())
                limite = ultimaChaveUtil(
                    c,
                    QStringLiteral("SELECT FIRST 1 DESPES.PKEMP FROM DESPES WHERE DESPES.DATAE >= :D1 AND DESPES.DATAE <= :D2 "
                                   "ORDER BY DESPES.DATAE"),
                    QStringLiteral("SELECT FIRST 1 1 FROM VIEWLIQ WHERE VIEWLIQ.PKEMP >= :A "
                                   "AND (VIEWLIQ.DATAE < :D1 OR VIEWLIQ.DATAE > :D2)"),
                    {{QStringLiteral("D1"), j.semEfeito().first}, {QStringLiteral("D2"), j.semEfeito().second}});
            struct Elemento
            {
                DbValue catec;
                std::optional<Decimal> anterior, periodo;
            };
            QHash<qint64, std::vector<Elemento>> elementos;
            QHash<QString, std::size_t> indice;
            auto soma = [](std::optional<Decimal> &total, const DbValue &v) {
                if (!v.isNull())
                    total = total ? *total + v.toDecimal() : v.toDecimal();
            };
            auto leFaixa = [&](std::int64_t a, std::int64_t b, bool comSomas) {
                std::int64_t lidas = 0;
                for (const ListaChaves &lista : listas) {
                    FbParams pl = comSomas ? j.params() : FbParams();
                    pl.insert(lista.params.cbegin(), lista.params.cend());
                    pl[QStringLiteral("A")] = DbValue(a);
                    pl[QStringLiteral("B")] = DbValue(b);
                    const QString sql =
                        QStringLiteral("SELECT DESPES.FICHA + 0 AS FICHA, DESPES.CATEC, %1, COUNT(*) AS LIDAS FROM %2 "
                                       "WHERE DESPES.FICHA IN (%3)%4 AND DESPES.PKEMP >= :A AND DESPES.PKEMP <= :B GROUP BY 1, 2")
                            .arg(comSomas ? somas : QStringLiteral("CAST(NULL AS NUMERIC(18,2)), CAST(NULL AS NUMERIC(18,2))"),
                                 comSomas ? origem : QStringLiteral("DESPES"), lista.marcadores, numero);
                    TdmDemonstrativo::observaConsulta(sql, pl);
                    for (const auto &g : c.select(sql, pl).rows) {
                        const qint64 ficha = g[0].toInt();
                        const QString k = QString::number(ficha) + QLatin1Char('\x02') + SomaPorBlocos::chave(g[1]);
                        auto i = indice.constFind(k);
                        if (i == indice.constEnd()) {
                            elementos[ficha].push_back({g[1], {}, {}});
                            i = indice.insert(k, elementos[ficha].size() - 1);
                        }
                        Elemento &e = elementos[ficha][*i];
                        soma(e.anterior, g[2]);
                        soma(e.periodo, g[3]);
                        lidas += g[4].toInt();
                    }
                }
                return lidas;
            };
            percorreFaixasChave(c, QStringLiteral("SELECT MIN(DESPES.PKEMP) FROM DESPES WHERE DESPES.PKEMP >= :A"),
                                leitura.linhasPorFaixa, [&](std::int64_t a, std::int64_t b) {
                                    std::int64_t lidas = 0;
                                    if (a <= limite)
                                        lidas += leFaixa(a, std::min(b, limite), true);
                                    if (b > limite)
                                        lidas += leFaixa(std::max(a, limite + 1), b, false);
                                    return lidas;
                                });
            const QHash<QString, DbValue> nomesElemento =
                SomaPorBlocos::nomes(c, QStringLiteral("SELECT TABCATEC.CATEC, TABCATEC.NOME FROM TABCATEC"));
            auto acrescenta = [](DbValue &total, const std::optional<Decimal> &d) {
                if (d)
                    total = total.isNull() ? DbValue(*d) : DbValue(total.toDecimal() + *d);
            };
            for (const auto &f : fichas.rows) {
                auto fila = [&](const DbValue &catec) {
                    filas.push_back({f[1], f[2], f[3], f[4], f[5], catec, f[6],
                                     catec.isNull() ? DbValue() : nomesElemento.value(SomaPorBlocos::chave(catec))});
                };
                const auto e = elementos.constFind(f[0].toInt());
                // an allocation without commitments: one line without
                // element (none for TCE-MT, whose commitments are filtered)
                if (e == elementos.constEnd()) {
                    if (!tceMt)
                        fila(DbValue());
                    continue;
                }
                for (const Elemento &el : *e) {
                    fila(el.catec);
                    if (f[7].toInt() != 1)
                        continue;
                    auto &t = porChave[chave(f[5], el.catec, f[2])];
                    acrescenta(t.first, el.anterior);
                    acrescenta(t.second, el.periodo);
                }
            }
            std::stable_sort(filas.begin(), filas.end(), [&colunasOrdem](const std::vector<DbValue> &x, const std::vector<DbValue> &y) {
                for (int k : colunasOrdem)
                    if (const int r = SomaPorBlocos::compara(x[std::size_t(k)], y[std::size_t(k)]); r != 0)
                        return r < 0;
                return false;
            });
        } else {
            auto texto = [](const QString &coluna) { return QStringLiteral("COALESCE(CAST(%1 AS VARCHAR(40)), '')").arg(coluna); };
            auto elemento = [&texto](const QString &catec, const QString &anterior, const QString &periodo) {
                return QStringLiteral("COALESCE(%1, ASCII_CHAR(2)) || ASCII_CHAR(1) || %2 || ASCII_CHAR(4) || %3")
                    .arg(catec, texto(anterior), texto(periodo));
            };
            // An allocation whose commitments are all on one element (or all
            // without one), as most are, is summed in one pass that sorts
            // nothing; only an allocation with more than one groups its rows.
            const QString agrupada =
                QStringLiteral("(SELECT LIST(%1, ASCII_CHAR(3)) FROM (SELECT DESPES.CATEC, %2 FROM %3 "
                               "WHERE DESPES.FICHA = DESDIS.FICHA%4 GROUP BY DESPES.CATEC) X)")
                    .arg(elemento(QStringLiteral("X.CATEC"), QStringLiteral("X.ANTERIOR"), QStringLiteral("X.PERIODO")), somas, origem,
                         numero);
            const QString lista =
                QStringLiteral("(SELECT CASE WHEN COUNT(*) = 0 THEN NULL WHEN COUNT(DESPES.CATEC) = 0 OR (COUNT(DESPES.CATEC) = COUNT(*) "
                               "AND MIN(DESPES.CATEC) = MAX(DESPES.CATEC)) THEN %1 ELSE %2 END FROM %3 "
                               "WHERE DESPES.FICHA = DESDIS.FICHA%4)")
                    .arg(elemento(QStringLiteral("MIN(DESPES.CATEC)"), Janela::soma(j.antes(data) + reserva, valorEstagio),
                                  Janela::soma(j.periodo(data) + reserva, valorEstagio)),
                         agrupada, origem, numero);
            auto item = [](const QString &t) {
                return QStringLiteral("SUBSTRING(%1 FROM 1 FOR POSITION(ASCII_CHAR(1) IN %1) - 1), "
                                      "SUBSTRING(%1 FROM POSITION(ASCII_CHAR(1) IN %1) + 1 "
                                      "FOR POSITION(ASCII_CHAR(3) IN %1) - POSITION(ASCII_CHAR(1) IN %1) - 1), "
                                      "SUBSTRING(%1 FROM POSITION(ASCII_CHAR(3) IN %1) + 1)")
                    .arg(t);
            };
            abre(c, linhas,
                 QStringLiteral("WITH RECURSIVE A AS (SELECT DESDIS.FICHA, %1 || ASCII_CHAR(3) AS L FROM DESDIS WHERE %2), "
                                "E (FICHA, CATEC, S, RESTO) AS (SELECT FICHA, %3 FROM A WHERE L IS NOT NULL "
                                "UNION ALL SELECT FICHA, %4 FROM E WHERE CHAR_LENGTH(RESTO) > 0) "
                                "SELECT %5, DESPES.S, CASE WHEN TABACAO.PROJATIV IS NULL THEN 0 ELSE 1 END AS SOMA "
                                "FROM DESDIS INNER JOIN (SELECT E.FICHA, CAST(NULLIF(E.CATEC, ASCII_CHAR(2)) AS VARCHAR(20)) AS CATEC, "
                                "CAST(E.S AS VARCHAR(100)) AS S FROM E) DESPES ON DESPES.FICHA = DESDIS.FICHA %6 WHERE %2")
                     .arg(tceMt ? lista : QStringLiteral("COALESCE(%1, ASCII_CHAR(2) || ASCII_CHAR(1) || ASCII_CHAR(4))").arg(lista),
                          tipos, item(QStringLiteral("L")), item(QStringLiteral("RESTO")), nomes, nomeia)
                     + ordem,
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
            for (linhas.first(); !linhas.eof(); linhas.next()) {
                if (linhas.value(QStringLiteral("SOMA")).toInt() != 1)
                    continue;
                const QString s = linhas.value(QStringLiteral("S")).toString();
                const QStringList campos = s.split(QChar(4));
                if (campos.size() != 2)
                    throw ilegivel(s);
                auto &t = porChave[chave(linhas.value(4), linhas.value(5), linhas.value(1))];
                soma(t.first, campos[0]);
                soma(t.second, campos[1]);
            }
        }
    }

    defineLinhas(destino, {{QStringLiteral("ENSINO"), 25}, {QStringLiteral("TIPO"), 2}, {QStringLiteral("FUNCAO"), 2},
                           {QStringLiteral("SUBFUNCAO"), 3}, {QStringLiteral("CFPRO"), 30}, {QStringLiteral("CATEC"), 20},
                           {QStringLiteral("NOPRAT"), larguraNome}, {QStringLiteral("NOCAT"), larguraNome}});
    // The distinct rows of the names: those the database counts as equal
    // (texts compared without their trailing blanks) come one after the
    // other in the lines' order, and the first stands for them.
    auto igual = [](const DbValue &a, const DbValue &b) {
        if (a.isNull() || b.isNull())
            return a.isNull() && b.isNull();
        if (a.type() == DbValue::Type::Text && b.type() == DbValue::Type::Text)
            return RegrasEducacao::semBrancosFinais(a.toString()) == RegrasEducacao::semBrancosFinais(b.toString());
        return a == b;
    };
    if (!porListas)
        for (linhas.first(); !linhas.eof(); linhas.next()) {
            std::vector<DbValue> r;
            for (int i = 0; i < 8; ++i)
                r.push_back(linhas.value(i));
            filas.push_back(std::move(r));
        }
    std::vector<DbValue> anterior;
    for (std::vector<DbValue> &r : filas) {
        if (!anterior.empty() && std::equal(r.cbegin(), r.cend(), anterior.cbegin(), igual))
            continue;
        anterior = r;
        const auto it = porChave.constFind(chave(r[4], r[5], r[1]));
        const DbValue ant = it == porChave.constEnd() ? DbValue() : it->first;
        const DbValue per = it == porChave.constEnd() ? DbValue() : it->second;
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
    calcula(c, p, Leitura());
}

void ModeloEducacao::calcula(FbConnection &c, const ParametrosEducacao &p, const Leitura &leitura)
{
    const Janela j(p);
    const bool tceMt = p.variante == VarianteEducacao::TceMt;
    saldosConvenios = saldosExercAnterior = restosPagar = transferencia = Trio{};
    if (plano() == Plano::ComoEscrito) {
        const CartoesReceita k(tceMt);
        leReceitas(c, j, k.receitas, receitas);
        leReceitas(c, j, k.outras, outras);
        leDeducoes(c, j, k.deducoes, tceMt, deducoes);
    } else
        leCartoes(c, j, tceMt, receitas, outras, deducoes);
    leDespesas(c, j, p, leitura, despesas);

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
