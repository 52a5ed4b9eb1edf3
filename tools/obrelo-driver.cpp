// The end-to-end driver: runs one statement through the program's own
// objects offscreen, as a user would at the main window, and writes the
// report that would have been previewed as PDF and text dump.
//
//   obrelo-driver --config DIR --menu "Modelos KORV/Natureza da Despesa"
//                 [--set OBJECT=VALUE ...] [--click OBJECT] [--answer Yes|No]
//                 --pdf FILE --text FILE
//   obrelo-driver --config DIR --button Image1
//                 --menu "ANEXO VII - Demonstrativo Aplicação do Ensino - Art. 212 - CF" ...
//
// --window opens the window of the dispatch row whose window has that
// component name ("FRMQUADRO2_B"), as the main window opens it from any of
// its entries, hidden ones included (the TCE-SP tables).
//
// --button presses that button of the main window (a court button) and
// --menu then picks the entry from the pop-up it opens; without --button
// --menu is a path of the main menu bar. A button that opens its window
// directly needs no --menu.
//
// A control is set as a user would: a combo box or a radio group by its
// item's caption (a radio group's trailing blanks optional, e.g.
// --set RzRadioGroup=Liquidado), an edit by the text typed, a radio button
// or check box by true / false.
//
// A menu path's levels are parted by "/"; a "/" inside a caption is written
// "\/" ("TCE-PI/ANEXO I - Demonstrativo Financeiro Mensal \/ FUNDEF").
// A menu path names a main-menu entry, or, when its first part is the name of
// one of the main window's pop-ups ("MENU1/old/Artigo 212 Const. Federal/
// Trimestral"), an entry of that pop-up; a pop-up path also reaches the
// entries the program keeps hidden (the older statements of "old").
//
// The report's laid-out pages go through the layout check (clipped texts,
// overlapping components); each defect is written to stderr as
// "obrelo-driver: layout: ...". A wait window still showing when a report
// or a message shows is written "obrelo-driver: wait window open: ...".
//
// A grid cell is typed with --set GRID=ROW,COLUMN:TEXT (counted from 1) and
// a tab chosen with --set TABS=CAPTION.
//
// --hold keeps the statement window open once the controls are set (and the
// button pressed), printing "obrelo-driver: holding" on stderr, until SIGTERM
// or SIGINT ends the run as they end the program: what the window holds
// unsaved is saved, the windows close, exit status 128 + the signal's
// number. The driver ends so on those signals whatever window is open.
//
// obrelo-driver --help lists the options.
// Exit status: 0 a report was written; 1 no report (the window stopped with
// a message, or the program could not start); 2 bad arguments (usage, or a
// menu entry, object or value the program does not have); 3 a report was
// written but its layout has defects; 4 a wait window stood over a report or
// a message.

#include "framework/connection/BaseDados.h"
#include "framework/connection/Funcoes.h"
#include "framework/reports/RelatorioPaginas.h"
#include "framework/reports/RelatorioPdf.h"
#include "framework/reports/VerificacaoLayout.h"
#include "framework/errors/TfrmAppException.h"
#include "framework/windows/FuncoesUi.h"
#include "framework/windows/TraducoesPortugues.h"
#include "framework/windows/UAguardeVista.h"
#include "framework/workbook/PlanilhaExcel.h"
#include "framework/connection/TraducaoErro.h"
#include "shell/MenuPrincipal.h"
#include "shell/PrincipalObrelo8.h"
#include "shell/ProgramaObrelo.h"
#include "shell/SinaisEncerramento.h"
#include "statements/pattern/TdmDemonstrativo.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <cstdio>
#include <optional>

namespace {

const char uso[] =
    "usage: obrelo-driver --config DIR --menu \"Modelos KORV/Natureza da Despesa\"\n"
    "                     [--set OBJECT=VALUE ...] [--click OBJECT] [--answer Yes|No] [--hold]\n"
    "                     [--workbook] --pdf FILE --text FILE\n"
    "       obrelo-driver --config DIR --button OBJECT [--menu \"ENTRY[/ENTRY...]\"] ...\n"
    "       obrelo-driver --config DIR --window COMPONENT ...\n";

const char ajuda[] =
    "\n"
    "Runs one statement through the program's own windows, offscreen, as a user\n"
    "would at the main window, and writes the report it would have previewed.\n"
    "\n"
    "options:\n"
    "  --config DIR        the configuration folder holding KORV.INI (KORV_INI_DIR)\n"
    "  --menu PATH         the main menu's entry: its visible captions, trimmed,\n"
    "                      \"/\" between levels (a \"/\" inside a caption written\n"
    "                      \"\\/\": \"TCE-PI/ANEXO I - Demonstrativo Financeiro\n"
    "                      Mensal \\/ FUNDEF\"); a path whose first part names one\n"
    "                      of the main window's pop-ups (\"MENU1/old/...\") picks\n"
    "                      from that pop-up, hidden entries included\n"
    "  --set OBJECT=VALUE  sets a control of the statement window, in the order\n"
    "                      given (may be repeated): a combo box the item of that\n"
    "                      text; a radio group the item of that caption (trailing\n"
    "                      blanks optional, e.g. --set RzRadioGroup=Liquidado); an\n"
    "                      edit or date edit the text typed; a radio button true;\n"
    "                      a check box true or false; a grid ROW,COLUMN:TEXT typed\n"
    "                      into that cell (counted from 1); a tab control the tab\n"
    "                      of that caption\n"
    "  --button OBJECT     press that button of the main window; --menu then picks\n"
    "                      the entry from the pop-up it opens (e.g. --button Image1\n"
    "                      --menu \"ANEXO VII - Demonstrativo Aplicação do Ensino -\n"
    "                      Art. 212 - CF\"); a button that opens its window itself\n"
    "                      needs no --menu\n"
    "  --window COMPONENT  opens the window of the dispatch row whose window has\n"
    "                      that component name (e.g. --window FRMQUADRO2_B), as\n"
    "                      its menu entries do, hidden entries included\n"
    "  --click OBJECT      the button pressed after the controls are set\n"
    "  --answer Yes|No     the answer to every message box (default: its default);\n"
    "                      each box is printed on stderr as caption|text\n"
    "  --workbook          a table's export goes into the court's workbook (the\n"
    "                      path of razozar.ini) through the program's own\n"
    "                      LibreOffice, shown on the display when there is one\n"
    "                      and left open; without it the export stops at the\n"
    "                      missing automation\n"
    "  --hold              keep the window open afterwards (\"obrelo-driver: holding\"\n"
    "                      on stderr) until SIGTERM or SIGINT ends the run\n"
    "  --pdf FILE          the report as PDF\n"
    "  --text FILE         the report as text dump\n"
    "  -h, --help          this help\n"
    "\n"
    "The laid-out report goes through the layout check (clipped texts,\n"
    "overlapping components); each defect is printed on stderr as\n"
    "\"obrelo-driver: layout: ...\". A wait window still showing when a report or\n"
    "a message shows is printed as \"obrelo-driver: wait window open: ...\".\n"
    "\n"
    "exit status: 0 a report was written; 1 none (the window stopped with a\n"
    "message, or the program could not start); 2 bad arguments (also a menu\n"
    "entry, object or value the program does not have); 3 a report was written\n"
    "but its layout has defects; 4 a wait window stood over a report or a\n"
    "message; 128 + N ended by the signal N (SIGTERM, SIGINT), what the window\n"
    "held unsaved saved first.\n";

void escreveErro(const QString &linha)
{
    const QByteArray bytes = linha.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

// Qt's own log lines (a missing runtime folder, a window-system remark)
// carry the driver's prefix, so that every other line on stderr is a message
// the program showed.
void registroQt(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
{
    escreveErro(QStringLiteral("obrelo-driver: ") + qFormatLogMessage(tipo, contexto, texto));
}

struct Argumentos
{
    QString pasta, menu, botao, botaoPrincipal, janela, pdf, texto;
    std::optional<bool> resposta; // Yes / No; none: each box's default
    bool planilha = false;        // exports into the court's workbook
    bool segura = false;          // --hold
    QList<std::pair<QString, QString>> valores;
};

// The arguments, or an explanation of what is wrong with them.
std::optional<Argumentos> leArgumentos(const QStringList &linha, QString &erro)
{
    QCommandLineParser p;
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption config(QStringLiteral("config"), {}, QStringLiteral("DIR"));
    const QCommandLineOption menu(QStringLiteral("menu"), {}, QStringLiteral("PATH"));
    const QCommandLineOption set(QStringLiteral("set"), {}, QStringLiteral("OBJECT=VALUE"));
    const QCommandLineOption click(QStringLiteral("click"), {}, QStringLiteral("OBJECT"));
    const QCommandLineOption button(QStringLiteral("button"), {}, QStringLiteral("OBJECT"));
    const QCommandLineOption answer(QStringLiteral("answer"), {}, QStringLiteral("Yes|No"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), {}, QStringLiteral("FILE"));
    const QCommandLineOption text(QStringLiteral("text"), {}, QStringLiteral("FILE"));
    const QCommandLineOption window(QStringLiteral("window"), {}, QStringLiteral("COMPONENT"));
    const QCommandLineOption workbook(QStringLiteral("workbook"));
    const QCommandLineOption hold(QStringLiteral("hold"));
    p.addOptions({config, menu, set, click, button, answer, pdf, text, window, workbook, hold});
    if (!p.parse(linha)) {
        erro = p.errorText();
        return std::nullopt;
    }
    if (!p.positionalArguments().isEmpty()) {
        erro = QStringLiteral("unexpected argument: ") + p.positionalArguments().first();
        return std::nullopt;
    }
    for (const QCommandLineOption *o : {&config, &menu, &click, &button, &answer, &pdf, &text, &window}) {
        if (p.values(*o).size() > 1) {
            erro = QStringLiteral("--%1 given twice").arg(o->names().first());
            return std::nullopt;
        }
    }
    for (const QCommandLineOption *o : {&config, &menu, &pdf, &text}) {
        if (o == &menu && (p.isSet(button) || p.isSet(window)))
            continue; // a button may open its window itself
        if (p.value(*o).isEmpty()) {
            erro = QStringLiteral("--%1 is required").arg(o->names().first());
            return std::nullopt;
        }
    }
    Argumentos a;
    a.pasta = p.value(config);
    a.menu = p.value(menu);
    a.botao = p.value(click);
    a.botaoPrincipal = p.value(button);
    a.janela = p.value(window);
    if (p.isSet(window) && (a.janela.isEmpty() || p.isSet(menu) || p.isSet(button))) {
        erro = QStringLiteral("--window takes a window's component name, without --menu or --button");
        return std::nullopt;
    }
    if (p.isSet(button) && a.botaoPrincipal.isEmpty()) {
        erro = QStringLiteral("--button takes the object name of a main-window button");
        return std::nullopt;
    }
    a.pdf = p.value(pdf);
    a.texto = p.value(text);
    a.planilha = p.isSet(workbook);
    a.segura = p.isSet(hold);
    if (p.isSet(answer)) {
        if (p.value(answer) != QLatin1String("Yes") && p.value(answer) != QLatin1String("No")) {
            erro = QStringLiteral("--answer takes Yes or No");
            return std::nullopt;
        }
        a.resposta = p.value(answer) == QLatin1String("Yes");
    }
    for (const QString &v : p.values(set)) {
        const qsizetype igual = v.indexOf(QLatin1Char('='));
        if (igual <= 0) {
            erro = QStringLiteral("--set takes OBJECT=VALUE: ") + v;
            return std::nullopt;
        }
        a.valores.append({v.left(igual), v.mid(igual + 1)});
    }
    if (!QFileInfo(a.pasta).isDir()) {
        erro = QStringLiteral("no configuration folder ") + a.pasta;
        return std::nullopt;
    }
    if (QFileInfo(a.pdf).absoluteFilePath() == QFileInfo(a.texto).absoluteFilePath()) {
        erro = QStringLiteral("--pdf and --text name the same file");
        return std::nullopt;
    }
    return a;
}

// The captions of a menu path: "/" parts the levels, and "\/" is a "/"
// inside a caption ("TCE-PI/ANEXO I - Demonstrativo Financeiro Mensal \/
// FUNDEF" names two levels). Any other "\" stays as it is.
QStringList partesCaminho(const QString &caminho)
{
    QStringList partes{QString()};
    for (qsizetype i = 0; i < caminho.size(); ++i) {
        if (caminho[i] == QLatin1Char('\\') && i + 1 < caminho.size() && caminho[i + 1] == QLatin1Char('/')) {
            partes.last() += QLatin1Char('/');
            ++i;
        } else if (caminho[i] == QLatin1Char('/')) {
            partes << QString();
        } else {
            partes.last() += caminho[i];
        }
    }
    return partes;
}

// A path's captions written back as the user gave them ("/" in a caption
// as "\/"): the messages about a path.
QString textoCaminho(const QStringList &partes)
{
    QStringList escritas;
    for (const QString &p : partes)
        escritas << QString(p).replace(QLatin1Char('/'), QStringLiteral("\\/"));
    return escritas.join(QLatin1Char('/'));
}

// A caption without its mnemonic markers ("&TCE-MA" reads "TCE-MA", "&&"
// reads "&").
QString semMnemonico(const QString &texto)
{
    QString s;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i] == QLatin1Char('&') && i + 1 < texto.size())
            ++i;
        s += texto[i];
    }
    return s;
}

// A caption as the user reads it: blanks around it and the mnemonic
// markers dropped ("&TCE-MA     " reads "TCE-MA").
QString captionVisivel(const QString &texto)
{
    return semMnemonico(texto).trimmed();
}

// A radio item's caption as given on the command line: the mnemonic
// markers dropped and the trailing blanks optional ("Processados " is
// picked by "Processados").
QString captionItem(const QString &texto)
{
    QString s = semMnemonico(texto);
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

// The driver's run: the instructions, what the program showed, and what
// went wrong with the instructions themselves.
class Conducao : public QObject
{
public:
    explicit Conducao(Argumentos argumentos) : m_arg(std::move(argumentos)) {}

    int relatorios = 0;
    int mensagens = 0;
    int defeitosLayout = 0;
    int esperasAbertas = 0; // reports and messages shown under a wait window
    QString erroArgumento; // a menu entry, object or value the program lacks

    // Every message the user would have read: "caption|text", one line.
    void mostra(const QString &titulo, const QString &texto)
    {
        ++mensagens;
        escreveErro(titulo + QLatin1Char('|') + EscapaDump(texto));
        confereEspera(QStringLiteral("message ") + titulo);
    }

    // What the user would see must not stand behind a wait window.
    void confereEspera(const QString &oQue)
    {
        if (!janelaEsperaVisivel())
            return;
        ++esperasAbertas;
        escreveErro(QStringLiteral("obrelo-driver: wait window open: ") + oQue);
    }

    bool resposta(bool padrao) const { return m_arg.resposta.value_or(padrao); }
    bool temBotao() const { return !m_arg.botaoPrincipal.isEmpty(); }
    bool temJanela() const { return !m_arg.janela.isEmpty(); }

    // The dispatch row whose window has the --window component name,
    // opened as its menu entries open it; false when there is none.
    bool abreJanela(TFrmPrincipalObrelo8 &principal)
    {
        for (const LinhaDespacho &l : linhasDespacho()) {
            if (!l.classe.isEmpty() && l.procura.compare(m_arg.janela, Qt::CaseInsensitive) == 0) {
                if (!TFrmPrincipalObrelo8::linhaDisponivel(l.id)) {
                    erroArgumento = QStringLiteral("the window %1 is not built").arg(m_arg.janela);
                    return false;
                }
                principal.abreLinha(l.id);
                return true;
            }
        }
        erroArgumento = QStringLiteral("no window ") + m_arg.janela;
        return false;
    }

    void grava(const DocumentoRelatorio &doc)
    {
        confereEspera(QStringLiteral("report ") + doc.nomeExibido);
        GravaPdfEDump(doc, m_arg.pdf, m_arg.texto);
        ++relatorios;
        for (const QString &d : VerificacaoLayout::defeitos(doc)) {
            escreveErro(QStringLiteral("obrelo-driver: layout: ") + d);
            ++defeitosLayout;
        }
    }

    // The main menu's entry of the path, triggered; false when the menu has
    // no such visible, enabled entry.
    // The --menu entry: of the main menu, or, when the path's first part names
    // one of the main window's pop-ups, of that pop-up (hidden entries too).
    bool abreMenu(TFrmPrincipalObrelo8 &principal)
    {
        const QStringList partes = partesCaminho(m_arg.menu);
        if (partes.size() > 1) {
            if (QMenu *popup = principal.menuSuspenso(partes.first()))
                return abreEntrada(popup->actions(), partes.mid(1), true);
        }
        return abreEntrada(principal.menuBar()->actions(), partes, false);
    }

    // The main window's button pressed; then, when it opened a pop-up, the
    // --menu entry picked from it. False when the window has no such
    // visible, enabled button, or the pop-up no such entry.
    bool abreBotao(QWidget &principal)
    {
        QAbstractButton *b = nullptr;
        for (QAbstractButton *c : principal.findChildren<QAbstractButton *>(m_arg.botaoPrincipal))
            if (c->isVisible())
                b = c;
        if (!b) {
            erroArgumento = QStringLiteral("the main window has no button ") + m_arg.botaoPrincipal;
            return false;
        }
        if (!b->isEnabled()) {
            erroArgumento = QStringLiteral("the button %1 is disabled").arg(m_arg.botaoPrincipal);
            return false;
        }
        b->click();
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!popup) {
            if (m_arg.menu.isEmpty())
                return true;
            erroArgumento = QStringLiteral("the button %1 opened no pop-up").arg(m_arg.botaoPrincipal);
            return false;
        }
        if (m_arg.menu.isEmpty()) {
            popup->close();
            erroArgumento = QStringLiteral("the button %1 opened a pop-up: --menu names its entry").arg(m_arg.botaoPrincipal);
            return false;
        }
        return abreEntrada(popup->actions(), partesCaminho(m_arg.menu));
    }

    // The entry of the path among the actions, triggered as a click on it
    // does (any open pop-up closes first). With ocultas, entries the program
    // keeps hidden are reached too (a hidden submenu is disabled with it;
    // its entries keep their own state).
    bool abreEntrada(QList<QAction *> acoes, const QStringList &partes, bool ocultas = false)
    {
        QAction *achada = nullptr;
        for (qsizetype i = 0; i < partes.size(); ++i) {
            achada = nullptr;
            for (QAction *a : acoes) {
                if (!a->isSeparator() && (ocultas || a->isVisible()) && captionVisivel(a->text()) == partes[i].trimmed()) {
                    achada = a;
                    break;
                }
            }
            const bool ultima = i + 1 == partes.size();
            if (!achada || (!ultima && !achada->menu())) {
                erroArgumento = QStringLiteral("no menu entry ") + textoCaminho(partes.mid(0, i + 1));
                return false;
            }
            if (!achada->isEnabled() && (achada->isVisible() || ultima || !ocultas)) {
                erroArgumento = QStringLiteral("menu entry disabled: ") + textoCaminho(partes.mid(0, i + 1));
                return false;
            }
            if (!ultima)
                acoes = achada->menu()->actions();
        }
        if (achada->menu()) {
            erroArgumento = QStringLiteral("menu path ends in a submenu: ") + textoCaminho(partes);
            return false;
        }
        for (QWidget *aberto = QApplication::activePopupWidget(); aberto;) {
            aberto->close();
            QWidget *seguinte = QApplication::activePopupWidget();
            aberto = seguinte == aberto ? nullptr : seguinte;
        }
        achada->trigger();
        return true;
    }

    // The window opened from the menu: shown modally as the program shows
    // it; inside its loop the controls take their values, the button is
    // pressed, and the window is closed as with "Fechar".
    void conduz(QDialog &janela)
    {
        m_janela = &janela;
        QTimer::singleShot(0, &janela, [this, &janela] {
            atua(janela);
            if (m_arg.segura && erroArgumento.isEmpty() && !SinaisEncerramento::sinalRecebido()) {
                escreveErro(QStringLiteral("obrelo-driver: holding"));
                return; // until a signal closes the window
            }
            janela.reject();
        });
        janela.exec();
        m_janela = nullptr;
    }

    // Boxes and windows that the hooks do not reach (a QMessageBox of a
    // statement, any other dialog) are answered or closed when they show,
    // so that the run never waits for a user.
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Show) {
            auto *dialogo = qobject_cast<QDialog *>(objeto);
            if (dialogo && dialogo != m_janela && dialogo->isWindow()) {
                QPointer<QDialog> d(dialogo);
                QTimer::singleShot(0, this, [this, d] {
                    if (d && d->isVisible())
                        responde(*d);
                });
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    void responde(QDialog &d)
    {
        auto *caixa = qobject_cast<QMessageBox *>(&d);
        if (!caixa) {
            mostra(d.windowTitle(), QStringLiteral("(window %1 closed by the driver)").arg(d.objectName()));
            d.reject();
            return;
        }
        mostra(caixa->windowTitle(), caixa->text());
        QAbstractButton *escolhido = nullptr;
        if (m_arg.resposta) {
            const QMessageBox::ButtonRole papel = *m_arg.resposta ? QMessageBox::YesRole : QMessageBox::NoRole;
            for (QAbstractButton *b : caixa->buttons())
                if (caixa->buttonRole(b) == papel)
                    escolhido = b;
        }
        if (!escolhido && caixa->buttons().size() == 1)
            escolhido = caixa->buttons().first();
        if (!escolhido)
            escolhido = caixa->defaultButton();
        if (escolhido)
            escolhido->click();
        else
            caixa->reject();
    }

    // Types the text into the edit as a user would: selects what is there
    // and types over it, one key at a time.
    static void digita(QLineEdit &edit, const QString &texto)
    {
        edit.setFocus(Qt::MouseFocusReason);
        edit.selectAll();
        if (texto.isEmpty()) {
            QKeyEvent apaga(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
            QApplication::sendEvent(&edit, &apaga);
            return;
        }
        for (const QChar ch : texto) {
            const int tecla = ch.unicode() < 0x80 ? ch.toUpper().unicode() : int(Qt::Key_unknown);
            QKeyEvent pressiona(QEvent::KeyPress, tecla, Qt::NoModifier, QString(ch));
            QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(&edit, &pressiona);
            QApplication::sendEvent(&edit, &solta);
        }
    }

    // A grid cell typed as the user would: "ROW,COLUMN:TEXT" (both counted
    // from 1) selects the cell, opens its editor, types the text and moves
    // to the next row (the first from the last), which posts the value.
    bool digitaCelula(QTableView &grade, const QString &nome, const QString &valor)
    {
        const qsizetype doisPontos = valor.indexOf(QLatin1Char(':'));
        const QStringList posicao = valor.left(doisPontos).split(QLatin1Char(','));
        bool okLinha = false, okColuna = false;
        const int linha = posicao.value(0).toInt(&okLinha) - 1;
        const int coluna = posicao.value(1).toInt(&okColuna) - 1;
        QAbstractItemModel *modelo = grade.model();
        if (doisPontos < 0 || posicao.size() != 2 || !okLinha || !okColuna || !modelo || linha < 0
            || linha >= modelo->rowCount() || coluna < 0 || coluna >= modelo->columnCount()) {
            erroArgumento = QStringLiteral("%1 has no cell %2 (ROW,COLUMN:TEXT)").arg(nome, valor.left(doisPontos));
            return false;
        }
        const QModelIndex celula = modelo->index(linha, coluna);
        if (!(modelo->flags(celula) & Qt::ItemIsEditable)) {
            erroArgumento = QStringLiteral("the cell %1 of %2 is read-only").arg(valor.left(doisPontos), nome);
            return false;
        }
        grade.setCurrentIndex(celula);
        grade.edit(celula);
        const QList<QLineEdit *> editores = grade.viewport()->findChildren<QLineEdit *>();
        if (editores.isEmpty()) {
            erroArgumento = QStringLiteral("the cell %1 of %2 opens no editor").arg(valor.left(doisPontos), nome);
            return false;
        }
        digita(*editores.last(), valor.mid(doisPontos + 1));
        grade.setCurrentIndex(modelo->index(linha + 1 < modelo->rowCount() ? linha + 1 : 0, coluna));
        return true;
    }

    // One control set as the user would; false (with erroArgumento) when
    // the window has no such control or it cannot take the value.
    bool define(QDialog &janela, const QString &nome, const QString &valor)
    {
        QObject *objeto = janela.findChild<QObject *>(nome);
        if (!objeto) {
            erroArgumento = QStringLiteral("the window %1 has no object %2").arg(janela.objectName(), nome);
            return false;
        }
        if (auto *combo = qobject_cast<QComboBox *>(objeto)) {
            const int i = combo->findText(valor, Qt::MatchExactly);
            if (i < 0) {
                erroArgumento = QStringLiteral("%1 has no item %2").arg(nome, valor);
                return false;
            }
            // what a pick in the list does: the current item, then the signals
            combo->setCurrentIndex(i);
            emit combo->activated(i);
            emit combo->textActivated(combo->itemText(i));
            return true;
        }
        if (auto *edit = qobject_cast<QLineEdit *>(objeto)) {
            digita(*edit, valor);
            return true;
        }
        if (auto *radio = qobject_cast<QRadioButton *>(objeto)) {
            if (!valor.isEmpty() && valor != QLatin1String("true")) {
                erroArgumento = QStringLiteral("the radio button %1 can only be checked (true)").arg(nome);
                return false;
            }
            if (!radio->isChecked())
                radio->click();
            return true;
        }
        if (auto *caixa = qobject_cast<QCheckBox *>(objeto)) {
            if (!valor.isEmpty() && valor != QLatin1String("true") && valor != QLatin1String("false")) {
                erroArgumento = QStringLiteral("the check box %1 takes true or false").arg(nome);
                return false;
            }
            if (caixa->isChecked() != (valor != QLatin1String("false")))
                caixa->click();
            return true;
        }
        if (auto *abas = qobject_cast<QTabWidget *>(objeto)) {
            for (int i = 0; i < abas->count(); ++i) {
                if (captionVisivel(abas->tabText(i)) == valor.trimmed()) {
                    abas->setCurrentIndex(i);
                    return true;
                }
            }
            erroArgumento = QStringLiteral("%1 has no tab %2").arg(nome, valor);
            return false;
        }
        if (auto *grade = qobject_cast<QTableView *>(objeto))
            return digitaCelula(*grade, nome, valor);
        if (auto *grupo = qobject_cast<QWidget *>(objeto)) {
            // a radio group: the item of that caption is picked
            const QList<QRadioButton *> itens = grupo->findChildren<QRadioButton *>();
            if (!itens.isEmpty()) {
                for (QRadioButton *item : itens) {
                    if (captionItem(item->text()) == captionItem(valor)) {
                        if (!item->isChecked())
                            item->click();
                        return true;
                    }
                }
                erroArgumento = QStringLiteral("%1 has no item %2").arg(nome, valor);
                return false;
            }
        }
        erroArgumento = QStringLiteral("%1 is a %2, which the driver cannot set")
                            .arg(nome, QString::fromLatin1(objeto->metaObject()->className()));
        return false;
    }

    void atua(QDialog &janela)
    {
        for (const auto &[nome, valor] : m_arg.valores) {
            // a signal ended the run meanwhile: nothing more is done
            if (SinaisEncerramento::sinalRecebido() || !define(janela, nome, valor))
                return;
        }
        if (m_arg.botao.isEmpty() || SinaisEncerramento::sinalRecebido())
            return;
        auto *botao = janela.findChild<QAbstractButton *>(m_arg.botao);
        if (!botao) {
            erroArgumento = QStringLiteral("the window %1 has no button %2").arg(janela.objectName(), m_arg.botao);
            return;
        }
        if (!botao->isEnabled()) {
            erroArgumento = QStringLiteral("the button %1 is disabled").arg(m_arg.botao);
            return;
        }
        botao->click();
    }

    Argumentos m_arg;
    QDialog *m_janela = nullptr;
};

int executa(Conducao &c)
{
    InstalaTrataErro();
    frmAppException->setApresentacao([&c](const Traducao &t) { c.mostra(t.titulo, t.texto); });
    try {
        dm = new Tdm();
    } catch (const BaseNaoEncontrada &e) {
        const Traducao t = traducaoBaseNaoEncontrada(e.causa());
        c.mostra(t.titulo, t.texto);
        return 1;
    }
    TdmDemonstrativo::defineSaida([&c](const DocumentoRelatorio &doc) { c.grava(doc); });
    TdmDemonstrativo::defineAvisoComTitulo([&c](const QString &texto, TipoMensagem, const QString &titulo) { c.mostra(titulo, texto); });

    // started as the suite's main module starts the program
    AmbientePrincipal ambiente =
        ambientePrincipalPadrao({configuracaoPrincipalPadrao().textoLancamento, QString(), QStringLiteral("DRIVER")});
    ambiente.erro = [&c](const QString &texto, const QString &titulo) { c.mostra(titulo, texto); };
    ambiente.aviso = ambiente.erro;
    ambiente.pergunta = [&c](const QString &texto, const QString &titulo) {
        c.mostra(titulo, texto);
        return c.resposta(false);
    };
    ambiente.mostraModal = [&c](QDialog &janela) { c.conduz(janela); };
    ProgramaObrelo programa(std::move(ambiente));
    if (programa.principal().lancamentoRecusado())
        return 1;
    maximizaJanela(programa.principal());
    programa.principal().show();
    const bool aberto = c.temJanela() ? c.abreJanela(programa.principal())
                        : c.temBotao() ? c.abreBotao(programa.principal())
                                       : c.abreMenu(programa.principal());
    programa.principal().close();
    if (const int sinal = SinaisEncerramento::sinalRecebido())
        return 128 + sinal;
    if (c.esperasAbertas > 0)
        return 4;
    if (!aberto || !c.erroArgumento.isEmpty()) {
        escreveErro(QStringLiteral("obrelo-driver: ") + c.erroArgumento);
        return 2;
    }
    if (c.relatorios == 0) {
        escreveErro(QStringLiteral("obrelo-driver: no report written"));
        return 1;
    }
    return c.defeitosLayout == 0 ? 0 : 3;
}

} // namespace

int main(int argc, char **argv)
{
    // SIGTERM and SIGINT read in the event loop, never by the database
    // engine's own handler (which would shut the engine down and let the
    // run go on)
    SinaisEncerramento::bloqueiaNasThreads();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(&registroQt);
    ObreloApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Obrelo"));
    instalaTraducoes(app);
    const QStringList linha = QCoreApplication::arguments();
    if (linha.contains(QStringLiteral("--help")) || linha.contains(QStringLiteral("-h"))) {
        std::fputs(uso, stdout);
        std::fputs(ajuda, stdout);
        return 0;
    }
    QString erro;
    std::optional<Argumentos> argumentos = leArgumentos(linha, erro);
    if (!argumentos) {
        escreveErro(QStringLiteral("obrelo-driver: ") + erro);
        std::fputs(uso, stderr);
        return 2;
    }
    qputenv("KORV_INI_DIR", QFileInfo(argumentos->pasta).absoluteFilePath().toUtf8());
    // a file left from an earlier run must not pass for this run's report
    QFile::remove(argumentos->pdf);
    QFile::remove(argumentos->texto);

    if (argumentos->planilha)
        // as the program does: the office module built beside it
        PlanilhaExcel::defineFabrica([] {
            return PlanilhaExcel::carregaModulo(QCoreApplication::applicationDirPath() +
                                                QStringLiteral("/../shell/libobrelo_libreoffice.so"));
        });
    SinaisEncerramento sinais;
    Conducao conducao(std::move(*argumentos));
    app.installEventFilter(&conducao);
    int codigo = 1;
    try {
        codigo = executa(conducao);
    } catch (...) {
        trataExcecaoAtual();
        codigo = 1;
    }
    app.removeEventFilter(&conducao);
    TdmDemonstrativo::defineSaida({});
    TdmDemonstrativo::defineAviso({});
    PlanilhaExcel::encerra();
    finalizaPrograma();
    if (const int sinal = SinaisEncerramento::sinalRecebido())
        codigo = 128 + sinal;
    return codigo;
}
