#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

// Every failure of the Firebird access layer: the GDS codes of the status
// vector in order (335544xxx), the SQLCODE, the SQLSTATE and the message
// lines as the client library formats them. Failures found before Firebird
// is reached (no client library, a bad parameter) carry no code.
class FbError : public std::runtime_error
{
public:
    FbError(const QString &message, std::vector<long> gdsCodes = {}, int sqlCode = 0,
            QString sqlState = {}, QStringList lines = {});

    const std::vector<long> &gdsCodes() const { return m_gdsCodes; }
    // The first GDS code, or 0.
    long gdsCode() const { return m_gdsCodes.empty() ? 0 : m_gdsCodes.front(); }
    bool hasGdsCode(long code) const;
    int sqlCode() const { return m_sqlCode; }
    const QString &sqlState() const { return m_sqlState; }
    const QStringList &lines() const { return m_lines; }
    // The message lines joined with line breaks.
    QString message() const { return m_message; }

private:
    QString m_message;
    std::vector<long> m_gdsCodes;
    int m_sqlCode;
    QString m_sqlState;
    QStringList m_lines;
};

// Codes the program tests for by number.
namespace FbCode {
constexpr long ioError = 335544344;        // isc_io_error
constexpr long tableUnknown = 335544580;   // isc_dsql_relation_err
constexpr long columnUnknown = 335544578;  // isc_dsql_field_err
constexpr long uniqueViolation = 335544665; // isc_unique_key_violation
constexpr long loginFailed = 335544472;    // isc_login
} // namespace FbCode
