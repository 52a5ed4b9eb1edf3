/*
 * Drives the real main window against a temporary copy of the demo exercise and compares what it
 * shows, asks and opens. The window gets its surroundings through hooks that append each message,
 * question and modal dialog to lists, so nothing waits for a user and a test reads the lists
 * afterwards. The data module is shared by the whole run, while the lists and the option file are
 * reset before each test and each data row. The registry of windows and the workbook factory also
 * outlive a single test, so a test that fills them empties them again. The check that unregistered
 * rows are disabled therefore needs the registry still empty when its turn comes.
 */
#include "framework/connection/BaseDados.h"
#include "framework/firebird/FbClient.h"
#include "framework/connection/Funcoes.h"
#include "framework/connection/IniFile.h"
#include "framework/errors/DadosPendentes.h"
#include "shell/MenuPrincipal.h"
#include "shell/PrincipalObrelo8.h"
#include "shell/RegistroJanelas.h"
#include "framework/workbook/PlanilhaExcel.h"
#include "tests/support/PlanilhaMemoria.h"
#include "tests/support/TestDatabase.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// The main window on the demo exercise: the launch check, the status bar,
// the option file, the menus and court buttons, and the statement dispatch.
class TestPrincipal : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The folder of the copied exercise, set once in initTestCase(). It also serves as the option
    // file's directory.
    QString m_pasta;
    // Each entry is "caption|text", in the order the window raised it.
    QStringList m_erros, m_avisos, m_perguntas;
    // The answer given to each question. init() leaves it as it is, so a test that provokes a
    // question sets it beforehand.
    bool m_resposta = false;
    // Object names of the dialogs handed to mostraModal, in opening order, repeats included.
    QStringList m_mostradas;
    // Optional look at a dialog while it is still alive. By the time the triggering call returns,
    // the dialog has been freed, so its labels and properties can be read here only.
    std::function<void(QDialog &)> m_aoMostrar;

    // Builds the surroundings of a window under test. The hooks capture this, so the window must
    // not outlive the test object; each test keeps its window in a local variable.
    AmbientePrincipal ambiente(const QStringList &argumentos)
    {
        AmbientePrincipal a;
        a.argumentos = argumentos;
        a.configuracao.textoLancamento = QStringLiteral("Kx");
        a.configuracao.nomeModuloContabil = QStringLiteral("CONTABIL");
        // The caption is stored first although the hook receives the text first, so the expected
        // strings start with "Atenção|" or "Aviso|".
        a.erro = [this](const QString &t, const QString &c) { m_erros << c + QLatin1Char('|') + t; };
        a.aviso = [this](const QString &t, const QString &c) { m_avisos << c + QLatin1Char('|') + t; };
        a.pergunta = [this](const QString &t, const QString &c) {
            m_perguntas << c + QLatin1Char('|') + t;
            return m_resposta;
        };
        // Stands in for running the dialog modally: it records the name, lets the test inspect the
        // dialog and returns at once. Without it the first opened statement would block the run.
        a.mostraModal = [this](QDialog &d) {
            m_mostradas << d.objectName();
            if (m_aoMostrar)
                m_aoMostrar(d);
        };
        return a;
    }

    // The default arguments pass the launch check: the first equals textoLancamento exactly and
    // the third is the user name shown in the status bar.
    std::unique_ptr<TFrmPrincipalObrelo8> janela(const QStringList &argumentos = {QStringLiteral("Kx"), {}, QStringLiteral("ANA")})
    {
        return std::make_unique<TFrmPrincipalObrelo8>(ambiente(argumentos));
    }

    // Path of the option file. It must stay inside the folder that KORV_INI_DIR names, or the
    // tests would write one file while the window reads another.
    QString razozar() const { return m_pasta + QStringLiteral("/razozar.ini"); }

    // Writes the bytes as given, replacing earlier content. Text mode is not used, so the "\r\n"
    // line ends arrive unchanged, which the byte comparisons need. A failed open marks the test as
    // failed but returns from this helper only.
    static void escreveArquivo(const QString &caminho, const QByteArray &bytes)
    {
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // A file that cannot be opened and an empty file give the same result, so a test that cares
    // about existence asks QFile::exists instead.
    static QByteArray leArquivo(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // "caption|visible|hint" of each entry, submenus indented by "  ".
    static void descreve(const QList<QAction *> &acoes, QStringList &saida, const QString &recuo = {})
    {
        for (QAction *a : acoes) {
            // A separator is written as "-" whatever text it carries, which makes it visible in
            // the expected lists.
            const QString caption = a->isSeparator() ? QStringLiteral("-") : a->text();
            // Visibility is the entry's own flag, not whether a user could reach it. The hidden
            // "TCE-SP" menu is listed with H while its entries below it still read V.
            saida << recuo + caption + QLatin1Char('|') + (a->isVisible() ? QLatin1Char('V') : QLatin1Char('H')) +
                         QLatin1Char('|') + a->statusTip();
            // Depth first: a submenu's entries follow their parent directly. Two levels down, as
            // in "old", the indent is four spaces: "    Trimestral|V|".
            if (a->menu())
                descreve(a->menu()->actions(), saida, recuo + QStringLiteral("  "));
        }
    }

    // A row can own several actions, for example one in the menu bar and one in a court button's
    // pop-up, and some of them are hidden. The result is null when none is visible, so callers
    // check it before triggering.
    static QAction *visivel(const QList<QAction *> &acoes)
    {
        for (QAction *a : acoes)
            if (a->isVisible())
                return a;
        return nullptr;
    }

private slots:
    // Runs once. The copy keeps changes such as the UPDATE of CADCLI inside the temporary
    // directory, and the environment variable is set before the data module and the windows are
    // created, so they already find the right folder.
    void initTestCase()
    {
        m_pasta = m_dir.path() + QStringLiteral("/demo");
        TestDatabase::copyExercise(QStringLiteral("demo"), m_pasta);
        qputenv("KORV_INI_DIR", m_pasta.toUtf8());
        dm = new Tdm();
    }

    // The data module owns the connection, so it goes before the database client is shut down.
    void cleanupTestCase()
    {
        delete dm;
        dm = nullptr;
        FbClient::shutdown();
    }

    // Runs before each test function and also before each data row. Removing the option file puts
    // the window back on its defaults: highlight on and "C:\" as workbook path. The menu captions
    // expected further down, such as "(Habilitado)", rely on this.
    void init()
    {
        m_erros.clear();
        m_avisos.clear();
        m_perguntas.clear();
        m_mostradas.clear();
        m_aoMostrar = nullptr;
        QFile::remove(razozar());
    }

    // The launch text must match "Kx" exactly: a different letter case or a trailing blank is
    // refused just like no arguments at all.
    void launchCheck_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<bool>("aceito");
        QTest::newRow("no arguments") << QStringList() << false;
        QTest::newRow("other text") << QStringList{QStringLiteral("XY"), {}, QStringLiteral("ANA")} << false;
        QTest::newRow("other letter case") << QStringList{QStringLiteral("KX"), {}, QStringLiteral("ANA")} << false;
        QTest::newRow("launch text with a blank") << QStringList{QStringLiteral("Kx "), {}, QStringLiteral("ANA")} << false;
        QTest::newRow("launch text") << QStringList{QStringLiteral("Kx"), {}, QStringLiteral("ANA")} << true;
    }

    void launchCheck()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(bool, aceito);
        QStringList sessoes;
        AmbientePrincipal a = ambiente(argumentos);
        // Only this test supplies the session hook, so the list holds exactly what this one window
        // reported.
        a.iniciaSessao = [&sessoes](const QString &classe) { sessoes << classe; };
        TFrmPrincipalObrelo8 w(std::move(a));
        QCOMPARE(w.lancamentoRecusado(), !aceito);
        // the analytics session starts in both cases
        QCOMPARE(sessoes, QStringList{QStringLiteral("TFrmPrincipalObrelo8")});
        if (!aceito) {
            // A refused launch raises one error and the test ends here; the status bar and the
            // title are checked for accepted launches only.
            QCOMPARE(m_erros, QStringList{QStringLiteral("Atenção|Este programa só pode ser executado pelo Módulo Principal !")});
            return;
        }
        QVERIFY(m_erros.isEmpty());
        QCOMPARE(w.painel[0]->text(), QStringLiteral("PREFEITURA MUNICIPAL DE SÃO LÁZARO DO IPÊ ROXO"));
        QCOMPARE(w.painel[1]->text(), QStringLiteral("Usuário: ANA"));
        QCOMPARE(w.painel[2]->text(), QStringLiteral("Versão: ") + VersaoExe());
        // The title is compared at its two ends because the date between them is not fixed.
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("KORV 8.0 - MODULO OBRELO - Atualizado dia ")));
        QVERIFY(w.windowTitle().endsWith(QStringLiteral(" - Versão : ") + VersaoExe()));
        // The user name from the arguments reaches the status bar, but the global login stays
        // empty.
        QVERIFY(KORV_Login.isEmpty());
    }

    // Closing the main window while a window holds typed data not saved:
    // that window's question first; cancelling keeps the program open.
    void closingAsksWhatAWindowHolds()
    {
        auto w = janela();
        w->show();
        QObject outraJanela;
        // One answer for each close: the first refuses, so the window stays visible, and the
        // second agrees. takeFirst() needs a non-empty list, so the callback must not be asked a
        // third time.
        QList<bool> respostas{false, true};
        QStringList modos;
        DadosPendentes::registra(&outraJanela, [&](DadosPendentes::Modo modo) {
            modos << (modo == DadosPendentes::Modo::Perguntando ? QStringLiteral("perguntando") : QStringLiteral("sem perguntar"));
            return respostas.takeFirst();
        });
        w->close();
        QVERIFY(w->isVisible());
        w->close();
        QVERIFY(!w->isVisible());
        // Both closes must come in the asking mode; the other mode would mean that the held data
        // was settled without a question.
        QCOMPARE(modos, (QStringList{QStringLiteral("perguntando"), QStringLiteral("perguntando")}));
    }

    // The years 2006 and 2007 sit on both sides of the change: up to the first the caption names
    // version 2002, from the second on it names 2007.
    void showSetsWorkbookCaption_data()
    {
        QTest::addColumn<QString>("exercicio");
        QTest::addColumn<QString>("versao");
        QTest::newRow("2006 gets the 2002 workbook") << "2006" << "2002";
        QTest::newRow("2007 gets the 2007 workbook") << "2007" << "2007";
        QTest::newRow("demo exercise 2024") << "2024" << "2007";
    }

    void showSetsWorkbookCaption()
    {
        QFETCH(QString, exercicio);
        QFETCH(QString, versao);
        // the entity record is read again when the window shows
        dm->Conexao.execute(QStringLiteral("UPDATE CADCLI SET MEXER = ?"), {exercicio});
        auto w = janela();
        w->show();
        // The exercise is put back before the first comparison, because a failing QCOMPARE leaves
        // the function at once and later tests would then run on the wrong year.
        dm->Conexao.execute(QStringLiteral("UPDATE CADCLI SET MEXER = '2024'"));
        QCOMPARE(w->lblCaminho->text(), QStringLiteral("Informe o Caminho da Planilha de Aplicação no Ensino - Versão ") +
                                            versao + QStringLiteral(" - TCE SP"));
        QVERIFY(!w->Panel1->isVisible());
    }

    // Empty content means that no file is written. A missing file gives the default path "C:\",
    // whereas a file without the OBRELO key gives an empty path. Only the exact text FALSE
    // switches the highlight off here; lower case and a missing key leave it on.
    void optionFile_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<bool>("destaque");
        QTest::addColumn<QString>("planilha");
        QTest::newRow("missing file") << QByteArray() << true << QStringLiteral("C:\\");
        QTest::newRow("FALSE turns it off") << QByteArray("[IMPRESSAO]\r\nDESTAQUE=FALSE\r\n") << false << QString();
        QTest::newRow("false in lower case keeps it on") << QByteArray("[IMPRESSAO]\r\nDESTAQUE=false\r\n") << true << QString();
        QTest::newRow("key missing keeps it on")
            << QByteArray("[PLANILHA]\r\nOBRELO=C:\\TCE\\Ensino.xls\r\n") << true << QStringLiteral("C:\\TCE\\Ensino.xls");
    }

    void optionFile()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(bool, destaque);
        QFETCH(QString, planilha);
        if (!conteudo.isEmpty())
            escreveArquivo(razozar(), conteudo);
        // The global starts at the opposite of the expected value, so the comparison passes only
        // if creating the window really sets it. A value left by an earlier row cannot hide a
        // missing read.
        DestaqueImpressao = !destaque;
        auto w = janela();
        QCOMPARE(DestaqueImpressao, destaque);
        QCOMPARE(w->Destaquenaimpresso1->isChecked(), destaque);
        QCOMPARE(w->Destaquenaimpresso1->text(), destaque ? QStringLiteral("Destaque na impressão(Habilitado)")
                                                          : QStringLiteral("Destaque na impressão(Desabilitado)"));
        QCOMPARE(w->Edit1->text(), planilha);
    }

    void toggleHighlight()
    {
        auto w = janela();
        QVERIFY(DestaqueImpressao);
        // No: nothing changes, no file is written
        m_resposta = false;
        // Qt flips a checkable action before it emits triggered, so after a No the mark has to be
        // set back. The isChecked() test below covers that.
        w->Destaquenaimpresso1->trigger();
        QCOMPARE(m_perguntas, QStringList{QStringLiteral("Atenção|Desabilitar destaque na impressão dos relatórios?")});
        QVERIFY(!QFile::exists(razozar()));
        QVERIFY(DestaqueImpressao);
        QVERIFY(w->Destaquenaimpresso1->isChecked());
        // Yes: the file is created with FALSE and the caption flips
        m_resposta = true;
        w->Destaquenaimpresso1->trigger();
        // Reading through IniFile checks the stored value; the exact bytes are compared further
        // down.
        QCOMPARE(IniFile(razozar()).value(QStringLiteral("IMPRESSAO"), QStringLiteral("DESTAQUE")), QStringLiteral("FALSE"));
        QVERIFY(!DestaqueImpressao);
        QVERIFY(!w->Destaquenaimpresso1->isChecked());
        QCOMPARE(w->Destaquenaimpresso1->text(), QStringLiteral("Destaque na impressão(Desabilitado)"));
        // the other bytes of the file stay; No leaves every byte
        escreveArquivo(razozar(), "; notas\r\n[PLANILHA]\r\nOBRELO=C:\\x.xls\r\n[IMPRESSAO]\r\nDESTAQUE=FALSE\r\n");
        // The file is replaced while the window is open. Its FALSE agrees with the state the
        // window already holds, so the next question is about switching on.
        const QByteArray antes = leArquivo(razozar());
        m_resposta = false;
        w->Destaquenaimpresso1->trigger();
        // The wording follows the current state: "Desabilitar" while the highlight is on,
        // "Habilitar" while it is off.
        QCOMPARE(m_perguntas.last(), QStringLiteral("Atenção|Habilitar destaque na impressão dos relatórios?"));
        QCOMPARE(leArquivo(razozar()), antes);
        QVERIFY(!w->Destaquenaimpresso1->isChecked());
        m_resposta = true;
        w->Destaquenaimpresso1->trigger();
        // The comment line, the other section and the line ends must survive; the single
        // difference from the earlier bytes is FALSE turned into TRUE.
        QCOMPARE(leArquivo(razozar()), QByteArray("; notas\r\n[PLANILHA]\r\nOBRELO=C:\\x.xls\r\n[IMPRESSAO]\r\nDESTAQUE=TRUE\r\n"));
        QVERIFY(DestaqueImpressao);
        QCOMPARE(w->Destaquenaimpresso1->text(), QStringLiteral("Destaque na impressão(Habilitado)"));
    }

    // Compares the whole menu bar in order, so adding, moving, hiding or renaming an entry needs
    // the same change here. Trailing blanks and "&" are part of the captions, and the empty last
    // field means that the entry has no status tip.
    void mainMenu()
    {
        auto w = janela();
        QStringList real;
        descreve(w->menuBar()->actions(), real);
        const QStringList esperado{
            QStringLiteral("Modelos KORV     |V|"),
            QStringLiteral("  Natureza da Despesa|V|"),
            QStringLiteral("  Valorização do Magistério|V|"),
            QStringLiteral("  Artigo 212 Const. Federal|V|"),
            QStringLiteral("  Artigo 256 Const. Estadual|V|"),
            QStringLiteral("  Receitas Vinculadas|V|"),
            QStringLiteral("  Repasses Decendiais|V|"),
            QStringLiteral("  Listagem das Transferências Vinc.|V|"),
            QStringLiteral("TCE-SP     |H|"),
            QStringLiteral("  &Limpar Planilha e arquivos Temporários|V|"),
            QStringLiteral("  -|V|"),
            QStringLiteral("  Quadro 01 - A - Receitas de Manutenção de Desenvolvimento do Ensino e FUNDEB|V|"),
            QStringLiteral("  Quadro 01 - B - Recursos Adicionais|V|"),
            QStringLiteral("  Quadro 02 - A - Despesas 12.122 / 12.361|V|"),
            QStringLiteral("  Quadro 02 - B - Despesas 12.365 / 12.366 / 12.367|V|"),
            QStringLiteral("  Quadro 02 - C - Despesas com Recursos do FUNDEB|V|"),
            QStringLiteral("  Quadro 02 - D - Despesas com Recursos Adicionais|V|"),
            QStringLiteral("  Quadro 04 - Saldos Financeiros das Contas|V|"),
            QStringLiteral("  Quadro 05 - Relação de Contas Bancárias|V|"),
            QStringLiteral("  Quadro 06 - Análise Financeira das Contas [ ! ]|V|"),
            QStringLiteral("  Quadro 07 - Resumo Consolidado [ ! ]|V|"),
            QStringLiteral("  Quadro 08 - Fundeb / Fundef Desp. Saldo Anterior|V|"),
            QStringLiteral("&TCE-MA     |V|"),
            QStringLiteral("  ANEXO I -  Demonstrativo da Receita|V|"),
            QStringLiteral("  ANEXO II - Manutenção e Desenvolvimento do Ensino-MDE|V|"),
            QStringLiteral("  ANEXO III - Fundo de Manut. Des. da Educação Básica e de Valorização Prof. Magistério-FUNDEB|V|"),
            QStringLiteral("  ANEXO IV - Demonstrativo dos Resultados Financeiros do Semestre|V|"),
            QStringLiteral("  ANEXO V - Outras Informações do Semestre|V|"),
            QStringLiteral("  ANEXO VI - Dados Complementares|V|"),
            QStringLiteral("TCE-MT     |V|"),
            QStringLiteral("  ANEXO I - Demonstrativo Financeiro Mensal / FUNDEF|V|"),
            QStringLiteral("  ANEXO II - Demonstrativo Trimestral / Manut. e Desenv. do Ensino|V|"),
            QStringLiteral("  &Demonstrativo Artigo 212 Constituição Federal|V|"),
            QStringLiteral("TCE-PI     |V|"),
            QStringLiteral("  ANEXO I - Demonstrativo Financeiro Mensal / FUNDEF|V|"),
            QStringLiteral("  ANEXO II - Demonstrativo Trimestral / Manut. e Desenv. do Ensino|V|"),
            QStringLiteral("  &Demonstrativo Artigo 212 Constituição Federal|V|"),
            QStringLiteral("TCE-RN     |V|"),
            QStringLiteral("  &Demonstrativo Artigo 212 Constituição Federal|V|"),
            QStringLiteral("TCE-PE|V|"),
            QStringLiteral("  Quadro 02 - C - Despesas com Recursos do FUNDEB|V|"),
            QStringLiteral("TCE-AM|V|"),
            QStringLiteral("  Demonstrativo da Educação (Recursos Próprios)|V|"),
            QStringLiteral("Parametros     |V|"),
            QStringLiteral("  Empenhos de Reserva|V|"),
            QStringLiteral("  -|V|"),
            QStringLiteral("  Destaque na impressão(Habilitado)|V|"),
            QStringLiteral("  -|V|"),
            QStringLiteral("  Assinatura nos Relatórios|V|"),
            QStringLiteral("&Sair      |V|"),
            QStringLiteral("?|V|"),
            QStringLiteral("  Sobre...|V|"),
            QStringLiteral("  Instruções dos quadros...|V|"),
        };
        QCOMPARE(real, esperado);
    }

    void popups()
    {
        auto w = janela();
        // Flattens the pop-up with the given name in the same format as the menu bar.
        const auto menu = [&w](const char *nome) {
            QStringList s;
            descreve(w->menuSuspenso(QString::fromLatin1(nome))->actions(), s);
            return s;
        };
        QCOMPARE(menu("MENU1"),
                 (QStringList{
                     QStringLiteral("Natureza da Despesa|V|"),
                     QStringLiteral("Valorização do Magistério|V|"),
                     QStringLiteral("Artigo 212 Const. Federal|V|"),
                     QStringLiteral("Artigo 256 Const. Estadual|H|"),
                     QStringLiteral("Receitas Vinculadas|H|"),
                     QStringLiteral("Repasses Decendiais|V|Demonstrativo de quanto deve ser repassado para as contas da "
                                    "educação no decendio."),
                     QStringLiteral("Listagem das Transferências Vinc.|H|Lista as transferências feitas para as contas "
                                    "da educação para conferir com o repasse"),
                     QStringLiteral("old|H|"),
                     QStringLiteral("  Artigo 212 Const. Federal|H|"),
                     QStringLiteral("    Trimestral|V|"),
                     QStringLiteral("    Periodo|V|"),
                     QStringLiteral("  Artigo 256 Const. Estadual|H|"),
                     QStringLiteral("    Trimestral|V|"),
                     QStringLiteral("    Periodo|V|"),
                 }));
        // Checked by size and one sample. The count includes separators and submenu entries, and
        // index 10 is the eleventh line: Quadro 03, which the menu bar does not list.
        QCOMPARE(menu("MENU2").size(), 16);
        QCOMPARE(menu("MENU2").at(10), QStringLiteral("Quadro 03 - Repasses Financeiros|V|"));
        QCOMPARE(menu("MENU3"),
                 (QStringList{
                     QStringLiteral("ANEXO I -  Demonstrativo da Receita|V|"),
                     QStringLiteral("ANEXO II - Manutenção e Desenvolvimento do Ensino-MDE|V|"),
                     QStringLiteral("ANEXO III - Fundo de Manut. Des. da Educação Básica e de Valorização Prof. Magistério-FUNDEB|V|"),
                     QStringLiteral("ANEXO IV - Demonstrativo dos Resultados Financeiros do Semestre|V|"),
                     QStringLiteral("ANEXO V - Outras Informações do Semestre|V|"),
                     QStringLiteral("ANEXO VI - Dados Complementares|V|"),
                     QStringLiteral("-|V|"),
                     QStringLiteral("ANEXO VII - Demonstrativo Aplicação do Ensino - Art. 212 - CF|V|"),
                 }));
        // Shared by two pop-ups: MENU5 is this list plus a separator and the PCASP submenu. The
        // first caption says FUNDEB where the menu bar says FUNDEF, so the lists of the menu bar
        // cannot be reused here.
        const QStringList menu4{
            QStringLiteral("ANEXO I - Demonstrativo Financeiro Mensal / FUNDEB|V|"),
            QStringLiteral("ANEXO II - Demonstrativo Trimestral / Manut. e Desenv. do Ensino|V|"),
            QStringLiteral("&Demonstrativo Artigo 212 Constituição Federal|V|"),
        };
        QCOMPARE(menu("MENU4"), menu4);
        QCOMPARE(menu("MENU5"), (menu4 + QStringList{
                                            QStringLiteral("-|V|"),
                                            QStringLiteral("Anexos PCASP (a partir de 2014)|V|"),
                                            QStringLiteral("  Valorização do Magistério|V|"),
                                            QStringLiteral("  -|V|"),
                                            QStringLiteral("  &Demonstrativo Artigo 212 Constituição Federal|V|"),
                                        }));
        QCOMPARE(menu("MENU6"), QStringList{QStringLiteral("&Demonstrativo Artigo 212 Constituição Federal|V|")});
        QCOMPARE(menu("MENU7"), QStringList{QStringLiteral("Quadro 02 - C - Despesas com Recursos do FUNDEB|V|")});
    }

    void courtButtons()
    {
        auto w = janela();
        // Needed before the visibility and position checks: a child of a window that is not shown
        // does not count as visible.
        w->show();
        const QStringList nomes{QStringLiteral("SpeedButton1"), QStringLiteral("Image1"), QStringLiteral("Image2"),
                                QStringLiteral("Image3"),       QStringLiteral("Image5"), QStringLiteral("Image7"),
                                QStringLiteral("Image8"),       QStringLiteral("BtnTCEAM")};
        // Parallel to nomes, index by index. "TCE-MT" occurs twice, for Image2 and Image8, so
        // buttons are looked up by name and not by caption.
        const QStringList captions{QStringLiteral("Modelos KORV"), QStringLiteral("TCE-MA"), QStringLiteral("TCE-MT"),
                                   QStringLiteral("TCE-PI"),       QStringLiteral("TCE-RN"), QStringLiteral("TCE-PE"),
                                   QStringLiteral("TCE-MT"),       QStringLiteral("TCE-AM")};
        // Starts below zero so that a first button at y = 0 passes the strict comparison.
        int y = -1;
        for (int i = 0; i < nomes.size(); ++i) {
            QToolButton *b = w->botao(nomes[i]);
            QVERIFY(b);
            QCOMPARE(b->text(), captions[i]);
            QVERIFY(b->isVisible());
            QVERIFY2(b->y() > y, qPrintable(nomes[i])); // top to bottom
            y = b->y();
        }
        // The hidden TCE-SP button keeps its caption, matching the hidden TCE-SP menu in the menu
        // bar.
        QVERIFY(!w->botao(QStringLiteral("Image4"))->isVisible());
        QCOMPARE(w->botao(QStringLiteral("Image4"))->text(), QStringLiteral("TCE-SP"));
        const QToolButton *b = w->botao(QStringLiteral("Image1"));
        // The pop-up opens at the button's lower left corner, in screen coordinates.
        QCOMPARE(TFrmPrincipalObrelo8::posicaoPopup(*b), b->mapToGlobal(QPoint(0, b->height())));
    }

    void rowsWithoutWindowStayDisabled()
    {
        auto w = janela();
        // Must change together with the dispatch table when a row is added or removed.
        QCOMPARE(linhasDespacho().size(), 41);
        // With no window registered, the visible entries still enabled are those that need none:
        // A6 shows a message, and W1 to W3 work on the workbook. Hidden entries are skipped.
        for (const LinhaDespacho &l : linhasDespacho()) {
            for (QAction *a : w->acoes(l.id))
                if (a->isVisible())
                    QCOMPARE(a->isEnabled(), l.id == QStringLiteral("A6") || l.id == QStringLiteral("W1") ||
                                                 l.id == QStringLiteral("W2") || l.id == QStringLiteral("W3"));
        }
        // These two buttons open a statement directly instead of a pop-up, so they too depend on a
        // registered window.
        QVERIFY(!w->botao(QStringLiteral("Image8"))->isEnabled());
        QVERIFY(!w->botao(QStringLiteral("BtnTCEAM"))->isEnabled());
        // a disabled row opens nothing
        w->abreLinha(QStringLiteral("S1"));
        QVERIFY(m_mostradas.isEmpty());
    }

    // The statements built so far open from their rows, under the names the
    // main window looks them up by.
    void builtStatementsOpenFromTheirRows()
    {
        // Fills the registry shared by the run before the main window is created. The
        // removeJanela() calls below take the entries out again for the tests that follow.
        registraJanelasConstruidas();
        auto w = janela();
        // These seven rows yield the first seven names expected at the end. M1 and M2 share one
        // window class, which is why frmEducacaoKORV appears twice in a row.
        for (const char *id : {"S1", "S2", "M1", "M2", "X1", "A4", "A5"}) {
            QAction *a = visivel(w->acoes(QString::fromLatin1(id)));
            QVERIFY2(a && a->isEnabled(), id);
            a->trigger();
        }
        w->abreLinha(QStringLiteral("S5")); // hidden entry, reached by its window name
        QVERIFY(w->botao(QStringLiteral("Image8"))->isEnabled()); // M5, the "TCE-MT" court button
        w->botao(QStringLiteral("Image8"))->click();
        removeJanela(QStringLiteral("TFrmTriEducaPeriodo"));
        removeJanela(QStringLiteral("TFrmFUNDEFperiodo"));
        removeJanela(QStringLiteral("TFRMTRANS"));
        // the court button opens its statement directly
        QVERIFY(w->botao(QStringLiteral("BtnTCEAM"))->isEnabled());
        w->botao(QStringLiteral("BtnTCEAM"))->click();
        QAction *e5 = visivel(w->acoes(QStringLiteral("E5")));
        QVERIFY(e5 && e5->isEnabled());
        e5->trigger();
        // the older statements of the hidden "old" pop-up
        w->abreLinha(QStringLiteral("E1"));
        w->abreLinha(QStringLiteral("E3"));
        for (const char *classe : {"TfrmEducacaoKORV", "TfrmEducacaoAM", "TfrmMAQUADROIV", "TfrmMAQUADROV", "TFrmEducacao", "TFrmEducacao256", "TFrmEducacao_PI"})
            removeJanela(QString::fromLatin1(classe));
        // After the seven rows come S5 (FRMTRANS), the Image8 button (frmEducacaoKORV), the
        // BtnTCEAM button (frmEducacaoAM), E5 (Frmeducacao_PI), E1 (Frmeducacao) and E3
        // (Frmeducacao256): thirteen openings in exactly this order.
        QCOMPARE(m_mostradas, (QStringList{"FrmTriEducaPeriodo", "FrmFUNDEFperiodo", "frmEducacaoKORV", "frmEducacaoKORV",
                                           "frmEducacaoAM", "frmMAQUADROIV", "frmMAQUADROV", "FRMTRANS", "frmEducacaoKORV", "frmEducacaoAM", "Frmeducacao_PI",
                                           "Frmeducacao", "Frmeducacao256"}));
    }

    // W1, W2 and W3 go to the workbook named by Edit1, through the one
    // automation of the run, after their questions.
    void workbookEntries()
    {
        // Stays null until the factory runs, which is how the test sees whether the automation was
        // started at all.
        PlanilhaMemoria *planilha = nullptr;
        PlanilhaExcel::defineFabrica([&planilha] {
            auto p = std::make_unique<PlanilhaMemoria>();
            // An empty macro is enough: the test looks only at the "macro LimparPlanilha" line in
            // the record.
            p->macros.insert(QStringLiteral("LimparPlanilha"), [](PlanilhaMemoria &) {});
            // The address is taken before ownership passes to the caller, so this pointer only
            // observes and must not be deleted here.
            planilha = p.get();
            return p;
        });
        const QString arquivo = m_dir.filePath(QStringLiteral("planae.xls"));
        escreveArquivo(arquivo, "x");
        auto w = janela();
        w->Edit1->setText(arquivo);
        QCOMPARE(PlanilhaExcel::caminhoPlanilha(), arquivo); // what the TCE-SP tables export into
        m_resposta = false;
        w->abreLinha(QStringLiteral("W1"));
        QVERIFY(!planilha); // No: no office
        m_resposta = true;
        for (const char *id : {"W1", "W2", "W3"})
            w->abreLinha(QString::fromLatin1(id));
        QVERIFY(planilha);
        // Each row opens the file, selects its sheet and shows it: FINANCEIRO for W1, RESUMO for
        // W2, INICIAL for W3. W3 then runs the macro. All ten lines land in one record, so the
        // same automation served the three rows.
        QCOMPARE(planilha->registro,
                 (QStringList{"abre " + arquivo, "folha FINANCEIRO", "mostra", "abre " + arquivo, "folha RESUMO",
                              "mostra", "abre " + arquivo, "folha INICIAL", "mostra", "macro LimparPlanilha"}));
        // W1 asked twice, first answered No and then Yes, and W2 and W3 once each. Index 2 is
        // therefore W2's question and index 3 is W3's.
        QCOMPARE(m_perguntas.size(), 4);
        QVERIFY(m_perguntas[0].startsWith(QStringLiteral("Aviso|O demonstrativo analítico")));
        QVERIFY(m_perguntas[2].startsWith(QStringLiteral("Aviso| Este quadro sintetiza")));
        QCOMPARE(m_perguntas[3],
                 QStringLiteral("Atenção|Deseja Realmente Limpar Toda a Planilha e os Arquivos Temporários ?"));
        // The factory captures a local variable by reference, so it must not stay installed after
        // this function ends.
        PlanilhaExcel::defineFabrica({});
    }

    void anexoVIShowsItsMessage()
    {
        auto w = janela();
        // Counted once the main window exists, so an equal count afterwards shows that the row
        // left no further top-level window.
        const int janelas = QApplication::topLevelWidgets().size();
        w->acoes(QStringLiteral("A6")).first()->trigger();
        // The module name CONTABIL inside the message is the value that ambiente() puts in the
        // configuration.
        QCOMPARE(m_avisos,
                 QStringList{QStringLiteral(
                     "Atenção|ANEXO VI - DADOS COMPLEMENTARES: \r\n\r\n1. Relação das Notas de Empenho \r\n\r\n"
                     "Este Relatório Esta Disponível no Módulo CONTABIL em:\r\n   Menu => DEPESA\r\n"
                     "           8 - Listagem Padrão\r\n                   7 - Situação do Empenho \r\n\r\n"
                     "   Obs: Informe o Período Desejado!")});
        QVERIFY(m_mostradas.isEmpty());
        QCOMPARE(QApplication::topLevelWidgets().size(), janelas);
    }

    void dispatchWritesTheRowsTexts_data()
    {
        using namespace textosDespacho;
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QStringList>("textos"); // tit, tit2, ppTITULO1, pptit2, ppLabel60, caption25
        QTest::addColumn<bool>("resumo");
        // The "res-" texts are those the stub window is created with. Expecting one of them means
        // that the row must leave that label alone.
        const QString r1 = QStringLiteral("res-ppTITULO1"), r60 = QStringLiteral("res-ppLabel60"),
                      rc = QStringLiteral("res-caption25"), rt = QStringLiteral("res-tit");
        QTest::newRow("M1 federal article") << QStringList{QStringLiteral("M1")}
                                            << QStringList{A212, A212, A212, A212, A212, C212} << false;
        // M2 does not write ppTITULO1 or ppLabel60. Had the window of M1 been reused, they would
        // still show A212 instead of their own texts.
        QTest::newRow("M1 then M2 starts from the window's own texts")
            << QStringList{QStringLiteral("M1"), QStringLiteral("M2")} << QStringList{A256, A256, r1, A256, r60, C256}
            << false;
        QTest::newRow("M4 court summary") << QStringList{QStringLiteral("M4")}
                                          << QStringList{A212, A212, r1, A212, A212, C212} << true;
        QTest::newRow("M5 leaves the 25% caption") << QStringList{QStringLiteral("M5")}
                                                   << QStringList{A212, A212, r1, A212, A212, rc} << true;
        Q_UNUSED(rt);
    }

    void dispatchWritesTheRowsTexts()
    {
        QFETCH(QStringList, linhas);
        QFETCH(QStringList, textos);
        QFETCH(bool, resumo);
        int criadas = 0;
        // A stub takes the place of the real statement: a dialog with just the six labels, found
        // by object name, and the summary property. It is registered before the main window is
        // created.
        registraJanela(QStringLiteral("TfrmEducacaoKORV"), {[&criadas] {
                                                                 ++criadas;
                                                                 auto *d = new QDialog();
                                                                 d->setObjectName(QStringLiteral("frmEducacaoKORV"));
                                                                 for (const char *n : {"tit", "tit2", "ppTITULO1", "pptit2",
                                                                                       "ppLabel60", "caption25"}) {
                                                                     auto *l = new QLabel(QStringLiteral("res-") + QLatin1String(n), d);
                                                                     l->setObjectName(QLatin1String(n));
                                                                 }
                                                                 // Starts false, so a true value seen at showing time
                                                                 // was written by the dispatch.
                                                                 d->setProperty("RESUMO_PI", false);
                                                                 return d;
                                                             },
                                                             {}});
        auto w = janela();
        QStringList vistos;
        bool resumoVisto = false;
        QList<QPointer<QDialog>> instancias;
        // Reads the texts at the moment of showing, which proves that they are written before the
        // dialog appears. The list is cleared on each opening, so after several rows only the last
        // one's texts are compared.
        m_aoMostrar = [&](QDialog &d) {
            vistos.clear();
            for (const char *n : {"tit", "tit2", "ppTITULO1", "pptit2", "ppLabel60", "caption25"})
                vistos << d.findChild<QLabel *>(QLatin1String(n))->text();
            resumoVisto = d.property("RESUMO_PI").toBool();
            instancias << QPointer<QDialog>(&d);
        };
        for (const QString &l : linhas) {
            // M5 is reached through its court button, so it is clicked there instead of being
            // looked up among the visible menu entries.
            if (l == QStringLiteral("M5")) { // the "TCE-MT" court button
                QVERIFY(w->botao(QStringLiteral("Image8"))->isEnabled());
                w->botao(QStringLiteral("Image8"))->click();
                continue;
            }
            // the entry of the main menu (hidden pop-up entries cannot act)
            QAction *a = visivel(w->acoes(l));
            QVERIFY(a && a->isEnabled());
            a->trigger();
        }
        // Taken out before the comparisons, since a failing one returns at once and would leave a
        // factory that refers to the dead counter criadas.
        removeJanela(QStringLiteral("TfrmEducacaoKORV"));
        QCOMPARE(vistos, textos);
        QCOMPARE(resumoVisto, resumo);
        // each use creates its own instance and frees it when it closes
        QCOMPARE(criadas, linhas.size());
        // A QPointer turns null when its object is destroyed, so this shows that each dialog was
        // really deleted and not merely hidden.
        for (const auto &p : instancias)
            QVERIFY(p.isNull());
    }

    void sameRowTwiceGivesTwoInstances()
    {
        int criadas = 0;
        registraJanela(QStringLiteral("TFrmMaAnexo1"), {[&criadas] {
                                                             ++criadas;
                                                             auto *d = new QDialog();
                                                             // Each instance carries its creation number. Two
                                                             // separate instances give 1 and 2; a reused one
                                                             // would give 1 twice.
                                                             d->setProperty("marca", criadas);
                                                             return d;
                                                         },
                                                         {}});
        auto w = janela();
        QList<int> marcas;
        m_aoMostrar = [&marcas](QDialog &d) { marcas << d.property("marca").toInt(); };
        // from the menu and from the court button's pop-up
        w->acoes(QStringLiteral("A1")).first()->trigger();
        // The first entry of MENU3 is ANEXO I, the same row as A1, reached by the second route.
        w->menuSuspenso(QStringLiteral("MENU3"))->actions().first()->trigger();
        removeJanela(QStringLiteral("TFrmMaAnexo1"));
        QCOMPARE(marcas, (QList<int>{1, 2}));
        // The factory sets no object name, yet the recorded name is the class name without its
        // leading T. The opening code must therefore name the dialog before handing it to
        // mostraModal.
        QCOMPARE(m_mostradas, (QStringList{QStringLiteral("FrmMaAnexo1"), QStringLiteral("FrmMaAnexo1")}));
    }
};

// Supplies main() with an application object and runs the private slots in the order they are
// declared. The .moc include after it is needed because a Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(TestPrincipal)
#include "test_principal.moc"
