#include "framework/workbook_office/PlanilhaLibreOffice.h"

#include "framework/workbook/PlanilhaExcel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/script/browse/BrowseNodeTypes.hpp>
#include <com/sun/star/script/browse/XBrowseNode.hpp>
#include <com/sun/star/script/provider/XScript.hpp>
#include <com/sun/star/script/provider/XScriptProvider.hpp>
#include <com/sun/star/script/provider/XScriptProviderSupplier.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/XSheetOperation.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/table/CellContentType.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/container/XNameContainer.hpp>
#include <com/sun/star/document/XEmbeddedScripts.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/script/XLibraryContainer.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

using namespace com::sun::star;
using rtl::OUString;
using uno::Reference;
using uno::UNO_QUERY;
using uno::UNO_QUERY_THROW;

namespace {

OUString ou(const QString &s)
{
    return OUString(reinterpret_cast<const sal_Unicode *>(s.utf16()), s.size());
}

QString qs(const OUString &s)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(s.getStr()), s.getLength());
}

QString textoExcecao(const uno::Exception &e)
{
    return qs(e.Message);
}

beans::PropertyValue propriedade(const char *nome, const uno::Any &valor)
{
    beans::PropertyValue p;
    p.Name = OUString::createFromAscii(nome);
    p.Value = valor;
    return p;
}

// The process's own UNO environment, the bridge's side here: made once, from
// the office's bootstrap files.
Reference<uno::XComponentContext> contextoLocal(const QString &pasta)
{
    static Reference<uno::XComponentContext> ctx = [&pasta] {
        rtl::Bootstrap::set(OUString("URE_BOOTSTRAP"),
                            ou(QStringLiteral("vnd.sun.star.pathname:") + pasta + QStringLiteral("/fundamentalrc")));
        return cppu::defaultBootstrap_InitialComponentContext(
            ou(QUrl::fromLocalFile(pasta + QStringLiteral("/unorc")).toString()));
    }();
    return ctx;
}

bool processoVivo(qint64 pid)
{
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0;
}

// Runs an office call; what the office raises reaches the program as its
// own failure, with the office's text.
template <class F>
auto comOffice(F &&chamada)
{
    try {
        return chamada();
    } catch (const uno::Exception &e) {
        throw ErroPlanilha(QStringLiteral("O LibreOffice recusou a operação na planilha: %1").arg(textoExcecao(e)));
    }
}

} // namespace

struct PlanilhaLibreOffice::Dados
{
    Opcoes op;
    QString canal;
    qint64 pid = 0;
    Reference<uno::XComponentContext> remoto;
    Reference<frame::XDesktop2> desktop;
    Reference<frame::XModel> documento;
    QString caminhoDocumento; // canonical
    int carregamentos = 0;

    void conecta();
    bool conectado();
    Reference<frame::XModel> documentoCarregado(const QString &canonico);
    Reference<sheet::XSpreadsheet> folha(const QString &nome);
    Reference<table::XCellRange> intervalo(const QString &nomeFolha, const QString &a1);
    Reference<frame::XModel> atual();
    void mostraJanela();
};

PlanilhaLibreOffice::PlanilhaLibreOffice() : PlanilhaLibreOffice(Opcoes{}) {}

PlanilhaLibreOffice::PlanilhaLibreOffice(Opcoes opcoes) : d(std::make_unique<Dados>())
{
    d->op = std::move(opcoes);
    if (d->op.pastaPrograma.isEmpty())
        d->op.pastaPrograma = QStringLiteral(OBRELO_LIBREOFFICE_PROGRAMA);
    // an office already running on a profile hands a new start over to
    // itself and ignores the new start's connection: the program's office
    // has a profile of its own
    if (d->op.perfil.isEmpty())
        d->op.perfil = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                       QStringLiteral("/obrelo/libreoffice");
}

PlanilhaLibreOffice::~PlanilhaLibreOffice()
{
    if (!d->op.encerraOffice) {
        d->documento.clear();
        d->desktop.clear();
        d->remoto.clear();
        return;
    }
    try {
        d->documento.clear();
        if (d->desktop.is())
            d->desktop->terminate();
    } catch (const uno::Exception &) {
        // the bridge goes down with the office
    }
    d->desktop.clear();
    d->remoto.clear();
    if (d->pid > 0) {
        for (int i = 0; i < 300 && processoVivo(d->pid); ++i)
            QThread::msleep(50);
        if (processoVivo(d->pid)) {
            ::kill(-static_cast<pid_t>(d->pid), SIGKILL);
            ::kill(static_cast<pid_t>(d->pid), SIGKILL);
        }
    }
}

qint64 PlanilhaLibreOffice::processo() const
{
    return d->pid;
}

int PlanilhaLibreOffice::carregamentos() const
{
    return d->carregamentos;
}

bool PlanilhaLibreOffice::Dados::conectado()
{
    if (!desktop.is())
        return false;
    try {
        desktop->getComponents();
        return true;
    } catch (const uno::RuntimeException &) {
        // the user closed the office: a new one is started
        documento.clear();
        desktop.clear();
        remoto.clear();
        return false;
    }
}

void PlanilhaLibreOffice::Dados::conecta()
{
    if (conectado())
        return;
    const QString soffice = op.pastaPrograma + QStringLiteral("/soffice");
    if (!QFileInfo(soffice).isExecutable() || !QFileInfo::exists(op.pastaPrograma + QStringLiteral("/libsclo.so")))
        throw ErroPlanilha(PlanilhaExcel::mensagemSemOffice());

    Reference<uno::XComponentContext> local;
    try {
        local = contextoLocal(op.pastaPrograma);
    } catch (const uno::Exception &e) {
        throw ErroPlanilha(QStringLiteral("Não foi possível preparar a ligação com o LibreOffice: %1").arg(textoExcecao(e)));
    }
    // the pipe belongs to the user and the profile: the office an earlier run
    // left open with the workbook is found again on it
    canal = QStringLiteral("obrelo_%1_%2")
                .arg(::getuid())
                .arg(QString::fromLatin1(
                    QCryptographicHash::hash(op.perfil.toUtf8(), QCryptographicHash::Sha256).toHex().left(16)));
    const Reference<bridge::XUnoUrlResolver> resolvedor = bridge::UnoUrlResolver::create(local);
    const OUString url = ou(QStringLiteral("uno:pipe,name=%1;urp;StarOffice.ComponentContext").arg(canal));
    const auto tenta = [&] {
        try {
            remoto.set(resolvedor->resolve(url), UNO_QUERY_THROW);
        } catch (const connection::NoConnectException &) {
        }
        return remoto.is();
    };
    if (!tenta()) {
        QStringList args{soffice};
        args << QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(op.perfil).toString()
             << QStringLiteral("--accept=pipe,name=%1;urp;StarOffice.ComponentContext").arg(canal)
             << QStringLiteral("--norestore") << QStringLiteral("--nologo") << QStringLiteral("--nodefault");
        if (op.semJanela)
            args << QStringLiteral("--headless") << QStringLiteral("--invisible");
        // its own process group, so that what it starts ends with it
        qint64 novo = 0;
        if (!QProcess::startDetached(QStringLiteral("/usr/bin/setsid"), args, QDir::tempPath(), &novo))
            throw ErroPlanilha(QStringLiteral("Não foi possível iniciar o LibreOffice (%1).").arg(soffice));
        pid = novo;
        // the first start of a profile takes a while; an office that ends
        // without answering (no screen, a broken profile) is not waited for
        QElapsedTimer espera;
        espera.start();
        while (!tenta() && espera.elapsed() < 90000) {
            if (!processoVivo(pid) && !tenta()) {
                pid = 0;
                break;
            }
            QThread::msleep(100);
        }
    }
    if (!remoto.is())
        throw ErroPlanilha(QStringLiteral("O LibreOffice não respondeu à ligação do programa (%1).").arg(soffice));
    desktop = frame::Desktop::create(remoto);
}

Reference<frame::XModel> PlanilhaLibreOffice::Dados::documentoCarregado(const QString &canonico)
{
    const Reference<container::XEnumeration> e = desktop->getComponents()->createEnumeration();
    while (e->hasMoreElements()) {
        const Reference<frame::XModel> m(e->nextElement(), UNO_QUERY);
        if (!m.is() || m->getURL().isEmpty())
            continue;
        const QUrl url(qs(m->getURL()));
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).canonicalFilePath() == canonico)
            return m;
    }
    return {};
}

Reference<frame::XModel> PlanilhaLibreOffice::Dados::atual()
{
    if (!documento.is())
        throw ErroPlanilha(QStringLiteral("Nenhuma planilha foi aberta."));
    return documento;
}

Reference<sheet::XSpreadsheet> PlanilhaLibreOffice::Dados::folha(const QString &nome)
{
    const Reference<sheet::XSpreadsheetDocument> doc(atual(), UNO_QUERY);
    if (!doc.is())
        throw ErroPlanilha(QStringLiteral("O arquivo aberto não é uma planilha."));
    const Reference<sheet::XSpreadsheets> folhas = doc->getSheets();
    if (!folhas->hasByName(ou(nome)))
        throw ErroPlanilha(QStringLiteral("A planilha não tem a folha \"%1\".").arg(nome));
    return Reference<sheet::XSpreadsheet>(folhas->getByName(ou(nome)), UNO_QUERY_THROW);
}

Reference<table::XCellRange> PlanilhaLibreOffice::Dados::intervalo(const QString &nomeFolha, const QString &a1)
{
    const Reference<sheet::XSpreadsheet> f = folha(nomeFolha);
    try {
        return f->getCellRangeByName(ou(a1));
    } catch (const uno::RuntimeException &e) {
        throw ErroPlanilha(QStringLiteral("Endereço de célula inválido: \"%1\" (%2).").arg(a1, textoExcecao(e)));
    }
}

void PlanilhaLibreOffice::abre(const QString &caminho)
{
    const QFileInfo arquivo(caminho);
    if (!arquivo.isFile())
        throw ErroPlanilha(QStringLiteral("A planilha \"%1\" não existe.").arg(caminho));
    const QString canonico = arquivo.canonicalFilePath();
    d->conecta();
    try {
        if (d->documento.is() && d->caminhoDocumento == canonico) {
            // still loaded? the user may have closed it
            const Reference<frame::XModel> ainda = d->documentoCarregado(canonico);
            if (ainda.is()) {
                d->documento = ainda;
                return;
            }
        }
        Reference<frame::XModel> m = d->documentoCarregado(canonico);
        if (!m.is()) {
            // the user confirmed this workbook; its macros may run
            uno::Sequence<beans::PropertyValue> args(2);
            // without a window the office keeps its documents hidden
            args.getArray()[0] = propriedade("Hidden", uno::Any(d->op.semJanela));
            args.getArray()[1] = propriedade(
                "MacroExecutionMode", uno::Any(static_cast<sal_Int16>(document::MacroExecMode::ALWAYS_EXECUTE_NO_WARN)));
            const Reference<frame::XComponentLoader> carregador(d->desktop, UNO_QUERY_THROW);
            m.set(carregador->loadComponentFromURL(ou(QUrl::fromLocalFile(canonico).toString()), OUString("_blank"), 0, args),
                  UNO_QUERY);
            if (!m.is())
                throw ErroPlanilha(QStringLiteral("O LibreOffice não abriu a planilha \"%1\".").arg(caminho));
            ++d->carregamentos;
        }
        d->documento = m;
        d->caminhoDocumento = canonico;
    } catch (const uno::Exception &e) {
        throw ErroPlanilha(QStringLiteral("O LibreOffice não abriu a planilha \"%1\": %2").arg(caminho, textoExcecao(e)));
    }
}

void PlanilhaLibreOffice::selecionaFolha(const QString &nome)
{
    comOffice([&] {
        const Reference<sheet::XSpreadsheet> f = d->folha(nome);
        const Reference<sheet::XSpreadsheetView> vista(d->atual()->getCurrentController(), UNO_QUERY);
        if (vista.is())
            vista->setActiveSheet(f);
    });
}

void PlanilhaLibreOffice::mostra()
{
    comOffice([&] { d->mostraJanela(); });
}

void PlanilhaLibreOffice::Dados::mostraJanela()
{
    const Reference<frame::XController> c = atual()->getCurrentController();
    if (!c.is() || op.semJanela)
        return;
    const Reference<frame::XFrame> quadro = c->getFrame();
    if (!quadro.is())
        return;
    const Reference<awt::XWindow> janela = quadro->getContainerWindow();
    if (!janela.is())
        return;
    janela->setVisible(true);
    const Reference<awt::XTopWindow> topo(janela, UNO_QUERY);
    if (topo.is())
        topo->toFront();
}

namespace {

// The address of the Basic macro named exactly nome among the workbook's own
// macros (library, module, macro), or empty.
OUString procuraMacro(const Reference<script::browse::XBrowseNode> &no, const OUString &nome, int profundidade)
{
    if (!no.is() || profundidade > 4)
        return {};
    if (no->getType() == script::browse::BrowseNodeTypes::SCRIPT) {
        if (no->getName() != nome)
            return {};
        const Reference<beans::XPropertySet> p(no, UNO_QUERY);
        OUString uri;
        if (p.is())
            p->getPropertyValue(OUString("URI")) >>= uri;
        return uri;
    }
    if (!no->hasChildNodes())
        return {};
    const uno::Sequence<Reference<script::browse::XBrowseNode>> filhos = no->getChildNodes();
    for (const auto &filho : filhos) {
        const OUString uri = procuraMacro(filho, nome, profundidade + 1);
        if (!uri.isEmpty())
            return uri;
    }
    return {};
}

} // namespace

bool PlanilhaLibreOffice::executaMacro(const QString &nome)
{
    const Reference<script::provider::XScriptProviderSupplier> fornecedor(d->atual(), UNO_QUERY);
    if (!fornecedor.is())
        return false;
    // a workbook the user had opened with its macros disabled
    const Reference<document::XEmbeddedScripts> embutidas(d->atual(), UNO_QUERY);
    if (embutidas.is() && !embutidas->getAllowMacroExecution())
        return false;
    OUString uri;
    Reference<script::provider::XScriptProvider> provedor;
    try {
        provedor = fornecedor->getScriptProvider();
        const Reference<script::browse::XBrowseNode> raiz(provedor, UNO_QUERY);
        uri = procuraMacro(raiz, ou(nome), 0);
    } catch (const uno::Exception &) {
        return false; // macros cannot run in this document
    }
    // only the workbook's own Basic macros (not the office's or the user's)
    if (uri.isEmpty() || uri.indexOf("location=document") < 0 || uri.indexOf("language=Basic") < 0)
        return false;
    Reference<script::provider::XScript> macro;
    try {
        macro = provedor->getScript(uri);
    } catch (const uno::Exception &) {
        return false;
    }
    try {
        uno::Sequence<sal_Int16> indices;
        uno::Sequence<uno::Any> saida;
        macro->invoke({}, indices, saida);
    } catch (const uno::Exception &e) {
        throw ErroPlanilha(QStringLiteral("A macro \"%1\" da planilha falhou: %2").arg(nome, textoExcecao(e)));
    }
    return true;
}

void PlanilhaLibreOffice::escreveNumero(const QString &folha, const QString &celula, double valor)
{
    comOffice([&] { d->intervalo(folha, celula)->getCellByPosition(0, 0)->setValue(valor); });
}

void PlanilhaLibreOffice::escreveTexto(const QString &folha, const QString &celula, const QString &texto)
{
    // the cell's string, not its formula: nothing the text holds is parsed
    comOffice([&] {
        const Reference<text::XTextRange> c(d->intervalo(folha, celula)->getCellByPosition(0, 0), UNO_QUERY_THROW);
        c->setString(ou(texto));
    });
}

QString PlanilhaLibreOffice::leTexto(const QString &folha, const QString &celula)
{
    return comOffice([&] {
        const Reference<text::XTextRange> c(d->intervalo(folha, celula)->getCellByPosition(0, 0), UNO_QUERY_THROW);
        return qs(c->getString());
    });
}

void PlanilhaLibreOffice::limpa(const QString &folha, const QString &intervalo)
{
    comOffice([&] {
        const Reference<sheet::XSheetOperation> op(d->intervalo(folha, intervalo), UNO_QUERY_THROW);
        op->clearContents(sheet::CellFlags::VALUE | sheet::CellFlags::DATETIME | sheet::CellFlags::STRING |
                          sheet::CellFlags::FORMULA);
    });
}

void PlanilhaLibreOffice::criaPlanilha(const QString &caminho, const QStringList &folhas, const QString &macrosBasic)
{
    d->conecta();
    comOffice([&] {
        uno::Sequence<beans::PropertyValue> oculto(1);
        oculto.getArray()[0] = propriedade("Hidden", uno::Any(true));
        const Reference<frame::XComponentLoader> carregador(d->desktop, UNO_QUERY_THROW);
        const Reference<lang::XComponent> novo =
            carregador->loadComponentFromURL(OUString("private:factory/scalc"), OUString("_blank"), 0, oculto);
        const Reference<util::XCloseable> fecha(novo, UNO_QUERY_THROW);
        try {
            const Reference<sheet::XSpreadsheetDocument> doc(novo, UNO_QUERY_THROW);
            const Reference<sheet::XSpreadsheets> existentes = doc->getSheets();
            const uno::Sequence<OUString> antigas = existentes->getElementNames();
            for (int i = 0; i < folhas.size(); ++i)
                existentes->insertNewByName(ou(folhas[i]), static_cast<sal_Int16>(i));
            for (const OUString &antiga : antigas)
                existentes->removeByName(antiga);
            if (!macrosBasic.isEmpty()) {
                const Reference<document::XEmbeddedScripts> scripts(novo, UNO_QUERY_THROW);
                const Reference<script::XLibraryContainer> bibliotecas(scripts->getBasicLibraries(), UNO_QUERY_THROW);
                const OUString padrao("Standard");
                if (!bibliotecas->hasByName(padrao))
                    bibliotecas->createLibrary(padrao);
                const Reference<container::XNameContainer> modulos(bibliotecas->getByName(padrao), UNO_QUERY_THROW);
                modulos->insertByName(OUString("Modulo1"), uno::Any(ou(macrosBasic)));
            }
            uno::Sequence<beans::PropertyValue> formato(1);
            formato.getArray()[0] = propriedade("FilterName", uno::Any(OUString("calc8")));
            const Reference<frame::XStorable> gravavel(novo, UNO_QUERY_THROW);
            gravavel->storeToURL(ou(QUrl::fromLocalFile(QFileInfo(caminho).absoluteFilePath()).toString()), formato);
        } catch (...) {
            fecha->close(true);
            throw;
        }
        fecha->close(true);
    });
}

QVariant PlanilhaLibreOffice::conteudo(const QString &folha, const QString &celula)
{
    return comOffice([&]() -> QVariant {
        const Reference<table::XCell> c = d->intervalo(folha, celula)->getCellByPosition(0, 0);
        switch (c->getType()) {
        case table::CellContentType_VALUE:
            return c->getValue();
        case table::CellContentType_TEXT:
            return qs(Reference<text::XTextRange>(c, UNO_QUERY_THROW)->getString());
        case table::CellContentType_FORMULA:
            return qs(c->getFormula());
        default:
            return {};
        }
    });
}
