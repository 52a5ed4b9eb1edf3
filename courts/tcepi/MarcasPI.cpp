/*
 * Decides which revenue and expense rows get a mark by comparing their codes as whole numbers with
 * short lists of accepted values. Every rule reads its codes through inteiro() and tests them with
 * entre(), where a missing number matches nothing.
 */
#include "courts/tcepi/MarcasPI.h"

#include <initializer_list>

namespace MarcasPI {

// Base 10 makes leading zeros harmless: " 001 " gives 1 and "010" gives 10. A number too large for
// int gives none.
std::optional<int> inteiro(const QString &codigo)
{
    const QString t = codigo.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int v = t.toInt(&ok, 10);
    return ok ? std::optional<int>(v) : std::nullopt;
}

namespace {

bool entre(const std::optional<int> &v, std::initializer_list<int> valores)
{
    if (!v)
        return false;
    for (int x : valores)
        if (*v == x)
            return true;
    return false;
}

} // namespace

bool receitaEducacao(const QString &fongrupo, const QString &vingrupo)
{
    return entre(inteiro(fongrupo), {1}) && entre(inteiro(vingrupo), {100});
}

// The CATEC test comes first, so a "9510" row is marked even when its codes are empty or not
// numbers.
bool despesaEducacao(const QString &catec, const QString &fongrupo, const QString &vingrupo)
{
    if (catec.left(4) == QLatin1String("9510"))
        return true;
    const auto f = inteiro(fongrupo), v = inteiro(vingrupo);
    if (!f || !v)
        return false;
    return (*f == 1 && entre(v, {100, 200})) || (*f == 8 && entre(v, {200, 210}));
}

bool despesaVinculada(const QString &fongrupo) { return entre(inteiro(fongrupo), {8}); }

bool receitaFundeb(const QString &fongrupo) { return entre(inteiro(fongrupo), {9, 110}); }

bool despesaMagisterio(const QString &fongrupo, const QString &vingrupo)
{
    return receitaFundeb(fongrupo) && entre(inteiro(vingrupo), {230});
}

bool despesaOutras(const QString &fongrupo, const QString &vingrupo)
{
    return receitaFundeb(fongrupo) && entre(inteiro(vingrupo), {240, 250, 280});
}

} // namespace MarcasPI
