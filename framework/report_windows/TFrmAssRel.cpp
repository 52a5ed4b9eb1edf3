/*
 * Edits the four signers on the data module's current row. mostraRegistro copies the row into the
 * widgets, and each user change goes straight back to the row through gravaCampo, so the widgets
 * hold no separate state to collect on saving. Ok posts and applies the row, then reads it again;
 * every way of closing passes through btncancelClick, which discards what was not applied.
 * m_carregando separates filling the widgets from editing them.
 */
#include "framework/report_windows/TFrmAssRel.h"

#include "framework/windows/FuncoesUi.h"
#include "framework/reports/TdmAssRelatorio.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Feminine forms go with "Assinatura", masculine ones with "Cargo"; both are indexed by signer,
// from 0.
const char *const ordinalF[] = {"Primeira", "Segunda", "Terceira", "Quarta"};
const char *const ordinalM[] = {"Primeiro", "Segundo", "Terceiro", "Quarto"};
// Object names by signer. They are listed because no formula gives them: the fourth signer's
// numbers, 10 to 12, follow those of the first three signers' CPFs.
const char *const nomesEditNome[] = {"DBEdit1", "DBEdit3", "DBEdit5", "DBEdit10"};
const char *const nomesEditCargo[] = {"DBEdit2", "DBEdit4", "DBEdit6", "DBEdit11"};
const char *const nomesEditCpf[] = {"DBEdit7", "DBEdit8", "DBEdit9", "DBEdit12"};

QString fromU8(const char *s)
{
    return QString::fromUtf8(s);
}

} // namespace

TFrmAssRel::TFrmAssRel(TdmAssRelatorio &dados, QWidget *parent) : TForm(parent), m_dm(dados)
{
    setObjectName(QStringLiteral("FrmAssRel"));
    setWindowTitle(QStringLiteral("Assinatura nos Relatórios"));
    // Set before any slot can run, since btnokClick calls it without testing for an empty
    // function.
    mensagem = [this](const QString &texto) { MensagemDlg(texto, TipoMensagem::Informacao, BotaoOK, this); };

    auto *titulo = new QLabel(QStringLiteral("Cadastro de Nomes e Cargos,  para o Módulo ."), this);
    titulo->setObjectName(QStringLiteral("Panel1"));
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);

    auto *grade = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        // Arrays count from 0 and the fields from 1, so assina[0] belongs to ASSINA1. The lambdas
        // below capture n by value because they run long after the loop has ended.
        const int n = i + 1;
        assina[i] = new QCheckBox(QStringLiteral("Mostrar %1 Assinatura").arg(fromU8(ordinalF[i])), this);
        assina[i]->setObjectName(QStringLiteral("assina%1").arg(n));
        nome[i] = new QLineEdit(this);
        nome[i]->setObjectName(fromU8(nomesEditNome[i]));
        nome[i]->setMaxLength(80);
        cargo[i] = new QLineEdit(this);
        cargo[i]->setObjectName(fromU8(nomesEditCargo[i]));
        cargo[i]->setMaxLength(80);
        cpf[i] = new QLineEdit(this);
        cpf[i]->setObjectName(fromU8(nomesEditCpf[i]));
        cpf[i]->setMaxLength(18);
        grade->addWidget(assina[i], 0, i);
        grade->addWidget(new QLabel(QStringLiteral("Nome da %1 Assinatura:").arg(fromU8(ordinalF[i])), this), 1, i);
        grade->addWidget(nome[i], 2, i);
        grade->addWidget(new QLabel(QStringLiteral("Nome do %1 Cargo:").arg(fromU8(ordinalM[i])), this), 3, i);
        grade->addWidget(cargo[i], 4, i);
        grade->addWidget(new QLabel(QStringLiteral("CPF do %1 Cargo:").arg(fromU8(ordinalM[i])), this), 5, i);
        grade->addWidget(cpf[i], 6, i);

        // toggled also fires when mostraRegistro calls setChecked; the m_carregando test in
        // gravaCampo keeps that from being written back.
        connect(assina[i], &QCheckBox::toggled, this, [this, n](bool on) {
            gravaCampo(QStringLiteral("ASSINA%1").arg(n), on ? QStringLiteral("S") : QStringLiteral("N"));
        });
        // textEdited, unlike textChanged, is not emitted by setText, so only typing reaches the
        // row.
        connect(nome[i], &QLineEdit::textEdited, this, [this, n](const QString &t) { gravaCampo(QStringLiteral("NOME%1").arg(n), t); });
        connect(cargo[i], &QLineEdit::textEdited, this, [this, n](const QString &t) { gravaCampo(QStringLiteral("CARGO%1").arg(n), t); });
        // The CPF column names do not follow the signer's number (the third is CPF13), hence the
        // lookup.
        connect(cpf[i], &QLineEdit::textEdited, this, [this, n](const QString &t) { gravaCampo(TdmAssRelatorio::campoCpf(n), t); });
    }

    btnok = new QPushButton(QStringLiteral("Ok"), this);
    btnok->setObjectName(QStringLiteral("btnok"));
    btncancel = new QPushButton(QStringLiteral("Cancela"), this);
    btncancel->setObjectName(QStringLiteral("btncancel"));
    // Without this, Enter in a line edit could trigger a button, saving or closing by accident.
    btnok->setAutoDefault(false);
    btncancel->setAutoDefault(false);
    connect(btnok, &QPushButton::clicked, this, &TFrmAssRel::btnokClick);
    connect(btncancel, &QPushButton::clicked, this, &TFrmAssRel::btncancelClick);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnok);
    botoes->addWidget(btncancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addLayout(grade);
    layout->addLayout(botoes);

    // check boxes, then names, posts and CPFs, left to right
    QWidget *anterior = nullptr;
    // The widgets were created signer by signer, so the default order would go down each column;
    // this list makes Tab go along the rows.
    std::vector<QWidget *> ordem;
    for (auto *w : assina) ordem.push_back(w);
    for (auto *w : nome) ordem.push_back(w);
    for (auto *w : cargo) ordem.push_back(w);
    for (auto *w : cpf) ordem.push_back(w);
    ordem.push_back(btnok);
    ordem.push_back(btncancel);
    for (QWidget *w : ordem) {
        if (anterior)
            QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
}

void TFrmAssRel::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Reloading then would throw away the edits in progress.
    if (!event->spontaneous())
        FormShow();
}

// Closing before opening makes the dataset read the row anew instead of keeping what an earlier
// use left in it.
void TFrmAssRel::FormShow()
{
    m_dm.fecha();
    m_dm.abre();
    m_dm.cdsPARAM.edit();
    mostraRegistro();
}

void TFrmAssRel::mostraRegistro()
{
    // Must be on while the widgets are filled and off again afterwards; left on, gravaCampo would
    // ignore every later edit.
    m_carregando = true;
    // A field the dataset lacks reads as empty text, and gravaCampo skips the same field when
    // writing.
    const auto texto = [this](const QString &campo) {
        return m_dm.cdsPARAM.fieldIndex(campo) < 0 ? QString() : m_dm.cdsPARAM.asString(campo);
    };
    for (int i = 0; i < 4; ++i) {
        const int n = i + 1;
        // Only an exact "S" ticks the box; an empty field or any other text clears it.
        assina[i]->setChecked(texto(QStringLiteral("ASSINA%1").arg(n)) == QLatin1String("S"));
        nome[i]->setText(texto(QStringLiteral("NOME%1").arg(n)));
        cargo[i]->setText(texto(QStringLiteral("CARGO%1").arg(n)));
        cpf[i]->setText(texto(TdmAssRelatorio::campoCpf(n)));
    }
    m_carregando = false;
}

void TFrmAssRel::gravaCampo(const QString &campo, const QString &valor)
{
    using S = ClientDataSet::State;
    if (m_carregando || m_dm.cdsPARAM.fieldIndex(campo) < 0)
        return;
    // The row may have left editing, as after a post whose update then failed, so typing takes it
    // back into Edit first.
    if (m_dm.cdsPARAM.state() != S::Edit && m_dm.cdsPARAM.state() != S::Insert)
        m_dm.cdsPARAM.edit();
    m_dm.cdsPARAM.setValue(campo, valor);
}

void TFrmAssRel::btnokClick()
{
    m_dm.post();
    // A non-zero result means failure. Returning before the reload keeps the typed values on
    // screen for another try.
    if (m_dm.aplicaAtualizacoes() != 0) {
        mensagem(QStringLiteral("Erro ao salvar!"));
        return;
    }
    // Shows the row as it is now stored and puts it back into editing, the same state FormShow
    // leaves.
    m_dm.fecha();
    m_dm.abre();
    m_dm.cdsPARAM.edit();
    mostraRegistro();
    // After a save there is nothing left to cancel, so the button only closes.
    btncancel->setText(QStringLiteral("Fechar"));
    mensagem(QStringLiteral("Salvo com sucesso!"));
}

void TFrmAssRel::descarta()
{
    m_dm.descartaAlteracoes();
}

void TFrmAssRel::btncancelClick()
{
    descarta();
    // The qualified call is needed: a plain reject() would reach this class's override, which
    // calls btncancelClick again without end.
    TForm::reject();
}

// Esc, the window's close button and close() all come here (the dialog's
// close event rejects it).
void TFrmAssRel::reject()
{
    btncancelClick();
}
