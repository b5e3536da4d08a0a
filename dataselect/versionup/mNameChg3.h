// The item-name dialog for a calculation unit price (step 2.08-58): names
// are compared among the unit prices, and the existing one is renamed when
// the dialog closes.
#pragma once

#include "dataselect/versionup/mNameChg.h"

namespace wd::versionup {

class TmdlNameChange3 : public TNameChangeDialog {
public:
    TmdlNameChange3(const db::Database& db, const QString& caption) : TNameChangeDialog(db, caption) {}

protected:
    bool existingNameTaken(const TNameClash&, const QString& name) override { return keisanTHas(name, false); }
    bool newNameTaken(const TNameClash&, const QString& name) override { return keisanTHas(name, false); }
    bool renamesAtOnce() const override { return false; }
    void funcDbUpdate(const TNameClash& clash, const QString& name, const QString& openingName) override;
};

}  // namespace wd::versionup
