/*
 * Builds the module's main window and routes its clicks to the windows, workbook jobs and messages
 * behind them. Menus, pop-ups and bar buttons are made from the tables in MenuPrincipal.h; a click
 * carries an action name through executa or abreLinha, which finds the dispatch row, gets the
 * window from its factory, applies the row's writes and shows it modally. Dialog boxes and session
 * calls go through the AmbientePrincipal hooks, so a caller can replace them. The path in Edit1
 * and the highlight option are shared state, loaded from the options file at start and written
 * back when the user changes them.
 */
#include "shell/PrincipalObrelo8.h"

#include "analytics/GA.Core.GoogleAnalytics.h"
#include "framework/connection/BaseDados.h"
#include "framework/connection/Configuracao.h"
#include "framework/data/Formatos.h"
#include "framework/connection/Funcoes.h"
#include "framework/windows/FuncoesUi.h"
#include "framework/connection/IniFile.h"
#include "framework/errors/DadosPendentes.h"
#include "framework/errors/TfrmAppException.h"
#include "framework/workbook/PlanilhaExcel.h"
#include "shell/MenuPrincipal.h"
#include "shell/RegistroJanelas.h"
#include "shell/TFrmSobre.h"
#include "shell/Tfrmparamedu.h"
#include "shell/uZRWModulo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

// Global pointer to the main window. The constructor does not set it; the destructor clears it,
// and only while it still points at the window being destroyed.
TFrmPrincipalObrelo8 *FrmPrincipalObrelo8 = nullptr;

namespace {

// Turns CRLF and lone CR into LF for the message boxes: "a\r\nb\rc" becomes "a\nb\nc". CRLF has to
// go first, since replacing single CRs first would turn each CRLF into two line breaks.
QString linhas(QString texto)
{
    return texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// Sections and keys of the options file. FormCreate reads them, while SpeedButton9Click and
// Destaquenaimpresso1Click write them, so changing a name here loses the values already saved
// under the old one.
const QString secaoPlanilha = QStringLiteral("PLANILHA");
const QString chavePlanilha = QStringLiteral("OBRELO");
const QString secaoImpressao = QStringLiteral("IMPRESSAO");
const QString chaveDestaque = QStringLiteral("DESTAQUE");

// The state is spelled out in the entry's text as well as in its check mark; aplicaDestaque sets
// both together.
QString captionDestaque(bool habilitado)
{
    return habilitado ? QStringLiteral("Destaque na impressão(Habilitado)")
                      : QStringLiteral("Destaque na impressão(Desabilitado)");
}

// The workbook entries (Quadro 06, Quadro 07, the clearing).
bool ehEntradaPlanilha(const QString &id)
{
    // These ids open no window, so linhaDisponivel and abreLinha must test for them before they
    // look at a row's class.
    return id == QStringLiteral("W1") || id == QStringLiteral("W2") || id == QStringLiteral("W3");
}

} // namespace

// Both texts are fixed at build time by macros. FormCreate checks the launch text against the
// first argument, and mostraAnexoVI puts the module name in its message.
ConfiguracaoPrincipal configuracaoPrincipalPadrao()
{
    return {QStringLiteral(OBRELO_TEXTO_LANCAMENTO), QString::fromUtf8(OBRELO_NOME_MODULO_CONTABIL)};
}

// Fills the hooks with real dialogs and analytics. abreAssinaturas is not assigned here; while it
// is empty, constroiMenus disables the signature entries. Code that calls a hook tests it first,
// because a caller may leave any of them empty.
AmbientePrincipal ambientePrincipalPadrao(const QStringList &argumentos)
{
    AmbientePrincipal a;
    a.argumentos = argumentos;
    a.erro = [](const QString &texto, const QString &titulo) {
        QMessageBox::critical(QApplication::activeWindow(), titulo, linhas(texto));
    };
    a.aviso = [](const QString &texto, const QString &titulo) {
        QMessageBox::warning(nullptr, titulo, linhas(texto));
    };
    // Only an explicit Yes returns true. No is the default button, so pressing Enter at once
    // changes nothing.
    a.pergunta = [](const QString &texto, const QString &titulo) {
        return QMessageBox::question(QApplication::activeWindow(), titulo, linhas(texto),
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    };
    a.mostraModal = [](QDialog &janela) { janela.exec(); };
    // Analytics must never stop the window from opening, so a missing instance is skipped and
    // every exception is swallowed. The class name serves as both arguments of StartSession.
    a.iniciaSessao = [](const QString &classe) {
        try {
            if (const auto ga = GetAnalytics())
                ga->StartSession(classe, classe);
        } catch (...) {
        }
    };
    a.encerraSessao = [] {
        try {
            if (const auto ga = GetAnalytics())
                ga->EndSession();
        } catch (...) {
        }
    };
    // Needs the data module's connection and does nothing without it. The global frmparamedu is
    // valid only while the dialog runs, and is reset before the unique_ptr deletes the window it
    // points to.
    a.abreParamedu = [] {
        if (!dm)
            return;
        const std::unique_ptr<Tfrmparamedu> janela(new Tfrmparamedu(dm->Conexao));
        frmparamedu = janela.get();
        janela->exec();
        frmparamedu = nullptr;
    };
    return a;
}

// The order matters: the hooks are stored before constroiMenus consults them, and FormCreate comes
// last because it writes to the status panels, Edit1 and the highlight action that the earlier
// steps create.
TFrmPrincipalObrelo8::TFrmPrincipalObrelo8(AmbientePrincipal ambiente, QWidget *parent)
    : Intercepta<QMainWindow>(parent), m_amb(std::move(ambiente))
{
    setObjectName(QStringLiteral("FrmPrincipalObrelo8"));
    setWindowTitle(QStringLiteral("KORV - Korvane"));
    constroiMenus();
    constroiBarra();
    // The first panel takes stretch 2 and the others 1, so it gets about half of the bar.
    // FormCreate fills them with the client, the user and the version, in that order.
    for (int i = 0; i < 3; ++i) {
        painel[i] = new QLabel(this);
        painel[i]->setObjectName(QStringLiteral("painel%1").arg(i + 1));
        statusBar()->addWidget(painel[i], i == 0 ? 2 : 1);
    }
    // the TCE-SP tables export into the workbook of the path box
    PlanilhaExcel::defineCaminho([this] { return Edit1->text(); }, [this] { return SpeedButton9Click(); });
    FormCreate();
}

// The callbacks given to PlanilhaExcel capture this window and read Edit1, so they are removed
// before the child widgets are destroyed.
TFrmPrincipalObrelo8::~TFrmPrincipalObrelo8()
{
    PlanilhaExcel::defineCaminho({}, {});
    if (FrmPrincipalObrelo8 == this)
        FrmPrincipalObrelo8 = nullptr;
}

// Checks how the program was launched, then fills in the user, title, version and saved options. A
// refused launch returns early, leaving the status panels empty and the options file unread.
void TFrmPrincipalObrelo8::FormCreate()
{
    // Arguments are counted from 1: argumento(1) is argumentos[0], and argumento(3) with only two
    // arguments gives an empty string instead of reading past the end. The index must not be below
    // 1.
    const auto argumento = [this](int i) { return i <= m_amb.argumentos.size() ? m_amb.argumentos[i - 1] : QString(); };
    const QString classe = QString::fromLatin1(metaObject()->className());
    // the launch text is compared exactly, letter case included
    if (m_amb.argumentos.isEmpty() || argumento(1) != m_amb.configuracao.textoLancamento) {
        if (m_amb.erro)
            m_amb.erro(QString::fromUtf16(msgSoPeloModuloPrincipal), QStringLiteral("Atenção"));
        m_recusado = true;
        close();
        QCoreApplication::quit();
        if (m_amb.iniciaSessao)
            m_amb.iniciaSessao(classe);
        return;
    }
    // the hand-off has received no session yet: the login stays empty
    KORV_Login = frmZRWModulo ? frmZRWModulo->SessaoUsuario : QString();
    painel[1]->setText(QStringLiteral("Usuário: ") + argumento(3));
    // The "updated on" date in the title is the modification time of the executable itself. If the
    // file cannot be found, the plain title set by the constructor stays.
    const QFileInfo programa(QCoreApplication::applicationFilePath());
    if (programa.exists())
        setWindowTitle(QStringLiteral("KORV 8.0 - MODULO OBRELO - Atualizado dia ") +
                       Formatos::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), programa.lastModified()) +
                       QStringLiteral(" - Versão : ") + VersaoExe());
    painel[2]->setText(QStringLiteral("Versão: ") + VersaoExe());
    if (dm)
        painel[0]->setText(dm->cdsCliente.asString(QStringLiteral("CLNT1")));

    // Without an options file, Edit1 keeps its initial "C:\" and the highlight is on. With one,
    // the stored path replaces that text, and a missing highlight key also counts as on.
    const IniFile opcoes(arquivoOpcoes());
    if (opcoes.exists()) {
        Edit1->setText(opcoes.value(secaoPlanilha, chavePlanilha));
        // only exactly "FALSE" turns the highlight off
        aplicaDestaque(opcoes.value(secaoImpressao, chaveDestaque, QStringLiteral("TRUE")) != QStringLiteral("FALSE"));
    } else {
        aplicaDestaque(true);
    }
    if (m_amb.iniciaSessao)
        m_amb.iniciaSessao(classe);
}

// The options file sits in whatever folder DiretorioIni gives for KORV.INI. Reading and writing
// both go through here, so they cannot drift to different files.
QString TFrmPrincipalObrelo8::arquivoOpcoes()
{
    return arquivoNaPasta(DiretorioIni(QStringLiteral("KORV.INI"), false), QStringLiteral("razozar.ini"));
}

// The single place that changes the highlight state, keeping the check mark, the caption and
// DestaqueImpressao in step. setChecked does not emit triggered, so this cannot start
// Destaquenaimpresso1Click again.
void TFrmPrincipalObrelo8::aplicaDestaque(bool habilitado)
{
    Destaquenaimpresso1->setChecked(habilitado);
    Destaquenaimpresso1->setText(captionDestaque(habilitado));
    DestaqueImpressao = habilitado;
}

// Spontaneous show events come from the window system, for instance when a minimised window is
// restored. They are skipped so that the records are reloaded only when the program itself shows
// the window.
void TFrmPrincipalObrelo8::showEvent(QShowEvent *event)
{
    Intercepta<QMainWindow>::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// Reloads the records and picks the label by fiscal year: 2006 gives the 2002 workbook text, 2007
// the 2007 one. With no data module, or a MEXER that is empty or not a number, the year is 0 and
// the 2002 text is used.
void TFrmPrincipalObrelo8::FormShow()
{
    int exercicio = 0;
    if (dm) {
        dm->carregaRegistros();
        exercicio = dm->cdsCliente.asString(QStringLiteral("MEXER")).trimmed().toInt();
    }
    lblCaminho->setText(exercicio < 2007
                            ? QStringLiteral("Informe o Caminho da Planilha de Aplicação no Ensino - Versão 2002 - TCE SP")
                            : QStringLiteral("Informe o Caminho da Planilha de Aplicação no Ensino - Versão 2007 - TCE SP"));
}

// Every way out, be it the menu, the Sair button or the window frame, ends here, so the question
// about unsaved data is asked in one place.
void TFrmPrincipalObrelo8::closeEvent(QCloseEvent *event)
{
    // what a window holds unsaved is saved first, or the user keeps the
    // program open
    if (!m_encerrado && !DadosPendentes::salvaTodos(DadosPendentes::Modo::Perguntando)) {
        // Ignoring the event vetoes the close: the window stays open, m_encerrado stays false and
        // the next attempt asks again.
        event->ignore();
        return;
    }
    Intercepta<QMainWindow>::closeEvent(event);
    if (m_encerrado)
        return;
    // Set before quit() because quitting can send this window another close event. That one then
    // skips the question, the second quit and the second end of session.
    m_encerrado = true;
    QCoreApplication::quit();
    if (m_amb.encerraSessao)
        m_amb.encerraSessao();
}

// Adds a table's entries to a menu, calling itself for each submenu. Whatever the kind of entry, a
// ends up as its QAction, so name, hint and visibility are applied the same way to separators,
// submenus and plain entries.
void TFrmPrincipalObrelo8::preencheMenu(QMenu *menu, const QList<ItemMenu> &itens)
{
    for (const ItemMenu &i : itens) {
        QAction *a = nullptr;
        if (i.caption == QStringLiteral("-")) {
            a = menu->addSeparator();
        } else if (!i.itens.isEmpty()) {
            QMenu *sub = menu->addMenu(i.caption);
            preencheMenu(sub, i.itens);
            a = sub->menuAction();
        } else {
            a = menu->addAction(i.caption);
            if (!i.acao.isEmpty()) {
                // Kept by action name so that constroiMenus can enable or disable the entries
                // after all the menus exist. An entry without an action is shown but neither
                // stored nor connected.
                m_acoes.insert(i.acao, a);
                // The handler runs long after this loop has moved on, so it captures its own copy
                // of the name and not the loop's reference.
                const QString acao = i.acao;
                connect(a, &QAction::triggered, this, guarded([this, acao] { executa(acao); }));
            }
        }
        if (!i.nome.isEmpty())
            a->setObjectName(i.nome);
        if (!i.hint.isEmpty()) {
            a->setToolTip(i.hint);
            a->setStatusTip(i.hint);
        }
        a->setVisible(i.visivel);
    }
    menu->setToolTipsVisible(true);
}

// Creates the menu bar and the pop-ups, then settles which entries are enabled. That last step has
// to follow both loops, since it works on the entries they collected in m_acoes.
void TFrmPrincipalObrelo8::constroiMenus()
{
    for (const Menu &m : menuPrincipal()) {
        if (m.itens.isEmpty()) {
            // "&Sair": a menu bar entry that acts at once
            QAction *a = menuBar()->addAction(m.caption);
            a->setObjectName(m.nome);
            connect(a, &QAction::triggered, this, guarded([this] { close(); }));
            a->setVisible(m.visivel);
            continue;
        }
        QMenu *menu = menuBar()->addMenu(m.caption);
        menu->setObjectName(m.nome);
        preencheMenu(menu, m.itens);
        menu->menuAction()->setVisible(m.visivel);
    }
    // Pop-ups belong to no menu bar. They are stored by name so that the court buttons made in
    // constroiBarra can look them up when clicked.
    for (const Menu &m : menusSuspensos()) {
        auto *menu = new QMenu(this);
        menu->setObjectName(m.nome);
        preencheMenu(menu, m.itens);
        m_popups.insert(m.nome, menu);
    }
    // Found by the component name given in the menu table, so the entry must exist there under
    // exactly this name; the pointer is used at once, without a test. The check set here lasts
    // until FormCreate applies the saved option.
    Destaquenaimpresso1 = findChild<QAction *>(QStringLiteral("Destaquenaimpresso1"));
    Destaquenaimpresso1->setCheckable(true);
    Destaquenaimpresso1->setChecked(true);
    // rows whose window is not built yet stay visible, disabled
    for (auto it = m_acoes.cbegin(); it != m_acoes.cend(); ++it) {
        if (linhaDespacho(it.key()))
            it.value()->setEnabled(linhaDisponivel(it.key()));
    }
    if (!m_amb.abreAssinaturas)
        for (QAction *a : m_acoes.values(acoes::assinatura))
            a->setEnabled(false);
}

// Lays out a top strip, and below it the fixed-width button bar beside the client area, which
// takes all the remaining space. The bar's contents come from the court button table.
void TFrmPrincipalObrelo8::constroiBarra()
{
    auto *centro = new QWidget(this);
    auto *vertical = new QVBoxLayout(centro);
    vertical->setContentsMargins(0, 0, 0, 0);

    auto *Panel5 = new QWidget(centro);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    auto *topo = new QHBoxLayout(Panel5);
    auto *Image6 = new QLabel(Panel5);
    Image6->setObjectName(QStringLiteral("Image6"));
    Image6->setPixmap(style()->standardIcon(QStyle::SP_DesktopIcon).pixmap(32, 32));
    topo->addWidget(Image6);
    topo->addStretch();
    auto *SpeedButton2 = new QPushButton(QStringLiteral("Sair"), Panel5);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    connect(SpeedButton2, &QPushButton::clicked, this, guarded([this] { close(); }));
    topo->addWidget(SpeedButton2);
    vertical->addWidget(Panel5);

    auto *meio = new QHBoxLayout();
    vertical->addLayout(meio, 1);
    auto *RzPanel1 = new QWidget(centro);
    RzPanel1->setObjectName(QStringLiteral("RzPanel1"));
    RzPanel1->setFixedWidth(120);
    auto *barra = new QVBoxLayout(RzPanel1);
    barra->setContentsMargins(2, 2, 2, 2);
    auto *grupo = new QLabel(QStringLiteral("TRIMESTRAL"), RzPanel1);
    grupo->setObjectName(QStringLiteral("Barra"));
    grupo->setAlignment(Qt::AlignCenter);
    grupo->setStyleSheet(QStringLiteral("font-weight: bold;"));
    barra->addWidget(grupo);
    for (const BotaoTribunal &b : botoesTribunal()) {
        auto *botao = new QToolButton(RzPanel1);
        botao->setObjectName(b.nome);
        botao->setText(b.caption);
        botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        botao->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        botao->setIconSize(QSize(32, 32));
        botao->setAutoRaise(true);
        botao->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // A button with a pop-up stays enabled and drops its menu; one without opens its dispatch
        // row directly and is enabled only if that row can be opened. When a table entry has both,
        // the pop-up wins.
        if (!b.popup.isEmpty()) {
            const QString popup = b.popup;
            connect(botao, &QToolButton::clicked, this, guarded([this, botao, popup] {
                        m_popups.value(popup)->popup(posicaoPopup(*botao));
                    }));
        } else {
            const QString acao = b.acao;
            botao->setEnabled(linhaDisponivel(acao));
            connect(botao, &QToolButton::clicked, this, guarded([this, acao] { abreLinha(acao); }));
        }
        // the TCE-SP button lies outside the group and is hidden
        botao->setVisible(b.visivel);
        // A hidden button is still created and stored in m_botoes, but it stays out of the layout
        // and takes no room in the bar.
        if (b.visivel)
            barra->addWidget(botao);
        m_botoes.insert(b.nome, botao);
    }
    barra->addStretch();
    auto *BitHelp = new QPushButton(QStringLiteral("Ajuda"), RzPanel1);
    BitHelp->setObjectName(QStringLiteral("BitHelp"));
    BitHelp->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    connect(BitHelp, &QPushButton::clicked, this, guarded([this] { BitHelpClick(); }));
    barra->addWidget(BitHelp);
    meio->addWidget(RzPanel1);

    auto *area = new QWidget(centro);
    area->setObjectName(QStringLiteral("AreaCliente"));
    area->setAutoFillBackground(true);
    area->setBackgroundRole(QPalette::Dark);
    auto *areaLayout = new QVBoxLayout(area);
    // the workbook-path panel: hidden, nothing shows it
    Panel1 = new QWidget(area);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *p1 = new QHBoxLayout(Panel1);
    lblCaminho = new QLabel(Panel1);
    lblCaminho->setObjectName(QStringLiteral("lblCaminho"));
    // Although its panel is hidden, this box holds the workbook path in use: entradaPlanilha and
    // the PlanilhaExcel callback read it. Its text must therefore stay a usable path, not just a
    // display value.
    Edit1 = new QLineEdit(QStringLiteral("C:\\"), Panel1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    auto *SpeedButton9 = new QToolButton(Panel1);
    SpeedButton9->setObjectName(QStringLiteral("SpeedButton9"));
    SpeedButton9->setText(QStringLiteral("..."));
    connect(SpeedButton9, &QToolButton::clicked, this, guarded([this] { SpeedButton9Click(); }));
    p1->addWidget(lblCaminho);
    p1->addWidget(Edit1, 1);
    p1->addWidget(SpeedButton9);
    areaLayout->addWidget(Panel1);
    areaLayout->addStretch();
    Panel1->setVisible(false);
    meio->addWidget(area, 1);
    setCentralWidget(centro);
}

// The screen point at the button's lower left corner, so the menu opens right under it. A button
// 60 pixels high whose corner is at (10, 200) gives (10, 260).
QPoint TFrmPrincipalObrelo8::posicaoPopup(const QToolButton &botao)
{
    return botao.mapToGlobal(QPoint(0, botao.height()));
}

// Tells whether a row leads anywhere. A6 and the workbook entries have no class and would fail the
// last test, so they are accepted before it; other rows need a class with a registered factory.
// These cases must match those in abreLinha, or an enabled entry would do nothing.
bool TFrmPrincipalObrelo8::linhaDisponivel(const QString &id)
{
    const LinhaDespacho *l = linhaDespacho(id);
    if (!l)
        return false;
    if (id == QStringLiteral("A6") || ehEntradaPlanilha(id))
        return true;
    return !l->classe.isEmpty() && fabricaJanela(l->classe);
}

// The window's own actions are matched first, and any other name is taken as a dispatch row id. A
// row must therefore not share its id with one of the acoes names.
void TFrmPrincipalObrelo8::executa(const QString &acao)
{
    if (acao == acoes::paramedu) {
        if (m_amb.abreParamedu)
            m_amb.abreParamedu();
    } else if (acao == acoes::destaque) {
        Destaquenaimpresso1Click();
    } else if (acao == acoes::assinatura) {
        if (m_amb.abreAssinaturas)
            m_amb.abreAssinaturas();
    } else if (acao == acoes::sair) {
        close();
    } else if (acao == acoes::sobre) {
        Sobre1Click();
    } else if (acao == acoes::instrucoes) {
        Instruesdosquadros1Click();
    } else {
        abreLinha(acao);
    }
}

// Opens a dispatch row. The rows without a window are handled first; an unknown id or a class
// without a factory then returns quietly.
void TFrmPrincipalObrelo8::abreLinha(const QString &id)
{
    if (id == QStringLiteral("A6")) {
        mostraAnexoVI();
        return;
    }
    if (ehEntradaPlanilha(id)) {
        entradaPlanilha(id);
        return;
    }
    const LinhaDespacho *linha = linhaDespacho(id);
    const FabricaJanela *fabrica = linha ? fabricaJanela(linha->classe) : nullptr;
    if (!fabrica)
        return;
    QDialog *janela = nullptr;
    const QList<QWidget *> abertas = QApplication::topLevelWidgets();
    // Looks for a window that already carries the row's name. A match that is not a QDialog is
    // passed over and the search goes on, so the factory is used only when no dialog was found.
    for (QWidget *w : abertas) {
        if (w->objectName().compare(linha->procura, Qt::CaseInsensitive) == 0) {
            janela = qobject_cast<QDialog *>(w);
            if (janela)
                break;
        }
    }
    if (!janela) {
        janela = fabrica->cria();
        if (!janela)
            return;
        // A name set by the factory is kept; only an unnamed window receives the one this lookup
        // searches for.
        if (janela->objectName().isEmpty())
            janela->setObjectName(linha->procura);
    }
    // freed when the modal loop returns, also when a write or the show fails
    const std::unique_ptr<QDialog> dono(janela);
    // The writes happen before the window is shown, so it opens with its captions and flags in
    // place. A factory with its own escreve handles them all; otherwise escritaPadrao does.
    for (const Escrita &e : linha->escritas) {
        if (fabrica->escreve)
            fabrica->escreve(*janela, e.alvo, e.valor);
        else
            escritaPadrao(*janela, e.alvo, e.valor);
    }
    if (m_amb.mostraModal)
        m_amb.mostraModal(*janela);
}

// The caller must have checked the id with ehEntradaPlanilha: the last branch takes everything
// other than W1 and W2, so a stray id would end in limpaPlanilha.
void TFrmPrincipalObrelo8::entradaPlanilha(const QString &id)
{
    const PlanilhaExcel::Dialogos dialogos{m_amb.pergunta, m_amb.aviso};
    const QString caminho = Edit1->text();
    if (id == QStringLiteral("W1"))
        PlanilhaExcel::quadro06(caminho, dialogos);
    else if (id == QStringLiteral("W2"))
        PlanilhaExcel::quadro07(caminho, dialogos);
    else
        PlanilhaExcel::limpaPlanilha(caminho, dialogos);
}

// A6 opens no window; it tells the user where the report is found in the accounting module. The
// text keeps CRLF line ends, which the default aviso hook converts through linhas before display.
void TFrmPrincipalObrelo8::mostraAnexoVI()
{
    const QString texto = QStringLiteral("ANEXO VI - DADOS COMPLEMENTARES: ") + QStringLiteral("\r\n\r\n") +
                          QStringLiteral("1. Relação das Notas de Empenho ") + QStringLiteral("\r\n\r\n") +
                          QStringLiteral("Este Relatório Esta Disponível no Módulo ") +
                          m_amb.configuracao.nomeModuloContabil + QStringLiteral(" em:") + QStringLiteral("\r\n") +
                          QStringLiteral("   Menu => DEPESA") + QStringLiteral("\r\n") +
                          QStringLiteral("           8 - Listagem Padrão") + QStringLiteral("\r\n") +
                          QStringLiteral("                   7 - Situação do Empenho ") + QStringLiteral("\r\n\r\n") +
                          QStringLiteral("   Obs: Informe o Período Desejado!");
    if (m_amb.aviso)
        m_amb.aviso(texto, QStringLiteral("Atenção"));
}

// DestaqueImpressao, not the check mark, is the reference here. With it true, a click first
// unticks the entry; the tick is put back and disabling is offered; on Yes, "FALSE" is saved and
// aplicaDestaque(false) updates the entry.
void TFrmPrincipalObrelo8::Destaquenaimpresso1Click()
{
    // the action's own toggle is undone: only a Yes changes the option
    const bool marcado = DestaqueImpressao;
    Destaquenaimpresso1->setChecked(marcado);
    const QString pergunta = marcado ? QStringLiteral("Desabilitar destaque na impressão dos relatórios?")
                                     : QStringLiteral("Habilitar destaque na impressão dos relatórios?");
    // A missing question hook counts as No, so the option is never changed without an answer.
    if (!m_amb.pergunta || !m_amb.pergunta(pergunta, QStringLiteral("Atenção")))
        return;
    const bool agora = !marcado;
    IniFile opcoes(arquivoOpcoes());
    opcoes.writeString(secaoImpressao, chaveDestaque, agora ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    aplicaDestaque(agora);
}

// Serves both the "..." button and PlanilhaExcel, which calls it through the callback set in the
// constructor. Cancelling returns an empty string and leaves the box and the saved path as they
// were.
QString TFrmPrincipalObrelo8::SpeedButton9Click()
{
    // the court's workbook in any format LibreOffice Calc opens it in
    const QString arquivo = escolheArquivo(this, ModoArquivo::Abrir, {}, Edit1->text(),
                                           QStringLiteral("Planilhas (*.xls *.xlsx *.ods);;Todos os arquivos (*)"));
    if (arquivo.isEmpty())
        return {};
    Edit1->setText(arquivo);
    Edit1->setEnabled(true);
    // Saved at once, so the next start loads this path into Edit1 in FormCreate.
    IniFile opcoes(arquivoOpcoes());
    opcoes.writeString(secaoPlanilha, chavePlanilha, arquivo);
    Edit1->setFocus();
    return arquivo;
}

// FrmSobre points at the dialog only while it is shown. It is cleared before the unique_ptr
// deletes the window on return, so no dangling pointer is left behind.
void TFrmPrincipalObrelo8::Sobre1Click()
{
    const std::unique_ptr<TFrmSobre> sobre(new TFrmSobre());
    FrmSobre = sobre.get();
    if (m_amb.mostraModal)
        m_amb.mostraModal(*sobre);
    FrmSobre = nullptr;
}

void TFrmPrincipalObrelo8::Instruesdosquadros1Click()
{
    // the quadros' instructions live in the old help file, which this
    // platform cannot open: the user is told where the updated one is
    if (m_amb.aviso)
        m_amb.aviso(QStringLiteral("Não foi possível abrir as instruções dos quadros.\r\n\r\n"
                                   "Faça o download do arquivo de ajuda atualizado do módulo, publicado junto com "
                                   "as definições de tabelas (TABDEF) na página da Korvane."),
                    QStringLiteral("Atenção"));
}

// ChamaHelp is handed the data module's connection, so without a data module the button does
// nothing.
void TFrmPrincipalObrelo8::BitHelpClick()
{
    if (dm)
        ChamaHelp(QStringLiteral("::/korv8.htm"), dm->Conexao, this);
}
