#pragma once

#include "courts/tcema_annexes/MascarasAnexoI.h"
#include "courts/tcema_annexes/TdmAnexoMA.h"
#include "framework/data/ClientDataSet.h"
#include "framework/firebird/Decimal.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

// TCE-MA "ANEXO 03", "QUADRO DEMONSTRATIVO DA APLICAÇÃO DOS RECURSOS DO
// FUNDEB": the FUNDEB money credited up to the end of the period (from the
// start of the exercise, whatever the start date), the liquidated expenses
// of the FUNDEB sources by function, subfunction and program ("No mês" the
// period, "Até o mês" up to its end), and the check of the teachers' pay
// against its legal minimum (60 % of the fund's revenue, 70 % from 2021).
class TdmMaAnexo03 : public TdmAnexoMA
{
public:
    TdmMaAnexo03();
    ~TdmMaAnexo03() override;

    // The resources (GRUPO, COD, NOME, VALOR) and the expense lines
    // (FUNCAO, NOME, SUBFUNCAO, NOME_1, PROGRAMA, NOME_2, empenhado,
    // acumulado; an amount is null for a program without liquidation),
    // ordered by the six code and name columns.
    ClientDataSet Q, Query1;

    // The era's filters: the three resource rows (on RECDIS), the
    // teachers' pay applied (on DESDIS and DESPES) and the FUNDEB expense
    // lines (on DESDIS).
    static QString filtroRecurso(MascarasAnexoI::Era era, int linha); // 1 a, 2 b, 3 c
    static QString filtroAplicado(MascarasAnexoI::Era era);
    static QString filtroDespesa(MascarasAnexoI::Era era);
    // The teachers' pay applied: its condition on the allocation and the
    // one on the commitment (empty when there is none).
    static std::pair<QString, QString> partesAplicado(MascarasAnexoI::Era era);

    // The legal minimum: 70 % of the fund's revenue from 2021, else 60 %.
    static Decimal minimoLegal(const Decimal &receita, int ano);

    // How leDespesas reads past a month from the start of the year: the
    // allocations' commitments through lists of fichasPorConsulta
    // allocations (the engine's IN list stops at 1,500 values), a range of
    // commitment keys of about liquidacoesPorFaixa liquidations at a time,
    // or walking the allocations one at a time; emLista chooses (unset: by
    // the file's order of the commitments).
    struct Leitura
    {
        int fichasPorConsulta = 1000;
        std::int64_t liquidacoesPorFaixa = 100000;
        std::optional<bool> emLista;
    };

    // The expense lines (what the print uses: the sums read once and matched
    // to the lines, or in one query in the plain form), returning the
    // teachers' pay applied up to ate (read in the same pass, or alone in
    // the plain form: leAplicado); and the lines from the period and
    // accumulated sums looked up line by line (the tests compare them).
    Decimal leDespesas(ClientDataSet &ds, MascarasAnexoI::Era era, const QDate &de, const QDate &ate, const QString &reserva);
    Decimal leDespesas(ClientDataSet &ds, MascarasAnexoI::Era era, const QDate &de, const QDate &ate, const QString &reserva,
                       const Leitura &leitura);
    void leDespesasPorConsulta(ClientDataSet &ds, MascarasAnexoI::Era era, const QDate &de, const QDate &ate,
                               const QString &reserva);

    // The teachers' pay applied up to ate, alone (four decimals).
    Decimal leAplicado(MascarasAnexoI::Era era, const QDate &ate);

protected:
    Moldura moldura() const override;
    void geraAnexo() override;
    void aposImprimir() override;

private:
    void montaRelatorio();

    std::unique_ptr<PipelineDataSet> m_pipeline;
    std::unique_ptr<PipelineDataSet> m_pipelineDespesas;
};
