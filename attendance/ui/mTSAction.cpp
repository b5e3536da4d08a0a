/*
 * Builds one dialog with the controls of every use and then cuts it down to the use at hand. The
 * constructor lays out a scope half above an action half, procFormCreat hides or refills what the
 * mode does not need, and procActionKbnGet reads back the controls that mode offered. The two
 * share mode_, so the preparation has to come before the reading. funcTSActionRun keeps that order
 * for its callers and owns the dialog for the length of the call.
 */
#include "attendance/ui/mTSAction.h"

#include "foundation/controls/KeyCheckBox.h"
#include "foundation/controls/KeyRadioGroup.h"

#include <QLabel>

namespace wd::attendance {

namespace {

constexpr int kWidth = 330;
constexpr int kTopHeight = 110;
constexpr int kBottomHeight = 130;

// The position in this list is the scope index handed to the caller, so the order matters. Taking
// the first two entries drops the choice of all employees without shifting the others.
const QStringList kScopes = {QStringLiteral("現在行を処理する。"), QStringLiteral("全体を処理する。"),
                             QStringLiteral("全社員を処理する。")};
const QStringList kReCalc = {QStringLiteral("現在処理行を再計算する。"), QStringLiteral("合計欄を再計算する。"),
                             QStringLiteral("全て再計算する。")};

}  // namespace

TmdlTSAction::TmdlTSAction(QWidget* parent) : TmdlDefaultForm(parent)
{
    setObjectName(QStringLiteral("mdlTSAction"));
    setWindowTitle(QStringLiteral("打刻クリア・カレンダー値再設定"));
    resize(kWidth, kTopHeight + kBottomHeight + kFunctionHeight);

    pnlTop = new QWidget(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    pnlTop->setGeometry(0, 0, kWidth, kTopHeight);
    lblTop = new QLabel(QStringLiteral("処理対象を選択して下さい。"), pnlTop);
    lblTop->setGeometry(12, 6, 300, 20);
    krgrpWhich = new TKeyRadioGroup(pnlTop);
    krgrpWhich->setObjectName(QStringLiteral("krgrpWhich"));
    krgrpWhich->setGeometry(12, 28, kWidth - 24, 76);
    krgrpWhich->SetItems(kScopes);
    krgrpWhich->SetItemIndex(1);

    pnlBottom = new QWidget(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    pnlBottom->setGeometry(0, kTopHeight, kWidth, kBottomHeight);
    lblBottom = new QLabel(QStringLiteral("処理を選択して下さい（複数選択可）。"), pnlBottom);
    lblBottom->setGeometry(12, 6, 300, 20);
    krgrpClear = new QWidget(pnlBottom);
    krgrpClear->setObjectName(QStringLiteral("krgrpClear"));
    krgrpClear->setGeometry(12, 28, kWidth - 24, 96);
    // The loop creates each box and stores it through the address of its member, which is unset
    // until then. The tops come out at 6, 34 and 62.
    const std::pair<TKeyCheckBox**, const char*> boxes[] = {{&kcboxTC, "打刻をクリアする。"},
                                                            {&kcboxKinmu, "勤務体系をカレンダーの設定に戻す。"},
                                                            {&kcboxKinmuKbn, "勤務区分をカレンダーの設定に戻す。"}};
    int y = 6;
    for (const auto& [box, text] : boxes) {
        *box = new TKeyCheckBox(krgrpClear);
        (*box)->setText(QString::fromUtf8(text));
        (*box)->setGeometry(8, y, kWidth - 48, 22);
        y += 28;
    }
    kcboxTC->setObjectName(QStringLiteral("kcboxTC"));
    kcboxKinmu->setObjectName(QStringLiteral("kcboxKinmu"));
    kcboxKinmuKbn->setObjectName(QStringLiteral("kcboxKinmuKbn"));
    kcboxTC->setChecked(true);
    // At the same place as the check boxes.
    krgrpReCal = new TKeyRadioGroup(pnlBottom);
    krgrpReCal->setObjectName(QStringLiteral("krgrpReCal"));
    krgrpReCal->setGeometry(12, 28, kWidth - 24, 96);
    krgrpReCal->SetItems(kReCalc);
    krgrpReCal->SetItemIndex(0);

    SetModalResult(btnOk, mrOk);
    // OK is the usual answer: an Enter no control takes for itself gives it.
    btnOk->setDefault(true);
    SetModalResult(btnEsc, mrCancel);
}

void TmdlTSAction::procFormCreat(int mode)
{
    mode_ = mode;
    // Hides one half and takes its height off the dialog. Without pnlBottom the height falls by
    // 130, without pnlTop by 110. Nothing here shows the part again or gives the height back.
    auto shrink = [this](QWidget* part) {
        part->hide();
        resize(width(), height() - part->height());
    };
    switch (mode) {
    case 0:
        setWindowTitle(QStringLiteral("打刻"));
        krgrpWhich->SetItems(kScopes.mid(0, 2));
        krgrpWhich->SetItemIndex(1);
        shrink(pnlBottom);
        break;
    case 1:
    case 4:
        setWindowTitle(QStringLiteral("打刻ｸﾘｱ・ｶﾚﾝﾀﾞｰ値再設定"));
        // Mode 1 keeps the three scopes and the selection made by the constructor; mode 4 loses
        // the third and selects the second again after the new items are set.
        if (mode == 4) {
            krgrpWhich->SetItems(kScopes.mid(0, 2));
            krgrpWhich->SetItemIndex(1);
        }
        lblBottom->setText(QStringLiteral("処理を選択して下さい。（複数選択可）"));
        krgrpClear->show();
        krgrpReCal->hide();
        break;
    case 2:
    case 3:
        setWindowTitle(QStringLiteral("再計算"));
        shrink(pnlTop);
        pnlBottom->move(0, 0);
        lblBottom->setText(QStringLiteral("処理を選択して下さい。"));
        // Leaving out the middle entry shifts the last one: "全て再計算する。" is index 2 in mode 2 but
        // index 1 in mode 3, so a caller must read the action together with its mode.
        krgrpReCal->SetItems(mode == 2 ? kReCalc : QStringList{kReCalc[0], kReCalc[2]});
        krgrpReCal->SetItemIndex(0);
        krgrpReCal->show();
        krgrpClear->hide();
        break;
    default:
        break;
    }
}

void TmdlTSAction::procActionKbnGet(int& which, int& action) const
{
    which = -1;
    action = -1;
    switch (mode_) {
    case 0:
        which = krgrpWhich->ItemIndex();
        break;
    case 1:
    case 4:
        which = krgrpWhich->ItemIndex();
        // Each box has its own decimal digit. Stamps and pattern without the work kind give 1 + 10
        // = 11, and no box ticked gives 0, which stays distinct from the -1 of a mode without
        // actions.
        action = (kcboxTC->isChecked() ? 1 : 0) + (kcboxKinmu->isChecked() ? 10 : 0) + (kcboxKinmuKbn->isChecked() ? 100 : 0);
        break;
    case 2:
    case 3:
        action = krgrpReCal->ItemIndex();
        break;
    default:
        break;
    }
}

bool funcTSActionRun(int mode, int& which, int& action, QWidget* parent)
{
    TmdlTSAction dialog(parent);
    dialog.FormCreate();
    dialog.procFormCreat(mode);
    // After a cancel, which and action keep the values the caller put in them.
    if (dialog.exec() != mrOk)
        return false;
    dialog.procActionKbnGet(which, action);
    return true;
}

}  // namespace wd::attendance
