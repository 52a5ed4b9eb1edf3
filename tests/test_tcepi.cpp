#include "courts/tcepi/LinhasAnexoI.h"
#include "courts/tcepi/MarcasPI.h"
#include "courts/tcepi/TdmEducacaoPI.h"
#include "courts/tcepi/TdmFundebPI.h"
#include "courts/tcepi/TdmPIAnexo1.h"
#include "courts/tcepi/TdmPIAnexo2.h"
#include "framework/data/ClientDataSet.h"
#include "framework/data/DataPacket.h"
#include "statements/pattern/ListaFichas.h"
#include "statements/pattern/RegrasEducacao.h"
#include "statements/pattern/TdmDemonstrativo.h"
#include "framework/connection/BaseDados.h"
#include "framework/firebird/FbStatement.h"
#include "framework/firebird/FbClient.h"
#include "tests/support/ExecucaoDriver.h"
#include "tests/support/RespostasEducacao.h"
#include "tests/support/TestDatabase.h"

#include <QFile>
#include <functional>
#include <QMap>
#include <QSet>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <map>

// The TCE-PI statements on their known-answer exercise (db/variants/
// tcepi.sql), second quarter of 2024, through the end-to-end driver: the
// window opened from the TCE-PI button's pop-up as a user would, the period
// typed, the stage checked, "&Imprimir" pressed, and the figures of the
// text dump compared with the ones worked out by hand below. Also the
// marks' rules and the driver's "\/" in a menu path.
class TestTcePI : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_pasta, m_pdf, m_texto;

    using Execucao = ExecucaoDriver;

    Execucao roda(const QStringList &argumentos)
    {
        QFile::remove(m_pdf);
        QFile::remove(m_texto);
        return rodaDriver(QStringLiteral(OBRELO_DRIVER), argumentos, m_texto);
    }

    // The statement of the TCE-PI button's entry, printed with the controls set.
    Execucao imprime(const QString &entrada, const QStringList &valores)
    {
        QStringList args{QStringLiteral("--config"), m_pasta, QStringLiteral("--button"), QStringLiteral("Image3"),
                         QStringLiteral("--menu"), entrada};
        for (const QString &v : valores)
            args << QStringLiteral("--set") << v;
        args << QStringLiteral("--click") << QStringLiteral("BtnImprimir") << QStringLiteral("--pdf") << m_pdf
             << QStringLiteral("--text") << m_texto;
        return roda(args);
    }

    // The exercise's year and reserve option, set while no driver runs.
    void ajusta(int ano, const QString &rd)
    {
        Tdm t;
        RespostasEducacao::ajustaExercicio(t.Conexao, ano, QStringLiteral("PI"), rd);
    }

    static QStringList mensagens(const Execucao &e)
    {
        QStringList m;
        for (const QString &l : e.erros)
            if (!l.startsWith(QLatin1String("obrelo-driver: ")))
                m << l;
        return m;
    }

    void escrito(const Execucao &e)
    {
        QVERIFY2(e.codigo == 0, qPrintable(e.erros.join(QLatin1Char('\n'))));
        QCOMPARE(mensagens(e), QStringList());
        QVERIFY(!e.dump.isEmpty());
        QVERIFY(QFile(m_pdf).size() > 0);
    }

    static const QString pcasp;

    // Every text given is printed somewhere in the report, exactly.
    static void imprimeTextos(const QString &dump, const QStringList &textos)
    {
        QSet<QString> impressos;
        for (const QString &linha : dump.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            impressos.insert(linha.section(QLatin1Char('|'), 3));
        for (const QString &t : textos)
            QVERIFY2(impressos.contains(t), qPrintable(QStringLiteral("não impresso: ") + t));
    }

    static const QString notaAsteriscos;

    // The line tables a module fills, written with every row, in the form
    // the statements run (PelasFichas) and as the rules write them
    // (ComoEscrito), on the exercise of 2024 with the reserve option F.
    struct Formas
    {
        QByteArray pelasFichas, comoEscrito;
    };
    template <typename Modulo>
    Formas formas(const std::function<void(Modulo &)> &calcula, const std::function<QByteArray(Modulo &)> &tabelas,
                  const QString &rd = QStringLiteral("F"))
    {
        ajusta(2024, rd);
        Tdm t;
        dm = &t;
        struct Volta
        {
            ~Volta()
            {
                RegrasEducacao::definePlano(RegrasEducacao::Plano::PelasFichas);
                dm = nullptr;
            }
        } volta;
        Modulo m;
        m.iniciaForm();
        Formas f;
        for (RegrasEducacao::Plano p : {RegrasEducacao::Plano::PelasFichas, RegrasEducacao::Plano::ComoEscrito}) {
            RegrasEducacao::definePlano(p);
            calcula(m);
            (p == RegrasEducacao::Plano::PelasFichas ? f.pelasFichas : f.comoEscrito) = tabelas(m);
        }
        return f;
    }

    // The amounts of a line table (field ATEMES or ATUAL), none of them zero.
    static int comValor(ClientDataSet &ds, const QString &campo)
    {
        int n = 0;
        for (ds.first(); !ds.eof(); ds.next())
            n += !ds.value(campo).isNull() && ds.value(campo).toDecimal() != Decimal();
        return n;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_pasta = m_dir.path() + QStringLiteral("/tcepi");
        m_pdf = m_dir.path() + QStringLiteral("/relatorio.pdf");
        m_texto = m_dir.path() + QStringLiteral("/relatorio.txt");
        TestDatabase::copyExercise(QStringLiteral("tcepi"), m_pasta);
        qputenv("KORV_INI_DIR", m_pasta.toUtf8());
    }

    void cleanupTestCase() { FbClient::shutdown(); }

    // The marks: source and tie groups read as whole numbers; a code that
    // is not one marks nothing (the print goes on).
    void marcas_data()
    {
        QTest::addColumn<QString>("regra");
        QTest::addColumn<QString>("catec");
        QTest::addColumn<QString>("fongrupo");
        QTest::addColumn<QString>("vingrupo");
        QTest::addColumn<bool>("marcado");
        const struct { const char *nome, *regra, *catec, *fon, *vin; bool m; } casos[] = {
            {"receita 1/100", "receita", "", "1", "100", true},
            {"receita 1/200 sem marca", "receita", "", "1", "200", false},
            {"receita com espaços", "receita", "", " 1", "100 ", true},
            {"receita grupo não inteiro", "receita", "", "1A", "100", false},
            {"receita grupo vazio", "receita", "", "", "100", false},
            {"despesa dedução 9510 sem grupos", "despesa", "9510.01.1.1.01", "", "", true},
            {"despesa 9718 sem grupos", "despesa", "9718.01.2.1.01", "", "", false},
            {"despesa 1/100", "despesa", "3.1.90.11", "1", "100", true},
            {"despesa 1/200", "despesa", "3.1.90.11", "1", "200", true},
            {"despesa 8/210", "despesa", "3.3.90.30", "8", "210", true},
            {"despesa 8/100 sem marca", "despesa", "3.3.90.30", "8", "100", false},
            {"despesa grupo não inteiro", "despesa", "3.3.90.30", "ZZ", "100", false},
            {"vinculada 8", "vinculada", "", "8", "", true},
            {"vinculada 8.0 não inteiro", "vinculada", "", "8.0", "", false},
            {"fundeb receita 110", "fundeb", "", "110", "", true},
            {"fundeb receita 9", "fundeb", "", "9", "", true},
            {"fundeb receita X9", "fundeb", "", "X9", "", false},
            {"magistério 110/230", "fm", "", "110", "230", true},
            {"magistério 9/240 sem marca", "fm", "", "9", "240", false},
            {"outras 110/250", "fo", "", "110", "250", true},
            {"outras 9/280", "fo", "", "9", "280", true},
            {"outras 9/A50", "fo", "", "9", "A50", false},
            {"outras 1/250 sem marca", "fo", "", "1", "250", false},
        };
        for (const auto &c : casos)
            QTest::newRow(c.nome) << QString::fromLatin1(c.regra) << QString::fromLatin1(c.catec) << QString::fromLatin1(c.fon)
                                  << QString::fromLatin1(c.vin) << c.m;
    }

    void marcas()
    {
        QFETCH(QString, regra);
        QFETCH(QString, catec);
        QFETCH(QString, fongrupo);
        QFETCH(QString, vingrupo);
        QFETCH(bool, marcado);
        bool r = false;
        if (regra == QLatin1String("receita"))
            r = MarcasPI::receitaEducacao(fongrupo, vingrupo);
        else if (regra == QLatin1String("despesa"))
            r = MarcasPI::despesaEducacao(catec, fongrupo, vingrupo);
        else if (regra == QLatin1String("vinculada"))
            r = MarcasPI::despesaVinculada(fongrupo);
        else if (regra == QLatin1String("fundeb"))
            r = MarcasPI::receitaFundeb(fongrupo);
        else if (regra == QLatin1String("fm"))
            r = MarcasPI::despesaMagisterio(fongrupo, vingrupo);
        else
            r = MarcasPI::despesaOutras(fongrupo, vingrupo);
        QCOMPARE(r, marcado);
    }

    // A "/" inside a caption is written "\/" in a --menu path: the TCE-PI
    // entries reach their windows; written bare, "/" parts the levels and
    // the entry is not found.
    void menuComBarra_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("erro");
        QTest::newRow("barra escapada") << QStringLiteral("TCE-PI/ANEXO I - Demonstrativo Financeiro Mensal \\/ FUNDEF") << QString();
        QTest::newRow("barra escapada no pop-up")
            << QStringLiteral("MENU5/ANEXO I - Demonstrativo Financeiro Mensal \\/ FUNDEB") << QString();
        QTest::newRow("barra sem escape") << QStringLiteral("TCE-PI/ANEXO I - Demonstrativo Financeiro Mensal / FUNDEF")
                                          << QStringLiteral("no menu entry TCE-PI/ANEXO I - Demonstrativo Financeiro Mensal ");
    }

    void menuComBarra()
    {
        QFETCH(QString, caminho);
        QFETCH(QString, erro);
        const Execucao e = roda({QStringLiteral("--config"), m_pasta, QStringLiteral("--menu"), caminho, QStringLiteral("--pdf"),
                                 m_pdf, QStringLiteral("--text"), m_texto});
        if (!erro.isEmpty()) {
            QCOMPARE(e.codigo, 2);
            QVERIFY2(e.erros.join(QLatin1Char('\n')).contains(erro), qPrintable(e.erros.join(QLatin1Char('\n'))));
            return;
        }
        // the entry is found: whatever the window does, it is no unknown entry
        QVERIFY2(!e.erros.join(QLatin1Char('\n')).contains(QLatin1String("no menu entry")),
                 qPrintable(e.erros.join(QLatin1Char('\n'))));
    }

    // The Art. 212 statement (I4), period 01/04/2024 to 30/06/2024, worked
    // out by hand.
    // Revenue listed (TIPO FM/FO/EI/EF/ED/FU, PERCE not 100, EXTRA 'N'):
    // cards 1, 2, 3, 4, 7, 8. Marked (groups 1/100): 1 (1.000,00 before,
    // 4.000,00 in the period) and 2 (2.000,00 / 6.000,00): 3.000,00 /
    // 10.000,00 / 13.000,00; 25 %: 750,00 / 2.500,00 / 3.250,00. Card 3
    // (1/200) and card 4 (group "1A") are listed without a mark.
    // Expense rows (allocation, element, tie group: before / period / total):
    //   liquidated: EF 1 3.1.90.11 100 1.000 / 2.000 / 3.000 (marked 1/100);
    //     EF 7 3.3.90.30 100 0 / 100 / 100 (group "ZZ": no mark);
    //     EI 2 3.3.90.39 100 0 / 250 / 250 (8/100: no mark, tied);
    //     EI 2 3.3.90.30 200 0 / 800 / 800 (8/200: marked, tied);
    //     EF 1 3.3.90.30 200 has nothing liquidated: left out.
    //   committed: also EF 1 3.3.90.30 200 0 / 500 / 500 (1/200 marked).
    //   paid: EF 1 3.1.90.11 1.000 / 1.500 / 2.500, EI 2 3.3.90.30 800;
    //     the others paid nothing: left out.
    // Deductions (x -1): '9510' 300 / 1.200 / 1.500 marked, '9718' 0 / 400
    // / 400 not marked. Transfer row: transfers 3 (150,00, ED) and 4
    // (250,00, FM) to the PR account: 400,00, never marked.
    // Marked expense: liquidated 3.000 + 800 + 1.500 = 5.300,00; committed
    // 4.000 + 500 + 800 + 1.500 = 6.800,00; paid 2.500 + 800 + 1.500 =
    // 4.800,00. Tied (group 8): 250 + 800 = 1.050,00 (paid: 800,00).
    // Unprocessed unpaid commitments at 31/12 of EF/EI commitments up to
    // 30/06: 13 (3.000 - 2.000 liquidated) 1.000 + 14 (500) 500 = 1.500,00;
    // opening balance of the tied accounts on 1 January: ED1 1.200 - 100 +
    // CE1 300 = 1.400,00, the cap: 1.400,00.
    // MDE: liquidated 5.300 + 1.400 - 1.050 = 5.650,00, / 13.000 = 43,46 %;
    // committed 6.800 + 1.400 - 1.050 = 7.150,00, 55,00 %; paid 4.800 +
    // 1.400 - 800 = 5.400,00, 41,54 %.
    void educacaoPI_data()
    {
        QTest::addColumn<QString>("estagio");
        QTest::addColumn<QStringList>("esperados");
        const QStringList receita{
            QStringLiteral("ppRecSaldo=3.000,00"), QStringLiteral("ppRecPeriodo=10.000,00"), QStringLiteral("ppRecTotal=13.000,00"),
            QStringLiteral("ppRecPercSaldo=750,00"), QStringLiteral("ppRecPercPeriodo=2.500,00"),
            QStringLiteral("ppRecPercTotal=3.250,00"), QStringLiteral("ppVariable10=13.000,00"), QStringLiteral("ppRES02=1.400,00"),
            // FONGRUPO order: "1" (cards 1, 2, 3), "110" (7), "1A" (4), "9" (8)
            QStringLiteral("marcadoReceita=*;*;;;;"),
            QStringLiteral("ppDBTextATUAL=5.000,00;8.000,00;500,00;15.700,00;300,00;200,00"),
            // the summarised listing: deduction and transfer rows only
            QStringLiteral("ppDBTextDespesaATUAL=1.500,00;400,00;400,00"), QStringLiteral("marcadoDespesa=*;;"),
            QStringLiteral("tit=Artigo 212 - CONSTITUIÇÃO FEDERAL DE 05/10/1988"),
            QStringLiteral("ppPERIODO=PERÍODO DE 01/04/2024 A 30/06/2024")};
        QTest::newRow("liquidado") << QStringLiteral("Liquidado")
                                   << receita + QStringList{QStringLiteral("ppCOLUNA=LIQUIDADO"), QStringLiteral("ppDespEdu=5.300,00"),
                                                            QStringLiteral("ppRES01=1.050,00"), QStringLiteral("ppRES05=5.650,00"),
                                                            QStringLiteral("ppRES06=43,46 %"),
                                                            QStringLiteral("ppDBCalcCFPROTotal=3.000,00;100,00;1.050,00;1.500,00;400,00"),
                                                            QStringLiteral("marcadoCFPRO=*;;;*;")};
        QTest::newRow("empenhado") << QStringLiteral("Empenhado")
                                   << receita + QStringList{QStringLiteral("ppCOLUNA=EMPENHADO"), QStringLiteral("ppDespEdu=6.800,00"),
                                                            QStringLiteral("ppRES01=1.050,00"), QStringLiteral("ppRES05=7.150,00"),
                                                            QStringLiteral("ppRES06=55,00 %"),
                                                            QStringLiteral("ppDBCalcCFPROTotal=4.500,00;100,00;1.050,00;1.500,00;400,00")};
        QTest::newRow("pago") << QStringLiteral("Pago")
                              << receita + QStringList{QStringLiteral("ppCOLUNA=PAGO"), QStringLiteral("ppDespEdu=4.800,00"),
                                                       QStringLiteral("ppRES01=800,00"), QStringLiteral("ppRES05=5.400,00"),
                                                       QStringLiteral("ppRES06=41,54 %"),
                                                       QStringLiteral("ppDBCalcCFPROTotal=2.500,00;800,00;1.500,00;400,00")};
    }

    void educacaoPI()
    {
        QFETCH(QString, estagio);
        QFETCH(QStringList, esperados);
        ajusta(2024, QStringLiteral("F"));
        const Execucao e = imprime(pcasp + QStringLiteral("Demonstrativo Artigo 212 Constituição Federal"),
                                   {QStringLiteral("evDataIni=01/04/2024"), QStringLiteral("evDataFim=30/06/2024"),
                                    QStringLiteral("RzRadioGroup=") + estagio});
        escrito(e);
        RespostasEducacao::confere(RespostasEducacao::textos(e.dump), esperados);
        imprimeTextos(e.dump, {QStringLiteral("DEMONSTRATIVO TRIMESTRAL DA EDUCAÇÃO - EXERCICIO DE 2024"),
                               QStringLiteral("Obrelo Exercício:"), QStringLiteral("Cód. Receita"), QStringLiteral("Especificação"),
                               QStringLiteral("Saldo Anterior"), QStringLiteral("Período"), QStringLiteral("Total"),
                               QStringLiteral("Funç. Progra"), QStringLiteral("Vinc"), QStringLiteral("CEco"), notaAsteriscos,
                               QStringLiteral("SUB-TOTAL"), QStringLiteral("APLICAÇÕES OBRIGATÓRIAS = 25%"),
                               QStringLiteral("RECEITAS DE IMPOSTOS  E TRANSFERÊNCIAS"), QStringLiteral("100%"),
                               QStringLiteral("DESPESAS COM MANUT. E DESENVOLVIMENTO DO ENSINO"),
                               QStringLiteral("Despesas na função \"Educação\""), QStringLiteral("( - )   Despesas Vinculadas"),
                               QStringLiteral("( + )   Restos a Pagar Não Processados com Suficiencia Financeira"),
                               QStringLiteral("( = )    GASTOS COM A MANUT. E DESENVOLV. DO ENSINO"),
                               QStringLiteral("ENSINO FUNDAMENTAL"), QStringLiteral("EI - ENSINO INFANTIL"),
                               QStringLiteral("Transf ao Fundo de Seguridade")});
    }

    // Every expense row as a line when the summary box is unchecked; the
    // quarter picked fills the period and dates the signature line.
    void educacaoPIDetalhada()
    {
        ajusta(2024, QStringLiteral("F"));
        const Execucao e = imprime(pcasp + QStringLiteral("Demonstrativo Artigo 212 Constituição Federal"),
                                   {QStringLiteral("cbMesRef=2 - Abril - Maio - Junho"), QStringLiteral("ChResumoDesp=false")});
        escrito(e);
        const auto t = RespostasEducacao::textos(e.dump);
        RespostasEducacao::confere(
            t, {QStringLiteral("ppDBTextDespesaATUAL=3.000,00;100,00;250,00;800,00;1.500,00;400,00;400,00"),
                QStringLiteral("marcadoDespesa=*;;;*;*;;"), QStringLiteral("ppRES06=43,46 %"),
                QStringLiteral("ppPERIODO=PERÍODO DE 01/04/2024 A 30/06/2024")});
        QVERIFY(t.at(QStringLiteral("nomedata")).first().endsWith(QLatin1String(", 30 de Junho de 2024")));
    }

    // The period's checks, before any query: each empty date with its
    // message, and a start after the end.
    void educacaoPIPeriodo_data()
    {
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("data inicial vazia") << QStringList{QStringLiteral("evDataFim=30/06/2024")}
                                            << QStringLiteral("Especifique a Data Inicial!");
        QTest::newRow("data final vazia") << QStringList{QStringLiteral("evDataIni=01/04/2024")}
                                          << QStringLiteral("Especifique a Data Final!");
        QTest::newRow("início depois do fim")
            << QStringList{QStringLiteral("evDataIni=30/06/2024"), QStringLiteral("evDataFim=01/04/2024")}
            << QStringLiteral("A Data Inicial é posterior à Data Final!");
    }

    void educacaoPIPeriodo()
    {
        QFETCH(QStringList, valores);
        QFETCH(QString, mensagem);
        const Execucao e = imprime(pcasp + QStringLiteral("Demonstrativo Artigo 212 Constituição Federal"), valores);
        QVERIFY2(e.codigo == 1, qPrintable(e.erros.join(QLatin1Char('\n'))));
        const QStringList m = mensagens(e);
        QCOMPARE(m.size(), 1);
        QVERIFY2(m.first().endsWith(QLatin1Char('|') + mensagem), qPrintable(m.first()));
        QVERIFY(!QFile::exists(m_texto));
    }

    // The FUNDEB statement (I3), period 01/04/2024 to 30/06/2024, worked
    // out by hand.
    // FUNDEB revenue (cards FU, EXTRA not 'S'): 5 (group 110) 40,00, 7 (110)
    // 15.000,00, 8 (9) 200,00, 12 (5) 60,00, 13 ("X9") 25,00. Marked (9,
    // 110): 15.240,00; all: 15.325,00. 60 % of I: 9.144,00.
    // FM rows (group 110): liquidated 230/3.1.90.11 3.000 + 600 (the
    // reserve's liquidation counts) = 3.600, 230/3.1.90.13 1.000, 230/
    // 3.1.91.13 1.100 (allocation 5), 240/3.1.90.11 600 (not marked):
    // marked 5.700,00. Committed (RD 'F'): 5.000 (the reserve 2 and its
    // annulment 3 out) + 1.000 (commitment 4, no kind, stays) + 1.100 =
    // 7.100,00; RD 'T': + 800 - 200 = 7.700,00. Paid: 2.000 + 1.100 =
    // 3.100,00.
    // FO rows (group 9): liquidated 250 700 + 450, 280 400, "A50" 300 (not
    // marked): 1.550,00; committed RD 'F' 700 + 450 = 1.150,00 (RD 'T' +
    // the reserve 9, 400: 1.550,00); paid 500 + 450 = 950,00.
    // Transfers to the social-security fund from 2005: the payments of the
    // '3236' allocations, FM 1.100,00, FO 450,00; up to 2004 the transfers
    // leaving the PR account: FM 333,00, FO 222,00.
    // Liquidated: difference 5.700 - 9.144 = -3.444,00; percent1 5.700 /
    // 15.325 = 37,19 %; FO subtotal 450 + 1.550 = 2.000,00, percent2 1.550 /
    // 15.240 = 10,17 %; total 7.700,00; percent3 (0,101706 + 0,3740) = 47,57 %.
    void fundebPI_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<QString>("rd");
        QTest::addColumn<QString>("estagio");
        QTest::addColumn<QStringList>("esperados");
        // (the page header's texts print on each page: see fundebPI)
        const QStringList receita{QStringLiteral("ppVarFundeb=15.240,00"), QStringLiteral("srReceitamarcado=*;*;;*;"),
                                  QStringLiteral("srReceitaRECEITA=40,00;15.000,00;60,00;200,00;25,00"),
                                  QStringLiteral("srReceitaSomaGrupo=15.040,00;60,00;200,00;25,00")};
        const QStringList de2005{QStringLiteral("TransfFM=1.100,00"), QStringLiteral("TransfFO=450,00")};
        QTest::newRow("liquidado")
            << 2024 << "F" << "Liquidado"
            << receita + de2005
                   + QStringList{QStringLiteral("ppVarTransf=5.700,00"),
                                 QStringLiteral("percent1=37,19 %"), QStringLiteral("Diferenca=-3.444,00"),
                                 QStringLiteral("TotalDespesaFOGeral=2.000,00"), QStringLiteral("percent2=10,17 %"),
                                 QStringLiteral("totalGeral=7.700,00"), QStringLiteral("percent3=47,57 %"),
                                 QStringLiteral("srMagisterioVADEM=3.600,00;1.000,00;1.100,00;600,00"),
                                 QStringLiteral("srMagisteriomarcado=*;*;*;"),
                                 QStringLiteral("srOutrasVADEM=450,00;700,00;400,00;300,00"), QStringLiteral("srOutrasmarcado=*;*;*;")};
        // committed: percent1 7.100 / 15.325; percent2 1.150 / 15.240;
        // percent3 0,075459 + 0,4659
        QTest::newRow("empenhado sem reservas")
            << 2024 << "F" << "Empenhado"
            << receita + de2005
                   + QStringList{QStringLiteral("ppVarTransf=7.100,00"),
                                 QStringLiteral("percent1=46,33 %"), QStringLiteral("Diferenca=-2.044,00"),
                                 QStringLiteral("TotalDespesaFOGeral=1.600,00"), QStringLiteral("percent2=7,55 %"),
                                 QStringLiteral("totalGeral=8.700,00"), QStringLiteral("percent3=54,14 %")};
        // percent1 7.700 / 15.325; percent3 0,101706 + 0,5052
        QTest::newRow("empenhado com reservas")
            << 2024 << "T" << "Empenhado"
            << receita + de2005
                   + QStringList{QStringLiteral("ppVarTransf=7.700,00"), QStringLiteral("percent1=50,24 %"),
                                 QStringLiteral("Diferenca=-1.444,00"), QStringLiteral("TotalDespesaFOGeral=2.000,00"),
                                 QStringLiteral("percent2=10,17 %"), QStringLiteral("totalGeral=9.700,00"),
                                 QStringLiteral("percent3=60,69 %")};
        // percent1 3.100 / 15.325; percent2 950 / 15.240; percent3 0,062336 + 0,2034
        QTest::newRow("pago") << 2024 << "F" << "Pago"
                              << receita + de2005
                                     + QStringList{QStringLiteral("ppVarTransf=3.100,00"),
                                                   QStringLiteral("percent1=20,23 %"), QStringLiteral("Diferenca=-6.044,00"),
                                                   QStringLiteral("TotalDespesaFOGeral=1.400,00"), QStringLiteral("percent2=6,23 %"),
                                                   QStringLiteral("totalGeral=4.500,00"), QStringLiteral("percent3=26,57 %")};
        // up to 2004 the transfers: FO subtotal 222 + 1.550, total 5.700 + 1.772
        QTest::newRow("transferências até 2004")
            << 2004 << "F" << "Liquidado"
            << receita
                   + QStringList{QStringLiteral("TransfFM=333,00"), QStringLiteral("TransfFO=222,00"),
                                 QStringLiteral("ppVarTransf=5.700,00"), QStringLiteral("TotalDespesaFOGeral=1.772,00"),
                                 QStringLiteral("totalGeral=7.472,00")};
    }

    void fundebPI()
    {
        QFETCH(int, ano);
        QFETCH(QString, rd);
        QFETCH(QString, estagio);
        QFETCH(QStringList, esperados);
        ajusta(ano, rd);
        const Execucao e = imprime(pcasp + QStringLiteral("Valorização do Magistério"),
                                   {QStringLiteral("Data1=01/04/2024"), QStringLiteral("Data2=30/06/2024"),
                                    QStringLiteral("RzRadioGroup=") + estagio});
        escrito(e);
        const auto t = RespostasEducacao::textos(e.dump);
        RespostasEducacao::confere(t, esperados);
        // the page header on each page: the period and the stage
        static const QMap<QString, QString> tipos{{QStringLiteral("Empenhado"), QStringLiteral("EMPENHADA")},
                                                   {QStringLiteral("Liquidado"), QStringLiteral("LIQUIDADA")},
                                                   {QStringLiteral("Pago"), QStringLiteral("PAGA")}};
        QCOMPARE(t.at(QStringLiteral("PPPERI")).first(), QStringLiteral("De 01/04/2024 a 30/06/2024"));
        QCOMPARE(t.at(QStringLiteral("PPTIPO")).first(), tipos.value(estagio));
        QCOMPARE(t.at(QStringLiteral("PPTIPO")).size(), t.at(QStringLiteral("TITULO")).size());
        QVERIFY(t.at(QStringLiteral("TITULO")).first().endsWith(QLatin1String("FUNDEB - ") + QString::number(ano)));
        imprimeTextos(e.dump, {QStringLiteral("RESUMO DAS DESPESAS REALIZADAS COM RECURSOS DO FUNDEB - ") + QString::number(ano),
                               QStringLiteral("Lei 11.494/2007, Art. 22º"), QStringLiteral("Discriminação"), QStringLiteral("Valor"),
                               QStringLiteral("Percent"), QStringLiteral("Receitas do Fundef"), QStringLiteral("Subtotal"),
                               QStringLiteral("Total da Receita ( I )"), QStringLiteral("100,00 %"), notaAsteriscos,
                               QStringLiteral("Remuneração dos Profissionais do Magistério"),
                               QStringLiteral("Art. 22º Lei 11.494/2007 (mínimo de 60%)"), QStringLiteral("Transf ao Fundo de Seguridade"),
                               QStringLiteral("Sub Total ( II )"), QStringLiteral("Diferença  ( II - ( 60% de I ) )"),
                               QStringLiteral("Manutenção e Desenvolvimento do Ensino Fundamental"), QStringLiteral("Sub Total"),
                               QStringLiteral("Total da Despesa Realizada")});
    }

    // Names at the database's full width (100 characters, wide capitals):
    // each statement prints what its field holds, whole, wrapped in its
    // column under its line (exit 0: the layout check found nothing).
    // Anexo I's revenue name (SUB1) holds 60 characters, Anexo II's (SUB4)
    // 45; the FUNDEB statement's NOMRE and NOCAT 60 each.
    void nomesNaLarguraDoCampo_data()
    {
        QTest::addColumn<QStringList>("abertura");
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("componente");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("largura");
        const QStringList anexoI{QStringLiteral("--menu"), QStringLiteral("TCE-PI/ANEXO I - Demonstrativo Financeiro Mensal \\/ FUNDEF")};
        const QStringList anexoII{QStringLiteral("--menu"),
                                  QStringLiteral("TCE-PI/ANEXO II - Demonstrativo Trimestral \\/ Manut. e Desenv. do Ensino")};
        const QStringList fundeb{QStringLiteral("--button"), QStringLiteral("Image3"), QStringLiteral("--menu"),
                                 pcasp + QStringLiteral("Valorização do Magistério")};
        const QStringList abrilJunho{QStringLiteral("Data1=01/04/2024"), QStringLiteral("Data2=30/06/2024")};
        QTest::newRow("Anexo I, receita") << anexoI << QStringList{QStringLiteral("mes=06 - Junho")} << "ppRecSUB1"
                                          << "1758.01.1.1.01" << 60;
        QTest::newRow("Anexo II, receita") << anexoII << QStringList{QStringLiteral("Data1=01/01/2024"), QStringLiteral("Data2=30/06/2024")}
                                           << "ppRecSUB4" << "1112.50.00.0.0.01" << 45;
        QTest::newRow("FUNDEB, receita") << fundeb << abrilJunho << "srReceitaNOMRE" << "1758.01.1.1.01" << 60;
        QTest::newRow("FUNDEB, elemento") << fundeb << abrilJunho << "srMagisterioNOCAT" << "3.1.90.11" << 60;
    }

    void nomesNaLarguraDoCampo()
    {
        QFETCH(QStringList, abertura);
        QFETCH(QStringList, valores);
        QFETCH(QString, componente);
        QFETCH(QString, codigo);
        QFETCH(int, largura);
        QString longo = QStringLiteral("TRANSFERÊNCIAS E VENCIMENTOS");
        while (longo.size() < 100)
            longo += QStringLiteral(" MÁXIMO WÃÇÊ");
        longo.truncate(100);
        const bool elemento = componente.endsWith(QLatin1String("NOCAT"));
        const QString tabela = elemento ? QStringLiteral("TABCATEC SET NOME = ? WHERE CATEC = ?")
                                        : QStringLiteral("RECTAB SET NOMRE = ? WHERE CODRE = ?");
        const QString anterior = [&] {
            Tdm t;
            return t.Conexao
                .select(QStringLiteral("SELECT %1 AS NOME FROM %2 WHERE %3 = ?")
                            .arg(elemento ? QStringLiteral("NOME") : QStringLiteral("NOMRE"),
                                 elemento ? QStringLiteral("TABCATEC") : QStringLiteral("RECTAB"),
                                 elemento ? QStringLiteral("CATEC") : QStringLiteral("CODRE")),
                        std::vector<DbValue>{codigo})
                .value(0, QStringLiteral("NOME"))
                .toString();
        }();
        ajusta(2024, QStringLiteral("F"));
        {
            Tdm t;
            t.Conexao.execute(QStringLiteral("UPDATE ") + tabela, std::vector<DbValue>{longo, codigo});
        }
        QStringList args = QStringList{QStringLiteral("--config"), m_pasta} + abertura;
        for (const QString &v : valores)
            args << QStringLiteral("--set") << v;
        args << QStringLiteral("--click") << QStringLiteral("BtnImprimir") << QStringLiteral("--pdf") << m_pdf
             << QStringLiteral("--text") << m_texto;
        const Execucao e = roda(args);
        {
            Tdm t;
            t.Conexao.execute(QStringLiteral("UPDATE ") + tabela, std::vector<DbValue>{anterior, codigo});
        }
        QVERIFY2(e.codigo == 0, qPrintable(e.erros.join(QLatin1Char('\n'))));
        const auto t = RespostasEducacao::textos(e.dump);
        const auto it = t.find(componente);
        QVERIFY2(it != t.end(), qPrintable(e.dump));
        QVERIFY2(it->second.contains(longo.left(largura)), qPrintable(it->second.join(QLatin1Char(';'))));
    }

    // No FUNDEB revenue in the period: every percentage prints 0,00 %.
    void fundebPISemReceita()
    {
        ajusta(2024, QStringLiteral("F"));
        const Execucao e = imprime(pcasp + QStringLiteral("Valorização do Magistério"),
                                   {QStringLiteral("Data1=01/10/2024"), QStringLiteral("Data2=31/12/2024")});
        escrito(e);
        RespostasEducacao::confere(RespostasEducacao::textos(e.dump),
                                   {QStringLiteral("ppVarFundeb=0,00"), QStringLiteral("percent1=0,00 %"),
                                    QStringLiteral("percent2=0,00 %"), QStringLiteral("percent3=0,00 %")});
    }

    void fundebPIPeriodo_data()
    {
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("data inicial vazia") << QStringList{QStringLiteral("Data2=30/06/2024")}
                                            << QStringLiteral("Especifique a Data Inicial!");
        QTest::newRow("data final vazia") << QStringList{QStringLiteral("Data1=01/04/2024")}
                                          << QStringLiteral("Especifique a Data Final!");
    }

    void fundebPIPeriodo()
    {
        QFETCH(QStringList, valores);
        QFETCH(QString, mensagem);
        const Execucao e = imprime(pcasp + QStringLiteral("Valorização do Magistério"), valores);
        QVERIFY2(e.codigo == 1, qPrintable(e.erros.join(QLatin1Char('\n'))));
        const QStringList m = mensagens(e);
        QCOMPARE(m.size(), 1);
        QVERIFY2(m.first().endsWith(QLatin1Char('|') + mensagem), qPrintable(m.first()));
        QVERIFY(!QFile::exists(m_texto));
    }

    // The FUNDEB expense and transfers in the shapes the statement runs
    // (from the selected allocations, totals named afterwards) and written
    // plainly: every row the same for each kind, stage and reserve option
    // over a month, a quarter and the year.
    void fundebPIFormasIguais_data()
    {
        QTest::addColumn<int>("estagio");
        QTest::addColumn<bool>("semReservas");
        for (int estagio : {0, 1, 2})
            for (bool semReservas : {false, true})
                QTest::addRow("%s, reservas %s", estagio == 0 ? "empenhada" : estagio == 1 ? "liquidada" : "paga",
                              semReservas ? "fora" : "contadas")
                    << estagio << semReservas;
    }

    void fundebPIFormasIguais()
    {
        QFETCH(int, estagio);
        QFETCH(bool, semReservas);
        Tdm t;
        const QString rd = RegrasEducacao::clausulaReserva(semReservas ? DbValue(QStringLiteral("F")) : DbValue(QStringLiteral("T")),
                                                           RegrasEducacao::Apelidos::Nenhum);
        auto linhas = [&](const QString &sql, const QDate &de, const QDate &ate) {
            return RespostasEducacao::linhasDaConsulta(t.Conexao, sql, {{QStringLiteral("DATA1"), de}, {QStringLiteral("DATA2"), ate}});
        };
        const struct { QDate de, ate; } periodos[] = {
            {QDate(2024, 5, 1), QDate(2024, 5, 31)}, {QDate(2024, 4, 1), QDate(2024, 6, 30)}, {QDate(2024, 1, 1), QDate(2024, 12, 31)}};
        int linhasLidas = 0;
        for (const QString &tipo : {QStringLiteral("FM"), QStringLiteral("FO")})
            for (const auto &p : periodos) {
                const int dias = int(p.de.daysTo(p.ate)) + 1;
                const QString simples = TdmFundebPI::sqlDespesa(tipo, estagio, rd, dias, RegrasEducacao::Plano::ComoEscrito);
                const QString fichas = TdmFundebPI::sqlDespesa(tipo, estagio, rd, dias, RegrasEducacao::Plano::PelasFichas);
                QVERIFY(fichas != simples);
                const QStringList esperadas = linhas(simples, p.de, p.ate);
                QCOMPARE(linhas(fichas, p.de, p.ate), esperadas);
                linhasLidas += int(esperadas.size());
                // the transfer to the social-security fund: the payments' view or its join
                QCOMPARE(linhas(TdmFundebPI::sqlTransferencia(tipo, 2024, RegrasEducacao::Plano::PelasFichas), p.de, p.ate),
                         linhas(TdmFundebPI::sqlTransferencia(tipo, 2024, RegrasEducacao::Plano::ComoEscrito), p.de, p.ate));
            }
        QVERIFY(linhasLidas > 0);
        // The committed stage through one bound list of each kind's
        // allocations (those sqlDespesa selects), with commitments on the
        // period's bounds and just outside them, one with a NULL amount, a
        // negative one without a kind, an annulment without a kind of the
        // reserve 2, one without a category or tie group and an FM
        // allocation without commitments: every row of sqlDespesa.
        if (estagio == 0) {
            struct Empenhos
            {
                FbConnection &c;
                explicit Empenhos(FbConnection &conexao) : c(conexao)
                {
                    c.execute(QStringLiteral(
                        "EXECUTE BLOCK AS BEGIN "
                        "INSERT INTO DESDIS (FICHA, TIPO, FUNCAO, SUBFUNCAO, CFPRO, PROJATIV, ACAO, BALCO, EXTRA, FONGRUPO, VINGRUPO) "
                        "VALUES (912, 'FM', '12', '361', '12.361.0001.2003', '2003', '0003', '331110100', 'N', '110', '230'); "
                        "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM, CATEC, VINGRUPO, TIPO) "
                        "VALUES (911, NULL, 3, 'OR', '2024-04-01', NULL, '3.1.90.11', '230', 'FM'); "
                        "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM, CATEC, VINGRUPO, TIPO) "
                        "VALUES (912, NULL, 5, NULL, '2024-06-30', -15.00, '3.1.91.13', '230', 'FM'); "
                        "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM, CATEC, VINGRUPO, TIPO) "
                        "VALUES (913, 2, 3, NULL, '2024-05-31', -50.00, '3.1.90.11', '230', 'FM'); "
                        "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM, CATEC, VINGRUPO, TIPO) "
                        "VALUES (914, NULL, 6, 'OR', '2024-03-31', 44.00, NULL, NULL, 'FO'); "
                        "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM, CATEC, VINGRUPO, TIPO) "
                        "VALUES (915, NULL, 6, 'OR', '2024-07-01', 33.00, NULL, NULL, 'FO'); "
                        "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM, CATEC, VINGRUPO, TIPO) "
                        "VALUES (916, NULL, 4, 'OR', '2024-05-31', 22.00, NULL, NULL, 'FO'); "
                        "END"));
                }
                ~Empenhos()
                {
                    c.execute(QStringLiteral(
                        "EXECUTE BLOCK AS BEGIN DELETE FROM DESPES WHERE PKEMP > 910; DELETE FROM DESDIS WHERE FICHA = 912; END"));
                }
            } empenhos(t.Conexao);
            int emLista = 0;
            for (const QString &tipo : {QStringLiteral("FM"), QStringLiteral("FO")}) {
                QList<qint64> fichas;
                for (const auto &linha :
                     t.Conexao
                         .select(QStringLiteral("SELECT FICHA FROM DESDIS WHERE TIPO = ? AND EXTRA = 'N' ORDER BY FICHA"),
                                 std::vector<DbValue>{tipo})
                         .rows)
                    fichas << linha[0].toInt();
                QVERIFY(!fichas.isEmpty());
                for (const auto &p : periodos) {
                    const int dias = int(p.de.daysTo(p.ate)) + 1;
                    FbParams parametros{{QStringLiteral("DATA1"), p.de}, {QStringLiteral("DATA2"), p.ate}};
                    const QString lista = ListaFichas::marcadores(fichas, QStringLiteral("F"), parametros);
                    const QStringList esperadas =
                        linhas(TdmFundebPI::sqlDespesa(tipo, 0, rd, dias, RegrasEducacao::Plano::ComoEscrito), p.de, p.ate);
                    QVERIFY(!esperadas.isEmpty());
                    QCOMPARE(RespostasEducacao::linhasDaConsulta(t.Conexao, TdmFundebPI::sqlEmpenhadaDaLista(lista, rd, dias), parametros),
                             esperadas);
                    ++emLista;
                }
            }
            QCOMPARE(emLista, 6);
        }
        // the liquidated and paid stages of the month and the quarter, both
        // kinds in one pass, with a liquidation and a payment share annulled
        // in part, ones without an amount, a commitment without a category
        // or tie group, an allocation without EXTRA (paid, not liquidated),
        // shares on and around the month's last day besides the file's
        if (estagio != 0) {
            struct Bordas
            {
                FbConnection &c;
                explicit Bordas(FbConnection &conexao) : c(conexao)
                {
                    c.execute(QStringLiteral(
                        "EXECUTE BLOCK AS BEGIN "
                        "INSERT INTO DESDIS (FICHA, TIPO, FUNCAO, SUBFUNCAO, CFPRO, PROJATIV, ACAO, BALCO, EXTRA, FONGRUPO, VINGRUPO) "
                        "VALUES (911, 'FO', '12', '361', '12.361.0001.2004', '2004', '0004', '333900000', NULL, '9', '250'); "
                        "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM, CATEC, VINGRUPO, TIPO) "
                        "VALUES (901, NULL, 4, 'OR', '2024-05-01', 10.00, NULL, NULL, 'FO'); "
                        "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM, CATEC, VINGRUPO, TIPO) "
                        "VALUES (902, NULL, 911, 'OR', '2024-05-01', 20.00, '3.3.90.30', '250', 'FO'); "
                        "INSERT INTO FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA, CATEC) VALUES (901, 1, -250.00, '2024-06-03', NULL); "
                        "INSERT INTO FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA, CATEC) VALUES (902, 7, NULL, '2024-05-05', NULL); "
                        "INSERT INTO FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA, CATEC) VALUES (903, 901, 10.00, '2024-05-02', NULL); "
                        "INSERT INTO FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA, CATEC) VALUES (904, 902, 20.00, '2024-05-02', NULL); "
                        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (901, 1, 'FU1', -250.00, '2024-06-03'); "
                        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (902, 7, 'FU1', NULL, '2024-05-05'); "
                        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (903, 901, 'FU1', 10.00, '2024-05-02'); "
                        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (904, 902, 'FU1', 20.00, '2024-05-31'); "
                        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (905, 10, 'FU1', 5.00, '2024-04-30'); "
                        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (906, 19, 'FU1', 7.00, '2024-05-10'); "
                        "END"));
                }
                ~Bordas()
                {
                    c.execute(QStringLiteral("EXECUTE BLOCK AS BEGIN DELETE FROM RATEIO_PAGAMENTO WHERE ID > 900; "
                                             "DELETE FROM FX_LIQUIDACAO WHERE ID > 900; "
                                             "DELETE FROM DESPES WHERE PKEMP > 900; DELETE FROM DESDIS WHERE FICHA = 911; END"));
                }
            } bordas(t.Conexao);
            // The paid kinds by hand: FM (allocations 3 and 5; 8 is EXTRA)
            // the quarter's shares 1 and 3, less 250 and plus 5; FO
            // (allocations 4, 6 and 911 without EXTRA; 9 is EXTRA) shares 2
            // and 4, plus 10 and 20; May: share 1, shares 2, 903 and 904.
            const QList<qint64> pagas[] = {{200000, 53000}, {285500, 98000}};
            for (int i = 0; i < 2; ++i) {
                const auto &p = periodos[i];
                const auto blocos = TdmFundebPI::dosBlocos(t.Conexao, estagio, p.de, p.ate);
                QVERIFY(blocos.has_value());
                const int dias = int(p.de.daysTo(p.ate)) + 1;
                int b = 0;
                QList<qint64> somas;
                for (const QString &tipo : {QStringLiteral("FM"), QStringLiteral("FO")}) {
                    QStringList lidas;
                    double soma = 0;
                    for (const auto &linha : (*blocos)[std::size_t(b)].rows) {
                        QStringList v;
                        for (const DbValue &x : linha)
                            v << (x.isNull() ? QStringLiteral("<null>") : x.toString());
                        lidas << v.join(QLatin1Char('|'));
                        soma += linha.at(5).toDouble();
                    }
                    ++b;
                    somas << qRound64(soma * 100);
                    const QStringList esperadas =
                        linhas(TdmFundebPI::sqlDespesa(tipo, estagio, rd, dias, RegrasEducacao::Plano::ComoEscrito), p.de, p.ate);
                    QVERIFY(!esperadas.isEmpty());
                    QCOMPARE(lidas, esperadas);
                }
                if (estagio == 2)
                    QCOMPARE(somas, pagas[i]);
            }
        }
    }

    // ANEXO I with the FUNDEB commitments and payment shares each read once
    // from the allocations, and with each line's sums read through the
    // payments' view: every row of both tables the same, each month, radio
    // and reserve option. Besides the file's rows, a commitment of each
    // budget allocation dated in another year, which the lines take by its
    // month alone: 951 on the FO allocation 4 of 10/03/2023 (11,00), paid
    // on 02/04/2024, and 952 on the FM allocation 3 of 03/02/2025 (7,00),
    // paid on 10/02/2024. Up to June R4 "Empenhos a Pagar Inscritos" gains
    // 11 (March) + 7 - 7 (February, paid in the month of its commitment):
    // 9.705 + 11 = 9.716,00; E25 gains the 11 paid in April of a March
    // commitment: 3.400 + 11 = 3.411,00.
    void anexoIFormasIguais_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<bool>("inscricoes");
        QTest::addColumn<QString>("rd");
        for (int m : {1, 3, 5, 6, 12})
            for (bool inscricoes : {true, false})
                for (const char *rd : {"F", "T"})
                    QTest::addRow("mês %d, %s, RD %s", m, inscricoes ? "inscrições" : "saldos", rd)
                        << m << inscricoes << QString::fromLatin1(rd);
    }

    void anexoIFormasIguais()
    {
        QFETCH(int, mes);
        QFETCH(bool, inscricoes);
        QFETCH(QString, rd);
        const QString reserva = RegrasEducacao::clausulaReserva(DbValue(rd), RegrasEducacao::Apelidos::Nenhum);
        struct OutrosAnos
        {
            Tdm t;
            OutrosAnos()
            {
                t.Conexao.execute(QStringLiteral(
                    "EXECUTE BLOCK AS BEGIN "
                    "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM, CATEC, VINGRUPO, TIPO) "
                    "VALUES (951, NULL, 4, 'OR', '2023-03-10', 11.00, '3.3.90.30', '250', 'FO'); "
                    "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM, CATEC, VINGRUPO, TIPO) "
                    "VALUES (952, NULL, 3, 'OR', '2025-02-03', 7.00, '3.1.90.11', '230', 'FM'); "
                    "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (951, 951, 'FU1', 11.00, '2024-04-02'); "
                    "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (952, 952, 'FU1', 7.00, '2024-02-10'); "
                    "END"));
            }
            ~OutrosAnos()
            {
                t.Conexao.execute(QStringLiteral("EXECUTE BLOCK AS BEGIN DELETE FROM RATEIO_PAGAMENTO WHERE ID > 950; "
                                         "DELETE FROM DESPES WHERE PKEMP > 950; END"));
            }
        } outrosAnos;
        int linhas = 0;
        // a line's "Até o Mês" by its first text (the statement's own form)
        std::map<QString, Currency> ateOMes;
        const Formas f = formas<TdmPIAnexo1>([&](TdmPIAnexo1 &m) { m.calculaLinhas(mes, inscricoes, reserva); },
                                             [&](TdmPIAnexo1 &m) {
                                                 linhas = comValor(m.qrRec, QStringLiteral("ATEMES")) + comValor(m.qrDes, QStringLiteral("ATEMES"));
                                                 if (ateOMes.empty())
                                                     for (ClientDataSet *t : {&m.qrRec, &m.qrDes})
                                                         for (t->first(); !t->eof(); t->next())
                                                             ateOMes[t->value(QStringLiteral("SUB1")).toString()] =
                                                                 Currency::fromDecimal(t->value(QStringLiteral("ATEMES")).toDecimal());
                                                 return DataPacket::write(m.qrRec) + DataPacket::write(m.qrDes);
                                             });
        QCOMPARE(f.pelasFichas, f.comoEscrito);
        // June's figures are worked out in anexoI: most lines have some
        if (mes == 6)
            QVERIFY(linhas >= 12);
        if (mes == 6 && inscricoes) {
            QCOMPARE(ateOMes[QStringLiteral("Empenhos a Pagar Inscritos")], Currency::fromInt(9716));
            QCOMPARE(ateOMes[QStringLiteral("EMPENHOS PAGOS DE MESES ANTERIORES")], Currency::fromInt(3411));
        }
    }

    // ANEXO II with each kind of sum read once for all its lines and with
    // each line's own query: every row the same, from 1 January and from
    // a later start, to a month's, the quarter's and the year's end, with
    // either reserve option (the statement reads none) and each reading of
    // the commitments' sums: through lists of one allocation a range of one
    // commitment at a time, through one list in ranges, walked allocation
    // by allocation, and as the file's order chooses, on the file as it is
    // (each allocation's commitments together: the walk) and with seventy
    // commitments entered day by day across two allocations (the lists).
    // Besides the file's rows: allocations of either part without
    // commitments or with NULL amounts only, subfunction 361 of another
    // function, function 12 without a subfunction, and on subfunction 306
    // commitments on and beside the month's, the quarter's and the year's
    // end, of the year before, without a date, negative, reserve, without a
    // kind or an amount, without an element and of elements equal but for
    // a trailing blank, and one entered after the year's end (the year's
    // ranges stop before it).
    void anexoIIFormasIguais_data()
    {
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("ate");
        QTest::addColumn<QString>("rd");
        QTest::addColumn<int>("forma");
        const struct { const char *nome, *de, *ate; } periodos[] = {{"janeiro", "01/01/2024", "31/01/2024"},
                                                                   {"trimestre", "01/04/2024", "30/06/2024"},
                                                                   {"de 1º de janeiro a junho", "01/01/2024", "30/06/2024"},
                                                                   {"ano", "01/01/2024", "31/12/2024"}};
        const char *const formas[] = {"listas de uma ficha, faixas de um empenho", "uma lista", "por ficha",
                                      "pela ordem do arquivo", "pela ordem de lançamento"};
        for (const auto &p : periodos)
            for (const char *rd : {"F", "T"})
                for (int f = 0; f < 5; ++f)
                    QTest::addRow("%s, RD %s, %s", p.nome, rd, formas[f])
                        << QString::fromLatin1(p.de) << QString::fromLatin1(p.ate) << QString::fromLatin1(rd) << f;
    }

    void anexoIIFormasIguais()
    {
        QFETCH(QString, de);
        QFETCH(QString, ate);
        QFETCH(QString, rd);
        QFETCH(int, forma);
        struct Bordas
        {
            Tdm t;
            explicit Bordas(bool lancamento)
            {
                QString sql = QStringLiteral(
                    "EXECUTE BLOCK AS BEGIN "
                    "INSERT INTO DESDIS (FICHA, TIPO, FUNCAO, SUBFUNCAO, BALCO, EXTRA) VALUES (921, 'ED', '12', '122', '331110100', 'N'); "
                    "INSERT INTO DESDIS (FICHA, TIPO, FUNCAO, SUBFUNCAO, BALCO, EXTRA) VALUES (922, 'ED', '10', '361', '331110100', 'N'); "
                    "INSERT INTO DESDIS (FICHA, TIPO, FUNCAO, SUBFUNCAO, BALCO, EXTRA) VALUES (923, 'ED', '12', NULL, '331110100', 'N'); "
                    "INSERT INTO DESDIS (FICHA, TIPO, FUNCAO, SUBFUNCAO, BALCO, EXTRA) VALUES (924, 'ED', '12', '306', '331110100', 'N'); "
                    "INSERT INTO DESDIS (FICHA, TIPO, FUNCAO, SUBFUNCAO, BALCO, EXTRA) VALUES (925, 'EI', '12', '365', '331110100', 'N'); "
                    "INSERT INTO DESDIS (FICHA, TIPO, FUNCAO, SUBFUNCAO, BALCO, EXTRA) VALUES (926, 'EF', '12', '361', '331110100', 'N'); ");
                const struct { int pkemp, ficha; const char *tpem, *data, *valor, *elemento; } empenhos[] = {
                    {931, 922, "'OR'", "'2024-03-10'", "15.00", "'30'"}, {932, 923, "'OR'", "'2024-04-10'", "25.00", "'30'"},
                    {933, 924, "'OR'", "'2024-01-31'", "10.00", "'13'"}, {934, 924, "'OR'", "'2024-02-01'", "20.00", "'13'"},
                    {935, 924, "'OR'", "'2024-06-30'", "30.00", "NULL"}, {936, 924, "'OR'", "'2024-07-01'", "40.00", "'09'"},
                    {937, 924, "'RD'", "'2024-04-01'", "-5.00", "'09'"}, {938, 924, "NULL", "'2024-05-05'", "NULL", "'30'"},
                    {939, 924, "NULL", "'2024-05-06'", "7.00", "'5'"},   {940, 924, "'OR'", "'2024-05-07'", "8.00", "'5 '"},
                    {941, 924, "'OR'", "'2023-12-31'", "3.00", "'51'"},  {942, 924, "'OR'", "NULL", "4.00", "'52'"},
                    {943, 925, "'OR'", "'2024-04-15'", "NULL", "'30'"},  {944, 925, "'RD'", "'2024-06-30'", "NULL", "'11'"},
                    {945, 924, "'OR'", "'2024-12-31'", "6.00", "'36'"},  {946, 3, "'RD'", "'2024-06-30'", "-12.50", "NULL"},
                    {998, 924, "'OR'", "'2024-12-31'", "1.00", "'52'"},  {999, 924, "'OR'", "'2025-01-01'", "9.00", "'39'"}};
                for (const auto &e : empenhos)
                    sql += QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, TPEM, DATAE, VADEM, ELEMENTO, TIPO) "
                                          "VALUES (%1, %2, %3, %4, %5, %6, 'ED'); ")
                               .arg(e.pkemp)
                               .arg(e.ficha)
                               .arg(QLatin1String(e.tpem), QLatin1String(e.data), QLatin1String(e.valor), QLatin1String(e.elemento));
                // entered day by day, alternating between allocations 1 and 2
                for (int i = 0; lancamento && i < 70; ++i)
                    sql += QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, TPEM, DATAE, VADEM, ELEMENTO, TIPO) "
                                          "VALUES (%1, %2, 'OR', '%3', %4.00, '30', 'EF'); ")
                               .arg(1001 + i)
                               .arg(1 + i % 2)
                               .arg(QDate(2024, 1, 2).addDays(i * 5).toString(Qt::ISODate))
                               .arg(i + 1);
                t.Conexao.execute(sql + QStringLiteral("END"));
            }
            ~Bordas()
            {
                t.Conexao.execute(QStringLiteral("EXECUTE BLOCK AS BEGIN DELETE FROM DESPES WHERE PKEMP > 930; "
                                                 "DELETE FROM DESDIS WHERE FICHA > 920; END"));
            }
        } bordas(forma == 4);
        // the commitments' lists read (a range of keys each) and the walks by allocation
        int listas = 0, porFicha = 0;
        TdmDemonstrativo::defineObservadorConsultas([&](const QString &sql, const FbParams &) {
            listas += sql.contains(QLatin1String("DESPES.PKEMP >= :A AND DESPES.PKEMP <= :B"));
            porFicha += sql.contains(QLatin1String("FROM DESPES WHERE DESPES.FICHA = DESDIS.FICHA"));
        });
        struct Sem
        {
            ~Sem() { TdmDemonstrativo::defineObservadorConsultas({}); }
        } sem;
        int linhas = 0;
        const Formas f = formas<TdmPIAnexo2>(
            [&](TdmPIAnexo2 &m) {
                m.dataDe = de;
                m.dataAte = ate;
                switch (forma) {
                case 0: m.leitura = {1, 1, true}; break;
                case 1: m.leitura = {500, 50000, true}; break;
                case 2: m.leitura = {500, 50000, false}; break;
                default: m.leitura = {}; break;
                }
                m.calculaLinhas();
            },
            [&](TdmPIAnexo2 &m) {
                linhas = comValor(m.qrRec, QStringLiteral("ATEMES")) + comValor(m.qrDes, QStringLiteral("ATEMES"));
                return DataPacket::write(m.qrRec) + DataPacket::write(m.qrDes);
            },
            rd);
        QCOMPARE(f.pelasFichas, f.comoEscrito);
        const bool emLista = forma == 0 || forma == 1 || forma == 4;
        QVERIFY2(emLista ? listas > 0 && porFicha == 0 : listas == 0 && porFicha > 0,
                 qPrintable(QStringLiteral("%1 lists, %2 walks").arg(listas).arg(porFicha)));
        // one allocation and one commitment at a time: a list per allocation and range
        if (forma == 0)
            QVERIFY(listas > 20);
        // the quarter's figures are worked out in anexoII
        if (de == QLatin1String("01/04/2024") && ate == QLatin1String("30/06/2024"))
            QVERIFY(linhas >= 12);
    }

    // The Art. 212 statement's revenue and expense listing with each level
    // procedure read once (the deductions from the revenue's reading, both
    // kinds of expense from one) and as the rules write them (RECEITA_NIVEL
    // and DESPESA_NIVEL twice each): every row the same, each stage.
    void educacaoPIFormasIguais_data()
    {
        QTest::addColumn<int>("estagio");
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("ate");
        for (int e : {0, 1, 2}) {
            QTest::addRow("estágio %d, trimestre", e) << e << "01/04/2024" << "30/06/2024";
            QTest::addRow("estágio %d, ano", e) << e << "01/01/2024" << "31/12/2024";
        }
    }

    void educacaoPIFormasIguais()
    {
        QFETCH(int, estagio);
        QFETCH(QString, de);
        QFETCH(QString, ate);
        int receita = 0, despesa = 0;
        const Formas f = formas<TdmEducacaoPI>(
            [&](TdmEducacaoPI &m) {
                m.dataDe = de;
                m.dataAte = ate;
                m.leLinhas(estagio);
            },
            [&](TdmEducacaoPI &m) {
                receita = comValor(m.cdsRECEITA, QStringLiteral("ATUAL"));
                despesa = comValor(m.cdsDESPESA, QStringLiteral("ATUAL"));
                return DataPacket::write(m.cdsRECEITA) + DataPacket::write(m.cdsDESPESA);
            });
        QCOMPARE(f.pelasFichas, f.comoEscrito);
        // the revenue cards, the expense groups, the deduction rows and the transfer
        QVERIFY(receita >= 5);
        QVERIFY(despesa >= 4);
    }

    // SQL LIKE as the budget expense lines read it.
    void comoLike_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<bool>("casa");
        QTest::newRow("elemento") << "3.1.90.11" << "3.1.__.11%" << true;
        QTest::newRow("elemento com detalhe") << "3.1.90.11.01" << "3.1.__.11%" << true;
        QTest::newRow("outro elemento") << "3.1.90.13" << "3.1.__.11%" << false;
        QTest::newRow("sublinhado exige um caractere") << "3.1.9.11" << "3.1.__.11%" << false;
        QTest::newRow("prefixo") << "3.3.90.47" << "3.3%" << true;
        QTest::newRow("capital") << "4.4.90.52" << "4%" << true;
        QTest::newRow("vazio") << "" << "4%" << false;
        QTest::newRow("por cento no meio") << "3.3.90.30" << "3%30" << true;
        QTest::newRow("retrocede") << "3.3.3.30" << "3%.30" << true;
    }

    void comoLike()
    {
        QFETCH(QString, texto);
        QFETCH(QString, mascara);
        QFETCH(bool, casa);
        QCOMPARE(LinhasAnexoI::comoLike(texto, mascara), casa);
    }

    // The budget expense lines E1 to E23 read once, grouped by kind and
    // element, give each line's amounts of its own query, in every month
    // and with either reserve option.
    void despesasAgrupadasComoPorLinha_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("rd");
        for (int m : {1, 4, 5, 6, 12})
            for (const char *rd : {"F", "T"})
                QTest::addRow("mês %d RD %s", m, rd) << m << QString::fromLatin1(rd);
    }

    void despesasAgrupadasComoPorLinha()
    {
        QFETCH(int, mes);
        QFETCH(QString, rd);
        Tdm t;
        const QString reserva = RegrasEducacao::clausulaReserva(rd, RegrasEducacao::Apelidos::Nenhum);
        ClientDataSet grupos;
        grupos.loadFromQuery(t.Conexao, LinhasAnexoI::sqlCompromissos(reserva), FbParams{{QStringLiteral("M"), mes}});
        std::vector<LinhasAnexoI::Compromisso> c;
        for (grupos.first(); !grupos.eof(); grupos.next())
            c.push_back({grupos.value("TIPO").toString(), grupos.value("CATEC").toString(),
                         Currency::fromDecimal(grupos.value("NOMES").toDecimal()),
                         Currency::fromDecimal(grupos.value("ATEMES").toDecimal())});
        int comValor = 0;
        for (const LinhasAnexoI::LinhaDespesa &l : LinhasAnexoI::despesasOrcamentarias()) {
            ClientDataSet linha;
            linha.loadFromQuery(t.Conexao, LinhasAnexoI::sqlLinha(l, reserva), FbParams{{QStringLiteral("M"), mes}});
            linha.first();
            const LinhasAnexoI::Valores v = LinhasAnexoI::avalia(l, c);
            QCOMPARE(v.noMes, Currency::fromDecimal(linha.value("NOMES").toDecimal()));
            QCOMPARE(v.ateMes, Currency::fromDecimal(linha.value("ATEMES").toDecimal()));
            comValor += v.ateMes != Currency();
        }
        // the fixture reaches lines E1, E5, E15, E18, E22 and E23 from June
        if (mes >= 6)
            QCOMPARE(comValor, 6);
    }

    // ANEXO I of June 2024 (m = 6), worked out by hand.
    // Receipts: R1, FUNDEB codes of the 2018 chart: cards 7 ('1758.01.1.1')
    // and 8 ('1758.01.2.1') share the prefix '1758.01': one line, named by
    // 7's code (the first), June 15.000,00 / so far 700 + 15.000 + 200 =
    // 15.900,00. R2 yields (FU, 100 %, not FUNDEB codes): cards 5, 12, 13:
    // June 25,00 / 40 + 60 + 25 = 125,00. R3 consignments (FU, EXTRA 'S',
    // card 14): 80,00 / 100,00.
    // R4 "Inscrições": x(i) = FM/FO commitments (allocations EXTRA 'N') of
    // month i less their payments in month i: x(2) 900; x(4) 5.000 + 600 +
    // 700 + 1.100 + 450 - 1.100 - 450 = 6.300; x(5) 800 + 1.000 + 300 =
    // 2.100; x(6) -200 + 400 + 75 + 130 = 405: 405,00 / 9.705,00.
    // R4 "Saldos": extra-budget FM/FO (allocations 8, 9): commitments June
    // 0, so far 120 + 300; payments (by the payment's allocation) June 120
    // + 50, so far 270: p = -170, q = 150: 320,00 / 150,00.
    // R5 (accounts FA1, FA2, FU1 in account order): before June FA1 100 +
    // 40 + 10 (its entry of February 2025: the months alone are read) =
    // 150,00, FA2 0,00 (its only entry is of July), FU1 800 - 2.500 =
    // -1.700,00; on 1 January FA1 100,00, FA2 0,00, FU1 800,00.
    // Payments (RD 'F': the reserves 2, 9 and the annulment 3 out): E1 (FM
    // 3.1.__.11) 0 / 5.000 + 600 + 900 = 6.500,00; E5 (FM 13/07) 0 / 1.000
    // + 1.100 = 2.100,00; E15 (FO 13/07) 0 / 450,00; E18 (FO 3.3.__.30) 0 /
    // 700 + 300 = 1.000,00; E22 (FO 3.3% but none of the others) 75,00 /
    // 75,00; E23 (4%) 130,00 / 130,00. E24 consignments (allocation 8,
    // payment 9) 120,00 / 120,00. "Inscrições": E25 y(3) 900 (commitment
    // 6), y(5) 2.000 + 500: 0,00 / 3.400,00; E26 (allocation 9) 50,00 /
    // 100 + 50 = 150,00. "Saldos": E25 "RESTOS A PAGAR" 50,00 / 150,00.
    // E27 up to June: FA1 150,00, FA2 0,00, FU1 800 - 2.500 + 15.000 =
    // 13.300,00.
    // Totals "Inscrições": receipts 15.000 + 25 + 80 + 405 + 150 + 0 -
    // 1.700 = 13.960,00 / 15.900 + 125 + 100 + 9.705 + 100 + 0 + 800 =
    // 26.730,00; payments 75 + 130 + 120 + 0 + 50 + 150 + 0 + 13.300 =
    // 13.825,00 / 6.500 + 2.100 + 450 + 1.000 + 75 + 130 + 120 + 3.400 + 150
    // + 150 + 0 + 13.300 = 27.375,00. "Saldos": receipts 13.875,00 /
    // 17.175,00; payments 13.825,00 / 23.975,00.
    void anexoI_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QStringList>("esperados");
        const QStringList comuns{
            QStringLiteral("tit=MES : 06 - Junho"), QStringLiteral("ppLabelAnexo=ANEXO 01"),
            QStringLiteral("ppRecGRUPO=RECEITA ORÇAMENTÁRIA;RECEITA EXTRA-ORÇAMENTÁRIA;SALDO DO MÊS ANTERIOR"),
            QStringLiteral("ppDesSUB4=VENC. E VANT. FIXAS;SALARIO FAMILIA;CONTR. TEMPO DETERMINADO;OUTRAS DESP. VARIÁVEIS;"
                           "OBRIGAÇÕES PATRONAIS;INDENIZ. E RESTIT. TRABALHISTAS;MATERIAL DE CONSUMO;PASS./DESP. DE LOCOMOÇÃO;"
                           "SERVIÇOS DE CONSULTORIA;OUTROS SERV. ENC. P. FÍSICA;OUTROS SERV. ENC. P. JURÍDICA;VENC. E VANT. FIXAS;"
                           "SALARIO FAMILIA;OUTRAS DESP. VARIÁVEIS;OBRIGAÇÕES PATRONAIS;CONTR. TEMPO DETERMINADO;"
                           "INDENIZ. E REST. TRABALHISTAS"),
            QStringLiteral("ppDesATEMES=6.500,00;0,00;0,00;0,00;2.100,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;450,00;"
                           "0,00;0,00"),
            // the levels whose amounts show in a header: E18 to E22 at SUB3, E23 at SUB2
            QStringLiteral("ppDesSUB3=MAGISTÉRIO;TREIN./QUALIF. DE PESSOAL;ADMINISTRATIVO;MATERIAL DE CONSUMO;"
                           "PASSAGENS/DESP.LOCOM.;REM. SERV. PESSOAIS;DIARIAS;OUTROS SERV./ENCARGOS"),
            QStringLiteral("ppDesSub3ATEMES=8.600,00;0,00;450,00;1.000,00;0,00;0,00;0,00;75,00"),
            QStringLiteral("ppDesSUB2=PESSOAL E ENCARGOS SOCIAIS;OUTRAS DESPESAS CORRENTES;INVESTIMENTOS"),
            QStringLiteral("ppDesSub2ATEMES=9.050,00;1.075,00;130,00"),
            QStringLiteral("ppDesSub2NOMES=0,00;75,00;130,00")};
        QTest::newRow("inscrições")
            << "checkInscricao"
            << comuns
                   + QStringList{
                       QStringLiteral("ppRecSUB1=Transferências do FUNDEB Principal;Rentabilidade de Aplicação Financeira;Consignação;"
                                      "Empenhos a Pagar Inscritos;FA1;FA2;FU1"),
                       QStringLiteral("ppRecNOMES=15.000,00;25,00;80,00;405,00;150,00;0,00;-1.700,00"),
                       QStringLiteral("ppRecATEMES=15.900,00;125,00;100,00;9.705,00;100,00;0,00;800,00"),
                       QStringLiteral("ppDesSUB1=DESPESAS CORRENTES;DESPESAS DE CAPITAL;CONSIGNAÇÕES;EMPENHOS PAGOS DE MESES ANTERIORES;"
                                      "RESTOS A PAGAR PAGOS;FA1;FA2;FU1"),
                       QStringLiteral("ppDesSub1NOMES=75,00;130,00;120,00;0,00;50,00;150,00;0,00;13.300,00"),
                       QStringLiteral("ppDesSub1ATEMES=10.125,00;130,00;120,00;3.400,00;150,00;150,00;0,00;13.300,00"),
                       QStringLiteral("PPMES=13.960,00"), QStringLiteral("PPTOTAL=26.730,00"), QStringLiteral("PPMES2=13.825,00"),
                       QStringLiteral("PPTOTAL2=27.375,00")};
        QTest::newRow("saldos")
            << "RadioButton2"
            << comuns
                   + QStringList{
                       QStringLiteral("ppRecSUB1=Transferências do FUNDEB Principal;Rentabilidade de Aplicação Financeira;Consignação;"
                                      "Restos a Pagar;FA1;FA2;FU1"),
                       QStringLiteral("ppRecNOMES=15.000,00;25,00;80,00;320,00;150,00;0,00;-1.700,00"),
                       QStringLiteral("ppRecATEMES=15.900,00;125,00;100,00;150,00;100,00;0,00;800,00"),
                       QStringLiteral("ppDesSUB1=DESPESAS CORRENTES;DESPESAS DE CAPITAL;CONSIGNAÇÕES;RESTOS A PAGAR;FA1;FA2;FU1"),
                       QStringLiteral("ppDesSub1ATEMES=10.125,00;130,00;120,00;150,00;150,00;0,00;13.300,00"),
                       QStringLiteral("PPMES=13.875,00"), QStringLiteral("PPTOTAL=17.175,00"), QStringLiteral("PPMES2=13.825,00"),
                       QStringLiteral("PPTOTAL2=23.975,00")};
    }

    void anexoI()
    {
        QFETCH(QString, radio);
        QFETCH(QStringList, esperados);
        ajusta(2024, QStringLiteral("F"));
        const Execucao e = roda({QStringLiteral("--config"), m_pasta, QStringLiteral("--menu"),
                                 QStringLiteral("TCE-PI/ANEXO I - Demonstrativo Financeiro Mensal \\/ FUNDEF"), QStringLiteral("--set"),
                                 QStringLiteral("mes=06 - Junho"), QStringLiteral("--set"), radio + QStringLiteral("=true"),
                                 QStringLiteral("--click"), QStringLiteral("BtnImprimir"), QStringLiteral("--pdf"), m_pdf,
                                 QStringLiteral("--text"), m_texto});
        escrito(e);
        const auto t = RespostasEducacao::textos(e.dump);
        RespostasEducacao::confere(t, esperados);
        // from 2022 the report says the FUNDEB codes of the chart are unknown
        QCOMPARE(t.count(QStringLiteral("ppAviso2022")), std::size_t(1));
        imprimeTextos(e.dump, {QStringLiteral("DEMONSTRATIVO FINANCEIRO / FUNDEB"), QStringLiteral("RECEITA"), QStringLiteral("DESPESA "),
                               QStringLiteral("Ítem"), QStringLiteral("No Mês"), QStringLiteral("Até o Mês"), QStringLiteral("|"),
                               QStringLiteral("TOTAL"), QStringLiteral("DESPESA ORÇAMENTÁRIA"), QStringLiteral("DESPESA EXTRA-ORÇAMENTÁRIA"),
                               QStringLiteral("SALDO PARA O PRÓXIMO MÊS")});
    }

    // The reserve commitments count with RD "T": E1 gains the reserve 2 and
    // its annulment 3 (June -200), E18 the reserve 9 (June 400). Before
    // 2018 the FUNDEB codes are '1724': no R1 line, and no 2022 remark.
    void anexoIReservaEPlano()
    {
        ajusta(2017, QStringLiteral("T"));
        const Execucao e = roda({QStringLiteral("--config"), m_pasta, QStringLiteral("--button"), QStringLiteral("Image3"),
                                 QStringLiteral("--menu"), QStringLiteral("ANEXO I - Demonstrativo Financeiro Mensal \\/ FUNDEB"),
                                 QStringLiteral("--set"), QStringLiteral("mes=06 - Junho"), QStringLiteral("--click"),
                                 QStringLiteral("BtnImprimir"), QStringLiteral("--pdf"), m_pdf, QStringLiteral("--text"), m_texto});
        escrito(e);
        const auto t = RespostasEducacao::textos(e.dump);
        RespostasEducacao::confere(
            t, {QStringLiteral("ppDesATEMES=7.100,00;0,00;0,00;0,00;2.100,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;450,00;"
                               "0,00;0,00"),
                QStringLiteral("ppDesNOMES=-200,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00"),
                QStringLiteral("ppDesSub3ATEMES=9.200,00;0,00;450,00;1.400,00;0,00;0,00;0,00;75,00"),
                QStringLiteral("ppRecSUB1=Rentabilidade de Aplicação Financeira;Consignação;Empenhos a Pagar Inscritos;FA1;FA2;FU1")});
        QCOMPARE(t.count(QStringLiteral("ppAviso2022")), std::size_t(0));
    }

    // No month chosen: the message (titled "Atenção"), the focus on the
    // list, no report.
    void anexoISemMes()
    {
        const Execucao e = roda({QStringLiteral("--config"), m_pasta, QStringLiteral("--menu"),
                                 QStringLiteral("TCE-PI/ANEXO I - Demonstrativo Financeiro Mensal \\/ FUNDEF"), QStringLiteral("--click"),
                                 QStringLiteral("BtnImprimir"), QStringLiteral("--pdf"), m_pdf, QStringLiteral("--text"), m_texto});
        QVERIFY2(e.codigo == 1, qPrintable(e.erros.join(QLatin1Char('\n'))));
        QCOMPARE(mensagens(e), QStringList{QStringLiteral("Atenção|Especifique o mes de referência")});
        QVERIFY(!QFile::exists(m_texto));
    }
    // ANEXO II, from 1 January up to 30/06/2024, worked out by hand (the
    // chart of 2018; "code" x 0,3 where the line says 30 %).
    // I1: the tax codes of RECTAB under a prefix of a '111' card whose tail
    // is '00.0.0': '1112.50.00.0.0.01' "IPTU" and '.02' under the same
    // prefix: one line, "IPTU", card 1 (1.000 + 4.000) x 0,3 = 1.500,00.
    // I2 '1321.00.1.1' cards 5, 12, 13: 125 x 0,3 = 37,50; I4 FPM cards 2
    // (8.000) and 6 (9.999, EXTRA 'S': the line does not test it) x 0,3 =
    // 5.399,70; I5 ICMS 500 x 0,3 = 150,00; I8 ITR 300 x 0,3 = 90,00;
    // I3, I6, I7, I9 nothing. I10 FUNDEB cards 7, 8: 15.900,00; I11 (100 %,
    // not FUNDEB, EXTRA 'N') 125,00; I12 deductions -1.900,00; I13 (EXTRA
    // 'S') 9.999 + 100 = 10.099,00; I14 left to pay at 30/06 of the budget
    // commitments of function 12: 3.000 + 600 + 1.000 + 600 + 200 + 300 +
    // 400 + 1.500 + 500 + 250 + 100 + 75 + 130 + 210 + 90 + 160 + 45 + 70 =
    // 9.230,00; opening balance before 01/04: cash CE1 300,00, banks ED1
    // 1.200 - 100 + 5.000, FU1 800, FA1 100 = 7.000,00 (from 01/01: the
    // entries of 1 January only, 1.100 + 800 + 100 = 2.000,00).
    // R = 47.931,20 (from 01/01: 42.931,20).
    // P1 subfunction 361 (every commitment, reserves too): 4.500 + 8.230 +
    // 1.475 + 1.100 + 450 + 100 + 120 + 300 = 16.275,00; P5 365: 1.050,00;
    // special education (allocation 10): P7 element 11 160,00, P8 13
    // 210,00, P10 30: 45 + the reserve 90 (no reserve rule) = 135,00,
    // element 39 nowhere; P14 consignments 120,00; P15 unpaid of earlier
    // years 100 + 50 = 150,00; closing cash 300,00, banks ED1 6.100 + FU1
    // 13.300 + FA1 140 = 19.540,00. D = 37.940,00.
    // R > D: "Saldo de receitas vinculadas à Aplicar" 9.991,20 (from 01/01:
    // 4.991,20), both "TOTAL GERAL" equal R.
    void anexoII_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QStringList>("esperados");
        const QStringList comuns{
            QStringLiteral("ppLabelAnexo=ANEXO 02"), QStringLiteral("ppRecSUB4=IPTU"), QStringLiteral("ppRecATEMES=1.500,00"),
            QStringLiteral("ppRecSub2ATEMES=1.500,00;37,50;0,00;5.399,70;150,00;0,00;0,00;90,00;0,00;15.900,00;125,00;-1.900,00"),
            QStringLiteral("ppDesSub2ATEMES=16.275,00;0,00;0,00;0,00;1.050,00;0,00;160,00;210,00;0,00;135,00;0,00;0,00;0,00"),
            QStringLiteral("ppDesSub1ATEMES=17.325,00;505,00;120,00;150,00;300,00;19.540,00")};
        QTest::newRow("de abril") << "01/04/2024"
                                  << comuns
                                         + QStringList{QStringLiteral("tit=Periodo de 01/04/2024 até 30/06/2024"),
                                                       QStringLiteral("ppRecSub1ATEMES=1.500,00;37,50;0,00;19.764,70;10.099,00;9.230,00;"
                                                                      "300,00;7.000,00"),
                                                       QStringLiteral("ppSaldoAplicar=9.991,20"),
                                                       QStringLiteral("ppTotalGeralReceita=47.931,20"),
                                                       QStringLiteral("ppTotalGeralDespesa=47.931,20")};
        QTest::newRow("de 1º de janeiro")
            << "01/01/2024"
            << comuns
                   + QStringList{QStringLiteral("ppRecSub1ATEMES=1.500,00;37,50;0,00;19.764,70;10.099,00;9.230,00;300,00;2.000,00"),
                                 QStringLiteral("ppSaldoAplicar=4.991,20"), QStringLiteral("ppTotalGeralReceita=42.931,20"),
                                 QStringLiteral("ppTotalGeralDespesa=42.931,20")};
    }

    void anexoII()
    {
        QFETCH(QString, inicio);
        QFETCH(QStringList, esperados);
        ajusta(2024, QStringLiteral("F"));
        const Execucao e = imprime(QStringLiteral("ANEXO II - Demonstrativo Trimestral \\/ Manut. e Desenv. do Ensino"),
                                   {QStringLiteral("Data1=") + inicio, QStringLiteral("Data2=30/06/2024")});
        escrito(e);
        const auto t = RespostasEducacao::textos(e.dump);
        RespostasEducacao::confere(t, esperados);
        QCOMPARE(t.count(QStringLiteral("ppNaoVinculado")), std::size_t(0));
        // from 2022 the report says the codes of that chart are unknown
        QCOMPARE(t.count(QStringLiteral("ppAviso2022")), std::size_t(1));
        QVERIFY(t.at(QStringLiteral("nomedata")).first().endsWith(QLatin1String(", 30 de junho de 2024")));
        imprimeTextos(e.dump, {QStringLiteral("DEMONSTRATIVO FINANCEIRO TRIMESTRAL / MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO"),
                               QStringLiteral("TÍTULOS"), QStringLiteral("ITEM"), QStringLiteral("Titulo"), QStringLiteral("Total"),
                               QStringLiteral("Saldo de receitas vinculadas à Aplicar"), QStringLiteral("TOTAL GERAL"),
                               QStringLiteral("RECEITA EXTRA-ORÇAMENTÁRIA"), QStringLiteral("SALDO DO EXERCÍCIO ANTERIOR"),
                               QStringLiteral("SALDO P/EXERCÍCIO SEGUINTE"), QStringLiteral("EDUCAÇÃO ESPECIAL")});
    }

    // The summary evens both sides up to the larger total.
    void anexoIIResumo_data()
    {
        QTest::addColumn<QString>("r");
        QTest::addColumn<QString>("d");
        QTest::addColumn<bool>("naoVinculado");
        QTest::addColumn<QString>("diferenca");
        QTest::addColumn<QString>("total");
        QTest::newRow("receitas maiores") << "90.00" << "60.00" << false << "30.0000" << "90.0000";
        QTest::newRow("despesas maiores") << "50.00" << "80.00" << true << "30.0000" << "80.0000";
        QTest::newRow("iguais: recurso não vinculado zero") << "100.00" << "100.00" << true << "0.0000" << "100.0000";
    }

    void anexoIIResumo()
    {
        QFETCH(QString, r);
        QFETCH(QString, d);
        QFETCH(bool, naoVinculado);
        QFETCH(QString, diferenca);
        QFETCH(QString, total);
        const auto s = TdmPIAnexo2::resumo(*Currency::parse(r), *Currency::parse(d));
        QCOMPARE(s.naoVinculado, naoVinculado);
        QCOMPARE(s.saldoAplicar, !naoVinculado);
        QCOMPARE((naoVinculado ? s.valorNaoVinculado : s.valorSaldoAplicar).toString(), diferenca);
        QCOMPARE(s.totalReceita.toString(), total);
        QCOMPARE(s.totalDespesa.toString(), total);
    }

    void anexoIIDataVazia_data()
    {
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("inicial") << QStringList{QStringLiteral("Data2=30/06/2024")} << QStringLiteral("Atenção|Especifique a data inicial");
        QTest::newRow("final") << QStringList{QStringLiteral("Data1=01/04/2024")} << QStringLiteral("Atenção|Especifique a data final");
    }

    // The file's order told for more allocations than one bound list holds
    // (the engine's IN list stops at 1,500; the FUNDEB statements sample
    // both kinds' allocations together): by the first list's, as for those
    // alone. No allocation tells nothing.
    void amostraAlemDeUmaLista()
    {
        ajusta(2024, QStringLiteral("F"));
        Tdm t;
        QList<qint64> fichas;
        for (qint64 f = 1; f <= 2 * ListaFichas::maximo; ++f)
            fichas << f;
        QCOMPARE(ListaFichas::intercaladas(t.Conexao, fichas), ListaFichas::intercaladas(t.Conexao, fichas.first(ListaFichas::maximo)));
        QVERIFY(!ListaFichas::intercaladas(t.Conexao, {}));
    }

    void anexoIIDataVazia()
    {
        QFETCH(QStringList, valores);
        QFETCH(QString, mensagem);
        const Execucao e = imprime(QStringLiteral("ANEXO II - Demonstrativo Trimestral \\/ Manut. e Desenv. do Ensino"), valores);
        QVERIFY2(e.codigo == 1, qPrintable(e.erros.join(QLatin1Char('\n'))));
        QCOMPARE(mensagens(e), QStringList{mensagem});
        QVERIFY(!QFile::exists(m_texto));
    }
};

const QString TestTcePI::pcasp = QStringLiteral("Anexos PCASP (a partir de 2014)/");
const QString TestTcePI::notaAsteriscos =
    QStringLiteral("Os valores considerados pelo cálculo TCE-PI estão marcados com * (asteriscos)");

QTEST_GUILESS_MAIN(TestTcePI)
#include "test_tcepi.moc"
