#include "framework/connection/BaseDados.h"
#include "framework/data/ClientDataSet.h"
#include "framework/data/DataPacket.h"
#include "framework/firebird/FbClient.h"
#include "framework/reports/RelatorioPaginas.h"
#include "framework/workbook/PlanilhaExcel.h"
#include "statements/pattern/RegrasEducacao.h"
#include "statements/pattern/TdmDemonstrativo.h"
#include "tce_sp/pattern/LinhasQuadro.h"
#include "tce_sp/quadros/ModeloDespesa.h"
#include "tce_sp/quadros/TFRMQUADRO8.h"
#include "tests/support/AmbienteQuadros.h"
#include "tests/support/ConferenciaDespesa.h"
#include "tests/support/ExecucaoDriver.h"
#include "tests/support/ExercicioQuadros.h"
#include "tests/support/PlanilhaMemoria.h"
#include "tests/support/TestDatabase.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

// Quadro 08 (expenses paid from the FUNDEB and FUNDEF balances of earlier
// years) on its known-answer exercise (db/variants/tcesp-quadro08.sql,
// exercise 2007; the same postings one year later give the exercise 2008):
// the lines by element and by commitments, the reserve option, the entity
// without a FUNDEF account, both eras through the window (the XML file read
// back, the workbook cell by cell) and through the driver by window name
// (both report sections' figures to the cent).
//
// The hand figures, 2nd quarter (months 1 to 6, paid through June), RD 'F',
// only the commitments with a payment share through the FUNDEF account FA7:
//
// Block 4 (FM):
//   3.1.90.11, allocations 2001 to 2008 (the list is 39 characters long; the
//     commitments are on 2007 and 2008, past its 20th character):
//     #201 500.00 on 2001 is paid through MOV7 alone: counted nowhere
//     T1 #202 1200.00 (15/03)   T2 #203 800.00 (10/05)   T3 #204 100.00 (01/08)
//     ACUMULADO 1200 + 800 = 2000.00
//     LIQUIDADO #202 1200.00 (20/03) + #203's 600.00 (20/05) = 1800.00 (its 200.00 on 15/07 and
//       #204's 100.00 on 05/08 are later)
//     paid #202 1200.00 (30/03) + #203's 500.00 (10/06) = 1700.00 (its 300.00 on 05/07 later)
//   3.1.90.13, allocation 2010: #205 600.00 (05/01) is a reserve: out of T1, ACUMULADO and
//     LIQUIDADO (its 250.00 on 31/01) with RD 'F'; its payment 250.00 (01/02) stays in the paid
//     amount. #207 400.00: T2, ACUMULADO, LIQUIDADO 400.00 (15/04), paid 400.00 (30/04).
//     paid 250 + 400 = 650.00
//     RD 'T' or empty keeps the reserve: T1 600.00, ACUMULADO 1000.00, LIQUIDADO 650.00
//   3.1.90.94 (no fixed row), allocation 2011: #208 70.00 each (05/05; liq. 10/05; paid 30/05)
// Block 5 (FO):
//   3.3.90.30, allocation 2020: #209 300.00 (02/02; liq. 20/02) paid 120.00 through FA7 (01/03)
//     and 180.00 through MOV7 (01/04): both shares are the commitment's payments: paid 300.00.
//     #214 999.00 on the extra-budget allocation 2024 counts nowhere.
//   3.3.90.39, allocations 2021 and 2022: #210 250.00 (10/04; liq. 20/04; paid 01/06),
//     #211 50.00 of sub-element 3.3.90.39.01 (10/06; liq. 15/06; paid 20/06) on 2021;
//     #212 40.00 (25/05; liq. 01/06; paid 30/06) and #215 60.00 of element 3.3.90.30
//     (05/06; liq. 07/06; paid 06/06) on 2022.
//     By element (the allocation decides): T2 250 + 50 + 40 + 60 = 400.00, each amount 400.00.
//   3.3.90.93 (no fixed row), allocation 2023: #213 90.00 each (03/03; liq. 05/03; paid 10/03)
//
// By commitments (budget execution 'M') the commitment's element decides:
//   3.1.90.11 lists the allocations with commitments only: 2001,2007,2008
//   3.3.90.30: #209 and #215: T1 300.00, T2 60.00, each amount 300 + 60 = 360.00; list 2020,2022
//   3.3.90.39: #210, #212 and #211: T2 250 + 40 + 50 = 340.00, each amount 340.00; the rows
//     met are 2021 (3.3.90.39), 2022 (3.3.90.39), 2021 (3.3.90.39.01): list 2021,2022,2021
//   3.3.90.39 is named by element 39 (#210, #211) and 30 (#212): one line, the name by MAX
//     ("Outros Serviços..." after "Material de Consumo")
//
// Totals (quarter column T2, ACUMULADO, LIQUIDADO, paid), the same in both forms:
//   block 4: 800 + 400 + 70 = 1270.00; 2000 + 400 + 70 = 2470.00; 1800 + 400 + 70 = 2270.00;
//            1700 + 650 + 70 = 2420.00
//   block 5: 0 + 400 + 0 = 400.00 (by commitments 60 + 340 + 0); 300 + 400 + 90 = 790.00 each
//            (by commitments 360 + 340 + 90)
//   table:   1670.00, 3260.00, 3060.00, 3210.00
namespace {

const QList<LinhaEsperada> porElemento{
    {"4", "", "3.1.90.11", "2001,2002,2003,2004,2005,2006,2007,2008", 1200.00, 800.00, 100.00, 0, 2000.00, 1800.00, 1700.00},
    {"4", "", "3.1.90.13", "2010", 0, 400.00, 0, 0, 400.00, 400.00, 650.00},
    {"4", "", "3.1.90.94", "2011", 0, 70.00, 0, 0, 70.00, 70.00, 70.00},
    {"5", "", "3.3.90.30", "2020", 300.00, 0, 0, 0, 300.00, 300.00, 300.00},
    {"5", "", "3.3.90.39", "2021,2022", 0, 400.00, 0, 0, 400.00, 400.00, 400.00},
    {"5", "", "3.3.90.93", "2023", 90.00, 0, 0, 0, 90.00, 90.00, 90.00},
};

QList<LinhaEsperada> comReserva()
{
    QList<LinhaEsperada> l = porElemento;
    l[1].t1 = 600.00;
    l[1].acumulado = 1000.00; // 600 + 400
    l[1].liquidado = 650.00;  // 250 + 400
    return l;
}

const QList<LinhaEsperada> porEmpenhos{
    {"4", "", "3.1.90.11", "2001,2007,2008", 1200.00, 800.00, 100.00, 0, 2000.00, 1800.00, 1700.00},
    {"4", "", "3.1.90.13", "2010", 0, 400.00, 0, 0, 400.00, 400.00, 650.00},
    {"4", "", "3.1.90.94", "2011", 0, 70.00, 0, 0, 70.00, 70.00, 70.00},
    {"5", "", "3.3.90.30", "2020,2022", 300.00, 60.00, 0, 0, 360.00, 360.00, 360.00},
    {"5", "", "3.3.90.39", "2021,2022,2021", 0, 340.00, 0, 0, 340.00, 340.00, 340.00},
    {"5", "", "3.3.90.93", "2023", 90.00, 0, 0, 0, 90.00, 90.00, 90.00},
};

// The element names, two blanks before each, in line order.
const QStringList nomes{QStringLiteral("  Vencimentos e Vantagens Fixas - Pessoal Civil"),
                        QStringLiteral("  Obrigações Patronais"),
                        QStringLiteral("  Indenizações e Restituições Trabalhistas"),
                        QStringLiteral("  Material de Consumo"),
                        QStringLiteral("  Outros Serviços de Terceiros - Pessoa Jurídica"),
                        QStringLiteral("  Indenizações e Restituições")};

const QList<double> blocos{1270.00, 2470.00, 2270.00, 2420.00, 400.00, 790.00, 790.00, 790.00};
const QList<double> total{1670.00, 3260.00, 3060.00, 3210.00};
const QStringList titulosFundeb{QStringLiteral("ENS. FUND., INFANTIL, ESP. E EJA (60%)"),
                                QStringLiteral("ENS. FUND., INFANTIL, ESP. E EJA (40%)")};
const QStringList titulosFundef{QStringLiteral("ENSINO FUNDAMENTAL (60%)"), QStringLiteral("ENSINO FUNDAMENTAL (40%)")};

} // namespace

using namespace ConferenciaDespesa;

class TestQuadro08 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_pasta;
    int m_copias = 0;
    std::unique_ptr<Tdm> m_dm;
    std::vector<DocumentoRelatorio> m_docs;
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

    // A fresh copy of the exercise: the year (the postings moved by whole
    // years from 2007), the reserve option, the budget execution ('E' by
    // element, 'M' by commitments) and whether FA7 is a FUNDEF account.
    void prepara(int ano, const QString &rd, const QString &execucao = QStringLiteral("E"), bool contaFA = true)
    {
        desconecta();
        m_pasta = m_dir.path() + QStringLiteral("/q08-%1").arg(++m_copias);
        TestDatabase::copyExercise(QStringLiteral("tcesp-quadro08"), m_pasta);
        qputenv("KORV_INI_DIR", m_pasta.toUtf8());
        ajustaExercicioQuadros(ano, QStringLiteral("SP"), rd);
        conecta();
        FbConnection &c = m_dm->Conexao;
        const QString anos = QString::number(ano - 2007);
        c.execute(QStringLiteral("UPDATE DESPES SET DATAE = DATEADD(%1 YEAR TO DATAE)").arg(anos));
        c.execute(QStringLiteral("UPDATE FX_LIQUIDACAO SET DATA = DATEADD(%1 YEAR TO DATA)").arg(anos));
        c.execute(QStringLiteral("UPDATE RATEIO_PAGAMENTO SET DTLAN = DATEADD(%1 YEAR TO DTLAN)").arg(anos));
        c.execute(QStringLiteral("UPDATE PARAMORC SET EXECUCAO = ?"), std::vector<DbValue>{execucao});
        if (!contaFA)
            c.execute(QStringLiteral("UPDATE DESCON SET TIPO = 'MV' WHERE TIPO = 'FA'"));
    }

    // The window through the driver by its name, 2nd quarter, "Imprimir",
    // the export answered No.
    ExecucaoDriver rodaJanela() const
    {
        const QString pdf = m_pasta + QStringLiteral("/q08.pdf");
        const QString texto = m_pasta + QStringLiteral("/q08.txt");
        return rodaDriver(QStringLiteral(OBRELO_DRIVER),
                          {QStringLiteral("--config"), m_pasta, QStringLiteral("--window"), QStringLiteral("FRMQUADRO8"),
                           QStringLiteral("--set"), QStringLiteral("combomes=2 - Abril - Maio - Junho"), QStringLiteral("--click"),
                           QStringLiteral("BtnImprimir"), QStringLiteral("--answer"), QStringLiteral("No"), QStringLiteral("--pdf"),
                           pdf, QStringLiteral("--text"), texto},
                          texto);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        TdmDemonstrativo::defineSaida([this](const DocumentoRelatorio &d) { m_docs.push_back(d); });
        TdmDemonstrativo::defineAviso([](const QString &, TipoMensagem) {});
        QVERIFY(!AmbienteQuadros::caminhoPlanilha(m_dir.path()).isEmpty());
        AmbienteQuadros::respondeExportacao();
    }

    void init()
    {
        // a new workbook in memory for every test
        AmbienteQuadros::planilhaEmMemoria(m_planilha);
        m_docs.clear();
        m_planilha = nullptr;
    }

    void cleanupTestCase()
    {
        AmbienteQuadros::desfaz();
        desconecta();
        FbClient::shutdown();
    }

    // The lines of the 2nd quarter, each amount to the cent, the ficha list
    // whole (the field widened past its 20 characters) and the names.
    void linhas_data()
    {
        QTest::addColumn<QString>("rd");
        QTest::addColumn<QString>("execucao");
        QTest::addColumn<bool>("contaFA");
        QTest::addColumn<QList<LinhaEsperada>>("esperadas");
        QTest::newRow("por elemento, RD F: a lista de 39 caracteres somada inteira")
            << QStringLiteral("F") << QStringLiteral("E") << true << porElemento;
        QTest::newRow("RD T mantém a reserva") << QStringLiteral("T") << QStringLiteral("E") << true << comReserva();
        QTest::newRow("RD vazio mantém a reserva") << QString() << QStringLiteral("E") << true << comReserva();
        QTest::newRow("pelos empenhos: a ficha repetida na lista, um elemento de dois nomes numa linha")
            << QStringLiteral("F") << QStringLiteral("M") << true << porEmpenhos;
        QTest::newRow("sem conta FA: tudo zero") << QStringLiteral("F") << QStringLiteral("E") << false
                                                 << zeradas(porElemento);
    }
    void linhas()
    {
        QFETCH(QString, rd);
        QFETCH(QString, execucao);
        QFETCH(bool, contaFA);
        QFETCH(QList<LinhaEsperada>, esperadas);
        prepara(2007, rd, execucao, contaFA);
        ModeloDespesa::Parametros p;
        p.quadro = QuadroTCESP::Q08;
        p.trimestre = 2;
        ClientDataSet q;
        ModeloDespesa::calcula(m_dm->Conexao, q, p);
        int maior = 0;
        for (const LinhaEsperada &e : esperadas)
            maior = std::max<int>(maior, int(qstrlen(e.fichas)));
        QCOMPARE(maior, execucao == u"E" ? 39 : 14);
        QCOMPARE(q.field(QStringLiteral("FICHA")).size, std::max(20, maior));
        confere(q, esperadas);
        // the plain form (the commitment list's correlated sums, each line's
        // expense sums its own queries): the same table, every row and field
        RegrasEducacao::definePlano(RegrasEducacao::Plano::ComoEscrito);
        ClientDataSet comoEscrito;
        ModeloDespesa::calcula(m_dm->Conexao, comoEscrito, p);
        RegrasEducacao::definePlano(RegrasEducacao::Plano::PelasFichas);
        mesmasLinhas(q, comoEscrito);
        QStringList nocat;
        for (q.first(); !q.eof(); q.next())
            nocat << q.asString(QStringLiteral("NOCAT"));
        QCOMPARE(nocat, nomes);
    }

    // The window, 2nd quarter, export answered Yes (column E). QUADRO8.XML
    // holds the FUNDEB lines: zero up to 2007, the figures from 2008. The
    // workbook, cell by cell:
    //   2007, from the FUNDEF lines: row 39 (3.1.90.11) E 800.00, H 1800.00, I 1700.00;
    //     row 40 (3.1.90.13) E 400.00, H 400.00, I 650.00; 3.1.90.94 has no row up to 2007;
    //     row 47 (3.3.90.30) H 300.00, I 300.00 (T2 zero: no E); row 49 (3.3.90.39) 400.00 each;
    //     3.3.90.93 on row 52: paid 90.00 is not zero, so B the code and C the name, then
    //     H 90.00, I 90.00
    //   2008, from the FUNDEB lines: rows 11 and 12 as 39 and 40; 3.1.90.94 on row 14 (B, C,
    //     E 70.00, H 70.00, I 70.00); row 20 (3.3.90.30) H, I 300.00; row 22 (3.3.90.39) 400.00
    //     each; 3.3.90.93 on row 25, the first free row of block 5 (B, C, H 90.00, I 90.00)
    void janela_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<QVariantHash>("celulas");
        const QString ind = QStringLiteral("  Indenizações e Restituições");
        QTest::newRow("2007: seção FUNDEF, linhas 38 a 52")
            << 2007
            << QVariantHash{{"E39", 800.0}, {"H39", 1800.0}, {"I39", 1700.0}, {"E40", 400.0}, {"H40", 400.0},
                            {"I40", 650.0}, {"H47", 300.0}, {"I47", 300.0}, {"E49", 400.0}, {"H49", 400.0},
                            {"I49", 400.0}, {"B52", QStringLiteral("3.3.90.93")}, {"C52", ind}, {"H52", 90.0},
                            {"I52", 90.0}};
        QTest::newRow("2008: seção FUNDEB, linhas 10 a 28")
            << 2008
            << QVariantHash{{"E11", 800.0}, {"H11", 1800.0}, {"I11", 1700.0}, {"E12", 400.0}, {"H12", 400.0},
                            {"I12", 650.0}, {"B14", QStringLiteral("3.1.90.94")},
                            {"C14", QStringLiteral("  Indenizações e Restituições Trabalhistas")}, {"E14", 70.0},
                            {"H14", 70.0}, {"I14", 70.0}, {"H20", 300.0}, {"I20", 300.0}, {"E22", 400.0},
                            {"H22", 400.0}, {"I22", 400.0}, {"B25", QStringLiteral("3.3.90.93")}, {"C25", ind},
                            {"H25", 90.0}, {"I25", 90.0}};
    }
    void janela()
    {
        QFETCH(int, ano);
        QFETCH(QVariantHash, celulas);
        prepara(ano, QStringLiteral("F"));
        TFRMQUADRO8 j;
        j.combomes->setCurrentIndex(1);
        j.BtnImprimirClick();
        QCOMPARE(int(m_docs.size()), 1);
        ClientDataSet lido;
        DataPacket::loadFromFile(lido, LinhasQuadro::caminhoXml(QStringLiteral("QUADRO8.XML")));
        QCOMPARE(lido.field(QStringLiteral("FICHA")).size, 39);
        confere(lido, ano <= 2007 ? zeradas(porElemento) : porElemento);
        QVERIFY(m_planilha);
        QHash<QString, QVariant> esperado;
        for (auto it = celulas.cbegin(); it != celulas.cend(); ++it)
            esperado.insert(it.key(), it.value());
        confereCelulas(m_planilha->celulas(QStringLiteral("FUNDEF")), esperado);
    }

    // Through the driver by window name, 2nd quarter: the section of the
    // exercise's era carries the figures, the other one the same lines at
    // zero; by commitments the repeated allocation prints in the list and
    // the element of two names prints once, under the name by MAX.
    void driver_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<QString>("execucao");
        QTest::addColumn<QList<LinhaEsperada>>("linhas");
        QTest::newRow("2007: a seção FUNDEF leva os valores") << 2007 << QStringLiteral("E") << porElemento;
        QTest::newRow("2008: a seção FUNDEB leva os valores") << 2008 << QStringLiteral("E") << porElemento;
        QTest::newRow("2007 pelos empenhos") << 2007 << QStringLiteral("M") << porEmpenhos;
    }
    void driver()
    {
        QFETCH(int, ano);
        QFETCH(QString, execucao);
        QFETCH(QList<LinhaEsperada>, linhas);
        prepara(ano, QStringLiteral("F"), execucao);
        // the embedded engine opens a file for one process at a time
        desconecta();
        const ExecucaoDriver e = rodaJanela();
        conecta();
        QVERIFY2(e.codigo == 0, qPrintable(e.erros.join(QLatin1Char('\n'))));
        for (const QString &l : e.erros)
            QVERIFY2(l.startsWith(QLatin1String("obrelo-driver: ")) || l.startsWith(QStringLiteral("Atenção|Deseja Exportar")),
                     qPrintable(l));
        const QMap<QString, QStringList> dump = porComponente(e.dump);
        QCOMPARE(dump.value(QStringLiteral("ppLabel1")).value(0), QStringLiteral("2º TRIMESTRE"));
        const bool ate2007 = ano <= 2007;
        confereSecao(dump, QString(), ate2007 ? zeradas(linhas) : linhas, 2,
                     ate2007 ? QList<double>(blocos.size(), 0.0) : blocos, ate2007 ? QList<double>(4, 0.0) : total,
                     titulosFundeb);
        confereSecao(dump, QStringLiteral("_FUNDEF"), ate2007 ? linhas : zeradas(linhas), 2,
                     ate2007 ? blocos : QList<double>(blocos.size(), 0.0), ate2007 ? total : QList<double>(4, 0.0),
                     titulosFundef);
        QCOMPARE(dump.value(QStringLiteral("ppNOCAT")), nomes);
        QCOMPARE(dump.value(QStringLiteral("ppNOCAT_FUNDEF")), nomes);
    }

    // QUADRO8.XML cannot be saved, the data folder being read-only (root
    // writes anywhere: for root a folder takes the file's place): the run
    // shows one message, naming the file and the cause in Portuguese, with
    // no wait window over it, and no report (the save comes before the
    // preview): exit status 1.
    void driverXmlNaoGravado()
    {
        prepara(2008, QStringLiteral("F"));
        desconecta();
        const QString xml = QFileInfo(LinhasQuadro::caminhoXml(QStringLiteral("QUADRO8.XML"))).absoluteFilePath();
        const QString pasta = QFileInfo(xml).absolutePath();
        const bool root = ::geteuid() == 0;
        QString causa;
        if (root) {
            QVERIFY(QDir().mkpath(xml));
            causa = QStringLiteral(": há uma pasta com esse nome.");
        } else {
            QVERIFY(QFile::setPermissions(pasta, QFile::ReadOwner | QFile::ExeOwner));
            causa = QStringLiteral(": permissão negada na pasta \"%1\" para o usuário ").arg(pasta);
        }
        const ExecucaoDriver e = rodaJanela();
        if (!root)
            QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(e.codigo == 1, qPrintable(e.erros.join(QLatin1Char('\n'))));
        QStringList mensagens;
        for (const QString &l : e.erros)
            if (!l.startsWith(QLatin1String("obrelo-driver: ")))
                mensagens << l;
        QCOMPARE(mensagens.size(), 1);
        const QString esperada =
            QStringLiteral("Atenção|O seguinte erro ocorreu...\\rErro:Não foi possível gravar \"%1\"").arg(xml) + causa;
        QVERIFY2(mensagens.front().startsWith(esperada), qPrintable(mensagens.front() + u'\n' + esperada));
        QVERIFY(e.erros.contains(QStringLiteral("obrelo-driver: no report written")));
        QVERIFY(e.dump.isEmpty());
        QCOMPARE(QDir(pasta).entryList({QStringLiteral("*QUADRO8*")}, QDir::Files | QDir::Dirs | QDir::Hidden),
                 root ? QStringList{QStringLiteral("QUADRO8.XML")} : QStringList());
    }
};

QTEST_MAIN(TestQuadro08)
#include "test_quadro08.moc"
