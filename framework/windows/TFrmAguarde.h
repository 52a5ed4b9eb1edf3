#pragma once

#include "controls/EGauge.h"
#include "framework/windows/TForm.h"

#include <QLabel>
#include <QWidget>

// The loading window of Tdm::ShowCarregando: borderless, on top, centred,
// "Aguarde...." with the caller's title. While it shows, no other window
// takes input: a click or a key pressed during the computation it announces
// is dropped, never delivered afterwards (a second "Imprimir", a close).
class TFrmAguarde : public Intercepta<QWidget>
{
    Q_OBJECT

public:
    explicit TFrmAguarde(QWidget *parent = nullptr);
    ~TFrmAguarde() override;

    QLabel *Img;
    QLabel *Image1;
    QLabel *lblTitulo;
    TEvGauge *progresso;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    CursorEspera m_cursor;
};

// Makes Tdm::ShowCarregando show and free TFrmAguarde (global FrmAguarde),
// and Tdm::progressoCarregando move its gauge `progresso`.
void instalaJanelaCarregando();

extern TFrmAguarde *FrmAguarde;
