#include "tce_sp/quadros/ModeloDespesa.h"

#include "framework/connection/Funcoes.h"
#include "framework/data/ClientDataSet.h"
#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbStatement.h"
#include "statements/pattern/RegrasEducacao.h"
#include "statements/pattern/TdmDemonstrativo.h"
#include "tce_sp/pattern/ExportacaoPlanilha.h"
#include "tce_sp/pattern/LinhasQuadro.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <optional>

namespace ModeloDespesa {

namespace {

QList<QPair<QString, int>> fixos(std::initializer_list<const char *> elementos, int primeira)
{
    QList<QPair<QString, int>> r;
    int linha = primeira;
    for (const char *e : elementos)
        r.append({QLatin1String(e), linha++});
    return r;
}

// The elements with rows of their own.
QList<QPair<QString, int>> magisterio(int primeira)
{
    return fixos({"3.1.90.09", "3.1.90.11", "3.1.90.13"}, primeira);
}
QList<QPair<QString, int>> demaisFundeb(int primeira)
{
    return fixos({"3.1.90.09", "3.1.90.11", "3.1.90.13", "3.3.90.30", "3.3.90.36", "3.3.90.39", "4.4.90.51",
                  "4.4.90.52"},
                 primeira);
}
QList<QPair<QString, int>> elementosMDE(int primeira)
{
    return fixos({"3.1.90.09", "3.1.90.11", "3.1.90.13", "3.1.90.16", "3.3.90.30", "3.3.90.36", "3.3.90.39",
                  "4.4.90.51", "4.4.90.52"},
                 primeira);
}

Bloco fundeb(int tipo, const char *familia, QStringList funcoes, const char *titulo, QList<QPair<QString, int>> f,
             int resto)
{
    Bloco b;
    b.tipo = double(tipo);
    b.titulo = QString::fromUtf8(titulo);
    b.familias = {QLatin1String(familia)};
    b.funcoes = std::move(funcoes);
    b.familiaSelecao = b.familiaSoma = QLatin1String(familia);
    b.fixos = std::move(f);
    b.linhaResto = resto;
    return b;
}

Bloco mde(const char *titulo, const char *funcao, QStringList familias, const char *familia,
          QList<QPair<QString, int>> f, int primeiraLivre, int ultimaLivre)
{
    Bloco b;
    b.titulo = QString::fromUtf8(titulo);
    b.tipo = b.titulo;
    b.familias = std::move(familias);
    b.funcoes = {QLatin1String(funcao)};
    b.familiaSelecao = b.familiaSoma = QLatin1String(familia);
    b.fixos = std::move(f);
    b.primeiraLivre = primeiraLivre;
    b.ultimaLivre = ultimaLivre;
    return b;
}

// One row of the commitment list.
struct Empenho
{
    int ficha = 0;
    QString cfpro, catec, tipo;
    double t[4] = {0, 0, 0, 0};
    double pago = 0;
};

double valor(const DbValue &v)
{
    return v.isNull() ? 0.0 : Arredonda(v.toDouble(), 4);
}

// One line before it goes into the table.
struct Linha
{
    DbValue tipo;
    QString cfpro, catec, nocat, familiaSoma;
    LinhasQuadro::Fichas fichas; // each allocation once: the sums' list
    QStringList lidas;           // the allocation of every row met, repeats kept
    double t[4] = {0, 0, 0, 0};
    double acumulado = 0, liquidado = 0, pago = 0;
};

QString marcadores(int n)
{
    QStringList m;
    for (int i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

QString textoCampo(const QString &texto)
{
    return QString(texto).replace(QLatin1Char('\''), QStringLiteral("''"));
}

// The lines of a block (by TIPO) in the table's order.
QString filtroBloco(const Bloco &b)
{
    if (b.tipo.type() == DbValue::Type::Text)
        return QStringLiteral("TIPO = '%1'").arg(textoCampo(b.tipo.toString()));
    return QStringLiteral("TIPO = %1").arg(b.tipo.toInt());
}

// Each line a filter selects, in the table's order (the amount of campo).
std::vector<ValoresLinha> cadaLinha(ClientDataSet &linhas, const QString &filtro, const QString &campo)
{
    std::vector<ValoresLinha> r;
    linhas.setFilter(filtro);
    linhas.setFiltered(true);
    for (linhas.first(); !linhas.eof(); linhas.next())
        r.push_back({linhas.asString(QStringLiteral("CATEC")), linhas.asString(QStringLiteral("NOCAT")), linhas.asFloat(campo),
                     linhas.asFloat(QStringLiteral("LIQUIDADO")), linhas.asFloat(QStringLiteral("ACUMULADOPAGO"))});
    linhas.setFiltered(false);
    linhas.setFilter({});
    return r;
}

} // namespace

const Tabela &tabela(QuadroTCESP quadro)
{
    static const Tabela q02a{QuadroTCESP::Q02A,
                             {mde("12.122 - ADMINISTRAÇÃO GERAL", "12.122", {QStringLiteral("EF")}, "", elementosMDE(11), 20, 25),
                              mde("12.361 - ENSINO FUNDAMENTAL", "12.361", {QStringLiteral("EF")}, "", elementosMDE(28), 37, 52)},
                             {QStringLiteral("EF")},
                             false,
                             false,
                             {}};
    static const Tabela q02b{
        QuadroTCESP::Q02B,
        {mde("12.365 - EDUCAÇÃO INFANTIL", "12.365", {QStringLiteral("EI")}, "EI",
             fixos({"3.1.90.04"}, 11) + elementosMDE(12), 21, 26),
         mde("12.366 - EDUCAÇÃO DE JOVENS E ADULTOS", "12.366", {QStringLiteral("EF")}, "EF", elementosMDE(29), 38, 41),
         mde("12.367 - EDUCAÇÃO ESPECIAL", "12.367", {QStringLiteral("EF"), QStringLiteral("EI")}, "", elementosMDE(44),
             53, 56)},
        {QStringLiteral("EF"), QStringLiteral("EI")},
        false,
        false,
        {}};
    static const Tabela q02c{
        QuadroTCESP::Q02C,
        {fundeb(1, "FM", {QStringLiteral("12.361")}, "ENS. FUNDAMENTAL - PROF. MAGISTÉRIO", magisterio(10), 13),
         fundeb(2, "FO", {QStringLiteral("12.361")}, "ENSINO FUNDAMENTAL - DEMAIS DESPESAS", demaisFundeb(16), 24),
         fundeb(3, "FM", {QStringLiteral("12.365")}, "EDUCAÇÃO INFANTIL - PROF. MAGISTÉRIO", magisterio(27), 30),
         fundeb(4, "FO", {QStringLiteral("12.365")}, "EDUCAÇÃO INFANTIL - DEMAIS DESPESAS", demaisFundeb(33), 41),
         fundeb(5, "FM", {QStringLiteral("12.366"), QStringLiteral("12.367")}, "ED. ESPECIAL E EJA - PROF. MAGISTÉRIO",
                magisterio(44), 47),
         fundeb(6, "FO", {QStringLiteral("12.366"), QStringLiteral("12.367")}, "ED. ESPECIAL E EJA - DEMAIS DESPESAS",
                demaisFundeb(50), 58)},
        {QStringLiteral("FM"), QStringLiteral("FO")},
        true,
        false,
        {}};
    static const Tabela q08 = [] {
        Tabela t{QuadroTCESP::Q08,
                 {fundeb(4, "FM", {}, "ENS. FUND., INFANTIL, ESP. E EJA (60%)",
                         fixos({"3.1.90.09", "3.1.90.11", "3.1.90.13", "3.1.90.16"}, 10), 0),
                  fundeb(5, "FO", {}, "ENS. FUND., INFANTIL, ESP. E EJA (40%)", demaisFundeb(17), 0)},
                 {QStringLiteral("FM"), QStringLiteral("FO")},
                 true,
                 true,
                 {}};
        t.blocos[0].primeiraLivre = t.blocos[0].ultimaLivre = 14;
        t.blocos[1].primeiraLivre = 25;
        t.blocos[1].ultimaLivre = 28;
        t.saldoAnterior = true;
        t.blocosAte2007 = t.blocos;
        t.blocosAte2007[0].titulo = QStringLiteral("ENSINO FUNDAMENTAL (60%)");
        t.blocosAte2007[0].fixos = fixos({"3.1.90.09", "3.1.90.11", "3.1.90.13", "3.1.90.16"}, 38);
        t.blocosAte2007[0].primeiraLivre = t.blocosAte2007[0].ultimaLivre = 0; // no row for other elements
        t.blocosAte2007[1].titulo = QStringLiteral("ENSINO FUNDAMENTAL (40%)");
        t.blocosAte2007[1].fixos = demaisFundeb(44);
        t.blocosAte2007[1].primeiraLivre = t.blocosAte2007[1].ultimaLivre = 52;
        return t;
    }();
    switch (quadro) {
    case QuadroTCESP::Q08:
        return q08;
    case QuadroTCESP::Q02A:
        return q02a;
    case QuadroTCESP::Q02B:
        return q02b;
    default:
        return q02c;
    }
}

std::vector<FieldDef> campos(const Tabela &t, int larguraFicha)
{
    auto f = [](const char *n) { return FieldDef{QLatin1String(n), FieldType::Float}; };
    auto s = [](const char *n, int w) { return FieldDef{QLatin1String(n), FieldType::String, w}; };
    return {t.fundeb ? f("TIPO") : s("TIPO", 60), s("FIL", 6), s("FICHA", std::max(t.saldoAnterior ? 20 : 60, larguraFicha)), s("CFPRO", 21),
            s("CATEC", 17), s("NOCAT", 60), f("T1"), f("T2"), f("T3"), f("T4"), f("ACUMULADO"), f("LIQUIDADO"),
            f("ACUMULADOPAGO")};
}

SomasDespesa::Consulta sqlElementos(const Tabela &t, const Bloco &bloco, bool execucaoPorElemento)
{
    std::vector<DbValue> parametros;
    for (const QString &f : bloco.familias)
        parametros.emplace_back(f);
    QStringList funcoes;
    for (const QString &f : bloco.funcoes) {
        funcoes << QStringLiteral("D.CFPRO LIKE ?");
        parametros.emplace_back(f + QLatin1Char('%'));
    }
    // no subfunction: every allocation of the families
    if (funcoes.isEmpty())
        funcoes << QStringLiteral("1 = 1");
    // one line per subfunction and element: an element named differently
    // by its commitments keeps one of its names
    QString codigo, from;
    if (execucaoPorElemento) {
        codigo = t.fundeb ? QStringLiteral("D.CATEGORIA || '.' || D.GRUPO || '.' || D.MODALIDADE || '.' || D.ELEMENTO")
                          : QStringLiteral("SUBSTRING(D.CATEC FROM 1 FOR 9)");
        from = QStringLiteral("DESDIS D INNER JOIN TABELEMENTO T ON T.ELEMENTO = D.ELEMENTO");
    } else {
        codigo = QStringLiteral("SUBSTRING(B.CATEC FROM 1 FOR 9)");
        from = QStringLiteral("DESDIS D INNER JOIN DESPES B ON B.FICHA = D.FICHA"
                              " LEFT JOIN TABELEMENTO T ON T.ELEMENTO = B.ELEMENTO");
    }
    const bool soN = t.fundeb && (execucaoPorElemento || !t.saldoAnterior);
    const QString extra = soN ? QStringLiteral("D.EXTRA = 'N'") : QStringLiteral("NOT D.EXTRA = 'S'");
    const QString cfpro = t.saldoAnterior ? QStringLiteral("CAST('' AS VARCHAR(6))") : QStringLiteral("SUBSTRING(D.CFPRO FROM 1 FOR 6)");
    return {QStringLiteral("SELECT %6 AS CFPRO, %1 AS CATEC, MAX(T.NOME) AS NOCAT"
                           " FROM %2 WHERE %3 AND D.TIPO IN (%4) AND (%5)"
                           " GROUP BY 1, 2 ORDER BY 2, 1")
                .arg(codigo, from, extra, marcadores(int(bloco.familias.size())), funcoes.join(QStringLiteral(" OR ")), cfpro),
            parametros};
}

namespace {

// The paid amounts' period on a payment date: the period's days (its
// bounds bound), or the months up to the quarter's last.
QString condicaoPago(const QString &data, const Parametros &p, std::vector<DbValue> &parametros)
{
    if (p.trimestre == 0) {
        parametros.emplace_back(p.de);
        parametros.emplace_back(p.ate);
        return data + QStringLiteral(" BETWEEN ? AND ?");
    }
    return QStringLiteral("EXTRACT(MONTH FROM %1) <= %2").arg(data).arg(3 * p.trimestre);
}

} // namespace

SomasDespesa::Consulta sqlEmpenhos(const Tabela &t, const Parametros &p, const SomasDespesa::Contexto &c,
                                   SomasDespesa::RateioFA rateio)
{
    using namespace SomasDespesa;
    const bool periodo = p.trimestre == 0;
    const bool porElemento = c.execucaoPorElemento;
    std::vector<DbValue> parametros;
    // the commitments of the line's allocation (and, by commitments, of its element)
    const QString deste = porElemento ? QStringLiteral("B.FICHA = D.FICHA")
                                      : QStringLiteral("B.FICHA = D.FICHA AND B.CATEC = E.CATEC");
    const BaseReserva base = t.saldoAnterior ? BaseReserva::SoF : BaseReserva::ExcetoT;
    const QString reserva = reservaAtiva(base, c.rd) ? clausulaReserva(QStringLiteral("B")) : QString();
    auto trimestre = [&](int q) {
        if (periodo && q > 1)
            return QStringLiteral("0 AS T%1").arg(q);
        QString quando;
        if (periodo) {
            quando = QStringLiteral("B.DATAE BETWEEN ? AND ?");
            parametros.emplace_back(p.de);
            parametros.emplace_back(p.ate);
        } else {
            quando = QStringLiteral("EXTRACT(MONTH FROM B.DATAE) BETWEEN %1 AND %2").arg(3 * q - 2).arg(3 * q);
        }
        return QStringLiteral("(SELECT CAST(SUM(B.VADEM) AS DOUBLE PRECISION) FROM DESPES B WHERE %1%2 AND %3%4) AS T%5")
            .arg(deste, clausulaRateio(rateio, QStringLiteral("B")), quando, reserva)
            .arg(q);
    };
    QStringList colunas;
    for (int q = 1; q <= 4; ++q)
        colunas << trimestre(q);
    const QString pago = condicaoPago(QStringLiteral("F.DTPAG"), p, parametros);
    const QString pagos = porElemento
                              ? QStringLiteral("VIEWVAPAG F WHERE F.FICHA = D.FICHA")
                              : QStringLiteral("VIEWVAPAG F INNER JOIN DESPES G ON G.PKEMP = F.PKEMP AND G.FICHA = F.FICHA"
                                               " WHERE F.FICHA = D.FICHA AND G.CATEC = E.CATEC");
    colunas << QStringLiteral("(SELECT CAST(SUM(F.VAPAG) AS DOUBLE PRECISION) FROM %1%2 AND %3) AS EMPPAGO")
                   .arg(pagos, clausulaRateio(rateio, QStringLiteral("F")), pago);
    QString from;
    if (porElemento)
        from = QStringLiteral("DESDIS D INNER JOIN TABCATEC C ON C.CATEC = D.CATEC WHERE %1")
                   .arg(t.fundeb ? QStringLiteral("D.EXTRA = 'N'") : QStringLiteral("NOT D.EXTRA = 'S'"));
    else
        from = QStringLiteral("DESDIS D INNER JOIN (SELECT DISTINCT FICHA, CATEC FROM DESPES) E ON E.FICHA = D.FICHA"
                              " %1 JOIN TABCATEC C ON C.CATEC = E.CATEC WHERE NOT D.EXTRA = 'S'")
                   .arg(t.fundeb ? QStringLiteral("INNER") : QStringLiteral("LEFT"));
    for (const QString &f : t.familiasEmpenhos)
        parametros.emplace_back(f);
    return {QStringLiteral("SELECT D.FICHA, D.CFPRO, %1 AS CATEC, D.TIPO, %2 FROM %3 AND D.TIPO IN (%4)"
                           " ORDER BY D.TIPO, 3, D.FICHA")
                .arg(porElemento ? QStringLiteral("D.CATEC") : QStringLiteral("E.CATEC"),
                     colunas.join(QStringLiteral(", ")), from, marcadores(int(t.familiasEmpenhos.size()))),
            parametros};
}

namespace {

FbResult seleciona(FbConnection &conexao, const SomasDespesa::Consulta &q)
{
    TdmDemonstrativo::observaConsultaPosicional(q.sql, q.parametros);
    return conexao.select(q.sql, q.parametros);
}

// The commitment list read by shape (leAgrupados) and what the expense
// sums take from it.
struct Agrupados
{
    std::vector<Empenho> empenhos;
    std::vector<SomasDespesa::Grupo> empenhado; // the expense sums' committed groups
    std::vector<DbValue> contas;                // the FUNDEF accounts, when the apportionment is tested
    SomasDespesa::Empenhos lidos;               // every commitment read, when the apportionment is tested
};

using Chave = std::pair<int, QString>; // allocation, commitment element

struct Somas
{
    Decimal t[4], acumulado, pago;
};

// The DESDIS conditions of the list: the table's families, the extra-budget
// mark of its shape.
QString condicaoDotacoes(const Tabela &t, bool porElemento, const QString &alias)
{
    const bool soN = t.fundeb && porElemento;
    return QStringLiteral("%1 AND %2.TIPO IN (%3)")
        .arg(soN ? QStringLiteral("%1.EXTRA = 'N'").arg(alias) : QStringLiteral("NOT %1.EXTRA = 'S'").arg(alias), alias,
             marcadores(int(t.familiasEmpenhos.size())));
}

// The committed and paid amounts by allocation and element.
struct Somados
{
    std::map<Chave, Somas> porChave; // by allocation and commitment element (not NULL)
    QHash<int, Somas> porFicha;      // by allocation
};

// What a reading of the commitment list is asked: the table, its run and
// its options; the period mode (no quarter), the execution by element and
// the reserve base of the list.
struct Leitor
{
    FbConnection &conexao;
    const Tabela &t;
    const Parametros &p;
    const SomasDespesa::Contexto &c;
    SomasDespesa::RateioFA rateio;
    const SomasDespesa::Opcoes &opcoes;
    bool periodo, porElemento;
    SomasDespesa::BaseReserva base;
};

// The committed amount of a group over the expense sums' period: its own
// column (TCE-PE, a quarter chosen), the period's (T1), or the quarters up
// to the chosen one.
void acumula(Somas &s, const Parametros &p, const SomasDespesa::Opcoes &opcoes, bool acumuladoProprio)
{
    if (acumuladoProprio)
        return;
    if (opcoes.periodo == SomasDespesa::Periodo::Datas) {
        s.acumulado = s.t[0];
        return;
    }
    for (int k = 0; k < p.trimestre; ++k)
        s.acumulado = s.acumulado + s.t[k];
}

// Every commitment of the list's allocations once, one row each, its
// payment shares summed by the engine in one index look-up (which, with
// the apportionment tested, also tests them against the FUNDEF accounts);
// the rows summed here (no engine sort: sorting them costs the engine as
// much as fetching them); the commitments kept for the liquidated sum,
// which joins its rows to them here instead of looking each row's
// commitment up in the engine.
void lePorEmpenho(const Leitor &l, Agrupados &a, Somados &somados)
{
    using namespace SomasDespesa;
    auto &[conexao, t, p, c, rateio, opcoes, periodo, porElemento, base] = l;
    // the FUNDEF accounts bound, each share's account tested against them
    // (none read when no apportionment is tested)
    if (testaRateio(rateio))
        a.contas = contasFA(conexao);
    const bool reservaDaLista = reservaAtiva(base, c.rd);
    // the reserve rule read only where the list or the liquidated sum applies it
    const bool leReserva = reservaDaLista || reservaAtiva(opcoes.reservaLiquidado, c.rd);
    // the expense sums' own period beside the quarters (TCE-PE, a quarter chosen)
    const bool acumuladoProprio = opcoes.periodo == Periodo::Datas && !periodo;

    // the list's allocations with their function and family, read first:
    // their commitments are then read by number of allocation in one pass
    // over the commitments' pages (one pass per allocation, where a file
    // numbers its commitments as they are entered, reads every page of the
    // table again for each allocation, and every page of the payment shares
    // with it)
    QHash<int, std::pair<QString, QString>> dotacoes;
    std::vector<int> fichas;
    {
        std::vector<DbValue> pd;
        for (const QString &f : t.familiasEmpenhos)
            pd.emplace_back(f);
        percorre(conexao, {QStringLiteral("SELECT D.FICHA, D.CFPRO, D.TIPO FROM DESDIS D WHERE %1")
                               .arg(condicaoDotacoes(t, porElemento, QStringLiteral("D"))),
                           pd},
                 [&](const FbStatement &st) {
                     const int ficha = int(st.value(0).toInt());
                     dotacoes.insert(ficha, {st.value(1).toString(), st.value(2).toString()});
                     fichas.push_back(ficha);
                 });
    }
    std::sort(fichas.begin(), fichas.end());
    fichas.erase(std::unique(fichas.begin(), fichas.end()), fichas.end());

    // one row per commitment: its number, allocation, element, amount, month
    // (or whether it falls in the period), whether it falls in the expense
    // sums' period, whether the reserve rule leaves it out, and its payment
    // shares read in one look-up: the sum of those in the paid period when
    // the apportionment keeps the commitment (0 without one), NULL when it
    // leaves it out (no row per share to fetch)
    std::vector<DbValue> pe;
    QString quando = QStringLiteral("EXTRACT(MONTH FROM B.DATAE)");
    if (periodo) {
        quando = QStringLiteral("IIF(B.DATAE BETWEEN ? AND ?, 1, 0)");
        pe.emplace_back(p.de);
        pe.emplace_back(p.ate);
    }
    QString proprio = QStringLiteral("0");
    if (acumuladoProprio) {
        proprio = QStringLiteral("IIF(B.DATAE BETWEEN ? AND ?, 1, 0)");
        pe.emplace_back(p.de);
        pe.emplace_back(p.ate);
    }
    // (no share: MAX is NULL, the commitment has none on a FUNDEF account)
    QString fa = QStringLiteral("1 = 0");
    if (!a.contas.empty()) {
        fa = QStringLiteral("MAX(IIF(R.CONTA IN (%1), 1, 0)) = 1").arg(marcadores(int(a.contas.size())));
        pe.insert(pe.end(), a.contas.begin(), a.contas.end());
    }
    const QString pago = QStringLiteral("COALESCE(SUM(IIF(%1, R.VALOR, NULL)), 0)").arg(condicaoPago(QStringLiteral("R.DTLAN"), p, pe));
    const QString mantido = rateio == RateioFA::Somente ? QStringLiteral("IIF(%1, %2, NULL)").arg(fa, pago)
                                                         : QStringLiteral("IIF(%1, NULL, %2)").arg(fa, pago);
    const QString colunas = QStringLiteral("SELECT B.PKEMP, B.FICHA, B.CATEC, B.VADEM, %1, %2, %3,"
                                           " (SELECT %4 FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = B.PKEMP) FROM ")
                                .arg(quando, proprio, leReserva ? colunaReserva(QStringLiteral("B")) : QStringLiteral("0"), mantido);
    // Only the commitments with a share on a FUNDEF account kept (08): those
    // alone read, in one pass over the payment shares (a few, against every
    // commitment of the list's allocations looked up), every allocation's;
    // the others are then known to be left out, also where a liquidated row
    // names one. Else every commitment of the list's allocations, by
    // allocation.
    const bool soComRateio = rateio == RateioFA::Somente && !a.contas.empty();
    std::vector<int> comRateio;

    std::map<std::pair<int, int>, Somas> porGrupo; // allocation, element code
    const auto linha = [&](const FbStatement &st) {
        const int pkemp = int(st.value(0).toInt());
        const int ficha = int(st.value(1).toInt());
        const int elemento = a.lidos.codigo(st.value(2));
        const bool reserva = st.value(6).toInt() != 0;
        const DbValue pagoMantido = st.value(7);
        const bool mantem = !pagoMantido.isNull();
        a.lidos.adiciona(pkemp, {ficha, elemento, reserva, mantem == (rateio == RateioFA::Somente)});
        // (read by number: a commitment of another allocation is kept only
        // for the liquidated rows)
        if (!mantem || (soComRateio && !std::binary_search(fichas.cbegin(), fichas.cend(), ficha)))
            return;
        Somas &s = porGrupo[{ficha, elemento}];
        s.pago += pagoMantido.toDecimal();
        if (reservaDaLista && reserva)
            return;
        const DbValue valor = st.value(3);
        if (valor.isNull())
            return;
        const Decimal v = valor.toDecimal();
        const DbValue mes = st.value(4);
        if (periodo) {
            if (mes.toInt() == 1)
                s.t[0] += v;
        } else if (!mes.isNull()) {
            const int q = (int(mes.toInt()) - 1) / 3;
            if (q >= 0 && q < 4)
                s.t[q] += v;
        }
        if (acumuladoProprio && st.value(5).toInt() == 1)
            s.acumulado += v;
    };
    if (soComRateio) {
        std::vector<DbValue> pf = pe;
        pf.insert(pf.end(), a.contas.begin(), a.contas.end());
        percorre(conexao,
                 {colunas + QStringLiteral("(SELECT DISTINCT I.PKEMP FROM RATEIO_PAGAMENTO I WHERE I.CONTA IN (%1)) I"
                                           " INNER JOIN DESPES B ON B.PKEMP = I.PKEMP")
                                .arg(marcadores(int(a.contas.size()))),
                  std::move(pf)},
                 [&](const FbStatement &st) {
                     comRateio.push_back(int(st.value(0).toInt()));
                     linha(st);
                 });
        a.lidos.defineComRateioFA(std::move(comRateio));
    }
    // (a bounded number of allocations a query)
    constexpr std::size_t porVez = 500;
    for (std::size_t i = 0; !soComRateio && i < fichas.size(); i += porVez) {
        const std::size_t n = std::min(porVez, fichas.size() - i);
        std::vector<DbValue> pf = pe;
        for (std::size_t k = 0; k < n; ++k)
            pf.emplace_back(fichas[i + k]);
        percorre(conexao, {colunas + QStringLiteral("DESPES B WHERE B.FICHA IN (%1)").arg(marcadores(int(n))), std::move(pf)}, linha);
    }
    // (each commitment read once)
    a.lidos.confereUnicos();

    for (auto &[grupo, s] : porGrupo) {
        const int ficha = grupo.first;
        acumula(s, p, opcoes, acumuladoProprio);
        const auto d = dotacoes.value(ficha);
        const QString elemento = a.lidos.elemento(grupo.second);
        a.empenhado.push_back({ficha, elemento, d.first, d.second, s.acumulado});
        Somas &f = somados.porFicha[ficha];
        for (int k = 0; k < 4; ++k)
            f.t[k] = f.t[k] + s.t[k];
        f.pago = f.pago + s.pago;
        if (grupo.second >= 0)
            somados.porChave[{ficha, elemento}] = s;
    }
}

// With no commitment taken (NenhumEmpenho: every sum empty, the list's
// allocations named): the committed amounts by allocation and element in
// one pass (a column per quarter, and the expense sum's own period where it is
// not the quarters'; grouped by allocation and element alone, the
// allocation's function and family named afterwards: narrow sort keys),
// the paid amounts in another (by allocation, each allocation's
// commitments and their shares through the FICHA and PKEMP indexes; by
// element, grouped by allocation and element).
void leNoBanco(const Leitor &l, Agrupados &a, Somados &somados)
{
    using namespace SomasDespesa;
    auto &[conexao, t, p, c, rateio, opcoes, periodo, porElemento, base] = l;
    const QString rateioB = clausulaRateio(rateio, QStringLiteral("B"));
    const QString reservaB = reservaAtiva(base, c.rd) ? clausulaReserva(QStringLiteral("B")) : QString();
    std::vector<DbValue> familias;
    for (const QString &f : t.familiasEmpenhos)
        familias.emplace_back(f);
    // (with the expense sums' period beside the quarters, every row of the
    // exercise falls in one quarter and maybe in the period too: the
    // apportionment and reserve conditions tested once in the WHERE)
    const bool acumuladoProprio = opcoes.periodo == Periodo::Datas && !periodo;
    const QString clausulasDaColuna = acumuladoProprio ? QString() : rateioB + reservaB;
    std::vector<DbValue> pe;
    QStringList colunas;
    for (int q = 1; q <= 4; ++q) {
        if (periodo && q > 1) {
            colunas << QStringLiteral("CAST(NULL AS NUMERIC(18,2)) AS T%1").arg(q);
            continue;
        }
        QString quando = QStringLiteral("EXTRACT(MONTH FROM B.DATAE) BETWEEN %1 AND %2").arg(3 * q - 2).arg(3 * q);
        if (periodo) {
            quando = QStringLiteral("B.DATAE BETWEEN ? AND ?");
            pe.emplace_back(p.de);
            pe.emplace_back(p.ate);
        }
        colunas << QStringLiteral("SUM(CASE WHEN %1%2 THEN B.VADEM END) AS T%3").arg(quando, clausulasDaColuna).arg(q);
    }
    if (acumuladoProprio) {
        pe.emplace_back(p.de);
        pe.emplace_back(p.ate);
        colunas << QStringLiteral("SUM(CASE WHEN B.DATAE BETWEEN ? AND ? THEN B.VADEM END) AS ACUMULADO");
    }
    pe.insert(pe.end(), familias.begin(), familias.end());
    QStringList totais;
    for (int q = 1; q <= 4; ++q)
        totais << QStringLiteral("T.T%1").arg(q);
    if (acumuladoProprio)
        totais << QStringLiteral("T.ACUMULADO");
    const Consulta qe{QStringLiteral("SELECT T.FICHA, T.CATEC, A.CFPRO, A.TIPO, %3 FROM (SELECT B.FICHA, B.CATEC, %1 FROM DESPES B"
                                     " INNER JOIN DESDIS D ON D.FICHA = B.FICHA WHERE %2%4 GROUP BY 1, 2) T"
                                     " INNER JOIN DESDIS A ON A.FICHA = T.FICHA")
                          .arg(colunas.join(QStringLiteral(", ")), condicaoDotacoes(t, porElemento, QStringLiteral("D")),
                               totais.join(QStringLiteral(", ")), acumuladoProprio ? rateioB + reservaB : QString()),
                      pe};
    const auto soma = [](Decimal &total, const DbValue &v) {
        if (!v.isNull())
            total = total + v.toDecimal();
    };
    for (const auto &row : seleciona(conexao, qe).rows) {
        const int ficha = int(row[0].toInt());
        Somas s;
        for (int k = 0; k < 4; ++k)
            soma(s.t[k], row[4 + k]);
        if (acumuladoProprio)
            soma(s.acumulado, row[8]);
        acumula(s, p, opcoes, acumuladoProprio);
        a.empenhado.push_back({ficha, row[1].toString(), row[2].toString(), row[3].toString(), s.acumulado});
        Somas &f = somados.porFicha[ficha];
        for (int k = 0; k < 4; ++k)
            f.t[k] = f.t[k] + s.t[k];
        if (!row[1].isNull())
            somados.porChave[{ficha, row[1].toString()}] = s;
    }
    std::vector<DbValue> pp;
    const QString pago = condicaoPago(QStringLiteral("R.DTLAN"), p, pp);
    pp.insert(pp.end(), familias.begin(), familias.end());
    if (porElemento) {
        const Consulta qd{QStringLiteral("SELECT D.FICHA, (SELECT SUM(R.VALOR) FROM DESPES B INNER JOIN RATEIO_PAGAMENTO R ON R.PKEMP = B.PKEMP"
                                         " WHERE B.FICHA = D.FICHA AND %1%2) FROM DESDIS D WHERE %3")
                              .arg(pago, rateioB, condicaoDotacoes(t, true, QStringLiteral("D"))),
                          pp};
        for (const auto &row : seleciona(conexao, qd).rows)
            soma(somados.porFicha[int(row[0].toInt())].pago, row[1]);
        return;
    }
    const Consulta qp{QStringLiteral("SELECT B.FICHA, B.CATEC, SUM(R.VALOR) FROM RATEIO_PAGAMENTO R"
                                     " INNER JOIN DESPES B ON B.PKEMP + 0 = R.PKEMP INNER JOIN DESDIS D ON D.FICHA + 0 = B.FICHA"
                                     " WHERE %1 AND %2%3 GROUP BY 1, 2")
                          .arg(pago, condicaoDotacoes(t, false, QStringLiteral("D")), clausulaRateio(rateio, QStringLiteral("R"))),
                      pp};
    for (const auto &row : seleciona(conexao, qp).rows)
        if (!row[1].isNull())
            soma(somados.porChave[{int(row[0].toInt()), row[1].toString()}].pago, row[2]);
}

// The commitment list read by shape, its rows (the allocations, or their
// elements) named afterwards in the list's order. Each row adds up exactly
// the rows its correlated sums add up.
Agrupados leAgrupados(FbConnection &conexao, const Tabela &t, const Parametros &p, const SomasDespesa::Contexto &c,
                      SomasDespesa::RateioFA rateio, const SomasDespesa::Opcoes &opcoes)
{
    using namespace SomasDespesa;
    const bool porElemento = c.execucaoPorElemento;
    Agrupados a;
    Somados somados;
    const Leitor leitor{conexao, t, p, c, rateio, opcoes, p.trimestre == 0, porElemento,
                        t.saldoAnterior ? BaseReserva::SoF : BaseReserva::ExcetoT};
    if (SomasDespesa::umaLinhaPorEmpenho(rateio))
        lePorEmpenho(leitor, a, somados);
    else
        leNoBanco(leitor, a, somados);
    const auto &porChave = somados.porChave;
    const auto &porFicha = somados.porFicha;

    // the list's rows in its order: the allocations with their category
    // named (by allocation), or the elements of their commitments with
    // theirs (by commitment)
    std::vector<DbValue> familias;
    for (const QString &f : t.familiasEmpenhos)
        familias.emplace_back(f);
    Consulta ql;
    if (porElemento) {
        ql = {QStringLiteral("SELECT D.FICHA, D.CFPRO, D.CATEC, D.TIPO FROM DESDIS D INNER JOIN TABCATEC C ON C.CATEC = D.CATEC"
                             " WHERE %1 ORDER BY D.TIPO, 3, D.FICHA")
                  .arg(condicaoDotacoes(t, true, QStringLiteral("D"))),
              familias};
    } else {
        std::vector<DbValue> pl = familias;
        pl.insert(pl.end(), familias.begin(), familias.end());
        ql = {QStringLiteral("SELECT D.FICHA, D.CFPRO, E.CATEC, D.TIPO FROM DESDIS D INNER JOIN"
                             " (SELECT B.FICHA, B.CATEC FROM DESPES B INNER JOIN DESDIS A ON A.FICHA = B.FICHA WHERE %1 GROUP BY 1, 2) E"
                             " ON E.FICHA = D.FICHA %2 JOIN TABCATEC C ON C.CATEC = E.CATEC WHERE %3 ORDER BY D.TIPO, 3, D.FICHA")
                  .arg(condicaoDotacoes(t, false, QStringLiteral("A")), t.fundeb ? QStringLiteral("INNER") : QStringLiteral("LEFT"),
                       condicaoDotacoes(t, false, QStringLiteral("D"))),
              pl};
    }
    const auto arredonda = [](const Decimal &v) { return Arredonda(v.toDouble(), 4); };
    for (const auto &row : seleciona(conexao, ql).rows) {
        Empenho e;
        e.ficha = int(row[0].toInt());
        e.cfpro = row[1].toString();
        e.catec = row[2].toString();
        e.tipo = row[3].toString();
        // a commitment element without a code sums nothing, as its
        // correlated sums (CATEC = NULL) find no row
        Somas s;
        if (porElemento)
            s = porFicha.value(e.ficha);
        else if (!row[2].isNull())
            if (const auto it = porChave.find({e.ficha, e.catec}); it != porChave.end())
                s = it->second;
        for (int k = 0; k < 4; ++k)
            e.t[k] = arredonda(s.t[k]);
        e.pago = arredonda(s.pago);
        a.empenhos.push_back(e);
    }
    return a;
}

} // namespace

void calcula(FbConnection &conexao, ClientDataSet &linhas, const Parametros &p)
{
    using namespace SomasDespesa;
    const Tabela &t = tabela(p.quadro);
    const Contexto c = Contexto::le(conexao);
    RateioFA rateio = RateioFA::Nenhum;
    if (t.fundeb) {
        const FbResult contas =
            conexao.select(QStringLiteral("SELECT COUNT(CONTA) AS QUANTOS FROM DESCON WHERE TIPO = 'FA'"));
        const bool temFA = !contas.rows.empty() && contas.rows.front().front().toInt() >= 1;
        // 02-C leaves out what the FUNDEF accounts paid; 08 keeps only that
        if (t.saldoAnterior)
            rateio = temFA ? RateioFA::Somente : RateioFA::NenhumEmpenho;
        else if (temFA)
            rateio = RateioFA::Exclui;
    }
    const Opcoes opcoes = preset(p.quadro);

    // The plain form (the tables' rules as written: the commitment list
    // with its correlated sums, each line's expense sums its own queries)
    // or the shapes read once.
    const bool comoEscrito = RegrasEducacao::plano() == RegrasEducacao::Plano::ComoEscrito;
    std::vector<Empenho> empenhos;
    std::vector<SomasDespesa::Grupo> gruposEmpenhado;
    std::vector<DbValue> contas;
    SomasDespesa::Empenhos lidos;
    if (comoEscrito) {
        const FbResult r = seleciona(conexao, sqlEmpenhos(t, p, c, rateio));
        for (const auto &row : r.rows) {
            Empenho e;
            e.ficha = int(row[0].toInt());
            e.cfpro = row[1].toString();
            e.catec = row[2].toString();
            e.tipo = row[3].toString();
            for (int k = 0; k < 4; ++k)
                e.t[k] = valor(row[4 + k]);
            e.pago = valor(row[8]);
            empenhos.push_back(e);
        }
    } else {
        Agrupados a = leAgrupados(conexao, t, p, c, rateio, opcoes);
        empenhos = std::move(a.empenhos);
        gruposEmpenhado = std::move(a.empenhado);
        contas = std::move(a.contas);
        lidos = std::move(a.lidos);
    }

    Argumentos base;
    base.rateio = rateio;
    if (opcoes.periodo == Periodo::Meses)
        base.meses = LinhasQuadro::mesesAte(p.trimestre);
    base.de = p.de;
    base.ate = p.ate;

    std::vector<Linha> lista;
    for (const Bloco &bloco : t.blocos) {
        const FbResult elementos = seleciona(conexao, sqlElementos(t, bloco, c.execucaoPorElemento));
        for (const auto &row : elementos.rows) {
            Linha l;
            l.tipo = bloco.tipo;
            l.cfpro = row[0].toString();
            l.catec = row[1].toString();
            l.nocat = t.fundeb ? QStringLiteral("  ") + row[2].toString() : row[2].toString();
            const QString funcao = l.cfpro.trimmed();
            for (const Empenho &e : empenhos) {
                if (!e.cfpro.startsWith(funcao) || !e.catec.startsWith(l.catec))
                    continue;
                if (!bloco.familiaSelecao.isEmpty() && e.tipo != bloco.familiaSelecao)
                    continue;
                for (int k = 0; k < 4; ++k)
                    l.t[k] += e.t[k];
                l.pago += e.pago;
                l.fichas.adiciona(e.ficha);
                l.lidas << QString::number(e.ficha);
            }
            l.familiaSoma = bloco.familiaSoma;
            lista.push_back(l);
        }
    }

    // the committed and liquidated amounts of every line, read once
    Argumentos todas = base;
    for (const Linha &l : lista)
        todas.fichas.adiciona(l.fichas);
    std::optional<Leitura> leitura;
    if (!comoEscrito)
        leitura.emplace(conexao, opcoes, c, todas, std::move(gruposEmpenhado), std::move(lidos), contas);
    for (Linha &l : lista) {
        Argumentos a = base;
        a.fichas = l.fichas;
        a.elemento = l.catec;
        a.funcao = l.cfpro.trimmed();
        a.familia = l.familiaSoma;
        l.acumulado = leitura ? leitura->empenhado(a) : empenhado(conexao, opcoes, c, a);
        l.liquidado = leitura ? leitura->liquidado(a) : liquidado(conexao, opcoes, c, a);
    }

    // Quadro 08 shows the allocation of every row it added up, in the order
    // met (one allocation's sub-elements repeat it); the others each once
    auto texto = [&t](const Linha &l) {
        return t.saldoAnterior ? l.lidas.join(QLatin1Char(',')) : l.fichas.texto();
    };
    int largura = 0;
    for (const Linha &l : lista)
        largura = std::max<int>(largura, int(texto(l).size()));
    LinhasQuadro::redefine(linhas, campos(t, largura), t.fundeb ? QStringLiteral("TIPO;CATEC") : QString());
    for (const Linha &l : lista)
        linhas.appendRecord({l.tipo, QStringLiteral("V"), texto(l), l.cfpro, l.catec, l.nocat, l.t[0], l.t[1],
                             l.t[2], l.t[3], l.acumulado, l.liquidado, l.pago});
}

void exporta(const Tabela &t, ExportacaoPlanilha &exportacao, ClientDataSet &linhas)
{
    const QString acumulado = QStringLiteral("ACUMULADO");
    for (const Bloco &b : t.blocos) {
        QStringList funcoes, elementos;
        for (const QString &f : b.funcoes)
            funcoes << QStringLiteral("CFPRO = '%1*'").arg(f);
        const QString doBloco = QStringLiteral("%1 AND (%2)").arg(filtroBloco(b), funcoes.join(QStringLiteral(" OR ")));
        for (const auto &[elemento, linha] : b.fixos) {
            elementos << QStringLiteral("'%1'").arg(elemento);
            exportacao.incluiLinha(linha, leLinhas(linhas, QStringLiteral("%1 AND CATEC = '%2*'").arg(doBloco, elemento),
                                                   acumulado, !t.fundeb));
        }
        const QString outros =
            QStringLiteral("%1 AND NOT (CATEC IN (%2))").arg(doBloco, elementos.join(QStringLiteral(", ")));
        if (b.linhaResto > 0) {
            exportacao.incluiResto(b.linhaResto, leLinhas(linhas, outros, acumulado));
            continue;
        }
        // each other element its own free row, in the table's order
        for (const ValoresLinha &v : cadaLinha(linhas, outros, acumulado))
            exportacao.incluiLinhaLivre(b.primeiraLivre, b.ultimaLivre, v);
    }
}

void exportaSaldoAnterior(ExportacaoPlanilha &exportacao, ClientDataSet &linhas, bool ate2007, const QString &campo)
{
    const Tabela &t = tabela(QuadroTCESP::Q08);
    for (const Bloco &b : ate2007 ? t.blocosAte2007 : t.blocos) {
        QStringList elementos;
        for (const auto &[elemento, linha] : b.fixos) {
            elementos << QStringLiteral("'%1'").arg(elemento);
            exportacao.incluiLinha(linha, leLinhas(linhas, QStringLiteral("%1 AND CATEC = '%2'").arg(filtroBloco(b), elemento),
                                                   campo, true));
        }
        const std::vector<ValoresLinha> outros =
            cadaLinha(linhas, QStringLiteral("%1 AND NOT (CATEC IN (%2))").arg(filtroBloco(b), elementos.join(QStringLiteral(", "))),
                      campo);
        // a layout without rows for them lists them as dropped
        if (b.primeiraLivre == 0) {
            for (const ValoresLinha &v : outros)
                exportacao.descarta(v);
            continue;
        }
        for (const ValoresLinha &v : outros) {
            const int linha = exportacao.linhaLivre(b.primeiraLivre, b.ultimaLivre, v.codigo);
            if (linha == 0) {
                exportacao.descarta(v);
                continue;
            }
            if (v.quantia != 0 || v.pago != 0) {
                exportacao.escreveTexto(QStringLiteral("B"), linha, v.codigo);
                exportacao.escreveTexto(QStringLiteral("C"), linha, v.nome);
            }
            exportacao.incluiLinha(linha, v);
        }
    }
}

void separaFundef(ClientDataSet &fundeb, ClientDataSet &fundef, int ano)
{
    LinhasQuadro::redefine(fundef, fundeb.fields(), QStringLiteral("TIPO;CATEC"));
    for (const ClientDataSet::StoredRow &r : fundeb.storedRows())
        fundef.appendRecord(r.values);
    ClientDataSet &zerada = ano <= 2007 ? fundeb : fundef;
    for (zerada.first(); !zerada.eof(); zerada.next()) {
        zerada.edit();
        for (const char *c : {"T1", "T2", "T3", "T4", "ACUMULADO", "LIQUIDADO", "ACUMULADOPAGO"})
            zerada.setValue(QLatin1String(c), 0.0);
        zerada.post();
    }
}

} // namespace ModeloDespesa
