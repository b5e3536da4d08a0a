/*
 * Prints the access log as a ruled table whose detail band is one whole page. The print command
 * reads the log once the dialog is confirmed, and the builder creates the labels a single time and
 * hangs callbacks on the global MyReport. Those callbacks share a page state that holds the labels
 * and the index of the next row, and they refill the same labels for each page.
 */
#include "shell/uPrintMNLog.h"

#include "foundation/core/uGfunc.h"
#include "foundation/forms/mDftForm.h"
#include "foundation/printing/mPrint.h"
#include "platform/db/Database.h"
#include "shell/MNPrintParts.h"

#include <array>
#include <memory>

namespace wd {

namespace {

const QString kCaption = QStringLiteral("uPrintMNLog");
constexpr int kLines = 30;
constexpr double kWidth = 262;
constexpr double kDetail = 160;

struct PageLines {
    std::array<std::array<TQRLabel*, 5>, kLines> cells{};
    int next = 0;  // the first row of the next page
};

}  // namespace

void procMNLogBuild(const QList<TMNLogLine>& lines, bool printDate, TDateTime makeDay)
{
    using namespace mnprint;
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 10, 20, 15, 1, false, true, true, true,
                                false, false);
    pageHeader(QStringLiteral("マイナンバー管理履歴"), kWidth, printDate, makeDay);
    auto page = std::make_shared<PageLines>();
    // Starting again at row 0 lets the same report be run more than once; otherwise a second pass
    // would begin behind the last row.
    MyReport->beforePrint = [page] {
        procPageNoClear();
        page->next = 0;
    };
    // The log is held by reference and not copied, so the caller's list has to stay alive and
    // unchanged while the report runs. An empty list gives no detail band.
    MyReport->needData = [page, &lines] { return page->next < lines.size(); };

    TQRBand* c = MyReport->columnHeader();
    c->height = 10;
    procQRRect(c, MyPrintable, ShadeColor, 0, 0, kWidth, 10, 0, ThinPenWidth, 5);
    const struct {
        const char* caption;
        double from, to;
    } heads[] = {{"処理日時", 0, 35}, {"オペレータ", 35, 75}, {"コンピュータ名", 75, 122}, {"処理", 122, 156},
                 {"コメント", 156, 262}};
    // Headings stand midway between their column's edges: 0 and 35 give 17.5, the same place as
    // the date cells below.
    for (const auto& h : heads)
        text(c, QString::fromUtf8(h.caption), (h.from + h.to) / 2, 3.5, 10, 2);

    TQRBand* d = MyReport->detail();
    d->height = kDetail;
    const double line = kDetail / kLines;
    for (int i = 0; i < kLines; ++i) {
        const double top = 1 + i * line;
        auto& cells = page->cells[size_t(i)];
        cells[0] = text(d, QString(), 17.5, top, 8, 2);
        cells[1] = text(d, QString(), 36, top, 8);
        cells[2] = text(d, QString(), 76, top, 8);
        cells[3] = text(d, QString(), 123, top, 8);
        cells[4] = text(d, QString(), 157, top + 0.2, 6);
    }
    d->beforePrint = [page, &lines](TQRBand&, bool&) {
        for (int i = 0; i < kLines; ++i) {
            const int n = page->next + i;
            // Rows past the end still get written, as empty texts, to clear what the page before
            // left there. The date and operator functions are skipped for them, so they are not
            // called on a default line.
            const bool filled = n < lines.size();
            const TMNLogLine l = filled ? lines[n] : TMNLogLine();
            const QString values[] = {filled ? funcMNLogDate(l.ProcessDate) : QString(),
                                      filled ? funcMNLogOperator(l) : QString(), l.PcName, l.ProcessName, l.ProcessSub};
            for (int k = 0; k < 5; ++k)
                page->cells[size_t(i)][size_t(k)]->text = values[k];
        }
        // Moves on by a full page even when fewer rows were left: with 65 rows the pages start at
        // 0, 30 and 60, and 90 then ends the report.
        page->next += kLines;
    };

    pageRules(20, 30, 200, kWidth, kLines, line, {35, 75, 122, 156});
}

void procPrintMNLog()
{
    TmdlPrint dialog;
    dialog.FormCreate();
    const int result = dialog.exec();
    if (result == mrCancel)
        return;
    // Lives outside the lambda since the report refers to this very object; the lambda only
    // assigns its contents.
    QList<TMNLogLine> lines;
    mnprint::output(
        result,
        [&] {
            lines = funcMNLogAll(db::Database(QStringLiteral("Kelton")));
            if (lines.isEmpty()) {
                funcMsgDlg(QStringLiteral("対象データがありません。"), MsgKind::Information);
                return false;
            }
            procMNLogBuild(lines, dialog.ChkbDate->isChecked(), MakeDay);
            return true;
        },
        kCaption, QStringLiteral("fcTableOpen"));
}

}  // namespace wd
