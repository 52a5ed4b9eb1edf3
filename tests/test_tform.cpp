/*
 * Tests what showing a TForm does besides putting up the window: it reports a page view to the
 * function registered with defineRelatorioPagina, and it limits one code edit to four characters.
 * init() registers a collector before each test, so the tests find the reported pages in
 * m_paginas. The later tests cover the two wait windows: their layout, when the progress bar is
 * visible, and the override cursor being gone once they are hidden.
 */
#include "framework/windows/TForm.h"
#include "framework/windows/TFrmAguarde.h"
#include "framework/windows/UAguardeVista.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QTest>

// A window of the program (through the interposer).
class TFrmTeste : public TForm
{
    Q_OBJECT

public:
    using TForm::TForm;
};

// Stands for the main window, whose class name is on the exclusion list.
class TFrmPrincipalObrelo8 : public Intercepta<QMainWindow>
{
    Q_OBJECT
};

// The window interposer: page views and the tied-fund code edit; the wait
// windows built on it.
class TestTForm : public QObject
{
    Q_OBJECT

    QStringList m_paginas;

    // The edit is owned by pai. The lookup goes by object name, so the tests create their edits
    // before show(), when the limit is applied.
    static QLineEdit *edit(QWidget *pai, const char *nome)
    {
        auto *e = new QLineEdit(pai);
        e->setObjectName(QLatin1String(nome));
        return e;
    }

private slots:
    void init()
    {
        m_paginas.clear();
        defineRelatorioPagina(
            [this](const QString &pagina, const QString &titulo) { m_paginas << pagina + QLatin1Char('|') + titulo; });
    }

    // The collector captures this test object, so it is replaced by an empty function before the
    // object goes away.
    void cleanupTestCase() { defineRelatorioPagina({}); }

    void pageViews()
    {
        TFrmTeste w;
        w.show();
        // Page and title are joined with '|'. No title was set on the window, and both halves come
        // out as the class name.
        QCOMPARE(m_paginas, QStringList{QStringLiteral("TFrmTeste|TFrmTeste")});
        // shown twice, two page views
        w.hide();
        w.show();
        QCOMPARE(m_paginas.size(), 2);
    }

    void excludedWindowsSendNothing()
    {
        TFrmPrincipalObrelo8 principal;
        principal.show();
        TFrmAguarde aguarde;
        aguarde.show();
        TfrmAguardeVista vista;
        vista.show();
        QVERIFY(m_paginas.isEmpty());
        QCOMPARE(paginasExcluidas().size(), 23);
        // compared with the letter case
        QVERIFY(!paginaExcluida(QStringLiteral("TFRMAGUARDE")));
    }

    void tiedFundCodeEdit()
    {
        // the first name of the search order wins, whatever the creation order
        TFrmTeste w;
        QLineEdit *edvincod = edit(&w, "EDVINCOD");
        QLineEdit *edtvc = edit(&w, "EDTVC");
        w.show();
        QCOMPARE(edtvc->maxLength(), 4);
        // 32767 is QLineEdit's default limit, so this edit was left alone although its name is
        // also one of those searched for.
        QCOMPARE(edvincod->maxLength(), 32767);

        // letter case ignored in the names
        TFrmTeste w2;
        QLineEdit *e = edit(&w2, "editVincCod");
        w2.show();
        QCOMPARE(e->maxLength(), 4);
    }

    void firstMatchWithoutMaxLengthIsLeft()
    {
        TFrmTeste w;
        auto *rotulo = new QLabel(QStringLiteral("123456"), &w);
        rotulo->setObjectName(QStringLiteral("edvincodigo"));
        QLineEdit *depois = edit(&w, "EDTVINCODIGO");
        w.show();
        // The label matches the name search but has no maximum length to set, so its six
        // characters must stay whole.
        QCOMPARE(rotulo->text(), QStringLiteral("123456"));
        // only the first match is looked at
        QCOMPARE(depois->maxLength(), 32767);
    }

    void waitWindows()
    {
        TFrmAguarde aguarde;
        QCOMPARE(aguarde.size(), QSize(225, 64));
        QCOMPARE(aguarde.windowTitle(), QStringLiteral("Aguarde...."));
        QCOMPARE(aguarde.progresso->geometry(), QRect(0, 60, 225, 4));
        QCOMPARE(aguarde.progresso->GaugeStyle(), TEvGauge::gsBar);
        QCOMPARE(aguarde.progresso->Progress(), 0);
        QCOMPARE(aguarde.progresso->BoxColor(), QColor(128, 255, 0));
        aguarde.show();
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        aguarde.hide();
        // overrideCursor() is null only when the cursor stack is empty, so hide() must undo what
        // show() pushed.
        QVERIFY(!QGuiApplication::overrideCursor());

        TfrmAguardeVista vista;
        QCOMPARE(vista.size(), QSize(400, 100));
        QCOMPARE(vista.lblCaption->text(), QStringLiteral("Aguarde..."));
        QCOMPARE(vista.Lmens1->text(), QStringLiteral("..."));
    }

    void waitWindowProgressBar_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("maximo");
        QTest::addColumn<bool>("visivel");
        QTest::newRow("Tag 0 never shows it") << 0 << 10 << false;
        QTest::newRow("Tag 99 with a maximum above 1") << 99 << 10 << true;
        QTest::newRow("Tag 99 with maximum 1") << 99 << 1 << false;
    }

    void waitWindowProgressBar()
    {
        QFETCH(int, tag);
        QFETCH(int, maximo);
        TfrmAguardeVista vista;
        vista.Tag = tag;
        vista.Progress->setMaximum(maximo);
        // The bar is shown explicitly first, so in the rows expecting false it is the window's own
        // show() that hides it.
        vista.Progress->show();
        vista.show();
        QTEST(vista.Progress->isVisible(), "visivel");
        vista.hide();
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void globalClearedOnDestroy()
    {
        frmAguardeVista = new TfrmAguardeVista();
        delete frmAguardeVista;
        QVERIFY(!frmAguardeVista);
    }
};

QTEST_MAIN(TestTForm)
#include "test_tform.moc"
