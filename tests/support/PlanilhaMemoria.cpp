/*
 * Simulates a workbook with one hash keyed by sheet and cell. The overridden calls first go
 * through confere, so a set falha stops them before they log or change anything; the writing ones
 * then log and store through poe. Calling poe, valor or celulas directly skips both the check and
 * the log, which lets a test prepare and inspect cells without disturbing registro.
 */
#include "tests/support/PlanilhaMemoria.h"

#include <QRegularExpression>

namespace {

int numeroColuna(const QString &letras)
{
    int n = 0;
    for (const QChar c : letras)
        n = n * 26 + (c.toUpper().unicode() - 'A' + 1);
    return n;
}

QString letrasColuna(int n)
{
    QString s;
    // Subtracting 1 is needed because the letters have no zero digit: 28 gives 27 % 26 = 1, B,
    // then 27 / 26 = 1, A, so "AB"; 26 gives Z and stops.
    while (n > 0) {
        s.prepend(QChar(u'A' + (n - 1) % 26));
        n = (n - 1) / 26;
    }
    return s;
}

} // namespace

QStringList celulasDoIntervalo(const QString &intervalo)
{
    static const QRegularExpression ref(QStringLiteral("^([A-Z]+)([0-9]+)$"));
    // A single address has no colon, so front and back are the same piece and "C17" yields just
    // itself.
    const QStringList pontas = intervalo.split(QLatin1Char(':'));
    const auto a = ref.match(pontas.front());
    const auto b = ref.match(pontas.back());
    if (!a.hasMatch() || !b.hasMatch())
        throw ErroPlanilha(QStringLiteral("Endereço inválido: ") + intervalo);
    QStringList r;
    // Goes down each column before the next; a range with its ends reversed yields an empty list.
    for (int c = numeroColuna(a.captured(1)); c <= numeroColuna(b.captured(1)); ++c)
        for (int l = a.captured(2).toInt(); l <= b.captured(2).toInt(); ++l)
            r.append(letrasColuna(c) + QString::number(l));
    return r;
}

PlanilhaMemoria::PlanilhaMemoria()
{
    for (const char *f : {"INICIAL", "RECEITAS", "ADICIONAIS", "ADMERFUND", "INJAESP", "FUNDEB", "GLOSAS", "SALDOS",
                          "CONTAS", "FINANCEIRO", "RESUMO", "FUNDEF"})
        folhas.insert(QString::fromLatin1(f));
}

void PlanilhaMemoria::confere() const
{
    if (!falha.isEmpty())
        throw ErroPlanilha(falha);
}

void PlanilhaMemoria::abre(const QString &caminho)
{
    confere();
    registro << QStringLiteral("abre ") + caminho;
}

void PlanilhaMemoria::selecionaFolha(const QString &folha)
{
    confere();
    if (!folhas.contains(folha))
        throw ErroPlanilha(QStringLiteral("A planilha não tem a folha \"%1\".").arg(folha));
    registro << QStringLiteral("folha ") + folha;
    folhaAtiva = folha;
}

void PlanilhaMemoria::mostra()
{
    confere();
    registro << QStringLiteral("mostra");
    visivel = true;
}

ResultadoMacro PlanilhaMemoria::executaMacro(const QString &nome)
{
    confere();
    // An unknown name is reported as Inexistente even when macros are blocked, and neither refusal
    // is logged.
    const auto m = macros.constFind(nome);
    if (m == macros.constEnd())
        return ResultadoMacro::Inexistente;
    if (!macrosConfiaveis)
        return ResultadoMacro::Bloqueada;
    // Logged before it runs, so the calls the macro makes on this workbook follow it in registro.
    registro << QStringLiteral("macro ") + nome;
    m.value()(*this);
    return ResultadoMacro::Executada;
}

void PlanilhaMemoria::poe(const QString &folha, const QString &celula, const QVariant &valor)
{
    if (!folhas.contains(folha))
        throw ErroPlanilha(QStringLiteral("A planilha não tem a folha \"%1\".").arg(folha));
    celulasDoIntervalo(celula); // checks the address
    // Empty text counts as an empty cell and removes the key, while the number 0 is stored.
    if (valor.isValid() && !(valor.userType() == QMetaType::QString && valor.toString().isEmpty()))
        m_celulas.insert(folha + QLatin1Char('!') + celula, valor);
    else
        m_celulas.remove(folha + QLatin1Char('!') + celula);
}

void PlanilhaMemoria::escreveNumero(const QString &folha, const QString &celula, double valor)
{
    confere();
    registro << QStringLiteral("escreve %1!%2").arg(folha, celula);
    poe(folha, celula, valor);
}

void PlanilhaMemoria::escreveTexto(const QString &folha, const QString &celula, const QString &texto)
{
    confere();
    registro << QStringLiteral("escreve %1!%2").arg(folha, celula);
    poe(folha, celula, texto);
}

QString PlanilhaMemoria::leTexto(const QString &folha, const QString &celula)
{
    confere();
    registro << QStringLiteral("le %1!%2").arg(folha, celula);
    const QVariant v = valor(folha, celula);
    // Uses Qt's default of six significant digits: 0.5 reads "0.5", but 1234567 reads
    // "1.23457e+06".
    if (v.userType() == QMetaType::Double)
        return QString::number(v.toDouble());
    return v.toString();
}

void PlanilhaMemoria::limpa(const QString &folha, const QString &intervalo)
{
    confere();
    registro << QStringLiteral("limpa %1!%2").arg(folha, intervalo);
    // The empty braces make an invalid QVariant, which poe treats as removal.
    for (const QString &c : celulasDoIntervalo(intervalo))
        poe(folha, c, {});
}

QVariant PlanilhaMemoria::valor(const QString &folha, const QString &celula) const
{
    return m_celulas.value(folha + QLatin1Char('!') + celula);
}

QHash<QString, QVariant> PlanilhaMemoria::celulas(const QString &folha) const
{
    QHash<QString, QVariant> r;
    // The "!" in the prefix keeps a sheet from matching another whose name merely begins the same
    // way.
    const QString prefixo = folha + QLatin1Char('!');
    for (auto it = m_celulas.cbegin(); it != m_celulas.cend(); ++it)
        if (it.key().startsWith(prefixo))
            r.insert(it.key().mid(prefixo.size()), it.value());
    return r;
}
