#pragma once

#include "framework/data/Currency.h"
#include "framework/reports/Relatorio.h"
#include "statements/main_statement/Avaliacao2019e2020.h"

#include <QString>
#include <functional>

// The report of the main statement for 2019 and 2020 (relatorioApos2018):
// one detail line per row of the line table, styled by the row, the
// Amazonas totals or the TCE-PI summary, and the signers. The styling and
// the text overrides are plain functions of the row, so they are tested
// without laying a page out.
namespace RelatorioApos2018 {

struct EstiloLinha
{
    bool barra = false;     // the highlight bar across the line
    bool negrito = false;   // description and both amounts in bold
    bool mostraValor = true;
    bool mostraPercentual = true;
};

// Sum and title rows bold over the bar; titles and spacers without amounts,
// but the six section titles (IDs 0, 25, 43, 59, 71, 82); no share from
// ID 41; the sub-totals 1.1, 1.2, 1.3 and 2.1 and the blank rows bold
// without the bar.
EstiloLinha estiloLinha(const QString &filtro, int id, const QString &codigo, const QString &descricao);

// The amounts' texts: the first title (ID 0) shows "Valor Arrecadado" and
// "Obrig.(" + perc as "0,00" + "%)"; every other row its own text.
QString textoValor(int id, const QString &texto);
QString textoPercentual(int id, const QString &texto, const Currency &perc);

// What the layout prints besides the rows.
struct Dados
{
    QString segundoTitulo;  // pptit2, written by the main window
    QString periodo;        // "PERÍODO DE " + de + " A " + ate
    Currency perc;
    bool regiaoAM = false;  // the Amazonas totals
    bool regiaoPI = false;  // the TCE-PI summary (hides the Amazonas totals)
    Avaliacao2019e2020::TotaisAM am;
    Avaliacao2019e2020::ResumoPI pi;
};

// Lays the report out over the line table's pipeline and the signers'
// pipeline; entidade adds the entity block and logo to the header band.
void monta(Relatorio &r, const Dados &dados, Pipeline &linhas, Pipeline &ppDBPARAM,
           const std::function<void(Banda &)> &entidade);

} // namespace RelatorioApos2018
