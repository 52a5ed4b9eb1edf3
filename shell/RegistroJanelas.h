#pragma once

#include <QString>
#include <QVariant>
#include <functional>

class QDialog;

// The statement windows the main window can open, by class name. A dispatch
// row whose class has no factory here stays in the menus, disabled.
struct FabricaJanela
{
    // Creates the window (application-owned: no parent), with the component
    // name of its row as object name.
    std::function<QDialog *()> cria;
    // Writes one of the row's texts or flags into the window (a report
    // label's caption or a field, by name). Empty: the standard write
    // (escritaPadrao).
    std::function<void(QDialog &, const QString &alvo, const QVariant &valor)> escreve;
};

void registraJanela(const QString &classe, FabricaJanela fabrica);
// Removes a factory (the tests).
void removeJanela(const QString &classe);
const FabricaJanela *fabricaJanela(const QString &classe);

// The standard write: a text goes to the "text" property of the window's
// child of that name (case ignored); a flag to the window's property of that
// name.
void escritaPadrao(QDialog &janela, const QString &alvo, const QVariant &valor);

// Registers every statement window built so far: the one list where each
// statement's window is plugged in.
void registraJanelasConstruidas();
