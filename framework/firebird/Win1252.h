#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the character set of the suite's databases and INI files.
// Qt's own codecs depend on how Qt was built and on the machine's locale;
// this table does not.
namespace Win1252 {

QString decode(const QByteArray &bytes);
QString decode(const char *data, qsizetype size);
// Characters that Windows-1252 cannot hold become '?'.
QByteArray encode(const QString &text);
// Whether every character of the text has a Windows-1252 byte.
bool canEncode(const QString &text);

} // namespace Win1252
