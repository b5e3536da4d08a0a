// A company of the year-end report tests: the year-end company with the
// installed tables the engine reads (alias KeltonKubun, shared by the test
// programs and only read), a work folder of its own (alias KeltonTemp), a
// post and a municipality besides the department, and the year-end rows a
// report reads.
#pragma once

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "kubun/tests/KubunFixture.h"
#include "yearend/tests/YearEndFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace wd::yearend::test {

class YearEndReportCompany : public YearEndCompany {
protected:
    void SetUp() override
    {
        YearEndCompany::SetUp();
        QStringList errors;
        const QString kubun = wd::test::installedKubunFolder(QStringLiteral("yearend-reports"), &errors);
        ASSERT_FALSE(kubun.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        db::setAlias(QStringLiteral("KeltonKubun"), kubun);
        db::setAlias(QStringLiteral("KeltonTemp"), temp_.path(), true);
        KaisyaDef.SyoyoKaisuu = 0;
        // The installed layout files of the printed forms.
        wd::test::copyInstallFolder(QStringLiteral("PrintDat"), drive_->productFolder() + QStringLiteral("/PrintDat"));
        setFields(QStringLiteral("mPost.DB"), QStringLiteral("SearchKey"), 1, {{"PostCD", "01"}, {"PostNM", "主任"}});
        setFields(QStringLiteral("mSichou.db"), QStringLiteral("SearchKey"), 1,
                  {{"SichousonCode", "131016"}, {"SichousonMei", "千代田区"}});
    }
    void TearDown() override
    {
        db::closeFolder(temp_.path());
        db::removeAlias(QStringLiteral("KeltonTemp"));
        db::removeAlias(QStringLiteral("KeltonKubun"));
        YearEndCompany::TearDown();
    }

    // An employee of the reports: hired in 2010, in department 1, post 1
    // and municipality 1, with his year-end row (kind 1, adjusted).
    int addReportEmployee(Employee e, const QVariantMap& nencho = {})
    {
        if (e.nyusyaDay == 0)
            e.nyusyaDay = encodeDate(2010, 4, 1);
        addEmployee(e);
        setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), e.key, {{"Post", 1}, {"Town", 1}});
        QVariantMap row{{"PrSyubetsuKbn", 1}, {"CalcFlg", e.gensenKbn != 1}, {"InputFlg", false}};
        for (auto it = nencho.begin(); it != nencho.end(); ++it)
            row.insert(it.key(), it.value());
        setFields(QStringLiteral("tNenchoData.DB"), QStringLiteral("Syain"), e.key, row);
        return e.key;
    }
    // A year-end payment row (calculated unless input).
    void addPayment(int key, int kind, int kai, double kazei, double syaho, double zeigaku, int input = 0,
                    int fuyou = 0)
    {
        addRow(QStringLiteral("tNenchoMeisai.DB"), {{"Syain", key}, {"SikyuKbn", kind}, {"SikyuKai", kai},
                                                    {"InputKbn", input}, {"KazeiSikyu", kazei}, {"SyahoKoujyo", syaho},
                                                    {"CalcZeigaku", zeigaku}, {"FuyouSu", fuyou}, {"Genzei", 0}});
    }

    QTemporaryDir temp_;
};

}  // namespace wd::yearend::test
