// A benchmark's folder kept when WD_BENCH_KEEP is set, so that the files
// and PDFs two builds wrote can be compared.
#pragma once

#include <QTemporaryDir>

#include <cstdio>

namespace wd::bench {

inline void keepWhenAsked(QTemporaryDir& dir)
{
    if (qEnvironmentVariableIsEmpty("WD_BENCH_KEEP"))
        return;
    dir.setAutoRemove(false);
    std::fprintf(stderr, "kept: %s\n", qPrintable(dir.path()));
}

}  // namespace wd::bench
