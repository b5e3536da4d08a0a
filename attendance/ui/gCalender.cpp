/*
 * Runs a calendar editing window: a list of calendars at the left, the name and one month's days
 * at the right. Choosing a list row loads that calendar into CalenderRec and CalDayList;
 * showMonthDays copies one month into the day grid, and cell edits go straight back into
 * CalDayList, so changing months keeps them. saveData stores the calendar and reloads the list.
 * Until then a new or copied calendar is an extra row just past the end of Calendars, marked by
 * NewCalender. Loading silences the grid handlers while code fills the grids, and a nonzero
 * MoveKey marks a reorder waiting for its target.
 */
#include "attendance/ui/gCalender.h"

#include "attendance/SGFieldRules.h"
#include "attendance/dmSG.h"
#include "attendance/ui/mCalenderWiz.h"
#include "attendance/ui/mKmkHasuu.h"
#include "attendance/ui/mPrnCalender.h"
#include "foundation/controls/FieldEdit.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/FormSize.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/printing/mDftPrForm.h"
#include "platform/db/Query.h"
#include "platform/widgets/grid.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

namespace wd::attendance {

namespace {

// Youbi counts from 1 for Sunday to 7 for Saturday, one more than the index here.
const char* const kYoubi[] = {"日", "月", "火", "水", "木", "金", "土"};

QLabel* caption(QWidget* parent, const QString& text, int x, int y, int w = 90)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 20);
    return l;
}

// The month becomes part of a column name, KyuyoKakutei1 to KyuyoKakutei12, so the range check has
// to come before the query is built. A month out of range and an empty table both count as not
// finalised.
bool salaryMonthFinalised(const db::Database& company, int month)
{
    if (month < 1 || month > 12)
        return false;
    db::Query q(company, QStringLiteral("SELECT KyuyoKakutei%1 FROM tKakutei").arg(month));
    q.open();
    return !q.eof() && q.field(0).asBoolean();
}

}  // namespace

TfmCalender::TfmCalender(QWidget* parent) : TfmSGWindow(parent)
{
    setObjectName(QStringLiteral("fmCalender"));
    setWindowTitle(QStringLiteral("カレンダー設定"));
    HelpTopic = QStringLiteral("html\\topic4-6-4.htm");
    resize(760, 560);
    buildControls();
}

void TfmCalender::buildControls()
{
    caption(this, QStringLiteral("月度"), 212, 10, 30);
    auto* months = new QButtonGroup(this);
    months->setExclusive(true);
    // Button ids and sbtnMon1Click take the month from 1 to 12, while sbtnMon is indexed from 0:
    // April has id 4 and index 3.
    for (int m = 0; m < 12; ++m) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("sbtnMon%1").arg(m + 1));
        b->setText(QString::number(m + 1));
        b->setCheckable(true);
        // A click leaves the focus where it was, which lets sbtnMon1Click see whether the user was
        // in the edit area. It also means that the day grid gets no focus change from the click.
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(244 + m * 30, 6, 28, 24);
        months->addButton(b, m + 1);
        sbtnMon[size_t(m)] = b;
        connect(b, &QToolButton::clicked, this, [this, m] { sbtnMon1Click(m + 1); });
    }
    bbtn1 = new QPushButton(QStringLiteral("追加(&A)"), this);
    bbtn1->setObjectName(QStringLiteral("bbtn1"));
    bbtn1->setGeometry(612, 4, 68, 28);
    bbtn2 = new QPushButton(QStringLiteral("削除(&D)"), this);
    bbtn2->setObjectName(QStringLiteral("bbtn2"));
    bbtn2->setGeometry(684, 4, 68, 28);
    bbtn2->setEnabled(false);
    connect(bbtn1, &QPushButton::clicked, this, &TfmCalender::bbtn1Click);
    connect(bbtn2, &QPushButton::clicked, this, &TfmCalender::bbtn2Click);

    caption(this, QStringLiteral("カレンダー"), 8, 40);
    lblListCnt = caption(this, QString(), 110, 40, 90);
    lblListCnt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dbgrdList = new Grid(this);
    dbgrdList->setObjectName(QStringLiteral("dbgrdList"));
    dbgrdList->setGeometry(8, 62, 192, 440);
    dbgrdList->setCols(1);
    dbgrdList->setFixedTops(1);
    dbgrdList->setCellText(-1, 0, QStringLiteral("カレンダー名称"));
    dbgrdList->setColWidth(0, 170);
    dbgrdList->setReadOnly(true);
    dbgrdList->setViewMode(true);
    dbgrdList->setToolTip(QStringLiteral("カレンダー選択後、マウス右ボタンを押すとコピー又は、並べ替えが行えます。"));
    dbgrdList->setContextMenuPolicy(Qt::CustomContextMenu);
    dbgrdList->setMouseTracking(true);
    pmenuFunc = new QMenu(this);
    mItemCopy = pmenuFunc->addAction(QStringLiteral("コピー"));
    mItemMove = pmenuFunc->addAction(QStringLiteral("並べ替え"));
    connect(mItemCopy, &QAction::triggered, this, [this] { mItemCopyClick(false); });
    connect(mItemMove, &QAction::triggered, this, [this] { mItemCopyClick(true); });
    connect(dbgrdList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (MoveKey == 0)
            pmenuFunc->exec(dbgrdList->mapToGlobal(at));
    });
    connect(dbgrdList, &Grid::CellGotFocus, this, [this](int row, int) {
        // Nothing is loaded for a row selected by code, during a pending move, or for the extra
        // row of an unstored calendar, whose index equals Calendars.size().
        if (Loading || MoveKey != 0 || row < 0 || row >= int(Calendars.size()))
            return;
        if (NewCalender) {
            // Another calendar chosen while the new one was refused: it goes.
            NewCalender = false;
            SaveAccepted = true;
            // Refilling from the stored calendars removes the extra row. The key is passed by
            // value, so it survives the replacement of Calendars.
            fillList(Calendars[size_t(row)].Key);
            procCalenderShow();
        } else if (CalenderRec.Searchkey != Calendars[size_t(row)].Key) {
            procCalenderShow();
        }
    });
    connect(dbgrdList, &Grid::MouseUp, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int row, int) { dbgrdListMouseUp(button, row); });
    connect(dbgrdList, &Grid::DblClick, this, [this](int, int) { kedtCalender->setFocus(); });
    connect(dbgrdList, &Grid::KeyPress, this, [this](QChar& key) {
        if (key == QLatin1Char('\r')) {
            key = QChar();
            kedtCalender->setFocus();
        }
    });
    stxtMove = new QLabel(QStringLiteral(" 移動先を指定して下さい "), this);
    stxtMove->setObjectName(QStringLiteral("stxtMove"));
    stxtMove->setFrameShape(QFrame::Box);
    stxtMove->setAutoFillBackground(true);
    stxtMove->adjustSize();
    stxtMove->setAttribute(Qt::WA_TransparentForMouseEvents);
    stxtMove->hide();
    dbgrdList->viewport()->installEventFilter(this);

    pnlClient->setGeometry(208, 40, 544, 462);
    bbtnReSet = new QPushButton(QStringLiteral("再設定"), pnlClient);
    bbtnReSet->setObjectName(QStringLiteral("bbtnReSet"));
    bbtnReSet->setGeometry(380, 2, 76, 26);
    btnHasuu = new QPushButton(QStringLiteral("端数"), pnlClient);
    btnHasuu->setObjectName(QStringLiteral("btnHasuu"));
    btnHasuu->setGeometry(460, 2, 76, 26);
    connect(bbtnReSet, &QPushButton::clicked, this, &TfmCalender::bbtnReSetClick);
    connect(btnHasuu, &QPushButton::clicked, this, &TfmCalender::btnHasuuClick);
    caption(pnlClient, QStringLiteral("カレンダー名称"), 4, 34);
    kedtCalender = new QLineEdit(pnlClient);
    kedtCalender->setObjectName(QStringLiteral("kedtCalender"));
    kedtCalender->setGeometry(100, 32, 200, 22);
    kedtCalender->setAttribute(Qt::WA_InputMethodEnabled, true);
    procFieldRule(kedtCalender, funcSGFieldRules().of(QStringLiteral("CalenderNM")));
    // A calendar not stored yet shows its name in its row of the list.
    connect(kedtCalender, &QLineEdit::textChanged, this, [this](const QString& text) {
        // NewCalender can be set before the extra row has been added, as in afterWizard, hence the
        // test on the number of rows.
        const int row = int(Calendars.size());
        if (NewCalender && dbgrdList->Items() > row)
            dbgrdList->setCellText(row, 0, text);
    });
    caption(pnlClient, QStringLiteral("明細書グループ"), 4, 62);
    lblMDesign = caption(pnlClient, QString(), 100, 62, 200);
    lblMDesign->setObjectName(QStringLiteral("lblMDesign"));
    pgridCalend = new Grid(pnlClient);
    pgridCalend->setObjectName(QStringLiteral("pgridCalend"));
    pgridCalend->setGeometry(4, 88, 536, 370);
    connect(pgridCalend, &Grid::CellLostFocus, this, &TfmCalender::pgridCalendCellLostFocus);
    // A choice from either list is written back as soon as it is made, not only when the cell is
    // left; Loading keeps out the changes made by showMonthDays.
    connect(pgridCalend, &Grid::ChangeText, this, [this](int row, int col) {
        if (!Loading && (col == kColKyuujitu || col == kColKinmu))
            pgridCalendCellLostFocus(row, col);
    });
    connect(pgridCalend, &Grid::Exit, this, [this] { pgridCalendCellLostFocus(pgridCalend->Row(), pgridCalend->Col()); });
    connect(pgridCalend, &Grid::KeyPress, this, [this](QChar& key) {
        // Enter in the last cell of the last row moves on to the next control.
        if (key == QLatin1Char('\r') && pgridCalend->Row() == pgridCalend->Items() - 1 && pgridCalend->Col() == kColKinmu) {
            key = QChar();
            focusNextChild();
        }
    });
}

// Prepares the day grid's columns, marks the finalised months, then shows the first calendar. The
// month has to be set before procCalenderShow, because showMonthDays picks the days by
// SGPeriod.SGGetudo.
void TfmCalender::FormLoad()
{
    // The day grid.
    Grid* g = pgridCalend;
    g->setCols(kCols);
    g->setFixedTops(1);
    g->setDefWidth(100);
    g->setDefHeight(20);
    g->setExitCol(1);
    g->setBackColor(funcIntToColor(SysDef.Yobi3));
    g->setOddRowBackColor(funcIntToColor(SysDef.Yobi4));
    g->setAllowSelCol(false);
    g->setAllowSelRow(false);
    g->setHeightSizing(false);
    g->setWidthSizing(true);
    g->setChangeCellTextAt(Grid::Always);
    g->setFocusBorderColor(Qt::darkBlue);
    g->setThruBorderColor(Qt::darkGreen);
    g->setDisabledColor(Qt::blue);
    const struct {
        const char* title;
        int width;
        int style;
    } cols[kCols] = {{"日付", 80, Grid::Label}, {"曜日", 40, Grid::Label},         {"休日名称", 120, Grid::Label},
                     {"勤区", 50, Grid::List},  {"勤務体系区分", 130, Grid::List}, {"", 0, Grid::Label},
                     {"", 0, Grid::Label}};
    for (int c = 0; c < kCols; ++c) {
        g->setCellText(-1, c, QString::fromUtf8(cols[c].title));
        g->setCellAlignment(-1, c, Qt::AlignCenter);
        g->setColWidth(c, cols[c].width);
        g->setColStyle(c, cols[c].style);
    }
    g->setColAlignment(kColYoubi, Qt::AlignRight | Qt::AlignVCenter);
    // The order of these items is the meaning of Kyuujitu: showMonthDays uses the stored value 0,
    // 1 or 2 as the index, and pgridCalendCellLostFocus stores the index back. Reordering them
    // would change what existing days mean.
    g->setColListItems(kColKyuujitu, {QStringLiteral("勤務"), QStringLiteral("所休"), QStringLiteral("法休")});
    g->setColListWidth(kColKinmu, 150);

    const db::Database company = dmSG->database();
    procMDesignListSet(company);
    KinmuList.clear();
    // The first month not yet finalised in payroll; the months done red.
    Buttons = funcCalMonthButtons(SGPeriod.SGSyoriYY, KaisyaDef.SyoriNen, KaisyaDef.KyuyoSyoriMM,
                                  salaryMonthFinalised(company, KaisyaDef.KyuyoSyoriMM), KaisyaDef.KyuyoKaisiMM);
    for (int m = 1; m <= 12; ++m) {
        QPalette p = sbtnMon[size_t(m - 1)]->palette();
        p.setColor(QPalette::ButtonText, Buttons.closed(m) ? Qt::red : Qt::black);
        sbtnMon[size_t(m - 1)]->setPalette(p);
    }
    ShownMonth = Buttons.openMonth;
    procSyoriMMSet(ShownMonth);
    sbtnMon[size_t(ShownMonth - 1)]->setChecked(true);
    fillList(0);
    procCalenderShow();
}

// Reads the list anew and selects the calendar with selectKey, or the first row when no key
// matches, as with 0. The selection is made under Loading and so loads nothing; callers follow
// with procCalenderShow. The old value of Loading is put back, not false, so that a call from
// within another fill does not wake the handlers early.
void TfmCalender::fillList(int selectKey)
{
    const bool wasLoading = Loading;
    Loading = true;
    Calendars = funcCalenderList(dmSG->database());
    dbgrdList->setItems(0);
    dbgrdList->setItems(int(Calendars.size()));
    int select = 0;
    for (int i = 0; i < int(Calendars.size()); ++i) {
        dbgrdList->setCellText(i, 0, Calendars[size_t(i)].Text);
        if (Calendars[size_t(i)].Key == selectKey)
            select = i;
    }
    if (!Calendars.empty())
        dbgrdList->SelectCell(select, 0);
    Loading = wasLoading;
}

// Gives a row that is valid in Calendars, or -1 when there are none. A current row outside the
// stored ones falls back to 0: with three calendars and the extra row 3 selected, the result is 0.
int TfmCalender::listRow() const
{
    const int r = dbgrdList->Row();
    return r >= 0 && r < int(Calendars.size()) ? r : (Calendars.empty() ? -1 : 0);
}

// 0 stands for no calendar. While an unstored calendar is selected this returns the key of the
// first stored one, so test NewCalender before using the result for a change to the data.
int TfmCalender::listKey() const
{
    const int r = listRow();
    return r < 0 ? 0 : Calendars[size_t(r)].Key;
}

// The names keep the order of KinmuList, because the chosen index is later used directly as an
// index into it. Call this again whenever KinmuList has changed.
void TfmCalender::setPatternChoices()
{
    QStringList names;
    for (const TComb& k : KinmuList)
        names << k.Text;
    pgridCalend->setColListItems(kColKinmu, names);
}

// The name field is left out on purpose of use: entering it in an empty window is what makes
// enterPanel start a new calendar.
void TfmCalender::enableEdit(bool on)
{
    btnHasuu->setEnabled(on);
    bbtnReSet->setEnabled(on);
    pgridCalend->setEnabled(on);
}

// Shows the calendar selected in the list, or a blank record without days when there is none or
// the load returns false. After a database error the buttons and the count are still brought up to
// date. It also ends the state of an unstored calendar, so it must not be called while one is to
// be kept.
void TfmCalender::procCalenderShow()
{
    const bool wasLoading = Loading;
    Loading = true;
    try {
        const db::Database company = dmSG->database();
        if (Calendars.empty() || !procCalenderLoad(company, listKey(), SGPeriod.SGSyoriYY, SGKLink)) {
            procCalenderInit(CalenderRec);
            CalDayList.clear();
            CalTodList.clear();
        }
        const QString design = funcMDesignName(CalenderRec.MDesign);
        lblMDesign->setText(design);
        // The choices go in before the days, whose pattern cells are set by index into them.
        setPatternChoices();
        kedtCalender->setText(CalenderRec.CalenderNM);
        showMonthDays();
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("procCalenderShow"));
    }
    lblListCnt->setText(QStringLiteral("%1ﾊﾟﾀｰﾝ").arg(Calendars.size()));
    // Has to read NewCalender before the next line clears it.
    enableEdit(!Calendars.empty() || NewCalender);
    NewCalender = false;
    bbtn2->setEnabled(!Calendars.empty());
    Loading = wasLoading;
}

void TfmCalender::showMonthDays()
{
    const bool wasLoading = Loading;
    Loading = true;
    // -1 means that no day is shown; pgridCalendCellLostFocus then ignores the grid.
    MonthStart = -1;
    const QString design = funcMDesignName(CalenderRec.MDesign);
    if (!design.isEmpty())
        lblMDesign->setText(design);
    Grid* g = pgridCalend;
    g->setItems(0);
    for (int i = 0; i < int(CalDayList.size()); ++i) {
        const TCalDayT& d = CalDayList[size_t(i)];
        // Stopping here relies on CalDayList being in ascending order of Getudo. The days of a
        // month must also lie together, since a grid row is turned back into a day by adding
        // MonthStart.
        if (d.Getudo > SGPeriod.SGGetudo)
            break;
        if (d.Getudo != SGPeriod.SGGetudo)
            continue;
        if (MonthStart < 0)
            MonthStart = i;
        const int r = g->AddItem();
        // Hizuke holds year, month and day as one number: 20240315 / 100 % 100 gives 3, and
        // 20240315 % 100 gives 15.
        g->setCellText(r, kColDate, QString::asprintf("%2d 月 %2d 日", d.Hizuke / 100 % 100, d.Hizuke % 100));
        g->setCellText(r, kColYoubi, d.Youbi >= 1 && d.Youbi <= 7 ? QString::fromUtf8(kYoubi[d.Youbi - 1]) : QString());
        // A holiday name is tested before Saturday, so a named Saturday is red, not blue.
        const QColor colour = d.Youbi == 1 || !funcTrim(d.KyuujituNM).isEmpty() ? QColor(Qt::red)
                              : d.Youbi == 7                                   ? QColor(Qt::blue)
                                                                                : QColor(Qt::black);
        g->setCellFontColor(r, kColDate, colour);
        g->setCellFontColor(r, kColYoubi, colour);
        g->setCellText(r, kColName, d.KyuujituNM);
        // A stored value outside 0 to 2 is shown as the nearest choice; the day itself keeps its
        // value until the cell is written back.
        g->setCellIndex(r, kColKyuujitu, std::clamp(d.Kyuujitu, 0, 2));
        g->setCellIndex(r, kColKinmu, funcCombIndex(KinmuList, d.Kinmu));
    }
    Loading = wasLoading;
}

// Switches the day grid to another month. A month below 1 keeps ShownMonth and just sets up the
// period and the grid again.
void TfmCalender::sbtnMon1Click(int month)
{
    if (InitFailed)
        return;
    QWidget* focus = QApplication::focusWidget();
    if (pgridCalend->isEditing())
        pgridCalend->EndEdit(true);
    // The month buttons take no focus, so the current cell is written back by hand. This must
    // happen while MonthStart still belongs to the old month; after showMonthDays the same row
    // would be a different day.
    pgridCalendCellLostFocus(pgridCalend->Row(), pgridCalend->Col());
    if (month >= 1 && focus && (focus == kedtCalender || pgridCalend->isAncestorOf(focus) || focus == pgridCalend))
        kedtCalender->setFocus();
    if (month >= 1)
        ShownMonth = month;
    try {
        procSyoriMMSet(ShownMonth);
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("sbtnMon1Click"));
    }
    sbtnMon[size_t(ShownMonth - 1)]->setChecked(true);
    showMonthDays();
}

// Copies one list cell into its day in CalDayList; other columns change nothing. Repeated calls
// for the same cell do no harm, as several grid events lead here.
void TfmCalender::pgridCalendCellLostFocus(int row, int col)
{
    if (Loading || row < 0 || row >= pgridCalend->Items() || MonthStart < 0)
        return;
    // With MonthStart 31, grid row 4 is CalDayList[35].
    const size_t at = size_t(MonthStart + row);
    if (at >= CalDayList.size())
        return;
    TCalDayT& d = CalDayList[at];
    if (col == kColKyuujitu) {
        const int kind = pgridCalend->CellIndex(row, col);
        if (kind >= 0)
            d.Kyuujitu = kind;
    } else if (col == kColKinmu) {
        // A cell without a choice leaves the day's pattern as it is.
        const int choice = pgridCalend->CellIndex(row, col);
        if (choice >= 0 && choice < int(KinmuList.size()))
            d.Kinmu = KinmuList[size_t(choice)].Key;
    }
}

// Checks the name and stores the shown calendar. A refusal is not returned but left in
// SaveAccepted, which bbtn1Click and closing read, and the focus goes back to the name.
void TfmCalender::saveData()
{
    if (Calendars.empty() && !NewCalender)
        return;  // no calendar is shown
    if (closingNow_ && closeRefused_)
        return;  // the second close drops what the first refused
    if (funcTrim(kedtCalender->text()).isEmpty()) {
        funcMsgDlg(QStringLiteral("カレンダー名を入力して下さい。"), MsgKind::Warning);
        kedtCalender->setFocus();
        SaveAccepted = false;
        return;
    }
    // What reaches the save is held to the name's rule, typed or not.
    if (!funcSGFieldRules().fits({{QStringLiteral("CalenderNM"), kedtCalender->text()}})) {
        kedtCalender->setFocus();
        SaveAccepted = false;
        return;
    }
    SaveAccepted = true;
    closeRefused_ = false;
    // NewCalender is passed along because listKey does not identify an unstored calendar. The key
    // that comes back selects the calendar in the refilled list, where a stored row has taken the
    // place of the extra one.
    const int key = funcCalenderSave(dmSG->database(), NewCalender, listKey(), kedtCalender->text(), SGPeriod.SGSyoriYY);
    fillList(key);
    procCalenderShow();
    NewCalender = false;
}

// Moving into the name field while the list is empty starts a new calendar, as the add button
// does.
void TfmCalender::enterPanel()
{
    if (QApplication::focusWidget() == kedtCalender && Calendars.empty() && !NewCalender && SaveAccepted)
        bbtn1Click();
}

void TfmCalender::bbtn1Click()
{
    if (!Calendars.empty()) {
        // Leaving the edit area stores the shown calendar first.
        const QWidget* focus = QApplication::focusWidget();
        if (focus && pnlClient->isAncestorOf(focus))
            bbtn1->setFocus();
        // The focus change above may have ended in a refused save; the wizard then stays closed,
        // so the rejected entry remains on screen.
        if (!SaveAccepted)
            return;
    }
    InUse = false;
    procCalenderInit(CalenderRec);
    TCalender made;
    // The working record was already reset above, so a cancelled wizard cannot simply return: the
    // selected calendar is loaded again, or the empty window restored.
    if (!funcCalenderWizRun(0, false, made, this)) {
        if (!Calendars.empty()) {
            procCalenderShow();
            pgridCalend->SelectCell(0, kColKyuujitu);
        } else {
            RestoreData();
        }
        return;
    }
    afterWizard(made, true);
}

// Takes over the wizard's result, builds the days from it and shows them without storing anything.
// adding tells a new calendar, which gets its extra list row here, from a reset of the one shown.
void TfmCalender::afterWizard(const TCalender& calender, bool adding)
{
    const db::Database company = dmSG->database();
    // Copied before the lists are rebuilt, so that a reset can hand its earlier entries to
    // procCalTodListMake; a new calendar has none to hand over.
    const std::vector<TCalTodT> edited = CalTodList;
    if (adding) {
        NewCalender = true;
        CalenderRec = calender;
    } else {
        CalenderRec = calender;
        // The record from the wizard gets the key of the stored calendar again, since the list
        // handler and RestoreData go by Searchkey. For an unstored calendar listKey would name the
        // first stored one.
        if (!NewCalender)
            CalenderRec.Searchkey = listKey();
    }
    bbtn2->setEnabled(false);
    try {
        // The patterns depend on the design just chosen, so they are read and offered before the
        // days are made and shown.
        procKinmuListSet(company, CalenderRec.MDesign);
        setPatternChoices();
        procCalDayMake();
        procCalTodListMake(company, SGKLink, adding ? nullptr : &edited);
    } catch (const TCalMakeError& e) {
        funcMsgDlg(e.message(), MsgKind::Error);
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), adding ? QStringLiteral("bbtn1Click") : QStringLiteral("bbtnReSetClick"));
    }
    // Keeps the selection of the new row and the filling of the day grid from being taken for user
    // input.
    Loading = true;
    if (adding) {
        const int r = dbgrdList->AddItem();
        dbgrdList->SelectCell(r, 0);
    }
    // Set only after the extra row exists, because the textChanged handler copies the name into
    // that row.
    kedtCalender->setText(CalenderRec.CalenderNM);
    showMonthDays();
    Loading = false;
    kedtCalender->setFocus();
    if (adding) {
        lblListCnt->setText(QStringLiteral("%1ﾊﾟﾀｰﾝ").arg(Calendars.size() + 1));
        enableEdit(true);
    }
}

// For a move this only notes the source and shows the hint; the next mouse release on the list
// does the rest. A copy needs no loading: the record and days in memory become the new calendar
// once NewCalender is set. CalenderRec.Searchkey still names the source, so cancelling returns to
// it.
void TfmCalender::mItemCopyClick(bool move)
{
    if (Calendars.empty())
        return;
    if (move) {
        // A calendar not stored yet has no place to move from.
        if (NewCalender)
            return;
        MoveKey = listKey();
        MoveRow = listRow();
        stxtMove->move(mapFromGlobal(QCursor::pos()) + QPoint(5, 5));
        stxtMove->show();
        stxtMove->raise();
        return;
    }
    NewCalender = true;
    bbtn2->setEnabled(false);
    Loading = true;
    const int r = dbgrdList->AddItem();
    dbgrdList->setCellText(r, 0, kedtCalender->text());
    dbgrdList->SelectCell(r, 0);
    Loading = false;
    lblListCnt->setText(QStringLiteral("%1ﾊﾟﾀｰﾝ").arg(Calendars.size() + 1));
    kedtCalender->setFocus();
}

void TfmCalender::dbgrdListMouseUp(Qt::MouseButton button, int row)
{
    // The move state is taken into locals and cleared before the first return, so a right click or
    // a release outside the stored rows cancels the move.
    const int key = MoveKey, from = MoveRow;
    MoveKey = 0;
    MoveRow = -1;
    stxtMove->hide();
    if (button != Qt::LeftButton || key == 0 || row < 0 || row >= int(Calendars.size()))
        return;
    WaitCursor wait;
    try {
        procCalenderSortMove(dmSG->database(), from, row);
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("dbgrdListMouseUp"));
    }
    // The calendar is selected again by key because its row may have changed. The refill also runs
    // after a failed move and then shows the stored order.
    fillList(key);
    procCalenderShow();
}

bool TfmCalender::eventFilter(QObject* watched, QEvent* e)
{
    // The move note follows the pointer over the list.
    if (MoveKey != 0 && watched == dbgrdList->viewport() && e->type() == QEvent::MouseMove)
        stxtMove->move(mapFromGlobal(QCursor::pos()) + QPoint(5, 5));
    return TfmSGWindow::eventFilter(watched, e);
}

void TfmCalender::bbtnReSetClick()
{
    try {
        // An unstored calendar is not looked up: it counts as not in use, and listKey would give
        // the key of another one. If the lookup fails, the wizard does not open.
        InUse = !NewCalender && funcCalenderInUse(dmSG->database(), listKey());
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("bbtnReSetClick"));
        return;
    }
    TCalender made;
    if (funcCalenderWizRun(1, InUse, made, this))
        afterWizard(made, false);
    // afterWizard switched the delete button off; it comes back only for a stored calendar.
    bbtn2->setEnabled(!NewCalender && !Calendars.empty());
}

QString TfmCalender::funcDataUseCheck(int calender)
{
    return funcCalenderUseCheck(dmSG->database(), calender, windowTitle());
}

// Deletes the selected calendar after a usage check and a confirmation. An unstored one is turned
// away first, because listKey would then point at the first stored calendar.
void TfmCalender::bbtn2Click()
{
    const int key = listKey();
    if (key == 0 || NewCalender)
        return;
    const QString used = funcDataUseCheck(key);
    if (!used.isEmpty()) {
        funcMsgDlg(used, MsgKind::Information);
        return;
    }
    if (!funcMsgDlg(QStringLiteral("『カレンダー：") + kedtCalender->text() + QStringLiteral("』を削除します。") +
                        QStringLiteral(",よろしいですか？"),
                    MsgKind::Confirmation))
        return;
    const int row = listRow();
    {
        WaitCursor wait;
        try {
            procCalenderDelete(dmSG->database(), key);
        } catch (const db::DbError& e) {
            procDBEngineError(e, windowTitle(), QStringLiteral("bbtn2Click"));
        }
    }
    Calendars = funcCalenderList(dmSG->database());
    // The calendar that moved up into the deleted row is chosen next, or the new last one:
    // deleting row 3 of four leaves rows 0 to 2 and selects 2. After a failed delete the same row,
    // and so the same calendar, is selected again.
    const int next = Calendars.empty() ? 0 : Calendars[size_t(std::clamp(row, 0, int(Calendars.size()) - 1))].Key;
    fillList(next);
    procCalenderShow();
    dbgrdList->setFocus();
}

void TfmCalender::btnHasuuClick()
{
    TmdlKmkHasuu dialog(this);
    dialog.FormCreate();
    dialog.exec();
}

void TfmCalender::btnESCClick()
{
    if (PrintBusy)
        return;
    if (!funcMsgDlg(QStringLiteral("編集前のデータに戻してもよろしいですか？"), MsgKind::Confirmation)) {
        kedtCalender->setFocus();
        return;
    }
    RestoreData();
}

// Drops unsaved edits and any unstored calendar by loading from the database again. Clearing
// SaveAccepted's refusal lets the window carry on after a rejected name.
void TfmCalender::RestoreData()
{
    WaitCursor wait;
    SaveAccepted = true;
    // Read before procCalenderShow replaces CalenderRec. When no stored calendar has this key,
    // fillList selects the first row.
    const int key = CalenderRec.Searchkey;
    NewCalender = false;
    try {
        fillList(key);
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("btnESCClick"));
    }
    procCalenderShow();
    dbgrdList->setFocus();
}

// saveData sees closingNow_ only while the base class handles the close, so an ordinary save after
// a refused close is still checked in full.
void TfmCalender::FormClose(TCloseAction& Action)
{
    closingNow_ = true;
    TfmSGWindow::FormClose(Action);
    closingNow_ = false;
}

// Refuses a close once when the name was rejected. The refusal is remembered in closeRefused_: at
// the next close saveData returns early, SaveAccepted is still true and the window may go. A
// successful save in between resets it, so a later rejection is again refused once.
bool TfmCalender::closing()
{
    if (!SaveAccepted) {
        // This close is refused; the next one closes without storing.
        SaveAccepted = true;
        closeRefused_ = true;
        return false;
    }
    return true;
}

void TfmCalender::FormResize()
{
    TfmSGWindow::FormResize();
    // The pointer test covers a resize that arrives before buildControls has made the grid.
    if (SysDef.GResizeFG == 1 && pgridCalend)
        procGridRowHeight(pgridCalend, 1, 15, QString());
}

// The list and the buttons are off during the print run, so the calendar shown cannot be switched
// from them meanwhile.
void TfmCalender::printData()
{
    for (QWidget* w : std::initializer_list<QWidget*>{pnlFunction, dbgrdList, bbtn1, bbtn2})
        w->setEnabled(false);
    procPrnCalenderRun(this, windowTitle());
    for (QWidget* w : std::initializer_list<QWidget*>{pnlFunction, dbgrdList, bbtn1})
        w->setEnabled(true);
    // Not simply switched back on with the others: deleting needs a stored calendar.
    bbtn2->setEnabled(!Calendars.empty() && !NewCalender);
}

}  // namespace wd::attendance
