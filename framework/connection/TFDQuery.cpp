#include "framework/connection/TFDQuery.h"

#include "framework/firebird/FbStatement.h"
#include "framework/firebird/FbTransaction.h"

TFDQuery::TFDQuery(FbConnection &conexao)
    : m_conexao(conexao)
{
}

TFDQuery::~TFDQuery()
{
    Close();
}

FbTransaction &TFDQuery::transacao()
{
    if (!m_transacao)
        m_transacao = std::make_unique<FbTransaction>(m_conexao);
    return *m_transacao;
}

void TFDQuery::terminaTransacao()
{
    try {
        if (m_transacao && m_transacao->isActive())
            m_transacao->commit();
    } catch (...) {
        // closing a query never fails on account of its transaction
    }
    m_transacao.reset();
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
