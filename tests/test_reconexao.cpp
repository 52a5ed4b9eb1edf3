#include "framework/connection/BaseDados.h"
#include "framework/connection/IniFile.h"
#include "framework/errors/TfrmAppException.h"
#include "framework/firebird/FbClient.h"
#include "framework/firebird/FbStatement.h"
#include "framework/reports/RelatorioPaginas.h"
#include "statements/nature_of_expense/TdmTriPeriodo.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <memory>

// A lost server connection: the server stops and starts again between two
// statements. The statement that meets the dead connection ends in the
// connection message and the reconnection; the same statement then prints
// as it did before. The server is this test's own (scripts/fbserver on a
// free port), never the one the other tests share.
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

    QWidget m_janela;
    QLineEdit *m_de = nullptr, *m_ate = nullptr;
    QRadioButton *m_emp = nullptr, *m_liq = nullptr;

    static QString fbserver() { return TestDatabase::sourceDir() + QStringLiteral("/scripts/fbserver"); }

    static quint16 portaLivre()
    {
        QTcpServer s;
        if (!s.listen(QHostAddress::LocalHost, 0))
            return 0;
        return s.serverPort();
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

    // One nature-of-expense statement over the second quarter, as the
    // window's Imprimir button runs it: an exception goes to the handler.
    void imprime()
    {
        TdmTriPeriodo m;
        m.tela = {m_de, m_ate, m_emp, m_liq};
        try {
            m.iniciaForm();
            m_de->clear();
            m_ate->clear();
            QTest::keyClicks(m_de, QStringLiteral("01042024"));
            QTest::keyClicks(m_ate, QStringLiteral("30062024"));
            m_emp->setChecked(true);
            m.botaoImprimir();
        } catch (...) {
            trataExcecaoAtual();
        }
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

        m_de = new QLineEdit(&m_janela);
        m_ate = new QLineEdit(&m_janela);
        for (QLineEdit *e : {m_de, m_ate})
            e->setInputMask(QStringLiteral("99/99/9999;_"));
        auto *grupo = new QButtonGroup(&m_janela);
        for (QRadioButton **r : {&m_emp, &m_liq}) {
            *r = new QRadioButton(&m_janela);
            grupo->addButton(*r);
        }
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

    void serverRestartBetweenStatements()
    {
        imprime();
        QCOMPARE(m_docs.size(), size_t(1));
        QVERIFY(m_caixas.empty());
        const QString antes = DumpTexto(m_docs.front());
        QVERIFY(antes.contains(QStringLiteral("DEMONSTRATIVO DA EDUCAÇÃO")));

        para();
        QCOMPARE(inicia(), QStringLiteral("127.0.0.1/%1").arg(m_porta));

        // the dead connection: the connection message, then the reconnection
        imprime();
        QCOMPARE(m_docs.size(), size_t(1));
        QCOMPARE(m_caixas.size(), size_t(1));
        QVERIFY2(m_caixas.front().texto.startsWith(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!")),
                 qPrintable(m_caixas.front().texto));
        QVERIFY(m_caixas.front().reconecta);
        QVERIFY(m_encerramentos.empty());
        QVERIFY(dm->Conexao.isOpen());

        // the same statement prints again, the same report
        imprime();
        QCOMPARE(m_caixas.size(), size_t(1));
        QCOMPARE(m_docs.size(), size_t(2));
        QCOMPARE(DumpTexto(m_docs.back()), antes);
        // the new attachment has the entity's session context
        QCOMPARE(dm->Conexao.select("SELECT RDB$GET_CONTEXT('USER_SESSION', '_DB') FROM RDB$DATABASE").rows[0][0].toString(),
                 QStringLiteral("-1"));
    }
};

QTEST_MAIN(TestReconexao)
#include "test_reconexao.moc"
