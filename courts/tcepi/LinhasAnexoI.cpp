/*
 * Holds the expense lines of the statement as a table and gives two ways to compute the amounts of
 * a line. avalia() filters commitments already read and grouped by the query of sqlCompromissos(),
 * using comoLike() to apply the masks in memory. sqlLinha() puts the same tests into SQL for a
 * single line. Both queries share the column and filter text in somas, so a change to a rule must
 * keep the memory and SQL sides equal.
 */
#include "courts/tcepi/LinhasAnexoI.h"

namespace LinhasAnexoI {

namespace {

QStringList l(std::initializer_list<const char *> t)
{
    QStringList r;
    for (const char *s : t)
        r << QString::fromUtf8(s);
    return r;
}

} // namespace

const std::vector<LinhaDespesa> &despesasOrcamentarias()
{
    static const char *const correntes = "DESPESAS CORRENTES";
    static const char *const pessoal = "PESSOAL E ENCARGOS SOCIAIS";
    static const char *const outras = "OUTRAS DESPESAS CORRENTES";
    static const char *const mag = "MAGISTÉRIO";
    static const char *const trein = "TREIN./QUALIF. DE PESSOAL";
    static const char *const adm = "ADMINISTRATIVO";
    const QStringList fm{QStringLiteral("FM")}, fo{QStringLiteral("FO")};
    static const std::vector<LinhaDespesa> linhas{
        {correntes, pessoal, mag, "VENC. E VANT. FIXAS", fm, l({"3.1.__.11%", "3.1.__.34%", "3.1.__.92%"}), {}},
        {correntes, pessoal, mag, "SALARIO FAMILIA", fm, l({"3.1.__.09%"}), {}},
        {correntes, pessoal, mag, "CONTR. TEMPO DETERMINADO", fm, l({"3.1.__.04%"}), {}},
        {correntes, pessoal, mag, "OUTRAS DESP. VARIÁVEIS", fm, l({"3.1.__.16%"}), {}},
        {correntes, pessoal, mag, "OBRIGAÇÕES PATRONAIS", fm, l({"3.1.__.13%", "3.1.__.07%"}), {}},
        {correntes, pessoal, mag, "INDENIZ. E RESTIT. TRABALHISTAS", fm, l({"3.1.__.94%"}), {}},
        {correntes, pessoal, trein, "MATERIAL DE CONSUMO", fm, l({"3.3.__.30%"}), {}},
        {correntes, pessoal, trein, "PASS./DESP. DE LOCOMOÇÃO", fm, l({"3.3.__.33%"}), {}},
        {correntes, pessoal, trein, "SERVIÇOS DE CONSULTORIA", fm, l({"3.3.__.35%"}), {}},
        {correntes, pessoal, trein, "OUTROS SERV. ENC. P. FÍSICA", fm, l({"3.3.__.36%"}), {}},
        {correntes, pessoal, trein, "OUTROS SERV. ENC. P. JURÍDICA", fm, l({"3.3.__.39%"}), {}},
        {correntes, pessoal, adm, "VENC. E VANT. FIXAS", fo, l({"3.1.__.11%", "3.1.__.34%", "3.1.__.92%", "3.1.__.01%", "3.1.__.03%"}), {}},
        {correntes, pessoal, adm, "SALARIO FAMILIA", fo, l({"3.1.__.09%"}), {}},
        {correntes, pessoal, adm, "OUTRAS DESP. VARIÁVEIS", fo, l({"3.1.__.16%"}), {}},
        {correntes, pessoal, adm, "OBRIGAÇÕES PATRONAIS", fo, l({"3.1.__.13%", "3.1.__.07%"}), {}},
        {correntes, pessoal, adm, "CONTR. TEMPO DETERMINADO", fo, l({"3.1.__.04%"}), {}},
        {correntes, pessoal, adm, "INDENIZ. E REST. TRABALHISTAS", fo, l({"3.1.__.94%"}), {}},
        {correntes, outras, "MATERIAL DE CONSUMO", "_", fo, l({"3.3.__.30%"}), {}},
        {correntes, outras, "PASSAGENS/DESP.LOCOM.", "_", fo, l({"3.3.__.33%"}), {}},
        {correntes, outras, "REM. SERV. PESSOAIS", "_", fo, l({"3.3.__.36%", "3.3.__.39%"}), {}},
        {correntes, outras, "DIARIAS", "_", fo, l({"3.3.__.14%"}), {}},
        {correntes, outras, "OUTROS SERV./ENCARGOS", "_", fo, l({"3.3%"}),
         l({"3.3.__.30%", "3.3.__.33%", "3.3.__.36%", "3.3.__.39%", "3.3.__.14%"})},
        {"DESPESAS DE CAPITAL", "INVESTIMENTOS", "_", "_", fo + fm, l({"4%"}), {}},
    };
    return linhas;
}

bool comoLike(const QString &texto, const QString &mascara)
{
    // positions in the text and the mask, and where the last "%" may retry
    qsizetype t = 0, m = 0, estrela = -1, volta = 0;
    while (t < texto.size()) {
        if (m < mascara.size() && (mascara[m] == QLatin1Char('_') || mascara[m] == texto[t])) {
            ++t;
            ++m;
        } else if (m < mascara.size() && mascara[m] == QLatin1Char('%')) {
            // Remembers the "%" and first tries it as an empty run; volta is where the text
            // resumes if that fails.
            estrela = m++;
            volta = t;
        } else if (estrela >= 0) {
            m = estrela + 1;
            t = ++volta;
        } else {
            return false;
        }
    }
    while (m < mascara.size() && mascara[m] == QLatin1Char('%'))
        ++m;
    return m == mascara.size();
}

Valores avalia(const LinhaDespesa &linha, const std::vector<Compromisso> &compromissos)
{
    auto algum = [](const QString &catec, const QStringList &mascaras) {
        for (const QString &m : mascaras)
            if (comoLike(catec, m))
                return true;
        return false;
    };
    Valores v;
    for (const Compromisso &c : compromissos)
        if (linha.tipos.contains(c.tipo) && algum(c.catec, linha.mascaras) && !algum(c.catec, linha.exceto)) {
            v.noMes += c.noMes;
            v.ateMes += c.ateMes;
        }
    return v;
}

namespace {

// NOMES sums the rows of month :M and ATEMES those of every month up to it. The CASE gives NULL
// for the other months, which SUM skips, and COALESCE turns a sum without values into 0. The text
// ends inside the WHERE, so whatever is appended must start with a blank and AND, or with a
// closing clause such as GROUP BY.
const QString somas = QStringLiteral(
    "COALESCE(SUM(CASE WHEN EXTRACT(MONTH FROM DESPES.DATAE) = :M THEN DESPES.VADEM END), 0) AS NOMES, "
    "COALESCE(SUM(DESPES.VADEM), 0) AS ATEMES FROM DESPES JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
    "WHERE EXTRACT(MONTH FROM DESPES.DATAE) <= :M");

// The parentheses keep the ORs together, so that a NOT or AND outside applies to the whole list.
// An empty list would give "()", which is not valid SQL.
QString ou(const QString &coluna, const QStringList &mascaras)
{
    QStringList p;
    for (const QString &m : mascaras)
        p << coluna + QStringLiteral(" LIKE '") + m + QLatin1Char('\'');
    return QLatin1Char('(') + p.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

} // namespace

// The grouping columns come first, then the two sums, the same order as the members of
// Compromisso.
QString sqlCompromissos(const QString &clausulaReserva)
{
    return QStringLiteral("SELECT DESDIS.TIPO, DESPES.CATEC, ") + somas + clausulaReserva
           + QStringLiteral(" GROUP BY DESDIS.TIPO, DESPES.CATEC ORDER BY DESDIS.TIPO, DESPES.CATEC");
}

// Mirrors avalia(): IN for the kinds, the masks joined by OR, then NOT over the exceptions.
// Without a GROUP BY it returns one row even when nothing matches, with both amounts 0.
QString sqlLinha(const LinhaDespesa &linha, const QString &clausulaReserva)
{
    QStringList tipos;
    for (const QString &t : linha.tipos)
        tipos << QLatin1Char('\'') + t + QLatin1Char('\'');
    QString s = QStringLiteral("SELECT ") + somas + clausulaReserva + QStringLiteral(" AND DESDIS.TIPO IN (")
                + tipos.join(QStringLiteral(", ")) + QStringLiteral(") AND ") + ou(QStringLiteral("DESPES.CATEC"), linha.mascaras);
    // Most lines have no exceptions, and the clause must then be left out whole.
    if (!linha.exceto.isEmpty())
        s += QStringLiteral(" AND NOT ") + ou(QStringLiteral("DESPES.CATEC"), linha.exceto);
    return s;
}

} // namespace LinhasAnexoI
