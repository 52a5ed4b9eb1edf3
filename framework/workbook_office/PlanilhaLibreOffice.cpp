#include "framework/workbook_office/PlanilhaLibreOffice.h"

#include "framework/workbook/PlanilhaExcel.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/configuration/theDefaultProvider.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNameContainer.hpp>
#include <com/sun/star/container/XNameReplace.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/XEmbeddedScripts.hpp>
#include <com/sun/star/document/XEventsSupplier.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/script/XLibraryContainer.hpp>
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
#include <com/sun/star/util/XChangesBatch.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <cppuhelper/exc_hlp.hxx>
#include <rtl/bootstrap.hxx>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <sys/types.h>
#include <thread>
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

// The office's own text of a failure, with its type: what goes below the
// message, for whoever supports the user.
QString textoExcecao(const uno::Exception &e)
{
    const uno::Any a = cppu::getCaughtException();
    const QString tipo = qs(a.getValueTypeName());
    const QString texto = qs(e.Message).trimmed();
    return texto.isEmpty() ? tipo : tipo + QStringLiteral(": ") + texto;
}

QString nativo(const QString &caminho)
{
    return QDir::toNativeSeparators(caminho);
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

// A process that runs (or is stopped); one that ended and waits to be
// reaped (a zombie) is not.
bool processoVivo(qint64 pid)
{
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) != 0)
        return false;
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray linha = f.readAll();
    const int fim = linha.lastIndexOf(')');
    return fim < 0 || linha.mid(fim + 2, 1) != "Z";
}

// The arguments of a running process (empty when it is gone or not ours
// to read).
QStringList argumentos(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList r;
    for (const QByteArray &a : f.readAll().split('\0'))
        if (!a.isEmpty())
            r << QString::fromLocal8Bit(a);
    return r;
}

QList<qint64> processos()
{
    QList<qint64> r;
    for (const QString &nome : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint64 pid = nome.toLongLong(&ok);
        if (ok)
            r << pid;
    }
    return r;
}

// The process group of a running process, or 0.
qint64 grupoDe(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // "pid (name) state ppid pgrp ...": the name may hold blanks and
    // parentheses, the fields after its last ")" do not
    const QByteArray linha = f.readAll();
    const QList<QByteArray> campos = linha.mid(linha.lastIndexOf(')') + 2).split(' ');
    return campos.size() > 2 ? campos[2].toLongLong() : 0;
}

// The environment value of a running process (empty when unreadable).
QString ambienteDe(qint64 pid, const QByteArray &nome)
{
    QFile f(QStringLiteral("/proc/%1/environ").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &v : f.readAll().split('\0'))
        if (v.startsWith(nome + '='))
            return QString::fromLocal8Bit(v.mid(nome.size() + 1));
    return {};
}

QString semBarraFinal(QString caminho)
{
    while (caminho.size() > 1 && caminho.endsWith(QLatin1Char('/')))
        caminho.chop(1);
    return caminho;
}

// The fields of an office lock file: "user,system user,host,time,profile
// URL;" with "\" escaping the separators.
QStringList camposTrava(const QString &texto)
{
    QStringList campos;
    QString atual;
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == QLatin1Char('\\') && i + 1 < texto.size()) {
            atual += texto[++i];
        } else if (c == QLatin1Char(',')) {
            campos << atual;
            atual.clear();
        } else if (c == QLatin1Char(';')) {
            break;
        } else {
            atual += c;
        }
    }
    campos << atual;
    return campos;
}

bool mesmoComputador(const QString &host)
{
    const QString aqui = QSysInfo::machineHostName().toLower();
    const QString la = host.trimmed().toLower();
    return la == aqui || la.startsWith(aqui + QLatin1Char('.')) || aqui.startsWith(la + QLatin1Char('.'));
}

// Whether an office running on this machine uses the profile folder (the
// one holding "user"): its "-env:UserInstallation" or, without it, the
// default profile under its user's home.
bool officeNoPerfil(const QString &perfil)
{
    for (const qint64 pid : processos()) {
        const QStringList args = argumentos(pid);
        if (args.isEmpty() || QFileInfo(args[0]).fileName() != QLatin1String("soffice.bin"))
            continue;
        QString dele;
        for (const QString &a : args)
            if (a.startsWith(QLatin1String("-env:UserInstallation=")))
                dele = QUrl(a.mid(a.indexOf(QLatin1Char('=')) + 1)).toLocalFile();
        if (dele.isEmpty()) {
            const QString home = ambienteDe(pid, "HOME");
            if (home.isEmpty())
                return true; // cannot tell: taken for the owner
            dele = home + QStringLiteral("/.config/libreoffice/4");
        }
        if (semBarraFinal(QDir::cleanPath(dele)) == perfil)
            return true;
    }
    return false;
}

// The one thread that talks to the office. The caller waits for each call
// with its own event loop running, woken when the call ends.
class Trabalhador
{
public:
    Trabalhador() : m_estado(std::make_shared<Estado>())
    {
        m_thread = std::thread([e = m_estado] {
            for (;;) {
                std::function<void()> tarefa;
                {
                    std::unique_lock<std::mutex> trava(e->mutex);
                    e->cv.wait(trava, [&] { return e->fim || !e->fila.empty(); });
                    if (e->fila.empty())
                        return;
                    tarefa = std::move(e->fila.front());
                    e->fila.pop_front();
                }
                tarefa();
                tarefa = nullptr;
                e->acorda();
            }
        });
    }
    ~Trabalhador()
    {
        {
            std::lock_guard<std::mutex> trava(m_estado->mutex);
            m_estado->fim = true;
        }
        m_estado->cv.notify_all();
        if (m_thread.joinable()) {
            // the last holder of the office's data may be a call that just
            // ended on the thread itself
            if (m_abandonado || std::this_thread::get_id() == m_thread.get_id())
                m_thread.detach();
            else
                m_thread.join();
        }
    }
    Trabalhador(const Trabalhador &) = delete;
    Trabalhador &operator=(const Trabalhador &) = delete;

    void envia(std::function<void()> tarefa)
    {
        {
            std::lock_guard<std::mutex> trava(m_estado->mutex);
            m_estado->fila.push_back(std::move(tarefa));
        }
        m_estado->cv.notify_all();
    }

    // Waits until the future is ready or ms have passed; false on time-out.
    template <class R>
    bool espera(std::future<R> &futuro, qint64 ms)
    {
        using namespace std::chrono;
        QCoreApplication *app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread())
            return futuro.wait_for(milliseconds(ms)) == std::future_status::ready;
        QElapsedTimer relogio;
        relogio.start();
        // a loop left early (the program asked to end) is entered again:
        // the call is still bounded
        while (futuro.wait_for(seconds(0)) != std::future_status::ready) {
            const qint64 resta = ms - relogio.elapsed();
            if (resta <= 0)
                return false;
            QEventLoop laco;
            QTimer::singleShot(resta, &laco, &QEventLoop::quit);
            m_estado->defineLaco(&laco);
            if (futuro.wait_for(seconds(0)) != std::future_status::ready)
                laco.exec(QEventLoop::ExcludeUserInputEvents);
            m_estado->defineLaco(nullptr);
        }
        return true;
    }

    // The thread is stuck for good: it is left to itself.
    void abandona() { m_abandonado = true; }

private:
    struct Estado
    {
        std::mutex mutex;
        std::condition_variable cv;
        std::deque<std::function<void()>> fila;
        bool fim = false;
        std::mutex mutexLaco;
        QEventLoop *laco = nullptr; // cleared before the loop goes

        void defineLaco(QEventLoop *l)
        {
            std::lock_guard<std::mutex> trava(mutexLaco);
            laco = l;
        }
        void acorda()
        {
            std::lock_guard<std::mutex> trava(mutexLaco);
            if (laco)
                QMetaObject::invokeMethod(laco, "quit", Qt::QueuedConnection);
        }
    };
    std::shared_ptr<Estado> m_estado;
    std::thread m_thread;
    bool m_abandonado = false;
};

} // namespace

struct PlanilhaLibreOffice::Dados
{
    PlanilhaLibreOffice::Opcoes op;
    QString canal;
    std::atomic<qint64> pid{0};
    Reference<uno::XComponentContext> remoto;
    Reference<frame::XDesktop2> desktop;
    Reference<frame::XModel> documento;
    QString caminhoDocumento; // canonical
    QString nomeDocumento;    // as the user gave it
    std::atomic<int> carregamentos{0};
    std::unique_ptr<Trabalhador> trabalhador = std::make_unique<Trabalhador>();

    // Runs f(*this) on the office's thread within ms; an office that does
    // not answer in time is ended and the call fails.
    template <class F>
    static auto chama(const std::shared_ptr<Dados> &d, qint64 ms, F f) -> decltype(f(*d))
    {
        using R = decltype(f(*d));
        auto tarefa = std::make_shared<std::packaged_task<R()>>([d, f]() mutable {
            try {
                return f(*d);
            } catch (const uno::Exception &e) {
                throw ErroPlanilha(QStringLiteral("O LibreOffice recusou a operação na planilha \"%1\".")
                                       .arg(d->nomeParaMensagem()),
                                   textoExcecao(e));
            }
        });
        std::future<R> futuro = tarefa->get_future();
        d->trabalhador->envia([tarefa] { (*tarefa)(); });
        if (!d->trabalhador->espera(futuro, ms))
            d->travou(futuro, ms);
        return futuro.get();
    }
    template <class F>
    static auto chama(const std::shared_ptr<Dados> &d, F f)
    {
        return chama(d, d->op.limiteChamada, std::move(f));
    }

    template <class R>
    [[noreturn]] void travou(std::future<R> &futuro, qint64 ms)
    {
        encerraOffice();
        // the killed office's connection breaks, and the call with it
        if (!trabalhador->espera(futuro, 30000)) {
            trabalhador->abandona();
            trabalhador = std::make_unique<Trabalhador>();
        }
        // forgotten on the office's thread, where every reference is used
        auto esquece = std::make_shared<std::packaged_task<void()>>([this] { largaOffice(); });
        std::future<void> feito = esquece->get_future();
        trabalhador->envia([esquece] { (*esquece)(); });
        trabalhador->espera(feito, 30000);
        const QString arquivo = nomeDocumento.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(nativo(nomeDocumento));
        throw ErroPlanilha(
            QStringLiteral("O LibreOffice não respondeu em %1 segundos e foi encerrado pelo programa. A planilha%2 "
                           "não foi alterada no disco; o que não tinha sido salvo nela no LibreOffice se perdeu.\r\n"
                           "Exporte de novo: o programa abre um novo LibreOffice.")
                .arg(ms / 1000)
                .arg(arquivo));
    }

    void largaOffice()
    {
        documento.clear();
        desktop.clear();
        remoto.clear();
        caminhoDocumento.clear();
    }

    // Ends the office on this profile: the processes found by its pipe and
    // their process group (the office's own, started by the program), then
    // waits a little for them to go.
    void encerraOffice()
    {
        QList<qint64> pids = processosDoCanal();
        if (pid > 0 && !pids.contains(pid))
            pids << pid;
        for (const qint64 p : std::as_const(pids)) {
            const qint64 grupo = grupoDe(p);
            // a group is the office's when its leader is one of its processes
            if (grupo > 1 && pids.contains(grupo))
                ::kill(-static_cast<pid_t>(grupo), SIGKILL);
            ::kill(static_cast<pid_t>(p), SIGKILL);
        }
        QElapsedTimer espera;
        espera.start();
        const auto algumVivo = [&] {
            for (const qint64 p : std::as_const(pids))
                if (processoVivo(p))
                    return true;
            return false;
        };
        while (algumVivo() && espera.elapsed() < 10000)
            QThread::msleep(20);
        pid = 0;
    }

    QList<qint64> processosDoCanal() const
    {
        QList<qint64> r;
        if (canal.isEmpty())
            return r;
        const QString marca = QStringLiteral("pipe,name=%1;").arg(canal);
        for (const qint64 p : processos())
            for (const QString &a : argumentos(p))
                if (a.contains(marca)) {
                    r << p;
                    break;
                }
        return r;
    }

    // Connected to a running office, started when needed.
    static void liga(const std::shared_ptr<Dados> &d)
    {
        if (!chama(d, [](Dados &dd) { return dd.conectado(); }))
            chama(d, d->op.limiteInicio, [](Dados &dd) { dd.conecta(); });
    }
    void conecta();
    bool conectado();
    void protegeEventos();
    Reference<frame::XModel> documentoCarregado(const QString &canonico);
    void liberaTrava(const QString &canonico);
    void carrega(const QString &caminho, const QString &canonico);
    Reference<sheet::XSpreadsheet> folha(const QString &nome);
    Reference<table::XCellRange> intervalo(const QString &nomeFolha, const QString &a1);
    Reference<frame::XModel> atual();
    void mostraJanela();
    QString nomeParaMensagem() const
    {
        return nativo(nomeDocumento);
    }
    // Runs an office call; what the office raises reaches the program as
    // its own failure naming the workbook, the office's text below it.
    template <class F>
    auto comOffice(F &&chamada)
    {
        try {
            return chamada();
        } catch (const uno::Exception &e) {
            throw ErroPlanilha(
                QStringLiteral("O LibreOffice recusou a operação na planilha \"%1\".").arg(nomeParaMensagem()),
                textoExcecao(e));
        }
    }
};

PlanilhaLibreOffice::PlanilhaLibreOffice() : PlanilhaLibreOffice(Opcoes{}) {}

PlanilhaLibreOffice::PlanilhaLibreOffice(Opcoes opcoes) : d(std::make_shared<Dados>())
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
    d->op.perfil = semBarraFinal(QDir::cleanPath(QDir(d->op.perfil).absolutePath()));
    // the pipe belongs to the user and the profile: the office an earlier run
    // left open with the workbook is found again on it
    d->canal = QStringLiteral("obrelo_%1_%2")
                   .arg(::getuid())
                   .arg(QString::fromLatin1(
                       QCryptographicHash::hash(d->op.perfil.toUtf8(), QCryptographicHash::Sha256).toHex().left(16)));
}

PlanilhaLibreOffice::~PlanilhaLibreOffice()
{
    try {
        if (!d->op.encerraOffice) {
            Dados::chama(d, [](Dados &dd) { dd.largaOffice(); });
            return;
        }
        Dados::chama(d, [](Dados &dd) {
            try {
                dd.documento.clear();
                if (dd.desktop.is())
                    dd.desktop->terminate();
            } catch (const uno::Exception &) {
                // the bridge goes down with the office
            }
            dd.largaOffice();
        });
        const qint64 pid = d->pid;
        if (pid > 0) {
            QElapsedTimer espera;
            espera.start();
            while (processoVivo(pid) && espera.elapsed() < 15000)
                QThread::msleep(50);
        }
        if (!d->processosDoCanal().isEmpty() || processoVivo(d->pid))
            d->encerraOffice();
    } catch (const ErroPlanilha &) {
        // a frozen office was ended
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

QList<qint64> PlanilhaLibreOffice::processosDoOffice() const
{
    return d->processosDoCanal();
}

void PlanilhaLibreOffice::defineLimites(int chamada, int inicio)
{
    d->op.limiteChamada = chamada;
    d->op.limiteInicio = inicio;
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
        largaOffice();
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
        throw ErroPlanilha(QStringLiteral("Não foi possível preparar a ligação com o LibreOffice."), textoExcecao(e));
    }
    const Reference<bridge::XUnoUrlResolver> resolvedor = bridge::UnoUrlResolver::create(local);
    const OUString url = ou(QStringLiteral("uno:pipe,name=%1;urp;StarOffice.ComponentContext").arg(canal));
    const auto tenta = [&] {
        // a connection the office drops while it is being set up (it may
        // still be starting) is tried again
        for (int vez = 0; vez < 3; ++vez) {
            try {
                remoto.set(resolvedor->resolve(url), UNO_QUERY_THROW);
                desktop = frame::Desktop::create(remoto);
                return true;
            } catch (const connection::NoConnectException &) {
                largaOffice();
                return false;
            } catch (const lang::DisposedException &) {
                largaOffice();
            }
        }
        return false;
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
        // the first start of a profile takes a while (the caller bounds the
        // wait); an office that ends without answering (no screen, a broken
        // profile) is not waited for
        while (!tenta()) {
            if (!processoVivo(pid) && !tenta()) {
                pid = 0;
                break;
            }
            QThread::msleep(100);
        }
    }
    if (!desktop.is())
        throw ErroPlanilha(QStringLiteral("O LibreOffice não respondeu à ligação do programa (%1).").arg(soffice));
    protegeEventos();
}

// Nothing a document binds to its events (opening, saving, a change...)
// runs in the program's office: only the list of allowed event scripts
// admits one, and the one entry there names no script.
void PlanilhaLibreOffice::Dados::protegeEventos()
{
    try {
        const Reference<lang::XMultiServiceFactory> provedor = configuration::theDefaultProvider::get(remoto);
        uno::Sequence<uno::Any> caminho(1);
        caminho.getArray()[0] <<= propriedade("nodepath", uno::Any(OUString("/org.openoffice.Office.Common/Security/Scripting")));
        const Reference<container::XNameReplace> seguranca(
            provedor->createInstanceWithArguments(OUString("com.sun.star.configuration.ConfigurationUpdateAccess"),
                                                  caminho),
            UNO_QUERY_THROW);
        uno::Sequence<OUString> nenhum(1);
        nenhum.getArray()[0] = OUString("vnd.obrelo.nenhum-evento:");
        seguranca->replaceByName(OUString("AllowedDocumentEventURLs"), uno::Any(nenhum));
        Reference<util::XChangesBatch>(seguranca, UNO_QUERY_THROW)->commitChanges();
    } catch (const uno::Exception &e) {
        largaOffice();
        throw ErroPlanilha(QStringLiteral("O LibreOffice não aceitou a configuração de segurança do programa: nenhuma "
                                          "planilha foi aberta."),
                           textoExcecao(e));
    }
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

// The lock file an office keeps beside a workbook it has open. One left by
// an office that is gone (ended or killed) is removed; one whose office
// still runs stops the opening with who holds the workbook.
void PlanilhaLibreOffice::Dados::liberaTrava(const QString &canonico)
{
    const QFileInfo arquivo(canonico);
    const QString trava = arquivo.absolutePath() + QStringLiteral("/.~lock.") + arquivo.fileName() + QLatin1Char('#');
    QFile f(trava);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return;
    const QStringList campos = camposTrava(QString::fromUtf8(f.readAll()));
    f.close();
    const QString usuario = campos.value(0).trimmed().isEmpty() ? campos.value(1).trimmed() : campos.value(0).trimmed();
    const QString host = campos.value(2).trimmed();
    const QString desde = campos.value(3).trimmed();
    QString perfil = QUrl(campos.value(4).trimmed()).toLocalFile();
    perfil = semBarraFinal(QDir::cleanPath(perfil));
    if (perfil.endsWith(QLatin1String("/user")))
        perfil.chop(5);
    // this office does not have the workbook (it was looked for): a lock
    // in its own name is an earlier office's on the same profile
    const bool vivo = !mesmoComputador(host) || (perfil != op.perfil && (perfil.isEmpty() || officeNoPerfil(perfil)));
    if (vivo)
        throw ErroPlanilha(
            QStringLiteral("A planilha \"%1\" está aberta no LibreOffice de %2 no computador %3%4. Feche-a lá e exporte "
                           "de novo.")
                .arg(nomeParaMensagem(), usuario.isEmpty() ? QStringLiteral("outro usuário") : usuario,
                     host.isEmpty() ? QStringLiteral("(desconhecido)") : host,
                     desde.isEmpty() ? QString() : QStringLiteral(" (desde %1)").arg(desde)),
            QStringLiteral("Arquivo de trava: %1").arg(nativo(trava)));
    if (!QFile::remove(trava))
        throw ErroPlanilha(QStringLiteral("A planilha \"%1\" tem um arquivo de trava deixado por um LibreOffice que já "
                                          "terminou, e o programa não pôde apagá-lo: apague \"%2\" e exporte de novo.")
                               .arg(nomeParaMensagem(), nativo(trava)));
}

void PlanilhaLibreOffice::Dados::carrega(const QString &caminho, const QString &canonico)
{
    liberaTrava(canonico);
    uno::Sequence<beans::PropertyValue> args(2);
    // without a window the office keeps its documents hidden
    args.getArray()[0] = propriedade("Hidden", uno::Any(op.semJanela));
    // the office's own macro security decides (trusted locations and
    // signatures of its profile), never asking
    args.getArray()[1] = propriedade(
        "MacroExecutionMode",
        uno::Any(static_cast<sal_Int16>(document::MacroExecMode::USE_CONFIG_REJECT_CONFIRMATION)));
    Reference<frame::XModel> m;
    try {
        const Reference<frame::XComponentLoader> carregador(desktop, UNO_QUERY_THROW);
        m.set(carregador->loadComponentFromURL(ou(QUrl::fromLocalFile(canonico).toString()), OUString("_blank"), 0, args),
              UNO_QUERY);
    } catch (const uno::Exception &e) {
        throw ErroPlanilha(QStringLiteral("O LibreOffice não abriu a planilha \"%1\".").arg(nativo(caminho)),
                           textoExcecao(e));
    }
    if (!m.is())
        throw ErroPlanilha(QStringLiteral("O LibreOffice não abriu a planilha \"%1\" (o arquivo está protegido, "
                                          "danificado ou em uso).")
                               .arg(nativo(caminho)));
    ++carregamentos;
    documento = m;
    caminhoDocumento = canonico;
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
        throw ErroPlanilha(QStringLiteral("O arquivo \"%1\" não é uma planilha.").arg(nomeParaMensagem()));
    const Reference<sheet::XSpreadsheets> folhas = doc->getSheets();
    if (!folhas->hasByName(ou(nome)))
        throw ErroPlanilha(QStringLiteral("A planilha \"%1\" não tem a folha \"%2\".").arg(nomeParaMensagem(), nome));
    return Reference<sheet::XSpreadsheet>(folhas->getByName(ou(nome)), UNO_QUERY_THROW);
}

Reference<table::XCellRange> PlanilhaLibreOffice::Dados::intervalo(const QString &nomeFolha, const QString &a1)
{
    const Reference<sheet::XSpreadsheet> f = folha(nomeFolha);
    try {
        return f->getCellRangeByName(ou(a1));
    } catch (const uno::RuntimeException &e) {
        throw ErroPlanilha(QStringLiteral("Endereço de célula inválido na planilha \"%1\": \"%2\".")
                               .arg(nomeParaMensagem(), a1),
                           textoExcecao(e));
    }
}

void PlanilhaLibreOffice::abre(const QString &caminho)
{
    const QFileInfo arquivo(caminho);
    if (!arquivo.isFile())
        throw ErroPlanilha(QStringLiteral("A planilha \"%1\" não existe.").arg(nativo(caminho)));
    const QString canonico = arquivo.canonicalFilePath();
    Dados::liga(d);
    const bool carregada = Dados::chama(d, [caminho, canonico](Dados &dd) {
        dd.nomeDocumento = caminho;
        try {
            // the one taken before, or one the user opened from the same
            // file (the user may have closed the one taken before)
            const Reference<frame::XModel> m = dd.documentoCarregado(canonico);
            if (m.is()) {
                dd.documento = m;
                dd.caminhoDocumento = canonico;
                return true;
            }
        } catch (const uno::Exception &e) {
            throw ErroPlanilha(QStringLiteral("O LibreOffice não abriu a planilha \"%1\".").arg(nativo(caminho)),
                               textoExcecao(e));
        }
        return false;
    });
    // loading may take the office's questions to the user (a password, a
    // file to repair): the longer bound
    if (!carregada)
        Dados::chama(d, d->op.limiteInicio, [caminho, canonico](Dados &dd) { dd.carrega(caminho, canonico); });
}

void PlanilhaLibreOffice::selecionaFolha(const QString &nome)
{
    Dados::chama(d, [nome](Dados &dd) {
        dd.comOffice([&] {
            const Reference<sheet::XSpreadsheet> f = dd.folha(nome);
            const Reference<sheet::XSpreadsheetView> vista(dd.atual()->getCurrentController(), UNO_QUERY);
            if (vista.is())
                vista->setActiveSheet(f);
        });
    });
}

void PlanilhaLibreOffice::mostra()
{
    Dados::chama(d, [](Dados &dd) { dd.comOffice([&] { dd.mostraJanela(); }); });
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

ResultadoMacro PlanilhaLibreOffice::executaMacro(const QString &nome)
{
    return Dados::chama(d, [nome](Dados &dd) {
        const Reference<script::provider::XScriptProviderSupplier> fornecedor(dd.atual(), UNO_QUERY);
        if (!fornecedor.is())
            return ResultadoMacro::Inexistente;
        OUString uri;
        Reference<script::provider::XScriptProvider> provedor;
        try {
            provedor = fornecedor->getScriptProvider();
            const Reference<script::browse::XBrowseNode> raiz(provedor, UNO_QUERY);
            uri = procuraMacro(raiz, ou(nome), 0);
        } catch (const uno::Exception &) {
            uri.clear();
        }
        // only the workbook's own Basic macros (not the office's or the user's)
        if (uri.isEmpty() || uri.indexOf("location=document") < 0 || uri.indexOf("language=Basic") < 0)
            return ResultadoMacro::Inexistente;
        // the office decided when it loaded the workbook: its folder among
        // the trusted locations, or a trusted signature
        const Reference<document::XEmbeddedScripts> embutidas(dd.atual(), UNO_QUERY);
        if (!embutidas.is() || !embutidas->getAllowMacroExecution())
            return ResultadoMacro::Bloqueada;
        Reference<script::provider::XScript> macro;
        try {
            macro = provedor->getScript(uri);
        } catch (const uno::Exception &) {
            return ResultadoMacro::Bloqueada;
        }
        try {
            uno::Sequence<sal_Int16> indices;
            uno::Sequence<uno::Any> saida;
            macro->invoke({}, indices, saida);
        } catch (const uno::Exception &e) {
            throw ErroPlanilha(
                QStringLiteral("A macro \"%1\" da planilha \"%2\" falhou.").arg(nome, dd.nomeParaMensagem()),
                textoExcecao(e));
        }
        return ResultadoMacro::Executada;
    });
}

void PlanilhaLibreOffice::escreveNumero(const QString &folha, const QString &celula, double valor)
{
    Dados::chama(d, [folha, celula, valor](Dados &dd) {
        dd.comOffice([&] { dd.intervalo(folha, celula)->getCellByPosition(0, 0)->setValue(valor); });
    });
}

void PlanilhaLibreOffice::escreveTexto(const QString &folha, const QString &celula, const QString &texto)
{
    // the cell's string, not its formula: nothing the text holds is parsed
    Dados::chama(d, [folha, celula, texto](Dados &dd) {
        dd.comOffice([&] {
            const Reference<text::XTextRange> c(dd.intervalo(folha, celula)->getCellByPosition(0, 0), UNO_QUERY_THROW);
            c->setString(ou(texto));
        });
    });
}

QString PlanilhaLibreOffice::leTexto(const QString &folha, const QString &celula)
{
    return Dados::chama(d, [folha, celula](Dados &dd) {
        return dd.comOffice([&] {
            const Reference<text::XTextRange> c(dd.intervalo(folha, celula)->getCellByPosition(0, 0), UNO_QUERY_THROW);
            return qs(c->getString());
        });
    });
}

void PlanilhaLibreOffice::limpa(const QString &folha, const QString &intervalo)
{
    Dados::chama(d, [folha, intervalo](Dados &dd) {
        dd.comOffice([&] {
            const Reference<sheet::XSheetOperation> op(dd.intervalo(folha, intervalo), UNO_QUERY_THROW);
            op->clearContents(sheet::CellFlags::VALUE | sheet::CellFlags::DATETIME | sheet::CellFlags::STRING |
                              sheet::CellFlags::FORMULA);
        });
    });
}

void PlanilhaLibreOffice::criaPlanilha(const QString &caminho, const QStringList &folhas, const QString &macrosBasic,
                                       const QString &macroDosEventos)
{
    Dados::liga(d);
    Dados::chama(d, [caminho, folhas, macrosBasic, macroDosEventos](Dados &dd) {
        dd.nomeDocumento = caminho;
        dd.comOffice([&] {
            uno::Sequence<beans::PropertyValue> oculto(1);
            oculto.getArray()[0] = propriedade("Hidden", uno::Any(true));
            const Reference<frame::XComponentLoader> carregador(dd.desktop, UNO_QUERY_THROW);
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
                if (!macroDosEventos.isEmpty()) {
                    const Reference<document::XEventsSupplier> eventos(novo, UNO_QUERY_THROW);
                    const Reference<container::XNameReplace> lista = eventos->getEvents();
                    // as the office's own dialog binds a document macro
                    uno::Sequence<beans::PropertyValue> ligacao(2);
                    ligacao.getArray()[0] = propriedade("EventType", uno::Any(OUString("StarBasic")));
                    ligacao.getArray()[1] = propriedade(
                        "Script", uno::Any(ou(QStringLiteral("macro://./Standard.Modulo1.%1()").arg(macroDosEventos))));
                    for (const char *evento : {"OnLoad", "OnLoadFinished", "OnViewCreated", "OnModifyChanged"})
                        lista->replaceByName(OUString::createFromAscii(evento), uno::Any(ligacao));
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
    });
}

QVariant PlanilhaLibreOffice::conteudo(const QString &folha, const QString &celula)
{
    return Dados::chama(d, [folha, celula](Dados &dd) {
        return dd.comOffice([&]() -> QVariant {
            const Reference<table::XCell> c = dd.intervalo(folha, celula)->getCellByPosition(0, 0);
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
    });
}
