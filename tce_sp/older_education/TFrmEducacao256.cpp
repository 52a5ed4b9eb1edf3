/*
 * Builds the window for a typed period and starts its print. The click handler takes the two dates
 * as text, stops at the first blank one with a message and the focus on that edit, then converts
 * them and fills the parameters and texts for imprime. No quarter is involved, so the heading,
 * title and signature date are all set here.
 */
#include "tce_sp/older_education/TFrmEducacao256.h"

#include "framework/connection/Funcoes.h"
#include "framework/data/Formatos.h"
#include "statements/pattern/JanelaPeriodo.h"
#include "statements/pattern/TdmDemonstrativo.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmEducacao256::TFrmEducacao256(QWidget *parent)
    : JanelaEducacao(VarianteEducacao::Periodo, QStringLiteral("Demonstrativo da Educação."),
                     QStringLiteral("..:: Demonstrativo da Educação ::.."), parent)
{
    setObjectName(QStringLiteral("TFrmEducacao256"));
    auto *painel = new QGroupBox(QStringLiteral("Periodo de Referência"), this);
    painel->setObjectName(QStringLiteral("Panel1"));
    auto *lp = new QVBoxLayout(painel);
    std::tie(Data1, Data2) = JanelaPeriodo::adicionaPeriodo(painel, lp, QStringLiteral("Data1"), QStringLiteral("Data2"));
    corpo()->addWidget(painel);
    std::tie(checkliq, checkemp) = adicionaEstagios(this);
}

void TFrmEducacao256::BtnImprimirClick()
{
    const QString t1 = TdmDemonstrativo::gerenciaEdits(QStringLiteral("PEGA_TEXTO"), Data1);
    const QString t2 = TdmDemonstrativo::gerenciaEdits(QStringLiteral("PEGA_TEXTO"), Data2);
    // An empty edit still returns its mask, blanks around two slashes. Trimming takes off the
    // outer blanks only, so the two between the slashes must stay in the compared text.
    if (t1.trimmed() == QLatin1String("/  /")) {
        TdmDemonstrativo::mensagem(QStringLiteral("Especifique a data inicial!"), TipoMensagem::Personalizada);
        Data1->setFocus();
        return;
    }
    if (t2.trimmed() == QLatin1String("/  /")) {
        TdmDemonstrativo::mensagem(QStringLiteral("Especifique a data final!"), TipoMensagem::Personalizada);
        Data2->setFocus();
        return;
    }
    // Both dates are checked before anything is read; only the converted
    // dates reach the queries, as bound values.
    ParametrosEducacao p;
    p.variante = VarianteEducacao::Periodo;
    p.de = RegrasEducacao::converteData(t1);
    p.ate = RegrasEducacao::converteData(t2);
    // The exercise comes from leExercicio and not from the typed dates, so p.ano and the year of
    // p.de or p.ate are separate values.
    p.ano = leExercicio();
    p.clausulaReserva = leReserva();
    p.estagio = checkemp->isChecked() ? RegrasEducacao::Estagio::Empenhada : RegrasEducacao::Estagio::Liquidada;
    TextosEducacao t;
    const QString formato = QStringLiteral("dd/MM/yyyy");
    t.titulo = QStringLiteral("DEMONSTRATIVO DA EDUCAÇÃO - DE ") + p.de.toString(formato) + QStringLiteral(" ATÉ ")
               + p.ate.toString(formato);
    // The last day of the end date's month.
    const QDate fimMes(p.ate.year(), p.ate.month(), p.ate.daysInMonth());
    // The signature line carries the month's end, not the typed day: an end date of 10/02/2024
    // gives daysInMonth 29, so 29 February 2024 is printed.
    leEntidade(t, Formatos::FormatDateTime(QStringLiteral("dd \"de\" mmmm \"de\" yyyy"), fimMes));
    t.meses = QStringLiteral("PERIODO");
    imprime(p, t);
}

QDialog *criaTFrmEducacao256(QWidget *parent) { return new TFrmEducacao256(parent); }
