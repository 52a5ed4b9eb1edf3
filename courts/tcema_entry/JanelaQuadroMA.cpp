/*
 * Runs the dialog that edits, saves and prints one semester table, for either annex according to
 * the definition it is given. Choosing a semester sets the reference and opens a new store; the
 * models then show that store's rows, one group for each tab, and edits go from the grids into the
 * store. A grid still being edited must be committed before the store is asked for changes or
 * saved, so those paths start with confirmaEdicao. After the store is replaced or its rows change,
 * mostraGrupo must run to point the models at it again. Printing copies the saved rows into an
 * in-memory dataset and builds a new report over it.
 */
#include "courts/tcema_entry/JanelaQuadroMA.h"

#include "courts/tcema_entry/GradeQuadroMA.h"
#include "framework/connection/BaseDados.h"
#include "framework/connection/Configuracao.h"
#include "framework/data/ClientDataSet.h"
#include "framework/data/Currency.h"
#include "framework/data/Formatos.h"
#include "framework/errors/DadosPendentes.h"
#include "framework/errors/TfrmAppException.h"
#include "framework/reports/ConvencoesRelatorio.h"
#include "framework/reports/TdmAssRelatorio.h"
#include "statements/pattern/TdmDemonstrativo.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtDebug>

namespace {

// Returned by reference so that definePergunta and pergunta work on the same object, which is
// created at the first call. An empty function means that the message box is used.
JanelaQuadroMA::Pergunta &perguntaAtual()
{
    static JanelaQuadroMA::Pergunta p;
    return p;
}

std::optional<JanelaQuadroMA::Local> &localAtual()
{
    static std::optional<JanelaQuadroMA::Local> l;
    return l;
}

const QString textoSelecione = QStringLiteral("Selecione um Referência Antes de Continuar!");
const QString textoPendentes = QStringLiteral("Existem alterações não salvas. Deseja salvá-las?");
// Two sections, the second for negative numbers, both with two decimals. The conflict question
// uses it as well as the report, so a value reads the same in both.
const QString moeda = QStringLiteral("#,0.00;-#,0.00");

} // namespace

// The order of the members matters: they are destroyed from last to first, so the report goes
// before the signatures and pipelines it points at, and Q goes after the pipeline that reads it.
struct JanelaQuadroMA::Impressao
{
    ClientDataSet Q;
    std::unique_ptr<PipelineDataSet> pipeline;
    std::unique_ptr<PipelineDataSet> ppCliente, ppLogo;
    std::unique_ptr<TdmAssRelatorio> assinaturas;
    std::unique_ptr<Relatorio> relatorio;
};

// The definition needs at least one tab: with exactly one, abas.front() is shown without a tab
// control, and grupo() indexes the same list without a check.
JanelaQuadroMA::JanelaQuadroMA(DefinicaoQuadroMA definicao, QWidget *parent)
    : QDialog(parent), m_def(std::move(definicao)), m_impressao(std::make_unique<Impressao>())
{
    setWindowTitle(m_def.caption);
    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    Panel5 = new QLabel(QStringLiteral("Referência"), this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    cboReferencia = new QComboBox(this);
    cboReferencia->setObjectName(QStringLiteral("cboReferencia"));
    cboReferencia->setEditable(true);
    // A typed text stays out of the list when Enter is pressed; cboReferenciaChange decides
    // whether it names a semester.
    cboReferencia->setInsertPolicy(QComboBox::NoInsert);
    cboReferencia->addItems({QStringLiteral("01º Semestre"), QStringLiteral("02º Semestre")});
    // Filling an empty combo selects its first item. Clearing both index and text makes the window
    // start without a reference, so that nothing is loaded before the user chooses.
    cboReferencia->setCurrentIndex(-1);
    cboReferencia->setEditText(QString());
    BitAplicar = new QPushButton(QStringLiteral("Atualizar"), this);
    BitAplicar->setObjectName(QStringLiteral("BitAplicar"));
    topo->addWidget(Panel5);
    topo->addWidget(cboReferencia, 1);
    topo->addWidget(BitAplicar);
    layout->addLayout(topo);

    // Builds the page of one tab and appends its grid and model to m_grades and m_modelos. Pages
    // must be built in the order of m_def.abas, because mostraGrupo and grade() use one index for
    // all three lists. The vectors hold plain pointers; the Qt parents own the objects, the page
    // for the grid and the window for the model.
    auto pagina = [this](const DefinicaoQuadroMA::Aba &aba, QWidget *dono) {
        auto *w = new QWidget(dono);
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        auto *titulo = new QLabel(aba.titulo, w);
        titulo->setAlignment(Qt::AlignCenter);
        v->addWidget(titulo);
        auto *modelo = new ModeloQuadroMA(aba.colunas, this);
        modelo->recusado = [](const QString &mensagem) { TdmDemonstrativo::mensagem(mensagem, TipoMensagem::Erro); };
        auto *g = new GradeQuadroMA(modelo, w);
        g->setObjectName(aba.grade);
        v->addWidget(g);
        m_grades.push_back(g);
        m_modelos.push_back(modelo);
        return w;
    };
    if (m_def.abas.size() > 1) {
        PageControl1 = new QTabWidget(this);
        PageControl1->setObjectName(QStringLiteral("PageControl1"));
        for (const auto &aba : m_def.abas)
            PageControl1->addTab(pagina(aba, PageControl1), aba.legenda);
        layout->addWidget(PageControl1, 1);
        // Connected after the pages are added, since the first addTab already changes the current
        // index and would call PageControl1Change during construction.
        connect(PageControl1, &QTabWidget::currentChanged, this, guarded([this](int) { PageControl1Change(); }));
    } else {
        layout->addWidget(pagina(m_def.abas.front(), this), 1);
    }

    auto *botoes = new QHBoxLayout;
    BitSalvar = new QPushButton(QStringLiteral("Salvar"), this);
    BitSalvar->setObjectName(QStringLiteral("BitSalvar"));
    BtnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    btncancel = new QPushButton(QStringLiteral("Fechar"), this);
    btncancel->setObjectName(QStringLiteral("btncancel"));
    botoes->addStretch();
    botoes->addWidget(BitSalvar);
    botoes->addWidget(BtnImprimir);
    botoes->addWidget(btncancel);
    layout->addLayout(botoes);
    resize(620, 480);

    for (QPushButton *b : {BitAplicar, BitSalvar, BtnImprimir})
        b->setAutoDefault(false);
    connect(BitAplicar, &QPushButton::clicked, this, guarded([this] { BitAplicarClick(); }));
    connect(BitSalvar, &QPushButton::clicked, this, guarded([this] { BitSalvarClick(); }));
    connect(BtnImprimir, &QPushButton::clicked, this, guarded([this] { BtnImprimirClick(); }));
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
    // a pick in the list, or a typed text once the user leaves the combo or
    // presses Enter
    connect(cboReferencia, &QComboBox::textActivated, this, guarded([this](const QString &) { cboReferenciaChange(); }));
    // One Enter can raise both textActivated and editingFinished. Once the first call has loaded
    // the file, the second finds the same semester and returns.
    connect(cboReferencia->lineEdit(), &QLineEdit::editingFinished, this, guarded([this] { cboReferenciaChange(); }));
    habilita();
    // the program ends with this window open: what it holds unsaved first
    DadosPendentes::registra(this, [this](DadosPendentes::Modo modo) {
        // Only the asking mode can hold the end of the program back: resolvePendentes returns
        // false on Cancelar or a failed save, while salvaSemPerguntar returns true on each of its
        // paths.
        return modo == DadosPendentes::Modo::Perguntando ? resolvePendentes() : salvaSemPerguntar();
    });
}

// Defined here, where Impressao is a complete type; the unique_ptr to it could not be destroyed
// from the header, which only declares it.
JanelaQuadroMA::~JanelaQuadroMA() = default;

// Passing an empty function brings the message box back; for defineLocal below, nullopt brings
// back the data folder and the entity record.
void JanelaQuadroMA::definePergunta(Pergunta pergunta) { perguntaAtual() = std::move(pergunta); }
void JanelaQuadroMA::defineLocal(std::optional<Local> local) { localAtual() = std::move(local); }

unsigned JanelaQuadroMA::pergunta(const QString &texto, const QString &titulo, unsigned botoes)
{
    if (perguntaAtual())
        return perguntaAtual()(texto, titulo, botoes);
    // The texts of this window break lines with a carriage return, which becomes a line feed for
    // the message box. A function set by definePergunta gets the text unchanged.
    QMessageBox caixa(QMessageBox::Question, titulo, QString(texto).replace(u'\r', u'\n'), QMessageBox::NoButton,
                      QApplication::activeWindow());
    QAbstractButton *sim = caixa.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
    QAbstractButton *nao = caixa.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
    QAbstractButton *cancelar = (botoes & BotaoCancelar) ? caixa.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole) : nullptr;
    caixa.setDefaultButton(qobject_cast<QPushButton *>(sim));
    // Esc or closing the box counts as Cancelar when that button exists and as Não otherwise, so
    // dismissing a question does not start a save or a replacement.
    caixa.setEscapeButton(cancelar ? cancelar : nao);
    caixa.exec();
    if (caixa.clickedButton() == sim)
        return BotaoSim;
    if (caixa.clickedButton() == nao || !cancelar)
        return BotaoNao;
    return BotaoCancelar;
}

// A place set by defineLocal wins over everything else. Without dm the exercise and the city stay
// empty and only the folder is filled in. cboReferenciaChange catches a std::runtime_error from
// here and keeps the previous reference.
JanelaQuadroMA::Local JanelaQuadroMA::local() const
{
    if (localAtual())
        return *localAtual();
    Local l;
    l.pasta = pastaDadosExercicio();
    if (dm) {
        if (!dm->cdsCliente.isActive())
            dm->cdsCliente.open();
        l.exercicio = dm->cdsCliente.asString(QStringLiteral("MEXER"));
        l.cidade = dm->cdsCliente.asString(QStringLiteral("CID"));
    }
    return l;
}

// An index outside the grids gives nullptr. mostraGrupo uses the result unchecked, so m_abaAtual
// must remain a valid tab index.
GradeQuadroMA *JanelaQuadroMA::grade(int aba) const
{
    return aba >= 0 && aba < static_cast<int>(m_grades.size()) ? m_grades[static_cast<std::size_t>(aba)] : nullptr;
}

// Follows m_abaAtual and not the tab control, because during a tab change the control is already
// on the new page while the window is still finishing with the old one.
QString JanelaQuadroMA::grupo() const
{
    return m_def.abas[static_cast<std::size_t>(m_abaAtual)].grupo;
}

void JanelaQuadroMA::habilita()
{
    // A loaded file that is read-only can still be printed, but not saved or refilled. The buttons
    // do not follow the store by themselves, so this has to run again after a load.
    const bool temReferencia = !m_referencia.isEmpty() && m_arquivo && m_arquivo->carregado();
    const bool gravavel = temReferencia && !m_arquivo->somenteLeitura();
    BitAplicar->setEnabled(gravavel);
    BitSalvar->setEnabled(gravavel);
    BtnImprimir->setEnabled(temReferencia);
}

void JanelaQuadroMA::confirmaEdicao()
{
    // Goes through all the grids, not just the visible one: when a tab change is reported, the
    // grid with the open editor may already be hidden.
    for (GradeQuadroMA *g : m_grades)
        g->confirmaEdicao();
}

// Gives each model the current store, the reference and the group of its own tab. The models keep
// a plain pointer to the store, so this must run after m_arquivo is replaced and before they are
// used again.
void JanelaQuadroMA::mostraGrupo()
{
    for (std::size_t i = 0; i < m_modelos.size(); ++i)
        m_modelos[i]->mostra(m_arquivo.get(), m_referencia, m_def.abas[i].grupo);
    GradeQuadroMA *g = grade(m_abaAtual);
    // Puts the cursor on QTDE (column 2) of the first row, the first column after the item and its
    // name. An empty group has no cell to select.
    if (g->model()->rowCount() > 0)
        g->setCurrentIndex(g->model()->index(0, 2));
}

QString JanelaQuadroMA::textoConflito(const std::vector<ConflitoQuadroMA> &conflitos)
{
    // numbers as the report prints them
    auto valor = [](const ConflitoQuadroMA &c, const DbValue &v) {
        if (v.isNull())
            return QStringLiteral("(vazio)");
        return c.campo == u"NOME" ? u'"' + v.toString() + u'"' : Formatos::FormatFloat(moeda, v.toDouble());
    };
    // Keeps the message box to a readable height. With 15 conflicts, 12 are listed and the last
    // line says "... e mais 3 valores."
    constexpr std::size_t maximo = 12;
    QStringList linhas;
    for (std::size_t i = 0; i < conflitos.size() && i < maximo; ++i) {
        const ConflitoQuadroMA &c = conflitos[i];
        // All six texts go into a single arg call, which replaces the places in one pass. With
        // chained calls, a "%1" typed in a name would itself be taken for a place to fill.
        linhas << QStringLiteral("Referência %1, grupo %2, item %3, %4: nesta janela %5; gravado pelo outro usuário %6.")
                      .arg(c.referencia, c.grupo, c.item, c.campo, valor(c, c.meu), valor(c, c.outro));
    }
    if (conflitos.size() > maximo)
        linhas << QStringLiteral("... e mais %1 valores.").arg(conflitos.size() - maximo);
    return QStringLiteral("Outro usuário gravou este arquivo depois que ele foi aberto nesta janela e alterou valores "
                          "que também foram alterados aqui:\r\r")
        + linhas.join(u'\r')
        + QStringLiteral("\r\rSim: gravar os valores desta janela.\rNão: manter os valores gravados pelo outro usuário."
                         "\rAs demais alterações dos dois usuários são mantidas.");
}

// Does nothing without a loaded file and a reference. An error from the store is passed on to the
// caller after the grids are refreshed, so code that follows a call to salva runs only when the
// save did not throw.
void JanelaQuadroMA::salva()
{
    if (!m_arquivo || !m_arquivo->carregado() || m_referencia.isEmpty())
        return;
    confirmaEdicao();
    try {
        // The store calls this during the save when it has conflicts to settle; true stands for
        // Sim, this window's values. The question runs an event loop, so the end of the program
        // can arrive while the save is still waiting here. salvaSemPerguntar checks salvando() for
        // that case.
        m_arquivo->salva([](const std::vector<ConflitoQuadroMA> &conflitos) {
            return pergunta(textoConflito(conflitos), QStringLiteral("Aviso"), BotaoSim | BotaoNao) == BotaoSim;
        });
    } catch (...) {
        // The grids are refreshed on failure too, so that they show what the store holds now and
        // not what it held before the attempt.
        mostraGrupo();
        throw;
    }
    mostraGrupo();
}

bool JanelaQuadroMA::salvaSemPerguntar()
{
    // The program ends: no question (nobody may be there to answer), and no
    // question either when the window closes next.
    m_encerrando = true;
    confirmaEdicao();
    if (!m_arquivo || !m_arquivo->carregado() || !m_arquivo->alterado())
        return true;
    // cells in question keep what was typed here (the other user's value
    // stays in FILE.BAK)
    try {
        // A save that waits for an answer cannot be started a second time from inside itself.
        // Throwing leads to the handler below, which keeps a copy of the typed values.
        if (m_arquivo->salvando())
            throw ErroArquivoQuadro(QStringLiteral("A gravação de \"%1\" esperava a resposta a uma pergunta.").arg(m_arquivo->caminho()));
        m_arquivo->salva();
        return true;
    } catch (const std::exception &e) {
        QString texto = QString::fromUtf8(e.what());
        // Keeping the copy can fail as well, for instance on a full disk. The log then gets both
        // errors and says that the values were lost, instead of naming a copy that does not exist.
        try {
            texto += QStringLiteral("\nOs valores digitados e não salvos foram guardados em \"%1\".").arg(m_arquivo->guardaCopia());
        } catch (const std::exception &copia) {
            texto += u'\n' + QString::fromUtf8(copia.what())
                     + QStringLiteral("\nOs valores digitados e não salvos de \"%1\" foram perdidos.").arg(m_arquivo->caminho());
        }
        qWarning().noquote() << texto;
    }
    // True even after a failure: the end of the program is not held back, and the log has told
    // what happened to the values.
    return true;
}

// Returns true when the caller may go on. Não leaves the changes in the store; they are dropped
// only when the caller then replaces the store or closes the window.
bool JanelaQuadroMA::resolvePendentes()
{
    confirmaEdicao();
    if (!m_arquivo || !m_arquivo->alterado())
        return true;
    const unsigned r = pergunta(textoPendentes, tituloMensagem(TipoMensagem::Confirmacao), BotaoSim | BotaoNao | BotaoCancelar);
    if (r == BotaoCancelar)
        return false;
    if (r == BotaoSim) {
        try {
            salva();
        } catch (...) {
            // The error is reported here and becomes a false, so that the window stays open on the
            // same reference with the typed values still in the store.
            trataExcecaoAtual();
            return false;
        }
    }
    return true;
}

// Moves to another semester in steps that can each stop it: the text must name a semester, pending
// changes must be settled and the folder must be found. The members change only after all three,
// so until then volta can put back the text of the reference still shown.
void JanelaQuadroMA::cboReferenciaChange()
{
    // The message boxes opened below take the focus from the combo, which raises editingFinished
    // and would call this method again from inside itself.
    if (m_mudandoReferencia)
        return;
    const QString texto = cboReferencia->currentText();
    const std::optional<QString> semestre = ArquivoQuadroMA::semestre(texto);
    auto volta = [this] {
        m_mudandoReferencia = true;
        cboReferencia->setEditText(m_textoReferencia);
        m_mudandoReferencia = false;
    };
    if (!semestre) {
        if (texto.trimmed().isEmpty() && m_referencia.isEmpty())
            return; // leaving the empty combo is no choice
        m_mudandoReferencia = true;
        TdmDemonstrativo::mensagem(textoSelecione, TipoMensagem::Informacao);
        m_mudandoReferencia = false;
        volta();
        cboReferencia->setFocus();
        return;
    }
    // The same semester is not read again; another spelling of it is just replaced by the earlier
    // text. If the last attempt left the file not loaded, this test fails and the choice tries the
    // load once more.
    if (*semestre == m_semestre && m_arquivo && m_arquivo->carregado()) {
        if (texto != m_textoReferencia)
            volta();
        return;
    }
    m_mudandoReferencia = true;
    const bool segue = resolvePendentes();
    m_mudandoReferencia = false;
    if (!segue) {
        volta();
        return;
    }
    Local l;
    try {
        l = local();
    } catch (const std::runtime_error &e) {
        // no data folder: nothing to read or write
        m_mudandoReferencia = true;
        TdmDemonstrativo::mensagem(QString::fromUtf8(e.what()), TipoMensagem::Erro);
        m_mudandoReferencia = false;
        volta();
        return;
    }
    m_semestre = *semestre;
    m_referencia = ArquivoQuadroMA::referencia(m_semestre, l.exercicio);
    m_textoReferencia = texto;
    // read again: another user's saves show, the changes here were saved
    // or dropped by the user's answer
    m_arquivo = std::make_unique<ArquivoQuadroMA>(l.pasta + m_def.arquivo);
    QString erro;
    try {
        m_arquivo->carrega();
    } catch (const ErroArquivoQuadro &e) {
        erro = e.mensagem();
    }
    // Comes before the message on purpose: the old store is already destroyed, and a message box
    // would let the grids repaint through models that still point at it.
    mostraGrupo();
    habilita();
    if (!erro.isEmpty()) {
        TdmDemonstrativo::mensagem(erro + QStringLiteral("\r\rO arquivo foi aberto somente para leitura: nada será gravado nele."),
                                   TipoMensagem::Erro);
        return;
    }
    // A group without rows gets the offer to create its fixed items. A file that failed to load
    // has returned above, so it is not mistaken for an empty table.
    if (m_arquivo->linhas(m_referencia, grupo()).empty())
        atualiza();
}

void JanelaQuadroMA::PageControl1Change()
{
    if (!PageControl1)
        return;
    const int nova = PageControl1->currentIndex();
    // Without a reference there may be no store yet, so only the tab is remembered. Past this
    // point m_arquivo is set, because cboReferenciaChange sets both.
    if (m_referencia.isEmpty()) {
        m_abaAtual = nova;
        return;
    }
    // what was typed on the tab left is saved first
    confirmaEdicao();
    // Changed before salva, whose mostraGrupo should place the cursor in the tab just opened.
    m_abaAtual = nova;
    if (m_arquivo->alterado())
        salva();
    mostraGrupo();
    // Each tab has its own group, so the offer is made for each one. Answering Não leaves the
    // group empty, and the question comes back the next time the tab is opened.
    if (!m_arquivo->somenteLeitura() && m_arquivo->linhas(m_referencia, grupo()).empty())
        atualiza();
}

void JanelaQuadroMA::BitAplicarClick()
{
    if (m_referencia.isEmpty()) {
        TdmDemonstrativo::mensagem(textoSelecione, TipoMensagem::Informacao);
        cboReferencia->setFocus();
        return;
    }
    atualiza();
}

// Replaces the rows of the current tab's group with the fixed items of the definition, all three
// numbers at zero, after a Sim. Other groups are not replaced. Open editors are committed first,
// so that none is left over a row about to disappear.
void JanelaQuadroMA::atualiza()
{
    if (!m_arquivo || m_arquivo->somenteLeitura())
        return;
    confirmaEdicao();
    if (pergunta(QStringLiteral("Deseja Criar Nova Referência?\r\rSe Existir Cadastro Serão Perdidos!"), QStringLiteral("Aviso"),
                 BotaoSim | BotaoNao)
        != BotaoSim)
        return;
    std::vector<LinhaQuadroMA> itens;
    for (const auto &[item, nome] : m_def.abas[static_cast<std::size_t>(m_abaAtual)].itens)
        itens.push_back({item, nome, 0.0, 0.0, 0.0});
    // the new items replace the group's rows in the same write that saves
    // them
    try {
        m_arquivo->substituiESalva(m_referencia, grupo(), std::move(itens));
    } catch (...) {
        mostraGrupo();
        throw;
    }
    mostraGrupo();
}

void JanelaQuadroMA::BitSalvarClick()
{
    if (m_referencia.isEmpty()) {
        TdmDemonstrativo::mensagem(textoSelecione, TipoMensagem::Informacao);
        return;
    }
    salva();
}

void JanelaQuadroMA::BtnImprimirClick()
{
    if (m_referencia.isEmpty()) {
        TdmDemonstrativo::mensagem(textoSelecione, TipoMensagem::Informacao);
        cboReferencia->setFocus();
        return;
    }
    if (m_arquivo && m_arquivo->somenteLeitura()) {
        // a file that cannot be read is no empty table: it is read again,
        // and when it still cannot be, nothing is printed
        try {
            m_arquivo->carrega();
        } catch (const ErroArquivoQuadro &e) {
            TdmDemonstrativo::mensagem(e.mensagem() + QStringLiteral("\r\rNada foi impresso."), TipoMensagem::Erro);
            return;
        }
        // The new read succeeded, so the grids must show its rows, and Salvar and Atualizar may
        // become available.
        mostraGrupo();
        habilita();
    }
    // the print shows what is saved, which is what the screen shows
    confirmaEdicao();
    // If this save throws, the method ends here and no report with unsaved values is printed.
    if (m_arquivo->alterado())
        salva();
    TdmDemonstrativo::imprimeRelatorio(relatorio());
}

// Fechar, Esc and the title bar's close button all reach QDialog::reject, which calls done, so
// this single check covers them. Returning without the base call keeps the window open.
void JanelaQuadroMA::done(int resultado)
{
    if (!m_encerrando && !resolvePendentes())
        return;
    QDialog::done(resultado);
}

// Each call builds the report again from the store. The reference returned is good until the next
// call or the end of the window.
Relatorio &JanelaQuadroMA::relatorio()
{
    montaRelatorio();
    return *m_impressao->relatorio;
}

void JanelaQuadroMA::montaRelatorio()
{
    Impressao &p = *m_impressao;
    const Local l = local();
    ClientDataSet &Q = p.Q;
    // Q is kept from one print to the next, so its old fields must go before the same names are
    // added again.
    Q.close();
    Q.clearFields();
    Q.addField(QStringLiteral("REFERENCIA"), FieldType::String, 7);
    Q.addField(QStringLiteral("GRUPO"), FieldType::String, 2);
    Q.addField(QStringLiteral("ITEM"), FieldType::String, 2);
    Q.addField(QStringLiteral("NOME"), FieldType::String, 255);
    Q.addField(QStringLiteral("QTDE"), FieldType::Float);
    Q.addField(QStringLiteral("VALOR"), FieldType::Float);
    Q.addField(QStringLiteral("VALORANO"), FieldType::Float);
    Q.createDataSet();
    // TOTAL (1 + 3): groups 01 and 03, the average pay (02) left out
    Currency t1, t2;
    if (m_arquivo) {
        // Takes the rows of all groups, not just those of the open tab. With VALOR adding up to
        // 100 in group 01, 50 in 02 and 30 in 03, t1 ends at 130; an empty value adds 0.
        for (const auto &[g, linha] : m_arquivo->linhasDaReferencia(m_referencia)) {
            Q.appendRecord({m_referencia, g, linha.item, linha.nome, linha.qtde, linha.valor, linha.valorAno});
            if (g == u"01" || g == u"03") {
                t1 += Currency::fromDouble(linha.valor.isNull() ? 0.0 : linha.valor.toDouble());
                t2 += Currency::fromDouble(linha.valorAno.isNull() ? 0.0 : linha.valorAno.toDouble());
            }
        }
    }
    // The rows of a group must follow one another, since the report starts a new group, with its
    // title and subtotal, whenever GRUPO changes.
    Q.setIndexFieldNames(QStringLiteral("GRUPO;ITEM"));
    Q.first();
    p.pipeline = std::make_unique<PipelineDataSet>(Q);

    p.relatorio = std::make_unique<Relatorio>(QStringLiteral("Relatorio"));
    Relatorio &r = *p.relatorio;
    configuraPreview(r, Relatorio::Papel::Carta, false);
    r.pipeline = p.pipeline.get();
    const bool iv = m_def.anexoIV;

    Banda &cab = r.cabecalho;
    cab.altura = 52;
    if (dm) {
        p.ppCliente = std::make_unique<PipelineDataSet>(dm->cdsCliente);
        p.ppLogo = std::make_unique<PipelineDataSet>(dm->cdsLogo);
        double y = 0;
        // Stacks the three fields at y 0, 4.5 and 9; the test on y makes only the first one bold.
        for (const char *campo : {"CLNT1", "ENDERE", "CGC"}) {
            cab.adiciona<TextoBD>(QLatin1String("pp") + QLatin1String(campo), QRectF(25, y, 120, 4.5), p.ppCliente.get(),
                                  QLatin1String(campo))
                .fonte.negrito = y == 0;
            y += 4.5;
        }
        auto &logo = cab.adiciona<Imagem>(QStringLiteral("ppDBImage1"), QRectF(0, 0, 20, 15));
        logo.pipeline = p.ppLogo.get();
        logo.campo = QStringLiteral("LOGO");
    }
    cab.adiciona<Rotulo>(QStringLiteral("ppLabelExercicio"), QRectF(150, 0, 32, 4), QStringLiteral("Obrelo Exercício:"));
    cab.adiciona<Rotulo>(QStringLiteral("ppMEXER"), QRectF(182, 0, 21, 4), l.exercicio);
    auto centro = [&cab](const QString &nome, double y, const QString &texto, bool negrito) {
        auto &c = cab.adiciona<Rotulo>(nome, QRectF(0, y, 203, 4.5), texto);
        c.alinhamento = Alinhamento::Centro;
        c.fonte.negrito = negrito;
    };
    centro(QStringLiteral("TITULO"), 16,
           iv ? QStringLiteral("DEMONSTRATIVO DOS RESULTADOS FINANCEIROS DO SEMESTRE") : QStringLiteral("OUTRAS INFORMAÇÕES DO SEMESTRE"),
           true);
    centro(QStringLiteral("ppLabelIN"), 21, QStringLiteral("Instrução Normativa nº 014/2007-TCE/MA"), false);
    centro(QStringLiteral("ppLabelMDE"), 25.5, QStringLiteral("MDE - FUNDEB"), false);
    centro(QStringLiteral("ppLabelAnexo"), 30, iv ? QStringLiteral("ANEXO 04") : QStringLiteral("ANEXO 05"), true);
    centro(QStringLiteral("tit"), 34.5,
           (m_semestre == u"01" ? QStringLiteral("PRIMEIRO SEMESTRE DE ") : QStringLiteral("SEGUNDO SEMESTRE DE ")) + l.exercicio, true);
    auto cabeca = [&cab](const QString &nome, QRectF ret, const QString &texto) {
        auto &c = cab.adiciona<Rotulo>(nome, ret, texto);
        c.fonte.negrito = true;
        c.alinhamento = Alinhamento::Centro;
    };
    // The titles at x 140 and 172, each 31 wide, stand over the number columns of the detail, the
    // group sums and the totals. Moving a column means changing all of these places.
    if (iv) {
        cabeca(QStringLiteral("ppLabelEsp"), QRectF(0, 43, 120, 4), QStringLiteral("ESPECIFICAÇÃO"));
        cabeca(QStringLiteral("ppLabelQtde"), QRectF(120, 43, 20, 4), QStringLiteral("QTDE."));
        cabeca(QStringLiteral("ppLabelDespesas"), QRectF(140, 40, 63, 4), QStringLiteral("DESPESAS REALIZADAS (R$ 1,00)"));
        cabeca(QStringLiteral("ppLabelSemestre"), QRectF(140, 45, 31, 4), QStringLiteral("No Semestre"));
        cabeca(QStringLiteral("ppLabelAno"), QRectF(172, 45, 31, 4), QStringLiteral("No Ano"));
    } else {
        cabeca(QStringLiteral("ppLabelAlunos"), QRectF(0, 40, 140, 4), QStringLiteral("Quantidade de alunos na educação básica"));
        cabeca(QStringLiteral("ppLabelEmenda"), QRectF(0, 45, 140, 4), QStringLiteral("(art. 2º, § 4º, da Emenda Constitucional nº 53/06)"));
        cabeca(QStringLiteral("ppLabelConforme"), QRectF(140, 40, 31, 4), QStringLiteral("CONFORME ULTIMO"));
        cabeca(QStringLiteral("ppLabelCenso"), QRectF(140, 45, 31, 4), QStringLiteral("CENSO ESCOLAR"));
        cabeca(QStringLiteral("ppLabelFinal"), QRectF(172, 40, 31, 4), QStringLiteral("NO FINAL DO"));
        cabeca(QStringLiteral("ppLabelSemestr"), QRectF(172, 45, 31, 4), QStringLiteral("SEMESTR"));
    }

    // detail
    r.detalhe.altura = 4.5;
    r.detalhe.adiciona<TextoBD>(QStringLiteral("ITEM"), QRectF(0, 0, 6, 4), p.pipeline.get(), QStringLiteral("ITEM"));
    r.detalhe.adiciona<TextoBD>(QStringLiteral("NOME"), QRectF(6, 0, 114, 4), p.pipeline.get(), QStringLiteral("NOME"));
    auto numero = [&](const QString &campo, double x, double largura) {
        auto &t = r.detalhe.adiciona<TextoBD>(campo, QRectF(x, 0, largura, 4), p.pipeline.get(), campo);
        t.formato = moeda;
        t.alinhamento = Alinhamento::Direita;
    };
    // The other annex has no QTDE column: its heading covers the whole width from 0 to 140.
    if (iv)
        numero(QStringLiteral("QTDE"), 120, 20);
    numero(QStringLiteral("VALOR"), 140, 31);
    numero(QStringLiteral("VALORANO"), 172, 31);

    // group on GRUPO with its subtotals
    Grupo &grupoQ = r.adicionaGrupo(QStringLiteral("ppGroup1"), {QStringLiteral("GRUPO")});
    grupoQ.cabecalho.altura = iv ? 6 : 1;
    if (iv) {
        auto &titulo = grupoQ.cabecalho.adiciona<Rotulo>(QStringLiteral("ppLabel22"), QRectF(0, 1, 203, 4), QString());
        titulo.fonte.negrito = true;
        PipelineDataSet *pp = p.pipeline.get();
        // The title depends on the record being printed, so it is set at print time: "01" becomes
        // 1 and gets the first text, while a group that is no number becomes 0 and prints an empty
        // title. The pointer is copied into the handler because it runs after this method has
        // returned; the pipeline lives in m_impressao beside the report.
        titulo.aoImprimir = [pp](Componente &c) {
            QString texto;
            switch (pp->valor(QStringLiteral("GRUPO")).toString().trimmed().toInt()) {
            case 1: texto = QStringLiteral("1 - REMUNERAÇÃO DOS PROFISSIONAIS DO MAGISTÉRIO DA EDUCAÇÃO BÁSICA"); break;
            case 2: texto = QStringLiteral("2 - REMUNERAÇÃO MÉDIA DOS PROFISSIONAIS DO MAGISTÉRIO DA EDUCAÇÃO BÁSICA"); break;
            case 3: texto = QStringLiteral("3 - OUTRAS DESPESAS COM MANUTENÇÃO E DESENVOLVIMENTO DA EDUCAÇÃO BÁSICA"); break;
            default: break;
            }
            static_cast<Rotulo &>(c).texto = texto;
        };
    }
    grupoQ.rodape.altura = 6;
    grupoQ.rodape.adiciona<Rotulo>(QStringLiteral("ppLabelSubtotal"), QRectF(6, 1, 100, 4),
                                   iv ? QStringLiteral("SUBTOTAL") : QStringLiteral("TOTAL"))
        .fonte.negrito = true;
    for (const auto &[campo, x] : {std::pair{QStringLiteral("VALOR"), 140.0}, std::pair{QStringLiteral("VALORANO"), 172.0}}) {
        auto &s = grupoQ.rodape.adiciona<CalculoBD>(QStringLiteral("ppSoma") + campo, QRectF(x, 1, 31, 4), p.pipeline.get(), campo);
        // The sum starts again with each new GRUPO; s.grupo names the group whose change resets
        // it.
        s.escopo = CalculoBD::Escopo::Grupo;
        s.grupo = &grupoQ;
        s.formato = moeda;
        s.alinhamento = Alinhamento::Direita;
        s.fonte.negrito = true;
    }

    // summary: TOTAL (1 + 3), the date line and the signers
    Banda &sumario = r.sumario;
    sumario.altura = 60;
    double y = 2;
    if (iv) {
        sumario.adiciona<Rotulo>(QStringLiteral("ppLabelTotal"), QRectF(6, y, 100, 4), QStringLiteral("TOTAL ( 1 + 3 )")).fonte.negrito = true;
        // Printed as fixed text from t1 and t2, because a sum over the whole dataset would also
        // include group 02.
        auto total = [&](const QString &nome, double x, const Currency &valor) {
            auto &v = sumario.adiciona<Rotulo>(nome, QRectF(x, y, 31, 4), Formatos::FormatFloat(moeda, valor));
            v.alinhamento = Alinhamento::Direita;
            v.fonte.negrito = true;
        };
        total(QStringLiteral("ppLinha1"), 140, t1);
        total(QStringLiteral("ppLinha1B"), 172, t2);
        // Makes room for the total line: the date then stands at y 10 and the signatures at 20,
        // against 2 and 12 without the total.
        y += 8;
    }
    const QDate hoje = QDate::currentDate();
    auto &linhaData = sumario.adiciona<Rotulo>(QStringLiteral("nomedata"), QRectF(0, y, 203, 4),
                                          l.cidade + QStringLiteral(", ") + Formatos::FormatDateTime(QStringLiteral("dd"), hoje)
                                              + QStringLiteral(" de ") + Formatos::FormatDateTime(QStringLiteral("mmmm"), hoje)
                                              + QStringLiteral(" de ") + l.exercicio);
    linhaData.alinhamento = Alinhamento::Direita;
    if (dm) {
        p.assinaturas = std::make_unique<TdmAssRelatorio>(dm->Conexao);
        adicionaAssinaturas(sumario, QStringLiteral("ppRegion1"), QPointF(5, y + 10), p.assinaturas->ppDBPARAM);
        // Runs at print time, after this method has returned. The captured r and p refer to
        // objects held by m_impressao, not to locals, so they still exist then; dm is tested again
        // because it may have gone in the meantime.
        r.antesImprimir = [&r, &p] {
            mostraAssinaturas(r, *p.assinaturas);
            if (dm)
                mostraLogo(r, {QStringLiteral("ppDBImage1")}, dm->cdsLogo);
        };
    }
}
