// The clock readings every benchmark reports: a timer's milliseconds or
// seconds, the median of the rounds, and the plain way's writes timed as
// one transaction.
#pragma once

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace wd::bench {

inline double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

inline double seconds(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

// The upper median of an even count: one round's own figure, never the
// mean of two.
inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The line scripts/bench gathers of a payroll path: its time against the
// plain way's, "RATIO <path> <employees> <ours ms> <plain ms> <ratio>".
inline void reportRatio(const char* path, int employees, double oursMs, double plainMs)
{
    std::printf("RATIO %s %d %.1f %.1f %.2f\n", path, employees, oursMs, plainMs, oursMs / plainMs);
    std::fflush(stdout);
}

// body run on file by a plain SQLite connection of its own in one IMMEDIATE
// transaction; the milliseconds from its BEGIN to its COMMIT.
template <class Body>
double plainTransactionMs(const QString& file, Body&& body)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    sqlite3_busy_timeout(db, 5000);
    QElapsedTimer t;
    t.start();
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    body(db);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double out = ms(t);
    sqlite3_close(db);
    return out;
}

}  // namespace wd::bench
