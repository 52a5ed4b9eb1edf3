/*
 * Returns a heap-allocated automation that the caller must take ownership of.
 */
#include "framework/workbook_office/ModuloLibreOffice.h"

#include "framework/workbook_office/PlanilhaLibreOffice.h"

Planilha *obrelo_cria_planilha()
{
    return new PlanilhaLibreOffice();
}
