#pragma once

#include "framework/workbook/Planilha.h"

// The entry of the office module the program loads on first use of the
// workbook (PlanilhaExcel::carregaModulo): a new LibreOffice automation for
// the user, with a window, on the user's profile, left open at the end.
extern "C" __attribute__((visibility("default"))) Planilha *obrelo_cria_planilha();
