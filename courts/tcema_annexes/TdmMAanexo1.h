#pragma once

#include "courts/tcema_annexes/MascarasAnexoI.h"
#include "courts/tcema_annexes/TdmAnexoMA.h"
#include "framework/data/ClientDataSet.h"
#include "framework/firebird/Decimal.h"

#include <array>
#include <memory>

// TCE-MA "ANEXO 01", "DEMONSTRATIVO DA RECEITA": the revenues on which the
// education minimum and the FUNDEB are computed, in 19 lines grouped A to E,
// each "No mês" (the period) and "Até o mês" (from 1 January to the end of
// the period), then the summary lines F to I. Every print saves the line
// table as TCEMAANEXOI2007.XML in the data folder.
class TdmMAanexo1 : public TdmAnexoMA
{
public:
    TdmMAanexo1();
    ~TdmMAanexo1() override;

    // The line table (GRUPO, COD, NOME, VALOR, ACUMULADO), rows 01 to 19.
    ClientDataSet Q;

    // The amounts of one column: the 19 lines and the sum of the FUNDEB
    // deduction postings (codes 95 and 97) that F is the negative of.
    struct Coluna
    {
        std::array<Decimal, MascarasAnexoI::numeroLinhas> linhas{};
        Decimal deducoes;
    };
    struct Colunas
    {
        Coluna mes, acumulado;
    };
    // The summary lines of a column, each as shown (two decimals).
    struct Resumo
    {
        Decimal f, g, h, i;
    };
    // F = - deductions; G = 25 % of lines 01 to 13; H = D + E + G + the
    // positive part of C - F; I = E + H + the positive part of C - F. H and
    // I take G, F and H as shown, rounded to two decimals (half away from
    // zero), and E and the positive part of C - F enter I twice (once
    // through H), as the report's captions state.
    static Resumo resumo(const Coluna &coluna);

    // Both columns in one pass over the postings up to the end of the
    // period of the cards some line counts, summed by card before the
    // lines' conditions (what the print uses with RegrasEducacao::Plano::
    // PelasFichas), and the same one line and column at a time, as the
    // rules write them (ComoEscrito; the tests compare the two).
    Colunas leColunas(MascarasAnexoI::Era era, const QDate &de, const QDate &ate);
    Colunas leColunasPorLinha(MascarasAnexoI::Era era, const QDate &de, const QDate &ate);

    // The file the line table is saved to.
    static QString arquivoXml();

protected:
    Moldura moldura() const override;
    void geraAnexo() override;

private:
    void montaRelatorio(const Resumo &mes, const Resumo &acumulado);

    std::unique_ptr<PipelineDataSet> m_pipeline;
};
