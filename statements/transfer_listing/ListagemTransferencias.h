#pragma once

#include "framework/data/ClientDataSet.h"
#include "framework/reports/Relatorio.h"

#include <QDate>
#include <memory>

class FbConnection;

// The listing of tied transfers ("DEMONSTRATIVO DAS TRANSFERENCIAS
// REFERENTE AOS REPASSES DECENDIAIS"): the movements of the education
// accounts that belong to transfers of family 'ED' or 'FO', grouped by the
// month and decêndio they settle, with debit, credit and balance totals.
// The window TFRMTRANS holds one of these.
class ListagemTransferencias
{
public:
    ListagemTransferencias();
    ~ListagemTransferencias();

    // The movements of the transfers dated between the bounds (an invalid
    // date: no bound), ordered by the movement's date and transfer number,
    // with MES and DECENDIO computed per row.
    void abre(FbConnection &conexao, const QDate &de, const QDate &ate);
    // The report over the rows; titulo is the period line (the edit texts).
    Relatorio &relatorio(const QString &titulo);
    void fecha() { Query1.close(); }

    ClientDataSet Query1;

    // The decêndio rule: days 11-20 the month's first, 21-31 its second,
    // 1-10 the previous month's third; January's days 1-10 count as its
    // first. Returns {MES, DECENDIO}.
    static std::pair<int, int> decendio(const QDate &data);

private:
    std::unique_ptr<PipelineDataSet> m_pipeline;
    std::unique_ptr<PipelineDataSet> m_ppCliente;
    std::unique_ptr<PipelineDataSet> m_ppLogo;
    std::unique_ptr<Relatorio> m_relatorio;
};
