// The TCE-MA semester windows (Anexos IV and V) offscreen: nothing typed is
// lost, the questions, the print of the screen's figures, and a program
// killed in the middle of a save.

#include "courts/tcema_entry/ArquivoQuadroMA.h"
#include "courts/tcema_entry/GradeQuadroMA.h"
#include "courts/tcema_entry/TfrmMAQUADROIV.h"
#include "courts/tcema_entry/TfrmMAQUADROV.h"
#include "framework/connection/Funcoes.h"
#include "framework/errors/DadosPendentes.h"
#include "framework/reports/RelatorioPaginas.h"
#include "framework/reports/VerificacaoLayout.h"
#include "statements/pattern/TdmDemonstrativo.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The stored form of a reference is semester/year, and the year comes from the exercise given to
// defineLocal in init. The combo shows the same reference as "01º Semestre", while files and
// questions use this text.
const QString ref1 = QStringLiteral("01/2024");
// The carriage returns are part of the expected text. The whole string is compared with what the
// window asked, so any change of wording in the window must be made here too.
const QString textoCriar = QStringLiteral("Deseja Criar Nova Referência?\r\rSe Existir Cadastro Serão Perdidos!");
const QString textoPendentes = QStringLiteral("Existem alterações não salvas. Deseja salvá-las?");

// A file that cannot be opened gives an empty array, the same as an empty file, so compare the
// result only with bytes known not to be empty.
QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The texts a component printed, from the text dump (a page header's once).
QStringList textos(const QString &dump, const QString &componente)
{
    // The component tit sits in the page header and comes back on every page, so equal texts count
    // once. Other components keep their repeats: two rows with the same figure must stay two
    // entries for the size checks.
    static const QStringList doCabecalho = {QStringLiteral("tit")};
    QStringList r;
    for (const QString &linha : dump.split(u'\n', Qt::SkipEmptyParts)) {
        // The component's name is the third field and its text starts at the fourth. A text that
        // itself holds a bar is cut by the split and put together again by mid(3): "p|q|tit|A|B"
        // gives "A|B".
        const QStringList partes = linha.split(u'|');
        if (partes.size() >= 4 && partes[2] == componente
            && !(doCabecalho.contains(componente) && r.contains(partes.mid(3).join(u'|'))))
            r << partes.mid(3).join(u'|');
    }
    return r;
}

} // namespace

// Each test drives a real window over files in a temporary folder of its own. Hooks set in init
// stand in for the question box, the warning box and the printer: they record what the window says
// and answer from a queue. Tests then compare those records, the grid and the file read back from
// disk. A question nobody foresaw gets Não and shows up in the recorded list, so it fails a
// comparison rather than blocking the run.
class TestQuadroMA : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_pasta;
    // Questions and warnings are recorded apart, so a test can require that something was reported
    // while nothing was asked. Several tests clear a list halfway, to look only at what the next
    // action says.
    QStringList m_perguntas, m_avisos;
    QList<unsigned> m_respostas; // answered in order; none left: Não
    QStringList m_dumps;
    QStringList m_defeitos; // the layout check of every report printed

    // These paths must match the ones the windows build from the folder given to defineLocal,
    // because the tests read back by them what the windows wrote.
    QString arquivoIV() const { return m_pasta->filePath(QStringLiteral("OBRELOMA2007QUADROIV.XML")); }
    QString arquivoV() const { return m_pasta->filePath(QStringLiteral("OBRELOMA2007QUADROV.XML")); }

    // Chooses a reference in one of two ways: a text in the list is picked as with the mouse, and
    // another, such as "2", is typed into the edit field. The signals are emitted by hand because
    // Qt sends textActivated and editingFinished for user actions only, not for setCurrentIndex or
    // setText.
    static void escolhe(JanelaQuadroMA &j, const QString &texto)
    {
        const int i = j.cboReferencia->findText(texto);
        if (i >= 0) {
            j.cboReferencia->setCurrentIndex(i);
            emit j.cboReferencia->textActivated(texto);
        } else {
            j.cboReferencia->lineEdit()->setText(texto);
            emit j.cboReferencia->lineEdit()->editingFinished();
        }
    }

    // Types the text into a cell as a user would, and moves to the next row
    // (or the first row from the last).
    static void digita(GradeQuadroMA *g, int linha, int coluna, const QString &texto)
    {
        const QModelIndex i = g->model()->index(linha, coluna);
        // The cell is made current before it is edited, so that the later change of current row is
        // seen as leaving this one.
        g->setCurrentIndex(i);
        g->edit(i);
        // The delegate hands out the editor it has open. The grid must use a DelegadoQuadroMA,
        // since the static cast does not check it.
        auto *editor = qobject_cast<QLineEdit *>(static_cast<DelegadoQuadroMA *>(g->itemDelegate())->editor());
        // A failed check here returns from this helper only. The test is marked as failed, but the
        // calling method goes on with its next line.
        QVERIFY(editor);
        // With everything selected, the first key replaces the old content; without it the new
        // digits would be added to the figure already there.
        editor->selectAll();
        QTest::keyClicks(editor, texto);
        // Leaving the row is what ends the edit. In a grid of 15 rows, row 2 moves on to row 3 and
        // row 14 goes back to row 0. A grid with a single row would stay where it is, so the
        // helper needs at least two.
        const int proxima = linha + 1 < g->model()->rowCount() ? linha + 1 : 0;
        g->setCurrentIndex(g->model()->index(proxima, coluna));
    }

    // Reads through a fresh ArquivoQuadroMA, so the result is what the disk holds and not what the
    // window has in memory. It returns the valor field alone; tests on the quantity or the year's
    // value load the file themselves. A row past the end gives a default DbValue, which lets a
    // missing row fail a comparison without an access out of range.
    static DbValue noDisco(const QString &arquivo, const QString &referencia, const QString &grupo, int linha)
    {
        ArquivoQuadroMA a(arquivo);
        a.carrega();
        const auto linhas = a.linhas(referencia, grupo);
        return linha < static_cast<int>(linhas.size()) ? linhas[static_cast<std::size_t>(linha)].valor : DbValue();
    }

private slots:
    // Qt Test calls this before each test method, and before each data row of those that have
    // data. Replacing the folder object removes the previous folder, so no file, answer or record
    // passes from one case to the next.
    void init()
    {
        m_pasta = std::make_unique<QTemporaryDir>();
        QVERIFY(m_pasta->isValid());
        m_perguntas.clear();
        m_avisos.clear();
        m_respostas.clear();
        m_dumps.clear();
        m_defeitos.clear();
        // The folder is passed with its closing slash. The year makes up the references such as
        // "01/2024", and the town's name comes out in the printed date line.
        JanelaQuadroMA::defineLocal(JanelaQuadroMA::Local{m_pasta->path() + u'/', QStringLiteral("2024"), QStringLiteral("Pedra Azul")});
        // Answers are taken from the front, one for each question, so a test must queue them in
        // the order the window will ask. The lambda keeps a pointer to this object, which is one
        // reason cleanup takes it away again.
        JanelaQuadroMA::definePergunta([this](const QString &texto, const QString &, unsigned) {
            m_perguntas << texto;
            return m_respostas.isEmpty() ? unsigned(BotaoNao) : m_respostas.takeFirst();
        });
        TdmDemonstrativo::defineAviso([this](const QString &texto, TipoMensagem) { m_avisos << texto; });
        // Receives the document where it would otherwise be output, keeping its text for the test.
        // Layout defects are only collected here and judged in cleanup, so a test that prints has
        // its layout checked without asking for it.
        TdmDemonstrativo::defineSaida([this](const DocumentoRelatorio &doc) {
            m_dumps << DumpTexto(doc);
            m_defeitos << VerificacaoLayout::defeitos(doc);
        });
    }
    void cleanup()
    {
        QCOMPARE(m_defeitos, QStringList());
        // Without a fixed location the window has to work out the data folder by itself, which is
        // the state pastaDeDadosSemChave sets up on purpose.
        JanelaQuadroMA::defineLocal(std::nullopt);
        JanelaQuadroMA::definePergunta({});
        TdmDemonstrativo::defineAviso({});
        TdmDemonstrativo::defineSaida({});
        ArquivoQuadroMA::defineAposTemporario({});
    }

    void numeroDigitadoPtBr_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<double>("valor");
        // A point groups thousands and a comma starts the decimals, so "1.234,56" is 1234.56.
        QTest::newRow("grouped with decimals") << QStringLiteral("1.234,56") << true << 1234.56;
        QTest::newRow("plain comma") << QStringLiteral("1234,5") << true << 1234.5;
        QTest::newRow("negative grouped") << QStringLiteral("-1.000.000,01") << true << -1000000.01;
        QTest::newRow("empty is 0") << QString() << true << 0.0;
        QTest::newRow("blanks are 0") << QStringLiteral("  ") << true << 0.0;
        // The 0.0 of the refused rows is only a filler: the test compares the value when the text
        // is valid.
        QTest::newRow("letters refused") << QStringLiteral("abc") << false << 0.0;
        // The group after the point has two digits instead of three, so the text is refused and
        // not read as 123.4.
        QTest::newRow("badly grouped refused") << QStringLiteral("1.23,4") << false << 0.0;
        QTest::newRow("two commas refused") << QStringLiteral("1,2,3") << false << 0.0;
    }
    void numeroDigitadoPtBr()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QFETCH(double, valor);
        // The result is an optional, which keeps an empty text, a valid 0, apart from a text that
        // is no number.
        const auto n = numeroDigitado(texto);
        QCOMPARE(n.has_value(), valido);
        if (valido)
            QCOMPARE(*n, valor);
    }

    // Until a valid reference is chosen nothing can be saved, updated or
    // printed; a tab change loads nothing and writes nothing.
    void botoesDesabilitadosAntesDaReferencia()
    {
        TfrmMAQUADROIV j;
        QCOMPARE(j.objectName(), QStringLiteral("frmMAQUADROIV"));
        QCOMPARE(j.windowTitle(), QStringLiteral("ANEXO IV"));
        QVERIFY(j.cboReferencia->currentText().isEmpty());
        for (QPushButton *b : {j.BitAplicar, j.BitSalvar, j.BtnImprimir})
            QVERIFY(!b->isEnabled());
        j.PageControl1->setCurrentIndex(2);
        // There is no third semester, so the text is refused with a warning and the field is
        // emptied again, leaving the window as it was before.
        escolhe(j, QStringLiteral("3"));
        QCOMPARE(m_avisos, QStringList{QStringLiteral("Selecione um Referência Antes de Continuar!")});
        QVERIFY(j.cboReferencia->currentText().isEmpty());
        for (QPushButton *b : {j.BitAplicar, j.BitSalvar, j.BtnImprimir})
            QVERIFY(!b->isEnabled());
        QVERIFY(m_perguntas.isEmpty());
        QVERIFY(QDir(m_pasta->path()).isEmpty());
        j.BitSalvar->click(); // disabled: nothing happens, nothing raised
        QVERIFY(QDir(m_pasta->path()).isEmpty());
    }

    // First use: the question once; Sim saves the group's fixed items in
    // both annexes, Não leaves the grid empty and asks no more.
    void primeiroUso_data()
    {
        QTest::addColumn<bool>("anexoIV");
        QTest::addColumn<unsigned>("resposta");
        QTest::addColumn<int>("itens");
        QTest::addColumn<QString>("ultimo");
        // The count and the last letter are checked separately because one does not follow from
        // the other: a to l is twelve letters for eleven items, and a to p is sixteen for fifteen.
        QTest::newRow("Anexo IV, Sim") << true << unsigned(BotaoSim) << 11 << QStringLiteral("l");
        QTest::newRow("Anexo IV, Não") << true << unsigned(BotaoNao) << 0 << QString();
        QTest::newRow("Anexo V, Sim") << false << unsigned(BotaoSim) << 15 << QStringLiteral("p");
        QTest::newRow("Anexo V, Não") << false << unsigned(BotaoNao) << 0 << QString();
    }
    void primeiroUso()
    {
        QFETCH(bool, anexoIV);
        QFETCH(unsigned, resposta);
        QFETCH(int, itens);
        QFETCH(QString, ultimo);
        // Both windows are driven through their common base. The casts give the two branches of
        // the conditional one type, which the language requires here.
        std::unique_ptr<JanelaQuadroMA> j(anexoIV ? static_cast<JanelaQuadroMA *>(new TfrmMAQUADROIV)
                                                  : static_cast<JanelaQuadroMA *>(new TfrmMAQUADROV));
        m_respostas = {resposta};
        escolhe(*j, QStringLiteral("01º Semestre"));
        QCOMPARE(m_perguntas, QStringList{textoCriar});
        QCOMPARE(j->referencia(), ref1);
        QCOMPARE(j->grade(0)->model()->rowCount(), itens);
        const QString arquivo = anexoIV ? arquivoIV() : arquivoV();
        // Answering Não must not even create the file; it exists only when items were saved.
        QCOMPARE(QFile::exists(arquivo), itens > 0);
        if (itens > 0) {
            ArquivoQuadroMA a(arquivo);
            a.carrega();
            const auto linhas = a.linhas(ref1, QStringLiteral("01"));
            QCOMPARE(static_cast<int>(linhas.size()), itens);
            QCOMPARE(linhas.front().item, QStringLiteral("a"));
            QCOMPARE(linhas.back().item, ultimo);
            // New items start with the number 0, not with an empty value.
            QCOMPARE(linhas.front().valor, DbValue(0.0));
        }
        for (QPushButton *b : {j->BitAplicar, j->BitSalvar, j->BtnImprimir})
            QVERIFY(b->isEnabled());
        // ITEM never takes a value
        QVERIFY(!(j->grade(0)->model()->flags(j->grade(0)->model()->index(0, 0)) & Qt::ItemIsEditable));
        // Nothing was typed since the answer, so closing adds no question and the count stays at
        // one.
        j->reject();
        QCOMPARE(m_perguntas.size(), 1);
    }

    // The grid colours, Windows values 0x00BBGGRR: 15134703 (0xE6EFEF) for
    // odd record numbers, 15726583 (0xEFF7F7) for the others, 10280695
    // (0x9CDEF7) for the selected cell; black text; the column widths.
    void coresDaGrade()
    {
        TfrmMAQUADROV j;
        m_respostas = {BotaoSim};
        escolhe(j, QStringLiteral("1"));
        QCOMPARE(j.referencia(), ref1);
        const QAbstractItemModel *m = j.grade(0)->model();
        // Row 0 is record number 1, hence odd. The bytes run blue, green, red: 0xE6EFEF is blue
        // 230, green 239 and red 239, written for QColor as (239, 239, 230).
        QCOMPARE(m->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(239, 239, 230));
        QCOMPARE(m->index(1, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(247, 247, 239));
        // Record number 3 is odd again, and looking at another column shows that the colour goes
        // by the row and not by the cell.
        QCOMPARE(m->index(2, 4).data(Qt::BackgroundRole).value<QColor>(), QColor(239, 239, 230));
        QCOMPARE(m->index(1, 3).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        // 0x9CDEF7 is blue 156, green 222 and red 247. The selection colour is read from the
        // grid's palette, unlike the row colours, which the model supplies.
        QCOMPARE(j.grade(0)->palette().color(QPalette::Highlight), QColor(247, 222, 156));
        QCOMPARE(j.grade(0)->palette().color(QPalette::HighlightedText), QColor(Qt::black));
        QList<int> larguras;
        for (int c = 0; c < 5; ++c)
            larguras << j.grade(0)->columnWidth(c);
        QCOMPARE(larguras, (QList<int>{15, 258, 56, 88, 88}));
        QCOMPARE(m->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("NOME"));
    }

    // A value typed, the row left, the tab changed: it is on disk.
    void valorDigitadoChegaAoDiscoNaMudancaDeAba()
    {
        TfrmMAQUADROIV j;
        m_respostas = {BotaoSim};
        escolhe(j, QStringLiteral("01º Semestre"));
        digita(j.grade(0), 0, 3, QStringLiteral("1.234,56"));
        // Leaving the row hands the value to the window only; the file still holds the 0 with
        // which the item was created.
        QCOMPARE(noDisco(arquivoIV(), ref1, QStringLiteral("01"), 0), DbValue(0.0));
        // This answer is for group 02, which is still empty and so raises its own creation
        // question when its tab opens.
        m_respostas = {BotaoSim};
        j.PageControl1->setCurrentIndex(1);
        QCOMPARE(noDisco(arquivoIV(), ref1, QStringLiteral("01"), 0), DbValue(1234.56));
        QCOMPARE(j.grupo(), QStringLiteral("02"));
        QCOMPARE(j.grade(1)->model()->rowCount(), 3);
        // The tab change saved group 01, and the Sim saved the new items of group 02, so nothing
        // is left to save.
        QVERIFY(!j.arquivo()->alterado());
        // a value that is no number is refused and changes nothing
        digita(j.grade(1), 0, 3, QStringLiteral("abc"));
        QCOMPARE(m_avisos.size(), 1);
        QVERIFY(!j.arquivo()->alterado());
        // One creation question for each of the two groups opened, and none for saving: the tab
        // change saves without asking.
        QCOMPARE(m_perguntas, (QStringList{textoCriar, textoCriar}));
    }

    // A reference change with unsaved changes asks; Cancelar keeps all as
    // it was.
    void mudancaDeReferenciaPergunta_data()
    {
        QTest::addColumn<unsigned>("resposta");
        // What the file holds for the old reference afterwards. Não and Cancelar both leave 0
        // there, and the reference shown afterwards tells them apart.
        QTest::addColumn<double>("gravado");
        QTest::addColumn<QString>("referenciaDepois");
        QTest::newRow("Sim saves, then changes") << unsigned(BotaoSim) << 42.5 << QStringLiteral("02/2024");
        QTest::newRow("Não drops, then changes") << unsigned(BotaoNao) << 0.0 << QStringLiteral("02/2024");
        QTest::newRow("Cancelar keeps everything") << unsigned(BotaoCancelar) << 0.0 << QStringLiteral("01/2024");
    }
    void mudancaDeReferenciaPergunta()
    {
        QFETCH(unsigned, resposta);
        QFETCH(double, gravado);
        QFETCH(QString, referenciaDepois);
        TfrmMAQUADROV j;
        m_respostas = {BotaoSim};
        escolhe(j, QStringLiteral("01º Semestre"));
        digita(j.grade(0), 2, 3, QStringLiteral("42,5"));
        m_perguntas.clear();
        // The first answer is for the unsaved changes and the second for the creation question of
        // the new, empty reference. With Cancelar the window never gets that far and the second
        // stays unused.
        m_respostas = {resposta, BotaoNao};
        escolhe(j, QStringLiteral("2"));
        QCOMPARE(m_perguntas.value(0), textoPendentes);
        QCOMPARE(j.referencia(), referenciaDepois);
        QCOMPARE(noDisco(arquivoV(), ref1, QStringLiteral("01"), 2), DbValue(gravado));
        if (resposta == BotaoCancelar) {
            QCOMPARE(m_perguntas.size(), 1);
            // The combo already showed the new choice when the question came, so Cancelar has to
            // put the old text back as well as keep the typed figure.
            QCOMPARE(j.cboReferencia->currentText(), QStringLiteral("01º Semestre"));
            QCOMPARE(j.grade(0)->model()->index(2, 3).data().toString(), QStringLiteral("42,5"));
            QVERIFY(j.arquivo()->alterado());
        } else {
            // the new reference is empty: the "Atualizar" question, answered Não
            QCOMPARE(m_perguntas, (QStringList{textoPendentes, textoCriar}));
            QCOMPARE(j.grade(0)->model()->rowCount(), 0);
        }
    }

    // Closing the window with unsaved changes asks; Cancelar keeps it open.
    void fecharPergunta_data()
    {
        QTest::addColumn<unsigned>("resposta");
        QTest::addColumn<double>("gravado");
        QTest::addColumn<bool>("aberta");
        QTest::newRow("Sim saves and closes") << unsigned(BotaoSim) << 7.0 << false;
        QTest::newRow("Não closes without saving") << unsigned(BotaoNao) << 0.0 << false;
        QTest::newRow("Cancelar stays open") << unsigned(BotaoCancelar) << 0.0 << true;
    }
    void fecharPergunta()
    {
        QFETCH(unsigned, resposta);
        QFETCH(double, gravado);
        QFETCH(bool, aberta);
        TfrmMAQUADROIV j;
        j.show();
        m_respostas = {BotaoSim};
        escolhe(j, QStringLiteral("01º Semestre"));
        // Column 2 is the quantity, so the 7 is looked for in qtde further down.
        digita(j.grade(0), 0, 2, QStringLiteral("7"));
        QCOMPARE(noDisco(arquivoIV(), ref1, QStringLiteral("01"), 0), DbValue(0.0));
        m_perguntas.clear();
        m_respostas = {resposta};
        j.btncancel->click();
        QCOMPARE(m_perguntas, QStringList{textoPendentes});
        QCOMPARE(j.isVisible(), aberta);
        // The file is loaded directly because noDisco returns valor, and the figure typed here is
        // a quantity.
        ArquivoQuadroMA a(arquivoIV());
        a.carrega();
        QCOMPARE(a.linhas(ref1, QStringLiteral("01")).at(0).qtde, DbValue(gravado));
        // nothing pending: no question
        m_perguntas.clear();
        if (aberta) {
            // After Cancelar the quantity is still unsaved, so a Não is queued to let this second
            // closing through.
            m_respostas = {BotaoNao};
            j.reject();
            QVERIFY(!j.isVisible());
        }
    }

    // The print saves first and shows the screen's figures; TOTAL ( 1 + 3 )
    // adds groups 01 and 03 only.
    void impressaoMostraOsNumerosDaTela()
    {
        TfrmMAQUADROIV j;
        // One Sim for each of the three groups, used up as their tabs are opened for the first
        // time.
        m_respostas = {BotaoSim, BotaoSim, BotaoSim};
        escolhe(j, QStringLiteral("01"));
        QCOMPARE(j.referencia(), ref1);
        digita(j.grade(0), 0, 3, QStringLiteral("1.000,10"));
        digita(j.grade(0), 0, 4, QStringLiteral("2.000,20"));
        digita(j.grade(0), 1, 3, QStringLiteral("500,05"));
        digita(j.grade(0), 1, 4, QStringLiteral("1.000,10"));
        digita(j.grade(0), 1, 2, QStringLiteral("3"));
        j.PageControl1->setCurrentIndex(1);
        digita(j.grade(1), 0, 3, QStringLiteral("300"));
        digita(j.grade(1), 0, 4, QStringLiteral("600"));
        j.PageControl1->setCurrentIndex(2);
        digita(j.grade(2), 14, 3, QStringLiteral("250,25"));
        // the last one still in its cell: the print takes it too
        const QModelIndex ultima = j.grade(2)->model()->index(14, 4);
        // No other row is made current after this, so the editor is still open when the print
        // starts. A click made by code does not move the focus either, which leaves it to the
        // print to take the value from the cell.
        j.grade(2)->setCurrentIndex(ultima);
        j.grade(2)->edit(ultima);
        auto *editor = qobject_cast<QLineEdit *>(static_cast<DelegadoQuadroMA *>(j.grade(2)->itemDelegate())->editor());
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("500,50"));
        j.BtnImprimir->click();
        QCOMPARE(m_dumps.size(), 1);
        const QString dump = m_dumps.first();
        // Group 01 is 1.000,10 + 500,05 = 1.500,15 and group 03 is 250,25, together 1.750,40. Had
        // the 300,00 of group 02 been added, it would read 2.050,40. For the year, 3.000,30 +
        // 500,50 gives 3.500,80.
        QCOMPARE(textos(dump, QStringLiteral("ppLinha1")), QStringList{QStringLiteral("1.750,40")});
        QCOMPARE(textos(dump, QStringLiteral("ppLinha1B")), QStringList{QStringLiteral("3.500,80")});
        // One subtotal for each group in printing order; the list also shows that group 02 has its
        // own subtotal although the total leaves it out.
        QCOMPARE(textos(dump, QStringLiteral("ppSomaVALOR")),
                 (QStringList{QStringLiteral("1.500,15"), QStringLiteral("300,00"), QStringLiteral("250,25")}));
        QCOMPARE(textos(dump, QStringLiteral("ppSomaVALORANO")),
                 (QStringList{QStringLiteral("3.000,30"), QStringLiteral("600,00"), QStringLiteral("500,50")}));
        QCOMPARE(textos(dump, QStringLiteral("ppLabelTotal")), QStringList{QStringLiteral("TOTAL ( 1 + 3 )")});
        QCOMPARE(textos(dump, QStringLiteral("tit")), QStringList{QStringLiteral("PRIMEIRO SEMESTRE DE 2024")});
        QCOMPARE(textos(dump, QStringLiteral("ppLabel22")),
                 (QStringList{QStringLiteral("1 - REMUNERAÇÃO DOS PROFISSIONAIS DO MAGISTÉRIO DA EDUCAÇÃO BÁSICA"),
                              QStringLiteral("2 - REMUNERAÇÃO MÉDIA DOS PROFISSIONAIS DO MAGISTÉRIO DA EDUCAÇÃO BÁSICA"),
                              QStringLiteral("3 - OUTRAS DESPESAS COM MANUTENÇÃO E DESENVOLVIMENTO DA EDUCAÇÃO BÁSICA")}));
        // 11 + 3 + 15 rows, the second with its quantity
        QCOMPARE(textos(dump, QStringLiteral("ITEM")).size(), 29);
        // The grid took "3", and the print shows quantities with two decimals. Using value(1)
        // gives an empty text if the row is missing, so the comparison fails without stopping the
        // program.
        QCOMPARE(textos(dump, QStringLiteral("QTDE")).value(1), QStringLiteral("3,00"));
        // today's day and month with the exercise year
        static const char *const meses[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                            "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
        const QDate hoje = QDate::currentDate();
        // The day is padded to two digits, so the 5th prints as "05", and the month counts from 1
        // while the table counts from 0.
        QCOMPARE(textos(dump, QStringLiteral("nomedata")),
                 QStringList{QStringLiteral("Pedra Azul, %1 de %2 de 2024")
                                 .arg(hoje.day(), 2, 10, QLatin1Char('0'))
                                 .arg(QString::fromUtf8(meses[hoje.month() - 1]))});
        // what was printed is what is saved
        QVERIFY(!j.arquivo()->alterado());
        ArquivoQuadroMA a(arquivoIV());
        a.carrega();
        // The year's value that was still in its open editor must have reached the file too, not
        // just the paper.
        QCOMPARE(a.linhas(ref1, QStringLiteral("03")).at(14).valorAno, DbValue(500.5));
    }

    void segundoSemestreNoTitulo()
    {
        TfrmMAQUADROV j;
        m_respostas = {BotaoSim};
        escolhe(j, QStringLiteral("2"));
        QCOMPARE(j.referencia(), QStringLiteral("02/2024"));
        digita(j.grade(0), 0, 3, QStringLiteral("12"));
        j.BtnImprimir->click();
        QCOMPARE(m_dumps.size(), 1);
        QCOMPARE(textos(m_dumps.first(), QStringLiteral("tit")), QStringList{QStringLiteral("SEGUNDO SEMESTRE DE 2024")});
        // With a single group the subtotal is labelled simply TOTAL, and the combined line of
        // Anexo IV must not appear.
        QCOMPARE(textos(m_dumps.first(), QStringLiteral("ppLabelSubtotal")), QStringList{QStringLiteral("TOTAL")});
        QCOMPARE(textos(m_dumps.first(), QStringLiteral("ppSomaVALOR")), QStringList{QStringLiteral("12,00")});
        QVERIFY(textos(m_dumps.first(), QStringLiteral("ppLinha1")).isEmpty());
        // An empty list means that the component printed nothing at all: this annex's report has
        // no quantity.
        QVERIFY(textos(m_dumps.first(), QStringLiteral("QTDE")).isEmpty());
    }

    // A file that cannot be read: reported with its path, shown read-only,
    // never written.
    void arquivoIlegivelSomenteLeitura()
    {
        // A data packet cut off inside its metadata, with tags left open, so that it cannot be
        // parsed.
        const QByteArray lixo("<DATAPACKET Version=\"2.0\"><METADATA>");
        {
            // The inner block closes the file, which puts the bytes on disk before the window
            // reads them.
            QFile f(arquivoIV());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(lixo);
        }
        TfrmMAQUADROIV j;
        escolhe(j, QStringLiteral("01º Semestre"));
        QCOMPARE(m_avisos.size(), 1);
        QVERIFY(m_avisos.first().contains(arquivoIV()));
        QVERIFY(m_avisos.first().contains(QStringLiteral("somente para leitura")));
        // An unreadable file must not be taken for a first use: the creation question would offer
        // to replace data that may still be recoverable.
        QVERIFY(m_perguntas.isEmpty());
        QVERIFY(!j.BitSalvar->isEnabled());
        QVERIFY(!j.BitAplicar->isEnabled());
        j.PageControl1->setCurrentIndex(2);
        // unreadable is not empty: the print reads the file again, says why
        // and prints nothing
        m_avisos.clear();
        j.BtnImprimir->click();
        QCOMPARE(m_dumps, QStringList());
        QCOMPARE(m_avisos.size(), 1);
        QVERIFY(m_avisos.first().startsWith(QStringLiteral("O arquivo \"%1\" não pôde ser lido: não é um pacote de dados válido")
                                                .arg(arquivoIV())));
        QVERIFY(m_avisos.first().endsWith(QStringLiteral("\r\rNada foi impresso.")));
        j.reject();
        QCOMPARE(conteudo(arquivoIV()), lixo);
        // Hidden files are listed too, so a lock, temporary or backup file left beside the
        // original would fail the test.
        QCOMPARE(QDir(m_pasta->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("OBRELOMA2007QUADROIV.XML")});
    }

    // The data folder cannot be resolved (a database server and no
    // Diretorio_Servidor): said at the reference, naming the key and the
    // file; nothing read or written, the buttons still disabled.
    void pastaDeDadosSemChave()
    {
        const QString pasta = m_pasta->filePath(QStringLiteral("ini"));
        QVERIFY(QDir().mkpath(pasta));
        {
            QFile f(pasta + QStringLiteral("/KORV.INI"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // A server and a database path are given, but not the key that tells where the data
            // folder is.
            f.write("[KORV]\r\nAno=2024\r\nServidor=srv\r\nCaminho_Base_Dados=/dados/\r\n");
        }
        const QByteArray antes = qgetenv("KORV_INI_DIR");
        qputenv("KORV_INI_DIR", QFile::encodeName(pasta));
        // Puts the variable back however the method ends, since a failed check returns at once and
        // later tests would otherwise read this folder's KORV.INI.
        const auto devolve = qScopeGuard([&] { qputenv("KORV_INI_DIR", antes); });
        // Takes away the location fixed in init; with it in place the window would never look at
        // KORV.INI.
        JanelaQuadroMA::defineLocal(std::nullopt);
        TfrmMAQUADROIV j;
        escolhe(j, QStringLiteral("01º Semestre"));
        QCOMPARE(m_avisos.size(), 1);
        QVERIFY2(m_avisos.first().startsWith(QStringLiteral("A pasta de dados do exercício não pôde ser determinada: a chave "
                                                            "Diretorio_Servidor da seção [KORV] de \"%1/KORV.INI\" está vazia.")
                                                 .arg(pasta)),
                 qPrintable(m_avisos.first()));
        QVERIFY(m_perguntas.isEmpty());
        // The reference is not accepted at all, so the window remains in the state it had before
        // any choice.
        QVERIFY(j.referencia().isEmpty());
        QVERIFY(!j.BitSalvar->isEnabled());
        QVERIFY(!j.BtnImprimir->isEnabled());
        QCOMPARE(QDir(pasta).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("KORV.INI")});
    }

    // Another user saved the group meanwhile: the question names each cell
    // both changed, with both values; the other user's other cells stay.
    void conflitoMostraOsDoisValores()
    {
        TfrmMAQUADROIV j;
        m_respostas = {BotaoSim};
        escolhe(j, QStringLiteral("01º Semestre"));
        digita(j.grade(0), 0, 3, QStringLiteral("1.000,10"));
        // Saved first so that both sides start from the same 1.000,10; only changes made after
        // this point can conflict.
        j.BitSalvar->click();
        {
            // A second object on the same file plays the other user. It changes one cell that the
            // window will change too, VALOR of the first row, and one that the window leaves
            // alone, VALORANO of the third.
            ArquivoQuadroMA outro(arquivoIV());
            outro.carrega();
            outro.defineNumero(ref1, QStringLiteral("01"), 0, QStringLiteral("VALOR"), 999.5);
            outro.defineNumero(ref1, QStringLiteral("01"), 2, QStringLiteral("VALORANO"), 7);
            outro.salva();
        }
        m_perguntas.clear();
        m_respostas = {BotaoNao};
        digita(j.grade(0), 0, 3, QStringLiteral("2.000"));
        j.BitSalvar->click();
        // VALORANO of the third row is absent from the question because only one side changed it;
        // it is merged without asking.
        QCOMPARE(m_perguntas,
                 QStringList{QStringLiteral("Outro usuário gravou este arquivo depois que ele foi aberto nesta janela e alterou valores "
                                            "que também foram alterados aqui:\r\rReferência 01/2024, grupo 01, item a, VALOR: nesta "
                                            "janela 2.000,00; gravado pelo outro usuário 999,50.\r\rSim: gravar os valores desta "
                                            "janela.\rNão: manter os valores gravados pelo outro usuário.\rAs demais alterações dos "
                                            "dois usuários são mantidas.")});
        // Não: the other user's value, shown now, and theirs in row c
        QCOMPARE(noDisco(arquivoIV(), ref1, QStringLiteral("01"), 0), DbValue(999.5));
        // The grid shows the figure without a closing zero, "999,5", while the question wrote it
        // with two decimals, "999,50".
        QCOMPARE(j.grade(0)->model()->index(0, 3).data().toString(), QStringLiteral("999,5"));
        QCOMPARE(j.grade(0)->model()->index(2, 4).data().toString(), QStringLiteral("7"));
    }

    // A control character in a row's name is refused where it is typed (or
    // pasted), said so in Portuguese; the file keeps saving.
    void caractereDeControleNoNomeRecusado()
    {
        TfrmMAQUADROIV j;
        m_respostas = {BotaoSim};
        escolhe(j, QStringLiteral("01º Semestre"));
        GradeQuadroMA *g = j.grade(0);
        // Setting the data on the model goes round the editor and so tests the model's own
        // refusal, which returns false and leaves the cell alone.
        QVERIFY(!g->model()->setData(g->model()->index(0, 1), QStringLiteral("Docentes\x01"), Qt::EditRole));
        QCOMPARE(m_avisos.size(), 1);
        QVERIFY(m_avisos.first().startsWith(QStringLiteral("O texto contém um caractere de controle (código 1)")));
        // pasted into the editor: the editor refuses it
        const QModelIndex nome = g->model()->index(1, 1);
        g->setCurrentIndex(nome);
        g->edit(nome);
        auto *editor = qobject_cast<QLineEdit *>(static_cast<DelegadoQuadroMA *>(g->itemDelegate())->editor());
        QVERIFY(editor);
        editor->selectAll();
        // An insert goes through the edit field's own input checks, as pasted text does, which
        // typing key by key would not show for a line break.
        editor->insert(QStringLiteral("duas\nlinhas"));
        QVERIFY(!editor->text().contains(u'\n'));
        g->setCurrentIndex(g->model()->index(2, 1));
        digita(g, 0, 1, QStringLiteral("Docentes com nome novo"));
        j.BitSalvar->click();
        ArquivoQuadroMA a(arquivoIV());
        a.carrega();
        QCOMPARE(a.linhas(ref1, QStringLiteral("01")).at(0).nome, QStringLiteral("Docentes com nome novo"));
        // The row whose editor refused the text keeps its original name: not even "duas linhas"
        // without the break may get through.
        QCOMPARE(a.linhas(ref1, QStringLiteral("01")).at(1).nome, QStringLiteral("Docentes habilitados nível médio (art.62 da LDB)"));
    }

    // The program ends with typed values unsaved (a signal, the fatal
    // database message): saved without a question, and the window then
    // closes without one. When the file cannot be written, they are kept in
    // a copy in the user's data folder, and the standard error says where.
    void fimDoProgramaSalvaSemPerguntar_data()
    {
        QTest::addColumn<bool>("gravavel");
        QTest::newRow("saved in the file") << true;
        QTest::newRow("kept in a copy when the file cannot be written") << false;
    }
    void fimDoProgramaSalvaSemPerguntar()
    {
        QFETCH(bool, gravavel);
        const QByteArray dadosAntes = qgetenv("XDG_DATA_HOME");
        const QString dados = m_pasta->filePath(QStringLiteral("dados"));
        // On Linux the user's data folder follows XDG_DATA_HOME, so the rescue copy lands in the
        // temporary folder and not in the home of whoever runs the test.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dados));
        const auto devolve = qScopeGuard([&] { qputenv("XDG_DATA_HOME", dadosAntes); });
        // Created on the heap so that the test can destroy it before the method ends and then look
        // at what DadosPendentes does without it.
        auto *j = new TfrmMAQUADROIV;
        QPointer<TfrmMAQUADROIV> vivo(j);
        j->show();
        m_respostas = {BotaoSim};
        escolhe(*j, QStringLiteral("01º Semestre"));
        digita(j->grade(0), 0, 3, QStringLiteral("4.321,09"));
        if (!gravavel) {
            // A folder with the lock file's name stands in its way: the lock cannot be made, and
            // so the save fails.
            QVERIFY(QDir().mkdir(arquivoIV() + QStringLiteral(".LCK")));
            // Must be announced before the save. Qt Test then expects the message and fails the
            // test if it never comes. The paths are escaped because their points would otherwise
            // match any character in the pattern.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                "^Não foi possível gravar \"%1\": no lugar do arquivo de bloqueio .*\nOs valores digitados e não salvos foram "
                "guardados em \"%2/obrelo/OBRELOMA2007QUADROIV\\.nao-salvo-[0-9-]+\\.XML\"\\.$")
                .arg(QRegularExpression::escape(arquivoIV()), QRegularExpression::escape(dados))));
        }
        m_perguntas.clear();
        // True in both cases: values kept in a copy count as dealt with, so the program may end.
        QVERIFY(DadosPendentes::salvaTodos(DadosPendentes::Modo::SemPerguntar));
        j->reject();
        QCOMPARE(m_perguntas, QStringList());
        QVERIFY(!j->isVisible());
        if (gravavel) {
            QCOMPARE(noDisco(arquivoIV(), ref1, QStringLiteral("01"), 0), DbValue(4321.09));
        } else {
            QCOMPARE(noDisco(arquivoIV(), ref1, QStringLiteral("01"), 0), DbValue(0.0));
            const QStringList copias = QDir(dados + QStringLiteral("/obrelo")).entryList(QDir::Files);
            QCOMPARE(copias.size(), 1);
            // The copy is a complete file of the same format, so it loads like the original and
            // holds the typed value.
            QCOMPARE(noDisco(dados + QStringLiteral("/obrelo/") + copias.first(), ref1, QStringLiteral("01"), 0), DbValue(4321.09));
        }
        delete j;
        QVERIFY(!vivo);
        // the window is no longer asked
        QVERIFY(DadosPendentes::salvaTodos(DadosPendentes::Modo::Perguntando));
    }

    // Closing the main window with typed values unsaved asks the window's
    // question; Cancelar keeps the program open.
    void fimDoProgramaPerguntando()
    {
        TfrmMAQUADROIV j;
        m_respostas = {BotaoSim};
        escolhe(j, QStringLiteral("01º Semestre"));
        digita(j.grade(0), 0, 3, QStringLiteral("8"));
        m_perguntas.clear();
        m_respostas = {BotaoCancelar};
        // False tells the caller that the user cancelled and the program must stay open.
        QVERIFY(!DadosPendentes::salvaTodos(DadosPendentes::Modo::Perguntando));
        QCOMPARE(m_perguntas, QStringList{textoPendentes});
        // Cancelar left the value pending, so the second call asks again, and this time the answer
        // saves it.
        m_respostas = {BotaoSim};
        QVERIFY(DadosPendentes::salvaTodos(DadosPendentes::Modo::Perguntando));
        QCOMPARE(noDisco(arquivoIV(), ref1, QStringLiteral("01"), 0), DbValue(8.0));
    }

    // The program killed in the middle of a save leaves the old file or the
    // new one, never a broken one; the next save goes through.
    void morteNoMeioDaGravacao()
    {
        {
            ArquivoQuadroMA a(arquivoIV());
            a.carrega();
            // The fourth field is valor, so the old file can be recognised by its 5.
            a.defineLinhas(ref1, QStringLiteral("01"), {{QStringLiteral("a"), QStringLiteral("Á"), 0.0, 5.0, 0.0}});
            a.salva();
        }
        const QByteArray antes = conteudo(arquivoIV());
        QProcess p;
        // The macro is set by the build and names a helper program, which has to be a separate
        // process so that it can be killed without taking the test with it.
        p.start(QStringLiteral(GRAVADOR_QUADROMA), {m_pasta->path(), QStringLiteral("janela")});
        QVERIFY(p.waitForStarted());
        QByteArray saida;
        // Output may come in pieces, so it is gathered until the word appears. Each wait ends
        // after 60 seconds of silence, and the check below then fails with the helper's error
        // output.
        while (!saida.contains("temporario") && p.waitForReadyRead(60000))
            saida += p.readAllStandardOutput();
        QVERIFY2(saida.contains("temporario"), p.readAllStandardError().constData());
        // On Unix this is SIGKILL, which the helper cannot catch, so none of its own tidying up
        // gets to run.
        p.kill();
        p.waitForFinished();
        QCOMPARE(conteudo(arquivoIV()), antes);
        QCOMPARE(noDisco(arquivoIV(), ref1, QStringLiteral("01"), 0), DbValue(5.0));
        // the dead program's lock does not stop the next save
        ArquivoQuadroMA b(arquivoIV());
        b.carrega();
        b.defineNumero(ref1, QStringLiteral("01"), 0, QStringLiteral("VALOR"), 6);
        b.salva();
        QCOMPARE(noDisco(arquivoIV(), ref1, QStringLiteral("01"), 0), DbValue(6.0));
    }

    // Killed at whatever point of a loop of saves: the file always reads,
    // holding the last save reported or the one after it.
    void morteDuranteSalvamentosSeguidos()
    {
        // The folder is the same for the three rounds, so the second and third start from whatever
        // the previous kill left behind.
        for (int vez = 0; vez < 3; ++vez) {
            QProcess p;
            p.start(QStringLiteral(GRAVADOR_QUADROMA), {m_pasta->path(), QStringLiteral("laco")});
            QVERIFY(p.waitForStarted());
            QByteArray saida;
            // Waits for 3, 8 and then 13 reported saves, so that the kill falls at a different
            // moment in each round.
            while (saida.count("salvo") < 3 + vez * 5 && p.waitForReadyRead(60000))
                saida += p.readAllStandardOutput();
            p.kill();
            p.waitForFinished();
            // Reports may have arrived between the last read and the kill. Without them the last
            // number would be too low and a good file could be judged wrong.
            saida += p.readAllStandardOutput();
            int ultimo = 0;
            // The highest number wins, so a last line cut short by the kill, such as "salvo 1" for
            // 12, cannot lower the result.
            for (const QByteArray &linha : saida.split('\n'))
                if (linha.startsWith("salvo "))
                    ultimo = std::max(ultimo, linha.mid(6).toInt());
            QVERIFY2(ultimo >= 3, p.readAllStandardError().constData());
            ArquivoQuadroMA a(arquivoIV());
            a.carrega();
            QVERIFY(!a.somenteLeitura());
            const auto l = a.linhas(ref1, QStringLiteral("01"));
            QCOMPARE(l.size(), std::size_t(300));
            const double v = l.front().valor.toDouble();
            // The kill can fall after the file was replaced and before the save was reported, so
            // after report 8 the file may properly hold 8 or 9.
            QVERIFY2(v == ultimo || v == ultimo + 1, qPrintable(QString::number(v)));
            // The 300 rows of one save carry the same number, so a differing row would mean that
            // two saves were mixed in the file.
            for (const auto &x : l)
                QCOMPARE(x.valor.toDouble(), v);
        }
    }
};

// Supplies the main function with the application object that widgets need, and runs the private
// slots as tests; a slot ending in _data feeds the one named like it. The moc file is included
// below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestQuadroMA)
#include "test_quadroma.moc"
