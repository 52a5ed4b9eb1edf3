/*
 * Builds number and date text by walking a mask one character at a time. A number first becomes a
 * Digitos; formata picks the mask section, analisa counts its placeholders, arredonda cuts the
 * digits to that many decimals, and aplica writes digits and literal text in mask order. The
 * section is chosen before rounding and chosen again when only zeros are left after it. Dates take
 * a separate path, a single pass over runs of the same letter.
 */
#include "framework/data/Formatos.h"

#include <QStringList>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Formatos {
namespace {

// A number as decimal digits: value = 0.DIGITS x 10^ponto.
struct Digitos
{
    bool negativo = false;
    QString digitos; // without leading zeros; empty for zero
    int ponto = 0;   // digits before the decimal point
};

// Takes the sign off the text instead of negating the number, so the most negative value needs no
// special case. Units -12345 at scale 2 give "12345" and ponto 3: 0.12345 x 10^3 = 123.45.
Digitos deDecimal(const Decimal &v)
{
    Digitos d;
    d.negativo = v.units() < 0;
    QString t = QString::number(v.units());
    if (t.startsWith(u'-'))
        t.remove(0, 1);
    d.ponto = static_cast<int>(t.size()) - v.scale();
    d.digitos = t;
    return d;
}

Digitos deDouble(double v)
{
    Digitos d;
    d.negativo = std::signbit(v);
    // No digits at all reads as an exact zero in formata, which then ignores the sign, so -0.0
    // prints without "-".
    if (v == 0.0 || !std::isfinite(v))
        return d;
    char texto[40];
    // One digit before the point and 17 after it. The exponent counts from behind the first digit,
    // while ponto counts from in front of it, hence the + 1: 2.675 has exponent 0 and ponto 1.
    std::snprintf(texto, sizeof texto, "%.17e", std::fabs(v));
    const char *e = std::strchr(texto, 'e');
    d.ponto = std::atoi(e + 1) + 1;
    d.digitos = QChar::fromLatin1(texto[0]) + QString::fromLatin1(texto + 2, 17);
    return d;
}

// Rounds half away from zero to `casas` decimals; returns the integer and
// fraction digit texts (fraction exactly `casas` long).
void arredonda(Digitos d, int casas, QString &inteiro, QString &fracao)
{
    // drop leading zeros
    while (!d.digitos.isEmpty() && d.digitos[0] == u'0') {
        d.digitos.remove(0, 1);
        --d.ponto;
    }
    // The count of digits that survive: 12.345 to 2 decimals has ponto 2, keeps 4 digits and lets
    // the fifth decide. A negative count, as for 0.0004 (ponto -3), means the value is too small
    // to round up, so the result is zero.
    const int manter = d.ponto + casas;
    QString m;
    if (manter < 0 || d.digitos.isEmpty()) {
        m.clear();
    } else if (manter >= d.digitos.size()) {
        m = d.digitos + QString(manter - d.digitos.size(), u'0');
    } else {
        m = d.digitos.left(manter);
        // Only the first dropped digit decides. 9.996 to 2 decimals keeps "999", which the carry
        // turns into "000" and then "1000", read as 10.00. With no digit kept, 0.005 becomes "1",
        // read as 0.01.
        if (d.digitos[manter] >= u'5') {
            int i = manter - 1;
            while (i >= 0 && m[i] == u'9')
                m[i--] = u'0';
            if (i >= 0)
                m[i] = QChar(m[i].unicode() + 1);
            else
                m.prepend(u'1');
        }
    }
    // m holds the value x 10^casas
    if (m.size() < casas + 1)
        m = QString(casas + 1 - m.size(), u'0') + m;
    inteiro = m.left(m.size() - casas);
    fracao = m.right(casas);
    while (inteiro.size() > 1 && inteiro[0] == u'0')
        inteiro.remove(0, 1);
    // A zero integer part leaves empty, so "#" prints nothing for it and aplica adds back the
    // zeros the mask fixes. formata also relies on this to notice a value that rounded to zero.
    if (inteiro == u"0")
        inteiro.clear();
}

// Splits at ";" outside quotes. The quotes stay in the section because analisa and aplica read
// them again. Even an empty mask yields one section, so formata can take s[0].
QStringList secoes(const QString &mascara)
{
    QStringList r;
    QString atual;
    QChar aspas;
    for (const QChar c : mascara) {
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
        } else if (c == u'"' || c == u'\'') {
            aspas = c;
        } else if (c == u';') {
            r << atual;
            atual.clear();
            continue;
        }
        atual += c;
    }
    r << atual;
    return r;
}

struct Mascara
{
    int casas = 0;          // placeholders after the point
    int casasFixas = 0;     // up to the last "0" after the point
    int inteirosFixos = 0;  // integer placeholders from the first "0"
    bool milhar = false;
};

// "#,##0.00##" gives casas 4, casasFixas 2, inteirosFixos 1 and milhar. A "#" after the first
// integer "0" counts as fixed too, so "0##" gives inteirosFixos 3.
Mascara analisa(const QString &s)
{
    Mascara m;
    bool fracao = false, zero = false;
    QChar aspas;
    for (const QChar c : s) {
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'')
            aspas = c;
        else if (c == u'.')
            fracao = true;
        else if (c == u',' && !fracao)
            m.milhar = true;
        else if (c == u'0' || c == u'#') {
            if (fracao) {
                ++m.casas;
                if (c == u'0')
                    m.casasFixas = m.casas;
            } else {
                zero = zero || c == u'0';
                if (zero)
                    ++m.inteirosFixos;
            }
        }
    }
    return m;
}

QString agrupa(const QString &inteiro)
{
    QString r;
    const qsizetype n = inteiro.size();
    // n - i is the number of digits still to write: "1234567" gets a point before i = 1 and i = 4.
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            r += u'.';
        r += inteiro[i];
    }
    return r;
}

QString aplica(const QString &s, const QString &inteiroBruto, QString fracao, const Mascara &m)
{
    QString inteiro = inteiroBruto;
    // Zeros are filled in before grouping so that they are grouped too: 12 under "0,000" becomes
    // "0012", then "0.012".
    if (inteiro.size() < m.inteirosFixos)
        inteiro = QString(m.inteirosFixos - inteiro.size(), u'0') + inteiro;
    if (m.milhar)
        inteiro = agrupa(inteiro);
    // Drops only zeros that stand under a trailing "#": 1.5 under "0.00##" arrives as "5000" and
    // is cut to "50".
    while (fracao.size() > m.casasFixas && fracao.endsWith(u'0'))
        fracao.chop(1);

    QString r;
    bool inteiroEscrito = false, noFracao = false;
    int posFracao = 0;
    QChar aspas;
    for (const QChar c : s) {
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
            else
                r += c;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            aspas = c;
        } else if (c == u'.' && !noFracao) {
            noFracao = true;
            if (!inteiroEscrito) {
                r += inteiro;
                inteiroEscrito = true;
            }
            // No comma without a digit after it: 3 under "0.##" prints "3".
            if (!fracao.isEmpty())
                r += u',';
        } else if (c == u'0' || c == u'#') {
            if (noFracao) {
                if (posFracao < fracao.size())
                    r += fracao[posFracao];
                ++posFracao;
            } else if (!inteiroEscrito) {
                // The whole integer goes in at the first placeholder, so a number longer than the
                // mask keeps its digits: 1234 under "0" prints "1234".
                r += inteiro;
                inteiroEscrito = true;
            }
        } else if (c == u',' && !noFracao) {
            // grouping mark: already applied
        } else {
            r += c;
        }
    }
    return r;
}

QString formata(const QString &mascara, const Digitos &d)
{
    const QStringList s = secoes(mascara);
    const bool temNegativa = s.size() > 1 && !s[1].isEmpty();
    const bool temZero = s.size() > 2 && !s[2].isEmpty();
    // Holds both for no digits (deDouble) and for a lone "0" (deDecimal).
    const bool zeroExato = d.digitos.count(u'0') == d.digitos.size();

    QString secao = s[0];
    bool sinal = false;
    if (zeroExato && temZero)
        secao = s[2];
    else if (d.negativo && !zeroExato) {
        if (temNegativa)
            secao = s[1];
        else
            sinal = true;
    }
    Mascara m = analisa(secao);
    QString inteiro, fracao;
    arredonda(d, m.casas, inteiro, fracao);
    if (inteiro.isEmpty() && fracao.count(u'0') == fracao.size() && !zeroExato) {
        // rounds to zero: the zero section, or the first, without sign
        secao = temZero ? s[2] : s[0];
        sinal = false;
        // The new section may have another number of decimals, so mask and digits are worked out
        // again. -0.004 under "0.00;(0.00)" ends as "0,00", not "(0,00)".
        m = analisa(secao);
        arredonda(Digitos{}, m.casas, inteiro, fracao);
    }
    const QString r = aplica(secao, inteiro, fracao, m);
    return sinal ? u'-' + r : r;
}

QString doisDigitos(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
}

} // namespace

QString FormatFloat(const QString &mascara, double valor)
{
    return formata(mascara, deDouble(valor));
}

QString FormatFloat(const QString &mascara, const Decimal &valor)
{
    return formata(mascara, deDecimal(valor));
}

QString FormatFloat(const QString &mascara, const Currency &valor)
{
    return formata(mascara, deDecimal(valor.toDecimal()));
}

QString FormatDateTime(const QString &mascara, const QDateTime &valor)
{
    static const char *const meses[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                        "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
    static const char *const dias[] = {"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                                       "sexta-feira",   "sábado",      "domingo"};
    const QDateTime v = valor.isValid() ? valor : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    const QDate dt = v.date();
    const QTime tm = v.time();
    QString r;
    bool aposHora = false;
    for (qsizetype i = 0; i < mascara.size();) {
        const QChar c = mascara[i];
        const QChar cl = c.toLower();
        qsizetype n = 1;
        while (i + n < mascara.size() && mascara[i + n].toLower() == cl)
            ++n;
        if (c == u'"' || c == u'\'') {
            // An unclosed quote runs to the end of the mask. aposHora is left alone here, so
            // hh"h"mm still prints minutes.
            const qsizetype fim = mascara.indexOf(c, i + 1);
            r += mascara.mid(i + 1, (fim < 0 ? mascara.size() : fim) - i - 1);
            i = fim < 0 ? mascara.size() : fim + 1;
            continue;
        }
        if (cl == u'd') {
            // dayOfWeek starts at 1 for Monday, as the table does. Decoding comes first so that
            // left(3) counts characters, not bytes: "sáb".
            const QString dia = QString::fromUtf8(dias[dt.dayOfWeek() - 1]);
            r += n == 1 ? QString::number(dt.day()) : n == 2 ? doisDigitos(dt.day()) : n == 3 ? dia.left(3) : dia;
        } else if (cl == u'm' && aposHora && n <= 2) {
            r += n == 1 ? QString::number(tm.minute()) : doisDigitos(tm.minute());
        } else if (cl == u'm') {
            const QString mes = QString::fromUtf8(meses[dt.month() - 1]);
            r += n == 1 ? QString::number(dt.month()) : n == 2 ? doisDigitos(dt.month()) : n == 3 ? mes.left(3) : mes;
        } else if (cl == u'y') {
            r += n <= 2 ? doisDigitos(dt.year() % 100) : QStringLiteral("%1").arg(dt.year(), 4, 10, QChar(u'0'));
        } else if (cl == u'h') {
            r += n == 1 ? QString::number(tm.hour()) : doisDigitos(tm.hour());
        } else if (cl == u'n') {
            r += n == 1 ? QString::number(tm.minute()) : doisDigitos(tm.minute());
        } else if (cl == u's') {
            r += n == 1 ? QString::number(tm.second()) : doisDigitos(tm.second());
        } else {
            r += mascara.mid(i, n);
        }
        // Separators keep the flag and any letter other than h clears it: in "dd/mm/yyyy hh:mm"
        // the first mm is the month and the second the minutes.
        if (cl.isLetter())
            aposHora = cl == u'h';
        i += n;
    }
    return r;
}

QString FormatDateTime(const QString &mascara, const QDate &valor)
{
    return FormatDateTime(mascara, QDateTime(valor.isValid() ? valor : QDate(1899, 12, 30), QTime(0, 0)));
}

} // namespace Formatos
