#pragma once

#include "tce_sp/pattern/JanelaQuadro.h"
#include "tce_sp/quadros_receitas/ModeloQuadro5.h"

// The window of table 05 ("QUADRO 05", bank accounts tied to education):
// the accounts of the four groups with their reconciled and cash-book
// balances at each group's cut-off date, saved as "QUADRO5.XML", the report
// grouped by TIPO and the accounts into the sheet "CONTAS".
class TFRMQUADRO5 : public JanelaQuadro
{
    Q_OBJECT

public:
    explicit TFRMQUADRO5(QWidget *parent = nullptr);

protected:
    void calcula() override;
    std::unique_ptr<Relatorio> criaRelatorio() override;
    void exporta(ExportacaoPlanilha &exportacao) override;

private:
    ModeloQuadro5 m_modelo;
    int m_ano = 0;
    int m_trimestre = 0;
};

QDialog *criaTFRMQUADRO5(QWidget *parent);
