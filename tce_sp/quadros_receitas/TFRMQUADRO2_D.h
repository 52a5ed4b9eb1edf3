#pragma once

#include "framework/firebird/DbValue.h"
#include "tce_sp/pattern/JanelaQuadro.h"
#include "tce_sp/quadros_receitas/ModeloQuadro2D.h"

// The window of table 02-D ("QUADRO 02 - D", expenses with additional
// resources): the 20 lines of the seven resources, saved as
// "QUADRO2_D.XML", the report by block and resource, and every line into
// the sheet "GLOSAS".
class TFRMQUADRO2_D : public JanelaQuadro
{
    Q_OBJECT

public:
    explicit TFRMQUADRO2_D(QWidget *parent = nullptr);

protected:
    void calcula() override;
    std::unique_ptr<Relatorio> criaRelatorio() override;
    void exporta(ExportacaoPlanilha &exportacao) override;

private:
    ModeloQuadro2D m_modelo;
    int m_trimestre = 0;
};

QDialog *criaTFRMQUADRO2_D(QWidget *parent);
