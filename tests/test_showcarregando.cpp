#include "framework/connection/BaseDados.h"
#include "framework/windows/TFrmAguarde.h"

#include <QPushButton>
#include <qpa/qwindowsysteminterface.h>
#include <QSignalSpy>
#include <QTest>

// The loading window: one window however often it is shown, its title
// replaced, and no user input reaches the other windows while it shows.
class TestShowCarregando : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { instalaJanelaCarregando(); }

    void inputDuringComputationIsDropped()
    {
        QPushButton imprimir(QStringLiteral("Imprimir"));
        imprimir.resize(120, 40);
        imprimir.show();
        QVERIFY(QTest::qWaitForWindowExposed(&imprimir));
        QApplication::setActiveWindow(&imprimir);
        QVERIFY(QTest::qWaitForWindowActive(&imprimir));
        QSignalSpy clicks(&imprimir, &QPushButton::clicked);

        showCarregando(true, QStringLiteral("Calculando..."));
        QVERIFY(FrmAguarde);
        // the statement window is disabled while it computes
        QVERIFY(!imprimir.isEnabled());
        QCOMPARE(FrmAguarde->lblTitulo->text(), QStringLiteral("Calculando..."));
        showCarregando(true, QStringLiteral("Imprimindo..."));
        QCOMPARE(FrmAguarde->lblTitulo->text(), QStringLiteral("Imprimindo..."));
        int windows = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            windows += w->objectName() == u"FrmAguarde";
        QCOMPARE(windows, 1);

        // the user clicks while the statement computes: the window system
        // queues the events, since the computation processes none
        clickQueued(&imprimir);
        showCarregando(false, {});
        QVERIFY(!FrmAguarde);
        QVERIFY(imprimir.isEnabled());
        QCoreApplication::processEvents();
        QCOMPARE(clicks.count(), 0);

        // without the loading window the same click works
        clickQueued(&imprimir);
        QCoreApplication::processEvents();
        QCOMPARE(clicks.count(), 1);
    }

private:
    static void clickQueued(QWidget *w)
    {
        const QPointF at(60, 20);
        const QPointF global = w->mapToGlobal(at);
        using Async = QWindowSystemInterface::AsynchronousDelivery;
        QWindowSystemInterface::handleMouseEvent<Async>(w->windowHandle(), at, global, Qt::LeftButton,
                                                        Qt::LeftButton, QEvent::MouseButtonPress);
        QWindowSystemInterface::handleMouseEvent<Async>(w->windowHandle(), at, global, Qt::NoButton,
                                                        Qt::LeftButton, QEvent::MouseButtonRelease);
    }
    static void showCarregando(bool visible, const QString &titulo) { Tdm::mostraCarregando(visible, titulo); }
};

QTEST_MAIN(TestShowCarregando)
#include "test_showcarregando.moc"
