#include "courts/tcema_entry/ArquivoQuadroMA.h"
#include "framework/connection/BaseDados.h"
#include "framework/connection/Configuracao.h"
#include "framework/firebird/FbClient.h"
#include "tests/support/RespostasEducacao.h"
#include "tests/support/TestDatabase.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The end-to-end driver (tools/obrelo-driver) on the known-answer exercise:
// each statement opened from the main menu as a user would, its period typed
// and its stage checked, "&Imprimir" pressed, and the figures of the text
// dump compared with the ones worked out by hand (RespostasEducacao); the
// checks' messages; bad arguments. The era is chosen by the exercise year
// (CADCLI.MEXER), set before each run.
class TestDriver : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_pasta, m_pdf, m_texto;

    struct Execucao
    {
        int codigo = -1;
        QStringList erros; // the lines on stderr
        QString dump;      // the text dump, empty when none was written
    };

    Execucao roda(const QStringList &argumentos)
    {
        QProcess p;
        p.start(QStringLiteral(OBRELO_DRIVER), argumentos);
        Execucao e;
        if (!p.waitForFinished(180000)) {
            p.kill();
            p.waitForFinished();
            return e;
        }
        e.erros = QString::fromUtf8(p.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (p.exitStatus() == QProcess::NormalExit)
            e.codigo = p.exitCode();
        QFile f(m_texto);
        if (f.open(QIODevice::ReadOnly))
            e.dump = QString::fromUtf8(f.readAll());
        return e;
    }

    // The exercise set to the year and state while no driver runs (the
    // embedded engine opens a file for one process at a time).
    static void ajusta(int ano, const QString &est)
    {
        Tdm t;
        RespostasEducacao::ajustaExercicio(t.Conexao, ano, est);
    }

    // A statement window opened from its menu entry, printed with the
    // controls set.
    Execucao imprime(const QString &menu, const QStringList &valores)
    {
        QStringList args{QStringLiteral("--config"), m_pasta, QStringLiteral("--menu"), menu};
        for (const QString &v : valores)
            args << QStringLiteral("--set") << v;
        args << QStringLiteral("--click") << QStringLiteral("BtnImprimir") << QStringLiteral("--pdf") << m_pdf
             << QStringLiteral("--text") << m_texto;
        return roda(args);
    }

    // The messages the program showed: the lines on stderr that are not
    // the driver's own.
    static QStringList mensagens(const Execucao &e)
    {
        QStringList m;
        for (const QString &l : e.erros)
            if (!l.startsWith(QLatin1String("obrelo-driver: ")))
                m << l;
        return m;
    }

    // A report was written: exit 0, no message, the PDF beside the dump.
    void escrito(const Execucao &e)
    {
        QVERIFY2(e.codigo == 0, qPrintable(e.erros.join(QLatin1Char('\n'))));
        QCOMPARE(mensagens(e), QStringList());
        QVERIFY(!e.dump.isEmpty());
        QVERIFY(QFile(m_pdf).size() > 0);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_pasta = m_dir.path() + QStringLiteral("/statements");
        m_pdf = m_dir.path() + QStringLiteral("/relatorio.pdf");
        m_texto = m_dir.path() + QStringLiteral("/relatorio.txt");
        TestDatabase::copyExercise(QStringLiteral("statements"), m_pasta);
        qputenv("KORV_INI_DIR", m_pasta.toUtf8());
    }

    void cleanupTestCase() { FbClient::shutdown(); }

    void init()
    {
        QFile::remove(m_pdf);
        QFile::remove(m_texto);
    }

    void natureza_data() { RespostasEducacao::linhas(RespostasEducacao::natureza()); }

    void natureza()
    {
        QFETCH(int, ano);
        QFETCH(QString, estagio);
        QFETCH(QStringList, esperados);
        ajusta(ano, QStringLiteral("SP"));
        const Execucao e = imprime(QStringLiteral("Modelos KORV/Natureza da Despesa"),
                                   {QStringLiteral("edtDe=") + RespostasEducacao::periodoDe,
                                    QStringLiteral("edtAte=") + RespostasEducacao::periodoAte,
                                    estagio == QLatin1String("EMPENHADA") ? QStringLiteral("checkemp=true")
                                                                          : QStringLiteral("checkliq=true")});
        escrito(e);
        RespostasEducacao::confere(RespostasEducacao::textos(e.dump), esperados);
    }

    void fundeb_data() { RespostasEducacao::linhas(RespostasEducacao::fundeb()); }

    // The quarter is picked first, as a user would, then the period typed
    // over the dates it filled in.
    void fundeb()
    {
        QFETCH(int, ano);
        QFETCH(QString, estagio);
        QFETCH(QString, est);
        QFETCH(QStringList, esperados);
        ajusta(ano, est);
        const QString radio = estagio == QLatin1String("EMPENHADA") ? QStringLiteral("checkEmp")
                              : estagio == QLatin1String("LIQUIDADA") ? QStringLiteral("checkLiq")
                                                                      : QStringLiteral("checkPaga");
        const Execucao e = imprime(QStringLiteral("Modelos KORV/Valorização do Magistério"),
                                   {QStringLiteral("cmbTrimestre=4 - Outubro - Novembro - Dezembro"),
                                    QStringLiteral("edtDe=") + RespostasEducacao::periodoDe,
                                    QStringLiteral("edtAte=") + RespostasEducacao::periodoAte, radio + QStringLiteral("=true")});
        escrito(e);
        RespostasEducacao::confere(RespostasEducacao::textos(e.dump), esperados);
    }

    void listagem_data() { RespostasEducacao::linhas(RespostasEducacao::listagem()); }

    void listagem()
    {
        QFETCH(QDate, de);
        QFETCH(QDate, ate);
        QFETCH(QStringList, esperados);
        ajusta(2024, QStringLiteral("SP"));
        QStringList valores;
        if (de.isValid())
            valores << QStringLiteral("Data1=") + de.toString(QStringLiteral("dd/MM/yyyy"));
        if (ate.isValid())
            valores << QStringLiteral("Data2=") + ate.toString(QStringLiteral("dd/MM/yyyy"));
        const Execucao e = imprime(QStringLiteral("Modelos KORV/Listagem das Transferências Vinc."), valores);
        escrito(e);
        RespostasEducacao::confere(RespostasEducacao::textos(e.dump), esperados);
    }

    // An empty start date: the statement's message (caption and text on
    // one line), exit 1, no report of any kind.
    void dataInicialVazia_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("natureza") << "Modelos KORV/Natureza da Despesa" << "Aviso|Especifique a Data Inicial!";
        QTest::newRow("fundeb") << "Modelos KORV/Valorização do Magistério" << "Informação|Especifique a Data Inicial!";
    }

    void dataInicialVazia()
    {
        QFETCH(QString, menu);
        QFETCH(QString, mensagem);
        ajusta(2024, QStringLiteral("SP"));
        // a report of an earlier run must not pass for this run's
        QFile antigo(m_pdf);
        QVERIFY(antigo.open(QIODevice::WriteOnly));
        antigo.close();
        const Execucao e = imprime(menu, {QStringLiteral("edtAte=") + RespostasEducacao::periodoAte});
        QVERIFY2(e.codigo == 1, qPrintable(e.erros.join(QLatin1Char('\n'))));
        QCOMPARE(mensagens(e), QStringList{mensagem});
        QVERIFY(!QFile::exists(m_pdf));
        QVERIFY(!QFile::exists(m_texto));
    }

    // TCE-MA Anexo IV typed in its grids through the driver: the first
    // semester created (the question answered Sim for each group), the
    // figures typed into groups 01, 02 and 03, printed. Worked out by hand:
    // group 01 VALOR 1.000,10 + 500,05 = 1.500,15, VALORANO 2.000,20 +
    // 1.000,10 = 3.000,30; group 02 300,00 / 600,00; group 03 250,25 /
    // 500,50; TOTAL ( 1 + 3 ) leaves group 02 out: 1.500,15 + 250,25 =
    // 1.750,40 and 3.000,30 + 500,50 = 3.500,80.
    void anexoIVDigitado()
    {
        ajusta(2024, QStringLiteral("MA"));
        const QString arquivo = RetornaCaminho(QStringLiteral("D")) + QStringLiteral("OBRELOMA2007QUADROIV.XML");
        QFile::remove(arquivo);
        const QStringList valores = {
            QStringLiteral("cboReferencia=01º Semestre"),
            QStringLiteral("DBGrid3=1,4:1.000,10"),
            QStringLiteral("DBGrid3=1,5:2.000,20"),
            QStringLiteral("DBGrid3=2,4:500,05"),
            QStringLiteral("DBGrid3=2,5:1.000,10"),
            QStringLiteral("PageControl1=Média Prof. Magist. Ed. Básica"),
            QStringLiteral("DBGrid1=1,4:300"),
            QStringLiteral("DBGrid1=1,5:600"),
            QStringLiteral("PageControl1=Outras Despesas Manut. Desenv. Ed. Básica"),
            QStringLiteral("DBGrid2=15,4:250,25"),
            QStringLiteral("DBGrid2=15,5:500,50"),
        };
        QStringList args{QStringLiteral("--config"), m_pasta, QStringLiteral("--menu"),
                         QStringLiteral("TCE-MA/ANEXO IV - Demonstrativo dos Resultados Financeiros do Semestre")};
        for (const QString &v : valores)
            args << QStringLiteral("--set") << v;
        args << QStringLiteral("--click") << QStringLiteral("BtnImprimir") << QStringLiteral("--answer") << QStringLiteral("Yes")
             << QStringLiteral("--pdf") << m_pdf << QStringLiteral("--text") << m_texto;
        const Execucao e = roda(args);
        QVERIFY2(e.codigo == 0, qPrintable(e.erros.join(QLatin1Char('\n'))));
        const QString criar = QStringLiteral("Aviso|Deseja Criar Nova Referência?\\n\\nSe Existir Cadastro Serão Perdidos!");
        QCOMPARE(mensagens(e), (QStringList{criar, criar, criar}));
        const QStringList esperados = {
            QStringLiteral("tit|PRIMEIRO SEMESTRE DE 2024"),
            QStringLiteral("ppSomaVALOR|1.500,15"),   QStringLiteral("ppSomaVALORANO|3.000,30"),
            QStringLiteral("ppSomaVALOR|300,00"),     QStringLiteral("ppSomaVALORANO|600,00"),
            QStringLiteral("ppSomaVALOR|250,25"),     QStringLiteral("ppSomaVALORANO|500,50"),
            QStringLiteral("ppLabelTotal|TOTAL ( 1 + 3 )"),
            QStringLiteral("ppLinha1|1.750,40"),      QStringLiteral("ppLinha1B|3.500,80"),
        };
        QStringList achados;
        for (const QString &linha : e.dump.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList partes = linha.split(QLatin1Char('|'));
            const QString par = partes.value(2) + QLatin1Char('|') + partes.mid(3).join(QLatin1Char('|'));
            // the page header's title once, whatever the pages
            if (esperados.contains(par) && !(partes.value(2) == QLatin1String("tit") && achados.contains(par)))
                achados << par;
        }
        QCOMPARE(achados, esperados);
        // the print saved what it printed
        ArquivoQuadroMA a(arquivo);
        a.carrega();
        QCOMPARE(a.linhas(QStringLiteral("01/2024"), QStringLiteral("01")).at(1).valorAno, DbValue(1000.1));
        QCOMPARE(a.linhas(QStringLiteral("01/2024"), QStringLiteral("03")).at(14).valor, DbValue(250.25));
        QVERIFY(!a.alterado());
    }

    void argumentosInvalidos_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("erro");
        const QString pasta = QStringLiteral("<pasta>");
        const QStringList saida{QStringLiteral("--pdf"), QStringLiteral("<pdf>"), QStringLiteral("--text"), QStringLiteral("<txt>")};
        const QStringList base = QStringList{QStringLiteral("--config"), pasta, QStringLiteral("--menu"),
                                             QStringLiteral("Modelos KORV/Natureza da Despesa")} + saida;
        QTest::newRow("sem argumentos") << QStringList() << "usage:";
        QTest::newRow("sem --pdf") << QStringList{QStringLiteral("--config"), pasta, QStringLiteral("--menu"), QStringLiteral("x"),
                                                  QStringLiteral("--text"), QStringLiteral("<txt>")}
                                   << "--pdf is required";
        QTest::newRow("opção desconhecida") << base + QStringList{QStringLiteral("--preview")} << "usage:";
        QTest::newRow("--answer talvez") << base + QStringList{QStringLiteral("--answer"), QStringLiteral("Maybe")} << "usage:";
        QTest::newRow("--set sem objeto") << base + QStringList{QStringLiteral("--set"), QStringLiteral("=1")} << "usage:";
        QTest::newRow("pasta inexistente")
            << QStringList{QStringLiteral("--config"), QStringLiteral("/nao/existe"), QStringLiteral("--menu"), QStringLiteral("x")} + saida
            << "usage:";
        QTest::newRow("entrada de menu inexistente")
            << QStringList{QStringLiteral("--config"), pasta, QStringLiteral("--menu"), QStringLiteral("Modelos KORV/Balanço")} + saida
            << "obrelo-driver: no menu entry Modelos KORV/Balanço";
        QTest::newRow("botão inexistente") << base + QStringList{QStringLiteral("--click"), QStringLiteral("BtnVisualizar")}
                                           << "obrelo-driver: the window FrmTriEducaPeriodo has no button BtnVisualizar";
        const QStringList anexoIV = QStringList{QStringLiteral("--config"), pasta, QStringLiteral("--menu"),
                                                QStringLiteral("TCE-MA/ANEXO IV - Demonstrativo dos Resultados Financeiros do Semestre"),
                                                QStringLiteral("--set"), QStringLiteral("cboReferencia=01º Semestre")}
                                    + saida;
        QTest::newRow("célula só de leitura") << anexoIV + QStringList{QStringLiteral("--set"), QStringLiteral("DBGrid3=1,1:x")}
                                              << "obrelo-driver: the cell 1,1 of DBGrid3 is read-only";
        QTest::newRow("célula inexistente") << anexoIV + QStringList{QStringLiteral("--set"), QStringLiteral("DBGrid3=12,4:1")}
                                            << "obrelo-driver: DBGrid3 has no cell 12,4 (ROW,COLUMN:TEXT)";
        QTest::newRow("aba inexistente") << anexoIV + QStringList{QStringLiteral("--set"), QStringLiteral("PageControl1=Quarta")}
                                         << "obrelo-driver: PageControl1 has no tab Quarta";
        QTest::newRow("item inexistente") << base + QStringList{QStringLiteral("--set"), QStringLiteral("cmbTrimestre=5")}
                                          << "obrelo-driver: cmbTrimestre has no item 5";
    }

    void argumentosInvalidos()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, erro);
        argumentos.replaceInStrings(QStringLiteral("<pasta>"), m_pasta);
        argumentos.replaceInStrings(QStringLiteral("<pdf>"), m_pdf);
        argumentos.replaceInStrings(QStringLiteral("<txt>"), m_texto);
        const Execucao e = roda(argumentos);
        QVERIFY2(e.codigo == 2, qPrintable(e.erros.join(QLatin1Char('\n'))));
        QVERIFY2(e.erros.join(QLatin1Char('\n')).contains(erro), qPrintable(e.erros.join(QLatin1Char('\n'))));
        QVERIFY(!QFile::exists(m_pdf));
    }
};

QTEST_GUILESS_MAIN(TestDriver)
#include "test_driver.moc"
