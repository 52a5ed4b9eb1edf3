#pragma once

#include "framework/data/ClientDataSet.h"
#include "framework/data/Currency.h"
#include "framework/reports/Relatorio.h"
#include "statements/pattern/TdmDemonstrativo.h"
#include "statements/pattern/RegrasEducacao.h"
#include "statements/revenue_tied/VariantesReceitasVinculadas.h"

#include <memory>
#include <vector>

class QObject;

// The revenue tied to education statement ("Aplicação na Educação"): the
// tied revenue cards of the period with the share of each that must be
// applied, the amounts of the three revenue groups (transfers, ITR/IPVA and
// own revenue) due to the education account, and the education expenses of
// the stage with the deductions (997, 998) and the employer's
// social-security contribution (999), against what had to be applied. One
// routine for the three charts of accounts (VariantesReceitasVinculadas).
class TdmEducacaoPeriodo : public TdmDemonstrativo
{
public:
    // The window's controls: the two period edits and whether "Empenhada"
    // is checked (otherwise the liquidated stage).
    struct TTela
    {
        QObject *data1 = nullptr;
        QObject *data2 = nullptr;
        bool chkEmpChecked = false;
    };
    TTela tela;

    TdmEducacaoPeriodo();
    ~TdmEducacaoPeriodo() override;

    void botaoImprimir() override;

    ClientDataSet Query_receita, Query_despesa;

    // The period's revenue sums that the shares apply to: the tied cards
    // whose PERCE is not 100 and those whose PERCE is 100, the three groups
    // (transfers, ITR/IPVA, the other tied cards with a share) and the
    // transfer codes' sums (each sum once, as their selects' UNION keeps
    // them, in ascending order).
    struct Somas
    {
        Currency receita25, receita100, grupo10, grupo6, grupo25;
        std::vector<Currency> transferencias;
        bool operator==(const Somas &) const = default;
    };

    // What the last statement computed (what the report prints).
    struct Valores
    {
        VariantesReceitasVinculadas::Plano plano = VariantesReceitasVinculadas::Plano::Antigo;
        bool DEDUZFUNDEF = false;
        VariantesReceitasVinculadas::Parcelas parcelas;
        Somas somas;
        Currency total_10, total_25;
        Currency total_10_obrig, total_25_obrig, TOTAL_ITR_IPVA_OBRIG;
        Currency totalReceita, totalAplicado, totalDespesa;
        Currency creditoEducacao, totalMunicipio, diferenca;
        std::optional<Currency> percentual; // none when receita25 is not above 0
        // the warning printed when the exercise's revenue chart is newer
        // than the chart of 2018 the selections are written for
        QString avisoPlano;
    };
    const Valores &valores() const { return m_valores; }
    Relatorio *relatorioAtual() const { return m_relatorio.get(); }

    // The statement's queries for a chart, exercise and stage (the period
    // bound as :DE and :ATE), as the statement runs them; rd is the reserve
    // clause on the commitment B (Apelidos::BeA), dias the period's length
    // and forma how the expense listing's stage is written
    // (RegrasEducacao::formaEstagio; both forms give the same rows).
    struct Consultas
    {
        QString perce, query25, query100, query10_25, receita, despesa;
        QStringList query10;
        // The sums of query25, query100, query10_25 and query10 in one pass
        // over the period's postings.
        QString somas;
    };
    static Consultas consultas(VariantesReceitasVinculadas::Plano plano, int ano, bool empenhada, const QString &rd, int dias,
                               RegrasEducacao::Plano forma = RegrasEducacao::plano());
    // The sums of the period, read in one pass (what the statement runs) or
    // by the separate selects (RegrasEducacao::Plano::ComoEscrito); both give
    // the same sums.
    static Somas leSomas(FbConnection &conexao, const Consultas &consultas, const QDate &de, const QDate &ate, bool numaPassada);

private:
    void geraAte2018() override { gera(); }
    void gera2019e2020() override { gera(); }
    void gera2021() override { gera(); }
    void geraApos2021() override { gera(); }
    void gera();
    void calculaReceita();
    void montaRelatorio(const VariantesReceitasVinculadas::Legendas &legendas);

    Valores m_valores;
    ClientDataSet m_receitaLida;
    std::unique_ptr<Relatorio> m_relatorio;
    std::vector<std::unique_ptr<Pipeline>> m_pipelines;
};
