#pragma once

#include "tce_sp/older_education/ModeloEducacao.h"
#include "tce_sp/older_education/RelatorioEducacao.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// What the three windows of the older education statement share: the title
// panel, the article lines tit and tit2 and the share line caption25 that
// the opener writes (kept as hidden labels), "&Imprimir" (BtnImprimir) and
// "Fechar" (btncancel), and the print itself: the model computed first,
// the report laid out from it, then printed to the preview.
class JanelaEducacao : public QDialog
{
    Q_OBJECT

public:
    ~JanelaEducacao() override;

    QLabel *tit = nullptr;
    QLabel *tit2 = nullptr;
    QLabel *caption25 = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *btncancel = nullptr;

    // The statement of the last print (empty before one).
    const ModeloEducacao &modelo() const { return m_modelo; }

protected:
    JanelaEducacao(VarianteEducacao variante, const QString &caption, const QString &titulo, QWidget *parent);
    QVBoxLayout *corpo() const { return m_corpo; }
    // The stage radios "Liquidada" (checkliq, checked) and "Empenhada"
    // (checkemp) in a box of the window's body.
    std::pair<QRadioButton *, QRadioButton *> adicionaEstagios(QWidget *dono);
    // The "Trimestre de Referência" panel with the quarter list combomes
    // (no quarter picked).
    QComboBox *adicionaTrimestres(QWidget *dono);
    virtual void BtnImprimirClick() = 0;

    // The exercise (CADCLI.MEXER) and the reserve clause, as read before
    // the statement's queries.
    static int leExercicio();
    static QString leReserva();
    // The entity's texts of the report (CID, the three signers) and MEXER,
    // from the entity record.
    static void leEntidade(TextosEducacao &t, const QString &linhaData);
    static QString campoCliente(const QString &campo);
    // The quarter picked in the list (the first character of its text, 1 to
    // 4); 0 after the message "Especifique o Trimestre!" when none is.
    static int trimestreEscolhido(QComboBox *combo);
    // The quarter's months and texts from the first character of a quarter
    // text (1 to 4).
    static void trimestre(int q, ParametrosEducacao &p, TextosEducacao &t);

    // Computes the statement and prints its report.
    void imprime(const ParametrosEducacao &p, TextosEducacao t);

private:
    VarianteEducacao m_variante;
    QVBoxLayout *m_corpo = nullptr;
    ModeloEducacao m_modelo;
};
