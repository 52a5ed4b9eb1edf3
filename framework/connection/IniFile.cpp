#include "framework/connection/IniFile.h"

#include "framework/firebird/Win1252.h"

#include <QFile>
#include <QSaveFile>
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

} // namespace

QByteArray IniFile::editedText(const QByteArray &text, const QByteArray &section, const QByteArray &key,
                               const QByteArray &value)
{
    const QByteArray eol = text.contains("\r\n") ? QByteArray("\r\n")
                           : text.contains('\n') ? QByteArray("\n")
                                                 : QByteArray("\r\n");
    // Lines before the first header belong to the section without a name.
    bool inSection = section.isEmpty();
    bool firstInstance = inSection;
    bool seenInstance = inSection;
    qsizetype insertAt = inSection ? 0 : -1;

    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype lineEnd = text.indexOf('\n', start);
        lineEnd = lineEnd < 0 ? text.size() : lineEnd + 1;
        const QByteArray line = text.mid(start, lineEnd - start);
        const QByteArray t = line.trimmed();
        if (t.startsWith('[')) {
            const qsizetype close = t.indexOf(']');
            const QByteArray name = t.mid(1, (close < 0 ? t.size() : close) - 1).trimmed();
            inSection = sameName(name, section);
            firstInstance = inSection && !seenInstance;
            if (firstInstance) {
                seenInstance = true;
                insertAt = lineEnd;
            }
        } else if (inSection && !t.isEmpty()) {
            const qsizetype eq = line.indexOf('=');
            if (t[0] != ';' && t[0] != '#' && eq >= 0 && sameName(line.left(eq).trimmed(), key)) {
                qsizetype valueStart = eq + 1;
                while (valueStart < line.size() && (line[valueStart] == ' ' || line[valueStart] == '\t'))
                    ++valueStart;
                qsizetype contentEnd = line.size();
                while (contentEnd > valueStart && (line[contentEnd - 1] == '\n' || line[contentEnd - 1] == '\r'))
                    --contentEnd;
                QByteArray result = text.left(start);
                result += line.left(valueStart);
                result += value;
                result += line.mid(contentEnd);
                result += text.mid(lineEnd);
                return result;
            }
            if (firstInstance)
                insertAt = lineEnd;
        }
        start = lineEnd;
    }

    const QByteArray entry = key + '=' + value + eol;
    if (insertAt >= 0) {
        QByteArray result = text.left(insertAt);
        if (insertAt > 0 && !result.endsWith('\n'))
            result += eol;
        return result + entry + text.mid(insertAt);
    }
    QByteArray result = text;
    if (!result.isEmpty() && !result.endsWith('\n'))
        result += eol;
    return result + '[' + section + ']' + eol + entry;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    auto refuse = [this](const QString &why) {
        throw IniFileError(QStringLiteral("Não foi possível gravar em %1: %2").arg(m_path, why));
    };
    if (value.contains(u'\n') || value.contains(u'\r'))
        refuse(QStringLiteral("o valor contém uma quebra de linha"));
    for (const QString &text : {section, key, value})
        if (!Win1252::canEncode(text))
            refuse(QStringLiteral("o texto \"%1\" não cabe em Windows-1252").arg(text));
    const QString k = key.trimmed();
    if (k != key || k.isEmpty() || key.contains(u'=') || key.contains(u'\n') || key.contains(u'\r')
        || k.startsWith(u'[') || k.startsWith(u';') || k.startsWith(u'#'))
        refuse(QStringLiteral("nome de chave inválido \"%1\"").arg(key));
    if (section.trimmed() != section || section.contains(u']') || section.contains(u'\n') || section.contains(u'\r'))
        refuse(QStringLiteral("nome de seção inválido \"%1\"").arg(section));

    QByteArray old;
    QFile in(m_path);
    if (in.exists()) {
        if (!in.open(QIODevice::ReadOnly))
            refuse(in.errorString());
        old = in.readAll();
        in.close();
    }
    const QByteArray text =
        editedText(old, Win1252::encode(section), Win1252::encode(key), Win1252::encode(value));

    QSaveFile out(m_path);
    // a shared folder may refuse the temporary file beside the target
    out.setDirectWriteFallback(true);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
        refuse(out.errorString());
    load(text);
}
