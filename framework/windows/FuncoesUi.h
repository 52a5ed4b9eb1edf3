#pragma once

#include "framework/connection/Funcoes.h"

#include <QLocale>
#include <QString>

class FbConnection;
class QFileDialog;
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

// The program's file dialogs: Qt's own dialog (never the desktop's), in
// Portuguese whatever the machine's locale: its labels through Qt's pt-BR
// translations (TraducoesPortugues), the file kinds in pt-BR, dates as
// dd/MM/yyyy hh:mm and sizes with a decimal comma. It opens in the folder of
// the current value `atual` (an absolute path of a file or folder; its file
// name proposed) or, when that folder does not exist, in the exercise's data
// folder (path code "D"), else in the user's home folder. filtro as Qt
// writes it ("Planilhas Excel (*.xls)"). The chosen file, empty when
// cancelled.
enum class ModoArquivo { Abrir, Salvar };
QString escolheArquivo(QWidget *pai, ModoArquivo modo, const QString &titulo, const QString &atual, const QString &filtro);

// The pieces of escolheArquivo, for the tests.
// While alive, QLocale's default is pt-BR (the file kinds follow it); the
// earlier default comes back when it ends. Outlives the dialog it serves.
class LocalePortugues
{
public:
    LocalePortugues();
    ~LocalePortugues();
    LocalePortugues(const LocalePortugues &) = delete;
    LocalePortugues &operator=(const LocalePortugues &) = delete;

private:
    QLocale m_anterior;
};
// The folder a file dialog opens in, as escolheArquivo chooses it, with
// pastaPadrao for the data folder.
QString pastaInicialArquivo(const QString &atual, const QString &pastaPadrao);
// Sets a dialog up as escolheArquivo does (pastaPadrao as above).
void configuraDialogoArquivo(QFileDialog &dialogo, ModoArquivo modo, const QString &titulo, const QString &atual,
                             const QString &filtro, const QString &pastaPadrao);
