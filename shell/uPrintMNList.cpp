/*
 * Prints the numbers of employees and their dependants as a ruled table. The print command narrows
 * the selection dialog through global variables, turns the chosen keys into open rows and has the
 * builder hang callbacks on the global MyReport. Printing then pulls the data: a pass begins by
 * rewinding the rows, and one detail band is a whole page that takes the next 30 lines. The rows
 * therefore have to outlive the report's use of them.
 */
#include "shell/uPrintMNList.h"

#include "foundation/core/uGfunc.h"
#include "foundation/forms/mDftForm.h"
#include "foundation/printing/mPrintForm1.h"
#include "platform/db/Database.h"
#include "shell/MNPrintParts.h"
#include "shell/core/MyNumberList.h"

#include <array>
#include <memory>

namespace wd {

namespace {

const QString kCaption = QStringLiteral("uPrintMNList");
constexpr int kLines = 30;
constexpr double kWidth = 180;
constexpr double kDetail = 242;

// The labels of one page's lines, filled before the detail band prints.
struct PageLines {
    std::array<std::array<TQRLabel*, 5>, kLines> cells{};
};

}  // namespace

void procMNListBuild(TMNListRows& rows, bool full, bool printDate, TDateTime makeDay)
{
    using namespace mnprint;
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 15, 20, 10, 0, false, true, true, true,
                                false, false);
    pageHeader(QStringLiteral("マイナンバー一覧表"), kWidth, printDate, makeDay);
    // Without the rewind, a second pass over the same report would find the rows at their end and
    // print no lines.
    MyReport->beforePrint = [&rows] {
        procPageNoClear();
        rows.Rewind();
    };
    MyReport->needData = [&rows] { return !rows.AtEnd(); };

    TQRBand* c = MyReport->columnHeader();
    c->height = 10;
    procQRRect(c, MyPrintable, ShadeColor, 0, 0, kWidth, 10, 0, ThinPenWidth, 5);
    // Each centre is the midpoint of a column between the rules drawn at the end: 22 and 60 give
    // 41, 128 and the full width of 180 give 154.
    const struct {
        const char* caption;
        double centre;
    } heads[] = {{"社員コード", 11}, {"社員名", 41}, {"扶養親族名", 79}, {"続柄", 113}, {"個人番号", 154}};
    for (const auto& h : heads)
        text(c, QString::fromUtf8(h.caption), h.centre, 3.5, 10, 2);

    TQRBand* d = MyReport->detail();
    d->height = kDetail;
    const double line = kDetail / kLines;
    // Shared, because the band's callback still needs the labels after this function has returned.
    auto lines = std::make_shared<PageLines>();
    for (int i = 0; i < kLines; ++i) {
        const double top = 2 + i * line;
        auto& cells = lines->cells[size_t(i)];
        cells[0] = text(d, QString(), 2, top, 10);
        cells[1] = text(d, QString(), 24, top, 10);
        cells[2] = text(d, QString(), 62, top, 10);
        cells[3] = text(d, QString(), 113, top, 10, 2);
        cells[4] = text(d, QString(), 154, top, 10, 2);
    }
    d->beforePrint = [&rows, full, lines](TQRBand&, bool&) {
        const QList<TMNListLine> page = rows.NextPage(kLines, full);
        for (int i = 0; i < kLines; ++i) {
            // Past the end of a short page value() gives an empty line, which blanks the labels
            // left from the page before.
            const TMNListLine l = page.value(i);
            const QString values[] = {l.SyainCD, l.SyainNM, l.Name, l.Zokugara, l.Number};
            for (int k = 0; k < 5; ++k)
                lines->cells[size_t(i)][size_t(k)]->text = values[k];
        }
    };

    pageRules(20, 30, 282, kWidth, kLines, line, {22, 60, 98, 128});
}

void procPrintMNList(const QString& keys, bool full)
{
    PrnRestrictKeys = keys;
    PrnAllRetired = 1;
    // Puts both globals back on every way out, cancelling included, so that this restriction does
    // not reach a later print.
    struct Reset {
        ~Reset()
        {
            PrnRestrictKeys.clear();
            PrnAllRetired = 0;
        }
    } reset;

    TmdlPrintForm1 dialog;
    dialog.FormCreate();
    dialog.kcboxSort->clear();
    dialog.kcboxSort->addItems({QStringLiteral("社員順"), QStringLiteral("部門順")});
    dialog.kcboxSort->setCurrentIndex(0);
    dialog.gboxPaper->hide();
    dialog.pnlLLeft2->hide();
    dialog.gboxMakeDay->show();
    const int result = dialog.exec();
    if (result == mrCancel)
        return;
    if (PrnSelectKeys.isEmpty()) {
        funcMsgDlg(QStringLiteral("対象データがありません。"), MsgKind::Information);
        return;
    }
    QList<int> chosen;
    // Empty pieces are dropped: "3,,7" gives 3 and 7.
    for (const QString& k : PrnSelectKeys.split(u',', Qt::SkipEmptyParts))
        chosen << k.toInt();
    // Declared outside the lambda because the report's callbacks keep a reference to it after the
    // lambda has returned.
    TMNListRows rows;
    mnprint::output(
        result,
        [&] {
            rows.Open(db::Database(QStringLiteral("Kelton")), chosen, PrnSortKind == 1 ? 1 : 0);
            if (rows.Count() == 0) {
                funcMsgDlg(QStringLiteral("対象データがありません。"), MsgKind::Information);
                return false;
            }
            procMNListBuild(rows, full, dialog.ChkbDate->isChecked(), MakeDay);
            return true;
        },
        kCaption, QStringLiteral("fcTableOpen"));
}

}  // namespace wd
