#include "framework/connection/IniFile.h"

#include "framework/firebird/Win1252.h"

#include "framework/data/ArquivoCompartilhado.h"

#include <QFile>
// Values stay the bytes of the file: Windows-1252 decoding is ours.
#define SI_NO_CONVERSION
#include <SimpleIni.h>

struct IniFile::Impl
{
    // char, case-insensitive names, repeated keys kept (so that the first
    // occurrence is the one read, as on Windows), no multi-line values
    CSimpleIniA ini{false, true, false};
};

IniFile::IniFile(const QString &path)
    : d(std::make_unique<Impl>()), m_path(path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    load(file.readAll());
}

IniFile::~IniFile() = default;

void IniFile::load(const QByteArray &bytes)
{
    d->ini.Reset();
    m_loaded = d->ini.LoadData(bytes.constData(), static_cast<size_t>(bytes.size())) >= 0;
}

QString IniFile::value(const QString &section, const QString &key, const QString &defaultValue) const
{
    const QByteArray s = Win1252::encode(section);
    const QByteArray k = Win1252::encode(key);
    const char *v = d->ini.GetValue(s.constData(), k.constData(), nullptr);
    return v ? Win1252::decode(QByteArray(v)) : defaultValue;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    bool ok = false;
    const int n = value(section, key).trimmed().toInt(&ok);
    return ok ? n : defaultValue;
}

bool IniFile::sectionExists(const QString &section) const
{
    return d->ini.GetSection(Win1252::encode(section).constData()) != nullptr;
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    const QByteArray s = Win1252::encode(section);
    const QByteArray k = Win1252::encode(key);
    return d->ini.GetValue(s.constData(), k.constData(), nullptr) != nullptr;
}

namespace {

// Names compare the way the reader compares them: ASCII letters without
// regard to case, every other byte as it is.
bool sameName(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The reader's blanks and line ends: a line ends at CR, at LF or at CR LF.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

const QByteArray byteOrderMark("\xEF\xBB\xBF");

// The text as the reader scans it: past a UTF-8 byte-order mark at the start,
// up to the first NUL (the reader stops there), lines ended by CR, LF or
// CR LF.
class Scanner
{
public:
    explicit Scanner(const QByteArray &text)
        : t(text), begin(text.startsWith(byteOrderMark) ? byteOrderMark.size() : 0),
          end(text.contains('\0') ? text.indexOf('\0') : text.size())
    {
    }

    qsizetype endOfLine(qsizetype i) const
    {
        while (i < end && !isLineEnd(t[i]))
            ++i;
        return i;
    }
    // Past the line end at i (CR LF is one).
    qsizetype pastLineEnd(qsizetype i) const
    {
        if (i >= end)
            return end;
        return t[i] == '\r' && i + 1 < end && t[i + 1] == '\n' ? i + 2 : i + 1;
    }
    qsizetype skipBlanks(qsizetype i) const
    {
        while (i < end && isBlank(t[i]))
            ++i;
        return i;
    }
    QByteArray trimmed(qsizetype from, qsizetype to) const
    {
        while (to > from && isBlank(t[to - 1]))
            --to;
        return t.mid(from, to - from);
    }
    // The line end new lines get: the file's own, CR LF in a new file.
    QByteArray eol() const
    {
        if (t.contains("\r\n"))
            return "\r\n";
        if (t.contains('\n'))
            return "\n";
        return t.contains('\r') ? "\r" : "\r\n";
    }

    const QByteArray &t;
    const qsizetype begin;
    const qsizetype end;
};

} // namespace

QByteArray IniFile::editedText(const QByteArray &text, const QByteArray &section, const QByteArray &key,
                               const QByteArray &value)
{
    const Scanner s(text);
    // Lines before the first header belong to the section without a name.
    bool inSection = section.isEmpty();
    bool firstInstance = inSection;
    bool seenInstance = inSection;
    qsizetype insertAt = inSection ? s.begin : -1;

    qsizetype p = s.begin;
    while ((p = s.skipBlanks(p)) < s.end) {
        const char c = text[p];
        qsizetype lineEnd;
        if (c == ';' || c == '#') {
            lineEnd = s.endOfLine(p);
        } else if (c == '[') {
            // the name may start on a later line, as blanks after "[" include line ends
            const qsizetype nameStart = s.skipBlanks(p + 1);
            qsizetype close = nameStart;
            while (close < s.end && text[close] != ']' && !isLineEnd(text[close]))
                ++close;
            if (close >= s.end || text[close] != ']') {
                // A header without "]": the reader files the lines after it
                // under a name no section can have.
                inSection = firstInstance = false;
                p = close;
                continue;
            }
            inSection = sameName(s.trimmed(nameStart, close), section);
            firstInstance = inSection && !seenInstance;
            seenInstance = seenInstance || inSection;
            lineEnd = s.endOfLine(close);
        } else {
            const qsizetype eq = [&] {
                qsizetype i = p;
                while (i < s.end && text[i] != '=' && !isLineEnd(text[i]))
                    ++i;
                return i;
            }();
            lineEnd = s.endOfLine(eq);
            if (inSection && eq < s.end && text[eq] == '=' && eq > p && sameName(s.trimmed(p, eq), key)) {
                qsizetype valueStart = eq + 1;
                while (valueStart < lineEnd && (text[valueStart] == ' ' || text[valueStart] == '\t'))
                    ++valueStart;
                return text.left(valueStart) + value + text.mid(lineEnd);
            }
        }
        p = s.pastLineEnd(lineEnd);
        if (firstInstance)
            insertAt = p;
    }

    const QByteArray eol = s.eol();
    const QByteArray entry = key + '=' + value + eol;
    const qsizetype at = insertAt >= 0 ? insertAt : s.end;
    QByteArray result = text.left(at);
    if (at > s.begin && !isLineEnd(text[at - 1]))
        result += eol;
    if (insertAt < 0)
        result += '[' + section + ']' + eol;
    return result + entry + text.mid(at);
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    write(section, key, value, false);
}

bool IniFile::writeStringIfMissing(const QString &section, const QString &key, const QString &value)
{
    return write(section, key, value, true);
}

bool IniFile::write(const QString &section, const QString &key, const QString &value, bool onlyIfMissing)
{
    auto refuse = [this](const QString &why) {
        throw IniFileError(QStringLiteral("Não foi possível gravar em %1: %2").arg(m_path, why));
    };
    if (value.contains(u'\n') || value.contains(u'\r'))
        refuse(QStringLiteral("o valor contém uma quebra de linha"));
    for (const QString &text : {section, key, value}) {
        if (!Win1252::canEncode(text))
            refuse(QStringLiteral("o texto \"%1\" não cabe em Windows-1252").arg(text));
        // the reader stops at a NUL
        if (text.contains(QChar(0)))
            refuse(QStringLiteral("o texto \"%1\" contém um caractere nulo").arg(text));
    }
    // the reader drops the blanks around a value
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    if (!value.isEmpty() && (blank(value.front()) || blank(value.back())))
        refuse(QStringLiteral("o valor \"%1\" começa ou termina em branco").arg(value));
    const QString k = key.trimmed();
    if (k != key || k.isEmpty() || key.contains(u'=') || key.contains(u'\n') || key.contains(u'\r')
        || k.startsWith(u'[') || k.startsWith(u';') || k.startsWith(u'#'))
        refuse(QStringLiteral("nome de chave inválido \"%1\"").arg(key));
    if (section.trimmed() != section || section.contains(u']') || section.contains(u'\n') || section.contains(u'\r'))
        refuse(QStringLiteral("nome de seção inválido \"%1\"").arg(section));

    try {
        // Other programs and users write this file too: what is on disk is
        // read again, edited and written back while holding its lock, so
        // that no one's change is lost between the read and the write.
        TravaArquivo trava(m_path);
        QByteArray old;
        QFile in(trava.arquivo());
        if (in.exists()) {
            if (!in.open(QIODevice::ReadOnly))
                refuse(in.errorString());
            old = in.readAll();
            in.close();
        }
        const QByteArray s = Win1252::encode(section);
        const QByteArray kb = Win1252::encode(key);
        const QByteArray v = Win1252::encode(value);
        auto current = std::make_unique<Impl>();
        if (onlyIfMissing && current->ini.LoadData(old.constData(), static_cast<size_t>(old.size())) >= 0
            && current->ini.GetValue(s.constData(), kb.constData(), nullptr)) {
            d = std::move(current);
            m_loaded = true;
            return false;
        }
        const QByteArray text = editedText(old, s, kb, v);

        // The edited file must give the value back before it replaces the old one.
        auto edited = std::make_unique<Impl>();
        const char *lido = edited->ini.LoadData(text.constData(), static_cast<size_t>(text.size())) >= 0
                               ? edited->ini.GetValue(s.constData(), kb.constData(), nullptr)
                               : nullptr;
        if (!lido || QByteArray(lido) != v)
            refuse(QStringLiteral("a chave %1 da seção [%2] não seria lida de volta com o valor gravado").arg(key, section));

        // A temporary file beside the target, renamed over it: a failed
        // write leaves the old file whole.
        trava.grava(text);
        QFile check(trava.arquivo());
        if (!check.open(QIODevice::ReadOnly) || check.readAll() != text)
            refuse(QStringLiteral("o arquivo gravado não confere com o que foi escrito"));
        d = std::move(edited);
        m_loaded = true;
        return true;
    } catch (const ErroArquivoCompartilhado &e) {
        throw IniFileError(e.mensagem());
    }
}
