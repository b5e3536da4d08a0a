// A company folder and a holder folder with the era table, under aliases
// named after the test (<name>Company, <name>Holder); after the test the
// company record's number is cleared, both folders closed and the aliases
// dropped.
#pragma once

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace wd::statutory {

class StatutoryFolders : public ::testing::Test {
protected:
    explicit StatutoryFolders(QString name) : name_(std::move(name)) {}
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(holder.isValid());
        db::setAlias(name_ + QStringLiteral("Company"), dir.path());
        company = db::Database(name_ + QStringLiteral("Company"));
        db::setAlias(name_ + QStringLiteral("Holder"), holder.path());
        createGengoTable(db::Database(name_ + QStringLiteral("Holder")));
        eras = TEraTable(db::Database(name_ + QStringLiteral("Holder")));
    }
    void TearDown() override
    {
        setRecordText(KaisyaDef.MNum, QString());
        company = db::Database();
        db::closeFolder(dir.path());
        db::closeFolder(holder.path());
        db::removeAlias(name_ + QStringLiteral("Company"));
        db::removeAlias(name_ + QStringLiteral("Holder"));
    }
    QTemporaryDir dir, holder;
    db::Database company;
    TEraTable eras;

private:
    QString name_;
};

}  // namespace wd::statutory
