#include "framework/connection/BaseDados.h"
#include "framework/connection/IniFile.h"
#include "framework/firebird/FbClient.h"
#include "tests/support/RespostasEducacao.h"
#include "tests/support/RespostasPrincipal.h"
#include "tests/support/TestDatabase.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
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
    QString m_pasta, m_pastaAM, m_pdf, m_texto;

    // The runs of a test on another exercise folder: the program, the driver
    // and ajusta() read KORV_INI_DIR.
    struct Pasta
    {
        QByteArray anterior;
        explicit Pasta(const QString &pasta) : anterior(qgetenv("KORV_INI_DIR")) { qputenv("KORV_INI_DIR", pasta.toUtf8()); }
        ~Pasta() { qputenv("KORV_INI_DIR", anterior); }
        Pasta(const Pasta &) = delete;
        Pasta &operator=(const Pasta &) = delete;
    };

    struct Execucao
    {
        int codigo = -1;
        QStringList erros; // the lines on stderr
        QString dump;      // the text dump, empty when none was written
    };

    Execucao roda(const QStringList &argumentos, const QProcessEnvironment &ambiente = QProcessEnvironment::systemEnvironment())
    {
        QProcess p;
        p.setProcessEnvironment(ambiente);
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
    // controls set (or the button given pressed; none: only closed), on the
    // configuration folder given (default: the known-answer exercise's).
    Execucao imprime(const QString &menu, const QStringList &valores,
                     const QString &botao = QStringLiteral("BtnImprimir"), const QString &pasta = QString())
    {
        // the folder given, or the exercise folder of the test (KORV_INI_DIR, see Pasta)
        QStringList args{QStringLiteral("--config"), pasta.isEmpty() ? qEnvironmentVariable("KORV_INI_DIR") : pasta,
                         QStringLiteral("--menu"), menu};
        for (const QString &v : valores)
            args << QStringLiteral("--set") << v;
        if (!botao.isEmpty())
            args << QStringLiteral("--click") << botao;
        args << QStringLiteral("--pdf") << m_pdf << QStringLiteral("--text") << m_texto;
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

    // The lines the sanitizers wrote: an AddressSanitizer, LeakSanitizer or
    // UndefinedBehaviorSanitizer report, or the leak checker's own failure at
    // exit ("Tracer caught signal ...").
    static QStringList sanitizadores(const Execucao &e)
    {
        static const QRegularExpression runtime(QStringLiteral("^==\\d+=="));
        QStringList s;
        for (const QString &l : e.erros)
            if (l.contains(QLatin1String("Sanitizer")) || l.contains(QLatin1String("runtime error:"))
                || l.startsWith(QLatin1String("Tracer caught")) || runtime.match(l).hasMatch())
                s << l;
        return s;
    }

    // A report was written: exit 0, no message, the PDF beside the dump.
    void escrito(const Execucao &e)
    {
        QVERIFY2(sanitizadores(e).isEmpty(), qPrintable(e.erros.join(QLatin1Char('\n'))));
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
        for (const char *e : {"main-statement-2018", "main-statement-2018-am"})
            TestDatabase::copyExercise(QLatin1String(e), m_dir.path() + u'/' + QLatin1String(e));
        m_pastaAM = m_dir.path() + QStringLiteral("/tceam");
        TestDatabase::copyExercise(QStringLiteral("tceam"), m_pastaAM);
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

    // The main statement up to 2018 (Relatorio, Relatorioam) from its menu
    // rows, with the quarter picked or the period typed and the radio groups
    // set by their items' captions.
    void principal_data() { RespostasPrincipal::linhas(); }

    void principal()
    {
        QFETCH(QString, exercicio);
        QFETCH(QString, menu);
        QFETCH(QStringList, valores);
        QFETCH(QStringList, esperados);
        QFETCH(QStringList, ausentes);
        const Execucao e = imprime(menu, valores, QStringLiteral("BtnImprimir"), m_dir.path() + u'/' + exercicio);
        escrito(e);
        const RespostasEducacao::Textos t = RespostasEducacao::textos(e.dump);
        // A text of the page headers prints once per page: one value
        // expected means every printing shows it.
        for (const QString &esperado : esperados) {
            const QString nome = esperado.section(QLatin1Char('='), 0, 0);
            const QStringList textos = esperado.section(QLatin1Char('='), 1).split(QLatin1Char(';'));
            const auto it = t.find(nome);
            QVERIFY2(it != t.end(), qPrintable(QStringLiteral("nada impresso em ") + nome));
            if (textos.size() == 1 && it->second.size() > 1)
                QCOMPARE(QStringList(it->second.size(), textos.first()), it->second);
            else
                QVERIFY2(it->second == textos, qPrintable(nome + QStringLiteral(": ") + it->second.join(QLatin1Char(';'))));
        }
        for (const QString &a : ausentes)
            QVERIFY2(t.find(a) == t.end(), qPrintable(QStringLiteral("impresso: ") + a));
    }

    // The main statement's period: an empty date or one that is no calendar
    // date is refused once, with the window's message, before anything runs.
    void principalPeriodoInvalido_data()
    {
        QTest::addColumn<QStringList>("valores");
        QTest::newRow("data inicial vazia") << QStringList{QStringLiteral("evDataFim=30/06/2018")};
        QTest::newRow("data final vazia") << QStringList{QStringLiteral("evDataIni=01/04/2018")};
        QTest::newRow("31 de fevereiro") << QStringList{QStringLiteral("evDataIni=01/04/2018"), QStringLiteral("evDataFim=31/02/2018")};
        QTest::newRow("mês 13") << QStringList{QStringLiteral("evDataIni=01/04/2018"), QStringLiteral("evDataFim=01/13/2018")};
    }

    void principalPeriodoInvalido()
    {
        QFETCH(QStringList, valores);
        QFile antigo(m_pdf);
        QVERIFY(antigo.open(QIODevice::WriteOnly));
        antigo.close();
        const Execucao e = imprime(QStringLiteral("Modelos KORV/Artigo 212 Const. Federal"), valores,
                                   QStringLiteral("BtnImprimir"), m_dir.path() + QStringLiteral("/main-statement-2018"));
        QVERIFY2(e.codigo == 1, qPrintable(e.erros.join(QLatin1Char('\n'))));
        QCOMPARE(mensagens(e), QStringList{QStringLiteral("Informação|Entre Trimestre de Referencia ou Período!!!")});
        QVERIFY(!QFile::exists(m_pdf));
        QVERIFY(!QFile::exists(m_texto));
    }

    // The TCE-AM summary from its menu entry: each mask era and stage,
    // the figures of the revenue, the value to be applied, the expenses, the
    // percentages and the charts' values; the 2022 remark only from 2022.
    void tceam_data() { RespostasEducacao::linhas(RespostasEducacao::tceam()); }

    void tceam()
    {
        QFETCH(int, ano);
        QFETCH(QString, estagio);
        QFETCH(QString, est);
        QFETCH(QStringList, esperados);
        const Pasta pasta(m_pastaAM);
        ajusta(ano, est);
        const QString radio = estagio == QLatin1String("EMPENHADO") ? QStringLiteral("rbEmpenhado")
                              : estagio == QLatin1String("LIQUIDADO") ? QStringLiteral("rbLiquidado")
                                                                      : QStringLiteral("rbPago");
        const Execucao e = imprime(QStringLiteral("TCE-AM/Demonstrativo da Educação (Recursos Próprios)"),
                                   {QStringLiteral("evDataIni=") + RespostasEducacao::periodoDe,
                                    QStringLiteral("evDataFim=") + RespostasEducacao::periodoAte, radio + QStringLiteral("=true")});
        escrito(e);
        const RespostasEducacao::Textos t = RespostasEducacao::textos(e.dump);
        RespostasEducacao::confere(t, esperados);
        QCOMPARE(t.count(QStringLiteral("ppAviso2022")), std::size_t(ano >= 2022 ? 1 : 0));
        // the listing starts a page of its own, under its own page header
        const QStringList linhas = e.dump.split(QLatin1Char('\n'));
        int paginaTotal = 0, paginaListagem = 0;
        for (const QString &l : linhas) {
            if (l.section(QLatin1Char('|'), 2, 2) == QLatin1String("ppDBCalc14"))
                paginaTotal = l.section(QLatin1Char('|'), 0, 0).toInt();
            if (l.section(QLatin1Char('|'), 2, 2) == QLatin1String("ppDBTextTITULOLista") && !paginaListagem)
                paginaListagem = l.section(QLatin1Char('|'), 0, 0).toInt();
        }
        QVERIFY(paginaTotal > 0);
        QVERIFY(paginaListagem > paginaTotal);
        QVERIFY(e.dump.contains(QString::number(paginaListagem) + QStringLiteral("|Cabecalho|ppTitulo_lista|")));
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

    // The driver and the program end cleanly on every exit path of the
    // nature-of-expense window: the exit status the run calls for and not a
    // line from the sanitizers (a leak, a bad access, the leak checker failing
    // at exit). What the leak checker has tripped on depended on the
    // allocations made before the first attachment, so the rows vary the
    // number of controls set as well as the path.
    void saidaLimpa_data()
    {
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<int>("codigo");
        const QString de = QStringLiteral("edtDe=") + RespostasEducacao::periodoDe;
        const QString ate = QStringLiteral("edtAte=") + RespostasEducacao::periodoAte;
        const QString emp = QStringLiteral("checkemp=true");
        QTest::newRow("relatório, empenhada") << QStringList{de, ate, emp} << "BtnImprimir" << 0;
        QTest::newRow("relatório, liquidada") << QStringList{de, ate, QStringLiteral("checkliq=true")} << "BtnImprimir" << 0;
        QTest::newRow("relatório, a data inicial digitada duas vezes") << QStringList{de, de, ate, emp} << "BtnImprimir" << 0;
        QTest::newRow("relatório, só o período") << QStringList{de, ate} << "BtnImprimir" << 0;
        QTest::newRow("aviso de data inicial vazia") << QStringList{ate, emp} << "BtnImprimir" << 1;
        QTest::newRow("janela fechada sem imprimir") << QStringList{de, ate, emp} << QString() << 1;
    }

    void saidaLimpa()
    {
        QFETCH(QStringList, valores);
        QFETCH(QString, botao);
        QFETCH(int, codigo);
        ajusta(2023, QStringLiteral("SP"));
        const Execucao e = imprime(QStringLiteral("Modelos KORV/Natureza da Despesa"), valores, botao);
        QVERIFY2(sanitizadores(e).isEmpty(), qPrintable(e.erros.join(QLatin1Char('\n'))));
        QVERIFY2(e.codigo == codigo, qPrintable(e.erros.join(QLatin1Char('\n'))));
        QCOMPARE(QFile::exists(m_texto), codigo == 0);
        QCOMPARE(QFile::exists(m_pdf), codigo == 0);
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
        QTest::newRow("item inexistente") << base + QStringList{QStringLiteral("--set"), QStringLiteral("cmbTrimestre=5")}
                                          << "obrelo-driver: cmbTrimestre has no item 5";
        QTest::newRow("item de grupo de rádios inexistente")
            << QStringList{QStringLiteral("--config"), pasta, QStringLiteral("--menu"), QStringLiteral("Modelos KORV/Artigo 212 Const. Federal"),
                           QStringLiteral("--set"), QStringLiteral("RzRadioGroup=Anulado")} + saida
            << "obrelo-driver: RzRadioGroup has no item Anulado";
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

    // --help lists every option and ends at once.
    void ajuda()
    {
        QProcess p;
        p.start(QStringLiteral(OBRELO_DRIVER), {QStringLiteral("--help")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        for (const char *opcao : {"--config DIR", "--menu PATH", "--set OBJECT=VALUE", "--click OBJECT", "--answer Yes|No",
                                  "--pdf FILE", "--text FILE", "-h, --help", "exit status"})
            QVERIFY2(texto.contains(QLatin1String(opcao)), opcao);
    }

    // A start-up that fails keeps the fatal message and names its cause
    // under it: the address tried and the database's reason in Portuguese
    // (the configuration file too when it names no exercise).
    void inicioFalha_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QStringList>("linhas"); // after the message; <pasta> the exercise's folder
        QTest::newRow("senha errada pelo servidor")
            << "senha"
            << QStringList{"Base de dados: <servidor>:<pasta>/ARQ2024/KORV2024.FDB",
                           "Motivo: usuário ou senha da base de dados não aceitos (Your user name and password are not defined."};
        QTest::newRow("arquivo da base ausente")
            << "arquivo"
            << QStringList{"Base de dados: <pasta>/ARQ2024/KORV2024.FDB",
                           "Motivo: o arquivo da base de dados não existe ou não pode ser aberto (I/O error during \"open\" operation for file"};
        QTest::newRow("KORV.INI ilegível")
            << "ini"
            << QStringList{"O arquivo de configuração <pasta>/KORV.INI não informa o exercício (chave \"ano\" da seção [KORV]).",
                           "Base de dados: ", "Motivo: "};
    }

    void inicioFalha()
    {
        QFETCH(QString, caso);
        QFETCH(QStringList, linhas);
        const QString pasta = m_dir.path() + QStringLiteral("/falha-") + caso;
        TestDatabase::copyExercise(QStringLiteral("demo"), pasta);
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        const QString servidor = TestDatabase::serverAddress();
        if (caso == QLatin1String("senha")) {
            if (servidor.isEmpty()) {
                if (qEnvironmentVariableIsSet("CI"))
                    QFAIL("CI runs without the test server (OBRELO_TEST_SERVER is not set)");
                QSKIP("no test server");
            }
            IniFile ini(pasta + QStringLiteral("/KORV.INI"));
            ini.writeString(QStringLiteral("KORV"), QStringLiteral("Servidor"), servidor);
            ini.writeString(QStringLiteral("KORV"), QStringLiteral("SO_Servidor"), QStringLiteral("LINUX"));
            ambiente.insert(QStringLiteral("KORV_DB_PASSWORD"), QStringLiteral("nao-e-esta"));
        } else if (caso == QLatin1String("arquivo")) {
            QVERIFY(QFile::remove(pasta + QStringLiteral("/ARQ2024/KORV2024.FDB")));
        } else {
            QFile ini(pasta + QStringLiteral("/KORV.INI"));
            QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ini.write(QByteArray::fromHex("00ff fe89504e470d0a1a0a5b5b5d3d3d0a00") + "\x80\x81 lixo ]] [[ ==\n");
        }
        const Execucao e = roda({QStringLiteral("--config"), pasta, QStringLiteral("--menu"),
                                 QStringLiteral("Modelos KORV/Natureza da Despesa"), QStringLiteral("--pdf"), m_pdf,
                                 QStringLiteral("--text"), m_texto},
                                ambiente);
        QCOMPARE(e.codigo, 1);
        const QStringList m = mensagens(e);
        QCOMPARE(m.size(), 1);
        const QString inicio = QStringLiteral("Erro na Base de Dados|Base de Dados do sistema não encontrada !!! O "
                                              "Sistema será finalizado.\\r\\r");
        QVERIFY2(m.front().startsWith(inicio), qPrintable(m.front()));
        const QStringList causa = m.front().mid(inicio.size()).split(QStringLiteral("\\r"));
        QCOMPARE(causa.size(), linhas.size());
        for (int i = 0; i < linhas.size(); ++i) {
            const QString esperado = QString(linhas[i]).replace(QStringLiteral("<pasta>"), pasta).replace(QStringLiteral("<servidor>"), servidor);
            QVERIFY2(causa[i].startsWith(esperado), qPrintable(causa[i] + QStringLiteral("\n") + esperado));
        }
    }
};

QTEST_GUILESS_MAIN(TestDriver)
#include "test_driver.moc"
