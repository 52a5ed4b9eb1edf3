/*
 * Builds parts of a report page by adding labels, data-bound texts and calculations to bands. The
 * column routine writes to three bands of one report in a single loop, so a column's heading, row
 * value and sum share the same x and width. The other two put one line into a band the caller
 * chooses, at a y the caller tracks; one hands back the variable it made, the other the height it
 * used.
 */
#include "statements/pattern/LayoutEducacao.h"

namespace LayoutEducacao {

void adicionaColunas(Relatorio &r, const std::vector<Coluna> &colunas, double x0, double largura, double y,
                     Pipeline *pipeline, const QString &sufixo)
{
    // Sets the height of the report's whole detail band, so a further call with another suffix
    // shares the same rows.
    r.detalhe.altura = 8;
    for (std::size_t i = 0; i < colunas.size(); ++i) {
        const Coluna &c = colunas[i];
        const double x = x0 + largura * static_cast<double>(i);
        if (!c.grupo.isEmpty()) {
            // The group heading spans the columns up to the next group.
            std::size_t fim = i + 1;
            // Besides a new group, an ungrouped column that is not percentual also ends the span.
            // With largura 30, a group at column 1 and one percentual column after it, fim stops
            // at 3 and the heading is 60 wide.
            while (fim < colunas.size() && colunas[fim].grupo.isEmpty() && colunas[fim].percentual)
                ++fim;
            auto &g = r.cabecalho.adiciona<Rotulo>(QStringLiteral("grupo_") + c.campo + sufixo,
                                                   QRectF(x, y, largura * static_cast<double>(fim - i), 4), c.grupo);
            g.alinhamento = Alinhamento::Centro;
            g.fonte.negrito = true;
        }
        auto &h = r.cabecalho.adiciona<Rotulo>(QStringLiteral("titulo_") + c.campo + sufixo, QRectF(x, y + 5, largura, 4), c.titulo);
        h.alinhamento = Alinhamento::Direita;
        h.fonte.negrito = true;
        auto &d = r.detalhe.adiciona<TextoBD>(c.campo + sufixo, QRectF(x, 0, largura, 4), pipeline, c.campo);
        d.formato = c.mascara;
        d.alinhamento = Alinhamento::Direita;
        d.fonte.tamanho = 7;
        auto &s = r.sumario.adiciona<CalculoBD>(QStringLiteral("soma_") + c.campo + sufixo, QRectF(x, 1, largura, 4), pipeline, c.campo);
        s.formato = QStringLiteral("#,0.00;-#,0.00");
        s.alinhamento = Alinhamento::Direita;
        s.fonte.tamanho = 7;
    }
}

Variavel &linhaValor(Banda &banda, double y, const QString &nomeTexto, const QString &texto, const QString &nomeValor,
                     const DbValue &valor, const QString &mascara, bool negrito)
{
    auto &t = banda.adiciona<Rotulo>(nomeTexto, QRectF(5, y, 140, 4), texto);
    t.fonte.negrito = negrito;
    // Starts where the text box ends, 5 + 140 = 145.
    auto &v = banda.adiciona<Variavel>(nomeValor, QRectF(145, y, 30, 4));
    v.valor = valor;
    v.formato = mascara;
    v.alinhamento = Alinhamento::Direita;
    v.fonte.negrito = negrito;
    return v;
}

double adicionaAvisoPlano(Banda &banda, const QString &aviso, double x, double y, double largura, const QString &sufixo,
                          double tamanho)
{
    if (aviso.isEmpty())
        return 0;
    auto &a = banda.adiciona<Rotulo>(QStringLiteral("ppAviso2022") + sufixo, QRectF(x, y, largura, 4), aviso);
    a.fonte.negrito = true;
    a.fonte.tamanho = tamanho;
    return 4.5;
}

} // namespace LayoutEducacao
