/*
 * Pins down the numbers of the TEvGauge widget: what its setters accept, how values are rounded,
 * and which sizes and pixels come out. Each slot builds its own gauges and passes no state on, so
 * the expected figures start from the defaults that newGauge() checks. A slot with a _data partner
 * runs once per row of that table. The gauge is a widget and one slot renders it, so QTEST_MAIN
 * supplies the GUI application.
 */
#include "controls/EGauge.h"

#include <QTest>

// The gauge: value rules, the drawn boxes and bar widths with halves to
// even, the percentage text and the size fitting.
class TestEGauge : public QObject
{
    Q_OBJECT

private slots:
    void newGauge()
    {
        TEvGauge g;
        QCOMPARE(g.size(), QSize(200, 18));
        QCOMPARE(g.GaugeStyle(), TEvGauge::gsBoxes);
        QCOMPARE(g.BevelStyle(), TEvGauge::bvLowered);
        QCOMPARE(g.BoxNumber(), 20);
        QCOMPARE(g.Progress(), 20);
        QCOMPARE(g.BoxColor(), QColor(0, 0, 0x80));
        QCOMPARE(g.inset(), 2);
    }

    void ranges()
    {
        TEvGauge g;
        // The minimum is checked before the new maximum takes effect, so 200 is refused and 0
        // stays, while 300 is still accepted.
        g.Initialize(200, 300); // 200 is not below the old maximum 100
        QCOMPARE(g.MinValue(), 0);
        QCOMPARE(g.MaxValue(), 300);
        // A new gauge stands at 20, so 0 here shows that Initialize also moves the progress back
        // to the minimum.
        QCOMPARE(g.Progress(), 0);
        g.Initialize(0, 100);
        // Progress outside the range is pulled to the nearer limit, unlike the box settings below,
        // which ignore a bad value.
        g.setProgress(150);
        QCOMPARE(g.Progress(), 100);
        QCOMPARE(g.textoPercentual(), QStringLiteral("100%"));
        g.setProgress(-5);
        QCOMPARE(g.Progress(), 0);
        g.Add(30);
        g.Add(30);
        QCOMPARE(g.Progress(), 60);
        g.setMaxValue(50); // clamps the progress
        QCOMPARE(g.Progress(), 50);
        // Equal to the maximum counts as not below it, so the old minimum of 0 stays.
        g.setMinValue(50); // not below the maximum
        QCOMPARE(g.MinValue(), 0);
    }

    void rejectedSettings_data()
    {
        QTest::addColumn<int>("caixas");
        QTest::addColumn<int>("espaco");
        QTest::addColumn<int>("margem");
        QTest::addColumn<int>("esperadoCaixas");
        QTest::addColumn<int>("esperadoEspaco");
        QTest::addColumn<int>("esperadoMargem");
        // A refused value leaves the default in place: 20 boxes, space 1, margin 1.
        QTest::newRow("one box ignored") << 1 << 1 << 1 << 20 << 1 << 1;
        QTest::newRow("101 boxes ignored") << 101 << 1 << 1 << 20 << 1 << 1;
        // Only the 0 is tried in this row; the space of 11 comes in the next one, together with
        // margin 10.
        QTest::newRow("space 0 and 11 ignored") << 20 << 0 << 1 << 20 << 1 << 1;
        QTest::newRow("margin 10 ignored") << 20 << 11 << 10 << 20 << 1 << 1;
        QTest::newRow("limits accepted") << 100 << 10 << 9 << 100 << 10 << 9;
    }

    void rejectedSettings()
    {
        QFETCH(int, caixas);
        QFETCH(int, espaco);
        QFETCH(int, margem);
        TEvGauge g;
        g.setBoxNumber(caixas);
        g.setBoxSpace(espaco);
        g.setMargin(margem);
        QTEST(g.BoxNumber(), "esperadoCaixas");
        QTEST(g.BoxSpace(), "esperadoEspaco");
        QTEST(g.Margin(), "esperadoMargem");
    }

    void boxesDrawn_data()
    {
        QTest::addColumn<int>("caixas");
        QTest::addColumn<int>("progresso");
        QTest::addColumn<int>("desenhadas");
        QTest::newRow("half of 20") << 20 << 50 << 10;
        QTest::newRow("10.4 rounds down") << 20 << 52 << 10;
        QTest::newRow("10.6 rounds up") << 20 << 53 << 11;
        // This row and the next belong together: rounding halves up would give 3 and 4, cutting
        // off would give 2 and 3, and only halves to even gives 2 and 4.
        QTest::newRow("2.5 rounds to even 2") << 10 << 25 << 2;
        QTest::newRow("3.5 rounds to even 4") << 10 << 35 << 4;
        QTest::newRow("full") << 20 << 100 << 20;
    }

    void boxesDrawn()
    {
        QFETCH(int, caixas);
        QFETCH(int, progresso);
        TEvGauge g;
        g.setBoxNumber(caixas);
        g.setProgress(progresso);
        QTEST(g.caixasDesenhadas(), "desenhadas");
    }

    void percentText_data()
    {
        QTest::addColumn<int>("progresso");
        QTest::addColumn<int>("maximo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("one third") << 1 << 3 << "33%";
        QTest::newRow("two thirds") << 2 << 3 << "67%";
        // 1 of 200 is 0.5%, which goes to the even 0; 3 of 200 is 1.5%, which goes to the even 2.
        QTest::newRow("half of 1% rounds to even") << 1 << 200 << "0%";
        QTest::newRow("one and a half rounds to even 2") << 3 << 200 << "2%";
    }

    void percentText()
    {
        QFETCH(int, progresso);
        QFETCH(int, maximo);
        TEvGauge g;
        // The range has to be set first, because Initialize resets the progress.
        g.Initialize(0, maximo);
        g.setProgress(progresso);
        QTEST(g.textoPercentual(), "texto");
    }

    void geometry()
    {
        TEvGauge g;
        // box width: (200 - 2 x 2 - 1 x 19) / 20 rounded up = 9
        QCOMPARE(g.larguraCaixa(), 9);
        g.setBoxSpace(2); // re-fits: 20 boxes of ceil((200-4-38)/20) = 8, 2 apart
        // The gauge resizes itself to whole boxes: 160 + 4 + 38 = 202, slightly wider than the 200
        // it had, because the box width is rounded up.
        QCOMPARE(g.width(), 8 * 20 + 4 + 2 * 19);
        QCOMPARE(g.height(), 18);
        // a bar without frame or margin fills the whole width
        TEvGauge bar;
        bar.setGaugeStyle(TEvGauge::gsBar);
        bar.setBevelStyle(TEvGauge::bvNone);
        bar.setMargin(0);
        bar.resize(225, 4);
        QCOMPARE(bar.inset(), 0);
        bar.setProgress(33);
        QCOMPARE(bar.larguraProgresso(), 74); // 74.25
        bar.setBorderStyle(TEvGauge::bsSingle);
        QCOMPARE(bar.inset(), 1);
        // a picture gauge takes the picture's size plus the frame
        TEvGauge img;
        img.setGaugeStyle(TEvGauge::gsImage);
        img.setImage(QImage(50, 10, QImage::Format_RGB32));
        // The default inset of 2 is added on both sides: 50 + 4 by 10 + 4.
        QCOMPARE(img.size(), QSize(54, 14));
        img.setProgress(50);
        // The percentage is taken of the picture's 50 pixels, not of the 54 that include the
        // frame.
        QCOMPARE(img.larguraProgresso(), 25);
    }

    void paints()
    {
        TEvGauge g;
        g.setShowPercent(true);
        g.setProgress(50);
        // grab() renders the widget without showing it. The sample points lie 4 pixels inside the
        // first and the last 9-pixel box, past the inset of 2, at half the height of 18. At 50%
        // only 10 of the 20 boxes are filled.
        const QImage imagem = g.grab().toImage();
        // the first box is drawn in the box colour, the last one is not
        QCOMPARE(imagem.pixelColor(2 + 4, 9), QColor(0, 0, 0x80));
        QVERIFY(imagem.pixelColor(g.width() - 2 - 4, 9) != QColor(0, 0, 0x80));
    }
};

QTEST_MAIN(TestEGauge)
#include "test_egauge.moc"
