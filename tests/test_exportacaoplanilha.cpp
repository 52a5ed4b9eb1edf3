// The export of a TCE-SP table into the court's workbook, on a workbook in
// memory: the protocol, the table of sheets, macros and quarter columns, the
// row writer, the free rows, the remainder and overflow rows, the warning
// about lines without a row.
#include "framework/data/ClientDataSet.h"
#include "framework/workbook/PlanilhaExcel.h"
#include "tce_sp/pattern/ExportacaoPlanilha.h"
#include "tests/support/PlanilhaMemoria.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// One dialog as the export asked for it. The tipo is "pergunta", "erro" or "aviso", set by the
// callback that recorded it.
struct Dialogo
{
    QString tipo, texto, titulo;
};

// Dialogs that answer as told and record what was shown.
struct Dialogos
{
    // Yes by default, so tests that are not about the question get past it.
    bool resposta = true;
    QList<Dialogo> vistos;
    // Browsing is counted apart and leaves no entry in vistos, so the list holds just questions,
    // errors and warnings.
    int procuras = 0;
    QString escolhido; // the file the browse gives (empty: none chosen)

    // The callbacks capture this object, so it must outlive the export that receives them. They
    // are filled in by position: question, error, warning, browse; the last member is left empty.
    DialogosExportacao exportacao()
    {
        return {[this](const QString &t, const QString &c) {
                    vistos.append({QStringLiteral("pergunta"), t, c});
                    return resposta;
                },
                [this](const QString &t, const QString &c) { vistos.append({QStringLiteral("erro"), t, c}); },
                [this](const QString &t, const QString &c) { vistos.append({QStringLiteral("aviso"), t, c}); },
                [this] {
                    ++procuras;
                    return escolhido;
                },
                {}};
    }
};

// The sheet's cells as "C17=text" / "D11=1234.5", sorted.
QStringList conteudo(const PlanilhaMemoria &p, const QString &folha)
{
    QStringList r;
    const auto cs = p.celulas(folha);
    // Numbers are printed bare with two decimals and everything else in quotes, so a text "100"
    // can't pass for the amount 100.00.
    for (auto it = cs.cbegin(); it != cs.cend(); ++it)
        r << it.key() + QLatin1Char('=') +
                 (it.value().userType() == QMetaType::Double ? QString::number(it.value().toDouble(), 'f', 2)
                                                              : QLatin1Char('"') + it.value().toString() + QLatin1Char('"'));
    // The order is that of the text, not of the sheet, so the expected lists must be written the
    // same way: "B20" comes before "B22", and both before "C20".
    r.sort();
    return r;
}

// Shorthand for the data tables; the three numbers are the amount, the liquidated and the paid
// value, in that order. The texts are read as Latin-1, so an accented letter in these UTF-8
// sources would come out garbled; keep them plain ASCII.
ValoresLinha linha(const char *codigo, double quantia, double liquidado, double pago, const char *nome = "ELEMENTO")
{
    return {QString::fromLatin1(codigo), QString::fromLatin1(nome), quantia, liquidado, pago};
}

} // namespace

// Makes the type known to Qt's meta-type system so that it can be a test column; the macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(QuadroTCESP)
Q_DECLARE_METATYPE(ValoresLinha)

class TestExportacaoPlanilha : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of a file that does exist. It is set once in initTestCase(), which Qt Test runs before
    // the other slots, and stands for the user's workbook.
    QString m_arquivo;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_arquivo = m_dir.filePath(QStringLiteral("planilha-da-prefeitura.xls"));
        QFile f(m_arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The content doesn't matter: the cells live in PlanilhaMemoria, and the file is there for
        // the export's check that the path exists.
        f.write("x");
    }

    void protocolo_data()
    {
        // "@" stands for the existing file and "@dir" for the temporary folder, whose real paths
        // change from run to run; protocolo() puts them in.
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<bool>("resposta");
        QTest::addColumn<bool>("exporta");
        QTest::addColumn<QStringList>("dialogos");
        QTest::addColumn<int>("procuras");
        QTest::addColumn<QString>("escolhido");
        QTest::addColumn<QStringList>("chamadas");

        const QString pergunta = QStringLiteral("pergunta");
        // The full log of a successful start, in order: the workbook is opened, the table's sheet
        // is chosen, the window is shown, and only then the clearing macro runs.
        const QStringList exportacao{QStringLiteral("abre @"), QStringLiteral("folha ADMERFUND"),
                                     QStringLiteral("mostra"), QStringLiteral("macro LimparColQuadro2A")};
        QTest::newRow("caminho vazio: nada perguntado, nada exportado")
            << QString() << true << false << QStringList{} << 0 << QString() << QStringList{};
        QTest::newRow("resposta Não: nada exportado")
            << QStringLiteral("@") << false << false << QStringList{pergunta} << 0 << QString() << QStringList{};
        QTest::newRow("arquivo inexistente, nenhum escolhido: erro e procura, nada exportado")
            << QStringLiteral("/nao/existe/planae2007.xls") << true << false
            << QStringList{pergunta, QStringLiteral("erro")} << 1 << QString() << QStringList{};
        // An existing path is not enough, it must be a file: a folder is treated just like a
        // missing workbook.
        QTest::newRow("uma pasta no lugar do arquivo: erro e procura")
            << QStringLiteral("@dir") << true << false << QStringList{pergunta, QStringLiteral("erro")} << 1
            << QString() << QStringList{};
        QTest::newRow("arquivo inexistente, outro escolhido: a exportação segue nele")
            << QStringLiteral("/nao/existe/planae2007.xls") << true << true
            << QStringList{pergunta, QStringLiteral("erro")} << 1 << QStringLiteral("@") << exportacao;
        // The user is asked to browse only once. If the chosen file is missing too, a second error
        // follows and the export gives up, with procuras still at 1.
        QTest::newRow("o escolhido também não existe: erro de novo, nada exportado")
            << QStringLiteral("/nao/existe/planae2007.xls") << true << false
            << QStringList{pergunta, QStringLiteral("erro"), QStringLiteral("erro")} << 1
            << QStringLiteral("/nao/existe/outra.ods") << QStringList{};
        QTest::newRow("Sim com o arquivo: abre, folha do quadro, mostra, macro do quadro")
            << QStringLiteral("@") << true << true << QStringList{pergunta} << 0 << QString() << exportacao;
    }

    void protocolo()
    {
        QFETCH(QString, caminho);
        QFETCH(bool, resposta);
        QFETCH(bool, exporta);
        QFETCH(QStringList, dialogos);
        QFETCH(int, procuras);
        QFETCH(QString, escolhido);
        QFETCH(QStringList, chamadas);
        // "@dir" has to be replaced first; the other way round its "@" would become the file's
        // path and leave "dir" hanging at the end.
        const auto real = [this](QString s) {
            return s.replace(QStringLiteral("@dir"), m_dir.path()).replace(QLatin1Char('@'), m_arquivo);
        };
        caminho = real(caminho);
        escolhido = real(escolhido);
        for (QString &c : chamadas)
            c = real(c);

        PlanilhaMemoria p;
        // An empty body is enough: the macro only has to be present for the run to be logged as
        // "macro LimparColQuadro2A".
        p.macros.insert(QStringLiteral("LimparColQuadro2A"), [](PlanilhaMemoria &) {});
        Dialogos d;
        d.resposta = resposta;
        d.escolhido = escolhido;
        ExportacaoPlanilha e(p, planilhaQuadro(QuadroTCESP::Q02A), 0, d.exportacao());
        // The result tells the caller whether it may go on to write rows; the log checked below
        // must be empty whenever it is false.
        QCOMPARE(e.inicia(caminho), exporta);
        QStringList tipos;
        for (const Dialogo &v : d.vistos)
            tipos << v.tipo;
        // The whole sequence is compared, so a dialog too many fails as surely as a missing one.
        QCOMPARE(tipos, dialogos);
        QCOMPARE(d.procuras, procuras);
        QCOMPARE(p.registro, chamadas);
        if (!d.vistos.isEmpty()) {
            QCOMPARE(d.vistos[0].texto, QStringLiteral("Deseja Exportar os Dados para a Planilha do Ensino do TCE 2007 "
                                                       "?\r\rObs: Antes de Exportar Verifique se a Planilha esta Fechada"));
            QCOMPARE(d.vistos[0].titulo, QStringLiteral("Atenção"));
        }
        // the missing file is named under the message
        if (d.vistos.size() > 1) {
            QCOMPARE(d.vistos[1].texto, QStringLiteral("O Caminho da Planilha informado não existe !\r\n\r\n") + caminho);
            QCOMPARE(d.vistos[1].titulo, QStringLiteral("Atenção"));
        }
        // The second error names the file picked in the browse, not the path the export began
        // with.
        if (d.vistos.size() > 2)
            QCOMPARE(d.vistos[2].texto, QStringLiteral("O Caminho da Planilha informado não existe !\r\n\r\n") + escolhido);
    }

    // Without a path of its own the export takes the main window's path, and
    // a missing file opens the main window's browse button.
    void caminhoDaJanelaPrincipal()
    {
        int procuras = 0;
        QString caminho = QStringLiteral("/nao/existe.xls");
        // These functions are registered on the class, not on one export, and both capture locals
        // of this slot by reference. That is why they are replaced by empty ones at the end,
        // before the locals go away.
        PlanilhaExcel::defineCaminho([&caminho] { return caminho; }, [&procuras] {
            ++procuras;
            return QString();
        });
        PlanilhaMemoria p;
        Dialogos d;
        DialogosExportacao semProcura = d.exportacao();
        // With no browse of its own, the export falls back on the registered one, so the local
        // procuras is counted and not the one in Dialogos.
        semProcura.procuraPlanilha = {};
        ExportacaoPlanilha e(p, planilhaQuadro(QuadroTCESP::Q01A), 0, semProcura);
        QVERIFY(!e.inicia());
        QCOMPARE(procuras, 1);
        // The registered function reads this variable at each call, so the second inicia() on the
        // same export sees the new path.
        caminho = m_arquivo;
        QVERIFY(e.inicia());
        // Only the second attempt appears in the log, since the first one ended before opening
        // anything. Quadro 01-A has no macro, so the log stops at "mostra".
        QCOMPARE(p.registro, (QStringList{"abre " + m_arquivo, "folha RECEITAS", "mostra"}));
        PlanilhaExcel::defineCaminho({}, {});
    }

    void quadros_data()
    {
        QTest::addColumn<QuadroTCESP>("quadro");
        QTest::addColumn<QString>("folha");
        QTest::addColumn<QString>("macro");
        // One letter per quarter, picked by index: in "DEFG" index 0 is D and index 3 is G. An
        // empty text means the table has no quarter column, and colunaTrimestre() then gives an
        // empty name for each index.
        QTest::addColumn<QString>("colunas"); // item index 0 to 3

        QTest::newRow("01-A") << QuadroTCESP::Q01A << "RECEITAS" << "" << "EFGH";
        QTest::newRow("01-B") << QuadroTCESP::Q01B << "ADICIONAIS" << "" << "EFGH";
        QTest::newRow("02-A") << QuadroTCESP::Q02A << "ADMERFUND" << "LimparColQuadro2A" << "DEFG";
        QTest::newRow("02-B") << QuadroTCESP::Q02B << "INJAESP" << "LimparColQuadro2B" << "DEFG";
        QTest::newRow("02-C") << QuadroTCESP::Q02C << "FUNDEB" << "LimparColQuadro2C" << "DEFG";
        QTest::newRow("02-C TCE-PE") << QuadroTCESP::Q02CPE << "FUNDEB" << "LimparColQuadro2CPE" << "DEFG";
        QTest::newRow("02-D") << QuadroTCESP::Q02D << "GLOSAS" << "LimparColQuadro2D" << "DEFG";
        QTest::newRow("04: fixed column, no quarter column") << QuadroTCESP::Q04 << "SALDOS" << "" << "";
        QTest::newRow("05: fixed columns") << QuadroTCESP::Q05 << "CONTAS" << "LimparQuadroContasVinculadas" << "";
        QTest::newRow("08: macro name without final b")
            << QuadroTCESP::Q08 << "FUNDEF" << "LimparColFundefFunde" << "DEFG";
    }

    void quadros()
    {
        QFETCH(QuadroTCESP, quadro);
        QFETCH(QString, folha);
        QFETCH(QString, macro);
        QFETCH(QString, colunas);
        const PlanilhaQuadro &q = planilhaQuadro(quadro);
        QCOMPARE(q.folha, folha);
        QCOMPARE(q.macro, macro);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(colunaTrimestre(q, i), colunas.isEmpty() ? QString() : QString(colunas[i]));
        // An index outside 0 to 3 gives an empty name instead of a column. The by-period case in
        // intervalos_data() relies on this with -1.
        QCOMPARE(colunaTrimestre(q, -1), QString());
        QCOMPARE(colunaTrimestre(q, 4), QString());

        // the export runs the table's own macro, and no other
        PlanilhaMemoria p;
        // The macros of all tables are registered, each noting its own name, so running the wrong
        // one shows up here by name. The name is copied into the capture, so each macro carries
        // its own.
        QStringList rodadas;
        for (const PlanilhaQuadro &outro : planilhasQuadros())
            if (!outro.macro.isEmpty())
                p.macros.insert(outro.macro, [&rodadas, m = outro.macro](PlanilhaMemoria &) { rodadas << m; });
        Dialogos d;
        ExportacaoPlanilha e(p, q, 2, d.exportacao());
        QVERIFY(e.inicia(m_arquivo));
        QCOMPARE(p.folhaAtiva, folha);
        QCOMPARE(rodadas, macro.isEmpty() ? QStringList{} : QStringList{macro});
        // The export was made with index 2, the third quarter, so "EFGH" gives G and "DEFG" gives
        // F.
        QCOMPARE(e.coluna(), colunas.isEmpty() ? QString() : QString(colunas[2]));
    }

    // Without its macro, or where the office does not trust the workbook's
    // macros, the table clears exactly its own cells of the quarter and
    // tells the user why, naming the workbook; the untrusted case is told
    // once per workbook.
    void semMacro_data()
    {
        // False: the macro is absent from the workbook. True: it is there but may not run, since
        // semMacro() marks the macros as untrusted in both rows.
        QTest::addColumn<bool>("temMacro");
        QTest::addColumn<QStringList>("textos"); // in the warning
        // The question is not counted here. A missing macro is reported at each export (1), the
        // lack of trust only at the first one into a workbook (0).
        QTest::addColumn<int>("avisosNaSegunda"); // at a second export into the same workbook
        QTest::newRow("a planilha não tem a macro")
            << false << QStringList{"não tem a macro \"LimparColQuadro2A\"", "Quadro 02-A"} << 1;
        QTest::newRow("o LibreOffice não confia nas macros da planilha: como confiar, uma vez")
            << true
            << QStringList{"não executa as macros", "\"LimparColQuadro2A\"", "Quadro 02-A",
                           "Ferramentas > Opções > LibreOffice > Segurança > Segurança de macros > Fontes confiáveis",
                           "mesmo resultado"}
            << 0;
    }

    void semMacro()
    {
        QFETCH(bool, temMacro);
        QFETCH(QStringList, textos);
        QFETCH(int, avisosNaSegunda);
        // a workbook of its own: the untrusted warning is told once per file
        const QString arquivo = m_dir.filePath(QString::fromUtf8(QTest::currentDataTag()).left(20) + QStringLiteral(".ods"));
        {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Each call starts with a new workbook in memory and a new export but the same file path,
        // so the "told once" rule has to be remembered by path, beyond the life of a single
        // export.
        const auto exporta = [&](Dialogos &d) {
            PlanilhaMemoria p;
            // Without trust a registered macro can't run, so the export has to clear the cells
            // itself.
            p.macrosConfiaveis = false;
            if (temMacro)
                p.macros.insert(QStringLiteral("LimparColQuadro2A"), [](PlanilhaMemoria &pm) {
                    // If the macro ran after all, K1 would turn up in the contents and the
                    // comparison below would fail.
                    pm.poe(QStringLiteral("ADMERFUND"), QStringLiteral("K1"), QStringLiteral("a macro rodou"));
                });
            const QString f = QStringLiteral("ADMERFUND");
            // E is the second quarter's column; D (first quarter) and row 26
            // are not this export's cells
            for (const char *c :
                 {"D11", "E11", "E25", "E26", "E27", "H19", "I52", "I53", "B19", "B20", "C52", "C53", "J30"})
                p.poe(f, QString::fromLatin1(c), QStringLiteral("x"));
            // Index 1 makes E the quarter column. The cells filled above lie just inside and just
            // outside the ranges to be cleared, such as E25 and E26 or I52 and I53.
            ExportacaoPlanilha e(p, planilhaQuadro(QuadroTCESP::Q02A), 1, d.exportacao());
            if (!e.inicia(arquivo))
                return QStringList{QStringLiteral("não exportou")};
            return conteudo(p, f);
        };
        Dialogos d;
        // What must survive: D belongs to another quarter, rows 26 and 27 lie between the two
        // blocks, B19 is above the free rows, row 53 is below the table and J is not one of its
        // columns. E11, E25, H19, I52, B20 and C52 are gone.
        QCOMPARE(exporta(d), (QStringList{"B19=\"x\"", "C53=\"x\"", "D11=\"x\"", "E26=\"x\"", "E27=\"x\"",
                                          "I53=\"x\"", "J30=\"x\""}));
        QCOMPARE(intervalosDoQuadro(planilhaQuadro(QuadroTCESP::Q02A), 1),
                 (QStringList{"E11:E25", "H11:H25", "I11:I25", "B20:B25", "C20:C25", "E28:E52", "H28:H52", "I28:I52",
                              "B37:B52", "C37:C52"}));
        // Entry 0 is the question that opens each export, entry 1 the warning.
        QCOMPARE(d.vistos.size(), 2);
        QCOMPARE(d.vistos[1].tipo, QStringLiteral("aviso"));
        for (const QString &t : textos)
            QVERIFY2(d.vistos[1].texto.contains(t), qPrintable(t));
        QVERIFY(d.vistos[1].texto.contains(arquivo));

        Dialogos segunda;
        exporta(segunda);
        // The 1 is the question, which is asked again each time; only the warning may be missing.
        QCOMPARE(segunda.vistos.size(), 1 + avisosNaSegunda);
    }

    void intervalos_data()
    {
        QTest::addColumn<QuadroTCESP>("quadro");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QStringList>("intervalos");
        // Index 3 makes G the quarter column. In each block B and C are cleared only in the last
        // row, the one incluiResto() labels; in the block 16 to 24 that is row 24, as in resto().
        QTest::newRow("02-C fourth quarter: fixed rows and the remainder rows' B and C")
            << QuadroTCESP::Q02C << 3
            << QStringList{"G10:G13", "H10:H13", "I10:I13", "B13", "C13", "G16:G24", "H16:H24", "I16:I24", "B24",
                           "C24", "G27:G30", "H27:H30", "I27:I30", "B30", "C30", "G33:G41", "H33:H41", "I33:I41",
                           "B41", "C41", "G44:G47", "H44:H47", "I44:I47", "B47", "C47", "G50:G58", "H50:H58",
                           "I50:I58", "B58", "C58"};
        QTest::newRow("05: its four groups with their overflow rows")
            << QuadroTCESP::Q05 << 0
            << QStringList{"C10:C17", "E10:E17", "I10:I17", "J10:J17", "C24:C31", "E24:E31", "I24:I31", "J24:J31",
                           "C38:C52", "E38:E52", "I38:I52", "J38:J52", "C59:C62", "E59:E62", "I59:I62", "J59:J62"};
        QTest::newRow("02-C TCE-PE by period: no quarter column")
            << QuadroTCESP::Q02CPE << -1
            << QStringList{"H10:H13", "I10:I13", "B13", "C13", "H16:H24", "I16:I24", "B24", "C24", "H27:H30",
                           "I27:I30", "B30", "C30", "H33:H41", "I33:I41", "B41", "C41", "H44:H47", "I44:I47", "B47",
                           "C47", "H50:H58", "I50:I58", "B58", "C58"};
    }

    void intervalos()
    {
        QFETCH(QuadroTCESP, quadro);
        QFETCH(int, indice);
        QFETCH(QStringList, intervalos);
        QCOMPARE(intervalosDoQuadro(planilhaQuadro(quadro), indice), intervalos);
    }

    void incluiLinha_data()
    {
        QTest::addColumn<ValoresLinha>("valores");
        QTest::addColumn<QStringList>("celulas");
        QTest::newRow("every amount: quarter column, H, I")
            << linha("3.1.90.09", 1500.25, 1200.5, 1000) << QStringList{"E11=1500.25", "H11=1200.50", "I11=1000.00"};
        // Zeros are skipped, not written as 0. This works only because the cells were cleared
        // beforehand; a figure left from an earlier export would otherwise stay.
        QTest::newRow("a zero leaves its cell as cleared")
            << linha("3.1.90.09", 1500.25, 0, 0) << QStringList{"E11=1500.25", "H11=\"limpa\"", "I11=\"limpa\""};
        QTest::newRow("all zero: nothing written")
            << linha("3.1.90.09", 0, 0, 0) << QStringList{"E11=\"limpa\"", "H11=\"limpa\"", "I11=\"limpa\""};
        QTest::newRow("negative amounts are written")
            << linha("3.1.90.09", -10, 0, -2.5) << QStringList{"E11=-10.00", "H11=\"limpa\"", "I11=-2.50"};
    }

    void incluiLinha()
    {
        QFETCH(ValoresLinha, valores);
        QFETCH(QStringList, celulas);
        PlanilhaMemoria p;
        // A text already in the cells tells "not touched" apart from "written as zero"; empty
        // cells could not show that the writer left them alone.
        for (const char *c : {"E11", "H11", "I11"})
            p.poe(QStringLiteral("ADMERFUND"), QString::fromLatin1(c), QStringLiteral("limpa"));
        Dialogos d;
        ExportacaoPlanilha e(p, planilhaQuadro(QuadroTCESP::Q02A), 1, d.exportacao());
        e.incluiLinha(11, valores);
        QCOMPARE(conteudo(p, QStringLiteral("ADMERFUND")), celulas);
    }

    void linhaLivre_data()
    {
        // Each entry is cell=code, and linhaLivre() splits it at the equals sign.
        QTest::addColumn<QStringList>("antes");            // B cells already filled
        QTest::addColumn<QList<ValoresLinha>>("linhas");
        // What incluiLinhaLivre() returned for each line: the sheet row it used, or 0 when it used
        // none.
        QTest::addColumn<QList<int>>("linhasUsadas");
        QTest::addColumn<QStringList>("depois");
        QTest::addColumn<int>("descartados");

        // The search goes down from the first row and stops at one that is empty or holds the same
        // code. Row 20 is empty, so it is taken before the search gets to row 22, which keeps its
        // code and gets no amounts.
        QTest::newRow("first empty row: 20 empty, 22 with the code -> 20")
            << QStringList{"B22=3.3.90.14"} << QList<ValoresLinha>{linha("3.3.90.14", 100, 80, 50, "DIARIAS")}
            << QList<int>{20}
            << QStringList{"B20=\"3.3.90.14\"", "B22=\"3.3.90.14\"", "C20=\"DIARIAS\"", "D20=100.00", "H20=80.00",
                           "I20=50.00"}
            << 0;
        // A matching code in B marks the row as this element's own, so a repeated export lands in
        // the same place instead of using up another free row.
        QTest::newRow("row holding the code is taken again")
            << QStringList{"B20=3.3.90.14"} << QList<ValoresLinha>{linha("3.3.90.14", 100, 0, 0, "DIARIAS")}
            << QList<int>{20} << QStringList{"B20=\"3.3.90.14\"", "C20=\"DIARIAS\"", "D20=100.00"} << 0;
        QTest::newRow("row with another code is passed over")
            << QStringList{"B20=3.3.90.99"} << QList<ValoresLinha>{linha("3.3.90.14", 100, 0, 0, "DIARIAS")}
            << QList<int>{21}
            << QStringList{"B20=\"3.3.90.99\"", "B21=\"3.3.90.14\"", "C21=\"DIARIAS\"", "D21=100.00"} << 0;
        // A line without amounts returns 0 just like one that found no room, but it isn't added to
        // the dropped lines. The return value alone therefore doesn't tell the two apart.
        QTest::newRow("all zero: no row taken, nothing dropped")
            << QStringList{} << QList<ValoresLinha>{linha("3.3.90.14", 0, 0, 0)} << QList<int>{0} << QStringList{}
            << 0;
        // Any one of the three amounts is enough to take a row. The code in B is what marks it as
        // taken: without it the next line would find row 20 empty and write over this one. D20
        // stays empty because the amount itself is zero.
        QTest::newRow("only liquidated: takes its row with code and name, the next line its own")
            << QStringList{}
            << QList<ValoresLinha>{linha("3.3.90.14", 0, 70, 0, "DIARIAS"), linha("3.3.90.33", 200, 0, 0, "PASSAGENS")}
            << QList<int>{20, 21}
            << QStringList{"B20=\"3.3.90.14\"", "B21=\"3.3.90.33\"", "C20=\"DIARIAS\"", "C21=\"PASSAGENS\"",
                           "D21=200.00", "H20=70.00"}
            << 0;
        QTest::newRow("only paid: takes its row")
            << QStringList{} << QList<ValoresLinha>{linha("3.3.90.14", 0, 0, 5, "DIARIAS")} << QList<int>{20}
            << QStringList{"B20=\"3.3.90.14\"", "C20=\"DIARIAS\"", "I20=5.00"} << 0;
        QList<ValoresLinha> sete;
        QList<int> usadas;
        QStringList depois;
        for (int i = 0; i < 7; ++i) {
            const QString cod = QStringLiteral("3.3.90.%1").arg(40 + i);
            sete << ValoresLinha{cod, QStringLiteral("E%1").arg(i), 10.0 * (i + 1), 0, 0};
            usadas << (i < 6 ? 20 + i : 0);
            if (i < 6)
                depois << QStringLiteral("B%1=\"%2\"").arg(20 + i).arg(cod)
                       << QStringLiteral("C%1=\"E%2\"").arg(20 + i).arg(i)
                       << QStringLiteral("D%1=%2.00").arg(20 + i).arg(10 * (i + 1));
        }
        // conteudo() sorts its result, so the expected cells, gathered row by row, must be sorted
        // as well.
        depois.sort();
        QTest::newRow("seven other elements in rows 20-25: the seventh is dropped")
            << QStringList{} << sete << usadas << depois << 1;
    }

    void linhaLivre()
    {
        QFETCH(QStringList, antes);
        QFETCH(QList<ValoresLinha>, linhas);
        QFETCH(QList<int>, linhasUsadas);
        QFETCH(QStringList, depois);
        QFETCH(int, descartados);
        PlanilhaMemoria p;
        const QString f = QStringLiteral("ADMERFUND");
        for (const QString &a : antes)
            p.poe(f, a.section(QLatin1Char('='), 0, 0), a.section(QLatin1Char('='), 1));
        Dialogos d;
        ExportacaoPlanilha e(p, planilhaQuadro(QuadroTCESP::Q02A), 0, d.exportacao());
        QList<int> usadas;
        // All lines go through one export in order, since the row a line gets depends on the codes
        // written by those before it.
        for (const ValoresLinha &l : linhas)
            usadas << e.incluiLinhaLivre(20, 25, l);
        QCOMPARE(usadas, linhasUsadas);
        QCOMPARE(conteudo(p, f), depois);
        QCOMPARE(e.descartados().size(), descartados);
    }

    // Lines left without a row are told in one warning after the export.
    void avisoDescartados()
    {
        PlanilhaMemoria p;
        Dialogos d;
        ExportacaoPlanilha e(p, planilhaQuadro(QuadroTCESP::Q02B), 0, d.exportacao());
        // All four free rows hold another code, so the next line can find no place.
        for (int l = 38; l <= 41; ++l)
            p.poe(QStringLiteral("INJAESP"), QStringLiteral("B%1").arg(l), QStringLiteral("outro"));
        // The 0 says that no row was found; the export keeps the line by itself, without a call to
        // descarta().
        QCOMPARE(e.incluiLinhaLivre(38, 41, linha("3.3.90.14", 1234.5, 0, 1000.05, "DIARIAS")), 0);
        e.descarta(linha("3.3.90.93", 0, 0, 0, "NADA"));  // nothing to write: not listed
        // One amount other than zero is enough to be listed, and a negative one counts.
        e.descarta(linha("3.1.90.94", -7, 3, 0, "INDENIZACOES"));
        // Dropping a line shows nothing yet; the lines are collected until conclui() puts them
        // into a single message.
        QCOMPARE(d.vistos.size(), 0);
        e.conclui();
        QCOMPARE(d.vistos.size(), 1);
        QCOMPARE(d.vistos[0].tipo, QStringLiteral("aviso"));
        // Lines come in the order they were dropped, whether by a failed search or by descarta().
        // Amounts follow the Brazilian notation, so 1234.5 reads 1.234,50.
        QCOMPARE(d.vistos[0].texto,
                 QStringLiteral("Os elementos abaixo não têm linha na folha \"INJAESP\" da planilha e não foram "
                                "exportados; informe-os na planilha à mão:\r\n"
                                "\r\n3.3.90.14 DIARIAS - empenhado 1.234,50; liquidado 0,00; pago 1.000,05"
                                "\r\n3.1.90.94 INDENIZACOES - empenhado -7,00; liquidado 3,00; pago 0,00"));
        e.conclui(); // once
        QCOMPARE(d.vistos.size(), 1);
    }

    void resto_data()
    {
        QTest::addColumn<ValoresLinha>("soma");
        QTest::addColumn<QStringList>("escritas");
        QTest::addColumn<QStringList>("celulas");
        // Here the amount alone decides. This differs from the free rows, where a liquidated or
        // paid value by itself is enough to take a row.
        QTest::newRow("amount sum zero: nothing, even with liquidated and paid")
            << linha("", 0, 50, 40) << QStringList{} << QStringList{};
        // Index 2 makes F the quarter column. B24 is in the list of writes but not among the
        // cells, because it is written empty; H24 is in neither, as its value is zero.
        QTest::newRow("amount sum: empty B, label, quarter column, H and I when not zero")
            << linha("", 350.75, 0, 120) << QStringList{"B24", "C24", "F24", "I24"}
            << QStringList{"C24=\"Demais Despesas\"", "F24=350.75", "I24=120.00"};
    }

    void resto()
    {
        QFETCH(ValoresLinha, soma);
        QFETCH(QStringList, escritas);
        QFETCH(QStringList, celulas);
        PlanilhaMemoria p;
        // Something has to be in B24 beforehand to show that the remainder row really empties it.
        p.poe(QStringLiteral("FUNDEB"), QStringLiteral("B24"), QStringLiteral("antes"));
        Dialogos d;
        ExportacaoPlanilha e(p, planilhaQuadro(QuadroTCESP::Q02C), 2, d.exportacao());
        e.incluiResto(24, soma);
        QStringList feitas;
        // The log also holds other entries, so only the writes to this sheet are kept. The prefix
        // "escreve FUNDEB!" is 15 characters long, so mid(15) leaves the cell name.
        for (const QString &r : p.registro)
            if (r.startsWith(QStringLiteral("escreve FUNDEB!")))
                feitas << r.mid(15);
        QCOMPARE(feitas, escritas);
        // When nothing is written, B24 still holds "antes", so comparing with the empty list would
        // fail; the empty list of writes already proves the point.
        if (!escritas.isEmpty())
            QCOMPARE(conteudo(p, QStringLiteral("FUNDEB")), celulas);
    }

    // Quadro 05's overflow row: labels at the first further account, each
    // amount column the sum so far when the account's own amount is not zero.
    void excedente()
    {
        PlanilhaMemoria p;
        // Both J amounts below stay zero, so this text must survive: a sum of zero is not written
        // over it.
        p.poe(QStringLiteral("CONTAS"), QStringLiteral("J17"), QStringLiteral("limpa"));
        Dialogos d;
        ExportacaoPlanilha e(p, planilhaQuadro(QuadroTCESP::Q05), 0, d.exportacao());
        LinhaExcedente x(17, {{QStringLiteral("C"), QString()}, {QStringLiteral("E"), QStringLiteral("Demais Contas")}},
                         {QStringLiteral("I"), QStringLiteral("J")});
        // I17 first gets 10.50, the second account changes nothing, and the third brings it to
        // 10.5 + 4.25 = 14.75. The object carries the running sum between calls, so one must serve
        // the whole group.
        x.soma(e, {10.5, 0});
        x.soma(e, {0, 0});
        x.soma(e, {4.25, 0});
        QCOMPARE(conteudo(p, QStringLiteral("CONTAS")),
                 (QStringList{"E17=\"Demais Contas\"", "I17=14.75", "J17=\"limpa\""}));
    }

    void leLinhas_data()
    {
        QTest::addColumn<QString>("filtro");
        // Names the field that supplies quantia; liquidado and pago come from LIQUIDADO and
        // ACUMULADOPAGO in each case.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("soPrimeira");
        QTest::addColumn<ValoresLinha>("valores");
        QTest::newRow("one line")
            << "catec='3.1.90.09*' and cfpro='12.361*'" << "ACUMULADO" << false
            << ValoresLinha{"3.1.90.09", "VENCIMENTOS", 100, 90, 80};
        // The sums are 20 + 10.5 = 30.5, 20 + 1 = 21 and 10 + 1 = 11; code and name are taken over
        // once, not joined.
        QTest::newRow("two lines summed (12.366 and 12.367)")
            << "catec='3.1.90.11*'" << "ACUMULADO" << false << ValoresLinha{"3.1.90.11", "PESSOAL", 30.5, 21, 11};
        // The second match is left out of all three values: 7 and not 7 + 3, 20 and not 21, 10 and
        // not 11.
        QTest::newRow("first line only, amount from the quarter field")
            << "catec='3.1.90.11*'" << "T2" << true << ValoresLinha{"3.1.90.11", "PESSOAL", 7, 20, 10};
        // A filter without a match is no error: it gives empty texts and zeros, which
        // incluiLinha() then doesn't write.
        QTest::newRow("no line") << "catec='9*'" << "ACUMULADO" << false << ValoresLinha{};
    }

    void leLinhas()
    {
        QFETCH(QString, filtro);
        QFETCH(QString, campo);
        QFETCH(bool, soPrimeira);
        QFETCH(ValoresLinha, valores);
        ClientDataSet q;
        q.addField(QStringLiteral("CFPRO"), FieldType::String, 10);
        q.addField(QStringLiteral("CATEC"), FieldType::String, 12);
        q.addField(QStringLiteral("NOCAT"), FieldType::String, 40);
        for (const char *f : {"T2", "ACUMULADO", "LIQUIDADO", "ACUMULADOPAGO"})
            q.addField(QString::fromLatin1(f), FieldType::Float);
        // The fields must be defined before this call, and poe() fills them by position, so its
        // values follow the order in which they were added.
        q.createDataSet();
        const auto poe = [&q](const char *cfpro, const char *catec, const char *nome, double t2, double a, double l,
                              double pg) {
            q.appendRecord({DbValue(QString::fromLatin1(cfpro)), DbValue(QString::fromLatin1(catec)),
                            DbValue(QString::fromLatin1(nome)), DbValue(t2), DbValue(a), DbValue(l), DbValue(pg)});
        };
        poe("12.361", "3.1.90.09", "VENCIMENTOS", 0, 100, 90, 80);
        poe("12.366", "3.1.90.11", "PESSOAL", 7, 20, 20, 10);
        poe("12.367", "3.1.90.11", "PESSOAL", 3, 10.5, 1, 1);
        // The leading :: is needed because this slot has the same name and would hide the free
        // function.
        const ValoresLinha v = ::leLinhas(q, filtro, campo, soPrimeira);
        QCOMPARE(v.codigo, valores.codigo);
        QCOMPARE(v.nome, valores.nome);
        QCOMPARE(v.quantia, valores.quantia);
        QCOMPARE(v.liquidado, valores.liquidado);
        QCOMPARE(v.pago, valores.pago);
        // leLinhas() filters the data set it is given and must lift the filter again; otherwise
        // the caller's next read would see only the matching lines. The count of 3 confirms that
        // all records are visible again.
        QVERIFY(!q.filtered());
        QCOMPARE(q.recordCount(), 3);
    }

    // The office missing: the failure reaches the caller before anything is
    // written, with its message.
    void semOffice()
    {
        PlanilhaMemoria p;
        // Makes the workbook in memory fail with this text, as if the office could not be started.
        p.falha = QStringLiteral("O LibreOffice Calc não está instalado");
        Dialogos d;
        ExportacaoPlanilha e(p, planilhaQuadro(QuadroTCESP::Q02A), 0, d.exportacao());
        // inicia() returns false when the user declines or the file is missing, but a failing
        // office leaves it as an exception. Callers have to be ready for both.
        QVERIFY_THROWS_EXCEPTION(ErroPlanilha, e.inicia(m_arquivo));
        QVERIFY(p.celulas(QStringLiteral("ADMERFUND")).isEmpty());
    }
};

// No GUI application is needed: the dialogs are callbacks and the workbook is kept in memory.
QTEST_GUILESS_MAIN(TestExportacaoPlanilha)
#include "test_exportacaoplanilha.moc"
