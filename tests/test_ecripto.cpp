/*
 * Checks a reversible text scrambler by comparing its output with bytes worked out by hand, then
 * turning that output back into the text. Three encodings are exercised: a binary string, its
 * hexadecimal spelling, and a seeded form that begins with its seed. The table-driven tests take
 * their rows from the slot of the same name ending in _data, which Qt Test runs first. Other tests
 * cover random round trips, malformed input, blank or empty keys, and the stored text properties
 * that follow one another. Each test builds its own scrambler, so no key or text passes between
 * them.
 */
#include "controls/ECripto.h"
#include "framework/firebird/Win1252.h"

#include <QRandomGenerator>
#include <QTest>

// The text scrambler: the bytes the suite's main module expects, in each
// form, and the properties kept in step.
class TestECripto : public QObject
{
    Q_OBJECT

private slots:
    void hex_data()
    {
        // Column names and types are a contract with the QFETCH lines in hex(): a renamed column
        // or a different type stops the test at run time, not at compile time.
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("hex");
        // reversed "BA"; masks 'B'+1 = 67, 'C'+2 = 69
        QTest::newRow("texto invertido, chave a partir do segundo caractere") << "ABCD" << "AB" << "0104";
        // masks 67, 69, 71 and, at n = 4, the key's first character again: 'A'+4 = 69
        QTest::newRow("chave recomeca no quarto caractere") << "ABCD" << "abcd" << "27262524";
        // reversed "oãS": 111^67, 227^69, 83^71
        QTest::newRow("acento vai como o byte do caractere") << "ABCD" << QStringLiteral("São") << "2CA614";
        // 'ÿ' + 1 = 256, modulo 256 gives the mask 0
        QTest::newRow("mascara modulo 256") << QStringLiteral("zÿ") << "x" << "78";
        // Empty text is valid input and gives empty output both ways; an empty key is what gets
        // refused.
        QTest::newRow("texto vazio") << "ABCD" << "" << "";
    }
    void hex()
    {
        QFETCH(QString, chave);
        QFETCH(QString, texto);
        QFETCH(QString, hex);
        const TEvCriptografa c(chave);
        QCOMPARE(c.TextToCriptoHex(texto), hex);
        QCOMPARE(c.CriptoHexToText(hex), texto);
        // Encoding writes upper-case digits, which the exact comparison above fixes, while
        // decoding must take either case.
        QCOMPARE(c.CriptoHexToText(hex.toLower()), texto);
        // the binary form holds the same bytes as characters
        const QString bin = c.TextToCriptoBin(texto);
        QCOMPARE(bin.size(), texto.size());
        // Character i of the binary form matches the two digits at 2*i: for "0104", i = 1 reads
        // "04" and expects the unit 4.
        for (qsizetype i = 0; i < bin.size(); ++i)
            QCOMPARE(bin.at(i).unicode(), hex.mid(i * 2, 2).toUShort(nullptr, 16));
        QCOMPARE(c.CriptoBinToText(bin), texto);
    }

    // The upper byte of a wide unit passes the binary form unchanged and is
    // lost in the hex form.
    void unidadeLargaSoNaFormaBinaria()
    {
        const TEvCriptografa c(QStringLiteral("ABCD"));
        const QString euro(QChar(0x20AC));
        // The one-character text meets the first mask, 'B' + 1 = 0x43, so 0x20AC becomes 0x20EF;
        // the hex form writes only EF, and EF ^ 43 decodes to AC.
        QCOMPARE(c.TextToCriptoBin(euro), QString(QChar(0x20AC ^ 0x43)));
        QCOMPARE(c.CriptoBinToText(c.TextToCriptoBin(euro)), euro);
        QCOMPARE(c.TextToCriptoHex(euro), QStringLiteral("EF"));
        QCOMPARE(c.CriptoHexToText(QStringLiteral("EF")), QString(QChar(0xAC)));
    }

    void hexMalformado_data()
    {
        // The last two rows have an even length, and a general number parser such as
        // QString::toInt takes a leading sign or space, so decoding has to check that both
        // characters are hex digits.
        QTest::addColumn<QString>("hex");
        QTest::newRow("comprimento impar") << "010";
        QTest::newRow("letra fora do hex") << "0G";
        QTest::newRow("sinal") << "-1";
        QTest::newRow("espaco") << " 1";
    }
    void hexMalformado()
    {
        QFETCH(QString, hex);
        const TEvCriptografa c(QStringLiteral("ABCD"));
        // The same bad input is reported in two ways: the tenta variant returns a result that
        // tests false, the plain one throws.
        QVERIFY(!c.tentaCriptoHexToText(hex));
        QVERIFY_THROWS_EXCEPTION(CriptoErro, c.CriptoHexToText(hex));
    }

    void idaEVoltaAleatoria()
    {
        // A fixed seed repeats the same keys and texts on every run, so a failure can be
        // reproduced.
        QRandomGenerator rng(20241217);
        QByteArray todos;
        // Decoding bytes 1 to 255 as Windows-1252 also yields units above 255, such as 0x20AC for
        // byte 0x80, so the binary round trip meets wide characters.
        for (int b = 1; b < 256; ++b)
            todos += static_cast<char>(b);
        const QString win1252 = Win1252::decode(todos);
        // QRandomGenerator::bounded excludes its upper limit, hence max + 1. Keys are drawn with
        // at least one character because an empty key throws, while texts may be empty.
        auto sorteia = [&](int min, int max) {
            const int n = rng.bounded(min, max + 1);
            QString s;
            for (int i = 0; i < n; ++i)
                s += win1252.at(rng.bounded(static_cast<int>(win1252.size())));
            return s;
        };
        for (int i = 0; i < 500; ++i) {
            const TEvCriptografa c(sorteia(1, 8));
            const QString texto = sorteia(0, 300);
            QCOMPARE(c.CriptoBinToText(c.TextToCriptoBin(texto)), texto);
            // the hex form keeps every unit up to 255
            QString latin1 = texto;
            // Cutting to the low byte comes after the binary check, which needs the wide units;
            // 0x20AC becomes 0xAC here, since the hex form could not return the rest.
            for (QChar &ch : latin1)
                ch = QChar(static_cast<char16_t>(ch.unicode() & 0xFF));
            const QString hex = c.TextToCriptoHex(latin1);
            QCOMPARE(hex.size(), 2 * latin1.size());
            QCOMPARE(c.CriptoHexToText(hex), latin1);
            // the seeded form keeps every unit from 1 to 254 (with a key of
            // units up to 255: each output byte is two hex digits)
            QString chave = c.Key();
            for (QChar &ch : chave)
                ch = QChar(static_cast<char16_t>(ch.unicode() & 0xFF));
            const TEvCriptografa c128(chave);
            QString semente = latin1;
            // The seeded form adds modulo 255, so 0 and 255 leave the same remainder: after a
            // previous byte of 16, both give 16 and decoding could not tell them apart.
            for (QChar &ch : semente)
                if (ch.unicode() == 0 || ch.unicode() == 255)
                    ch = u'x';
            // A blank text or key encodes to an empty string, so the blanks would not come back
            // and the comparison would fail.
            if (!semente.trimmed().isEmpty() && !chave.trimmed().isEmpty())
                QCOMPARE(c128.Cripto128ToText(c128.TextToCripto128(semente)), semente);
        }
    }

    void semente_data()
    {
        // In the expected output the seed comes first as two lower-case digits, and each output
        // byte is then added to the next character: in "1039e0", 10 is the seed, 39 comes from 'h'
        // and e0 from 'i'.
        QTest::addColumn<QString>("chave");
        QTest::addColumn<int>("semente");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("cripto");
        // a=16; (16+'h') mod 255 = 120 ^ 'A' = 57; (57+'i') = 162 ^ 'B' = 224
        QTest::newRow("semente e chave ciclica") << "AB" << 0x10 << "hi" << "1039e0";
        // (255 + 1) mod 255 = 1 ^ 'A' = 64
        QTest::newRow("soma modulo 255") << "A" << 0xFF << QString(QChar(1)) << "ff40";
        // (0 + 'A') ^ 'A' = 0 still writes two digits
        QTest::newRow("byte zero da saida com dois digitos") << "A" << 0x00 << "A" << "0000";
    }
    void semente()
    {
        QFETCH(QString, chave);
        QFETCH(int, semente);
        QFETCH(QString, texto);
        QFETCH(QString, cripto);
        TEvCriptografa c(chave);
        // Replacing the seed generator makes the output predictable. Decoding does not depend on
        // it, because the seed is read from the start of the text.
        c.setGeradorSemente([semente] { return semente; });
        QCOMPARE(c.TextToCripto128(texto), cripto);
        QCOMPARE(c.Cripto128ToText(cripto), texto);
    }

    void sementeVazia()
    {
        TEvCriptografa c(QStringLiteral("AB"));
        // Blank input here means whitespace only, and it yields an empty result without an
        // exception, unlike the empty key in chaveVaziaRecusada().
        QCOMPARE(c.TextToCripto128(QStringLiteral("  ")), QString());
        c.setKey(QStringLiteral(" "));
        QCOMPARE(c.TextToCripto128(QStringLiteral("abc")), QString());
    }

    void sementeMudaACadaChamada()
    {
        const TEvCriptografa c(QStringLiteral("ABCD"));
        QSet<QString> saidas;
        for (int i = 0; i < 20; ++i) {
            // The default generator is in use here, and the same object decodes each result
            // without being told the seed.
            const QString s = c.TextToCripto128(QStringLiteral("Obrelo"));
            QCOMPARE(c.Cripto128ToText(s), QStringLiteral("Obrelo"));
            saidas.insert(s);
        }
        // Seeds may repeat between calls, so the test asks for more than one distinct output, not
        // for twenty.
        QVERIFY(saidas.size() > 1);
    }

    void propriedadesEmSincronia()
    {
        TEvCriptografa c(QStringLiteral("ABCD"));
        // Setting any one of the three texts must recompute the other two under the current key;
        // the test enters through each setter in turn and reads the remaining pair.
        c.setText(QStringLiteral("AB"));
        QCOMPARE(c.CriptoHex(), QStringLiteral("0104"));
        QCOMPARE(c.CriptoBin(), QString::fromLatin1("\x01\x04", 2));

        c.setCriptoHex(QStringLiteral("27262524"));
        QCOMPARE(c.Text(), QStringLiteral("abcd"));
        QCOMPARE(c.CriptoBin(), QString::fromLatin1("\x27\x26\x25\x24", 4));

        c.setCriptoBin(QString::fromLatin1("\x01\x04", 2));
        QCOMPARE(c.Text(), QStringLiteral("AB"));
        QCOMPARE(c.CriptoHex(), QStringLiteral("0104"));

        // the same key changes nothing; another key clears the three texts
        c.setKey(QStringLiteral("ABCD"));
        QCOMPARE(c.Text(), QStringLiteral("AB"));
        // Encoded texts kept from the old key would no longer match the new one, so changing the
        // key means setting the text again afterwards.
        c.setKey(QStringLiteral("WXYZ"));
        QVERIFY(c.Text().isEmpty() && c.CriptoBin().isEmpty() && c.CriptoHex().isEmpty());

        // a malformed hex text leaves the properties as they were
        c.setText(QStringLiteral("x"));
        // Conversion has to fail before any stored text is replaced, otherwise "x" would be lost.
        QVERIFY_THROWS_EXCEPTION(CriptoErro, c.setCriptoHex(QStringLiteral("ZZ")));
        QCOMPARE(c.Text(), QStringLiteral("x"));
    }

    void chaveVaziaRecusada()
    {
        // Construction with an empty key succeeds and the exception comes only at conversion. The
        // braces matter: with parentheses, c(QString()) would declare a function instead of an
        // object.
        const TEvCriptografa c{QString()};
        QVERIFY_THROWS_EXCEPTION(CriptoErro, c.TextToCriptoHex(QStringLiteral("a")));
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc output is included
// after the class because a Q_OBJECT class defined in a .cpp file needs its generated code in the
// same translation unit.
QTEST_GUILESS_MAIN(TestECripto)
#include "test_ecripto.moc"
