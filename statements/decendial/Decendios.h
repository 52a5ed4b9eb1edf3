#pragma once

#include <QString>
#include <array>

// The ten-day periods (decêndios) of the decendial transfers statement: for
// each month of a quarter, the window in which each decêndio's revenue is
// collected and the window in which its share has to be deposited. Dates
// are texts day.month.year ("21.02.2024"), as the statement's queries bind
// them. Plain functions: no database and no window.
namespace Decendios {

// The first and last day of a window.
struct Janela
{
    QString dtIni;
    QString dtFim;

    bool operator==(const Janela &) const = default;
};

// The six windows of one month: decêndio d (0 to 2) collects its revenue in
// decendio[d] and deposits its share in deposito[d].
struct JanelasMes
{
    int mes = 0;
    std::array<Janela, 3> decendio;
    std::array<Janela, 3> deposito;
};

// The windows of the three months of quarter trimestre (1 to 4) of year
// ano, L being the month's last day:
//   revenue:  01-10, 11-20, 21-L;
//   deposit:  11-20, 21-L, 01-10 of the next month.
// The second deposit window ends on the month's last day in every month, so
// a deposit dated the 31st is counted. December's third deposit window
// repeats its second (21.12 to 31.12): the statement reads that deposit
// from the next exercise's database instead (01.01 to 10.01 of ano + 1).
// Throws std::invalid_argument for another quarter.
std::array<JanelasMes, 3> montaDecendios(int trimestre, int ano);

// The names in capitals of the three months of quarter trimestre (1 to 4):
// "JANEIRO", "FEVEREIRO", "MARÇO" for the first. Throws
// std::invalid_argument for another quarter.
std::array<QString, 3> nomesMeses(int trimestre);

} // namespace Decendios
