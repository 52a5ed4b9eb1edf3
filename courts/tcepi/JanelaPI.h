#pragma once

#include <tuple>

class QBoxLayout;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QWidget;

// The controls the TCE-PI statement windows share.
namespace JanelaPI {

// The stage group RzRadioGroup: "Empenhado", "Liquidado" (checked at
// start), "Pago" (rbEmpenhado, rbLiquidado, rbPago).
std::tuple<QGroupBox *, QRadioButton *, QRadioButton *, QRadioButton *> adicionaEstagios(QWidget *dono, QBoxLayout *layout);
// The period box of the edit given is titled "Por Período".
void titulaPeriodo(QLineEdit *edit);

} // namespace JanelaPI
