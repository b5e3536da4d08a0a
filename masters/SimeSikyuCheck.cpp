/*
 * Runs a fixed series of tests over the entered payroll calendar and leaves at the first one that
 * refuses, so what a later test assumes, such as dates in ascending order, has been established by
 * an earlier one. Refusals go through refuse, which shows the message, sets the focus and yields
 * false in one expression; a declined confirmation sets the focus itself. Rows are counted from 1
 * in the loops and in the focus, while the lists and flag arrays behind them start at 0. The input
 * is only read; focus is the one result besides the return value.
 */
#include "masters/SimeSikyuCheck.h"

#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"

namespace wd::masters {

namespace {

const QString kCaption = QString::fromUtf8(kSimeSikyuCaption);

// Gives back false so that a test can end with a single return. All three parts of focus are
// replaced, so nothing of an earlier target remains.
bool refuse(const QString& message, TSimeSikyuFocus& focus, int page, SimeFocus target, int row)
{
    funcMsgDlg(message, MsgKind::Warning);
    focus = {page, target, row};
    return false;
}

// Counts up from U+FF10, the full-width zero: 3 gives U+FF13, "３". This holds for 0 to 9 only.
QString fullWidthDigit(int n)
{
    return QString(QChar(0xFF10 + n));
}

// The year-end method against the year's last payment: L the last bonus,
// D the December salary, k the bonus rows.
bool nenchoCheck(const TSimeSikyuInput& in, const TKakuteiFlags& f, const TKaisyaDef& stored, int opened,
                 TSimeSikyuFocus& focus)
{
    const int k = int(in.syoyo.size());
    // Without a bonus there is nothing to compare December with; leaving here also keeps back()
    // and the index k - 1 below valid.
    if (k < 1)
        return true;
    // The last row is also the latest bonus, because the caller has tested the order of the bonus
    // rows before it comes here.
    const TDateTime L = in.syoyo.back().date;
    const TDateTime D = in.kyuyo[11].date;
    const QString N = fullWidthDigit(k);
    const bool start12 = f.KyuyoStart[11];
    const bool kakutei12 = f.KyuyoKakutei[11];
    const bool startK = f.SyoyoStart[k - 1];
    const bool kakuteiK = f.SyoyoKakutei[k - 1];
    const QString bonusLeft = N + QStringLiteral("回目賞与支給が残っている為、給与年調は行えません。");
    const QString decemberDone = QStringLiteral("１２月給与支給は確定済みの為、給与年調は行えません。");
    const QString decemberLeft = QStringLiteral("１２月給与支給が残っている為、賞与年調は行えません。");
    const QString bonusDone = N + QStringLiteral("回目賞与支給は確定済みの為、賞与年調は行えません。");
    // The bonus method stands at position 1 of the list. A changed number of rounds counts as a
    // move too: with 2 rounds stored and 3 entered this is true even if the window opened on the
    // bonus method.
    const bool bonusChoiceMoved = k != stored.SyoyoKaisuu || opened != 1;

    if (in.nencho == NenchoKind::Salary) {
        // The bonus comes after the December salary. Before December has started a date can still
        // be corrected, so the focus goes to the last bonus row; once it has started the method
        // itself is refused, unless December is finalised and the window had opened on the salary
        // method.
        if (L > D) {
            if (!start12)
                return refuse(N + QStringLiteral("回目賞与支給日の設定が正しくありません。,,"
                                                 "１２月給与支給日より前の日付に変更するか又は、,"
                                                 "「締／支給日設定－年調(N)－処理方法」を給与年調以外の設定に変更して下さい。"),
                              focus, 1, SimeFocus::SyoyoRow, k);
            if (!kakutei12)
                return refuse(bonusLeft, focus, -1, SimeFocus::None, 0);
            if (opened != 0)
                return refuse(decemberDone, focus, -1, SimeFocus::None, 0);
        } else if (L == D) {
            // On the same day the flags decide which payment is last: December started but not
            // finalised, with the bonus not yet started, leaves the bonus still to come.
            if (start12 && !kakutei12 && !startK)
                return refuse(bonusLeft, focus, -1, SimeFocus::None, 0);
            if (start12 && kakutei12 && opened != 0)
                return refuse(decemberDone, focus, -1, SimeFocus::None, 0);
        }
    } else if (in.nencho == NenchoKind::Bonus) {
        // The mirror of the salary branch: the bonus must be the last payment, and a December
        // salary after it is refused according to how far the bonus has got.
        if (L < D) {
            if (!startK)
                return refuse(QStringLiteral("１２月給与支給日の設定が正しくありません。,,") + N +
                                  QStringLiteral("回目賞与支給日以前の日付に変更するか又は、,"
                                                 "「締／支給日設定－年調(N)－処理方法」を賞与年調以外の設定に変更して下さい。"),
                              focus, 0, SimeFocus::KyuyoRow, 12);
            if (!kakuteiK)
                return refuse(decemberLeft, focus, -1, SimeFocus::None, 0);
            if (bonusChoiceMoved)
                return refuse(bonusDone, focus, -1, SimeFocus::None, 0);
        } else if (L == D) {
            if (startK && !kakuteiK && !start12)
                return refuse(decemberLeft, focus, -1, SimeFocus::None, 0);
            if (startK && kakuteiK && bonusChoiceMoved)
                return refuse(bonusDone, focus, -1, SimeFocus::None, 0);
        }
    }
    return true;
}

}  // namespace

bool funcSimeSikyuCheck(const TSimeSikyuInput& in, const TKakuteiFlags& f, bool syahoHasRows,
                        const TKaisyaDef& stored, int openedChoice, TSimeSikyuFocus& focus)
{
    focus = {};
    const int k = int(in.syoyo.size());
    auto S = [&](int n) { return in.kyuyo[n - 1].date; };
    auto B = [&](int r) { return in.syoyo[r - 1].date; };

    // Neighbours are compared, so equal dates pass, and the later row of the pair gets the focus.
    for (int n = 1; n <= 11; ++n)
        if (S(n) > S(n + 1))
            return refuse(QStringLiteral("給与支給日の設定が正しくありません。"), focus, 0, SimeFocus::KyuyoRow, n + 1);

    // Months before the salary start month are left out, and max keeps the index from going below
    // 0. With a start month of 4, rows 4 to 12 are tested; a month already started and finalised
    // is skipped.
    for (int n = std::max(in.KyuyoKaisiMM, 1); n <= 12; ++n) {
        if (f.KyuyoStart[n - 1] && f.KyuyoKakutei[n - 1])
            continue;
        for (int r = k; r >= 1; --r)
            if (S(n) < B(r) && f.SyoyoStart[r - 1])
                return refuse(QStringLiteral("賞与の最終開始回より前の給与支給日が設定されています。"), focus, 0,
                              SimeFocus::KyuyoRow, n);
    }

    for (int r = 1; r <= k - 1; ++r)
        if (B(r) > B(r + 1))
            return refuse(QStringLiteral("賞与支給日の設定が正しくありません。"), focus, 1, SimeFocus::SyoyoRow, r + 1);

    for (int r = 1; r <= k; ++r)
        if (!funcSyoyoMeiValid(in.syoyo[r - 1].name))
            return refuse(syoyoMeiRefusedMessage(), focus, 1, SimeFocus::SyoyoMei, r);

    // The same test seen from the bonus side: an unfinished round may not be dated before a salary
    // month that has started.
    for (int r = std::max(in.SyoyoKaisiKai, 1); r <= k; ++r) {
        if (f.SyoyoStart[r - 1] && f.SyoyoKakutei[r - 1])
            continue;
        for (int n = 12; n >= 1; --n)
            if (B(r) < S(n) && f.KyuyoStart[n - 1])
                return refuse(QStringLiteral("給与の最終開始月より前の賞与支給日が設定されています。"), focus, 1,
                              SimeFocus::SyoyoRow, r);
    }

    // The question stands last in the condition, so it appears only when the month differs and
    // there are stored social-insurance rows.
    if (in.KyuyoKaisiMM != stored.KyuyoKaisiMM && syahoHasRows &&
        !funcMsgDlg(QStringLiteral("給与開始月を変更する場合、過去の社会保険データ（随時改定情報）は参照できなくなります。,"
                                   "よろしいですか？"),
                    MsgKind::Confirmation)) {
        focus = {0, SimeFocus::KyuyoKaisiMM, 0};
        return false;
    }

    if (!nenchoCheck(in, f, stored, openedChoice, focus))
        return false;

    // December's closing date follows from its pay date and the closing day. It serves twice: for
    // the notice here and as a limit for the year-end pay date below.
    const TDateTime C = funcSimebiOf(S(12), in.Simebi);
    if (C > 0 && C != stored.KyuyoSimebi12) {
        int y = 0, m = 0, d = 0;
        decodeDate(C, y, m, d);
        funcMsgDlg(QStringLiteral("１２月の支給日が変更されました。,翌年度更新時にセットされる『締／支給日設定－前年１２月締日』は[") +
                       funcGenDtToGengo(kCaption, 0, C) + QStringLiteral("年%1月%2日]").arg(m).arg(d) +
                       QStringLiteral("になります。,翌年１月度の給与期間はこの日付の次の日から翌年１月度の締日までになります。,,"
                                      "※『締／支給日設定－前年１２月締日』は翌年度更新後でも変更可能です。"),
                   MsgKind::Information);
    }

    const TDateTime P = in.NenchoSikyubi;
    const QString afterClosing = QStringLiteral("年調支給日の設定が正しくありません。,,１２月給与締日以降の日付に変更して下さい。");
    const QString afterBonus = QStringLiteral("年調支給日の設定が正しくありません。,,最終賞与支給日以降の日付に変更して下さい。");
    // The limit is the later of the last bonus and December's closing, and the limit itself
    // passes. With closing on 20 December and a bonus on the 25th, the 24th is refused and the
    // 25th accepted; with the bonus on the 10th, the 20th is the first accepted day.
    if (k > 0 && B(k) > C) {
        if (P < B(k))
            return refuse(afterBonus, focus, 2, SimeFocus::NenchoSikyubi, 0);
    } else if (P < C) {
        return refuse(afterClosing, focus, 2, SimeFocus::NenchoSikyubi, 0);
    }
    return true;
}

}  // namespace wd::masters
