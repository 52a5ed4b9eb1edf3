#pragma once

#include <QTranslator>

class QCoreApplication;

// The program speaks Portuguese also in Qt's own windows (file, print and
// message boxes, their buttons): Qt's pt-BR translations (qtbase_pt_BR, the
// Debian package qt6-translations-l10n, in Qt's translation folder) and,
// before them, the program's own translations of what Qt's files lack and of
// the platform messages the program itself raises.
class TraducoesPrograma : public QTranslator
{
    Q_OBJECT

public:
    using QTranslator::QTranslator;
    QString translate(const char *contexto, const char *texto, const char *desambiguacao = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

// Installs both on the application (once). False when Qt's pt-BR file was
// not found: the program's own texts are installed all the same.
bool instalaTraducoes(QCoreApplication &app);
