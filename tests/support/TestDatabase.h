#pragma once

#include "framework/connection/ConnectionSettings.h"
#include "framework/firebird/FbConnection.h"

#include <QString>

// Where the tests keep their databases and how they reach them.
namespace TestDatabase {

// The source tree (OBRELO_SOURCE_DIR) and the folder for test data
// (OBRELO_TEST_DIR), both set by CTest.
QString sourceDir();
QString testDir();

// The database account of db/credentials.ini, with the environment's override.
DbCredentials credentials();

// "127.0.0.1/PORT" of the test server (OBRELO_TEST_SERVER), empty when the
// run has none.
QString serverAddress();

// Adds one data row per access mode: "embedded" always, "server" when a test
// server runs (under CI a missing server fails the test instead of skipping
// it). The row's column is "server" (QString, empty for embedded).
void addModeRows();

// Parameters for a new, empty database of that name in the test folder,
// reached through the given server (empty: embedded engine). Any file of
// that name is removed first.
FbConnectParams scratch(const QString &server, const QString &name);

// Copies a built exercise folder of the test data (demo, alterpath, ...) into
// target, pointing its KORV.INI at the copy, so a test may change it and
// holds the files alone (the embedded engine opens a file for one process).
void copyExercise(const QString &variant, const QString &target);

} // namespace TestDatabase
