#pragma once

#include "tce_sp/pattern/JanelaQuadro.h"
#include "tce_sp/quadros_receitas/ModeloQuadro1.h"

// The windows of the revenue tables 01-A ("QUADRO 01 - A", TFRMQUADRO1) and
// 01-B ("QUADRO 01 - B", TFRMQUADRO1_B): the lines of the chart in force
// computed into the line table, the three-level report (group, subgroup,
// second subgroup) with the officers' footer, and the accumulated amounts
// into the sheet "RECEITAS" (without sign) or "ADICIONAIS" (with it). No
// XML file; the line table closes at the end of every run.
class JanelaQuadro1 : public JanelaQuadro
{
    Q_OBJECT

public:
    JanelaQuadro1(ModeloQuadro1::Variante variante, QWidget *parent);

    // The report's label and title of a variant.
    static QString rotulo(ModeloQuadro1::Variante variante);
    static QString titulo(ModeloQuadro1::Variante variante);

protected:
    void calcula() override;
    std::unique_ptr<Relatorio> criaRelatorio() override;
    void exporta(ExportacaoPlanilha &exportacao) override;

private:
    ModeloQuadro1 m_modelo;
    int m_trimestre = 0;
};

// For the main window's dispatch: a new window, shown modally and freed by
// the caller.
QDialog *criaTFRMQUADRO1(QWidget *parent);
QDialog *criaTFRMQUADRO1_B(QWidget *parent);
