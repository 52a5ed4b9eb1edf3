#pragma once

#include "framework/windows/TForm.h"

#include <QWidget>

class QLabel;
class QProgressBar;

// The larger wait window: a message line and a progress bar that shows only
// when the window's Tag is 99 and its maximum is above 1. One instance is
// created at start-up (global frmAguardeVista); the TCE-SP tables create and
// free their own.
class TfrmAguardeVista : public Intercepta<QWidget>
{
    Q_OBJECT

public:
    explicit TfrmAguardeVista(QWidget *parent = nullptr);
    ~TfrmAguardeVista() override;

    int Tag = 0;
    QLabel *Img = nullptr;
    QLabel *lblCaption = nullptr;
    QLabel *Lmens1 = nullptr;
    QLabel *Image1 = nullptr;
    QProgressBar *Progress = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    CursorEspera m_cursor;
};

extern TfrmAguardeVista *frmAguardeVista;

// Every wait window out of the way of what shows next (a report preview, a
// message box, a question): the loading window of Tdm::ShowCarregando
// closed, a shown TfrmAguardeVista hidden (its owner frees it as before).
void escondeJanelasEspera();
// Whether a wait window of either kind shows.
bool janelaEsperaVisivel();
