/*
 * Carries out what happens when a window is shown, and manages the wait cursor. aoMostrarJanela
 * sends the window's class name to a replaceable reporter or to the analytics client, unless the
 * class is excluded, then looks for one edit by name and limits its length. The reporter is shared
 * by the whole program and can be changed at any time through defineRelatorioPagina.
 */
#include "framework/windows/TForm.h"

#include "analytics/GA.Core.GoogleAnalytics.h"

#include <QGuiApplication>
#include <QMetaProperty>

namespace {

// A local static is built on first use, so the reporter can be set or read even while other
// globals are still being initialised.
RelatorioPagina &relatorioPagina()
{
    static RelatorioPagina relatorio;
    return relatorio;
}

void enviaPagina(const QString &pagina, const QString &titulo)
{
    // A replacement takes the client's place, so a hit goes to one of them and not to both.
    if (relatorioPagina()) {
        relatorioPagina()(pagina, titulo);
        return;
    }
    // the client sends on a thread of its own; its errors never reach a window
    try {
        if (const auto cliente = GetAnalytics())
            cliente->PageView(pagina, titulo);
    } catch (...) {
    }
}

} // namespace

const QStringList &paginasExcluidas()
{
    static const QStringList lista{
        // this module's main window and its wait windows
        QStringLiteral("TFrmPrincipalObrelo8"), QStringLiteral("TFrmAguarde"), QStringLiteral("TfrmAguardeVista"),
        // windows of the suite's other modules and the default window name
        QStringLiteral("TForm1"), QStringLiteral("TFrmPrincipalKORV8"), QStringLiteral("TFrmPrincipalContabil8"),
        QStringLiteral("TFrmPrincipalTesouraria8"), QStringLiteral("TFrmPrincipalCompras8"),
        QStringLiteral("TFrmPrincipalAlmoxarifado8"), QStringLiteral("TFrmPrincipalPatrimonio8"),
        QStringLiteral("TFrmPrincipalPessoal8"), QStringLiteral("TFrmPrincipalTributos8"),
        QStringLiteral("TFrmPrincipalFrota8"), QStringLiteral("TFrmPrincipalProtocolo8"),
        QStringLiteral("TFrmPrincipalSaude8"), QStringLiteral("TFrmPrincipalLicitacao8"),
        QStringLiteral("TFrmPrincipalAudesp8"), QStringLiteral("TFrmPrincipalSiconfi8"),
        QStringLiteral("TFrmLogin"), QStringLiteral("TFrmSplash"), QStringLiteral("TFrmAtualizacao"),
        QStringLiteral("TFrmCarregando"), QStringLiteral("TFrmMensagemServidor"),
    };
    return lista;
}

bool paginaExcluida(const QString &classe)
{
    return paginasExcluidas().contains(classe, Qt::CaseSensitive);
}

const QStringList &nomesEditVinculo()
{
    static const QStringList nomes{QStringLiteral("EDITVINCCOD"), QStringLiteral("EDTVC"), QStringLiteral("EDVINCOD"),
                                   QStringLiteral("EDVINCODIGO"), QStringLiteral("EDTVINCODIGO")};
    return nomes;
}

void defineRelatorioPagina(RelatorioPagina relatorio)
{
    relatorioPagina() = std::move(relatorio);
}

void aoMostrarJanela(QWidget &janela)
{
    // The name comes from the meta-object: a class without Q_OBJECT reports the name of its
    // nearest base that has it.
    const QString classe = QString::fromLatin1(janela.metaObject()->className());
    if (!paginaExcluida(classe))
        enviaPagina(classe, classe);

    const QList<QObject *> componentes = janela.findChildren<QObject *>();
    // Names form the outer loop, so the list's order decides and not the order of the children:
    // with EDTVINCODIGO and EDTVC both present, EDTVC wins.
    for (const QString &nome : nomesEditVinculo()) {
        for (QObject *c : componentes) {
            if (c->objectName().compare(nome, Qt::CaseInsensitive) != 0)
                continue;
            const QMetaObject *meta = c->metaObject();
            const int i = meta->indexOfProperty("maxLength");
            // The limit is set through the property system, so any class with a writable maxLength
            // will do. A match without one is left alone, yet still ends the search.
            if (i >= 0 && meta->property(i).isWritable())
                c->setProperty("maxLength", 4);
            return; // only the first match
        }
    }
}

// Qt keeps override cursors on a stack. The flag makes repeated calls push one cursor only, which
// a single desliga takes off again.
void CursorEspera::liga()
{
    if (!m_ligado)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_ligado = true;
}

void CursorEspera::desliga()
{
    if (m_ligado)
        QGuiApplication::restoreOverrideCursor();
    m_ligado = false;
}
