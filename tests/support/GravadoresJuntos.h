#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Runs the writer program once per argument list, all at the same time: each
// prints "pronto" and waits for a line on its standard input, which all get
// once all are ready, so that their writes overlap. Empty when every run
// ended with exit status 0; otherwise what the runs wrote on stderr.
QString gravadoresJuntos(const QString &programa, const QList<QStringList> &argumentos);
