#include "attendance/ui/AttendanceWindows.h"

#include "attendance/dmSG.h"
#include "shell/WindowRegistry.h"

namespace wd::attendance {

void registerAttendanceWindows()
{
    registerRoutine(QStringLiteral("dmSG"), [](const QList<int>& args) {
        if (args.value(0) == 1)
            procSGModuleCreate();
        else
            procSGModuleFree();
        return 1;
    });
}

}  // namespace wd::attendance
