// The social-insurance prints and the filing file, registered with the
// shell by name so that the print menu "社会保険印刷" calls them.
#pragma once

namespace wd::socialins {

// The program's main() calls it before the start.
void registerSocialInsuranceWindows();

}  // namespace wd::socialins
