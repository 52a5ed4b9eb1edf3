/*
 * Fills the report-line model with the revenue table and with the decêndio table, both drawn from
 * the one list in linhasReceita. Each month's block is laid out by montaBloco at fixed IDs
 * computed from the block's position, so a month has the same IDs whether it is printed alone or
 * with its quarter. A change in the number of revenue lines therefore also touches the ID
 * constants.
 */
#include "statements/decendial/LinhasDecendiais.h"

namespace LinhasDecendiais {

using namespace ModeloLinhas;

namespace {

// The IDs of a block: each block takes 77 numbers; a decêndio's header and
// its 23 revenue lines take 25 (the number after the header is skipped).
constexpr int IdsPorBloco = 77;
constexpr int IdsPorDecendio = 25;

const QString cabecalhos[3] = {
    QStringLiteral("1º Decêndio (Dias 1 a 10)"),
    QStringLiteral("2º Decêndio (Dias 11 a 20)"),
    QStringLiteral("3º Decêndio (Dias 21 a 30)"),
};

} // namespace

// Each entry's filtro is a reference, so it must name a string that outlives this static list. The
// IDs serve as offsets in montaBloco and have to stay consecutive and unique.
const std::vector<LinhaReceita> &linhasReceita()
{
    static const std::vector<LinhaReceita> linhas = {
        {0, 0, "0", "RECEITAS RESULTANTE DE IMPOSTOS (Caput do art. 212 da Constituição)", NDA},
        {1, 1, "1", "1. RECEITAS DE IMPOSTOS", SOMA},
        {1, 2, "1.1", "   1.1 - Receita Resultante do Imposto sobre a Propriedade Predial e Terrítorial Urbana - IPTU", SOMA},
        {1, 3, "1.1.1", "      1.1.1 - IPTU", SQL},
        {1, 4, "1.1.2", "      1.1.2 - Multas, Juros de Mora, Dívida Ativa e Outros Encargos do IPTU", SQL},
        {1, 5, "1.2", "   1.2 - Receitas Resultante do Imposto sobre Transmissão Inter Vivos - ITBI", SOMA},
        {1, 6, "1.2.1", "      1.2.1 - ITBI", SQL},
        {1, 7, "1.2.2", "      1.2.2 - Multas, Juros de Mora, Dívida Ativa e Outros Encargos do ITBI", SQL},
        {1, 8, "1.3", "   1.3 - Receitas Resultante do Imposto sobre Serviços de Qualquer Natureza - ISS", SOMA},
        {1, 9, "1.3.1", "      1.3.1 - ISS", SQL},
        {1, 10, "1.3.2", "      1.3.2 - Multas, Juros de Mora, Dívida Ativa e Outros Encargos do ISS", SQL},
        {1, 11, "1.4", "   1.4 - Receitas Resultante do Imposto de Renda Retido na Fonte - IRRF", SQL},
        {2, 12, "2", "2. RECEITAS DE TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS", SOMA},
        {2, 13, "2.1", "   2.1 - Cota-Parte FPM", SOMA},
        {2, 14, "2.1.1", "      2.1.1 - Parcela referente à CF, art. 159, I alínea b", SQL},
        {2, 15, "2.1.2", "      2.1.2 - Parcela referente à CF, art. 159, I alínea d", SQL},
        {2, 16, "2.1.3", "      2.1.3 - Parcela referente à CF, art. 159, I alínea e", SQL},
        {2, 17, "2.2", "   2.2 - Cota-Parte ICMS", SQL},
        {2, 18, "2.3", "   2.3 - ICMS-Desoneração - L.C. nº87/1996", SQL},
        {2, 19, "2.4", "   2.4 - Cota-Parte IPI-Exportação", SQL},
        {2, 20, "2.5", "   2.5 - Cota-Parte ITR", SQL},
        {2, 21, "2.6", "   2.6 - Cota-Parte IPVA", SQL},
        {2, 22, "2.7", "   2.7 - Cota-Parte IOF-Ouro", SQL},
        {3, 23, "3", "3. TOTAL DA RECEITA DE IMPOSTOS (1+2)", SOMA},
    };
    return linhas;
}

bool comTotalDecendio(int ano)
{
    return ano > 2020;
}

int blocoDoMes(int mes)
{
    // May gives (5 - 1) % 3 + 1 = 2, the second month of its quarter.
    return mes >= 1 && mes <= 12 ? (mes - 1) % 3 + 1 : 0;
}

void montaTabelaReceita(Tabela &t)
{
    for (const LinhaReceita &l : linhasReceita())
        t.incluiLinha(l.tipo, l.id, QString::fromUtf8(l.codigo), QString::fromUtf8(l.descricao), 0, 0.0, l.filtro);
}

namespace {

// Block m (1 to 3) of the decêndio table.
void montaBloco(TabelaDecendios &d, int m, const QString &mes, bool totalDecendio, bool espacador)
{
    const int base = IdsPorBloco * (m - 1);
    d.incluiLinha(0, base, QStringLiteral("0"), mes, TITULO);
    for (int dec = 1; dec <= 3; ++dec) {
        const int cabecalho = base + 1 + IdsPorDecendio * (dec - 1);
        d.incluiLinha(m, cabecalho, QStringLiteral("%1º").arg(dec), cabecalhos[dec - 1], QString());
        // Runs from 4 (block 1, first decêndio) to 12 (block 3, third), a separate TIPO for each
        // decêndio of the quarter. Titles, spacers and headers stay at 3 or below, which is what
        // EstiloDecendial::estilo relies on.
        const int tipo = 3 + 3 * (m - 1) + dec;
        for (const LinhaReceita &l : linhasReceita()) {
            if (l.id == 0)
                continue;
            d.incluiLinha(tipo, cabecalho + 1 + l.id, QString::fromUtf8(l.codigo), QString::fromUtf8(l.descricao),
                          l.filtro);
        }
    }
    // The first free ID after the third decêndio: 76 in block 1. With the "4º" line there, the
    // spacer moves to 77, which is also the title ID of block 2, so totalDecendio suits only a
    // block that stands alone.
    int proximo = base + 1 + 3 * IdsPorDecendio;
    if (totalDecendio)
        d.incluiLinha(m, proximo++, QStringLiteral("4º"), QStringLiteral("4º Decêndio Total (Dias 0 a 30)"), QString());
    if (espacador)
        d.incluiLinha(0, proximo, QStringLiteral("0"), QString(), NDA);
}

} // namespace

void montaTabelaDecendios(TabelaDecendios &d, int modo, int mesSelec, const std::array<QString, 3> &meses,
                          bool totalDecendio)
{
    if (modo == Trimestral) {
        for (int m = 1; m <= 3; ++m)
            montaBloco(d, m, meses[m - 1], false, m < 3);
    } else if (modo == Mensal) {
        // The names in meses must be those of the quarter that contains mesSelec, since only the
        // position in the quarter is used: month 5 reads meses[1].
        const int m = blocoDoMes(mesSelec);
        if (m != 0)
            montaBloco(d, m, meses[m - 1], totalDecendio, m < 3);
    }
}

void montaLinhas(Tabela &t, TabelaDecendios &d, int ano, int modo, int mesSelec, const std::array<QString, 3> &meses)
{
    montaTabelaReceita(t);
    montaTabelaDecendios(d, modo, mesSelec, meses, comTotalDecendio(ano));
}

} // namespace LinhasDecendiais
