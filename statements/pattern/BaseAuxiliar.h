#pragma once

#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbStatement.h"

#include <QString>
#include <memory>

// The database of another exercise (the previous one, path code "BA", or
// the next, "BS"), attached beside the main connection with the same
// settings of KORV.INI (client library, database account) for one read,
// then closed. A database that does not open is "not available": the
// caller counts what depends on it as 0 and tells the user (textoAviso),
// never silently.
class BaseAuxiliar
{
public:
    BaseAuxiliar(BaseAuxiliar &&) noexcept;
    BaseAuxiliar &operator=(BaseAuxiliar &&) noexcept;
    ~BaseAuxiliar();

    // Opened and ready for a read.
    bool disponivel() const { return m_conexao != nullptr; }
    // The database location tried ("folder/KORV2023.FDB", or
    // "server:folder/..." in server mode); empty when the path code names
    // none.
    const QString &caminho() const { return m_caminho; }
    // Why it is not available (the database's message); empty when it is.
    const QString &motivo() const { return m_motivo; }

    // One read in a transaction of its own; the values are bound. Throws
    // (FbError) when the query fails, and std::logic_error when the
    // database is not available.
    FbResult consulta(const QString &sql, const FbParams &params = {});
    // Closes the attachment (also done when the object goes).
    void fecha();

    // The note for the user: "Base de dados do exercício " + exercicio +
    // " não disponível (" + caminho + "): os valores que dependem dela foram
    // considerados 0."
    static QString textoAviso(const QString &exercicio, const QString &caminho);

private:
    friend BaseAuxiliar conectaBaseAuxiliar(const QString &, const QString &);
    BaseAuxiliar() = default;

    std::unique_ptr<FbConnection> m_conexao;
    QString m_caminho, m_motivo;
};

// Opens nomeArquivo ("KORV2023.FDB") in the database folder of the path
// code (its first "D" read as "B", so a data-folder code names the matching
// database folder; "BA" and "BS" stay). Never throws for a database that
// cannot be opened (missing file, no server, wrong account): the result is
// then not available.
BaseAuxiliar conectaBaseAuxiliar(const QString &nomeArquivo, const QString &codigo);
