#include "framework/connection/BaseDados.h"
#include "framework/connection/IniFile.h"
#include "framework/errors/TfrmAppException.h"
#include "framework/firebird/FbClient.h"
#include "framework/firebird/FbStatement.h"
#include "framework/reports/RelatorioPaginas.h"
#include "statements/nature_of_expense/TFrmTriEducaPeriodo.h"
#include "statements/pattern/TdmDemonstrativo.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// A lost server connection: the server stops and starts again between two
// statements, or under a running one. The server is this test's own
// (scripts/fbserver on a free port), never the one the other tests share.
class TestReconexao : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_servidor; // folder of the private server
    quint16 m_porta = 0;
    std::unique_ptr<Tdm> m_dm;
    std::vector<DocumentoRelatorio> m_docs;
    std::vector<Traducao> m_caixas;
    std::vector<int> m_encerramentos;


    static QString fbserver() { return TestDatabase::sourceDir() + QStringLiteral("/scripts/fbserver"); }

    // A free port below the system's range of outgoing ports: the server is
    // stopped and started again on the same port, and a port of that range
    // may meanwhile be taken as the local end of any connection of the
    // machine (the other tests' own connections among them).
    static quint16 portaLivre()
    {
        int inicioEfemeras = 32768;
        QFile faixa(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
        if (faixa.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> partes = faixa.readAll().simplified().split(' ');
            if (!partes.isEmpty() && partes.front().toInt() > 12000)
                inicioEfemeras = partes.front().toInt();
        }
        const int primeira = 10000;
        const int quantas = inicioEfemeras - primeira;
        const int inicio = QRandomGenerator::global()->bounded(quantas);
        for (int i = 0; i < quantas; ++i) {
            const quint16 porta = static_cast<quint16>(primeira + (inicio + i) % quantas);
            QTcpServer s;
            if (s.listen(QHostAddress::LocalHost, porta))
                return porta;
        }
        return 0;
    }

    // Runs scripts/fbserver; its standard output, or a failure.
    static QString servidor(const QStringList &args)
    {
        QProcess p;
        p.start(fbserver(), args);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            qWarning().noquote() << p.readAllStandardError();
            return {};
        }
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    QString inicia() { return servidor({QStringLiteral("start"), m_servidor, QString::number(m_porta)}); }
    void para() { servidor({QStringLiteral("stop"), m_servidor}); }

    // The nature-of-expense window as the main window opens it: the second
    // quarter picked, "&Imprimir" pressed (its errors go to the handler),
    // the window closed.
    void imprime()
    {
        std::unique_ptr<QDialog> janela(criaTFrmTriEducaPeriodo(nullptr));
        janela->show();
        auto *trimestre = janela->findChild<QComboBox *>(QStringLiteral("cmbTrimestre"));
        trimestre->setCurrentIndex(1);
        emit trimestre->activated(1);
        janela->findChild<QPushButton *>(QStringLiteral("BtnImprimir"))->click();
        janela->findChild<QPushButton *>(QStringLiteral("btncancel"))->click();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_servidor = m_dir.path() + QStringLiteral("/fbserver");
        m_porta = portaLivre();
        QVERIFY(m_porta != 0);
        const QString endereco = inicia();
        QCOMPARE(endereco, QStringLiteral("127.0.0.1/%1").arg(m_porta));

        // the demo exercise, reached through the private server
        const QString pasta = m_dir.path() + QStringLiteral("/demo");
        TestDatabase::copyExercise(QStringLiteral("demo"), pasta);
        {
            IniFile ini(pasta + QStringLiteral("/KORV.INI"));
            ini.writeString(QStringLiteral("KORV"), QStringLiteral("Servidor"), endereco);
            ini.writeString(QStringLiteral("KORV"), QStringLiteral("SO_Servidor"), QStringLiteral("LINUX"));
        }
        qputenv("KORV_INI_DIR", pasta.toUtf8());

        TdmDemonstrativo::defineSaida([this](const DocumentoRelatorio &d) { m_docs.push_back(d); });
        TdmDemonstrativo::defineAviso([](const QString &t, TipoMensagem) { qWarning().noquote() << t; });
        InstalaTrataErro();
        frmAppException->setApresentacao([this](const Traducao &t) { m_caixas.push_back(t); });
        frmAppException->setEncerramento([this](int codigo) { m_encerramentos.push_back(codigo); });
        frmAppException->setReconexao([] { return dm->reconecta(); });

        m_dm = std::make_unique<Tdm>();
        dm = m_dm.get();
        QVERIFY(dm->Conexao.params().database.startsWith(endereco + u':'));
    }

    void cleanupTestCase()
    {
        m_dm.reset();
        dm = nullptr;
        FbClient::shutdown();
        para();
    }

    // The server restarts while the program is idle: the next statement
    // opens the connection again before it runs, and prints.
    void serverRestartBetweenStatements()
    {
        imprime();
        QCOMPARE(m_docs.size(), size_t(1));
        QVERIFY(m_caixas.empty());
        const QString antes = DumpTexto(m_docs.front());
        QVERIFY(antes.contains(QStringLiteral("DEMONSTRATIVO DA EDUCAÇÃO")));

        para();
        QCOMPARE(inicia(), QStringLiteral("127.0.0.1/%1").arg(m_porta));

        imprime();
        QVERIFY2(m_caixas.empty(), qPrintable(m_caixas.empty() ? QString() : m_caixas.front().texto));
        QCOMPARE(m_docs.size(), size_t(2));
        QCOMPARE(DumpTexto(m_docs.back()), antes);
        // the new attachment has the entity's session context
        QCOMPARE(dm->Conexao.select("SELECT RDB$GET_CONTEXT('USER_SESSION', '_DB') FROM RDB$DATABASE").rows[0][0].toString(),
                 QStringLiteral("-1"));
    }

    // The connection is lost under a statement that is already running:
    // the connection message, the reconnection, and the statement prints
    // again when asked.
    void connectionLostDuringStatement()
    {
        m_docs.clear();
        m_caixas.clear();
        para();
        QCOMPARE(inicia(), QStringLiteral("127.0.0.1/%1").arg(m_porta));
        try {
            dm->Conexao.select("SELECT COUNT(*) FROM RECDIS");
            QFAIL("the connection survived the restart");
        } catch (...) {
            trataExcecaoAtual();
        }
        QCOMPARE(m_caixas.size(), size_t(1));
        QVERIFY2(m_caixas.front().texto.startsWith(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!")),
                 qPrintable(m_caixas.front().texto));
        QVERIFY(m_caixas.front().reconecta);
        QVERIFY(m_encerramentos.empty());
        QVERIFY(dm->Conexao.isOpen());

        imprime();
        QCOMPARE(m_caixas.size(), size_t(1));
        QCOMPARE(m_docs.size(), size_t(1));
    }
};

QTEST_MAIN(TestReconexao)
#include "test_reconexao.moc"
