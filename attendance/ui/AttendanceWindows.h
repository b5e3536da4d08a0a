// Plugs the attendance module into the program: its data module under the
// name the start-up makes and frees ("dmSG").
#pragma once

namespace wd::attendance {

void registerAttendanceWindows();

}  // namespace wd::attendance
