#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <stdexcept>

// A failure to read or change a file: the message, in Portuguese, names the
// file and the real cause (permission, read-only file system, full disk,
// another user holding the file...).
class ErroArquivoCompartilhado : public std::runtime_error
{
public:
    explicit ErroArquivoCompartilhado(const QString &mensagem, int erro = 0)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem), m_erro(erro) {}
    const QString &mensagem() const { return m_mensagem; }
    // The system's error number of the failure (0: none).
    int erro() const { return m_erro; }

private:
    QString m_mensagem;
    int m_erro;
};

// The cause of a failed call on a file or folder, in Portuguese ("permissão
// negada", "não há espaço livre no disco"...); the system's own text, with
// its number, for an error without a translation.
QString causaErroArquivo(int erro);

// The one way a file shared by programs, users and machines (KORV.INI, the
// option file razozar.ini, the semester tables) is changed.
//
// While a TravaArquivo lives, no other writer that follows these rules
// changes the file: it holds the lock file FILE.LCK beside it, a lock of the
// operating system on that file (released by the system when the process
// ends, whatever the way) recording who holds it: machine, process, user,
// program and time. A writer reads the file again and makes its checks while
// holding it, then replaces the file with grava(). Another writer waits up to
// the given time and then fails with a message naming who holds the file.
//
// A lock file left behind by a program that was killed is taken over: at
// once when its owner was a process of this machine that no longer runs (a
// process number reused by another program does not count as the owner),
// after segundosAbandono when it names another machine. Releasing removes the
// lock file.
//
// Temporary files have names of their own (process number and a random part)
// and are removed on every failure; those left by a killed writer are
// removed by the next one (owner gone from this machine, or older than
// segundosAbandono).
class TravaArquivo
{
public:
    // Takes the lock of the file (a symbolic link is followed: the lock goes
    // beside the file it names). Throws ErroArquivoCompartilhado.
    explicit TravaArquivo(const QString &arquivo, int esperaMs = esperaPadraoMs);
    ~TravaArquivo();
    TravaArquivo(const TravaArquivo &) = delete;
    TravaArquivo &operator=(const TravaArquivo &) = delete;

    // The file the lock protects (a link resolved).
    const QString &arquivo() const { return m_arquivo; }

    // Replaces the whole file with the bytes: a temporary file beside it,
    // written and synced, renamed over the file (the previous file's
    // permissions kept). With copiaSeguranca the previous file stays as
    // FILE.BAK. On failure the file is as it was and no temporary file is
    // left. Refused when the file is protected against writing. Throws
    // ErroArquivoCompartilhado.
    void grava(const QByteArray &bytes, bool copiaSeguranca = false);

    static QString caminhoTrava(const QString &arquivo) { return arquivo + QStringLiteral(".LCK"); }

    static constexpr int esperaPadraoMs = 10000;
    static constexpr int segundosAbandono = 60;

    // Test points, for the tests and their helper programs only.
    struct Testes
    {
        // The steps where a failure can be simulated.
        // Trava: opening the lock file; RegistroTrava: writing its owner;
        // Temporario: creating the temporary file; Escrita: writing it;
        // Substituicao: renaming it over the file.
        enum class Etapa { Trava, RegistroTrava, Temporario, Escrita, Substituicao };
        // Without the lock: writers no longer exclude each other (what the
        // lock prevents shows).
        static void semTrava(bool sem);
        // The longest wait for another holder, instead of each call's.
        static void esperaMaxima(int ms);
        // Asked at each step: a system error number makes it fail so (0:
        // none). Empty: no simulation.
        static void falha(std::function<int(Etapa)> falha);
        // Called with the temporary file's path once it is written and
        // synced, before it replaces the file (a throw abandons the write).
        static void aposTemporario(std::function<void(const QString &temporario)> gancho);
    };

private:
    void trava(int esperaMs);
    void limpaTemporarios() const;

    QString m_arquivo;
    int m_descritor = -1;
};
