/*
 * Turns the gathered trend data into print heads, lines and a page layout, and runs the print
 * command. procPRKoumokuSuiiList copies the dialog's choices into a TKsChoice, gathers once, and
 * gives procFreeOutput callbacks that make the text, the lines or the layout from that one result.
 * All three callbacks must get the same per-person flag, the opposite of zentai, or employee
 * headings and layout disagree.
 */
#include "analysis/ui/ukoumokuSuiiList.h"

#include "analysis/ui/mPrintKikanSelect.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/printing/TextExport.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mText.h"
#include "payreports/ui/PrintOutput.h"
#include "platform/db/DbError.h"

#include <QApplication>

#include <memory>

namespace wd::analysis {

namespace {

const QString kTitle = QStringLiteral("明細項目推移表");

}  // namespace

// Each table appends one head, and its lines carry that head's index in set, so heads already in
// the list do not upset the link. Unchosen months stay as empty captions and values, which keeps
// all twelve columns in place.
void funcKsPrintLines(const TKsData& d, bool perPerson, QList<TFreeHead>& heads, QList<TFreeLine>& lines)
{
    const std::array<QString, 12> captions = funcKsCaptions(d);
    for (const TKsTable& t : d.tables) {
        TFreeHead h;
        if (perPerson)
            h.employee = funcTrim(t.code) + QStringLiteral(" ") + t.name;
        for (const QString& c : captions)
            h.upper << c;
        h.totalCaption = QStringLiteral("計");
        const int set = int(heads.size());
        heads << h;
        for (const TKsLine& l : t.lines) {
            TFreeLine line;
            line.set = set;
            line.total = l.kind != TFreeRowKind::Item;
            line.name = l.name;
            for (const std::optional<Currency>& v : l.cells)
                line.values << funcKsValueText(l, v, true);
            line.total2 = funcKsValueText(l, l.total, true);
            lines << line;
        }
    }
}

TFreeLayout funcKsLayout(const TKsData& d, bool perPerson, const QString& makeDay)
{
    TFreeLayout f;
    f.title = kTitle;
    f.titleLeft = 108;
    f.kind = perPerson ? QStringLiteral("（個人別計）") : QStringLiteral("（全体計）");
    f.kindLeft = 150;
    f.companyTop = perPerson ? 10 : 15;
    f.employeeLine = perPerson;
    f.pageLeft = perPerson ? 247 : -1;
    f.unitLeft = 251.5;
    // Needs stno and edno within 1 to 12, as funcKoumokuSuiiGather clamps them.
    const TKikanMonth first = d.cells[std::size_t(d.stno - 1)], last = d.cells[std::size_t(d.edno - 1)];
    f.period = funcFreePeriodText(kTitle, first.year, first.month, last.year, last.month);
    f.periodLeft = KaisyaDef.GengoKubun != 0 ? 108.5 : 103.5;
    f.makeDay = makeDay;
    // Twelve month columns share the 222.5 between 38.5 and 261, about 18.54 each. With k = 1 a
    // value ends at 20.5 + 18.54 + 17.54 = 56.58, just left of the first column's edge at 57.04.
    const double w = (264 - 41.5) / 12;
    f.captionX = [w](int k) { return 20.5 + k * w + w / 2 + 1; };
    f.valueX = [w](int k) { return 20.5 + k * w + (w - 1); };
    f.totalCaptionX = 254;
    f.totalValueX = 263;
    f.grid.x1 = 18;
    f.grid.x2 = 282;
    f.grid.y1 = 30;
    f.grid.y2 = 199;
    f.grid.bars = {29.96, 40, 199};
    // Thirty rows of 5.3 fill the 159 between 40 and 199.
    f.grid.rows = funcAnSteps(40, 5.3, 1, 29);
    f.grid.columns = QList<double>{38.5, 261} + funcAnSteps(38.5, w, 1, 11);
    return f;
}

void procPRKoumokuSuiiList()
{
    procFreeRun(kTitle, false, [](const TFreeRun& run) {
        const TmdlPrintKikanSelectDlg& d = *run.dialog;
        TKsChoice c;
        c.employees = funcPostKeysList(PrnSelectKeys);
        c.groups = d.Groups();
        c.totals = d.Totals();
        c.zentai = d.krbtnZentai->isChecked();
        c.entry = d.kcboxSikyuKai->currentIndex();
        c.stMonth = d.kpnlPrintKikan->StMonth();
        c.stno = d.kpnlPrintKikan->Stno();
        c.edno = d.kpnlPrintKikan->Edno();
        TKsData data;
        {
            WaitCursor wait;
            data = funcKoumokuSuiiGather(c);
        }
        // The text is the same whatever the separator: the export splits it.
        procFreeOutput(
            run, data.noData, [&](QChar) { return funcKoumokuSuiiText(data, !c.zentai); },
            [&](QList<TFreeHead>& heads, QList<TFreeLine>& lines) { funcKsPrintLines(data, !c.zentai, heads, lines); },
            [&] { return funcKsLayout(data, !c.zentai, run.makeDay); });
    });
}

}  // namespace wd::analysis
