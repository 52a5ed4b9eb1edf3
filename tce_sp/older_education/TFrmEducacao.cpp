/*
 * Builds the quarterly statement's window and, when printing is asked for, turns its controls into
 * one set of parameters and one set of texts, which the base class's imprime receives.
 */
#include "tce_sp/older_education/TFrmEducacao.h"

#include "framework/connection/Funcoes.h"
#include "statements/pattern/TdmDemonstrativo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmEducacao::TFrmEducacao(QWidget *parent)
    : JanelaEducacao(VarianteEducacao::Trimestral, QStringLiteral("Demonstrativo Trimestral da Educação."),
                     QStringLiteral("Demonstrativo Trimestral da Educação"), parent)
{
    setObjectName(QStringLiteral("TFrmEducacao"));
    combomes = adicionaTrimestres(this);
    CheckBox1 = new QCheckBox(QStringLiteral("Despesa Resumida por proj/ativ (p/Publicação)"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    corpo()->addWidget(CheckBox1);
    std::tie(checkliq, checkemp) = adicionaEstagios(this);
}

void TFrmEducacao::BtnImprimirClick()
{
    const int q = trimestreEscolhido(combomes);
    // Zero stands for no quarter chosen, so the method ends before the exercise or the entity is
    // read.
    if (q == 0)
        return;
    ParametrosEducacao p;
    p.variante = VarianteEducacao::Trimestral;
    p.ano = leExercicio();
    p.clausulaReserva = leReserva();
    p.estagio = checkemp->isChecked() ? RegrasEducacao::Estagio::Empenhada : RegrasEducacao::Estagio::Liquidada;
    TextosEducacao t;
    trimestre(q, p, t);
    // The title is set after trimestre, which also receives t, so this text is the one that
    // reaches imprime.
    t.titulo = QStringLiteral("DEMONSTRATIVO TRIMESTRAL DA EDUCAÇÃO - EXERCÍCIO DE - ") + campoCliente(QStringLiteral("MEXER"));
    t.resumida = CheckBox1->isChecked();
    imprime(p, t);
}

QDialog *criaTFrmEducacao(QWidget *parent) { return new TFrmEducacao(parent); }
