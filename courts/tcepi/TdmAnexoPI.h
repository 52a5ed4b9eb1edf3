#pragma once

#include "framework/data/ClientDataSet.h"
#include "framework/data/Currency.h"
#include "framework/reports/Relatorio.h"
#include "courts/tcepi/TdmPI.h"

#include <memory>
#include <vector>

// What the TCE-PI financial annexes (monthly FUNDEB, quarterly MDE)
// share: the two line tables, receipts (qrRec) and payments (qrDes), in
// the order their lines are appended, and the report that prints them side
// by side, each with its nested groups (GRUPO, SUB1, SUB2, SUB3) whose
// headers show the sums of their lines, a level "_" or empty hiding its
// band (a line shows its amounts at its deepest level before the first
// "_").
class TdmAnexoPI : public TdmPI
{
public:
    // duasColunas: "No Mês" and "Até o Mês"; otherwise "Total" (ATEMES).
    // largura: the texts' width in the tables.
    TdmAnexoPI(bool duasColunas, int larguraGrupo, int larguraSub);
    ~TdmAnexoPI() override;

    ClientDataSet qrRec, qrDes;

    // Appends a line; an empty level becomes "_"; texts longer than the
    // table's width are cut.
    void incluiItem(ClientDataSet &tabela, const QString &grupo, const QString &sub1, const QString &sub2,
                    const QString &sub3, const QString &sub4, const Currency &noMes, const Currency &ateMes);

    Relatorio *relatorioAtual() const { return m_relatorio.get(); }

protected:
    // Empties and opens both tables.
    void abreTabelas();
    // Sums a table's column.
    static Currency total(ClientDataSet &tabela, const QString &campo);
    // The report: header texts (title, period line, annex, column heads)
    // and, below the two sides, the summary's own rows (the totals) built
    // by the caller into the band at y; the date line and the signers
    // follow at yRodape.
    struct Textos
    {
        QString titulo, periodo, anexo, cabecalhoReceita, cabecalhoDespesa, aviso;
        QStringList colunas; // the column heads of each side
    };
    Relatorio &montaRelatorio(const Textos &t, bool receitaAgrupada, const QString &linhaData);

private:
    bool m_duasColunas;
    int m_larguraGrupo, m_larguraSub;
    std::unique_ptr<Relatorio> m_relatorio;
    std::vector<std::unique_ptr<Pipeline>> m_pipelines;
};
