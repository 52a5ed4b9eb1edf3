#include "framework/windows/FuncoesUi.h"
#include "framework/windows/TraducoesPortugues.h"
#include "statements/pattern/RegrasEducacao.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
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

    // The program's file dialog in Portuguese whatever the machine's locale
    // (LC_ALL=C here): labels, the kind of a folder, dates and sizes of the
    // list; it opens in the folder of the current value, its name proposed.
    void dialogoArquivoEmPortugues()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pasta = QDir::cleanPath(dir.path());
        QVERIFY(QDir(pasta).mkdir(QStringLiteral("Anexos")));
        const QString planilha = pasta + QStringLiteral("/planae2007.xls");
        {
            QFile f(planilha);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(1536, 'x'));
            // written out first: a later write would date the file again
            QVERIFY(f.flush());
            QVERIFY(f.setFileTime(QDateTime(QDate(2024, 12, 17), QTime(10, 30)), QFileDevice::FileModificationTime));
        }
        const LocalePortugues portugues;
        QFileDialog dialogo;
        configuraDialogoArquivo(dialogo, ModoArquivo::Abrir, QStringLiteral("Planilha"), planilha,
                                QStringLiteral("Planilhas Excel (*.xls)"), QString());
        auto *modelo = dialogo.findChild<QFileSystemModel *>();
        QVERIFY(modelo);
        dialogo.show();
        QCOMPARE(QDir::cleanPath(dialogo.directory().absolutePath()), pasta);
        QCOMPARE(dialogo.locale(), QLocale(QLocale::Portuguese, QLocale::Brazil));
        QCOMPARE(dialogo.findChild<QLabel *>(QStringLiteral("lookInLabel"))->text(), QStringLiteral("Procurar em:"));
        QCOMPARE(dialogo.findChild<QLabel *>(QStringLiteral("fileNameLabel"))->text(), QStringLiteral("&Nome do arquivo:"));
        QCOMPARE(dialogo.selectedFiles().value(0), planilha);
        // the list as the views show it (through the dialog's proxy); the
        // details come from the model's background reading
        QAbstractProxyModel *lista = dialogo.proxyModel();
        QVERIFY(lista);
        QCOMPARE(dialogo.findChild<QAbstractItemView *>(QStringLiteral("treeView"))->model(), lista);
        const auto celula = [&](const QString &nome, int coluna) {
            return lista->mapFromSource(modelo->index(pasta + u'/' + nome, coluna)).data().toString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(celula(QStringLiteral("planae2007.xls"), 3), QStringLiteral("17/12/2024 10:30"), 20000);
        QCOMPARE(celula(QStringLiteral("planae2007.xls"), 1), QStringLiteral("1,5 kB"));
        QTRY_COMPARE_WITH_TIMEOUT(celula(QStringLiteral("Anexos"), 2), QStringLiteral("Pasta"), 20000);
        QCOMPARE(lista->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Data de modificação"));
    }

    // Where the dialog opens: the folder of the current value when it
    // exists, else the data folder, else the home folder; a value written by
    // a Windows machine is no path here.
    void pastaInicial_data()
    {
        QTest::addColumn<QString>("atual");
        QTest::addColumn<QString>("padrao");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("pasta do arquivo atual") << "@/a/planilha.xls" << "@/b" << "@/a";
        QTest::newRow("arquivo ainda inexistente numa pasta existente") << "@/a/novo.pdf" << "@/b" << "@/a";
        QTest::newRow("o valor é a própria pasta") << "@/a" << "@/b" << "@/a";
        QTest::newRow("pasta inexistente: pasta de dados") << "@/x/planilha.xls" << "@/b" << "@/b";
        QTest::newRow("caminho do Windows: pasta de dados") << "C:\\" << "@/b" << "@/b";
        QTest::newRow("só o nome do arquivo: pasta de dados") << "Relatorio.pdf" << "@/b" << "@/b";
        QTest::newRow("sem pasta de dados: pasta pessoal") << "C:\\" << "@/x" << "~";
    }
    void pastaInicial()
    {
        QFETCH(QString, atual);
        QFETCH(QString, padrao);
        QFETCH(QString, esperada);
        QTemporaryDir dir;
        const QString raiz = QDir::cleanPath(dir.path());
        QVERIFY(QDir(raiz).mkdir(QStringLiteral("a")) && QDir(raiz).mkdir(QStringLiteral("b")));
        QFile(raiz + QStringLiteral("/a/planilha.xls")).open(QIODevice::WriteOnly);
        const auto caminho = [&](QString s) { return s == u"~" ? QDir::homePath() : s.replace(u'@', raiz); };
        QCOMPARE(pastaInicialArquivo(caminho(atual), caminho(padrao)), caminho(esperada));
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
