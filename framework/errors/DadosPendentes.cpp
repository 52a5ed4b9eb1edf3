/*
 * Keeps one process-wide list of owners and their save callbacks; registra and remove edit it, and
 * salvaTodos runs the callbacks from a copy.
 */
#include "framework/errors/DadosPendentes.h"

#include <QPointer>
#include <algorithm>
#include <vector>

namespace DadosPendentes {

namespace {

struct Registro
{
    // The key for remove, only compared: vivo is already null when destroyed fires, so it could
    // not find the entry.
    QObject *dono;
    QPointer<QObject> vivo;
    Salvamento salvamento;
};

std::vector<Registro> &registros()
{
    static std::vector<Registro> r;
    return r;
}

} // namespace

void registra(QObject *dono, Salvamento salvamento)
{
    // Registering again replaces the owner's earlier part and moves it to the end.
    remove(dono);
    registros().push_back({dono, dono, std::move(salvamento)});
    QObject::connect(dono, &QObject::destroyed, [dono] { remove(dono); });
}

void remove(QObject *dono)
{
    auto &r = registros();
    r.erase(std::remove_if(r.begin(), r.end(), [dono](const Registro &x) { return x.dono == dono; }), r.end());
}

bool salvaTodos(Modo modo)
{
    // a part may close its window (and so remove itself) while it runs
    const std::vector<Registro> copia = registros();
    for (const Registro &r : copia) {
        if (!r.vivo)
            continue;
        // Without asking, a false result does not keep the remaining parts from running.
        if (!r.salvamento(modo) && modo == Modo::Perguntando)
            return false;
    }
    return true;
}

} // namespace DadosPendentes
