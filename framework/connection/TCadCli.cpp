/*
 * Keeps the entity row of CADCLI in memory and answers the remaining questions about the database
 * with small queries made on demand. The constructor goes through refreshConnection, which opens
 * the connection when needed, sets the session's _DB variable and lets CarregaCliente complete the
 * columns and read the row once per DB number. FiltraDB puts m_db into the CADCLI and CONFIG_KORV
 * statements, so that number decides which entity they touch. Parameters, lock dates and the
 * structure version are read at first use and then kept.
 */
#include "framework/connection/TCadCli.h"

#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbError.h"
#include "framework/firebird/FbStatement.h"

#include <QRegularExpression>
#include <set>
#include <stdexcept>

namespace {

// The two names are compared, case included, with what the system tables hold, so they stay in
// upper case. The ddl has to create exactly that column; otherwise it is tried at each load and
// listed as not added.
struct ColunaInicial
{
    const char *tabela;
    const char *coluna;
    const char *ddl;
};

// The columns an older database may lack, in the order they are added.
const ColunaInicial kColunas[] = {
    {"CADCLI", "EST", "ALTER TABLE CADCLI ADD EST VARCHAR(2)"},
    {"CADCLI", "MEXER", "ALTER TABLE CADCLI ADD MEXER VARCHAR(4)"},
    {"CADCLI", "CGC", "ALTER TABLE CADCLI ADD CGC VARCHAR(18)"},
    {"CADCLI", "CLNT1", "ALTER TABLE CADCLI ADD CLNT1 VARCHAR(80)"},
    {"CADCLI", "CONTROLE_RESERVA", "ALTER TABLE CADCLI ADD CONTROLE_RESERVA VARCHAR(1)"},
    {"CADCLI", "CID", "ALTER TABLE CADCLI ADD CID VARCHAR(30)"},
    {"CADCLI", "SEMXML", "ALTER TABLE CADCLI ADD SEMXML VARCHAR(1)"},
    {"CADCLI", "CICLO_PPA", "ALTER TABLE CADCLI ADD CICLO_PPA INTEGER"},
    {"CADCLI", "PCASP", "ALTER TABLE CADCLI ADD PCASP VARCHAR(1)"},
    {"CADCLI", "CIDADE_IBGE", "ALTER TABLE CADCLI ADD CIDADE_IBGE VARCHAR(7)"},
    {"CADCLI", "CARREGA_XML", "ALTER TABLE CADCLI ADD CARREGA_XML VARCHAR(1)"},
    {"CADCLI", "EMPRESA", "ALTER TABLE CADCLI ADD EMPRESA INTEGER"},
    {"TABEMPRESA", "TIPO", "ALTER TABLE TABEMPRESA ADD TIPO INTEGER"},
};

using Par = std::pair<QString, QString>;

// Answers which (table, column) pairs exist. The system tables pad their names with blanks, and
// without TRIM no pair would equal the plain names looked up later. The list must not be empty,
// since "IN ()" is not valid SQL.
std::set<Par> colunasExistentes(FbConnection &conexao, const QStringList &tabelas)
{
    QString sql = QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME) TBL, TRIM(RF.RDB$FIELD_NAME) CLMN "
                                 "FROM RDB$RELATION_FIELDS RF WHERE RF.RDB$RELATION_NAME IN (");
    std::vector<DbValue> params;
    for (const QString &t : tabelas) {
        // Tested before the value is added, so the first table gives "?" and the next ", ?": two
        // tables make "IN (?, ?)".
        sql += params.empty() ? QStringLiteral("?") : QStringLiteral(", ?");
        params.emplace_back(t);
    }
    sql += u')';
    std::set<Par> found;
    for (const auto &row : conexao.select(sql, params).rows)
        found.emplace(row[0].toString(), row[1].toString());
    return found;
}

} // namespace

TCadCli::TCadCli(FbConnection &conexao, int db)
    : m_conexao(conexao), m_db(db)
{
    refreshConnection(db);
}

void TCadCli::refreshConnection(int db)
{
    // Must come before m_db is overwritten: a row loaded for another DB number is no longer valid
    // and has to be read again.
    if (db != m_db)
        m_atualizado = false;
    m_db = db;
    // A negative number also forgets the structure version, so EstruturaDB asks VERSAO again. It
    // does not open the connection; a closed one then leaves everything below undone.
    if (db < 0)
        m_nroScript = -1;
    else if (!m_conexao.isOpen())
        m_conexao.open();
    if (m_conexao.isOpen()) {
        // The context goes first, so the ALTERs and the SELECT of CarregaCliente already run with
        // _DB set.
        setContextoDB();
        CarregaCliente();
    }
}

void TCadCli::setContextoDB()
{
    if (!m_conexao.isOpen())
        return;
    try {
        m_conexao.execute(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('_DB', ?)"), {QString::number(m_db)});
    } catch (const FbError &) {
        // a database without SET_CONTEXTO works unchanged
    }
}

// With m_db 3, alias "CC" and palavra "WHERE" the result is "  WHERE CC.DB = 3 ". The blanks
// around it let callers append it directly to a table name or a condition.
QString TCadCli::FiltraDB(const QString &alias, const QString &palavra) const
{
    if (m_db < 0)
        return {};
    QString r = QStringLiteral(" ");
    if (!palavra.isEmpty())
        r += u' ' + palavra.trimmed() + u' ';
    if (!alias.isEmpty())
        r += alias.trimmed() + u'.';
    return r + QStringLiteral("DB = ") + QString::number(m_db) + u' ';
}

void TCadCli::CarregaCliente()
{
    if (!m_conexao.isOpen() || m_atualizado)
        return;
    // The parameters were read under the filter of the DB number then in force, so they are
    // dropped together with the old row.
    FECHA_CDS_PARAMETRO();

    // Each missing column is added on its own and committed, so one that
    // cannot be added (no rights, table in use) does not keep the others out.
    const std::set<Par> existentes = colunasExistentes(m_conexao, {QStringLiteral("CADCLI"), QStringLiteral("TABEMPRESA")});
    bool tentou = false;
    for (const ColunaInicial &c : kColunas) {
        if (existentes.count({QString::fromLatin1(c.tabela), QString::fromLatin1(c.coluna)}))
            continue;
        tentou = true;
        try {
            m_conexao.execute(QString::fromLatin1(c.ddl));
        } catch (const FbError &) {
            // reported below when the column is still missing
        }
    }
    m_naoAdicionadas.clear();
    // The list read before the ALTERs is enough here, because none of them creates ORDCRE.
    bool temOrdcre = existentes.count({QStringLiteral("CADCLI"), QStringLiteral("ORDCRE")}) > 0;
    if (tentou) {
        // The system tables are asked again instead of trusting the errors: a column another
        // session added in the meantime makes the ALTER fail, yet it is there.
        const std::set<Par> depois = colunasExistentes(m_conexao, {QStringLiteral("CADCLI"), QStringLiteral("TABEMPRESA")});
        for (const ColunaInicial &c : kColunas)
            if (!depois.count({QString::fromLatin1(c.tabela), QString::fromLatin1(c.coluna)}))
                m_naoAdicionadas << QString::fromLatin1(c.tabela) + u'.' + QString::fromLatin1(c.coluna);
    }

    // ORDCRE is read only where it exists: it is never added, and a database
    // without it must still start.
    const QString sql = QStringLiteral("SELECT CC.EST, CC.MEXER, CC.CGC, CC.SEMXML, CC.CLNT1, CC.CICLO_PPA, "
                                       "CC.CONTROLE_RESERVA, CC.CID, CC.CGC, CC.ENDERE, CC.PCASP, CC.CIDADE_IBGE, "
                                       "CC.CARREGA_XML, CC.EMPRESA%1 FROM CADCLI CC")
                            .arg(temOrdcre ? QStringLiteral(", CC.ORDCRE") : QString()) +
                        FiltraDB(QStringLiteral("CC"), QStringLiteral("WHERE"));
    FbResult r;
    try {
        r = m_conexao.select(sql);
    } catch (const FbError &e) {
        // A column that could not be added makes this SELECT fail too, so its name is joined to
        // the message while the codes, state and lines of the first error are kept.
        if (m_naoAdicionadas.isEmpty())
            throw;
        throw FbError(e.message() + QStringLiteral("\nColunas que não puderam ser criadas: ") +
                          m_naoAdicionadas.join(QStringLiteral(", ")),
                      e.gdsCodes(), e.sqlCode(), e.sqlState(), e.lines());
    }
    // Set only after the SELECT worked, so a failure leaves the load to be tried again. An empty
    // result counts as loaded and leaves the fields as they were.
    m_atualizado = true;
    if (r.rows.empty())
        return;
    // Reads by name, so neither CGC being selected twice nor the optional ORDCRE shifts the other
    // columns.
    auto texto = [&r](const char *coluna) { return r.value(0, QString::fromLatin1(coluna)).toString(); };
    m_exercicio = texto("MEXER");
    m_estado = texto("EST");
    m_cnpj = texto("CGC");
    m_semXml = texto("SEMXML") == u"S";
    m_carregaXml = texto("CARREGA_XML") == u"S";
    m_clnt1 = texto("CLNT1");
    m_cicloPpa = static_cast<int>(r.value(0, QStringLiteral("CICLO_PPA")).toInt());
    m_controleReserva = texto("CONTROLE_RESERVA") == u"S";
    m_cidade = texto("CID");
    m_endereco = texto("ENDERE");
    m_pcasp = texto("PCASP") == u"S";
    m_cidadeIbge = texto("CIDADE_IBGE");
    m_ordcre = temOrdcre && texto("ORDCRE") == u"S";
}

// A version of 0 or more means VERSAO was already read and the kept answer is returned: 15343
// gives false, 15344 gives true. An empty table or a NULL leaves -1, so the next call asks again.
// Errors reach the caller.
bool TCadCli::EstruturaDB()
{
    if (!m_conexao.isOpen() || m_nroScript >= 0)
        return m_estruturaDb;
    m_estruturaDb = false;
    const FbResult r = m_conexao.select(QStringLiteral("SELECT NROSCRIPT FROM VERSAO"));
    if (!r.rows.empty() && !r.rows[0][0].isNull()) {
        m_nroScript = static_cast<int>(r.rows[0][0].toInt());
        m_estruturaDb = m_nroScript >= 15344;
    }
    return m_estruturaDb;
}

// Gives -1 below the required structure version, even when m_db holds a number.
int TCadCli::DB()
{
    return EstruturaDB() ? m_db : -1;
}

// First column of the first row. A closed connection and an empty result both give "", so callers
// that must tell them apart test the connection themselves.
QString TCadCli::consultaTexto(const QString &sql)
{
    if (!m_conexao.isOpen())
        return {};
    const FbResult r = m_conexao.select(sql);
    return r.rows.empty() ? QString() : r.rows[0][0].toString();
}

QString TCadCli::Empresa()
{
    return consultaTexto(QStringLiteral("select empresa from cadcli ") + FiltraDB(QStringLiteral("CADCLI"), QStringLiteral("WHERE")));
}

// The filter continues the ON condition, hence "AND"; in an inner join this selects the same rows
// as a WHERE would.
QString TCadCli::EmpresaTipo()
{
    return consultaTexto(QStringLiteral("select a.tipo from tabempresa a inner join cadcli b on b.empresa = a.empresa ") +
                         FiltraDB(QStringLiteral("B"), QStringLiteral("AND")));
}

QString TCadCli::CHAVE()
{
    try {
        return consultaTexto(QStringLiteral("select CHAVE FROM CADCLI ") + FiltraDB(QStringLiteral("CADCLI"), QStringLiteral("WHERE")));
    } catch (const FbError &) {
        return {};
    }
}

// A NULL orcamento becomes 'IMPLANTADO' and answers true; any other text answers false, and so
// does a missing row, which reads as "".
bool TCadCli::Implantado()
{
    if (!m_conexao.isOpen())
        return false;
    return consultaTexto(QStringLiteral("select coalesce(orcamento, 'IMPLANTADO') as orcamento from cadcli ") +
                         FiltraDB(QStringLiteral("CADCLI"), QStringLiteral("WHERE"))) == u"IMPLANTADO";
}

namespace {

// A column name the program passes: letters, digits and "_" only, so that
// it can be written into the statement's text.
const QString &nomeDeColuna(const QString &coluna)
{
    // The first character must be a letter, so an empty name, "_X" and "A B" are refused.
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    if (!nome.match(coluna).hasMatch())
        throw FbError(QStringLiteral("Nome de coluna inválido: \"%1\".").arg(coluna));
    return coluna;
}

} // namespace

// A closed connection raises here, because consultaTexto would return "" and a lock date would
// look blank.
QString TCadCli::leColuna(const QString &coluna)
{
    if (!m_conexao.isOpen())
        throw FbError(QStringLiteral("A conexão com o banco de dados não está aberta."));
    return consultaTexto(QStringLiteral("select ") + nomeDeColuna(coluna) + QStringLiteral(" FROM CADCLI ") +
                         FiltraDB(QStringLiteral("CADCLI"), QStringLiteral("WHERE")));
}

// A blank copy counts as unread and is queried at each call; once filled, it stays until
// gravaGuardada replaces it.
QString TCadCli::colunaGuardada(const QString &coluna, QString &guardada)
{
    if (guardada.trimmed().isEmpty())
        guardada = leColuna(coluna);
    return guardada;
}

// The write comes first: when it throws, the copy still holds the earlier value.
void TCadCli::gravaGuardada(const QString &coluna, const QString &valor, QString &guardada)
{
    SetCampo(coluna, valor);
    guardada = valor;
}

QString TCadCli::RETORNA_PARAMETRO(const QString &modulo, const QString &parametro)
{
    if (!m_conexao.isOpen())
        return {};
    // The map is filled apart and moved in at the end, so a failed read leaves no half-filled
    // cache. On a repeated key the first row wins.
    if (!m_parametros) {
        std::map<Par, QString> cache;
        const FbResult r = m_conexao.select(QStringLiteral("SELECT A.MODULO, A.PARAMETRO, A.VALOR FROM CONFIG_KORV A ") +
                                            FiltraDB(QStringLiteral("A"), QStringLiteral("WHERE")));
        for (const auto &row : r.rows)
            cache.emplace(Par{row[0].toString(), row[1].toString()}, row[2].toString());
        m_parametros = std::move(cache);
    }
    const auto it = m_parametros->find({modulo, parametro});
    return it == m_parametros->end() ? QString() : it->second.trimmed();
}

// The name is looked up among the result's columns and never enters the SQL text, so it needs no
// nomeDeColuna. An unknown column raises even when there is no row.
QString TCadCli::GetCampo(const QString &campo)
{
    const FbResult r = m_conexao.select(QStringLiteral("select * from cadcli ") + FiltraDB(QStringLiteral("CADCLI"), QStringLiteral("WHERE")));
    const int i = r.indexOf(campo);
    if (i < 0)
        throw std::runtime_error(
            (QStringLiteral("Campo: ") + campo + QStringLiteral(" não encontrado na tabela cadcli.") + u'\n' +
             QStringLiteral("Por favor atualizar o sistema ou entra em contato com o nosso suporte"))
                .toStdString());
    return r.rows.empty() ? QString() : r.rows[0][static_cast<std::size_t>(i)].toString();
}

// nomeDeColuna raises before anything is executed. While m_db is negative the filter is empty and
// the UPDATE covers the whole table.
void TCadCli::SetCampo(const QString &campo, const QString &valor)
{
    const QString filtro = FiltraDB(QStringLiteral("CADCLI"), QStringLiteral("WHERE"));
    if (valor.isEmpty())
        m_conexao.execute(QStringLiteral("UPDATE CADCLI SET ") + nomeDeColuna(campo) + QStringLiteral(" = NULL ") + filtro);
    else
        m_conexao.execute(QStringLiteral("UPDATE CADCLI SET ") + nomeDeColuna(campo) + QStringLiteral(" = ? ") + filtro, {valor});
}
