/*
 * Prints two employees' statements on each sheet, one above the other, by filling the same two
 * sets of labels again for every sheet. The run reads the layout, picks and recalculates the
 * employees, and only then reads their rows, so the statements show the new figures. Make builds
 * the sheet once; while the report runs, its handlers walk the key list in steps of two and fill
 * writes one half. Keys give the order, and the row table is only looked up by key.
 */
#include "yearend/ui/NenchoMeisaisyoForm.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/mDftPrForm.h"
#include "foundation/printing/mPrintForm1.h"
#include "platform/db/Database.h"
#include "yearend/NenchoPrintKit.h"
#include "yearend/ui/NenchoPrintParts.h"

#include <memory>

namespace wd::yearend {

TMeisaisyoForm::TMeisaisyoForm(std::vector<int> keys, QHash<int, TMeisaisyoRow> rows, TLayoutFile layout, int paper,
                               TEraTable eras)
    : keys_(std::move(keys)), rows_(std::move(rows)), layout_(std::move(layout)), paper_(paper), eras_(std::move(eras))
{
}

// The report has no data source: needData decides from next_ whether another sheet follows. The
// handlers capture this, so the form must live until the output is done.
void TMeisaisyoForm::Make()
{
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 15, 20, 10, 0, false, false, false, true,
                                false, false);
    TQRBand* d = MyReport->detail();
    // 297 mm less the margins of 10 and 15, so one detail band fills a sheet.
    d->height = 272;
    // The cut line across the sheet, 148.5 mm from its top.
    if (paper_ == 0) {
        TQRPrintable* s = nullptr;
        // The band begins 20 mm from the left and 10 mm from the top of the paper; both are taken
        // off to make the line run from edge to edge at half height.
        procQRLine(d, s, ThinPenWidth, -20, 148.5 - 10, 210, 0, 0, 0, 2, 3, 1);
    }
    for (int copy = 0; copy < 2; ++copy) {
        // The lowest shaded box ends at 126 in the upper copy and at 272 in the lower, exactly the
        // height of the band.
        const double dy = copy * LowerShift;
        for (double y : {50.0, 67.0, 84.0, 101.0}) {
            TQRPrintable* s = nullptr;
            procQRRect(d, s, ShadeColor, 0, dy + y, 175, 10, 0, ThinPenWidth, 5);
        }
        TQRPrintable* s = nullptr;
        procQRRect(d, s, ShadeColor, 125, dy + 121, 25, 5, 0, ThinPenWidth, 5);
        TLayoutBuild how;
        how.Dialect = TLayoutDialect::A;
        how.Dy = dy;
        copies_[copy] = procLayoutBuild(d, layout_, how);
    }
    MyReport->printIfEmpty = false;
    // Each pass over the report starts again at the first employee; without the reset a second
    // pass would find next_ at the end and print nothing.
    MyReport->beforePrint = [this] {
        PageCount = 0;
        next_ = 0;
        made_ = 0;
    };
    MyReport->needData = [this] { return next_ < keys_.size(); };
    // Five keys make three sheets, the last with an empty lower half. A key without a row also
    // leaves its half empty but keeps its place.
    d->beforePrint = [this](report::Band&, bool&) {
        for (int copy = 0; copy < 2; ++copy) {
            const size_t i = next_ + size_t(copy);
            const TMeisaisyoRow* row = nullptr;
            if (i < keys_.size()) {
                auto it = rows_.constFind(keys_[i]);
                if (it != rows_.constEnd())
                    row = &it.value();
            }
            fill(copy, row);
        }
        ++made_;
    };
    // Moves on only after the sheet is printed, as both halves are found from the same next_.
    d->afterPrint = [this](report::Band&, bool) { next_ += 2; };
}

// Clears the copy first, since its labels still hold the employee of the sheet before. A null row
// leaves it blank.
void TMeisaisyoForm::fill(int copy, const TMeisaisyoRow* row)
{
    const TLayoutCopy& c = copies_[copy];
    c.Clear();
    // An empty lower statement has no caption either.
    if (!row) {
        for (TQRLabel* l : c.Refund)
            l->text.clear();
        return;
    }
    const TMeisaisyoSlots s =
        funcMeisaisyoSlots(*row, KaisyaDef.SyoriNen, KaisyaDef.GengoKubun != 0, recordText(KaisyaDef.KaisyaMei), eras_);
    // The layout may hold fewer slots than there are texts, or leave some unset; those texts are
    // skipped.
    for (size_t i = 0; i < c.Slots.size() && i < s.Slot.size(); ++i)
        if (c.Slots[i])
            c.Slots[i]->text = s.Slot[i];
    for (TQRLabel* l : c.Refund)
        l->text = s.RefundCaption;
    // The layout's field texts show the copy's own employee.
    for (const auto& [field, label] : c.Bound)
        label->text = row->s(field);
}

bool funcNenchoMeisaisyoRun(const QList<int>& keys, int sort, int paper, int result)
{
    const QString caption = QString::fromUtf8(kMeisaisyoCaption);
    try {
        // A layout the file does not hold together prints nothing, and
        // nothing is recalculated for it.
        TLayoutFile layout = funcLayoutRead(QString::fromUtf8(kMeisaisyoFile), TLayoutDialect::A);
        const db::Database company(QStringLiteral("Kelton"));
        TNenchoRun run(caption);
        const TNenchoPick pick = run.Pick(keys, jnBumon | jnPost | jnNenchoData, sort == 1 ? orBumon : orCode);
        if (pick.Keys.empty()) {
            funcMsgDlg(QStringLiteral("対象データがありません。"), MsgKind::Information);
            procNenchoLeftOutShow(pick.LeftOut);
            return false;
        }
        if (!run.Recalc(pick.Keys))
            return false;
        TMeisaisyoForm form(pick.Keys, funcMeisaisyoRead(company, pick.Keys), std::move(layout), paper,
                            TEraTable(db::Database(QStringLiteral("KeltonHolder"))));
        // The lambda holds form by reference, which is enough because the output ends before this
        // function returns.
        return funcNenchoReportOutput(result, pick.LeftOut, [&form] { form.Make(); });
    } catch (const TLayoutFileError& e) {
        funcMsgDlg(e.message(), MsgKind::Error);
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("procPRNenchoMeisaisyo"));
    }
    return false;
}

void procPRNenchoMeisaisyo()
{
    auto dialog = funcNenchoPrintDialog();
    dialog->kcboxPaper->clear();
    // The order of the items matters: index 0, with the broken line, is the paper value 0 for
    // which Make draws the cut line.
    dialog->kcboxPaper->addItems({QStringLiteral("破線あり"), QStringLiteral("破線なし")});
    dialog->kcboxPaper->setCurrentIndex(0);
    dialog->gboxPaper->show();
    const int result = dialog->exec();
    if (result == mrCancel)
        return;
    const QList<int> keys = funcKeyList(PrnSelectKeys);
    if (keys.isEmpty()) {
        funcMsgDlg(QStringLiteral("対象データがありません。"), MsgKind::Information);
        return;
    }
    // Only printing and preview go on; other results of the dialog end here.
    if (result != mrOk && result != mrYes)
        return;
    const int sort = PrnSortKind, paper = PrnOption1;
    dialog.reset();
    funcNenchoMeisaisyoRun(keys, sort, paper, result);
}

}  // namespace wd::yearend
