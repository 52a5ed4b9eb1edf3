#pragma once

#include <QString>
#include <QStringList>
#include <array>

// The revenue lines of the TCE-MA Anexo I: their group and title texts and,
// for each rule era of the revenue-code chart, the filter that picks each
// line's budget revenue lines (RECDIS) by code, kind and resource source.
namespace MascarasAnexoI {

// The rule eras of the chart: before the 2018 chart (exercises before 2018,
// and 2018 for an entity of state TO), 2018, 2019 to 2021, from 2022.
enum class Era { Antes2018, Em2018, De2019a2021, Desde2022 };
// ano: the exercise; layoutApos2018: whether the chart from 2018 applies.
Era eraDe(int ano, bool layoutApos2018);

// One line's filter: RECDIS.CODRE like any of codigos and like none of
// exceto; with tipo, RECDIS.TIPO equal to it; with fontes, RECDIS.FONTE_STN
// like any of them. No codes: the line has no filter and is always 0.
struct Filtro
{
    QStringList codigos;
    QStringList exceto;
    QString tipo;
    QStringList fontes;
};

inline constexpr int numeroLinhas = 19;
using Tabela = std::array<Filtro, numeroLinhas>;

// The era's table, line 01 at index 0.
const Tabela &tabela(Era era);

// The line's group text (COD) and title (NOME); linha 1 to 19.
QString grupo(int linha);
QString nome(int linha);

// The SQL condition of a filter on RECDIS, starting with " AND "; empty
// for a line without a filter.
QString condicao(const Filtro &filtro);

} // namespace MascarasAnexoI
