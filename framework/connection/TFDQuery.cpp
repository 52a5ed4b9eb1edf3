#include "framework/connection/TFDQuery.h"

#include "framework/firebird/FbStatement.h"
#include "framework/firebird/FbTransaction.h"

TFDQuery::TFDQuery(FbConnection &conexao)
    : m_conexao(conexao)
{
}

TFDQuery::~TFDQuery()
{
    Cancel();
}

FbTransaction &TFDQuery::transacao()
{
    if (!m_transacao)
        m_transacao = std::make_unique<FbTransaction>(m_conexao);
    return *m_transacao;
}

void TFDQuery::terminaTransacao()
{
    // the transaction goes with the query whether or not the commit takes;
    // one that failed is rolled back by its destructor
    const std::unique_ptr<FbTransaction> tr = std::move(m_transacao);
    if (tr)
        tr->commit();
}

void TFDQuery::Open()
{
    Close();
    FbStatement st(transacao(), SQL);
    st.bindAll(Params);
    m_dados.loadFrom(st.readAll());
    // The tied-fund code has 4 characters whatever the column says.
    if (const int i = m_dados.fieldIndex(QStringLiteral("VINCODIGO")); i >= 0) {
        std::vector<FieldDef> campos = m_dados.fields();
        campos[static_cast<std::size_t>(i)].size = 4;
        m_dados.assign(std::move(campos), m_dados.storedRows());
    }
}

void TFDQuery::Close()
{
    m_dados.close();
    terminaTransacao();
}

void TFDQuery::Cancel() noexcept
{
    m_dados.close();
    m_transacao.reset(); // rolled back
}

void TFDQuery::ExecSQL()
{
    try {
        FbStatement st(transacao(), SQL);
        st.bindAll(Params);
        st.execute();
    } catch (...) {
        if (!Active())
            m_transacao.reset(); // rolled back
        throw;
    }
    if (!Active())
        terminaTransacao();
}
