#include "framework/connection/BaseDados.h"
#include "framework/data/DataPacket.h"
#include "framework/firebird/FbClient.h"
#include "framework/firebird/FbStatement.h"
#include "framework/reports/RelatorioPaginas.h"
#include "framework/reports/TextoRelatorio.h"
#include "framework/reports/VerificacaoLayout.h"
#include "statements/transfer_listing/ListagemTransferencias.h"
#include "statements/pattern/RegrasEducacao.h"
#include "statements/fundeb_expenditure/TdmFundefPeriodo.h"
#include "statements/transfer_listing/TFRMTRANS.h"
#include "statements/fundeb_expenditure/TFrmFUNDEFperiodo.h"
#include "statements/nature_of_expense/TFrmTriEducaPeriodo.h"
#include "statements/nature_of_expense/TdmTriPeriodo.h"
#include "framework/reports/RelatorioXlsx.h"
#include "tests/support/Planilha.h"
#include "tests/support/RespostasEducacao.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <optional>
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

// The laid-out text items of a component, in print order.
std::vector<ItemDesenho> itens(const DocumentoRelatorio &doc, const QString &nome)
{
    std::vector<ItemDesenho> out;
    for (const PaginaRelatorio &p : doc.paginas)
        for (const ItemDesenho &it : p.itens)
            if (it.tipo == ItemDesenho::Tipo::Texto && it.nome == nome)
                out.push_back(it);
    return out;
}

// Where a text as set begins and ends on the page (mm).
double inicioDoTexto(const ItemDesenho &it) { return it.ret.left() + TextoRelatorio::dispoe(it).extensao.left(); }
double fimDoTexto(const ItemDesenho &it) { return it.ret.left() + TextoRelatorio::dispoe(it).extensao.right(); }

// Rows on top of the known answers for the comparison of the two ways of
// writing the queries, removed again when the object goes: commitment 18
// (allocation 1) of a category without a name and commitment 19
// (allocation 5) without a category, each liquidated and paid in the
// quarter; reserve 20 (allocation 5) with its annulment 21, liquidated and
// paid; FUNDEB receipts on codes without a name (cards 7 and 8);
// commitments and liquidations without an amount: on allocation 13 (its
// inciso's only rows, in the quarter) and on allocation 6 (before it);
// payment shares on the quarter's first and last days and on the days
// around it, one without an amount, negative ones (on annulment 21, which
// points to reserve 20, and on annulment 5, which points to reserve 3), one
// of a commitment without an amount (22) and one of a FUNDEB source without
// a complement (allocation 7).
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
            "INSERT INTO DESDIS (FICHA, INCI, TIPO, CFPRO, TIPO_KORV, TIPO_MSC, FONTE_STN, COMPFR_STN, EXTRA, BALCO) "
            "VALUES (13, 'VI', 'FO', '12.365.0004', 'PE', NULL, '1.541', '0', 'N', '3390.30'); "
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM, CATEC) VALUES (22, NULL, 13, 'OR', '2024-05-15', NULL, '3.1.90.11'); "
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM, CATEC) VALUES (23, NULL, 6, 'OR', '2024-02-20', NULL, '3.1.90.11'); "
            "INSERT INTO FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA, CATEC) VALUES (104, 22, NULL, '2024-05-16', NULL); "
            "INSERT INTO FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA, CATEC) VALUES (105, 23, NULL, '2024-02-21', NULL); "
            "INSERT INTO FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA, CATEC) VALUES (106, 8, -100.00, '2024-05-25', NULL); "
            "INSERT INTO FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA, CATEC) VALUES (107, 2, -200.00, '2024-06-10', NULL); "
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (104, 8, 'ED1', 25.00, '2024-06-30'); "
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (105, 9, 'ED1', 35.00, '2024-04-01'); "
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (106, 8, 'ED1', 15.00, '2024-07-01'); "
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (107, 16, 'ED1', 45.00, '2024-03-31'); "
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (108, 9, 'ED1', NULL, '2024-05-20'); "
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (109, 21, 'ED1', -5.00, '2024-05-21'); "
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (110, 22, 'ED1', 12.00, '2024-05-22'); "
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (111, 10, 'ED1', 7.00, '2024-06-15'); "
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (112, 5, 'ED1', -20.00, '2024-06-01'); "
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (113, 1, 'ED1', 30.00, '2024-06-29'); "
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (114, 2, 'ED1', 15.00, '2024-03-15'); "
            // committed on the quarter's bounds and just outside them, one
            // without a kind, an annulment without a kind of the reserve
            // 20, and a FUNDEB allocation without a commitment
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM, CATEC) VALUES (24, 20, 5, NULL, '2024-06-30', -5.00, '3.1.90.11'); "
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM, CATEC) VALUES (25, NULL, 13, NULL, '2024-04-01', 33.00, '3.1.90.11'); "
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM, CATEC) VALUES (26, NULL, 13, 'OR', '2024-03-31', 44.00, '3.1.90.11'); "
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM, CATEC) VALUES (27, NULL, 13, 'OR', '2024-07-01', -12.00, NULL); "
            "INSERT INTO DESDIS (FICHA, INCI, TIPO, CFPRO, TIPO_KORV, TIPO_MSC, FONTE_STN, COMPFR_STN, EXTRA, BALCO) "
            "VALUES (14, 'I', 'FM', '12.361.0004', 'EF', NULL, '1.540', '1070', 'N', '3190.11'); "
            "END"));
    }
    ~LinhasDeBorda()
    {
        m_c.execute(QStringLiteral("EXECUTE BLOCK AS BEGIN "
                                   "DELETE FROM RECEIT WHERE PK_RECEIT > 100; DELETE FROM RECDIS WHERE PK_RECDIS > 9006; "
                                   "DELETE FROM RATEIO_PAGAMENTO WHERE ID > 100; DELETE FROM FX_LIQUIDACAO WHERE ID > 100; "
                                   "DELETE FROM DESPES WHERE PKEMP > 17; DELETE FROM DESDIS WHERE FICHA > 12; END"));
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
    QStringList m_defeitos; // the layout check's findings on every report printed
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

    void verifica(const DocumentoRelatorio &d) { m_defeitos << VerificacaoLayout::defeitos(d); }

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

    // The report written as a spreadsheet and read back: the nature or
    // FUNDEB statement (2023, committed) or the listing without bounds.
    Planilha::Folha planilhaDe(const QString &relatorio)
    {
        DocumentoRelatorio doc;
        if (relatorio == QLatin1String("listagem")) {
            prepara(2024);
            ListagemTransferencias l;
            l.abre(dm->Conexao, QDate(), QDate());
            doc = l.relatorio(QStringLiteral("x")).gera();
        } else {
            if (relatorio == QLatin1String("natureza"))
                natureza(2023, QStringLiteral("EMPENHADA"));
            else
                fundeb(2023, QStringLiteral("EMPENHADA"));
            if (m_docs.size() != 1)
                return {{}, {}, QStringLiteral("no report")};
            doc = m_docs.front();
        }
        const QString arquivo = m_dir.path() + u'/' + relatorio + QStringLiteral(".xlsx");
        GravaXlsx(doc, arquivo);
        return Planilha::le(arquivo);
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
        TdmDemonstrativo::defineSaida([this](const DocumentoRelatorio &d) {
            m_docs.push_back(d);
            verifica(d);
        });
        TdmDemonstrativo::defineAviso([this](const QString &t, TipoMensagem k) { m_msgs.emplace_back(t, k); });
    }

    void init() { m_defeitos.clear(); }

    // Every report a test printed passes the layout check.
    void cleanup() { QVERIFY2(m_defeitos.isEmpty(), qPrintable(m_defeitos.join(QLatin1Char('\n')))); }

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

    // The title prints on two lines; every inciso text prints whole in the
    // memo's width and font (the check in cleanup), up to 2018 on exactly
    // its two fixed lines. All eight texts are set in the layout's memo.
    void naturezaTextos_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("memo");
        QTest::newRow("até 2018: duas linhas fixas") << 2018 << "TITULO" << "textoinci";
        QTest::newRow("a partir de 2019: o texto inteiro") << 2024 << "ppTitulo" << "ppMemo1";
    }

    void naturezaTextos()
    {
        QFETCH(int, ano);
        QFETCH(QString, titulo);
        QFETCH(QString, memo);
        natureza(ano, QStringLiteral("EMPENHADA"));
        QCOMPARE(m_docs.size(), std::size_t(1));
        const DocumentoRelatorio &doc = m_docs.front();
        const TextoRelatorio::Disposicao t = TextoRelatorio::dispoe(itens(doc, titulo).at(0));
        QCOMPARE(t.linhas, 2);
        // the first line holds the first text and the break after it
        QCOMPARE(t.layout->lineAt(0).textLength(), qsizetype(QStringLiteral("DEMONSTRATIVO DA EDUCAÇÃO\r").size()));
        const bool apos2018 = ano > 2018;
        ItemDesenho molde = itens(doc, memo).at(0);
        for (const char *inci : {"I", "II", "III", "IV", "V", "VI", "VII", "VIII"}) {
            molde.texto = TdmTriPeriodo::textoInciso(QLatin1String(inci), apos2018);
            molde.ret.setHeight(TextoRelatorio::alturaNecessaria(molde));
            const TextoRelatorio::Disposicao d = TextoRelatorio::dispoe(molde);
            QVERIFY2(d.extensao.right() <= molde.ret.width() + VerificacaoLayout::FolgaMm, inci);
            if (!apos2018) {
                QVERIFY2(d.linhas == 2, inci);
                QCOMPARE(d.layout->lineAt(0).textLength(), molde.texto.indexOf(QLatin1Char('\r')) + 1);
            }
        }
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
    // committed stage too ('+ 0' on the allocation's side and the date); over a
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
        const QString empFichas = QStringLiteral("DESPES B INNER JOIN DESDIS A ON A.FICHA + 0 = B.FICHA");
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
                                                              << "B.DATAE + 0" << empFichas;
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
        const DocumentoRelatorio doc = l.relatorio(QStringLiteral("x")).gera();
        verifica(doc);
        confere(textos(doc), esperados);
    }

    // The amount headings end where the amounts end (right-aligned alike);
    // "DECENDIO" ends before "Debito" begins.
    void listagemTitulos()
    {
        prepara(2024);
        ListagemTransferencias l;
        l.abre(dm->Conexao, QDate(), QDate());
        const DocumentoRelatorio doc = l.relatorio(QStringLiteral("x")).gera();
        verifica(doc);
        QVERIFY(fimDoTexto(itens(doc, QStringLiteral("cabDECENDIO")).at(0)) < inicioDoTexto(itens(doc, QStringLiteral("cabDEBIT")).at(0)));
        const std::pair<const char *, const char *> colunas[] = {
            {"cabDEBIT", "DEBIT"}, {"cabCREDI", "CREDI"}, {"cabSaldo", "saldoTotal"}};
        for (const auto &[titulo, valor] : colunas) {
            const double fimTitulo = fimDoTexto(itens(doc, QLatin1String(titulo)).at(0));
            const double fimValor = fimDoTexto(itens(doc, QLatin1String(valor)).at(0));
            QVERIFY2(std::abs(fimTitulo - fimValor) < 0.05, titulo);
        }
    }

    // Amounts of tens of millions: the grand totals 472.706,87,
    // 20.653.850,51 and 20.181.143,64 each print whole in its own column
    // (the check in cleanup), the credit sum ending before the balance.
    void listagemValoresGrandes()
    {
        prepara(2024);
        ListagemTransferencias l;
        l.abre(dm->Conexao, QDate(), QDate());
        l.Query1.emptyDataSet();
        l.Query1.appendRecord({1, 1, 855, "102", QDateTime(QDate(2024, 12, 10), QTime()), "", "N", DbValue(),
                               "TRANSFERENCIA 855", 0, 0.0, 20653850.51, 11, 3, "ED", 25.0});
        l.Query1.appendRecord({2, 2, 868, "102", QDateTime(QDate(2024, 12, 31), QTime()), "", "N", DbValue(),
                               "TRANSFERENCIA 868", 0, 472706.87, 0.0, 12, 2, "FO", 12.0});
        l.Query1.first();
        const DocumentoRelatorio doc = l.relatorio(QStringLiteral("x")).gera();
        verifica(doc);
        confere(textos(doc), {QStringLiteral("somaDEBITTotal=472.706,87"), QStringLiteral("somaCREDITotal=20.653.850,51"),
                              QStringLiteral("saldoTotal=20.181.143,64")});
        QVERIFY(fimDoTexto(itens(doc, QStringLiteral("somaCREDITotal")).at(0))
                < inicioDoTexto(itens(doc, QStringLiteral("saldoTotal")).at(0)));
    }

    // No rows: one page with the engine's message in Portuguese.
    void listagemSemDados()
    {
        prepara(2024);
        ListagemTransferencias l;
        l.abre(dm->Conexao, QDate(2030, 1, 1), QDate());
        const DocumentoRelatorio doc = l.relatorio(QStringLiteral("x")).gera();
        verifica(doc);
        QCOMPARE(DumpTexto(doc), QStringLiteral("1|SemDados|MensagemSemDados|Nenhum registro encontrado.\n"));
    }

    // ------------------------------------------------ loading window

    // A statement computes under the loading window: shown first, its gauge
    // moving one step per query up to its end (the second run knows how many
    // steps the statement takes), gone before the report is shown; also when
    // the statement stops with an error.
    void janelaDeEspera()
    {
        QStringList eventos;
        Tdm::defineJanelaCarregando([&eventos](bool visivel, const QString &) {
            eventos << (visivel ? QStringLiteral("mostra") : QStringLiteral("fecha"));
        });
        Tdm::defineProgressoCarregando([&eventos](int parte, int total) {
            eventos << QStringLiteral("%1/%2").arg(parte).arg(total);
        });
        TdmDemonstrativo::defineSaida([&eventos](const DocumentoRelatorio &) { eventos << QStringLiteral("relatório"); });
        // the nature statement from 2019 on runs one query (every column in
        // one), up to 2018 five (four sums and the incisos)
        for (const auto &[ano, consultas] : {std::pair{2023, 1}, std::pair{2018, 5}}) {
            // a first run in the era: the window shows, the report follows its
            // closing (and the window, closed, is not closed again)
            eventos.clear();
            natureza(ano, QStringLiteral("EMPENHADA"));
            QCOMPARE(eventos.first(), QStringLiteral("mostra"));
            QCOMPARE(eventos.mid(eventos.size() - 2), (QStringList{QStringLiteral("fecha"), QStringLiteral("relatório")}));
            QCOMPARE(eventos.count(QStringLiteral("fecha")), 1);
            // the next run knows the statement's steps
            eventos.clear();
            natureza(ano, QStringLiteral("EMPENHADA"));
            const QString total = QString::number(consultas);
            QStringList esperados{QStringLiteral("mostra"), QStringLiteral("0/") + total};
            for (int i = 1; i <= consultas; ++i)
                esperados << QStringLiteral("%1/").arg(i) + total;
            esperados << QStringLiteral("fecha") << QStringLiteral("relatório");
            QCOMPARE(eventos, esperados);
        }
        // an invalid date: the window goes all the same
        eventos.clear();
        prepara(2023);
        TdmTriPeriodo m;
        m.tela = {m_de, m_ate, m_emp, m_liq};
        m.iniciaForm();
        periodo(QStringLiteral("31022024"), QStringLiteral("30062024"), QStringLiteral("EMPENHADA"));
        QVERIFY_THROWS_EXCEPTION(ErroConversaoData, m.botaoImprimir());
        QVERIFY(!eventos.contains(QStringLiteral("mostra")) || eventos.last() == QStringLiteral("fecha"));
        Tdm::defineJanelaCarregando({});
        Tdm::defineProgressoCarregando({});
        TdmDemonstrativo::defineSaida([this](const DocumentoRelatorio &d) { m_docs.push_back(d); });
    }

    // ------------------------------------------------ spreadsheet

    // The reports written as spreadsheets and read back cell by cell: each
    // heading stands over its own figures, amounts and percentages are
    // numbers with a pt-BR display format (grouping, the printed decimals),
    // each column is wide enough for its numbers. The figures are the hand
    // computed ones of the statement cases (2023 committed; the listing
    // without bounds).
    void planilha_data()
    {
        QTest::addColumn<QString>("relatorio");
        QTest::addColumn<QString>("cabecalho");
        QTest::addColumn<QList<double>>("valores");
        QTest::newRow("natureza: Anterior") << "natureza" << "Anterior" << QList<double>{120.0};
        QTest::newRow("natureza: TOTAL, somas e 100 %") << "natureza" << "TOTAL" << QList<double>{800.0, 600.0, 1400.0, 100.0};
        QTest::newRow("FUNDEB: Valor") << "fundeb" << "Valor" << QList<double>{5500.0, 800.0, 950.0, 1750.0};
        QTest::newRow("FUNDEB: Percent") << "fundeb" << "Percent" << QList<double>{100.0, 14.55, 17.27, 31.823};
        QTest::newRow("listagem: Debito") << "listagem" << "Debito" << QList<double>{50.0};
        QTest::newRow("listagem: Crédito") << "listagem" << "Crédito" << QList<double>{150.5};
        QTest::newRow("listagem: Saldo Transf, saldos como números")
            << "listagem" << "Saldo Transf" << QList<double>{-30.0, 0.5, 70.0, 100.5};
    }

    void planilha()
    {
        QFETCH(QString, relatorio);
        QFETCH(QString, cabecalho);
        QFETCH(QList<double>, valores);
        const Planilha::Folha f = planilhaDe(relatorio);
        QVERIFY2(f.erro.isEmpty(), qPrintable(f.erro));
        const auto titulo = f.acha(cabecalho);
        QVERIFY2(titulo, qPrintable(cabecalho));
        const auto [linhaTitulo, coluna] = *titulo;
        const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
        for (const double v : valores) {
            bool achou = false;
            for (const auto &[pos, c] : f.celulas) {
                if (c.tipo != Planilha::Celula::Tipo::Numero || std::abs(c.numero - v) > 0.0005)
                    continue;
                if (pos.second != coluna || pos.first <= linhaTitulo)
                    continue;
                achou = true;
                // thousands grouped, the two decimals printed (a third one when it has one)
                QVERIFY2(QRegularExpression(QStringLiteral("^#,##0\\.00[0#]?$")).match(c.formato).hasMatch(),
                         qPrintable(c.formato));
                QVERIFY(f.larguras.at(coluna) >= ptBR.toString(v, 'f', 3).size());
            }
            QVERIFY2(achou, qPrintable(QStringLiteral("%1 não está sob \"%2\"").arg(v).arg(cabecalho)));
        }
    }

    // The listing's dates are dates (a pt-BR date format), under DATA.
    void planilhaDatas()
    {
        const Planilha::Folha f = planilhaDe(QStringLiteral("listagem"));
        QVERIFY2(f.erro.isEmpty(), qPrintable(f.erro));
        const auto titulo = f.acha(QStringLiteral("DATA"));
        QVERIFY(titulo);
        QList<QDate> datas;
        for (const auto &[pos, c] : f.celulas)
            if (pos.second == titulo->second && pos.first > titulo->first && c.ehData())
                datas << c.data();
        QCOMPARE(datas.size(), 5);
        QVERIFY(datas.contains(QDate(2024, 2, 25)));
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

    // The statements of a save name the table's own columns: a packet field
    // the table does not have, or a packet without the key, is refused and
    // nothing is written.
    void salvarSoCamposDaTabela_data()
    {
        QTest::addColumn<QByteArray>("pacote");
        QTest::addColumn<bool>("salvou");
        QTest::addColumn<QString>("erro");
        QTest::addColumn<QStringList>("nomes"); // NOME of rows 1, 2, 3 afterwards
        const QByteArray inicio = "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
        const QByteArray id = "<FIELD attrname=\"ID\" fieldtype=\"i4\"/>";
        const QByteArray nome = "<FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"10\"/>";
        const QStringList intactos{"um", "dois", "tres"};
        QTest::newRow("campo-que-e-sql")
            << inicio + "<FIELD attrname=\"NOME = 'x' WHERE 1 = 1 OR ID IN (?, ?, ?) --\" fieldtype=\"string\" WIDTH=\"10\"/>" + id
                   + "</FIELDS><PARAMS CHANGE_LOG=\"2 1 8\"/></METADATA><ROWDATA><ROW RowState=\"1\" ID=\"1\"/>"
                     "<ROW RowState=\"8\"/></ROWDATA></DATAPACKET>"
            << false << "NOME = 'x' WHERE 1 = 1 OR ID IN (?, ?, ?) --" << intactos;
        QTest::newRow("campo-que-a-tabela-nao-tem")
            << inicio + id + nome + "<FIELD attrname=\"SALDO\" fieldtype=\"i4\"/></FIELDS><PARAMS CHANGE_LOG=\"1 0 4\"/></METADATA>"
                   "<ROWDATA><ROW RowState=\"4\" ID=\"4\" NOME=\"quatro\" SALDO=\"1\"/></ROWDATA></DATAPACKET>"
            << false << "SALDO" << intactos;
        QTest::newRow("alteracao-sem-a-chave")
            << inicio + nome + "</FIELDS><PARAMS CHANGE_LOG=\"2 1 8\"/></METADATA><ROWDATA><ROW RowState=\"1\" NOME=\"um\"/>"
                               "<ROW RowState=\"8\" NOME=\"novo\"/></ROWDATA></DATAPACKET>"
            << false << "campo-chave ID" << intactos;
        QTest::newRow("exclusao-sem-a-chave")
            << inicio + nome + "</FIELDS><PARAMS CHANGE_LOG=\"1 1 2\"/></METADATA><ROWDATA><ROW RowState=\"2\" NOME=\"dois\"/>"
                               "</ROWDATA></DATAPACKET>"
            << false << "campo-chave ID" << intactos;
        QTest::newRow("alteracao-com-nomes-em-minusculas")
            << inicio + "<FIELD attrname=\"id\" fieldtype=\"i4\"/><FIELD attrname=\"nome\" fieldtype=\"string\" WIDTH=\"10\"/>"
                        "</FIELDS><PARAMS CHANGE_LOG=\"2 1 8\"/></METADATA><ROWDATA><ROW RowState=\"1\" id=\"2\" nome=\"dois\"/>"
                        "<ROW RowState=\"8\" nome=\"novo\"/></ROWDATA></DATAPACKET>"
            << true << "" << QStringList{"um", "novo", "tres"};
    }
    void salvarSoCamposDaTabela()
    {
        QFETCH(QByteArray, pacote);
        QFETCH(bool, salvou);
        QFETCH(QString, erro);
        QFETCH(QStringList, nomes);
        prepara(2024);
        dm->Conexao.execute(QStringLiteral("RECREATE TABLE T_SALVA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(10))"));
        for (const char *linha : {"1, 'um'", "2, 'dois'", "3, 'tres'"})
            dm->Conexao.execute(QStringLiteral("INSERT INTO T_SALVA VALUES (%1)").arg(QLatin1String(linha)));
        TdmBase b;
        ClientDataSet ds;
        b.registraDataSet(QStringLiteral("cdsSalva"), ds, QStringLiteral("T_SALVA"), {QStringLiteral("ID")});
        QByteArray resultado;
        QCOMPARE(b._Salvar(QStringLiteral("cdsSalva"), pacote, resultado), salvou);
        QVERIFY2(b.MsgErro.contains(erro), qPrintable(b.MsgErro));
        QCOMPARE(resultado.isEmpty(), !salvou);
        const FbResult r = dm->Conexao.select(QStringLiteral("SELECT NOME FROM T_SALVA ORDER BY ID"));
        QStringList depois;
        for (const auto &linha : r.rows)
            depois << linha[0].toString();
        QCOMPARE(depois, nomes);
    }

    // A dataset registered with its fields writes only those.
    void salvarCamposDoConjuntoRegistrado()
    {
        prepara(2024);
        dm->Conexao.execute(QStringLiteral("RECREATE TABLE T_SALVA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(10), SALDO INTEGER)"));
        TdmBase b;
        ClientDataSet ds;
        ds.addField(QStringLiteral("ID"), FieldType::Integer);
        ds.addField(QStringLiteral("NOME"), FieldType::String, 10);
        ds.createDataSet();
        b.registraDataSet(QStringLiteral("cdsSalva"), ds, QStringLiteral("T_SALVA"), {QStringLiteral("ID")});
        ClientDataSet origem;
        origem.addField(QStringLiteral("ID"), FieldType::Integer);
        origem.addField(QStringLiteral("NOME"), FieldType::String, 10);
        origem.addField(QStringLiteral("SALDO"), FieldType::Integer);
        origem.createDataSet();
        origem.appendRecord({1, QStringLiteral("um"), 7});
        QByteArray resultado;
        QVERIFY(!b._Salvar(QStringLiteral("cdsSalva"), DataPacket::write(origem), resultado));
        QVERIFY2(b.MsgErro.contains(QStringLiteral("SALDO")), qPrintable(b.MsgErro));
        QCOMPARE(dm->Conexao.select(QStringLiteral("SELECT COUNT(*) FROM T_SALVA")).rows[0][0].toInt(), 0);
        ClientDataSet certo;
        certo.addField(QStringLiteral("ID"), FieldType::Integer);
        certo.addField(QStringLiteral("NOME"), FieldType::String, 10);
        certo.createDataSet();
        certo.appendRecord({1, QStringLiteral("um")});
        b.LimparMsgs();
        QVERIFY2(b._Salvar(QStringLiteral("cdsSalva"), DataPacket::write(certo), resultado), qPrintable(b.MsgErro));
        const FbResult r = dm->Conexao.select(QStringLiteral("SELECT ID, NOME, SALDO FROM T_SALVA"));
        QCOMPARE(r.rows.size(), std::size_t(1));
        QCOMPARE(r.rows[0][1].toString(), QStringLiteral("um"));
        QVERIFY(r.rows[0][2].isNull());
    }

    // ------------------------------------------------ the two ways of writing the queries

    // The statements write the liquidated and paid stages starting from the
    // allocations and name their totals afterwards; written plainly, the
    // same queries must give the same rows. Each statement, era and reserve
    // option, every stage over the quarter and the year, every row of every
    // query compared, on the known answers plus rows the plain joins treat
    // on their own: a category and a revenue code without a name, a
    // commitment without a category, a reserve with its annulment,
    // liquidation and payment, liquidations annulled in part, one without
    // an amount and some outside the quarter.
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
        // The FUNDEB statement's rows of blocks II and III as printed, and
        // each block's sum in cents.
        QStringList blocos;
        QList<qint64> somas;
        auto roda = [&](RegrasEducacao::Plano plano, const QString &de, const QString &ate, const QString &estagio,
                        std::optional<bool> emLista = false) {
            std::vector<std::pair<QString, FbParams>> capturadas;
            RegrasEducacao::definePlano(plano);
            TdmDemonstrativo::defineObservadorConsultas(
                [&capturadas](const QString &sql, const FbParams &p) { capturadas.emplace_back(sql, p); });
            const std::unique_ptr<TdmDemonstrativo> m = modulo(fundebStmt);
            if (fundebStmt)
                static_cast<TdmFundefPeriodo &>(*m).emLista = emLista;
            periodo(de, ate, estagio);
            m->botaoImprimir();
            TdmDemonstrativo::defineObservadorConsultas({});
            RegrasEducacao::definePlano(RegrasEducacao::Plano::PelasFichas);
            blocos.clear();
            somas.clear();
            if (fundebStmt) {
                const auto &v = static_cast<TdmFundefPeriodo &>(*m).valores();
                for (const auto *linhas : {&v.linhasPagamento, &v.linhasOutras}) {
                    blocos << QStringLiteral("--");
                    double soma = 0;
                    for (const auto &linha : *linhas)
                        soma += linha.at(2).toDouble();
                    somas << qRound64(soma * 100);
                    for (const auto &linha : *linhas) {
                        QStringList t;
                        for (const DbValue &x : linha)
                            t << (x.isNull() ? QStringLiteral("<null>") : x.toString());
                        blocos << t.join(QLatin1Char('|'));
                    }
                }
            }
            std::vector<Consulta> consultas;
            for (const auto &[sql, p] : capturadas) {
                consultas.push_back(Consulta{sql, RespostasEducacao::linhasDaConsulta(dm->Conexao, sql, p)});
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
                const QStringList blocosSimples = blocos;
                const auto fichas = roda(RegrasEducacao::Plano::PelasFichas, QLatin1String(de), QLatin1String(ate), estagio);
                QCOMPARE(blocos, blocosSimples);
                // Over the quarter the FUNDEB statement's liquidated and
                // paid stages read both blocks in one pass (one query for
                // two): its rows are the blocks' rows compared above.
                const bool trimestre = QLatin1String(de) == QLatin1String("01042024");
                const bool umaPassagem = fundebStmt && estagio != QLatin1String("EMPENHADA") && trimestre;
                // The paid blocks of the quarter by hand (the known answers
                // and the rows above): each block's allocations by the era's
                // sources or kind, the shares of 1 April to 30 June; the
                // reserve clause on the pay block from 2019 and on both
                // from 2022 (leaving out reserve 20 and annulment 21).
                if (fundebStmt && estagio == QLatin1String("PAGA") && trimestre) {
                    const QList<qint64> esperadas = ano == 2018   ? QList<qint64>{333000, 112700}
                                                    : ano == 2019 ? QList<qint64>{160000, 48000}
                                                    : ano == 2021 ? QList<qint64>{230000, 48000}
                                                    : rd == QLatin1String("T") ? QList<qint64>{94000, 65400}
                                                                               : QList<qint64>{86500, 65400};
                    QCOMPARE(somas, esperadas);
                }
                QVERIFY2(m_docs.size() == 2 && fichas.size() + (umaPassagem ? 1 : 0) == simples.size(), qPrintable(caso));
                QVERIFY2(!fundebStmt || blocos.size() > 2, qPrintable(caso));
                bool diferem = umaPassagem;
                int linhas = 0;
                for (const Consulta &c : simples)
                    linhas += int(c.linhas.size());
                for (std::size_t i = 0; !umaPassagem && i < simples.size(); ++i) {
                    diferem = diferem || fichas[i].sql != simples[i].sql;
                    QVERIFY2(fichas[i].linhas == simples[i].linhas,
                             qPrintable(QStringLiteral("%1: %2\n  plain: %3\n  rewritten: %4")
                                            .arg(caso, fichas[i].sql, simples[i].linhas.join(QStringLiteral("; ")),
                                                 fichas[i].linhas.join(QStringLiteral("; ")))));
                }
                QVERIFY2(linhas > 0, qPrintable(caso));
                // Over the quarter and the year the two texts always differ.
                QVERIFY2(diferem, qPrintable(caso));
                QVERIFY2(DumpTexto(m_docs[1]) == DumpTexto(m_docs[0]), qPrintable(caso));
                // The FUNDEB statement's committed stage through a list of
                // each block's allocations: the blocks' rows and every row
                // of its sums as the plain queries give them (the lists'
                // allocations read first, two queries more).
                if (fundebStmt && estagio == QLatin1String("EMPENHADA")) {
                    const auto listas = roda(RegrasEducacao::Plano::PelasFichas, QLatin1String(de), QLatin1String(ate), estagio, true);
                    QCOMPARE(blocos, blocosSimples);
                    // each query's rows (the sums come before the
                    // transfers up to 2018: compared as a set)
                    QStringList somasListas, somasSimples;
                    int fichasLidas = 0, emLista = 0;
                    for (const Consulta &c : listas) {
                        if (c.sql.contains(QRegularExpression(QStringLiteral("^SELECT (A|DESDIS)\\.FICHA FROM")))) {
                            fichasLidas += int(c.linhas.size());
                            continue;
                        }
                        emLista += c.sql.contains(QLatin1String("FICHA IN (")) ? 1 : 0;
                        somasListas << c.linhas.join(QStringLiteral("; "));
                    }
                    for (const Consulta &c : simples)
                        somasSimples << c.linhas.join(QStringLiteral("; "));
                    somasListas.sort();
                    somasSimples.sort();
                    QVERIFY2(fichasLidas > 0 && emLista > 0, qPrintable(caso));
                    QCOMPARE(somasListas, somasSimples);
                    QVERIFY2(m_docs.size() == 3 && DumpTexto(m_docs[2]) == DumpTexto(m_docs[0]), qPrintable(caso));
                }
            }
    }
};

QTEST_MAIN(TestStatements)
#include "test_statements.moc"
