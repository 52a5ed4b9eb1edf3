#pragma once

#include "framework/reports/Relatorio.h"

#include <QString>
#include <memory>

class ClientDataSet;

// The conventions of the TCE-SP tables' reports: A4 with 6.35 mm margins,
// the preview maximised at 100 %, the entity header with the table's label
// and title, the amount mask, the shading of every other detail line and
// the footer texts of the tables that sign with the entity's officers.
namespace RelatorioQuadro {

// The amount mask of every table.
inline const QString formatoQuantia = QStringLiteral("#,0.00;-#,0.00");

// Paper, orientation, margins and preview of a table's report.
void configura(Relatorio &relatorio, bool paisagem);

// The pipelines the header reads: the entity record and the logo record.
struct Entidade
{
    explicit Entidade(ClientDataSet &cliente, ClientDataSet &logo) : ppCliente(cliente), ppLogo(logo) {}
    PipelineDataSet ppCliente;
    PipelineDataSet ppLogo;
};

// The header in the band at the top: the logo (ppDBImage1, LOGO), the
// entity's name CLNT1 in bold 12 point, the address ENDERE, the tax number
// CGC, "Obrelo Exercício:" with MEXER, the table's label (rotulo, "QUADRO
// 02 - C") at the right and the title label TITULO under the name. largura
// is the printable width of the page. Returns the height used (mm).
double adicionaCabecalho(Banda &banda, Entidade &entidade, const QString &rotulo, const QString &titulo,
                         double largura);

// The detail band's background shape ppShape5 (the band's width and
// height), whose visibility is inverted before every detail line: with the
// first line plain, every other line is shaded. It starts over at every
// pass of the report.
Forma &adicionaSombraAlternada(Relatorio &relatorio, double largura);

// What the report shows before it prints, for every table: the logo by the
// logo record's MOSTRA and, with the print-highlight option off, no shaded
// shape at all (hidden and painted in the window colour).
void aplicaConvencoes(Relatorio &relatorio, const ClientDataSet &cdsLogo, bool destaqueImpressao);

// A right-aligned amount of a field, formatted with the amount mask.
TextoBD &adicionaQuantia(Banda &banda, const QString &nome, const QRectF &ret, Pipeline *pipeline,
                         const QString &campo);
// A sum of a field (over a group, or the whole report), formatted the same.
CalculoBD &adicionaSoma(Banda &banda, const QString &nome, const QRectF &ret, Pipeline *pipeline,
                        const QString &campo, Grupo *grupo = nullptr);
// A label, bold when asked.
Rotulo &adicionaRotulo(Banda &banda, const QString &nome, const QRectF &ret, const QString &texto,
                       bool negrito = false, Alinhamento alinhamento = Alinhamento::Esquerda);

// The footer texts of the tables signed by the entity's officers: the
// city-and-date label nomedata and, for the mayor, the accountant and the
// treasurer, the name nome1..3 over the post cargo1..3 under a signature
// line, at y in the band.
void adicionaRodapeEntidade(Banda &banda, double y, double largura);
// Their texts from the entity record for a quarter (1 to 4): nomedata =
// CID + ", " + the quarter-end line; cargo1/nome1 = PRE/PREN, cargo2/nome2 =
// CON/CONN, cargo3/nome3 = TES/TESN.
void preencheRodapeEntidade(Relatorio &relatorio, ClientDataSet &cliente, int trimestre);

} // namespace RelatorioQuadro
