// Plugs the attendance module into the program: its data module under the
// name the start-up makes and frees ("dmSG"), the paid-leave register
// ("fmYukyu"), and the grant check the salary month processing runs after
// a finalise ("funcFuyoInfo", "TmdlFuyoCheck").
#pragma once

namespace wd::attendance {

void registerAttendanceWindows();

}  // namespace wd::attendance
