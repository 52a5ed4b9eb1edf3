#include "courts/tcema_entry/ArquivoQuadroMA.h"

#include "framework/data/ClientDataSet.h"
#include "framework/data/DataPacket.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::function<void(const QString &)> &aposTemporario()
{
    static std::function<void(const QString &)> gancho;
    return gancho;
}

QString erroSistema()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

const QString campos[] = {QStringLiteral("REFERENCIA"), QStringLiteral("GRUPO"), QStringLiteral("ITEM"),
                          QStringLiteral("NOME"),       QStringLiteral("QTDE"),  QStringLiteral("VALOR"),
                          QStringLiteral("VALORANO")};

DbValue numero(const DbValue &v)
{
    return v.isNull() ? DbValue() : DbValue(v.toDouble());
}

void ordenaPorItem(std::vector<LinhaQuadroMA> &linhas)
{
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const LinhaQuadroMA &a, const LinhaQuadroMA &b) { return a.item < b.item; });
}

// Writes every byte to the descriptor; false with errno on failure.
bool escreveTudo(int fd, const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype resta = bytes.size();
    while (resta > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(resta));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        resta -= n;
    }
    return true;
}

void sincronizaPasta(const QString &pasta)
{
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The file replaced whole by the bytes: a temporary file beside it, written
// and synced, the previous file kept as FILE.BAK, then the temporary file
// renamed over it. On any failure the file is as it was and no temporary
// file is left.
void escreveAtomico(const QString &caminho, const QByteArray &bytes)
{
    static std::atomic<int> contador{0};
    const QFileInfo info(caminho);
    const QString pasta = info.absolutePath();
    const QString temporario = QStringLiteral("%1/.%2.%3-%4.tmp")
                                   .arg(pasta, info.fileName())
                                   .arg(QCoreApplication::applicationPid())
                                   .arg(contador.fetch_add(1));
    const QByteArray tmp = QFile::encodeName(temporario);
    const QByteArray destino = QFile::encodeName(info.absoluteFilePath());
    auto falha = [&](const QString &oque) -> void {
        const QString motivo = erroSistema();
        ::unlink(tmp.constData());
        throw ErroArquivoQuadro(QStringLiteral("Não foi possível gravar \"%1\" (%2): %3").arg(caminho, oque, motivo));
    };

    struct stat atual {};
    const bool existe = ::stat(destino.constData(), &atual) == 0;
    const mode_t modo = existe ? (atual.st_mode & 07777) : 0666;
    const int fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modo);
    if (fd < 0)
        throw ErroArquivoQuadro(QStringLiteral("Não foi possível gravar \"%1\" (arquivo temporário): %2").arg(caminho, erroSistema()));
    if (existe)
        ::fchmod(fd, modo);
    if (!escreveTudo(fd, bytes)) {
        ::close(fd);
        falha(QStringLiteral("escrita"));
    }
    if (::fsync(fd) != 0) {
        ::close(fd);
        falha(QStringLiteral("sincronização"));
    }
    if (::close(fd) != 0)
        falha(QStringLiteral("fechamento"));

    if (aposTemporario()) {
        try {
            aposTemporario()(temporario);
        } catch (...) {
            ::unlink(tmp.constData());
            throw;
        }
    }

    if (existe) {
        // the previous file stays as FILE.BAK: a second name for it, put in
        // place by a rename so that FILE.BAK is never half-written either
        const QByteArray copia = tmp + ".bak";
        const QByteArray bak = destino + ".BAK";
        ::unlink(copia.constData());
        bool ok = ::link(destino.constData(), copia.constData()) == 0;
        if (!ok)
            ok = QFile::copy(caminho, QFile::decodeName(copia));
        if (!ok || ::rename(copia.constData(), bak.constData()) != 0) {
            ::unlink(copia.constData());
            falha(QStringLiteral("cópia de segurança"));
        }
    }
    if (::rename(tmp.constData(), destino.constData()) != 0)
        falha(QStringLiteral("substituição"));
    sincronizaPasta(pasta);
}

} // namespace

ArquivoQuadroMA::ArquivoQuadroMA(QString caminho) : m_caminho(std::move(caminho)) {}

void ArquivoQuadroMA::defineAposTemporario(std::function<void(const QString &)> gancho)
{
    aposTemporario() = std::move(gancho);
}

std::optional<QString> ArquivoQuadroMA::semestre(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t == u"1" || t == u"01" || t == QStringLiteral("01º Semestre"))
        return QStringLiteral("01");
    if (t == u"2" || t == u"02" || t == QStringLiteral("02º Semestre"))
        return QStringLiteral("02");
    return std::nullopt;
}

QString ArquivoQuadroMA::referencia(const QString &semestre, const QString &exercicio)
{
    return semestre + u'/' + exercicio.trimmed();
}

ArquivoQuadroMA::Tabela ArquivoQuadroMA::le(const QString &caminho, bool &existe)
{
    Tabela tabela;
    existe = QFileInfo::exists(caminho);
    if (!existe)
        return tabela;
    ClientDataSet ds;
    try {
        DataPacket::loadFromFile(ds, caminho);
    } catch (const DataSetError &e) {
        throw ErroArquivoQuadro(QStringLiteral("O arquivo \"%1\" não pôde ser lido: %2").arg(caminho, e.message()));
    }
    int idx[7];
    for (int i = 0; i < 7; ++i)
        idx[i] = ds.fieldIndex(campos[i]);
    for (int i = 0; i < 3; ++i)
        if (idx[i] < 0)
            throw ErroArquivoQuadro(
                QStringLiteral("O arquivo \"%1\" não pôde ser lido: falta o campo %2").arg(caminho, campos[i]));
    auto campo = [&](const ClientDataSet::StoredRow &r, int i) {
        return idx[i] < 0 ? DbValue() : r.values[static_cast<std::size_t>(idx[i])];
    };
    try {
        for (const ClientDataSet::StoredRow &r : ds.storedRows()) {
            if (r.status == ClientDataSet::RowStatus::Deleted)
                continue;
            LinhaQuadroMA l{campo(r, 2).toString(), campo(r, 3).toString(), numero(campo(r, 4)), numero(campo(r, 5)),
                            numero(campo(r, 6))};
            tabela[{campo(r, 0).toString(), campo(r, 1).toString()}].push_back(std::move(l));
        }
    } catch (const std::exception &e) {
        throw ErroArquivoQuadro(QStringLiteral("O arquivo \"%1\" não pôde ser lido: %2").arg(caminho, QString::fromUtf8(e.what())));
    }
    for (auto &linhas : tabela)
        ordenaPorItem(linhas);
    return tabela;
}

void ArquivoQuadroMA::carrega()
{
    m_tabela.clear();
    m_lido.clear();
    m_alterados.clear();
    m_erroLeitura.clear();
    m_carregado = true;
    try {
        bool existe = false;
        m_tabela = le(m_caminho, existe);
        m_lido = m_tabela;
    } catch (const ErroArquivoQuadro &e) {
        m_erroLeitura = e.mensagem();
        throw;
    }
}

std::vector<LinhaQuadroMA> ArquivoQuadroMA::linhas(const QString &referencia, const QString &grupo) const
{
    return m_tabela.value({referencia, grupo});
}

std::vector<std::pair<QString, LinhaQuadroMA>> ArquivoQuadroMA::linhasDaReferencia(const QString &referencia) const
{
    std::vector<std::pair<QString, LinhaQuadroMA>> r;
    for (auto it = m_tabela.cbegin(); it != m_tabela.cend(); ++it)
        if (it.key().first == referencia)
            for (const LinhaQuadroMA &l : it.value())
                r.emplace_back(it.key().second, l);
    return r;
}

bool ArquivoQuadroMA::alterado(const QString &referencia, const QString &grupo) const
{
    return m_alterados.contains({referencia, grupo});
}

void ArquivoQuadroMA::defineLinhas(const QString &referencia, const QString &grupo, std::vector<LinhaQuadroMA> linhas)
{
    if (somenteLeitura())
        throw ErroArquivoQuadro(m_erroLeitura);
    ordenaPorItem(linhas);
    const Par par{referencia, grupo};
    if (linhas.empty())
        m_tabela.remove(par);
    else
        m_tabela[par] = std::move(linhas);
    m_alterados[par] = true;
}

void ArquivoQuadroMA::defineNumero(const QString &referencia, const QString &grupo, int linha, const QString &campo,
                                   double valor)
{
    if (somenteLeitura())
        throw ErroArquivoQuadro(m_erroLeitura);
    const Par par{referencia, grupo};
    auto it = m_tabela.find(par);
    if (it == m_tabela.end() || linha < 0 || linha >= static_cast<int>(it->size()))
        return;
    LinhaQuadroMA &l = (*it)[static_cast<std::size_t>(linha)];
    DbValue *alvo = campo == u"QTDE" ? &l.qtde : campo == u"VALOR" ? &l.valor : campo == u"VALORANO" ? &l.valorAno : nullptr;
    if (!alvo || (!alvo->isNull() && alvo->toDouble() == valor))
        return;
    *alvo = valor;
    m_alterados[par] = true;
}

QByteArray ArquivoQuadroMA::pacote() const
{
    ClientDataSet ds;
    ds.addField(campos[0], FieldType::String, 7);
    ds.addField(campos[1], FieldType::String, 2);
    ds.addField(campos[2], FieldType::String, 2);
    ds.addField(campos[3], FieldType::String, 255);
    for (int i = 4; i < 7; ++i)
        ds.addField(campos[i], FieldType::Float);
    ds.createDataSet();
    for (auto it = m_tabela.cbegin(); it != m_tabela.cend(); ++it)
        for (const LinhaQuadroMA &l : it.value())
            ds.appendRecord({it.key().first, it.key().second, l.item, l.nome, l.qtde, l.valor, l.valorAno});
    ds.mergeChangeLog();
    return DataPacket::write(ds);
}

void ArquivoQuadroMA::salva(const PerguntaConflito &pergunta)
{
    if (somenteLeitura())
        throw ErroArquivoQuadro(QStringLiteral("O arquivo \"%1\" foi aberto somente para leitura e não será gravado.").arg(m_caminho));
    if (!m_carregado)
        throw ErroArquivoQuadro(QStringLiteral("O arquivo \"%1\" ainda não foi carregado.").arg(m_caminho));
    if (m_alterados.isEmpty())
        return;

    QLockFile trava(m_caminho + QStringLiteral(".LCK"));
    trava.setStaleLockTime(segundosBloqueioAbandonado * 1000);
    if (!trava.tryLock(10000))
        throw ErroArquivoQuadro(
            QStringLiteral("O arquivo \"%1\" está sendo gravado por outro usuário. Tente novamente.").arg(m_caminho));

    // what is on disk now: another user's saves since this store read it
    bool existe = false;
    const Tabela disco = le(m_caminho, existe);
    Tabela resultado = disco;
    for (auto it = m_alterados.cbegin(); it != m_alterados.cend(); ++it) {
        const Par &par = it.key();
        const std::vector<LinhaQuadroMA> meu = m_tabela.value(par);
        const std::vector<LinhaQuadroMA> noDisco = disco.value(par);
        const bool mudouNoDisco = noDisco != m_lido.value(par);
        const bool manterMeu = !(mudouNoDisco && noDisco != meu) || !pergunta || pergunta(par.first, par.second);
        if (!manterMeu)
            continue;
        if (meu.empty())
            resultado.remove(par);
        else
            resultado[par] = meu;
    }
    const Tabela anterior = m_tabela;
    m_tabela = resultado;
    try {
        escreveAtomico(m_caminho, pacote());
    } catch (...) {
        m_tabela = anterior;
        throw;
    }
    m_lido = resultado;
    m_alterados.clear();
}

void ArquivoQuadroMA::substituiESalva(const QString &referencia, const QString &grupo, std::vector<LinhaQuadroMA> linhas,
                                      const PerguntaConflito &pergunta)
{
    defineLinhas(referencia, grupo, std::move(linhas));
    salva(pergunta);
}
