#include "yearend/TekiyoRule.h"

#include "foundation/core/uGlobal.h"
#include "platform/core/cp932.h"
#include "yearend/tests/YearEndFixture.h"

using namespace wd;
using namespace wd::yearend;
using namespace wd::yearend::test;

namespace {

TDateTime d(int y, int m, int day) { return encodeDate(y, m, day); }

TTekiyoMember child(const QString& name, TDateTime birth, bool abroad = false, int gensen = 0)
{
    return {1, gensen, birth, name, abroad ? 0 : 1};
}

class Tekiyo : public YearEndCompany {};

TEST_F(Tekiyo, PreviousEmployerInWesternAndEraDates)
{
    TTekiyoInput in;
    in.SyoriNen = 2025;
    in.ZensyokuFlg = true;
    in.ZenKaisyaNM = QStringLiteral("前の会社");
    in.ZenAddress = QStringLiteral("東京都");
    in.ZenTaisyoku = d(2025, 3, 5);
    in.ZenSyunyu = 1'234'567;
    in.ZenSyotoku = 45'000;
    TTekiyoResult r = procTekiyoCreate(in);
    EXPECT_EQ(r.Tekiyo[0], QStringLiteral("前職 勤務先 前の会社 住所 東京都"));
    EXPECT_EQ(r.Tekiyo[1], QStringLiteral("退職年月日 2025年3月5日 収入 1,234,567円 税額 45,000円"));
    KaisyaDef.GengoKubun = 0;
    r = procTekiyoCreate(in);
    EXPECT_EQ(r.Tekiyo[1], QStringLiteral("退職年月日 令和7年3月5日 収入 1,234,567円 税額 45,000円"));

    // Neither name nor address: the second text carries the mark.
    in.ZenKaisyaNM.clear();
    in.ZenAddress.clear();
    in.ZenTaisyoku = 0;
    r = procTekiyoCreate(in);
    EXPECT_EQ(r.Tekiyo[0], QStringLiteral("前職 収入 1,234,567円 税額 45,000円"));
    EXPECT_TRUE(r.Tekiyo[1].isEmpty());
}

TEST_F(Tekiyo, DependantsBeyondTheSlipsBoxes)
{
    TTekiyoInput in;
    in.SyoriNen = 2025;
    in.HaiguTokuKoujyo = 10'000;
    in.Family.push_back({0, 0, d(1980, 1, 1), QStringLiteral("妻"), 1});
    for (int i = 1; i <= 5; ++i)
        in.Family.push_back(child(QStringLiteral("子%1").arg(i), d(2012 + i, 1, 1)));
    in.Family.push_back(child(QStringLiteral("対象外"), d(2015, 1, 1), false, 1));
    for (int i = 1; i <= 5; ++i)
        in.Family.push_back(child(QStringLiteral("親%1").arg(i), d(1950, 1, 1), i == 5));
    const TTekiyoResult r = procTekiyoCreate(in);
    EXPECT_EQ(r.Tekiyo[0], QStringLiteral("(1)妻(配特) (2)子5(年少) (3)親5(非居住者)"));
    EXPECT_FALSE(r.Tekiyo[0].contains(QStringLiteral("対象外")));
    EXPECT_FALSE(r.Cut);
}

// Past the slip's four boxes of each kind, a dependant is marked "(年少)"
// while under 16 at the year's end: born after the 1st of January sixteen
// years before it is over (2 January 2009 for 2024); one born on the 1st or
// before is 16 and is listed among the others.
TEST_F(Tekiyo, TheFifthDependantIsYoungOnlyUnderSixteenAtTheYearsEnd)
{
    const struct {
        TDateTime birth;
        const char* remark;
    } cases[] = {
        {d(2009, 1, 2), "(1)端(年少)"},
        {d(2009, 1, 1), "(1)端"},
        {d(2008, 12, 31), "(1)端"},
        {d(2008, 6, 1), "(1)端"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remark);
        TTekiyoInput in;
        in.SyoriNen = 2024;
        for (int i = 1; i <= 4; ++i)
            in.Family.push_back(child(QStringLiteral("子%1").arg(i), d(2015, i, 1)));
        for (int i = 1; i <= 4; ++i)
            in.Family.push_back(child(QStringLiteral("親%1").arg(i), d(1950, i, 1)));
        in.Family.push_back(child(QStringLiteral("端"), c.birth));
        const TTekiyoResult r = procTekiyoCreate(in);
        EXPECT_EQ(r.Tekiyo[0], QString::fromUtf8(c.remark));
    }
}

TEST_F(Tekiyo, LongDependantsTextsSplitOnCharacterBoundaries)
{
    // 150 bytes whose 100th byte starts a two-byte character: 99 + 51.
    TTekiyoInput in;
    in.SyoriNen = 2025;
    for (int i = 0; i < 4; ++i)
        in.Family.push_back(child(QStringLiteral("x"), d(1990, 1, 1)));
    // "(1)", 96 bytes of name, then a two-byte character at byte 100.
    in.Family.push_back(
        child(QString(96, QLatin1Char('a')) + QStringLiteral("あ") + QString(48, QLatin1Char('b')), d(1990, 1, 1)));
    in.ZensyokuFlg = true;
    in.ZenKaisyaNM = QStringLiteral("前");
    in.ZenSyunyu = 1;
    TTekiyoResult r = procTekiyoCreate(in);
    EXPECT_EQ(cp932::byteLength(r.Tekiyo[2]), 99);
    EXPECT_EQ(cp932::byteLength(r.Tekiyo[3]), 50);  // 51 with the trailing blank
    EXPECT_TRUE(r.Tekiyo[3].startsWith(QStringLiteral("あ")));
    EXPECT_EQ(r.Tekiyo[0], QStringLiteral("前職 勤務先 前"));
    EXPECT_FALSE(r.Cut);

    // Beyond 360 bytes only the first 100 are kept, and the loss is told.
    for (int i = 0; i < 4; ++i)
        in.Family.push_back(child(QString(90, QLatin1Char('c')), d(1990, 1, 1)));
    r = procTekiyoCreate(in);
    EXPECT_TRUE(r.Cut);
    EXPECT_LE(cp932::byteLength(r.Tekiyo[2]), 100);
    EXPECT_TRUE(r.Tekiyo[3].isEmpty());
}

// The dependants' text is printed over four lines of 100, 100, 100 and 60
// bytes: one of 360 bytes goes whole, one byte more is not split at all but
// cut to its first line, and the loss told.
TEST_F(Tekiyo, ADependantsTextOfThreeHundredSixtyBytesIsPrintedWhole)
{
    for (const int extra : {0, 1}) {
        SCOPED_TRACE(extra);
        TTekiyoInput in;
        in.SyoriNen = 2025;
        for (int i = 0; i < 4; ++i)
            in.Family.push_back(child(QStringLiteral("x"), d(1990, 1, 1)));
        // "(k)", 86 bytes of name and a blank: 90 bytes each, 360 in all.
        for (int i = 0; i < 4; ++i)
            in.Family.push_back(child(QString(86 + (i == 3 ? extra : 0), QChar(u'a' + i)), d(1990, 1, 1)));
        const TTekiyoResult r = procTekiyoCreate(in);
        const QString whole = QStringLiteral("(1)%1 (2)%2 (3)%3 (4)%4")
                                  .arg(QString(86, u'a'), QString(86, u'b'), QString(86, u'c'),
                                       QString(86 + extra, u'd'));
        if (extra == 0) {
            EXPECT_FALSE(r.Cut);
            EXPECT_EQ(r.Tekiyo[0], whole.mid(0, 100));
            EXPECT_EQ(r.Tekiyo[1], whole.mid(100, 100));
            EXPECT_EQ(r.Tekiyo[2], whole.mid(200, 100));
            EXPECT_EQ(r.Tekiyo[3], whole.mid(300));
            EXPECT_EQ(r.Tekiyo[3].size(), 59);  // 60 with the trailing blank
        } else {
            EXPECT_TRUE(r.Cut);
            EXPECT_EQ(r.Tekiyo[0], whole.mid(0, 100));
            EXPECT_TRUE(r.Tekiyo[1].isEmpty());
        }
    }
}

TEST_F(Tekiyo, DialogWritesAllOrNothing)
{
    for (int k = 1; k <= 3; ++k)
        addEmployee({.key = k});
    addRow(QStringLiteral("tNenHkn.db"), {{"SearchKey", 1}, {"ISeimeiHoken", 50'000}, {"Tekiyo1", "古い"}});
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 2,
              {{"ZensyokuFlg", true}, {"ZenKaisyaNM", "前職会社"}});
    const QStringList before = rows(QStringLiteral("tNenHkn.db"));
    const QStringList nencho = rows(QStringLiteral("tNenchoData.DB"));
    failInserts(QStringLiteral("tNenchoData"));
    EXPECT_THROW(procTekiyoWrite(company(), {1, 2, 3}), db::DbError);
    EXPECT_EQ(rows(QStringLiteral("tNenHkn.db")), before);
    EXPECT_EQ(rows(QStringLiteral("tNenchoData.DB")), nencho);

    company().execSQL(QStringLiteral("DROP TRIGGER fail_tNenchoData_ins"));
    int steps = 0;
    EXPECT_TRUE(procTekiyoWrite(company(), {1, 2, 3}, [&] { ++steps; }).isEmpty());
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(value(QStringLiteral("SELECT Tekiyo1 FROM tNenHkn WHERE SearchKey = 1")).toString(), QString());
    EXPECT_EQ(value(QStringLiteral("SELECT ISeimeiHoken FROM tNenHkn WHERE SearchKey = 1")).toDouble(), 50'000);
    EXPECT_EQ(value(QStringLiteral("SELECT Tekiyo1 FROM tNenHkn WHERE SearchKey = 2")).toString(),
              QStringLiteral("前職 勤務先 前職会社"));
    EXPECT_EQ(value(QStringLiteral("SELECT HaiguSyotoku FROM tNenHkn WHERE SearchKey = 3")).toDouble(), 0);
    EXPECT_FALSE(value(QStringLiteral("SELECT HaiguSyotoku FROM tNenHkn WHERE SearchKey = 3")).isNull());
    EXPECT_EQ(value(QStringLiteral("SELECT Tekiyo1 FROM tNenchoData WHERE Syain = 2")).toString(),
              QStringLiteral("前職 勤務先 前職会社"));
    EXPECT_EQ(count(QStringLiteral("tNenchoData.DB")), 3);
}

}  // namespace
