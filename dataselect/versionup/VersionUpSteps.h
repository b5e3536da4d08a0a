// The steps of the version-up chain, each (data folder, caption of its
// error reports) -> True once committed. The chain table (ChainTable.h)
// runs them in order; each may also be run alone on a folder of the layout
// it upgrades from.
#pragma once

#include <QString>

namespace wd::versionup {

bool funcTo103cnv(const QString& dataPath, const QString& caption);
bool funcTo104cnv(const QString& dataPath, const QString& caption);
bool funcTo10501cnv(const QString& dataPath, const QString& caption);
bool funcTo10602cnv(const QString& dataPath, const QString& caption);
bool funcTo10703cnv(const QString& dataPath, const QString& caption);
bool funcTo10704cnv(const QString& dataPath, const QString& caption);
bool funcTo10705cnv(const QString& dataPath, const QString& caption);
bool funcTo10806cnv(const QString& dataPath, const QString& caption);
bool funcTo10907cnv(const QString& dataPath, const QString& caption);
bool funcTo10908cnv(const QString& dataPath, const QString& caption);
bool funcTo10909cnv(const QString& dataPath, const QString& caption);
bool funcTo11010cnv(const QString& dataPath, const QString& caption);
bool funcTo11011cnv(const QString& dataPath, const QString& caption);
bool funcTo11012cnv(const QString& dataPath, const QString& caption);
bool funcTo11013cnv(const QString& dataPath, const QString& caption);
bool funcTo11114cnv(const QString& dataPath, const QString& caption);
bool funcTo11215cnv(const QString& dataPath, const QString& caption);
bool funcTo11316cnv(const QString& dataPath, const QString& caption);
bool funcTo11317cnv(const QString& dataPath, const QString& caption);
bool funcTo11318cnv(const QString& dataPath, const QString& caption);
bool funcTo11319cnv(const QString& dataPath, const QString& caption);
bool funcTo11320cnv(const QString& dataPath, const QString& caption);
bool funcTo11321cnv(const QString& dataPath, const QString& caption);
bool funcTo11422cnv(const QString& dataPath, const QString& caption);
bool funcTo11423cnv(const QString& dataPath, const QString& caption);
bool funcTo11424cnv(const QString& dataPath, const QString& caption);
bool funcTo11425cnv(const QString& dataPath, const QString& caption);
bool funcTo11526cnv(const QString& dataPath, const QString& caption);
bool funcTo11627cnv(const QString& dataPath, const QString& caption);
bool funcTo11628cnv(const QString& dataPath, const QString& caption);
bool funcTo11629cnv(const QString& dataPath, const QString& caption);
bool funcTo11730cnv(const QString& dataPath, const QString& caption);
bool funcTo11831cnv(const QString& dataPath, const QString& caption);
bool funcTo11932cnv(const QString& dataPath, const QString& caption);
bool funcTo12033cnv(const QString& dataPath, const QString& caption);
bool funcTo12034cnv(const QString& dataPath, const QString& caption);
bool funcTo12035cnv(const QString& dataPath, const QString& caption);
bool funcTo12136cnv(const QString& dataPath, const QString& caption);
bool funcTo12237cnv(const QString& dataPath, const QString& caption);
bool funcTo12338cnv(const QString& dataPath, const QString& caption);
bool funcTo12439cnv(const QString& dataPath, const QString& caption);
bool funcTo12540cnv(const QString& dataPath, const QString& caption);
bool funcTo12641cnv(const QString& dataPath, const QString& caption);
bool funcTo12742cnv(const QString& dataPath, const QString& caption);
bool funcTo12843cnv(const QString& dataPath, const QString& caption);
bool funcTo20044cnv(const QString& dataPath, const QString& caption);
bool funcTo20145cnv(const QString& dataPath, const QString& caption);
bool funcTo20246cnv(const QString& dataPath, const QString& caption);
bool funcTo20247cnv(const QString& dataPath, const QString& caption);
bool funcTo20248cnv(const QString& dataPath, const QString& caption);
bool funcTo20349cnv(const QString& dataPath, const QString& caption);
bool funcTo20450cnv(const QString& dataPath, const QString& caption);
bool funcTo20451cnv(const QString& dataPath, const QString& caption);
bool funcTo20552cnv(const QString& dataPath, const QString& caption);
bool funcTo20553cnv(const QString& dataPath, const QString& caption);
bool funcTo20554cnv(const QString& dataPath, const QString& caption);
bool funcTo20555cnv(const QString& dataPath, const QString& caption);
bool funcTo20656cnv(const QString& dataPath, const QString& caption);
bool funcTo20757cnv(const QString& dataPath, const QString& caption);
bool funcTo20858cnv(const QString& dataPath, const QString& caption);
bool funcTo010000cnv(const QString& dataPath, const QString& caption);
bool funcTo010002cnv(const QString& dataPath, const QString& caption);
bool funcTo020000cnv(const QString& dataPath, const QString& caption);
bool funcTo020003cnv(const QString& dataPath, const QString& caption);
bool funcTo020005cnv(const QString& dataPath, const QString& caption);
bool funcTo030000cnv(const QString& dataPath, const QString& caption);
bool funcTo030002cnv(const QString& dataPath, const QString& caption);
bool funcTo030003cnv(const QString& dataPath, const QString& caption);
bool funcTo040000cnv(const QString& dataPath, const QString& caption);
bool funcTo040002cnv(const QString& dataPath, const QString& caption);
bool funcTo040003cnv(const QString& dataPath, const QString& caption);
bool funcTo050000cnv(const QString& dataPath, const QString& caption);
bool funcTo050001cnv(const QString& dataPath, const QString& caption);
bool funcTo050002cnv(const QString& dataPath, const QString& caption);
bool funcTo050003cnv(const QString& dataPath, const QString& caption);
bool funcTo060000cnv(const QString& dataPath, const QString& caption);
bool funcTo060001cnv(const QString& dataPath, const QString& caption);
bool funcTo060002cnv(const QString& dataPath, const QString& caption);
bool funcTo070000cnv(const QString& dataPath, const QString& caption);
bool funcTo070001cnv(const QString& dataPath, const QString& caption);
bool funcTo070005cnv(const QString& dataPath, const QString& caption);

}  // namespace wd::versionup
