#pragma once

#include "framework/data/ClientDataSet.h"
#include "framework/firebird/DbValue.h"

#include <QString>
#include <QVariant>
#include <map>
#include <memory>
#include <vector>

class FbConnection;
class TdmNewLog;

// The editing state of a data-entry window.
enum class tCondicao { tIndefinida, tConsultando, tIncluindo, tAlterando, tExcluindo };

// The base of every report data module: it binds itself to the shared
// connection of the connection data module when created, owns an audit-log
// data module, and offers data-entry services (saving client datasets in
// one transaction, generator keys, accumulated error messages, number
// formatting and the session values).
class TdmBase
{
public:
    // Creates the audit-log module, then binds the module to dm.Conexao
    // when the connection data module exists. Never fails.
    TdmBase();
    virtual ~TdmBase();
    TdmBase(const TdmBase &) = delete;
    TdmBase &operator=(const TdmBase &) = delete;

    // The bound connection (none until bound).
    FbConnection *Conexao() const { return m_conexao; }
    // Binds the module and its audit log to a connection.
    void setConexao(FbConnection *conexao);

    QString MsgSucesso, MsgErro, MsgPergunta, ComponenteFocus, TabFocus, TabFocus2, ComponenteClick;
    tCondicao Condicao = tCondicao::tIndefinida;
    bool Incluindo() const { return Condicao == tCondicao::tIncluindo; }
    bool Alterando() const { return Condicao == tCondicao::tAlterando; }

    QString Korv_Empresa() const;
    QString Korv_Usuario() const;
    QString Korv_Codigo() const;
    QString Korv_Login() const;

    TdmNewLog *log() const { return m_log.get(); }

    // How a client dataset of the module is written back: its table, the
    // key fields that find a changed row and the fields that may be written
    // (the dataset's definition when it is registered; a dataset registered
    // without fields takes the table's columns from the database catalog).
    // Statements name only these fields, never a name a packet brings.
    struct Provedor
    {
        ClientDataSet *dataSet = nullptr;
        QString tabela;
        QStringList chaves;
        QStringList campos;
    };
    // Makes a client dataset known to _Salvar by its component name.
    void registraDataSet(const QString &nome, ClientDataSet &ds, const QString &tabela, const QStringList &chaves);

    // Saves one client dataset (a name and a packet, a QString and a
    // QByteArray) or several (QStringList and QList<QByteArray> of the same
    // length) in one transaction: each packet is loaded into its dataset,
    // every change applied; the result packet is the first dataset's
    // packet after the save. True when every change was written and the
    // transaction committed; false (with the reason in MsgErro) when
    // anything failed, in which case nothing was written (the transaction
    // rolled back) and the named datasets are closed. A packet with a field
    // the dataset does not define, or without a key field, is refused
    // before anything is written.
    bool _Salvar(const QVariant &nomes, const QVariant &pacotes, QByteArray &resultado);

    // The next key of the generator named by vTabela (GEN_PK). Throws the
    // database error when there is none; never returns a made-up key.
    DbValue Gerar_PGE(const QString &vTabela);

    // Adds an error text to MsgErro (once; "Operation aborted" becomes
    // "Operação Cancelada"; blank texts are ignored).
    void Tratar_Erro_Base(const QString &vErro);
    void LimparMsgs();
    // A number with thousands grouping by the mask ("0.00" gives
    // "#,0.00;-#,0.00"), in pt-BR; an empty or null value formats as 0.
    static QString FormataComMascara(const QString &vMascara, const QVariant &vValor);

private:
    // Where each field of the loaded packet goes: the column names of the
    // definition by field position, and the positions of the key fields.
    struct Destino
    {
        QStringList colunas;
        std::vector<std::size_t> chaves;
    };
    Destino destino(Provedor &p, const QString &nome);
    int aplica(const Provedor &p, const Destino &d, class FbTransaction &td);

    FbConnection *m_conexao = nullptr;
    std::unique_ptr<TdmNewLog> m_log;
    std::map<QString, Provedor> m_provedores; // by upper-case name
};
