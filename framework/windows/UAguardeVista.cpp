/*
 * Provides a second wait window, with a caption, a message line and an optional progress bar, and
 * the functions that hide or detect wait windows. Showing it turns on the wait cursor and paints
 * at once; hiding it restores the cursor but keeps the object for another show. The hide and
 * detect functions search the application's top-level windows instead of relying on the global
 * pointer, so they also find instances it does not point to.
 */
#include "framework/windows/UAguardeVista.h"

#include "framework/connection/BaseDados.h"
#include "framework/windows/TFrmAguarde.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

TfrmAguardeVista *frmAguardeVista = nullptr;

TfrmAguardeVista::TfrmAguardeVista(QWidget *parent)
    : Intercepta<QWidget>(parent, Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(QStringLiteral("frmAguardeVista"));
    setFixedSize(400, 100);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xDC, 0xC0)); // clMoneyGreen
    setPalette(p);
    Img = new QLabel(this);
    Img->setObjectName(QStringLiteral("Img"));
    Img->setGeometry(rect());
    Img->setScaledContents(true);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 10, 76, 77);
    lblCaption = new QLabel(QStringLiteral("Aguarde..."), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setAlignment(Qt::AlignCenter);
    lblCaption->setStyleSheet(QStringLiteral("color: black; font-weight: bold; font-family: Tahoma; font-size: 12pt;"));
    lblCaption->setGeometry(90, 12, 300, 30);
    Lmens1 = new QLabel(QStringLiteral("..."), this);
    Lmens1->setObjectName(QStringLiteral("Lmens1"));
    Lmens1->setAlignment(Qt::AlignCenter);
    Lmens1->setGeometry(90, 46, 300, 20);
    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setGeometry(4, 100 - 18, 392, 14);
    Progress->setTextVisible(false);
    Progress->hide();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

// The global is cleared only if it points to this object, so destroying another instance leaves it
// valid.
TfrmAguardeVista::~TfrmAguardeVista()
{
    if (frmAguardeVista == this)
        frmAguardeVista = nullptr;
}

void TfrmAguardeVista::showEvent(QShowEvent *event)
{
    Intercepta<QWidget>::showEvent(event);
    m_cursor.liga();
    // Tag must be set before the window is shown, as it is read here. With 99 the bar appears if
    // its maximum is above 1, and the caption goes back to "Aguarde...", replacing a text set
    // earlier; with other values the bar is hidden and the caption kept.
    if (Tag == 99) {
        Progress->setVisible(Progress->maximum() > 1);
        lblCaption->setText(QStringLiteral("Aguarde..."));
    } else {
        Progress->hide();
    }
    // paint now: the caller computes right after
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmAguardeVista::hideEvent(QHideEvent *event)
{
    Intercepta<QWidget>::hideEvent(event);
    m_cursor.desliga();
}

// Asks Tdm to end its loading display first, then hides the visible windows of this class without
// deleting them, so pointers to them remain usable.
void escondeJanelasEspera()
{
    Tdm::mostraCarregando(false, QString());
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<TfrmAguardeVista *>(w) && w->isVisible())
            w->hide();
}

bool janelaEsperaVisivel()
{
    // Both wait window classes count, but only while visible: an instance kept hidden for later
    // use gives false.
    for (QWidget *w : QApplication::topLevelWidgets())
        if ((qobject_cast<TfrmAguardeVista *>(w) || qobject_cast<TFrmAguarde *>(w)) && w->isVisible())
            return true;
    return false;
}
