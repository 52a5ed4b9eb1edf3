// The one way a shared file (KORV.INI, razozar.ini, the semester tables) is
// changed: its lock, what is left behind by a killed writer, and the real
// cause of every failure, in Portuguese, naming the file.

#include "framework/data/ArquivoCompartilhado.h"
#include "tests/support/ComoNinguem.h"
#include "tests/support/DiscoCheio.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

using Etapa = TravaArquivo::Testes::Etapa;
Q_DECLARE_METATYPE(Etapa)

namespace {

QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool grava(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The file's modification time moved into the past.
bool envelhece(const QString &caminho, int segundos)
{
    const time_t t = time(nullptr) - segundos;
    const utimbuf u{t, t};
    return ::utime(QFile::encodeName(caminho).constData(), &u) == 0;
}

// The number of a process that has ended (a child waited for).
qint64 processoTerminado()
{
    QProcess p;
    p.start(QStringLiteral("true"), {});
    p.waitForFinished();
    return p.processId() ? p.processId() : 999999;
}

QByteArray registro(qint64 pid, const QString &maquina)
{
    return QStringLiteral("OBRELO-TRAVA 1\npid=%1\ninicio=0\nmaquina=%2\nusuario=maria\nprograma=obrelo\nhora=%3\n")
        .arg(pid)
        .arg(maquina, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs))
        .toUtf8();
}

} // namespace

class TestArquivoCompartilhado : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_pasta;
    QString m_arquivo;

    // The folder's files, hidden ones included.
    QStringList arquivos() const
    {
        QStringList l = QDir(m_pasta->path()).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot);
        l.sort();
        return l;
    }

private slots:
    void init()
    {
        m_pasta = std::make_unique<QTemporaryDir>();
        QVERIFY(m_pasta->isValid());
        m_arquivo = m_pasta->filePath(QStringLiteral("KORV.INI"));
        QVERIFY(grava(m_arquivo, "antes"));
    }
    void cleanup()
    {
        TravaArquivo::Testes::falha({});
        TravaArquivo::Testes::esperaMaxima(-1);
        TravaArquivo::Testes::semTrava(false);
        TravaArquivo::Testes::aposTemporario({});
    }

    // A write replaces the file whole and leaves nothing beside it: no lock
    // file, no temporary file.
    void gravaENadaFicaAoLado()
    {
        {
            TravaArquivo t(m_arquivo);
            QVERIFY(QFile::exists(TravaArquivo::caminhoTrava(m_arquivo)));
            t.grava("depois", true);
        }
        QCOMPARE(conteudo(m_arquivo), QByteArray("depois"));
        QCOMPARE(conteudo(m_arquivo + QStringLiteral(".BAK")), QByteArray("antes"));
        QCOMPARE(arquivos(), (QStringList{QStringLiteral("KORV.INI"), QStringLiteral("KORV.INI.BAK")}));
    }

    // The failures a user meets, each told as what it is: the file named,
    // the cause in Portuguese, the file as it was and nothing left beside it.
    void causaDeCadaFalha_data()
    {
        QTest::addColumn<Etapa>("etapa");
        QTest::addColumn<int>("erro");
        QTest::addColumn<QString>("causa");
        QTest::newRow("read-only file system at the lock")
            << Etapa::Trava << EROFS << QStringLiteral("está num sistema de arquivos somente leitura");
        QTest::newRow("permission denied at the lock") << Etapa::Trava << EACCES << QStringLiteral("permissão negada na pasta");
        QTest::newRow("disk full at lock time") << Etapa::RegistroTrava << ENOSPC << QStringLiteral("não há espaço livre no disco da pasta");
        QTest::newRow("permission denied for the temporary file")
            << Etapa::Temporario << EACCES << QStringLiteral("permissão negada na pasta");
        QTest::newRow("disk full while writing") << Etapa::Escrita << ENOSPC << QStringLiteral("não há espaço livre no disco da pasta");
        QTest::newRow("user's quota exhausted") << Etapa::Escrita << EDQUOT << QStringLiteral("a cota de disco do usuário");
        QTest::newRow("input/output error at the rename")
            << Etapa::Substituicao << EIO << QStringLiteral("(substituição): erro de leitura ou gravação no disco.");
    }
    void causaDeCadaFalha()
    {
        QFETCH(Etapa, etapa);
        QFETCH(int, erro);
        QFETCH(QString, causa);
        TravaArquivo::Testes::falha([&](Etapa e) { return e == etapa ? erro : 0; });
        try {
            TravaArquivo t(m_arquivo);
            t.grava("depois");
            QFAIL("no failure");
        } catch (const ErroArquivoCompartilhado &e) {
            QVERIFY2(e.mensagem().startsWith(QStringLiteral("Não foi possível gravar \"%1\"").arg(m_arquivo)), qPrintable(e.mensagem()));
            QVERIFY2(e.mensagem().contains(causa), qPrintable(e.mensagem()));
            QVERIFY2(!e.mensagem().contains(QStringLiteral("outro usuário")), qPrintable(e.mensagem()));
            QCOMPARE(e.erro(), erro);
        }
        QCOMPARE(conteudo(m_arquivo), QByteArray("antes"));
        QCOMPARE(arquivos(), QStringList{QStringLiteral("KORV.INI")});
    }

    // A folder where the lock file goes: said so, not "another user".
    void pastaNoLugarDaTrava()
    {
        QVERIFY(QDir().mkdir(TravaArquivo::caminhoTrava(m_arquivo)));
        try {
            TravaArquivo t(m_arquivo);
            QFAIL("locked");
        } catch (const ErroArquivoCompartilhado &e) {
            QCOMPARE(e.mensagem(), QStringLiteral("Não foi possível gravar \"%1\": no lugar do arquivo de bloqueio \"%1.LCK\" há "
                                                  "uma pasta. Ela precisa ser removida para que o arquivo possa ser gravado.")
                                       .arg(m_arquivo));
        }
        QCOMPARE(conteudo(m_arquivo), QByteArray("antes"));
    }

    // The disk fills half-way through writing (a real write that fails): the
    // file as it was.
    void discoCheioDeVerdade()
    {
        const QByteArray grande(64 * 1024, 'x');
        try {
            TravaArquivo t(m_arquivo);
            const DiscoCheio cheio(4096);
            t.grava(grande);
            QFAIL("written");
        } catch (const ErroArquivoCompartilhado &e) {
            QVERIFY2(e.mensagem().contains(QStringLiteral("o arquivo excede o tamanho máximo permitido")), qPrintable(e.mensagem()));
        }
        QCOMPARE(conteudo(m_arquivo), QByteArray("antes"));
        QCOMPARE(arquivos(), QStringList{QStringLiteral("KORV.INI")});
    }

    // A folder the user may not write into, and a file protected against
    // writing: permission denied, each said so (as nobody when run as root).
    void semPermissao()
    {
        const QString pasta = rodandoComoNinguem() ? qEnvironmentVariable("OBRELO_PASTA_TESTE") : m_pasta->path();
        const QString protegida = pasta + QStringLiteral("/protegida");
        const QString arquivoPasta = protegida + QStringLiteral("/KORV.INI");
        const QString arquivoProtegido = pasta + QStringLiteral("/protegido.ini");
        if (!rodandoComoNinguem()) {
            QVERIFY(QDir().mkdir(protegida));
            QVERIFY(grava(arquivoPasta, "antes"));
            QVERIFY(grava(arquivoProtegido, "antes"));
            QVERIFY(QFile::setPermissions(arquivoProtegido, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
            const auto leitura = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther | QFile::ExeOwner
                                 | QFile::ExeGroup | QFile::ExeOther;
            QVERIFY(QFile::setPermissions(protegida, leitura));
            // nobody writes into the test's folder, not into the protected one
            QVERIFY(QFile::setPermissions(pasta, leitura | QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
        }
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("OBRELO_PASTA_TESTE"), pasta);
        if (testeComoNinguem("semPermissao", extra)) {
            try {
                TravaArquivo t(arquivoPasta);
                t.grava("depois");
                QFAIL("written in a read-only folder");
            } catch (const ErroArquivoCompartilhado &e) {
                QVERIFY2(e.mensagem().startsWith(QStringLiteral("Não foi possível gravar \"%1\": permissão negada na pasta \"%2\"")
                                                     .arg(arquivoPasta, protegida)),
                         qPrintable(e.mensagem()));
            }
            try {
                TravaArquivo t(arquivoProtegido);
                t.grava("depois");
                QFAIL("a protected file written");
            } catch (const ErroArquivoCompartilhado &e) {
                QCOMPARE(e.mensagem(), QStringLiteral("Não foi possível gravar \"%1\": o arquivo está protegido contra gravação "
                                                      "(somente leitura).")
                                           .arg(arquivoProtegido));
            }
        }
        QCOMPARE(conteudo(arquivoPasta), QByteArray("antes"));
        QCOMPARE(conteudo(arquivoProtegido), QByteArray("antes"));
        QCOMPARE(QDir(protegida).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("KORV.INI")});
        if (!rodandoComoNinguem())
            QFile::setPermissions(protegida, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Held by someone else: the second writer waits, then is told who holds
    // the file (from the lock's record).
    void ocupadoNomeiaQuem()
    {
        TravaArquivo primeiro(m_arquivo);
        try {
            TravaArquivo segundo(m_arquivo, 0);
            QFAIL("locked twice");
        } catch (const ErroArquivoCompartilhado &e) {
            const QString m = e.mensagem();
            QVERIFY2(m.startsWith(QStringLiteral("O arquivo \"%1\" está sendo gravado por outro usuário (").arg(m_arquivo)), qPrintable(m));
            QVERIFY2(m.contains(QStringLiteral("máquina ") + QSysInfo::machineHostName()), qPrintable(m));
            QVERIFY2(m.contains(QStringLiteral("processo %1").arg(::getpid())), qPrintable(m));
            QVERIFY2(m.endsWith(QStringLiteral("). Tente novamente em instantes.")), qPrintable(m));
        }
    }

    // A lock file left behind is taken over: its owner gone from this
    // machine (or an unreadable record, the lock itself free), another
    // machine's once older than the bound. A recent one of another machine
    // is not, and its holder is named.
    void travaAbandonada_data()
    {
        QTest::addColumn<QByteArray>("registro");
        QTest::addColumn<int>("idade");
        QTest::addColumn<bool>("tomada");
        const QString aqui = QSysInfo::machineHostName();
        QTest::newRow("owner of this machine gone") << registro(processoTerminado(), aqui) << 0 << true;
        QTest::newRow("record cut short by a kill") << QByteArray("OBRELO-TR") << 0 << true;
        QTest::newRow("another machine, recent") << registro(4242, QStringLiteral("estacao-7")) << 0 << false;
        QTest::newRow("another machine, older than the bound")
            << registro(4242, QStringLiteral("estacao-7")) << TravaArquivo::segundosAbandono + 5 << true;
    }
    void travaAbandonada()
    {
        QFETCH(QByteArray, registro);
        QFETCH(int, idade);
        QFETCH(bool, tomada);
        const QString trava = TravaArquivo::caminhoTrava(m_arquivo);
        QVERIFY(grava(trava, registro));
        QVERIFY(envelhece(trava, idade));
        try {
            TravaArquivo t(m_arquivo, 0);
            t.grava("depois");
            QVERIFY(tomada);
        } catch (const ErroArquivoCompartilhado &e) {
            QVERIFY2(!tomada, qPrintable(e.mensagem()));
            QVERIFY2(e.mensagem().contains(QStringLiteral("(usuário maria, máquina estacao-7, programa obrelo, processo 4242, desde ")),
                     qPrintable(e.mensagem()));
        }
        QCOMPARE(conteudo(m_arquivo), tomada ? QByteArray("depois") : QByteArray("antes"));
        QCOMPARE(QFile::exists(trava), !tomada);
    }

    // Temporary files of killed writers are removed by the next writer:
    // their owner gone, or older than the bound (a number since reused by
    // another process, here this one, in the names of earlier versions too).
    // A name taken does not stop a write.
    void temporariosAbandonados()
    {
        const QString morto = QStringLiteral(".KORV.INI.%1.0123456789abcdef.tmp").arg(processoTerminado());
        const QString reusado = QStringLiteral(".KORV.INI.%1-0.tmp").arg(::getpid());
        const QString outro = QStringLiteral("outro.ini.%1.tmp").arg(processoTerminado());
        for (const QString &n : {morto, reusado, outro})
            QVERIFY(grava(m_pasta->filePath(n), "meio escrito"));
        QVERIFY(envelhece(m_pasta->filePath(reusado), TravaArquivo::segundosAbandono + 5));
        {
            TravaArquivo t(m_arquivo);
            t.grava("depois");
        }
        QCOMPARE(conteudo(m_arquivo), QByteArray("depois"));
        // another file's are not this file's to clean
        QCOMPARE(arquivos(), (QStringList{QStringLiteral("KORV.INI"), outro}));
    }

    // What the lock prevents, in one process: a second writer's whole
    // read-edit-write between the first one's read and its rename. With the
    // lock the second is told to try again, and then both changes are kept;
    // without it the first writer's rename drops the second one's change.
    void escritaNoMeioDeOutra_data()
    {
        QTest::addColumn<bool>("comTrava");
        QTest::newRow("with the lock: both kept") << true;
        QTest::newRow("without the lock: one lost") << false;
    }
    void escritaNoMeioDeOutra()
    {
        QFETCH(bool, comTrava);
        TravaArquivo::Testes::semTrava(!comTrava);
        TravaArquivo::Testes::esperaMaxima(0);
        auto acrescenta = [this](const QByteArray &linha) {
            TravaArquivo t(m_arquivo);
            t.grava(conteudo(t.arquivo()) + linha);
        };
        bool recusada = false, primeira = true;
        TravaArquivo::Testes::aposTemporario([&](const QString &) {
            if (!std::exchange(primeira, false))
                return;
            try {
                acrescenta(" B");
            } catch (const ErroArquivoCompartilhado &) {
                recusada = true;
            }
        });
        acrescenta(" A");
        if (recusada)
            acrescenta(" B"); // tried again, as the message asks
        QCOMPARE(recusada, comTrava);
        TravaArquivo::Testes::aposTemporario({});
        QCOMPARE(conteudo(m_arquivo), comTrava ? QByteArray("antes A B") : QByteArray("antes A"));
    }
};

QTEST_GUILESS_MAIN(TestArquivoCompartilhado)
#include "test_arquivocompartilhado.moc"
