#pragma once

#include <QColor>
#include <QString>
#include <array>

// How the decendial statement prints each line of its decêndio table: the
// shading behind the line, the texts shown, their weight and size, and the
// description's share. Pure functions of the line's fields.
namespace EstiloDecendial {

// A colour stored as the platform keeps it: blue in the high byte, red in
// the low one (0x00BBGGRR).
QColor corBgr(int valor);

inline constexpr int VerdeDinheiro = 12639424; // money green
inline constexpr int AzulCeu = 15780518;       // sky blue
inline constexpr int CinzaClaro = 14342874;    // light grey

struct Estilo
{
    bool forma = false;        // the shape behind the line
    QColor pincel;             // its brush
    // DESCRICAO, TOTAL_ARREC, TRANSF_OBRIG, DEPOSITO, DIFERENCA
    std::array<bool, 5> visivel{};
    bool negrito = false;
    double tamanhoValores = 8; // points, of the four amounts
    bool cabecalhos = false;   // the amounts print their column headings
};

// The line's style from TIPO, FILTRO and DESCRICAO:
// - a queried revenue line (TIPO 4 or more, FILTRO not "SOMA"): description,
//   collected amount and obliged transfer, regular, no shade;
// - the spacer (empty description): nothing;
// - the month title ("TITULO"): green shade, bold, the four column headings
//   in 7 points;
// - a sum line ("SOMA"): blue shade, bold, without deposit and difference;
// - a decêndio header ("1º" to "4º"): green shade, bold, all five columns.
Estilo estilo(int tipo, const QString &filtro, const QString &descricao);

// The description as printed: a queried line (FILTRO neither empty nor
// "TITULO" nor "SOMA") gets its share, " (25%)" for the codes that begin
// with "1" and for "2.1.2", "2.1.3" and "2.7", " (5%)" for the others.
QString descricao(const QString &descricao, const QString &filtro, const QString &codigo);

// The column headings of the month title lines (TOTAL_ARREC, TRANSF_OBRIG,
// DEPOSITO, DIFERENCA).
const std::array<QString, 4> &cabecalhosValores();

} // namespace EstiloDecendial
