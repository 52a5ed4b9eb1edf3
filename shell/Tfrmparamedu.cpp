/*
 * Edits one stored flag, column RD of PARAMEDU, through a check box. Showing the window reads the
 * row into m_valor, a click replaces m_valor and sets m_editado, and the save button writes
 * m_valor back only when m_editado is set. The connection is borrowed, so it must outlive the
 * window, and a save opens and ends its own transaction on it.
 */
#include "shell/Tfrmparamedu.h"

#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbError.h"
#include "framework/firebird/FbStatement.h"
#include "framework/firebird/FbTransaction.h"
#include "framework/errors/TfrmAppException.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmparamedu *frmparamedu = nullptr;

Tfrmparamedu::Tfrmparamedu(FbConnection &conexao, QWidget *parent) : TForm(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("frmparamedu"));
    setWindowTitle(QStringLiteral("Nos relatórios da educação"));
    // CustomizeWindowHint turns off the default title bar, so just the parts named here are
    // requested: title, system menu and close button, without minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    PnTitulo = new QLabel(QStringLiteral("Nos Relatórios da Educação"), this);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    PnTitulo->setAlignment(Qt::AlignCenter);
    PnTitulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    layout->addWidget(PnTitulo);
    auto *grupo = new QGroupBox(QStringLiteral("Mostrar Empenhos de Reserva de Dotação ?"), this);
    auto *g = new QVBoxLayout(grupo);
    rd = new QCheckBox(QStringLiteral("Sim"), grupo);
    rd->setObjectName(QStringLiteral("rd"));
    g->addWidget(rd);
    layout->addWidget(grupo);
    auto *botoes = new QHBoxLayout();
    botoes->addStretch();
    BtnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    btncancel = new QPushButton(QStringLiteral("Fechar"), this);
    btncancel->setObjectName(QStringLiteral("btncancel"));
    botoes->addWidget(BtnImprimir);
    botoes->addWidget(btncancel);
    layout->addLayout(botoes);

    // the user's click only: showing the stored value is no edit
    connect(rd, &QCheckBox::clicked, this, guarded([this] { rdClick(); }));
    connect(BtnImprimir, &QPushButton::clicked, this, guarded([this] { BtnImprimirClick(); }));
    connect(btncancel, &QPushButton::clicked, this, guarded([this] { btncancelClick(); }));
    // The save error separates its lines with carriage returns; they become line feeds so that the
    // message box breaks the lines.
    mensagem = [this](const QString &texto) {
        QString t = texto;
        QMessageBox::warning(this, QStringLiteral("Atenção"), t.replace(QLatin1Char('\r'), QLatin1Char('\n')));
    };
    atualizaCaption();
}

void Tfrmparamedu::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. Reading the row again then would discard a click not yet saved.
    if (!event->spontaneous())
        FormActivate();
}

void Tfrmparamedu::FormActivate()
{
    const FbResult r = m_conexao.select(QStringLiteral("SELECT * FROM PARAMEDU"));
    // An empty table gives a null value. Null, like any text other than "T", shows as unticked,
    // while m_valor keeps exactly what was read.
    m_valor = r.rows.empty() ? DbValue() : r.value(0, QStringLiteral("RD"));
    m_editado = false;
    rd->setChecked(!m_valor.isNull() && m_valor.toString() == QStringLiteral("T"));
    atualizaCaption();
}

void Tfrmparamedu::atualizaCaption()
{
    const bool sim = rd->isChecked();
    rd->setText(sim ? QStringLiteral("Sim") : QStringLiteral("Não"));
    rd->setStyleSheet(sim ? QStringLiteral("color: blue;") : QStringLiteral("color: red;"));
}

void Tfrmparamedu::rdClick()
{
    m_valor = DbValue(rd->isChecked() ? QStringLiteral("T") : QStringLiteral("F"));
    // Two clicks bring the box back to its first state but still count as an edit, so the next
    // save writes the value.
    m_editado = true;
    atualizaCaption();
}

bool Tfrmparamedu::BtnImprimirClick()
{
    if (!m_editado)
        return true;
    FbTransaction transacao(m_conexao);
    try {
        quint64 alteradas = 0;
        {
            // the first row the table returns (PARAMEDU has no key column)
            FbStatement update(transacao, QStringLiteral("UPDATE PARAMEDU SET RD = :RD WHERE RDB$DB_KEY = "
                                                         "(SELECT FIRST 1 RDB$DB_KEY FROM PARAMEDU)"));
            update.bind(QStringLiteral("RD"), m_valor);
            update.execute();
            alteradas = update.affectedRows();
        }
        // No row updated means the table is empty, so the first save creates the row. With a row
        // present the UPDATE changes one and the INSERT is skipped.
        if (alteradas == 0) {
            FbStatement insert(transacao, QStringLiteral("INSERT INTO PARAMEDU (RD) VALUES (:RD)"));
            insert.bind(QStringLiteral("RD"), m_valor);
            insert.execute();
        }
        transacao.commit();
    } catch (const FbError &erro) {
        // nothing half-saved stays open on the shared connection
        if (transacao.isActive())
            transacao.rollback();
        // The rollback comes before this message because the default box waits for the user, and
        // the transaction would stay open meanwhile. m_editado remains true, so another click on
        // the button tries the save again.
        if (mensagem)
            mensagem(QStringLiteral("Atenção: O seguinte erro ocorreu: \r\r") + erro.message() + QStringLiteral("\r") +
                     QStringLiteral("\r") + QStringLiteral("Operação Cancelada !!!"));
        return false;
    }
    m_editado = false;
    return true;
}

void Tfrmparamedu::btncancelClick()
{
    // m_valor still holds the clicked value here; the next show replaces it with the stored one.
    m_editado = false;
    reject();
}
