/*
 * Builds report items with a common look and runs the queries behind them. The public overloads
 * for Banda and Regiao go through one template each, so both kinds of owner get the same format.
 * somas() and valoresLinha() walk the same column table, which keeps the totals under the row
 * amounts. The last functions check the period, load a dataset and prepare the markers of an IN
 * list.
 */
#include "courts/tcepi/RelatorioPI.h"

#include "framework/data/ClientDataSet.h"
#include "statements/pattern/TdmDemonstrativo.h"

namespace RelatorioPI {

const QString moeda = QStringLiteral("#,0.00;-#,0.00");

namespace {

template <class Dono>
Rotulo &rotuloEm(Dono &d, const QString &nome, QRectF ret, const QString &texto, bool negrito, Alinhamento alinhamento)
{
    auto &t = d.template adiciona<Rotulo>(nome, ret, texto);
    t.fonte.negrito = negrito;
    t.alinhamento = alinhamento;
    return t;
}

template <class Dono> Variavel &variavelEm(Dono &d, const QString &nome, double x, double y, const Currency &v)
{
    auto &var = d.template adiciona<Variavel>(nome, QRectF(x, y, 28, 4));
    var.valor = v.toDecimal();
    var.formato = moeda;
    var.alinhamento = Alinhamento::Direita;
    var.fonte.negrito = true;
    return var;
}

// Field, suffix for the sum's name, and left edge in mm. ATUAL is summed under the suffix "Total",
// while valoresLinha() names its items by the field itself. Each column is 28 wide, so the first
// ends at 133 and leaves 2 before the next at 135.
const struct
{
    const char *campo, *sufixo;
    double x;
} colunas[] = {{"ANTERIOR", "Anterior", 105}, {"MES", "Mes", 135}, {"ATUAL", "Total", 165}};

} // namespace

Rotulo &rotulo(Banda &b, const QString &nome, QRectF ret, const QString &texto, bool negrito, Alinhamento alinhamento)
{
    return rotuloEm(b, nome, ret, texto, negrito, alinhamento);
}

Rotulo &rotulo(Regiao &r, const QString &nome, QRectF ret, const QString &texto, bool negrito, Alinhamento alinhamento)
{
    return rotuloEm(r, nome, ret, texto, negrito, alinhamento);
}

TextoBD &campo(Banda &b, const QString &nome, QRectF ret, Pipeline *p, const QString &c, bool negrito)
{
    auto &t = b.adiciona<TextoBD>(nome, ret, p, c);
    t.fonte.negrito = negrito;
    return t;
}

Variavel &variavel(Banda &b, const QString &nome, double x, double y, const Currency &v) { return variavelEm(b, nome, x, y, v); }
Variavel &variavel(Regiao &r, const QString &nome, double x, double y, const Currency &v) { return variavelEm(r, nome, x, y, v); }

// A null grupo selects the report as the scope instead of a group.
void somas(Banda &b, const QString &nome, double y, Pipeline *p, Grupo *grupo, bool negrito)
{
    for (const auto &c : colunas) {
        auto &k = b.adiciona<CalculoBD>(nome + QLatin1String(c.sufixo), QRectF(c.x, y, 28, 4), p, QLatin1String(c.campo));
        k.escopo = grupo ? CalculoBD::Escopo::Grupo : CalculoBD::Escopo::Relatorio;
        k.grupo = grupo;
        k.formato = moeda;
        k.alinhamento = Alinhamento::Direita;
        k.fonte.negrito = negrito;
    }
}

void valoresLinha(Banda &b, const QString &nome, Pipeline *p)
{
    for (const auto &c : colunas) {
        auto &t = campo(b, nome + QLatin1String(c.campo), QRectF(c.x, 0, 28, 4), p, QLatin1String(c.campo));
        t.formato = moeda;
        t.alinhamento = Alinhamento::Direita;
    }
}

Variavel &marca(Banda &b, const QString &nome, double x, Pipeline *p, std::function<bool()> regra)
{
    auto &m = b.adiciona<Variavel>(nome, QRectF(x, 0, 3, 4));
    m.fonte.negrito = true;
    // The rule runs when the item is calculated, not here, so p and whatever regra refers to must
    // live as long as the report. The end of the rows is tested first, so the rule is not run
    // without a current row.
    m.aoCalcular = [p, regra = std::move(regra)](DbValue &v) {
        v = DbValue(p->fim() ? QString() : (regra() ? QStringLiteral("*") : QString()));
    };
    return m;
}

void assinaturasEntidade(Banda &b, Pipeline *cliente, int primeiro, double y)
{
    const struct { const char *cargo, *nome; } campos[] = {{"PRE", "PREN"}, {"CON", "CONN"}, {"TES", "TESN"}};
    for (int i = 0; i < 3; ++i) {
        // The blocks start at 5, 70 and 135 and are 60 wide, so 5 remain between them.
        const double x = 5 + i * 65;
        // The number goes into the item names: primeiro = 4 gives nome4 to nome6, which lets two
        // sets of signers have different names.
        const QString n = QString::number(primeiro + i);
        b.adiciona<Linha>(QStringLiteral("linha") + n, QRectF(x, y, 60, 0.5));
        // a name or post longer than the block wraps, what is below moves down
        auto &nome = quebraECresce(campo(b, QStringLiteral("nome") + n, QRectF(x, y + 1, 60, 4), cliente, QLatin1String(campos[i].nome)));
        nome.alinhamento = Alinhamento::Centro;
        auto &cargo = quebraECresce(campo(b, QStringLiteral("cargo") + n, QRectF(x, y + 5, 60, 4), cliente, QLatin1String(campos[i].cargo)));
        cargo.alinhamento = Alinhamento::Centro;
    }
}

bool periodoEmOrdem(const QDate &de, const QDate &ate, QObject *edtDe)
{
    // Equal dates pass, as a period of one day.
    if (de <= ate)
        return true;
    TdmDemonstrativo::mensagem(QStringLiteral("A Data Inicial é posterior à Data Final!"), TipoMensagem::Personalizada);
    TdmDemonstrativo::gerenciaEdits(QStringLiteral("FOCO"), edtDe);
    return false;
}

void abreConsulta(FbConnection &conexao, ClientDataSet &ds, const QString &sql, const FbParams &params)
{
    // The observer is told before the load, so it also learns of a query that then fails.
    TdmDemonstrativo::observaConsulta(sql, params);
    ds.close();
    ds.loadFromQuery(conexao, sql, params);
}

QString lista(const QList<qint64> &chaves, const QString &prefixo, FbParams &params)
{
    // Returns before params is touched. As an empty list of keys also gives an empty text, a
    // caller that must tell the two cases apart has to look at the size of chaves.
    if (chaves.size() > maxLista)
        return {};
    return ListaFichas::marcadores(chaves, prefixo, params);
}

} // namespace RelatorioPI
