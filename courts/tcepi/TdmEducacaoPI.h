#pragma once

#include "framework/data/ClientDataSet.h"
#include "framework/data/Currency.h"
#include "framework/reports/Relatorio.h"
#include "courts/tcepi/TdmPI.h"

#include <memory>
#include <vector>

class QObject;

// The TCE-PI Art. 212 statement for the public-sector chart: the revenue
// from taxes and transfers of the education cards (marked "*" when it is
// own revenue tied to education: source group 1, tie group 100), the
// education expenses of the chosen stage by kind (fundamental, infant),
// the FUNDEB deductions and the transfer to the social-security fund, and
// the TCE-PI summary: marked expense less the tied expense (source group
// 8) plus the unprocessed unpaid commitments, capped by the opening balance
// of the tied accounts, against the marked revenue.
//
// Only marked rows enter the totals. No sum depends on the reserve
// option: the expense level procedure counts every commitment.
class TdmEducacaoPI : public TdmPI
{
public:
    struct TTela
    {
        QObject *cbMesRef = nullptr;
        QObject *evDataIni = nullptr;
        QObject *evDataFim = nullptr;
        QObject *RzRadioGroup = nullptr; // "Empenhado", "Liquidado", "Pago"
        QObject *ChResumoDesp = nullptr;
    };
    TTela tela;

    // Set by the main window before the window shows.
    bool RESUMO_PI = false;
    QString tit, tit2;

    TdmEducacaoPI();
    ~TdmEducacaoPI() override;

    void botaoImprimir() override;

    ClientDataSet cdsRECEITA, cdsDESPESA, cdsAUX;

    // The figures of the last print.
    struct Valores
    {
        Currency receitaAnterior, receitaPeriodo, receitaTotal; // marked revenue
        Currency despesa;          // marked expense (ATUAL)
        Currency vinculada;        // tied expense (FONGRUPO 8)
        Currency restosNaoProc;    // unprocessed unpaid commitments, capped
        Currency saldoAnterior;    // opening balance of the tied accounts
        Currency gastosMDE;        // despesa + restosNaoProc - vinculada
        Currency percentual;       // gastosMDE / receitaTotal x 100
    };
    const Valores &valores() const { return m_valores; }

    // The queries: the revenue (period bound as :DE, :ATE), the expense of
    // a stage (0 committed, 1 liquidated, 2 paid), the unprocessed unpaid
    // commitments (:FIM the exercise's last day, :ATE the period's end)
    // and the opening balance of the tied accounts (:INICIO the
    // exercise's first day).
    static QString sqlReceita();
    static QString sqlDespesa(int estagio);
    // The same rows with each level procedure read once: the revenue
    // (PARTE 1, its columns) and the deduction rows of the expense listing
    // (PARTE 2, their columns named "D_" + the listing's) from one reading
    // of RECEITA_NIVEL; the expense of both kinds and the transfer's row,
    // in the listing's order, from one reading of DESPESA_NIVEL.
    static QString sqlNiveisReceita();
    static QString sqlNiveisDespesa(int estagio);
    // The transfer's row of the expense listing.
    static QString sqlTransferencia();
    // cdsRECEITA and cdsDESPESA of a stage for the period: with
    // RegrasEducacao::Plano::PelasFichas (what the statement runs) from
    // the two readings above, ComoEscrito from sqlReceita and sqlDespesa,
    // which read RECEITA_NIVEL twice and DESPESA_NIVEL twice. Same rows.
    void leLinhas(int estagio);
    static QString sqlRestos();
    static QString sqlSaldoAnterior();

private:
    void gera() override;
    void calcula();
    void montaRelatorio(const QString &coluna, bool resumida);
    QString linhaData() const;

    Valores m_valores;
    std::unique_ptr<Relatorio> m_relatorio;
    std::vector<std::unique_ptr<Pipeline>> m_pipelines;
};
