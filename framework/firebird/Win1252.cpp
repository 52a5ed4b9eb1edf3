/*
 * Maps single Windows-1252 bytes to UTF-16 units and back, using a 32-entry table for 0x80..0x9F
 * and the unchanged number elsewhere. decode gives one character per byte and cannot fail; encode
 * and canEncode share toByte, so canEncode is false exactly when encode would write a '?'.
 */
#include "framework/firebird/Win1252.h"

namespace {

// 0x80..0x9F; 0 marks the five bytes that Windows-1252 leaves undefined,
// which are carried through as the C1 control of the same number.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t toUnicode(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
        return kHigh[b - 0x80];
    return b;
}

// -1 when the character has no byte.
int toByte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        // A 0 entry cannot match here, because U+0000 has already returned above.
        if (kHigh[i] == c)
            return 0x80 + i;
        // U+0081 gives back byte 0x81, so decoding and encoding again keeps the undefined bytes.
        if (kHigh[i] == 0 && c == 0x80 + i)
            return c;
    }
    return -1;
}

} // namespace

namespace Win1252 {

QString decode(const char *data, qsizetype size)
{
    QString out(size, Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < size; ++i)
        dst[i] = QChar(toUnicode(static_cast<unsigned char>(data[i])));
    return out;
}

QString decode(const QByteArray &bytes)
{
    return decode(bytes.constData(), bytes.size());
}

QByteArray encode(const QString &text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    // Works per UTF-16 unit: a character stored as a surrogate pair becomes two '?'.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = toByte(text[i].unicode());
        out[i] = static_cast<char>(b < 0 ? '?' : b);
    }
    return out;
}

bool canEncode(const QString &text)
{
    for (const QChar c : text)
        if (toByte(c.unicode()) < 0)
            return false;
    return true;
}

} // namespace Win1252
