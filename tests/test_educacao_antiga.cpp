#include "framework/connection/BaseDados.h"
#include "framework/data/DataPacket.h"
#include "framework/firebird/FbClient.h"
#include "statements/pattern/TdmDemonstrativo.h"
#include "tce_sp/older_education/ModeloEducacao.h"
#include "tests/support/RespostasEducacao.h"
#include "tests/support/TestDatabase.h"

#include <QTemporaryDir>
#include <QTest>
#include <iterator>
#include <memory>

// The older education statements' model on its known-answer exercise
// (db/variants/older-education.sql): the mandatory share and its label,
// and the model's one read per table against the per-line form of the
// rules (each card's and each expense line's amounts summed on their own).
// The printed figures are checked through the driver (test_driver).
class TestEducacaoAntiga : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Tdm> m_dm;

    // The readings the statements' form is compared in: as the file's
    // order chooses (the walk by allocation on this file), and through
    // bound lists of two allocations a range of three rows at a time
    // (several lists, ranges ending inside an allocation's commitments).
    struct LeituraNomeada
    {
        const char *nome;
        ModeloEducacao::Leitura leitura;
    };
    static inline const LeituraNomeada leituras[] = {
        {"pela ordem do arquivo", {}},
        {"em listas", {2, 3, true}},
    };

    Currency soma(const QString &sql, const std::vector<DbValue> &params)
    {
        ClientDataSet q;
        q.loadFromQuery(dm->Conexao, sql, params);
        q.first();
        const DbValue v = q.eof() ? DbValue() : q.value(0);
        return v.isNull() ? Currency() : Currency::fromDecimal(v.toDecimal());
    }

    static Currency celula(const ClientDataSet &ds, const char *campo)
    {
        const DbValue v = ds.value(QLatin1String(campo));
        return v.isNull() ? Currency() : Currency::fromDecimal(v.toDecimal());
    }

private slots:
    void initTestCase()
    {
        const QString pasta = m_dir.path() + QStringLiteral("/older-education");
        TestDatabase::copyExercise(QStringLiteral("older-education"), pasta);
        qputenv("KORV_INI_DIR", pasta.toUtf8());
        {
            Tdm t;
            RespostasEducacao::ajustaExercicio(t.Conexao, 2024, QStringLiteral("SP"), QStringLiteral("F"));
        }
        m_dm = std::make_unique<Tdm>();
        dm = m_dm.get();
    }

    void cleanupTestCase()
    {
        m_dm.reset();
        dm = nullptr;
        FbClient::shutdown();
    }

    // PERCE / 100 held with four decimals; 0.25 without a PERCE; the label
    // writes PERCE as the platform writes a number (decimal comma).
    void parteObrigatoria_data()
    {
        QTest::addColumn<DbValue>("perce");
        QTest::addColumn<qint64>("unidades");
        QTest::addColumn<QString>("rotulo");
        QTest::newRow("sem PERCE: 25%") << DbValue() << qint64(2500) << "Aplicações Obrigatórias - 25% ..";
        QTest::newRow("PERCE 30") << DbValue(30.0) << qint64(3000) << "Aplicações Obrigatórias - 30% ..";
        QTest::newRow("PERCE 12,5") << DbValue(12.5) << qint64(1250) << "Aplicações Obrigatórias - 12,5% ..";
    }

    void parteObrigatoria()
    {
        QFETCH(DbValue, perce);
        QFETCH(qint64, unidades);
        QFETCH(QString, rotulo);
        QCOMPARE(ModeloEducacao::parte(perce).units(), unidades);
        QCOMPARE(ModeloEducacao::rotulo(perce), rotulo);
    }

    // The model's cells equal the per-line sums: each revenue card by its
    // FICHA, each expense line by program/activity, element and kind.
    void umaLeituraIgualAPorLinha_data()
    {
        QTest::addColumn<int>("variante");
        QTest::addColumn<bool>("empenhada");
        QTest::newRow("trimestral, liquidada") << int(VarianteEducacao::Trimestral) << false;
        QTest::newRow("trimestral, empenhada") << int(VarianteEducacao::Trimestral) << true;
        QTest::newRow("TCE-MT, empenhada") << int(VarianteEducacao::TceMt) << true;
    }

    void umaLeituraIgualAPorLinha()
    {
        QFETCH(int, variante);
        QFETCH(bool, empenhada);
        ParametrosEducacao p;
        p.variante = static_cast<VarianteEducacao>(variante);
        p.ano = 2024;
        p.mes1 = 4;
        p.mes3 = 6;
        p.estagio = empenhada ? RegrasEducacao::Estagio::Empenhada : RegrasEducacao::Estagio::Liquidada;
        p.clausulaReserva = RegrasEducacao::clausulaReserva(DbValue(QStringLiteral("F")), RegrasEducacao::Apelidos::Nenhum);
        ModeloEducacao m;
        m.calcula(dm->Conexao, p);
        QCOMPARE(m.receitas.recordCount(), 3);
        for (ClientDataSet *ds : {&m.receitas, &m.outras}) {
            for (ds->first(); !ds->eof(); ds->next()) {
                const DbValue ficha = ds->value(QStringLiteral("FICHA"));
                const QString sql = QStringLiteral("SELECT SUM(VAREC) FROM RECEIT WHERE FICHA = ? AND EXTRACT(MONTH FROM DTLAN) %1");
                QCOMPARE(celula(*ds, "ANTERIOR"), soma(sql.arg(QStringLiteral("< ?")), {ficha, 4}));
                QCOMPARE(celula(*ds, "PERIODO"), soma(sql.arg(QStringLiteral("BETWEEN ? AND ?")), {ficha, 4, 6}));
            }
        }
        const bool mt = p.variante == VarianteEducacao::TceMt;
        const QString valor = empenhada ? QStringLiteral("DESPES.VADEM") : QStringLiteral("VIEWLIQ.VADEM");
        const QString data = empenhada ? QStringLiteral("DESPES.DATAE") : QStringLiteral("VIEWLIQ.DATAE");
        const QString sql =
            QStringLiteral("SELECT SUM(%1) FROM DESPES %2 JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                           "JOIN TABACAO ON TABACAO.PROJATIV = DESDIS.PROJATIV AND TABACAO.ACAO = DESDIS.ACAO "
                           "WHERE DESDIS.CFPRO = ? AND DESPES.CATEC = ? AND DESDIS.TIPO = ? %3 %4 AND EXTRACT(MONTH FROM %5) ")
                .arg(valor, empenhada ? QString() : QStringLiteral("JOIN VIEWLIQ ON VIEWLIQ.PKEMP = DESPES.PKEMP"),
                     mt ? QStringLiteral("AND DESPES.NEMPG < 50000") : QString(), empenhada ? p.clausulaReserva : QString(), data);
        QVERIFY(m.despesas.recordCount() >= 6);
        for (m.despesas.first(); !m.despesas.eof(); m.despesas.next()) {
            const std::vector<DbValue> chave{m.despesas.value(QStringLiteral("CFPRO")), m.despesas.value(QStringLiteral("CATEC")),
                                             m.despesas.value(QStringLiteral("TIPO"))};
            std::vector<DbValue> antes = chave, periodo = chave;
            antes.push_back(4);
            periodo.insert(periodo.end(), {4, 6});
            QCOMPARE(celula(m.despesas, "ANTERIOR"), soma(sql + QStringLiteral("< ?"), antes));
            QCOMPARE(celula(m.despesas, "PERIODO"), soma(sql + QStringLiteral("BETWEEN ? AND ?"), periodo));
        }
    }

    // The model as the statements run it (the education kinds' sums read
    // from their allocations up to the window's end, each allocation's
    // elements listed before they are named, the payments' view written
    // as its join from the allocations) and as the rules write it (every
    // commitment summed and named, the view): every row of the four tables
    // and every total the same, each form, stage, reserve option and window.
    void formasIguais_data()
    {
        QTest::addColumn<int>("variante");
        QTest::addColumn<bool>("empenhada");
        QTest::addColumn<QString>("rd");
        QTest::addColumn<int>("trimestre");
        QTest::addColumn<int>("leitura");
        const struct { const char *nome; VarianteEducacao v; } variantes[] = {
            {"trimestral", VarianteEducacao::Trimestral}, {"período", VarianteEducacao::Periodo}, {"TCE-MT", VarianteEducacao::TceMt}};
        for (const auto &v : variantes)
            for (bool empenhada : {false, true})
                for (const char *rd : {"F", "T"})
                    for (int q : {1, 2, 4})
                        for (int l = 0; l < int(std::size(leituras)); ++l)
                            QTest::addRow("%s, %s, RD %s, %dº trimestre, %s", v.nome, empenhada ? "empenhada" : "liquidada", rd, q,
                                          leituras[l].nome)
                                << int(v.v) << empenhada << QString::fromLatin1(rd) << q << l;
    }

    void formasIguais()
    {
        QFETCH(int, variante);
        QFETCH(bool, empenhada);
        QFETCH(QString, rd);
        QFETCH(int, trimestre);
        QFETCH(int, leitura);
        comparaFormas(static_cast<VarianteEducacao>(variante), empenhada, rd, trimestre, {}, nullptr, leituras[leitura].leitura);
    }

    // The same with a commitment without element (its own line, liquidated
    // as well: in the quarter, in the next year's February, which the
    // quarterly forms place by its month alone, and on no date, which no
    // window holds), an allocation whose only commitment is numbered 50000 and
    // above (no line in TCE-MT), beside the allocation without commitments
    // of the exercise; a second allocation of allocation 1's kind and
    // action on one of its elements (one line, the sums of both) and one of
    // the same kind and program/activity whose action has no name (a line
    // of its own, without name, showing the named allocations' sums: its
    // own count nowhere); an allocation whose only commitment has no
    // element (one line without element); a revenue card and a deduction
    // card without postings (lines with empty cells).
    void formasIguaisElementoNuloOuFiltrado()
    {
        struct Desfaz
        {
            ~Desfaz()
            {
                dm->Conexao.execute(QStringLiteral("DELETE FROM FX_LIQUIDACAO WHERE ID BETWEEN 901 AND 907"));
                dm->Conexao.execute(QStringLiteral("DELETE FROM DESPES WHERE PKEMP BETWEEN 901 AND 905"));
                dm->Conexao.execute(QStringLiteral("DELETE FROM DESDIS WHERE FICHA BETWEEN 907 AND 910"));
                dm->Conexao.execute(QStringLiteral("DELETE FROM RECDIS WHERE FICHA IN (912, 913)"));
            }
        } desfaz;
        const char *const fixture[] = {
            "DESDIS (FICHA, TIPO, CFPRO, PROJATIV, ACAO, FUNCAO, SUBFUNCAO, BALCO) VALUES "
            "(907, 'EI', '12.365.0007.2002', '2002', '01', '12', '365', '3390.30')",
            "DESDIS (FICHA, TIPO, CFPRO, PROJATIV, ACAO, FUNCAO, SUBFUNCAO, BALCO) VALUES "
            "(908, 'EF', '12.361.0001.2001', '2001', '01', '12', '361', '3190.11')",
            "DESDIS (FICHA, TIPO, CFPRO, PROJATIV, ACAO, FUNCAO, SUBFUNCAO, BALCO) VALUES "
            "(909, 'EF', '12.361.0001.2001', '2999', '01', '12', '361', '3190.11')",
            "DESDIS (FICHA, TIPO, CFPRO, PROJATIV, ACAO, FUNCAO, SUBFUNCAO, BALCO) VALUES "
            "(910, 'EI', '12.365.0010.2002', '2002', '01', '12', '365', '3390.30')",
            "DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC, CFPRO_ANT) VALUES "
            "(901, NULL, 1, 'OR', 901, '2024-05-02', 250.00, NULL, '12.361.0001')",
            "DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC, CFPRO_ANT) VALUES "
            "(902, NULL, 907, 'OR', 60000, '2024-04-03', 80.00, '3.3.90.30', '12.365.0002')",
            "DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC, CFPRO_ANT) VALUES "
            "(903, NULL, 908, 'OR', 903, '2024-04-12', 120.00, '3.1.90.11', '12.361.0001')",
            "DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC, CFPRO_ANT) VALUES "
            "(904, NULL, 909, 'OR', 904, '2024-03-12', 70.00, '3.1.90.11', '12.361.0001')",
            "DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC, CFPRO_ANT) VALUES "
            "(905, NULL, 910, 'OR', 905, '2024-05-03', 40.00, NULL, '12.365.0002')",
            "FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES (901, 901, 200.00, '2024-05-10')",
            "FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES (902, 902, 80.00, '2024-04-20')",
            "FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES (903, 903, 120.00, '2024-04-20')",
            "FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES (904, 904, 70.00, '2024-03-20')",
            "FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES (905, 905, 40.00, '2024-05-13')",
            "FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES (906, 901, 30.00, '2025-02-10')",
            "FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES (907, 901, 45.00, NULL)",
            "RECDIS (PK_RECDIS, FICHA, DB, CODRE, TIPO, PERCE, EXTRA) VALUES (9912, 912, 1, '1112.02.00', 'ED', 25, 'N')",
            "RECDIS (PK_RECDIS, FICHA, DB, CODRE, TIPO, PERCE, EXTRA) VALUES (9913, 913, 1, '9717.21.00', 'ED', NULL, 'N')",
        };
        for (const char *linha : fixture)
            dm->Conexao.execute(QStringLiteral("INSERT INTO ") + QLatin1String(linha));
        for (VarianteEducacao v : {VarianteEducacao::Trimestral, VarianteEducacao::Periodo, VarianteEducacao::TceMt})
            for (bool empenhada : {false, true})
                for (const auto &l : leituras) {
                    QStringList celulas;
                    const QStringList linhas = comparaFormas(v, empenhada, QStringLiteral("T"), 2, {}, &celulas, l.leitura);
                    if (QTest::currentTestFailed())
                        return;
                    QVERIFY(linhas.contains(QStringLiteral("12.361.0001.2001|")));
                    // commitment 901 liquidated 200.00 on 10 May, 30.00 on 10
                    // February of the next year (month 2: before the quarter;
                    // after the typed period) and 45.00 on no date
                    if (!empenhada)
                        QVERIFY2(celulas.contains(v == VarianteEducacao::Periodo ? QStringLiteral("12.361.0001.2001||0.0000|200.0000")
                                                                                : QStringLiteral("12.361.0001.2001||30.0000|200.0000")),
                                 qPrintable(celulas.join(QLatin1Char(' '))));
                    QCOMPARE(linhas.contains(QStringLiteral("12.365.0007.2002|3.3.90.30")), v != VarianteEducacao::TceMt);
                    QCOMPARE(linhas.contains(QStringLiteral("12.361.0003.2003|")), v != VarianteEducacao::TceMt);
                    // EF named (allocations 1 and 908), EF without name (909), FM (3)
                    QCOMPARE(linhas.count(QStringLiteral("12.361.0001.2001|3.1.90.11")), 3);
                    QVERIFY(linhas.contains(QStringLiteral("12.365.0010.2002|")));
                }
    }

    // Through the lists, past the quarter: commitments entered after its
    // end (higher keys, dated August) with an element of their own (listed
    // with empty cells) and liquidations dated after the end, so that the
    // liquidated stage's ranges stop summing at the first of them; and the
    // same with what must keep them summing: a liquidation of one of them
    // in the next year's February (month 2: before the quarter for the
    // quarterly forms), or dated before its commitment (in the quarter). A
    // commitment with no amount, another on the quarter's last day and a
    // liquidation on the day after, an annulment, and a liquidation on no
    // date (counted nowhere) beside them.
    void formasIguaisAposOFim_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<bool>("para");
        QTest::newRow("liquidações após o fim: para") << QString() << true;
        QTest::newRow("liquidação em fevereiro seguinte: segue")
            << QStringLiteral("FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES (958, 952, 11.00, '2025-02-10')") << false;
        QTest::newRow("liquidação antes do empenho: segue")
            << QStringLiteral("FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES (958, 953, 13.00, '2024-06-20')") << false;
    }

    void formasIguaisAposOFim()
    {
        QFETCH(QString, extra);
        QFETCH(bool, para);
        struct Desfaz
        {
            ~Desfaz()
            {
                dm->Conexao.execute(QStringLiteral("DELETE FROM FX_LIQUIDACAO WHERE ID BETWEEN 950 AND 958"));
                dm->Conexao.execute(QStringLiteral("DELETE FROM DESPES WHERE PKEMP BETWEEN 950 AND 955"));
            }
        } desfaz;
        QStringList fixture = {
            "DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC, CFPRO_ANT) VALUES "
            "(950, NULL, 1, 'OR', 950, '2024-06-30', 35.00, '3.1.90.11', '12.361.0001')",
            "DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC, CFPRO_ANT) VALUES "
            "(951, NULL, 3, 'OR', 951, '2024-04-01', NULL, '3.1.90.11', '12.361.0001')",
            "DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC, CFPRO_ANT) VALUES "
            "(952, NULL, 1, 'OR', 952, '2024-08-05', 500.00, '3.3.90.39', '12.361.0001')",
            "DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC, CFPRO_ANT) VALUES "
            "(953, NULL, 2, 'OR', 953, '2024-08-06', 250.00, '3.3.90.30', '12.365.0002')",
            "DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC, CFPRO_ANT) VALUES "
            "(954, 952, 1, 'OR', 954, '2024-08-20', -100.00, '3.3.90.39', '12.361.0001')",
            "DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC, CFPRO_ANT) VALUES "
            "(955, NULL, 4, 'OR', 955, '2024-09-02', 60.00, '4.4.90.52', '12.361.0003')",
            "FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES (950, 950, 35.00, '2024-07-01')",
            "FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES (951, 951, NULL, '2024-04-02')",
            "FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES (952, 952, 300.00, '2024-08-10')",
            "FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES (953, 952, -50.00, '2024-09-10')",
            "FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES (954, 953, 250.00, '2024-12-31')",
            "FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES (955, 955, 60.00, NULL)",
        };
        if (!extra.isEmpty())
            fixture << extra;
        for (const QString &linha : fixture)
            dm->Conexao.execute(QStringLiteral("INSERT INTO ") + linha);
        // the ranges without sums: those past the last commitment that counts
        int semSomas = 0;
        TdmDemonstrativo::defineObservadorConsultas([&semSomas](const QString &sql, const FbParams &) {
            if (sql.contains(QStringLiteral("FICHA IN")) && sql.contains(QStringLiteral("CAST(NULL AS NUMERIC")))
                ++semSomas;
        });
        struct SemObservador
        {
            ~SemObservador() { TdmDemonstrativo::defineObservadorConsultas({}); }
        } semObservador;
        for (VarianteEducacao v : {VarianteEducacao::Trimestral, VarianteEducacao::Periodo, VarianteEducacao::TceMt})
            for (bool empenhada : {false, true})
                for (const char *rd : {"F", "T"})
                    for (const auto &l : leituras) {
                        semSomas = 0;
                        const QStringList linhas = comparaFormas(v, empenhada, QString::fromLatin1(rd), 2, {}, nullptr, l.leitura);
                        if (QTest::currentTestFailed())
                            return;
                        // an element only on commitments entered after the end
                        QVERIFY(linhas.contains(QStringLiteral("12.361.0001.2001|3.3.90.39")));
                        QVERIFY(linhas.contains(QStringLiteral("12.361.0003.2003|4.4.90.52")));
                        const bool listas = l.leitura.emLista.value_or(false);
                        // the period form is not held by a posting of the next year
                        const bool espera = listas && !empenhada && (para || (v == VarianteEducacao::Periodo && extra.contains("2025")));
                        QCOMPARE(semSomas > 0, espera);
                    }
    }

    // A period typed the wrong way round (its start after its end) is
    // accepted: the period cells are empty and the before-cells hold every
    // posting before the start, as the rules write it.
    void formasIguaisPeriodoInvertido_data()
    {
        QTest::addColumn<bool>("empenhada");
        QTest::addColumn<QString>("rd");
        for (bool empenhada : {false, true})
            for (const char *rd : {"F", "T"})
                QTest::addRow("%s, RD %s", empenhada ? "empenhada" : "liquidada", rd) << empenhada << QString::fromLatin1(rd);
    }

    void formasIguaisPeriodoInvertido()
    {
        QFETCH(bool, empenhada);
        QFETCH(QString, rd);
        for (const auto &l : leituras)
            comparaFormas(VarianteEducacao::Periodo, empenhada, rd, 2, {QDate(2024, 6, 1), QDate(2024, 3, 31)}, nullptr, l.leitura);
    }

private:
    // Both forms computed; the expense lines (CFPRO|CATEC) of the first,
    // read as leitura says.
    // The period form runs over the quarter, or over "periodo" when given.
    // celulas, when given, gets "CFPRO|CATEC|ANTERIOR|PERIODO" of each line.
    QStringList comparaFormas(VarianteEducacao variante, bool empenhada, const QString &rd, int trimestre,
                              std::pair<QDate, QDate> periodo = {}, QStringList *celulas = nullptr,
                              const ModeloEducacao::Leitura &leitura = {})
    {
        ParametrosEducacao p;
        p.variante = variante;
        p.ano = 2024;
        p.mes1 = 3 * trimestre - 2;
        p.mes3 = 3 * trimestre;
        p.de = periodo.first.isValid() ? periodo.first : QDate(2024, p.mes1, 1);
        p.ate = periodo.second.isValid() ? periodo.second : QDate(2024, p.mes3, 1).addMonths(1).addDays(-1);
        p.estagio = empenhada ? RegrasEducacao::Estagio::Empenhada : RegrasEducacao::Estagio::Liquidada;
        p.clausulaReserva = RegrasEducacao::clausulaReserva(DbValue(rd), RegrasEducacao::Apelidos::Nenhum);
        struct PlanoDeVolta
        {
            ~PlanoDeVolta() { RegrasEducacao::definePlano(RegrasEducacao::Plano::PelasFichas); }
        } deVolta;
        auto escrito = [](ModeloEducacao &m) {
            QByteArray r;
            for (ClientDataSet *ds : {&m.receitas, &m.outras, &m.deducoes, &m.despesas})
                r += DataPacket::write(*ds);
            for (const Trio *t : {&m.receitaBase, &m.obrigatorio, &m.outrasReceitas, &m.minimoAplicar, &m.totalDeducoes,
                                  &m.totalDespesas, &m.transferencia, &m.despesaTotal, &m.recursos, &m.aplicacao,
                                  &m.saldosConvenios, &m.saldosExercAnterior, &m.restosPagar})
                for (const Currency &c : *t)
                    r += c.toString().toLatin1() + ';';
            return r;
        };
        ModeloEducacao fichas, simples;
        fichas.calcula(dm->Conexao, p, leitura);
        RegrasEducacao::definePlano(RegrasEducacao::Plano::ComoEscrito);
        simples.calcula(dm->Conexao, p);
        QStringList linhas;
        [&] {
            QCOMPARE(escrito(fichas), escrito(simples));
            QVERIFY(fichas.despesas.recordCount() >= 6);
        }();
        for (fichas.despesas.first(); !fichas.despesas.eof(); fichas.despesas.next()) {
            linhas << fichas.despesas.value(QStringLiteral("CFPRO")).toString().trimmed() + QLatin1Char('|')
                          + fichas.despesas.value(QStringLiteral("CATEC")).toString().trimmed();
            if (celulas)
                *celulas << linhas.back() + QLatin1Char('|') + celula(fichas.despesas, "ANTERIOR").toString() + QLatin1Char('|')
                                + celula(fichas.despesas, "PERIODO").toString();
        }
        return linhas;
    }
};

QTEST_GUILESS_MAIN(TestEducacaoAntiga)
#include "test_educacao_antiga.moc"
