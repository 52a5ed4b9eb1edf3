#pragma once

#include <QString>
#include <exception>
#include <optional>
#include <stdexcept>
#include <vector>

// Turning an error into the Portuguese message box the user sees: the
// platform's English texts and the Firebird error codes become the suite's
// own messages. Pure functions, no widgets: the window that shows the result
// and the application-wide handler live in TfrmAppException.

// A failure of the client datasets (field not found, key violation, required
// field, dataset not in edit mode...). Its text is the English message the
// translator recognises.
class DatasetError : public std::runtime_error
{
public:
    explicit DatasetError(const QString &message);
    QString message() const;
};

// A text that does not convert to a date or a number.
class ConversionError : public std::runtime_error
{
public:
    explicit ConversionError(const QString &message);
    QString message() const;
};

// The kind of an error, each with rules of its own.
enum class ClasseErro {
    ClienteFirebird, // error of the Firebird client components: the code table only
    FireDac,         // FireDAC error: the fragment list with the client-library rule
    BaseDados,       // any other dataset error: the fragment list
    Firebird,        // our Firebird access layer (FbError): connection, structure, codes
    Conversao,       // a date or number that does not convert
    ViolacaoAcesso,  // memory fault of the program itself
    Outra            // anything else
};

// What is known of an error.
struct ErroDescrito
{
    ClasseErro classe = ClasseErro::Outra;
    std::vector<long> codigosGds; // Firebird status vector, in order
    QString mensagem;
    bool sobDepurador = false;    // the process runs under a debugger
};

enum class IconeErro { Informacao, Aviso, Erro };

// The message box for an error. reconecta: the database connection was lost;
// after the box the connection is closed and opened again.
struct Traducao
{
    QString titulo;
    QString texto;
    IconeErro icone = IconeErro::Informacao;
    bool reconecta = false;

    bool operator==(const Traducao &) const = default;
};

// Who the user calls when the database is corrupt (a setting).
struct ContatoSuporte
{
    QString nome;
    QString email;
};

// The box for an error. Never throws and never gives an empty text: an error
// that no rule knows shows "O seguinte erro ocorreu...\rErro:" and whatever
// is known of it.
Traducao traduzErro(const ErroDescrito &erro, const ContatoSuporte &contato = {});

// The box of the Firebird code table for the first code of the status vector
// that has a row, or none.
std::optional<Traducao> MensagemErroIB(const ErroDescrito &erro, const ContatoSuporte &contato = {});

// True when one of the error's Firebird codes says the connection is gone
// (network, read or write error on the connection, connection lost,
// attachment or server shut down).
bool conexaoPerdida(const ErroDescrito &erro);

// The description of a caught exception: FbError, DatasetError,
// ConversionError, any std::exception, or an unknown object (empty message).
ErroDescrito descreveErro(const std::exception_ptr &erro);

// Why a database did not open, for the user: the Portuguese reason of the
// error's first known Firebird code (wrong user or password, missing file,
// not a database, server unreachable...) followed by the database's own
// message, or that message alone. Empty for an error without any text.
QString motivoFalhaConexao(const ErroDescrito &erro);

// The fatal box when the exercise's database cannot be reached: the program
// ends after it. causa, when given, follows the message after a blank line
// (the address tried, the reason).
Traducao traducaoBaseNaoEncontrada(const QString &causa = {});
