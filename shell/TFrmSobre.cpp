/*
 * Shows the module's title, its version and the date of the program file. Title and version are
 * set once in the constructor, while the date is read again at each show event, so a window kept
 * alive follows a replaced program file.
 */
#include "shell/TFrmSobre.h"

#include "framework/data/Formatos.h"
#include "framework/connection/Funcoes.h"
#include "framework/errors/TfrmAppException.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

TFrmSobre *FrmSobre = nullptr;

TFrmSobre::TFrmSobre(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FrmSOBRE"));
    setWindowTitle(QStringLiteral("Sobre"));
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("KORV 8.0 - MÓDULO OBRELO"), this);
    titulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt;"));
    layout->addWidget(titulo);
    layout->addWidget(new QLabel(QStringLiteral("Aplicação no Ensino - Versão ") + VersaoExe(), this));
    data = new QLabel(this);
    data->setObjectName(QStringLiteral("data"));
    layout->addWidget(data);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(botoes, &QDialogButtonBox::accepted, this, guarded([this] { accept(); }));
    layout->addWidget(botoes);
}

void TFrmSobre::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    const QFileInfo programa(QCoreApplication::applicationFilePath());
    // When no file is found at the program's path the label keeps what it had: nothing at first,
    // later the last date shown. In the mask, mm is the month and nn the minutes.
    if (programa.exists())
        data->setText(QStringLiteral("Atualizado dia ") +
                      Formatos::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), programa.lastModified()));
}
