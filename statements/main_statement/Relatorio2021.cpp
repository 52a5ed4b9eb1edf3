/*
 * Lays out the landscape report once, with a fixed header, one detail line bound to the pipeline
 * and a footer rule, and leaves what differs between rows to callbacks that run at print time.
 * These read ID, FILTRO and DESCRICAO from the pipeline's current row and hand them to estilo,
 * textoValor and textoPercentual, which depend on nothing but their arguments. The callbacks copy
 * the limits, the percentage and the failed IDs but keep a plain pointer to the pipeline, so the
 * pipeline has to live as long as the report can print.
 */
#include "statements/main_statement/Relatorio2021.h"

#include "framework/data/Formatos.h"
#include "framework/reports/ConvencoesRelatorio.h"
#include "statements/pattern/ModeloLinhas.h"

#include <algorithm>

namespace Relatorio2021 {

namespace {

const QString mascaraValor = QStringLiteral("#,0.00;-#,0.00");
const QString valorArrecadado = QStringLiteral("Valor Arrecadado");

// The amount columns: x and width (landscape Letter, 266 mm inside the
// margins).
constexpr double xValor = 200, xPercentual = 236, largura = 30;

} // namespace

Limites limites(Educacao2021::Era era)
{
    // The later table has both rows eight IDs further down: 79 becomes 87 and 90 becomes 98. The
    // other branch repeats the defaults of Limites.
    if (era == Educacao2021::Era::Apos2022)
        return {87, 98};
    return {79, 90};
}

Estilo estilo(const QString &filtro, int id, const QString &descricao, const Limites &l)
{
    Estilo e;
    if (filtro == ModeloLinhas::SOMA || filtro == ModeloLinhas::NDA) {
        e.barra = true;
        e.negrito = true;
    }
    if (filtro == ModeloLinhas::NDA && id != 0 && id != l.tituloAdicional) {
        e.valorVisivel = false;
        e.percentualVisivel = false;
    }
    // With the limits 79 and 90, IDs 17 to 78 and those from 91 on lose the percentage, while 79
    // to 90 keep it unless the title test above has hidden it. Both tests only switch the flag
    // off, so neither undoes the other.
    if ((id > 16 && id < l.tituloAdicional) || id > l.limitePercentual)
        e.percentualVisivel = false;
    if (descricao.trimmed().isEmpty())
        e.barra = false;
    return e;
}

QString textoValor(int id, double valor, const Limites &l)
{
    if (id == 0 || id == l.tituloAdicional)
        return valorArrecadado;
    return Formatos::FormatFloat(mascaraValor, valor);
}

QString textoPercentual(int id, std::optional<double> percentual, const Currency &perc, const Limites &l)
{
    if (id == 0)
        return QStringLiteral("Obrig.(") + Formatos::FormatFloat(QStringLiteral("0.00"), perc) + QStringLiteral("%)");
    if (id == l.tituloAdicional)
        return QStringLiteral("Obrig.(100%)");
    // A missing percentage gives an empty text and so stays distinct from a real 0,00.
    return percentual ? Formatos::FormatFloat(mascaraValor, *percentual) : QString();
}

void monta(Relatorio &r, Pipeline *dados, const Cabecalho &cabecalho, const Currency &perc, const Limites &l,
           const std::vector<int> &falhas)
{
    configuraPreview(r, Relatorio::Papel::Carta, true);
    r.pipeline = dados;

    Banda &cab = r.cabecalho;
    cab.altura = 38;
    auto centrado = [&cab](const QString &nome, const QString &texto, double y, bool negrito) {
        auto &t = cab.adiciona<Rotulo>(nome, QRectF(0, y, 266, 4.5), texto);
        t.alinhamento = Alinhamento::Centro;
        t.fonte.negrito = negrito;
    };
    centrado(QStringLiteral("ppLabel59"), cabecalho.titulo, 17, true);
    centrado(QStringLiteral("ppLabel60"), cabecalho.subtitulo, 22, true);
    centrado(QStringLiteral("ppLabel61"), cabecalho.periodo, 27, false);
    auto &pagina = cab.adiciona<VariavelSistema>(QStringLiteral("ppSystemVariable4"), QRectF(226, 10, 40, 4),
                                                 VariavelSistema::Qual::PaginaDeTotal);
    pagina.alinhamento = Alinhamento::Direita;
    cab.adiciona<Linha>(QStringLiteral("ppLine2021"), QRectF(0, 35, 266, 0.3));

    Banda &det = r.detalhe;
    det.nome = QStringLiteral("ppDetailBand2");
    det.altura = 4.5;
    auto &barra = det.adiciona<Forma>(QStringLiteral("ppShape4"), QRectF(0, 0, 266, 4.5), QColor(192, 220, 192));
    barra.semBorda = true;
    barra.visivel = false;
    auto &descricao = det.adiciona<TextoBD>(QStringLiteral("ppDBText57"), QRectF(1, 0.25, xValor - 3, 4), dados,
                                            QStringLiteral("DESCRICAO"));
    auto &valor = det.adiciona<TextoBD>(QStringLiteral("ppDBText58"), QRectF(xValor, 0.25, largura, 4), dados, QStringLiteral("VALOR"));
    auto &percentual = det.adiciona<TextoBD>(QStringLiteral("ppDBText59"), QRectF(xPercentual, 0.25, largura, 4), dados,
                                             QStringLiteral("PERCENTUAL"));
    for (TextoBD *t : {&valor, &percentual}) {
        t->formato = mascaraValor;
        t->alinhamento = Alinhamento::Direita;
    }
    auto id = [dados] { return int(dados->valor(QStringLiteral("ID")).toInt()); };
    // Holds its own copy of falhas, because the caller's vector may be gone when the report
    // prints. The ID is read at the call, so the answer follows the pipeline's current row.
    auto falhou = [id, falhas] { return std::find(falhas.begin(), falhas.end(), id()) != falhas.end(); };
    // The two titles are tested before the failures, so they keep their wording even if their ID
    // is in falhas. Otherwise the text already formatted with the mask stays as it is.
    valor.aoObterTexto = [id, l, falhou](QString &texto) {
        if (id() == 0 || id() == l.tituloAdicional)
            texto = textoValor(id(), 0, l);
        else if (falhou())
            texto.clear();
    };
    percentual.aoObterTexto = [id, l, perc, falhou](QString &texto) {
        if (id() == 0 || id() == l.tituloAdicional)
            texto = textoPercentual(id(), std::nullopt, perc, l);
        else if (falhou())
            texto.clear();
    };
    // The same four elements serve one row after another, so each flag is set both ways here;
    // setting only the true cases would carry a title's bar or bold into the rows below it.
    det.antesImprimir = [dados, l, &barra, &descricao, &valor, &percentual](Banda &) {
        const Estilo e = estilo(dados->valor(QStringLiteral("FILTRO")).toString(), int(dados->valor(QStringLiteral("ID")).toInt()),
                                dados->valor(QStringLiteral("DESCRICAO")).toString(), l);
        barra.visivel = e.barra;
        for (TextoBD *t : {&descricao, &valor, &percentual})
            t->fonte.negrito = e.negrito;
        valor.visivel = e.valorVisivel;
        percentual.visivel = e.percentualVisivel;
    };

    r.rodape.altura = 2;
    r.rodape.adiciona<Linha>(QStringLiteral("ppLine2021Rodape"), QRectF(0, 0.5, 266, 0.3));
    r.sumario.altura = 40;
}

} // namespace Relatorio2021
