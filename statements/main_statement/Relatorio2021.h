#pragma once

#include "framework/data/Currency.h"
#include "framework/reports/Relatorio.h"
#include "statements/main_statement/Educacao2021.h"

#include <QString>
#include <optional>
#include <vector>

// The report of the main statement from 2021 (relatorio2021): one detail line
// per row of the line table in ID order, styled by the row's kind and ID,
// with the obligation texts of the two revenue titles.
namespace Relatorio2021 {

// The two rows the styling names in a table: the additional-revenue title
// ("RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO") and the last row
// whose percentage may print (the total of the additional revenue).
struct Limites
{
    int tituloAdicional = 79;
    int limitePercentual = 90;
};
Limites limites(Educacao2021::Era era);

// How a row prints: the highlight bar, bold texts, and whether its amount
// and its percentage show.
struct Estilo
{
    bool barra = false;
    bool negrito = false;
    bool valorVisivel = true;
    bool percentualVisivel = true;

    bool operator==(const Estilo &) const = default;
};
// The titles and sum rows bold with the bar; the amounts of a title only on
// the first title and the additional-revenue title; the percentage only up
// to the tax total (ID 16), on the additional-revenue title and up to the
// limit; a blank row without the bar.
Estilo estilo(const QString &filtro, int id, const QString &descricao, const Limites &limites);

// The texts of the amount and percentage columns: "Valor Arrecadado" and
// "Obrig.(" + perc + "%)" on the first title ("0.00" in pt-BR: 25,00),
// "Valor Arrecadado" and "Obrig.(100%)" on the additional-revenue title;
// elsewhere the amount "#,0.00;-#,0.00" (an empty percentage prints empty).
QString textoValor(int id, double valor, const Limites &limites);
QString textoPercentual(int id, std::optional<double> percentual, const Currency &perc, const Limites &limites);

// The texts of the header: title (ppLabel59), second title (ppLabel60) and
// period line (ppLabel61).
struct Cabecalho
{
    QString titulo;
    QString subtitulo;
    QString periodo;
};

// Lays out the report on the line table's pipeline: header texts at the
// right of the entity block (which the caller adds with the logo), the
// detail line (bar ppShape4, ppDBText57 description, ppDBText58 amount,
// ppDBText59 percentage) and the summary band, where the caller adds the
// signers (region ppRegion14, names with the suffix "_2021"). The rows of
// the IDs in falhas (lines whose query failed) print no amount and no
// percentage: a failure never prints as a figure.
void monta(Relatorio &r, Pipeline *dados, const Cabecalho &cabecalho, const Currency &perc, const Limites &limites,
           const std::vector<int> &falhas = {});

} // namespace Relatorio2021
