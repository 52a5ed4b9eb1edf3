/*
 * Exercises the handshake by which a module gets its session from the main module: a scrambled
 * fixed-width request goes out, and a scrambled fixed-width reply brings user, base and permission
 * back. Byte-level tests build and read the records directly through RegistroSessao, form tests
 * feed a reply straight to WMCopyData, and socket tests send the same records inside
 * length-prefixed frames. Both ends must share the key and check text of configuracaoTeste(), and
 * a reply counts only when it echoes that text followed by this process's id. Session fields,
 * release flag and warnings are then compared with what each case expects.
 */
#include "shell/uZRWModulo.h"
#include "tests/support/TestDatabase.h"

#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbStatement.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <QThread>
#include <memory>

using RegistroSessao::Resposta;

namespace {

// One configuration for both ends of the exchange: the form under test and the helpers that play
// the main module read the same key, check text and names from it.
ConfiguracaoSessao configuracaoTeste()
{
    ConfiguracaoSessao c;
    c.chave = QStringLiteral("Q7x!");
    c.textoVerificacao = QStringLiteral("VERIFICA-18-CHARS");
    c.classePrincipal = QStringLiteral("TFrmPrincipalKORV8");
    c.valorOutroSistema = QStringLiteral("OS");
    c.classeOutroSistema = QStringLiteral("TFrmOutroSistema");
    c.valorDesenvolvedor = QStringLiteral("vurtek");
    // Entries are name=number separated by semicolons; a name may carry @ and a second argument,
    // which then has its own number. COMPRAS8.EXE gives 3 on its own and 12 with LIC.
    c.tabelaModulos = QStringLiteral("OBRELO8.EXE=6;COMPRAS8.EXE=3;COMPRAS8.EXE@LIC=12");
    c.nomePrograma = QStringLiteral("OBRELO8.EXE");
    return c;
}

// The module identifies itself in the request by its process id, so the expected echo has to be
// computed at run time.
QString handleTeste()
{
    return QString::number(QCoreApplication::applicationPid());
}

// A reply that passes every check. Tests copy it and spoil one field, so a refusal can be traced
// to that field alone.
Resposta respostaBoa()
{
    Resposta r;
    r.usuario = QStringLiteral("ana");
    r.texto2 = QStringLiteral("t2");
    r.texto3 = QStringLiteral("Ana Souza");
    r.texto4 = QStringLiteral("t4");
    r.codigo = QStringLiteral("12345");
    r.texto6 = QStringLiteral("t6");
    // The echo is the check text joined to the id with no separator, the same string the request
    // carries in its second field.
    r.eco = configuracaoTeste().textoVerificacao + handleTeste();
    r.logado = QStringLiteral("T");
    r.permissao = QStringLiteral("T");
    r.base = QStringLiteral("7");
    return r;
}

// Scrambles the reply with the key the form under test uses; another key would make the echo
// unreadable to it.
QByteArray registro(const Resposta &r)
{
    return RegistroSessao::montaResposta(TEvCriptografa(configuracaoTeste().chave), r);
}

// Reads one frame from a blocking socket.
QByteArray leQuadro(QLocalSocket &s)
{
    // A frame is an 8-byte header and then the payload. A read may bring part of either, so bytes
    // are gathered until the header is complete and then until the payload is. Five seconds
    // without data ends the wait.
    QByteArray b;
    while (b.size() < 8 && s.waitForReadyRead(5000))
        b += s.readAll();
    if (b.size() < 8)
        return {};
    // The payload size sits in header bytes 4 to 7, little-endian; the first four bytes are not
    // examined here.
    const quint32 n = qFromLittleEndian<quint32>(b.constData() + 4);
    while (b.size() < 8 + static_cast<qsizetype>(n) && s.waitForReadyRead(5000))
        b += s.readAll();
    // A payload cut off by the timeout is returned short, leaving the refusal to the record
    // reader.
    return b.mid(8, n);
}

} // namespace

class TestUZRWModulo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // The file name matches in any case. A program outside the table gets 0, and a second argument
    // with no entry of its own falls back to the plain one: COMPRAS8.EXE with X gives 3.
    void numeroDoModulo_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("argumento2");
        QTest::addColumn<QString>("numero");
        QTest::newRow("este programa") << "OBRELO8.EXE" << "" << "6";
        QTest::newRow("nome em minusculas") << "obrelo8.exe" << "" << "6";
        QTest::newRow("programa fora da tabela") << "OUTRO.EXE" << "" << "0";
        QTest::newRow("numero pelo segundo argumento") << "COMPRAS8.EXE" << "LIC" << "12";
        QTest::newRow("outro segundo argumento") << "COMPRAS8.EXE" << "X" << "3";
    }
    void numeroDoModulo()
    {
        QFETCH(QString, arquivo);
        QFETCH(QString, argumento2);
        QFETCH(QString, numero);
        QCOMPARE(numeroModulo(configuracaoTeste().tabelaModulos, arquivo, argumento2), numero);
    }

    // Pins the request's byte layout, which both ends must agree on: three fields of 101 bytes,
    // one for the length and 100 for hex digits, make 303. The fields therefore start at 0, 101
    // and 202.
    void pedido()
    {
        const TEvCriptografa c(configuracaoTeste().chave);
        const QByteArray p = RegistroSessao::montaPedido(c, QStringLiteral("4242"), QStringLiteral("VERIFICA-18-CHARS"),
                                                         QStringLiteral("6"));
        QCOMPARE(p.size(), 303);
        // each field: length byte, then the hex scramble
        QCOMPARE(int(static_cast<unsigned char>(p.at(0))), 8);
        QCOMPARE(QString::fromLatin1(p.mid(1, 8)), c.TextToCriptoHex(QStringLiteral("4242")));
        // The second field is the 17-character check text plus the 4 digits of 4242: 21
        // characters, two hex digits each, so the length byte is 42.
        QCOMPARE(int(static_cast<unsigned char>(p.at(101))), 2 * 21);
        QCOMPARE(int(static_cast<unsigned char>(p.at(202))), 2);
        QCOMPARE(QString::fromLatin1(p.mid(203, 2)), c.TextToCriptoHex(QStringLiteral("6")));
        const auto campos = RegistroSessao::lePedido(c, p);
        QVERIFY(campos);
        QCOMPARE((*campos)[1], QStringLiteral("VERIFICA-18-CHARS4242"));
    }

    // "mantidos" says whether the session fields are kept, "liberado" whether the module is
    // released. They differ when the reply is valid but the user is not logged in.
    void resposta_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<bool>("mantidos");
        QTest::addColumn<bool>("liberado");
        QTest::addColumn<QString>("mensagem");

        const QString recusa = QString::fromUtf16(msgSoModuloPrincipal);
        QTest::newRow("bem formada") << registro(respostaBoa()) << true << true << QString();

        // The last field starts at 890 and takes 11 bytes, so this cut at 901 still holds the
        // fields; the record goes on past them and is refused when incomplete.
        QTest::newRow("registro curto") << registro(respostaBoa()).left(901) << false << false << recusa;
        QTest::newRow("registro vazio") << QByteArray() << false << false << recusa;

        // length byte 255 in the last field (11 bytes): clamped, it reads
        // the hex digits and the zero bytes after them, which are no hex
        QByteArray longo = registro(respostaBoa());
        longo[890] = static_cast<char>(255);
        QTest::newRow("byte de tamanho alem do campo final") << longo << false << false << recusa;

        // the same in the first field: the next field's bytes are not read
        Resposta cheia = respostaBoa();
        // Sixty characters fill the first field with 120 hex digits. A length byte of 200 is
        // clamped to those 120, so the name reads back whole and the reply is accepted.
        cheia.usuario = QString(60, u'u');
        QByteArray primeiro = registro(cheia);
        primeiro[0] = static_cast<char>(200);
        QTest::newRow("byte de tamanho alem do primeiro campo") << primeiro << true << true << QString();

        // The text is right but the id is not this process's, so a reply meant for another module
        // is refused.
        Resposta eco = respostaBoa();
        eco.eco = configuracaoTeste().textoVerificacao + QStringLiteral("1");
        QTest::newRow("eco de outro pedido") << registro(eco) << false << false << recusa;
        // An empty echo is a mismatch too, not a reason to skip the check.
        eco.eco.clear();
        QTest::newRow("eco vazio") << registro(eco) << false << false << recusa;

        // The first field ends at byte 120 and the second has its length at 121, so byte 122 is
        // its first hex digit. One bad pair refuses the whole record.
        QByteArray hex = registro(respostaBoa());
        hex[122] = 'G';
        QTest::newRow("par hex invalido") << hex << false << false << recusa;

        Resposta naoLogado = respostaBoa();
        naoLogado.logado = QStringLiteral("F");
        QTest::newRow("usuario nao logado")
            << registro(naoLogado) << true << false << QString::fromUtf16(msgEntreUsuarioSenha);
        naoLogado.logado = QStringLiteral("X");
        QTest::newRow("so T conta como logado")
            << registro(naoLogado) << true << false << QString::fromUtf16(msgEntreUsuarioSenha);
    }
    // The reply goes straight to WMCopyData, with no socket involved, and warnings are collected
    // in a list instead of being shown.
    void resposta()
    {
        QFETCH(QByteArray, dados);
        QFETCH(bool, mantidos);
        QFETCH(bool, liberado);
        QFETCH(QString, mensagem);
        TfrmZRWModulo f(configuracaoTeste(), {QStringLiteral("obrelo"), QStringLiteral("K8")});
        QStringList avisos;
        f.aviso = [&](const QString &t) { avisos << t; };
        // Set beforehand so that a refused reply has to clear it; left false, the refusal rows
        // would pass even if nothing were reset.
        f.SessaoLiberado = true;
        f.WMCopyData(dados);
        // A refused reply still counts as an answer.
        QVERIFY(f.SessaoRespondeu);
        QCOMPARE(f.SessaoLiberado, liberado);
        QCOMPARE(avisos.join(u'|'), mensagem);
        if (mantidos) {
            QVERIFY(f.SessaoUsuario == u"ana" || f.SessaoUsuario == QString(60, u'u'));
            QCOMPARE(f.SessaoTexto3, QStringLiteral("Ana Souza"));
            // The reply carries 12345, but the session keeps the first three characters.
            QCOMPARE(f.SessaoCodigo, QStringLiteral("123"));
            QCOMPARE(f.SessaoBase, QStringLiteral("7"));
            QVERIFY(f.SessaoPermissao);
        } else {
            QVERIFY(f.SessaoUsuario.isEmpty() && f.SessaoTexto3.isEmpty() && f.SessaoBase.isEmpty());
            QVERIFY(!f.SessaoPermissao && !f.SessaoLogado);
        }
    }

    // A field longer than its width is cut, not refused: logado holds 10 characters, so the 16
    // given come back as T123456789. The code survives here with all five, which places the cut to
    // three in the form and not in the record.
    void larguraDosCampos()
    {
        Resposta r = respostaBoa();
        r.logado = QStringLiteral("T123456789ABCDEF");
        const auto lida = RegistroSessao::leResposta(TEvCriptografa(configuracaoTeste().chave), registro(r));
        QVERIFY(lida);
        QCOMPARE(lida->logado, QStringLiteral("T123456789"));
        QCOMPARE(lida->codigo, QStringLiteral("12345"));
    }

#ifdef OBRELO_MODO_DESENVOLVEDOR
    // The third argument equals valorDesenvolvedor, which turns on developer mode. A well-formed
    // reply is then noted as received but fills nothing; MODULO_LIBERADO() itself supplies user
    // MASTER, code 1 and the base from baseDesenvolvedor, trimmed from " 3 " to "3". No main
    // module is needed.
    void modoDesenvolvedor()
    {
        TfrmZRWModulo f(configuracaoTeste(), {QStringLiteral("obrelo"), QStringLiteral("K8"), QStringLiteral("vurtek")});
        QStringList avisos;
        f.aviso = [&](const QString &t) { avisos << t; };
        f.WMCopyData(registro(respostaBoa()));
        QVERIFY(f.SessaoRespondeu);
        QVERIFY(f.SessaoUsuario.isEmpty() && !f.SessaoLiberado);
        f.baseDesenvolvedor = [] { return QStringLiteral(" 3 "); };
        QVERIFY(f.MODULO_LIBERADO());
        QCOMPARE(f.SessaoUsuario, QStringLiteral("MASTER"));
        QCOMPARE(f.SessaoCodigo, QStringLiteral("1"));
        QCOMPARE(f.SessaoBase, QStringLiteral("3"));
        QVERIFY(avisos.isEmpty());
    }
#endif

    // The developer value is a build setting like the other shared values.
    void valorDesenvolvedorDaConfiguracao()
    {
        QCOMPARE(configuracaoSessaoPadrao().valorDesenvolvedor, QStringLiteral(VALOR_DESENVOLVEDOR_CONFIGURADO));
        // An empty build setting would pass the comparison above, hence the separate check.
        QVERIFY(!configuracaoSessaoPadrao().valorDesenvolvedor.isEmpty());
    }

    // DebugDB is used only when it is a number present in TABDB; otherwise the smallest base there
    // is taken, 3 out of 5 and 3. Without the table the result is empty.
    void baseDoDesenvolvedor_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("tabela");
        QTest::addColumn<QString>("base");
        QTest::newRow("DebugDB que existe em TABDB") << QByteArray("[KORV]\nDebugDB=5\n") << true << "5";
        QTest::newRow("DebugDB com brancos") << QByteArray("[KORV]\nDebugDB= 5 \n") << true << "5";
        QTest::newRow("DebugDB fora de TABDB: a menor") << QByteArray("[KORV]\nDebugDB=9\n") << true << "3";
        QTest::newRow("DebugDB nao numerico: a menor") << QByteArray("[KORV]\nDebugDB=5a\n") << true << "3";
        QTest::newRow("sem DebugDB: a menor") << QByteArray("[KORV]\nano=2024\n") << true << "3";
        QTest::newRow("sem TABDB: vazio") << QByteArray("[KORV]\nDebugDB=5\n") << false << "";
    }
    void baseDoDesenvolvedor()
    {
        QFETCH(QByteArray, ini);
        QFETCH(bool, tabela);
        QFETCH(QString, base);
        FbConnection db(TestDatabase::scratch(QString(), QStringLiteral("tabdb")));
        db.create();
        if (tabela) {
            db.execute(QStringLiteral("CREATE TABLE TABDB (DB INTEGER)"));
            // The larger number goes in first, so taking the first row instead of the smallest
            // would give 5 and fail.
            db.execute(QStringLiteral("INSERT INTO TABDB VALUES (5)"));
            db.execute(QStringLiteral("INSERT INTO TABDB VALUES (3)"));
        }
        const QString caminho = m_dir.filePath(QStringLiteral("KORV.INI"));
        QFile f(caminho);
        // The rows share one KORV.INI in m_dir, so each truncates what the previous one wrote.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(ini);
        // Closed before the call, since baseDesenvolvimento opens the file by path and must find
        // the text written out.
        f.close();
        QCOMPARE(baseDesenvolvimento(db, caminho), base);
    }

    // The module listens but nobody answers at the main module's address. Permission is denied
    // with two warnings, and their order is part of the check.
    void semModuloPrincipal()
    {
        TfrmZRWModulo f(configuracaoTeste(), {QStringLiteral("obrelo"), QStringLiteral("K8")});
        QVERIFY(f.escuta(m_dir.path()));
        QStringList avisos;
        f.aviso = [&](const QString &t) { avisos << t; };
        QVERIFY(!f.MODULO_LIBERADO());
        QCOMPARE(avisos, QStringList({QString::fromUtf16(msgSoModuloPrincipal), QString::fromUtf16(msgSemPermissao)}));
    }

    // The main module, on a thread of its own, answers the request on the
    // same connection.
    void pedidoERespostaPeloSocket()
    {
        // A folder of its own keeps this main module's socket away from the tests that use m_dir
        // and expect none.
        QTemporaryDir pasta;
        const ConfiguracaoSessao cfg = configuracaoTeste();
        std::array<QString, 3> recebido;
        std::unique_ptr<QThread> principal(QThread::create([&] {
            QLocalServer servidor;
            servidor.setSocketOptions(QLocalServer::UserAccessOption);
            if (!servidor.listen(pasta.filePath(cfg.classePrincipal)) || !servidor.waitForNewConnection(5000))
                return;
            // This thread runs no event loop, so the socket advances only inside the waitFor
            // calls.
            QLocalSocket *s = servidor.nextPendingConnection();
            const TEvCriptografa c(cfg.chave);
            const auto pedido = RegistroSessao::lePedido(c, leQuadro(*s));
            if (!pedido)
                return;
            // On any early return the array stays empty and the comparisons after wait() fail.
            recebido = *pedido;
            Resposta r = respostaBoa();
            // Echoing the second request field is what makes the reply acceptable to the module
            // that asked.
            r.eco = (*pedido)[1];
            s->write(RegistroSessao::quadro(RegistroSessao::montaResposta(c, r)));
            s->waitForBytesWritten(5000);
            // Leaving the lambda destroys the server and its socket, so it stays until the module
            // has hung up.
            s->waitForDisconnected(5000);
        }));
        principal->start();
        // wait until the main module listens
        QTRY_VERIFY(QFile::exists(pasta.filePath(cfg.classePrincipal)));
        TfrmZRWModulo f(cfg, {QStringLiteral("obrelo"), QStringLiteral("K8")});
        QVERIFY(f.escuta(pasta.path()));
        QStringList avisos;
        f.aviso = [&](const QString &t) { avisos << t; };
        const bool liberado = f.MODULO_LIBERADO();
        // The thread writes recebido; only after it has ended may this one read it.
        principal->wait();
        QCOMPARE(recebido[0], handleTeste());
        QCOMPARE(recebido[1], cfg.textoVerificacao + handleTeste());
        QCOMPARE(recebido[2], QStringLiteral("6"));
        QVERIFY(liberado);
        QVERIFY(avisos.isEmpty());
        QCOMPARE(f.SessaoUsuario, QStringLiteral("ana"));
    }

    // A reply arriving at the module's own address at any time.
    void respostaAvulsaPeloSocket()
    {
        TfrmZRWModulo f(configuracaoTeste(), {QStringLiteral("obrelo"), QStringLiteral("K8")});
        QVERIFY(f.escuta(m_dir.path()));
        f.aviso = [](const QString &) {};
        QFileInfo endereco(f.enderecoModulo());
        // The socket file must give others neither read nor write access and the group no read
        // access.
        QCOMPARE(endereco.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup), QFile::Permissions());
        QLocalSocket s;
        s.connectToServer(f.enderecoModulo());
        QVERIFY(s.waitForConnected(2000));
        const QByteArray q = RegistroSessao::quadro(registro(respostaBoa()));
        // in two pieces: the frame is put together before it is read
        s.write(q.left(100));
        s.flush();
        // Runs the event loop so the first 100 bytes can arrive on their own; without the pause
        // both pieces might be read as one.
        QTest::qWait(20);
        s.write(q.mid(100));
        s.flush();
        QTRY_COMPARE(f.SessaoUsuario, QStringLiteral("ana"));
        QVERIFY(f.SessaoLiberado);
    }
};

// The test class is declared in this source file, so the moc output has to be included after it.
QTEST_MAIN(TestUZRWModulo)
#include "test_uzrwmodulo.moc"
