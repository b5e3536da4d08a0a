/*
 * Edits the attendance reasons in a system grid and a user grid, whose columns are fixed up to
 * kColItem and then run one for each entry of Items. FormLoad takes a snapshot of the master,
 * reads Items, sets up both grids and fills them through load and setRow. saveData reads the rows
 * back through rowOf and hands both lists to procJiyuuSave together. Loading is raised while load
 * or the coupled item columns fill cells, so the grid handlers leave those writes alone. At
 * closing the snapshot decides whether the stamps are tallied again.
 */
#include "attendance/ui/gJiyuu.h"

#include "attendance/JiyuuTables.h"
#include "attendance/SGFieldRules.h"
#include "attendance/dmSG.h"
#include "attendance/ui/JiyuuList.h"
#include "attendance/ui/SystemUserPages.h"
#include "foundation/controls/FieldEdit.h"
#include "foundation/core/uGfunc.h"
#include "foundation/forms/gProgressBar.h"
#include "platform/db/Query.h"
#include "platform/widgets/grid.h"
#include "shell/WindowRegistry.h"

#include <QPushButton>
#include <QTabWidget>

namespace wd::attendance {

TfmJiyuu::TfmJiyuu(QWidget* parent) : TfmSGWindow(parent)
{
    setObjectName(QStringLiteral("fmJiyuu"));
    setWindowTitle(QStringLiteral("事由設定"));
    HelpTopic = QStringLiteral("html\\topic4-6-2.htm");
    resize(780, 520);
    pnlClient->setGeometry(8, 40, 764, 420);
    const TSystemUserPages p = laySystemUserPages(pnlClient, 764);
    PageControl1 = p.pages;
    pgridSystem = p.system;
    pgridUser = p.user;
    bbtnRowAdd = p.rowAdd;
    bbtnRowDel = p.rowDel;
    connect(bbtnRowAdd, &QPushButton::clicked, this, &TfmJiyuu::bbtnRowAddClick);
    connect(bbtnRowDel, &QPushButton::clicked, this, &TfmJiyuu::bbtnRowDelClick);
    for (Grid* g : {pgridSystem, pgridUser}) {
        // The rule depends on the column alone, so names and short names obey the same limits in
        // both grids.
        procGridRules(g, [](int, int col) -> std::optional<FieldRule> {
            if (col == kColName)
                return funcSGFieldRules().of(QStringLiteral("JiyuuNM"));
            if (col == kColShort)
                return funcSGFieldRules().of(QStringLiteral("JiyuuRN"));
            return std::nullopt;
        });
        // The title row is row -1, so a click on the heading of the use column must not reach
        // useClicked.
        connect(g, &Grid::CellClick, this, [this, g](int row, int col) {
            if (!Loading && row >= 0 && col == kColUse)
                useClicked(g, row);
        });
        connect(g, &Grid::CellLostFocus, this, [this, g](int row, int col) {
            if (!Loading)
                cellLostFocus(g, row, col);
        });
    }
}

TfmJiyuu::~TfmJiyuu() = default;

void TfmJiyuu::setUpGrid(Grid* g, bool system)
{
    // With 5 items the grid has 6 + 5 = 11 columns, and the items take columns 6 to 10.
    g->setCols(kColItem + int(Items.size()));
    g->setFixedTops(1);
    const struct {
        const char* title;
        int width;
        int style;
    } cols[] = {{"key", 0, Grid::Text},   {"ソート", 0, Grid::Text},     {"使用", 40, Grid::CheckBox},
                {"", 0, Grid::List},      {"事由名称", 80, Grid::Text},  {"事由略称", 60, Grid::Text}};
    // The key and the sort key have width 0: they travel with the row unseen, and rowOf needs them
    // to tell stored reasons apart.
    for (int c = 0; c < kColItem; ++c) {
        g->setCellText(-1, c, QString::fromUtf8(cols[c].title));
        g->setColWidth(c, cols[c].width);
        g->setColStyle(c, cols[c].style);
    }
    g->setColMaxBytes(kColName, 10);
    // These are bytes, not characters; cellLostFocus cuts the short name it proposes to the same 4
    // bytes.
    g->setColMaxBytes(kColShort, 4);
    // A system reason keeps its name, but its short name can still be edited.
    g->setColEnabled(kColName, !system);
    // Titles are paired with Items by position only, so this order has to agree with the order of
    // Items. When the query has fewer rows, the titles left over stay blank.
    db::Query q(dmSG->database(), QStringLiteral("SELECT SearchKey, ItemRyaku FROM mKoumoku WHERE %1 ORDER BY SearchKey")
                                      .arg(QLatin1String(kJiyuDayItemFilter)));
    q.open();
    for (int i = 0; i < Items.size(); ++i, q.next()) {
        const int c = kColItem + i;
        g->setCellText(-1, c, q.eof() ? QString() : q.field(1).asString());
        g->setColWidth(c, 60);
        g->setColStyle(c, Grid::List);
        g->setColListItems(c, funcJiyuuChoices(Items[i], SGKLink));
    }
}

TJiyuuRow TfmJiyuu::rowOf(const Grid* g, int r) const
{
    TJiyuuRow j;
    j.key = funcStrToInt(g->CellText(r, kColKey));
    j.sortKey = funcStrToInt(g->CellText(r, kColSort));
    j.use = g->CellChecked(r, kColUse);
    j.name = g->CellText(r, kColName);
    j.shortName = g->CellText(r, kColShort);
    // A list cell with a negative index is stored as 0, the first choice.
    for (int i = 0; i < Items.size(); ++i)
        j.summary[Items[i]] = std::max(0, g->CellIndex(r, kColItem + i));
    return j;
}

// The counterpart of rowOf. Key 0 marks a reason not stored yet, and its key and sort cells are
// left blank instead of showing 0.
void TfmJiyuu::setRow(Grid* g, int r, const TJiyuuRow& j)
{
    g->setCellText(r, kColKey, j.key ? QString::number(j.key) : QString());
    g->setCellText(r, kColSort, j.key ? QString::number(j.sortKey) : QString());
    g->setCellChecked(r, kColUse, j.use);
    g->setCellText(r, kColName, j.name);
    g->setCellText(r, kColShort, j.shortName);
    for (int i = 0; i < Items.size(); ++i) {
        // An item without an entry in the summary shows choice 0; find is used because the row is
        // const and must not gain entries.
        const auto it = j.summary.find(Items[i]);
        g->setCellIndex(r, kColItem + i, it == j.summary.end() ? 0 : it->second);
    }
}

void TfmJiyuu::load()
{
    Loading = true;
    const db::Database company = dmSG->database();
    // Kind 0 goes to the system grid and kind 1 to the user grid; the rows already there are
    // dropped first.
    for (const auto& [grid, kind] : {std::pair{pgridSystem, 0}, std::pair{pgridUser, 1}}) {
        grid->setItems(0);
        for (const TJiyuuRow& j : funcJiyuuLoad(company, kind))
            setRow(grid, grid->AddItem(), j);
    }
    Loading = false;
}

void TfmJiyuu::FormLoad()
{
    const db::Database company = dmSG->database();
    // Taken before anything can be edited, or closing would have no earlier state to compare with.
    snapshot_ = std::make_unique<TSGMasterSnapshot>(company, TSGMasterSnapshot::Jiyuu);
    // Items has to be read before setUpGrid, which takes the number of columns and their choices
    // from it.
    Items = funcJiyuDayItems(company);
    setUpGrid(pgridSystem, true);
    setUpGrid(pgridUser, false);
    load();
}

void TfmJiyuu::RestoreData()
{
    try {
        load();
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("RestoreData"));
    }
    PageControl1->setCurrentIndex(0);
    pgridSystem->setFocus();
}

void TfmJiyuu::saveData()
{
    // Every row of both grids is checked before anything is gathered, so one name that does not
    // fit holds back the whole save.
    for (Grid* g : {pgridSystem, pgridUser})
        for (int r = 0; r < g->Items(); ++r)
            if (!funcSGFieldRules().fits({{QStringLiteral("JiyuuNM"), g->CellText(r, kColName)},
                                          {QStringLiteral("JiyuuRN"), g->CellText(r, kColShort)}}))
                return;
    std::vector<TJiyuuRow> system, user;
    for (int r = 0; r < pgridSystem->Items(); ++r)
        system.push_back(rowOf(pgridSystem, r));
    for (int r = 0; r < pgridUser->Items(); ++r)
        user.push_back(rowOf(pgridUser, r));
    procJiyuuSave(dmSG->database(), system, user, Items);
}

void TfmJiyuu::useClicked(Grid* g, int r)
{
    // Only a box found empty after the click matters; ticking a reason needs no check.
    if (g->CellChecked(r, kColUse))
        return;
    const QString used = funcJiyuuUsed(dmSG->database(), funcStrToInt(g->CellText(r, kColKey)));
    if (!used.isEmpty()) {
        funcMsgDlg(used, MsgKind::Information);
        g->setCellChecked(r, kColUse, true);
    }
}

void TfmJiyuu::cellLostFocus(Grid* g, int r, int col)
{
    if (r < 0 || r >= g->Items())
        return;
    // The first two item columns are coupled: procJiyuuFirstColumns is told which was left, 0 or
    // 1, and may change others, so the whole row is written back.
    if (col == kColItem || col == kColItem + 1) {
        TJiyuuRow j = rowOf(g, r);
        procJiyuuFirstColumns(j, Items, col - kColItem);
        Loading = true;
        setRow(g, r, j);
        Loading = false;
    } else if (col == kColName && g->CellText(r, kColShort).isEmpty()) {
        // The short name follows a new name until one is typed.
        g->setCellText(r, kColShort, funcMidByte(g->CellText(r, kColName), 1, 4));
    }
}

void TfmJiyuu::bbtnRowAddClick()
{
    // The empty record has key 0, so the new row carries no key until it is stored.
    TJiyuuRow j;
    setRow(pgridUser, pgridUser->AddItem(), j);
    pgridUser->setFocus();
}

void TfmJiyuu::bbtnRowDelClick()
{
    const QList<int> rows = chosenUserRows(pgridUser, bbtnRowDel);
    if (rows.isEmpty())
        return;
    // All chosen rows are checked before the question, so a single reason in use calls off the
    // deletion of the others too.
    for (int r : rows) {
        const QString used = funcJiyuuUsed(dmSG->database(), funcStrToInt(pgridUser->CellText(r, kColKey)));
        if (!used.isEmpty()) {
            funcMsgDlg(used, MsgKind::Information);
            pgridUser->ClearSelection();
            bbtnRowDel->setEnabled(false);
            return;
        }
    }
    if (!funcMsgDlg(QStringLiteral("選択中の事由情報を削除します。,よろしいですか？"), MsgKind::Confirmation))
        return;
    removeUserRows(pgridUser, rows, bbtnRowDel);
}

bool TfmJiyuu::closing()
{
    if (snapshot_ && snapshot_->changed()) {
        // The number of steps is not known yet, so the bar starts with one; the callback sets the
        // real total at its first step.
        procProgressSetCount(1, 1);
        RetallyMessages = funcSGRetallyAll(windowTitle(), [](int done, int total) {
            if (done == 1)
                procProgressSetCount(1, total);
            procProgressStep(QStringLiteral("打刻データの更新中です。しばらくお待ち下さい。"));
        });
        procProgressSetCount(0, 0);
        Retallied = true;
        if (!RetallyMessages.isEmpty())
            funcMsgDlg(RetallyMessages.join(QString()), MsgKind::Warning);
    }
    // With the snapshot gone, a second call would not tally again.
    snapshot_.reset();
    return true;
}

void TfmJiyuu::printData()
{
    procJiyuuListPrint(this, windowTitle());
}

}  // namespace wd::attendance
