// A clock a test moves by hand, in place of waiting for time to pass: while
// it lives, now() and today() of the platform read it.
//
//     FakeClock clock(encodeDate(2024, 4, 1) + encodeTime(9, 0, 0));
//     ...open...
//     clock.advanceSeconds(1);
//     ...close: its time is a second later...
#pragma once

#include "platform/core/datetime.h"

namespace wd::test {

class FakeClock {
public:
    explicit FakeClock(TDateTime start);
    // Starts at the system's time now.
    FakeClock();
    ~FakeClock();
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    TDateTime time() const { return time_; }
    void set(TDateTime time) { time_ = time; }
    void advanceSeconds(double seconds) { time_ += seconds / 86400.0; }

private:
    TDateTime time_;
};

}  // namespace wd::test
