/*
 * Provides the small loading window and connects it to Tdm through two handlers, one that shows or
 * removes it and one that moves its gauge. Both work on the global FrmAguarde, created at the
 * first show and deleted at the hide, so a null pointer means that nothing is showing. The
 * handlers pump events themselves because the caller is computing and does not return to the event
 * loop.
 */
#include "framework/windows/TFrmAguarde.h"

#include "framework/connection/BaseDados.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>

TFrmAguarde *FrmAguarde = nullptr;

TFrmAguarde::TFrmAguarde(QWidget *parent)
    : Intercepta<QWidget>(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
{
    setObjectName(QStringLiteral("FrmAguarde"));
    setWindowTitle(QStringLiteral("Aguarde...."));
    setWindowModality(Qt::ApplicationModal);
    setWindowOpacity(220.0 / 255.0);
    setFixedSize(225, 64);
    Img = new QLabel(this);
    Img->setObjectName(QStringLiteral("Img"));
    Img->setGeometry(0, 0, 225, 64);
    Img->setScaledContents(true);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(4, 8, 48, 48);
    lblTitulo = new QLabel(QStringLiteral("Aguarde..."), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setAlignment(Qt::AlignCenter);
    lblTitulo->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-family: Tahoma;"));
    // The title starts where the icon ends (4 + 48 = 52) and takes the remaining 173 pixels; the
    // gauge covers the bottom four, from 60 to 64.
    lblTitulo->setGeometry(52, 0, 225 - 52, 60);
    progresso = new TEvGauge(this);
    progresso->setObjectName(QStringLiteral("progresso"));
    progresso->setGaugeStyle(TEvGauge::gsBar);
    progresso->setBevelStyle(TEvGauge::bvNone);
    progresso->setMargin(0);
    progresso->setProgress(0);
    progresso->setColor(Qt::black);
    progresso->setBoxColor(QColor(128, 255, 0));
    progresso->setGeometry(0, 64 - 4, 225, 4);
    // On a 1920 x 1080 screen at the origin the centres are (959, 539) and (112, 31), so the
    // window moves to (847, 508).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TFrmAguarde::showEvent(QShowEvent *event)
{
    Intercepta<QWidget>::showEvent(event);
    m_cursor.liga();
    Img->setGeometry(rect());
}

void TFrmAguarde::hideEvent(QHideEvent *event)
{
    Intercepta<QWidget>::hideEvent(event);
    m_cursor.desliga();
}

// Deleting the window while it shows does not reach this class's hideEvent, since the derived part
// is already gone by then; the destructor of m_cursor restores the cursor instead.
TFrmAguarde::~TFrmAguarde() = default;

void instalaJanelaCarregando()
{
    // the statement window that computes, disabled until the window goes
    static QPointer<QWidget> desativada;
    // The disabled window is held in a QPointer, which becomes null if that window is destroyed
    // meanwhile, so the hide does not touch a dead object. A further show while the window exists
    // only changes its title.
    Tdm::defineJanelaCarregando([](bool visible, const QString &titulo) {
        if (visible) {
            if (!FrmAguarde) {
                QWidget *ativa = QApplication::activeWindow();
                // Only an enabled window is disabled and remembered. One that was already disabled
                // stays so at the end, instead of being enabled by the hide.
                if (ativa && ativa->isEnabled()) {
                    ativa->setEnabled(false);
                    desativada = ativa;
                }
                FrmAguarde = new TFrmAguarde();
            }
            FrmAguarde->Image1->hide();
            FrmAguarde->lblTitulo->setGeometry(0, 0, FrmAguarde->width(), FrmAguarde->lblTitulo->height());
            FrmAguarde->lblTitulo->setText(titulo);
            FrmAguarde->Img->repaint();
            FrmAguarde->show();
            FrmAguarde->repaint();
            // paint now, before the caller's long computation; input waits
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        } else if (FrmAguarde) {
            // Input that arrived during the computation is delivered now,
            // while the modal window still blocks every other window: it is
            // dropped instead of acting on the finished statement.
            QCoreApplication::processEvents();
            // The window goes only after the waiting input has been drained, and the statement
            // window is enabled after that; enabling it earlier would let those clicks through.
            delete FrmAguarde;
            FrmAguarde = nullptr;
            if (desativada)
                desativada->setEnabled(true);
            desativada = nullptr;
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        } else {
            // A hide with nothing showing is allowed and merely lets pending repaints run.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    });
    Tdm::defineProgressoCarregando([](int parte, int total) {
        if (!FrmAguarde || total <= 0)
            return;
        TEvGauge &g = *FrmAguarde->progresso;
        // The range is set again only when the total changes: steps 1 to 10 of 10 initialise it at
        // most once, and a later total of 20 starts a new range.
        if (g.MinValue() != 0 || g.MaxValue() != total)
            g.Initialize(0, total);
        g.setProgress(parte);
        FrmAguarde->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}
