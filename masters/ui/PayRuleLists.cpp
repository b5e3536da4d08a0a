/*
 * Builds four lists of the pay rules into MyReport and carries a list from the print dialog to its
 * output. Each builder loads what it will show into a shared vector, returns false with a message
 * when that is empty, and gives the report a source whose Row field is an index into the vector.
 * Labels are made once and blank; startPage fills those of the page header and beforePrint those
 * of the detail, both finding their entry through currentRow(). The callbacks run after the
 * builder has returned, so they hold the vector by shared pointer. listRows is common to all
 * builders, so only one list can be live at a time.
 */
#include "masters/ui/PayRuleLists.h"

#include "masters/Formulas.h"
#include "masters/PayItemPrint.h"
#include "masters/PayslipLayouts.h"
#include "masters/UnitPrices.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/printing/ListPrint.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mDftPrForm.h"
#include "foundation/printing/mPrint.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QApplication>

#include <memory>

namespace wd::masters {

namespace {

const QString kFont = QStringLiteral("ＭＳ 明朝");

// The rows of the list being built: the report reads "Row", an index into
// what the builder keeps, and the values its groups break on.
std::unique_ptr<report::ListDataSource> listRows;

// Storing the new source frees the previous one, together with whatever an earlier report still
// points to. The caller gets a plain pointer for the report and the group expressions and must not
// delete it.
report::ListDataSource* newRows(const QStringList& fields)
{
    listRows = std::make_unique<report::ListDataSource>(fields);
    return listRows.get();
}

// The callbacks use the result as a vector index without a check. That holds because each builder
// stores the positions 0 to size - 1 and stops before this point when its vector is empty.
int currentRow()
{
    return listRows ? listRows->fieldValue(QStringLiteral("Row")).toInt() : 0;
}

// A width of 0 or less makes the label size itself to its text; centring or right-aligning within
// a column needs a real width. The label is handed back so that a callback can set its text later.
TQRLabel* label(TQRBand* band, const QString& text, double left, double top, double size = 10, int style = 0,
                int alignment = 0, double width = 0)
{
    TQRLabel* l = nullptr;
    procQRLabel(band, l, text, left, top, width, width <= 0, alignment, size, style);
    return l;
}

TQRLabel* centred(TQRBand* band, const QString& text, double left, double width, double top, double size = 10,
                  int style = 0)
{
    return label(band, text, left, top, size, style, 2, width);
}

void rule(TQRBand* band, double x1, double y1, double x2, double y2)
{
    band->addLine(x1, y1, x2, y2, report::Pen{0, report::PenStyle::Solid, LineColor});
}

void shade(TQRBand* band, double left, double top, double width, double height)
{
    TQRPrintable* shape = nullptr;
    procQRRect(band, shape, ShadeColor, left, top, width, height, 0, 1, 5);
}

// The company name as the record holds it.
QString companyName()
{
    return recordText(KaisyaDef.KaisyaMei);
}

// The number is padded to five places, so page 3 gives "Page:" and four blanks before the 3 and
// the text keeps its length in a fixed-width font.
QString pageText()
{
    return QString::asprintf("Page:%5d", MyReport->pageNumber());
}

// The page header every list shares: the title centred over the line, the
// company name and, when asked for, the creation date right-aligned; the
// page label, filled at every page, is given back.
TQRLabel* listPageHeader(const QString& title, double width, double textSize, double pageLeft, const PrintDate& date)
{
    // Needs MyReport to be the new report already, as the title and labels go straight onto it.
    listprint::pdfTitle(title);
    TQRBand* h = MyReport->pageHeader();
    h->height = 20;
    centred(h, title, 0, width, 2, 16, fsBold);
    label(h, companyName(), 0, 5, textSize);
    if (date.print)
        label(h, creationDateText(date.day), 0, 15, textSize, 0, 1, width);
    return label(h, QString(), pageLeft, 10, textSize);
}

// A group of no height that starts a new page whenever its value changes.
void newPageGroup(report::Expression expression)
{
    TQRGroup* group = MyReport->addGroup(std::move(expression));
    // With no height the group prints nothing and takes no room from the ruled lines. The break
    // comes on any change of value, so the rows must arrive with equal values side by side.
    group->header.height = 0;
    group->header.forceNewPage = true;
}

}  // namespace

QString creationDateText(TDateTime day)
{
    return funcMakeDayText(day, QString());
}

// Runs the whole print command: dialog, build, output. Leaving the dialog in any way other than
// its two output buttons ends here, before any data is read.
void procListPrintRun(QWidget* parent, const QString& caption, const std::function<bool(const PrintDate&)>& build)
{
    TmdlPrint dialog(parent);
    dialog.FormCreate();
    const int result = dialog.exec();
    if (result != mrOk && result != mrYes)
        return;
    // Read after exec() has returned, so that the choices just made in the dialog count; the
    // builder gets them as a plain value.
    const PrintDate date{dialog.ChkbDate->isChecked(), MakeDay};
    listprint::output(
        result,
        [&] {
            // Lives as long as the build alone, so the wait cursor is gone before the printing or
            // the preview starts.
            const WaitCursor wait;
            return build(date);
        },
        caption, QStringLiteral("btnF3Click"));
}

// ---------------------------------------------------------------------------
// Pay items

bool procKoumokuPrnCreate(const db::Database& company, const PrintDate& date)
{
    const int companyKey = readCompanyKey(company);
    const ItemLink link = readItemLink(company);
    // Shared, because startPage and beforePrint read the rows long after this function has
    // returned; their copies of the pointer keep the vector alive as long as the report holds the
    // callbacks.
    auto rows = std::make_shared<std::vector<RowValues>>(payItemPrintRows(company, companyKey));
    if (rows->empty()) {
        funcMsgDlg(QStringLiteral("明細項目データが１件も登録されていません。"), MsgKind::Information);
        return false;
    }
    // Filled in a pass of its own, so that the cell texts below can name any listed item,
    // including one further down the list.
    QHash<int, QString> names;
    for (const RowValues& r : *rows)
        names.insert(r.i(QStringLiteral("SearchKey")), r.s(QStringLiteral("ItemMei")));
    // All texts are worked out before printing. cells and rows run in parallel, and the one Row
    // index serves both, so nothing may be skipped or sorted in between.
    auto cells = std::make_shared<std::vector<PayItemPrintCells>>();
    for (const RowValues& r : *rows)
        cells->push_back(payItemPrintCells(r, link, names));

    MyReport = funcReportCreate(kFont, 10, kPaperA4, 10, 10, 15, 6, 1, false, true, true, true, false, false);
    report::ListDataSource* ds = newRows({QStringLiteral("Kind"), QStringLiteral("Group"), QStringLiteral("Row")});
    // Kind and Group are repeated in the source only for the page break; everything printed is
    // looked up through Row.
    for (size_t i = 0; i < rows->size(); ++i)
        ds->appendRow({(*rows)[i].i(QStringLiteral("ShikyuKubun")), (*rows)[i].i(QStringLiteral("ItemGroup")), int(i)});
    MyReport->dataSource = ds;

    constexpr double kWidth = 276;
    // Besides the page label handed back, two more header labels are added. All three start blank
    // and are filled at the start of a page.
    TQRLabel* page = listPageHeader(QStringLiteral("明細項目マスター一覧表"), kWidth, 8, 258, date);
    TQRLabel* kindLine = label(MyReport->pageHeader(), QString(), 0, 10, 8);
    TQRLabel* groupLine = label(MyReport->pageHeader(), QString(), 0, 15, 8);

    // Column boundaries, from the left edge of the 276 mm line.
    static const double bounds[] = {0,   20,  34,  54,  60,  66,  72,  78,  85,  100, 128, 145, 156, 172, 177,
                                    191, 206, 221, 226, 231, 236, 241, 246, 251, 256, 261, 266, 271, 276};
    TQRBand* ch = MyReport->columnHeader();
    ch->height = 10;
    shade(ch, 0, 0, kWidth, 10);
    const auto head = [&](int col, const QString& text, double top = 3) {
        centred(ch, text, bounds[col], bounds[col + 1] - bounds[col], top, 8);
    };
    head(0, QStringLiteral("項目名"));
    head(1, QStringLiteral("略称"));
    head(2, QStringLiteral("システム区分"));
    // Spans columns 3 to 6, from 54 to 78, in the upper half of the header; the four pay systems
    // stand below it in the lower half.
    centred(ch, QStringLiteral("支給形態"), 54, 24, 0.8, 8);
    const char* const systems[] = {"月給", "日月", "日給", "時給"};
    for (int i = 0; i < 4; ++i)
        head(3 + i, QString::fromUtf8(systems[i]), 5.6);
    head(7, QStringLiteral("項目"), 0.8);
    head(7, QStringLiteral("単位"), 5.6);
    head(8, QStringLiteral("項目属性"));
    head(9, QStringLiteral("印字区分"));
    head(10, QStringLiteral("基礎日数扱"));
    head(11, QStringLiteral("集計"), 0.8);
    head(11, QStringLiteral("区分"), 5.6);
    // Kept blank here because its wording depends on the kind and group of the page; startPage
    // sets it.
    TQRLabel* insuranceHead = centred(ch, QString(), 156, 16, 3, 8);
    procQRLabelTate(ch, QStringLiteral("昇給遅"), 8, 173.2, 0.8, 3, 2.8, 0);
    head(14, QStringLiteral("単価種類"));
    head(15, QStringLiteral("項目種類"));
    head(16, QStringLiteral("端数区分"));
    const char* const flags[] = {"課税", "報酬", "月変", "雇保", "賞与", "日割", "休支", "休控", "印刷", "役員", "遡及"};
    for (int i = 0; i < kPrintFlagColumns; ++i)
        procQRLabelTate(ch, QString::fromUtf8(flags[i]), 8, 222.2 + 5 * i, 0.5, 3, 4.5, 0);

    // Ruled in advance for 30 lines: the frame, a rule under every line and
    // the column boundaries (the pay systems share their heading).
    constexpr double kLine = 160.0 / 30;
    // Page coordinates: the table starts at 30, its lines at 40, and 30 lines of 5.333 end at 200.
    constexpr double left = 15, top = 30, bottom = 30 + 10 + 160;
    TQRBand* pg = MyReport->page();
    rule(pg, left, top, left + kWidth, top);
    // 31 rules, the first under the column header and the last as the foot of the frame.
    for (int i = 0; i <= 30; ++i)
        rule(pg, left, top + 10 + i * kLine, left + kWidth, top + 10 + i * kLine);
    rule(pg, left + 54, top + 5, left + 78, top + 5);
    for (double b : bounds) {
        // The boundaries at 60, 66 and 72 start at 35, half way down the header, so that they do
        // not cut through the shared heading. Comparing doubles for equality works as the values
        // come from the same literals.
        const bool underSystems = b == 60 || b == 66 || b == 72;
        rule(pg, left + b, underSystems ? top + 5 : top, left + b, bottom);
    }

    TQRBand* d = MyReport->detail();
    // Must equal the spacing of the page's rules, since the row text is placed by the band and the
    // rules by the page.
    d->height = kLine;
    // Gives an empty label for a column: the two name columns start 1 inside the boundary, the
    // others are centred between their boundaries.
    const auto cell = [&](int col, bool leftAligned = false) {
        if (leftAligned)
            return label(d, QString(), bounds[col] + 1, 1, 8);
        return centred(d, QString(), bounds[col], bounds[col + 1] - bounds[col], 1, 8);
    };
    TQRLabel* name = cell(0, true);
    TQRLabel* shortName = cell(1, true);
    TQRLabel* system = cell(2);
    TQRLabel* taikei[4];
    for (int i = 0; i < 4; ++i)
        taikei[i] = cell(3 + i);
    TQRLabel* unit = cell(7);
    TQRLabel* attribute = cell(8);
    TQRLabel* printRule = cell(9);
    TQRLabel* baseDays = cell(10);
    TQRLabel* tally = cell(11);
    TQRLabel* insurance = cell(12);
    TQRLabel* lag = cell(13);
    TQRLabel* priceKind = cell(14);
    TQRLabel* itemKind = cell(15);
    TQRLabel* rounding = cell(16);
    TQRLabel* flagCells[kPrintFlagColumns];
    for (int i = 0; i < kPrintFlagColumns; ++i)
        flagCells[i] = cell(17 + i);

    // Packs kind and group into one number, for example kind 1 and group 2 into 12. The values
    // stay distinct as long as the group is from 0 to 9.
    newPageGroup([ds] {
        return ds->fieldValue(QStringLiteral("Kind")).toInt() * 10 + ds->fieldValue(QStringLiteral("Group")).toInt();
    });

    // Takes the whole startPage slot, so the page number has to be written here too. The row it
    // reads is the one that opens the page, and the page break guarantees that its kind and group
    // hold for the rest of the page.
    MyReport->startPage = [=] {
        const RowValues& r = (*rows)[size_t(currentRow())];
        const int kind = r.i(QStringLiteral("ShikyuKubun"));
        const int grp = r.i(QStringLiteral("ItemGroup"));
        kindLine->text = printPayKindLine(kind);
        groupLine->text = printGroupLine(grp);
        insuranceHead->text = printInsuranceHeading(kind, grp);
        page->text = pageText();
    };
    // The same labels serve all rows, so each of them is assigned here, blank texts included; one
    // left out would keep the text of the row before.
    d->beforePrint = [=](TQRBand&, bool&) {
        const PayItemPrintCells& c = (*cells)[size_t(currentRow())];
        name->text = c.name;
        shortName->text = c.shortName;
        system->text = c.system;
        for (int i = 0; i < 4; ++i)
            taikei[i]->text = c.taikei[size_t(i)];
        unit->text = c.unit;
        attribute->text = c.attribute;
        printRule->text = c.printRule;
        baseDays->text = c.baseDays;
        tally->text = c.tally;
        insurance->text = c.insurance;
        lag->text = c.lag;
        priceKind->text = c.priceKind;
        itemKind->text = c.itemKind;
        rounding->text = c.rounding;
        for (int i = 0; i < kPrintFlagColumns; ++i)
            flagCells[i]->text = c.flags[size_t(i)];
    };
    return true;
}

// ---------------------------------------------------------------------------
// Formulas

bool procKeisanSikiReport(const db::Database& company, const PrintDate& date)
{
    struct Row {
        int kind, group;
        QString name;
        FormulaTexts display;
        int rounding;
    };
    auto rows = std::make_shared<std::vector<Row>>();
    // The loops put the rows in blocks: salary payments, salary deductions, bonus payments, bonus
    // deductions. The page break below depends on this order, as a block split in two would open a
    // page twice.
    for (int kind : {kSalary, kBonus})
        for (int group : {kPayment, kDeduction})
            for (const FormulaItemRow& r : formulaItems(company, kind, group))
                rows->push_back({kind, group, r.name, r.display, r.rounding});
    if (rows->empty()) {
        funcMsgDlg(QStringLiteral("計算式データが１件も登録されていません。"), MsgKind::Information);
        return false;
    }
    MyReport = funcReportCreate(kFont, 10, kPaperA4, 10, 10, 20, 15, 1, false, true, true, true, false, false);
    report::ListDataSource* ds = newRows({QStringLiteral("Kind"), QStringLiteral("Group"), QStringLiteral("Row")});
    for (size_t i = 0; i < rows->size(); ++i)
        ds->appendRow({(*rows)[i].kind, (*rows)[i].group, int(i)});
    MyReport->dataSource = ds;

    constexpr double kWidth = 262;
    TQRLabel* page = listPageHeader(QStringLiteral("計算式設定マスター一覧表"), kWidth, 10, 236, date);
    TQRLabel* kindLine = label(MyReport->pageHeader(), QString(), 0, 10, 10);
    TQRLabel* groupLine = label(MyReport->pageHeader(), QString(), 0, 15, 10);

    // Columns: name, the three formulas, rounding.
    constexpr double kFormulaLeft = 40, kRoundLeft = 242;
    TQRBand* ch = MyReport->columnHeader();
    ch->height = 14;
    shade(ch, 0, 0, kWidth, 14);
    rule(ch, 0, 0, kWidth, 0);
    rule(ch, 0, 14, kWidth, 14);
    for (double x : {0.0, kFormulaLeft, kRoundLeft, kWidth})
        rule(ch, x, 0, x, 14);
    // The three formula headings are stacked in one column in the order of the texts in a row:
    // condition, result when true, result when false.
    centred(ch, QStringLiteral("項目名"), 0, kFormulaLeft, 5, 9);
    centred(ch, QStringLiteral("条件式"), kFormulaLeft, kRoundLeft - kFormulaLeft, 0.5, 9);
    centred(ch, QStringLiteral("計算式（条件式が真の場合）"), kFormulaLeft, kRoundLeft - kFormulaLeft, 5, 9);
    centred(ch, QStringLiteral("計算式（条件式が偽の場合）"), kFormulaLeft, kRoundLeft - kFormulaLeft, 9.5, 9);
    centred(ch, QStringLiteral("端数設定"), kRoundLeft, kWidth - kRoundLeft, 5, 9);

    TQRBand* d = MyReport->detail();
    // Rules are part of the band here, not of the page, so the grid ends with the last row. The
    // six text lines start 4.1 apart, the last at 0.8 + 5 * 4.1 = 21.3, which leaves room above
    // the rule at 26.
    d->height = 26;
    rule(d, 0, 26, kWidth, 26);
    for (double x : {0.0, kFormulaLeft, kRoundLeft, kWidth})
        rule(d, x, 0, x, 26);
    TQRLabel* name = label(d, QString(), 1, 1, 9);
    TQRLabel* lines[6];
    for (int i = 0; i < 6; ++i)
        lines[i] = label(d, QString(), kFormulaLeft + 1, 0.8 + i * 4.1, 9);
    TQRLabel* rounding = centred(d, QString(), kRoundLeft, kWidth - kRoundLeft, 1, 9);

    // Same packing as in the pay item list; both parts come from the loops above, so each block
    // starts on a new page.
    newPageGroup([ds] {
        return ds->fieldValue(QStringLiteral("Kind")).toInt() * 10 + ds->fieldValue(QStringLiteral("Group")).toInt();
    });
    MyReport->startPage = [=] {
        const Row& r = (*rows)[size_t(currentRow())];
        kindLine->text = r.kind != 0 ? QStringLiteral("支給区分：賞与") : QStringLiteral("支給区分：給与");
        groupLine->text = r.group == kPayment ? QStringLiteral("項目グループ：支給") : QStringLiteral("項目グループ：控除");
        page->text = pageText();
    };
    d->beforePrint = [=](TQRBand&, bool&) {
        const Row& r = (*rows)[size_t(currentRow())];
        name->text = r.name;
        // Two lines of 140 bytes each; text beyond byte 280 is not printed.
        for (int f = 0; f < 3; ++f) {
            lines[2 * f]->text = funcMidByte(r.display[size_t(f)], 1, 140);
            lines[2 * f + 1]->text = funcMidByte(r.display[size_t(f)], 141, 280);
        }
        static const char* const words[] = {"既定値", "切り上げ", "四捨五入", "切り捨て"};
        // The stored value picks the word, 2 giving the third one. A value outside 0 to 3 leaves
        // the cell blank instead of reading past the table.
        rounding->text = r.rounding >= 0 && r.rounding <= 3 ? QString::fromUtf8(words[r.rounding]) : QString();
    };
    return true;
}

// ---------------------------------------------------------------------------
// Unit prices

bool procKeisanTankaReport(const db::Database& company, const PrintDate& date)
{
    struct Price {
        RowValues row;
        std::vector<UnitPricePrintEntry> entries;
    };
    auto prices = std::make_shared<std::vector<Price>>();
    db::Query q(company, QStringLiteral("SELECT * FROM mKeisanT WHERE ItemAttr <> 0 ORDER BY SearchKey"));
    for (q.open(); !q.eof(); q.next()) {
        // The row is copied out before q moves on, and its SearchKey then drives a second query
        // for the entries while q stays open.
        Price p{RowValues::read(q), {}};
        p.entries = unitPricePrintEntries(company, p.row.i(QStringLiteral("SearchKey")));
        prices->push_back(std::move(p));
    }
    if (prices->empty()) {
        funcMsgDlg(QStringLiteral("計算単価データが１件も登録されていません。"), MsgKind::Information);
        return false;
    }
    MyReport = funcReportCreate(kFont, 10, kPaperA4, 10, 10, 20, 15, 1, false, true, true, true, false, false);
    report::ListDataSource* ds = newRows({QStringLiteral("Key"), QStringLiteral("Row")});
    // One source row per price. The key is there for the page break, and with it each price gets a
    // page.
    for (size_t i = 0; i < prices->size(); ++i)
        ds->appendRow({(*prices)[i].row.i(QStringLiteral("SearchKey")), int(i)});
    MyReport->dataSource = ds;

    constexpr double kWidth = 262;
    TQRLabel* page = listPageHeader(QStringLiteral("計算単価マスター一覧表"), kWidth, 10, 236, date);
    TQRLabel* nameLine = label(MyReport->pageHeader(), QString(), 0, 12, 10);
    MyReport->columnHeader()->height = 10;

    TQRBand* d = MyReport->detail();
    // One detail band is a whole page of content here, so there is nothing to rule per line.
    d->height = 159;
    // Draws the fixed captions at once and returns the four value labels in the order of the
    // captions; the indexes used in beforePrint follow that order.
    const auto block = [&](const QString& heading, double left) {
        label(d, heading, left, 2, 10);
        std::array<TQRLabel*, 4> values{};
        const char* const captions[] = {"項目単位", "計算区分", "端数単位", "端数区分"};
        for (int i = 0; i < 4; ++i) {
            label(d, QString::fromUtf8(captions[i]), left + 5, 8 + i * 5.5, 10);
            values[size_t(i)] = label(d, QString(), left + 30, 8 + i * 5.5, 10);
        }
        return values;
    };
    const auto first = block(QStringLiteral("【単価計算時】"), 0);
    // The multiplier block has no unit or kind; its first two lines are the
    // multiplier and its unit of rounding.
    label(d, QStringLiteral("【倍率計算時】"), 140, 2, 10);
    label(d, QStringLiteral("倍率"), 145, 8, 10);
    TQRLabel* multiplier = label(d, QString(), 170, 8, 10);
    label(d, QStringLiteral("端数単位"), 145, 13.5, 10);
    TQRLabel* unit2 = label(d, QString(), 170, 13.5, 10);
    label(d, QStringLiteral("端数区分"), 145, 19, 10);
    TQRLabel* rounding2 = label(d, QString(), 170, 19, 10);

    label(d, QStringLiteral("【計算単価対象】"), 0, 32, 10);
    constexpr int kLines = 25, kColumns = 4;
    std::array<std::pair<TQRLabel*, TQRLabel*>, kLines * kColumns> entries{};
    for (int c = 0; c < kColumns; ++c)
        for (int l = 0; l < kLines; ++l)
            entries[size_t(c * kLines + l)] = {label(d, QString(), 5 + c * 64, 38 + l * 5, 10),
                                               label(d, QString(), 45 + c * 64, 38 + l * 5, 10)};

    // The key itself is the break value, so no packing is needed.
    newPageGroup([ds] { return ds->fieldValue(QStringLiteral("Key")); });
    MyReport->startPage = [=] {
        nameLine->text = QStringLiteral("項目名：") + (*prices)[size_t(currentRow())].row.s(QStringLiteral("ItemMei"));
        page->text = pageText();
    };
    d->beforePrint = [=](TQRBand&, bool&) {
        const Price& p = (*prices)[size_t(currentRow())];
        const RowValues& r = p.row;
        first[0]->text = printUnitCaption(r.i(QStringLiteral("ItemTani")));
        first[1]->text = printKindCaption(r.i(QStringLiteral("KeisanKubun")));
        first[2]->text = printRoundingUnitCaption(r.i(QStringLiteral("HasuuTani1")));
        first[3]->text = printRoundingCaption(r.i(QStringLiteral("HasuuKubun1")));
        // The multiplier is stored as a whole percentage; 125 prints as 125 with a full-width
        // percent sign.
        multiplier->text = QString::number(r.i(QStringLiteral("Bairitu"))) + QStringLiteral("％");
        unit2->text = printRoundingUnitCaption(r.i(QStringLiteral("HasuuTani2")));
        rounding2->text = printRoundingCaption(r.i(QStringLiteral("HasuuKubun2")));
        // Goes over all slots and not just the entries, since a price with fewer entries than the
        // one before would otherwise still show the old names. Entries past the 100th have no slot
        // and are not printed.
        for (size_t i = 0; i < entries.size(); ++i) {
            const bool shown = i < p.entries.size();
            entries[i].first->text = shown ? p.entries[i].name : QString();
            entries[i].second->text = !shown ? QString() : p.entries[i].included ? QStringLiteral("対象") : QStringLiteral("対象外");
        }
    };
    return true;
}

// ---------------------------------------------------------------------------
// Payslip layouts

bool procMeisaiDesignReport(const db::Database& company, const PrintDate& date)
{
    // Each element is one finished page with its names already arranged by area and slot, so what
    // is left here is geometry.
    auto pages = std::make_shared<std::vector<LayoutPrintPage>>(layoutPrintPages(company));
    if (pages->empty()) {
        funcMsgDlg(QStringLiteral("明細書設計データが１件も登録されていません。"), MsgKind::Information);
        return false;
    }
    MyReport = funcReportCreate(kFont, 10, kPaperA4, 10, 10, 20, 15, 1, false, true, true, true, false, false);
    report::ListDataSource* ds = newRows({QStringLiteral("Key"), QStringLiteral("Row")});
    for (size_t i = 0; i < pages->size(); ++i)
        ds->appendRow({(*pages)[i].key, int(i)});
    MyReport->dataSource = ds;

    constexpr double kWidth = 262;
    TQRLabel* page = listPageHeader(QStringLiteral("明細書設計テーブル一覧表"), kWidth, 10, 244, date);
    TQRLabel* kindLine = label(MyReport->pageHeader(), QString(), 0, 10);
    TQRLabel* groupLine = label(MyReport->pageHeader(), QString(), 0, 15);
    // Nothing is drawn in the column header; its height only keeps a gap between the page header
    // and the first area.
    MyReport->columnHeader()->height = 5;

    TQRBand* d = MyReport->detail();
    d->height = 164;
    struct Area {
        const char* heading;
        double headingLeft, headingTop;
        double left, cellWidth, firstRowTop;
    };
    // The order of the areas is fixed by their index, which also selects the entry in
    // kAreaColumns, in kAreaSlots and in the names of a page. The first area has narrower cells,
    // 19.3 against 23.
    const Area areas[4] = {
        {"【勤怠】", 33, 5, 33, 19.3, 10},
        {"【支給】", 33, 35, 33, 23, 40},
        {"【控除】", 33, 95, 33, 23, 100},
        {"【合計】", 203, 35, 203, 23, 40},
    };
    std::array<std::vector<TQRLabel*>, 4> cells;
    for (int a = 0; a < 4; ++a) {
        const Area& ar = areas[a];
        label(d, QString::fromUtf8(ar.heading), ar.headingLeft, ar.headingTop);
        const int columns = kAreaColumns[size_t(a)];
        // A whole division: the slot count of an area has to be a multiple of its columns, or the
        // slots left over would lie below the ruled rows.
        const int rowsOfSlots = kAreaSlots[size_t(a)] / columns;
        const double width = ar.cellWidth * columns;
        for (int r = 0; r < rowsOfSlots; ++r) {
            // A slot is 10 high: the shaded upper half takes the item's name, the lower half stays
            // empty as the place of the amount.
            const double top = ar.firstRowTop + r * 10;
            shade(d, ar.left, top, width, 5);
            rule(d, ar.left, top, ar.left + width, top);
            rule(d, ar.left, top + 5, ar.left + width, top + 5);
            rule(d, ar.left, top + 10, ar.left + width, top + 10);
        }
        // Runs to columns inclusive, because n cells need n + 1 vertical rules.
        for (int c = 0; c <= columns; ++c) {
            const double x = ar.left + c * ar.cellWidth;
            rule(d, x, ar.firstRowTop, x, ar.firstRowTop + rowsOfSlots * 10);
        }
        for (int n = 0; n < kAreaSlots[size_t(a)]; ++n) {
            // Slots count along a row first. In an area of seven columns slot 9 would be row 1,
            // column 2; in the second area that is 33 + 2 * 23 = 79 across and 40 + 10 + 0.8 =
            // 50.8 down.
            const int r = n / columns, c = n % columns;
            cells[size_t(a)].push_back(
                centred(d, QString(), ar.left + c * ar.cellWidth, ar.cellWidth, ar.firstRowTop + r * 10 + 0.8, 8));
        }
    }

    // Each layout has a row of its own, and a change of key starts its page.
    newPageGroup([ds] { return ds->fieldValue(QStringLiteral("Key")); });
    MyReport->startPage = [=] {
        const LayoutPrintPage& p = (*pages)[size_t(currentRow())];
        kindLine->text = p.kind == kSalary ? QStringLiteral("支給区分：給与") : QStringLiteral("支給区分：賞与");
        groupLine->text = QStringLiteral("項目グループ:") + p.name;
        page->text = pageText();
    };
    // Walks the labels, not the names, so a page must carry at least as many names per area as
    // there are slots; an empty slot needs an empty name, which also clears the text of the page
    // before.
    d->beforePrint = [=](TQRBand&, bool&) {
        const LayoutPrintPage& p = (*pages)[size_t(currentRow())];
        for (int a = 0; a < 4; ++a)
            for (size_t n = 0; n < cells[size_t(a)].size(); ++n)
                cells[size_t(a)][n]->text = p.names[size_t(a)][n];
    };
    return true;
}

}  // namespace wd::masters
