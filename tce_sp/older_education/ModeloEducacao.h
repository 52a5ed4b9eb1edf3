#pragma once

#include "framework/data/ClientDataSet.h"
#include "framework/data/Currency.h"
#include "statements/pattern/RegrasEducacao.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

class FbConnection;

// The three forms of the older education statement: the quarterly one, the
// one over a typed period, and the TCE-MT one (quarterly, commitments below
// 50000, share fixed at 25 %, agreement accounts and unpaid commitments).
enum class VarianteEducacao { Trimestral, Periodo, TceMt };

// One statement row of three cells: 0 = before the period ("Saldo
// Anterior"), 1 = the period, 2 = accumulated.
using Trio = std::array<Currency, 3>;

// What a run of the statement is asked for.
struct ParametrosEducacao
{
    VarianteEducacao variante = VarianteEducacao::Trimestral;
    int ano = 0;
    // The quarterly forms read postings by month (mes1 to mes3); the period
    // form by date (de to ate).
    int mes1 = 0, mes3 = 0;
    QDate de, ate;
    RegrasEducacao::Estagio estagio = RegrasEducacao::Estagio::Liquidada;
    // Appended to the committed expense queries; empty for "T" (and never
    // used in the liquidated stage).
    QString clausulaReserva;
};

// The statement computed before anything prints: its line tables and every
// named total. The report only reads it, so the figures do not depend on the
// order in which the report prints.
class ModeloEducacao
{
public:
    // Revenue lines subject to the share (one per revenue card): FICHA, COD,
    // CODRE, NOMRE, ANTERIOR, PERIODO, TOTAL. Ordered by CODRE, FICHA.
    ClientDataSet receitas;
    // Revenue lines counted in full, the same fields.
    ClientDataSet outras;
    // Deduction cards: FICHA, CODRE, NOMRE, ANTERIOR, PERIODO, TOTAL (negated).
    ClientDataSet deducoes;
    // Expense lines: ENSINO, TIPO, FUNCAO, SUBFUNCAO, CFPRO, CATEC, NOPRAT,
    // NOCAT, ANTERIOR, PERIODO, TOTAL; ordered by ENSINO, CFPRO, CATEC, TIPO.
    ClientDataSet despesas;

    Trio receitaBase{}, obrigatorio{}, outrasReceitas{}, minimoAplicar{};
    Trio totalDeducoes{}, totalDespesas{}, transferencia{}, despesaTotal{};
    Trio recursos{}, aplicacao{};
    // TCE-MT only (zero otherwise).
    Trio saldosConvenios{}, saldosExercAnterior{}, restosPagar{};
    std::array<double, 3> percentual{};

    // The mandatory share of the before-column and of the period column
    // (0.25 when the revenue cards give none), and the share's label.
    Currency parteAnterior, partePeriodo;
    QString rotuloObrigatorio;

    // How the expense lines are read where the statements run them
    // (RegrasEducacao::Plano::PelasFichas): walking the allocations of the
    // education kinds one at a time, or reading their commitments through
    // bound lists of fichasPorLista allocations, a range of commitment keys
    // of about linhasPorFaixa rows at a time; emLista chooses (unset: by
    // the file's order of the commitments, empenhosIntercalados).
    struct Leitura
    {
        int fichasPorLista = 1000;
        std::int64_t linhasPorFaixa = 100000;
        std::optional<bool> emLista;
    };

    // Reads everything for the parameters and computes the totals.
    void calcula(FbConnection &conexao, const ParametrosEducacao &p);
    void calcula(FbConnection &conexao, const ParametrosEducacao &p, const Leitura &leitura);

    // The share of a PERCE (null: none found): PERCE / 100 as a currency
    // value, 0.25 without one; the label "Aplicações Obrigatórias - 30% ..".
    static Currency parte(const DbValue &perce);
    static QString rotulo(const DbValue &perce);

    // The totals from the line tables and the read sums (no database).
    void totaliza(VarianteEducacao variante);

private:
    Trio somaLinhas(const ClientDataSet &ds) const;
};
