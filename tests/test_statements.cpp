#include "framework/connection/BaseDados.h"
#include "framework/data/DataPacket.h"
#include "framework/firebird/FbClient.h"
#include "framework/firebird/FbStatement.h"
#include "framework/reports/RelatorioPaginas.h"
#include "statements/transfer_listing/ListagemTransferencias.h"
#include "statements/pattern/RegrasEducacao.h"
#include "statements/fundeb_expenditure/TdmFundefPeriodo.h"
#include "statements/transfer_listing/TFRMTRANS.h"
#include "statements/fundeb_expenditure/TFrmFUNDEFperiodo.h"
#include "statements/nature_of_expense/TFrmTriEducaPeriodo.h"
#include "statements/nature_of_expense/TdmTriPeriodo.h"
#include "tests/support/RespostasEducacao.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <map>
#include <tuple>
#include <memory>

// The education statements on the known-answer exercise (db/variants/
// statements.sql), one run per era and stage, comparing the printed
// figures with the ones worked out by hand from the rules. The period is
// the second quarter of 2024 (01/04/2024 to 30/06/2024); the era is chosen
// by setting CADCLI.MEXER, the reserve option by PARAMEDU.RD.
namespace {

using RespostasEducacao::Textos;
using RespostasEducacao::confere;
using RespostasEducacao::semLinha;

Textos textos(const DocumentoRelatorio &doc) { return RespostasEducacao::textos(DumpTexto(doc)); }

// Rows on top of the known answers for the comparison of the two ways of
// writing the queries, removed again when the object goes: commitment 18
// (allocation 1) of a category without a name and commitment 19
// (allocation 5) without a category, each liquidated and paid in the
// quarter; reserve 20 (allocation 5) with its annulment 21, liquidated and
// paid; FUNDEB receipts on codes without a name (cards 7 and 8).
class LinhasDeBorda
{
public:
    explicit LinhasDeBorda(FbConnection &c) : m_c(c)
    {
        m_c.execute(QStringLiteral(
            "EXECUTE BLOCK AS BEGIN "
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM, CATEC) VALUES (18, NULL, 1, 'OR', '2024-04-11', 70.00, '3.1.90.99'); "
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM, CATEC) VALUES (19, NULL, 5, 'OR', '2024-05-11', 80.00, NULL); "
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM, CATEC) VALUES (20, NULL, 5, 'RD', '2024-02-11', 90.00, '3.1.90.11'); "
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM, CATEC) VALUES (21, 20, 5, 'OR', '2024-05-12', -10.00, '3.1.90.11'); "
            "INSERT INTO FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA, CATEC) VALUES (101, 18, 70.00, '2024-04-12', NULL); "
            "INSERT INTO FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA, CATEC) VALUES (102, 19, 80.00, '2024-05-13', NULL); "
            "INSERT INTO FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA, CATEC) VALUES (103, 20, 80.00, '2024-03-13', NULL); "
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (101, 18, 'ED1', 70.00, '2024-04-13'); "
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (102, 19, 'ED1', 40.00, '2024-05-14'); "
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (103, 20, 'ED1', 80.00, '2024-06-14'); "
            "INSERT INTO RECDIS (PK_RECDIS, FICHA, DB, CODRE, TIPO, EXTRA, FONTE_STN, COMPFR_STN) "
            "VALUES (9007, 7, 1, '1751.50.0.1.99', 'FU', 'N', '1.540', '1070'); "
            "INSERT INTO RECDIS (PK_RECDIS, FICHA, DB, CODRE, TIPO, EXTRA, FONTE_STN, COMPFR_STN) "
            "VALUES (9008, 8, 1, '1758.01.1.1.99', 'FU', 'N', '1.112.0000', NULL); "
            "INSERT INTO RECEIT (PK_RECEIT, FICHA, FK_FICHA, VAREC, DTLAN) VALUES (101, 7, 9007, 60.00, '2024-05-20'); "
            "INSERT INTO RECEIT (PK_RECEIT, FICHA, FK_FICHA, VAREC, DTLAN) VALUES (102, 8, 9008, 65.00, '2024-06-20'); "
            "END"));
    }
    ~LinhasDeBorda()
    {
        m_c.execute(QStringLiteral("EXECUTE BLOCK AS BEGIN "
                                   "DELETE FROM RECEIT WHERE PK_RECEIT > 100; DELETE FROM RECDIS WHERE PK_RECDIS > 9006; "
                                   "DELETE FROM RATEIO_PAGAMENTO WHERE ID > 100; DELETE FROM FX_LIQUIDACAO WHERE ID > 100; "
                                   "DELETE FROM DESPES WHERE PKEMP > 17; END"));
    }
    LinhasDeBorda(const LinhasDeBorda &) = delete;
    LinhasDeBorda &operator=(const LinhasDeBorda &) = delete;

private:
    FbConnection &m_c;
};

} // namespace

class TestStatements : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_pasta;
    std::unique_ptr<Tdm> m_dm;
    std::vector<DocumentoRelatorio> m_docs;
    std::vector<std::pair<QString, TipoMensagem>> m_msgs;

    // The window's controls that the data modules read.
    QWidget m_janela;
    QLineEdit *m_de = nullptr, *m_ate = nullptr;
    QRadioButton *m_emp = nullptr, *m_liq = nullptr, *m_paga = nullptr;

    // Sets the exercise year, the state and the reserve option (semLinha:
    // no PARAMEDU row; a null QString: RD NULL), then opens the module's
    // connection data module on it.
    void prepara(int ano, const QString &est = QStringLiteral("SP"), const QString &rd = QStringLiteral("F"))
    {
        m_dm.reset();
        dm = nullptr;
        {
            Tdm t;
            RespostasEducacao::ajustaExercicio(t.Conexao, ano, est, rd);
        }
        m_dm = std::make_unique<Tdm>();
        dm = m_dm.get();
        m_docs.clear();
        m_msgs.clear();
    }

    void periodo(const QString &de, const QString &ate, const QString &estagio)
    {
        m_de->clear();
        m_ate->clear();
        if (!de.isEmpty())
            QTest::keyClicks(m_de, de);
        if (!ate.isEmpty())
            QTest::keyClicks(m_ate, ate);
        (estagio == QLatin1String("EMPENHADA") ? m_emp : estagio == QLatin1String("LIQUIDADA") ? m_liq : m_paga)->setChecked(true);
    }

    // The FUNDEB or the nature-of-expense data module on the window's
    // controls, started as its window starts it.
    std::unique_ptr<TdmDemonstrativo> modulo(bool fundebStmt)
    {
        std::unique_ptr<TdmDemonstrativo> m;
        if (fundebStmt) {
            auto f = std::make_unique<TdmFundefPeriodo>();
            f->tela = {{m_de, m_ate, m_emp, m_liq}, m_paga};
            m = std::move(f);
        } else {
            auto n = std::make_unique<TdmTriPeriodo>();
            n->tela = {m_de, m_ate, m_emp, m_liq};
            m = std::move(n);
        }
        m->iniciaForm();
        return m;
    }

    Textos natureza(int ano, const QString &estagio, const QString &rd = QStringLiteral("F"))
    {
        prepara(ano, QStringLiteral("SP"), rd);
        TdmTriPeriodo m;
        m.tela = {m_de, m_ate, m_emp, m_liq};
        m.iniciaForm();
        periodo(QStringLiteral("01042024"), QStringLiteral("30062024"), estagio);
        m.botaoImprimir();
        return m_docs.size() == 1 ? textos(m_docs.front()) : Textos();
    }

    Textos fundeb(int ano, const QString &estagio, const QString &est = QStringLiteral("SP"))
    {
        prepara(ano, est);
        TdmFundefPeriodo m;
        m.tela = {{m_de, m_ate, m_emp, m_liq}, m_paga};
        m.iniciaForm();
        periodo(QStringLiteral("01042024"), QStringLiteral("30062024"), estagio);
        m.botaoImprimir();
        return m_docs.size() == 1 ? textos(m_docs.front()) : Textos();
    }

private slots:
    void initTestCase()
    {
        m_pasta = m_dir.path() + QStringLiteral("/statements");
        TestDatabase::copyExercise(QStringLiteral("statements"), m_pasta);
        qputenv("KORV_INI_DIR", m_pasta.toUtf8());
        m_de = new QLineEdit(&m_janela);
        m_ate = new QLineEdit(&m_janela);
        for (QLineEdit *e : {m_de, m_ate})
            e->setInputMask(QStringLiteral("99/99/9999;_"));
        auto *grupo = new QButtonGroup(&m_janela);
        for (QRadioButton **r : {&m_emp, &m_liq, &m_paga}) {
            *r = new QRadioButton(&m_janela);
            grupo->addButton(*r);
        }
        TdmDemonstrativo::defineSaida([this](const DocumentoRelatorio &d) { m_docs.push_back(d); });
        TdmDemonstrativo::defineAviso([this](const QString &t, TipoMensagem k) { m_msgs.emplace_back(t, k); });
    }

    void cleanupTestCase()
    {
        m_dm.reset();
        dm = nullptr;
        FbClient::shutdown();
    }

    // ------------------------------------------------ nature of expense

    void natureza_data() { RespostasEducacao::linhas(RespostasEducacao::natureza()); }

    void natureza()
    {
        QFETCH(int, ano);
        QFETCH(QString, estagio);
        QFETCH(QStringList, esperados);
        const Textos t = natureza(ano, estagio);
        QVERIFY(m_msgs.empty());
        confere(t, esperados);
        const QString titulo = ano <= 2018 ? QStringLiteral("TITULO") : QStringLiteral("ppTitulo");
        QCOMPARE(t.at(titulo).front(), QStringLiteral("DEMONSTRATIVO DA EDUCAÇÃO\\rEXERCICIO DE %1 - De 01/04/2024 até 30/06/2024").arg(ano));
        const QString data = ano <= 2018 ? QStringLiteral("nomedata") : QStringLiteral("ppNomeData");
        QCOMPARE(t.at(data).front(), QStringLiteral("São Lázaro do Ipê Roxo, 30 de junho de 2024"));
    }

    // Only RD "T" lets reserve commitments count; the commitment without a
    // kind (E4, 300,00) always counts; the reserve E3 (500,00) and its
    // annulment E5 (-100,00) go together.
    void reserva_data()
    {
        QTest::addColumn<QString>("rd");
        QTest::addColumn<QString>("creche");
        QTest::newRow("RD T: reservas contam") << "T" << "700,00";
        QTest::newRow("RD F: reserva e anulação fora, TPEM nulo fica") << "F" << "300,00";
        QTest::newRow("RD nulo") << QString() << "300,00";
        QTest::newRow("RD t minúsculo") << "t" << "300,00";
        QTest::newRow("sem linha em PARAMEDU") << semLinha << "300,00";
    }

    void reserva()
    {
        QFETCH(QString, rd);
        QFETCH(QString, creche);
        confere(natureza(2019, QStringLiteral("EMPENHADA"), rd), {QStringLiteral("soma_fundeb_Creche_apos=") + creche});
    }

    void eras_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<int>("era");
        QTest::newRow("1999 primeira") << 1999 << int(RegrasEducacao::Era::Ate2018);
        QTest::newRow("2018") << 2018 << int(RegrasEducacao::Era::Ate2018);
        QTest::newRow("2019") << 2019 << int(RegrasEducacao::Era::De2019a2020);
        QTest::newRow("2020") << 2020 << int(RegrasEducacao::Era::De2019a2020);
        QTest::newRow("2021") << 2021 << int(RegrasEducacao::Era::Em2021);
        QTest::newRow("2022") << 2022 << int(RegrasEducacao::Era::Apos2021);
        QTest::newRow("2030 última") << 2030 << int(RegrasEducacao::Era::Apos2021);
    }

    void eras()
    {
        QFETCH(int, ano);
        QFETCH(int, era);
        QCOMPARE(int(RegrasEducacao::eraDoAno(ano)), era);
    }

    // The stage shapes: the liquidated and paid stages start from the
    // allocations ('+ 0' on the commitment and allocation side of the joins
    // and on the date, so that no date index is ranged per commitment), the
    // committed stage keeps its joins and leaves the date index out; over a
    // month or less the committed and liquidated stages read by date; the
    // plain plan keeps the plain joins.
    void formaEstagio_data()
    {
        using RegrasEducacao::Estagio;
        using RegrasEducacao::Plano;
        QTest::addColumn<int>("estagio");
        QTest::addColumn<int>("plano");
        QTest::addColumn<int>("dias");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("tabelas");
        const QString liqFichas = QStringLiteral("VIEWLIQ INNER JOIN DESPES B ON B.PKEMP + 0 = VIEWLIQ.PKEMP "
                                                 "INNER JOIN DESDIS A ON A.FICHA + 0 = B.FICHA");
        const QString liqSimples = QStringLiteral("VIEWLIQ INNER JOIN DESPES B ON B.PKEMP = VIEWLIQ.PKEMP "
                                                  "INNER JOIN DESDIS A ON A.FICHA = B.FICHA");
        const QString pagFichas = QStringLiteral("RATEIO_PAGAMENTO R INNER JOIN DESPES B ON B.PKEMP + 0 = R.PKEMP "
                                                 "INNER JOIN DESDIS A ON A.FICHA + 0 = B.FICHA");
        const QString pagSimples = QStringLiteral("RATEIO_PAGAMENTO R INNER JOIN DESPES B ON B.PKEMP = R.PKEMP "
                                                  "INNER JOIN DESDIS A ON A.FICHA = B.FICHA");
        const QString emp = QStringLiteral("DESPES B INNER JOIN DESDIS A ON A.FICHA = B.FICHA");
        QTest::newRow("liquidada, ano: pelas fichas") << int(Estagio::Liquidada) << int(Plano::PelasFichas) << 366
                                                      << "VIEWLIQ.DATAE + 0" << liqFichas;
        QTest::newRow("liquidada, 32 dias: pelas fichas") << int(Estagio::Liquidada) << int(Plano::PelasFichas) << 32
                                                          << "VIEWLIQ.DATAE + 0" << liqFichas;
        QTest::newRow("liquidada, 31 dias: pela data") << int(Estagio::Liquidada) << int(Plano::PelasFichas) << 31
                                                       << "VIEWLIQ.DATAE" << liqSimples;
        QTest::newRow("liquidada, nenhum dia antes: pela data") << int(Estagio::Liquidada) << int(Plano::PelasFichas) << 0
                                                                << "VIEWLIQ.DATAE" << liqSimples;
        QTest::newRow("liquidada, como escrita") << int(Estagio::Liquidada) << int(Plano::ComoEscrito) << 366
                                                 << "VIEWLIQ.DATAE" << liqSimples;
        QTest::newRow("paga, ano: pelas fichas") << int(Estagio::Paga) << int(Plano::PelasFichas) << 366
                                                 << "R.DTLAN + 0" << pagFichas;
        QTest::newRow("paga, um dia: pelas fichas") << int(Estagio::Paga) << int(Plano::PelasFichas) << 1
                                                    << "R.DTLAN + 0" << pagFichas;
        QTest::newRow("paga, como escrita") << int(Estagio::Paga) << int(Plano::ComoEscrito) << 366 << "R.DTLAN"
                                            << pagSimples;
        QTest::newRow("empenhada, ano: sem o índice da data") << int(Estagio::Empenhada) << int(Plano::PelasFichas) << 366
                                                              << "B.DATAE + 0" << emp;
        QTest::newRow("empenhada, 31 dias: pela data") << int(Estagio::Empenhada) << int(Plano::PelasFichas) << 31
                                                       << "B.DATAE" << emp;
        QTest::newRow("empenhada, como escrita") << int(Estagio::Empenhada) << int(Plano::ComoEscrito) << 366
                                                 << "B.DATAE" << emp;
    }

    void formaEstagio()
    {
        QFETCH(int, estagio);
        QFETCH(int, plano);
        QFETCH(int, dias);
        QFETCH(QString, data);
        QFETCH(QString, tabelas);
        const auto f = RegrasEducacao::formaEstagio(RegrasEducacao::Estagio(estagio), RegrasEducacao::Apelidos::BeA, dias,
                                                    false, RegrasEducacao::Plano(plano));
        QCOMPARE(f.data, data);
        QCOMPARE(f.tabelas, tabelas);
        const auto n = RegrasEducacao::formaEstagio(RegrasEducacao::Estagio(estagio), RegrasEducacao::Apelidos::Nenhum, dias,
                                                    true, RegrasEducacao::Plano(plano));
        QVERIFY(n.tabelas.endsWith(QStringLiteral(" LEFT JOIN TABCATEC ON TABCATEC.CATEC = DESPES.CATEC")));
        QVERIFY(!n.tabelas.contains(QStringLiteral(" B.")));
    }

    // ------------------------------------------------ FUNDEB expenditure

    void fundeb_data() { RespostasEducacao::linhas(RespostasEducacao::fundeb()); }

    void fundeb()
    {
        QFETCH(int, ano);
        QFETCH(QString, estagio);
        QFETCH(QString, est);
        QFETCH(QStringList, esperados);
        const Textos t = fundeb(ano, estagio, est);
        QVERIFY(m_msgs.empty());
        confere(t, esperados);
        const QString periodo = ano <= 2018 ? QStringLiteral("PPPERI") : QStringLiteral("ppLabel30");
        QCOMPARE(t.at(periodo).front(), QStringLiteral("De 01/04/2024 a 30/06/2024"));
    }

    // ------------------------------------------------ checks

    void verificacoes_data()
    {
        QTest::addColumn<bool>("fundebStmt");
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("ate");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("focoNoInicio");
        QTest::newRow("natureza: sem data inicial") << false << "" << "30062024" << "Especifique a Data Inicial!" << int(TipoMensagem::Aviso) << true;
        QTest::newRow("natureza: sem data final") << false << "01042024" << "" << "Especifique a Data Final!" << int(TipoMensagem::Aviso) << false;
        QTest::newRow("fundeb: sem data inicial") << true << "" << "30062024" << "Especifique a Data Inicial!" << int(TipoMensagem::Informacao) << true;
        QTest::newRow("fundeb: sem data final") << true << "01042024" << "" << "Especifique a Data Final!" << int(TipoMensagem::Informacao) << false;
    }

    void verificacoes()
    {
        QFETCH(bool, fundebStmt);
        QFETCH(QString, de);
        QFETCH(QString, ate);
        QFETCH(QString, mensagem);
        QFETCH(int, tipo);
        QFETCH(bool, focoNoInicio);
        prepara(2024);
        m_janela.show();
        m_janela.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_janela));
        m_emp->setFocus();
        const std::unique_ptr<TdmDemonstrativo> m = modulo(fundebStmt);
        periodo(de, ate, QStringLiteral("EMPENHADA"));
        m->botaoImprimir();
        QCOMPARE(m_msgs.size(), std::size_t(1));
        QCOMPARE(m_msgs[0].first, mensagem);
        QCOMPARE(int(m_msgs[0].second), tipo);
        QVERIFY(m_docs.empty());
        QCOMPARE(QApplication::focusWidget(), focoNoInicio ? m_de : m_ate);
    }

    void incisosNaoClassificados()
    {
        prepara(2024);
        dm->Conexao.execute(QStringLiteral("UPDATE DESDIS SET INCI = NULL WHERE FICHA <> 11"));
        dm->Conexao.execute(QStringLiteral("UPDATE DESDIS SET INCI = '' WHERE FICHA = 11"));
        TdmTriPeriodo m;
        m.tela = {m_de, m_ate, m_emp, m_liq};
        m.iniciaForm();
        periodo(QStringLiteral("01042024"), QStringLiteral("30062024"), QStringLiteral("EMPENHADA"));
        m.botaoImprimir();
        dm->Conexao.execute(QStringLiteral("UPDATE DESDIS SET INCI = CASE WHEN FICHA IN (1, 2, 5, 9) THEN 'I' WHEN FICHA IN (3, 6) "
                                           "THEN 'II' WHEN FICHA IN (4, 7) THEN 'III' WHEN FICHA = 8 THEN 'IV' WHEN FICHA = 10 THEN 'V' "
                                           "WHEN FICHA = 11 THEN '' ELSE NULL END"));
        QCOMPARE(m_msgs.size(), std::size_t(1));
        QCOMPARE(m_msgs[0].first, QStringLiteral("As fichas da Despesa não estão classificadas com o inciso - Art. 70, Lei 9.394! "
                                                 "Entre alterando as fichas da despesa e informe o inciso das fichas do ensino!"));
        QVERIFY(m_docs.empty());
    }

    void dataInvalida()
    {
        prepara(2024);
        TdmTriPeriodo m;
        m.tela = {m_de, m_ate, m_emp, m_liq};
        m.iniciaForm();
        periodo(QStringLiteral("32132024"), QStringLiteral("30062024"), QStringLiteral("EMPENHADA"));
        try {
            m.botaoImprimir();
            QFAIL("no error");
        } catch (const ErroConversaoData &e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("'32/13/2024' is not a valid date"));
        }
        QVERIFY(m_docs.empty());
    }

    // Quarter picks: dates of Ano; the nature statement also picks the stage.
    void trimestres()
    {
        prepara(2024);
        TdmTriPeriodo m;
        m.tela = {m_de, m_ate, m_emp, m_liq};
        m.iniciaForm();
        m.alteraPeriodo(3);
        QCOMPARE(m.dataDe, QStringLiteral("01/10/2024"));
        QCOMPARE(m.dataAte, QStringLiteral("31/12/2024"));
        QVERIFY(m_emp->isChecked());
        m.alteraPeriodo(1);
        QCOMPARE(m.dataDe, QStringLiteral("01/04/2024"));
        QCOMPARE(m.dataAte, QStringLiteral("30/06/2024"));
        QVERIFY(m_liq->isChecked());
        m.alteraPeriodo(7);
        QCOMPARE(m.dataDe, QStringLiteral("01/04/2024"));
        m_de->clear();
        QCOMPARE(TdmDemonstrativo::gerenciaEdits(QStringLiteral("PEGA_TEXTO"), m_de), QStringLiteral("  /  /    "));
    }

    // ------------------------------------------------ tied-transfer listing

    void decendio_data()
    {
        QTest::addColumn<QDate>("data");
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("decendio");
        QTest::newRow("5 de março: 3º de fevereiro") << QDate(2024, 3, 5) << 2 << 3;
        QTest::newRow("5 de janeiro: 1º de janeiro") << QDate(2024, 1, 5) << 1 << 1;
        QTest::newRow("15 de janeiro") << QDate(2024, 1, 15) << 1 << 1;
        QTest::newRow("31 de maio: 2º de maio") << QDate(2024, 5, 31) << 5 << 2;
        QTest::newRow("20 de maio: 1º de maio") << QDate(2024, 5, 20) << 5 << 1;
        QTest::newRow("10 de maio: 3º de abril") << QDate(2024, 5, 10) << 4 << 3;
    }

    void decendio()
    {
        QFETCH(QDate, data);
        QFETCH(int, mes);
        QFETCH(int, decendio);
        QCOMPARE(ListagemTransferencias::decendio(data), std::make_pair(mes, decendio));
    }

    void listagem_data() { RespostasEducacao::linhas(RespostasEducacao::listagem()); }

    void listagem()
    {
        QFETCH(QDate, de);
        QFETCH(QDate, ate);
        QFETCH(QStringList, esperados);
        prepara(2024);
        ListagemTransferencias l;
        l.abre(dm->Conexao, de, ate);
        const Textos t = textos(l.relatorio(QStringLiteral("x")).gera());
        confere(t, esperados);
    }

    // ------------------------------------------------ windows

    // The windows as the main window opens them: the module exists while
    // shown, the quarter list fills the edits (and, in the nature window,
    // the stage), "&Imprimir" prints, closing frees the module.
    void janelaNatureza()
    {
        prepara(2024);
        std::unique_ptr<QDialog> d(criaTFrmTriEducaPeriodo(nullptr));
        auto *w = static_cast<TFrmTriEducaPeriodo *>(d.get());
        QCOMPARE(w->objectName(), QStringLiteral("TFrmTriEducaPeriodo"));
        QVERIFY(w->checkliq->isChecked());
        w->show();
        QVERIFY(w->_dmTriPeriodo());
        auto *combo = w->findChild<QComboBox *>(QStringLiteral("cmbTrimestre"));
        combo->setCurrentIndex(3);
        emit combo->activated(3);
        QCOMPARE(w->edtDe->displayText(), QStringLiteral("01/10/2024"));
        QCOMPARE(w->edtAte->displayText(), QStringLiteral("31/12/2024"));
        QVERIFY(w->checkemp->isChecked());
        w->findChild<QPushButton *>(QStringLiteral("BtnImprimir"))->click();
        QCOMPARE(m_docs.size(), std::size_t(1));
        w->findChild<QPushButton *>(QStringLiteral("btncancel"))->click();
        QVERIFY(!w->_dmTriPeriodo());
        QCOMPARE(w->result(), int(QDialog::Rejected));
    }

    void janelaFundeb()
    {
        prepara(2024);
        std::unique_ptr<QDialog> d(criaTFrmFUNDEFperiodo(nullptr));
        auto *w = static_cast<TFrmFUNDEFperiodo *>(d.get());
        QVERIFY(w->checkEmp->isChecked());
        w->show();
        emit w->cmbTrimestre->activated(3);
        QCOMPARE(w->edtAte->displayText(), QStringLiteral("31/12/2024"));
        QVERIFY(w->checkEmp->isChecked());
        w->checkPaga->setChecked(true);
        emit w->cmbTrimestre->activated(0);
        QVERIFY(w->checkPaga->isChecked());
        w->BtnImprimir->click();
        QCOMPARE(m_docs.size(), std::size_t(1));
        QCOMPARE(textos(m_docs.front()).at(QStringLiteral("ppLabel27")).front(), QStringLiteral("PAGA"));
        w->reject();
        QVERIFY(!w->_dmFundefPeriodo());
    }

    void janelaTransferencias()
    {
        prepara(2024);
        std::unique_ptr<QDialog> d(criaTFRMTRANS(nullptr));
        auto *w = static_cast<TFRMTRANS *>(d.get());
        w->show();
        QTest::keyClicks(w->Data2, QStringLiteral("31012024"));
        w->BtnImprimir->click();
        QCOMPARE(m_docs.size(), std::size_t(1));
        const Textos t = textos(m_docs.front());
        QCOMPARE(t.at(QStringLiteral("titulo")).front(), QStringLiteral("TRANSFERENCIAS EFETUADAS NO PERIODO DE   /  /     ATÉ 31/01/2024"));
        QCOMPARE(t.at(QStringLiteral("saldoTotal")).front(), QStringLiteral("30,00"));
    }

    // ------------------------------------------------ base data module

    void trataErro()
    {
        TdmBase b;
        b.Tratar_Erro_Base(QStringLiteral("  "));
        QVERIFY(b.MsgErro.isEmpty());
        b.Tratar_Erro_Base(QStringLiteral("Operation aborted"));
        b.Tratar_Erro_Base(QStringLiteral("Falhou"));
        b.Tratar_Erro_Base(QStringLiteral("Falhou"));
        QCOMPARE(b.MsgErro, QStringLiteral("Operação Cancelada\r\rFalhou"));
        QCOMPARE(TdmBase::FormataComMascara(QStringLiteral("0.00"), QVariant()), QStringLiteral("0,00"));
        QCOMPARE(TdmBase::FormataComMascara(QStringLiteral("0.00"), -1234.5), QStringLiteral("-1.234,50"));
    }

    // An unknown generator raises instead of handing out a made-up key.
    void geradorDesconhecido()
    {
        prepara(2024);
        TdmBase b;
        QVERIFY_THROWS_EXCEPTION(std::exception, b.Gerar_PGE(QStringLiteral("NAO_EXISTE'")));
    }

    // A save the database refuses reports failure and writes nothing; a
    // save without changes commits and returns the packet.
    void salvar()
    {
        prepara(2024);
        dm->Conexao.execute(QStringLiteral("RECREATE TABLE T_SALVA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(10) NOT NULL)"));
        dm->Conexao.execute(QStringLiteral("INSERT INTO T_SALVA VALUES (1, 'um')"));
        TdmBase b;
        ClientDataSet ds;
        b.registraDataSet(QStringLiteral("cdsSalva"), ds, QStringLiteral("T_SALVA"), {QStringLiteral("ID")});
        ClientDataSet origem;
        origem.loadFromQuery(dm->Conexao, QStringLiteral("SELECT * FROM T_SALVA"));
        QByteArray resultado;
        QVERIFY(b._Salvar(QStringLiteral("cdsSalva"), DataPacket::write(origem), resultado));
        QVERIFY(!resultado.isEmpty());
        origem.edit();
        origem.setValue(QStringLiteral("NOME"), QStringLiteral("dois"));
        origem.post();
        origem.append();
        origem.setValue(QStringLiteral("ID"), 2); // NOME null: refused
        origem.post();
        QVERIFY(!b._Salvar(QStringLiteral("cdsSalva"), DataPacket::write(origem), resultado));
        QVERIFY(!b.MsgErro.isEmpty());
        QVERIFY(resultado.isEmpty());
        const FbResult r = dm->Conexao.select(QStringLiteral("SELECT ID, NOME FROM T_SALVA"));
        QCOMPARE(r.rows.size(), std::size_t(1));
        QCOMPARE(r.rows[0][1].toString(), QStringLiteral("um"));
    }

    // ------------------------------------------------ the two ways of writing the queries

    // The statements write the liquidated and paid stages starting from the
    // allocations and name their totals afterwards; written plainly, the
    // same queries must give the same rows. Each statement, era and reserve
    // option, every stage over the quarter and the year, every row of every
    // query compared, on the known answers plus rows the plain joins treat
    // on their own: a category and a revenue code without a name, a
    // commitment without a category, a reserve with its annulment,
    // liquidation and payment.
    void formasIguais_data()
    {
        QTest::addColumn<bool>("fundebStmt");
        QTest::addColumn<int>("ano");
        QTest::addColumn<QString>("est");
        QTest::addColumn<QString>("rd");
        const struct { bool fundeb; int ano; const char *est; } eras[] = {
            {false, 2018, "SP"}, {false, 2019, "SP"}, {false, 2021, "SP"}, {false, 2023, "SP"},
            {true, 2018, "SP"},  {true, 2019, "SP"},  {true, 2021, "SP"},  {true, 2022, "RS"}, {true, 2023, "SP"}};
        for (const auto &e : eras)
            for (const char *rd : {"T", "F"})
                QTest::addRow("%s %d %s, RD %s", e.fundeb ? "fundeb" : "natureza", e.ano, e.est, rd)
                    << e.fundeb << e.ano << QString::fromLatin1(e.est) << QString::fromLatin1(rd);
    }

    void formasIguais()
    {
        QFETCH(bool, fundebStmt);
        QFETCH(int, ano);
        QFETCH(QString, est);
        QFETCH(QString, rd);
        prepara(ano, est, rd);
        LinhasDeBorda borda(dm->Conexao);

        // Each query the statement ran, with every row it returns.
        struct Consulta
        {
            QString sql;
            QStringList linhas;
        };
        auto roda = [&](RegrasEducacao::Plano plano, const QString &de, const QString &ate, const QString &estagio) {
            std::vector<std::pair<QString, FbParams>> capturadas;
            RegrasEducacao::definePlano(plano);
            TdmDemonstrativo::defineObservadorConsultas(
                [&capturadas](const QString &sql, const FbParams &p) { capturadas.emplace_back(sql, p); });
            const std::unique_ptr<TdmDemonstrativo> m = modulo(fundebStmt);
            periodo(de, ate, estagio);
            m->botaoImprimir();
            TdmDemonstrativo::defineObservadorConsultas({});
            RegrasEducacao::definePlano(RegrasEducacao::Plano::PelasFichas);
            std::vector<Consulta> consultas;
            for (const auto &[sql, p] : capturadas) {
                Consulta c{sql, {}};
                for (const auto &linha : dm->Conexao.select(sql, p).rows) {
                    QStringList v;
                    for (const DbValue &x : linha)
                        v << (x.isNull() ? QStringLiteral("<null>") : x.toString());
                    c.linhas << v.join(QLatin1Char('|'));
                }
                consultas.push_back(std::move(c));
            }
            return consultas;
        };
        QStringList estagios = {QStringLiteral("EMPENHADA"), QStringLiteral("LIQUIDADA")};
        if (fundebStmt)
            estagios << QStringLiteral("PAGA");
        for (const QString &estagio : estagios)
            for (const auto &[de, ate] : {std::pair{"01042024", "30062024"}, std::pair{"01012024", "31122024"}}) {
                const QString caso = QStringLiteral("%1 %2-%3").arg(estagio, QLatin1String(de), QLatin1String(ate));
                m_docs.clear();
                const auto simples = roda(RegrasEducacao::Plano::ComoEscrito, QLatin1String(de), QLatin1String(ate), estagio);
                const auto fichas = roda(RegrasEducacao::Plano::PelasFichas, QLatin1String(de), QLatin1String(ate), estagio);
                QVERIFY2(m_docs.size() == 2 && fichas.size() == simples.size(), qPrintable(caso));
                bool diferem = false;
                int linhas = 0;
                for (std::size_t i = 0; i < simples.size(); ++i) {
                    diferem = diferem || fichas[i].sql != simples[i].sql;
                    linhas += int(simples[i].linhas.size());
                    QVERIFY2(fichas[i].linhas == simples[i].linhas,
                             qPrintable(QStringLiteral("%1: %2\n  plain: %3\n  rewritten: %4")
                                            .arg(caso, fichas[i].sql, simples[i].linhas.join(QStringLiteral("; ")),
                                                 fichas[i].linhas.join(QStringLiteral("; ")))));
                }
                QVERIFY2(linhas > 0, qPrintable(caso));
                // Over the quarter and the year the two texts always differ.
                QVERIFY2(diferem, qPrintable(caso));
                QVERIFY2(DumpTexto(m_docs[1]) == DumpTexto(m_docs[0]), qPrintable(caso));
            }
    }
};

QTEST_MAIN(TestStatements)
#include "test_statements.moc"
