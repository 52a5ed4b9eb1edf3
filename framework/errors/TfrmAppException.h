#pragma once

#include "framework/connection/TraducaoErro.h"

#include <QApplication>
#include <QObject>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

// The application-wide error handler. No exception may cross the Qt event
// loop: every event goes through ObreloApplication::notify and every lambda
// connected to a signal through guarded(), and both hand what they catch to
// frmAppException->AppException, which shows the translated message box.
// After the box the failed action is abandoned and the program goes on.
class TfrmAppException : public QObject
{
    Q_OBJECT

public:
    // Reopens the database connection after a lost connection. Returns true
    // when connected again; false or an exception means the database is gone.
    // It must not show a message itself: the handler shows the fatal box.
    using Reconexao = std::function<bool()>;
    // Ends the program with the given exit code.
    using Encerramento = std::function<void(int)>;
    // Shows one message box and returns when the user closed it.
    using Apresentacao = std::function<void(const Traducao &)>;

    explicit TfrmAppException(QObject *parent = nullptr);

    // The handler. Raises nothing.
    void AppException(const std::exception_ptr &erro);

    // The connection module registers how it reconnects; an empty function
    // removes it.
    void setReconexao(Reconexao reconexao) { m_reconexao = std::move(reconexao); }
    void setEncerramento(Encerramento encerramento) { m_encerramento = std::move(encerramento); }
    void setApresentacao(Apresentacao apresentacao) { m_apresentacao = std::move(apresentacao); }
    void setContatoSuporte(ContatoSuporte contato) { m_contato = std::move(contato); }

    // The standard presentation: a modal box owned by the active window,
    // plain text (never read as HTML), carriage returns as line breaks.
    static void mostraCaixa(const Traducao &traducao);
    // The standard end: leaves every running event loop with the code (the
    // program's main returns it), or exits at once when no loop runs.
    static void encerraPrograma(int codigo);

private:
    void reconecta();

    Reconexao m_reconexao;
    Encerramento m_encerramento = &TfrmAppException::encerraPrograma;
    Apresentacao m_apresentacao = &TfrmAppException::mostraCaixa;
    ContatoSuporte m_contato;
};

// The one handler of the run, owned by the application.
extern TfrmAppException *frmAppException;

// Creates the handler when there is none yet; calling it again changes
// nothing.
void InstalaTrataErro();

// Hands the exception being handled to the handler (installing it first when
// needed). Call only inside a catch block.
void trataExcecaoAtual() noexcept;

// The application object of the program: every event it delivers is guarded.
// This is the last net: an exception that reaches it has unwound through Qt's
// own code, which runs no cleanup on the way (Qt is built without exception
// support), so a slot connected directly to a widget's signal goes through
// guarded() instead.
class ObreloApplication : public QApplication
{
    Q_OBJECT

public:
    ObreloApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// A callable that runs `fn` and hands any exception to the handler, for
// lambdas connected to signals: connect(button, &QPushButton::clicked,
// guarded([this] { imprimir(); })).
template <typename F>
class Guarded
{
public:
    explicit Guarded(F fn) : m_fn(std::move(fn)) {}

    template <typename... A>
    auto operator()(A &&...args) -> decltype(std::invoke(std::declval<F &>(), std::forward<A>(args)...), void())
    {
        try {
            std::invoke(m_fn, std::forward<A>(args)...);
        } catch (...) {
            trataExcecaoAtual();
        }
    }

private:
    F m_fn;
};

template <typename F>
Guarded<std::decay_t<F>> guarded(F &&fn)
{
    return Guarded<std::decay_t<F>>(std::forward<F>(fn));
}
