#pragma once

#include "courts/tcema_annexes/TdmAnexoMA.h"
#include "framework/data/ClientDataSet.h"
#include "framework/firebird/Decimal.h"

#include <array>
#include <memory>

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

protected:
    Moldura moldura() const override;
    void geraAnexo() override;

private:
    void montaRelatorio();

    std::unique_ptr<PipelineDataSet> m_ppEducacao, m_ppRit;
};
