// The export into a real LibreOffice Calc, headless, on a workbook the test
// makes itself (the court's sheet names, document macros with the court's
// clearing names, a macro bound to the document's events): the office's own
// macro security (a folder its profile trusts and one it does not), the
// cells read back through the office, the loaded workbook taken again, lock
// files left by an office that is gone, an office that stops answering, the
// file on disk never saved, and the office gone when the test ends.
#include "framework/workbook/PlanilhaExcel.h"
#include "framework/workbook_office/PlanilhaLibreOffice.h"
#include "tce_sp/pattern/ExportacaoPlanilha.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <csignal>

namespace {

// Each macro leaves a file named after it in the markers' folder (%1):
// LimparColQuadro2A also clears the quarter and H, I columns of rows 11 to
// 52 and marks K1; AoAbrir is bound to the document's events; OutraMacro is
// never asked for.
const char *const macros = R"(Sub Marca(nome As String)
  Dim n As Integer
  n = FreeFile
  Open "%1/" & nome For Append As #n
  Print #n, ThisComponent.getURL()
  Close #n
End Sub

Sub LimparColQuadro2A
  Marca("LimparColQuadro2A")
  Dim f As Object
  f = ThisComponent.Sheets.getByName("ADMERFUND")
  f.getCellRangeByName("D11:I52").clearContents(23)
  f.getCellRangeByName("K1").setString("limpo por LimparColQuadro2A")
End Sub

Sub AoAbrir
  Marca("AoAbrir")
End Sub

Sub OutraMacro
  Marca("OutraMacro")
  ThisComponent.Sheets.getByName("ADMERFUND").getCellRangeByName("K2").setString("outra")
End Sub
)";

QByteArray resumo(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The state letter of a process ("R", "S", "T" stopped, "Z" ended), empty
// when it is gone.
QString estado(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray linha = f.readAll();
    return QString::fromLatin1(linha.mid(linha.lastIndexOf(')') + 2, 1));
}

// Processes whose command line names the text.
QList<qint64> processosCom(const QString &texto)
{
    QList<qint64> r;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &pid : pids) {
        bool ok = false;
        const qint64 n = pid.toLongLong(&ok);
        if (!ok)
            continue;
        QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (f.open(QIODevice::ReadOnly) && QString::fromUtf8(f.readAll()).contains(texto))
            r << n;
    }
    return r;
}

DialogosExportacao dialogos(QStringList &avisos)
{
    return {[](const QString &, const QString &) { return true; },
            [&avisos](const QString &t, const QString &) { avisos << t; },
            [&avisos](const QString &t, const QString &) { avisos << t; },
            {},
            {}};
}

const QStringList folhasDoTribunal{"INICIAL", "RECEITAS", "ADICIONAIS", "ADMERFUND", "INJAESP", "FUNDEB",
                                   "GLOSAS",  "SALDOS",   "CONTAS",     "FINANCEIRO", "RESUMO", "FUNDEF"};

// The lines one export of Quadro 02-A writes, first quarter.
void preenche(ExportacaoPlanilha &e)
{
    e.incluiLinha(11, {QStringLiteral("3.1.90.09"), QStringLiteral("VENCIMENTOS"), 1234.56, 1000.5, 0});
    QCOMPARE(e.incluiLinhaLivre(20, 25, {QStringLiteral("3.3.90.93"), QStringLiteral("INDENIZAÇÕES"), 0, 42.1, 0}),
             20);
    QCOMPARE(e.incluiLinhaLivre(20, 25, {QStringLiteral("0012"), QStringLiteral("=1+1"), 5, 0, 0}), 21);
    e.conclui();
}

} // namespace

class TestPlanilhaLibreOffice : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_perfil;
    QString m_marcas;
    QString m_comMacros;  // in a folder the office does not trust
    QString m_confiavel;  // the same workbook in a folder it trusts
    QString m_semMacros;
    QByteArray m_resumoComMacros;
    QByteArray m_resumoSemMacros;
    QStringList m_tabelaNaoConfiavel;
    std::unique_ptr<PlanilhaLibreOffice> m_office;

    PlanilhaLibreOffice &office() { return *m_office; }
    QVariant le(const char *celula, const char *folha = "ADMERFUND")
    {
        return office().conteudo(QString::fromLatin1(folha), QString::fromLatin1(celula));
    }
    // Columns A to J of rows 1 to 60 of the table's sheet, as "D11=1234.56".
    QStringList tabela()
    {
        QStringList r;
        for (char c = 'A'; c <= 'J'; ++c)
            for (int l = 1; l <= 60; ++l) {
                const QString cel = QString(QLatin1Char(c)) + QString::number(l);
                const QVariant v = office().conteudo(QStringLiteral("ADMERFUND"), cel);
                if (v.isValid())
                    r << cel + QLatin1Char('=') + v.toString();
            }
        return r;
    }
    QStringList marcas() { return QDir(m_marcas).entryList(QDir::Files, QDir::Name); }
    void limpaMarcas()
    {
        for (const QString &m : marcas())
            QFile::remove(m_marcas + QLatin1Char('/') + m);
    }
    // What the user typed in the workbook before the export: D11 is the
    // table's, D53 is not.
    void digitado()
    {
        office().escreveNumero(QStringLiteral("ADMERFUND"), QStringLiteral("D11"), 999);
        office().escreveNumero(QStringLiteral("ADMERFUND"), QStringLiteral("D53"), 777);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_perfil = m_dir.filePath(QStringLiteral("perfil"));
        m_marcas = m_dir.filePath(QStringLiteral("marcas"));
        QVERIFY(QDir().mkpath(m_marcas));
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("confiavel"))));
        // the office's profile trusts one folder, as a user sets it in
        // Tools > Options > Security > Macro Security > Trusted Sources
        QVERIFY(QDir().mkpath(m_perfil + QStringLiteral("/user")));
        QFile config(m_perfil + QStringLiteral("/user/registrymodifications.xcu"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral(
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
                         "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
                         "<item oor:path=\"/org.openoffice.Office.Common/Security/Scripting\"><prop "
                         "oor:name=\"SecureURL\" oor:op=\"fuse\"><value><it>%1</it></value></prop></item>\n"
                         "</oor:items>\n")
                         .arg(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("confiavel"))).toString())
                         .toUtf8());
        config.close();

        PlanilhaLibreOffice::Opcoes op;
        op.semJanela = true;
        op.perfil = m_perfil;
        op.encerraOffice = true;
        m_office = std::make_unique<PlanilhaLibreOffice>(op);
        // a renamed workbook: its macros are still found
        m_comMacros = m_dir.filePath(QStringLiteral("planilha do municipio.ods"));
        m_confiavel = m_dir.filePath(QStringLiteral("confiavel/planilha do municipio.ods"));
        m_semMacros = m_dir.filePath(QStringLiteral("sem-macros.ods"));
        office().criaPlanilha(m_comMacros, folhasDoTribunal, QString::fromLatin1(macros).arg(m_marcas),
                              QStringLiteral("AoAbrir"));
        office().criaPlanilha(m_semMacros, folhasDoTribunal, {});
        QVERIFY(QFile::copy(m_comMacros, m_confiavel));
        m_resumoComMacros = resumo(m_comMacros);
        m_resumoSemMacros = resumo(m_semMacros);
        QVERIFY(!m_resumoComMacros.isEmpty());
        QVERIFY(office().processo() > 0);
        QCOMPARE(marcas(), QStringList{});
    }

    // Where the office does not trust the workbook's macros nothing of the
    // workbook runs, neither the clearing macro nor what is bound to its
    // events; the program clears the table's cells itself and tells the
    // user how to trust the folder.
    void macrosNaoConfiaveis()
    {
        office().abre(m_comMacros);
        digitado();
        QStringList avisos;
        ExportacaoPlanilha e(office(), planilhaQuadro(QuadroTCESP::Q02A), 0, dialogos(avisos));
        QVERIFY(e.inicia(m_comMacros));
        QCOMPARE(avisos.size(), 1);
        QVERIFY(avisos[0].contains(QStringLiteral("não executa as macros")));
        QVERIFY(avisos[0].contains(QStringLiteral("Segurança de macros > Fontes confiáveis")));
        QVERIFY(avisos[0].contains(m_comMacros));
        QCOMPARE(le("K1"), QVariant());
        QCOMPARE(le("D11"), QVariant());
        QCOMPARE(le("D53"), QVariant(777.0));
        preenche(e);
        QCOMPARE(le("D11"), QVariant(1234.56));
        QCOMPARE(le("H11"), QVariant(1000.5));
        QCOMPARE(le("I11"), QVariant()); // zero: left as cleared
        // texts that look like numbers or formulas stay texts
        QCOMPARE(le("B20"), QVariant(QStringLiteral("3.3.90.93")));
        QCOMPARE(le("C20"), QVariant(QStringLiteral("INDENIZAÇÕES")));
        QCOMPARE(le("H20"), QVariant(42.1));
        QCOMPARE(le("B21"), QVariant(QStringLiteral("0012")));
        QCOMPARE(le("C21"), QVariant(QStringLiteral("=1+1")));
        QCOMPARE(office().leTexto(QStringLiteral("ADMERFUND"), QStringLiteral("B20")), QStringLiteral("3.3.90.93"));
        QCOMPARE(avisos.size(), 1);
        QCOMPARE(marcas(), QStringList{});
        m_tabelaNaoConfiavel = tabela();
        QCOMPARE(office().carregamentos(), 1);

        // a second export into the same workbook is not told again
        ExportacaoPlanilha outra(office(), planilhaQuadro(QuadroTCESP::Q02A), 0, dialogos(avisos));
        QVERIFY(outra.inicia(m_comMacros));
        QCOMPARE(avisos.size(), 1);
        QCOMPARE(le("D11"), QVariant());
        QCOMPARE(marcas(), QStringList{});
    }

    // The same workbook in a folder the office trusts: the table's own
    // clearing macro runs, and nothing else of it (its events neither);
    // the table ends as it does where the program clears it.
    void macrosConfiaveis()
    {
        office().abre(m_confiavel);
        digitado();
        QStringList avisos;
        ExportacaoPlanilha e(office(), planilhaQuadro(QuadroTCESP::Q02A), 0, dialogos(avisos));
        QVERIFY(e.inicia(m_confiavel));
        QCOMPARE(le("K1"), QVariant(QStringLiteral("limpo por LimparColQuadro2A")));
        QCOMPARE(le("K2"), QVariant());
        preenche(e);
        QCOMPARE(avisos, QStringList{});
        QCOMPARE(marcas(), QStringList{QStringLiteral("LimparColQuadro2A")});
        QCOMPARE(tabela(), m_tabelaNaoConfiavel);
        QCOMPARE(office().carregamentos(), 2);
    }

    // A second export takes the workbook already loaded (same file, written
    // differently) instead of loading another copy.
    void segundaExportacaoReusa()
    {
        limpaMarcas();
        const QString outroCaminho = m_dir.path() + QStringLiteral("/./perfil/../confiavel/planilha do municipio.ods");
        QStringList avisos;
        ExportacaoPlanilha e(office(), planilhaQuadro(QuadroTCESP::Q02A), 1, dialogos(avisos));
        office().escreveTexto(QStringLiteral("ADMERFUND"), QStringLiteral("K1"), QString());
        QVERIFY(e.inicia(outroCaminho));
        QCOMPARE(office().carregamentos(), 2);
        // the same document: the first export's cells, cleared by the macro
        // of this one, except the free rows' codes (outside its range)
        QCOMPARE(le("K1"), QVariant(QStringLiteral("limpo por LimparColQuadro2A")));
        QCOMPARE(le("D11"), QVariant());
        QCOMPARE(le("B20"), QVariant(QStringLiteral("3.3.90.93")));
        e.incluiLinha(11, {QString(), QString(), 10, 0, 0});
        QCOMPARE(le("E11"), QVariant(10.0));
        QCOMPARE(marcas(), QStringList{QStringLiteral("LimparColQuadro2A")});
    }

    // A later run of the program finds the office the earlier one left open,
    // with the workbook loaded: no second office, no second copy.
    void outraExecucaoReusaOffice()
    {
        PlanilhaLibreOffice::Opcoes op;
        op.semJanela = true;
        op.perfil = m_perfil;
        PlanilhaLibreOffice outra(op);
        try {
            outra.abre(m_confiavel);
        } catch (const ErroPlanilha &e) {
            QFAIL(qPrintable(e.mensagem()));
        }
        QCOMPARE(outra.processo(), qint64(0));
        QCOMPARE(outra.carregamentos(), 0);
        QCOMPARE(outra.conteudo(QStringLiteral("ADMERFUND"), QStringLiteral("E11")), QVariant(10.0));
    }

    // A workbook without the clearing macro: exactly the table's cells are
    // emptied and the user is told, naming the workbook.
    void semMacro()
    {
        office().abre(m_semMacros);
        for (const char *c : {"E11", "E25", "E26", "H28", "D11", "B20", "C52", "B53"})
            office().escreveNumero(QStringLiteral("ADMERFUND"), QString::fromLatin1(c), 1);
        QStringList avisos;
        ExportacaoPlanilha e(office(), planilhaQuadro(QuadroTCESP::Q02A), 1, dialogos(avisos));
        QVERIFY(e.inicia(m_semMacros));
        QCOMPARE(avisos.size(), 1);
        QVERIFY(avisos[0].contains(QStringLiteral("não tem a macro \"LimparColQuadro2A\"")));
        QVERIFY(avisos[0].contains(m_semMacros));
        for (const char *c : {"E11", "E25", "H28", "B20", "C52"})
            QVERIFY2(!le(c).isValid(), c);
        for (const char *c : {"E26", "D11", "B53"})
            QCOMPARE(le(c), QVariant(1.0));
        QCOMPARE(office().carregamentos(), 3);
    }

    // A lock file beside the workbook ("user,system user,host,time,profile
    // URL;"): one whose office is gone does not stop the export; one held on
    // another computer does, saying who holds it.
    void travaDeixada_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("perfil");
        QTest::addColumn<bool>("abre");
        const QString aqui = QSysInfo::machineHostName();
        QTest::newRow("office de outro perfil que já terminou: aberta")
            << aqui << m_dir.filePath(QStringLiteral("perfil-encerrado")) << true;
        QTest::newRow("office anterior do próprio perfil do programa: aberta") << aqui << m_perfil << true;
        QTest::newRow("outro computador: não aberta, diz quem a tem")
            << QStringLiteral("computador-da-contadora") << m_dir.filePath(QStringLiteral("perfil-remoto")) << false;
    }

    void travaDeixada()
    {
        QFETCH(QString, host);
        QFETCH(QString, perfil);
        QFETCH(bool, abre);
        static int n = 0;
        const QString arquivo = m_dir.filePath(QStringLiteral("travada%1.ods").arg(++n));
        QVERIFY(QFile::copy(m_semMacros, arquivo));
        const QString trava = m_dir.filePath(QStringLiteral(".~lock.travada%1.ods#").arg(n));
        {
            QFile f(trava);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral(",Maria da Silva,%1,05.03.2025 14:10,%2;")
                        .arg(host, QUrl::fromLocalFile(perfil + QStringLiteral("/user")).toString())
                        .toUtf8());
        }
        const int antes = office().carregamentos();
        QStringList avisos;
        ExportacaoPlanilha e(office(), planilhaQuadro(QuadroTCESP::Q02A), 0, dialogos(avisos));
        if (abre) {
            QVERIFY(e.inicia(arquivo));
            e.incluiLinha(11, {QString(), QString(), 55, 0, 0});
            QCOMPARE(le("D11"), QVariant(55.0));
            QCOMPARE(office().carregamentos(), antes + 1);
            return;
        }
        try {
            e.inicia(arquivo);
            QFAIL("opened");
        } catch (const ErroPlanilha &erro) {
            QVERIFY2(erro.principal().contains(arquivo), qPrintable(erro.mensagem()));
            QVERIFY(erro.principal().contains(QStringLiteral("Maria da Silva")));
            QVERIFY(erro.principal().contains(host));
        }
        QVERIFY(QFile::exists(trava));
        QCOMPARE(office().carregamentos(), antes);
    }

    // An office that stops answering in the middle of an export (stopped
    // here as a macro in a loop or a dialog of its own would): the call
    // ends within the bound with the message, the office is ended, and the
    // next export starts a new one.
    void officeParado()
    {
        office().defineLimites(4000, PlanilhaLibreOffice::limitePadraoInicio);
        QStringList avisos;
        ExportacaoPlanilha e(office(), planilhaQuadro(QuadroTCESP::Q02A), 0, dialogos(avisos));
        QVERIFY(e.inicia(m_confiavel));
        const QList<qint64> parados = office().processosDoOffice();
        QVERIFY(!parados.isEmpty());
        bool achouOffice = false;
        for (const qint64 p : parados) {
            QFile exe(QStringLiteral("/proc/%1/cmdline").arg(p));
            QVERIFY(exe.open(QIODevice::ReadOnly));
            achouOffice = achouOffice || exe.readAll().split('\0').value(0).endsWith("soffice.bin");
            QCOMPARE(::kill(static_cast<pid_t>(p), SIGSTOP), 0);
        }
        QVERIFY(achouOffice);
        for (const qint64 p : parados)
            QTRY_COMPARE_WITH_TIMEOUT(estado(p), QStringLiteral("T"), 10000);
        QElapsedTimer relogio;
        relogio.start();
        try {
            e.incluiLinha(11, {QString(), QString(), 1, 0, 0});
            QFAIL("no failure");
        } catch (const ErroPlanilha &erro) {
            QVERIFY2(erro.mensagem().contains(QStringLiteral("não respondeu em 4 segundos")), qPrintable(erro.mensagem()));
            QVERIFY(erro.mensagem().contains(m_confiavel));
        }
        QVERIFY(relogio.elapsed() < 4000 + 30000);
        QCOMPARE(office().processosDoOffice(), QList<qint64>{});
        QCOMPARE(processosCom(m_perfil), QList<qint64>{});

        office().defineLimites(PlanilhaLibreOffice::limitePadraoChamada, PlanilhaLibreOffice::limitePadraoInicio);
        limpaMarcas();
        ExportacaoPlanilha proxima(office(), planilhaQuadro(QuadroTCESP::Q02A), 0, dialogos(avisos));
        QVERIFY(proxima.inicia(m_confiavel));
        QVERIFY(!parados.contains(office().processo()));
        QCOMPARE(le("K1"), QVariant(QStringLiteral("limpo por LimparColQuadro2A")));
        proxima.incluiLinha(11, {QString(), QString(), 321, 0, 0});
        QCOMPARE(le("D11"), QVariant(321.0));
        QCOMPARE(marcas(), QStringList{QStringLiteral("LimparColQuadro2A")});
        QCOMPARE(avisos, QStringList{});
    }

    // Never saved: the files are as the test made them.
    void arquivoIntacto()
    {
        QCOMPARE(resumo(m_comMacros), m_resumoComMacros);
        QCOMPARE(resumo(m_confiavel), m_resumoComMacros);
        QCOMPARE(resumo(m_semMacros), m_resumoSemMacros);
    }

    void semLibreOffice()
    {
        PlanilhaLibreOffice::Opcoes op;
        op.pastaPrograma = m_dir.filePath(QStringLiteral("sem-office"));
        op.semJanela = true;
        PlanilhaLibreOffice sem(op);
        try {
            sem.abre(m_comMacros);
            QFAIL("no failure");
        } catch (const ErroPlanilha &e) {
            QCOMPARE(e.mensagem(), PlanilhaExcel::mensagemSemOffice());
            QVERIFY(e.mensagem().contains(QStringLiteral("libreoffice-calc")));
        }
        QCOMPARE(sem.processo(), qint64(0));
    }

    // The program's way in: the office module beside it gives a LibreOffice
    // automation (nothing started until it is used).
    void moduloDoPrograma()
    {
        const auto p = PlanilhaExcel::carregaModulo(QStringLiteral(OBRELO_MODULO_LIBREOFFICE));
        QVERIFY(p);
    }

    // The office started for the test ends with it.
    void cleanupTestCase()
    {
        if (!m_office)
            return;
        const qint64 pid = m_office->processo();
        m_office.reset();
        QVERIFY(pid <= 0 || estado(pid).isEmpty() || estado(pid) == QLatin1String("Z"));
        QCOMPARE(processosCom(m_perfil), QList<qint64>{});
    }
};

QTEST_GUILESS_MAIN(TestPlanilhaLibreOffice)
#include "test_planilhalibreoffice.moc"
