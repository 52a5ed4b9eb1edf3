#pragma once

#include <QDialog>
#include <memory>
#include <utility>

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class TdmDemonstrativo;

// The window of a period statement: the quarter list cmbTrimestre, the
// period edits edtDe and edtAte ("99/99/9999"), the stage radio buttons
// the statement adds, "&Imprimir" (BtnImprimir) and "Fechar" (btncancel).
// Its data module is created when the window is shown and freed when it
// closes; every handler runs through guarded(), so an error shows its
// message and leaves the window open.
class JanelaPeriodo : public QDialog
{
    Q_OBJECT

public:
    ~JanelaPeriodo() override;

    QLineEdit *edtDe = nullptr;
    QLineEdit *edtAte = nullptr;
    QComboBox *cmbTrimestre = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *btncancel = nullptr;

    // The "Periodo" box with the two masked date edits ("De", "Até") named
    // nomeDe and nomeAte, added to the layout.
    static std::pair<QLineEdit *, QLineEdit *> adicionaPeriodo(QWidget *dono, QBoxLayout *layout, const QString &nomeDe,
                                                               const QString &nomeAte);
    // The bold centred title at the top.
    static QLabel *adicionaCabecalho(QWidget *dono, QBoxLayout *layout, const QString &titulo);
    // The "Trimestre de Referência" box with the quarter list named nome
    // (nothing selected).
    static QComboBox *adicionaTrimestre(QWidget *dono, QBoxLayout *layout, const QString &nome);
    // "&Imprimir" (BtnImprimir) and "Fechar" (btncancel, which rejects).
    static std::pair<QPushButton *, QPushButton *> adicionaBotoes(QDialog *dono, QBoxLayout *layout);

    // The data module while the window is shown; none otherwise.
    TdmDemonstrativo *modulo() const { return m_modulo.get(); }

protected:
    JanelaPeriodo(const QString &titulo, QWidget *parent);
    // A stage radio button named nome with its caption.
    QRadioButton *adicionaEstagio(const QString &nome, const QString &texto);
    // Creates the statement's data module and fills its tela.
    virtual std::unique_ptr<TdmDemonstrativo> criaModulo() = 0;

    void showEvent(QShowEvent *event) override;
    void done(int r) override;

private:
    void FormShow();
    void cmbTrimestreChange(int index);
    void BtnImprimirClick();

    std::unique_ptr<TdmDemonstrativo> m_modulo;
    QVBoxLayout *m_estagios = nullptr;
};
