/*
 * Turns the mask lists of a revenue or expense line into SQL conditions. A list is split into
 * masks, each mask becomes a LIKE term, alternatives are joined by OR inside parentheses, and the
 * resulting groups are joined by AND. An empty list yields an empty text at each step and is
 * dropped at the AND join, so a condition that is not set leaves no trace in the query. The three
 * public renderers share these helpers and keep no state.
 */
#include "statements/main_statement/CondicoesCodigos.h"

#include <QStringList>

namespace CondicoesCodigos {

namespace {

// The text goes between the quotes unchanged, so a mask must hold no apostrophe of its own.
QString aspas(const QString &s)
{
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// "campo LIKE 'm'" for each mask.
QStringList likes(const QString &campo, const char *lista)
{
    QStringList t;
    for (const QString &m : mascaras(lista))
        t << campo + QStringLiteral(" LIKE ") + aspas(m);
    return t;
}

// One term as it stands; several joined by OR in parentheses.
QString ou(const QStringList &termos)
{
    // AND binds tighter than OR in SQL, so several alternatives need the parentheses before a
    // caller adds more conditions.
    if (termos.size() == 1)
        return termos.first();
    return termos.isEmpty() ? QString() : QLatin1Char('(') + termos.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// Skipping empty parts keeps a stray " AND " out of the text; when every part is empty the result
// is empty too.
QString e(const QStringList &partes)
{
    QStringList p;
    for (const QString &s : partes)
        if (!s.isEmpty())
            p << s;
    return p.join(QStringLiteral(" AND "));
}

// "campo = 'v'" or "campo IN ('a', 'b')".
QString igual(const QString &campo, const char *lista)
{
    const QStringList v = mascaras(lista);
    if (v.isEmpty())
        return {};
    if (v.size() == 1)
        return campo + QStringLiteral(" = ") + aspas(v.first());
    QStringList q;
    for (const QString &s : v)
        q << aspas(s);
    return campo + QStringLiteral(" IN (") + q.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The CODRE terms of a revenue line; the first one without its exceptions.
QStringList termosCodre(const CodigoReceita &c, const QString &alias)
{
    const QString campo = alias + QStringLiteral(".CODRE");
    QStringList t = likes(campo, c.codre);
    const QStringList excetos = mascaras(c.codreExceto);
    // The exceptions narrow the first mask alone: masks "a;b" with exception "c" give (CODRE LIKE
    // 'a' AND CODRE NOT LIKE 'c') and, as a separate term, CODRE LIKE 'b'.
    if (!t.isEmpty() && !excetos.isEmpty()) {
        QStringList p{t.first()};
        for (const QString &m : excetos)
            p << campo + QStringLiteral(" NOT LIKE ") + aspas(m);
        t.first() = QLatin1Char('(') + p.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    }
    return t;
}

// The test on characters 3 to 5 is one more alternative beside the LIKE masks, so a source that
// meets either is accepted.
QStringList termosFonte(const CodigoReceita &c, const QString &alias)
{
    const QString campo = alias + QStringLiteral(".FONTE_STN");
    QStringList t = likes(campo, c.fontes);
    const QString posicao = igual(QStringLiteral("SUBSTRING(") + campo + QStringLiteral(" FROM 3 FOR 3)"), c.fontesPosicao);
    if (!posicao.isEmpty())
        t << posicao;
    return t;
}

} // namespace

QStringList mascaras(const char *lista)
{
    QStringList m;
    // Splitting "a;b;" leaves an empty piece after the last ';', which would otherwise become a
    // LIKE '' term.
    for (const QString &s : QString::fromUtf8(lista).split(QLatin1Char(';')))
        if (!s.isEmpty())
            m << s;
    return m;
}

QString condicaoReceita(const CodigoReceita &c, const QString &alias)
{
    const QStringList codre = termosCodre(c, alias);
    const QStringList fonte = termosFonte(c, alias);
    // Both term lists go into a single OR group here; otherwise each forms its own group and the
    // two must hold together.
    if (c.codreOuFonte)
        return ou(codre + fonte);
    return e({ou(codre), ou(fonte)});
}

QString condicaoDeducao(const CodigoReceita &c)
{
    QString z;
    switch (c.deducao) {
    case Deducao::Ordinaria:
        z = QStringLiteral("(Z.CODRE LIKE '9%' AND Z.CODRE NOT LIKE '95%' AND Z.CODRE NOT LIKE '97%')");
        break;
    case Deducao::Ordinaria999:
        z = QStringLiteral("(Z.CODRE LIKE '9%' AND Z.CODRE NOT LIKE '95%' AND Z.CODRE NOT LIKE '97%' AND Z.CODRE NOT LIKE '999%')");
        break;
    case Deducao::Retencao:
        z = QStringLiteral("(Z.CODRE LIKE '95%' OR Z.CODRE LIKE '97%')");
        break;
    // z stays empty, and the final join then returns the Y condition alone.
    case Deducao::SoFonte:
        break;
    }
    // Either list being filled replaces the line's whole condition on Y, including its exceptions
    // and source positions. The pointers are read directly, so an unused list must be "" and not
    // null.
    const bool yProprio = *c.codreDeduzido || *c.fontesDeduzido;
    const QString y = yProprio ? e({ou(likes(QStringLiteral("Y.CODRE"), c.codreDeduzido)),
                                    ou(likes(QStringLiteral("Y.FONTE_STN"), c.fontesDeduzido))})
                               : condicaoReceita(c, QStringLiteral("Y"));
    return e({z, y});
}

QString condicaoDespesa(const CodigoDespesa &c)
{
    // functions, and those tied to a level
    QStringList funcoes = likes(QStringLiteral("A.CFPRO"), c.funcoes);
    const QStringList comNivel = likes(QStringLiteral("A.CFPRO"), c.funcoesNivel);
    // The level is bound to these functions inside the parentheses, so functions listed without a
    // level still match at any level.
    if (!comNivel.isEmpty())
        funcoes << QLatin1Char('(') + e({ou(comNivel), igual(QStringLiteral("A.TIPO_KORV"), c.nivelFuncoes)}) + QLatin1Char(')');
    // sources, each alternative with its own condition
    QStringList fontes;
    const QStringList simples = likes(QStringLiteral("A.FONTE_STN"), c.fontes);
    if (*c.compfr && !simples.isEmpty())
        fontes << QLatin1Char('(') + e({ou(simples), igual(QStringLiteral("A.COMPFR_STN"), c.compfr)}) + QLatin1Char(')');
    else
        fontes << simples;
    const QStringList msc = likes(QStringLiteral("A.FONTE_STN"), c.fontesMsc);
    // COALESCE makes a card with a null TIPO_MSC count as 'N'; a plain comparison with null would
    // never match.
    if (!msc.isEmpty())
        fontes << QLatin1Char('(') + e({ou(msc), igual(QStringLiteral("COALESCE(A.TIPO_MSC, 'N')"), c.tipoMsc)}) + QLatin1Char(')');
    const QStringList compfr = likes(QStringLiteral("A.FONTE_STN"), c.fontesCompfr);
    if (!compfr.isEmpty())
        fontes << QLatin1Char('(') + e({ou(compfr), igual(QStringLiteral("COALESCE(A.COMPFR_STN, '-1')"), c.compfrFontes)})
                      + QLatin1Char(')');
    QStringList categorias = likes(QStringLiteral("A.CATEC_STN"), c.categoria);
    // Only the first mask of categoria is used; value(0) gives an empty text when there is none,
    // and the join drops it.
    return e({ou(funcoes), igual(QStringLiteral("A.TIPO_KORV"), c.nivel), ou(fontes), categorias.value(0),
              igual(QStringLiteral("A.CATEGORIA"), c.categoriaIgual)});
}

} // namespace CondicoesCodigos
