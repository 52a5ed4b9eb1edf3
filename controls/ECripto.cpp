/*
 * Scrambles text with a repeating key and restores it, in two separate schemes. The first reverses
 * the text and masks each unit by its position, with a hex form for transport. The second starts
 * from a seed byte and chains each output byte into the next. The setters run the first scheme's
 * conversions to keep the stored forms in step under the current key, while the seeded pair stores
 * nothing.
 */
#include "controls/ECripto.h"

#include <QRandomGenerator>
#include <algorithm>
#include <vector>

namespace {

int digitoHex(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// The bytes of a text of hex pairs (either letter case); nothing when the
// length is odd or a character is not a hex digit.
std::optional<std::vector<int>> leParesHex(const QString &s)
{
    // An even length keeps s.at(i + 1) in range below. An empty text passes and gives an empty
    // list, not a failure.
    if (s.size() % 2 != 0)
        return std::nullopt;
    std::vector<int> bytes;
    bytes.reserve(static_cast<size_t>(s.size() / 2));
    for (qsizetype i = 0; i < s.size(); i += 2) {
        const int alto = digitoHex(s.at(i));
        const int baixo = digitoHex(s.at(i + 1));
        if (alto < 0 || baixo < 0)
            return std::nullopt;
        bytes.push_back(alto * 16 + baixo);
    }
    return bytes;
}

// Pads to two digits but doesn't cut a longer number, which is why TextToCriptoHex masks each unit
// to its low byte first.
QString hex2(int valor, bool maiusculas)
{
    QString h = QString::number(valor, 16).rightJustified(2, u'0');
    return maiusculas ? h.toUpper() : h;
}

QString invertido(const QString &s)
{
    QString r = s;
    std::reverse(r.begin(), r.end());
    return r;
}

} // namespace

TEvCriptografa::TEvCriptografa()
    : TEvCriptografa(QStringLiteral(OBRELO_CRIPTO_CHAVE_PADRAO))
{
}

TEvCriptografa::TEvCriptografa(const QString &chave)
    : m_key(chave)
{
}

void TEvCriptografa::setKey(const QString &valor)
{
    if (valor == m_key)
        return;
    m_key = valor;
    m_text.clear();
    m_criptoBin.clear();
    m_criptoHex.clear();
}

void TEvCriptografa::setText(const QString &valor)
{
    if (valor == m_text)
        return;
    m_text = valor;
    m_criptoBin = TextToCriptoBin(m_text);
    m_criptoHex = TextToCriptoHex(m_text);
}

void TEvCriptografa::setCriptoBin(const QString &valor)
{
    if (valor == m_criptoBin)
        return;
    m_criptoBin = valor;
    m_text = CriptoBinToText(m_criptoBin);
    m_criptoHex = TextToCriptoHex(m_text);
}

void TEvCriptografa::setCriptoHex(const QString &valor)
{
    if (valor == m_criptoHex)
        return;
    // Decoded before any field is assigned, so a malformed text throws and leaves the object as it
    // was.
    const QString texto = CriptoHexToText(valor);
    m_criptoHex = valor;
    m_text = texto;
    m_criptoBin = TextToCriptoBin(m_text);
}

void TEvCriptografa::exigeChave() const
{
    if (m_key.isEmpty())
        throw CriptoErro("TEvCriptografa: chave vazia");
}

// Unit n (from 1) is XORed with (code of key unit (n mod L) + 1, plus n)
// modulo 256; the upper byte of the unit passes unchanged.
QString TEvCriptografa::aplicaMascara(const QString &s) const
{
    // An empty key would make the modulo by l below a division by zero.
    exigeChave();
    const qsizetype l = m_key.size();
    QString r = s;
    for (qsizetype n = 1; n <= r.size(); ++n) {
        // With the key "AB", unit 1 takes B (66 + 1 = 67) and unit 2 wraps to A (65 + 2 = 67). XOR
        // undoes itself, so the same routine scrambles and restores.
        const unsigned mascara = (m_key.at(n % l).unicode() + static_cast<unsigned>(n)) % 256u;
        r[n - 1] = QChar(static_cast<char16_t>(r.at(n - 1).unicode() ^ mascara));
    }
    return r;
}

QString TEvCriptografa::TextToCriptoBin(const QString &s) const
{
    return aplicaMascara(invertido(s));
}

QString TEvCriptografa::CriptoBinToText(const QString &s) const
{
    // The mask depends on the position, so it must come off before the text is turned round again.
    return invertido(aplicaMascara(s));
}

QString TEvCriptografa::TextToCriptoHex(const QString &s) const
{
    const QString bin = TextToCriptoBin(s);
    QString r;
    r.reserve(bin.size() * 2);
    for (const QChar c : bin)
        r += hex2(c.unicode() & 0xFF, true);
    return r;
}

std::optional<QString> TEvCriptografa::tentaCriptoHexToText(const QString &s) const
{
    const auto bytes = leParesHex(s);
    if (!bytes)
        return std::nullopt;
    QString bin;
    bin.reserve(static_cast<qsizetype>(bytes->size()));
    for (const int b : *bytes)
        bin += QChar(static_cast<char16_t>(b));
    return CriptoBinToText(bin);
}

QString TEvCriptografa::CriptoHexToText(const QString &s) const
{
    auto texto = tentaCriptoHexToText(s);
    if (!texto)
        throw CriptoErro("TEvCriptografa: texto hexadecimal inválido");
    return *texto;
}

QString TEvCriptografa::TextToCripto128(const QString &s) const
{
    if (s.trimmed().isEmpty() || m_key.trimmed().isEmpty())
        return {};
    int a = m_gerador ? m_gerador() : static_cast<int>(QRandomGenerator::global()->bounded(256));
    a &= 0xFF;
    QString r = hex2(a, false);
    qsizetype k = 0;
    for (const QChar c : s) {
        // Each output byte feeds the next. With key "A" (65), seed 10 and text "B" (66): (10 + 66)
        // % 255 = 76, 76 ^ 65 = 13, giving "0a0d".
        a = static_cast<int>(((static_cast<unsigned>(a) + c.unicode()) % 255u) ^ m_key.at(k).unicode());
        k = (k + 1) % m_key.size();
        r += hex2(a, false);
    }
    return r;
}

QString TEvCriptografa::Cripto128ToText(const QString &s) const
{
    if (s.isEmpty())
        return {};
    exigeChave();
    const auto bytes = leParesHex(s);
    if (!bytes)
        throw CriptoErro("TEvCriptografa: texto hexadecimal inválido");
    QString r;
    // The text is neither empty nor odd in length here, so at least the seed byte is present.
    int a = bytes->front();
    qsizetype k = 0;
    for (size_t i = 1; i < bytes->size(); ++i) {
        const int c = (*bytes)[i];
        const int e = c ^ m_key.at(k).unicode();
        k = (k + 1) % m_key.size();
        // Undoes the sum modulo 255: from a = 200, unit 100 was stored as e = 45, and 45 - 200 +
        // 255 gives 100 back.
        r += QChar(static_cast<char16_t>(a < e ? e - a : e - a + 255));
        a = c;
    }
    return r;
}
