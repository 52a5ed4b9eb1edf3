#include "framework/connection/BaseDados.h"
#include "framework/data/DataPacket.h"
#include "framework/firebird/FbClient.h"
#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbStatement.h"
#include "framework/reports/RelatorioPaginas.h"
#include "framework/workbook/PlanilhaExcel.h"
#include "statements/pattern/RegrasEducacao.h"
#include "statements/pattern/TdmDemonstrativo.h"
#include "tce_sp/pattern/LinhasQuadro.h"
#include "tce_sp/pattern/ExportacaoPlanilha.h"
#include "tce_sp/quadros/ModeloDespesa.h"
#include "tce_sp/quadros/SomasDespesa.h"
#include "tce_sp/quadros/TFRMQUADRO2.h"
#include "tce_sp/quadros/TFRMQUADRO2_B.h"
#include "tce_sp/quadros/TFRMQUADRO2_CPE.h"
#include "tce_sp/quadros/TFRMQUADRO8.h"
#include "tests/support/AmbienteQuadros.h"
#include "tests/support/ConferenciaDespesa.h"
#include "tests/support/ExecucaoDriver.h"
#include "tests/support/PlanilhaMemoria.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLocale>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include "controls/EDateEd.h"

// The expense tables with FUNDEB resources on their known-answer exercise
// (db/variants/tcesp-quadros1.sql): the SQL of each table's expense sums
// (one engine, its differences as options), the sums and the lines against
// the figures worked out by hand, the checks of the TCE-PE window, the
// workbook cell by cell, the XML file read back, and the printed figures
// through the driver.
//
// The hand figures (RD 'F', FA1 a FUNDEF account, execution by element):
//
// Line 12.361 3.1.90.11 (allocations 10 and 11; block 1):
//   commitments   Q1: #1 1000.00            Q2: #2 2000.00 + #4 500.00 + #7 250.00 (no kind: kept)
//                 (#5 reserve 300.00 and #6 its annulment -100.00 left out)
//                 Q3: #3 400.00             Q4: #18 50.00 (31/12)
//   liquidated    #1 1000.00 (28/02), #2 1500.00 (31/05), #4 500.00 (30/04), #7 250.00 (25/06),
//                 #3 400.00 (01/09); #5's 200.00 (10/05) left out with its reserve
//   paid          #1 1000.00 (05/03), #2 1500.00 (10/06, two shares), #4 500.00 (02/07)
// Line 12.361 3.1.90.13 (allocation 12): #8 800.00 (15/01) is paid through FA1 (two
//   shares, 500.00 and 300.00 of 05/02) and leaves every amount; so does #19 100.00 (15/05; liq. 20/05), paid 60.00 through
//   MOV1 (25/05) and 40.00 through FA1 (05/06); #9 300.00 committed 05/04,
//   liquidated 20/04, paid 25/04.
// Line 12.361 3.3.90.30 (allocation 20; block 2): #10 150.00 (10/03; liq. 20/03;
//   paid 25/03), #11 250.50 (05/05; liq. 10/05; paid 01/07).
// Line 12.361 3.3.90.39 (allocations 1001 to 1016, list of 79 characters): #13 on
//   1016 1234.56 (15/04; liq. 30/04; paid 10/05), #14 on 1002 65.44 (20/05; liq. 30/06).
// Line 12.361 3.3.90.40 (allocation 21, no fixed row): #12 99.99 (01/06; liq. 05/06;
//   paid 06/06).
// Line 12.365 3.1.90.11 (allocation 30; block 3): #15 700.00 (01/02; liq. 15/02;
//   paid 20/02).
// Lines 12.366 and 12.367 3.1.90.11 (allocations 50 and 51; block 5): #16 100.00
//   (02/04; liq. 03/04; paid 04/04); #17 200.00 (30/06; liq. 01/07; paid 02/07).
namespace {

const char *const fichasLongas = "1001,1002,1003,1004,1005,1006,1007,1008,1009,1010,1011,1012,1013,1014,1015,1016";

// TCE-PE, 2º trimestre (period 01/04 to 30/06): T1 to T4 by quarter, the
// paid amount January to June, ACUMULADO and LIQUIDADO April to June.
//   12.361 3.1.90.11: ACUMULADO 2000 + 500 + 250 = 2750.00; LIQUIDADO 1500 + 500 + 250 = 2250.00;
//                     paid 1000 + 1500 = 2500.00
//   12.365 3.1.90.11: ACUMULADO and LIQUIDADO 0 (all in February); paid 700.00
//   12.367 3.1.90.11: LIQUIDADO 0 (01/07), paid 0 (02/07)
const QList<LinhaEsperada> pe2Trimestre{
    {"1", "12.361", "3.1.90.11", "10,11", 1000.00, 2750.00, 400.00, 50.00, 2750.00, 2250.00, 2500.00},
    {"1", "12.361", "3.1.90.13", "12", 0, 300.00, 0, 0, 300.00, 300.00, 300.00},
    {"2", "12.361", "3.3.90.30", "20", 150.00, 250.50, 0, 0, 250.50, 250.50, 150.00},
    {"2", "12.361", "3.3.90.39", fichasLongas, 0, 1300.00, 0, 0, 1300.00, 1300.00, 1234.56},
    {"2", "12.361", "3.3.90.40", "21", 0, 99.99, 0, 0, 99.99, 99.99, 99.99},
    {"3", "12.365", "3.1.90.11", "30", 700.00, 0, 0, 0, 0, 0, 700.00},
    {"5", "12.366", "3.1.90.11", "50", 0, 100.00, 0, 0, 100.00, 100.00, 100.00},
    {"5", "12.367", "3.1.90.11", "51", 0, 200.00, 0, 0, 200.00, 0, 0},
};

// TCE-PE, period 15/02 to 10/05 (both days included): T1, ACUMULADO,
// LIQUIDADO and the paid amount over the period; T2 to T4 0.
//   12.361 3.1.90.11: committed #4 500.00; liquidated #1 1000.00 + #4 500.00; paid #1 1000.00
//   12.361 3.3.90.30: committed 150.00 + 250.50; liquidated the same (10/05 included); paid 150.00
//   12.365 3.1.90.11: committed 01/02, before; liquidated 15/02 (first day) 700.00; paid 700.00
const QList<LinhaEsperada> pePeriodo{
    {"1", "12.361", "3.1.90.11", "10,11", 500.00, 0, 0, 0, 500.00, 1500.00, 1000.00},
    {"1", "12.361", "3.1.90.13", "12", 300.00, 0, 0, 0, 300.00, 300.00, 300.00},
    {"2", "12.361", "3.3.90.30", "20", 400.50, 0, 0, 0, 400.50, 400.50, 150.00},
    {"2", "12.361", "3.3.90.39", fichasLongas, 1234.56, 0, 0, 0, 1234.56, 1234.56, 1234.56},
    {"2", "12.361", "3.3.90.40", "21", 0, 0, 0, 0, 0, 0, 0},
    {"3", "12.365", "3.1.90.11", "30", 0, 0, 0, 0, 0, 700.00, 700.00},
    {"5", "12.366", "3.1.90.11", "50", 100.00, 0, 0, 0, 100.00, 100.00, 100.00},
    {"5", "12.367", "3.1.90.11", "51", 0, 0, 0, 0, 0, 0, 0},
};

// TCE-PE, period 01/12/2024 to 31/01/2025 (past the exercise's end): #18
// 50.00 committed 31/12; its liquidation of 10/01/2025 belongs to no sum of
// the exercise (LIQUIDADO 0); #8 (15/01) is paid through FA1: left out.
const QList<LinhaEsperada> peViradaDoAno{
    {"1", "12.361", "3.1.90.11", "10,11", 50.00, 0, 0, 0, 50.00, 0, 0},
    {"1", "12.361", "3.1.90.13", "12", 0, 0, 0, 0, 0, 0, 0},
    {"2", "12.361", "3.3.90.30", "20", 0, 0, 0, 0, 0, 0, 0},
    {"2", "12.361", "3.3.90.39", fichasLongas, 0, 0, 0, 0, 0, 0, 0},
    {"2", "12.361", "3.3.90.40", "21", 0, 0, 0, 0, 0, 0, 0},
    {"3", "12.365", "3.1.90.11", "30", 0, 0, 0, 0, 0, 0, 0},
    {"5", "12.366", "3.1.90.11", "50", 0, 0, 0, 0, 0, 0, 0},
    {"5", "12.367", "3.1.90.11", "51", 0, 0, 0, 0, 0, 0, 0},
};

// Quadro 02-C (TCE-SP), 2º trimestre: ACUMULADO and LIQUIDADO January to June.
//   12.361 3.1.90.11: ACUMULADO 1000 + 2000 + 500 + 250 = 3750.00; LIQUIDADO 1000 + 1500 + 500 + 250 = 3250.00
//   12.361 3.3.90.30: 150.00 + 250.50 = 400.50 both
//   12.365 3.1.90.11: 700.00 both
const QList<LinhaEsperada> q2c2Trimestre{
    {"1", "12.361", "3.1.90.11", "10,11", 1000.00, 2750.00, 400.00, 50.00, 3750.00, 3250.00, 2500.00},
    {"1", "12.361", "3.1.90.13", "12", 0, 300.00, 0, 0, 300.00, 300.00, 300.00},
    {"2", "12.361", "3.3.90.30", "20", 150.00, 250.50, 0, 0, 400.50, 400.50, 150.00},
    {"2", "12.361", "3.3.90.39", fichasLongas, 0, 1300.00, 0, 0, 1300.00, 1300.00, 1234.56},
    {"2", "12.361", "3.3.90.40", "21", 0, 99.99, 0, 0, 99.99, 99.99, 99.99},
    {"3", "12.365", "3.1.90.11", "30", 700.00, 0, 0, 0, 700.00, 700.00, 700.00},
    {"5", "12.366", "3.1.90.11", "50", 0, 100.00, 0, 0, 100.00, 100.00, 100.00},
    {"5", "12.367", "3.1.90.11", "51", 0, 200.00, 0, 0, 200.00, 0, 0},
};

// Quadro 02-A, 2º trimestre (allocations EF; reserve #103 and its annulment
// #104 left out, RD F):
//   12.122 3.1.90.11 (100): T1 600.00, T2 400.00, T4 77.00; ACUMULADO and LIQUIDADO
//                           600 + 400 = 1000.00; paid 600.00 (05/04)
//   12.361 3.3.90.30 (101): 320.00 each; 12.361 3.3.90.93 (102): 45.50 each
// (the FUNDEB allocations of 12.361 are FM and FO: in no line)
const char *const admGeral = "12.122 - ADMINISTRAÇÃO GERAL";
const char *const ensFund = "12.361 - ENSINO FUNDAMENTAL";
const QList<LinhaEsperada> q2a2Trimestre{
    {admGeral, "12.122", "3.1.90.11", "100", 600.00, 400.00, 0, 77.00, 1000.00, 1000.00, 600.00},
    {ensFund, "12.361", "3.3.90.30", "101", 0, 320.00, 0, 0, 320.00, 320.00, 320.00},
    {ensFund, "12.361", "3.3.90.93", "102", 0, 45.50, 0, 0, 45.50, 45.50, 45.50},
};

// Quadro 02-B, 2º trimestre:
//   12.365 3.1.90.04 (103, EI): T1 210.00; ACUMULADO, LIQUIDADO and paid 210.00
//   12.366 3.1.90.04 (104, EF): T2 130.00; ACUMULADO, LIQUIDADO 130.00; paid 0 (14/07)
//   (107, EI in 12.366, is in no line; its share, through FA1, is in no
//   Quadro 08 line either: its allocation is of neither FUNDEB family)
//   12.367 3.3.90.30 (105 EI and 106 EF, one line): 90 + 60 = 150.00 each; the
//                     allocations in the order the commitment list meets them
//                     (by family, element, allocation): 106 (EF), 105 (EI)
const char *const infantil = "12.365 - EDUCAÇÃO INFANTIL";
const char *const eja = "12.366 - EDUCAÇÃO DE JOVENS E ADULTOS";
const char *const especial = "12.367 - EDUCAÇÃO ESPECIAL";
const QList<LinhaEsperada> q2b2Trimestre{
    {infantil, "12.365", "3.1.90.04", "103", 210.00, 0, 0, 0, 210.00, 210.00, 210.00},
    {eja, "12.366", "3.1.90.04", "104", 0, 130.00, 0, 0, 130.00, 130.00, 0},
    {especial, "12.367", "3.3.90.30", "106,105", 0, 150.00, 0, 0, 150.00, 150.00, 150.00},
};

// Quadro 08, 1º trimestre: only #8 and #19 (allocation 12, 3.1.90.13) were
// paid through the FUNDEF account FA1: #8 committed 15/01 800.00, liquidated
// 31/01 800.00, paid 05/02 800.00; #19 committed 15/05 100.00 (T2); every
// other line is zero. The element lists have no subfunction (every FM or FO
// allocation).
const char *const fichasFM = "10,11,30,50,51";
const QList<LinhaEsperada> q08Trimestre1{
    {"4", "", "3.1.90.11", fichasFM, 0, 0, 0, 0, 0, 0, 0},
    {"4", "", "3.1.90.13", "12", 800.00, 100.00, 0, 0, 800.00, 800.00, 800.00},
    {"5", "", "3.3.90.30", "20", 0, 0, 0, 0, 0, 0, 0},
    {"5", "", "3.3.90.39", fichasLongas, 0, 0, 0, 0, 0, 0, 0},
    {"5", "", "3.3.90.40", "21", 0, 0, 0, 0, 0, 0, 0},
};

// Quadro 08, 2º trimestre (January to June): #19 adds 100.00 committed
// (15/05) and liquidated (20/05), and its two shares, the one through MOV1
// included: paid 800 + 60 + 40 = 900.00.
const QList<LinhaEsperada> q08Trimestre2{
    {"4", "", "3.1.90.11", fichasFM, 0, 0, 0, 0, 0, 0, 0},
    {"4", "", "3.1.90.13", "12", 800.00, 100.00, 0, 0, 900.00, 900.00, 900.00},
    {"5", "", "3.3.90.30", "20", 0, 0, 0, 0, 0, 0, 0},
    {"5", "", "3.3.90.39", fichasLongas, 0, 0, 0, 0, 0, 0, 0},
    {"5", "", "3.3.90.40", "21", 0, 0, 0, 0, 0, 0, 0},
};

QString reserva(const char *alias)
{
    return QStringLiteral(" AND COALESCE(%1.TPEM, '') <> 'RD' AND COALESCE(%1.PKEMPA, 0) NOT IN"
                          " (SELECT RES.PKEMP FROM DESPES RES WHERE RES.TPEM = 'RD')")
        .arg(QLatin1String(alias));
}

const QString rateioFA = QStringLiteral("(SELECT I.PKEMP FROM RATEIO_PAGAMENTO I INNER JOIN DESCON ON DESCON.CONTA = I.CONTA"
                                        " WHERE DESCON.TIPO = 'FA')");
const QString soma = QStringLiteral("SELECT CAST(SUM(B.VADEM) AS DOUBLE PRECISION) AS ACUMULADO FROM ");
const QString despesDesdis = QStringLiteral("DESPES B INNER JOIN DESDIS A ON A.FICHA = B.FICHA");
const QString liquidada = QStringLiteral("LIQUIDADA(?, ?) B INNER JOIN DESPES D ON D.PKEMP = B.PKEMP");
const QString liquidadaDesdis = liquidada + QStringLiteral(" INNER JOIN DESDIS A ON A.FICHA = D.FICHA");
const QString meses = QStringLiteral(" AND EXTRACT(MONTH FROM B.DATAE) IN (1, 2, 3)");
const QString datas = QStringLiteral(" AND B.DATAE BETWEEN ? AND ?");

} // namespace

using namespace ConferenciaDespesa;

Q_DECLARE_METATYPE(QuadroTCESP)
Q_DECLARE_METATYPE(DbValue)

class TestQuadrosFundeb : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_pasta, m_pdf, m_texto;
    std::unique_ptr<Tdm> m_dm;
    std::vector<DocumentoRelatorio> m_docs;
    QStringList m_msgs;
    PlanilhaMemoria *m_planilha = nullptr;

    void conecta()
    {
        m_dm = std::make_unique<Tdm>();
        dm = m_dm.get();
    }
    void desconecta()
    {
        m_dm.reset();
        dm = nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_pasta = m_dir.path() + QStringLiteral("/tcesp-quadros1");
        TestDatabase::copyExercise(QStringLiteral("tcesp-quadros1"), m_pasta);
        qputenv("KORV_INI_DIR", m_pasta.toUtf8());
        m_pdf = m_dir.path() + QStringLiteral("/q.pdf");
        m_texto = m_dir.path() + QStringLiteral("/q.txt");
        conecta();
        TdmDemonstrativo::defineSaida([this](const DocumentoRelatorio &d) { m_docs.push_back(d); });
        TdmDemonstrativo::defineAviso([this](const QString &t, TipoMensagem) { m_msgs << t; });
        QVERIFY(!AmbienteQuadros::caminhoPlanilha(m_dir.path()).isEmpty());
    }

    void init()
    {
        // a new workbook in memory for every test
        AmbienteQuadros::planilhaEmMemoria(m_planilha);
        AmbienteQuadros::respondeExportacao();
        m_docs.clear();
        m_msgs.clear();
        m_planilha = nullptr;
    }

    void cleanupTestCase()
    {
        AmbienteQuadros::desfaz();
        desconecta();
        FbClient::shutdown();
    }

    // ------------------------------------------------ the expense sums' SQL

    // Each table's options against the SQL they must produce: the reserve
    // base of each routine, the element test, the joins and the period.
    // Allocations 10 and 11, element 3.1.90.11, function 12.361, months 1 to
    // 3 or 01/04 to 30/06/2024.
    void sqlDasSomas_data()
    {
        QTest::addColumn<QuadroTCESP>("quadro");
        QTest::addColumn<bool>("liquidado");
        QTest::addColumn<bool>("porElemento");
        QTest::addColumn<DbValue>("rd");
        QTest::addColumn<QString>("familia");
        QTest::addColumn<int>("rateio");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("parametros");

        using R = SomasDespesa::RateioFA;
        const QString fichas = QStringLiteral(" WHERE B.FICHA IN (10, 11)");
        const QString elementoFuncao = QStringLiteral(" AND B.CATEC LIKE ? AND A.CFPRO LIKE ?");
        const QString elementoFuncaoD = QStringLiteral(" AND D.CATEC LIKE ? AND A.CFPRO LIKE ?");
        const QString exclui = QStringLiteral(" AND B.PKEMP NOT IN ") + rateioFA;
        QTest::newRow("02-A empenhado: reserva fora com RD nulo (base <> T)")
            << QuadroTCESP::Q02A << false << true << DbValue() << QString() << int(R::Nenhum)
            << soma + despesDesdis + fichas + elementoFuncao + reserva("B") + meses << 2;
        QTest::newRow("02-A liquidado: LIQUIDADA do exercício, elemento do empenho, reserva fora com RD nulo")
            << QuadroTCESP::Q02A << true << true << DbValue() << QString() << int(R::Nenhum)
            << soma + liquidadaDesdis + fichas + elementoFuncaoD + reserva("D") + meses << 4;
        QTest::newRow("02-A empenhado: RD T mantém a reserva")
            << QuadroTCESP::Q02A << false << true << DbValue("T") << QString() << int(R::Nenhum)
            << soma + despesDesdis + fichas + elementoFuncao + meses << 2;
        QTest::newRow("02-B: a família da dotação")
            << QuadroTCESP::Q02B << false << true << DbValue("F") << QStringLiteral("EI") << int(R::Nenhum)
            << soma + despesDesdis + fichas + elementoFuncao + QStringLiteral(" AND A.TIPO = ?") + reserva("B") + meses << 3;
        QTest::newRow("02-C empenhado: rateio FA fora, reserva fora com RD nulo")
            << QuadroTCESP::Q02C << false << true << DbValue() << QStringLiteral("FM") << int(R::Exclui)
            << soma + despesDesdis + fichas + exclui + elementoFuncao + QStringLiteral(" AND A.TIPO = ?") + reserva("B") + meses << 3;
        QTest::newRow("02-C liquidado: reserva só com RD = F (RD nulo a mantém)")
            << QuadroTCESP::Q02C << true << true << DbValue() << QStringLiteral("FM") << int(R::Exclui)
            << soma + liquidadaDesdis + fichas + exclui + elementoFuncaoD + QStringLiteral(" AND A.TIPO = ?") + meses << 5;
        QTest::newRow("02-C liquidado sem execução por elemento: elemento da liquidação")
            << QuadroTCESP::Q02C << true << false << DbValue("F") << QStringLiteral("FM") << int(R::Exclui)
            << soma + liquidadaDesdis + fichas + exclui + QStringLiteral(" AND B.CATEC LIKE ? AND A.CFPRO LIKE ? AND A.TIPO = ?")
                   + reserva("D") + meses << 5;
        QTest::newRow("02-C TCE-PE empenhado: o período por datas")
            << QuadroTCESP::Q02CPE << false << true << DbValue("F") << QStringLiteral("FM") << int(R::Exclui)
            << soma + despesDesdis + fichas + exclui + elementoFuncao + QStringLiteral(" AND A.TIPO = ?") + reserva("B") + datas << 5;
        QTest::newRow("02-C TCE-PE liquidado: LIQUIDADA do exercício, o período por datas, reserva só com RD = F")
            << QuadroTCESP::Q02CPE << true << true << DbValue("X") << QStringLiteral("FM") << int(R::Exclui)
            << soma + liquidadaDesdis + fichas + exclui + elementoFuncaoD + QStringLiteral(" AND A.TIPO = ?") + datas << 7;
        QTest::newRow("08 empenhado: sem dotação, sem elemento com execução por elemento, reserva só com RD = F")
            << QuadroTCESP::Q08 << false << true << DbValue("X") << QString() << int(R::Somente)
            << soma + QStringLiteral("DESPES B") + fichas + QStringLiteral(" AND B.PKEMP IN ") + rateioFA + meses << 0;
        QTest::newRow("08 empenhado sem execução por elemento: elemento do empenho")
            << QuadroTCESP::Q08 << false << false << DbValue("F") << QString() << int(R::Somente)
            << soma + QStringLiteral("DESPES B") + fichas + QStringLiteral(" AND B.PKEMP IN ") + rateioFA
                   + QStringLiteral(" AND B.CATEC LIKE ?") + reserva("B") + meses << 1;
        QTest::newRow("08 liquidado sem conta FA: nenhum empenho; elemento da liquidação")
            << QuadroTCESP::Q08 << true << false << DbValue("F") << QString() << int(R::NenhumEmpenho)
            << soma + liquidada + fichas + QStringLiteral(" AND B.PKEMP IS NULL AND B.CATEC LIKE ?") + reserva("D") + meses << 3;
    }
    void sqlDasSomas()
    {
        QFETCH(QuadroTCESP, quadro);
        QFETCH(bool, liquidado);
        QFETCH(bool, porElemento);
        QFETCH(DbValue, rd);
        QFETCH(QString, familia);
        QFETCH(int, rateio);
        QFETCH(QString, sql);
        QFETCH(int, parametros);
        SomasDespesa::Contexto c;
        c.rd = rd;
        c.execucaoPorElemento = porElemento;
        c.ano = 2024;
        SomasDespesa::Argumentos a;
        a.meses = {1, 2, 3};
        a.de = QDate(2024, 4, 1);
        a.ate = QDate(2024, 6, 30);
        a.fichas.adiciona(10);
        a.fichas.adiciona(11);
        a.elemento = QStringLiteral("3.1.90.11");
        a.funcao = QStringLiteral("12.361 ");
        a.familia = familia;
        a.rateio = SomasDespesa::RateioFA(rateio);
        const SomasDespesa::Opcoes o = SomasDespesa::preset(quadro);
        const SomasDespesa::Consulta q = liquidado ? SomasDespesa::sqlLiquidado(o, c, a) : SomasDespesa::sqlEmpenhado(o, c, a);
        QCOMPARE(q.sql, sql);
        QCOMPARE(int(q.parametros.size()), parametros);
        // every value bound: the dates of LIQUIDADA, the prefixes, the family, the period
        int i = 0;
        if (liquidado) {
            QCOMPARE(q.parametros.at(0), DbValue(QDate(2024, 1, 1)));
            QCOMPARE(q.parametros.at(1), DbValue(QDate(2024, 12, 31)));
            i = 2;
        }
        if (sql.contains(QLatin1String("CATEC LIKE ?")))
            QCOMPARE(q.parametros.at(i++), DbValue(QStringLiteral("3.1.90.11%")));
        if (sql.contains(QLatin1String("CFPRO LIKE ?")))
            QCOMPARE(q.parametros.at(i++), DbValue(QStringLiteral("12.361%")));
        if (!familia.isEmpty() && o.dotacao)
            QCOMPARE(q.parametros.at(i++), DbValue(familia));
        if (o.periodo == SomasDespesa::Periodo::Datas) {
            QCOMPARE(q.parametros.at(i++), DbValue(QDate(2024, 4, 1)));
            QCOMPARE(q.parametros.at(i++), DbValue(QDate(2024, 6, 30)));
        }
        QCOMPARE(i, parametros);
    }

    // Nothing to read: no ficha, or no month where the sum goes by months
    // (the period form needs no month list).
    void nadaALer()
    {
        SomasDespesa::Contexto c;
        c.ano = 2024;
        SomasDespesa::Argumentos a;
        a.meses = {1, 2, 3};
        const auto q02a = SomasDespesa::preset(QuadroTCESP::Q02A);
        QVERIFY(SomasDespesa::sqlEmpenhado(q02a, c, a).sql.isEmpty());
        QCOMPARE(SomasDespesa::empenhado(dm->Conexao, q02a, c, a), 0.0);
        a.fichas.adiciona(10);
        a.meses.clear();
        QVERIFY(SomasDespesa::sqlLiquidado(q02a, c, a).sql.isEmpty());
        QVERIFY(!SomasDespesa::sqlLiquidado(SomasDespesa::preset(QuadroTCESP::Q02CPE), c, a).sql.isEmpty());
    }

    // The sums on the known-answer data (line 12.361 3.1.90.11, allocations
    // 10 and 11, January to June; FA payments left out):
    //   RD F: committed 1000 + 2000 + 500 + 250 = 3750.00; liquidated 1000 + 1500 + 500 + 250 = 3250.00
    //   RD nulo: committed as F (base <> T); liquidated keeps #5's 200.00: 3450.00
    //   RD T: committed 3750 + 300 - 100 = 3950.00; liquidated 3450.00
    // TCE-PE over 01/04 to 30/06, RD F: 2000 + 500 + 250 = 2750.00; 1500 + 500 + 250 = 2250.00.
    // Quadro 08 (only commitments paid through FA), allocation 12, element
    // 3.1.90.13, RD F: #8 800.00 and #19 100.00 committed and liquidated.
    void somas_data()
    {
        QTest::addColumn<QuadroTCESP>("quadro");
        QTest::addColumn<DbValue>("rd");
        QTest::addColumn<double>("empenhado");
        QTest::addColumn<double>("liquidado");
        QTest::newRow("02-C, RD F") << QuadroTCESP::Q02C << DbValue("F") << 3750.00 << 3250.00;
        QTest::newRow("02-C, RD nulo: só o liquidado mantém a reserva") << QuadroTCESP::Q02C << DbValue() << 3750.00 << 3450.00;
        QTest::newRow("02-C, RD T: ambos mantêm a reserva") << QuadroTCESP::Q02C << DbValue("T") << 3950.00 << 3450.00;
        QTest::newRow("02-C TCE-PE, 2º trimestre") << QuadroTCESP::Q02CPE << DbValue("F") << 2750.00 << 2250.00;
        QTest::newRow("08, só o pago pela conta FA") << QuadroTCESP::Q08 << DbValue("F") << 900.00 << 900.00;
    }
    void somas()
    {
        QFETCH(QuadroTCESP, quadro);
        QFETCH(DbValue, rd);
        QFETCH(double, empenhado);
        QFETCH(double, liquidado);
        SomasDespesa::Contexto c = SomasDespesa::Contexto::le(dm->Conexao);
        QCOMPARE(c.ano, 2024);
        QVERIFY(c.execucaoPorElemento);
        c.rd = rd;
        SomasDespesa::Argumentos a;
        a.meses = LinhasQuadro::mesesAte(2);
        a.de = QDate(2024, 4, 1);
        a.ate = QDate(2024, 6, 30);
        if (quadro == QuadroTCESP::Q08) {
            a.fichas.adiciona(12);
            a.elemento = QStringLiteral("3.1.90.13");
            a.rateio = SomasDespesa::RateioFA::Somente;
        } else {
            a.fichas.adiciona(10);
            a.fichas.adiciona(11);
            a.elemento = QStringLiteral("3.1.90.11");
            a.funcao = QStringLiteral("12.361");
            a.familia = QStringLiteral("FM");
            a.rateio = SomasDespesa::RateioFA::Exclui;
        }
        const SomasDespesa::Opcoes o = SomasDespesa::preset(quadro);
        QCOMPARE(centavos(SomasDespesa::empenhado(dm->Conexao, o, c, a)), centavos(empenhado));
        QCOMPARE(centavos(SomasDespesa::liquidado(dm->Conexao, o, c, a)), centavos(liquidado));
    }

    // The sums read once for a run equal each line's own query, line by
    // line, for every table's options and both element settings (the lines
    // of the 2nd quarter: the months January to June, the TCE-PE period
    // 01/04 to 30/06 and one past the exercise's end, 01/12/2024 to
    // 31/01/2025; liquidations before, after and outside the exercise).
    void umaLeituraIgualAPorLinha_data()
    {
        QTest::addColumn<QuadroTCESP>("quadro");
        QTest::addColumn<bool>("porElemento");
        QTest::addColumn<DbValue>("rd");
        QTest::addColumn<QDate>("de");
        QTest::addColumn<QDate>("ate");
        QTest::addColumn<int>("rateio");
        using R = SomasDespesa::RateioFA;
        // the apportionment each table tests (02-C also without a FUNDEF account)
        const QList<QPair<QuadroTCESP, R>> quadros{{QuadroTCESP::Q02A, R::Nenhum},    {QuadroTCESP::Q02B, R::Nenhum},
                                                   {QuadroTCESP::Q02C, R::Exclui},    {QuadroTCESP::Q02C, R::Nenhum},
                                                   {QuadroTCESP::Q02CPE, R::Exclui},  {QuadroTCESP::Q08, R::Somente}};
        for (const auto &[q, rateio] : quadros)
            for (bool porElemento : {true, false})
                for (const char *rd : {"F", "X"}) {
                    const char *sem = q == QuadroTCESP::Q02C && rateio == R::Nenhum ? ", sem conta FA" : "";
                    QTest::addRow("%s%s, %s, RD %s", qPrintable(planilhaQuadro(q).nome), sem,
                                  porElemento ? "por elemento" : "pelos empenhos", rd)
                        << q << porElemento << DbValue(rd) << QDate(2024, 4, 1) << QDate(2024, 6, 30) << int(rateio);
                    if (q == QuadroTCESP::Q02CPE)
                        QTest::addRow("%s, %s, RD %s, período além do exercício", qPrintable(planilhaQuadro(q).nome),
                                      porElemento ? "por elemento" : "pelos empenhos", rd)
                            << q << porElemento << DbValue(rd) << QDate(2024, 12, 1) << QDate(2025, 1, 31) << int(rateio);
                }
    }
    void umaLeituraIgualAPorLinha()
    {
        QFETCH(QuadroTCESP, quadro);
        QFETCH(bool, porElemento);
        QFETCH(DbValue, rd);
        QFETCH(QDate, de);
        QFETCH(QDate, ate);
        QFETCH(int, rateio);
        SomasDespesa::Contexto c;
        c.rd = rd;
        c.execucaoPorElemento = porElemento;
        c.ano = 2024;
        const SomasDespesa::Opcoes o = SomasDespesa::preset(quadro);
        SomasDespesa::Argumentos todas;
        todas.meses = LinhasQuadro::mesesAte(2);
        todas.de = de;
        todas.ate = ate;
        todas.rateio = SomasDespesa::RateioFA(rateio);
        // every line of the known-answer data: its allocations, element, function, family
        struct L { QList<int> fichas; const char *elemento, *funcao, *familia; };
        QList<int> longas;
        for (int f = 1001; f <= 1016; ++f)
            longas << f;
        const QList<L> linhas{{{10, 11}, "3.1.90.11", "12.361", "FM"}, {{12}, "3.1.90.13", "12.361", "FM"},
                              {{20}, "3.3.90.30", "12.361", "FO"},     {longas, "3.3.90.39", "12.361", "FO"},
                              {{21}, "3.3.90.40", "12.361", "FO"},     {{30}, "3.1.90.11", "12.365", "FM"},
                              {{50}, "3.1.90.11", "12.366", "FM"},     {{51}, "3.1.90.11", "12.367", "FM"},
                              {{100}, "3.1.90.11", "12.122", ""},      {{105, 106}, "3.3.90.30", "12.367", ""},
                              {{103}, "3.1.90.04", "12.365", "EI"},    {{10, 11, 12}, "3.1.90", "12.36", "FM"}};
        for (const L &l : linhas)
            for (int f : l.fichas)
                todas.fichas.adiciona(f);
        const SomasDespesa::Leitura leitura(dm->Conexao, o, c, todas);
        for (const L &l : linhas) {
            SomasDespesa::Argumentos a = todas;
            a.fichas = {};
            for (int f : l.fichas)
                a.fichas.adiciona(f);
            a.elemento = QLatin1String(l.elemento);
            a.funcao = QLatin1String(l.funcao);
            a.familia = QLatin1String(l.familia);
            QCOMPARE(centavos(leitura.empenhado(a)), centavos(SomasDespesa::empenhado(dm->Conexao, o, c, a)));
            QCOMPARE(centavos(leitura.liquidado(a)), centavos(SomasDespesa::liquidado(dm->Conexao, o, c, a)));
        }
    }

    // An element whose commitments name it differently gives one line (the
    // element list by commitments, block 2: 3.3.90.30, 3.3.90.39 - named
    // "Material de Consumo" by #14 and "Outros Serviços..." by #13 - and
    // 3.3.90.40).
    void umElementoUmaLinha()
    {
        const SomasDespesa::Consulta q = ModeloDespesa::sqlElementos(ModeloDespesa::tabela(QuadroTCESP::Q02C), ModeloDespesa::tabela(QuadroTCESP::Q02C).blocos.at(1), false);
        const FbResult r = dm->Conexao.select(q.sql, q.parametros);
        QStringList codigos;
        for (const auto &row : r.rows)
            codigos << row[1].toString();
        QCOMPARE(codigos, QStringList({QStringLiteral("3.3.90.30"), QStringLiteral("3.3.90.39"), QStringLiteral("3.3.90.40")}));
        QCOMPARE(r.rows[1][2].toString(), QStringLiteral("Outros Serviços de Terceiros - Pessoa Jurídica"));
    }

    // ------------------------------------------------------------ the lines

    void linhas_data()
    {
        QTest::addColumn<QuadroTCESP>("quadro");
        QTest::addColumn<int>("trimestre");
        QTest::addColumn<QDate>("de");
        QTest::addColumn<QDate>("ate");
        QTest::addColumn<QList<LinhaEsperada>>("esperadas");
        QTest::newRow("TCE-PE, 2º trimestre") << QuadroTCESP::Q02CPE << 2 << QDate(2024, 4, 1) << QDate(2024, 6, 30) << pe2Trimestre;
        QTest::newRow("TCE-PE, período de 15/02 a 10/05") << QuadroTCESP::Q02CPE << 0 << QDate(2024, 2, 15) << QDate(2024, 5, 10) << pePeriodo;
        QTest::newRow("TCE-PE, período de 01/12/2024 a 31/01/2025") << QuadroTCESP::Q02CPE << 0 << QDate(2024, 12, 1)
                                                                    << QDate(2025, 1, 31) << peViradaDoAno;
        QTest::newRow("02-C, 2º trimestre") << QuadroTCESP::Q02C << 2 << QDate() << QDate() << q2c2Trimestre;
        QTest::newRow("02-A, 2º trimestre") << QuadroTCESP::Q02A << 2 << QDate() << QDate() << q2a2Trimestre;
        QTest::newRow("02-B, 2º trimestre") << QuadroTCESP::Q02B << 2 << QDate() << QDate() << q2b2Trimestre;
        QTest::newRow("08, 1º trimestre") << QuadroTCESP::Q08 << 1 << QDate() << QDate() << q08Trimestre1;
        QTest::newRow("08, 2º trimestre") << QuadroTCESP::Q08 << 2 << QDate() << QDate() << q08Trimestre2;
    }
    void linhas()
    {
        QFETCH(QuadroTCESP, quadro);
        QFETCH(int, trimestre);
        QFETCH(QDate, de);
        QFETCH(QDate, ate);
        QFETCH(QList<LinhaEsperada>, esperadas);
        ModeloDespesa::Parametros p;
        p.quadro = quadro;
        p.trimestre = trimestre;
        p.de = de;
        p.ate = ate;
        ClientDataSet q;
        ModeloDespesa::calcula(dm->Conexao, q, p);
        // the long list is kept whole: the field is as wide as it needs (60 at least)
        int maior = quadro == QuadroTCESP::Q08 ? 20 : 60;
        for (const LinhaEsperada &e : esperadas)
            maior = std::max<int>(maior, int(qstrlen(e.fichas)));
        QCOMPARE(q.field(QStringLiteral("FICHA")).size, maior);
        confere(q, esperadas);
        // the plain form (the commitment list's correlated sums, each line's
        // expense sums its own queries): the same table, every row and field
        RegrasEducacao::definePlano(RegrasEducacao::Plano::ComoEscrito);
        ClientDataSet comoEscrito;
        ModeloDespesa::calcula(dm->Conexao, comoEscrito, p);
        RegrasEducacao::definePlano(RegrasEducacao::Plano::PelasFichas);
        mesmasLinhas(q, comoEscrito);
    }

    // The table read by shape equals the plain form, every row and field,
    // with the other reserve settings (RD T keeps the reserve everywhere, X
    // leaves it out of the committed amounts but not of the liquidated ones)
    // and with the execution by allocation (the list by the commitments'
    // elements, the liquidated element the liquidation's).
    void mesmaTabelaEmCadaAjuste_data()
    {
        QTest::addColumn<QuadroTCESP>("quadro");
        QTest::addColumn<int>("trimestre");
        QTest::addColumn<QString>("rd");
        QTest::addColumn<QString>("execucao");
        QTest::addColumn<bool>("semContaFA");
        for (const char *rd : {"T", "X"})
            for (const char *execucao : {"E", "M"})
                for (QuadroTCESP q : {QuadroTCESP::Q02A, QuadroTCESP::Q02B, QuadroTCESP::Q02C, QuadroTCESP::Q02CPE, QuadroTCESP::Q08})
                    for (int trimestre : {2, 0}) {
                        if (trimestre == 0 && q != QuadroTCESP::Q02CPE)
                            continue;
                        QTest::addRow("%s, %s, RD %s, execução %s", qPrintable(planilhaQuadro(q).nome),
                                      trimestre ? "2º trimestre" : "período", rd, execucao)
                            << q << trimestre << QString::fromLatin1(rd) << QString::fromLatin1(execucao) << false;
                    }
        // an entity without a FUNDEF account: 02-C tests no apportionment, 08 takes no commitment
        for (QuadroTCESP q : {QuadroTCESP::Q02C, QuadroTCESP::Q08})
            QTest::addRow("%s, 2º trimestre, RD F, sem conta FA", qPrintable(planilhaQuadro(q).nome))
                << q << 2 << QStringLiteral("F") << QStringLiteral("E") << true;
    }
    void mesmaTabelaEmCadaAjuste()
    {
        QFETCH(QuadroTCESP, quadro);
        QFETCH(int, trimestre);
        QFETCH(QString, rd);
        QFETCH(QString, execucao);
        QFETCH(bool, semContaFA);
        struct Volta
        {
            ~Volta()
            {
                dm->Conexao.execute(QStringLiteral("UPDATE PARAMEDU SET RD = 'F'"));
                dm->Conexao.execute(QStringLiteral("UPDATE PARAMORC SET EXECUCAO = 'E'"));
                dm->Conexao.execute(QStringLiteral("UPDATE DESCON SET TIPO = 'FA' WHERE CONTA = 'FA1'"));
            }
        } volta;
        dm->Conexao.execute(QStringLiteral("UPDATE PARAMEDU SET RD = ?"), std::vector<DbValue>{rd});
        dm->Conexao.execute(QStringLiteral("UPDATE PARAMORC SET EXECUCAO = ?"), std::vector<DbValue>{execucao});
        if (semContaFA)
            dm->Conexao.execute(QStringLiteral("UPDATE DESCON SET TIPO = 'MV' WHERE CONTA = 'FA1'"));
        ModeloDespesa::Parametros p;
        p.quadro = quadro;
        p.trimestre = trimestre;
        p.de = trimestre ? QDate(2024, 4, 1) : QDate(2024, 2, 15);
        p.ate = trimestre ? QDate(2024, 6, 30) : QDate(2024, 5, 10);
        ClientDataSet q;
        ModeloDespesa::calcula(dm->Conexao, q, p);
        QVERIFY(q.recordCount() > 0);
        RegrasEducacao::definePlano(RegrasEducacao::Plano::ComoEscrito);
        ClientDataSet comoEscrito;
        ModeloDespesa::calcula(dm->Conexao, comoEscrito, p);
        RegrasEducacao::definePlano(RegrasEducacao::Plano::PelasFichas);
        mesmasLinhas(q, comoEscrito);
    }

    // The table read by shape equals the plain form, every row and field,
    // with rows at the edges of what each reading joins or sums: over a
    // hundred commitments of one allocation, commitments, liquidations and
    // payment shares on the period's first and last days and just outside,
    // negative and NULL amounts, a commitment without a date, one without an
    // element (by commitments its line's prefix is empty: LIKE '%' takes no
    // NULL element, nor does the sum read by shape) and one whose element
    // holds a blank and a colon, commitments without a kind (one annulling
    // the reserve #5), commitments without shares, a share without a date,
    // and a share through the FUNDEF account outside the period (02-C leaves
    // its commitment out, 08 keeps only it).
    void mesmaTabelaComRegistrosDeBorda_data()
    {
        QTest::addColumn<QuadroTCESP>("quadro");
        QTest::addColumn<int>("trimestre");
        QTest::addColumn<QString>("rd");
        QTest::addColumn<QString>("execucao");
        for (const char *rd : {"F", "T"})
            for (const char *execucao : {"E", "M"})
                for (QuadroTCESP q : {QuadroTCESP::Q02A, QuadroTCESP::Q02B, QuadroTCESP::Q02C, QuadroTCESP::Q02CPE, QuadroTCESP::Q08})
                    for (int trimestre : {2, 4, 0}) {
                        if (trimestre == 0 && q != QuadroTCESP::Q02CPE)
                            continue;
                        QTest::addRow("%s, %s, RD %s, execução %s", qPrintable(planilhaQuadro(q).nome),
                                      trimestre == 2 ? "2º trimestre" : trimestre == 4 ? "4º trimestre" : "período",
                                      rd, execucao)
                            << q << trimestre << QString::fromLatin1(rd) << QString::fromLatin1(execucao);
                    }
    }
    void mesmaTabelaComRegistrosDeBorda()
    {
        QFETCH(QuadroTCESP, quadro);
        QFETCH(int, trimestre);
        QFETCH(QString, rd);
        QFETCH(QString, execucao);
        FbConnection &c = dm->Conexao;
        struct Volta
        {
            ~Volta()
            {
                dm->Conexao.execute(QStringLiteral("DELETE FROM RATEIO_PAGAMENTO WHERE ID >= 500"));
                dm->Conexao.execute(QStringLiteral("DELETE FROM FX_LIQUIDACAO WHERE ID >= 500"));
                dm->Conexao.execute(QStringLiteral("DELETE FROM DESPES WHERE PKEMP >= 500"));
                dm->Conexao.execute(QStringLiteral("UPDATE PARAMEDU SET RD = 'F'"));
                dm->Conexao.execute(QStringLiteral("UPDATE PARAMORC SET EXECUCAO = 'E'"));
            }
        } volta;
        c.execute(QStringLiteral("UPDATE PARAMEDU SET RD = ?"), std::vector<DbValue>{rd});
        c.execute(QStringLiteral("UPDATE PARAMORC SET EXECUCAO = ?"), std::vector<DbValue>{execucao});
        const QString empenho = QStringLiteral("INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC, ELEMENTO)"
                                               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const QString liquidacao = QStringLiteral("INSERT INTO FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA) VALUES (?, ?, ?, ?)");
        const QString parcela = QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (?, ?, ?, ?, ?)");
        const DbValue nulo;
        const auto d = [](int mes, int dia) { return DbValue(QDate(2024, mes, dia)); };
        const auto v = [](const char *t) { return DbValue(*Decimal::parse(QLatin1String(t))); };
        // on the second quarter's bounds and just outside them, and on the
        // period's (15/02 to 10/05)
        c.execute(empenho, {500, nulo, 10, DbValue("OR"), 500, d(4, 1), v("10.00"), DbValue("3.1.90.11"), DbValue("11")});
        c.execute(empenho, {501, nulo, 10, DbValue("OR"), 501, d(6, 30), v("20.00"), DbValue("3.1.90.11"), DbValue("11")});
        c.execute(empenho, {502, nulo, 10, DbValue("OR"), 502, d(3, 31), v("30.00"), DbValue("3.1.90.11"), DbValue("11")});
        c.execute(empenho, {503, nulo, 20, DbValue("OR"), 503, d(7, 1), v("40.00"), DbValue("3.3.90.30"), DbValue("30")});
        c.execute(empenho, {504, nulo, 20, DbValue("OR"), 504, d(2, 15), v("50.00"), DbValue("3.3.90.30"), DbValue("30")});
        c.execute(empenho, {505, nulo, 20, DbValue("OR"), 505, d(5, 10), v("60.00"), DbValue("3.3.90.30"), DbValue("30")});
        // negative and NULL amounts, no date, no element, an element with a
        // blank and a colon, no kind (506 annuls the reserve #5)
        c.execute(empenho, {506, 5, 11, nulo, 506, d(5, 2), v("-35.50"), DbValue("3.1.90.11"), DbValue("11")});
        c.execute(empenho, {507, nulo, 10, nulo, 507, d(4, 20), nulo, DbValue("3.1.90.11"), DbValue("11")});
        c.execute(empenho, {508, nulo, 10, DbValue("OR"), 508, nulo, v("70.00"), DbValue("3.1.90.11"), DbValue("11")});
        c.execute(empenho, {509, nulo, 20, DbValue("OR"), 509, d(5, 5), v("80.00"), nulo, nulo});
        c.execute(empenho, {510, nulo, 20, DbValue("OR"), 510, d(5, 6), v("90.00"), DbValue("3.3.90.30 :9"), DbValue("30")});
        c.execute(empenho, {511, nulo, 100, DbValue("OR"), 511, d(4, 1), v("-12.00"), DbValue("3.1.90.11"), DbValue("11")});
        c.execute(empenho, {512, nulo, 103, nulo, 512, d(6, 30), v("15.00"), DbValue("3.1.90.04"), DbValue("04")});
        c.execute(empenho, {513, nulo, 12, DbValue("OR"), 513, d(6, 30), v("25.00"), DbValue("3.1.90.13"), DbValue("13")});
        c.execute(liquidacao, {500, 500, v("10.00"), d(4, 1)});
        c.execute(liquidacao, {501, 501, v("20.00"), d(6, 30)});
        c.execute(liquidacao, {502, 502, v("30.00"), d(3, 31)});
        c.execute(liquidacao, {503, 503, v("40.00"), d(7, 1)});
        c.execute(liquidacao, {504, 507, nulo, d(5, 10)});
        c.execute(liquidacao, {505, 509, v("80.00"), d(5, 10)});
        c.execute(liquidacao, {506, 510, v("-5.00"), d(2, 15)});
        c.execute(liquidacao, {507, 511, v("-12.00"), d(6, 30)});
        c.execute(liquidacao, {508, 512, v("15.00"), d(6, 30)});
        c.execute(liquidacao, {509, 513, v("25.00"), d(6, 30)});
        c.execute(parcela, {500, 500, DbValue("MOV1"), v("10.00"), d(6, 30)});
        c.execute(parcela, {501, 501, DbValue("MOV1"), v("20.00"), d(7, 1)});
        c.execute(parcela, {502, 502, DbValue("MOV1"), v("30.00"), d(1, 1)});
        c.execute(parcela, {503, 503, DbValue("MOV1"), nulo, d(6, 30)});
        c.execute(parcela, {504, 504, DbValue("MOV1"), v("-4.00"), d(2, 15)});
        c.execute(parcela, {505, 505, DbValue("MOV1"), v("6.00"), d(5, 10)});
        c.execute(parcela, {506, 505, DbValue("MOV1"), v("7.00"), d(5, 11)});
        c.execute(parcela, {507, 509, DbValue("MOV1"), v("80.00"), nulo});
        c.execute(parcela, {508, 510, DbValue("MOV1"), v("90.00"), d(12, 31)});
        c.execute(parcela, {509, 511, DbValue("MOV1"), v("-12.00"), d(4, 1)});
        c.execute(parcela, {510, 512, DbValue("MOV1"), v("15.00"), d(6, 30)});
        // paid through the FUNDEF account after the period, and partly before it
        c.execute(parcela, {511, 513, DbValue("FA1"), v("5.00"), d(12, 31)});
        c.execute(parcela, {512, 513, DbValue("MOV1"), v("20.00"), d(6, 30)});
        // a hundred and twenty commitments of one allocation, each with a
        // liquidation and a share, a few without (the texts of several rows)
        c.execute(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 120) DO BEGIN"
                                 " INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC, ELEMENTO)"
                                 " VALUES (600 + : I, 20, 'OR', 600 + : I, DATEADD(: I * 3 DAY TO DATE '2024-01-01'), 1.25 * : I - 30,"
                                 " '3.3.90.30', '30');"
                                 " IF (MOD(: I, 7) <> 0) THEN BEGIN"
                                 " INSERT INTO FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA)"
                                 " VALUES (600 + : I, 600 + : I, 1.25 * : I - 30, DATEADD(: I * 3 + 1 DAY TO DATE '2024-01-01'));"
                                 " INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN)"
                                 " VALUES (600 + : I, 600 + : I, IIF(MOD(: I, 11) = 0, 'FA1', 'MOV1'), 0.75 * : I,"
                                 " DATEADD(: I * 3 + 2 DAY TO DATE '2024-01-01')); END"
                                 " I = I + 1; END END"));
        ModeloDespesa::Parametros p;
        p.quadro = quadro;
        p.trimestre = trimestre;
        p.de = trimestre ? QDate(2024, 3 * trimestre - 2, 1) : QDate(2024, 2, 15);
        p.ate = trimestre ? QDate(2024, 3 * trimestre, 1).addMonths(1).addDays(-1) : QDate(2024, 5, 10);
        ClientDataSet q;
        ModeloDespesa::calcula(c, q, p);
        QVERIFY(q.recordCount() > 0);
        RegrasEducacao::definePlano(RegrasEducacao::Plano::ComoEscrito);
        ClientDataSet comoEscrito;
        ModeloDespesa::calcula(c, comoEscrito, p);
        RegrasEducacao::definePlano(RegrasEducacao::Plano::PelasFichas);
        mesmasLinhas(q, comoEscrito);
    }

    // ------------------------------------------------------ TCE-PE window

    // The checks before the run: nothing chosen; a period missing a day
    // (focus on the empty edit); the end before the start; a quarter whose
    // dates were emptied (filled again from the quarter, and the run goes).
    void checagensPE_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("ate");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        QTest::newRow("nada escolhido") << -1 << QString() << QString()
                                        << QStringLiteral("Especifique o Trimestre! ou o Período") << QStringLiteral("combomes");
        QTest::newRow("período sem o início") << -1 << QString() << QStringLiteral("10/05/2024")
                                              << QStringLiteral("Especifique o Trimestre! ou o Período") << QStringLiteral("evDataIni");
        QTest::newRow("período sem o fim") << -1 << QStringLiteral("15/02/2024") << QString()
                                           << QStringLiteral("Especifique o Trimestre! ou o Período") << QStringLiteral("evDataFim");
        QTest::newRow("fim antes do início") << -1 << QStringLiteral("10/05/2024") << QStringLiteral("15/02/2024")
                                             << QStringLiteral("Data final menor que data inicial! Verifique") << QStringLiteral("evDataIni");
        QTest::newRow("trimestre com as datas apagadas: refeitas") << 1 << QString() << QString() << QString() << QString();
    }
    void checagensPE()
    {
        QFETCH(int, item);
        QFETCH(QString, de);
        QFETCH(QString, ate);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        DialogosExportacao d;
        d.pergunta = [](const QString &, const QString &) { return false; };
        JanelaQuadro::defineDialogosExportacao(d);
        TFRMQUADRO2_CPE j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        QCOMPARE(j.AnoExercicio, QStringLiteral("2024"));
        if (item >= 0)
            j.combomes->setCurrentIndex(item);
        j.evDataIni->setDateText(de);
        j.evDataFim->setDateText(ate);
        j.BtnImprimir->setFocus();
        j.BtnImprimirClick();
        if (mensagem.isEmpty()) {
            QVERIFY(m_msgs.isEmpty());
            QCOMPARE(int(m_docs.size()), 1);
            QCOMPARE(j.evDataIni->DateText(), QStringLiteral("01/04/2024"));
            QCOMPARE(j.evDataFim->DateText(), QStringLiteral("30/06/2024"));
            QCOMPARE(j.PeriodoIni, QStringLiteral("'01.04.2024'"));
            QCOMPARE(j.PeriodoFim, QStringLiteral("'30.06.2024'"));
            return;
        }
        QCOMPARE(m_msgs, QStringList{mensagem});
        QVERIFY(m_docs.empty());
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), foco);
    }

    // Choosing a quarter fills the dates with its first and last day.
    void trimestrePreencheDatas()
    {
        TFRMQUADRO2_CPE j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        const char *const esperado[][2] = {{"01/01/2024", "31/03/2024"}, {"01/04/2024", "30/06/2024"},
                                           {"01/07/2024", "30/09/2024"}, {"01/10/2024", "31/12/2024"}};
        for (int i = 0; i < 4; ++i) {
            j.combomes->setCurrentIndex(i);
            QCOMPARE(j.evDataIni->DateText(), QLatin1String(esperado[i][0]));
            QCOMPARE(j.evDataFim->DateText(), QLatin1String(esperado[i][1]));
        }
    }

    // A run of the 2nd quarter: the XML file read back equals the lines;
    // the workbook gets column E (the 2nd item), H and I, cell by cell:
    //   row 11 (12.361 3.1.90.11): E 2750.00, H 2250.00, I 2500.00
    //   row 12 (3.1.90.13): 300.00 each
    //   row 19 (3.3.90.30): E 250.50, H 250.50, I 150.00
    //   row 21 (3.3.90.39): E 1300.00, H 1300.00, I 1234.56
    //   row 24, remainder of block 2 (3.3.90.40): B "", C "Demais Despesas", E, H, I 99.99
    //   row 28 (12.365 3.1.90.11): I 700.00 (E and H are zero: not written)
    //   row 45 (12.366 + 12.367 3.1.90.11): E 100 + 200 = 300.00, H 100.00, I 100.00
    // In period mode the export is not offered: the message says why.
    void exportacaoEXmlPE()
    {
        m_planilha = nullptr;
        TFRMQUADRO2_CPE j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        j.combomes->setCurrentIndex(1);
        j.BtnImprimirClick();
        QCOMPARE(int(m_docs.size()), 1);
        ClientDataSet lido;
        DataPacket::loadFromFile(lido, LinhasQuadro::caminhoXml(QStringLiteral("QUADRO2_CPE.XML")));
        QVERIFY(lido.field(QStringLiteral("FICHA")).size >= 79);
        confere(lido, pe2Trimestre);
        QVERIFY(m_planilha);
        const QHash<QString, QVariant> esperado{
            {"E11", 2750.00}, {"H11", 2250.00}, {"I11", 2500.00}, {"E12", 300.00}, {"H12", 300.00}, {"I12", 300.00},
            {"E19", 250.50}, {"H19", 250.50}, {"I19", 150.00}, {"E21", 1300.00}, {"H21", 1300.00}, {"I21", 1234.56},
            {"C24", QStringLiteral("Demais Despesas")}, {"E24", 99.99}, {"H24", 99.99}, {"I24", 99.99},
            {"I28", 700.00}, {"E45", 300.00}, {"H45", 100.00}, {"I45", 100.00}};
        QHash<QString, QVariant> celulas = m_planilha->celulas(QStringLiteral("FUNDEB"));
        // B24 got an empty text: an empty cell
        celulas.remove(QStringLiteral("B24"));
        confereCelulas(celulas, esperado);
        if (QTest::currentTestFailed())
            return;
        // the workbook has no clearing macro: the table's cells were emptied one by one
        QVERIFY(m_planilha->registro.contains(QStringLiteral("limpa FUNDEB!E10:E13")));

        // the same window in period mode: no quarter column, no export
        m_planilha = nullptr;
        m_msgs.clear();
        TFRMQUADRO2_CPE p;
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        p.evDataIni->setDateText(QStringLiteral("15/02/2024"));
        p.evDataFim->setDateText(QStringLiteral("10/05/2024"));
        p.BtnImprimirClick();
        QCOMPARE(int(m_docs.size()), 2);
        QCOMPARE(m_msgs, QStringList{TFRMQUADRO2_CPE::mensagemExportacao});
        QVERIFY(!m_planilha);
    }

    // Quadro 02-A, 2nd quarter: the XML file read back, and the workbook's
    // sheet ADMERFUND cell by cell (column E, H, I):
    //   row 12 (12.122 3.1.90.11): E 1000.00, H 1000.00, I 600.00
    //   row 32 (12.361 3.3.90.30): 320.00 each
    //   row 37, the first free row of 12.361 (3.3.90.93): B the code, C the name, 45.50 each
    void exportacaoEXml02A()
    {
        m_planilha = nullptr;
        TFRMQUADRO2 j;
        j.combomes->setCurrentIndex(1);
        j.BtnImprimirClick();
        QCOMPARE(int(m_docs.size()), 1);
        QVERIFY(!j.Q.isActive());
        ClientDataSet lido;
        DataPacket::loadFromFile(lido, LinhasQuadro::caminhoXml(QStringLiteral("QUADRO2.XML")));
        confere(lido, q2a2Trimestre);
        QVERIFY(m_planilha);
        const QHash<QString, QVariant> esperado{
            {"E12", 1000.00}, {"H12", 1000.00}, {"I12", 600.00}, {"E32", 320.00}, {"H32", 320.00}, {"I32", 320.00},
            {"B37", QStringLiteral("3.3.90.93")}, {"C37", QStringLiteral("Indenizações e Restituições")},
            {"E37", 45.50}, {"H37", 45.50}, {"I37", 45.50}};
        QHash<QString, QVariant> celulas = m_planilha->celulas(QStringLiteral("ADMERFUND"));
        confereCelulas(celulas, esperado);
        if (QTest::currentTestFailed())
            return;
    }

    // Quadro 08's two layouts on a table of known lines (quarter field T1):
    //   3.1.90.11 (block 4): T1 100.00
    //   3.1.90.92 (block 4, other): only LIQUIDADO 5.00
    //   3.1.90.94 (block 4, other): T1 7.00
    //   3.3.90.30 (block 5): T1 10.00, LIQUIDADO 9.00, paid 8.00
    //   3.3.90.93 (block 5, other): T1 3.00
    // From 2008: D11 100; row 14, the one free row of block 4: 3.1.90.92 writes
    // only H14 5 and leaves it free, so 3.1.90.94 takes it (B14, C14, D14 7);
    // D20 10, H20 9, I20 8; 3.3.90.93 the first free row of block 5, 25.
    // Up to 2007: D39 100; block 4's others have no row (listed as dropped);
    // D47 10, H47 9, I47 8; 3.3.90.93 row 52.
    void exportacao08_data()
    {
        QTest::addColumn<bool>("ate2007");
        QTest::addColumn<QVariantHash>("esperado");
        QTest::addColumn<int>("descartados");
        QTest::newRow("a partir de 2008: linhas 10 a 28")
            << false
            << QVariantHash{{"D11", 100.0}, {"H14", 5.0}, {"B14", QStringLiteral("3.1.90.94")}, {"C14", QStringLiteral("  Outro")},
                            {"D14", 7.0}, {"D20", 10.0}, {"H20", 9.0}, {"I20", 8.0}, {"B25", QStringLiteral("3.3.90.93")},
                            {"C25", QStringLiteral("  Outro")}, {"D25", 3.0}}
            << 0;
        QTest::newRow("até 2007: linhas 38 a 52")
            << true
            << QVariantHash{{"D39", 100.0}, {"D47", 10.0}, {"H47", 9.0}, {"I47", 8.0}, {"B52", QStringLiteral("3.3.90.93")},
                            {"C52", QStringLiteral("  Outro")}, {"D52", 3.0}}
            << 2;
    }
    void exportacao08()
    {
        QFETCH(bool, ate2007);
        QFETCH(QVariantHash, esperado);
        QFETCH(int, descartados);
        ClientDataSet q;
        LinhasQuadro::redefine(q, ModeloDespesa::campos(ModeloDespesa::tabela(QuadroTCESP::Q08)), QStringLiteral("TIPO;CATEC"));
        auto linha = [&q](double tipo, const char *catec, double t1, double liq, double pago) {
            q.appendRecord({tipo, QStringLiteral("V"), QStringLiteral("1"), QString(), QString::fromLatin1(catec), QStringLiteral("  Outro"),
                            t1, 0.0, 0.0, 0.0, t1, liq, pago});
        };
        linha(4, "3.1.90.11", 100, 0, 0);
        linha(4, "3.1.90.92", 0, 5, 0);
        linha(4, "3.1.90.94", 7, 0, 0);
        linha(5, "3.3.90.30", 10, 9, 8);
        linha(5, "3.3.90.93", 3, 0, 0);
        PlanilhaMemoria p;
        ExportacaoPlanilha e(p, planilhaQuadro(QuadroTCESP::Q08), 0, {});
        ModeloDespesa::exportaSaldoAnterior(e, q, ate2007, QStringLiteral("T1"));
        confereCelulas(p.celulas(QStringLiteral("FUNDEF")), esperado);
        QCOMPARE(e.descartados().size(), descartados);
    }

    // Quadro 08's FUNDEF lines are a copy of the FUNDEB lines; up to 2007
    // the FUNDEB amounts are zeroed, from 2008 the FUNDEF ones.
    void separaFundef_data()
    {
        QTest::addColumn<int>("ano");
        QTest::newRow("2007: o FUNDEF leva os valores") << 2007;
        QTest::newRow("2008: o FUNDEB leva os valores") << 2008;
    }
    void separaFundef()
    {
        QFETCH(int, ano);
        ClientDataSet fundeb, fundef;
        LinhasQuadro::redefine(fundeb, ModeloDespesa::campos(ModeloDespesa::tabela(QuadroTCESP::Q08)), QStringLiteral("TIPO;CATEC"));
        fundeb.appendRecord({4.0, QStringLiteral("V"), QStringLiteral("12"), QString(), QStringLiteral("3.1.90.13"), QStringLiteral("  x"),
                             800.0, 1.0, 2.0, 3.0, 800.0, 700.0, 600.0});
        ModeloDespesa::separaFundef(fundeb, fundef, ano);
        QCOMPARE(fundef.recordCount(), 1);
        ClientDataSet &comValores = ano <= 2007 ? fundef : fundeb;
        ClientDataSet &zerado = ano <= 2007 ? fundeb : fundef;
        comValores.first();
        zerado.first();
        QCOMPARE(comValores.asFloat(QStringLiteral("ACUMULADOPAGO")), 600.0);
        QCOMPARE(comValores.asString(QStringLiteral("FICHA")), QStringLiteral("12"));
        for (const char *c : {"T1", "T2", "T3", "T4", "ACUMULADO", "LIQUIDADO", "ACUMULADOPAGO"})
            QCOMPARE(zerado.asFloat(QLatin1String(c)), 0.0);
        QCOMPARE(zerado.asString(QStringLiteral("CATEC")), QStringLiteral("3.1.90.13"));
    }

    // Quadro 08's window, 1st quarter: QUADRO8.XML read back equals the
    // FUNDEB lines; the sheet FUNDEF gets row 12 (3.1.90.13): D 800.00 (the
    // quarter's committed amount), H 800.00, I 800.00; the other lines are
    // zero and write nothing. The line table stays open after the export.
    void exportacaoEXml08()
    {
        m_planilha = nullptr;
        TFRMQUADRO8 j;
        j.combomes->setCurrentIndex(0);
        j.BtnImprimirClick();
        QCOMPARE(int(m_docs.size()), 1);
        QVERIFY(j.Q.isActive());
        ClientDataSet lido;
        DataPacket::loadFromFile(lido, LinhasQuadro::caminhoXml(QStringLiteral("QUADRO8.XML")));
        confere(lido, q08Trimestre1);
        QVERIFY(m_planilha);
        confereCelulas(m_planilha->celulas(QStringLiteral("FUNDEF")), {{"D12", 800.0}, {"H12", 800.0}, {"I12", 800.0}});
    }

    // Quadro 02-B, 2nd quarter, on the sheet INJAESP (column E, H, I):
    //   row 11 (12.365 3.1.90.04): 210.00 each
    //   row 38, the first free row of 12.366: 3.1.90.04 has no row of its own
    //     there: B the code, C the name, E 130.00, H 130.00 (paid 0: no I)
    //   row 48 (12.367 3.3.90.30): 150.00 each
    // and QUADRO2_B.XML read back.
    void exportacaoEXml02B()
    {
        m_planilha = nullptr;
        TFRMQUADRO2_B j;
        j.combomes->setCurrentIndex(1);
        j.BtnImprimirClick();
        QCOMPARE(int(m_docs.size()), 1);
        ClientDataSet lido;
        DataPacket::loadFromFile(lido, LinhasQuadro::caminhoXml(QStringLiteral("QUADRO2_B.XML")));
        confere(lido, q2b2Trimestre);
        QVERIFY(m_planilha);
        confereCelulas(m_planilha->celulas(QStringLiteral("INJAESP")),
                       {{"E11", 210.0}, {"H11", 210.0}, {"I11", 210.0}, {"B38", QStringLiteral("3.1.90.04")},
                        {"C38", QStringLiteral("Contratação por Tempo Determinado")}, {"E38", 130.0}, {"H38", 130.0},
                        {"E48", 150.0}, {"H48", 150.0}, {"I48", 150.0}});
    }

    // --------------------------------------------------- through the driver

    // The windows as a user reaches them: TCE-PE from the main menu (2nd
    // quarter) and from its court button (a period), Quadro 02-C through
    // the TCE-SP pop-up the program keeps hidden. The dump's figures to the
    // cent: each line's four amounts, the block totals and the table's.
    // Block totals worked out by hand from the lines above (blocks 1, 2, 3, 5):
    //   TCE-PE 2º trim.: T2 3050.00 (2750 + 300), 1650.49 (250.50 + 1300 + 99.99), 0.00, 300.00 (100 + 200)
    //                    ACUMULADO the same; LIQUIDADO 2550.00, 1650.49, 0.00, 100.00;
    //                    paid 2800.00, 1484.55 (150 + 1234.56 + 99.99), 700.00, 100.00
    //                    table: 5000.49, 5000.49, 4300.49, 5084.55
    //   TCE-PE período:  T1 800.00 (500 + 300), 1635.06 (400.50 + 1234.56), 0.00, 100.00; ACUMULADO the same;
    //                    LIQUIDADO 1800.00, 1635.06, 700.00, 100.00; paid 1300.00, 1384.56, 700.00, 100.00
    //                    table: 2535.06, 2535.06, 4235.06, 3484.56
    //   02-C 2º trim.:   T2 as TCE-PE; ACUMULADO 4050.00 (3750 + 300), 1800.49 (400.50 + 1300 + 99.99), 700.00, 300.00;
    //                    LIQUIDADO 3550.00, 1800.49, 700.00, 100.00; paid as TCE-PE
    //                    table: 5000.49, 6850.49, 6150.49, 5084.55
    void driver_data()
    {
        QTest::addColumn<QStringList>("abertura");
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QList<LinhaEsperada>>("linhas");
        QTest::addColumn<int>("trimestre");
        QTest::addColumn<QString>("cabecalho");
        QTest::addColumn<QList<double>>("blocos"); // 4 amounts per block
        QTest::addColumn<QList<double>>("total");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QStringList>("titulos");
        QTest::addColumn<QString>("rodape");
        QTest::addColumn<QStringList>("fundef"); // Quadro 08's FUNDEF block titles
        const QStringList fundeb{QStringLiteral("ENS. FUNDAMENTAL - PROF. MAGISTÉRIO"), QStringLiteral("ENSINO FUNDAMENTAL - DEMAIS DESPESAS"),
                                 QStringLiteral("EDUCAÇÃO INFANTIL - PROF. MAGISTÉRIO"), QStringLiteral("ED. ESPECIAL E EJA - PROF. MAGISTÉRIO")};
        const QString entrada = QStringLiteral("Quadro 02 - C - Despesas com Recursos do FUNDEB");
        // a quarter's run offers the export (answered No)
        const QStringList pergunta{QStringLiteral("Atenção|Deseja Exportar os Dados para a Planilha do Ensino do TCE 2007 ?"
                                                  "\\n\\nObs: Antes de Exportar Verifique se a Planilha esta Fechada")};
        QTest::newRow("TCE-PE pelo menu, 2º trimestre")
            << QStringList{QStringLiteral("--menu"), QStringLiteral("TCE-PE/") + entrada}
            << QStringList{QStringLiteral("combomes=2 - Abril - Maio - Junho")} << pe2Trimestre << 2
            << QStringLiteral("2º TRIMESTRE")
            << QList<double>{3050.00, 3050.00, 2550.00, 2800.00, 1650.49, 1650.49, 1650.49, 1484.55,
                             0.00, 0.00, 0.00, 700.00, 300.00, 300.00, 100.00, 100.00}
            << QList<double>{5000.49, 5000.49, 4300.49, 5084.55} << pergunta << fundeb << QString() << QStringList();
        QTest::newRow("TCE-PE pelo botão, período de 15/02 a 10/05")
            << QStringList{QStringLiteral("--button"), QStringLiteral("Image7"), QStringLiteral("--menu"), entrada}
            << QStringList{QStringLiteral("evDataIni=15/02/2024"), QStringLiteral("evDataFim=10/05/2024")} << pePeriodo << 1
            << QStringLiteral("PERÍODO DE '15.02.2024' ATÉ '10.05.2024'")
            << QList<double>{800.00, 800.00, 1800.00, 1300.00, 1635.06, 1635.06, 1635.06, 1384.56,
                             0.00, 0.00, 700.00, 700.00, 100.00, 100.00, 100.00, 100.00}
            << QList<double>{2535.06, 2535.06, 4235.06, 3484.56}
            << QStringList{QStringLiteral("Informação|") + TFRMQUADRO2_CPE::mensagemExportacao} << fundeb << QString()
            << QStringList();
        QTest::newRow("02-C pelo nome da janela, 2º trimestre")
            << QStringList{QStringLiteral("--window"), QStringLiteral("FRMQUADRO2_C")}
            << QStringList{QStringLiteral("combomes=2 - Abril - Maio - Junho")} << q2c2Trimestre << 2
            << QStringLiteral("2º TRIMESTRE")
            << QList<double>{3050.00, 4050.00, 3550.00, 2800.00, 1650.49, 1800.49, 1800.49, 1484.55,
                             0.00, 700.00, 700.00, 700.00, 300.00, 300.00, 100.00, 100.00}
            << QList<double>{5000.49, 6850.49, 6150.49, 5084.55} << pergunta << fundeb << QString() << QStringList();
        // 02-A: 12.122 T2 400.00, ACUMULADO 1000.00, LIQUIDADO 1000.00, paid 600.00;
        //       12.361 320 + 45.50 = 365.50 each; table 765.50, 1365.50, 1365.50, 965.50
        QTest::newRow("02-A pelo nome da janela, 2º trimestre")
            << QStringList{QStringLiteral("--window"), QStringLiteral("Frmquadro2")}
            << QStringList{QStringLiteral("combomes=2 - Abril - Maio - Junho")} << q2a2Trimestre << 2
            << QStringLiteral("2º TRIMESTRE")
            << QList<double>{400.00, 1000.00, 1000.00, 600.00, 365.50, 365.50, 365.50, 365.50}
            << QList<double>{765.50, 1365.50, 1365.50, 965.50} << pergunta
            << QStringList{QString::fromUtf8(admGeral), QString::fromUtf8(ensFund)}
            << QStringLiteral("São Lázaro do Ipê Roxo, 30 de Junho de 2024") << QStringList();
        // 02-B: 12.365 0.00, 210.00, 210.00, 210.00; 12.366 130.00, 130.00, 130.00, 0.00;
        //       12.367 150.00 each; table 280.00, 490.00, 490.00, 360.00
        QTest::newRow("02-B pelo nome da janela, 2º trimestre")
            << QStringList{QStringLiteral("--window"), QStringLiteral("FRMQUADRO2_B")}
            << QStringList{QStringLiteral("combomes=2 - Abril - Maio - Junho")} << q2b2Trimestre << 2
            << QStringLiteral("2º TRIMESTRE")
            << QList<double>{0.00, 210.00, 210.00, 210.00, 130.00, 130.00, 130.00, 0.00, 150.00, 150.00, 150.00, 150.00}
            << QList<double>{280.00, 490.00, 490.00, 360.00} << pergunta
            << QStringList{QString::fromUtf8(infantil), QString::fromUtf8(eja), QString::fromUtf8(especial)}
            << QStringLiteral("São Lázaro do Ipê Roxo, 30 de Junho de 2024") << QStringList();
        // 08, 1º trimestre: block 4 T1 800.00, ACUMULADO 800.00, LIQUIDADO 800.00, paid 800.00;
        //     block 5 zero; table 800.00 each; the FUNDEF section zero (exercise 2024)
        QTest::newRow("08 pelo nome da janela, 1º trimestre")
            << QStringList{QStringLiteral("--window"), QStringLiteral("FRMQUADRO8")}
            << QStringList{QStringLiteral("combomes=1 - Janeiro - Fevereiro - Março")} << q08Trimestre1 << 1
            << QStringLiteral("1º TRIMESTRE")
            << QList<double>{800.00, 800.00, 800.00, 800.00, 0.00, 0.00, 0.00, 0.00}
            << QList<double>{800.00, 800.00, 800.00, 800.00} << pergunta
            << QStringList{QStringLiteral("ENS. FUND., INFANTIL, ESP. E EJA (60%)"), QStringLiteral("ENS. FUND., INFANTIL, ESP. E EJA (40%)")}
            << QString()
            << QStringList{QStringLiteral("ENSINO FUNDAMENTAL (60%)"), QStringLiteral("ENSINO FUNDAMENTAL (40%)")};
    }
    void driver()
    {
        QFETCH(QStringList, abertura);
        QFETCH(QStringList, valores);
        QFETCH(QList<LinhaEsperada>, linhas);
        QFETCH(int, trimestre);
        QFETCH(QString, cabecalho);
        QFETCH(QList<double>, blocos);
        QFETCH(QList<double>, total);
        QFETCH(QStringList, mensagens);
        QFETCH(QStringList, titulos);
        QFETCH(QString, rodape);
        QFETCH(QStringList, fundef);
        // the embedded engine opens a file for one process at a time
        desconecta();
        QStringList args = QStringList{QStringLiteral("--config"), m_pasta} + abertura;
        for (const QString &v : valores)
            args << QStringLiteral("--set") << v;
        args << QStringLiteral("--click") << QStringLiteral("BtnImprimir") << QStringLiteral("--answer") << QStringLiteral("No")
             << QStringLiteral("--pdf") << m_pdf << QStringLiteral("--text") << m_texto;
        QFile::remove(m_texto);
        QProcess p;
        p.start(QStringLiteral(OBRELO_DRIVER), args);
        QVERIFY(p.waitForFinished(300000));
        const QStringList erros = QString::fromUtf8(p.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        conecta();
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, qPrintable(erros.join(QLatin1Char('\n'))));
        QStringList msgs;
        for (const QString &l : erros)
            if (!l.startsWith(QLatin1String("obrelo-driver: ")))
                msgs << l;
        QCOMPARE(msgs, mensagens);
        QFile f(m_texto);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QMap<QString, QStringList> porComponente = ConferenciaDespesa::porComponente(QString::fromUtf8(f.readAll()));
        confereSecao(porComponente, QString(), linhas, trimestre, blocos, total, titulos);
        QCOMPARE(porComponente.value(QStringLiteral("nomedata")).value(0), rodape);
        QCOMPARE(porComponente.value(QStringLiteral("ppLabel1")).value(0), cabecalho);
        // Quadro 08's FUNDEF section: the same lines, zeroed from 2008
        if (fundef.isEmpty())
            QVERIFY(!porComponente.contains(QStringLiteral("ppFICHA_FUNDEF")));
        else
            confereSecao(porComponente, QStringLiteral("_FUNDEF"), zeradas(linhas), trimestre,
                         QList<double>(blocos.size(), 0.0), QList<double>(4, 0.0), fundef);
        QCOMPARE(porComponente.value(QStringLiteral("nomedata")).value(0), rodape);
    }

    // No FUNDEB allocation (FM, FO): the table has no line, and the report
    // is one blank page with the no-data message (02-C, its TCE-PE variant,
    // 08), through the driver; the export is still offered.
    void driverSemLinhas_data()
    {
        QTest::addColumn<QStringList>("abertura");
        QTest::newRow("02-C") << QStringList{QStringLiteral("--window"), QStringLiteral("FRMQUADRO2_C")};
        QTest::newRow("02-C TCE-PE") << QStringList{QStringLiteral("--menu"),
                                                    QStringLiteral("TCE-PE/Quadro 02 - C - Despesas com Recursos do FUNDEB")};
        QTest::newRow("08") << QStringList{QStringLiteral("--window"), QStringLiteral("FRMQUADRO8")};
    }
    void driverSemLinhas()
    {
        QFETCH(QStringList, abertura);
        const QString pasta = m_dir.path() + QStringLiteral("/sem-fundeb");
        desconecta();
        if (!QFile::exists(pasta + QStringLiteral("/KORV.INI"))) {
            TestDatabase::copyExercise(QStringLiteral("tcesp-quadros1"), pasta);
            qputenv("KORV_INI_DIR", pasta.toUtf8());
            {
                Tdm t;
                t.Conexao.execute(QStringLiteral("UPDATE DESDIS SET TIPO = 'ED' WHERE TIPO IN ('FM', 'FO')"));
            }
            qputenv("KORV_INI_DIR", m_pasta.toUtf8());
        }
        QStringList args = QStringList{QStringLiteral("--config"), pasta} + abertura;
        args << QStringLiteral("--set") << QStringLiteral("combomes=2 - Abril - Maio - Junho") << QStringLiteral("--click")
             << QStringLiteral("BtnImprimir") << QStringLiteral("--answer") << QStringLiteral("No") << QStringLiteral("--pdf") << m_pdf
             << QStringLiteral("--text") << m_texto;
        const ExecucaoDriver e = rodaDriver(QStringLiteral(OBRELO_DRIVER), args, m_texto);
        conecta();
        QVERIFY2(e.codigo == 0, qPrintable(e.erros.join(QLatin1Char('\n'))));
        QStringList msgs;
        for (const QString &l : e.erros)
            if (!l.startsWith(QLatin1String("obrelo-driver: ")))
                msgs << l;
        QCOMPARE(msgs, QStringList{QStringLiteral("Atenção|Deseja Exportar os Dados para a Planilha do Ensino do TCE 2007 ?"
                                                  "\\n\\nObs: Antes de Exportar Verifique se a Planilha esta Fechada")});
        QCOMPARE(e.dump, QStringLiteral("1|SemDados|MensagemSemDados|Nenhum registro encontrado.\n"));
    }
};

QTEST_MAIN(TestQuadrosFundeb)
#include "test_quadros_fundeb.moc"
