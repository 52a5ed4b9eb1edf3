#pragma once

#include "framework/data/ArquivoCompartilhado.h"
#include "framework/firebird/DbValue.h"

#include <QMap>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

// A failure of the semester file: it cannot be read, is read-only, cannot be
// locked or written. The message, in Portuguese, names the file and the real
// cause.
using ErroArquivoQuadro = ErroArquivoCompartilhado;

// One row of a semester table: item letter, item text and the three typed
// numbers (NULL as the file has it; a typed empty cell is 0).
struct LinhaQuadroMA
{
    QString item;
    QString nome;
    DbValue qtde, valor, valorAno;

    bool operator==(const LinhaQuadroMA &) const = default;
};

// A cell changed both in this window and, since it was read, by another
// user: the value of each.
struct ConflitoQuadroMA
{
    QString referencia, grupo, item;
    QString campo;           // NOME, QTDE, VALOR or VALORANO
    DbValue meu, outro;      // NOME as text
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
// - a changed cell is remembered (a pair (reference, group) replaced whole
//   by "Atualizar" is remembered as such);
// - salva() works while holding the file's lock (TravaArquivo): it reads the
//   file again and merges by cell: the file as it is now, with the cells
//   changed here since the file was read put in; a pair replaced here is
//   written whole. Only a cell that both this window and another user
//   changed, to different values, is in question: one question lists them
//   all with both values; every other change of either user is kept. The
//   previous file stays as FILE.BAK and a clean packet replaces the file
//   through a temporary file.
class ArquivoQuadroMA
{
public:
    using Par = std::pair<QString, QString>; // (REFERENCIA, GRUPO)
    // Asked once per save when cells are in question: true keeps this
    // window's values of those cells, false the other user's.
    using PerguntaConflito = std::function<bool(const std::vector<ConflitoQuadroMA> &conflitos)>;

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

    // Changes (refused with ErroArquivoQuadro when read-only, or when a name
    // holds a control character, which the file cannot keep).
    // The rows of a pair replaced whole.
    void defineLinhas(const QString &referencia, const QString &grupo, std::vector<LinhaQuadroMA> linhas);
    // One number of one row: campo "QTDE", "VALOR" or "VALORANO".
    void defineNumero(const QString &referencia, const QString &grupo, int linha, const QString &campo, double valor);
    // The name of one row.
    void defineNome(const QString &referencia, const QString &grupo, int linha, const QString &nome);

    // Why a name cannot be kept (a control character), empty when it can.
    static QString problemaNome(const QString &nome);

    bool alterado() const { return !m_alterados.isEmpty(); }
    bool alterado(const QString &referencia, const QString &grupo) const;

    // Writes the changes (nothing to write: nothing happens). After it the
    // store holds the file as written. Without a question the cells in
    // question keep this window's values. Throws ErroArquivoQuadro; the
    // changes are then still held.
    void salva(const PerguntaConflito &pergunta = {});
    // Whether a save is under way (waiting for the answer to its question).
    bool salvando() const { return m_salvando; }
    // The rows of a pair replaced and saved in the same write.
    void substituiESalva(const QString &referencia, const QString &grupo, std::vector<LinhaQuadroMA> linhas,
                         const PerguntaConflito &pergunta = {});

    // The packet bytes of the held rows (clean, no change log). Throws
    // ErroArquivoQuadro when a row cannot be written.
    QByteArray pacote() const;

    // The held rows, unsaved changes included, written to a file of their
    // own in the user's data folder (~/.local/share/obrelo): what the
    // program keeps when it must end and the file cannot be written. Its
    // path; throws ErroArquivoQuadro.
    QString guardaCopia() const;

    // Test point: called with the temporary file's path once it is written
    // and synced, before anything replaces the data file (a throw there
    // abandons the save).
    static void defineAposTemporario(std::function<void(const QString &temporario)> gancho);

private:
    using Tabela = QMap<Par, std::vector<LinhaQuadroMA>>;
    static Tabela le(const QString &caminho, bool &existe);

    QString m_caminho;
    Tabela m_tabela;     // what the window sees
    Tabela m_lido;       // the pairs as they were when read or last written
    QMap<Par, bool> m_alterados; // true: replaced whole
    QString m_erroLeitura;
    bool m_carregado = false;
    bool m_salvando = false;
};
