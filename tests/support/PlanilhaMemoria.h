#pragma once

#include "framework/workbook/Planilha.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <functional>

// A workbook in memory standing in for the office: it keeps cells as
// numbers or texts, knows its sheets and macros, and logs every call
// ("abre <path>", "folha <name>", "mostra", "macro <name>", "limpa
// <sheet>!<range>", "escreve <sheet>!<cell>", "le <sheet>!<cell>").
class PlanilhaMemoria : public Planilha
{
public:
    PlanilhaMemoria();

    void abre(const QString &caminho) override;
    void selecionaFolha(const QString &folha) override;
    void mostra() override;
    ResultadoMacro executaMacro(const QString &nome) override;
    void escreveNumero(const QString &folha, const QString &celula, double valor) override;
    void escreveTexto(const QString &folha, const QString &celula, const QString &texto) override;
    QString leTexto(const QString &folha, const QString &celula) override;
    void limpa(const QString &folha, const QString &intervalo) override;

    // The cell's content: a double, a QString, or invalid when empty.
    QVariant valor(const QString &folha, const QString &celula) const;
    // Every non-empty cell of a sheet, "C17" -> content.
    QHash<QString, QVariant> celulas(const QString &folha) const;
    void poe(const QString &folha, const QString &celula, const QVariant &valor);

    QStringList registro;
    QSet<QString> folhas;  // the court's sheets by default
    // The workbook's macros by name (each clears the ranges it is given).
    QHash<QString, std::function<void(PlanilhaMemoria &)>> macros;
    // Whether the office lets them run (its trusted locations).
    bool macrosConfiaveis = true;
    // Fails every call with this text (the office missing) when not empty.
    QString falha;
    QString folhaAtiva;
    bool visivel = false;

private:
    void confere() const;
    QHash<QString, QVariant> m_celulas; // "SHEET!C17"
};

// The cells of an A1 range ("D10:E12" -> D10 D11 D12 E10 E11 E12).
QStringList celulasDoIntervalo(const QString &intervalo);
