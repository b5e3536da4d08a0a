/*
 * Lists employees who reach a paid-leave milestone in the current period, on three tabs by length
 * of service, and grants days to the ticked ones. funcFuyoInfo sets FuyoCheckKeys and reports
 * whether anybody is due; it has to run before the dialog's FormCreate, which selects employees by
 * those same globals. A grant runs from bbtnFuyoClick through the days dialog to funcFuyoExec,
 * which updates the database and then copies the new balances to the grid, the kept selection and,
 * where it applies, the leave window. Arrays count tabs from 0, whereas click handlers and grants
 * take page numbers from 1.
 */
#include "attendance/ui/mFuyoCheck.h"

#include "attendance/ui/gYukyu.h"
#include "attendance/ui/mFuyoDay.h"
#include "foundation/controls/KeyEditDt.h"
#include "foundation/controls/KeyPageControl.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/gProgressBar.h"
#include "platform/db/Database.h"
#include "platform/widgets/grid.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace wd::attendance {

// Chooses between all employees and the keys listed below. It also decides whether results are
// passed back to fmYukyu.
bool FuyoCheckAll = false;
QList<int> FuyoCheckKeys;

namespace {

const QString kCaption = QStringLiteral("有給休暇付与対象者チェック");

db::Database companyDb()
{
    return db::Database(QStringLiteral("Kelton"));
}

// The wording of one tab, held as UTF-8 and converted when used. The during text continues the
// sentence that the period label above it begins, and defaultDays is the number of days first
// offered for a grant.
struct PageText {
    const char* tab;
    const char* head;
    const char* list;
    const char* during;
    const char* grantCaption;
    const char* defaultDays;
};

// Indexed by tab: 0 for six months, 1 for one and a half or two and a half years, 2 for three and
// a half years and more.
const PageText kPages[3] = {
    {"６ヶ月", "６ヶ月", "入社日から［６ヶ月］が経過する社員のリストです。",
     "の期間中に［６ヶ月］が経過する社員が表示されます。", "対象者[６ヶ月]への付与", "10"},
    {"１年６ヶ月・２年６ヶ月", "１年６ヶ月・２年６ヶ月",
     "入社日から［１年６ヶ月］又は［２年６ヶ月］が経過する社員のリストです。",
     "の期間中に［１年６ヶ月］又は［２年６ヶ月］が経過する社員が表示されます。",
     "対象者[１年６ヶ月、２年６ヶ月]への付与", "1"},
    {"３年６ヶ月以上", "３年６ヶ月以上", "入社日から［３年６ヶ月］以上が経過する社員のリストです。",
     "の期間中に［３年６ヶ月］以上が経過する社員が表示されます。", "対象者[３年６ヶ月]への付与", "2"},
};

}  // namespace

QString funcFuyoDateText(TDateTime date, const QString& caption)
{
    // A date of 0 or less counts as unset and gives an empty text.
    if (date <= 0)
        return QString();
    int y, m, d;
    decodeDate(date, y, m, d);
    // Any GengoKubun other than 0 gives the Western year; 0 gives the Japanese era year from
    // funcGenDtToGengo. Month and day are padded to two places, so April 1 keeps the width of
    // October 10.
    if (KaisyaDef.GengoKubun != 0)
        return QString::asprintf("%4d年 %2d月 %2d日", y, m, d);
    return funcGenDtToGengo(caption, 1, date) + QString::asprintf("年 %2d月 %2d日", m, d);
}

bool funcFuyoInfo(const QString& caption)
{
    // The leading −1 keeps the list from being empty when no employee is ticked.
    FuyoCheckKeys = {-1};
    if (!FuyoCheckAll && fmYukyu)
        FuyoCheckKeys += fmYukyu->TickedKeys();
    bool any = false;
    try {
        const std::vector<TYukyuEmployee> selection = funcFuyoSelection(companyDb(), FuyoCheckAll, FuyoCheckKeys);
        const TFuyoMonth m = funcFuyoMonth();
        const TDateTime cutOff = funcFuyoCutOff(m, funcBeforeLastSimebi(caption));
        // The progress display is reset to 0 on both ways out, after success and in the error
        // handler. An exit added later has to do the same.
        procProgressSetCount(3, int(selection.size()));
        const TFuyoPages pages = funcFuyoPages(selection, m, cutOff, [] {
            procProgressStep(QStringLiteral("検索中です。しばらくお待ち下さい。"));
            // Lets the progress display repaint during the search but holds back clicks and keys,
            // so the user cannot start another action in the middle of it.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        for (const auto& p : pages)
            any = any || !p.empty();
    } catch (const db::DbError& e) {
        // The display is cleared before the error message appears. The caller receives false, the
        // same answer as when nobody is due.
        procProgressSetCount(0, 0);
        procDBEngineError(e, caption, QStringLiteral("funcFuyoInfo"));
        return false;
    }
    procProgressSetCount(0, 0);
    return any;
}

TmdlFuyoCheck::TmdlFuyoCheck(QWidget* parent) : TmdlDefaultForm(parent)
{
    setObjectName(QStringLiteral("mdlFuyoCheck"));
    setWindowTitle(kCaption);
    resize(620, 500);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("pnlTop"));
    top->setGeometry(0, 0, 620, 66);
    for (int p = 0; p < 3; ++p) {
        // "[" and the page name padded with full-width spaces, "：", "対象者".
        QString name = QString::fromUtf8(kPages[p].head);
        // Pads each name to 11 characters, the length of the longest one, to line up the colons.
        // The six-month name has 3 characters and gets 8 full-width spaces; the last one has 7 and
        // gets 4.
        while (name.size() < 11)
            name += QChar(0x3000);
        auto* l = new QLabel(QStringLiteral("[") + name + QStringLiteral("：対象者"), top);
        l->setGeometry(8, 4 + p * 20, 260, 18);
        lblCount[size_t(p)] = new QLabel(top);
        lblCount[size_t(p)]->setObjectName(QStringLiteral("lblT%1Count").arg(p + 1));
        lblCount[size_t(p)]->setGeometry(268, 4 + p * 20, 60, 18);
    }
    bbtnFuyo = new QPushButton(QStringLiteral("付与"), top);
    bbtnFuyo->setObjectName(QStringLiteral("bbtnFuyo"));
    bbtnFuyo->setGeometry(520, 20, 90, 26);

    kpctlYukyu = new TKeyPageControl(this);
    kpctlYukyu->setObjectName(QStringLiteral("kpctlYukyu"));
    kpctlYukyu->setGeometry(4, 68, 612, 390);
    for (int p = 0; p < 3; ++p) {
        QWidget* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("tsht%1").arg(p + 1));
        tsht[size_t(p)] = sheet;
        auto* panel = new QWidget(sheet);
        panel->setObjectName(QStringLiteral("pnlT%1Message").arg(p + 1));
        panel->setGeometry(0, 0, 604, 80);
        auto* icon = new QLabel(panel);
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
        icon->setGeometry(6, 6, 32, 32);
        auto* line1 = new QLabel(QString::fromUtf8(kPages[p].list), panel);
        line1->setGeometry(44, 4, 550, 18);
        auto* mark1 = new QLabel(QStringLiteral("※"), panel);
        mark1->setGeometry(44, 22, 16, 18);
        lblMessage[size_t(p)] = new QLabel(panel);
        lblMessage[size_t(p)]->setObjectName(QStringLiteral("lblT%1Message").arg(p + 1));
        lblMessage[size_t(p)]->setGeometry(60, 22, 540, 18);
        auto* during = new QLabel(QString::fromUtf8(kPages[p].during), panel);
        during->setGeometry(60, 40, 540, 18);
        auto* mark2 = new QLabel(QStringLiteral("※"), panel);
        mark2->setGeometry(44, 58, 16, 18);
        auto* rate = new QLabel(QStringLiteral("出勤率８割以上の判定は行っていません。"), panel);
        rate->setGeometry(60, 58, 540, 18);
        pnlMessage[size_t(p)] = panel;
        Grid* g = new Grid(sheet);
        g->setObjectName(QStringLiteral("pgridTsht%1").arg(p + 1));
        g->setGeometry(0, 84, 604, 270);
        pgridTsht[size_t(p)] = g;
        kpctlYukyu->addTab(sheet, QString::fromUtf8(kPages[p].tab));
        // The tab number is captured by value and passed on as a page number from 1.
        connect(g, &Grid::CellClick, this, [this, p](int r, int c) { pgridTshtCellClick(p + 1, r, c); });
    }
    // This dialog has nothing to confirm on closing: grants are carried out at once through
    // bbtnFuyo.
    btnOk->hide();
    btnEsc->setText(QStringLiteral("閉じる"));
    // Connected only after the loop. Adding the first tab already changes the current index, and
    // the handler would then reach for message panels that do not exist yet.
    connect(kpctlYukyu, &QTabWidget::currentChanged, this, [this] { kpctlYukyuChange(); });
    connect(bbtnFuyo, &QPushButton::clicked, this, [this] { bbtnFuyoClick(); });
}

void TmdlFuyoCheck::FormCreate()
{
    TmdlDefaultForm::FormCreate();
    struct Head {
        const char* text;
        int width;
    };
    // Listed in the order of the column constants that index it. The key column has width 0: it
    // stays out of sight, but funcFuyoExec reads the employee key from it.
    const Head heads[cCols] = {{"社員キー", 0}, {"選択", 30},        {"社員ｺｰﾄﾞ", 70},  {"社員名", 100},
                               {"在籍年数", 72}, {"有休残日数", 90}, {"有休残時間", 90}, {"付与状況", 60}};
    for (Grid* g : pgridTsht) {
        g->setFixedTops(1);
        g->setCols(cCols);
        g->setDefHeight(20);
        g->setBackColor(Qt::white);
        for (int c = 0; c < cCols; ++c) {
            g->setColWidth(c, heads[c].width);
            // Row −1 is the heading row, and pgridTshtCellClick relies on the same convention.
            g->setCellText(-1, c, QString::fromUtf8(heads[c].text));
            g->setCellAlignment(-1, c, Qt::AlignCenter);
            // Only the selection and the granted mark are check boxes; the other columns are plain
            // labels.
            g->setColStyle(c, c == cSel || c == cFuyo ? Grid::CheckBox : Grid::Label);
        }
        for (int c : {int(cSel), int(cFuyo)})
            g->setColAlignment(c, Qt::AlignCenter);
        for (int c : {int(cKinzoku), int(cZan), int(cZanTime)})
            g->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    try {
        // The selection is kept in a member so that the lists can be rebuilt without another read
        // of the employees. After a database error the dialog still opens, with whatever was
        // filled by then.
        selection_ = funcFuyoSelection(companyDb(), FuyoCheckAll, FuyoCheckKeys);
        procFuyoCheckListMake();
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("FormCreate"));
    }
    // Opens on the first tab that has rows. With counts of 0, 0 and 4 that is the third; if all
    // are empty it stays on the first.
    int first = 0;
    if (pgridTsht[0]->Items() == 0)
        for (int p = 1; p < 3; ++p)
            if (pgridTsht[size_t(p)]->Items() > 0) {
                first = p;
                break;
            }
    kpctlYukyu->setCurrentIndex(first);
    // Called directly because setCurrentIndex emits nothing when the tab was already current, and
    // the panels and focus would then not be set.
    kpctlYukyuChange();
}

void TmdlFuyoCheck::procFuyoCheckListMake()
{
    month_ = funcFuyoMonth();
    const TFuyoPages pages = funcFuyoPages(selection_, month_, funcFuyoCutOff(month_, funcBeforeLastSimebi(kCaption)));
    const TFuyoPeriod period = funcFuyoPeriod(month_);
    // The same period text goes to all three tabs, since they differ in length of service and not
    // in dates.
    PeriodText = QStringLiteral("【") + funcFuyoDateText(period.from, kCaption) + QStringLiteral("】～【") +
                 funcFuyoDateText(period.to, kCaption) + QStringLiteral("】");
    for (int p = 0; p < 3; ++p) {
        Grid* g = pgridTsht[size_t(p)];
        // Old rows are removed first, so a rebuild does not inherit their ticks or colours.
        g->RemoveItems(0, g->Items());
        const auto& due = pages[size_t(p)];
        g->setItems(int(due.size()));
        for (int row = 0; row < int(due.size()); ++row) {
            const TFuyoDue& d = due[size_t(row)];
            const TYukyuEmployee& e = d.employee;
            g->setCellText(row, cKey, QString::number(e.key));
            g->setCellChecked(row, cSel, false);
            // An employee already granted cannot be selected again; the other rows start enabled
            // and unticked.
            g->setCellEnabled(row, cSel, !e.row.FuyoFlg);
            g->setCellText(row, cCode, e.code);
            g->setCellText(row, cName, e.name);
            // The first tab shows months alone, with blanks where the years would stand. On the
            // others 2 years and 6 months appear as " 2年 6ヶ月".
            g->setCellText(row, cKinzoku, p == 0 ? QString::asprintf("  　%2dヶ月", d.months)
                                                 : QString::asprintf("%2d年%2dヶ月", d.years, d.months));
            g->setCellText(row, cZan, funcDaysText(e.row.YukyuZan));
            // A negative balance is shown in red. The colour is set for each row, so a positive
            // one is given no colour of its own.
            g->setCellFontColor(row, cZan, e.row.YukyuZan < 0 ? QColor(Qt::red) : QColor());
            g->setCellText(row, cZanTime, funcDaysText(e.row.ZanTime));
            g->setCellChecked(row, cFuyo, e.row.FuyoFlg);
        }
        // Closes the bracket opened by the caption in the constructor: 12 employees give "12名]".
        lblCount[size_t(p)]->setText(QString::number(due.size()) + QStringLiteral("名]"));
        lblMessage[size_t(p)]->setText(PeriodText);
    }
}

void TmdlFuyoCheck::kpctlYukyuChange()
{
    const int p = kpctlYukyu->currentIndex();
    for (int i = 0; i < 3; ++i)
        pnlMessage[size_t(i)]->setVisible(i == p);
    // The index is −1 when no tab is current, and there is then no grid to focus.
    if (p >= 0)
        pgridTsht[size_t(p)]->setFocus();
}

void TmdlFuyoCheck::pgridTshtCellClick(int page, int row, int col)
{
    Grid* g = pgridTsht[size_t(page - 1)];
    // A click on the selection heading inverts each selectable row instead of ticking them all:
    // with 3 of 10 ticked, the other 7 are ticked afterwards. Granted rows are disabled and stay
    // as they are.
    if (row < 0 && col == cSel) {
        for (int r = 0; r < g->Items(); ++r)
            if (g->CellEnabled(r, cSel))
                g->setCellChecked(r, cSel, !g->CellChecked(r, cSel));
        return;
    }
    if (row >= 0 && col == cFuyo) {
        // The grid has toggled the mark; a granted row cannot be chosen.
        const bool granted = g->CellChecked(row, cFuyo);
        if (granted)
            g->setCellChecked(row, cSel, false);
        // Removing the mark makes the row selectable again, though its earlier tick does not
        // return. This handler changes the grid and writes nothing to the database.
        g->setCellEnabled(row, cSel, !granted);
    }
}

void TmdlFuyoCheck::bbtnFuyoClick()
{
    TFuyoMonth m;
    try {
        // The month is read afresh at every press, because payroll may have been started since the
        // lists were made.
        m = funcFuyoMonth();
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("bbtnFuyoClick"));
        return;
    }
    // No days are granted while this month's payroll is being processed; the user is told to set
    // it back to its state before the start.
    if (funcFuyoMonthBusy(m)) {
        const QString n = QString::number(m.N);
        funcMsgDlg(n + QStringLiteral("月の給与が処理中です。,") + n + QStringLiteral("月の給与処理を開始前に戻して下さい。"),
                   MsgKind::Warning);
        return;
    }
    const int page = kpctlYukyu->currentIndex() + 1;
    Grid* g = pgridTsht[size_t(page - 1)];
    int count = 0;
    // Only rows of the visible tab count. Ticks on the other two tabs stay but take no part in
    // this grant.
    for (int r = 0; r < g->Items(); ++r)
        if (g->CellEnabled(r, cSel) && g->CellChecked(r, cSel))
            ++count;
    if (count == 0) {
        funcMsgDlg(QStringLiteral("社員が選択されていません。"), MsgKind::Information);
        return;
    }
    // Cleared so that days from an earlier grant cannot carry over. funcFuyoExec takes its number
    // of days from this global after the dialog closes with OK.
    FuyoAddDays = 0;
    TmdlFuyoDay dialog(this);
    dialog.FormCreate();
    dialog.setWindowTitle(QString::fromUtf8(kPages[page - 1].grantCaption));
    // Offers 10 days on the first tab, 1 on the second and 2 on the third.
    dialog.kedtdFuyoDay->setText(QString::fromUtf8(kPages[page - 1].defaultDays));
    if (dialog.exec() == mrOk)
        funcFuyoExec(page, count);
}

bool TmdlFuyoCheck::funcFuyoExec(int page, int count)
{
    Grid* g = pgridTsht[size_t(page - 1)];
    QList<int> keys;
    // The same test as in bbtnFuyoClick, so the number of keys matches the count given to the
    // progress display.
    for (int r = 0; r < g->Items(); ++r)
        if (g->CellEnabled(r, cSel) && g->CellChecked(r, cSel))
            keys << g->CellText(r, cKey).toInt();
    std::map<int, TYukyuRow> done;
    // Override cursors stack, so this call needs exactly one restore on each way out, including
    // the error path below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    procProgressSetCount(1, count);
    try {
        done = funcFuyoExecRows(companyDb(), keys, FuyoAddDays, funcYukyuSettings(), [] {
            procProgressStep(QStringLiteral("有給休暇付与日数を更新中です。しばらくお待ちください。"));
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const db::DbError& e) {
        procProgressSetCount(0, 0);
        // Restored before the message, which would otherwise be shown under the wait cursor. The
        // grid has not been touched yet and still shows the state before the grant.
        QApplication::restoreOverrideCursor();
        procDBEngineError(e, kCaption, QStringLiteral("funcFuyoExec"));
        return false;
    }
    procProgressSetCount(0, 0);
    QApplication::restoreOverrideCursor();
    for (int r = 0; r < g->Items(); ++r) {
        // Only employees in the returned map are refreshed. A selected row missing from it keeps
        // its tick and its old balance.
        const auto it = done.find(g->CellText(r, cKey).toInt());
        if (it == done.end())
            continue;
        const TYukyuRow& row = it->second;
        g->setCellText(r, cZan, funcDaysText(row.YukyuZan));
        g->setCellText(r, cZanTime, funcDaysText(row.ZanTime));
        g->setCellChecked(r, cSel, false);
        // The row is locked once the grant is done, so a second press cannot grant the same days
        // twice.
        g->setCellEnabled(r, cSel, false);
        g->setCellChecked(r, cFuyo, row.FuyoFlg);
        // The leave window is updated only when the check covered its ticked employees and it is
        // still there.
        if (!FuyoCheckAll && fmYukyu)
            fmYukyu->ApplyGranted(it->first, row);
    }
    // The kept copies are renewed as well; otherwise a later rebuild of the lists from selection_
    // would bring back the old balances and let the rows be chosen again.
    for (TYukyuEmployee& e : selection_)
        if (const auto it = done.find(e.key); it != done.end())
            e.row = it->second;
    return true;
}

}  // namespace wd::attendance
