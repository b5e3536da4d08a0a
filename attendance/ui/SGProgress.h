// The shared progress window ("処理状況") behind the steps of an attendance
// command.
#pragma once

#include "attendance/TimeCardCommands.h"

namespace wd::attendance {

// Started with the step count, advanced with each step's text, hidden at
// the end.
TCmdProgress funcProgressWindow();

}  // namespace wd::attendance
