#include "framework/connection/BaseDados.h"
#include "framework/data/DataPacket.h"
#include "framework/errors/TfrmAppException.h"
#include "framework/firebird/FbClient.h"
#include "framework/reports/RelatorioPaginas.h"
#include "framework/windows/UAguardeVista.h"
#include "framework/workbook/PlanilhaExcel.h"
#include "statements/pattern/TdmDemonstrativo.h"
#include "tce_sp/pattern/JanelaQuadro.h"
#include "tce_sp/pattern/LinhasQuadro.h"
#include "tests/support/AmbienteQuadros.h"
#include "tests/support/DiscoCheio.h"
#include "tests/support/PlanilhaMemoria.h"
#include "tests/support/TestDatabase.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <stdexcept>

// The frame of the TCE-SP table windows: the quarter combo, the step order
// of the print routine (check, wait window, buttons, computation, XML file,
// preview, export; the preview and the export's question never behind the
// wait window), what every exit path puts back, the atomic XML file and the
// report conventions (paper, shading of every other line).
namespace {

// A table of three lines under the frame, recording what it sees.
class JanelaTeste : public JanelaQuadro
{
public:
    explicit JanelaTeste(Definicao d) : JanelaQuadro(std::move(d), nullptr) {}

    bool falha = false;
    int execucoes = 0;
    bool botoesDuranteCalculo = true;
    bool esperaDuranteCalculo = false;
    // fills the disk right before the XML file is written (and nothing
    // else: the database is not written meanwhile): room for the lock
    // file's record (about 200 bytes at most), not for the table (about
    // 700)
    bool encheDisco = false;
    std::unique_ptr<DiscoCheio> disco;

    using JanelaQuadro::Q;

protected:
    void calcula() override
    {
        ++execucoes;
        botoesDuranteCalculo = BtnImprimir->isEnabled() || btncancel->isEnabled();
        esperaDuranteCalculo = frmAguardeVista && frmAguardeVista->isVisible();
        LinhasQuadro::redefine(Q, {{QStringLiteral("TIPO"), FieldType::Float},
                                   {QStringLiteral("CATEC"), FieldType::String, 17},
                                   {QStringLiteral("ACUMULADO"), FieldType::Float},
                                   {QStringLiteral("LIQUIDADO"), FieldType::Float},
                                   {QStringLiteral("ACUMULADOPAGO"), FieldType::Float}},
                               QStringLiteral("TIPO;CATEC"));
        Q.appendRecord({2.0, QStringLiteral("3.3.90.30"), 30.5, 0.0, 0.0});
        Q.appendRecord({1.0, QStringLiteral("3.1.90.11"), 100.25, 0.0, 50.0});
        Q.appendRecord({1.0, QStringLiteral("3.1.90.13"), 7.0, 0.0, 0.0});
        if (falha)
            throw std::runtime_error("falha no cálculo");
    }

    void preparaImpressao() override
    {
        if (encheDisco)
            disco = std::make_unique<DiscoCheio>(400);
    }

    std::unique_ptr<Relatorio> criaRelatorio() override
    {
        auto r = std::make_unique<Relatorio>(QStringLiteral("Relatorio"));
        RelatorioQuadro::configura(*r, true);
        r->pipeline = &ppQ();
        RelatorioQuadro::adicionaCabecalho(r->cabecalho, entidade(), QStringLiteral("QUADRO TESTE"),
                                           QStringLiteral("TÍTULO"), 284);
        r->cabecalho.altura = 22;
        r->detalhe.altura = 4;
        RelatorioQuadro::adicionaSombraAlternada(*r, 284);
        r->detalhe.adiciona<TextoBD>(QStringLiteral("CATEC"), QRectF(0, 0, 30, 4), &ppQ(), QStringLiteral("CATEC"));
        RelatorioQuadro::adicionaQuantia(r->detalhe, QStringLiteral("ACUMULADO"), QRectF(40, 0, 30, 4), &ppQ(),
                                         QStringLiteral("ACUMULADO"));
        return r;
    }

    void exporta(ExportacaoPlanilha &e) override
    {
        e.incluiLinha(11, leLinhas(Q, QStringLiteral("CATEC = '3.1.90.11'"), QStringLiteral("ACUMULADO")));
    }
};

JanelaQuadro::Definicao definicao()
{
    JanelaQuadro::Definicao d;
    d.caption = QStringLiteral("QUADRO TESTE");
    d.titulo = QStringLiteral("Teste");
    d.topicoAjuda = QStringLiteral("::/teste.htm");
    d.quadro = QuadroTCESP::Q02C;
    d.arquivoXml = QStringLiteral("QUADRO_TESTE.XML");
    d.indiceXml = QStringLiteral("TIPO");
    return d;
}

QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestQuadrosTcesp : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Tdm> m_dm;
    std::vector<DocumentoRelatorio> m_docs;
    QList<QPair<QString, TipoMensagem>> m_msgs;
    QList<bool> m_esperaNaMensagem; // whether a wait window existed when a message showed
    // whether a wait window showed when a message, the preview and the
    // export's question showed
    QList<bool> m_esperaVisivelNaMensagem, m_esperaVisivelNoRelatorio, m_esperaVisivelNaPergunta;
    PlanilhaMemoria *m_planilha = nullptr;
    bool m_respostaExporta = false;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString pasta = m_dir.path() + QStringLiteral("/demo");
        TestDatabase::copyExercise(QStringLiteral("demo"), pasta);
        qputenv("KORV_INI_DIR", pasta.toUtf8());
        m_dm = std::make_unique<Tdm>();
        dm = m_dm.get();
        TdmDemonstrativo::defineSaida([this](const DocumentoRelatorio &d) {
            m_docs.push_back(d);
            m_esperaVisivelNoRelatorio.append(janelaEsperaVisivel());
        });
        TdmDemonstrativo::defineAviso([this](const QString &t, TipoMensagem tipo) {
            m_msgs.append({t, tipo});
            m_esperaNaMensagem.append(frmAguardeVista != nullptr);
            m_esperaVisivelNaMensagem.append(janelaEsperaVisivel());
        });
        QVERIFY(!AmbienteQuadros::caminhoPlanilha(m_dir.path()).isEmpty());
        AmbienteQuadros::planilhaEmMemoria(m_planilha);
        AmbienteQuadros::respondeExportacao([this] {
            m_esperaVisivelNaPergunta.append(janelaEsperaVisivel());
            return m_respostaExporta;
        });
    }

    void init()
    {
        m_docs.clear();
        m_msgs.clear();
        m_esperaNaMensagem.clear();
        m_esperaVisivelNaMensagem.clear();
        m_esperaVisivelNoRelatorio.clear();
        m_esperaVisivelNaPergunta.clear();
        m_respostaExporta = false;
        frmAguardeVista = nullptr;
        QFile::remove(LinhasQuadro::caminhoXml(QStringLiteral("QUADRO_TESTE.XML")));
    }

    void cleanupTestCase()
    {
        AmbienteQuadros::desfaz();
        m_dm.reset();
        dm = nullptr;
        FbClient::shutdown();
    }

    // The four items with their texts; the quarter is the item's first
    // character and the workbook column follows the item's index.
    void trimestres_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("texto");
        QTest::newRow("1º trimestre") << 0 << QStringLiteral("1 - Janeiro - Fevereiro - Março");
        QTest::newRow("2º trimestre") << 1 << QStringLiteral("2 - Abril - Maio - Junho");
        QTest::newRow("3º trimestre: dois brancos antes de Agosto") << 2 << QStringLiteral("3 - Julho -  Agosto - Setembro");
        QTest::newRow("4º trimestre") << 3 << QStringLiteral("4 - Outubro - Novembro - Dezembro");
    }
    void trimestres()
    {
        QFETCH(int, indice);
        QFETCH(QString, texto);
        JanelaTeste j(definicao());
        QCOMPARE(j.combomes->count(), 4);
        QCOMPARE(j.combomes->currentIndex(), -1);
        QCOMPARE(j.trimestre(), 0);
        j.combomes->setCurrentIndex(indice);
        QCOMPARE(j.combomes->currentText(), texto);
        QCOMPARE(j.trimestre(), indice + 1);
        QCOMPARE(j.indiceTrimestre(), indice);
        QCOMPARE(LinhasQuadro::textoMeses(LinhasQuadro::mesesAte(indice + 1)).count(QLatin1Char(',')), 3 * (indice + 1) - 1);
    }

    // No quarter: the message, the focus on the combo, nothing computed or
    // written; 02-A and 02-B show the wait window first and free it.
    void semTrimestre_data()
    {
        QTest::addColumn<bool>("esperaAntes");
        QTest::addColumn<bool>("simples");
        QTest::addColumn<int>("tipo");
        QTest::newRow("02-C: informação, sem janela de espera") << false << false << int(TipoMensagem::Informacao);
        QTest::newRow("02-A: janela de espera antes, liberada") << true << false << int(TipoMensagem::Informacao);
        QTest::newRow("01-A: mensagem simples") << false << true << int(TipoMensagem::Personalizada);
    }
    void semTrimestre()
    {
        QFETCH(bool, esperaAntes);
        QFETCH(bool, simples);
        QFETCH(int, tipo);
        JanelaQuadro::Definicao d = definicao();
        d.esperaAntesDaConferencia = esperaAntes;
        d.mensagemSimples = simples;
        JanelaTeste j(d);
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        j.BtnImprimir->setFocus();
        j.BtnImprimirClick();
        QCOMPARE(m_msgs.size(), 1);
        QCOMPARE(m_msgs[0].first, QStringLiteral("Especifique o Trimestre!"));
        QCOMPARE(int(m_msgs[0].second), tipo);
        QCOMPARE(m_esperaNaMensagem[0], esperaAntes);
        // it exists, but the message does not stand behind it
        QCOMPARE(m_esperaVisivelNaMensagem, QList<bool>{false});
        QVERIFY(j.combomes->hasFocus());
        QCOMPARE(j.execucoes, 0);
        QVERIFY(m_docs.empty());
        QVERIFY(!QFile::exists(LinhasQuadro::caminhoXml(QStringLiteral("QUADRO_TESTE.XML"))));
        QVERIFY(!frmAguardeVista);
        QVERIFY(j.BtnImprimir->isEnabled());
    }

    // A run: the buttons disabled and the wait window shown while it
    // computes, then the XML file (read back: three lines in TIPO order),
    // the landscape A4 report, buttons enabled and wait window gone. Twice
    // in a row: the table is rebuilt and the file overwritten.
    void execucao()
    {
        JanelaTeste j(definicao());
        j.combomes->setCurrentIndex(1);
        for (int vez = 1; vez <= 2; ++vez) {
            j.BtnImprimirClick();
            QCOMPARE(j.execucoes, vez);
            QVERIFY(!j.botoesDuranteCalculo);
            QVERIFY(j.esperaDuranteCalculo);
            QVERIFY(!frmAguardeVista);
            QVERIFY(j.BtnImprimir->isEnabled());
            QVERIFY(j.btncancel->isEnabled());
            QCOMPARE(int(m_docs.size()), vez);
        }
        const DocumentoRelatorio &doc = m_docs.back();
        QVERIFY(doc.paisagem);
        QCOMPARE(doc.nomePapel, QStringLiteral("A4"));
        QCOMPARE(doc.preview.estado, ConfiguracaoPreview::Estado::Maximizado);
        QCOMPARE(doc.preview.zoom, 100);
        ClientDataSet lido;
        DataPacket::loadFromFile(lido, LinhasQuadro::caminhoXml(QStringLiteral("QUADRO_TESTE.XML")));
        QCOMPARE(lido.recordCount(), 3);
        QStringList catec;
        for (lido.first(); !lido.eof(); lido.next())
            catec << lido.asString(QStringLiteral("CATEC"));
        // by TIPO alone, lines of a block in the order they were added
        QCOMPARE(catec, QStringList({QStringLiteral("3.1.90.11"), QStringLiteral("3.1.90.13"), QStringLiteral("3.3.90.30")}));
        QCOMPARE(j.ultimoXml(), LinhasQuadro::caminhoXml(QStringLiteral("QUADRO_TESTE.XML")));
        QVERIFY(j.ultimoXml().contains(QStringLiteral("ARQ")));
    }

    // An error in any step leaves the routine with the wait window freed,
    // the buttons enabled and the old XML file as it was; the error
    // reaches the caller (the global handler).
    void erro_data()
    {
        QTest::addColumn<bool>("noCalculo");
        QTest::newRow("erro no cálculo") << true;
        QTest::newRow("disco cheio na gravação do XML") << false;
    }
    void erro()
    {
        QFETCH(bool, noCalculo);
        const QString caminho = LinhasQuadro::caminhoXml(QStringLiteral("QUADRO_TESTE.XML"));
        const QByteArray velho = QByteArrayLiteral("<?xml version=\"1.0\"?><antigo/>");
        {
            QFile f(caminho);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(velho);
        }
        JanelaQuadro::Definicao d = definicao();
        d.fechaLinhasSempre = true;
        JanelaTeste j(d);
        j.falha = noCalculo;
        j.combomes->setCurrentIndex(0);
        j.encheDisco = !noCalculo;
        QString mensagem;
        try {
            j.BtnImprimirClick();
        } catch (const std::exception &e) {
            mensagem = QString::fromUtf8(e.what());
        }
        j.disco.reset();
        // the disk full: the file named, the cause in Portuguese
        QCOMPARE(mensagem, noCalculo ? QStringLiteral("falha no cálculo")
                                     : QStringLiteral("Não foi possível gravar \"%1\" (escrita): o arquivo excede o tamanho "
                                                      "máximo permitido.")
                                           .arg(QFileInfo(caminho).absoluteFilePath()));
        QVERIFY(!frmAguardeVista);
        QVERIFY(j.BtnImprimir->isEnabled());
        QVERIFY(j.btncancel->isEnabled());
        QVERIFY(!j.Q.isActive());
        QVERIFY(m_docs.empty());
        QCOMPARE(le(caminho), velho);
        QCOMPARE(QDir(QFileInfo(caminho).absolutePath()).entryList({QStringLiteral("*QUADRO_TESTE*")}, QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("QUADRO_TESTE.XML")});
    }

    // The export after the preview: No writes nothing and keeps the line
    // table; Yes writes the quarter column of the chosen item and closes
    // the line table afterwards.
    void exportacao_data()
    {
        QTest::addColumn<bool>("sim");
        QTest::newRow("Não: nada escrito") << false;
        QTest::newRow("Sim: coluna do 3º trimestre") << true;
    }
    void exportacao()
    {
        QFETCH(bool, sim);
        m_respostaExporta = sim;
        m_planilha = nullptr;
        PlanilhaExcel::defineFabrica([this] {
            auto p = std::make_unique<PlanilhaMemoria>();
            p->macros.insert(QStringLiteral("LimparColQuadro2C"), [](PlanilhaMemoria &) {});
            m_planilha = p.get();
            return p;
        });
        JanelaTeste j(definicao());
        j.combomes->setCurrentIndex(2);
        j.BtnImprimirClick();
        QVERIFY(j.esperaDuranteCalculo);
        QCOMPARE(int(m_docs.size()), 1);
        // the wait window that showed while the table computed is gone when
        // the preview and the export's question show
        QCOMPARE(m_esperaVisivelNoRelatorio, QList<bool>{false});
        QCOMPARE(m_esperaVisivelNaPergunta, QList<bool>{false});
        if (!sim) {
            QVERIFY(!m_planilha);
            QVERIFY(j.Q.isActive());
            return;
        }
        QVERIFY(m_planilha);
        QCOMPARE(m_planilha->valor(QStringLiteral("FUNDEB"), QStringLiteral("F11")), QVariant(100.25));
        QCOMPARE(m_planilha->valor(QStringLiteral("FUNDEB"), QStringLiteral("I11")), QVariant(50.0));
        // LIQUIDADO is zero: H11 stays as cleared
        QCOMPARE(m_planilha->celulas(QStringLiteral("FUNDEB")).size(), 2);
        QVERIFY(!j.Q.isActive());
    }

    // Every other detail line shaded, the first plain; with the highlight
    // option off the shape prints in the window colour.
    void sombraAlternada_data()
    {
        QTest::addColumn<bool>("destaque");
        QTest::newRow("destaque ligado") << true;
        QTest::newRow("destaque desligado") << false;
    }
    void sombraAlternada()
    {
        QFETCH(bool, destaque);
        const bool antes = DestaqueImpressao;
        DestaqueImpressao = destaque;
        JanelaTeste j(definicao());
        j.combomes->setCurrentIndex(0);
        j.BtnImprimirClick();
        DestaqueImpressao = antes;
        QCOMPARE(int(m_docs.size()), 1);
        QList<int> sombreadas;
        QList<QColor> cores;
        int linha = 0;
        for (const ItemDesenho &i : m_docs[0].paginas.at(0).itens) {
            if (i.banda == QLatin1String("Detalhe") && i.nome == QLatin1String("CATEC"))
                ++linha;
            if (i.nome == QLatin1String("ppShape5")) {
                sombreadas << linha + 1; // the shape prints before the line's texts
                cores << i.corFundo;
            }
        }
        QCOMPARE(sombreadas, QList<int>({2}));
        QCOMPARE(cores.at(0) == QColor(Qt::white), !destaque);
    }

    // The ficha list keeps every number whole, once, in the order met.
    void fichas()
    {
        LinhasQuadro::Fichas f;
        for (int n : {12, 15, 103, 12, 7})
            f.adiciona(n);
        QCOMPARE(f.texto(), QStringLiteral("12,15,103,7"));
        LinhasQuadro::Fichas longa;
        for (int n = 1000; n < 1030; ++n)
            longa.adiciona(n);
        QCOMPARE(longa.texto().size(), 30 * 5 - 1); // 149 characters: nothing cut
        QCOMPARE(LinhasQuadro::Fichas::deTexto(longa.texto()).numeros(), longa.numeros());
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, LinhasQuadro::Fichas::deTexto(QStringLiteral("1,2) OR (1=1")));
    }
};

QTEST_MAIN(TestQuadrosTcesp)
#include "test_quadros_tcesp.moc"
