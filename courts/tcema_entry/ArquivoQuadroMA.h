#pragma once

#include "framework/firebird/DbValue.h"

#include <QMap>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

// A failure of the semester file: it cannot be read, is read-only, cannot be
// locked or written. The message names the file and what went wrong.
class ErroArquivoQuadro : public std::runtime_error
{
public:
    explicit ErroArquivoQuadro(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// One row of a semester table: item letter, item text and the three typed
// numbers (NULL as the file has it; a typed empty cell is 0).
struct LinhaQuadroMA
{
    QString item;
    QString nome;
    DbValue qtde, valor, valorAno;

    bool operator==(const LinhaQuadroMA &) const = default;
};

// The file of a TCE-MA semester table (OBRELOMA2007QUADROIV.XML,
// OBRELOMA2007QUADROV.XML): a client-dataset XML data packet with the fields
// REFERENCIA (string 7), GRUPO (2), ITEM (2), NOME (255), QTDE, VALOR and
// VALORANO (8-byte floats), every reference and group in one file.
//
// The data a user types by hand lives here, so nothing typed is lost or
// half-written:
// - the whole file is loaded, a packet with a change log as its current
//   rows; a file that cannot be read is reported and the store becomes
//   read-only: it never writes that file;
// - changes are tracked per (reference, group);
// - salva() works under a lock file beside the data file, reads the file
//   again, replaces only the pairs changed here (every other row stays as on
//   disk), asks which version to keep when a changed pair was also changed
//   on disk since it was loaded, keeps the previous file as FILE.BAK and
//   writes a clean packet through a temporary file renamed over the old one.
class ArquivoQuadroMA
{
public:
    using Par = std::pair<QString, QString>; // (REFERENCIA, GRUPO)
    // Asked for a pair changed both here and on disk: true keeps the rows of
    // this window, false the rows on disk.
    using PerguntaConflito = std::function<bool(const QString &referencia, const QString &grupo)>;

    explicit ArquivoQuadroMA(QString caminho);

    const QString &caminho() const { return m_caminho; }

    // Reads the whole file (a missing file is an empty table). Throws
    // ErroArquivoQuadro when it cannot be read; the store is then read-only
    // and empty. Changes not yet saved are dropped.
    void carrega();
    bool carregado() const { return m_carregado; }
    bool somenteLeitura() const { return !m_erroLeitura.isEmpty(); }
    const QString &erroLeitura() const { return m_erroLeitura; }

    // The semester of a reference text: the list items "01º Semestre" and
    // "02º Semestre" and the typed "1", "01", "2", "02" give "01" or "02";
    // anything else nothing.
    static std::optional<QString> semestre(const QString &texto);
    // REFERENCIA of a semester and exercise year: "01/2024".
    static QString referencia(const QString &semestre, const QString &exercicio);

    // The rows of a pair, in item order as held.
    std::vector<LinhaQuadroMA> linhas(const QString &referencia, const QString &grupo) const;
    // Every row of a reference, by group and then in item order.
    std::vector<std::pair<QString, LinhaQuadroMA>> linhasDaReferencia(const QString &referencia) const;

    // Changes (refused with ErroArquivoQuadro when read-only).
    void defineLinhas(const QString &referencia, const QString &grupo, std::vector<LinhaQuadroMA> linhas);
    // One number of one row: campo "QTDE", "VALOR" or "VALORANO".
    void defineNumero(const QString &referencia, const QString &grupo, int linha, const QString &campo, double valor);

    bool alterado() const { return !m_alterados.isEmpty(); }
    bool alterado(const QString &referencia, const QString &grupo) const;

    // Writes the changed pairs (nothing to write: nothing happens). After
    // it the store holds the file as written. A refused conflict question
    // keeps the disk's rows of that pair. Throws ErroArquivoQuadro.
    void salva(const PerguntaConflito &pergunta = {});
    // The rows of a pair replaced and saved in the same write.
    void substituiESalva(const QString &referencia, const QString &grupo, std::vector<LinhaQuadroMA> linhas,
                         const PerguntaConflito &pergunta = {});

    // The packet bytes of the held rows (clean, no change log).
    QByteArray pacote() const;

    // Test points: called with the temporary file's path once it is written
    // and synced, before anything replaces the data file (a throw there
    // abandons the save); and told of every file written.
    static void defineAposTemporario(std::function<void(const QString &temporario)> gancho);

    // Seconds after which a lock file left behind counts as abandoned.
    static constexpr int segundosBloqueioAbandonado = 30;

private:
    using Tabela = QMap<Par, std::vector<LinhaQuadroMA>>;
    static Tabela le(const QString &caminho, bool &existe);
    void grava(const Tabela &tabela) const;

    QString m_caminho;
    Tabela m_tabela;     // what the window sees
    Tabela m_lido;       // the pairs as they were when read or last written
    QMap<Par, bool> m_alterados;
    QString m_erroLeitura;
    bool m_carregado = false;
};
