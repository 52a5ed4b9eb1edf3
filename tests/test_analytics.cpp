/*
 * Checks the analytics client by comparing the requests it builds, byte for byte, with expected
 * ones. An AmbienteAnalytics replaces clock, random source, network state, sender and INI path,
 * which makes IDs and times repeatable, and Enviados records what would have been sent. Hits leave
 * on threads of their own, so the tests poll for the expected count before they read a request.
 * Two tests use the real sender against a local server. The last two go through the shared client
 * of GetAnalytics(), which needs its environment defined first and is released at the end of each.
 */
#include "analytics/GA.Core.GoogleAnalytics.h"
#include "framework/connection/BaseDados.h"
#include "framework/connection/IniFile.h"
#include "shell/uZRWModulo.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QApplication>
#include <QTest>
#include <atomic>
#include <mutex>

// The usage-analytics client: the hits it builds, what it sends and when it
// sends nothing, against a fixed clock and random source.
namespace {

// 2024-03-15 10:20:30 on the local clock, taken as UTC.
constexpr qint64 segundoFixo = 1710498030;
// The part after the dot equals segundoFixo; the part before it is what the client draws when the
// random source answers n - 1. Changing the clock or the random source in ambiente() changes this
// ID.
const char *const clienteFixo = "7888888888.1710498030";

// Records the requests in place of a network. The client's threads write while the test reads, so
// each access takes the lock, and the readers return copies instead of references into the list.
struct Enviados
{
    std::mutex trava;
    QList<RequisicaoHit> lista;
    void add(const RequisicaoHit &r)
    {
        const std::lock_guard t(trava);
        lista.append(r);
    }
    qsizetype tamanho()
    {
        const std::lock_guard t(trava);
        return lista.size();
    }
    // The index must be below tamanho(), so wait for the count first. It follows the order of
    // arrival, which matches the order of the calls when a test waits after each one.
    QByteArray url(qsizetype i)
    {
        const std::lock_guard t(trava);
        return lista.at(i).url;
    }
    // The hit with that hit number (hits on their own threads may be sent
    // in any order).
    QByteArray hit(int seg)
    {
        const std::lock_guard t(trava);
        // The ampersands on both sides make the number match whole: "&seg=1&" is not found in a
        // request with seg=10.
        const QByteArray marca = "&seg=" + QByteArray::number(seg) + '&';
        for (const RequisicaoHit &r : std::as_const(lista))
            if (r.url.contains(marca))
                return r.url;
        // An empty result makes the caller's comparison fail with a readable difference.
        return {};
    }
};

// The query string after the collection URL.
QByteArray consulta(const QByteArray &url)
{
    // Without a question mark indexOf gives -1 and the whole text is returned.
    return url.mid(url.indexOf('?') + 1);
}

// The parameters every hit of the fixed client starts with, up to sid.
QByteArray comuns(const char *uid)
{
    // The expected text is written out already encoded, so it also checks the encoding: "São
    // Paulo" appears as S%C3%A3o%20Paulo. It relies on the name and version set by cliente() and
    // on the values in ambiente().
    QByteArray c = "v=2&tid=G-TESTE123&cid=" + QByteArray(clienteFixo);
    // With an empty user the parameter is expected to be absent, not present without a value.
    if (*uid)
        c += "&uid=" + QByteArray(uid);
    return c + "&ul=pt-br&sr=1920x1080&uap=Linux%20Teste&uapv=6.1.0&an=Obrelo%208.0.0.0&ds=app"
               "&geoid=S%C3%A3o%20Paulo%2CSP%2CBrasil&de=UTF-8&sd=24-bits&gtm=2oeb90&uaw=0&_s=1&sid=1710498030&sct=1";
}

} // namespace

// Qt Test runs the slots in the order they are declared, and the test of the program's end relies
// on being last.
class TestAnalytics : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Numbers the INI files, so that a first_open written in one test is not read by another.
    int m_ini = 0;

    // A complete environment that needs no network, entity database or real clock; tests override
    // single members afterwards. The recorder is kept as a plain pointer, so it has to outlive the
    // hits. With nullptr the http member is left as it was, and a test that sends must set its
    // own.
    AmbienteAnalytics ambiente(Enviados *enviados, const QString &ini)
    {
        AmbienteAnalytics a;
        a.relogio = [] { return QDateTime(QDate(2024, 3, 15), QTime(10, 20, 30)); };
        // The highest value a draw below n can give, the same on each call.
        a.aleatorio = [](int n) { return n - 1; };
        a.online = [] { return true; };
        if (enviados)
            a.http = [enviados](const RequisicaoHit &r) { enviados->add(r); };
        a.sistema = QStringLiteral("Linux Teste");
        a.build = QStringLiteral("6.1.0");
        a.resolucao = QStringLiteral("1920x1080");
        a.profundidade = QStringLiteral("24-bits");
        a.plataforma = QStringLiteral("Linux");
        a.arquivoIni = ini;
        a.urlBase = QStringLiteral("http://127.0.0.1:9");
        a.cidadeEntidade = [] { return QStringLiteral("São Paulo"); };
        a.estadoEntidade = [] { return QStringLiteral("SP"); };
        return a;
    }

    // Returns the path of a file not used before. A null content, the default, creates no file,
    // while "" creates an empty one; the two differ because QByteArray("") is not null.
    QString novoIni(const QByteArray &conteudo = {})
    {
        const QString p = m_dir.filePath(QStringLiteral("KORV%1.INI").arg(++m_ini));
        if (!conteudo.isNull()) {
            QFile f(p);
            // QVERIFY cannot be used here, as it returns without a value on failure and this
            // function has to return a string.
            if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size())
                qFatal("cannot write the test file");
        }
        return p;
    }

    std::shared_ptr<TGoogleAnalytics> cliente(Enviados *enviados, const QString &usuario, const QString &ini)
    {
        auto c = TGoogleAnalytics::cria(QStringLiteral("G-TESTE123"), usuario, ambiente(enviados, ini));
        c->AppInfo()->AppName(QStringLiteral("Obrelo"))->AppVersion(QStringLiteral("8.0.0.0"));
        return c;
    }

private slots:
    void paginaVista()
    {
        Enviados e;
        const auto c = cliente(&e, QStringLiteral("ana"), novoIni("[analytics]\r\nfirst_open=N\r\n"));
        QCOMPARE(c->ClienteID(), QString::fromLatin1(clienteFixo));
        c->PageView(QStringLiteral("TFrmAssRel"), QStringLiteral("Assinaturas do relatório"));
        QTRY_COMPARE(e.tamanho(), 1);
        // The first hit of a client carries _ss=1 and the following one _ss=0, while seg counts
        // up. An accent in the title is sent as its UTF-8 bytes.
        QCOMPARE(e.url(0), "http://127.0.0.1:9/g/collect?" + comuns("ana")
                               + "&seg=1&_ee=1&_ss=1&en=page_view&dl=TFrmAssRel"
                                 "&dt=Assinaturas%20do%20relat%C3%B3rio");
        // a form opened: no title, so no dt; the previous hit was this second
        c->FormOpen(QStringLiteral("TFrmAssRel"));
        QTRY_COMPARE(e.tamanho(), 2);
        QCOMPARE(consulta(e.url(1)), comuns("ana") + "&seg=2&_ee=1&_ss=0&en=page_view&dl=TFrmAssRel");
    }

    // First run: KORV.INI without first_open gets the keys of [analytics]
    // written, and the session starts with a first visit; the next run does not.
    void inicioEFimDeSessao()
    {
        Enviados e;
        const QByteArray outras = "; suite\r\n[KORV]\r\nano=2024\r\n";
        const QString ini = novoIni(outras);
        const auto c = cliente(&e, QStringLiteral("ana"), ini);
        // Asked before the session starts: the client has to know from its creation that the INI
        // had no first_open key.
        QVERIFY(c->primeiraVisita());
        c->StartSession(QStringLiteral("TFrmPrincipalObrelo8"), QStringLiteral("TFrmPrincipalObrelo8"));
        // One call gives two hits here, session_start and first_visit. They may arrive in either
        // order, so they are fetched by hit number instead of by position.
        QTRY_COMPARE(e.tamanho(), 2);
        QCOMPARE(consulta(e.hit(1)), comuns("ana")
                                         + "&seg=1&_ee=1&_ss=1&en=session_start&ep.user_city=S%C3%A3o%20Paulo"
                                           "&ep.user_region=SP&ep.user_country=Brasil&ep.app_version=8.0.0.0"
                                           "&ep.user_login=ana");
        QCOMPARE(consulta(e.hit(2)), comuns("ana")
                                         + "&seg=2&_ee=1&_ss=0&en=first_visit&dl=TFrmPrincipalObrelo8"
                                           "&dt=TFrmPrincipalObrelo8");
        c->EndSession();
        QTRY_COMPARE(e.tamanho(), 3);
        QCOMPARE(consulta(e.hit(3)), comuns("ana") + "&seg=3&_ee=1&_ss=0&en=session_end");
        // after the session's end the next hit starts a session again
        c->PageView(QStringLiteral("p"), QString());
        QTRY_COMPARE(e.tamanho(), 4);
        QVERIFY(consulta(e.hit(4)).contains("&seg=4&_ee=1&_ss=1&"));

        QFile f(ini);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The earlier content must remain byte for byte, with the new section after it in CRLF
        // lines. In the file the ã is the single byte E3, unlike the two UTF-8 bytes in the
        // requests.
        QCOMPARE(f.readAll(), outras + "[analytics]\r\ncidade=S\xE3o Paulo\r\nestado=SP\r\npais=Brasil\r\nfirst_open=N\r\n");

        Enviados e2;
        // A second client on the same INI stands for the next run: it finds the first_open=N just
        // written.
        const auto proxima = cliente(&e2, QStringLiteral("ana"), ini);
        QVERIFY(!proxima->primeiraVisita());
        proxima->StartSession(QStringLiteral("T"), QStringLiteral("T"));
        QTRY_COMPARE(e2.tamanho(), 1);
        // The count is already 1, so a first_visit sent by mistake could still be on its way; the
        // pause gives it time to show up.
        QTest::qWait(50);
        QCOMPARE(e2.tamanho(), 1);
    }

    // A capital S or a missing key means a first visit. The lower-case s counts as no, so the
    // comparison is case-sensitive.
    void primeiraVisitaPelaChave_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("primeira");
        QTest::newRow("first_open S") << QByteArray("[analytics]\nfirst_open=S\n") << true;
        QTest::newRow("first_open s minusculo") << QByteArray("[analytics]\nfirst_open=s\n") << false;
        QTest::newRow("first_open N") << QByteArray("[analytics]\nfirst_open=N\n") << false;
        QTest::newRow("sem a chave") << QByteArray("[analytics]\ncidade=X\n") << true;
    }
    void primeiraVisitaPelaChave()
    {
        QFETCH(QByteArray, ini);
        QFETCH(bool, primeira);
        const auto c = cliente(nullptr, QStringLiteral("ana"), novoIni(ini));
        QCOMPARE(c->primeiraVisita(), primeira);
    }

    // The values of KORV.INI win over the entity; an entity that cannot be
    // read leaves the value empty.
    void cidadeDaConfiguracao()
    {
        const auto c = cliente(nullptr, QStringLiteral("ana"), novoIni("[analytics]\ncidade=Campinas\n"));
        QCOMPARE(c->cidade(), QStringLiteral("Campinas"));
        // The file has no key for the state, so this comes from the entity; each value falls back
        // on its own.
        QCOMPARE(c->regiao(), QStringLiteral("SP"));
        QCOMPARE(c->pais(), QStringLiteral("Brasil"));
        AmbienteAnalytics a = ambiente(nullptr, novoIni(""));
        // The return type is spelled out because a body that only throws would make the lambda
        // return void. The exception must stay inside the client, and the state is still read
        // afterwards.
        a.cidadeEntidade = []() -> QString { throw std::runtime_error("sem entidade"); };
        const auto semEntidade = TGoogleAnalytics::cria(QStringLiteral("G-X"), QString(), a);
        QCOMPARE(semEntidade->cidade(), QString());
        QCOMPARE(semEntidade->regiao(), QStringLiteral("SP"));
    }

    // The entity's city with blanks around it is kept without them (an INI
    // value cannot keep them).
    void cidadeDaEntidadeSemBrancos()
    {
        const QString ini = novoIni("[analytics]\r\nfirst_open=N\r\n");
        AmbienteAnalytics a = ambiente(nullptr, ini);
        a.cidadeEntidade = [] { return QStringLiteral(" Campinas  "); };
        const auto c = TGoogleAnalytics::cria(QStringLiteral("G-X"), QStringLiteral("ana"), a);
        QCOMPARE(c->cidade(), QStringLiteral("Campinas"));
        // Reading the file back shows that the trimmed city was also stored, although no session
        // was started.
        QCOMPARE(IniFile(ini).value(QStringLiteral("analytics"), QStringLiteral("cidade")), QStringLiteral("Campinas"));
    }

    // Each parameter is "name=value", divided at the first equals sign: "texto=a&b=c#d+e" has the
    // name texto, and the second equals sign is encoded as %3D within the value.
    void parametrosDeEvento_data()
    {
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QByteArray>("fim");
        QTest::newRow("sem parametros") << QStringList() << QByteArray("&en=busca");
        QTest::newRow("um parametro") << QStringList{QStringLiteral("user_login=ana")}
                                      << QByteArray("&en=busca&ep.user_login=ana");
        QTest::newRow("separadores ficam no valor") << QStringList{QStringLiteral("texto=a&b=c#d+e")}
                                                    << QByteArray("&en=busca&ep.texto=a%26b%3Dc%23d%2Be");
        QTest::newRow("valor vazio fica de fora") << QStringList{QStringLiteral("vazio="), QStringLiteral("x=1")}
                                                  << QByteArray("&en=busca&ep.x=1");
    }
    void parametrosDeEvento()
    {
        QFETCH(QStringList, params);
        QFETCH(QByteArray, fim);
        Enviados e;
        const auto c = cliente(&e, QStringLiteral("ana"), novoIni("[analytics]\nfirst_open=N\n"));
        {
            // the caller's list is freed right after the call
            auto lista = std::make_unique<QStringList>(params);
            // The case without parameters passes a null pointer, so that this form of the call is
            // covered as well. For the others the list is gone before the hit is sent, so the
            // client must have read it during the call.
            c->Event(QStringLiteral("busca"), params.isEmpty() ? nullptr : lista.get());
        }
        QTRY_COMPARE(e.tamanho(), 1);
        // Comparing the end also proves that nothing follows the last parameter; the common start
        // is covered by paginaVista.
        QVERIFY2(e.url(0).endsWith(fim), e.url(0).constData());
    }

    void erroETela()
    {
        Enviados e;
        const auto c = cliente(&e, QStringLiteral("ana"), novoIni("[analytics]\nfirst_open=N\n"));
        c->Exception(QStringLiteral("Falha & cia"), true);
        QTRY_COMPARE(e.tamanho(), 1);
        // The flag is sent as -1 for true and 0 for false, not as 1 and 0.
        QVERIFY(e.url(0).endsWith("&en=error&ep.description=Falha%20%26%20cia&ep.fatal=-1"));
        c->Exception(QStringLiteral("x"), false);
        QTRY_COMPARE(e.tamanho(), 2);
        QVERIFY(e.url(1).endsWith("&ep.fatal=0"));
        c->ScreenView(QStringLiteral("Principal"));
        QTRY_COMPARE(e.tamanho(), 3);
        QVERIFY(e.url(2).endsWith("&en=screen_view&ep.app_name=Obrelo&ep.screen_name=Principal"));
    }

    // The user name is trimmed but compared by case: " MASTER " sends nothing, "master" does. The
    // last row has an ordinary user and no network.
    void usuarioQueNaoEnvia_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("envia");
        QTest::newRow("usuario MASTER") << "MASTER" << true << false;
        QTest::newRow("usuario MASTER com brancos") << " MASTER " << true << false;
        QTest::newRow("usuario vazio") << "" << true << false;
        QTest::newRow("master minusculo envia") << "master" << true << true;
        QTest::newRow("fora da rede") << "ana" << false << false;
    }
    void usuarioQueNaoEnvia()
    {
        QFETCH(QString, usuario);
        QFETCH(bool, online);
        QFETCH(bool, envia);
        Enviados e;
        AmbienteAnalytics a = ambiente(&e, novoIni("[analytics]\nfirst_open=N\n"));
        a.online = [online] { return online; };
        const auto c = TGoogleAnalytics::cria(QStringLiteral("G-TESTE123"), usuario, a);
        c->PageView(QStringLiteral("a"), QString());
        c->PageView(QStringLiteral("b"), QString());
        // Hits that are not sent are still counted. Waiting for 2 therefore shows that both were
        // handled, which a sent count of 0 could not tell from hits that have not been looked at
        // yet.
        QTRY_COMPARE(c->contadorHits(), quint64(2));
        QTRY_COMPARE(e.tamanho(), envia ? 2 : 0);
        // An expected 0 passes at once in the line above; after this pause the count is compared
        // again to catch a late request.
        QTest::qWait(20);
        QCOMPARE(e.tamanho(), envia ? 2 : 0);
    }

    // No measurement ID: nothing is prepared, sent or raised.
    void semMeasurementId()
    {
        Enviados e;
        // An ID of blanks counts as none. The S in the INI would otherwise add a first visit to
        // the session's start.
        const auto c = TGoogleAnalytics::cria(QStringLiteral("  "), QStringLiteral("ana"),
                                              ambiente(&e, novoIni("[analytics]\nfirst_open=S\n")));
        c->StartSession(QStringLiteral("a"), QStringLiteral("a"))->PageView(QStringLiteral("b"), QString())->EndSession();
        QTest::qWait(20);
        QCOMPARE(e.tamanho(), 0);
        // Unlike the hits of the user MASTER, these are not even counted.
        QCOMPARE(c->contadorHits(), quint64(0));
    }

    // A real GET to a server on 127.0.0.1 through libcurl.
    void requisicaoHttp()
    {
        // The server runs in the test's own thread and is served by the event loop that
        // QTRY_VERIFY keeps turning, while the client sends from another thread.
        QTcpServer servidor;
        QVERIFY(servidor.listen(QHostAddress::LocalHost));
        QByteArray recebido;
        connect(&servidor, &QTcpServer::newConnection, this, [&] {
            QTcpSocket *s = servidor.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [s, &recebido] {
                // The request may arrive in several pieces, so they are collected until the blank
                // line that ends the headers; the answer is given only then.
                recebido += s->readAll();
                if (recebido.contains("\r\n\r\n")) {
                    s->write("HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n");
                    s->disconnectFromHost();
                }
            });
        });
        AmbienteAnalytics a = ambiente(nullptr, novoIni("[analytics]\nfirst_open=N\n"));
        // Puts the real sender in place of the recorder, which ambiente() left out.
        a.http = enviaHit;
        const QString base = QStringLiteral("http://127.0.0.1:%1").arg(servidor.serverPort());
        // The system picks a free port in listen(), so the address can be built only after it.
        a.urlBase = base;
        const auto c = TGoogleAnalytics::cria(QStringLiteral("G-TESTE123"), QStringLiteral("ana"), a);
        c->AppInfo()->AppName(QStringLiteral("Obrelo"))->AppVersion(QStringLiteral("8.0.0.0"));
        c->FormOpen(QStringLiteral("TFrmAssRel"));
        QTRY_VERIFY(recebido.contains("\r\n\r\n"));
        // The whole request is compared, with the order and case of its headers. Host carries the
        // port and authority does not; sec-ch-ua repeats the application's name and version.
        const QByteArray esperado =
            "GET /g/collect?" + comuns("ana") + "&seg=1&_ee=1&_ss=1&en=page_view&dl=TFrmAssRel HTTP/1.1\r\n"
            "Host: 127.0.0.1:" + QByteArray::number(servidor.serverPort()) + "\r\n"
            "authority: 127.0.0.1\r\n"
            "accept: */*\r\n"
            "accept-language: pt-BR,pt;q=0.9,en-US;q=0.8,en;q=0.7\r\n"
            "content-length: 0\r\n"
            "sec-ch-ua: \"Obrelo\";v=\"8.0.0.0\"\r\n"
            "sec-ch-ua-mobile: ?0\r\n"
            "sec-ch-ua-platform: \"Linux\"\r\n"
            "sec-fetch-mode: no-cors\r\n"
            "sec-fetch-site: cross-site\r\n"
            "\r\n";
        QCOMPARE(recebido, esperado);
    }

    // The program as it runs: the main window copies the hand-off's user
    // (empty, no session message has arrived) into the session login, then
    // starts the session; windows are shown; the window closes.
    void programaNaoEnviaNada()
    {
        Enviados e;
        TfrmZRWModulo handoff(configuracaoSessaoPadrao(), {QStringLiteral("obrelo")});
        // Has to come before the session starts, since the login is read through loginSessao and
        // decides whether hits are sent.
        KORV_Login = handoff.SessaoUsuario;
        AmbienteAnalytics a = ambiente(&e, novoIni("[analytics]\nfirst_open=S\n"));
        a.loginSessao = ambienteSistema().loginSessao; // the data module's login
        // Must precede the first GetAnalytics(), so that the shared client works with this clock,
        // INI and recorder.
        defineAmbienteAnalytics(a);
        const auto c = GetAnalytics();
        c->GooglePropertyID(QStringLiteral("G-TESTE123"));
        GetAnalytics()->StartSession(QStringLiteral("TFrmPrincipalObrelo8"), QStringLiteral("TFrmPrincipalObrelo8"));
        GetAnalytics()->PageView(QStringLiteral("TFrmAssRel"), QStringLiteral("TFrmAssRel"));
        GetAnalytics()->EndSession();
        // No test code set this name on the shared client, so it has to come from the client's own
        // set-up.
        QCOMPARE(c->AppInfo()->AppName(), QStringLiteral("Obrelo"));
        // Four hits from three calls: session_start and, because of first_open=S, first_visit,
        // then page_view and session_end. The cast is needed as the counter is not part of the
        // type GetAnalytics() returns.
        QTRY_COMPARE(std::static_pointer_cast<TGoogleAnalytics>(c)->contadorHits(), quint64(4));
        QTest::qWait(20);
        QCOMPARE(e.tamanho(), 0);
        // Releases the shared client while the recorder it points to still exists, and leaves the
        // next test to start with a new one.
        TGoogleAnalytics::libera(500);
    }

    // Runs last: the program's end stops the hits still in flight, and no
    // hit's thread is left running (inside libcurl) once it returns.
    void saidaNaoEsperaServidorLento()
    {
        QTcpServer lento; // accepts and never answers
        QVERIFY(lento.listen(QHostAddress::LocalHost));
        AmbienteAnalytics a = ambiente(nullptr, novoIni("[analytics]\nfirst_open=N\n"));
        // Shared ownership lets the sender's copy of the flag stay valid even if a failed check
        // ends the test before the thread is done.
        const auto enviou = std::make_shared<std::atomic<bool>>(false);
        a.http = [enviou](const RequisicaoHit &r) {
            enviaHit(r);
            // Reached only once enviaHit has returned, so the flag tells that the thread has left
            // libcurl.
            enviou->store(true);
        };
        a.urlBase = QStringLiteral("http://127.0.0.1:%1").arg(lento.serverPort());
        a.loginSessao = [] { return QStringLiteral("ana"); };
        defineAmbienteAnalytics(a);
        const auto c = GetAnalytics();
        c->GooglePropertyID(QStringLiteral("G-TESTE123"));
        c->PageView(QStringLiteral("a"), QString());
        // Waits until the request has connected. Releasing the client earlier could find no hit in
        // flight and the test would prove nothing.
        QTRY_VERIFY(lento.hasPendingConnections() || lento.waitForNewConnection(10));
        QElapsedTimer t;
        t.start();
        // Gives the hit 500 ms to finish and then has to break it off, as the server does not
        // answer.
        TGoogleAnalytics::libera(500);
        const qint64 ms = t.elapsed();
        QVERIFY(enviou->load());
        // The lower bound shows that the hit was given its time, the upper one that the exit did
        // not wait for the server; both leave some room for timer and scheduling delays.
        QVERIFY2(ms >= 450 && ms < 700, QByteArray::number(ms).constData());
    }
};

// Supplies main() with the application object and event loop the tests need. The .moc include
// after it is required because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestAnalytics)
#include "test_analytics.moc"
