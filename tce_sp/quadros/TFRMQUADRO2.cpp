#include "tce_sp/quadros/TFRMQUADRO2.h"

namespace {

JanelaQuadro::Definicao definicaoDaJanela()
{
    JanelaQuadro::Definicao d;
    d.caption = QStringLiteral("QUADRO 02 - A");
    d.titulo = QStringLiteral("Despesas 12.122 / 12.361");
    d.topicoAjuda = QStringLiteral("::/OBRELO_SP_QUADRO_2_A.htm");
    d.quadro = QuadroTCESP::Q02A;
    d.arquivoXml = QStringLiteral("QUADRO2.XML");
    // the wait window shows before the quarter check; the line table
    // closes at the end of every run and is ordered by block after the save
    d.esperaAntesDaConferencia = true;
    d.fechaLinhasSempre = true;
    d.indiceAposXml = QStringLiteral("TIPO");
    return d;
}

} // namespace

TFRMQUADRO2::TFRMQUADRO2(QWidget *parent) : JanelaDespesa(QuadroTCESP::Q02A, definicaoDaJanela(), parent) {}

TFRMQUADRO2::~TFRMQUADRO2() = default;

QDialog *criaTFRMQUADRO2(QWidget *parent)
{
    return new TFRMQUADRO2(parent);
}
