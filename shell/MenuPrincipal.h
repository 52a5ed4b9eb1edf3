#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// The main window's menus, pop-ups and court buttons, and the statement
// dispatch rows they lead to: one table each, read by the main window when
// it builds itself and by the tests that walk it.

// One menu entry. `acao` is a dispatch row ("S1", "M1", ...), one of the
// main window's own actions (acoes below), or empty for a submenu or a
// separator (caption "-").
struct ItemMenu
{
    QString caption;
    QString acao;
    QString hint;
    bool visivel = true;
    QString nome; // component name, where the window refers to it
    QList<ItemMenu> itens; // a submenu's entries
};

struct Menu
{
    QString nome;
    QString caption; // empty for a pop-up
    bool visivel = true;
    QList<ItemMenu> itens;
};

// The main window's own actions.
namespace acoes {
inline const QString paramedu = QStringLiteral("paramedu");
inline const QString destaque = QStringLiteral("destaque");
inline const QString assinatura = QStringLiteral("assinatura");
inline const QString sair = QStringLiteral("sair");
inline const QString sobre = QStringLiteral("sobre");
inline const QString instrucoes = QStringLiteral("instrucoes");
} // namespace acoes

// MainMenu1, in order.
const QList<Menu> &menuPrincipal();
// The pop-ups MENU1 to MENU7.
const QList<Menu> &menusSuspensos();

// A court button of the left bar (or the hidden "TCE-SP" outside the group).
struct BotaoTribunal
{
    QString nome;
    QString caption;
    QString popup; // the pop-up it drops down, or empty
    QString acao;  // the dispatch row it opens directly, or empty
    bool visivel = true;
};
const QList<BotaoTribunal> &botoesTribunal();

// The texts the handlers write into the opened windows.
namespace textosDespacho {
inline const QString A212 = QStringLiteral("Artigo 212 - CONSTITUIÇÃO FEDERAL DE 05/10/1988");
inline const QString A256 = QStringLiteral("Artigo 256 - CONSTITUIÇÃO ESTADUAL DE 05/10/1989");
inline const QString C212 = QStringLiteral(" Aplicações Obrigatórias - 25% (Art 212)..");
inline const QString C256 = QStringLiteral(" Aplicações Obrigatórias - 25% (Art 256)..");
} // namespace textosDespacho

// One write of a dispatch row: a report label's caption (text) or a flag
// (bool) of the window, by name.
struct Escrita
{
    QString alvo;
    QVariant valor;
};

// A dispatch row: the window's component name looked up among the open
// windows (case ignored), its class, and what is written before showing it.
// Rows without a class (A6, W1 to W3) open no window.
struct LinhaDespacho
{
    QString id;
    QString procura;
    QString classe;
    QList<Escrita> escritas;
};
const QList<LinhaDespacho> &linhasDespacho();
const LinhaDespacho *linhaDespacho(const QString &id);
