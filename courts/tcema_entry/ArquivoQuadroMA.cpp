/*
 * Keeps the hand-typed rows of a semester table in memory and merges them into a shared XML data
 * packet. carrega() must come first: it fills the working table and a second copy of what was
 * read, and the setters then change the working table and mark the pair they touched. salva()
 * reads the file again under its lock and compares three versions of each changed cell (as read,
 * as held here, as on disk) before writing. A failed read leaves the store empty and read-only,
 * and from then on both the setters and salva() refuse.
 */
#include "courts/tcema_entry/ArquivoQuadroMA.h"

#include "framework/data/ClientDataSet.h"
#include "framework/data/DataPacket.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The order matters: le() requires the first three and reads the rest by position, and pacote()
// creates the fields from the same indexes.
const QString campos[] = {QStringLiteral("REFERENCIA"), QStringLiteral("GRUPO"), QStringLiteral("ITEM"),
                          QStringLiteral("NOME"),       QStringLiteral("QTDE"),  QStringLiteral("VALOR"),
                          QStringLiteral("VALORANO")};

// A null stays null, and any other value becomes a double, the type defineNumero stores, so the
// cell comparisons in salva() work on one numeric type.
DbValue numero(const DbValue &v)
{
    return v.isNull() ? DbValue() : DbValue(v.toDouble());
}

void ordenaPorItem(std::vector<LinhaQuadroMA> &linhas)
{
    // The sort must be stable: rows with the same item are told apart only by their order, which
    // chaves() counts.
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const LinhaQuadroMA &a, const LinhaQuadroMA &b) { return a.item < b.item; });
}

// The cells of a row, in the file's order after ITEM: NOME, QTDE, VALOR,
// VALORANO.
const QString camposCelula[] = {QStringLiteral("NOME"), QStringLiteral("QTDE"), QStringLiteral("VALOR"),
                                QStringLiteral("VALORANO")};

// The index is the position in camposCelula, so salva() can compare the four cells in one loop and
// name the one in conflict.
DbValue celula(const LinhaQuadroMA &l, int i)
{
    switch (i) {
    case 0: return l.nome;
    case 1: return l.qtde;
    case 2: return l.valor;
    default: return l.valorAno;
    }
}

void defineCelula(LinhaQuadroMA &l, int i, const DbValue &v)
{
    switch (i) {
    case 0: l.nome = v.toString(); break;
    case 1: l.qtde = v; break;
    case 2: l.valor = v; break;
    default: l.valorAno = v; break;
    }
}

// A row of a pair: its item and which of the rows of that item it is (an
// item may repeat in a file written elsewhere).
using ChaveLinha = std::pair<QString, int>;

// Items A, B, A give (A,0), (B,0), (A,1), so a row can be found in another version of the pair
// even when rows were added or removed around it.
std::vector<ChaveLinha> chaves(const std::vector<LinhaQuadroMA> &linhas)
{
    std::vector<ChaveLinha> r;
    QMap<QString, int> vistos;
    for (const LinhaQuadroMA &l : linhas)
        r.emplace_back(l.item, vistos[l.item]++);
    return r;
}

// The counter advances only on rows whose item matches, so (A,1) skips the first A and returns the
// second; null when there are too few.
const LinhaQuadroMA *achaLinha(const std::vector<LinhaQuadroMA> &linhas, const ChaveLinha &chave)
{
    int n = 0;
    for (const LinhaQuadroMA &l : linhas)
        if (l.item == chave.first && n++ == chave.second)
            return &l;
    return nullptr;
}

LinhaQuadroMA *achaLinha(std::vector<LinhaQuadroMA> &linhas, const ChaveLinha &chave)
{
    // as_const picks the const overload, without which this would call itself; dropping the const
    // again is valid because the caller's vector is not const.
    return const_cast<LinhaQuadroMA *>(achaLinha(std::as_const(linhas), chave));
}

// The folder where the rows that could not be saved are kept: the user's
// data folder.
QString pastaCopias()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/obrelo");
}

} // namespace

ArquivoQuadroMA::ArquivoQuadroMA(QString caminho) : m_caminho(std::move(caminho)) {}

void ArquivoQuadroMA::defineAposTemporario(std::function<void(const QString &)> gancho)
{
    TravaArquivo::Testes::aposTemporario(std::move(gancho));
}

std::optional<QString> ArquivoQuadroMA::semestre(const QString &texto)
{
    const QString t = texto.trimmed();
    // Only these exact texts count after trimming, so "1" gives "01" while "3" or an empty text
    // gives nothing.
    if (t == u"1" || t == u"01" || t == QStringLiteral("01º Semestre"))
        return QStringLiteral("01");
    if (t == u"2" || t == u"02" || t == QStringLiteral("02º Semestre"))
        return QStringLiteral("02");
    return std::nullopt;
}

QString ArquivoQuadroMA::referencia(const QString &semestre, const QString &exercicio)
{
    // With a two-digit semester and a four-digit year this fills exactly the seven characters
    // pacote() gives REFERENCIA.
    return semestre + u'/' + exercicio.trimmed();
}

ArquivoQuadroMA::Tabela ArquivoQuadroMA::le(const QString &caminho, bool &existe)
{
    Tabela tabela;
    // A missing file is not an error: the caller gets an empty table and existe false.
    existe = QFileInfo::exists(caminho);
    if (!existe)
        return tabela;
    auto erro = [&caminho](const QString &motivo) {
        return ErroArquivoQuadro(QStringLiteral("O arquivo \"%1\" não pôde ser lido: %2").arg(caminho, motivo));
    };
    QByteArray bytes;
    {
        const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            throw erro(causaErroArquivo(errno) + u'.');
        char buf[65536];
        for (;;) {
            // A read may return fewer bytes than asked, so the loop goes on until 0, the end of
            // the file; one interrupted by a signal is simply repeated.
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                // Saved before close(), which may overwrite errno and hide the real cause.
                const int e = errno;
                ::close(fd);
                throw erro(causaErroArquivo(e) + u'.');
            }
            if (n == 0)
                break;
            bytes.append(buf, n);
        }
        ::close(fd);
    }
    ClientDataSet ds;
    try {
        DataPacket::read(ds, bytes);
    } catch (const DataSetError &e) {
        throw erro(QStringLiteral("não é um pacote de dados válido (%1).").arg(e.message()));
    }
    int idx[7];
    for (int i = 0; i < 7; ++i)
        idx[i] = ds.fieldIndex(campos[i]);
    // REFERENCIA, GRUPO and ITEM identify a row, so a file without one of them is refused; a
    // missing later field reads as null in every row.
    for (int i = 0; i < 3; ++i)
        if (idx[i] < 0)
            throw erro(QStringLiteral("falta o campo %1.").arg(campos[i]));
    auto campo = [&](const ClientDataSet::StoredRow &r, int i) {
        return idx[i] < 0 ? DbValue() : r.values[static_cast<std::size_t>(idx[i])];
    };
    try {
        for (const ClientDataSet::StoredRow &r : ds.storedRows()) {
            // A packet with a change log still carries its deleted rows, which are not part of the
            // current table.
            if (r.status == ClientDataSet::RowStatus::Deleted)
                continue;
            LinhaQuadroMA l{campo(r, 2).toString(), campo(r, 3).toString(), numero(campo(r, 4)), numero(campo(r, 5)),
                            numero(campo(r, 6))};
            tabela[{campo(r, 0).toString(), campo(r, 1).toString()}].push_back(std::move(l));
        }
    } catch (const std::exception &e) {
        // A value that fails to convert is reported like a damaged packet, so carrega() catches it
        // and turns read-only.
        throw erro(QStringLiteral("não é um pacote de dados válido (%1).").arg(QString::fromUtf8(e.what())));
    }
    for (auto &linhas : tabela)
        ordenaPorItem(linhas);
    return tabela;
}

void ArquivoQuadroMA::carrega()
{
    // Everything is cleared before the read, so a failure cannot leave old rows or change marks
    // behind. The error text itself is the read-only flag, and a later successful call lifts it.
    m_tabela.clear();
    m_lido.clear();
    m_alterados.clear();
    m_erroLeitura.clear();
    m_carregado = true;
    try {
        bool existe = false;
        m_tabela = le(m_caminho, existe);
        // The baseline for the merge: salva() compares against it to tell which cells were changed
        // here.
        m_lido = m_tabela;
    } catch (const ErroArquivoQuadro &e) {
        m_erroLeitura = e.mensagem();
        throw;
    }
}

std::vector<LinhaQuadroMA> ArquivoQuadroMA::linhas(const QString &referencia, const QString &grupo) const
{
    // Returns a copy, empty for an unknown pair, and does not create the pair in the table.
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
    // Tests for the key, not its value: false is also a mark, meaning single cells were changed.
    return m_alterados.contains({referencia, grupo});
}

QString ArquivoQuadroMA::problemaNome(const QString &nome)
{
    // Refuses codes 0 to 31 and 127 to 159; a tab, for example, is reported as code 9.
    for (const QChar c : nome)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
            return QStringLiteral("O texto contém um caractere de controle (código %1), que o arquivo não pode guardar. "
                                  "Digite o nome sem ele.")
                .arg(c.unicode());
    return {};
}

void ArquivoQuadroMA::defineLinhas(const QString &referencia, const QString &grupo, std::vector<LinhaQuadroMA> linhas)
{
    if (somenteLeitura())
        throw ErroArquivoQuadro(m_erroLeitura);
    // All names are checked before the table is touched, so a refusal leaves the old rows in
    // place.
    for (const LinhaQuadroMA &l : linhas)
        if (const QString p = problemaNome(l.nome); !p.isEmpty())
            throw ErroArquivoQuadro(QStringLiteral("Item %1: %2").arg(l.item, p));
    ordenaPorItem(linhas);
    const Par par{referencia, grupo};
    if (linhas.empty())
        m_tabela.remove(par);
    else
        m_tabela[par] = std::move(linhas);
    // Set even when the rows are empty, so that salva() removes the pair from the file; it also
    // overrides an earlier mark for single cells.
    m_alterados[par] = true;
}

void ArquivoQuadroMA::defineNumero(const QString &referencia, const QString &grupo, int linha, const QString &campo,
                                   double valor)
{
    if (somenteLeitura())
        throw ErroArquivoQuadro(m_erroLeitura);
    const Par par{referencia, grupo};
    auto it = m_tabela.find(par);
    // linha counts in the order linhas() returns; a position outside the pair is ignored without
    // an error.
    if (it == m_tabela.end() || linha < 0 || linha >= static_cast<int>(it->size()))
        return;
    LinhaQuadroMA &l = (*it)[static_cast<std::size_t>(linha)];
    DbValue *alvo = campo == u"QTDE" ? &l.qtde : campo == u"VALOR" ? &l.valor : campo == u"VALORANO" ? &l.valorAno : nullptr;
    // Retyping the same number marks nothing, but typing 0 into a null cell is a change, since
    // null and 0 are kept apart.
    if (!alvo || (!alvo->isNull() && alvo->toDouble() == valor))
        return;
    *alvo = valor;
    // An existing mark is left alone: turning true into false would make salva() merge cell by
    // cell a pair that was replaced whole.
    if (!m_alterados.contains(par))
        m_alterados[par] = false;
}

void ArquivoQuadroMA::defineNome(const QString &referencia, const QString &grupo, int linha, const QString &nome)
{
    if (somenteLeitura())
        throw ErroArquivoQuadro(m_erroLeitura);
    if (const QString p = problemaNome(nome); !p.isEmpty())
        throw ErroArquivoQuadro(p);
    const Par par{referencia, grupo};
    auto it = m_tabela.find(par);
    if (it == m_tabela.end() || linha < 0 || linha >= static_cast<int>(it->size()))
        return;
    LinhaQuadroMA &l = (*it)[static_cast<std::size_t>(linha)];
    if (l.nome == nome)
        return;
    // The item is untouched, so the rows need no new sort.
    l.nome = nome;
    if (!m_alterados.contains(par))
        m_alterados[par] = false;
}

QByteArray ArquivoQuadroMA::pacote() const
{
    ClientDataSet ds;
    // These widths limit what can be saved: seven characters for the reference, two each for group
    // and item, 255 for the name.
    ds.addField(campos[0], FieldType::String, 7);
    ds.addField(campos[1], FieldType::String, 2);
    ds.addField(campos[2], FieldType::String, 2);
    ds.addField(campos[3], FieldType::String, 255);
    for (int i = 4; i < 7; ++i)
        ds.addField(campos[i], FieldType::Float);
    ds.createDataSet();
    try {
        for (auto it = m_tabela.cbegin(); it != m_tabela.cend(); ++it)
            for (const LinhaQuadroMA &l : it.value())
                ds.appendRecord({it.key().first, it.key().second, l.item, l.nome, l.qtde, l.valor, l.valorAno});
        // Folds the appended rows into the data, so the packet is written without a change log.
        ds.mergeChangeLog();
        return DataPacket::write(ds);
    } catch (const DataSetError &e) {
        throw ErroArquivoQuadro(
            QStringLiteral("Não foi possível gravar \"%1\": os dados não cabem no arquivo (%2).").arg(m_caminho, e.message()));
    }
}

void ArquivoQuadroMA::salva(const PerguntaConflito &pergunta)
{
    if (somenteLeitura())
        throw ErroArquivoQuadro(QStringLiteral("O arquivo \"%1\" foi aberto somente para leitura e não será gravado.").arg(m_caminho));
    if (!m_carregado)
        throw ErroArquivoQuadro(QStringLiteral("O arquivo \"%1\" ainda não foi carregado.").arg(m_caminho));
    if (m_alterados.isEmpty())
        return;

    // Taken before the file is read and held until after the write, so no save that uses the same
    // lock can fall in between and be lost.
    TravaArquivo trava(m_caminho);
    m_salvando = true;
    // Clears the flag on every way out, including an exception from the read, the question or the
    // write.
    const auto fim = qScopeGuard([this] { m_salvando = false; });

    // what is on disk now: another user's saves since this store read it
    bool existe = false;
    const Tabela disco = le(m_caminho, existe);
    // Starting from the disk version keeps other users' saves in all pairs not changed here.
    Tabela resultado = disco;
    struct Questao
    {
        Par par;
        ChaveLinha linha;
        int celula;
    };
    // The two lists grow together, so the same index gives the place of a cell and its two values.
    std::vector<Questao> questoes;
    std::vector<ConflitoQuadroMA> conflitos;
    for (auto it = m_alterados.cbegin(); it != m_alterados.cend(); ++it) {
        const Par &par = it.key();
        const std::vector<LinhaQuadroMA> meu = m_tabela.value(par);
        if (it.value()) {
            // replaced whole here ("Atualizar", after its warning)
            if (meu.empty())
                resultado.remove(par);
            else
                resultado[par] = meu;
            continue;
        }
        // cells changed here put into the file as it is now
        const std::vector<LinhaQuadroMA> base = m_lido.value(par);
        // Creates the pair when the file no longer has it; it is removed again below if no row
        // ends up in it.
        std::vector<LinhaQuadroMA> &destino = resultado[par];
        const std::vector<ChaveLinha> chavesMeu = chaves(meu);
        for (std::size_t i = 0; i < meu.size(); ++i) {
            const LinhaQuadroMA &m = meu[i];
            const LinhaQuadroMA *b = achaLinha(base, chavesMeu[i]);
            // Rows equal to the baseline were not edited here, so whatever the disk has for them
            // stands, even a deletion.
            if (b && *b == m)
                continue;
            LinhaQuadroMA *d = achaLinha(destino, chavesMeu[i]);
            if (!d) {
                // gone from the file meanwhile: a row changed here is kept
                destino.push_back(m);
                continue;
            }
            for (int c = 0; c < 4; ++c) {
                const DbValue vm = celula(m, c);
                if (b && celula(*b, c) == vm)
                    continue; // not changed here
                // Say the cell was read as 5 and is 7 here. With 5 on disk, 7 is put in; with 7,
                // nothing is left to do; with 9, it goes into the question. Without a baseline
                // row, any difference is in question.
                const DbValue vd = celula(*d, c);
                if (vd == vm)
                    continue;
                if (b && vd == celula(*b, c)) {
                    defineCelula(*d, c, vm); // changed here only
                    continue;
                }
                // The key is kept rather than a pointer, because later rows added to destino and
                // the sort below can move the row.
                questoes.push_back({par, chavesMeu[i], c});
                conflitos.push_back({par.first, par.second, m.item, camposCelula[c], vm, vd});
            }
        }
        ordenaPorItem(destino);
        if (destino.empty())
            resultado.remove(par);
    }
    // Asked once, with the lock still held. On false nothing more is needed, as resultado already
    // holds the disk values of those cells.
    const bool manterMeu = conflitos.empty() || !pergunta || pergunta(conflitos);
    if (manterMeu) {
        for (std::size_t i = 0; i < questoes.size(); ++i)
            if (LinhaQuadroMA *d = achaLinha(resultado[questoes[i].par], questoes[i].linha))
                defineCelula(*d, questoes[i].celula, conflitos[i].meu);
    }

    // pacote() writes m_tabela, so the merged rows must be in place before the write. If it fails,
    // the old table returns, and the marks and baseline are still untouched, so salva() can be
    // tried again.
    const Tabela anterior = m_tabela;
    m_tabela = resultado;
    try {
        trava.grava(pacote(), true);
    } catch (...) {
        m_tabela = anterior;
        throw;
    }
    // What was written becomes the new baseline; otherwise the next save would take these cells
    // for fresh changes.
    m_lido = resultado;
    m_alterados.clear();
}

void ArquivoQuadroMA::substituiESalva(const QString &referencia, const QString &grupo, std::vector<LinhaQuadroMA> linhas,
                                      const PerguntaConflito &pergunta)
{
    // If the save then fails, the replacement stays held and marked, ready for another salva().
    defineLinhas(referencia, grupo, std::move(linhas));
    salva(pergunta);
}

QString ArquivoQuadroMA::guardaCopia() const
{
    // The time down to the millisecond goes into the name to keep copies apart. The change marks
    // stay set, so the rows still count as unsaved.
    const QString pasta = pastaCopias();
    const QString arquivo = QStringLiteral("%1/%2.nao-salvo-%3.XML")
                                .arg(pasta, QFileInfo(m_caminho).completeBaseName(),
                                     QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")));
    if (!QDir().mkpath(pasta))
        throw ErroArquivoQuadro(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(pasta));
    TravaArquivo trava(arquivo);
    trava.grava(pacote());
    return arquivo;
}
