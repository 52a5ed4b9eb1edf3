#include "framework/windows/TraducoesPortugues.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <cstring>

namespace {

struct Traducao
{
    const char *contexto;
    const char *texto;
    const char16_t *portugues;
};

// What Qt's pt-BR files cannot translate: the platform's messages that the
// program itself raises in their English form (through
// QCoreApplication::translate with these contexts), and the kinds the file
// dialog's list shows for folders and for files of no known type (Qt's pt-BR
// file lacks their context).
constexpr Traducao tabela[] = {
    {"RegrasEducacao", "'%1' is not a valid date", u"'%1' não é uma data válida"},
    {"QAbstractFileIconProvider", "Folder", u"Pasta"},
    {"QAbstractFileIconProvider", "File", u"Arquivo"},
    {"QAbstractFileIconProvider", "%1 File", u"Arquivo %1"},
    {"QAbstractFileIconProvider", "Drive", u"Unidade"},
};

} // namespace

QString TraducoesPrograma::translate(const char *contexto, const char *texto, const char *, int) const
{
    if (!contexto || !texto)
        return {};
    for (const Traducao &t : tabela)
        if (std::strcmp(t.contexto, contexto) == 0 && std::strcmp(t.texto, texto) == 0)
            return QString::fromUtf16(t.portugues);
    return {};
}

bool instalaTraducoes(QCoreApplication &app)
{
    const QString nomeQt = QStringLiteral("traducoesQt");
    if (app.findChild<TraducoesPrograma *>(QString(), Qt::FindDirectChildrenOnly))
        return app.findChild<QTranslator *>(nomeQt, Qt::FindDirectChildrenOnly) != nullptr;
    auto *qtbase = new QTranslator(&app);
    qtbase->setObjectName(nomeQt);
    const bool achou = qtbase->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                                    QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (achou)
        QCoreApplication::installTranslator(qtbase);
    else
        delete qtbase;
    // installed last, so asked first
    QCoreApplication::installTranslator(new TraducoesPrograma(&app));
    return achou;
}
