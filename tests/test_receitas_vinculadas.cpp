#include "framework/connection/BaseDados.h"
#include "framework/firebird/FbClient.h"
#include "statements/main_statement/Condicoes2019e2020.h"
#include "statements/revenue_tied/TFrmEducacaoPeriodo.h"
#include "statements/revenue_tied/TdmEducacaoPeriodo.h"
#include "statements/revenue_tied/VariantesReceitasVinculadas.h"
#include "tests/support/ExecucaoDriver.h"
#include "tests/support/RespostasEducacao.h"
#include "tests/support/TestDatabase.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace VariantesReceitasVinculadas;

// The revenue tied to education statement ("Receitas Vinculadas", row S3):
// the shares per exercise, the marks and shares per revenue code and the
// selections from 2019 as tables; then the statement end to end through the
// driver on its known-answer exercise (db/variants/revenue-tied.sql), each
// chart, both period modes and both stages, the figures worked out by hand
// below.
//
// The known answers. First quarter of 2024, old chart (cards 1 to 5):
//   listing 5.000 + 8.000 + 1.200 + 2.400 + 600 = 17.200,00; applied 25 %
//   of the first four and 100 % of the fifth: 1.250 + 2.000 + 300 + 600 +
//   600 = 4.750,00. PERCE not 100: 16.600,00; PERCE 100: 600,00.
//   Groups: 10 = cards 1, 2 = 13.000,00; 6 = card 3 = 1.200,00 (from 2007);
//   25 = card 4 = 2.400,00 (up to 2006 card 3 too: 3.600,00). p = 25.
//   Committed: 3.000 + 200 (no kind, kept) = 3.200; 6.000 (50001 out);
//   1.000; 997 800; 998 50 and 50 (two cards, same code and amount); 999
//   payments 400 = 11.500,00. Liquidated: 2.500 + 6.000 + 1.000 + 800 + 50
//   + 50 + 400 = 10.800,00. Up to 2004 row 999 is the transfer from the PR
//   account, 250: 11.350,00.
// Second quarter of 2024, charts from 2018 (cards 10 to 14):
//   2018 (by kind): 12.000 + 4.000 + 3.000 + 800 + 6.000 = 25.800,00,
//   applied 3.000 + 1.000 + 750 + 200 + 6.000 = 10.950,00.
//   From 2019 (by the line conditions): the same cards and the IPTU
//   restitution -100,00 as a row of its own (counted once, under its own
//   code): 25.700,00; applied 5 % of FPM and IPVA, 25 % of IPTU, its
//   restitution and its fines: 600 + 200 + 750 - 25 + 200 + 6.000 = 7.725,00.
//   PERCE not 100: 19.800,00; PERCE 100: 6.000,00. Groups 10 = 12.000,
//   6 = 4.000, 25 = 3.800.
//   Committed 2018: 1.500 + 4.000 (reserve 900 out) + 350 + 997 100 and
//   2.400 + 998 0 and 0 + 999 300 = 8.650,00; liquidated 1.500 + 3.000 +
//   100 + 2.400 + 300 = 7.300,00. From 2019 card 8 (function 04) is out and
//   card 7 (day care, own resources) in: committed 1.500 + 4.000 + 700 +
//   100 + 2.400 + 300 = 9.000,00; liquidated 1.500 + 3.000 + 700 + 100 +
//   2.400 + 300 = 8.000,00.
// May 2024 (month mode): revenue 2.000 + 3.000 - 100 + 6.000 = 10.900,00,
//   applied 100 + 750 - 25 + 6.000 = 6.825,00; PERCE not 100 5.000,00;
//   groups 10 = 2.000 (100,00), 6 = 0, 25 = 3.000 (750,00). Committed
//   4.000 + 700 + 100 + 0 + 0 + 300 = 5.100,00; liquidated 1.500 + 3.000 +
//   100 + 300 = 4.900,00.
class TestReceitasVinculadas : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_pasta, m_pdf, m_texto;

    using Execucao = ExecucaoDriver;

    Execucao roda(const QStringList &argumentos)
    {
        return rodaDriver(QStringLiteral(OBRELO_DRIVER), argumentos, m_texto);
    }

    // The exercise's year, state and FUNDEB deduction budget, set while no
    // driver runs (the embedded engine opens a file for one process).
    static void ajusta(int ano, const QString &estado, bool deduzFundef)
    {
        Tdm t;
        t.Conexao.execute(QStringLiteral("UPDATE CADCLI SET MEXER = ?, EST = ?, ESTADO = ?"),
                          std::vector<DbValue>{QString::number(ano), estado, estado});
        t.Conexao.execute(QStringLiteral("UPDATE RECDIS SET TOTOR = ? WHERE CODRE LIKE '95%'"),
                          std::vector<DbValue>{deduzFundef ? DbValue(Decimal(100000, 2)) : DbValue(Decimal(0, 2))});
    }

    Execucao imprime(const QStringList &valores)
    {
        QStringList args{QStringLiteral("--config"), m_pasta, QStringLiteral("--menu"),
                         QStringLiteral("Modelos KORV/Receitas Vinculadas")};
        for (const QString &v : valores)
            args << QStringLiteral("--set") << v;
        args << QStringLiteral("--click") << QStringLiteral("BtnImprimir") << QStringLiteral("--pdf") << m_pdf
             << QStringLiteral("--text") << m_texto;
        return roda(args);
    }

    static QStringList mensagens(const Execucao &e)
    {
        QStringList m;
        for (const QString &l : e.erros)
            if (!l.startsWith(QLatin1String("obrelo-driver: ")))
                m << l;
        return m;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_pasta = m_dir.path() + QStringLiteral("/revenue-tied");
        m_pdf = m_dir.path() + QStringLiteral("/relatorio.pdf");
        m_texto = m_dir.path() + QStringLiteral("/relatorio.txt");
        TestDatabase::copyExercise(QStringLiteral("revenue-tied"), m_pasta);
        qputenv("KORV_INI_DIR", m_pasta.toUtf8());
    }

    void cleanupTestCase() { FbClient::shutdown(); }

    void init()
    {
        QFile::remove(m_pdf);
        QFile::remove(m_texto);
    }

    // The shares by exercise with p = 25: s10 = (p - 15, 16,66, 18,33 or
    // 20) / 100, s25 = p / 100, s6 = (p - 6,66, 13,33 or 20) / 100 from 2007.
    void parcelas_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<QVariant>("perce");
        QTest::addColumn<bool>("deduz");
        QTest::addColumn<QString>("s10");
        QTest::addColumn<QString>("s25");
        QTest::addColumn<QString>("s6");
        QTest::addColumn<bool>("temS6");
        const QVariant p25(25.0);
        QTest::newRow("ate 2006: 15 pontos, sem ITR/IPVA") << 2006 << p25 << true << "0.1000" << "0.2500" << "0.0000" << false;
        QTest::newRow("2004 como 2006") << 2004 << p25 << true << "0.1000" << "0.2500" << "0.0000" << false;
        QTest::newRow("2007: 16,66 e 6,66") << 2007 << p25 << true << "0.0834" << "0.2500" << "0.1834" << true;
        QTest::newRow("2008: 18,33 e 13,33") << 2008 << p25 << true << "0.0667" << "0.2500" << "0.1167" << true;
        QTest::newRow("a partir de 2009: 20 e 20") << 2010 << p25 << true << "0.0500" << "0.2500" << "0.0500" << true;
        QTest::newRow("2019: 20 e 20") << 2019 << p25 << true << "0.0500" << "0.2500" << "0.0500" << true;
        QTest::newRow("sem deducao do FUNDEB: s10 = s25") << 2019 << p25 << false << "0.2500" << "0.2500" << "0.0500" << true;
        QTest::newRow("outro indice: 30") << 2010 << QVariant(30.0) << true << "0.1000" << "0.3000" << "0.1000" << true;
        QTest::newRow("nenhum cartao com parte: 0,10 com deducao") << 2010 << QVariant() << true << "0.1000" << "0.2500" << "0.0000" << false;
        QTest::newRow("nenhum cartao com parte: 0,25 sem deducao") << 2010 << QVariant() << false << "0.2500" << "0.2500" << "0.0000" << false;
    }

    void parcelas()
    {
        QFETCH(int, ano);
        QFETCH(QVariant, perce);
        QFETCH(bool, deduz);
        QFETCH(QString, s10);
        QFETCH(QString, s25);
        QFETCH(QString, s6);
        QFETCH(bool, temS6);
        const auto p = VariantesReceitasVinculadas::parcelas(perce.isValid() ? std::optional<double>(perce.toDouble()) : std::nullopt,
                                                             ano, deduz);
        QCOMPARE(p.s10.toString(), s10);
        QCOMPARE(p.s25.toString(), s25);
        QCOMPARE(p.s6.has_value(), temS6);
        QCOMPARE(p.s6.value_or(Currency()).toString(), s6);
    }

    // The captions of the group lines: one blank after "Transf." in the
    // first, two in the others; up to 2006 ITR and IPVA go with the own
    // revenue and their own line is empty.
    void legendas_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<bool>("deduz");
        QTest::addColumn<QString>("pp10t");
        QTest::addColumn<QString>("pp25t");
        QTest::addColumn<QString>("itrIpva");
        QTest::newRow("2010") << 2010 << true << "Transf. 5,00% ICM, FPM, IPI, LC87/96...(*)"
                              << "Transf.  25,00% IPTU , ITBI...(***)" << "Transf.  5,00% ITR, IPVA...(**)";
        QTest::newRow("2007") << 2007 << true << "Transf. 8,34% ICM, FPM, IPI, LC87/96...(*)"
                              << "Transf.  25,00% IPTU , ITBI...(***)" << "Transf.  18,34% ITR, IPVA...(**)";
        QTest::newRow("2006") << 2006 << true << "Transf. 10,00% ICM, FPM, IPI, LC87/96...(*)"
                              << "Transf.  25,00% ITR, IPTU , IPVA, ITBI..." << "";
        QTest::newRow("sem deducao do FUNDEB") << 2019 << false << "Transf. 25,00% ICM, FPM, IPI, LC87/96...(*)"
                                               << "Transf.  25,00% IPTU , ITBI...(***)" << "Transf.  5,00% ITR, IPVA...(**)";
    }

    void legendas()
    {
        QFETCH(int, ano);
        QFETCH(bool, deduz);
        QFETCH(QString, pp10t);
        QFETCH(QString, pp25t);
        QFETCH(QString, itrIpva);
        const Legendas l = VariantesReceitasVinculadas::legendas(VariantesReceitasVinculadas::parcelas(25.0, ano, deduz), ano);
        QCOMPARE(l.pp10t, pp10t);
        QCOMPARE(l.pp25t, pp25t);
        QCOMPARE(l.ppItrIpva, itrIpva);
    }

    // The mark and share of a revenue line by its code and exercise (PERCE 25).
    void marcas_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<QString>("codre");
        QTest::addColumn<QString>("marca");
        QTest::addColumn<QString>("percentual");
        QTest::newRow("2019 FPM: transferencia, 5 %") << 2019 << "1718.01.2.1.01" << "*" << "5.0000";
        QTest::newRow("2019 ICMS: transferencia") << 2019 << "1728.01.1.1.00" << "*" << "5.0000";
        QTest::newRow("2019 ITR: ITR/IPVA, 5 %") << 2019 << "1718.01.5.1.00" << "**" << "5.0000";
        QTest::newRow("2019 IPVA: ITR/IPVA") << 2019 << "1728.01.2.1.01" << "**" << "5.0000";
        QTest::newRow("2019 IPTU: propria, 25 %") << 2019 << "1118.01.1.1.01" << "***" << "25.0000";
        QTest::newRow("2019 ISS: propria") << 2019 << "1113.03.0.0.00" << "***" << "25.0000";
        QTest::newRow("2019 IOF-ouro: propria") << 2019 << "1718.01.8.1.00" << "***" << "25.0000";
        QTest::newRow("2019 FUNDEB: sem marca, PERCE") << 2019 << "1758.01.1.1.01" << "" << "25.0000";
        QTest::newRow("2018 transferencia do plano novo: sem marca") << 2018 << "1718.01.2.1.01" << "" << "25.0000";
        QTest::newRow("2018 imposto proprio: 111") << 2018 << "1118.01.1.1.01" << "***" << "25.0000";
        QTest::newRow("antigo FPM") << 2010 << "1721.01.02.00" << "*" << "25.0000";
        QTest::newRow("antigo LC 87/96") << 2010 << "1721.36.00.00" << "*" << "25.0000";
        QTest::newRow("antigo ICMS") << 2010 << "1722.01.01.00" << "*" << "25.0000";
        QTest::newRow("antigo IPVA") << 2010 << "1722.01.02.00" << "**" << "25.0000";
        QTest::newRow("antigo ITR") << 2010 << "1721.01.05.00" << "**" << "25.0000";
        QTest::newRow("antigo IPTU 1112.01.01: ITR/IPVA") << 2010 << "1112.01.01.00" << "**" << "25.0000";
        QTest::newRow("antigo outro 111: propria") << 2010 << "1112.02.00.00" << "***" << "25.0000";
        QTest::newRow("antigo divida ativa 19: propria") << 2010 << "1931.11.00.00" << "***" << "25.0000";
        QTest::newRow("antigo outro codigo: sem marca") << 2010 << "1325.00.00.00" << "" << "25.0000";
    }

    void marcas()
    {
        QFETCH(int, ano);
        QFETCH(QString, codre);
        QFETCH(QString, marca);
        QFETCH(QString, percentual);
        QCOMPARE(VariantesReceitasVinculadas::marca(codre, ano), marca);
        QCOMPARE(VariantesReceitasVinculadas::percentual(codre, 25.0, ano).toString(), percentual);
    }

    // The applied amount: four decimals of receita × percentual / 100.
    void aplicado()
    {
        QCOMPARE(VariantesReceitasVinculadas::aplicado(12345.67, Currency::fromInt(5)).toString(), QStringLiteral("617.2835"));
        QCOMPARE(VariantesReceitasVinculadas::aplicado(-100.0, Currency::fromInt(25)).toString(), QStringLiteral("-25.0000"));
    }

    // The chart by exercise and state: the old chart before 2018 and for TO
    // in 2018; TO takes the new chart from 2019.
    void planoPorExercicio()
    {
        QCOMPARE(planoDe(2017, false), Plano::Antigo);
        QCOMPARE(planoDe(2018, false), Plano::Antigo);
        QCOMPARE(planoDe(2018, true), Plano::Novo2018);
        QCOMPARE(planoDe(2019, true), Plano::Desde2019);
        QCOMPARE(planoDe(2024, true), Plano::Desde2019);
    }

    // The selections from 2019: the line conditions without their AND, in
    // parentheses, joined by OR; the deduction of 1.1.2 on the deducted card
    // (Y), never on a column RECORC_DEDUCOES lacks.
    void filtros2019()
    {
        const Filtros2019 f = montaFiltros();
        QCOMPARE(f.filtroRec10, QStringLiteral("((A.CODRE LIKE '1718.01.2.1%' ) OR (A.CODRE LIKE '1728.01.1.1%' ) OR "
                                               "(A.CODRE LIKE '1718.06.1.1%' ) OR (A.CODRE LIKE '1728.01.3.1%' )) "));
        QCOMPARE(f.filtroRec6, QStringLiteral("((A.CODRE LIKE '1718.01.5.1%' ) OR (A.CODRE LIKE '1728.01.2.1%' )) "));
        QCOMPARE(f.filtroRec25.count(QStringLiteral(" OR (")), 9);
        QCOMPARE(f.filtroRec.count(QStringLiteral(" OR (")), 29);
        for (int id : {61, 62, 64, 65, 74, 75, 77, 78, 80, 81, 83, 84, 85, 86, 91, 97, 98, 99, 100})
            QVERIFY2(f.filtroDesp.contains(QLatin1Char('(') + Condicoes2019e2020::despesa(id)->despesa + QLatin1Char(')')),
                     qPrintable(QString::number(id)));
        QVERIFY(f.filtroDesp.startsWith(QStringLiteral("((")) && f.filtroDesp.endsWith(QStringLiteral(")) ")));
        QVERIFY(f.filtroRecDed.contains(QStringLiteral("AND Y.CODRE LIKE '1118.01.1.%' AND Y.CODRE NOT LIKE '1118.01.1.1%'")));
        QVERIFY(!f.filtroRecDed.contains(QRegularExpression(QStringLiteral("\\bZ\\.CODRE(?!_REF)"))));
        QVERIFY(!f.filtroRecDed.contains(QRegularExpression(QStringLiteral("\\bA\\."))));
        QVERIFY(f.filtroRecDed.startsWith(QStringLiteral("((Z.CODRE_REF LIKE '9%' AND Z.CODRE_REF NOT LIKE '999%' AND "
                                                         "Z.CODRE_REF NOT LIKE '95%' AND Z.CODRE_REF NOT LIKE '97%'")));
    }

    // The queries of every chart: the shares read in PERCE order; the
    // expense rows kept distinct; a deduction posting tied to its own code;
    // every sum COALESCEd; the period bound, never written into the text.
    void consultas_data()
    {
        QTest::addColumn<int>("plano");
        QTest::addColumn<int>("ano");
        QTest::newRow("antigo 2006") << int(Plano::Antigo) << 2006;
        QTest::newRow("antigo 2010") << int(Plano::Antigo) << 2010;
        QTest::newRow("plano de 2018") << int(Plano::Novo2018) << 2018;
        QTest::newRow("a partir de 2019") << int(Plano::Desde2019) << 2019;
    }

    void consultas()
    {
        QFETCH(int, plano);
        QFETCH(int, ano);
        for (bool empenhada : {true, false}) {
            const auto c = TdmEducacaoPeriodo::consultas(Plano(plano), ano, empenhada, QString(), 366);
            QVERIFY(c.perce.endsWith(QStringLiteral("ORDER BY PERCE")));
            QVERIFY(c.despesa.contains(QStringLiteral("union all select 997")));
            QVERIFY(!c.despesa.contains(QRegularExpression(QStringLiteral("union (?!all)"), QRegularExpression::CaseInsensitiveOption)));
            QVERIFY(c.despesa.endsWith(QStringLiteral("order by 1, 2, 3, 4, 5, 6")));
            QCOMPARE(c.query10_25.count(QStringLiteral("SELECT CAST(")), ano <= 2006 ? 2 : 3);
            QCOMPARE(c.query10.size(), Plano(plano) == Plano::Antigo ? 6 : 5);
            const QStringList todas{c.perce, c.query25, c.query100, c.query10_25, c.receita, c.despesa, c.query10.join(u' '), c.somas};
            static const QRegularExpression data(QStringLiteral("'\\d{1,2}[/.]\\d{1,2}[/.]\\d{4}'"));
            static const QRegularExpression somaNua(QStringLiteral("(?<!COALESCE\\()(?<!COALESCE\\(-)(?<!COALESCE\\(\\(select -)sum\\("),
                                                    QRegularExpression::CaseInsensitiveOption);
            for (const QString &q : todas) {
                QVERIFY2(!data.match(q).hasMatch(), qPrintable(q));
                if (q != c.perce && q != c.receita)
                    QVERIFY2(!somaNua.match(q).hasMatch(), qPrintable(q));
            }
            if (Plano(plano) == Plano::Desde2019)
                QVERIFY(c.receita.contains(QStringLiteral("Z.FICHA = Y.FICHA AND Z.CODRE_REF = D.CODRE")));
        }
    }

    // The statement end to end: the window opened from its row, the
    // period typed (or the month picked), the stage checked, "&Imprimir"
    // pressed; the dump's figures to the cent.
    void demonstrativo_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<bool>("deduz");
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QStringList>("esperados");
        const QStringList q1{"Data1=01/01/2024", "Data2=31/03/2024"};
        const QStringList q2{"Data1=01/04/2024", "Data2=30/06/2024"};
        const QString emp = QStringLiteral("checkemp=true");
        const QString antigoReceita[] = {
            "codre=1721.01.02.00;1722.01.01.00;1722.01.02.00;1112.02.00.00;1325.00.00.00",
            "receita=5.000,00;8.000,00;1.200,00;2.400,00;600,00",
            "percentual_receita=25,00;25,00;25,00;25,00;100,00",
            "aplicado=1.250,00;2.000,00;300,00;600,00;600,00",
            "ppasterisco=*;*;**;***", "ppDBCalc1=17.200,00", "totalaplicado=4.750,00"};
        QStringList base2010;
        for (const QString &s : antigoReceita)
            base2010 << s;

        // 2010, old chart: 13.000 × 0,05 = 650,00; 1.200 × 0,05 = 60,00;
        // 2.400 × 0,25 = 600,00. Applied (11.500 - 600) / 16.600 = 65,66 %.
        QTest::newRow("2010 trimestre empenhada") << 2010 << "SP" << true << (q1 + QStringList{emp})
            << base2010 + QStringList{
                   "TITULO=RECEITA VINCULADA A EDUCAÇÃO - EXERCÍCIO DE - 2010", "SUB=Periodo de 01/01/2024 a 31/03/2024",
                   "pp10t=Transf. 5,00% ICM, FPM, IPI, LC87/96...(*)", "pp25t=Transf.  25,00% IPTU , ITBI...(***)",
                   "PP_ITR_IPVA=Transf.  5,00% ITR, IPVA...(**)",
                   "PP10=650,00", "PP25=600,00", "PP6=60,00", "creditoeducacao=1.310,00", "meses2=Empenhada",
                   "vadem=3.200,00;6.000,00;1.000,00;800,00;50,00;50,00;400,00",
                   "totalDespesa=11.500,00", "percentual=65,66", "difer=6.750,00"};
        // (10.800 - 600) / 16.600 = 61,45 %.
        QTest::newRow("2010 trimestre liquidada") << 2010 << "SP" << true << q1
            << base2010 + QStringList{"meses2=Liquidada", "vadem=2.500,00;6.000,00;1.000,00;800,00;50,00;50,00;400,00",
                                      "totalDespesa=10.800,00", "percentual=61,45", "difer=6.050,00", "creditoeducacao=1.310,00"};
        // No FUNDEB deduction budgeted: s10 = s25; the transfers' 13.000 ×
        // 0,25 = 3.250 go with the own revenue's 600: 3.850,00.
        QTest::newRow("2010 sem deducao do FUNDEB") << 2010 << "SP" << false << (q1 + QStringList{emp})
            << QStringList{"pp10t=Transf. 25,00% ICM, FPM, IPI, LC87/96...(*)", "PP10=0,00", "PP25=3.850,00", "PP6=0,00",
                           "creditoeducacao=3.850,00"};
        // 2008: 13.000 × 0,0667 = 867,10; 1.200 × 0,1167 = 140,04.
        QTest::newRow("2008") << 2008 << "SP" << true << (q1 + QStringList{emp})
            << QStringList{"pp10t=Transf. 6,67% ICM, FPM, IPI, LC87/96...(*)", "PP_ITR_IPVA=Transf.  11,67% ITR, IPVA...(**)",
                           "PP10=867,10", "PP25=600,00", "PP6=140,04", "creditoeducacao=1.607,14", "totalDespesa=11.500,00"};
        // 2007: 13.000 × 0,0834 = 1.084,20; 1.200 × 0,1834 = 220,08.
        QTest::newRow("2007") << 2007 << "SP" << true << (q1 + QStringList{emp})
            << QStringList{"pp10t=Transf. 8,34% ICM, FPM, IPI, LC87/96...(*)", "PP_ITR_IPVA=Transf.  18,34% ITR, IPVA...(**)",
                           "PP10=1.084,20", "PP25=600,00", "PP6=220,08", "creditoeducacao=1.904,28"};
        // 2006: 13.000 × 0,10 = 1.300; IPVA with the own revenue: 3.600 ×
        // 0,25 = 900.
        QTest::newRow("2006") << 2006 << "SP" << true << (q1 + QStringList{emp})
            << QStringList{"pp10t=Transf. 10,00% ICM, FPM, IPI, LC87/96...(*)", "pp25t=Transf.  25,00% ITR, IPTU , IPVA, ITBI...",
                           "PP10=1.300,00", "PP25=900,00", "PP6=0,00", "creditoeducacao=2.200,00", "totalDespesa=11.500,00"};
        // 2004: row 999 from the transfers (250): (11.350 - 600) / 16.600 = 64,76 %.
        QTest::newRow("2004 seguridade pelas transferencias") << 2004 << "SP" << true << (q1 + QStringList{emp})
            << QStringList{"vadem=3.200,00;6.000,00;1.000,00;800,00;50,00;50,00;250,00", "totalDespesa=11.350,00",
                           "percentual=64,76", "difer=6.600,00"};
        // TO in 2018 keeps the old chart: the figures of 2010.
        QTest::newRow("2018 TO: plano antigo") << 2018 << "TO" << true << (q1 + QStringList{emp})
            << base2010 + QStringList{"PP10=650,00", "PP25=600,00", "PP6=60,00", "creditoeducacao=1.310,00",
                                      "totalDespesa=11.500,00", "percentual=65,66"};

        // 2018 chart: 12.000 × 0,05 = 600; 4.000 × 0,05 = 200; 3.800 × 0,25
        // = 950. (8.650 - 6.000) / 19.800 = 13,38 %.
        const QStringList receita2018{
            "codre=1718.01.2.1.01;1728.01.2.1.01;1118.01.1.1.01;1118.01.1.2.01;1758.01.1.1.01",
            "receita=12.000,00;4.000,00;3.000,00;800,00;6.000,00", "percentual_receita=25,00;25,00;25,00;25,00;100,00",
            "aplicado=3.000,00;1.000,00;750,00;200,00;6.000,00", "ppasterisco=***;***", "ppDBCalc1=25.800,00",
            "totalaplicado=10.950,00", "PP10=600,00", "PP25=950,00", "PP6=200,00", "creditoeducacao=1.750,00"};
        QTest::newRow("2018 trimestre empenhada") << 2018 << "SP" << true << (q2 + QStringList{emp})
            << receita2018 + QStringList{"vadem=1.500,00;4.000,00;350,00;100,00;2.400,00;0,00;0,00;300,00",
                                         "totalDespesa=8.650,00", "percentual=13,38", "difer=-2.300,00"};
        // (7.300 - 6.000) / 19.800 = 6,57 %.
        QTest::newRow("2018 trimestre liquidada") << 2018 << "SP" << true << q2
            << receita2018 + QStringList{"vadem=1.500,00;3.000,00;100,00;2.400,00;0,00;0,00;300,00",
                                         "totalDespesa=7.300,00", "percentual=6,57", "difer=-3.650,00"};

        // From 2019: (9.000 - 6.000) / 19.800 = 15,15 %; (8.000 - 6.000) /
        // 19.800 = 10,10 %.
        const QStringList receita2019{
            "codre=1718.01.2.1.01;1728.01.2.1.01;1118.01.1.1.01;1118.01.1.1.01;1118.01.1.2.01;1758.01.1.1.01",
            "nomre=Cota-Parte do FPM;Cota-Parte do IPVA;IPTU;Restituição do IPTU;Multas do IPTU;Transferências do FUNDEB",
            "receita=12.000,00;4.000,00;3.000,00;-100,00;800,00;6.000,00",
            "percentual_receita=5,00;5,00;25,00;25,00;25,00;100,00",
            "aplicado=600,00;200,00;750,00;-25,00;200,00;6.000,00", "ppasterisco=*;**;***;***;***",
            "ppDBCalc1=25.700,00", "totalaplicado=7.725,00", "PP10=600,00", "PP25=950,00", "PP6=200,00",
            "creditoeducacao=1.750,00"};
        QTest::newRow("2019 trimestre empenhada") << 2019 << "SP" << true << (q2 + QStringList{emp})
            << receita2019 + QStringList{"vadem=1.500,00;4.000,00;700,00;100,00;2.400,00;0,00;0,00;300,00",
                                         "totalDespesa=9.000,00", "percentual=15,15", "difer=1.275,00"};
        QTest::newRow("2024 trimestre liquidada") << 2024 << "SP" << true << q2
            << receita2019 + QStringList{"vadem=1.500,00;3.000,00;700,00;100,00;2.400,00;0,00;0,00;300,00",
                                         "totalDespesa=8.000,00", "percentual=10,10", "difer=275,00"};
        // TO from 2019 takes the new chart.
        QTest::newRow("2019 TO: plano novo") << 2019 << "TO" << true << (q2 + QStringList{emp})
            << receita2019 + QStringList{"totalDespesa=9.000,00"};

        // May in month mode: (5.100 - 6.000) / 5.000 = -18,00 %; (4.900 -
        // 6.000) / 5.000 = -22,00 %.
        const QStringList maio{"rGrpTrimestreMensal=Mensal", "cBoxMes=5 - Maio"};
        const QStringList receitaMaio{
            "SUB=Periodo de 01/05/2024 a 31/05/2024", "codre=1718.01.2.1.01;1118.01.1.1.01;1118.01.1.1.01;1758.01.1.1.01",
            "receita=2.000,00;3.000,00;-100,00;6.000,00", "aplicado=100,00;750,00;-25,00;6.000,00",
            "ppDBCalc1=10.900,00", "totalaplicado=6.825,00", "PP10=100,00", "PP25=750,00", "PP6=0,00",
            "creditoeducacao=850,00"};
        QTest::newRow("2024 mensal empenhada") << 2024 << "SP" << true << (maio + QStringList{emp})
            << receitaMaio + QStringList{"vadem=4.000,00;700,00;100,00;0,00;0,00;300,00", "totalDespesa=5.100,00",
                                         "percentual=-18,00", "difer=-1.725,00"};
        QTest::newRow("2024 mensal liquidada") << 2024 << "SP" << true << maio
            << receitaMaio + QStringList{"vadem=1.500,00;3.000,00;100,00;0,00;0,00;300,00", "totalDespesa=4.900,00",
                                         "percentual=-22,00", "difer=-1.925,00"};
    }

    void demonstrativo()
    {
        QFETCH(int, ano);
        QFETCH(QString, estado);
        QFETCH(bool, deduz);
        QFETCH(QStringList, valores);
        QFETCH(QStringList, esperados);
        ajusta(ano, estado, deduz);
        const Execucao e = imprime(valores);
        QVERIFY2(e.codigo == 0, qPrintable(e.erros.join(QLatin1Char('\n'))));
        QCOMPARE(mensagens(e), QStringList());
        QVERIFY(QFile(m_pdf).size() > 0);
        RespostasEducacao::confere(RespostasEducacao::textos(e.dump), esperados);
    }

    // Month mode: the month list shows with "Mensal" and fills the period
    // from the exercise (February of 2020 ends on the 29th).
    void janelaMensal()
    {
        ajusta(2020, QStringLiteral("SP"), true);
        Tdm t;
        dm = &t;
        {
            TFrmEducacaoPeriodo w;
            w.show();
            QVERIFY(w.dmEducacaoPeriodo());
            QCOMPARE(w.dmEducacaoPeriodo()->Ano, 2020);
            QVERIFY(!w.pnlMes->isVisibleTo(&w));
            QVERIFY(w.checkliq->isChecked());
            w.rGrpTrimestreMensal->findChildren<QRadioButton *>().at(1)->click();
            QVERIFY(w.pnlMes->isVisibleTo(&w));
            w.cBoxMes->setCurrentIndex(1);
            emit w.cBoxMes->activated(1);
            QCOMPARE(w.Data1->text(), QStringLiteral("01/02/2020"));
            QCOMPARE(w.Data2->text(), QStringLiteral("29/02/2020"));
            w.rGrpTrimestreMensal->findChildren<QRadioButton *>().at(0)->click();
            QVERIFY(!w.pnlMes->isVisibleTo(&w));
            w.reject();
            QVERIFY(!w.dmEducacaoPeriodo());
        }
        dm = nullptr;
    }

    // The hidden municipal line of 2010's first quarter: the transfers'
    // sums by code (FPM 5.000, ICMS 8.000) at 25 % and 5 %: 3.250 + 650;
    // 4.750,00 applied - 3.900,00 = 850,00. The report is laid out and the
    // datasets closed afterwards.
    void totalMunicipio()
    {
        ajusta(2010, QStringLiteral("SP"), true);
        Tdm t;
        dm = &t;
        int impressos = 0;
        TdmDemonstrativo::defineSaida([&impressos](const DocumentoRelatorio &) { ++impressos; });
        {
            QWidget janela;
            auto *de = new QLineEdit(QStringLiteral("01/01/2024"), &janela);
            auto *ate = new QLineEdit(QStringLiteral("31/03/2024"), &janela);
            TdmEducacaoPeriodo m;
            m.tela = {de, ate, true};
            m.iniciaForm();
            m.botaoImprimir();
            QCOMPARE(impressos, 1);
            const TdmEducacaoPeriodo::Valores &v = m.valores();
            QCOMPARE(v.total_25.toString(), QStringLiteral("3250.0000"));
            QCOMPARE(v.total_10.toString(), QStringLiteral("650.0000"));
            QCOMPARE(v.totalMunicipio.toString(), QStringLiteral("850.0000"));
            QCOMPARE(v.somas.receita25.toString(), QStringLiteral("16600.0000"));
            QCOMPARE(v.somas.receita100.toString(), QStringLiteral("600.0000"));
            QCOMPARE(v.somas.transferencias, (std::vector<Currency>{Currency(), Currency::fromInt(5000), Currency::fromInt(8000)}));
            QVERIFY(v.DEDUZFUNDEF);
            QVERIFY(!m.Query_receita.isActive() && !m.Query_despesa.isActive());
            QVERIFY(m.relatorioAtual()->comp<Variavel>(QStringLiteral("totalmunicipio")));
            QVERIFY(!m.relatorioAtual()->comp<Variavel>(QStringLiteral("totalmunicipio"))->visivel);
        }
        TdmDemonstrativo::defineSaida({});
        dm = nullptr;
    }

    // The sums read in one pass over the period's postings equal those of
    // the separate selects, for every chart, over quarters, a month and
    // the year (the sums of the transfer codes merged as their UNION does).
    void somasNumaPassada_data()
    {
        QTest::addColumn<int>("plano");
        QTest::addColumn<int>("ano");
        QTest::addColumn<QDate>("de");
        QTest::addColumn<QDate>("ate");
        const struct { const char *nome; Plano plano; int ano; } planos[] = {
            {"antigo 2006", Plano::Antigo, 2006}, {"antigo 2010", Plano::Antigo, 2010},
            {"plano de 2018", Plano::Novo2018, 2018}, {"a partir de 2019", Plano::Desde2019, 2024}};
        const struct { const char *nome; QDate de, ate; } periodos[] = {
            {"1o trimestre", QDate(2024, 1, 1), QDate(2024, 3, 31)}, {"2o trimestre", QDate(2024, 4, 1), QDate(2024, 6, 30)},
            {"maio", QDate(2024, 5, 1), QDate(2024, 5, 31)}, {"ano", QDate(2023, 1, 1), QDate(2024, 12, 31)}};
        for (const auto &p : planos)
            for (const auto &d : periodos)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(p.nome), QLatin1String(d.nome))))
                    << int(p.plano) << p.ano << d.de << d.ate;
    }

    void somasNumaPassada()
    {
        QFETCH(int, plano);
        QFETCH(int, ano);
        QFETCH(QDate, de);
        QFETCH(QDate, ate);
        Tdm t;
        const auto c = TdmEducacaoPeriodo::consultas(Plano(plano), ano, true, QString(), int(de.daysTo(ate)) + 1);
        const TdmEducacaoPeriodo::Somas umaPassada = TdmEducacaoPeriodo::leSomas(t.Conexao, c, de, ate, true);
        const TdmEducacaoPeriodo::Somas separadas = TdmEducacaoPeriodo::leSomas(t.Conexao, c, de, ate, false);
        QCOMPARE(umaPassada.receita25, separadas.receita25);
        QCOMPARE(umaPassada.receita100, separadas.receita100);
        QCOMPARE(umaPassada.grupo10, separadas.grupo10);
        QCOMPARE(umaPassada.grupo6, separadas.grupo6);
        QCOMPARE(umaPassada.grupo25, separadas.grupo25);
        QCOMPARE(umaPassada.transferencias, separadas.transferencias);
    }

    // The expense listing in the stage shape the statement runs (from the
    // selected allocations, totals named afterwards; the deductions summed
    // by deducted card first) and written plainly, and the revenue listing
    // (from 2019 its deduction postings read from the deductions that meet
    // the conditions): every row the same, for every chart, stage and
    // reserve option over a month, quarters and the year (the IPTU
    // restitution in May, a FUNDEB deduction in April that no condition
    // keeps, budgeted deductions without postings).
    void listagemFormasIguais_data()
    {
        QTest::addColumn<int>("plano");
        QTest::addColumn<int>("ano");
        QTest::addColumn<bool>("empenhada");
        QTest::addColumn<bool>("semReservas");
        const struct { const char *nome; Plano plano; int ano; } planos[] = {
            {"antigo 2010", Plano::Antigo, 2010}, {"plano de 2018", Plano::Novo2018, 2018},
            {"a partir de 2019", Plano::Desde2019, 2024}};
        for (const auto &p : planos)
            for (bool empenhada : {true, false})
                for (bool semReservas : {false, true})
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2, reservas %3")
                                                 .arg(QLatin1String(p.nome), QLatin1String(empenhada ? "empenhada" : "liquidada"),
                                                      QLatin1String(semReservas ? "fora" : "contadas"))))
                        << int(p.plano) << p.ano << empenhada << semReservas;
    }

    void listagemFormasIguais()
    {
        QFETCH(int, plano);
        QFETCH(int, ano);
        QFETCH(bool, empenhada);
        QFETCH(bool, semReservas);
        Tdm t;
        const QString rd = RegrasEducacao::clausulaReserva(semReservas ? DbValue(QStringLiteral("F")) : DbValue(QStringLiteral("T")),
                                                           RegrasEducacao::Apelidos::BeA);
        auto linhas = [&](const QString &sql, const QDate &de, const QDate &ate) {
            return RespostasEducacao::linhasDaConsulta(t.Conexao, sql, {{QStringLiteral("DE"), de}, {QStringLiteral("ATE"), ate}});
        };
        const struct { QDate de, ate; } periodos[] = {{QDate(2024, 5, 1), QDate(2024, 5, 31)},
                                                      {QDate(2024, 1, 1), QDate(2024, 3, 31)},
                                                      {QDate(2024, 4, 1), QDate(2024, 6, 30)},
                                                      {QDate(2024, 1, 1), QDate(2024, 12, 31)}};
        int estagio = 0, deducoes = 0, restituicoes = 0;
        for (const auto &p : periodos) {
            const int dias = int(p.de.daysTo(p.ate)) + 1;
            const auto simples =
                TdmEducacaoPeriodo::consultas(Plano(plano), ano, empenhada, rd, dias, RegrasEducacao::Plano::ComoEscrito);
            const auto fichas =
                TdmEducacaoPeriodo::consultas(Plano(plano), ano, empenhada, rd, dias, RegrasEducacao::Plano::PelasFichas);
            QVERIFY(fichas.despesa != simples.despesa);
            const QStringList esperadas = linhas(simples.despesa, p.de, p.ate);
            QCOMPARE(linhas(fichas.despesa, p.de, p.ate), esperadas);
            // rows of the stage itself and of the deductions, not only
            // the transfers
            for (const QString &l : esperadas) {
                const int codigo = l.section(QLatin1Char('|'), 0, 0).toInt();
                estagio += codigo < 997 ? 1 : 0;
                deducoes += codigo == 997 ? 1 : 0;
            }
            QCOMPARE(fichas.receita != simples.receita, Plano(plano) == Plano::Desde2019);
            const QStringList receitas = linhas(simples.receita, p.de, p.ate);
            QCOMPARE(linhas(fichas.receita, p.de, p.ate), receitas);
            for (const QString &l : receitas)
                restituicoes += l.section(QLatin1Char('|'), 4, 4).startsWith(QLatin1Char('-')) ? 1 : 0;
        }
        QVERIFY(estagio > 0);
        QVERIFY(deducoes > 0);
        // from 2019 the restitution is a row of its own (May, the second
        // quarter and the year)
        if (Plano(plano) == Plano::Desde2019)
            QCOMPARE(restituicoes, 3);
    }

    // An empty start or end date: the message, the focus, nothing printed;
    // a date that does not exist: its error, nothing printed.
    void dataVazia_data()
    {
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("inicial") << QStringList{"Data2=31/03/2024"} << "Informação|Especifique a Data Inicial!";
        QTest::newRow("final") << QStringList{"Data1=01/01/2024"} << "Informação|Especifique a Data Final!";
        // a text that is no date: the conversion error, through the error handler
        QTest::newRow("31 de fevereiro") << QStringList{"Data1=31/02/2024", "Data2=31/03/2024"} << "31/02/2024";
    }

    void dataVazia()
    {
        QFETCH(QStringList, valores);
        QFETCH(QString, mensagem);
        ajusta(2010, QStringLiteral("SP"), true);
        const Execucao e = imprime(valores);
        QVERIFY2(e.codigo == 1, qPrintable(e.erros.join(QLatin1Char('\n'))));
        QCOMPARE(mensagens(e).size(), 1);
        QVERIFY2(mensagens(e).first().contains(mensagem), qPrintable(mensagens(e).first()));
        QVERIFY(!QFile::exists(m_pdf));
        QVERIFY(!QFile::exists(m_texto));
    }
};

QTEST_MAIN(TestReceitasVinculadas)
#include "test_receitas_vinculadas.moc"
