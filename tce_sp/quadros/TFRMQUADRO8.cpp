/*
 * Extends the expense window with a second data set: calcula fills both, the report prints them as
 * two sections, and the export picks one of them by the exercise year.
 */
#include "tce_sp/quadros/TFRMQUADRO8.h"

#include "framework/connection/BaseDados.h"
#include "framework/connection/Funcoes.h"
#include "tce_sp/quadros/ModeloDespesa.h"

namespace {

JanelaQuadro::Definicao definicaoDaJanela()
{
    JanelaQuadro::Definicao d;
    d.caption = QStringLiteral("QUADRO 08");
    d.titulo = QStringLiteral("Fundeb/ Fundef Desp. Saldo Anterior");
    d.topicoAjuda = QStringLiteral("::/OBRELO_SP_QUADRO_8.htm");
    d.quadro = QuadroTCESP::Q08;
    d.arquivoXml = QStringLiteral("QUADRO8.XML");
    d.indiceXml = QStringLiteral("TIPO");
    d.fechaLinhasAposExportar = false;
    return d;
}

} // namespace

TFRMQUADRO8::TFRMQUADRO8(QWidget *parent) : JanelaDespesa(QuadroTCESP::Q08, definicaoDaJanela(), parent) {}

TFRMQUADRO8::~TFRMQUADRO8() = default;

void TFRMQUADRO8::calcula()
{
    // The base run must come first, because separaFundef works on the lines it leaves in Q. m_ano
    // is stored here for exporta, which therefore relies on a previous run.
    JanelaDespesa::calcula();
    m_ano = ExercicioCadcli(dm->Conexao);
    ModeloDespesa::separaFundef(Q, Query2, m_ano);
}

std::unique_ptr<Relatorio> TFRMQUADRO8::criaRelatorio()
{
    std::unique_ptr<Relatorio> r = JanelaDespesa::criaRelatorio();
    // This is a separate copy of the options, so the FUNDEF texts do not reach the section already
    // built by the base class.
    RelatorioDespesa::Opcoes o = opcoesRelatorio();
    o.secao = true;
    o.sufixo = QStringLiteral("_FUNDEF");
    o.fundef = true;
    o.titulo = QStringLiteral("DESPESAS DO ENSINO FUNDAMENTAL REALIZADAS COM SALDO DE RECURSOS DO FUNDEF");
    o.barra = {QStringLiteral("DESPESAS COM RECURSOS DO FUNDEF")};
    o.rotuloTotal = QStringLiteral("TOTAL DAS DESPESA COM RECURSOS DO FUNDEF ");
    Query2.setIndexFieldNames(QStringLiteral("TIPO"));
    RelatorioDespesa::adicionaSecao(*r, RelatorioDespesa::cria(m_ppQuery2, entidade(), o));
    return r;
}

void TFRMQUADRO8::exporta(ExportacaoPlanilha &exportacao)
{
    // Exercise 2007 still exports Query2 and 2008 is the first to export Q; in quarter 3 the last
    // argument is "T3".
    const bool ate2007 = m_ano <= 2007;
    ModeloDespesa::exportaSaldoAnterior(exportacao, ate2007 ? Query2 : Q, ate2007, QStringLiteral("T%1").arg(m_trimestre));
}

QDialog *criaTFRMQUADRO8(QWidget *parent)
{
    return new TFRMQUADRO8(parent);
}
