/*
 * Keeps the message lines non-empty by falling back to the message itself, and looks for a GDS
 * code anywhere in the status vector, not just at its front.
 */
#include "framework/firebird/FbError.h"

#include <algorithm>

FbError::FbError(const QString &message, std::vector<long> gdsCodes, int sqlCode, QString sqlState,
                 QStringList lines)
    : std::runtime_error(message.toStdString()),
      m_message(message),
      m_gdsCodes(std::move(gdsCodes)),
      m_sqlCode(sqlCode),
      m_sqlState(std::move(sqlState)),
      m_lines(lines.isEmpty() ? QStringList{message} : std::move(lines))
{
}

bool FbError::hasGdsCode(long code) const
{
    return std::find(m_gdsCodes.begin(), m_gdsCodes.end(), code) != m_gdsCodes.end();
}
