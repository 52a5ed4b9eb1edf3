/*
 * Computes the lines of a revenue table for one quarter into qrAnalitico and writes the
 * accumulated amounts to the spreadsheet. calcula has two routes to the figures: the default one
 * sums the postings by card once, finds which cards of each query set meet which line and adds
 * them up in memory; the other runs three queries per line, built by consultas. Both start from
 * the same filter texts, which condicao trims for use inside a CASE. exporta reads what calcula
 * left in the table, so it must run after it.
 */
#include "tce_sp/quadros_receitas/ModeloQuadro1.h"

#include "tce_sp/pattern/ExportacaoPlanilha.h"
#include "tce_sp/quadros_receitas/SomaQuadro.h"
#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbStatement.h"
#include "statements/pattern/TdmDemonstrativo.h"

#include <QHash>
#include <QMap>

#include <cmath>

using LinhasQuadro1::Conjunto;

namespace {

// The income and credit sets read the entries of the fichas of share 100
// that meet the condition.
const QString receitFicha100 = QStringLiteral(
    "SELECT SUM(VAREC) AS %1 FROM RECEIT WHERE (%2) AND FICHA IN (SELECT FICHA FROM RECDIS WHERE PERCE=100 AND ");
const QString noTrimestre = QStringLiteral("DTLAN>=:D1 AND DTLAN<=:D2");
// Has no lower bound, so postings dated before the quarter are included. Queries built with it
// contain no :D1, which is why calcula binds a separate parameter set for them.
const QString ateFim = QStringLiteral("DTLAN<=:D2");

} // namespace

// Joins each set's opening to the line's filter. Except for QSE and the deductions, the opening
// leaves one parenthesis open and the filter closes it: "(SELECT FICHA FROM RECDIS WHERE TIPO='ED'
// AND" is completed by "(codre like '1721.01.05%') )". The filter is appended after arg has run,
// so its percent signs are not read as placeholders.
ModeloQuadro1::Consultas ModeloQuadro1::consultas(const LinhasQuadro1::Linha &l)
{
    Consultas c;
    // The empty texts tell calcula to run no query for the line and leave its amounts at zero.
    if (l.filtro.trimmed().isEmpty())
        return c;
    switch (l.conjunto) {
    case Conjunto::Ed:
    case Conjunto::EdSemPerce: {
        // IS NULL is needed because in SQL NULL<>100 is unknown, not true, and cards without a
        // share would drop out.
        const QString perce = l.conjunto == Conjunto::Ed ? QStringLiteral("(PERCE<>100 OR PERCE IS NULL) AND ") : QString();
        const QString base = QStringLiteral("SELECT SUM(VAREC) AS %1 FROM RECEIT WHERE (%2) AND FICHA IN "
                                            "(SELECT FICHA FROM RECDIS WHERE TIPO='ED' AND ") + perce;
        c.valor = base.arg(QStringLiteral("VALOR"), noTrimestre) + l.filtro;
        c.acumulada = base.arg(QStringLiteral("ACUMULADA"), ateFim) + l.filtro;
        // The share is not tested here, so a card with PERCE 100 counts in the budget of an Ed
        // line although its postings do not count in the collected amounts.
        c.orcada = QStringLiteral("SELECT SUM(TOTOR) AS ORCADA FROM RECDIS WHERE (RECDIS.TIPO='ED' AND ") + l.filtro;
        break;
    }
    case Conjunto::Deducoes: {
        // the deduction postings name the reduced card in FICHADEDUZ
        const QString base = QStringLiteral("SELECT SUM(VAREC) AS %1 FROM RECEIT INNER JOIN RECDIS A ON A.FICHA=RECEIT.FICHADEDUZ "
                                            "WHERE (%2) AND A.CODRE LIKE :MASCARA");
        c.valor = base.arg(QStringLiteral("VALOR"), noTrimestre);
        c.acumulada = base.arg(QStringLiteral("ACUMULADA"), ateFim);
        c.orcada = QStringLiteral("SELECT SUM(R.VALOR) AS ORCADA FROM RECORC_DEDUCOES R WHERE R.CODRE LIKE :MASCARA");
        // Only the budget query gets its mask here; the two posting queries also contain :MASCARA,
        // which calcula binds next to the dates.
        c.paramsOrcada[QStringLiteral("MASCARA")] = l.filtro;
        break;
    }
    case Conjunto::Fundeb:
    case Conjunto::Credito:
        c.valor = receitFicha100.arg(QStringLiteral("VALOR"), noTrimestre) + l.filtro;
        c.acumulada = receitFicha100.arg(QStringLiteral("ACUMULADA"), ateFim) + l.filtro;
        c.orcada = QStringLiteral("SELECT SUM(TOTOR) AS ORCADA FROM RECDIS WHERE (") + l.filtro;
        break;
    case Conjunto::Rendimentos:
        c.valor = receitFicha100.arg(QStringLiteral("VALOR"), noTrimestre) + l.filtro;
        c.acumulada = receitFicha100.arg(QStringLiteral("ACUMULADA"), ateFim) + l.filtro;
        c.orcada = QStringLiteral("SELECT SUM(TOTOR) AS ORCADA FROM RECDIS WHERE FICHA IN "
                                  "(SELECT FICHA FROM RECDIS WHERE PERCE=100 AND ") + l.filtro;
        break;
    case Conjunto::Qse: {
        // The join gives the conditions access to RECTAB.NOMRE. No parenthesis is left open, so a
        // QSE filter must be balanced and wrapped as a whole; an OR at its top level would escape
        // PERCE=100.
        const QString base = QStringLiteral("SELECT SUM(RECEIT.VAREC) AS %1 FROM RECEIT INNER JOIN RECDIS ON RECEIT.FICHA=RECDIS.FICHA "
                                            "INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE WHERE %2 AND RECDIS.PERCE=100 AND ");
        c.valor = base.arg(QStringLiteral("VALOR"), QStringLiteral("RECEIT.DTLAN>=:D1 AND RECEIT.DTLAN<=:D2")) + l.filtro;
        c.acumulada = base.arg(QStringLiteral("ACUMULADA"), QStringLiteral("RECEIT.DTLAN<=:D2")) + l.filtro;
        c.orcada = QStringLiteral("SELECT SUM(TOTOR) AS ORCADA FROM RECDIS INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE WHERE ")
                   + l.filtro;
        break;
    }
    }
    return c;
}

// Counts the parentheses and cuts the surplus closing ones from the end: "(codre like '21%') and
// tipo='EF' )" has a balance of -1 and loses its last parenthesis. A balanced filter, as in the
// QSE set, is only trimmed.
QString ModeloQuadro1::condicao(const LinhasQuadro1::Linha &l, const QString &parametroMascara)
{
    if (l.conjunto == Conjunto::Deducoes)
        return QStringLiteral("A.CODRE LIKE :") + parametroMascara;
    QString c = l.filtro.trimmed();
    int saldo = 0;
    // Parentheses inside an SQL text literal are not structure, so they are not counted between
    // quotes.
    bool aspas = false;
    for (QChar ch : c) {
        if (ch == u'\'')
            aspas = !aspas;
        else if (!aspas)
            saldo += ch == u'(' ? 1 : ch == u')' ? -1 : 0;
    }
    for (; saldo < 0 && c.endsWith(u')'); ++saldo)
        c = c.left(c.size() - 1).trimmed();
    return c;
}

namespace {

// The tables and the fixed conditions of a set: its cards (the RECDIS rows
// whose postings it counts, alias RECDIS or A) and its budget.
struct FormaConjunto
{
    QString cartoes;   // FROM ... WHERE: the set's cards
    QString orcamento; // FROM ... (WHERE ...)
    QString somaOrcada;
    // The deductions count the postings that name the card in FICHADEDUZ;
    // the others those posted on it.
    bool pelaDeducao = false;
};

// Repeats the fixed conditions of consultas; the two must change together, or the two routes of
// calcula give different figures.
FormaConjunto forma(Conjunto c)
{
    switch (c) {
    case Conjunto::Ed:
        return {QStringLiteral("RECDIS WHERE RECDIS.TIPO='ED' AND (RECDIS.PERCE<>100 OR RECDIS.PERCE IS NULL)"),
                QStringLiteral("RECDIS WHERE RECDIS.TIPO='ED'"), QStringLiteral("TOTOR")};
    case Conjunto::EdSemPerce:
        return {QStringLiteral("RECDIS WHERE RECDIS.TIPO='ED'"), QStringLiteral("RECDIS WHERE RECDIS.TIPO='ED'"), QStringLiteral("TOTOR")};
    case Conjunto::Deducoes:
        return {QStringLiteral("RECDIS A WHERE 1=1"), QStringLiteral("RECORC_DEDUCOES R"), QStringLiteral("R.VALOR"), true};
    case Conjunto::Fundeb:
    case Conjunto::Credito:
        return {QStringLiteral("RECDIS WHERE RECDIS.PERCE=100"), QStringLiteral("RECDIS"), QStringLiteral("TOTOR")};
    case Conjunto::Rendimentos:
        return {QStringLiteral("RECDIS WHERE RECDIS.PERCE=100"), QStringLiteral("RECDIS WHERE RECDIS.PERCE=100"),
                QStringLiteral("TOTOR")};
    case Conjunto::Qse:
        return {QStringLiteral("RECDIS INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE WHERE RECDIS.PERCE=100"),
                QStringLiteral("RECDIS INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE"), QStringLiteral("TOTOR")};
    }
    return {};
}

struct Somas
{
    Decimal valor, orcada, acumulada;
};

// The postings up to D2 summed by card: in the quarter and up to D2, by
// the card posted on and by the card a deduction names.
struct TotaisCartoes
{
    QHash<int, Somas> porFicha, porDeducao;
};

void soma(Somas &s, const DbValue &valor, const DbValue &acumulada)
{
    // A card whose postings all fall before D1 has a NULL quarter amount, since the CASE has no
    // ELSE, but still has an accumulated one. The two are therefore tested separately.
    if (!valor.isNull())
        s.valor = s.valor + valor.toDecimal();
    if (!acumulada.isNull())
        s.acumulada = s.acumulada + acumulada.toDecimal();
}

TotaisCartoes totaisCartoes(FbConnection &conexao, const QDate &d1, const QDate &d2)
{
    const QString sql = QStringLiteral("SELECT RECEIT.FICHA, RECEIT.FICHADEDUZ, SUM(CASE WHEN RECEIT.DTLAN>=:D1 THEN RECEIT.VAREC END) AS V, "
                                       "SUM(RECEIT.VAREC) AS A FROM RECEIT WHERE RECEIT.DTLAN<=:D2 GROUP BY 1, 2");
    const FbParams params{{QStringLiteral("D1"), d1}, {QStringLiteral("D2"), d2}};
    TdmDemonstrativo::observaConsulta(sql, params);
    TotaisCartoes t;
    for (const auto &linha : conexao.select(sql, params).rows) {
        // Grouping by both cards can give several rows for one FICHA, hence the adding up. An
        // amount of 100 on card 5 that names card 8 adds 100 to porFicha[5] and to porDeducao[8];
        // a set reads only one of the two maps.
        soma(t.porFicha[static_cast<int>(linha[0].toInt())], linha[2], linha[3]);
        if (!linha[1].isNull())
            soma(t.porDeducao[static_cast<int>(linha[1].toInt())], linha[2], linha[3]);
    }
    return t;
}

// Every line of a set: its cards (one query over the set's cards, a mark
// per line) adding up the postings by card, and its budget (one query, a
// column per line).
void somasDoConjunto(FbConnection &conexao, Conjunto conjunto, const QList<int> &indices, const QList<LinhasQuadro1::Linha> &linhas,
                     const TotaisCartoes &totais, QHash<int, Somas> &saida)
{
    // indices must not be empty, or the column lists below would be empty and the SQL invalid;
    // calcula passes only sets that have a line with a condition.
    const FormaConjunto f = forma(conjunto);
    const QString ficha = f.pelaDeducao ? QStringLiteral("A.FICHA") : QStringLiteral("RECDIS.FICHA");
    QStringList marcas, orcamento;
    FbParams pm, po;
    for (int i : indices) {
        // Numbered by the line's position in linhas: the first deduction of 01-A has index 13 and
        // gives the parameter M13 and the columns C13 and O13.
        const QString mascara = QStringLiteral("M%1").arg(i);
        const QString c = ModeloQuadro1::condicao(linhas[i], mascara);
        // The second arg scans the inserted condition too, so a filter must not contain a percent
        // sign directly followed by a digit.
        marcas << QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END AS C%2").arg(c).arg(i);
        // the budgeted deductions match the same mask on their own code
        const QString co = conjunto == Conjunto::Deducoes ? QStringLiteral("R.CODRE LIKE :") + mascara : c;
        orcamento << QStringLiteral("SUM(CASE WHEN %1 THEN %2 END) AS O%3").arg(co, f.somaOrcada).arg(i);
        if (conjunto == Conjunto::Deducoes) {
            pm[mascara] = linhas[i].filtro;
            po[mascara] = linhas[i].filtro;
        }
    }
    const QString sqlC = QStringLiteral("SELECT %1, %2 FROM %3").arg(ficha, marcas.join(QStringLiteral(", ")), f.cartoes);
    const QString sqlO = QStringLiteral("SELECT %1 FROM %2").arg(orcamento.join(QStringLiteral(", ")), f.orcamento);
    TdmDemonstrativo::observaConsulta(sqlC, pm);
    const FbResult cartoes = conexao.select(sqlC, pm);
    TdmDemonstrativo::observaConsulta(sqlO, po);
    const FbResult o = conexao.select(sqlO, po);
    const QHash<int, Somas> &porCartao = f.pelaDeducao ? totais.porDeducao : totais.porFicha;
    std::size_t k = 0;
    for (int i : indices) {
        Somas s;
        for (const auto &cartao : cartoes.rows) {
            // k is the line's place within indices. Column 0 holds the card, so the line's mark is
            // at k + 1, while its budget, in a row without that column, is at k. A card marked for
            // several lines adds to each of them.
            if (cartao[k + 1].toInt() != 1)
                continue;
            const auto it = porCartao.constFind(static_cast<int>(cartao[0].toInt()));
            if (it == porCartao.cend())
                continue;
            s.valor = s.valor + it->valor;
            s.acumulada = s.acumulada + it->acumulada;
        }
        s.orcada = o.rows.empty() || o.rows[0][k].isNull() ? Decimal(0, 2) : o.rows[0][k].toDecimal();
        // Stored even when no card matched, so that calcula finds an entry and does not turn to
        // the line's own queries.
        saida.insert(i, s);
        ++k;
    }
}

} // namespace

void ModeloQuadro1::calcula(FbConnection &conexao, int ano, int q, bool layoutApos2018, bool porLinha)
{
    qrAnalitico.close();
    qrAnalitico.clearFields();
    // The order in which the fields are added here must match the order of the values in
    // appendRecord below.
    for (const char *t : {"GRUPO", "SUBGRUPO", "SUBGRUPO2"})
        qrAnalitico.addField(QLatin1String(t), FieldType::String, 60);
    qrAnalitico.addField(QStringLiteral("CODIGO"), FieldType::String, 10);
    qrAnalitico.addField(QStringLiteral("NOME"), FieldType::String, 255);
    for (const char *t : {"ORCADA", "VALORTRIMESTRE", "ACUMULADO"})
        qrAnalitico.addField(QLatin1String(t), FieldType::Float);
    qrAnalitico.addField(QStringLiteral("LINHA"), FieldType::Integer);
    qrAnalitico.createDataSet();

    const QDate d1 = SomaQuadro::inicioTrimestre(ano, q), d2 = SomaQuadro::fimTrimestre(ano, q);
    const QList<LinhasQuadro1::Linha> linhas =
        m_variante == Variante::Q01A ? LinhasQuadro1::quadro1A(layoutApos2018) : LinhasQuadro1::quadro1B(layoutApos2018);
    // the postings read once, by card; the lines of each set add up their cards
    QHash<int, Somas> somas;
    if (!porLinha) {
        QMap<int, QList<int>> porConjunto;
        for (int i = 0; i < linhas.size(); ++i)
            if (!linhas[i].filtro.trimmed().isEmpty())
                porConjunto[static_cast<int>(linhas[i].conjunto)] << i;
        const TotaisCartoes totais = totaisCartoes(conexao, d1, d2);
        for (auto it = porConjunto.begin(); it != porConjunto.end(); ++it)
            somasDoConjunto(conexao, static_cast<Conjunto>(it.key()), it.value(), linhas, totais, somas);
    }
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhasQuadro1::Linha &l = linhas[i];
        const Consultas c = consultas(l);
        Decimal valor, orcada, acumulada;
        // On the default route every line with a condition has an entry in somas, so the query
        // branch serves porLinha only. A line without a condition reaches neither branch.
        if (somas.contains(i)) {
            valor = somas[i].valor;
            orcada = somas[i].orcada;
            acumulada = somas[i].acumulada;
        } else if (!c.valor.isEmpty()) {
            FbParams periodo{{QStringLiteral("D1"), d1}, {QStringLiteral("D2"), d2}};
            FbParams fim{{QStringLiteral("D2"), d2}};
            if (l.conjunto == Conjunto::Deducoes) {
                periodo[QStringLiteral("MASCARA")] = l.filtro;
                fim[QStringLiteral("MASCARA")] = l.filtro;
            }
            acumulada = SomaQuadro::soma(conexao, c.acumulada, fim);
            orcada = SomaQuadro::soma(conexao, c.orcada, c.paramsOrcada);
            valor = SomaQuadro::soma(conexao, c.valor, periodo);
        }
        qrAnalitico.appendRecord({l.grupo, l.subgrupo, QString(), QString(), l.nome, orcada.toDouble(), valor.toDouble(),
                                  acumulada.toDouble(), l.linha});
    }
    qrAnalitico.first();
}

double ModeloQuadro1::valorExportado(Variante variante, double acumulado)
{
    // The sign is dropped for every line of 01-A, not just the deductions: -1500 is exported as
    // 1500, while qrAnalitico keeps -1500. In 01-B it stays -1500.
    return variante == Variante::Q01A ? std::fabs(acumulado) : acumulado;
}

void ModeloQuadro1::exporta(ExportacaoPlanilha &exportacao)
{
    for (qrAnalitico.first(); !qrAnalitico.eof(); qrAnalitico.next()) {
        const int linha = static_cast<int>(qrAnalitico.asInteger(QStringLiteral("LINHA")));
        if (linha != 0)
            exportacao.escreveNumero(exportacao.coluna(), linha,
                                     valorExportado(m_variante, qrAnalitico.asFloat(QStringLiteral("ACUMULADO"))));
    }
    // The loop leaves the cursor at the end, so it is put back on the first line for the next
    // reader.
    qrAnalitico.first();
}
