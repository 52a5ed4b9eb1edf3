// The export into a real LibreOffice Calc, headless, on a workbook the test
// makes itself (the court's sheet names, document macros with the court's
// clearing names): the cells read back through the office, the macro's
// effect, the loaded workbook taken again, the file on disk never saved,
// and the office gone when the test ends.
#include "framework/workbook/PlanilhaExcel.h"
#include "framework/workbook_office/PlanilhaLibreOffice.h"
#include "tce_sp/pattern/ExportacaoPlanilha.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

// Clears the quarter and H, I columns of rows 11 to 52 and marks K1; the
// other macro marks K2 and must never run.
const char *const macros = R"(Sub LimparColQuadro2A
  Dim f As Object
  f = ThisComponent.Sheets.getByName("ADMERFUND")
  f.getCellRangeByName("D11:I52").clearContents(23)
  f.getCellRangeByName("K1").setString("limpo por LimparColQuadro2A")
End Sub

Sub OutraMacro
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
            {}};
}

const QStringList folhasDoTribunal{"INICIAL", "RECEITAS", "ADICIONAIS", "ADMERFUND", "INJAESP", "FUNDEB",
                                   "GLOSAS",  "SALDOS",   "CONTAS",     "FINANCEIRO", "RESUMO", "FUNDEF"};

} // namespace

class TestPlanilhaLibreOffice : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_perfil;
    QString m_comMacros;
    QString m_semMacros;
    QByteArray m_resumoComMacros;
    QByteArray m_resumoSemMacros;
    std::unique_ptr<PlanilhaLibreOffice> m_office;

    PlanilhaLibreOffice &office() { return *m_office; }
    QVariant le(const char *celula, const char *folha = "ADMERFUND")
    {
        return office().conteudo(QString::fromLatin1(folha), QString::fromLatin1(celula));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_perfil = m_dir.filePath(QStringLiteral("perfil"));
        PlanilhaLibreOffice::Opcoes op;
        op.semJanela = true;
        op.perfil = m_perfil;
        op.encerraOffice = true;
        m_office = std::make_unique<PlanilhaLibreOffice>(op);
        // a renamed workbook: its macros are still found
        m_comMacros = m_dir.filePath(QStringLiteral("planilha do municipio.ods"));
        m_semMacros = m_dir.filePath(QStringLiteral("sem-macros.ods"));
        office().criaPlanilha(m_comMacros, folhasDoTribunal, QString::fromLatin1(macros));
        office().criaPlanilha(m_semMacros, folhasDoTribunal, {});
        m_resumoComMacros = resumo(m_comMacros);
        m_resumoSemMacros = resumo(m_semMacros);
        QVERIFY(!m_resumoComMacros.isEmpty());
        QVERIFY(office().processo() > 0);
    }

    void exportacao()
    {
        // what the user had typed before the export: D11 is the table's,
        // D53 is not
        office().abre(m_comMacros);
        office().escreveNumero(QStringLiteral("ADMERFUND"), QStringLiteral("D11"), 999);
        office().escreveNumero(QStringLiteral("ADMERFUND"), QStringLiteral("D53"), 777);

        QStringList avisos;
        ExportacaoPlanilha e(office(), planilhaQuadro(QuadroTCESP::Q02A), 0, dialogos(avisos));
        QVERIFY(e.inicia(m_comMacros));
        QCOMPARE(le("K1"), QVariant(QStringLiteral("limpo por LimparColQuadro2A")));
        QCOMPARE(le("K2"), QVariant()); // no other macro ran
        QCOMPARE(le("D11"), QVariant());
        QCOMPARE(le("D53"), QVariant(777.0));

        e.incluiLinha(11, {QStringLiteral("3.1.90.09"), QStringLiteral("VENCIMENTOS"), 1234.56, 1000.5, 0});
        QCOMPARE(e.incluiLinhaLivre(20, 25, {QStringLiteral("3.3.90.93"), QStringLiteral("INDENIZAÇÕES"), 0, 42.1, 0}),
                 20);
        QCOMPARE(e.incluiLinhaLivre(20, 25, {QStringLiteral("0012"), QStringLiteral("=1+1"), 5, 0, 0}), 21);
        e.conclui();
        QVERIFY(avisos.isEmpty());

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
        QCOMPARE(office().carregamentos(), 1);
    }

    // A second export takes the workbook already loaded (same file, written
    // differently) instead of loading another copy.
    void segundaExportacaoReusa()
    {
        const QString outroCaminho = m_dir.path() + QStringLiteral("/./perfil/../planilha do municipio.ods");
        QStringList avisos;
        ExportacaoPlanilha e(office(), planilhaQuadro(QuadroTCESP::Q02A), 1, dialogos(avisos));
        office().escreveTexto(QStringLiteral("ADMERFUND"), QStringLiteral("K1"), QString());
        QVERIFY(e.inicia(outroCaminho));
        QCOMPARE(office().carregamentos(), 1);
        // the same document: the first export's cells, cleared by the macro
        // of this one, except the free rows' codes (outside its range)
        QCOMPARE(le("K1"), QVariant(QStringLiteral("limpo por LimparColQuadro2A")));
        QCOMPARE(le("D11"), QVariant());
        QCOMPARE(le("B20"), QVariant(QStringLiteral("3.3.90.93")));
        e.incluiLinha(11, {QString(), QString(), 10, 0, 0});
        QCOMPARE(le("E11"), QVariant(10.0));
    }

    // A later run of the program finds the office the earlier one left open,
    // with the workbook loaded: no second office, no second copy.
    void outraExecucaoReusaOffice()
    {
        PlanilhaLibreOffice::Opcoes op;
        op.semJanela = true;
        op.perfil = m_perfil;
        PlanilhaLibreOffice outra(op);
        outra.abre(m_comMacros);
        QCOMPARE(outra.processo(), qint64(0));
        QCOMPARE(outra.carregamentos(), 0);
        QCOMPARE(outra.conteudo(QStringLiteral("ADMERFUND"), QStringLiteral("E11")), QVariant(10.0));
    }

    // A workbook without the clearing macro: exactly the table's cells are
    // emptied and the user is told.
    void semMacro()
    {
        office().abre(m_semMacros);
        for (const char *c : {"E11", "E25", "E26", "H28", "D11", "B20", "C52", "B53"})
            office().escreveNumero(QStringLiteral("ADMERFUND"), QString::fromLatin1(c), 1);
        QStringList avisos;
        ExportacaoPlanilha e(office(), planilhaQuadro(QuadroTCESP::Q02A), 1, dialogos(avisos));
        QVERIFY(e.inicia(m_semMacros));
        QCOMPARE(avisos.size(), 1);
        QVERIFY(avisos[0].contains(QStringLiteral("LimparColQuadro2A")));
        for (const char *c : {"E11", "E25", "H28", "B20", "C52"})
            QVERIFY2(!le(c).isValid(), c);
        for (const char *c : {"E26", "D11", "B53"})
            QCOMPARE(le(c), QVariant(1.0));
        QCOMPARE(office().carregamentos(), 2);
    }

    // Never saved: both files are as the test made them.
    void arquivoIntacto()
    {
        QCOMPARE(resumo(m_comMacros), m_resumoComMacros);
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
        QVERIFY(pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) != 0);
        QCOMPARE(processosCom(m_perfil), QList<qint64>{});
    }
};

QTEST_GUILESS_MAIN(TestPlanilhaLibreOffice)
#include "test_planilhalibreoffice.moc"
