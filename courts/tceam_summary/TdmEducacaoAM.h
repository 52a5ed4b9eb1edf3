#pragma once

#include "framework/data/ClientDataSet.h"
#include "framework/data/Currency.h"
#include "framework/reports/Relatorio.h"
#include "statements/pattern/TdmDemonstrativo.h"

#include <memory>
#include <vector>

class GraficoBarras;
class QObject;

// The TCE-AM summary "RESUMO DE VALORES APLICADOS NA EDUCAÇÃO (RECURSOS
// PRÓPRIOS)": the own revenue from taxes and transfers of the period and of
// the year so far, the value to be applied in education (25 % of it with the
// FUNDEB complement and deduction lines), the education expenses of the
// chosen stage by subfunction, the percentage applied (printed as an
// absolute value) with two bar charts against the 25 % minimum, and the
// expense listing on a new page.
//
// Two sets of revenue and expense masks: the older chart up to 2018, the
// chart of 2018 from 2019 on. There are none for the chart of 2022: from
// 2022 the report says so. No sum depends on the reserve-commitment option:
// the expense level procedure counts every commitment. With the
// print-highlight option off no shape of the report prints.
class TdmEducacaoAM : public TdmDemonstrativo
{
public:
    struct TTela
    {
        QObject *evDataIni = nullptr;
        QObject *evDataFim = nullptr;
        QObject *RzRadioGroup = nullptr; // "Empenhado", "Liquidado", "Pago"
    };
    TTela tela;

    TdmEducacaoAM();
    ~TdmEducacaoAM() override;

    void botaoImprimir() override;

    ClientDataSet cdsRECEITA, cdsDESPESA;

    // The figures of the last print.
    struct Valores
    {
        Currency aplicarMes, aplicarTotal;   // value to be applied (vRecMes, vRecTotal)
        Currency despesaMes, despesaTotal;   // expense totals
        Currency percentualMes, percentualTotal; // XS2, XS3
    };
    const Valores &valores() const { return m_valores; }
    Relatorio *relatorioAtual() const { return m_relatorio.get(); }

    // The queries of a print: the revenue and the expense listing, by era
    // (masks from 2019 or up to 2018) and stage (0 committed, 1 liquidated,
    // 2 paid); the period is bound as :DE, :ATE. The revenue reads the level
    // procedure once; sqlReceitaUniao writes the same rows as the union of
    // five selects, each reading it again (kept to check the two agree).
    static QString sqlReceita(bool de2019);
    static QString sqlReceitaUniao(bool de2019);
    static QString sqlDespesa(bool de2019, int estagio);

private:
    void geraAte2018() override { gera(false); }
    void gera2019e2020() override { gera(true); }
    void gera2021() override { gera(true); }
    void geraApos2021() override { gera(true); }
    void gera(bool de2019);
    void calcula();
    void montaRelatorio(const QString &textoEstagio);

    Valores m_valores;
    std::unique_ptr<Relatorio> m_relatorio;
    std::vector<std::unique_ptr<Pipeline>> m_pipelines;
};
