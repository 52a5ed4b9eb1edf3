#pragma once

#include <QString>
#include <optional>

// The TCE-PI marks: an asterisk on the rows that enter the court's totals,
// decided by the source group (FONGRUPO) and the tie group (VINGRUPO) read
// as whole numbers. A code that is not a whole number ("1A", "1.5") never
// marks its row: the row prints unmarked and stays out of the totals.
namespace MarcasPI {

// The code as a whole number; none when empty or not a whole number
// (blanks around it allowed, as the codes are stored padded).
std::optional<int> inteiro(const QString &codigo);

// The Art. 212 statement's revenue: FONGRUPO 1 and VINGRUPO 100.
bool receitaEducacao(const QString &fongrupo, const QString &vingrupo);
// The Art. 212 statement's expense, first rule that matches: CATEC starting
// with "9510" (the FUNDEB deductions); FONGRUPO 1 with VINGRUPO 100 or
// 200; FONGRUPO 8 with VINGRUPO 200 or 210.
bool despesaEducacao(const QString &catec, const QString &fongrupo, const QString &vingrupo);
// The Art. 212 statement's tied expense: FONGRUPO 8, marked or not.
bool despesaVinculada(const QString &fongrupo);

// The FUNDEB statement: revenue of FONGRUPO 9 or 110; teachers' pay (FM)
// of those with VINGRUPO 230; other FUNDEB expenses (FO) of those with
// VINGRUPO 240, 250 or 280.
bool receitaFundeb(const QString &fongrupo);
bool despesaMagisterio(const QString &fongrupo, const QString &vingrupo);
bool despesaOutras(const QString &fongrupo, const QString &vingrupo);

// The printed mark: "*" or empty.
inline QString texto(bool marcado) { return marcado ? QStringLiteral("*") : QString(); }

} // namespace MarcasPI
