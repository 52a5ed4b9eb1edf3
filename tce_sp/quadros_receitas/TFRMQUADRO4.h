#pragma once

#include "tce_sp/pattern/JanelaQuadro.h"
#include "tce_sp/quadros_receitas/ModeloQuadro4.h"

// The window of table 04 ("QUADRO 04", balances of the accounts tied to
// education): the 40 lines of the seven blocks, saved as "QUADRO4.XML", the
// report by block with "*" on the exported lines, and those lines into the
// sheet "SALDOS".
class TFRMQUADRO4 : public JanelaQuadro
{
    Q_OBJECT

public:
    explicit TFRMQUADRO4(QWidget *parent = nullptr);

protected:
    void calcula() override;
    std::unique_ptr<Relatorio> criaRelatorio() override;
    void exporta(ExportacaoPlanilha &exportacao) override;

private:
    ModeloQuadro4 m_modelo;
    int m_trimestre = 0;
};

QDialog *criaTFRMQUADRO4(QWidget *parent);
