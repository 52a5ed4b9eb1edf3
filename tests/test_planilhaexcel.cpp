// The main window's workbook entries (Quadro 06, Quadro 07, the clearing)
// and the one automation of the run, on a workbook in memory.
#include "framework/workbook/PlanilhaExcel.h"
#include "tests/support/PlanilhaMemoria.h"

#include <QTemporaryDir>
#include <QtTest>

// Runs the entries of PlanilhaExcel against a PlanilhaMemoria, which keeps the calls it receives
// as text in registro. init installs the factory that builds it and cleanup takes the factory
// away, so each test, and each data row, begins with no automation made.
class TestPlanilhaExcel : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_arquivo;
    // Not owned: the object belongs to whoever received it from the factory. Null means that no
    // automation was made since init.
    PlanilhaMemoria *m_planilha = nullptr; // the automation made by the factory
    int m_criadas = 0;
    // This flag and m_confiavel are read when the factory runs, not when init installs it, so a
    // test can still set them before its first entry.
    bool m_temMacro = true;
    bool m_confiavel = true;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_arquivo = m_dir.filePath(QStringLiteral("planilha.xls"));
        QFile f(m_arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // One byte is enough, as the tests only need the file to exist.
        f.write("x");
    }

    void init()
    {
        m_planilha = nullptr;
        m_criadas = 0;
        // Setting a factory must also drop the automation made by the one before, since every row
        // that opens the workbook expects exactly one new creation.
        PlanilhaExcel::defineFabrica([this] {
            auto p = std::make_unique<PlanilhaMemoria>();
            if (m_temMacro)
                p->macros.insert(QStringLiteral("LimparPlanilha"),
                                 [](PlanilhaMemoria &pm) { pm.poe(QStringLiteral("INICIAL"), QStringLiteral("A1"), 1.0); });
            p->macrosConfiaveis = m_confiavel;
            // The plain pointer is taken before the return hands the ownership over.
            m_planilha = p.get();
            ++m_criadas;
            return p;
        });
    }

    void cleanup()
    {
        PlanilhaExcel::defineFabrica({});
    }

    // W1, W2 and W3 choose the entry to call, and "@" stands for the path of the test's file, in
    // caminho and in the expected calls. An empty chamadas means that not even an automation may
    // be made.
    void entradas_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<bool>("resposta");
        QTest::addColumn<bool>("temMacro");
        QTest::addColumn<QString>("pergunta");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("chamadas");
        QTest::addColumn<int>("avisos");

        const QString q06 = PlanilhaExcel::perguntaQuadro06;
        const QString q07 = PlanilhaExcel::perguntaQuadro07;
        const QString lim = QStringLiteral("Deseja Realmente Limpar Toda a Planilha e os Arquivos Temporários ?");
        const QString aviso = QStringLiteral("Aviso");
        const QString atencao = QStringLiteral("Atenção");
        QTest::newRow("Quadro 06 Yes: workbook on FINANCEIRO, shown")
            << "W1" << "@" << true << true << q06 << aviso
            << QStringList{"abre @", "folha FINANCEIRO", "mostra"} << 0;
        QTest::newRow("Quadro 06 No: no office") << "W1" << "@" << false << true << q06 << aviso << QStringList{} << 0;
        QTest::newRow("Quadro 07 Yes: workbook on RESUMO, shown")
            << "W2" << "@" << true << true << q07 << aviso << QStringList{"abre @", "folha RESUMO", "mostra"} << 0;
        QTest::newRow("Quadro 07 No") << "W2" << "@" << false << true << q07 << aviso << QStringList{} << 0;
        QTest::newRow("clearing Yes: INICIAL, shown, its macro by its plain name")
            << "W3" << "@" << true << true << lim << atencao
            << QStringList{"abre @", "folha INICIAL", "mostra", "macro LimparPlanilha"} << 0;
        QTest::newRow("clearing No: nothing") << "W3" << "@" << false << true << lim << atencao << QStringList{} << 0;
        // The question is still expected here, so the missing file only matters after the user has
        // said yes.
        QTest::newRow("clearing without a file: nothing more")
            << "W3" << "/nao/existe.xls" << true << true << lim << atencao << QStringList{} << 0;
        // The workbook is opened and shown before the macro is found missing, so the three calls
        // remain and one warning follows.
        QTest::newRow("clearing without the macro: the user is told")
            << "W3" << "@" << true << false << lim << atencao << QStringList{"abre @", "folha INICIAL", "mostra"} << 1;
    }

    void entradas()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, caminho);
        QFETCH(bool, resposta);
        QFETCH(bool, temMacro);
        QFETCH(QString, pergunta);
        QFETCH(QString, titulo);
        QFETCH(QStringList, chamadas);
        QFETCH(int, avisos);
        caminho.replace(QLatin1Char('@'), m_arquivo);
        for (QString &c : chamadas)
            c.replace(QLatin1Char('@'), m_arquivo);
        m_temMacro = temMacro;

        QStringList perguntas, titulos;
        int vistos = 0;
        // The first callback answers the question and keeps its text and title; the second only
        // counts the warnings.
        const PlanilhaExcel::Dialogos d{[&](const QString &t, const QString &c) {
                                            perguntas << t;
                                            titulos << c;
                                            return resposta;
                                        },
                                        [&](const QString &, const QString &) { ++vistos; }};
        if (entrada == QLatin1String("W1"))
            PlanilhaExcel::quadro06(caminho, d);
        else if (entrada == QLatin1String("W2"))
            PlanilhaExcel::quadro07(caminho, d);
        else
            PlanilhaExcel::limpaPlanilha(caminho, d);
        QCOMPARE(perguntas, QStringList{pergunta});
        QCOMPARE(titulos, QStringList{titulo});
        QCOMPARE(m_criadas, chamadas.isEmpty() ? 0 : 1);
        // With no automation there is no register to read, so an empty list takes its place.
        QCOMPARE(m_planilha ? m_planilha->registro : QStringList{}, chamadas);
        QCOMPARE(vistos, avisos);
        // The last row leaves the flag false, and limpezaSemConfianca needs a workbook that has
        // the macro.
        m_temMacro = true;
    }

    // The clearing in a workbook whose macros the office does not trust:
    // nothing is cleared (the program does not know every cell of the whole
    // workbook) and the user is told how to trust its folder.
    void limpezaSemConfianca()
    {
        m_confiavel = false;
        QStringList avisos;
        const PlanilhaExcel::Dialogos d{[](const QString &, const QString &) { return true; },
                                        [&](const QString &t, const QString &) { avisos << t; }};
        PlanilhaExcel::limpaPlanilha(m_arquivo, d);
        // Put back before the checks, because a failed check leaves the method at once and the
        // flag would stay false for later tests.
        m_confiavel = true;
        // The macro exists in this workbook, yet no "macro" call follows "mostra".
        QCOMPARE(m_planilha->registro, (QStringList{"abre " + m_arquivo, "folha INICIAL", "mostra"}));
        // An invalid value means the cell was never written, so the macro's body did not run
        // either.
        QCOMPARE(m_planilha->valor(QStringLiteral("INICIAL"), QStringLiteral("A1")), QVariant());
        QCOMPARE(avisos.size(), 1);
        QVERIFY(avisos[0].contains(m_arquivo));
        QVERIFY(avisos[0].contains(QStringLiteral("nada foi limpo")));
        QVERIFY(avisos[0].contains(QStringLiteral("Segurança de macros > Fontes confiáveis")));
        // The message must name the folder as well as the file, since trust is given to a folder.
        QVERIFY(avisos[0].contains(m_dir.path()));
    }

    // One automation for the whole run: later entries reuse it.
    void umaAutomacaoPorExecucao()
    {
        const PlanilhaExcel::Dialogos d{[](const QString &, const QString &) { return true; }, {}};
        PlanilhaExcel::quadro06(m_arquivo, d);
        PlanilhaExcel::quadro07(m_arquivo, d);
        PlanilhaExcel::limpaPlanilha(m_arquivo, d);
        QCOMPARE(m_criadas, 1);
        // The cast gives both sides the same base type, so the addresses show that it is the very
        // object the factory made.
        QCOMPARE(&PlanilhaExcel::automacao(), static_cast<Planilha *>(m_planilha));
    }

    // No office: the failure reaches the caller with its text.
    void semOffice()
    {
        // Replaces the factory from init with one whose workbook fails with this text, which must
        // arrive unchanged in the exception.
        PlanilhaExcel::defineFabrica([] {
            auto p = std::make_unique<PlanilhaMemoria>();
            p->falha = QStringLiteral("instale o pacote libreoffice-calc");
            return p;
        });
        const PlanilhaExcel::Dialogos d{[](const QString &, const QString &) { return true; }, {}};
        try {
            PlanilhaExcel::quadro06(m_arquivo, d);
            QFAIL("no failure");
        } catch (const ErroPlanilha &e) {
            QCOMPARE(e.mensagem(), QStringLiteral("instale o pacote libreoffice-calc"));
        }
        PlanilhaExcel::defineFabrica({});
        // With no factory set, asking for the automation throws instead of returning something
        // unusable.
        QVERIFY_THROWS_EXCEPTION(ErroPlanilha, PlanilhaExcel::automacao());
    }

    // The program's office module missing (no LibreOffice libraries): the
    // message names the package, and nothing is asked of a workbook.
    void semModuloDoOffice()
    {
        // The folder exists but holds no such library, so the loading fails inside the factory and
        // the error has to pass through the entry to the caller. The workbook file does exist, so
        // the clearing gets as far as asking for an automation.
        PlanilhaExcel::defineFabrica(
            [this] { return PlanilhaExcel::carregaModulo(m_dir.filePath(QStringLiteral("libobrelo_libreoffice.so"))); });
        const PlanilhaExcel::Dialogos d{[](const QString &, const QString &) { return true; }, {}};
        try {
            PlanilhaExcel::limpaPlanilha(m_arquivo, d);
            QFAIL("no failure");
        } catch (const ErroPlanilha &e) {
            QCOMPARE(e.mensagem(), PlanilhaExcel::mensagemSemOffice());
            QVERIFY(e.mensagem().contains(QStringLiteral("pacote libreoffice-calc")));
        }
    }
};

// No window is needed, as the dialogs are callbacks here.
QTEST_GUILESS_MAIN(TestPlanilhaExcel)
#include "test_planilhaexcel.moc"
