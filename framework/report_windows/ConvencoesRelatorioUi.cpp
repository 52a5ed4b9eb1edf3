/*
 * Moves the focus between tab stops from a period edit's key presses, through an event filter that
 * calls Data1KeyDown and then lets the event go on to the edit.
 */
#include "framework/report_windows/ConvencoesRelatorioUi.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

bool paradaDeTab(const QWidget *w)
{
    // Visibility is tested relative to the window, so a window not yet shown does not rule out its
    // widgets.
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(w->window());
}

class FiltroData1KeyDown : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (ev->type() == QEvent::KeyPress)
            Data1KeyDown(static_cast<QWidget *>(obj), static_cast<QKeyEvent *>(ev)->key());
        return false;
    }
};

} // namespace

void Data1KeyDown(QWidget *edit, int tecla)
{
    const bool avanca = tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down;
    if (!avanca && tecla != Qt::Key_Up)
        return;
    QWidget *w = edit;
    // The focus chain is circular; coming back to edit means there is no other stop, and the focus
    // stays.
    do {
        w = avanca ? w->nextInFocusChain() : w->previousInFocusChain();
    } while (w != edit && !paradaDeTab(w));
    if (w != edit)
        w->setFocus(avanca ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void instalaData1KeyDown(QWidget *edit1, QWidget *edit2)
{
    // Each filter is a child of its edit and is destroyed with it.
    for (QWidget *e : {edit1, edit2})
        e->installEventFilter(new FiltroData1KeyDown(e));
}
