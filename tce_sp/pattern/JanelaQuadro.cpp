/*
 * Builds the dialog common to the tables and runs its print click as one sequence in a single
 * call: check, computation into Q, XML save, preview, workbook export. The subclass supplies the
 * table through the virtual steps, and the Definicao switches the variants. Steps hand data on
 * through Q and m_avisoPlano, so their order matters: the notice and the entity record are ready
 * before the report is built. Clean-up hangs on destructors, so an error thrown in a step still
 * undoes the wait window and the disabled buttons. The wait window variable and the export dialogs
 * are shared by the whole process.
 */
#include "tce_sp/pattern/JanelaQuadro.h"

#include "framework/connection/BaseDados.h"
#include "framework/errors/TfrmAppException.h"
#include "framework/windows/FuncoesUi.h"
#include "framework/windows/TForm.h"
#include "framework/windows/UAguardeVista.h"
#include "framework/workbook/PlanilhaExcel.h"
#include "statements/pattern/RegrasEducacao.h"
#include "statements/pattern/TdmDemonstrativo.h"
#include "tce_sp/pattern/LinhasQuadro.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Passed where dm is null. It is static because the header's Entidade receives it by reference and
// lives as long as the window.
ClientDataSet &semRegistro()
{
    static ClientDataSet vazio;
    return vazio;
}

// A local static exists from its first use, so a caller need not care about initialisation order
// between source files. Its functions start empty, which dialogosExportacao reads as "use the
// standard boxes".
DialogosExportacao &dialogosDefinidos()
{
    static DialogosExportacao d;
    return d;
}

// The office's automation reached only when the export writes (after the
// user said Yes): a run without an office never starts one.
class PlanilhaDaExecucao : public Planilha
{
public:
    void abre(const QString &caminho) override { PlanilhaExcel::automacao().abre(caminho); }
    void selecionaFolha(const QString &folha) override { PlanilhaExcel::automacao().selecionaFolha(folha); }
    void mostra() override { PlanilhaExcel::automacao().mostra(); }
    ResultadoMacro executaMacro(const QString &nome) override { return PlanilhaExcel::automacao().executaMacro(nome); }
    void escreveNumero(const QString &folha, const QString &c, double valor) override
    {
        PlanilhaExcel::automacao().escreveNumero(folha, c, valor);
    }
    void escreveTexto(const QString &folha, const QString &c, const QString &texto) override
    {
        PlanilhaExcel::automacao().escreveTexto(folha, c, texto);
    }
    QString leTexto(const QString &folha, const QString &c) override
    {
        return PlanilhaExcel::automacao().leTexto(folha, c);
    }
    void limpa(const QString &folha, const QString &intervalo) override
    {
        PlanilhaExcel::automacao().limpa(folha, intervalo);
    }
};

// The pairs go first: replacing the lone "\r" first would turn each "\r\n" into two line breaks.
// "a\r\nb\rc" becomes "a\nb\nc".
QString linhasDaCaixa(QString texto)
{
    return texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// The run's own wait window in the shared variable, with the earlier one
// given back when the run ends, however it ends.
class Espera
{
public:
    explicit Espera(int maximo) : m_anterior(frmAguardeVista)
    {
        m_janela = new TfrmAguardeVista;
        m_janela->Tag = 99;
        m_janela->Progress->setMaximum(maximo);
        frmAguardeVista = m_janela;
        m_janela->show();
        // show() only queues the painting, and the run then keeps the event loop busy, so the
        // window is drawn here at once.
        m_janela->repaint();
    }
    ~Espera()
    {
        delete m_janela.data();
        frmAguardeVista = m_anterior;
    }
    Espera(const Espera &) = delete;
    Espera &operator=(const Espera &) = delete;

private:
    // Becomes null if something else deletes the window during the run; the destructor's delete
    // then does nothing instead of freeing it twice.
    QPointer<TfrmAguardeVista> m_janela;
    TfrmAguardeVista *m_anterior;
};

} // namespace

// Digit and position must stay in step: trimestre() reads the leading digit, indiceTrimestre() the
// position. The third item gives quarter 3 and index 2.
const QStringList JanelaQuadro::itensTrimestre{
    QStringLiteral("1 - Janeiro - Fevereiro - Março"), QStringLiteral("2 - Abril - Maio - Junho"),
    QStringLiteral("3 - Julho -  Agosto - Setembro"), QStringLiteral("4 - Outubro - Novembro - Dezembro")};
const QString JanelaQuadro::mensagemTrimestre = QStringLiteral("Especifique o Trimestre!");

JanelaQuadro::JanelaQuadro(Definicao definicao, QWidget *parent) : QDialog(parent), m_def(std::move(definicao))
{
    setWindowTitle(m_def.caption);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPointSize(8);
    setFont(fonte);
    setMinimumSize(440, 200);

    auto *layout = new QVBoxLayout(this);
    PnTitulo = new QLabel(m_def.titulo, this);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    PnTitulo->setAlignment(Qt::AlignCenter);
    PnTitulo->setFixedHeight(29);
    PnTitulo->setStyleSheet(QStringLiteral(
        "QLabel { color: #C0FFC0; font-weight: bold; font-family: Tahoma;"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #008080, stop:1 #80C0C0); }"));
    layout->addWidget(PnTitulo);

    Panel1 = new QLabel(QStringLiteral("Trimestre de Referência"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setStyleSheet(QStringLiteral("QLabel { color: white; background: #008080; padding: 2px; }"));
    layout->addWidget(Panel1);
    combomes = new QComboBox(this);
    combomes->setObjectName(QStringLiteral("combomes"));
    combomes->setEditable(false);
    combomes->addItems(itensTrimestre);
    // Adding items to an empty combo selects the first one. Without this reset confere() would
    // accept quarter 1 although nobody chose it.
    combomes->setCurrentIndex(-1);
    layout->addWidget(combomes);

    // Created here because a subclass adds its controls through corpo() in its own constructor,
    // which runs after this one. The stretch below keeps them together at the top.
    m_corpo = new QVBoxLayout;
    layout->addLayout(m_corpo);
    layout->addStretch(1);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *barra = new QHBoxLayout(Panel2);
    BtnImprimir = new QPushButton(QStringLiteral("&Imprimir"), Panel2);
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    btncancel = new QPushButton(QStringLiteral("Fechar"), Panel2);
    btncancel->setObjectName(QStringLiteral("btncancel"));
    spHelp = new QPushButton(Panel2);
    spHelp->setObjectName(QStringLiteral("spHelp"));
    spHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    spHelp->setToolTip(QStringLiteral("Ajuda"));
    // Buttons in a QDialog are auto-default, so Enter in the combo would otherwise press one of
    // them and could start a run.
    for (QPushButton *b : {BtnImprimir, btncancel, spHelp}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    barra->addWidget(BtnImprimir);
    barra->addStretch(1);
    barra->addWidget(btncancel);
    barra->addWidget(spHelp);
    layout->addWidget(Panel2);
    setTabOrder(BtnImprimir, btncancel);

    m_entidade = std::make_unique<RelatorioQuadro::Entidade>(dm ? dm->cdsCliente : semRegistro(),
                                                              dm ? dm->cdsLogo : semRegistro());

    // The guard sits in the connection, not in BtnImprimirClick itself, so code that calls the
    // routine directly receives its exceptions.
    connect(BtnImprimir, &QPushButton::clicked, this, guarded([this] { BtnImprimirClick(); }));
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(spHelp, &QPushButton::clicked, this, guarded([this] { spHelpClick(); }));
}

JanelaQuadro::~JanelaQuadro() = default;

void JanelaQuadro::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored;
    // only a show made by the program counts as a page view.
    if (m_def.registraPagina && !event->spontaneous())
        aoMostrarJanela(*this);
}

void JanelaQuadro::spHelpClick()
{
    if (dm)
        ChamaHelp(m_def.topicoAjuda, dm->Conexao, this);
}

// "3 - Julho -  Agosto - Setembro" gives "3", hence 3. A first character that is no digit converts
// to 0 and falls out of the range check, so it also counts as no choice.
int JanelaQuadro::trimestre() const
{
    const QString texto = combomes->currentText().trimmed();
    if (texto.isEmpty())
        return 0;
    const int q = texto.left(1).toInt();
    return q >= 1 && q <= 4 ? q : 0;
}

int JanelaQuadro::indiceTrimestre() const
{
    return combomes->currentIndex();
}

bool JanelaQuadro::confere()
{
    if (!combomes->currentText().trimmed().isEmpty())
        return true;
    TdmDemonstrativo::mensagem(mensagemTrimestre,
                               m_def.mensagemSimples ? TipoMensagem::Personalizada : TipoMensagem::Informacao);
    combomes->setFocus();
    return false;
}

void JanelaQuadro::BtnImprimirClick()
{
    // Declared before fim, so it is destroyed after it: Q is closed and the buttons are back
    // before the wait window goes. On a failed check only this object exists, and Q stays
    // untouched.
    std::unique_ptr<Espera> espera;
    if (m_def.esperaAntesDaConferencia)
        espera = std::make_unique<Espera>(m_def.maximoProgresso);
    if (!confere())
        return;
    if (!espera)
        espera = std::make_unique<Espera>(m_def.maximoProgresso);

    // the buttons come back and, where the table says so, the line table
    // closes however the run ends
    struct Fim
    {
        JanelaQuadro &j;
        bool botoes;
        bool fechaLinhas;
        ~Fim()
        {
            // Runs on a normal return and while an exception unwinds. It must therefore be set up
            // before the buttons are disabled and before calcula() can throw.
            if (fechaLinhas)
                j.Q.close();
            if (botoes) {
                j.BtnImprimir->setEnabled(true);
                j.btncancel->setEnabled(true);
            }
        }
    } fim{*this, m_def.desabilitaBotoes, m_def.fechaLinhasSempre};
    if (m_def.desabilitaBotoes) {
        BtnImprimir->setEnabled(false);
        btncancel->setEnabled(false);
    }

    calcula();
    // Assigned anew at every run, to empty when the table names no revenue chart or dm is null, so
    // no notice survives from an earlier run. It precedes preparaImpressao() and criaRelatorio(),
    // which can read it through avisoPlano().
    m_avisoPlano = m_def.planoReceitas && dm
                       ? RegrasEducacao::avisoPlanoReceitas(RegrasEducacao::planoReceitasDaBase(dm->Conexao), *m_def.planoReceitas,
                                                            m_def.faltaPlano)
                       : QString();
    if (dm)
        dm->carregaRegistros();
    preparaImpressao();
    // Without a file name neither index is applied, Q keeps the order calcula() left, and
    // ultimoXml() still returns its earlier value. With one, Q stays in indiceXml order for the
    // report unless indiceAposXml replaces it.
    if (!m_def.arquivoXml.isEmpty()) {
        m_ultimoXml = LinhasQuadro::gravaXml(Q, m_def.arquivoXml, m_def.indiceXml);
        if (!m_def.indiceAposXml.isEmpty())
            Q.setIndexFieldNames(m_def.indiceAposXml);
    }
    {
        // The inner block destroys the report before the export starts, since exporta() may filter
        // Q, as leLinhas does, while reading its lines.
        const std::unique_ptr<Relatorio> relatorio = criaRelatorio();
        // read by the window's titles ("QUADRO 02 - D - Despesas com Recursos Adicionais")
        relatorio->nomeExibido = m_def.caption + QStringLiteral(" - ") + m_def.titulo;
        RelatorioQuadro::aplicaConvencoes(*relatorio, dm ? dm->cdsLogo : semRegistro(), DestaqueImpressao);
        TdmDemonstrativo::imprimeRelatorio(*relatorio);
    }
    // The call must stay first in the condition: behind the flags, && would skip the export for
    // tables that always close Q. A refused export leaves Q open unless fechaLinhasSempre is set.
    if (exportaPlanilha() && !m_def.fechaLinhasSempre && m_def.fechaLinhasAposExportar)
        Q.close();
}

bool JanelaQuadro::exportaPlanilha()
{
    // the question and the boxes of the export never stand behind the run's
    // wait window (the preview has put it away already)
    escondeJanelasEspera();
    if (!podeExportar())
        return false;
    // Declared before exportacao, which keeps a reference to it and so must be destroyed first.
    PlanilhaDaExecucao planilha;
    ExportacaoPlanilha exportacao(planilha, planilhaQuadro(m_def.quadro), indiceExportacao(),
                                  dialogosExportacao(this));
    // False means nothing was written, so the caller does not treat the export as completed. An
    // exception in exporta() skips conclui() and its list of dropped lines.
    if (!exportacao.inicia())
        return false;
    exporta(exportacao);
    exportacao.conclui();
    return true;
}

void JanelaQuadro::defineDialogosExportacao(DialogosExportacao dialogos)
{
    dialogosDefinidos() = std::move(dialogos);
}

// Works on a copy and fills each missing function separately, so a caller may replace just one.
// procuraPlanilha stays empty when not given, which selects the main window's browse button.
DialogosExportacao JanelaQuadro::dialogosExportacao(QWidget *pai)
{
    DialogosExportacao d = dialogosDefinidos();
    QPointer<QWidget> dono(pai);
    if (!d.pergunta)
        d.pergunta = [dono](const QString &texto, const QString &titulo) {
            // No is the default button, so a stray Enter does not start the export.
            return QMessageBox::question(dono, titulo, linhasDaCaixa(texto), QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::No) == QMessageBox::Yes;
        };
    if (!d.erro)
        d.erro = [dono](const QString &texto, const QString &titulo) {
            QMessageBox::critical(dono, titulo, linhasDaCaixa(texto));
        };
    if (!d.aviso)
        d.aviso = [dono](const QString &texto, const QString &titulo) {
            QMessageBox::warning(dono, titulo, linhasDaCaixa(texto));
        };
    if (!d.andamento)
        // the run's wait window says what the export waits for (the office
        // may take a while to start)
        d.andamento = [](const QString &texto) {
            if (!frmAguardeVista || !frmAguardeVista->Lmens1)
                return;
            frmAguardeVista->Lmens1->setText(texto);
            // exportaPlanilha() put the wait window away before the question, so it is shown again
            // here, and painted at once because the office call that follows blocks.
            frmAguardeVista->show();
            frmAguardeVista->raise();
            frmAguardeVista->repaint();
        };
    return d;
}

// Asked at each call and not stored, so a change of plan reaches windows already open.
bool JanelaQuadro::porLinha()
{
    return RegrasEducacao::plano() == RegrasEducacao::Plano::ComoEscrito;
}
