#pragma once

#include "framework/data/ClientDataSet.h"
#include "framework/data/Currency.h"
#include "framework/reports/Relatorio.h"
#include "statements/pattern/RegrasEducacao.h"
#include "statements/pattern/TdmDemonstrativo.h"

#include <memory>
#include <optional>
#include <vector>

class QObject;

// The FUNDEB expenditure statement ("RESUMO DAS DESPESAS REALIZADAS COM
// RECURSOS DO FUNDEB"): the fund's receipts of the period (I), the
// expenses on teachers' or education staff pay (II) against the legal
// minimum of I (60 % up to 2018, 70 % from 2019) and the other expenses
// (III), each block by economic category, in the stage chosen.
class TdmFundefPeriodo : public TdmDemonstrativo
{
public:
    struct TTela : TTelaPeriodo
    {
        QObject *checkPaga = nullptr;
    };
    TTela tela;

    TdmFundefPeriodo();
    ~TdmFundefPeriodo() override;

    void botaoImprimir() override;

    ClientDataSet Query_receita, QueryTotalRec, Query_Fm, Query_Fo, Query_Transf_Fm, Query_transf_Fo;

    // The figures of the last statement (what the report prints).
    struct Valores
    {
        Currency receita;        // I
        Currency transfFM, transfFO;
        Currency pagamento;      // II (with the social-security transfer up to 2018)
        Currency outras;         // III
        Currency total;          // II + III
        Currency percPagamento, percOutras, percTotal;
        Currency diferenca;      // II - minimum share of I
        // The rows of blocks II and III as printed (CATEC, NOCAT, VADEM).
        std::vector<std::vector<DbValue>> linhasPagamento, linhasOutras;
    };
    const Valores &valores() const { return m_valores; }

    // How the committed stage of more than a month reads each block's
    // commitments: through one bound list of its allocations or walking
    // them one at a time. Unset: the list where the file stores the
    // allocations' commitments apart from one another
    // (ListaFichas::intercaladas), else the walk.
    std::optional<bool> emLista;
    Relatorio *relatorioAtual() const { return m_relatorio.get(); }

private:
    void geraAte2018() override { gera(RegrasEducacao::Era::Ate2018); }
    void gera2019e2020() override { gera(RegrasEducacao::Era::De2019a2020); }
    void gera2021() override { gera(RegrasEducacao::Era::Em2021); }
    void geraApos2021() override { gera(RegrasEducacao::Era::Apos2021); }
    void gera(RegrasEducacao::Era era);
    RegrasEducacao::Estagio estagio() const;
    QString sqlReceitas(RegrasEducacao::Era era, bool porCodigo) const;
    QString selecaoBloco(RegrasEducacao::Era era, RegrasEducacao::Estagio estagio, bool pagamento) const;
    QString sqlDespesas(RegrasEducacao::Era era, RegrasEducacao::Estagio estagio, bool pagamento,
                        const QString &clausula) const;
    bool dosBlocos(RegrasEducacao::Era era, RegrasEducacao::Estagio estagio, const QString &clausulaPagamento,
                   const QString &clausulaOutras);
    // The committed stage of both blocks through a bound list of each one's
    // allocations, loaded into the datasets the per-block queries would
    // fill; false (nothing filled) where emLista keeps the walk or a block
    // has more allocations than a list holds.
    bool empenhadaEmListas(RegrasEducacao::Era era, const QString &clausula);
    void transferencias(ClientDataSet &ds, const QString &bloco);
    void calcula(RegrasEducacao::Era era);
    void montaRelatorio(RegrasEducacao::Era era, const QString &textoEstagio);

    Valores m_valores;
    std::unique_ptr<Relatorio> m_relatorio;
    std::vector<std::unique_ptr<Pipeline>> m_pipelines;
};
