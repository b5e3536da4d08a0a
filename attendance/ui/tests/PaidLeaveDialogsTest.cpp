// The grant-days and hourly-days dialogs: their refusals, their results and
// the rounding choice they remember.
#include "attendance/ui/mFuyoDay.h"
#include "attendance/ui/mFuyoTime.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyEditDt.h"
#include "foundation/controls/KeyRadioGroup.h"
#include "foundation/core/MsgScript.h"
#include "processing/tests/ProcessingFixture.h"

#include <QPushButton>

namespace wd::attendance {
namespace {

// Drives the two dialogs from code: values are set in the controls, buttons clicked or handlers
// called, and the outcome is read from the dialog result, the recorded messages and the globals
// FuyoAddDays and FuyoTimeDays. The rounding choice lives in Set15 of the table, which the helpers
// read and write directly, so a test can see what one dialog leaves for the next. FormCreate has
// to run before the controls are used.
class PaidLeaveDialogs : public processing::test::ProcessingCompany {
protected:
    QString set15() { return value(QStringLiteral("SELECT Set15 FROM \"tTaihiKbn.DB\"")).toString(); }
    void storeSet15(const QVariant& v)
    {
        // A null variant becomes SQL NULL, the state of nothing stored, which differs from a
        // stored '0'. There is no WHERE, so every row gets the value.
        company().execSQL(QStringLiteral("UPDATE \"tTaihiKbn.DB\" SET Set15 = %1")
                              .arg(v.isNull() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(v.toString())));
    }
};

TEST_F(PaidLeaveDialogs, GrantDaysRefusesAboveTwentyAndRemembersTheRounding)
{
    storeSet15(QVariant());
    {
        TmdlFuyoDay d;
        d.FormCreate();
        // Nothing stored: "切り上げ（半日）".
        EXPECT_EQ(d.krgrpHasuuWay->ItemIndex(), 2);
        EXPECT_EQ(d.kedtdFuyoDay->text(), QStringLiteral("1"));
        MsgScript script;
        d.kedtdFuyoDay->setText(QStringLiteral("21"));
        // -1 lies outside 0 to 20, so it shows whether the refused OK wrote anything.
        FuyoAddDays = -1;
        d.btnOk->click();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].text, QStringLiteral("入力した値は有効ではありません。（0 ～ 20）"));
        EXPECT_EQ(script.shown()[0].kind, int(MsgKind::Warning));
        EXPECT_EQ(d.kedtdFuyoDay->text(), QStringLiteral("1"));
        EXPECT_EQ(FuyoAddDays, -1);  // still open
        // 20 is the limit itself and passes; the message count below stays at 1.
        d.kedtdFuyoDay->setText(QStringLiteral("20"));
        // The dialog opened on item 2, so the 0 found in Set15 afterwards can only come from this
        // choice.
        d.krgrpHasuuWay->SetItemIndex(0);
        d.btnOk->click();
        EXPECT_EQ(script.shown().size(), 1);
        EXPECT_EQ(d.result(), mrOk);
        EXPECT_EQ(FuyoAddDays, 20);
    }
    EXPECT_EQ(set15(), QStringLiteral("0"));
    {
        // Cancel stores the choice too, and the next dialog opens on it.
        TmdlFuyoDay d;
        d.FormCreate();
        EXPECT_EQ(d.krgrpHasuuWay->ItemIndex(), 0);
        d.krgrpHasuuWay->SetItemIndex(3);
        // Replaces the 20 left by the first dialog. Cancel must leave this 0 alone while it still
        // stores rounding 3.
        FuyoAddDays = 0;
        d.btnEsc->click();
        EXPECT_EQ(d.result(), mrCancel);
        EXPECT_EQ(FuyoAddDays, 0);
    }
    EXPECT_EQ(set15(), QStringLiteral("3"));
}

TEST_F(PaidLeaveDialogs, HourlyDaysTakeWholeAndHalfDaysUpToForty)
{
    TmdlFuyoTime d;
    d.FormCreate();
    EXPECT_EQ(d.kedtFuyoTime->text(), QStringLiteral("5"));
    struct Case {
        const char* typed;
        const char* message;  // null: accepted
        const char* after;
    };
    // Refused fractions fall back to the whole days, 2.3 and 2.7 both to 2. Empty or unreadable
    // text becomes 0 without a message, and 40 is the upper limit.
    const Case cases[] = {
        {"2.5", nullptr, "2.5"},
        {"2.3", "入力した値は有効ではありません。（少数点以下は 0.5 のみとなります）", "2"},
        {"2.7", "入力した値は有効ではありません。（少数点以下は 0.5 のみのみとなります）", "2"},
        {"", nullptr, "0"},
        {"x", nullptr, "0"},
        {"40", nullptr, "40"},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so that the count below covers this case's messages alone.
        MsgScript script;
        d.kedtFuyoTime->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(d.kedtFuyoTimeExit(), c.message == nullptr) << c.typed;
        if (c.message) {
            ASSERT_EQ(script.shown().size(), 1) << c.typed;
            EXPECT_EQ(script.shown()[0].text, QString::fromUtf8(c.message));
        } else {
            EXPECT_TRUE(script.shown().isEmpty()) << c.typed;
        }
        EXPECT_EQ(d.kedtFuyoTime->text(), QString::fromUtf8(c.after)) << c.typed;
    }
    // A key that would make 41 is dropped; one that makes 4.5 passes.
    d.kedtFuyoTime->setText(QStringLiteral("4"));
    // Puts the cursor behind the 4, where the key 1 makes 41; in front of it the same key would
    // make 14, which is within the limit.
    d.kedtFuyoTime->setCursorPosition(1);
    QChar key = QLatin1Char('1');
    // The handler takes the key by reference and drops it by setting it to null. It does not
    // insert anything, so the text is still 4 for the next key.
    d.kedtFuyoTimeKeyPress(key);
    EXPECT_TRUE(key.isNull());
    key = QLatin1Char('.');
    d.kedtFuyoTimeKeyPress(key);
    EXPECT_EQ(key, QLatin1Char('.'));
    key = QLatin1Char('a');
    d.kedtFuyoTimeKeyPress(key);
    EXPECT_TRUE(key.isNull());
    // Backspace is a control character and has to pass, or the field could not be corrected.
    key = QChar(8);
    d.kedtFuyoTimeKeyPress(key);
    EXPECT_EQ(key, QChar(8));

    d.kedtFuyoTime->setText(QStringLiteral("2.5"));
    FuyoTimeDays = 0;
    d.btnOk->click();
    EXPECT_EQ(d.result(), mrOk);
    // The result is a whole number in ten-thousandths of a day: 2.5 × 10000 = 25000.
    EXPECT_EQ(FuyoTimeDays, 25000);
}

}  // namespace
}  // namespace wd::attendance
