/*
 * Replaces whole files that several programs, users and machines share, so that a writer waits its
 * turn and a reader sees either the old content or the new. The constructor resolves the path,
 * takes the lock through a FILE.LCK record, then clears out abandoned temporary files; grava()
 * writes and syncs a temporary file in the same folder and renames it over the target; the
 * destructor removes the lock file and releases the lock. The descriptor kept in m_descritor is
 * what holds the lock between those steps. Failures become ErroArquivoCompartilhado, carrying a
 * Portuguese message and an errno value. One process-wide set of test points can shorten waits,
 * skip the lock or simulate errors along this path.
 */
#include "framework/data/ArquivoCompartilhado.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using Etapa = TravaArquivo::Testes::Etapa;

struct PontosTeste
{
    bool semTrava = false;
    // Negative means no cap. The cap can only shorten a wait: 50 turns a call's 10000 into 50 but
    // leaves a call's 20 as it is.
    int esperaMaxima = -1;
    std::function<int(Etapa)> falha;
    std::function<void(const QString &)> aposTemporario;
};

// The single instance is built on first use and shared by every TravaArquivo of the process, so a
// test point stays in force until it is set again.
PontosTeste &testes()
{
    static PontosTeste t;
    return t;
}

// The error number a simulated failure gives at a step (0: none).
int simulada(Etapa etapa)
{
    return testes().falha ? testes().falha(etapa) : 0;
}

QString usuarioLocal()
{
    // The effective user is the one the system checks file permissions against, so it is the name
    // that belongs in a permission message. USER serves only when the account has no entry.
    if (const passwd *pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

QString maquinaLocal()
{
    return QSysInfo::machineHostName();
}

QString programaLocal()
{
    // The link gives the program's real file, whatever name it was started with. Without /proc the
    // result is empty, and descricao() then leaves the program out.
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).fileName();
}

// When a process of this machine started, in milliseconds since 1970; -1
// when it does not run (or cannot be read).
qint64 inicioProcesso(qint64 pid)
{
    // Boot time in whole seconds, read once and kept for the life of the process. -1 makes every
    // later call of inicioProcesso() answer -1, which callers take as "start unknown".
    static const qint64 boot = [] {
        QFile f(QStringLiteral("/proc/stat"));
        if (!f.open(QIODevice::ReadOnly))
            return qint64(-1);
        for (const QByteArray &linha : f.readAll().split('\n'))
            if (linha.startsWith("btime "))
                return linha.mid(6).trimmed().toLongLong();
        return qint64(-1);
    }();
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (boot < 0 || !f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray s = f.readAll();
    // the fields after the program's name, which is in parentheses
    const QList<QByteArray> campos = s.mid(s.lastIndexOf(')') + 2).split(' ');
    // Counted after the name, index 0 is the state, field 3 of the stat line, so index 19 is field
    // 22, the start time in clock ticks since boot. The last ')' is searched for because a
    // program's name may itself contain spaces and parentheses.
    if (campos.size() < 20)
        return -1;
    const qint64 ticks = campos[19].toLongLong();
    const long porSegundo = sysconf(_SC_CLK_TCK);
    // With 100 ticks per second, 12345 ticks are 123450 ms after boot.
    return boot * 1000 + ticks * 1000 / (porSegundo > 0 ? porSegundo : 100);
}

// Whether the process of this machine runs; with its start time known, a
// process that reuses the number is not it.
bool processoVivo(qint64 pid, qint64 inicio)
{
    // Zero and negative numbers address process groups in kill(), and a larger one would be cut by
    // the cast to pid_t, so neither reaches the call.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    // Signal 0 only tests for existence. A refusal with EPERM still means that the process exists,
    // so only ESRCH counts as gone.
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return false;
    if (inicio > 0) {
        const qint64 atual = inicioProcesso(pid);
        // A second of tolerance, so that small differences between two computations of the same
        // start do not make a live owner look dead. When the current start cannot be read, the
        // process counts as alive.
        if (atual > 0 && std::abs(atual - inicio) > 1000)
            return false;
    }
    return true;
}

// Who holds a lock, as its lock file records it.
struct Dono
{
    bool valido = false;
    qint64 pid = 0, inicio = 0;
    QString maquina, usuario, programa;
    QDateTime hora;

    // The record written into the lock file; le() reads the same keys back, so the two change
    // together. The texts go in through one arg() call, so a "%1" inside a name is not taken for a
    // placeholder.
    static QByteArray proprio()
    {
        const qint64 pid = ::getpid();
        return QStringLiteral("OBRELO-TRAVA 1\npid=%1\ninicio=%2\nmaquina=%3\nusuario=%4\nprograma=%5\nhora=%6\n")
            .arg(pid)
            .arg(inicioProcesso(pid))
            .arg(maquinaLocal(), usuarioLocal(), programaLocal(),
                 QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs))
            .toUtf8();
    }

    static Dono le(const QByteArray &registro)
    {
        Dono d;
        const QList<QByteArray> linhas = registro.split('\n');
        // An empty or foreign file gives a Dono with valido false. The number after the mark is
        // not checked, so a record with another number is still read by its keys.
        if (linhas.isEmpty() || !linhas.first().startsWith("OBRELO-TRAVA "))
            return d;
        for (const QByteArray &l : linhas) {
            // Split at the first '=' only: "usuario=a=b" gives the value "a=b". Lines without one,
            // such as the heading, and unknown keys are skipped.
            const qsizetype igual = l.indexOf('=');
            if (igual < 0)
                continue;
            const QByteArray chave = l.left(igual);
            const QString valor = QString::fromUtf8(l.mid(igual + 1));
            if (chave == "pid")
                d.pid = valor.toLongLong();
            else if (chave == "inicio")
                d.inicio = valor.toLongLong();
            else if (chave == "maquina")
                d.maquina = valor;
            else if (chave == "usuario")
                d.usuario = valor;
            else if (chave == "programa")
                d.programa = valor;
            else if (chave == "hora")
                d.hora = QDateTime::fromString(valor, Qt::ISODateWithMs);
        }
        // Process and machine are the minimum, because trava() decides from them whether the owner
        // is gone. The other fields only serve the message.
        d.valido = d.pid > 0 && !d.maquina.isEmpty();
        return d;
    }

    // "usuário joao, máquina srv1, programa obrelo, processo 1234, desde
    // 10/03/2025 14:02:11"; "outro programa" without a record.
    QString descricao() const
    {
        if (!valido)
            return QStringLiteral("outro programa");
        QStringList partes;
        if (!usuario.isEmpty())
            partes << QStringLiteral("usuário ") + usuario;
        partes << QStringLiteral("máquina ") + maquina;
        if (!programa.isEmpty())
            partes << QStringLiteral("programa ") + programa;
        partes << QStringLiteral("processo %1").arg(pid);
        // The record holds UTC, so each reader sees the hour in its own time zone.
        if (hora.isValid())
            partes << QStringLiteral("desde ") + hora.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        return partes.join(QStringLiteral(", "));
    }
};

QByteArray leTudo(int fd)
{
    QByteArray r;
    char buf[4096];
    off_t pos = 0;
    for (;;) {
        // pread() leaves the descriptor's own position alone, so trava() can read the record first
        // and write it afterwards on the same descriptor.
        const ssize_t n = ::pread(fd, buf, sizeof buf, pos);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return r;
        r.append(buf, n);
        pos += n;
        // A bound for a foreign file at the lock's path: reading stops at the first block that
        // passes 64 KB. A read error likewise ends the loop with whatever was read so far.
        if (r.size() > 65536)
            return r;
    }
}

// Writes every byte at the offset; false with errno on failure.
bool escreveTudo(int fd, const QByteArray &bytes, off_t pos = -1)
{
    const char *p = bytes.constData();
    qsizetype resta = bytes.size();
    while (resta > 0) {
        // A negative offset writes at the descriptor's current position, as grava() does; trava()
        // passes 0 to write the record from the start. A short write continues with the remaining
        // bytes.
        const ssize_t n = pos < 0 ? ::write(fd, p, size_t(resta)) : ::pwrite(fd, p, size_t(resta), pos);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        resta -= n;
        if (pos >= 0)
            pos += n;
    }
    return true;
}

// Syncing the folder makes a rename inside it durable, which syncing the file alone does not
// promise. Errors are ignored because by then the file has already been replaced.
void sincronizaPasta(const QString &pasta)
{
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QString pastaDe(const QString &arquivo)
{
    return QFileInfo(arquivo).absolutePath();
}

// "Não foi possível gravar "F": ..." with the cause as the user can act on
// it: the folder for a permission, a read-only or full disk; what was being
// done for the rest.
QString mensagemFalha(const QString &arquivo, int erro, const QString &etapa)
{
    const QString inicio = QStringLiteral("Não foi possível gravar \"%1\"").arg(arquivo);
    const QString pasta = pastaDe(arquivo);
    switch (erro) {
    case EACCES:
    case EPERM:
        return inicio + QStringLiteral(": permissão negada na pasta \"%1\" para o usuário %2.").arg(pasta, usuarioLocal());
    case EROFS:
        return inicio + QStringLiteral(": a pasta \"%1\" está num sistema de arquivos somente leitura.").arg(pasta);
    case ENOSPC:
        return inicio + QStringLiteral(": não há espaço livre no disco da pasta \"%1\".").arg(pasta);
    case EDQUOT:
        return inicio + QStringLiteral(": a cota de disco do usuário %1 se esgotou na pasta \"%2\".").arg(usuarioLocal(), pasta);
    case ENOENT:
        return inicio + QStringLiteral(": a pasta \"%1\" não existe.").arg(pasta);
    default:
        // Only here does the step appear: EIO while writing ends in "(escrita): erro de leitura ou
        // gravação no disco."
        return inicio + QStringLiteral(" (%1): %2.").arg(etapa, causaErroArquivo(erro));
    }
}

// The error number comes as an argument because building the message makes system calls that may
// change errno.
[[noreturn]] void falha(const QString &arquivo, int erro, const QString &etapa)
{
    throw ErroArquivoCompartilhado(mensagemFalha(arquivo, erro, etapa), erro);
}

[[noreturn]] void ocupado(const QString &arquivo, const Dono &dono)
{
    // EAGAIN lets a caller tell a busy file from a real failure through erro().
    throw ErroArquivoCompartilhado(
        QStringLiteral("O arquivo \"%1\" está sendo gravado por outro usuário (%2). Tente novamente em instantes.")
            .arg(arquivo, dono.descricao()),
        EAGAIN);
}

// A temporary file name of this process beside the file:
// ".NAME.PID.RANDOM.tmp".
QString nomeTemporario(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    // The random part is always 16 hexadecimal digits, padded with zeros. limpaTemporarios() finds
    // the process number by this layout, so both must change together.
    return QStringLiteral("%1/.%2.%3.%4.tmp")
        .arg(info.absolutePath(), info.fileName())
        .arg(::getpid())
        .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

// A temporary file created empty (never an existing one), its descriptor.
int criaTemporario(const QString &arquivo, mode_t modo, QString &temporario)
{
    for (int tentativa = 0;; ++tentativa) {
        temporario = nomeTemporario(arquivo);
        if (const int e = simulada(Etapa::Temporario)) {
            errno = e;
            return -1;
        }
        const int fd = ::open(QFile::encodeName(temporario).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modo);
        // Only a name clash is tried again, with a new random name. Counting from 0, the
        // twenty-first clash gives up and returns -1 with EEXIST in errno.
        if (fd >= 0 || errno != EEXIST || tentativa >= 20)
            return fd;
    }
}

} // namespace

QString causaErroArquivo(int erro)
{
    switch (erro) {
    case EACCES:
    case EPERM: return QStringLiteral("permissão negada");
    case EROFS: return QStringLiteral("o sistema de arquivos é somente leitura");
    case ENOSPC: return QStringLiteral("não há espaço livre no disco");
    case EDQUOT: return QStringLiteral("a cota de disco do usuário se esgotou");
    case EFBIG: return QStringLiteral("o arquivo excede o tamanho máximo permitido");
    case ENOENT: return QStringLiteral("a pasta ou o arquivo não existe");
    case ENOTDIR: return QStringLiteral("uma parte do caminho não é uma pasta");
    case EISDIR: return QStringLiteral("há uma pasta com esse nome");
    case EIO: return QStringLiteral("erro de leitura ou gravação no disco");
    case ENAMETOOLONG: return QStringLiteral("o nome é longo demais");
    case ELOOP: return QStringLiteral("há um link simbólico no lugar do arquivo");
    case ESTALE: return QStringLiteral("a pasta de rede não está mais disponível");
    case ENOLCK: return QStringLiteral("o sistema de arquivos não aceita bloqueios");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("o arquivo está em uso");
    case EMFILE:
    case ENFILE: return QStringLiteral("há arquivos abertos demais");
    case ENOMEM: return QStringLiteral("memória insuficiente");
    case EAGAIN: return QStringLiteral("o arquivo está em uso por outro programa");
    default: return QStringLiteral("erro do sistema %1 (%2)").arg(erro).arg(QString::fromLocal8Bit(std::strerror(erro)));
    }
}

void TravaArquivo::Testes::semTrava(bool sem) { testes().semTrava = sem; }
void TravaArquivo::Testes::esperaMaxima(int ms) { testes().esperaMaxima = ms; }
void TravaArquivo::Testes::falha(std::function<int(Etapa)> f) { testes().falha = std::move(f); }
void TravaArquivo::Testes::aposTemporario(std::function<void(const QString &)> gancho)
{
    testes().aposTemporario = std::move(gancho);
}

TravaArquivo::TravaArquivo(const QString &arquivo, int esperaMs)
{
    const QFileInfo info(arquivo);
    // The link is resolved because the rename in grava() would otherwise replace the link itself,
    // and writers arriving by different paths would lock different files. A link whose target does
    // not exist has no canonical path, so its own path is used.
    m_arquivo = info.isSymLink() && !info.canonicalFilePath().isEmpty() ? info.canonicalFilePath() : info.absoluteFilePath();
    if (testes().esperaMaxima >= 0)
        esperaMs = std::min(esperaMs, testes().esperaMaxima);
    if (!testes().semTrava)
        trava(esperaMs);
    // Comes after the lock, and before this object has made a temporary file of its own.
    limpaTemporarios();
}

TravaArquivo::~TravaArquivo()
{
    if (m_descritor < 0)
        return;
    // The lock file goes while still held: a writer that opened it meanwhile
    // finds, once it gets it, that the path no longer names it and opens the
    // path again.
    const QByteArray caminho = QFile::encodeName(caminhoTrava(m_arquivo));
    // Device and inode are compared so that only the file this object locked is removed; if
    // another writer has taken over the path, its lock file stays. m_descritor is negative when
    // the lock was skipped, and then there is nothing to release.
    struct stat meu {}, atual {};
    if (::fstat(m_descritor, &meu) == 0 && ::stat(caminho.constData(), &atual) == 0 && meu.st_ino == atual.st_ino
        && meu.st_dev == atual.st_dev)
        ::unlink(caminho.constData());
    ::close(m_descritor);
}

void TravaArquivo::trava(int esperaMs)
{
    const QString trava = caminhoTrava(m_arquivo);
    const QByteArray caminho = QFile::encodeName(trava);
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(esperaMs);
    int pausa = 1;
    // Throws once the time is up, otherwise sleeps 1, 2, 4, 8 and then 10 ms at a time. The check
    // comes before the sleep, so a wait of 0 fails at the first busy answer.
    auto espera = [&](const Dono &dono) {
        if (std::chrono::steady_clock::now() >= limite)
            ocupado(m_arquivo, dono);
        std::this_thread::sleep_for(std::chrono::milliseconds(pausa));
        pausa = std::min(pausa * 2, 10);
    };
    for (;;) {
        int fd = -1;
        if (const int e = simulada(Etapa::Trava))
            errno = e;
        else
            fd = ::open(caminho.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            const int e = errno;
            if (e == EISDIR)
                throw ErroArquivoCompartilhado(
                    QStringLiteral("Não foi possível gravar \"%1\": no lugar do arquivo de bloqueio \"%2\" há uma pasta. "
                                   "Ela precisa ser removida para que o arquivo possa ser gravado.")
                        .arg(m_arquivo, trava),
                    e);
            if (e == ELOOP)
                throw ErroArquivoCompartilhado(
                    QStringLiteral("Não foi possível gravar \"%1\": no lugar do arquivo de bloqueio \"%2\" há um link simbólico.")
                        .arg(m_arquivo, trava),
                    e);
            falha(m_arquivo, e, QStringLiteral("arquivo de bloqueio \"%1\"").arg(trava));
        }
        // every user of a shared folder may take the lock after this one
        ::fchmod(fd, 0666);
        struct flock bloqueio {};
        bloqueio.l_type = F_WRLCK;
        bloqueio.l_whence = SEEK_SET;
        // The lock belongs to this opening of the file, not to the process, so two TravaArquivo
        // objects of one program also exclude each other. The call does not wait, and the zero
        // length covers the whole file.
        const bool peloSistema = ::fcntl(fd, F_OFD_SETLK, &bloqueio) == 0;
        if (!peloSistema && (errno == EAGAIN || errno == EACCES)) {
            // held: its owner named from its record
            const Dono dono = Dono::le(leTudo(fd));
            ::close(fd);
            // The descriptor is closed before sleeping, so the next turn opens whatever file the
            // path names by then.
            espera(dono);
            continue;
        }
        // (a file system without locks: the record alone tells)

        // still the lock file at the path: its previous holder removes it
        // when done
        struct stat aberto {}, atual {};
        // A lock on a removed file protects nothing: another writer could create a new file at the
        // path and lock that one, leaving two holders. A path that has vanished counts the same,
        // and the loop opens it again at once.
        if (::fstat(fd, &aberto) != 0 || ::stat(caminho.constData(), &atual) != 0 || aberto.st_ino != atual.st_ino
            || aberto.st_dev != atual.st_dev) {
            ::close(fd);
            continue;
        }
        const QByteArray registro = leTudo(fd);
        if (!registro.isEmpty()) {
            // left by a writer that was killed, or held on a file system
            // whose locks do not reach other machines
            const Dono dono = Dono::le(registro);
            // Seconds since the record was last written. Opening the file and setting its
            // permissions do not change this time, so waiting writers do not make an abandoned
            // lock look fresh.
            const qint64 idade = QDateTime::currentSecsSinceEpoch() - qint64(aberto.st_mtime);
            // Getting the system's lock is proof enough for an unreadable record or one of this
            // machine. Without system locks, an unreadable record needs age and a local one a dead
            // process. A record of another machine goes by age in both cases: written 20 s ago it
            // is waited for, 70 s ago it is taken over.
            const bool abandonada = !dono.valido           ? peloSistema || idade >= segundosAbandono
                                    : dono.maquina == maquinaLocal() ? peloSistema || !processoVivo(dono.pid, dono.inicio)
                                                                   : idade >= segundosAbandono;
            if (!abandonada) {
                ::close(fd);
                espera(dono);
                continue;
            }
        }
        const QByteArray meu = Dono::proprio();
        int e = simulada(Etapa::RegistroTrava);
        // Emptied first, so that no tail of a longer old record survives behind a shorter new one.
        if (!e && (::ftruncate(fd, 0) != 0 || !escreveTudo(fd, meu, 0) || ::fsync(fd) != 0))
            e = errno;
        // Removed while still held, so that no partial record stays behind to hold up the next
        // writer.
        if (e) {
            ::unlink(caminho.constData());
            ::close(fd);
            falha(m_arquivo, e, QStringLiteral("arquivo de bloqueio \"%1\"").arg(trava));
        }
        // From here on the destructor releases the lock; every earlier way out of the loop body
        // has closed the descriptor itself.
        m_descritor = fd;
        return;
    }
}

void TravaArquivo::limpaTemporarios() const
{
    const QFileInfo info(m_arquivo);
    const QString prefixo = u'.' + info.fileName() + u'.';
    const QDir pasta(info.absolutePath());
    const qint64 agora = QDateTime::currentMSecsSinceEpoch();
    for (const QFileInfo &f : pasta.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString nome = f.fileName();
        if (!nome.startsWith(prefixo) || !nome.endsWith(QStringLiteral(".tmp")))
            continue;
        // ".NAME.PID.RANDOM.tmp", or ".NAME.PID-N.tmp" of earlier versions
        const QString resto = nome.mid(prefixo.size());
        bool ok = false;
        // For KORV.INI the prefix is ".KORV.INI.", so ".KORV.INI.1234.00ab12cd34ef5678.tmp" leaves
        // "1234.00ab12cd34ef5678.tmp" and gives process 1234. Cutting at '.' or '-' covers both
        // layouts.
        const qint64 pid = resto.left(resto.indexOf(QRegularExpression(QStringLiteral("[.-]")))).toLongLong(&ok);
        const qint64 modificado = f.lastModified().toMSecsSinceEpoch();
        const bool velho = agora - modificado >= qint64(segundosAbandono) * 1000;
        // the owner gone, or a process that started after the file was
        // last written (the number reused)
        const bool semDono = !ok || !processoVivo(pid, 0) || inicioProcesso(pid) > modificado + 2000;
        if (velho || semDono)
            QFile::remove(f.absoluteFilePath());
    }
}

void TravaArquivo::grava(const QByteArray &bytes, bool copiaSeguranca)
{
    const QFileInfo info(m_arquivo);
    const QString pasta = info.absolutePath();
    const QByteArray destino = QFile::encodeName(m_arquivo);

    struct stat atual {};
    const bool existe = ::stat(destino.constData(), &atual) == 0;
    if (existe && S_ISDIR(atual.st_mode))
        throw ErroArquivoCompartilhado(QStringLiteral("Não foi possível gravar \"%1\": há uma pasta com esse nome.").arg(m_arquivo), EISDIR);
    // Renaming needs write permission on the folder only, so without this check a read-only file
    // would be replaced without complaint.
    if (existe && ::access(destino.constData(), W_OK) != 0) {
        const int e = errno;
        if (e == EACCES || e == EPERM)
            throw ErroArquivoCompartilhado(
                QStringLiteral("Não foi possível gravar \"%1\": o arquivo está protegido contra gravação (somente leitura).").arg(m_arquivo), e);
        falha(m_arquivo, e, QStringLiteral("arquivo"));
    }
    // A new file starts from 0666 less the process's creation mask; an existing one passes on its
    // permission bits, including the special ones.
    const mode_t modo = existe ? (atual.st_mode & 07777) : 0666;

    QString temporario;
    const int fd = criaTemporario(m_arquivo, modo, temporario);
    if (fd < 0)
        falha(m_arquivo, errno, QStringLiteral("arquivo temporário"));
    const QByteArray tmp = QFile::encodeName(temporario);
    // Leaves by exception, after removing the temporary file. It is used only once the descriptor
    // is closed and before the target is replaced.
    auto desiste = [&](int e, const QString &etapa) {
        ::unlink(tmp.constData());
        falha(m_arquivo, e, etapa);
    };
    if (existe) {
        // the previous file's permissions and owner (the creation mask left out)
        ::fchmod(fd, modo);
        // An ordinary user may not give a file away, so failure here is expected and does not stop
        // the write.
        if (::fchown(fd, atual.st_uid, atual.st_gid) != 0) {
            // another user's file: it becomes this user's
        }
    }
    int e = simulada(Etapa::Escrita);
    // The data must be on disk before the rename, or a power cut could leave the final name
    // pointing at incomplete content.
    if (!e && (!escreveTudo(fd, bytes) || ::fsync(fd) != 0))
        e = errno;
    // Some file systems, network ones above all, report a failed write only at close. An earlier
    // error is kept, as it is the real cause.
    if (::close(fd) != 0 && !e)
        e = errno;
    if (e)
        desiste(e, QStringLiteral("escrita"));

    // The hook may throw to abandon the write. The temporary file is removed and the same
    // exception goes on to the caller, with the target still untouched.
    if (testes().aposTemporario) {
        try {
            testes().aposTemporario(temporario);
        } catch (...) {
            ::unlink(tmp.constData());
            throw;
        }
    }

    if (existe && copiaSeguranca) {
        // FILE.BAK: a second name for the previous file, put in place by a
        // rename so that it is never half-written either
        const QByteArray copia = QFile::encodeName(nomeTemporario(m_arquivo));
        // The copy is made only where a hard link is not possible; it gives no errno, so its
        // failure is reported as EIO. Linking, unlike moving the file away, keeps the target
        // present under its name throughout.
        int erroCopia = 0;
        if (::link(destino.constData(), copia.constData()) != 0
            && !QFile::copy(m_arquivo, QFile::decodeName(copia)))
            erroCopia = EIO;
        const QByteArray bak = destino + ".BAK";
        if (!erroCopia && ::rename(copia.constData(), bak.constData()) != 0)
            erroCopia = errno;
        // A backup that was asked for and cannot be made stops the whole write: both temporary
        // names are removed and the file keeps its previous content.
        if (erroCopia) {
            ::unlink(copia.constData());
            desiste(erroCopia, QStringLiteral("cópia de segurança"));
        }
    }
    e = simulada(Etapa::Substituicao);
    // The rename swaps the name in one step: a program that already has the old file open keeps
    // reading the old content, and one that opens it afterwards gets the new. This works only
    // within one file system, which is why the temporary file lies in the same folder.
    if (!e && ::rename(tmp.constData(), destino.constData()) != 0)
        e = errno;
    if (e)
        desiste(e, QStringLiteral("substituição"));
    sincronizaPasta(pasta);
}
