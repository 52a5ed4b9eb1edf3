/*
 * Turns KORV.INI into folders, database addresses and connection parameters. DiretorioIni chooses
 * the folder of the file, leKorv takes a fresh snapshot of its [KORV] section, and RetornaCaminho
 * hands that snapshot to caminhoServidor when Servidor is filled or to caminhoLocal when it is
 * empty. The connection test and pastaDadosExercicio are built on those paths. Nothing is cached
 * between calls, so an edited file takes effect at the next call, and some path codes create their
 * folder as a side effect.
 */
#include "framework/connection/Configuracao.h"

#include "framework/connection/ConnectionSettings.h"
#include "framework/connection/TraducaoErro.h"
#include "framework/firebird/FbConnection.h"
#include "framework/connection/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

namespace {

// Holds the hook that DiretorioIni runs; empty until defineInstalaTrataErro is called.
std::function<void()> &instalaTrataErro()
{
    static std::function<void()> hook;
    return hook;
}

QString comBarra(const QString &pasta)
{
    return pasta.endsWith(u'/') ? pasta : pasta + u'/';
}

// The user's application-data folder: APPDATA, else the XDG data folder.
QString pastaDadosUsuario()
{
    // A blank variable counts as unset. When HOME is missing too the result is empty, and
    // DiretorioIni then stays with the program's folder.
    QString p = LeVariavelAmbiente(QStringLiteral("APPDATA")).trimmed();
    if (p.isEmpty())
        p = LeVariavelAmbiente(QStringLiteral("XDG_DATA_HOME")).trimmed();
    if (p.isEmpty()) {
        const QString home = LeVariavelAmbiente(QStringLiteral("HOME")).trimmed();
        if (!home.isEmpty())
            p = home + QStringLiteral("/.local/share");
    }
    return p;
}

// A whole number as the platform's conversion reads one: optional blanks
// before it, an optional sign, digits.
int inteiro(const QString &texto)
{
    // Nine digits at most keep the value inside an int, since 999999999 fits and ten digits may
    // not. " 2024" is accepted and "2024 " is refused, because blanks are allowed only in front.
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?[0-9]{1,9}$"));
    if (!re.match(texto).hasMatch())
        throw std::invalid_argument(
            QStringLiteral("'%1' não é um valor inteiro válido").arg(texto).toStdString());
    return texto.trimmed().toInt();
}

// A path written by a Windows machine: a drive letter, a UNC name or any "\".
bool caminhoWindows(const QString &p)
{
    // "C:\KORV_8\" and "C:dados" count, "/mnt/korv_8/" does not.
    return p.contains(u'\\') || (p.size() >= 2 && p[1] == u':' && p[0].isLetter());
}

// The separator of a path seen from this machine: the one of the value as
// the configuration writes it ("\" for a Windows path), "/" for a path of
// this machine.
QString separadorEstacao(const QString &base)
{
    return caminhoWindows(base) ? QStringLiteral("\\") : QStringLiteral("/");
}

// The path up to and including the first "KORV_8" (without regard to case,
// in the case written); the whole path without it.
QString raizInstalacao(const QString &p)
{
    // The name has six characters, hence i + 6: "C:\KORV_8\ARQ2024\" becomes "C:\KORV_8". The
    // closing separator is cut off, so callers put it back with comSeparador.
    const qsizetype i = p.indexOf(QStringLiteral("KORV_8"), 0, Qt::CaseInsensitive);
    return i < 0 ? p : p.left(i + 6);
}

QString comSeparador(const QString &p, const QString &sep)
{
    return p.endsWith(sep) ? p : p + sep;
}

// Whether the trimmed path's extension is ".FDB", ignoring case.
bool nomeiaBaseFdb(const QString &p)
{
    const QString t = p.trimmed();
    const qsizetype ponto = t.lastIndexOf(u'.');
    const qsizetype barra = std::max({t.lastIndexOf(u'\\'), t.lastIndexOf(u'/'), t.lastIndexOf(u':')});
    // The dot must come after the last separator: "C:\X.FDB\FOTOS" names a folder,
    // "C:\FOTOS\X.fdb" a database. Without dot and separator both positions are -1 and the answer
    // is false.
    return ponto > barra && t.mid(ponto).compare(QStringLiteral(".FDB"), Qt::CaseInsensitive) == 0;
}

void criaPasta(const QString &pasta)
{
    // A Windows path is no folder of this machine: creating it here would
    // make a folder named after the whole text in the working folder.
    if (!caminhoWindows(pasta) && (QDir(pasta).exists() || QDir().mkpath(pasta)))
        return;
    // Reached by a Windows path as well as by a failed mkpath, so a code that creates its folder
    // throws instead of returning a path that is not there.
    throw std::runtime_error((QStringLiteral("Não é possível criar o diretório: ") + pasta).toStdString());
}

// One reading of the [KORV] section. The caminho fields are places as the database server sees
// them, the dir fields are places as this machine sees them; mixing the two gives paths that the
// reader cannot open.
struct Korv
{
    QString ano, servidor, servidorFotos, servidorTabdef, soServidor;
    QString caminhoBase, caminhoFotos, caminhoBaseTabdef;
    QString dirServidor, dirServidorTabdef, dirServidorFotos;
};

Korv leKorv()
{
    const IniFile ini(arquivoKorvIni());
    auto v = [&ini](const char *key) { return ini.value(QStringLiteral("KORV"), QString::fromLatin1(key)); };
    Korv k;
    k.ano = v("ano");
    k.servidor = v("Servidor");
    k.servidorFotos = v("ServidorFOTOS");
    k.servidorTabdef = v("ServidorTABDEF");
    k.soServidor = ini.value(QStringLiteral("KORV"), QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS"));
    k.caminhoBase = v("Caminho_Base_Dados");
    k.caminhoFotos = v("Caminho_Base_Fotos");
    k.caminhoBaseTabdef = v("Caminho_Base_Dados_TABDEF");
    k.dirServidor = v("Diretorio_Servidor");
    k.dirServidorTabdef = v("Diretorio_Servidor_TABDEF");
    k.dirServidorFotos = v("Diretorio_Servidor_FOTOS");
    // The TABDEF and FOTOS folders fall back to Diretorio_Servidor when their own keys are blank,
    // so caminhoServidor needs no such test.
    if (k.dirServidorTabdef.trimmed().isEmpty())
        k.dirServidorTabdef = k.dirServidor;
    if (k.dirServidorFotos.trimmed().isEmpty())
        k.dirServidorFotos = k.dirServidor;
    // The fallback is the installation root and not the whole base path: "C:\KORV_8\" gives
    // "C:\KORV_8", and code "TB" adds the separator again.
    if (k.caminhoBaseTabdef.isEmpty())
        k.caminhoBaseTabdef = raizInstalacao(k.caminhoBase);
    if (k.servidorTabdef.isEmpty())
        k.servidorTabdef = k.servidor;
    return k;
}

// The year offset of a code written as letters and a number: the number
// after the letters, 1 when nothing follows.
int deslocamento(const QString &codigo, int letras)
{
    // "BA" has nothing after its two letters and means 1, "BA3" means 3, and "BAX" makes inteiro
    // throw.
    const QString resto = codigo.mid(letras);
    return resto.isEmpty() ? 1 : inteiro(resto);
}

// The first matching test wins, so exact codes and prefixes must keep their order. Codes in D give
// folders seen from this machine; the plain B codes give "server:path" as the client library takes
// it, and the BK codes the server's path without the host.
QString caminhoServidor(const Korv &k, const QString &c)
{
    // Two separators are in play: sep for paths read by the server, chosen by SO_Servidor, and w
    // for paths read by this machine, chosen by the form of Diretorio_Servidor.
    const QString sep = k.soServidor == u"LINUX" ? QStringLiteral("/") : QStringLiteral("\\");
    const QString &ds = k.dirServidor;
    const QString w = separadorEstacao(ds);
    const QString &a = k.ano;
    // The year folder is appended directly, so Caminho_Base_Dados has to end with its separator:
    // server "srv" and "C:\KORV_8\" give "srv:C:\KORV_8\ARQ2024\".
    const QString base = k.servidor + u':' + k.caminhoBase;
    auto arq = [](int ano) { return QStringLiteral("ARQ") + QString::number(ano); };
    // A key that already names an .FDB file is used as it stands; otherwise it is taken as a
    // folder and completed to the photo database. Either way the result is a file and not a
    // folder.
    auto fotos = [&](const QString &prefixo) {
        return nomeiaBaseFdb(k.caminhoFotos) ? prefixo + k.caminhoFotos
                                             : prefixo + k.caminhoFotos + QStringLiteral("FOTOS") + sep
                                                   + QStringLiteral("KORVFOTOS.FDB");
    };

    if (c == u"D")
        return ds + QStringLiteral("ARQ") + a + w;
    if (c == u"DF")
        return k.dirServidorFotos + QStringLiteral("FOTOS") + separadorEstacao(k.dirServidorFotos);
    if (c == u"B")
        return base + QStringLiteral("ARQ") + a + sep;
    if (c == u"BF")
        return fotos(k.servidorFotos + u':');
    // Counted from the exercise: for 2024, "DA" is ARQ2023, "DA2" is ARQ2022 and "DS" is ARQ2025.
    if (c.startsWith(u"DA"))
        return ds + arq(inteiro(a) - deslocamento(c, 2)) + w;
    if (c.startsWith(u"DS"))
        return ds + arq(inteiro(a) + deslocamento(c, 2)) + w;
    if (c.startsWith(u"BA"))
        return base + arq(inteiro(a) - deslocamento(c, 2)) + sep;
    // Both prefixes go forward in years; only "BA" above goes back.
    if (c.startsWith(u"BP") || c.startsWith(u"BS"))
        return base + arq(inteiro(a) + deslocamento(c, 2)) + sep;
    // The digit stands before the A here: with exercise 2024, "B3A" gives ARQ2021. Text after the
    // A is ignored.
    for (int n = 2; n <= 5; ++n)
        if (c.startsWith(QStringLiteral("B%1A").arg(n)))
            return base + arq(inteiro(a) - n) + sep;

    if (c == u"TD") {
        // The separator comes from the TABDEF folder's own value, which may be written in another
        // form than Diretorio_Servidor.
        const QString s = separadorEstacao(k.dirServidorTabdef);
        const QString p = comSeparador(raizInstalacao(k.dirServidorTabdef), s) + QStringLiteral("TABDEF") + s;
        criaPasta(p);
        return p;
    }
    if (c == u"TB")
        return k.servidorTabdef + u':' + comSeparador(k.caminhoBaseTabdef, sep) + QStringLiteral("TABDEF") + sep;
    // The host is left out from here on, for uses where the path alone is wanted.
    if (c == u"BK")
        return k.caminhoBase + QStringLiteral("ARQ") + a + sep;
    if (c == u"BKF")
        return fotos(QString());
    if (c == u"BKA")
        return k.caminhoBase + arq(inteiro(a) - 1) + sep;
    if (c == u"BKT")
        return k.caminhoBase + QStringLiteral("ARQ") + a + sep + QStringLiteral("TEMP") + sep;
    if (c == u"AP")
        return ds;
    if (c == u"EXE")
        return comSeparador(raizInstalacao(ds), w);

    // Folders created on this machine; BKAB and TPB name the same folder as
    // the server sees it.
    struct Pasta { const char16_t *codigo, *servidor, *sub; };
    // Only whether servidor is null counts: null returns this machine's path, a value returns the
    // server's.
    static constexpr Pasta pastas[] = {
        {u"BKAD", nullptr, u"BCK"},     {u"BKAB", u"BKAD", u"BCK"},  {u"TPD", nullptr, u"TEMP"},
        {u"TPB", u"TPD", u"TEMP"},      {u"DE", nullptr, u"EXPORTA"}, {u"DI", nullptr, u"IMPORTA"},
    };
    for (const Pasta &p : pastas) {
        if (c != QStringView(p.codigo))
            continue;
        const QString local = ds + QStringLiteral("ARQ") + a + w + QStringView(p.sub).toString() + w;
        // The folder is made through this machine's path even when the server's path is returned,
        // so Diretorio_Servidor and Caminho_Base_Dados must lead to the same place on disk.
        criaPasta(local);
        return p.servidor ? k.caminhoBase + QStringLiteral("ARQ") + a + sep + QStringView(p.sub).toString() + sep : local;
    }
    if (c == u"RTM") {
        const QString p = ds + QStringLiteral("RTM") + w;
        criaPasta(p);
        return p;
    }
    return {};
}

// Without a server one path serves both views, so the B and D codes of a pair give the same folder
// and no host is put in front. Caminho_Base_Dados must end with its separator here too.
QString caminhoLocal(const Korv &k, const QString &c)
{
    const QString &cbd = k.caminhoBase;
    // Local paths are this machine's: "/" unless the value is a Windows path.
    const QString sep = !caminhoWindows(cbd)      ? QStringLiteral("/")
                        : k.soServidor == u"LINUX" ? QStringLiteral("/")
                                                   : QStringLiteral("\\");
    auto arq = [&](int ano) { return cbd + QStringLiteral("ARQ") + QString::number(ano) + sep; };
    // Creates the subfolder of the exercise before returning it, so these codes throw when the
    // folder cannot be made.
    auto criada = [&](const QString &sub) {
        const QString p = cbd + QStringLiteral("ARQ") + k.ano + sep + sub + sep;
        criaPasta(p);
        return p;
    };

    if (c == u"B" || c == u"D" || c == u"BK")
        return cbd + QStringLiteral("ARQ") + k.ano + sep;
    if (c.startsWith(u"BA") || c.startsWith(u"DA"))
        return arq(inteiro(k.ano) - deslocamento(c, 2));
    if (c.startsWith(u"BS"))
        return arq(inteiro(k.ano) + deslocamento(c, 2));
    // The range ends at 4 in this mode, while server mode goes to 5.
    for (int n = 2; n <= 4; ++n)
        if (c.startsWith(QStringLiteral("B%1A").arg(n)))
            return arq(inteiro(k.ano) - n);
    if (c == u"AP")
        return cbd;
    if (c == u"BKAD" || c == u"BKAB")
        return criada(QStringLiteral("BCK"));
    if (c == u"TPB" || c == u"TPD")
        return criada(QStringLiteral("TEMP"));
    if (c == u"DE")
        return criada(QStringLiteral("EXPORTA"));
    if (c == u"DI")
        return criada(QStringLiteral("IMPORTA"));
    if (c == u"RTM") {
        const QString p = cbd + QStringLiteral("RTM") + sep;
        criaPasta(p);
        return p;
    }
    if (c == u"EXE")
        return comSeparador(raizInstalacao(cbd), sep);
    // Last case instead of an empty result: "TD" and "TB" end here, and so does a code not matched
    // above. The folder is not created.
    return comSeparador(raizInstalacao(cbd), sep) + QStringLiteral("TABDEF") + sep;
}

} // namespace

QString NomeModulo()
{
    // The link is resolved to the real executable, so this works before an application object
    // exists. A program "/opt/korv/Korv8.bin" gives "korv8".
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath())
        .completeBaseName()
        .toLower()
        .trimmed();
}

QString LeVariavelAmbiente(const QString &nome)
{
    return qEnvironmentVariable(nome.toLocal8Bit().constData());
}

QString pastaPrograma()
{
    // applicationDirPath needs the application object; before there is one, the running
    // executable's link gives the same folder.
    if (QCoreApplication::instance())
        return comBarra(QCoreApplication::applicationDirPath());
    return comBarra(QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath());
}

void defineInstalaTrataErro(std::function<void()> instala)
{
    instalaTrataErro() = std::move(instala);
}

QString arquivoNaPasta(const QString &pasta, const QString &nome)
{
    // The exact spelling wins without listing the folder. Otherwise the first file that differs
    // only in case is taken, and when there is none the exact path comes back so that the caller
    // can report it.
    const QString exato = pasta + nome;
    if (QFileInfo::exists(exato))
        return exato;
    const QStringList achados = QDir(pasta).entryList(QDir::Files | QDir::Hidden);
    for (const QString &f : achados)
        if (f.compare(nome, Qt::CaseInsensitive) == 0)
            return pasta + f;
    return exato;
}

QString arquivoKorvIni()
{
    const QString nome = QStringLiteral("KORV.INI");
    return arquivoNaPasta(DiretorioIni(nome, false), nome);
}

QString DiretorioIni(const QString &nomeArquivo, bool forcar)
{
    // Runs before the folder is worked out, so the handler is in place for errors raised below.
    // The hook is tested first because it may not be set.
    if (NomeModulo() != QStringView(nomeModuloServidor) && instalaTrataErro())
        instalaTrataErro()();

    // Wins over terminal-services mode and over the program's folder; whether the folder exists is
    // not checked.
    const QString fixada = LeVariavelAmbiente(QStringLiteral("KORV_INI_DIR")).trimmed();
    if (!fixada.isEmpty())
        return comBarra(fixada);

    const QString programa = pastaPrograma();
    const QString dados = pastaDadosUsuario();
    if (dados.isEmpty())
        return programa;

    const QString s = dados.contains(u'/') ? QStringLiteral("/") : QStringLiteral("\\");
    QString nivel;
    if (LeVariavelAmbiente(QStringLiteral("USERDOMAIN")).trimmed().toUpper() == QStringView(dominioDesenvolvimento)) {
        static const QRegularExpression barras(QStringLiteral("[\\\\/]"));
        // The program's folder ends with "/", so the last part is empty: "/opt/korv/bin/" splits
        // into "", "opt", "korv", "bin", "", and the third from the end is "korv", the folder
        // above the program's.
        const QStringList partes = QString(programa).replace(u' ', u'_').trimmed().split(barras);
        if (partes.size() > 2 && !partes[partes.size() - 3].trimmed().isEmpty())
            nivel = partes[partes.size() - 3] + s;
    }
    const QString porUsuario = dados + s + QStringLiteral("Quelvar") + s + nivel + QStringLiteral("KORV_8") + s;

    // Read directly from the program's folder: going through arquivoKorvIni would call this method
    // again without end.
    const IniFile korv(arquivoNaPasta(programa, QStringLiteral("KORV.INI")));
    if (korv.value(QStringLiteral("KORV"), QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N")).trimmed() != u"S")
        return programa;

    const QString copia = porUsuario + nomeArquivo;
    // The first request in this mode seeds the user's folder with the program's file. When the
    // folder or the copy cannot be made, the program's own folder serves instead.
    if (!QFileInfo::exists(copia) || forcar) {
        // never overwrites: an existing copy makes the copy fail
        if (!QDir().mkpath(porUsuario) || !QFile::copy(arquivoNaPasta(programa, nomeArquivo), copia))
            return programa;
    }
    return QFileInfo::exists(copia) ? porUsuario : programa;
}

bool TestaConexaoBase(const QString &nomeArquivo, const QString &codigo)
{
    return TestaConexaoBaseComCausa(nomeArquivo, codigo).ok();
}

QString codigoBaseDados(const QString &codigo)
{
    QString c = codigo;
    // "D" becomes "B", "DA2" becomes "BA2" and "BKAD" becomes "BKAB". Only an upper-case D is
    // looked for, and a code without one is returned unchanged.
    const qsizetype d = c.indexOf(u'D');
    if (d >= 0)
        c[d] = u'B';
    return c;
}

FbConnectParams parametrosBaseKorv(const QString &endereco)
{
    const IniFile ini(arquivoKorvIni());
    FbConnectParams p;
    p.library = ini.value(QStringLiteral("KORV"), QStringLiteral("DLL"));
    if (p.library.isEmpty())
        p.library = QStringLiteral("fbclient.dll");
    const DbCredentials cred = dbCredentials(ini);
    p.database = endereco;
    p.user = cred.user;
    p.password = cred.password;
    return p;
}

TesteConexaoBase TestaConexaoBaseComCausa(const QString &nomeArquivo, const QString &codigo)
{
    TesteConexaoBase teste;
    try {
        // Stored before the connection is tried, so the address can be told when opening fails. It
        // stays empty if working out the path is what throws.
        teste.endereco = RetornaCaminho(codigoBaseDados(codigo)) + nomeArquivo;
        FbConnection conexao(parametrosBaseKorv(teste.endereco));
        conexao.open();
        conexao.close();
    } catch (...) {
        teste.causa = motivoFalhaConexao(descreveErro(std::current_exception()));
        // ok() goes by an empty causa, so a failure without a text would read as a success.
        if (teste.causa.isEmpty())
            teste.causa = QStringLiteral("erro desconhecido");
    }
    return teste;
}

QString RetornaCaminho(const QString &codigo)
{
    const Korv k = leKorv();
    const QString c = codigo.toUpper();
    // The Servidor key alone chooses the mode; the code is put in upper case first because both
    // methods compare exactly.
    return k.servidor.isEmpty() ? caminhoLocal(k, c) : caminhoServidor(k, c);
}

QString pastaDadosExercicio()
{
    // The key and value are those that code "D" uses in each mode, so the messages below name the
    // entry the user has to correct.
    const Korv k = leKorv();
    const bool servidor = !k.servidor.isEmpty();
    const QString chave = servidor ? QStringLiteral("Diretorio_Servidor") : QStringLiteral("Caminho_Base_Dados");
    const QString valor = servidor ? k.dirServidor : k.caminhoBase;
    const QString origem = QStringLiteral("a chave %1 da seção [KORV] de \"%2\"").arg(chave, arquivoKorvIni());
    const QString papel = servidor ? QStringLiteral(" Com o servidor de banco de dados (chave Servidor), ela indica a pasta da "
                                                    "instalação compartilhada como esta máquina a vê (por exemplo /mnt/korv_8/).")
                                   : QString();
    auto falha = [](const QString &texto) { throw std::runtime_error(texto.toStdString()); };
    // Tested before the path is built: a blank value would still give a text such as "ARQ2024/",
    // which hides the cause.
    if (valor.trimmed().isEmpty())
        falha(QStringLiteral("A pasta de dados do exercício não pôde ser determinada: %1 está vazia.").arg(origem) + papel);
    const QString pasta = RetornaCaminho(QStringLiteral("D"));
    // Comes before the relative-path test because on Linux "C:\KORV_8\" does not start at the root
    // and would get the wrong message.
    if (caminhoWindows(pasta))
        falha(QStringLiteral("A pasta de dados do exercício \"%1\" é um caminho do Windows, que esta máquina não alcança. "
                             "Ela vem de %2.")
                  .arg(pasta, origem)
              + papel);
    if (QDir::isRelativePath(pasta))
        falha(QStringLiteral("A pasta de dados do exercício \"%1\" não é um caminho completo. Ela vem de %2.").arg(pasta, origem)
              + papel);
    // Also refuses a path that exists but is a file.
    if (!QFileInfo(pasta).isDir())
        falha(QStringLiteral("A pasta de dados do exercício \"%1\" não existe. Ela vem de %2 (valor \"%3\").")
                  .arg(pasta, origem, valor)
              + papel);
    return pasta;
}
