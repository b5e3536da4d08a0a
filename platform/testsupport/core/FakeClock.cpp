/*
 * Installs a clock source that reads the object's own time, and clears it on destruction.
 */
#include "platform/testsupport/core/FakeClock.h"

namespace wd::test {

FakeClock::FakeClock(TDateTime start) : time_(start)
{
    setClockSource([this] { return time_; });
}

FakeClock::FakeClock() : FakeClock(now()) {}

FakeClock::~FakeClock()
{
    setClockSource({});
}

}  // namespace wd::test
