#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

// The suite's text scrambler, shared with the suite's main module: every
// text of the session hand-off travels in its hex form, so its bytes must
// stay exactly those the main module produces.
//
// Texts are sequences of UTF-16 code units, as the suite's programs keep
// them; the scramble touches only the low byte of each unit.
//
// The four properties are kept in step: assigning one (a value different
// from the one it holds) recomputes the other two; assigning the key clears
// all three. The key must not be empty: the scramble routines throw
// CriptoErro for an empty key (the suite never uses one).
class TEvCriptografa
{
public:
    // The random source of the seeded scramble: a number from 0 to 255.
    using GeradorSemente = std::function<int()>;

    // The key starts as the suite's default key (a build setting).
    TEvCriptografa();
    explicit TEvCriptografa(const QString &chave);

    const QString &Key() const { return m_key; }
    const QString &Text() const { return m_text; }
    const QString &CriptoBin() const { return m_criptoBin; }
    const QString &CriptoHex() const { return m_criptoHex; }
    void setKey(const QString &valor);
    void setText(const QString &valor);
    void setCriptoBin(const QString &valor);
    // Throws CriptoErro for a text that is not pairs of hex digits.
    void setCriptoHex(const QString &valor);

    QString TextToCriptoBin(const QString &s) const;
    QString CriptoBinToText(const QString &s) const;
    // Two upper-case hex digits per unit; only units up to 255 survive.
    QString TextToCriptoHex(const QString &s) const;
    // Throws CriptoErro for an odd length or a pair that is not hex.
    QString CriptoHexToText(const QString &s) const;
    // The same without raising: nothing for a malformed text.
    std::optional<QString> tentaCriptoHexToText(const QString &s) const;

    // The seeded scramble: a random first byte, then one byte per unit, all
    // as lower-case hex. Empty when the trimmed text or key is empty. Units
    // 1 to 254 survive it.
    QString TextToCripto128(const QString &s) const;
    // Throws CriptoErro for a text that is not pairs of hex digits.
    QString Cripto128ToText(const QString &s) const;
    // Replaces the random source (the tests fix the seed with it).
    void setGeradorSemente(GeradorSemente gerador) { m_gerador = std::move(gerador); }

private:
    QString aplicaMascara(const QString &s) const;
    void exigeChave() const;

    QString m_key, m_text, m_criptoBin, m_criptoHex;
    GeradorSemente m_gerador;
};

class CriptoErro : public std::runtime_error
{
public:
    explicit CriptoErro(const char *mensagem) : std::runtime_error(mensagem) {}
};
