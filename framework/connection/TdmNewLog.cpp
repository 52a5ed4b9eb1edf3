/*
 * Writes audit entries. The Log methods describe an event in an Entrada and hand it to registra,
 * which chooses between two routes: a database with its own log triggers gets session variables
 * and a short text through ILogDB, while another gets a row in LOG_DB. For that row the user's CPF
 * comes from the caller, from the cached user or from SENHA. The INSERT has two forms, and
 * m_estruturaDB must agree with m_sqlLog when the parameters are built. m_ignoraLog silences both
 * routes.
 */
#include "framework/connection/TdmNewLog.h"

#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbStatement.h"
#include "framework/data/Formatos.h"
#include "framework/connection/LogDB.h"
#include "framework/connection/TCadCli.h"

namespace {

const QString quebra = QStringLiteral("\r\n");

// Serves to tell a filled CPF from an empty mask: "111.222.333-44" becomes "11122233344", while "
// .   .   -  " becomes "". The CPF that is stored keeps its punctuation.
QString semPontuacao(const QString &cpf)
{
    QString r = cpf;
    r.remove(u'.');
    r.remove(u'-');
    return r.trimmed();
}

// NULL and empty text count as no value; zero, false and a text of blanks are values and are
// logged.
bool semValor(const DbValue &v)
{
    return v.isNull() || (v.type() == DbValue::Type::Text && v.toString().isEmpty());
}

// The key columns of a table: its primary key, or its IXU_ unique keys.
const char *const colunasChave =
    "SELECT C.RDB$RELATION_NAME AS TABELA, I.RDB$FIELD_NAME AS CAMPO, I.RDB$FIELD_POSITION AS POSICAO, "
    "F.RDB$FIELD_TYPE AS TIPO, T.RDB$TYPE_NAME AS TIPO_NOME, F.RDB$FIELD_LENGTH AS TAMANHO "
    "FROM RDB$INDEX_SEGMENTS I "
    "JOIN RDB$RELATION_CONSTRAINTS C ON C.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
    "LEFT JOIN RDB$RELATION_FIELDS R ON R.RDB$RELATION_NAME = C.RDB$RELATION_NAME AND R.RDB$FIELD_NAME = I.RDB$FIELD_NAME "
    "LEFT JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
    "LEFT JOIN RDB$TYPES T ON T.RDB$TYPE = F.RDB$FIELD_TYPE AND T.RDB$FIELD_NAME = 'RDB$FIELD_TYPE' "
    "WHERE C.RDB$RELATION_NAME = :TABELA ";
// Appended to colunasChave, which ends in a blank. The order by position matters, since linhaChave
// looks at the first column to see whether the key changed.
const char *const condicaoPK = "AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY I.RDB$FIELD_POSITION";
// A table may have several such keys; they follow one another, index by index, and linhaChave
// writes their columns on a single line.
const char *const condicaoUnqIXU =
    "AND C.RDB$CONSTRAINT_NAME LIKE 'IXU_%' AND C.RDB$CONSTRAINT_TYPE = 'UNIQUE' "
    "ORDER BY I.RDB$INDEX_NAME, I.RDB$FIELD_POSITION";

// Case is ignored because the key names come from the system tables, while the field names come
// from the data set. -1 means the data set lacks the column.
int indiceCampo(const std::vector<FieldDef> &campos, const QString &nome)
{
    for (std::size_t i = 0; i < campos.size(); ++i)
        if (campos[i].name.compare(nome, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

// An index outside the row, -1 included, gives a null value, so a record without original values
// can be asked for them.
DbValue valorEm(const std::vector<DbValue> &valores, int i)
{
    return i >= 0 && i < static_cast<int>(valores.size()) ? valores[static_cast<std::size_t>(i)] : DbValue();
}

} // namespace

// The names must follow the order of TAcao, whose value is the index. TAcaoLogDB is ordered
// differently: position 9 is LAYOUT here and BACKUP there, so an action passes from one to the
// other by name and never by number.
QString nomeAcao(TAcao acao)
{
    static const char *const nomes[] = {"INCLUIU", "ALTEROU", "EXCLUIU", "EXECUTOU", "ENTROU", "SAIU", "SQL",
                                        "ERRO", "MSG", "LAYOUT", "IMPLANTA", "TERMO", "AUTORIZA", "BACKUP"};
    return QString::fromLatin1(nomes[static_cast<int>(acao)]);
}

TdmNewLog::TdmNewLog(TCadCli *cadCli)
    : m_cadCli(cadCli)
{
    // Every report data module creates one: a database without VERSAO, or a
    // failed read, leaves the single-database form and never stops the
    // statement being created.
    try {
        logEstruturaDB();
    } catch (...) {
        m_estruturaDB = false;
        // The error left logEstruturaDB before it built the statement, so it is built here in the
        // short form.
        montaSqlLog();
    }
}

QString TdmNewLog::GetEnvVarValue(const QString &VarName)
{
    return qEnvironmentVariable(VarName.toLocal8Bit().constData());
}

// The flag drops to false first, so an error raised by EstruturaDB does not leave an earlier true
// standing. Without a TCadCli the answer is false.
void TdmNewLog::logEstruturaDB()
{
    m_estruturaDB = false;
    m_estruturaDB = m_cadCli && m_cadCli->EstruturaDB();
    montaSqlLog();
}

void TdmNewLog::montaSqlLog()
{
    // The wide CAST lets a long name or CPF arrive whole and be cut to 255 or 18 characters by
    // SUBSTRING instead of being refused. The outer TRIM removes a blank left at the cut. The text
    // ends with the parenthesis that both INSERT forms open.
    const QString valores = QStringLiteral(
        "TRIM(SUBSTRING(TRIM(CAST(:USUARIO AS VARCHAR(2000))) FROM 1 FOR 255)), "
        "TRIM(SUBSTRING(TRIM(CAST(:CPF AS VARCHAR(2000))) FROM 1 FOR 18)), :ACAO, :TABELA, :LOG, :SQL, "
        ":CAMINHOARQ, :NOMEARQ, :VERSAOARQ)");
    // The long form has two more parameters, PK_LOG_DB and DB, which registra supplies under the
    // same flag.
    m_sqlLog = m_estruturaDB
                   ? QStringLiteral("INSERT INTO LOG_DB (PK_LOG_DB, DB, USUARIO, CPF, ACAO, TABELA, LOG, SQL, CAMINHOARQ, "
                                    "NOMEARQ, VERSAOARQ) VALUES (:PK_LOG_DB, :DB, ") + valores
                   : QStringLiteral("INSERT INTO LOG_DB (USUARIO, CPF, ACAO, TABELA, LOG, SQL, CAMINHOARQ, NOMEARQ, "
                                    "VERSAOARQ) VALUES (") + valores;
}

// Tells whether the database keeps its own log and, if so, announces this program and user to the
// session. The announcement is made at each call, the search for the trigger only when the
// database name changes.
bool TdmNewLog::logPorTriggers()
{
    if (!m_conexao || !m_conexao->isOpen())
        return false;
    const QString banco = m_conexao->params().database.trimmed();
    if (banco != m_camCnxDataBase) {
        m_camCnxDataBase = banco;
        // The presence of this one trigger stands for the whole trigger log.
        m_logPorTriggers = !m_conexao
                                ->select(QStringLiteral("SELECT FIRST 1 RDB$TRIGGER_NAME AS TRIGGER_NAME FROM RDB$TRIGGERS "
                                                        "WHERE RDB$TRIGGER_NAME = 'TLOG_CADCLI'"))
                                .rows.empty();
    }
    if (m_logPorTriggers)
        GetLogDB(m_conexao)->iniciaLog().logNomeUsuarioKORV(m_korvUsuario);
    return m_logPorTriggers;
}

// Starts with "AND", so it can only follow an existing condition. It is empty below the required
// structure version and while the DB number is negative.
QString TdmNewLog::filtroDB(const QString &alias)
{
    if (!m_cadCli || !m_cadCli->EstruturaDB())
        return {};
    return m_cadCli->FiltraDB(alias, QStringLiteral("AND"));
}

// Returns NOME and CPF, in that order, or an empty vector. The connection must be open, which both
// callers test. The descending order makes a user with a CPF come before a namesake whose CPF is
// blank. condicao is the program's own text, with one "?" for each of valores.
std::vector<DbValue> TdmNewLog::buscaSenha(const QString &condicao, const std::vector<DbValue> &valores)
{
    const FbResult r = m_conexao->select(QStringLiteral("SELECT FIRST 1 NOME, CPF FROM SENHA WHERE ") + condicao +
                                             filtroDB(QStringLiteral("SENHA")) + QStringLiteral(" ORDER BY CPF DESC"),
                                         valores);
    return r.rows.empty() ? std::vector<DbValue>{} : r.rows[0];
}

// A CPF given by the caller wins and becomes the cached one. Without it, a name other than the
// cached one is looked up in SENHA, and the same name is answered from the cache. A null value
// means no CPF is known.
DbValue TdmNewLog::getUsuarioCPF(const QString &_Usuario, const QString &_CPF)
{
    if (!semPontuacao(_CPF).isEmpty()) {
        m_usuarioAtivo = _Usuario.trimmed();
        m_usuarioCPF = _CPF.trimmed();
        return DbValue(m_usuarioCPF);
    }
    // Case and outer blanks do not make another user. An empty name with nothing cached is equal
    // too, so it causes no query.
    if (m_usuarioAtivo.trimmed().toUpper() != _Usuario.trimmed().toUpper()) {
        if (!m_conexao || !m_conexao->isOpen())
            return {};
        // The name is kept even when the search finds nothing, so a user without a CPF is searched
        // once and later calls end at the null value below.
        m_usuarioAtivo = _Usuario.trimmed();
        m_usuarioCPF.clear();
        const auto linha = buscaSenha(QStringLiteral("UPPER(TRIM(NOME)) = ?"), {DbValue(_Usuario.trimmed().toUpper())});
        if (!linha.empty() && !semPontuacao(linha[1].toString()).isEmpty()) {
            m_usuarioCPF = linha[1].toString().trimmed();
            return DbValue(m_usuarioCPF);
        }
        return {};
    }
    if (!m_usuarioCPF.trimmed().isEmpty())
        return DbValue(m_usuarioCPF);
    return {};
}

// Tries the most complete data first and stops at the first success; when no attempt succeeds, the
// cached user stays as it was.
void TdmNewLog::setUsuarioCPF(const QString &_vKORV_Login, const QString &_vKORV_Usuario, const QString &_vKORV_UsuarioCPF)
{
    const QString login = _vKORV_Login.trimmed();
    const QString nome = _vKORV_Usuario.trimmed();
    const QString cpf = _vKORV_UsuarioCPF.trimmed();
    const bool temCpf = !semPontuacao(cpf).isEmpty();
    const bool consulta = m_conexao && m_conexao->isOpen();
    // A row found without a CPF counts as a miss, so the next attempt still runs.
    auto comCpf = [](const std::vector<DbValue> &l) { return !l.empty() && !semPontuacao(l[1].toString()).isEmpty(); };
    const QString porLogin = QStringLiteral("TRIM(LOGIN) = ?");
    const QString porNome = QStringLiteral("UPPER(TRIM(NOME)) = ?");

    if (!nome.isEmpty() && temCpf) {
        m_usuarioAtivo = nome;
        m_usuarioCPF = cpf;
        return;
    }
    // The name is empty here, since a name with a CPF has already returned. SENHA supplies the
    // name and the caller's CPF is kept.
    if (consulta && !login.isEmpty() && temCpf) {
        if (const auto l = buscaSenha(porLogin, {DbValue(login)}); comCpf(l)) {
            m_usuarioAtivo = l[0].toString().trimmed();
            m_usuarioCPF = cpf;
            return;
        }
    }
    // No CPF was given at this point. Login and name must belong to the same row, and the CPF
    // comes from it.
    if (consulta && !login.isEmpty() && !nome.isEmpty()) {
        if (const auto l = buscaSenha(porLogin + QStringLiteral(" AND ") + porNome, {DbValue(login), DbValue(nome.toUpper())});
            comCpf(l)) {
            m_usuarioAtivo = nome;
            m_usuarioCPF = l[1].toString().trimmed();
            return;
        }
    }
    // Also reached when login and name did not match together: the login then decides, and the
    // name in SENHA replaces the one given.
    if (consulta && !login.isEmpty() && !temCpf) {
        if (const auto l = buscaSenha(porLogin, {DbValue(login)}); comCpf(l)) {
            m_usuarioAtivo = l[0].toString().trimmed();
            m_usuarioCPF = l[1].toString().trimmed();
            return;
        }
    }
    // Last resort, by name alone, where namesakes are possible and buscaSenha's order picks one.
    if (consulta && !nome.isEmpty() && !temCpf) {
        if (const auto l = buscaSenha(porNome, {DbValue(nome.toUpper())}); comCpf(l)) {
            m_usuarioAtivo = nome;
            m_usuarioCPF = l[1].toString().trimmed();
        }
    }
}

// Text stays empty for NULL and for an empty string, and both come out as "Em branco".
QString TdmNewLog::formataValor(const FieldDef &campo, const DbValue &valor)
{
    QString texto;
    if (!valor.isNull()) {
        switch (campo.type) {
        case FieldType::String:
        case FieldType::Memo:
            texto = valor.toString();
            break;
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::LargeInt:
            texto = QString::number(valor.toInt());
            break;
        case FieldType::Boolean:
            texto = valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
            break;
        case FieldType::Float:
            // The mask asks for two to five decimals. The comma is turned into a point, so
            // "1234,50" is logged as "1234.50" whatever the decimal separator.
            texto = Formatos::FormatFloat(QStringLiteral("0.00###"), valor.toDouble()).replace(u',', u'.');
            break;
        case FieldType::Currency:
        case FieldType::Bcd:
            texto = Formatos::FormatFloat(QStringLiteral("0.00###"), valor.toDecimal()).replace(u',', u'.');
            break;
        case FieldType::Date:
            texto = valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
            break;
        case FieldType::Time:
            texto = valor.toTime().toString(QStringLiteral("HH:mm:ss"));
            break;
        case FieldType::DateTime:
            texto = valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            break;
        // Contents of this type are not written out; the entry shows "Em branco" for them.
        case FieldType::Blob:
            break;
        }
    }
    return texto.isEmpty() ? QStringLiteral("Em branco") : texto;
}

// For a changed key the line reads "Old PK: ID=5 -> New PK: ID=7". A deletion has only the Old
// part, an insertion only the New part, and a modification that keeps the key only the Old part.
QString TdmNewLog::linhaChave(const char *condicao, const char *rotulo, const QString &tabela,
                              const std::vector<FieldDef> &campos, const ClientDataSet::StoredRow &registro,
                              TUpdateKind kind, bool obrigatoria)
{
    const FbResult r = m_conexao->select(QString::fromLatin1(colunasChave) + QString::fromLatin1(condicao), FbParams{{QStringLiteral("TABELA"), DbValue(tabela)}});
    // No row means the table is unknown or has no key of this kind. The required key then gives a
    // fixed message, the optional one an empty text that textoRegistro leaves out. Past this test
    // colunas has at least one name, which first() below needs.
    if (r.rows.empty())
        return obrigatoria ? QStringLiteral("Tabela não existe... Erro no processo de LOG") : QString();
    QStringList colunas;
    for (const auto &row : r.rows)
        colunas << row[1].toString().trimmed();
    const QString nome = QString::fromLatin1(rotulo);
    // Only a modified record has its earlier state in original; a deleted one is described by
    // values.
    const std::vector<DbValue> &antigos = kind == TUpdateKind::ukModify ? registro.original : registro.values;
    QString linha;
    if (kind != TUpdateKind::ukInsert) {
        linha = QStringLiteral("Old ") + nome + u':';
        for (const QString &c : std::as_const(colunas)) {
            const int i = indiceCampo(campos, c);
            // "-1" marks a key column that the data set did not bring.
            linha += u' ' + c + u'=' + (i < 0 ? QStringLiteral("-1") : formataValor(campos[static_cast<std::size_t>(i)], valorEm(antigos, i)));
        }
    }
    const int primeira = indiceCampo(campos, colunas.first());
    const bool chaveMudou = kind == TUpdateKind::ukModify && primeira >= 0 &&
                            !(valorEm(registro.values, primeira) == valorEm(registro.original, primeira));
    if (kind == TUpdateKind::ukInsert || chaveMudou) {
        linha += QStringLiteral(" -> New ") + nome + u':';
        for (const QString &c : std::as_const(colunas)) {
            const int i = indiceCampo(campos, c);
            linha += u' ' + c + u'=' + (i < 0 ? QStringLiteral("-1") : formataValor(campos[static_cast<std::size_t>(i)], valorEm(registro.values, i)));
        }
    }
    return linha;
}

QString TdmNewLog::textoRegistro(const QString &tabela, const std::vector<FieldDef> &campos,
                                 const ClientDataSet::StoredRow &registro, TUpdateKind kind)
{
    // The system tables hold ordinary names in upper case, and the name is compared with them as a
    // parameter.
    const QString t = tabela.trimmed().toUpper();
    QStringList linhas;
    linhas << linhaChave(condicaoPK, "PK", t, campos, registro, kind, true);
    if (const QString unq = linhaChave(condicaoUnqIXU, "UNQ_IXU", t, campos, registro, kind, false); !unq.isEmpty())
        linhas << unq;
    linhas << QString();
    switch (kind) {
    case TUpdateKind::ukInsert: linhas << QStringLiteral("---[ Registro Incluído ]---"); break;
    case TUpdateKind::ukModify: linhas << QStringLiteral("---[ Campo(s) Alterado(s) ]---"); break;
    case TUpdateKind::ukDelete: linhas << QStringLiteral("---[ Registro Excluído ]---"); break;
    }
    linhas << QString();
    for (std::size_t i = 0; i < campos.size(); ++i) {
        const FieldDef &f = campos[i];
        const int k = static_cast<int>(i);
        const DbValue novo = valorEm(registro.values, k);
        if (kind == TUpdateKind::ukInsert) {
            // Insertions and deletions list only the fields that hold something, which keeps wide
            // tables readable.
            if (!semValor(novo))
                linhas << f.name + u'=' + formataValor(f, novo);
        } else if (kind == TUpdateKind::ukDelete) {
            if (!semValor(novo))
                linhas << f.name + u'=' + formataValor(f, novo);
        } else {
            const DbValue antigo = valorEm(registro.original, k);
            // Unchanged fields are skipped, so the list shows just the differences.
            if (antigo == novo)
                continue;
            // An emptied field is named as such: "UF -> Old=SP -> New=Apagou". An old value that
            // was empty appears as "Em branco" instead.
            linhas << f.name + QStringLiteral(" -> Old=") + formataValor(f, antigo) + QStringLiteral(" -> New=") +
                          (semValor(novo) ? QStringLiteral("Apagou") : formataValor(f, novo));
        }
    }
    return linhas.join(quebra) + quebra;
}

// Ends with a blank line; extra, when there is one, becomes a third line before it.
QString TdmNewLog::linhasMaquina(const QString &computador, const QString &usuario, const QString &extra) const
{
    QString texto = QStringLiteral("Computador utilizado: ") + computador + quebra + QStringLiteral("Usuário do Windows: ") +
                    usuario + quebra;
    if (!extra.isEmpty())
        texto += extra + quebra;
    return texto + quebra;
}

// Takes the trigger route when the database has one and never writes LOG_DB itself in that case.
// Otherwise it inserts the row, and a failure reaches the caller.
void TdmNewLog::registra(const QString &usuario, const QString &cpf, const Entrada &e)
{
    if (logPorTriggers()) {
        auto log = GetLogDB(m_conexao);
        // Logging is switched in the session, not merely skipped here. Each later entry sets the
        // state again, so clearing m_ignoraLog takes effect with the next one.
        if (m_ignoraLog) {
            log->logDesligado();
            return;
        }
        log->logLigado();
        // Record changes come with paraTrigger false and send only the session state. For the
        // others the action is matched by name, and a name without a match writes nothing. The
        // loop ends at TABDEF, so that must remain the last action of TAcaoLogDB.
        if (e.paraTrigger) {
            // The entry's ACAO is the name of the database log's action.
            for (int i = 0; i <= static_cast<int>(TAcaoLogDB::TABDEF); ++i)
                if (e.acao == nomeAcaoLogDB(static_cast<TAcaoLogDB>(i))) {
                    log->addTextoLog(e.textoTrigger, static_cast<TAcaoLogDB>(i), -1);
                    break;
                }
        }
        return;
    }
    if (m_ignoraLog)
        return;
    // Decided again for each row, because TCadCli may have read the version since; it must precede
    // the parameters, which depend on the flag.
    logEstruturaDB();
    // geraLog runs only here, so the record's text and its two key queries cost nothing when the
    // entry is ignored or left to the triggers.
    const QString texto = e.geraLog ? e.geraLog() : e.log;
    // The user is cut to the same 255 characters as in the statement. getUsuarioCPF may query
    // SENHA and change the cached user. SQL is written as NULL, since statements go into LOG.
    FbParams p{
        {QStringLiteral("USUARIO"), DbValue(usuario.trimmed().left(255).trimmed())},
        {QStringLiteral("CPF"), getUsuarioCPF(usuario, cpf)},
        {QStringLiteral("ACAO"), DbValue(e.acao)},
        {QStringLiteral("TABELA"), e.tabela},
        {QStringLiteral("LOG"), DbValue(texto)},
        {QStringLiteral("SQL"), DbValue()},
        {QStringLiteral("CAMINHOARQ"), DbValue(MaquinaLog::caminhoPrograma())},
        {QStringLiteral("NOMEARQ"), DbValue(MaquinaLog::nomePrograma())},
        {QStringLiteral("VERSAOARQ"), DbValue(MaquinaLog::versaoPrograma())},
    };
    // These two exist only in the long INSERT, so the same flag that chose the statement adds
    // them.
    if (m_estruturaDB) {
        p[QStringLiteral("PK_LOG_DB")] = DbValue(-1);
        p[QStringLiteral("DB")] = DbValue(m_cadCli->DB());
    }
    if (!m_conexao)
        throw std::logic_error("TdmNewLog: no connection");
    m_conexao->execute(m_sqlLog, p);
}

void TdmNewLog::Log(const QString &_Usuario, const QString &_Tabela, const std::vector<FieldDef> &campos,
                    const ClientDataSet::StoredRow &registro, TUpdateKind _UpdateKind)
{
    // The empty CPF makes getUsuarioCPF answer from the cache or from SENHA.
    Log_CPF(_Usuario, QString(), _Tabela, campos, registro, _UpdateKind);
}

void TdmNewLog::Log_CPF(const QString &_Usuario, const QString &_CPF, const QString &_Tabela,
                        const std::vector<FieldDef> &campos, const ClientDataSet::StoredRow &registro,
                        TUpdateKind _UpdateKind)
{
    Entrada e;
    e.paraTrigger = false;
    e.acao = _UpdateKind == TUpdateKind::ukInsert   ? QStringLiteral("INCLUIU")
             : _UpdateKind == TUpdateKind::ukModify ? QStringLiteral("ALTEROU")
                                                    : QStringLiteral("EXCLUIU");
    e.tabela = DbValue(_Tabela.trimmed().toUpper());
    // Captures the arguments by reference, which holds because registra calls it before returning;
    // it must not be kept for later.
    e.geraLog = [&] { return textoRegistro(_Tabela, campos, registro, _UpdateKind); };
    registra(_Usuario, _CPF, e);
}

void TdmNewLog::Log_Login(const QString &_Usuario, const QString &_CPF)
{
    Entrada e;
    e.acao = QStringLiteral("ENTROU");
    // Without an address the parentheses stay empty, as in "HOST ()".
    e.log = linhasMaquina(MaquinaLog::nomeComputador() + QStringLiteral(" (") + MaquinaLog::enderecoIP() + u')',
                          MaquinaLog::usuarioSO(), {});
    // The trigger route needs no machine data in the text, as iniciaLog has already given the
    // computer and system user to the session.
    e.textoTrigger = QStringLiteral("Entrou no sistema.");
    registra(_Usuario, _CPF, e);
}

// The machine's facts come from the caller instead of MaquinaLog, and they show only in a LOG_DB
// row; on the trigger route the entry equals that of Log_Login.
void TdmNewLog::Log_Login_Completo(const QString &_Usuario, const QString &_CPF, const QString &_Computador,
                                   const QString &_UserWindows, const QString &_Ip)
{
    Entrada e;
    e.acao = QStringLiteral("ENTROU");
    e.log = linhasMaquina(_Computador + QStringLiteral(" (") + _Ip + u')', _UserWindows, {});
    e.textoTrigger = QStringLiteral("Entrou no sistema.");
    registra(_Usuario, _CPF, e);
}

void TdmNewLog::Log_Login_Erro(const QString &_Usuario, const QString &_CPF)
{
    const QString recusa = QStringLiteral("Tentativa de acesso com usuário '") + _Usuario +
                           QStringLiteral("' não cadastrado ou senha inválida.");
    Entrada e;
    // Written as text because nomeAcao has no such action; TAcaoLogDB does, so registra still
    // finds it.
    e.acao = QStringLiteral("ACESSO");
    e.log = linhasMaquina(MaquinaLog::nomeComputador() + QStringLiteral(" (") + MaquinaLog::enderecoIP() + u')',
                          MaquinaLog::usuarioSO(), recusa);
    e.textoTrigger = recusa;
    registra(_Usuario, _CPF, e);
}

void TdmNewLog::Log_Logout(const QString &_Usuario, const QString &_CPF)
{
    Entrada e;
    e.acao = QStringLiteral("SAIU");
    // No LOG text is filled in, so only the trigger route carries a sentence; in LOG_DB the action
    // itself tells the event.
    e.textoTrigger = QStringLiteral("Saiu do sistema.");
    try {
        registra(_Usuario, _CPF, e);
    } catch (...) {
        // leaving the program never fails on the log's account
    }
}

void TdmNewLog::Log_SQL(const QString &_Usuario, const QString &_CPF, const QString &_Log, TAcao _Acao)
{
    Entrada e;
    // Each name nomeAcao gives also exists in TAcaoLogDB, so none of these entries is lost on the
    // trigger route.
    e.acao = nomeAcao(_Acao);
    e.log = _Log;
    e.textoTrigger = _Log;
    registra(_Usuario, _CPF, e);
}

void TdmNewLog::Log_Msg(const QString &_Usuario, const QString &_CPF, const QString &_Log)
{
    Log_SQL(_Usuario, _CPF, _Log, TAcao::acMsg);
}

void TdmNewLog::Log_Implanta(const QString &_Usuario, const QString &_CPF, const QString &_Log)
{
    Log_SQL(_Usuario, _CPF, _Log, TAcao::acImplanta);
}

void TdmNewLog::Log_ExecSQL(const QString &_Usuario, const QString &_CPF, const QString &_Log,
                            const std::vector<std::pair<QString, DbValue>> &_Params)
{
    Entrada e;
    e.acao = QStringLiteral("EXECUTOU");
    e.log = _Log;
    // Takes the bare statement; the parameters added below reach only the LOG_DB text.
    e.textoTrigger = _Log;
    if (!_Params.empty()) {
        // After a blank line comes the heading, then another blank line and one "name=value" line
        // per parameter, such as "ID=5". The values are plain text, without formataValor's layout.
        e.log += quebra + quebra + QStringLiteral("---[ Parâmetros ]---") + quebra + quebra;
        for (const auto &[nome, valor] : _Params)
            e.log += nome + u'=' + valor.toString() + quebra;
    }
    registra(_Usuario, _CPF, e);
}
