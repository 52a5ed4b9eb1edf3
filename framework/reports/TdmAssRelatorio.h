#pragma once

#include "framework/data/ClientDataSet.h"
#include "framework/reports/Relatorio.h"

class FbConnection;

// The report signers: row 2 of PARAMRELATORIO (names, posts, CPFs and show
// flags of up to four signers; the third signer's CPF is column CPF13).
// cdsPARAM holds the row while the program runs; ppDBPARAM is the pipeline
// the reports' signature texts read.
class TdmAssRelatorio
{
public:
    explicit TdmAssRelatorio(FbConnection &conexao);
    TdmAssRelatorio(const TdmAssRelatorio &) = delete;
    TdmAssRelatorio &operator=(const TdmAssRelatorio &) = delete;

    static const QString comandoSql; // "SELECT * FROM PARAMRELATORIO WHERE ID = 2;"

    ClientDataSet cdsPARAM;
    PipelineDataSet ppDBPARAM{cdsPARAM};

    // Reads the row as stored (empty when there is none).
    void abre();
    void abreSeFechado();
    void fecha() { cdsPARAM.close(); }

    // ID null: it becomes 2.
    void cdsPARAMBeforePost();
    // Posts the row being edited (cdsPARAMBeforePost first).
    void post();

    // Writes the change log of cdsPARAM in a transaction of its own, every
    // change tried (updates by key: WHERE ID = the row's original ID). A
    // change of any row but ID 2, an update that finds no row, or a
    // database error counts as failed. With no failure the transaction
    // commits and the change log is merged; otherwise it rolls back, nothing
    // is written and the change log stays. Returns the number of failures.
    int aplicaAtualizacoes();

    // Drops every edit not saved: the row being edited, the change log, and
    // reads the row again as stored. The dataset is left closed if the
    // database cannot be read, so nothing unsaved is ever printed.
    void descartaAlteracoes();

    // The CPF column of signer n (1..4): CPF1, CPF2, CPF13, CPF4.
    static QString campoCpf(int n);

private:
    FbConnection &m_conexao;
};
