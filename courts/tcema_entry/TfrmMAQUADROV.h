#pragma once

#include "courts/tcema_entry/JanelaQuadroMA.h"

// Anexo V of TCE-MA, "OUTRAS INFORMAÇÕES DO SEMESTRE": the pupils per level
// of basic education, one grid (group "01") over OBRELOMA2007QUADROV.XML.
class TfrmMAQUADROV : public JanelaQuadroMA
{
    Q_OBJECT

public:
    explicit TfrmMAQUADROV(QWidget *parent = nullptr);
    static DefinicaoQuadroMA definicao();
};

// For the main window's dispatch: a new window, shown modally and freed by
// the caller.
QDialog *criaTfrmMAQUADROV(QWidget *parent);
