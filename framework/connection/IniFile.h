#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <stdexcept>

// An INI file read and written the way Windows reads and writes one:
// sections and keys without regard to case, values raw (backslashes, commas
// and quotes kept, no escapes), the text in Windows-1252. When a key occurs
// twice, the first occurrence is the one read and the one written.
//
// Writing edits the file in place: only the line of the key changes (or one
// line, or a section header and one line, is added), every other byte of the
// file - comments, blank lines, spacing, order, CR/LF line ends - stays as it
// was, so a KORV.INI shared with the suite's Windows modules is never
// reformatted. Each write goes to the disk at once, as on Windows, through a
// temporary file renamed over the old one, and is made while holding the
// file's lock (TravaArquivo): the file is read again under it, so that a
// key another program or user wrote meanwhile is kept. The editor reads the file as the
// reader does: past a UTF-8 byte-order mark, lines ended by CR, LF or CR LF,
// nothing after a NUL, and the lines after a header without "]" in no section.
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
    // The value read as a whole number (blanks around it allowed); the
    // default when the key is missing or does not hold one.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;

    // Sets the key's value and saves the file at once. Throws IniFileError,
    // the file untouched, when it cannot be written, when the value holds a
    // line break, a NUL or a character Windows-1252 cannot hold or starts or
    // ends in a blank, when the section or key name could not be read back as
    // written, or when the edited file would not give the value back.
    // A failure names the file and its real cause (permission, read-only or
    // full disk, the file held by another user).
    void writeString(const QString &section, const QString &key, const QString &value);
    // The same write when the key is missing from the file as it is now (the
    // check made under the lock); false, the file untouched and read again,
    // when the key is there.
    bool writeStringIfMissing(const QString &section, const QString &key, const QString &value);

    // The bytes of a file after setting one key, every other byte kept (the
    // edit writeString saves). Exposed for the tests of the edit itself.
    static QByteArray editedText(const QByteArray &text, const QByteArray &section, const QByteArray &key,
                                 const QByteArray &value);

private:
    void load(const QByteArray &bytes);
    bool write(const QString &section, const QString &key, const QString &value, bool onlyIfMissing);

    struct Impl;
    std::unique_ptr<Impl> d;
    QString m_path;
    bool m_loaded = false;
};

class IniFileError : public std::runtime_error
{
public:
    explicit IniFileError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};
