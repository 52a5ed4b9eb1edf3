#include "framework/firebird/FbError.h"
#include "framework/errors/DadosPendentes.h"
#include "framework/errors/TfrmAppException.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class Thrower : public QObject
{
    Q_OBJECT
public slots:
    void keyViolation() { throw DatasetError("Key violation"); }
};

// The application-wide handler: an exception thrown in a slot becomes a
// message box and the program goes on; after a lost connection the
// reconnection runs once the box is closed.
class TestTfrmAppException : public QObject
{
    Q_OBJECT

    std::vector<Traducao> m_shown;
    std::vector<int> m_exits;

    // Closes every message box as soon as it is up, keeping what it showed.
    struct BoxCloser
    {
        QTimer timer;
        QStringList texts;
        QStringList titles;
        std::vector<QMessageBox::Icon> icons;
        bool plainText = true;

        BoxCloser()
        {
            timer.setInterval(10);
            QObject::connect(&timer, &QTimer::timeout, [this] {
                if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    texts << box->text();
                    titles << box->windowTitle();
                    icons.push_back(box->icon());
                    plainText = plainText && box->textFormat() == Qt::PlainText;
                    box->accept();
                }
            });
            timer.start();
        }
    };

    static void throwLostConnection()
    {
        throw FbError("Unable to complete network request to host \"srv\".", {335544721, 335544727});
    }

private slots:
    void init()
    {
        InstalaTrataErro();
        m_shown.clear();
        m_exits.clear();
        frmAppException->setApresentacao([this](const Traducao &t) { m_shown.push_back(t); });
        frmAppException->setEncerramento([this](int code) { m_exits.push_back(code); });
        frmAppException->setReconexao({});
    }

    void installsOnce()
    {
        TfrmAppException *first = frmAppException;
        QVERIFY(first);
        QCOMPARE(first->objectName(), QStringLiteral("frmAppException"));
        InstalaTrataErro();
        QCOMPARE(frmAppException, first);
    }

    // A slot reached through the event loop (queued from a widget's signal,
    // a timer) and a guarded lambda called directly by the signal: each
    // reaches the handler once and the program goes on.
    void exceptionFromSlotReachesHandler()
    {
        QPushButton button;
        Thrower thrower;
        QObject::connect(&button, &QPushButton::clicked, &thrower, &Thrower::keyViolation, Qt::QueuedConnection);
        button.click();
        QTRY_COMPARE(m_shown.size(), std::size_t(1));
        QCOMPARE(m_shown[0].texto, QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"));

        QTimer::singleShot(0, [] { throw std::runtime_error("falhou"); });
        QTRY_COMPARE(m_shown.size(), std::size_t(2));
        QCOMPARE(m_shown[1].texto, QStringLiteral("O seguinte erro ocorreu...\rErro:falhou"));

        QPushButton direct;
        QObject::connect(&direct, &QPushButton::clicked, guarded([](bool) { throw 7; }));
        direct.click(); // emitted directly, not through the event loop
        QCOMPARE(m_shown.size(), std::size_t(3));
        QCOMPARE(m_shown[2].texto, QStringLiteral("O seguinte erro ocorreu...\rErro:"));
        QVERIFY(m_exits.empty());
    }

    // The reconnection runs after the real box has been closed, not inside
    // the failing call; the box shows plain text with line breaks.
    void reconnectsAfterTheBox()
    {
        frmAppException->setApresentacao(&TfrmAppException::mostraCaixa);
        BoxCloser closer;
        int reconnections = 0;
        bool boxClosedFirst = false;
        frmAppException->setReconexao([&] {
            ++reconnections;
            boxClosedFirst = closer.texts.size() == 1 && !QApplication::activeModalWidget();
            return true;
        });
        QPushButton button;
        QObject::connect(&button, &QPushButton::clicked, guarded(&throwLostConnection));
        button.click();
        QCOMPARE(reconnections, 1);
        QVERIFY(boxClosedFirst);
        QCOMPARE(closer.texts,
                 QStringList{"FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request to host \"srv\"."});
        QCOMPARE(closer.titles, QStringList{"Atenção"});
        QVERIFY(closer.plainText);
        QVERIFY(m_exits.empty());

        // line breaks and markup-looking text shown as written
        QTimer::singleShot(0, [] { throw DatasetError("5 is not a valid value for field 'X'"); });
        QTRY_COMPARE(closer.texts.size(), 2);
        QCOMPARE(closer.texts[1], QStringLiteral("O Valor Informado de: <5%> é Inválido!!  O Valor do Campo  <X>  deve "
                                                 "estar entre  <>  e  <%>"));
        QTimer::singleShot(0, [] { throw DatasetError("Record locked by another user"); });
        QTRY_COMPARE(closer.texts.size(), 3);
        QCOMPARE(closer.texts[2], QStringLiteral("Acesso ao registro foi negado.\n\nO mesmo esta em uso por outro "
                                                 "usuário.\n\nVerifique, ou tente mais tarde."));
        QCOMPARE(reconnections, 1);
    }

    // The database is gone: the fatal box, then the program ends with a
    // non-zero code; a reconnection that throws counts as gone.
    void databaseGoneEndsTheProgram_data()
    {
        QTest::addColumn<bool>("throws");
        QTest::newRow("reconnection fails") << false;
        QTest::newRow("reconnection throws") << true;
    }
    void databaseGoneEndsTheProgram()
    {
        QFETCH(bool, throws);
        frmAppException->setApresentacao(&TfrmAppException::mostraCaixa);
        BoxCloser closer;
        frmAppException->setReconexao([&]() -> bool {
            if (throws)
                throw FbError("I/O error during \"open\" operation for file", {335544344});
            return false;
        });
        // a window holding typed data: saved, without a question, after the
        // lost connection's box and before the fatal one and the end
        QObject janela;
        QStringList salvamentos;
        DadosPendentes::registra(&janela, [&](DadosPendentes::Modo modo) {
            salvamentos << QStringLiteral("%1 %2 %3")
                               .arg(modo == DadosPendentes::Modo::SemPerguntar ? "sem perguntar" : "perguntando")
                               .arg(closer.texts.size())
                               .arg(m_exits.size());
            return true;
        });
        QPushButton button;
        QObject::connect(&button, &QPushButton::clicked, guarded(&throwLostConnection));
        button.click();
        QCOMPARE(salvamentos, QStringList{QStringLiteral("sem perguntar 1 0")});
        QCOMPARE(closer.texts.size(), 2);
        QCOMPARE(closer.texts[1], QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
        QCOMPARE(closer.titles[1], QStringLiteral("Erro na Base de Dados"));
        QCOMPARE(closer.icons[1], QMessageBox::Critical);
        QCOMPARE(m_exits.size(), std::size_t(1));
        QVERIFY(m_exits[0] != 0);
    }

    // Without a registered reconnection the lost connection is only shown.
    void noReconnectionRegistered()
    {
        QTimer::singleShot(0, &throwLostConnection);
        QTRY_COMPARE(m_shown.size(), std::size_t(1));
        QVERIFY(m_shown[0].reconecta);
        QVERIFY(m_exits.empty());
    }
};

int main(int argc, char **argv)
{
    ObreloApplication app(argc, argv);
    TestTfrmAppException test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_tfrmappexception.moc"
