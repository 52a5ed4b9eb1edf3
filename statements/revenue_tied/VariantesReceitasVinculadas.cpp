/*
 * Turns an exercise and its chart into the SQL conditions, shares, captions and marks of the
 * tied-revenue statement. planoDe picks the chart and textos gathers its selections, from the
 * fixed texts here or, for Desde2019, from montaFiltros, which assembles them from the line
 * conditions in Condicoes2019e2020. parcelas derives the shares that legendas then prints. marca
 * and percentual both rest on classe, so a code's mark and its share follow one classification.
 * Nothing but constant tables is kept between calls, so the functions may be called in any order.
 */
#include "statements/revenue_tied/VariantesReceitasVinculadas.h"

#include "framework/connection/Funcoes.h"
#include "framework/data/Formatos.h"
#include "statements/main_statement/Condicoes2019e2020.h"

#include <QRegularExpression>

namespace VariantesReceitasVinculadas {
namespace {

// The tied revenue and education expense kinds up to 2018.
const char *const tiposReceita = " A.TIPO IN ('FM', 'FO', 'ED', 'FU') ";
const char *const tiposDespesa = " A.TIPO in ('FM', 'ED', 'EI', 'EF', 'FO', 'FU') ";

// Old chart: the shares are read over every education kind of card.
const char *const tiposPerceAntigo = " A.TIPO IN ('FM','ED','EI','EF','FO','FU') ";

// The old chart's group texts name CODRE without an alias, so it must be unambiguous in the query
// that takes them; the new chart's texts need the card table aliased as A. The outer parentheses
// keep the ORs together when the text is joined to other conditions with AND.
const char *const g10Ate2006 =
    "(CODRE LIKE '1721.01.02%' OR CODRE LIKE '1721.01.12%' OR CODRE LIKE '1721.09.01%' OR CODRE LIKE '1722.01.01%' "
    "OR CODRE LIKE '1722.01.03%' OR CODRE LIKE '1722.01.04%')";
const char *const g10Antigo =
    "(CODRE LIKE '1721.01.02%' OR  CODRE LIKE '1721.01.12%' OR  CODRE LIKE '1721.09.01%' OR  CODRE LIKE '1721.36.0%'  "
    "OR  CODRE LIKE '1722.01.01%' OR  CODRE LIKE '1722.01.03%' OR  CODRE LIKE '1722.01.04%')";
const char *const g6Antigo = "(CODRE LIKE '1721.01.05%' OR CODRE LIKE '1722.01.02%' OR CODRE LIKE '1112.01.01%')";
const char *const g10Novo =
    "(A.CODRE LIKE '1718.01.2.1%' OR  A.CODRE LIKE '1718.01.6.1%' OR  A.CODRE LIKE '1718.06.1.1%' OR  "
    "A.CODRE LIKE '1728.01.1.1%' OR  A.CODRE LIKE '1728.01.3.1%')";
const char *const g6Novo = "(A.CODRE LIKE '1718.01.5.1%' OR A.CODRE LIKE '1728.01.2.1%' OR A.CODRE LIKE '1112.01.1.1%')";

// These conditions qualify CODRE with RECDIS itself, not with the alias A of the group texts, so
// their selects must leave the table unaliased. Each entry yields a sum of its own, so merging or
// splitting entries changes the list of sums.
const QStringList &codigos10Antigo()
{
    static const QStringList c{
        QStringLiteral("RECDIS.CODRE like '1721.01.02%'"),
        QStringLiteral("RECDIS.CODRE like '1721.01.12%'"),
        QStringLiteral("(RECDIS.CODRE like '1721.09.01%' OR RECDIS.CODRE like '1721.36.00%') "),
        QStringLiteral("RECDIS.CODRE like '1722.01.01%'"),
        QStringLiteral("RECDIS.CODRE like '1722.01.04%'"),
        QStringLiteral("(RECDIS.CODRE like '1722.01.03%' OR RECDIS.CODRE LIKE '1722.01.04%')"),
    };
    return c;
}

const QStringList &codigos10Novo()
{
    static const QStringList c{
        QStringLiteral("RECDIS.CODRE like '1718.01.2.1%'"),
        QStringLiteral("RECDIS.CODRE like '1718.01.6.1%'"),
        QStringLiteral("(RECDIS.CODRE like '1718.06.1.1%') "),
        QStringLiteral("RECDIS.CODRE like '1728.01.1.1%'"),
        QStringLiteral("RECDIS.CODRE like '1728.01.3.1%'"),
    };
    return c;
}

// A line's condition without its leading AND.
QString semAnd(const QString &condicao)
{
    // The conditions are going to be joined by OR, where a leading AND would break the SQL. " AND
    // A.X = 1" becomes "A.X = 1"; an AND further inside stays, because the pattern is anchored to
    // the start.
    static const QRegularExpression e(QStringLiteral("^\\s*AND\\s+"), QRegularExpression::CaseInsensitiveOption);
    return QString(condicao).remove(e);
}

// "(" + each condition in parentheses joined by " OR " + ") ".
QString junta(const QStringList &condicoes)
{
    // The conditions a and b give "((a) OR (b)) ", so an AND or OR inside one cannot regroup with
    // its neighbours. An empty list gives "() ", which is not valid SQL, so at least one condition
    // is needed.
    QStringList partes;
    for (const QString &c : condicoes)
        partes << QLatin1Char('(') + c + QLatin1Char(')');
    return QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
}

QStringList linhas(const char *const *codigos, bool deducao)
{
    QStringList r;
    // The loop stops only at the closing nullptr, which every array passed here must have. A code
    // that Condicoes2019e2020 does not know is skipped without notice.
    for (; *codigos; ++codigos) {
        const Condicoes2019e2020::CondicaoReceita *c = Condicoes2019e2020::receita(QString::fromLatin1(*codigos));
        if (c)
            r << semAnd(deducao ? c->deducao : c->receita);
    }
    return r;
}

bool comeca(const QString &texto, std::initializer_list<const char *> prefixos)
{
    for (const char *p : prefixos)
        if (texto.startsWith(QLatin1String(p)))
            return true;
    return false;
}

// The code classes of the marks and shares.
enum class Classe { Nenhuma, Transferencia, ItrIpva, Propria };

Classe classe(const QString &codre, int ano)
{
    if (ano >= 2019) {
        // The prefixes are written as bare digits, so the dots must go first: 1718.01.2.1 is
        // compared as 17180121. The seven-digit prefixes accept whatever digit follows.
        const QString c = SoNumeros(codre);
        if (comeca(c, {"17180121", "17280131", "17180611", "17280111"}))
            return Classe::Transferencia;
        if (comeca(c, {"17180151", "17280121"}))
            return Classe::ItrIpva;
        if (comeca(c, {"1118011", "1118014", "1118023", "111303", "17180131", "17180141", "17180181"}))
            return Classe::Propria;
        return Classe::Nenhuma;
    }
    const QString c = codre.left(10);
    static const QStringList transferencias{"1721.01.02", "1721.01.12", "1721.09.01", "1721.36.00",
                                            "1722.01.01", "1722.01.03", "1722.01.04"};
    static const QStringList itrIpva{"1722.01.02", "1721.01.05", "1112.01.01"};
    // The exact lists must be tried before the general prefixes: 1112.01.01 also starts with 111
    // and would otherwise be classed as Propria instead of ItrIpva.
    if (transferencias.contains(c))
        return Classe::Transferencia;
    if (itrIpva.contains(c))
        return Classe::ItrIpva;
    if (c.startsWith(QLatin1String("111")) || c.startsWith(QLatin1String("19")))
        return Classe::Propria;
    return Classe::Nenhuma;
}

Currency fracao(double valor) { return Currency::fromDouble(Arredonda(valor, 4)); }

} // namespace

Plano planoDe(int ano, bool layoutApos2018)
{
    // The layout flag outweighs the year: without it the result is Antigo even for 2019.
    if (!layoutApos2018)
        return Plano::Antigo;
    return ano > 2018 ? Plano::Desde2019 : Plano::Novo2018;
}

Textos textos(Plano plano, int ano)
{
    Textos t;
    switch (plano) {
    case Plano::Antigo:
        t.filtroRec = QLatin1String(tiposReceita);
        t.filtroPerce = QLatin1String(tiposPerceAntigo);
        t.filtroDesp = QLatin1String(tiposDespesa);
        t.g10 = QLatin1String(ano <= 2006 ? g10Ate2006 : g10Antigo);
        if (ano > 2006)
            t.g6 = QLatin1String(g6Antigo);
        t.codigos10 = codigos10Antigo();
        break;
    case Plano::Novo2018:
        t.filtroRec = t.filtroPerce = QLatin1String(tiposReceita);
        t.filtroDesp = QLatin1String(tiposDespesa);
        t.g10 = QLatin1String(g10Novo);
        t.g6 = QLatin1String(g6Novo);
        t.codigos10 = codigos10Novo();
        break;
    case Plano::Desde2019: {
        // g10 and g6 stay empty for this chart; the group selections are the filtroRec25,
        // filtroRec10 and filtroRec6 of montaFiltros.
        const Filtros2019 f = montaFiltros();
        t.filtroRec = t.filtroPerce = f.filtroRec;
        t.filtroDesp = f.filtroDesp;
        t.codigos10 = codigos10Novo();
        break;
    }
    }
    return t;
}

Filtros2019 montaFiltros()
{
    static const char *const receitas[] = {"1.1.1", "1.1.2", "1.2.1", "1.2.2", "1.3.1", "1.3.2", "1.4",
                                           "2.1.1", "2.1.2", "2.1.3", "2.2", "2.3", "2.4", "2.5", "2.6", "2.7",
                                           "4", "5.1", "5.2", "5.3", "5.4", "5.5", "5.6", "6.1", "6.2", "7", "8",
                                           "11.1", "11.2", "11.3", nullptr};
    static const char *const grupo25[] = {"1.1.1", "1.1.2", "1.2.1", "1.2.2", "1.3.1", "1.3.2", "1.4", "2.1.2", "2.1.3", "2.7", nullptr};
    static const char *const grupo10[] = {"2.1.1", "2.2", "2.3", "2.4", nullptr};
    static const char *const grupo6[] = {"2.5", "2.6", nullptr};
    static const int despesas[] = {61, 62, 64, 65, 74, 75, 77, 78, 80, 81, 83, 84, 85, 86, 91, 97, 98, 99, 100};
    Filtros2019 f;
    f.filtroRec = junta(linhas(receitas, false));
    f.filtroRecDed = junta(linhas(receitas, true));
    f.filtroRec25 = junta(linhas(grupo25, false));
    f.filtroRec10 = junta(linhas(grupo10, false));
    f.filtroRec6 = junta(linhas(grupo6, false));
    QStringList d;
    for (int id : despesas)
        if (const Condicoes2019e2020::CondicaoDespesa *c = Condicoes2019e2020::despesa(id))
            d << c->despesa;
    f.filtroDesp = junta(d);
    return f;
}

Parcelas parcelas(std::optional<double> perce, int ano, bool deduzFundef)
{
    Parcelas p;
    // With no PERCE to start from, s6 stays unset in every exercise.
    if (!perce) {
        p.s10 = fracao(deduzFundef ? 0.10 : 0.25);
        p.s25 = fracao(0.25);
        return p;
    }
    const double v = *perce;
    p.s25 = fracao(v / 100);
    // The part subtracted from PERCE depends on the exercise. With PERCE 25, s10 is 0.10 up to
    // 2006, 0.0834 in 2007, 0.0667 in 2008 and 0.05 afterwards, while s6 is unset, 0.1834, 0.1167
    // and 0.05.
    if (ano <= 2006) {
        p.s10 = fracao((v - 15) / 100);
    } else if (ano == 2007) {
        p.s10 = fracao((v - 16.66) / 100);
        p.s6 = fracao((v - 6.66) / 100);
    } else if (ano == 2008) {
        p.s10 = fracao((v - 18.33) / 100);
        p.s6 = fracao((v - 13.33) / 100);
    } else {
        p.s10 = fracao((v - 20) / 100);
        p.s6 = fracao((v - 20) / 100);
    }
    // Without budgeted deductions the transfers carry the full share; s6 keeps its reduced value.
    if (!deduzFundef)
        p.s10 = p.s25;
    return p;
}

QString textoParcela(const std::optional<Currency> &parcela)
{
    return Formatos::FormatFloat(QStringLiteral("0.00"), parcela.value_or(Currency()) * 100);
}

Legendas legendas(const Parcelas &p, int ano)
{
    Legendas l;
    l.pp10t = QStringLiteral("Transf. ") + textoParcela(p.s10) + QStringLiteral("% ICM, FPM, IPI, LC87/96...(*)");
    // Up to 2006 there is no separate ITR and IPVA share, so the 25 caption names both taxes and
    // ppItrIpva stays empty. The asterisks in the captions are the ones marca puts on the lines.
    if (ano >= 2007) {
        l.pp25t = QStringLiteral("Transf.  ") + textoParcela(p.s25) + QStringLiteral("% IPTU , ITBI...(***)");
        l.ppItrIpva = QStringLiteral("Transf.  ") + textoParcela(p.s6) + QStringLiteral("% ITR, IPVA...(**)");
    } else {
        l.pp25t = QStringLiteral("Transf.  ") + textoParcela(p.s25) + QStringLiteral("% ITR, IPTU , IPVA, ITBI...");
    }
    return l;
}

QString marca(const QString &codre, int ano)
{
    switch (classe(codre, ano)) {
    case Classe::Transferencia: return QStringLiteral("*");
    case Classe::ItrIpva: return QStringLiteral("**");
    case Classe::Propria: return QStringLiteral("***");
    case Classe::Nenhuma: break;
    }
    return {};
}

Currency percentual(const QString &codre, double perce, int ano)
{
    // From 2019 the card's own PERCE is ignored for classified codes: a 1118.01.1 card with PERCE
    // 10 still gets 25. Codes of class Nenhuma keep their PERCE, as do all codes before 2019.
    if (ano >= 2019) {
        switch (classe(codre, ano)) {
        case Classe::Transferencia:
        case Classe::ItrIpva: return Currency::fromInt(5);
        case Classe::Propria: return Currency::fromInt(25);
        case Classe::Nenhuma: break;
        }
    }
    return Currency::fromDouble(perce);
}

Currency aplicado(double receita, const Currency &percentual)
{
    // A revenue of 1234.56 at 5 percent gives 61.728.
    return Currency::fromDouble(receita * percentual.toDouble() / 100.0);
}

} // namespace VariantesReceitasVinculadas
