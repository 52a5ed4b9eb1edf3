/*
 * Keeps one parameter row in memory and writes its logged edits back by SQL. abre fills cdsPARAM,
 * post closes an edit in progress, and aplicaAtualizacoes turns each changed row into one INSERT,
 * UPDATE or DELETE, all in a single transaction. The dataset's change log is what links these
 * steps: it is merged only after a commit, and descartaAlteracoes throws it away.
 */
#include "framework/reports/TdmAssRelatorio.h"

#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbStatement.h"
#include "framework/firebird/FbTransaction.h"

const QString TdmAssRelatorio::comandoSql = QStringLiteral("SELECT * FROM PARAMRELATORIO WHERE ID = 2;");

TdmAssRelatorio::TdmAssRelatorio(FbConnection &conexao) : m_conexao(conexao) {}

void TdmAssRelatorio::abre()
{
    QString sql = comandoSql;
    sql.chop(1); // the statement without its terminator
    cdsPARAM.loadFromQuery(m_conexao, sql);
}

void TdmAssRelatorio::abreSeFechado()
{
    if (!cdsPARAM.isActive())
        abre();
}

void TdmAssRelatorio::cdsPARAMBeforePost()
{
    // Only a null ID is filled in; any other value stays and is counted as a failure by
    // aplicaAtualizacoes.
    if (cdsPARAM.isNull(QStringLiteral("ID")))
        cdsPARAM.setValue(QStringLiteral("ID"), 2);
}

void TdmAssRelatorio::post()
{
    using S = ClientDataSet::State;
    // With no edit in progress this does nothing, so callers need not check the state first.
    if (cdsPARAM.state() != S::Edit && cdsPARAM.state() != S::Insert)
        return;
    cdsPARAMBeforePost();
    cdsPARAM.post();
}

QString TdmAssRelatorio::campoCpf(int n)
{
    return n == 3 ? QStringLiteral("CPF13") : QStringLiteral("CPF%1").arg(n);
}

int TdmAssRelatorio::aplicaAtualizacoes()
{
    const auto &campos = cdsPARAM.fields();
    const int id = cdsPARAM.fieldIndex(QStringLiteral("ID"));
    // Without an ID column no row can be checked, so every pending change is reported as failed
    // before a transaction is opened.
    if (id < 0)
        return cdsPARAM.changeCount();
    int erros = 0;
    FbTransaction tr(m_conexao);
    for (const auto &linha : cdsPARAM.storedRows()) {
        using R = ClientDataSet::RowStatus;
        if (linha.status == R::Unmodified)
            continue;
        // A missing or null ID reads as -1, which never passes the test for 2.
        const auto idDe = [&](const std::vector<DbValue> &v) {
            return v.empty() || v[static_cast<std::size_t>(id)].isNull() ? -1 : v[static_cast<std::size_t>(id)].toInt();
        };
        const std::int64_t idAtual = idDe(linha.values);
        // Both IDs are checked so that an edit can neither move row 2 away nor turn another row
        // into it: 2 changed to 5 fails on idAtual, 5 changed to 2 on idOriginal.
        const std::int64_t idOriginal = linha.status == R::Modified ? idDe(linha.original) : idAtual;
        if (idAtual != 2 || idOriginal != 2) { // only the module's own row is ever written
            ++erros;
            continue;
        }
        try {
            QString sql;
            std::vector<DbValue> params;
            if (linha.status == R::Inserted) {
                QStringList nomes, marcas;
                // Names, markers and values grow in the same pass, which keeps each marker in step
                // with its value.
                for (std::size_t i = 0; i < campos.size(); ++i) {
                    nomes << campos[i].name;
                    marcas << QStringLiteral("?");
                    params.push_back(linha.values[i]);
                }
                sql = QStringLiteral("INSERT INTO PARAMRELATORIO (%1) VALUES (%2)").arg(nomes.join(','), marcas.join(','));
            } else if (linha.status == R::Modified) {
                QStringList sets;
                // Only changed columns are set: new values in CPF1 and CPF13 give "SET CPF1 = ?,
                // CPF13 = ? WHERE ID = ?", with the ID bound last.
                for (std::size_t i = 0; i < campos.size(); ++i) {
                    if (static_cast<int>(i) == id || linha.values[i] == linha.original[i])
                        continue;
                    sets << campos[i].name + QStringLiteral(" = ?");
                    params.push_back(linha.values[i]);
                }
                // A row edited back to its stored values has nothing to set, and an UPDATE with an
                // empty SET is not valid SQL.
                if (sets.isEmpty())
                    continue;
                sql = QStringLiteral("UPDATE PARAMRELATORIO SET %1 WHERE ID = ?").arg(sets.join(QStringLiteral(", ")));
                params.push_back(DbValue(idOriginal));
            } else {
                sql = QStringLiteral("DELETE FROM PARAMRELATORIO WHERE ID = ?");
                params.push_back(DbValue(idOriginal));
            }
            FbStatement st(tr, sql, FbStatement::Markers::AsWritten);
            st.bindAll(params);
            st.execute();
            if (st.affectedRows() != 1)
                ++erros;
        } catch (const std::exception &) {
            // The loop goes on after a failure, so the result counts all failed changes, though
            // one is enough to roll back.
            ++erros;
        }
    }
    if (erros != 0) {
        tr.rollback();
        return erros;
    }
    tr.commit();
    // Comes after the commit: if that throws, the changes are still pending in the log.
    cdsPARAM.mergeChangeLog();
    return 0;
}

void TdmAssRelatorio::descartaAlteracoes()
{
    using S = ClientDataSet::State;
    if (cdsPARAM.state() == S::Edit || cdsPARAM.state() == S::Insert)
        cdsPARAM.cancel();
    // Closed before reading again, so a failure in abre cannot leave the old edits in view.
    cdsPARAM.close();
    abre();
}
