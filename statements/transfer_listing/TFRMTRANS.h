#pragma once

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class ListagemTransferencias;

// The window of the listing of tied transfers ("Visualizar
// Transferências"): the period edits Data1 ("De") and Data2 ("Até"), either
// of which may stay empty (no bound), "&Imprimir" (BtnImprimir) and
// "Fechar" (btncancel). It holds the listing's dataset and report.
class TFRMTRANS : public QDialog
{
    Q_OBJECT

public:
    explicit TFRMTRANS(QWidget *parent = nullptr);
    ~TFRMTRANS() override;

    QLineEdit *Data1 = nullptr;
    QLineEdit *Data2 = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *btncancel = nullptr;

    void BtnImprimirClick();

private:
    std::unique_ptr<ListagemTransferencias> m_listagem;
};

// For the main window's dispatch: a new window (object name "TFRMTRANS"),
// to be shown modally and freed by the caller.
QDialog *criaTFRMTRANS(QWidget *parent);
