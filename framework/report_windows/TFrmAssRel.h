#pragma once

#include "framework/windows/TForm.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TdmAssRelatorio;

// The signers window: the four signers' show flags, names, posts and CPFs
// of PARAMRELATORIO row 2, edited on the signers data module's row.
// Showing it reads the row as stored and starts editing it; "Ok" saves and
// keeps the window open; "Cancela" (Esc) and any other way of closing drop
// every edit not saved, so the reports never print unsaved signers.
class TFrmAssRel : public TForm
{
    Q_OBJECT

public:
    explicit TFrmAssRel(TdmAssRelatorio &dados, QWidget *parent = nullptr);

    // How the window shows its messages (the standard information dialog
    // with an OK button unless replaced).
    std::function<void(const QString &)> mensagem;

    QCheckBox *assina[4] = {};
    QLineEdit *nome[4] = {};  // DBEdit1, DBEdit3, DBEdit5, DBEdit10
    QLineEdit *cargo[4] = {}; // DBEdit2, DBEdit4, DBEdit6, DBEdit11
    QLineEdit *cpf[4] = {};   // DBEdit7, DBEdit8, DBEdit9, DBEdit12
    QPushButton *btnok = nullptr;
    QPushButton *btncancel = nullptr;

public slots:
    void btnokClick();
    void btncancelClick();
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void mostraRegistro();
    void gravaCampo(const QString &campo, const QString &valor);
    void descarta();

    TdmAssRelatorio &m_dm;
    bool m_carregando = false;
};
