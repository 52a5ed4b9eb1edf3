#pragma once

#include <QObject>
#include <functional>

// What the user typed and has not saved yet, held by open windows. Every
// path that ends the program deals with it first, so that it is never lost
// silently: closing the main window asks; SIGTERM / SIGINT and the fatal
// database message save without asking, as nobody may be there to answer.
namespace DadosPendentes {

enum class Modo
{
    Perguntando,  // the user answers and may cancel the end
    SemPerguntar, // the program ends whatever happens: save, and tell
};

// A window's part: true when the program may end (saved, nothing to save,
// or the user chose not to save), false when the user cancelled. Without
// asking it never waits for the user: what it cannot save it keeps
// elsewhere and reports on the standard error.
using Salvamento = std::function<bool(Modo)>;

// Registers the owner's part until the owner is destroyed (or removed).
void registra(QObject *dono, Salvamento salvamento);
void remove(QObject *dono);

// Every registered part, in the order of registration; false as soon as
// one cancels (only when asking).
bool salvaTodos(Modo modo);

} // namespace DadosPendentes
