/*
 * Turns the summary of payslip items by post into printable heads and lines, in portrait with
 * posts as columns or in landscape with posts as rows. procPRPostKoumokuSyukei lets procFreeRun
 * show the dialog, builds the choice from it, gathers the data once and hands procFreeOutput
 * callbacks for the text, the lines and the layout. The layout number must be the same in
 * gathering, lines and layout, as each of them depends on it.
 */
#include "analysis/ui/uPostkoumokuSyukei.h"

#include "analysis/ui/mPrintKikanSelect.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/printing/TextExport.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mText.h"
#include "payreports/ui/PrintOutput.h"
#include "platform/core/cp932.h"
#include "platform/db/DbError.h"

#include <QApplication>

#include <memory>

namespace wd::analysis {

namespace {

const QString kTitle = QStringLiteral("役職別明細項目集計表");

// A key of 0 or less stands for employees without a post. Names are cut by bytes, not characters:
// 14 bytes are seven characters of two bytes each.
QString postName(const TPsPost& p)
{
    return p.key > 0 ? funcMidByte(p.name, 1, 14) : QStringLiteral("役職なし");
}

}  // namespace

// Appends to both lists and does not clear them. The set of a line is the index of its head, taken
// from the size of heads just before the head is added, so each line finds the column captions it
// belongs to.
void funcPsPrintLines(const TPsData& d, const TFreeTotals& totals, int layout, QList<TFreeHead>& heads,
                      QList<TFreeLine>& lines)
{
    if (layout == 1) {
        const QList<TFreeRow> rows = funcFreeRows(d.items, totals);
        // A set lists indexes into d.posts, and a negative one stands for the total column. With
        // seven posts the first set is full and the total moves to a second set, where the item
        // names are repeated.
        for (const QList<int>& set : funcPsTateSets(int(d.posts.size()))) {
            TFreeHead h;
            for (int p : set) {
                h.upper << (p < 0 ? QString() : d.posts[p].code);
                h.lower << (p < 0 ? QStringLiteral("計") : postName(d.posts[p]));
            }
            const int s = int(heads.size());
            heads << h;
            for (const TFreeRow& r : rows) {
                TFreeLine l;
                l.set = s;
                // Only rows of kind Item refer to an entry of d.items; the others take their name
                // from their kind.
                l.total = r.kind != TFreeRowKind::Item;
                l.name = l.total ? funcFreeRowName(r.kind) : d.items[r.item].name;
                for (int p : set)
                    l.values << funcPsTateCell(d, r, p, true);
                lines << l;
            }
        }
        return;
    }
    const QList<TPsColumn> columns = funcPsYokoColumns(d.items, totals);
    for (int first = 0; first < columns.size(); first += kPsYokoColumnsPerSet) {
        // mid stops at the end of the list, so the last set may be shorter: with 12 columns a set,
        // 14 columns give sets of 12 and 2.
        const QList<TPsColumn> set = columns.mid(first, kPsYokoColumnsPerSet);
        TFreeHead h;
        for (const TPsColumn& c : set)
            h.upper << (c.kind == TFreeRowKind::Item ? d.items[c.item].name : funcFreeRowName(c.kind));
        const int s = int(heads.size());
        heads << h;
        // Runs one step past the last post on purpose: with seven posts, p = 7 becomes post -1,
        // the total row that closes each set.
        for (int p = 0; p <= d.posts.size(); ++p) {
            const int post = p < d.posts.size() ? p : -1;  // then the "計" row
            TFreeLine l;
            l.set = s;
            l.total = post < 0;
            l.name = post < 0 ? QStringLiteral("計") : postName(d.posts[post]);
            for (const TPsColumn& c : set)
                l.values << funcPsYokoCell(d, c, post, true);
            lines << l;
        }
    }
}

TFreeLayout funcPsLayout(const TPsData& d, int layout, const QString& makeDay)
{
    TFreeLayout f;
    f.title = kTitle;
    // stno and edno count from 1 and the cells from 0, so both must be at least 1 here.
    const TKikanMonth first = d.cells[std::size_t(d.stno - 1)], last = d.cells[std::size_t(d.edno - 1)];
    f.period = funcFreePeriodText(kTitle, first.year, first.month, last.year, last.month);
    f.makeDay = makeDay;
    const bool western = KaisyaDef.GengoKubun != 0;
    if (layout == 1) {
        f.orientation = 0;
        f.top = 10;
        f.bottom = 15;
        f.left = 20;
        f.right = 10;
        f.width = 180;
        f.rowHeight = 241.0 / 45;
        f.pageLeft = 163;
        f.unitLeft = 167.5;
        // The era form of the period text starts 4.5 further left than the western one.
        f.periodLeft = western ? 70 : 65.5;
        const double c = (180 - 20.5) / 7;
        f.columns = kPsTateColumnsPerSet;
        // Column places count from the left margin, while the grid below counts from the page
        // edge. With c about 22.8, values end at 42.3 for k = 0 and at 179 for k = 6, one short of
        // the width of 180.
        f.captionX = [c](int k) { return 20.5 + k * c + c / 2 - 0.5; };
        f.valueX = [c](int k) { return 20.5 + k * c + c - 1; };
        f.upperTop = 1;
        f.lowerTop = 5;
        f.grid.x1 = 20;
        f.grid.x2 = 200;
        f.grid.y1 = 30;
        f.grid.y2 = 278.5;
        f.grid.bars = {30, 278.5, 39.9};
        f.grid.rows = funcAnSteps(40, f.rowHeight - 0.05, 1, 44);
        // 40.5 is the margin of 20 plus the 20.5 of the name column; six more lines part the seven
        // columns.
        f.grid.columns = QList<double>{40.5} + funcAnSteps(40.5, c, 1, 6);
        return f;
    }
    // Landscape sets no margins, width or row height, so those keep the defaults of TFreeLayout.
    // The column places and the grid, with its left edge at 18, have to agree with them.
    f.pageLeft = 247;
    f.unitLeft = 251.5;
    f.periodLeft = western ? 112 : 107.5;
    const double c = (264 - 22.5) / 12;
    f.columns = kPsYokoColumnsPerSet;
    f.captionX = [c](int k) { return 22.5 + k * c + c / 2; };
    f.valueX = [c](int k) { return 22.5 + k * c + c - 1; };
    f.totalNameLeft = 9;
    f.grid.x1 = 18;
    f.grid.x2 = 282;
    f.grid.y1 = 30;
    f.grid.y2 = 199;
    f.grid.bars = {29.96, 199, 40};
    f.grid.rows = funcAnSteps(40, 5.3, 1, 29);
    f.grid.columns = QList<double>{40.5} + funcAnSteps(40.5, c, 1, 11);
    return f;
}

void procPRPostKoumokuSyukei()
{
    procFreeRun(kTitle, true, [](const TFreeRun& run) {
        const TmdlPrintKikanSelectDlg& d = *run.dialog;
        TPsChoice c;
        c.employees = funcPostKeysList(PrnSelectKeys);
        c.groups = d.Groups();
        c.totals = d.Totals();
        // Anything but index 1, also no selection, gives landscape.
        c.layout = d.krgrpOrientation->ItemIndex() == 1 ? 1 : 0;
        c.posts = funcPostKeysList(PrnPostKeys);
        c.entry = d.kcboxSikyuKai->currentIndex();
        c.stMonth = d.kpnlPrintKikan->StMonth();
        c.stno = d.kpnlPrintKikan->Stno();
        c.edno = d.kpnlPrintKikan->Edno();
        TPsData data;
        {
            WaitCursor wait;
            data = funcPostKoumokuGather(c);
        }
        const auto text = [&](QChar separator) {
            return c.layout == 1 ? funcPsTateText(data, c.totals) : funcPsYokoText(data, c.totals, separator);
        };
        // The callbacks borrow data and c by reference, so they may only be called while this
        // function is still running.
        procFreeOutput(
            run, data.noData, text,
            [&](QList<TFreeHead>& heads, QList<TFreeLine>& lines) { funcPsPrintLines(data, c.totals, c.layout, heads, lines); },
            [&] { return funcPsLayout(data, c.layout, run.makeDay); });
    });
}

}  // namespace wd::analysis
