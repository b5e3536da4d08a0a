// The declaration input as its menu command opens it, after the December
// salary that settled the year-end adjustment was finalised: a premium
// corrected and sent with F4:転送 is recalculated at once, and the box that
// ends the transfer says what is now to collect. The year and its figures
// are YearEndRoads' (apps/companyyear/tests): 100,000 declared while
// December was open, corrected to 20,000: 69,400, 1,000 to collect.
#include "apps/companyyear/tests/CompanyYear.h"
#include "foundation/controls/KeyEditDt.h"
#include "platform/testsupport/ui/ModalWait.h"
#include "shell/WindowRegistry.h"
#include "yearend/ui/YearEndWindows.h"
#include "yearend/ui/mHokenTenso.h"
#include "yearend/ui/mNSinkokuInput.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace wd::companyyear {
namespace {

using DeclarationTransfer = CompanyYear;

TEST_F(DeclarationTransfer, F4TellsWhatTheCorrectionLeavesToCollect)
{
    int a = 0;
    ASSERT_NO_FATAL_FAILURE(refundedInDecember(a));
    ASSERT_TRUE(declare(a, 100000)) << notice_.messages.join(u'\n').toStdString();
    run(false);  // December finalised
    ASSERT_EQ(result(a, "KakuteiNenzei"), 68400);

    registerYearEndWindows();
    const DialogFactory make = registeredDialog(QStringLiteral("TmdlNSinkokuInput"));
    ASSERT_TRUE(make);
    std::unique_ptr<QDialog> dialog(make(nullptr));
    const int before = boxes_->count();
    bool transferShown = false;
    test::whenModal<yearend::TmdlNSinkokuInput>([&](yearend::TmdlNSinkokuInput* d) {
        ASSERT_EQ(d->CurKey, a);
        d->Amounts.value(QStringLiteral("IpanKingaku1"))->SetValue(Currency::fromYen(20000));
        test::whenModal<yearend::TmdlHokenTenso>([&](yearend::TmdlHokenTenso* t) {
            transferShown = true;
            EXPECT_TRUE(t->Checked(0));
            t->btnOk->click();
        });
        // The key, typed while the amount is still in its field.
        QKeyEvent f4(QEvent::KeyRelease, Qt::Key_F4, Qt::NoModifier);
        QCoreApplication::sendEvent(d, &f4);
        d->btnOkClick();
        if (d->isVisible())
            test::closeUnexpected(d);
    });
    dialog->exec();
    ASSERT_TRUE(transferShown);

    // The transfer's question, then its end.
    ASSERT_EQ(boxes_->count(), before + 2) << lastBox().toStdString();
    EXPECT_EQ(boxes_->shown().at(before).kind, MsgKind::Confirmation);
    EXPECT_EQ(boxes_->shown().last().kind, MsgKind::Information);
    EXPECT_EQ(boxes_->shown().last().lines(),
              (QStringList{QStringLiteral("転送が完了しました。"),
                           QStringLiteral("年末調整を精算した給与（賞与）の確定後に年調データが変更されました。"),
                           QStringLiteral("0001 青木 一郎：年税額は 69，400円 です。不足税額 1，000円 を別途徴収して下さい。")}));
    EXPECT_EQ(result(a, "KakuteiNenzei"), 69400);
    EXPECT_EQ(funcNenchoOutstanding(company_, funcNenchoKijunbi(KaisyaDef)), (std::map<int, qint64>{{a, 1000}}));
}

}  // namespace
}  // namespace wd::companyyear
