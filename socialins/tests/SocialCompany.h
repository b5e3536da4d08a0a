// A company of the social-insurance tests that file and print: the
// processing tests' company (set-up tables, engine, installed tables) with
// the era table in its product folder (alias KeltonHolder), an office that
// files, and helpers that make insured employees, revision rows and bonus
// payslips.
#pragma once

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "processing/tests/ProcessingFixture.h"

namespace wd::socialins::test {

// Test company that owns an era table in a temporary product folder. A derived SetUp must call
// this one before changing office texts, as these are written anew here.
class SocialCompany : public processing::test::ProcessingCompany {
protected:
    void SetUp() override
    {
        ProcessingCompany::SetUp();
        // The order matters: the alias names the folder, the database is opened by that alias, the
        // era table is created in it, and only then can TEraTable read the eras.
        db::setAlias(QStringLiteral("KeltonHolder"), productFolder());
        holder = db::Database(QStringLiteral("KeltonHolder"));
        createGengoTable(holder);
        eras = TEraTable(holder);
        TKaisyaDef& k = KaisyaDef;
        setRecordText(k.KenpoBSign1, QStringLiteral("12"));
        setRecordText(k.KenpoBSign2, QStringLiteral("ｱｲｳ"));
        setRecordText(k.KenpoBCode, QStringLiteral("12345"));
        setRecordText(k.PostCode, QStringLiteral("100-0001"));
        setRecordText(k.Address1, QStringLiteral("東京都千代田区千代田１－１"));
        setRecordText(k.KaisyaMei, QStringLiteral("株式会社テスト"));
        setRecordText(k.BShimei, QStringLiteral("山田　一郎"));
        setRecordText(k.Tel, QStringLiteral("03-1234-5678"));
        // The office takes part in both insurances by default. A test of one alone has to switch
        // the other off after SetUp.
        k.KenpoJoin = true;
        k.KounenJoin = true;
        SysDef.XHosei = 0;
        SysDef.YHosei = 0;
        SysDef.Yobi15 = 100;
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse. The handle is let go before its folder is closed, and the base
        // class comes last because productFolder() still needs drive_.
        holder = db::Database();
        db::closeFolder(productFolder());
        db::removeAlias(QStringLiteral("KeltonHolder"));
        ProcessingCompany::TearDown();
    }
    QString productFolder() const { return drive_.path() + QStringLiteral("/Holdra/Kelton"); }

    // An employee insured in health and pension since 2015; fields override
    // the defaults.
    void insured(int key, const QVariantMap& more = {})
    {
        // The key also serves as the health number and appears in the name, so a printed text can
        // be traced to its employee. Values in more replace the defaults of the same name.
        addEmployee({.key = key});
        QVariantMap f{{"SyainNM", QStringLiteral("社員 %1").arg(key)}, {"SyainKN", QStringLiteral("ｼｬｲﾝ %1").arg(key)},
                      {"BirthDay", QDate(1980, 1, 1)}, {"KenkoNO", key}, {"KenkoFlg", true}, {"KonenFlg", true},
                      {"KenkoGetDay", QDate(2015, 4, 1)}, {"KonenGetDay", QDate(2015, 4, 1)}};
        for (auto it = more.begin(); it != more.end(); ++it)
            f[it.key()] = it.value();
        setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), key, f);
    }
    void syahoRow(int key, int year, int month, const QVariantMap& fields)
    {
        db::Table t(company(), QStringLiteral("tSyaho.db"));
        t.append();
        // Employee 1 in July gets key 107. The year is not part of it, so one employee cannot have
        // the same month in two years through this helper.
        t[QStringLiteral("SearchKey")].setAsInteger(key * 100 + month);
        t[QStringLiteral("SyainKey")].setAsInteger(key);
        t[QStringLiteral("KaiteiYY")].setAsInteger(year);
        t[QStringLiteral("KaiteiMM")].setAsInteger(month);
        for (auto it = fields.begin(); it != fields.end(); ++it)
            t.field(it.key()).setValue(it.value());
        t.post();
    }
    void bonusPayslip(int key, int round, qint64 kinsen, qint64 genbutu = 0)
    {
        db::Table t(company(), QStringLiteral("tMeisai.DB"));
        t.append();
        // Round 1 of employee 2 gets key 1002. Employee keys must stay below 1000, or they would
        // meet those of the next round: 1000 + 1001 equals 2000 + 1.
        t[QStringLiteral("SearchKey")].setAsInteger(1000 * round + key);
        t[QStringLiteral("SyainKey")].setAsInteger(key);
        t[QStringLiteral("ShikyuKubun")].setAsInteger(1);
        t[QStringLiteral("ShikyuKai")].setAsInteger(round);
        t[QStringLiteral("HousyuKinsen")].setAsCurrency(double(kinsen));
        t[QStringLiteral("HousyuGenbutu")].setAsCurrency(double(genbutu));
        t.post();
    }

    // Opened in SetUp and replaced by an empty database in TearDown, so a test must not use it
    // beyond its own run.
    db::Database holder;
    TEraTable eras;
};

}  // namespace wd::socialins::test
