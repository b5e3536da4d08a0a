// A company of the monthly reports' tests: the processing tests' company
// (set-up's items and layouts, a 2024 calendar paying on the 25th) with a
// work folder of its own for the work tables, and helpers that lay out
// departments, payslips and paid-leave rows in a line each.
#pragma once

#include "processing/tests/ProcessingFixture.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"

#include "foundation/core/MsgScript.h"
#include "foundation/core/TextLines.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace wd::payreports::test {

// A file of payreports/tests/fixtures, worked out by hand.
inline QByteArray fixtureBytes(const char* name)
{
    QFile f(QStringLiteral(WD_SOURCE_DIR "/payreports/tests/fixtures/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// The bytes the text export writes for the lines, and what it said.
inline QByteArray exportedBytes(const TTextLines& lines, const QString& path, QChar separator,
                                QStringList* messages = nullptr)
{
    MsgScript script;
    EXPECT_TRUE(funcTextFileExport(lines, path, separator));
    if (messages) {
        for (const auto& s : script.shown())
            *messages << s.text;
    }
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

class ReportCompany : public processing::test::ProcessingCompany {
protected:
    void SetUp() override
    {
        ProcessingCompany::SetUp();
        tempFolder_ = drive_.path() + QStringLiteral("/Holdra/Kelton/Db/Temp");
        QDir().mkpath(tempFolder_);
        db::setAlias(QStringLiteral("KeltonTemp"), tempFolder_, true);
        db::setAlias(QStringLiteral("KeltonHolder"), drive_.path() + QStringLiteral("/Holdra/Kelton"));
        createGengoTable(db::Database(QStringLiteral("KeltonHolder")));
        setRecordText(KaisyaDef.KaisyaMei, QStringLiteral("株式会社テスト"));
    }
    void TearDown() override
    {
        ProcessingCompany::TearDown();
        db::closeFolder(tempFolder_);
        db::closeFolder(drive_.path() + QStringLiteral("/Holdra/Kelton"));
        db::removeAlias(QStringLiteral("KeltonTemp"));
        db::removeAlias(QStringLiteral("KeltonHolder"));
    }

    db::Database temp() const { return db::Database(QStringLiteral("KeltonTemp")); }
    bool tempTableExists(const QString& name) const { return temp().tableExists(name); }

    // A department with the codes and names of its path (its level is the
    // number of codes less one).
    void bumon(int key, const QStringList& codes, const QStringList& names, bool kaiFlg = false)
    {
        QVariantMap f{{QStringLiteral("BumonLevel"), int(codes.size()) - 1}, {QStringLiteral("KaiFlg"), kaiFlg}};
        for (int l = 0; l < 4; ++l) {
            f.insert(QStringLiteral("BumonCD%1").arg(l + 1), codes.value(l));
            f.insert(QStringLiteral("BumonNM%1").arg(l + 1), names.value(l));
        }
        setFields(QStringLiteral("mBumon.DB"), QStringLiteral("SearchKey"), key, f);
    }

    // An employee of a department and a report group, named by his code.
    void employee(int key, const QString& code, const QString& name, int bumonKey, int kyuyoMeisai = 1,
                  int syoyoMeisai = 5)
    {
        addEmployee({.key = key, .kyuyoMeisai = kyuyoMeisai, .syoyoMeisai = syoyoMeisai, .code = code});
        setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), key,
                  {{"SyainNM", name}, {"Bumon", bumonKey}});
    }

    // A payslip row; fields by their column names.
    void payslip(int syain, int kind, int kai, QVariantMap fields)
    {
        fields.insert(QStringLiteral("SyainKey"), syain);
        fields.insert(QStringLiteral("ShikyuKubun"), kind);
        fields.insert(QStringLiteral("ShikyuKai"), kai);
        setFields(QStringLiteral("tMeisai.DB"), QStringLiteral("SearchKey"), syain * 100 + kind * 50 + kai, fields);
    }

    void paidLeave(int syain, double days, double time)
    {
        setFields(QStringLiteral("tYukyu.DB"), QStringLiteral("Syain"), syain, {{"YukyuZan", days}, {"ZanTime", time}});
    }

    void item(int key, const QVariantMap& fields)
    {
        setFields(QStringLiteral("mKoumoku.DB"), QStringLiteral("SearchKey"), key, fields);
    }

    QString tempFolder_;
};

}  // namespace wd::payreports::test
