#pragma once

#include "framework/data/ClientDataSet.h"
#include "framework/firebird/FbConnection.h"

#include <QString>
#include <memory>

class FbTransaction;

// The query of the database utility object. Its statements run in one
// transaction that opens with the first of them and stays open while the
// query is open; closing the query ends that transaction (committed). A
// commit that fails is rolled back and raised by Close(): work is never
// dropped in silence. Destroying a query that is still open rolls its
// transaction back (what Close() did not commit is not kept). The tied-fund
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
    // Closes the rows and commits the transaction; throws FbError when the
    // commit fails (the transaction is then rolled back and the query
    // closed all the same).
    void Close();
    // Closes the rows and rolls the transaction back; never throws (a
    // rollback that fails belongs to a lost attachment, whose work the
    // server drops).
    void Cancel() noexcept;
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
