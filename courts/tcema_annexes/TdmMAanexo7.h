#pragma once

#include "courts/tcema_annexes/TdmAnexoMA.h"
#include "framework/data/ClientDataSet.h"
#include "framework/firebird/Decimal.h"

#include <array>
#include <memory>
#include <utility>

// TCE-MA "ANEXO 07", "DEMONSTRATIVO APLICAÇÃO DE ENSINO" ("Art. 212 da
// CF"): the expenses of function 12 at the chosen stage reduced by the
// resources tied to education, set against the revenue of taxes and
// transfers (RIT) and its 25 %, with the education agreements and the RIT
// by budget revenue line.
class TdmMAanexo7 : public TdmAnexoMA
{
public:
    TdmMAanexo7();
    ~TdmMAanexo7() override;

    // The amounts by entry (1 to 30), in fixed point, each rounded to the
    // cent; 0 where the statement has no rule.
    std::array<Decimal, 31> VALOR{};
    // The agreements (NOMRE, VALOR) and the RIT by line (VALOR, FICHA).
    ClientDataSet QEducacao, Q1;

    // The era's revenue filters on RECDIS: entry 2, 3 (and the agreements),
    // 6 and 20 (the RIT).
    static QString filtroEntrada(int ano, int entrada);

    // The readings of RECEITA_NIVEL over the period (:DE, :ATE): entries 2
    // and 3 (V2, V3), the RIT by card (Q1) and the agreements (QEducacao),
    // each a reading of its own; and the same in one reading (PARTE 1 the
    // RIT rows, 2 the agreements, 3 entry 2, 4 entry 3).
    static QString sqlEntradas23(int ano);
    static QString sqlRit(int ano);
    static QString sqlConvenios(int ano);
    static QString sqlNiveisReceita(int ano);

protected:
    Moldura moldura() const override;
    void geraAnexo() override;

private:
    void montaRelatorio();
    // Entries 2 and 3, Q1 and QEducacao: with RegrasEducacao::Plano::
    // PelasFichas (what the annex runs) from the one reading, ComoEscrito
    // from the three.
    std::pair<Decimal, Decimal> leNiveisReceita();

    std::unique_ptr<PipelineDataSet> m_ppEducacao, m_ppRit;
};
