// The clock readings every benchmark reports: a timer's milliseconds or
// seconds, and the median of the rounds.
#pragma once

#include <QElapsedTimer>

#include <algorithm>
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

}  // namespace wd::bench
