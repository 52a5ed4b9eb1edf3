#pragma once

#include <QDialog>
#include <QShowEvent>
#include <QString>
#include <QWidget>
#include <functional>

// The window interposer: every window of the program derives from it
// (Intercepta<QDialog> = TForm, Intercepta<QMainWindow> for the main window),
// except the date edit's calendar. When a window is shown it reports a page
// view (its class name as page and title) unless its class is in the
// exclusion list, and limits its tied-fund code edit to 4 characters.

// Whether a window class reports no page view (exact, case-sensitive names).
bool paginaExcluida(const QString &classe);
// The exclusion list itself.
const QStringList &paginasExcluidas();

// The edit names of the tied-fund code, in search order.
const QStringList &nomesEditVinculo();

// What showing a window does: the page view, then the tied-fund code edit.
void aoMostrarJanela(QWidget &janela);

// How a page view is reported (the analytics client unless replaced; the
// tests record the hits). An empty function restores the client.
using RelatorioPagina = std::function<void(const QString &pagina, const QString &titulo)>;
void defineRelatorioPagina(RelatorioPagina relatorio);

template <class Base>
class Intercepta : public Base
{
public:
    using Base::Base;

protected:
    void showEvent(QShowEvent *event) override
    {
        Base::showEvent(event);
        // a window restored from the task bar is not shown anew
        if (!event->spontaneous())
            aoMostrarJanela(*this);
    }
};

using TForm = Intercepta<QDialog>;

// The database-wait cursor of a wait window: on while it shows, restored
// when it hides or is destroyed (once, however often it was shown).
class CursorEspera
{
public:
    CursorEspera() = default;
    ~CursorEspera() { desliga(); }
    CursorEspera(const CursorEspera &) = delete;
    CursorEspera &operator=(const CursorEspera &) = delete;

    void liga();
    void desliga();

private:
    bool m_ligado = false;
};
