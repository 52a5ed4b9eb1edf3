/*
 * Sets up the FUNDEB expense window purely through settings: the definition built here goes to the
 * JanelaDespesa constructor and no method is overridden, so calculation, report and export all run
 * with the inherited behaviour for Q02C.
 */
#include "tce_sp/quadros/TFRMQUADRO2_C.h"

namespace {

JanelaQuadro::Definicao definicaoDaJanela()
{
    JanelaQuadro::Definicao d;
    d.caption = QStringLiteral("QUADRO 02 - C");
    d.titulo = QStringLiteral("Despesas com Recursos do FUNDEB");
    d.topicoAjuda = QStringLiteral("::/OBRELO_SP_QUADRO_2_C.htm");
    d.quadro = QuadroTCESP::Q02C;
    d.arquivoXml = QStringLiteral("QUADRO2_C.XML");
    d.indiceXml = QStringLiteral("TIPO");
    d.registraPagina = false;
    return d;
}

} // namespace

TFRMQUADRO2_C::TFRMQUADRO2_C(QWidget *parent) : JanelaDespesa(QuadroTCESP::Q02C, definicaoDaJanela(), parent) {}

TFRMQUADRO2_C::~TFRMQUADRO2_C() = default;

QDialog *criaTFRMQUADRO2_C(QWidget *parent)
{
    return new TFRMQUADRO2_C(parent);
}
