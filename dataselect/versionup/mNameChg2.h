// The item-name dialog for a pay item of one pay kind (steps 2.04-50 and
// 2.08-58): names are compared within that kind only, and the existing
// item is renamed when the dialog closes.
#pragma once

#include "dataselect/versionup/mNameChg.h"

namespace wd::versionup {

class TmdlNameChange2 : public TNameChangeDialog {
public:
    TmdlNameChange2(const db::Database& db, const QString& caption) : TNameChangeDialog(db, caption) {}

protected:
    bool existingNameTaken(const TNameClash& clash, const QString& name) override
    {
        return koumokuHas(name, clash.itemShikyuKubun);
    }
    bool newNameTaken(const TNameClash& clash, const QString& name) override
    {
        return koumokuHas(name, clash.itemShikyuKubun);
    }
    bool renamesAtOnce() const override { return false; }
    void funcDbUpdate(const TNameClash& clash, const QString& name, const QString& openingName) override;
};

}  // namespace wd::versionup
