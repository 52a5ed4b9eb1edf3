#pragma once

#include "tce_sp/pattern/JanelaQuadro.h"
#include "tce_sp/quadros/RelatorioDespesa.h"

// The window of an expense table by element (Quadros 02-A, 02-B, 02-C and
// the TCE-PE variant): the table's lines for the chosen quarter
// (ModeloDespesa), its report (RelatorioDespesa) and its workbook rows.
class JanelaDespesa : public JanelaQuadro
{
    Q_OBJECT

public:
    ~JanelaDespesa() override;

    QuadroTCESP quadro() const { return m_quadro; }

protected:
    JanelaDespesa(QuadroTCESP quadro, Definicao definicao, QWidget *parent);

    void calcula() override;
    std::unique_ptr<Relatorio> criaRelatorio() override;
    void exporta(ExportacaoPlanilha &exportacao) override;
    // The report's texts for this run (the table's, with the quarter).
    virtual RelatorioDespesa::Opcoes opcoesRelatorio();

    // The quarter of the last run (0: a period).
    int m_trimestre = 0;

private:
    QuadroTCESP m_quadro;
};
