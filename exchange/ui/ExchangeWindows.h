// The exchange routines and dialogs, registered with the shell by name.
#pragma once

namespace wd::exchange {

void registerExchangeRoutines();

}  // namespace wd::exchange
