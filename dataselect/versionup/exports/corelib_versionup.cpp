// The settings library reads a company record without asking; an older
// folder is first brought up to date by the version-up chain, which the
// data selection installs into the library here (compiled into corelib.so).
#include "corelib/CompanyRecord.h"
#include "dataselect/versionup/VersionUpDriver.h"

namespace {

[[maybe_unused]] const bool installed = [] {
    wd::corelib::setDataConvert(&wd::versionup::funcDataConvert);
    return true;
}();

}  // namespace
