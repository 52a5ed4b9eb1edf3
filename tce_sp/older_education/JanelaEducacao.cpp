/*
 * Builds the frame of a modal statement dialog and runs its print: title on top, a body the
 * subclass fills, buttons below. A click reaches the subclass's BtnImprimirClick; the helpers here
 * turn the chosen quarter into months and texts, read the exercise, the reserve clause and the
 * entity's data, and imprime computes the model and prints the report. The database helpers work
 * on queries and datasets of the shared dm, so they move its cursors and replace what its query
 * held.
 */
#include "tce_sp/older_education/JanelaEducacao.h"

#include "framework/connection/BaseDados.h"
#include "framework/connection/Funcoes.h"
#include "framework/reports/ConvencoesRelatorio.h"
#include "framework/errors/TfrmAppException.h"
#include "statements/pattern/JanelaPeriodo.h"
#include "statements/pattern/TdmDemonstrativo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QPushButton>
#include <QVBoxLayout>

JanelaEducacao::JanelaEducacao(VarianteEducacao variante, const QString &caption, const QString &titulo, QWidget *parent)
    : QDialog(parent), m_variante(variante)
{
    setWindowTitle(caption);
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *painel = new QLabel(titulo, this);
    painel->setObjectName(QStringLiteral("PnTitulo"));
    painel->setAlignment(Qt::AlignCenter);
    QFont f = painel->font();
    f.setBold(true);
    painel->setFont(f);
    layout->addWidget(painel);
    // The body goes in empty ahead of the buttons, so whatever the adiciona methods append later
    // still lands between the title and the buttons.
    m_corpo = new QVBoxLayout;
    layout->addLayout(m_corpo);
    // The report texts the opener writes; without them the resource texts stand.
    auto oculto = [this](const QString &nome, const QString &texto) {
        // The dialog owns these labels but no layout places them; without hide() they would show
        // at its top left corner.
        auto *l = new QLabel(texto, this);
        l->setObjectName(nome);
        l->hide();
        return l;
    };
    tit = oculto(QStringLiteral("tit"), QStringLiteral("ARTIGO 212 - CONSTITUIÇÃO FEDERAL DE 05/10/1988"));
    tit2 = oculto(QStringLiteral("tit2"), QStringLiteral("ARTIGO 256 - CONSTITUIÇÃO ESTADUAL DE 05/10/1989"));
    caption25 = oculto(QStringLiteral("caption25"), QString());
    std::tie(BtnImprimir, btncancel) = JanelaPeriodo::adicionaBotoes(this, layout);
    // The virtual call sits in a lambda that runs at the click, when the subclass is fully built.
    connect(BtnImprimir, &QPushButton::clicked, this, guarded([this] { BtnImprimirClick(); }));
}

JanelaEducacao::~JanelaEducacao() = default;

QComboBox *JanelaEducacao::adicionaTrimestres(QWidget *dono)
{
    auto *painel = new QGroupBox(QStringLiteral("Trimestre de Referência"), dono);
    painel->setObjectName(QStringLiteral("Panel1"));
    auto *lp = new QVBoxLayout(painel);
    auto *combo = new QComboBox(painel);
    combo->setObjectName(QStringLiteral("combomes"));
    // Each text must start with its quarter's digit, since trimestreEscolhido reads the number
    // from there and not from the index.
    combo->addItems({QStringLiteral("1 - Janeiro - Fevereiro - Março"), QStringLiteral("2 - Abril - Maio - Junho"),
                     QStringLiteral("3 - Julho -  Agosto - Setembro"), QStringLiteral("4 - Outubro - Novembro - Dezembro")});
    // A combo box selects its first item when filled; -1 clears that, leaving the empty text that
    // trimestreEscolhido takes as no choice.
    combo->setCurrentIndex(-1);
    lp->addWidget(combo);
    m_corpo->addWidget(painel);
    return combo;
}

std::pair<QRadioButton *, QRadioButton *> JanelaEducacao::adicionaEstagios(QWidget *dono)
{
    auto *estagios = new QGroupBox(dono);
    auto *le = new QVBoxLayout(estagios);
    auto *liq = new QRadioButton(QStringLiteral("Liquidada"), estagios);
    liq->setObjectName(QStringLiteral("checkliq"));
    auto *emp = new QRadioButton(QStringLiteral("Empenhada"), estagios);
    emp->setObjectName(QStringLiteral("checkemp"));
    le->addWidget(liq);
    le->addWidget(emp);
    // Radios with the same parent exclude each other, so checking one here means a stage is chosen
    // from the start.
    liq->setChecked(true);
    m_corpo->addWidget(estagios);
    return {liq, emp};
}

// Gives 0 when cadcli has no row. It reuses the query that leReserva also reads through, so a
// result still open in it is lost.
int JanelaEducacao::leExercicio()
{
    TFDQuery &q = dm->qrAtualiza;
    q.Close();
    q.SQL = QStringLiteral("SELECT mexer FROM cadcli");
    q.Params.clear();
    q.Open();
    q.dados().first();
    const int ano = q.dados().isEmpty() ? 0 : static_cast<int>(q.dados().value(0).toInt());
    q.Close();
    return ano;
}

QString JanelaEducacao::leReserva()
{
    return RegrasEducacao::leClausulaReserva(dm->qrAtualiza, RegrasEducacao::Apelidos::Nenhum);
}

QString JanelaEducacao::campoCliente(const QString &campo)
{
    // The entity record is loaded only when the dataset is not active; later calls read the same
    // loaded data.
    if (!dm->cdsCliente.isActive())
        dm->carregaRegistros();
    dm->cdsCliente.first();
    return dm->cdsCliente.value(campo).toString();
}

void JanelaEducacao::leEntidade(TextosEducacao &t, const QString &linhaData)
{
    t.nomedata = campoCliente(QStringLiteral("CID")) + QStringLiteral(", ") + linhaData;
    const char *const cargos[] = {"PRE", "CON", "TES"};
    const char *const nomes[] = {"PREN", "CONN", "TESN"};
    for (int i = 0; i < 3; ++i) {
        t.cargo[i] = campoCliente(QLatin1String(cargos[i]));
        t.nome[i] = campoCliente(QLatin1String(nomes[i]));
    }
}

int JanelaEducacao::trimestreEscolhido(QComboBox *combo)
{
    const QString texto = combo->currentText().trimmed();
    if (texto.isEmpty()) {
        TdmDemonstrativo::mensagem(QStringLiteral("Especifique o Trimestre!"), TipoMensagem::Personalizada);
        combo->setFocus();
        return 0;
    }
    return texto.left(1).toInt();
}

// Needs q from 1 to 4, so a caller must stop at the 0 of trimestreEscolhido, which would index
// before the table. For q = 3 the months are 7 to 9 and the text is JUL/AGO/SET.
void JanelaEducacao::trimestre(int q, ParametrosEducacao &p, TextosEducacao &t)
{
    static const char *const meses[] = {"JAN/FEV/MAR", "ABR/MAI/JUN", "JUL/AGO/SET", "OUT/NOV/DEZ"};
    p.mes1 = 3 * q - 2;
    p.mes3 = 3 * q;
    t.meses = QLatin1String(meses[q - 1]);
    leEntidade(t, ExtensoFimTrimestre(QString::number(q), campoCliente(QStringLiteral("MEXER"))));
}

void JanelaEducacao::imprime(const ParametrosEducacao &p, TextosEducacao t)
{
    // This must come first: the label used for caption25 below is set during the calculation.
    m_modelo.calcula(dm->Conexao, p);
    t.tit = tit->text();
    t.tit2 = tit2->text();
    // The quarterly and period forms print the share's label on the
    // summary line; TCE-MT keeps the opener's text.
    t.caption25 = m_variante == VarianteEducacao::TceMt ? caption25->text() : m_modelo.rotuloObrigatorio;
    t.pptipo = RegrasEducacao::textoEstagio(p.estagio);
    RelatorioEducacao relatorio(m_modelo, m_variante, t, &dm->cdsCliente, &dm->cdsLogo);
    // read by the window's title and the period (a quarter: its months)
    const bool periodo = m_variante == VarianteEducacao::Periodo;
    const QDate de = periodo ? p.de : QDate(p.ano, p.mes1, 1);
    const QDate mesFinal(p.ano, p.mes3, 1);
    // The quarter ends on its last month's real last day: months 4 to 6 of 2023 give 01/04/2023 a
    // 30/06/2023.
    const QDate ate = periodo ? p.ate : QDate(p.ano, p.mes3, mesFinal.daysInMonth());
    relatorio.relatorio().nomeExibido =
        (periodo ? QStringLiteral("Demonstrativo da Educação de ") : QStringLiteral("Demonstrativo Trimestral da Educação de "))
        + de.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") + ate.toString(QStringLiteral("dd/MM/yyyy"));
    TdmDemonstrativo::imprimeRelatorio(relatorio.relatorio());
}
