#pragma once

#include <QLabel>
#include <QWidget>

// The loading window of Tdm::ShowCarregando: borderless, on top, centred,
// "Aguarde...." with the caller's title. While it shows, no other window
// takes input: a click or a key pressed during the computation it announces
// is dropped, never delivered afterwards (a second "Imprimir", a close).
class TFrmAguarde : public QWidget
{
    Q_OBJECT

public:
    explicit TFrmAguarde(QWidget *parent = nullptr);

    QLabel *Img;
    QLabel *Image1;
    QLabel *lblTitulo;
};

// Makes Tdm::ShowCarregando show and free TFrmAguarde (global FrmAguarde).
void instalaJanelaCarregando();

extern TFrmAguarde *FrmAguarde;
