#pragma once

#include "framework/data/ClientDataSet.h"
#include "framework/firebird/DbValue.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

class FbConnection;
class TCadCli;

// The entry actions of the audit table, written to ACAO as their names
// without the prefix ("INCLUIU" ... "BACKUP").
enum class TAcao {
    acIncluiu, acAlterou, acExcluiu, acExecutou, acEntrou, acSaiu, acSQL, acErro, acMsg,
    acLayout, acImplanta, acTermo, acAutoriza, acBackup
};
QString nomeAcao(TAcao acao);

// What happened to a record being saved.
enum class TUpdateKind { ukModify, ukInsert, ukDelete };

// The writer of the audit table LOG_DB: one row per record saved, per login,
// failed login and logout, per statement run and per free message. When the
// database logs by itself (trigger TLOG_CADCLI) it writes no rows: it only
// switches the database's log on or off and hands its texts to ADDLOG.
//
// Every value reaches SQL as a bound parameter. Database errors of an entry
// reach the caller (Log_Logout ignores them); creating the module never
// fails.
class TdmNewLog
{
public:
    // cadCli: the entity object of the connection (structure version and
    // database number); none means the single-database structure.
    explicit TdmNewLog(TCadCli *cadCli = nullptr);

    void setConexaoProjeto(FbConnection *conexao) { m_conexao = conexao; }
    FbConnection *ConexaoProjeto() const { return m_conexao; }
    void setIgnoraLog(bool ignora) { m_ignoraLog = ignora; }
    bool IgnoraLog() const { return m_ignoraLog; }
    // The session's user name, handed to the database's log in trigger mode.
    void setKORV_Usuario(const QString &usuario) { m_korvUsuario = usuario; }

    void Log(const QString &_Usuario, const QString &_Tabela, const std::vector<FieldDef> &campos,
             const ClientDataSet::StoredRow &registro, TUpdateKind _UpdateKind);
    void Log_CPF(const QString &_Usuario, const QString &_CPF, const QString &_Tabela, const std::vector<FieldDef> &campos,
                 const ClientDataSet::StoredRow &registro, TUpdateKind _UpdateKind);
    void Log_Login(const QString &_Usuario, const QString &_CPF = {});
    void Log_Login_Completo(const QString &_Usuario, const QString &_CPF, const QString &_Computador,
                            const QString &_UserWindows, const QString &_Ip);
    void Log_Login_Erro(const QString &_Usuario, const QString &_CPF = {});
    void Log_Logout(const QString &_Usuario, const QString &_CPF = {});
    void Log_SQL(const QString &_Usuario, const QString &_CPF, const QString &_Log, TAcao _Acao);
    void Log_Msg(const QString &_Usuario, const QString &_CPF, const QString &_Log);
    void Log_Implanta(const QString &_Usuario, const QString &_CPF, const QString &_Log);
    void Log_ExecSQL(const QString &_Usuario, const QString &_CPF, const QString &_Log,
                     const std::vector<std::pair<QString, DbValue>> &_Params);

    void setUsuarioCPF(const QString &_vKORV_Login, const QString &_vKORV_Usuario, const QString &_vKORV_UsuarioCPF);
    // The CPF to record for the user: the given one, or the one found in
    // SENHA for that name (exact name, letter case and blanks aside); NULL
    // when there is none.
    DbValue getUsuarioCPF(const QString &_Usuario, const QString &_CPF);
    const QString &usuarioAtivo() const { return m_usuarioAtivo; }
    const QString &usuarioCPF() const { return m_usuarioCPF; }

    // Whether the connection's database logs by itself (cached per database).
    bool logPorTriggers();
    // Rebuilds the insert statement for the database structure.
    void logEstruturaDB();
    const QString &sqlLog() const { return m_sqlLog; }
    static QString GetEnvVarValue(const QString &VarName);

    // The record text of a saved record (primary and unique keys, header and
    // field lines), lines ending with CR LF.
    QString textoRegistro(const QString &tabela, const std::vector<FieldDef> &campos,
                          const ClientDataSet::StoredRow &registro, TUpdateKind kind);
    // A field value as the record text writes it; "Em branco" when empty.
    static QString formataValor(const FieldDef &campo, const DbValue &valor);

private:
    struct Entrada
    {
        QString acao;
        DbValue tabela;
        QString log;
        std::function<QString()> geraLog; // a text built only when a row is written
        // The text handed to ADDLOG in trigger mode (none for record entries).
        bool paraTrigger = true;
        QString textoTrigger;
        QString acaoTrigger;
    };
    void montaSqlLog();
    void registra(const QString &usuario, const QString &cpf, const Entrada &e);
    QString linhasMaquina(const QString &computador, const QString &usuario, const QString &extra) const;
    QString linhaChave(const char *condicao, const char *rotulo, const QString &tabela,
                       const std::vector<FieldDef> &campos, const ClientDataSet::StoredRow &registro,
                       TUpdateKind kind, bool obrigatoria);
    QString filtroDB(const QString &alias);
    std::vector<DbValue> buscaSenha(const QString &condicao, const std::vector<DbValue> &valores);

    TCadCli *m_cadCli = nullptr;
    FbConnection *m_conexao = nullptr;
    bool m_ignoraLog = false;
    bool m_estruturaDB = false;
    QString m_sqlLog;
    QString m_usuarioAtivo, m_usuarioCPF;
    QString m_camCnxDataBase;
    bool m_logPorTriggers = false;
    QString m_korvUsuario;
};
