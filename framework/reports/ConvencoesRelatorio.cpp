/*
 * Applies the layout and visibility rules that reports share: signature blocks, logo, preview
 * settings, highlight shapes and date lines. adicionaAssinaturas and mostraAssinaturas depend on
 * the same naming, a block word, the signer's number and the suffix, so a change in one must be
 * made in the other. Flags are read through textoCampo, which turns missing data into "hidden".
 */
#include "framework/reports/ConvencoesRelatorio.h"

#include "framework/data/ClientDataSet.h"
#include "framework/data/Formatos.h"
#include "framework/reports/TdmAssRelatorio.h"

namespace {

// Gives empty text for a closed dataset, an unknown field or no rows, so a comparison with "S"
// fails without separate checks by the caller.
QString textoCampo(const ClientDataSet &ds, const QString &campo)
{
    if (!ds.isActive() || ds.fieldIndex(campo) < 0 || ds.isEmpty())
        return {};
    return ds.value(campo).toString();
}

} // namespace

void mostraAssinaturas(Relatorio &relatorio, TdmAssRelatorio &assinaturas, const QString &sufixo)
{
    assinaturas.abreSeFechado();
    for (int n = 1; n <= 4; ++n) {
        const bool mostra = textoCampo(assinaturas.cdsPARAM, QStringLiteral("ASSINA%1").arg(n)) == QLatin1String("S");
        // For signer 2 and suffix "_apos" this sets nome2_apos, cpf2_apos, cargo2_apos and
        // linha2_apos.
        for (const char *bloco : {"nome", "cpf", "cargo", "linha"})
            relatorio.setVisivel(QLatin1String(bloco) + QString::number(n) + sufixo, mostra);
    }
}

Regiao &adicionaAssinaturas(Banda &banda, const QString &nomeRegiao, QPointF posicao, Pipeline &ppDBPARAM,
                            const QString &sufixo)
{
    // The region measures 3 * 65 = 195 by 20 + 14 = 34, which holds both rows of blocks.
    constexpr double largura = 60, passo = 65, alturaBloco = 14, entreLinhas = 20;
    auto &regiao = banda.adiciona<Regiao>(nomeRegiao, QRectF(posicao, QSizeF(3 * passo, entreLinhas + alturaBloco)));
    for (int n = 1; n <= 4; ++n) {
        // Signers 1 to 3 start at x 0, 65 and 130 with y 0; signer 4 starts at x 65, y 20.
        const double x = n == 4 ? passo : (n - 1) * passo;
        const double y = n == 4 ? entreLinhas : 0;
        const QString s = QString::number(n) + sufixo;
        regiao.adiciona<Linha>(QStringLiteral("linha") + s, QRectF(x, y, largura, 0.5));
        const auto texto = [&](const QString &nome, const QString &campo, double dy) {
            // a name or post longer than the block wraps, the rows below move down
            auto &t = quebraECresce(regiao.adiciona<TextoBD>(nome + s, QRectF(x, y + dy, largura, 4), &ppDBPARAM, campo));
            t.alinhamento = Alinhamento::Centro;
        };
        // Offsets 1, 5 and 9 stack three texts of height 4 under the line, ending at 13 of the
        // block's 14.
        texto(QStringLiteral("nome"), QStringLiteral("NOME%1").arg(n), 1);
        texto(QStringLiteral("cpf"), TdmAssRelatorio::campoCpf(n), 5);
        texto(QStringLiteral("cargo"), QStringLiteral("CARGO%1").arg(n), 9);
    }
    return regiao;
}

void mostraLogo(Relatorio &relatorio, const QStringList &imagens, const ClientDataSet &cdsLogo)
{
    const bool mostra = textoCampo(cdsLogo, QStringLiteral("MOSTRA")) == QLatin1String("S");
    for (const QString &nome : imagens)
        relatorio.setVisivel(nome, mostra);
}

void configuraPreview(Relatorio &relatorio, Relatorio::Papel papel, bool paisagem, ConfiguracaoPreview::Estado estado)
{
    relatorio.papel = papel;
    relatorio.paisagem = paisagem;
    relatorio.margemEsquerda = relatorio.margemDireita = relatorio.margemSuperior = relatorio.margemInferior = 6.35;
    relatorio.preview.estado = estado;
    relatorio.preview.zoom = 100;
}

void EscondeDestaque(const std::vector<Componente *> &componentesDoDono, bool destaqueImpressao)
{
    // The function only hides: shapes hidden by an earlier call are not shown again when the
    // option is on.
    if (destaqueImpressao)
        return;
    for (Componente *c : componentesDoDono)
        if (c->classe() == QLatin1String("TppShape")) {
            c->visivel = false;
            c->corFundo = corJanela;
        }
}

QString ExtensoFimTrimestre(const QString &textoTrimestre, const QString &exercicio)
{
    // Only the first character counts, so "3º Trimestre" gives 30 de Setembro. Empty text leaves a
    // null character, which matches no case.
    const QChar q = textoTrimestre.isEmpty() ? QChar() : textoTrimestre.at(0);
    if (q == QLatin1Char('1'))
        return QStringLiteral("31 de Março de ") + exercicio;
    if (q == QLatin1Char('2'))
        return QStringLiteral("30 de Junho de ") + exercicio;
    if (q == QLatin1Char('3'))
        return QStringLiteral("30 de Setembro de ") + exercicio;
    if (q == QLatin1Char('4'))
        return QStringLiteral("31 de Dezembro de ") + exercicio;
    return {};
}

QString LinhaCidadeData(const QString &cidade, const QDate &data)
{
    // The quotes mark "de" as literal text inside the date mask.
    return cidade + QStringLiteral(", ") + Formatos::FormatDateTime(QStringLiteral("dd \"de\" mmmm \"de\" yyyy"), data);
}
