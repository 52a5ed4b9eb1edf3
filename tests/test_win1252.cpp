/*
 * Checks the Windows-1252 conversion both ways on known pairs, then over all 256 byte values, then
 * on a character the code page lacks.
 */
#include "framework/firebird/Win1252.h"

#include <QTest>

class TestWin1252 : public QObject
{
    Q_OBJECT
private slots:
    void knownCharacters_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("accented city") << QByteArray("S\xE3o Jo\xE3o") << QStringLiteral("São João");
        QTest::newRow("cedilla and tilde") << QByteArray("A\xC7\xC3O") << QStringLiteral("AÇÃO");
        // Bytes 0x80 to 0x9F are where Windows-1252 departs from Latin-1: 0x80 is the euro sign,
        // not a control character.
        QTest::newRow("euro and quotes") << QByteArray("\x80 \x93x\x94") << QStringLiteral("€ “x”");
        QTest::newRow("ordinal and degree") << QByteArray("1\xAA 2\xBA 3\xB0") << QStringLiteral("1ª 2º 3°");
    }
    void knownCharacters()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(Win1252::decode(bytes), text);
        QCOMPARE(Win1252::encode(text), bytes);
    }

    // Windows-1252 leaves five byte values unassigned; decode must still keep them distinct, or
    // encode could not restore them.
    void everyByteRoundTrips()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(static_cast<char>(b));
        QCOMPARE(Win1252::encode(Win1252::decode(all)), all);
    }

    void unmappableBecomesQuestionMark()
    {
        QVERIFY(!Win1252::canEncode(QStringLiteral("Ω")));
        QVERIFY(Win1252::canEncode(QStringLiteral("São Paulo €")));
        // One question mark stands in for the one character, so its neighbours survive.
        QCOMPARE(Win1252::encode(QStringLiteral("aΩb")), QByteArray("a?b"));
    }
};

QTEST_APPLESS_MAIN(TestWin1252)
#include "test_win1252.moc"
