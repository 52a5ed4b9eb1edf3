#pragma once

#include "framework/workbook/PlanilhaExcel.h"
#include "statements/pattern/TdmDemonstrativo.h"
#include "tce_sp/pattern/JanelaQuadro.h"
#include "tests/support/PlanilhaMemoria.h"

#include <QFile>
#include <QTest>
#include <functional>
#include <memory>

// The TCE-SP tables run inside a test program, without the office: every
// export opens a new workbook in memory, the export's dialogs are answered,
// and at the end the program's hooks go back to their defaults. Header only:
// the tests that use it link the tables' library.
namespace AmbienteQuadros {

// The workbook's path, a file "planae2007.xls" made in pasta (the export
// checks that it exists); empty when it could not be written.
inline QString caminhoPlanilha(const QString &pasta)
{
    const QString caminho = pasta + QStringLiteral("/planae2007.xls");
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write("x") != 1)
        return {};
    f.close();
    PlanilhaExcel::defineCaminho([caminho] { return caminho; }, {});
    return caminho;
}

// Each export opens a new workbook in memory; planilha points at the last.
inline void planilhaEmMemoria(PlanilhaMemoria *&planilha)
{
    PlanilhaExcel::defineFabrica([&planilha] {
        auto p = std::make_unique<PlanilhaMemoria>();
        planilha = p.get();
        return p;
    });
}

// The export's question answered by resposta (Yes when not given); an
// error message fails the test, a warning is let through.
inline void respondeExportacao(std::function<bool()> resposta = [] { return true; })
{
    DialogosExportacao d;
    d.pergunta = [resposta](const QString &, const QString &) { return resposta(); };
    d.erro = [](const QString &t, const QString &) { QFAIL(qPrintable(t)); };
    d.aviso = [](const QString &, const QString &) {};
    JanelaQuadro::defineDialogosExportacao(d);
}

// The dialogs, the workbook, the report output and the messages back to
// the program's own.
inline void desfaz()
{
    JanelaQuadro::defineDialogosExportacao({});
    PlanilhaExcel::defineCaminho({}, {});
    PlanilhaExcel::encerra();
    TdmDemonstrativo::defineSaida({});
    TdmDemonstrativo::defineAviso({});
}

} // namespace AmbienteQuadros
