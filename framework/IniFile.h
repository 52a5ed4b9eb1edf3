#pragma once

#include <QString>
#include <memory>

// An INI file read the way Windows reads one: sections and keys without
// regard to case, values raw (backslashes, commas and quotes kept, no
// escapes), the text in Windows-1252.
class IniFile
{
public:
    explicit IniFile(const QString &path);
    ~IniFile();
    IniFile(const IniFile &) = delete;
    IniFile &operator=(const IniFile &) = delete;

    // False when the file is absent or unreadable (every value then reads
    // as its default).
    bool exists() const { return m_loaded; }
    const QString &path() const { return m_path; }
    QString value(const QString &section, const QString &key, const QString &defaultValue = {}) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    QString m_path;
    bool m_loaded = false;
};
