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
#include "tests/support/RespostasEducacao.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <map>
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
};

QTEST_MAIN(TestStatements)
#include "test_statements.moc"
