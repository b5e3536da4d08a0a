// The steps whose only work is the data version (and for some the year
// number, with the closing rebuild after them).
#include "dataselect/versionup/StepFrame.h"
#include "dataselect/versionup/VersionUpSteps.h"

namespace wd::versionup {

namespace {

// Runs a step whose effects all come from its StepDef: the version number and, where given, the
// index repair, year number and closing rebuild. The result of runStep is handed back unchanged,
// so callers see success or failure just as for the steps that convert data.
bool versionOnly(const QString& dataPath, const QString& caption, const StepDef& blueprint)
{
    // The empty callback fills the place where other steps change tables. A step that later needs
    // a table change should call runStep with its own callback rather than add work here, since
    // every step in this group passes through this line.
    return runStep(dataPath, caption, blueprint, [](StepContext&) {});
}

}  // namespace

// The early steps that change nothing but the version.
#define VERSION_ONLY_EARLY(fn, label, version)                                                \
    bool fn(const QString& dataPath, const QString& caption)                                  \
    {                                                                                         \
        static const StepDef blueprint{label, #fn, version};                                      \
        return versionOnly(dataPath, caption, blueprint);                                          \
    }

// Each use defines one complete function, and #fn turns its name into the text kept in the
// StepDef, so the two cannot drift apart. The number must be kept in line with the label by hand:
// 1.10-10 gives 1 * 10000 + 10 * 100 + 10 = 11010. The members after the version are left out and
// take their defaults. These uses stand outside the unnamed namespace so that other sources can
// link to the functions.
VERSION_ONLY_EARLY(funcTo11010cnv, "1.10-10", 11010)
VERSION_ONLY_EARLY(funcTo11013cnv, "1.10-13", 11013)
VERSION_ONLY_EARLY(funcTo11114cnv, "1.11-14", 11114)
VERSION_ONLY_EARLY(funcTo11317cnv, "1.13-17", 11317)
VERSION_ONLY_EARLY(funcTo11318cnv, "1.13-18", 11318)
VERSION_ONLY_EARLY(funcTo11319cnv, "1.13-19", 11319)
VERSION_ONLY_EARLY(funcTo11320cnv, "1.13-20", 11320)
VERSION_ONLY_EARLY(funcTo11321cnv, "1.13-21", 11321)
VERSION_ONLY_EARLY(funcTo11422cnv, "1.14-22", 11422)
VERSION_ONLY_EARLY(funcTo11423cnv, "1.14-23", 11423)

// The later ones: the index repair first; some write the year number and
// order the closing rebuild.
#define VERSION_ONLY_LATER(fn, label, version, nendo, rebuild)                                \
    bool fn(const QString& dataPath, const QString& caption)                                  \
    {                                                                                         \
        static const StepDef blueprint{label, #fn, version, true, nendo, rebuild};                \
        return versionOnly(dataPath, caption, blueprint);                                          \
    }

VERSION_ONLY_LATER(funcTo11629cnv, "1.16-29", 11629, nullptr, false)
VERSION_ONLY_LATER(funcTo11730cnv, "1.17-30", 11730, nullptr, false)
VERSION_ONLY_LATER(funcTo12439cnv, "1.24-39", 12439, nullptr, false)
VERSION_ONLY_LATER(funcTo12540cnv, "1.25-40", 12540, nullptr, false)
VERSION_ONLY_LATER(funcTo12641cnv, "1.26-41", 12641, nullptr, false)
VERSION_ONLY_LATER(funcTo12742cnv, "1.27-42", 12742, nullptr, false)
VERSION_ONLY_LATER(funcTo12843cnv, "1.28-43", 12843, nullptr, false)
VERSION_ONLY_LATER(funcTo20145cnv, "2.01-45", 20145, nullptr, false)
VERSION_ONLY_LATER(funcTo20247cnv, "2.02-47", 20247, nullptr, false)
VERSION_ONLY_LATER(funcTo020000cnv, "2.0.0", 200000, "11", true)
VERSION_ONLY_LATER(funcTo030000cnv, "3.0.0", 300000, "12", true)
VERSION_ONLY_LATER(funcTo050000cnv, "5.0.0", 500000, "14", true)
VERSION_ONLY_LATER(funcTo050003cnv, "5.0.3", 500003, nullptr, false)
VERSION_ONLY_LATER(funcTo060000cnv, "6.0.0", 600000, "15", false)
VERSION_ONLY_LATER(funcTo070000cnv, "7.0.0", 700000, "16", false)

}  // namespace wd::versionup
