#pragma once

#include "framework/reports/Relatorio.h"
#include "tce_sp/pattern/ExportacaoPlanilha.h"
#include "tce_sp/pattern/RelatorioQuadro.h"

#include <QString>
#include <QStringList>
#include <memory>

class TdmAssRelatorio;

// The report of the expense tables (Quadros 02-A, 02-B, 02-C and its TCE-PE
// variant), A4 landscape, on the line table grouped by block: the ficha
// list (whole, the line grows with it), element, name, the quarter's
// committed amount and the committed, liquidated and paid amounts to date,
// with block totals and the total of the table.
namespace RelatorioDespesa {

struct Opcoes
{
    QString rotulo;          // at the right of the header: "QUADRO 02 - C"
    QString titulo;          // TITULO
    QStringList barra;       // the column-title bar, one or two lines
    QString rotuloTotal;     // the table's total
    // The block title: from the block number in TIPO (the blocks of that
    // table; Quadro 08's FUNDEF section: the titles of the layout up to
    // 2007), or TIPO itself.
    bool tituloPorNumero = true;
    QuadroTCESP quadro = QuadroTCESP::Q02C;
    bool fundef = false;
    // Every other detail line shaded (all but 08).
    bool sombreado = true;
    // An empty line table prints one blank page with the no-data message
    // (02-C, its TCE-PE variant and 08); otherwise the headings and zero
    // totals.
    bool paginaSemDados = false;
    // A section printed after another report's total (08's FUNDEF lines):
    // the title and headings in its title band, no entity header; its
    // components' names end with sufixo.
    bool secao = false;
    QString sufixo;
    // 02-A, 02-B: "CÓDIGO" in the block header and the officers' footer
    // (nomedata, nome1..3, cargo1..3) under the total.
    bool rodapeEntidade = false;
    // The quarter digit; 0 in the period mode of TCE-PE (the quarter column
    // is then T1 under the period heading).
    int trimestre = 0;
    // The period texts of TCE-PE as the heading prints them ("'01.04.2024'").
    QString periodoIni, periodoFim;
    // TCE-PE: the report signers' region under the total.
    TdmAssRelatorio *assinaturas = nullptr;
};

// The heading over the quarter column: "3º TRIMESTRE", or in period mode
// "PERÍODO DE '01.04.2024' ATÉ '30.06.2024'".
// The texts of a table (02-A, 02-B, 02-C).
Opcoes opcoesDaTabela(QuadroTCESP quadro);
QString cabecalhoTrimestre(const Opcoes &o);

std::unique_ptr<Relatorio> cria(PipelineDataSet &ppQ, RelatorioQuadro::Entidade &entidade, const Opcoes &o);
// Places a section (cria with secao) under the report's total.
void adicionaSecao(Relatorio &relatorio, std::unique_ptr<Relatorio> secao);

} // namespace RelatorioDespesa
