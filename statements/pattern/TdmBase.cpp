/*
 * Writes edited datasets back to the database and gathers the messages of a module. _Salvar finds
 * each dataset by the name given to registraDataSet, loads its packet, has destino check the
 * packet's fields against the table, and then lets aplica write the change logs, all in one
 * transaction that is kept or undone as a whole. Its failures reach the caller as false plus a
 * text that Tratar_Erro_Base adds to MsgErro, while Gerar_PGE throws. The datasets must be
 * registered and a connection set before a save.
 */
#include "statements/pattern/TdmBase.h"

#include "framework/connection/BaseDados.h"
#include "framework/data/DataPacket.h"
#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbStatement.h"
#include "framework/firebird/FbTransaction.h"
#include "framework/data/Formatos.h"
#include "framework/connection/TdmNewLog.h"

#include <QRegularExpression>
#include <algorithm>
#include <exception>
#include <stdexcept>

TdmBase::TdmBase()
    : m_log(std::make_unique<TdmNewLog>(dm ? dm->CadCli.get() : nullptr))
{
    // Without dm the connection has to come through setConexao before anything is saved or a key
    // is drawn.
    if (dm)
        setConexao(&dm->Conexao);
}

TdmBase::~TdmBase() = default;

// The module and its log must change connection together. Only the pointer is kept here, so the
// connection has to outlive its use.
void TdmBase::setConexao(FbConnection *conexao)
{
    m_conexao = conexao;
    if (m_log)
        m_log->setConexaoProjeto(conexao);
}

QString TdmBase::Korv_Empresa() const { return KORV_Empresa; }
QString TdmBase::Korv_Usuario() const { return KORV_Usuario; }
QString TdmBase::Korv_Codigo() const { return KORV_Codigo; }
QString TdmBase::Korv_Login() const { return KORV_Login; }

// The upper-case name makes the lookup in _Salvar ignore case, and registering a name again
// replaces its entry. The field names are copied now, before a packet is read into the dataset,
// because destino later uses them as the list of permitted columns. The dataset is held by address
// and must outlive the registration.
void TdmBase::registraDataSet(const QString &nome, ClientDataSet &ds, const QString &tabela, const QStringList &chaves)
{
    QStringList campos;
    for (const FieldDef &f : ds.fields())
        campos << f.name;
    m_provedores[nome.toUpper()] = Provedor{&ds, tabela, chaves, campos};
}

namespace {

// A table or column name written into a statement's text: a plain name.
const QString &nomeSimples(const QString &nome)
{
    // Names cannot be bound to markers as values can, so they go into the SQL text and have to
    // pass this pattern first: "ITEM_1" passes, "1ITEM" and "A B" throw.
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!simples.match(nome).hasMatch())
        throw std::invalid_argument(QStringLiteral("'%1' não é um nome de tabela ou campo válido").arg(nome).toStdString());
    return nome;
}

// Called only by destino, which _Salvar runs for every packet before it opens the write
// transaction; that order is what makes "nada foi gravado" true.
[[noreturn]] void recusa(const QString &motivo)
{
    throw std::invalid_argument((motivo + QStringLiteral("; nada foi gravado.")).toStdString());
}

} // namespace

// Matches a packet to its table. colunas follows the packet's field order, so colunas[i] names the
// column of values[i] in each row, and chaves holds positions in that same order; aplica depends
// on both.
TdmBase::Destino TdmBase::destino(Provedor &p, const QString &nome)
{
    nomeSimples(p.tabela);
    // A dataset registered without fields takes its columns from the system tables, once, since
    // the list stays in the provider. The table name is compared in upper case, as Firebird stores
    // unquoted names, and TRIM removes the padding of the stored field names.
    if (p.campos.isEmpty()) {
        const FbResult r = m_conexao->select(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                                           "WHERE RDB$RELATION_NAME = ? ORDER BY RDB$FIELD_POSITION"),
                                             {p.tabela.toUpper()});
        for (const auto &linha : r.rows)
            p.campos << linha[0].toString();
        if (p.campos.isEmpty())
            recusa(QStringLiteral("A tabela %1 de '%2' não existe").arg(p.tabela, nome));
    }
    // Returns the name as registered or as the database has it, not as the packet spells it, or an
    // empty text when the column is unknown.
    auto definido = [&](const QString &campo) -> QString {
        for (const QString &c : std::as_const(p.campos))
            if (c.compare(campo, Qt::CaseInsensitive) == 0)
                return nomeSimples(c);
        return {};
    };
    Destino d;
    const auto &campos = p.dataSet->fields();
    for (const FieldDef &f : campos) {
        const QString coluna = definido(f.name);
        if (coluna.isEmpty())
            recusa(QStringLiteral("O pacote de '%1' traz um campo que %2 não tem: \"%3\"").arg(nome, p.tabela, f.name));
        d.colunas << coluna;
    }
    for (const QString &k : p.chaves) {
        const auto i = std::find_if(campos.begin(), campos.end(),
                                    [&](const FieldDef &f) { return f.name.compare(k, Qt::CaseInsensitive) == 0; });
        // A key must be both in the packet, which supplies its value, and among the known columns.
        if (i == campos.end() || definido(k).isEmpty())
            recusa(QStringLiteral("O pacote de '%1' não traz o campo-chave %2").arg(nome, k));
        d.chaves.push_back(static_cast<std::size_t>(i - campos.begin()));
    }
    // With no key the WHERE part that aplica builds would have no condition to pick the row.
    if (d.chaves.empty())
        recusa(QStringLiteral("'%1' não tem campo-chave").arg(nome));
    return d;
}

// Writes the dataset's change log in the transaction; the number of changes
// that found no row to change (a key that is gone).
int TdmBase::aplica(const Provedor &p, const Destino &d, FbTransaction &td)
{
    int erros = 0;
    QStringList onde;
    // One condition per key column, shared by updates and deletes: keys ANO and ID give "ANO = ?
    // AND ID = ?".
    for (const std::size_t k : d.chaves)
        onde << d.colunas[static_cast<qsizetype>(k)] + QStringLiteral(" = ?");
    for (const auto &linha : p.dataSet->storedRows()) {
        if (linha.status == ClientDataSet::RowStatus::Unmodified)
            continue;
        std::vector<DbValue> valores;
        QString sql;
        if (linha.status == ClientDataSet::RowStatus::Inserted) {
            QStringList marcas;
            for (std::size_t i = 0; i < linha.values.size(); ++i) {
                marcas << QStringLiteral("?");
                valores.push_back(linha.values[i]);
            }
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(p.tabela, d.colunas.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')));
        } else {
            if (linha.status == ClientDataSet::RowStatus::Deleted) {
                sql = QStringLiteral("DELETE FROM %1").arg(p.tabela);
            } else {
                QStringList sets;
                // Every column is set, changed or not, so the values match the markers one for
                // one.
                for (std::size_t i = 0; i < linha.values.size(); ++i) {
                    sets << d.colunas[static_cast<qsizetype>(i)] + QStringLiteral(" = ?");
                    valores.push_back(linha.values[i]);
                }
                sql = QStringLiteral("UPDATE %1 SET %2").arg(p.tabela, sets.join(QLatin1Char(',')));
            }
            sql += QStringLiteral(" WHERE ") + onde.join(QStringLiteral(" AND "));
            // An update looks for the row by its key before the edit: if ID went from 5 to 7, the
            // statement sets ID = 7 where ID = 5. With the new value it would miss the row.
            const auto &chaveDe = linha.status == ClientDataSet::RowStatus::Modified ? linha.original : linha.values;
            // The key values go last because the markers are filled in order and WHERE follows
            // SET.
            for (const std::size_t k : d.chaves)
                valores.push_back(chaveDe.at(k));
        }
        FbStatement st(td, sql, FbStatement::Markers::AsWritten);
        st.bindAll(valores);
        st.execute();
        // A key that is NULL also counts here, since "= NULL" matches no row.
        if (linha.status != ClientDataSet::RowStatus::Inserted && st.affectedRows() == 0)
            ++erros;
    }
    return erros;
}

// Takes either a list of names with a list of packets, paired by position, or one name with one
// packet. Returns true only after the commit; on failure resultado stays empty and the reason is
// in MsgErro.
bool TdmBase::_Salvar(const QVariant &nomes, const QVariant &pacotes, QByteArray &resultado)
{
    resultado.clear();
    std::vector<Provedor *> alvos;
    // Closes the datasets reached so far, so it also serves when a later name or packet fails.
    auto fechaTodos = [&] {
        for (const Provedor *p : alvos)
            p->dataSet->close();
    };
    try {
        QStringList listaNomes;
        QList<QByteArray> listaPacotes;
        if (nomes.typeId() == QMetaType::QStringList) {
            listaNomes = nomes.toStringList();
            listaPacotes = pacotes.value<QList<QByteArray>>();
        } else {
            listaNomes << nomes.toString();
            listaPacotes << pacotes.toByteArray();
        }
        if (listaNomes.size() != listaPacotes.size())
            throw std::invalid_argument("os nomes e os pacotes não correspondem");
        for (qsizetype i = 0; i < listaNomes.size(); ++i) {
            const auto it = m_provedores.find(listaNomes[i].toUpper());
            if (it == m_provedores.end())
                throw std::invalid_argument(QStringLiteral("'%1' não é um conjunto de dados do módulo").arg(listaNomes[i]).toStdString());
            alvos.push_back(&it->second);
            DataPacket::read(*it->second.dataSet, listaPacotes[i]);
        }
        if (!m_conexao)
            throw std::runtime_error("sem conexão");
        // every packet is checked before anything is written
        std::vector<Destino> destinos;
        for (qsizetype i = 0; i < listaNomes.size(); ++i)
            destinos.push_back(destino(*alvos[static_cast<std::size_t>(i)], listaNomes[i]));
        int erros = 0;
        {
            FbTransaction td(*m_conexao); // rolled back when a write throws
            for (std::size_t i = 0; i < alvos.size(); ++i)
                if (alvos[i]->dataSet->changeCount() > 0)
                    erros += aplica(*alvos[i], destinos[i], td);
            // One missed row undoes the whole save: with two datasets, a deleted row in the second
            // also takes back the first one's inserts.
            if (erros == 0)
                td.commit();
            else
                td.rollback();
        }
        if (erros > 0) {
            // A change that found no row: nothing was written.
            Tratar_Erro_Base(QStringLiteral("Registro alterado ou excluído por outro usuário."));
            fechaTodos();
            return false;
        }
        // The change logs are merged only once the commit has succeeded, so the packet written
        // next shows the rows as stored, with no pending changes.
        for (const Provedor *p : alvos)
            p->dataSet->mergeChangeLog();
        // Only the first dataset named goes back to the caller, even when several were saved.
        resultado = DataPacket::write(*alvos.front()->dataSet);
        fechaTodos();
        return true;
    } catch (const std::exception &e) {
        Tratar_Erro_Base(QString::fromUtf8(e.what()));
    } catch (...) {
        Tratar_Erro_Base(QStringLiteral("Erro ao salvar."));
    }
    fechaTodos();
    return false;
}

// Draws the next key of a table from the procedure GEN_PK, with the name trimmed and in upper
// case. An empty or NULL answer throws, so a caller never receives a key without a value.
DbValue TdmBase::Gerar_PGE(const QString &vTabela)
{
    if (!m_conexao)
        throw std::runtime_error("Gerar_PGE: sem conexão");
    const FbResult r = m_conexao->select(QStringLiteral("SELECT ID FROM GEN_PK(?, 1)"), {vTabela.trimmed().toUpper()});
    if (r.rows.empty() || r.rows[0].empty() || r.rows[0][0].isNull())
        throw std::runtime_error("Gerar_PGE: o gerador não devolveu chave");
    return r.rows[0][0];
}

void TdmBase::Tratar_Erro_Base(const QString &vErro)
{
    QString erro = vErro;
    // Strips blanks and control characters up to U+0020 from both ends. It is used only to test
    // for emptiness; the message itself is stored untrimmed.
    auto semControle = [](QString s) {
        while (!s.isEmpty() && s.front().unicode() <= ' ')
            s.remove(0, 1);
        while (!s.isEmpty() && s.back().unicode() <= ' ')
            s.chop(1);
        return s;
    };
    if (semControle(erro).isEmpty())
        return;
    if (erro == QLatin1String("Operation aborted"))
        erro = QStringLiteral("Operação Cancelada");
    // This is a substring test, so a repeated message is added once, and a text already contained
    // in a longer message is left out as well.
    if (MsgErro.contains(erro))
        return;
    if (semControle(MsgErro).isEmpty())
        MsgErro = erro;
    else
        MsgErro += QStringLiteral("\r\r") + erro;
}

// Messages pile up in MsgErro until they are cleared here, so an old error would otherwise appear
// beside those of the next operation.
void TdmBase::LimparMsgs()
{
    MsgSucesso.clear();
    MsgErro.clear();
    MsgPergunta.clear();
    ComponenteFocus.clear();
    ComponenteClick.clear();
    TabFocus.clear();
    TabFocus2.clear();
}

QString TdmBase::FormataComMascara(const QString &vMascara, const QVariant &vValor)
{
    const double v = (!vValor.isValid() || vValor.isNull()) ? 0.0 : vValor.toDouble();
    return Formatos::FormatFloat(QStringLiteral("#,") + vMascara + QStringLiteral(";-#,") + vMascara, v);
}
