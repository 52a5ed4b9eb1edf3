#include "framework/IniFile.h"

#include "framework/Win1252.h"

#include <QFile>
// Values stay the bytes of the file: Windows-1252 decoding is ours.
#define SI_NO_CONVERSION
#include <SimpleIni.h>

struct IniFile::Impl
{
    // char, case-insensitive names, no multi-line values, no key repeats
    CSimpleIniA ini{false, false, false};
};

IniFile::IniFile(const QString &path)
    : d(std::make_unique<Impl>()), m_path(path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    m_loaded = d->ini.LoadData(bytes.constData(), static_cast<size_t>(bytes.size())) >= 0;
}

IniFile::~IniFile() = default;

QString IniFile::value(const QString &section, const QString &key, const QString &defaultValue) const
{
    const QByteArray s = Win1252::encode(section);
    const QByteArray k = Win1252::encode(key);
    const char *v = d->ini.GetValue(s.constData(), k.constData(), nullptr);
    return v ? Win1252::decode(QByteArray(v)) : defaultValue;
}
