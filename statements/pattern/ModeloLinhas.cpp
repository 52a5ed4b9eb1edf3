/*
 * Holds a statement's lines as plain values and fills them by a fixed order of steps. Queried
 * lines are filled first through a callback, then sums, group sums and percentages read lines and
 * write their results back into the same table, so each step depends on the ones before it. With a
 * ten-day table the code sums run on it too, from the same term lists. Lookups return null for a
 * missing line and the writing helpers accept that, which lets one sequence serve tables that lack
 * some lines. The finished table is copied into a dataset for the report.
 */
#include "statements/pattern/ModeloLinhas.h"

#include "framework/data/ClientDataSet.h"

#include <algorithm>

namespace ModeloLinhas {

void Tabela::incluiLinha(int tipo, int id, const QString &codigo, const QString &descricao, double valor,
                         std::optional<double> percentual, const QString &filtro)
{
    linhas.push_back(LinhaModelo{tipo, id, codigo, descricao, valor, percentual, filtro});
}

const LinhaModelo *Tabela::linha(const QString &codigo) const
{
    // Scans the whole table because storage order need not be ID order; the strict comparison
    // keeps the line stored first when two IDs are equal.
    const LinhaModelo *achada = nullptr;
    for (const LinhaModelo &l : linhas)
        if (l.codigo == codigo && (!achada || l.id < achada->id))
            achada = &l;
    return achada;
}

LinhaModelo *Tabela::linha(const QString &codigo)
{
    // Dropping const is valid here because this overload is called on a non-const table.
    return const_cast<LinhaModelo *>(std::as_const(*this).linha(codigo));
}

LinhaModelo *Tabela::linhaPorId(int id)
{
    // The pointer leads into the vector, so it must not be kept across incluiLinha, which may move
    // the lines.
    for (LinhaModelo &l : linhas)
        if (l.id == id)
            return &l;
    return nullptr;
}

double Tabela::valor(const QString &codigo) const
{
    const LinhaModelo *l = linha(codigo);
    return l ? l->valor : 0.0;
}

std::vector<LinhaModelo> Tabela::porId() const
{
    std::vector<LinhaModelo> v = linhas;
    // Sorts a copy, leaving the table's own order alone; lines with equal IDs stay in the order
    // they were added.
    std::stable_sort(v.begin(), v.end(), [](const LinhaModelo &a, const LinhaModelo &b) { return a.id < b.id; });
    return v;
}

void TabelaDecendios::incluiLinha(int tipo, int id, const QString &codigo, const QString &descricao, const QString &filtro)
{
    linhas.push_back(LinhaDecendio{tipo, id, codigo, descricao, 0, 0, 0, 0, filtro});
}

Tabela montaTabela(std::span<const LinhaFixa> linhas)
{
    Tabela t;
    t.linhas.reserve(linhas.size());
    for (const LinhaFixa &l : linhas)
        t.incluiLinha(l.tipo, l.id, QString::fromUtf8(l.codigo), QString::fromUtf8(l.descricao), 0, 0.0,
                      QString::fromUtf8(l.filtro));
    return t;
}

LinhaDecendio *TabelaDecendios::linha(int tipo, const QString &codigo)
{
    // Takes the first match in storage order, without comparing IDs as Tabela::linha does.
    for (LinhaDecendio &l : linhas)
        if (l.tipo == tipo && l.codigo == codigo)
            return &l;
    return nullptr;
}

QStringList termos(const QString &lista)
{
    QStringList t;
    QString atual;
    // A ";" with nothing before it still closes a term, so ";;" yields empty ones.
    for (const QChar c : lista) {
        if (c == QLatin1Char(';')) {
            t << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    return t;
}

namespace {

// A term of a signed list: its code and whether it is subtracted (the
// first "-" marks it; a later one belongs to the code).
std::pair<QString, bool> termoComSinal(const QString &termo)
{
    // The minus is removed wherever it stands: "-10" becomes code "10", subtracted, and "1-2"
    // would become "12", subtracted.
    const qsizetype menos = termo.indexOf(QLatin1Char('-'));
    if (menos < 0)
        return {termo, false};
    QString codigo = termo;
    codigo.remove(menos, 1);
    return {codigo, true};
}

struct Somas
{
    double valor = 0;
    double percentual = 0;
};

Somas somaSinalizada(const Tabela &t, const QString &lista)
{
    Somas s;
    for (const QString &termo : termos(lista)) {
        const auto [codigo, menos] = termoComSinal(termo);
        const double sinal = menos ? -1.0 : 1.0;
        for (const LinhaModelo &l : t.linhas)
            if (l.codigo == codigo) {
                s.valor += sinal * l.valor;
                s.percentual += sinal * l.percentual.value_or(0.0);
            }
    }
    return s;
}

// Takes the null of a failed lookup and does nothing, so callers pass lookups straight in.
void escreve(LinhaModelo *l, double valor, std::optional<double> percentual)
{
    if (!l)
        return;
    l->valor = valor;
    l->percentual = percentual;
}

} // namespace

void somaCodigos(Tabela &t, const QString &destino, const QString &lista, TabelaDecendios *decendios)
{
    // The sum is complete before destino is written; a destino named in its own list therefore
    // enters with its old value.
    const Somas s = somaSinalizada(t, lista);
    escreve(t.linha(destino), s.valor, s.percentual);
    if (!decendios)
        return;
    // Each ten-day group is summed on its own lines only, and the result is written only when that
    // group has a destino line.
    for (int grupo = 4; grupo <= 12; ++grupo) {
        double arrec = 0, obrig = 0;
        for (const QString &termo : termos(lista)) {
            const auto [codigo, menos] = termoComSinal(termo);
            const double sinal = menos ? -1.0 : 1.0;
            for (const LinhaDecendio &l : decendios->linhas)
                if (l.tipo == grupo && l.codigo == codigo) {
                    arrec += sinal * l.totalArrec;
                    obrig += sinal * l.transfObrig;
                }
        }
        if (LinhaDecendio *d = decendios->linha(grupo, destino)) {
            d->totalArrec = arrec;
            d->transfObrig = obrig;
            // vReceita15 gathers line "3" over the nine groups, adding to what it already held,
            // whereas vReceitaTotal below is replaced by the value just summed in the main table.
            if (destino == QLatin1String("3"))
                decendios->vReceita15 += Currency::fromDouble(obrig);
        }
    }
    if (destino == QLatin1String("3"))
        if (const LinhaModelo *l = t.linha(destino))
            decendios->vReceitaTotal = Currency::fromDouble(l->valor);
}

void somaCodigosEmId(Tabela &t, int idDestino, const QString &lista)
{
    const Somas s = somaSinalizada(t, lista);
    escreve(t.linhaPorId(idDestino), s.valor, s.percentual);
}

void somaGrupo(Tabela &t, const QString &destino, const QString &lista)
{
    auto somaPrefixo = [&t](const QString &prefixo, const QString &filtro) {
        Somas s;
        for (const LinhaModelo &l : t.linhas)
            if (l.filtro == filtro && l.codigo.startsWith(prefixo)) {
                s.valor += l.valor;
                s.percentual += l.percentual.value_or(0.0);
            }
        return s;
    };
    for (const QString &c : termos(lista)) {
        const Somas s = somaPrefixo(c, SQL);
        escreve(t.linha(c), s.valor, s.percentual);
    }
    const Somas s = somaPrefixo(destino, SOMA);
    escreve(t.linha(destino), s.valor, s.percentual);
}

void copiaLinha(Tabela &t, const QString &destino, const QString &origem)
{
    const LinhaModelo *o = t.linha(origem);
    // A null percentage at the origin arrives as 0, not as null.
    escreve(t.linha(destino), o ? o->valor : 0.0, o ? o->percentual.value_or(0.0) : 0.0);
}

void separaResultadoFundeb(Tabela &t)
{
    const LinhaModelo *l = t.linha(QStringLiteral("12"));
    const double valor = l ? l->valor : 0.0;
    const double percentual = l ? l->percentual.value_or(0.0) : 0.0;
    escreve(t.linha(valor > 0 ? QStringLiteral("12.1") : QStringLiteral("12.2")), valor, percentual);
}

void calculaPercentual(Tabela &t, const QString &destino, const QString &numerador, const QString &denominador,
                       Geracao geracao)
{
    const LinhaModelo *n = t.linha(numerador);
    const LinhaModelo *d = t.linha(denominador);
    // A missing numerator over a non-zero denominator writes 0 here, while a numerator of 70 over
    // 100 writes 70.
    if (geracao == Geracao::Primeira) {
        LinhaModelo *alvo = t.linha(destino);
        const double den = d ? d->valor : 0.0;
        if (!alvo || den == 0.0)
            return;
        alvo->valor = 100.0 * (n ? n->valor : 0.0) / den;
        return;
    }
    if (!n || !d)
        return;
    LinhaModelo *alvo = t.linha(destino);
    if (!alvo)
        return;
    // Past this test neither value is 0, so the division is defined; 1 over 3 gives
    // 33.3333333333333.
    if (n->valor == 0.0 || d->valor == 0.0) {
        alvo->valor = 0.0;
        return;
    }
    // written through its decimal text, which keeps 15 significant digits
    alvo->valor = QString::number(n->valor / d->valor * 100.0, 'g', 15).toDouble();
}

void calculaMinimoFundeb(Tabela &t)
{
    // Reads 13 and 11 as they stand, so both group sums must be done before the call.
    calculaPercentual(t, QStringLiteral("16.1"), QStringLiteral("13"), QStringLiteral("11"), Geracao::Primeira);
}

void calculaMaximoFundeb(Tabela &t)
{
    calculaPercentual(t, QStringLiteral("16.2"), QStringLiteral("14"), QStringLiteral("11"), Geracao::Primeira);
}

void calculaPercentualMDE(Tabela &t, const QString &alvo)
{
    // Needs "27" and "3" already summed.
    calculaPercentual(t, alvo, QStringLiteral("27"), QStringLiteral("3"), Geracao::Primeira);
}

void totalizaDecendios(TabelaDecendios &d)
{
    // Takes the first line in storage order whose code begins with the prefix, whatever its TIPO.
    auto primeira = [&d](const QString &prefixo) -> LinhaDecendio * {
        for (LinhaDecendio &l : d.linhas)
            if (l.codigo.startsWith(prefixo, Qt::CaseInsensitive))
                return &l;
        return nullptr;
    };
    LinhaDecendio *total = primeira(QStringLiteral("4º"));
    if (!total)
        return;
    double arrec = 0, obrig = 0, deposito = 0;
    // A month without a header line adds nothing. The sums are kept apart and written at the end,
    // replacing what the total line held.
    for (const QString &n : {QStringLiteral("1º"), QStringLiteral("2º"), QStringLiteral("3º")})
        if (const LinhaDecendio *h = primeira(n)) {
            arrec += h->totalArrec;
            obrig += h->transfObrig;
            deposito += h->deposito;
        }
    total->totalArrec = arrec;
    total->transfObrig = obrig;
    total->deposito = deposito;
}

QString textoErro(const QString &codigo, const QString &tipo)
{
    return QStringLiteral("Erro codigo: ") + codigo + QStringLiteral(" tipo: ") + tipo;
}

QStringList consultaLinhas(Tabela &t, const std::function<bool(const LinhaModelo &)> &filtro, const QString &tipo,
                           const ConsultaLinha &consulta)
{
    // Codes are compared as text, so "10" is queried before "2". Each line is found again by its
    // ID, which must be unique for the result to reach the line that was selected.
    std::vector<std::pair<QString, int>> selecionadas; // code, ID
    for (const LinhaModelo &l : t.linhas)
        if (filtro(l))
            selecionadas.emplace_back(l.codigo, l.id);
    std::stable_sort(selecionadas.begin(), selecionadas.end(),
                     [](const auto &a, const auto &b) { return QString::compare(a.first, b.first) < 0; });
    QStringList erros;
    for (const auto &[codigo, id] : selecionadas) {
        LinhaModelo *l = t.linhaPorId(id);
        if (!l)
            continue;
        try {
            // Nothing is assigned until the query has returned, so an exception cannot leave a
            // line half updated.
            const ValoresLinha v = consulta(tipo, *l);
            l->valor = v.valor;
            l->percentual = v.percentual;
        } catch (...) {
            erros << textoErro(codigo, tipo);
        }
    }
    return erros;
}

void calculaLinhas(Tabela &t, TabelaDecendios *decendios, const ConsultaLinha &consulta, const AvisoErros &aviso,
                   const std::function<void()> &cauda)
{
    // Revenue and expenditure run as two passes whose failures are joined, so a single notice
    // covers both.
    QStringList erros = consultaLinhas(
        t, [](const LinhaModelo &l) { return l.filtro == SQL && l.tipo <= 12; }, QStringLiteral("R"), consulta);
    erros += consultaLinhas(
        t, [](const LinhaModelo &l) { return l.filtro == SQL && l.tipo >= 13; }, QStringLiteral("D"), consulta);
    // The notice goes out before the sums run, and a line whose query failed enters them with the
    // amounts it already had.
    if (!erros.isEmpty() && aviso)
        aviso(erros.join(QLatin1Char('\n')));
    somasPrimeiraGeracao(t, decendios);
    // Order matters: 26 reads 24, which the shared sequence has just copied, and 27 subtracts 26.
    // Without a ten-day table the percentage is written into "25", so it has to wait until 26 has
    // read the lines of that code.
    somaCodigos(t, QStringLiteral("26"), QStringLiteral("24;25;"), decendios);
    somaCodigos(t, QStringLiteral("27"), QStringLiteral("17;18;-26;"), decendios);
    calculaPercentualMDE(t, decendios ? QStringLiteral("28") : QStringLiteral("25"));
    if (cauda)
        cauda();
}

void somasPrimeiraGeracao(Tabela &t, TabelaDecendios *decendios)
{
    // Passes decendios along, so each code sum is repeated for the ten-day groups; the group sums,
    // percentages and copies touch the main table only.
    auto codigos = [&](const char *destino, const char *lista) {
        somaCodigos(t, QString::fromLatin1(destino), QString::fromLatin1(lista), decendios);
    };
    auto grupo = [&](const char *destino) {
        const QString d = QString::fromLatin1(destino);
        somaGrupo(t, d, d + QLatin1Char(';'));
    };
    // Children come before parents: 1.1.1 = 10 and 1.1.2 = 5 make 1.1 = 15, which then enters 1,
    // and 1 enters 3. Moving a parent up would make it add stale values.
    codigos("1.1", "1.1.1;1.1.2;");
    codigos("1.2", "1.2.1;1.2.2;");
    codigos("1.3", "1.3.1;1.3.2;");
    codigos("2.1", "2.1.1;2.1.2;2.1.3;");
    codigos("1", "1.1;1.2;1.3;1.4;");
    codigos("2", "2.1;2.2;2.3;2.4;2.5;2.6;2.7;");
    codigos("3", "1;2;");
    grupo("5");
    grupo("6");
    codigos("9", "4;5;6;7;8;");
    grupo("10");
    grupo("11");
    // Uses 11.1, not the whole of 11. The split that follows reads the sign of this result, so it
    // cannot come earlier.
    codigos("12", "11.1;-10;");
    separaResultadoFundeb(t);
    grupo("13");
    grupo("14");
    codigos("15", "13;14;");
    codigos("17.1", "17.1.1;17.1.2;");
    codigos("17.2", "17.2.1;17.2.2;");
    grupo("18");
    // The two percentages land in VALOR, which is why 16 can add them as ordinary lines: 70 and 25
    // give 95. They need 11, 13 and 14 from the groups above.
    calculaMinimoFundeb(t);
    calculaMaximoFundeb(t);
    codigos("16", "16.1;16.2;");
    codigos("17", "17.1;17.2;");
    // Adds 17 and 18 as totals, so both must be complete by now.
    codigos("23", "17;18;19;20;21;22;");
    copiaLinha(t, QStringLiteral("24"), QStringLiteral("12"));
}

void caudaDecendial(Tabela &t, TabelaDecendios &d)
{
    // 33 comes first because 34 adds it to 23.
    somaCodigos(t, QStringLiteral("33"), QStringLiteral("29;30;31;32;"), &d);
    somaCodigos(t, QStringLiteral("34"), QStringLiteral("23;33;"), &d);
    // Totalled before the differences, so that a "4º" line with TIPO 1 to 3 gets its difference
    // from the new totals.
    totalizaDecendios(d);
    for (LinhaDecendio &l : d.linhas)
        if (l.tipo >= 1 && l.tipo <= 3)
            l.diferenca = l.transfObrig - l.deposito;
}

void preencheDataSet(const Tabela &t, ClientDataSet &ds)
{
    // Closing and clearing first lets the same dataset be filled again without adding its fields
    // twice.
    ds.close();
    ds.clearFields();
    ds.addField(QStringLiteral("TIPO"), FieldType::Integer);
    ds.addField(QStringLiteral("ID"), FieldType::Integer);
    ds.addField(QStringLiteral("CODIGO"), FieldType::String, 10);
    ds.addField(QStringLiteral("DESCRICAO"), FieldType::String, 255);
    ds.addField(QStringLiteral("VALOR"), FieldType::Float);
    ds.addField(QStringLiteral("PERCENTUAL"), FieldType::Float);
    ds.addField(QStringLiteral("FILTRO"), FieldType::String, 10);
    ds.createDataSet();
    // Values must follow the order of the addField calls. A missing percentage is stored as null,
    // which keeps it apart from a real 0.
    for (const LinhaModelo &l : t.porId())
        ds.appendRecord({DbValue(l.tipo), DbValue(l.id), DbValue(l.codigo), DbValue(l.descricao), DbValue(l.valor),
                         l.percentual ? DbValue(*l.percentual) : DbValue(), DbValue(l.filtro)});
    ds.first();
}

} // namespace ModeloLinhas
