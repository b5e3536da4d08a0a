// A company of the social-insurance window tests: the processing tests'
// company (set-up tables, engine, installed tables) with the era table in
// the product folder, an office that files, and helpers that make insured
// employees, revision rows and bonus payslips.
#pragma once

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/tests/PrintedReport.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "processing/tests/ProcessingFixture.h"

#include <QDir>
#include <QTemporaryDir>

namespace wd::socialins::test {

class SocialUi : public processing::test::ProcessingCompany {
protected:
    void SetUp() override
    {
        ProcessingCompany::SetUp();
        const QString product = drive_.path() + QStringLiteral("/Holdra/Kelton");
        db::setAlias(QStringLiteral("KeltonHolder"), product);
        createGengoTable(db::Database(QStringLiteral("KeltonHolder")));
        TKaisyaDef& k = KaisyaDef;
        setRecordText(k.KenpoBSign1, QStringLiteral("12"));
        setRecordText(k.KenpoBSign2, QStringLiteral("ｱｲｳ"));
        setRecordText(k.KenpoBCode, QStringLiteral("12345"));
        setRecordText(k.PostCode, QStringLiteral("100-0001"));
        setRecordText(k.Address1, QStringLiteral("東京都千代田区千代田１－１"));
        setRecordText(k.KaisyaMei, QStringLiteral("株式会社テスト"));
        setRecordText(k.BShimei, QStringLiteral("山田　一郎"));
        setRecordText(k.Tel, QStringLiteral("03-1234-5678"));
        k.KenpoJoin = true;
        k.KounenJoin = true;
        k.GengoKubun = 0;
        SysDef.XHosei = 0;
        SysDef.YHosei = 0;
        SysDef.Yobi15 = 100;
        ASSERT_TRUE(out.isValid());
    }
    void TearDown() override
    {
        db::closeFolder(drive_.path() + QStringLiteral("/Holdra/Kelton"));
        db::removeAlias(QStringLiteral("KeltonHolder"));
        ProcessingCompany::TearDown();
    }

    // An employee insured in health and pension since 2015.
    void insured(int key, const QVariantMap& more = {})
    {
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
        t[QStringLiteral("SearchKey")].setAsInteger(1000 * round + key);
        t[QStringLiteral("SyainKey")].setAsInteger(key);
        t[QStringLiteral("ShikyuKubun")].setAsInteger(1);
        t[QStringLiteral("ShikyuKai")].setAsInteger(round);
        t[QStringLiteral("HousyuKinsen")].setAsCurrency(double(kinsen));
        t[QStringLiteral("HousyuGenbutu")].setAsCurrency(double(genbutu));
        t.post();
    }
    QString pdf(const QString& name) const { return out.filePath(name); }

    QTemporaryDir out;
};

// The word of a page with its anchor (0 left, 1 right, 2 centre) at (x, y)
// within the tolerance; the places it was seen at otherwise.
inline ::testing::AssertionResult shownAt(const pdfwords::Page& p, const QString& text, double x, double y, int align,
                                          double tolerance = 0.2)
{
    QString seen;
    for (const pdfwords::Word& w : p.words) {
        if (w.text != text)
            continue;
        const double anchor = align == 0 ? w.xMin : align == 1 ? w.xMax : (w.xMin + w.xMax) / 2;
        if (std::abs(anchor - x) <= tolerance && std::abs(w.yMin - y) <= tolerance)
            return ::testing::AssertionSuccess();
        seen += QStringLiteral(" (%1, %2)").arg(anchor, 0, 'f', 2).arg(w.yMin, 0, 'f', 2);
    }
    return ::testing::AssertionFailure() << text.toStdString() << " not at (" << x << ", " << y << "); seen at"
                                         << seen.toStdString();
}

}  // namespace wd::socialins::test
