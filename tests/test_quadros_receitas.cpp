#include "framework/connection/BaseDados.h"
#include "framework/connection/Funcoes.h"
#include "framework/firebird/FbClient.h"
#include "tce_sp/pattern/ExportacaoPlanilha.h"
#include "tce_sp/quadros_receitas/LinhasQuadro1.h"
#include "tce_sp/quadros_receitas/ModeloQuadro1.h"
#include "tce_sp/quadros_receitas/ModeloQuadro2D.h"
#include "tce_sp/quadros_receitas/ModeloQuadro4.h"
#include "tce_sp/quadros_receitas/ModeloQuadro5.h"
#include "framework/reports/RelatorioPaginas.h"
#include "framework/reports/VerificacaoLayout.h"
#include "framework/workbook/PlanilhaExcel.h"
#include "statements/pattern/TdmDemonstrativo.h"
#include "tce_sp/pattern/JanelaQuadro.h"
#include "tce_sp/pattern/LinhasQuadro.h"
#include "tce_sp/quadros_receitas/JanelaQuadro1.h"
#include "tce_sp/quadros_receitas/TFRMQUADRO2_D.h"
#include "tce_sp/quadros_receitas/TFRMQUADRO4.h"
#include "tce_sp/quadros_receitas/TFRMQUADRO5.h"
#include "tests/support/ExercicioQuadros.h"
#include "tests/support/PlanilhaMemoria.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QComboBox>
#include <QTest>
#include <memory>
#include <set>
#include <utility>

// The TCE-SP tables 01-A, 01-B, 02-D, 04 and 05 on their known-answer
// exercise (db/variants/tcesp-quadros2.sql): the line tables as data, each
// table's lines computed from the database against the figures worked out
// by hand below, and each export on the workbook in memory, cell by cell.
//
// Hand computation, second quarter of 2018 (1 April to 30 June), chart
// from 2018 unless said otherwise:
//
// 01-A. IPTU (row 9): budget 10000 (101) + 2000 (102, share 100, budget
// only) = 12000; the quarter 1500 (15 May); up to June 1000 + 1500 = 2500
// (700 of 1 July later). FPM (row 19, share 100 taken): 50000, 6000 (30
// June counts), 5000 + 6000 = 11000. ICMS (row 25, NULL share): 30000, 2500
// (1 April counts), 2500. FPM deduction (row 34): budget -10000 from the
// budgeted deductions; -1234.56 in the quarter; -1000 - 1234.56 = -2234.56
// (exported 2234.56). FUNDEB (row 45): 40000, 4000, 4000. Income (row 46):
// budget 100 of card 211 (share 50), nothing collected.
// Chart before 2018 (2017, or 2018 for TO): IPTU '1112.02%' budget 8000;
// 2017: 800 / 800; TO 2018: 900 in the quarter, 800 + 900 = 1700 up to June.
//
// 01-B. Municipal quota (10): 6000, 700, 600 + 700 = 1300. Transport (14):
// 3000, 250, 250. School building (15): 9000 budget, share 50 collects
// nothing. Direct money (16): budget 0, -250, 100 - 250 = -150 (exported
// negative). Other transfers (19): every 'EF'/'EI' card outside the listed
// masks and without "TRANSPORTE": 204 (1000), 207 (300), 208 (20000), 209
// (7000) = 28300; share 100 in the quarter 200 (204) + 15000 (208) =
// 15200; up to June 300 + 33.33 + 15000 = 15333.33. Income (30):
// '1325.01.05.05' any kind (205: 500) and '1325.01.05.15' only 'EF'/'EI'
// (207: 300; 206 of kind 'ED' out): 800, 55.55, 55.55 + 33.33 = 88.88.
// Credit (47, kind 'EF'): 20000, 15000, 15000; rows 48 and 49 the same
// filter (kind 'EI', 209 share 80): 7000 budget each, nothing collected.
//
// 05. Group 1 cut off at 10 July: "ED'2" 300 reconciled, cash 300; ED-1
// reconciled 1000 + 500 = 1500 (both reconciled by 9 July), cash 1000 +
// 500 - 200 = 1300 (999 of 11 July later). Groups 2-4 at 30 June: FU-1
// reconciled -100 (800 reconciled on 2 July), cash 800 - 100 = 700; FU-2
// nothing reconciled, cash -250; QE-1 2000 / 2000; CE-1 absent (first
// movement in August); FA-1 10 / 10. Fourth quarter: group 1 at 10 January
// 2019 (from this exercise's file): ED-1 1540 / 2339; FU-1 700 / 750; CE-1
// 0 / 70.
//
// 04 (1 January to 30 June, months up to 6). Block 1: opening balance 5000;
// unpaid commitments ('3211') paid from ED-1 600; transfers to 10 July 1000
// + 500 - 200 = 1300; income on ED accounts 55.55 + 44.44 = 99.99; own
// resources: payments of the tables' functions 600 + 2500 + 600 + 250 =
// 3950 less the tied ones 600 + 2500 + 250 = 3350, 600; paid from income
// (tie 211) 800; outside 02-A/02-B (12.306) 800. Block 2: 3000; 0; credits
// 800; income 12.34 (share 50 on '1321.00.1.1', "and" before "or"); FUNDEB
// payments 2000. Block 3: 1200; 0; 2000; 0; 600 + 250 = 850; 0. Block 6:
// paid 2500 from CE-1. Block 7: opening balance -50.
//
// 02-D (PARAMEDU.RD 'F'). Quota, 3.3.90 (row 11): committed 1000 + 250
// (NULL kind kept; the reserve 400 and its annulment -100 out; July's 700
// later) = 1250; liquidated 1000 + 250 + 300 (the reserve's liquidation
// stays) = 1550 (liquidations 6 and 7, of commitments tied to resources on
// allocations outside the table, left out); paid 600 + 250 = 850. Other resources, 4.4.90 (row 32)
// and credit, 4.4.90 (row 51): commitment 5 tied to the credit card,
// outside list 5: 3000, 3000, 2500 in both; commitment 11 (150, 20 May)
// tied to the income card counts in income, 4.4.90 (row 42) and in other
// resources too: row 32 commits 3000 + 150 = 3150. With RD 'T' row 11 commits
// 1000 + 400 - 100 + 250 = 1550. Third quarter: row 11 1950, 2250, 1250.
// TO 2018 (chart before 2018): the quota's masks miss card 201, so its tie
// goes to other resources (row 31: 1250, 1550, 850); row 51 is empty.
// First quarter: commitment 1 (1000), liquidations 1 and 4 (1300), nothing paid.

namespace {

QString reais(double v) { return QString::number(v, 'f', 2); }

} // namespace

class TestQuadrosReceitas : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_pasta, m_planilha;

    static void ajusta(int ano, const QString &est, const QString &rd = QStringLiteral("F"))
    {
        ajustaExercicioQuadros(ano, est, rd);
    }

    // The lines of a line table as "LINHA=a/b/c" texts of the fields given.
    static QStringList linhas(ClientDataSet &q, const QString &linha, const QStringList &campos)
    {
        QStringList r;
        for (q.first(); !q.eof(); q.next()) {
            QStringList v;
            for (const QString &c : campos)
                v << reais(q.asFloat(c));
            r << QString::number(static_cast<int>(q.asFloat(linha))) + QLatin1Char('=') + v.join(QLatin1Char('/'));
        }
        return r;
    }

    // Only the lines not all zero.
    static QStringList naoZeros(const QStringList &l)
    {
        QStringList r;
        static const QRegularExpression zeros(QStringLiteral("^\\d+=(0\\.00/?)+$"));
        for (const QString &s : l)
            if (!zeros.match(s).hasMatch())
                r << s;
        return r;
    }

    DialogosExportacao dialogos()
    {
        DialogosExportacao d;
        d.pergunta = [](const QString &, const QString &) { return true; };
        d.erro = [](const QString &t, const QString &) { QFAIL(qPrintable(t)); };
        d.aviso = [](const QString &t, const QString &) { QFAIL(qPrintable(t)); };
        d.procuraPlanilha = [] { return QString(); };
        return d;
    }

    static QStringList celulas(const PlanilhaMemoria &p, const QString &folha)
    {
        QStringList r;
        const auto c = p.celulas(folha);
        for (auto it = c.begin(); it != c.end(); ++it)
            r << it.key() + QLatin1Char('=')
                     + (it.value().typeId() == QMetaType::Double ? reais(it.value().toDouble()) : it.value().toString());
        r.sort();
        return r;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_pasta = m_dir.path() + QStringLiteral("/tcesp-quadros2");
        TestDatabase::copyExercise(QStringLiteral("tcesp-quadros2"), m_pasta);
        qputenv("KORV_INI_DIR", m_pasta.toUtf8());
        m_planilha = m_dir.filePath(QStringLiteral("planae2007.xls"));
        QFile f(m_planilha);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }

    void cleanupTestCase() { FbClient::shutdown(); }

    // ------------------------------------------------------------ tables

    // The chart of each line by the exercise and the state.
    void layout_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<QString>("est");
        QTest::addColumn<bool>("novo");
        QTest::newRow("2017 SP: anterior") << 2017 << "SP" << false;
        QTest::newRow("2018 SP: a partir de 2018") << 2018 << "SP" << true;
        QTest::newRow("2018 TO: ainda o anterior") << 2018 << "TO" << false;
        QTest::newRow("2019 TO: a partir de 2018") << 2019 << "TO" << true;
    }

    void layout()
    {
        QFETCH(int, ano);
        QFETCH(QString, est);
        QFETCH(bool, novo);
        ajusta(ano, est);
        Tdm t;
        QCOMPARE(LayoutApos2018(t.Conexao), novo);
    }

    // Rows, counts and a mask of each chart per table.
    void tabelasQuadro1_data()
    {
        QTest::addColumn<bool>("quadro1A");
        QTest::addColumn<bool>("novo");
        QTest::addColumn<QList<int>>("linhas");
        QTest::addColumn<int>("linha");
        QTest::addColumn<QString>("filtro");
        const QList<int> a{9, 10, 11, 12, 13, 14, 15, 19, 20, 21, 25, 26, 27, 34, 35, 36, 37, 38, 39, 45, 46};
        const QList<int> b{9, 10, 14, 15, 16, 19, 30, 31, 32, 33, 34, 35, 47, 48, 49};
        QTest::newRow("01-A novo: IPTU") << true << true << a << 9 << " (codre like '1118.01.1.0%') ) ";
        QTest::newRow("01-A anterior: IPTU") << true << false << a << 9 << " (codre like '1112.02%') ) ";
        QTest::newRow("01-A novo: dedução do FPM, a máscara") << true << true << a << 34 << "1718.01.2.1%";
        QTest::newRow("01-A anterior: FUNDEB") << true << false << a << 45 << " (codre like '1724%') )";
        QTest::newRow("01-B novo: cota municipal") << false << true << b << 10
                                                    << " ((recdis.codre like '1718.05.1.1%') and (recdis.tipo='QE' or recdis.tipo='EF'))";
        QTest::newRow("01-B anterior: cota municipal") << false << false << b << 10
                                                        << " ((recdis.codre like '1721.35.01%') and (recdis.tipo='QE' or recdis.tipo='EF'))";
        QTest::newRow("01-B: cota estadual sem filtro") << false << true << b << 9 << "";
        QTest::newRow("01-B: linha 48 com o filtro da 49") << false << true << b << 48 << " (codre like '21%') and tipo='EI' )";
        QTest::newRow("01-B: linha 49 com o mesmo filtro") << false << false << b << 49 << " (codre like '21%') and tipo='EI' )";
        QTest::newRow("01-B: rendimentos, 'and' antes de 'or'")
            << false << true << b << 30 << " (codre like '1325.01.05.05%' or codre like '1325.01.05.15%' and (tipo='EI' or tipo='EF'))) ";
    }

    void tabelasQuadro1()
    {
        QFETCH(bool, quadro1A);
        QFETCH(bool, novo);
        QFETCH(QList<int>, linhas);
        QFETCH(int, linha);
        QFETCH(QString, filtro);
        const QList<LinhasQuadro1::Linha> t = quadro1A ? LinhasQuadro1::quadro1A(novo) : LinhasQuadro1::quadro1B(novo);
        QList<int> rows;
        for (const auto &l : t)
            rows << l.linha;
        QCOMPARE(rows, linhas);
        for (const auto &l : t)
            if (l.linha == linha)
                QCOMPARE(l.filtro, filtro);
    }

    // Table 04: 40 lines; the "*" of the report marks exactly the exported
    // rows: 19, the previous balances, the unpaid commitments and the
    // expenses outside 02-A/02-B (modalities 1, 2 and 7); no row 77.
    void tabelaQuadro4()
    {
        const auto &l = ModeloQuadro4::linhas();
        QCOMPARE(l.size(), 40);
        QCOMPARE(ModeloQuadro4::linhasExportadas().size(), 19);
        std::set<int> porModalidade, todas;
        for (const auto &x : l) {
            todas.insert(x.linha);
            if (x.modalidade == '1' || x.modalidade == '2' || x.modalidade == '7')
                porModalidade.insert(x.linha);
            QCOMPARE(ModeloQuadro4::exportada(x.linha), porModalidade.count(x.linha) == 1);
        }
        QCOMPARE(porModalidade.size(), std::size_t(19));
        QVERIFY(!todas.count(77));
        QVERIFY(todas.count(56));
        QCOMPARE(ModeloQuadro4::comSinal(QStringLiteral("     (-)   Despesas Acumuladas Pagas"), Decimal(100000, 2)).toString(),
                 QStringLiteral("-1000.00"));
        QCOMPARE(ModeloQuadro4::comSinal(QStringLiteral("  SALDO DO EXERCÍCIO ANTERIOR"), Decimal(-5000, 2)).toString(),
                 QStringLiteral("-50.00"));
    }

    // Table 02-D: 20 lines; resource 5 takes every code outside its list,
    // so the income (list 6) and credit (list 7) codes too.
    void tabelaQuadro2D()
    {
        QCOMPARE(ModeloQuadro2D::linhas().size(), 20);
        QCOMPARE(ModeloQuadro2D::mascaras(5, true).size(), 20);
        QCOMPARE(ModeloQuadro2D::mascaras(5, false).size(), 20);
        for (bool novo : {true, false}) {
            const QStringList cinco = ModeloQuadro2D::mascaras(5, novo);
            for (int tipo : {1, 3, 4})
                for (const QString &m : ModeloQuadro2D::mascaras(tipo, novo))
                    QVERIFY2(cinco.contains(m), qPrintable(m));
            for (int tipo : {6, 7})
                for (const QString &m : ModeloQuadro2D::mascaras(tipo, novo))
                    QVERIFY2(!cinco.contains(m), qPrintable(m));
        }
        QVERIFY(ModeloQuadro2D::condicaoReceita(5, true).startsWith(QLatin1String("NOT ")));
        QVERIFY(ModeloQuadro2D::condicaoReceita(2, true).contains(QLatin1String("TRANSPORTE")));
    }

    // ------------------------------------------------------------ 01-A / 01-B

    void quadro1_data()
    {
        QTest::addColumn<bool>("quadro1A");
        QTest::addColumn<int>("ano");
        QTest::addColumn<QString>("est");
        QTest::addColumn<QStringList>("esperado"); // LINHA=ORCADA/VALORTRIMESTRE/ACUMULADO, the lines not all zero
        QTest::newRow("01-A 2018: plano a partir de 2018") << true << 2018 << "SP" << QStringList{
            "9=12000.00/1500.00/2500.00", "19=50000.00/6000.00/11000.00", "25=30000.00/2500.00/2500.00",
            "34=-10000.00/-1234.56/-2234.56", "45=40000.00/4000.00/4000.00", "46=100.00/0.00/0.00"};
        QTest::newRow("01-A 2017: plano anterior") << true << 2017 << "SP" << QStringList{"9=8000.00/800.00/800.00"};
        QTest::newRow("01-A TO 2018: plano anterior") << true << 2018 << "TO" << QStringList{"9=8000.00/900.00/1700.00"};
        QTest::newRow("01-B 2018") << false << 2018 << "SP" << QStringList{
            "10=6000.00/700.00/1300.00", "14=3000.00/250.00/250.00", "15=9000.00/0.00/0.00", "16=0.00/-250.00/-150.00",
            "19=28300.00/15200.00/15333.33", "30=800.00/55.55/88.88", "47=20000.00/15000.00/15000.00",
            "48=7000.00/0.00/0.00", "49=7000.00/0.00/0.00"};
    }

    void quadro1()
    {
        QFETCH(bool, quadro1A);
        QFETCH(int, ano);
        QFETCH(QString, est);
        QFETCH(QStringList, esperado);
        ajusta(ano, est);
        Tdm t;
        // each set's lines read together, and line by line: the same lines
        QStringList anterior;
        for (bool porLinha : {false, true}) {
            ModeloQuadro1 m(quadro1A ? ModeloQuadro1::Variante::Q01A : ModeloQuadro1::Variante::Q01B);
            m.calcula(t.Conexao, ano, 2, LayoutApos2018(t.Conexao), porLinha);
            QCOMPARE(m.qrAnalitico.recordCount(), quadro1A ? 21 : 15);
            const QStringList l = linhas(m.qrAnalitico, QStringLiteral("LINHA"),
                                         {QStringLiteral("ORCADA"), QStringLiteral("VALORTRIMESTRE"), QStringLiteral("ACUMULADO")});
            QCOMPARE(naoZeros(l), esperado);
            if (porLinha)
                QCOMPARE(l, anterior);
            anterior = l;
        }
    }

    // The accumulated amounts into the quarter's column (index 1: F), zeros
    // too; 01-A without the sign, 01-B with it.
    void exportaQuadro1_data()
    {
        QTest::addColumn<bool>("quadro1A");
        QTest::addColumn<QStringList>("celulas");
        QStringList a;
        for (int r : {10, 11, 12, 13, 14, 15, 20, 21, 26, 27, 35, 36, 37, 38, 39, 46})
            a << QStringLiteral("F%1=0.00").arg(r);
        a << "F9=2500.00" << "F19=11000.00" << "F25=2500.00" << "F34=2234.56" << "F45=4000.00";
        a.sort();
        QStringList b;
        for (int r : {9, 15, 31, 32, 33, 34, 35, 48, 49})
            b << QStringLiteral("F%1=0.00").arg(r);
        b << "F10=1300.00" << "F14=250.00" << "F16=-150.00" << "F19=15333.33" << "F30=88.88" << "F47=15000.00";
        b.sort();
        QTest::newRow("01-A: valor absoluto") << true << a;
        QTest::newRow("01-B: com o sinal") << false << b;
    }

    void exportaQuadro1()
    {
        QFETCH(bool, quadro1A);
        QFETCH(QStringList, celulas);
        ajusta(2018, QStringLiteral("SP"));
        Tdm t;
        ModeloQuadro1 m(quadro1A ? ModeloQuadro1::Variante::Q01A : ModeloQuadro1::Variante::Q01B);
        m.calcula(t.Conexao, 2018, 2, true);
        PlanilhaMemoria p;
        ExportacaoPlanilha e(p, planilhaQuadro(quadro1A ? QuadroTCESP::Q01A : QuadroTCESP::Q01B), 1, dialogos());
        QVERIFY(e.inicia(m_planilha));
        m.exporta(e);
        QCOMPARE(this->celulas(p, quadro1A ? QStringLiteral("RECEITAS") : QStringLiteral("ADICIONAIS")), celulas);
        QVERIFY(!p.registro.join(u' ').contains(QLatin1String("macro")));
    }

    // ------------------------------------------------------------ 05

    // Within a group the accounts follow the pt-BR collation of their codes,
    // in which "-" comes before the apostrophe: ED-1 before ED'2.
    void quadro5_data()
    {
        QTest::addColumn<int>("q");
        QTest::addColumn<QStringList>("esperado"); // TIPO CONTA RECUR SALDO CAIXA
        QTest::newRow("segundo trimestre: grupo 1 em 10 de julho") << 2 << QStringList{
            "1 ED-1 BB 1234-5 1500.00 1300.00", "1 ED'2 CEF 9 300.00 300.00", "2 FU-1 BB FUNDEB -100.00 700.00",
            "2 FU-2 CEF FUNDEB 0.00 -250.00", "3 QE-1 BB QSE 2000.00 2000.00", "4 FA-1 BB FUNDEF 10.00 10.00"};
        QTest::newRow("quarto trimestre: grupo 1 em 10 de janeiro seguinte") << 4 << QStringList{
            "1 ED-1 BB 1234-5 1540.00 2339.00", "1 ED'2 CEF 9 300.00 300.00", "2 FU-1 BB FUNDEB 700.00 750.00",
            "2 FU-2 CEF FUNDEB 0.00 -250.00", "3 CE-1 BB CONVENIO 0.00 70.00", "3 QE-1 BB QSE 2000.00 2000.00",
            "4 FA-1 BB FUNDEF 10.00 10.00"};
    }

    void quadro5()
    {
        QFETCH(int, q);
        QFETCH(QStringList, esperado);
        ajusta(2018, QStringLiteral("SP"));
        Tdm t;
        // the reconciliation read once per cut-off date, and once per
        // account: the same lines
        for (bool porConta : {false, true}) {
            ModeloQuadro5 m;
            m.calcula(t.Conexao, 2018, q, porConta);
            QStringList r;
            for (m.Q.first(); !m.Q.eof(); m.Q.next())
                r << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(static_cast<int>(m.Q.asFloat(QStringLiteral("TIPO"))))
                         .arg(m.Q.asString(QStringLiteral("CONTA")), m.Q.asString(QStringLiteral("RECUR")),
                              reais(m.Q.asFloat(QStringLiteral("SALDO"))), reais(m.Q.asFloat(QStringLiteral("CAIXA"))));
            QCOMPARE(r, esperado);
        }
    }

    // The cut-off dates and their lines.
    void cortesQuadro5_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("q");
        QTest::addColumn<QString>("linha");
        QTest::newRow("grupo 1, 1º trimestre") << 1 << 1 << "SALDOS EM 10/04/2018";
        QTest::newRow("grupo 1, 2º trimestre") << 1 << 2 << "SALDOS EM 10/07/2018";
        QTest::newRow("grupo 1, 3º trimestre") << 1 << 3 << "SALDOS EM 10/10/2018";
        QTest::newRow("grupo 1, 4º trimestre: ano seguinte") << 1 << 4 << "SALDOS EM 10/01/2019";
        QTest::newRow("grupo 2, 2º trimestre") << 2 << 2 << "SALDOS EM 30/06/2018";
        QTest::newRow("grupo 4, 4º trimestre") << 4 << 4 << "SALDOS EM 31/12/2018";
    }

    void cortesQuadro5()
    {
        QFETCH(int, tipo);
        QFETCH(int, q);
        QFETCH(QString, linha);
        QCOMPARE(ModeloQuadro5::linhaData(tipo, 2018, q), linha);
    }

    // An account code with an apostrophe runs: the code is bound.
    void saldoConciliadoApostrofo()
    {
        ajusta(2018, QStringLiteral("SP"));
        Tdm t;
        QCOMPARE(ModeloQuadro5::SALDO_CONCILIADO(t.Conexao, QStringLiteral("ED'2"), QDate(2018, 7, 10)).toString(),
                 QStringLiteral("300.00"));
        QCOMPARE(ModeloQuadro5::SALDO_CONCILIADO(t.Conexao, QStringLiteral("X' OR '1'='1"), QDate(2018, 7, 10)).toString(),
                 QStringLiteral("0.00"));
    }

    // The database's accounts into their rows, and a line table of nine
    // accounts in group 1 (two beyond its seven rows) and four in group 4
    // (one beyond its three): the overflow rows carry the sums, a zero
    // amount leaves its cell alone.
    void exportaQuadro5()
    {
        ajusta(2018, QStringLiteral("SP"));
        Tdm t;
        ModeloQuadro5 m;
        m.calcula(t.Conexao, 2018, 2);
        PlanilhaMemoria p;
        p.macros.insert(QStringLiteral("LimparQuadroContasVinculadas"), [](PlanilhaMemoria &) {});
        {
            ExportacaoPlanilha e(p, planilhaQuadro(QuadroTCESP::Q05), 1, dialogos());
            QVERIFY(e.inicia(m_planilha));
            m.exporta(e);
        }
        QCOMPARE(celulas(p, QStringLiteral("CONTAS")),
                 (QStringList{"C10=ED-1", "C11=ED'2", "C24=FU-1", "C25=FU-2", "C38=QE-1", "C59=FA-1",
                              "E10=BB 1234-5", "E11=CEF 9", "E24=BB FUNDEB", "E25=CEF FUNDEB", "E38=BB QSE", "E59=BB FUNDEF",
                              "I10=1500.00", "I11=300.00", "I24=-100.00", "I38=2000.00", "I59=10.00",
                              "J10=1300.00", "J11=300.00", "J24=700.00", "J25=-250.00", "J38=2000.00", "J59=10.00"}));
        QVERIFY(p.registro.contains(QStringLiteral("macro LimparQuadroContasVinculadas")));

        // groups by hand: group 1 accounts A1..A9 (SALDO k, CAIXA 10 k; A9
        // with SALDO 0), group 4 F1..F4
        ModeloQuadro5 h;
        h.Q.addField(QStringLiteral("TIPO"), FieldType::Float);
        h.Q.addField(QStringLiteral("CONTA"), FieldType::String, 12);
        h.Q.addField(QStringLiteral("RECUR"), FieldType::String, 16);
        h.Q.addField(QStringLiteral("SALDO"), FieldType::Float);
        h.Q.addField(QStringLiteral("CAIXA"), FieldType::Float);
        h.Q.createDataSet();
        for (int k = 1; k <= 9; ++k)
            h.Q.appendRecord({1.0, QStringLiteral("A%1").arg(k), QStringLiteral("B"), k == 9 ? 0.0 : double(k), 10.0 * k});
        for (int k = 1; k <= 4; ++k)
            h.Q.appendRecord({4.0, QStringLiteral("F%1").arg(k), QStringLiteral("B"), 100.0 * k, 0.0});
        PlanilhaMemoria p2;
        p2.macros.insert(QStringLiteral("LimparQuadroContasVinculadas"), [](PlanilhaMemoria &) {});
        ExportacaoPlanilha e2(p2, planilhaQuadro(QuadroTCESP::Q05), 0, dialogos());
        QVERIFY(e2.inicia(m_planilha));
        h.exporta(e2);
        const auto v = [&p2](const char *c) { return p2.valor(QStringLiteral("CONTAS"), QLatin1String(c)); };
        QCOMPARE(v("C16").toString(), QStringLiteral("A7"));
        QCOMPARE(v("C17").toString(), QString());
        QCOMPARE(v("E17").toString(), QStringLiteral("Demais Contas"));
        QCOMPARE(v("I17").toDouble(), 8.0);         // A8's 8; A9's zero SALDO writes nothing
        QCOMPARE(v("J17").toDouble(), 80.0 + 90.0); // A8 + A9
        QCOMPARE(v("C61").toString(), QStringLiteral("F3"));
        QCOMPARE(v("E62").toString(), QStringLiteral("Demais Contas"));
        QCOMPARE(v("I62").toDouble(), 400.0);
        QVERIFY(!v("J62").isValid()); // every CAIXA zero: left as cleared
        QVERIFY(!v("J61").isValid());
        QVERIFY(!v("C18").isValid());
    }

    // ------------------------------------------------------------ 04

    // The payment shares summed by allocation, tie code and account, each
    // commitment found among the runs of consecutive commitments that
    // share them (or, where there are too many runs, joined by the
    // database a range of commitments at a time), against each line's own
    // query, on shares the
    // known-answer file lacks: an allocation without a function
    // code and one outside the education function, a share without an
    // account and one on an account missing from DESCON (counted only by
    // the paid view's FUNDEB and tied payments), an account code with a
    // trailing blank, a NULL amount, a commitment paid from three
    // accounts, a share of an earlier year (the month tests have no year),
    // a commitment without its allocation, shares without their commitment
    // (past the last, before the first and between two commitments) and
    // two consecutive commitments of one allocation whose tie groups differ
    // only by a trailing blank ('29' and '29 ' with code '0001': only the
    // first, "290001", is a revenue's tie code). Second quarter by hand:
    // own resources 3950 + 40 + 11 = 4001 less the tied 3350 + 100 + 13 +
    // 40 + 9 + 11 + 19 = 3542 (row 14: -459; the 23 of "29 0001" nowhere);
    // 70 from ED'2 on 12.122 tied to 211 in rows 15 and 16; FUNDEB 2000 +
    // 30 + 5 (row 26); QSE 850 + 11 (row 36); CE 2500 + 40 (row 69).
    void quadro4PagamentosComoEscritos()
    {
        ajusta(2018, QStringLiteral("SP"));
        Tdm t;
        const QStringList inclusoes{
            "INSERT INTO DESDIS (FICHA, TIPO, CFPRO, FUNCAO, SUBFUNCAO, CATEC, EXTRA, BALCO) "
            "VALUES (307, 'EF', NULL, '12', '361', '3.3.90.30', NULL, NULL)",
            "INSERT INTO DESDIS (FICHA, TIPO, CFPRO, FUNCAO, SUBFUNCAO, CATEC, EXTRA, BALCO) "
            "VALUES (308, NULL, '04.122.0001.2001', '04', '122', '3.3.90.39', 'N', '3390.39')",
            "INSERT INTO RECDIS (PK_RECDIS, FICHA, DB, CODRE, VINGRUPO, VINCODIGO) VALUES (9901, 4901, 1, '1999.99', '29', '0001')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, DATAE, VADEM, VINGRUPO, VINCODIGO) VALUES (70001, 307, 'OR', '2018-01-02', 113, '220', '0001')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, DATAE, VADEM, VINGRUPO, VINCODIGO) VALUES (70003, 307, 'OR', '2018-01-02', 19, '29', '0001')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, DATAE, VADEM, VINGRUPO, VINCODIGO) VALUES (70004, 307, 'OR', '2018-01-02', 23, '29 ', '0001')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, DATAE, VADEM, VINGRUPO, VINCODIGO) VALUES (70002, 308, 'OR', '2018-01-02', 70, '211', '0005')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, DATAE, VADEM, VINGRUPO, VINCODIGO) VALUES (250000, 305, 'OR', '2018-01-02', 35, NULL, NULL)",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, DATAE, VADEM, VINGRUPO, VINCODIGO) VALUES (250001, 301, 'OR', '2018-01-02', 60, '220', '0001')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, DATAE, VADEM, VINGRUPO, VINCODIGO) VALUES (999999, 999, 'OR', '2018-01-02', 1000, NULL, NULL)",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (100, 70001, 'QE-1', 100.00, '2018-05-10')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (101, 70002, 'ED''2', 70.00, '2018-06-10')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (102, 250000, NULL, 30.00, '2018-02-02')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (103, 250000, 'XX-9', 5.00, '2018-03-03')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (104, 250001, 'CE-1', 40.00, '2018-04-04')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (105, 250001, 'XX-9', 9.00, '2018-04-05')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (106, 250001, 'QE-1 ', 11.00, '2018-05-05')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (107, 250001, 'QE-1', NULL, '2018-05-06')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (108, 70001, 'QE-1', 13.00, '2017-03-01')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (109, 8, 'ED-1', 20.00, '2017-12-20')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (110, 999999, 'ED-1', 1000.00, '2018-04-04')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (111, 888888, 'ED-1', 7.00, '2018-04-04')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (112, 70003, 'QE-1', 19.00, '2018-05-11')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (115, 70004, 'QE-1', 23.00, '2018-05-11')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (113, -5, 'ED-1', 3.00, '2018-04-04')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (114, 70005, 'ED-1', 6.00, '2018-04-04')",
        };
        // the known-answer file as it was, also when a comparison fails
        struct Desfaz
        {
            Tdm &t;
            ~Desfaz()
            {
                t.Conexao.execute(QStringLiteral("DELETE FROM RATEIO_PAGAMENTO WHERE ID BETWEEN 100 AND 115"));
                t.Conexao.execute(QStringLiteral("DELETE FROM DESPES WHERE PKEMP IN (70001, 70002, 70003, 70004, 250000, 250001, 999999)"));
                t.Conexao.execute(QStringLiteral("DELETE FROM DESDIS WHERE FICHA IN (307, 308)"));
                t.Conexao.execute(QStringLiteral("DELETE FROM RECDIS WHERE PK_RECDIS = 9901"));
            }
        } desfaz{t};
        for (const QString &sql : inclusoes)
            t.Conexao.execute(sql);

        for (int q : {2, 4}) {
            ModeloQuadro4 m, porLinha;
            m.calcula(t.Conexao, 2018, q);
            porLinha.calcula(t.Conexao, 2018, q, true);
            const QStringList l = linhas(m.Q, QStringLiteral("LINHA"), {QStringLiteral("VALOR")});
            QCOMPARE(linhas(porLinha.Q, QStringLiteral("LINHA"), {QStringLiteral("VALOR")}), l);
            if (q == 2)
                QCOMPARE(naoZeros(l), (QStringList{"9=5000.00", "10=-600.00", "12=1300.00", "13=99.99", "14=-459.00", "15=-870.00",
                                                   "16=-870.00", "21=3000.00", "24=800.00", "25=12.34", "26=-2035.00", "31=1200.00",
                                                   "34=2000.00", "36=-861.00", "69=-2540.00", "75=-50.00"}));
            // where the commitments make too many runs, the shares kept and
            // joined to the commitments read one row each (keys out of
            // order, a tie group with a trailing blank, shares without
            // their commitment): the same sums
            const ModeloQuadro4::Pagamentos porFaixas = ModeloQuadro4::lePagamentos(t.Conexao, 2018, q);
            const ModeloQuadro4::Pagamentos porParcelas = ModeloQuadro4::lePagamentos(t.Conexao, 2018, q, 0);
            for (const ModeloQuadro4::Linha &x : ModeloQuadro4::linhas())
                if (ModeloQuadro4::lidaNosPagamentos(x))
                    QCOMPARE(porParcelas.valor(x).toString(), porFaixas.valor(x).toString());
        }
    }

    // Each commitment's tie group and code read apart and joined here, and
    // the first commitments choosing how the shares meet them, against each
    // line's own query and against the runs of consecutive commitments,
    // every quarter: an account and tie codes holding ';', ' ' and '-', a
    // tie group with a trailing blank, a tie without its group or without
    // its code, shares on the period's first and last days and just past
    // them, a share of an earlier year within the months, negative amounts
    // and amounts below one, keys at the integers' ends (a share's and a
    // commitment's), a NULL amount, a NULL account and a NULL date, and
    // more first commitments than the sample, alternating allocations (a
    // file in entry order).
    void quadro4ParcelasPorCompromisso_data()
    {
        QTest::addColumn<QStringList>("inclusoes");
        const QString parcela = QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (%1, %2, %3, %4, %5)");
        const QString compromisso = QStringLiteral(
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, DATAE, VADEM, VINGRUPO, VINCODIGO) VALUES (%1, %2, 'OR', '2018-01-02', 100, %3, %4)");
        QTest::newRow("conta com separadores, na tabela de contas e fora dela")
            << QStringList{"INSERT INTO DESCON (CONTA, DB, TIPO, SALDOINICIAL) VALUES ('ED;1 -', 1, 'ED', NULL)",
                           parcela.arg("9001", "7", "'ED;1 -'", "31.00", "'2018-05-02'"),
                           parcela.arg("9002", "9", "'X;Y 2'", "17.00", "'2018-02-03'"),
                           parcela.arg("9003", "1", "' ;'", "3.00", "'2018-03-03'"),
                           parcela.arg("9004", "5", "'-'", "4.00", "'2018-04-03'")};
        QTest::newRow("vínculo com separadores, da receita e não")
            << QStringList{"INSERT INTO RECDIS (PK_RECDIS, FICHA, DB, CODRE, VINGRUPO, VINCODIGO) VALUES (9902, 4902, 1, '1999.98', '2;', '1 -;')",
                           compromisso.arg("3000001", "301", "'2;'", "'1 -;'"), compromisso.arg("3000002", "301", "'2; '", "'1 -;'"),
                           compromisso.arg("3000003", "302", "'221'", "' ;-'"),
                           parcela.arg("9011", "3000001", "'QE-1'", "17.00", "'2018-05-05'"),
                           parcela.arg("9012", "3000002", "'QE-1'", "19.00", "'2018-05-06'"),
                           compromisso.arg("3000004", "301", "'220'", "NULL"), compromisso.arg("3000005", "301", "NULL", "'0001'"),
                           parcela.arg("9013", "3000003", "'ED-1'", "23.00", "'2018-05-07'"),
                           parcela.arg("9014", "3000004", "'ED-1'", "29.00", "'2018-05-08'"),
                           parcela.arg("9015", "3000005", "'ED-1'", "31.00", "'2018-05-09'")};
        QTest::newRow("parcelas nos limites do período")
            << QStringList{parcela.arg("9021", "8", "'ED-1'", "1.25", "'2018-01-01'"), parcela.arg("9022", "8", "'ED-1'", "2.50", "'2018-03-31'"),
                           parcela.arg("9023", "8", "'ED-1'", "5.00", "'2018-04-01'"), parcela.arg("9024", "8", "'ED-1'", "7.00", "'2018-06-30'"),
                           parcela.arg("9025", "8", "'ED-1'", "11.00", "'2018-07-01'"), parcela.arg("9026", "8", "'ED-1'", "13.00", "'2018-12-31'"),
                           parcela.arg("9027", "8", "'ED-1'", "17.00", "'2017-06-30'"), parcela.arg("9028", "8", "'ED-1'", "19.00", "'2019-01-01'")};
        QTest::newRow("valores negativos e menores que um")
            << QStringList{parcela.arg("9031", "1", "'QE-1'", "-0.05", "'2018-02-01'"), parcela.arg("9032", "1", "'QE-1'", "0.07", "'2018-02-02'"),
                           parcela.arg("9033", "7", "'ED-1'", "-123456.78", "'2018-05-02'"), parcela.arg("9034", "9", "'FU-1'", "-0.99", "'2018-11-02'")};
        QTest::newRow("chaves nos extremos do inteiro")
            << QStringList{compromisso.arg("2147483647", "301", "'211'", "'0005'"),
                           parcela.arg("2147483647", "2147483647", "'ED-1'", "29.00", "'2018-04-04'"),
                           parcela.arg("-2147483648", "7", "'ED-1'", "37.00", "'2018-01-20'"),
                           parcela.arg("9041", "-2147483648", "'ED-1'", "41.00", "'2018-01-21'")};
        QTest::newRow("valor e conta NULL")
            << QStringList{parcela.arg("9051", "5", "NULL", "43.00", "'2018-04-04'"), parcela.arg("9052", "5", "'CE-1'", "NULL", "'2018-04-05'"),
                           parcela.arg("9053", "5", "'CE-1'", "47.00", "NULL")};
        // 2400 commitments from key -100000 on, two allocations alternating,
        // every seventh with a share
        QStringList entremeados;
        for (int i = 0; i < 2400; ++i) {
            const QString k = QString::number(-100000 + i);
            entremeados << compromisso.arg(k, i % 2 == 0 ? "301" : "303", i % 3 == 0 ? "'211'" : "'220'", "'0001'");
            if (i % 7 == 0)
                entremeados << parcela.arg(QString::number(20000 + i), k, i % 2 == 0 ? "'ED-1'" : "'QE-1'",
                                           QString::number(i) + QStringLiteral(".01"),
                                           QDate(2018, 1, 1).addDays(i % 365).toString(QStringLiteral("''yyyy-MM-dd''")));
        }
        QTest::newRow("primeiros compromissos entremeados") << entremeados;
    }

    void quadro4ParcelasPorCompromisso()
    {
        QFETCH(QStringList, inclusoes);
        ajusta(2018, QStringLiteral("SP"));
        Tdm t;
        struct Desfaz
        {
            Tdm &t;
            ~Desfaz()
            {
                t.Conexao.execute(QStringLiteral("DELETE FROM RATEIO_PAGAMENTO WHERE ID >= 9000 OR ID < 0"));
                t.Conexao.execute(QStringLiteral("DELETE FROM DESPES WHERE PKEMP >= 3000000 OR PKEMP BETWEEN -100000 AND -1"));
                t.Conexao.execute(QStringLiteral("DELETE FROM DESCON WHERE CONTA = 'ED;1 -'"));
                t.Conexao.execute(QStringLiteral("DELETE FROM RECDIS WHERE PK_RECDIS = 9902"));
            }
        } desfaz{t};
        for (const QString &sql : inclusoes)
            t.Conexao.execute(sql);
        for (int q = 1; q <= 4; ++q) {
            ModeloQuadro4 m, porLinha;
            m.calcula(t.Conexao, 2018, q);
            porLinha.calcula(t.Conexao, 2018, q, true);
            QCOMPARE(linhas(porLinha.Q, QStringLiteral("LINHA"), {QStringLiteral("VALOR")}),
                     linhas(m.Q, QStringLiteral("LINHA"), {QStringLiteral("VALOR")}));
            const ModeloQuadro4::Pagamentos porFaixas = ModeloQuadro4::lePagamentos(t.Conexao, 2018, q);
            const ModeloQuadro4::Pagamentos porParcelas = ModeloQuadro4::lePagamentos(t.Conexao, 2018, q, 0);
            for (const ModeloQuadro4::Linha &x : ModeloQuadro4::linhas())
                if (ModeloQuadro4::lidaNosPagamentos(x)) {
                    QCOMPARE(porParcelas.valor(x).toString(), porFaixas.valor(x).toString());
                    QCOMPARE(porFaixas.valor(x).toString(), ModeloQuadro4::valor(t.Conexao, x, 2018, q).toString());
                }
        }
    }

    void quadro4()
    {
        ajusta(2018, QStringLiteral("SP"));
        Tdm t;
        ModeloQuadro4 m;
        m.calcula(t.Conexao, 2018, 2);
        QCOMPARE(m.Q.recordCount(), 40);
        const QStringList l = linhas(m.Q, QStringLiteral("LINHA"), {QStringLiteral("VALOR")});
        // the shared modalities read once per run, and line by line: the same lines
        ModeloQuadro4 porLinha;
        porLinha.calcula(t.Conexao, 2018, 2, true);
        QCOMPARE(linhas(porLinha.Q, QStringLiteral("LINHA"), {QStringLiteral("VALOR")}), l);
        QCOMPARE(naoZeros(l), (QStringList{"9=5000.00", "10=-600.00", "12=1300.00", "13=99.99", "14=-600.00", "15=-800.00",
                                           "16=-800.00", "21=3000.00", "24=800.00", "25=12.34", "26=-2000.00", "31=1200.00",
                                           "34=2000.00", "36=-850.00", "69=-2500.00", "75=-50.00"}));
        // the block totals: 5000 - 600 + 1300 + 99.99 - 600 - 800 - 800, ...
        QMap<int, double> blocos;
        for (m.Q.first(); !m.Q.eof(); m.Q.next())
            blocos[static_cast<int>(m.Q.asFloat(QStringLiteral("QUADRO")))] += m.Q.asFloat(QStringLiteral("VALOR"));
        QCOMPARE(reais(blocos[1]), QStringLiteral("3599.99"));
        QCOMPARE(reais(blocos[2]), QStringLiteral("1812.34"));
        QCOMPARE(reais(blocos[3]), QStringLiteral("2350.00"));
        QCOMPARE(reais(blocos[6]), QStringLiteral("-2500.00"));
        QCOMPARE(reais(blocos[7]), QStringLiteral("-50.00"));

        // the 19 rows into G as absolute values, zeros too
        PlanilhaMemoria p;
        ExportacaoPlanilha e(p, planilhaQuadro(QuadroTCESP::Q04), 1, dialogos());
        QVERIFY(e.inicia(m_planilha));
        m.exporta(e);
        QStringList esperado;
        for (int r : {22, 32, 37, 42, 43, 48, 53, 54, 59, 64, 65, 70, 76})
            esperado << QStringLiteral("G%1=0.00").arg(r);
        esperado << "G9=5000.00" << "G10=600.00" << "G16=800.00" << "G21=3000.00" << "G31=1200.00" << "G75=50.00";
        esperado.sort();
        QCOMPARE(celulas(p, QStringLiteral("SALDOS")), esperado);
    }

    // ------------------------------------------------------------ 02-D

    void quadro2D_data()
    {
        QTest::addColumn<int>("q");
        QTest::addColumn<QString>("est");
        QTest::addColumn<QString>("rd");
        QTest::addColumn<QStringList>("esperado"); // LINHA=T<q>/LIQUIDADO/ACUMULADOPAGO, not all zero
        QTest::newRow("2º trimestre, RD F: reserva fora, TPEM nulo fica") << 2 << "SP" << "F" << QStringList{
            "11=1250.00/1550.00/850.00", "32=3150.00/3000.00/2500.00", "42=150.00/0.00/0.00", "51=3000.00/3000.00/2500.00"};
        QTest::newRow("2º trimestre, RD T: reserva conta") << 2 << "SP" << "T" << QStringList{
            "11=1550.00/1550.00/850.00", "32=3150.00/3000.00/2500.00", "42=150.00/0.00/0.00", "51=3000.00/3000.00/2500.00"};
        QTest::newRow("1º trimestre: meses 1 a 3") << 1 << "SP" << "F" << QStringList{"11=1000.00/1300.00/0.00"};
        QTest::newRow("3º trimestre: meses 1 a 9") << 3 << "SP" << "F" << QStringList{
            "11=1950.00/2250.00/1250.00", "32=3150.00/3000.00/2500.00", "42=150.00/0.00/0.00", "51=3000.00/3000.00/2500.00"};
        QTest::newRow("TO 2018: plano anterior") << 2 << "TO" << "F" << QStringList{
            "31=1250.00/1550.00/850.00", "32=3150.00/3000.00/2500.00", "42=150.00/0.00/0.00"};
    }

    void quadro2D()
    {
        QFETCH(int, q);
        QFETCH(QString, est);
        QFETCH(QString, rd);
        QFETCH(QStringList, esperado);
        ajusta(2018, est, rd);
        Tdm t;
        ModeloQuadro2D m;
        m.calcula(t.Conexao, 2018, q, LayoutApos2018(t.Conexao), DbValue(rd));
        QCOMPARE(m.Q.recordCount(), 20);
        m.Q.setIndexFieldNames(QStringLiteral("TIPO;LINHA"));
        const QString campo = QStringLiteral("T%1").arg(q);
        const QStringList campos{campo, QStringLiteral("LIQUIDADO"), QStringLiteral("ACUMULADOPAGO")};
        const QStringList l = linhas(m.Q, QStringLiteral("LINHA"), campos);
        QCOMPARE(naoZeros(l), esperado);
        // each resource read once by category, and line by line: the same lines
        ModeloQuadro2D porLinha;
        porLinha.calcula(t.Conexao, 2018, q, LayoutApos2018(t.Conexao), DbValue(rd), true);
        porLinha.Q.setIndexFieldNames(QStringLiteral("TIPO;LINHA"));
        QCOMPARE(linhas(porLinha.Q, QStringLiteral("LINHA"), campos), l);
        // every way of reaching the commitments: the same lines
        comparaLeituras2D(t.Conexao, q, rd, campos, l);
        // the other quarters' columns and ACUMULADO stay zero
        for (m.Q.first(); !m.Q.eof(); m.Q.next())
            for (const QString &c : {QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3"), QStringLiteral("T4"),
                                     QStringLiteral("ACUMULADO")})
                if (c != campo)
                    QCOMPARE(m.Q.asFloat(c), 0.0);
    }

    // The paid and liquidated amounts read by allocation, on fixtures the
    // known-answer file lacks, against each line's own query.
    // "duas dotações": the paid amounts of allocations add up: commitment
    // 901 (70.00, 20 April) on a second allocation of the quota's tie code
    // and category (307, 12.365 3.3.90.30), paid 2 May, liquidated 3 May.
    // Row 11: committed 1250 + 70 = 1320.00, liquidated 1550 + 70 =
    // 1620.00, paid 850 + 70 = 920.00.
    // "um vínculo por dotação": allocations whose commitments of a
    // resource's tie codes share one tie code, their payment shares summed
    // by the range of keys of those commitments where they are every key of
    // it (302, 308 and 309), through the commitments where they are not
    // (301: commitment 5 of 302 among them), and the committed and
    // liquidated amounts by allocation alone. Commitment 11 moved to its own allocation 308
    // (12.365, 4.4.90.51), liquidated 150.00 on 25 May and paid 100.00 on
    // 5 June; allocation 309 (12.361, 3.3.90.30) with commitments 911 to
    // 913 of the transport's tie code ('220'/'0002'): 500.00 on 2 April
    // (liquidated 20 April, paid 200.00 on 10 May and 100.00 on 10 August),
    // 300.00 on 2 May (liquidated 30 June, paid 50.00 on 30 June and 25.00
    // on 15 April 2017: the month tests have no year) and 400.00 on 20 July
    // (liquidated 25 July, paid 30 July). Second quarter: row 16 800.00 /
    // 800.00 / 200 + 50 + 25 = 275.00; rows 32 and 42 add 150.00 liquidated
    // and 100.00 paid; with RD T the reserve counts in the committed amount
    // read by allocation (row 11: 1000 + 400 - 100 + 250 = 1550.00). Fourth
    // quarter: row 16 1200.00 / 1200.00 / 775.00.
    // "grupos que diferem por um branco final": also allocation 310 whose
    // commitments' groups '29' (921, 70.00 on 5 April) and '29 ' (922,
    // 23.00 on 6 April) with code '0001' differ only by a trailing blank:
    // only "290001" is a revenue's tie code (of resource 5), so the
    // liquidations are read by allocation and tie code. Each liquidated on
    // 10 April and paid on 5 May: row 31 70.00 / 70.00 / 70.00.
    static QStringList duasDotacoes()
    {
        return {"INSERT INTO DESDIS (FICHA, TIPO, CFPRO, FUNCAO, SUBFUNCAO, CATEC, EXTRA, BALCO) "
                "VALUES (307, 'EI', '12.365.0002.2007', '12', '365', '3.3.90.30', 'N', '3390.30')",
                "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, VINGRUPO, VINCODIGO) "
                "VALUES (901, NULL, 307, 'OR', 901, '2018-04-20', 70.00, '220', '0001')",
                "INSERT INTO FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES (901, 901, 70.00, '2018-05-03')",
                "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (901, 901, 'QE-1', 70.00, '2018-05-02')"};
    }
    static QStringList umVinculoPorDotacao()
    {
        return {"INSERT INTO DESDIS (FICHA, TIPO, CFPRO, FUNCAO, SUBFUNCAO, CATEC, EXTRA, BALCO) "
                "VALUES (308, 'EI', '12.365.0002.2008', '12', '365', '4.4.90.51', 'N', '4490.51')",
                "INSERT INTO DESDIS (FICHA, TIPO, CFPRO, FUNCAO, SUBFUNCAO, CATEC, EXTRA, BALCO) "
                "VALUES (309, 'EF', '12.361.0001.2009', '12', '361', '3.3.90.30', 'N', '3390.30')",
                "UPDATE DESPES SET FICHA = 308 WHERE PKEMP = 11",
                "INSERT INTO FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES (911, 11, 150.00, '2018-05-25')",
                "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (911, 11, 'ED-1', 100.00, '2018-06-05')",
                "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, VINGRUPO, VINCODIGO) "
                "VALUES (911, 309, 'OR', 911, '2018-04-02', 500.00, '220', '0002')",
                "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, VINGRUPO, VINCODIGO) "
                "VALUES (912, 309, 'OR', 912, '2018-05-02', 300.00, '220', '0002')",
                "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, VINGRUPO, VINCODIGO) "
                "VALUES (913, 309, 'OR', 913, '2018-07-20', 400.00, '220', '0002')",
                "INSERT INTO FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES (912, 911, 500.00, '2018-04-20')",
                "INSERT INTO FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES (913, 912, 300.00, '2018-06-30')",
                "INSERT INTO FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES (914, 913, 400.00, '2018-07-25')",
                "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (912, 911, 'QE-1', 200.00, '2018-05-10')",
                "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (913, 911, 'QE-1', 100.00, '2018-08-10')",
                "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (914, 912, 'QE-1', 50.00, '2018-06-30')",
                "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (915, 912, 'QE-1', 25.00, '2017-04-15')",
                "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (916, 913, 'QE-1', 400.00, '2018-07-30')"};
    }
    static QStringList grupoComBranco()
    {
        return {"INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1999.99.1.1.01', 'Outra Receita Vinculada')",
                "INSERT INTO RECDIS (PK_RECDIS, FICHA, DB, CODRE, VINGRUPO, VINCODIGO) VALUES (9902, 4902, 1, '1999.99.1.1.01', '29', '0001')",
                "INSERT INTO DESDIS (FICHA, TIPO, CFPRO, FUNCAO, SUBFUNCAO, CATEC, EXTRA, BALCO) "
                "VALUES (310, 'EF', '12.361.0001.2010', '12', '361', '3.3.90.30', 'N', '3390.30')",
                "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, VINGRUPO, VINCODIGO) "
                "VALUES (921, 310, 'OR', 921, '2018-04-05', 70.00, '29', '0001')",
                "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, VINGRUPO, VINCODIGO) "
                "VALUES (922, 310, 'OR', 922, '2018-04-06', 23.00, '29 ', '0001')",
                "INSERT INTO FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES (921, 921, 70.00, '2018-04-10')",
                "INSERT INTO FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES (922, 922, 23.00, '2018-04-10')",
                "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (921, 921, 'QE-1', 70.00, '2018-05-05')",
                "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (922, 922, 'QE-1', 23.00, '2018-05-05')"};
    }

    // "dotações fora de faixa juntas": commitment 918 (10.00 on 3 May, the
    // transport's tie code, paid 4 May, not liquidated) on allocation 309
    // leaves a gap in its keys (911 to 913, 918): 309 joins 301 among the
    // allocations whose shares are summed through their commitments, each
    // summed alone. Second quarter: row 16 500 + 300 +
    // 10 = 810.00 committed, 800.00 liquidated, 275 + 10 = 285.00 paid; the
    // other rows as with one tie code per allocation.
    static QStringList foraDeFaixa()
    {
        return {"INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, VINGRUPO, VINCODIGO) "
                "VALUES (918, 309, 'OR', 918, '2018-05-03', 10.00, '220', '0002')",
                "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (918, 918, 'QE-1', 10.00, '2018-05-04')"};
    }

    // "bordas e nulos": allocation 311 (12.361, 3.3.90.30) of kind 'ED'
    // with commitment 931 of the transport's tie code (40.00 on 10 April,
    // liquidated 11 April, paid 12 April): the kind keeps it out of the
    // committed amount only; allocation 312 (12.361, 3.1.90.11) without
    // commitments; on 309 commitment 932 without an amount (30 June) whose
    // shares are one without an amount (30 June), -5.00 on 1 April and -5.00
    // on 1 July. Second quarter: row 16 800.00 / 800 + 40 = 840.00 / 275 +
    // 40 - 5 = 310.00; fourth quarter: 1200.00 / 1240.00 / 775 + 40 - 10 =
    // 805.00.
    static QStringList bordasENulos()
    {
        return {"INSERT INTO DESDIS (FICHA, TIPO, CFPRO, FUNCAO, SUBFUNCAO, CATEC, EXTRA, BALCO) "
                "VALUES (311, 'ED', '12.361.0001.2011', '12', '361', '3.3.90.30', 'N', '3390.30')",
                "INSERT INTO DESDIS (FICHA, TIPO, CFPRO, FUNCAO, SUBFUNCAO, CATEC, EXTRA, BALCO) "
                "VALUES (312, 'EF', '12.361.0001.2012', '12', '361', '3.1.90.11', 'N', '3190.11')",
                "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, VINGRUPO, VINCODIGO) "
                "VALUES (931, 311, 'OR', 931, '2018-04-10', 40.00, '220', '0002')",
                "INSERT INTO FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES (931, 931, 40.00, '2018-04-11')",
                "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (931, 931, 'QE-1', 40.00, '2018-04-12')",
                "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, VINGRUPO, VINCODIGO) "
                "VALUES (932, 309, 'OR', 932, '2018-06-30', NULL, '220', '0002')",
                "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (932, 932, 'QE-1', NULL, '2018-06-30')",
                "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (933, 932, 'QE-1', -5.00, '2018-04-01')",
                "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (934, 932, 'QE-1', -5.00, '2018-07-01')"};
    }

    // The line table of every way of reaching the commitments (chosen by
    // the file's first commitments, each allocation's own, every
    // allocation's through bound lists, those a range of keys at a time,
    // down to ranges of one commitment) against the lines of another form.
    static void comparaLeituras2D(FbConnection &c, int q, const QString &rd, const QStringList &campos, const QStringList &esperado)
    {
        using L = ModeloQuadro2D::Leitura;
        for (const auto &[leitura, porFaixa] : {std::pair{L::PelaAmostra, 60000}, std::pair{L::PorDotacao, 60000},
                                                 std::pair{L::EmLista, 60000}, std::pair{L::EmLista, 2}, std::pair{L::EmLista, 1}}) {
            ModeloQuadro2D m;
            m.leitura = leitura;
            m.empenhosPorFaixa = porFaixa;
            m.calcula(c, 2018, q, LayoutApos2018(c), DbValue(rd));
            m.Q.setIndexFieldNames(QStringLiteral("TIPO;LINHA"));
            const QStringList l = linhas(m.Q, QStringLiteral("LINHA"), campos);
            if (l != esperado)
                qWarning("reading form %d, ranges of %d commitments", static_cast<int>(leitura), porFaixa);
            QCOMPARE(l, esperado);
        }
    }

    void quadro2DPorDotacao_data()
    {
        QTest::addColumn<int>("q");
        QTest::addColumn<QString>("rd");
        QTest::addColumn<QStringList>("inclusoes");
        QTest::addColumn<QStringList>("esperado"); // LINHA=T<q>/LIQUIDADO/ACUMULADOPAGO, not all zero
        QTest::newRow("2º trimestre, duas dotações") << 2 << "F" << duasDotacoes()
                                                     << QStringList{"11=1320.00/1620.00/920.00", "32=3150.00/3000.00/2500.00",
                                                                    "42=150.00/0.00/0.00", "51=3000.00/3000.00/2500.00"};
        QTest::newRow("2º trimestre, um vínculo por dotação, RD F: reserva fora")
            << 2 << "F" << umVinculoPorDotacao()
            << QStringList{"11=1250.00/1550.00/850.00", "16=800.00/800.00/275.00", "32=3150.00/3150.00/2600.00",
                           "42=150.00/150.00/100.00", "51=3000.00/3000.00/2500.00"};
        QTest::newRow("2º trimestre, um vínculo por dotação, RD T: reserva conta")
            << 2 << "T" << umVinculoPorDotacao()
            << QStringList{"11=1550.00/1550.00/850.00", "16=800.00/800.00/275.00", "32=3150.00/3150.00/2600.00",
                           "42=150.00/150.00/100.00", "51=3000.00/3000.00/2500.00"};
        QTest::newRow("4º trimestre, um vínculo por dotação")
            << 4 << "F" << umVinculoPorDotacao()
            << QStringList{"11=1950.00/2250.00/1250.00", "16=1200.00/1200.00/775.00", "32=3150.00/3150.00/2600.00",
                           "42=150.00/150.00/100.00", "51=3000.00/3000.00/2500.00"};
        QTest::newRow("2º trimestre, dotações fora de faixa juntas")
            << 2 << "F" << umVinculoPorDotacao() + foraDeFaixa()
            << QStringList{"11=1250.00/1550.00/850.00", "16=810.00/800.00/285.00", "32=3150.00/3150.00/2600.00",
                           "42=150.00/150.00/100.00", "51=3000.00/3000.00/2500.00"};
        QTest::newRow("2º trimestre, bordas do período, dotação ED, dotação sem empenhos, valores nulos e negativos")
            << 2 << "F" << umVinculoPorDotacao() + bordasENulos()
            << QStringList{"11=1250.00/1550.00/850.00", "16=800.00/840.00/310.00", "32=3150.00/3150.00/2600.00",
                           "42=150.00/150.00/100.00", "51=3000.00/3000.00/2500.00"};
        QTest::newRow("4º trimestre, bordas do período, dotação ED, dotação sem empenhos, valores nulos e negativos")
            << 4 << "F" << umVinculoPorDotacao() + bordasENulos()
            << QStringList{"11=1950.00/2250.00/1250.00", "16=1200.00/1240.00/805.00", "32=3150.00/3150.00/2600.00",
                           "42=150.00/150.00/100.00", "51=3000.00/3000.00/2500.00"};
        QTest::newRow("2º trimestre, grupos que diferem por um branco final")
            << 2 << "F" << umVinculoPorDotacao() + grupoComBranco()
            << QStringList{"11=1250.00/1550.00/850.00", "16=800.00/800.00/275.00", "31=70.00/70.00/70.00",
                           "32=3150.00/3150.00/2600.00", "42=150.00/150.00/100.00", "51=3000.00/3000.00/2500.00"};
    }

    void quadro2DPorDotacao()
    {
        QFETCH(int, q);
        QFETCH(QString, rd);
        QFETCH(QStringList, inclusoes);
        QFETCH(QStringList, esperado);
        ajusta(2018, QStringLiteral("SP"), rd);
        Tdm t;
        // the known-answer file as it was, also when a comparison fails
        struct Volta
        {
            FbConnection &c;
            ~Volta()
            {
                c.execute(QStringLiteral("DELETE FROM RATEIO_PAGAMENTO WHERE ID BETWEEN 901 AND 939"));
                c.execute(QStringLiteral("DELETE FROM FX_LIQUIDACAO WHERE ID BETWEEN 901 AND 939"));
                c.execute(QStringLiteral("DELETE FROM DESPES WHERE PKEMP BETWEEN 901 AND 939"));
                c.execute(QStringLiteral("UPDATE DESPES SET FICHA = 302 WHERE PKEMP = 11"));
                c.execute(QStringLiteral("DELETE FROM DESDIS WHERE FICHA BETWEEN 307 AND 312"));
                c.execute(QStringLiteral("DELETE FROM RECDIS WHERE PK_RECDIS = 9902"));
                c.execute(QStringLiteral("DELETE FROM RECTAB WHERE CODRE = '1999.99.1.1.01'"));
            }
        } volta{t.Conexao};
        for (const QString &sql : std::as_const(inclusoes))
            t.Conexao.execute(sql);
        const QStringList campos{QStringLiteral("T%1").arg(q), QStringLiteral("LIQUIDADO"), QStringLiteral("ACUMULADOPAGO")};
        ModeloQuadro2D m;
        m.calcula(t.Conexao, 2018, q, LayoutApos2018(t.Conexao), DbValue(rd));
        m.Q.setIndexFieldNames(QStringLiteral("TIPO;LINHA"));
        const QStringList l = linhas(m.Q, QStringLiteral("LINHA"), campos);
        QCOMPARE(naoZeros(l), esperado);
        ModeloQuadro2D porLinha;
        porLinha.calcula(t.Conexao, 2018, q, LayoutApos2018(t.Conexao), DbValue(rd), true);
        porLinha.Q.setIndexFieldNames(QStringLiteral("TIPO;LINHA"));
        QCOMPARE(linhas(porLinha.Q, QStringLiteral("LINHA"), campos), l);
        comparaLeituras2D(t.Conexao, q, rd, campos, l);
    }

    // Every line into its row: the quarter's column (D to G for the item
    // 0 to 3) with the quarter's committed amount, H and I, zeros too:
    // 20 x 3 cells.
    void exportaQuadro2D_data()
    {
        QTest::addColumn<int>("q");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QStringList>("linha11");
        QTest::newRow("2º trimestre: coluna E") << 2 << "E" << QStringList{"1250.00", "1550.00", "850.00"};
        QTest::newRow("3º trimestre: coluna F, T3") << 3 << "F" << QStringList{"1950.00", "2250.00", "1250.00"};
    }

    void exportaQuadro2D()
    {
        QFETCH(int, q);
        QFETCH(QString, coluna);
        QFETCH(QStringList, linha11);
        ajusta(2018, QStringLiteral("SP"));
        Tdm t;
        ModeloQuadro2D m;
        m.calcula(t.Conexao, 2018, q, true, DbValue(QStringLiteral("F")));
        PlanilhaMemoria p;
        p.macros.insert(QStringLiteral("LimparColQuadro2D"), [](PlanilhaMemoria &) {});
        ExportacaoPlanilha e(p, planilhaQuadro(QuadroTCESP::Q02D), q - 1, dialogos());
        QVERIFY(e.inicia(m_planilha));
        m.exporta(e, q);
        QStringList esperado;
        const QMap<int, QStringList> valores{{11, linha11},
                                             {32, {"3150.00", "3000.00", "2500.00"}},
                                             {42, {"150.00", "0.00", "0.00"}},
                                             {51, {"3000.00", "3000.00", "2500.00"}}};
        for (const auto &l : ModeloQuadro2D::linhas()) {
            const QStringList v = valores.value(l.linha, {"0.00", "0.00", "0.00"});
            esperado << QStringLiteral("%1%2=%3").arg(coluna).arg(l.linha).arg(v[0])
                     << QStringLiteral("H%1=%2").arg(l.linha).arg(v[1]) << QStringLiteral("I%1=%2").arg(l.linha).arg(v[2]);
        }
        esperado.sort();
        QCOMPARE(celulas(p, QStringLiteral("GLOSAS")), esperado);
        QCOMPARE(esperado.size(), 60);
    }

    // ------------------------------------------------------------ windows

    // Each window printed for the second quarter with the export answered
    // Yes, twice: its report without layout defects and the same at the
    // second run, its XML file, its sheet, its clearing macro and its cells
    // (the quarter's column where it has one).
    void janelas_data()
    {
        QTest::addColumn<int>("janela");
        QTest::addColumn<QString>("folha");
        QTest::addColumn<QString>("macro");
        QTest::addColumn<QString>("xml");
        QTest::addColumn<int>("celulas");
        QTest::addColumn<QString>("celula");
        QTest::addColumn<QVariant>("valor");
        QTest::newRow("01-A") << 0 << "RECEITAS" << "" << "" << 21 << "F34" << QVariant(2234.56);
        QTest::newRow("01-B") << 1 << "ADICIONAIS" << "" << "" << 15 << "F16" << QVariant(-150.0);
        QTest::newRow("02-D") << 2 << "GLOSAS" << "LimparColQuadro2D" << "QUADRO2_D.XML" << 60 << "E11" << QVariant(1250.0);
        QTest::newRow("04") << 3 << "SALDOS" << "" << "QUADRO4.XML" << 19 << "G10" << QVariant(600.0);
        QTest::newRow("05") << 4 << "CONTAS" << "LimparQuadroContasVinculadas" << "QUADRO5.XML" << 23 << "I10" << QVariant(1500.0);
    }

    void janelas()
    {
        QFETCH(int, janela);
        QFETCH(QString, folha);
        QFETCH(QString, macro);
        QFETCH(QString, xml);
        QFETCH(int, celulas);
        QFETCH(QString, celula);
        QFETCH(QVariant, valor);
        ajusta(2018, QStringLiteral("SP"));
        auto t = std::make_unique<Tdm>();
        dm = t.get();
        std::vector<DocumentoRelatorio> docs;
        TdmDemonstrativo::defineSaida([&docs](const DocumentoRelatorio &d) { docs.push_back(d); });
        PlanilhaMemoria *planilha = nullptr;
        PlanilhaExcel::defineFabrica([&planilha, macro] {
            auto p = std::make_unique<PlanilhaMemoria>();
            if (!macro.isEmpty())
                p->macros.insert(macro, [](PlanilhaMemoria &) {});
            planilha = p.get();
            return p;
        });
        PlanilhaExcel::defineCaminho([this] { return m_planilha; }, {});
        JanelaQuadro::defineDialogosExportacao(dialogos());
        if (!xml.isEmpty())
            QFile::remove(LinhasQuadro::caminhoXml(xml));
        QDialog *(*const fabricas[])(QWidget *) = {&criaTFRMQUADRO1, &criaTFRMQUADRO1_B, &criaTFRMQUADRO2_D, &criaTFRMQUADRO4,
                                                   &criaTFRMQUADRO5};
        {
            std::unique_ptr<QDialog> d(fabricas[janela](nullptr));
            auto *j = qobject_cast<JanelaQuadro *>(d.get());
            QVERIFY(j);
            j->combomes->setCurrentIndex(1);
            j->BtnImprimirClick();
            // a second run after the export (the line table closed, an
            // export filter cleared) prints the same report again
            j->BtnImprimirClick();
        }
        JanelaQuadro::defineDialogosExportacao({});
        PlanilhaExcel::defineCaminho({}, {});
        TdmDemonstrativo::defineSaida({});
        QCOMPARE(int(docs.size()), 2);
        QCOMPARE(VerificacaoLayout::defeitos(docs.front()), QStringList());
        QCOMPARE(DumpTexto(docs.back()), DumpTexto(docs.front()));
        if (!xml.isEmpty())
            QVERIFY(QFile::exists(LinhasQuadro::caminhoXml(xml)));
        QVERIFY(planilha);
        QCOMPARE(planilha->folhaAtiva, folha);
        QCOMPARE(planilha->registro.contains(QStringLiteral("macro ") + macro), !macro.isEmpty());
        QCOMPARE(planilha->celulas(folha).size(), celulas);
        QCOMPARE(planilha->valor(folha, celula), valor);
        PlanilhaExcel::encerra();
        dm = nullptr;
    }
};

QTEST_MAIN(TestQuadrosReceitas)
#include "test_quadros_receitas.moc"
