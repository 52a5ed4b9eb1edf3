#pragma once

#include "courts/tcepi/LinhasAnexoI.h"
#include "courts/tcepi/TdmAnexoPI.h"

class QObject;

// The TCE-PI "ANEXO 01", "DEMONSTRATIVO FINANCEIRO / FUNDEB" of a month m:
// the FUNDEB money that came in (budget revenue by code prefix, the yields,
// the consignments, the commitments left to pay, the balance brought from
// the previous month) and went out (budget expense by element, extra-budget
// payments, the balance carried to the next month), each line "No Mês"
// (month m) and "Até o Mês" (January to m).
//
// The FUNDEB codes are those of the revenue chart up to 2018 or of 2018;
// there are none for the chart of 2022: from 2022 the report says so.
class TdmPIAnexo1 : public TdmAnexoPI
{
public:
    struct TTela
    {
        QObject *mes = nullptr;            // "01 - Janeiro" ... "12 - Dezembro"
        QObject *checkInscricao = nullptr; // "Inscrições" (else "Saldos")
    };
    TTela tela;

    TdmPIAnexo1();
    ~TdmPIAnexo1() override;

    void botaoImprimir() override;

    // The lines of month m (1-12) into qrRec and qrDes; inscricoes: the
    // "Inscrições" lines (else "Saldos"); reserva: the reserve clause of the
    // budget expense lines. With RegrasEducacao::Plano::PelasFichas (what
    // the statement runs) the FUNDEB commitments and the payment shares are
    // each read once, from the allocations, for every line; ComoEscrito
    // reads each line's sums on their own through the payments' view, as
    // the rules write them. Both give the same rows.
    void calculaLinhas(int m, bool inscricoes, const QString &reserva);

    // The FUNDEB revenue condition F of a code chart.
    static QString condicaoFundeb(bool layoutApos2018);

private:
    void gera() override;

    // One row of two amounts (NOMES, ATEMES) of a query with :M bound.
    struct Par
    {
        Currency noMes, ateMes;
    };
    Par par(const QString &sql, int m, const FbParams &extra = {});
    // The amounts of a query grouped by month (MES, VALOR), months 1 to m.
    std::vector<Currency> porMes(const QString &sql, int m);
    // The commitment and payment amounts of the lines, in either form.
    struct Movimento;
    Movimento leMovimento(int m, const QString &reserva);
    Movimento leMovimentoComoEscrito(int m, bool inscricoes, const QString &reserva);

    int m_mes = 0;
    bool m_inscricoes = true;
};
