/*
 * Drives the report signatures window and its data module against a scratch Firebird database and
 * checks what ends up in the table. Each database test creates its own database, builds
 * PARAMRELATORIO with criaTabela and opens a data module on it. Input goes in as key events and
 * button handlers, and results are read back with separate queries, so the dataset in memory and
 * the stored rows are compared independently. Row 2 belongs to the window; row 1 stands for
 * somebody else's data and has to come through unchanged.
 */
#include "framework/reports/ConvencoesRelatorio.h"
#include "framework/firebird/FbClient.h"
#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbStatement.h"
#include "framework/windows/TForm.h"
#include "framework/report_windows/TFrmAssRel.h"
#include "framework/reports/TdmAssRelatorio.h"
#include "framework/firebird/Win1252.h"
#include "tests/support/TestDatabase.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Every character here exists in Windows-1252, so the name can be stored and compared byte for
// byte without loss.
const QString nomeAcentuado = QStringLiteral("João Conceição Müller ªº");

void criaTabela(FbConnection &db)
{
    // CPF13 is the column behind the third signature's document, between CPF2 and CPF4; the tests
    // below rely on that spelling.
    db.execute("CREATE TABLE PARAMRELATORIO (ID INTEGER NOT NULL PRIMARY KEY, ASSINAR577 VARCHAR(1),"
               " NOME1 VARCHAR(80), CARGO1 VARCHAR(80), NOME2 VARCHAR(80), CARGO2 VARCHAR(80),"
               " NOME3 VARCHAR(80), CARGO3 VARCHAR(80), NOME4 VARCHAR(80), CARGO4 VARCHAR(80),"
               " ASSINA1 VARCHAR(1), ASSINA2 VARCHAR(1), ASSINA3 VARCHAR(1), ASSINA4 VARCHAR(1),"
               " CPF1 VARCHAR(18), CPF2 VARCHAR(18), CPF13 VARCHAR(18), CPF4 VARCHAR(18))");
    // another module's row, which this module never touches
    db.execute("INSERT INTO PARAMRELATORIO (ID, NOME1, ASSINA1, CPF13) VALUES (1, 'Outro', 'S', '1')");
    // a save that the database refuses
    db.execute("CREATE EXCEPTION RECUSA 'recusado'");
    // Lets a test provoke a failed save at will: CARGO4 = 'RECUSA' raises the exception on insert
    // or update. A null CARGO4 makes the condition unknown, so ordinary saves pass.
    db.execute("CREATE TRIGGER PARAM_RECUSA FOR PARAMRELATORIO BEFORE INSERT OR UPDATE AS BEGIN"
               " IF (NEW.CARGO4 = 'RECUSA') THEN EXCEPTION RECUSA; END");
}

// Dumps the whole table as text so that two moments can be compared with one string. The order by
// ID keeps row 1 on the first line, which the tests cut out to check it alone.
QString tabela(FbConnection &db)
{
    const FbResult r = db.select("SELECT * FROM PARAMRELATORIO ORDER BY ID");
    QString out;
    for (const auto &linha : r.rows) {
        for (const auto &v : linha)
            out += v.toString() + QLatin1Char('|');
        out += QLatin1Char('\n');
    }
    return out;
}

// The cast to OCTETS returns the stored bytes with no character set conversion on the way. A
// missing row gives a marker text, so the comparison fails readably instead of indexing an empty
// result.
QByteArray bytesNome1(FbConnection &db)
{
    const FbResult r = db.select("SELECT CAST(NOME1 AS VARCHAR(80) CHARACTER SET OCTETS) FROM PARAMRELATORIO WHERE ID = 2");
    return r.rows.empty() ? QByteArray("<sem linha>") : r.rows[0][0].toBytes();
}

// Types the text key by key, accented letters too.
void digita(QWidget *w, const QString &texto)
{
    // The key code is the same for each character because a line edit inserts the text carried by
    // the event, not the key.
    for (const QChar ch : texto)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_A, QString(ch), Qt::NoModifier);
}

} // namespace

class TestAssinaturas : public QObject
{
    Q_OBJECT

    QStringList m_paginas;

private slots:
    // page views are recorded here, never sent (nor the analytics settings written)
    void initTestCase()
    {
        defineRelatorioPagina([this](const QString &pagina, const QString &titulo) {
            m_paginas << pagina + QLatin1Char('|') + titulo;
        });
    }

    void cleanupTestCase()
    {
        // The recorder captures this object, so it is replaced by an empty function before the
        // object goes away.
        defineRelatorioPagina({});
        FbClient::shutdown();
    }

    void janelaRelataPagina()
    {
        FbConnection db(TestDatabase::scratch(QString(), QStringLiteral("assinaturas_pagina")));
        db.create();
        criaTabela(db);
        TdmAssRelatorio dados(db);
        TFrmAssRel w(dados);
        // Cleared after the window is built, so the comparison covers only what show() reports:
        // exactly one entry, with the form name as both page and title.
        m_paginas.clear();
        w.show();
        QCOMPARE(m_paginas, QStringList{QStringLiteral("TFrmAssRel|TFrmAssRel")});
        w.reject();
    }

    // Follows one data module through a save, two abandoned edits and a refused save that is then
    // corrected. The steps depend on each other: each one starts from the row the previous one
    // left.
    void janelaGravaLinha2EDescartaOQueNaoSalvou()
    {
        FbConnection db(TestDatabase::scratch(QString(), QStringLiteral("assinaturas")));
        db.create();
        criaTabela(db);
        const QString outraLinha = tabela(db);
        TdmAssRelatorio dm(db);
        QStringList mensagens;
        {
            TFrmAssRel janela(dm);
            janela.mensagem = [&](const QString &m) { mensagens << m; };
            janela.show();
            // no row 2 yet: the window starts a new one
            QCOMPARE(dm.cdsPARAM.state(), ClientDataSet::State::Insert);
            QCOMPARE(janela.btncancel->text(), QStringLiteral("Cancela"));
            // The window's arrays count from 0 and the columns from 1: nome[0] is NOME1 and cpf[2]
            // is CPF13. The document typed next has 18 characters, the full width of its column.
            digita(janela.nome[0], nomeAcentuado);
            digita(janela.cpf[2], "12.345.678/0001-90");
            janela.assina[0]->setChecked(true);
            janela.assina[2]->setChecked(true);
            janela.btnokClick();
            // Comparing the whole list also proves that a save gives one message and no more. The
            // window then stays open, editing the stored row, and its button changes from
            // "Cancela" to "Fechar".
            QCOMPARE(mensagens, QStringList("Salvo com sucesso!"));
            QCOMPARE(janela.btncancel->text(), QStringLiteral("Fechar"));
            QCOMPARE(dm.cdsPARAM.state(), ClientDataSet::State::Edit);
            QVERIFY(janela.isVisible());
        }
        QCOMPARE(bytesNome1(db), Win1252::encode(nomeAcentuado));
        // In UTF-8 the same letter would be the bytes C3 A3, and no other letter of the name
        // contains E3, so this rules out text stored unconverted.
        QVERIFY(bytesNome1(db).contains('\xe3')); // "ã" as its Windows-1252 byte
        FbResult r = db.select("SELECT ASSINA1, ASSINA2, ASSINA3, CPF13 FROM PARAMRELATORIO WHERE ID = 2");
        QCOMPARE(r.rows.at(0)[0].toString(), QStringLiteral("S"));
        // A box never ticked is stored as an empty value, not as a "no" letter.
        QCOMPARE(r.rows.at(0)[1].toString(), QString());
        QCOMPARE(r.rows.at(0)[2].toString(), QStringLiteral("S"));
        QCOMPARE(r.rows.at(0)[3].toString(), QStringLiteral("12.345.678/0001-90"));
        QVERIFY(tabela(db).startsWith(outraLinha.section('\n', 0, 0)));

        // edits closed without a save: the database and the reports' data keep the saved row
        const QString salvo = tabela(db);
        // Pass 0 closes the window and pass 1 presses Escape; both ways out have to discard the
        // edits. The data module is shared by the passes, so an edit left behind would show up in
        // the checks on it.
        for (int modo = 0; modo < 2; ++modo) {
            TFrmAssRel janela(dm);
            janela.mensagem = [&](const QString &m) { mensagens << m; };
            janela.show();
            digita(janela.nome[1], "Não salvo");
            janela.assina[0]->setChecked(false);
            if (modo == 0)
                janela.close();
            else
                QTest::keyClick(&janela, Qt::Key_Escape);
            QVERIFY(!janela.isVisible());
            QCOMPARE(tabela(db), salvo);
            QCOMPARE(dm.cdsPARAM.asString("NOME2"), QString());
            QCOMPARE(dm.cdsPARAM.asString("ASSINA1"), QStringLiteral("S"));
            // No pending change may remain, or a later save would write the abandoned edit along
            // with its own.
            QCOMPARE(dm.cdsPARAM.changeCount(), 0);
            Relatorio rel;
            rel.sumario.altura = 40;
            adicionaAssinaturas(rel.sumario, "ppRegAss1", QPointF(), dm.ppDBPARAM);
            // The report reads the same data module as the window. Had the unticked ASSINA1 or the
            // typed NOME2 survived, the visibility or the printed name would differ here.
            mostraAssinaturas(rel, dm);
            QVERIFY(rel.componente("nome1")->visivel);
            QVERIFY(!rel.componente("nome2")->visivel);
            QVERIFY(DumpTexto(rel.gera()).contains(QStringLiteral("|nome1|") + nomeAcentuado + '\n'));
        }
        // Still the single message of the first save: leaving without saving says nothing.
        QCOMPARE(mensagens.size(), 1);

        // a refused save: "Erro ao salvar!", nothing written, the window and its edits stay
        TFrmAssRel janela(dm);
        janela.mensagem = [&](const QString &m) { mensagens << m; };
        janela.show();
        digita(janela.nome[3], "Quarto");
        // This value trips the trigger, so the database itself rejects the row while the window's
        // own handling is under test.
        digita(janela.cargo[3], "RECUSA");
        janela.btnokClick();
        QCOMPARE(mensagens.last(), QStringLiteral("Erro ao salvar!"));
        QCOMPARE(tabela(db), salvo);
        QVERIFY(janela.isVisible());
        QCOMPARE(dm.cdsPARAM.asString("NOME4"), QStringLiteral("Quarto"));
        QCOMPARE(janela.btncancel->text(), QStringLiteral("Cancela"));
        // corrected, it saves
        janela.cargo[3]->clear();
        // Typing adds to what the field holds. Without the clear it would read "RECUSATesoureiro",
        // which the trigger accepts but the comparison below does not.
        digita(janela.cargo[3], "Tesoureiro");
        janela.btnokClick();
        QCOMPARE(mensagens.last(), QStringLiteral("Salvo com sucesso!"));
        // NOME4 was typed before the refusal and not again, so finding it here shows that the
        // failed save kept the edit for the next attempt.
        r = db.select("SELECT NOME4, CARGO4 FROM PARAMRELATORIO WHERE ID = 2");
        QCOMPARE(r.rows.at(0)[0].toString(), QStringLiteral("Quarto"));
        QCOMPARE(r.rows.at(0)[1].toString(), QStringLiteral("Tesoureiro"));
        QVERIFY(tabela(db).startsWith(outraLinha.section('\n', 0, 0)));
        janela.close();
        db.close();
    }

    void somenteALinha2EhGravada()
    {
        FbConnection db(TestDatabase::scratch(QString(), QStringLiteral("assinaturas_linha")));
        db.create();
        criaTabela(db);
        const QString antes = tabela(db);
        TdmAssRelatorio dm(db);
        // a change log that would write another module's row is refused whole
        dm.cdsPARAM.loadFromQuery(db, "SELECT * FROM PARAMRELATORIO WHERE ID = 1");
        dm.cdsPARAM.edit();
        dm.cdsPARAM.setValue("NOME1", "Invasor");
        dm.post();
        // The result counts what was refused: 1 here for the change to row 1, and 0 further down
        // when the new row goes through.
        QCOMPARE(dm.aplicaAtualizacoes(), 1);
        QCOMPARE(tabela(db), antes);
        // BeforePost gives a new row ID 2
        dm.abre();
        // Reopening selects row 2 only, which does not exist yet, and it also drops the refused
        // change to row 1.
        QVERIFY(dm.cdsPARAM.isEmpty());
        // On an empty dataset edit() starts a new row, so the caller needs no separate insert
        // path.
        dm.cdsPARAM.edit();
        dm.cdsPARAM.setValue("NOME1", "Novo");
        dm.post();
        QCOMPARE(dm.cdsPARAM.asInteger("ID"), 2);
        QCOMPARE(dm.aplicaAtualizacoes(), 0);
        // Counted in the database, since the ID checked above comes from the dataset in memory.
        QCOMPARE(db.select("SELECT COUNT(*) FROM PARAMRELATORIO WHERE ID = 2").rows.at(0)[0].toInt(), 1);
        db.close();
    }
};

// The tests show real widgets, so they need the main function that creates a full application
// object.
QTEST_MAIN(TestAssinaturas)
#include "test_assinaturas.moc"
