#pragma once

#include "framework/connection/TraducaoErro.h"
#include "framework/firebird/DbValue.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <stdexcept>

class FbConnection;
class TFDQuery;

// The rules every education statement shares: the rule era of the exercise
// year, the codes that mark education money, the expenditure stages and
// their SQL shapes, the reserve-commitment clause and the conversion of the
// period texts. The statements assemble their SQL from these pieces only.
// A period text that is not a date: a conversion error for the handler.
class ErroConversaoData : public ConversionError
{
public:
    explicit ErroConversaoData(const QString &mensagem) : ConversionError(mensagem) {}
};

namespace RegrasEducacao {

// The rule eras. Exact integer tests, no bounds: every year up to 2018 is
// the first era, every year from 2022 the last.
enum class Era { Ate2018, De2019a2020, Em2021, Apos2021 };
Era eraDoAno(int ano);

// The charts of revenue codes (RECDIS.CODRE), oldest first: the chart
// before 2018, the chart of 2018 and the chart of 2022.
enum class PlanoReceitas { Ate2017, De2018, De2022 };
// The chart the exercise's revenue is coded in. From 2022 the chart of
// 2022, except for an entity of state (CADCLI.EST) RS in 2022, which kept
// the chart of 2018 that year; before, the chart of 2018 where
// layoutApos2018 says it applies (LayoutApos2018: from 2018, for TO from
// 2019), else the older one.
PlanoReceitas planoReceitas(int ano, const QString &estado, bool layoutApos2018);
// The same for the exercise of the open database (its entity record's
// MEXER and EST, and LayoutApos2018 where the year leaves it open).
PlanoReceitas planoReceitasDaBase(FbConnection &conexao);
// The warning a statement prints when its revenue codes were written up to
// the chart `ultimo` and the exercise's chart is newer: "Atenção: sem
// layout para o plano de receitas a partir de <year of the exercise's
// chart>: <falta> podem não constar." (falta: what may be missing, e.g.
// "as receitas do exercício"). Empty when the statement's codes reach the
// exercise's chart. The figures stay as computed: the warning tells the
// reader they cannot be trusted.
QString avisoPlanoReceitas(PlanoReceitas doExercicio, PlanoReceitas ultimo, const QString &falta);

// The expenditure stages of the period windows.
enum class Estagio { Empenhada, Liquidada, Paga };
// "EMPENHADA", "LIQUIDADA", "PAGA".
QString textoEstagio(Estagio estagio);

// How the stage's tables are named in a query: the commitment table DESPES
// and the allocation table DESDIS either by name or by the aliases B and A.
enum class Apelidos { Nenhum, BeA };

// How the stage shapes are written.
// PelasFichas, what the statements run: the liquidated and paid stages
// carry '+ 0' on the commitment and allocation side of their joins and on
// the stage's date, so that the engine starts from the allocations the
// statement's filters keep and reaches their commitments, liquidations and
// payment shares through the FICHA and PKEMP indexes, never through a date
// index (a date range read once per commitment is what makes a query run
// for minutes); totals by a code are summed first and named afterwards.
// The committed stage gets '+ 0' on its date and on the allocation's side
// of its join. ComoEscrito: the plain joins,
// which start from the million-row liquidation and payment tables, range
// the date indexes and join the names to every posting. Both give the same
// rows; the plain form is kept for the tests and the benchmark to compare
// against.
enum class Plano { PelasFichas, ComoEscrito };
Plano plano();
// Process-wide; PelasFichas unless the tests or the benchmark change it.
void definePlano(Plano p);

// One stage's SQL shape: the amount, the date expression and the FROM part
// (commitments joined to their allocation; liquidations and payment shares
// joined to the commitment).
struct FormaEstagio
{
    QString valor;  // "DESPES.VADEM", "VIEWLIQ.VADEM", "R.VALOR"
    QString data;   // "DESPES.DATAE + 0", "VIEWLIQ.DATAE + 0", "R.DTLAN + 0"
    QString tabelas; // FROM part, without "FROM"
};
// dias: the length in days of the date range the query reads. Over a
// month or less the committed and liquidated stages keep the plain form in
// both plans: the date index finds a month's few rows with fewer reads than
// the walk through every selected commitment (the payment shares have no
// date index, so the paid stage has no such exception).
// categoria: adds the left join of TABCATEC on the commitment's CATEC.
FormaEstagio formaEstagio(Estagio estagio, Apelidos apelidos, int dias, bool categoria = false, Plano p = plano());
// The payment shares with their commitment's card, as the view VIEWVAPAG
// gives them (FICHA, VAPAG, DTPAG), joined to the allocations DESDIS
// (unaliased): PelasFichas writes the view's own join in the paid stage's
// shape (formaEstagio(Paga, Nenhum, ...): valor "R.VALOR", data
// "R.DTLAN + 0"), so that the engine starts from the allocations the
// conditions keep; ComoEscrito the view joined on its FICHA
// ("VIEWVAPAG.VAPAG", "VIEWVAPAG.DTPAG"). Same rows.
FormaEstagio formaPagamentos(Plano p = plano());
// The longest date range that the committed and liquidated stages read
// through the date index.
inline constexpr int diasPelaData = 31;
// The liquidated stage of a period longer than diasPelaData and the paid
// stage of any period, each up to diasEmHash days, read for several sets of
// allocations in one pass: the period's liquidations (found through their
// date index) or payment shares (the table read whole: it has no date
// index) hashed by commitment ('+ 0' on both sides of the commitment join),
// the allocations' commitments walked once and looked up in that hash,
// every row returned unsummed (valor "VIEWLIQ.VADEM" or "R.VALOR", data
// "VIEWLIQ.DATAE" or "R.DTLAN", without '+ 0'). The hash holds every
// liquidation or share of the period, of any allocation: past about a
// quarter it would grow past what the lookups of each commitment cost (over
// the year of the large file the shares' hash took the engine past 100 MB),
// so longer periods keep formaEstagio. The caller sums the rows (the
// database's grouping sort of them would hold more memory than the hash).
FormaEstagio formaPorData(Estagio estagio, Apelidos apelidos);
inline constexpr int diasEmHash = 92;
// Whether a period of `dias` days reads the stage in that one pass (the
// committed stage never does; the plain form never does).
bool umaPassagem(Estagio estagio, int dias, Plano p = plano());

// The committed stage of the allocations of one bound list (a condition
// "FICHA IN (...)" on the commitment, ListaFichas): the commitments alone
// (tabelas "DESPES" or "DESPES B", no allocation joined), the date through
// its index up to diasEmHash days (where the file numbers its commitments
// as they are entered, a period's lie together), with '+ 0' past that.
FormaEstagio formaEmpenhadaDaLista(Apelidos apelidos, int dias);
// somaPorCategoria of the committed stage over the allocations of a bound
// list (lista: the markers of ListaFichas::marcadores) instead of those a
// condition on the allocation selects: the same rows. periodo is the date
// condition on "%1" (formaEmpenhadaDaLista(...).data), clausula the reserve
// clause (or empty).
QString somaPorCategoriaDaLista(Apelidos apelidos, int dias, const QString &lista, const QString &periodo, const QString &clausula);

// The stage's amount by the commitment's economic category: columns CATEC,
// NOCAT (the TABCATEC name, NULL for a category without one) and VADEM
// (double precision), one row per category in CATEC order. condicoes is
// the WHERE part (without "WHERE"), written on the stage's date expression
// (formaEstagio(...).data) and the names despes()/desdis().
QString somaPorCategoria(Estagio estagio, Apelidos apelidos, int dias, const QString &condicoes, Plano p = plano());

// Totals named afterwards: "totais" is a grouped query whose first column
// is the code column "codigo" and whose other columns are "colunas"; the
// result has the code, the name column "nome" of "tabela" (joined on its
// column of the same name as the code; "NOME AS NOCAT" renames it) and the
// totals, in code order.
QString nomeiaTotais(const QString &totais, const QString &codigo, const QString &tabela, const QString &nome,
                     const QStringList &colunas);

// The names a query uses for DESPES and DESDIS ("DESPES"/"DESDIS" or "B"/"A").
QString despes(Apelidos apelidos);
QString desdis(Apelidos apelidos);

// The reserve-commitment clause from the module option PARAMEDU.RD, read
// once through the shared scratch query: empty when RD is exactly "T"
// (reserve commitments count); otherwise a condition to append to a WHERE
// part that leaves out the reserve commitments and every row whose PKEMPA
// points to one. A commitment whose kind (TPEM) is NULL is not a reserve
// commitment and stays.
QString leClausulaReserva(TFDQuery &qrAtualiza, Apelidos apelidos);
QString clausulaReserva(const DbValue &rd, Apelidos apelidos);

// "(COL LIKE 'a' OR COL LIKE 'b')" for a list of masks.
QString qualquerMascara(const QString &coluna, const QStringList &mascaras);

// A text as the database compares it: without its trailing blanks ('29 '
// equals '29').
QString semBrancosFinais(const QString &texto);
// Two texts in the order the database sorts them (Windows-1252 bytes, the
// shorter one padded with blanks): negative, zero or positive.
int comparaComoBanco(const QString &a, const QString &b);
// An exact sum as the database casts it to double precision: its units
// divided by the power of ten of its scale.
double comoDouble(const Decimal &d);

// The resource-source families (FONTE_STN masks).
// FUNDEB money of the nature-of-expense statement by era (up to 2021 with a
// trailing '%'; from 2022 '_.540', '_.541', '_.542' exactly).
QStringList fontesFundeb(Era era);
// Own resources of the mandatory share up to 2021: '_.111%' or '_.001%'
// with TIPO_MSC 'ED', as a condition on the given allocation table.
QString condicaoRecursosProprios2019(const QString &tabelaDesdis);
// The FUNDEB detail sources of the receipts (2019 to 2021).
QStringList fontesReceitaFundeb(Era era);

// The period text of a window ("DD/MM/YYYY") as a date. Throws
// ErroConversaoData with the platform's message ("'texto' is not a valid
// date") when it is not one.
QDate converteData(const QString &texto);

} // namespace RegrasEducacao
