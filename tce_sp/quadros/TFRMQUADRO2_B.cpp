#include "tce_sp/quadros/TFRMQUADRO2_B.h"

namespace {

JanelaQuadro::Definicao definicaoDaJanela()
{
    JanelaQuadro::Definicao d;
    d.caption = QStringLiteral("QUADRO 02 - B");
    d.titulo = QStringLiteral("Despesas 12.365 / 12.366 / 12.367");
    d.topicoAjuda = QStringLiteral("::/OBRELO_SP_QUADRO_2_B.htm");
    d.quadro = QuadroTCESP::Q02B;
    d.arquivoXml = QStringLiteral("QUADRO2_B.XML");
    // the wait window shows before the quarter check; the line table
    // closes at the end of every run and is ordered by block after the save
    d.esperaAntesDaConferencia = true;
    d.fechaLinhasSempre = true;
    d.indiceAposXml = QStringLiteral("TIPO");
    return d;
}

} // namespace

TFRMQUADRO2_B::TFRMQUADRO2_B(QWidget *parent) : JanelaDespesa(QuadroTCESP::Q02B, definicaoDaJanela(), parent) {}

TFRMQUADRO2_B::~TFRMQUADRO2_B() = default;

QDialog *criaTFRMQUADRO2_B(QWidget *parent)
{
    return new TFRMQUADRO2_B(parent);
}
