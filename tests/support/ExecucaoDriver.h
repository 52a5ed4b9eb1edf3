#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// One run of the end-to-end driver as a program: its exit status (-1 when
// it did not end normally within three minutes), the lines it wrote on
// stderr and the text dump it wrote (empty when none).
struct ExecucaoDriver
{
    int codigo = -1;
    QStringList erros; // the lines on stderr
    QString dump;      // the text dump, empty when none was written
};

// Runs the driver program with the arguments; arquivoTexto is the file its
// --text names, read afterwards.
ExecucaoDriver rodaDriver(const QString &programa, const QStringList &argumentos, const QString &arquivoTexto,
                          const QProcessEnvironment &ambiente = QProcessEnvironment::systemEnvironment());
