#pragma once

#include "framework/data/ClientDataSet.h"
#include "framework/data/Currency.h"
#include "framework/reports/Relatorio.h"
#include "courts/tcepi/TdmPI.h"
#include "statements/pattern/RegrasEducacao.h"

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QObject;

// The TCE-PI FUNDEB statement for the public-sector chart: the FUNDEB
// revenue of the period (marked "*" for source groups 9 and 110), the
// teachers' pay (FM, tie group 230) against 60 % of the marked revenue,
// the other FUNDEB expenses (FO, tie groups 240, 250, 280), the transfers
// to the social-security fund and the share of the revenue each part
// represents. The 60 % is fixed, whatever the exercise.
//
// The committed stage leaves the reserve commitments out unless
// PARAMEDU.RD is "T"; the liquidated and paid stages never do.
class TdmFundebPI : public TdmPI
{
public:
    struct TTela
    {
        QObject *cbMesRef = nullptr;
        QObject *Data1 = nullptr;
        QObject *Data2 = nullptr;
        QObject *RzRadioGroup = nullptr; // "Empenhado", "Liquidado", "Pago"
    };
    TTela tela;

    TdmFundebPI();
    ~TdmFundebPI() override;

    // Prints; true when the report went out (the window then closes).
    void botaoImprimir() override;
    bool impresso() const { return m_impresso; }

    ClientDataSet Query_receita, QueryTotalRec, Query_Fm, Query_Fo, Query_Transf_Fm, Query_transf_Fo;

    struct Valores
    {
        Currency receita;      // marked revenue (I)
        Currency receitaTotal; // every FUNDEB revenue of the period
        Currency magisterio;   // marked FM expense (II)
        Currency outras;       // marked FO expense
        Currency transfFM, transfFO;
        Currency diferenca;    // II - 60 % of I
        Currency totalFO;      // transfFO + outras
        Currency total;        // magisterio + totalFO
        double percent1 = 0, percent2 = 0, percent3 = 0;
    };
    const Valores &valores() const { return m_valores; }

    // How the committed stage of more than a month reads each kind's
    // commitments: through one bound list of its allocations
    // (sqlEmpenhadaDaLista) or walking them one at a time (sqlDespesa).
    // Unset: the list where the file stores the allocations' commitments
    // apart from one another (ListaFichas::intercaladas), else the walk.
    std::optional<bool> emLista;

    // The queries (period bound as :DATA1, :DATA2): the revenue by group
    // and code and its total; the expense of a kind ("FM", "FO") and stage
    // (0 committed with the reserve clause given, 1 liquidated, 2 paid);
    // the transfer to the social-security fund of a kind, by the rule of
    // the exercise (payments from 2005, transfers up to 2004). The expense
    // in the education rules' stage shape for a period of dias days, its
    // totals named afterwards, and the payments of the transfer in the
    // shape of RegrasEducacao::formaPagamentos; ComoEscrito the plain joins
    // and the view (same rows).
    static QString sqlReceita();
    static QString sqlTotalReceita();
    static QString sqlDespesa(const QString &tipo, int estagio, const QString &clausulaReserva, int dias,
                              RegrasEducacao::Plano forma = RegrasEducacao::plano());
    static QString sqlTransferencia(const QString &tipo, int ano, RegrasEducacao::Plano forma = RegrasEducacao::plano());
    // The committed stage of the allocations of one kind through one bound
    // list of them (lista: ListaFichas::marcadores of the kind's allocations
    // that sqlDespesa selects), for a period of dias days: the rows of
    // sqlDespesa for that kind (summed by allocation first, then by group).
    static QString sqlEmpenhadaDaLista(const QString &lista, const QString &clausulaReserva, int dias);
    // The liquidated or paid expense (estagio 1 or 2) of both kinds ("FM"
    // first, "FO") in one pass (RegrasEducacao::formaPorData, for the
    // periods RegrasEducacao::umaPassagem gives), summed here: the rows
    // sqlDespesa gives for each kind. None when the amounts are not exact
    // numbers.
    static std::optional<std::array<FbResult, 2>> dosBlocos(FbConnection &conexao, int estagio, const QDate &de, const QDate &ate);

private:
    void gera() override;
    // The FM and FO allocations as bound lists (ListaFichas::marcadores
    // with their values), where the committed stage reads them so
    // (emLista).
    std::optional<std::array<std::pair<QString, FbParams>, 2>> fichasEmLista();
    void calcula();
    void montaRelatorio(const QString &tipo);

    bool m_impresso = false;
    Valores m_valores;
    std::unique_ptr<Relatorio> m_relatorio;
    std::vector<std::unique_ptr<Pipeline>> m_pipelines;
};
