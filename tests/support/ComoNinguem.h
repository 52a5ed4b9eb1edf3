#pragma once

#include <QProcessEnvironment>
#include <QString>

// Root passes every permission check, so a test of what a user without a
// permission sees runs, when the tests run as root, in a copy of the test
// program as the user nobody. True when this process is that copy or is not
// root: the test runs its checks here. Otherwise the copy runs the test
// function (with the environment given added) and false is returned after a
// QVERIFY that the copy passed; every folder the copy reaches must be open to
// others.
bool testeComoNinguem(const char *funcao, const QProcessEnvironment &extra = {});

// Whether this process is the copy run as nobody.
bool rodandoComoNinguem();
