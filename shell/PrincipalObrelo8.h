#pragma once

#include "framework/windows/TForm.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>
#include <functional>

class QAction;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
struct ItemMenu;

// The suite's fixed texts this window uses (build settings).
struct ConfiguracaoPrincipal
{
    QString textoLancamento;       // argument 1 the suite's main module passes
    QString nomeModuloContabil;    // the suite's accounting module, named in the Anexo VI message
};
ConfiguracaoPrincipal configuracaoPrincipalPadrao();

// How the window talks to the user and the outside; the tests replace these.
struct AmbientePrincipal
{
    QStringList argumentos; // the command line without the program
    ConfiguracaoPrincipal configuracao = configuracaoPrincipalPadrao();
    // Error box (launch refused).
    std::function<void(const QString &texto, const QString &titulo)> erro;
    // Warning box without owner (Anexo VI, help file).
    std::function<void(const QString &texto, const QString &titulo)> aviso;
    // Yes/No question, No the default; true on Yes.
    std::function<bool(const QString &texto, const QString &titulo)> pergunta;
    // Shows an opened window modally (exec unless replaced).
    std::function<void(QDialog &)> mostraModal;
    // The analytics session.
    std::function<void(const QString &classe)> iniciaSessao;
    std::function<void()> encerraSessao;
    // Opens the signers window (the start-up's instance); empty: disabled.
    std::function<void()> abreAssinaturas;
    // Opens the reserve-commitment option window (Tfrmparamedu on dm.Conexao
    // unless replaced).
    std::function<void()> abreParamedu;
};
AmbientePrincipal ambientePrincipalPadrao(const QStringList &argumentos);

// The program's main window: refuses to run unless the suite's main module
// started it, shows the entity, the user and the version, keeps the option
// file razozar.ini, and opens every statement from its menus and court
// buttons (the dispatch rows of MenuPrincipal).
class TFrmPrincipalObrelo8 : public Intercepta<QMainWindow>
{
    Q_OBJECT

public:
    explicit TFrmPrincipalObrelo8(AmbientePrincipal ambiente, QWidget *parent = nullptr);
    ~TFrmPrincipalObrelo8() override;

    // The launch check failed: the window closed itself and the program ends.
    bool lancamentoRecusado() const { return m_recusado; }

    // Opens the window of a dispatch row (or shows the A6 message).
    void abreLinha(const QString &id);
    // Whether a row can be opened (its window is built).
    static bool linhaDisponivel(const QString &id);

    // The action of each menu entry leading to a row or own action.
    QList<QAction *> acoes(const QString &acao) const { return m_acoes.values(acao); }
    QMenu *menuSuspenso(const QString &nome) const { return m_popups.value(nome); }
    QToolButton *botao(const QString &nome) const { return m_botoes.value(nome); }
    // Where a court button's pop-up opens: the button's bottom-left corner.
    static QPoint posicaoPopup(const QToolButton &botao);

    // The option file razozar.ini.
    static QString arquivoOpcoes();

    QLabel *painel[3] = {};
    QAction *Destaquenaimpresso1 = nullptr;
    QWidget *Panel1 = nullptr;
    QLabel *lblCaminho = nullptr;
    QLineEdit *Edit1 = nullptr;

    // Handlers.
    void Destaquenaimpresso1Click();
    // The workbook's browse: the file chosen (kept in the path box and the
    // option file), empty when none.
    QString SpeedButton9Click();
    void Sobre1Click();
    void Instruesdosquadros1Click();
    void BitHelpClick();
    void mostraAnexoVI();
    // The workbook entries W1 (Quadro 06), W2 (Quadro 07), W3 (clearing) on
    // the workbook named by Edit1.
    void entradaPlanilha(const QString &id);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void constroiMenus();
    void constroiBarra();
    void preencheMenu(QMenu *menu, const QList<ItemMenu> &itens);
    void aplicaDestaque(bool habilitado);
    void executa(const QString &acao);

    AmbientePrincipal m_amb;
    bool m_recusado = false;
    bool m_encerrado = false;
    QMultiHash<QString, QAction *> m_acoes;
    QHash<QString, QMenu *> m_popups;
    QHash<QString, QToolButton *> m_botoes;
};

extern TFrmPrincipalObrelo8 *FrmPrincipalObrelo8;

inline constexpr char16_t msgSoPeloModuloPrincipal[] = u"Este programa só pode ser executado pelo Módulo Principal !";
