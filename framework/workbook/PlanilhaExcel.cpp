/*
 * Keeps one workbook automation for the whole process and drives the user's workbook actions
 * through it. A factory is registered first; automacao() calls it on first need and hands out the
 * same object until encerra() or a new factory drops it. Each action asks for confirmation, then
 * opens the workbook, selects a sheet and shows it, and the clearing also runs a macro. Failures
 * of the automation travel up as ErroPlanilha, since nothing here catches them. The state sits in
 * function-local statics without a lock of its own around the check and creation.
 */
#include "framework/workbook/PlanilhaExcel.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <map>

namespace {

PlanilhaExcel::Fabrica &fabrica()
{
    // Built on the first call, so registration works whatever the order in which static objects
    // are initialised; the next two accessors follow the same pattern.
    static PlanilhaExcel::Fabrica f;
    return f;
}

std::unique_ptr<Planilha> &instancia()
{
    static std::unique_ptr<Planilha> p;
    return p;
}

struct CaminhoPrincipal
{
    std::function<QString()> caminho;
    std::function<QString()> procura;
};

CaminhoPrincipal &caminhoPrincipal()
{
    static CaminhoPrincipal c;
    return c;
}

// The order matters: abre() sets the current workbook that the other two calls act on. An
// exception from one step skips the rest, so a missing sheet means mostra() is not reached.
void mostraFolha(const QString &caminho, const QString &folha)
{
    Planilha &p = PlanilhaExcel::automacao();
    p.abre(caminho);
    p.selecionaFolha(folha);
    p.mostra();
}

bool confirma(const PlanilhaExcel::Dialogos &d, const QString &texto, const QString &titulo)
{
    // Without a question callback the answer counts as No, so the action does not run.
    return d.pergunta && d.pergunta(texto, titulo);
}

} // namespace

const QString PlanilhaExcel::folhaFinanceiro = QStringLiteral("FINANCEIRO");
const QString PlanilhaExcel::folhaResumo = QStringLiteral("RESUMO");
const QString PlanilhaExcel::folhaInicial = QStringLiteral("INICIAL");
const QString PlanilhaExcel::macroLimpeza = QStringLiteral("LimparPlanilha");
const QString PlanilhaExcel::perguntaQuadro06 = QStringLiteral(
    "O demonstrativo analítico será gerado automaticamente, \r\nportanto deverão obrigatoriamente ser preenchidos "
    "todos \r\nos campos referentes aos Repasses Decendiais (Quadro 03), \r\naos Saldos das Contas Vinculadas ao "
    "Ensino (Quadro 04) \r\ne às Contas Vinculadas ao Ensino (Quadro 05).\r\n\r\nDeseja Visualizar a Planilha ?");
const QString PlanilhaExcel::perguntaQuadro07 = QStringLiteral(
    " Este quadro sintetiza todas as informações, pois demonstra os percentuais \r\naplicados no Ensino e as "
    "aplicações dos Recursos do FUNDEB. \r\nTodas as informações serão fornecidas automaticamente pelo programa, "
    "\r\ndesde que os dados sejam inseridos corretamente nas planilhas.\r\n\r\nDeseja Visualizar a Planilha ?");
const QString PlanilhaExcel::perguntaLimpeza =
    QStringLiteral("Deseja Realmente Limpar Toda a Planilha e os Arquivos Temporários ?");

void PlanilhaExcel::defineFabrica(Fabrica f)
{
    // Dropping the instance makes the next automacao() use the new factory; references obtained
    // earlier from automacao() dangle after this.
    instancia().reset();
    fabrica() = std::move(f);
}

Planilha &PlanilhaExcel::automacao()
{
    // If the factory is empty or throws, the instance stays null and the next call tries again.
    if (!instancia()) {
        if (!fabrica())
            throw ErroPlanilha(QStringLiteral("Este programa foi montado sem a automação de planilhas."));
        instancia() = fabrica()();
    }
    return *instancia();
}

void PlanilhaExcel::encerra()
{
    // The factory stays registered, so a later automacao() would build a new automation.
    instancia().reset();
}

void PlanilhaExcel::defineCaminho(std::function<QString()> caminho, std::function<QString()> procura)
{
    caminhoPrincipal() = {std::move(caminho), std::move(procura)};
}

QString PlanilhaExcel::caminhoPlanilha()
{
    return caminhoPrincipal().caminho ? caminhoPrincipal().caminho() : QString();
}

QString PlanilhaExcel::procuraPlanilha()
{
    return caminhoPrincipal().procura ? caminhoPrincipal().procura() : QString();
}

QString PlanilhaExcel::instrucaoConfianca(const QString &caminho)
{
    // The folder is named, not the file: /dados/tce/plano.ods puts /dados/tce in the text.
    return QStringLiteral("Para que as macros da planilha sejam executadas, acrescente a pasta \"%1\" aos locais "
                          "confiáveis do LibreOffice aberto pelo programa: Ferramentas > Opções > LibreOffice > "
                          "Segurança > Segurança de macros > Fontes confiáveis > Locais confiáveis de arquivos. "
                          "Depois feche a planilha nesse LibreOffice (ela é aberta de novo na próxima exportação).")
        .arg(QDir::toNativeSeparators(QFileInfo(caminho).absolutePath()));
}

QString PlanilhaExcel::mensagemSemOffice()
{
    return QStringLiteral("O LibreOffice Calc não está instalado neste computador, e a planilha do TCE precisa dele.\r\n"
                          "Instale o pacote libreoffice-calc (por exemplo: sudo apt install libreoffice-calc) e "
                          "tente de novo. Nada foi alterado na planilha.");
}

std::unique_ptr<Planilha> PlanilhaExcel::carregaModulo(const QString &arquivo)
{
    // kept loaded for the run (a QLibrary going away does not unload it):
    // the automation's code lives there
    static std::map<QString, std::unique_ptr<QLibrary>> modulos;
    // A path seen for the first time gets a null entry here, which is filled only after a
    // successful load, so a failed load is retried on the next call.
    std::unique_ptr<QLibrary> &modulo = modulos[arquivo];
    if (!modulo) {
        auto novo = std::make_unique<QLibrary>(arquivo);
        if (!novo->load())
            throw ErroPlanilha(mensagemSemOffice());
        modulo = std::move(novo);
    }
    using Cria = Planilha *(*)();
    // The cast must match the signature of the exported function, because resolve() returns an
    // untyped pointer, or null when the symbol is absent.
    const auto cria = reinterpret_cast<Cria>(modulo->resolve(funcaoModulo));
    if (!cria)
        throw ErroPlanilha(mensagemSemOffice());
    // Each call makes a separate automation, and the unique_ptr takes ownership of the raw
    // pointer.
    return std::unique_ptr<Planilha>(cria());
}

void PlanilhaExcel::quadro06(const QString &caminho, const Dialogos &dialogos)
{
    if (confirma(dialogos, perguntaQuadro06, QStringLiteral("Aviso")))
        mostraFolha(caminho, folhaFinanceiro);
}

void PlanilhaExcel::quadro07(const QString &caminho, const Dialogos &dialogos)
{
    if (confirma(dialogos, perguntaQuadro07, QStringLiteral("Aviso")))
        mostraFolha(caminho, folhaResumo);
}

void PlanilhaExcel::limpaPlanilha(const QString &caminho, const Dialogos &dialogos)
{
    if (!confirma(dialogos, perguntaLimpeza, QStringLiteral("Atenção")))
        return;
    // nothing else to delete: the program keeps no scratch files of the
    // workbook
    if (!QFileInfo(caminho).isFile())
        return;
    // Must come before executaMacro(), which runs on the current workbook; if the initial sheet is
    // missing, the exception leaves the macro unrun.
    mostraFolha(caminho, folhaInicial);
    const ResultadoMacro r = automacao().executaMacro(macroLimpeza);
    // Without a warning callback, a macro that did not run ends here silently.
    if (r == ResultadoMacro::Executada || !dialogos.aviso)
        return;
    // Both values go into one arg() call, which substitutes in a single pass, so a "%2" inside the
    // path is left as it is.
    if (r == ResultadoMacro::Inexistente)
        dialogos.aviso(QStringLiteral("A planilha \"%1\" não tem a macro \"%2\": nada foi limpo.")
                           .arg(QDir::toNativeSeparators(caminho), macroLimpeza),
                       QStringLiteral("Atenção"));
    else
        dialogos.aviso(QStringLiteral("O LibreOffice não executa as macros da planilha \"%1\", pois a pasta dela não "
                                      "está entre os seus locais confiáveis: nada foi limpo.\r\n\r\n%2")
                           .arg(QDir::toNativeSeparators(caminho), instrucaoConfianca(caminho)),
                       QStringLiteral("Atenção"));
}
