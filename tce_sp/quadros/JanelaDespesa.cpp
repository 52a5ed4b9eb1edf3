/*
 * Connects an expense table's window to its model and report. calcula fills the line set Q, which
 * the report and the workbook rows then read, so it has to run before either.
 */
#include "tce_sp/quadros/JanelaDespesa.h"

#include "framework/connection/BaseDados.h"
#include "tce_sp/quadros/ModeloDespesa.h"

JanelaDespesa::JanelaDespesa(QuadroTCESP quadro, Definicao definicao, QWidget *parent)
    : JanelaQuadro(std::move(definicao), parent), m_quadro(quadro)
{
}

JanelaDespesa::~JanelaDespesa() = default;

void JanelaDespesa::calcula()
{
    // Kept so that the report carries the quarter its lines were calculated for, even if another
    // is chosen afterwards.
    m_trimestre = trimestre();
    ModeloDespesa::Parametros p;
    p.quadro = m_quadro;
    p.trimestre = m_trimestre;
    ModeloDespesa::calcula(dm->Conexao, Q, p);
}

RelatorioDespesa::Opcoes JanelaDespesa::opcoesRelatorio()
{
    RelatorioDespesa::Opcoes o = RelatorioDespesa::opcoesDaTabela(m_quadro);
    o.trimestre = m_trimestre;
    return o;
}

std::unique_ptr<Relatorio> JanelaDespesa::criaRelatorio()
{
    const RelatorioDespesa::Opcoes o = opcoesRelatorio();
    std::unique_ptr<Relatorio> r = RelatorioDespesa::cria(ppQ(), entidade(), o);
    if (o.rodapeEntidade)
        RelatorioQuadro::preencheRodapeEntidade(*r, dm->cdsCliente, m_trimestre);
    return r;
}

void JanelaDespesa::exporta(ExportacaoPlanilha &exportacao)
{
    ModeloDespesa::exporta(ModeloDespesa::tabela(m_quadro), exportacao, Q);
}
