/*
 * Checks how an error becomes the message the user sees. One large table feeds hand-made
 * ErroDescrito values to traduzErro and compares the text, title, icon and reconnection flag of
 * the resulting Traducao. The class of the error selects the rules, so the same message can give
 * different texts under different classes. Later tests start one step earlier, with thrown
 * exceptions that descreveErro turns into an ErroDescrito. The last ones need a working Firebird
 * client, since they provoke real failures in a scratch database and on a server that does not
 * answer.
 */
#include "framework/firebird/FbClient.h"
#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbError.h"
#include "framework/connection/TraducaoErro.h"
#include "tests/support/TestDatabase.h"

#include <QTest>
#include <tuple>

// Qt Test keeps the table's cells as QVariant, so the column types that Qt does not know must be
// declared as metatypes, at global scope and before addColumn or QFETCH uses them.
Q_DECLARE_METATYPE(ClasseErro)
Q_DECLARE_METATYPE(IconeErro)
Q_DECLARE_METATYPE(std::vector<long>)

// The messages the user sees for an error: every Firebird code, every
// message rule and the structure texts, character by character.
class TestTraducaoErro : public QObject
{
    Q_OBJECT

    static const inline QString generico = QStringLiteral("O seguinte erro ocorreu...\rErro:");
    static const inline QString atencao = QStringLiteral("Atenção");
    static const inline QString estrutura = QStringLiteral("ERRO DE ESTRUTURA");

    // The values are streamed in the order in which traduz_data() adds its columns; a new column
    // needs a change in both places and in traduz(). The defaults stand for a plain information
    // box that does not reconnect.
    static void row(const char *name, ClasseErro classe, std::vector<long> codigos, const QString &mensagem,
                    const QString &titulo, const QString &texto, IconeErro icone = IconeErro::Informacao,
                    bool reconecta = false)
    {
        QTest::newRow(name) << classe << codigos << mensagem << titulo << texto << icone << reconecta;
    }

    // One row per code of the Firebird code table; `msg` follows the rows that append the message.
    static void codeRow(const char *name, long codigo, const QString &texto)
    {
        // The message is the fixed word MSG, so the expected text tells whether a code appends it:
        // 335544324 ends in "AtivaMSG", joined without a blank, 335544402 gives "Internal ERROR.
        // MSG", and 335544346 has no MSG at all.
        row(name, ClasseErro::ClienteFirebird, {codigo}, QStringLiteral("MSG"), atencao, texto);
    }

private slots:
    // Runs after the last test, when the connections, which are locals of the test functions, have
    // already been destroyed.
    void cleanupTestCase() { FbClient::shutdown(); }

    void traduz_data()
    {
        // The column names and types must match the QFETCH lines of traduz() exactly, because Qt
        // Test looks the values up by name and checks the type.
        QTest::addColumn<ClasseErro>("classe");
        QTest::addColumn<std::vector<long>>("codigos");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<IconeErro>("icone");
        QTest::addColumn<bool>("reconecta");

        using C = ClasseErro;
        using I = IconeErro;

        // --- Firebird code table
        codeRow("code 321 numeric", 335544321, "Expressão numérica inválida ou string truncada. Contate Suporte");
        codeRow("code 324 + message", 335544324, "Endereço inválido para o Banco de dados. Conexão não está AtivaMSG");
        codeRow("code 346", 335544346, "Tabelas de Sistema Corrompidas");
        // The blank at the end belongs to the expected text; trimming it on either side makes the
        // comparison fail.
        codeRow("code 363 trailing blank", 335544363,
                "Operação inválida. Transação inválida ou Nula. Reinicie o Computador ");
        // Line breaks in these texts are a bare \r, not \n, and are compared in that form.
        codeRow("code 375 service down", 335544375,
                "O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não foi instalado\r"
                "(*) O Interbase Server foi desinstalado do Servidor\r(*) O Serviço do Interbase Server não está sendo "
                "ativado na inicalização do Windows\rdigite CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está ativo");
        codeRow("code 402 internal + message", 335544402, "Internal ERROR. MSG");
        codeRow("code 415 internal + message", 335544415, "Internal ERROR. MSG");
        // traduz() passes no support contact, so the sentence ends in "o suporte". contextRules()
        // checks the same code with a contact given.
        codeRow("code 404 corruption, contact unset", 335544404,
                "Foi detecado corrupção no Banco de Dados.\rAnote o módulo que você está operando e entre em contato "
                "com o suporte.");
        codeRow("code 451 update conflict", 335544451,
                "A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo atualizado por "
                "outro Usuário");
        codeRow("code 466 dependent rows", 335544466,
                "Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não foram excluídos");
        codeRow("code 472 access + message", 335544472,
                "Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o AdministradorMSG");
        codeRow("code 517 exception + message", 335544517, "Exceção encontrata no banco de dados. MSG");
        codeRow("code 531 null", 335544531, "Voce não pode entrar com um Registro NULO.");
        codeRow("code 665 primary key", 335544665, "Chave Primária já existente. Regitro não pode ser duplicado");
        codeRow("code 676 memory", 335544676, "Falta de Memória no Servidor Interbase");
        codeRow("code 706 host + message", 335544706, "O Nome do Servidor não foi Encontrado MSG");
        codeRow("code 721 network + message", 335544721,
                "O servidor de rede selecionado no SetupServer não foi encontrado MSG");
        codeRow("code 722 lan + message", 335544722, "Erro na Conexão de Rede Local MSG");
        codeRow("code 726 read", 335544726, "Erro Lendo dados da Conexão. Contate o Adminstrador da Rede");
        codeRow("code 741 database down", 335544741,
                "Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na \rlocalidade "
                "selecionada ou tente mais tarde.");
        codeRow("code 751 protocol", 335544751,
                "O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido");
        codeRow("code 753", 335544753, "Usuário Já Existente no Interbase");
        codeRow("code 754", 335544754, "Erro Adicionando Usuário");
        codeRow("code 755", 335544755, "Erro Modificando dados do Usuário");
        codeRow("code 756", 335544756, "Erro deletando Usuário do Servidor Interbase");
        // The first code, 335544336, is passed over and the second, 335544451, supplies the text,
        // the same as in its own row above. The message "deadlock" is not shown, since that text
        // does not append it.
        row("code: first listed code of the status vector", C::ClienteFirebird, {335544336, 335544451, 335544878},
            "deadlock", atencao,
            "A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo atualizado por "
            "outro Usuário");
        // These three rows cover a code list that yields no text. The heading ends in "Erro:" and
        // the message follows without a blank, giving "Erro:algo". With an empty message the code
        // number takes its place, and with neither message nor code the heading stands alone.
        row("code unlisted: generic, not nothing", C::ClienteFirebird, {335544999}, "algo", atencao,
            generico + "algo");
        row("code unlisted, empty message: the code", C::ClienteFirebird, {335544999}, "", atencao,
            generico + "código Firebird 335544999");
        row("code none, empty message: the heading", C::ClienteFirebird, {}, "", atencao, generico);

        // --- Fragment list of the dataset errors
        const QString vendor = "[FireDAC][Phys][FB]-314. Cannot load vendor library [fbclient.dll]. %1 is not a "
                               "valid Win32 application. Hint: check ARCHITECTURE";
        // Only the FireDac class gives this explanation, with the error icon and the whole message
        // after two line breaks. The message holds a literal %1, which must come out unchanged, so
        // it must not be taken for a QString::arg placeholder.
        row("fragment FireDAC vendor library", C::FireDac, {}, vendor, atencao,
            "DLL de conexão “FBCLIENT.DLL” do Firebird instalado no servidor deve ser de mesma versão e 32 bits "
            "(x86).\r\r" + vendor,
            I::Erro);
        row("fragment vendor library outside FireDAC: the message", C::BaseDados, {}, vendor, atencao, vendor);
        // The table name is what stands before the colon, cdsX, and the field name is what stands
        // between the quotes, ABC.
        row("fragment field not found", C::BaseDados, {}, "cdsX: Field 'ABC' not found", estrutura,
            "O Campo \"ABC\" não foi encontrado na tabela cdsX!! \rAtualize a estrutura dos arquivos!!!\r"
            "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r"
            "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo "
            "\"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site.");
        // Without a closing quote the field name runs to the end of the message, hence "ABC NOT
        // FOUND". Without a prefix the table name is empty, which leaves a blank before the
        // exclamation marks. The capitals show that letter case does not matter to this rule.
        row("fragment field not found, no table, no closing quote", C::BaseDados, {}, "Field 'ABC NOT FOUND",
            estrutura,
            "O Campo \"ABC NOT FOUND\" não foi encontrado na tabela !! \rAtualize a estrutura dos arquivos!!!\r"
            "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r"
            "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo "
            "\"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site.");
        // The field name is extracted as in the rule above, but the table prefix cdsX does not
        // appear in this text.
        row("fragment field type changed", C::BaseDados, {}, "cdsX: Field 'VALOR' is not of the expected type",
            estrutura,
            "O Tipo do Campo \"VALOR\" foi modificado !!  \rAtualize a estrutura dos arquivos!!!\r"
            "Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - \"Correção da "
            "Estrutura\"!!!\r\rCaso a atualização não resolver o problema, atualize a \"Definição das tabelas\" pela "
            "internet no site.");
        // Rows named "is" need the whole message to be equal, while the other fragments may stand
        // anywhere in it. The exact "Key violation" gives this warning; "Key violation on CADCLI",
        // further down, falls to a later rule that appends the message and keeps the information
        // icon.
        row("fragment is Key violation: warning", C::BaseDados, {}, "Key violation", atencao,
            "Não foi possível inserir este Registro. Violação de Chave!!", I::Aviso);
        row("fragment is master has detail", C::BaseDados, {}, "Master has detail records. Cannot delete or modify.",
            atencao,
            "Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) cadastro(s).\r\rVerifique e "
            "tente novamente...");
        // The added " X" breaks the whole-message comparison and no other fragment matches, so the
        // message is shown as it came, without the generic heading.
        row("fragment master has detail, longer: the message", C::BaseDados, {},
            "Master has detail records. Cannot delete or modify. X", atencao,
            "Master has detail records. Cannot delete or modify. X");
        row("fragment a valid date", C::BaseDados, {}, "'31/02/2020' is not a valid date", atencao,
            "Data inválida, favor redigitá-la.");
        // The word Field is dropped but the quotes around the name are kept, unlike in the rules
        // for a field that is missing or has changed type.
        row("fragment must have a value", C::BaseDados, {}, "Field 'NOME' must have a value", atencao,
            "O Campo 'NOME' deve ser preenchido!!");
        // Nothing stands before the fragment, so the name is empty and two blanks remain in the
        // text. A message this short must not make the extraction fail.
        row("fragment must have a value, short message", C::BaseDados, {}, "must have a value", atencao,
            "O Campo  deve ser preenchido!!");
        row("fragment record locked", C::BaseDados, {}, "Record locked by another user. Table: CADCLI", atencao,
            "Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\rVerifique, ou tente mais "
            "tarde.");
        row("fragment is record deleted", C::BaseDados, {}, "Record/Key deleted", atencao,
            "Este registro foi excluído por outro usuário!!");
        // The name comes from what follows "Field: " at the end; the table named before it is left
        // out of the text.
        row("fragment field value required", C::BaseDados, {}, "Field value required. Table: CADCLI, Field: NOME",
            atencao, "O Campo NOME deve ser preenchido!!");
        row("fragment is closed dataset", C::BaseDados, {}, "Cannot perform this operation on a closed dataset",
            atencao, "Um Arquivo utilizado por esta janela não está Aberto!!");
        row("fragment no default printer", C::BaseDados, {}, "There is no default printer currently selected",
            atencao, "ATENÇÃO! Não existe impressora instala ou definida como padrão.");
        // What follows "File: " is copied to the end of the message. When that part is missing, as
        // in the next row, the text simply ends after the arrow and its blank.
        row("fragment table does not exist", C::BaseDados, {}, "Table does not exist. File: C:\\DADOS\\X.DB", atencao,
            "O Arquivo não existe. -> C:\\DADOS\\X.DB");
        row("fragment table does not exist, no file", C::BaseDados, {}, "Table does not exist", atencao,
            "O Arquivo não existe. -> ");
        // The prefix "cdsX: " does not prevent the match, so this rule looks for a fragment and
        // not for the whole message.
        row("fragment not in edit mode", C::BaseDados, {}, "cdsX: Dataset not in edit or insert mode", atencao,
            "O Arquivo não está em modo edição ou inserção!!");
        row("fragment cannot focus", C::BaseDados, {}, "Cannot focus a disabled or invisible window", atencao,
            "Não é possível focar uma janela invisível ou inexistente!!");
        row("fragment empty dataset", C::BaseDados, {}, "Cannot perform this operation on an empty dataset",
            atencao, "Operação inválida em uma tabela vazia!!");
        row("fragment circular datalinks", C::BaseDados, {}, "Circular datalinks are not allowed", atencao,
            "Ocorreu um Circular Datalink!!");
        row("fragment floating point", C::BaseDados, {}, "'1,2,3' is not a valid floating point value", atencao,
            "Número inválido favor redigitá-lo!");
        row("fragment contains Key violation: message appended", C::BaseDados, {}, "Key violation on CADCLI",
            atencao, "Violação de chave primária! Código já existe! Verifique! \rKey violation on CADCLI");
        row("fragment invalid input value", C::BaseDados, {}, "Invalid input value.  Use escape key to abandon changes",
            atencao,
            "Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo anterior");
        // Four parts are taken from the message: the value 150, the field name and the limits 0
        // and 100. The field name is replaced by a readable one, and a percent sign follows the
        // value and the upper limit but not the lower one.
        row("fragment range PercConsumo", C::BaseDados, {},
            "150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100", atencao,
            "O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  deve estar entre  "
            "<0>  e  <100%>");
        row("fragment range PercPerda", C::BaseDados, {},
            "-1 is not a valid value for field 'PercPerda'. The allowed range is 0 to 50", atencao,
            "O Valor Informado de: <-1%> é Inválido!!  O Valor do Campo  <Percentual da Perda>  deve estar entre  "
            "<0>  e  <50%>");
        // A field without a readable name is shown as it is, here QTD even though its closing
        // quote is missing. With no range in the message both limits are empty, yet the percent
        // sign of the upper one stays.
        row("fragment range other field, no range", C::BaseDados, {}, "7 is not a valid value for field 'QTD", atencao,
            "O Valor Informado de: <7%> é Inválido!!  O Valor do Campo  <QTD>  deve estar entre  <>  e  <%>");
        // The message is in lower case and still matches. This is the one rule of this class here
        // that asks for a reconnection, and the message follows the exclamation marks directly.
        row("fragment unable to complete, any case: reconnect", C::BaseDados, {},
            "unable to complete network request", atencao,
            "FALHA DE CONEXÃO. TENTE NOVAMENTE!!unable to complete network request", I::Informacao, true);
        // For this class a message that matches no rule is shown alone, without the heading that
        // other classes put before it. Only an empty message falls back to the heading, so the box
        // is not left blank.
        row("fragment none: the message", C::BaseDados, {}, "Something else", atencao, "Something else");
        row("fragment none, empty message: generic", C::BaseDados, {}, "", atencao, generico);

        // --- Conversion and access violation
        row("conversion", C::Conversao, {}, "'abc' is not a valid integer value", atencao,
            "Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! O seguinte "
            "Erro Ocorreu:'abc' is not a valid integer value");
        // traduz() passes false as the last member of ErroDescrito, the debugger flag, so the
        // special text is not used. contextRules() covers the case with true.
        row("access violation outside a debugger: generic", C::ViolacaoAcesso, {}, "Access violation at 0", atencao,
            generico + "Access violation at 0");

        // --- Any other class: message rules
        const QString comoTabela = "\rAtualize a estrutura dos arquivos!!!\rComo: \"Módulo Principal\"- Menu "
                                   "\"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r";
        // The table and column texts share comoTabela but end differently: this one closes with a
        // blank after "site.", colunaFim does not. Both also differ in wording from the dataset
        // class's text for a missing field, so they cannot be merged.
        const QString tabelaFim = "Caso a atualização não resolver o problema, atualize a \"Definição das "
                                  "tabelas\"-\"TABDEF\" pelo atualizador automático ou pela internet no site. ";
        const QString colunaFim = "Caso a atualização não resolver o problema, atualize a \"Definição das "
                                  "tabelas\"-\"TABDEF\" através do módulo \"atualizador automático via internet\" ou "
                                  "pelo site.";
        // The name is the line right after "Table unknown", CADX, and ends at the next line break.
        // The following rows check that it may also end with the text, and that it is empty when
        // nothing follows.
        row("other table unknown", C::Outra, {}, "Table unknown\nCADX\nAt line 1, column 15", estrutura,
            "A Tabela \"CADX\" não foi encontrada no banco de dados !! " + comoTabela + tabelaFim);
        row("other table unknown, name ends the text", C::Outra, {}, "TABLE UNKNOWN\nCADX", estrutura,
            "A Tabela \"CADX\" não foi encontrada no banco de dados !! " + comoTabela + tabelaFim);
        row("other table unknown, nothing after", C::Outra, {}, "Table unknown", estrutura,
            "A Tabela \"\" não foi encontrada no banco de dados !! " + comoTabela + tabelaFim);
        row("other column unknown", C::Outra, {}, "Column unknown\nNOMEX\nAt line 1, column 8", estrutura,
            "O Campo \"NOMEX\" não foi encontrado na tabela !! " + comoTabela + colunaFim);
        // The reconnection rule also applies to this class, with the fragment in the middle of the
        // message and in lower case.
        row("other unable to complete, lower case: reconnect", C::Outra, {}, "x: unable to complete request", atencao,
            "FALHA DE CONEXÃO. TENTE NOVAMENTE!!x: unable to complete request", I::Informacao, true);
        // Here an unmatched message gets the heading in front, where the dataset class would show
        // it bare.
        row("other anything else: generic", C::Outra, {}, "std::bad_alloc", atencao, generico + "std::bad_alloc");
        row("other empty message: generic", C::Outra, {}, "", atencao, generico);

        // --- Our Firebird layer: message rules, then the code table
        row("firebird code row", C::Firebird, {335544665, 335545072}, "violation of PRIMARY or UNIQUE KEY", atencao,
            "Chave Primária já existente. Regitro não pode ser duplicado");
        // Code 335544721 has its own text in the code table, about the server chosen in
        // SetupServer. The lost connection must win over it, or the user would get that text and
        // no reconnection would be started.
        row("firebird lost connection reconnects before its code row", C::Firebird, {335544721, 335544727},
            "Unable to complete network request to host \"srv\".\nError writing data to the connection.", atencao,
            "FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request to host \"srv\".\nError writing "
            "data to the connection.",
            I::Informacao, true);
        // Every code of a connection that is gone reconnects, whatever its
        // message says.
        for (const auto &[nome, codigo, mensagem] : std::initializer_list<std::tuple<const char *, long, const char *>>{
                 {"firebird lost connection: network error", 335544721, "Unable to complete network request"},
                 {"firebird lost connection: read error", 335544726, "Error reading data from the connection."},
                 {"firebird lost connection: write error", 335544727, "Error writing data to the connection."},
                 {"firebird lost connection: connection lost", 335544741, "Connection lost to database"},
                 {"firebird lost connection: attachment shut down", 335544856, "connection shutdown"},
                 {"firebird lost connection: pipe connection lost", 335544648, "Connection lost to pipe server"},
                 {"firebird lost connection: server shut down", 335544971, "Firebird server is shutdown"}})
            row(nome, C::Firebird, {335544333, codigo}, mensagem, atencao,
                "FALHA DE CONEXÃO. TENTE NOVAMENTE!!" + QString::fromUtf8(mensagem), I::Informacao, true);
        // The heading lines before "Table unknown" must not disturb the search: the name is still
        // the line after that fragment, not a line counted from the top.
        row("firebird table unknown after heading lines", C::Firebird, {335544569, 335544436, 335544580},
            "Dynamic SQL Error\nSQL error code = -204\nTable unknown\nCADX\nAt line 1, column 15", estrutura,
            "A Tabela \"CADX\" não foi encontrada no banco de dados !! " + comoTabela + tabelaFim);
        // The code has no text in the table and the message matches no rule, so the result is the
        // heading followed by the message.
        row("firebird unlisted code: generic", C::Firebird, {335544345}, "lock conflict on no wait transaction",
            atencao, generico + "lock conflict on no wait transaction");
        row("firebird no code, no text", C::Firebird, {}, "", atencao, generico);
    }

    void traduz()
    {
        QFETCH(ClasseErro, classe);
        QFETCH(std::vector<long>, codigos);
        QFETCH(QString, mensagem);
        QFETCH(QString, titulo);
        QFETCH(QString, texto);
        QFETCH(IconeErro, icone);
        QFETCH(bool, reconecta);

        // The Traducao is built without a support contact and with the debugger flag off;
        // contextRules() covers both of those inputs.
        const Traducao t = traduzErro(ErroDescrito{classe, codigos, mensagem, false});
        QCOMPARE(t.texto, texto);
        QCOMPARE(t.titulo, titulo);
        QCOMPARE(t.icone, icone);
        QCOMPARE(t.reconecta, reconecta);
    }

    // The settings' support contact completes the corruption text; under a
    // debugger an access violation shows its own text.
    void contextRules()
    {
        // Same code as the corruption row of the table, now with a contact: "o suporte" gives way
        // to the name and the e-mail. The message "X" does not appear in the text.
        const Traducao c = traduzErro({ClasseErro::ClienteFirebird, {335544404}, "X", false},
                                      ContatoSuporte{"Fulano", "suporte@exemplo.com.br"});
        QCOMPARE(c.texto, QStringLiteral("Foi detecado corrupção no Banco de Dados.\rAnote o módulo que você está "
                                         "operando e entre em contato com Fulano pelo e-mail "
                                         "suporte@exemplo.com.br."));
        // With the debugger flag set, the access violation gets its own text, which ends with the
        // original message after two line breaks.
        const Traducao av = traduzErro({ClasseErro::ViolacaoAcesso, {}, "AV", true});
        QCOMPARE(av.texto, QStringLiteral("Erro de violação de compartilhamento de Memória.\rErro interno da "
                                          "aplicação.Anote o módulo que você está operando\r e contate seu "
                                          "representante...\r\rAV"));
        // This translation takes no error as input. Its text and title are fixed and its icon is
        // the error one.
        const Traducao fatal = traducaoBaseNaoEncontrada();
        QCOMPARE(fatal.titulo, QStringLiteral("Erro na Base de Dados"));
        QCOMPARE(fatal.texto, QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
        QCOMPARE(fatal.icone, IconeErro::Erro);
    }

    // The C++ exception types reach the rules of their kind.
    void describesExceptions()
    {
        // Runs throwIt and describes what it threw. std::current_exception() returns the exception
        // only while it is being handled, so descreveErro is called inside the catch block. The
        // empty ErroDescrito is returned only if nothing was thrown.
        const auto describe = [](auto &&throwIt) {
            try {
                throwIt();
            } catch (...) {
                return descreveErro(std::current_exception());
            }
            return ErroDescrito{};
        };
        ErroDescrito d = describe([] { throw FbError("Table unknown", {335544580}); });
        QCOMPARE(d.classe, ClasseErro::Firebird);
        QCOMPARE(d.codigosGds, std::vector<long>{335544580});
        QCOMPARE(d.mensagem, QStringLiteral("Table unknown"));
        // DatasetError must arrive as BaseDados, because only that class uses the dataset fragment
        // list; under Outra the same message would get the generic heading.
        d = describe([] { throw DatasetError("Key violation"); });
        QCOMPARE(d.classe, ClasseErro::BaseDados);
        QCOMPARE(d.mensagem, QStringLiteral("Key violation"));
        d = describe([] { throw ConversionError("'x' não é uma data válida"); });
        QCOMPARE(d.classe, ClasseErro::Conversao);
        QCOMPARE(d.mensagem, QStringLiteral("'x' não é uma data válida"));
        // A standard exception with no class of its own becomes Outra and keeps its what() text,
        // accented letter included.
        d = describe([] { throw std::out_of_range("índice"); });
        QCOMPARE(d.classe, ClasseErro::Outra);
        QCOMPARE(d.mensagem, QStringLiteral("índice"));
        // An int carries no text, so the message must be empty. Translating it then gives the bare
        // heading instead of failing.
        d = describe([] { throw 42; });
        QCOMPARE(d.classe, ClasseErro::Outra);
        QVERIFY(d.mensagem.isEmpty());
        QCOMPARE(traduzErro(d).texto, generico);
    }

    // Real failures of the Firebird layer, from the exception to the box.
    void realErrors_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("texto");
        const QString como = "\rAtualize a estrutura dos arquivos!!!\rComo: \"Módulo Principal\"- Menu "
                             "\"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r";
        // The statements run against the table T that realErrors() creates, so TABELA_X is unknown
        // to the database and the server itself writes the message from which the name is
        // extracted.
        QTest::newRow("unknown table") << "SELECT * FROM TABELA_X" << estrutura
                                       << "A Tabela \"TABELA_X\" não foi encontrada no banco de dados !! " + como
                                              + "Caso a atualização não resolver o problema, atualize a \"Definição "
                                                "das tabelas\"-\"TABDEF\" pelo atualizador automático ou pela "
                                                "internet no site. ";
        QTest::newRow("unknown column") << "SELECT NAO_EXISTE FROM T" << estrutura
                                        << "O Campo \"NAO_EXISTE\" não foi encontrado na tabela !! " + como
                                               + "Caso a atualização não resolver o problema, atualize a "
                                                 "\"Definição das tabelas\"-\"TABDEF\" através do módulo "
                                                 "\"atualizador automático via internet\" ou pelo site.";
        // realErrors() has already inserted a row with ID 1, so this insert repeats the key. The
        // text comes from the code table, not from the wording of the server's message.
        QTest::newRow("primary key violation") << "INSERT INTO T VALUES (1, 'B')" << atencao
                                               << "Chave Primária já existente. Regitro não pode ser duplicado";
    }

    void realErrors()
    {
        QFETCH(QString, sql);
        QFETCH(QString, titulo);
        QFETCH(QString, texto);
        // Qt Test calls this function once per row, and each call creates the database, the table
        // and its first row again, so no row depends on another.
        FbConnection db(TestDatabase::scratch({}, "traducaoerro"));
        db.create();
        db.execute("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(10))");
        db.execute("INSERT INTO T VALUES (1, 'A')");
        try {
            db.execute(sql);
            QFAIL("no error");
        } catch (...) {
            // The whole path is used here: the thrown exception is described, then translated.
            // These are errors in the statement, not in the connection, so no reconnection may be
            // asked for.
            const Traducao t = traduzErro(descreveErro(std::current_exception()));
            QCOMPARE(t.texto, texto);
            QCOMPARE(t.titulo, titulo);
            QVERIFY(!t.reconecta);
        }
    }

    // A server that cannot be reached: the connection message and the
    // reconnection.
    void unreachableServerReconnects()
    {
        FbConnectParams p = TestDatabase::scratch({}, "traducaoerro_rede");
        // In Firebird's host/port:path form this points to port 1 of the local machine, where no
        // server is expected to listen, so open() fails at the network step and never reaches the
        // file.
        p.database = QStringLiteral("127.0.0.1/1:") + p.database;
        FbConnection db(p);
        try {
            db.open();
            QFAIL("no error");
        } catch (...) {
            const ErroDescrito d = descreveErro(std::current_exception());
            const Traducao t = traduzErro(d);
            QVERIFY2(t.reconecta, qPrintable(d.mensagem));
            // The expected text is built from the message actually received, so the test does not
            // depend on the exact wording the client library uses for the failure.
            QCOMPARE(t.texto, QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + d.mensagem);
        }
    }
};

// No application object is created: the translation returns plain values and shows no window, so
// neither the rules nor the database tests need an event loop.
QTEST_APPLESS_MAIN(TestTraducaoErro)
#include "test_traducaoerro.moc"
