#pragma once

#include "framework/firebird/DbValue.h"
#include "framework/firebird/Decimal.h"
#include "tce_sp/pattern/ExportacaoPlanilha.h"
#include "tce_sp/pattern/LinhasQuadro.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

class FbConnection;
class FbStatement;

// The committed and liquidated amounts of a line of the expense tables
// (02-A, 02-B, 02-C, 02-C for TCE-PE and 08): one engine whose differences
// between the tables are explicit options, fixed per table by preset().
//
// Every value is bound: the element and function prefixes, the education
// family, the dates; the ficha and month lists are written from integers
// only. The reserve clause keeps commitments without a kind (TPEM NULL).
namespace SomasDespesa {

// When the reserve commitments (TPEM 'RD') and the rows that annul them
// leave the sum: for PARAMEDU.RD other than "T" (a missing row and NULL
// too), or only for RD "F".
enum class BaseReserva { ExcetoT, SoF };

// Which element code the element prefix is tested on.
enum class TesteElemento {
    Empenho,          // the commitment's CATEC
    PelaExecucao,     // the commitment's with ExecucaoPorElemento, the liquidation's without
    SoSemExecucao,    // none with ExecucaoPorElemento; the summed row's CATEC without
};

// The period a sum covers: the months of a list, or two dates.
enum class Periodo { Meses, Datas };

// Commitments by their payment apportionment to FUNDEF accounts (DESCON
// TIPO 'FA'): no condition, those with one left out (02-C), only those
// with one (08), or none at all (08 when the entity has no FA account).
enum class RateioFA { Nenhum, Exclui, Somente, NenhumEmpenho };

struct Opcoes
{
    BaseReserva reservaEmpenhado = BaseReserva::ExcetoT;
    BaseReserva reservaLiquidado = BaseReserva::ExcetoT;
    TesteElemento elementoEmpenhado = TesteElemento::Empenho;
    TesteElemento elementoLiquidado = TesteElemento::Empenho;
    // The allocation (DESDIS) joined, with the function prefix tested on
    // its CFPRO and the family on its TIPO.
    bool dotacao = true;
    Periodo periodo = Periodo::Meses;
};

// The options of a table: Q02A, Q02B, Q02C, Q02CPE and Q08.
Opcoes preset(QuadroTCESP quadro);

// One line's arguments.
struct Argumentos
{
    QList<int> meses;            // Periodo::Meses
    QDate de, ate;               // Periodo::Datas, both days included
    LinhasQuadro::Fichas fichas;
    QString elemento;            // "3.1.90.11", a prefix
    QString funcao;              // "12.361", a prefix (trimmed)
    QString familia;             // DESDIS.TIPO; empty: any
    RateioFA rateio = RateioFA::Nenhum;
};

// What the run reads once and every sum uses: PARAMEDU.RD, the budget
// parameter of the elements and the exercise year.
struct Contexto
{
    DbValue rd;
    bool execucaoPorElemento = true;
    int ano = 0;
    // Reads the three from the database (ExecucaoPorElemento may write
    // its default row).
    static Contexto le(FbConnection &conexao);
};

// A query with its bound values.
struct Consulta
{
    QString sql;
    std::vector<DbValue> parametros;
};

// Whether the rule is active for that RD.
bool reservaAtiva(BaseReserva base, const DbValue &rd);
// The condition that leaves a commitment (alias) out with its annulments.
QString clausulaReserva(const QString &alias);
// The apportionment condition on the commitment numbers of alias.
QString clausulaRateio(RateioFA rateio, const QString &alias);
// The FUNDEF accounts (DESCON TIPO 'FA'), read once for a run.
std::vector<DbValue> contasFA(FbConnection &conexao);
// The same condition with those accounts bound (appended to parametros):
// each commitment's payment shares looked up on the accounts' names, no
// account read again per share. The same rows as clausulaRateio.
QString clausulaRateio(RateioFA rateio, const QString &alias, const std::vector<DbValue> &contas,
                       std::vector<DbValue> &parametros);

// Whether the apportionment keeps a commitment that has (fa) or has not a
// payment share on a FUNDEF account (Nenhum keeps all, NenhumEmpenho none).
bool mantem(RateioFA rateio, bool fa);
// A column of the commitment alias: 1 when the reserve rule leaves it out
// (clausulaReserva false or unknown), else 0.
QString colunaReserva(const QString &alias);

// The commitments a run has read, by number: what a liquidated row takes
// from its commitment (allocation, element, whether the reserve rule leaves
// it out, whether a payment share on a FUNDEF account was read for it).
class Empenhos
{
public:
    struct Dados
    {
        int ficha = 0;
        int elemento = -1; // codigo() of its CATEC; -1 for NULL
        bool reserva = false;
        bool fa = false;
    };
    // The same number for the same code (-1 for NULL).
    int codigo(const DbValue &catec);
    // The code of a number (empty for -1).
    QString elemento(int codigo) const;
    void adiciona(int pkemp, const Dados &d);
    // nullptr when the commitment was not read.
    const Dados *busca(int pkemp) const;
    // Throws FbError when a number was added twice (its rows were not
    // read together).
    void confereUnicos() const;
    // The numbers of every commitment with a payment share on a FUNDEF
    // account, when they were read whole: a commitment not among them has
    // none, read or not.
    void defineComRateioFA(std::vector<int> numeros);
    // Whether the commitment is known to have no share on a FUNDEF account.
    bool semRateioFA(int pkemp) const;

private:
    // sorted by number on the first look-up after an addition
    mutable std::vector<std::pair<int, Dados>> m_dados;
    mutable bool m_ordenado = true;
    std::vector<int> m_comRateioFA; // sorted
    bool m_rateioConhecido = false;
    QHash<QString, int> m_indices;
    std::vector<QString> m_codigos;
};

// Runs a query and hands each row to linha as it is fetched (no row kept).
void percorre(FbConnection &conexao, const Consulta &q, const std::function<void(const FbStatement &)> &linha);

// The queries: one row, column ACUMULADO (double precision; NULL when no
// row matches). Empty sql when nothing is to be read (no ficha, or no
// month in the month form).
Consulta sqlEmpenhado(const Opcoes &o, const Contexto &c, const Argumentos &a);
Consulta sqlLiquidado(const Opcoes &o, const Contexto &c, const Argumentos &a);

// The sums of one line, each its own query (0 without a row, or when
// nothing is to be read).
double empenhado(FbConnection &conexao, const Opcoes &o, const Contexto &c, const Argumentos &a);
double liquidado(FbConnection &conexao, const Opcoes &o, const Contexto &c, const Argumentos &a);

// The same sums for every line of a run, read once: the queries above
// without the line's conditions (element, function, family), grouped by
// allocation, element, function and family (columns FICHA, ELEMENTO,
// CFPRO, TIPO, ACUMULADO); a line then adds up the groups its conditions
// select, exactly as its own query would (the prefixes as LIKE 'x%').
// The grouped liquidated sum calls LIQUIDADA over the period's days only
// (within the exercise): the same rows, a fraction of the procedure's work.
Consulta sqlEmpenhadoAgrupado(const Opcoes &o, const Contexto &c, const Argumentos &todas);
// Whether the apportionment is tested against the FUNDEF accounts (Exclui,
// Somente): then the commitment list and the liquidated sum share each
// commitment's test, read once with its payment shares.
bool testaRateio(RateioFA rateio);
// Whether the commitment list is read one row per commitment (its payment
// shares summed in the same look-up, the commitments kept for the
// liquidated sum, which joins its rows to them here): every apportionment
// but NenhumEmpenho, which takes no commitment.
bool umaLinhaPorEmpenho(RateioFA rateio);

// The grouped liquidated sum without that test (nothing to share with the
// commitment list): the rows of sqlLiquidacoes joined to their commitment
// and summed by the engine (columns FICHA, ELEMENTO, CFPRO, TIPO, ACUMULADO).
Consulta sqlLiquidadoAgrupado(const Opcoes &o, const Contexto &c, const Argumentos &todas);

// The liquidated rows every line may add up (columns PKEMP, FICHA, CATEC,
// VADEM): LIQUIDADA over the period's days only (within the exercise: the
// same rows, a fraction of the procedure's work), those of the lines'
// fichas and period; each is joined to its commitment in the program.
Consulta sqlLiquidacoes(const Opcoes &o, const Contexto &c, const Argumentos &todas);

// A grouped sum: the rows of one allocation, element code (the tested
// one; empty when the sum tests none), function and family.
struct Grupo
{
    int ficha;
    QString elemento, cfpro, tipo;
    Decimal valor;
};

class Leitura
{
public:
    // todas: the period, the apportionment and the fichas of every line.
    Leitura(FbConnection &conexao, const Opcoes &o, const Contexto &c, const Argumentos &todas);
    // The committed groups already read with the commitment list (the same
    // conditions as sqlEmpenhadoAgrupado), the commitments read with them
    // and the FUNDEF accounts (contasFA); only the liquidated are read: with
    // the commitments read one row each (umaLinhaPorEmpenho), each row
    // joined to its commitment here (one the list did not read is looked up
    // by number, with the same conditions), else by sqlLiquidadoAgrupado.
    // The first form reads every commitment it needs by number when the
    // apportionment is tested.
    Leitura(FbConnection &conexao, const Opcoes &o, const Contexto &c, const Argumentos &todas,
            std::vector<Grupo> empenhado, Empenhos empenhos, const std::vector<DbValue> &contas);
    // A line's sums (its fichas, element, function and family).
    double empenhado(const Argumentos &a) const;
    double liquidado(const Argumentos &a) const;

private:
    double soma(const std::vector<Grupo> &grupos, TesteElemento teste, const Argumentos &a) const;
    void le(FbConnection &conexao, const Consulta &q, std::vector<Grupo> &grupos);
    void leLiquidado(FbConnection &conexao, const Contexto &c, const Argumentos &todas, Empenhos empenhos,
                     const std::vector<DbValue> &contas);

    Opcoes m_opcoes;
    bool m_execucaoPorElemento;
    std::vector<Grupo> m_empenhado;
    std::vector<Grupo> m_liquidado;
};

} // namespace SomasDespesa
