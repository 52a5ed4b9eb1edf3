#include "framework/reports/RelatorioPaginas.h"
#include "tests/support/ExecucaoDriver.h"
#include "tests/support/RelatoriosPrograma.h"
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <map>
#include <memory>

// Every report of the program (tests/support/RelatoriosPrograma: each menu
// entry, pop-up entry and court button, each mode of its window, the hidden
// TCE-SP tables) through the end-to-end driver, on the demo exercise and on
// its long-texts variant (db/variants/long-texts.sql: every name the
// reports print at its column's full width, in wide capitals), and the
// reports of the earlier eras on the long texts in an exercise of 2018
// (the main statement's known-answer data of 2018 under them): each run
// writes its report, the layout check finds nothing on any page (no text
// cut, no two texts over each other), and the report carries its display
// name as the preview's caption, the PDF export's file name and the PDF's
// title.
//
// The runs go in parallel, each process on its own copy of the exercise
// (the embedded engine opens a file for one process at a time), before the
// rows check them one by one.
class TestVarredura : public QObject
{
    Q_OBJECT

    struct Base
    {
        const char *rotulo;
        const char *exercicio; // the built folder of tests/build-test-databases
        const QList<RelatorioPrograma> &(*relatorios)();
    };
    // the demo (2024), its long texts, and the long texts in an exercise of
    // 2018 for the reports of the earlier eras
    static constexpr Base bases[] = {{"demo", "demo", &relatoriosPrograma},
                                     {"textos longos", "long-texts", &relatoriosPrograma},
                                     {"textos longos, 2018", "long-texts-2018", &relatoriosAte2018}};

    QTemporaryDir m_dir;
    std::map<QString, ExecucaoDriver> m_execucoes; // by row

    static QString linha(const Base &b, const RelatorioPrograma &r)
    {
        return QLatin1String(b.rotulo) + QStringLiteral(": ") + r.caso;
    }

    // The runs of one process: its own exercise folders, PDF and dump.
    struct Vaga
    {
        QString pasta;
        std::unique_ptr<QProcess> processo;
        QTimer limite;
        QString chave;
    };

    // The lines the driver wrote after the prefix given, in order.
    static QStringList depois(const ExecucaoDriver &e, const QString &prefixo)
    {
        QStringList v;
        for (const QString &l : e.erros)
            if (l.startsWith(prefixo))
                v << l.mid(prefixo.size());
        return v;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const int processos = std::clamp(QThread::idealThreadCount(), 1, 4);
        std::vector<std::unique_ptr<Vaga>> vagas;
        for (int i = 0; i < processos; ++i) {
            auto v = std::make_unique<Vaga>();
            v->pasta = m_dir.path() + QStringLiteral("/%1").arg(i);
            for (const Base &b : bases)
                TestDatabase::copyExercise(QLatin1String(b.exercicio), v->pasta + u'/' + QLatin1String(b.exercicio));
            vagas.push_back(std::move(v));
        }
        struct Trabalho
        {
            const Base *base;
            const RelatorioPrograma *relatorio;
        };
        std::vector<Trabalho> fila;
        for (const Base &b : bases)
            for (const RelatorioPrograma &r : b.relatorios())
                fila.push_back({&b, &r});
        std::size_t proximo = 0;
        int rodando = 0;
        QEventLoop laco;
        std::function<void(Vaga &)> inicia = [&](Vaga &v) {
            if (proximo == fila.size())
                return;
            const Trabalho t = fila[proximo++];
            v.chave = linha(*t.base, *t.relatorio);
            const QString pdf = v.pasta + QStringLiteral("/relatorio.pdf");
            const QString texto = v.pasta + QStringLiteral("/relatorio.txt");
            QFile::remove(pdf);
            QFile::remove(texto);
            if (v.processo) // the one that just finished, inside its own signal
                v.processo.release()->deleteLater();
            v.processo = std::make_unique<QProcess>();
            QProcess *p = v.processo.get();
            Vaga *pv = &v;
            connect(p, &QProcess::finished, &laco, [&, p, pv, texto] {
                ExecucaoDriver e;
                e.erros = QString::fromUtf8(p->readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                if (p->exitStatus() == QProcess::NormalExit)
                    e.codigo = p->exitCode();
                QFile f(texto);
                if (f.open(QIODevice::ReadOnly))
                    e.dump = QString::fromUtf8(f.readAll());
                m_execucoes[pv->chave] = std::move(e);
                pv->limite.stop();
                --rodando;
                inicia(*pv);
                if (rodando == 0)
                    laco.quit();
            });
            ++rodando;
            p->start(QStringLiteral(OBRELO_DRIVER),
                     argumentosDriver(*t.relatorio, v.pasta + u'/' + QLatin1String(t.base->exercicio), pdf, texto));
            v.limite.start();
        };
        for (auto &v : vagas) {
            v->limite.setSingleShot(true);
            v->limite.setInterval(300000);
            Vaga *vaga = v.get();
            connect(&v->limite, &QTimer::timeout, &laco, [vaga] { vaga->processo->kill(); });
            inicia(*v);
        }
        if (rodando > 0)
            laco.exec();
        for (auto &v : vagas)
            v->processo.reset();
    }

    void varredura_data()
    {
        QTest::addColumn<QString>("nome");
        for (const Base &b : bases)
            for (const RelatorioPrograma &r : b.relatorios())
                QTest::newRow(qPrintable(linha(b, r))) << r.nome;
    }

    void varredura()
    {
        QFETCH(QString, nome);
        const auto it = m_execucoes.find(QString::fromUtf8(QTest::currentDataTag()));
        QVERIFY(it != m_execucoes.end());
        const ExecucaoDriver &e = it->second;
        const QString tudo = e.erros.join(QLatin1Char('\n'));
        static const QRegularExpression runtime(QStringLiteral("^==\\d+=="));
        for (const QString &l : e.erros)
            QVERIFY2(!l.contains(QLatin1String("Sanitizer")) && !l.contains(QLatin1String("runtime error:"))
                         && !runtime.match(l).hasMatch(),
                     qPrintable(tudo));
        const QStringList defeitos = depois(e, QStringLiteral("obrelo-driver: layout: "));
        for (const QString &d : defeitos)
            qWarning().noquote() << d;
        QVERIFY2(defeitos.isEmpty(), qPrintable(QStringLiteral("%1 layout defects (above)").arg(defeitos.size())));
        QVERIFY2(e.codigo == 0, qPrintable(tudo));
        QVERIFY(!e.dump.isEmpty());
        // every report written carries the display name
        const QStringList legendas = depois(e, QStringLiteral("obrelo-driver: caption: "));
        QVERIFY(!legendas.isEmpty());
        DocumentoRelatorio doc;
        doc.nomeExibido = nome;
        QCOMPARE(legendas, QStringList(legendas.size(), nome));
        QCOMPARE(depois(e, QStringLiteral("obrelo-driver: pdf title: ")), QStringList(legendas.size(), nome));
        QCOMPARE(depois(e, QStringLiteral("obrelo-driver: file: ")),
                 QStringList(legendas.size(), nomeArquivoDocumento(doc, QStringLiteral("pdf"))));
    }
};

QTEST_GUILESS_MAIN(TestVarredura)
#include "test_varredura.moc"
