// The administration windows of the shell, registered under the names the
// command table opens: data save and restore, the automatic backups, data
// repair, the yearly rollover, the My Number register and its log, and the
// environment, colour and communication settings.
#pragma once

namespace wd {

void registerAdminWindows();

}  // namespace wd
