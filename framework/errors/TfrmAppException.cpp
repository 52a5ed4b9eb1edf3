/*
 * Catches exceptions that escape event handlers and turns them into a message for the user.
 * ObreloApplication::notify hands them to trataExcecaoAtual, which passes the current exception to
 * the single frmAppException. AppException translates and presents it and, when the translation
 * asks for it, tries to reconnect. If that fails, pending data is saved, a last message is shown
 * and the program ends.
 */
#include "framework/errors/TfrmAppException.h"

#include "framework/errors/DadosPendentes.h"

#include <QMessageBox>
#include <QThread>
#include <QtDebug>
#include <cstdlib>

TfrmAppException *frmAppException = nullptr;

namespace {

QMessageBox::Icon icone(IconeErro icone)
{
    switch (icone) {
    case IconeErro::Aviso:
        return QMessageBox::Warning;
    case IconeErro::Erro:
        return QMessageBox::Critical;
    case IconeErro::Informacao:
        break;
    }
    return QMessageBox::Information;
}

} // namespace

TfrmAppException::TfrmAppException(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("frmAppException"));
}

void TfrmAppException::AppException(const std::exception_ptr &erro)
{
    try {
        const Traducao traducao = traduzErro(descreveErro(erro), m_contato);
        // A failure to show the message falls back to the log and must not skip the reconnection
        // below.
        try {
            m_apresentacao(traducao);
        } catch (...) {
            qWarning().noquote() << traducao.titulo << traducao.texto;
        }
        // Only after the box: the failed call is over and nothing of it is on
        // the stack any more but this handler.
        if (traducao.reconecta)
            reconecta();
    } catch (...) {
        qWarning("Falha no tratamento de um erro.");
    }
}

void TfrmAppException::reconecta()
{
    // Without a reconnection callback the program simply goes on.
    if (!m_reconexao)
        return;
    bool conectado = false;
    try {
        conectado = m_reconexao();
    } catch (...) {
        // An exception counts as a failed attempt: conectado stays false and the program goes on
        // to end.
        const Traducao falha = traduzErro(descreveErro(std::current_exception()), m_contato);
        qWarning().noquote() << falha.texto;
    }
    if (conectado)
        return;
    // The program ends: what the user typed and has not saved is saved
    // first (it lives in files, not in the database that is gone).
    DadosPendentes::salvaTodos(DadosPendentes::Modo::SemPerguntar);
    try {
        m_apresentacao(traducaoBaseNaoEncontrada());
    } catch (...) {
        qWarning().noquote() << traducaoBaseNaoEncontrada().texto;
    }
    m_encerramento(EXIT_FAILURE);
}

void TfrmAppException::mostraCaixa(const Traducao &traducao)
{
    QString texto = traducao.texto;
    // The pair is replaced first; the other way round, each "\r\n" would become two line breaks.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qWarning().noquote() << traducao.titulo << texto;
        return;
    }
    QMessageBox caixa(icone(traducao.icone), traducao.titulo, texto, QMessageBox::Ok, QApplication::activeWindow());
    // Keeps Qt from reading error text that contains "<" as rich text.
    caixa.setTextFormat(Qt::PlainText);
    caixa.exec();
}

void TfrmAppException::encerraPrograma(int codigo)
{
    // QCoreApplication::exit only acts on a running event loop. Before the loop starts it would do
    // nothing, so the process is ended directly.
    if (QCoreApplication::instance() && QThread::currentThread()->loopLevel() > 0) {
        QCoreApplication::exit(codigo);
        return;
    }
    std::exit(codigo);
}

void InstalaTrataErro()
{
    if (!frmAppException) {
        frmAppException = new TfrmAppException(QCoreApplication::instance());
        // The application owns the handler; clearing the pointer lets a later call create a new
        // one instead of using a deleted object.
        QObject::connect(frmAppException, &QObject::destroyed, [] { frmAppException = nullptr; });
    }
}

// Call it only inside a catch block, where std::current_exception has something to return. Nothing
// may escape, as noexcept would end the program.
void trataExcecaoAtual() noexcept
{
    try {
        InstalaTrataErro();
        frmAppException->AppException(std::current_exception());
    } catch (...) {
        qWarning("Falha no tratamento de um erro.");
    }
}

ObreloApplication::ObreloApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // Runs after the QApplication base is built, so instance() already exists to be the handler's
    // parent.
    InstalaTrataErro();
}

bool ObreloApplication::notify(QObject *receiver, QEvent *event)
{
    // Exceptions must not travel through Qt's event loop, so they stop here and the event counts
    // as not handled.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        trataExcecaoAtual();
        return false;
    }
}
