/*
 * Hands the clash's record and both names to renameKeisanT, for unit prices.
 */
#include "dataselect/versionup/mNameChg3.h"

namespace wd::versionup {

void TmdlNameChange3::funcDbUpdate(const TNameClash& clash, const QString& name, const QString& openingName)
{
    renameKeisanT(clash.rec, name, openingName);
}

}  // namespace wd::versionup
