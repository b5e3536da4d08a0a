// The statutory payment records' entries for the shell's registry: the
// payment-record dialog of the year-end print menu and the data module the
// start-up makes.
#pragma once

namespace wd::statutory {

void registerStatutoryWindows();

}  // namespace wd::statutory
