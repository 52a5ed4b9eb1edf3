/*
 * Steps or hides the wait window's bar, using repaint to draw at once because a long calculation
 * keeps the event loop from painting.
 */
#include "tce_sp/quadros_receitas/EsperaQuadro.h"

#include "framework/windows/UAguardeVista.h"

#include <QProgressBar>

namespace EsperaQuadro {

void avanca()
{
    if (frmAguardeVista) {
        frmAguardeVista->Progress->setValue(frmAguardeVista->Progress->value() + 1);
        frmAguardeVista->repaint();
    }
}

void escondeProgresso()
{
    if (frmAguardeVista) {
        frmAguardeVista->Progress->hide();
        frmAguardeVista->repaint();
    }
}

} // namespace EsperaQuadro
