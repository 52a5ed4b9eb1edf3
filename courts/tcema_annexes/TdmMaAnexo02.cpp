#include "courts/tcema_annexes/TdmMaAnexo02.h"

#include "framework/connection/BaseDados.h"
#include "framework/connection/Funcoes.h"
#include "framework/data/Formatos.h"
#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbStatement.h"
#include "framework/firebird/FbTransaction.h"
#include "statements/pattern/FaixasChave.h"
#include "statements/pattern/RegrasEducacao.h"

#include <QHash>
#include <optional>

#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

namespace {

const QString mascaraValor = QStringLiteral("#,0.00;-#,0.00");

// The liquidated stage read from the start of the year up to ate, in the
// education rules' stage shape.
RegrasEducacao::FormaEstagio liquidada(const QDate &ate)
{
    return RegrasEducacao::formaEstagio(RegrasEducacao::Estagio::Liquidada, RegrasEducacao::Apelidos::Nenhum,
                                        int(QDate(ate.year(), 1, 1).daysTo(ate)) + 1);
}

// The joins of every line query: the allocations of function 12 with
// their commitments (reserve clause), liquidations (the stage f) and names.
QString origem(const QString &reserva, int ano, const RegrasEducacao::FormaEstagio &f)
{
    return QStringLiteral("FROM %1 "
                          "INNER JOIN TABFUNCAO ON TABFUNCAO.FUNCAO = DESDIS.FUNCAO "
                          "INNER JOIN TABSUBFUNCAO ON TABSUBFUNCAO.SUBFUNCAO = DESDIS.SUBFUNCAO "
                          "INNER JOIN TABPROGRAMA ON TABPROGRAMA.PROGRAMA = DESDIS.PROGRAMA "
                          "WHERE DESDIS.FUNCAO = '12' AND %2%3")
        .arg(f.tabelas, TdmMaAnexo02::exclusaoFundeb(ano), reserva);
}

const QString chave = QStringLiteral("DESDIS.FUNCAO || DESDIS.SUBFUNCAO || DESDIS.PROGRAMA");
const QString colunas = QStringLiteral("DESDIS.FUNCAO, TABFUNCAO.NOME, DESDIS.SUBFUNCAO, TABSUBFUNCAO.NOME AS NOME_1, "
                                       "DESDIS.PROGRAMA, TABPROGRAMA.NOME AS NOME_2");
const QString grupos = QStringLiteral("DESDIS.FUNCAO, TABFUNCAO.NOME, DESDIS.SUBFUNCAO, TABSUBFUNCAO.NOME, "
                                      "DESDIS.PROGRAMA, TABPROGRAMA.NOME");

void defineCampos(ClientDataSet &ds)
{
    ds.close();
    ds.clearFields();
    ds.addField(QStringLiteral("CHAVE"), FieldType::String, 9);
    ds.addField(QStringLiteral("FUNCAO"), FieldType::String, 2);
    ds.addField(QStringLiteral("NOME"), FieldType::String, 60);
    ds.addField(QStringLiteral("SUBFUNCAO"), FieldType::String, 3);
    ds.addField(QStringLiteral("NOME_1"), FieldType::String, 60);
    ds.addField(QStringLiteral("PROGRAMA"), FieldType::String, 4);
    ds.addField(QStringLiteral("NOME_2"), FieldType::String, 120);
    ds.addField(QStringLiteral("ACUMULADO"), FieldType::Float);
    ds.addField(QStringLiteral("VADEM_PERIODO"), FieldType::Float);
    ds.createDataSet();
}

double valor(const DbValue &v) { return v.isNull() ? 0.0 : v.toDouble(); }

// A block that returns the rows of `cursor` (its columns named) lotes at a
// time in one row each: the columns `saidas` (name and type) numbered 0 to
// lotes - 1, those past the last row NULL (the first column of a row is
// never NULL). Returning one wide row instead of lotes narrow ones costs the
// engine and the program a fraction of the time per row. `entradas` declares
// the block's parameters (bound in order as "?").
QString emLotes(const QString &entradas, const std::vector<std::pair<QString, QString>> &saidas, const QString &cursor, int lotes)
{
    QStringList retorno, limpa, busca;
    for (int i = 0; i < lotes; ++i) {
        QStringList nomes;
        for (const auto &[nome, tipo] : saidas) {
            retorno << QStringLiteral("%1%2 %3").arg(nome).arg(i).arg(tipo);
            limpa << QStringLiteral("%1%2 = NULL;").arg(nome).arg(i);
            nomes << nome + QString::number(i);
        }
        busca << QStringLiteral("FETCH C INTO %1; IF (ROW_COUNT = 0) THEN BEGIN %2LEAVE; END")
                     .arg(nomes.join(QStringLiteral(", ")), i > 0 ? QStringLiteral("SUSPEND; ") : QString());
    }
    return QStringLiteral("EXECUTE BLOCK (%1) RETURNS (%2) AS DECLARE C CURSOR FOR (%3); BEGIN OPEN C; "
                          "WHILE (1 = 1) DO BEGIN %4 %5 SUSPEND; END CLOSE C; END")
        .arg(entradas, retorno.join(QStringLiteral(", ")), cursor, limpa.join(QLatin1Char(' ')), busca.join(QLatin1Char(' ')));
}

// Reads the rows of an emLotes block: leLinha(st, first column of the row).
void leLotes(FbStatement &st, int porLinha, int lotes, const std::function<void(const FbStatement &, int)> &leLinha)
{
    st.open();
    while (st.fetch())
        for (int i = 0; i < lotes && !st.value(i * porLinha).isNull(); ++i)
            leLinha(st, i * porLinha);
}

} // namespace

TdmMaAnexo02::TdmMaAnexo02() = default;
TdmMaAnexo02::~TdmMaAnexo02() = default;

TdmAnexoMA::Moldura TdmMaAnexo02::moldura() const
{
    Moldura m = molduraInstrucao014(QStringLiteral("ANEXO 02"), QStringLiteral("MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO-MDE"));
    m.exercicioNoPeriodo = true;
    m.nomeExibido = QStringLiteral("ANEXO II - Manutenção e Desenvolvimento do Ensino-MDE");
    return m;
}

QString TdmMaAnexo02::exclusaoFundeb(int ano)
{
    if (ano < 2019)
        return QStringLiteral("(DESDIS.TIPO <> 'FO' AND DESDIS.TIPO <> 'FM')");
    const QStringList fontes = ano <= 2021 ? QStringList{QStringLiteral("_.112.%"), QStringLiteral("_.113.%"),
                                                         QStringLiteral("_.114.%"), QStringLiteral("_.115.%"),
                                                         QStringLiteral("_.116%"), QStringLiteral("_.117.%")}
                                           : QStringList{QStringLiteral("_.54_.%")};
    return QStringLiteral("NOT ") + RegrasEducacao::qualquerMascara(QStringLiteral("DESDIS.FONTE_STN"), fontes);
}

std::pair<QDate, QDate> TdmMaAnexo02::janelaMes(const QDate &inicio, int ano)
{
    const int mes = inicio.month();
    return {QDate(ano, mes, 1), QDate(ano, mes, UltimoDiaMes(mes, ano))};
}

void TdmMaAnexo02::leLinhas(ClientDataSet &ds, const QDate &mesDe, const QDate &mesAte, const QDate &ate,
                            const QString &reserva, int compromissosPorFaixa)
{
    // A key is a line when it has liquidations up to the end date; its
    // month amount is 0 when it has none in the month. The amounts are
    // summed exactly and read as floating point.
    const RegrasEducacao::FormaEstagio f = liquidada(std::max(ate, mesAte));
    const QString ateFim = QStringLiteral("VIEWLIQ.DATAE <= :ATE");
    const QString noMes = QStringLiteral("VIEWLIQ.DATAE >= :MES_DE AND VIEWLIQ.DATAE <= :MES_ATE");
    const QString datas = QStringLiteral("(%1 <= :ATE OR (%1 >= :MES_DE AND %1 <= :MES_ATE))").arg(f.data);
    const FbParams params{{QStringLiteral("ATE"), ate}, {QStringLiteral("MES_DE"), mesDe}, {QStringLiteral("MES_ATE"), mesAte}};
    const QDate ultimoDia = std::max(ate, mesAte);
    const bool pelaData = QDate(ultimoDia.year(), 1, 1).daysTo(ultimoDia) + 1 <= RegrasEducacao::diasPelaData;
    // With the reserve commitments left out, the commitments' read tells
    // the reserves (own kind) and the ties (PKEMPA) apart in the program
    // (the clause's subquery run on every commitment of the year costs more
    // than the rest of the pass). A reserve commitment of key 0 would leave
    // out every commitment without a tie (the clause reads a missing tie as
    // 0): the lookups of the lines' own commitments then.
    const bool reservaFora = !reserva.isEmpty();
    const bool reservaConhecida =
        reserva == RegrasEducacao::clausulaReserva(DbValue(QStringLiteral("F")), RegrasEducacao::Apelidos::Nenhum);
    const bool pelasFichas =
        pelaData
        || (reservaFora
            && (!reservaConhecida
                || !Conexao()->select(QStringLiteral("SELECT 1 FROM DESPES WHERE DESPES.PKEMP = 0 AND DESPES.TPEM = 'RD'")).rows.empty()));
    QString sql;
    if (RegrasEducacao::plano() == RegrasEducacao::Plano::ComoEscrito) {
        sql = QStringLiteral("SELECT %1 AS CHAVE, %2, CAST(SUM(CASE WHEN %6 THEN VIEWLIQ.VADEM END) AS DOUBLE PRECISION) AS ACUMULADO, "
                             "CAST(COALESCE(SUM(CASE WHEN %7 THEN VIEWLIQ.VADEM END), 0) AS DOUBLE PRECISION) AS VADEM_PERIODO %3 "
                             "AND %5 GROUP BY 1, %4 HAVING COUNT(CASE WHEN %6 THEN 1 END) > 0 ORDER BY 1")
                  .arg(chave, colunas, origem(reserva, Ano, f), grupos, datas, ateFim, noMes);
    } else if (pelasFichas) {
        // Up to a month from the start of the year the few liquidations of
        // those days are found through their date, else through each
        // commitment of the lines' allocations; summed by allocation, then
        // by key, then named.
        sql = QStringLiteral(
                  "SELECT K.CHAVE, K.FUNCAO, TABFUNCAO.NOME, K.SUBFUNCAO, TABSUBFUNCAO.NOME AS NOME_1, K.PROGRAMA, "
                  "TABPROGRAMA.NOME AS NOME_2, CAST(K.ACUMULADO AS DOUBLE PRECISION) AS ACUMULADO, "
                  "CAST(K.VADEM_PERIODO AS DOUBLE PRECISION) AS VADEM_PERIODO FROM "
                  "(SELECT %1 AS CHAVE, DESDIS.FUNCAO, DESDIS.SUBFUNCAO, DESDIS.PROGRAMA, SUM(F.ACUMULADO) AS ACUMULADO, "
                  "COALESCE(SUM(F.PERIODO), 0) AS VADEM_PERIODO FROM "
                  "(SELECT DESDIS.FICHA, SUM(CASE WHEN %2 THEN VIEWLIQ.VADEM END) AS ACUMULADO, "
                  "SUM(CASE WHEN %3 THEN VIEWLIQ.VADEM END) AS PERIODO, COUNT(CASE WHEN %2 THEN 1 END) AS LIQUIDACOES "
                  "FROM %4 WHERE DESDIS.FUNCAO = '12' AND %5%6 AND %7 GROUP BY DESDIS.FICHA) F "
                  "INNER JOIN DESDIS ON DESDIS.FICHA = F.FICHA GROUP BY 1, 2, 3, 4 HAVING SUM(F.LIQUIDACOES) > 0) K "
                  "INNER JOIN TABFUNCAO ON TABFUNCAO.FUNCAO = K.FUNCAO INNER JOIN TABSUBFUNCAO ON TABSUBFUNCAO.SUBFUNCAO = K.SUBFUNCAO "
                  "INNER JOIN TABPROGRAMA ON TABPROGRAMA.PROGRAMA = K.PROGRAMA ORDER BY 1")
                  .arg(chave, ateFim, noMes, f.tabelas, exclusaoFundeb(Ano), reserva, datas);
    }
    if (!sql.isEmpty()) {
        observaConsulta(sql, params);
        ClientDataSet r;
        r.loadFromQuery(*Conexao(), sql, params);
        defineCampos(ds);
        for (r.first(); !r.eof(); r.next()) {
            std::vector<DbValue> linha;
            for (int i = 0; i < 7; ++i)
                linha.push_back(r.value(i));
            linha.push_back(valor(r.value(QStringLiteral("ACUMULADO"))));
            linha.push_back(valor(r.value(QStringLiteral("VADEM_PERIODO"))));
            ds.appendRecord(linha);
        }
        ds.first();
        return;
    }

    // Longer: the liquidations of the dates read once through their date
    // index (key, amount, whether up to the end, whether in the month) and
    // kept sorted by commitment key (13 bytes each); then the commitments
    // over the keys those liquidations name, a range of keys at a time
    // (key, allocation), each looked up among the kept liquidations and
    // summed here by allocation: neither the database's hash join nor its
    // grouping of a million rows. Both come packed, many rows to a returned
    // row (emLotes). With the reserve commitments left out, the same rows
    // say whether a commitment is a reserve and which one it is tied to
    // (PKEMPA); a commitment tied to one is taken out once every reserve of
    // the range is known, a tie outside the range looked up by its key.
    const QString sqlFichas = QStringLiteral("SELECT DESDIS.FICHA, %1 AS CHAVE, %2 FROM DESDIS "
                                             "INNER JOIN TABFUNCAO ON TABFUNCAO.FUNCAO = DESDIS.FUNCAO "
                                             "INNER JOIN TABSUBFUNCAO ON TABSUBFUNCAO.SUBFUNCAO = DESDIS.SUBFUNCAO "
                                             "INNER JOIN TABPROGRAMA ON TABPROGRAMA.PROGRAMA = DESDIS.PROGRAMA "
                                             "WHERE DESDIS.FUNCAO = '12' AND %3 ORDER BY 2, 1")
                                  .arg(chave, colunas, exclusaoFundeb(Ano));
    observaConsulta(sqlFichas, {});
    const FbResult fichas = Conexao()->select(sqlFichas);
    struct Soma
    {
        std::optional<Decimal> acumulado, periodo;
        std::int64_t liquidacoes = 0;
    };
    // the sums of the lines' allocations, by allocation
    QHash<qint64, Soma> porFicha;
    for (const auto &l : fichas.rows)
        porFicha.insert(l[0].toInt(), Soma{});

    // 13 bytes, unpadded
#pragma pack(push, 1)
    struct Liquidacao
    {
        std::int32_t pkemp; // DESPES.PKEMP is an INTEGER
        std::int64_t unidades;
        std::uint8_t marcas; // ateFimMarca, noMesMarca, semValorMarca
    };
#pragma pack(pop)
    constexpr std::uint8_t ateFimMarca = 1, noMesMarca = 2, semValorMarca = 4;
    // a deque grows without copying what it holds (the year's 1.06 million
    // liquidations about 14 MB)
    std::deque<Liquidacao> liquidacoes;
    int escala = 0;
    FbTransaction tr(*Conexao());
    {
        const int lotes = 32;
        const QString linhasLiquidacoes =
            QStringLiteral("SELECT VIEWLIQ.PKEMP, VIEWLIQ.VADEM, CASE WHEN %1 THEN 1 ELSE 0 END + CASE WHEN %2 THEN 2 ELSE 0 END AS M "
                           "FROM VIEWLIQ WHERE VIEWLIQ.DATAE <= :ATE OR (VIEWLIQ.DATAE >= :MES_DE AND VIEWLIQ.DATAE <= :MES_ATE)")
                .arg(ateFim, noMes);
        const QString sqlLiquidacoes = emLotes(QStringLiteral("ATE DATE = ?, MES_DE DATE = ?, MES_ATE DATE = ?"),
                                               {{QStringLiteral("P"), QStringLiteral("TYPE OF COLUMN VIEWLIQ.PKEMP")},
                                                {QStringLiteral("V"), QStringLiteral("TYPE OF COLUMN VIEWLIQ.VADEM")},
                                                {QStringLiteral("M"), QStringLiteral("SMALLINT")}},
                                               linhasLiquidacoes, lotes);
        // observed as the rows the block packs (its variables are no
        // markers to bind)
        observaConsulta(linhasLiquidacoes, params);
        const std::vector<DbValue> datasLote{ate, mesDe, mesAte};
        FbStatement st(tr, sqlLiquidacoes, FbStatement::Markers::AsWritten);
        st.bindAll(datasLote);
        escala = -st.columns().at(1).scale;
        leLotes(st, 3, lotes, [&](const FbStatement &r, int c) {
            const DbValue v = r.value(c + 1);
            Liquidacao l{static_cast<std::int32_t>(r.value(c).toInt()), 0, static_cast<std::uint8_t>(r.value(c + 2).toInt())};
            if (v.isNull())
                l.marcas |= semValorMarca;
            else
                l.unidades = v.toDecimal().rescaled(escala).units();
            liquidacoes.push_back(l);
        });
    }
    std::sort(liquidacoes.begin(), liquidacoes.end(),
              [](const Liquidacao &x, const Liquidacao &y) { return x.pkemp < y.pkemp; });
    auto somaLiquidacoes = [&](Soma &s, std::int32_t pkemp) {
        auto l = std::lower_bound(liquidacoes.begin(), liquidacoes.end(), pkemp,
                                  [](const Liquidacao &x, std::int32_t k) { return x.pkemp < k; });
        for (; l != liquidacoes.end() && l->pkemp == pkemp; ++l) {
            const bool comValor = !(l->marcas & semValorMarca);
            const Decimal v(l->unidades, escala);
            if (l->marcas & ateFimMarca) {
                ++s.liquidacoes;
                if (comValor)
                    s.acumulado = s.acumulado ? *s.acumulado + v : v;
            }
            if ((l->marcas & noMesMarca) && comValor)
                s.periodo = s.periodo ? *s.periodo + v : v;
        }
    };

    if (!liquidacoes.empty()) {
        const std::int64_t primeira = liquidacoes.front().pkemp, ultima = liquidacoes.back().pkemp;
        // a reserve's allocation read as NULL
        const int lotes = 64;
        std::vector<std::pair<QString, QString>> saidas{{QStringLiteral("P"), QStringLiteral("TYPE OF COLUMN DESPES.PKEMP")},
                                                        {QStringLiteral("F"), QStringLiteral("TYPE OF COLUMN DESPES.FICHA")}};
        if (reservaFora)
            saidas.emplace_back(QStringLiteral("T"), QStringLiteral("TYPE OF COLUMN DESPES.PKEMPA"));
        const QString linhasCompromissos =
            reservaFora ? QStringLiteral("SELECT DESPES.PKEMP, CASE WHEN DESPES.TPEM = 'RD' THEN NULL ELSE DESPES.FICHA END AS F, "
                                         "DESPES.PKEMPA FROM DESPES WHERE DESPES.PKEMP >= :A AND DESPES.PKEMP <= :B")
                        : QStringLiteral("SELECT DESPES.PKEMP, DESPES.FICHA FROM DESPES WHERE DESPES.PKEMP >= :A AND DESPES.PKEMP <= :B");
        const QString sqlCompromissos =
            emLotes(QStringLiteral("A TYPE OF COLUMN DESPES.PKEMP = ?, B TYPE OF COLUMN DESPES.PKEMP = ?"), saidas, linhasCompromissos, lotes);
        FbStatement st(tr, sqlCompromissos, FbStatement::Markers::AsWritten);
        // with the reserves left out: the reserves of the keys read and the
        // lines' commitments tied to a commitment
        std::vector<std::int32_t> reservas;
        struct Atada
        {
            std::int32_t pkemp, pkempa, ficha;
        };
        std::vector<Atada> atadas;
        percorreFaixasChave(*Conexao(), QStringLiteral("SELECT MIN(DESPES.PKEMP) FROM DESPES WHERE DESPES.PKEMP >= :A"),
                            compromissosPorFaixa, [&](std::int64_t a, std::int64_t b) {
                                if (a > ultima)
                                    return std::int64_t(-1);
                                if (b < primeira)
                                    return std::int64_t(0);
                                const std::vector<DbValue> p{DbValue(std::max(a, primeira)), DbValue(std::min(b, ultima))};
                                observaConsulta(linhasCompromissos, {{QStringLiteral("A"), p[0]}, {QStringLiteral("B"), p[1]}});
                                st.bindAll(p);
                                std::int64_t lidas = 0;
                                leLotes(st, int(saidas.size()), lotes, [&](const FbStatement &r, int c) {
                                    ++lidas;
                                    const auto pkemp = static_cast<std::int32_t>(r.value(c).toInt());
                                    const DbValue ficha = r.value(c + 1);
                                    if (ficha.isNull()) { // a reserve
                                        reservas.push_back(pkemp);
                                        return;
                                    }
                                    const auto s = porFicha.find(ficha.toInt());
                                    if (s == porFicha.end())
                                        return;
                                    if (reservaFora) {
                                        const DbValue atadaA = r.value(c + 2);
                                        if (!atadaA.isNull()) {
                                            atadas.push_back({pkemp, static_cast<std::int32_t>(atadaA.toInt()),
                                                              static_cast<std::int32_t>(s.key())});
                                            return;
                                        }
                                    }
                                    somaLiquidacoes(*s, pkemp);
                                });
                                return lidas;
                            });
        if (reservaFora && !atadas.empty()) {
            // ties to a key outside the keys read: asked by key, a bound
            // list at a time
            std::sort(reservas.begin(), reservas.end());
            std::vector<std::int32_t> fora;
            for (const Atada &t : atadas)
                if (t.pkempa < primeira || t.pkempa > ultima)
                    fora.push_back(t.pkempa);
            std::sort(fora.begin(), fora.end());
            fora.erase(std::unique(fora.begin(), fora.end()), fora.end());
            constexpr std::size_t porLista = 200;
            for (std::size_t i = 0; i < fora.size(); i += porLista) {
                const std::size_t n = std::min(porLista, fora.size() - i);
                QStringList marcadores;
                std::vector<DbValue> chaves;
                for (std::size_t j = 0; j < n; ++j) {
                    marcadores << QStringLiteral("?");
                    chaves.emplace_back(fora[i + j]);
                }
                const QString sqlReservas = QStringLiteral("SELECT DESPES.PKEMP FROM DESPES WHERE DESPES.TPEM = 'RD' AND DESPES.PKEMP IN (%1)")
                                                .arg(marcadores.join(QStringLiteral(", ")));
                observaConsultaPosicional(sqlReservas, chaves);
                for (const auto &r : Conexao()->select(sqlReservas, chaves).rows)
                    reservas.push_back(static_cast<std::int32_t>(r[0].toInt()));
            }
            std::sort(reservas.begin(), reservas.end());
            for (const Atada &t : atadas)
                if (!std::binary_search(reservas.begin(), reservas.end(), t.pkempa))
                    somaLiquidacoes(porFicha[t.ficha], t.pkemp);
        }
    }
    tr.commit();
    // The allocations come in their key's order; keys equal but for
    // trailing blanks are one key, as the database groups them.
    defineCampos(ds);
    std::size_t i = 0;
    while (i < fichas.rows.size()) {
        const std::vector<DbValue> &primeira = fichas.rows[i];
        const QString k = RegrasEducacao::semBrancosFinais(primeira[1].toString());
        Soma total;
        for (; i < fichas.rows.size() && RegrasEducacao::semBrancosFinais(fichas.rows[i][1].toString()) == k; ++i) {
            const Soma &s = porFicha[fichas.rows[i][0].toInt()];
            if (s.acumulado)
                total.acumulado = total.acumulado ? *total.acumulado + *s.acumulado : *s.acumulado;
            if (s.periodo)
                total.periodo = total.periodo ? *total.periodo + *s.periodo : *s.periodo;
            total.liquidacoes += s.liquidacoes;
        }
        if (total.liquidacoes == 0)
            continue;
        std::vector<DbValue> linha(primeira.begin() + 1, primeira.begin() + 8);
        // a liquidation without an amount counts for the line, not in its sums
        linha.push_back(total.acumulado ? RegrasEducacao::comoDouble(*total.acumulado) : 0.0);
        linha.push_back(total.periodo ? RegrasEducacao::comoDouble(*total.periodo) : 0.0);
        ds.appendRecord(linha);
    }
    ds.first();
}

void TdmMaAnexo02::leLinhasSeparadas(ClientDataSet &ds, const QDate &mesDe, const QDate &mesAte, const QDate &ate,
                                     const QString &reserva)
{
    ClientDataSet mes, acum;
    // the month's range read through its date index, the accumulated one from the allocations
    const RegrasEducacao::FormaEstagio doMes = RegrasEducacao::formaEstagio(
        RegrasEducacao::Estagio::Liquidada, RegrasEducacao::Apelidos::Nenhum, int(mesDe.daysTo(mesAte)) + 1);
    const RegrasEducacao::FormaEstagio acumulada = liquidada(ate);
    mes.loadFromQuery(*Conexao(),
                      QStringLiteral("SELECT %1 AS CHAVE, CAST(COALESCE(SUM(VIEWLIQ.VADEM), 0) AS DOUBLE PRECISION) AS VADEM %2 "
                                     "AND %3 BETWEEN :MES_DE AND :MES_ATE GROUP BY 1 ORDER BY 1")
                          .arg(chave, origem(reserva, Ano, doMes), doMes.data),
                      FbParams{{QStringLiteral("MES_DE"), mesDe}, {QStringLiteral("MES_ATE"), mesAte}});
    acum.loadFromQuery(*Conexao(),
                       QStringLiteral("SELECT %1 AS CHAVE, %2, CAST(SUM(VIEWLIQ.VADEM) AS DOUBLE PRECISION) AS ACUMULADO %3 "
                                      "AND %5 <= :ATE GROUP BY 1, %4 ORDER BY 1")
                           .arg(chave, colunas, origem(reserva, Ano, acumulada), grupos, acumulada.data),
                       FbParams{{QStringLiteral("ATE"), ate}});
    defineCampos(ds);
    for (acum.first(); !acum.eof(); acum.next()) {
        std::vector<DbValue> linha;
        for (int i = 0; i < 7; ++i)
            linha.push_back(acum.value(i));
        linha.push_back(valor(acum.value(QStringLiteral("ACUMULADO"))));
        linha.push_back(mes.locate(QStringLiteral("CHAVE"), {acum.value(0)}) ? valor(mes.value(QStringLiteral("VADEM"))) : 0.0);
        ds.appendRecord(linha);
    }
    ds.first();
}

void TdmMaAnexo02::geraAnexo()
{
    const auto [mesDe, mesAte] = janelaMes(inicio(), Ano);
    auto contribuicao = [&](const QString &quando, const FbParams &params) {
        const QString sql = QStringLiteral("SELECT SUM(RECEIT.VAREC) FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA "
                                           "WHERE (RECDIS.CODRE LIKE '97%' OR RECDIS.CODRE LIKE '95%') AND ")
                            + quando;
        observaConsulta(sql, params);
        ClientDataSet r;
        r.loadFromQuery(*Conexao(), sql, params);
        const DbValue v = r.value(0);
        return v.isNull() ? Decimal() : -v.toDecimal();
    };
    const Decimal contribMes = contribuicao(QStringLiteral("RECEIT.DTLAN BETWEEN :DE AND :ATE"),
                                            {{QStringLiteral("DE"), mesDe}, {QStringLiteral("ATE"), mesAte}});
    const Decimal contribAcum = contribuicao(QStringLiteral("RECEIT.DTLAN <= :ATE"), {{QStringLiteral("ATE"), fim()}});
    const QString reserva = RegrasEducacao::leClausulaReserva(dm->qrAtualiza, RegrasEducacao::Apelidos::Nenhum);
    leLinhas(QACUMULADO, mesDe, mesAte, fim(), reserva);
    const bool vazio = QACUMULADO.isEmpty();
    if (vazio) {
        const QString zero = QStringLiteral("0");
        QACUMULADO.appendRecord({zero, zero, zero, zero, zero, zero, zero, 0.0, 0.0});
        QACUMULADO.first();
    }
    // the subtotal as shown, plus the contribution as shown
    auto mostrado = [](double v) { return Decimal(static_cast<std::int64_t>(std::llround(v * 100.0)), 2); };
    const Decimal subMes = mostrado(QACUMULADO.sum(QStringLiteral("VADEM_PERIODO")).toDouble());
    const Decimal subAcum = mostrado(QACUMULADO.sum(QStringLiteral("ACUMULADO")).toDouble());
    montaRelatorio(Formatos::FormatFloat(mascaraValor, contribMes), Formatos::FormatFloat(mascaraValor, contribAcum), vazio);
    m_relatorio->comp<Rotulo>(QStringLiteral("ppLinha2"))->texto = Formatos::FormatFloat(mascaraValor, subMes + contribMes);
    m_relatorio->comp<Rotulo>(QStringLiteral("ppLinha2B"))->texto = Formatos::FormatFloat(mascaraValor, subAcum + contribAcum);
}

void TdmMaAnexo02::aposImprimir() { QACUMULADO.close(); }

void TdmMaAnexo02::montaRelatorio(const QString &contribMes, const QString &contribAcum, bool vazio)
{
    const double y = novoRelatorio(QStringLiteral("Relatorio"));
    Relatorio &r = *m_relatorio;
    m_pipeline = std::make_unique<PipelineDataSet>(QACUMULADO);
    r.pipeline = m_pipeline.get();
    Banda &cab = r.cabecalho;
    rotulo(cab, QStringLiteral("ppLabelFuncao"), QRectF(0, y, 90, 4), QStringLiteral("Função: 12 - Educação"), Alinhamento::Esquerda, true);
    rotulo(cab, QStringLiteral("ppLabelDespesa"), QRectF(xMes, y, 203 - xMes, 4), QStringLiteral("Despesa Liquidadas"),
           Alinhamento::Centro, true);
    rotulo(cab, QStringLiteral("ppLabelSub"), QRectF(0, y + 5, 10, 4), QStringLiteral("Sub."), Alinhamento::Esquerda, true);
    rotulo(cab, QStringLiteral("ppLabelPrograma"), QRectF(11, y + 5, 18, 4), QStringLiteral("Programa"), Alinhamento::Esquerda, true);
    rotulo(cab, QStringLiteral("ppLabelEspecificacao"), QRectF(30, y + 5, 100, 4), QStringLiteral("ESPECIFICAÇÃO"),
           Alinhamento::Esquerda, true);
    titulosMes(cab, y + 5);
    cab.altura = y + 10;

    Grupo &gf = r.adicionaGrupo(QStringLiteral("GrupoFuncao"), {QStringLiteral("FUNCAO")});
    gf.cabecalho.altura = 5;
    gf.cabecalho.visivel = !vazio;
    auto &nf = quebraECresce(gf.cabecalho.adiciona<TextoBD>(QStringLiteral("NOME"), QRectF(0, 0.5, 130, 4), m_pipeline.get(), QStringLiteral("NOME")));
    nf.fonte.negrito = true;
    Grupo &gs = r.adicionaGrupo(QStringLiteral("GrupoSubfuncao"), {QStringLiteral("SUBFUNCAO")});
    gs.cabecalho.altura = 5;
    gs.cabecalho.visivel = !vazio;
    gs.cabecalho.adiciona<TextoBD>(QStringLiteral("SUBFUNCAO"), QRectF(0, 0.5, 10, 4), m_pipeline.get(), QStringLiteral("SUBFUNCAO"));
    quebraECresce(gs.cabecalho.adiciona<TextoBD>(QStringLiteral("NOME_1"), QRectF(11, 0.5, 119, 4), m_pipeline.get(), QStringLiteral("NOME_1")));

    r.detalhe.altura = 4.5;
    auto &prog = r.detalhe.adiciona<TextoBD>(QStringLiteral("PROGRAMA"), QRectF(11, 0, 18, 4), m_pipeline.get(), QStringLiteral("PROGRAMA"));
    prog.visivel = !vazio;
    auto &nome = quebraECresce(r.detalhe.adiciona<TextoBD>(QStringLiteral("NOME_2"), QRectF(30, 0, 102, 4), m_pipeline.get(), QStringLiteral("NOME_2")));
    nome.fonte.tamanho = 7;
    nome.visivel = !vazio;
    auto &vm = r.detalhe.adiciona<TextoBD>(QStringLiteral("VADEM_PERIODO"), QRectF(xMes, 0, larguraValor, 4), m_pipeline.get(),
                                           QStringLiteral("VADEM_PERIODO"));
    auto &va = r.detalhe.adiciona<TextoBD>(QStringLiteral("ACUMULADO"), QRectF(xAcumulado, 0, larguraValor, 4), m_pipeline.get(),
                                           QStringLiteral("ACUMULADO"));
    for (TextoBD *t : {&vm, &va}) {
        t->formato = mascaraValor;
        t->alinhamento = Alinhamento::Direita;
        t->fonte.tamanho = 7;
    }
    // the amount up to the month only for a line with a program code,
    // decided on each line
    r.detalhe.antesImprimir = [this, v = &va](Banda &) {
        v->visivel = !m_pipeline->valor(QStringLiteral("PROGRAMA")).toString().trimmed().isEmpty();
    };

    Banda &sum = r.sumario;
    rotulo(sum, QStringLiteral("ppLabelSubtotal"), QRectF(30, 1, 90, 4), QStringLiteral("SUBTOTAL"), Alinhamento::Esquerda, true);
    for (const auto &[campo, x] : {std::pair{QStringLiteral("VADEM_PERIODO"), xMes}, std::pair{QStringLiteral("ACUMULADO"), xAcumulado}}) {
        auto &s = sum.adiciona<CalculoBD>(QStringLiteral("SUBTOTAL_") + campo, QRectF(x, 1, larguraValor, 4), m_pipeline.get(), campo);
        s.formato = mascaraValor;
        s.alinhamento = Alinhamento::Direita;
        s.fonte.negrito = true;
    }
    rotulo(sum, QStringLiteral("ppLabelContribuicao"), QRectF(30, 6, 90, 4), QStringLiteral("Contribuição ao FUNDEB"));
    rotulo(sum, QStringLiteral("ppLinha1"), QRectF(xMes, 6, larguraValor, 4), contribMes, Alinhamento::Direita);
    rotulo(sum, QStringLiteral("ppLinha1B"), QRectF(xAcumulado, 6, larguraValor, 4), contribAcum, Alinhamento::Direita);
    rotulo(sum, QStringLiteral("ppLabelTotal"), QRectF(30, 11, 90, 4), QStringLiteral("TOTAL"), Alinhamento::Esquerda, true);
    rotulo(sum, QStringLiteral("ppLinha2"), QRectF(xMes, 11, larguraValor, 4), QString(), Alinhamento::Direita, true);
    rotulo(sum, QStringLiteral("ppLinha2B"), QRectF(xAcumulado, 11, larguraValor, 4), QString(), Alinhamento::Direita, true);
    adicionaRodapeAnexo(sum, 18);
    sum.altura = 80;
}
