#include "framework/connection/BaseDados.h"
#include "framework/firebird/FbClient.h"
#include "tests/support/RespostasAnexosMA.h"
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
    QString m_pasta, m_pastaMA, m_pdf, m_texto;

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

    // The TCE-MA annexes' exercise set to the year and state (EST and
    // ESTADO, which with 2018 picks the revenue chart).
    void ajustaMA(int ano, const QString &est, const QString &rd = QStringLiteral("F"))
    {
        qputenv("KORV_INI_DIR", m_pastaMA.toUtf8());
        {
            Tdm t;
            t.Conexao.execute(QStringLiteral("UPDATE CADCLI SET MEXER = ?, EST = ?, ESTADO = ?"),
                              std::vector<DbValue>{QString::number(ano), est, est});
            t.Conexao.execute(QStringLiteral("UPDATE PARAMEDU SET RD = ?"), std::vector<DbValue>{rd});
        }
        qputenv("KORV_INI_DIR", m_pasta.toUtf8());
    }

    // An annex of the TCE-MA exercise opened as the user reaches it (a
    // menu path, or a main-window button and its pop-up entry), printed
    // with the controls set.
    Execucao imprimeMA(const QStringList &abertura, const QStringList &valores)
    {
        QStringList args = QStringList{QStringLiteral("--config"), m_pastaMA} + abertura;
        for (const QString &v : valores)
            args << QStringLiteral("--set") << v;
        args << QStringLiteral("--click") << QStringLiteral("BtnImprimir") << QStringLiteral("--pdf") << m_pdf
             << QStringLiteral("--text") << m_texto;
        return roda(args);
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
        m_pastaMA = m_dir.path() + QStringLiteral("/tcema-annexes");
        TestDatabase::copyExercise(QStringLiteral("tcema-annexes"), m_pastaMA);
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

    // TCE-MA Anexo I, from the menu bar in each era and once from the
    // court button's pop-up.
    void anexoI_data()
    {
        QTest::addColumn<QStringList>("abertura");
        QTest::addColumn<int>("ano");
        QTest::addColumn<QString>("est");
        QTest::addColumn<QStringList>("esperados");
        const QStringList menu{QStringLiteral("--menu"), QStringLiteral("TCE-MA/ANEXO I -  Demonstrativo da Receita")};
        const QStringList botao{QStringLiteral("--button"), QStringLiteral("Image1"), QStringLiteral("--menu"),
                                QStringLiteral("ANEXO I -  Demonstrativo da Receita")};
        const auto casos = RespostasAnexosMA::anexoI();
        for (const RespostasAnexosMA::Caso &c : casos)
            QTest::newRow(c.nome) << menu << c.ano << c.est << c.esperados;
        QTest::newRow("pelo botão TCE-MA") << botao << casos.last().ano << casos.last().est << casos.last().esperados;
    }

    void anexoI()
    {
        QFETCH(QStringList, abertura);
        QFETCH(int, ano);
        QFETCH(QString, est);
        QFETCH(QStringList, esperados);
        ajustaMA(ano, est);
        const Execucao e = imprimeMA(abertura, {QStringLiteral("Data1=") + RespostasAnexosMA::periodoDe,
                                                QStringLiteral("Data2=") + RespostasAnexosMA::periodoAte});
        escrito(e);
        RespostasEducacao::confere(RespostasEducacao::textos(e.dump), esperados);
    }

    void anexoII_data() { RespostasAnexosMA::linhas(RespostasAnexosMA::anexoII()); }

    void anexoII()
    {
        QFETCH(int, ano);
        QFETCH(QString, rd);
        QFETCH(QString, de);
        QFETCH(QString, ate);
        QFETCH(QStringList, esperados);
        ajustaMA(ano, QStringLiteral("SP"), rd);
        const Execucao e = imprimeMA({QStringLiteral("--menu"), QStringLiteral("TCE-MA/ANEXO II - Manutenção e Desenvolvimento do Ensino-MDE")},
                                     {QStringLiteral("Data1=") + de, QStringLiteral("Data2=") + ate});
        escrito(e);
        RespostasEducacao::confere(RespostasEducacao::textos(e.dump), esperados);
    }

    void anexoIII_data() { RespostasAnexosMA::linhas(RespostasAnexosMA::anexoIII()); }

    void anexoIII()
    {
        QFETCH(int, ano);
        QFETCH(QString, est);
        QFETCH(QStringList, esperados);
        ajustaMA(ano, est);
        const Execucao e = imprimeMA(
            {QStringLiteral("--menu"),
             QStringLiteral("TCE-MA/ANEXO III - Fundo de Manut. Des. da Educação Básica e de Valorização Prof. Magistério-FUNDEB")},
            {QStringLiteral("Data1=") + RespostasAnexosMA::periodoDe, QStringLiteral("Data2=") + RespostasAnexosMA::periodoAte});
        escrito(e);
        RespostasEducacao::confere(RespostasEducacao::textos(e.dump), esperados);
    }

    void anexoIDataVazia()
    {
        ajustaMA(2023, QStringLiteral("SP"));
        const Execucao e = imprimeMA({QStringLiteral("--menu"), QStringLiteral("TCE-MA/ANEXO I -  Demonstrativo da Receita")},
                                     {QStringLiteral("Data1=") + RespostasAnexosMA::periodoDe});
        QVERIFY2(e.codigo == 1, qPrintable(e.erros.join(QLatin1Char('\n'))));
        QCOMPARE(mensagens(e), QStringList{QStringLiteral("Aviso|Especifique a data final")});
        QVERIFY(!QFile::exists(m_pdf));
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
        QTest::newRow("botão principal inexistente")
            << QStringList{QStringLiteral("--config"), pasta, QStringLiteral("--button"), QStringLiteral("Image99")} + saida
            << "obrelo-driver: the main window has no button Image99";
        QTest::newRow("pop-up sem --menu")
            << QStringList{QStringLiteral("--config"), pasta, QStringLiteral("--button"), QStringLiteral("Image1")} + saida
            << "obrelo-driver: the button Image1 opened a pop-up: --menu names its entry";
        QTest::newRow("entrada do pop-up inexistente")
            << QStringList{QStringLiteral("--config"), pasta, QStringLiteral("--button"), QStringLiteral("Image1"),
                           QStringLiteral("--menu"), QStringLiteral("ANEXO IX")} + saida
            << "obrelo-driver: no menu entry ANEXO IX";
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
