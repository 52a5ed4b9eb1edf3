/*
 * Builds the TCE-MT quarterly window and prints from it, with the stage read as an index from a
 * radio group. A print runs from the quarter check through a fresh read of the entity record to
 * imprime, and ends by closing the window.
 */
#include "tce_sp/older_education/TFrmEducacao_PI.h"

#include "framework/connection/BaseDados.h"
#include "framework/connection/Funcoes.h"
#include "statements/pattern/TdmDemonstrativo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmEducacao_PI::TFrmEducacao_PI(QWidget *parent)
    : JanelaEducacao(VarianteEducacao::TceMt, QStringLiteral("Demonstrativo Trimestral da Educação."),
                     QStringLiteral("Demonstrativo Trimestral da Educação"), parent)
{
    setObjectName(QStringLiteral("TFrmEducacao_PI"));
    combomes = adicionaTrimestres(this);
    RadioGroup1 = new QGroupBox(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto *lr = new QVBoxLayout(RadioGroup1);
    rgEmpenhada = new QRadioButton(QStringLiteral("Empenhada"), RadioGroup1);
    rgEmpenhada->setObjectName(QStringLiteral("rgEmpenhada"));
    rgLiquidada = new QRadioButton(QStringLiteral("Liquidada"), RadioGroup1);
    rgLiquidada->setObjectName(QStringLiteral("rgLiquidada"));
    // BtnImprimirClick takes index 0 as Empenhada, so this button goes in before rgLiquidada.
    lr->addWidget(rgEmpenhada);
    lr->addWidget(rgLiquidada);
    rgLiquidada->setChecked(true);
    corpo()->addWidget(RadioGroup1);
}

void TFrmEducacao_PI::BtnImprimirClick()
{
    const int q = trimestreEscolhido(combomes);
    // This return also skips the close at the end, so the window stays open for a quarter to be
    // picked.
    if (q == 0)
        return;
    ParametrosEducacao p;
    p.variante = VarianteEducacao::TceMt;
    p.clausulaReserva = leReserva();
    // The exercise from the entity record, read again.
    dm->cdsCliente.close();
    p.ano = campoCliente(QStringLiteral("MEXER")).toInt();
    const int estagio = TdmDemonstrativo::gerenciaRadioGroup(QStringLiteral("PEGA_INDEX"), RadioGroup1);
    // Only index 0 selects Empenhada; every other result counts as Liquidada.
    p.estagio = estagio == 0 ? RegrasEducacao::Estagio::Empenhada : RegrasEducacao::Estagio::Liquidada;
    TextosEducacao t;
    trimestre(q, p, t);
    t.titulo = QStringLiteral("DEMONSTRATIVO TRIMESTRAL DA EDUCAÇÃO ");
    imprime(p, t);
    // Each statement needs the menu entry again.
    close();
}

QDialog *criaTFrmEducacao_PI(QWidget *parent) { return new TFrmEducacao_PI(parent); }
