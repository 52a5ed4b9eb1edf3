#include "framework/windows/TraducoesPortugues.h"
#include "statements/pattern/RegrasEducacao.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

// The program speaks Portuguese in Qt's own dialogs too: Qt's pt-BR
// translations and the program's own texts for what they lack, whatever
// the machine's locale (the tests run with LC_ALL=C).
class TestTraducoes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(instalaTraducoes(*qApp), "qtbase_pt_BR.qm not found (qt6-translations-l10n)"); }

    void botoes_data()
    {
        QTest::addColumn<int>("botao");
        QTest::addColumn<QString>("texto");
        QTest::newRow("Yes") << int(QMessageBox::Yes) << QStringLiteral("&Sim");
        QTest::newRow("No") << int(QMessageBox::No) << QStringLiteral("&Não");
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << QStringLiteral("Cancelar");
        QTest::newRow("Save") << int(QMessageBox::Save) << QStringLiteral("Salvar");
        QTest::newRow("Yes to All") << int(QMessageBox::YesToAll) << QStringLiteral("Sim par&a tudo");
        QTest::newRow("No to All") << int(QMessageBox::NoToAll) << QStringLiteral("Nã&o para tudo");
        QTest::newRow("Close") << int(QMessageBox::Close) << QStringLiteral("Fechar");
    }

    // A message box and a button box show their buttons in Portuguese.
    void botoes()
    {
        QFETCH(int, botao);
        QFETCH(QString, texto);
        const auto b = QMessageBox::StandardButton(botao);
        QMessageBox caixa(QMessageBox::Question, QStringLiteral("Atenção"), QStringLiteral("Continuar?"), b);
        QCOMPARE(caixa.button(b)->text(), texto);
        QDialogButtonBox barra{QDialogButtonBox::StandardButtons(botao)};
        QCOMPARE(barra.button(QDialogButtonBox::StandardButton(botao))->text(), texto);
    }

    // The file dialog's texts (saving an export, the overwrite question).
    void dialogoArquivo()
    {
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Salvar como"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?"),
                 QStringLiteral("%1 já existe.\nDeseja substituí-la?"));
    }

    // The platform message the period check raises reads in Portuguese
    // (the program's own translation).
    void dataInvalida()
    {
        try {
            RegrasEducacao::converteData(QStringLiteral("31/02/2024"));
            QFAIL("no error");
        } catch (const ErroConversaoData &e) {
            QCOMPARE(e.message(), QStringLiteral("'31/02/2024' não é uma data válida"));
        }
    }

    // Installing twice changes nothing.
    void umaVez()
    {
        const int antes = qApp->findChildren<QTranslator *>().size();
        QVERIFY(instalaTraducoes(*qApp));
        QCOMPARE(qApp->findChildren<QTranslator *>().size(), antes);
    }
};

QTEST_MAIN(TestTraducoes)
#include "test_traducoes.moc"
