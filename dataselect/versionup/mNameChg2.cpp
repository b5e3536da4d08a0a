/*
 * Hands the clash's record and both names to renameKoumoku, with no checks.
 */
#include "dataselect/versionup/mNameChg2.h"

namespace wd::versionup {

void TmdlNameChange2::funcDbUpdate(const TNameClash& clash, const QString& name, const QString& openingName)
{
    renameKoumoku(clash.rec, name, openingName);
}

}  // namespace wd::versionup
