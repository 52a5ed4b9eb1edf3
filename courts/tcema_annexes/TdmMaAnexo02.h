#pragma once

#include "courts/tcema_annexes/TdmAnexoMA.h"
#include "framework/data/ClientDataSet.h"

#include <memory>

// TCE-MA "ANEXO 02", "MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO-MDE": the
// liquidated expenses of function 12 outside the FUNDEB resources, one line
// per program grouped by function and subfunction, "No mês" (the calendar
// month of the start date, in the exercise's year) and "Até o mês" (up to
// the end date), then the subtotal, the contribution to the FUNDEB and the
// total.
class TdmMaAnexo02 : public TdmAnexoMA
{
public:
    TdmMaAnexo02();
    ~TdmMaAnexo02() override;

    // The lines (CHAVE, FUNCAO, NOME, SUBFUNCAO, NOME_1, PROGRAMA, NOME_2,
    // ACUMULADO, VADEM_PERIODO), ordered by CHAVE.
    ClientDataSet QACUMULADO;

    // The FUNDEB exclusion of the exercise (after DESDIS.FUNCAO = '12'):
    // before 2019 by DESDIS.TIPO, then by the FUNDEB source families. Lines
    // whose TIPO or FONTE_STN is null are left out as well.
    static QString exclusaoFundeb(int ano);
    // The month of the start date in the exercise's year.
    static std::pair<QDate, QDate> janelaMes(const QDate &inicio, int ano);

    // The lines read in one pass (what the print uses) into ds, and the
    // same from the accumulated and the month query merged by key (the
    // tests compare the two).
    // compromissosPorFaixa: about how many commitments one read of them
    // holds where the period's liquidations are read first.
    void leLinhas(ClientDataSet &ds, const QDate &mesDe, const QDate &mesAte, const QDate &ate, const QString &reserva,
                  int compromissosPorFaixa = 100000);
    void leLinhasSeparadas(ClientDataSet &ds, const QDate &mesDe, const QDate &mesAte, const QDate &ate,
                           const QString &reserva);

protected:
    Moldura moldura() const override;
    void geraAnexo() override;
    void aposImprimir() override;

private:
    void montaRelatorio(const QString &contribMes, const QString &contribAcum, bool vazio);

    std::unique_ptr<PipelineDataSet> m_pipeline;
};
