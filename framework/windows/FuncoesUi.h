#pragma once

#include "framework/connection/Funcoes.h"

#include <QString>

class FbConnection;
class QWidget;

// The helper routines that show windows (library obrelo_framework_ui).

// The standard message dialog with that kind and those buttons (a set of
// BotaoMensagem); the answer is not returned. Its caption is the kind's
// (tituloMensagem) unless one is given.
void MensagemDlg(const QString &msg, TipoMensagem tipo, unsigned botoes, QWidget *pai = nullptr,
                 const QString &titulo = QString());
// The same with the OK button alone.
void MensagemOK(const QString &msg, TipoMensagem tipo, QWidget *pai = nullptr);

// Opens the module's help at a topic ("::/page.htm") for the entity's
// exercise: the topic page in the desktop's browser, the missing-file box,
// or from 2019 the help-download window (its link address is the option
// file's [AJUDA] Link).
void ChamaHelp(const QString &topico, FbConnection &conexao, QWidget *pai = nullptr);

// Shows a top-level window maximised. Its normal size is first the screen's
// available area, so that where maximising is not honoured (no window
// manager, e.g. a virtual display) the window still fills the screen instead
// of opening at the size of its contents.
void maximizaJanela(QWidget &janela);
