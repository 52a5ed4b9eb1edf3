#pragma once

#include "courts/tcema_entry/ArquivoQuadroMA.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class GradeQuadroMA;
class ModeloQuadroMA;
class Relatorio;

// What sets one semester table apart from its twin: caption, file, tabs
// (each a group with its grid, titles and fixed items) and report texts.
struct DefinicaoQuadroMA
{
    struct Aba
    {
        QString legenda;            // tab caption (empty: no tabs)
        QString titulo;             // title panel over the grid
        QString grade;              // the grid's object name
        QString grupo;              // GRUPO
        QStringList colunas;        // titles of ITEM, NOME, QTDE, VALOR, VALORANO
        std::vector<std::pair<QString, QString>> itens; // ITEM, NOME
    };
    QString caption;
    QString arquivo;
    std::vector<Aba> abas;
    bool anexoIV = true;            // the report of Anexo IV (else Anexo V)
};

// The window of a TCE-MA semester table (Anexo IV, Anexo V): the reference
// combo cboReferencia, "Atualizar" (BitAplicar), the grids, "Salvar"
// (BitSalvar), "&Imprimir" (BtnImprimir) and "Fechar" (btncancel), over the
// file of the data folder kept by ArquivoQuadroMA.
//
// Nothing typed is lost: a number goes to the store when the cell is left;
// a tab change and a print save first; a reference change and closing the
// window ask "Existem alterações não salvas. Deseja salvá-las?" (Sim, Não,
// Cancelar); the end of the program (the main window closed, a signal, the
// fatal database message) saves or asks first (DadosPendentes). Another
// user's save meanwhile is merged by cell; the cells both changed are asked
// about with both values. The buttons stay disabled until a valid reference
// is chosen; the data folder is checked then (pastaDadosExercicio). A file
// that cannot be read is shown read-only and never printed as a table.
class JanelaQuadroMA : public QDialog
{
    Q_OBJECT

public:
    JanelaQuadroMA(DefinicaoQuadroMA definicao, QWidget *parent);
    ~JanelaQuadroMA() override;

    QComboBox *cboReferencia = nullptr;
    QLabel *Panel5 = nullptr;
    QPushButton *BitAplicar = nullptr;
    QTabWidget *PageControl1 = nullptr; // Anexo IV only
    QPushButton *BitSalvar = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *btncancel = nullptr;

    void cboReferenciaChange();
    void PageControl1Change();
    void BitAplicarClick();
    void BitSalvarClick();
    void BtnImprimirClick();

    // The grid of a tab (0 for Anexo V).
    GradeQuadroMA *grade(int aba) const;
    ArquivoQuadroMA *arquivo() const { return m_arquivo.get(); }
    const QString &referencia() const { return m_referencia; }
    QString grupo() const;

    // A question with Sim / Não (and Cancelar): the button pressed
    // (BotaoSim, BotaoNao, BotaoCancelar). By default a message box; the
    // tests answer it.
    using Pergunta = std::function<unsigned(const QString &texto, const QString &titulo, unsigned botoes)>;
    static void definePergunta(Pergunta pergunta);
    // Where the file and the exercise come from: by default the data folder
    // (path code "D") and the entity record. The tests set their own.
    struct Local
    {
        QString pasta, exercicio, cidade;
    };
    static void defineLocal(std::optional<Local> local);

    void done(int resultado) override;

    // The report of the reference as the print builds it (the tests).
    Relatorio &relatorio();

private:
    static unsigned pergunta(const QString &texto, const QString &titulo, unsigned botoes);
    Local local() const;
    void mostraGrupo();
    void habilita();
    void confirmaEdicao();
    // Saves the changes, asking about the cells in question.
    void salva();
    // The program's end: saves without asking (what cannot be saved is kept
    // by ArquivoQuadroMA::guardaCopia and reported on the standard error).
    bool salvaSemPerguntar();
    static QString textoConflito(const std::vector<ConflitoQuadroMA> &conflitos);
    // Sim / Não / Cancelar about unsaved changes: false when the user
    // cancels (or the save fails).
    bool resolvePendentes();
    void atualiza();
    void montaRelatorio();

    DefinicaoQuadroMA m_def;
    std::vector<GradeQuadroMA *> m_grades;
    std::vector<ModeloQuadroMA *> m_modelos;
    std::unique_ptr<ArquivoQuadroMA> m_arquivo;
    QString m_referencia, m_semestre, m_textoReferencia;
    int m_abaAtual = 0;
    bool m_mudandoReferencia = false;
    bool m_encerrando = false;
    struct Impressao;
    std::unique_ptr<Impressao> m_impressao;
};
