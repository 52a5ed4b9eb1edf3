#pragma once

#include "tce_sp/quadros/JanelaDespesa.h"

// Quadro 08: the expenses of the FUNDEB allocations paid through FUNDEF
// accounts (the balance of earlier years) for a quarter, teachers' pay (60 %)
// and other expenses (40 %), in a FUNDEB section (Q, saved as QUADRO8.XML)
// and a FUNDEF section (Query2, its copy); only one carries amounts: FUNDEF
// up to 2007, FUNDEB from 2008. Exported to the sheet FUNDEF in the layout of
// the exercise, the quarter column with the quarter's committed amount.
class TFRMQUADRO8 : public JanelaDespesa
{
    Q_OBJECT

public:
    explicit TFRMQUADRO8(QWidget *parent = nullptr);
    ~TFRMQUADRO8() override;

    // The FUNDEF lines.
    ClientDataSet Query2;

protected:
    void calcula() override;
    std::unique_ptr<Relatorio> criaRelatorio() override;
    void exporta(ExportacaoPlanilha &exportacao) override;

private:
    int m_ano = 0;
    PipelineDataSet m_ppQuery2{Query2};
};

QDialog *criaTFRMQUADRO8(QWidget *parent);
