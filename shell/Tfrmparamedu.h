#pragma once

#include "framework/firebird/DbValue.h"
#include "framework/windows/TForm.h"

#include <functional>

class FbConnection;
class QCheckBox;
class QLabel;
class QPushButton;

// The reserve-commitment option window: column RD of the first row of
// PARAMEDU ("T" the statements show reserve commitments, "F" they leave them
// out). Showing it reads the row; a click on the check box edits it;
// "&Imprimir" saves in a transaction of its own and keeps the window open.
// A save that fails is rolled back at once (the edit stays in the window),
// and every way of closing drops unsaved edits: nothing stays open on the
// shared connection.
class Tfrmparamedu : public TForm
{
    Q_OBJECT

public:
    explicit Tfrmparamedu(FbConnection &conexao, QWidget *parent = nullptr);

    // How the reconcile message is shown (centred box unless replaced).
    std::function<void(const QString &)> mensagem;

    QLabel *PnTitulo = nullptr;
    QCheckBox *rd = nullptr;
    QPushButton *btncancel = nullptr;
    QPushButton *BtnImprimir = nullptr;

    // The value the window holds: the stored RD until the box is clicked.
    const DbValue &valor() const { return m_valor; }
    bool editado() const { return m_editado; }

    void FormActivate();
    void rdClick();
    // True when saved (or nothing to save).
    bool BtnImprimirClick();
    void btncancelClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void atualizaCaption();

    FbConnection &m_conexao;
    DbValue m_valor;
    bool m_editado = false;
};

extern Tfrmparamedu *frmparamedu;
