/*
 * Draws four ruled A4 lists into the shared MyReport. Each builder runs its query, gives up with a
 * message before it touches the report when there is no row, and copies the rows into a data
 * source so that the later print needs no open query. Fixed ruling goes on the page band and so
 * stands on a page whether its rows are filled or not, while the detail band carries the text of
 * one row; the two stay in step because both use the same row height. The drawing helpers leave
 * what they made in MyPrintable, which has to be picked up before the next one draws.
 */
#include "masters/ui/OrgLists.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/gReport.h"
#include "masters/Departments.h"
#include "masters/FixedPrices.h"
#include "masters/ui/ListParts.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace wd::masters {

using namespace list;

namespace {

// Portrait lists: 20 mm page header and 10 mm column header below a 10 mm
// margin, the table 180 mm wide from 20 mm, its frame closed at 277.5 mm.
constexpr double kLeft = 20;
// Measured from the edge of the paper: 10 margin + 20 page header = 30, + 10 column header = 40.
// They suit shapes on the page band. Shapes on the column header or detail band count from that
// band's own corner, so there the table starts at 0 and not at kLeft.
constexpr double kHeaderTop = 30;
constexpr double kBodyTop = 40;
constexpr double kFrameBottom = 277.5;
constexpr double kWidth = 180;

// Puts a new report into MyReport, so a band pointer fetched before this call belongs to the
// previous report; the builders ask for their bands afterwards.
void portraitReport()
{
    MyReport = funcReportCreate(kFont, 10, kPaperA4, 10, 15, 20, 10, 0, false, true, true, true, false, false);
    MyReport->columnHeader()->height = 10;
}

// The thick frame of the table on every page: along the top and the foot
// of the column header, down both sides and across the bottom.
void frame()
{
    TQRBand* page = MyReport->page();
    bar(page, kLeft, kHeaderTop, kWidth);
    bar(page, kLeft, kBodyTop, kWidth);
    vbar(page, kLeft, kHeaderTop, kFrameBottom - kHeaderTop);
    vbar(page, kLeft + kWidth, kHeaderTop, kFrameBottom - kHeaderTop);
    bar(page, kLeft, kFrameBottom, kWidth);
}

// Runs after the page numbering at the start of every page.
void onEveryPage(std::function<void(int page)> step)
{
    // The handler in place is copied before it is overwritten; calling MyReport->startPage from
    // inside the new one would call itself without end. Whatever assigns startPage after this
    // drops the step, so the page header has to be set up first.
    auto numbering = MyReport->startPage;
    MyReport->startPage = [numbering, step] {
        if (numbering)
            numbering();
        step(MyReport->pageNumber());
    };
}

}  // namespace

// For 36 rows the pitch is 241 / 36 - 0.1 = 6.594, so the rows are 237.4 high and end at 277.4,
// just inside kFrameBottom; for 25 rows it is 9.54. The value must be used for the ruling and for
// the detail height alike, or text and rules drift apart down the page. rowsPerPage must be above
// 0.
double funcListPitch(int rowsPerPage)
{
    return (272.0 - 20 - 10 - 1) / rowsPerPage - 0.1;
}

// Uses the plain layout: the grid is drawn once on the page band and the detail band only adds two
// texts per row. The row with SearchKey 0 is left out by the query, and SearchKey also settles the
// order of posts whose codes differ in case alone or not at all.
bool procPrnPost(const db::Database& company, const TListDate& date)
{
    db::Query q(company, QStringLiteral("SELECT PostCD, PostNM FROM mPost WHERE SearchKey <> 0 "
                                        "ORDER BY PostCD COLLATE NOCASE, SearchKey"));
    q.open();
    if (q.eof()) {
        funcMsgDlg(QStringLiteral("役職データが１件も登録されていません。"), MsgKind::Information);
        return false;
    }
    // From here on the build cannot end early, so a false result leaves MyReport as it was.
    portraitReport();
    report::ListDataSource* data = newRows({QStringLiteral("PostCD"), QStringLiteral("PostNM")});
    for (; !q.eof(); q.next())
        data->appendRow({q.field(0).asString(), q.field(1).asString()});
    MyReport->dataSource = data;
    pageHeader(QStringLiteral("役職マスター一覧表"), kWidth, date, true);

    TQRBand* c = MyReport->columnHeader();
    shade(c, 0, 0, kWidth, 10);
    label(c, QStringLiteral("役職コード"), 35, 3, 10, 2);
    label(c, QStringLiteral("役職名"), 122.5, 3, 10, 2);

    constexpr int kRows = 25;
    const double pitch = funcListPitch(kRows);
    frame();
    TQRBand* page = MyReport->page();
    // The divider stands 70 from the table's left edge; the name column's text starts at 72 in the
    // detail band, the same 2 of clearance that the code has from the frame.
    vline(page, kLeft + 70, kHeaderTop, kFrameBottom - kHeaderTop);
    // Rules 1 to 24 only: the top of the first row and the foot of the last belong to the frame.
    for (int n = 1; n < kRows; ++n)
        hline(page, kLeft, kBodyTop + n * pitch, kWidth);

    TQRBand* d = MyReport->detail();
    d->height = pitch;
    procQRDBText2(d, MyPrintable, data, QStringLiteral("PostCD"), QString(), 2, 3.5, 0, 10, 0);
    procQRDBText2(d, MyPrintable, data, QStringLiteral("PostNM"), QString(), 72, 3.5, 0, 10, 0);
    return true;
}

// Each department is one row in the column of its level. Unlike the other lists the horizontal
// rules are not fixed on the page, because their length depends on the row; they travel with the
// detail band and are adjusted before each row prints.
bool procPrnBumon(const db::Database& company, const QList<int>& keys, const TListDate& date)
{
    QVariantList chosen;
    for (int k : keys)
        chosen << k;
    db::Query q(company, QStringLiteral("SELECT * FROM mBumon WHERE SearchKey IN (:Keys) "
                                        "ORDER BY BumonCD1, BumonCD2, BumonCD3, BumonCD4, SearchKey"));
    q.bindList(QStringLiteral("Keys"), chosen);
    q.open();
    if (q.eof()) {
        funcMsgDlg(QStringLiteral("部門データが１件も登録されていません。"), MsgKind::Information);
        return false;
    }
    portraitReport();
    report::ListDataSource* data = newRows({QStringLiteral("Level"), QStringLiteral("Code"), QStringLiteral("Name")});
    for (; !q.eof(); q.next()) {
        // BumonLevel counts from 0 while the code and name columns count from 1: level 1 reads
        // BumonCD2 and BumonNM2. The bound keeps a stored level outside the range from naming a
        // column that does not exist or indexing past the dividers.
        const int level = qBound(0, q.field(QStringLiteral("BumonLevel")).asInteger(), kBumonLevels - 1);
        data->appendRow({level, q.field(QStringLiteral("BumonCD%1").arg(level + 1)).asString(),
                         q.field(QStringLiteral("BumonNM%1").arg(level + 1)).asString()});
    }
    // Taken now because the closing rule's position is worked out from the total while the pages
    // print.
    const int count = data->recordCount();
    MyReport->dataSource = data;
    pageHeader(QStringLiteral("部門マスター一覧表"), kWidth, date, true);

    constexpr double kColumn = 45;
    TQRBand* c = MyReport->columnHeader();
    shade(c, 0, 0, kWidth, 10);
    for (int n = 0; n < kBumonLevels; ++n) {
        centred(c, QStringLiteral("部門%1").arg(n + 1), n * kColumn, kColumn, 3, 10);
        if (n > 0)
            vline(c, n * kColumn, 0, 10);
    }
    frame();

    constexpr int kRows = 36;
    const double pitch = funcListPitch(kRows);
    TQRBand* d = MyReport->detail();
    d->height = pitch;
    TQRLabel* code = nullptr;
    TQRLabel* name = nullptr;
    // Both labels are made once, empty, and reused for all rows. They must exist before the
    // beforePrint handler is written, since it captures the pointers by value.
    procQRLabel(d, code, QString(), 0, 1.6, 0, true, 0, 9, 0);
    procQRLabel(d, name, QString(), 0, 1.6, 0, true, 0, 9, 0);
    hline(d, 0, -0.3, kWidth);
    // The pointer to the rule just drawn has to be saved here; the dividers drawn next overwrite
    // MyPrintable.
    TQRPrintable* top = MyPrintable;
    std::array<TQRPrintable*, kBumonLevels - 1> dividers{};
    for (int k = 1; k < kBumonLevels; ++k) {
        vline(d, k * kColumn, 0, pitch);
        dividers[size_t(k - 1)] = MyPrintable;
    }
    // A department's cell stays open downwards over its descendants: the
    // rule over a row starts at the row's own column, and the columns of
    // its ancestors are only divided.
    d->beforePrint = [=](TQRBand&, bool&) {
        // Example for level 1: the column starts at 45, the code stands at 47 and the name at 54,
        // and the rule above runs from 45 for 135 to the right edge. Divider 1 is shown and the
        // deeper ones are hidden, so the row stays undivided to the right of its own column.
        const int level = data->fieldValue(QStringLiteral("Level")).toInt();
        const double x = level * kColumn;
        code->text = data->fieldValue(QStringLiteral("Code")).toString();
        code->left = x + 2;
        name->text = QLatin1Char(':') + data->fieldValue(QStringLiteral("Name")).toString();
        name->left = x + 9;
        top->left = x;
        top->width = kWidth - x;
        for (int k = 1; k < kBumonLevels; ++k)
            dividers[size_t(k - 1)]->enabled = k <= level;
    };

    // The rule under the last row, on the page the rows end on.
    hline(MyReport->page(), kLeft, kBodyTop, kWidth);
    TQRPrintable* closing = MyPrintable;
    closing->enabled = false;
    // With 40 rows, last is 40 / 36 = 1, so the rule shows on page 2 at 40 + 4 * 6.594 = 66.4.
    // With exactly 72 rows, last is 2 and no page 3 follows, so the rule stays hidden and the
    // bottom of the frame closes the table. It must be switched off again on other pages, which
    // the assignment does.
    onEveryPage([=](int page) {
        const int last = count / kRows;
        closing->enabled = page - 1 == last;
        closing->top = kBodyTop + (count - last * kRows) * pitch;
    });
    return true;
}

// Flattens institutions and branches into one run of rows, so that a single detail band can print
// both kinds. The inner join leaves out an institution none of whose branches is chosen.
bool procPrnBank(const db::Database& company, const QList<int>& sitenKeys, const TListDate& date)
{
    QVariantList chosen;
    for (int k : sitenKeys)
        chosen << k;
    // Sorting by the institution's SearchKey right after its code keeps its branches together even
    // when two institutions share a code; the break test below relies on that.
    db::Query q(company,
                QStringLiteral("SELECT k.KinyuuCode, k.KinyuuMei, k.KinyuuKana, k.KinyuuRyaku, k.ItakuCode, k.SearchKey, "
                               "s.SitenCode, s.SitenMei, s.SitenKana, s.SitenRyaku "
                               "FROM mKinyuuKikan k JOIN mKinyuuSiten s ON s.KinyuuKey = k.SearchKey "
                               "WHERE s.SearchKey IN (:Keys) ORDER BY k.KinyuuCode, k.SearchKey, s.SitenCode, s.SearchKey"));
    q.bindList(QStringLiteral("Keys"), chosen);
    q.open();
    if (q.eof()) {
        funcMsgDlg(QStringLiteral("金融機関データが１件も登録されていません。"), MsgKind::Information);
        return false;
    }
    portraitReport();
    // One line per institution, then one per chosen branch of it.
    report::ListDataSource* data =
        newRows({QStringLiteral("C1"), QStringLiteral("N1"), QStringLiteral("K1"), QStringLiteral("R1"), QStringLiteral("I1"),
                 QStringLiteral("C2"), QStringLiteral("N2"), QStringLiteral("K2"), QStringLiteral("R2")});
    int bank = -1;
    for (; !q.eof(); q.next()) {
        // The break is on the key, not the code, so institutions with equal codes still get a line
        // each. One institution with three chosen branches gives four rows. An institution row
        // supplies the first five fields, a branch row leaves those blank and fills the other
        // four.
        if (q.field(5).asInteger() != bank) {
            bank = q.field(5).asInteger();
            data->appendRow({q.field(0).asString(), q.field(1).asString(), q.field(2).asString(), q.field(3).asString(),
                             q.field(4).asString()});
        }
        data->appendRow({QString(), QString(), QString(), QString(), QString(), q.field(6).asString(),
                         q.field(7).asString(), q.field(8).asString(), q.field(9).asString()});
    }
    MyReport->dataSource = data;
    pageHeader(QStringLiteral("金融機関マスター一覧表"), kWidth, date, true);

    struct Column {
        const char* head;
        double width;
        const char* field;
        const char* below;
    };
    // The widths add up to 180, the width of the table; a change to one has to be made good in
    // another. An entry with a second field below prints two texts in the cell, name over kana,
    // and its first text moves up from 2.8 to 0.8 to make room.
    static const Column columns[] = {{"金融機関コード", 25, "C1", nullptr}, {"金融機関名", 38, "N1", "K1"},
                                     {"金融機関略称", 25, "R1", nullptr},   {"委託者コード", 22, "I1", nullptr},
                                     {"支店コード", 18, "C2", nullptr},     {"支店名", 32, "N2", "K2"},
                                     {"支店略称", 20, "R2", nullptr}};
    TQRBand* c = MyReport->columnHeader();
    shade(c, 0, 0, kWidth, 10);
    constexpr int kLines = 25;
    const double pitch = funcListPitch(kLines);
    TQRBand* d = MyReport->detail();
    d->height = pitch;
    TQRBand* page = MyReport->page();
    const double bottom = kBodyTop + kLines * pitch;
    double x = 0;
    for (const Column& col : columns) {
        centred(c, QString::fromUtf8(col.head), x, col.width, 3, 9);
        // The first column has no rule of its own, since its left edge is the frame.
        if (x > 0)
            vline(page, kLeft + x, kHeaderTop, bottom - kHeaderTop);
        procQRDBText2(d, MyPrintable, data, QString::fromLatin1(col.field), QString(), x + 1, col.below ? 0.8 : 2.8, 0, 9, 0);
        if (col.below)
            procQRDBText2(d, MyPrintable, data, QString::fromLatin1(col.below), QString(), x + 1, 4.8, 0, 9, 0);
        x += col.width;
    }
    bar(page, kLeft, kHeaderTop, kWidth);
    bar(page, kLeft, kBodyTop, kWidth);
    vbar(page, kLeft, kHeaderTop, bottom - kHeaderTop);
    vbar(page, kLeft + kWidth, kHeaderTop, bottom - kHeaderTop);
    for (int n = 1; n < kLines; ++n)
        hline(page, kLeft, kBodyTop + n * pitch, kWidth);
    bar(page, kLeft, bottom, kWidth);
    return true;
}

// Landscape list with a page break for each group. Ordering by GroupNM is what makes the break
// work: the group starts anew whenever the value changes, so scattered rows of one group would
// each open a page.
bool procPrnKoteiT(const db::Database& company, const TListDate& date)
{
    db::Query q(company, QStringLiteral("SELECT * FROM tKoteiT ORDER BY GroupNM, SearchKey"));
    q.open();
    if (q.eof()) {
        funcMsgDlg(QStringLiteral("固定単価データが１件も登録されていません。"), MsgKind::Information);
        return false;
    }
    QStringList fields{QStringLiteral("GroupNM"), QStringLiteral("BunruiNM")};
    for (int n = 1; n <= kKoteiColumns; ++n)
        fields << QStringLiteral("T%1").arg(n);
    report::ListDataSource* data = newRows(fields);
    for (; !q.eof(); q.next()) {
        QVariantList row{q.field(QStringLiteral("GroupNM")).asString(), q.field(QStringLiteral("BunruiNM")).asString()};
        const int colUse = q.field(QStringLiteral("ColUse")).asInteger();
        // Prices beyond ColUse go in as null values and not as 0, so that an unused column can be
        // told from a price of zero.
        for (int n = 1; n <= kKoteiColumns; ++n)
            row << (n <= colUse ? QVariant(q.field(QStringLiteral("Tanka%1").arg(n)).asCurrency()) : QVariant());
        data->appendRow(row);
    }
    MyReport = funcReportCreate(kFont, 10, kPaperA4, 10, 10, 20, 15, 1, false, true, true, true, false, false);
    MyReport->dataSource = data;
    // The name takes 62 and a price 20, so 262 has room for ten price columns.
    constexpr double kW = 262;
    listprint::pdfTitle(QStringLiteral("固定単価テーブル一覧表"));
    TQRBand* h = MyReport->pageHeader();
    h->height = 20;
    centred(h, QStringLiteral("固定単価テーブル一覧表"), 0, kW, 2, 16, fsBold);
    procQRLabel(h, MyPageLabel, QStringLiteral("Page:"), kW - 18, 3, 0, true, 0, 10, 0);
    procPageNoHook(MyReport);
    label(h, recordText(KaisyaDef.KaisyaMei), 0, 10, 10);
    // An expression and not a fixed label, because the group name changes from page to page; it
    // reads the current row when the header prints.
    h->addExpression([data] { return QStringLiteral("グループ名：") + data->fieldValue(QStringLiteral("GroupNM")).toString(); },
                     0, 15)
        ->font = report::FontDesc{kFont, 10};
    label(h, QStringLiteral("（単位：円）"), kW, 10, 10, 1);
    if (date.print)
        label(h, funcListDateText(date.makeDay), kW, 15, 10, 1);
    TQRGroup* group = funcGroupAdd(MyReport, QStringLiteral("GroupNM"));
    // The group is there for its page break alone. Its header has no height and takes no room from
    // the 20 lines.
    group->header.height = 0;
    group->header.forceNewPage = true;

    constexpr double kName = 62;
    constexpr double kPrice = 20;
    constexpr int kLines = 20;
    constexpr double kLine = 8;
    TQRBand* c = MyReport->columnHeader();
    c->height = 10;
    shade(c, 0, 0, kW, 10);
    centred(c, QStringLiteral("名称"), 0, kName, 3, 10);
    TQRBand* d = MyReport->detail();
    d->height = kLine;
    procQRDBText2(d, MyPrintable, data, QStringLiteral("BunruiNM"), QString(), 1, 2.5, 0, 10, 0);
    TQRBand* page = MyReport->page();
    // The headers are as tall as in the portrait lists, so their tops are reused; the foot is 40 +
    // 20 * 8 = 200.
    const double top = kHeaderTop, body = kBodyTop, bottom = kBodyTop + kLines * kLine;
    for (int n = 1; n <= kKoteiColumns; ++n) {
        const double x = kName + (n - 1) * kPrice;
        centred(c, QStringLiteral("単価") + funcZenkaku(QString::number(n)), x, kPrice, 3, 10);
        vline(page, kLeft + x, top, bottom - top);
        // Right-aligned, with the anchor 1 short of the column's right edge: the first price
        // column starts at 62 and its figures end at 81.
        procQRDBText2(d, MyPrintable, data, QStringLiteral("T%1").arg(n), QStringLiteral("#,###,##0"), x + kPrice - 1, 2.5,
                      1, 10, 0);
    }
    bar(page, kLeft, top, kW);
    bar(page, kLeft, body, kW);
    vbar(page, kLeft, top, bottom - top);
    vbar(page, kLeft + kW, top, bottom - top);
    for (int n = 1; n < kLines; ++n)
        hline(page, kLeft, body + n * kLine, kW);
    bar(page, kLeft, bottom, kW);
    return true;
}

}  // namespace wd::masters
