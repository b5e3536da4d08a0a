/*
 * Prints one landscape sheet per municipality with the same form twice, left and right. The entry
 * gathers the dialog's answers, and the run collects the data, reads the layout and hands both to
 * the form. Make builds the labels, rings and number boxes once, and fill rewrites them for every
 * sheet, so whatever varies must be reset there. The data source only steps through the
 * municipalities; the full record is found again through its Index field.
 */
#include "yearend/ui/ShiharaiHokokusyoForm.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/core/uMNLog.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mDftPrForm.h"
#include "foundation/printing/mPrintTown.h"
#include "platform/db/Database.h"
#include "yearend/NenchoPrintKit.h"

#include <QApplication>

#include <memory>

namespace wd::yearend {

TSoukatsuForm::TSoukatsuForm(TSoukatsuData data, TSoukatsuChoice choice, TLayoutFile layout, int paper, TEraTable eras)
    : data_(std::move(data)), choice_(std::move(choice)), layout_(std::move(layout)), paper_(paper),
      eras_(std::move(eras)), towns_({QStringLiteral("Index"), QStringLiteral("SichousonCode"),
                                      QStringLiteral("SichousonMei"), QStringLiteral("ShiteiNo")})
{
    // Index leads the detail handler back to data_.Towns; the fields beside it can be named by the
    // layout, whose bound labels fill reads from this source.
    for (size_t i = 0; i < data_.Towns.size(); ++i) {
        const TSoukatsuTown& t = data_.Towns[i];
        towns_.appendRow({int(i), t.SichousonCode, t.SichousonMei, t.ShiteiNo});
    }
}

void TSoukatsuForm::Make()
{
    // All margins are zero, so the positions below are measured from the paper's own edge. The
    // detail of 200 mm leaves no room for a second one on the 210 mm sheet.
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 9, kPaperA4, 0, 0, 0, 0, 1, false, false, false, true,
                                false, false);
    MyReport->dataSource = &towns_;
    TQRBand* d = MyReport->detail();
    d->height = 200;
    if (paper_ == 0) {
        TQRPrintable* s = nullptr;
        // Half of the 297 mm width, the line between the two copies.
        procQRLine(d, s, ThinPenWidth, RightShift, 0, 0, 210, 0, 0, 2, 2, 1);
    }
    for (int copy = 0; copy < 2; ++copy) {
        const double dx = copy * RightShift;
        TLayoutBuild how;
        how.Dialect = TLayoutDialect::B;
        how.Dx = dx + 6.5;
        how.Dy = 9;
        how.FullWidth = 290.5;
        how.FullHeight = 200;
        how.Spread = true;
        how.Vertical = false;
        copies_[size_t(copy)] = procLayoutBuild(d, layout_, how);
        const auto& cells = copies_[size_t(copy)].Slots;
        // The layout's own position is kept because fill moves this label; shifting from the
        // current position instead would add up from sheet to sheet.
        if (cells.size() > 36 && cells[36])
            slot36Left_[size_t(copy)] = cells[36]->left;
        // Both rings are always made, the second 4 mm below the first; fill decides by the pen
        // which one shows.
        for (int mark = 0; mark < 2; ++mark) {
            TQRPrintable* s = nullptr;
            procQRLine(d, s, ThinPenWidth, dx + 119.5, 31 + 4 * mark, 20, 4, 0, 0, 0, 1, 1);
            rings_[size_t(copy)][size_t(mark)] = static_cast<TQRShape*>(s);
        }
        // The centres of the boxes stand 6.1 mm apart, in the left copy from 32.55 to 105.75.
        for (int j = 0; j < 13; ++j) {
            TQRLabel* l = nullptr;
            procQRLabel(d, l, QString(), dx + 32.55 + 6.1 * j, 24.5, 0, true, 2, 8, 0);
            boxes_[size_t(copy)][size_t(j)] = l;
        }
    }
    MyReport->beforePrint = [] { PageCount = 0; };
    // Both copies are filled from the same municipality, the one the data source stands on.
    d->beforePrint = [this](report::Band&, bool&) {
        const size_t i = size_t(towns_.fieldValue(QStringLiteral("Index")).toInt());
        for (int copy = 0; copy < 2; ++copy)
            fill(copy, data_.Towns[i]);
    };
}

// First brings the copy back to blank, then writes it, so that nothing of the previous
// municipality remains. The rings and the number boxes are kept apart from the layout's labels and
// are reset on their own.
void TSoukatsuForm::fill(int copy, const TSoukatsuTown& town)
{
    const TLayoutCopy& c = copies_[size_t(copy)];
    c.Clear();
    for (TQRLabel* l : boxes_[size_t(copy)])
        l->text.clear();
    for (TQRShape* r : rings_[size_t(copy)])
        r->pen.style = report::PenStyle::None;

    const auto cells = funcSoukatsuSlots(KaisyaDef, town, data_.Total, choice_, data_.Bank, eras_);
    // Slots and texts are matched by position up to the shorter list, and positions the layout
    // leaves unset are passed over.
    for (size_t s = 0; s < c.Slots.size() && s < cells.size(); ++s)
        if (c.Slots[s])
            c.Slots[s]->text = cells[s];
    for (const auto& [field, l] : c.Bound)
        l->text = towns_.fieldValue(field).toString();
    // A one-digit year stands in the middle of its two-digit box.
    if (c.Slots.size() > 36 && c.Slots[36])
        c.Slots[36]->left = slot36Left_[size_t(copy)] + (cells[36].size() == 1 ? 10 : 0);
    // Without permission to print the number the boxes stay empty as cleared above. A copy has
    // thirteen boxes, so funcNumberBoxes must not give more texts than that.
    if (choice_.PrintNumber) {
        const auto boxes = funcNumberBoxes(recordText(KaisyaDef.MNum));
        for (size_t j = 0; j < boxes.size(); ++j)
            boxes_[size_t(copy)][j]->text = boxes[j];
    }
    // Exactly one ring shows: the first for kind 0, the second for any other value.
    rings_[size_t(copy)][choice_.TeisyutuKbn == 0 ? 0 : 1]->pen.style = report::PenStyle::Solid;
}

// Returns false for an empty list, a layout that cannot be read and a database error alike, each
// after its own message.
bool funcSoukatsuRun(const QList<int>& towns, const TSoukatsuChoice& choice, int paper, int result)
{
    const QString caption = QString::fromUtf8(kHokokusyoCaption);
    try {
        TNenchoDateRec dates;
        procNenchoDateSet(KaisyaDef, dates);
        const db::Database company(QStringLiteral("Kelton"));
        TSoukatsuData data = funcSoukatsuData(company, towns, choice, KaisyaDef, dates);
        if (data.Towns.empty()) {
            funcMsgDlg(QStringLiteral("対象データがありません。"), MsgKind::Information);
            return false;
        }
        TLayoutFile layout;
        try {
            layout = funcLayoutRead(QStringLiteral("ShiharaiHokokusyo18.txt"), TLayoutDialect::B);
        } catch (const TLayoutFileError& e) {
            funcMsgDlg(e.message(), MsgKind::Error);
            return false;
        }
        TSoukatsuForm form(std::move(data), choice, std::move(layout), paper,
                           TEraTable(db::Database(QStringLiteral("KeltonHolder"))));
        // Comes after form so that it closes first, while the labels' data source and handlers are
        // still there.
        TReportScope reportScope;
        form.Make();
        const bool output = funcReportOutput(result);
        // A cancelled output writes no log row, and neither does a sheet printed without the
        // number. One row covers the whole run, however many municipalities it held.
        if (output && choice.PrintNumber)
            procMNLogOperatorRow(caption, QStringLiteral("法人(個人)番号が印刷されました。"));
        return output;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("procPRShiharaiHokokusyo"));
    }
    return false;
}

void procPRShiharaiHokokusyo()
{
    PrnSelectKbn = 0;
    auto dialog = std::make_unique<TmdlPrintTown>(QApplication::activeWindow());
    TmdlPrintTown& d = *dialog;
    d.setWindowTitle(QString::fromUtf8(kHokokusyoCaption));
    d.FormCreate();
    d.gboxMonth->hide();
    // The paper choice takes the place of the month group, which this form does not ask for.
    d.gboxPaper->setGeometry(d.gboxMonth->geometry());
    d.kcboxPaper->setCurrentIndex(0);
    d.gboxBank->show();
    d.ChkBank->show();
    d.ChkBank->setChecked(true);
    d.krgrpTeisyutuKbn->show();
    d.krgrpTeisyutuKbn->SetItemIndex(0);
    d.gboxBlank->show();
    d.chkBlankPrn->setChecked(true);
    d.gboxJinin->show();
    d.chkTaisyoku->setChecked(false);
    d.krgrpDataKbn->show();
    d.krgrpDataKbn->SetItemIndex(0);
    d.gboxPayKbn->show();
    d.kedtPayKbn->setText(QStringLiteral("月給"));
    d.kedtKijitu->setText(funcKijituText(KaisyaDef.Sikyubi));
    // The choice to print the number is offered only under the same two conditions that are tested
    // again when the answers are read.
    d.gBoxPrintMyNum->setVisible(KaisyaDef.MNUse && OpMNAdmin);
    d.resize(d.width(), 604);
    const int result = d.exec();
    if (result != mrOk && result != mrYes)
        return;
    const QList<int> towns = funcKeyList(PrnSelectKeys);
    if (towns.isEmpty()) {
        funcMsgDlg(QStringLiteral("市町村が選択されていません。,リスト項目がない場合は、市町村設定にて登録後、,"
                                  "社員設定で納付先を指定して下さい。"),
                   MsgKind::Information);
        return;
    }
    // Everything the run needs is copied out of the widgets before the dialog is destroyed below.
    TSoukatsuChoice c;
    c.PrintMakeDay = d.ChkbDate->isChecked();
    c.MakeDay = MakeDay;
    c.PrintBank = PrnOption3 == 1;
    // Only index 1 gives 1; the first item, or no item chosen, counts as 0.
    c.TeisyutuKbn = d.krgrpTeisyutuKbn->ItemIndex() == 1 ? 1 : 0;
    c.AllRecipients = d.chkTaisyoku->isChecked();
    c.Unset = d.chkBlankPrn->isChecked();
    c.DataKbn = d.krgrpDataKbn->ItemIndex() == 1 ? 1 : 0;
    c.PayKbn = d.kedtPayKbn->text();
    c.Kijitu = d.kedtKijitu->text();
    // The company's number only where it is in use and this operator
    // administers the numbers.
    c.PrintNumber = KaisyaDef.MNUse && OpMNAdmin && d.kcboxPrint1->isChecked();
    const int paper = PrnOption2;
    dialog.reset();
    funcSoukatsuRun(towns, c, paper, result);
}

}  // namespace wd::yearend
