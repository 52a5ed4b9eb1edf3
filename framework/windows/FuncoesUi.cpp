/*
 * Shows the program's message boxes, help and file dialogs, and fills the screen with a window.
 * Message boxes go through MensagemDlg, which first puts the wait windows away. The file dialog is
 * built in steps: escolheArquivo switches the default locale, configuraDialogoArquivo sets the
 * dialog up, pastaInicialArquivo picks its folder, and a proxy model rewrites the size and date
 * columns of its list. The default locale is shared by the whole process, so the switch is tied to
 * an object's scope and undone when that scope ends.
 */
#include "framework/windows/FuncoesUi.h"

#include "framework/connection/Configuracao.h"
#include "framework/connection/IniFile.h"
#include "framework/windows/UAguardeVista.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Message texts write "\r\n" for a line break; a label wants "\n".
QString paraTela(const QString &texto)
{
    // The pair must go first: replacing single carriage returns before it would turn each "\r\n"
    // into two line breaks.
    return QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

} // namespace

void MensagemDlg(const QString &msg, TipoMensagem tipo, unsigned botoes, QWidget *pai, const QString &titulo)
{
    // a message never hides under a wait window
    escondeJanelasEspera();
    QMessageBox box(pai);
    box.setWindowTitle(titulo.isEmpty() ? tituloMensagem(tipo) : titulo);
    box.setText(paraTela(msg));
    switch (tipo) {
    case TipoMensagem::Aviso: box.setIcon(QMessageBox::Warning); break;
    case TipoMensagem::Erro: box.setIcon(QMessageBox::Critical); break;
    case TipoMensagem::Informacao: box.setIcon(QMessageBox::Information); break;
    case TipoMensagem::Confirmacao: box.setIcon(QMessageBox::Question); break;
    case TipoMensagem::Personalizada: break;
    }
    struct Botao { unsigned bit; const char *texto; QMessageBox::ButtonRole papel; };
    static const Botao todos[] = {
        {BotaoSim, "&Sim", QMessageBox::YesRole},          {BotaoNao, "&Não", QMessageBox::NoRole},
        {BotaoOK, "OK", QMessageBox::AcceptRole},           {BotaoCancelar, "Cancelar", QMessageBox::RejectRole},
        {BotaoAbortar, "&Abortar", QMessageBox::RejectRole}, {BotaoRepetir, "&Repetir", QMessageBox::AcceptRole},
        {BotaoIgnorar, "&Ignorar", QMessageBox::AcceptRole}, {BotaoTodos, "&Todos", QMessageBox::AcceptRole},
        {BotaoAjuda, "&Ajuda", QMessageBox::HelpRole},
    };
    // Each button is added when its bit is in the set, so BotaoSim | BotaoNao gives two. Where a
    // button ends up in the box is decided by QMessageBox from its role, not by the order of this
    // table.
    for (const Botao &b : todos)
        if (botoes & b.bit)
            box.addButton(QString::fromUtf8(b.texto), b.papel);
    // A set without any known bit still gets a button, so the box has an explicit way to be
    // closed.
    if (box.buttons().isEmpty())
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

void MensagemOK(const QString &msg, TipoMensagem tipo, QWidget *pai)
{
    MensagemDlg(msg, tipo, BotaoOK, pai);
}

// resolveAjuda makes the decision from the exercise, the topic and the program folder; this
// function only carries it out. The first two outcomes return from inside the switch, and
// JanelaDownload alone leaves it to reach the dialog below.
void ChamaHelp(const QString &topico, FbConnection &conexao, QWidget *pai)
{
    const Ajuda a = resolveAjuda(ExercicioCadcli(conexao), topico, pastaPrograma());
    switch (a.acao) {
    case Ajuda::Acao::AbrirTopico:
        QDesktopServices::openUrl(QUrl::fromLocalFile(a.arquivo));
        return;
    case Ajuda::Acao::ArquivoAusente:
        QMessageBox::warning(pai, a.titulo, paraTela(a.texto));
        return;
    case Ajuda::Acao::JanelaDownload:
        break;
    }
    const QString link =
        IniFile(arquivoNaPasta(DiretorioIni(), QStringLiteral("razozar.ini"))).value(QStringLiteral("AJUDA"), QStringLiteral("Link"));
    QDialog janela(pai);
    janela.setObjectName(QStringLiteral("frmHelp"));
    janela.setWindowTitle(QStringLiteral("Download de Arquivos de Ajuda"));
    auto *layout = new QVBoxLayout(&janela);
    layout->addWidget(new QLabel(QStringLiteral("Clique no Link abaixo e Faça Download do Arquivo de Ajuda!"), &janela));
    const QString rotulo = QStringLiteral("Arquivo de ajuda dos anexos do TCE-MA para 2019 - Formato XLSX (Excel)");
    auto *ligacao = new QLabel(&janela);
    // Without a configured address the same text is shown as a plain, disabled label, so there is
    // nothing to click.
    if (link.isEmpty()) {
        ligacao->setText(rotulo);
        ligacao->setEnabled(false);
    } else {
        // Both parts are escaped because the label reads them as HTML: a quote in the address
        // would otherwise end the href. The two-argument arg() fills both places in one pass, so a
        // "%20" inside the address is not taken for a placeholder.
        ligacao->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(link.toHtmlEscaped(), rotulo.toHtmlEscaped()));
        ligacao->setOpenExternalLinks(true);
    }
    layout->addWidget(ligacao);
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), &janela);
    QObject::connect(fechar, &QPushButton::clicked, &janela, &QDialog::accept);
    layout->addWidget(fechar);
    janela.exec();
}

void maximizaJanela(QWidget &janela)
{
    QScreen *tela = janela.screen();
    if (!tela)
        tela = QGuiApplication::primaryScreen();
    if (tela)
        janela.setGeometry(tela->availableGeometry());
    // Adding the flag to the current state keeps the other state flags the window already has.
    janela.setWindowState(janela.windowState() | Qt::WindowMaximized);
}

namespace {

QLocale localePortugues() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }

// The dialog's file list with pt-BR dates and sizes (the file-system model
// writes them in the machine's locale).
class ArquivosEmPortugues : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Rewrites only the display text of the size and date columns; other roles, other columns and
    // a source that is no QFileSystemModel go to the base class unchanged. Sizes count in steps of
    // 1024 with one decimal, so 1536 bytes show as 1,5 of the next unit. Folders show no size.
    QVariant data(const QModelIndex &indice, int papel) const override
    {
        const auto *fonte = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (papel != Qt::DisplayRole || !fonte || !indice.isValid())
            return QIdentityProxyModel::data(indice, papel);
        // The file-system model's own queries accept only its own indexes, so the proxy's index
        // has to be mapped first.
        const QModelIndex i = mapToSource(indice);
        switch (indice.column()) {
        case colunaTamanho:
            return fonte->isDir(i) ? QString() : localePortugues().formattedDataSize(fonte->size(i), 1,
                                                                                       QLocale::DataSizeTraditionalFormat);
        case colunaData:
            return fonte->lastModified(i).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
        default:
            return QIdentityProxyModel::data(indice, papel);
        }
    }

private:
    // QFileSystemModel's columns: name, size, kind, date modified
    static constexpr int colunaTamanho = 1;
    static constexpr int colunaData = 3;
};

// A failure to resolve the data folder is turned into an empty path. pastaInicialArquivo skips an
// empty default and goes on to the home folder, so the dialog opens anyway.
QString pastaDados()
{
    try {
        return RetornaCaminho(QStringLiteral("D"));
    } catch (...) {
        return {};
    }
}

} // namespace

// The earlier default is stored by the initialiser, before the body replaces it; QLocale() returns
// whatever default is in force at that moment. Nested objects therefore restore correctly when
// they end in reverse order.
LocalePortugues::LocalePortugues() : m_anterior(QLocale())
{
    QLocale::setDefault(localePortugues());
}

LocalePortugues::~LocalePortugues() { QLocale::setDefault(m_anterior); }

QString pastaInicialArquivo(const QString &atual, const QString &pastaPadrao)
{
    // a value written by a Windows machine ("C:\") is no path here
    if (QDir::isAbsolutePath(atual)) {
        const QFileInfo f(atual);
        // The value need not exist itself: for a missing "/dados/novo.xls" the parent "/dados" is
        // taken, and is used if it is an existing folder. This lets a save dialog open beside a
        // file not yet written.
        const QString pasta = f.isDir() ? f.absoluteFilePath() : f.absolutePath();
        if (QFileInfo(pasta).isDir())
            return QDir::cleanPath(pasta);
    }
    if (!pastaPadrao.isEmpty() && QDir::isAbsolutePath(pastaPadrao) && QFileInfo(pastaPadrao).isDir())
        return QDir::cleanPath(pastaPadrao);
    return QDir::homePath();
}

// Qt's own dialog is chosen first because a proxy model has no effect on a native one. The proxy
// is a child of the dialog and is freed with it. The folder is set before a name is proposed,
// since selectFile gets only the bare name.
void configuraDialogoArquivo(QFileDialog &dialogo, ModoArquivo modo, const QString &titulo, const QString &atual,
                             const QString &filtro, const QString &pastaPadrao)
{
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setLocale(localePortugues());
    dialogo.setWindowTitle(titulo);
    dialogo.setAcceptMode(modo == ModoArquivo::Salvar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialogo.setFileMode(modo == ModoArquivo::Salvar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialogo.setNameFilter(filtro);
    dialogo.setProxyModel(new ArquivosEmPortugues(&dialogo));
    dialogo.setDirectory(pastaInicialArquivo(atual, pastaPadrao));
    const QFileInfo f(atual);
    // A folder or a value ending in a slash has no file name to propose. Values with a backslash
    // are left out because, where it is no separator, all of "C:\a.xls" would count as the name.
    if (!atual.isEmpty() && !f.isDir() && !atual.endsWith(u'/') && !atual.contains(u'\\'))
        dialogo.selectFile(f.fileName());
}

QString escolheArquivo(QWidget *pai, ModoArquivo modo, const QString &titulo, const QString &atual, const QString &filtro)
{
    // Declared before the dialog so that it is destroyed after it; the dialog never sees the
    // earlier default locale return.
    const LocalePortugues portugues;
    QFileDialog dialogo(pai);
    configuraDialogoArquivo(dialogo, modo, titulo, atual, filtro, pastaDados());
    if (dialogo.exec() != QDialog::Accepted)
        return {};
    // value(0) yields an empty string if the list is empty, the same result as a cancelled dialog.
    return dialogo.selectedFiles().value(0);
}
