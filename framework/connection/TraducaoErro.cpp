/*
 * Turns an error into the Portuguese message box shown to the user: a title, a text, an icon and a
 * flag asking for the connection to be reopened. An exception is first flattened by descreveErro
 * into an ErroDescrito holding class, message and Firebird codes, and traduzErro then picks the
 * rules for that class. Those rules look either at the numeric codes or at fragments of the
 * English message, and the first match wins, so the order of the tests is part of the behaviour.
 * What no rule recognises ends in generico. The functions keep no state between calls; failures to
 * open the database have their own pair of functions at the end.
 */
#include "framework/connection/TraducaoErro.h"

#include "framework/firebird/FbError.h"

#include <algorithm>
#include <array>
#include <utility>

// The text is stored as UTF-8 because toStdString encodes it that way; message() must decode
// what() with the same encoding or accented letters would be damaged.
DatasetError::DatasetError(const QString &message) : std::runtime_error(message.toStdString()) {}

QString DatasetError::message() const { return QString::fromUtf8(what()); }

// Same UTF-8 round trip as DatasetError. The separate type is what lets descreveErro give the
// error the Conversao class.
ConversionError::ConversionError(const QString &message) : std::runtime_error(message.toStdString()) {}

QString ConversionError::message() const { return QString::fromUtf8(what()); }

namespace {

// This and the other QString constants at namespace level are initialised at start-up, so the
// translation functions must not be called from static initialisers of other source files, which
// may run earlier.
const QString atencao = QStringLiteral("Atenção");

// The common box: fixed title, information icon unless another is given, and no reconnection.
// falhaConexao changes that last flag afterwards.
Traducao caixa(const QString &texto, IconeErro icone = IconeErro::Informacao)
{
    return {atencao, texto, icone, false};
}

// --- Firebird code table --------------------------------------------------

struct LinhaCodigo
{
    long codigo;
    // Null only in the corruption row, whose text depends on the support contact and is built by
    // textoCorrupcao.
    const char16_t *texto;
    bool comMensagem; // the error's own text follows
};

// 335544404 (database corruption) is built apart: its text names the support contact.
constexpr long codigoCorrupcao = 335544404;

// The declared size has to follow the number of rows: one row too many does not compile, while one
// too few leaves a zero-filled row that would match code 0 with no text. Each code appears once,
// so the row order has no effect. Codes also listed in codigosConexaoPerdida, such as 335544721,
// are answered by falhaConexao for the Firebird class; their rows here serve the ClienteFirebird
// class and direct calls of MensagemErroIB.
constexpr std::array<LinhaCodigo, 25> tabelaCodigos{{
    {335544321, u"Expressão numérica inválida ou string truncada. Contate Suporte", false},
    {335544324, u"Endereço inválido para o Banco de dados. Conexão não está Ativa", true},
    {335544346, u"Tabelas de Sistema Corrompidas", false},
    {335544363, u"Operação inválida. Transação inválida ou Nula. Reinicie o Computador ", false},
    {335544375, u"O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não foi "
                u"instalado\r(*) O Interbase Server foi desinstalado do Servidor\r(*) O Serviço do Interbase "
                u"Server não está sendo ativado na inicalização do Windows\rdigite CTRL+ALT+DEL Verifique se o "
                u"serviço INTERBASE SERVER está ativo",
     false},
    {335544402, u"Internal ERROR. ", true},
    {335544415, u"Internal ERROR. ", true},
    {335544451, u"A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo "
                u"atualizado por outro Usuário",
     false},
    {335544466, u"Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não foram "
                u"excluídos",
     false},
    {335544472, u"Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador", true},
    {335544517, u"Exceção encontrata no banco de dados. ", true},
    {335544531, u"Voce não pode entrar com um Registro NULO.", false},
    {335544665, u"Chave Primária já existente. Regitro não pode ser duplicado", false},
    {335544676, u"Falta de Memória no Servidor Interbase", false},
    {335544706, u"O Nome do Servidor não foi Encontrado ", true},
    {335544721, u"O servidor de rede selecionado no SetupServer não foi encontrado ", true},
    {335544722, u"Erro na Conexão de Rede Local ", true},
    {335544726, u"Erro Lendo dados da Conexão. Contate o Adminstrador da Rede", false},
    {335544741, u"Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na "
                u"\rlocalidade selecionada ou tente mais tarde.",
     false},
    {335544751, u"O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido", false},
    {335544753, u"Usuário Já Existente no Interbase", false},
    {335544754, u"Erro Adicionando Usuário", false},
    {335544755, u"Erro Modificando dados do Usuário", false},
    {335544756, u"Erro deletando Usuário do Servidor Interbase", false},
    {codigoCorrupcao, nullptr, false},
}};

// Works with an incomplete contact: without a name the sentence ends in "o suporte", and without
// an e-mail that part is left out, so empty fields give "... entre em contato com o suporte."
QString textoCorrupcao(const ContatoSuporte &contato)
{
    QString texto = QStringLiteral("Foi detecado corrupção no Banco de Dados.\rAnote o módulo que você está "
                                   "operando e entre em contato com ");
    texto += contato.nome.isEmpty() ? QStringLiteral("o suporte") : contato.nome;
    if (!contato.email.isEmpty())
        texto += QStringLiteral(" pelo e-mail ") + contato.email;
    return texto + u'.';
}

// --- Name extraction: never beyond the message ------------------------------

// From `from` up to the next line feed or the end (a carriage return before
// the line feed is not part of the name).
QString linhaDesde(const QString &texto, qsizetype from, qsizetype maximo = -1)
{
    // Callers add fixed offsets to a found position, so the start can lie past the end of a
    // message that stops right after the mark; that gives an empty name.
    if (from < 0 || from >= texto.size())
        return {};
    qsizetype fim = texto.indexOf(u'\n', from);
    if (fim < 0)
        fim = texto.size();
    // A negative maximum means no limit. The cut comes before the carriage return is removed, so
    // that character counts towards the maximum.
    if (maximo >= 0 && fim - from > maximo)
        fim = from + maximo;
    QString linha = texto.mid(from, fim - from);
    if (linha.endsWith(u'\r'))
        linha.chop(1);
    return linha;
}

// The text between the first quote (' or ") at or after `from` and the same
// quote closing it; a missing closing quote ends the name at the end.
QString entreAspas(const QString &texto, qsizetype from)
{
    // Accepts the -1 of a failed indexOf, so callers can pass a search result without testing it
    // first.
    if (from < 0)
        return {};
    for (qsizetype i = from; i < texto.size(); ++i) {
        const QChar aspa = texto.at(i);
        if (aspa == u'\'' || aspa == u'"') {
            // Searching for the same character that opened the name keeps a quote of the other
            // kind inside it. For "Field 'ABC' not found" from 0, the opening quote is at 6 and
            // the closing one at 10, so three characters from 7 are taken: ABC.
            const qsizetype fim = texto.indexOf(aspa, i + 1);
            return texto.mid(i + 1, (fim < 0 ? texto.size() : fim) - i - 1);
        }
    }
    return {};
}

// The text after `marca`, to the end; empty when the mark is absent.
QString depoisDe(const QString &texto, const QString &marca)
{
    const qsizetype p = texto.indexOf(marca);
    return p < 0 ? QString() : texto.mid(p + marca.size());
}

// --- Structure texts --------------------------------------------------------

const QString linhaAtualize = QStringLiteral("Atualize a estrutura dos arquivos!!!");
const QString linhaComo = QStringLiteral(
    "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!");

// Lays out the structure errors: what is wrong, the request to update, where to do it, a blank
// line, and what to try if that does not help. The lines are separated by a carriage return alone,
// as in the other boxes.
Traducao estrutura(const QString &primeira, const QString &terceira, const QString &ultima)
{
    return {QStringLiteral("ERRO DE ESTRUTURA"),
            primeira + u'\r' + linhaAtualize + u'\r' + terceira + u'\r' + u'\r' + ultima, IconeErro::Informacao,
            false};
}

// The table name may arrive empty when the message has nothing before "Field"; the sentence is
// then shown without it.
Traducao campoNaoEncontrado(const QString &campo, const QString &tabela)
{
    return estrutura(QStringLiteral("O Campo \"") + campo + QStringLiteral("\" não foi encontrado na tabela ") + tabela
                         + QStringLiteral("!! "),
                     linhaComo,
                     QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das "
                                    "tabelas\"-\"TABDEF\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site."));
}

Traducao tipoModificado(const QString &campo)
{
    return estrutura(QStringLiteral("O Tipo do Campo \"") + campo + QStringLiteral("\" foi modificado !!  "),
                     QStringLiteral("Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de "
                                    "Dados\" - \"Correção da Estrutura\"!!!"),
                     QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das "
                                    "tabelas\" pela internet no site."));
}

Traducao tabelaDesconhecida(const QString &tabela)
{
    return estrutura(QStringLiteral("A Tabela \"") + tabela + QStringLiteral("\" não foi encontrada no banco de dados !! "),
                     linhaComo,
                     QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das "
                                    "tabelas\"-\"TABDEF\" pelo atualizador automático ou pela internet no site. "));
}

// Unlike campoNaoEncontrado it names no table, because the caller extracts only the column line
// from the server's message.
Traducao colunaDesconhecida(const QString &coluna)
{
    return estrutura(QStringLiteral("O Campo \"") + coluna + QStringLiteral("\" não foi encontrado na tabela !! "),
                     linhaComo,
                     QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das "
                                    "tabelas\"-\"TABDEF\" através do módulo \"atualizador automático via "
                                    "internet\" ou pelo site."));
}

// --- Shared endings ---------------------------------------------------------

Traducao falhaConexao(const QString &mensagem)
{
    Traducao t = caixa(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + mensagem);
    // The only place that sets this flag, so each rule that detects a lost connection has to
    // return through here for the caller to learn that it must reconnect.
    t.reconecta = true;
    return t;
}

// Whatever no rule knows: the message, or the Firebird code when the message
// is empty, after the generic heading. Never nothing.
Traducao generico(const ErroDescrito &erro)
{
    // Only the first code is quoted, for example "código Firebird 335544569". With neither message
    // nor code the heading is shown alone.
    QString conhecido = erro.mensagem;
    if (conhecido.isEmpty() && !erro.codigosGds.empty())
        conhecido = QStringLiteral("código Firebird ") + QString::number(erro.codigosGds.front());
    return caixa(QStringLiteral("O seguinte erro ocorreu...\rErro:") + conhecido);
}

// The Firebird codes of a connection that is gone: network error, read and
// write errors on the connection, connection lost (also to a local
// server), the attachment or the server shut down. Whatever the message
// says, the connection has to be opened again.
constexpr std::array<long, 7> codigosConexaoPerdida{{
    335544721, // isc_network_error
    335544726, // isc_net_read_err
    335544727, // isc_net_write_err
    335544741, // isc_lost_db_connection
    335544856, // isc_att_shutdown
    335544648, // isc_conn_lost
    335544971, // isc_net_server_shutdown
}};

// The fragment must be given in upper case, since only the message is converted.
bool contemMaiusculo(const QString &mensagem, const QString &fragmento)
{
    return mensagem.toUpper().contains(fragmento);
}

// The structure and connection rules on the message of an error of no
// special kind. Table and column names follow the line that reports them
// ("Table unknown" / "Column unknown"), also when the Firebird message has
// heading lines before it.
std::optional<Traducao> regrasMensagem(const QString &mensagem)
{
    const QString maiusculo = mensagem.toUpper();
    const qsizetype tabela = maiusculo.indexOf(QStringLiteral("TABLE UNKNOWN"));
    if (tabela >= 0)
        return tabelaDesconhecida(linhaDesde(mensagem, tabela + 14));
    if (maiusculo.contains(QStringLiteral("COLUMN UNKNOWN"))) {
        // Here the offset counts from the word "UNKNOWN": 7 letters plus one separator. In "Column
        // unknown\nNOME" the word is at 7, so the name starts at 15.
        const qsizetype palavra = maiusculo.indexOf(QStringLiteral("UNKNOWN"));
        return colunaDesconhecida(linhaDesde(mensagem, palavra + 8, 19999));
    }
    // Recognises a lost connection by its text alone, which matters for errors of class Outra,
    // whose codes traduzErro does not check.
    if (maiusculo.contains(QStringLiteral("UNABLE TO COMPLETE")))
        return falhaConexao(mensagem);
    return std::nullopt;
}

// --- Fragment list of the dataset errors ------------------------------------

QString nomeCampoAmigavel(const QString &campo)
{
    // Exact, case-sensitive names; other fields are shown under their own name.
    if (campo == u"PercConsumo")
        return QStringLiteral("Percentual de Consumo");
    if (campo == u"PercPerda")
        return QStringLiteral("Percentual da Perda");
    return campo;
}

// "<value> is not a valid value for field '<field>'. The allowed range is <low> to <high>"
Traducao valorForaDaFaixa(const QString &mensagem)
{
    static const QString fragmento = QStringLiteral("is not a valid value for field");
    static const QString faixa = QStringLiteral("The allowed range is");
    // The caller must already have found this fragment, because p is used unchecked. For "150 is
    // not a valid value for field 'PercPerda'. The allowed range is 0 to 100" the value is 150,
    // the field becomes "Percentual da Perda" and the limits are 0 and 100.
    const qsizetype p = mensagem.indexOf(fragmento);
    const QString valor = mensagem.left(p).trimmed();
    const QString campo = nomeCampoAmigavel(entreAspas(mensagem, p + fragmento.size()).trimmed());
    QString minimo;
    QString maximo;
    const qsizetype f = mensagem.indexOf(faixa);
    // Without the range sentence both limits stay empty and the box is still shown.
    if (f >= 0) {
        const qsizetype inicio = f + faixa.size();
        const qsizetype ate = mensagem.indexOf(QStringLiteral("to"), inicio);
        // If "to" is missing, the rest of the message becomes the lower limit and the upper one
        // stays empty.
        minimo = mensagem.mid(inicio, (ate < 0 ? mensagem.size() : ate) - inicio).trimmed();
        if (ate >= 0)
            maximo = mensagem.mid(ate + 2).trimmed();
    }
    return caixa(QStringLiteral("O Valor Informado de: <") + valor + QStringLiteral("%> é Inválido!!  O Valor do Campo  <")
                 + campo + QStringLiteral(">  deve estar entre  <") + minimo + QStringLiteral(">  e  <") + maximo
                 + QStringLiteral("%>"));
}

// Tests run from top to bottom and the first match returns, so a new fragment must be placed
// before any broader one that would also match its message. An empty optional means that no
// fragment is known, and traduzErro then shows the message itself.
std::optional<Traducao> listaFragmentos(const ErroDescrito &erro)
{
    const QString &m = erro.mensagem;
    // tem looks for a fragment anywhere and eh demands the whole message. Both are case-sensitive,
    // so the fragments must be spelled exactly as the messages are.
    const auto tem = [&m](const char16_t *fragmento) { return m.contains(QStringView(fragmento)); };
    const auto eh = [&m](const char16_t *texto) { return m == QStringView(texto); };

    // Both fragments are required, so a client library that fails to load for a reason other than
    // its architecture is not given this advice.
    if (erro.classe == ClasseErro::FireDac) {
        const QString minusculo = m.toLower();
        if (minusculo.contains(u"cannot load vendor library") && minusculo.contains(u"architecture"))
            return caixa(QStringLiteral("DLL de conexão “FBCLIENT.DLL” do Firebird instalado no servidor deve ser de "
                                        "mesma versão e 32 bits (x86).\r\r")
                             + m,
                         IconeErro::Erro);
    }
    // "cdsX: Field 'ABC' not found": the table is what comes before "Field"
    // less the ": ", the field the quoted name after "Field ".
    const qsizetype field = m.indexOf(u"Field");
    // Messages that mention "Field" but match neither test below go on down the list; "Field 'ABC'
    // must have a value" and "Field value required" depend on that.
    if (field >= 0) {
        const QString campo = entreAspas(m, m.indexOf(u"Field "));
        const QString maiusculo = m.toUpper();
        // With "cdsCli: Field 'ABC' not found", "Field" is at 8 and the first 6 characters give
        // cdsCli. The lower bound of 0 covers a message that begins with "Field", where the
        // subtraction would go negative.
        if (maiusculo.contains(u"NOT FOUND"))
            return campoNaoEncontrado(campo, m.left(qMax<qsizetype>(0, field - 2)));
        if (maiusculo.contains(u"IS NOT OF THE EXPECTED TYPE"))
            return tipoModificado(campo);
    }
    // The exact text has to be tested before the looser "Key violation" test further down, which
    // would also match it and show a different box.
    if (eh(u"Key violation"))
        return caixa(QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"), IconeErro::Aviso);
    if (eh(u"Master has detail records. Cannot delete or modify."))
        return caixa(QStringLiteral("Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) "
                                    "cadastro(s).\r\rVerifique e tente novamente..."));
    if (tem(u"a valid date"))
        return caixa(QStringLiteral("Data inválida, favor redigitá-la."));
    if (tem(u"must have a value")) {
        // "Field 'ABC' must have a value": from the 7th character to the
        // closing quote, two characters before the fragment.
        const qsizetype p = m.indexOf(u"must have a value");
        // In "Field 'ABC' must have a value" the fragment is at 12, so 5 characters from index 6
        // give 'ABC' with its quotes. The lower bound matters because mid takes a length of -1 as
        // everything up to the end.
        return caixa(QStringLiteral("O Campo ") + m.mid(6, qMax<qsizetype>(0, p - 7)) + QStringLiteral(" deve ser preenchido!!"));
    }
    if (tem(u"Record locked by another user"))
        return caixa(QStringLiteral("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\r"
                                    "Verifique, ou tente mais tarde."));
    if (eh(u"Record/Key deleted"))
        return caixa(QStringLiteral("Este registro foi excluído por outro usuário!!"));
    if (tem(u"Field value required"))
        return caixa(QStringLiteral("O Campo ") + depoisDe(m, QStringLiteral("Field: "))
                     + QStringLiteral(" deve ser preenchido!!"));
    if (eh(u"Cannot perform this operation on a closed dataset"))
        return caixa(QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"));
    if (tem(u"There is no default printer currently selected"))
        return caixa(QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."));
    if (tem(u"Table does not exist"))
        return caixa(QStringLiteral("O Arquivo não existe. -> ") + depoisDe(m, QStringLiteral("File: ")));
    if (tem(u"Dataset not in edit or insert mode"))
        return caixa(QStringLiteral("O Arquivo não está em modo edição ou inserção!!"));
    if (tem(u"Cannot focus a disable"))
        return caixa(QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"));
    if (tem(u"empty dataset"))
        return caixa(QStringLiteral("Operação inválida em uma tabela vazia!!"));
    if (tem(u"Circular datalinks are not"))
        return caixa(QStringLiteral("Ocorreu um Circular Datalink!!"));
    if (tem(u"is not a valid floating point"))
        return caixa(QStringLiteral("Número inválido favor redigitá-lo!"));
    // Reached only when the message holds more than the bare "Key violation"; the full message is
    // appended so that the extra detail is not lost.
    if (tem(u"Key violation"))
        return caixa(QStringLiteral("Violação de chave primária! Código já existe! Verifique! \r") + m);
    if (tem(u"Invalid input value."))
        return caixa(QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar "
                                    "o conteúdo anterior"));
    // This test guarantees the fragment that valorForaDaFaixa relies on.
    if (tem(u"is not a valid value for field"))
        return valorForaDaFaixa(m);
    if (contemMaiusculo(m, QStringLiteral("UNABLE TO COMPLETE")))
        return falhaConexao(m);
    return std::nullopt;
}

} // namespace

bool conexaoPerdida(const ErroDescrito &erro)
{
    // Checks all the codes, since one Firebird error can carry several and the network code need
    // not come first. An error without codes is never reported as lost here.
    for (const long codigo : erro.codigosGds)
        if (std::find(codigosConexaoPerdida.begin(), codigosConexaoPerdida.end(), codigo) != codigosConexaoPerdida.end())
            return true;
    return false;
}

std::optional<Traducao> MensagemErroIB(const ErroDescrito &erro, const ContatoSuporte &contato)
{
    // The order of the error's codes decides, not that of the table. With codes 335544569 and
    // 335544665, the first has no row, so the second gives the duplicate key text.
    for (const long codigo : erro.codigosGds) {
        for (const LinhaCodigo &linha : tabelaCodigos) {
            if (linha.codigo != codigo)
                continue;
            // Must come before the row's text is used, because this row has none.
            if (codigo == codigoCorrupcao)
                return caixa(textoCorrupcao(contato));
            QString texto = QString::fromUtf16(linha.texto);
            if (linha.comMensagem)
                texto += erro.mensagem;
            return caixa(texto);
        }
    }
    return std::nullopt;
}

// Leaving the switch with break means that the class had no answer and leads to generico. The
// switch has no default, so a class added to the enum without a case ends there too.
Traducao traduzErro(const ErroDescrito &erro, const ContatoSuporte &contato)
{
    const QString &m = erro.mensagem;
    switch (erro.classe) {
    case ClasseErro::ClienteFirebird:
        if (auto t = MensagemErroIB(erro, contato))
            return *t;
        break;
    case ClasseErro::FireDac:
    case ClasseErro::BaseDados:
        if (auto t = listaFragmentos(erro))
            return *t;
        // An unrecognised dataset message is shown as it is, without the generic heading; only an
        // empty one goes on to generico.
        if (!m.isEmpty())
            return caixa(m);
        break;
    case ClasseErro::Firebird:
        // The message rules first: a lost connection ("Unable to complete
        // network request", "Error writing data to the connection",
        // "connection shutdown") has a network code with a row of its own,
        // but the connection has to be opened again.
        if (conexaoPerdida(erro))
            return falhaConexao(m);
        // Runs before the code table so that a missing table or column is reported by name, even
        // if one of the codes has a row there.
        if (auto t = regrasMensagem(m))
            return *t;
        if (auto t = MensagemErroIB(erro, contato))
            return *t;
        break;
    case ClasseErro::Conversao:
        return caixa(QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa "
                                    "permitida! O seguinte Erro Ocorreu:")
                     + m);
    case ClasseErro::ViolacaoAcesso:
        // The access violation text is used only under a debugger; otherwise the error gets the
        // generic box.
        if (erro.sobDepurador)
            return caixa(QStringLiteral("Erro de violação de compartilhamento de Memória.\rErro interno da aplicação."
                                        "Anote o módulo que você está operando\r e contate seu representante...\r\r")
                         + m);
        break;
    case ClasseErro::Outra:
        if (auto t = regrasMensagem(m))
            return *t;
        break;
    }
    return generico(erro);
}

ErroDescrito descreveErro(const std::exception_ptr &erro)
{
    ErroDescrito d;
    // rethrow_exception must not be given a null pointer, so no exception yields a description
    // with default values.
    if (!erro)
        return d;
    try {
        // Throwing again is how the concrete type behind an exception_ptr is recovered. The
        // specific handlers must stay above the std::exception one, which would otherwise catch
        // DatasetError and ConversionError and lose their class. Other exceptions keep the default
        // class, and those not derived from std::exception leave the message empty too.
        std::rethrow_exception(erro);
    } catch (const FbError &e) {
        d.classe = ClasseErro::Firebird;
        d.codigosGds = e.gdsCodes();
        d.mensagem = e.message();
    } catch (const DatasetError &e) {
        d.classe = ClasseErro::BaseDados;
        d.mensagem = e.message();
    } catch (const ConversionError &e) {
        d.classe = ClasseErro::Conversao;
        d.mensagem = e.message();
    } catch (const std::exception &e) {
        d.mensagem = QString::fromUtf8(e.what());
    } catch (...) {
    }
    return d;
}

// Gives a short reason for a failed connection: the text of the first of the error's codes listed
// here, followed by the server's message in parentheses. If no code is listed the message stands
// alone, and it may be empty.
QString motivoFalhaConexao(const ErroDescrito &erro)
{
    static constexpr std::array<std::pair<long, const char16_t *>, 12> motivos{{
        {335544472, u"usuário ou senha da base de dados não aceitos"},                       // isc_login
        {335544344, u"o arquivo da base de dados não existe ou não pode ser aberto"},        // isc_io_error
        {335544734, u"o arquivo da base de dados não existe ou não pode ser aberto"},        // isc_io_open_err
        {335544739, u"sem permissão de acesso ao arquivo da base de dados"},                // isc_io_access_err
        {335544323, u"o arquivo não é uma base de dados Firebird"},                         // isc_bad_db_format
        {335544379, u"a base de dados é de uma versão que este Firebird não abre"},           // isc_wrong_ods
        {335544352, u"o usuário não tem permissão de acesso à base de dados"},             // isc_no_priv
        {335544721, u"o servidor da base de dados não responde (parado, ou endereço errado)"}, // isc_network_error
        {335544722, u"o servidor da base de dados não responde (parado, ou endereço errado)"}, // isc_net_connect_err
        {335544706, u"o nome do servidor da base de dados não foi encontrado"},             // isc_host_unknown
        {335544375, u"o servidor da base de dados não está disponível"},                    // isc_unavailable
        {335544528, u"a base de dados está fechada para manutenção (shutdown)"},           // isc_shutdown
    }};
    QString mensagem = erro.mensagem.trimmed();
    // Puts a message of several lines on one line, so that it fits inside the parentheses: "A\nB"
    // becomes "A / B".
    mensagem.replace(u'\n', QStringLiteral(" / "));
    for (const long codigo : erro.codigosGds)
        for (const auto &[c, texto] : motivos)
            if (c == codigo)
                return QString::fromUtf16(texto) + (mensagem.isEmpty() ? QString() : QStringLiteral(" (") + mensagem + u')');
    return mensagem;
}

// The cause is optional: an empty one, which motivoFalhaConexao can return, leaves only the main
// sentence. The box does not ask for a reconnection, as its text announces that the system will
// close.
Traducao traducaoBaseNaoEncontrada(const QString &causa)
{
    QString texto = QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");
    if (!causa.isEmpty())
        texto += QStringLiteral("\r\r") + causa;
    return {QStringLiteral("Erro na Base de Dados"), texto, IconeErro::Erro, false};
}
