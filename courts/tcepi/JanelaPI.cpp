/*
 * Adds to a dialog the controls that its callers have in common: a group of three stage buttons,
 * and a title on the box around a period edit. The widgets belong to their Qt parents, so callers
 * get plain pointers and must not delete them.
 */
#include "courts/tcepi/JanelaPI.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace JanelaPI {

std::tuple<QGroupBox *, QRadioButton *, QRadioButton *, QRadioButton *> adicionaEstagios(QWidget *dono, QBoxLayout *layout)
{
    auto *grupo = new QGroupBox(dono);
    grupo->setObjectName(QStringLiteral("RzRadioGroup"));
    auto *colunas = new QHBoxLayout(grupo);
    // The buttons are exclusive because they share the parent grupo. The order here is also the
    // order of the returned tuple, which callers unpack by position.
    QRadioButton *botoes[3];
    const char *const nomes[] = {"rbEmpenhado", "rbLiquidado", "rbPago"};
    const char *const textos[] = {"Empenhado", "Liquidado", "Pago"};
    for (int i = 0; i < 3; ++i) {
        botoes[i] = new QRadioButton(QLatin1String(textos[i]), grupo);
        botoes[i]->setObjectName(QLatin1String(nomes[i]));
        colunas->addWidget(botoes[i]);
    }
    botoes[1]->setChecked(true);
    layout->addWidget(grupo);
    return {grupo, botoes[0], botoes[1], botoes[2]};
}

void titulaPeriodo(QLineEdit *edit)
{
    if (auto *grupo = qobject_cast<QGroupBox *>(edit->parentWidget()))
        grupo->setTitle(QStringLiteral("Por Período"));
}

} // namespace JanelaPI
