/*
 * Shows one salary month or bonus round as a grid, with employees across and pay items down, and
 * lets the user edit it through a TEntryList. What the user types goes from the grid through
 * funcCellCheck into the list, and procIchiranColumnShow then redraws the employee's column from
 * the list, so the grid holds nothing of its own. Signals raised while the code itself fills or
 * selects cells are held off by the shared flag filling_. FormCreate has to open the list before
 * anything is drawn, and FormClose closes it and reports the result to the event loop in
 * showModal. After a change of round, order or search, reloadKeeping rebuilds the grid and finds
 * the employee again by key.
 */
#include "processing/ui/EntryListWindow.h"

#include "engine/EngineData.h"
#include "foundation/controls/FieldEdit.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/gReport.h"
#include "foundation/selection/mSyainSearch.h"
#include "platform/widgets/grid.h"
#include "processing/ui/mDayRate.h"
#include "processing/ui/mKingaku.h"
#include "processing/ui/WindowNotice.h"
#include "shell/gMain.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QToolButton>

namespace wd::processing {

namespace {

const QColor kHighlight(255, 107, 36);
const QColor kGrey(128, 128, 128);
const QColor kRed(255, 0, 0);

// The lowest byte is red and the third is blue, the reverse of the usual RRGGBB order: 0xFF8000
// gives red 0, green 128, blue 255.
QColor colourOf(std::int32_t rgb)
{
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// The notice of the window's engine calls, for the life of the window.
TWindowNotice windowNotice;

}  // namespace

// A kind of 1 makes the bonus window, any other value the salary window. The title is set before
// the list is made because the list takes it as an argument.
TEntryListWindow::TEntryListWindow(int kind, QWidget* parent) : TfmDefaultForm(parent), kind_(kind)
{
    const bool bonus = kind == 1;
    setObjectName(bonus ? QStringLiteral("fmSyoyoMeisaiIchiran") : QStringLiteral("fmKyuyoMeisaiIchiran"));
    setWindowTitle(bonus ? QStringLiteral("賞与明細入力（一覧）") : QStringLiteral("給与明細入力（一覧）"));
    list_ = std::make_unique<TEntryList>(kind, windowTitle());
    buildControls();
    // Single shot and restarted by every Scroll signal, so columns are calculated one second after
    // the scrolling stops and not at each step of it.
    Timer1.setSingleShot(true);
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, [this] { procVisibleColKeisan(); });
    connect(btnBack, &QPushButton::clicked, this, [this] {
        // The result is set before close(), since FormClose emits it with Closed. A window closed
        // without either button leaves it unset and reports 2.
        modalResult_ = 3;  // abort
        close();
    });
    connect(btnFinish, &QPushButton::clicked, this, [this] {
        modalResult_ = 1;  // OK
        close();
    });
}

TEntryListWindow::~TEntryListWindow() = default;

// The two kinds get different controls: the day-rate button exists for salaries, the two message
// labels for bonuses. Code that runs for both kinds must therefore test those pointers, as
// showControls and procSyoyoCalcuShow do.
void TEntryListWindow::buildControls()
{
    const bool bonus = kind_ == 1;
    months_ = new QButtonGroup(this);
    months_->setExclusive(true);
    const int count = bonus ? 4 : 12;
    for (int n = 1; n <= count; ++n) {
        auto* b = new QToolButton(pnlTop);
        b->setObjectName(QStringLiteral("sbtnMon%1").arg(n));
        b->setText(QString::number(n));
        b->setCheckable(true);
        b->setGeometry(4 + (n - 1) * 28, 3, 26, 24);
        months_->addButton(b, n);
        sbtnMon.push_back(b);
    }
    // idClicked answers the user's click and not setChecked, so FormCreate can mark the shown
    // round without loading it again. The same holds for the clicked signal of kcboxInputKubun.
    connect(months_, &QButtonGroup::idClicked, this, [this](int n) { sbtnMonthClick(n); });
    // The first free place after the number buttons: 4 + 12 * 28 + 8 = 348 for salaries, 4 + 4 *
    // 28 + 8 = 124 for bonuses. The controls that follow move x on by 74 each.
    int x = 4 + count * 28 + 8;
    bbtnKeisan = new QPushButton(bonus ? QStringLiteral("再読込") : QStringLiteral("再計算"), pnlTop);
    bbtnKeisan->setObjectName(QStringLiteral("bbtnKeisan"));
    bbtnKeisan->setGeometry(x, 3, 70, 24);
    // A click does not take the keyboard focus, so the user stays in the cell he was working on.
    // The other tool buttons of the window follow the same rule.
    bbtnKeisan->setFocusPolicy(Qt::NoFocus);
    connect(bbtnKeisan, &QPushButton::clicked, this, [this] { bbtnKeisanClick(); });
    x += 74;
    if (!bonus) {
        bbtnHiwari = new QPushButton(QStringLiteral("日割り"), pnlTop);
        bbtnHiwari->setObjectName(QStringLiteral("bbtnHiwari"));
        bbtnHiwari->setGeometry(x, 3, 70, 24);
        bbtnHiwari->setFocusPolicy(Qt::NoFocus);
        connect(bbtnHiwari, &QPushButton::clicked, this, [this] { bbtnHiwariClick(); });
        x += 74;
    }
    kcboxInputKubun = new QCheckBox(QStringLiteral("固定／計算項目手入力"), pnlTop);
    kcboxInputKubun->setObjectName(QStringLiteral("kcboxInputKubun"));
    kcboxInputKubun->setGeometry(x + 4, 3, 170, 24);
    kcboxInputKubun->setFocusPolicy(Qt::NoFocus);
    connect(kcboxInputKubun, &QCheckBox::clicked, this, [this] { kcboxInputKubunClick(); });

    // The employee list.
    auto* header = new QLabel(QStringLiteral("社員名"), this);
    header->setGeometry(4, 34, 150, 22);
    btnSearch = new QPushButton(QStringLiteral("検"), this);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    btnSearchCancel = new QPushButton(QStringLiteral("解"), this);
    btnSearchCancel->setObjectName(QStringLiteral("btnSearchCancel"));
    for (QPushButton* b : {btnSearch, btnSearchCancel}) {
        b->setGeometry(154, 34, 22, 22);
        b->setFocusPolicy(Qt::NoFocus);
    }
    btnSearchCancel->hide();
    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(btnSearchCancel, &QPushButton::clicked, this, [this] { btnSearchCancelClick(); });
    kcmbSort = new QComboBox(this);
    kcmbSort->setObjectName(QStringLiteral("kcmbSort"));
    kcmbSort->setGeometry(4, 58, 172, 22);
    kcmbSort->addItems(TEntryList::orderNames(kind_));
    kcmbSort->setFocusPolicy(Qt::NoFocus);
    // activated is sent for a choice by the user and not for setCurrentIndex, so setting the
    // stored order in FormCreate does not start a reload.
    connect(kcmbSort, &QComboBox::activated, this, [this](int i) { kcmbSortChange(i); });
    dbgrdItemMei = new Grid(this);
    dbgrdItemMei->setObjectName(QStringLiteral("dbgrdItemMei"));
    dbgrdItemMei->setGeometry(4, 84, 172, 340);
    dbgrdItemMei->setViewMode(true);
    dbgrdItemMei->setFixedTops(1);
    dbgrdItemMei->setCols(2);
    dbgrdItemMei->setCellText(-1, 0, QStringLiteral("項目名"));
    dbgrdItemMei->setCellText(-1, 1, QStringLiteral("コード"));
    dbgrdItemMei->setColWidth(0, 100);
    dbgrdItemMei->setColWidth(1, 60);
    // The row number is the employee's index in the list. The filling_ test stops the selection
    // made by enterColumn from coming back here and scrolling the grid under the user.
    connect(dbgrdItemMei, &Grid::CellGotFocus, this, [this](int row, int) {
        if (!filling_)
            selectEmployee(row);
    });
    // A double click goes on from the name to that employee's first cell open for input. If the
    // column has none, only the focus moves to the grid.
    connect(dbgrdItemMei, &Grid::DblClick, this, [this](int row, int) {
        const int col = columnOf(row);
        pgridIchiran->setFocus();
        const int r = firstEnabledRow(col);
        if (r >= 0)
            pgridIchiran->SelectCell(r, col);
    });

    // The memo line and the grid.
    kedtMeisaiMemo = new QLineEdit(this);
    kedtMeisaiMemo->setObjectName(QStringLiteral("kedtMeisaiMemo"));
    kedtMeisaiMemo->setMaxLength(70);
    // The payslip's memo line: what the printed line holds, no line break.
    procFieldRule(kedtMeisaiMemo, FieldRule::text(QStringLiteral("明細メモ"), 70));
    kedtMeisaiMemo->setGeometry(184, 34, 420, 22);
    // The memo belongs to the employee of the grid's current column, which stays the same while
    // the focus is in this line. The range test covers an empty list.
    connect(kedtMeisaiMemo, &QLineEdit::editingFinished, this, [this] {
        const int emp = employeeOf(pgridIchiran->Col());
        if (emp >= 0 && emp < list_->employeeCount())
            list_->setMemoKojin(emp, kedtMeisaiMemo->text());
    });
    bbtnSyainMemo = new QPushButton(QStringLiteral("社員メモ"), this);
    bbtnSyainMemo->setObjectName(QStringLiteral("bbtnSyainMemo"));
    bbtnSyainMemo->setToolTip(QStringLiteral("社員情報の明細メモをセットします。"));
    bbtnSyainMemo->setGeometry(608, 34, 70, 22);
    bbtnSyainMemo->setFocusPolicy(Qt::NoFocus);
    connect(bbtnSyainMemo, &QPushButton::clicked, this, [this] { bbtnSyainMemoClick(); });
    bbtnCourse = new QPushButton(QStringLiteral("↓(&N)"), this);
    bbtnCourse->setObjectName(QStringLiteral("bbtnCourse"));
    bbtnCourse->setGeometry(WinStyleKbn == 2 || WinStyleKbn == 3 ? 672 : 682, 34, 60, 22);
    bbtnCourse->setFocusPolicy(Qt::NoFocus);
    connect(bbtnCourse, &QPushButton::clicked, this, [this] { procCourseChange(); });
    if (bonus) {
        stxtMessage1 = new QLabel(this);
        stxtMessage1->setObjectName(QStringLiteral("stxtMessage1"));
        stxtMessage2 = new QLabel(this);
        stxtMessage2->setObjectName(QStringLiteral("stxtMessage2"));
        QFont fixed(QStringLiteral("monospace"));
        fixed.setStyleHint(QFont::Monospace);
        for (QLabel* l : {stxtMessage1, stxtMessage2}) {
            l->setStyleSheet(QStringLiteral("background: rgb(128,128,128); color: yellow;"));
            l->setFont(fixed);
            l->setToolTip(QStringLiteral("右クリックで金額の訂正が行えます。"));
            l->setContextMenuPolicy(Qt::CustomContextMenu);
        }
        stxtMessage1->setGeometry(420, 4, 250, 11);
        stxtMessage2->setGeometry(420, 16, 250, 11);
        // label and which are captured by value because the connected function runs long after
        // menuOf has returned.
        const auto menuOf = [this](QLabel* label, int which) {
            connect(label, &QLabel::customContextMenuRequested, this, [this, label, which](const QPoint& at) {
                if (!list_->editable())
                    return;
                QMenu menu(this);
                QAction* manual = menu.addAction(QStringLiteral("金額手入力"));
                QAction* automatic = menu.addAction(QStringLiteral("金額自動設定"));
                QAction* chosen = menu.exec(label->mapToGlobal(at));
                // exec gives null when the menu is dismissed, and then nothing changes. With two
                // entries, a choice that is not the manual one must be the automatic one.
                if (chosen)
                    baseCommand(which, chosen == manual);
                (void)automatic;
            });
        };
        menuOf(stxtMessage1, 0);
        menuOf(stxtMessage2, 1);
    }
    pgridIchiran = new Grid(this);
    pgridIchiran->setObjectName(QStringLiteral("pgridIchiran"));
    pgridIchiran->setGeometry(184, 60, 590, 364);
    pgridIchiran->setDefHeight(20);
    pgridIchiran->setDefWidth(92);
    pgridIchiran->setHeightSizing(false);
    pgridIchiran->setAllowSelCol(false);
    pgridIchiran->setChangeCellTextAt(Grid::Always);
    pgridIchiran->setFocusBorderColor(QColor(0, 0, 128));
    pgridIchiran->setThruBorderColor(QColor(0, 128, 0));
    pgridIchiran->setDisabledColor(QColor(0, 0, 255));
    pgridIchiran->setEnterDirection(Grid::Down);
    // Every cell is read by its item's rule when its edit ends.
    procGridRules(pgridIchiran, [this](int row, int col) { return list_->cellRule(row, employeeOf(col)); });
    connect(pgridIchiran, &Grid::KeyDown, this,
            [this](int& key, Qt::KeyboardModifiers m) { gridKeyDown(key, m); });
    connect(pgridIchiran, &Grid::CellGotFocus, this, [this](int row, int col) {
        if (filling_)
            return;
        // The name lit last back to its own colour (a leaver's red), the
        // current one lit.
        if (litCol_ >= kFirstEmployeeColumn && litCol_ < pgridIchiran->Cols())
            pgridIchiran->setCellFontColor(-1, litCol_, list_->leaver(employeeOf(litCol_)) ? kRed : QColor());
        // Row -1 is the heading row with the employees' names and column -1 the heading column
        // with the item names; both headings of the current cell are lit.
        pgridIchiran->setCellFontColor(-1, col, kHighlight);
        litCol_ = col;
        pgridIchiran->setCellFontColor(row, -1, kHighlight);
        // Moving up or down within a column stays with the same employee, so the calculation, memo
        // and bonus bases are brought up to date only when the column changes.
        if (col != lastCol_)
            enterColumn(col);
    });
    connect(pgridIchiran, &Grid::CellLostFocus, this, [this](int row, int col) {
        if (filling_)
            return;
        pgridIchiran->setCellFontColor(row, -1, QColor());
        // Cells are checked only while the round on show is the current one; any other round is
        // just looked at, and leaving a cell there must not write to the list.
        if (employeeOf(col) >= 0 && list_->shown() == list_->current())
            funcCellCheck(row, col);
    });
    connect(pgridIchiran, &Grid::Enter, this, [this] {
        // Forgetting the last column makes the next cell focus run enterColumn even for the column
        // the user left, so the employee is calculated afresh on return to the grid.
        lastCol_ = -1;
        if (list_->employeeCount() == 0)
            dbgrdItemMei->setFocus();
    });
    connect(pgridIchiran, &Grid::Scroll, this, [this] { Timer1.start(); });
}

// A dash wins over the other forms, then decimals, then the amount. A value of 7.5 with 2 decimals
// gives "7.50". The parentheses put round an amount are taken off again in funcCellCheck before
// the text is read as a number.
QString TEntryListWindow::cellText(const TEntryCell& c) const
{
    if (c.dash)
        return QStringLiteral("-");
    if (c.decimals > 0)
        return QString::number(c.value, 'f', c.decimals);
    const QString amount = funcKingakuToStr(Currency::fromDouble(c.value));
    return c.parenthesised ? QLatin1Char('(') + amount + QLatin1Char(')') : amount;
}

// The order matters: the list is opened first because the sort order, switch, round states and
// rows are all read from it, and the grid is filled before a cell is selected in it.
void TEntryListWindow::FormCreate()
{
    {
        // The scope sends the engine's messages to this window's notice for the enclosing braces
        // only. The same pattern stands round the other calls into the list.
        EngineNoticeScope scope(windowNotice);
        list_->open();
    }
    setWindowTitle(kind_ == 1 ? QStringLiteral("賞与データ入力") : QStringLiteral("勤怠データ入力"));
    kcmbSort->setCurrentIndex(list_->order());
    kcboxInputKubun->setChecked(list_->handInput());
    for (int n = 1; n <= int(sbtnMon.size()); ++n) {
        QToolButton* b = sbtnMon[std::size_t(n - 1)];
        // State 0 greys the button and disables it, state 2 shows it in red, and other states
        // leave it black and usable.
        const int state = list_->roundState(n);
        b->setEnabled(state != 0);
        QPalette p = b->palette();
        p.setColor(QPalette::ButtonText, state == 0 ? kGrey : state == 2 ? kRed : QColor(Qt::black));
        b->setPalette(p);
        b->setChecked(n == list_->shown());
    }
    procIchiranFrameSet();
    showControls();
    TfmDefaultForm::FormCreate();
    if (list_->editable() && list_->employeeCount() > 0) {
        const int r = firstEnabledRow(kFirstEmployeeColumn);
        if (r >= 0)
            pgridIchiran->SelectCell(r, kFirstEmployeeColumn);
    }
    procSyoyoCalcuShow();
    leaverNotice();
    // The columns in view are calculated once the window shows them.
    QTimer::singleShot(0, this, [this] { procVisibleColKeisan(); });
}

// Called after each load, since the round on show decides what can be changed. Search, sort order
// and round buttons are left alone and stay usable on a round that is closed for input.
void TEntryListWindow::showControls()
{
    const bool open = list_->editable();
    for (QWidget* w : std::initializer_list<QWidget*>{bbtnKeisan, bbtnHiwari, kcboxInputKubun, bbtnCourse, bbtnSyainMemo}) {
        // bbtnHiwari is not made in the bonus window.
        if (!w)
            continue;
        w->setEnabled(open);
        // The salary list offers "再計算" and the switch only while a month is open.
        w->setVisible(open);
    }
    kedtMeisaiMemo->setEnabled(open);
}

// Rebuilds headings, sizes and every cell from the list. It must run whenever the employees, their
// order or the rows may have changed, because a grid column is tied to an employee only by
// position.
void TEntryListWindow::procIchiranFrameSet()
{
    filling_ = true;
    // The lit column belongs to the old layout; kept, its number would later reset the heading
    // colour of a different employee.
    litCol_ = -1;
    const TEntryList& l = *list_;
    Grid* g = pgridIchiran;
    const int employees = l.employeeCount();
    g->setFixedTops(1);
    g->setFixedLefts(1);
    g->setColWidth(-1, 92);
    g->setCols(employees + kFirstEmployeeColumn);
    g->setItems(int(l.rows().size()));
    // Columns 0 and 1 have no width: they carry the key and group of each item row out of sight.
    // Employees start at kFirstEmployeeColumn, so columnOf and employeeOf must be used to convert
    // between the two numberings.
    g->setColWidth(0, 0);
    g->setColWidth(1, 0);
    for (int r = 0; r < int(l.rows().size()); ++r) {
        const TEntryRow& row = l.rows()[std::size_t(r)];
        g->setCellText(r, -1, row.name);
        g->setCellFontColor(r, -1, row.blue ? QColor(0, 0, 255) : QColor());
        g->setCellText(r, 0, QString::number(row.key));
        g->setCellText(r, 1, QString::number(row.group));
    }
    dbgrdItemMei->setItems(employees);
    for (int e = 0; e < employees; ++e) {
        const TEntryEmployee& emp = l.employees()[std::size_t(e)];
        const int col = columnOf(e);
        g->setColWidth(col, 92);
        g->setColAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
        g->setColImeMode(col, false);
        g->setColMaxLength(col, 8);
        g->setCellText(-1, col, emp.name);
        // Neighbouring employees get alternating backgrounds, Yobi5 for indexes 0, 2, 4 and Yobi6
        // for 1, 3, 5.
        const QColor back = colourOf(e % 2 == 0 ? SysDef.Yobi5 : SysDef.Yobi6);
        const bool red = l.leaver(e);
        g->setCellFontColor(-1, col, red ? kRed : QColor());
        dbgrdItemMei->setCellText(e, 0, emp.name);
        dbgrdItemMei->setCellText(e, 1, emp.code);
        dbgrdItemMei->setCellFontColor(e, 0, red ? kRed : QColor());
        for (int r = 0; r < int(l.rows().size()); ++r) {
            g->setCellBackColor(r, col, back);
        }
        procIchiranColumnShow(col);
    }
    filling_ = false;
}

// Redraws a whole column and not a single cell, because one input can change the calculated items
// of the same employee. Whatever stood in the cells is replaced by the list's values. Columns
// outside the employees are ignored.
void TEntryListWindow::procIchiranColumnShow(int col)
{
    const int emp = employeeOf(col);
    if (emp < 0 || emp >= list_->employeeCount())
        return;
    // The former value is put back at the end instead of false, because procIchiranFrameSet calls
    // this in its own filling and must stay guarded until it is done.
    const bool was = filling_;
    filling_ = true;
    for (int r = 0; r < int(list_->rows().size()); ++r) {
        const TEntryCell c = list_->cell(r, emp);
        pgridIchiran->setCellText(r, col, cellText(c));
        // A dash stands in place of a value, so it is not coloured even if the value behind it is
        // negative.
        pgridIchiran->setCellFontColor(r, col, c.value < 0 && !c.dash ? kRed : QColor());
        pgridIchiran->setCellEnabled(r, col, c.enabled);
    }
    filling_ = was;
}

// Gives -1 when the column has no cell open for input, so callers must test the result before
// selecting.
int TEntryListWindow::firstEnabledRow(int col) const
{
    for (int r = 0; r < pgridIchiran->Items(); ++r)
        if (pgridIchiran->CellEnabled(r, col))
            return r;
    return -1;
}

// Finds where Enter goes, passing over disabled cells. With down_ set it takes the rest of the
// column, then the columns to the right, then starts again at the first employee; otherwise the
// rest of the row, then the rows below, then the top. If rows 1 and 3 are enabled, Enter in row 3
// goes to row 1 of the next employee. The position is unchanged when no cell is enabled.
void TEntryListWindow::nextCell(int row, int col, int& toRow, int& toCol) const
{
    const Grid* g = pgridIchiran;
    const int first = kFirstEmployeeColumn, last = g->Cols() - 1;
    toRow = row;
    toCol = col;
    if (down_) {
        for (int r = row + 1; r < g->Items(); ++r)
            if (g->CellEnabled(r, col)) {
                toRow = r;
                return;
            }
        for (int c = col + 1; c <= last; ++c)
            if (const int r = firstEnabledRow(c); r >= 0) {
                toRow = r;
                toCol = c;
                return;
            }
        // The wrap runs through all employees, the current one included, so a sole enabled column
        // leads back to its own first enabled cell.
        for (int c = first; c <= last; ++c)
            if (const int r = firstEnabledRow(c); r >= 0) {
                toRow = r;
                toCol = c;
                return;
            }
        return;
    }
    for (int c = col + 1; c <= last; ++c)
        if (g->CellEnabled(row, c)) {
            toCol = c;
            return;
        }
    // The counterpart of firstEnabledRow for a row: the first employee column open for input, or
    // -1.
    const auto firstInRow = [&](int r) {
        for (int c = first; c <= last; ++c)
            if (g->CellEnabled(r, c))
                return c;
        return -1;
    };
    for (int r = row + 1; r < g->Items(); ++r)
        if (const int c = firstInRow(r); c >= 0) {
            toRow = r;
            toCol = c;
            return;
        }
    // Starting again from row 0 takes in the current row too, so the search ends on an enabled
    // cell if the grid has one.
    for (int r = 0; r < g->Items(); ++r)
        if (const int c = firstInRow(r); c >= 0) {
            toRow = r;
            toCol = c;
            return;
        }
}

// Takes the text of a cell into the list. False means the cursor must stay where it is; a position
// that belongs to no employee counts as passed, so it cannot trap the cursor.
bool TEntryListWindow::funcCellCheck(int row, int col)
{
    const int emp = employeeOf(col);
    if (emp < 0 || emp >= list_->employeeCount() || row < 0)
        return true;
    // A text its rule refused keeps the cell as it was, and the focus.
    if (pgridIchiran->isEditing() && !pgridIchiran->EndEdit(true))
        return false;
    // Undoes the dressing given by cellText: "(1,200)" loses its comma and both parentheses and is
    // read as 1200.
    const QString text = funcCommaDelete(funcTrim(pgridIchiran->CellText(row, col)))
                             .remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    CellCheck c;
    {
        EngineNoticeScope scope(windowNotice);
        c = list_->cellCheck(row, emp, funcStrToFloat(text));
    }
    // Done for every outcome: after a refusal the cell shows the list's value again, and after a
    // change the items calculated from it are shown too.
    procIchiranColumnShow(col);
    // The bonus bases are shown outside the grid, so a change in the column does not refresh them
    // by itself.
    if (c != CellCheck::Unchanged)
        procSyoyoCalcuShow();
    return c != CellCheck::Refused;
}

// Checks the cell before Enter or a plain arrow key leaves it. Arrows with Shift and all other
// keys pass through untouched. Setting key to 0 keeps the grid from acting on the key as well.
void TEntryListWindow::gridKeyDown(int& key, Qt::KeyboardModifiers modifiers)
{
    const int row = pgridIchiran->Row(), col = pgridIchiran->Col();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool arrow = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
    if (!(enter || (arrow && !(modifiers & Qt::ShiftModifier))))
        return;
    if (!funcCellCheck(row, col)) {
        key = 0;
        return;
    }
    // Enter is carried out here so that nextCell can skip disabled cells. For an arrow, key is
    // left as it was and the grid makes the move itself.
    if (enter) {
        int r = row, c = col;
        nextCell(row, col, r, c);
        key = 0;
        pgridIchiran->SelectCell(r, c);
    }
}

// Makes an employee the current one: calculates him, redraws his column and brings the name list,
// memo and bonus bases into line with it.
void TEntryListWindow::enterColumn(int col)
{
    const int emp = employeeOf(col);
    if (emp < 0 || emp >= list_->employeeCount())
        return;
    lastCol_ = col;
    {
        EngineNoticeScope scope(windowNotice);
        // Asked for without testing calculated(), unlike in procVisibleColKeisan, which passes
        // over employees already done.
        list_->calculate(emp, true);
    }
    procIchiranColumnShow(col);
    // Without the flag, selecting the name would call selectEmployee, which scrolls the grid to
    // put this column at the left edge.
    filling_ = true;
    dbgrdItemMei->SelectCell(emp, 0);
    filling_ = false;
    showMemo();
    procSyoyoCalcuShow();
}

// Brings the employee's column into view; the grid's current cell stays where it is.
void TEntryListWindow::selectEmployee(int emp)
{
    if (emp < 0 || emp >= list_->employeeCount())
        return;
    const int col = columnOf(emp);
    // Position in the viewport plus the present scroll value is the column's distance from the
    // start: at 160 with the bar at 300, the bar goes to 460 and the column to the left edge.
    pgridIchiran->horizontalScrollBar()->setValue(pgridIchiran->columnViewportPosition(col)
                                                  + pgridIchiran->horizontalScrollBar()->value());
    showMemo();
    procSyoyoCalcuShow();
}

void TEntryListWindow::showMemo()
{
    const int emp = employeeOf(pgridIchiran->Col());
    if (emp < 0 || emp >= list_->employeeCount()) {
        kedtMeisaiMemo->clear();
        return;
    }
    // For an open round the memo comes from the payslip being edited, otherwise from what the list
    // holds for the employee.
    kedtMeisaiMemo->setText(list_->editable() ? list_->payslip(emp).MemoKojin
                                              : list_->employees()[std::size_t(emp)].memoKojin);
}

// Calculates employees only as their columns come into view, so opening a long list does not wait
// for all of them. A round closed for input is shown as it stands.
void TEntryListWindow::procVisibleColKeisan()
{
    if (!list_->editable())
        return;
    // The grid's left column can be one of the two hidden ones, which belong to no employee.
    const int left = qMax(pgridIchiran->LeftCol(), kFirstEmployeeColumn);
    const int right = pgridIchiran->columnAt(pgridIchiran->viewport()->width() - 1);
    // columnAt gives -1 when the columns end before the right edge, and then the range runs to the
    // last column. Otherwise one column beyond the edge is taken along: with 8 at the edge, 9 is
    // calculated too. The loop's second condition stops it at the grid's end.
    const int last = right < 0 ? pgridIchiran->Cols() - 1 : right + 1;
    EngineNoticeScope scope(windowNotice);
    for (int col = left; col <= last && col < pgridIchiran->Cols(); ++col) {
        const int emp = employeeOf(col);
        if (emp >= 0 && !list_->calculated(emp)) {
            list_->calculate(emp);
            procIchiranColumnShow(col);
        }
    }
}

// The employee is looked up by key because his column number may have changed. If he is no longer
// in the list, or the key is 0, the first employee is taken.
void TEntryListWindow::reloadKeeping(int key)
{
    procIchiranFrameSet();
    showControls();
    int emp = 0;
    for (int e = 0; e < list_->employeeCount(); ++e)
        if (list_->employees()[std::size_t(e)].key == key)
            emp = e;
    if (list_->employeeCount() > 0) {
        const int col = columnOf(emp);
        const int r = firstEnabledRow(col);
        // Row 0 serves when no cell is open for input, so that a closed round still has a current
        // employee for the memo and the bases.
        pgridIchiran->SelectCell(r >= 0 ? r : 0, col);
    }
    // A reload can put another employee at the same column number, and then the cell focus does
    // not run enterColumn. The memo and bases are refreshed here for that case.
    showMemo();
    procSyoyoCalcuShow();
}

int TEntryListWindow::currentKey() const
{
    const int emp = employeeOf(pgridIchiran->Col());
    return emp >= 0 && emp < list_->employeeCount() ? list_->employees()[std::size_t(emp)].key : 0;
}

void TEntryListWindow::sbtnMonthClick(int n)
{
    // The key must be read before the list changes; afterwards the same column may stand for
    // someone else. Sorting and searching keep to this order too.
    const int key = currentKey();
    {
        EngineNoticeScope scope(windowNotice);
        list_->showRound(n);
    }
    reloadKeeping(key);
}

void TEntryListWindow::kcmbSortChange(int order)
{
    const int key = currentKey();
    {
        EngineNoticeScope scope(windowNotice);
        list_->setOrder(order);
    }
    reloadKeeping(key);
}

void TEntryListWindow::btnSearchClick()
{
    TSyainSearchInfo info;
    // A cancelled dialog or an empty condition leaves the present selection of employees in force.
    if (funcSyainSearch(info, QStringLiteral("Msyain"), windowTitle()) != 1 || info.Text.isEmpty())
        return;
    const int key = currentKey();
    bool found = false;
    try {
        EngineNoticeScope scope(windowNotice);
        // info is captured by value, so the binding function does not depend on this local when
        // the list calls it.
        found = list_->setSearch(info.Text, [info](db::Query& q) { procSyainSearchBind(q, info); });
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("btnSearchClick"));
        // Leaves before the buttons are switched, so they do not announce a search that did not
        // take place.
        return;
    }
    if (!found)
        funcMsgDlg(QStringLiteral("設定した条件での該当社員は見つかりません。,全ての社員を表示します。"), MsgKind::Information);
    // The two buttons share one place, and the visible one tells whether a search is in force. A
    // search without a hit brings back btnSearch, in line with the message that all employees are
    // shown.
    btnSearch->setVisible(!found);
    btnSearchCancel->setVisible(found);
    reloadKeeping(key);
}

void TEntryListWindow::btnSearchCancelClick()
{
    try {
        EngineNoticeScope scope(windowNotice);
        list_->setSearch(QString(), nullptr);
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("btnSearchCancelClick"));
        return;
    }
    btnSearch->show();
    btnSearchCancel->hide();
    // 0 stands for no employee, as in currentKey, so the cursor goes to the first one.
    reloadKeeping(0);
}

void TEntryListWindow::kcboxInputKubunClick()
{
    {
        EngineNoticeScope scope(windowNotice);
        list_->setHandInput(kcboxInputKubun->isChecked());
    }
    // The switch applies to the whole list, so the text and the enabled state of every employee's
    // cells are read again.
    for (int e = 0; e < list_->employeeCount(); ++e)
        procIchiranColumnShow(columnOf(e));
}

void TEntryListWindow::bbtnKeisanClick()
{
    const int emp = employeeOf(pgridIchiran->Col());
    if (emp < 0 || emp >= list_->employeeCount() || pgridIchiran->Row() < 0)
        return;
    EngineNoticeScope scope(windowNotice);
    // Shown again even when the store failed: the column was calculated.
    list_->resetHandInput(emp);
    procIchiranColumnShow(pgridIchiran->Col());
    procSyoyoCalcuShow();
}

void TEntryListWindow::bbtnHiwariClick()
{
    const int emp = employeeOf(pgridIchiran->Col());
    if (emp < 0 || emp >= list_->employeeCount() || pgridIchiran->Row() < 0)
        return;
    // showControls hides the button on such a round; this test keeps the rule for any other way
    // into the method.
    if (!list_->editable()) {
        funcMsgDlg(QStringLiteral("確定済みの給与明細は日割り計算を行いません。"), MsgKind::Information);
        return;
    }
    const TEntryEmployee& e = list_->employees()[std::size_t(emp)];
    if (!funcMsgDlg(QStringLiteral("『社員：") + e.name + QStringLiteral("』の日割り計算を行いますか？"),
                    MsgKind::Confirmation))
        return;
    TmdlDayRate d(this);
    const TMeisai& p = list_->payslip(emp);
    // A payslip with both day counts at zero starts the dialog from 0 days and the employee's
    // workDaysMonth; as soon as either count is set, the payslip's own two are offered.
    if (p.SyukkinNissu == 0 && p.SyuugyoNissu == 0)
        d.setValues(0, e.workDaysMonth);
    else
        d.setValues(p.SyukkinNissu, p.SyuugyoNissu);
    if (d.exec() != mrOk)
        return;
    EngineNoticeScope scope(windowNotice);
    list_->prorate(emp, d.Syukkin, d.Syuugyo);
    procIchiranColumnShow(pgridIchiran->Col());
}

void TEntryListWindow::bbtnSyainMemoClick()
{
    const int emp = employeeOf(pgridIchiran->Col());
    if (emp < 0 || emp >= list_->employeeCount())
        return;
    // This only fills the line. The list receives the memo through the line's editingFinished
    // handler, and the focus goes there so that the user can still change the text.
    kedtMeisaiMemo->setText(list_->employees()[std::size_t(emp)].meisaiMemo);
    kedtMeisaiMemo->setFocus();
}

// Turns the direction of nextCell and gives the grid's own Enter direction the same setting, so
// the two do not disagree. Focus returns to the grid so that input can go on.
void TEntryListWindow::procCourseChange()
{
    down_ = !down_;
    bbtnCourse->setText(down_ ? QStringLiteral("↓(&N)") : QStringLiteral("→(&N)"));
    pgridIchiran->setEnterDirection(down_ ? Grid::Down : Grid::Right);
    pgridIchiran->setFocus();
}

void TEntryListWindow::procSyoyoCalcuShow()
{
    if (kind_ != 1 || !stxtMessage1)
        return;
    const int emp = employeeOf(pgridIchiran->Col());
    Currency calcu, kazei;
    if (emp >= 0 && emp < list_->employeeCount()) {
        // The payslip has the amounts in force while the round is open; otherwise the amounts
        // stored with the round are shown.
        calcu = list_->editable() ? list_->payslip(emp).SyoyoCalcuObj : list_->storedCalcuObj(emp);
        kazei = list_->editable() ? list_->payslip(emp).SyoyoKazeiObj : list_->storedKazeiObj(emp);
    }
    stxtMessage1->setText(QStringLiteral("賞与計算対象：") + funcKingakuToStr(calcu));
    stxtMessage2->setText(QStringLiteral("前月課税対象：") + funcKingakuToStr(kazei));
}

// Sets one of the two bonus bases, 0 for SyoyoCalcuObj and 1 for SyoyoKazeiObj, either to an
// amount typed in or back to the automatic one. It acts on the employee of the current column, and
// only while the grid has the focus.
void TEntryListWindow::baseCommand(int which, bool manual)
{
    const int emp = employeeOf(pgridIchiran->Col());
    if (!pgridIchiran->hasFocus() || emp < 0 || emp >= list_->employeeCount() || !list_->editable())
        return;
    EngineNoticeScope scope(windowNotice);
    if (manual) {
        QLabel* label = which == 0 ? stxtMessage1 : stxtMessage2;
        // Global coordinates, so the input can be placed over the label with the same width.
        const QPoint at = label->mapToGlobal(QPoint(0, 0));
        const TMeisai& p = list_->payslip(emp);
        const Currency now = which == 0 ? p.SyoyoCalcuObj : p.SyoyoKazeiObj;
        list_->setBase(emp, which, funcKingakuInput(which, at.y(), at.x(), label->width(), now));
    } else {
        list_->autoBase(emp, which);
    }
    // The cells are read from the list again because the bonus items may depend on the base just
    // set.
    procIchiranColumnShow(pgridIchiran->Col());
    procSyoyoCalcuShow();
}

void TEntryListWindow::leaverNotice()
{
    if (kind_ != 1 || !noticeDue_)
        return;
    bool red = false;
    for (int e = 0; e < list_->employeeCount(); ++e)
        red = red || list_->leaver(e);
    if (!red)
        return;
    // Cleared once a leaver is found, even if the round is finalised and no message follows. With
    // no leaver in the list the notice stays due.
    noticeDue_ = false;
    if (!list_->finalised(list_->shown()))
        funcMsgDlg(QStringLiteral("社員リスト内の赤色で表示されている社員は今回支給される賞与の支給日より前に退職しています。,,"
                                  "今回以降、賞与明細書の作成不要な社員は【社員情報設定：基本－Ⅱ】にて『賞与なし』にチェックを付けて下さい。"),
                   MsgKind::Information);
}

// Handles the function keys without modifiers. A handled key is set to 0 at the end; other keys
// return before that and keep their value.
void TEntryListWindow::FormKeyUp(int& key, Qt::KeyboardModifiers shift)
{
    if (shift != Qt::NoModifier)
        return;
    switch (key) {
    case Qt::Key_Escape: btnESCClick(); break;
    case Qt::Key_F1: btnF1Click(); break;
    case Qt::Key_F3: btnF3Click(); break;
    case Qt::Key_F5:
        if (btnF5->isVisible())
            btnF5Click();
        // F5 is used up even while its button is hidden, as it is in windows opened by showModal.
        break;
    default: return;
    }
    key = 0;
}

void TEntryListWindow::btnF1Click()
{
    if (PrintBusy)
        return;
    const QString topic = helpTopic();
    if (!topic.isEmpty())
        procHelpTopic(topic);
}

void TEntryListWindow::DataSave()
{
    EngineNoticeScope scope(windowNotice);
    list_->writeBack();
}

void TEntryListWindow::btnF3Click()
{
    if (PrintBusy)
        return;
    // While this is set, a second print, help, undo and closing are refused, so the list cannot
    // change or go away under the print.
    PrintBusy = true;
    // The list's edits are written back first, so that the print can find them in the stored data.
    DataSave();
    const bool bonus = kind_ == 1;
    const TPdfFormName pdfName(funcPdfFormName(bonus ? QStringLiteral("賞与明細入力確認表") : QStringLiteral("給与明細入力確認表"),
                                               bonus ? TPdfPeriod::Round : TPdfPeriod::Month));
    // The print routine is found by name at run time, so this window needs no direct link to it.
    // When none is registered the user is told so.
    if (const Routine print = registeredRoutine(QStringLiteral("procPRMeisaiKakuninList")))
        print({kind_});
    else
        notAvailable(QStringLiteral("明細入力確認表"));
    PrintBusy = false;
}

// Undoes the current employee's input. If the list has nothing to undo, the display stays as it
// is; otherwise the column, memo and bases are redrawn and the cursor goes back to its cell.
void TEntryListWindow::btnESCClick()
{
    if (PrintBusy)
        return;
    const int row = pgridIchiran->Row(), col = pgridIchiran->Col();
    const int emp = employeeOf(col);
    if (row < 0 || emp < 0 || emp >= list_->employeeCount())
        return;
    {
        EngineNoticeScope scope(windowNotice);
        if (!list_->undo(emp))
            return;
    }
    procIchiranColumnShow(col);
    showMemo();
    procSyoyoCalcuShow();
    pgridIchiran->SelectCell(row, col);
}

void TEntryListWindow::FormClose(TCloseAction& Action)
{
    if (PrintBusy) {
        // caNone keeps the window open until the print is over.
        Action = caNone;
        return;
    }
    {
        EngineNoticeScope scope(windowNotice);
        list_->close();
    }
    TfmDefaultForm::FormClose(Action);
    // Sent last, after the list is closed, because it ends the event loop of showModal. 2 is also
    // that function's starting value.
    emit Closed(modalResult_ ? modalResult_ : 2);
}

// Routes other than 1 and 2 have no topic, and btnF1Click then does nothing.
QString TfmKyuyoMeisaiIchiran::helpTopic() const
{
    switch (EntryRoute) {
    case 1: return QStringLiteral("html\\topic4-1-1-2.htm");
    case 2: return QStringLiteral("html\\topic4-1-4-4.htm");
    default: return QString();
    }
}

namespace {

// Shows the window and waits in a local event loop until it closes, then returns 1 for finish, 3
// for back or 2 for any other way of closing. FormCreate runs before show(), so the window appears
// already filled.
template <class Window>
int showModal()
{
    QPointer<Window> w = new Window;
    w->setWindowFlag(Qt::Window);
    w->setWindowModality(Qt::ApplicationModal);
    // A plain centred step of the data entry.
    w->CentreOnScreen = true;
    w->FormCreate();
    w->btnBack->show();
    w->btnFinish->show();
    w->btnF5->hide();
    w->btnBack->move(WinStyleKbn == 2 || WinStyleKbn == 3 ? 588 : 604, w->btnBack->y());
    w->btnFinish->move(WinStyleKbn == 2 || WinStyleKbn == 3 ? 672 : 688, w->btnFinish->y());
    QEventLoop loop;
    int result = 2;
    // The result is copied out while the window still exists; nothing after the loop touches w, so
    // the return value does not depend on its lifetime.
    QObject::connect(w.data(), &TEntryListWindow::Closed, &loop, [&result, &loop](int r) {
        result = r;
        loop.quit();
    });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    w->show();
    QApplication::restoreOverrideCursor();
    loop.exec();
    return result;
}

}  // namespace

int procKyuyoMeisaiIchiranShow(int)
{
    return showModal<TfmKyuyoMeisaiIchiran>();
}

int procSyoyoMeisaiIchiranShow(int)
{
    return showModal<TfmSyoyoMeisaiIchiran>();
}

}  // namespace wd::processing
