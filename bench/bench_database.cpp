// The raw Firebird floor under the statements: how long loading the client
// library and attaching take, and how long statement-like sums take on the
// large exercise, each the median of several runs.
//
//   bench_database DATABASE [RUNS]
//
// DATABASE is the exercise file (embedded engine) or host:path. The account
// comes from KORV_DB_USER / KORV_DB_PASSWORD or db/credentials.ini beside
// the source tree (OBRELO_SOURCE_DIR).

#include "framework/connection/ConnectionSettings.h"
#include "framework/firebird/FbClient.h"
#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbError.h"
#include "framework/firebird/FbStatement.h"
#include "framework/firebird/FbTransaction.h"
#include "framework/connection/IniFile.h"

#include <QCoreApplication>
#include <QDate>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsOf(const std::function<void()> &work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Query
{
    const char *name;
    const char *sql;
};

// Shapes the statements run: revenue of a code family in a period, the fund
// deductions, expense of a source and function by stage (committed with the
// reserve clause, liquidated through VIEWLIQ, paid through VIEWVAPAG) and the
// suite's level procedures over the year.
const Query kQueries[] = {
    {"revenue by code mask, period",
     "SELECT SUM(E.VAREC) FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA "
     "WHERE R.CODRE LIKE '1112.50.0.1%' AND E.DTLAN BETWEEN :INI AND :FIM"},
    {"fund deductions (95%/97%), period",
     "SELECT SUM(E.VAREC) FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA "
     "WHERE (R.CODRE LIKE '95%' OR R.CODRE LIKE '97%') AND E.DTLAN BETWEEN :INI AND :FIM"},
    {"committed by source and function",
     "SELECT SUM(DESPES.VADEM) FROM DESPES JOIN DESDIS A ON A.FICHA = DESPES.FICHA "
     "WHERE A.FONTE_STN LIKE '_.540%' AND A.CFPRO LIKE '12.361%' AND DESPES.DATAE BETWEEN :INI AND :FIM "
     " AND NOT DESPES.TPEM='RD' AND COALESCE(PKEMPA, 0) NOT IN (SELECT PKEMP FROM DESPES WHERE DESPES.TPEM='RD') "},
    {"liquidated by source (VIEWLIQ)",
     "SELECT SUM(L.VADEM) FROM VIEWLIQ L JOIN DESPES D ON D.PKEMP = L.PKEMP "
     "JOIN DESDIS A ON A.FICHA = D.FICHA "
     "WHERE A.FONTE_STN LIKE '_.540%' AND L.DATAE BETWEEN :INI AND :FIM"},
    {"paid by source (VIEWVAPAG)",
     "SELECT SUM(P.VAPAG) FROM VIEWVAPAG P JOIN DESDIS A ON A.FICHA = P.FICHA "
     "WHERE A.FONTE_STN LIKE '_.540%' AND P.DTPAG BETWEEN :INI AND :FIM"},
    {"RECEITA_NIVEL over the year",
     "SELECT SUM(MES), COUNT(*) FROM RECEITA_NIVEL(:INI, :FIM)"},
    {"DESPESA_NIVEL over the year",
     "SELECT SUM(EMPMES), SUM(LIQMES), SUM(PAGOMES) FROM DESPESA_NIVEL(:INI, :FIM)"},
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_database DATABASE [RUNS]\n");
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const DbCredentials account =
        dbCredentials(IniFile(qEnvironmentVariable("OBRELO_SOURCE_DIR", QStringLiteral(".")) +
                              QStringLiteral("/db/credentials.ini")));
    FbConnectParams params;
    params.database = QString::fromLocal8Bit(argv[1]);
    params.user = account.user;
    params.password = account.password;

    try {
        const double load = millisecondsOf([] { FbClient::get(QString()); });
        std::vector<double> attaches;
        for (int i = 0; i < runs; ++i) {
            FbConnection c(params);
            attaches.push_back(millisecondsOf([&c] { c.open(); }));
        }
        std::printf("%-40s %10.2f ms\n", "load client library (first time)", load);
        std::printf("%-40s %10.2f ms (median of %d)\n", "attach", median(attaches), runs);

        FbConnection db(params);
        db.open();
        const int year = db.select("SELECT MEXER FROM CADCLI").rows.at(0).at(0).toString().toInt();
        const FbParams period{{"INI", QDate(year, 1, 1)}, {"FIM", QDate(year, 12, 31)}};
        for (const Query &q : kQueries) {
            std::vector<double> times;
            QString first;
            for (int i = 0; i < runs; ++i) {
                times.push_back(millisecondsOf([&] {
                    const FbResult r = db.select(QString::fromLatin1(q.sql), period);
                    if (first.isEmpty())
                        first = r.rows.at(0).at(0).toString();
                }));
            }
            std::printf("%-40s %10.2f ms (median of %d)  = %s\n", q.name, median(times), runs,
                        qPrintable(first));
        }
    } catch (const FbError &e) {
        std::fprintf(stderr, "bench_database: %s\n", qPrintable(e.message()));
        return 1;
    }
    FbClient::shutdown();
    return 0;
}
