#pragma once

#include "framework/data/Currency.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class ClientDataSet;

// The report-line model of the statements that follow a published layout
// line by line: the lines in print order, each a title ("NDA"), a queried
// line ("SQL"), a sum line ("SOMA") or a conditional line ("CONDICAO"),
// filled by a fixed evaluation sequence of the statement. A small value
// type with plain functions: no database and no window.
//
// Finding a line: by its CODIGO, the whole value, case-sensitive, nothing
// trimmed; the first line in print order (ID) when a code repeats (use the
// ID to reach the other). A missing line is never an error: a missing
// destination receives nothing and a missing operand counts as 0. The
// summing operations take every line that matches.
namespace ModeloLinhas {

// The row kinds (FILTRO).
inline const QString NDA = QStringLiteral("NDA");
inline const QString SQL = QStringLiteral("SQL");
inline const QString SOMA = QStringLiteral("SOMA");
inline const QString CONDICAO = QStringLiteral("CONDICAO");
inline const QString TITULO = QStringLiteral("TITULO");

// The generations of the model: the first (decendial statement from 2019,
// main statement 2019-2020) keeps a percentage line unchanged when its
// denominator is 0; the second (main statement from 2021) writes 0 and
// lets a queried line's PERCENTUAL be null.
enum class Geracao { Primeira, Segunda };

// One line (row record LinhaModelo). PERCENTUAL null prints empty and sums
// as 0.
struct LinhaModelo
{
    int tipo = 0;
    int id = 0;
    QString codigo;
    QString descricao;
    double valor = 0;
    std::optional<double> percentual = 0.0;
    QString filtro;
};

// One line of the ten-day table of the decendial statement (LinhaDecendio).
// TIPO 0 title or spacer; 1-3 the header lines of the quarter's months;
// 4-12 the revenue lines of decêndio d of month m (3 + 3(m-1) + d).
struct LinhaDecendio
{
    int tipo = 0;
    int id = 0;
    QString codigo;
    QString descricao;
    double totalArrec = 0;
    double transfObrig = 0;
    double deposito = 0;
    double diferenca = 0;
    QString filtro;
};

// The line table: lines kept in the order they were added (print order when
// the statement adds them by ID, as every line table does).
struct Tabela
{
    std::vector<LinhaModelo> linhas;

    void incluiLinha(int tipo, int id, const QString &codigo, const QString &descricao, double valor,
                     std::optional<double> percentual, const QString &filtro);
    // The first line of that code in ID order; nullptr when there is none.
    LinhaModelo *linha(const QString &codigo);
    const LinhaModelo *linha(const QString &codigo) const;
    LinhaModelo *linhaPorId(int id);
    // VALOR of the first line of the code, 0 when there is none.
    double valor(const QString &codigo) const;
    // The lines in ID order (the report's order).
    std::vector<LinhaModelo> porId() const;
};

// A line as a statement's line table writes it, in print order: ID, TIPO,
// CODIGO, FILTRO and DESCRICAO (UTF-8, blanks kept).
struct LinhaFixa
{
    int id;
    int tipo;
    const char *codigo;
    const char *filtro;
    const char *descricao;
};

// The line table of those lines, in their order, VALOR and PERCENTUAL 0.
Tabela montaTabela(std::span<const LinhaFixa> linhas);

// The ten-day table and the totals the decendial statement's summary reads.
struct TabelaDecendios
{
    std::vector<LinhaDecendio> linhas;
    Currency vReceitaTotal;
    Currency vReceita15;

    void incluiLinha(int tipo, int id, const QString &codigo, const QString &descricao, const QString &filtro);
    LinhaDecendio *linha(int tipo, const QString &codigo);
};

// The ";"-closed terms of a list: "1;2;" gives "1", "2"; what follows the
// last ";" is dropped ("1;2" gives only "1").
QStringList termos(const QString &lista);

// Signed sum of the lines named in lista ("11.1;-10;": the first "-" of a
// term subtracts it) into destino, VALOR and PERCENTUAL each, replacing what
// destino held. Every line of a term's code enters; a term repeated counts
// twice. With decendios, also the same signed sums of TOTAL_ARREC and
// TRANSF_OBRIG per ten-day group (TIPO 4 to 12) into that group's destino
// line; and when destino is "3", vReceitaTotal and vReceita15 take the
// totals of line "3".
void somaCodigos(Tabela &t, const QString &destino, const QString &lista, TabelaDecendios *decendios = nullptr);
// The same into the line of that ID (codes that repeat).
void somaCodigosEmId(Tabela &t, int idDestino, const QString &lista);

// Prefix sums: for each term c, the "SQL" lines whose code begins with c
// (a plain prefix: "1" also takes "10.1") into line c; then the "SOMA"
// lines whose code begins with destino (destino itself included when it is
// a sum line) into destino.
void somaGrupo(Tabela &t, const QString &destino, const QString &lista);

// Both amounts of origem (0 and 0 when missing) into destino.
void copiaLinha(Tabela &t, const QString &destino, const QString &origem);

// Line "12" into "12.1" when its VALOR is above 0, otherwise into "12.2"
// (sign kept); the other line keeps what it had.
void separaResultadoFundeb(Tabela &t);

// VALOR of destino := 100 × VALOR(numerador) ÷ VALOR(denominador), its
// PERCENTUAL unchanged. First generation: a missing operand counts 0 and a
// denominator of 0 leaves destino unchanged. Second generation: a missing
// numerator or denominator line writes nothing; either value 0 writes 0;
// the result keeps 15 significant digits.
void calculaPercentual(Tabela &t, const QString &destino, const QString &numerador, const QString &denominador,
                       Geracao geracao);
// "16.1" := "13" over "11"; "16.2" := "14" over "11"; alvo := "27" over
// "3" ("28" in the decendial statement, "25" in the main 2019-2020).
void calculaMinimoFundeb(Tabela &t);
void calculaMaximoFundeb(Tabela &t);
void calculaPercentualMDE(Tabela &t, const QString &alvo);

// The "4º" total line of the ten-day table: the sums of the first "1º",
// "2º" and "3º" header lines (codes compared by prefix, case ignored).
// Nothing when the table has no "4º" line.
void totalizaDecendios(TabelaDecendios &d);

// The amounts of one queried line, from the statement's query routine.
struct ValoresLinha
{
    double valor = 0;
    std::optional<double> percentual = 0.0;
};
// The statement's query routine (calculaLinhaSQL) for one queried line:
// tipo "R" revenue or "D" expenditure, and the line. It may throw: the
// line then keeps what it had and the evaluation goes on.
using ConsultaLinha = std::function<ValoresLinha(const QString &tipo, const LinhaModelo &linha)>;
// Where the failures of a run are told: once, with every
// "Erro codigo: c tipo: k" of the run, one per line.
using AvisoErros = std::function<void(const QString &texto)>;

// "Erro codigo: " + codigo + " tipo: " + tipo.
QString textoErro(const QString &codigo, const QString &tipo);

// The queried lines that pass the filter, in code order, each through the
// query routine; its result goes into that line (by ID). Returns the
// failures' texts.
QStringList consultaLinhas(Tabela &t, const std::function<bool(const LinhaModelo &)> &filtro, const QString &tipo,
                           const ConsultaLinha &consulta);

// The first generation's evaluation: the queried lines of TIPO <= 12 as
// revenue, of TIPO >= 13 as expenditure, the common sequence of sums and
// percentages, then the statement's own tail. The failures of the queries
// are told once at the end through aviso.
void calculaLinhas(Tabela &t, TabelaDecendios *decendios, const ConsultaLinha &consulta, const AvisoErros &aviso,
                   const std::function<void()> &cauda = {});
// The part of that sequence every first-generation table shares, after the
// queries: the sums and groups from 1.1 to 23, the FUNDEB split, the FUNDEB
// percentages (16.1, 16.2, 16) and 24 from 12. A table whose codes 25 to 27
// repeat goes on by ID.
void somasPrimeiraGeracao(Tabela &t, TabelaDecendios *decendios = nullptr);
// The decendial statement's tail: "33", "34", the "4º" total and each
// header line's DIFERENCA (TRANSF_OBRIG − DEPOSITO).
void caudaDecendial(Tabela &t, TabelaDecendios &d);

// The line table as the report reads it (cdsDados): the seven fields of
// LinhaModelo, the lines in ID order.
void preencheDataSet(const Tabela &t, ClientDataSet &ds);

} // namespace ModeloLinhas
