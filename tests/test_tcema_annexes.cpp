/*
 * Runs the four annex windows and their data modules as a user would and compares what comes out
 * with figures known beforehand. A case usually sets the exercise with prepara, types a period
 * into a window, presses its print button and reads what the hooks set in initTestCase recorded:
 * documents, warnings and the steps of the wait window. The same cases then read the data by other
 * routes, such as a different reading plan or smaller ranges, and demand identical rows, so a
 * faster query can't drift from the plain one. The global dm, the reading plan and the copied
 * database are shared between cases, so a case that changes the plan or adds rows puts them back
 * through a guard object.
 */
#include "courts/tcema_annexes/JanelaAnexoMA.h"
#include "courts/tcema_annexes/MascarasAnexoI.h"
#include "courts/tcema_annexes/TFrmMaAnexo1.h"
#include "courts/tcema_annexes/TFrmMaAnexo2.h"
#include "courts/tcema_annexes/TdmMaAnexo02.h"
#include "courts/tcema_annexes/TFrmMaAnexo3.h"
#include "courts/tcema_annexes/TdmMaAnexo03.h"
#include "courts/tcema_annexes/TFrmMaAnexo7.h"
#include "courts/tcema_annexes/TdmMAanexo7.h"
#include "courts/tcema_annexes/TdmMAanexo1.h"
#include "framework/connection/BaseDados.h"
#include "framework/data/ArquivoCompartilhado.h"
#include "framework/data/DataPacket.h"
#include "framework/errors/TfrmAppException.h"
#include "framework/firebird/FbClient.h"
#include "framework/firebird/FbStatement.h"
#include "framework/reports/RelatorioPaginas.h"
#include "framework/reports/VerificacaoLayout.h"
#include "statements/pattern/RegrasEducacao.h"
#include "tests/support/RespostasAnexosMA.h"
#include "tests/support/RespostasEducacao.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QRadioButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The TCE-MA annexes on their known-answer exercise (db/variants/
// tcema-annexes.sql): every era's masks probed line by line, the summary
// lines' rounding chain, the frame's date checks, end-date fill and wait
// window, and each annex's printed figures against the ones worked out by
// hand (RespostasAnexosMA).
using MascarasAnexoI::Era;
// Era travels through the test tables inside a QVariant, both in addColumn<Era> and in QFETCH, and
// Qt needs the type declared for that. The declaration has to stand at global scope, before the
// class that uses it.
Q_DECLARE_METATYPE(MascarasAnexoI::Era)

namespace {

// Reads a literal into a Decimal and takes the parsed value without looking whether there is one,
// so it is meant for text known to be a number, with a point as the decimal mark.
Decimal dec(const char *t) { return *Decimal::parse(QString::fromLatin1(t)); }

} // namespace

// Qt Test runs the private slots in the order they are written, and a slot ending in _data fills
// the table for the slot of the same name, which then runs once a row. The helpers above the slots
// are ordinary members, so they aren't taken for cases.
class TestTcemaAnnexes : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The exercise's copy sits inside m_dir, so it goes away with the temporary folder when the
    // test object is destroyed. The cases write to this copy.
    QString m_pasta;
    // Owns the data module that the global dm points to. The two must change together: prepara and
    // cleanupTestCase are the places that replace or drop it, and both set dm in the same step.
    std::unique_ptr<Tdm> m_dm;
    // Documents in the order they were printed. prepara empties the list and init doesn't, so
    // indexes such as m_docs[1] count from the last prepara, the second print of the case.
    std::vector<DocumentoRelatorio> m_docs;
    // Layout defects found in the documents of the running case. cleanup fails the case if there
    // is one, so a printing case checks its layout without a line of its own.
    QStringList m_defeitos;
    // Warning texts in the order they were raised. The message type is dropped by the hook, so a
    // case can compare the wording but not the icon.
    QStringList m_msgs;
    QStringList m_erros;  // the error boxes, recorded instead of shown (a modal box would wait forever)
    QStringList m_espera; // "mostra" / "fecha" of the wait window, in order

    // The exercise year and state (EST and ESTADO), then the connection
    // data module on it.
    void prepara(int ano, const QString &est = QStringLiteral("SP"))
    {
        // The old module goes first and the global is cleared with it, so nothing reaches a
        // destroyed module through dm while the exercise's row is being changed.
        m_dm.reset();
        dm = nullptr;
        {
            // A short-lived module makes the change and is closed at the end of the block. The
            // lasting one is built after that, so whatever it reads on opening is already the new
            // year and state.
            Tdm t;
            // The update has no WHERE, so it reaches every CADCLI row. The year is bound as text,
            // and the one state value fills both columns.
            t.Conexao.execute(QStringLiteral("UPDATE CADCLI SET MEXER = ?, EST = ?, ESTADO = ?"),
                              std::vector<DbValue>{QString::number(ano), est, est});
        }
        // From here on the code under test finds the exercise through the raw pointer dm, while
        // m_dm keeps the ownership. Cases that need an exercise must call prepara before they
        // build a window.
        m_dm = std::make_unique<Tdm>();
        dm = m_dm.get();
        // Emptied last, so a case counts from zero after its setup. m_defeitos and m_erros are
        // left alone: cleanup judges them over the whole case, setup included, and init is what
        // empties them.
        m_docs.clear();
        m_msgs.clear();
        m_espera.clear();
    }

    // An annex printed from its window with the period typed.
    void imprimeAnexoI(JanelaAnexoMA &janela, const QString &de, const QString &ate)
    {
        // The window is shown before the keys are sent, and the digits go in without separators,
        // which the edits' mask supplies: 01032024 is shown as 01/03/2024.
        janela.show();
        // Both edits are emptied because several cases print twice from the same window, and the
        // second period would otherwise be typed over the remains of the first.
        janela.edtInicio->clear();
        janela.edtFim->clear();
        QTest::keyClicks(janela.edtInicio, de);
        QTest::keyClicks(janela.edtFim, ate);
        // The click runs the whole print before it returns, which is why the cases can look at
        // m_docs, m_msgs and m_espera on the next line without waiting for events.
        janela.BtnImprimir->click();
    }

    // Rows a case adds to the fixture, removed again when it ends (so no
    // other case sees them), whatever the way out.
    struct LinhasTemporarias
    {
        // Runs the insertions in the order given, so a list names a program and its allocation
        // before the commitments and liquidations that use them. The removals are written by the
        // case, not derived from the insertions, so a new inserted key needs a matching DELETE.
        LinhasTemporarias(const QStringList &insercoes, std::initializer_list<const char *> remocoes) : m_remocoes(remocoes)
        {
            try {
                for (const QString &sql : insercoes)
                    dm->Conexao.execute(sql);
            } catch (...) {
                // C++ doesn't run the destructor of an object whose constructor threw, so the rows
                // inserted before the failing one are removed here and the error is passed on to
                // fail the case.
                remove();
                throw;
            }
        }
        // The removals go through the global dm, so the object has to die before dm is replaced.
        // As a local declared after prepara it does, and it outlives a window declared after it.
        ~LinhasTemporarias() { remove(); }
        void remove()
        {
            // Removals run in the order written. The cases list liquidations first, then
            // commitments, allocations and programs, the reverse of the insertions. A DELETE that
            // finds no row does nothing, so the same list serves after a partial insertion.
            for (const char *sql : m_remocoes)
                dm->Conexao.execute(QString::fromLatin1(sql));
        }
        // Keeps the pointers and not copies of the text, so the statements must be string literals
        // or something else that lives at least as long as the object.
        std::vector<const char *> m_remocoes;
    };

    // Anexo II's lines read by the liquidated stage written plainly (from
    // the liquidations), as a packet to compare.
    static QByteArray linhasComoEscritas(TdmMaAnexo02 &m, const QDate &mesDe, const QDate &mesAte, const QDate &fim,
                                         const QString &reserva)
    {
        // The plan is one setting for the whole process. The guard sets it back when the function
        // is left, also by an exception from leLinhas, so that a failure here doesn't change how
        // the following cases read.
        struct PlanoDeVolta
        {
            ~PlanoDeVolta() { RegrasEducacao::definePlano(RegrasEducacao::Plano::PelasFichas); }
        } deVolta;
        // Set after the guard exists, so there is no moment when the plain plan is in force
        // without something to undo it.
        RegrasEducacao::definePlano(RegrasEducacao::Plano::ComoEscrito);
        ClientDataSet simples;
        m.leLinhas(simples, mesDe, mesAte, fim, reserva);
        // The packet is built while the data set is still alive and the guard hasn't yet run. The
        // caller gets plain bytes, which QCOMPARE can match in one go: rows, their order and their
        // values.
        return DataPacket::write(simples);
    }

    // The lines of the programs 009x as "program=up to the end/month".
    static QStringList programas009(ClientDataSet &ds)
    {
        // Walks the whole set and keeps the order of its rows, so comparing the list also checks
        // the sorting. A row with 41 up to the end and 34 in the month gives "0091=41.00/34.00".
        QStringList r;
        for (ds.first(); !ds.eof(); ds.next()) {
            const QString programa = ds.value(QStringLiteral("PROGRAMA")).toString();
            // The prefix leaves out the programs the exercise already has, whose amounts the cases
            // that add 009x rows don't state. New rows for such a case need a code in this range
            // to be seen.
            if (programa.startsWith(QLatin1String("009")))
                r << QStringLiteral("%1=%2/%3").arg(programa)
                         .arg(ds.value(QStringLiteral("ACUMULADO")).toDouble(), 0, 'f', 2)
                         .arg(ds.value(QStringLiteral("VADEM_PERIODO")).toDouble(), 0, 'f', 2);
        }
        return r;
    }

    // Anexo II's lines of the programs 009x as expected, and every reading
    // form (one pass, the commitments one or two at a time, the month and
    // accumulated queries merged, the plain form) giving every row alike.
    static void confereFormasAnexoII(TdmMaAnexo02 &m, const QDate &mesDe, const QDate &mesAte, const QDate &fim,
                                     const QString &reserva, const QStringList &linhas)
    {
        // The first reading is held against the amounts worked out by hand, and its packet then
        // becomes the measure for the other forms. Without the first step the forms could agree on
        // the same wrong lines. A failed QCOMPARE leaves this helper at once, so the forms after
        // it aren't read.
        ClientDataSet faixas;
        m.leLinhas(faixas, mesDe, mesAte, fim, reserva);
        QCOMPARE(programas009(faixas), linhas);
        // The list above covers the 009x programs and two amounts. The packet takes in the
        // exercise's own programs and the remaining columns too, so the later comparisons are
        // wider than the first.
        const QByteArray esperado = DataPacket::write(faixas);
        // Ranges of one and two commitments put a boundary beside nearly every commitment, so a
        // row lost or counted twice at an edge shows up with a handful of rows.
        for (const int porFaixa : {1, 2}) {
            ClientDataSet emFaixas;
            m.leLinhas(emFaixas, mesDe, mesAte, fim, reserva, porFaixa);
            QCOMPARE(DataPacket::write(emFaixas), esperado);
        }
        ClientDataSet separadas;
        m.leLinhasSeparadas(separadas, mesDe, mesAte, fim, reserva);
        QCOMPARE(DataPacket::write(separadas), esperado);
        QCOMPARE(linhasComoEscritas(m, mesDe, mesAte, fim, reserva), esperado);
    }

private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test skip the cases, so none of them runs without its folder.
        QVERIFY(m_dir.isValid());
        m_pasta = m_dir.path() + QStringLiteral("/tcema");
        TestDatabase::copyExercise(QStringLiteral("tcema-annexes"), m_pasta);
        // Set before the first Tdm of the run is created, since the folder just filled is the one
        // the modules are meant to open.
        qputenv("KORV_INI_DIR", m_pasta.toUtf8());
        // Takes the place of the preview: the document is kept for the case and its layout is
        // examined on the spot. The lambda holds this, so the hook must be emptied before the test
        // object goes, which cleanupTestCase does.
        TdmDemonstrativo::defineSaida([this](const DocumentoRelatorio &d) {
            m_docs.push_back(d);
            m_defeitos << VerificacaoLayout::defeitos(d);
        });
        TdmDemonstrativo::defineAviso([this](const QString &t, TipoMensagem) { m_msgs << t; });
        // Records calls, not states, so a window opened and never closed leaves a lone "mostra",
        // and one closed twice leaves an extra "fecha". Either breaks the comparison with the
        // expected pair.
        Tdm::defineJanelaCarregando([this](bool v, const QString &) { m_espera << (v ? QStringLiteral("mostra") : QStringLiteral("fecha")); });
        // Must come before the next line, which uses frmAppException without asking whether it is
        // there.
        InstalaTrataErro();
        frmAppException->setApresentacao([this](const Traducao &t) { m_erros << t.texto; });
    }

    // Runs before every row of a table, not just before every case, so a defect or an error box
    // found in one row isn't charged to the next.
    void init()
    {
        m_defeitos.clear();
        m_erros.clear();
    }
    // Runs after each row and can still fail it. An error box or a layout defect that the case
    // itself didn't look for is caught here, with the texts joined one to a line as the message.
    void cleanup()
    {
        QVERIFY2(m_defeitos.isEmpty(), qPrintable(m_defeitos.join(QLatin1Char('\n'))));
        QVERIFY2(m_erros.isEmpty(), qPrintable(m_erros.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase()
    {
        // The three hooks hold a pointer to this object, so they are emptied while it is still
        // alive.
        TdmDemonstrativo::defineSaida({});
        TdmDemonstrativo::defineAviso({});
        Tdm::defineJanelaCarregando({});
        // The check is needed because this slot also runs when initTestCase stopped early, before
        // the error handler was installed. Otherwise the usual box is put back in place of the
        // recorder.
        if (frmAppException)
            frmAppException->setApresentacao(&TfrmAppException::mostraCaixa);
        // The connection is closed before the Firebird client is shut down. In the other order the
        // module's destructor would work on a client library already released.
        m_dm.reset();
        dm = nullptr;
        FbClient::shutdown();
    }

    // ------------------------------------------------------------ masks

    // Each line of each era with a code its filter takes and one it
    // leaves, evaluated by the database as the statement's query does.
    void mascaras_data()
    {
        // The columns are declared before any row, and QFETCH in mascaras finds them by these
        // names and exact types.
        QTest::addColumn<Era>("era");
        QTest::addColumn<int>("linha");
        QTest::addColumn<QStringList>("entra");  // CODRE, TIPO, FONTE_STN
        QTest::addColumn<QStringList>("fica");
        struct P
        {
            Era era;
            int linha;
            // The sim fields make up the code that must be taken and the nao fields the one that
            // must be left. An empty text stands for NULL, which mascaras binds in its place.
            const char *sim, *tipoSim, *fonteSim, *nao, *tipoNao, *fonteNao;
        };
        // One-letter names keep each probe on one line, so the table can be read down by line
        // number within an era.
        const Era a = Era::Antes2018, b = Era::Em2018, c = Era::De2019a2021, d = Era::Desde2022;
        const P probes[] = {
            {a, 1, "1113.05.00", "", "", "1113.06.00", "", ""},
            {a, 2, "1112.04.00", "", "", "1112.05.00", "", ""},
            {a, 3, "1112.02.00", "", "", "1112.03.00", "", ""},
            {a, 4, "1112.08.00", "", "", "1112.09.00", "", ""},
            {a, 5, "1931.12.00", "", "", "1931.14.00", "", ""},
            {a, 6, "1722.01.02.00", "", "", "1722.01.05.00", "", ""},
            {a, 7, "1112.07.00", "", "", "1112.06.00", "", ""},
            {a, 9, "1721.01.05.00", "", "", "1721.01.06.00", "", ""},
            {a, 10, "1721.01.03.00", "", "", "1721.01.01.00", "", ""},
            {a, 11, "1722.01.12.00", "", "", "1722.01.13.00", "", ""},
            {a, 12, "1721.36.00", "", "", "1721.37.00", "", ""},
            {a, 13, "1722.01.01.00", "", "", "1722.01.00.00", "", ""},
            {a, 14, "1724.01.00", "", "", "1724.03.00", "", ""},
            {a, 15, "1724.02.00", "", "", "1724.03.00", "", ""},
            {a, 16, "1325.01", "FU", "", "1325.01", "ED", ""},
            {a, 17, "1721.35.01.00", "", "", "1721.35.02.00", "", ""},
            {a, 18, "1721.35.02.00", "", "", "1721.35.01.00", "", ""},
            {a, 19, "2472.02.00", "", "", "2473.02.00", "", ""},
            {b, 1, "1118.02.3.0.00", "", "", "1118.02.3.2.00", "", ""},
            {b, 2, "1113.03.1.1.00", "", "", "1113.03.1.2.00", "", ""},
            {b, 3, "1118.01.1.1.00", "", "", "1118.01.2.1.00", "", ""},
            {b, 4, "1118.01.4.1.00", "", "", "1118.01.5.1.00", "", ""},
            {b, 5, "1118.01.4.3.00", "", "", "1118.01.4.4.00", "", ""},
            {b, 6, "1728.01.2.1.00", "", "", "1728.01.2.2.00", "", ""},
            {b, 7, "1118.01.3.1.00", "", "", "1118.01.5.1.00", "", ""},
            {b, 9, "1718.01.5.1.00", "", "", "1718.01.5.2.00", "", ""},
            {b, 10, "1718.01.4.1.00", "", "", "1718.01.5.1.00", "", ""},
            {b, 11, "1722.01.12.00", "", "", "1728.01.3.2.00", "", ""},
            {b, 12, "1718.06.1.1.00", "", "", "1718.06.1.2.00", "", ""},
            {b, 13, "1728.01.1.1.00", "", "", "1728.01.1.2.00", "", ""},
            {b, 14, "1758.01.1.1.00", "", "", "1758.01.2.1.00", "", ""},
            {b, 15, "1758.01.2.1.00", "", "", "1758.01.1.1.00", "", ""},
            {b, 16, "1321.00.1.1.00", "FU", "", "1321.00.1.1.00", "ED", ""},
            {b, 17, "1718.05.1.1.00", "", "", "1718.05.2.1.00", "", ""},
            {b, 18, "1718.05.2.1.00", "", "", "1718.05.1.1.00", "", ""},
            {b, 19, "2428.10.2.1.00", "", "", "2428.10.2.2.00", "", ""},
            {c, 1, "1118.02.4.0.00", "", "", "1118.02.3.3.00", "", ""},
            {c, 2, "1113.03.1.6.00", "", "", "1113.03.1.3.00", "", ""},
            {c, 3, "1118.01.1.5.00", "", "", "1118.01.1.3.00", "", ""},
            {c, 4, "1118.01.4.2.00", "", "", "1118.01.4.3.00", "", ""},
            {c, 5, "1112.50.0.7.00", "", "", "1112.50.0.1.00", "", ""},
            {c, 6, "1728.01.2.1.00", "", "", "1721.51.0.1.00", "", ""},
            {c, 7, "1118.01.3.1.00", "", "", "1112.52.0.1.00", "", ""},
            {c, 9, "1718.01.5.1.00", "", "", "1711.52.0.1.00", "", ""},
            {c, 10, "1718.01.3.1.00", "", "", "1711.51.1.1.00", "", ""},
            {c, 11, "1728.01.3.1.00", "", "", "1722.01.12.00", "", ""},
            {c, 12, "1718.06.1.1.00", "", "", "1719.51.0.1.00", "", ""},
            {c, 13, "1728.01.1.1.00", "", "", "1721.50.0.1.00", "", ""},
            {c, 14, "1758.01.1.1.00", "", "", "1758.01.2.1.00", "", ""},
            {c, 15, "1718.09.1.1.00", "", "", "1758.01.2.1.00", "", ""},
            {c, 16, "1321.00.1.1.00", "", "1.116.0060", "1321.00.1.1.00", "", "1.118.0000"},
            {c, 17, "1718.05.1.1.00", "", "", "1718.05.2.1.00", "", ""},
            {c, 18, "1718.05.2.1.00", "", "", "1718.05.1.1.00", "", ""},
            {c, 19, "2438.10.2.1.00", "", "1.125.0000", "2438.10.2.1.00", "", "1.124.0000"},
            {d, 1, "1114.51.2.0.00", "", "", "1114.51.1.3.00", "", ""},
            {d, 2, "1113.03.1.2.00", "", "", "1113.03.1.4.00", "", ""},
            // the mask with the extra "." takes 1112.50.0.1.01, not 1112.50.0.10
            {d, 3, "1112.50.0.1.01", "", "", "1112.50.0.10", "", ""},
            {d, 4, "1112.53.0.5.00", "", "", "1112.53.0.3.00", "", ""},
            {d, 5, "1114.51.1.8.00", "", "", "1114.51.1.9.00", "", ""},
            {d, 6, "1721.51.0.1.00", "", "", "1721.51.0.2.00", "", ""},
            {d, 7, "1112.52.0.1.00", "", "", "1112.52.1.1.00", "", ""},
            {d, 9, "1711.52.0.1.00", "", "", "1711.52.0.2.00", "", ""},
            {d, 10, "1711.51.2.1.00", "", "", "1711.51.4.1.00", "", ""},
            {d, 11, "1721.52.0.1.00", "", "", "1721.52.0.2.00", "", ""},
            {d, 12, "1719.51.0.1.00", "", "", "1719.51.0.2.00", "", ""},
            {d, 13, "1721.50.0.1.00", "", "", "1721.50.0.2.00", "", ""},
            {d, 14, "1751.50.0.1.00", "", "", "1751.50.0.2.00", "", ""},
            {d, 15, "1715.51.0.1.00", "", "", "1715.52.0.1.00", "", ""},
            {d, 16, "1321.00.1.1.00", "", "1.540", "1321.00.1.1.00", "", "1.550"},
            {d, 17, "1714.50.0.1.00", "", "", "1714.50.0.2.00", "", ""},
            {d, 18, "1714.50.0.2.00", "", "", "1714.50.0.1.00", "", ""},
            {d, 19, "2432.51.0.1.00", "", "1.571", "2432.51.0.1.00", "", "1.569"},
        };
        // Indexed by the numeric value of Era, so the names must follow the order of its
        // enumerators. An era added to the enumeration needs a name here and its own probes above.
        const char *nomesEra[] = {"antes de 2018", "2018", "2019-2021", "desde 2022"};
        // The row's name carries era and line, as in "2018, linha 07", so a single probe can be
        // run by name and a failure says which mask to look at.
        for (const P &p : probes)
            QTest::addRow("%s, linha %02d", nomesEra[static_cast<int>(p.era)], p.linha)
                << p.era << p.linha << QStringList{QString::fromLatin1(p.sim), QString::fromLatin1(p.tipoSim), QString::fromLatin1(p.fonteSim)}
                << QStringList{QString::fromLatin1(p.nao), QString::fromLatin1(p.tipoNao), QString::fromLatin1(p.fonteNao)};
    }

    void mascaras()
    {
        QFETCH(Era, era);
        QFETCH(int, linha);
        QFETCH(QStringList, entra);
        QFETCH(QStringList, fica);
        const QString cond = MascarasAnexoI::condicao(MascarasAnexoI::tabela(era)[static_cast<std::size_t>(linha - 1)]);
        // An empty condition would take any code, so the first probe below would pass without
        // testing anything. Stopping here tells a missing mask from one that takes too much.
        QVERIFY(!cond.isEmpty());
        // A module of its own, since masks don't depend on the exercise's year or state and the
        // case doesn't call prepara.
        Tdm t;
        auto toma = [&](const QStringList &v) {
            auto valor = [](const QString &s) { return s.isEmpty() ? DbValue() : DbValue(s); };
            // RDB$DATABASE has exactly one row, so the inner select makes one made-up revenue row
            // and the count is 1 when the mask takes it and 0 when it doesn't. The casts give the
            // parameters the type Firebird can't infer for a bare ? in a select list. The
            // condition is appended after "1 = 1", so it has to bring its own leading AND.
            const FbResult r = t.Conexao.select(
                QStringLiteral("SELECT COUNT(*) FROM (SELECT CAST(? AS VARCHAR(25)) AS CODRE, CAST(? AS VARCHAR(2)) AS TIPO, "
                               "CAST(? AS VARCHAR(10)) AS FONTE_STN FROM RDB$DATABASE) RECDIS WHERE 1 = 1")
                    + cond,
                std::vector<DbValue>{valor(v[0]), valor(v[1]), valor(v[2])});
            return r.rows[0][0].toInt() == 1;
        };
        // Both directions are needed: a mask that takes everything passes the first check and one
        // that takes nothing passes the second. The failure message shows the probe followed by
        // the condition.
        QVERIFY2(toma(entra), qPrintable(entra.join(QLatin1Char(' ')) + cond));
        QVERIFY2(!toma(fica), qPrintable(fica.join(QLatin1Char(' ')) + cond));
    }

    // Line 08 has no filter in any era; every other line has one.
    void linhaSemFiltro()
    {
        for (Era e : {Era::Antes2018, Era::Em2018, Era::De2019a2021, Era::Desde2022})
            for (int i = 1; i <= MascarasAnexoI::numeroLinhas; ++i)
                QCOMPARE(MascarasAnexoI::condicao(MascarasAnexoI::tabela(e)[static_cast<std::size_t>(i - 1)]).isEmpty(), i == 8);
    }

    void eras_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<bool>("layout");
        QTest::addColumn<Era>("era");
        // The same year as the next row with the layout flag off: without the 2018 layout the old
        // masks apply, so the year alone doesn't settle the era. The other rows sit on the edges,
        // 2019 and 2021 as the two ends of one era and 2022 as the start of the next.
        QTest::newRow("sem o plano de 2018") << 2018 << false << Era::Antes2018;
        QTest::newRow("2018") << 2018 << true << Era::Em2018;
        QTest::newRow("2019") << 2019 << true << Era::De2019a2021;
        QTest::newRow("2021") << 2021 << true << Era::De2019a2021;
        QTest::newRow("2022") << 2022 << true << Era::Desde2022;
    }

    void eras()
    {
        QFETCH(int, ano);
        QFETCH(bool, layout);
        QFETCH(Era, era);
        // A pure function of the year and the flag, so the case needs neither a window nor an
        // exercise.
        QCOMPARE(MascarasAnexoI::eraDe(ano, layout), era);
    }

    // ------------------------------------------------- summary F to I

    void resumo_data()
    {
        // A row lists just the lines that have an amount, and resumo leaves the rest of the column
        // as it was created. Amounts are written as text, so no binary fraction gets between the
        // written cent and the Decimal.
        QTest::addColumn<QList<std::pair<int, QString>>>("linhas"); // line (0: the deductions), amount
        QTest::addColumn<QStringList>("fghi");
        using V = QList<std::pair<int, QString>>;
        QTest::newRow("sem receita") << V{} << QStringList{"0.00", "0.00", "0.00", "0.00"};
        // G = 0,02 x 25 % = 0,005, shown 0,01; H = G; I = H
        QTest::newRow("meio centavo em G") << V{{1, "0.02"}} << QStringList{"0.00", "0.01", "0.01", "0.01"};
        // G = 1.234,58 x 25 % = 308,645, shown 308,65; H from the shown G:
        // -500,00 + 308,65 = -191,35 (from 308,645 it would round to -191,36)
        QTest::newRow("H do G mostrado")
            << V{{1, "1234.58"}, {17, "-500.00"}} << QStringList{"0.00", "308.65", "-191.35", "-191.35"};
        // F = 40,00; C - F = 60,00 enters H and again I; E = 10,00 twice
        QTest::newRow("C - F positivo duas vezes")
            << V{{14, "100.00"}, {19, "10.00"}, {0, "-40.00"}} << QStringList{"40.00", "0.00", "70.00", "140.00"};
        // C - F = 10,00 - 40,00 < 0: H = D = 5,00; I = E + H = 5,00
        QTest::newRow("C - F negativo fora")
            << V{{14, "10.00"}, {17, "5.00"}, {0, "-40.00"}} << QStringList{"40.00", "0.00", "5.00", "5.00"};
        // C and F are both 40,00, so the difference is exactly zero and adds nothing to H or I.
        // With the positive and negative rows above it closes the three sides of the test on C -
        // F.
        QTest::newRow("C - F zero fora") << V{{15, "40.00"}, {0, "-40.00"}} << QStringList{"40.00", "0.00", "0.00", "0.00"};
        // deductions posted as positive amounts give a negative F: C - F =
        // 1,00 + 25,00 = 26,00; H = 26,00; I = H + 26,00 = 52,00
        QTest::newRow("F negativo") << V{{16, "1.00"}, {0, "25.00"}} << QStringList{"-25.00", "0.00", "26.00", "52.00"};
    }

    void resumo()
    {
        using V = QList<std::pair<int, QString>>;
        // The alias is needed by the macro and not just shorter: the comma inside std::pair<int,
        // QString> would make the preprocessor see one argument too many.
        QFETCH(V, linhas);
        QFETCH(QStringList, fghi);
        TdmMAanexo1::Coluna c;
        // Number 0 goes to the deductions and a line n to entry n - 1, so {14, "100.00"} lands in
        // entry 13. A line given twice in a row would keep the last amount, not the sum.
        for (const auto &[l, v] : linhas)
            (l == 0 ? c.deducoes : c.linhas[static_cast<std::size_t>(l - 1)]) = *Decimal::parse(v);
        const TdmMAanexo1::Resumo r = TdmMAanexo1::resumo(c);
        QCOMPARE(r.f, dec(qPrintable(fghi[0])));
        QCOMPARE(r.g, dec(qPrintable(fghi[1])));
        QCOMPARE(r.h, dec(qPrintable(fghi[2])));
        QCOMPARE(r.i, dec(qPrintable(fghi[3])));
        QCOMPARE(r.h.scale(), 2);
    }

    // ------------------------------------------------------------ frame

    void preencheDataFinal_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("fevereiro bissexto") << "15022024" << "" << "29/02/2024";
        QTest::newRow("março") << "01032024" << "" << "31/03/2024";
        // An end date already typed is kept, so the fill is an aid for an empty edit and doesn't
        // overrule the user. The rows after this one have no valid start date, so there is no
        // month to take an end from and the edit stays blank.
        QTest::newRow("fim preenchido fica") << "01032024" << "15032024" << "15/03/2024";
        QTest::newRow("início vazio") << "" << "" << "  /  /    ";
        QTest::newRow("início pela metade") << "0103" << "" << "  /  /    ";
        QTest::newRow("início impossível") << "31022024" << "" << "  /  /    ";
    }

    void preencheDataFinal()
    {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QString, esperado);
        // Enter, Down and Up must behave alike. The window is made anew for each key, since an end
        // date filled by the first would hide whether the next one works.
        for (int tecla : {int(Qt::Key_Return), int(Qt::Key_Down), int(Qt::Key_Up)}) {
            TFrmMaAnexo1 janela;
            janela.show();
            QTest::keyClicks(janela.edtInicio, inicio);
            QTest::keyClicks(janela.edtFim, fim);
            janela.edtInicio->setFocus();
            QTest::keyClick(janela.edtInicio, Qt::Key(tecla));
            // An unfilled place is shown as an underscore by the mask. Turning it into a space
            // gives the blank edit the text written in the rows, while a filled date passes
            // unchanged.
            QCOMPARE(janela.edtFim->displayText().replace(QLatin1Char('_'), QLatin1Char(' ')), esperado);
        }
    }

    // The empty-date messages, each stopping before the wait window.
    void datasVazias_data()
    {
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("ate");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        // With both edits empty the start is reported first and alone, so the user is led through
        // them one at a time.
        QTest::newRow("as duas vazias") << "" << "" << "Especifique a data inicial" << "Data1";
        QTest::newRow("fim vazio") << "01032024" << "" << "Especifique a data final" << "Data2";
        // 30/12/1899 is day zero in Delphi's date numbering, so a date typed in full still counts
        // as an empty one here and gets the start date's message.
        QTest::newRow("data zero") << "30121899" << "31032024" << "Especifique a data inicial" << "Data1";
    }

    void datasVazias()
    {
        QFETCH(QString, de);
        QFETCH(QString, ate);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        prepara(2023);
        TFrmMaAnexo1 janela;
        // Qt reports a focus widget just for the active window, and under a test run no window
        // manager need make it active. Without the call the focus check at the end would compare
        // with an empty name.
        QApplication::setActiveWindow(&janela);
        imprimeAnexoI(janela, de, ate);
        // Compared as a whole list, so a second message after the first would fail the case too.
        QCOMPARE(m_msgs, QStringList{mensagem});
        QCOMPARE(m_espera, QStringList());
        QVERIFY(m_docs.empty());
        // The null test keeps the comparison well defined when nothing has the focus: the name is
        // then empty and the failure shows which edit was expected.
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), foco);
    }

    void nomeData()
    {
        // The day is written with two digits and the month in words, both from the date, while the
        // year comes from the third argument. In this first call the two years agree, so it can't
        // tell them apart, which the second does.
        QCOMPARE(TdmAnexoMA::textoNomeData(QStringLiteral("Cidade"), QDate(2024, 8, 15), 2024),
                 QStringLiteral("Cidade, 15 de agosto de 2024"));
        // the exercise's year, not the end date's
        QCOMPARE(TdmAnexoMA::textoNomeData(QStringLiteral("Cidade"), QDate(2024, 3, 5), 2023),
                 QStringLiteral("Cidade, 05 de março de 2023"));
    }

    // ---------------------------------------------------------- Anexo I

    void anexoI_data() { RespostasAnexosMA::linhas(RespostasAnexosMA::anexoI()); }

    // Checks one print from three sides: the texts on the page, the XML line table read back from
    // disk, and the sums behind them read by two routes. A row gives the exercise's year and
    // state, while the period is the same for all rows.
    void anexoI()
    {
        QFETCH(int, ano);
        QFETCH(QString, est);
        QFETCH(QStringList, esperados);
        prepara(ano, est);
        TFrmMaAnexo1 janela;
        // The constants are written with slashes for comparing with the printed text. A copy is
        // made because remove changes the string it is called on, and the edits want the digits
        // alone.
        imprimeAnexoI(janela, QString(RespostasAnexosMA::periodoDe).remove(QLatin1Char('/')),
                      QString(RespostasAnexosMA::periodoAte).remove(QLatin1Char('/')));
        QCOMPARE(m_msgs, QStringList());
        QCOMPARE(m_docs.size(), std::size_t(1));
        // The dump is turned into lists of texts by label name, so t.at("tit") has one entry for
        // each time that label was printed and the loop below checks each of them.
        const auto t = RespostasEducacao::textos(DumpTexto(m_docs.front()));
        RespostasEducacao::confere(t, esperados);
        for (const QString &tit : t.at(QStringLiteral("tit")))
            QCOMPARE(tit, RespostasAnexosMA::titI);
        // The pair also proves the order: the wait window opened before it closed, and did so once
        // for the print.
        QCOMPARE(m_espera, (QStringList{QStringLiteral("mostra"), QStringLiteral("fecha")}));

        // the XML line table read back: 19 rows as printed
        ClientDataSet lido;
        DataPacket::loadFromFile(lido, TdmMAanexo1::arquivoXml());
        QCOMPARE(lido.recordCount(), 19);
        // The module still holds the table it printed from, so the file can be compared with the
        // live rows and not just with constants.
        TdmMAanexo1 &m = *janela._dmMAanexo1();
        // The two cursors advance together and the file's end stops the loop. Values are compared
        // as text, because a field read back from XML may come as another type than the one the
        // query gave.
        for (lido.first(), m.Q.first(); !lido.eof(); lido.next(), m.Q.next())
            for (const char *campo : {"GRUPO", "COD", "NOME", "VALOR", "ACUMULADO"})
                QCOMPARE(lido.value(QLatin1String(campo)).toString(), m.Q.value(QLatin1String(campo)).toString());
        lido.first();
        QCOMPARE(lido.value(QStringLiteral("GRUPO")).toString(), QStringLiteral("01"));
        QCOMPARE(lido.value(QStringLiteral("NOME")).toString(), QStringLiteral("A.1 - ISSQN"));

        // one pass over the cards' postings gives what the line-by-line sums give
        const Era era = MascarasAnexoI::eraDe(ano, LayoutApos2018(dm->Conexao));
        // Six pairs of dates. 01/04 with 31/03 is a period that ends before it begins: the month
        // has no days but the sums up to the end still have, and the two readings must agree there
        // as well.
        for (const QDate &ate : {QDate(2024, 3, 31), QDate(2024, 12, 31)})
            for (const QDate &de : {QDate(2024, 3, 1), QDate(2024, 1, 1), QDate(2024, 4, 1)}) {
                const TdmMAanexo1::Colunas um = m.leColunas(era, de, ate);
                const TdmMAanexo1::Colunas cada = m.leColunasPorLinha(era, de, ate);
                // The lines are compared as one container with ==, so a difference tells that some
                // line is off and not which. The deductions are single amounts and get QCOMPARE,
                // which shows both values.
                QVERIFY(um.mes.linhas == cada.mes.linhas);
                QVERIFY(um.acumulado.linhas == cada.acumulado.linhas);
                QCOMPARE(um.mes.deducoes, cada.mes.deducoes);
                QCOMPARE(um.acumulado.deducoes, cada.acumulado.deducoes);
            }
        // and the same report when the annex reads its lines one by one
        struct PlanoDeVolta
        {
            ~PlanoDeVolta() { RegrasEducacao::definePlano(RegrasEducacao::Plano::PelasFichas); }
        } deVolta;
        // Switched after the first print and the comparisons, so the document already in m_docs[0]
        // comes from the default plan and the one printed next from the plain one.
        RegrasEducacao::definePlano(RegrasEducacao::Plano::ComoEscrito);
        imprimeAnexoI(janela, QString(RespostasAnexosMA::periodoDe).remove(QLatin1Char('/')),
                      QString(RespostasAnexosMA::periodoAte).remove(QLatin1Char('/')));
        // prepara isn't called again, so the second document joins the first in the list and the
        // two can be set side by side.
        QCOMPARE(m_docs.size(), std::size_t(2));
        QCOMPARE(DumpTexto(m_docs[1]), DumpTexto(m_docs[0]));
    }

    // Printing twice gives two independent reports and the XML holds the
    // last one.
    void anexoIDuasVezes()
    {
        prepara(2023);
        TFrmMaAnexo1 janela;
        imprimeAnexoI(janela, QStringLiteral("01032024"), QStringLiteral("31032024"));
        // The second click uses the dates still in the edits. Working through the same window and
        // module shows that nothing left by the first print, such as rows or totals, adds to the
        // second.
        janela.BtnImprimir->click();
        QCOMPARE(m_docs.size(), std::size_t(2));
        QCOMPARE(DumpTexto(m_docs[0]), DumpTexto(m_docs[1]));
    }

    // The XML cannot be written: the error reaches the user, naming the file
    // and the cause, no preview, and the wait window is closed all the same.
    void anexoIXmlBloqueado()
    {
        prepara(2023);
        const QString caminho = TdmMAanexo1::arquivoXml();
        // An earlier case may have left the real file at this path, and mkpath couldn't make a
        // folder of that name while it is there.
        QFile::remove(caminho);
        QVERIFY(QDir().mkpath(caminho)); // a folder in the file's place
        TFrmMaAnexo1 janela;
        janela.show();
        QTest::keyClicks(janela.edtInicio, QStringLiteral("01032024"));
        QTest::keyClicks(janela.edtFim, QStringLiteral("31032024"));
        QString mensagem;
        try {
            // Calls the module's method directly and not the button, so the exception arrives in
            // this catch and its own message can be read. If nothing is thrown, mensagem stays
            // empty and the comparison below fails.
            janela._dmMAanexo1()->botaoImprimir();
        } catch (const ErroArquivoCompartilhado &e) {
            mensagem = e.mensagem();
        }
        QCOMPARE(mensagem, QStringLiteral("Não foi possível gravar \"%1\": há uma pasta com esse nome.").arg(QFileInfo(caminho).absoluteFilePath()));
        QVERIFY(m_docs.empty());
        // The closing step is recorded although the print was broken off by an exception, so it
        // doesn't depend on reaching the normal end.
        QCOMPARE(m_espera, (QStringList{QStringLiteral("mostra"), QStringLiteral("fecha")}));
        // The folder has to go, or the later prints of this annex couldn't write their XML. rmdir
        // refuses a folder that isn't empty, so the check also shows that nothing was written
        // inside it.
        QVERIFY(QDir().rmdir(caminho));
    }

    // A period with no revenue: every line 0,00, F to I 0,00, still 19 rows.
    void anexoISemReceita()
    {
        prepara(2023);
        TFrmMaAnexo1 janela;
        // May 2024 has no postings in the exercise. The lines come from the annex's own fixed list
        // and not from the revenue found, so they must be there without any.
        imprimeAnexoI(janela, QStringLiteral("01052024"), QStringLiteral("31052024"));
        QCOMPARE(m_docs.size(), std::size_t(1));
        const auto t = RespostasEducacao::textos(DumpTexto(m_docs.front()));
        QCOMPARE(t.at(QStringLiteral("VALOR")).size(), 19);
        for (const QString &v : t.at(QStringLiteral("VALOR")))
            QCOMPARE(v, QStringLiteral("0,00"));
        // Compared with a list of one text, so a summary label printed twice fails as surely as a
        // wrong amount.
        for (const char *l : {"ppLinha1", "ppLinha2", "ppLinha3", "ppLinha4"})
            QCOMPARE(t.at(QLatin1String(l)), QStringList{QStringLiteral("0,00")});
        ClientDataSet lido;
        DataPacket::loadFromFile(lido, TdmMAanexo1::arquivoXml());
        QCOMPARE(lido.recordCount(), 19);
    }

    // ---------------------------------------------------------- Anexo II

    void anexoII_data() { RespostasAnexosMA::linhas(RespostasAnexosMA::anexoII()); }

    void anexoII()
    {
        QFETCH(int, ano);
        QFETCH(QString, rd);
        QFETCH(QString, de);
        QFETCH(QString, ate);
        QFETCH(QStringList, esperados);
        prepara(ano);
        // Written after prepara, through the connection the window will use, and before the window
        // is built. RD decides whether reserve commitments count, and each row of the table sets
        // it again.
        dm->Conexao.execute(QStringLiteral("UPDATE PARAMEDU SET RD = ?"), std::vector<DbValue>{rd});
        TFrmMaAnexo2 janela;
        // the stage group is there but hidden, on the liquidated basis
        QVERIFY(janela.grupoDespesa && !janela.grupoDespesa->isVisibleTo(&janela));
        QVERIFY(janela.chliq->isChecked());
        imprimeAnexoI(janela, de, ate);
        QCOMPARE(m_msgs, QStringList());
        QCOMPARE(m_docs.size(), std::size_t(1));
        const auto t = RespostasEducacao::textos(DumpTexto(m_docs.front()));
        RespostasEducacao::confere(t, esperados);
        QCOMPARE(m_espera, (QStringList{QStringLiteral("mostra"), QStringLiteral("fecha")}));
        // One row of the table has no expense at all. Tying the flag to the count checks both
        // ways: the names must be missing in that row and present in the others.
        const bool vazio = QTest::currentDataTag() == QLatin1String("sem despesa");
        for (const char *c : {"NOME", "NOME_1", "PROGRAMA", "NOME_2"})
            QCOMPARE(t.count(QLatin1String(c)) == 0, vazio);

        // one pass gives what the month and accumulated queries merged give
        TdmMaAnexo02 &m = *janela._dmMaAnexo02();
        // The same text typed into the window is parsed again, so the direct readings below cover
        // the period that was printed.
        const QDate inicio = QDate::fromString(de, QStringLiteral("ddMMyyyy")), fim = QDate::fromString(ate, QStringLiteral("ddMMyyyy"));
        // The month column doesn't follow the typed period: a print from 10/03 to 20/05 has March
        // as its month, while the accumulated column runs to 20/05. Both limits therefore go to
        // the reading methods beside the end date.
        const auto [mesDe, mesAte] = TdmMaAnexo02::janelaMes(inicio, ano);
        // The reserve rule is a piece of SQL made from the RD value, for tables without an alias.
        // It goes to the reading methods ready made, so the forms compared below filter by the
        // same text.
        const QString reserva = RegrasEducacao::clausulaReserva(DbValue(rd), RegrasEducacao::Apelidos::Nenhum);
        ClientDataSet um, separadas;
        m.leLinhas(um, mesDe, mesAte, fim, reserva);
        m.leLinhasSeparadas(separadas, mesDe, mesAte, fim, reserva);
        QCOMPARE(DataPacket::write(um), DataPacket::write(separadas));
        // the commitments read one or two at a time (a commitment's
        // liquidations never split between two ranges)
        for (const int porFaixa : {1, 2}) {
            ClientDataSet emFaixas;
            m.leLinhas(emFaixas, mesDe, mesAte, fim, reserva, porFaixa);
            QCOMPARE(DataPacket::write(emFaixas), DataPacket::write(um));
        }

        // the liquidated stage written plainly (from the liquidations): the
        // same lines, one pass or two, and the same report
        struct PlanoDeVolta
        {
            ~PlanoDeVolta() { RegrasEducacao::definePlano(RegrasEducacao::Plano::PelasFichas); }
        } deVolta;
        RegrasEducacao::definePlano(RegrasEducacao::Plano::ComoEscrito);
        ClientDataSet simples, simplesSeparadas;
        m.leLinhas(simples, mesDe, mesAte, fim, reserva);
        m.leLinhasSeparadas(simplesSeparadas, mesDe, mesAte, fim, reserva);
        // Printed while the plain plan is in force, so the comparison at the end covers the page
        // too, and not just the rows read directly.
        imprimeAnexoI(janela, de, ate);
        // Put back by hand as soon as the plain readings are done, so the comparisons don't run
        // under the changed plan. The guard remains for a way out before this line.
        RegrasEducacao::definePlano(RegrasEducacao::Plano::PelasFichas);
        QCOMPARE(DataPacket::write(simples), DataPacket::write(um));
        QCOMPARE(DataPacket::write(simplesSeparadas), DataPacket::write(um));
        QCOMPARE(m_docs.size(), std::size_t(2));
        QCOMPARE(DumpTexto(m_docs[1]), DumpTexto(m_docs[0]));
    }

    // A program whose only liquidation up to the end has no amount: the
    // line is listed (it has a liquidation) with 0,00, read a range of
    // commitments at a time as in the plain form. Its rows are removed
    // afterwards, so no other case sees them.
    void anexoIILiquidacaoSemValor()
    {
        prepara(2024);
        dm->Conexao.execute(QStringLiteral("UPDATE PARAMEDU SET RD = 'T'"));
        // The chain needed for a line: the program's name, an education allocation, an ordinary
        // commitment on it, and a liquidation of 10/02 whose VALOR is NULL. The commitment's own
        // 50,00 must not be taken for a liquidated amount.
        const QStringList insercoes{
            QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0090', 'Programa sem valor')"),
            QStringLiteral("INSERT INTO DESDIS (FICHA, TIPO, CFPRO, FONTE_STN, EXTRA, FUNCAO, SUBFUNCAO, PROGRAMA) "
                           "VALUES (90, 'EF', '12.361.0090', '1.500.0000', 'N', '12', '361', '0090')"),
            QStringLiteral("INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM) VALUES (90, NULL, 90, 'OR', '2024-01-10', 50.00)"),
            QStringLiteral("INSERT INTO FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES (9090, 90, NULL, '2024-02-10')")};
        const LinhasTemporarias temporarias(insercoes, {"DELETE FROM FX_LIQUIDACAO WHERE ID = 9090", "DELETE FROM DESPES WHERE PKEMP = 90",
                                                        "DELETE FROM DESDIS WHERE FICHA = 90",
                                                        "DELETE FROM TABPROGRAMA WHERE PROGRAMA = '0090'"});
        TFrmMaAnexo2 janela;
        imprimeAnexoI(janela, QStringLiteral("01012024"), QStringLiteral("30062024"));
        QCOMPARE(m_msgs, QStringList());
        QCOMPARE(m_docs.size(), std::size_t(1));
        // The name on the page shows that the line gets through to print. The data set is looked
        // at separately below, because a report could also drop or add lines.
        QVERIFY(DumpTexto(m_docs.front()).contains(QStringLiteral("Programa sem valor")));
        TdmMaAnexo02 &m = *janela._dmMaAnexo02();
        const QString reserva = RegrasEducacao::clausulaReserva(DbValue(QStringLiteral("T")), RegrasEducacao::Apelidos::Nenhum);
        // The month is January and the liquidation is of February, so the line is there on account
        // of the accumulated period alone. Its existence can't come from the month's column.
        const QDate mesDe(2024, 1, 1), mesAte(2024, 1, 31), fim(2024, 6, 30);
        ClientDataSet faixas, umaPorFaixa;
        m.leLinhas(faixas, mesDe, mesAte, fim, reserva);
        m.leLinhas(umaPorFaixa, mesDe, mesAte, fim, reserva, 1);
        // The amounts are checked inside the loop, so without this flag a missing line would skip
        // the checks and the case would pass.
        bool achou = false;
        for (faixas.first(); !faixas.eof(); faixas.next())
            if (faixas.value(QStringLiteral("PROGRAMA")).toString() == QLatin1String("0090")) {
                achou = true;
                QCOMPARE(faixas.value(QStringLiteral("ACUMULADO")).toDouble(), 0.0);
                QCOMPARE(faixas.value(QStringLiteral("VADEM_PERIODO")).toDouble(), 0.0);
            }
        QVERIFY(achou);
        // The plain form is the reference for both the normal reading and the one of one
        // commitment a range: an inner sum that skips NULL could lose the line in one of them and
        // keep it in another.
        const QByteArray simples = linhasComoEscritas(m, mesDe, mesAte, fim, reserva);
        QCOMPARE(DataPacket::write(faixas), simples);
        QCOMPARE(DataPacket::write(umaPorFaixa), simples);
    }

    // Commitments tied (PKEMPA) to a reserve commitment leave with it when
    // reserves are left out, whichever form reads them; a reserve tied to a
    // reserve leaves once. Period 10/03 to 20/05/2024 ("No mês" March):
    // program 0091 holds the reserve 91 (10,00 on 10/03), 92 tied to it
    // (20,00 on 12/03; 5,00 on 10/06, after the end), 93 tied to the
    // ordinary commitment 1 (7,00 on 02/04) and the reserve 95 tied to 91
    // (4,00 on 20/03); program 0092 only 94, tied to 91 (3,00 on 15/02).
    // RD 'T': 0091 41,00 up to the end, 34,00 in March; 0092 3,00 and 0,00.
    // RD 'F': 0091 7,00 and 0,00; 0092 not listed. A reserve of key 0
    // takes every commitment without a tie with it (the clause reads a
    // missing tie as 0): only 93 is left, in every line. Rows removed
    // afterwards.
    void anexoIIReservaAtada_data()
    {
        QTest::addColumn<QString>("rd");
        QTest::addColumn<bool>("reservaChaveZero");
        QTest::addColumn<QStringList>("linhas");
        // Up to 20/05 the first program has 10 + 20 + 7 + 4 = 41, as the 5,00 of June comes too
        // late. March has 10 + 20 + 4 = 34, since the 7,00 is of April.
        QTest::newRow("reserva conta") << QStringLiteral("T") << false
                                       << QStringList{QStringLiteral("0091=41.00/34.00"), QStringLiteral("0092=3.00/0.00")};
        QTest::newRow("reserva e atadas fora") << QStringLiteral("F") << false << QStringList{QStringLiteral("0091=7.00/0.00")};
        // The result equals the row above, reached another way: with key 0 a reserve, even the
        // exercise's own untied commitments leave. The comparison of whole packets is what holds
        // the reading forms to the same answer there.
        QTest::newRow("reserva de chave 0") << QStringLiteral("F") << true << QStringList{QStringLiteral("0091=7.00/0.00")};
    }

    void anexoIIReservaAtada()
    {
        QFETCH(QString, rd);
        QFETCH(bool, reservaChaveZero);
        QFETCH(QStringList, linhas);
        prepara(2024);
        // Not const, unlike the lists in the other cases, because the row with the reserve of key
        // 0 adds one more statement below.
        QStringList insercoes{
            QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0091', 'Programa com reserva')"),
            QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0092', 'Programa atado a reserva')"),
            QStringLiteral("INSERT INTO DESDIS (FICHA, TIPO, CFPRO, FONTE_STN, EXTRA, FUNCAO, SUBFUNCAO, PROGRAMA) "
                           "VALUES (91, 'EF', '12.361.0091', '1.500.0000', 'N', '12', '361', '0091')"),
            QStringLiteral("INSERT INTO DESDIS (FICHA, TIPO, CFPRO, FONTE_STN, EXTRA, FUNCAO, SUBFUNCAO, PROGRAMA) "
                           "VALUES (92, 'EF', '12.361.0092', '1.500.0000', 'N', '12', '361', '0092')"),
            QStringLiteral("INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM) VALUES (91, NULL, 91, 'RD', '2024-03-01', 100.00)"),
            QStringLiteral("INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM) VALUES (92, 91, 91, 'OR', '2024-03-02', 100.00)"),
            QStringLiteral("INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM) VALUES (93, 1, 91, NULL, '2024-03-02', 100.00)"),
            QStringLiteral("INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM) VALUES (94, 91, 92, 'OR', '2024-02-01', 100.00)"),
            QStringLiteral("INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM) VALUES (95, 91, 91, 'RD', '2024-03-03', 100.00)"),
            QStringLiteral("INSERT INTO FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES (9101, 91, 10.00, '2024-03-10')"),
            QStringLiteral("INSERT INTO FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES (9102, 92, 20.00, '2024-03-12')"),
            QStringLiteral("INSERT INTO FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES (9103, 92, 5.00, '2024-06-10')"),
            QStringLiteral("INSERT INTO FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES (9104, 93, 7.00, '2024-04-02')"),
            QStringLiteral("INSERT INTO FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES (9105, 94, 3.00, '2024-02-15')"),
            QStringLiteral("INSERT INTO FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES (9106, 95, 4.00, '2024-03-20')")};
        // The reserve itself has no liquidation. Its presence in DESPES is enough to change which
        // other commitments are left out.
        if (reservaChaveZero)
            insercoes << QStringLiteral("INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM) VALUES (0, NULL, 91, 'RD', '2024-03-01', 1.00)");
        // PKEMP = 0 is in the removal whether or not the row was added, so one list serves the
        // three rows of the table. The ranges must be widened if a commitment or liquidation is
        // added above.
        const LinhasTemporarias temporarias(insercoes, {"DELETE FROM FX_LIQUIDACAO WHERE ID BETWEEN 9101 AND 9106",
                                                        "DELETE FROM DESPES WHERE PKEMP BETWEEN 91 AND 95 OR PKEMP = 0",
                                                        "DELETE FROM DESDIS WHERE FICHA IN (91, 92)",
                                                        "DELETE FROM TABPROGRAMA WHERE PROGRAMA IN ('0091', '0092')"});
        TFrmMaAnexo2 janela;
        janela.show();
        // The module is reached through its window but nothing is printed. The case is about the
        // rows read, so the period is passed straight to the reading methods.
        TdmMaAnexo02 &m = *janela._dmMaAnexo02();
        const QString reserva = RegrasEducacao::clausulaReserva(DbValue(rd), RegrasEducacao::Apelidos::Nenhum);
        const QDate mesDe(2024, 3, 1), mesAte(2024, 3, 31), fim(2024, 5, 20);
        confereFormasAnexoII(m, mesDe, mesAte, fim, reserva, linhas);
    }

    // The rows each reading form of Anexo II risks, with the plain form's
    // answer. Program 0096 (allocation 96): commitment 960 with
    // liquidations on the end date (11,00), the day after (13,00), the
    // month's first day (17,00), its last day (-2,00) and one without a date
    // (19,00); 961 tied to the reserve 2000000001, of a key past every
    // liquidation's (23,00 on 05/04); 962 tied to the ordinary 2000000002
    // (29,00 on 06/04); 963 of no kind tied to the missing -5 (31,00 on
    // 07/04); a liquidation of the missing commitment 964 (37,00); 965 of
    // the FUNDEB allocation 98 (41,00). Program 0099: 966 liquidated only
    // on 25/03 (5,00). Program 0097's allocation has no commitment. "No
    // mês" is March; up to 20/05 or to 20/03 (the month's end past the
    // end date). Rows removed afterwards.
    void anexoIIBordas_data()
    {
        QTest::addColumn<QString>("rd");
        QTest::addColumn<QDate>("fim");
        QTest::addColumn<QStringList>("linhas");
        const QDate maio(2024, 5, 20), marco(2024, 3, 20);
        // Up to 20/05 program 0096 has 11 + 17 - 2 + 23 + 29 + 31 = 109, and March has 17 - 2 =
        // 15. The 13,00 is a day late, the 19,00 has no date, the 37,00 has no commitment and the
        // 41,00 belongs to the FUNDEB source, so none of them counts.
        QTest::newRow("reserva conta, bordas do período")
            << QStringLiteral("T") << maio << QStringList{QStringLiteral("0096=109.00/15.00"), QStringLiteral("0099=5.00/5.00")};
        // The 23,00 tied to the reserve leaves, 109 - 23 = 86. The ties to an ordinary commitment
        // and to a missing one don't make a commitment leave.
        QTest::newRow("atada a reserva de chave além das liquidações sai")
            << QStringLiteral("F") << maio << QStringList{QStringLiteral("0096=86.00/15.00"), QStringLiteral("0099=5.00/5.00")};
        // The end date cuts the accumulated column at 20/03, leaving 17,00, but not the month,
        // which still takes the -2,00 of 31/03. Program 0099 has its sole liquidation on 25/03,
        // inside the month and after the end, and isn't listed: the end date decides which lines
        // exist.
        QTest::newRow("mês além do fim, reserva conta") << QStringLiteral("T") << marco << QStringList{QStringLiteral("0096=17.00/15.00")};
        QTest::newRow("mês além do fim, reserva fora") << QStringLiteral("F") << marco << QStringList{QStringLiteral("0096=17.00/15.00")};
    }

    void anexoIIBordas()
    {
        QFETCH(QString, rd);
        QFETCH(QDate, fim);
        QFETCH(QStringList, linhas);
        prepara(2024);
        // %2 stands twice and both are filled by the same argument, so the program in CFPRO and
        // the one in PROGRAMA can't differ.
        const QString desdis = QStringLiteral("INSERT INTO DESDIS (FICHA, TIPO, CFPRO, FONTE_STN, EXTRA, FUNCAO, SUBFUNCAO, PROGRAMA) "
                                              "VALUES (%1, 'EF', '12.361.%2', '%3', 'N', '12', '361', '%2')");
        // The quotes come with the arguments and not with the pattern, so NULL can be given as a
        // bare word where another row gives 'OR' or a number. The liquidations' pattern does the
        // same with the date.
        const QString despes = QStringLiteral("INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM) VALUES (%1, %2, %3, %4, '2024-03-01', 100.00)");
        const QString liquidacao = QStringLiteral("INSERT INTO FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES (%1, %2, %3, %4)");
        // Order and keys matter: the two commitments above two thousand million stay within a
        // 32-bit integer yet lie beyond the keys that have liquidations, so a range built from the
        // liquidations' keys wouldn't reach them. Commitment 964 is left out on purpose of the
        // DESPES rows, though it has a liquidation.
        const QStringList insercoes{
            QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0096', 'Programa das bordas')"),
            QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0097', 'Programa sem empenho')"),
            QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0098', 'Programa do FUNDEB')"),
            QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0099', 'Programa do fim do mês')"),
            desdis.arg(96).arg(QStringLiteral("0096"), QStringLiteral("1.500.0000")),
            desdis.arg(97).arg(QStringLiteral("0097"), QStringLiteral("1.500.0000")),
            desdis.arg(98).arg(QStringLiteral("0098"), QStringLiteral("1.540.0000")),
            desdis.arg(99).arg(QStringLiteral("0099"), QStringLiteral("1.500.0000")),
            despes.arg(960).arg(QStringLiteral("NULL")).arg(96).arg(QStringLiteral("'OR'")),
            despes.arg(961).arg(QStringLiteral("2000000001")).arg(96).arg(QStringLiteral("'OR'")),
            despes.arg(962).arg(QStringLiteral("2000000002")).arg(96).arg(QStringLiteral("'OR'")),
            despes.arg(963).arg(QStringLiteral("-5")).arg(96).arg(QStringLiteral("NULL")),
            despes.arg(965).arg(QStringLiteral("NULL")).arg(98).arg(QStringLiteral("'OR'")),
            despes.arg(966).arg(QStringLiteral("NULL")).arg(99).arg(QStringLiteral("'OR'")),
            despes.arg(2000000001).arg(QStringLiteral("NULL")).arg(96).arg(QStringLiteral("'RD'")),
            despes.arg(2000000002).arg(QStringLiteral("NULL")).arg(96).arg(QStringLiteral("'OR'")),
            liquidacao.arg(9601).arg(960).arg(QStringLiteral("11.00"), QStringLiteral("'2024-05-20'")),
            liquidacao.arg(9602).arg(960).arg(QStringLiteral("13.00"), QStringLiteral("'2024-05-21'")),
            liquidacao.arg(9603).arg(960).arg(QStringLiteral("17.00"), QStringLiteral("'2024-03-01'")),
            liquidacao.arg(9604).arg(960).arg(QStringLiteral("-2.00"), QStringLiteral("'2024-03-31'")),
            liquidacao.arg(9605).arg(960).arg(QStringLiteral("19.00"), QStringLiteral("NULL")),
            liquidacao.arg(9606).arg(961).arg(QStringLiteral("23.00"), QStringLiteral("'2024-04-05'")),
            liquidacao.arg(9607).arg(962).arg(QStringLiteral("29.00"), QStringLiteral("'2024-04-06'")),
            liquidacao.arg(9608).arg(963).arg(QStringLiteral("31.00"), QStringLiteral("'2024-04-07'")),
            liquidacao.arg(9609).arg(964).arg(QStringLiteral("37.00"), QStringLiteral("'2024-04-08'")),
            liquidacao.arg(9610).arg(965).arg(QStringLiteral("41.00"), QStringLiteral("'2024-04-09'")),
            liquidacao.arg(9611).arg(966).arg(QStringLiteral("5.00"), QStringLiteral("'2024-03-25'"))};
        // The ranges cover the keys added above, with PKEMP >= 2000000001 for the two high ones.
        // The liquidation of 964 is removed by its own ID, as there is no commitment to find it
        // by.
        const LinhasTemporarias temporarias(insercoes, {"DELETE FROM FX_LIQUIDACAO WHERE ID BETWEEN 9601 AND 9611",
                                                        "DELETE FROM DESPES WHERE PKEMP BETWEEN 960 AND 966 OR PKEMP >= 2000000001",
                                                        "DELETE FROM DESDIS WHERE FICHA BETWEEN 96 AND 99",
                                                        "DELETE FROM TABPROGRAMA WHERE PROGRAMA BETWEEN '0096' AND '0099'"});
        TFrmMaAnexo2 janela;
        janela.show();
        const QString reserva = RegrasEducacao::clausulaReserva(DbValue(rd), RegrasEducacao::Apelidos::Nenhum);
        confereFormasAnexoII(*janela._dmMaAnexo02(), QDate(2024, 3, 1), QDate(2024, 3, 31), fim, reserva, linhas);
    }

    // "No mês" is the calendar month of the start date in the exercise's
    // year, whatever year was typed.
    void anexoIIJanelaMes()
    {
        QCOMPARE(TdmMaAnexo02::janelaMes(QDate(2024, 3, 10), 2024), std::pair(QDate(2024, 3, 1), QDate(2024, 3, 31)));
        // February 2023 is typed but the exercise is 2024, so the month must end on the 29th.
        // Taking the last day from the typed year would give the 28th.
        QCOMPARE(TdmMaAnexo02::janelaMes(QDate(2023, 2, 10), 2024), std::pair(QDate(2024, 2, 1), QDate(2024, 2, 29)));
    }

    // A print without data, then one with data: names and group headers
    // are back in the second.
    void anexoIIVazioDepoisCheio()
    {
        // One window serves both prints on purpose. Whatever the empty print hides or clears in
        // the report has to be set again by the next one, and a new window would conceal a failure
        // to do so.
        prepara(2024);
        TFrmMaAnexo2 janela;
        imprimeAnexoI(janela, QStringLiteral("01012020"), QStringLiteral("05012020"));
        imprimeAnexoI(janela, QStringLiteral("10032024"), QStringLiteral("20052024"));
        QCOMPARE(m_docs.size(), std::size_t(2));
        // Asked with count and not at, because at throws for a label that isn't in the map, and
        // the label's absence is the expected result here.
        QCOMPARE(RespostasEducacao::textos(DumpTexto(m_docs[0])).count(QStringLiteral("NOME")), std::size_t(0));
        QCOMPARE(RespostasEducacao::textos(DumpTexto(m_docs[1])).at(QStringLiteral("NOME")), QStringList{QStringLiteral("Educação")});
    }

    // --------------------------------------------------------- Anexo III

    void anexoIII_data() { RespostasAnexosMA::linhas(RespostasAnexosMA::anexoIII()); }

    // After the printed figures, the expense lines are read by several routes: one query against
    // one per lookup, lists of allocations against a walk over them, and the default plan against
    // the plain one. The teachers' pay applied is followed along the same routes, as leDespesas
    // returns it with the lines.
    void anexoIII()
    {
        QFETCH(int, ano);
        QFETCH(QString, est);
        QFETCH(QStringList, esperados);
        prepara(ano, est);
        TFrmMaAnexo3 janela;
        QVERIFY(janela.grupoDespesa && !janela.grupoDespesa->isVisibleTo(&janela));
        imprimeAnexoI(janela, QStringLiteral("01032024"), QStringLiteral("31032024"));
        QCOMPARE(m_msgs, QStringList());
        QCOMPARE(m_docs.size(), std::size_t(1));
        RespostasEducacao::confere(RespostasEducacao::textos(DumpTexto(m_docs.front())), esperados);
        // no wait window in this annex
        QCOMPARE(m_espera, QStringList());

        // the resources ignore the start date
        imprimeAnexoI(janela, QStringLiteral("31032024"), QStringLiteral("31032024"));
        QCOMPARE(m_docs.size(), std::size_t(2));
        // Two dumps of the same window, the first over March and the second over its last day. The
        // resources and the applied revenue must match. The expense lines aren't compared, since
        // the start date does count for them.
        const auto a = RespostasEducacao::textos(DumpTexto(m_docs[0])), b = RespostasEducacao::textos(DumpTexto(m_docs[1]));
        QCOMPARE(b.at(QStringLiteral("VALOR")), a.at(QStringLiteral("VALOR")));
        QCOMPARE(b.at(QStringLiteral("ppreceitaaplicada")), a.at(QStringLiteral("ppreceitaaplicada")));

        // the expense lines in one query are the lookups of the two sums
        TdmMaAnexo03 &m = *janela._dmMaAnexo03();
        const Era era = MascarasAnexoI::eraDe(ano, LayoutApos2018(dm->Conexao));
        for (const QString &rd : {QStringLiteral("F"), QStringLiteral("T")}) {
            const QString reserva = RegrasEducacao::clausulaReserva(DbValue(rd), RegrasEducacao::Apelidos::Nenhum);
            // With the end on 30/04, one start gives a period of two months and the other of one,
            // so the period column changes while the accumulated one shouldn't care.
            for (const QDate &de : {QDate(2024, 3, 1), QDate(2024, 4, 1)}) {
                ClientDataSet um, porConsulta;
                m.leDespesas(um, era, de, QDate(2024, 4, 30), reserva);
                m.leDespesasPorConsulta(porConsulta, era, de, QDate(2024, 4, 30), reserva);
                QCOMPARE(DataPacket::write(um), DataPacket::write(porConsulta));
            }
        }

        // The liquidated stage written plainly (from the liquidations) gives
        // the same expense lines, over a month and up to the end date, and
        // the same report.
        struct PlanoDeVolta
        {
            ~PlanoDeVolta() { RegrasEducacao::definePlano(RegrasEducacao::Plano::PelasFichas); }
        } deVolta;
        // The reserve option is given as a clause and not written to PARAMEDU, so the report
        // printed at the end still uses the option it had in the first print.
        for (const QString &rd : {QStringLiteral("F"), QStringLiteral("T")}) {
            const QString reserva = RegrasEducacao::clausulaReserva(DbValue(rd), RegrasEducacao::Apelidos::Nenhum);
            // The first, a middle and the last month of the year. The period begins on the first
            // day of the end's month, so in January the period and the accumulated sums cover the
            // same days.
            for (const QDate &ate : {QDate(2024, 1, 31), QDate(2024, 4, 30), QDate(2024, 12, 31)}) {
                ClientDataSet fichas, simples, simplesPorConsulta;
                // the teachers' pay applied comes with the lines' pass; alone
                // in the plain form, and whatever the reserve option
                const Decimal aplicado = m.leDespesas(fichas, era, QDate(2024, ate.month(), 1), ate, reserva);
                // the allocations' lists (one allocation a list, one
                // liquidation a range) and the walk give the same
                for (const TdmMaAnexo03::Leitura &l : {TdmMaAnexo03::Leitura{1, 1, true}, TdmMaAnexo03::Leitura{1000, 100000, false}}) {
                    ClientDataSet outra;
                    // The returned amount and the rows are separate results of one call, so both
                    // are compared. A reading could get the lines right and still miss an
                    // allocation that counts only as applied.
                    QCOMPARE(m.leDespesas(outra, era, QDate(2024, ate.month(), 1), ate, reserva, l), aplicado);
                    QCOMPARE(DataPacket::write(outra), DataPacket::write(fichas));
                }
                // The plain readings stand together between this switch and the one after them,
                // with no check in between. A check that failed here would leave the function, and
                // the guard is there for that and for exceptions.
                RegrasEducacao::definePlano(RegrasEducacao::Plano::ComoEscrito);
                const Decimal aplicadoSimples = m.leDespesas(simples, era, QDate(2024, ate.month(), 1), ate, reserva);
                m.leDespesasPorConsulta(simplesPorConsulta, era, QDate(2024, ate.month(), 1), ate, reserva);
                const Decimal aplicadoSozinho = m.leAplicado(era, ate);
                // Put back inside the loop, as the next turn's first reading must run under the
                // default plan. Otherwise the plain form would be compared with itself.
                RegrasEducacao::definePlano(RegrasEducacao::Plano::PelasFichas);
                QCOMPARE(DataPacket::write(fichas), DataPacket::write(simples));
                QCOMPARE(DataPacket::write(simplesPorConsulta), DataPacket::write(simples));
                QCOMPARE(aplicado, aplicadoSimples);
                QCOMPARE(aplicado, aplicadoSozinho);
                // leAplicado is asked again, now under the default plan. The call before it ran
                // under the plain one, so the two together cover the amount read alone in both
                // plans.
                QCOMPARE(aplicado, m.leAplicado(era, ate));
            }
        }
        RegrasEducacao::definePlano(RegrasEducacao::Plano::ComoEscrito);
        imprimeAnexoI(janela, QStringLiteral("01032024"), QStringLiteral("31032024"));
        RegrasEducacao::definePlano(RegrasEducacao::Plano::PelasFichas);
        QCOMPARE(m_docs.size(), std::size_t(3));
        // Held against the first print and not the second, because those two share the period of
        // March.
        QCOMPARE(DumpTexto(m_docs[2]), DumpTexto(m_docs[0]));
    }

    // Anexo III's FUNDEB lines from 2022 over the second quarter (01/04 to
    // 30/06/2024), however the allocations' commitments are read. Program
    // 0081 holds allocations 81 (FM, the teachers' pay applied) and 82
    // (FO). 81: commitment 81, 100,00 on 10/02 (before the period), 50,00
    // on 05/05, 999,00 on 01/07 (after the end); the reserve 82, 40,00 on
    // 15/04. 82: 83 without a kind, 30,00 on 30/06; 84 tied to the reserve
    // 82, 20,00 on 01/04; 89 entered on 01/08, after the end, liquidated
    // 5,00 on 20/06 (before it was entered: counted) or on 05/08 (not).
    // Allocation 83 has no function (not a line, applied: 70,00 on 10/03);
    // 84 a line without a program, whose 11,00 on 01/05 no line takes.
    // RD 'T': 0081 140,00 in the period, 240,00 up to the end (plus 5,00
    // each with 89's). RD 'F': 80,00 and 180,00 (plus 5,00 each). Applied,
    // whatever the option: allocation 2 800,00 + 81's 190,00 + 83's 70,00
    // = 1.060,00. Rows removed afterwards.
    void anexoIIILinhasDoFundeb_data()
    {
        QTest::addColumn<QString>("rd");
        QTest::addColumn<bool>("liquidadoAntesDoEmpenho");
        QTest::addColumn<QString>("linha");
        // In the quarter: 50 + 40 + 30 + 20 = 140. Up to the end the 100,00 of February comes in,
        // 240. Without the reserve and the commitment tied to it, the 40 and the 20 leave both
        // sums, giving 80 and 180.
        QTest::newRow("reserva conta") << QStringLiteral("T") << false << QStringLiteral("0081=140.00/240.00");
        // The 5,00 liquidated on 20/06 enters both columns although its commitment is dated 01/08:
        // the liquidation's date decides, so a reading that first discards commitments entered
        // after the end would lose it.
        QTest::newRow("reserva conta, liquidação antes do empenho") << QStringLiteral("T") << true << QStringLiteral("0081=145.00/245.00");
        QTest::newRow("reserva e atadas fora") << QStringLiteral("F") << false << QStringLiteral("0081=80.00/180.00");
        QTest::newRow("reserva fora, liquidação antes do empenho") << QStringLiteral("F") << true << QStringLiteral("0081=85.00/185.00");
    }

    void anexoIIILinhasDoFundeb()
    {
        QFETCH(QString, rd);
        QFETCH(bool, liquidadoAntesDoEmpenho);
        QFETCH(QString, linha);
        prepara(2024);
        const QString desdis = QStringLiteral("INSERT INTO DESDIS (FICHA, TIPO, CFPRO, FONTE_STN, COMPFR_STN, CATEC, EXTRA, FUNCAO, SUBFUNCAO, "
                                              "PROGRAMA) VALUES ");
        const QString despes = QStringLiteral("INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM) VALUES ");
        const QString liquidacao = QStringLiteral("INSERT INTO FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES ");
        // The last liquidation is the one that varies: its date is 20/06 or 05/08 according to the
        // row, on either side of the end date. The rest of the data is the same in the four rows,
        // so a difference comes from that date or the reserve option.
        const QStringList insercoes{
            QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0081', 'Programa do FUNDEB')"),
            desdis + QStringLiteral("(81, 'FM', '12.361.0081', '1.540.0000', '1070', '3.1.90.11.00', 'N', '12', '361', '0081')"),
            desdis + QStringLiteral("(82, 'FO', '12.361.0081', '1.541.0000', NULL, '3.3.90.30.00', 'N', '12', '361', '0081')"),
            desdis + QStringLiteral("(83, 'FM', '12.361.0083', '1.540.0000', '1070', '3.1.90.11.00', 'N', NULL, '361', '0083')"),
            desdis + QStringLiteral("(84, 'FO', '12.361', '1.540.0000', NULL, '3.3.90.30.00', 'N', '12', '361', NULL)"),
            despes + QStringLiteral("(81, NULL, 81, 'OR', '2024-01-10', 2000.00)"),
            despes + QStringLiteral("(82, NULL, 81, 'RD', '2024-03-01', 100.00)"),
            despes + QStringLiteral("(83, NULL, 82, NULL, '2024-03-05', 100.00)"),
            despes + QStringLiteral("(84, 82, 82, 'OR', '2024-03-06', 100.00)"),
            despes + QStringLiteral("(85, NULL, 83, 'OR', '2024-01-15', 100.00)"),
            despes + QStringLiteral("(86, NULL, 84, 'OR', '2024-02-01', 100.00)"),
            despes + QStringLiteral("(89, NULL, 82, 'OR', '2024-08-01', 100.00)"),
            liquidacao + QStringLiteral("(9801, 81, 100.00, '2024-02-10')"),
            liquidacao + QStringLiteral("(9802, 81, 50.00, '2024-05-05')"),
            liquidacao + QStringLiteral("(9803, 81, 999.00, '2024-07-01')"),
            liquidacao + QStringLiteral("(9804, 82, 40.00, '2024-04-15')"),
            liquidacao + QStringLiteral("(9805, 83, 30.00, '2024-06-30')"),
            liquidacao + QStringLiteral("(9806, 84, 20.00, '2024-04-01')"),
            liquidacao + QStringLiteral("(9807, 85, 70.00, '2024-03-10')"),
            liquidacao + QStringLiteral("(9808, 86, 11.00, '2024-05-01')"),
            liquidacao + QStringLiteral("(9809, 89, 5.00, '%1')").arg(liquidadoAntesDoEmpenho ? QStringLiteral("2024-06-20")
                                                                                              : QStringLiteral("2024-08-05"))};
        const LinhasTemporarias temporarias(insercoes, {"DELETE FROM FX_LIQUIDACAO WHERE ID BETWEEN 9801 AND 9809",
                                                        "DELETE FROM DESPES WHERE PKEMP BETWEEN 81 AND 89",
                                                        "DELETE FROM DESDIS WHERE FICHA BETWEEN 81 AND 84",
                                                        "DELETE FROM TABPROGRAMA WHERE PROGRAMA = '0081'"});
        TFrmMaAnexo3 janela;
        janela.show();
        TdmMaAnexo03 &m = *janela._dmMaAnexo03();
        const QString reserva = RegrasEducacao::clausulaReserva(DbValue(rd), RegrasEducacao::Apelidos::Nenhum);
        const QDate de(2024, 4, 1), ate(2024, 6, 30);
        // Like programas009 but for this annex's columns, and with NULL shown as "-". The line
        // without a program must be seen too, and a NULL amount mustn't pass for 0.00.
        auto programas = [](ClientDataSet &ds) {
            QStringList r;
            for (ds.first(); !ds.eof(); ds.next()) {
                const DbValue programa = ds.value(QStringLiteral("PROGRAMA"));
                if (programa.isNull() || programa.toString().startsWith(QLatin1String("008")))
                    r << QStringLiteral("%1=%2/%3")
                             .arg(programa.isNull() ? QStringLiteral("-") : programa.toString(),
                                  ds.value(QStringLiteral("empenhado")).isNull()
                                      ? QStringLiteral("-")
                                      : QString::number(ds.value(QStringLiteral("empenhado")).toDouble(), 'f', 2),
                                  ds.value(QStringLiteral("acumulado")).isNull()
                                      ? QStringLiteral("-")
                                      : QString::number(ds.value(QStringLiteral("acumulado")).toDouble(), 'f', 2));
            }
            return r;
        };
        ClientDataSet lista;
        const Decimal aplicado = m.leDespesas(lista, Era::Desde2022, de, ate, reserva, TdmMaAnexo03::Leitura{1000, 100000, true});
        // The line without a program comes first and has no amounts, although its allocation has
        // 11,00 liquidated in the period. Having two entries also shows that the allocation
        // without a function made no line.
        QCOMPARE(programas(lista), (QStringList{QStringLiteral("-=-/-"), linha}));
        // 800 + (100 + 50 + 40) + 70 = 1.060. The reserve's 40,00 is in it whatever RD says, so
        // the same figure serves the four rows. It is written with four decimals, as the amount
        // isn't yet rounded for print.
        QCOMPARE(aplicado, dec("1060.0000"));
        const QByteArray esperado = DataPacket::write(lista);
        // the same read through one allocation a list and small ranges, by
        // walking the allocations, chosen by the file's order, and written
        // plainly; over the period, up to April, and the year
        struct PlanoDeVolta
        {
            ~PlanoDeVolta() { RegrasEducacao::definePlano(RegrasEducacao::Plano::PelasFichas); }
        } deVolta;
        for (const auto &[inicio, fim] : {std::pair(de, ate), std::pair(QDate(2024, 4, 1), QDate(2024, 4, 30)),
                                          std::pair(QDate(2024, 12, 1), QDate(2024, 12, 31))}) {
            // The plain form is read first in each period and the plan put back before the other
            // readings, so it is the reference and they run as the annex normally does.
            RegrasEducacao::definePlano(RegrasEducacao::Plano::ComoEscrito);
            ClientDataSet simples;
            const Decimal aplicadoSimples = m.leDespesas(simples, Era::Desde2022, inicio, fim, reserva);
            RegrasEducacao::definePlano(RegrasEducacao::Plano::PelasFichas);
            // The packet checked by hand belongs to the first period alone. For April and December
            // the plain form is the sole measure, so there the readings are compared with each
            // other.
            if (fim == ate)
                QCOMPARE(DataPacket::write(simples), esperado);
            for (const TdmMaAnexo03::Leitura &l : {TdmMaAnexo03::Leitura{1000, 100000, true}, TdmMaAnexo03::Leitura{1, 1, true},
                                                   TdmMaAnexo03::Leitura{1000, 100000, false}, TdmMaAnexo03::Leitura{}}) {
                ClientDataSet ds;
                // The amount applied is compared before the rows, on the same call. ds is new in
                // each turn, so no row from the previous reading can be left in it.
                QCOMPARE(m.leDespesas(ds, Era::Desde2022, inicio, fim, reserva, l), aplicadoSimples);
                QCOMPARE(DataPacket::write(ds), DataPacket::write(simples));
            }
        }
    }

    // The legal minimum: 60 % up to 2020, 70 % from 2021.
    void minimoLegal_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<QString>("receita");
        QTest::addColumn<QString>("minimo");
        QTest::newRow("2020: 60 %") << 2020 << "1000000.00" << "600000.0000";
        QTest::newRow("2021: 70 %") << 2021 << "1000000.00" << "700000.0000";
        // 0,01 x 70 % = 0,0070. Rounded to cents it would be 0,01, so the row shows that the
        // minimum keeps four decimals.
        QTest::newRow("quatro casas") << 2021 << "0.01" << "0.0070";
    }

    void minimoLegal()
    {
        QFETCH(int, ano);
        QFETCH(QString, receita);
        QFETCH(QString, minimo);
        QCOMPARE(TdmMaAnexo03::minimoLegal(*Decimal::parse(receita), ano), *Decimal::parse(minimo));
    }

    // Only the start edit's keys fill the end date in Anexo III.
    void anexoIIIPreencheSoPeloInicio()
    {
        TFrmMaAnexo3 janela;
        janela.show();
        QTest::keyClicks(janela.edtInicio, QStringLiteral("15022024"));
        // The key goes straight to the end edit, with a valid start date already typed, so the
        // fill is withheld because of where the key was pressed and not for want of a date. The
        // same start then fills it from its own edit.
        QTest::keyClick(janela.edtFim, Qt::Key_Up);
        QCOMPARE(janela.edtFim->displayText(), QStringLiteral("__/__/____"));
        QTest::keyClick(janela.edtInicio, Qt::Key_Down);
        QCOMPARE(janela.edtFim->displayText(), QStringLiteral("29/02/2024"));
    }

    // --------------------------------------------------------- Anexo VII

    void anexoVII_data() { RespostasAnexosMA::linhas(RespostasAnexosMA::anexoVII()); }

    void anexoVII()
    {
        QFETCH(QString, estagio);
        QFETCH(QStringList, esperados);
        prepara(2023);
        TFrmMaAnexo7 janela;
        // In contrast with annexes II and III, the stage can be chosen here, so the group must be
        // on show in the window.
        QVERIFY(janela.grupoDespesa->isVisibleTo(&janela));
        // The table gives the object name of a radio button, and findChild returns null for a name
        // it doesn't find, so a row's text must match the form exactly. It is chosen before
        // printing, since the stage decides which expense is summed.
        janela.findChild<QRadioButton *>(estagio)->setChecked(true);
        imprimeAnexoI(janela, QStringLiteral("01032024"), QStringLiteral("31032024"));
        QCOMPARE(m_msgs, QStringList());
        QCOMPARE(m_docs.size(), std::size_t(1));
        const auto t = RespostasEducacao::textos(DumpTexto(m_docs.front()));
        RespostasEducacao::confere(t, esperados);
        // This annex prints no line with the city and date, so the label must be missing from the
        // dump altogether and not merely blank.
        QCOMPARE(t.count(QStringLiteral("nomedata")), std::size_t(0));
        QCOMPARE(m_espera, (QStringList{QStringLiteral("mostra"), QStringLiteral("fecha")}));

        // RECEITA_NIVEL read once for entries 2 and 3, the agreements and
        // the RIT, and read for each of them (as the rules write them): the
        // same rows and the same report, over the month and the year
        struct PlanoDeVolta
        {
            ~PlanoDeVolta() { RegrasEducacao::definePlano(RegrasEducacao::Plano::PelasFichas); }
        } deVolta;
        TdmMAanexo7 &m = *janela._dmMAanexo7();
        for (const QString &ate : {QStringLiteral("31032024"), QStringLiteral("31122024")}) {
            // Entry 0 holds what the default plan gives and entry 1 the plain one, filled by two
            // prints from the same window.
            QByteArray tabelas[2];
            QString dumps[2];
            for (int i = 0; i < 2; ++i) {
                RegrasEducacao::definePlano(i ? RegrasEducacao::Plano::ComoEscrito : RegrasEducacao::Plano::PelasFichas);
                imprimeAnexoI(janela, QStringLiteral("01012024"), ate);
                // The revenue and education tables are joined into one byte string after the print
                // has filled them. The copy is needed because the next print fills the same data
                // sets again.
                tabelas[i] = DataPacket::write(m.Q1) + DataPacket::write(m.QEducacao);
                // The latest document and not a fixed index, as the prints of this case pile up in
                // m_docs: one above and two for each end date.
                dumps[i] = DumpTexto(m_docs.back());
            }
            QCOMPARE(tabelas[0], tabelas[1]);
            QCOMPARE(dumps[0], dumps[1]);
            // Two empty tables would also be equal, so the comparison means something just when
            // there are rows in both.
            QVERIFY(m.Q1.recordCount() >= 2 && m.QEducacao.recordCount() >= 1);
        }
    }

    // The period checks of Anexo VII: its own messages and the order.
    void anexoVIIDatas_data()
    {
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("ate");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        QTest::newRow("início vazio") << "" << "31032024" << "Preencha a data Inicial!" << "evDataIni";
        QTest::newRow("fim vazio") << "01032024" << "" << "Preencha a data Final!" << "evDataFim";
        // Both dates are valid one by one, so this is reached after the two checks for empty ones.
        // The focus returns to the start edit, not to the end date the message speaks of first.
        QTest::newRow("fim antes do início") << "31122024" << "01012024" << "Data final menor que data inicial! Verifique" << "evDataIni";
        // An empty message marks a period that must print. One day is a valid period, so the order
        // check has to refuse an end before the start and not an equal one.
        QTest::newRow("o mesmo dia passa") << "15032024" << "15032024" << "" << "";
    }

    void anexoVIIDatas()
    {
        QFETCH(QString, de);
        QFETCH(QString, ate);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        prepara(2023);
        TFrmMaAnexo7 janela;
        QApplication::setActiveWindow(&janela);
        imprimeAnexoI(janela, de, ate);
        // The accepted period ends here, with its document and no message. The checks below are
        // for a refused one: no document, no wait window and the focus on the edit to correct.
        if (mensagem.isEmpty()) {
            QCOMPARE(m_msgs, QStringList());
            QCOMPARE(m_docs.size(), std::size_t(1));
            return;
        }
        QCOMPARE(m_msgs, QStringList{mensagem});
        QVERIFY(m_docs.empty());
        QCOMPARE(m_espera, QStringList());
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), foco);
    }
};

// Creates the application object the windows need and runs the slots. The moc file is included
// after it because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TestTcemaAnnexes)
#include "test_tcema_annexes.moc"
