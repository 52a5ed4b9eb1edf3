#include "courts/tcema_entry/ArquivoQuadroMA.h"
#include "framework/connection/BaseDados.h"
#include "framework/connection/IniFile.h"
#include "framework/connection/Configuracao.h"
#include "framework/firebird/FbClient.h"
#include "tests/support/ExecucaoDriver.h"
#include "tests/support/RespostasAnexosMA.h"
#include "tests/support/RespostasEducacao.h"
#include "tests/support/RespostasPrincipal.h"
#include "tests/support/RespostasPrincipal2019.h"
#include "tests/support/RespostasPrincipal2021.h"
#include "tests/support/TestDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <csignal>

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
    QString m_pasta, m_pastaAM, m_pastaAntiga, m_pastaTitulos, m_pastaMA, m_pdf, m_texto;
    QString m_pastaDecendial, m_seguinteDecendial;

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

    using Execucao = ExecucaoDriver;

    Execucao roda(const QStringList &argumentos, const QProcessEnvironment &ambiente = QProcessEnvironment::systemEnvironment())
    {
        return rodaDriver(QStringLiteral(OBRELO_DRIVER), argumentos, m_texto, ambiente);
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

    // The exercise of the older statements (its own folder) set to the year
    // and reserve option.
    void ajustaAntiga(int ano, const QString &rd)
    {
        qputenv("KORV_INI_DIR", m_pastaAntiga.toUtf8());
        {
            Tdm t;
            RespostasEducacao::ajustaExercicio(t.Conexao, ano, QStringLiteral("SP"), rd);
        }
        qputenv("KORV_INI_DIR", m_pasta.toUtf8());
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

    // The texts printed (component=a;b...) and the components that must
    // not print. A text of the page headers prints once per page: one value
    // expected means every printing shows it.
    static void confereImpressos(const RespostasEducacao::Textos &t, const QStringList &esperados, const QStringList &ausentes)
    {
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
        for (const char *e : {"main-statement-2018", "main-statement-2018-am", "main-statement-2019", "main-statement-2019-am",
                              "main-statement-2021", "main-statement-2022", "main-statement-2022-rs", "main-statement-2023",
                              "main-statement-2022-falha", "main-statement-2021-indice-30"})
            TestDatabase::copyExercise(QLatin1String(e), m_dir.path() + u'/' + QLatin1String(e));
        m_pastaAM = m_dir.path() + QStringLiteral("/tceam");
        TestDatabase::copyExercise(QStringLiteral("tceam"), m_pastaAM);
        m_pastaAntiga = m_dir.path() + QStringLiteral("/older-education");
        TestDatabase::copyExercise(QStringLiteral("older-education"), m_pastaAntiga);
        m_pastaTitulos = m_dir.path() + QStringLiteral("/older-education-titles");
        TestDatabase::copyExercise(QStringLiteral("older-education-titles"), m_pastaTitulos);
        m_pastaMA = m_dir.path() + QStringLiteral("/tcema-annexes");
        TestDatabase::copyExercise(QStringLiteral("tcema-annexes"), m_pastaMA);
        m_pastaDecendial = m_dir.path() + QStringLiteral("/decendial");
        TestDatabase::copyExercise(QStringLiteral("decendial"), m_pastaDecendial);
        // the next exercise's database of the decendial statement, when a test puts it in place
        m_seguinteDecendial = m_dir.path() + QStringLiteral("/decendial-seguinte.fdb");
        QVERIFY(QFile::copy(m_pastaDecendial + QStringLiteral("/ARQ2024/KORV2024.FDB"), m_seguinteDecendial));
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
        confereImpressos(RespostasEducacao::textos(e.dump), esperados, ausentes);
    }

    // The main statement of 2019 and 2020 (relatorioApos2018) from its menu
    // rows: every amount printed, by stage; the Amazonas totals; the TCE-PI
    // summary with and without the previous exercise's database (a copy of
    // the exercise, where the path code BA looks for it) and by payables.
    void principal2019_data() { RespostasPrincipal2019::linhas(); }

    void principal2019()
    {
        QFETCH(QString, exercicio);
        QFETCH(int, ano);
        QFETCH(QString, est);
        QFETCH(bool, baseAnterior);
        QFETCH(QString, menu);
        QFETCH(QStringList, valores);
        QFETCH(QStringList, esperados);
        QFETCH(QStringList, ausentes);
        QFETCH(QStringList, avisos);
        const QString pasta = m_dir.path() + u'/' + exercicio;
        {
            const Pasta p(pasta);
            ajusta(ano, est);
        }
        const QString anterior = pasta + QStringLiteral("/ARQ2023/KORV") + QString::number(ano - 1) + QStringLiteral(".FDB");
        QFile::remove(anterior);
        if (baseAnterior)
            QVERIFY(QFile::copy(pasta + QStringLiteral("/ARQ2024/KORV2024.FDB"), anterior));
        const Execucao e = imprime(menu, valores, QStringLiteral("BtnImprimir"), pasta);
        QFile::remove(anterior);
        QVERIFY2(sanitizadores(e).isEmpty(), qPrintable(e.erros.join(QLatin1Char('\n'))));
        QVERIFY2(e.codigo == 0, qPrintable(e.erros.join(QLatin1Char('\n'))));
        const QStringList m = mensagens(e);
        QVERIFY2(m.size() == avisos.size(), qPrintable(m.join(QLatin1Char('\n'))));
        for (qsizetype i = 0; i < m.size(); ++i)
            QVERIFY2(m[i].startsWith(avisos[i]), qPrintable(m[i]));
        confereImpressos(RespostasEducacao::textos(e.dump), esperados, ausentes);
    }

    // The main statement from 2021 from its menu row: every line's amount
    // and percentage as printed, and the header's texts.
    void principal2021_data() { RespostasPrincipal2021::linhas(); }

    void principal2021()
    {
        QFETCH(QString, exercicio);
        QFETCH(QStringList, valores);
        QFETCH(QStringList, linhas);
        QFETCH(QStringList, textos);
        const Execucao e = imprime(QStringLiteral("Modelos KORV/Artigo 212 Const. Federal"), valores,
                                   QStringLiteral("BtnImprimir"), m_dir.path() + u'/' + exercicio);
        escrito(e);
        const QMap<QString, QString> impressas = RespostasPrincipal2021::linhasImpressas(e.dump);
        for (const QString &l : linhas) {
            const QString codigo = l.section(QLatin1Char('='), 0, 0);
            QVERIFY2(impressas.contains(codigo), qPrintable(QStringLiteral("linha não impressa: ") + codigo));
            QCOMPARE(codigo + QLatin1Char('=') + impressas.value(codigo), l);
        }
        // the header prints once per page, the same each time
        const RespostasEducacao::Textos t = RespostasEducacao::textos(e.dump);
        for (const QString &esperado : textos) {
            const auto it = t.find(esperado.section(QLatin1Char('='), 0, 0));
            QVERIFY2(it != t.end(), qPrintable(esperado));
            QCOMPARE(it->second, QStringList(it->second.size(), esperado.section(QLatin1Char('='), 1)));
        }
    }

    // A line whose query fails (2022 line 15, on allocations without
    // CATEGORIA): one warning names it, the report prints without its
    // figures, every other line is read (db/variants/main-statement-falha.sql).
    void principal2021LinhaComFalha()
    {
        const Execucao e = imprime(QStringLiteral("Modelos KORV/Artigo 212 Const. Federal"),
                                   {QStringLiteral("evDataIni=01/04/2022"), QStringLiteral("evDataFim=30/06/2022"),
                                    QStringLiteral("RzRadioGroup=Liquidado")},
                                   QStringLiteral("BtnImprimir"), m_dir.path() + QStringLiteral("/main-statement-2022-falha"));
        QVERIFY2(e.codigo == 0, qPrintable(e.erros.join(QLatin1Char('\n'))));
        QCOMPARE(mensagens(e), QStringList{QStringLiteral("Aviso|Erro codigo: 15 tipo: D")});
        const QMap<QString, QString> impressas = RespostasPrincipal2021::linhasImpressas(e.dump);
        QCOMPARE(impressas.value(QStringLiteral("15")), QStringLiteral("|"));
        // as in main-statement-2022: 13 2.700, 14 700; 18 = 15 / 5.3 with 15 at 0
        QCOMPARE(impressas.value(QStringLiteral("13")), QStringLiteral("2.700,00|"));
        QCOMPARE(impressas.value(QStringLiteral("14")), QStringLiteral("700,00|"));
        QCOMPARE(impressas.value(QStringLiteral("3")), QStringLiteral("38.800,00|3.700,00"));
    }

    // A copy of the demo exercise, made by the first test that needs it.
    QString pastaDemo()
    {
        const QString pasta = m_dir.path() + QStringLiteral("/demo-lei");
        if (!QFileInfo::exists(pasta))
            TestDatabase::copyExercise(QStringLiteral("demo"), pasta);
        return pasta;
    }

    // A figure the reports print ("1.234,56"), read back as a number.
    static double numero(const QString &impresso)
    {
        bool ok = false;
        const double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(impresso.trimmed(), &ok);
        return ok ? v : std::nan("");
    }

    // The demo municipality abides by the law in what a newcomer prints first,
    // the main statement of its exercise (2024, the line table from 2023) at
    // the window's stage: the share of tax revenue applied in education (line
    // 26) reaches the 25 % minimum without going far past it; the pay of the
    // education professionals (line 17) reaches 70 % of the FUNDEB received;
    // what the FUNDEB of the year paid (lines 11 to 14) reaches 90 % of it;
    // every complement of the Union it spends (VAAF, VAAT, VAAR) it received.
    // The first quarter already meets them, the year too.
    void demoCumpreALei_data()
    {
        QTest::addColumn<QString>("ate");
        QTest::newRow("1º trimestre") << QStringLiteral("31/03/2024");
        QTest::newRow("o ano") << QStringLiteral("31/12/2024");
    }

    void demoCumpreALei()
    {
        QFETCH(QString, ate);
        const QString pasta = pastaDemo();
        const Execucao e = imprime(QStringLiteral("Modelos KORV/Artigo 212 Const. Federal"),
                                   {QStringLiteral("evDataIni=01/01/2024"), QStringLiteral("evDataFim=") + ate},
                                   QStringLiteral("BtnImprimir"), pasta);
        escrito(e);
        const QMap<QString, QString> impressas = RespostasPrincipal2021::linhasImpressas(e.dump);
        // a line not printed reads as NaN, which fails every comparison below
        const auto valor = [&impressas](const char *codigo) {
            return numero(impressas.value(QLatin1String(codigo)).section(QLatin1Char('|'), 0, 0));
        };
        const double limite = valor("26");
        QVERIFY2(limite >= 25.0 && limite <= 30.0, qPrintable(impressas.value(QStringLiteral("26"))));
        QVERIFY2(valor("17") >= 70.0, qPrintable(impressas.value(QStringLiteral("17"))));
        QVERIFY(valor("5") > 0.0);
        const double doAno = valor("11") + valor("12") + valor("13") + valor("14");
        QVERIFY2(doAno >= 0.9 * valor("5"), qPrintable(QString::number(doAno / valor("5") * 100)));
        for (const auto &[receita, despesa] : {std::pair{"5.2", "12"}, std::pair{"5.3", "13"}, std::pair{"5.4", "14"}})
            QVERIFY2(valor(despesa) > 0.0 && valor(receita) > 0.0,
                     qPrintable(QStringLiteral("%1 %2, %3 %4").arg(QLatin1String(receita), impressas.value(QLatin1String(receita)),
                                                                 QLatin1String(despesa), impressas.value(QLatin1String(despesa)))));
    }

    // The FUNDEB statement of the demo over the year: the pay block reaches
    // 70 % of the receipts and the whole 90 %.
    void demoFundebCumpreALei()
    {
        const QString pasta = pastaDemo();
        const Execucao e = imprime(QStringLiteral("Modelos KORV/Valorização do Magistério"),
                                   {QStringLiteral("edtDe=01/01/2024"), QStringLiteral("edtAte=31/12/2024"),
                                    QStringLiteral("checkLiq=true")},
                                   QStringLiteral("BtnImprimir"), pasta);
        escrito(e);
        const RespostasEducacao::Textos t = RespostasEducacao::textos(e.dump);
        const auto impresso = [&t](const char *nome) {
            const auto it = t.find(QLatin1String(nome));
            return it == t.end() || it->second.isEmpty() ? QString() : it->second.first();
        };
        QVERIFY2(numero(impresso("ppVariable2")) >= 70.0, qPrintable(impresso("ppVariable2")));
        QVERIFY2(numero(impresso("ppVariable7")) >= 90.0, qPrintable(impresso("ppVariable7")));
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

    // The older statements on their known-answer exercise
    // (db/variants/older-education.sql), second quarter. Worked out by hand:
    // revenues subject to the share, by card: 1 (code 1112.02.00) 1.000,00
    // before and 2.000,00 in the quarter, 2 (the same code) 300,00 and
    // 400,00, 3 (1721.01.02) 800,00 and 1.200,00: 2.100,00 / 3.600,00 /
    // 5.700,00. Share: the education kinds give PERCE 20 and 25, the first in
    // ascending order is 20 (before-column); every card gives 15, 20, 25,
    // 30: 15 (quarter). Mandatory 420,00 / 540,00 / 960,00; in full (card 4)
    // 100,00 / 250,00 / 350,00; minimum 520,00 / 790,00 / 1.310,00.
    // Deductions: '95' card 9 -- / 50,00 / 50,00, '97' card 8 200,00 /
    // 300,00 / 500,00. Transfer after 2004: the payments of allocation 5
    // ('3236'), 1.000,00 in February, 2.000,00 in May; up to 2004 the
    // transfers 1 (ED, March, 150,00) and 2 (FM, April, 250,00) to PR1.
    // Liquidated lines: allocation 1 element 11 1.000,00 / 1.500,00, 3 (FM)
    // nothing in the window, 1 element 30 -- / 600,00 (the reserve's
    // liquidation counts), 4 no commitments, 6 1.500,00 and 800,00 before,
    // 2 -- / 1.100,00: 3.300,00 / 3.200,00 / 6.500,00. Committed with RD
    // 'F': the reserve 3 and its annulment 4 out, 5 (no kind) in:
    // 3.700,00 / 3.900,00; with RD 'T' the reserve and annulment add 500,00
    // to the quarter.
    void antigaTrimestral_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("ano");
        QTest::addColumn<QString>("rd");
        QTest::addColumn<QString>("estagio");
        QTest::addColumn<QStringList>("esperados");
        const QString e212 = QStringLiteral("MENU1/old/Artigo 212 Const. Federal/Trimestral");
        const QStringList receitas{
            "meses=ABR/MAI/JUN", "codre=1112.02.00;1112.02.00;1721.01.02",
            // each card keeps its own amounts though two share a code
            "receitaAnt=1.000,00;300,00;800,00", "receita=2.000,00;400,00;1.200,00", "total=3.000,00;700,00;2.000,00",
            "tituloreceita=RECEITA TRIBUTARIA;TRANSFERENCIAS DA UNIÃO", "grupoReceitaAnt=1.300,00;800,00",
            "grupoReceita=2.400,00;1.200,00", "grupoReceitaTotal=3.700,00;2.000,00", "totalReceita=2.100,00",
            "totalreceitatri=3.600,00", "tot=5.700,00", "pp25=Aplicações Obrigatórias - 20% ..", "obrigatorioAnt=420,00",
            "obrigatorio=540,00", "obrigatorioTot=960,00", "codre100=1325.00.00", "ant=100,00", "trimestre=250,00",
            "total100=350,00", "outrasAnt=100,00", "totaloutrastri=250,00", "tot2=350,00", "totalobrigatorioant=520,00",
            "totalgeraltri=790,00", "totalgeral=1.310,00", "codreDeducao=9517.22.00;9717.21.00",
            "anteriorDeducao=;200,00", "trimestreDeducao=50,00;300,00", "totalDeducao=50,00;500,00",
            "recursosant=-100,00", "recursostri=-250,00", "recursostotal=-350,00",
            "caption25=Aplicações Obrigatórias - 20% ..", "nome1=Ana Souza", "cargo2=Contador", "nome6=Tito Reis"};
        const QStringList linhas{
            "ENSINO=ENSINO FUNDAMENTAL;ENSINO INFANTIL",
            "cfpro=12.361.0001.2001;12.361.0003.2003;12.361.0005.2005;12.365.0002.2002",
            "TIPO=EF;FM;EF;EF;EF;EF;EI", "catec=3.1.90.11;3.1.90.11;3.3.90.30;;3.1.90.11;3.1.90.13;3.3.90.30"};
        QTest::newRow("2024 liquidada") << e212 << 2024 << "F" << "checkliq" << (receitas + linhas + QStringList{
            "TITULO=DEMONSTRATIVO TRIMESTRAL DA EDUCAÇÃO - EXERCÍCIO DE - 2024",
            "tit=Artigo 212 - CONSTITUIÇÃO FEDERAL DE 05/10/1988", "nomedata=Vila Modelo, 30 de Junho de 2024",
            "nomedata2=Vila Modelo, 30 de Junho de 2024", "PPTIPO=LIQUIDADA",
            "ensinoAnt=3.300,00;0,00", "ensinoMes=2.100,00;1.100,00", "ensinoTotal=5.400,00;1.100,00",
            "cfproAnt=1.000,00;0,00;2.300,00;0,00", "cfproMes=2.100,00;0,00;0,00;1.100,00",
            "cfproTotal=3.100,00;0,00;2.300,00;1.100,00",
            "anterior=1.000,00;;;;1.500,00;800,00;", "mes=1.500,00;;600,00;;;;1.100,00",
            "totalDespesaLinha=2.500,00;0,00;600,00;0,00;1.500,00;800,00;1.100,00",
            "transfanterior=1.000,00", "transmes=2.000,00", "totalTransf=3.000,00",
            "TotalAnterior1=4.500,00", "totalmes1=5.550,00", "total1=10.050,00",
            "C1=3.980,00", "C2=4.760,00", "C3=8.740,00", "x1=209,52", "x2=147,22", "x3=170,18"});
        QTest::newRow("2024 empenhada, reserva fora") << e212 << 2024 << "F" << "checkemp" << (receitas + linhas + QStringList{
            "PPTIPO=EMPENHADA", "anterior=1.000,00;;;;1.500,00;800,00;400,00", "mes=2.000,00;900,00;300,00;;;;700,00",
            "TotalAnterior1=4.900,00", "totalmes1=6.250,00", "total1=11.150,00",
            "C1=4.380,00", "C2=5.460,00", "C3=9.840,00", "x1=228,57", "x2=166,67", "x3=189,47"});
        QTest::newRow("2024 empenhada, reserva dentro") << e212 << 2024 << "T" << "checkemp" << QStringList{
            "mes=2.000,00;900,00;800,00;;;;700,00", "TotalAnterior1=4.900,00", "totalmes1=6.750,00", "total1=11.650,00",
            "C2=5.960,00", "C3=10.340,00", "x2=180,56", "x3=198,25"};
        QTest::newRow("2004 liquidada, transferências") << e212 << 2004 << "F" << "checkliq" << QStringList{
            "TITULO=DEMONSTRATIVO TRIMESTRAL DA EDUCAÇÃO - EXERCÍCIO DE - 2004",
            "nomedata=Vila Modelo, 30 de Junho de 2004",
            "transfanterior=150,00", "transmes=250,00", "totalTransf=400,00",
            "TotalAnterior1=3.650,00", "totalmes1=3.800,00", "total1=7.450,00",
            "C1=3.130,00", "C2=3.010,00", "C3=6.140,00", "x1=169,05", "x2=98,61", "x3=124,56"};
        QTest::newRow("artigo 256") << QStringLiteral("MENU1/old/Artigo 256 Const. Estadual/Trimestral") << 2024 << "F"
                                    << "checkliq" << QStringList{
            "tit=Artigo 256 - CONSTITUIÇÃO ESTADUAL DE 05/10/1989", "tit2=Artigo 256 - CONSTITUIÇÃO ESTADUAL DE 05/10/1989",
            "caption25=Aplicações Obrigatórias - 20% ..", "C3=8.740,00"};
    }

    void antigaTrimestral()
    {
        QFETCH(QString, menu);
        QFETCH(int, ano);
        QFETCH(QString, rd);
        QFETCH(QString, estagio);
        QFETCH(QStringList, esperados);
        ajustaAntiga(ano, rd);
        const Execucao e = imprime(menu, {QStringLiteral("combomes=2 - Abril - Maio - Junho"), estagio + QStringLiteral("=true")},
                                   QStringLiteral("BtnImprimir"), m_pastaAntiga);
        escrito(e);
        RespostasEducacao::confere(RespostasEducacao::textos(e.dump), esperados);
    }

    // "Despesa Resumida": no element lines, the group headers and every
    // total as without it.
    void antigaResumida()
    {
        ajustaAntiga(2024, QStringLiteral("F"));
        const Execucao e = imprime(QStringLiteral("MENU1/old/Artigo 212 Const. Federal/Trimestral"),
                                   {QStringLiteral("combomes=2 - Abril - Maio - Junho"), QStringLiteral("CheckBox1=true")},
                                   QStringLiteral("BtnImprimir"), m_pastaAntiga);
        escrito(e);
        const RespostasEducacao::Textos t = RespostasEducacao::textos(e.dump);
        QVERIFY(t.find(QStringLiteral("TIPO")) == t.end());
        QVERIFY(t.find(QStringLiteral("catec")) == t.end());
        RespostasEducacao::confere(t, {"cfproTotal=3.100,00;0,00;2.300,00;1.100,00", "total1=10.050,00", "C3=8.740,00",
                                       "x3=170,18"});
    }

    // No quarter picked: the plain message, nothing printed.
    void antigaSemTrimestre_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::newRow("trimestral") << "MENU1/old/Artigo 212 Const. Federal/Trimestral";
        QTest::newRow("TCE-MT") << "TCE-MT/Demonstrativo Artigo 212 Constituição Federal";
    }

    void antigaSemTrimestre()
    {
        QFETCH(QString, menu);
        ajustaAntiga(2024, QStringLiteral("F"));
        const Execucao e = imprime(menu, {}, QStringLiteral("BtnImprimir"), m_pastaAntiga);
        QVERIFY2(e.codigo == 1, qPrintable(e.erros.join(QLatin1Char('\n'))));
        QCOMPARE(mensagens(e), QStringList{QStringLiteral("Obrelo|Especifique o Trimestre!")});
        QVERIFY(!QFile::exists(m_texto));
    }

    // The period statement over the same exercise: the share of both
    // columns is the first PERCE of every card (15): mandatory 315,00 /
    // 540,00 / 855,00, minimum 415,00 / 790,00 / 1.205,00; the expenses as
    // in the second quarter. From 1 January to 15 March: the cards' postings
    // up to 15 March (1.000,00 + 300,00 + 800,00) in the period column, the
    // date line at the end of March (the platform's month names).
    void antigaPeriodo_data()
    {
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("ate");
        QTest::addColumn<QString>("estagio");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("segundo trimestre, liquidada") << "01/04/2024" << "30/06/2024" << "checkliq" << QStringList{
            "TITULO=DEMONSTRATIVO DA EDUCAÇÃO - DE 01/04/2024 ATÉ 30/06/2024", "meses=PERIODO", "meses2=PERIODO",
            "nomedata=Vila Modelo, 30 de junho de 2024", "receitaAnt=1.000,00;300,00;800,00",
            "receita=2.000,00;400,00;1.200,00", "grupoReceitaAnt=1.300,00;800,00",
            "pp25=Aplicações Obrigatórias - 15% ..", "obrigatorioAnt=315,00", "obrigatorio=540,00",
            "obrigatorioTot=855,00", "totalobrigatorioant=415,00", "totalgeraltri=790,00", "totalgeral=1.205,00",
            "anteriorDeducao=;200,00", "trimestreDeducao=50,00;300,00", "totalDeducao=50,00;500,00",
            "anterior=1.000,00;;;;1.500,00;800,00;", "mes=1.500,00;;600,00;;;;1.100,00", "PPTIPO=LIQUIDADA",
            "transfanterior=1.000,00", "transmes=2.000,00", "TotalAnterior1=4.500,00", "totalmes1=5.550,00",
            "total1=10.050,00", "caption25=Aplicações Obrigatórias - 15% ..", "C1=4.085,00", "C2=4.760,00",
            "C3=8.845,00", "x1=209,52", "x2=147,22", "x3=170,18"};
        QTest::newRow("até 15 de março, empenhada") << "01/01/2024" << "15/03/2024" << "checkemp" << QStringList{
            "TITULO=DEMONSTRATIVO DA EDUCAÇÃO - DE 01/01/2024 ATÉ 15/03/2024",
            "nomedata=Vila Modelo, 31 de março de 2024", "receitaAnt=;;", "receita=1.000,00;300,00;800,00",
            "totalReceita=0,00", "totalreceitatri=2.100,00", "obrigatorio=315,00", "PPTIPO=EMPENHADA"};
    }

    void antigaPeriodo()
    {
        QFETCH(QString, de);
        QFETCH(QString, ate);
        QFETCH(QString, estagio);
        QFETCH(QStringList, esperados);
        ajustaAntiga(2024, QStringLiteral("F"));
        const Execucao e = imprime(QStringLiteral("MENU1/old/Artigo 212 Const. Federal/Periodo"),
                                   {QStringLiteral("Data1=") + de, QStringLiteral("Data2=") + ate, estagio + QStringLiteral("=true")},
                                   QStringLiteral("BtnImprimir"), m_pastaAntiga);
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

    // The period's checks, before anything is read: an empty start date
    // (also with an empty end), an empty end date, a date that is none.
    void antigaPeriodoInvalido_data()
    {
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem datas") << QStringList() << "Obrelo|Especifique a data inicial!";
        QTest::newRow("sem data final") << QStringList{"Data1=01/04/2024"} << "Obrelo|Especifique a data final!";
        QTest::newRow("31 de fevereiro") << QStringList{"Data1=31/02/2024", "Data2=30/06/2024"} << "31/02/2024";
    }

    void antigaPeriodoInvalido()
    {
        QFETCH(QStringList, valores);
        QFETCH(QString, mensagem);
        ajustaAntiga(2024, QStringLiteral("F"));
        const Execucao e = imprime(QStringLiteral("MENU1/old/Artigo 212 Const. Federal/Periodo"), valores, QStringLiteral("BtnImprimir"), m_pastaAntiga);
        QVERIFY2(e.codigo == 1, qPrintable(e.erros.join(QLatin1Char('\n'))));
        QCOMPARE(mensagens(e).size(), 1);
        QVERIFY2(mensagens(e).first().contains(mensagem), qPrintable(mensagens(e).first()));
        QVERIFY(!QFile::exists(m_texto));
    }

    // TCE-MT: share 25 % in both columns (mandatory 525,00 / 900,00 /
    // 1.425,00, minimum 625,00 / 1.150,00 / 1.775,00); only the '97'
    // deduction; commitment 7 (number 50001) and allocation 4 (no
    // commitments) give nothing; the transfer from TRANSFERENCIA although the
    // exercise is after 2004 (150,00 / 250,00). Agreement account QE1:
    // 500,00 - 120,00 before April, 300,00 - 50,00 (30 June, 14h) in the
    // quarter; opening balance 1.000,00 (CE1 has no movement). Unpaid
    // commitments: only 9 (allocation 6 on '3211', function 12.361; 10 is
    // 12.362), paid 600,00 by 31 January, 1.000,00 by 1 April, still
    // 1.000,00 on 1 December (the 200,00 of 15 December not yet).
    // Percentage: (expense - in full + agreements) over the base.
    void antigaTceMt_data()
    {
        QTest::addColumn<QString>("trimestre");
        QTest::addColumn<QString>("estagio");
        QTest::addColumn<QStringList>("esperados");
        const QString q2 = QStringLiteral("2 - Abril - Maio - Junho");
        const QStringList comum{
            "TITULO=DEMONSTRATIVO TRIMESTRAL DA EDUCAÇÃO ", "pp25=Aplicações Obrigatórias - 25% (Art 212)..",
            "obrigatorioAnt=525,00", "obrigatorio=900,00", "obrigatorioTot=1.425,00", "totalobrigatorioant=625,00",
            "totalgeraltri=1.150,00", "totalgeral=1.775,00", "codreDeducao=9717.21.00", "totalDeducao=500,00",
            "cfpro=12.361.0001.2001;12.361.0005.2005;12.365.0002.2002", "TIPO=EF;FM;EF;EF;EF;EI",
            "catec=3.1.90.11;3.1.90.11;3.3.90.30;3.1.90.11;3.1.90.13;3.3.90.30",
            "transfanterior=150,00", "transmes=250,00", "totalTransf=400,00",
            "E1=380,00", "E2=250,00", "E3=630,00", "S1=0,00", "S2=1.000,00", "S3=1.000,00",
            "R1=1.000,00", "R2=1.000,00", "R3=1.000,00", "caption25= Aplicações Obrigatórias - 25% (Art 212).."};
        QTest::newRow("segundo trimestre, liquidada") << q2 << QString() << (comum + QStringList{
            "PPTIPO=LIQUIDADA", "anterior=1.000,00;;;1.500,00;800,00;", "mes=1.500,00;;600,00;;;400,00",
            "TotalAnterior1=3.650,00", "totalmes1=3.050,00", "total1=6.700,00",
            "C1=3.025,00", "C2=1.900,00", "C3=4.925,00", "x1=187,14", "x2=84,72", "x3=122,46"});
        QTest::newRow("segundo trimestre, empenhada") << q2 << "rgEmpenhada" << (comum + QStringList{
            "PPTIPO=EMPENHADA", "anterior=1.000,00;;;1.500,00;800,00;400,00", "mes=2.000,00;900,00;300,00;;;",
            "TotalAnterior1=4.050,00", "totalmes1=3.750,00", "total1=7.800,00",
            "C1=3.425,00", "C2=2.600,00", "C3=6.025,00", "x1=206,19", "x2=104,17", "x3=141,75"});
        QTest::newRow("primeiro trimestre") << "1 - Janeiro - Fevereiro - Março" << QString() << QStringList{
            "meses=JAN/FEV/MAR", "nomedata=Vila Modelo, 31 de Março de 2024", "E1=0,00", "E2=380,00", "E3=380,00",
            "S1=0,00", "S2=1.000,00", "R1=600,00", "R2=1.000,00", "R3=1.000,00"};
        QTest::newRow("quarto trimestre") << "4 - Outubro - Novembro - Dezembro" << QString() << QStringList{
            "meses=OUT/NOV/DEZ", "E1=630,00", "E2=0,00", "E3=630,00", "R1=1.000,00", "R2=1.000,00", "R3=1.000,00"};
    }

    void antigaTceMt()
    {
        QFETCH(QString, trimestre);
        QFETCH(QString, estagio);
        QFETCH(QStringList, esperados);
        ajustaAntiga(2024, QStringLiteral("F"));
        QStringList valores{QStringLiteral("combomes=") + trimestre};
        if (!estagio.isEmpty())
            valores << estagio + QStringLiteral("=true");
        const Execucao e =
            imprime(QStringLiteral("TCE-MT/Demonstrativo Artigo 212 Constituição Federal"), valores, QStringLiteral("BtnImprimir"), m_pastaAntiga);
        escrito(e);
        RespostasEducacao::confere(RespostasEducacao::textos(e.dump), esperados);
    }

    // The revenue group titles and every text at its full width
    // (db/variants/older-education-titles.sql on top of the older
    // statements' exercise), second quarter, liquidated. Groups in code
    // order: 1111 (no title) 100,00 / 200,00; 1112 1.300,00 / 2.400,00
    // (cards 1 and 2); 1113 (no title) 40,00 / 60,00; 1721 800,00 /
    // 1.200,00; 1722 1.000,00 / 3.000,00; 1911 -- / 10,00; 1931 500,00 /
    // --; 1990 (no title) 3,00 / 7,00. Revenue base 3.743,00 / 6.877,00 /
    // 10.620,00. Mandatory share: quarterly 20 % / 15 % (748,60 / 1.031,55 /
    // 1.780,15), period 15 % (561,45 / 1.031,55 / 1.593,00), TCE-MT 25 %
    // (935,75 / 1.719,25 / 2.655,00). The expenses as in antigaTrimestral,
    // antigaPeriodo and antigaTceMt: quarterly and period 4.500,00 /
    // 5.550,00 / 10.050,00, so C = 4.500 - (100 + 748,60) = 3.651,40, 5.550
    // - (250 + 1.031,55) = 4.268,45, 10.050 - 2.130,15 = 7.919,85 (period:
    // 3.838,55, 4.268,45, 8.107,00), x = 4.400 / 3.743 = 117,55 %, 5.300 /
    // 6.877 = 77,07 %, 9.700 / 10.620 = 91,34 %; TCE-MT 3.650,00 / 3.050,00
    // / 6.700,00 with the agreements 380,00 / 250,00 / 630,00: C =
    // 2.614,25, 1.080,75, 3.695,00, x = 3.930 / 3.743 = 105,00 %, 3.050 /
    // 6.877 = 44,35 %, 6.980 / 10.620 = 65,73 %. A name longer than its
    // 60 characters prints its first 60; every text prints whole (the
    // layout check passes: exit 0).
    void antigaTitulos_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QStringList>("esperados");
        QTest::addColumn<QStringList>("ausentes");
        const QString r1111 = QStringLiteral("IMPOSTO SOBRE A PROPRIEDADE PREDIAL E TERRITORIAL URBANA - PRINCIPAL WM");
        const QString cat11 = QStringLiteral("VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL MAGISTÉRIO WMÂ");
        const QString cat13 = QStringLiteral("OBRIGAÇÕES PATRONAIS SOBRE A FOLHA DO MAGISTÉRIO MUNICIPAL - WÂMÔ MÉDIO");
        const QString cat30 = QStringLiteral("MATERIAL DE CONSUMO PARA A MANUTENÇÃO DAS ESCOLAS MUNICIPAIS");
        const QString ac2001 = QStringLiteral("MANUTENÇÃO DO ENSINO FUNDAMENTAL REGULAR DA REDE MUNICIPAL W");
        const QString ac2002 = QStringLiteral("MANUTENÇÃO DAS CRECHES E PRÉ-ESCOLAS DA REDE MUNICIPAL - WÂM");
        const QString deducao = QStringLiteral("DEDUÇÃO DA RECEITA PARA A FORMAÇÃO DO FUNDEB - COTA-PARTE DO FUNDO DE "
                                               "PARTICIPAÇÃO DOS MUNICÍPIOS WÂ");
        const QString cidade = QStringLiteral("SÃO JOÃO MÁXIMO DO WÂNDER MÉDI");
        const QStringList comum{
            QStringLiteral("tituloreceita=RECEITA TRIBUTARIA;TRANSFERENCIAS DA UNIÃO;TRANSFERENCIAS DO ESTADO;"
                           "MULTAS E JUROS DE MORA DE IMPOSTOS;RECEITA DA DIVIDA ATIVA TRIBUTARIA"),
            QStringLiteral("codre=1111.01.00;1112.02.00;1112.02.00;1113.02.00;1721.01.02;1722.01.01;1911.38.00;1931.11.00;1990.99.00"),
            QStringLiteral("nomre=") + r1111.left(60)
                + QStringLiteral(";IPTU;IPTU;IMPOSTO SOBRE SERVIÇOS DE QUALQUER NATUREZA - ISSQN MÉDIO WÂ;Cota do FPM;"
                                 "COTA-PARTE DO IMPOSTO SOBRE CIRCULAÇÃO DE MERCADORIAS - ICMS;"
                                 "MULTAS E JUROS DE MORA DO IMPOSTO PREDIAL E TERRITORIAL URBA;"
                                 "RECEITA DA DÍVIDA ATIVA DO IMPOSTO PREDIAL E TERRITORIAL MWÂ;"
                                 "OUTRAS RECEITAS CORRENTES DE EDUCAÇÃO MUNICIPAL - WÂMÔ MÉDIO"),
            QStringLiteral("receitaAnt=100,00;1.000,00;300,00;40,00;800,00;1.000,00;;500,00;3,00"),
            QStringLiteral("receita=200,00;2.000,00;400,00;60,00;1.200,00;3.000,00;10,00;;7,00"),
            QStringLiteral("totalReceita=3.743,00"), QStringLiteral("totalreceitatri=6.877,00"), QStringLiteral("tot=10.620,00"),
            QStringLiteral("ppDBText1=PREFEITURA MUNICIPAL DA ESTÂNCIA HIDROMINERAL DE ÁGUAS MÚLTIPLAS DO MÉDIO PARAÍB"),
            QStringLiteral("ppDBText2=AVENIDA DOM PEDRO MANOEL Nº 99"),
            QStringLiteral("nome1=MARIA JOSÉ WANDERLÉIA MÔNICA M"), QStringLiteral("cargo1=PREFEITA MUNICIPAL EM EXERCÍCI"),
            QStringLiteral("nome2=WAGNER MÁXIMO DO AMARAL MONTEI"), QStringLiteral("cargo2=CONTADOR RESPONSÁVEL CRC 12345"),
            QStringLiteral("nome6=MÁRCIA WILMA DE MENEZES MOURÃO"), QStringLiteral("cargo6=TESOUREIRA MUNICIPAL - MATRÍCU")};
        const QStringList grupos{
            QStringLiteral("grupoReceitaAnt=100,00;1.300,00;40,00;800,00;1.000,00;0,00;500,00;3,00"),
            QStringLiteral("grupoReceita=200,00;2.400,00;60,00;1.200,00;3.000,00;10,00;0,00;7,00"),
            QStringLiteral("grupoReceitaTotal=300,00;3.700,00;100,00;2.000,00;4.000,00;10,00;500,00;10,00")};
        const QStringList gruposTitulados{
            QStringLiteral("grupoReceitaAnt=1.300,00;800,00;1.000,00;0,00;500,00"),
            QStringLiteral("grupoReceita=2.400,00;1.200,00;3.000,00;10,00;0,00"),
            QStringLiteral("grupoReceitaTotal=3.700,00;2.000,00;4.000,00;10,00;500,00")};
        const QStringList despesas{
            QStringLiteral("NOPRAT=") + ac2001 + QStringLiteral(";Transporte Escolar;Merenda Escolar;") + ac2002,
            QStringLiteral("NOCAT=") + cat11 + u';' + cat11 + u';' + cat30 + QStringLiteral(";;") + cat11 + u';' + cat13.left(60)
                + u';' + cat30,
            QStringLiteral("nomreDeducao=Dedução do ICMS;") + deducao};
        const QString trimestre = QStringLiteral("combomes=2 - Abril - Maio - Junho");
        QTest::newRow("trimestral") << QStringLiteral("MENU1/old/Artigo 212 Const. Federal/Trimestral")
                                    << QStringList{trimestre, QStringLiteral("checkliq=true")}
                                    << (comum + grupos + despesas + QStringList{
            QStringLiteral("nomedata=") + cidade + QStringLiteral(", 30 de Junho de 2024"),
            QStringLiteral("obrigatorioAnt=748,60"), QStringLiteral("obrigatorio=1.031,55"), QStringLiteral("obrigatorioTot=1.780,15"),
            QStringLiteral("totalobrigatorioant=848,60"), QStringLiteral("totalgeraltri=1.281,55"), QStringLiteral("totalgeral=2.130,15"),
            QStringLiteral("C1=3.651,40"), QStringLiteral("C2=4.268,45"), QStringLiteral("C3=7.919,85"),
            QStringLiteral("x1=117,55"), QStringLiteral("x2=77,07"), QStringLiteral("x3=91,34")}) << QStringList();
        QTest::newRow("período") << QStringLiteral("MENU1/old/Artigo 212 Const. Federal/Periodo")
                                 << QStringList{QStringLiteral("Data1=01/04/2024"), QStringLiteral("Data2=30/06/2024"),
                                                QStringLiteral("checkliq=true")}
                                 << (comum + gruposTitulados + despesas + QStringList{
            QStringLiteral("nomedata=") + cidade + QStringLiteral(", 30 de junho de 2024"),
            QStringLiteral("obrigatorioAnt=561,45"), QStringLiteral("obrigatorio=1.031,55"), QStringLiteral("obrigatorioTot=1.593,00"),
            QStringLiteral("totalobrigatorioant=661,45"), QStringLiteral("totalgeraltri=1.281,55"), QStringLiteral("totalgeral=1.943,00"),
            QStringLiteral("C1=3.838,55"), QStringLiteral("C2=4.268,45"), QStringLiteral("C3=8.107,00"),
            QStringLiteral("x1=117,55"), QStringLiteral("x2=77,07"), QStringLiteral("x3=91,34")}) << QStringList();
        QTest::newRow("TCE-MT") << QStringLiteral("TCE-MT/Demonstrativo Artigo 212 Constituição Federal") << QStringList{trimestre}
                                << (comum + QStringList{
            QStringLiteral("nomedata=") + cidade + QStringLiteral(", 30 de Junho de 2024"),
            QStringLiteral("NOPRAT=") + ac2001 + QStringLiteral(";Merenda Escolar;") + ac2002,
            QStringLiteral("NOCAT=") + cat11 + u';' + cat11 + u';' + cat30 + u';' + cat11 + u';' + cat13.left(60) + u';' + cat30,
            QStringLiteral("nomreDeducao=") + deducao.left(60),
            QStringLiteral("obrigatorioAnt=935,75"), QStringLiteral("obrigatorio=1.719,25"), QStringLiteral("obrigatorioTot=2.655,00"),
            QStringLiteral("totalobrigatorioant=1.035,75"), QStringLiteral("totalgeraltri=1.969,25"), QStringLiteral("totalgeral=3.005,00"),
            QStringLiteral("C1=2.614,25"), QStringLiteral("C2=1.080,75"), QStringLiteral("C3=3.695,00"),
            QStringLiteral("x1=105,00"), QStringLiteral("x2=44,35"), QStringLiteral("x3=65,73")})
                                << QStringList{QStringLiteral("grupoReceitaAnt"), QStringLiteral("grupoReceita"),
                                               QStringLiteral("grupoReceitaTotal")};
    }

    void antigaTitulos()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, valores);
        QFETCH(QStringList, esperados);
        QFETCH(QStringList, ausentes);
        {
            Pasta p(m_pastaTitulos);
            Tdm t;
            RespostasEducacao::ajustaExercicio(t.Conexao, 2024, QStringLiteral("SP"), QStringLiteral("F"));
        }
        const Execucao e = imprime(menu, valores, QStringLiteral("BtnImprimir"), m_pastaTitulos);
        escrito(e);
        confereImpressos(RespostasEducacao::textos(e.dump), esperados, ausentes);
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

    // Anexo VII is only in the TCE-MA button's pop-up.
    void anexoVII_data() { RespostasAnexosMA::linhas(RespostasAnexosMA::anexoVII()); }

    void anexoVII()
    {
        QFETCH(QString, estagio);
        QFETCH(QStringList, esperados);
        ajustaMA(2023, QStringLiteral("SP"));
        const Execucao e = imprimeMA({QStringLiteral("--button"), QStringLiteral("Image1"), QStringLiteral("--menu"),
                                      QStringLiteral("ANEXO VII - Demonstrativo Aplicação do Ensino - Art. 212 - CF")},
                                     {QStringLiteral("evDataIni=") + RespostasAnexosMA::periodoDe,
                                      QStringLiteral("evDataFim=") + RespostasAnexosMA::periodoAte, estagio + QStringLiteral("=true")});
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

    // Anexos IV and V with a semester file that is not a data packet: the
    // reference opens it read-only, saying so; the print reads it again and
    // stops, saying why: no report, nothing printed as 0,00. The file stays
    // as it was.
    void anexoSemestralIlegivel_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("Anexo IV") << QStringLiteral("TCE-MA/ANEXO IV - Demonstrativo dos Resultados Financeiros do Semestre")
                                  << QStringLiteral("OBRELOMA2007QUADROIV.XML");
        QTest::newRow("Anexo V") << QStringLiteral("TCE-MA/ANEXO V - Outras Informações do Semestre")
                                 << QStringLiteral("OBRELOMA2007QUADROV.XML");
    }
    void anexoSemestralIlegivel()
    {
        QFETCH(QString, menu);
        QFETCH(QString, arquivo);
        ajusta(2024, QStringLiteral("MA"));
        const QString caminho = RetornaCaminho(QStringLiteral("D")) + arquivo;
        const QByteArray lixo("isto n\xE3o \xE9 um pacote de dados\n");
        {
            QFile f(caminho);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(lixo);
        }
        const Execucao e = imprime(menu, {QStringLiteral("cboReferencia=01º Semestre")});
        QVERIFY2(sanitizadores(e).isEmpty(), qPrintable(e.erros.join(QLatin1Char('\n'))));
        QVERIFY2(e.codigo == 1, qPrintable(e.erros.join(QLatin1Char('\n'))));
        const QStringList m = mensagens(e);
        const QString leitura = QStringLiteral("Erro|O arquivo \"%1\" não pôde ser lido: não é um pacote de dados válido (").arg(caminho);
        QCOMPARE(m.size(), 2);
        QVERIFY2(m[0].startsWith(leitura) && m[0].endsWith(QStringLiteral("\\r\\rO arquivo foi aberto somente para leitura: nada será "
                                                                             "gravado nele.")),
                 qPrintable(m[0]));
        QVERIFY2(m[1].startsWith(leitura) && m[1].endsWith(QStringLiteral("\\r\\rNada foi impresso.")), qPrintable(m[1]));
        QVERIFY(e.dump.isEmpty());
        QVERIFY(!QFile::exists(m_pdf));
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), lixo);
        f.close();
        QFile::remove(caminho);
    }

    // SIGTERM while Anexo IV holds typed values not yet saved (the driver
    // keeps the window open with --hold, as a user leaves it): the run ends
    // as the program does (exit 128 + 15) and the values are in the file.
    void anexoIVSigtermSalvaODigitado()
    {
        ajusta(2024, QStringLiteral("MA"));
        const QString arquivo = RetornaCaminho(QStringLiteral("D")) + QStringLiteral("OBRELOMA2007QUADROIV.XML");
        QFile::remove(arquivo);
        QProcess p;
        p.setReadChannel(QProcess::StandardError);
        p.start(QStringLiteral(OBRELO_DRIVER),
                {QStringLiteral("--config"), m_pasta, QStringLiteral("--menu"),
                 QStringLiteral("TCE-MA/ANEXO IV - Demonstrativo dos Resultados Financeiros do Semestre"),
                 QStringLiteral("--set"), QStringLiteral("cboReferencia=01º Semestre"), QStringLiteral("--set"),
                 QStringLiteral("DBGrid3=1,4:1.234,56"), QStringLiteral("--set"), QStringLiteral("DBGrid3=3,5:78,90"),
                 QStringLiteral("--answer"), QStringLiteral("Yes"), QStringLiteral("--hold"), QStringLiteral("--pdf"), m_pdf,
                 QStringLiteral("--text"), m_texto});
        QVERIFY(p.waitForStarted());
        QByteArray erros;
        while (!erros.contains("obrelo-driver: holding") && p.waitForReadyRead(120000))
            erros += p.readAllStandardError();
        QVERIFY2(erros.contains("obrelo-driver: holding"), erros.constData());
        // typed, not saved: the file holds the new reference's zeros
        {
            ArquivoQuadroMA a(arquivo);
            a.carrega();
            QCOMPARE(a.linhas(QStringLiteral("01/2024"), QStringLiteral("01")).at(0).valor, DbValue(0.0));
        }
        QCOMPARE(::kill(pid_t(p.processId()), SIGTERM), 0);
        QVERIFY(p.waitForFinished(120000));
        erros += p.readAllStandardError();
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.exitCode() == 128 + SIGTERM, erros.constData());
        ArquivoQuadroMA a(arquivo);
        a.carrega();
        QCOMPARE(a.linhas(QStringLiteral("01/2024"), QStringLiteral("01")).at(0).valor, DbValue(1234.56));
        QCOMPARE(a.linhas(QStringLiteral("01/2024"), QStringLiteral("01")).at(2).valorAno, DbValue(78.9));
        QVERIFY(!a.alterado());
    }

    // The decendial transfers statement from 2019, from the main menu (S4)
    // and the TCE-SP pop-up (S6): each decêndio's deposit and difference and
    // the final summary (db/variants/decendial.sql works them out); the
    // fourth quarters of 2019 and 2021 with the next exercise's database
    // (December's third window, 01.01 to 10.01 of the next year) present and
    // missing, the missing one with its note naming the exercise and the
    // file; month mode with the "4º" line from 2021; the charts and sources
    // of 2022 and 2023 for RS and the other states.
    void decendial_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("ano");
        QTest::addColumn<QString>("est");
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<int>("seguinte"); // 1 present, 0 missing
        QTest::addColumn<QStringList>("esperados");
        const QString s4 = QStringLiteral("Modelos KORV/Repasses Decendiais");
        const QString s6 = QStringLiteral("MENU2/Quadro 03 - Repasses Financeiros");
        const QString q1 = QStringLiteral("combomes=1 - Janeiro - Fevereiro - Março");
        const QString q4 = QStringLiteral("combomes=4 - Outubro - Novembro - Dezembro");
        const QString resumo = QStringLiteral("CheckBox1=true");
        QTest::newRow("S4, SP, 1º trimestre") << s4 << 2019 << "SP" << QStringList{q1, resumo} << 0 << QStringList{
            "ppDBText12=30,00;280,00;320,00;75,00;7,00;3,00;0,00;3,75;0,75",
            "ppDBText13=244,23;-230,00;-320,00;-75,00;93,00;97,00;0,00;-3,75;174,25",
            "ppReceitaTotal=7.784,57", "ppReceita15=699,23", "ppDeposito=719,50", "ppSaldo=-20,27",
            "ppLabel12=1º TRIMESTRE", "ppLabel46=RESUMO"};
        QTest::newRow("S4, RS, 1º trimestre") << s4 << 2019 << "RS" << QStringList{q1, resumo} << 0 << QStringList{
            "ppDBText12=1.030,00;265,00;320,00;5,00;7,00;3,00;0,00;3,75;0,75",
            "ppDBText13=-755,77;-215,00;-320,00;-5,00;93,00;97,00;0,00;-3,75;174,25",
            "ppReceitaTotal=7.784,57", "ppReceita15=699,23", "ppDeposito=1.634,50", "ppSaldo=-935,27"};
        QTest::newRow("S6, SP, fevereiro") << s6 << 2019 << "SP"
            << QStringList{QStringLiteral("rGrpTrimestreMensal=Mensal"), QStringLiteral("cBoxMes=2 - Fevereiro"), resumo} << 0
            << QStringList{"ppDBText12=75,00;7,00;3,00", "ppDBText13=-75,00;93,00;97,00", "ppReceitaTotal=7.784,57",
                           "ppReceita15=200,00", "ppDeposito=85,00", "ppSaldo=115,00"};
        QTest::newRow("S4, SP, 4º trimestre, base seguinte presente") << s4 << 2019 << "SP" << QStringList{q4, resumo} << 1 << QStringList{
            "ppDBText12=0,00;0,00;0,00;0,00;0,00;6,00;0,00;8,00;13,00",
            "ppDBText13=0,00;0,00;0,00;0,00;0,00;-6,00;0,00;17,00;-13,00",
            "ppReceitaTotal=100,00", "ppReceita15=25,00", "ppDeposito=27,00", "ppSaldo=-2,00"};
        QTest::newRow("S4, SP, 4º trimestre, base seguinte ausente") << s4 << 2019 << "SP" << QStringList{q4, resumo} << 0 << QStringList{
            "ppDBText12=0,00;0,00;0,00;0,00;0,00;6,00;0,00;8,00;0,00",
            "ppDBText13=0,00;0,00;0,00;0,00;0,00;-6,00;0,00;17,00;0,00",
            "ppReceitaTotal=100,00", "ppReceita15=25,00", "ppDeposito=14,00", "ppSaldo=11,00"};
        QTest::newRow("S4, SP, 2021, janeiro com o 4º") << s4 << 2021 << "SP"
            << QStringList{QStringLiteral("rGrpTrimestreMensal=Mensal"), QStringLiteral("cBoxMes=1 - Janeiro"), resumo} << 0
            << QStringList{"ppDBText12=100,00;50,00;0,00;150,00", "ppDBText13=150,00;-50,00;0,00;100,00",
                           "ppReceitaTotal=1.000,00", "ppReceita15=250,00", "ppDeposito=150,00", "ppSaldo=100,00"};
        // 2021 (chart of 2018, sources before 2022; December's third window
        // read with the sources of 2022); IPTU net of the deduction linked to
        // both of its cards, counted once: 1000.00 - 100.00 = 900.00 -> 225.00
        QTest::newRow("S4, SP, 2021, 4º trimestre, base seguinte presente") << s4 << 2021 << "SP" << QStringList{q4, resumo} << 1
            << QStringList{"ppDBText12=30,00;82,00;5,00;50,00;60,00;15,00;100,00;0,00;4,00",
                           // 225-30; 50-82; 100-5; 0-50; 61.73-60; 0-15; 0-100; 0; 150-4
                           "ppDBText13=195,00;-32,00;95,00;-50,00;1,73;-15,00;-100,00;0,00;146,00",
                           // 1100.00 + 400.00 + 1234.57 + 3000.00; 225 + 50 + 100 + 61.73 + 150
                           "ppReceitaTotal=5.734,57", "ppReceita15=586,73", "ppDeposito=346,00", "ppSaldo=240,73",
                           "ppLabel12=4º TRIMESTRE", "ppLabel46=RESUMO"};
        QTest::newRow("S4, SP, 2021, 4º trimestre, base seguinte ausente") << s4 << 2021 << "SP" << QStringList{q4, resumo} << 0
            << QStringList{"ppDBText12=30,00;82,00;5,00;50,00;60,00;15,00;100,00;0,00;0,00",
                           "ppDBText13=195,00;-32,00;95,00;-50,00;1,73;-15,00;-100,00;0,00;150,00",
                           // 346.00 - 4.00; 586.73 - 342.00
                           "ppReceitaTotal=5.734,57", "ppReceita15=586,73", "ppDeposito=342,00", "ppSaldo=244,73"};
        // RS: the 1.00 debit subtracted (October 21-31: 81.00), the transfer
        // from 1.150 left out (November 11-20: 0), the revenue credit of
        // 20.12 counted (December 11-20: 120.00)
        QTest::newRow("S6, RS, 2021, 4º trimestre, base seguinte presente") << s6 << 2021 << "RS" << QStringList{q4, resumo} << 1
            << QStringList{"ppDBText12=30,00;81,00;5,00;0,00;60,00;15,00;120,00;0,00;4,00",
                           "ppDBText13=195,00;-31,00;95,00;0,00;1,73;-15,00;-120,00;0,00;146,00",
                           "ppReceitaTotal=5.734,57", "ppReceita15=586,73", "ppDeposito=315,00", "ppSaldo=271,73"};
        // October alone: the "4º" line sums the three decêndios
        // (900 + 200 + 400 = 1500.00; 30 + 82 + 5 = 117.00; 375 - 117 = 258.00)
        QTest::newRow("S4, SP, 2021, outubro com o 4º") << s4 << 2021 << "SP"
            << QStringList{QStringLiteral("rGrpTrimestreMensal=Mensal"), QStringLiteral("cBoxMes=10 - Outubro"), resumo} << 0
            << QStringList{"ppDBText12=30,00;82,00;5,00;117,00", "ppDBText13=195,00;-32,00;95,00;258,00",
                           "ppReceitaTotal=5.734,57", "ppReceita15=375,00", "ppDeposito=117,00", "ppSaldo=258,00"};
        // 2022 outside RS: the chart and the sources of 2022
        QTest::newRow("S4, SP, 2022, 1º trimestre") << s4 << 2022 << "SP" << QStringList{q1, resumo} << 0
            << QStringList{"ppDBText12=30,00;0,00;0,00;31,00;49,00;10,00;0,00;101,00;4,00",
                           // 100-30; 0; 0; 0-31; 180-49; 0-10; 0; 0-101; 50-4
                           "ppDBText13=70,00;0,00;0,00;-31,00;131,00;-10,00;0,00;-101,00;46,00",
                           // 1200.00 - 80.00 + 1000.00; 100 + 180 + 50; balance 330 - 225
                           "ppReceitaTotal=2.120,00", "ppReceita15=330,00", "ppDeposito=225,00", "ppSaldo=105,00"};
        // 2022 in RS: the chart of 2018, the sources of 2022
        QTest::newRow("S6, RS, 2022, 1º trimestre") << s6 << 2022 << "RS" << QStringList{q1, resumo} << 0
            << QStringList{"ppDBText12=30,00;0,00;0,00;31,00;49,00;10,00;494,00;61,00;4,00",
                           // 150-30; 0; 0; 0-31; 0-49; 300-10; 100-494; 0-61; 0-4
                           "ppDBText13=120,00;0,00;0,00;-31,00;-49,00;290,00;-394,00;-61,00;-4,00",
                           // 600 + 1200 + 2000; 150 + 300 + 100; balance 550 - 679
                           "ppReceitaTotal=3.800,00", "ppReceita15=550,00", "ppDeposito=679,00", "ppSaldo=-129,00"};
        // 2023: the transfers from 1.599 and from 1.150 count outside RS; in
        // RS the one from 1.599 is left out, the one from 1.150 counts
        const QStringList janeiro{QStringLiteral("rGrpTrimestreMensal=Mensal"), QStringLiteral("cBoxMes=1 - Janeiro"), resumo};
        QTest::newRow("S4, SP, 2023, janeiro: 1.599 e 1.150 contam") << s4 << 2023 << "SP" << janeiro << 0
            << QStringList{"ppDBText12=60,00;52,00;10,00;122,00", "ppDBText13=190,00;-52,00;-10,00;128,00",
                           "ppReceitaTotal=1.000,00", "ppReceita15=250,00", "ppDeposito=122,00", "ppSaldo=128,00"};
        QTest::newRow("S4, RS, 2023, janeiro: 1.599 fica de fora") << s4 << 2023 << "RS" << janeiro << 0
            << QStringList{"ppDBText12=20,00;52,00;10,00;82,00", "ppDBText13=230,00;-52,00;-10,00;168,00",
                           "ppReceitaTotal=1.000,00", "ppReceita15=250,00", "ppDeposito=82,00", "ppSaldo=168,00"};
    }

    void decendial()
    {
        QFETCH(QString, menu);
        QFETCH(int, ano);
        QFETCH(QString, est);
        QFETCH(QStringList, valores);
        QFETCH(int, seguinte);
        QFETCH(QStringList, esperados);
        const QString base = QStringLiteral("/ARQ2025/KORV%1.FDB").arg(ano + 1);
        const QString alvo = m_pastaDecendial + base;
        QFile::remove(alvo);
        if (seguinte == 1)
            QVERIFY(QFile::copy(m_seguinteDecendial, alvo));
        {
            const Pasta pasta(m_pastaDecendial);
            ajusta(ano, est);
        }
        const Execucao e = imprime(menu, valores, QStringLiteral("BtnImprimir"), m_pastaDecendial);
        escrito(e);
        const RespostasEducacao::Textos t = RespostasEducacao::textos(e.dump);
        RespostasEducacao::confere(t, esperados);
        // December's third window without its database: a note, never silence
        const auto aviso = t.find(QStringLiteral("ppAvisoBaseSeguinte"));
        const bool dezembro = valores.contains(QStringLiteral("combomes=4 - Outubro - Novembro - Dezembro"));
        QCOMPARE(aviso != t.end(), dezembro && seguinte == 0);
        if (aviso != t.end()) {
            const QString nota = aviso->second.join(QString());
            QVERIFY2(nota.startsWith(QStringLiteral("Base de dados do exercício %1 não disponível (").arg(ano + 1)), qPrintable(nota));
            QVERIFY2(nota.contains(base), qPrintable(nota));
        }
    }

    // The older decendial statement (2018): the first quarter of the year's
    // rows, by month and decêndio (db/variants/decendial.sql works them out).
    void decendialAte2018()
    {
        {
            const Pasta pasta(m_pastaDecendial);
            ajusta(2018, QStringLiteral("SP"));
        }
        const Execucao e = imprime(QStringLiteral("Modelos KORV/Repasses Decendiais"),
                                   {QStringLiteral("combomes=1 - Janeiro - Fevereiro - Março")}, QStringLiteral("BtnImprimir"),
                                   m_pastaDecendial);
        escrito(e);
        const RespostasEducacao::Textos t = RespostasEducacao::textos(e.dump);
        // the page header on every page
        QCOMPARE(t.at(QStringLiteral("TITULO")).constFirst(), QStringLiteral("REPASSES FINANCEIROS - ARTIGO 69, 5º, LEI 9.394/96 - EXERC.- 2018"));
        QCOMPARE(t.at(QStringLiteral("ppLabel1")).constFirst(), QStringLiteral("1º TRIMESTRE"));
        RespostasEducacao::confere(t, {
            "ppLabel13=JANEIRO;FEVEREIRO;MARÇO", "ppLabel6=1º MES DO TRIMESTRE;2º MES DO TRIMESTRE;3º MES DO TRIMESTRE",
            "ppDBCalc1=250,00;10,00;20,00;25,00;0,00;0,00;0,00;0,00;0,00",
            "ppDBCalc4=58,00;25,00;7,00;3,00;0,00;0,00;0,00;0,00;0,00",
            "ppDBCalc7=-192,00;15,00;-13,00;-22,00;0,00;0,00;0,00;0,00;0,00",
            "T1=280,00;25,00;0,00", "ppDBCalc2=90,00;3,00;0,00", "ppDBCalc3=-190,00;-22,00;0,00",
            "ppLabel25=TOTAL DO MES DE JANEIRO;TOTAL DO MES DE FEVEREIRO;TOTAL DO MES DE MARÇO",
            "ppTotalTrimestre=TOTAL DO 1º TRIMESTRE", "ppDBCalc8=305,00", "ppDBCalc6=93,00", "ppDBCalc5=-212,00"});
    }

    // The checks of the decendial statement: no quarter, no month.
    void decendialSemPeriodo_data()
    {
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("trimestre") << QStringList() << "Especifique o Trimestre!";
        QTest::newRow("mês") << QStringList{QStringLiteral("rGrpTrimestreMensal=Mensal")} << "Especifique o Mês!";
    }

    void decendialSemPeriodo()
    {
        QFETCH(QStringList, valores);
        QFETCH(QString, mensagem);
        {
            const Pasta pasta(m_pastaDecendial);
            ajusta(2019, QStringLiteral("SP"));
        }
        const Execucao e = imprime(QStringLiteral("Modelos KORV/Repasses Decendiais"), valores, QStringLiteral("BtnImprimir"),
                                   m_pastaDecendial);
        QVERIFY(e.dump.isEmpty());
        QCOMPARE(mensagens(e).size(), 1);
        QVERIFY2(mensagens(e).constFirst().endsWith(QLatin1Char('|') + mensagem), qPrintable(mensagens(e).join(QLatin1Char('\n'))));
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
