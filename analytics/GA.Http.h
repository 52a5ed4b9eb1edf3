#pragma once

#include <QByteArray>
#include <QList>

// One hit's HTTP GET: the whole URL and the request headers in order.
struct RequisicaoHit
{
    QByteArray url;
    QList<QByteArray> cabecalhos; // "name: value"
};

// Sends the GET through libcurl and ignores the response; every error is
// swallowed. A transfer gives up after ten seconds, and within a few
// milliseconds of abandonaHits().
void enviaHit(const RequisicaoHit &requisicao);

// The program is ending: transfers still running stop.
void abandonaHits();
