#pragma once

#include "framework/data/ClientDataSet.h"
#include "framework/firebird/FbConnection.h"

#include <QString>
#include <memory>

class FbTransaction;

// The query of the database utility object. Its statements run in one
// transaction that opens with the first of them and stays open while the
// query is open; closing the query ends that transaction (committed), and an
// error while ending it is ignored, so closing never fails. The tied-fund
// code VINCODIGO is read as a field of 4 characters.
class TFDQuery
{
public:
    explicit TFDQuery(FbConnection &conexao);
    ~TFDQuery();
    TFDQuery(const TFDQuery &) = delete;
    TFDQuery &operator=(const TFDQuery &) = delete;

    QString SQL;
    FbParams Params;

    // Runs SQL and holds its rows in dados(). Throws FbError.
    void Open();
    void Close();
    bool Active() const { return m_dados.isActive(); }
    // Runs SQL without result rows in the query's transaction (committed at
    // once when the query is not open). Throws FbError.
    void ExecSQL();

    ClientDataSet &dados() { return m_dados; }
    // The open transaction, or none.
    FbTransaction *Transaction() const { return m_transacao.get(); }

private:
    FbTransaction &transacao();
    void terminaTransacao();

    FbConnection &m_conexao;
    std::unique_ptr<FbTransaction> m_transacao;
    ClientDataSet m_dados;
};
