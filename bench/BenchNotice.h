// The engine's notice of a benchmark: messages and database errors go to
// stderr, nothing waits for an answer.
#pragma once

#include "engine/EngineNotice.h"

#include <cstdio>

namespace wd::bench {

class QuietNotice : public EngineNotice {
public:
    bool message(const QString& text, int) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return true;
    }
    void databaseError(const db::DbError& e, const QString&, const QString& routine) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(routine), qPrintable(e.message()));
    }
};

// A QuietNotice set as the engine's notice for as long as it lives.
class QuietScope {
public:
    QuietScope() = default;
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;

private:
    QuietNotice notice_;
    EngineNoticeScope scope_{notice_};
};

}  // namespace wd::bench
