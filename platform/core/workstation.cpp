/*
 * Names this machine, where a non-empty environment variable overrides the system's host name.
 */
#include "platform/core/workstation.h"

#include <QSysInfo>

namespace wd {

QString workstationName()
{
    const QString forced = qEnvironmentVariable("WAGEDESK_HOST_NAME");
    return forced.isEmpty() ? QSysInfo::machineHostName() : forced;
}

}  // namespace wd
