// This workstation as lock files, staging names and in-use records name it.
#pragma once

#include <QString>

namespace wd {

// The host name, or $WAGEDESK_HOST_NAME where it is set: two programs on
// one machine may so stand for two workstations on a shared folder.
QString workstationName();

}  // namespace wd
